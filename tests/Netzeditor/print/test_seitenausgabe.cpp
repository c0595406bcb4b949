// Printer set-up and device queries, PDF pages in millimetres, the page recorder (units, font,
// layer, play, files, picture, clipboard), the title block on recorded, PDF and printer pages,
// and the names of output files.
#include "../support/PdfWoerter.h"
#include "SeitenUmgebung.h"
#include "clsNetzWMF.h"
#include "clsPdfDruck.h"
#include "modDruckenPDF.h"

#include <QClipboard>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPainter>

namespace {

using seitentest::TestDrucker;

// A reference device of 0.25 mm per pixel both ways (800 x 600 pixels, 200 x 150 mm).
QImage Referenz()
{
    QImage r(800, 600, QImage::Format_RGB32);
    r.setDotsPerMeterX(4000);
    r.setDotsPerMeterY(4000);
    return r;
}

class SeitenTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    void TearDown() override
    {
        seitentest::ProjektSchliessen();
        modDrucken::InitDruckBereiche();
        modDrucken::PDFBeenden();
    }
};

TEST_F(SeitenTest, PrinterSetUpPerAreaAndDeviceQueries)
{
    TestDrucker t(KXP_AUSGABE("druckereinrichtung.pdf"));
    modDrucken::InitDruckBereiche();
    struct Fall {
        int index;
        qint16 format;
        const char *ausrichtung;
        qint32 ergebnis;
        QPageSize::PageSizeId papier; // afterwards
        QPageLayout::Orientation lage;
    };
    const std::vector<Fall> faelle = {
        {0, 4, "q", 1, QPageSize::A4, QPageLayout::Landscape},  {0, 3, "H", 1, QPageSize::A3, QPageLayout::Portrait},
        {0, 2, "Q", -2, QPageSize::A3, QPageLayout::Landscape}, // the paper stays untouched
        {0, 1, "H", 1, QPageSize::A4, QPageLayout::Portrait},   // A1 goes to the printer as A4
        {10, 3, "Q", 0, QPageSize::A4, QPageLayout::Portrait},  // outside the slots: nothing
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.index << " A" << f.format << f.ausrichtung);
        modDrucken::BereichSetzen(f.index, [&f](modDrucken::udtDruckbereich &b) {
            b.intBlattformat = f.format;
            b.strAusrichtung = QString::fromLatin1(f.ausrichtung);
        });
        EXPECT_EQ(modDrucken::DruckerEinrichten(f.index), f.ergebnis);
        EXPECT_EQ(t.drucker.pageLayout().pageSize().id(), f.papier);
        EXPECT_EQ(t.drucker.pageLayout().orientation(), f.lage);
    }
    EXPECT_EQ(modDrucken::Druckbereich(0)->strAusrichtung, QStringLiteral("H")); // upper-cased, kept
    EXPECT_EQ(modDrucken::GetDruckerDpiX(&t.drucker), t.drucker.resolution());
    EXPECT_EQ(modDrucken::GetDruckerDpiY(&t.drucker), t.drucker.resolution());
    EXPECT_EQ(modDrucken::GetDruckerFarben(&t.drucker), 1 << 24); // a 24-bit device shows 2^24 colours
    EXPECT_GT(modDrucken::GetDruckerFarben(&t.drucker), 2);
    EXPECT_EQ(modDrucken::GetDruckerDpiX(nullptr), 0);
    // Without a printer the orientation cannot be set.
    const auto vorher = modDrucken::SetzeDruckerQuelle(nullptr);
    EXPECT_EQ(modDrucken::DruckerEinrichten(0), -1);
    modDrucken::SetzeDruckerQuelle(vorher);
}

TEST_F(SeitenTest, PdfPagesInMillimetres)
{
    kxpgrid::clsPdfDruck pdf;
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
    float b = 297, h = 210;
    modDrucken::MMInPDFPixel(b, h);
    EXPECT_EQ(std::make_pair(b, h), std::make_pair(7016.0f, 4961.0f));
    b = 210;
    modDrucken::MMInPDFPixel(b, h);
    EXPECT_EQ(b, 4961.0f);

    const QString datei = KXP_AUSGABE("pdf_seiten.pdf");
    ASSERT_TRUE(pdf.DokumentBeginnen(datei));
    ASSERT_TRUE(modDrucken::PDFNeueSeite(297, 210));
    EXPECT_EQ(std::make_pair(modDrucken::PDFSeiteBreite(), modDrucken::PDFSeiteHoehe()),
              std::make_pair(297.0f, 210.0f));
    pdf.SeiteBeenden();
    ASSERT_TRUE(modDrucken::PDFNeueSeite(594, 420));
    EXPECT_NE(modDrucken::PdfSeite(), nullptr);
    pdf.SeiteBeenden();
    pdf.DokumentBeenden();
    modDrucken::PDFBeenden();
    EXPECT_EQ(seitentest::Seitengroessen(datei), QStringList({"842 x 595", "1684 x 1191"}));
}

TEST_F(SeitenTest, RecorderUnitsAndFont)
{
    const QImage ref = Referenz();
    clsNetzWMF w;
    ASSERT_TRUE(w.WMFCreate(800, 600, false, 60, &ref));
    EXPECT_EQ(w.Rahmen(), QRect(0, 0, 20000, 15000));
    EXPECT_FLOAT_EQ(w.MMproPixelX(), 0.25f);
    EXPECT_EQ(w.hDC_Layer(), nullptr);
    ASSERT_NE(w.hdc(), nullptr);
    EXPECT_EQ(w.hdc()->worldTransform(), QTransform()); // one logical unit per pixel
    struct Fall {
        float groesse;
        int hoehe;
    };
    for (const Fall &f : std::vector<Fall>{{8, 11}, {2, 4}, {12, 16}}) {
        w.SetFont(f.groesse, false);
        EXPECT_EQ(w.SchriftHoehe(), f.hoehe) << f.groesse;
    }
    // Halves up: 2 px at 0.25 mm give 1 mm.
    ASSERT_TRUE(w.WMFCreate(2, 2, false, 60, &ref));
    EXPECT_EQ(w.Rahmen(), QRect(0, 0, 100, 100));
    // Without a reference device the reference is a 96 dpi screen, whatever the screen is.
    ASSERT_TRUE(w.WMFCreate(96, 96, false, 60, nullptr));
    EXPECT_FLOAT_EQ(w.MMproPixelX(), static_cast<float>(25.4 / 96));
    EXPECT_EQ(w.Rahmen(), QRect(0, 0, 2500, 2500));
    // In millimetres: 100 x 50 mm are 400 x 200 pixels, one unit 0.01 mm.
    ASSERT_TRUE(w.WMFCreate_MMScale(100, 50, &ref));
    EXPECT_EQ(w.Rahmen(), QRect(0, 0, 10000, 5000));
    EXPECT_EQ(std::make_pair(w.Aufzeichnung()->Breite(), w.Aufzeichnung()->Hoehe()), std::make_pair(400, 200));
    EXPECT_EQ(w.hdc()->worldTransform().map(QPointF(10000, 5000)), QPointF(400, 200));
    // A size that cannot be recorded: the message, no recording.
    EXPECT_FALSE(w.WMFCreate(0, 10, false, 60, &ref));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Metafile-Create ist fehlgeschlagen!")));
    EXPECT_EQ(w.hdc(), nullptr);
    EXPECT_FALSE(w.WMFPlay(nullptr, 10, 10, 0, 0));
}

TEST_F(SeitenTest, LayerLinesAndDots)
{
    const QImage ref = Referenz();
    clsNetzWMF w;
    ASSERT_TRUE(w.WMFCreate(800, 600, true, 60, &ref));
    ASSERT_NE(w.hDC_Layer(), nullptr);
    struct Fall {
        qint32 stil;
        Qt::PenStyle erwartet;
    };
    const std::vector<Fall> faelle = {{0, Qt::SolidLine}, {1, Qt::DashLine},  {2, Qt::DotLine},
                                      {3, Qt::SolidLine}, {4, Qt::SolidLine}, {5, Qt::NoPen}};
    for (const Fall &f : faelle)
        w.Layer_DrawLine(100, 40, 300, 40, 1, kxp::FarbeRGB(0, 0, 255), f.stil);
    w.Layer_DrawCircle(200, 100, 4);
    const clsNetzBildAufzeichnung &e = *w.Ebene();
    ASSERT_EQ(e.Befehle().size(), faelle.size() + 1);
    for (size_t i = 0; i < faelle.size(); ++i) {
        const auto &b = e.Befehle()[i];
        const QPen &stift = e.Zustaende()[b.zustand].stift;
        EXPECT_EQ(stift.style(), faelle[i].erwartet) << faelle[i].stil;
        if (faelle[i].erwartet != Qt::NoPen) {
            EXPECT_EQ(stift.widthF(), 24.0) << faelle[i].stil; // 0.24 mm
        }
        // Layer units are 0.01 mm: pixel 100 at 0.25 mm is 2500.
        EXPECT_EQ(b.pfad.elementAt(0), QPainterPath::Element({2500, 1000, QPainterPath::MoveToElement}));
    }
    const auto &punkt = e.Befehle().back();
    EXPECT_EQ(punkt.pfad.boundingRect(), QRectF(4900, 2400, 200, 200));
    EXPECT_EQ(e.Zustaende()[punkt.zustand].pinsel.color(), QColor(Qt::black));
    // Without a layer nothing is drawn.
    ASSERT_TRUE(w.WMFCreate(800, 600, false, 60, &ref));
    w.Layer_DrawLine(0, 0, 10, 10, 1, 0, 0);
    EXPECT_EQ(w.Ebene(), nullptr);
}

TEST_F(SeitenTest, PlayFilesPictureAndClipboard)
{
    const QImage ref = Referenz();
    clsNetzWMF w;
    ASSERT_TRUE(w.WMFCreate_MMScale(100, 50, &ref));
    w.hdc()->fillRect(QRectF(5000, 0, 5000, 5000), Qt::red); // right half, in 0.01 mm
    // Playing closes the recording: drawing afterwards has no effect on the output.
    QImage ziel(200, 100, QImage::Format_RGB32);
    ziel.fill(Qt::white);
    {
        QPainter dc(&ziel);
        EXPECT_TRUE(w.WMFPlay(&dc, 200, 100, 0, 0));
    }
    EXPECT_EQ(w.hdc(), nullptr);
    EXPECT_EQ(ziel.pixelColor(150, 50), QColor(Qt::red));
    EXPECT_EQ(ziel.pixelColor(50, 50), QColor(Qt::white));

    // The layer plays over the main recording.
    ASSERT_TRUE(w.WMFCreate(800, 600, true, 60, &ref));
    w.hdc()->fillRect(QRect(0, 0, 800, 600), Qt::red);
    w.Layer_DrawLine(0, 300, 800, 300, 2, kxp::FarbeRGB(0, 0, 255), 0);
    QImage z2(800, 600, QImage::Format_RGB32);
    {
        QPainter dc(&z2);
        EXPECT_TRUE(w.WMFPlay(&dc, 800, 600, 0, 0));
    }
    EXPECT_EQ(z2.pixelColor(400, 300), QColor(Qt::blue));
    EXPECT_EQ(z2.pixelColor(400, 100), QColor(Qt::red));
    z2.save(KXP_AUSGABE("wmf_ebene.png"));

    // Files: SVG of the true size; a metafile name becomes ".svg".
    ASSERT_TRUE(w.WMFCreate_MMScale(100, 50, &ref));
    w.hdc()->drawText(QPointF(1000, 2500), QStringLiteral("Abgang 3"));
    const QString wmf = umgebung.Datei(QStringLiteral("zeichnung.wmf"));
    EXPECT_TRUE(w.WMFSaveAs(wmf));
    EXPECT_TRUE(w.EMFSaveAs(umgebung.Datei(QStringLiteral("zeichnung2.emf"))));
    EXPECT_FALSE(QFileInfo::exists(wmf));
    QFile svg(umgebung.Datei(QStringLiteral("zeichnung.svg")));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QString inhalt = QString::fromUtf8(svg.readAll());
    EXPECT_TRUE(inhalt.contains(QStringLiteral("width=\"100mm\" height=\"50mm\""))) << inhalt.left(400).toStdString();
    EXPECT_TRUE(inhalt.contains(QStringLiteral("Abgang 3")));
    EXPECT_TRUE(QFileInfo::exists(umgebung.Datei(QStringLiteral("zeichnung2.svg"))));
    EXPECT_FALSE(w.WMFSaveAs(umgebung.Datei(QStringLiteral("fehlt/zeichnung.svg"))));

    const QImage bild = w.WMFToPicture(1, 1);
    EXPECT_EQ(bild.size(), QSize(400, 200));
    EXPECT_TRUE(w.WMFToClipboard());
    const QMimeData *ablage = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(ablage, nullptr);
    EXPECT_TRUE(QString::fromUtf8(ablage->data(QStringLiteral("image/svg+xml"))).contains(QStringLiteral("Abgang 3")));
    EXPECT_EQ(qvariant_cast<QImage>(ablage->imageData()).size(), QSize(400, 200));

    w.WMFDelete();
    w.WMFDelete(); // a second time does nothing
    EXPECT_EQ(w.Aufzeichnung(), nullptr);
    EXPECT_TRUE(w.WMFToPicture().isNull());
}

// The title block drawn onto a recorded PDF page of w x h mm: its rule segments and its texts
// with their top-left corners, in mm.
struct Block {
    std::vector<QLineF> linien;
    std::vector<std::pair<QString, QPointF>> texte;
    std::vector<int> schriftPixel;
    std::vector<QFont> schriften;
};

Block Aufnehmen(float breite, float hoehe, short n, short i, const QString &titel)
{
    // The recording surface counts 96 dots per inch: 96 x 0.3937 / 10 pixels per mm.
    const double pxmm = 96 * 0.3937 / 10;
    clsNetzBildAufzeichnung seite(static_cast<int>(breite * pxmm) + 1, static_cast<int>(hoehe * pxmm) + 1);
    {
        QPainter dc(&seite);
        modDrucken::SetzePdfSeite(&dc, breite, hoehe);
        clsNetzWMF w;
        EXPECT_TRUE(w.Legende_PDF(n, i, titel));
        modDrucken::SetzePdfSeite(nullptr);
    }
    Block b;
    for (const auto &c : seite.Befehle()) {
        if (c.art == clsNetzBildAufzeichnung::Befehl::Art::Pfad && c.pfad.elementCount() == 2) {
            b.linien.emplace_back(QPointF(c.pfad.elementAt(0)) / pxmm, QPointF(c.pfad.elementAt(1)) / pxmm);
        } else if (c.art == clsNetzBildAufzeichnung::Befehl::Art::Text) {
            const QFontMetricsF fm(c.schrift);
            b.texte.emplace_back(c.text, QPointF(c.punkt.x(), c.punkt.y() - fm.ascent()) / pxmm);
            b.schriftPixel.push_back(c.schrift.pixelSize());
            b.schriften.push_back(c.schrift);
        }
    }
    return b;
}

bool Nahe(const QPointF &a, const QPointF &b)
{
    return std::abs(a.x() - b.x()) < 0.02 && std::abs(a.y() - b.y()) < 0.02;
}

// The text's top-left corner relative to the block, or (-1, -1) when it is not there.
QPointF Stelle(const Block &b, const QString &text, const QPointF &ecke)
{
    for (const auto &[t, p] : b.texte)
        if (t == text)
            return p - ecke;
    return QPointF(-1, -1);
}

TEST_F(SeitenTest, TitleBlockGeometryOnPortraitAndLandscapePages)
{
    seitentest::ProjektAnlegen(umgebung, {});
    struct Fall {
        float breite, hoehe;
        QPointF ecke;
    };
    for (const Fall &f : std::vector<Fall>{{210, 297, {15, 245}}, {297, 210, {102, 158}}}) {
        SCOPED_TRACE(testing::Message() << f.breite << " x " << f.hoehe);
        const Block b = Aufnehmen(f.breite, f.hoehe, 3, 2, QStringLiteral("Keller"));
        // Outline (four sides) and rules 2 to 17.
        const std::vector<QLineF> regeln = {
            {0, 0, 190, 0},   {190, 0, 190, 38}, {190, 38, 0, 38},   {0, 38, 0, 0},      {0, 18, 190, 18},
            {82, 0, 82, 38},  {174, 0, 174, 38}, {82, 9, 190, 9},    {20, 18, 20, 38},   {45, 18, 45, 38},
            {61, 18, 61, 38}, {92, 18, 92, 38},  {115, 18, 115, 38}, {115, 33, 174, 33}, {146, 33, 146, 38},
            {0, 23, 115, 23}, {0, 28, 115, 28},  {0, 33, 115, 33},   {174, 28, 190, 28}, {174, 33, 190, 33}};
        ASSERT_EQ(b.linien.size(), regeln.size());
        for (size_t k = 0; k < regeln.size(); ++k) {
            EXPECT_TRUE(Nahe(b.linien[k].p1() - f.ecke, regeln[k].p1()) &&
                        Nahe(b.linien[k].p2() - f.ecke, regeln[k].p2()))
                << k << ": " << b.linien[k].x1() << "," << b.linien[k].y1();
        }
        struct Text {
            const char *text;
            double x, y;
        };
        const std::vector<Text> texte = {// the twelve labels
                                         {"Zustand", 1, 34},
                                         {"Änderung", 21, 34},
                                         {"Name", 62, 34},
                                         {"Projekt", 83, 1},
                                         {"Auftrag", 83, 10},
                                         {"Bearb.", 83, 24},
                                         {"Gepr.", 83, 29},
                                         {"Norm", 83, 34},
                                         {"Urspr.", 116, 34},
                                         {"Ers. f.", 147, 34},
                                         // cover-sheet group
                                         {"Elektro Muster GmbH", 1, 1},
                                         {"Hauptstr. 1", 1, 5},
                                         {"12345 Musterstadt", 1, 8},
                                         {"Tel.: 0123-45", 1, 11},
                                         {"Fax: 0123-46", 1, 14},
                                         {"P-0815", 93, 1},
                                         {"Neubau Halle", 93, 10},
                                         {"Halle 1", 116, 19},
                                         {"Keller", 116, 25},
                                         {"05.03.2024", 93, 19},
                                         // plan group; revision rows 0 and 2
                                         {"Prüfer", 93, 29},
                                         {"DIN VDE 0100", 93, 34},
                                         {"a", 1, 19},
                                         {"Erstausgabe", 21, 19},
                                         {"MM", 62, 19},
                                         {"c", 1, 29},
                                         {"XY", 62, 29},
                                         // sheet number
                                         {"Blatt 2", 175, 29},
                                         {"von 3 Bl.", 175, 34}};
        for (const Text &t : texte)
            EXPECT_TRUE(Nahe(Stelle(b, QString::fromUtf8(t.text), f.ecke), QPointF(t.x, t.y))) << t.text;
        int datum = 0;
        for (const auto &t : b.texte)
            datum += t.first == QStringLiteral("Datum");
        EXPECT_EQ(datum, 2);
        EXPECT_EQ(Stelle(b, QStringLiteral("Bearbeiterin Muster"), f.ecke), QPointF(-1, -1));
        // The date of revision row 0 stands in its cell. This recording surface counts 3.78 pixels
        // per mm, so 8 pt rounds up to 11 pixels (2.9 mm per em) and the date may end in "…"; at the
        // resolutions of PDF files and printers it prints whole (TitleBlockKeepsEveryValueInItsCell).
        const auto revision = std::find_if(b.texte.begin(), b.texte.end(),
                                           [&](const auto &t) { return Nahe(t.second - f.ecke, QPointF(46, 19)); });
        ASSERT_NE(revision, b.texte.end());
        EXPECT_TRUE(revision->first == QStringLiteral("01.02.2024") ||
                    (revision->first.endsWith(QChar(0x2026)) &&
                     QStringLiteral("01.02.2024").startsWith(revision->first.chopped(1))))
            << revision->first.toStdString();
        // The editor's name is wider than its cell: a beginning of it that ends in "…".
        const auto anwender = std::find_if(b.texte.begin(), b.texte.end(),
                                           [&](const auto &t) { return Nahe(t.second - f.ecke, QPointF(93, 24)); });
        ASSERT_NE(anwender, b.texte.end());
        EXPECT_TRUE(anwender->first.endsWith(QChar(0x2026))) << anwender->first.toStdString();
        EXPECT_TRUE(QStringLiteral("Bearbeiterin Mustermann12").startsWith(anwender->first.chopped(1)));
        // Origin and replacement start 1 mm after the end of their labels, in the labels' font.
        const double pxmm = 96 * 0.3937 / 10;
        for (const auto &[label, wert] : {std::pair{"Urspr.", "U1"}, std::pair{"Ers. f.", "E0"}}) {
            const QString l = QString::fromUtf8(label);
            const auto k = std::find_if(b.texte.begin(), b.texte.end(), [&](const auto &t) { return t.first == l; });
            ASSERT_NE(k, b.texte.end());
            const double ende =
                (k->second - f.ecke).x() + QFontMetricsF(b.schriften[static_cast<size_t>(k - b.texte.begin())])
                                                   .horizontalAdvance(l) / pxmm;
            const QPointF p = Stelle(b, QString::fromUtf8(wert), f.ecke);
            EXPECT_NEAR(p.x(), ende + 1, 0.02) << wert;
            EXPECT_NEAR(p.y(), 34, 0.02) << wert;
        }
    }
    // Labels at 8 pt, the project values at 10 pt.
    const Block b = Aufnehmen(210, 297, 1, 1, QStringLiteral("Keller"));
    const int pt8 = qRound(8 * 25.4 / 72 * 96 * 0.03937), pt10 = qRound(10 * 25.4 / 72 * 96 * 0.03937);
    EXPECT_NE(pt8, pt10);
    for (size_t k = 0; k < b.texte.size(); ++k) {
        const QString &t = b.texte[k].first;
        const bool gross = t == QStringLiteral("P-0815") || t == QStringLiteral("Neubau Halle") ||
                           t == QStringLiteral("Halle 1") || t == QStringLiteral("Keller");
        EXPECT_EQ(b.schriftPixel[k], gross ? pt10 : pt8) << t.toStdString();
    }
}

TEST_F(SeitenTest, TitleBlockWithoutCoverSheetOrPlanRow)
{
    seitentest::ProjektAnlegen(umgebung, {false, false});
    const Block b = Aufnehmen(210, 297, 1, 1, QStringLiteral("Keller"));
    EXPECT_EQ(b.linien.size(), 20u);
    QStringList texte;
    for (const auto &t : b.texte)
        texte << t.first;
    EXPECT_EQ(texte, QStringList({"Zustand", "Änderung", "Datum", "Name", "Projekt", "Auftrag", "Datum", "Bearb.",
                                  "Gepr.", "Norm", "Urspr.", "Ers. f.", "Blatt 1", "von 1 Bl."}));
    // A cover sheet but no plan row (a plan never saved): the plan group is left out.
    seitentest::ProjektAnlegen(umgebung, {true, false});
    const Block c = Aufnehmen(210, 297, 1, 1, QStringLiteral("Keller"));
    QStringList d;
    for (const auto &t : c.texte)
        d << t.first;
    EXPECT_TRUE(d.contains(QStringLiteral("Keller")));
    EXPECT_FALSE(d.contains(QStringLiteral("Prüfer")));
}

TEST_F(SeitenTest, TitleBlockOnPdfAndPrinterPages)
{
    seitentest::ProjektAnlegen(umgebung, {});
    // PDF: portrait and landscape A4 pages of one document, the segment first.
    kxpgrid::clsPdfDruck pdf;
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
    const QString datei = KXP_AUSGABE("schriftfeld.pdf");
    ASSERT_TRUE(pdf.DokumentBeginnen(datei));
    const QImage ref = Referenz();
    for (const QSizeF &s : {QSizeF(210, 297), QSizeF(297, 210)}) {
        ASSERT_TRUE(modDrucken::PDFNeueSeite(s.width(), s.height()));
        clsNetzWMF w;
        ASSERT_TRUE(w.WMFCreate(400, 200, false, 60, &ref));
        w.hdc()->drawRect(QRect(10, 10, 380, 180));
        EXPECT_TRUE(w.WMFToPDF(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
        EXPECT_TRUE(w.Legende_PDF(3, 2, QStringLiteral("Keller")));
        pdf.SeiteBeenden();
    }
    pdf.DokumentBeenden();
    modDrucken::PDFBeenden();
    const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    for (const char *t : {"Blatt 2", "von 3 Bl.", "P-0815", "Neubau Halle", "Halle 1", "Keller", "05.03.2024",
                          "Bearbeiterin", "Elektro Muster GmbH"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    EXPECT_FALSE(text.contains(QStringLiteral("Bearbeiterin Muster")));
    const QPointF hoch = seitentest::WortPosition(datei, QStringLiteral("Blatt"), 1);
    const QPointF quer = seitentest::WortPosition(datei, QStringLiteral("Blatt"), 2);
    EXPECT_NEAR(hoch.x(), 15 + 175, 0.5);
    EXPECT_NEAR(hoch.y(), 245 + 29, 1.0);
    EXPECT_NEAR(quer.x(), 102 + 175, 0.5);
    EXPECT_NEAR(quer.y(), 158 + 29, 1.0);
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                                     datei, KXP_AUSGABE("schriftfeld")});

    // Printer with margins 4.2 / 4.0 mm: the block at x 11, y 241 of the printable area, that is
    // 15.2 mm and 245 mm from the paper's edges; the print job ends with it.
    const QString druck = KXP_AUSGABE("schriftfeld_drucker.pdf");
    QFile::remove(druck);
    {
        TestDrucker t(druck);
        clsNetzWMF w;
        ASSERT_TRUE(w.WMFCreate(400, 200, false, 60, &ref));
        w.hdc()->drawRect(QRect(10, 10, 380, 180));
        EXPECT_TRUE(w.WMFToPrinter(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
        EXPECT_TRUE(w.Legende_Printer(1, 1, QStringLiteral("Keller")));
        EXPECT_TRUE(QFileInfo::exists(druck)); // job ended
    }
    const QPointF p = seitentest::WortPosition(druck, QStringLiteral("Blatt"));
    EXPECT_NEAR(p.x(), 15.2 + 175, 0.5);
    EXPECT_NEAR(p.y(), 245 + 29, 1.0);
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                                     druck, KXP_AUSGABE("schriftfeld_drucker")});
    // No printer: nothing drawn, False.
    const auto vorher = modDrucken::SetzeDruckerQuelle(nullptr);
    clsNetzWMF w;
    EXPECT_FALSE(w.Legende_Printer(1, 1, QStringLiteral("Keller")));
    EXPECT_FALSE(w.WMFToPrinter(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
    modDrucken::SetzeDruckerQuelle(vorher);
    // A PDF segment without a page: the message, False.
    EXPECT_FALSE(w.WMFToPDF(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Fehler"));
}

// The cells of the title block (left, top, right, bottom in mm from its corner) as its rules
// divide it.
std::vector<QRectF> Zellen()
{
    std::vector<QRectF> z = {QRectF(QPointF(0, 0), QPointF(82, 18)),    QRectF(QPointF(82, 0), QPointF(174, 9)),
                             QRectF(QPointF(82, 9), QPointF(174, 18)),   QRectF(QPointF(115, 18), QPointF(174, 33)),
                             QRectF(QPointF(115, 33), QPointF(146, 38)), QRectF(QPointF(146, 33), QPointF(174, 38))};
    for (double oben : {0.0, 9.0})
        z.emplace_back(QPointF(174, oben), QPointF(190, oben + 9));
    for (const auto &[oben, unten] : std::vector<std::pair<double, double>>{{18, 28}, {28, 33}, {33, 38}})
        z.emplace_back(QPointF(174, oben), QPointF(190, unten));
    const double spalten[] = {0, 20, 45, 61, 82, 92, 115};
    for (int zeile = 0; zeile < 4; ++zeile)
        for (int sp = 0; sp + 1 < 7; ++sp)
            z.emplace_back(QPointF(spalten[sp], 18 + 5 * zeile), QPointF(spalten[sp + 1], 23 + 5 * zeile));
    return z;
}

// Every field of the title block filled, long values among them, on a PDF page and on a printer
// page: no two words overlap, every word stays inside its cell and ends before the rule at its
// right, a value that does not fit is a beginning of it that ends in "…", one that fits is whole,
// and origin and replacement start 1 mm after their labels.
TEST_F(SeitenTest, TitleBlockKeepsEveryValueInItsCell)
{
    seitentest::ProjektAnlegen(umgebung, {});
    const auto &cnn = kxp::Projektdatenbank().Verbindung;
    const QString ini = kxp::GlobalePfade().strIniDatei;
    const QString ud = QStringLiteral("UserDaten");
    // Where a value starts (mm from the block's corner; origin and replacement follow their labels),
    // the rule that ends its cell, and whether it is evidently too long for it (more than 18
    // characters in the plan group, or far wider than the cell) or evidently fits.
    struct Feld {
        QString wert;
        double links, oben, regel;
        bool lang;
        int maxZeichen = 0;
    };
    const QChar ende(0x2026);
    const double kUrsprung = -1, kErsatz = -2; // start found from the label's end
    const std::vector<Feld> felder = {
        {QStringLiteral("Elektrotechnik Mustermann und Söhne Gesellschaft mit beschränkter Haftung"), 1, 1, 82, true},
        {QStringLiteral("Hauptstr. 1"), 1, 5, 82, false},
        {QStringLiteral("12345 Musterstadt"), 1, 8, 82, false},
        {QStringLiteral("Tel.: 0123-45"), 1, 11, 82, false},
        {QStringLiteral("Fax: 0123-46"), 1, 14, 82, false},
        {QStringLiteral("P-0815"), 93, 1, 174, false},
        {QStringLiteral("Neubau einer Produktionshalle mit Bürotrakt, Lager und Werkstatt, Abschnitt 2"), 93, 10,
         174, true},
        {QStringLiteral("Hauptverteilung Produktionshalle Nord mit allen Unterverteilungen"), 116, 19, 174, true},
        {QStringLiteral("Keller"), 116, 25, 174, false},
        {QStringLiteral("05.03.2024"), 93, 19, 115, false},
        {QStringLiteral("Bearbeiterin Mustermann-Lüdenscheid"), 93, 24, 115, true, 18},
        {QStringLiteral("Prüfer"), 93, 29, 115, false, 18},
        {QStringLiteral("DIN VDE 0100-410:2018-10"), 93, 34, 115, true, 18},
        {QStringLiteral("Bestandsplan Halle Ost 2019"), kUrsprung, 34, 146, true, 18},
        {QStringLiteral("E0"), kErsatz, 34, 174, false, 18},
        {QStringLiteral("a"), 1, 19, 20, false, 18},
        {QStringLiteral("Erstausgabe"), 21, 19, 45, false, 18},
        {QStringLiteral("01.02.2024"), 46, 19, 61, false, 18},
        {QStringLiteral("MM"), 62, 19, 82, false, 18},
        {QStringLiteral("b"), 1, 24, 20, false, 18},
        {QStringLiteral("Erweiterung der Unterverteilung"), 21, 24, 45, true, 18},
        {QStringLiteral("15.04.2024"), 46, 24, 61, false, 18},
        {QStringLiteral("Maximilian Mustermann"), 62, 24, 82, true, 18},
        {QStringLiteral("Zustand nach Umbau"), 1, 29, 20, true, 18},
        {QStringLiteral("neue Zähler"), 21, 29, 45, false, 18},
        {QStringLiteral("2024-05-06 bis 2024-06-07"), 46, 29, 61, true, 18},
        {QStringLiteral("XY"), 62, 29, 82, false, 18},
    };
    kxpgrid::Sitzung().Benutzer.Firma = felder[0].wert;
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("UPDATE Deckblatt SET Projektnr = ?, Projektname = ?"),
                                   {felder[5].wert, felder[6].wert}));
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = felder[7].wert;
    QStringList spalten = {QStringLiteral("Anwender"), QStringLiteral("Geprueft"), QStringLiteral("Norm"),
                           QStringLiteral("Ursprung"), QStringLiteral("Ersatz")};
    for (int r = 0; r < 3; ++r)
        for (const char *sp : {"Zustand_", "Aenderung_", "Datum_", "Name_"})
            spalten << QString::fromLatin1(sp) + QString::number(r);
    QVariantList werte;
    for (size_t i = 10; i < felder.size(); ++i)
        werte << felder[i].wert;
    ASSERT_EQ(werte.size(), spalten.size());
    ASSERT_TRUE(kxp::SqlAusfuehren(
        cnn, QStringLiteral("UPDATE Projekt SET %1 = ? WHERE ProjektID = 7").arg(spalten.join(QStringLiteral(" = ?, "))),
        werte));
    const QImage ref = Referenz();
    const double mm = 25.4 / 72;
    struct Ausgabe {
        QString datei;
        QPointF ecke; // the block's corner on the paper, mm
    };
    const std::vector<Ausgabe> ausgaben = {{KXP_AUSGABE("schriftfeld_voll.pdf"), {15, 245}},
                                           {KXP_AUSGABE("schriftfeld_voll_drucker.pdf"), {15.2, 245}}};
    {
        kxpgrid::clsPdfDruck pdf;
        ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
        ASSERT_TRUE(pdf.DokumentBeginnen(ausgaben[0].datei));
        ASSERT_TRUE(modDrucken::PDFNeueSeite(210, 297));
        clsNetzWMF w;
        ASSERT_TRUE(w.WMFCreate(400, 200, false, 60, &ref));
        EXPECT_TRUE(w.WMFToPDF(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
        EXPECT_TRUE(w.Legende_PDF(3, 2, felder[8].wert));
        pdf.SeiteBeenden();
        pdf.DokumentBeenden();
        modDrucken::PDFBeenden();
    }
    {
        QFile::remove(ausgaben[1].datei);
        TestDrucker t(ausgaben[1].datei);
        clsNetzWMF w;
        ASSERT_TRUE(w.WMFCreate(400, 200, false, 60, &ref));
        EXPECT_TRUE(w.WMFToPrinter(100, 50, 10, 10, 15, 15, true, 0.15f, 0.5f));
        EXPECT_TRUE(w.Legende_Printer(3, 2, felder[8].wert));
    }
    const std::vector<QRectF> zellen = Zellen();
    for (const Ausgabe &a : ausgaben) {
        SCOPED_TRACE(a.datei.toStdString());
        seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("150"),
                                                         QStringLiteral("-png"), a.datei, a.datei.chopped(4)});
        // The words of the block, in mm from its corner.
        QList<pdfwoerter::Wort> woerter;
        for (pdfwoerter::Wort w : pdfwoerter::Woerter(a.datei)) {
            w.box = QRectF(w.box.topLeft() * mm - a.ecke, w.box.bottomRight() * mm - a.ecke);
            if (w.box.top() > -1 && w.box.left() > -1)
                woerter << w;
        }
        ASSERT_GT(woerter.size(), 40);
        // The font box of an 8 pt line is 3.15 mm high (ascent and descent); the address lines lie
        // 3 mm apart as the block has always placed them, so boxes may touch by that much.
        constexpr double kBeruehrung = 0.2;
        for (qsizetype i = 0; i < woerter.size(); ++i) {
            const QRectF &b = woerter[i].box;
            const bool drin = std::any_of(zellen.begin(), zellen.end(), [&](const QRectF &z) {
                return b.left() >= z.left() && b.right() <= z.right() - 0.5 + 0.02 && b.top() >= z.top() - 0.02 &&
                       b.bottom() <= z.bottom() + 0.02;
            });
            EXPECT_TRUE(drin) << woerter[i].text.toStdString() << " at " << b.left() << ", " << b.top() << " - "
                              << b.right() << ", " << b.bottom();
            for (qsizetype j = i + 1; j < woerter.size(); ++j) {
                const QRectF schnitt = b.intersected(woerter[j].box);
                EXPECT_FALSE(schnitt.width() > 0 && schnitt.height() > kBeruehrung)
                    << woerter[i].text.toStdString() << " and " << woerter[j].text.toStdString();
            }
        }
        // The end of a label's last word, mm.
        const auto labelEnde = [&](const QString &wort, double oben) {
            for (const auto &w : woerter)
                if (w.text == wort && std::abs(w.box.top() - oben) < 0.5)
                    return w.box.right();
            return -100.0;
        };
        for (const Feld &f : felder) {
            SCOPED_TRACE(f.wert.toStdString());
            double links = f.links;
            if (f.links == kUrsprung)
                links = labelEnde(QStringLiteral("Urspr."), f.oben) + 1;
            else if (f.links == kErsatz)
                links = labelEnde(QStringLiteral("f."), f.oben) + 1;
            QList<pdfwoerter::Wort> teile;
            for (const auto &w : woerter)
                if (std::abs(w.box.top() - f.oben) < 0.5 && w.box.left() > links - 0.3 && w.box.left() < f.regel)
                    teile << w;
            std::sort(teile.begin(), teile.end(),
                      [](const pdfwoerter::Wort &p, const pdfwoerter::Wort &q) { return p.box.left() < q.box.left(); });
            ASSERT_FALSE(teile.isEmpty());
            EXPECT_NEAR(teile.front().box.left(), links, 0.1);
            QStringList text;
            for (const auto &w : teile)
                text << w.text;
            const QString gedruckt = text.join(QLatin1Char(' '));
            if (f.lang) {
                EXPECT_TRUE(gedruckt.endsWith(ende)) << gedruckt.toStdString();
                EXPECT_GT(gedruckt.size(), 1);
                EXPECT_TRUE(f.wert.startsWith(gedruckt.chopped(1))) << gedruckt.toStdString();
            } else {
                EXPECT_EQ(gedruckt, f.wert);
            }
            if (f.maxZeichen > 0) {
                EXPECT_LE(gedruckt.size(), f.maxZeichen) << gedruckt.toStdString();
            }
        }
    }
}

TEST_F(SeitenTest, SegmentPlacementFromThePapersEdges)
{
    // A segment filling its rectangle, placed on a recorded PDF page: origin + factor x cell.
    const double pxmm = 96 * 0.3937 / 10;
    clsNetzBildAufzeichnung seite(800, 1200);
    const QImage ref = Referenz();
    {
        QPainter dc(&seite);
        modDrucken::SetzePdfSeite(&dc, 210, 297);
        clsNetzWMF w;
        ASSERT_TRUE(w.WMFCreate(400, 200, false, 60, &ref));
        w.hdc()->fillRect(QRect(0, 0, 400, 200), Qt::red);
        // Cell 15 mm, factor 0.15: 2.25 mm right of the origin; 0.5: 7.5 mm down.
        EXPECT_TRUE(w.WMFToPDF(100, 50, 10, 20, 15, 15, false, 0.15f, 0.5f));
        modDrucken::SetzePdfSeite(nullptr);
    }
    ASSERT_EQ(seite.Befehle().size(), 1u); // no frame for a later segment
    const auto &b = seite.Befehle()[0];
    const QRectF r = seite.Zustaende()[b.zustand].transform.mapRect(b.pfad.boundingRect());
    EXPECT_NEAR(r.left() / pxmm, 12.25, 0.15);
    EXPECT_NEAR(r.top() / pxmm, 27.5, 0.15);
    EXPECT_NEAR(r.width() / pxmm, 100, 0.15);
    EXPECT_NEAR(r.height() / pxmm, 50, 0.15);
}

TEST_F(SeitenTest, OutputNames)
{
    struct Fall {
        const char *projekt; // nullptr: no cover-sheet row
        QString anlage;
        QString erwartet;
    };
    const QString ae = QString(QChar(0x00E4));
    const std::vector<Fall> faelle = {
        {nullptr, QStringLiteral("Halle 1"), QStringLiteral("Plan_NoNome_NoName.pdf")},
        {"Neubau/Ost", QStringLiteral("UV:1"), QStringLiteral("Plan_Neubau_Ost_UV_1.pdf")},
        {"Zeile\nzwei", QStringLiteral("A\tB"), QStringLiteral("Plan_Zeile_zwei_A_B.pdf")},
        // 300 "ä": the base is cut to 250 characters, then so far that the name fits 255 bytes.
        {"ää", QString(), QStringLiteral("Plan_") + ae.repeated(123) + QStringLiteral(".pdf")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.erwartet.left(40).toStdString());
        seitentest::ProjektAnlegen(umgebung, {f.projekt != nullptr, false});
        if (f.projekt) {
            const QString name =
                QString::fromUtf8(f.projekt) == QStringLiteral("ää") ? ae.repeated(300) : QString::fromUtf8(f.projekt);
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("UPDATE Deckblatt SET Projektname = ?"), {name}));
        }
        const QString basis = modDrucken::AusgabeBasisname(f.anlage);
        EXPECT_LE(basis.size(), 250);
        const QString datei = modDrucken::AusgabeDateiname(QStringLiteral("Plan_"), basis, QStringLiteral(".pdf"));
        EXPECT_EQ(datei, f.erwartet);
        EXPECT_LE(datei.toUtf8().size(), 255);
    }
    // Joined first, then cut: a project name of 300 "a" leaves 250 "a" and no plan name.
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("UPDATE Deckblatt SET Projektname = ?"), {QString(300, 'a')}));
    EXPECT_EQ(modDrucken::AusgabeBasisname(QStringLiteral("Halle")), QString(250, 'a'));
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("UPDATE Deckblatt SET Projektname = ?"), {QStringLiteral("Haus")}));
    EXPECT_EQ(modDrucken::AusgabeBasisname(QStringLiteral("Halle")), QStringLiteral("Haus_Halle"));
}

} // namespace
