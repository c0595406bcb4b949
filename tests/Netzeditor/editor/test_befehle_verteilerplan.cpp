// Board-plan commands in the editor: the selection mode, its hint, taking marked elements into the
// current plan and out of it, the neighbourhood mark and a new plan.
#include "BefehlFixture.h"
#include "IPlanFenster.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "modVTGlobal.h"

#include <QImage>
#include <algorithm>
#include <tuple>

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

namespace {
// A flat board "Wohnung 1" fed through a 20 m cable from the main board, with a cooker circuit and an RCD node "FI Steckdosen"
// in the same cabinet (branch with the RCD and a 1 m cable); the node feeds four socket circuits,
// each a circuit breaker and a 15 m cable.
struct Wohnung {
    qint32 w = 0, herd = 0, fiZweig = 0, fi = 0;
    std::vector<qint32> steckdosen; // the branches
    std::vector<qint32> ls;         // their circuit breakers
};

Wohnung WohnungMitFI(clsNetz &n, beispiel::Bauer b)
{
    Wohnung x;
    auto geraete = [&](qint32 zweig) {
        std::vector<qint32> g;
        n.GetObjectByID(zweig, false)->Get_ZweigObjects(g);
        return g;
    };
    auto kabel = [&](qint32 id, double m) {
        dynamic_cast<clsLeitung &>(*n.GetObjectByID(id, false)).Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, m, 1);
    };
    x.w = b.Unterverteilung(2, {KlassenID::Leitung}, QStringLiteral("Wohnung 1"));
    qint32 in = -1, kl = -1;
    n.GetObjectByID(x.w, false)->Get_ConnectionIN(in, kl);
    kabel(geraete(in)[0], 20);
    x.herd = b.Zweig(x.w, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("Herd"));
    kabel(geraete(x.herd)[1], 10);
    x.fi = b.Unterverteilung(x.w, {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitung},
                             QStringLiteral("FI Steckdosen"));
    n.GetObjectByID(x.fi, false)->Get_ConnectionIN(in, kl);
    x.fiZweig = in;
    kabel(geraete(x.fiZweig)[1], 1);
    for (const char *raum : {"Küche", "Bad", "Wohnzimmer", "Schlafzimmer"}) {
        const qint32 z = b.Zweig(x.fi, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                 QStringLiteral("Steckdosen ") + QString::fromUtf8(raum));
        kabel(geraete(z)[1], 15);
        x.steckdosen.push_back(z);
        x.ls.push_back(geraete(z)[0]);
    }
    return x;
}
} // namespace

// The flat board's plan takes in the board's surroundings; the socket breakers behind the RCD node
// can only follow once the node is in the plan. A member that placement does not reach (a plan from
// before the rule, or the node taken out again) is neither drawn nor found on the raster.
TEST_F(VPBefehlTest, DevicesBehindABoardOutsideThePlanAreRefusedUntilTheBoardIsTakenIn)
{
    // Two more flats, one walked before the first flat and one after it.
    auto wohnung = [&](const QString &name) {
        const qint32 w = B().Unterverteilung(2, {KlassenID::Leitung}, name);
        return B().Zweig(w, {KlassenID::Leitungsschutzschalter}, QStringLiteral("Licht ") + name);
    };
    const qint32 lichtVorher = wohnung(QStringLiteral("Wohnung 2"));
    const Wohnung x = WohnungMitFI(N(), B());
    const qint32 lichtNachher = wohnung(QStringLiteral("Wohnung 3"));
    N().VP_Add(QStringLiteral("Wohnung 1"), QStringLiteral("W1"), -1);
    Modus(true);
    clsVerteilerplan &plan = *N().VP_Aktuell();
    const qint32 planID = plan.ID();
    Waehle(x.w, 1);
    ctl->mnuVPUmgebung_Click();
    Zelle(ctl->fpbVPMenu, 2);
    ASSERT_EQ(E(x.w).VerteilerplanID(), planID);
    ASSERT_EQ(E(x.fi).VerteilerplanID(), -1);
    const QString fiText = QStringLiteral(
        "liegt hinter der Verteilung 'FI Steckdosen', die nicht zum Verteilerplan gehört.\r\nNehmen Sie zuerst "
        "die Verteilung 'FI Steckdosen' in den Verteilerplan auf.");

    // A double click on each socket breaker, and the breakers marked together: refused, with the
    // node named, and nothing joins the plan.
    for (size_t i = 0; i < x.ls.size(); ++i) {
        meldungen.Anfragen.clear();
        Waehle(x.steckdosen[i], 1);
        ctl->pbNetz_DblClick();
        ASSERT_EQ(Texte().size(), 1);
        EXPECT_TRUE(Texte()[0].startsWith(QLatin1Char('\'') + E(x.steckdosen[i]).Name() + QStringLiteral("' ") + fiText))
            << Texte()[0].toStdString();
        EXPECT_EQ(E(x.steckdosen[i]).VerteilerplanID(), -1);
        EXPECT_EQ(E(x.ls[i]).VerteilerplanID(), -1);
    }
    meldungen.Anfragen.clear();
    for (qint32 id : x.ls)
        E(id).blnSelected = true;
    Zelle(ctl->fpbVPMenu, 2);
    ASSERT_EQ(Texte().size(), 1);
    EXPECT_EQ(Texte()[0].count(fiText), 4);
    for (qint32 id : x.ls)
        EXPECT_EQ(E(id).VerteilerplanID(), -1);
    // A circuit of another flat is not below the plan's board at all.
    for (qint32 licht : {lichtVorher, lichtNachher}) {
        meldungen.Anfragen.clear();
        Waehle(licht, 1);
        ctl->pbNetz_DblClick();
        ASSERT_EQ(Texte().size(), 1);
        EXPECT_TRUE(Texte()[0].startsWith(QLatin1Char('\'') + E(licht).Name() +
                                          QStringLiteral("' liegt nicht unter der Verteilung 'Wohnung 1' des "
                                                         "Verteilerplans.")))
            << Texte()[0].toStdString();
        EXPECT_EQ(E(licht).VerteilerplanID(), -1);
    }

    // A plan that holds the breakers without the node: the diagram draws the flat board and its
    // cooker circuit only, and nothing at the top left where the unplaced breakers would stand.
    for (size_t i = 0; i < x.ls.size(); ++i) {
        E(x.steckdosen[i]).VerteilerplanID(planID);
        E(x.ls[i]).VerteilerplanID(planID);
    }
    ASSERT_TRUE(plan.SLP_Init());
    ASSERT_TRUE(plan.SLP_ResetPositionierung());
    ASSERT_TRUE(plan.SLP_AutoPositionierung());
    qint32 spalten = 0, zeilen = 0;
    plan.SLP_Get_SizeRaster(spalten, zeilen);
    for (qint32 c = 0; c <= spalten; ++c)
        for (qint32 r = 0; r <= zeilen; ++r) {
            qint32 oben = -1, unten = -1;
            const qint32 id = plan.SLP_GetObjectByRasterPos(c, r, oben, unten);
            EXPECT_TRUE(std::find(x.ls.begin(), x.ls.end(), id) == x.ls.end()) << c << "/" << r;
        }
    const int bw = 1200, bh = 500;
    kxp::MemDC flaeche;
    ASSERT_TRUE(kxp::gdiCreateMemDC(bw, bh, flaeche));
    const auto zeichne = [&](const QString &datei) {
        plan.TempDrawDc(flaeche);
        plan.ZoomFaktor(1);
        N().SetDrawParam_SLP(0, 0, bw, bh, true);
        QImage pb(bw, bh, QImage::Format_ARGB32);
        EXPECT_TRUE(plan.SLP_Draw(&pb, nullptr));
        plan.TempDrawDc(kxp::MemDC{});
        pb.save(KXP_AUSGABE(datei));
        return pb;
    };
    const QImage ohne = zeichne(QStringLiteral("verteilerplan_ohne_fi_knoten.png"));
    // Row 0 and column 0 stay empty: the diagram starts in column 1, row 1 (the feed's label,
    // centred over column 1, reaches a little into column 0). Only the grey page grid may pass.
    for (int px = 0; px < 100; ++px)
        for (int py = 0; py < 60; ++py) {
            const QRgb p = ohne.pixel(px, py);
            ASSERT_TRUE(p == qRgb(255, 255, 255) || p == qRgb(180, 180, 180)) << px << "/" << py;
        }
    for (size_t i = 0; i < x.ls.size(); ++i) {
        E(x.steckdosen[i]).VerteilerplanID(-1);
        E(x.ls[i]).VerteilerplanID(-1);
    }

    // The node first, then the breakers: taken in without a word, each placed under its own
    // output of the node, and offered in the layout plan's element list.
    meldungen.Anfragen.clear();
    Waehle(x.fi, 1);
    ctl->pbNetz_DblClick();
    ASSERT_EQ(E(x.fi).VerteilerplanID(), planID);
    for (qint32 z : x.steckdosen) {
        Waehle(z, 1);
        ctl->pbNetz_DblClick();
    }
    EXPECT_TRUE(Texte().isEmpty()) << Texte().join('|').toStdString();
    for (qint32 id : x.ls)
        EXPECT_EQ(E(id).VerteilerplanID(), planID);
    ASSERT_TRUE(plan.SLP_Init());
    ASSERT_TRUE(plan.SLP_AutoPositionierung());
    float fx = 0, fy = 0;
    qint32 z0 = 0;
    E(x.fi).Get_PositionSLP(fx, fy, z0);
    for (size_t i = 0; i < x.ls.size(); ++i) {
        SCOPED_TRACE(i);
        float ax = 0, ay = 0, lx = 0, ly = 0;
        qint32 k = static_cast<qint32>(i) + 1, eins = 1;
        E(x.fi).Get_PositionSLP(ax, ay, k);
        E(x.ls[i]).Get_PositionSLP(lx, ly, eins);
        EXPECT_EQ(lx, ax);      // in the column of its output of the node
        EXPECT_EQ(ly, ay + 1);  // right below the node's row
        EXPECT_GE(lx, 1);
        qint32 oben = -1, unten = -1;
        EXPECT_EQ(plan.SLP_GetObjectByRasterPos(static_cast<qint32>(lx), static_cast<qint32>(ly), oben, unten),
                  x.ls[i]);
    }
    zeichne(QStringLiteral("verteilerplan_mit_fi_knoten.png"));
    kxp::gdiReleaseMemDC(flaeche);

    std::vector<qint32> liste;
    const int verbindung =
        plan.ListObjectFound.Verbinde([&](qint32 id, short, const QString &, qint32) { liste.push_back(id); });
    const bool bereit = plan.VAP_Init();
    if (bereit)
        plan.VAP_Objektliste();
    plan.ListObjectFound.Trenne(verbindung);
    ASSERT_TRUE(bereit);
    for (qint32 id : x.ls)
        EXPECT_TRUE(std::find(liste.begin(), liste.end(), id) != liste.end()) << id;
}

// Taking the RCD node out of the flat's plan while its socket circuits stay in it would leave them
// where neither drawing reaches: by double click and by the command it is refused whole, nothing
// leaves and a placed breaker keeps its place. Marked together with the branch that feeds it, the
// node leaves with its circuits.
TEST_F(VPBefehlTest, ANodeLeavesThePlanOnlyTogetherWithTheMembersBehindIt)
{
    const Wohnung x = WohnungMitFI(N(), B());
    N().VP_Add(QStringLiteral("Wohnung 1"), QStringLiteral("W1"), -1);
    Modus(true);
    const qint32 planID = N().VP_AktuellID();
    Waehle(x.w, 1);
    ctl->mnuVPUmgebung_Click();
    Zelle(ctl->fpbVPMenu, 2);
    Waehle(x.fi, 1);
    ctl->pbNetz_DblClick();
    for (qint32 z : x.steckdosen) {
        Waehle(z, 1);
        ctl->pbNetz_DblClick();
    }
    ASSERT_TRUE(Texte().isEmpty()) << Texte().join('|').toStdString();
    for (qint32 id : x.ls)
        ASSERT_EQ(E(id).VerteilerplanID(), planID);
    E(x.ls[0]).VAPReferenz(0); // placed freely on the layout area

    std::vector<std::tuple<qint32, qint32, qint32>> stand;
    const auto lesen = [&] {
        std::vector<std::tuple<qint32, qint32, qint32>> s;
        for (const auto &o : N().colObjects)
            s.emplace_back(o->ID(), o->VerteilerplanID(),
                           clsVerteilerplan::isVAPClassObject(o->ClassID()) ? o->VAPReferenz() : -9);
        return s;
    };
    stand = lesen();
    const QString erwartet = QStringLiteral(
        "'FI Steckdosen' kann nicht allein aus dem Verteilerplan entfernt werden: Ohne dieses Element erreichten weder "
        "der Aufbauplan noch der Stromlaufplan die Elemente dahinter, die im Verteilerplan blieben: 'Steckdosen "
        "Küche', 'Steckdosen Bad', 'Steckdosen Wohnzimmer', 'Steckdosen Schlafzimmer'.\r\nEntfernen Sie diese Elemente "
        "zuerst aus dem Verteilerplan, oder markieren Sie sie zusammen mit dem genannten Element (etwa mit "
        "\"Markieren\" am Abzweig, der es speist) und entfernen Sie alle zusammen mit \"markierte Elemente aus dem "
        "Verteilerplan entfernen\".\r\nNichts wurde aus dem Verteilerplan entfernt.");
    struct Weg {
        const char *fall;
        std::function<void()> ausfuehren;
    } wege[] = {
        {"Doppelklick auf den Knoten",
         [&] {
             Waehle(x.fi, 1);
             ctl->pbNetz_DblClick();
         }},
        {"der Knoten allein markiert",
         [&] {
             E(x.fi).blnSelected = true;
             Zelle(ctl->fpbVPMenu, 3);
         }},
        {"der Knoten mit einem seiner Kreise markiert",
         [&] {
             E(x.fi).blnSelected = true;
             E(x.ls[1]).blnSelected = true;
             Zelle(ctl->fpbVPMenu, 3);
         }},
    };
    for (const Weg &w : wege) {
        SCOPED_TRACE(w.fall);
        meldungen.Anfragen.clear();
        ctl->blnChanged = false;
        w.ausfuehren();
        ASSERT_EQ(Texte().size(), 1);
        if (std::string(w.fall) != "der Knoten mit einem seiner Kreise markiert")
            EXPECT_EQ(Texte()[0], erwartet);
        else
            EXPECT_TRUE(Texte()[0].contains(QStringLiteral("'Steckdosen Küche', 'Steckdosen Wohnzimmer', "
                                                           "'Steckdosen Schlafzimmer'.")))
                << Texte()[0].toStdString();
        EXPECT_EQ(meldungen.Anfragen.value(0).Titel, kxp::AppTitel());
        EXPECT_TRUE(lesen() == stand);
        EXPECT_FALSE(ctl->blnChanged);
    }

    // A member no drawing reached before (a plan from before the rule) does not hold up what does
    // not concern it: the cooker circuit leaves.
    E(x.fi).VerteilerplanID(-1);
    meldungen.Anfragen.clear();
    Waehle(x.herd, 1);
    ctl->pbNetz_DblClick();
    EXPECT_TRUE(Texte().isEmpty()) << Texte().join('|').toStdString();
    EXPECT_EQ(E(x.herd).VerteilerplanID(), -1);
    E(x.fi).VerteilerplanID(planID);

    // "Markieren" on the branch feeding the node marks the node with everything behind it: all leave.
    meldungen.Anfragen.clear();
    Waehle(x.fiZweig, 1);
    ctl->mnuVPMarkieren_Click();
    Zelle(ctl->fpbVPMenu, 3);
    EXPECT_TRUE(Texte().isEmpty()) << Texte().join('|').toStdString();
    EXPECT_TRUE(ctl->blnChanged);
    EXPECT_EQ(E(x.fi).VerteilerplanID(), -1);
    EXPECT_EQ(E(x.fiZweig).VerteilerplanID(), -1);
    for (size_t i = 0; i < x.ls.size(); ++i) {
        EXPECT_EQ(E(x.ls[i]).VerteilerplanID(), -1);
        EXPECT_EQ(E(x.steckdosen[i]).VerteilerplanID(), -1);
    }
    EXPECT_EQ(E(x.w).VerteilerplanID(), planID);
    EXPECT_TRUE(N().VP_Aktuell()->Unerreichbar().empty());
}

// The RCD node taken in with everything behind it ("Markieren" on its feeding branch) brings the
// circuits' unnamed end nodes and their loads along. An end node double-clicked out before its
// load is refused; the message names the node as the node before its load, not by its class
// ("Verteilung") and not by the load's name alone, which would name the load. With a running number
// (boards numbered by a print) it is named by that number; with no named load behind it, by its
// named feeding branch.
TEST_F(VPBefehlTest, AnUnnamedEndNodeIsNamedByItsNumberOrAsTheNodeBeforeItsLoad)
{
    const Wohnung x = WohnungMitFI(N(), B());
    // The kitchen circuit ends at an unnamed node with the load behind it.
    const qint32 knoten = B().Neu(KlassenID::Verteilung);
    N().Connect(x.steckdosen[0], knoten, 1);
    const qint32 last = B().Last(knoten, QStringLiteral("Steckdosen Küche Arbeitsplatte"));
    // The bath circuit's end node has an unnamed load behind it.
    const qint32 knotenBad = B().Neu(KlassenID::Verteilung);
    N().Connect(x.steckdosen[1], knotenBad, 1);
    const qint32 lastBad = B().Last(knotenBad, QString());
    N().VP_Add(QStringLiteral("Wohnung 1"), QStringLiteral("W1"), -1);
    Modus(true);
    const qint32 planID = N().VP_AktuellID();
    Waehle(x.w, 1);
    ctl->mnuVPUmgebung_Click();
    Zelle(ctl->fpbVPMenu, 2);
    Waehle(x.fiZweig, 1);
    ctl->mnuVPMarkieren_Click();
    Zelle(ctl->fpbVPMenu, 2);
    ASSERT_TRUE(Texte().isEmpty()) << Texte().join('|').toStdString();
    for (qint32 id : {x.fi, knoten, last, knotenBad, lastBad})
        ASSERT_EQ(E(id).VerteilerplanID(), planID) << id;

    const auto ablehnung = [](const QString &knotenName, const QString &dahinter) {
        return knotenName +
               QStringLiteral(" kann nicht allein aus dem Verteilerplan entfernt werden: Ohne dieses Element erreichten "
                              "weder der Aufbauplan noch der Stromlaufplan die Elemente dahinter, die im "
                              "Verteilerplan blieben: ") +
               dahinter + QLatin1Char('.');
    };
    const struct {
        const char *fall;
        qint32 id, nummer;
        QString name, dahinter;
    } faelle[] = {
        {"vor ihrer Last", knoten, 0, QStringLiteral("Knoten vor 'Steckdosen Küche Arbeitsplatte'"),
         QStringLiteral("'Steckdosen Küche Arbeitsplatte'")},
        {"mit Knotennummer", knoten, 7, QStringLiteral("'#7'"), QStringLiteral("'Steckdosen Küche Arbeitsplatte'")},
        {"Last ohne Namen", knotenBad, 0, QStringLiteral("Knoten hinter 'Steckdosen Bad'"),
         QStringLiteral("'Verbraucher'")},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        dynamic_cast<clsVerteilung &>(E(f.id)).Knotennummer(f.nummer);
        meldungen.Anfragen.clear();
        Waehle(f.id, 1);
        ctl->pbNetz_DblClick();
        ASSERT_EQ(Texte().size(), 1);
        EXPECT_TRUE(Texte()[0].startsWith(ablehnung(f.name, f.dahinter) + QStringLiteral("\r\n")))
            << Texte()[0].toStdString();
        EXPECT_FALSE(Texte()[0].contains(QStringLiteral("'Verteilung'"))) << Texte()[0].toStdString();
        EXPECT_EQ(E(f.id).VerteilerplanID(), planID);
    }
}
