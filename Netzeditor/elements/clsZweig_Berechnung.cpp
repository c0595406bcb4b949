// Branch: impedances, short-circuit impedances, voltage drop, disconnection time and trip current.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modLSGarantie.h"
#include "modRunden.h"
#include "modStatusTexte.h"

#include <bit>
#include <cmath>
#include <limits>
#include <optional>
#include <tuple>

namespace {
const QString kModul = QStringLiteral("clsZweig");

// A miniature breaker and the overcurrent part of a combined device count in the disconnection
// checks with what the standard guarantees of the characteristic and rated current of their
// catalogue entry, not with their band; none without the entry's curve or for another letter.
std::optional<kxpguard::LSGarantie> Garantie(_clsQZSchutzkennlinie &k, qint32 lngSicherungID)
{
    if (lngSicherungID <= 0 || !k.HatKennlinie(lngSicherungID))
        return std::nullopt;
    const std::optional<Katalogeintrag> e = k.Eintrag(lngSicherungID);
    return e ? kxpguard::GarantierteAusloesung(e->Charakteristik, e->Nennstrom) : std::nullopt;
}

bool IstLeitungsschutz(short klasse)
{
    return klasse == KlassenID::Leitungsschutzschalter || klasse == KlassenID::KombinierterFILS;
}
} // namespace

void clsZweig::NichtBeantwortetVon(const clsNetzElement &o)
{
    kxp::RaiseMethodeFehlt(kModul, QStringLiteral("Klasse %1").arg(o.ClassID()));
}

clsNetzElement &clsZweig::Element(clsNetz &oNetz, qint32 lngID) const
{
    clsNetzElement *o = oNetz.GetObjectByID(lngID, true);
    if (!o)
        kxp::RaiseObjektFehlt(kModul);
    return *o;
}

clsNetzElement *clsZweig::Leitung(clsNetz &oNetz) const
{
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement &o = Element(oNetz, id);
        if (o.ClassID() == KlassenID::Leitung)
            return &o;
    }
    return nullptr;
}

_clsQZSchutzkennlinie &clsZweig::Kennlinien()
{
    _clsQZSchutz *schutz = kxpgrid::Schutz();
    _clsQZSchutzkennlinie *k = schutz ? schutz->oSchutzkennlinien() : nullptr;
    if (!k)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Schutzkennlinien"));
    return *k;
}

void clsZweig::Get_Impedanzen(clsNetz *oNetz, std::array<double, 4> &dblR, std::array<double, 4> &dblX)
{
    double r = 0, x = 0, r0 = 0, x0 = 0;
    GetImpedanzen(oNetz, r, x, r0, x0);
    dblR.fill(r);
    dblX.fill(x);
    // A PEN carries the neutral current in the cable's return conductor (NYCWY's concentric one);
    // with N and PE the neutral is a core like the line conductors.
    if (m_intPEN == 2) {
        dblR[0] = r0;
        dblX[0] = x0;
    }
}

bool clsZweig::GetImpedanzen(clsNetz *oNetz, double &dblR, double &dblX, double &dblR0, double &dblX0) const
{
    dblR = dblX = dblR0 = dblX0 = 0;
    if (!oNetz)
        kxp::RaiseObjektFehlt(kModul);
    if (clsNetzElement *l = Leitung(*oNetz))
        Als<clsLeitung>(*l).Get_Parameter(dblR, dblX, dblR0, dblX0);
    return true;
}

std::array<double, 4> clsZweig::KurzschlussImpedanzen(const std::array<double, 4> &aKabel, double dblKTemp)
{
    const double r0 = aKabel[2] == aKabel[0] ? dblKTemp * 4 * aKabel[2] : dblKTemp * (aKabel[0] + 3 * aKabel[2]);
    return {aKabel[0] * dblKTemp, aKabel[1], r0, 4 * aKabel[3]};
}

udtKomplex clsZweig::SchutzleiterImpedanz(const std::array<double, 4> &aKabel, double dblKTemp)
{
    return KomplexNeu(dblKTemp * aKabel[2], aKabel[3]);
}

bool clsZweig::GetKurzschlussImpedanzen(clsNetz *oNetz, double &dblR, double &dblX, double &dblR0, double &dblX0,
                                        double dblKTemp) const
{
    dblR = dblX = dblR0 = dblX0 = 0;
    if (!oNetz)
        kxp::RaiseObjektFehlt(kModul);
    clsNetzElement *l = Leitung(*oNetz);
    std::array<double, 4> kabel{};
    if (l && Als<clsLeitung>(*l).Get_Parameter(kabel[0], kabel[1], kabel[2], kabel[3])) {
        const std::array<double, 4> k = KurzschlussImpedanzen(kabel, dblKTemp);
        dblR = k[0];
        dblX = k[1];
        dblR0 = k[2];
        dblX0 = k[3];
    }
    return true;
}

bool clsZweig::GetStrombegrenzung(double &dblStrombegrenzung)
{
    if (m_lngOut <= 0)
        return false;
    Als<clsVerteilung>(Element(Netz(), m_lngOut)).Get_Strombegrenzung(dblStrombegrenzung);
    return true;
}

bool clsZweig::StrombegrenzungSetzen(double dblStrombgrenzung)
{
    if (m_lngOut <= 0)
        return false;
    Als<clsVerteilung>(Element(Netz(), m_lngOut)).Set_Strombegrenzung(dblStrombgrenzung);
    return true;
}

double clsZweig::GetSpannungsfall(clsNetz *oNetz, short intRound)
{
    return kxp::Round(Spannungsfall(oNetz), intRound);
}

double clsZweig::Spannungsfall(clsNetz *oNetz)
{
    double r = 0, x = 0, r0 = 0, x0 = 0;
    GetImpedanzen(oNetz, r, x, r0, x0);
    const bool ok = GetStrombegrenzung(m_dblStrombegrenzung);
    if (r == 0 && (x == 0 || !ok))
        return 0;
    const int n = Get_AnzahlLeiter();
    const udtKomplex z = KomplexNeu(r, x);
    // The single-phase current returns in the neutral: the cable's return conductor where the
    // wiring is PEN, a core like the line conductor with N and PE.
    const udtKomplex z0 = m_intPEN == 2 ? KomplexNeu(r0, x0) : z;
    double zs = 0;
    if (n == 1)
        zs = KomplexBetrag(KomplexAdd(z, z0));
    else if (n == 2)
        zs = KomplexBetrag(KomplexAdd(z, z));
    else if (n == 3)
        zs = KomplexBetrag(z);
    const double un = oNetz->Un();
    if (un == 0)
        kxp::RaiseDivisionDurchNull(kModul);
    return m_dblStrombegrenzung * 100 * zs / un * std::sqrt(3.0);
}

bool clsZweig::Get_Abschaltzeit(double dblKurzschlussstrom_min, double &dblAbschaltzeit_max, bool &blnFI_Abschaltung)
{
    bool ohneKennlinie = false;
    return Get_Abschaltzeit(dblKurzschlussstrom_min, dblAbschaltzeit_max, blnFI_Abschaltung, ohneKennlinie);
}

bool clsZweig::Get_Abschaltzeit(double dblKurzschlussstrom_min, double &dblAbschaltzeit_max, bool &blnFI_Abschaltung,
                                bool &blnOhneKennlinie)
{
    dblAbschaltzeit_max = -1;
    blnOhneKennlinie = false;
    bool gefunden = false;
    if (!(dblKurzschlussstrom_min > 0) || !std::isfinite(dblKurzschlussstrom_min))
        return false;
    _clsQZSchutzkennlinie &k = Kennlinien();
    // A time of 0 or less means the device gives no time at this current: it is passed by, so that
    // it can never hide the real time of a later device. Only a release that trips at once says
    // so itself (blnSofort): its 0 s is the shortest time there is.
    const auto nimm = [&](double t, bool fi, bool blnSofort = false) {
        if (blnSofort)
            t = 0;
        else if (t <= 0)
            return;
        if (!gefunden || t < dblAbschaltzeit_max) {
            dblAbschaltzeit_max = t;
            blnFI_Abschaltung = fi;
            gefunden = true;
        }
    };
    // A loaded characteristic gives a positive time at every current (it is clamped beyond its
    // support points): no time from a catalogue device means its curve is missing. A device the
    // catalogue holds no curve for is not loaded at all, so the check judges it without a report.
    const auto katalog = [&](qint32 lngSicherungID, bool fi) {
        double tmin = 0, tmax = 0;
        if (lngSicherungID > 0 && k.HatKennlinie(lngSicherungID))
            k.GetAusschaltzeit(dblKurzschlussstrom_min, tmin, tmax, lngSicherungID);
        if (!(tmax > 0) || !std::isfinite(tmax))
            blnOhneKennlinie = true;
        else
            nimm(tmax, fi);
    };
    const double i = dblKurzschlussstrom_min;
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement &o = Element(Netz(), id);
        const short c = o.ClassID();
        double tmin = 0, tmax = 0;
        if (clsSicherung::IstArt(c)) {
            auto &s = Als<clsSicherung>(o);
            if (!IstLeitungsschutz(c))
                katalog(s.SicherungID(), c == KlassenID::Fehlerstromschutzschalter);
            else if (const auto g = Garantie(k, s.SicherungID()))
                nimm(g->Abschaltzeit(i), false);
            else
                blnOhneKennlinie = true;
            if (c == KlassenID::KombinierterFILS && s.SicherungID_X() > 0)
                katalog(s.SicherungID_X(), true);
        } else if (c == KlassenID::Leistungsschalter) {
            // The upper edge of its band: each stage from 1.2 x its setting. A release that does
            // not trip at this current gives no time; a stage without delay that has picked up
            // trips at once.
            auto &ls = Als<clsLeistungsschalter>(o);
            ls.GetAusschaltzeit(i, tmin, tmax);
            if (tmax < clsLeistungsschalter::kKeineAusloesung)
                nimm(tmax, false, ls.LoestSofortAus(i));
        } else if (c == KlassenID::Motorschutzschalter) {
            nimm(Als<clsMotorschutz>(o).Abschaltzeit_max(i), false);
        }
    }
    return gefunden;
}

bool clsZweig::Get_Ausloesestrom(double &dblIa_min)
{
    bool ohneKennlinie = false;
    return Get_Ausloesestrom(dblIa_min, ohneKennlinie);
}

bool clsZweig::Ausloesegeraet::operator<(const Ausloesegeraet &o) const
{
    // A total order, also for values that are not numbers.
    const auto ordnung = [](const Ausloesegeraet &g) {
        return std::make_tuple(g.klasse, g.sicherungID, std::bit_cast<quint64>(g.nennstrom),
                               std::bit_cast<quint64>(g.nennstromX), std::bit_cast<quint64>(g.ausloesestrom),
                               reinterpret_cast<quintptr>(g.leistungsschalter));
    };
    return ordnung(*this) < ordnung(o);
}

std::optional<clsZweig::Ausloesegeraet> clsZweig::AusloesegeraetVon(clsNetzElement &o)
{
    Ausloesegeraet g;
    g.klasse = o.ClassID();
    switch (g.klasse) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
        g.sicherungID = Als<clsSicherung>(o).SicherungID();
        break;
    case KlassenID::KombinierterFILS:
        g.sicherungID = Als<clsSicherung>(o).SicherungID();
        g.nennstromX = Als<clsSicherung>(o).Nennstrom_X();
        break;
    case KlassenID::Fehlerstromschutzschalter:
        g.nennstrom = Als<clsSicherung>(o).Nennstrom();
        break;
    case KlassenID::Leistungsschalter:
        g.leistungsschalter = &Als<clsLeistungsschalter>(o);
        break;
    case KlassenID::Motorschutzschalter:
        g.ausloesestrom = Als<clsMotorschutz>(o).Ausloesestrom_max();
        break;
    default:
        return std::nullopt; // read by neither member
    }
    return g;
}

std::vector<clsZweig::Ausloesegeraet> clsZweig::Ausloesegeraete()
{
    std::vector<Ausloesegeraet> l;
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        if (const auto g = AusloesegeraetVon(Element(Netz(), id)))
            l.push_back(*g);
    }
    return l;
}

clsZweig::Ausloesestroeme clsZweig::AusloesestromVon(const Ausloesegeraet &g, double dblZeit)
{
    _clsQZSchutzkennlinie &k = Kennlinien();
    const double keins = std::numeric_limits<double>::quiet_NaN();
    // The upper edge of the catalogue band at the time: the current that trips the device
    // within that time whatever its tolerance; not a number when the device has no curve.
    const auto katalog = [&](qint32 lngSicherungID) {
        double imin = 0, imax = 0;
        if (lngSicherungID > 0 && k.HatKennlinie(lngSicherungID))
            k.GetAusloesestrom(dblZeit, imin, imax, lngSicherungID);
        return imax > 0 && std::isfinite(imax) ? imax : keins;
    };
    // The same read off the curve's times: the smallest current whose upper-band time is at most
    // the time asked. Breakers need it: their instantaneous release is a step of the curve at one
    // current, which the current read at a time does not meet.
    const auto katalogNachZeit = [&](qint32 lngSicherungID) {
        double tmin = 0, tmax = 0;
        const double iGross = 1e6;
        if (lngSicherungID <= 0 || !k.HatKennlinie(lngSicherungID))
            return keins;
        k.GetAusschaltzeit(iGross, tmin, tmax, lngSicherungID);
        if (!(tmax > 0) || !std::isfinite(tmax) || tmax > dblZeit)
            return keins;
        double lo = 1e-3, hi = iGross;
        for (int n = 0; n < 64 && hi / lo > 1 + 1e-12; ++n) {
            const double mitte = std::sqrt(lo * hi);
            k.GetAusschaltzeit(mitte, tmin, tmax, lngSicherungID);
            (tmax > 0 && tmax <= dblZeit ? hi : lo) = mitte;
        }
        return hi;
    };
    Ausloesestroeme r;
    // A current that cannot be found is no current: the flag says so, and no stand-in is taken.
    const auto ausKatalog = [&r](double c) {
        if (std::isnan(c))
            r.unbekannt = true;
        else
            r.strom = c;
    };
    switch (g.klasse) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Sicherungslasttrenner:
        ausKatalog(katalog(g.sicherungID));
        break;
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS: {
        // The rated current never trips a breaker within the time: a breaker without a curve
        // that reaches the time gives no current, as a fuse without its curve. A miniature
        // breaker counts with its guaranteed instantaneous current; at a time the standard
        // fixes none for (below 0.1 s) with the instantaneous step of its band.
        const auto garantie = IstLeitungsschutz(g.klasse) ? Garantie(k, g.sicherungID) : std::nullopt;
        const std::optional<double> ia = garantie ? garantie->Ausloesestrom(dblZeit) : std::nullopt;
        ausKatalog(ia ? *ia : katalogNachZeit(g.sicherungID));
        if (g.klasse == KlassenID::KombinierterFILS)
            r.stromX = g.nennstromX;
        break;
    }
    case KlassenID::Fehlerstromschutzschalter:
        r.strom = g.nennstrom;
        break;
    case KlassenID::Leistungsschalter: {
        // A breaker none of whose stages trips within the time gives no current.
        const double ia = g.leistungsschalter ? g.leistungsschalter->Ausloesestrom(dblZeit) : -1;
        if (ia > 0)
            r.strom = ia;
        else
            r.unbekannt = true;
        break;
    }
    case KlassenID::Motorschutzschalter:
        // The short-circuit release (0.01 s); the thermal release never trips within the times
        // asked (its band's upper edge lies above 5 s), so a switch without the release gives
        // no current.
        if (g.ausloesestrom > 0)
            r.strom = g.ausloesestrom;
        else
            r.unbekannt = true;
        break;
    default:
        break;
    }
    return r;
}

bool clsZweig::Get_Ausloesestrom(double &dblIa_min, bool &blnOhneKennlinie, double dblZeit)
{
    dblIa_min = -1;
    blnOhneKennlinie = false;
    bool gefunden = false;
    const auto nimm = [&](double c) {
        if (c > 0 && (dblIa_min <= 0 || c < dblIa_min)) {
            dblIa_min = c;
            gefunden = true;
        }
    };
    for (const Ausloesegeraet &g : Ausloesegeraete()) {
        const Ausloesestroeme r = AusloesestromVon(g, dblZeit);
        blnOhneKennlinie = blnOhneKennlinie || r.unbekannt;
        nimm(r.strom);
        nimm(r.stromX);
    }
    return gefunden;
}

bool clsZweig::FehlendeAusloesestroemeMelden(double dblZeit)
{
    bool gefunden = false;
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement &o = Element(Netz(), id);
        // A device without its curve is named by FehlendeKennlinienMelden.
        if (KennlinieFehlt(o))
            continue;
        const auto g = AusloesegeraetVon(o);
        if (!g || !AusloesestromVon(*g, dblZeit).unbekannt)
            continue;
        gefunden = true;
        if (o.Status() <= 0 || o.Status() == kxp::StatusCode::NichtSelektiv)
            o.Status(kxp::StatusCode::KeinAusloesestrom);
    }
    return gefunden;
}

bool clsZweig::Get_Bemessungsfehlerstrom(double &dblIdn_min)
{
    dblIdn_min = -1;
    for (const Ausloesegeraet &g : Ausloesegeraete()) {
        const double c = g.klasse == KlassenID::Fehlerstromschutzschalter ? g.nennstrom
                         : g.klasse == KlassenID::KombinierterFILS         ? g.nennstromX
                                                                           : -1;
        if (c > 0 && (dblIdn_min <= 0 || c < dblIdn_min))
            dblIdn_min = c;
    }
    return dblIdn_min > 0;
}
