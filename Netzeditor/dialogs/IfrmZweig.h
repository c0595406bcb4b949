#pragma once
// The branch editor as its callers see it: load it through the window registry, Init it on a board
// output, show it modally, read blnChanged, release it.
#include <QtGlobal>

class clsNetz;
class clsNetzElement;

class IfrmZweig {
public:
    virtual ~IfrmZweig() = default;
    // Opens the editor on output lngAbgangNr (1-based) of the board oVerteilung in oNetz: the
    // branch hanging there, or a new branch when the output is free.
    virtual void Init(clsNetz *oNetz, clsNetzElement *oVerteilung, qint32 lngAbgangNr) = 0;
    // Shows the window modally; returns when OK or Cancel has hidden it.
    virtual void ZeigeModal() = 0;
    // True when OK changed the network; False after Cancel or closing the window.
    virtual bool blnChanged() const = 0;
};
