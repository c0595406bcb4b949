#pragma once
// The check-list dialog as its callers use it: prepared for parameter mode (False: the user
// chooses the checks) or results mode (True: the marks of the last plant check), then shown
// modally.
class IfrmPruefung {
public:
    virtual ~IfrmPruefung() = default;
    virtual bool Init(bool blnErgebnisse) = 0;
    virtual void Zeigen() = 0;
};
