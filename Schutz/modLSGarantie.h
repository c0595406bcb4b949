#pragma once
// What IEC 60898-1 guarantees of a miniature circuit breaker, and of the overcurrent part of a
// combined breaker/RCD, from its characteristic letter and rated current alone. The disconnection
// checks count on these values; the catalogue band (what the device can do) is read only by the
// charts and the selectivity comparison.
#include "KXPGuard4_export.h"
#include <QString>
#include <optional>

namespace kxpguard {

struct LSGarantie {
    double In = 0; // rated current, A
    double ku = 0; // upper limit of the instantaneous release, multiples of In

    // The smallest current that trips the breaker within dblZeit, for 0.1 s to 5 s: the
    // instantaneous limit ku In, moved by 1e-6 down as the catalogue's limits are (a C16: 160 A x
    // (1 - 1e-6)). None outside that range: the standard fixes no time below 0.1 s, and the checks
    // ask no longer one than 5 s.
    std::optional<double> Ausloesestrom(double dblZeit) const;
    // The longest time it needs to trip at dblI: 0.1 s from ku In (1 - 1e-6); from 2.55 In the
    // 2.55 In time (60 s, 120 s above 32 A); from 1.45 In 1 h; below 1.45 In, where no trip is
    // guaranteed, 5000 s, the start of the catalogue band, longer than any permitted time.
    double Abschaltzeit(double dblI) const;
};

// The guaranteed values of a breaker with the characteristic letter B, C or D (ku = 5, 10, 20) and
// the rated current dblIn > 0; none for another letter.
KXPGUARD4_EXPORT std::optional<LSGarantie> GarantierteAusloesung(const QString &strCharakteristik, double dblIn);

} // namespace kxpguard
