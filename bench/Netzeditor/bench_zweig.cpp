// Branch editor on a plan whose edited branch feeds 10,000 loads (500 sub-boards of 20 loads, all
// on L1): OK with the phase change L1 -> L2 carried downstream (target: 100 ms), and opening the
// editor on plans of 100 and 10,000 loads (should not grow with the plan).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "Meldung.h"
#include "ctlAnschluss.h"
#include "frmZweig.h"

#include <benchmark/benchmark.h>

namespace {

// Feed-in, main board, the edited branch at output 1 and below its end board `lasten` loads.
struct Plan {
    clsNetz netz;
    explicit Plan(int lasten)
    {
        netz.Create();
        beispiel::Bauer b(netz);
        const LeiterFlags l1{false, true, false, false};
        const qint32 uv = b.Unterverteilung(2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("UV"));
        netz.GetObjectByID(AmAbgang(2), false)->Set_Verschaltung(0, l1, 1);
        for (int nr = 0, u = 1; nr < lasten; ++u) {
            const qint32 uu = b.Unterverteilung(uv, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                                QStringLiteral("UV%1").arg(u));
            netz.GetObjectByID(AmAbgang(uv, u), false)->Set_Verschaltung(0, l1, 1);
            for (int k = 0; k < 20 && nr < lasten; ++k, ++nr)
                netz.GetObjectByID(b.Last(uu, QStringLiteral("L%1").arg(nr)), false)->Set_Verschaltung(0, l1, 1);
        }
    }
    qint32 AmAbgang(qint32 board, qint32 abgang = 1)
    {
        qint32 id = -1;
        dynamic_cast<clsVerteilung *>(netz.GetObjectByID(board, false))->Get_ConnectionAbgang(abgang, id);
        return id;
    }
};

void BM_UebernehmenMitWeitergabe(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    Plan plan(10000);
    bool aufL2 = true;
    for (auto _ : state) {
        state.PauseTiming();
        kxpgrid::frmZweig f;
        f.Init(&plan.netz, plan.netz.GetObjectByID(2, false), 1);
        f.Anschluss()->InitVerschaltung(0, !aufL2, aufL2, false);
        meldungen.Antworte(kxp::MsgAntwort::Ja);
        state.ResumeTiming();
        f.GetDaten();
        aufL2 = !aufL2;
    }
    state.counters["Elemente"] = plan.netz.colObjects.Count();
}
BENCHMARK(BM_UebernehmenMitWeitergabe)->Unit(benchmark::kMillisecond);

void BM_Oeffnen(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    Plan plan(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        kxpgrid::frmZweig f;
        f.Init(&plan.netz, plan.netz.GetObjectByID(2, false), 1);
        benchmark::DoNotOptimize(f.Anzahl());
    }
}
BENCHMARK(BM_Oeffnen)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace
