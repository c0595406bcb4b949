// The output run of the print dialog into PDF: ten A2 landscape areas, one below the other,
// covering the radial network of 10,000 loads, each ticked for its plan and its network tables
// (target: at most 10 s for the board numbering, the plan file and the table file).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsPdfDruck.h"
#include "frmVerwaltungDruckBereiche.h"
#include "modDrucken.h"
#include "modDruckenPDF.h"
#include "modVTGlobal.h"

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTableWidget>
#include <benchmark/benchmark.h>

namespace {

void BM_AusgabelaufZehnBereiche(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    QTemporaryDir doku;
    kxp::InitPfade(QCoreApplication::applicationDirPath(), doku.path());
    QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
    clsNetz netz;
    beispiel::GrossesNetz(netz, static_cast<int>(state.range(0)));
    qint32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    netz.RectangleCompleteNet(c0, r0, c1, r1);
    kxpgrid::SetzeAktuellesNetz(&netz);
    modDrucken::InitDruckBereiche();
    const qint32 streifen = (r1 - r0 + 1 + 9) / 10;
    for (int i = 0; i < 10; ++i)
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &b) {
            b.blnBelegt = true;
            b.intBereichStatus = 2;
            b.lngX1 = c0;
            b.lngX2 = c1;
            b.lngY1 = r0 + i * streifen;
            b.lngY2 = std::min(r1, r0 + (i + 1) * streifen - 1);
            b.intBlattformat = 2;
            b.strAusrichtung = QStringLiteral("Q");
        });
    kxpgrid::frmVerwaltungDruckBereiche frm;
    frm.Init(nullptr);
    frm.AnsichtWechsel(1);
    QTableWidget *o = frm.gridDruckOptionen();
    for (int r = 0; r < o->rowCount(); ++r) {
        o->item(r, 0)->setCheckState(Qt::Checked);
        o->item(r, 1)->setCheckState(Qt::Checked);
    }
    kxpgrid::clsPdfDruck pdf;
    QString plan, tab;
    for (auto _ : state) {
        frm.Tabellen()->KnotenNummerieren();
        modDrucken::PDFStarten(&pdf, false);
        plan = frm.PlanAusgabe(QStringLiteral("kxp_bench"));
        modDrucken::PDFStarten(&pdf, true);
        tab = frm.TabellenAusgabe(QStringLiteral("kxp_bench"));
        modDrucken::PDFBeenden();
    }
    state.counters["Plan_kB"] = static_cast<double>(QFileInfo(plan).size()) / 1024.0;
    state.counters["Tab_kB"] = static_cast<double>(QFileInfo(tab).size()) / 1024.0;
    if (plan.isEmpty() || tab.isEmpty())
        state.SkipWithError("output run wrote no file");
    kxpgrid::SetzeAktuellesNetz(nullptr);
    modDrucken::InitDruckBereiche();
}
BENCHMARK(BM_AusgabelaufZehnBereiche)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
