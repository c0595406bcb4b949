// The layout editor's mouse: inserting items from their dialogs, placing devices from the list by
// the placing rules, dragging and committing moves.
#include "AufbauplanFixture.h"
#include "modFPButton.h"

#include <QStatusBar>
#include <QToolButton>

using namespace vpetest;

namespace {

void ZelleKlicken(kxp::fpBtn *b, int i) { QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center()); }

TEST_F(AufbauplanTest, InsertedItemsLandOnTheRasterExceptGeneralComponents)
{
    struct Fall {
        int zelle;
        short klasse;
        QPointF erwartet;
    } faelle[] = {{0, VAPKlasse::Verteilerfeld, {120, 60}}, {4, VAPKlasse::Allgemein, {123, 57}}};
    feld.antwort = {300.0f, 180.0f, QStringLiteral("F3"), QStringLiteral("A-17"), 10, 2};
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
        const QPointF p = Px(123.4, 56.6);
        f.pbNetz_MouseMove(Qt::NoButton, float(p.x()), float(p.y()));
        EXPECT_TRUE(f.shpObjekt().isValid());
        EXPECT_EQ(f.pbNetz()->cursor().shape(), Qt::CrossCursor);
        Klick(123.4, 56.6);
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
    // Off every field, and on the terminal block lying over field 1.
    for (QPointF p : {QPointF(400, 450), QPointF(100, 100)}) {
        meldungen.Anfragen.clear();
        Klick(p.x(), p.y());
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Das Einfügen ist an dieser Position nicht möglich!")});
        EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
        EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::EINFUEGEN);
        EXPECT_TRUE(f.shpObjekt().isValid());
        EXPECT_EQ(plan().colVAPObjects.Count(), vorher);
    }
    // On field 2 (one row of 300 mm): centred in the row's height, x kept.
    Klick(300, 100);
    ASSERT_EQ(plan().colVAPObjects.Count(), vorher + 1);
    auto &neu = dynamic_cast<clsVAPAllgemein &>(*plan().colVAPObjects.Item(vorher + 1));
    EXPECT_EQ(ItemPos(neu.ID()), QPointF(300, 85));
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
    } faelle[] = {
        {"modular on the lower row", false, true, {150, 200}, true, {150, 160}, F1},
        {"modular off every field", false, true, {400, 450}, false, {}, -1},
        {"modular on a terminal block over a field", false, true, {100, 100}, false, {}, -1},
        {"other device anywhere", false, false, {150, 200}, true, {150, 200}, 0},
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
            EXPECT_EQ(meldungen.Texte(),
                      QStringList{QStringLiteral("Das Einfügen ist an dieser Position nicht möglich!")});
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
    EXPECT_EQ(f.shpObjekt(), QRectF(200, 200, 18, 150));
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

TEST_F(AufbauplanTest, DraggingAFieldMovesOnlyTheFrameUntilMouseUpThenMovesItsDevices)
{
    Fenster &f = Oeffnen();
    const QPointF a = Px(200, 250);
    f.pbNetz_MouseDown(Qt::LeftButton, float(a.x()), float(a.y()));
    ASSERT_EQ(f.strAktTyp(), QStringLiteral("V"));
    ASSERT_EQ(f.lngAktID(), F1);
    const QRect rahmen = f.shpRect();
    EXPECT_EQ(rahmen, QRect(10, 10, 250, 300));
    const qint32 zeichnungen = f.AnzahlZeichnungen();
    for (int i = 1; i <= 4; ++i)
        f.pbNetz_MouseMove(Qt::LeftButton, float(a.x() + 5 * i), float(a.y() + 7.5 * i));
    EXPECT_EQ(f.AnzahlZeichnungen(), zeichnungen);
    EXPECT_EQ(f.shpRect(), rahmen.translated(20, 30));
    EXPECT_EQ(VAPPos(ls1), QPointF(100, 30)); // devices follow at the commit
    f.pbNetz_MouseUp(Qt::LeftButton, float(a.x() + 20), float(a.y() + 30));
    EXPECT_EQ(f.AnzahlZeichnungen(), zeichnungen + 1);
    EXPECT_EQ(ItemPos(F1), QPointF(30, 40));
    EXPECT_EQ(VAPPos(ls1), QPointF(120, 60));
    EXPECT_EQ(VAPPos(ls2), QPointF(138, 60));
    EXPECT_TRUE(editor.Changed());
    Bild(QStringLiteral("vp_aufbauplan_gezogen.png"));

    // A click without moving commits as well.
    editor.Changed(false);
    Klick(200, 250);
    EXPECT_EQ(ItemPos(F1), QPointF(30, 40));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, RasterAlignmentMovesInRasterSteps)
{
    plan().VAP_SetRaster(10, 10);
    plan().VAPRasterAlign(true);
    Fenster &f = Oeffnen();
    EXPECT_TRUE(f.mnuAnsichtRasterausrichtung()->isChecked());
    Ziehe({200, 250}, {213, 246});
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
        {"device to the other field", ls1, true, {105, 100}, {305, 100}, true, {300, 85}, F2},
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
    QTest::mouseMove(f.pbNetz(), Px(330, 430).toPoint());
    QTest::mouseClick(f.pbNetz(), Qt::LeftButton, {}, Px(330, 430).toPoint());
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

} // namespace
