// Editing in the layout editor ("Bearbeiten"): a dialog that changes a size, an orientation, the
// rows or PLE of a field, or a device's poles keeps the plan's rule of held places. A change that
// would put an element on a held place or a mounted part off its rail is refused with the element
// (or the rail) it meets, nothing of the dialog is stored and the dialog opens again with what was
// entered; a change with room is stored.
#include "AufbauplanFixture.h"
#include "ZweigGeraeteDialoge.h"
#include "clsSicherung.h"

using namespace vpetest;

namespace {
const QString kVerschieben = QStringLiteral("Das Verschieben an diese Position ist nicht möglich!\r\n");

class AendernTest : public AufbauplanTest {
protected:
    void SetUp() override
    {
        AufbauplanTest::SetUp();
        el(ls1).Name(QStringLiteral("Q1"));
        el(ls2).Name(QStringLiteral("Q2"));
        // On the rail of field 1 (one row of 300 mm at y 10): its device band starts at
        // 10 + (300 - 150) / 2 = 85.
        el(ls1).Set_VAPPosition(100, 85);
        el(ls2).Set_VAPPosition(118, 85);
    }
    // Selects the object under the point and edits it by double-click.
    void Bearbeiten(double x, double y)
    {
        Klick(x, y);
        meldungen.Anfragen.clear();
        editor.Changed(false);
        fenster->pbNetz_DblClick();
    }
    QSizeF Groesse(qint32 id)
    {
        float h = 0, w = 0;
        plan().VAP_GetObjectByID(id)->Get_HoeheBreite(h, w);
        return {w, h};
    }
};
} // namespace

TEST_F(AendernTest, FieldShrunkUnderItsBreakersIsRefusedAndOpensAgainWithWhatWasEntered)
{
    Fenster &f = Oeffnen();
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    f1.Set_Artikel(QString(), QStringLiteral("FA"));
    // Field 1 is 250 mm wide at x 10 with 12 PLE: rail 27..243; Q1 and Q2 hold 100..136 of it.
    // With 2 PLE the rail would run from 10 + (250 - 36) / 2 = 117 to 153: Q1 would start 17 mm
    // left of it.
    feld.antwort = {300.0f, 250.0f, QStringLiteral("Feld 1b"), QStringLiteral("FB"), 2, 1};
    feld.spaeterOk = {false};
    Bearbeiten(200, 250);
    ASSERT_EQ(f.lngAktID(), F1);
    EXPECT_EQ(feld.gezeigt, 2);
    ASSERT_EQ(feld.inits.size(), 2);
    EXPECT_EQ(feld.inits[1], feld.antwort);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Leitungsschutzschalter Q1 außerhalb der "
                                                                           "Hutschiene Reihe 1 (Verteilerfeld Feld 1)")})
              << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(meldungen.Anfragen.value(0).Symbol, kxp::MsgSymbol::Warnung);
    EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
    qint32 reihen = 0, ple = 0;
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(1, 12));
    EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1"));
    EXPECT_EQ(f1.Artikeltyp(), QStringLiteral("FA"));
    EXPECT_FALSE(editor.Changed());

    // Two rows of 150 mm and 8 PLE: rail 10 + 53 = 63 to 207, both breakers on it, their band of
    // row 1 now from y 10: stored, the breakers up with it.
    feld = Skript{};
    feld.antwort = {300.0f, 250.0f, QStringLiteral("Feld 1b"), QStringLiteral("FB"), 8, 2};
    Bearbeiten(200, 250);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 8));
    EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1b"));
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 10));
    EXPECT_EQ(VAPPos(ls2), QPointF(118, 10));
    EXPECT_TRUE(editor.Changed());
    Bild(QStringLiteral("vp_feld_geaendert.png"));
}

TEST_F(AendernTest, FieldLosingTheRowOfABreakerIsRefused)
{
    // Field 1 with two rows of 150 mm (y 10..160 and 160..310): device bands from y 10 and 160
    // (Y + i x 150 + (150 - 150) / 2). Q1 on row 1 at x 100, Q2 on row 2 at x 225..243, within the
    // rail 27..243. One row, whatever height is typed with it, leaves Q2 without its row: with
    // 150 mm its middle would lie below the field, with 300 mm the one band starts at y 10 + 75 = 85
    // and Q2 (top 160) would hang between rails.
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    f1.Set_Param(2, 12);
    el(ls1).Set_VAPPosition(100, 10);
    el(ls2).Set_VAPPosition(225, 160);
    Fenster &f = Oeffnen();
    for (float hoehe : {150.0f, 300.0f}) {
        SCOPED_TRACE(hoehe);
        feld = Skript{};
        feld.antwort = {hoehe, 250.0f, QStringLiteral("Feld 1b"), QString(), 12, 1};
        feld.spaeterOk = {false};
        Bearbeiten(200, 250);
        ASSERT_EQ(f.lngAktID(), F1);
        EXPECT_EQ(feld.gezeigt, 2);
        EXPECT_EQ(feld.inits.value(1), feld.antwort);
        EXPECT_EQ(meldungen.Texte(),
                  QStringList{kVerschieben + QStringLiteral("Leitungsschutzschalter Q2 außerhalb der "
                                                            "Hutschiene Reihe 2 (Verteilerfeld Feld 1)")})
              << meldungen.Texte().join('|').toStdString();
        qint32 reihen = 0, ple = 0;
        f1.Get_Param(reihen, ple);
        EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 12));
        EXPECT_EQ(Groesse(F1), QSizeF(250, 300));
        EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1"));
        EXPECT_EQ(VAPPos(ls1), QPointF(100, 10));
        EXPECT_EQ(VAPPos(ls2), QPointF(225, 160));
        EXPECT_FALSE(editor.Changed());
    }

    // With Q2 back on row 1 beside Q1 (x 118), row 2 is empty: one row of 150 mm is stored, and
    // so is one of 300 mm, which takes both breakers down with its band to y 85 (the terminal
    // blocks, which they would meet there, moved below the field).
    plan().VAP_GetObjectByID(KN)->Set_Position(20, 650);
    plan().VAP_GetObjectByID(KPE)->Set_Position(20, 670);
    for (auto [hoehe, y] : {std::pair{150.0f, 10.0}, std::pair{300.0f, 85.0}}) {
        SCOPED_TRACE(hoehe);
        f1.Set_Param(2, 12);
        f1.Set_HoeheBreite(300, 250);
        el(ls1).Set_VAPPosition(100, 10);
        el(ls2).Set_VAPPosition(118, 10);
        feld = Skript{};
        feld.antwort = {hoehe, 250.0f, QStringLiteral("Feld 1b"), QString(), 12, 1};
        Bearbeiten(200, 120);
        EXPECT_EQ(feld.gezeigt, 1);
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
        qint32 reihen = 0, ple = 0;
        f1.Get_Param(reihen, ple);
        EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(1, 12));
        EXPECT_EQ(Groesse(F1), QSizeF(250, hoehe));
        EXPECT_EQ(VAPPos(ls1), QPointF(100, y));
        EXPECT_EQ(VAPPos(ls2), QPointF(118, y));
        EXPECT_TRUE(editor.Changed());
    }
}

// Field 1 of two rows of 150 mm with Q1 on row 1 (x 100, top 10) and Q2 on row 2 (x 118, top
// 160); the meter place and its meter, which a taller field would reach, are out of the way
// (y 700).
class FeldReihenTest : public AendernTest {
protected:
    void SetUp() override
    {
        AendernTest::SetUp();
        Objekt<clsVAPVerteilerfeld>(F1).Set_Param(2, 12);
        el(ls1).Set_VAPPosition(100, 10);
        el(ls2).Set_VAPPosition(118, 160);
        // The residual-current device of field 2 (one row of 300 mm) on its band from y 85.
        el(fi).Set_VAPPosition(290, 85);
        plan().VAP_GetObjectByID(ZP)->Set_Position(10, 700);
        el(zaehler).Set_VAPPosition(40, 720);
    }
    // The rows and the kind 6 findings of the layout check ("ID: text").
    QStringList SchienenBefunde()
    {
        QStringList b;
        const int n = plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ,
                                                       const QString &, const QString &, const QString &,
                                                       const QString &text) {
            if (typ == 6)
                b << QString::number(id) + QStringLiteral(": ") + text;
        });
        bool aussen = false;
        EXPECT_TRUE(plan().VAP_Check(aussen));
        plan().CheckEintrag.Trenne(n);
        return b;
    }
};

TEST_F(FeldReihenTest, FieldMadeTallerTakesEachDeviceWithItsRowsBand)
{
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    Fenster &f = Oeffnen();
    // 600 mm, 2 rows: rows of 300 mm, bands from 10 + 75 = 85 and 10 + 300 + 75 = 385. Q1 would go
    // down to 85..235 and meet the N terminal block (y 170..180, x 20..220), on which it did not
    // lie: refused, nothing moved.
    feld.antwort = {600.0f, 250.0f, QStringLiteral("Feld 1"), QString(), 12, 2};
    feld.spaeterOk = {false};
    Bearbeiten(200, 250);
    ASSERT_EQ(f.lngAktID(), F1);
    EXPECT_EQ(feld.gezeigt, 2);
    EXPECT_EQ(feld.inits.value(1), feld.antwort);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Überlappung mit Klemmblock X N")})
              << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(F1), QSizeF(250, 300));
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 10));
    EXPECT_EQ(VAPPos(ls2), QPointF(118, 160));
    EXPECT_FALSE(editor.Changed());

    // With the terminal blocks below the field: stored, each breaker with its band, x kept, and
    // the check finds both on their rails.
    plan().VAP_GetObjectByID(KN)->Set_Position(20, 650);
    plan().VAP_GetObjectByID(KPE)->Set_Position(20, 670);
    feld = Skript{};
    feld.antwort = {600.0f, 250.0f, QStringLiteral("Feld 1"), QString(), 12, 2};
    Bearbeiten(200, 250);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(F1), QSizeF(250, 600));
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 85));
    EXPECT_EQ(VAPPos(ls2), QPointF(118, 385));
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(SchienenBefunde(), QStringList());
    Bild(QStringLiteral("vp_feld_hoeher.png"));
}

TEST_F(FeldReihenTest, RowAddedWithRoomKeepsTheDevicesOnTheirRails)
{
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    Oeffnen();
    // 3 rows of 450 mm: rows stay 150 mm, bands 10, 160 and 310; nothing moves.
    feld.antwort = {450.0f, 250.0f, QStringLiteral("Feld 1"), QString(), 12, 3};
    Bearbeiten(200, 250);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    qint32 reihen = 0, ple = 0;
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(reihen, 3);
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 10));
    EXPECT_EQ(VAPPos(ls2), QPointF(118, 160));
    EXPECT_EQ(SchienenBefunde(), QStringList());
}

TEST_F(FeldReihenTest, FieldMadeNarrowerTakesEachDeviceWithItsRailsStart)
{
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    Oeffnen();
    // 250 -> 230 mm, 12 PLE: the rail (216 mm, centred) starts at 10 + 7 = 17 instead of 27; each
    // breaker keeps its distance from the rail's start (73 and 91 mm), on the module grid.
    feld.antwort = {300.0f, 230.0f, QStringLiteral("Feld 1"), QString(), 12, 2};
    Bearbeiten(200, 250);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(F1), QSizeF(230, 300));
    EXPECT_EQ(VAPPos(ls1), QPointF(90, 10));
    EXPECT_EQ(VAPPos(ls2), QPointF(108, 160));
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(SchienenBefunde(), QStringList());
    Bild(QStringLiteral("vp_feld_schmaler.png"));

    // Q2 at the rail's right part (190..208 of 17..233); 210 mm and 10 PLE at once: the breakers go
    // 10 mm left with the field's middle, and the shorter rail (180 mm, 25..205) still holds them.
    el(ls2).Set_VAPPosition(190, 160);
    feld = Skript{};
    feld.antwort = {300.0f, 210.0f, QStringLiteral("Feld 1"), QString(), 10, 2};
    Bearbeiten(60, 280);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    qint32 reihen = 0, ple = 0;
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 10));
    EXPECT_EQ(VAPPos(ls1), QPointF(80, 10));
    EXPECT_EQ(VAPPos(ls2), QPointF(180, 160));
    EXPECT_EQ(SchienenBefunde(), QStringList());
}

TEST_F(FeldReihenTest, FieldMadeNarrowerIsRefusedWhereAMovedDeviceWouldLeaveItsRailOrMeetAHeldPlace)
{
    struct Fall {
        const char *was;
        float x1;      // Q1's x (row 1)
        QPointF frei;  // where the free load (60 x 60 mm, on no field) lies
        qint32 ple;    // PLE entered with 230 mm
        QString meldung;
    };
    const Fall faelle[] = {
        // 10 PLE: rail 35..215; Q1 would go from 40 to 30.
        {"off the rail", 40, QPointF(300, 420), 10,
         QStringLiteral("Leitungsschutzschalter Q1 außerhalb der Hutschiene Reihe 1 (Verteilerfeld Feld 1)")},
        // The free load at 40..100 beside Q1 (100..118): Q1 would go to 90..108, onto it.
        {"onto a held place", 100, QPointF(40, 20), 12, QStringLiteral("Überlappung mit Verbraucher Licht Küche")},
    };
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    // The modular component (30..66) out of the way of Q1 at 40.
    plan().VAP_GetObjectByID(AR)->Set_Position(400, 400);
    Fenster &f = Oeffnen();
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        el(ls1).Set_VAPPosition(c.x1, 10);
        el(lastFrei).Set_VAPPosition(c.frei.x(), c.frei.y());
        feld = Skript{};
        feld.antwort = {300.0f, 230.0f, QStringLiteral("Feld 1b"), QString(), c.ple, 2};
        feld.spaeterOk = {false};
        Bearbeiten(200, 250);
        ASSERT_EQ(f.lngAktID(), F1);
        EXPECT_EQ(feld.gezeigt, 2);
        EXPECT_EQ(feld.inits.value(1), feld.antwort);
        EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + c.meldung}) << meldungen.Texte().join('|').toStdString();
        qint32 reihen = 0, ple = 0;
        f1.Get_Param(reihen, ple);
        EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 12));
        EXPECT_EQ(Groesse(F1), QSizeF(250, 300));
        EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1"));
        EXPECT_EQ(VAPPos(ls1), QPointF(c.x1, 10));
        EXPECT_EQ(VAPPos(ls2), QPointF(118, 160));
        EXPECT_FALSE(editor.Changed());
    }
}

TEST_F(AendernTest, MeterPlaceShrunkUnderItsMeterIsRefused)
{
    // The meter place lies at (10, 330), 250 x 200 mm; its meter at (40, 350), 100 x 150 mm, ends
    // at x 140 and y 500: the place must stay at least 130 wide and 170 high.
    el(zaehler).Name(QStringLiteral("Z1"));
    Fenster &f = Oeffnen();
    const QString text = kVerschieben + QStringLiteral("Zähler Z1 nicht auf Zählerplatz platziert (Zählerplatz ZP)");
    struct Fall {
        float h, w;
        bool gespeichert;
    } faelle[] = {{40, 40, false}, {169, 250, false}, {200, 129, false}, {170, 130, true}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(c.w).arg(c.h).toStdString());
        plan().VAP_GetObjectByID(ZP)->Set_HoeheBreite(200, 250);
        parameter = Skript{};
        parameter.antwort = {QStringLiteral("ZP 2"), c.h, c.w};
        parameter.spaeterOk = {false};
        Bearbeiten(200, 340);
        ASSERT_EQ(f.lngAktID(), ZP);
        EXPECT_EQ(parameter.gezeigt, c.gespeichert ? 1 : 2);
        EXPECT_EQ(meldungen.Texte(), c.gespeichert ? QStringList() : QStringList{text})
              << meldungen.Texte().join('|').toStdString();
        EXPECT_EQ(Groesse(ZP), c.gespeichert ? QSizeF(c.w, c.h) : QSizeF(250, 200));
        EXPECT_EQ(plan().VAP_GetObjectByID(ZP)->Name(), c.gespeichert ? QStringLiteral("ZP 2") : QStringLiteral("ZP"));
        EXPECT_EQ(editor.Changed(), c.gespeichert);
        if (!c.gespeichert)
            EXPECT_EQ(parameter.inits.value(1).mid(1, 3), (QVariantList{QStringLiteral("ZP 2"), c.h, c.w}));
    }
}

TEST_F(AendernTest, ComponentWidenedOverABreakerIsRefused)
{
    // The modular power supply on field 1's rail holds x 30..66; Q1 starts at 100.
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Objekt<clsVAPAllgemein>(AR).Set_Position(30, 85);
    Fenster &f = Oeffnen();
    // 4 PLE would reach 30 + 72 = 102, 2 mm over Q1.
    allgemein.antwort = {150.0f, 36.0f, true, 4.0f, QStringLiteral("NT 4"), QStringLiteral("N-4")};
    allgemein.spaeterOk = {false};
    Bearbeiten(48, 100);
    ASSERT_EQ(f.lngAktID(), AR);
    EXPECT_EQ(allgemein.gezeigt, 2);
    EXPECT_EQ(allgemein.inits.value(1), allgemein.antwort);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q1")})
              << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(AR), QSizeF(36, 150));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).PLE(), 2.0f);
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).Name(), QStringLiteral("Netzteil"));
    EXPECT_FALSE(editor.Changed());

    // 3 PLE end at 84: stored.
    allgemein = Skript{};
    allgemein.antwort = {150.0f, 36.0f, true, 3.0f, QStringLiteral("NT 3"), QString()};
    Bearbeiten(48, 100);
    EXPECT_EQ(allgemein.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(AR), QSizeF(54, 150));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).Name(), QStringLiteral("NT 3"));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, TerminalBlockWidenedOrTurnedOverABreakerIsRefused)
{
    // A PE block standing upright between Q1 (100..118) and Q2, moved to 200..218: x 140..150,
    // y 30..180.
    el(ls2).Set_VAPPosition(200, 30);
    constexpr qint32 X1 = 120;
    Lege<clsVAPKlemme>(X1, QStringLiteral("X1"), 140, 30, 150, 10).Set_Param(5, QStringLiteral("PE"), QStringLiteral("V"));
    Fenster &f = Oeffnen();
    const QVariantList stehend = {150.0f, 10.0f, 5, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"),
                                  QString()};
    struct Fall {
        const char *was;
        QVariantList antwort;
    } faelle[] = {
        // 70 mm wide: 140..210 over Q2.
        {"widened", {150.0f, 70.0f, 5, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"), QString()}},
        // Lying, 150 mm long: 140..290 over Q2.
        {"turned", {10.0f, 150.0f, 5, QStringLiteral("PE"), QStringLiteral("H"), QStringLiteral("X1"), QString()}},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        klemme = Skript{};
        klemme.antwort = c.antwort;
        klemme.spaeterOk = {false};
        Bearbeiten(145, 60);
        ASSERT_EQ(f.lngAktID(), X1);
        EXPECT_EQ(klemme.inits.value(0), stehend);
        EXPECT_EQ(klemme.inits.value(1), c.antwort);
        EXPECT_EQ(meldungen.Texte(),
                  QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")})
              << meldungen.Texte().join('|').toStdString();
        EXPECT_EQ(Groesse(X1), QSizeF(10, 150));
        EXPECT_EQ(Objekt<clsVAPKlemme>(X1).Ausrichtung(), QStringLiteral("V"));
        EXPECT_FALSE(editor.Changed());
    }
    // 50 mm wide: 140..190, free.
    klemme = Skript{};
    klemme.antwort = {150.0f, 50.0f, 6, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"), QString()};
    Bearbeiten(145, 60);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(X1), QSizeF(50, 150));
    EXPECT_EQ(Objekt<clsVAPKlemme>(X1).Anzahl(), 6);
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, BreakerMadeThreePoleIntoItsNeighbourStoresNothing)
{
    // The device's own dialog runs as the editor control runs it, with the layout editor's check.
    editor.dialog = [](clsNetzElement &o, const VAPEinbaupruefung &p) { return kxpgrid::SchutzgeraetBearbeiten(o, p); };
    std::vector<SicherungWerte> gezeigt;
    kxpgrid::GeraeteDialogeErsatz ersatz({[&](const QString &, SicherungWerte &w) {
                                              gezeigt.push_back(w);
                                              if (gezeigt.size() > 1)
                                                  return false;
                                              w.intAnzahlPole = 3;
                                              w.sngPLE = 3;
                                              w.dblNennstrom = 32;
                                              return true;
                                          },
                                          {}, {}, {}});
    auto &q1 = dynamic_cast<clsSicherung &>(el(ls1));
    const SicherungWerte vorher = q1.Werte();
    Fenster &f = Oeffnen();
    // Three-pole, 3 PLE: x 100..154 over Q2 (118..136).
    Bearbeiten(105, 100);
    ASSERT_EQ(f.lngAktID(), ls1);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1].intAnzahlPole, 3);
    EXPECT_EQ(gezeigt[1].sngPLE, 3.0f);
    EXPECT_EQ(gezeigt[1].dblNennstrom, 32.0);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")})
              << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(q1.Werte(), vorher);
    EXPECT_FALSE(editor.Changed());

    // With Q2 at 200 the three poles have room: stored.
    el(ls2).Set_VAPPosition(200, 30);
    gezeigt.clear();
    Bearbeiten(105, 100);
    EXPECT_EQ(gezeigt.size(), 1u);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    double h = 0, w = 0;
    q1.Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(w, 54.0);
    EXPECT_EQ(q1.Werte().dblNennstrom, 32.0);
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, TheSameDialogFromTheNetworkDiagramStoresAndTheCheckReportsTheStack)
{
    kxpgrid::GeraeteDialogeErsatz ersatz({[&](const QString &, SicherungWerte &w) {
                                              w.intAnzahlPole = 3;
                                              w.sngPLE = 3;
                                              return true;
                                          },
                                          {}, {}, {}});
    // The network diagram asks no check.
    ASSERT_TRUE(kxpgrid::SchutzgeraetBearbeiten(el(ls1)));
    double h = 0, w = 0;
    el(ls1).Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(w, 54.0);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    QStringList ueber;
    const int n = plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ, const QString &,
                                     const QString &, const QString &, const QString &text) {
        if (typ == 4 && id == ls1)
            ueber << text;
    });
    ASSERT_TRUE(plan().VAP_Init());
    bool aussen = false;
    EXPECT_TRUE(plan().VAP_Check(aussen));
    plan().CheckEintrag.Trenne(n);
    EXPECT_TRUE(ueber.contains(QStringLiteral("Überlappung mit Leitungsschutzschalter Q2"))) << ueber.join('|').toStdString();
}
