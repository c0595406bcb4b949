// The distribution field and the meter place with their members: arranging, moving, letting go and
// checking.
#include "PlanFixture.h"

using namespace plantest;

namespace {
struct Befund {
    qint32 id;
    bool geraet;
    short typ;
    QString titel, klasse, name, text;
    bool operator==(const Befund &) const = default;
};
} // namespace

class FeldTest : public PlanTest {
protected:
    // A branch of board 2 with the given devices; their IDs.
    std::vector<qint32> Geraete(const std::vector<short> &klassen)
    {
        const qint32 z = Zweig(2, ++m_abgang, klassen);
        std::vector<qint32> ids;
        el(z).Get_ZweigObjects(ids);
        return ids;
    }
    qint32 NeuesFeld(float x, float y)
    {
        const qint32 f = plan().VAP_AddObject(VAPKlasse::Verteilerfeld, QStringLiteral("F1"), -1);
        Objekt<clsVAPVerteilerfeld>(f).Set_Position(x, y);
        return f;
    }
    // A modular general component of the plan mounted on field `feld` at (x, y).
    qint32 Komponente(qint32 feld, float x, float y, float ple = 1, bool reiheneinbau = true)
    {
        const qint32 k = plan().VAP_AddObject(VAPKlasse::Allgemein, QStringLiteral("K"), -1);
        auto &a = Objekt<clsVAPAllgemein>(k);
        a.Set_Param(reiheneinbau, ple);
        a.VAPReferenz(feld);
        a.Set_Position(x, y);
        return k;
    }
    QPointF KPos(qint32 k)
    {
        float x = 0, y = 0;
        Objekt<clsVAPObjekt>(k).Get_Position(x, y);
        return {x, y};
    }
    std::vector<Befund> Pruefe(qint32 feld)
    {
        std::vector<Befund> b;
        const int n = plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *e, clsVAPObjekt *o, short typ,
                                                       const QString &t, const QString &k, const QString &name,
                                                       const QString &text) {
            EXPECT_NE(e == nullptr, o == nullptr);
            b.push_back({id, e != nullptr, typ, t, k, name, text});
        });
        EXPECT_TRUE(Objekt<clsVAPVerteilerfeld>(feld).Check_AnordnungElemente(plan()));
        plan().CheckEintrag.Trenne(n);
        return b;
    }

private:
    qint32 m_abgang = 0;
};

TEST_F(FeldTest, ArrangingPutsEachRowsMembersSideBySideFromTheRailStart)
{
    // Default field at (100, 200): rail 117..333, device band from y 200.
    const qint32 f = NeuesFeld(100, 200);
    const auto g = Geraete({KlassenID::Schalter, KlassenID::Klemme, KlassenID::AllgKomponente});
    Montiere(g[0], f, 300, 210, 1);
    Montiere(g[1], f, 150, 190, 2);
    Montiere(g[2], f, 200, 260, 1);
    // Not members: another field, another plan, and a device of no layout class.
    const auto fremd = Geraete({KlassenID::Schalter, KlassenID::Schalter});
    Montiere(fremd[0], f + 1, 120, 200);
    Montiere(fremd[1], f, 120, 200);
    Mitglied(fremd[1], planID + 1);
    el(fremd[1]).VAPReferenz(f);

    // The device of the other field holds x 120..138 of the rail: the 36 mm wide g[1] does not fit
    // before it and goes right after it, to 138; g[2] follows at 138 + 36 = 174, g[0] at 192.
    EXPECT_TRUE(Objekt<clsVAPVerteilerfeld>(f).Ausrichtung_Elemente(plan()));
    EXPECT_EQ(VAPPos(g[1]), QPointF(138, 200));
    EXPECT_EQ(VAPPos(g[2]), QPointF(174, 200));
    EXPECT_EQ(VAPPos(g[0]), QPointF(192, 200));
    EXPECT_EQ(VAPPos(fremd[0]), QPointF(120, 200));
    EXPECT_EQ(VAPPos(fremd[1]), QPointF(120, 200));
    EXPECT_TRUE(Pruefe(f).empty());
}

TEST_F(FeldTest, RowsComeFromTheTopOfEachMemberAndTiesKeepTheGatheringOrder)
{
    // 600 high, 2 rows of 300: tops 110 and 121 below the field go to rows 0 and 1; above the
    // field row 0, below it the last row.
    const qint32 f = NeuesFeld(0, 0);
    auto &feld = Objekt<clsVAPVerteilerfeld>(f);
    feld.Set_HoeheBreite(600, 250);
    feld.Set_Param(2, 12);
    const qint32 k = Komponente(f, 40, 110); // general component before the device of equal x
    const auto g = Geraete({KlassenID::Schalter, KlassenID::Klemme, KlassenID::Schalter, KlassenID::Klemme});
    Montiere(g[0], f, 40, 110);
    Montiere(g[1], f, 10, 121);
    Montiere(g[2], f, 5, -50);
    Montiere(g[3], f, 5, 2000);
    EXPECT_TRUE(feld.Ausrichtung_Elemente(plan()));
    EXPECT_EQ(VAPPos(g[2]), QPointF(17, 75));
    EXPECT_EQ(VAPPos(g[0]), QPointF(35, 75)); // device before the component at the same x
    EXPECT_EQ(KPos(k), QPointF(53, 75));
    EXPECT_EQ(VAPPos(g[3]), QPointF(17, 375));
    EXPECT_EQ(VAPPos(g[1]), QPointF(35, 375));

    // A member at 1,000,000 mm or further right is never taken and stays.
    el(g[3]).Set_VAPPosition(1000000, 380);
    EXPECT_TRUE(feld.Ausrichtung_Elemente(plan()));
    EXPECT_EQ(VAPPos(g[3]), QPointF(1000000, 380));
    EXPECT_EQ(VAPPos(g[1]), QPointF(17, 375));
}

TEST_F(FeldTest, CheckReportsMembersOffTheirRail)
{
    const qint32 f = NeuesFeld(100, 200);
    const auto g = Geraete({KlassenID::Schalter, KlassenID::Klemme, KlassenID::Schalter});
    el(g[0]).Name(QStringLiteral("Q1"));
    Montiere(g[0], f, 116, 200);     // 1 mm left of the rail
    Montiere(g[1], f, 333 - 36, 200, 2); // ends exactly at the rail's end
    Montiere(g[2], f, 320, 200);     // ends beyond it
    // A general component with the same number as a device is a member of its own.
    ASSERT_EQ(plan().NextVAPID(), 2);
    for (qint32 i = 2; i < g[2]; ++i)
        plan().VAP_AddObject(VAPKlasse::Kabelkanal, QString(), -1);
    const qint32 k = Komponente(f, 330, 200);
    ASSERT_EQ(k, g[2]);
    const QString text = QStringLiteral("Element außerhalb der Hutschiene Reihe 1");
    const QString titel = QStringLiteral("Anordnung auf Verteilerfeld");
    const std::vector<Befund> erwartet = {
        {g[0], true, 6, titel, QStringLiteral("Schalter"), QStringLiteral("Q1"), text},
        {g[2], true, 6, titel, QStringLiteral("Schalter"), el(g[2]).Name(), text},
        {k, false, 6, titel, QStringLiteral("Allgemeines Element"), QStringLiteral("K"), text},
    };
    EXPECT_EQ(Pruefe(f), erwartet);

    // Arranged, the row's widths (1 + 2 + 1 + 1 PLE) fit: 117, 135, 171 and 189.
    EXPECT_TRUE(Objekt<clsVAPVerteilerfeld>(f).Ausrichtung_Elemente(plan()));
    EXPECT_TRUE(Pruefe(f).empty());
    EXPECT_EQ(KPos(k), QPointF(189, 200));
    // With 4 PLE per row the rail runs from 189 to 261, 1 PLE short of the row's 5. Filled from
    // the left (189, 207, 243) the component would find no room and stay at 189, under g[0]. A
    // member that stays holds its place, so the row is arranged around it: g[0] goes past it to
    // 207, g[1] to 225..261, and g[2] now finds no room either and stays at 171, left of the
    // rail. No member lies on another; the check reports the one left off the rail.
    Objekt<clsVAPVerteilerfeld>(f).Set_Param(1, 4);
    EXPECT_TRUE(Objekt<clsVAPVerteilerfeld>(f).Ausrichtung_Elemente(plan()));
    EXPECT_EQ(KPos(k), QPointF(189, 200));
    EXPECT_EQ(VAPPos(g[0]), QPointF(207, 200));
    EXPECT_EQ(VAPPos(g[1]), QPointF(225, 200));
    EXPECT_EQ(VAPPos(g[2]), QPointF(171, 200));
    EXPECT_EQ(Pruefe(f), (std::vector<Befund>{
                             {g[2], true, 6, titel, QStringLiteral("Schalter"), el(g[2]).Name(), text}}));
    for (const auto &p : plan().VAP_Plaetze())
        EXPECT_FALSE(plan().VAP_PlatzBelegt(p)) << (p.Geraet ? p.Geraet->ID() : p.Objekt->ID());

    // No stored row: nothing is arranged or checked.
    Objekt<clsVAPVerteilerfeld>(f).Set_Param(0, 12);
    el(g[0]).Set_VAPPosition(5, 5);
    EXPECT_TRUE(Objekt<clsVAPVerteilerfeld>(f).Ausrichtung_Elemente(plan()));
    EXPECT_EQ(VAPPos(g[0]), QPointF(5, 5));
    EXPECT_TRUE(Pruefe(f).empty());
}

// A member lies on its rail only where its top is the top of a row's device band (within 0,5 mm,
// where a drop and the arranging put it): a field at (0, 0), 600 high with 2 rows of 300 mm, has
// bands from y 75 and 375 (i x 300 + (300 - 150) / 2) and its rail from x 17 to 233. A member
// between the rows, or 0,6 mm below a band's top, is reported with the row its top chooses
// ((y - 1 + 30) / 300 rounded: 75,6 gives row 1, 160 and 374,4 give row 2).
TEST_F(FeldTest, CheckReportsMembersOffTheirRowsDeviceBand)
{
    const qint32 f = NeuesFeld(0, 0);
    auto &feld = Objekt<clsVAPVerteilerfeld>(f);
    feld.Set_HoeheBreite(600, 250);
    feld.Set_Param(2, 12);
    struct Fall {
        double y;
        int reihe; // 0: on its rail
    } faelle[] = {{75, 0}, {75.5, 0}, {74.5, 0}, {75.6, 1}, {160, 2}, {374.4, 2}, {375, 0}, {300, 2}};
    const auto g = Geraete(std::vector<short>(std::size(faelle), KlassenID::Leitungsschutzschalter));
    std::vector<Befund> erwartet;
    for (size_t i = 0; i < std::size(faelle); ++i) {
        Montiere(g[i], f, 17 + 18.0 * static_cast<double>(i), faelle[i].y);
        if (faelle[i].reihe)
            erwartet.push_back({g[i], true, 6, QStringLiteral("Anordnung auf Verteilerfeld"),
                                QStringLiteral("Leitungsschutzschalter"), el(g[i]).Name(),
                                QStringLiteral("Element außerhalb der Hutschiene Reihe %1").arg(faelle[i].reihe)});
    }
    // Reported row by row, each row in gathering order.
    std::stable_sort(erwartet.begin(), erwartet.end(),
                     [](const Befund &a, const Befund &b) { return a.text < b.text; });
    EXPECT_EQ(Pruefe(f), erwartet);
    // The arranging puts them all back on the tops of their rows' bands.
    EXPECT_TRUE(feld.Ausrichtung_Elemente(plan()));
    EXPECT_TRUE(Pruefe(f).empty());
}

// A field stored with one row of 150 mm at y 200..350 whose members were mounted on a second row
// that it no longer has (y 350..500, middles at 425): they lie below the field, off every rail of
// it, and the check reports them like members off their rail; the member on row 1 is not.
TEST_F(FeldTest, CheckReportsMembersBelowTheLastRow)
{
    const qint32 f = NeuesFeld(100, 200);
    const auto g = Geraete({KlassenID::Leitungsschutzschalter, KlassenID::Leitungsschutzschalter});
    Montiere(g[0], f, 117, 200);
    Montiere(g[1], f, 135, 350);
    const qint32 k = Komponente(f, 153, 350);
    const QString text = QStringLiteral("Element außerhalb der Hutschiene Reihe 1");
    const QString titel = QStringLiteral("Anordnung auf Verteilerfeld");
    EXPECT_EQ(Pruefe(f), (std::vector<Befund>{
                             {g[1], true, 6, titel, QStringLiteral("Leitungsschutzschalter"), el(g[1]).Name(), text},
                             {k, false, 6, titel, QStringLiteral("Allgemeines Element"), QStringLiteral("K"), text}}));

    // With its second row back (300 mm high) every member lies on a rail again.
    auto &feld = Objekt<clsVAPVerteilerfeld>(f);
    feld.Set_HoeheBreite(300, 250);
    feld.Set_Param(2, 12);
    EXPECT_TRUE(Pruefe(f).empty());
}

TEST_F(FeldTest, MovingAFieldOrAMeterPlaceMovesOnlyItsOwnMembers)
{
    const qint32 f = NeuesFeld(100, 200);
    const qint32 zp = plan().VAP_AddObject(VAPKlasse::Zaehlerplatz, QString(), -1);
    const auto g = Geraete({KlassenID::Schalter, KlassenID::Zaehler, KlassenID::Zaehler, KlassenID::Klemme});
    Montiere(g[0], f, 120, 200);
    Montiere(g[1], zp, 10, 20);
    Montiere(g[2], zp, 30, 40);
    Mitglied(g[2], planID + 1); // another plan's meter with the same reference stays
    el(g[2]).VAPReferenz(zp);
    Montiere(g[3], 0, 50, 60);  // placed freely on the area
    const qint32 modular = Komponente(f, 140, 200);
    const qint32 frei = Komponente(f, 160, 200, 1, false); // not modular: not a member

    Objekt<clsVAPObjekt>(zp).Move_Children(10, -5, plan());
    EXPECT_EQ(VAPPos(g[1]), QPointF(20, 15));
    EXPECT_EQ(VAPPos(g[2]), QPointF(30, 40));
    EXPECT_EQ(VAPPos(g[0]), QPointF(120, 200));

    Objekt<clsVAPObjekt>(f).Move_Children(-20, 0, plan());
    EXPECT_EQ(VAPPos(g[0]), QPointF(100, 200));
    EXPECT_EQ(KPos(modular), QPointF(120, 200));
    EXPECT_EQ(KPos(frei), QPointF(160, 200));
    EXPECT_EQ(VAPPos(g[3]), QPointF(50, 60));
    // Terminal blocks, ducts and general components move nothing.
    Objekt<clsVAPObjekt>(modular).Move_Children(5, 5, plan());
    EXPECT_EQ(VAPPos(g[0]), QPointF(100, 200));
}

TEST_F(FeldTest, RemovingAFieldLetsGoOfItsDevicesAndRemovesItsModularComponents)
{
    // One component comes before the field in the plan's list, one after it.
    const qint32 k1 = plan().VAP_AddObject(VAPKlasse::Allgemein, QString(), -1);
    const qint32 f = NeuesFeld(100, 200);
    auto &a1 = Objekt<clsVAPAllgemein>(k1);
    a1.Set_Param(true, 1);
    a1.VAPReferenz(f);
    const qint32 k2 = Komponente(f, 150, 200);
    const qint32 klemme = plan().VAP_AddObject(VAPKlasse::Klemme, QString(), -1);
    const auto g = Geraete({KlassenID::Schalter, KlassenID::Klemme, KlassenID::Zaehler});
    for (size_t i = 0; i < g.size(); ++i)
        Montiere(g[i], f, 120 + 20 * i, 200);

    // Answered No: nothing changes.
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    EXPECT_FALSE(plan().VAP_DelObject(f));
    EXPECT_EQ(plan().colVAPObjects.Count(), 4);
    EXPECT_EQ(el(g[0]).VAPReferenz(), f);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Löschen des Verteilerfeldes:\r\nAuch die Geräte auf dem "
                                                         "Verteilerfeld werden entfernt.\r\nMöchten Sie fortfahren?"));
    EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Frage);

    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_TRUE(plan().VAP_DelObject(f));
    ASSERT_EQ(plan().colVAPObjects.Count(), 1);
    EXPECT_EQ(plan().colVAPObjects.Item(1)->ID(), klemme);
    EXPECT_EQ(plan().VAP_GetObjectByID(k2), nullptr);
    for (size_t i = 0; i < g.size(); ++i) {
        EXPECT_EQ(el(g[i]).VAPReferenz(), -1);
        EXPECT_EQ(VAPPos(g[i]), QPointF(120 + 20 * i, 200));
    }
}
