#pragma once
// Fonts need a GUI application, windows made behind a print run a widget one; the benchmarks draw
// off-screen. It lives until the process ends (not destroyed at exit, after the fonts it owns).
#include <QApplication>

namespace kxpbench {

inline void GuiAnwendung()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "KXPGrid4_bench";
    static char *argv[] = {name, nullptr};
    new QApplication(argc, argv);
}

} // namespace kxpbench
