#pragma once
// How a board is named on printed plans and in printed tables.
#include "KXPGrid4_export.h"
#include <QString>

class clsNetzElement;

namespace kxpdiagramm {

// The board's name as stored; "#" and its running number (Knotennummer) when the name is blank.
KXPGRID4_EXPORT QString KnotenLabel(clsNetzElement &oVerteilung);

} // namespace kxpdiagramm
