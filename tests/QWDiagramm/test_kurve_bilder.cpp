// Curve chart: fixture charts as the hosts draw them, written as PNG pictures for review
// (build/test-output/QWDiagramm), with the recorded geometry checked.
#include "Meldung.h"
#include "ctlKXPKurve.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace {
using Art = kxp::BildBefehl::Art;
// The two curve colours differ, so Linien can tell the recorded segments of one curve from those
// of the other.
constexpr qint32 kBlau = 16711680;
constexpr qint32 kGruen = 65280;

// Draws on a control that is really shown and, unlike KurveTest, installs no text measuring rule,
// so text sizes come from the font set in SetUp. For that reason the tests check geometry in data
// units and the presence of texts, not text positions in pixels.
class KurveBildTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        k.resize(520, 400);
        k.show();
        // Handles the pending show and resize events now, so that the control has its final size
        // before recording starts.
        QCoreApplication::processEvents();
        k.SetFont(QFont(QStringLiteral("Arial"), 8));
        k.SetFontSize(8);
        k.Flaeche().SetzeAufzeichnung(true);
    }
    // Redraws, saves the picture and leaves the recording for the queries below. The ASSERT lines
    // only leave this helper, not the calling test, so a test goes on to its geometry checks even
    // when the picture could not be saved.
    void Zeichne(const char *datei)
    {
        // Without this, lines from an earlier drawing would be counted again in tests that draw
        // more than once.
        k.Flaeche().AufzeichnungLeeren();
        k.Redraw();
        const QPixmap bild = k.grab();
        ASSERT_FALSE(bild.isNull());
        ASSERT_TRUE(bild.save(KXP_AUSGABE(QString::fromLatin1(datei))));
        // An error during drawing would show up as a message box request; the texts are printed to
        // tell which one it was.
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(" | ").toStdString();
    }
    // Gives the lines of one colour in drawing order, so front() is the first segment of a curve
    // and back() its last.
    std::vector<kxp::BildBefehl> Linien(qint32 farbe) const
    {
        std::vector<kxp::BildBefehl> r;
        for (const auto &b : k.Flaeche().Aufzeichnung())
            if (b.art == Art::Linie && b.farbe == farbe)
                r.push_back(b);
        return r;
    }
    QStringList Texte() const
    {
        QStringList r;
        for (const auto &b : k.Flaeche().Aufzeichnung())
            if (b.art == Art::Text)
                r << b.text;
        return r;
    }
    // The first line drawn after the clearing, and the one after it: the axis lines.
    const kxp::BildBefehl &Linie(size_t n) const
    {
        // The counter moves on only for lines, because && skips i++ for other commands: n = 1
        // gives the second line however many texts lie between. The reference points into the
        // recording and must not be used after the next Zeichne.
        size_t i = 0;
        for (const auto &b : k.Flaeche().Aufzeichnung())
            if (b.art == Art::Linie && i++ == n)
                return b;
        // There is no valid object to return here; the exception makes the running test fail
        // instead.
        throw std::out_of_range("keine Linie");
    }

    // Declared before the control, so it is built first and destroyed last and is there for the
    // control's whole life.
    kxp::SkriptMeldungen meldungen;
    ctlKXPKurve k;
};
} // namespace

// Two curves share their times and differ in current, for instance 22 A and 32 A at 1000 s, which
// gives a band between a lower and an upper limit curve.
TEST_F(KurveBildTest, FuseBandOnLogLogAxes)
{
    const std::vector<double> iMin{22, 26, 33, 45, 62, 95, 150, 200};
    const std::vector<double> tMin{1000, 100, 20, 5, 1, 0.1, 0.01, 0.004};
    const std::vector<double> iMax{32, 38, 48, 65, 90, 140, 230, 320};
    const std::vector<double> tMax{1000, 100, 20, 5, 1, 0.1, 0.01, 0.004};
    k.SetScalXLogarithm(true);
    k.SetScalyLogarithm(true);
    k.SetXValuesLabel("I [A]");
    k.SetYValuesLabel("t [s]");
    k.SetBeschriftung("gG 16 A");
    // Reset drops curves and ranges but keeps properties, so the logarithmic axes and labels set
    // above stay in force.
    k.Reset();
    ASSERT_EQ(k.AddKurve("gG16min", iMin, tMin), 0);
    k.FormatKurve("gG16min", kBlau, 0, 2);
    ASSERT_EQ(k.AddKurve("gG16max", iMax, tMax), 1);
    k.FormatKurve("gG16max", kGruen, 0, 2);
    // The automatic ranges are taken from the curves present at the time of the call, so both
    // curves must be added first. The currents run from 22 to 320 and the times from 0.004 to
    // 1000.
    ASSERT_TRUE(k.AutoSetXRange());
    ASSERT_TRUE(k.AutoSetYRange());
    Zeichne("sicherung_loglog.png");

    // Limits 10 .. 400 A and 0.001 .. 1000 s; the axes lie along the lower and the left limit.
    const auto &yAchse = Linie(0);
    const auto &xAchse = Linie(1);
    // Coordinates on a logarithmic axis are recorded as base 10 logarithms: 10 A lies at 1, 1000 s
    // at 3 and 0.001 s at -3.
    EXPECT_DOUBLE_EQ(yAchse.x1, 1);
    EXPECT_DOUBLE_EQ(yAchse.y1, 3);
    EXPECT_DOUBLE_EQ(yAchse.y2, -3);
    EXPECT_DOUBLE_EQ(xAchse.y1, -3);
    EXPECT_NEAR(xAchse.x2, std::log10(400), 1E-12);
    const QStringList texte = Texte();
    // Positive numbers carry a leading blank and a decimal comma, while labels are drawn as they
    // were set.
    for (const char *t : {" 50", " 100", " 0,01", " 0,1", " 1", " 10", " 1000", "I [A]", "t [s]", "gG 16 A"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(texte.contains(" 400"));
    EXPECT_FALSE(texte.contains(" 0,001")); // nothing at the lower limit

    for (qint32 farbe : {kBlau, kGruen}) {
        const auto kurve = Linien(farbe);
        // Eight points joined in order give seven segments; a smaller count would mean that part
        // of the curve was left out.
        ASSERT_EQ(kurve.size(), 7u);
        for (const auto &l : kurve)
            EXPECT_EQ(l.breite, 2);
    }
    EXPECT_NEAR(Linien(kBlau).front().x1, std::log10(22), 1E-12);
    EXPECT_NEAR(Linien(kGruen).back().y2, std::log10(0.004), 1E-12);
}

TEST_F(KurveBildTest, SineCurvesOfTheMeasuringView)
{
    // Three sines shifted by 120 degrees and a small fourth one of amplitude 8, over 0 to 30 ms,
    // which is one and a half periods at 50 Hz.
    k.SetValuesScale(false);
    k.SetXValuesLabel("t[ms]");
    k.SetYValuesLabel("U[V]");
    const double winkel[] = {0, -2 * M_PI / 3, 2 * M_PI / 3, 0};
    const double amplitude[] = {325, 320, 330, 8};
    for (int leiter = 0; leiter < 4; ++leiter) {
        const QString name = QString::number(leiter);
        std::vector<double> x(61), y(61);
        for (int i = 0; i < 61; ++i) {
            x[size_t(i)] = i * 0.5;
            // x is in milliseconds, hence the division by 1000. For the first curve i = 10 gives 5
            // ms, a quarter period, and so the peak of 325.
            y[size_t(i)] = amplitude[leiter] * std::sin(2 * M_PI * 50 * x[size_t(i)] / 1000 + winkel[leiter]);
        }
        // AddKurve refuses a name in use, so the name is freed first. On this empty chart nothing
        // is found and the new index equals leiter.
        k.DeleteKurve(name);
        ASSERT_EQ(k.AddKurve(name, x, y), leiter);
        // The colour index runs 1, 2, 3 and then 0 for the fourth curve.
        k.FormatKurve(name, kxp::PhasenFarbe(short((leiter + 1) % 4)), 0, 1);
    }
    ASSERT_TRUE(k.AutoSetXRange());
    ASSERT_TRUE(k.AutoSetYRange());
    Zeichne("sinus_linear.png");

    // Both axes pass through zero; the curves end at the stored range.
    bool xAchse = false, yAchse = false;
    // Other lines may share this colour, so an axis is recognised by lying on zero and spanning
    // the data. The y axis is expected to run from top to bottom.
    for (const auto &l : Linien(0)) {
        xAchse |= l.y1 == 0 && l.y2 == 0 && l.x1 <= 0 && l.x2 >= 30;
        yAchse |= l.x1 == 0 && l.x2 == 0 && l.y1 >= 330 && l.y2 <= -330;
    }
    EXPECT_TRUE(xAchse);
    EXPECT_TRUE(yAchse);
    EXPECT_TRUE(Texte().contains("t[ms]"));
    EXPECT_TRUE(Texte().contains("U[V]"));
    EXPECT_TRUE(Texte().contains(" 10"));
    const auto l1 = Linien(kxp::PhasenFarbe(1));
    ASSERT_EQ(l1.size(), 60u);
    EXPECT_DOUBLE_EQ(l1.back().x2, 30);

    // With a narrower y range the peaks are cut at its ends.
    ASSERT_TRUE(k.SetYRange(-200, 200));
    Zeichne("sinus_begrenzt.png");
    int amRand = 0;
    for (int leiter = 0; leiter < 3; ++leiter) {
        for (const auto &l : Linien(kxp::PhasenFarbe(short((leiter + 1) % 4)))) {
            for (double y : {l.y1, l.y2}) {
                // The tolerance allows for rounding, while the count below takes only ends that
                // lie exactly on a limit. That count must not stay at zero: segments crossing the
                // limit have to be shortened to it, not dropped whole.
                EXPECT_LE(std::abs(y), 200 + 1E-9);
                amRand += std::abs(y) == 200;
            }
        }
    }
    EXPECT_GT(amRand, 0);
}

TEST_F(KurveBildTest, LinearXWithLogarithmicY)
{
    k.SetScalyLogarithm(true);
    k.SetXValuesLabel("t [s]");
    k.SetYValuesLabel("I [A]");
    k.SetBeschriftung("Abklingen");
    std::vector<double> x, y;
    for (int i = 0; i <= 20; ++i) {
        x.push_back(i * 5.0);
        // The last value, at x = 100, is about 0.24, so the lower end of the logarithmic axis goes
        // down to the next power of ten, 0.1.
        y.push_back(1000 * std::exp(-x.back() / 12));
    }
    ASSERT_EQ(k.AddKurve("abkl", x, y), 0);
    k.FormatKurve("abkl", kBlau, 0, 2);
    ASSERT_TRUE(k.AutoSetXRange());
    ASSERT_TRUE(k.AutoSetYRange());
    Zeichne("linear_log.png");

    // y from 0.1 to 1000: the x axis lies along L(0.1) = -1, the y axis at x = 0.
    const auto &xAchse = Linie(0);
    const auto &yAchse = Linie(1);
    EXPECT_DOUBLE_EQ(xAchse.y1, -1);
    EXPECT_DOUBLE_EQ(xAchse.x1, 0);
    EXPECT_DOUBLE_EQ(yAchse.x1, 0);
    EXPECT_DOUBLE_EQ(yAchse.y1, 3);
    for (const char *t : {" 1", " 10", " 100", " 1000", " 20", "Abklingen"})
        EXPECT_TRUE(Texte().contains(QString::fromUtf8(t))) << t;
    EXPECT_EQ(Linien(kBlau).size(), 20u);
}

TEST_F(KurveBildTest, ValueScalesWithRangeMarks)
{
    k.SetValuesScale(true);
    k.SetRangeXShow(true);
    k.SetRangeYShow(true);
    k.SetXValuesLabel("I [A]");
    k.SetYValuesLabel("P [kW]");
    k.SetBeschriftung("Wertebereich");
    ASSERT_EQ(k.AddKurve("p", {12, 30, 55, 83}, {3.5, 9, 14, 17.5}), 0);
    k.FormatKurve("p", kBlau, 0, 2);
    ASSERT_TRUE(k.AutoSetXRange());
    ASSERT_TRUE(k.AutoSetYRange());
    Zeichne("wertebereich.png");

    // The axes lie along the lower and the left limit; the marks sit at the stored range ends.
    std::vector<kxp::BildBefehl> punkte;
    for (const auto &b : k.Flaeche().Aufzeichnung())
        if (b.art == Art::Punkt)
            punkte.push_back(b);
    // Two marks for each axis, the lower range end before the upper one.
    ASSERT_EQ(punkte.size(), 4u);
    // With two linear axes the y axis is drawn first.
    EXPECT_EQ(punkte[0].x1, punkte[1].x1);
    EXPECT_EQ(punkte[0].y1, 3.5);
    EXPECT_EQ(punkte[1].y1, 17.5);
    EXPECT_EQ(punkte[2].y1, punkte[3].y1);
    EXPECT_EQ(punkte[2].x1, 12);
    EXPECT_EQ(punkte[3].x1, 83);
    // The limit lies one twelfth of the drawing width in from the left edge, both read in data
    // units from the scale that the drawing left behind.
    EXPECT_NEAR(punkte[0].x1, k.Flaeche().ScaleLeft() + k.Flaeche().ScaleWidth() / 12, 1E-9); // the left limit
    for (const char *t : {" 83", " 12", " 3,5", " 17,5", "I [A]", "P [kW]", "Wertebereich"})
        EXPECT_TRUE(Texte().contains(QString::fromUtf8(t))) << t;
}

// The range texts of a curve that starts at the lower range ends, near the corner of the axes:
// none stands on the curve, on an axis line or on another range text. Flat and steep first
// segments leave the free room on different sides of the start.
TEST_F(KurveBildTest, RangeTextsKeepClearOfTheCurveStartAndTheAxisCorner)
{
    struct Fall {
        const char *bild;
        std::vector<double> x, y;
    };
    const Fall faelle[] = {
        {"wertebereich_flach.png", {12, 30, 55, 83}, {3.5, 9, 14, 17.5}},
        {"wertebereich_steil.png", {12, 13, 40, 83}, {3.5, 16, 17, 17.5}},
        {"wertebereich_liegend.png", {12, 60, 70, 83}, {3.5, 3.6, 10, 17.5}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.bild);
        // Frees the name "p" for the next case.
        k.Reset();
        k.SetValuesScale(true);
        k.SetRangeXShow(true);
        k.SetRangeYShow(true);
        ASSERT_EQ(k.AddKurve("p", fall.x, fall.y), 0);
        k.FormatKurve("p", kBlau, 0, 2);
        ASSERT_TRUE(k.AutoSetXRange());
        ASSERT_TRUE(k.AutoSetYRange());
        Zeichne(fall.bild);

        kxp::clsBildflaeche &f = k.Flaeche();
        std::vector<QRectF> boxen;
        for (const auto &b : f.Aufzeichnung()) {
            bool zahl = false;
            // Works on a copy, since replace changes the string: " 3,5" becomes "3.5" and
            // converts. Only bold numbers are range texts; labels fail the conversion.
            QString(b.text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&zahl);
            if (b.art != Art::Text || !b.fett || !zahl)
                continue;
            // The text must be measured in the font it was drawn with, or the box would not match
            // the picture.
            f.FontName = b.schrift;
            f.FontSize = b.groesse;
            f.FontBold = b.fett;
            const double w = f.TextWidth(b.text), h = std::abs(f.TextHeight(b.text));
            // The recorded point is the upper left corner. y grows upwards in data units, so the
            // text reaches down to y1 - h; passing the smaller y first keeps the height of the
            // rectangle positive.
            boxen.emplace_back(QPointF(b.x1, b.y1 - h), QPointF(b.x1 + w, b.y1));
        }
        ASSERT_EQ(boxen.size(), 4u); // the two range ends of each axis
        // The two axis lines, drawn first, and the curve.
        std::vector<QLineF> hindernisse;
        for (size_t i : {0u, 1u})
            hindernisse.emplace_back(Linie(i).x1, Linie(i).y1, Linie(i).x2, Linie(i).y2);
        for (size_t j = 0; j + 1 < fall.x.size(); ++j)
            hindernisse.emplace_back(fall.x[j], fall.y[j], fall.x[j + 1], fall.y[j + 1]);
        for (size_t i = 0; i < boxen.size(); ++i) {
            const QRectF &r = boxen[i];
            EXPECT_FALSE(r.contains(QPointF(fall.x[0], fall.y[0]))) << i;
            for (const QLineF &l : hindernisse) {
                // A line passing through a box must meet one of its four edges, and a curve
                // starting inside is caught by the point check above. Only a bounded intersection
                // counts, because an unbounded one lies on the extension of a segment.
                const QLineF kanten[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                         {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
                for (const QLineF &kante : kanten)
                    EXPECT_NE(kante.intersects(l, nullptr), QLineF::BoundedIntersection)
                        << "range text " << i << " on the line " << l.x1() << "," << l.y1() << " - " << l.x2() << ","
                        << l.y2();
            }
            for (size_t j = i + 1; j < boxen.size(); ++j)
                EXPECT_FALSE(r.intersects(boxen[j])) << i << " and " << j;
        }
    }
}
