// Branch: presence of overcurrent protection, grading of rated currents and selectivity of
// successive protective devices.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modDB.h"
#include "modSelektivitaet.h"
#include "modSofortAusloesung.h"
#include "modStatusTexte.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

namespace {
const QString kModul = QStringLiteral("clsZweig");

clsSchutzgeraet &Schutzgeraet(clsNetzElement &o)
{
    return clsZweig::Als<clsSchutzgeraet>(o);
}

// Samples of one characteristic comparison.
constexpr double kTMin = 0.005;
constexpr double kTMax = 1000;
constexpr double kSchritt = 1.005;
// The time a release gives where it does not trip.
constexpr double kKeineAusloesung = clsLeistungsschalter::kKeineAusloesung;
static_assert(clsMotorschutz::kKeineAusloesung == kKeineAusloesung);

// How far the characteristics of one pair have been compared: the currents of the samples so far,
// the first sample whose both times lie in the compared range, the first where the downstream
// device is not faster and the first where the upstream device may trip at all (kKeine: none
// among them), or that a device gives no times at all. The verdict for any fault current follows
// from it: selective when no violating sample lies at or below that current and a comparable one
// does, or the upstream device trips at none of them.
constexpr size_t kKeine = static_cast<size_t>(-1);
struct Paarverlauf {
    std::vector<double> strom;
    size_t jVergleichbar = kKeine;
    size_t jVerletzt = kKeine;
    size_t jAusloesung = kKeine;
    bool blnOhneZeiten = false;
};

// The current from which the upstream device trips at once: a circuit breaker's definite-time
// stage delayed no longer than a device below needs to break (about 10 ms), a motor-protection
// switch's short-circuit release where it is switched on; each from the lower edge of its band
// (0.8 x its setting). From there on both devices trip together, whatever the downstream device
// does. Infinite for any other device, whose times are compared as they are.
double SofortAb(clsNetzElement &oU)
{
    if (auto *ls = dynamic_cast<clsLeistungsschalter *>(&oU))
        return ls->UnverzoegertAb(kxpguard::kSofortAusschaltzeit);
    if (auto *m = dynamic_cast<clsMotorschutz *>(&oU)) {
        const double ab = m->Ausloesestrom_min();
        if (ab > 0)
            return ab;
    }
    return std::numeric_limits<double>::infinity();
}

// Courses of characteristic comparisons and limit currents of the selectivity table, kept while
// a KennlinienVergleichMerken lives.
using Paarschluessel = std::tuple<short, qint32, double, short, qint32, double>;
using Tabellenschluessel = std::tuple<QString, double, QString, double>;
struct Gemerkt {
    std::map<Paarschluessel, Paarverlauf> verlaeufe;
    std::map<Tabellenschluessel, double> grenzstroeme;
};
Gemerkt *&GemerktesAktuell()
{
    static Gemerkt *m = nullptr;
    return m;
}

// The key of a pair of catalogue devices; none for other devices.
std::optional<Paarschluessel> Schluessel(clsNetzElement &oD, clsNetzElement &oU)
{
    auto *d = dynamic_cast<clsSicherung *>(&oD);
    auto *u = dynamic_cast<clsSicherung *>(&oU);
    if (!d || !u)
        return std::nullopt;
    return Paarschluessel{d->ClassID(), d->SicherungID(), d->Nennstrom(), u->ClassID(), u->SicherungID(),
                          u->Nennstrom()};
}

// The times of device o (upper band or lower) at the currents strom. The curves are loaded on the
// first sample and reused afterwards. A catalogue device whose curve the catalogue does not hold
// is not loaded (that would report the failure in the middle of the check): the answer is empty,
// as it is when the pass starts at the first sample of the comparison and a catalogue device gives
// no time there (its curve could not be loaded; every further sample would give no time either).
using KennlinienZugang = _clsQZSchutzkennlinie &(*)();

std::vector<double> Zeiten(KennlinienZugang kennlinien, clsNetzElement &o, bool oberesBand,
                           const std::vector<double> &strom, bool blnAnfang)
{
    std::vector<double> t(strom.size(), 0.0);
    const short c = o.ClassID();
    for (size_t j = 0; j < strom.size(); ++j) {
        double tmin = 0, tmax = 0;
        try {
            // A downstream device that trips at once counts with the time it needs to break, as
            // the disconnection check counts it, and is compared there: a breaker (every other
            // time of it counts that breaking time on top), a motor-protection switch beyond its
            // thermal band (above 1.2 x I>>), with its short-circuit release at once, without it
            // by the upper edge of the thermal band.
            if (c == KlassenID::Motorschutzschalter) {
                auto &m = dynamic_cast<clsMotorschutz &>(o);
                m.Get_Ausloesezeiten(strom[j], tmin, tmax);
                if (oberesBand && tmax == clsMotorschutz::kAusserhalbBand) {
                    const double t = m.Abschaltzeit_max(strom[j]);
                    if (t > 0)
                        tmax = t;
                }
            } else if (c == KlassenID::Leistungsschalter) {
                // A breaker clears a release's delay plus the time it needs to break, for every
                // stage and for the inverse-time curve alike. A stage that trips at once (a delay
                // of 0 or, stored in an old plan, below 0) clears in that breaking time alone, as
                // the disconnection check counts it.
                auto &q = dynamic_cast<clsLeistungsschalter &>(o);
                q.GetAusschaltzeit(strom[j], tmin, tmax);
                if (oberesBand) {
                    if (q.LoestSofortAus(strom[j]))
                        tmax = kxpguard::kSofortAusschaltzeit;
                    else if (tmax >= 0 && tmax < kKeineAusloesung)
                        tmax += kxpguard::kSofortAusschaltzeit;
                }
            } else {
                // A combined residual-current breaker counts by its overcurrent part alone.
                const qint32 schluessel = j == 0 ? dynamic_cast<clsSicherung &>(o).SicherungID() : -1;
                if (j == 0 && (schluessel <= 0 || !kennlinien().HatKennlinie(schluessel)))
                    return {};
                kennlinien().GetAusschaltzeit(strom[j], tmin, tmax, schluessel);
                if (blnAnfang && j == 0 && tmin <= 0 && tmax <= 0)
                    return {};
            }
            t[j] = oberesBand ? tmax : tmin;
        } catch (...) {
            // The sample keeps its time; the comparison goes on.
        }
    }
    return t;
}

// Compares the samples of the pair after those already in v up to the fault current. Nothing is
// left to compare once a violating sample is known or a device gives no times: the verdict is
// then False for every larger current.
void Fortsetzen(KennlinienZugang kennlinien, clsNetzElement &oD, clsNetzElement &oU, double i0, double dblIk,
                Paarverlauf &v)
{
    if (v.blnOhneZeiten || v.jVerletzt != kKeine)
        return;
    const size_t n0 = v.strom.size();
    std::vector<double> strom;
    for (double i = n0 == 0 ? i0 : v.strom.back() * kSchritt; i <= dblIk; i *= kSchritt)
        strom.push_back(i);
    if (strom.empty())
        return;
    const bool blnAnfang = n0 == 0;
    const std::vector<double> tD = Zeiten(kennlinien, oD, true, strom, blnAnfang);
    const std::vector<double> tU = Zeiten(kennlinien, oU, false, strom, blnAnfang);
    if (tD.empty() || tU.empty()) {
        v.blnOhneZeiten = true;
        return;
    }
    for (size_t j = 0; j < strom.size(); ++j) {
        if (v.jAusloesung == kKeine && tU[j] < kKeineAusloesung)
            v.jAusloesung = n0 + j;
        if (tD[j] < kTMin || tD[j] > kTMax || tU[j] < kTMin || tU[j] > kTMax)
            continue;
        if (v.jVergleichbar == kKeine)
            v.jVergleichbar = n0 + j;
        if (tD[j] >= tU[j]) {
            v.jVerletzt = n0 + j;
            break;
        }
    }
    v.strom.insert(v.strom.end(), strom.begin(), strom.end());
}

// The verdict of the pair at the fault current, comparing what v does not hold yet.
bool Urteil(KennlinienZugang kennlinien, clsNetzElement &oD, clsNetzElement &oU, double dblIk, Paarverlauf &v)
{
    // A fault current that is not a finite number is refused: nothing can be rated at it, and an
    // infinite one would be sampled without end.
    if (!std::isfinite(dblIk))
        return false;
    // An upstream release that trips at once at the fault current trips with the downstream device.
    if (dblIk >= SofortAb(oU))
        return false;
    // Samples from 1.3 In of the downstream device, 0.5 % apart, up to the fault current.
    const double i0 = 1.3 * Schutzgeraet(oD).Nennstrom();
    if (!(i0 > 0) || !(i0 <= dblIk))
        return false;
    if (v.strom.empty() || dblIk > v.strom.back())
        Fortsetzen(kennlinien, oD, oU, i0, dblIk, v);
    // Curves that give no time (a device without catalogue entry) prove nothing, and the table
    // decides; selective only when at least one sample could be compared, or when the upstream
    // device trips at none of the samples (it cannot trip below its pick-up, whatever the
    // downstream device does). The samples up to the fault current are those compared up to it;
    // beyond the last one compared lies nothing but a verdict that no longer changes.
    const size_t n = v.strom.empty() || dblIk > v.strom.back()
                         ? kKeine
                         : static_cast<size_t>(std::upper_bound(v.strom.begin(), v.strom.end(), dblIk) -
                                               v.strom.begin());
    const bool nieAusgeloest = !v.strom.empty() && v.jAusloesung >= n;
    return !v.blnOhneZeiten && v.jVerletzt >= n && (v.jVergleichbar < n || nieAusgeloest);
}

} // namespace

clsZweig::KennlinienVergleichMerken::KennlinienVergleichMerken()
{
    if (!GemerktesAktuell()) {
        GemerktesAktuell() = new Gemerkt();
        m_eigen = true;
    }
}

clsZweig::KennlinienVergleichMerken::~KennlinienVergleichMerken()
{
    if (!m_eigen)
        return;
    delete GemerktesAktuell();
    GemerktesAktuell() = nullptr;
}

bool clsZweig::IstSchutzorgan(short intClassID)
{
    switch (intClassID) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Motorschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::Leistungsschalter:
    case KlassenID::KombinierterFILS:
        return true;
    default:
        return false;
    }
}

bool clsZweig::isUeberstromschutz() const
{
    for (auto it = m_alngObjekte.rbegin(); it != m_alngObjekte.rend(); ++it) {
        if (*it <= 0)
            continue;
        try {
            clsNetzElement *o = Net() ? Net()->GetObjectByID(*it, true) : nullptr;
            if (o && IstSchutzorgan(o->ClassID()))
                return true;
        } catch (...) {
            // A device that cannot be asked is no protection here.
        }
    }
    return false;
}

bool clsZweig::StaffelungSchutzorganePruefung(clsNetz *oNetz, double &dblStrom, double &dblStromMin, qint32 &lngIDStart)
{
    if (!oNetz)
        kxp::RaiseObjektFehlt(kModul);
    for (auto it = m_alngObjekte.rbegin(); it != m_alngObjekte.rend(); ++it) {
        if (*it <= 0)
            continue;
        clsNetzElement &o = Element(*oNetz, *it);
        if (!IstSchutzorgan(o.ClassID()))
            continue;
        const double in = Schutzgeraet(o).Nennstrom();
        if (dblStrom <= 0) {
            dblStrom = in;
            lngIDStart = o.ID();
            dblStromMin = in;
            continue;
        }
        if (dblStromMin == 0 || dblStromMin > dblStrom)
            dblStromMin = dblStrom;
        if (in < dblStrom) {
            Element(*oNetz, lngIDStart).Status(kxp::StatusCode::Staffelung);
            return false;
        }
        dblStrom = in;
    }
    return true;
}

double clsZweig::Fehlerstrom(clsNetz &oNetz, clsNetzElement &oGeraet)
{
    clsNetzElement *z = oNetz.GetObjectByID(oGeraet.ZweigID(), true);
    auto *zweig = dynamic_cast<clsZweig *>(z);
    if (!zweig)
        kxp::RaiseObjektFehlt(kModul);
    qint32 lngIN = -1, lngKlemme = -1;
    zweig->Get_ConnectionIN(lngIN, lngKlemme);
    auto *v = dynamic_cast<clsVerteilung *>(oNetz.GetObjectByID(lngIN, true));
    if (!v)
        kxp::RaiseObjektFehlt(kModul);
    double ik1 = 0, ik2 = 0, ik3 = 0;
    v->Get_KurzschlussstromMax(ik1, ik2, ik3);
    switch (zweig->Get_AnzahlLeiter()) {
    case 2:
        return std::max(ik1, ik2);
    case 3:
        return std::max(ik1, ik3);
    default:
        return ik1;
    }
}

bool clsZweig::KennlinieFehlt(clsNetzElement &o)
{
    auto *s = dynamic_cast<clsSicherung *>(&o);
    if (!s)
        return false;
    _clsQZSchutz *schutz = kxpgrid::Schutz();
    _clsQZSchutzkennlinie *k = schutz ? schutz->oSchutzkennlinien() : nullptr;
    // Without the characteristics nothing can be told of the device's curve (the check then does
    // not run).
    if (!k)
        return false;
    return s->SicherungID() <= 0 || !k->HatKennlinie(s->SicherungID());
}

bool clsZweig::FehlendeKennlinienMelden()
{
    _clsQZSchutz *schutz = kxpgrid::Schutz();
    _clsQZSchutzkennlinie *k = schutz ? schutz->oSchutzkennlinien() : nullptr;
    bool gefunden = false;
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement &o = Element(Netz(), id);
        auto *s = dynamic_cast<clsSicherung *>(&o);
        if (!s)
            continue;
        const bool teilOhne = k && o.ClassID() == KlassenID::KombinierterFILS && s->SicherungID_X() > 0 &&
                              !k->HatKennlinie(s->SicherungID_X());
        if (!KennlinieFehlt(o) && !teilOhne)
            continue;
        gefunden = true;
        if (o.Status() <= 0 || o.Status() == kxp::StatusCode::NichtSelektiv)
            o.Status(kxp::StatusCode::KennlinieFehlt);
    }
    return gefunden;
}

bool clsZweig::KennlinienSelektiv(clsNetzElement &oD, clsNetzElement &oU, double dblIk)
{
    Gemerkt *gemerkt = GemerktesAktuell();
    const std::optional<Paarschluessel> schluessel = gemerkt ? Schluessel(oD, oU) : std::nullopt;
    if (!schluessel)
        return KennlinienVergleich(oD, oU, dblIk);
    try {
        // A pair of the same catalogue devices met again (at another fault current) goes on from
        // where its last comparison ended.
        return Urteil(&clsZweig::Kennlinien, oD, oU, dblIk, gemerkt->verlaeufe[*schluessel]);
    } catch (...) {
        return false;
    }
}

bool clsZweig::KennlinienVergleich(clsNetzElement &oD, clsNetzElement &oU, double dblIk)
{
    try {
        Paarverlauf v;
        return Urteil(&clsZweig::Kennlinien, oD, oU, dblIk, v);
    } catch (...) {
        return false;
    }
}

bool clsZweig::TabelleSelektiv(clsNetzElement &oD, clsNetzElement &oU, double dblIk, bool blnIkBekannt,
                               kxp::DbVerbindung &cnn) const
{
    const auto charakteristik = [](clsNetzElement &o) {
        const short c = o.ClassID();
        if (c == KlassenID::Motorschutzschalter || c == KlassenID::Leistungsschalter)
            return kxpgrid::SelektivOhneCharakteristik();
        return dynamic_cast<clsSicherung &>(o).Charakteristik();
    };
    bool selektiv = false;
    double ikgrenz = -1;
    const QString proc = QStringLiteral("SelektivitaetPruefung_DB");
    const auto schritt = [&](auto &&f) {
        return kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, proc, f) != kxp::SchrittErgebnis::Verlassen;
    };
    if (!schritt([&] {
            const Tabellenschluessel t{charakteristik(oD), Schutzgeraet(oD).Nennstrom(), charakteristik(oU),
                                       Schutzgeraet(oU).Nennstrom()};
            Gemerkt *gemerkt = GemerktesAktuell();
            if (gemerkt) {
                const auto it = gemerkt->grenzstroeme.find(t);
                if (it != gemerkt->grenzstroeme.end()) {
                    ikgrenz = it->second;
                    return;
                }
            }
            ikgrenz = kxpgrid::SelektivGrenzstrom(cnn, std::get<0>(t), std::get<1>(t), std::get<2>(t), std::get<3>(t));
            if (gemerkt)
                gemerkt->grenzstroeme.emplace(t, ikgrenz);
        }))
        return false;
    schritt([&] { selektiv = blnIkBekannt && ikgrenz >= 0 && ikgrenz >= dblIk; });
    return selektiv;
}

bool clsZweig::SelektivitaetPruefung(clsNetz *oNetz, qint32 &lngIDStart, kxp::DbVerbindung &cnn)
{
    if (!oNetz)
        kxp::RaiseObjektFehlt(kModul);
    bool ergebnis = true;
    for (qint32 id : m_alngObjekte) {
        if (id <= 0)
            continue;
        clsNetzElement &d = Element(*oNetz, id);
        if (!IstSchutzorgan(d.ClassID()))
            continue;
        if (lngIDStart > 0) {
            clsNetzElement &u = Element(*oNetz, lngIDStart);
            clsSchutzgeraet &sd = Schutzgeraet(d);
            sd.SelektivitaetStatus(clsSchutzgeraet::SelektivitaetNichtGezeigt);
            bool ok = false;
            double ik = 0;
            bool ikBekannt = false;
            try {
                ik = Fehlerstrom(*oNetz, d);
                // Only a positive, finite current of this run is a fault current.
                ikBekannt = ik > 0 && std::isfinite(ik);
            } catch (...) {
                // Without a fault current neither check can show selectivity.
            }
            // A device without its curve (no catalogue key, or one the catalogue lacks) shows
            // nothing: the pair is not selective, as the disconnection check fails such a device,
            // and the table's row for its characteristic and rated current does not stand in.
            bool ohneKennlinie = false;
            try {
                ohneKennlinie = KennlinieFehlt(d) || KennlinieFehlt(u);
            } catch (...) {
                ohneKennlinie = true;
            }
            // An upstream release that trips at once at the fault current trips together with
            // the downstream device: the table does not stand in for that either.
            const bool zusammen = ikBekannt && ik >= SofortAb(u);
            if (!ohneKennlinie && ikBekannt && KennlinienSelektiv(d, u, ik)) {
                sd.SelektivitaetStatus(clsSchutzgeraet::SelektivNachKennlinien);
                ok = true;
            } else if (!ohneKennlinie && !zusammen && TabelleSelektiv(d, u, ik, ikBekannt, cnn)) {
                sd.SelektivitaetStatus(clsSchutzgeraet::SelektivNachTabelle);
                ok = true;
            } else if (d.Status() <= 0) {
                d.Status(kxp::StatusCode::NichtSelektiv);
            }
            if (ohneKennlinie) {
                FehlendeKennlinienMelden();
                if (auto *zu = dynamic_cast<clsZweig *>(oNetz->GetObjectByID(u.ZweigID(), false)))
                    zu->FehlendeKennlinienMelden();
            }
            // One pair that is not selective makes the whole branch not selective.
            if (!ok)
                ergebnis = false;
        }
        lngIDStart = d.ID();
    }
    return ergebnis;
}
