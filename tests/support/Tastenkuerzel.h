#pragma once
// Pressing a button by its Alt+letter in a test, as the planner does with the focus in a field.
#include <QAbstractButton>
#include <QTest>
#include <gtest/gtest.h>

namespace kxptest {

// Alt+`taste` in `feld`, then waits until `knopf` is let go again: the toolkit clicks a button on its
// Alt+letter a moment later, without moving the focus. A shortcut that did not act leaves the button
// up, and nothing is waited for.
inline void AltTaste(QWidget *feld, Qt::Key taste, const QAbstractButton *knopf)
{
    QTest::keyClick(feld, taste, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([knopf] { return !knopf->isDown(); }, 5000)) << "the button stays pressed";
}

} // namespace kxptest
