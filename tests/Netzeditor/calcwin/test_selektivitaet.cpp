// The selectivity table: its rows, current texts, PDF file name and the printed PDF.
#include "DruckUmgebung.h"
#include "SelNetz.h"
#include "clsSicherung.h"
#include "frmSelektivitaet.h"
#include "modDB.h"
#include "modDruckenPDF.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTableWidget>

namespace drucktest {
// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void oeffne(const QUrl &url) { Urls << url; }
};
} // namespace drucktest

namespace {

using kxpgrid::frmSelektivitaet;

QStringList Z(std::initializer_list<const char *> t)
{
    QStringList r;
    for (const char *s : t)
        r << QString::fromUtf8(s);
    return r;
}

class SelTabelleTest : public selnetz::SelNetzTest {
protected:
    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    drucktest::Oeffner oeffner;
    drucktest::DruckerListe drucker;
    drucktest::Host host;
    kxpgrid::clsPdfDruck pdf;
    QString bez;

    void SetUp() override
    {
        SelNetzTest::SetUp();
        umgebung = std::make_unique<kxptest::TempUmgebung>();
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        kxp::SetzeDruckerListe(&drucker);
        host.Pdf = &pdf;
        bez = el<clsSicherung>(f3).Bezeichnung();
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::SetzeDruckerListe(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        umgebung.reset();
        SelNetzTest::TearDown();
    }
    // A project database whose cover sheet holds the project name.
    void Deckblatt(const QString &projekt)
    {
        auto &cnn = kxp::Projektdatenbank().Verbindung;
        const QString datei = umgebung->Datei(QStringLiteral("projekt.sqlite"));
        QFile leer(datei); // an empty file is a new SQLite database
        ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
        leer.close();
        QString fehler;
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false, &fehler)) << fehler.toStdString();
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TABLE Deckblatt (Projektname TEXT)")));
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Deckblatt VALUES (?)"), {projekt}));
    }
    // The rated case: Q3 selective to F3, F3 not selective to F1 (two branches up, past the
    // switch-only branch), F1 unrated; currents at the boards around z3.
    void Bewertet()
    {
        SelStatus(q3, 1);
        SelStatus(f3, 3);
        SelStatus(f1, 0);
        el<clsVerteilung>(v2).Set_KurzschlussstromMax(1000, 1500, 12345);
        el<clsVerteilung>(v3).Set_KurzschlussstromMin(850, 900, 950);
    }
    QString Dokumente() const { return kxp::GlobalePfade().strDokumentePfad; }
};

TEST_F(SelTabelleTest, OhnePruefungEineZeileJeZweigFuerDasObersteGeraet)
{
    const auto zeilen = kxpgrid::SelektivitaetsZeilen(n());
    const QString f1bez = el<clsSicherung>(f1).Bezeichnung();
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[0], (QStringList{"Abgang 1", "-F1", "Vorsicherung", f1bez, "-", "-", "", ""}));
    EXPECT_EQ(zeilen[1], (QStringList{"Abgang 3", "-F3", "Sicherung UV", bez, "-", "-", "", ""}));
}

TEST_F(SelTabelleTest, BewerteteGeraeteVonObenNachUntenMitVorgeschaltetemGeraet)
{
    Bewertet();
    const auto zeilen = kxpgrid::SelektivitaetsZeilen(n());
    ASSERT_EQ(zeilen.size(), 3u);
    EXPECT_EQ(zeilen[0].mid(1, 1), Z({"-F1"}));
    EXPECT_EQ(zeilen[1], (QStringList{"Abgang 3", "-F3", "Sicherung UV", bez, "nein", "-F1", "12,3 kA", "850,0 A"}));
    EXPECT_EQ(zeilen[2].mid(1), (QStringList{"-Q3", "LS Steckdosen", el<clsSicherung>(q3).Bezeichnung(), "ja", "-F3",
                                             "12,3 kA", "850,0 A"}));
}

TEST_F(SelTabelleTest, StatusNullBeendetDieZeilenDesZweigs)
{
    // Q3 is unrated: its branch lists only the most upstream device.
    SelStatus(q3, 0);
    SelStatus(f3, 1);
    const auto zeilen = kxpgrid::SelektivitaetsZeilen(n());
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_EQ(zeilen[1].mid(1, 1), Z({"-F3"}));
}

TEST_F(SelTabelleTest, AbgaengeDerHauptverteilungZeigenDieKurzschlussstroemeDesTrafos)
{
    // A plan fed by its own 250 kVA transformer (400 V, uk 4 %, Pk 3,25 kW, SkQ 500 MVA):
    //   ZQ = 1,1 * 400^2 / 500e6 = 0,352 mOhm, XQ = 0,995 ZQ = 0,3502 mOhm, RQ = 0,1 XQ = 0,0350 mOhm
    //   ZT = 0,04 * 400^2 / 250e3 = 25,6 mOhm, RT = 3250 * 400^2 / 250e3^2 = 8,32 mOhm, XT = 24,210 mOhm
    //   R = 8,355 mOhm, X = 24,561 mOhm, R0 = RT, X0 = 0,95 XT = 23,000 mOhm
    //   Ik3max = 1,05 * 400 / (sqrt 3 * 25,943 mOhm) = 9347 A
    //   Ik1max = 1,05 * sqrt 3 * 400 / |2Z + Z0| = 727,5 / 76,34 mOhm = 9529 A -> Ikmax 9,5 kA (three phases)
    // At v1 behind 10 mOhm + j1 mOhm of cable (R x 1,24 for the minimum, Z0 = 4 Z):
    //   Ik1min = 0,95 * sqrt 3 * 400 / |(99,43 + j78,12) mOhm| = 5205 A -> Ikmin 5,2 kA
    // F1 has nothing upstream, so the check leaves it unrated; its currents are still shown.
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    n().Un(400);
    n().RechendatenAufbauen();
    const udtRechendaten &d = n().Rechendaten();
    modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                d.Verbraucher);
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    SelStatus(f1, 0);
    const auto zeilen = kxpgrid::SelektivitaetsZeilen(n());
    ASSERT_FALSE(zeilen.empty());
    EXPECT_EQ(zeilen[0], (QStringList{"Abgang 1", "-F1", "Vorsicherung", el<clsSicherung>(f1).Bezeichnung(), "-",
                                      "-", "9,5 kA", "5,2 kA"}));
}

TEST(SelektivitaetStrom, ZelleMitVorsatzUndEinerNachkommastelle)
{
    EXPECT_EQ(kxpgrid::StromZelle(12345), QStringLiteral("12,3 kA"));
    EXPECT_EQ(kxpgrid::StromZelle(850), QStringLiteral("850,0 A"));
}

TEST_F(SelTabelleTest, PdfNameBleibtImDokumentenordner)
{
    struct Fall {
        const char *projekt; // nullptr: no cover-sheet row
        const char *anlage;
        const char *datei;
    };
    const std::vector<Fall> faelle = {
        {nullptr, "Halle 1", "NoNome_NoName_Sel.pdf"},
        {"Neubau/Ost", "Halle 1", "Neubau_Ost_Halle 1_Sel.pdf"},
        {"..", "../..", ".._.._.._Sel.pdf"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        kxp::Projektdatenbank().Verbindung.Schliessen();
        QFile::remove(umgebung->Datei(QStringLiteral("projekt.sqlite")));
        if (f.projekt)
            Deckblatt(QString::fromUtf8(f.projekt));
        const QString pfad = kxpgrid::SelektivitaetPdfPfad(Dokumente(), QString::fromUtf8(f.anlage));
        EXPECT_EQ(QFileInfo(pfad).fileName(), QString::fromUtf8(f.datei));
        EXPECT_EQ(QFileInfo(pfad).absolutePath(), QDir(Dokumente()).absolutePath());
    }
    // A long name with umlauts and control characters: one file name of at most 255 bytes.
    kxp::Projektdatenbank().Verbindung.Schliessen();
    QFile::remove(umgebung->Datei(QStringLiteral("projekt.sqlite")));
    Deckblatt(QString(200, QChar(0x00FC)) + QStringLiteral("\n\t"));
    const QString pfad = kxpgrid::SelektivitaetPdfPfad(Dokumente(), QString(100, QChar(0x00E4)));
    const QString name = QFileInfo(pfad).fileName();
    EXPECT_LE(name.toUtf8().size(), 255);
    EXPECT_TRUE(name.endsWith(QStringLiteral("_Sel.pdf")));
    EXPECT_FALSE(name.contains(QLatin1Char('\n')));
    EXPECT_EQ(QFileInfo(pfad).absolutePath(), QDir(Dokumente()).absolutePath());
}

using LeeresNetzTest = rechentest::RechenTest;

TEST_F(LeeresNetzTest, FensterOhneSchutzorganeNurKopfzeileUndKeinDrucken)
{
    drucktest::Host host;
    frmSelektivitaet f;
    ASSERT_TRUE(f.Init(&n(), &host));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Selektivitätsformular"));
    EXPECT_EQ(f.grdListe()->rowCount(), 0);
    EXPECT_EQ(f.grdListe()->columnCount(), 8);
    EXPECT_FALSE(f.mnuPrint()->isEnabled());
}

TEST_F(SelTabelleTest, DruckenInsPdfSchreibtKopfTitelUndZeilen)
{
    Bewertet();
    Deckblatt(QStringLiteral("Neubau/Ost"));
    bool formatPDF = false;
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->formatPDF = &formatPDF;
        return a;
    });
    frmSelektivitaet f;
    ASSERT_TRUE(f.Init(&n(), &host));
    f.resize(1000, 300);
    f.show();
    f.grab().save(KXP_AUSGABE("selektivitaet_tabelle.png"));
    ASSERT_EQ(f.grdListe()->rowCount(), 3);
    EXPECT_TRUE(f.mnuPrint()->isEnabled());
    f.mnuPrint()->trigger();
    EXPECT_TRUE(formatPDF);

    const QString pfad = QDir(Dokumente()).filePath(QStringLiteral("Neubau_Ost_Halle 1_Sel.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pfad));
    ASSERT_EQ(oeffner.Urls.size(), 1);
    EXPECT_EQ(oeffner.Urls[0], QUrl::fromLocalFile(QFileInfo(pfad).absoluteFilePath()));
    EXPECT_FALSE(modDrucken::PDFGestartet());
    QFile::copy(pfad, KXP_AUSGABE("selektivitaet.pdf"));

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *erwartet : {"kalvex pro, Version", "Projekt:", "Neubau/Ost", "Anlage:", "Halle 1", "Zweig/Abgang",
                                 "BMK", "Bezeichnung", "Daten", "Selektiv", "Ikmax", "Ikmin", "Abgang 3", "-F3",
                                 "LS Steckdosen", "nein", "12,3 kA", "850,0 A", "Selektivität", "Seite 1"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(erwartet))) << erwartet;

    QProcess info;
    info.start(QStringLiteral("pdfinfo"), {pfad});
    ASSERT_TRUE(info.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(info.readAllStandardOutput()).contains(QStringLiteral("842 x 595 pts (A4)")));
}

TEST_F(SelTabelleTest, PdfAusgabeOhneEngineMeldetUndSchreibtNichts)
{
    host.Pdf = nullptr;
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz(
        [&](QWidget *) { return std::make_unique<drucktest::PrinterAntwort>(); });
    frmSelektivitaet f;
    ASSERT_TRUE(f.Init(&n(), &host));
    f.Drucken();
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!")));
    EXPECT_TRUE(QDir(Dokumente()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(oeffner.Urls.isEmpty());
}

TEST_F(SelTabelleTest, AbbruchImDruckerdialogGibtNichtsAus)
{
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 0;
        return a;
    });
    frmSelektivitaet f;
    ASSERT_TRUE(f.Init(&n(), &host));
    f.Drucken();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_FALSE(QDir(Dokumente()).exists() && !QDir(Dokumente()).entryList(QDir::Files).isEmpty());
}

} // namespace

#include "test_selektivitaet.moc"
