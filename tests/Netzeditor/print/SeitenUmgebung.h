#pragma once
// What the page tests need: a printer that writes a PDF file, installed as the program's current
// printer, and a project database with cover-sheet and plan rows, the user's address in the
// configuration file and the values of the main window.
#include "IfrmStueck.h"
#include "KXPGrid4Sitzung.h"
#include "clsStueckliste.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"
#include "modDrucken.h"
#include "modPlanangaben.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QDialog>
#include <QFile>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTableWidget>
#include <gtest/gtest.h>
#include <memory>

namespace seitentest {

// A printer writing the PDF file `datei`, A4 portrait with margins of 4.2 mm (left, right) and
// 4.0 mm (top, bottom); the program's current printer while the object lives.
class TestDrucker {
public:
    explicit TestDrucker(const QString &datei) : drucker(QPrinter::HighResolution)
    {
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setOutputFileName(datei);
        drucker.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(4.2, 4.0, 4.2, 4.0), QPageLayout::Millimeter));
        vorher = modDrucken::SetzeDruckerQuelle([this] { return &drucker; });
    }
    ~TestDrucker() { modDrucken::SetzeDruckerQuelle(vorher); }
    QPrinter drucker;

private:
    modDrucken::DruckerQuelle vorher;
};

// Cover-sheet and plan values of the fixture project.
struct Projektdaten {
    bool deckblatt = true;
    bool projekt = true;
    // The further columns the cover sheet reads (plan dates, customer, maker).
    bool deckblattSpalten = false;
};

// A project database in the temporary folder with the tables the title block reads; the values
// of the main window and the user's address in the configuration file.
inline void ProjektAnlegen(const kxptest::TempUmgebung &umgebung, const Projektdaten &d)
{
    auto &cnn = kxp::Projektdatenbank().Verbindung;
    cnn.Schliessen();
    const QString datei = umgebung.Datei(QStringLiteral("projekt.sqlite"));
    QFile::remove(datei);
    QFile leer(datei);
    ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
    leer.close();
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TABLE Deckblatt (Projektname TEXT, Projektnr TEXT, "
                                                       "DatumErstellung TEXT, DatumBearbeitung TEXT)")));
    QString spalten = QStringLiteral("ProjektID INTEGER PRIMARY KEY, Anwender TEXT, Geprueft TEXT, Norm TEXT, "
                                     "Ursprung TEXT, Ersatz TEXT");
    for (const char *s : {"Zustand_", "Aenderung_", "Datum_", "Name_"})
        for (int r = 0; r < 3; ++r)
            spalten += QStringLiteral(", %1%2 TEXT").arg(QString::fromLatin1(s)).arg(r);
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TABLE Projekt (%1)").arg(spalten)));
    if (d.deckblatt) {
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Deckblatt VALUES (?, ?, ?, ?)"),
                                       {QStringLiteral("Neubau Halle"), QStringLiteral("P-0815"),
                                        QStringLiteral("2024-03-05"), QStringLiteral("2024-04-01")}));
    }
    if (d.projekt) {
        ASSERT_TRUE(kxp::SqlAusfuehren(
            cnn,
            QStringLiteral("INSERT INTO Projekt (ProjektID, Anwender, Geprueft, Norm, Ursprung, Ersatz, Zustand_0, "
                           "Aenderung_0, Datum_0, Name_0, Zustand_2, Name_2) VALUES (7, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?)"),
            {QStringLiteral("Bearbeiterin Mustermann12"), QStringLiteral("Prüfer"), QStringLiteral("DIN VDE 0100"),
             QStringLiteral("U1"), QStringLiteral("E0"), QStringLiteral("a"), QStringLiteral("Erstausgabe"),
             QStringLiteral("01.02.2024"), QStringLiteral("MM"), QStringLiteral("c"), QStringLiteral("XY")}));
    }
    if (d.deckblattSpalten)
        for (const char *s : {"ALTER TABLE Projekt ADD COLUMN Erstellt TEXT",
                              "ALTER TABLE Projekt ADD COLUMN zuletztGespeichert TEXT",
                              "ALTER TABLE Deckblatt ADD COLUMN Kunde1 TEXT", "ALTER TABLE Deckblatt ADD COLUMN Kunde2 TEXT",
                              "ALTER TABLE Deckblatt ADD COLUMN Hersteller1 TEXT"})
            ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QString::fromLatin1(s))) << s;
    const QString ini = kxp::GlobalePfade().strIniDatei;
    kxp::SchreibeIni(ini, QStringLiteral("UserDaten"), QStringLiteral("Strasse"), QStringLiteral("Hauptstr. 1"));
    kxp::SchreibeIni(ini, QStringLiteral("UserDaten"), QStringLiteral("Ort"), QStringLiteral("12345 Musterstadt"));
    kxp::SchreibeIni(ini, QStringLiteral("UserDaten"), QStringLiteral("Telefon"), QStringLiteral("0123-45"));
    kxp::SchreibeIni(ini, QStringLiteral("UserDaten"), QStringLiteral("Fax"), QStringLiteral("0123-46"));
    kxpgrid::Sitzung().Benutzer.Firma = QStringLiteral("Elektro Muster GmbH");
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle 1");
    kxpgrid::SetzeAktuelleProjektID(7);
}

inline void ProjektSchliessen()
{
    kxp::Projektdatenbank().Verbindung.Schliessen();
    kxpgrid::AktuellePlanangaben() = {};
    kxpgrid::Sitzung().Benutzer.Firma.clear();
    kxpgrid::SetzeAktuelleProjektID(0);
}

// Output of a poppler tool on a PDF file ("" when it does not run).
inline QString Poppler(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    if (!p.waitForFinished(30000))
        return QString();
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Top-left corner in mm of the first word `wort` on page `seite` of the PDF file (-1, -1 when missing).
inline QPointF WortPosition(const QString &pdf, const QString &wort, int seite = 1)
{
    const QString html =
        Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QString::number(seite),
                                              QStringLiteral("-l"), QString::number(seite), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>%1</word>")
                                    .arg(QRegularExpression::escape(wort)));
    const QRegularExpressionMatch m = re.match(html);
    if (!m.hasMatch())
        return QPointF(-1, -1);
    return QPointF(m.captured(1).toDouble() * 25.4 / 72.0, m.captured(2).toDouble() * 25.4 / 72.0);
}

// Sizes in points of the pages of a PDF file, rounded, as "w x h".
inline QStringList Seitengroessen(const QString &pdf)
{
    const QString info = Poppler(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"),
                                                             QStringLiteral("-l"), QStringLiteral("99"), pdf});
    QStringList r;
    const QRegularExpression re(QStringLiteral("Page\\s+\\d+ size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    for (auto it = re.globalMatch(info); it.hasNext();) {
        const auto m = it.next();
        r << QStringLiteral("%1 x %2").arg(qRound(m.captured(1).toDouble())).arg(qRound(m.captured(2).toDouble()));
    }
    return r;
}

// The bill-of-materials window answering with a grid of fixed rows.
class StueckFake : public kxpgrid::IfrmStueck {
public:
    explicit StueckFake(int zeilen) : grd(zeilen, 5)
    {
        for (int r = 1; r <= zeilen; ++r)
            for (int c = 0; c < 5; ++c)
                grd.setItem(r - 1, c, new QTableWidgetItem(QStringLiteral("S%1-%2").arg(r).arg(c)));
    }
    QString typ;
    QTableWidget grd;
    kxpgrid::clsStueckliste liste;
    QDialog dlg;
    void Projekt(const kxp::DbVerbindung *, qint32) override {}
    bool Init(clsNetz *, const QString &strTypInit, bool &blnSinnvoll) override
    {
        typ = strTypInit;
        blnSinnvoll = grd.rowCount() > 0;
        return true;
    }
    QTableWidget *grdListe() override { return &grd; }
    kxpgrid::clsStueckliste &Liste() override { return liste; }
    QDialog *Fenster() override { return &dlg; }
};

} // namespace seitentest
