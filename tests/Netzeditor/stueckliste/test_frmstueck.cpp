// The bill-of-materials window made through the window registry: caption, columns, menus, size,
// Esc, and the release of the network when it closes.
#include "../diagramm/BeispielNetze.h"
#include "FensterRegister.h"
#include "IfrmStueck.h"
#include "clsStueckliste.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Both branches hang on board 2 and start with a house connection box, which is what makes the
// list treat each as a plant of its own.
void ZweiAnlagenNetz(clsNetz &netz)
{
    netz.Create();
    beispiel::Bauer b(netz);
    b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Klemme}, QStringLiteral("Haus A"));
    b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler}, QStringLiteral("Haus B"));
}

// Flattens the menu bar into one list, each menu title followed by its entries, indented by two
// spaces and marked " (aus)" when disabled. One comparison thus checks text, order and enabled
// state. Each top-level action must own a menu, since m->menu() is used without a null check.
QStringList Menuetexte(QMenuBar *leiste)
{
    QStringList t;
    for (QAction *m : leiste->actions()) {
        t << m->text();
        for (QAction *a : m->menu()->actions())
            t << QStringLiteral("  ") + a->text() + (a->isEnabled() ? QString() : QStringLiteral(" (aus)"));
    }
    return t;
}

TEST(FrmStueck, BothListKindsAndANetworkWithoutPlants)
{
    struct Fall {
        bool anlagen;
        const char *typ;
        const char *titel;
        bool sinnvoll;
    } faelle[] = {{true, "0", "Stücklisten  (nach Anlagen)", true},
                  {true, "1", "Stücklisten  (Gesamt)", true},
                  {false, "0", "Stücklisten  (nach Anlagen)", false}};
    for (const Fall &f : faelle) {
        // Declared before the windows, so it is destroyed after them; they are given its address
        // in Init.
        clsNetz netz;
        if (f.anlagen)
            ZweiAnlagenNetz(netz);
        else
            netz.Create();
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmStueck>(nullptr);
        ASSERT_TRUE(frm);
        // Starts as the opposite of the expected value, so the check below passes only if Init
        // really writes it.
        bool sinnvoll = !f.sinnvoll;
        EXPECT_TRUE(frm->Init(&netz, QString::fromUtf8(f.typ), sinnvoll));
        EXPECT_EQ(sinnvoll, f.sinnvoll) << f.typ;
        QDialog *w = frm->Fenster();
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(f.titel));
        QTableWidget *g = frm->grdListe();
        ASSERT_EQ(g->columnCount(), 8);
        // Columns 0 to 4 are visible, 5 to 7 hidden.
        for (int c = 0; c < 8; ++c)
            EXPECT_EQ(g->isColumnHidden(c), c >= 5) << c;
        // The list has one row more than the grid: its row 0 is not shown.
        EXPECT_EQ(g->rowCount(), frm->Liste().Zeilen().Anzahl() - 1);
        auto *leiste = w->findChild<QMenuBar *>();
        ASSERT_TRUE(leiste);
        EXPECT_EQ(Menuetexte(leiste),
                  (QStringList{"&Stückliste", "  &Drucken", "  &In Textdatei exportieren", "  &Schließen",
                               "&Bearbeiten", "  &Ändern... (aus)", "  &Einfügen... (aus)", "  &Neu...",
                               "  &Löschen... (aus)"}));
        EXPECT_GE(w->width(), 200);
        EXPECT_LE(w->width(), 850 + 17 + 2);
        EXPECT_GE(w->height(), 400);
        w->show();
        // The name carries both case values, such as frmStueck_anlagen_0.png, so no case
        // overwrites another's picture.
        w->grab().save(KXP_AUSGABE(QStringLiteral("frmStueck_%1_%2.png").arg(f.anlagen ? "anlagen" : "leer", f.typ)));

        // A hidden instance gives the same rows.
        auto versteckt = kxpgrid::ErzeugeFenster<kxpgrid::IfrmStueck>(nullptr);
        bool s2 = false;
        versteckt->Init(&netz, QString::fromUtf8(f.typ), s2);
        // Must stop on a mismatch, as item() returns null for a missing row.
        ASSERT_EQ(versteckt->grdListe()->rowCount(), g->rowCount());
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < 8; ++c)
                EXPECT_EQ(versteckt->grdListe()->item(r, c)->text(), g->item(r, c)->text());

        // Esc closes the window and releases the network: the shown window no longer listens.
        EXPECT_TRUE(netz.ObjectFound.HatListener());
        QTest::keyClick(w, Qt::Key_Escape);
        EXPECT_FALSE(w->isVisible());
        // This second window was never closed, so it has to go before the listener check can speak
        // for the closed one.
        versteckt.reset();
        EXPECT_FALSE(netz.ObjectFound.HatListener());
        const int zeilen = frm->Liste().Zeilen().Anzahl();
        // Walks the network again after closing; the row count taken before must not change.
        netz.CollectSubtree(netz.ObjectRoot());
        EXPECT_EQ(frm->Liste().Zeilen().Anzahl(), zeilen);
    }
}

} // namespace
