#pragma once
// How a board is named on printed plans and in printed tables.
#include "KXPGrid4_export.h"
#include <QString>

class clsNetz;
class clsNetzElement;

namespace kxpdiagramm {

// The board's name as stored; "#" and its running number (Knotennummer) when the name is blank.
KXPGRID4_EXPORT QString KnotenLabel(clsNetzElement &oVerteilung);

// How a board's row is named in every list and table: its name; without one the label the printed
// diagram gives it ("#" and its running number once the boards are numbered); a board never
// numbered takes the name of the first named load on its outputs, so a final circuit is always
// identifiable, and the board on the feed-in, without such a load, the label "#1" that the
// numbering always gives it. Empty only for any other unnamed, unnumbered board without a named
// load.
KXPGRID4_EXPORT QString KnotenBezeichnung(clsNetz &netz, clsNetzElement &oKnoten);

} // namespace kxpdiagramm
