// Numerics of the characteristics: natural cubic spline and the Pegasus root finder.
#include "SchutzTestumgebung.h"
#include "clsQZSchutzkennlinie.h"
#include "Fehler.h"
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using schutztest::ErrPtnrGesetzt;
using schutztest::ProtokollErrPtnr;

namespace {
double Spline(const std::vector<double> &T, const std::vector<double> &y, const std::vector<double> &b,
              const std::vector<double> &c, const std::vector<double> &d, int i, double s)
{
    const double u = s - T[i];
    return y[i] + b[i] * u + c[i] * u * u + d[i] * u * u * u;
}
} // namespace

TEST(Spline, WorkedExampleGivesTheKnownCoefficients)
{
    kxptest::TempUmgebung env;
    clsQZSchutzkennlinie k;
    const std::vector<double> T{0, 1, 2, 3}, y{0, 1, 0, 1};
    std::vector<double> b(4, 0.0), c(4, 0.0), d(4, 0.0);
    short n = 3;
    ASSERT_TRUE(k.SplineInterpolation(T, y, b, c, d, n));
    const double erwB[] = {5.0 / 3, -1.0 / 3, -1.0 / 3}, erwC[] = {0, -2, 2}, erwD[] = {-2.0 / 3, 4.0 / 3, -2.0 / 3};
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b[i], erwB[i], 1e-12) << i;
        EXPECT_NEAR(c[i], erwC[i], 1e-12) << i;
        EXPECT_NEAR(d[i], erwD[i], 1e-12) << i;
        // Each segment ends at the next point's value.
        EXPECT_NEAR(Spline(T, y, b, c, d, i, T[i + 1]), y[i + 1], 1e-12) << i;
    }
    // Natural end: second derivative zero at the last point.
    EXPECT_NEAR(c[2] + 3 * d[2] * (T[3] - T[2]), 0.0, 1e-12);
}

TEST(Spline, NZeroTakesTheUpperIndexAndWritesItBack)
{
    kxptest::TempUmgebung env;
    clsQZSchutzkennlinie k;
    const std::vector<double> T{0, 0.5, 2, 3, 4.5}, y{1, 3, 2, 2.5, 0};
    std::vector<double> b(5, 7.0), c(5, 7.0), d(5, 7.0);
    short n = 0;
    ASSERT_TRUE(k.SplineInterpolation(T, y, b, c, d, n));
    EXPECT_EQ(n, 4);
    // The entries at index n keep what the caller put there.
    EXPECT_EQ(b[4], 7.0);
    EXPECT_EQ(c[4], 7.0);
    EXPECT_EQ(d[4], 7.0);
    // Interpolating, continuous first and second derivative at inner points.
    for (int i = 0; i < 3; ++i) {
        const double h = T[i + 1] - T[i];
        EXPECT_NEAR(Spline(T, y, b, c, d, i, T[i + 1]), y[i + 1], 1e-12);
        EXPECT_NEAR(b[i] + 2 * c[i] * h + 3 * d[i] * h * h, b[i + 1], 1e-12);
        EXPECT_NEAR(c[i] + 3 * d[i] * h, c[i + 1], 1e-12);
    }
}

TEST(Spline, FailuresAreReportedAndGiveFalse)
{
    kxptest::TempUmgebung env;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt(&err);
    clsQZSchutzkennlinie k;
    struct Fall {
        const char *name;
        std::vector<double> T, y;
        std::size_t ausgabe;
        qint32 nummer;
    };
    const Fall faelle[] = {
        {"equal parameters", {0, 1, 1, 2}, {0, 1, 2, 3}, 4, 11},
        {"too few points", {0, 1, 2}, {0, 1, 0}, 3, 9},
        {"output arrays too short", {0, 1, 2, 3}, {0, 1, 0, 1}, 2, 9},
    };
    for (const Fall &f : faelle) {
        err.Meldungen.clear();
        std::vector<double> b(f.ausgabe, 0.0), c(f.ausgabe, 0.0), d(f.ausgabe, 0.0);
        short n = 0;
        EXPECT_FALSE(k.SplineInterpolation(f.T, f.y, b, c, d, n)) << f.name;
        ASSERT_EQ(err.Meldungen.size(), 1) << f.name;
        EXPECT_EQ(err.Meldungen[0].Modul, QStringLiteral("clsQZSchutzkennlinie"));
        EXPECT_EQ(err.Meldungen[0].Proc, QStringLiteral("SplineInterpolation")) << f.name;
        EXPECT_EQ(err.Meldungen[0].Nummer, f.nummer) << f.name;
    }
}

TEST(Pegasus, CasesOfTheRootFinder)
{
    kxptest::TempUmgebung env;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt(&err);
    clsQZSchutzkennlinie k;
    struct Fall {
        double a, b, c, d, y, xmax;
        bool ok;
        double x;
        bool gemeldet;
    };
    const Fall faelle[] = {
        {0, 1, 0, 0, 0.5, 1, true, 0.5, false},   // linear
        {0, 0, 0, 1, 0.125, 1, true, 0.5, false}, // cubic
        {0, 0, 0, 1, 2, 1, false, 0, true},       // no sign change on [0, 1]
        {0, 1, 0, 0, 0.5, 0, false, 0, true},     // zero-length segment
        {2, 1, 0, 0, 2, 1, true, 0, false},       // root at the start
        {1, 1, 0, 0, 2, 1, true, 1, false},       // root at the end
    };
    for (const Fall &f : faelle) {
        err.Meldungen.clear();
        double a = f.a, b = f.b, c = f.c, d = f.d, y = f.y, xmax = f.xmax, x = -99;
        EXPECT_EQ(k.PegasusMethode(a, b, c, d, y, xmax, x), f.ok) << f.y << " " << f.xmax;
        EXPECT_NEAR(x, f.x, 1e-12) << f.y << " " << f.xmax;
        EXPECT_EQ(err.Meldungen.size(), f.gemeldet ? 1 : 0);
        if (f.gemeldet) {
            EXPECT_EQ(err.Meldungen[0].Proc, QStringLiteral("PegasusMethode"));
            EXPECT_EQ(err.Meldungen[0].Nummer, 0); // detected by the method itself
        }
    }
}

TEST(Pegasus, EndsOnLongSegmentsWhereTheAbsoluteWidthNeverGetsSmall)
{
    kxptest::TempUmgebung env;
    clsQZSchutzkennlinie k;
    // Parameters of 1e3 and more: neighbouring doubles lie further apart than 1e-15.
    for (double xmax : {10.0, 1e3, 1e6}) {
        double a = -1, b = 1e-3, c = 1e-9, d = 1e-15, y = 2, xm = xmax, x = 0;
        const double wurzelErwartet = [&] {
            double lo = 0, hi = xmax;
            for (int i = 0; i < 200; ++i) {
                const double mid = (lo + hi) / 2;
                (((d * mid + c) * mid + b) * mid + a - y < 0 ? lo : hi) = mid;
            }
            return lo;
        }();
        const bool hatWurzel = ((d * xmax + c) * xmax + b) * xmax + a - y >= 0;
        ProtokollErrPtnr err;
        ErrPtnrGesetzt gesetzt(&err);
        EXPECT_EQ(k.PegasusMethode(a, b, c, d, y, xm, x), hatWurzel) << xmax;
        if (hatWurzel) {
            EXPECT_NEAR(x, wurzelErwartet, 1e-9 * xmax) << xmax;
        }
    }
}

TEST(Pegasus, EndsWhereTheBracketStopsAtTwoNeighbouringDoubles)
{
    kxptest::TempUmgebung env;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt(&err);
    clsQZSchutzkennlinie k;
    // No double makes this cubic exactly zero; the root lies between two neighbouring doubles near
    // 400, so the bracket never gets narrower than 1e-15 and the iteration must end another way.
    double a = 0, b = 0.6499259425396925, c = 2.8177251180440232e-05, d = 6.193486435055191e-10,
           y = 402.63943123198425, xmax = 689.6977069022653, x = 0;
    ASSERT_TRUE(k.PegasusMethode(a, b, c, d, y, xmax, x));
    const double f = ((d * x + c) * x + b) * x + a - y;
    EXPECT_LT(std::fabs(f), 1e-12 * y);
    EXPECT_TRUE(err.Meldungen.isEmpty());
}

TEST(Pegasus, FlatSegmentOnTheKeyIsAReportedDivision)
{
    kxptest::TempUmgebung env;
    ProtokollErrPtnr err;
    ErrPtnrGesetzt gesetzt(&err);
    clsQZSchutzkennlinie k;
    double a = 1, b = 0, c = 0, d = 0, y = 1, xmax = 2, x = 0;
    EXPECT_FALSE(k.PegasusMethode(a, b, c, d, y, xmax, x));
    EXPECT_EQ(x, 0.0);
    ASSERT_FALSE(err.Meldungen.isEmpty());
    EXPECT_EQ(err.Meldungen[0].Proc, QStringLiteral("PegasusMethode"));
    EXPECT_EQ(err.Meldungen[0].Nummer, 11);
}

TEST(Log10Gerastet, DecadesAreExactAndNonPositiveOrInfiniteValuesFail)
{
    EXPECT_EQ(clsQZSchutzkennlinie::Log10Gerastet(1000.0), 3.0);
    EXPECT_EQ(clsQZSchutzkennlinie::Log10Gerastet(0.001), -3.0);
    EXPECT_EQ(clsQZSchutzkennlinie::Log10Gerastet(0.1), -1.0);
    EXPECT_NEAR(clsQZSchutzkennlinie::Log10Gerastet(2.0), std::log10(2.0), 1e-15);
    for (double v : {0.0, -1.0, std::nan(""), std::numeric_limits<double>::infinity()})
        EXPECT_THROW(clsQZSchutzkennlinie::Log10Gerastet(v), kxp::KxpFehler) << v;
}
