#pragma once
// The load dialog as its callers see it: load it through the window registry, Init it on a board
// output, show it modally, read blnChanged and VerbraucherID, release it.
#include "clsNetzElement.h"

#include <QtGlobal>

class clsNetz;

class IfrmVerbraucher {
public:
    virtual ~IfrmVerbraucher() = default;
    // Prepares the dialog for the load at output lngAbgang (1-based) of oVerteilung, or for a new
    // load when the output is free. OK on a new load adds it to oNetz and connects it there.
    virtual void Init(clsNetz *oNetz, clsNetzElement *oVerteilung, qint32 lngAbgang) = 0;
    // A check asked before anything is written into a load that exists (the layout editor's);
    // refused, nothing is written, the refusal is shown and the dialog comes again with what was
    // typed. None by default.
    virtual void Einbaupruefung(const VAPEinbaupruefung &) {}
    // Shows the window modally; returns when it is hidden again.
    virtual void ZeigeModal() = 0;
    // True when OK changed the network; False after Cancel or closing the window.
    virtual bool blnChanged() const = 0;
    // ID of the load created or edited.
    virtual qint32 VerbraucherID() const = 0;
};
