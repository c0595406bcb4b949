// The list walk (every element once, in diagram order, with its board depth) and the page walk that
// prints the subtree on one board output page by page.
#include "BeispielNetze.h"
#include "DiagrammFixture.h"

using namespace diagtest;

namespace {
using Fund = std::tuple<qint32, short, qint32>;

struct SpionKlassen {
    ElementKlasseErsatz v{{KlassenID::Verteilung}, [] { return std::make_shared<SpionVerteilung>(); }};
    ElementKlasseErsatz z{{KlassenID::Zweig}, [] { return std::make_shared<SpionZweig>(); }};
};

// Terminal numbers (outputs) a spied board drew since the last call, and forget them.
std::vector<short> Gezeichnet(SpionVerteilung &v)
{
    std::vector<short> t;
    for (const auto &a : v.aufrufe)
        if (std::get<0>(a) > 0)
            t.push_back(std::get<0>(a));
    v.aufrufe.clear();
    return t;
}
} // namespace

class ListenTest : public DiagrammTest {
protected:
    std::vector<Fund> funde;
    void Aufzeichnen()
    {
        n().ListObjectFound.Verbinde([this](qint32 id, short k, qint32 lvl) { funde.emplace_back(id, k, lvl); });
    }
};

TEST_F(ListenTest, NewNetworkListsFeedInAndBoard)
{
    ASSERT_TRUE(n().Create());
    Aufzeichnen();
    n().PrintModus(0);
    n().GetListen();
    EXPECT_EQ(funde, (std::vector<Fund>{{1, 1, 0}, {2, 4, 0}}));
    EXPECT_EQ(n().PrintModus(), 0);
}

TEST_F(ListenTest, BranchDevicesFollowTheirBranchAndLevelsGrowBelowBoardOutputs)
{
    ASSERT_TRUE(n().Create());
    const qint32 z = Zweig(2, 1, {KlassenID::Sicherung, 0, KlassenID::Leitung});
    std::vector<qint32> g;
    el(z).Get_ZweigObjects(g);
    const qint32 uv = Unterverteilung(z);
    const qint32 l1 = Last(uv, 1);
    const qint32 l2 = Last(2, 2);
    Abgaenge(uv, 3); // free outputs are skipped
    Aufzeichnen();
    n().GetListen();
    EXPECT_EQ(funde, (std::vector<Fund>{{1, 1, 0},
                                         {2, 4, 0},
                                         {z, 9, 1},
                                         {g[0], KlassenID::Sicherung, 1},
                                         {g[2], KlassenID::Leitung, 1},
                                         {uv, 4, 1},
                                         {l1, 3, 2},
                                         {l2, 3, 1}}));
}

TEST_F(ListenTest, SubtreeOfEightRowsFitsOnOnePage)
{
    ASSERT_TRUE(n().Create());
    const qint32 uv = Unterverteilung(Zweig(2, 1, {KlassenID::Leitung}));
    for (int i = 1; i <= 8; ++i)
        Last(uv, i, QStringLiteral("Last %1").arg(i));
    QImage pb(18 * 52, 9 * 52 + 40, QImage::Format_ARGB32);
    n().PrintRun(true);
    n().PrintModus(0);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_TRUE(n().SeiteGezeichnet());
    n().PrintRun(false);
    EXPECT_TRUE(pb.save(KXP_AUSGABE("seite_acht_zeilen.png")));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(ListenTest, TwelveRowsGoOnTwoPagesContinuingWithTheFirstOutputThatDidNotFit)
{
    SpionKlassen spion;
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 2);
    const qint32 z = Zweig(2, 1, {0});
    const qint32 uv = Unterverteilung(z);
    Abgaenge(uv, 12);
    auto &sv = el<SpionVerteilung>(uv);
    auto &hv = el<SpionVerteilung>(2);
    auto &sz = el<SpionZweig>(z);
    const float zelle = 943.0f / 1080.0f * 60.0f;

    QImage pb(18 * 52, 9 * 52, QImage::Format_ARGB32);
    n().PrintRun(true);
    n().PrintModus(0);
    EXPECT_FALSE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_TRUE(pb.save(KXP_AUSGABE("seite_1_von_2.png")));
    EXPECT_EQ(Gezeichnet(sv), (std::vector<short>{1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(Gezeichnet(hv), (std::vector<short>{1}));
    EXPECT_EQ(sz.aufrufe.size(), 1u);
    sz.aufrufe.clear();

    // Continuation page: neither the start output nor the branch again; outputs 10..12 from row 1.
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_TRUE(pb.save(KXP_AUSGABE("seite_2_von_2.png")));
    EXPECT_EQ(Gezeichnet(sv), (std::vector<short>{10, 11, 12}));
    EXPECT_TRUE(Gezeichnet(hv).empty());
    EXPECT_TRUE(sz.aufrufe.empty());
    EXPECT_FLOAT_EQ(Pos(uv, 10).y(), 52.0f);
    EXPECT_FLOAT_EQ(Pos(uv, 11).y(), 52.0f + zelle);
    n().PrintRun(false);
}

TEST_F(ListenTest, EventModeReportsABoardOncePerShownOutputAndNeverTheFeedIn)
{
    ASSERT_TRUE(n().Create());
    Abgaenge(2, 2);
    const qint32 z = Zweig(2, 1, {KlassenID::Sicherung});
    const qint32 uv = Unterverteilung(z);
    Last(uv, 1);
    Last(uv, 2);
    Abgaenge(uv, 3);
    std::vector<Fund> gemeldet;
    n().PrintObjectFound.Verbinde([&](qint32 id, short k, qint32 &lvl) { gemeldet.emplace_back(id, k, lvl); });
    QImage pb(100, 100, QImage::Format_ARGB32);
    n().PrintRun(true);
    n().PrintModus(1);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    std::vector<qint32> g;
    el(z).Get_ZweigObjects(g);
    const auto anzahl = [&](qint32 id) { return std::count_if(gemeldet.begin(), gemeldet.end(), [id](const Fund &f) { return std::get<0>(f) == id; }); };
    EXPECT_EQ(anzahl(uv), 3);
    EXPECT_EQ(anzahl(2), 1); // the start board with its start output only
    EXPECT_EQ(anzahl(z), 1);
    EXPECT_EQ(anzahl(g[0]), 1);
    EXPECT_EQ(anzahl(1), 0);
    EXPECT_EQ(gemeldet.front(), (Fund{2, 4, 0}));

    // Started at the feed-in, the feed-in is still never reported.
    gemeldet.clear();
    n().PrintNetzTeil(pb, 1, 1, 0, -20);
    EXPECT_EQ(anzahl(1), 0);
    n().PrintRun(false);
}

TEST_F(ListenTest, PageWithoutDrawingSurfaceEndsTheRunAsAFailure)
{
    ASSERT_TRUE(n().Create());
    QImage keinBild;
    n().PrintRun(true);
    n().PrintModus(0);
    // Nothing more to ask for, and the caller learns that the page was not drawn.
    EXPECT_TRUE(n().PrintNetzTeil(keinBild, 2, 1, 0, -20));
    EXPECT_FALSE(n().SeiteGezeichnet());
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro [Kritischer Fehler]"));
    QImage pb(200, 100, QImage::Format_ARGB32);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_TRUE(n().SeiteGezeichnet());
    n().PrintRun(false);
}

TEST_F(ListenTest, FailureInTheListWalkGoesToTheErrorPartner)
{
    // A board whose outputs cannot be read.
    struct KaputteVerteilung : clsVerteilung {
        bool Get_ConnectionsOUT(std::vector<qint32> &, std::vector<qint32> &) const override
        {
            kxp::Raise(5, QStringLiteral("Test"), QStringLiteral("Abgänge nicht lesbar"));
        }
    };
    ElementKlasseErsatz ersatz({KlassenID::Verteilung}, [] { return std::make_shared<KaputteVerteilung>(); });
    clsNetz netz2;
    const qint32 e = netz2.AddObject(KlassenID::Netzeinspeisung, QString(), 0, 0, QString());
    const qint32 v = netz2.AddObject(KlassenID::Verteilung, QString(), 0, 0, QString());
    netz2.ObjectRoot(netz2.GetObjectByID(e, false));
    ASSERT_TRUE(netz2.Connect(e, v, 1));
    std::vector<Fund> gefunden;
    netz2.ListObjectFound.Verbinde([&](qint32 id, short k, qint32 lvl) { gefunden.emplace_back(id, k, lvl); });
    netz2.GetListen();
    EXPECT_EQ(gefunden, (std::vector<Fund>{{e, 1, 0}, {v, 4, 0}}));
    ASSERT_FALSE(err.Aufrufe.isEmpty());
    EXPECT_EQ(err.Aufrufe.back(), std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("GetListeObject_Next")));
    netz2.DeleteAll();
}

TEST_F(ListenTest, FailingElementOnAPageIsReportedAndTheBoardGoesOnBelowIt)
{
    ElementKlasseErsatz ersatz({KlassenID::Verbraucher}, [] { return std::make_shared<KaputterVerbraucher>(); });
    ASSERT_TRUE(n().Create());
    const qint32 uv = Unterverteilung(Zweig(2, 1, {KlassenID::Leitung}));
    Abgaenge(uv, 3);
    Last(uv, 2);
    QImage pb(18 * 52, 9 * 52, QImage::Format_ARGB32);
    n().PrintRun(true);
    n().PrintModus(0);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    n().PrintRun(false);
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Symbol nicht zeichenbar")});
    const float zelle = 943.0f / 1080.0f * 60.0f;
    EXPECT_FLOAT_EQ(Pos(uv, 3).y(), 52.0f + 2 * zelle);
}

// A chain of 10,000 boards in series: the layout, the list walk and the page walk keep their own
// stacks, so the depth of the plan never reaches the call stack.
TEST_F(ListenTest, KetteVonZehntausendVerteilernOhneStapelueberlauf)
{
    constexpr int kTiefe = 10000;
    ASSERT_TRUE(n().Create());
    qint32 v = 2;
    for (int i = 0; i < kTiefe; ++i)
        v = Unterverteilung(Zweig(v, 1, {0}));
    const qint32 l = Last(v, 1);

    // Layout: feed-in, board, then one slot and one board per link; the load one column further.
    Zeichne(400, 300);
    EXPECT_EQ(Pos(l), QPointF(60.0 * (3 + 2 * kTiefe), 60));
    qint32 x0, y0, x1, y1;
    n().RectangleCompleteNet(x0, y0, x1, y1);
    EXPECT_EQ(std::make_tuple(x0, y0, x1, y1), std::make_tuple(1, 1, 2 * kTiefe + 5, 1));

    // List: every element once, the load one board level below the last board.
    Aufzeichnen();
    n().GetListen();
    ASSERT_EQ(funde.size(), static_cast<size_t>(3 + 2 * kTiefe));
    EXPECT_EQ(funde.back(), Fund(l, KlassenID::Verbraucher, kTiefe + 1));

    // Pages: the subtree on the first output, drawn and reported.
    QImage pb(18 * 52, 9 * 52, QImage::Format_ARGB32);
    n().PrintRun(true);
    n().PrintModus(0);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_TRUE(n().SeiteGezeichnet());
    std::vector<Fund> gemeldet;
    n().PrintObjectFound.Verbinde([&](qint32 id, short k, qint32 &lvl) { gemeldet.emplace_back(id, k, lvl); });
    n().PrintModus(1);
    EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
    EXPECT_FALSE(gemeldet.empty());
    n().PrintRun(false);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}
