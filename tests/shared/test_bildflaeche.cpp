// The picture-box surface and the services of the program's controls.
#include "Fehler.h"
#include "Meldung.h"
#include "clsBildflaeche.h"
#include "modSteuerelement.h"
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

using kxp::clsBildflaeche;

namespace {
QSizeF FesteMessung(const QString &t, const QFont &) { return QSizeF(4.0 * t.size(), 10); }
} // namespace

TEST(Bildflaeche, UserSystemWithYUpwardMapsOntoTheImageAndSignsTextExtents)
{
    clsBildflaeche f(QSize(200, 100));
    f.SetzeTextMessung(FesteMessung);
    // Pixel system until a scale is set.
    EXPECT_EQ(f.ScaleWidth(), 200);
    EXPECT_EQ(f.TextWidth("ab"), 8);
    EXPECT_EQ(f.TextHeight("ab"), 10);

    f.Scale(-10, 5, 10, -5); // 20 x 10 units, y upward
    EXPECT_EQ(f.ScaleLeft(), -10);
    EXPECT_EQ(f.ScaleTop(), 5);
    EXPECT_EQ(f.ScaleHeight(), -10);
    EXPECT_EQ(f.ZuGeraet(0, 0), QPointF(100, 50));
    EXPECT_EQ(f.ZuGeraet(-10, 5), QPointF(0, 0));
    EXPECT_DOUBLE_EQ(f.TextWidth("ab"), 0.8);
    EXPECT_DOUBLE_EQ(f.TextHeight("ab"), -1.0);

    // Print writes at the current position and moves down one line.
    f.SetzeAufzeichnung(true);
    f.CurrentX = 2;
    f.CurrentY = 3;
    f.Print("ab");
    EXPECT_EQ(f.CurrentX, -10);
    EXPECT_DOUBLE_EQ(f.CurrentY, 2);
    ASSERT_EQ(f.Aufzeichnung().size(), 1u);
    EXPECT_EQ(f.Aufzeichnung()[0].x1, 2);
    EXPECT_EQ(f.Aufzeichnung()[0].y1, 3);

    // An empty system is refused and the old one stays.
    try {
        f.Scale(1, 1, 1, 0);
        FAIL() << "no error";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_EQ(e.number(), 380);
    }
    EXPECT_EQ(f.ScaleWidth(), 20);

    // A resize keeps the user system, stretched over the new size.
    f.SetzeGroesse(QSize(400, 100));
    EXPECT_EQ(f.ZuGeraet(0, 0), QPointF(200, 50));
}

TEST(Bildflaeche, DrawsLinesPointsAndRoundCirclesInProgramColours)
{
    clsBildflaeche f(QSize(100, 50));
    f.BackColor = 0xFF0000; // blue: red is the lowest byte
    f.Cls();
    f.Scale(0, 10, 20, 0); // x: 5 px per unit, y: 5 px per unit
    f.DrawWidth = 3;
    f.Line(0, 5, 20, 5, 255); // red, across the middle
    f.DrawWidth = 5;
    f.PSet(2, 8, 0xFF00);
    f.DrawWidth = 1;
    f.FillStyle = 0;
    f.FillColor = 0xFFFFFF;
    f.Circle(14, 5, 2, 0);
    const QImage bild = f.Bild();
    EXPECT_EQ(bild.pixelColor(50, 40), QColor(0, 0, 255));
    EXPECT_EQ(bild.pixelColor(5, 25), QColor(255, 0, 0));
    EXPECT_EQ(bild.pixelColor(10, 10), QColor(0, 255, 0));
    // The circle of radius 2 units is 10 px round: filled white inside, background outside.
    EXPECT_EQ(bild.pixelColor(70, 20), QColor(255, 255, 255));
    EXPECT_EQ(bild.pixelColor(70, 10), QColor(0, 0, 255));
}

// A page drawn in millimetres from its top-left corner puts a table's left border on x 0: the line
// shows with its whole width inside the picture, like one drawn further in; so do lines on the
// other three edges. A line just inside the edge stays where it is.
TEST(Bildflaeche, LinesOnThePicturesEdgeShowWhole)
{
    clsBildflaeche f(QSize(100, 50));
    f.BackColor = 0xFFFFFF;
    f.Cls();
    f.Scale(0, 0, 100, 50); // one unit a pixel, y downward
    f.DrawWidth = 1;
    f.Line(0, 0, 0, 50, 0);     // left edge
    f.Line(100, 0, 100, 50, 0); // right edge
    f.Line(0, 0, 100, 0, 0);    // top edge
    f.Line(0, 50, 100, 50, 0);  // bottom edge
    f.Line(20.5, 10, 20.5, 40, 0);
    const QImage bild = f.Bild();
    const QColor schwarz(0, 0, 0);
    EXPECT_EQ(bild.pixelColor(0, 25), schwarz);
    EXPECT_EQ(bild.pixelColor(99, 25), schwarz);
    EXPECT_EQ(bild.pixelColor(50, 0), schwarz);
    EXPECT_EQ(bild.pixelColor(50, 49), schwarz);
    EXPECT_EQ(bild.pixelColor(20, 25), schwarz);
    EXPECT_EQ(bild.pixelColor(1, 25), QColor(255, 255, 255));
    EXPECT_EQ(bild.pixelColor(50, 1), QColor(255, 255, 255));
}

TEST(Bildflaeche, OnAPainterItDrawsOnlyIntoItsDeviceRectangle)
{
    QImage seite(200, 100, QImage::Format_RGB32);
    seite.fill(Qt::white);
    {
        QPainter p(&seite);
        clsBildflaeche f(&p, QRectF(100, 0, 100, 100));
        EXPECT_TRUE(f.Bild().isNull());
        EXPECT_EQ(f.Groesse(), QSize(100, 100));
        f.BackColor = 255;
        f.Cls();
        f.Scale(0, 10, 10, 0);
        f.DrawWidth = 3;
        f.Line(0, 5, 10, 5, 0);
        EXPECT_GT(f.TextWidth("Probe"), 0);
        EXPECT_LT(f.TextHeight("Probe"), 0);
    }
    EXPECT_EQ(seite.pixelColor(50, 50), QColor(Qt::white));
    EXPECT_EQ(seite.pixelColor(150, 20), QColor(255, 0, 0));
    EXPECT_EQ(seite.pixelColor(150, 50), QColor(0, 0, 0));
}

TEST(Steuerelement, PropertyBagReadsDefaultsAndKeepsTheOrderOfFirstWriting)
{
    kxp::PropertyBag bag;
    EXPECT_EQ(bag.ReadProperty("A", 7).toInt(), 7);
    bag.WriteProperty("A", 1, 0);
    bag.WriteProperty("B", true, false);
    bag.WriteProperty("a", 3, 0);
    bag.WriteProperty("C", 5, 5);
    EXPECT_EQ(bag.Namen(), QStringList({"A", "B"}));
    EXPECT_EQ(bag.ReadProperty("A", 7).toInt(), 3);
    EXPECT_TRUE(bag.Enthaelt("b"));
    // Writing the default removes the stored value: a saved form holds only what differs.
    bag.WriteProperty("A", 0, 0);
    EXPECT_EQ(bag.Namen(), QStringList({"B"}));
}

TEST(Steuerelement, VariantsBecomeBooleansAsTheOldRuntimeConvertedThem)
{
    struct Fall {
        QVariant wert;
        bool erwartet;
    };
    for (const Fall &f : {Fall{5, true}, Fall{0, false}, Fall{-1, true}, Fall{0.5, true}, Fall{true, true},
                          Fall{QStringLiteral("0"), false}, Fall{QStringLiteral("2,5"), true},
                          Fall{QStringLiteral("true"), true}, Fall{QStringLiteral("Falsch"), false},
                          Fall{QVariant(), false}})
        EXPECT_EQ(kxp::VariantZuBool(f.wert), f.erwartet) << f.wert.toString().toStdString();
    try {
        kxp::VariantZuBool(QStringLiteral("abc"));
        FAIL() << "no error";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_EQ(e.number(), 13);
        EXPECT_EQ(e.info().Description, "Typen unverträglich");
    }
}

TEST(Steuerelement, ErrorBoxShowsNumberAndDescriptionUnderTheGivenTitle)
{
    kxp::SkriptMeldungen meldungen;
    try {
        kxp::Quotient(1, 0);
    } catch (...) {
        kxp::FehlerBox("Komponente X [Y]");
    }
    try {
        throw std::runtime_error("kaputt");
    } catch (...) {
        kxp::FehlerBox("Komponente X [Z]");
    }
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    EXPECT_EQ(meldungen.Anfragen[0].Text, "Fehler 11\r\nDivision durch Null");
    EXPECT_EQ(meldungen.Anfragen[0].Titel, "Komponente X [Y]");
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::OK);
    EXPECT_EQ(meldungen.Anfragen[1].Text, "Fehler 5\r\nkaputt");
    EXPECT_THROW(kxp::Endlich(1E308 * 10), kxp::KxpFehler);
}
