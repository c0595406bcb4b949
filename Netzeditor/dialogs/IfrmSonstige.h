#pragma once
// The dialog of a switch, terminal or general component as its callers see it. OK writes into the
// element itself (with a layout check: once the check has accepted what was typed).
#include "clsNetzElement.h"

class clsNetz;

class IfrmSonstige {
public:
    virtual ~IfrmSonstige() = default;
    // For a terminal with intModus -1 the dialog reads the conductor code of the terminal's branch
    // and offers neutral-conductor disconnection only when that code is 0.
    virtual void Init(clsNetz *oNetz, clsNetzElement *oElement, short &intModus) = 0;
    // A check asked before anything is written (the layout editor's); refused, nothing is written,
    // the refusal is shown and the dialog comes again with what was typed. None by default.
    virtual void Einbaupruefung(const VAPEinbaupruefung &) {}
    virtual void ZeigeModal() = 0;
    // True when OK changed the element; False after Cancel or closing the window.
    virtual bool blnChanged() const = 0;
};
