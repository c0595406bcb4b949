// The circuit-diagram window: opening through the registry, selection by click, edit tools,
// zoom, paper and factor, the information pane, double-click editing, properties and printing.
#include "SlpFenster.h"
#include "SlpFixture.h"
#include "FensterRegister.h"
#include "clsPdfDruck.h"
#include "clsSicherung.h"
#include "fpNumFeld.h"
#include "frmVP_Stromlaufplan.h"
#include "modDruckenPDF.h"
#include "modFPButton.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QAction>
#include <QApplication>
#include <optional>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>

namespace slptest {
// Receives the files handed to the desktop's opener.
class SlpOeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void oeffne(const QUrl &url) { Urls << url; }
};
} // namespace slptest

using namespace slptest;
using kxpgrid::frmVP_Stromlaufplan;

namespace {

class SlpFensterTest : public SlpTest {
protected:
    Editor editor;
    drucktest::Host host;
    drucktest::DruckerListe drucker;
    kxpgrid::clsPdfDruck pdf;
    SlpOeffner oeffner;
    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    std::unique_ptr<IfrmVP_Stromlaufplan> fenster;

    void SetUp() override
    {
        SlpTest::SetUp();
        umgebung = std::make_unique<kxptest::TempUmgebung>();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        kxp::SetzeDruckerListe(&drucker);
        host.Pdf = &pdf;
    }
    void TearDown() override
    {
        fenster.reset();
        modDrucken::PDFBeenden();
        kxp::SetzeDruckerListe(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        umgebung.reset();
        SlpTest::TearDown();
    }
    // Opens the window through the registry and shows it (not modally).
    frmVP_Stromlaufplan &Oeffnen()
    {
        fenster = kxpgrid::ErzeugeFenster<IfrmVP_Stromlaufplan>(nullptr);
        auto *f = dynamic_cast<frmVP_Stromlaufplan *>(fenster.get());
        if (!f)
            throw std::runtime_error("kein Fenster");
        if (!f->Init(&plan(), &editor, &host))
            throw std::runtime_error("Init fehlgeschlagen");
        f->resize(1000, 700);
        f->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f));
        return *f;
    }
    // Clicks a cell of a button grid.
    static void Zelle(kxp::fpBtn *b, int i) { QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center()); }
    // Clicks the picture at raster column c and row r, at the given height within the row (0..1).
    static void Klick(frmVP_Stromlaufplan &f, double c, double r, double hoehe = 0.5)
    {
        const QPoint p(int((c + 0.5) * 150), int((r + hoehe) * 60));
        QTest::mouseClick(f.pbNetz(), Qt::LeftButton, {}, p);
    }
    void Grab(QWidget &w, const QString &name)
    {
        EXPECT_TRUE(w.grab().save(SlpAusgabe() + QStringLiteral("/") + name + QStringLiteral(".png")));
    }
};

// Resizing and maximising keep the drawing: the blue labels are still in the grabbed picture.
TEST_F(SlpFensterTest, KeepsTheDiagramWhenResizedOrMaximised)
{
    DreiAbgaenge();
    frmVP_Stromlaufplan &f = Oeffnen();
    const auto blau = [&] {
        const QImage b = f.pbNetz()->grab().toImage();
        int n = 0;
        for (int y = 0; y < b.height(); ++y)
            for (int x = 0; x < b.width(); ++x) {
                const QColor c = b.pixelColor(x, y);
                n += c.blue() > 150 && c.red() < 100 && c.green() < 100;
            }
        return n;
    };
    const int vorher = blau();
    ASSERT_GT(vorher, 100);
    f.resize(1150, 780);
    QCoreApplication::processEvents();
    EXPECT_GE(blau(), vorher * 9 / 10);
    Grab(f, QStringLiteral("fenster_groesser"));
    f.showMaximized();
    QTest::qWait(50);
    QCoreApplication::processEvents();
    EXPECT_GE(blau(), vorher * 9 / 10);
    Grab(f, QStringLiteral("fenster_maximiert"));
}

TEST_F(SlpFensterTest, OpensOnTheRootWithTheHundredPercentZoomAndClicksSelectUpperOrLowerOutgoing)
{
    el(2).Name(QStringLiteral("UV1"));
    Mitglied(2);
    const qint32 last = Last(2, 1, QStringLiteral("Herd"));
    Mitglied(last);
    frmVP_Stromlaufplan &f = Oeffnen();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verteiler-Stromlaufplan"));
    EXPECT_TRUE(f.mnuZoomWert(2)->isChecked());
    EXPECT_EQ(f.mnuZoomWert(2)->text(), QStringLiteral("100 %"));
    EXPECT_EQ(f.Auswahl().lngObjektID, 2);
    EXPECT_EQ(f.Auswahl().lngModus, 2);

    // Feed (upper) and the outgoing (lower) share column 1 of row 1.
    Klick(f, 1, 1, 0.3);
    EXPECT_EQ(f.Auswahl().lngAbgang, 0);
    EXPECT_FALSE(f.Auswahl().blnUnten);
    EXPECT_FLOAT_EQ(f.Auswahl().sngZeile, 0.7f);
    EXPECT_EQ(f.shpRect().height(), 78); // 1.3 rows
    EXPECT_EQ(f.shpRect().top(), 42);
    Klick(f, 1, 1, 0.7);
    EXPECT_EQ(f.Auswahl().lngAbgang, 1);
    EXPECT_TRUE(f.Auswahl().blnUnten);
    EXPECT_EQ(f.shpRect().top(), 60);
    // An empty cell keeps the selection.
    Klick(f, 4, 4);
    EXPECT_EQ(f.Auswahl().lngAbgang, 1);
    Klick(f, 1, 2);
    EXPECT_EQ(f.Auswahl().lngObjektID, last);
    EXPECT_EQ(f.shpRect().height(), 60);

    // The pane shows the plan and the selection.
    Zelle(f.fpbToolTip(), 0);
    EXPECT_TRUE(f.fgTT()->isVisible());
    EXPECT_EQ(f.fgTT()->item(1, 3)->text(), QStringLiteral("Herd"));
    EXPECT_EQ(f.fgTT()->item(0, 5)->text(), QStringLiteral("1x"));
    Grab(f, QStringLiteral("fenster_100"));
    f.mnuZoomWert(0)->trigger();
    EXPECT_EQ(plan().ZoomFaktor(), 0.5f);
    EXPECT_EQ(f.Auswahl().lngObjektID, last); // the selection follows the zoom
    EXPECT_EQ(f.shpRect().height(), 30);
    Grab(f, QStringLiteral("fenster_50"));
    // "Vollbild" on this tiny plan is capped at 150 %.
    f.mnuZoomWert(5)->trigger();
    EXPECT_TRUE(f.mnuZoomWert(4)->isChecked());
    EXPECT_EQ(plan().ZoomFaktor(), 1.5f);

    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
}

TEST_F(SlpFensterTest, EditToolsMoveMirrorAndRestoreTheArrangement)
{
    Mitglied(2);
    Abgaenge(2, 2);
    frmVP_Stromlaufplan &f = Oeffnen();
    // Nothing selected that is a board: the tools refuse with a hint.
    const qint32 z = PlanZweig(2, 2, {KlassenID::Sicherung});
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    f.SelectByObject(&el(Geraete(z)[0]), 1, true);
    meldungen.Anfragen.clear();
    Zelle(f.fpbEdit(), 0);
    ASSERT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Es ist keine Verteilung ausgewählt!")});
    EXPECT_FALSE(editor.blnChanged);

    // Outgoing 2 (column 3) moves left and the selection follows it into column 2.
    f.SelectByObject(&el(2), 2, true);
    ASSERT_EQ(f.Auswahl().lngAbgang, 2);
    Zelle(f.fpbEdit(), 0);
    EXPECT_EQ(Cfg(2, 2), std::make_pair(2, 1));
    EXPECT_EQ(Cfg(2, 1), std::make_pair(3, 1));
    EXPECT_EQ(f.Auswahl().lngAbgang, 2);
    EXPECT_EQ(f.Auswahl().sngSpalte, 2);
    EXPECT_TRUE(editor.blnChanged);
    EXPECT_FALSE(f.fpbEdit()->CellValue(0));
    Zelle(f.fpbEdit(), 1);
    EXPECT_EQ(Cfg(2, 2), std::make_pair(3, 1));
    Zelle(f.fpbEdit(), 2);
    EXPECT_EQ(Cfg(2, 2).second, -1);

    // The standard arrangement asks first; No keeps everything.
    editor.blnChanged = false;
    meldungen.Anfragen.clear();
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    Zelle(f.fpbEdit(), 3);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text,
              QStringLiteral("Soll die Anordnung der Elemente\r\nauf den Ursprungszustand zurücksetzt werden?"));
    EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
    EXPECT_EQ(Cfg(2, 2).second, -1);
    EXPECT_FALSE(editor.blnChanged);
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    Zelle(f.fpbEdit(), 3);
    EXPECT_EQ(Cfg(2, 2), std::make_pair(3, 1));
    EXPECT_EQ(f.Auswahl().lngObjektID, 2);
    EXPECT_TRUE(editor.blnChanged);

    // The BMK tool renumbers through the editor.
    Zelle(f.fpbFunktionen(), 3);
    EXPECT_EQ(editor.bmkSetzen, 1);
}

TEST_F(SlpFensterTest, PaperAndFactorEntryKeepTheFactorInRange)
{
    Mitglied(2);
    PlanZweig(2, 1, std::vector<short>(7, KlassenID::Schalter)); // raster rows 10
    plan().Set_SLP_Papier(QStringLiteral("A1"), QStringLiteral("Q"));
    plan().SLP_PrintFaktor(1.0f);
    frmVP_Stromlaufplan &f = Oeffnen();
    // The stored A1 is not offered: A4 is shown and stored, and that is no change of the network.
    EXPECT_EQ(f.cmbPapier()->currentText(), QStringLiteral("A4"));
    EXPECT_EQ(plan().SLP_Papiergroesse(), QStringLiteral("A4"));
    EXPECT_FALSE(editor.blnChanged);
    // A4 landscape allows 20 to 86 %; the factor 1.0 came down to 86 %.
    EXPECT_EQ(f.fpDruckFaktor()->MinValue(), 20);
    EXPECT_EQ(f.fpDruckFaktor()->MaxValue(), 86);
    EXPECT_EQ(f.fpDruckFaktor()->Value(), 86);
    EXPECT_FLOAT_EQ(plan().SLP_PrintFaktor(), 0.86f);

    f.cmbPapier()->setCurrentIndex(1);
    emit f.cmbPapier()->activated(1); // "A3"
    const double a3max = f.fpDruckFaktor()->MaxValue();
    EXPECT_GT(a3max, 86);
    f.cmbFormat()->setCurrentIndex(1);
    emit f.cmbFormat()->activated(1); // "hoch"
    EXPECT_EQ(plan().SLP_Papierformat(), QStringLiteral("H"));
    EXPECT_NE(f.fpDruckFaktor()->MaxValue(), a3max);

    // A typed value outside the range is replaced by the plan's factor when the typing ends.
    QLineEdit *feld = f.fpDruckFaktor()->Eingabe();
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("500"));
    QTest::keyClick(feld, Qt::Key_Tab);
    EXPECT_EQ(f.fpDruckFaktor()->Value(), kxp::Round(plan().SLP_PrintFaktor() * 100.0));
    feld->setFocus();
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("50"));
    QTest::keyClick(feld, Qt::Key_Tab);
    EXPECT_FLOAT_EQ(plan().SLP_PrintFaktor(), 0.5f);
}

TEST_F(SlpFensterTest, DoubleClickEditsLoadsAndDevicesButNotBoards)
{
    Mitglied(2);
    const qint32 last = Last(2, 1, QStringLiteral("Herd"));
    Mitglied(last);
    const qint32 z = PlanZweig(2, 2, {KlassenID::Sicherung});
    clsNetzElement *lastBoard = nullptr;
    qint32 lastAbgang = 0;
    kxpgrid::FensterErsatz<IfrmVerbraucher> ld(
        [&](QWidget *) { return std::make_unique<LastDialog>(&lastBoard, &lastAbgang, true); });
    frmVP_Stromlaufplan &f = Oeffnen();

    f.SelectByObject(&el(last), 1, true);
    QTest::mouseDClick(f.pbNetz(), Qt::LeftButton, {}, f.shpRect().center());
    EXPECT_EQ(lastBoard, &el(2));
    EXPECT_EQ(lastAbgang, 1);
    EXPECT_TRUE(editor.blnChanged);

    const qint32 fuse = Geraete(z)[0];
    f.SelectByObject(&el(fuse), 1, true);
    QTest::mouseDClick(f.pbNetz(), Qt::LeftButton, {}, f.shpRect().center());
    ASSERT_EQ(editor.bearbeitet.size(), 1u);
    EXPECT_EQ(editor.bearbeitet[0], &el(fuse));

    f.SelectByObject(&el(2), 0, false);
    lastBoard = nullptr;
    QTest::mouseDClick(f.pbNetz(), Qt::LeftButton, {}, f.shpRect().center());
    EXPECT_EQ(editor.bearbeitet.size(), 1u);
    EXPECT_EQ(lastBoard, nullptr);
}

TEST_F(SlpFensterTest, PropertiesTakeTheDialogsValuesAndMarkTheNetworkChanged)
{
    Mitglied(2);
    frmVP_Stromlaufplan &f = Oeffnen();
    {
        // A dialog that cannot be made ends the menu as a failed Init.
        kxpgrid::FensterErsatz<IfrmVerteilerplan> keiner([](QWidget *) { return nullptr; });
        f.mnuSLPParam()->trigger();
    }
    EXPECT_EQ(plan().Name(), QStringLiteral("UV1"));
    EXPECT_FALSE(editor.blnChanged);
    kxpgrid::FensterErsatz<IfrmVerteilerplan> pd([&](QWidget *) {
        auto d = std::make_unique<PlanDialog>();
        d->werte = {QStringLiteral("UV7"), QStringLiteral("=A1"), QStringLiteral("Hager"), QStringLiteral("FWB")};
        return d;
    });
    f.mnuSLPParam()->trigger();
    QString her, typ;
    plan().GetData(her, typ);
    EXPECT_EQ(QStringList({plan().Name(), plan().BMK_Anlage(), her, typ}),
              QStringList({"UV7", "=A1", "Hager", "FWB"}));
    EXPECT_TRUE(editor.blnChanged);
}

TEST_F(SlpFensterTest, InformationPaneTexts)
{
    Mitglied(2);
    const LeiterFlags l123{false, true, true, true}, l2{false, false, true, false};
    const qint32 z1 = PlanZweig(2, 1, {KlassenID::Leitungsschutzschalter}, QStringLiteral("Licht"));
    const qint32 z2 = PlanZweig(2, 2, {KlassenID::Schalter}, QStringLiteral("Steckdosen"));
    ASSERT_TRUE(el(z1).Set_Verschaltung(0, l123, 1));
    ASSERT_TRUE(el(z2).Set_Verschaltung(2, l2, 1));
    auto &ls = el<clsSicherung>(Geraete(z1)[0]);
    ls.AnzahlPole(1);
    ls.AnzahlGeraete(3);
    el(Geraete(z2)[0]).Name(QStringLiteral("Haupt\r\nschalter"));
    frmVP_Stromlaufplan &f = Oeffnen();
    struct Fall {
        qint32 id, abgang;
        int r, c;
        const char *text;
    } faelle[] = {
        {2, 1, 0, 5, "L1 / L2 / L3 / N / PE"},
        {2, 1, 1, 4, "nach:"},
        {2, 1, 1, 5, "Licht"},
        {2, 2, 0, 5, "L2 / PEN"},
        {Geraete(z1)[0], 1, 1, 5, "1-polig, 3 Stck."},
        {Geraete(z1)[0], 1, 0, 3, "Licht"},
        {Geraete(z2)[0], 1, 1, 3, "Haupt schalter"},
    };
    for (const Fall &fa : faelle) {
        f.SelectByObject(&el(fa.id), fa.abgang, true);
        const QTableWidgetItem *it = f.fgTT()->item(fa.r, fa.c);
        EXPECT_EQ(it ? it->text() : QString(), QString::fromUtf8(fa.text)) << fa.text;
    }
    EXPECT_EQ(f.fgTT()->item(0, 0)->text(), QStringLiteral("Verteilung:"));
    EXPECT_EQ(f.fgTT()->item(0, 0)->background().color(), QColor(230, 230, 230));
}

TEST_F(SlpFensterTest, PrintToolChecksTheFactorAndWritesTheNamedPdf)
{
    Mitglied(2);
    Abgaenge(2, 12); // largest column 13: two pages of 7 columns on A4 landscape at factor 1
    frmVP_Stromlaufplan &f = Oeffnen();
    ASSERT_EQ(plan().SLP_PrintSpaltenProSeite(), 7);
    ASSERT_EQ(plan().SLP_PrintAnzahlSeiten(), 2);
    const QString datei = kxp::GlobalePfade().strDokumentePfad + QStringLiteral("/SLP_UV1_NoNome_NoName.pdf");

    // A factor outside the range: refused, nothing written.
    plan().SLP_PrintFaktor(3.0f);
    meldungen.Anfragen.clear();
    EXPECT_FALSE(f.StromlaufplanDrucken());
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Ungültiger Faktor!\r\nBitte korrigieren Sie die Einstellung.")});
    plan().SLP_PrintFaktor(1.0f);

    short antwortRueckgabe = 0; // the printer choice: cancelled first
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> pr([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = antwortRueckgabe;
        return a;
    });
    EXPECT_TRUE(f.StromlaufplanDrucken());
    EXPECT_FALSE(QFileInfo::exists(datei));

    antwortRueckgabe = 1;
    meldungen.Anfragen.clear();
    EXPECT_TRUE(f.StromlaufplanDrucken());
    ASSERT_TRUE(QFileInfo::exists(datei)) << meldungen.Texte().join('|').toStdString();
    ASSERT_EQ(oeffner.Urls.size(), 1);
    EXPECT_EQ(oeffner.Urls[0].toLocalFile(), datei);
    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {datei});
    ASSERT_TRUE(info.waitForFinished());
    const QString i = QString::fromUtf8(info.readAllStandardOutput());
    EXPECT_TRUE(i.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n")))) << i.toStdString();
    EXPECT_TRUE(i.contains(QRegularExpression(QStringLiteral("Page size:\\s+84[12](\\.\\d+)? x 595(\\.\\d+)? pts"))))
        << i.toStdString();
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished());
    const QStringList seiten = QString::fromUtf8(text.readAllStandardOutput()).split(QChar(0x0c));
    ASSERT_GE(seiten.size(), 2);
    const QStringList s1 = seiten[0].simplified().split(' '), s2 = seiten[1].simplified().split(' ');
    for (int k = 1; k <= 7; ++k) {
        EXPECT_TRUE(s1.contains(QString::number(k))) << k;
        EXPECT_TRUE(s2.contains(QString::number(k + 7))) << k + 7;
    }
    QProcess bild;
    bild.start(QStringLiteral("pdftoppm"),
               {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"), datei, SlpAusgabe() + QStringLiteral("/druck_seite")});
    EXPECT_TRUE(bild.waitForFinished());
    // The draw window is back on the screen.
    EXPECT_FALSE(n().isPrintmodus_SLP());
}

TEST_F(SlpFensterTest, TallDiagramWhoseLargestFactorIsBelowTwentyPercentCanBePrinted)
{
    // 52 devices under the root: raster rows 55, largest factor 143 / (56 x 15) = 0.170.
    Mitglied(2);
    PlanZweig(2, 1, std::vector<short>(52, KlassenID::Schalter));
    frmVP_Stromlaufplan &f = Oeffnen();
    EXPECT_EQ(f.fpDruckFaktor()->MinValue(), 17);
    EXPECT_EQ(f.fpDruckFaktor()->MaxValue(), 17);
    EXPECT_FLOAT_EQ(plan().SLP_PrintFaktor(), 0.17f);
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> pr([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 0;
        return a;
    });
    meldungen.Anfragen.clear();
    EXPECT_TRUE(f.StromlaufplanDrucken());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
}

} // namespace


#include "test_slp_fenster.moc"

// The print and save cells take no focus: a press ends the typing of the print factor first, so
// that both act on the factor shown. A text the field refuses stops the cell with the field's one
// message; a number outside the paper's range stops the cell too, with the range message, and the
// field shows the plan's factor again.
TEST_F(SlpFensterTest, PrintAndSaveCellsActOnTheFactorShown)
{
    Mitglied(2);
    Abgaenge(2, 12);
    plan().SLP_PrintFaktor(0.8f);
    frmVP_Stromlaufplan &f = Oeffnen();
    ASSERT_FLOAT_EQ(plan().SLP_PrintFaktor(), 0.8f);
    std::optional<float> gedruckt, gespeichert;
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> pr([&](QWidget *) {
        gedruckt = plan().SLP_PrintFaktor();
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 0; // the printer choice cancelled: nothing printed
        return a;
    });
    host.BeimSpeichern = [&] { gespeichert = plan().SLP_PrintFaktor(); };
    struct Fall {
        const char *getippt;
        int zelle;             // 0 print, 1 save
        std::optional<float> faktor; // the factor the cell acted on; none: it did not act
        const char *text;      // the field afterwards
        const char *meldung;
    };
    const Fall faelle[] = {
        {"50", 0, 0.5f, "50", nullptr},
        {"60", 1, 0.6f, "60", nullptr},
        {"5a", 0, std::nullopt, "60", "wurde nicht übernommen"},
        {"5a", 1, std::nullopt, "60", "wurde nicht übernommen"},
        {"500", 0, std::nullopt, "60", "muss zwischen"},
        {"500", 1, std::nullopt, "60", "muss zwischen"},
    };
    QLineEdit *feld = f.fpDruckFaktor()->Eingabe();
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.getippt) + (c.zelle ? " save" : " print"));
        gedruckt.reset();
        gespeichert.reset();
        meldungen.Anfragen.clear();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        Zelle(f.fpbFunktionen(), c.zelle);
        const std::optional<float> gewirkt = c.zelle == 0 ? gedruckt : gespeichert;
        EXPECT_EQ(gewirkt.has_value(), c.faktor.has_value());
        if (gewirkt && c.faktor)
            EXPECT_FLOAT_EQ(*gewirkt, *c.faktor);
        EXPECT_EQ(f.fpDruckFaktor()->Text(), QString::fromUtf8(c.text));
        EXPECT_FLOAT_EQ(plan().SLP_PrintFaktor() * 100.0f, f.fpDruckFaktor()->Value());
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join('|').toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.meldung)));
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
        }
    }
    Grab(f, QStringLiteral("faktor_nach_zelle"));
}

// Torn down while the print factor holds the focus (a test does not hide the window first), the
// window does not crash: the field tells nothing to a window going away.
TEST_F(SlpFensterTest, DestroyedWhileThePrintFactorHoldsTheFocus)
{
    Mitglied(2);
    for (const char *getippt : {"", "50", "5a"}) {
        SCOPED_TRACE(getippt);
        frmVP_Stromlaufplan &f = Oeffnen();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpDruckFaktor()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(getippt));
        ASSERT_EQ(QApplication::focusWidget(), feld);
        fenster.reset();
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    }
}
