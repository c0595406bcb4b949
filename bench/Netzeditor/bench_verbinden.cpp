// Linking elements with the real element classes: one board with very many loads (each link costs
// the same however many outputs the board already has) and pasting a deep sub-network from the
// copy buffer (a chain of boards, each behind a branch with a fuse). Targets on one core:
// 1,000,000 loads on one board <= 5 s (creating, registering and linking them), pasting a
// 100,000-deep chain <= 2 s. Each run prints the time per link (je_Verbindung), which stays flat
// as the plan grows when linking is constant time.
// Run by hand: taskset -c 0 KXPGrid4_bench --benchmark_filter=Verbinden
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsTeilnetzBuffer.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

#include <benchmark/benchmark.h>
#include <optional>
#include <stdexcept>

namespace {

qint32 Neu(clsNetz &netz, short klasse) { return netz.AddObject(klasse, QString(), 0, 0, QString()); }

void VerbindeOderStopp(clsNetz &netz, qint32 von, qint32 nach, qint32 klemme)
{
    if (!netz.Connect(von, nach, klemme))
        throw std::runtime_error("Verbindung abgelehnt");
}

// The main board with `lasten` loads, one per output, linked in output order.
void EineVerteilung(clsNetz &netz, int lasten)
{
    netz.Create();
    auto &haupt = dynamic_cast<clsVerteilung &>(*netz.GetObjectByID(2, false));
    for (int k = 1; k <= lasten; ++k) {
        const qint32 a = k <= haupt.AnzahlAbgaenge() ? k : haupt.AddAbgang_Ende();
        VerbindeOderStopp(netz, 2, Neu(netz, KlassenID::Verbraucher), a);
    }
}

void BM_VerbindenEineVerteilung(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    const int lasten = static_cast<int>(state.range(0));
    for (auto _ : state) {
        std::optional<clsNetz> netz(std::in_place);
        kxpgrid::SetzeAktuellesNetz(&*netz);
        EineVerteilung(*netz, lasten);
        benchmark::DoNotOptimize(netz->colObjects.Count());
        state.PauseTiming(); // tearing the network down is not part of the measurement
        kxpgrid::SetzeAktuellesNetz(nullptr);
        netz.reset();
        state.ResumeTiming();
    }
    state.counters["je_Verbindung"] = benchmark::Counter(
        lasten, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VerbindenEineVerteilung)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

// A chain of `tiefe` boards below output 1 of the main board, each fed by a branch with a fuse;
// returns the chain's first branch.
qint32 Kette(clsNetz &netz, int tiefe)
{
    netz.Create();
    qint32 oben = 2;
    qint32 erster = -1;
    for (int t = 0; t < tiefe; ++t) {
        const qint32 z = Neu(netz, KlassenID::Zweig);
        dynamic_cast<clsZweig &>(*netz.GetObjectByID(z, false)).Set_ZweigObjects({Neu(netz, KlassenID::Sicherung)});
        auto &v = dynamic_cast<clsVerteilung &>(*netz.GetObjectByID(oben, false));
        if (v.AnzahlAbgaenge() < 1)
            v.AddAbgang_Ende();
        VerbindeOderStopp(netz, oben, z, 1);
        oben = Neu(netz, KlassenID::Verteilung);
        VerbindeOderStopp(netz, z, oben, 1);
        if (erster < 0)
            erster = z;
    }
    return erster;
}

void BM_VerbindenTeilnetzEinfuegen(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    const int tiefe = static_cast<int>(state.range(0));
    clsNetz quelle;
    kxpgrid::SetzeAktuellesNetz(&quelle);
    const qint32 start = Kette(quelle, tiefe);
    // The buffer takes the part in the order of the network's walk, as the editor's copy does.
    clsTeilnetzBuffer puffer;
    puffer.Reset(1, QStringLiteral("Kette"), false);
    auto verbindung = quelle.ObjectFound.Verbinde([&](qint32 id, short, qint32, bool &) {
        puffer.AddObject(quelle.GetObjectByID(id, false), id == start);
    });
    quelle.CollectSubtree(quelle.GetObjectByID(start, false));
    quelle.ObjectFound.Trenne(verbindung);
    qint32 elemente = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<clsNetz> ziel(std::in_place);
        ziel->Create();
        kxpgrid::SetzeAktuellesNetz(&*ziel);
        auto *haupt = dynamic_cast<clsVerteilung *>(ziel->GetObjectByID(2, false));
        if (haupt->AnzahlAbgaenge() < 1)
            haupt->AddAbgang_Ende();
        state.ResumeTiming();
        if (!puffer.PasteInto(*ziel, haupt, 1))
            state.SkipWithError("Einfügen gescheitert");
        state.PauseTiming();
        elemente = ziel->colObjects.Count();
        kxpgrid::SetzeAktuellesNetz(nullptr);
        ziel.reset();
        state.ResumeTiming();
    }
    kxpgrid::SetzeAktuellesNetz(nullptr);
    state.counters["Elemente"] = elemente;
    state.counters["je_Element"] = benchmark::Counter(
        puffer.Anzahl(), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_VerbindenTeilnetzEinfuegen)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
