// Tool buttons of the editor: calculation and check results, result labels, save, identifier
// check, print-area mode.
#include "BefehlFixture.h"
#include "Rechendaten.h"
#include "modRQCalc.h"

using namespace befehltest;

namespace {

// The calculation: answers as told and counts its runs.
class Rechnung : public IBerechnung {
public:
    bool ergebnis = true;
    int laeufe = 0;
    bool Berechnung(const QString &, qint32, qint32, qint32, std::vector<udtKnoten> &, std::vector<udtZweig> &,
                    std::vector<udtVerbraucher> &) override
    {
        ++laeufe;
        return ergebnis;
    }
    bool AnlagenplanPruefung(const QString &, qint32, qint32, qint32, std::vector<udtKnoten> &, std::vector<udtZweig> &,
                             std::vector<udtVerbraucher> &) override
    {
        ++laeufe;
        return ergebnis;
    }
    // A check that answers False ran through to its list unless told otherwise.
    bool durchgelaufen = true;
    bool PruefungDurchgelaufen() const override { return durchgelaufen; }
    std::vector<bool> PruefungAuswahl() const override { return {}; }
    void PruefungAuswahl(const std::vector<bool> &) override {}
};

class KnopfTest : public BefehlTest {
protected:
    Rechnung rechnung;
    IBerechnung *vorher = nullptr;
    void SetUp() override
    {
        BefehlTest::SetUp();
        vorher = kxpgrid::Berechnungsmodul();
        kxpgrid::SetzeBerechnung(&rechnung);
        B().Last(2, QStringLiteral("Herd"));
        ctl->NetzZeichnen();
    }
    void TearDown() override
    {
        kxpgrid::SetzeBerechnung(vorher);
        BefehlTest::TearDown();
    }
};

} // namespace

TEST_F(KnopfTest, BerechnungUndPruefungSetzenErgebnismodusUndZeigenIhreKnoepfe)
{
    // A check first, then a calculation: the calculation's button replaces the check's, no cell pressed.
    Zelle(ctl->fpbZoom, 2);
    EXPECT_EQ(ctl->intErgebnisModus(), 2);
    EXPECT_TRUE(ctl->fpPruefung->isVisible());
    EXPECT_FALSE(ctl->fpBerechnung->isVisible());
    Zelle(ctl->fpPruefung, 0);
    ASSERT_TRUE(ctl->fpPruefung->CellValue(0));

    Zelle(ctl->fpbZoom, 3);
    EXPECT_EQ(ctl->intErgebnisModus(), 1);
    EXPECT_TRUE(ctl->blnStatusAktuell);
    EXPECT_TRUE(ctl->fpBerechnung->isVisible());
    EXPECT_FALSE(ctl->fpPruefung->isVisible());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(ctl->fpBerechnung->CellValue(i)) << i;
    EXPECT_EQ(N().Labeltyp(), 0);
    Bild(QStringLiteral("nach_berechnung.png"));

    // A failed calculation leaves results mode, selection and mark as they were.
    Waehle(2, 1);
    ctl->lngMarkiertID = 3;
    rechnung.ergebnis = false;
    Zelle(ctl->fpbZoom, 3);
    EXPECT_EQ(ctl->intErgebnisModus(), 1);
    EXPECT_EQ(ctl->lngMarkiertID, 3);
    EXPECT_EQ(ctl->lngSelID, 2);
}

// The editor shows the findings of this plan's own check. A check that fails before it begins (here:
// no calculation installed) shows none, also when a check of another plan ran through before and
// left the calculation module's state behind.
TEST_F(KnopfTest, PruefungDieVorIhremLaufScheitertZeigtKeineErgebnisse)
{
    modRQCalc::Zustand().blnPruefungDurchgelaufen = true; // what the other plan's check left
    Zelle(ctl->fpbZoom, 3);
    ASSERT_EQ(ctl->intErgebnisModus(), 1);
    kxpgrid::SetzeBerechnung(nullptr);
    Zelle(ctl->fpbZoom, 2);
    EXPECT_EQ(ctl->intErgebnisModus(), 1);
    EXPECT_FALSE(ctl->fpPruefung->isVisible());
    EXPECT_TRUE(ctl->fpBerechnung->isVisible());
    modRQCalc::Zustand().blnPruefungDurchgelaufen = false;

    // A check that answers False but ran through to its list shows its findings; one that did not
    // run through shows none.
    kxpgrid::SetzeBerechnung(&rechnung);
    rechnung.ergebnis = false;
    rechnung.durchgelaufen = false;
    Zelle(ctl->fpbZoom, 2);
    EXPECT_EQ(ctl->intErgebnisModus(), 1);
    rechnung.durchgelaufen = true;
    Zelle(ctl->fpbZoom, 2);
    EXPECT_EQ(ctl->intErgebnisModus(), 2);
    EXPECT_TRUE(ctl->fpPruefung->isVisible());
}

TEST_F(KnopfTest, PruefknopfFolgtDemNetzsystem)
{
    struct Fall {
        const char *system;
        bool zelle3;
        const char *hinweis2;
        int label2;
    };
    for (const Fall f : {Fall{"TN", true, "minimaler Kurzschlussstrom", 7},
                         Fall{"TT", false, "Minimum des max. Auslösestroms", 9}}) {
        SCOPED_TRACE(f.system);
        N().NetzSystem(QString::fromLatin1(f.system));
        Zelle(ctl->fpbZoom, 2);
        ASSERT_EQ(ctl->intErgebnisModus(), 2);
        EXPECT_EQ(ctl->fpPruefung->CellEnabled(3), f.zelle3);
        EXPECT_EQ(ctl->fpPruefung->CellHint(2), QString::fromUtf8(f.hinweis2));
        // A cell with a hint shows its picture; the switched-off cell shows none.
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(ctl->fpPruefung->CellPicture(i).isNull(), ctl->fpPruefung->CellHint(i).isEmpty()) << i;
        Zelle(ctl->fpPruefung, 2);
        EXPECT_EQ(N().Labeltyp(), f.label2);
        Bild(QStringLiteral("pruefung_%1.png").arg(QString::fromLatin1(f.system)));
    }
}

TEST_F(KnopfTest, BeschriftungenNurSolangeErgebnisseAktuellSind)
{
    Zelle(ctl->fpbZoom, 3);
    // Each cell gives its label type; pressing the same cell again releases it.
    const std::pair<int, int> faelle[] = {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 10}};
    for (auto [zelle, typ] : faelle) {
        Zelle(ctl->fpBerechnung, zelle);
        EXPECT_EQ(N().Labeltyp(), typ) << zelle;
    }
    Zelle(ctl->fpBerechnung, 4);
    EXPECT_EQ(N().Labeltyp(), 0);

    // A change of the network makes the results stale: no labels, no result button.
    Zelle(ctl->fpBerechnung, 1);
    ctl->StatusAktuell(false);
    EXPECT_EQ(N().Labeltyp(), 0);
    EXPECT_FALSE(ctl->fpBerechnung->isVisible());
    // Pressing a cell while the results are stale draws no labels.
    ctl->fpBerechnung->SetCellValue(0, true);
    ctl->fpBerechnung_Click(0);
    EXPECT_EQ(N().Labeltyp(), 0);
}

TEST_F(KnopfTest, SpeichernSetztBeschriftungZurueckUndSpeichertUeberDasHauptfenster)
{
    N().Labeltyp(3);
    Zelle(ctl->fpbZoom, 1);
    EXPECT_EQ(host.speichern, 1);
    EXPECT_EQ(N().Labeltyp(), 0);
}

TEST_F(KnopfTest, KennzeichenpruefungMeldetIhrErgebnis)
{
    struct Fall {
        bool doppelt;
        const char *text;
    };
    for (const Fall f : {Fall{false, "Alle Betriebsmittelkennzeichen sind eindeutig vergeben."},
                         Fall{true, "Fehlende und nicht eindeutige Betriebsmittelkennzeichen sind markiert."}}) {
        for (const auto &o : N().colObjects)
            o->BMK(QStringLiteral("+A0-X%1").arg(o->ID()));
        if (f.doppelt)
            E(3).BMK(E(2).BMK());
        meldungen.Anfragen.clear();
        Zelle(ctl->fpbZoom, 4);
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(f.text));
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Hinweis"));
    }
    // The duplicate is drawn with its status.
    EXPECT_GT(E(3).Status(), 0);
}

TEST_F(KnopfTest, DruckmodusLeertAuswahlUndZeigtVerwaltung)
{
    Waehle(2, 1);
    Zelle(ctl->fpDruckMode, 0);
    EXPECT_EQ(ctl->intModus, MODUS_DRUCK);
    EXPECT_EQ(ctl->lngSelID, -1);
    EXPECT_TRUE(ctl->fpDruckVerwaltung->isVisible());
    EXPECT_TRUE(modDrucken::DruckBereicheAnzeigen());
    Zelle(ctl->fpDruckMode, 0);
    EXPECT_EQ(ctl->intModus, MODUS_NETZ);
    EXPECT_FALSE(ctl->fpDruckVerwaltung->isVisible());
    EXPECT_FALSE(modDrucken::DruckBereicheAnzeigen());

    // Releasing it while the board-plan mode runs keeps that mode.
    ctl->fpDruckMode->SetCellValue(0, true);
    ctl->intModus = MODUS_VERTEILERPLAN;
    ctl->fpDruckMode->SetCellValue(0, false);
    ctl->fpDruckMode_Click();
    EXPECT_EQ(ctl->intModus, MODUS_VERTEILERPLAN);
}
