#pragma once
// The device dialogs of the protective-device and cable components that the branch editor opens on
// a working copy. Each receives the device's values, may change them and answers True only when
// the planner confirmed; the editor writes the values back only then. The editor reaches them
// through this one table so that the component calls have a single home (and tests can stand in).
#include "KXPGrid4_export.h"

#include <QString>
#include <functional>

#include "SchutzDialoge.h"
#include "clsNetzElement.h"

class clsNetzElement;

namespace kxpgrid {

// The protective-device dialogs exchange the component's own value records.
using SicherungWerte = ::SicherungWerte;
using MotorschutzWerte = ::MotorschutzWerte;
using LeistungsschalterWerte = ::LeistungsschalterWerte;

// The cable record the editor keeps and exchanges with the cable dialog.
struct KabelWerte {
    QString strBauartID;
    double dblL = 0, dblQuerschnitt = 0, dblR = 0, dblX = 0, dblR0 = 0, dblX0 = 0;
    short intAdernBelastet = 0;
    QString strVerlegeArtID;
    qint32 lngTempUmgID = 0, lngAnzahlStromkreise = 0, lngAnordnungId = 0, lngAnzahl = 0;
    double dblStrom_zul = 0;
};

struct ZweigGeraeteDialoge {
    // Fuse family: the device code by value, everything else in and out.
    std::function<bool(const QString &strGeraeteKennung, SicherungWerte &)> FormularSicherung;
    std::function<bool(MotorschutzWerte &)> FormularMotorSchutz;
    std::function<bool(LeistungsschalterWerte &)> FormularLeistungsschalter;
    // Cable dialog: intBetriebsart 2 single-phase, 3 three-phase; blnCalcOnly False shows it.
    std::function<bool(KabelWerte &, short intBetriebsart, bool blnCalcOnly)> FormularKabelparamauswahl;
};

// The dialogs in use. By default they reach the components the host passed in (Schutz(),
// Kabelmodul()); a call whose component is missing answers False and changes nothing.
KXPGRID4_EXPORT ZweigGeraeteDialoge &GeraeteDialoge();

// Opens the dialog of a fuse-family device, a motor protection or a circuit breaker with the
// element's values and writes them back in their fixed order when the planner confirmed; the rail
// flag comes last, so a modular device ends with the modular size. With pruefung, confirmed values
// are first checked with the layout size and rail flag they would give: refused, nothing is
// written and the dialog opens again with what was entered. False (nothing written) after a
// cancel and for any other element.
KXPGRID4_EXPORT bool SchutzgeraetBearbeiten(clsNetzElement &oElement, const VAPEinbaupruefung &pruefung = {});

// Puts other dialogs in place while the object lives (tests), then restores the previous ones.
class GeraeteDialogeErsatz {
public:
    explicit GeraeteDialogeErsatz(ZweigGeraeteDialoge neu) : m_alt(GeraeteDialoge()) { GeraeteDialoge() = std::move(neu); }
    ~GeraeteDialogeErsatz() { GeraeteDialoge() = std::move(m_alt); }
    GeraeteDialogeErsatz(const GeraeteDialogeErsatz &) = delete;
    GeraeteDialogeErsatz &operator=(const GeraeteDialogeErsatz &) = delete;

private:
    ZweigGeraeteDialoge m_alt;
};

} // namespace kxpgrid
