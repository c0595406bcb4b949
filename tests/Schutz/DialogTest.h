#pragma once
// Helpers of the dialog tests: pictures for review and the dialogs still open.
#include "testsupport.h"
#include <QApplication>
#include <QPixmap>
#include <QWidget>
#include <gtest/gtest.h>

namespace schutztest {

// Writes what the window shows into the test output folder.
inline void SpeichereBild(QWidget *w, const QString &name)
{
    const QString datei = KXP_AUSGABE(name);
    EXPECT_TRUE(w->grab().save(datei)) << datei.toStdString();
}

// Top-level windows of type T that still exist.
template <class T>
int OffeneFenster()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<T *>(w))
            ++n;
    return n;
}

} // namespace schutztest
