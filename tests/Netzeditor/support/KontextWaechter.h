#pragma once
// The one guard of the component context in the network tests: made, it saves the whole context
// (error partner, current network, components, plan flags, editor state); gone, it puts all of it
// back, so nothing a test installs outlives the test. A fixture declares it as its last member, so
// that it goes before the objects the test installed.
#include "KXPGrid4Kontext.h"

namespace kxptest {

class KontextWaechter {
public:
    KontextWaechter() : m_alt(kxpgrid::Kontext()) {}
    // Saves the context and installs the error partner.
    explicit KontextWaechter(IVTRQErrPtnr *oErrPtnr) : KontextWaechter() { kxpgrid::SetzeErrPtnr(oErrPtnr); }
    ~KontextWaechter()
    {
        // The current network also feeds the value texts: set through its setter.
        kxpgrid::SetzeAktuellesNetz(m_alt.oNetz);
        kxpgrid::Kontext() = m_alt;
    }
    KontextWaechter(const KontextWaechter &) = delete;
    KontextWaechter &operator=(const KontextWaechter &) = delete;

private:
    KXPGrid4Kontext m_alt;
};

} // namespace kxptest
