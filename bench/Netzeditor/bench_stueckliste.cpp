// Both bills of materials (per plant "0" and in total "1") of radial networks of N = 1,000 and
// 10,000 loads, built from the network each time as the window does. Targets for N = 10,000: both
// lists in <= 1 s; both printed into PDF files (built once more by the print run) in <= 3 s.
// Run by hand:
// taskset -c 0 KXPGrid4_bench --benchmark_filter=Stueckliste
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "GuiAnwendung.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsPdfDruck.h"
#include "clsStueckliste.h"
#include "modDruckDokumente.h"
#include "modDruckenPDF.h"

#include <QDir>
#include <QFileInfo>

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

void BM_StuecklisteBeidePdf(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    kxpgrid::SetzeAktuellesNetz(&netz);
    rechennetz::RadialNetz(netz, static_cast<int>(state.range(0)));
    kxpgrid::clsPdfDruck pdf;
    modDrucken::PDFStarten(&pdf, true);
    const QString dateien[2] = {QDir::temp().filePath(QStringLiteral("kxp_bench_StkA.pdf")),
                                QDir::temp().filePath(QStringLiteral("kxp_bench_StkG.pdf"))};
    for (auto _ : state)
        for (int i = 0; i < 2; ++i)
            modDrucken::StuecklisteDrucken(i == 0 ? QStringLiteral("0") : QStringLiteral("1"), false, dateien[i]);
    modDrucken::PDFBeenden();
    state.counters["PDF_kB"] = static_cast<double>(QFileInfo(dateien[0]).size() + QFileInfo(dateien[1]).size()) / 1024.0;
    kxpgrid::SetzeAktuellesNetz(nullptr);
}
BENCHMARK(BM_StuecklisteBeidePdf)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
