#pragma once
// One prototype object of every element class, outside any network, so that code without an
// element of a class at hand (the branch and load dialogs) can draw that class's symbol by class
// identifier. Every network makes a fresh set when it is created; the set is released when the last
// network of the program ends.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"

#include <QImage>

class QPainter;

namespace modNetdraw {

// Releases the prototypes, then creates one of every element class anew (through the element
// factory). A class that is not available leaves its prototype empty.
KXPGRID4_EXPORT void InitSymbolObjects();
KXPGRID4_EXPORT void ReleaseSymbolObjects();

// Draws the symbol of the class into the rectangle 0, 0, lngWidth, lngHeight of dc. With an
// element given, a cable, meter, branch, motor-protection device, general component, circuit
// breaker or fuse-family device first copies its parameters into the prototype. intFlag is not
// used. True for the class identifiers 1..18; False (nothing drawn) for any other.
KXPGRID4_EXPORT bool DrawClassSymbol(short intClassID, QPainter &dc, short intSymbolTyp, short intFlag,
                                     qint32 &lngWidth, qint32 &lngHeight, clsNetzElement *oElement);
// The class's symbol as the prototype's 60 x 60 picture; a load first takes the count. An empty
// picture and blnSuccess False for an unknown class identifier.
KXPGRID4_EXPORT QImage GetClassSymbolPic(short intClassID, bool &blnSuccess, short intSymbolTyp, qint32 lngAnzahl);

// The prototype serving a class identifier; nullptr when there is none.
KXPGRID4_EXPORT clsNetzElement *Prototyp(short intClassID);

} // namespace modNetdraw
