#pragma once
// The tables that hold the rows of one network case, keyed by VorAvevID: the one list that saving,
// deleting and copying a network case walk, so that none of them forgets a table.
#include "kxpshared_export.h"
#include <QStringList>

namespace kxp {

// In the order in which a case is removed: the network tables, the element tables, the board-plan
// tables, and VorAvev last.
KXPSHARED_EXPORT const QStringList &NetzfallTabellen();

} // namespace kxp
