// The board plan: settings, root search, selection marking, release, item numbering and the walk
// that lists the plan's unplaced devices.
#include "PlanFixture.h"

using namespace plantest;

TEST_F(PlanTest, SettingsAreStoredUntestedAndReadBackByTheirRules)
{
    clsVerteilerplan &p = plan();
    float h = 0, b = 0;
    p.VAP_GetParam(h, b);
    EXPECT_EQ(h, 1000);
    EXPECT_EQ(b, 800);
    p.VAP_SetParam(0, 0);
    p.VAP_GetParam(h, b);
    EXPECT_EQ(h, 800);
    EXPECT_EQ(b, 800);
    p.VAP_SetParam(-5, 1200);
    p.VAP_GetParam(h, b);
    EXPECT_EQ(h, -5);
    EXPECT_EQ(b, 1200);

    float x = 0, y = 0;
    p.VAP_SetRaster(0.5f, -3);
    p.VAP_GetRaster(x, y);
    EXPECT_EQ(x, 1);
    EXPECT_EQ(y, 1);
    p.VAP_SetRaster(2.5f, 1);
    p.VAP_GetRaster(x, y);
    EXPECT_EQ(x, 2.5f);
    EXPECT_EQ(y, 1);

    struct Fall {
        const char *groesse, *format, *erwGroesse, *erwFormat;
    } faelle[] = {{" a3 ", " h ", "A3", "H"}, {"a1", "q", "A1", "Q"}, {"B5", "", "B5", "Q"}, {"A4", "hoch", "A4", "Q"}};
    for (const Fall &f : faelle) {
        p.Set_VAP_Papier(QString::fromUtf8(f.groesse), QString::fromUtf8(f.format));
        EXPECT_EQ(p.VAP_Papiergroesse(), QString::fromUtf8(f.erwGroesse)) << f.groesse;
        EXPECT_EQ(p.VAP_Papierformat(), QString::fromUtf8(f.erwFormat)) << f.format;
        p.Set_SLP_Papier(QString::fromUtf8(f.groesse), QString::fromUtf8(f.format));
        EXPECT_EQ(p.SLP_Papiergroesse(), QString::fromUtf8(f.erwGroesse));
        EXPECT_EQ(p.SLP_Papierformat(), QString::fromUtf8(f.erwFormat));
    }

    p.SetData(QStringLiteral(" Hager "), QString());
    QString her, typ = QStringLiteral("alt");
    p.GetData(her, typ);
    EXPECT_EQ(her, QStringLiteral(" Hager "));
    EXPECT_EQ(typ, QString());
    EXPECT_EQ(clsVerteilerplan::RE_BreiteMM(), 18);
    EXPECT_EQ(clsVerteilerplan::RE_HoeheMM(), 150);
}

TEST_F(PlanTest, InitSelectionMarksFillStylesAndDisposeFreesOnlyThisPlansMembers)
{
    const qint32 andererPlan = n().VP_Add(QStringLiteral("UV2"), QStringLiteral("UV2"), 0);
    const qint32 z = Zweig(2, 1, {KlassenID::Schalter, KlassenID::Klemme});
    const qint32 last = Last(2, 2);
    const qint32 fremd = Last(2, 3);
    const qint32 ohne = Last(2, 4);
    Mitglied(z);
    Mitglied(last);
    Mitglied(fremd, andererPlan);
    Mitglied(ohne, 0);
    std::vector<qint32> geraete;
    el(z).Get_ZweigObjects(geraete);

    EXPECT_TRUE(n().VP_Select(planID)); // calls InitSelection
    // The branch handed the plan on to its devices.
    for (qint32 g : geraete)
        EXPECT_EQ(el(g).VerteilerplanID(), planID);
    struct Fall {
        qint32 id;
        short fill;
    } faelle[] = {{z, 1}, {geraete[0], 1}, {last, 1}, {fremd, 2}, {ohne, 0}, {1, 0}};
    for (const Fall &f : faelle)
        EXPECT_EQ(el(f.id).intFillstyle, f.fill) << f.id;

    EXPECT_TRUE(n().VP_Delete(planID)); // calls Dispose
    for (qint32 id : {z, geraete[0], geraete[1], last})
        EXPECT_EQ(el(id).VerteilerplanID(), -1) << id;
    EXPECT_EQ(el(fremd).VerteilerplanID(), andererPlan);
    EXPECT_EQ(el(ohne).VerteilerplanID(), 0);
}

TEST_F(PlanTest, VAPInitTakesTheBoardFeedingTheFirstMemberAndSkipsCablesOfNoLength)
{
    // Board 2: branch with a cable, then a branch to sub-board UV, whose branch holds a fuse.
    // The fuse is a member; so is the cable, unless it has no length.
    struct Fall {
        double laenge;
        bool uvIstRoot;
    } faelle[] = {{0, true}, {5, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.laenge);
        TearDown();
        SetUp();
        const qint32 zk = Zweig(2, 1, {KlassenID::Leitung});
        const qint32 zu = Zweig(2, 2, {KlassenID::Schalter});
        const qint32 uv = Unterverteilung(zu);
        const qint32 zf = Zweig(uv, 1, {KlassenID::Sicherung});
        std::vector<qint32> kabel, sicherung;
        el(zk).Get_ZweigObjects(kabel);
        el(zf).Get_ZweigObjects(sicherung);
        el<clsLeitung>(kabel[0]).Set_Leitungtyp(QStringLiteral("NYM"), 1.5, f.laenge, 1);
        Mitglied(kabel[0]);
        Mitglied(sicherung[0]);
        ASSERT_TRUE(plan().VAP_Init());
        const qint32 board = f.uvIstRoot ? uv : 2;
        ASSERT_NE(plan().Root(), nullptr);
        EXPECT_EQ(plan().Root()->ID(), board);
        EXPECT_EQ(el(board).VerteilerplanID(), planID);
    }
}

TEST_F(PlanTest, APlanWithoutMembersHasNoRootAndVAPInitFails)
{
    Zweig(2, 1, {KlassenID::Sicherung});
    EXPECT_FALSE(plan().VAP_Init());
    EXPECT_EQ(plan().Root(), nullptr);
}

TEST_F(PlanTest, APlanFedByTheFeedInOpensEveryTimeAndNeverTakesTheFeedIn)
{
    // The feed-in feeds a branch directly; the branch's fuse is the plan's only member.
    ASSERT_TRUE(n().Disconnect(2));
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 f = Neu(KlassenID::Sicherung);
    el<clsZweig>(z).Set_ZweigObjects({f});
    ASSERT_TRUE(n().Connect(1, z, 1));
    Mitglied(f);
    for (int mal = 0; mal < 2; ++mal) {
        EXPECT_TRUE(plan().VAP_Init()) << mal;
        ASSERT_NE(plan().Root(), nullptr);
        EXPECT_EQ(plan().Root()->ID(), 1);
        EXPECT_NE(el(1).VerteilerplanID(), planID);
    }
    // A feed-in stored as member is ignored by the root search.
    el(1).VerteilerplanID(planID);
    EXPECT_TRUE(plan().VAP_Init());
    EXPECT_EQ(plan().Root()->ID(), 1);
}

TEST_F(PlanTest, RootSearchKeepsThePENMarkOfTheLastPlanBoardFedThroughAPEN)
{
    const qint32 z1 = Zweig(2, 1, {KlassenID::Schalter});
    const qint32 uv1 = Unterverteilung(z1, QStringLiteral("UV1"));
    const qint32 z2 = Zweig(2, 2, {KlassenID::Schalter});
    const qint32 uv2 = Unterverteilung(z2, QStringLiteral("UV2"));
    const LeiterFlags l{false, true, true, true};
    for (qint32 z : {z1, z2})
        ASSERT_TRUE(el(z).Set_Verschaltung(2, l, 1));
    Mitglied(uv1);
    Mitglied(uv2);
    EXPECT_EQ(plan().PEEinspeisung(), 0);
    ASSERT_TRUE(plan().VAP_Init());
    EXPECT_EQ(plan().Root()->ID(), uv1);
    EXPECT_EQ(plan().PEEinspeisung(), uv2);
}

TEST_F(PlanTest, OtherWalksOfTheNetworkDoNotReachThePlan)
{
    const qint32 z = Zweig(2, 1, {KlassenID::Sicherung});
    Mitglied(z);
    Mitglied(2);
    ASSERT_TRUE(plan().VAP_Init());
    // A walk of its own does not move the root of a plan that is not searching.
    el(2).VerteilerplanID(-1);
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(plan().Root()->ID(), 2);
    EXPECT_FALSE(n().ObjectFound.HatListener());
}

TEST_F(PlanTest, ItemsAreNumberedByPlanAndByClass)
{
    clsVerteilerplan &p = plan();
    auto neu = [&](short klasse, qint32 init, qint32 id, qint32 no, qint32 naechste) {
        SCOPED_TRACE(testing::Message() << klasse << " " << init);
        EXPECT_EQ(p.VAP_AddObject(klasse, QString(), init), id);
        EXPECT_EQ(p.NextVAPID(), naechste);
        if (id > 0) {
            EXPECT_EQ(p.VAP_GetObjectByID(id)->NO(), no);
            EXPECT_EQ(p.VAP_GetObjectByID(id)->VerteilerplanID(), planID);
        }
    };
    neu(VAPKlasse::Klemme, -1, 1, 1, 2);
    neu(VAPKlasse::Klemme, -1, 2, 2, 3);
    neu(VAPKlasse::Verteilerfeld, -1, 3, 1, 4);
    neu(1006, -1, -1, 0, 4); // no such class: nothing created, counter unchanged
    EXPECT_TRUE(p.VAP_DelObject(2));
    // Given IDs: above the counter it jumps, below it still grows by one.
    neu(VAPKlasse::Verteilerfeld, 10, 10, 2, 11);
    neu(VAPKlasse::Verteilerfeld, 2, 2, 3, 12);
    // A running number is the largest of the class + 1: with terminal block NO 2 gone the largest is
    // 1; with the middle one of fields NO 1, 2, 3 gone the next field still gets NO 4.
    neu(VAPKlasse::Klemme, 0, 12, 2, 13);
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_TRUE(p.VAP_DelObject(10));
    neu(VAPKlasse::Verteilerfeld, -1, 13, 4, 14);
    // An ID given twice is an error: reported, nothing added.
    const qint32 vorher = p.colVAPObjects.Count();
    EXPECT_EQ(p.VAP_AddObject(VAPKlasse::Klemme, QString(), 2), -1);
    EXPECT_EQ(p.colVAPObjects.Count(), vorher);
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0].Proc, QStringLiteral("VAP_AddObject"));
    EXPECT_EQ(p.VAP_GetObjectByID(-1), nullptr);
    EXPECT_FALSE(p.VAP_DelObject(99));
}

TEST_F(PlanTest, ObjektlisteReportsBoardOutputsAndUnplacedDevicesInWalkOrder)
{
    // Board 2 "UV1 " (name with a trailing blank): output 1 a branch with switch, cable and
    // terminal ending in sub-board (blank name) with a load; output 2 a placed load; output 3 free;
    // output 4 a branch ending in a board of another plan.
    el(2).Name(QStringLiteral("UV1 "));
    const qint32 z1 = Zweig(2, 1, {KlassenID::Schalter, KlassenID::Leitung, KlassenID::Klemme});
    const qint32 uv = Unterverteilung(z1, QStringLiteral("  "));
    const qint32 l1 = Last(uv, 1);
    const qint32 l2 = Last(2, 2);
    Abgaenge(2, 4);
    const qint32 z4 = Zweig(2, 4, {KlassenID::AllgKomponente});
    const qint32 fremd = Unterverteilung(z4, QStringLiteral("Fremd"));
    const qint32 l3 = Last(fremd, 1);
    for (qint32 id : {2, z1, uv, l1, l2, z4, l3})
        Mitglied(id);
    el(fremd).VerteilerplanID(planID + 1);
    el(l2).VAPReferenz(0); // placed freely on the area
    ASSERT_TRUE(n().VP_Select(planID));
    std::vector<qint32> g1, g4;
    el(z1).Get_ZweigObjects(g1);
    el(z4).Get_ZweigObjects(g4);
    ASSERT_TRUE(plan().VAP_Init());

    std::vector<std::tuple<qint32, short, QString, qint32>> funde;
    plan().ListObjectFound.Verbinde(
        [&](qint32 id, short k, const QString &t, qint32 level) { funde.emplace_back(id, k, t, level); });
    std::vector<std::pair<qint32, short>> befunde;
    plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *e, clsVAPObjekt *, short typ, const QString &titel,
                                     const QString &klasse, const QString &, const QString &text) {
        befunde.emplace_back(id, typ);
        EXPECT_EQ(e, &el(id));
        EXPECT_EQ(titel, QStringLiteral("Platzierung der Elemente"));
        EXPECT_EQ(klasse, n().ClassIDName(el(id).ClassID()));
        EXPECT_EQ(text, QStringLiteral("nicht im Aufbauplan"));
    });
    plan().VAP_Objektliste();

    using F = std::tuple<qint32, short, QString, qint32>;
    const std::vector<F> erwartet = {
        {2, KlassenID::Verteilung, QStringLiteral("UV1  [1]"), 0},
        {g1[0], KlassenID::Schalter, QString(), 1},
        {g1[2], KlassenID::Klemme, QString(), 1},
        {uv, KlassenID::Verteilung, QStringLiteral("V [1]"), 1},
        {l1, KlassenID::Verbraucher, QString(), 2},
        {2, KlassenID::Verteilung, QStringLiteral("UV1  [2]"), 0},
        {2, KlassenID::Verteilung, QStringLiteral("UV1  [4]"), 0},
        {g4[0], KlassenID::AllgKomponente, QString(), 1},
    };
    EXPECT_EQ(funde, erwartet);
    const std::vector<std::pair<qint32, short>> erwBefunde = {{g1[0], 0}, {g1[2], 0}, {l1, 0}, {g4[0], 0}};
    EXPECT_EQ(befunde, erwBefunde);
}
