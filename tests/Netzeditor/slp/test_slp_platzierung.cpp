// Circuit diagram: root and PE source, default arrangement, automatic placement and the print
// parameters derived from the raster.
#include "SlpFixture.h"

using namespace slptest;

TEST_F(SlpTest, RootWithOneFreeOutgoingStandsInColumnOneWithRasterOneByThree)
{
    Mitglied(2);
    Oeffne();
    EXPECT_EQ(plan().Root()->ID(), 2);
    EXPECT_TRUE(plan().SLP_Positioniert());
    EXPECT_EQ(Cfg(2, 0), std::make_pair(1, -1));
    EXPECT_EQ(Cfg(2, 1), std::make_pair(1, 1));
    EXPECT_EQ(P(2, 0), QPointF(1, 1));
    EXPECT_EQ(P(2, 1), QPointF(1, 1));
    EXPECT_EQ(Raster(), std::make_pair(1, 3));
    EXPECT_EQ(plan().SLP_PEZeile(), 2);
    EXPECT_EQ(plan().SLP_ErsteSpalte(), 1);
    EXPECT_EQ(plan().SLP_LetzteSpalte(), 1);
    EXPECT_FALSE(el<clsVerteilung>(2).Abgang_SLP(1));
}

TEST_F(SlpTest, ThreeOutgoingsToBoardsOutsideThePlanFillColumnsTwoToFour)
{
    const std::vector<qint32> z = DreiAbgaenge();
    Oeffne();
    EXPECT_EQ(P(2, 0), QPointF(1, 1));
    for (qint32 a = 1; a <= 3; ++a) {
        SCOPED_TRACE(a);
        EXPECT_EQ(P(2, a), QPointF(a + 1, 1));
        const std::vector<qint32> g = Geraete(z[size_t(a - 1)]);
        EXPECT_EQ(P(g[0]), QPointF(a + 1, 2));
        EXPECT_EQ(P(g[1]), QPointF(a + 1, 3));
        EXPECT_EQ(P(z[size_t(a - 1)]), QPointF(a + 1, 3)); // the branch ends at its last device
        bool ende = false;
        el<clsZweig>(z[size_t(a - 1)]).Get_ParamSLP(ende);
        EXPECT_TRUE(ende);
        EXPECT_FALSE(el<clsVerteilung>(2).Abgang_SLP(a));
    }
    EXPECT_EQ(Raster(), std::make_pair(4, 5));
    EXPECT_EQ(plan().SLP_PEZeile(), 4);
}

TEST_F(SlpTest, SubBoardWithFeedInSecondSlotMovesTheParentGroupRight)
{
    const RS rs = RundS();
    ASSERT_TRUE(plan().SLP_Init());
    bool ende = true;
    qint32 links = 0;
    EXPECT_EQ(plan().SLP_PositionNext(1, 1, 2, true, ende, links), 4);
    EXPECT_FALSE(ende);
    EXPECT_EQ(P(2, 0), QPointF(1, 1));
    EXPECT_EQ(P(2, 1), QPointF(3, 1));
    EXPECT_EQ(P(rs.geraet), QPointF(3, 2));
    EXPECT_EQ(P(rs.s, 0), QPointF(3, 3));
    EXPECT_EQ(P(rs.s, 1), QPointF(2, 3));
    // The branch turned S's feed upward (the feed comes from above).
    EXPECT_EQ(Cfg(rs.s, 0), std::make_pair(2, -1));
    // Placing again gives the same diagram: slots are kept, positions recomputed.
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    EXPECT_EQ(P(rs.s, 1), QPointF(2, 3));
    EXPECT_EQ(Raster(), std::make_pair(3, 5));
}

TEST_F(SlpTest, UpwardOutgoingIsShiftedDownSoThatTheSmallestRowIsOne)
{
    Mitglied(2);
    const qint32 z = PlanZweig(2, 1, {KlassenID::Sicherung, KlassenID::Schalter});
    PlanZweig(2, 2, {KlassenID::Sicherung});
    ASSERT_TRUE(plan().SLP_Init());
    ASSERT_TRUE(plan().SLP_ResetPositionierung());
    el(2).Set_ConfigSLP(2, -1, 1);
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    const std::vector<qint32> g = Geraete(z);
    EXPECT_EQ(P(2, 0), QPointF(1, 3));
    EXPECT_EQ(P(g[0]), QPointF(2, 2));
    EXPECT_EQ(P(g[1]), QPointF(2, 1));
    EXPECT_EQ(plan().SLP_PEZeile(), 5);
}

// A sub-board S reached by an outgoing turned upward is fed from below; its outgoing turned down
// runs towards the root board R, whose busbar spans columns 1 to 5. R: feed column 1, outgoing 1
// (upward, one device) column 2, outgoing 2 (a load, downward) column 5. S: feed column 2, load 1
// (downward) column 3, load 2 (upward) column 4. Placed as the root places them: device row 0, S
// row -1, load 1 row 0, load 2 row -2. Load 1's column must end one row short of R with its label
// (row -1 at the latest), so S moves up by 1 with its subtree (S -2, load 1 -1, load 2 -3) and
// the diagram then down by 4: R 5, device 4, S 2, load 1 3, load 2 1, R's load 6.
TEST_F(SlpTest, ASubBoardFedFromBelowMovesUpByTheRowsItsOutgoingsTowardsTheFeedNeed)
{
    Mitglied(2);
    const qint32 z = PlanZweig(2, 1, {KlassenID::Schalter});
    const qint32 s = Unterverteilung(z, QStringLiteral("S"));
    Mitglied(s);
    const qint32 last1 = Last(s, 1, QStringLiteral("L1")), last2 = Last(s, 2, QStringLiteral("L2"));
    const qint32 last3 = Last(2, 2, QStringLiteral("L3"));
    for (qint32 id : {last1, last2, last3})
        Mitglied(id);
    plan().SLP_Positioniert(true);
    el(2).Set_ConfigSLP(1, -1, 0);
    el(2).Set_ConfigSLP(2, -1, 1);
    el(2).Set_ConfigSLP(3, 1, 2);
    el(s).Set_ConfigSLP(1, 1, 0);
    el(s).Set_ConfigSLP(2, 1, 1);
    el(s).Set_ConfigSLP(3, -1, 2);
    ASSERT_TRUE(plan().SLP_Init());
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    const struct {
        qint32 id, zusatz;
        QPointF pos;
    } soll[] = {{2, 0, {1, 5}},     {2, 2, {5, 5}},     {Geraete(z)[0], 1, {2, 4}}, {s, 0, {2, 2}},
                {last1, 1, {3, 3}}, {last2, 1, {4, 1}}, {last3, 1, {5, 6}}};
    for (const auto &f : soll)
        EXPECT_EQ(P(f.id, f.zusatz), f.pos) << f.id;
}

TEST_F(SlpTest, CableOfNoLengthIsNotPlacedAndTheSubBoardTakesTheBranchRow)
{
    Mitglied(2);
    const qint32 z = PlanZweig(2, 1, {KlassenID::Leitung});
    const qint32 uv = Unterverteilung(z);
    Mitglied(uv);
    Kabel(Geraete(z)[0], 0);
    el(Geraete(z)[0]).Set_PositionSLP(50, 50, 1); // an old position that must not count
    Oeffne();
    EXPECT_EQ(P(z), QPointF(1, 1)); // one row above the sub-board
    EXPECT_EQ(P(uv, 0), QPointF(1, 2));
    EXPECT_EQ(P(Geraete(z)[0]), QPointF(50, 50));
    EXPECT_EQ(Raster(), std::make_pair(1, 4));
    qint32 o = 0, u = 0;
    EXPECT_EQ(plan().SLP_GetObjectByRasterPos(50, 50, o, u), -1);
}

TEST_F(SlpTest, LoadsCopyTheirTerminalAndCountPETerminalsWithTheLeavingOutgoings)
{
    Mitglied(2);
    const qint32 drin = Last(2, 1, QStringLiteral("Herd"));
    const qint32 draussen = Last(2, 2, QStringLiteral("Pumpe"));
    Mitglied(drin);
    const qint32 z = PlanZweig(2, 3, {KlassenID::Sicherung}); // free end: ends the diagram
    const LeiterFlags l3{false, true, true, true};
    ASSERT_TRUE(el(drin).Set_Verschaltung(0, l3, 1));
    ASSERT_TRUE(el(draussen).Set_Verschaltung(1, l3, 1));
    ASSERT_TRUE(el(z).Set_Verschaltung(2, l3, 1)); // PEN: no PE terminal
    Oeffne();
    EXPECT_EQ(P(drin), QPointF(2, 2));
    qint32 s = 0, r = 0;
    el(drin).Get_ConfigSLP(s, r, 0);
    EXPECT_EQ(std::make_pair(s, r), Cfg(2, 1));
    EXPECT_FALSE(el<clsVerteilung>(2).Abgang_SLP(1));
    EXPECT_TRUE(el<clsVerteilung>(2).Abgang_SLP(2));
    EXPECT_EQ(plan().SLP_AnzahlPEKlemmen(), 2); // the plan load and the leaving load
    EXPECT_EQ(plan().getAnzahl_PEKlemmen(), 2 + (plan().PEEinspeisung() >= 0 ? 1 : 0));
}

TEST_F(SlpTest, RootSearchTakesTheUpstreamBoardAndSetsThePESourceFromItsFeed)
{
    // A device as first member: its branch's board joins the plan and is the root.
    const qint32 z = Zweig(2, 1, {KlassenID::Sicherung});
    const qint32 uv = Unterverteilung(z);
    const qint32 zu = Zweig(uv, 1, {KlassenID::Sicherung});
    Mitglied(Geraete(zu)[0]);
    ASSERT_TRUE(plan().SLP_Init());
    EXPECT_EQ(plan().Root()->ID(), uv);
    EXPECT_EQ(el(uv).VerteilerplanID(), planID);
    // The wiring of the branch feeding the root: a separate PE arrives with it (0), or the bar is
    // fed at the root board through the PEN.
    const LeiterFlags l3{false, true, true, true};
    struct Fall {
        short pen;
        qint32 pe;
    } faelle[] = {{0, 0}, {1, 0}, {2, uv}};
    for (const Fall &f : faelle) {
        ASSERT_TRUE(el(z).Set_Verschaltung(f.pen, l3, 1));
        ASSERT_TRUE(plan().SLP_Init());
        EXPECT_EQ(plan().PEEinspeisung(), f.pe) << f.pen;
    }
}

TEST_F(SlpTest, PlanBehindTheFeedInOpensTwiceWithTheSameDiagram)
{
    ASSERT_TRUE(n().Disconnect(2));
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 f = Neu(KlassenID::Sicherung);
    el<clsZweig>(z).Set_ZweigObjects({f});
    ASSERT_TRUE(n().Connect(1, z, 1));
    Mitglied(f);
    for (int mal = 0; mal < 2; ++mal) {
        SCOPED_TRACE(mal);
        Oeffne();
        EXPECT_EQ(plan().Root()->ID(), 1);
        EXPECT_NE(el(1).VerteilerplanID(), planID);
        EXPECT_EQ(plan().PEEinspeisung(), -1); // from the feed-in's own wiring, a PEN
        // The feed-in's row stays empty above the branch it feeds.
        EXPECT_EQ(P(f), QPointF(1, 2));
        EXPECT_EQ(Raster(), std::make_pair(1, 4));
    }
}

TEST_F(SlpTest, PlanWithoutMembersHasNoDiagram)
{
    Zweig(2, 1, {KlassenID::Sicherung});
    EXPECT_FALSE(plan().SLP_Init());
}

TEST_F(SlpTest, BoardWithoutOutgoingsUsesAnEmptyColumnRightOfItsFeed)
{
    const qint32 z = PlanZweig(2, 1, {KlassenID::Sicherung});
    const qint32 uv = Unterverteilung(z);
    Mitglied(2);
    Mitglied(uv);
    ASSERT_EQ(el<clsVerteilung>(uv).AnzahlAbgaenge(), 0);
    Oeffne();
    EXPECT_EQ(P(uv, 0), QPointF(1, 3));
    bool ende = false;
    qint32 links = 0;
    EXPECT_EQ(plan().SLP_PositionNext(5, 5, uv, true, ende, links), 7);
}

TEST_F(SlpTest, PrintParametersFollowPaperAndRaster)
{
    // Raster rows 10: a column of seven devices under the root.
    Mitglied(2);
    PlanZweig(2, 1, std::vector<short>(7, KlassenID::Schalter));
    Oeffne();
    ASSERT_EQ(Raster(), std::make_pair(1, 10));
    // Largest column 7 for the page count.
    Abgaenge(2, 6);
    ASSERT_TRUE(plan().SLP_ResetPositionierung());
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    ASSERT_EQ(Raster().first, 7);
    ASSERT_EQ(Raster().second, 10);

    struct Fall {
        const char *groesse, *format;
        float pb, ph, db, dh, ox, oy;
        qint32 spalten, seiten;
    } faelle[] = {
        {"A4", "Q", 297, 210, 287, 143, 5, 15, 7, 2},
        {"A4", "H", 210, 297, 190, 240, 15, 5, 4, 2},
        {"A3", "Q", 420.0214f, 296.9848f, 400.0214f, 239.9848f, 15, 5, 10, 1},
        {"A1", "Q", 840.0428f, 593.9697f, 820.0428f, 536.9697f, 15, 5, 21, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.groesse) + f.format);
        plan().Set_SLP_Papier(QString::fromLatin1(f.groesse), QString::fromLatin1(f.format));
        plan().SLP_PrintFaktor(1.0f);
        ASSERT_TRUE(plan().SLP_PrintParamUpdate());
        const auto s = plan().SLP_Seite();
        EXPECT_NEAR(s.PapierBreite, f.pb, 0.01);
        EXPECT_NEAR(s.PapierHoehe, f.ph, 0.01);
        EXPECT_NEAR(s.DruckBreite, f.db, 0.01);
        EXPECT_NEAR(s.DruckHoehe, f.dh, 0.01);
        EXPECT_EQ(s.UrsprungX, f.ox);
        EXPECT_EQ(s.UrsprungY, f.oy);
        EXPECT_EQ(plan().SLP_PrintSpaltenProSeite(), f.spalten);
        EXPECT_EQ(plan().SLP_PrintAnzahlSeiten(), f.seiten);
    }
    plan().Set_SLP_Papier(QStringLiteral("A4"), QStringLiteral("Q"));
    float mn = 0, mx = 0;
    plan().SLP_Get_PrintFaktorRange(mn, mx);
    EXPECT_NEAR(mx, 143.0 / (11 * 15), 1e-5); // 0.867
    EXPECT_FLOAT_EQ(mn, 0.2f);
    EXPECT_EQ(plan().SLP_Seite().ZeilenProSeite, 9);
    // A factor below 0.01 changes nothing.
    plan().SLP_PrintFaktor(0.5f);
    const qint32 spalten = plan().SLP_PrintSpaltenProSeite(), seiten = plan().SLP_PrintAnzahlSeiten();
    plan().SLP_PrintFaktor(0.005f);
    EXPECT_EQ(plan().SLP_PrintFaktor(), 0.5f);
    EXPECT_EQ(plan().SLP_PrintSpaltenProSeite(), spalten);
    EXPECT_EQ(plan().SLP_PrintAnzahlSeiten(), seiten);
}

TEST_F(SlpTest, PrintParametersWaitForARaster)
{
    EXPECT_FALSE(plan().SLP_PrintParamUpdate());
    EXPECT_EQ(plan().SLP_Seite().PapierBreite, 0);
}
