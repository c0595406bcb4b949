// The main window on a plan of about 10,000 elements: opening it through the plan chooser (choice,
// load, fit, first drawing; target at most 1.5 s) and saving it with F2 (target at most 1.5 s).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "../../tests/host/TestArchiv.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "clsNetzfall.h"
#include "ctlNetz.h"
#include "frmSpannungsfall.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

struct Hauptfenster {
    kxp::SkriptMeldungen meldungen;
    QTemporaryDir dir;
    hosttest::Archiv archiv;
    std::unique_ptr<frmSpannungsfall> frm;
    int elemente = 0;

    explicit Hauptfenster(int lasten)
    {
        if (!QApplication::instance()) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
            static int argc = 1;
            static char name[] = "KXPGrid4Start_bench";
            static char *argv[] = {name, nullptr};
            new QApplication(argc, argv);
        }
        kxp::InitPfade(QStringLiteral(KXP_PROGRAM_DIR), dir.path());
        const QString datei = dir.filePath(QStringLiteral("Haus.sqlite"));
        QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), datei);
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        kxp::ProjektDatenbank &p = kxp::Projektdatenbank();
        kxp::OeffneDatei(datei, p.Verbindung, false);
        p.Pfad = datei;
        kxp::SqlAusfuehren(p.Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('VORAVEV', 'Gross')"));
        {
            clsNetz netz;
            beispiel::GrossesNetz(netz, lasten);
            elemente = netz.colObjects.Count();
            kxp::clsNetzfall(p.Verbindung).Speichern(netz, 1, &archiv.fallID);
        }
        archiv.beimLaden = [](QString &name, bool &) {
            name = QStringLiteral("Gross");
            return 1;
        };
        archiv.beimSpeichern = [](qint32 id, bool &, QString &name, bool &) {
            name = QStringLiteral("Gross");
            return id;
        };
        kxpgrid::SetzeProjekt(&archiv);
        frmSpannungsfall::SetzeDateiWahl([](QWidget *, const QString &) { return QString(); });
        frm = std::make_unique<frmSpannungsfall>();
        frm->resize(1280, 900);
        frm->show();
        QCoreApplication::processEvents();
    }
    ~Hauptfenster()
    {
        frm.reset();
        kxpgrid::SetzeProjekt(nullptr);
        kxp::Projektdatenbank().Verbindung.Schliessen();
    }
};

void BM_PlanOeffnen(benchmark::State &state)
{
    Hauptfenster h(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        h.frm->Editor()->Changed(false);
        h.frm->Menue(QStringLiteral("mnuAnlagenplanVerwaltung"))->trigger();
        QCoreApplication::processEvents();
        if (kxpgrid::AktuelleProjektID() != 1)
            state.SkipWithError("Plan nicht geladen");
    }
    state.counters["Elemente"] = h.elemente;
}
BENCHMARK(BM_PlanOeffnen)->Arg(8300)->Unit(benchmark::kMillisecond)->MinTime(3.0);

void BM_PlanSpeichernF2(benchmark::State &state)
{
    Hauptfenster h(static_cast<int>(state.range(0)));
    h.frm->Menue(QStringLiteral("mnuAnlagenplanVerwaltung"))->trigger();
    for (auto _ : state) {
        h.frm->Editor()->Changed(true);
        h.frm->Menue(QStringLiteral("mnuAnlagenplanSpeichern"))->trigger();
        if (h.frm->Editor()->Changed())
            state.SkipWithError("Speichern fehlgeschlagen");
    }
    state.counters["Elemente"] = h.elemente;
}
BENCHMARK(BM_PlanSpeichernF2)->Arg(8300)->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
