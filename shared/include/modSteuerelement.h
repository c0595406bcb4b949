#pragma once
// Services of the program's own controls (the chart controls and the like): run-time errors with the
// old runtime's numbers and texts, checked arithmetic and conversions. The stored-settings bag
// (PropertyBag.h) and the local error box (FehlerBox.h) come along with this header.
#include "Fehler.h"
#include "FehlerBox.h"
#include "PropertyBag.h"
#include "kxpshared_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kxp {


// A value that must be finite: raises overflow (6) otherwise, as the old runtime did when a
// double operation left the range.
KXPSHARED_EXPORT double Endlich(double wert);
// a / b, raising division by zero (11) or overflow (6) as the old runtime did.
KXPSHARED_EXPORT double Quotient(double a, double b);

// A Boolean from a variant as the old runtime converted one: numbers are True when not 0, texts
// that hold a number likewise, "True"/"False" (also "Wahr"/"Falsch") by name, an empty variant is
// False. Anything else raises type mismatch (13).
KXPSHARED_EXPORT bool VariantZuBool(const QVariant &wert);

} // namespace kxp
