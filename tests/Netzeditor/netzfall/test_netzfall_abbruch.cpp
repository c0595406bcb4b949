// A save that is cut off by SIGKILL at any moment leaves a sound file whose case is one of the two
// plans saved, never a mixture.
#include "Kindprozess.h"
#include "NetzfallFixture.h"

#include <QRandomGenerator>

using namespace netzfalltest;
using kxp::clsNetzfall;

namespace {

const QString kRolle = QStringLiteral("netzfall-speichern");

// Two large plans that differ in size, names and structure.
void Plan(clsNetz &netz, bool zweiter)
{
    beispiel::GrossesNetz(netz, zweiter ? 900 : 600);
    netz.GetObjectByID(2, true)->Name(zweiter ? QStringLiteral("HV B") : QStringLiteral("HV A"));
}

} // namespace

// The child: saves the two plans alternately under one plan record until it is killed.
TEST(NetzfallKind, SpeichertZweiPlaeneImWechsel)
{
    if (!kxptest::Kindprozess::IstKind(kRolle))
        GTEST_SKIP() << "runs only as the child of NetzfallTest.AbbruchMitSigkillLaesstEinenDerBeidenPlaene";
    const QStringList arg = kxptest::Kindprozess::Argument().split(QLatin1Char('|'));
    ASSERT_EQ(arg.size(), 2);
    kxp::SkriptMeldungen msg;
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(arg[0], cnn, false));
    clsNetz a, b;
    Plan(a, false);
    Plan(b, true);
    kxptest::Kindprozess::Melde("bereit");
    for (int i = 0;; ++i) {
        ASSERT_TRUE(clsNetzfall(cnn).Speichern(i % 2 ? b : a, arg[1].toInt()));
        kxptest::Kindprozess::Melde("gespeichert");
    }
}

TEST_F(NetzfallTest, AbbruchMitSigkillLaesstEinenDerBeidenPlaene)
{
    const qint32 projekt = NeuesProjekt();
    std::string erwartet[2];
    qint32 fall = 0;
    for (int k = 0; k < 2; ++k) {
        clsNetz netz;
        Plan(netz, k == 1);
        ASSERT_TRUE(clsNetzfall(cnn).Speichern(netz, projekt, &fall));
        auto geladen = Lade(fall);
        ASSERT_TRUE(geladen);
        erwartet[k] = Abbild(*geladen);
    }
    ASSERT_NE(erwartet[0], erwartet[1]);
    cnn.Schliessen();

    int gesehen[2] = {0, 0};
    QRandomGenerator zufall(4711);
    for (int lauf = 0; lauf < 25; ++lauf) {
        SCOPED_TRACE(lauf);
        kxptest::Kindprozess kind(QStringLiteral("NetzfallKind.SpeichertZweiPlaeneImWechsel"), kRolle,
                                  datei + QLatin1Char('|') + QString::number(projekt));
        // The child saves A, B, A, ... starting from B; it is killed after 0 to 3 saves, at a random
        // moment of the next one.
        ASSERT_TRUE(kind.Starte()) << kind.Ausgabe().toStdString();
        ASSERT_TRUE(kind.WarteAufZeilen(1 + zufall.bounded(0, 4))) << kind.Ausgabe().toStdString();
        EXPECT_TRUE(kind.ToeteNach(zufall.bounded(0, 60))) << kind.Ausgabe().toStdString();

        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        EXPECT_EQ(Zeilen(QStringLiteral("PRAGMA integrity_check")), (QList<QVariantList>{{QStringLiteral("ok")}}));
        EXPECT_EQ(clsNetzfall::NetzfallID(cnn, projekt), fall);
        auto geladen = Lade(fall);
        ASSERT_TRUE(geladen);
        const std::string abbild = Abbild(*geladen);
        const int welcher = abbild == erwartet[0] ? 0 : abbild == erwartet[1] ? 1 : -1;
        ASSERT_NE(welcher, -1) << "the case is neither plan";
        ++gesehen[welcher];
        cnn.Schliessen();
    }
    // The kills landed in different saves: both plans were found.
    EXPECT_GT(gesehen[0], 0);
    EXPECT_GT(gesehen[1], 0);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}
