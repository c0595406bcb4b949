// Printing the layout plan on one page: the PDF page with its scales and title block, the printer
// path, the refusals, and the view of the plan unchanged afterwards.
#include "../print/SeitenUmgebung.h"
#include "VAPMusterplan.h"
#include "clsPdfDruck.h"
#include "modDruckenPDF.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QRegularExpression>

using namespace plantest;

namespace {
// Boxes in mm (left, top, right, bottom) of every occurrence of the word on page 1.
QList<QRectF> WortBoxen(const QString &pdf, const QString &wort)
{
    const QString html = seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf,
                                                                          QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">%1</word>")
                                    .arg(QRegularExpression::escape(wort)));
    QList<QRectF> r;
    const double mm = 25.4 / 72.0;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        r << QRectF(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                    QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
    }
    return r;
}
} // namespace

class VAPDruck : public MusterplanTest {
protected:
    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    kxpgrid::clsPdfDruck pdf;

    void SetUp() override
    {
        MusterplanTest::SetUp();
        umgebung = std::make_unique<kxptest::TempUmgebung>();
        seitentest::ProjektAnlegen(*umgebung, {});
        plan().ZoomFaktor(2.0f);
        plan().VAP_SetDrawParam(30, 40, 800, 600, true);
        plan().VAP_PrintParamUpdate();
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        seitentest::ProjektSchliessen();
        umgebung.reset();
        MusterplanTest::TearDown();
    }
    void AnsichtUnveraendert()
    {
        qint32 l = 0, t = 0, w = 0, h = 0;
        plan().VAP_GetDrawParam(l, t, w, h);
        EXPECT_EQ(QList<qint32>({l, t, w, h}), QList<qint32>({30, 40, 800, 600}));
        EXPECT_FLOAT_EQ(plan().ZoomFaktor(), 2.0f);
    }
};

TEST_F(VAPDruck, PdfPageWithScalesAndTitleBlock)
{
    // 500 x 600 mm on A4 landscape: factor 128 / 600, the area's corner 10 mm right of and below
    // the margins 5 and 15.
    const float f = plan().VAP_PrintFaktor();
    ASSERT_NEAR(f, 128.0f / 600.0f, 1e-5);
    const QPointF ecke(15, 25);
    const QPointF feld1 = VAPPos(ls1);
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
    const QString datei = umgebung->Datei(QStringLiteral("VAP_UV1.pdf"));
    QFile(datei).open(QIODevice::WriteOnly); // an old file of that name is replaced
    ASSERT_TRUE(plan().VAP_PrintPlan(false, &pdf, datei));
    AnsichtUnveraendert();
    EXPECT_EQ(VAPPos(ls1), feld1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_FALSE(pdf.DokumentOffen());

    EXPECT_EQ(seitentest::Seitengroessen(datei), QStringList({"842 x 595"}));
    const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    for (const char *t : {"UV1", "Neubau Halle", "Blatt 1", "von 1 Bl."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
    // The duct along the left edge prints its name whole.
    EXPECT_EQ(WortBoxen(datei, QStringLiteral("Kanal")).size(), 1) << text.toStdString();
    // Top labels every 50 mm up to 500, centred on their tick, their top 4 mm above the edge;
    // left labels up to 600, centred 4.5 mm left of the edge, their top 1.5 mm above the tick.
    for (int s = 0; s <= 600; s += 50) {
        const QList<QRectF> boxen = WortBoxen(datei, QString::number(s));
        bool oben = false, links = false;
        for (const QRectF &b : boxen) {
            oben |= std::abs(b.center().x() - (ecke.x() + s * f)) < 0.5 && std::abs(b.top() - (ecke.y() - 4)) < 1.0;
            links |= std::abs(b.center().x() - (ecke.x() - 4.5)) < 0.5 &&
                     std::abs(b.top() - (ecke.y() + s * f - 1.5)) < 1.0;
        }
        EXPECT_EQ(oben, s <= 500) << s;
        EXPECT_TRUE(links) << s;
        // About 4 mm high on paper.
        ASSERT_FALSE(boxen.isEmpty()) << s;
        EXPECT_NEAR(boxen[0].height(), 4.5, 1.0) << s;
    }
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), datei,
                                                     AusgabeOrdner() + QStringLiteral("/vap_druck_pdf")});
}

TEST_F(VAPDruck, PrinterPageOnTheTestPrinter)
{
    const QString datei = umgebung->Datei(QStringLiteral("drucker.pdf"));
    seitentest::TestDrucker drucker(datei);
    ASSERT_TRUE(plan().VAP_PrintPlan(true, nullptr, QString()));
    AnsichtUnveraendert();
    EXPECT_EQ(drucker.drucker.pageLayout().orientation(), QPageLayout::Landscape);
    // The title block ended the print job.
    EXPECT_EQ(seitentest::Seitengroessen(datei), QStringList({"842 x 595"}));
    const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    EXPECT_TRUE(text.contains(QStringLiteral("UV1")));
    EXPECT_TRUE(text.contains(QStringLiteral("550")));
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                     QStringLiteral("-singlefile"), datei,
                                                     AusgabeOrdner() + QStringLiteral("/vap_druck_drucker")});
}

TEST_F(VAPDruck, RefusalsLeaveThePlanAsItWas)
{
    struct Fall {
        const char *name;
        bool drucker;
        const char *papier;
        bool ordner;     // a folder stands where the PDF file goes
        bool pdfStarten; // the PDF engine runs
        const char *text, *titel;
    };
    const Fall faelle[] = {
        {"printer refuses A2", true, "A2", false, true, "sind für den ausgewählten Drucker nicht zulässig!", "Fehler"},
        {"file cannot be removed", false, "A4", true, true, "konnte nicht erstellt werden!", "kalvex pro"},
        {"no PDF engine", false, "A4", false, false, "Das PDF-Dokument konnte nicht begonnen werden.", "kalvex pro"},
    };
    const QString druckdatei = umgebung->Datei(QStringLiteral("drucker.pdf"));
    seitentest::TestDrucker drucker(druckdatei);
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        meldungen.Anfragen.clear();
        plan().Set_VAP_Papier(QString::fromLatin1(c.papier), QStringLiteral("Q"));
        const QString datei = umgebung->Datei(QStringLiteral("fall.pdf"));
        QDir(datei).removeRecursively();
        if (c.ordner)
            QDir().mkpath(datei);
        modDrucken::PDFBeenden();
        if (c.pdfStarten)
            ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
        EXPECT_FALSE(plan().VAP_PrintPlan(c.drucker, &pdf, datei));
        AnsichtUnveraendert();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.text))) << meldungen.Anfragen[0].Text.toStdString();
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QString::fromUtf8(c.titel));
        EXPECT_FALSE(QFileInfo(datei).isFile());
    }
    EXPECT_FALSE(QFileInfo::exists(druckdatei)); // no print job was begun
}

// A fresh data folder has no "Dokumente" yet: the first PDF makes the folder it is written into.
TEST(PdfDruck, TheFirstDocumentMakesItsFolder)
{
    QTemporaryDir tmp;
    ASSERT_TRUE(tmp.isValid());
    const QString datei = tmp.path() + QStringLiteral("/Dokumente/Plan_Haus_Netz.pdf");
    kxpgrid::clsPdfDruck pdf;
    ASSERT_TRUE(pdf.Starten());
    EXPECT_TRUE(pdf.DokumentBeginnen(datei));
    pdf.Beenden();
    EXPECT_TRUE(QFileInfo::exists(datei));
}
