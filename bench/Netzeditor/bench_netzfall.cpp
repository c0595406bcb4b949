// Network case: saving and loading a plan of about 10,000 elements (target: under 1 s each, on one
// core), in a copy of the empty project file.
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "Meldung.h"
#include "clsNetzfall.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Projektdatei {
    kxp::SkriptMeldungen meldungen;
    QTemporaryDir dir;
    kxp::DbVerbindung cnn;
    clsNetz netz;
    qint32 projekt = 0;
    explicit Projektdatei(int lasten)
    {
        if (!QCoreApplication::instance()) {
            static int argc = 1;
            static char name[] = "KXPGrid4_bench";
            static char *argv[] = {name, nullptr};
            new QCoreApplication(argc, argv);
        }
        const QString datei = dir.filePath(QStringLiteral("Haus.sqlite"));
        QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), datei);
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        kxp::OeffneDatei(datei, cnn, false);
        kxp::SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Projekt (ModulID) VALUES ('VORAVEV')"));
        projekt = 1;
        beispiel::GrossesNetz(netz, lasten);
    }
};

void BM_Speichern(benchmark::State &state)
{
    Projektdatei p(static_cast<int>(state.range(0)));
    for (auto _ : state)
        if (!kxp::clsNetzfall(p.cnn).Speichern(p.netz, p.projekt))
            state.SkipWithError("Speichern fehlgeschlagen");
    state.counters["Elemente"] = p.netz.colObjects.Count();
}
BENCHMARK(BM_Speichern)->Arg(1000)->Arg(8300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Laden(benchmark::State &state)
{
    Projektdatei p(static_cast<int>(state.range(0)));
    qint32 fall = 0;
    kxp::clsNetzfall(p.cnn).Speichern(p.netz, p.projekt, &fall);
    for (auto _ : state) {
        kxp::NetzfallLaden erg = kxp::clsNetzfall(p.cnn).Laden(fall);
        if (!erg)
            state.SkipWithError("Laden fehlgeschlagen");
        state.counters["Elemente"] = erg.Netz->colObjects.Count();
    }
}
BENCHMARK(BM_Laden)->Arg(1000)->Arg(8300)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace
