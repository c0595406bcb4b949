#pragma once
// Editing a board plan's properties, as the plan manager and the circuit-diagram window do it.
#include "KXPGrid4_export.h"

class QWidget;
class clsVerteilerplan;

namespace kxpgrid {

// Opens the properties dialog on the plan modally; when it is accepted, the plan takes the
// designation, the identifier prefix, the maker and the type designation. True when accepted;
// `geaendert` (when given) tells whether any of the four texts differs from before.
KXPGRID4_EXPORT bool PlanEigenschaftenBearbeiten(QWidget *eltern, clsVerteilerplan &vp, bool *geaendert = nullptr);

} // namespace kxpgrid
