// Printing of the result lists into PDF: file names, printed columns, footer, and the header
// block on every page of the calculation and check lists only.
#include "../calcwin/DruckUmgebung.h"
#include "../support/Haeuser.h"
#include "../support/KontextWaechter.h"
#include "../support/RechenNetz.h"
#include "IfrmListen.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modDruckenPDF.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace listendruck {

// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void oeffne(const QUrl &url) { Urls << url; }
};

} // namespace listendruck

namespace {

class ListenDruckTest : public ::testing::Test {
protected:
    kxptest::KontextWaechter waechter;
    std::unique_ptr<kxptest::TempUmgebung> umgebung = std::make_unique<kxptest::TempUmgebung>();
    listendruck::Oeffner oeffner;
    drucktest::DruckerListe drucker;
    drucktest::Host host;
    kxpgrid::clsPdfDruck pdf;
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;

    void SetUp() override
    {
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        kxp::SetzeDruckerListe(&drucker);
        host.Pdf = &pdf;
        // 40 final boards with a load each: the calculation list runs over several pages.
        rechennetz::RadialNetz(netz, 40);
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        kxp::SetzeDruckerListe(nullptr);
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    }
    QString Dokumente() const { return kxp::GlobalePfade().strDokumentePfad; }

    std::unique_ptr<kxpgrid::IfrmListen> Liste()
    {
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
        EXPECT_TRUE(frm);
        if (frm)
            frm->Init(&netz, &host);
        return frm;
    }
};

QString Seite(const QString &pfad, int seite)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(seite),
                                          QStringLiteral("-l"), QString::number(seite), pfad, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

int Seiten(const QString &pfad)
{
    QProcess p;
    p.start(QStringLiteral("pdfinfo"), {pfad});
    p.waitForFinished(30000);
    for (const QString &z : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (z.startsWith(QLatin1String("Pages:")))
            return z.mid(6).trimmed().toInt();
    return 0;
}

TEST_F(ListenDruckTest, EachListWritesItsPdfWithItsColumnsAndHeaderBlock)
{
    struct Fall {
        short stand;
        const char *datei;
        QStringList spalten;
        const char *fuss;
        bool kopf;
    } faelle[] = {
        {0, "NoNome_NoName_Lst.pdf", {"Ort/Anlage", "Bezeichnung", "BMK", "Daten"}, "", false},
        {1, "NRe_NoNome_NoName.pdf", {"U L1", "[V]", "I L0", "[A]", "[var]"}, "Ergebnisse der Netzberechung", true},
        {2, "NoNome_NoName_Prf.pdf", {"Knoten", "IS", "IK min", "(T max)", "Fehlerstatus"},
         "Ergebnisse der Netzprüfung", true},
    };
    kxpgrid::SetzeGewerbebau(true);
    for (const Fall &f : faelle) {
        kxpgrid::SetzeStatusAktuell(f.stand);
        kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz(
            [&](QWidget *) { return std::make_unique<drucktest::PrinterAntwort>(); });
        oeffner.Urls.clear();
        auto frm = Liste();
        ASSERT_TRUE(frm);
        frm->Drucken();
        const QString pfad = QDir(Dokumente()).filePath(QString::fromUtf8(f.datei));
        ASSERT_TRUE(QFileInfo::exists(pfad)) << f.datei;
        ASSERT_EQ(oeffner.Urls.size(), 1);
        EXPECT_FALSE(modDrucken::PDFGestartet());
        QFile::copy(pfad, KXP_AUSGABE(QString::fromUtf8(f.datei)));
        const int n = Seiten(pfad);
        EXPECT_GE(n, f.stand == 1 ? 2 : 1) << f.datei;
        for (int s = 1; s <= n; ++s) {
            const QString text = Seite(pfad, s);
            for (const QString &t : f.spalten)
                EXPECT_TRUE(text.contains(t)) << f.datei << " " << t.toStdString() << " page " << s;
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.fuss))) << f.datei;
            EXPECT_EQ(text.contains(QStringLiteral("TN-System")), f.kopf) << f.datei << " page " << s;
            EXPECT_EQ(text.contains(QStringLiteral("Netzkurzschlussleistung (MS):")), f.kopf) << f.datei;
            EXPECT_EQ(text.contains(QStringLiteral("Betriebsspannung:")), f.kopf) << f.datei;
        }
        QProcess png;
        png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                                               QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                               QStringLiteral("1"), pfad,
                                               KXP_AUSGABE(QStringLiteral("liste_%1").arg(f.stand))});
        png.waitForFinished(30000);
    }
}

// The element list of the house on paper: the meter is listed, and every final circuit has its
// own headed group, the heat pump included, so none reads as part of the board above it.
TEST_F(ListenDruckTest, ElementListOfTheHouseNamesEveryCircuit)
{
    clsNetz haus;
    haeuser::EinHaus(haus);
    kxpgrid::SetzeStatusAktuell(0);
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz(
        [&](QWidget *) { return std::make_unique<drucktest::PrinterAntwort>(); });
    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
    ASSERT_TRUE(frm);
    frm->Init(&haus, &host);
    frm->Drucken();
    const QString pfad = QDir(Dokumente()).filePath(QStringLiteral("NoNome_NoName_Lst.pdf"));
    ASSERT_TRUE(QFileInfo::exists(pfad));
    QFile::copy(pfad, KXP_AUSGABE(QStringLiteral("liste_haus_Lst.pdf")));
    const QStringList zeilen = Seite(pfad, 1).split(QLatin1Char('\n'));
    const std::string alles = zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(zeilen.filter(QStringLiteral("EVU-Zähler")).size(), 1) << alles;
    // Each circuit's name heads a line of its own, in walk order, the heat pump after the cellar's
    // workshop circuit.
    QStringList koepfe;
    for (const QString &z : zeilen)
        for (const char *k : {"HV", "Küche", "Bad", "UV Keller", "Werkstatt", "Wärmepumpe"})
            if (z.trimmed() == QString::fromUtf8(k))
                koepfe << z.trimmed();
    EXPECT_EQ(koepfe, (QStringList{"HV", "Küche", "Bad", "UV Keller", "Werkstatt", "Wärmepumpe"})) << alles;
    QProcess png;
    png.start(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                           QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                           QStringLiteral("1"), pfad, KXP_AUSGABE(QStringLiteral("liste_haus"))});
    png.waitForFinished(30000);
}

TEST_F(ListenDruckTest, CancelWritesNothingAndAMissingEngineIsReported)
{
    kxpgrid::SetzeStatusAktuell(1);
    {
        kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
            auto a = std::make_unique<drucktest::PrinterAntwort>();
            a->Rueckgabe = 0;
            return a;
        });
        Liste()->Drucken();
        EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        EXPECT_FALSE(QDir(Dokumente()).exists() && !QDir(Dokumente()).entryList(QDir::Files).isEmpty());
    }
    host.Pdf = nullptr;
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz(
        [&](QWidget *) { return std::make_unique<drucktest::PrinterAntwort>(); });
    Liste()->Drucken();
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!")));
    EXPECT_TRUE(QDir(Dokumente()).entryList(QDir::Files).isEmpty());
    EXPECT_TRUE(oeffner.Urls.isEmpty());
}

} // namespace

#include "test_listendruck.moc"
