// A stepwise upgrade cut off by SIGKILL at any moment: the file is sound and holds either the old or
// the upgraded schema with the matching version; an upgrade in a copy leaves the chosen file
// untouched and the copy either absent or sound.
#include "Kindprozess.h"
#include "Meldung.h"
#include "modProjektDB.h"
#include "projektdb_hilfe.h"
#include "testsupport.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QThread>
#include <gtest/gtest.h>

using namespace kxp;
using namespace projektdbtest;

namespace {
const QString kRolle = QStringLiteral("angleichung-abbruch");
}

// The child: upgrades the file once (agreeing to the copy) and then waits to be killed.
TEST(AngleichungKind, GleichtAnUndWartet)
{
    if (!kxptest::Kindprozess::IstKind(kRolle))
        GTEST_SKIP() << "runs only as the child of ProjektDbAngleichung.AbbruchMitSigkill";
    const QStringList arg = kxptest::Kindprozess::Argument().split(QLatin1Char('|'));
    ASSERT_EQ(arg.size(), 2);
    SkriptMeldungen msg;
    SkriptFehlerPartner err;
    QString datei = arg[0], schritt;
    bool fehler = false;
    kxptest::Kindprozess::Melde("bereit");
    ASSERT_TRUE(PruefeDB(datei, arg[1], schritt, fehler));
    kxptest::Kindprozess::Melde("fertig");
    for (;;)
        QThread::msleep(50);
}

TEST(ProjektDbAngleichung, AbbruchMitSigkill)
{
    struct Fall {
        const char *Version;
        bool Kopie;
    };
    for (const Fall &f : {Fall{"2.9.5", false}, Fall{"1.0.5", true}}) {
        SCOPED_TRACE(f.Version);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        SkriptFehlerPartner err;
        const QString version = QString::fromLatin1(f.Version);
        const QString ursprung = env.Datei(QStringLiteral("Ursprung.sqlite"));
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        const QString kopie = env.Datei(QStringLiteral("Haus_V3.sqlite"));
        LegeAlteDateiAn(ursprung, {version, version, {}, {}});
        const QByteArray alt = Inhalt(ursprung);
        const Schema vorher = LiesSchema(ursprung);
        auto zurueck = [&] {
            for (const QString &d : {datei, kopie, datei + QStringLiteral("-journal"), kopie + QStringLiteral("-journal")})
                QFile::remove(d);
            ASSERT_TRUE(QFile::copy(ursprung, datei));
            QFile(datei).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        };

        // The upgraded state, and how long the upgrade takes here (the kills are spread over that time).
        zurueck();
        QElapsedTimer uhr;
        uhr.start();
        QString ergebnis = datei, schritt;
        bool fehler = false;
        ASSERT_TRUE(PruefeDB(ergebnis, version, schritt, fehler));
        const int dauer = std::max<int>(int(uhr.elapsed()), 5);
        ASSERT_EQ(ergebnis, f.Kopie ? kopie : datei);
        const Schema nachher = LiesSchema(ergebnis);
        ASSERT_NE(vorher, nachher);

        QRandomGenerator zufall(4711);
        for (int lauf = 0; lauf < 12; ++lauf) {
            SCOPED_TRACE(lauf);
            zurueck();
            kxptest::Kindprozess kind(QStringLiteral("AngleichungKind.GleichtAnUndWartet"), kRolle,
                                      datei + QLatin1Char('|') + version);
            ASSERT_TRUE(kind.Starte()) << kind.Ausgabe().toStdString();
            EXPECT_TRUE(kind.ToeteNach(zufall.bounded(0, 2 * dauer + 1))) << kind.Ausgabe().toStdString();

            const QString geprueft = f.Kopie ? kopie : datei;
            if (f.Kopie) {
                EXPECT_EQ(Inhalt(datei), alt) << "the chosen file was changed";
                if (!QFileInfo::exists(kopie))
                    continue; // killed before the copy was in place
            }
            {
                // Opening for writing rolls a cut-off transaction back, as the next start does.
                DbVerbindung c;
                ASSERT_TRUE(OeffneDatei(geprueft, c, false));
            }
            EXPECT_EQ(Zeilen(geprueft, QStringLiteral("PRAGMA integrity_check")), (QList<QVariantList>{{QStringLiteral("ok")}}));
            const Schema s = LiesSchema(geprueft);
            const QString v = GibMirDBVersion(geprueft);
            if (s == nachher)
                EXPECT_EQ(v, AktuelleDbVersion());
            else
                EXPECT_TRUE(s == vorher && v == version) << "a mixture of old and new, version " << v.toStdString();
        }
        EXPECT_TRUE(err.Aufrufe.isEmpty());
    }
}
