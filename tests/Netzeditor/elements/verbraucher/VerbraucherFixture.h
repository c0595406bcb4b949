#pragma once
// Fixture of the load tests: a network (Un 400 V, Ub 420 V) with one board that can feed loads,
// the message service scripted and the error partner recording.
#include "../../support/KontextWaechter.h"
#include "../../model/TestElemente.h"
#include "clsVerbraucher.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <memory>

namespace verbrauchertest {

using cplx = std::complex<double>;

// Phase-to-neutral source voltages: L1 at 0 degrees, L2 at 240, L3 at 120.
inline cplx Phase(double betrag, int leiter)
{
    static const double grad[] = {0, 0, 240, 120};
    return std::polar(betrag, grad[leiter] * M_PI / 180.0);
}

class VerbraucherTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    testnetz::TErrPtnr err;
    std::optional<clsNetz> netz;
    std::shared_ptr<testnetz::TVerteilung> verteilung;
    std::shared_ptr<clsVerbraucher> last;
    kxptest::KontextWaechter kontext; // last: restores the context before the members go

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        netz.emplace();
        verteilung = std::make_shared<testnetz::TVerteilung>();
        verteilung->Net(&*netz);
        verteilung->ID(2);
        verteilung->AddAbgang_Ende();
        ASSERT_EQ(netz->InsertObject(verteilung), 2);
        last = std::make_shared<clsVerbraucher>();
        last->Net(&*netz);
    }
    void TearDown() override
    {
        last.reset();
        netz.reset();
    }

    void Verschalte(bool l1, bool l2, bool l3, short pen = 0)
    {
        LeiterFlags L{false, l1, l2, l3};
        ASSERT_TRUE(last->Set_Verschaltung(pen, L, 1));
    }
    void SetzeU(const std::array<cplx, 4> &u)
    {
        for (short k = 0; k < 4; ++k)
            last->Set_U(k, u[k].real(), u[k].imag());
    }
    // The source voltages of the network (Ub0 on each phase, N at 0 V).
    std::array<cplx, 4> Quelle() const
    {
        const double u = netz->Ub0();
        return {cplx(0, 0), Phase(u, 1), Phase(u, 2), Phase(u, 3)};
    }
    cplx I(short k)
    {
        double re, im;
        last->Get_I(k, re, im);
        return {re, im};
    }
};

} // namespace verbrauchertest
