#pragma once
// The device dialogs of KXPGuard4 as the engine sees them: the values one dialog edits, the
// abstract dialog interfaces and the one place where the window part of the component registers
// how each dialog is made. The engine itself shows no window; without a registered maker a
// dialog member of clsQZSchutz behaves as a dialog whose Init failed.
#include "KXPGuard4_export.h"
#include <QString>
#include <QtGlobal>
#include <functional>
#include <memory>
#include <optional>

class _clsQZSchutz;
class _clsQZSchutzkennlinie;

// Values of a fuse-family device (fuse, breaker, residual-current and combined devices).
struct SicherungWerte {
    QString strBezeichnung;
    QString strBMK;
    QString strBauform;
    QString strChrakteristik;
    qint32 lngSicherungID = 0;
    double dblNennstrom = 0;
    double dblNennstrom2 = 0;
    QString strChrakteristik_X;
    qint32 lngSicherungID_X = 0;
    double dblNennstrom_X = 0;
    double dblNennstrom2_X = 0;
    qint16 intAnzahlPole = 0;
    qint16 intAnzahlGerate = 1;
    bool blnReiheneinbau = false;
    float sngPLE = 1;
    float sngHoehe = 0;
    float sngBreite = 0;
    // Not the device's own: what one showing of the dialog hands to the next when an edit is refused
    // and the dialog comes again with what was typed. The width per device the plan holds, the
    // floor of the width proposed for new poles (nothing: sngPLE is the width the plan holds), and
    // whether the planner typed or stepped the width in sngPLE (a proposed width is not typed).
    std::optional<float> sngPLEGespeichert;
    bool blnPLEGetippt = false;
    bool operator==(const SicherungWerte &) const = default;
};

// Values of a motor-protection device; an empty class means no class set.
struct MotorschutzWerte {
    QString strBezeichnung;
    QString strBMK;
    QString strKlasse;
    float sngMax = 0;
    float sngWert = 0;
    bool blnKurzschlussSchutz = false;
    double dblKurzschluss = 0;
    double dblEinstellverh = 0;
    double dblISchaltverm = 0;
    bool blnReiheneinbau = false;
    float sngPLE = 1;
    float sngHoehe = 0;
    float sngBreite = 0;
    bool operator==(const MotorschutzWerte &) const = default;
};

// Values of a circuit breaker with its definite-time (UMZ) and inverse-time (AMZ) releases.
// Schutztyp: 0 none, 1 UMZ, 2 AMZ, 3 both. Currents in A, UMZ_tx in s, UMZ_txx in ms.
struct LeistungsschalterWerte {
    QString strBezeichnung;
    QString strBMK;
    qint16 intSchutztyp = 0;
    double dblI_Bezug = 0;
    double dblI_Bemessung = 0;
    double dblUMZ_Ix = 0;
    double dblUMZ_tx = 0;
    double dblUMZ_Ixx = 0;
    double dblUMZ_txx = 0;
    double dblAMZ_alpha = 0;
    double dblAMZ_k = 0;
    qint16 intAnzahlPole = 0;
    qint16 intAnzahlGerate = 1;
    bool blnReiheneinbau = false;
    float sngPLE = 1;
    float sngHoehe = 0;
    float sngBreite = 0;
    bool operator==(const LeistungsschalterWerte &) const = default;
};

class KXPGUARD4_EXPORT IfrmSicherung {
public:
    virtual ~IfrmSicherung();
    virtual bool Init(_clsQZSchutz *oSchutz, _clsQZSchutzkennlinie *oKennlinien, const QString &strGeraeteKennung,
                      const SicherungWerte &werte) = 0;
    virtual void ZeigeModal() = 0;
    // True when a device was taken over; writes the outputs as the dialog's rules say.
    virtual bool FetchData(SicherungWerte &werte) = 0;
};

class KXPGUARD4_EXPORT IfrmMotorschutz {
public:
    virtual ~IfrmMotorschutz();
    virtual bool Init(const MotorschutzWerte &werte) = 0;
    virtual void ZeigeModal() = 0;
    virtual void FetchData(MotorschutzWerte &werte) = 0;
};

class KXPGUARD4_EXPORT IfrmLstgSchalter {
public:
    virtual ~IfrmLstgSchalter();
    virtual bool Init(const LeistungsschalterWerte &werte) = 0;
    virtual void ZeigeModal() = 0;
    virtual bool OK() const = 0;
    virtual void FetchData(LeistungsschalterWerte &werte) = 0;
};

namespace kxpguard {

// The makers of the three dialogs; the window part of the component fills them when it loads,
// tests may put their own in place.
struct DialogMacher {
    std::function<std::unique_ptr<IfrmSicherung>()> Sicherung;
    std::function<std::unique_ptr<IfrmMotorschutz>()> Motorschutz;
    std::function<std::unique_ptr<IfrmLstgSchalter>()> Leistungsschalter;
};
KXPGUARD4_EXPORT DialogMacher &Dialoge();

} // namespace kxpguard
