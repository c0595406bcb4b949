// Protection by automatic disconnection: socket-outlet paths and final circuits are marked, then
// every board's shortest disconnection time at its minimum short-circuit current is compared with
// the permitted time, and in TT systems the touch voltage across the earthing resistances.
#include "KXPGrid4Kontext.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "clsVerbraucher.h"
#include "modPruefung_intern.h"
#include "modRQCalc_intern.h"

#include <cmath>

namespace modRQCalc {

using namespace pruefintern;

namespace {

constexpr double kKTemp = 1.24;       // resistance factor of the minimum short-circuit currents
constexpr double kUBeruehrung = 50;   // permitted touch voltage, V
constexpr double kEndstromkreisI = 32; // final circuits up to this current limit need the Un time, A

void Fehlschlag(clsVerteilung &v)
{
    NichtOK(PruefAbschaltbedingung);
    v.Status(v.Status() == StatusCode::Spannungsfall ? StatusCode::SpannungsfallKurzschlussschutz
                                                      : StatusCode::Kurzschlussschutz);
}

// The path impedance (resistance factor 1.24) of the board with the ID up to the main board.
udtKomplex Pfadimpedanz(intern::PfadSummen &pfad, qint32 lngKnotenID)
{
    static_assert(kKTemp == intern::kKTempMin);
    if (const intern::PfadSummen::Paar *p = pfad.VonID(lngKnotenID))
        return KomplexNeu(p->min.R, p->min.X);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    LeitungKurzschlussimpedanzen(lngKnotenID, r, x, r0, x0, kKTemp);
    return KomplexNeu(r, x);
}

// Whether a load at the node record exists and whether any of them is a socket outlet.
void LastenAmKnoten(const udtZustand &z, const udtKnoten &k, bool &blnVerbraucher, bool &blnSteckdose)
{
    blnVerbraucher = blnSteckdose = false;
    const qint32 nv = std::min<qint32>(k.lngAnzVerbraucher, static_cast<qint32>(k.alngVerbraucher.size()));
    for (qint32 j = 0; j < nv; ++j) {
        const qint32 v = k.alngVerbraucher[static_cast<size_t>(j)];
        if (v < 0 || v >= z.lngAnzahlVerbraucher || !z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher)
            continue;
        blnVerbraucher = true;
        if (z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher->Get_Steckdose())
            blnSteckdose = true;
    }
}

} // namespace

double AbschaltzeitUn(double dblUn)
{
    if (dblUn <= 400)
        return 0.4;
    if (dblUn <= 690)
        return 0.2;
    return 0.1;
}

bool SetzeSteckdosen()
{
    return Prozedur(QStringLiteral("SetzeSteckdosen"), false, [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            if (clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung)
                v->Steckdose(false);
        for (qint32 i = 0; i < z.lngAnzahlVerbraucher; ++i) {
            clsVerbraucher *last = z.aVerbraucher[static_cast<size_t>(i)].oVerbraucher;
            if (!last || !last->Get_Steckdose())
                continue;
            qint32 id = 0, klemme = 0;
            if (!last->Get_ConnectionIN(id, klemme))
                continue;
            for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
                auto &v = Als<clsVerteilung>(netz, id);
                if (v.Steckdose())
                    break;
                v.Steckdose(true);
                if (id <= kHauptverteilung)
                    break;
                const qint32 zw = Eingang(v);
                if (zw <= 0)
                    break;
                id = Eingang(Element(netz, zw));
            }
        }
        return true;
    });
}

bool SetzeEndstromkreise()
{
    return Prozedur(QStringLiteral("SetzeEndstromkreise"), false, [&] {
        udtZustand &z = Zustand();
        if (z.lngAnzahlKnoten <= 0)
            return false;
        clsNetz &netz = Netz();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            if (clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung)
                v->Endstromkreis(false);
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *ende = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!ende || !ende->isEndknoten())
                continue;
            bool geschuetzt = false;
            qint32 id = ende->ID();
            for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
                auto &v = Als<clsVerteilung>(netz, id);
                if (v.Endstromkreis())
                    geschuetzt = false;
                if (!geschuetzt)
                    v.Endstromkreis(true);
                if (id <= kHauptverteilung)
                    break;
                const qint32 lngZweig = Eingang(v);
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                if (zw.isUeberstromschutz())
                    geschuetzt = true;
                id = Eingang(zw);
            }
        }
        return true;
    });
}

bool TN_Kurzschlussschutz(bool blnTT)
{
    KennlinienOffen offen;
    if (!offen)
        return false;
    return MitSanduhr(QStringLiteral("TN_Kurzschlussschutz"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const bool vdeNeu = kxpgrid::VDE_neu();
        const double tUn = AbschaltzeitUn(netz.Un());
        intern::PfadSummen pfad(netz, z);
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            qint32 id = b->ID();
            double tmin = -1;
            qint32 erstesOben = 0;
            const double ik = b->Kurzschlussstrom_min();
            udtKomplex zpe{};
            udtKomplex zs = z.udtZQuelle;
            if (id > kHauptverteilung) {
                const udtKomplex p = Pfadimpedanz(pfad, id);
                zs = KomplexAdd(zs, KomplexNeu(2 * p.Re, 2 * p.Im));
            }
            bool hak = false, fi = false;
            // A device on the path whose curve is missing: its time cannot be found.
            bool ohneKennlinie = false;
            const bool mitWeg = id > kHauptverteilung;
            for (qint64 n = Schrittgrenze(netz); id > kHauptverteilung && n > 0; --n) {
                const qint32 lngZweig = Eingang(Element(netz, id));
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                if (!hak && zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0) {
                    zpe = KomplexAdd(zpe, Pfadimpedanz(pfad, id));
                    hak = true;
                }
                double t = -1;
                bool f = false, fehlt = false;
                // Only a positive time is a disconnection; it alone may enter the minimum.
                if (zw.Get_Abschaltzeit(ik, t, f, fehlt) && t > 0 && (tmin <= 0 || t < tmin)) {
                    tmin = t;
                    fi = f;
                }
                ohneKennlinie = ohneKennlinie || fehlt;
                id = Eingang(zw);
                if (erstesOben == 0)
                    erstesOben = id;
            }
            b->Set_Abschaltzeit(tmin, fi);
            if (OhneUeberstromschutz(*b))
                continue;
            if (!(tmin > 0)) {
                // No device disconnects at this current: no verdict. But a time that cannot be
                // found (no short-circuit current, a device without its curve) passes nothing.
                if (mitWeg && (ohneKennlinie || !(ik > 0) || !std::isfinite(ik)))
                    Fehlschlag(*b);
                continue;
            }
            double tzul;
            if (!vdeNeu) {
                bool last = false, steckdose = false;
                LastenAmKnoten(z, z.aKnoten[static_cast<size_t>(i)], last, steckdose);
                if (!last) {
                    tzul = 5;
                } else if (steckdose) {
                    tzul = tUn;
                } else {
                    clsVerteilung *oben = erstesOben > 0 ? dynamic_cast<clsVerteilung *>(
                                                               netz.GetObjectByID(erstesOben, false))
                                                         : nullptr;
                    if (!oben || !oben->Steckdose())
                        tzul = 5;
                    else
                        tzul = kUBeruehrung / netz.Un0() * KomplexBetrag(zs) >= KomplexBetrag(zpe) ? 5 : tUn;
                }
            } else if (b->Endstromkreis()) {
                const double lim = Strombegrenzung(*b);
                tzul = lim <= kEndstromkreisI ? tUn : (blnTT ? 1 : 5);
            } else {
                tzul = blnTT ? 1 : 5;
            }
            if (tmin > tzul) {
                Fehlschlag(*b);
            } else if (vdeNeu && blnTT && b->FI_Ausloesung()) {
                const double ia = b->Ausloesestrom_min();
                if (ia > 0 && (b->R_PE() + netz.TT_RA()) * ia > kUBeruehrung)
                    Fehlschlag(*b);
            }
        }
        return true;
    });
}

bool TT_Kurzschlussschutz(bool blnAuswerten)
{
    KennlinienOffen offen;
    if (!offen)
        return false;
    return MitSanduhr(QStringLiteral("TT_Kurzschlussschutz"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const double ra = netz.TT_RA();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            double iaMin = -1, rpe = 0;
            bool hak = false, ohneKennlinie = false;
            const bool mitWeg = b->ID() > kHauptverteilung;
            qint32 id = b->ID();
            for (qint64 n = Schrittgrenze(netz); id > kHauptverteilung && n > 0; --n) {
                const qint32 lngZweig = Eingang(Element(netz, id));
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                double r = 0, x = 0, r0 = 0, x0 = 0;
                if (zw.GetKurzschlussImpedanzen(&netz, r, x, r0, x0, kKTemp) && !hak)
                    rpe += r;
                if (zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0)
                    hak = true;
                double ia = -1;
                bool fehlt = false;
                if (zw.Get_Ausloesestrom(ia, fehlt) && (iaMin == -1 || ia < iaMin))
                    iaMin = ia;
                ohneKennlinie = ohneKennlinie || fehlt;
                id = Eingang(zw);
            }
            if (!hak)
                rpe = 0;
            b->Ausloesestrom_min(iaMin);
            b->R_PE(rpe);
            if (!blnAuswerten)
                continue;
            if (OhneUeberstromschutz(*b))
                continue;
            // Without a trip current (a fuse whose curve is missing) the touch voltage is unknown.
            if ((iaMin > 0 && (rpe + ra) * iaMin > kUBeruehrung) || (mitWeg && !(iaMin > 0) && ohneKennlinie))
                Fehlschlag(*b);
        }
        return true;
    });
}

} // namespace modRQCalc
