// What the disconnection checks count on of a miniature breaker: IEC 60898-1's guaranteed values
// from its characteristic letter and rated current, worked by hand.
#include "modLSGarantie.h"
#include <gtest/gtest.h>

using kxpguard::GarantierteAusloesung;

// Trip current from 0.1 s to 5 s: ku In moved by 1e-6 down (B 5, C 10, D 20 In). C16: 160 A x
// (1 - 1e-6) = 159.99984 A; D40: 800 A x (1 - 1e-6) = 799.9992 A; B6: 29.99997 A. None at a time
// the standard fixes nothing for (below 0.1 s) or no check asks (above 5 s).
TEST(LSGarantie, AusloesestromIstDieSofortgrenze)
{
    struct Fall {
        const char *ch;
        double in, t, ia;
    };
    for (const Fall &f : {Fall{"C", 16, 0.1, 159.99984}, Fall{"C", 16, 0.4, 159.99984}, Fall{"C", 16, 5, 159.99984},
                          Fall{"D", 40, 1, 799.9992}, Fall{"B", 6, 0.2, 29.99997}}) {
        const auto g = GarantierteAusloesung(QString::fromLatin1(f.ch), f.in);
        ASSERT_TRUE(g) << f.ch << f.in;
        const auto ia = g->Ausloesestrom(f.t);
        ASSERT_TRUE(ia) << f.ch << f.in << " at " << f.t;
        EXPECT_NEAR(*ia, f.ia, 1e-9) << f.ch << f.in << " at " << f.t;
    }
    const auto c16 = GarantierteAusloesung(QStringLiteral("C"), 16);
    EXPECT_FALSE(c16->Ausloesestrom(0.07));
    EXPECT_FALSE(c16->Ausloesestrom(5.01));
}

// Time at a current: 0.1 s from ku In (1 - 1e-6); the 2.55 In time below it (60 s up to 32 A,
// 120 s above) down to 2.55 In; 1 h down to 1.45 In; 5000 s below. D40 at 801 A: 0.1 s, at 799 A:
// 120 s (D40 > 32 A); C16 at 159.9 A: 60 s, at 40.8 A (2.55 x 16 A): 60 s, at 40.7 A: 3600 s,
// at 23.2 A (1.45 x 16 A): 3600 s, at 23.1 A: 5000 s.
TEST(LSGarantie, AbschaltzeitStufen)
{
    const auto d40 = GarantierteAusloesung(QStringLiteral("D"), 40);
    const auto c16 = GarantierteAusloesung(QStringLiteral("C"), 16);
    ASSERT_TRUE(d40 && c16);
    EXPECT_EQ(d40->Abschaltzeit(801), 0.1);
    EXPECT_EQ(d40->Abschaltzeit(799.9992), 0.1);
    EXPECT_EQ(d40->Abschaltzeit(799), 120);
    EXPECT_EQ(c16->Abschaltzeit(159.9), 60);
    EXPECT_EQ(c16->Abschaltzeit(40.8), 60);
    EXPECT_EQ(c16->Abschaltzeit(40.7), 3600);
    EXPECT_EQ(c16->Abschaltzeit(23.2), 3600);
    EXPECT_EQ(c16->Abschaltzeit(23.1), 5000);
}

// Only the letters B, C and D have guaranteed values; a rated current must be positive.
TEST(LSGarantie, NurBCDMitNennstrom)
{
    for (const char *ch : {"E", "Cs", "gL", "K", ""})
        EXPECT_FALSE(GarantierteAusloesung(QString::fromLatin1(ch), 16)) << ch;
    EXPECT_FALSE(GarantierteAusloesung(QStringLiteral("B"), 0));
    EXPECT_TRUE(GarantierteAusloesung(QStringLiteral("D"), 63));
}
