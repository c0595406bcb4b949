#pragma once
// Connection rules between the node classes, shared by the whole component.
#include "KXPGrid4_export.h"

// Fills the rule table: every pair refused, then the five allowed pairs
// feed-in -> branch, feed-in -> board, board -> branch, board -> load, branch -> board.
KXPGRID4_EXPORT void InitVerbindungsregeln();

// True when an element of class intVon may feed an element of class intNach. Otherwise shows
// "Invalid Connection!" (OK button, the component's title) and returns False. A class identifier
// outside 0 to 17 raises error 9 (subscript out of range) to the caller.
KXPGRID4_EXPORT bool PruefeVerbindung(short intVon, short intNach);
// The same rule without a message (for asking ahead whether an edit can be carried out).
KXPGRID4_EXPORT bool VerbindungErlaubt(short intVon, short intNach);

// Shows "Invalid Connection!" as PruefeVerbindung does for a refused pair and returns False; for
// the links the network itself refuses (an input already fed, an output already taken, a loop).
KXPGRID4_EXPORT bool VerbindungAbgelehnt();
