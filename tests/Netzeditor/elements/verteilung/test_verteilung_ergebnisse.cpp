// Distribution board: node results of the load flow and the checks.
#include "Fehler.h"
#include "VerteilungFixture.h"

using namespace vt;

namespace {
// A snapshot of the board's results, so that a test can compare the state before and after a call
// with plain equality.
struct Werte {
    double grenz, fall;
    bool valid;
    double begrenzung, abschalt, ausloese, rpe, ikmin;
    bool steckdose, endstrom, fi;
    std::array<double, 3> min, max;
};
Werte Lies(const clsVerteilung &v)
{
    // Zeroed first, so a getter that left its argument alone would show up as 0 and not as a
    // random value.
    Werte w{};
    v.Get_Spannungsfall(w.grenz, w.fall, w.valid);
    v.Get_Strombegrenzung(w.begrenzung);
    v.Get_Abschaltzeit(w.abschalt);
    w.ausloese = v.Ausloesestrom_min();
    w.rpe = v.R_PE();
    w.ikmin = v.Kurzschlussstrom_min();
    w.steckdose = v.Steckdose();
    w.endstrom = v.Endstromkreis();
    w.fi = v.FI_Ausloesung();
    v.Get_KurzschlussstromMin(w.min[0], w.min[1], w.min[2]);
    v.Get_KurzschlussstromMax(w.max[0], w.max[1], w.max[2]);
    return w;
}
} // namespace

TEST(VerteilungErgebnisse, NeueVerteilungHatNullwerte)
{
    clsVerteilung v;
    const Werte w = Lies(v);
    EXPECT_EQ(std::make_tuple(w.grenz, w.fall, w.valid), std::make_tuple(0.0, 0.0, false));
    EXPECT_EQ(std::make_tuple(w.begrenzung, w.ausloese, w.rpe, w.ikmin), std::make_tuple(0.0, 0.0, 0.0, 0.0));
    // No disconnection time yet: -1, for 0 s is a release that trips at once. The lists show none.
    EXPECT_EQ(w.abschalt, -1.0);
    EXPECT_EQ(v.AbschaltzeitText(), QString());
    EXPECT_FALSE(w.steckdose || w.endstrom || w.fi);
    // Both start at 9, so the zeros expected below must have been written by Get_PQ.
    double p = 9, q = 9;
    EXPECT_TRUE(v.Get_PQ(1, p, q));
    EXPECT_EQ(std::make_pair(p, q), std::make_pair(0.0, 0.0));
}

TEST(VerteilungErgebnisse, ResetSetztNurDieNeuGeprueftenWerteZurueck)
{
    clsVerteilung v;
    v.Set_U(1, 231, -2);
    v.Set_I(3, 12, 4);
    EXPECT_TRUE(v.Set_Spannungsfall(3, 1.7, true));
    EXPECT_TRUE(v.Set_Strombegrenzung(63));
    // Three distinct values show which current is used: Kurzschlussstrom_min gives 800, the
    // smaller of the first two, while the third, 1000, outlasts the reset.
    EXPECT_TRUE(v.Set_KurzschlussstromMin(900, 800, 1000));
    EXPECT_TRUE(v.Set_KurzschlussstromMax(2900, 2800, 3000));
    v.Set_Abschaltzeit(0.2, true);
    v.Ausloesestrom_min(160);
    v.R_PE(0.8);
    v.Steckdose(false);
    v.Endstromkreis(true);
    const Werte vorher = Lies(v);
    EXPECT_EQ(vorher.ikmin, 800.0);
    EXPECT_TRUE(vorher.fi && vorher.endstrom && vorher.valid);

    // A reset board differs from a new one: the results go to -1 where a new board has 0, and
    // Steckdose becomes true where a new board has false. Code that tests for "no result" has to
    // cope with both states.
    v.ResetErgebnisse();
    const Werte w = Lies(v);
    EXPECT_EQ(std::make_tuple(w.grenz, w.fall, w.valid), std::make_tuple(-1.0, -1.0, false));
    EXPECT_EQ(std::make_tuple(w.begrenzung, w.abschalt, w.ausloese, w.ikmin), std::make_tuple(-1.0, -1.0, -1.0, -1.0));
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(w.min, (std::array<double, 3>{-1, -1, 1000}));
    EXPECT_TRUE(w.steckdose);
    // Kept: maximum currents, 3-pole minimum, residual-current flag, PE resistance, final-circuit mark.
    EXPECT_EQ(w.max, vorher.max);
    EXPECT_EQ(w.rpe, 0.8);
    EXPECT_TRUE(w.fi);
    EXPECT_TRUE(w.endstrom);
    double re = 0, im = 0;
    v.Get_U(1, re, im);
    EXPECT_EQ(std::make_pair(re, im), std::make_pair(231.0, -2.0));
    v.Get_I(3, re, im);
    EXPECT_EQ(std::make_pair(re, im), std::make_pair(12.0, 4.0));
}

// The result is the smaller of the first two currents; the third is ignored even when it is the
// smallest (500, 400, 100 gives 400). A second current of 0 or -1 counts as missing, so 500, 0
// gives 500. With both at -1 the result stays -1.
TEST(VerteilungErgebnisse, KleinsterMindestkurzschlussstrom)
{
    struct Fall {
        double ik1, ik2, ik3, erwartet;
    };
    const Fall faelle[] = {
        {500, 400, 100, 400}, {500, 600, 100, 500}, {500, 0, 100, 500},
        {500, -1, 100, 500},  {400, 400, 100, 400}, {-1, -1, 300, -1},
    };
    for (const Fall &f : faelle) {
        clsVerteilung v;
        v.Set_KurzschlussstromMin(f.ik1, f.ik2, f.ik3);
        EXPECT_EQ(v.Kurzschlussstrom_min(), f.erwartet) << f.ik1 << " / " << f.ik2;
    }
}

// Power is the voltage against the neutral conductor times the conjugate of the current. For 230 V
// and 10 - 5j A that is 230 * (10 + 5j), so P = 2300 and Q = 1150. In the second row the neutral's
// 5 V are subtracted first: (235 - 5) * 10 = 2300.
TEST(VerteilungErgebnisse, LeistungJeLeiterGegenNeutralleiter)
{
    struct Fall {
        udtKomplex u0, u, i;
        short index;
        double p, q;
    };
    const Fall faelle[] = {
        {{0, 0}, {230, 0}, {10, -5}, 1, 2300, 1150},
        {{5, 0}, {235, 0}, {10, 0}, 1, 2300, 0},
        {{0, 0}, {0, 230}, {0, 10}, 2, 2300, 0},
        {{3, 1}, {3, 1}, {7, 7}, 3, 0, 0},
        {{5, 2}, {99, 99}, {99, 99}, 0, 0, 0}, // the neutral conductor against itself
    };
    for (const Fall &f : faelle) {
        clsVerteilung v;
        v.Set_U(0, f.u0.Re, f.u0.Im);
        // For index 0 this call would overwrite the neutral voltage set just above, and the row
        // would no longer test 5 + 2j against itself.
        if (f.index > 0)
            v.Set_U(f.index, f.u.Re, f.u.Im);
        v.Set_I(f.index, f.i.Re, f.i.Im);
        double p = -7, q = -7;
        EXPECT_TRUE(v.Get_PQ(f.index, p, q));
        EXPECT_DOUBLE_EQ(p, f.p) << f.index;
        EXPECT_DOUBLE_EQ(q, f.q) << f.index;
    }
}

// Get_PQ treats the two ends differently: index 4 returns false and leaves p and q as they were,
// while -1 throws. The voltage and current accessors throw for the bad indices tried here.
TEST(VerteilungErgebnisse, LeiterindexAusserhalbDesBereichs)
{
    clsVerteilung v;
    double p = 4, q = 5;
    EXPECT_FALSE(v.Get_PQ(4, p, q));
    EXPECT_EQ(std::make_pair(p, q), std::make_pair(4.0, 5.0));
    // Turns a thrown KxpFehler into its number; 0 means that nothing was thrown. Another exception
    // type passes through and fails the test.
    auto fehlernummer = [](auto &&aufruf) {
        try {
            aufruf();
        } catch (const kxp::KxpFehler &e) {
            return e.number();
        }
        return 0;
    };
    double re = 0, im = 0;
    EXPECT_EQ(fehlernummer([&] { v.Get_PQ(-1, p, q); }), kxp::errIndexAusserhalb);
    EXPECT_EQ(fehlernummer([&] { v.Set_U(4, 1, 1); }), kxp::errIndexAusserhalb);
    EXPECT_EQ(fehlernummer([&] { v.Get_U(-1, re, im); }), kxp::errIndexAusserhalb);
    EXPECT_EQ(fehlernummer([&] { v.Set_I(-1, 1, 1); }), kxp::errIndexAusserhalb);
    EXPECT_EQ(fehlernummer([&] { v.Get_I(4, re, im); }), kxp::errIndexAusserhalb);
}
