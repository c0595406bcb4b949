#include "modFenster.h"
#include <QComboBox>
#include <QDialog>
#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

using namespace kxp;

TEST(Fenster, ZentrierenAufDemBildschirm)
{
    QWidget w;
    w.resize(301, 200);
    FormZentrieren(&w);
    const QRect s = w.screen()->geometry();
    EXPECT_EQ(w.frameGeometry().left(), s.left() + (s.width() - w.frameGeometry().width()) / 2);
    EXPECT_EQ(w.frameGeometry().top(), s.top() + (s.height() - w.frameGeometry().height()) / 2);
}

TEST(Fenster, ZentrierenMitDerGroesseDesLayouts)
{
    // A dialog with a parent, centred in its constructor: its layout is not applied yet.
    QWidget haupt;
    haupt.resize(300, 200);
    QDialog d(&haupt);
    auto *inhalt = new QWidget;
    inhalt->setMinimumSize(420, 310);
    (new QVBoxLayout(&d))->addWidget(inhalt);
    FormZentrieren(&d);
    const QRect s = d.screen()->geometry();
    EXPECT_GE(d.width(), 420);
    EXPECT_EQ(d.frameGeometry().left(), s.left() + (s.width() - d.frameGeometry().width()) / 2);
    EXPECT_EQ(d.frameGeometry().top(), s.top() + (s.height() - d.frameGeometry().height()) / 2);

    // Contents set after construction: the dialog is centred again when it is shown.
    inhalt->setMinimumSize(520, 360);
    d.show();
    EXPECT_EQ(d.geometry().center(), s.center()) << d.geometry().x() << "," << d.geometry().y();
    d.hide();

    // A window moved elsewhere before it is shown stays there; one larger than the screen keeps its
    // top-left corner on it.
    QDialog verschoben(&haupt);
    verschoben.resize(200, 100);
    FormZentrieren(&verschoben);
    verschoben.move(s.topLeft() + QPoint(7, 9));
    verschoben.show();
    EXPECT_EQ(verschoben.pos(), s.topLeft() + QPoint(7, 9));
    QWidget gross;
    gross.resize(s.width() + 200, s.height() + 100);
    FormZentrieren(&gross);
    EXPECT_EQ(gross.frameGeometry().topLeft(), s.topLeft());
}

TEST(Fenster, Mindestgroesse)
{
    struct Fall { QSize vorher; qint16 b, h; bool unveraendert; QSize nachher; };
    const Fall faelle[] = {
        {{300, 200}, 200, 100, true, {300, 200}},
        {{150, 200}, 200, 100, false, {200, 200}},
        {{300, 80}, 200, 100, false, {300, 100}},
        {{100, 50}, 200, 100, false, {200, 100}},
    };
    for (const Fall &f : faelle) {
        QWidget w;
        w.resize(f.vorher);
        EXPECT_EQ(FormMindestgroesse(&w, f.b, f.h), f.unveraendert) << f.vorher.width() << "x" << f.vorher.height();
        EXPECT_EQ(w.size(), f.nachher);
    }
    QWidget klein;
    klein.resize(50, 50);
    klein.showMinimized();
    EXPECT_FALSE(FormMindestgroesse(&klein, 200, 100));
    EXPECT_EQ(klein.size(), QSize(50, 50));
}

TEST(Fenster, VordergrundSanduhrFokus)
{
    QWidget w;
    w.setGeometry(40, 50, 220, 120);
    FormImVordergrund(&w, true);
    EXPECT_TRUE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.geometry(), QRect(40, 50, 220, 120));
    FormImVordergrund(&w, false);
    EXPECT_FALSE(w.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    FormImVordergrund(nullptr, true); // ignored

    MausSanduhr();
    MausSanduhr(); // set, not stacked: one MausNormal restores the pointer
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    MausNormal();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    SetFocusSicher(nullptr); // ignored
}

TEST(Fenster, Maximieren)
{
    QWidget w;
    w.resize(100, 100);
    FormMaximieren(&w, 10, 20);
    const QRect arbeit = w.screen()->availableGeometry();
    EXPECT_EQ(w.width(), arbeit.width());
    EXPECT_GT(w.height(), 100);
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    // Shown, the window with its frame fits the screen from that corner on.
    w.show();
    EXPECT_TRUE(arbeit.contains(w.frameGeometry())) << w.frameGeometry().width() << "x" << w.frameGeometry().height();
    EXPECT_EQ(w.pos(), QPoint(10, 20));
    QWidget m;
    m.resize(100, 100);
    m.showMinimized();
    FormMaximieren(&m, 10, 20);
    EXPECT_EQ(m.size(), QSize(100, 100));
}

TEST(Fenster, ComboIndexNachItemData)
{
    QComboBox leer;
    EXPECT_EQ(ComboIndexNachItemData(&leer, 3, -1), -1);
    EXPECT_EQ(ComboIndexNachItemData(nullptr, 3, 5), 5);
    QComboBox pole;
    pole.addItem(QStringLiteral("ohne Daten"));
    pole.addItem(QStringLiteral("3-polig"), 3);
    pole.addItem(QStringLiteral("4-polig"), 4);
    pole.addItem(QStringLiteral("noch einmal 3"), 3);
    EXPECT_EQ(ComboIndexNachItemData(&pole, 3, -1), 1); // the lower of two entries
    EXPECT_EQ(ComboIndexNachItemData(&pole, 4, -1), 2);
    EXPECT_EQ(ComboIndexNachItemData(&pole, 0, -1), -1); // an entry without data carries no 0
    EXPECT_EQ(ComboIndexNachItemData(&pole, 2, 7), 7);
}
