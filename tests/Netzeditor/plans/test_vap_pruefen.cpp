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
    // Fields 1 and 2 190 mm high: the band of their one row starts at 10 + (190 - 150) / 2 = 30,
    // where the sample's breakers and residual-current device have their tops, so that they lie on
    // their rails.
    void SetUp() override
    {
        MusterplanTest::SetUp();
        Objekt<clsVAPObjekt>(F1).Set_HoeheBreite(190, 250);
        Objekt<clsVAPObjekt>(F2).Set_HoeheBreite(190, 220);
    }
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

// The sample as stored: the breakers of field 1 (y 30..180) and the unmounted modular component
// "Netzteil" (x 30..66, y 30..180) reach 10 mm into the terminal block "X N" (x 20..220,
// y 170..180), which lies across field 1. Each such pair gives two findings; the block across the
// field, and the second block "X PE" (y 190..200) below them, give none.
TEST_F(VAPCheckTest, SamplePlanFindingsInOrder)
{
    ASSERT_TRUE(Pruefe());
    const QString reihe = QStringLiteral("keinem Verteilerfeld zugeordnet / nicht auf Hutschiene platziert");
    const QString xn = QStringLiteral("Überlappung mit Klemmblock X N");
    const auto ueber = [&](qint32 id) {
        return QStringLiteral("Überlappung mit Leitungsschutzschalter ") + el(id).Name();
    };
    // The modular component is mounted on no field but lies over field 1: that is an overlap
    // (only the field an element is mounted on is none).
    const std::vector<Befund> erwartet = {
        {lastOffen, 0, QStringLiteral("nicht im Aufbauplan")},
        {AR, 2, reihe}, // modular general component with no field (items in collection order)
        {AUSSEN, 1, QStringLiteral("außerhalb der Aufbaufläche")},
        // Items in collection order, then the devices: X N comes first.
        {KN, 4, QStringLiteral("Überlappung mit Allgemeines Element Netzteil")},
        {AR, 4, xn},
        {KN, 4, ueber(ls1)},
        {ls1, 4, xn},
        {KN, 4, ueber(ls2)},
        {ls2, 4, xn},
        {F1, 4, QStringLiteral("Überlappung mit Allgemeines Element Netzteil")},
        {AR, 4, QStringLiteral("Überlappung mit Verteilerfeld Feld 1")},
    };
    EXPECT_EQ(befunde, erwartet);
    EXPECT_TRUE(ausserhalb);
}

// A device over the sample's cable duct "Kanal" (x 0..500, y 560..590) or over a terminal block
// gives two findings; the blocks lying across field 1 give none. The block "X N" is put 10 mm lower
// (x 20..220, y 180..190), edge to edge below the breakers of field 1 (y 30..180); "X PE" lies at
// y 190..200. Breaker ls1 is 18 x 150 mm, the free load "Licht Küche" 60 x 60 mm.
TEST_F(VAPCheckTest, ADeviceOverATerminalBlockOrADuctGivesTwoFindings)
{
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0); // a duct over field 1, touching the component
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180);
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    const QString kanal = QStringLiteral("Überlappung mit Kabelkanal Kanal");
    const QString xn = QStringLiteral("Überlappung mit Klemmblock X N");
    const auto ueber = [&](qint32 id) {
        return QStringLiteral("Überlappung mit ") + n().ClassIDName(el(id).ClassID()) + QLatin1Char(' ') + el(id).Name();
    };
    struct Fall {
        const char *was;
        qint32 id;
        QPointF pos;
        std::vector<Befund> erwartet;
    };
    const Fall faelle[] = {
        // Edge to edge: no finding at all, though both blocks lie across field 1.
        {"breakers above the block", -1, {}, {}},
        // The breaker at x 400 reaches from y 420 to 570, 10 mm into the duct.
        {"breaker over the duct", ls1, {400, 420}, {{KK, 4, ueber(ls1)}, {ls1, 4, kanal}}},
        // The load from y 530 to 590 lies 30 mm in the duct.
        {"load over the duct", lastFrei, {300, 530}, {{KK, 4, ueber(lastFrei)}, {lastFrei, 4, kanal}}},
        // The load from x 200 to 260 and y 150 to 210 lies over both blocks and over field 1, on
        // which it is not mounted.
        {"load over the blocks",
         lastFrei,
         {200, 150},
         {{KN, 4, ueber(lastFrei)},
          {lastFrei, 4, xn},
          {KPE, 4, ueber(lastFrei)},
          {lastFrei, 4, QStringLiteral("Überlappung mit Klemmblock X PE")},
          {F1, 4, ueber(lastFrei)},
          {lastFrei, 4, QStringLiteral("Überlappung mit Verteilerfeld Feld 1")}}},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        QPointF alt;
        if (c.id > 0) {
            alt = VAPPos(c.id);
            el(c.id).Set_VAPPosition(c.pos.x(), c.pos.y());
        }
        ASSERT_TRUE(Pruefe());
        std::vector<Befund> ueberlappungen;
        for (const Befund &b : befunde)
            if (b.typ == 4)
                ueberlappungen.push_back(b);
        EXPECT_EQ(ueberlappungen, c.erwartet);
        if (c.id > 0)
            el(c.id).Set_VAPPosition(alt.x(), alt.y());
    }
}

// A finding names a device by its name and its equipment identifier, in the name column and in
// another finding's text; a device without an identifier by its name alone.
TEST_F(VAPCheckTest, AFindingNamesADeviceWithItsEquipmentIdentifier)
{
    struct Zeile {
        qint32 id;
        short typ;
        QString name, text;
        bool operator==(const Zeile &) const = default;
    };
    std::vector<Zeile> zeilen;
    plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ, const QString &,
                                     const QString &, const QString &name, const QString &text) {
        zeilen.push_back({id, typ, name, text});
    });
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0);
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180); // below the breakers, edge to edge
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    const QString lss = QStringLiteral("Leitungsschutzschalter");
    el(ls1).Name(lss);
    el(ls1).BMK(QStringLiteral("+A0-F8"));
    el(ls2).Name(lss);
    el(ls2).BMK(QStringLiteral("+A0-F9"));
    el(ls2).Set_VAPPosition(100, 30); // on ls1's place
    ASSERT_TRUE(plan().VAP_Init());
    ASSERT_TRUE(plan().VAP_Check(ausserhalb));
    const std::vector<Zeile> erwartet = {
        {lastOffen, 0, QStringLiteral("Herd"), QStringLiteral("nicht im Aufbauplan")},
        {ls1, 4, QStringLiteral("Leitungsschutzschalter +A0-F8"),
         QStringLiteral("Überlappung mit Leitungsschutzschalter Leitungsschutzschalter +A0-F9")},
        {ls2, 4, QStringLiteral("Leitungsschutzschalter +A0-F9"),
         QStringLiteral("Überlappung mit Leitungsschutzschalter Leitungsschutzschalter +A0-F8")},
    };
    EXPECT_TRUE(zeilen == erwartet) << zeilen.size();

    // Off the rail of field 1 (rail x 27..243: 240 + 18 = 258 reaches past it): the field's own
    // finding names it the same way.
    el(ls2).Set_VAPPosition(240, 30);
    zeilen.clear();
    ASSERT_TRUE(plan().VAP_Check(ausserhalb));
    ASSERT_EQ(zeilen.size(), 2u);
    EXPECT_TRUE((zeilen[1] == Zeile{ls2, 6, QStringLiteral("Leitungsschutzschalter +A0-F9"),
                                    QStringLiteral("Element außerhalb der Hutschiene Reihe 1")}));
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
    // The meter, a device like any other, lies in the meter place: mounted elsewhere, it lies over
    // a place it is not mounted on (kind 4 besides kind 3); mounted on field 1 it also lies off that
    // field's rails, its top (y 350) on no band of it (kind 6).
    el(ls1).VAPReiheneinbau(true);
    const Fall faelle[] = {
        {"modular unplaced", &ls1, -1, {0}},
        {"modular free", &ls1, 0, {2, 4}},
        {"modular on meter place", &ls1, ZP, {2, 4}},
        {"modular on unknown item", &ls1, 999, {2, 4}},
        {"modular on field", &ls1, F1, {}},
        {"meter free", &zaehler, 0, {3, 4}},
        {"meter on field", &zaehler, F1, {3, 6, 4}},
        {"meter on meter place", &zaehler, ZP, {}},
    };
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0);
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180); // below the breakers, edge to edge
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
    Objekt<clsVAPObjekt>(AUSSEN).Set_Position(0, 0); // a duct over field 1, clear of every part
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180);  // below the breakers, edge to edge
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
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180); // below the breakers, edge to edge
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
