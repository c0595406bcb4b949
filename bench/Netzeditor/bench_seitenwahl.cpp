// Page selection and result list on radial networks of 1,000 and 10,000 loads: building the page
// tree (branch records found by their feeding board), rendering the table page of one sub-board
// as a bitmap (the same cost at either size: only the partial network is walked), and opening the
// calculation list (target for 10,000 loads: at most 1 s).
// Run by hand: KXPGrid4_bench --benchmark_filter=Seiten\|Liste
#include "../../tests/Netzeditor/calcwin/DruckUmgebung.h"
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "FensterRegister.h"
#include "GuiAnwendung.h"
#include "IfrmListen.h"
#include "IfrmSelPrint.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modNetzPrint.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

void BM_SeitenBaum(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmSelPrint>(nullptr);
        frm->Init(&netz);
        benchmark::DoNotOptimize(frm.get());
    }
    netz.DeleteAll();
}
BENCHMARK(BM_SeitenBaum)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SeitenTabelle(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    std::vector<qint32> out, kl;
    netz.GetObjectByID(2, false)->Get_ConnectionsOUT(out, kl);
    QTemporaryDir tmp;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.path();
    druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus);
    kxpgrid::NetzTabelle tab;
    for (auto _ : state) {
        netz.PrintRun(true);
        tab.Sammeln(netz, 2, 1, druck.picAusgabe());
        netz.PrintRun(false);
        druck.NetzTabelleSeiten(tab, QStringLiteral("UV 1"), 1);
        druck.SeitenlisteLeeren();
    }
    state.counters["Zeilen"] = tab.Leitungen.Anzahl() - 1;
    netz.DeleteAll();
}
BENCHMARK(BM_SeitenTabelle)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_ListeOeffnen(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    drucktest::Host host;
    clsNetz netz;
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    // The calculation list (result state 1).
    kxpgrid::SetzeStatusAktuell(1);
    for (auto _ : state) {
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
        frm->Init(&netz, &host);
        benchmark::DoNotOptimize(frm.get());
    }
    kxpgrid::SetzeStatusAktuell(0);
    netz.DeleteAll();
}
BENCHMARK(BM_ListeOeffnen)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
