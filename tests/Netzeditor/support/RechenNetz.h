#pragma once
// Networks of the real element classes for the calculation: a builder of boards, branches with
// devices and a cable of given resistance and reactance, and loads with their wiring; and the
// generator of radial networks of N loads used by the calculation tests and the benchmarks.
// Only connections the connection rules allow: board -> branch -> board, board -> load.
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

#include <QString>
#include <stdexcept>
#include <vector>

namespace rechennetz {

// Wiring of a terminal: arrangement code (0 N - PE, 1 PE, 2 PEN) and L1..L3.
struct Verdrahtung {
    short pen = 0;
    bool l1 = true, l2 = true, l3 = true;
    LeiterFlags Flags() const { return {false, l1, l2, l3}; }
};
inline Verdrahtung Einphasig(int leiter, short pen = 0)
{
    return {pen, leiter == 1, leiter == 2, leiter == 3};
}
inline Verdrahtung Dreiphasig(short pen = 0) { return {pen, true, true, true}; }

// A cable in a branch: whole-run resistance and reactance, ohm, and its length, m.
struct Kabel {
    double R = 0, X = 0, laenge = 0;
    double querschnitt = 0;
    QString bauart;
};

class Bauer {
public:
    explicit Bauer(clsNetz &netz) : n(netz) {}
    clsNetz &n;

    template <class T>
    T &El(qint32 id)
    {
        auto *p = dynamic_cast<T *>(n.GetObjectByID(id, false));
        if (!p)
            throw std::runtime_error("kein Element dieser Klasse unter der ID");
        return *p;
    }
    qint32 Neu(short klasse) { return n.AddObject(klasse, QString(), 0, 0, QString()); }

    // With it every element gets a new output at the end, without looking for a free one: a board
    // with very many outputs is built in time linear in their number.
    bool blnAnhaengen = false;

    // Output number for the next element at board v (a new output when all are taken).
    qint32 FreierAbgang(qint32 v)
    {
        clsVerteilung &b = El<clsVerteilung>(v);
        if (blnAnhaengen) {
            b.AddAbgang_Ende();
            return b.AnzahlAbgaenge();
        }
        std::vector<qint32> out, kl;
        b.Get_ConnectionsOUT(out, kl);
        for (qint32 i = 0; i < b.AnzahlAbgaenge() && i < static_cast<qint32>(out.size()); ++i)
            if (out[static_cast<size_t>(i)] < 0)
                return i + 1;
        b.AddAbgang_Ende();
        return b.AnzahlAbgaenge();
    }

    // A branch at the next free output of board v with devices of the given classes and, when
    // kabel has a length or an impedance, a cable after them. Returns the branch's ID.
    qint32 Zweig(qint32 v, const Verdrahtung &w, const std::vector<short> &geraete, const Kabel *kabel = nullptr)
    {
        const qint32 a = FreierAbgang(v);
        const qint32 z = Neu(KlassenID::Zweig);
        std::vector<qint32> ids;
        for (short k : geraete) {
            ids.push_back(Neu(k));
            // Fuses and miniature circuit breakers get a characteristic and a rating, so that their
            // parameters count as defined.
            if (k == KlassenID::Sicherung)
                El<clsSicherung>(ids.back()).Set_Parameter(0, 63, QStringLiteral("gL"), QString());
            else if (k == KlassenID::Leitungsschutzschalter)
                El<clsSicherung>(ids.back()).Set_Parameter(0, 16, QStringLiteral("B"), QString());
        }
        if (kabel) {
            const qint32 c = Neu(KlassenID::Leitung);
            clsLeitung &l = El<clsLeitung>(c);
            l.Set_Leitungtyp(kabel->bauart, kabel->querschnitt, kabel->laenge, 1);
            l.Set_Parameter(kabel->R, kabel->X, kabel->R, kabel->X);
            ids.push_back(c);
        }
        El<clsZweig>(z).Set_ZweigObjects(ids);
        if (!n.Connect(v, z, a))
            throw std::runtime_error("Zweig nicht verbunden");
        El<clsZweig>(z).Set_Verschaltung(w.pen, w.Flags(), 1);
        return z;
    }
    // A board at the end of branch z.
    qint32 Verteilung(qint32 z)
    {
        const qint32 v = Neu(KlassenID::Verteilung);
        if (!n.Connect(z, v, 1))
            throw std::runtime_error("Verteilung nicht verbunden");
        return v;
    }
    // A load at the next free output of board v: active power W, cos phi, model and wiring.
    qint32 Last(qint32 v, const Verdrahtung &w, double p, double cosphi, bool konstLeistung, bool stern = true)
    {
        const qint32 a = FreierAbgang(v);
        const qint32 id = Neu(KlassenID::Verbraucher);
        clsVerbraucher &o = El<clsVerbraucher>(id);
        o.Set_Last(true);
        o.Set_An(true);
        o.Set_PNenn(p);
        o.Set_Cos(cosphi);
        o.Set_KonstLeistung(konstLeistung);
        o.Set_Sternpunkt(stern);
        if (!n.Connect(v, id, a))
            throw std::runtime_error("Verbraucher nicht verbunden");
        o.Set_Verschaltung(w.pen, w.Flags(), 1);
        return id;
    }
};

// What the generator built.
struct RadialNetzInfo {
    qint32 lasten = 0;
    qint32 unterverteilungen = 0;
    qint32 elemente = 0; // every element of the network, feed-in included
};

// Radial network of `lasten` loads (a multiple of 20): transformer feed-in "MS" 630 kVA; the main
// board; lasten/20 sub-boards, each fed from the main board by a branch with a fuse and a 30 m
// five-core cable; every sub-board feeds 20 final boards, each through a branch with a miniature
// circuit breaker and a 15 m three-core cable; every final board feeds one load. The loads draw
// 300 kW / lasten each at cos phi 0.95 with constant power; single-phase on L1, L2, L3 in turn,
// every fifth a three-phase motor (delta, no neutral).
inline RadialNetzInfo RadialNetz(clsNetz &netz, int lasten)
{
    netz.Create();
    netz.Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
    Bauer b(netz);
    const qint32 haupt = 2;
    // 16 mm2 copper five-core, 30 m: 1.15 mohm/m, 0.08 mohm/m; 2.5 mm2 three-core, 15 m: 7.41, 0.1.
    const Kabel fuenfadrig{0.0345, 0.0024, 30, 16, QStringLiteral("5x16")};
    const Kabel dreiadrig{0.11115, 0.0015, 15, 2.5, QStringLiteral("3x2,5")};
    const double p = 300000.0 / lasten;
    RadialNetzInfo info;
    int nr = 0, einphasig = 0;
    for (int u = 0; u < lasten / 20; ++u) {
        const qint32 zu = b.Zweig(haupt, Dreiphasig(0), {KlassenID::Sicherung}, &fuenfadrig);
        const qint32 uv = b.Verteilung(zu);
        ++info.unterverteilungen;
        for (int k = 0; k < 20; ++k, ++nr) {
            const bool motor = nr % 5 == 4;
            const Verdrahtung w = motor ? Dreiphasig(1) : Einphasig(einphasig++ % 3 + 1, 0);
            const qint32 ze = b.Zweig(uv, w, {KlassenID::Leitungsschutzschalter}, &dreiadrig);
            const qint32 ev = b.Verteilung(ze);
            b.Last(ev, w, p, 0.95, true, !motor);
            ++info.lasten;
        }
    }
    info.elemente = netz.colObjects.Count();
    return info;
}

// A chain of `tiefe` boards below the main board (transformer feed-in as in RadialNetz): the first
// board is fed from the main board by a branch with a house connection box and a fuse, every
// further one from the board above by a branch with a fuse; all are 63 A gL, each branch ends in a
// short five-core cable (1 micro-ohm, so that the voltages stay in range at any depth), and every
// board feeds one three-phase load of 1 W at cos phi 0.95. The earthing system is TN unless given.
inline RadialNetzInfo KettenNetz(clsNetz &netz, int tiefe, const QString &system = QStringLiteral("TN"))
{
    netz.Create();
    netz.Set_Kurzschluss(system, QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
    Bauer b(netz);
    const Kabel kurz{1e-6, 1e-6, 1, 16, QStringLiteral("5x16")};
    RadialNetzInfo info;
    qint32 oben = 2;
    for (int t = 0; t < tiefe; ++t) {
        std::vector<short> geraete{KlassenID::Sicherung};
        if (t == 0)
            geraete.insert(geraete.begin(), KlassenID::Hausanschlusskasten);
        const qint32 z = b.Zweig(oben, Dreiphasig(0), geraete, &kurz);
        if (t == 0) {
            std::vector<qint32> ids;
            b.El<clsZweig>(z).Get_ZweigObjects(ids);
            b.El<clsSicherung>(ids.front()).Set_Parameter(0, 63, QStringLiteral("gL"), QString());
        }
        oben = b.Verteilung(z);
        ++info.unterverteilungen;
        b.Last(oben, Dreiphasig(0), 1, 0.95, true);
        ++info.lasten;
    }
    info.elemente = netz.colObjects.Count();
    return info;
}

// One board with very many outputs: the main board (transformer feed-in as in RadialNetz) feeds
// `breite` final boards, each through a branch with a 16 A B miniature circuit breaker and a
// 15 m three-core cable, and each final board one single-phase load of 100 W at cos phi 0.95 on
// L1, L2, L3 in turn.
inline RadialNetzInfo BreitNetz(clsNetz &netz, int breite)
{
    netz.Create();
    netz.Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
    Bauer b(netz);
    b.blnAnhaengen = true;
    const Kabel dreiadrig{0.11115, 0.0015, 15, 2.5, QStringLiteral("3x2,5")};
    RadialNetzInfo info;
    for (int k = 0; k < breite; ++k) {
        const Verdrahtung w = Einphasig(k % 3 + 1, 0);
        const qint32 ev = b.Verteilung(b.Zweig(2, w, {KlassenID::Leitungsschutzschalter}, &dreiadrig));
        ++info.unterverteilungen;
        b.Last(ev, w, 100, 0.95, true);
        ++info.lasten;
    }
    info.elemente = netz.colObjects.Count();
    return info;
}

} // namespace rechennetz
