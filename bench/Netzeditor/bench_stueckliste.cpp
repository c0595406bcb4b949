// Both bills of materials (per plant "0" and in total "1") of radial networks of N = 1,000 and
// 10,000 loads, built from the network each time as the window does. Target for N = 10,000: both
// lists in <= 1 s. Run by hand:
// taskset -c 0 KXPGrid4_bench --benchmark_filter=Stueckliste
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsStueckliste.h"

#include <benchmark/benchmark.h>

namespace {

void BM_StuecklisteBeideListen(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    kxpgrid::SetzeAktuellesNetz(&netz);
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    double zeilen = 0;
    for (auto _ : state) {
        for (const char *typ : {"0", "1"}) {
            kxpgrid::clsStueckliste liste;
            benchmark::DoNotOptimize(liste.Aufbauen(netz, QString::fromLatin1(typ)));
            zeilen += static_cast<double>(liste.Zeilen().Anzahl());
            liste.Freigeben();
        }
    }
    state.counters["Zeilen"] = benchmark::Counter(zeilen, benchmark::Counter::kAvgIterations);
    kxpgrid::SetzeAktuellesNetz(nullptr);
}
BENCHMARK(BM_StuecklisteBeideListen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
