// The rows of the selectivity table on radial networks of N = 1,000 and 10,000 loads, with every
// protective device rated (so each row searches its upstream device, across branches where
// needed). Target for N = 10,000: <= 200 ms. Run by hand:
// taskset -c 0 KXPGrid4_bench --benchmark_filter=Selektivitaet
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsSchutzgeraet.h"
#include "frmSelektivitaet.h"
#include "modRQCalc.h"

#include <benchmark/benchmark.h>

namespace {

void BM_SelektivitaetTabelle(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    kxpgrid::SetzeAktuellesNetz(&netz);
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    for (qint32 i = 1; i <= netz.colObjects.Count(); ++i)
        if (auto *s = dynamic_cast<clsSchutzgeraet *>(netz.colObjects.Item(i)))
            s->SelektivitaetStatus(1);
    size_t zeilen = 0;
    for (auto _ : state) {
        zeilen = kxpgrid::SelektivitaetsZeilen(netz).size();
        benchmark::DoNotOptimize(zeilen);
    }
    state.counters["Zeilen"] = static_cast<double>(zeilen);
    kxpgrid::SetzeAktuellesNetz(nullptr);
}
BENCHMARK(BM_SelektivitaetTabelle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
