// The calculation on radial networks of N = 100, 1,000 and 10,000 loads (transformer feed-in, main
// board, N/20 sub-boards behind a fuse and a 30 m five-core cable, 20 final boards per sub-board
// behind a miniature circuit breaker and a 15 m three-core cable, one load per final board):
// building the records, the load flow (with its record copies and conductor check) and the
// short-circuit currents, measured separately. Targets on one core for N = 10,000: records <= 5 ms,
// load flow <= 10 ms, short-circuit currents <= 3 ms, memory <= 2 KB per element (network, records
// and the module's copies together). Each run prints the time per element (je_Element): it
// stays flat from 1,000 to 10,000 loads when a step grows linearly with the plan.
// Run by hand: taskset -c 0 KXPGrid4_bench --benchmark_filter=Calc
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modRQCalc.h"

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <memory>

namespace {

size_t HeapBelegt()
{
    return mallinfo2().uordblks;
}

// The network of one size, built once per benchmark, as the current network with the check list
// initialised; message boxes are recorded rather than shown.
struct Umgebung {
    kxp::SkriptMeldungen meldungen;
    std::unique_ptr<clsNetz> netz;
    rechennetz::RadialNetzInfo info;
    size_t bytes = 0; // heap held by the network, its records and the module's copies

    explicit Umgebung(int lasten)
    {
        modRQCalc::InitBerechnung();
        modRQCalc::InstalliereBerechnung();
        const size_t vorher = HeapBelegt();
        netz = std::make_unique<clsNetz>();
        kxpgrid::SetzeAktuellesNetz(netz.get());
        info = rechennetz::RadialNetz(*netz, lasten);
        netz->RechendatenAufbauen();
        const udtRechendaten &d = netz->Rechendaten();
        modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                    d.Verbraucher);
        bytes = HeapBelegt() - vorher;
    }
    ~Umgebung()
    {
        // The module's copies refer to the elements: empty them before the network goes.
        modRQCalc::RechendatenLaden(0, 0, 0, std::vector<udtKnoten>(1), std::vector<udtZweig>(1),
                                    std::vector<udtVerbraucher>(1));
        kxpgrid::SetzeAktuellesNetz(nullptr);
        netz.reset();
    }
    udtRechendaten &Daten() { return const_cast<udtRechendaten &>(netz->Rechendaten()); }
    void Zaehler(benchmark::State &state) const
    {
        state.counters["Lasten"] = info.lasten;
        state.counters["Elemente"] = info.elemente;
        state.counters["Bytes_je_Element"] = static_cast<double>(bytes) / info.elemente;
        // Time per element of one iteration (the rate inverted, printed in s with its prefix).
        state.counters["je_Element"] =
            benchmark::Counter(static_cast<double>(info.elemente),
                               benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    }
};

void BM_CalcRechendatenAufbau(benchmark::State &state)
{
    Umgebung u(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        u.netz->RechendatenAufbauen();
        benchmark::DoNotOptimize(u.netz->Rechendaten().lngAnzKnoten);
    }
    u.Zaehler(state);
}
BENCHMARK(BM_CalcRechendatenAufbau)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CalcLastfluss(benchmark::State &state)
{
    Umgebung u(static_cast<int>(state.range(0)));
    bool ok = true;
    for (auto _ : state) {
        udtRechendaten &d = u.Daten();
        ok = modRQCalc::Berechnung(QStringLiteral("kalvex pro - Berechnung"), d.lngAnzKnoten, d.lngAnzZweige,
                                   d.lngAnzVerbraucher, d.Knoten, d.Zweige, d.Verbraucher) &&
             ok;
    }
    if (!ok || !u.meldungen.Texte().isEmpty())
        state.SkipWithError("Lastfluss nicht konvergiert");
    u.Zaehler(state);
    state.counters["Sweeps"] = modRQCalc::LetzteSweepAnzahl();
}
BENCHMARK(BM_CalcLastfluss)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_CalcKurzschluss(benchmark::State &state)
{
    Umgebung u(static_cast<int>(state.range(0)));
    bool ok = true;
    for (auto _ : state)
        ok = modRQCalc::KurzschlussstromBerechnen() && ok;
    if (!ok)
        state.SkipWithError("Kurzschlussstroeme nicht berechnet");
    u.Zaehler(state);
}
BENCHMARK(BM_CalcKurzschluss)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
