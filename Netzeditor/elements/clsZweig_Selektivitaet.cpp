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
#include "modStatusTexte.h"

#include <algorithm>
#include <cmath>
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

// Verdicts of characteristic comparisons and limit currents of the selectivity table, kept while
// a KennlinienVergleichMerken lives.
using Paarschluessel = std::tuple<short, qint32, double, short, qint32, double, double>;
using Tabellenschluessel = std::tuple<QString, double, QString, double>;
struct Gemerkt {
    std::map<Paarschluessel, bool> vergleiche;
    std::map<Tabellenschluessel, double> grenzstroeme;
};
Gemerkt *&GemerktesAktuell()
{
    static Gemerkt *m = nullptr;
    return m;
}

// The key of a pair of catalogue devices; none for other devices.
std::optional<Paarschluessel> Schluessel(clsNetzElement &oD, clsNetzElement &oU, double dblIk)
{
    auto *d = dynamic_cast<clsSicherung *>(&oD);
    auto *u = dynamic_cast<clsSicherung *>(&oU);
    if (!d || !u)
        return std::nullopt;
    return Paarschluessel{d->ClassID(), d->SicherungID(), d->Nennstrom(), u->ClassID(), u->SicherungID(),
                          u->Nennstrom(), dblIk};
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

bool clsZweig::KennlinienSelektiv(clsNetzElement &oD, clsNetzElement &oU, double dblIk)
{
    std::map<Paarschluessel, bool> *gemerkt = GemerktesAktuell() ? &GemerktesAktuell()->vergleiche : nullptr;
    const std::optional<Paarschluessel> schluessel =
        gemerkt ? Schluessel(oD, oU, dblIk) : std::optional<Paarschluessel>();
    if (schluessel) {
        const auto it = gemerkt->find(*schluessel);
        if (it != gemerkt->end())
            return it->second;
    }
    const bool selektiv = KennlinienVergleich(oD, oU, dblIk);
    if (schluessel)
        gemerkt->emplace(*schluessel, selektiv);
    return selektiv;
}

bool clsZweig::KennlinienVergleich(clsNetzElement &oD, clsNetzElement &oU, double dblIk)
{
    try {
        // Samples from 1.3 In of the downstream device, 0.5 % apart, up to the fault current.
        std::vector<double> strom;
        const double i0 = 1.3 * Schutzgeraet(oD).Nennstrom();
        if (i0 > 0)
            for (double i = i0; i <= dblIk; i *= kSchritt)
                strom.push_back(i);
        if (strom.empty())
            return false;

        // One pass per device: its curves are loaded on the first sample and reused afterwards.
        const auto zeiten = [&](clsNetzElement &o, bool oberesBand) {
            std::vector<double> t(strom.size(), 0.0);
            const short c = o.ClassID();
            for (size_t j = 0; j < strom.size(); ++j) {
                double tmin = 0, tmax = 0;
                try {
                    if (c == KlassenID::Motorschutzschalter) {
                        dynamic_cast<clsMotorschutz &>(o).Get_Ausloesezeiten(strom[j], tmin, tmax);
                    } else if (c == KlassenID::Leistungsschalter) {
                        dynamic_cast<clsLeistungsschalter &>(o).GetAusschaltzeit(strom[j], tmin, tmax);
                    } else {
                        // A combined residual-current breaker counts by its overcurrent part alone.
                        const qint32 schluessel = j == 0 ? dynamic_cast<clsSicherung &>(o).SicherungID() : -1;
                        Kennlinien().GetAusschaltzeit(strom[j], tmin, tmax, schluessel);
                        // No curve could be loaded for the device (the failure has been reported
                        // once): every further sample would report it again and give no time.
                        if (j == 0 && tmin <= 0 && tmax <= 0)
                            return t;
                    }
                    t[j] = oberesBand ? tmax : tmin;
                } catch (...) {
                    // The sample keeps its time; the comparison goes on.
                }
            }
            return t;
        };
        const std::vector<double> tD = zeiten(oD, true);
        const std::vector<double> tU = zeiten(oU, false);
        size_t gezaehlt = 0;
        for (size_t j = 0; j < strom.size(); ++j) {
            if (tD[j] < kTMin || tD[j] > kTMax || tU[j] < kTMin || tU[j] > kTMax)
                continue;
            if (tD[j] >= tU[j])
                return false;
            ++gezaehlt;
        }
        // Selective only when at least one sample could be compared: curves that give no time
        // (a device without catalogue entry) prove nothing, and the table decides.
        return gezaehlt > 0;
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
            if (ikBekannt && KennlinienSelektiv(d, u, ik)) {
                sd.SelektivitaetStatus(clsSchutzgeraet::SelektivNachKennlinien);
                ok = true;
            } else if (TabelleSelektiv(d, u, ik, ikBekannt, cnn)) {
                sd.SelektivitaetStatus(clsSchutzgeraet::SelektivNachTabelle);
                ok = true;
            } else if (d.Status() <= 0) {
                d.Status(kxp::StatusCode::NichtSelektiv);
            }
            // One pair that is not selective makes the whole branch not selective.
            if (!ok)
                ergebnis = false;
        }
        lngIDStart = d.ID();
    }
    return ergebnis;
}
