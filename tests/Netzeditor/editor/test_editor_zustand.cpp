// Editor control: initialisation for a new plan, status texts, results state, tear-down and the
// window registry.
#include "EditorFixture.h"
#include "FensterRegister.h"
#include "clsVerteilerplan.h"
#include "modRQCalc.h"

using namespace edtest;

TEST_F(EditorTest, InitMeldetNeuenPlanMitEinspeisungUndVerteilung)
{
    Aufbauen();
    ctl->Init(true);
    EXPECT_EQ(ctl->StatusText1(), QStringLiteral("Netz bearbeiten"));
    EXPECT_EQ(ctl->StatusText2(), QString());
    EXPECT_EQ(host.zoom, (std::vector<qint32>{100}));
    EXPECT_EQ(host.heliox, (std::vector<bool>{false}));
    EXPECT_FALSE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_EQ(ctl->intModus, 0);
    qint32 id = 0, zusatz = 0;
    ctl->GetSelectObject(id, zusatz);
    EXPECT_EQ(id, -1);
    ASSERT_EQ(N().colObjects.Count(), 2);
    EXPECT_EQ(N().GetObjectByID(1, false)->ClassID(), KlassenID::Netzeinspeisung);
    EXPECT_EQ(N().GetObjectByID(2, false)->ClassID(), KlassenID::Verteilung);
    EXPECT_EQ(kxpgrid::AktuellesNetz(), ctl->Netz());
    EXPECT_TRUE(ctl->fpbMenu->CellValue(0));
    EXPECT_FALSE(ctl->pbNetz->shpRect.Sichtbar);
    Bild(QStringLiteral("editor_init.png"));
}

TEST_F(EditorTest, InitLegtMarkiertesTeilnetzVorDemLeerenInDenPuffer)
{
    beispiel::MittleresNetz(N());
    const int vorher = N().colObjects.Count();
    ctl->lngMarkiertID = 2;
    ctl->Init(false);
    EXPECT_EQ(ctl->puffer, 1);
    EXPECT_EQ(ctl->pufferElemente, vorher);
    EXPECT_EQ(ctl->lngMarkiertID, -1);
    EXPECT_EQ(N().colObjects.Count(), 2);
    // Without a mark nothing goes into the buffer.
    ctl->Init(false);
    EXPECT_EQ(ctl->puffer, 1);
}

TEST_F(EditorTest, StatusTextJeEditorzustand)
{
    struct Fall {
        qint32 modus;
        bool mitPlan;
        QString text;
        bool zeichenflaeche;
    };
    const Fall faelle[] = {
        {0, false, QStringLiteral("Netz bearbeiten"), true},
        {4, false, QStringLiteral("Anlagenplan wird geladen..."), false},
        {5, false, QStringLiteral("Druckmodus"), true},
        {6, false, QStringLiteral("Elementauswahl für Verteilerplan ????"), true},
        {3, false, QString(), true},
        {6, true, QStringLiteral("Elementauswahl für Verteilerplan \"UV <Keller> & Technik\""), true},
    };
    for (const Fall &f : faelle) {
        if (f.mitPlan && !N().VP_Aktuell())
            N().VP_Select(N().VP_Add(QStringLiteral("UV <Keller> & Technik"), QStringLiteral("K"), 0));
        ctl->intModus = f.modus;
        ctl->StatusAnzeigen();
        EXPECT_EQ(ctl->StatusText1(), f.text) << f.modus;
        EXPECT_EQ(ctl->PBVisible(), f.zeichenflaeche) << f.modus;
        EXPECT_EQ(ctl->fpDruckVerwaltung->isVisibleTo(ctl.get()), f.modus == 5) << f.modus;
    }
    // The plan name is shown as typed, not as markup.
    EXPECT_EQ(ctl->statBar->findChildren<QLabel *>().first()->textFormat(), Qt::PlainText);
}

TEST_F(EditorTest, VeralteteErgebnisseEntfernenBeschriftungUndAnzeigeknopf)
{
    // Check results shown.
    ctl->StatusAktuell(true);
    ctl->intErgebnisModus(2);
    N().Labeltyp(3);
    ctl->StatusAnzeigen();
    EXPECT_TRUE(ctl->fpPruefung->isVisibleTo(ctl.get()));
    EXPECT_EQ(kxpgrid::StatusAktuell(), 2);

    // True touches neither the results mode nor the display.
    ctl->StatusAktuell(true);
    EXPECT_EQ(ctl->intErgebnisModus(), 2);
    EXPECT_TRUE(N().IstAktuell());

    zeichnungen = 0;
    ctl->StatusAktuell(false);
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_FALSE(N().IstAktuell());
    EXPECT_EQ(N().Labeltyp(), 0);
    EXPECT_EQ(zeichnungen, 1);
    EXPECT_EQ(kxpgrid::StatusAktuell(), 0);
    EXPECT_FALSE(ctl->fpPruefung->isVisibleTo(ctl.get()));
    EXPECT_FALSE(ctl->fpBerechnung->isVisibleTo(ctl.get()));

    ctl->intErgebnisModus(1);
    ctl->StatusAnzeigen();
    EXPECT_TRUE(ctl->fpBerechnung->isVisibleTo(ctl.get()));
}

TEST_F(EditorTest, StatusAktuellFalschMarkiertTeilnetzNurMitAuswahlDarinNeu)
{
    beispiel::MittleresNetz(N());
    // Sub-board UV1 at the end of its branch, one of its loads.
    qint32 uv = -1, last = -1;
    for (qint32 i = 1; i <= N().colObjects.Count() + 5; ++i)
        if (auto *o = N().GetObjectByID(i, false); o && o->Name() == QStringLiteral("UV1"))
            uv = i;
    ASSERT_GT(uv, 0);
    std::vector<qint32> out, kl;
    N().GetObjectByID(uv, false)->Get_ConnectionsOUT(out, kl);
    last = out[0];
    ctl->lngMarkiertID = uv;

    ctl->SelectObject(2, 1); // outside the marked sub-network
    ctl->StatusAktuell(false);
    EXPECT_FALSE(N().GetObjectByID(last, false)->blnSelected);

    ctl->SelectObject(last, 1); // inside
    ctl->StatusAktuell(false);
    EXPECT_TRUE(N().GetObjectByID(last, false)->blnSelected);
    EXPECT_TRUE(N().GetObjectByID(uv, false)->blnSelected);
    EXPECT_FALSE(N().GetObjectByID(2, false)->blnSelected);
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);
}

TEST_F(EditorTest, ModuswechselLoestDruckUndPlanknopfUndLeertFeld2)
{
    ctl->fpDruckMode->SetCellValue(0, true);
    ctl->fpVerteilerplan->SetCellValue(0, true);
    ctl->StatusText2(QStringLiteral("Hinweis"));
    ctl->Init(false);
    EXPECT_FALSE(ctl->fpDruckMode->CellValue(0));
    EXPECT_FALSE(ctl->fpVerteilerplan->CellValue(0));
    EXPECT_EQ(ctl->StatusText2(), QString());
}

TEST_F(EditorTest, ResetControlGibtNetzPufferUndBildFrei)
{
    ctl->NetzZeichnen();
    EXPECT_FALSE(ctl->pbNetz->Bild.isNull());
    ctl->ResetControl();
    EXPECT_EQ(ctl->Netz(), nullptr);
    EXPECT_EQ(kxpgrid::AktuellesNetz(), nullptr);
    EXPECT_TRUE(ctl->pbNetz->Bild.isNull());
    // Later calls find nothing to work on and do not fail.
    ctl->NetzZeichnen();
    ctl->Zoom(150);
    ctl->ResetControl();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(EditorTest, BerechnungZeichnetUeberDasSteuerelement)
{
    // Made while the previous control still existed: the previous one's end leaves the redraw here.
    Aufbauen();
    zeichnungen = 0;
    modRQCalc::NetzZeichnen();
    EXPECT_EQ(zeichnungen, 1);
    // Once the control is gone the calculation's redraw reaches nothing.
    ctl.reset();
    modRQCalc::NetzZeichnen();
    EXPECT_EQ(zeichnungen, 1);
}

namespace {
struct IfrmProbe {
    virtual ~IfrmProbe() = default;
    virtual bool Init(int wert) = 0;
};
struct ProbeFake : IfrmProbe {
    std::vector<int> *aufrufe;
    explicit ProbeFake(std::vector<int> *a) : aufrufe(a) {}
    bool Init(int wert) override
    {
        aufrufe->push_back(wert);
        return true;
    }
};
} // namespace

TEST(FensterRegister, ErsatzGiltSolangeErLebtUnbekanntesFensterFehlt)
{
    EXPECT_EQ(kxpgrid::ErzeugeFenster<IfrmProbe>(nullptr), nullptr);
    std::vector<int> aufrufe;
    {
        kxpgrid::FensterErsatz<IfrmProbe> ersatz([&](QWidget *) { return std::make_unique<ProbeFake>(&aufrufe); });
        auto frm = kxpgrid::ErzeugeFenster<IfrmProbe>(nullptr);
        ASSERT_NE(frm, nullptr);
        EXPECT_TRUE(frm->Init(4));
        {
            kxpgrid::FensterErsatz<IfrmProbe> innen([](QWidget *) { return nullptr; });
            EXPECT_EQ(kxpgrid::ErzeugeFenster<IfrmProbe>(nullptr), nullptr);
        }
        ASSERT_NE(kxpgrid::ErzeugeFenster<IfrmProbe>(nullptr), nullptr);
    }
    EXPECT_EQ(aufrufe, (std::vector<int>{4}));
    EXPECT_EQ(kxpgrid::ErzeugeFenster<IfrmProbe>(nullptr), nullptr);
}
