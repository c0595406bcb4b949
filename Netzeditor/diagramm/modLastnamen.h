#pragma once
// How far the load names of the network diagram reach to the right of its picture.
#include "KXPGrid4_export.h"

#include <QtGlobal>

class clsNetz;

namespace kxpdiagramm {

// The pixels (at the current zoom) by which the load names, as the last screen drawing placed
// them, reach beyond the picture's right edge; 0 when none does. A name is drawn from 1.1 cells
// right of its load and at most five cells wide; names are not drawn while a cell is under 40
// pixels.
KXPGRID4_EXPORT qint32 LastnamenUeberstand(clsNetz &netz);

} // namespace kxpdiagramm
