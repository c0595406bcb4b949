// Loading and evaluating the characteristics of a device from a small catalogue.
#include "SchutzTestumgebung.h"
#include "clsQZSchutzkennlinie.h"
#include "Fehler.h"
#include "Meldung.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace schutztest;

namespace {
// Device 1: a straight line in the log-log plane on both curves.
// Device 2: a vertical stretch at 10 A that is not the last segment.
// Device 3: different minimum and maximum curve (tMax NULL in the row of the smallest current).
// Device 4: support currents 10, 20, 40, 80 A.
// Device 5: only three points on the maximum curve.
// Device 6: two identical consecutive points.
// Device 7: a support point at an infinite current.
Katalog Testkatalog()
{
    Katalog k;
    k.Arten = {{QStringLiteral("F"), QStringLiteral("A")}};
    for (int id : {1, 2, 3, 4, 5, 6, 7})
        k.Geraete.push_back({id, QStringLiteral("A"), QStringLiteral("gL"), double(id)});
    k.Punkte += GleicheKurven(1, {{1, 1000}, {10, 100}, {100, 10}, {1000, 1}});
    k.Punkte += GleicheKurven(2, {{1, 1000}, {10, 100}, {10, 10}, {100, 1}, {1000, 0.1}});
    k.Punkte += QList<Punkt>{{3, 2, 500, QVariant()}, {3, 4, 50, 800}, {3, 8, 5, 100},
                             {3, 16, 0.5, 10}, {3, 32, 0.05, 1}, {3, 64, QVariant(), 0.1}};
    k.Punkte += GleicheKurven(4, {{10, 100}, {20, 10}, {40, 1}, {80, 0.1}});
    k.Punkte += QList<Punkt>{{5, 1, 100, 100}, {5, 2, 10, 10}, {5, 4, 1, 1}, {5, 8, 0.1, QVariant()}};
    k.Punkte += GleicheKurven(6, {{1, 100}, {2, 10}, {2, 10}, {4, 1}, {8, 0.1}});
    k.Punkte += GleicheKurven(7, {{1, 100}, {2, 10}, {std::numeric_limits<double>::infinity(), 1}});
    return k;
}

struct Umgebung {
    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt{&err};
    QString datei = SchreibeKatalog(Testkatalog());
    clsQZSchutzkennlinie k;
    Umgebung() { EXPECT_TRUE(k.OpenKennlinienDatabase()); }
};
} // namespace

TEST(Kennlinie, StraightLineGivesTheWorkedNumbers)
{
    Umgebung u;
    struct Fall {
        double I;
        double t;
    };
    // By current, including the clamping outside the support points.
    const Fall nachStrom[] = {{500, 2}, {std::pow(10.0, 1.5), std::pow(10.0, 1.5)}, {0.5, 1000}, {2000, 1},
                              {10, 100}, {1, 1000}, {1000, 1}};
    bool erster = true;
    for (const Fall &f : nachStrom) {
        double tMin = 0, tMax = 0;
        u.k.GetAusschaltzeit(f.I, tMin, tMax, erster ? 1 : -1);
        erster = false;
        EXPECT_NEAR(tMin, f.t, 1e-9 * f.t) << f.I;
        EXPECT_NEAR(tMax, f.t, 1e-9 * f.t) << f.I;
    }
    // By time.
    const Fall nachZeit[] = {{200, 5}, {1, 5000}, {1000, 0.5}, {100, 10}};
    for (const Fall &f : nachZeit) {
        double iMin = 0, iMax = 0;
        u.k.GetAusloesestrom(f.t, iMin, iMax, 1);
        EXPECT_NEAR(iMin, f.I, 1e-9 * f.I) << f.t;
        EXPECT_NEAR(iMax, f.I, 1e-9 * f.I) << f.t;
    }
    EXPECT_TRUE(u.err.Meldungen.isEmpty()) << u.err.Prozeduren().join(QLatin1Char(',')).toStdString();
}

TEST(Kennlinie, VerticalStretchAndDecadeSnapping)
{
    Umgebung u;
    double tMin = 0, tMax = 0;
    u.k.GetAusschaltzeit(10, tMin, tMax, 2);
    EXPECT_NEAR(tMax, 10, 1e-9); // the lower end of the stretch
    const udtKennlinie &kurve = u.k.Geladen().KurveMax;
    ASSERT_EQ(kurve.S.size(), 5u);
    EXPECT_EQ(kurve.LogI[1], 1.0);
    EXPECT_EQ(kurve.LogT[1], 2.0); // falling time at equal current: 100 s before 10 s
    EXPECT_EQ(kurve.LogT[2], 1.0);
    EXPECT_DOUBLE_EQ(kurve.S[2] - kurve.S[1], 1.0); // chord of the stretch = difference of the log times
    EXPECT_EQ(kurve.LogT[0], 3.0);
    EXPECT_EQ(kurve.LogT[4], -1.0);
    // Between the ends of a segment the time lies between the ends' times.
    u.k.GetAusschaltzeit(30, tMin, tMax);
    EXPECT_LT(tMax, 10);
    EXPECT_GT(tMax, 1);
}

TEST(Kennlinie, MinimumAndMaximumCurvesLoadSeparately)
{
    Umgebung u;
    std::vector<double> x, y;
    u.k.InitKennlinieMin(3, x, y);
    double d = 0;
    EXPECT_EQ(u.k.Geladen().PktMin.size(), 5u);
    EXPECT_EQ(u.k.Geladen().PktMax.size(), 5u);
    EXPECT_EQ(u.k.Ip_min_von(d), 2.0);
    EXPECT_EQ(u.k.Ip_min_bis(d), 32.0);
    EXPECT_EQ(u.k.Ip_max_von(d), 4.0);
    EXPECT_EQ(u.k.Ip_max_bis(d), 64.0);
    EXPECT_EQ(u.k.t_min_von(d), 500.0);
    EXPECT_EQ(u.k.t_min_bis(d), 0.05);
    EXPECT_EQ(u.k.t_max_von(d), 800.0);
    EXPECT_EQ(u.k.t_max_bis(d), 0.1);
    EXPECT_EQ(d, 0.0);
    // Loading another device replaces both curves.
    u.k.InitKennlinieMax(1, x, y);
    EXPECT_EQ(u.k.Ip_min_von(d), 1.0);
    EXPECT_EQ(u.k.Ip_max_bis(d), 1000.0);
}

TEST(Kennlinie, SampledCurveHasTwentyStepsPerSegment)
{
    Umgebung u;
    std::vector<double> x, y;
    u.k.InitKennlinieMin(4, x, y);
    ASSERT_EQ(x.size(), 61u);
    ASSERT_EQ(y.size(), 61u);
    std::vector<double> erwartet;
    for (int j = 0; j < 20; ++j)
        erwartet.push_back(10 + 0.5 * j);
    for (int j = 0; j < 20; ++j)
        erwartet.push_back(20 + 1.0 * j);
    for (int j = 0; j < 20; ++j)
        erwartet.push_back(40 + 2.0 * j);
    erwartet.push_back(80);
    double tMin = 0, tMax = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        EXPECT_DOUBLE_EQ(x[i], erwartet[i]) << i;
        u.k.GetAusschaltzeit(x[i], tMin, tMax);
        EXPECT_DOUBLE_EQ(y[i], tMin) << i;
    }
    EXPECT_NEAR(y.front(), 100, 1e-9);
    EXPECT_NEAR(y.back(), 0.1, 1e-12);
}

TEST(Kennlinie, MinusOneEvaluatesTheDeviceLoadedLast)
{
    Umgebung u;
    double tMin = 0, tMax = 0;
    u.k.GetAusschaltzeit(20, tMin, tMax, 1);
    std::vector<double> x, y;
    u.k.InitKennlinieMax(4, x, y); // another device
    u.k.GetAusschaltzeit(20, tMin, tMax, -1);
    EXPECT_NEAR(tMax, 10, 1e-9);
    EXPECT_NEAR(tMin, 10, 1e-9);
}

TEST(Kennlinie, FailedLoadLeavesNoMixOfDevices)
{
    struct Fall {
        int id;
        const char *grund;
    };
    const Fall faelle[] = {{5, "three points on the maximum curve"},
                           {6, "two identical consecutive points"},
                           {7, "a support point at infinity"},
                           {99, "no support points"},
                           {-1, "negative id without rows"}};
    for (const Fall &f : faelle) {
        Umgebung u;
        double tMin = 0, tMax = 0;
        u.k.GetAusschaltzeit(100, tMin, tMax, 1);
        ASSERT_NEAR(tMax, 10, 1e-9);
        std::vector<double> x, y;
        u.k.InitKennlinieMin(f.id, x, y);
        EXPECT_TRUE(x.empty()) << f.grund;
        ASSERT_FALSE(u.err.Meldungen.isEmpty()) << f.grund;
        EXPECT_EQ(u.err.Meldungen[0].Modul, QStringLiteral("clsQZSchutzkennlinie"));
        // Neither curve of device 1 is left beside the failed one.
        EXPECT_TRUE(u.k.Geladen().PktMin.empty()) << f.grund;
        EXPECT_TRUE(u.k.Geladen().PktMax.empty()) << f.grund;
        double d = 0;
        EXPECT_THROW(u.k.Ip_min_von(d), kxp::KxpFehler);
        // Evaluating nothing is a reported failure with the time 0 ("no time").
        u.err.Meldungen.clear();
        u.k.GetAusschaltzeit(100, tMin, tMax, -1);
        EXPECT_EQ(tMin, 0.0);
        EXPECT_EQ(tMax, 0.0);
        EXPECT_EQ(u.err.Prozeduren(), (QStringList{QStringLiteral("Get_t"), QStringLiteral("Get_t")}));
    }
}

TEST(Kennlinie, ReportsNameTheProcedures)
{
    Umgebung u;
    double tMin = 0, tMax = 0;
    u.k.GetAusschaltzeit(100, tMin, tMax, 99);
    EXPECT_EQ(u.err.Prozeduren(), QStringList{QStringLiteral("PunkteLaden")});
    EXPECT_EQ(u.err.Meldungen[0].Nummer, 3021);

    u.err.Meldungen.clear();
    u.k.GetAusschaltzeit(0, tMin, tMax, 1); // log of 0
    EXPECT_EQ(tMin, 0.0);
    EXPECT_EQ(u.err.Prozeduren(), (QStringList{QStringLiteral("Get_t"), QStringLiteral("Get_t")}));
    EXPECT_EQ(u.err.Meldungen[0].Nummer, 5);

    u.err.Meldungen.clear();
    double iMin = 0, iMax = 0;
    u.k.GetAusloesestrom(-5, iMin, iMax, -1);
    EXPECT_EQ(iMax, 0.0);
    EXPECT_EQ(u.err.Prozeduren(), (QStringList{QStringLiteral("Get_Ip"), QStringLiteral("Get_Ip")}));

    u.err.Meldungen.clear();
    u.k.CloseKennlinienDatabase();
    u.k.GetAusschaltzeit(100, tMin, tMax, 2); // catalogue closed
    EXPECT_EQ(u.err.Prozeduren(), QStringList{QStringLiteral("PunkteLaden")});
}

TEST(Kennlinie, ADeviceWithoutPointsIsReportedOncePerCatalogueSession)
{
    Umgebung u;
    double tMin = 1, tMax = 1;
    for (int i = 0; i < 3; ++i)
        u.k.GetAusschaltzeit(100, tMin, tMax, 99);
    EXPECT_EQ(u.err.Prozeduren(), QStringList{QStringLiteral("PunkteLaden")});
    EXPECT_EQ(tMin, 0.0);
    EXPECT_EQ(tMax, 0.0);
    // A remembered failure leaves no other device's curve loaded either.
    u.k.GetAusschaltzeit(500, tMin, tMax, 1);
    u.k.GetAusschaltzeit(100, tMin, tMax, 99);
    EXPECT_TRUE(u.k.Geladen().PktMin.empty());
    // A new session asks the catalogue again, and the device reports again.
    u.k.CloseKennlinienDatabase();
    ASSERT_TRUE(u.k.OpenKennlinienDatabase());
    u.k.GetAusschaltzeit(100, tMin, tMax, 99);
    EXPECT_EQ(u.err.Prozeduren().size(), 2);
    // A failed load on a closed catalogue is no verdict on the device.
    u.err.Meldungen.clear();
    u.k.CloseKennlinienDatabase();
    u.k.GetAusschaltzeit(100, tMin, tMax, 2);
    ASSERT_TRUE(u.k.OpenKennlinienDatabase());
    u.k.GetAusschaltzeit(500, tMin, tMax, 1);
    EXPECT_NEAR(tMax, 2, 1e-9);
}

TEST(Kennlinie, DevicesAreLoadedOncePerCatalogueSession)
{
    Umgebung u;
    double tMin = 0, tMax = 0;
    u.k.GetAusschaltzeit(500, tMin, tMax, 1);
    EXPECT_NEAR(tMax, 2, 1e-9);
    // The catalogue file changes under the open connection: the loaded device stays as it was
    // for the rest of the session.
    AendereKatalog(u.datei, QStringLiteral("UPDATE Stuetzpunkt SET tMax = tMax * 2 WHERE SicherungID = 1"));
    u.k.GetAusschaltzeit(500, tMin, tMax, 4);
    u.k.GetAusschaltzeit(500, tMin, tMax, 1);
    EXPECT_NEAR(tMax, 2, 1e-9);
    // A new session reads the catalogue again.
    u.k.CloseKennlinienDatabase();
    ASSERT_TRUE(u.k.OpenKennlinienDatabase());
    u.k.GetAusschaltzeit(500, tMin, tMax, 1);
    EXPECT_NEAR(tMax, 4, 1e-9);
    EXPECT_NEAR(tMin, 2, 1e-9);
    EXPECT_TRUE(u.err.Meldungen.isEmpty());
}
