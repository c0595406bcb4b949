// Cover-sheet grid: filled from the first Deckblatt row, the open plan's Projekt row and the plan
// type; failures go to the error partner and follow its answer.
#include "../projektdb/projektdb_hilfe.h"
#include "InfoFixture.h"
#include "modProjektDB.h"

#include <QFile>

using namespace infotest;

namespace {

class DeckblattTest : public InfoTest {
protected:
    kxptest::TempUmgebung env;
    kxptest::FehlerProtokoll fehler;
    QString datei;

    void SetUp() override
    {
        InfoTest::SetUp();
        kxpgrid::SetzeErrPtnr(&fehler);
        datei = env.Datei(QStringLiteral("Haus.sqlite"));
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, kxp::Projektdatenbank().Verbindung, false));
        // Rows 3 and 4 show what an earlier fill left.
        for (int r = 0; r < 6; ++r)
            D().TextMatrix(r, 1, QStringLiteral("alt%1").arg(r));
    }
    void TearDown() override
    {
        kxp::Projektdatenbank().Verbindung.Schliessen();
        InfoTest::TearDown();
    }
    kxpgrid::clsInfoTabelle &D() { return *ctl->grdDeckblatt; }
    void Sql(const QStringList &sql) { projektdbtest::Ausfuehren(kxp::Projektdatenbank().Verbindung, sql); }
    QStringList Werte()
    {
        QStringList w;
        for (int r = 0; r < 6; ++r)
            w << D().TextMatrix(r, 1);
        return w;
    }
    qint32 Plan(const QString &werte)
    {
        Sql({QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Anwender) VALUES ('VORAVEV', %1)").arg(werte)});
        return projektdbtest::Zeilen(datei, QStringLiteral("SELECT MAX(ProjektID) FROM Projekt")).at(0).at(0).toInt();
    }
};

TEST_F(DeckblattTest, FuelltAusDeckblattUndPlanMitLeerzeichenNurInDenZeilenNullBisZwei)
{
    Sql({QStringLiteral("INSERT INTO Deckblatt (Projektname, Projektnr, InstallationsOrt) "
                        "VALUES ('Haus <A> & B', NULL, 'Köln')")});
    Plan(QStringLiteral("'Anderer Plan', 'X'"));
    kxpgrid::SetzeAktuelleProjektID(Plan(QStringLiteral("'EG', NULL")));
    kxpgrid::SetzeGewerbebau(true);
    ctl->AktualisiereTooltip();
    EXPECT_EQ(Werte(), (QStringList{"Haus <A> & B ", " ", "Köln ", "EG", "", "Gewerbebau"}));
    for (int r = 0; r < 6; ++r)
        EXPECT_EQ(D().CellForeColor(r, 1), kxpgrid::FARBE_SCHWARZ);
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    Bild(QStringLiteral("infopanel_deckblatt.png"));
    // Switching the plan type refills row 5.
    kxpgrid::SetzeGewerbebau(false);
    ctl->AktualisiereTooltip();
    EXPECT_EQ(D().TextMatrix(5, 1), QStringLiteral("Wohnungsbau"));
}

// A plan shown before leaves nothing behind: after a new project (no plan record yet, plan id 0)
// rows 3 and 4 are empty, not the earlier plan's name and editor.
TEST_F(DeckblattTest, NeuesProjektLeertAnlagenbezeichnungUndBearbeiter)
{
    Sql({QStringLiteral("INSERT INTO Deckblatt (Projektname, Projektnr, InstallationsOrt) VALUES ('N', 1, 'O')")});
    kxpgrid::SetzeAktuelleProjektID(Plan(QStringLiteral("'EG', 'Meier'")));
    ctl->AktualisiereTooltip();
    ASSERT_EQ(Werte().mid(3, 2), (QStringList{"EG", "Meier"}));
    // The new project's file: its own cover sheet, no plan record.
    Sql({QStringLiteral("DELETE FROM Projekt"), QStringLiteral("DELETE FROM Deckblatt"),
         QStringLiteral("INSERT INTO Deckblatt (Projektname, Projektnr, InstallationsOrt) VALUES ('Neu', 2, 'Bonn')")});
    kxpgrid::SetzeAktuelleProjektID(0);
    ctl->AktualisiereTooltip();
    EXPECT_EQ(Werte(), (QStringList{"Neu ", "2 ", "Bonn ", "", "", "Wohnungsbau"}));
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

// Missing data: without a project database or without the plan's record, the plan's rows are
// emptied; without a cover-sheet row nothing is filled.
TEST_F(DeckblattTest, FehlendeDatenLeerenOderLassenIhreZeilen)
{
    struct {
        const char *name;
        bool datenbank;
        bool deckblatt;
        bool plan;
        QStringList erwartet;
    } faelle[] = {
        {"keine Projektdatenbank", false, true, true, {" ", " ", " ", "", "", "Wohnungsbau"}},
        {"leeres Deckblatt", true, false, true, {"alt0", "alt1", "alt2", "alt3", "alt4", "alt5"}},
        {"kein Projekt-Datensatz", true, true, false, {"N ", "1 ", "O ", "", "", "Wohnungsbau"}},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        for (int r = 0; r < 6; ++r)
            D().TextMatrix(r, 1, QStringLiteral("alt%1").arg(r));
        if (!kxp::Projektdatenbank().Verbindung.IstOffen())
            ASSERT_TRUE(kxp::OeffneDatei(datei, kxp::Projektdatenbank().Verbindung, false));
        Sql({QStringLiteral("DELETE FROM Deckblatt"), QStringLiteral("DELETE FROM Projekt")});
        if (f.deckblatt)
            Sql({QStringLiteral("INSERT INTO Deckblatt (Projektname, Projektnr, InstallationsOrt) VALUES ('N', 1, 'O')")});
        kxpgrid::SetzeAktuelleProjektID(f.plan ? Plan(QStringLiteral("'EG', 'Meier'")) : 4711);
        if (!f.datenbank)
            kxp::Projektdatenbank().Verbindung.Schliessen();
        ctl->AktualisiereTooltip();
        EXPECT_EQ(Werte(), f.erwartet);
    }
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

TEST_F(DeckblattTest, FehlendeSpalteGehtAnDenFehlerpartnerUndFolgtSeinerAntwort)
{
    Sql({QStringLiteral("DROP TABLE Deckblatt"), QStringLiteral("CREATE TABLE Deckblatt (Projektname TEXT)"),
         QStringLiteral("INSERT INTO Deckblatt VALUES ('Haus')")});
    kxpgrid::SetzeAktuelleProjektID(Plan(QStringLiteral("'EG', 'Meier'")));
    // Leave: the grid keeps what was filled up to the failure.
    ctl->AktualisiereTooltip();
    ASSERT_EQ(fehler.Aufrufe.size(), 1);
    EXPECT_EQ(fehler.Aufrufe[0], std::make_pair(QStringLiteral("modToolTipModul"), QStringLiteral("FuelleDeckblattDaten")));
    EXPECT_EQ(Werte(), (QStringList{"Haus ", "alt1", "alt2", "alt3", "alt4", "alt5"}));
    // Next: the failing statements are skipped, the rest is filled.
    fehler.Aufrufe.clear();
    fehler.Antworten = {1, 1};
    ctl->AktualisiereTooltip();
    EXPECT_EQ(fehler.Aufrufe.size(), 2);
    EXPECT_EQ(Werte(), (QStringList{"Haus ", "alt1", "alt2", "EG", "Meier", "Wohnungsbau"}));
}

} // namespace
