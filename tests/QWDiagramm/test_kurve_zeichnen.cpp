// Curve chart: the whole drawing on the recording surface (axis places by mode and ValuesScale,
// early ends, error boxes, the caption).
#include "kurve_fixture.h"
#include "modVTGlobal.h"
#include <QCoreApplication>
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>

namespace {
constexpr qint32 kAchse = kxp::FarbeRGB(10, 20, 30);
constexpr qint32 kKurve = 16711680;
} // namespace

class KurveZeichnenTest : public KurveTest {
protected:
    void SetUp() override
    {
        KurveTest::SetUp();
        k.SetAxisColor(kAchse);
        k.SetYValuesLabel("U");
        k.SetXValuesLabel("t");
    }
    // Fixed units and ranges, so that the drawn limits are the stored ranges.
    void Bereich(double xlo, double xhi, double xL, double xS, double ylo, double yhi, double yL, double yS)
    {
        Messung(0.005, 0.01);
        if (!k.ScalXLogarithm()) {
            ASSERT_TRUE(k.SetXRange(xlo, xhi));
            ASSERT_EQ(k.SetXScale(xL, xS), 3);
        } else {
            ASSERT_TRUE(k.SetXRange(xlo, xhi));
        }
        if (!k.ScalyLogarithm()) {
            ASSERT_TRUE(k.SetYRange(ylo, yhi));
            ASSERT_EQ(k.SetYScale(yL, yS), 3);
        } else {
            ASSERT_TRUE(k.SetYRange(ylo, yhi));
        }
        Messung(5, 10);
    }
    void Zeichne()
    {
        k.Flaeche().AufzeichnungLeeren();
        k.Redraw();
    }
    static bool Senkrecht(const kxp::BildBefehl &b) { return b.x1 == b.x2; }
};

TEST_F(KurveZeichnenTest, TwoLinearAxesPassThroughZeroOrLieAlongTheLimitsWithValuesScale)
{
    k.AddKurve("a", {10, 100}, {-5, 5});
    Bereich(10, 100, 10, 5, -5, 5, 5, 1);

    Zeichne();
    auto achsen = Linien(kAchse);
    ASSERT_EQ(achsen.size(), 1u); // zero lies outside the x limits: no y axis
    EXPECT_FALSE(Senkrecht(achsen[0]));
    EXPECT_EQ(achsen[0].y1, 0);
    EXPECT_EQ(achsen[0].x1, 10);
    EXPECT_EQ(achsen[0].x2, 100);
    EXPECT_FALSE(Text("U"));
    EXPECT_TRUE(Text("t"));

    k.SetValuesScale(true);
    Zeichne();
    achsen = Linien(kAchse);
    ASSERT_EQ(achsen.size(), 2u);
    EXPECT_TRUE(Senkrecht(achsen[0]));
    EXPECT_EQ(achsen[0].x1, 10);
    EXPECT_EQ(achsen[0].y1, 5);
    EXPECT_EQ(achsen[0].y2, -5);
    EXPECT_EQ(achsen[1].y1, -5);
    EXPECT_TRUE(Text("U"));
    for (const auto &a : achsen) {
        EXPECT_EQ(a.breite, 1);
        EXPECT_EQ(a.stil, 0);
    }
    // The curve is drawn inside the stored range, in its colour.
    EXPECT_EQ(Linien(255).size(), 1u);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(KurveZeichnenTest, LogarithmicXPutsTheXAxisAtZeroOrAtTheLowerLimit)
{
    k.SetScalXLogarithm(true);
    k.AddKurve("a", {1, 100}, {-5, 5});
    struct Fall {
        double ylo, yhi, yL, yAchse;
    };
    for (const Fall &f : {Fall{-5, 5, 5, 0}, Fall{2, 8, 2, 2}}) {
        Bereich(1, 100, 0, 0, f.ylo, f.yhi, f.yL, 1);
        Zeichne();
        const auto achsen = Linien(kAchse);
        ASSERT_EQ(achsen.size(), 2u);
        EXPECT_TRUE(Senkrecht(achsen[0])); // y axis along the left limit, at L(1) = 0
        EXPECT_EQ(achsen[0].x1, 0);
        EXPECT_EQ(achsen[0].y1, f.yhi);
        EXPECT_EQ(achsen[0].y2, f.ylo);
        EXPECT_EQ(achsen[1].y1, f.yAchse) << f.ylo;
        EXPECT_EQ(achsen[1].x1, 0);
        EXPECT_EQ(achsen[1].x2, 2);
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(KurveZeichnenTest, LogarithmicYPutsTheYAxisAtZeroOrAtTheLeftLimit)
{
    k.SetScalyLogarithm(true);
    k.AddKurve("a", {-5, 5}, {1, 1000});
    Bereich(-5, 5, 5, 1, 1, 1000, 0, 0);
    Zeichne();
    auto achsen = Linien(kAchse);
    ASSERT_EQ(achsen.size(), 2u);
    EXPECT_FALSE(Senkrecht(achsen[0])); // x axis along the lower limit L(1) = 0
    EXPECT_EQ(achsen[0].y1, 0);
    EXPECT_EQ(achsen[1].x1, 0);
    EXPECT_EQ(achsen[1].y1, 3);
    EXPECT_FALSE(Linien(0).empty()); // grid and ticks in the foreground colour

    k.SetValuesScale(true);
    Zeichne();
    achsen = Linien(kAchse);
    EXPECT_EQ(achsen[1].x1, -5);
}

// Log-log, x 1 to 10 (span 1 decade), 400 px wide, 5 px per character: the margins are 10 % of the
// span, 0.1 each, so 1.2 units fill 400 px (333.3 px per unit). A y value is written 2 % of the span
// (0.02) left of the axis at 0. " 1000" (25 px = 0.075) ends within the margin (0.095 <= 0.1): the
// margin stays 0.1. " 10000" (30 px = 0.09) would start at -0.11, past the surface's edge at -0.1,
// and lost its first digit; the margin widens to R = (f + 0.02) / (1 - 2 f) with f = 30 / 400 =
// 0.075: R = 0.095 / 0.85 = 0.111765, and the text, 30 px of 1.22353 units, starts at
// -0.02 - 0.091765 = -0.111765, the surface's edge.
TEST_F(KurveZeichnenTest, LogarithmicYValuesFitLeftOfTheAxis)
{
    k.SetScalXLogarithm(true);
    k.SetScalyLogarithm(true);
    k.AddKurve("a", {1, 10}, {1, 10});
    const struct {
        double yhi;
        const char *text;
        double rand;
    } faelle[] = {{1000, " 1000", 0.1}, {10000, " 10000", 0.095 / 0.85}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.text);
        Bereich(1, 10, 0, 0, 1, f.yhi, 0, 0);
        Zeichne();
        EXPECT_NEAR(k.Flaeche().ScaleLeft(), -f.rand, 1e-9);
        EXPECT_NEAR(k.Flaeche().ScaleWidth(), 1 + 2 * f.rand, 1e-9);
        const kxp::BildBefehl *t = Text(QString::fromLatin1(f.text));
        ASSERT_TRUE(t);
        EXPECT_GE(t->x1, k.Flaeche().ScaleLeft() - 1e-9);
        EXPECT_NEAR(t->x1, -0.02 - 5 * std::strlen(f.text) * (1 + 2 * f.rand) / 400, 1e-9);
    }
}

TEST_F(KurveZeichnenTest, LogarithmicAxesWithoutUsableRangeLeaveOnlyTheBackground)
{
    k.AddKurve("n", {-1, 0}, {1, 2});
    k.SetXRange(0, 10);
    k.SetScalXLogarithm(true);
    k.SetBeschriftung("Kennlinie");
    k.SetBackColor(0xC0C0C0);
    Zeichne();
    const auto &a = k.Flaeche().Aufzeichnung();
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].art, Art::Loeschen);
    EXPECT_EQ(a[0].farbe, 0xC0C0C0);
    const QImage bild = k.Flaeche().Bild();
    EXPECT_EQ(bild.pixelColor(200, 150), QColor(0xC0, 0xC0, 0xC0));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(KurveZeichnenTest, ShortYArrayEndsTheDrawingWithItsBoxAndNoCaption)
{
    k.SetBeschriftung("Kennlinie");
    k.AddKurve("gut", {1, 2, 3}, {1, 2, 3});
    k.AddKurve("kurz", {1, 2, 3}, {1, 2});
    Bereich(0, 10, 5, 1, 0, 10, 5, 1);
    meldungen.Anfragen.clear();
    Zeichne();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponente QWKurve [Zeichnen]");
    EXPECT_EQ(meldungen.Anfragen[0].Text, "Fehler 9\r\nIndex außerhalb des gültigen Bereichs");
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    EXPECT_EQ(Linien(255).size(), 3u); // the whole first curve and the first segment of the second
    EXPECT_FALSE(Text("Kennlinie"));
}

TEST_F(KurveZeichnenTest, AFailureInTheYLimitsIsReportedByTheDrawing)
{
    k.AddKurve("a", {0, 1}, {0, 1});
    Messung(0.005, 0.01);
    ASSERT_TRUE(k.SetYRange(-1E308, 1.7E308));
    ASSERT_EQ(k.SetYScale(1E-5, 1E-5), 3);
    Zeichne();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponente QWKurve [Zeichnen]");
    EXPECT_EQ(meldungen.Anfragen[0].Text, "Fehler 6\r\nÜberlauf");
}

TEST_F(KurveZeichnenTest, WithoutAxesOnlyCurvesAndCaptionAreDrawn)
{
    k.AddKurve("a", {0, 5, 10}, {0, 10, 0});
    k.FormatKurve("a", kKurve, 0, 2);
    k.SetBeschriftung("Kennlinie");
    k.SetAxisVisible(false);
    Bereich(0, 10, 5, 1, 0, 10, 5, 1);
    Zeichne();
    const auto linien = Befehle(Art::Linie);
    ASSERT_EQ(linien.size(), 2u);
    for (const auto &l : linien) {
        EXPECT_EQ(l.farbe, kKurve);
        EXPECT_EQ(l.breite, 2);
    }
    EXPECT_EQ(Texte(), QStringList({"Kennlinie"}));
    EXPECT_TRUE(Befehle(Art::Punkt).empty());
}

TEST_F(KurveZeichnenTest, TheCaptionIsCentredAboveThePlot)
{
    k.SetScalXLogarithm(true);
    k.SetScalyLogarithm(true);
    k.AddKurve("a", {10, 1000}, {0.1, 100});
    k.AutoSetXRange();
    k.AutoSetYRange();
    k.SetBeschriftung("Kennlinie");
    Zeichne();
    const auto &f = k.Flaeche();
    // Limits 10 .. 1000 and 0.1 .. 100: the user system reaches a tenth of each span beyond them.
    EXPECT_NEAR(f.ScaleLeft(), 1 - 0.2, 1E-12);
    EXPECT_NEAR(f.ScaleWidth(), 2.4, 1E-12);
    EXPECT_NEAR(f.ScaleTop(), 2 + 0.3, 1E-12);
    EXPECT_NEAR(f.ScaleHeight(), -3.6, 1E-12);
    const auto *b = Text("Kennlinie");
    ASSERT_TRUE(b);
    const double w = 45 * f.PixelX(), h = 10 * f.PixelY();
    EXPECT_NEAR(b->x1, f.ScaleLeft() + (f.ScaleWidth() - w) / 2, 1E-12);
    EXPECT_NEAR(b->y1, f.ScaleTop() - (0.3 - h) / 4, 1E-12);
    EXPECT_FALSE(b->kursiv);
}

TEST_F(KurveZeichnenTest, LogarithmicSegmentsTouchingZeroAreLeftOut)
{
    k.SetScalXLogarithm(true);
    k.AddKurve("a", {0, 1, 10, 100}, {1, 2, 3, 4});
    Bereich(1, 100, 0, 0, 0, 10, 5, 1);
    Zeichne();
    const auto kurve = Linien(255);
    ASSERT_EQ(kurve.size(), 2u);
    EXPECT_EQ(kurve[0].x1, 0);
    EXPECT_EQ(kurve[0].x2, 1);
    EXPECT_EQ(kurve[1].x2, 2);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(KurveZeichnenTest, PropertyPutsDoNotRedrawButRedrawAndResizeDo)
{
    k.AddKurve("a", {0, 10}, {0, 10});
    k.Redraw();
    EXPECT_EQ(k.Flaeche().Bild().pixelColor(1, 1), QColor(Qt::white));
    k.SetBackColor(0xC0C0C0);
    k.SetBeschriftung("neu");
    EXPECT_EQ(k.Flaeche().Bild().pixelColor(1, 1), QColor(Qt::white));
    EXPECT_FALSE(Text("neu"));
    k.Redraw();
    EXPECT_EQ(k.Flaeche().Bild().pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));

    k.SetBackColor(0x00FFFF);
    k.show();
    k.resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(k.Flaeche().Groesse(), QSize(300, 200));
    EXPECT_EQ(k.Flaeche().Bild().pixelColor(1, 1), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(KurveZeichnenTest, TheStepSearchTakesTheFirstUnitTheTextFitsInThisDrawing)
{
    // y from 0 to 10 on 300 pixels: once the limits are 0 .. 10, a line of 10 pixels is 0.4 units
    // high, so the factors give 0.1 (too small), then 0.5.
    k.SetScalXLogarithm(true);
    k.AddKurve("a", {1, 100}, {0, 10});
    ASSERT_TRUE(k.AutoSetXRange());
    ASSERT_TRUE(k.AutoSetYRange());
    Zeichne();
    EXPECT_TRUE(k.AutoScaleY());
    EXPECT_DOUBLE_EQ(k.GetYScaleLarge(), 0.5);
    EXPECT_DOUBLE_EQ(k.GetYScaleSmall(), 0.1);
    EXPECT_NEAR(k.Flaeche().ScaleHeight(), -12, 1E-12);
    EXPECT_TRUE(Text(" 10"));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}
