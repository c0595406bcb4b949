#pragma once
// CSng: a 64-bit value as 32-bit float, as the old runtime converted it; a finite value beyond the
// float range raises overflow (error 6) instead of becoming infinite.
#include "Fehler.h"
#include <cmath>
#include <limits>

namespace kxp {
inline float CSng(double x)
{
    if (std::isfinite(x) && std::fabs(x) > double(std::numeric_limits<float>::max()))
        Raise(errUeberlauf, QStringLiteral("kalvex pro"), QStringLiteral("Überlauf"));
    return static_cast<float>(x);
}
} // namespace kxp
