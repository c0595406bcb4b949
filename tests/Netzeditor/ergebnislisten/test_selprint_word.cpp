// "Export zu Word" of the page selection: the template dialog, the ticked pages rendered into a
// private folder and placed into a new document in TempDocs, which goes to the opener; closing the
// window during the insertion stops it.
#include "../calcwin/DruckUmgebung.h"
#include "../diagramm/BeispielNetze.h"
#include "../print/SeitenUmgebung.h"
#include "DocxPaket.h"
#include "frmSelPrint.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

namespace selprintword {

// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QStringList Dateien;
public slots:
    void oeffne(const QUrl &url) { Dateien << url.toLocalFile(); }
};

} // namespace selprintword

namespace {

using kxp::docx::XmlKnoten;
using kxpgrid::frmSelPrint;

class SelPrintWord : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    drucktest::DruckerListe keinDrucker; // no printer installed
    selprintword::Oeffner oeffner;
    clsNetz netz;
    std::unique_ptr<frmSelPrint> frm;
    // The pages' bitmaps go into a folder in the temporary folder: this test's own, so that other
    // programs' folders there (test runs beside it) neither come nor go while it counts them.
    QTemporaryDir eigenesTemp;
    QByteArray tmpVorher = qgetenv("TMPDIR");

    void SetUp() override
    {
        ASSERT_TRUE(eigenesTemp.isValid());
        qputenv("TMPDIR", QFile::encodeName(eigenesTemp.path()));
        kxp::SetzeDruckerListe(&keinDrucker);
        seitentest::ProjektAnlegen(umgebung, {});
        netz.Create();
        beispiel::Bauer b(netz);
        b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Klemme}, QStringLiteral("Haus A"));
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        frm = std::make_unique<frmSelPrint>();
        frm->Init(&netz);
        frm->show();
        frm->cmdOpt[0]->click(); // every page ticked
    }
    void TearDown() override
    {
        frm.reset();
        kxp::SetzeDruckerListe(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        seitentest::ProjektSchliessen();
        if (tmpVorher.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", tmpVorher);
    }
    int Seiten() const
    {
        int n = 0;
        for (QTreeWidgetItemIterator it(frm->TreePrint()); *it; ++it)
            n += frmSelPrint::IstSeite(*it) && (*it)->checkState(0) == Qt::Checked;
        return n;
    }
    // Answers the template dialog with the file it proposes (or cancels); checks what it shows.
    void Vorlage(bool annehmen)
    {
        kxptest::BeiModalemFenster(frm.get(), [annehmen](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_TRUE(dlg);
            EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Wahl der Dokumentvorlage"));
            EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("Word-Vorlage (*.dotx)")});
            EXPECT_EQ(dlg->directory().absolutePath(), QDir(kxp::GlobalePfade().strVorlagenPfad).absolutePath());
            auto *feld = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
            ASSERT_TRUE(feld);
            EXPECT_EQ(feld->text(), QStringLiteral("Kalvex.dotx"));
            if (!annehmen) {
                dlg->reject();
                return;
            }
            feld->setText(QDir(kxp::GlobalePfade().strVorlagenPfad).filePath(QStringLiteral("Kalvex.dotx")));
            static_cast<QDialog *>(dlg)->accept();
        });
    }
    static QStringList Seitenordner()
    {
        return QDir::temp().entryList({QStringLiteral("kalvex_seiten-*")}, QDir::Dirs);
    }
    QStringList Dokumente() const
    {
        return QDir(kxp::GlobalePfade().strDokumentePfad + QStringLiteral("/TempDocs")).entryList(QDir::Files);
    }
};

// The body's paragraphs: "[Bild]" for a picture paragraph, else the text.
QStringList Absaetze(const QString &pfad)
{
    kxp::docx::DocxPaket p;
    EXPECT_TRUE(p.Lesen(pfad));
    XmlKnoten dok;
    EXPECT_TRUE(p.LeseTeil(QStringLiteral("word/document.xml"), dok));
    QStringList t;
    for (const XmlKnoten &k : dok.KindW(u"body")->Kinder) {
        if (!k.IstW(u"p"))
            continue;
        const XmlKnoten *r = k.KindW(u"r");
        t << (r && r->KindW(u"drawing") ? QStringLiteral("[Bild]") : k.AlleTexte());
    }
    return t;
}

TEST_F(SelPrintWord, TickedPagesBecomeGroupsOfTheNewDocument)
{
    const int n = Seiten();
    ASSERT_GE(n, 3);
    const QStringList ordnerVorher = Seitenordner();
    ASSERT_TRUE(frm->cmdExportWord->isEnabled());
    ASSERT_FALSE(frm->cmdPrint->isEnabled());
    Vorlage(true);
    frm->cmdExportWord->click();

    ASSERT_EQ(Dokumente().size(), 1);
    ASSERT_EQ(oeffner.Dateien.size(), 1);
    const QStringList absaetze = Absaetze(oeffner.Dateien[0]);
    ASSERT_EQ(absaetze.size(), 3 * n);
    for (int i = 0; i < n; ++i) {
        EXPECT_EQ(absaetze[3 * i], QString()) << i; // the renderer gives no identifier
        EXPECT_EQ(absaetze[3 * i + 1], QStringLiteral("[Bild]")) << i;
        EXPECT_FALSE(absaetze[3 * i + 2].isEmpty()) << i;
    }
    EXPECT_EQ(absaetze[2], QStringLiteral("Deckblatt"));
    // The bitmaps and their folder are gone, the list is empty, the window is usable again.
    EXPECT_EQ(Seitenordner(), ordnerVorher);
    EXPECT_EQ(frm->Ausgabe().intBildAnzahl(), 0);
    EXPECT_TRUE(QDir(kxp::GlobalePfade().strVorlagenPfad).entryList({QStringLiteral("*.BMP")}).isEmpty());
    EXPECT_EQ(frm->lblMeldung->text(), QString());
    EXPECT_TRUE(frm->cmdExportWord->isEnabled() && frm->cmdBack->isEnabled());
    // Without a printer, printing stays off after the export as it was before it.
    EXPECT_FALSE(frm->cmdPrint->isEnabled());
}

TEST_F(SelPrintWord, ClosingDuringTheInsertionStopsAndCancelDoesNothing)
{
    // The window is closed as soon as the first page is being inserted.
    QTimer schliessen;
    QObject::connect(&schliessen, &QTimer::timeout, frm.get(), [this] {
        if (frm->lblMeldung->text().endsWith(QStringLiteral(" wird eingefügt")))
            frm->close();
    });
    schliessen.start(0);
    Vorlage(true);
    frm->cmdExportWord->click();
    schliessen.stop();
    EXPECT_TRUE(frm->blnExportAbbruch);
    EXPECT_TRUE(frm->isVisible()); // refused while the output ran
    EXPECT_TRUE(Dokumente().isEmpty());
    EXPECT_TRUE(oeffner.Dateien.isEmpty());
    EXPECT_TRUE(frm->cmdBack->isEnabled());

    frm->lblMeldung->setText(QStringLiteral("alt"));
    Vorlage(false);
    frm->cmdExportWord->click();
    EXPECT_EQ(frm->lblMeldung->text(), QString());
    EXPECT_TRUE(Dokumente().isEmpty());
}

} // namespace

#include "test_selprint_word.moc"
