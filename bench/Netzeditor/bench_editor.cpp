// Editor control on the 10,000-load network, drawing area 1600 x 1200 pixels: the redraw at
// zoom 1 (target: 30 ms), the hit test of a click and a handled pointer move (target: 1 ms each).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "Meldung.h"
#include "ctlNetz.h"

#include <QApplication>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The editor is a widget: the program's application is a QApplication, made before any benchmark
// (the diagram benchmarks then find it in place).
QApplication *Anwendung()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "KXPGrid4_bench";
    static char *argv[] = {name, nullptr};
    return new QApplication(argc, argv);
}
QApplication *const g_anwendung = Anwendung();

class Editor : public ctlNetz {
public:
    using ctlNetz::AuswahlAnPosition;
    using ctlNetz::m_uhr;
    using ctlNetz::pbNetz_MouseMove;
    using ctlNetz::picToolTip;
    Editor() : ctlNetz(nullptr)
    {
        TwipsProPixel(15);
        resize(136 + 1600, 1200 + 25);
        PositionierungControls();
        Init(false);
        beispiel::GrossesNetz(*Netz(), 10000);
        NetzZeichnen();
    }
};

struct Aufbau {
    kxp::SkriptMeldungen meldungen;
    Editor ctl;
    // A load near the middle of the first screen, in pixels of the drawing area.
    QPoint Last() const
    {
        const qint32 c = ctl.Netz()->RectL();
        return QPoint(7 * c + c / 2, 12 * c + c / 2);
    }
};

void BM_NetzZeichnen(benchmark::State &state)
{
    Aufbau a;
    for (auto _ : state)
        a.ctl.NetzZeichnen();
    state.counters["Elemente"] = a.ctl.Netz()->colObjects.Count();
}
BENCHMARK(BM_NetzZeichnen)->Unit(benchmark::kMillisecond);

void BM_KlickTreffer(benchmark::State &state)
{
    Aufbau a;
    const QPoint p = a.Last();
    for (auto _ : state)
        a.ctl.AuswahlAnPosition(p.x(), p.y());
}
BENCHMARK(BM_KlickTreffer)->Unit(benchmark::kMicrosecond);

void BM_ZeigerBewegung(benchmark::State &state)
{
    Aufbau a;
    a.ctl.picToolTip->show();
    quint32 jetzt = 0;
    a.ctl.m_uhr = [&jetzt] { return jetzt += 10; }; // every move is handled
    const QPoint p = a.Last();
    for (auto _ : state)
        a.ctl.pbNetz_MouseMove(0, 0, static_cast<float>(p.x()), static_cast<float>(p.y()));
}
BENCHMARK(BM_ZeigerBewegung)->Unit(benchmark::kMicrosecond);

} // namespace
