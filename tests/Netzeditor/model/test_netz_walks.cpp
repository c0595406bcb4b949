// Walks down and up the network tree, their events, levels and stops, and subtree deletion.
#include "TestElemente.h"

using namespace testnetz;

namespace {

// One case of a walk: start element, the IDs at which a listener stops, the IDs reported.
struct StopFall {
    const char *name;
    qint32 start;
    std::vector<qint32> stop;
    std::vector<qint32> ids;
};

// The sample network used by most walk tests:
//
//   feed-in 1 -> board 2
//     output 1: load 3
//     output 2: branch 4 [fuse 5, cable 6, breaker 7] -> board 8
//                 output 1: load 9
//                 output 2: load 10
//     output 3: load 11
class WalkTest : public NetzTest {
protected:
    void SetUp() override
    {
        NetzTest::SetUp();
        ASSERT_TRUE(n().Create());
        Abgaenge(2, 2);
        ASSERT_EQ(Neu(KlassenID::Verbraucher), 3);
        ASSERT_TRUE(n().Connect(2, 3, 1));
        ASSERT_EQ(ZweigMit({KlassenID::Sicherung, KlassenID::Leitung, KlassenID::Leitungsschutzschalter}), 4);
        ASSERT_TRUE(n().Connect(2, 4, 2));
        ASSERT_EQ(Neu(KlassenID::Verteilung), 8);
        Abgaenge(8, 2);
        ASSERT_TRUE(n().Connect(4, 8, 1));
        ASSERT_EQ(Neu(KlassenID::Verbraucher), 9);
        ASSERT_TRUE(n().Connect(8, 9, 1));
        ASSERT_EQ(Neu(KlassenID::Verbraucher), 10);
        ASSERT_TRUE(n().Connect(8, 10, 2));
        ASSERT_EQ(Neu(KlassenID::Verbraucher), 11);
        ASSERT_TRUE(n().Connect(2, 11, 3));
        ASSERT_TRUE(meldungen.Anfragen.isEmpty());
    }

    // Runs one walk from the case's start with a listener that stops at the case's IDs.
    std::vector<qint32> Lauf(void (clsNetz::*walk)(clsNetzElement *), const StopFall &f);
};

const short G = KlassenID::Netzeinspeisung, V = KlassenID::Verteilung, E = KlassenID::Verbraucher,
            Z = KlassenID::Zweig, F = KlassenID::Sicherung, W = KlassenID::Leitung,
            Q = KlassenID::Leitungsschutzschalter;

std::vector<qint32> Ids(const std::vector<Fund> &funde)
{
    std::vector<qint32> ids;
    for (const auto &f : funde)
        ids.push_back(std::get<0>(f));
    return ids;
}

} // namespace

std::vector<qint32> WalkTest::Lauf(void (clsNetz::*walk)(clsNetzElement *), const StopFall &f)
{
    funde.clear();
    const int h = Aufzeichnen(f.stop);
    (n().*walk)(n().GetObjectByID(f.start, false));
    n().ObjectFound.Trenne(h);
    return Ids(funde);
}

TEST_F(NetzTest, CollectSubtreeEinesNeuenNetzes)
{
    ASSERT_TRUE(n().Create());
    Aufzeichnen();
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(funde, (std::vector<Fund>{{1, G, 0}, {2, V, 0}}));
}

TEST_F(NetzTest, WalksOhneStartelementLoesenNichtsAus)
{
    ASSERT_TRUE(n().Create());
    Aufzeichnen();
    n().CollectSubtree(nullptr);
    n().CollectBack(nullptr);
    EXPECT_TRUE(funde.empty());
}

TEST_F(WalkTest, CollectSubtreeReihenfolgeUndEbenen)
{
    Aufzeichnen();
    n().CollectSubtree(n().ObjectRoot());
    // A board raises the level for each occupied output it walks into and never lowers it again.
    const std::vector<Fund> erwartet = {
        {1, G, 0}, {2, V, 0}, {3, E, 1}, {4, Z, 2}, {5, F, 2}, {6, W, 2},
        {7, Q, 2}, {8, V, 2}, {9, E, 3}, {10, E, 4}, {11, E, 3},
    };
    EXPECT_EQ(funde, erwartet);
}

TEST_F(WalkTest, GeraeteHinterLeerenPlaetzenWerdenBesucht)
{
    // Branch 4 holds (5, -1, -1, 6, 7): two empty places before the cable and the breaker.
    auto &z = el<TZweig>(4);
    z.geraete = {5, -1, -1, 6, 7};
    Aufzeichnen();
    n().CollectSubtree(n().GetObjectByID(4, false));
    const std::vector<qint32> ab = Ids(funde);
    EXPECT_EQ(ab, (std::vector<qint32>{4, 5, 6, 7, 8, 9, 10}));
    funde.clear();
    n().CollectBack(n().GetObjectByID(9, false));
    const std::vector<qint32> auf = Ids(funde);
    EXPECT_EQ(auf, (std::vector<qint32>{9, 8, 4, 7, 6, 5, 2, 1}));
}

TEST_F(WalkTest, FreierAbgangErhoehtDieEbeneNicht)
{
    ASSERT_TRUE(n().Disconnect(4)); // output 2 of board 2 is free now
    Aufzeichnen();
    n().CollectSubtree(n().GetObjectByID(2, false));
    EXPECT_EQ(funde, (std::vector<Fund>{{2, V, 0}, {3, E, 1}, {11, E, 2}}));
}

TEST_F(WalkTest, CollectSubtreeStopUndEbenen)
{
    const StopFall faelle[] = {
        // A stop at a branch skips its devices and everything below; the board goes on.
        {"Zweig", 1, {4}, {1, 2, 3, 4, 11}},
        // A stop at the second device skips the rest of the branch and everything below it.
        {"zweites Geraet", 1, {6}, {1, 2, 3, 4, 5, 6, 11}},
        // A stop at a board's load: the next output follows.
        {"Verbraucher", 1, {9}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        // A stop at a board below a branch ends that branch; the upper board goes on.
        {"Verteilung", 1, {8}, {1, 2, 3, 4, 5, 6, 7, 8, 11}},
        // A stop at the start ends the walk.
        {"Start", 2, {2}, {2}},
        // A stop at the element below the feed-in: no board above, the walk ends.
        {"unter Einspeisung", 1, {2}, {1, 2}},
        // Starting in the middle: the branch and below.
        {"ab Zweig", 4, {}, {4, 5, 6, 7, 8, 9, 10}},
    };
    for (const StopFall &f : faelle)
        EXPECT_EQ(Lauf(&clsNetz::CollectSubtree, f), f.ids) << f.name;
}

TEST_F(WalkTest, CollectSubtreeAbZweigHatEbeneNullUndVerteilungZaehltWeiter)
{
    Aufzeichnen();
    n().CollectSubtree(n().GetObjectByID(4, false));
    const std::vector<Fund> erwartet = {{4, Z, 0}, {5, F, 0}, {6, W, 0}, {7, Q, 0},
                                        {8, V, 0}, {9, E, 1}, {10, E, 2}};
    EXPECT_EQ(funde, erwartet);
}

TEST_F(WalkTest, AlleListenerSehenDenStopDesErsten)
{
    std::vector<std::pair<qint32, bool>> zweiter;
    Aufzeichnen({4});
    n().ObjectFound.Verbinde([&](qint32 id, short, qint32, bool &stop) { zweiter.emplace_back(id, stop); });
    n().CollectSubtree(n().GetObjectByID(2, false));
    // The second listener is called as well and sees the stop already set at the branch.
    EXPECT_EQ(zweiter, (std::vector<std::pair<qint32, bool>>{{2, false}, {3, false}, {4, true}, {11, false}}));
}

TEST_F(WalkTest, StopDesZweitenListenersGiltEbenso)
{
    Aufzeichnen();
    n().ObjectFound.Verbinde([](qint32 id, short, qint32, bool &stop) { stop = stop || id == 8; });
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(Ids(funde), (std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 8, 11}));
}

TEST_F(WalkTest, CollectBackVomVerbraucherBisZurEinspeisung)
{
    Aufzeichnen();
    n().CollectBack(n().GetObjectByID(10, false));
    // Load and its board at 0; branch, its devices in reverse order and the upper board at -1.
    const std::vector<Fund> erwartet = {{10, E, 0}, {8, V, 0},  {4, Z, -1}, {7, Q, -1},
                                        {6, W, -1}, {5, F, -1}, {2, V, -1}, {1, G, -2}};
    EXPECT_EQ(funde, erwartet);
}

TEST_F(WalkTest, CollectBackStopUndStartInDerMitte)
{
    const StopFall faelle[] = {
        {"Geraet im Zweig", 6, {}, {6}},
        {"Stop am Zweig", 10, {4}, {10, 8, 4}},
        {"Stop an Geraet", 10, {6}, {10, 8, 4, 7, 6}},
        {"Stop am Start", 9, {9}, {9}},
        {"vom oberen Verbraucher", 3, {}, {3, 2, 1}},
        {"von der Einspeisung", 1, {}, {1}},
    };
    for (const StopFall &f : faelle)
        EXPECT_EQ(Lauf(&clsNetz::CollectBack, f), f.ids) << f.name;
}

TEST_F(WalkTest, CollectBackEndetAnUnverbundenemElement)
{
    ASSERT_TRUE(n().Disconnect(8));
    Aufzeichnen();
    n().CollectBack(n().GetObjectByID(9, false));
    EXPECT_EQ(funde, (std::vector<Fund>{{9, E, 0}, {8, V, 0}}));
}

TEST_F(WalkTest, DelObjectEinerVerteilungEntferntAllesDarunter)
{
    Aufzeichnen();
    n().DelObject(8);
    // The deletion walk is seen by listeners like any other walk.
    EXPECT_EQ(Ids(funde), (std::vector<qint32>{8, 9, 10}));
    std::vector<qint32> rest;
    for (const auto &o : n().colObjects)
        rest.push_back(o->ID());
    EXPECT_EQ(rest, (std::vector<qint32>{1, 2, 3, 4, 5, 6, 7, 11}));
    EXPECT_EQ(el<TZweig>(4).lngOut, -1) << "the feeding output is free again";
    EXPECT_EQ(n().ObjectRoot(), n().GetObjectByID(1, false));

    // Deleting the upper board takes the branch with its devices and every load with it.
    funde.clear();
    n().DelObject(2);
    rest.clear();
    for (const auto &o : n().colObjects)
        rest.push_back(o->ID());
    EXPECT_EQ(rest, (std::vector<qint32>{1}));
    EXPECT_EQ(el<TEinspeisung>(1).lngOut, -1);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Verteilung), 1);
    EXPECT_EQ(n().NextNoOfClass(KlassenID::Sicherung), 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(WalkTest, DelObjectEinesGeraetsEntferntNurDasGeraet)
{
    n().DelObject(6);
    EXPECT_EQ(n().colObjects.Count(), 10);
    EXPECT_EQ(n().GetObjectByID(6, false), nullptr);
    EXPECT_EQ(el<TZweig>(4).lngIn, 2);
    EXPECT_EQ(el<TZweig>(4).lngOut, 8);
}

TEST_F(WalkTest, DelObjectUnbekannterIDMeldetNurDieSuche)
{
    n().DelObject(99);
    EXPECT_EQ(n().colObjects.Count(), 11);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("clsNetz GetObjectByID"));
}

TEST_F(WalkTest, GeloeschteWurzelBleibtGueltig)
{
    clsNetzElement *wurzel = n().ObjectRoot();
    n().DelObject(1);
    EXPECT_EQ(n().colObjects.Count(), 0);
    ASSERT_EQ(n().ObjectRoot(), wurzel);
    EXPECT_EQ(n().ObjectRoot()->ID(), 1) << "the root reference keeps its element alive";
}

TEST_F(WalkTest, VomLauscherEntfernteElementeLebenBisZumEndeDesWalks)
{
    const std::weak_ptr<clsNetzElement> acht = n().GetObjectByID(8, false)->shared_from_this();
    bool entfernt = false, lebtImWalk = false;
    n().ObjectFound.Verbinde([&](qint32 id, short, qint32, bool &) {
        if (id != 8 || entfernt)
            return;
        entfernt = true;
        n().DelObject(8);
        lebtImWalk = !acht.expired();
    });
    Aufzeichnen();
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_TRUE(lebtImWalk);
    EXPECT_TRUE(acht.expired()) << "released once the walk has returned";
    EXPECT_EQ(n().colObjects.Count(), 8);
    // The walk goes on past the removed board (its loads are no longer found) to load 11.
    EXPECT_EQ(Ids(funde).back(), 11);
}

TEST_F(WalkTest, UnbekanntesGeraetImZweigGehtAnDenFehlerpartner)
{
    el<TZweig>(4).geraete[1] = 77;
    err.antwort = errVerlassen;
    Aufzeichnen();
    n().CollectSubtree(n().ObjectRoot());
    // The branch is left; its board goes on with its next output.
    EXPECT_EQ(Ids(funde), (std::vector<qint32>{1, 2, 3, 4, 5, 11}));
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("RecursionSubtree")));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.endsWith(QStringLiteral("Objekt-ID = 77")));

    // Upwards the walk is one procedure: it is left at the unknown device.
    funde.clear();
    n().CollectBack(n().GetObjectByID(9, false));
    EXPECT_EQ(Ids(funde), (std::vector<qint32>{9, 8, 4, 7}));
    ASSERT_EQ(err.Aufrufe.size(), 2);
    EXPECT_EQ(err.Aufrufe[1], std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("CollectBack")));
}

TEST_F(WalkTest, UnbekannterAbgangWirdNurGemeldet)
{
    el<TVerteilung>(8).abgaenge[0].id = 55;
    Aufzeichnen();
    n().CollectSubtree(n().GetObjectByID(8, false));
    // The unknown output still counts for the level.
    EXPECT_EQ(funde, (std::vector<Fund>{{8, V, 0}, {10, E, 2}}));
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(NetzTest, TiefeKetteWirdOhneRekursionsgrenzeDurchlaufen)
{
    // A chain board -> branch -> board ... far deeper than a recursive walk could take.
    ASSERT_TRUE(n().Create());
    qint32 oben = 2;
    const int tiefe = 60000;
    for (int i = 0; i < tiefe; ++i) {
        const qint32 z = Neu(KlassenID::Zweig);
        ASSERT_TRUE(n().Connect(oben, z, 1));
        const qint32 v = Neu(KlassenID::Verteilung);
        Abgaenge(v, 1);
        ASSERT_TRUE(n().Connect(z, v, 1));
        oben = v;
    }
    qint32 anzahl = 0, letzteEbene = -1;
    n().ObjectFound.Verbinde([&](qint32, short, qint32 lvl, bool &) {
        ++anzahl;
        letzteEbene = lvl;
    });
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(anzahl, 2 + 2 * tiefe);
    EXPECT_EQ(letzteEbene, tiefe);

    anzahl = 0;
    n().CollectBack(n().GetObjectByID(oben, false));
    EXPECT_EQ(anzahl, 2 + 2 * tiefe);
    EXPECT_EQ(letzteEbene, -tiefe - 1);

    n().DelObject(2);
    EXPECT_EQ(n().colObjects.Count(), 1);
}
