#pragma once
// Sample networks of the real element classes for the diagram tests and the benchmarks.
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

#include <QString>
#include <vector>

namespace beispiel {

// Builds on a network: boards, branches with devices, loads.
class Bauer {
public:
    explicit Bauer(clsNetz &netz) : n(netz) {}
    clsNetz &n;

    qint32 Neu(short k, const QString &name = QString(), const QString &bmk = QString())
    {
        return n.AddObject(k, name, 0, 0, bmk);
    }
    clsVerteilung &V(qint32 id) { return *dynamic_cast<clsVerteilung *>(n.GetObjectByID(id, false)); }
    // The next free output of board v (appended when every output is taken).
    qint32 FreierAbgang(qint32 v)
    {
        std::vector<qint32> out, kl;
        V(v).Get_ConnectionsOUT(out, kl);
        for (size_t i = 0; i < out.size() && static_cast<qint32>(i) < V(v).AnzahlAbgaenge(); ++i)
            if (out[i] < 0)
                return static_cast<qint32>(i) + 1;
        V(v).AddAbgang_Ende();
        return V(v).AnzahlAbgaenge();
    }
    // A load on the next free output of v; the symbols of the loads take turns.
    qint32 Last(qint32 v, const QString &name, const QString &bmk = QString())
    {
        static const qint32 symbole[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        const qint32 a = FreierAbgang(v);
        const qint32 l = Neu(KlassenID::Verbraucher, name, bmk);
        dynamic_cast<clsVerbraucher *>(n.GetObjectByID(l, false))->Set_SymbolID(symbole[m_naechstesSymbol++ % 12]);
        n.Connect(v, l, a);
        return l;
    }

private:
    int m_naechstesSymbol = 0;

public:
    // A branch with devices of the given classes (0: empty slot) on the next free output of v.
    qint32 Zweig(qint32 v, const std::vector<short> &geraete, const QString &name = QStringLiteral("Zweig"))
    {
        const qint32 a = FreierAbgang(v);
        const qint32 z = Neu(KlassenID::Zweig, name);
        std::vector<qint32> ids;
        for (short k : geraete)
            ids.push_back(k == 0 ? -1 : Neu(k, QStringLiteral("%1-%2").arg(name).arg(k)));
        dynamic_cast<clsZweig *>(n.GetObjectByID(z, false))->Set_ZweigObjects(ids);
        n.Connect(v, z, a);
        return z;
    }
    // A sub-board at the end of a new branch of v.
    qint32 Unterverteilung(qint32 v, const std::vector<short> &geraete, const QString &name)
    {
        const qint32 z = Zweig(v, geraete, QStringLiteral("Abzweig ") + name);
        const qint32 uv = Neu(KlassenID::Verteilung, name);
        n.Connect(z, uv, 1);
        return uv;
    }
};

// Feed-in, main board and every element class: the fuse kinds, circuit breaker, motor protection,
// switch, terminal, general component, meter and cable in branches, and loads.
inline void KleinesNetz(clsNetz &netz)
{
    netz.Create();
    Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    const qint32 uv1 = b.Unterverteilung(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler,
                                             KlassenID::Sicherungslasttrenner, KlassenID::Leitung},
                                         QStringLiteral("UV Keller"));
    b.Last(uv1, QStringLiteral("Heizung"));
    b.Last(uv1, QStringLiteral("Waschmaschine"));
    const qint32 uv2 = b.Unterverteilung(2, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung,
                                             KlassenID::Fehlerstromschutzschalter, KlassenID::Klemme},
                                         QStringLiteral("UV EG"));
    b.Last(uv2, QStringLiteral("Küche"));
    const qint32 uv3 = b.Unterverteilung(uv2, {KlassenID::Leitungsschutzschalter, KlassenID::Schalter,
                                               KlassenID::AllgKomponente, 0, KlassenID::Leitung},
                                         QStringLiteral("UV OG"));
    b.Last(uv3, QStringLiteral("Bad"));
    b.Last(uv3, QStringLiteral("Schlafzimmer"));
    const qint32 uv4 = b.Unterverteilung(2, {KlassenID::Leistungsschalter, KlassenID::Motorschutzschalter,
                                             KlassenID::KombinierterFILS, KlassenID::Sicherung, KlassenID::Leitung},
                                         QStringLiteral("UV Werkstatt"));
    b.Last(uv4, QStringLiteral("Kreissäge"));
    b.Last(2, QStringLiteral("Außenbeleuchtung"));
}

// A main board with eight outputs: loads and three sub-boards of six loads, one with a further board.
inline void MittleresNetz(clsNetz &netz)
{
    netz.Create();
    Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    for (int i = 1; i <= 3; ++i) {
        const qint32 uv = b.Unterverteilung(2, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                            QStringLiteral("UV%1").arg(i));
        for (int k = 1; k <= 6; ++k)
            b.Last(uv, QStringLiteral("Verbraucher %1.%2").arg(i).arg(k));
        if (i == 2) {
            const qint32 uu = b.Unterverteilung(uv, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("UV2.1"));
            for (int k = 1; k <= 4; ++k)
                b.Last(uu, QStringLiteral("Verbraucher 2.1.%1").arg(k));
        }
    }
    for (int k = 1; k <= 5; ++k)
        b.Last(2, QStringLiteral("Verbraucher HV.%1").arg(k));
}

// Radial network with `lasten` loads: the main board feeds sub-boards of 20 loads each.
inline void GrossesNetz(clsNetz &netz, int lasten)
{
    netz.Create();
    Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    int nr = 0;
    for (int u = 1; nr < lasten; ++u) {
        const qint32 uv = b.Unterverteilung(2, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                            QStringLiteral("UV%1").arg(u));
        for (int k = 0; k < 20 && nr < lasten; ++k)
            b.Last(uv, QStringLiteral("L%1").arg(++nr));
    }
}

// A house of `wohnungen` flats: the main board feeds the meter board, which feeds each flat's
// board, which feeds `kreise` final circuits (circuit breaker, cable) each ending in a node with
// its load. With langeNamen every name is as long as a planner's list gives them (a tenant's name
// on the feeder, a room and its wall on a circuit), else short. Eight flats of twelve circuits
// are about 500 elements.
inline void Wohnhaus(clsNetz &netz, int wohnungen, int kreise, bool langeNamen)
{
    netz.Create();
    Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    const auto name = [&](const QString &lang, const QString &kurz) { return langeNamen ? lang : kurz; };
    const qint32 zs = b.Unterverteilung(2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung},
                                        name(QStringLiteral("Zählerschrank Treppenhaus Erdgeschoss"), QStringLiteral("ZS")));
    for (int w = 1; w <= wohnungen; ++w) {
        const qint32 uv = b.Unterverteilung(
            zs, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung},
            name(QStringLiteral("Wohnungsverteiler Wohnung %1, Familie Mustermann-Schwarzenberger").arg(w),
                 QStringLiteral("UV%1").arg(w)));
        for (int k = 1; k <= kreise; ++k) {
            const qint32 knoten =
                b.Unterverteilung(uv, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                  name(QStringLiteral("Stromkreis %1.%2 Steckdosen Wohnzimmer Fensterseite").arg(w).arg(k),
                                       QStringLiteral("K%1.%2").arg(w).arg(k)));
            b.Last(knoten, name(QStringLiteral("Steckdosen %1.%2 Wohnzimmer Fensterseite und Balkon").arg(w).arg(k),
                                QStringLiteral("L%1.%2").arg(w).arg(k)));
        }
    }
}

} // namespace beispiel
