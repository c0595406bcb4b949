// Maximum and minimum short-circuit currents of the boards.
#include "RechenFixture.h"

#include <limits>

using namespace rechentest;

namespace {

struct Ik {
    double max1, max2, max3, min1, min2, min3;
};

class KurzschlussTest : public RechenTest {
protected:
    void Laden()
    {
        n().RechendatenAufbauen();
        const udtRechendaten &d = n().Rechendaten();
        modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                    d.Verbraucher);
    }
    Ik Werte(qint32 board)
    {
        Ik w{};
        el<clsVerteilung>(board).Get_KurzschlussstromMax(w.max1, w.max2, w.max3);
        el<clsVerteilung>(board).Get_KurzschlussstromMin(w.min1, w.min2, w.min3);
        return w;
    }
    static void Vergleiche(const Ik &ist, const Ik &soll)
    {
        EXPECT_REL(ist.max1, soll.max1);
        EXPECT_REL(ist.max2, soll.max2);
        EXPECT_REL(ist.max3, soll.max3);
        EXPECT_REL(ist.min1, soll.min1);
        EXPECT_REL(ist.min2, soll.min2);
        EXPECT_REL(ist.min3, soll.min3);
    }
    void MS(double SkQ = 500, double Sr = 630, double uk = 6, double Pk = 6.3, short anzahl = 1)
    {
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), SkQ, 15, 400, Sr, uk, Pk, 4, 0.4, anzahl);
    }
    void NS(double IkQ = 15, double RX = 0.4)
    {
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("NS"), 500, IkQ, 400, 630, 6, 6.3, 4, RX, 1);
    }
    // A board behind a branch without a cable (a fuse only).
    qint32 OhneKabel(qint32 v, const Verdrahtung &w = Dreiphasig(0))
    {
        return b().Verteilung(b().Zweig(v, w, {KlassenID::Sicherung}));
    }
};

// The reference cases: the source alone, and the source with one three-phase cable of
// R 0.2 ohm and X 0.08 ohm; Un 400 V.
struct Referenz {
    const char *name;
    bool ms;
    bool kabel;
    Ik soll;
};

class KurzschlussReferenz : public KurzschlussTest, public ::testing::WithParamInterface<Referenz> {};

TEST_P(KurzschlussReferenz, Tabelle)
{
    const Referenz &f = GetParam();
    if (f.ms)
        MS();
    else
        NS();
    const qint32 v = f.kabel ? Unterverteilung(haupt, 0.2, 0.08) : OhneKabel(haupt);
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    Vergleiche(Werte(v), f.soll);
    if (!f.kabel) // the main board has no cable on its path either
        Vergleiche(Werte(haupt), f.soll);
}

INSTANTIATE_TEST_SUITE_P(
    Quellen, KurzschlussReferenz,
    ::testing::Values(Referenz{"MSohneKabel", true, false, {15926.6, 13470.8, 15554.7, 14409.8, 12187.9, 14073.3}},
                      Referenz{"MSmitKabel", true, true, {552.41, 937.90, 1083.00, 415.21, 708.66, 818.29}},
                      Referenz{"NSohneKabel", false, false, {15000.0, 15289.5, 17654.8, 13571.4, 13833.4, 15973.4}},
                      Referenz{"NSmitKabel", false, true, {544.90, 932.92, 1077.25, 410.23, 704.85, 813.89}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KurzschlussTest, QuellimpedanzFuerDieAbschaltpruefung)
{
    MS();
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    const udtKomplex z = modRQCalc::Zustand().udtZQuelle;
    EXPECT_REL(z.Re, 0.000035024 + 0.0025397);
    EXPECT_REL(z.Im, 0.00035024 + 0.0150250);
    NS();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_REL(modRQCalc::Zustand().udtZQuelle.Re, 0.0051010);
    EXPECT_REL(modRQCalc::Zustand().udtZQuelle.Im, 0.0127525);
}

// The voltage factor of the maximum currents changes above 400 V; the minimum currents keep 0.95.
// Without a cable the path impedance is the same in both cases, so the ratio is the factor.
TEST_F(KurzschlussTest, SpannungsfaktorNachNennspannung)
{
    MS();
    const qint32 v = OhneKabel(haupt);
    for (const auto &[un, c] : {std::pair{400.0, 1.05}, std::pair{401.0, 1.10}}) {
        SCOPED_TRACE(un);
        n().Un(un);
        Laden();
        ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
        const Ik w = Werte(v);
        EXPECT_NEAR(w.max3 / w.min3, c / 0.95, 1e-12);
        EXPECT_NEAR(w.max1 / w.min1, c / 0.95, 1e-12);
    }
}

TEST_F(KurzschlussTest, WenigerLeiterKeineMehrpoligenStroeme)
{
    MS();
    const qint32 ein = Unterverteilung(haupt, 0.2, 0.08, Einphasig(2));
    const qint32 zwei = Unterverteilung(haupt, 0.2, 0.08, Verdrahtung{0, true, false, true});
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    const Ik e = Werte(ein), z = Werte(zwei);
    EXPECT_REL(e.max1, 552.41);
    EXPECT_REL(e.min1, 415.21);
    EXPECT_EQ(e.max2, -1);
    EXPECT_EQ(e.max3, -1);
    EXPECT_EQ(e.min2, -1);
    EXPECT_EQ(e.min3, -1);
    EXPECT_REL(z.max2, 937.90);
    EXPECT_REL(z.min2, 708.66);
    EXPECT_EQ(z.max3, -1);
    EXPECT_EQ(z.min3, -1);
}

TEST_F(KurzschlussTest, PfadSummiertNurKabel)
{
    MS();
    // Two cables on the path, and a branch without a cable between them.
    const qint32 a = Unterverteilung(haupt, 0.12, 0.05);
    const qint32 m = OhneKabel(a);
    const qint32 c = Unterverteilung(m, 0.08, 0.03);
    Laden();
    double R = 0, X = 0, R0 = 0, X0 = 0;
    ASSERT_TRUE(modRQCalc::LeitungKurzschlussimpedanzen(c, R, X, R0, X0, 1.24));
    EXPECT_NEAR(R, 1.24 * 0.2, 1e-12);
    EXPECT_NEAR(X, 0.08, 1e-12);
    EXPECT_NEAR(R0, 4 * 1.24 * 0.2, 1e-12);
    EXPECT_NEAR(X0, 4 * 0.08, 1e-12);
    // The whole path has the impedance of the single cable of the reference case.
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    Vergleiche(Werte(c), {552.41, 937.90, 1083.00, 415.21, 708.66, 818.29});
    for (qint32 id : {haupt, 1}) {
        R = X = R0 = X0 = 7;
        ASSERT_TRUE(modRQCalc::LeitungKurzschlussimpedanzen(id, R, X, R0, X0, 1.0));
        EXPECT_EQ(R + X + R0 + X0, 0);
    }
}

TEST_F(KurzschlussTest, NSReinReaktiv)
{
    NS(15, 0);
    const qint32 v = OhneKabel(haupt);
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_EQ(modRQCalc::Zustand().udtZQuelle.Re, 0);
    EXPECT_GT(modRQCalc::Zustand().udtZQuelle.Im, 0);
    EXPECT_NEAR(Werte(v).max1, 15000, 1e-9);
    EXPECT_GT(Werte(v).min3, 0);
}

TEST_F(KurzschlussTest, TrafoMitZTGleichRTWirdAngenommen)
{
    MS(500, 1000, 4, 40); // uk Ur^2 / Sr and Pk Ur^2 / Sr^2 give the same 6.4 mohm
    const qint32 v = OhneKabel(haupt);
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    const udtKomplex z = modRQCalc::Zustand().udtZQuelle;
    const double XQ = 0.995 * 1.1 * 400 * 400 / 500e6;
    EXPECT_NEAR(z.Re, 0.1 * XQ + 0.0064, 1e-15);
    EXPECT_NEAR(z.Im, XQ, 1e-15); // XT = 0
    EXPECT_GT(Werte(v).max1, 0);
}

// A parameter or transformer message ends the run: False, no board changed.
struct Fehlerfall {
    const char *name;
    QString typ;
    double SkQ, IkQ, Sr, Pk, RX;
    const char *meldung;
    double uk = 6;
    double Un = 400;
};

class KurzschlussMeldung : public KurzschlussTest, public ::testing::WithParamInterface<Fehlerfall> {};

TEST_P(KurzschlussMeldung, KeineVerteilungGeaendert)
{
    const Fehlerfall &f = GetParam();
    const qint32 v = Unterverteilung(haupt, 0.2, 0.08);
    el<clsVerteilung>(v).Set_KurzschlussstromMax(1, 2, 3);
    el<clsVerteilung>(v).Set_KurzschlussstromMin(4, 5, 6);
    modRQCalc::Zustand().udtZQuelle = {9, 9};
    n().Set_Kurzschluss(QStringLiteral("TN"), f.typ, f.SkQ, f.IkQ, 400, f.Sr, f.uk, f.Pk, 4, f.RX, 1);
    n().Un(f.Un);
    Laden();
    EXPECT_FALSE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_EQ(meldungen.Texte(), QStringList{QString::fromUtf8(f.meldung)});
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::OK);
    const Ik w = Werte(v);
    EXPECT_EQ(w.max1 + w.max2 + w.max3, 6);
    EXPECT_EQ(w.min1 + w.min2 + w.min3, 15);
    EXPECT_EQ(modRQCalc::Zustand().udtZQuelle, (udtKomplex{9, 9}));
}

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const char *const kParameter = "Die Kurzschlussparameter des Netzes sind noch nicht vollständig definiert!";
const char *const kTrafo = "Die Kurzschlussparameter des Trafos sind unsinnig! Überprüfen Sie die Angaben zu "
                           "Kupferverlusten und zu relativen Kurzschlussspannung.";

INSTANTIATE_TEST_SUITE_P(
    Faelle, KurzschlussMeldung,
    ::testing::Values(Fehlerfall{"NSohneIkQ", QStringLiteral("NS"), 500, 0, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"NSnegativesRX", QStringLiteral("NS"), 500, 15, 630, 6.3, -0.1, kParameter},
                      Fehlerfall{"NSnegativesIkQ", QStringLiteral("NS"), 500, -15, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"MSnegativesSkQ", QStringLiteral("MS"), -500, 15, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"MSohneSkQ", QStringLiteral("MS"), 0, 15, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"MSohneSr", QStringLiteral("MS"), 500, 15, 0, 6.3, 0.4, kParameter},
                      Fehlerfall{"andereArt", QStringLiteral("HS"), 500, 15, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"TrafoRTgroesserZT", QStringLiteral("MS"), 500, 15, 630, 500, 0.4, kTrafo},
                      // Values that are not numbers are refused like missing ones.
                      Fehlerfall{"NSIkQunendlich", QStringLiteral("NS"), 500, kInf, 630, 6.3, 0.4, kParameter},
                      Fehlerfall{"NSRXnan", QStringLiteral("NS"), 500, 15, 630, 6.3, kNaN, kParameter},
                      Fehlerfall{"MSuknan", QStringLiteral("MS"), 500, 15, 630, 6.3, 0.4, kParameter, kNaN},
                      Fehlerfall{"MSukunendlich", QStringLiteral("MS"), 500, 15, 630, 6.3, 0.4, kParameter, kInf},
                      Fehlerfall{"UnNull", QStringLiteral("MS"), 500, 15, 630, 6.3, 0.4, kParameter, 6, 0},
                      Fehlerfall{"UnNegativ", QStringLiteral("NS"), 500, 15, 630, 6.3, 0.4, kParameter, 6, -400},
                      Fehlerfall{"Unnan", QStringLiteral("MS"), 500, 15, 630, 6.3, 0.4, kParameter, 6, kNaN}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(KurzschlussTest, KeinTrafoIstLaufzeitfehler)
{
    MS(500, 630, 6, 6.3, 0);
    const qint32 v = Unterverteilung(haupt, 0.2, 0.08);
    Laden();
    EXPECT_FALSE(modRQCalc::KurzschlussstromBerechnen());
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], (std::pair{QStringLiteral("modRQCalc"), QStringLiteral("KurzschlussstromBerechnen")}));
    EXPECT_EQ(Werte(v).max1, 0);
}

// A cable whose resistance or reactance is not a number gives no currents: the run fails through
// the error handler and the board keeps what it had.
TEST_F(KurzschlussTest, KabelwertOhneZahlIstLaufzeitfehler)
{
    for (const auto &[r, x] : {std::pair{kNaN, 0.08}, std::pair{0.2, kInf}}) {
        MS();
        const qint32 v = Unterverteilung(haupt, r, x);
        el<clsVerteilung>(v).Set_KurzschlussstromMax(1, 2, 3);
        Laden();
        err.Aufrufe.clear();
        EXPECT_FALSE(modRQCalc::KurzschlussstromBerechnen()) << r << " " << x;
        ASSERT_EQ(err.Aufrufe.size(), 1);
        EXPECT_EQ(err.Aufrufe[0].Proc, QStringLiteral("KurzschlussstromBerechnen"));
        EXPECT_EQ(Werte(v).max1, 1);
    }
}

// A chain of boards one below the other: every board's path sum comes from its feeding board's,
// so each board's currents match the cables above it however deep the chain is.
TEST_F(KurzschlussTest, TiefeKetteSummiertJedenPfad)
{
    NS();
    constexpr int kTiefe = 2000;
    std::vector<qint32> kette{haupt};
    for (int i = 0; i < kTiefe; ++i)
        kette.push_back(Unterverteilung(kette.back(), 0.001, 0.0004));
    Laden();
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    // The "NS" source: R0Q = 4 RQ, X0Q = 0.95 XQ.
    const udtKomplex q = modRQCalc::Zustand().udtZQuelle;
    for (int tiefe : {1, 10, kTiefe}) {
        const qint32 v = kette[static_cast<size_t>(tiefe)];
        // The walk of one board, as the disconnection check uses it.
        double R = 0, X = 0, R0 = 0, X0 = 0, Rm = 0, Xm = 0, R0m = 0, X0m = 0;
        ASSERT_TRUE(modRQCalc::LeitungKurzschlussimpedanzen(v, R, X, R0, X0, 1.24));
        ASSERT_TRUE(modRQCalc::LeitungKurzschlussimpedanzen(v, Rm, Xm, R0m, X0m, 1.0));
        EXPECT_NEAR(R, tiefe * 0.001 * 1.24, 1e-12 * tiefe);
        const double Xs = X + q.Im, X0s = X0 + 0.95 * q.Im;
        const double min1 = 0.95 * std::sqrt(3.0) * 400 / std::hypot(2 * (R + q.Re) + R0 + 4 * q.Re, 2 * Xs + X0s);
        const double max1 = 1.05 * std::sqrt(3.0) * 400 / std::hypot(2 * (Rm + q.Re) + R0m + 4 * q.Re, 2 * Xs + X0s);
        const Ik w = Werte(v);
        EXPECT_REL(w.min1, min1);
        EXPECT_REL(w.max1, max1);
    }
    // Deeper boards see a longer path and so a smaller current.
    EXPECT_GT(Werte(kette[1]).max1, Werte(kette[10]).max1);
    EXPECT_GT(Werte(kette[10]).max1, Werte(kette[kTiefe]).max1);
}

} // namespace
