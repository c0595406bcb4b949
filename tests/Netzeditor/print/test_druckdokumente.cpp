// The cover sheet and the bills of materials printed into PDF files through the table printer.
#include "KXPGrid4Kontext.h"
#include "FensterRegister.h"
#include "SeitenUmgebung.h"
#include "clsPdfDruck.h"
#include "modDruckDokumente.h"
#include "modDruckenPDF.h"

#include <QDialog>
#include <QTableWidget>

namespace {

class DokumentTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    kxpgrid::clsPdfDruck pdf;

    void SetUp() override
    {
        seitentest::ProjektAnlegen(umgebung, {});
        auto &cnn = kxp::Projektdatenbank().Verbindung;
        for (const char *s : {"ALTER TABLE Projekt ADD COLUMN Erstellt TEXT",
                              "ALTER TABLE Projekt ADD COLUMN zuletztGespeichert TEXT",
                              "UPDATE Projekt SET Erstellt = '2023-01-10', zuletztGespeichert = '2023-02-11'",
                              "ALTER TABLE Deckblatt ADD COLUMN Kunde1 TEXT", "ALTER TABLE Deckblatt ADD COLUMN Kunde2 TEXT",
                              "ALTER TABLE Deckblatt ADD COLUMN Hersteller1 TEXT",
                              "UPDATE Deckblatt SET Kunde1 = 'Stadtwerke', Hersteller1 = 'Elektro Nord'"})
            ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QString::fromLatin1(s))) << s;
        ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        seitentest::ProjektSchliessen();
    }
    static QString Text(const QString &datei)
    {
        return seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    }
};

TEST_F(DokumentTest, CoverSheetAtItsPositionsWithThePlansDates)
{
    const QString datei = KXP_AUSGABE("deckblatt.pdf");
    modDrucken::DeckblattDrucken(false, datei);
    modDrucken::PDFBeenden();
    ASSERT_EQ(seitentest::Seitengroessen(datei), QStringList{"842 x 595"});
    const QString text = Text(datei);
    for (const char *s : {"Elektro Muster GmbH", "Hauptstr. 1", "12345 Musterstadt", "0123-45", "Stadtwerke",
                          "Halle 1", "Elektro Nord", "Neubau Halle", "P-0815", "10.01.2023", "11.02.2023"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
    EXPECT_FALSE(text.contains(QStringLiteral("05.03.2024"))); // the cover sheet's own dates give way
    // Page positions plus the 5 mm of the PDF page's printable area.
    struct Fall {
        const char *wort;
        double x, y;
    };
    for (const Fall &f : std::vector<Fall>{{"Tel.:", 155, 30}, {"Kunde:", 40, 55}, {"Stadtwerke", 85, 55},
                                           {"Projektnummer:", 40, 115}, {"Bearbeitet:", 40, 150}}) {
        SCOPED_TRACE(f.wort);
        const QPointF p = seitentest::WortPosition(datei, QString::fromUtf8(f.wort));
        EXPECT_NEAR(p.x(), f.x, 0.6);
        EXPECT_NEAR(p.y(), f.y, 1.5);
    }
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                     datei, KXP_AUSGABE("deckblatt")});
}

TEST_F(DokumentTest, CoverSheetWithoutPlanRecordOrCoverRow)
{
    struct Fall {
        const char *name;
        qint32 id;
        bool deckblatt;
        const char *datum; // "" : labels only
    };
    for (const Fall &f : {Fall{"never saved", 0, true, "05.03.2024"}, Fall{"record missing", 99, true, ""},
                          Fall{"no cover row", 7, false, ""}}) {
        SCOPED_TRACE(f.name);
        if (!f.deckblatt) {
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung, QStringLiteral("DELETE FROM Deckblatt")));
        }
        kxpgrid::SetzeAktuelleProjektID(f.id);
        const QString datei = KXP_AUSGABE("deckblatt_fall.pdf");
        modDrucken::DeckblattDrucken(false, datei);
        const QString text = Text(datei);
        EXPECT_TRUE(text.contains(QStringLiteral("Projektverantwortlicher:")));
        EXPECT_EQ(text.contains(QStringLiteral("P-0815")), *f.datum != 0);
        if (*f.datum) {
            EXPECT_TRUE(text.contains(QString::fromLatin1(f.datum)));
        }
    }
}

TEST_F(DokumentTest, BillsOfMaterialsPerPlantAndInTotal)
{
    struct Fall {
        const char *typ;
        int zeilen;
        const char *fuss;
    };
    for (const Fall &f : {Fall{"1", 3, "Stückliste Gesamt"}, Fall{"0", 0, "Stückliste nach Anlagen"}}) {
        SCOPED_TRACE(f.typ);
        kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz(
            [&](QWidget *) { return std::make_unique<seitentest::StueckFake>(f.zeilen); });
        const QString datei = KXP_AUSGABE(QStringLiteral("stueckliste_%1.pdf").arg(QString::fromLatin1(f.typ)));
        modDrucken::StuecklisteDrucken(QString::fromLatin1(f.typ), false, datei);
        ASSERT_EQ(seitentest::Seitengroessen(datei).size(), 1);
        const QString text = Text(datei);
        for (const char *s : {"Ort/Anlage", "Bezeichnung", "Daten", "Menge", "Seite 1", f.fuss})
            EXPECT_TRUE(text.contains(QString::fromUtf8(s))) << s;
        EXPECT_EQ(text.contains(QStringLiteral("S1-0")), f.zeilen == 3);
        EXPECT_EQ(text.contains(QStringLiteral("S3-4")), f.zeilen == 3);
    }
    // Row r of the table is grid row r: the grid's column titles are its header, not a row.
    seitentest::StueckFake grid(2);
    const kxpgrid::TabZeilen z = modDrucken::StuecklisteTabelle(&grid.grd, true);
    ASSERT_EQ(z.size(), 2u);
    EXPECT_EQ(z[1], (QStringList{"S2-0", "S2-1", "S2-2", "S2-3", "S2-4"}));
    EXPECT_EQ(modDrucken::StuecklisteTabelle(&grid.grd, false), (kxpgrid::TabZeilen{QStringList(5, QString())}));
}

} // namespace
