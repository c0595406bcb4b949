// The whole plant check of the radial network of 10,000 loads (the calculation benchmark's
// network: N/20 sub-boards behind an NH00 gL 63 A fuse, 20 final boards each behind a B16
// miniature circuit breaker): load flow, conductor check, grading, voltage drop and cable
// overcurrent, load checks, short-circuit currents, disconnection conditions, device wiring, core
// counts and selectivity, with the shipped protective-device and selectivity catalogues. Target on
// one core: <= 100 ms at 10,000 loads, the curves of every catalogue device loaded once per run.
// The step-by-step run prints each step's CPU ms (the records build and their hand-over to the
// calculation apart) and the whole run's time per element at 1,000 and 10,000 loads, so that
// linear growth shows as a flat time per element.
// The same for a chain of boards (BM_PruefungKette, see there).
// The radial network in a TT system (BM_PruefungTT, both editions: B16 final circuits, whose trip
// currents are read off their curves) costs at most about 1.5 times its TN run (BM_Pruefung).
// A plan with one element ID of 1 500 000 000 (BM_PruefungGrosseID) costs what the same plan with
// small IDs costs, in time and memory (its peak resident memory is a counter: run it alone).
// Run by hand: taskset -c 0 KXPGrid4_bench --benchmark_filter=Pruefung
#include "../../tests/Netzeditor/support/RechenNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "frmPruefung.h"
#include "modRQCalc.h"
#include "modRQCalc_Pruefung.h"
#include "modVTGlobal.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

// Catalogue entries of the shipped catalogue: NH00 gL 63 A, LS B 16 A.
constexpr qint32 kNH00_gL_63 = 1110;
constexpr qint32 kLS_B_16 = 204;

// Message boxes are answered by the scripted message service and the results dialog at the end
// of the check is counted instead of shown: nothing waits for a user.
struct Umgebung {
    QTemporaryDir doku;
    kxp::SkriptMeldungen meldungen;
    int anzeigen = 0; // results displays the check asked for
    std::unique_ptr<_clsQZSchutz> schutz;
    std::unique_ptr<clsNetz> netz;

    // The radial network of `lasten` loads, or with blnKette a chain of that many boards in the
    // earthing system given; with the system "breit" one board feeding that many final boards, with
    // "TT" or "TT2007" the radial network in a TT system (edition 1997-01 or 2007-06). With
    // lngGrosseID > 0 the radial network gets one more final board, with that ID, behind a B16.
    explicit Umgebung(int lasten, bool blnKette = false, const QString &system = QStringLiteral("TN"),
                      qint32 lngGrosseID = 0)
    {
        static int argc = 1;
        static char name[] = "KXPGrid4_bench";
        static char *argv[] = {name, nullptr};
        if (!QCoreApplication::instance())
            new QCoreApplication(argc, argv);
        kxp::InitPfade(QCoreApplication::applicationDirPath(), doku.path());
        // The catalogues of the build's program folder, copied into the data folder.
        kxp::KopiereDatendateien();
        schutz = ErzeugeQZSchutz();
        kxpgrid::SetzeSchutz(schutz.get());
        modRQCalc::InitBerechnung();
        modRQCalc::InstalliereBerechnung();
        modRQCalc::SetzePruefungAnzeigen([this] { ++anzeigen; });
        netz = std::make_unique<clsNetz>();
        kxpgrid::SetzeAktuellesNetz(netz.get());
        kxpgrid::SetzeVDE_neu(system == QStringLiteral("TT2007"));
        if (blnKette) {
            rechennetz::KettenNetz(*netz, lasten, system);
        } else if (system == QStringLiteral("breit")) {
            rechennetz::BreitNetz(*netz, lasten);
        } else {
            rechennetz::RadialNetz(*netz, lasten);
            if (system.startsWith(QStringLiteral("TT")))
                netz->Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
        }
        if (lngGrosseID > 0) {
            rechennetz::Bauer b(*netz);
            const rechennetz::Kabel dreiadrig{0.11115, 0.0015, 15, 2.5, QStringLiteral("3x2,5")};
            const qint32 z = b.Zweig(2, rechennetz::Einphasig(1), {KlassenID::Leitungsschutzschalter}, &dreiadrig);
            const qint32 v = netz->AddObject(KlassenID::Verteilung, QString(), lngGrosseID, 0, QString());
            if (v != lngGrosseID || !netz->Connect(z, v, 1))
                throw std::runtime_error("Verteilung mit großer ID nicht angelegt");
            b.Last(v, rechennetz::Einphasig(1), 100, 0.95, true);
        }
        // Every fuse, house connection box and miniature circuit breaker gets its catalogue
        // entry: the chain's pairs of equal fuses at ever smaller fault currents are compared by
        // their curves as a real plan's would be.
        for (const clsNetzElementPtr &o : netz->colObjects)
            if (auto *s = dynamic_cast<clsSicherung *>(o.get()))
                s->SicherungID(s->ClassID() == KlassenID::Leitungsschutzschalter ? kLS_B_16 : kNH00_gL_63);
    }
    ~Umgebung()
    {
        modRQCalc::RechendatenLaden(0, 0, 0, std::vector<udtKnoten>(1), std::vector<udtZweig>(1),
                                    std::vector<udtVerbraucher>(1));
        kxpgrid::SetzeAktuellesNetz(nullptr);
        netz.reset();
        kxpgrid::SetzeSchutz(nullptr);
        kxpgrid::SetzeVDE_neu(false);
        kxpgrid::PruefungsanzeigeInstallieren();
    }
};

// Peak resident memory of the process so far, MiB.
double SpitzeMiB()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &z : f.readAll().split('\n'))
        if (z.startsWith("VmHWM:"))
            return z.mid(6).trimmed().split(' ').value(0).toDouble() / 1024;
    return -1;
}

void Pruefung(benchmark::State &state, bool blnKette, const QString &system = QStringLiteral("TN"),
              qint32 lngGrosseID = 0)
{
    Umgebung u(static_cast<int>(state.range(0)), blnKette, system, lngGrosseID);
    bool ok = true;
    for (auto _ : state) {
        ok = u.netz->Pruefung() && ok;
        benchmark::DoNotOptimize(ok);
    }
    if (!ok)
        state.SkipWithError(
            (QStringLiteral("Prüfung nicht durchgeführt: ") + u.meldungen.Texte().join(QLatin1Char('|')))
                .toStdString()
                .c_str());
    const auto &p = modRQCalc::Zustand().udtPruefung;
    for (short k = 0; k <= modRQCalc::Zustand().intPruefungMax; ++k)
        state.counters["ok" + std::to_string(k)] = p[static_cast<size_t>(k)].blnOK;
    state.counters["Meldungen"] = static_cast<double>(u.meldungen.Anfragen.size());
    state.counters["MiB_Spitze"] = SpitzeMiB();
    state.counters["Anzeigen"] = u.anzeigen;
    state.counters["je_Element"] =
        benchmark::Counter(static_cast<double>(u.netz->colObjects.Count()),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_Pruefung(benchmark::State &state) { Pruefung(state, false); }
BENCHMARK(BM_Pruefung)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The radial network in a TT system: every final circuit's B16 gives its trip current off its
// curve, searched once per device and time asked (1997-01: 5 s; 2007-06: 0.2 s and 1 s).
void BM_PruefungTT(benchmark::State &state) { Pruefung(state, false, QStringLiteral("TT")); }
BENCHMARK(BM_PruefungTT)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_PruefungTT2007(benchmark::State &state) { Pruefung(state, false, QStringLiteral("TT2007")); }
BENCHMARK(BM_PruefungTT2007)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The radial network with one more final board numbered 1 500 000 000, as a stored plan may carry:
// time and peak memory as BM_Pruefung's.
void BM_PruefungGrosseID(benchmark::State &state) { Pruefung(state, false, QStringLiteral("TN"), 1'500'000'000); }
BENCHMARK(BM_PruefungGrosseID)->Arg(10000)->Unit(benchmark::kMillisecond);

// The whole plant check of a chain of 1,000, 10,000 and 100,000 boards (KettenNetz). Targets on
// one core: <= 0.2 s at 10,000 boards, <= 2 s at 100,000: every check walks the depth once, not
// once per board (the time per element stays flat).
void BM_PruefungKette(benchmark::State &state) { Pruefung(state, true); }
BENCHMARK(BM_PruefungKette)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The same chain in a TT system, where the disconnection check also finds each board's touch
// voltage along its path.
void BM_PruefungKetteTT(benchmark::State &state) { Pruefung(state, true, QStringLiteral("TT")); }
BENCHMARK(BM_PruefungKetteTT)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// One board feeding 10,000 and 100,000 final boards (BreitNetz): the time per element stays flat
// however many outputs the board has.
void BM_PruefungBreit(benchmark::State &state) { Pruefung(state, false, QStringLiteral("breit")); }
BENCHMARK(BM_PruefungBreit)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// CPU time of the calling thread, ms: the steps' shares stay comparable while other programs
// share the machine.
double CpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The same run step by step, each step's share in ms of CPU time as a counter (where the time goes).
void PruefungSchritte(benchmark::State &state, bool blnKette, const QString &system = QStringLiteral("TN"))
{
    Umgebung u(static_cast<int>(state.range(0)), blnKette, system);
    const bool tt = system.startsWith(QStringLiteral("TT"));
    std::map<std::string, double> ms;
    const auto schritt = [&](const char *name, auto &&f) {
        const double start = CpuMs();
        f();
        ms[name] += CpuMs() - start;
    };
    for (auto _ : state) {
        schritt("1Rechendaten", [&] { u.netz->RechendatenAufbauen(); });
        schritt("1Uebernahme", [&] {
            const udtRechendaten &d = u.netz->Rechendaten();
            modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                        d.Verbraucher);
        });
        schritt("2Lastfluss", [&] { u.netz->Berechnung(); });
        schritt("3Leiter", [&] { modRQCalc::LeiterPruefen(); });
        schritt("4Staffelung", [&] { modRQCalc::StaffelungSchutzorganePruefen(); });
        schritt("5Spannungsfall", [&] { modRQCalc::SpannungsFallPruefen(); });
        schritt("6Verbraucher", [&] {
            modRQCalc::VerbraucherPruefen();
            modRQCalc::VerbraucherLastbedingungPruefen();
        });
        schritt("7Kurzschluss", [&] { modRQCalc::KurzschlussstromBerechnen(); });
        schritt("8Abschaltung", [&] {
            modRQCalc::SetzeEndstromkreise();
            modRQCalc::SetzeSteckdosen();
            if (!tt) {
                modRQCalc::TN_Kurzschlussschutz(false);
            } else if (system == QStringLiteral("TT")) {
                modRQCalc::TT_Kurzschlussschutz(true);
            } else if (modRQCalc::TT_Kurzschlussschutz(true)) {
                modRQCalc::TN_Kurzschlussschutz(true);
            }
        });
        schritt("9PoleAdern", [&] {
            modRQCalc::VerschaltungSchutzorgane();
            modRQCalc::AdernAnzahlPruefen();
        });
        schritt("SSelektivitaet", [&] { modRQCalc::SelektivitaetPruefen(); });
    }
    double summe = 0;
    for (const auto &[name, t] : ms) {
        state.counters[name] = t / static_cast<double>(state.iterations());
        summe += t;
    }
    const double elemente = u.netz->colObjects.Count();
    state.counters["Elemente"] = elemente;
    state.counters["ns_je_Element"] = summe * 1e6 / static_cast<double>(state.iterations()) / elemente;
}
void BM_PruefungSchritte(benchmark::State &state) { PruefungSchritte(state, false); }
BENCHMARK(BM_PruefungSchritte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_PruefungTTSchritte(benchmark::State &state) { PruefungSchritte(state, false, QStringLiteral("TT")); }
BENCHMARK(BM_PruefungTTSchritte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_PruefungTT2007Schritte(benchmark::State &state) { PruefungSchritte(state, false, QStringLiteral("TT2007")); }
BENCHMARK(BM_PruefungTT2007Schritte)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
void BM_PruefungKetteSchritte(benchmark::State &state) { PruefungSchritte(state, true); }
BENCHMARK(BM_PruefungKetteSchritte)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
void BM_PruefungBreitSchritte(benchmark::State &state) { PruefungSchritte(state, false, QStringLiteral("breit")); }
BENCHMARK(BM_PruefungBreitSchritte)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
