// The layout editor's window: opening through the registry, the element list, zoom, scroll bars,
// wheel, the position text and the minimum size.
#include "AufbauplanFixture.h"
#include "clsVerbraucher.h"
#include "modFPButton.h"

#include <QComboBox>
#include <QStatusBar>
#include <QToolButton>

using namespace vpetest;

namespace {

TEST_F(AufbauplanTest, OpensThroughTheRegistryAtHundredPercentWithPaperAndUnplacedDevices)
{
    plan().Set_VAP_Papier(QStringLiteral("A3"), QStringLiteral("H"));
    plan().ZoomFaktor(1.5f);
    auto f = kxpgrid::ErzeugeFenster<IfrmVP_Aufbauplan>(nullptr);
    auto *w = dynamic_cast<kxpgrid::frmVP_Aufbauplan *>(f.get());
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->Init(&plan(), &editor, &host));
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w));

    EXPECT_EQ(w->windowTitle(), QStringLiteral("Verteilerplan"));
    EXPECT_FLOAT_EQ(plan().ZoomFaktor(), 1.0f);
    EXPECT_TRUE(w->mnuZoomWert(2)->isChecked());
    EXPECT_EQ(w->cmbPapier()->currentText(), QStringLiteral("A3"));
    EXPECT_EQ(w->cmbFormat()->currentText(), QStringLiteral("hoch"));
    EXPECT_TRUE(w->mnuAnsichtRaster()->isChecked());
    EXPECT_FALSE(w->mnuAnsichtRasterausrichtung()->isChecked());

    // Board outputs as plain rows, the one unplaced device bold below its output.
    QStringList texte;
    for (QTreeWidgetItemIterator it(w->fgO()); *it; ++it) {
        const QTreeWidgetItem *z = *it;
        const qint32 d = z->data(0, Qt::UserRole).toInt();
        texte << z->text(0);
        if (d == -1) {
            EXPECT_FALSE(z->font(0).bold()) << z->text(0).toStdString();
        } else {
            EXPECT_EQ(d, lastOffen);
            EXPECT_TRUE(z->font(0).bold());
            EXPECT_EQ(z->text(1), n().ClassIDName(KlassenID::Verbraucher));
            EXPECT_EQ(z->text(2), el(lastOffen).BMK());
            ASSERT_NE(z->parent(), nullptr);
            EXPECT_EQ(z->parent()->text(0), QStringLiteral("UV1 [4]"));
        }
    }
    EXPECT_EQ(texte, QStringList({QStringLiteral("UV1 [1]"), QStringLiteral("UV1 [2]"), QStringLiteral("UV1 [3]"),
                                  QStringLiteral("UV1 [4]"), QStringLiteral("Herd")}));
    EXPECT_EQ(w->lngAnzahlListe(), 1);
    EXPECT_TRUE(w->chkListe()->isChecked());
    EXPECT_TRUE(w->fgO()->isVisible());
    w->grab().save(KXP_AUSGABE(QStringLiteral("vp_aufbauplan_offen.png")));
    f.reset();
}

// Long names in the element list are shown whole: every column is as wide as its widest text,
// counted with the indentation of its row.
TEST_F(AufbauplanTest, ElementListColumnsHoldTheirLongestTexts)
{
    el(lastOffen).Name(QStringLiteral("Herd mit Backofen und Dunstabzug Küche Nordseite"));
    Fenster &f = Oeffnen(700, 700, true);
    QTreeWidget *t = f.fgO();
    ASSERT_TRUE(t->isVisible());
    for (QTreeWidgetItemIterator it(t); *it; ++it) {
        int tiefe = t->rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem *p = (*it)->parent(); p; p = p->parent())
            ++tiefe;
        for (int c = 0; c < 3; ++c) {
            const int b = QFontMetrics((*it)->font(c)).horizontalAdvance((*it)->text(c)) +
                          (c == 0 ? t->indentation() * tiefe : 0);
            EXPECT_GE(t->columnWidth(c), b) << (*it)->text(c).toStdString();
        }
    }
    f.grab().save(KXP_AUSGABE(QStringLiteral("vp_aufbauplan_liste_lang.png")));
}

TEST_F(AufbauplanTest, AllDevicesPlacedShowOneRowAndKeepTheListClosed)
{
    el(lastOffen).VAPReferenz(0);
    Fenster &f = Oeffnen();
    ASSERT_EQ(f.fgO()->topLevelItemCount(), 1);
    EXPECT_EQ(f.fgO()->topLevelItem(0)->text(0), QStringLiteral("alle Elemente zugeordnet"));
    EXPECT_EQ(f.fgO()->topLevelItem(0)->data(0, Qt::UserRole).toInt(), -1);
    EXPECT_FALSE(f.chkListe()->isChecked());
    EXPECT_TRUE(f.fgO()->isHidden());
}

// A member behind a board outside the plan is in neither drawing: with every reached device placed
// the list does not say "alle Elemente zugeordnet" but names it under what keeps it out, and offers
// it for no placing.
TEST_F(AufbauplanTest, MembersNoDrawingReachesAreNamedNotCountedAsPlaced)
{
    el(lastOffen).VAPReferenz(0);
    const qint32 uv = Unterverteilung(Zweig(2, 5, {KlassenID::Leitungsschutzschalter}), QStringLiteral("UV2"));
    const qint32 sauna = Last(uv, 1, QStringLiteral("Sauna"));
    Mitglied(sauna);
    Fenster f;
    ASSERT_TRUE(f.Init(&plan(), &editor, &host));
    ASSERT_EQ(f.fgO()->topLevelItemCount(), 1);
    const QTreeWidgetItem *kopf = f.fgO()->topLevelItem(0);
    EXPECT_EQ(kopf->text(0), QStringLiteral("nicht erreichbar: hinter 'UV2' (nicht im Verteilerplan)"));
    EXPECT_EQ(kopf->data(0, Qt::UserRole).toInt(), -1);
    ASSERT_EQ(kopf->childCount(), 1);
    EXPECT_EQ(kopf->child(0)->text(0), QStringLiteral("Sauna"));
    EXPECT_EQ(kopf->child(0)->data(0, Qt::UserRole).toInt(), -1);
    EXPECT_EQ(f.lngAnzahlListe(), 0);
    EXPECT_EQ(f.lngAnzahlUnerreichbar(), 1);
    EXPECT_TRUE(f.chkListe()->isChecked());

    // Taken into the plan, the board brings the load within reach: it is offered to be placed.
    Mitglied(uv);
    Fenster g;
    ASSERT_TRUE(g.Init(&plan(), &editor, &host));
    EXPECT_EQ(g.lngAnzahlUnerreichbar(), 0);
    EXPECT_EQ(g.lngAnzahlListe(), 1);
    bool angeboten = false;
    for (QTreeWidgetItemIterator it(g.fgO()); *it; ++it)
        angeboten = angeboten || (*it)->data(0, Qt::UserRole).toInt() == sauna;
    EXPECT_TRUE(angeboten);
}

TEST_F(AufbauplanTest, PlanWithoutMembersIsRefusedWithOneHint)
{
    for (const auto &e : n().colObjects)
        e->VerteilerplanID(-1);
    Fenster f;
    EXPECT_FALSE(f.Init(&plan(), &editor, &host));
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Es sind keine Elemente ausgewählt!")});
    EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("Hinweis"));
    EXPECT_FALSE(f.isVisible());
}

TEST_F(AufbauplanTest, FitZoomUsesTheSmallerRatioWithinHalfAndDouble)
{
    Fenster &f = Oeffnen();
    const int vs = f.VScroll()->sizeHint().width(), hs = f.HScroll()->sizeHint().height();
    // Drawing sized to 1200 x 700 usable pixels.
    Bildgroesse(1200 + hs + 2, 700 + vs + 2);
    struct Fall {
        float hoehe, breite;
        int haken;
        float zoom;
    } faelle[] = {
        {1000, 800, 5, 0.7f},  // min(1200 / 800, 700 / 1000)
        {2000, 800, 0, 0.5f},  // 0.35 is below the smallest step
        {300, 500, 4, 2.0f},   // 2.33 is above the largest step
        {350, 600, 5, 2.0f},   // exactly 2.0 stays a fit
    };
    for (const Fall &c : faelle) {
        plan().VAP_SetParam(c.hoehe, c.breite);
        f.VScroll()->setValue(f.VScroll()->maximum());
        f.mnuZoomWert(5)->trigger();
        EXPECT_FLOAT_EQ(plan().ZoomFaktor(), c.zoom) << c.hoehe;
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(f.mnuZoomWert(i)->isChecked(), i == c.haken) << c.hoehe << " " << i;
        EXPECT_EQ(f.HScroll()->value(), 0);
        EXPECT_EQ(f.VScroll()->value(), 0);
    }
}

TEST_F(AufbauplanTest, ScrollBarsFollowTheDrawingAndTheWheelStepsTenPixels)
{
    Fenster &f = Oeffnen(400, 300);
    // 500 x 600 mm at 100 %: 502 x 602 pixels with the frame (the window keeps its least height).
    const int pw = f.pbNetz()->width(), ph = f.pbNetz()->height();
    const int vs = f.VScroll()->sizeHint().width(), hs = f.HScroll()->sizeHint().height();
    EXPECT_EQ(f.VScroll()->maximum(), hs + 602 - ph);
    EXPECT_EQ(f.HScroll()->maximum(), vs + 502 - pw);
    EXPECT_EQ(f.VScroll()->pageStep(), 10);

    const qint32 vorher = f.AnzahlZeichnungen();
    f.MouseWheelRolled(-120, false);
    EXPECT_EQ(f.VScroll()->value(), 10);
    f.MouseWheelRolled(-1, true);
    EXPECT_EQ(f.HScroll()->value(), 10);
    EXPECT_EQ(f.AnzahlZeichnungen(), vorher + 2);
    qint32 l = 0, o = 0, bw = 0, bh = 0;
    plan().VAP_GetDrawParam(l, o, bw, bh);
    EXPECT_EQ(QPoint(l, o), QPoint(10, 10));
    // The surface is the drawing's size, not a fixed one.
    EXPECT_EQ(QSize(bw, bh), QSize(pw, ph));
    // Back up: not below 0.
    f.MouseWheelRolled(360, false);
    f.MouseWheelRolled(1, false);
    EXPECT_EQ(f.VScroll()->value(), 0);
    // A real wheel event over the drawing, with the left button held: horizontal.
    QWheelEvent rad(QPointF(50, 50), f.pbNetz()->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, -15),
                    Qt::LeftButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(f.pbNetz(), &rad);
    EXPECT_EQ(f.HScroll()->value(), 20);

    // The drawing fits: no bar, the wheel does nothing.
    Bildgroesse(900, 800);
    EXPECT_TRUE(f.VScroll()->isHidden());
    f.MouseWheelRolled(-120, false);
    EXPECT_EQ(f.VScroll()->value(), 0);
}

TEST_F(AufbauplanTest, ListCoversTheDrawingAndWidensTheHorizontalRange)
{
    Fenster &f = Oeffnen(700, 700, false);
    // 502 pixels of drawing fit into 700 ...
    EXPECT_TRUE(f.HScroll()->isHidden());
    f.chkListe()->click();
    EXPECT_TRUE(f.fgO()->isVisible());
    // ... but not beside the list of 300 pixels lying over the drawing.
    EXPECT_FALSE(f.HScroll()->isHidden());
    EXPECT_EQ(f.HScroll()->maximum(), f.VScroll()->sizeHint().width() + 502 - 700 + 300);
    EXPECT_LE(f.HScroll()->geometry().right(), f.fgO()->geometry().left());
    EXPECT_EQ(f.fgO()->width(), 300);
    Bild(QStringLiteral("vp_aufbauplan_liste.png"));
    f.chkListe()->click();
    EXPECT_TRUE(f.fgO()->isHidden());
}

TEST_F(AufbauplanTest, PositionTextRoundsHalvesToEvenAndFollowsTheRaster)
{
    Fenster &f = Oeffnen();
    auto text = [&](double x, double y) {
        const QPointF p = Px(x, y);
        f.pbNetz_MouseMove(Qt::NoButton, float(p.x()), float(p.y()));
        return f.PositionText();
    };
    EXPECT_EQ(text(12.5, 13.5), QStringLiteral("12, 14 mm"));
    f.mnuAnsichtRasterausrichtung()->trigger();
    EXPECT_TRUE(plan().VAPRasterAlign());
    // Raster 50 x 50 mm of the sample.
    EXPECT_EQ(text(74, 76), QStringLiteral("50, 100 mm"));
}

TEST_F(AufbauplanTest, WindowNeverSmallerThanFiveHundredByFourHundred)
{
    Fenster &f = Oeffnen();
    f.resize(200, 100);
    QCoreApplication::processEvents();
    EXPECT_GE(f.width(), 500);
    EXPECT_GE(f.height(), 400);
}

TEST_F(AufbauplanTest, EscapeClosesWithoutAskingAndReleasesTheSurface)
{
    Fenster &f = Oeffnen();
    editor.Changed(true);
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(editor.Changed());
    EXPECT_FALSE(plan().TempDrawDc().Gueltig());
}

} // namespace
