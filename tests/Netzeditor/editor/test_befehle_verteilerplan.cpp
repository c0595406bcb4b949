// Board-plan commands in the editor: the selection mode, its hint, taking marked elements into the
// current plan and out of it, the neighbourhood mark and a new plan.
#include "BefehlFixture.h"
#include "IPlanFenster.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "modVTGlobal.h"

using namespace befehltest;

namespace {

struct PlanDialog : IfrmVerteilerplan {
    short ergebnis = 1;
    void ZeigeModal() override {}
    short intRetVal() const override { return ergebnis; }
    void FetchData(QString &b, QString &k, QString &h, QString &t) override
    {
        b = QStringLiteral("Keller");
        k = QStringLiteral("V1");
        h = QStringLiteral("Hager");
        t = QStringLiteral("FWB42");
    }
};

struct Hinweisfenster : IfrmInfotext {
    int *gezeigt;
    bool haken;
    Hinweisfenster(int *g, bool h) : gezeigt(g), haken(h) {}
    void ZeigeModal() override { ++*gezeigt; }
    short ReturnValue() const override { return haken ? 1 : 0; }
};

class VPBefehlTest : public BefehlTest {
protected:
    kxptest::TempUmgebung umgebung;
    short planErgebnis = 1;
    int hinweise = 0;
    bool haken = false;
    kxpgrid::FensterErsatz<IfrmVerteilerplan> planErsatz{[this](QWidget *) {
        auto d = std::make_unique<PlanDialog>();
        d->ergebnis = planErgebnis;
        return d;
    }};
    kxpgrid::FensterErsatz<IfrmInfotext> hinweisErsatz{
        [this](QWidget *) { return std::make_unique<Hinweisfenster>(&hinweise, haken); }};

    QString KeineInfo()
    {
        return kxp::LeseIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("Status"), QStringLiteral("KeineInfo"),
                            QString());
    }
    void Modus(bool an)
    {
        if (ctl->fpVerteilerplan->CellValue(0) != an)
            Zelle(ctl->fpVerteilerplan, 0);
    }
};

} // namespace

TEST_F(VPBefehlTest, OhnePlanAbgebrochenBleibtDerModusAus)
{
    planErgebnis = 0;
    Zelle(ctl->fpVerteilerplan, 0);
    EXPECT_FALSE(ctl->fpVerteilerplan->CellValue(0));
    EXPECT_EQ(ctl->intModus, MODUS_NETZ);
    EXPECT_EQ(N().VP_Anzahl(), 0);
    EXPECT_EQ(hinweise, 0);
}

TEST_F(VPBefehlTest, NeuerPlanUndAuswahlmodus)
{
    Zelle(ctl->fpVerteilerplan, 0);
    ASSERT_EQ(N().VP_Anzahl(), 1);
    clsVerteilerplan *p = N().VP_Aktuell();
    QString h, t;
    p->GetData(h, t);
    EXPECT_EQ(std::make_pair(h, t), std::make_pair(QStringLiteral("Hager"), QStringLiteral("FWB42")));
    EXPECT_EQ(p->BMK_Anlage(), QStringLiteral("V1"));
    EXPECT_TRUE(ctl->blnChanged);
    EXPECT_EQ(ctl->intModus, MODUS_VERTEILERPLAN);
    EXPECT_TRUE(ctl->fpbVPMenu->isVisible());
    for (kxp::fpBtn *aus : {ctl->fpbZoom, ctl->fpbMenu, ctl->fpDruckMode})
        EXPECT_FALSE(aus->isVisible());
    EXPECT_TRUE(host.vpMenue);
    EXPECT_FALSE(host.projektMenue);
    Bild(QStringLiteral("verteilerplan_modus.png"));

    Modus(false);
    EXPECT_EQ(ctl->intModus, MODUS_NETZ);
    EXPECT_FALSE(ctl->fpbVPMenu->isVisible());
    EXPECT_TRUE(ctl->fpbZoom->isVisible());
    EXPECT_FALSE(host.vpMenue);
    EXPECT_TRUE(host.projektMenue);
}

TEST_F(VPBefehlTest, HinweisBisZumHaken)
{
    N().VP_Add(QStringLiteral("P"), QStringLiteral("V1"), -1);
    // Closed without the tick: nothing written, the hint comes again; with it: "1", then no hint.
    for (bool h : {false, true}) {
        haken = h;
        Modus(true);
        Modus(false);
    }
    EXPECT_EQ(hinweise, 2);
    EXPECT_EQ(KeineInfo(), QStringLiteral("1"));
    Modus(true);
    EXPECT_EQ(hinweise, 2);
}

TEST_F(VPBefehlTest, MarkierteElementeInDenPlanUndHeraus)
{
    auto b = B();
    const qint32 zweig = b.Zweig(2, {KlassenID::Sicherung, KlassenID::Leitung});
    std::vector<qint32> g;
    E(zweig).Get_ZweigObjects(g);
    const qint32 last = b.Last(2, QStringLiteral("Steckdose"));
    dynamic_cast<clsVerbraucher &>(E(last)).Set_Verteilerplan(false);
    const qint32 fremd = b.Last(2, QStringLiteral("Fremd"));
    N().VP_Add(QStringLiteral("Keller"), QStringLiteral("V1"), -1); // becomes the current plan
    const qint32 anderer = N().VP_Add(QStringLiteral("Anderer"), QStringLiteral("V2"), -1);
    E(fremd).VerteilerplanID(anderer);
    Modus(true);
    const qint32 plan = N().VP_AktuellID();

    // Only a load not meant for board plans: the message, and its plan is -1.
    E(last).VerteilerplanID(plan);
    E(last).blnSelected = true;
    ctl->fpbVPMenu->SetCellValue(2, true);
    ctl->fpbVPMenu_Click(2);
    EXPECT_EQ(Texte().last(), QStringLiteral("Es sind keine Elemente markiert.\r\nMarkieren Sie zunächst die "
                                             "Elemente,\r\ndie Sie in den Verteilerplan aufnehmen wollen."));
    EXPECT_EQ(E(last).VerteilerplanID(), -1);

    // A marked fuse takes its branch along.
    E(g[0]).blnSelected = true;
    Zelle(ctl->fpbVPMenu, 2);
    EXPECT_EQ(E(g[0]).VerteilerplanID(), plan);
    EXPECT_EQ(E(zweig).VerteilerplanID(), plan);
    EXPECT_FALSE(E(g[0]).blnSelected);

    // Taking out leaves members of other plans alone.
    E(g[0]).blnSelected = true;
    E(fremd).blnSelected = true;
    Zelle(ctl->fpbVPMenu, 3);
    EXPECT_EQ(E(g[0]).VerteilerplanID(), -1);
    EXPECT_EQ(E(zweig).VerteilerplanID(), -1);
    EXPECT_EQ(E(fremd).VerteilerplanID(), anderer);
}

TEST_F(VPBefehlTest, UmgebungEndetAnKabelnMitLaenge)
{
    // Board 2 feeds sub-board UV through a zero-length cable; UV feeds UV2 through a 12 m cable.
    auto b = B();
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("UV"));
    const qint32 uv2 = b.Unterverteilung(uv, {KlassenID::Leitung}, QStringLiteral("UV2"));
    std::vector<qint32> g1, g2;
    E(Oben(uv).first).Get_ZweigObjects(g1);
    E(Oben(uv2).first).Get_ZweigObjects(g2);
    dynamic_cast<clsLeitung &>(E(g2[0])).Set_Leitungtyp(QStringLiteral("NYY"), 10, 12, 1);
    N().VP_Add(QStringLiteral("P"), QStringLiteral("V1"), -1);
    Modus(true);
    Waehle(uv, 1);
    ctl->mnuVPUmgebung_Click();
    for (qint32 id : {2, uv, g1[0], g1[1]})
        EXPECT_TRUE(E(id).blnSelected) << id;
    for (qint32 id : {g2[0], uv2, Oben(uv).first})
        EXPECT_FALSE(E(id).blnSelected) << id;
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);
    Bild(QStringLiteral("verteilerplan_umgebung.png"));
}

namespace {
// A plan manager that applies one change to the network while it is shown.
struct Verwaltungsfenster : IfrmVPVerwaltung {
    std::function<void(clsNetz &)> aenderung;
    clsNetz *netz = nullptr;
    void Init(clsNetz *n) override { netz = n; }
    void ZeigeModal() override { aenderung(*netz); }
    qint32 PlanID() const override { return -1; }
};
} // namespace

TEST_F(VPBefehlTest, ManagerMarksThePlanChangedForEveryChangeItMadeToThePlans)
{
    const std::vector<std::pair<const char *, std::function<void(clsNetz &)>>> faelle = {
        {"nichts", [](clsNetz &) {}},
        {"umbenannt", [](clsNetz &n) { n.VP_ByIndex(1)->Name(QStringLiteral("UV neu")); }},
        {"Kennzeichen", [](clsNetz &n) { n.VP_ByIndex(1)->BMK_Anlage(QStringLiteral("X")); }},
        {"Hersteller", [](clsNetz &n) { n.VP_ByIndex(1)->SetData(QStringLiteral("ABB"), QStringLiteral("FWB42")); }},
        {"geloescht", [](clsNetz &n) { n.VP_Delete(n.VP_ByIndex(1)->ID()); }},
    };
    Zelle(ctl->fpVerteilerplan, 0); // one plan "Keller", Hager FWB42
    ASSERT_EQ(N().VP_Anzahl(), 1);
    for (const auto &[fall, aenderung] : faelle) {
        SCOPED_TRACE(fall);
        ctl->blnChanged = false;
        kxpgrid::FensterErsatz<IfrmVPVerwaltung> ersatz([&, aenderung = aenderung](QWidget *) {
            auto f = std::make_unique<Verwaltungsfenster>();
            f->aenderung = aenderung;
            return f;
        });
        ctl->Verteilerplan_Verwaltung();
        EXPECT_EQ(ctl->blnChanged, std::string(fall) != "nichts");
    }
}
