// Importing and deleting a plan of 10,000 elements, and opening the plan chooser on a file with
// 1,000 plans. Run by hand; the targets are 1 s for import and delete, 0.5 s for the chooser.
#include "frmLaden.h"
#include "modArchiv.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallTabellen.h"
#include <QApplication>
#include <QFile>
#include <QSqlField>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

constexpr int kElemente = 10000;

void Sql(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {})
{
    QString fehler;
    if (!kxp::SqlAusfuehren(cnn, sql, werte, &fehler))
        qFatal("%s: %s", qPrintable(sql), qPrintable(fehler));
}

QString NeueProjektdatei(const QTemporaryDir &dir, const QString &name)
{
    const QString ziel = dir.filePath(name);
    QFile::remove(ziel);
    QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), ziel);
    QFile(ziel).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    return ziel;
}

// A plan whose network case has `elemente` rows in each network table and a fifth of that in
// each element table, all written by one statement per table. The plan gets ProjektID 1 in a new file.
void GrosserPlan(const kxp::DbVerbindung &cnn, int elemente)
{
    Sql(cnn, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Erstellt, ZuletztGespeichert) "
                            "VALUES ('VORAVEV', 'Gross', '2024-01-01T00:00:00', '2024-01-01T00:00:00')"));
    Sql(cnn, QStringLiteral("INSERT INTO VorAvev (ProjektID) SELECT max(ProjektID) FROM Projekt"));
    const QStringList netz = {QStringLiteral("Objekt"), QStringLiteral("Verbindung"), QStringLiteral("ZweigObjekt"),
                              QStringLiteral("Verschaltung")};
    for (const QString &tab : kxp::NetzfallTabellen()) {
        if (tab == QStringLiteral("VorAvev"))
            continue;
        const QSqlRecord satz = cnn.db().record(tab);
        QStringList namen, ausdruecke;
        for (int i = 0; i < satz.count(); ++i) {
            namen << satz.fieldName(i);
            if (satz.fieldName(i).compare(QStringLiteral("VorAvevID"), Qt::CaseInsensitive) == 0)
                ausdruecke << QStringLiteral("(SELECT max(VorAvevID) FROM VorAvev)");
            else if (satz.fieldName(i).compare(QStringLiteral("ClassID"), Qt::CaseInsensitive) == 0)
                ausdruecke << QStringLiteral("(n - 1) % %1 + 1").arg(kxp::kHoechsteKlassenID); // known classes only
            else if (satz.field(i).metaType().id() == QMetaType::QString)
                ausdruecke << QStringLiteral("'E' || n");
            else
                ausdruecke << QStringLiteral("n");
        }
        Sql(cnn,
            QStringLiteral("INSERT INTO %1 (%2) WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM z "
                           "WHERE n < ?) SELECT %3 FROM z")
                .arg(tab, namen.join(','), ausdruecke.join(',')),
            {netz.contains(tab) ? elemente : elemente / 5});
    }
}

void BM_PlanImportieren(benchmark::State &state)
{
    QTemporaryDir dir;
    kxp::DbVerbindung quelle, ziel;
    {
        kxp::DbVerbindung s;
        kxp::OeffneDatei(NeueProjektdatei(dir, QStringLiteral("Quelle.sqlite")), s, false);
        GrosserPlan(s, kElemente);
    }
    kxp::OeffneDatei(dir.filePath(QStringLiteral("Quelle.sqlite")), quelle, true);
    kxp::OeffneDatei(NeueProjektdatei(dir, QStringLiteral("Ziel.sqlite")), ziel, false);
    for (auto _ : state) {
        const auto e = kxparchiv::PlanImportieren(ziel, quelle, 1, QStringLiteral("VORAVEV"));
        if (!e.Ok())
            state.SkipWithError(qPrintable(e.Fehler));
    }
}
BENCHMARK(BM_PlanImportieren)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlanLoeschen(benchmark::State &state)
{
    QTemporaryDir dir;
    for (auto _ : state) {
        state.PauseTiming();
        kxp::DbVerbindung cnn;
        kxp::OeffneDatei(NeueProjektdatei(dir, QStringLiteral("Haus.sqlite")), cnn, false);
        GrosserPlan(cnn, kElemente);
        state.ResumeTiming();
        QString fehler;
        if (!kxparchiv::PlanLoeschen(cnn, QStringLiteral("VORAVEV"), 1, &fehler))
            state.SkipWithError(qPrintable(fehler));
    }
}
BENCHMARK(BM_PlanLoeschen)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_PlanauswahlOeffnen(benchmark::State &state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "KXPArchive4_bench";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    QTemporaryDir dir;
    kxp::DbVerbindung cnn;
    kxp::OeffneDatei(NeueProjektdatei(dir, QStringLiteral("Haus.sqlite")), cnn, false);
    Sql(cnn, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Anwender, Kommentar, Erstellt, "
                            "ZuletztGespeichert, VDE_neu) WITH RECURSIVE z(n) AS (SELECT 1 UNION ALL SELECT n + 1 "
                            "FROM z WHERE n < 1000) SELECT 'VORAVEV', 'Plan ' || n, 'Planer', 'Kommentar ' || n, "
                            "'2024-01-01T00:00:00', printf('2024-%02d-%02dT12:00:00', n % 12 + 1, n % 28 + 1), "
                            "n % 2 FROM z"));
    for (auto _ : state) {
        kxparchiv::frmLaden f;
        f.Init(QStringLiteral("VORAVEV"), 5, cnn);
        f.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(f.isVDE_neu());
    }
}
BENCHMARK(BM_PlanauswahlOeffnen)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
