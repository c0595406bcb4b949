// Board plans on the 10,000-load network with ten plans: root search, selection marking and release
// of one plan (target: well under 10 ms each), a walk of the network with ten plans against none
// (the plans must not add to it), and saving and loading a plan of 500 layout items (a few ms).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "Meldung.h"
#include "clsVAPEinfach.h"
#include "clsVerteilerplan.h"
#include "modDB.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct PlanNetz {
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    std::vector<qint32> plaene;
    // Plan k holds sub-board UVk with its branch devices and loads.
    explicit PlanNetz(int anzahlPlaene)
    {
        beispiel::GrossesNetz(netz, 10000);
        for (int k = 1; k <= anzahlPlaene; ++k) {
            const qint32 vp = netz.VP_Add(QStringLiteral("UV%1").arg(k), QStringLiteral("UV%1").arg(k), 0);
            plaene.push_back(vp);
            for (const auto &o : netz.colObjects)
                if (o->ClassID() == KlassenID::Verteilung && o->Name() == QStringLiteral("UV%1").arg(k))
                    Mitglieder(*o, vp);
        }
    }
    void Mitglieder(clsNetzElement &uv, qint32 vp)
    {
        uv.VerteilerplanID(vp);
        std::vector<qint32> out, kl;
        uv.Get_ConnectionsOUT(out, kl);
        for (qint32 id : out)
            if (clsNetzElement *o = netz.GetObjectByID(id, false))
                o->VerteilerplanID(vp);
    }
    clsVerteilerplan &Plan(int i) { return *netz.VP_ByID(plaene[static_cast<size_t>(i)]); }
};

void BM_RootSearch(benchmark::State &state)
{
    PlanNetz b(10);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.Plan(5).VAP_Init());
    state.counters["Elemente"] = b.netz.colObjects.Count();
}
BENCHMARK(BM_RootSearch)->Unit(benchmark::kMillisecond);

void BM_InitSelection(benchmark::State &state)
{
    PlanNetz b(10);
    for (auto _ : state)
        b.Plan(5).InitSelection();
}
BENCHMARK(BM_InitSelection)->Unit(benchmark::kMillisecond);

void BM_Dispose(benchmark::State &state)
{
    PlanNetz b(10);
    b.Plan(5).VAP_Init();
    clsNetzElement *uv = b.Plan(5).Root();
    for (auto _ : state) {
        b.Plan(5).Dispose();
        state.PauseTiming();
        b.Mitglieder(*uv, b.plaene[5]);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Dispose)->Unit(benchmark::kMillisecond);

// A whole walk of the network with 0 and with 10 plans: the same cost.
void BM_Walk(benchmark::State &state)
{
    PlanNetz b(static_cast<int>(state.range(0)));
    for (auto _ : state)
        b.netz.CollectSubtree(b.netz.ObjectRoot());
}
BENCHMARK(BM_Walk)->Arg(0)->Arg(10)->Unit(benchmark::kMillisecond);

struct PlanDatei {
    QTemporaryDir dir;
    kxp::DbVerbindung cnn;
    clsNetz netz;
    PlanDatei()
    {
        const QString datei = dir.filePath(QStringLiteral("projekt.sqlite"));
        QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), datei);
        QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        kxp::OeffneDatei(datei, cnn, false);
        netz.VP_Add(QStringLiteral("UV1"), QStringLiteral("UV1"), 1);
        clsVerteilerplan &p = *netz.VP_ByID(1);
        for (int i = 0; i < 500; ++i) {
            const qint32 id = p.VAP_AddObject(static_cast<short>(1001 + i % 5), QStringLiteral("O%1").arg(i), -1);
            p.VAP_GetObjectByID(id)->Set_Position(static_cast<float>(i), 10);
        }
    }
};

void BM_Save500(benchmark::State &state)
{
    PlanDatei d;
    for (auto _ : state) {
        kxp::DbTransaktion t(d.cnn);
        benchmark::DoNotOptimize(d.netz.VP_ByID(1)->Save(d.cnn, 1));
        state.PauseTiming();
        t.Rollback();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Save500)->Unit(benchmark::kMillisecond);

void BM_Load500(benchmark::State &state)
{
    PlanDatei d;
    d.netz.VP_ByID(1)->Save(d.cnn, 1);
    for (auto _ : state) {
        state.PauseTiming();
        clsNetz n;
        n.VP_Add(QStringLiteral("X"), QStringLiteral("Y"), 1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(n.VP_ByID(1)->Load(d.cnn, 1));
    }
}
BENCHMARK(BM_Load500)->Unit(benchmark::kMillisecond);

} // namespace
