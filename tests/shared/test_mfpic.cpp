#include "clsMFPic.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPageSize>
#include <QPdfWriter>
#include <QProcess>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <gtest/gtest.h>
#include <memory>

using namespace kxp;
using Art = MFBefehl::Art;

namespace {

std::vector<const MFBefehl *> VonArt(const std::vector<MFBefehl> &liste, Art art)
{
    std::vector<const MFBefehl *> r;
    for (const MFBefehl &b : liste)
        if (b.art == art)
            r.push_back(&b);
    return r;
}

// Bounding box of the pixels in `bereich` that differ clearly from white.
QRect Tintenkasten(const QImage &bild, const QRect &bereich)
{
    QRect kasten;
    const QRect r = bereich.intersected(bild.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QColor c = bild.pixelColor(x, y);
            if (c.alpha() > 0 && c.red() + c.green() + c.blue() < 3 * 160)
                kasten = kasten.united(QRect(x, y, 1, 1));
        }
    return kasten;
}

QImage Spielen(const clsMFPic &mf, QSize groesse)
{
    QImage bild(groesse, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    EXPECT_TRUE(mf.mfPlay(&p, groesse.width(), groesse.height(), 0, 0));
    p.end();
    return bild;
}

} // namespace

TEST(MFPic, RahmenUndKoordinatenMitUndOhneSpiegelung)
{
    struct Fall { bool spiegeln; float x, y; QPoint erwartet; };
    const Fall faelle[] = {
        {false, 0, 50, {0, 5000}},   {true, 0, 50, {0, 5000}},
        {false, 10, 20, {1000, 2000}}, {true, 10, 20, {1000, 8000}},
        {true, 0, 0, {0, 10000}},    {false, 0.125f, 0.375f, {12, 38}}, // halves to even
        {true, 100, 100, {10000, 0}},
    };
    for (const Fall &f : faelle) {
        clsMFPic mf;
        ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, f.spiegeln));
        EXPECT_EQ(mf.Rahmen(), QRect(0, 0, 10000, 10000));
        mf.mfMoveTo(f.x, f.y);
        EXPECT_EQ(mf.AktuellePosition(), f.erwartet) << f.x << "," << f.y << " gespiegelt " << f.spiegeln;
        mf.mfLineTo(50, 50);
        const auto linien = VonArt(mf.Befehle(), Art::Linie);
        ASSERT_EQ(linien.size(), 1u);
        EXPECT_EQ(linien[0]->punkte[0], f.erwartet);
        EXPECT_EQ(linien[0]->punkte[1], QPoint(5000, 5000));
        EXPECT_EQ(mf.AktuellePosition(), QPoint(5000, 5000)); // the end becomes the current position
    }
}

TEST(MFPic, StiftBreitenStileUndNurBeiAenderung)
{
    struct Fall { float breiteMm; int32_t stil; int32_t erwBreite; int32_t erwStil; };
    const Fall faelle[] = {
        {0.05f, 0, 0, 0}, {0.0999f, 0, 0, 0}, {0.1f, 0, 10, 0}, {2.0f, 0, 200, 0},
        {0.125f, 1, 12, 1}, {0.375f, 2, 38, 2}, {1.0f, 5, 100, 5}, {1.0f, 7, 100, 0}, {1.0f, -3, 100, 0},
    };
    for (const Fall &f : faelle) {
        clsMFPic mf;
        ASSERT_TRUE(mf.mfOpen(0, 100, 100));
        mf.mfLineStyle(f.stil);
        mf.mfLineWidth(f.breiteMm);
        const auto stifte = VonArt(mf.Befehle(), Art::Stift);
        ASSERT_FALSE(stifte.empty());
        EXPECT_EQ(stifte.back()->breite, f.erwBreite) << f.breiteMm;
        EXPECT_EQ(stifte.back()->stil, f.erwStil) << f.stil;
    }

    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 100));
    mf.mfLineColor(0x0000FF);
    mf.mfLineColor(0x0000FF); // the same colour again makes no new pen
    ASSERT_EQ(VonArt(mf.Befehle(), Art::Stift).size(), 1u);
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Stift)[0]->farbe, 0x0000FF);
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Stift)[0]->breite, 100); // the requested width starts at 1 mm
    mf.mfLineWidth(1.0f);
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Stift).size(), 1u);
    mf.mfLineWidth(2.0f);
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Stift).size(), 2u);
}

TEST(MFPic, FuellmodusUndProtokollImDatenordner)
{
    kxptest::TempUmgebung env;
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 50, 50));
    mf.mfFillColor(0x00FF00);
    ASSERT_EQ(VonArt(mf.Befehle(), Art::Pinsel).size(), 1u);
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Pinsel)[0]->modus, 0);

    mf.mfFillMode(1); // no such fill: logged, the brush stays
    EXPECT_EQ(VonArt(mf.Befehle(), Art::Pinsel).size(), 1u);
    QFile log(GlobalePfade().strDatenOrdner + QStringLiteral("/Error_mf.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly | QIODevice::Text));
    EXPECT_EQ(QString::fromUtf8(log.readAll()), QStringLiteral("mfCreateBrush \t0\n"));
    EXPECT_FALSE(QFile::exists(QStringLiteral(KXP_PROGRAM_DIR) + QStringLiteral("/Error_mf.txt")));

    mf.mfFillMode(5);
    const auto pinsel = VonArt(mf.Befehle(), Art::Pinsel);
    ASSERT_EQ(pinsel.size(), 2u);
    EXPECT_EQ(pinsel[1]->modus, 5);
}

TEST(MFPic, VorDemOeffnenUndNachDemSchliessenGeschiehtNichts)
{
    SkriptMeldungen msg;
    clsMFPic mf;
    EXPECT_NO_THROW({
        mf.mfLineColor(255);
        mf.mfLineWidth(2);
        mf.mfFillMode(1);
        mf.mfMoveTo(1, 2);
        mf.mfLineTo(3, 4);
        mf.mfRectangle(0, 0, 5, 5);
        mf.mfCircle(5, 5, 2);
        mf.mfTextOut(0, 0, 10, 10, QStringLiteral("x"), QStringLiteral("L"), 8, false);
        mf.mfTextOutVertical(0, 0, 10, 10, QStringLiteral("x"), QStringLiteral("L"), 8, false);
        mf.mfHalbkreis(0, 0, 10, 10, 10, 5, 5, 0);
        mf.mfFillBackground(1);
        mf.mfSetPixel(1, 1, 0);
        mf.mfClose();
    });
    EXPECT_TRUE(mf.Befehle().empty());
    EXPECT_EQ(mf.mfHandle(), nullptr);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter p(&bild);
    EXPECT_FALSE(mf.mfPlay(&p, 10, 10, 0, 0));
    p.end();

    // A finished picture takes no further drawing.
    ASSERT_TRUE(mf.mfOpen(0, 10, 10));
    mf.mfLineTo(5, 5);
    mf.mfClose();
    mf.mfLineTo(9, 9);
    EXPECT_EQ(mf.Befehle().size(), 1u);
}

TEST(MFPic, TextFlagsSpiegelungUndSchrift)
{
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, true));
    mf.mfTextOut(10, 20, 90, 40, QStringLiteral("L1"), QStringLiteral("c"), 8, true, 0xFF0000, false);
    mf.mfTextOut(10, 20, 90, 40, QStringLiteral("A\r\nB"), QStringLiteral("R"), 8, true, -1, false);
    mf.mfTextOut(10, 20, 90, 40, QStringLiteral("A\r\nB"), QStringLiteral("x"), 8, true, -1, true);
    mf.mfTextOutVertical(10, 20, 90, 40, QStringLiteral("V"), QStringLiteral("L"), 6, false, -1);

    const auto texte = VonArt(mf.Befehle(), Art::Text);
    ASSERT_EQ(texte.size(), 4u);
    // Mirrored single line: rectangle mirrored and exchanged, drawn at its bottom.
    EXPECT_EQ(texte[0]->punkte[0], QPoint(1000, 6000));
    EXPECT_EQ(texte[0]->punkte[1], QPoint(9000, 8000));
    EXPECT_EQ(texte[0]->flags, mfTextMitte | mfTextOhneClip | mfTextEinzeilig | mfTextUnten);
    // Mirrored text with a line break stays multi-line from the top.
    EXPECT_EQ(texte[1]->punkte[0], QPoint(1000, 6000));
    EXPECT_EQ(texte[1]->flags, mfTextRechts | mfTextOhneClip);
    // Not mirrored on request: the rectangle as given.
    EXPECT_EQ(texte[2]->punkte[0], QPoint(1000, 2000));
    EXPECT_EQ(texte[2]->punkte[1], QPoint(9000, 4000));
    EXPECT_EQ(texte[2]->flags, mfTextLinks | mfTextOhneClip);
    // Vertical text is never mirrored.
    EXPECT_EQ(texte[3]->punkte[0], QPoint(1000, 2000));
    EXPECT_TRUE(texte[3]->vertikal);

    const auto farben = VonArt(mf.Befehle(), Art::Textfarbe);
    ASSERT_EQ(farben.size(), 1u); // -1 keeps the colour
    EXPECT_EQ(farben[0]->farbe, 0xFF0000);

    const auto schriften = VonArt(mf.Befehle(), Art::Schrift);
    ASSERT_EQ(schriften.size(), 2u); // the same font for the first three texts
    EXPECT_EQ(schriften[0]->hoehe, 2381); // 8 x 0.35 x 56.7 x 15 = 2381.4
    EXPECT_TRUE(schriften[0]->fett);
    EXPECT_FALSE(schriften[0]->vertikal);
    EXPECT_EQ(schriften[1]->hoehe, clsMFPic::SchriftHoehe(6));
    EXPECT_TRUE(schriften[1]->vertikal);
}

TEST(MFPic, KreisBogenUndHintergrund)
{
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 80, nullptr, true));
    mf.mfCircle(30, 20, 5);
    mf.mfHalbkreis(10, 10, 50, 30, 50, 20, 30, 30);
    mf.mfFillBackground(0);
    mf.mfFillBackground(1);
    mf.mfFillBackground(2);
    const auto ellipsen = VonArt(mf.Befehle(), Art::Ellipse);
    ASSERT_EQ(ellipsen.size(), 1u);
    EXPECT_EQ(ellipsen[0]->punkte[0], QPoint(2500, 5500)); // centre mirrored to y = 60 first
    EXPECT_EQ(ellipsen[0]->punkte[1], QPoint(3500, 6500));
    const auto boegen = VonArt(mf.Befehle(), Art::Bogen);
    ASSERT_EQ(boegen.size(), 1u);
    EXPECT_EQ(boegen[0]->punkte[0], QPoint(1000, 7000));
    EXPECT_EQ(boegen[0]->punkte[1], QPoint(5000, 5000));
    EXPECT_EQ(boegen[0]->punkte[2], QPoint(3000, 5000)); // start and end exchanged
    EXPECT_EQ(boegen[0]->punkte[3], QPoint(5000, 6000));
    const auto flaechen = VonArt(mf.Befehle(), Art::Flaeche);
    ASSERT_EQ(flaechen.size(), 2u);
    EXPECT_EQ(flaechen[0]->farbe, FarbeRGB(255, 200, 200));
    EXPECT_EQ(flaechen[1]->farbe, FarbeRGB(220, 220, 220));
    EXPECT_EQ(QRect(flaechen[0]->punkte[0], flaechen[0]->punkte[1] - QPoint(1, 1)), QRect(0, 0, 10000, 8000));
}

// The arc runs counter-clockwise from the start ray to the end ray, and its mirrored recording is
// the mirror image of the arc the same numbers describe unmirrored: checked on the played raster,
// since the direction is the point of the test.
TEST(MFPic, BogenRichtung)
{
    for (bool spiegeln : {false, true}) {
        clsMFPic mf;
        ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, spiegeln));
        mf.mfLineWidth(3);
        mf.mfLineColor(0);
        // Unmirrored: from the ray to the right counter-clockwise to the ray upwards.
        mf.mfHalbkreis(10, 10, 90, 90, 90, 50, 50, 10);
        mf.mfClose();
        const QImage bild = Spielen(mf, QSize(200, 200));
        bild.save(KXP_AUSGABE(spiegeln ? QStringLiteral("mfpic_bogen_gespiegelt.png") : QStringLiteral("mfpic_bogen.png")));
        const QRect rechts = Tintenkasten(bild, QRect(100, 0, 100, 200));
        const QRect links = Tintenkasten(bild, QRect(0, 0, 98, 200));
        EXPECT_TRUE(links.isEmpty()) << spiegeln;
        ASSERT_FALSE(rechts.isEmpty()) << spiegeln;
        EXPECT_NEAR(rechts.right(), 181, 3);
        if (spiegeln) { // lower right quarter
            EXPECT_NEAR(rechts.top(), 100, 3);
            EXPECT_NEAR(rechts.bottom(), 182, 3);
        } else { // upper right quarter
            EXPECT_NEAR(rechts.top(), 17, 3);
            EXPECT_NEAR(rechts.bottom(), 100, 3);
        }
    }
}

TEST(MFPic, OeffnenSchlaegtFehlUndLoeschen)
{
    SkriptMeldungen msg;
    clsMFPic mf;
    EXPECT_FALSE(mf.mfOpen(0, 0, 50));
    EXPECT_FALSE(mf.Zeichnet());
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Text,
              QStringLiteral("Schwerwiegender Fehler in MFPic:\r\nMetafile-Create ist fehlgeschlagen!\r\n[0,5000]"));
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro - GDI-Fehler"));
    EXPECT_EQ(msg.Anfragen[0].Symbol, MsgSymbol::Fehler);

    EXPECT_FALSE(mf.mfDelete());
    ASSERT_EQ(msg.Anfragen.size(), 2);
    EXPECT_EQ(msg.Anfragen[1].Text, QStringLiteral("DeleteEnhMetaFile ist fehlgeschlagen!"));

    ASSERT_TRUE(mf.mfOpen(0, 10, 10));
    mf.mfRectangle(1, 1, 9, 9);
    mf.mfClose();
    const auto bild = mf.mfCreatePicture(0, 0);
    ASSERT_TRUE(bild);
    EXPECT_TRUE(mf.mfDelete());
    EXPECT_EQ(mf.mfHandle(), nullptr);
    EXPECT_EQ(msg.Anfragen.size(), 2);
    ASSERT_EQ(bild->Befehle.size(), 1u); // a picture handed out stays whole
    EXPECT_EQ(bild->Rahmen, QRect(0, 0, 1000, 1000));
}

TEST(MFPic, PixelUndBildfeld)
{
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, true));
    mf.mfSetPixel(25, 75, 0x0000FF); // mirrored: logical (2500, 2500)
    mf.mfClose();
    QImage pb(40, 40, QImage::Format_ARGB32);
    EXPECT_FALSE(mf.mfToPictureBox(pb, FarbeRGB(0, 0, 255)));
    EXPECT_EQ(pb.pixelColor(10, 10), QColor(255, 0, 0));
    EXPECT_EQ(pb.pixelColor(9, 10), QColor(0, 0, 255)); // background of the picture box
    EXPECT_EQ(pb.pixelColor(11, 11), QColor(0, 0, 255));
    EXPECT_FALSE(mf.mfToPictureBox(pb, -1));
    EXPECT_EQ(pb.pixelColor(0, 0), QColor(Qt::white));
}

// One sheet with every primitive, saved for review as PNG and SVG.
TEST(MFPic, MusterblattAlsPngUndSvg)
{
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, true));
    mf.mfFillBackground(2);
    mf.mfLineWidth(0.5f);
    mf.mfLineColor(0);
    mf.mfFillMode(5);
    mf.mfRectangle(1, 1, 99, 99); // sheet frame
    mf.mfLineWidth(2);
    mf.mfLineColor(FarbeRGB(255, 0, 0));
    mf.mfMoveTo(10, 90);
    mf.mfLineTo(40, 90);
    mf.mfLineStyle(1);
    mf.mfLineColor(FarbeRGB(0, 0, 255));
    mf.mfMoveTo(10, 84);
    mf.mfLineTo(40, 84);
    mf.mfLineStyle(2);
    mf.mfMoveTo(10, 78);
    mf.mfLineTo(40, 78);
    mf.mfLineStyle(0);
    mf.mfLineWidth(0.05f); // one device pixel
    mf.mfLineColor(0);
    mf.mfMoveTo(10, 72);
    mf.mfLineTo(40, 72);
    mf.mfLineWidth(1);
    mf.mfFillMode(0);
    mf.mfFillColor(FarbeRGB(255, 255, 0));
    mf.mfRectangle(55, 95, 90, 75);
    mf.mfFillColor(FarbeRGB(0, 200, 0));
    mf.mfCircle(25, 55, 10);
    mf.mfFillMode(5);
    mf.mfEllipse(50, 65, 90, 45);
    mf.mfLineWidth(1.5f);
    mf.mfHalbkreis(55, 40, 85, 10, 85, 25, 55, 25); // upper half unmirrored, so the lower half here
    mf.mfSetPixel(5, 5, FarbeRGB(255, 0, 0));
    mf.mfTextOut(5, 32, 45, 42, QStringLiteral("Abgang"), QStringLiteral("L"), 5, false, 0, false);
    mf.mfTextOut(5, 3, 95, 10, QStringLiteral("F1 gespiegelt"), QStringLiteral("C"), 3, true, FarbeRGB(0, 0, 255), false);
    mf.mfTextOut(5, 70, 50, 90, QStringLiteral("Zeile 1\r\nZeile 2"), QStringLiteral("R"), 3, false, 0, true);
    mf.mfTextOutVertical(86, 95, 99, 40, QStringLiteral("senkrecht"), QStringLiteral("L"), 4, false, 0);
    mf.mfClose();

    EXPECT_TRUE(mf.SpeicherePNG(KXP_AUSGABE(QStringLiteral("mfpic_muster.png")), 400, 400));
    const QString svg = KXP_AUSGABE(QStringLiteral("mfpic_muster.svg"));
    ASSERT_TRUE(mf.SpeichereSVG(svg));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Abgang")));
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Liberation Sans")));

    // The mirrored frame and the filled rectangle as recorded.
    const auto rechtecke = VonArt(mf.Befehle(), Art::Rechteck);
    ASSERT_EQ(rechtecke.size(), 2u);
    EXPECT_EQ(rechtecke[0]->punkte[0], QPoint(100, 9900));
    EXPECT_EQ(rechtecke[1]->punkte[0], QPoint(5500, 500));
    EXPECT_EQ(rechtecke[1]->punkte[1], QPoint(9000, 2500));

    // Played: the yellow rectangle lands where the mapping puts it (55..90 mm, 5..25 mm from the top).
    const QImage bild = Spielen(mf, QSize(400, 400));
    EXPECT_EQ(bild.pixelColor(290, 60), QColor(255, 255, 0));
    EXPECT_EQ(bild.pixelColor(20, 20), QColor(220, 220, 220));

    // The SVG drawn back has the same geometry as the picture played directly.
    QSvgRenderer svgLeser(svg);
    ASSERT_TRUE(svgLeser.isValid());
    QImage zurueck(400, 400, QImage::Format_ARGB32);
    zurueck.fill(Qt::white);
    {
        QPainter p(&zurueck);
        svgLeser.render(&p, QRectF(0, 0, 400, 400));
    }
    zurueck.save(KXP_AUSGABE(QStringLiteral("mfpic_muster_aus_svg.png")));
    EXPECT_EQ(zurueck.pixelColor(290, 60), QColor(255, 255, 0));
    for (const QRect &bereich : {QRect(0, 0, 200, 120), QRect(200, 120, 200, 120), QRect(0, 220, 200, 180)}) {
        const QRect a = Tintenkasten(bild, bereich), b = Tintenkasten(zurueck, bereich);
        ASSERT_FALSE(a.isEmpty());
        EXPECT_NEAR(a.left(), b.left(), 2);
        EXPECT_NEAR(a.right(), b.right(), 2);
        EXPECT_NEAR(a.top(), b.top(), 2);
        EXPECT_NEAR(a.bottom(), b.bottom(), 2);
    }
}

// A text with control characters (typed into a name, read from a file) is drawn as the same text
// without them, whatever fonts are installed (a font with glyphs for them would otherwise put
// gaps into the picture and split the SVG's text), and gives a readable SVG: XML allows none of
// them. Line breaks stay.
TEST(MFPic, SvgOhneSteuerzeichen)
{
    const auto zeichne = [](const QString &text) {
        auto mf = std::make_unique<clsMFPic>();
        EXPECT_TRUE(mf->mfOpen(0, 50, 20, nullptr, true));
        mf->mfTextOut(2, 2, 48, 18, text, QStringLiteral("L"), 5, false, 0, true);
        mf->mfClose();
        return mf;
    };
    const auto mf = zeichne(QStringLiteral("F1") + QChar(0x01) + QStringLiteral("-Q") + QChar(0x1B) + QChar(0x0C) +
                            QStringLiteral("2 <&>") + QChar(0x7F) + QChar(0x85));
    const auto sauber = zeichne(QStringLiteral("F1-Q2 <&>"));
    const QImage bild = Spielen(*mf, QSize(400, 160));
    bild.save(KXP_AUSGABE(QStringLiteral("mfpic_steuerzeichen.png")));
    EXPECT_EQ(bild, Spielen(*sauber, QSize(400, 160)));

    const QString svg = KXP_AUSGABE(QStringLiteral("mfpic_steuerzeichen.svg"));
    ASSERT_TRUE(mf->SpeichereSVG(svg));
    QFile f(svg);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray inhalt = f.readAll();
    QXmlStreamReader xml(inhalt);
    QStringList texte;
    while (!xml.atEnd()) {
        if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == QLatin1String("text"))
            texte << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texte, QStringList{QStringLiteral("F1-Q2 <&>")});
    for (const char c : inhalt)
        EXPECT_FALSE(static_cast<unsigned char>(c) < 0x20 && c != '\t' && c != '\n' && c != '\r');

    // Two lines stay two lines; a tab is a blank.
    const auto zweiZeilen = zeichne(QStringLiteral("Zeile\t1\r\nZeile") + QChar(0x02) + QStringLiteral("2"));
    EXPECT_EQ(Spielen(*zweiZeilen, QSize(400, 160)),
              Spielen(*zeichne(QStringLiteral("Zeile 1\r\nZeile2")), QSize(400, 160)));
}

// A played picture has the same text and line geometry, relative to the sheet, on a 96 dpi
// raster and in a 1200 dpi PDF.
TEST(MFPic, BildschirmUndPdfGleichGross)
{
    clsMFPic mf;
    ASSERT_TRUE(mf.mfOpen(0, 100, 100, nullptr, false));
    mf.mfTextOut(10, 10, 90, 40, QStringLiteral("Abgang 12"), QStringLiteral("L"), 5, false, 0, false);
    mf.mfLineWidth(1);
    mf.mfFillMode(5);
    mf.mfRectangle(20, 60, 80, 90);
    mf.mfClose();

    const QSize px(378, 378); // 100 mm at 96 dpi
    const QImage bildschirm = Spielen(mf, px);
    bildschirm.save(KXP_AUSGABE(QStringLiteral("mfpic_96dpi.png")));

    QTemporaryDir tmp;
    const QString pdf = tmp.filePath(QStringLiteral("blatt.pdf"));
    {
        QPdfWriter w(pdf);
        w.setResolution(1200);
        w.setPageSize(QPageSize(QSizeF(100, 100), QPageSize::Millimeter));
        w.setPageMargins(QMarginsF(0, 0, 0, 0));
        QPainter p(&w);
        EXPECT_TRUE(mf.mfPlay(&p, w.width(), w.height(), 0, 0));
    }
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(text.readAllStandardOutput()).contains(QStringLiteral("Abgang 12")));

    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("96"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, tmp.filePath(QStringLiteral("seite"))});
    ASSERT_TRUE(raster.waitForFinished(30000));
    const QImage seite(tmp.filePath(QStringLiteral("seite.png")));
    ASSERT_FALSE(seite.isNull());
    seite.save(KXP_AUSGABE(QStringLiteral("mfpic_1200dpi_pdf.png")));
    EXPECT_LE(std::abs(seite.width() - px.width()), 1);

    const QRect textOben(0, 0, 378, 200), linienUnten(0, 200, 378, 178);
    const QRect t1 = Tintenkasten(bildschirm, textOben), t2 = Tintenkasten(seite, textOben);
    const QRect l1 = Tintenkasten(bildschirm, linienUnten), l2 = Tintenkasten(seite, linienUnten);
    ASSERT_FALSE(t1.isEmpty());
    ASSERT_FALSE(t2.isEmpty());
    for (auto [a, b] : {std::pair{t1, t2}, std::pair{l1, l2}}) {
        EXPECT_NEAR(a.left(), b.left(), 2);
        EXPECT_NEAR(a.right(), b.right(), 2);
        EXPECT_NEAR(a.top(), b.top(), 2);
        EXPECT_NEAR(a.bottom(), b.bottom(), 2);
    }
    // Size 5 on the 100 mm sheet: a cell of 14.88 mm, an em of about 13.3 mm; from the top of
    // "A" to the bottom of "g" is about 0.93 em.
    EXPECT_NEAR(t1.height() * 100.0 / 378.0, 12.4, 1.5);
    EXPECT_NEAR(t1.top() * 100.0 / 378.0, 10.0 + 0.19 * 13.3, 1.0); // ascent above the capitals
    // The rectangle spans 20..80 mm wide.
    EXPECT_NEAR(l1.width() * 100.0 / 378.0, 61.0, 1.5);
}
