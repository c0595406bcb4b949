// The plan's rows in the project file: Save appends, Load reads back, with the Null rules, the
// renumbering of the items and the error protocol.
#include "../projektdb/projektdb_hilfe.h"
#include "PlanFixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plantest;

namespace {
// An error partner that runs an action before it answers.
class AktionsPartner : public IVTRQErrPtnr {
public:
    // Supplies the answer that OnError returns. It must be set before the first error is reported,
    // because calling an empty std::function throws.
    std::function<short()> aktion;
    // One entry per reported error, as "module.procedure". Nothing clears it, so the entries of
    // several saves add up.
    QList<QString> prozeduren;
    bool Initialize(const QString &, const QString &, const QString &) override { return true; }
    QString VersionInfo() const override { return {}; }
    void ApplicationVersioninfo(const QString &) override {}
    // Records the procedure before running the action, so the entry is already there while the
    // action changes the database.
    short OnError(const QString &m, const QString &p, short) override
    {
        prozeduren << m + QLatin1Char('.') + p;
        return aktion();
    }
    void ProgrammBeenden() override {}
};
} // namespace

// Gives each test its own copy of the template database. The tests save the plan of the base
// fixture through cnn and load into a plan of a second network, so a value read back can only come
// from the file and not from the objects that were saved.
class PlanDbTest : public PlanTest {
protected:
    QTemporaryDir dir;
    QString datei;
    kxp::DbVerbindung cnn;
    // Optional, so that a test can build a fresh network as often as it needs and TearDown can end
    // it at a fixed point.
    std::optional<clsNetz> zweitesNetz;

    void SetUp() override
    {
        PlanTest::SetUp();
        datei = dir.filePath(QStringLiteral("projekt.sqlite"));
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        // QFile::copy takes over the permissions of the template; without owner write access a
        // copy of a read-only template could not be filled.
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    }
    // The second network and the connection go before the base fixture is taken down. The folder
    // is removed later, with the member dir, when the file is already closed.
    void TearDown() override
    {
        zweitesNetz.reset();
        cnn.Schliessen();
        PlanTest::TearDown();
    }
    // A new plan with the placeholder texts of a network case's load, in a network of its own.
    clsVerteilerplan &NeuerPlan(qint32 id)
    {
        // Building the new network destroys the one before it, so a plan reference from an earlier
        // call must not be used any more.
        zweitesNetz.emplace();
        zweitesNetz->VP_Add(QStringLiteral("X"), QStringLiteral("Y"), id);
        return *zweitesNetz->VP_ByID(id);
    }
    // Reads by file path instead of through cnn, so the tests see what has reached the file.
    QList<QVariantList> Zeilen(const QString &sql) { return projektdbtest::Zeilen(datei, sql); }
};

TEST_F(PlanDbTest, SaveWritesBothTablesAndLoadRestoresThePlanAndItsItems)
{
    clsVerteilerplan &p = plan();
    p.Name(QString());
    p.BMK_Anlage(QStringLiteral("UV1"));
    p.SLP_Positioniert(true);
    p.Set_VAP_Papier(QStringLiteral("a3"), QStringLiteral("h"));
    p.VAP_SetParam(600, 500);
    // The 0 is kept as given and is also stored as 0; only VAP_GetRaster lifts it to 1.
    p.VAP_SetRaster(0, 5);
    // Fields with running numbers 1, 3 and 4 (2 removed); a named terminal block; a general
    // component with a long name.
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    // The fields get IDs 1 to 4 and running numbers 1 to 4; removing ID 2 leaves a gap in both.
    for (int i = 0; i < 4; ++i)
        p.VAP_AddObject(VAPKlasse::Verteilerfeld, QStringLiteral("F%1").arg(i + 1), -1);
    ASSERT_TRUE(p.VAP_DelObject(2));
    // The counter stands at 5 here. The given ID 9 moves it to 10, so the general component
    // becomes 10 and the cable duct 11.
    const qint32 kl = p.VAP_AddObject(VAPKlasse::Klemme, QStringLiteral("X1"), 9);
    auto &klemme = Objekt<clsVAPKlemme>(kl);
    klemme.Set_Param(6, QStringLiteral("PE"), QStringLiteral("V"));
    klemme.Set_HoeheBreite(60, 10.5f);
    klemme.Set_Position(12.25f, 30);
    klemme.Set_Artikel(QStringLiteral("Phoenix"), QString());
    const QString langerName(300, QLatin1Char('L'));
    const qint32 ag = p.VAP_AddObject(VAPKlasse::Allgemein, langerName, -1);
    Objekt<clsVAPAllgemein>(ag).Set_Param(true, 2.5f);
    const qint32 leer = p.VAP_AddObject(VAPKlasse::Kabelkanal, QString(), -1);

    // 77 goes into VorAvevID of the plan row and of each item row; Load needs the same number to
    // find them.
    ASSERT_TRUE(p.Save(cnn, 77));
    const auto plaene = Zeilen(QStringLiteral(
        "SELECT PlanID, VorAvevID, BMK, Bezeichnung, Hersteller, Typbezeichnung, PLEbreite, PLEhoehe, SLP_Positioniert, "
        "VAP_Papiergroesse, VAP_Papierformat, VAP_Hoehe, VAP_Breite, VAP_RasterX, VAP_RasterY FROM Verteilerplan"));
    ASSERT_EQ(plaene.size(), 1);
    // Manufacturer and type were never set and are expected as Null, while the empty name is
    // stored as one blank. The height 600 comes before the width 500, as in VAP_SetParam.
    const QVariantList erwPlan = {planID, 77, QStringLiteral("UV1"), QStringLiteral(" "), QVariant(), QVariant(), 18, 150,
                                  1,      QStringLiteral("A3"), QStringLiteral("H"), 600, 500, 0, 5};
    // Both sides are compared as text, since the column may come back as another number type than
    // the int in the list. Null becomes an invalid QVariant, so it does not pass for an empty
    // text.
    for (int i = 0; i < erwPlan.size(); ++i)
        EXPECT_EQ(plaene[0][i].isNull() ? QVariant() : QVariant(plaene[0][i].toString()),
                  erwPlan[i].isNull() ? QVariant() : QVariant(erwPlan[i].toString()))
            << i;
    // Ordering by rowid gives the order of insertion: three fields at index 0 to 2, then terminal
    // block, general component and cable duct.
    const auto objekte = Zeilen(QStringLiteral("SELECT ObjektID, ClassID, Name, Zusatzinfo, PosX, Breite FROM VAPObjekt "
                                               "WHERE VorAvevID = 77 ORDER BY rowid"));
    ASSERT_EQ(objekte.size(), 6);
    EXPECT_EQ(objekte[3][0].toInt(), kl);
    EXPECT_EQ(objekte[3][3].toString(), QStringLiteral("6#PE#V"));
    EXPECT_DOUBLE_EQ(objekte[3][4].toDouble(), 12.25);
    EXPECT_DOUBLE_EQ(objekte[3][5].toDouble(), 10.5);
    EXPECT_EQ(objekte[4][2].toString(), langerName); // long texts are stored whole
    EXPECT_EQ(objekte[5][2].toString(), QStringLiteral(" "));

    clsVerteilerplan &q = NeuerPlan(planID);
    ASSERT_TRUE(q.Load(cnn, 77));
    EXPECT_EQ(q.Name(), QStringLiteral(" "));
    EXPECT_EQ(q.BMK_Anlage(), QStringLiteral("UV1"));
    // The old texts show that GetData overwrites both arguments even when the columns were Null.
    QString her = QStringLiteral("alt"), typ = QStringLiteral("alt");
    q.GetData(her, typ);
    EXPECT_EQ(her, QString());
    EXPECT_EQ(typ, QString());
    EXPECT_TRUE(q.SLP_Positioniert());
    EXPECT_EQ(q.VAP_Papiergroesse(), QStringLiteral("A3"));
    float h = 0, b = 0, x = -1, y = 0;
    q.VAP_GetParam(h, b);
    EXPECT_EQ(QSizeF(b, h), QSizeF(500, 600));
    q.VAP_GetRaster(x, y);
    EXPECT_EQ(QPointF(x, y), QPointF(1, 5));
    ASSERT_EQ(q.colVAPObjects.Count(), 6);
    std::vector<qint32> nummern;
    for (const auto &o : q.colVAPObjects)
        if (o->ClassID() == VAPKlasse::Verteilerfeld)
            nummern.push_back(o->NO());
    // Running numbers are not restored but counted anew per class while loading, so the saved 1,
    // 3, 4 close up to 1, 2, 3. The IDs, in contrast, stay as stored.
    EXPECT_EQ(nummern, (std::vector<qint32>{1, 2, 3}));
    // The cast to a reference throws if Load created an object of another class for this row.
    const auto &k2 = dynamic_cast<const clsVAPKlemme &>(*q.VAP_GetObjectByID(kl));
    EXPECT_EQ(k2.Zusatzinfo(), QStringLiteral("6#PE#V"));
    EXPECT_EQ(k2.Name(), QStringLiteral("X1"));
    EXPECT_EQ(k2.Hersteller(), QStringLiteral("Phoenix"));
    EXPECT_EQ(k2.VerteilerplanID(), planID);
    k2.Get_HoeheBreite(h, b);
    EXPECT_EQ(QSizeF(b, h), QSizeF(10.5, 60));
    EXPECT_EQ(q.VAP_GetObjectByID(ag)->Name(), langerName);
    // The number is written with a decimal comma whatever the stored text is used for: 2.5 becomes
    // "2,5".
    EXPECT_EQ(q.VAP_GetObjectByID(ag)->Zusatzinfo(), QStringLiteral("1#2,5#-1"));
    EXPECT_EQ(q.VAP_GetObjectByID(leer)->Name(), QStringLiteral(" "));
    // The highest loaded ID is 11, so the counter must stand at 12 or a new item could collide
    // with a loaded one.
    EXPECT_EQ(q.NextVAPID(), leer + 1);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(PlanDbTest, LoadAppliesTheNullRulesAndTakesStoredItemIDs)
{
    // The last item has the same PlanID but VorAvevID 6, so it must stay out of a load with 5. The
    // IDs 3 and 7 leave gaps that Load has to keep.
    projektdbtest::Ausfuehren(cnn, {QStringLiteral("INSERT INTO Verteilerplan (PlanID, VorAvevID) VALUES (4, 5)"),
                                    QStringLiteral("INSERT INTO VAPObjekt (PlanID, VorAvevID, ObjektID, ClassID) "
                                                   "VALUES (4, 5, 3, 1001)"),
                                    QStringLiteral("INSERT INTO VAPObjekt (PlanID, VorAvevID, ObjektID, ClassID) "
                                                   "VALUES (4, 5, 7, 1003)"),
                                    QStringLiteral("INSERT INTO VAPObjekt (PlanID, VorAvevID, ObjektID, ClassID) "
                                                   "VALUES (4, 6, 30, 1001)")});
    clsVerteilerplan &q = NeuerPlan(4);
    ASSERT_TRUE(q.Load(cnn, 5));
    EXPECT_EQ(q.Name(), QString());
    EXPECT_EQ(q.BMK_Anlage(), QString());
    EXPECT_FALSE(q.SLP_Positioniert());
    EXPECT_EQ(q.SLP_Papiergroesse(), QString());
    EXPECT_EQ(q.VAP_Papiergroesse(), QString());
    // An orientation stored as Null reads as landscape, as the windows show it ("quer"), and the
    // layout page is computed landscape too.
    EXPECT_EQ(q.SLP_Papierformat(), QStringLiteral("Q"));
    EXPECT_EQ(q.VAP_Papierformat(), QStringLiteral("Q"));
    EXPECT_EQ(q.SLP_PrintFaktor(), 1.0f);
    EXPECT_EQ(q.VAP_PrintFaktor(), 1.0f);
    q.VAP_PrintParamUpdate();
    EXPECT_GT(q.VAP_Seite().PapierBreite, q.VAP_Seite().PapierHoehe);
    float h = 0, b = 0, x = 0, y = 0;
    q.VAP_GetParam(h, b);
    // A new plan has height 1000. The 800 shows that Null replaced it and reads like a height of
    // 0.
    EXPECT_EQ(QSizeF(b, h), QSizeF(800, 800));
    q.VAP_GetRaster(x, y);
    // Null gives a grid of 10, unlike a stored 0, which reads as 1.
    EXPECT_EQ(QPointF(x, y), QPointF(10, 10));
    ASSERT_EQ(q.colVAPObjects.Count(), 2);
    EXPECT_NE(q.VAP_GetObjectByID(7), nullptr);
    EXPECT_NE(q.VAP_GetObjectByID(3), nullptr);
    // Null columns of an item: size 0, texts empty, class fields as created.
    float ih = -1, ib = -1;
    q.VAP_GetObjectByID(7)->Get_HoeheBreite(ih, ib);
    EXPECT_EQ(QSizeF(ib, ih), QSizeF(0, 0));
    EXPECT_EQ(q.VAP_GetObjectByID(7)->Zusatzinfo(), QStringLiteral("10#N#H"));
    // The next ID follows the highest loaded one, 7; item 30 of the other save does not count.
    EXPECT_EQ(q.VAP_AddObject(VAPKlasse::Klemme, QString(), -1), 8);

    // No row of the plan: False without a message, the plan keeps its values.
    clsVerteilerplan &leer = NeuerPlan(9);
    // VorAvevID 5 exists, but only with plan 4, so both keys have to match.
    EXPECT_FALSE(leer.Load(cnn, 5));
    EXPECT_EQ(leer.Name(), QStringLiteral("X"));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(PlanDbTest, AFailedRowIsRetriedOnRequestAndEndsTheSaveOtherwise)
{
    // The two items get IDs 1 and 2; the trigger below refuses only the second, so one item row is
    // written before the error.
    plan().VAP_AddObject(VAPKlasse::Klemme, QString(), -1);
    plan().VAP_AddObject(VAPKlasse::Klemme, QString(), -1);
    // The second item's row is refused while the lock table holds a row.
    projektdbtest::Ausfuehren(cnn, {QStringLiteral("CREATE TABLE Sperre (x INTEGER)"),
                                    QStringLiteral("INSERT INTO Sperre VALUES (1)"),
                                    QStringLiteral("CREATE TRIGGER sperre BEFORE INSERT ON VAPObjekt "
                                                   "WHEN NEW.ObjektID = 2 AND (SELECT count(*) FROM Sperre) > 0 "
                                                   "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")});
    AktionsPartner partner;
    kxpgrid::SetzeErrPtnr(&partner);
    // Answer 1 (go on) must not save a plan without a row: the save ends with False.
    partner.aktion = [] { return short(1); };
    EXPECT_FALSE(plan().Save(cnn, 1));
    EXPECT_EQ(partner.prozeduren, QList<QString>{QStringLiteral("clsVerteilerplan.Save")});
    // The row of item 1 stays after the failed save: ABORT undoes only the refused insert, and
    // Save does not take back the earlier rows.
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID FROM VAPObjekt WHERE VorAvevID = 1")).size(), 1);

    // Retry after the cause is gone: the row is written and the save ends with True.
    partner.aktion = [&] {
        // The lock row must go before 0 is returned, otherwise the repeated insert would be
        // refused again and the partner asked once more.
        EXPECT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Sperre")));
        return short(0);
    };
    EXPECT_TRUE(plan().Save(cnn, 2));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID FROM VAPObjekt WHERE VorAvevID = 2")).size(), 2);
    // One error from each save: the successful retry adds no further entry.
    EXPECT_EQ(partner.prozeduren.size(), 2);
    // The partner is a local object, so the fixture's own one has to be installed again before the
    // test ends.
    kxpgrid::SetzeErrPtnr(&err);
}

TEST_F(PlanDbTest, ARowOfAnUnknownClassFailsTheLoad)
{
    // The plan row is valid, so the failure can only come from the item: no class belongs to 1006,
    // and VAP_AddObject answers such a number with -1.
    projektdbtest::Ausfuehren(cnn, {QStringLiteral("INSERT INTO Verteilerplan (PlanID, VorAvevID) VALUES (4, 5)"),
                                    QStringLiteral("INSERT INTO VAPObjekt (PlanID, VorAvevID, ObjektID, ClassID) "
                                                   "VALUES (4, 5, 1, 1006)")});
    clsVerteilerplan &q = NeuerPlan(4);
    EXPECT_FALSE(q.Load(cnn, 5));
    // Exactly one message is expected, under the name of Load.
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsVerteilerplan"), QStringLiteral("Load")));
    EXPECT_EQ(q.colVAPObjects.Count(), 0);
}
