#pragma once
// The component list of a layout plan as the layout editor opens it: made through the window
// registry, Init with the plan and the main window (its plan name and PDF engine for the PDF
// output; nullptr: no PDF engine), shown modally; the window closes itself.
class clsVerteilerplan;
class IHauptfenster;

class IfrmVAP_Liste {
public:
    virtual ~IfrmVAP_Liste() = default;
    // Keeps the plan and fills the list once.
    virtual void Init(clsVerteilerplan *oInitVP, const IHauptfenster *host) = 0;
    virtual void ZeigeModal() = 0;
};
