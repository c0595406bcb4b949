// Grading of the protective devices along every path (with the current limit of every board),
// poles and devices of the protective devices against their branch's wiring, and the core counts
// of the cables.
#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsSchutzgeraet.h"
#include "clsSicherung.h"
#include "modDB.h"
#include "modPruefung_intern.h"
#include "modRQCalc_intern.h"
#include "modRunden.h"

#include <cmath>
#include <initializer_list>
#include <optional>
#include <utility>

namespace modRQCalc {

using namespace pruefintern;

namespace {

// One step of the grading walk after the other, from the starting branch up to the feed-in.
bool StaffelungSchutzorgane_Rekursion(clsNetz &netz, qint32 &lngZweigID, double &dblStrom, double &dblStromMin,
                                      qint32 &lngIDStart, bool &blnStaffelungOK)
{
    for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
        if (lngZweigID < 0)
            return false;
        clsZweig &zw = Als<clsZweig>(netz, lngZweigID);
        blnStaffelungOK = zw.StaffelungSchutzorganePruefung(&netz, dblStrom, dblStromMin, lngIDStart);
        if (!blnStaffelungOK)
            return true;
        const qint32 lngVerteilung = Eingang(zw);
        if (lngVerteilung <= NetzID::Einspeisung)
            return true;
        lngZweigID = Eingang(Element(netz, lngVerteilung));
        if (lngZweigID <= NetzID::Einspeisung)
            return true;
    }
    return false;
}

// What the grading walk meets from a branch up to the feed-in, made from the branch's own devices
// and the walk of the branch above it (the branch feeding its board). The path's protective devices
// are read bottom-up, as the walk meets them.
struct Staffelungsweg {
    bool blnGeraete = false; // a protective device lies on the path
    double dblErster = 0;    // rated current of the lowest one
    bool blnAbfall = false;  // somewhere on the path a device rates below the one beneath it
    // The walk from this branch with nothing seen yet (StaffelungSchutzorgane):
    bool blnOK = true;       // grading holds up to the feed-in
    qint32 lngMarke = 0;     // otherwise the device that gets the grading status
    double dblStromMin = 0;  // the current limit the walk leaves for the branch's board
};

// The walk's state after a branch's own devices (StaffelungSchutzorganePruefung of the branch).
struct Geraetestand {
    double dblStrom = 0, dblStromMin = 0;
    qint32 lngIDStart = 0;
    bool blnOK = true;
};

// The branch's walk from its own devices and the walk of the branch above (none at the top).
std::optional<Staffelungsweg> Berechne(clsNetz &netz, const clsZweig &zw, const Staffelungsweg *oben)
{
    const std::vector<qint32> &ids = zw.ZweigObjekte();
    Geraetestand g;
    Staffelungsweg w;
    bool blnAbfall = false;
    double letzter = 0; // the last own device met
    for (auto it = ids.rbegin(); it != ids.rend(); ++it) {
        if (*it <= 0)
            continue;
        clsNetzElement *o = netz.GetObjectByID(*it, false);
        if (!o)
            return std::nullopt;
        if (!clsZweig::IstSchutzorgan(o->ClassID()))
            continue;
        auto *sg = dynamic_cast<clsSchutzgeraet *>(o);
        if (!sg)
            return std::nullopt;
        const double in = sg->Nennstrom();
        if (!w.blnGeraete) {
            w.blnGeraete = true;
            w.dblErster = in;
        } else if (in < letzter) {
            blnAbfall = true;
        }
        letzter = in;
        // The walk's own step, as StaffelungSchutzorganePruefung takes it.
        if (!g.blnOK)
            continue;
        if (g.dblStrom <= 0) {
            g.dblStrom = in;
            g.lngIDStart = o->ID();
            g.dblStromMin = in;
            continue;
        }
        if (g.dblStromMin == 0 || g.dblStromMin > g.dblStrom)
            g.dblStromMin = g.dblStrom;
        if (in < g.dblStrom)
            g.blnOK = false;
        else
            g.dblStrom = in;
    }
    if (!g.blnOK) {
        w.blnOK = false;
        w.lngMarke = g.lngIDStart;
        w.dblStromMin = g.dblStromMin;
    } else if (g.dblStrom > 0) {
        // Every device above must rate at least the one beneath it: the first one against
        // the walk's current, the others against each other. The limit stays the lowest
        // device's rating.
        w.blnOK = !(oben && ((oben->blnGeraete && oben->dblErster < g.dblStrom) || oben->blnAbfall));
        w.lngMarke = w.blnOK ? 0 : g.lngIDStart;
        w.dblStromMin = g.dblStromMin;
    } else if (oben && oben->blnGeraete) {
        // Nothing rated here: the first device above starts the walk afresh.
        w.blnOK = oben->blnOK;
        w.lngMarke = oben->lngMarke;
        w.dblStromMin = oben->dblStromMin;
    } else {
        w.dblStromMin = g.dblStromMin;
    }
    if (oben) {
        if (w.blnGeraete && oben->blnGeraete && oben->dblErster < letzter)
            blnAbfall = true;
        blnAbfall = blnAbfall || oben->blnAbfall;
        if (!w.blnGeraete) {
            w.blnGeraete = oben->blnGeraete;
            w.dblErster = oben->dblErster;
        }
    }
    w.blnAbfall = blnAbfall;
    return w;
}

using Paar = std::pair<short, short>; // (poles, devices)

bool Enthalten(std::initializer_list<Paar> liste, Paar p)
{
    for (const Paar &q : liste)
        if (q == p)
            return true;
    return false;
}

} // namespace

bool StaffelungSchutzorgane(qint32 &lngZweigID, bool &blnStaffelungOK)
{
    return Prozedur(QStringLiteral("StaffelungSchutzorgane"), false, [&] {
        blnStaffelungOK = true;
        if (lngZweigID <= NetzID::Einspeisung)
            return true;
        clsNetz &netz = Netz();
        clsZweig &start = Als<clsZweig>(netz, lngZweigID);
        double dblStrom = 0, dblStromMin = 0;
        qint32 lngIDStart = 0;
        const bool ok =
            StaffelungSchutzorgane_Rekursion(netz, lngZweigID, dblStrom, dblStromMin, lngIDStart, blnStaffelungOK);
        start.StrombegrenzungSetzen(ok ? dblStromMin : 0);
        return true;
    });
}

bool StaffelungSchutzorganePruefen() { return StaffelungSchutzorganePruefen(nullptr); }

bool StaffelungSchutzorganePruefen(const intern::Pfadbaum *lauf)
{
    return MitSanduhr(QStringLiteral("StaffelungSchutzorganePruefen"), [&] {
        // Every branch's grading walk, carried down the tree from the branch above, so that a deep
        // tree costs its size, not its size times its depth. It is the walk StaffelungSchutzorgane
        // takes branch by branch and reports under that name.
        return Prozedur(QStringLiteral("StaffelungSchutzorgane"), false, [&] {
            udtZustand &z = Zustand();
            clsNetz &netz = Netz();
            const intern::BaumDesLaufs b(netz, z, lauf);
            const intern::Pfadbaum &baum = *b;
            // The walk of each board's feeding branch.
            std::vector<Staffelungsweg> knoten;
            std::vector<char> erreichbar;
            baum.Abwaerts(knoten, erreichbar, [&](const Staffelungsweg &oben, qint32 p, Staffelungsweg &w, qint32 i) {
                const std::optional<Staffelungsweg> r = Berechne(netz, *baum.Zweig(i), baum.Oben(p) ? nullptr : &oben);
                if (r)
                    w = *r;
                return r.has_value();
            });
            for (qint32 k = 0; k < z.lngAnzahlZweige; ++k) {
                const udtZweig &rec = z.aZweige[static_cast<size_t>(k)];
                clsZweig *zw = rec.oZweig;
                if (!zw)
                    continue;
                const qint32 nach = intern::KnotenNach(z, rec);
                const qint32 von = rec.lngKnotenVon;
                std::optional<Staffelungsweg> w;
                if (nach >= 0 && nach < baum.Anzahl() && erreichbar[static_cast<size_t>(nach)] &&
                    baum.Zweigsatz(nach) == k) {
                    w = knoten[static_cast<size_t>(nach)];
                } else if (von >= 0 && von < baum.Anzahl() && erreichbar[static_cast<size_t>(von)] &&
                           Eingang(*zw) == z.aKnoten[static_cast<size_t>(von)].oVerteilung->ID() &&
                           GeraeteVorhanden(netz, *zw)) {
                    // A branch without a board behind it: its walk from the one above its board.
                    w = Berechne(netz, *zw, baum.Oben(von) ? nullptr : &knoten[static_cast<size_t>(von)]);
                } else if (von < 0 && Eingang(*zw) <= NetzID::Einspeisung && GeraeteVorhanden(netz, *zw)) {
                    w = Berechne(netz, *zw, nullptr); // fed by the feed-in
                }
                if (!w) {
                    // The branch's path cannot be followed: its grading is not passed and it leaves
                    // no current limit; the board it feeds (else the one feeding it) says why.
                    zw->StrombegrenzungSetzen(0);
                    const qint32 k2 = nach >= 0 ? nach : von;
                    if (clsVerteilung *v = k2 >= 0 ? z.aKnoten[static_cast<size_t>(k2)].oVerteilung : nullptr)
                        NichtErreichbarerKnoten(*v, StatusCode::KeinePruefung, {PruefStaffelung});
                    else
                        NichtOK(PruefStaffelung);
                    continue;
                }
                if (!w->blnOK) {
                    Element(netz, w->lngMarke).Status(kxp::StatusCode::Staffelung);
                    NichtOK(PruefStaffelung);
                }
                zw->StrombegrenzungSetzen(w->dblStromMin);
            }
            return true;
        });
    });
}

bool PoleZulaessig(short intClassID, int p, short intPEN, short intPole, short intGeraete)
{
    const Paar g{intPole, intGeraete};
    switch (intClassID) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
        switch (intPEN) {
        case 1: // PE
            if (p == 2)
                return Enthalten({{1, 2}, {2, 1}}, g);
            if (p == 3)
                return Enthalten({{1, 3}, {3, 1}}, g);
            return false;
        case 0: // N+PE
            if (p == 1)
                return Enthalten({{1, 1}, {1, 2}, {2, 1}}, g);
            if (p == 2)
                return Enthalten({{1, 2}, {1, 3}, {2, 1}, {3, 1}}, g);
            if (p == 3)
                return Enthalten({{1, 3}, {1, 4}, {3, 1}, {4, 1}}, g);
            return false;
        case 2: // PEN
            if (p == 1)
                return Enthalten({{1, 1}}, g);
            if (p == 2)
                return Enthalten({{1, 2}, {2, 1}}, g);
            if (p == 3)
                return Enthalten({{1, 3}, {3, 1}}, g);
            return false;
        default:
            return false;
        }
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::KombinierterFILS:
        if (intPEN == 1 && (p == 2 || p == 3))
            return g == Paar{static_cast<short>(p), 1};
        if (intPEN == 0 && p >= 1 && p <= 3)
            return g == Paar{static_cast<short>(p + 1), 1};
        return false;
    case KlassenID::Leistungsschalter:
        if (p == 2 && intPEN == 0)
            return g == Paar{3, 1};
        if (p == 3 && (intPEN == 1 || intPEN == 2))
            return g == Paar{3, 1};
        if (p == 3 && intPEN == 0)
            return Enthalten({{3, 1}, {4, 1}}, g);
        return false;
    default:
        return true;
    }
}

bool VerschaltungSchutzorgane()
{
    return MitSanduhr(QStringLiteral("VerschaltungSchutzorgane"), [&] {
        bool alleOK = true;
        FuerGeraete(Netz(), [&](clsZweig &zw, clsNetzElement &o) {
            const short k = o.ClassID();
            short pole = 0, geraete = 0;
            if (k == KlassenID::Leistungsschalter) {
                auto &ls = clsZweig::Als<clsLeistungsschalter>(o);
                pole = ls.AnzahlPole();
                geraete = ls.AnzahlGeraete();
            } else if (clsSicherung::IstArt(k)) {
                auto &s = clsZweig::Als<clsSicherung>(o);
                pole = s.AnzahlPole();
                geraete = s.AnzahlGeraete();
            } else {
                return;
            }
            // The line conductors and the wiring kind of the branch's input.
            short intPEN = -1;
            LeiterFlags l{};
            zw.Get_Verschaltung(intPEN, l, 1);
            const int p = int(l[1]) + int(l[2]) + int(l[3]);
            if (!PoleZulaessig(k, p, intPEN, pole, geraete)) {
                o.Status(StatusCode::SchutzorganPole);
                alleOK = false;
            }
        });
        Eintrag(PruefSchutzorganePole).blnOK = alleOK;
        return true;
    });
}

short GetLeiterAnzahl(const clsLeitung &oLeitung)
{
    return Prozedur(QStringLiteral("GetLeiterAnzahl"), short(-1), [&]() -> short {
        QString strBauartID;
        double q = 0, l = 0;
        qint32 anz = 0;
        oLeitung.Get_Leitungtyp(strBauartID, q, l, anz);
        IKabelmodul *kabel = kxpgrid::Kabelmodul();
        if (!kabel)
            return -1;
        // The type is matched exactly: the component binds the ID as a value.
        std::optional<kxp::Recordset> rs = kabel->dyBauartParameter(strBauartID);
        if (!rs || rs->RecordCount() == 0)
            return -1;
        rs->MoveFirst();
        return kxp::CInt(kxp::FeldZahl(rs->Feld(QStringLiteral("Leiteranzahl")), -1));
    });
}

bool AdernAnzahlPruefen()
{
    return MitSanduhr(QStringLiteral("AdernAnzahlPruefen"), [&] {
        bool alleOK = true;
        FuerGeraete(Netz(), [&](clsZweig &zw, clsNetzElement &o) {
            if (o.ClassID() != KlassenID::Leitung)
                return;
            auto &leitung = clsZweig::Als<clsLeitung>(o);
            if (leitung.Get_Laenge() <= 0)
                return;
            // The catalogue counts every core, the green-yellow one and a concentric conductor
            // included: compared with the cores the wiring needs, its protective core included.
            const short noetig = zw.GetAdernNotwendig();
            if (noetig <= 0) {
                leitung.Status(StatusCode::StromkreisNichtSinnvoll);
                alleOK = false;
                return;
            }
            const short adern = GetLeiterAnzahl(leitung);
            if (adern >= 2 && adern < noetig) {
                leitung.Status(StatusCode::AderanzahlNichtAusreichend);
                alleOK = false;
            }
        });
        Eintrag(PruefAdernanzahl).blnOK = alleOK;
        return true;
    });
}

} // namespace modRQCalc
