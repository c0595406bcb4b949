// Layout plan of a board with 300 devices and 60 layout items inside a network of 10,000 loads:
// a redraw at zoom 1 with raster (target: well under 30 ms on one core) and a layout check (a few
// milliseconds). Run with taskset -c 0.
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "Meldung.h"
#include "clsVAPEinfach.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"
#include "clsZweig.h"
#include "clsVAPObjekt.h"
#include "modAPIDeclare.h"

#include <QImage>
#include <benchmark/benchmark.h>

namespace {

struct Aufbauplan {
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    qint32 vp = 0;
    kxp::MemDC mem;

    Aufbauplan()
    {
        beispiel::GrossesNetz(netz, 10000);
        vp = netz.VP_Add(QStringLiteral("UV1"), QStringLiteral("UV1"), 0);
        clsVerteilerplan &p = Plan();
        p.VAP_SetParam(2000, 3000);
        // 20 fields of 10 rows, 10 meter places, 10 terminal blocks, 10 ducts, 10 general components.
        std::vector<qint32> felder;
        for (int i = 0; i < 60; ++i) {
            const short klasse = i < 20   ? VAPKlasse::Verteilerfeld
                                 : i < 30 ? VAPKlasse::Zaehlerplatz
                                 : i < 40 ? VAPKlasse::Klemme
                                 : i < 50 ? VAPKlasse::Kabelkanal
                                          : VAPKlasse::Allgemein;
            const qint32 id = p.VAP_AddObject(klasse, QStringLiteral("O%1").arg(i), 0);
            clsVAPObjekt *o = p.VAP_GetObjectByID(id);
            const int spalte = i % 10, zeile = i / 10;
            o->Set_HoeheBreite(klasse == VAPKlasse::Verteilerfeld ? 300 : 100, 280);
            o->Set_Position(static_cast<float>(10 + spalte * 295), static_cast<float>(10 + zeile * 330));
            if (klasse == VAPKlasse::Verteilerfeld)
                felder.push_back(id);
        }
        // The main board gets 100 more branches of three devices each, 15 devices on every field.
        clsNetzElement &uv = *netz.GetObjectByID(2, false);
        uv.VerteilerplanID(vp);
        for (int k = 0; k < 100; ++k) {
            const qint32 z = netz.AddObject(KlassenID::Zweig, QStringLiteral("Z%1").arg(k), 0, 0, QString());
            std::vector<qint32> ids;
            for (short klasse : {KlassenID::Leitungsschutzschalter, KlassenID::Leitungsschutzschalter,
                                 KlassenID::Fehlerstromschutzschalter})
                ids.push_back(netz.AddObject(klasse, QStringLiteral("G"), 0, 0, QString()));
            dynamic_cast<clsZweig &>(*netz.GetObjectByID(z, false)).Set_ZweigObjects(ids);
            netz.Connect(uv.ID(), z, uv.AddAbgang_Ende());
            netz.GetObjectByID(z, false)->VerteilerplanID(vp);
            for (size_t j = 0; j < ids.size(); ++j) {
                const int n = k * 3 + static_cast<int>(j);
                clsNetzElement &g = *netz.GetObjectByID(ids[j], false);
                const qint32 feld = felder[static_cast<size_t>(n / 15)];
                float x = 0, y = 0;
                p.VAP_GetObjectByID(feld)->Get_Position(x, y);
                g.VerteilerplanID(vp);
                g.VAPReferenz(feld);
                g.VAPReiheneinbau(true);
                g.Set_VAPHoeheBreite(150, 18);
                g.Set_VAPPosition(x + 20 + (n % 15) * 18, y + 20);
            }
        }
        p.VAP_Init();
        kxp::gdiCreateMemDC(1600, 1200, mem);
        p.TempDrawDc(mem);
    }
    ~Aufbauplan()
    {
        Plan().TempDrawDc(kxp::MemDC{});
        kxp::gdiReleaseMemDC(mem);
    }
    clsVerteilerplan &Plan() { return *netz.VP_ByID(vp); }
};

void BM_VAPZeichnen(benchmark::State &state)
{
    Aufbauplan a;
    clsVerteilerplan &p = a.Plan();
    p.ZoomFaktor(1.0f);
    p.VAP_SetDrawParam(0, 0, 1600, 1200, true);
    QImage pb(1600, 1200, QImage::Format_RGB32);
    for (auto _ : state)
        p.VAP_Draw(&pb, nullptr, true, false);
    state.counters["Elemente"] = a.netz.colObjects.Count();
}
BENCHMARK(BM_VAPZeichnen)->Unit(benchmark::kMillisecond);

void BM_VAPPruefen(benchmark::State &state)
{
    Aufbauplan a;
    clsVerteilerplan &p = a.Plan();
    for (auto _ : state) {
        bool ausserhalb = false;
        p.VAP_StatusReset();
        benchmark::DoNotOptimize(p.VAP_Check(ausserhalb));
    }
}
BENCHMARK(BM_VAPPruefen)->Unit(benchmark::kMillisecond);

} // namespace
