// A plan import or a plan deletion cut off by SIGKILL at any moment leaves a sound project file
// that holds the state before or after the operation, never a part of it.
#include "Kindprozess.h"
#include "archivfixture.h"
#include "modArchiv.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace archivtest;

namespace {

const QString kRolle = QStringLiteral("archiv-abbruch");
const QString kModul = QStringLiteral("VORAVEV");

// Runs the operation once: "import" copies plan `plan` of `quelle` into `ziel`, "loeschen" removes
// plan `plan` from `ziel`.
bool Fuehreaus(const QString &art, const QString &ziel, const QString &quelle, qint32 plan)
{
    kxp::DbVerbindung z;
    if (!kxp::OeffneDatei(ziel, z, false))
        return false;
    if (art == QLatin1String("import")) {
        kxp::DbVerbindung q;
        return kxp::OeffneDatei(quelle, q, true) && kxparchiv::PlanImportieren(z, q, plan, kModul).Ok();
    }
    QString fehler;
    return kxparchiv::PlanLoeschen(z, kModul, plan, &fehler);
}

// Plans and case rows of the file, all rows of every plan summed.
struct Stand {
    int Plaene = 0, Zeilen = 0;
    bool operator==(const Stand &) const = default;
};
Stand LiesStand(const kxp::DbVerbindung &cnn)
{
    Stand s;
    s.Plaene = Anzahl(cnn, QStringLiteral("FROM Projekt"));
    for (int i = 0; i < s.Plaene; ++i) {
        const qint32 plan = Wert(cnn, QStringLiteral("SELECT ProjektID FROM Projekt ORDER BY ProjektID LIMIT 1 OFFSET ?"), {i}).toInt();
        const qint32 fall = Wert(cnn, QStringLiteral("SELECT MIN(VorAvevID) FROM VorAvev WHERE ProjektID = ?"), {plan}).toInt();
        s.Zeilen += ZeilenDesPlans(cnn, plan, fall);
    }
    return s;
}

std::ostream &operator<<(std::ostream &os, const Stand &s) { return os << s.Plaene << " Pläne, " << s.Zeilen << " Zeilen"; }

} // namespace

// The child: runs the operation once and then waits to be killed.
TEST(ArchivKind, FuehrtAusUndWartet)
{
    if (!kxptest::Kindprozess::IstKind(kRolle))
        GTEST_SKIP() << "runs only as the child of ArchivAbbruch.SigkillLaesstVorherOderNachher";
    const QStringList arg = kxptest::Kindprozess::Argument().split(QLatin1Char('|'));
    ASSERT_EQ(arg.size(), 4);
    kxptest::Kindprozess::Melde("bereit");
    ASSERT_TRUE(Fuehreaus(arg[0], arg[1], arg[2], arg[3].toInt()));
    kxptest::Kindprozess::Melde("fertig");
    for (;;)
        QThread::msleep(50);
}

TEST(ArchivAbbruch, SigkillLaesstVorherOderNachher)
{
    Projektdatei d;
    // The target holds two plans with large cases; the source holds one, with a larger case.
    const qint32 geloescht = PlanAnlegen(d.cnn, {});
    NetzfallAnlegen(d.cnn, geloescht, 400);
    NetzfallAnlegen(d.cnn, PlanAnlegen(d.cnn, {}), 50);
    const QString quelle = d.Kopie(QStringLiteral("Quelle.sqlite"));
    qint32 quellPlan = 0;
    {
        kxp::DbVerbindung q;
        ASSERT_TRUE(kxp::OeffneDatei(quelle, q, false));
        quellPlan = PlanAnlegen(q, {});
        NetzfallAnlegen(q, quellPlan, 400);
    }
    d.cnn.Schliessen();
    const QString ursprung = d.env->Datei(QStringLiteral("Ursprung.sqlite"));
    ASSERT_TRUE(QFile::copy(d.pfad, ursprung));

    struct Fall {
        const char *Art;
        qint32 Plan;
    };
    for (const Fall &f : {Fall{"import", quellPlan}, Fall{"loeschen", geloescht}}) {
        const QString art = QString::fromLatin1(f.Art);
        SCOPED_TRACE(f.Art);
        // The two states a killed operation may leave, and how long the operation takes here (the
        // kills are spread over that time).
        auto zurueck = [&] {
            QFile::remove(d.pfad);
            QFile::remove(d.pfad + QStringLiteral("-journal"));
            ASSERT_TRUE(QFile::copy(ursprung, d.pfad));
            QFile(d.pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        };
        zurueck();
        Stand vorher, nachher;
        {
            kxp::DbVerbindung c;
            ASSERT_TRUE(kxp::OeffneDatei(d.pfad, c, true));
            vorher = LiesStand(c);
        }
        QElapsedTimer uhr;
        uhr.start();
        ASSERT_TRUE(Fuehreaus(art, d.pfad, quelle, f.Plan));
        const int dauer = std::max<int>(int(uhr.elapsed()), 5);
        {
            kxp::DbVerbindung c;
            ASSERT_TRUE(kxp::OeffneDatei(d.pfad, c, true));
            nachher = LiesStand(c);
        }
        ASSERT_NE(vorher, nachher);

        QRandomGenerator zufall(815);
        for (int lauf = 0; lauf < 12; ++lauf) {
            SCOPED_TRACE(lauf);
            zurueck();
            kxptest::Kindprozess kind(QStringLiteral("ArchivKind.FuehrtAusUndWartet"), kRolle,
                                      QStringList{art, d.pfad, quelle, QString::number(f.Plan)}.join(QLatin1Char('|')));
            ASSERT_TRUE(kind.Starte()) << kind.Ausgabe().toStdString();
            EXPECT_TRUE(kind.ToeteNach(zufall.bounded(0, 2 * dauer + 1))) << kind.Ausgabe().toStdString();

            // Opening for writing rolls a cut-off transaction back, as the program's next start does.
            kxp::DbVerbindung c;
            ASSERT_TRUE(kxp::OeffneDatei(d.pfad, c, false));
            EXPECT_EQ(Wert(c, QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
            const Stand s = LiesStand(c);
            EXPECT_TRUE(s == vorher || s == nachher) << s << "; vorher " << vorher << ", nachher " << nachher;
        }
    }
}
