#include "modKomplex.h"
#include "modRunden.h"
#include <gtest/gtest.h>

TEST(Komplex, DivisionWinkelBetrag)
{
    EXPECT_EQ(KomplexDiv({3, 4}, {0, 0}), (udtKomplex{0, 0}));
    const udtKomplex q = KomplexDiv({1, 0}, {0, 1});
    EXPECT_DOUBLE_EQ(q.Re, 0.0);
    EXPECT_DOUBLE_EQ(q.Im, -1.0);
    const udtKomplex r = KomplexDiv({1, 2}, {3, -4}); // (1+2i)/(3-4i) = (-5+10i)/25
    EXPECT_NEAR(r.Re, -0.2, 1e-15);
    EXPECT_NEAR(r.Im, 0.4, 1e-15);
    EXPECT_EQ(KomplexWinkel({0, 0}), 0.0);
    EXPECT_NEAR(KomplexWinkel({0, 5}), 1.570796327, 1e-12);
    EXPECT_NEAR(KomplexWinkel({0, -5}), -1.570796327, 1e-12);
    EXPECT_EQ(KomplexWinkel({-1, 0}), 3.141592654);
    EXPECT_NEAR(KomplexWinkel({-1, -1}), std::atan(1.0) + 3.141592654 - 6.283185308, 1e-15);
    EXPECT_NEAR(KomplexWinkel({-1, -1}), -3 * 3.141592654 / 4, 1e-9);
    EXPECT_EQ(KomplexBetrag({3, -4}), 5.0);
    EXPECT_EQ(KomplexMul({1, 2}, {3, 4}), (udtKomplex{-5, 10}));
    EXPECT_EQ(KomplexKonj({1, 2}), (udtKomplex{1, -2}));
}

TEST(Runden, AlleVarianten)
{
    struct Fall { double x; double runden; double round; double format0; };
    const Fall faelle[] = {
        {2.5, 3, 2, 3}, {-2.5, -2, -2, -3}, {2.4999, 2, 2, 2}, {3.5, 4, 4, 4}, {0.5, 1, 0, 1}, {-0.5, 0, 0, -1},
        // Large values: no tolerance may turn a value near a half into a half, and the halves keep
        // their rules at every size a double holds exactly.
        {10000001.49, 10000001, 10000001, 10000001},
        {10000000.5, 10000001, 10000000, 10000001},
        {-10000000.5, -10000000, -10000000, -10000001},
        {1e15 + 0.5, 1e15 + 1, 1e15, 1e15 + 1},
        {-(1e15 + 0.5), -1e15, -1e15, -(1e15 + 1)},
        {1e15 + 1.5, 1e15 + 2, 1e15 + 2, 1e15 + 2},
        {0.49999999999999994, 0, 0, 0},
        {-0.49999999999999994, 0, 0, 0},
        {4503599627370497.0, 4503599627370497.0, 4503599627370497.0, 4503599627370497.0},
    };
    for (const Fall &f : faelle) {
        EXPECT_EQ(Runden(f.x), f.runden) << f.x;
        EXPECT_EQ(kxp::Round(f.x), f.round) << f.x;
        EXPECT_EQ(kxp::RundeFormat(f.x, 0), f.format0) << f.x;
    }
    EXPECT_EQ(kxp::CLng(10000001.49), 10000001);
    EXPECT_EQ(kxp::CLng(10000000.5), 10000000);
    EXPECT_EQ(kxp::CLng(10000001.5), 10000002);
    EXPECT_EQ(kxp::CInt(2.5), 2);
    EXPECT_EQ(kxp::CInt(-2.5), -2);
    EXPECT_EQ(kxp::Round(123456789.133, 2), 123456789.13);
    EXPECT_EQ(kxp::Round(0.1234567894999, 9), 0.123456789);
    EXPECT_EQ(kxp::Round(0.1234567895, 9), 0.12345679); // a decimal half: to the even 0.123456790
    EXPECT_EQ(kxp::Round(-123456789.125, 2), -123456789.12);
    EXPECT_EQ(kxp::Round(99.995, 2), 100.0);
    EXPECT_EQ(kxp::Round(0.004, 2), 0.0);
    EXPECT_EQ(kxp::FormatZahl(1234567.449, 1), QStringLiteral("1234567,4"));
    EXPECT_EQ(kxp::FormatZahl(1234567.45, 1), QStringLiteral("1234567,5"));
    EXPECT_EQ(kxp::FormatZahl(-1234567.45, 1), QStringLiteral("-1234567,5"));
    EXPECT_EQ(kxp::FormatZahl(1e15 + 0.5, 0), QStringLiteral("1000000000000001"));
    EXPECT_EQ(kxp::FormatZahl(9.95, 1), QStringLiteral("10,0"));
    EXPECT_EQ(kxp::Round(2.675, 2), 2.68); // the decimal 2.675 is a tie: to even gives 2.68
    EXPECT_EQ(kxp::Round(2.665, 2), 2.66);
    EXPECT_EQ(kxp::FormatZahl(0.25, 1), QStringLiteral("0,3"));
    EXPECT_EQ(kxp::FormatZahl(-0.04, 1), QStringLiteral("0,0"));
    EXPECT_EQ(kxp::CInt(72.6), 73);
    EXPECT_THROW(kxp::CInt(40000.0), std::exception);
}
