// The print dialog "Drucken" with three areas: its grids, the edits written into the area table,
// the scale entry, removing areas, views and device, and the output run to PDF and to the printer.
#include "../calcwin/DruckUmgebung.h"
#include "../diagramm/BeispielNetze.h"
#include "FensterRegister.h"
#include "SeitenUmgebung.h"
#include "clsPdfDruck.h"
#include "clsNetzWMF.h"
#include "ctlNetz.h"
#include "frmVerwaltungDruckBereiche.h"
#include "modDruckenPDF.h"

#include <QApplication>
#include <cmath>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace druckverwaltung {

// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QStringList Dateien;
public slots:
    void oeffne(const QUrl &url) { Dateien << QFileInfo(url.toLocalFile()).fileName(); }
};

} // namespace druckverwaltung

namespace {

using kxpgrid::frmVerwaltungDruckBereiche;

// The main window the editor sits in, with the program's PDF engine.
class HostFenster : public QWidget, public drucktest::Host {};
constexpr int K = frmVerwaltungDruckBereiche::kKopfzeilen;

class DruckVerwaltungTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::FehlerProtokoll fehler;
    kxptest::TempUmgebung umgebung;
    druckverwaltung::Oeffner oeffner;
    kxpgrid::clsPdfDruck pdf;
    HostFenster host;
    std::unique_ptr<ctlNetz> ctl;
    std::unique_ptr<frmVerwaltungDruckBereiche> frm;

    // Three areas of the network: A4 landscape "Erdgeschoss", A2 landscape "Keller" and A4
    // landscape without title, all over the whole diagram.
    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&fehler);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        host.Pdf = &pdf;
        ctl = std::make_unique<ctlNetz>(&host, &host);
        host.resize(900, 650);
        ctl->resize(900, 650);
        host.show();
        ctl->PositionierungControls();
        ctl->Init(true);
        beispiel::MittleresNetz(*ctl->Netz());
        ctl->NetzZeichnen();
        modDrucken::InitDruckBereiche();
        Bereich(0, 4, "Erdgeschoss", QRect(0, 0, 4, 6));
        Bereich(1, 2, "Keller", QRect(0, 0, 12, 40));
        Bereich(3, 4, "", QRect(0, 5, 12, 36));
        modDrucken::Set_AktiverBereich(-1);
        meldungen.Anfragen.clear();
    }
    void TearDown() override
    {
        frm.reset();
        ctl.reset();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        modDrucken::PDFBeenden();
        modDrucken::InitDruckBereiche();
        seitentest::ProjektSchliessen();
        kxpgrid::SetzeErrPtnr(nullptr);
    }
    static void Bereich(int i, qint16 format, const char *titel, QRect zellen)
    {
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &b) {
            b.blnBelegt = true;
            b.intBereichStatus = 2;
            b.intBlattformat = format;
            b.strAusrichtung = QStringLiteral("Q");
            b.strTitel = QString::fromUtf8(titel);
            b.lngX1 = zellen.left();
            b.lngX2 = zellen.right();
            b.lngY1 = zellen.top();
            b.lngY2 = zellen.bottom();
        });
    }
    frmVerwaltungDruckBereiche &Oeffnen()
    {
        frm = std::make_unique<frmVerwaltungDruckBereiche>();
        frm->Init(ctl.get());
        frm->show();
        return *frm;
    }
    QString T(int r, int c) const
    {
        const QTableWidgetItem *it = frm->gridVerwaltung()->item(r, c);
        return it ? it->text() : QString();
    }
    const modDrucken::udtDruckbereich &B(int i) const { return *modDrucken::Druckbereich(i); }
    // The open editor of the areas grid of that kind (closed editors are removed first).
    template <class T>
    T *Editor(const QString &name = QString())
    {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        for (T *w : frm->gridVerwaltung()->viewport()->findChildren<T *>(name))
            if (w->isVisible())
                return w;
        return nullptr;
    }
    // Types into the editor of a cell of the areas grid and presses Enter; the editor, when it
    // stays open.
    QLineEdit *Tippe(int r, int c, const QString &text)
    {
        QTableWidget *g = frm->gridVerwaltung();
        g->setCurrentCell(r, c);
        g->editItem(g->item(r, c));
        auto *edit = Editor<QLineEdit>();
        if (!edit)
            return nullptr;
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
        return Editor<QLineEdit>();
    }
    void Waehle(int r, int c, const QString &text)
    {
        QTableWidget *g = frm->gridVerwaltung();
        g->setCurrentCell(r, c);
        g->editItem(g->item(r, c));
        auto *cbo = Editor<QComboBox>();
        ASSERT_NE(cbo, nullptr);
        // The box in the cell shows its entry beside its arrow, not cut ("A‹" in a column as
        // narrow as its header "Größe").
        EXPECT_GE(cbo->width(), cbo->sizeHint().width()) << c;
        cbo->setCurrentIndex(cbo->findText(text));
        QTest::keyClick(cbo, Qt::Key_Return);
        QApplication::processEvents();
    }
};

TEST_F(DruckVerwaltungTest, AreasViewAndOptionsViewOfThreeAreas)
{
    modDrucken::BereichSetzen(1, [](modDrucken::udtDruckbereich &b) { b.blnDruckTabelle = true; });
    frmVerwaltungDruckBereiche &f = Oeffnen();
    QTableWidget *g = f.gridVerwaltung();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Drucken"));
    EXPECT_EQ(f.cmdWeiter()->text(), QStringLiteral("PDF-Datei erstellen"));
    EXPECT_TRUE(f.optPDF()->isChecked());
    ASSERT_EQ(g->rowCount(), K + 3);
    // Two header rows, equal neighbours merged across columns.
    EXPECT_EQ((QStringList{T(0, 0), T(0, 2), T(0, 4), T(0, 6)}),
              (QStringList{" ", "Blattformat", "Maßstab", "Bezeichnungen drucken"}));
    EXPECT_EQ((std::vector<int>{g->columnSpan(0, 0), g->columnSpan(0, 2), g->columnSpan(0, 4), g->columnSpan(0, 6),
                                g->columnSpan(1, 0)}),
              (std::vector<int>{2, 2, 2, 3, 1}));
    EXPECT_EQ((QStringList{T(1, 0), T(1, 1), T(1, 2), T(1, 3), T(1, 4), T(1, 5), T(1, 6), T(1, 7), T(1, 8)}),
              (QStringList{"Bereich", "Titel", "Größe", "Ausrichtung", "empfohlen", "verwendet", "Knoten", "Zweig",
                           "BMK"}));
    struct Zeile {
        int bereich;
        const char *titel, *format;
    };
    const std::vector<Zeile> zeilen = {{0, "Erdgeschoss", "A4"}, {1, "Keller", "A2"}, {3, "", "A4"}};
    for (size_t k = 0; k < zeilen.size(); ++k) {
        const int r = K + static_cast<int>(k);
        const modDrucken::udtDruckbereich &b = B(zeilen[k].bereich);
        SCOPED_TRACE(zeilen[k].titel);
        EXPECT_EQ(g->item(r, 0)->background().color(),
                  QColor(b.lngFarbe & 0xFF, (b.lngFarbe >> 8) & 0xFF, (b.lngFarbe >> 16) & 0xFF));
        EXPECT_EQ(T(r, 1), QString::fromUtf8(zeilen[k].titel));
        EXPECT_EQ(T(r, 2), QString::fromLatin1(zeilen[k].format));
        EXPECT_EQ(T(r, 3), QStringLiteral("quer"));
        // A used scale of 0 shows the recommended one in both columns.
        EXPECT_GT(b.sngMassstabEmpfohlen, 0.0f);
        EXPECT_EQ(b.sngMassstabVerwendet, b.sngMassstabEmpfohlen);
        EXPECT_EQ(T(r, 4), QString::number(qRound(b.sngMassstabEmpfohlen * 100)));
        EXPECT_EQ(T(r, 5), T(r, 4));
        EXPECT_EQ(g->item(r, 6)->checkState(), Qt::Checked); // node labels by default
        EXPECT_EQ(g->item(r, 7)->checkState(), Qt::Unchecked);
    }
    // No area was active: the last row is selected and its area becomes the active one.
    EXPECT_EQ(f.AusgewaehlteZeile(), K + 2);
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), 3);
    EXPECT_TRUE(f.cmdLoeschen()->isEnabled());
    f.grab().save(KXP_AUSGABE("druckverwaltung_bereiche.png"));

    // The device changes the button at once, the caption at the next view change.
    f.optDrucken()->setEnabled(true);
    QTest::mouseClick(f.optDrucken(), Qt::LeftButton);
    EXPECT_EQ(f.cmdWeiter()->text(), QStringLiteral("Drucken"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Drucken"));
    QTest::mouseClick(f.optPDF(), Qt::LeftButton);
    QTest::mouseClick(f.cmdWeiter(), Qt::LeftButton);
    EXPECT_EQ(f.Ansicht(), 1);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Optionen (PDF-Datei erstellen)"));
    EXPECT_EQ(f.cmdAusgabe()->text(), QStringLiteral("Dokumente\nerstellen"));
    EXPECT_TRUE(f.fraDruckoptionen()->isVisible());
    EXPECT_FALSE(f.fraVerwaltung()->isVisible());
    QTableWidget *o = f.gridDruckOptionen();
    ASSERT_EQ(o->rowCount(), 3);
    EXPECT_EQ((QStringList{o->horizontalHeaderItem(0)->text(), o->horizontalHeaderItem(1)->text(),
                           o->horizontalHeaderItem(2)->text()}),
              (QStringList{"Plan", "Tabelle", "Titel"}));
    EXPECT_EQ(o->item(1, 1)->checkState(), Qt::Checked);
    EXPECT_EQ(o->item(1, 0)->checkState(), Qt::Unchecked);
    EXPECT_EQ(o->item(1, 2)->text(), QStringLiteral("Keller"));
    for (QCheckBox *c : {f.chkDeckblatt(), f.chkStuecklistenNA(), f.chkStuecklistenGes()})
        EXPECT_FALSE(c->isChecked()) << c->text().toStdString();
    f.grab().save(KXP_AUSGABE("druckverwaltung_optionen.png"));
    // A tick not put out is lost when the view is entered again.
    o->item(0, 0)->setCheckState(Qt::Checked);
    QTest::mouseClick(f.cmdZurueck(), Qt::LeftButton);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("PDF-Datei erstellen"));
    QTest::mouseClick(f.cmdWeiter(), Qt::LeftButton);
    EXPECT_EQ(o->item(0, 0)->checkState(), Qt::Unchecked);
    EXPECT_TRUE(fehler.Aufrufe.empty());
}

TEST_F(DruckVerwaltungTest, EditsAreWrittenIntoTheAreaTable)
{
    frmVerwaltungDruckBereiche &f = Oeffnen();
    QTableWidget *g = f.gridVerwaltung();
    EXPECT_EQ(Tippe(K, 1, QStringLiteral("Obergeschoss")), nullptr);
    EXPECT_EQ(B(0).strTitel, QStringLiteral("Obergeschoss"));
    // The tick sits in the middle of its cell; a click anywhere in the cell toggles it once, a
    // real press and release as a planner's mouse gives them, in a row other than the current.
    struct Klick {
        int zeile, spalte;
        QPoint (*wo)(const QRect &);
        bool modDrucken::udtDruckbereich::*haken;
    };
    using DB = modDrucken::udtDruckbereich;
    const Klick klicks[] = {
        {1, 8, [](const QRect &r) { return r.center(); }, &DB::blnBezBMK},
        {1, 8, [](const QRect &r) { return r.topLeft() + QPoint(3, 3); }, &DB::blnBezBMK},
        {0, 7, [](const QRect &r) { return r.bottomRight() - QPoint(3, 3); }, &DB::blnBezZweig},
        {1, 7, [](const QRect &r) { return QPoint(r.left() + 4, r.center().y()); }, &DB::blnBezZweig},
        {0, 7, [](const QRect &r) { return r.center(); }, &DB::blnBezZweig},
    };
    for (const Klick &k : klicks) {
        SCOPED_TRACE(std::to_string(k.zeile) + "/" + std::to_string(k.spalte));
        const bool vorher = B(k.zeile).*k.haken;
        const QPoint p = k.wo(g->visualItemRect(g->item(K + k.zeile, k.spalte)));
        QTest::mouseMove(g->viewport(), p);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, p);
        QTest::qWait(80);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(B(k.zeile).*k.haken, !vorher);
        EXPECT_EQ(g->item(K + k.zeile, k.spalte)->checkState() == Qt::Checked, !vorher);
        QTest::qWait(QApplication::doubleClickInterval()); // the next click is no double click
    }
    EXPECT_TRUE(g->grab().save(KXP_AUSGABE("haken_nach_klicks.png")));
    g->item(K + 1, 6)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(B(1).blnBezKnoten);

    // A typed scale; then the edit button copies the recommended one into that row only.
    const float empf0 = B(0).sngMassstabEmpfohlen;
    EXPECT_EQ(Tippe(K, 5, QStringLiteral("10")), nullptr);
    EXPECT_FLOAT_EQ(B(0).sngMassstabVerwendet, 0.1f);
    EXPECT_EQ(Tippe(K + 1, 5, QStringLiteral("10")), nullptr);
    g->setCurrentCell(K, 4);
    g->editItem(g->item(K, 4));
    auto *knopf = Editor<QToolButton>(QStringLiteral("cmdZellknopf"));
    ASSERT_NE(knopf, nullptr);
    QTest::mouseClick(knopf, Qt::LeftButton);
    EXPECT_EQ(B(0).sngMassstabVerwendet, empf0);
    EXPECT_EQ(T(K, 5), QString::number(qRound(empf0 * 100)));
    EXPECT_FLOAT_EQ(B(1).sngMassstabVerwendet, 0.1f);

    // The same format again keeps the used scales; another format resets all of them.
    Waehle(K, 2, QStringLiteral("A4"));
    EXPECT_FLOAT_EQ(B(1).sngMassstabVerwendet, 0.1f);
    Waehle(K, 2, QStringLiteral("A3"));
    EXPECT_EQ(B(0).intBlattformat, 3);
    EXPECT_EQ(T(K, 2), QStringLiteral("A3"));
    EXPECT_EQ(B(1).sngMassstabVerwendet, B(1).sngMassstabEmpfohlen);
    EXPECT_EQ(T(K + 1, 5), T(K + 1, 4));
    Waehle(K + 2, 3, QStringLiteral("hoch"));
    EXPECT_EQ(B(3).strAusrichtung, QStringLiteral("H"));
    EXPECT_TRUE(meldungen.Anfragen.empty());
}

TEST_F(DruckVerwaltungTest, ScaleEntryIsCheckedAgainstTheRulesAndTheExactFit)
{
    frmVerwaltungDruckBereiche &f = Oeffnen();
    struct Fall {
        float exakt;
        const char *eingabe;
        bool angenommen;
        const char *meldung; // "" none
    };
    const std::vector<Fall> faelle = {
        {2.5f, "", false, ""},      {2.5f, "7", false, ""},    {2.5f, "201", false, ""},
        {2.5f, "10", true, ""},     {2.5f, "200", true, ""},   {2.5f, "1,5", false, ""},
        {0.57f, "58", false, "57"}, {0.57f, "57", true, ""},   {0.09f, "10", false, "9"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(testing::Message() << c.exakt << " " << c.eingabe);
        meldungen.Anfragen.clear();
        modDrucken::BereichSetzen(0, [&](modDrucken::udtDruckbereich &b) {
            b.sngMassstabMax = c.exakt;
            b.sngMassstabVerwendet = 0.5f;
        });
        EXPECT_EQ(f.gridVerwaltung_ValidateEdit(K, 5, QString::fromLatin1(c.eingabe)), c.angenommen);
        EXPECT_FLOAT_EQ(B(0).sngMassstabVerwendet, c.angenommen ? QString::fromLatin1(c.eingabe).toFloat() / 100 : 0.5f);
        if (*c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text,
                      QStringLiteral("Der maximal zulässige Faktor beträgt %1.").arg(QString::fromLatin1(c.meldung)));
        } else {
            EXPECT_TRUE(meldungen.Anfragen.empty());
        }
    }
    // In the grid a refused entry keeps the cell in editing; an accepted one closes it.
    modDrucken::BereichSetzen(0, [](modDrucken::udtDruckbereich &b) { b.sngMassstabMax = 2.5f; });
    QLineEdit *offen = Tippe(K, 5, QStringLiteral("7"));
    ASSERT_NE(offen, nullptr);
    offen->setText(QStringLiteral("80"));
    QTest::keyClick(offen, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FLOAT_EQ(B(0).sngMassstabVerwendet, 0.8f);
    EXPECT_EQ(T(K, 5), QStringLiteral("80"));
}

// A click in a tick cell of another row makes that row current before the tick toggles: its area
// becomes the active one, and "Löschen" then removes the area the planner just clicked.
TEST_F(DruckVerwaltungTest, AClickInATickCellMakesItsRowCurrent)
{
    for (int spalte : {6, 7, 8}) {
        SCOPED_TRACE(spalte);
        modDrucken::InitDruckBereiche();
        Bereich(0, 4, "Erdgeschoss", QRect(0, 0, 4, 6));
        Bereich(1, 2, "Keller", QRect(0, 0, 12, 40));
        Bereich(3, 4, "", QRect(0, 5, 12, 36));
        modDrucken::Set_AktiverBereich(-1);
        frmVerwaltungDruckBereiche &f = Oeffnen();
        QTableWidget *g = f.gridVerwaltung();
        ASSERT_EQ(f.AusgewaehlteZeile(), K + 2); // the last row, area 3
        const bool vorher = g->item(K, spalte)->checkState() == Qt::Checked;
        const QPoint p = g->visualItemRect(g->item(K, spalte)).center();
        QTest::mouseMove(g->viewport(), p);
        QTest::mousePress(g->viewport(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(g->viewport(), Qt::LeftButton, {}, p);
        EXPECT_EQ(g->item(K, spalte)->checkState() == Qt::Checked, !vorher);
        EXPECT_EQ(g->currentRow(), K);
        EXPECT_EQ(f.AusgewaehlteZeile(), K);
        EXPECT_EQ(modDrucken::Get_AktiverBereich(), 0);
        QTest::mouseClick(f.cmdLoeschen(), Qt::LeftButton);
        EXPECT_FALSE(B(0).blnBelegt);
        EXPECT_TRUE(B(1).blnBelegt);
        EXPECT_TRUE(B(3).blnBelegt);
        QTest::qWait(QApplication::doubleClickInterval()); // the next click is no double click
    }
}

TEST_F(DruckVerwaltungTest, RemovingAreasMovesTheSelection)
{
    frmVerwaltungDruckBereiche &f = Oeffnen();
    QTest::mouseClick(f.cmdLoeschen(), Qt::LeftButton);
    EXPECT_FALSE(B(3).blnBelegt);
    EXPECT_EQ(f.gridVerwaltung()->rowCount(), K + 2);
    EXPECT_EQ(f.AusgewaehlteZeile(), K + 1);
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), 1);
    f.gridVerwaltung()->setCurrentCell(K, 1);
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), 0);
    QTest::mouseClick(f.cmdLoeschen(), Qt::LeftButton);
    QTest::mouseClick(f.cmdLoeschen(), Qt::LeftButton);
    EXPECT_EQ(f.gridVerwaltung()->rowCount(), K);
    EXPECT_EQ(f.AusgewaehlteZeile(), -1);
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), -1);
    EXPECT_FALSE(f.cmdLoeschen()->isEnabled());
    EXPECT_TRUE(f.cmdWeiter()->isEnabled());
    QTest::mouseClick(f.cmdWeiter(), Qt::LeftButton);
    EXPECT_EQ(f.gridDruckOptionen()->rowCount(), 0);
}

TEST_F(DruckVerwaltungTest, PrinterOptionsFrameAndPrinterGrid)
{
    struct Fall {
        bool drucker;
        const char *name;
    };
    for (const Fall &c : {Fall{false, "<kein Drucker installiert>"}, Fall{true, nullptr}}) {
        SCOPED_TRACE(c.drucker);
        std::unique_ptr<seitentest::TestDrucker> drucker;
        const auto vorher = modDrucken::SetzeDruckerQuelle(nullptr);
        if (c.drucker)
            drucker = std::make_unique<seitentest::TestDrucker>(KXP_AUSGABE("druckverwaltung_drucker.pdf"));
        frmVerwaltungDruckBereiche &f = Oeffnen();
        EXPECT_EQ(f.optDrucken()->isEnabled(), c.drucker);
        QTableWidget *p = f.gridPrinter();
        EXPECT_EQ((QStringList{p->item(0, 0)->text(), p->item(1, 0)->text(), p->item(2, 0)->text()}),
                  (QStringList{"Drucker", "Auflösung DPI", "Anzahl Farben"}));
        if (c.name) {
            EXPECT_EQ(p->item(0, 1)->text(), QString::fromUtf8(c.name));
            EXPECT_TRUE(p->item(1, 1)->text().isEmpty());
        } else {
            const int dpi = drucker->drucker.resolution();
            EXPECT_EQ(p->item(1, 1)->text(), QStringLiteral("%1/%1").arg(dpi));
            // A true-colour device: the 24-bit colour count, not the largest whole number.
            EXPECT_EQ(p->item(2, 1)->text(), QStringLiteral("16.777.216"));
        }
        const int hoehe = f.height();
        QTest::mouseClick(f.cmdErweitert(), Qt::LeftButton);
        EXPECT_TRUE(f.fraVerwDrucker()->isVisible());
        EXPECT_EQ(f.height(), hoehe + f.fraVerwDrucker()->height() + 5);
        if (c.drucker)
            f.grab().save(KXP_AUSGABE("druckverwaltung_druckeroptionen.png"));
        QTest::mouseClick(f.cmdErweitert(), Qt::LeftButton);
        EXPECT_FALSE(f.fraVerwDrucker()->isVisible());
        EXPECT_EQ(f.height(), hoehe);
        EXPECT_EQ(f.cmdErweitert()->text(), QStringLiteral("Optionen"));
        frm.reset();
        drucker.reset();
        modDrucken::SetzeDruckerQuelle(vorher);
    }
}

// Records the title blocks of the printed plan pages (sheet n of m and the area's title).
class BlattProtokoll : public clsNetzWMF {
public:
    explicit BlattProtokoll(QStringList &l) : m_l(l) {}
    bool Legende_Printer(short n, short i, const QString &t) override
    {
        m_l << QStringLiteral("%1/%2 %3").arg(i).arg(n).arg(t);
        return clsNetzWMF::Legende_Printer(n, i, t);
    }

private:
    QStringList &m_l;
};

class DruckAusgabeTest : public DruckVerwaltungTest {
protected:
    void SetUp() override
    {
        DruckVerwaltungTest::SetUp();
        seitentest::ProjektAnlegen(umgebung, {true, true, true});
        kxpgrid::SetzeAktuelleProjektID(0);
    }
    QString Dok(const QString &name) const { return QDir(kxp::GlobalePfade().strDokumentePfad).filePath(name); }
    QStringList Dokumente() const { return QDir(kxp::GlobalePfade().strDokumentePfad).entryList(QDir::Files, QDir::Name); }
    // Opens the dialog, goes to the options view and ticks plan and table of every row and the
    // given documents.
    // The message of the untitled area 3 (rows 5 on) on the sheet blatt: it names the boards "HV"
    // and "UV1", whose first rows lie above it, as labels of elements the area shows in part.
    static bool BoardsFromAboveNamed(const QString &text, int blatt)
    {
        return text.startsWith(QStringLiteral("Auf dem Blatt %1 gehören diese Bezeichnungen zu Elementen, die der "
                                              "Bereich nur zum Teil zeigt, und fehlen:").arg(blatt)) &&
               text.contains(QStringLiteral("Verteilung \u201EHV\u201C\n")) &&
               text.contains(QStringLiteral("Verteilung \u201EUV1\u201C an Verteilung \u201EHV\u201C"));
    }
    frmVerwaltungDruckBereiche &Vorbereiten(bool plan, bool tabelle, bool dokumente)
    {
        frmVerwaltungDruckBereiche &f = Oeffnen();
        QTest::mouseClick(f.cmdWeiter(), Qt::LeftButton);
        QTableWidget *o = f.gridDruckOptionen();
        for (int r = 0; r < o->rowCount(); ++r) {
            o->item(r, 0)->setCheckState(plan ? Qt::Checked : Qt::Unchecked);
            o->item(r, 1)->setCheckState(tabelle ? Qt::Checked : Qt::Unchecked);
        }
        for (QCheckBox *c : {f.chkDeckblatt(), f.chkStuecklistenNA(), f.chkStuecklistenGes()})
            c->setChecked(dokumente);
        return f;
    }
    static QString Text(const QString &datei)
    {
        return seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    }
};

TEST_F(DruckAusgabeTest, PdfRunWritesPlansTablesAndDocumentsAndOpensThemLastFirst)
{
    kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> stueck([](QWidget *) { return std::make_unique<seitentest::StueckFake>(2); });
    frmVerwaltungDruckBereiche &f = Vorbereiten(true, true, true);
    QTest::mouseClick(f.cmdAusgabe(), Qt::LeftButton);
    const QString basis = QStringLiteral("Neubau Halle_Halle 1");
    const QStringList namen{"Plan_" + basis + ".pdf", "Tab_" + basis + ".pdf", basis + "_Deck.pdf",
                            basis + "_StkG.pdf", basis + "_StkA.pdf"};
    EXPECT_EQ(oeffner.Dateien, (QStringList{namen[4], namen[3], namen[2], namen[1], namen[0]}));
    const QString plan = Dok(namen[0]);
    EXPECT_EQ(seitentest::Seitengroessen(plan), (QStringList{"842 x 595", "1684 x 1191", "842 x 595"}));
    const QStringList seiten = Text(plan).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(seiten.size(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Blatt %1").arg(i + 1)));
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("von 3 Bl.")));
    }
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Keller")));
    // The footers' two blanks read as one.
    const QString tab = Text(Dok(namen[1])).simplified();
    for (const char *s : {"Leitung Erdgeschoss", "Verbraucher Keller", "Leitung [Teilplan 4]"})
        EXPECT_TRUE(tab.contains(QString::fromUtf8(s))) << s;
    EXPECT_TRUE(Text(Dok(namen[2])).contains(QStringLiteral("Projektname:")));
    EXPECT_TRUE(Text(Dok(namen[3])).contains(QStringLiteral("Stückliste Gesamt")));
    EXPECT_TRUE(Text(Dok(namen[4])).contains(QStringLiteral("Stückliste nach Anlagen")));
    EXPECT_TRUE(B(0).blnDruckPlan && B(1).blnDruckTabelle && B(3).blnDruckPlan);
    EXPECT_EQ(f.Ansicht(), 0);
    EXPECT_FALSE(modDrucken::PDFGestartet());
    // The untitled area 3 begins below the first rows of "HV" and "UV1", whose bars come down into
    // it: their names are not on its sheet (the third), and its one message names both.
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(BoardsFromAboveNamed(meldungen.Anfragen[0].Text, 3)) << meldungen.Anfragen[0].Text.toStdString();
    EXPECT_TRUE(fehler.Aufrufe.empty());
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("20"), QStringLiteral("-png"),
                                                     plan, KXP_AUSGABE("druckausgabe_plan")});
}

TEST_F(DruckAusgabeTest, NothingTickedOrNoCoverRowOrAnOpenPlanFile)
{
    // Nothing ticked: no file, no message, back in the areas view.
    frmVerwaltungDruckBereiche &f = Vorbereiten(false, false, false);
    QTest::mouseClick(f.cmdAusgabe(), Qt::LeftButton);
    EXPECT_TRUE(Dokumente().isEmpty());
    EXPECT_TRUE(oeffner.Dateien.isEmpty());
    EXPECT_TRUE(meldungen.Anfragen.empty());
    EXPECT_EQ(f.Ansicht(), 0);

    // A plan file that cannot be replaced: the warning with its path; the table still follows.
    const QString gesperrt = Dok(QStringLiteral("Plan_Neubau Halle_Halle 1.pdf"));
    ASSERT_TRUE(QDir().mkpath(gesperrt + QStringLiteral("/inhalt")));
    Vorbereiten(true, true, false);
    QTest::mouseClick(frm->cmdAusgabe(), Qt::LeftButton);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("Die Datei \r\n") + gesperrt));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(oeffner.Dateien, QStringList{"Tab_Neubau Halle_Halle 1.pdf"});

    // Without a cover-sheet row every name uses "NoNome_NoName".
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung, QStringLiteral("DELETE FROM Deckblatt")));
    oeffner.Dateien.clear();
    meldungen.Anfragen.clear();
    Vorbereiten(true, false, false);
    QTest::mouseClick(frm->cmdAusgabe(), Qt::LeftButton);
    EXPECT_EQ(oeffner.Dateien, QStringList{"Plan_NoNome_NoName.pdf"});
    // Only area 3's sheet (the third) lacks labels: the boards whose bars come down into it from above.
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(BoardsFromAboveNamed(meldungen.Anfragen[0].Text, 3)) << meldungen.Anfragen[0].Text.toStdString();
}

TEST_F(DruckAusgabeTest, PrinterRunStopsThePlansAtARefusedPaper)
{
    QStringList blaetter;
    const auto vorher = clsNetzWMF::SetzeFabrik([&blaetter] { return std::make_unique<BlattProtokoll>(blaetter); });
    const QString papier = KXP_AUSGABE("druckausgabe_drucker.pdf");
    seitentest::TestDrucker drucker(papier);
    frmVerwaltungDruckBereiche &f = Vorbereiten(true, true, false);
    QTest::mouseClick(f.cmdZurueck(), Qt::LeftButton);
    QTest::mouseClick(f.optDrucken(), Qt::LeftButton);
    QTest::mouseClick(f.cmdWeiter(), Qt::LeftButton);
    QTableWidget *o = f.gridDruckOptionen();
    for (int r = 0; r < o->rowCount(); ++r) {
        o->item(r, 0)->setCheckState(Qt::Checked);
        o->item(r, 1)->setCheckState(Qt::Checked);
    }
    QTest::mouseClick(f.cmdAusgabe(), Qt::LeftButton);
    clsNetzWMF::SetzeFabrik(vorher);
    // Area 1 (A2) is refused: the warning, its row selected, area 3 not printed.
    EXPECT_EQ(blaetter, QStringList{"1/3 Erdgeschoss"});
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Die angegebenen Papiereigenschaften (Größe und Ausrichtung)\r\n"
                                                         "sind für den ausgewählten Drucker nicht zulässig!"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QString());
    EXPECT_EQ(f.AusgewaehlteZeile(), K + 1);
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), 1);
    // The tables were printed after it (the last print job is in the printer's file).
    EXPECT_TRUE(Text(papier).simplified().contains(QStringLiteral("Verbraucher [Teilplan 4]")));
    EXPECT_TRUE(Dokumente().isEmpty());
    EXPECT_TRUE(oeffner.Dateien.isEmpty());
}

// Two areas without a title in one PDF run, each ending with the column of the plan's rightmost
// loads' symbols, so that their names there are cut off: the message after each area's output
// names its sheet by the number its title block prints ("Blatt 1", "Blatt 2"), so the two messages
// tell which sheet lacks what. The third area lacks only the names of the boards whose bars come
// down into it from above, and its message says "Blatt 3".
TEST_F(DruckAusgabeTest, UntitledSheetsAreNamedByTheirNumberInTheMessage)
{
    clsNetz &netz = *ctl->Netz();
    qint32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    netz.RectangleCompleteNet(c0, r0, c1, r1);
    qint32 lasten = 0;
    for (qint32 i = 1; i <= netz.colObjects.Count(); ++i)
        if (clsNetzElement *o = netz.colObjects.Item(i); o->ClassID() == KlassenID::Verbraucher) {
            float x = 0, y = 0;
            qint32 z = 1;
            o->Get_Position(x, y, z);
            lasten = std::max(lasten, static_cast<qint32>(std::floor(x / netz.RectL() + 0.5)));
        }
    ASSERT_LT(lasten, c1);
    Bereich(0, 4, "", QRect(QPoint(c0, r0), QPoint(lasten, r1)));
    Bereich(1, 3, "", QRect(QPoint(c0, r0), QPoint(lasten, r1)));
    frmVerwaltungDruckBereiche &f = Vorbereiten(true, false, false);
    QTest::mouseClick(f.cmdAusgabe(), Qt::LeftButton);
    const QStringList seiten = Text(Dok(QStringLiteral("Plan_Neubau Halle_Halle 1.pdf"))).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
    ASSERT_EQ(seiten.size(), 3);
    ASSERT_EQ(meldungen.Anfragen.size(), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(seiten[i].contains(QStringLiteral("Blatt %1").arg(i + 1)));
        EXPECT_TRUE(meldungen.Anfragen[i].Text.startsWith(QStringLiteral("Auf dem Blatt %1 ").arg(i + 1)))
            << meldungen.Anfragen[i].Text.toStdString();
        EXPECT_TRUE(meldungen.Anfragen[i].Text.contains(QStringLiteral("die der Bereich nur zum Teil zeigt")));
    }
    EXPECT_TRUE(BoardsFromAboveNamed(meldungen.Anfragen[2].Text, 3)) << meldungen.Anfragen[2].Text.toStdString();
}

TEST_F(DruckVerwaltungTest, ComboListSyntax)
{
    EXPECT_EQ(frmVerwaltungDruckBereiche::ComboListe({"2", "3"}, {"A2", "A3"}), QStringLiteral("#2;A2|#3;A3"));
    EXPECT_EQ(frmVerwaltungDruckBereiche::ComboListe({"Q"}, {"quer", "hoch"}), QString());
}

} // namespace

#include "test_druckverwaltung.moc"
