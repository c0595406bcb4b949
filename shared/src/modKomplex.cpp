#include "modKomplex.h"
#include <cmath>

double KomplexWinkel(udtKomplex z)
{
    using namespace modKomplex;
    if (KomplexBetrag(z) == 0.0)
        return 0.0;
    double w;
    if (z.Re != 0.0)
        w = std::atan(z.Im / z.Re);
    else
        w = z.Im > 0.0 ? PI_HALBE : -PI_HALBE;
    if (z.Re < 0.0)
        w += PI;
    if (w > PI)
        w -= ZWEI_PI;
    return w;
}
