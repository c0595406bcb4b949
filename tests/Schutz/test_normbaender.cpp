// The delivered catalogue: every device's curves lie inside the band its standard fixes.
#include "SchutzTestumgebung.h"
#include "clsQZSchutzkennlinie.h"
#include "Meldung.h"
#include <QMap>
#include <QSet>
#include <gtest/gtest.h>
#include <cmath>

using namespace schutztest;

namespace {

struct Geraetezeile {
    int Id;
    QString Bauform, Charakteristik;
    double Nennstrom;
};

// Gates of gG fuse-links after IEC 60269-1 (and -3 for the small ratings), in A:
// Imin(10 s), Imax(5 s), Imin(0.1 s), Imax(0.1 s). 10 A: 22 / 46.5 / 58 / 110 A.
struct Tore {
    double imin10, imax5, imin01, imax01;
};
const QMap<int, Tore> &GgTore()
{
    static const QMap<int, Tore> t = {
        {2, {3.7, 9.2, 6.0, 23}},      {4, {7.8, 18.5, 14, 47}},     {6, {11, 28, 26, 72}},
        {10, {22, 46.5, 58, 110}},       {16, {33, 65, 85, 150}},      {20, {42, 85, 110, 200}},
        {25, {52, 110, 150, 260}},     {32, {75, 150, 200, 350}},    {40, {95, 190, 260, 450}},
        {50, {125, 250, 350, 610}},    {63, {160, 320, 450, 820}},   {80, {215, 425, 610, 1100}},
        {100, {290, 580, 820, 1450}},  {125, {355, 715, 1100, 1910}}, {160, {460, 950, 1450, 2590}},
        {200, {610, 1250, 1910, 3420}}, {250, {750, 1650, 2590, 4500}}, {315, {1050, 2200, 3420, 6000}},
        {400, {1420, 2840, 4500, 8060}}, {500, {1780, 3800, 6000, 10600}}, {630, {2200, 5100, 8060, 14140}},
        // 35 A has no row of its own: it must not melt where the 32 A row must not (Imin 75 A at
        // 10 s, 200 A at 0.1 s) and must clear where the 40 A row must (Imax 190 A at 5 s, 450 A
        // at 0.1 s).
        {35, {75, 190, 200, 450}},
    };
    return t;
}

class Pruefer {
public:
    explicit Pruefer(clsQZSchutzkennlinie &k) : m_k(k) {}
    void Lade(int id)
    {
        double a = 0, b = 0;
        m_k.GetAusschaltzeit(1, a, b, id);
    }
    double tMin(double I) { return Wert(I, true, true); }
    double tMax(double I) { return Wert(I, true, false); }
    double iMin(double t) { return Wert(t, false, true); }
    double iMax(double t) { return Wert(t, false, false); }
    // From `von` to `bis` the minimum curve never lies above the maximum curve, and neither
    // time rises with the current.
    void BandGeordnet(double von, double bis, const QString &geraet)
    {
        double vorMin = tMin(von), vorMax = tMax(von);
        for (double I = von; I <= bis; I *= 1.02) {
            const double a = tMin(I), b = tMax(I);
            EXPECT_LE(a, b * (1 + 1e-9)) << geraet.toStdString() << " at " << I << " A";
            EXPECT_LE(a, vorMin * (1 + 1e-9)) << geraet.toStdString() << " minimum curve rises at " << I << " A";
            EXPECT_LE(b, vorMax * (1 + 1e-9)) << geraet.toStdString() << " maximum curve rises at " << I << " A";
            vorMin = a;
            vorMax = b;
        }
    }

private:
    double Wert(double schluessel, bool nachStrom, bool minimum)
    {
        double a = 0, b = 0;
        if (nachStrom)
            m_k.GetAusschaltzeit(schluessel, a, b);
        else
            m_k.GetAusloesestrom(schluessel, a, b);
        return minimum ? a : b;
    }
    clsQZSchutzkennlinie &m_k;
};

struct Katalogumgebung {
    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt{&err};
    clsQZSchutzkennlinie k;
    QList<Geraetezeile> geraete;
    Katalogumgebung()
    {
        KopiereGelieferteKataloge();
        EXPECT_TRUE(k.OpenKennlinienDatabase());
        for (const QString &bauform : Bauformen())
            for (const QString &ch : Liste(k.rsCharakteristiken(bauform), QStringLiteral("CHARAKTERISTIK"))) {
                auto rs = k.rsSicherungen(bauform, ch);
                for (; rs && !rs->IsEOF(); rs->MoveNext())
                    geraete.push_back({rs->Feld(QStringLiteral("ID")).toInt(), bauform, ch,
                                       rs->Feld(QStringLiteral("IBEMESSUNG")).toDouble()});
            }
    }
    QStringList Bauformen()
    {
        QStringList l;
        for (const char *art : {"F", "HAK", "FLT", "FI", "LS", "LSFI", "SHLS"})
            for (const QString &b : Liste(k.rsBauformen(QString::fromLatin1(art)), QStringLiteral("BAUFORM")))
                if (!l.contains(b))
                    l << b;
        return l;
    }
    static QStringList Liste(std::optional<kxp::Recordset> rs, const QString &feld)
    {
        QStringList l;
        for (; rs && !rs->IsEOF(); rs->MoveNext())
            l << rs->Feld(feld).toString();
        return l;
    }
    QList<Geraetezeile> Auswahl(const std::function<bool(const Geraetezeile &)> &filter) const
    {
        QList<Geraetezeile> l;
        for (const Geraetezeile &g : geraete)
            if (filter(g))
                l << g;
        return l;
    }
};

QString Name(const Geraetezeile &g)
{
    return QStringLiteral("%1 %2 %3 A (ID %4)").arg(g.Bauform, g.Charakteristik).arg(g.Nennstrom).arg(g.Id);
}

} // namespace

TEST(Normbaender, FusesGgKeepTheGatesAndConventionalCurrents)
{
    Katalogumgebung u;
    const auto sicherungen = u.Auswahl([](const Geraetezeile &g) { return g.Charakteristik == QStringLiteral("gL"); });
    ASSERT_FALSE(sicherungen.isEmpty());
    Pruefer p(u.k);
    for (const Geraetezeile &g : sicherungen) {
        const QString name = Name(g);
        const int In = static_cast<int>(g.Nennstrom);
        ASSERT_TRUE(GgTore().contains(In)) << name.toStdString();
        const Tore t = GgTore()[In];
        // Conventional currents and time (IEC 60269-1).
        const double inf = In < 16 ? 1.5 : 1.25;
        const double iF = In <= 4 ? 2.1 : (In < 16 ? 1.9 : 1.6);
        const double tc = In <= 63 ? 3600 : (In <= 160 ? 7200 : (In <= 400 ? 10800 : 14400));
        p.Lade(g.Id);
        EXPECT_GE(p.tMin(inf * In), tc) << name.toStdString() << ": melts at the non-fusing current";
        EXPECT_LE(p.tMax(iF * In), tc) << name.toStdString() << ": does not clear at the fusing current";
        // Gates.
        EXPECT_GE(p.tMin(t.imin10), 10) << name.toStdString();
        EXPECT_LE(p.tMax(t.imax5), 5) << name.toStdString();
        EXPECT_GE(p.tMin(t.imin01), 0.1) << name.toStdString();
        EXPECT_LE(p.tMax(t.imax01), 0.1) << name.toStdString();
        EXPECT_GE(p.iMin(10), t.imin10) << name.toStdString();
        EXPECT_LE(p.iMax(5), t.imax5) << name.toStdString();
        EXPECT_GE(p.iMin(0.1), t.imin01) << name.toStdString();
        EXPECT_LE(p.iMax(0.1), t.imax01) << name.toStdString();
        // ... and on them, not inside: a check reads the standard's gate (10 A: 46.5 A at 5 s;
        // 35 A: 190 A at 5 s, 450 A at 0.1 s), moved by no more than the 1e-6 to the safe side.
        EXPECT_LE(p.iMin(10), t.imin10 * (1 + 1e-5)) << name.toStdString();
        EXPECT_GE(p.iMax(5), t.imax5 * (1 - 1e-5)) << name.toStdString();
        EXPECT_LE(p.iMin(0.1), t.imin01 * (1 + 1e-5)) << name.toStdString();
        EXPECT_GE(p.iMax(0.1), t.imax01 * (1 - 1e-5)) << name.toStdString();
        p.BandGeordnet(inf * In, 30 * t.imax01, name);
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

TEST(Normbaender, CircuitBreakersKeepThermalAndInstantaneousRanges)
{
    Katalogumgebung u;
    const QMap<QString, QPair<double, double>> sofort = {{QStringLiteral("B"), {3, 5}},
                                                         {QStringLiteral("C"), {5, 10}},
                                                         {QStringLiteral("D"), {10, 20}}};
    const auto schalter = u.Auswahl([](const Geraetezeile &g) {
        return g.Bauform == QStringLiteral("LS") || g.Bauform == QStringLiteral("LSFI");
    });
    ASSERT_FALSE(schalter.isEmpty());
    Pruefer p(u.k);
    for (const Geraetezeile &g : schalter) {
        const QString name = Name(g);
        ASSERT_TRUE(sofort.contains(g.Charakteristik)) << name.toStdString();
        const double In = g.Nennstrom;
        const auto [kl, ku] = sofort[g.Charakteristik];
        p.Lade(g.Id);
        // IEC 60898-1 time-current characteristic.
        EXPECT_GE(p.tMin(1.13 * In), 3600) << name.toStdString() << ": trips at 1.13 In within 1 h";
        EXPECT_LE(p.tMax(1.45 * In), 3600) << name.toStdString() << ": no trip at 1.45 In within 1 h";
        EXPECT_GE(p.tMin(2.55 * In), 1) << name.toStdString();
        EXPECT_LE(p.tMax(2.55 * In), In <= 32 ? 60 : 120) << name.toStdString();
        EXPECT_GE(p.tMin(kl * In), 0.1) << name.toStdString() << ": trips instantaneously at " << kl << " In";
        EXPECT_LT(p.tMax(ku * In), 0.1) << name.toStdString() << ": no instantaneous trip at " << ku << " In";
        // Between 2.55 In and ku In the upper band is the constant-I2t line through the 2.55 In
        // point, t = t(2.55 In) (2.55 In / I)^2 (within 1 %), and it drops at ku In. C16 at 80 A: 60 s x
        // (40.8 A / 80 A)^2 = 15.61 s; D16 at 160 A: 60 s x (40.8 / 160)^2 = 3.90 s; B40 at 150 A:
        // 120 s x (102 / 150)^2 = 55.49 s; just below ku In (C16 at 160 A: 3.90 s).
        const double t255 = In <= 32 ? 60 : 120;
        for (double I = 2.55 * In * 1.001; I < ku * In * (1 - 1e-5); I *= 1.01) {
            const double linie = t255 * std::pow(2.55 * In / I, 2);
            ASSERT_NEAR(p.tMax(I) / linie, 1, 1e-2) << name.toStdString() << " at " << I << " A";
        }
        EXPECT_LT(p.tMax(ku * In * (1 + 1e-5)), 0.1) << name.toStdString();
        p.BandGeordnet(1.13 * In, 50 * ku * In > 6000 ? 6000 : 50 * ku * In, name);
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

TEST(Normbaender, ResidualCurrentDevicesKeepTheBreakTimes)
{
    Katalogumgebung u;
    const auto fi = u.Auswahl([](const Geraetezeile &g) { return g.Bauform == QStringLiteral("FI"); });
    ASSERT_FALSE(fi.isEmpty());
    // The residual-current parts of the combined devices are devices of this list.
    QSet<int> ids;
    for (const Geraetezeile &g : fi)
        ids << g.Id;
    for (const Geraetezeile &g : u.Auswahl([](const Geraetezeile &g) { return g.Bauform == QStringLiteral("LSFI"); }))
        for (auto rs = u.k.rsFI_Fuer_LS(g.Id); rs && !rs->IsEOF(); rs->MoveNext())
            EXPECT_TRUE(ids.contains(rs->Feld(QStringLiteral("ID2")).toInt())) << Name(g).toStdString();
    Pruefer p(u.k);
    for (const Geraetezeile &g : fi) {
        const QString name = Name(g);
        const double idn = g.Nennstrom;
        const bool selektiv = g.Charakteristik == QStringLiteral("S");
        p.Lade(g.Id);
        EXPECT_GE(p.tMin(0.5 * idn), 10) << name.toStdString() << ": trips below 0.5 IΔn";
        // IEC 61008-1 / 61009-1 break times at 1, 2 and 5 IΔn.
        const double tMax[] = {selektiv ? 0.5 : 0.3, selektiv ? 0.2 : 0.15, selektiv ? 0.15 : 0.04};
        const double tMinS[] = {0.13, 0.06, 0.05};
        const double vielfache[] = {1, 2, 5};
        for (int i = 0; i < 3; ++i) {
            EXPECT_LE(p.tMax(vielfache[i] * idn), tMax[i]) << name.toStdString() << " at " << vielfache[i] << " IΔn";
            if (selektiv) {
                EXPECT_GE(p.tMin(vielfache[i] * idn), tMinS[i]) << name.toStdString() << " at " << vielfache[i] << " IΔn";
            }
        }
        p.BandGeordnet(0.5 * idn, 10 * idn, name);
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

TEST(Normbaender, SelectiveMainCircuitBreakers)
{
    Katalogumgebung u;
    // DIN VDE 0641-21: non-tripping, tripping, delayed and short-time delayed tripping current.
    const QMap<QString, std::array<double, 4>> kennwerte = {{QStringLiteral("E"), {1.05, 1.2, 5, 6.25}},
                                                            {QStringLiteral("Cs"), {1.13, 1.45, 6.5, 10}}};
    const auto shls = u.Auswahl([](const Geraetezeile &g) { return g.Bauform == QStringLiteral("SHLS"); });
    ASSERT_FALSE(shls.isEmpty());
    Pruefer p(u.k);
    for (const Geraetezeile &g : shls) {
        const QString name = Name(g);
        ASSERT_TRUE(kennwerte.contains(g.Charakteristik)) << name.toStdString();
        const auto [nicht, ausl, verz, kurz] = kennwerte[g.Charakteristik];
        const double In = g.Nennstrom;
        const double tc = In <= 63 ? 3600 : 7200;
        p.Lade(g.Id);
        EXPECT_GE(p.tMin(nicht * In), tc) << name.toStdString();
        EXPECT_LE(p.tMax(ausl * In), tc) << name.toStdString();
        // Below the delayed tripping current only the thermal release acts; above the short-time
        // delayed tripping current the delayed release clears within its (typical) delay.
        EXPECT_GE(p.tMin(verz * In), 1) << name.toStdString();
        EXPECT_LE(p.tMax(kurz * In), 0.3) << name.toStdString();
        // Selective against a downstream breaker that clears within 10 ms.
        EXPECT_GE(p.tMin(25000), 0.01 * (1 - 1e-9)) << name.toStdString();
        p.BandGeordnet(nicht * In, 25000, name);
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

TEST(Normbaender, CatalogueContentOthersRelyOn)
{
    Katalogumgebung u;
    // Fixed residual-current IDs of the old-file conversion.
    const QMap<int, double> fest = {{67, 0.03}, {68, 0.01}, {69, 0.3}};
    for (auto it = fest.begin(); it != fest.end(); ++it) {
        const auto g = u.Auswahl([&](const Geraetezeile &z) { return z.Id == it.key(); });
        ASSERT_EQ(g.size(), 1) << it.key();
        EXPECT_EQ(g[0].Bauform, QStringLiteral("FI"));
        EXPECT_EQ(g[0].Charakteristik, QStringLiteral("FI"));
        EXPECT_EQ(g[0].Nennstrom, it.value());
    }
    EXPECT_TRUE(u.Auswahl([](const Geraetezeile &z) { return z.Id >= 110 && z.Id <= 112; }).isEmpty());
    // The import finds a gG fuse for a house connection and for a final circuit.
    QString bauform;
    double nennstrom = 0;
    ASSERT_TRUE(u.k.HELIOXFindParamByImin(QStringLiteral("HAK"), 50, QStringLiteral("gL"), bauform, nennstrom));
    EXPECT_EQ(bauform, QStringLiteral("NH00"));
    EXPECT_EQ(nennstrom, 50);
    ASSERT_TRUE(u.k.HELIOXFindParamByImin(QStringLiteral("F"), 14, QStringLiteral("gL"), bauform, nennstrom));
    EXPECT_EQ(bauform, QStringLiteral("D01"));
    EXPECT_EQ(nennstrom, 16);
    // Breakers in the required ratings.
    for (const char *ch : {"B", "C", "D"}) {
        QList<double> stroeme;
        for (auto rs = u.k.rsSicherungen(QStringLiteral("LS"), QString::fromLatin1(ch)); rs && !rs->IsEOF(); rs->MoveNext())
            stroeme << rs->Feld(QStringLiteral("IBEMESSUNG")).toDouble();
        EXPECT_EQ(stroeme.front(), 6) << ch;
        EXPECT_EQ(stroeme.back(), 63) << ch;
    }
}

// Every band of the catalogue, read through its spline as the checks and charts read it, keeps to
// the straight log-log line between neighbouring points: within a factor of 1.25 in time where
// their currents differ by more than 0.1 %, and on the steeper stretches (the drops at the
// instantaneous and short-time delayed currents) within 1e-5 of the line's current at every time.
// A sparse spline swings round the corners: a B16's upper band read 1149 s at 33.76 A where its
// line gives 237 s, a D50's lower band 1.95 s at 84.8 A where its line gives 80 s.
TEST(Normbaender, JedesBandFolgtSeinenLinien)
{
    Katalogumgebung u;
    ASSERT_GT(u.geraete.size(), 100);
    Pruefer p(u.k);
    for (const Geraetezeile &g : u.geraete) {
        p.Lade(g.Id);
        const Geraetekennlinien kurven = u.k.Geladen();
        for (const bool minimum : {true, false}) {
            const std::vector<udtStuetzpunkt> &pkt = minimum ? kurven.PktMin : kurven.PktMax;
            const std::string name = Name(g).toStdString() + (minimum ? " lower band" : " upper band");
            int abweichend = 0;
            for (size_t j = 0; j + 1 < pkt.size() && abweichend < 3; ++j) {
                const udtStuetzpunkt a = pkt[j], b = pkt[j + 1];
                for (int k = 1; k < 10; ++k) {
                    const double f = k / 10.0;
                    if (b.I / a.I > 1.001) {
                        const double I = a.I * std::pow(b.I / a.I, f);
                        const double linie = a.t * std::pow(b.t / a.t, f);
                        const double q = minimum ? p.tMin(I) / linie : p.tMax(I) / linie;
                        if (q > 1.25 || q < 1 / 1.25) {
                            ++abweichend;
                            ADD_FAILURE() << name << " at " << I << " A: " << linie * q << " s, line " << linie << " s";
                            break;
                        }
                    } else if (a.t != b.t) {
                        const double t = a.t * std::pow(b.t / a.t, f);
                        const double linie = a.I * std::pow(b.I / a.I, f);
                        const double i = minimum ? p.iMin(t) : p.iMax(t);
                        if (std::abs(i / linie - 1) > 1e-5) {
                            ++abweichend;
                            ADD_FAILURE() << name << " at " << t << " s: " << i << " A, line " << linie << " A";
                            break;
                        }
                    }
                }
            }
        }
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

// gG 35 A has no gate row of its own: from 0.1 s to 10 s its band lies between those of 32 A and
// 40 A, in every design (its lower limits are the 32 A row's, its upper limits the 40 A row's:
// Imin(10 s) 75 A, Imin(0.1 s) 200 A, Imax(5 s) 190 A, Imax(0.1 s) 450 A). Read as currents at
// each time, with the 1e-6 the limits are moved by as the only tolerance.
TEST(Normbaender, GG35LiegtZwischenSeinenNachbarn)
{
    Katalogumgebung u;
    Pruefer p(u.k);
    const auto erster = [&](double In) {
        const auto l = u.Auswahl([&](const Geraetezeile &g) { return g.Charakteristik == QStringLiteral("gL") && g.Nennstrom == In; });
        return l.isEmpty() ? -1 : l.front().Id;
    };
    const int id32 = erster(32), id40 = erster(40);
    ASSERT_GT(id32, 0);
    ASSERT_GT(id40, 0);
    const auto sicherungen35 =
        u.Auswahl([](const Geraetezeile &g) { return g.Charakteristik == QStringLiteral("gL") && g.Nennstrom == 35; });
    ASSERT_FALSE(sicherungen35.isEmpty());
    const auto band = [&](int id, double t) {
        p.Lade(id);
        return std::pair{p.iMin(t), p.iMax(t)};
    };
    for (const Geraetezeile &g : sicherungen35) {
        for (double t = 0.1; t <= 10 * (1 + 1e-9); t *= std::pow(10.0, 0.05)) {
            const auto [min32, max32] = band(id32, t);
            const auto [min40, max40] = band(id40, t);
            const auto [min35, max35] = band(g.Id, t);
            const std::string wo = Name(g).toStdString() + " at " + std::to_string(t) + " s";
            EXPECT_GE(min35, min32 * (1 - 1e-6)) << wo;
            EXPECT_LE(min35, min40 * (1 + 1e-6)) << wo;
            EXPECT_GE(max35, max32 * (1 - 1e-6)) << wo;
            EXPECT_LE(max35, max40 * (1 + 1e-6)) << wo;
        }
    }
    // The gates themselves: 35 A at 10 s from 75 A (32 A row), at 5 s up to 190 A (40 A row).
    p.Lade(sicherungen35.front().Id);
    EXPECT_NEAR(p.iMin(10), 75, 75 * 1e-5);
    EXPECT_NEAR(p.iMax(5), 190, 190 * 1e-5);
}
