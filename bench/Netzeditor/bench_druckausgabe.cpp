// The output run of the print dialog into PDF: ten A2 landscape areas, one below the other,
// covering the radial network of 10,000 loads, each ticked for its plan and its network tables
// (target: at most 10 s for the board numbering, the plan file and the table file).
// A house of eight flats of twelve circuits (about 500 elements) on one A2 print area, its names
// short (0) and long (1): the long names must be placed at about the cost of the short ones
// (target: at most 1 s on one core).
// One board of 1,000 circuits (and of 500), each a circuit breaker and a cable to its load, on one
// A2 print area (target: at most 1 s on one core; twice the circuits at most twice the time).
// A chain of 240 sub-boards (and of 120), each with two circuits and the feeder of the next, on one
// A2 print area (target: at most 5 s on one core; twice the depth at most twice the time).
#include "../../tests/Netzeditor/diagramm/BeispielNetze.h"
#include "GuiAnwendung.h"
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
#include <algorithm>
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
// The whole network on one A2 portrait sheet, 10 mm from its corner, every label ticked, at the
// scale at which the area fills the usable 400 x 554 mm: the section output alone.
void AufA2(benchmark::State &state, clsNetz &netz, const QString &titel)
{
    qint32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
    netz.RectangleCompleteNet(c0, r0, c1, r1);
    c1 += 6; // the paper right of the loads, where their names stand
    const float zelle = std::min(400.0f / static_cast<float>(c1 - c0 + 1), 554.0f / static_cast<float>(r1 - r0 + 1));
    kxpgrid::clsPdfDruck pdf;
    modDrucken::PDFStarten(&pdf, false);
    const QString datei = QDir::temp().filePath(QStringLiteral("kxp_bench_a2.pdf"));
    bool ok = true;
    for (auto _ : state) {
        pdf.DokumentBeginnen(datei);
        modDrucken::PDFNeueSeite(420, 594);
        ok = ok && netz.NetSelection_Print(QStringLiteral("PDF_FILE"), c0, c1, r0, r1, zelle * (c1 - c0 + 1),
                                           zelle * (r1 - r0 + 1), 10, 10, true, true, true, titel, 1, 1, datei);
        pdf.SeiteBeenden();
        pdf.DokumentBeenden();
    }
    modDrucken::PDFBeenden();
    state.counters["Zeilen"] = r1 - r0 + 1;
    state.counters["Spalten"] = c1 - c0 + 1;
    if (!ok)
        state.SkipWithError("section output failed");
}
void BM_WohnhausAufA2(benchmark::State &state)
{
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    beispiel::Wohnhaus(netz, 8, 12, state.range(0) != 0);
    AufA2(state, netz, QStringLiteral("Wohnhaus"));
    netz.DeleteAll();
}
void BM_GrosserVerteilerAufA2(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    netz.Create();
    beispiel::Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung},
                                        QStringLiteral("UV Produktionshalle"));
    for (int k = 1; k <= state.range(0); ++k) {
        const qint32 knoten = b.Unterverteilung(uv, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                                QStringLiteral("Stromkreis %1 Maschine").arg(k));
        b.Last(knoten, QStringLiteral("Maschine %1").arg(k));
    }
    AufA2(state, netz, QStringLiteral("Produktionshalle"));
    netz.DeleteAll();
}
void BM_KetteVonUnterverteilungenAufA2(benchmark::State &state)
{
    kxpbench::GuiAnwendung();
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    netz.Create();
    beispiel::Bauer b(netz);
    netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
    qint32 v = 2;
    // Numbered with three digits ("UV 007"), so that a chain twice as long holds twice the same
    // boards: with growing numbers most names of the longer chain would be a character longer,
    // fit their rooms less often and take the wider searches, which measures the names, not the
    // chain's length.
    const auto nr = [](int i) { return QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')); };
    for (int t = 1; t <= state.range(0); ++t) {
        v = b.Unterverteilung(v, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("UV %1").arg(nr(t)));
        for (int k = 1; k <= 2; ++k) {
            const qint32 knoten = b.Unterverteilung(v, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                                    QStringLiteral("Stromkreis %1.%2").arg(nr(t)).arg(k));
            b.Last(knoten, QStringLiteral("Last %1.%2").arg(nr(t)).arg(k));
        }
    }
    AufA2(state, netz, QStringLiteral("Kette"));
    netz.DeleteAll();
}
BENCHMARK(BM_GrosserVerteilerAufA2)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_KetteVonUnterverteilungenAufA2)->Arg(120)->Arg(240)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_WohnhausAufA2)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK(BM_AusgabelaufZehnBereiche)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
