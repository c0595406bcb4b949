#include "VAPMusterplan.h"

#include <gtest/gtest.h>

using namespace plantest;

namespace {
struct Befund {
    qint32 id;
    short typ;
    QString text;
    bool operator==(const Befund &) const = default;
};
std::ostream &operator<<(std::ostream &os, const Befund &b)
{
    return os << "{" << b.id << "," << b.typ << "," << b.text.toStdString() << "}";
}
} // namespace

class VAPCheckTest : public MusterplanTest {
protected:
    std::vector<Befund> befunde;
    bool ausserhalb = false;
    int verbunden = -1;
    bool Pruefe()
    {
        befunde.clear();
        if (verbunden >= 0)
            plan().CheckEintrag.Trenne(verbunden);
        verbunden = plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ, const QString &,
                                         const QString &, const QString &, const QString &text) {
            befunde.push_back({id, typ, text});
        });
        if (!plan().VAP_Init())
            return false;
        return plan().VAP_Check(ausserhalb);
    }
    QPointF ItemPos(qint32 id)
    {
        float x = 0, y = 0;
        plan().VAP_GetObjectByID(id)->Get_Position(x, y);
        return {x, y};
    }
};

TEST_F(VAPCheckTest, SamplePlanFindingsInOrder)
{
    ASSERT_TRUE(Pruefe());
    const QString reihe = QStringLiteral("keinem Verteilerfeld zugeordnet / nicht auf Hutschiene platziert");
    // The modular component is mounted on no field but lies over field 1: that is an overlap
    // (only the field an element is mounted on is none).
    const std::vector<Befund> erwartet = {
        {lastOffen, 0, QStringLiteral("nicht im Aufbauplan")},
        {AR, 2, reihe}, // modular general component with no field (items in collection order)
        {AUSSEN, 1, QStringLiteral("außerhalb der Aufbaufläche")},
        {F1, 4, QStringLiteral("Überlappung mit Allgemeines Element Netzteil")},
        {AR, 4, QStringLiteral("Überlappung mit Verteilerfeld Feld 1")},
    };
    EXPECT_EQ(befunde, erwartet);
    EXPECT_TRUE(ausserhalb);
}

TEST_F(VAPCheckTest, DevicePlacementKinds)
{
    struct Fall {
        const char *was;
        qint32 *geraet;
        qint32 ref;
        std::vector<short> kinds;
    };
    // ls1 is modular (mounted like one), the meter is not. Placed but not mounted on field 1, ls1
    // lies over that field: an overlap besides the missing field (kind 4); unplaced it takes no part.
    el(ls1).VAPReiheneinbau(true);
    const Fall faelle[] = {
        {"modular unplaced", &ls1, -1, {0}},
        {"modular free", &ls1, 0, {2, 4}},
        {"modular on meter place", &ls1, ZP, {2, 4}},
        {"modular on unknown item", &ls1, 999, {2, 4}},
        {"modular on field", &ls1, F1, {}},
        {"meter free", &zaehler, 0, {3}},
        {"meter on field", &zaehler, F1, {3}},
        {"meter on meter place", &zaehler, ZP, {}},
    };
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0);
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    for (const Fall &f : faelle) {
        const qint32 alt = el(*f.geraet).VAPReferenz();
        el(*f.geraet).VAPReferenz(f.ref);
        ASSERT_TRUE(Pruefe());
        std::vector<short> kinds;
        for (const Befund &b : befunde)
            if (b.id == *f.geraet)
                kinds.push_back(b.typ);
        EXPECT_EQ(kinds, f.kinds) << f.was;
        el(*f.geraet).VAPReferenz(alt);
    }
}

TEST_F(VAPCheckTest, OverlapsAndTheAreaRule)
{
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0); // a duct: no part in overlaps
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    // Fields 1 and 2 touch at x = 260 after this; then overlap by 1 mm.
    Objekt<clsVAPObjekt>(F2).Set_Position(260, 10);
    ASSERT_TRUE(Pruefe());
    EXPECT_TRUE(befunde.size() == 1u && befunde[0].typ == 0) << befunde.size();
    Objekt<clsVAPObjekt>(F2).Set_Position(259, 10);
    ASSERT_TRUE(Pruefe());
    const std::vector<Befund> erwartet = {
        {lastOffen, 0, QStringLiteral("nicht im Aufbauplan")},
        {F1, 4, QStringLiteral("Überlappung mit Verteilerfeld Feld 2")},
        {F2, 4, QStringLiteral("Überlappung mit Verteilerfeld Feld 1")},
    };
    EXPECT_EQ(befunde, erwartet);
    EXPECT_FALSE(ausserhalb);

    // Edges of the area are inside; one past is not.
    EXPECT_TRUE(plan().VAP_InFlaeche(0, 0, 600, 500));
    EXPECT_TRUE(plan().VAP_InFlaeche(400, 0, 100, 100));
    EXPECT_FALSE(plan().VAP_InFlaeche(410, 0, 100, 100));
    EXPECT_FALSE(plan().VAP_InFlaeche(-0.5f, 0, 100, 100));
}

// Modular devices and modular components overlap each other and the other candidates, never the
// field they are mounted on. Field 1 holds ls1 at x 100..118 and ls2 at 118..136 (touching), the
// component AR at 30..66; field 2 (x 270..490) holds the RCD at 290..326; all 30..180 high.
TEST_F(VAPCheckTest, ModularDevicesAndComponentsOverlapLikeEveryOtherElement)
{
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0);
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    const auto ueber = [&](qint32 id) {
        return QStringLiteral("Überlappung mit ") + n().ClassIDName(el(id).ClassID()) + QLatin1Char(' ') +
               el(id).Name();
    };
    const QString feld1 = QStringLiteral("Überlappung mit Verteilerfeld Feld 1");
    const QString netzteil = QStringLiteral("Überlappung mit Allgemeines Element Netzteil");
    struct Fall {
        const char *was;
        qint32 id;
        bool komponente;
        QPointF pos;
        std::vector<Befund> erwartet;
    };
    const Fall faelle[] = {
        // Touching on their field, each on its own field: no overlap at all.
        {"as mounted", ls2, false, {118, 30}, {}},
        // An older plan put ls2 on ls1's place: one finding for each, the earlier device first.
        {"two devices on one place", ls2, false, {100, 30}, {{ls1, 4, ueber(ls2)}, {ls2, 4, ueber(ls1)}}},
        // The component reaches 1 mm into ls1 (65 + 36 = 101 > 100); items come before devices.
        {"component over a device", AR, true, {65, 30}, {{AR, 4, ueber(ls1)}, {ls1, 4, netzteil}}},
        {"component touching a device", AR, true, {64, 30}, {}},
        // The RCD of field 2 reaches 5 mm into field 1 (255 < 260): an overlap with that field,
        // none with its own.
        {"device into another field", fi, false, {255, 30}, {{F1, 4, ueber(fi)}, {fi, 4, feld1}}},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        QPointF alt;
        if (c.komponente) {
            alt = ItemPos(c.id);
            Objekt<clsVAPObjekt>(c.id).Set_Position(float(c.pos.x()), float(c.pos.y()));
        } else {
            alt = VAPPos(c.id);
            el(c.id).Set_VAPPosition(c.pos.x(), c.pos.y());
        }
        ASSERT_TRUE(Pruefe());
        std::vector<Befund> ueberlappungen;
        for (const Befund &b : befunde)
            if (b.typ == 4)
                ueberlappungen.push_back(b);
        EXPECT_EQ(ueberlappungen, c.erwartet);
        if (c.komponente)
            Objekt<clsVAPObjekt>(c.id).Set_Position(float(alt.x()), float(alt.y()));
        else
            el(c.id).Set_VAPPosition(alt.x(), alt.y());
    }
}

TEST_F(VAPCheckTest, PETerminalsPresentCountOnlyUpperCasePE)
{
    EXPECT_EQ(plan().VAP_PEKlemmen(), 3);
    Objekt<clsVAPKlemme>(KN).Set_Param(10, QStringLiteral("pe"), QStringLiteral("H"));
    EXPECT_EQ(plan().VAP_PEKlemmen(), 3);
    Objekt<clsVAPKlemme>(KN).Set_Param(4, QStringLiteral("PE"), QStringLiteral("H"));
    EXPECT_EQ(plan().VAP_PEKlemmen(), 7);
}

TEST_F(VAPCheckTest, APlanWithoutRootShowsTheErrorAndFails)
{
    bool aus = true;
    EXPECT_FALSE(plan().VAP_Check(aus));
    ASSERT_EQ(meldungen.Texte().size(), 1);
    EXPECT_TRUE(meldungen.Texte()[0].endsWith(QStringLiteral("\r\nVAP_Check")));
}
