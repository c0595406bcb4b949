// The project-data window editing the open project's cover sheet: filled from the first cover-sheet
// row, the address of the configuration file and the latest plan dates; OK writes the row.
#include "KXPGrid4Sitzung.h"
#include "frmDeckblatt.h"
#include "modDB.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class DeckblattBearbeiten : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;

    void SetUp() override
    {
        cnn.Schliessen();
        const QString datei = umgebung.Datei(QStringLiteral("projekt.sqlite"));
        QFile leer(datei);
        ASSERT_TRUE(leer.open(QIODevice::WriteOnly));
        leer.close();
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        kxp::Projektdatenbank().Pfad = datei;
        ASSERT_TRUE(kxp::SqlAusfuehren(
            cnn, QStringLiteral("CREATE TABLE Deckblatt (Kunde1 TEXT, Kunde2 TEXT, Anlagenbez TEXT, Hersteller1 TEXT, "
                                "Hersteller2 TEXT, Hersteller3 TEXT, Projektname TEXT, Projektnr TEXT, "
                                "InstallationsOrt TEXT, Verantwortlich TEXT, DatumErstellung TEXT, "
                                "DatumBearbeitung TEXT)")));
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TABLE Projekt (ProjektID INTEGER PRIMARY KEY, "
                                                           "ModulID TEXT, Erstellt TEXT, zuletztGespeichert TEXT)")));
        kxpgrid::Sitzung().Benutzer.Firma = QStringLiteral("Elektro Muster GmbH");
        kxpgrid::Sitzung().Benutzer.Name = QStringLiteral("Max Muster");
        kxp::SchreibeIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("UserDaten"), QStringLiteral("Ort"),
                         QStringLiteral("12345 Musterstadt"));
    }
    void TearDown() override
    {
        cnn.Schliessen();
        kxpgrid::Sitzung().Benutzer = {};
    }
    void Deckblatt()
    {
        ASSERT_TRUE(kxp::SqlAusfuehren(
            cnn, QStringLiteral("INSERT INTO Deckblatt (Kunde1, Anlagenbez, Projektname, DatumErstellung, "
                                "DatumBearbeitung) VALUES ('Stadtwerke', 'alt', 'Neubau Halle', '2024-03-05', "
                                "'2024-04-01')")));
    }
    void Plaene()
    {
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Projekt VALUES (1, 'VORAVEV', '2023-01-10', "
                                                           "'2024-05-02'), (2, 'VORAVEV', '2023-06-01', "
                                                           "'2024-02-01')")));
    }
    QStringList ErsteZeile(const QStringList &spalten)
    {
        auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT %1 FROM Deckblatt").arg(spalten.join(',')), {});
        QStringList r;
        if (!rs || rs->RecordCount() != 1)
            return {QStringLiteral("<%1 Zeilen>").arg(rs ? rs->RecordCount() : -1)};
        for (int i = 0; i < spalten.size(); ++i)
            r << kxp::FeldText(rs->Feld(i));
        return r;
    }
};

TEST_F(DeckblattBearbeiten, DatesFromTheLatestPlanRecordOrTheCoverSheet)
{
    Deckblatt();
    Plaene();
    struct Fall {
        qint32 id;
        const char *erstellt, *bearbeitet;
    };
    for (const Fall &f : {Fall{7, "01.06.2023", "02.05.2024"}, Fall{0, "05.03.2024", "01.04.2024"}}) {
        SCOPED_TRACE(f.id);
        frmDeckblatt frm;
        ASSERT_TRUE(frm.InitDeckblatt(f.id));
        EXPECT_EQ(frm.txtErstellt()->text(), QString::fromLatin1(f.erstellt));
        EXPECT_EQ(frm.txtBearbeitet()->text(), QString::fromLatin1(f.bearbeitet));
        EXPECT_EQ(frm.Feld(QStringLiteral("Projektname"))->text(), QStringLiteral("Neubau Halle"));
        EXPECT_EQ(frm.Feld(QStringLiteral("Ort"))->text(), QStringLiteral("12345 Musterstadt"));
    }
    // OK copies the dates shown into the cover sheet, as ISO text, and empties Anlagenbez.
    frmDeckblatt frm;
    ASSERT_TRUE(frm.InitDeckblatt(7));
    frm.show();
    frm.Feld(QStringLiteral("Strasse"))->setText(QStringLiteral("  Hauptstr. 1  "));
    frm.Feld(QStringLiteral("Kunde2"))->setText(QStringLiteral("  Abt. Netz "));
    frm.grab().save(KXP_AUSGABE("projektdaten_bearbeiten.png"));
    QTest::mouseClick(frm.findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_TRUE(frm.blnDeckblattOk());
    EXPECT_FALSE(frm.isVisible());
    EXPECT_EQ(ErsteZeile({"Kunde1", "Kunde2", "Anlagenbez", "Projektname", "DatumErstellung", "DatumBearbeitung"}),
              (QStringList{"Stadtwerke", "  Abt. Netz ", "", "Neubau Halle", "2023-06-01", "2024-05-02"}));
    EXPECT_EQ(kxp::LeseIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("UserDaten"), QStringLiteral("Strasse"),
                           QString()),
              QStringLiteral("Hauptstr. 1"));
}

// A stored date the window cannot read is shown as it is and OK keeps it; a readable one is still
// written as ISO text.
TEST_F(DeckblattBearbeiten, OkKeepsAStoredDateItCannotRead)
{
    ASSERT_TRUE(kxp::SqlAusfuehren(
        cnn, QStringLiteral("INSERT INTO Deckblatt (Projektname, DatumErstellung, DatumBearbeitung) VALUES "
                            "('Halle', 'Frühjahr 2019', '2024-04-01')")));
    frmDeckblatt frm;
    ASSERT_TRUE(frm.InitDeckblatt(0));
    EXPECT_EQ(frm.txtErstellt()->text(), QStringLiteral("Frühjahr 2019"));
    EXPECT_EQ(frm.txtBearbeitet()->text(), QStringLiteral("01.04.2024"));
    frm.pbOk_Click();
    EXPECT_TRUE(frm.blnDeckblattOk());
    EXPECT_EQ(ErsteZeile({"DatumErstellung", "DatumBearbeitung"}), (QStringList{"Frühjahr 2019", "2024-04-01"}));
}

TEST_F(DeckblattBearbeiten, EmptyCoverSheetShowsAddressAndOkAddsTheRow)
{
    frmDeckblatt frm;
    ASSERT_TRUE(frm.InitDeckblatt(0));
    EXPECT_TRUE(frm.Feld(QStringLiteral("Projektname"))->text().isEmpty());
    EXPECT_TRUE(frm.txtErstellt()->text().isEmpty());
    EXPECT_EQ(frm.Feld(QStringLiteral("Ort"))->text(), QStringLiteral("12345 Musterstadt"));
    frm.Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Schule"));
    frm.pbOk_Click();
    EXPECT_TRUE(frm.blnDeckblattOk());
    EXPECT_EQ(ErsteZeile({"Projektname", "Anlagenbez", "DatumErstellung"}), (QStringList{"Schule", "", ""}));
}

TEST_F(DeckblattBearbeiten, EnterMovesThroughTheFieldsToOk)
{
    frmDeckblatt frm;
    ASSERT_TRUE(frm.InitDeckblatt(0));
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    EXPECT_EQ(QApplication::focusWidget(), frm.Feld(QStringLiteral("Kunde1")));
    const QStringList reihe = {"Strasse", "Ort", "Telefon", "Fax", "eMail", "Kunde1", "Kunde2", "Hersteller1",
                               "Hersteller2", "Hersteller3", "Projektname", "Projektnr", "InstallationsOrt",
                               "Verantwortlich"};
    frm.Feld(reihe.first())->setFocus();
    for (int i = 1; i < reihe.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), frm.Feld(reihe.at(i))) << reihe.at(i).toStdString();
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frm.txtErstellt());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frm.txtBearbeitet());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), frm.findChild<QPushButton *>(QStringLiteral("cmdOk")));
    EXPECT_TRUE(frm.isVisible()); // Enter in the fields never confirms the dialog
}

} // namespace
