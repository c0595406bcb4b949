#pragma once
// The general text form of a number, as labels and chart axes print it: up to 15 significant
// digits, no trailing zeros, no digit grouping, a blank in front of a value that is not negative
// and a minus sign in front of a negative one, exponent form ("1.5E+15", "1E-05") from 1E15 up
// and below 1E-4.
#include "kxpshared_export.h"
#include <QString>

namespace kxp {

// gebietsschema false (the invariant form): a point as separator and no digit before it below 1:
// 0.5 gives " .5", -0.25 gives "-.25", 230.5 gives " 230.5", 0 gives " 0".
// gebietsschema true: the separator of the default locale and a digit before it: " 0,5", "-40".
KXPSHARED_EXPORT QString ZahlTextInvariant(double wert, bool gebietsschema = false);

} // namespace kxp
