// What the disconnection checks read of any device of the catalogue never becomes more favourable
// than it was before the checks counted the guaranteed values of miniature breakers and combined
// breaker/RCDs (kxpguard::LSGarantie) and the bands were straightened: no trip current at the
// times the checks ask falls, and no disconnection time at any current, by more than 1e-6.
// Fuses, selective main breakers and residual-current devices are read from their upper band,
// which keeps to the curve it had where that ran above the straight lines (a gG 2 A at 5.8 A:
// 819 s before, 241 s on its line; a selective main breaker E 16 A trips within 0.2 s from 833 A,
// not from 767 A).
//
// pruefwerte_vorher.txt holds the readings of the program as it was (commit 2253dd8) for every
// catalogue device, written by this test with KXP_PRUEFWERTE_SCHREIBEN=<file>: per device its trip
// currents at 0.1, 0.2, 0.4, 1 and 5 s, then its disconnection times at In x 1.03^k (k = 0 .. 233,
// up to about 1000 In).
#include "KatalogFixture.h"
#include "ZweigFixture.h"

#include <QFile>
#include <QTextStream>
#include <cmath>
#include <map>

using namespace zweigtest;

namespace {

constexpr double kZeiten[] = {0.1, 0.2, 0.4, 1, 5};
constexpr int kStroeme = 234;
constexpr double kStufe = 1.03;

struct Katalogzeile {
    qint32 id;
    QString bauform, charakteristik;
    double in;
};

// The class a device of the design is placed as (every fuse design as a fuse).
short KlasseDerBauform(const QString &bauform)
{
    if (bauform == QStringLiteral("LS"))
        return KlassenID::Leitungsschutzschalter;
    if (bauform == QStringLiteral("LSFI"))
        return KlassenID::KombinierterFILS;
    if (bauform == QStringLiteral("SHLS"))
        return KlassenID::SelektiverHauptleitungsschutzschalter;
    if (bauform == QStringLiteral("FI"))
        return KlassenID::Fehlerstromschutzschalter;
    return KlassenID::Sicherung;
}

QString Quelle() { return QStringLiteral(KXP_SOURCE_DIR "/tests/Netzeditor/elements/zweig/pruefwerte_vorher.txt"); }

} // namespace

class PruefwerteTest : public ZweigTest {
protected:
    qint32 z = -1;
    void SetUp() override
    {
        ZweigTest::SetUp();
        z = ZweigAmAbgang(1, {});
    }
    std::vector<Katalogzeile> Geraete(Katalog &kat)
    {
        std::vector<Katalogzeile> l;
        auto rs = kxp::Recordset::Lies(kat.k().cnnKennlinien(),
                                       QStringLiteral("SELECT DISTINCT ID, BAUFORMKENNUNG, CHARAKTERISTIK, IBEMESSUNG "
                                                      "FROM SICHERUNG ORDER BY ID"),
                                       {});
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            l.push_back({rs->Feld(0).toInt(), rs->Feld(1).toString(), rs->Feld(2).toString(), rs->Feld(3).toDouble()});
        return l;
    }
    // The readings of the checks for a branch holding the device alone.
    std::vector<double> Lesungen(const Katalogzeile &g)
    {
        const qint32 id = Neu(KlasseDerBauform(g.bauform));
        auto &s = el<clsSicherung>(id);
        s.SicherungID(g.id);
        s.Nennstrom(g.in);
        s.Charakteristik(g.charakteristik);
        zw(z).Set_ZweigObjects({id});
        std::vector<double> w;
        for (double t : kZeiten) {
            double ia = -1;
            bool fehlt = false;
            if (!zw(z).Get_Ausloesestrom(ia, fehlt, t) || fehlt)
                ia = -1;
            w.push_back(ia);
        }
        double i = g.in;
        for (int k = 0; k < kStroeme; ++k, i *= kStufe) {
            double t = -1;
            bool fi = false, fehlt = false;
            if (!zw(z).Get_Abschaltzeit(i, t, fi, fehlt) || fehlt)
                t = -1;
            w.push_back(t);
        }
        return w;
    }
};

TEST_F(PruefwerteTest, KeinePruefwertLesungFaelltUnterDenStandVorher)
{
    Katalog kat;
    const std::vector<Katalogzeile> geraete = Geraete(kat);
    ASSERT_GT(geraete.size(), 100u);
    if (const QByteArray ziel = qgetenv("KXP_PRUEFWERTE_SCHREIBEN"); !ziel.isEmpty()) {
        QFile f(QString::fromLocal8Bit(ziel));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Text));
        QTextStream out(&f);
        for (const Katalogzeile &g : geraete) {
            out << g.id;
            for (double v : Lesungen(g))
                out << ' ' << QString::number(v, 'g', 12);
            out << '\n';
        }
        GTEST_SKIP() << "written " << ziel.constData();
    }
    QFile f(Quelle());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << Quelle().toStdString();
    std::map<qint32, std::vector<double>> vorher;
    for (const QString &zeile : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
        const QStringList teile = zeile.split(QLatin1Char(' '));
        std::vector<double> w;
        for (qsizetype j = 1; j < teile.size(); ++j)
            w.push_back(teile[j].toDouble());
        vorher[teile[0].toInt()] = w;
    }
    // Every device of the catalogue was recorded.
    EXPECT_EQ(vorher.size(), geraete.size());
    for (const Katalogzeile &g : geraete) {
        ASSERT_TRUE(vorher.count(g.id)) << g.id;
        const std::vector<double> &alt = vorher[g.id];
        const std::vector<double> neu = Lesungen(g);
        ASSERT_EQ(alt.size(), neu.size()) << g.id;
        const std::string name = (g.bauform + QLatin1Char(' ') + g.charakteristik + QLatin1Char(' ') +
                                  QString::number(g.in) + QStringLiteral(" A"))
                                     .toStdString();
        for (size_t j = 0; j < neu.size(); ++j) {
            const bool strom = j < std::size(kZeiten);
            const std::string wo = strom ? "trip current at " + std::to_string(kZeiten[j]) + " s"
                                         : "time at " + std::to_string(g.in * std::pow(kStufe, j - std::size(kZeiten))) + " A";
            // A reading that was there stays there and never falls by more than 1e-6.
            if (alt[j] > 0) {
                EXPECT_GE(neu[j], alt[j] * (1 - 1e-6)) << name << ", " << wo << ": " << alt[j] << " before";
            }
        }
    }
}
