// Circuit breaker: release settings, trip times, ratings, status, wiring check, copying.
#include "SchutzFixture.h"

using namespace schutztest;

namespace {
void Setze(clsLeistungsschalter &q, short typ, double i0, double ir, double ix, double tx, double ixx, double txx,
           double alpha = 0.02, double k = 0.14)
{
    q.Set_Parameter(typ, i0, ir, ix, tx, ixx, txx, alpha, k);
}
// The band at the current: lower and upper edge.
std::pair<double, double> Band(const clsLeistungsschalter &q, double I)
{
    double a = 0, b = 0;
    q.GetAusschaltzeit(I, a, b);
    return {a, b};
}
double Zeit(const clsLeistungsschalter &q, double I) { return Band(q, I).second; }
} // namespace

TEST_F(SchutzTest, LeistungsschalterNachKonstruktion)
{
    clsLeistungsschalter q;
    EXPECT_EQ(q.ClassID(), 17);
    EXPECT_EQ(q.BMK_KeyArt(), QStringLiteral("Q"));
    EXPECT_EQ(q.Bezeichnung(), QString());
    EXPECT_EQ(q.PrintTitel(), QString());
    EXPECT_EQ(q.Typ(), QStringLiteral("undefiniert"));
    EXPECT_EQ(q.Nennstrom(), -1);
    EXPECT_EQ(q.Ixx(), -1);
    EXPECT_EQ(q.MaxStrom_Betrieb(), 0);
    EXPECT_EQ(Zeit(q, 1000), -1);
    EXPECT_EQ(q.Status(), -1);
    EXPECT_EQ(q.Name(), QStringLiteral("Leistungsschalter"));
    EXPECT_EQ(q.AnzahlPole(), 0);
    EXPECT_EQ(q.AnzahlGeraete(), 1);
    EXPECT_FLOAT_EQ(q.PLE(), 3);
    double h = 0, w = 0;
    q.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(h, 150);
    EXPECT_DOUBLE_EQ(w, 54);
    short typ = -1;
    double i0, ir, ix, tx, ixx, txx, al, k;
    EXPECT_TRUE(q.Get_Parameter(typ, i0, ir, ix, tx, ixx, txx, al, k));
    EXPECT_EQ(typ, 0);
    EXPECT_EQ(std::vector<double>({i0, ir, ix, tx, ixx, txx, al, k}),
              std::vector<double>({100, 100, 100, 10, 500, 300, 0.02, 0.14}));
    auto o = ElementFabrik::Erzeuge(17);
    EXPECT_NE(dynamic_cast<clsLeistungsschalter *>(o.get()), nullptr);
}

TEST_F(SchutzTest, LeistungsschalterAusloesezeiten)
{
    struct Fall {
        short typ;
        double I;
        double tmin, tmax;
    };
    // Construction settings: I0 100 A, I> 100 A / 10 s, I>> 500 A / 300 ms, k 0.14, alpha 0.02.
    // A definite-time stage may trip from 0.8 x and is certain from 1.2 x its setting (IEC
    // 60947-2): I> from 80 A / 120 A, I>> from 400 A / 600 A. The inverse-time stage gives one
    // time to both edges: 0.14 / ((I / 100)^0.02 - 1), at 1000 A 2.9706 s, at 200 A 10.029 s, at
    // 110 A 73.37 s; none at or below I0.
    const Fall faelle[] = {
        {1, 79, 1e10, 1e10}, {1, 80, 10, 1e10},     {1, 119.99, 10, 1e10},  {1, 120, 10, 10},
        {1, 399, 10, 10},    {1, 400, 0.3, 10},      {1, 599, 0.3, 10},      {1, 600, 0.3, 0.3},
        {1, 1000, 0.3, 0.3}, {2, 1000, 2.9706, 2.9706}, {2, 200, 10.0290, 10.0290}, {2, 100, 1e10, 1e10},
        {2, 50, 1e10, 1e10}, {2, 0, 1e10, 1e10},     {3, 1000, 0.3, 0.3},    {3, 200, 10, 10},
        {3, 110, 10, 73.37}, {3, 99, 10, 1e10},      {3, 79, 1e10, 1e10},    {0, 1000, -1, -1},
        {7, 1000, -1, -1},
    };
    for (const Fall &f : faelle) {
        clsLeistungsschalter q;
        q.enSchutztyp = f.typ;
        const auto [tmin, tmax] = Band(q, f.I);
        EXPECT_NEAR(tmin, f.tmin, 0.0005 * std::max(1.0, f.tmin)) << "Typ " << f.typ << " bei " << f.I << " A";
        EXPECT_NEAR(tmax, f.tmax, 0.0005 * std::max(1.0, f.tmax)) << "Typ " << f.typ << " bei " << f.I << " A";
    }
    // Type 3: the inverse-time stage wins where it is faster than the definite-time stage.
    clsLeistungsschalter q;
    Setze(q, 3, 100, 100, 100, 10, 5000, 300);
    EXPECT_NEAR(Zeit(q, 1000), 2.9706, 0.0005);
    EXPECT_NEAR(Zeit(q, 200), 10, 1e-12);
    // An I>> delayed longer than I>: where both have picked up, the shorter delay trips.
    Setze(q, 1, 100, 100, 100, 0.2, 500, 1000);
    EXPECT_EQ(Band(q, 1000), std::make_pair(0.2, 0.2));
    // A stage set to 0 A or less is off and never picks up. I> 100 A / 10 s with I>> 0 A / 0 ms:
    // at 50 A nothing (I> may trip from 80 A), at 150 A only I> (10 s), at 5 kA still only I>;
    // nothing trips at once. Before, the 0 A stage picked up at every current and gave 0 s.
    for (double ixx : {0.0, -500.0}) {
        Setze(q, 1, 100, 100, 100, 10, ixx, 0);
        EXPECT_EQ(Band(q, 50), std::make_pair(1e10, 1e10)) << ixx;
        EXPECT_EQ(Band(q, 150), std::make_pair(10.0, 10.0)) << ixx;
        EXPECT_EQ(Band(q, 5000), std::make_pair(10.0, 10.0)) << ixx;
        EXPECT_FALSE(q.LoestSofortAus(5000)) << ixx;
    }
    // I> 0 A, I>> 500 A / 300 ms: at 300 A (below 0.8 x 500 A) nothing, at 1 kA 0.3 s.
    Setze(q, 1, 100, 100, 0, 10, 500, 300);
    EXPECT_EQ(Band(q, 300), std::make_pair(1e10, 1e10));
    EXPECT_EQ(Band(q, 1000), std::make_pair(0.3, 0.3));
    // Without a reference current the inverse-time stage does not trip.
    Setze(q, 2, 0, 100, 100, 10, 500, 300);
    EXPECT_EQ(Zeit(q, 1000), 1e10);
    // An exponent 0 divides by zero: the error reaches the caller.
    Setze(q, 2, 100, 100, 100, 10, 500, 300, 0);
    double a = 0, b = 0;
    EXPECT_THROW(q.GetAusschaltzeit(1000, a, b), kxp::KxpFehler);
}

// The current that certainly trips the breaker within a time: 1.2 x the setting of every
// definite-time stage whose delay fits, and for the inverse-time stage the current where
// 0.14 / ((I / 100)^0.02 - 1) equals the time: I = 100 A x (0.14 / t + 1)^50, at 5 s
// 100 A x 1.028^50 = 397.8 A, at 10 s 100 A x 1.014^50 = 200.4 A; -1 when no stage trips within
// the time.
TEST_F(SchutzTest, LeistungsschalterAusloesestromZurZeit)
{
    struct Fall {
        short typ;
        double txx_ms, zeit, ia;
    };
    const Fall faelle[] = {
        {1, 300, 5, 600},       // I>> 500 A within 0.3 s
        {1, 300, 10, 120},      // I> 100 A within 10 s
        {1, 300, 0.2, -1},      // both stages wait longer
        {1, 500, 0.2, -1},
        {1, 10, 0.2, 600},
        {2, 300, 5, 397.8},
        {2, 300, 10, 200.4},
        {3, 300, 5, 397.8},     // the inverse-time stage below 1.2 x I>>
        {3, 10, 0.2, 600},
        {0, 10, 5, -1},
    };
    for (const Fall &f : faelle) {
        clsLeistungsschalter q;
        Setze(q, f.typ, 100, 100, 100, 10, 500, f.txx_ms);
        EXPECT_NEAR(q.Ausloesestrom(f.zeit), f.ia, 0.001 * std::abs(f.ia))
            << "Typ " << f.typ << " t>> " << f.txx_ms << " ms bei " << f.zeit << " s";
    }
}

TEST_F(SchutzTest, LeistungsschalterBemessungswerte)
{
    struct Fall {
        short typ;
        double i0, ir, ix, ixx;
        double nenn, kurz, betrieb;
        const char *text;
        bool ueberlast; // a stage protects against overload
    };
    // A stage I> set to 0 A (or below) is off: grading and the load check read the rated current
    // Ir 120 A (type 1) and, with the inverse-time stage, I0 90 A; only the inverse-time stage
    // then guards against overload. Before, both read 0 A (and -5 A).
    // The operating limit is the smallest overload setting, never above Ir: the inverse-time
    // stage trips every current above I0 = 90 A (at 95 A after 0.14 / ((95/90)^0.02 - 1) = 130 s),
    // so a load above 90 A is an overload for it. The rows type 2, type 3 with I> 100 A and type 3
    // with I> off read 90 A where they read Ir 120 A, I> 100 A and Ir 120 A before.
    const Fall faelle[] = {
        {1, 90, 120, 100, 500, 100, 500, 100, "UMZ", true},
        {2, 90, 120, 100, 500, 90, -1, 90, "AMZ", true},
        {3, 90, 120, 100, 500, 90, 500, 90, "UMZ/AMZ", true},
        {3, 110, 80, 100, 500, 100, 500, 80, "UMZ/AMZ", true},
        {0, 90, 120, 100, 500, -1, -1, 0, "", false},
        {1, 90, 120, 0, 500, 120, 500, 120, "UMZ", false},
        {1, 90, 120, -5, 500, 120, 500, 120, "UMZ", false},
        {3, 90, 120, 0, 500, 90, 500, 90, "UMZ/AMZ", true},
    };
    for (const Fall &f : faelle) {
        clsLeistungsschalter q;
        Setze(q, f.typ, f.i0, f.ir, f.ix, 10, f.ixx, 300);
        SCOPED_TRACE(f.typ);
        EXPECT_DOUBLE_EQ(q.Nennstrom(), f.nenn);
        EXPECT_DOUBLE_EQ(q.Ixx(), f.kurz);
        EXPECT_DOUBLE_EQ(q.MaxStrom_Betrieb(), f.betrieb);
        EXPECT_EQ(q.Ueberlastschutz(), f.ueberlast);
        EXPECT_EQ(q.Bezeichnung(), QString::fromUtf8(f.text));
        EXPECT_EQ(q.Typ(), f.typ ? QString::fromUtf8(f.text) : QStringLiteral("undefiniert"));
    }
}

TEST_F(SchutzTest, LeistungsschalterStatusNameUndLayout)
{
    clsLeistungsschalter q;
    q.Status(-7);
    EXPECT_EQ(q.Status(), -1);
    q.enSchutztyp = 2;
    EXPECT_EQ(q.Status(), 0);
    q.Status(4);
    EXPECT_EQ(q.Status(), 4);
    q.Name(QStringLiteral("   "));
    EXPECT_EQ(q.Name(), QStringLiteral("Leistungsschalter"));
    q.Name(QStringLiteral("Q1 Einspeisung"));
    EXPECT_EQ(q.Name(), QStringLiteral("Q1 Einspeisung"));

    q.VerteilerplanID(3);
    q.VAPReferenz(5);
    q.VerteilerplanID(3);
    EXPECT_EQ(q.VAPReferenz(), 5);
    q.VerteilerplanID(-1);
    EXPECT_EQ(q.VAPReferenz(), -1);

    double h = 0, w = 0;
    q.PLE(2);
    q.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(w, 36);
    q.VAPReiheneinbau(false);
    q.Set_VAPHoeheBreite(70, 25);
    q.PLE(4);
    q.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(h, 70);
    EXPECT_DOUBLE_EQ(w, 25);
}

TEST_F(SchutzTest, LeistungsschalterVerschaltungspruefung)
{
    struct Fall {
        Verschaltung v;
        short pole, geraete;
        bool ok, schutzN;
    };
    const Fall faelle[] = {
        {{0, true, true, false}, 3, 1, true, true},   {{1, true, true, true}, 3, 1, true, false},
        {{0, true, true, true}, 3, 1, true, false},   {{0, true, true, true}, 4, 1, true, true},
        {{2, true, true, true}, 3, 1, true, false},   {{0, true, true, true}, 4, 2, false, false},
        {{1, true, true, true}, 4, 1, false, false},  {{2, true, true, true}, 4, 1, false, false},
        {{0, true, false, false}, 2, 1, false, false}, {{1, true, true, false}, 2, 1, false, false},
        {{-1, true, true, true}, 3, 1, false, false}, {{0, true, true, true}, 3, 0, false, false},
    };
    auto &q = Geraet<clsLeistungsschalter>(17);
    for (const Fall &f : faelle) {
        Verschalte(f.v);
        q.AnzahlPole(f.pole);
        q.AnzahlGeraete(f.geraete);
        for (bool vorher : {false, true}) {
            bool n = vorher, e = !vorher;
            SCOPED_TRACE(testing::Message() << "PEN " << f.v.pen << " P " << f.pole << " G " << f.geraete);
            EXPECT_EQ(q.Pruefe_Verschaltung(n, e), f.ok);
            EXPECT_EQ(n, f.ok ? f.schutzN : vorher);
            EXPECT_EQ(e, f.geraete > 1);
        }
    }
}

TEST_F(SchutzTest, LeistungsschalterCopyParam)
{
    clsLeistungsschalter q;
    Setze(q, 3, 80, 63, 120, 2.5, 800, 150, 1.02, 13.5);
    q.AnzahlPole(4);
    q.AnzahlGeraete(1);
    q.BMK(QStringLiteral("-Q1"));
    q.Status(4);
    q.Set_PositionSLP(2, 1, 1);
    q.VerteilerplanID(6);
    q.VAPReferenz(7);
    q.Set_VAPPosition(30, 40);
    q.PLE(4);
    q.Set_VAPHoeheBreite(10, 10);
    q.Name(QStringLiteral("Quelle"));
    q.ZweigID(3);
    q.SelektivitaetStatus(2);
    q.blnSelected = true;

    clsLeistungsschalter z;
    z.CopyParam(q);
    EXPECT_EQ(z.enSchutztyp, 3);
    EXPECT_EQ(std::vector<double>({z.dblI_Bezug, z.dblI_Bemessung, z.dblUMZ_Ix, z.dblUMZ_tx_s, z.dblUMZ_Ixx,
                                   z.dblUMZ_txx_ms, z.dblAMZ_alpha, z.dblAMZ_k}),
              std::vector<double>({80, 63, 120, 2.5, 800, 150, 1.02, 13.5}));
    EXPECT_EQ(z.AnzahlPole(), 4);
    EXPECT_EQ(z.BMK(), QStringLiteral("-Q1"));
    EXPECT_EQ(z.intStatus, 4);
    EXPECT_EQ(z.VerteilerplanID(), 6);
    EXPECT_EQ(z.VAPReferenz(), 7);
    double h = 0, w = 0;
    z.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(h, 150);
    EXPECT_DOUBLE_EQ(w, 72);
    z.Get_VAPPosition(h, w);
    EXPECT_DOUBLE_EQ(h, 30);
    EXPECT_EQ(z.Name(), QStringLiteral("Leistungsschalter"));
    EXPECT_EQ(z.ZweigID(), -1);
    EXPECT_EQ(z.SelektivitaetStatus(), 0);
    EXPECT_FALSE(z.blnSelected);
}
