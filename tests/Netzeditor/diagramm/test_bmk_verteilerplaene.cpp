// Equipment identifiers (proposal and check) and the network's list of board plans.
#include "DiagrammFixture.h"
#include "clsVerteilerplan.h"

using namespace diagtest;

namespace {
qint32 MitBMK(clsNetz &n, short k, const QString &bmk, qint32 plan = 0)
{
    return n.AddObject(k, QString(), 0, plan, bmk);
}
} // namespace

TEST_F(DiagrammTest, GetBMKCountsIdentifiedElementsOfTheLetterInThePlantPart)
{
    ASSERT_TRUE(n().Create());
    MitBMK(n(), KlassenID::Leitung, QStringLiteral("+A0-W1"));
    MitBMK(n(), KlassenID::Leitung, QStringLiteral("+A0-W2"));
    MitBMK(n(), KlassenID::Leitung, QStringLiteral("  ")); // blank: not counted
    const qint32 w3 = MitBMK(n(), KlassenID::Leitung, QString());
    EXPECT_EQ(n().getBMK(&el(w3)), QStringLiteral("+A0-W3"));

    // A meter of plan 2 (plant UV1): the meters outside the plan do not count.
    EXPECT_EQ(n().VP_Add(QStringLiteral("Plan 1"), QStringLiteral("HV"), 0), 1);
    EXPECT_EQ(n().VP_Add(QStringLiteral("Plan 2"), QStringLiteral("UV1"), 0), 2);
    for (int i = 1; i <= 5; ++i)
        MitBMK(n(), KlassenID::Zaehler, QStringLiteral("+A0-P%1").arg(i));
    const qint32 p = MitBMK(n(), KlassenID::Zaehler, QString(), 2);
    EXPECT_EQ(n().getBMK(&el(p)), QStringLiteral("+UV1-P1"));
    // The element itself counts once it has an identifier.
    el(p).BMK(QStringLiteral("+UV1-P1"));
    EXPECT_EQ(n().getBMK(&el(p)), QStringLiteral("+UV1-P2"));
    // Outside any plan: five identified meters.
    const qint32 p0 = MitBMK(n(), KlassenID::Zaehler, QString());
    EXPECT_EQ(n().getBMK(&el(p0)), QStringLiteral("+A0-P6"));
}

TEST_F(DiagrammTest, GetBMKRepeatsANumberAfterADeletionAndTheCheckReportsIt)
{
    ASSERT_TRUE(n().Create());
    MitBMK(n(), KlassenID::Leitung, QStringLiteral("+A0-W1"));
    const qint32 w2 = MitBMK(n(), KlassenID::Leitung, QStringLiteral("+A0-W2"));
    MitBMK(n(), KlassenID::Leitung, QStringLiteral("+A0-W3"));
    n().DelObject(w2);
    const qint32 neu = MitBMK(n(), KlassenID::Zaehler, QString());
    const qint32 w = MitBMK(n(), KlassenID::Leitung, QString());
    // One more than the count of identified cables, not the highest number in use.
    EXPECT_EQ(n().getBMK(&el(w)), QStringLiteral("+A0-W3"));
    el(neu).BMK(QStringLiteral("+A0-P1"));
    // Cables are not checked; two meters with the same identifier are.
    const qint32 p2 = MitBMK(n(), KlassenID::Zaehler, QStringLiteral("+a0-p1"));
    EXPECT_EQ(n().BMK_Check(), 2);
    EXPECT_EQ(el(neu).Status(), 20);
    EXPECT_EQ(el(p2).Status(), 20);
}

TEST_F(DiagrammTest, GetBMKForAnElementOfADeletedPlanYieldsItsLetterAndQuestionMarks)
{
    ASSERT_TRUE(n().Create());
    const qint32 p = MitBMK(n(), KlassenID::Zaehler, QString(), 4); // plan 4 does not exist
    EXPECT_EQ(n().getBMK(&el(p)), QStringLiteral("P-??"));
    EXPECT_EQ(n().getBMK(nullptr), QStringLiteral("-??"));
}

TEST_F(DiagrammTest, BMKCheckMarksMissingAndDuplicateIdentifiers)
{
    ASSERT_TRUE(n().Create());
    const qint32 f1 = MitBMK(n(), KlassenID::Sicherung, QStringLiteral("+A0-F1"));
    const qint32 f2 = MitBMK(n(), KlassenID::Leitungsschutzschalter, QStringLiteral(" +a0-f1 "));
    const qint32 s = MitBMK(n(), KlassenID::Schalter, QString());
    const qint32 ok = MitBMK(n(), KlassenID::Schalter, QStringLiteral("+A0-Q1"));
    const qint32 w = MitBMK(n(), KlassenID::Leitung, QString());
    const qint32 z = MitBMK(n(), KlassenID::Zweig, QString());
    el(2).BMK(QString());
    el(ok).Status(5);
    EXPECT_EQ(n().BMK_Check(), 3);
    struct Fall {
        qint32 id;
        short status;
    };
    for (const Fall f : {Fall{f1, 20}, Fall{f2, 20}, Fall{s, 19}, Fall{ok, 0}, Fall{w, 0}, Fall{z, 0}, Fall{1, 0}, Fall{2, 0}})
        EXPECT_EQ(el(f.id).Status(), f.status) << f.id;
}

TEST_F(DiagrammTest, BoardPlanListAddSelectDelete)
{
    EXPECT_EQ(n().VP_Anzahl(), 0);
    EXPECT_EQ(n().VP_AktuellID(), 0);
    EXPECT_FALSE(n().VP_Select(1));
    EXPECT_EQ(n().VP_AktuellID(), -1);
    EXPECT_EQ(n().VP_Aktuell(), nullptr);

    EXPECT_EQ(n().VP_Add(QStringLiteral("A"), QStringLiteral("UV1"), 0), 1);
    EXPECT_EQ(n().VP_Add(QStringLiteral("B"), QStringLiteral("UV2"), 0), 2);
    EXPECT_EQ(n().VP_Add(QStringLiteral("C"), QStringLiteral("UV3"), 0), 3);
    // A given ID at or above the counter moves the counter behind it.
    EXPECT_EQ(n().VP_Add(QStringLiteral("D"), QStringLiteral("UV7"), 7), 7);
    EXPECT_EQ(n().VP_NextID(), 8);
    EXPECT_EQ(n().VP_Add(QStringLiteral("E"), QStringLiteral("UV8"), 0), 8);
    // A given ID below the counter leaves it alone.
    EXPECT_EQ(n().VP_Add(QStringLiteral("F"), QStringLiteral("UV5"), 5), 5);
    EXPECT_EQ(n().VP_NextID(), 9);
    // An ID already in the list changes nothing: no second plan, the first keeps its texts, and
    // the counter stays.
    EXPECT_THROW(n().VP_Add(QStringLiteral("G"), QStringLiteral("UV9"), 7), kxp::KxpFehler);
    EXPECT_THROW(n().VP_Add(QStringLiteral("G"), QStringLiteral("UV9"), 8), kxp::KxpFehler);
    EXPECT_EQ(n().VP_NextID(), 9);
    EXPECT_EQ(n().VP_ByID(7)->Name(), QStringLiteral("D"));

    ASSERT_EQ(n().VP_Anzahl(), 6);
    EXPECT_EQ(n().VP_ByIndex(0), nullptr);
    EXPECT_EQ(n().VP_ByIndex(7), nullptr);
    const std::vector<qint32> ids = {1, 2, 3, 7, 8, 5};
    for (short i = 1; i <= 6; ++i) {
        clsVerteilerplan *p = n().VP_ByIndex(i);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->ID(), ids[static_cast<size_t>(i - 1)]);
        EXPECT_EQ(p->NO(), p->ID());
        EXPECT_EQ(p->Net(), &n());
        EXPECT_EQ(n().VP_ByID(p->ID()), p);
    }
    EXPECT_EQ(n().VP_ByID(7)->Name(), QStringLiteral("D"));
    EXPECT_EQ(n().VP_ByID(7)->BMK_Anlage(), QStringLiteral("UV7"));
    EXPECT_EQ(n().VP_Aktuell(), nullptr); // adding selects nothing

    EXPECT_TRUE(n().VP_Select(3));
    EXPECT_EQ(n().VP_Aktuell()->ID(), 3);
    // A missing plan selects the first one.
    EXPECT_TRUE(n().VP_Select(99));
    EXPECT_EQ(n().VP_AktuellID(), 1);

    EXPECT_FALSE(n().VP_Delete(99));
    EXPECT_TRUE(n().VP_Delete(1));
    EXPECT_EQ(n().VP_AktuellID(), -1);
    EXPECT_EQ(n().VP_Aktuell(), nullptr);
    EXPECT_EQ(n().VP_Anzahl(), 5);
    EXPECT_EQ(n().VP_ByIndex(1)->ID(), 2);
}

TEST_F(DiagrammTest, DeletingAPlanDetachesItsElements)
{
    ASSERT_TRUE(n().Create());
    const qint32 plan = n().VP_Add(QStringLiteral("A"), QStringLiteral("UV1"), 0);
    const qint32 drin = MitBMK(n(), KlassenID::Zaehler, QStringLiteral("+UV1-P1"), plan);
    const qint32 plan2 = n().VP_Add(QStringLiteral("B"), QStringLiteral("UV2"), 0);
    const qint32 anders = MitBMK(n(), KlassenID::Zaehler, QStringLiteral("+UV2-P1"), plan2);
    MitBMK(n(), KlassenID::Zaehler, QStringLiteral("+A0-P1"));
    ASSERT_TRUE(n().VP_Select(plan));
    EXPECT_TRUE(n().VP_Delete(plan));
    EXPECT_EQ(el(drin).VerteilerplanID(), -1);
    EXPECT_EQ(el(anders).VerteilerplanID(), plan2);
    // Now outside any plan: itself (still identified) and the other meter outside count.
    EXPECT_EQ(n().getBMK(&el(drin)), QStringLiteral("+A0-P3"));
}

TEST_F(DiagrammTest, InitAndDeleteAllReleaseThePlans)
{
    n().VP_Add(QStringLiteral("A"), QStringLiteral("UV1"), 4);
    ASSERT_TRUE(n().VP_Select(4));
    n().DeleteAll();
    EXPECT_EQ(n().VP_Anzahl(), 0);
    EXPECT_EQ(n().VP_NextID(), 1);
    EXPECT_EQ(n().VP_AktuellID(), 4); // left as it was; the caller selects again after loading
    EXPECT_EQ(n().VP_Aktuell(), nullptr);
    n().VP_Add(QStringLiteral("B"), QStringLiteral("UV2"), 0);
    n().Init();
    EXPECT_EQ(n().VP_Anzahl(), 0);
    EXPECT_EQ(n().VP_Add(QStringLiteral("C"), QStringLiteral("UV3"), 0), 1);
}
