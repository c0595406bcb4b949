#pragma once
// Choosing a fuse-family device from the catalogue: the devices of a design and characteristic as
// the fuse dialog lists them, the entry of a rated current, and what a chosen entry sets in a
// device's values. The dialog and the solar-plant import take a device through these members, so a
// device chosen either way is the same.
#include "KXPGuard4_export.h"
#include "SchutzDialoge.h"
#include "modDB.h"

#include <QString>
#include <optional>
#include <vector>

class _clsQZSchutzkennlinie;

namespace kxpguard {

// One catalogue device of a list: its entry ID and rated current (A).
struct KatalogSicherung {
    qint32 lngID = 0;
    double dblNennstrom = 0;
};

// The rows of a device list read whole: ID from idFeld (rounded to a whole number), rated current
// from stromFeld (0 when not a number). Nothing when there is no record set.
KXPGUARD4_EXPORT std::optional<std::vector<KatalogSicherung>>
KatalogEintraege(std::optional<kxp::Recordset> rs, const QString &idFeld, const QString &stromFeld);

// The devices of a design and characteristic in order of rated current (the catalogue must be open).
KXPGUARD4_EXPORT std::optional<std::vector<KatalogSicherung>>
Sicherungsliste(_clsQZSchutzkennlinie &k, const QString &strBauform, const QString &strCharakteristik);

// Index of the entry with exactly that rated current; of equal ones the last; -1 for none.
KXPGUARD4_EXPORT int EintragMitNennstrom(const std::vector<KatalogSicherung> &eintraege, double dblNennstrom);

// A chosen device into the values: design, characteristic, entry ID and rated current.
KXPGUARD4_EXPORT void GeraetUebernehmen(SicherungWerte &w, const QString &strBauform,
                                        const QString &strCharakteristik, const KatalogSicherung &e);

// The device of that design, characteristic and rated current, taken into the values as the fuse
// dialog takes it; False (values untouched) when the catalogue lists no such device.
KXPGUARD4_EXPORT bool SicherungAusKatalog(_clsQZSchutzkennlinie &k, const QString &strBauform,
                                          const QString &strCharakteristik, double dblNennstrom, SicherungWerte &w);

// The device of that kind and characteristic for a current: of the first design (by its code) that
// has a rating not below the current, the smallest such rating (HELIOXFindParamByImin), taken into
// the values as above. A current exactly on a rating takes that rating. False (values untouched)
// when the catalogue has none or lists it without an entry ID.
KXPGUARD4_EXPORT bool SicherungFuerStrom(_clsQZSchutzkennlinie &k, const QString &strGeraeteKennung, double dblStrom,
                                         const QString &strCharakteristik, SicherungWerte &w);

// The default mounting width (PLE) of a fuse-family device as the fuse dialog proposes it: for
// fuses (F, HAK, FLT) NH and D0 1,5 per pole (2,5 above 63 A), other D designs 2,5 (3,0 above
// 25 A), others 2,0, times the poles where any are chosen; circuit breakers and RCDs (LS, FI,
// LSFI) one per pole; SHLS 1,5 per pole once a rating is chosen. dblNennstrom is the chosen
// rating, nothing while none is chosen; intPole 0 while no pole count is chosen.
KXPGUARD4_EXPORT double PLEVorgabe(const QString &strGeraeteKennung, const QString &strBauform,
                                   std::optional<double> dblNennstrom, int intPole);

} // namespace kxpguard
