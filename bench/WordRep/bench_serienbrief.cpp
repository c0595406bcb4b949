// Mail merge of many records into the one-page sample template: merge in memory and write the
// package once. Target: 1,000 records in at most 2 s, and the time per record independent of the
// number of records (compare the per-record rate across the sizes).
#include "DocxPaket.h"
#include "modSerienbrief.h"
#include <benchmark/benchmark.h>

static void BM_Serienbrief(benchmark::State &state)
{
    kxp::docx::DocxPaket vorlage;
    if (!vorlage.Lesen(QStringLiteral(KXP_VORLAGE))) {
        state.SkipWithError("template missing");
        return;
    }
    const QStringList kopf{QStringLiteral("Anlage"), QStringLiteral("Verteilung"), QStringLiteral("Strom"),
                           QStringLiteral("Bemerkung"), QStringLiteral("Projekt")};
    QList<QStringList> saetze;
    for (int i = 0; i < state.range(0); ++i)
        saetze << QStringList{QStringLiteral("Halle %1").arg(i), QStringLiteral("UV %1").arg(i), QStringLiteral("63 A"),
                              QStringLiteral("Zeile 1\nZeile 2\t<&>"), QStringLiteral("Projekt %1").arg(i)};
    for (auto _ : state) {
        kxp::docx::DocxPaket p = vorlage;
        if (kxpdocgen::Mischen(p, kopf, saetze).Code != 0) {
            state.SkipWithError("merge failed");
            return;
        }
        benchmark::DoNotOptimize(p.ZuDaten());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Serienbrief)->Arg(10)->Arg(100)->Arg(1000)->Arg(4000)->Unit(benchmark::kMillisecond);
