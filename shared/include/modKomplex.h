#pragma once
// The one complex type of the system and its named operations. Per-conductor values are arrays
// indexed 0 = N, 1..3 = L1..L3.
#include "kxpshared_export.h"
#include <array>
#include <cmath>

struct udtKomplex {
    double Re = 0.0;
    double Im = 0.0;
    friend bool operator==(const udtKomplex &, const udtKomplex &) = default;
};

using KomplexLeiter = std::array<udtKomplex, 4>; // N, L1, L2, L3

namespace modKomplex {
// The module's pi is the decimal literal, not the full-precision value.
constexpr double PI = 3.141592654;
constexpr double PI_HALBE = PI / 2.0;
constexpr double ZWEI_PI = 6.283185308;
}

// The operations are inline: the load flow calls them for every conductor of every element in
// every sweep.
inline udtKomplex KomplexNeu(double re, double im) { return {re, im}; }
// |z| = sqrt(re^2 + im^2), the one magnitude formula of the system.
inline double KomplexBetrag(udtKomplex z) { return std::sqrt(z.Re * z.Re + z.Im * z.Im); }
inline udtKomplex KomplexAdd(udtKomplex a, udtKomplex b) { return {a.Re + b.Re, a.Im + b.Im}; }
inline udtKomplex KomplexSub(udtKomplex a, udtKomplex b) { return {a.Re - b.Re, a.Im - b.Im}; }
inline udtKomplex KomplexMul(udtKomplex a, udtKomplex b)
{
    return {a.Re * b.Re - b.Im * a.Im, b.Re * a.Im + a.Re * b.Im};
}
inline udtKomplex KomplexKonj(udtKomplex z) { return {z.Re, -z.Im}; }
// a / b; division by exactly zero gives (0, 0) and is not an error.
inline udtKomplex KomplexDiv(udtKomplex a, udtKomplex b)
{
    if (b.Re == 0.0 && b.Im == 0.0)
        return {0.0, 0.0};
    const udtKomplex t = KomplexMul(a, KomplexKonj(b));
    const double d = b.Re * b.Re + b.Im * b.Im;
    return {t.Re / d, t.Im / d};
}
// Argument in radians in (-pi, pi] using the module's literal pi.
KXPSHARED_EXPORT double KomplexWinkel(udtKomplex z);
