#pragma once
// The shipped protective-device catalogue for the branch tests: copied into a fresh data folder,
// opened through the component object that the context hands to the branches.
#include "KXPGrid4Kontext.h"
#include "clsQZSchutz.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <gtest/gtest.h>
#include <memory>

namespace zweigtest {

class Katalog {
public:
    kxptest::TempUmgebung umgebung;
    std::unique_ptr<_clsQZSchutz> schutz;

    Katalog()
    {
        kxp::KopiereDatendateien();
        schutz = ErzeugeQZSchutz();
        kxpgrid::SetzeSchutz(schutz.get());
        EXPECT_TRUE(schutz->oSchutzkennlinien()->OpenKennlinienDatabase());
    }
    ~Katalog()
    {
        schutz->oSchutzkennlinien()->CloseKennlinienDatabase();
        kxpgrid::SetzeSchutz(nullptr);
    }
    _clsQZSchutzkennlinie &k() { return *schutz->oSchutzkennlinien(); }
    double tMax(double i, qint32 id)
    {
        double a = 0, b = 0;
        k().GetAusschaltzeit(i, a, b, id);
        return b;
    }
    double iMax(double t, qint32 id)
    {
        double a = 0, b = 0;
        k().GetAusloesestrom(t, a, b, id);
        return b;
    }
};

// Catalogue entries used by the tests (shipped catalogue).
namespace kat {
constexpr qint32 DII_gL_16 = 1605;
constexpr qint32 NH00_gL_35 = 1107;
constexpr qint32 NH00_gL_63 = 1110;
constexpr qint32 NH00_gL_100 = 1112;
constexpr qint32 NH00_gL_160 = 1114;
constexpr qint32 DII_gL_6 = 1603;
constexpr qint32 LS_B_6 = 201;
constexpr qint32 LS_B_16 = 204;
constexpr qint32 LS_C_16 = 214;
constexpr qint32 LS_D_16 = 224;
constexpr qint32 LS_D_40 = 228;
constexpr qint32 SHLS_E_16 = 401;
constexpr qint32 FI_30mA = 67;
constexpr qint32 LSFI_B_16 = 304;
} // namespace kat

} // namespace zweigtest
