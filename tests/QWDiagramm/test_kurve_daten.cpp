// Curve chart: curves, ranges, tick units, numeric routines and stored settings.
#include "Fehler.h"
#include "ctlKXPKurve.h"
#include "kurve_fixture.h"
#include <QCoreApplication>
#include <QFont>
#include <QMouseEvent>
#include <cmath>
#include <gtest/gtest.h>

using kxp::MsgSymbol;
using V = std::vector<double>;

// The returned pointer is owned by the test here and deleted by the unique_ptr. The looked-up
// names are case-sensitive, and an index of -1 would mean that the property or signal is not known
// to the meta object.
TEST_F(KurveTest, FactoryGivesAControlWithResetState)
{
    std::unique_ptr<ctlKXPKurve> c(KXPCurvePlot4_Create(nullptr));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->AnzahlKurven(), 0);
    // These are the start values of a new control, and later tests use them to tell that a range
    // was not touched.
    EXPECT_EQ(c->GetXRangeMin(), 0.01);
    EXPECT_EQ(c->GetYRangeMax(), 1000);
    EXPECT_EQ(c->GetXScaleSmall(), 10);
    EXPECT_EQ(c->GetYScaleLarge(), 100);
    EXPECT_GE(c->metaObject()->indexOfProperty("ScalyLogarithm"), 0);
    EXPECT_GE(c->metaObject()->indexOfSignal("MouseClick()"), 0);
    EXPECT_GE(c->metaObject()->indexOfSignal("MouseMove()"), 0);
}

TEST_F(KurveTest, AddKurveRefusesUsedNamesAndEmptyArraysAndKeepsCaseApart)
{
    EXPECT_EQ(k.AddKurve("U1", {1, 2}, {3, 4}), 0);
    EXPECT_EQ(k.AddKurve("u1", {5}, {6}), 1);
    // A used name is refused quietly: -1, no message box, and the points of the existing curve
    // stay as they were.
    EXPECT_EQ(k.AddKurve("U1", {9, 9, 9}, {9, 9, 9}), -1);
    ASSERT_EQ(k.AnzahlKurven(), 2);
    EXPECT_EQ(k.Kurve(0).X, V({1, 2}));
    const auto &neu = k.Kurve(1);
    EXPECT_EQ(neu.Color, 255);
    EXPECT_EQ(neu.DrawStyle, 0);
    EXPECT_EQ(neu.DrawWidth, 1);
    EXPECT_TRUE(neu.Visible);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    // Either array being empty is enough for a refusal. Unlike a used name, this is reported in a
    // message box, and no half-made curve stays in the list.
    for (const auto &[x, y] : {std::pair<V, V>{{}, {1}}, std::pair<V, V>{{1}, {}}}) {
        meldungen.Anfragen.clear();
        EXPECT_EQ(k.AddKurve("leer", x, y), -1);
        EXPECT_EQ(k.AnzahlKurven(), 2);
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponente QWKurve [AddKurve]");
        EXPECT_EQ(meldungen.Anfragen[0].Symbol, MsgSymbol::Fehler);
        EXPECT_EQ(meldungen.Anfragen[0].Text, "Fehler 9\r\nIndex außerhalb des gültigen Bereichs");
    }
}

// The calls return the index of the curve they worked on, or -1 for an unknown name.
TEST_F(KurveTest, DeleteChangeFormatShowWorkOnTheNamedCurve)
{
    k.AddKurve("a", {1}, {1});
    k.AddKurve("b", {2}, {2});
    k.AddKurve("c", {3, 4}, {5, 6});
    EXPECT_EQ(k.FormatKurve("c", 16711680, 2, 3), 2);
    EXPECT_EQ(k.ShowKurve("c", false), 2);
    // Deleting closes the gap, so "c" moves from index 2 to 1 and must bring its points, format
    // and visibility along. An index kept from before a deletion is no longer valid.
    EXPECT_EQ(k.DeleteKurve("b"), 1);
    ASSERT_EQ(k.AnzahlKurven(), 2);
    const auto &c = k.Kurve(1);
    EXPECT_EQ(c.Name, "c");
    EXPECT_EQ(c.X, V({3, 4}));
    EXPECT_EQ(c.Y, V({5, 6}));
    EXPECT_EQ(c.Color, 16711680);
    EXPECT_EQ(c.DrawStyle, 2);
    EXPECT_EQ(c.DrawWidth, 3);
    EXPECT_FALSE(c.Visible);

    // An unknown name is no error: no message box appears, as the check at the end of the test
    // shows.
    for (auto r : {k.DeleteKurve("x"), k.ChangeKurve("x", {1}, {1}), k.FormatKurve("x", 0, 0, 1), k.ShowKurve("x", true)})
        EXPECT_EQ(r, -1);
    EXPECT_EQ(k.AnzahlKurven(), 2);

    V zehn(10, 1.0), fuenf{1, 2, 3, 4, 5};
    k.ChangeKurve("a", zehn, zehn);
    // Going from ten points to five must leave nothing of the longer arrays behind.
    EXPECT_EQ(k.ChangeKurve("a", fuenf, fuenf), 0);
    EXPECT_EQ(k.Kurve(0).X, fuenf);

    k.DeleteKurve("a");
    k.DeleteKurve("c");
    EXPECT_EQ(k.AnzahlKurven(), 0);
    EXPECT_EQ(k.AddKurve("neu", {1}, {1}), 0);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(KurveTest, ShortYArrayIsReportedByChangeKurveAndKeepsTheCopiedPoints)
{
    // The third y value is missing. AddKurve still returns the index 0, and the message names
    // ChangeKurve, because that is where the points are copied. The curve then holds three x and
    // two y values, so readers of a curve cannot take equal lengths for granted.
    EXPECT_EQ(k.AddKurve("k", {1, 2, 3}, {4, 5}), 0);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponente QWKurve [ChangeKurve]");
    EXPECT_EQ(k.Kurve(0).X.size(), 3u);
    EXPECT_EQ(k.Kurve(0).Y, V({4, 5}));
}

TEST_F(KurveTest, ResetRemovesCurvesAndRangesButKeepsProperties)
{
    k.AddKurve("a", {1, 5}, {2, 3});
    k.SetScalXLogarithm(true);
    k.SetAutoScaleX(false);
    k.SetXValuesLabel("I [A]");
    k.SetAxisColor(255);
    // A valid range that differs from the start values, so that the checks below show Reset
    // putting 0.01 and 1000 back.
    k.SetXRange(2, 3);
    k.Reset();
    EXPECT_EQ(k.AnzahlKurven(), 0);
    EXPECT_EQ(k.GetXRangeMin(), 0.01);
    EXPECT_EQ(k.GetXRangeMax(), 1000);
    EXPECT_TRUE(k.ScalXLogarithm());
    EXPECT_FALSE(k.AutoScaleX());
    EXPECT_EQ(k.XValuesLabel(), "I [A]");
    EXPECT_EQ(k.AxisColor(), 255);
}

// Covers how the ranges are found: no curve gives False, and a curve whose values are all equal
// still needs a range with some width.
TEST_F(KurveTest, AutomaticRangesComeFromTheVisibleCurves)
{
    EXPECT_FALSE(k.AutoSetXRange());
    k.AddKurve("p", {2, 2}, {5, 7});
    EXPECT_TRUE(k.AutoSetXRange());
    EXPECT_TRUE(k.AutoSetYRange());
    // Both x values are 2, so the range is widened by 1 on each side to 1 .. 3. The y values 5 and
    // 7 already span a range and are taken as they are.
    EXPECT_EQ(k.GetXRangeMin(), 1);
    EXPECT_EQ(k.GetXRangeMax(), 3);
    EXPECT_EQ(k.GetYRangeMin(), 5);
    EXPECT_EQ(k.GetYRangeMax(), 7);

    // An invisible first curve does not even give the start value.
    k.Reset();
    k.AddKurve("unsichtbar", {100}, {1});
    k.ShowKurve("unsichtbar", false);
    EXPECT_FALSE(k.AutoSetXRange());
    EXPECT_EQ(k.GetXRangeMin(), 0.01);
    // Had the hidden curve counted, its value 100 would have become the upper end instead of 10.
    k.AddKurve("sichtbar", {1, 4, 10}, {1, 1, 1});
    EXPECT_TRUE(k.AutoSetXRange());
    EXPECT_EQ(k.GetXRangeMin(), 1);
    EXPECT_EQ(k.GetXRangeMax(), 10);

    // Logarithmic axis: a lower end of 0 becomes 1E-10; no positive value gives False.
    k.Reset();
    k.SetScalXLogarithm(true);
    k.AddKurve("l", {0, 50}, {1, 1});
    EXPECT_TRUE(k.AutoSetXRange());
    EXPECT_EQ(k.GetXRangeMin(), 1E-10);
    EXPECT_EQ(k.GetXRangeMax(), 50);
    k.ChangeKurve("l", {-3, 0}, {1, 1});
    EXPECT_FALSE(k.AutoSetXRange());
    // False does not mean that the stored range is untouched: the upper end 0 has been written
    // although a logarithmic axis cannot use it.
    EXPECT_EQ(k.GetXRangeMax(), 0);
}

TEST_F(KurveTest, SetRangeRefusesEmptyReversedAndNonPositiveLogRanges)
{
    struct Fall {
        bool log;
        double lo, hi;
        bool erwartet;
    };
    // The pair 0 .. 10 appears twice: a linear axis takes it, a logarithmic one refuses it because
    // 0 has no logarithm.
    for (const Fall &f : {Fall{false, 5, 5, false}, Fall{false, 10, 1, false}, Fall{false, 0, 10, true},
                          Fall{true, 0, 10, false}, Fall{true, 0.5, 10, true}}) {
        // A fresh control for each case, so that a refused range shows as the start values 0.01
        // and 1000.
        ctlKXPKurve c;
        c.SetScalXLogarithm(f.log);
        c.SetScalyLogarithm(f.log);
        EXPECT_EQ(c.SetXRange(f.lo, f.hi), f.erwartet) << f.lo << ".." << f.hi << " log " << f.log;
        EXPECT_EQ(c.SetYRange(f.lo, f.hi), f.erwartet);
        EXPECT_EQ(c.GetXRangeMin(), f.erwartet ? f.lo : 0.01);
        EXPECT_EQ(c.GetYRangeMax(), f.erwartet ? f.hi : 1000);
    }
}

TEST_F(KurveTest, SetXScaleTakesWholeRatiosOnlyAndSwitchesAutomaticUnitsOff)
{
    Messung(0.5, 1); // "11" is 1 unit wide, "1" 1 unit high
    k.AddKurve("a", {0, 100}, {0, 100});
    k.SetXRange(0, 100);
    // 10 / 3 is not whole, so the call returns -1 and changes neither the units nor the automatic
    // mode. 10 / 2 = 5 is whole and is taken.
    EXPECT_EQ(k.SetXScale(10, 3), -1);
    EXPECT_TRUE(k.AutoScaleX());
    EXPECT_EQ(k.GetXScaleLarge(), 100);
    EXPECT_EQ(k.GetXScaleSmall(), 10);
    EXPECT_EQ(k.SetXScale(10, 2), 3);
    EXPECT_EQ(k.GetXScaleLarge(), 10);
    EXPECT_EQ(k.GetXScaleSmall(), 2);
    EXPECT_FALSE(k.AutoScaleX());

    EXPECT_EQ(k.SetXScale(100, 10), -1); // not below the span
    EXPECT_EQ(k.SetXScale(0, 0), -1);
    // The coarse unit must not be smaller than the fine one.
    EXPECT_EQ(k.SetXScale(10, 20), -1);
    k.SetScalXLogarithm(true);
    // The same pair was accepted above; only the logarithmic axis makes the difference.
    EXPECT_EQ(k.SetXScale(10, 2), -1);
}

TEST_F(KurveTest, SetYScaleStoresTheRequestedCoarseUnitWhenItTakesTheFineOne)
{
    // Texts this small leave room for closely spaced units, so the result depends on the ratios
    // and not on the text width.
    Messung(0.005, 0.01);
    k.AddKurve("a", {0, 1000}, {0, 1000});
    k.SetYRange(0, 1000);
    // The automatic units for this span are 1 and 0.1; 2.55 is no whole multiple of 0.1, but
    // 0.2 fits into the automatic coarse unit: both requested units are taken.
    EXPECT_EQ(k.SetYScale(2.55, 0.2), 2);
    // The stored pair has the ratio 12.75, so code that reads the units cannot rely on a whole
    // number of fine steps in each coarse one.
    EXPECT_EQ(k.GetYScaleLarge(), 2.55);
    EXPECT_EQ(k.GetYScaleSmall(), 0.2);
    EXPECT_FALSE(k.AutoScaleY());
    // The x twin behaves the same.
    k.SetXRange(0, 1000);
    EXPECT_EQ(k.SetXScale(2.55, 0.2), 2);
    EXPECT_EQ(k.GetXScaleLarge(), 2.55);
}

TEST_F(KurveTest, AutomaticTickUnitFollowsTheDecadeOfTheSpan)
{
    Messung(0.005, 0.01);
    k.AddKurve("a", {0, 1}, {0, 1});
    struct Fall {
        double spanne, large;
    };
    // The unit is a power of ten two decades below that of the span: 10000 gives 100 and 47, in
    // the decade of 10, gives 0.1. A span of exactly 1000 counts with the decade of 100 and gives
    // 1, not 10.
    for (const Fall &f : {Fall{1000, 1}, Fall{100, 1}, Fall{10000, 100}, Fall{47, 0.1}}) {
        k.SetXRange(0, f.spanne);
        EXPECT_TRUE(k.AutoSetXScale(1));
        EXPECT_DOUBLE_EQ(k.GetXScaleLarge(), f.large) << f.spanne;
        EXPECT_TRUE(k.AutoSetXScale(5));
        // The argument multiplies the unit, so a span of 10000 with factor 5 gives 500.
        EXPECT_DOUBLE_EQ(k.GetXScaleLarge(), 5 * f.large);
    }
    // Too narrow for the text: False, the coarse unit stays stored, the fine one is unchanged.
    Messung(50, 10);
    k.SetXRange(0, 1000);
    const double fein = k.GetXScaleSmall();
    EXPECT_FALSE(k.AutoSetXScale(1));
    EXPECT_EQ(k.GetXScaleLarge(), 1);
    EXPECT_EQ(k.GetXScaleSmall(), fein);

    k.SetAutoScaleX(false);
    // The text is still as wide as in the failed call above, yet the answer is now True: with
    // automatic units off the call leaves the stored unit alone.
    EXPECT_TRUE(k.AutoSetXScale(1));
    EXPECT_EQ(k.GetXScaleLarge(), 1);
    // Without a curve there is nothing to scale, and the answer is False.
    ctlKXPKurve leer;
    EXPECT_FALSE(leer.AutoSetXScale(1));
}

TEST(KurveZahlen, SmallScalLog10SnapRoundOutRoundDown)
{
    // The coarse unit 5 is split into 5, 10 or 2 equal parts; the larger the second argument, the
    // fewer parts.
    EXPECT_EQ(ctlKXPKurve::SmallScal(5, 2.5), 1);
    EXPECT_EQ(ctlKXPKurve::SmallScal(5, 1), 0.5);
    EXPECT_EQ(ctlKXPKurve::SmallScal(5, 4.5), 2.5);
    // Exact comparison on purpose: powers of ten must give whole logarithms. 999.99 is only about
    // 4E-6 away from 3 and must still not be snapped.
    EXPECT_EQ(ctlKXPKurve::Log10Snap(1000), 3.0);
    EXPECT_EQ(ctlKXPKurve::Log10Snap(0.01), -2.0);
    EXPECT_NE(ctlKXPKurve::Log10Snap(999.99), 3.0);
    EXPECT_NEAR(ctlKXPKurve::Log10Snap(999.99), 3, 1E-5);
    // Zero raises an error instead of giving minus infinity.
    EXPECT_THROW(ctlKXPKurve::Log10Snap(0), kxp::KxpFehler);
    struct Fall {
        double x, aus, ab;
    };
    // RoundOut goes away from zero and RoundDown towards minus infinity: 2.1 gives 3 and 2, while
    // -2.5 gives -3 in both. Whole numbers stay as they are.
    for (const Fall &f : {Fall{-2.5, -3, -3}, Fall{2.1, 3, 2}, Fall{2.9, 3, 2}, Fall{-2, -2, -2}, Fall{0, 0, 0}}) {
        EXPECT_EQ(ctlKXPKurve::RoundOut(f.x), f.aus) << f.x;
        EXPECT_EQ(ctlKXPKurve::RoundDown(f.x), f.ab) << f.x;
    }
    // The first place is kept for the sign, a blank or a minus. The sum 0.1 + 0.2 is not exactly
    // 0.3 in binary, and the text must not show that.
    EXPECT_EQ(ctlKXPKurve::WertText(0.5), " 0,5");
    EXPECT_EQ(ctlKXPKurve::WertText(-40), "-40");
    EXPECT_EQ(ctlKXPKurve::WertText(0.1 + 0.2), " 0,3");
    EXPECT_EQ(ctlKXPKurve::WertTextSchlicht(1000), "1000");
}

TEST_F(KurveTest, PropertyPutsAnnounceTheirBagNameAndValuesScaleConvertsVariants)
{
    QStringList namen;
    QObject::connect(&k, &ctlKXPKurve::PropertyChanged, [&namen](const QString &n) { namen << n; });
    k.SetScalyLogarithm(true);
    k.SetBeschriftung("x");
    // The signal carries the name used in the stored settings, with a capital Y, and not the
    // spelling of the setter or of the Qt property.
    EXPECT_EQ(namen, QStringList({"ScalYLogarithm", "Beschriftung"}));

    // Whatever type comes in, a Bool is stored: a number other than 0 and the text "True" both
    // give true.
    k.SetValuesScale(5);
    EXPECT_EQ(k.ValuesScale().typeId(), QMetaType::Bool);
    EXPECT_TRUE(k.ValuesScale().toBool());
    k.SetValuesScale(false);
    EXPECT_FALSE(k.ValuesScale().toBool());
    k.SetValuesScale(QStringLiteral("True"));
    EXPECT_TRUE(k.ValuesScale().toBool());
    try {
        k.SetValuesScale(QStringLiteral("abc"));
        FAIL() << "no conversion error";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_EQ(e.number(), 13);
    }
    // The failed conversion must leave the earlier value in place.
    EXPECT_TRUE(k.ValuesScale().toBool());
}

TEST_F(KurveTest, StoredSettingsUseTheBagNamesInTheirOrderAndTheirDefaults)
{
    kxp::PropertyBag bag;
    k.WriteProperties(bag);
    const QStringList namen{"ScalXLogarithm", "ScalYLogarithm", "AutoRedraw", "BackColor", "BorderStyle",
                            "Font", "FontName", "FontSize", "ScaleMode", "ValuesScale", "AxisVisible",
                            "AxisColor", "RangeXShow", "RangeYShow", "ScaleXLargeShow", "ScaleXSmallShow",
                            "ScaleYLargeShow", "ScaleYSmallShow", "ScaleXValuesShow", "ScaleYValuesShow",
                            "AutoScaleX", "AutoScaleY", "XValuesLabel", "YValuesLabel", "Beschriftung"};
    // Values equal to their defaults are left out; what is written keeps the order of the names.
    qsizetype vorher = -1;
    for (const QString &n : bag.Namen()) {
        const qsizetype i = namen.indexOf(n);
        ASSERT_GT(i, vorher) << n.toStdString();
        vorher = i;
    }
    k.SetAxisVisible(false);
    // Differs from the default 3, so ScaleMode is written and its place before AxisVisible can be
    // checked.
    k.SetScaleMode(1);
    kxp::PropertyBag geaendert;
    k.WriteProperties(geaendert);
    EXPECT_TRUE(geaendert.Enthaelt("AxisVisible"));
    EXPECT_LT(geaendert.Namen().indexOf("ScaleMode"), geaendert.Namen().indexOf("AxisVisible"));
    // Back to the defaults, so that the round trip below starts from a known state.
    k.SetAxisVisible(true);
    k.SetScaleMode(3);

    // A bag without entries gives the defaults.
    ctlKXPKurve c;
    // These are set away from their defaults first: reading must overwrite them even when the bag
    // has no entry, not leave them as they are.
    c.SetAxisVisible(false);
    c.SetRangeXShow(true);
    c.SetFontSize(20);
    c.ReadProperties(kxp::PropertyBag());
    EXPECT_TRUE(c.AxisVisible());
    EXPECT_FALSE(c.RangeXShow());
    EXPECT_EQ(c.FontSize(), 8.0f);
    EXPECT_EQ(c.BackColor(), 0xFFFFFF);
    EXPECT_EQ(c.ScaleMode(), 3);
    EXPECT_TRUE(c.AutoScaleY());

    // Round trip of changed values; curves and ranges are not stored.
    QFont f(QStringLiteral("Arial"), 12);
    f.setBold(true);
    k.SetFont(f);
    k.SetScalyLogarithm(true);
    k.SetValuesScale(true);
    k.SetBackColor(0xC0C0C0);
    k.SetYValuesLabel("t [s]");
    k.SetScaleXSmallShow(false);
    // Added only to show that they do not come back: the control read from the bag has no curve
    // and still has its start range.
    k.AddKurve("a", {1, 2}, {1, 2});
    k.SetXRange(3, 4);
    kxp::PropertyBag gespeichert;
    k.WriteProperties(gespeichert);
    ctlKXPKurve neu;
    neu.ReadProperties(gespeichert);
    EXPECT_TRUE(neu.ScalyLogarithm());
    EXPECT_TRUE(neu.ValuesScale().toBool());
    EXPECT_EQ(neu.BackColor(), 0xC0C0C0);
    EXPECT_EQ(neu.YValuesLabel(), "t [s]");
    EXPECT_FALSE(neu.ScaleXSmallShow());
    EXPECT_TRUE(neu.Font().bold());
    EXPECT_EQ(neu.Font().pointSize(), 12);
    EXPECT_EQ(neu.AnzahlKurven(), 0);
    EXPECT_EQ(neu.GetXRangeMin(), 0.01);
}

TEST_F(KurveTest, ClicksAndMovesOnTheDrawingAreaRaiseTheEvents)
{
    int klicks = 0, bewegungen = 0;
    QObject::connect(&k, &ctlKXPKurve::MouseClick, [&klicks] { ++klicks; });
    QObject::connect(&k, &ctlKXPKurve::MouseMove, [&bewegungen] { ++bewegungen; });
    const QPointF p(10, 10);
    // The click is raised by the release alone, with no press before it. No button is listed as
    // held, since the released one no longer counts.
    QMouseEvent los(QEvent::MouseButtonRelease, p, p, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QMouseEvent zug(QEvent::MouseMove, p, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent delivers at once and does not take ownership, so the events can live on the stack
    // and the counters can be checked straight afterwards.
    QCoreApplication::sendEvent(&k, &los);
    QCoreApplication::sendEvent(&k, &zug);
    EXPECT_EQ(klicks, 1);
    EXPECT_EQ(bewegungen, 1);
}
