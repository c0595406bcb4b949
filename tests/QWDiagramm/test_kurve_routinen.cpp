// Curve chart: axis limits, ticks and tick values, range marks, segment clipping, on the
// recording surface in its pixel system (text: 5 units per character, 10 units high).
#include "kurve_fixture.h"
#include "modVTGlobal.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Colour of the fine lines on a logarithmic axis. Filtering by colour separates them from the
// decade lines, which are drawn in colour 0 while long ticks are shown.
constexpr qint32 kGrau = kxp::FarbeRGB(165, 165, 165);
}

// The lower limit falls to a power of ten, while the upper limit rises to the next multiple of its
// own decade: 350 lies in the decade from 100 and becomes 400, 1001 becomes 2000, 0.051 becomes
// 0.06. Values already on such a step (1000, 0.05) must stay, so rounding errors in the logarithm
// may not push them one step further.
TEST_F(KurveTest, LogarithmicLimitsArePowersOfTenBelowAndWholeDecadeStepsAbove)
{
    struct Fall {
        double min, max, lo, hi;
    };
    for (const Fall &f : {Fall{0.35, 350, 0.1, 400}, Fall{1, 1000, 1, 1000}, Fall{0.002, 0.05, 0.001, 0.05},
                          Fall{20, 1001, 10, 2000}, Fall{0.01, 0.051, 0.01, 0.06}}) {
        ctlKXPKurve c;
        c.SetScalXLogarithm(true);
        ASSERT_TRUE(c.SetXRange(f.min, f.max));
        double lo = -1, hi = -1;
        c.LimitXLog(lo, hi);
        EXPECT_DOUBLE_EQ(lo, f.lo) << f.min;
        EXPECT_DOUBLE_EQ(hi, f.hi) << f.max;
    }
}

// With a long tick unit of 20 each limit moves outwards to a multiple of 20: -35 becomes -40, 5
// becomes 0, 90 becomes 100. A limit already on a multiple, such as 0 or 100, does not move.
TEST_F(KurveTest, LinearLimitsAreWholeLongTickUnitsUnlessLongTicksAreHidden)
{
    struct Fall {
        double min, max, lo, hi;
    };
    // Characters of 0.005 by 0.01 units are tiny beside the tick units 20 and 5 set in the loop.
    Messung(0.005, 0.01);
    for (const Fall &f : {Fall{-35, 35, -40, 40}, Fall{0, 100, 0, 100}, Fall{5, 100, 0, 100}, Fall{0, 90, 0, 100},
                          Fall{-90, -5, -100, 0}}) {
        ASSERT_TRUE(k.SetYRange(f.min, f.max));
        ASSERT_EQ(k.SetYScale(20, 5), 3);
        double lo = 0, hi = 0;
        k.LimitYLin(lo, hi);
        EXPECT_EQ(lo, f.lo) << f.min << ".." << f.max;
        EXPECT_EQ(hi, f.hi) << f.min << ".." << f.max;
    }
    // Without long ticks there is no unit to round to, so 3.7 and 96.2, neither a multiple of a
    // tick unit, must come back unchanged.
    k.SetScaleXLargeShow(false);
    k.SetXRange(3.7, 96.2);
    double lo = 0, hi = 0;
    k.LimitXLin(lo, hi);
    EXPECT_EQ(lo, 3.7);
    EXPECT_EQ(hi, 96.2);
}

TEST_F(KurveTest, LinearXScaleDrawsLongAndShortTicksAndLabelsThatFit)
{
    k.SetXRange(0, 100);
    ASSERT_EQ(k.SetXScale(20, 5), 3);
    struct Fall {
        // Character width in user units, which decides the labels. At 5, " 100" takes 20 units,
        // exactly the long tick spacing, and all six labels appear. At 10 it takes 40, and only
        // every second long tick is labelled.
        double proZeichen;
        double yMin; // 0 keeps the label at zero
        QStringList labels;
    };
    const QStringList alle{" 0", " 20", " 40", " 60", " 80", " 100"};
    for (const Fall &f : {Fall{5, 0, alle}, Fall{5, 0.01, alle.mid(1)}, Fall{10, 0, {" 0", " 40", " 80"}}}) {
        Messung(f.proZeichen, 10);
        k.SetYRange(f.yMin, 10);
        k.Flaeche().AufzeichnungLeeren();
        // Limits 0 to 100, axis at y = 0, margin 10. Tick lengths derive from the margin: t = 10 /
        // 20 = 0.5.
        k.SkaliereXLin(0, 100, 0, 10);
        const auto striche = Befehle(Art::Linie);
        // A short unit of 5 over 0 to 100 gives 20 steps and therefore 21 ticks, both ends
        // included.
        ASSERT_EQ(striche.size(), 21u);
        for (size_t j = 0; j < striche.size(); ++j) {
            // The long unit 20 is four short units, so every fourth tick is long, beginning with
            // the one at 0.
            const bool lang = j % 4 == 0;
            EXPECT_DOUBLE_EQ(striche[j].x1, 5.0 * j);
            EXPECT_DOUBLE_EQ(striche[j].x2, 5.0 * j);
            EXPECT_DOUBLE_EQ(striche[j].y1, lang ? -1 : -0.5) << j; // 4t = 2 long, 2t = 1 short
            EXPECT_DOUBLE_EQ(striche[j].y2, lang ? 1 : 0.5) << j;
            EXPECT_EQ(striche[j].breite, 1);
        }
        EXPECT_EQ(Texte(), f.labels) << f.proZeichen << " " << f.yMin;
        const auto *zwanzig = Text(f.labels.last());
        const double w = f.proZeichen * f.labels.last().size();
        // The leading space counts towards the width: " 100" is 4 characters or 20 units wide and
        // starts at 90, which centres it on the tick at 100. " 80" at 10 units per character is 30
        // wide and starts at 65.
        EXPECT_DOUBLE_EQ(zwanzig->x1, f.labels.last().trimmed().toDouble() - w / 2);
        EXPECT_DOUBLE_EQ(zwanzig->y1, -2); // a fifth of the margin beyond the axis
        EXPECT_FALSE(zwanzig->fett);
    }

    // Labels too wide for every spacing: neither labels nor ticks.
    Messung(5000, 10);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLin(0, 100, 0, 10);
    EXPECT_TRUE(k.Flaeche().Aufzeichnung().empty());

    // Short ticks only: every tick the length of a short tick of the mixed pattern; values hidden:
    // ticks without labels.
    Messung(5, 10);
    k.SetScaleXLargeShow(false);
    k.SetScaleXValuesShow(false);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLin(0, 100, 0, 10);
    const auto kurz = Befehle(Art::Linie);
    ASSERT_EQ(kurz.size(), 21u);
    for (const auto &s : kurz)
        EXPECT_DOUBLE_EQ(s.y2 - s.y1, 1.0);
    EXPECT_TRUE(Texte().isEmpty());

    // On a linear axis the labels depend on the ticks: with both kinds hidden nothing is drawn,
    // although the values are switched on again. The logarithmic axis keeps its values in that
    // case.
    k.SetScaleXSmallShow(false);
    k.SetScaleXValuesShow(true);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLin(0, 100, 0, 10);
    EXPECT_TRUE(k.Flaeche().Aufzeichnung().empty());
}

TEST_F(KurveTest, LinearYScaleWritesValuesRightAlignedAndCentredOnTheirTick)
{
    k.SetYRange(0, 100);
    ASSERT_EQ(k.SetYScale(20, 5), 3);
    // Axis at x = 50, limits 0 to 100, margin 10. The fifth tick is the long one at 20 and reaches
    // 1 unit to each side of the axis.
    k.SkaliereYLin(50, 0, 100, 10);
    const auto striche = Befehle(Art::Linie);
    ASSERT_EQ(striche.size(), 21u);
    EXPECT_DOUBLE_EQ(striche[4].y1, 20);
    EXPECT_DOUBLE_EQ(striche[4].x1, 49);
    EXPECT_DOUBLE_EQ(striche[4].x2, 51);
    const auto *zwanzig = Text(" 20");
    ASSERT_TRUE(zwanzig);
    // The text ends a fifth of the margin (2) left of the axis; " 20" is 15 units wide, so it
    // starts at 33. As y grows upwards, its top edge lies half a text height above the tick.
    EXPECT_DOUBLE_EQ(zwanzig->x1, 50 - 2 - 15);
    EXPECT_DOUBLE_EQ(zwanzig->y1, 20 + 5);
    // XRangeMin is 0.01: the x axis does not cross at zero, so zero is labelled on y only when
    // the x range starts at zero.
    EXPECT_FALSE(Text(" 0"));
}

TEST_F(KurveTest, LogarithmicXScaleDrawsDecadesAndFineLinesUpToTheUpperLimit)
{
    // Positions are decimal logarithms, so 1, 10, 100 and 1000 lie at 0 to 3. The lower limit 0.1
    // gets neither a decade line nor a value.
    k.SkaliereXLog(0.1, 1000, 0, 1);
    const auto dekaden = Linien(0);
    const auto fein = Linien(kGrau);
    ASSERT_EQ(dekaden.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_DOUBLE_EQ(dekaden[size_t(i)].x1, i);
        EXPECT_DOUBLE_EQ(dekaden[size_t(i)].y1, 0);
        EXPECT_DOUBLE_EQ(dekaden[size_t(i)].y2, 1);
    }
    // Each of the four decades from 0.1 to 1000 has eight fine lines, at 2 to 9 times its power of
    // ten; the first is at 0.2.
    EXPECT_EQ(fein.size(), 32u);
    EXPECT_NEAR(fein.front().x1, std::log10(0.2), 1E-12);
    EXPECT_EQ(Texte(), QStringList({" 1", " 10", " 100", " 1000"}));
    const auto *zehn = Text(" 10");
    EXPECT_DOUBLE_EQ(zehn->x1, 1 - 7.5);
    EXPECT_DOUBLE_EQ(zehn->y1, -0.02);

    // Within a decade and a half: values at 5 and 50 as well, and those even without values.
    struct Fall {
        bool werte;
        QStringList labels;
    };
    for (const Fall &f : {Fall{true, {" 5", " 10", " 50"}}, Fall{false, {" 5", " 50"}}}) {
        k.SetScaleXValuesShow(f.werte);
        k.Flaeche().AufzeichnungLeeren();
        k.SkaliereXLog(1, 50, 0, 1);
        EXPECT_EQ(Texte(), f.labels);
    }

    // The walk reaches the upper limit when the lower limit is a large share of it.
    k.SetScaleXValuesShow(true);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLog(100, 1000, 0, 1);
    // Only 1000 gets a decade line here, as the lower limit 100 has none; the eight grey lines are
    // 200 to 900.
    ASSERT_EQ(Linien(0).size(), 1u);
    EXPECT_DOUBLE_EQ(Linien(0)[0].x1, 3);
    EXPECT_EQ(Texte(), QStringList({" 500", " 1000"}));
    EXPECT_EQ(Linien(kGrau).size(), 8u);

    // Decade lines turn grey without long ticks and vanish with no ticks; the values stay.
    k.SetScaleXLargeShow(false);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLog(0.1, 1000, 0, 1);
    EXPECT_TRUE(Linien(0).empty());
    // The 32 fine lines plus the four decade lines that have turned grey.
    EXPECT_EQ(Linien(kGrau).size(), 36u);
    k.SetScaleXSmallShow(false);
    k.Flaeche().AufzeichnungLeeren();
    k.SkaliereXLog(0.1, 1000, 0, 1);
    EXPECT_TRUE(Befehle(Art::Linie).empty());
    EXPECT_EQ(Texte(), QStringList({" 1", " 10", " 100", " 1000"}));
}

TEST_F(KurveTest, LogarithmicYScaleWritesDecadeValuesLeftOfTheGrid)
{
    // Grid from x = 0 to 2, values from 1 to 50. The only decade above the lower limit is 10, at y
    // = 1. The gap to the text is 2 % of the grid width, 0.04.
    k.SkaliereYLog(0, 2, 1, 50);
    EXPECT_EQ(Texte(), QStringList({" 10"})); // no intermediate values on y
    const auto *zehn = Text(" 10");
    EXPECT_DOUBLE_EQ(zehn->x1, 0 - 0.04 - 15);
    EXPECT_DOUBLE_EQ(zehn->y1, 1 + 5);
    const auto dekade = Linien(0);
    ASSERT_EQ(dekade.size(), 1u);
    EXPECT_DOUBLE_EQ(dekade[0].y1, 1);
    EXPECT_DOUBLE_EQ(dekade[0].x2, 2);
}

TEST_F(KurveTest, RangeMarksShowTheStoredRangeAndTheTitleFollowsTheAxisEnd)
{
    k.SetRangeXShow(true);
    k.SetXRange(2, 80);
    k.SetXValuesLabel("I [A]");
    // Axis at y = 0, margin 10, axis end at 100. The marks sit at the stored range 2 to 80, not at
    // the axis end; only the title uses that.
    k.WertebereichX(0, 10, 100);
    EXPECT_EQ(Texte(), QStringList({" 80", " 2", "I [A]"}));
    const auto *achtzig = Text(" 80");
    EXPECT_DOUBLE_EQ(achtzig->x1, 80 - 7.5);
    EXPECT_DOUBLE_EQ(achtzig->y1, 0 + 2 + 10);
    EXPECT_TRUE(achtzig->fett);
    const auto punkte = Befehle(Art::Punkt);
    ASSERT_EQ(punkte.size(), 2u);
    // Points come lower end first, whereas the texts come upper end first.
    EXPECT_EQ(punkte[0].x1, 2);
    EXPECT_EQ(punkte[1].x1, 80);
    EXPECT_EQ(punkte[0].y1, 0);
    EXPECT_EQ(punkte[0].breite, 3);
    const auto *titel = Text("I [A]");
    EXPECT_DOUBLE_EQ(titel->x1, 100 + 25.0 / 2); // wider than "100"
    EXPECT_DOUBLE_EQ(titel->y1, 2);
    EXPECT_FALSE(titel->kursiv);
    EXPECT_FALSE(k.Font().italic());

    k.Flaeche().AufzeichnungLeeren();
    k.SetRangeYShow(true);
    k.SetYRange(5, 50);
    k.SetYValuesLabel("t");
    k.WertebereichY(0, 10, 60);
    EXPECT_EQ(Texte(), QStringList({" 50", " 5", "t"}));
    // Range values stand to the right of the y axis, where tick values stand to the left, so the
    // two do not overlap.
    EXPECT_DOUBLE_EQ(Text(" 50")->x1, 2);
    EXPECT_DOUBLE_EQ(Text(" 50")->y1, 55);
    EXPECT_DOUBLE_EQ(Text("t")->x1, -2.5);
    EXPECT_DOUBLE_EQ(Text("t")->y1, 60 + 15);
}

TEST(KurveKappen, SegmentsAreCutAtBothEndsToTheStoredRange)
{
    struct Fall {
        double x1, y1, x2, y2;
        bool sichtbar;
        double ex1, ey1, ex2, ey2;
    };
    // The range is 0 to 10 on both axes. From (5, 5) to (-1, -10) the segment meets y = 0 after a
    // third of its length, at x = 5 - 6 / 3 = 3. From (-5, 12) to (12, -5) both ends lie outside,
    // yet the part from (0, 7) to (7, 0) is visible. A segment that only touches the border in one
    // point is dropped; one running along the border is kept.
    const Fall faelle[] = {
        {2, 2, 8, 8, true, 2, 2, 8, 8},
        {5, 5, 15, 5, true, 5, 5, 10, 5},
        {15, 5, 5, 5, true, 10, 5, 5, 5},
        {5, 5, -1, -10, true, 5, 5, 3, 0},
        {-5, 5, 15, 5, true, 0, 5, 10, 5},
        {0, 5, 5, 15, true, 0, 5, 2.5, 10},
        {0, 5, -5, 5, false, 0, 0, 0, 0},
        {10, 5, 10, 8, true, 10, 5, 10, 8},
        {5, 5, -5, 5, true, 5, 5, 0, 5},
        {-5, -5, 15, 15, true, 0, 0, 10, 10},
        {20, 20, 30, 30, false, 0, 0, 0, 0},
        {-5, 12, 12, -5, true, 0, 7, 7, 0},
    };
    kxp::SkriptMeldungen meldungen;
    ctlKXPKurve k;
    k.Flaeche().SetzeAufzeichnung(true);
    for (const Fall &f : faelle) {
        k.Flaeche().AufzeichnungLeeren();
        k.KurveZeichnen(f.x1, f.y1, f.x2, f.y2, 10, 0, 10, 0, 16711680);
        const auto &a = k.Flaeche().Aufzeichnung();
        const auto text = QStringLiteral("(%1, %2)-(%3, %4)").arg(f.x1).arg(f.y1).arg(f.x2).arg(f.y2).toStdString();
        if (!f.sichtbar) {
            EXPECT_TRUE(a.empty()) << text;
            continue;
        }
        // Stops the test before a[0] is read from an empty recording.
        ASSERT_EQ(a.size(), 1u) << text;
        EXPECT_NEAR(a[0].x1, f.ex1, 1E-12) << text;
        EXPECT_NEAR(a[0].y1, f.ey1, 1E-12) << text;
        EXPECT_NEAR(a[0].x2, f.ex2, 1E-12) << text;
        EXPECT_NEAR(a[0].y2, f.ey2, 1E-12) << text;
        EXPECT_EQ(a[0].farbe, 16711680);
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}
