#pragma once
// Houses as a planner draws them, for the bills of materials and the result lists: final circuits
// end in unnamed nodes that feed one named load each.
#include "../diagramm/BeispielNetze.h"
#include "clsLeitung.h"
#include "clsSicherung.h"
#include "clsZaehler.h"
#include "clsZweig.h"

namespace haeuser {

// The device in slot i (from 0) of branch z.
template <class T> T &Slot(clsNetz &n, qint32 z, size_t i)
{
    std::vector<qint32> ids;
    n.GetObjectByID(z, false)->Get_ZweigObjects(ids);
    return *dynamic_cast<T *>(n.GetObjectByID(ids.at(i), false));
}

inline void Schutz(clsNetz &n, qint32 z, size_t i, qint32 id, double in, const char *ch, const char *bauform,
                   short pole)
{
    auto &s = Slot<clsSicherung>(n, z, i);
    s.Set_Parameter(id, in, QString::fromUtf8(ch), QString::fromUtf8(bauform));
    s.AnzahlPole(pole);
    s.AnzahlGeraete(1);
}

inline void Kabel(clsNetz &n, qint32 z, size_t i, const char *typ, double q, double l)
{
    Slot<clsLeitung>(n, z, i).Set_Leitungtyp(QString::fromUtf8(typ), q, l, 1);
}

inline void Zaehler(clsNetz &n, qint32 z, size_t i, short typ) { Slot<clsZaehler>(n, z, i).Set_Parameter(typ); }

// A final circuit of board v: a branch with a miniature circuit breaker B 16 A and a NYM-J cable to
// an unnamed node that feeds the load. Returns the node.
inline qint32 Kreis(clsNetz &n, beispiel::Bauer &b, qint32 v, const QString &last, double laenge, short pole = 1)
{
    const qint32 z = b.Zweig(v, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QString());
    Schutz(n, z, 0, 31, 16, "B", "LS", pole);
    Kabel(n, z, 1, pole == 3 ? "NYM-J 5x" : "NYM-J 3x", pole == 3 ? 2.5 : 1.5, laenge);
    const qint32 k = b.Neu(KlassenID::Verteilung);
    n.Connect(z, k, 1);
    b.Last(k, last);
    return k;
}

struct Haus {
    qint32 anschluss = 0, hv = 0, keller = 0, waermepumpe = 0;
};

// A one-family house: house connection box, utility meter and the 12 m NYY-J 5x16 supply cable
// sit in one branch to the main board "HV"; HV feeds kitchen and bath, the sub-board "UV Keller"
// (workshop circuit) and, after it, the heat pump.
inline Haus EinHaus(clsNetz &n)
{
    n.Create();
    n.EinspeisungTyp(QStringLiteral("NS"));
    beispiel::Bauer b(n);
    Haus h;
    h.anschluss = b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler, KlassenID::Leitung},
                          QStringLiteral("Hausanschluss"));
    Schutz(n, h.anschluss, 0, 5, 63, "gG", "NH00", 3);
    Zaehler(n, h.anschluss, 1, 0);
    Kabel(n, h.anschluss, 2, "NYY-J 5x", 16, 12);
    h.hv = b.Neu(KlassenID::Verteilung, QStringLiteral("HV"));
    n.Connect(h.anschluss, h.hv, 1);
    Kreis(n, b, h.hv, QStringLiteral("Küche"), 18);
    Kreis(n, b, h.hv, QStringLiteral("Bad"), 12);
    const qint32 zk = b.Zweig(h.hv, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Abzweig Keller"));
    Schutz(n, zk, 0, 21, 35, "gL", "D02", 3);
    Kabel(n, zk, 1, "NYM-J 5x", 6, 9.5);
    h.keller = b.Neu(KlassenID::Verteilung, QStringLiteral("UV Keller"));
    n.Connect(zk, h.keller, 1);
    Kreis(n, b, h.keller, QStringLiteral("Werkstatt"), 20);
    h.waermepumpe = Kreis(n, b, h.hv, QStringLiteral("Wärmepumpe"), 15, 3);
    return h;
}

// A two-flat house: box and supply cable in the house connection branch to the meter cabinet; three
// branches of the cabinet each begin with a utility meter and a selective main breaker and feed the
// board of a flat or of the common parts.
inline void Zweifamilienhaus(clsNetz &n)
{
    n.Create();
    n.EinspeisungTyp(QStringLiteral("NS"));
    beispiel::Bauer b(n);
    const qint32 a = b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, QStringLiteral("Hausanschluss"));
    Schutz(n, a, 0, 5, 63, "gG", "NH00", 3);
    Kabel(n, a, 1, "NYY-J 5x", 16, 12);
    const qint32 zs = b.Neu(KlassenID::Verteilung, QStringLiteral("Zählerschrank"));
    n.Connect(a, zs, 1);
    struct Teil {
        const char *zweig, *verteilung;
        std::vector<std::pair<const char *, double>> kreise;
    };
    const Teil teile[] = {{"Wohnung EG", "UV EG", {{"Küche EG", 14}, {"Bad EG", 9}}},
                          {"Wohnung OG", "UV OG", {{"Küche OG", 16}, {"Bad OG", 9}}},
                          {"Allgemein", "UV Allgemein", {{"Treppenhaus", 20}}}};
    for (const Teil &t : teile) {
        const qint32 z = b.Zweig(zs, {KlassenID::Zaehler, KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung},
                                 QString::fromUtf8(t.zweig));
        Zaehler(n, z, 0, 0);
        Schutz(n, z, 1, 61, 50, "E", "SHLS", 3);
        Kabel(n, z, 2, "NYM-J 5x", 10, 6);
        const qint32 uv = b.Neu(KlassenID::Verteilung, QString::fromUtf8(t.verteilung));
        n.Connect(z, uv, 1);
        for (const auto &[last, laenge] : t.kreise)
            Kreis(n, b, uv, QString::fromUtf8(last), laenge);
    }
}

} // namespace haeuser
