// Phasor diagram: phasor list, radius, conversions, drawing on the recording surface, stored
// settings, and the voltage phasors of the measuring view as a PNG picture.
#include "Fehler.h"
#include "Meldung.h"
#include "ctlKXPZeiger.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QCoreApplication>
#include <QPixmap>
#include <cmath>
#include <gtest/gtest.h>

namespace {
using Art = kxp::BildBefehl::Art;
// Differs from M_PI by about 3E-15, far below the tolerance of 1E-12, so the expected values may
// mix the two.
constexpr double kPi = 3.14159265358979;

class ZeigerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        z.resize(300, 300);
        // Qt holds back the resize event of a widget that is not shown, so the surface gets its
        // size directly.
        z.Flaeche().SetzeGroesse(QSize(300, 300));
        z.Flaeche().SetzeAufzeichnung(true);
    }
    // Returns copies, so a result stays valid after the recording is emptied or drawn again.
    std::vector<kxp::BildBefehl> Befehle(Art art) const
    {
        std::vector<kxp::BildBefehl> r;
        for (const auto &b : z.Flaeche().Aufzeichnung())
            if (b.art == art)
                r.push_back(b);
        return r;
    }
    // Tests give each phasor or element its own colour and use it to find the matching lines.
    std::vector<kxp::BildBefehl> Linien(qint32 farbe) const
    {
        std::vector<kxp::BildBefehl> r;
        for (const auto &b : Befehle(Art::Linie))
            if (b.farbe == farbe)
                r.push_back(b);
        return r;
    }
    void Zeichne()
    {
        // Recorded commands accumulate; emptying first makes the counts refer to a single drawing.
        z.Flaeche().AufzeichnungLeeren();
        z.Redraw();
    }

    // Declared before z, so it exists before the control is built and is destroyed after it.
    kxp::SkriptMeldungen meldungen;
    ctlKXPZeiger z;
};
} // namespace

TEST_F(ZeigerTest, FactoryAndPhasorListWithDuplicateNames)
{
    // The factory returns a bare pointer. With no parent passed, the unique_ptr is the owner that
    // deletes it.
    std::unique_ptr<ctlKXPZeiger> c(KXPPhasorPlot4_Create(nullptr));
    ASSERT_TRUE(c);
    EXPECT_EQ(c->RDiagramm(), 1);
    EXPECT_EQ(c->Anzahl(), 0);

    // The return value is the index of the new entry. A name already in the list is accepted and
    // appended, not replaced.
    EXPECT_EQ(z.AddZeiger("U0", 230, 0), 0);
    EXPECT_EQ(z.AddZeiger("U1", 230, 1), 1);
    EXPECT_EQ(z.AddZeiger("U0", 100, 2), 2);
    const auto &neu = z.ZeigerAt(1);
    EXPECT_EQ(neu.Farbe, 255);
    EXPECT_EQ(neu.DrawStyle, 0);
    EXPECT_EQ(neu.DrawWidth, 1);
    EXPECT_TRUE(neu.Visible);

    // Equal names: every member acts on the first.
    EXPECT_EQ(z.EditZeiger("U0", 50, 0.5), 0);
    EXPECT_EQ(z.FormatZeiger("U0", 16711680, 2, 3), 0);
    EXPECT_EQ(z.ShowZeiger("U0", false), 0);
    // Rotation adds to the angle: 0.5 from the edit plus 0.25 gives 0.75. The second "U0" keeps
    // its angle of 2.
    EXPECT_TRUE(z.Rotate("U0", 0.25));
    const auto &erster = z.ZeigerAt(0);
    EXPECT_EQ(erster.Laenge, 50);
    EXPECT_EQ(erster.Winkel, 0.75);
    EXPECT_EQ(erster.Farbe, 16711680);
    EXPECT_EQ(erster.DrawWidth, 3);
    EXPECT_FALSE(erster.Visible);
    EXPECT_EQ(z.ZeigerAt(2).Laenge, 100);
    EXPECT_EQ(z.ZeigerAt(2).Winkel, 2);

    // Returns the index of the removed entry. The others move up, so "U1" is now at 0 and the
    // remaining "U0", of length 100, at 1.
    EXPECT_EQ(z.DeleteZeiger("U0"), 0);
    EXPECT_EQ(z.ZeigerAt(0).Name, "U1");
    EXPECT_EQ(z.ZeigerAt(1).Laenge, 100);
    // Names are case-sensitive: "u1" does not find "U1". An unknown name gives -1 and leaves the
    // list as it was.
    for (auto r : {z.DeleteZeiger("u1"), z.EditZeiger("x", 1, 1), z.FormatZeiger("x", 0, 0, 1), z.ShowZeiger("x", true)})
        EXPECT_EQ(r, -1);
    EXPECT_EQ(z.Anzahl(), 2);
    z.Reset();
    EXPECT_EQ(z.Anzahl(), 0);
}

// Without a phasor of positive length the result is false and the radius falls back to 1, not 0,
// since a radius of 0 makes the drawing fail. The length -4 does not count as 4.
TEST_F(ZeigerTest, AutosetRTakesTheLongestPhasorVisibleOrNot)
{
    z.SetRDiagramm(3);
    EXPECT_FALSE(z.AutosetR());
    EXPECT_EQ(z.RDiagramm(), 1);
    z.AddZeiger("a", 2, 0);
    z.AddZeiger("b", 5, 1);
    z.ShowZeiger("b", false);
    EXPECT_TRUE(z.AutosetR());
    EXPECT_EQ(z.RDiagramm(), 5);
    z.EditZeiger("a", 0, 0);
    z.EditZeiger("b", -4, 0);
    EXPECT_FALSE(z.AutosetR());
    EXPECT_EQ(z.RDiagramm(), 1);
}

// An empty name stands for the whole list and succeeds even when the list is empty, redraw
// included. An unknown name returns false before anything is drawn.
TEST_F(ZeigerTest, RotateRedrawsUnlessTheNameIsUnknown)
{
    EXPECT_FALSE(z.Rotate("fehlt", 1));
    EXPECT_TRUE(z.Flaeche().Aufzeichnung().empty());
    EXPECT_TRUE(z.Rotate("", 1));
    ASSERT_FALSE(z.Flaeche().Aufzeichnung().empty());
    EXPECT_EQ(z.Flaeche().Aufzeichnung().front().art, Art::Loeschen);

    z.AddZeiger("a", 1, 0);
    z.AddZeiger("b", 1, 1);
    EXPECT_TRUE(z.Rotate("", 0.5));
    EXPECT_EQ(z.ZeigerAt(0).Winkel, 0.5);
    EXPECT_EQ(z.ZeigerAt(1).Winkel, 1.5);
}

TEST_F(ZeigerTest, PolarAndCartesianConversions)
{
    struct Fall {
        double re, im, l, phi;
    };
    // Angles run from just above -pi up to pi: (-1, 0) gives +pi, (-1, -1) gives -3 pi / 4. A real
    // part of 0 has no quotient im / re, so these cases expect pi / 2 with the sign of im; the
    // origin gives length 0 and +pi / 2.
    const Fall faelle[] = {
        {1, 1, std::sqrt(2.0), kPi / 4}, {0, 2, 2, kPi / 2},       {0, -2, 2, -kPi / 2},
        {-1, 0, 1, M_PI},                {-1, -1, std::sqrt(2.0), -3 * M_PI / 4},
        {0, 0, 0, kPi / 2},              {3, -4, 5, std::atan(-4.0 / 3)},
    };
    for (const Fall &f : faelle) {
        double l = -1, phi = -1;
        EXPECT_TRUE(z.KartesischInPolar(f.re, f.im, l, phi));
        EXPECT_NEAR(l, f.l, 1E-12) << f.re << ", " << f.im;
        EXPECT_NEAR(phi, f.phi, 1E-12) << f.re << ", " << f.im;
        double re = 0, im = 0;
        EXPECT_TRUE(z.PolarInKartesisch(f.l, f.phi, re, im));
        EXPECT_NEAR(re, f.re, 1E-12);
        EXPECT_NEAR(im, f.im, 1E-12);
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    double l = 7, phi = 7;
    // The square of 1E200 would be 1E400, beyond the range of a double (about 1.8E308). The
    // conversion must return false and show one box instead of delivering infinity.
    EXPECT_FALSE(z.KartesischInPolar(1E200, 1E200, l, phi));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponenete QWZeiger [KatesischInPolar]");
    EXPECT_EQ(meldungen.Anfragen[0].Text, "Fehler 6\r\nÜberlauf");
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
}

TEST_F(ZeigerTest, DrawingKeepsCirclesRoundAndDrawsHeadsOnlyOnPhasorsWithLength)
{
    z.resize(400, 200);
    z.SetCircles(true);
    z.SetCircleColor(0x00FF00);
    z.SetAxis(true);
    z.SetAxisColor(0x808080);
    z.AddZeiger("lang", 2, kPi / 2);
    z.FormatZeiger("lang", 255, 0, 2);
    z.AddZeiger("null", 0, 1);
    z.FormatZeiger("null", 16711680, 0, 1);
    z.AddZeiger("versteckt", 1.5, 0);
    z.FormatZeiger("versteckt", 65535, 0, 1);
    z.ShowZeiger("versteckt", false);
    // Must follow the AddZeiger calls: it takes the radius 2 from "lang", on which all expected
    // sizes below are based.
    z.AutosetR();
    Zeichne();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    // A control twice as wide as high: the x range is twice the y range.
    const auto &f = z.Flaeche();
    // The surface follows the control to its new size, although SetUp had fixed it at 300 by 300.
    EXPECT_EQ(f.Groesse(), QSize(400, 200));
    EXPECT_NEAR(f.ScaleWidth(), -2 * f.ScaleHeight(), 1E-12);
    // The visible range reaches 10 % beyond the radius: 2.2 upwards, so 4.4 high and 8.8 wide.
    // ScaleHeight is negative because y grows upwards.
    EXPECT_NEAR(f.ScaleTop(), 2 * 1.1, 1E-12);
    EXPECT_NEAR(f.PixelX(), -f.PixelY(), 1E-12);

    const auto lang = Linien(255);
    ASSERT_EQ(lang.size(), 3u); // the phasor and its two head lines
    EXPECT_NEAR(lang[0].x2, 0, 1E-12);
    EXPECT_NEAR(lang[0].y2, 2, 1E-12);
    EXPECT_EQ(lang[0].breite, 2);
    // The head lines start at the tip and end at distance 1.9 from the origin, one degree to
    // either side of the phasor.
    const double s = 2 - 0.05 * 2, d = (2.0 / 2) * kPi / 180;
    EXPECT_NEAR(lang[1].x2, s * std::cos(kPi / 2 + d), 1E-12);
    EXPECT_NEAR(lang[2].y2, s * std::sin(kPi / 2 - d), 1E-12);
    EXPECT_EQ(lang[1].x1, lang[0].x2);
    EXPECT_EQ(Linien(16711680).size(), 1u); // length 0: no head
    EXPECT_TRUE(Linien(65535).empty());
    EXPECT_EQ(Linien(0x808080).size(), 2u);

    const auto kreise = Befehle(Art::Kreis);
    // The hidden phasor and the one of length 0 still get their circles, in the order of the list;
    // visibility affects only the phasor's own lines.
    ASSERT_EQ(kreise.size(), 4u); // the origin mark and one dotted circle per phasor
    EXPECT_NEAR(kreise[0].r, 2.0 / 40, 1E-12);
    EXPECT_TRUE(kreise[0].gefuellt);
    EXPECT_EQ(kreise[0].fuellfarbe, 0xFFFFFF);
    const double radien[] = {2, 0, 1.5};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(kreise[size_t(i + 1)].r, radien[i]);
        EXPECT_EQ(kreise[size_t(i + 1)].stil, 2);
        EXPECT_EQ(kreise[size_t(i + 1)].farbe, 0x00FF00);
        EXPECT_FALSE(kreise[size_t(i + 1)].gefuellt);
    }
    ASSERT_TRUE(z.grab().save(KXP_AUSGABE(QStringLiteral("zeiger_breit.png"))));
}

TEST_F(ZeigerTest, RadiusZeroFailsTheDrawingWithItsBox)
{
    // The setter accepts 0 without a message; the failure appears only when the drawing needs a
    // range with some extent.
    z.SetRDiagramm(0);
    Zeichne();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "UKomponente QWZeiger [Zeichnen]");
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith("Fehler 380\r\n"));
}

TEST_F(ZeigerTest, PropertyPutsDoNotRedraw)
{
    QStringList namen;
    QObject::connect(&z, &ctlKXPZeiger::PropertyChanged, [&namen](const QString &n) { namen << n; });
    // Gives the picture a white background to compare with. Pixel (1, 1) is in the corner, clear
    // of the diagram.
    z.Redraw();
    z.SetBackColor(0xC0C0C0);
    z.SetArrow(false);
    EXPECT_EQ(namen, QStringList({"BackColor", "Arrow"}));
    EXPECT_EQ(z.Flaeche().Bild().pixelColor(1, 1), QColor(Qt::white));
    z.Redraw();
    EXPECT_EQ(z.Flaeche().Bild().pixelColor(1, 1), QColor(0xC0, 0xC0, 0xC0));
}

TEST_F(ZeigerTest, StoredSettingsUseTheirNamesInTheirOrderAndTheirDefaults)
{
    kxp::PropertyBag bag;
    z.WriteProperties(bag);
    // Values equal to their defaults are left out; what is written keeps the order of the names.
    const QStringList namen{"Arrow", "AutoRedraw", "BackColor", "BorderStyle", "Font", "FontName",
                            "FontSize", "ScaleMode", "CircleColor", "Circles", "Axis", "AxisColor", "Beschriftung"};
    // Starting at -1 lets the first stored name have index 0. An unknown name also yields -1 and
    // fails the check, as does a repeated or misplaced one.
    qsizetype vorher = -1;
    for (const QString &n : bag.Namen()) {
        const qsizetype i = namen.indexOf(n);
        ASSERT_GT(i, vorher) << n.toStdString();
        vorher = i;
    }
    ctlKXPZeiger c;
    c.SetArrow(false);
    c.SetCircles(true);
    c.SetFontSize(3);
    // Reading an empty bag resets the changed settings to their defaults; it does not leave them
    // as they are.
    c.ReadProperties(kxp::PropertyBag());
    EXPECT_TRUE(c.Arrow());
    EXPECT_TRUE(c.AutoRedraw());
    EXPECT_FALSE(c.Circles());
    EXPECT_FALSE(c.Axis());
    EXPECT_EQ(c.CircleColor(), 0xFF00);
    EXPECT_EQ(c.FontSize(), 12.0f);

    z.SetCircles(true);
    z.SetBeschriftung("Spannungen");
    z.SetAxisColor(255);
    // Phasors are not part of the stored settings, so the control that reads the bag has none.
    z.AddZeiger("U0", 1, 0);
    kxp::PropertyBag gespeichert;
    z.WriteProperties(gespeichert);
    ctlKXPZeiger neu;
    neu.ReadProperties(gespeichert);
    EXPECT_TRUE(neu.Circles());
    EXPECT_EQ(neu.Beschriftung(), "Spannungen");
    EXPECT_EQ(neu.AxisColor(), 255);
    EXPECT_EQ(neu.Anzahl(), 0);
}

TEST(ZeigerBild, VoltagePhasorsOfTheMeasuringView)
{
    kxp::SkriptMeldungen meldungen;
    ctlKXPZeiger z;
    z.resize(320, 320);
    z.show();
    // Lets Qt deliver the pending show and resize events before recording begins.
    QCoreApplication::processEvents();
    z.Flaeche().SetzeAufzeichnung(true);
    z.SetFont(QFont(QStringLiteral("Arial"), 9));
    z.SetBeschriftung("U [V]");
    // L1 at 0°, L2 at 240°, L3 at 120° and a small neutral voltage, as the calculation gives them.
    const double laenge[] = {230, 228, 231, 6};
    const double winkel[] = {0, 4 * kPi / 3, 2 * kPi / 3, 0.4};
    for (int i = 0; i < 4; ++i) {
        const QString name = QStringLiteral("U%1").arg(i);
        z.SetBackColor(0xFFFFFF);
        z.SetArrow(true);
        z.SetCircles(true);
        z.SetCircleColor(0);
        // Finds nothing in this first pass. When phasors are set again it is needed, because
        // AddZeiger would append a second entry of the same name while edits reach only the first.
        z.DeleteZeiger(name);
        ASSERT_EQ(z.AddZeiger(name, laenge[i], winkel[i]), i);
        // Maps indices 0 to 3 to the phase numbers 1, 2, 3 and 0, so the neutral voltage gets
        // number 0.
        z.FormatZeiger(name, kxp::PhasenFarbe(short((i + 1) % 4)), 0, 1);
        z.ShowZeiger(name, true);
    }
    ASSERT_TRUE(z.AutosetR());
    EXPECT_EQ(z.RDiagramm(), 231);
    z.Flaeche().AufzeichnungLeeren();
    z.Redraw();
    ASSERT_TRUE(z.grab().save(KXP_AUSGABE(QStringLiteral("zeiger_spannungen.png"))));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    int phasoren = 0, kreise = 0;
    for (const auto &b : z.Flaeche().Aufzeichnung()) {
        // Phasors start at the origin, head lines at the tip, so this counts phasors only. Style 2
        // below likewise picks out the dotted circles and leaves out the origin mark.
        if (b.art == Art::Linie && b.x1 == 0 && b.y1 == 0)
            ++phasoren;
        if (b.art == Art::Kreis && b.stil == 2)
            ++kreise;
    }
    EXPECT_EQ(phasoren, 4);
    EXPECT_EQ(kreise, 4);
    EXPECT_NEAR(z.Flaeche().PixelX(), -z.Flaeche().PixelY(), 1E-12);
}
