// The phase selector: values, events, the resize rule.
#include "Fehler.h"
#include "ctlAnschluss.h"

#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <gtest/gtest.h>

TEST(ctlAnschluss, WerteUndEreignisse)
{
    ctlAnschluss c;
    QSignalSpy phasen(&c, &ctlAnschluss::PhasenChange);
    QSignalSpy pen(&c, &ctlAnschluss::PENChange);
    EXPECT_EQ(c.PEN(), 0);
    for (int i = 1; i <= 3; ++i)
        EXPECT_FALSE(c.l(i));
    EXPECT_EQ(phasen.count() + pen.count(), 0);
    EXPECT_EQ(c.chkL(0)->text(), QStringLiteral(" L1"));
    EXPECT_EQ(c.optPEN(0)->text(), QStringLiteral("N - PE"));
    EXPECT_EQ(c.lblTitel()->text(), QStringLiteral("Anschluss:"));

    c.InitVerschaltung(2, true, false, true);
    EXPECT_EQ(phasen.count(), 2);
    EXPECT_GE(pen.count(), 1);
    int p = -1;
    bool l1 = false, l2 = true, l3 = false;
    c.GetVerschaltung(p, l1, l2, l3);
    EXPECT_EQ(p, 2);
    EXPECT_TRUE(l1);
    EXPECT_FALSE(l2);
    EXPECT_TRUE(l3);

    // The same phases again: no phase event.
    c.InitVerschaltung(1, true, false, true);
    EXPECT_EQ(phasen.count(), 2);
    EXPECT_EQ(c.PEN(), 1);
    // A user's toggle reports too.
    c.chkL(1)->click();
    EXPECT_EQ(phasen.count(), 3);
    EXPECT_TRUE(c.l(2));

    EXPECT_THROW(c.InitVerschaltung(3, false, false, false), kxp::KxpFehler);
    EXPECT_THROW((void)c.l(4), kxp::KxpFehler);
}

TEST(ctlAnschluss, Groessenregel)
{
    ctlAnschluss c;
    c.Anordnen(11550, 15);
    const double erwartet[6] = {2535, 3495, 4455, 6682.5, 7882.5, 9082.5};
    for (int i = 0; i < 6; ++i)
        EXPECT_DOUBLE_EQ(c.LinksTwips(i), erwartet[i]) << i;
    EXPECT_EQ(c.chkL(0)->pos(), QPoint(169, 27));
    EXPECT_EQ(c.optPEN(0)->y(), 30);
    EXPECT_EQ(c.lblTitel()->pos(), QPoint(10, 5));

    // Below 200 pixels nothing moves.
    const QPoint vorher = c.optPEN(2)->pos();
    c.Anordnen(199 * 15, 15);
    EXPECT_EQ(c.optPEN(2)->pos(), vorher);
    EXPECT_DOUBLE_EQ(c.LinksTwips(5), 9082.5);
}
