// Grading of the protective devices along every path (with the current limit of every board),
// poles and devices of the protective devices against their branch's wiring, and the core counts
// of the cables.
#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsSicherung.h"
#include "modDB.h"
#include "modPruefung_intern.h"
#include "modRunden.h"

#include <cmath>
#include <initializer_list>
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
        if (lngVerteilung <= 1)
            return true;
        lngZweigID = Eingang(Element(netz, lngVerteilung));
        if (lngZweigID <= 1)
            return true;
    }
    return false;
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
        if (lngZweigID <= 1)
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

bool StaffelungSchutzorganePruefen()
{
    return MitSanduhr(QStringLiteral("StaffelungSchutzorganePruefen"), [&] {
        udtZustand &z = Zustand();
        for (qint32 i = 0; i < z.lngAnzahlZweige; ++i) {
            clsZweig *zw = z.aZweige[static_cast<size_t>(i)].oZweig;
            if (!zw)
                continue;
            qint32 id = zw->ID();
            bool ok = true;
            if (!StaffelungSchutzorgane(id, ok))
                return false;
            if (!ok)
                NichtOK(PruefStaffelung);
        }
        return true;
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
            const short noetig = zw.GetLeiterNotwendig();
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
