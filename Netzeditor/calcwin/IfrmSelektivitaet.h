#pragma once
// The selectivity table as its callers use it: built for a network in Init (the host gives the
// plan name and the PDF engine for printing), then shown modally.
class clsNetz;
class IHauptfenster;

class IfrmSelektivitaet {
public:
    virtual ~IfrmSelektivitaet() = default;
    virtual bool Init(clsNetz *oNetzInit, const IHauptfenster *host) = 0;
    virtual void Zeigen() = 0;
};
