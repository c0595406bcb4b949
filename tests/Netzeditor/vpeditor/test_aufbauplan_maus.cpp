// The layout editor's mouse: inserting items from their dialogs, placing devices from the list by
// the placing rules, dragging and committing moves.
#include "AufbauplanFixture.h"
#include "modFPButton.h"

#include <QStatusBar>
#include <QToolButton>

using namespace vpetest;

namespace {
// A refusal with what it meets on its second line.
QStringList Abgelehnt(const QString &text, const QString &grund)
{
    return {text + QStringLiteral("\r\n") + grund};
}
const QString kEinfuegen = QStringLiteral("Das Einfügen ist an dieser Position nicht möglich!");
const QString kVerschieben = QStringLiteral("Das Verschieben an diese Position ist nicht möglich!");
} // namespace

namespace {

void ZelleKlicken(kxp::fpBtn *b, int i) { QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center()); }

TEST_F(AufbauplanTest, InsertedItemsLandOnTheRasterExceptGeneralComponents)
{
    // Both on free places right of the router and the free load: the field (80 x 100 mm) at
    // x 400..480, y 330..430, the component (30 x 40 mm) at x 383..413, y 447..487.
    struct Fall {
        int zelle;
        short klasse;
        QPointF maus, erwartet;
    } faelle[] = {{0, VAPKlasse::Verteilerfeld, {403.4, 326.6}, {400, 330}},
                  {4, VAPKlasse::Allgemein, {383.4, 446.6}, {383, 447}}};
    feld.antwort = {100.0f, 80.0f, QStringLiteral("F3"), QStringLiteral("A-17"), 4, 1};
    allgemein.antwort = {40.0f, 30.0f, false, 1.0f, QStringLiteral("Modem"), QStringLiteral("M-1")};
    Fenster &f = Oeffnen();
    plan().VAP_SetRaster(10, 10);
    f.mnuAnsichtRasterausrichtung()->trigger();
    for (const Fall &c : faelle) {
        editor.Changed(false);
        const qint32 vorher = plan().colVAPObjects.Count();
        ZelleKlicken(f.fpbEdit(), c.zelle);
        EXPECT_FALSE(f.fpbEdit()->CellValue(c.zelle));
        ASSERT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
        // The outline follows the mouse, snapped like the drop.
        const QPointF p = Px(c.maus.x(), c.maus.y());
        f.pbNetz_MouseMove(Qt::NoButton, float(p.x()), float(p.y()));
        EXPECT_TRUE(f.shpObjekt().isValid());
        EXPECT_EQ(f.pbNetz()->cursor().shape(), Qt::CrossCursor);
        Klick(c.maus.x(), c.maus.y());
        ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
        clsVAPObjekt *neu = plan().colVAPObjects.Item(vorher + 1);
        EXPECT_EQ(neu->ClassID(), c.klasse);
        EXPECT_EQ(ItemPos(neu->ID()), c.erwartet) << c.zelle;
        EXPECT_EQ(neu->Hersteller(), QString());
        EXPECT_TRUE(editor.Changed());
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
        EXPECT_EQ(f.lngAktID(), -1);
        EXPECT_FALSE(f.shpObjekt().isValid());
    }
    // The dialogs opened with the class defaults and wrote back what was entered.
    EXPECT_EQ(feld.init, QVariantList({150.0f, 250.0f, QString(), QString(), 12, 1}));
    auto &f3 = dynamic_cast<clsVAPVerteilerfeld &>(*plan().colVAPObjects.Item(plan().colVAPObjects.Count() - 1));
    float h = 0, w = 0;
    f3.Get_HoeheBreite(h, w);
    qint32 reihen = 0, ple = 0;
    f3.Get_Param(reihen, ple);
    EXPECT_EQ(QVariantList({h, w, f3.Name(), f3.Artikeltyp(), ple, reihen}), feld.antwort);
    Bild(QStringLiteral("vp_aufbauplan_eingefuegt.png"));
}

TEST_F(AufbauplanTest, CancelledInsertDialogAddsNothing)
{
    feld.ok = false;
    Fenster &f = Oeffnen();
    const qint32 vorher = plan().colVAPObjects.Count();
    f.mnuAdd(0)->trigger();
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    EXPECT_EQ(f.oNeuesElement(), nullptr);
    EXPECT_FALSE(editor.Changed());
    // A click on a free spot drops nothing.
    Klick(495, 330);
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    EXPECT_FALSE(editor.Changed());
}

TEST_F(AufbauplanTest, ModularComponentDropsOnlyOnAFieldRowAndKeepsTheModeWhenRefused)
{
    allgemein.antwort = {0.0f, 0.0f, true, 2.0f, QStringLiteral("NT"), QString()};
    Fenster &f = Oeffnen();
    f.mnuAdd(4)->trigger();
    const qint32 vorher = plan().colVAPObjects.Count();
    // Off every field: no rail to name. With its middle (118, 175) on the N block lying over field
    // 1, it would land in the field's row at y 85, over the block.
    struct Fall {
        QPointF p;
        QStringList texte;
    } faelle[] = {
        {{400, 450}, {kEinfuegen}},
        {{100, 100}, Abgelehnt(kEinfuegen, QStringLiteral("Überlappung mit Klemmblock X N"))},
    };
    for (const Fall &c : faelle) {
        meldungen.Anfragen.clear();
        Klick(c.p.x(), c.p.y());
        EXPECT_EQ(meldungen.Texte(), c.texte);
        EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
        EXPECT_TRUE(f.shpObjekt().isValid());
        EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    }
    // On field 2 (one row of 300 mm): centred in the row's height, x kept; right of the RCD, which
    // holds x 290 to 326 of that row.
    Klick(340, 100);
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    auto &neu = dynamic_cast<clsVAPAllgemein &>(*plan().colVAPObjects.Item(vorher + 1));
    EXPECT_EQ(ItemPos(neu.ID()), QPointF(340, 85));
    EXPECT_EQ(neu.VAPReferenz(), F2);
    float h = 0, w = 0;
    neu.Get_HoeheBreite(h, w);
    EXPECT_EQ(QSizeF(w, h), QSizeF(36, 150));
}

TEST_F(AufbauplanTest, DevicesFromTheListArePlacedByTheRules)
{
    Objekt<clsVAPVerteilerfeld>(F1).Set_Param(2, 12); // rows of 150 mm from y 10
    struct Fall {
        const char *was;
        bool meter, modular;
        QPointF drop;
        bool angenommen;
        QPointF erwartet;
        qint32 ref;
        // What a refusal names; empty when the rules give the device no place at all.
        QString grund = QString();
    } faelle[] = {
        // Right of the terminal blocks, which lie across the lower row from x 20 to 220, and
        // within the rail (x 27..243: 222 + 18 = 240).
        {"modular on the lower row", false, true, {222, 200}, true, {222, 160}, F1},
        {"modular off every field", false, true, {400, 450}, false, {}, -1},
        // Its middle (109, 175) on the N block, the field under it all the same: it would land in
        // row 2 at y 160, over the block.
        {"modular on a terminal block over a field", false, true, {100, 100}, false, {}, -1,
         QStringLiteral("Überlappung mit Klemmblock X N")},
        // A device that is not modular goes where it is dropped, on a free place (x 265..283,
        // y 320..470: between the meter place and the router).
        {"other device on a free place", false, false, {265, 320}, true, {265, 320}, 0},
        // Not mounted on a field, it may not lie over one (x 150..168 on field 1).
        {"other device on a field", false, false, {150, 200}, false, {}, -1,
         QStringLiteral("Überlappung mit Verteilerfeld Feld 1")},
        {"meter centred in its place", true, false, {100, 350}, true, {85, 355}, ZP},
        {"meter off a meter place", true, false, {300, 100}, false, {}, -1},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        const qint32 id = c.meter ? zaehler : lastOffen;
        el(id).VAPReferenz(-1);
        el(lastOffen).VAPReiheneinbau(c.modular);
        el(lastOffen).Set_VAPHoeheBreite(150, 18);
        fenster.reset();
        meldungen.Anfragen.clear();
        editor.Changed(false);
        Fenster &f = Oeffnen(700, 700, true);
        AusListeNehmen(id);
        ASSERT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
        EXPECT_EQ(f.lngAktID(), id);
        Klick(c.drop.x(), c.drop.y());
        if (c.angenommen) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
            EXPECT_EQ(VAPPos(id), c.erwartet);
            EXPECT_EQ(el(id).VAPReferenz(), c.ref);
            EXPECT_EQ(Zeile(id), nullptr);
            EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
            EXPECT_TRUE(editor.Changed());
        } else {
            EXPECT_EQ(meldungen.Texte(), c.grund.isEmpty() ? QStringList{kEinfuegen} : Abgelehnt(kEinfuegen, c.grund));
            EXPECT_EQ(el(id).VAPReferenz(), -1);
            EXPECT_NE(Zeile(id), nullptr);
            EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
            EXPECT_FALSE(editor.Changed());
        }
    }
}

TEST_F(AufbauplanTest, DeviceWithoutSizeTakesOneModularUnitAndRightClickCancels)
{
    el(lastOffen).Set_VAPHoeheBreite(0, 0);
    Fenster &f = Oeffnen(700, 700, true);
    AusListeNehmen(lastOffen);
    EXPECT_EQ(f.shpObjekt().size(), QSizeF(18, 150));
    // Waiting left of the list.
    EXPECT_LT(f.shpObjekt().right(), f.fgO()->x() - f.pbNetz()->x());
    f.pbNetz_MouseMove(Qt::NoButton, 200, 200);
    double h = 0, w = 0;
    el(lastOffen).Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(QSizeF(w, h), QSizeF(18, 150));
    // The load is modular: the outline shows the place a click there gives it, on the one row of
    // field 1 (300 mm high from y 10, the device centred in it: 10 + (300 - 150) / 2 = 85).
    EXPECT_EQ(f.shpObjekt(), QRectF(200, 85, 18, 150));
    Bild(QStringLiteral("vp_aufbauplan_platzieren.png"));
    // A double-click places nothing and edits nothing.
    f.pbNetz_DblClick();
    EXPECT_TRUE(editor.bearbeitet.empty());
    Klick(450, 300, Qt::RightButton);
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    EXPECT_FALSE(f.shpObjekt().isValid());
    EXPECT_EQ(el(lastOffen).VAPReferenz(), -1);
    EXPECT_NE(Zeile(lastOffen), nullptr);
    el(lastOffen).Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(QSizeF(w, h), QSizeF(18, 150));
}

// Field 1 (x 10..260, y 10..310) carries the breakers (y 30..180) and, mounted here, the component
// "Netzteil"; they end at y 180, the top of the terminal block "X N". Moved 10 mm up and left, the
// field and what it carries lie on no held place (the breakers end at 170, edge to edge with X N).
TEST_F(AufbauplanTest, DraggingAFieldMovesOnlyTheFrameUntilMouseUpThenMovesItsDevices)
{
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Fenster &f = Oeffnen();
    const QPointF a = Px(200, 250);
    f.pbNetz_MouseDown(Qt::LeftButton, float(a.x()), float(a.y()));
    ASSERT_EQ(f.strAktTyp(), QStringLiteral("V"));
    ASSERT_EQ(f.lngAktID(), F1);
    const QRect rahmen = f.shpRect();
    EXPECT_EQ(rahmen, QRect(10, 10, 250, 300));
    const qint32 zeichnungen = f.AnzahlZeichnungen();
    for (int i = 1; i <= 4; ++i)
        f.pbNetz_MouseMove(Qt::LeftButton, float(a.x() - 2.5 * i), float(a.y() - 2.5 * i));
    EXPECT_EQ(f.AnzahlZeichnungen(), zeichnungen);
    EXPECT_EQ(f.shpRect(), rahmen.translated(-10, -10));
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 30)); // devices follow at the commit
    f.pbNetz_MouseUp(Qt::LeftButton, float(a.x() - 10), float(a.y() - 10));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(f.AnzahlZeichnungen(), zeichnungen + 1);
    EXPECT_EQ(ItemPos(F1), QPointF(0, 0));
    EXPECT_EQ(VAPPos(ls1), QPointF(90, 20));
    EXPECT_EQ(VAPPos(ls2), QPointF(108, 20));
    EXPECT_EQ(ItemPos(AR), QPointF(20, 20));
    EXPECT_TRUE(editor.Changed());
    Bild(QStringLiteral("vp_aufbauplan_feld_gezogen.png"));

    // A click without moving commits as well.
    editor.Changed(false);
    Klick(200, 250);
    EXPECT_EQ(ItemPos(F1), QPointF(0, 0));
    EXPECT_TRUE(editor.Changed());

    // 20 mm to the right it ends at x 270, edge to edge with field 2 (no overlap); 30 mm to the
    // right it would reach 10 mm into field 2: refused, all put back.
    meldungen.Anfragen.clear();
    Ziehe({200, 250}, {220, 250});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(ItemPos(F1), QPointF(20, 0));
    Ziehe({200, 250}, {210, 250});
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kVerschieben, QStringLiteral("Überlappung mit Verteilerfeld Feld 2")));
    EXPECT_EQ(ItemPos(F1), QPointF(20, 0));
    EXPECT_EQ(VAPPos(ls1), QPointF(110, 20));
    EXPECT_EQ(ItemPos(AR), QPointF(40, 20));
}

// The sample's items and devices that a device or an item may not lie over: the router (a general
// component, x 300..380, y 340..400), the free load "Licht Küche" (x 300..360, y 420..480) and
// field 1 (x 10..260, y 10..310). The unplaced load "Herd", 50 x 50 mm, is made not modular: it
// may go anywhere a place is free.
TEST_F(AufbauplanTest, NothingIsDroppedOrMovedOntoAPlaceTheCheckWouldReport)
{
    el(lastOffen).VAPReiheneinbau(false);
    Fenster &f = Oeffnen(700, 700, true);
    AusListeNehmen(lastOffen);
    const QString router = QStringLiteral("Überlappung mit Allgemeines Element Router");
    struct Fall {
        const char *was;
        QPointF klick;
        QString grund;
    } abgelehnt[] = {
        {"on the router", {310, 350}, router},
        {"1 mm over the router's right edge (x 379..429)", {379, 340}, router},
        {"on field 1, not mounted", {150, 200}, QStringLiteral("Überlappung mit Verteilerfeld Feld 1")},
    };
    for (const Fall &c : abgelehnt) {
        SCOPED_TRACE(c.was);
        meldungen.Anfragen.clear();
        Klick(c.klick.x(), c.klick.y());
        EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, c.grund));
        EXPECT_EQ(el(lastOffen).VAPReferenz(), -1);
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
    }
    // Edge to edge with the router's right side (x 380): placed.
    meldungen.Anfragen.clear();
    Klick(380, 340);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(VAPPos(lastOffen), QPointF(380, 340));
    EXPECT_EQ(el(lastOffen).VAPReferenz(), 0);

    // The router dragged 60 mm down would lie over the free load: back where it was.
    const QString licht = QStringLiteral("Überlappung mit Verbraucher Licht Küche");
    Ziehe({340, 370}, {340, 430});
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kVerschieben, licht));
    EXPECT_EQ(ItemPos(AL), QPointF(300, 340));
    // A new field of 100 x 100 mm dropped over the free load (x 310..410, y 430..530) is refused
    // and keeps waiting; right of it (x 390..490) it is added.
    feld.antwort = {100.0f, 100.0f, QStringLiteral("F9"), QString(), 5, 1};
    const qint32 vorher = plan().colVAPObjects.Count();
    f.mnuAdd(0)->trigger();
    meldungen.Anfragen.clear();
    Klick(310, 430);
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, licht));
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    meldungen.Anfragen.clear();
    Klick(390, 430);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    EXPECT_EQ(ItemPos(plan().colVAPObjects.Item(vorher + 1)->ID()), QPointF(390, 430));
    f.chkListe()->toggle(); // the whole area in the picture
    Bild(QStringLiteral("vp_aufbauplan_frei.png"));
}

TEST_F(AufbauplanTest, RasterAlignmentMovesInRasterSteps)
{
    plan().VAP_SetRaster(10, 10);
    plan().VAPRasterAlign(true);
    // Field 1 free to move: its component mounted, the block "X N" below its breakers.
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180);
    Fenster &f = Oeffnen();
    EXPECT_TRUE(f.mnuAnsichtRasterausrichtung()->isChecked());
    Ziehe({200, 250}, {213, 246});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(ItemPos(F1), QPointF(20, 10));
}

TEST_F(AufbauplanTest, MovesAreCommittedByThePlacingRules)
{
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    struct Fall {
        const char *was;
        qint32 id;
        bool geraet;
        QPointF von, nach;
        bool angenommen;
        QPointF erwartet;
        qint32 ref;
    } faelle[] = {
        // Right of the RCD, which holds x 290 to 326 of field 2.
        {"device to the other field", ls1, true, {105, 100}, {345, 100}, true, {340, 85}, F2},
        {"device off every field", ls1, true, {105, 100}, {405, 420}, false, {100, 30}, F1},
        {"modular component off every field", AR, false, {40, 100}, {400, 450}, false, {30, 30}, F1},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        el(ls1).VAPReferenz(F1);
        el(ls1).Set_VAPPosition(100, 30);
        fenster.reset();
        meldungen.Anfragen.clear();
        Fenster &f = Oeffnen();
        Ziehe(c.von, c.nach);
        EXPECT_EQ(c.geraet ? VAPPos(c.id) : ItemPos(c.id), c.erwartet);
        EXPECT_EQ(c.geraet ? el(c.id).VAPReferenz() : Objekt<clsVAPAllgemein>(c.id).VAPReferenz(), c.ref);
        EXPECT_EQ(meldungen.Texte(),
                  c.angenommen ? QStringList()
                               : QStringList{QStringLiteral("Das Verschieben an diese Position ist nicht möglich!")});
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    }
}

// A planner makes a new field and drags a device from the list onto it with the button held: the
// list keeps the mouse all the way (as under a real pointer), the outline follows over the
// drawing, and letting go mounts the device on the new field, which stays, with no outline left.
TEST_F(AufbauplanTest, ADeviceDraggedFromTheListOntoANewFieldIsMountedThere)
{
    // The free load moves aside (x 390..450, y 340..400), so that the new field (x 290..470,
    // y 420..540) lies on no held place.
    el(lastFrei).Set_VAPPosition(390, 340);
    feld.antwort = {120.0f, 180.0f, QStringLiteral("F9"), QString(), 10, 1};
    el(lastOffen).VAPReiheneinbau(true);
    el(lastOffen).Set_VAPHoeheBreite(100, 18);
    Fenster &f = Oeffnen(700, 700, true);
    const qint32 vorher = plan().colVAPObjects.Count();
    ZelleKlicken(f.fpbEdit(), 0);
    Klick(290, 420);
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    const qint32 feldID = plan().colVAPObjects.Item(vorher + 1)->ID();

    QTreeWidgetItem *z = Zeile(lastOffen);
    ASSERT_NE(z, nullptr);
    QWidget *liste = f.fgO()->viewport();
    const QPoint start = f.fgO()->visualItemRect(z).center();
    QTest::mousePress(liste, Qt::LeftButton, {}, start);
    ASSERT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
    const QPoint ziel = liste->mapFromGlobal(f.pbNetz()->mapToGlobal(Px(370, 430).toPoint()));
    for (int i = 1; i <= 4; ++i)
        QTest::mouseMove(liste, start + (ziel - start) * i / 4);
    EXPECT_TRUE(f.shpObjekt().contains(Px(370, 430))) << "the outline follows the drag";
    QTest::mouseRelease(liste, Qt::LeftButton, {}, ziel);

    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(el(lastOffen).VAPReferenz(), feldID);
    EXPECT_NE(plan().VAP_GetObjectByID(feldID), nullptr);
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    EXPECT_FALSE(f.shpObjekt().isValid());
    f.grab().save(KXP_AUSGABE(QStringLiteral("vp_aufbauplan_gezogen.png")));
}

// A planner adds a field and, before clicking it into the drawing, presses a device in the list
// (all with real mouse events). The field is not dropped without a word: a board row leaves it
// waiting, a device row asks, "Nein" (also Enter) keeps it waiting for its click, and only "Ja"
// lets the device take its place.
TEST_F(AufbauplanTest, AListClickNeverDropsAWaitingFieldWithoutAWord)
{
    el(lastFrei).Set_VAPPosition(390, 340); // aside, so that the new field lies on no held place
    feld.antwort = {120.0f, 180.0f, QStringLiteral("F9"), QString(), 10, 1};
    el(lastOffen).VAPReiheneinbau(true);
    el(lastOffen).Set_VAPHoeheBreite(100, 18);
    Fenster &f = Oeffnen(700, 700, true);
    QWidget *liste = f.fgO()->viewport();
    const auto warten = [&] {
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
        ASSERT_NE(f.oNeuesElement(), nullptr);
        EXPECT_EQ(f.oNeuesElement()->Name(), QStringLiteral("F9"));
        EXPECT_TRUE(f.shpObjekt().isValid()) << "the outline still shows the field";
        EXPECT_EQ(f.statBar()->currentMessage(), QStringLiteral("Ein Linksklick in die Zeichnung setzt das neue "
                                                                "Element (Verteilerfeld) ab; ein Rechtsklick bricht ab."));
    };
    const auto druecke = [&](qint32 daten) {
        QTreeWidgetItem *z = Zeile(daten);
        ASSERT_NE(z, nullptr);
        QTest::mouseClick(liste, Qt::LeftButton, {}, f.fgO()->visualItemRect(z).center());
    };
    const qint32 vorher = plan().colVAPObjects.Count();
    ZelleKlicken(f.fpbEdit(), 0);
    warten();

    druecke(-1); // the board's row
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    warten();

    druecke(lastOffen); // no scripted answer: the default button, "Nein"
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    const kxp::MsgAnfrage frage = meldungen.Anfragen.value(0);
    EXPECT_EQ(frage.Knoepfe, kxp::MsgKnoepfe::JaNein);
    EXPECT_EQ(frage.Standard, kxp::MsgAntwort::Nein);
    EXPECT_TRUE(frage.Text.contains(QStringLiteral("Verteilerfeld \"F9\""))) << frage.Text.toStdString();
    EXPECT_TRUE(frage.Text.contains(QStringLiteral("Linksklick in die Zeichnung")));
    warten();
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);

    // "Ja": the field goes, the device waits instead; nothing was added to the plan.
    meldungen.Anfragen.clear();
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    druecke(lastOffen);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
    EXPECT_EQ(f.lngAktID(), lastOffen);
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    EXPECT_EQ(f.statBar()->currentMessage(),
              QStringLiteral("Ein Linksklick in die Zeichnung setzt das Gerät \"Herd\" ab; ein Rechtsklick bricht ab."));
    QTest::mouseClick(f.pbNetz(), Qt::RightButton, {}, Px(450, 450).toPoint());
    EXPECT_TRUE(f.statBar()->currentMessage().isEmpty());

    // Added again and kept waiting through a "Nein", the field lands where the drawing is clicked,
    // and the device then goes onto it.
    meldungen.Anfragen.clear();
    ZelleKlicken(f.fpbEdit(), 0);
    druecke(lastOffen);
    warten();
    QTest::mouseMove(f.pbNetz(), Px(290, 420).toPoint());
    QTest::mouseClick(f.pbNetz(), Qt::LeftButton, {}, Px(290, 420).toPoint());
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    const qint32 feldID = plan().colVAPObjects.Item(vorher + 1)->ID();
    EXPECT_EQ(ItemPos(feldID), QPointF(290, 420));
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    meldungen.Anfragen.clear();
    druecke(lastOffen);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << "nothing waits any more";
    ASSERT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
    // Below the router (which ends at y 400), clear of the free load (from x 390).
    QTest::mouseMove(f.pbNetz(), Px(362, 430).toPoint());
    QTest::mouseClick(f.pbNetz(), Qt::LeftButton, {}, Px(362, 430).toPoint());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(el(lastOffen).VAPReferenz(), feldID);
    EXPECT_TRUE(f.statBar()->currentMessage().isEmpty());
    f.grab().save(KXP_AUSGABE(QStringLiteral("vp_aufbauplan_feld_und_geraet.png")));
}

TEST_F(AufbauplanTest, RealMouseEventsReachTheDrawing)
{
    Fenster &f = Oeffnen();
    const QPoint p = Px(105, 100).toPoint();
    QTest::mousePress(f.pbNetz(), Qt::LeftButton, {}, p);
    EXPECT_EQ(f.lngAktID(), ls1);
    EXPECT_EQ(f.strAktTyp(), QStringLiteral("N"));
    QTest::mouseRelease(f.pbNetz(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(editor.Changed());
    f.waehle = QStringLiteral("&Löschen");
    QTest::mousePress(f.pbNetz(), Qt::RightButton, {}, p);
    EXPECT_EQ(el(ls1).VAPReferenz(), -1);
}

// A garage board beside the sample's fields: a field of 450 x 450 mm at (520, 20) with three
// rows of 150 mm and 24 PLE, so rows start at y 20, 170 and 320 and a device of 150 mm fills its
// row. The area is widened to hold it.
class GaragenfeldTest : public AufbauplanTest {
protected:
    static constexpr qint32 F3 = 110, NT3 = 111, KL3 = 112, KK3 = 113;
    void SetUp() override
    {
        AufbauplanTest::SetUp();
        el(ls1).Name(QStringLiteral("Q1"));
        el(ls2).Name(QStringLiteral("Q2"));
        plan().VAP_SetParam(600, 1000);
        Lege<clsVAPVerteilerfeld>(F3, QStringLiteral("Feld 3"), 520, 20, 450, 450).Set_Param(3, 24);
        el(lastOffen).VAPReiheneinbau(true);
        el(lastOffen).Set_VAPHoeheBreite(150, 18);
    }
    void Bewege(double xmm, double ymm, Qt::MouseButtons b = Qt::NoButton)
    {
        const QPointF p = Px(xmm, ymm);
        fenster->pbNetz_MouseMove(b, float(p.x()), float(p.y()));
    }
};

// The pointer holds the top-left corner; a modular device or component goes to the row whose
// start lies nearest its top edge. 74 mm into row 2 (y 170 + 74 = 244) is nearer row 2's start
// (74 < 76); 75 mm is a tie, rounded half up to row 3 ((245 - 20) / 150 = 1.5 -> 2); 76 mm is
// nearer row 3. The outline of a device from the list or of a new modular component, and the frame
// of a dragged device, show that row before the click, and the click takes it.
TEST_F(GaragenfeldTest, TheOutlineShowsTheRowTheDropTakes)
{
    allgemein.antwort = {0.0f, 0.0f, true, 1.0f, QStringLiteral("NT"), QString()};
    struct Fall {
        double tiefe, reiheY;
    } faelle[] = {{74, 170}, {75, 320}, {76, 320}};
    double x = 530;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.tiefe);
        const double y = 170 + c.tiefe;
        el(lastOffen).VAPReferenz(-1);
        fenster.reset();
        Fenster &f = Oeffnen(1000, 640, true);

        AusListeNehmen(lastOffen);
        Bewege(x, y);
        EXPECT_EQ(f.shpObjekt(), QRectF(Px(x, c.reiheY), QSizeF(18, 150))) << "device from the list";
        Klick(x, y);
        EXPECT_EQ(VAPPos(lastOffen), QPointF(x, c.reiheY));
        EXPECT_EQ(el(lastOffen).VAPReferenz(), F3);

        x += 30;
        const qint32 vorher = plan().colVAPObjects.Count();
        f.mnuAdd(4)->trigger();
        Bewege(x, y);
        EXPECT_EQ(f.shpObjekt(), QRectF(Px(x, c.reiheY), QSizeF(18, 150))) << "new modular component";
        Klick(x, y);
        ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
        EXPECT_EQ(ItemPos(plan().colVAPObjects.Item(vorher + 1)->ID()), QPointF(x, c.reiheY));

        // ls1 from row 1, grabbed 5 mm right and 10 mm below its corner: the corner goes to (x, y).
        x += 30;
        Montiere(ls1, F3, x, 20);
        f.Zeichnen();
        const QPointF a = Px(x + 5, 30), b = Px(x + 5, y + 10);
        f.pbNetz_MouseDown(Qt::LeftButton, float(a.x()), float(a.y()));
        ASSERT_EQ(f.lngAktID(), ls1);
        f.pbNetz_MouseMove(Qt::LeftButton, float(b.x()), float(b.y()));
        EXPECT_EQ(QRectF(f.shpRect()), QRectF(Px(x, c.reiheY), QSizeF(18, 150))) << "dragged device";
        f.pbNetz_MouseUp(Qt::LeftButton, float(b.x()), float(b.y()));
        EXPECT_EQ(VAPPos(ls1), QPointF(x, c.reiheY));
        EXPECT_EQ(el(ls1).VAPReferenz(), F3);
        x += 40;
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    }
    fenster->chkListe()->toggle(); // the whole field in the picture
    Bild(QStringLiteral("vp_aufbauplan_reihen.png"));
}

// Row 1 of the garage field holds two circuit breakers side by side (ls1 at x 600..618, ls2 at
// 618..636) and a modular power supply at 660..678; a terminal block lies across row 2 at
// x 700..800, y 200..210, and a cable duct in row 3 at x 850..900, y 330..360. In each refused
// case the centre of the device lies on the field, so only the held place refuses it.
TEST_F(GaragenfeldTest, ADropOrMoveOntoAHeldPlaceIsRefusedAndChangesNothing)
{
    Montiere(ls1, F3, 600, 20);
    Montiere(ls2, F3, 618, 20);
    auto &nt = Lege<clsVAPAllgemein>(NT3, QStringLiteral("NT"), 660, 20, 150, 18);
    nt.Set_Param(true, 1);
    nt.VAPReferenz(F3);
    Lege<clsVAPKlemme>(KL3, QStringLiteral("X3"), 700, 200, 10, 100).Set_Param(6, QStringLiteral("N"), QStringLiteral("H"));
    Lege<clsVAPKabelkanal>(KK3, QStringLiteral("Kanal 3"), 850, 330, 30, 50);
    el(lastOffen).VAPReferenz(-1);
    Fenster &f = Oeffnen(1000, 640, true);
    const QString q1 = QStringLiteral("Überlappung mit Leitungsschutzschalter Q1");
    const QString q2 = QStringLiteral("Überlappung mit Leitungsschutzschalter Q2");
    const auto unveraendert = [&] {
        EXPECT_EQ(VAPPos(ls1), QPointF(600, 20));
        EXPECT_EQ(VAPPos(ls2), QPointF(618, 20));
        EXPECT_EQ(ItemPos(NT3), QPointF(660, 20));
        EXPECT_EQ(el(ls2).VAPReferenz(), F3);
        EXPECT_EQ(nt.VAPReferenz(), F3);
    };

    // Drops of a device from the list; it waits for the next click after each refusal.
    AusListeNehmen(lastOffen);
    // The message names what the device would meet: a duct between two rails blocks the rows on
    // both sides, since a modular device is a full row tall.
    struct Fall {
        const char *was;
        QPointF klick;
        QString grund;
    } abgelehnt[] = {
        {"on a breaker's place", {600, 20}, q1},
        {"half over a breaker (lands at 609, 20)", {609, 60}, q1},
        {"1 mm over the power supply (lands at 643, 20)", {643, 30},
         QStringLiteral("Überlappung mit Allgemeines Element NT")},
        {"over the terminal block (lands in row 2 at y 170)", {720, 180},
         QStringLiteral("Überlappung mit Klemmblock X3")},
        {"over the duct (lands in row 3 at y 320)", {860, 330}, QStringLiteral("Überlappung mit Kabelkanal Kanal 3")},
        // The device's middle (869, 345) lies on the duct itself; the field under it gives the row.
        {"middle over the duct (lands in row 3 at y 320)", {860, 270},
         QStringLiteral("Überlappung mit Kabelkanal Kanal 3")},
    };
    for (const Fall &c : abgelehnt) {
        SCOPED_TRACE(c.was);
        meldungen.Anfragen.clear();
        Klick(c.klick.x(), c.klick.y());
        EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, c.grund));
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
        EXPECT_EQ(el(lastOffen).VAPReferenz(), -1);
        EXPECT_NE(Zeile(lastOffen), nullptr);
        EXPECT_FALSE(editor.Changed());
        unveraendert();
    }
    // Touching the right edge of ls2 is no overlap.
    meldungen.Anfragen.clear();
    Klick(636, 25);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(VAPPos(lastOffen), QPointF(636, 20));
    EXPECT_EQ(el(lastOffen).VAPReferenz(), F3);

    // A new modular component on ls1's place: refused, still waiting.
    allgemein.antwort = {0.0f, 0.0f, true, 1.0f, QStringLiteral("NT2"), QString()};
    const qint32 vorher = plan().colVAPObjects.Count();
    f.mnuAdd(4)->trigger();
    meldungen.Anfragen.clear();
    Klick(605, 30);
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, q1));
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    Klick(605, 30, Qt::RightButton);

    // Moves onto held places: back to where each was, mounted as before.
    struct Zug {
        const char *was;
        qint32 id;
        bool geraet;
        QPointF von, nach, start;
        qint32 ref;
        QString grund;
    } zuege[] = {
        {"breaker onto its neighbour (to 603, 20)", ls2, true, {627, 100}, {612, 100}, {618, 20}, F3, q1},
        {"power supply onto a breaker (to 621, 20)", NT3, false, {669, 100}, {630, 100}, {660, 20}, F3, q2},
        // Not modular, the load is mounted on no field: the field holds its place against it.
        {"free load onto the breakers (to 600, 70)", lastFrei, true, {330, 450}, {630, 100}, {300, 420}, 0,
         QStringLiteral("Überlappung mit Verteilerfeld Feld 3")},
        // Grabbed 9 mm right of and 80 mm below its corner: the corner goes to (860, 270), the
        // middle (869, 345) onto the duct.
        {"breaker with its middle onto the duct (to 860, 320)", ls2, true, {627, 100}, {869, 350}, {618, 20}, F3,
         QStringLiteral("Überlappung mit Kabelkanal Kanal 3")},
    };
    for (const Zug &z : zuege) {
        SCOPED_TRACE(z.was);
        meldungen.Anfragen.clear();
        Ziehe(z.von, z.nach);
        EXPECT_EQ(meldungen.Texte(), Abgelehnt(kVerschieben, z.grund));
        EXPECT_EQ(z.geraet ? VAPPos(z.id) : ItemPos(z.id), z.start);
        EXPECT_EQ(z.geraet ? el(z.id).VAPReferenz() : nt.VAPReferenz(), z.ref);
        unveraendert();
    }
    f.chkListe()->toggle(); // the whole field in the picture
    Bild(QStringLiteral("vp_aufbauplan_belegt.png"));
    // Into the free row 2 the breaker goes.
    meldungen.Anfragen.clear();
    Ziehe({627, 100}, {627, 250});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(VAPPos(ls2), QPointF(618, 170));
}


// The garage field's rail runs from x 529 to 961: 24 PLE of 18 mm = 432 mm, centred in the 450 mm
// wide field at x 520 (margin 9). A device of 3 PLE (54 mm) clicked at x 911 would end at 965, 4 mm
// past the rail's end; at 907 it ends at 961, on the end. Clicked at 525 it would start 4 mm before
// the rail. Each centre lies on the field, so only the rail refuses it.
TEST_F(GaragenfeldTest, AModularDeviceOrComponentStickingOutOfItsRailIsRefused)
{
    const QString schiene = QStringLiteral(" außerhalb der Hutschiene Reihe %1 (Verteilerfeld Feld 3)");
    el(lastOffen).Set_VAPHoeheBreite(150, 54);
    el(lastOffen).VAPReferenz(-1);
    Montiere(ls1, F3, 600, 20);
    Fenster &f = Oeffnen(1000, 640, true);
    AusListeNehmen(lastOffen);
    for (QPointF p : {QPointF(911, 25), QPointF(525, 25)}) {
        SCOPED_TRACE(p.x());
        meldungen.Anfragen.clear();
        Klick(p.x(), p.y());
        EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, QStringLiteral("Verbraucher Herd") + schiene.arg(1)));
        EXPECT_EQ(el(lastOffen).VAPReferenz(), -1);
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::PLATZIEREN);
    }
    meldungen.Anfragen.clear();
    Klick(907, 25);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(VAPPos(lastOffen), QPointF(907, 20));
    EXPECT_EQ(el(lastOffen).VAPReferenz(), F3);

    // ls1 grabbed 5 mm right of its corner and let go with the corner at x 950 in row 2: it would
    // end at 968. Refused, back in row 1.
    Ziehe({605, 100}, {955, 250});
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kVerschieben, QStringLiteral("Leitungsschutzschalter Q1") + schiene.arg(2)));
    EXPECT_EQ(VAPPos(ls1), QPointF(600, 20));
    EXPECT_EQ(el(ls1).VAPReferenz(), F3);

    // A modular component of 2 PLE (36 mm) in row 2: at 930 it would end at 966; at 925 on 961.
    allgemein.antwort = {0.0f, 0.0f, true, 2.0f, QStringLiteral("NT"), QString()};
    const qint32 vorher = plan().colVAPObjects.Count();
    f.mnuAdd(4)->trigger();
    meldungen.Anfragen.clear();
    Klick(930, 180);
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kEinfuegen, QStringLiteral("Allgemeines Element NT") + schiene.arg(2)));
    EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    meldungen.Anfragen.clear();
    Klick(925, 180);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    EXPECT_EQ(ItemPos(plan().colVAPObjects.Item(vorher + 1)->ID()), QPointF(925, 170));
    f.chkListe()->toggle(); // the whole field in the picture
    Bild(QStringLiteral("vp_aufbauplan_schienenende.png"));
}

// Row 1 of the garage field carries ls1 (x 600..618), ls2 (618..636) and the modular power supply
// NT3 (660..678), all from y 20 to 170; a terminal block "X1" lies across row 2 at x 580..680,
// y 260..270. Dragged 100 mm down, the field would put them at y 120..270, 10 mm into the block:
// refused, and the field and what it carries stay where they were. 60 mm down they end at y 230,
// clear of the block, and the field takes them along.
TEST_F(GaragenfeldTest, AFieldMovedOntoATerminalBlockIsRefusedAndPutBack)
{
    Montiere(ls1, F3, 600, 20);
    Montiere(ls2, F3, 618, 20);
    auto &nt = Lege<clsVAPAllgemein>(NT3, QStringLiteral("NT"), 660, 20, 150, 18);
    nt.Set_Param(true, 1);
    nt.VAPReferenz(F3);
    Lege<clsVAPKlemme>(KL3, QStringLiteral("X1"), 580, 260, 10, 100).Set_Param(6, QStringLiteral("N"), QStringLiteral("H"));
    Oeffnen(1000, 640);
    Ziehe({900, 400}, {900, 500});
    EXPECT_EQ(meldungen.Texte(), Abgelehnt(kVerschieben, QStringLiteral("Überlappung mit Klemmblock X1")));
    EXPECT_EQ(ItemPos(F3), QPointF(520, 20));
    EXPECT_EQ(VAPPos(ls1), QPointF(600, 20));
    EXPECT_EQ(VAPPos(ls2), QPointF(618, 20));
    EXPECT_EQ(ItemPos(NT3), QPointF(660, 20));
    EXPECT_EQ(ItemPos(KL3), QPointF(580, 260));

    meldungen.Anfragen.clear();
    Ziehe({900, 400}, {900, 460});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(ItemPos(F3), QPointF(520, 80));
    EXPECT_EQ(VAPPos(ls1), QPointF(600, 80));
    EXPECT_EQ(VAPPos(ls2), QPointF(618, 80));
    EXPECT_EQ(ItemPos(NT3), QPointF(660, 80));
    Bild(QStringLiteral("vp_aufbauplan_feld_verschoben.png"));
}

// "Elemente Ausrichten" on the garage field, whose row 1 starts with a 40 mm terminal block "X1"
// (x 529..569, y 80..90) at the rail's start (529). The breakers ls1 (at 700) and ls2 (at 760) and
// the power supply NT3 (at 730) go after the block in their order: ls1 at 569, NT3 at 587, ls2 at
// 605. The check then reports nothing about them, nor about the block lying across the field.
TEST_F(GaragenfeldTest, ArrangingARowThatStartsWithATerminalBlockPutsTheMembersAfterIt)
{
    Montiere(ls1, F3, 700, 20);
    Montiere(ls2, F3, 760, 20);
    auto &nt = Lege<clsVAPAllgemein>(NT3, QStringLiteral("NT"), 730, 20, 150, 18);
    nt.Set_Param(true, 1);
    nt.VAPReferenz(F3);
    auto &kl = Lege<clsVAPKlemme>(KL3, QStringLiteral("X1"), 529, 80, 10, 40);
    Fenster &f = Oeffnen(1000, 640);
    f.waehle = QStringLiteral("Elemente &Ausrichten");
    Klick(900, 400, Qt::RightButton);
    EXPECT_EQ(VAPPos(ls1), QPointF(569, 20));
    EXPECT_EQ(ItemPos(NT3), QPointF(587, 20));
    EXPECT_EQ(VAPPos(ls2), QPointF(605, 20));
    EXPECT_TRUE(editor.Changed());

    std::vector<const void *> genannt;
    plan().CheckEintrag.Verbinde([&](qint32, clsNetzElement *e, clsVAPObjekt *o, short, const QString &,
                                     const QString &, const QString &, const QString &) {
        genannt.push_back(e ? static_cast<const void *>(e) : static_cast<const void *>(o));
    });
    bool ausserhalb = false;
    ASSERT_TRUE(plan().VAP_Check(ausserhalb));
    EXPECT_FALSE(genannt.empty()) << "the sample's own findings";
    for (const void *p : {static_cast<const void *>(&el(ls1)), static_cast<const void *>(&el(ls2)),
                          static_cast<const void *>(&nt), static_cast<const void *>(&kl),
                          static_cast<const void *>(&Objekt<clsVAPObjekt>(F3))})
        EXPECT_EQ(std::count(genannt.begin(), genannt.end(), p), 0);
    Bild(QStringLiteral("vp_aufbauplan_ausgerichtet.png"));
}

} // namespace
