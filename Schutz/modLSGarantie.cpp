#include "modLSGarantie.h"

#include <cmath>

namespace kxpguard {

namespace {
constexpr double kVerschoben = 1 - 1e-6; // a trip limit moved to the side where it trips
constexpr double kSofortZeit = 0.1;      // the instantaneous release trips within 0.1 s
constexpr double kLaengsteFrage = 5;     // the longest time a check asks for a trip current
} // namespace

std::optional<double> LSGarantie::Ausloesestrom(double dblZeit) const
{
    if (!(dblZeit >= kSofortZeit && dblZeit <= kLaengsteFrage))
        return std::nullopt;
    return ku * In * kVerschoben;
}

double LSGarantie::Abschaltzeit(double dblI) const
{
    if (dblI >= ku * In * kVerschoben)
        return kSofortZeit;
    if (dblI >= 2.55 * In * kVerschoben)
        return In <= 32 ? 60 : 120;
    if (dblI >= 1.45 * In * kVerschoben)
        return 3600;
    return 5000;
}

std::optional<LSGarantie> GarantierteAusloesung(const QString &strCharakteristik, double dblIn)
{
    if (!(dblIn > 0) || !std::isfinite(dblIn))
        return std::nullopt;
    const QString &ch = strCharakteristik;
    double ku = 0;
    if (ch == QLatin1String("B"))
        ku = 5;
    else if (ch == QLatin1String("C"))
        ku = 10;
    else if (ch == QLatin1String("D"))
        ku = 20;
    else
        return std::nullopt;
    return LSGarantie{dblIn, ku};
}

} // namespace kxpguard
