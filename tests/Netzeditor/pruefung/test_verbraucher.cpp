// Supply of the loads: rated currents against the boards' current limits (check 4) and load-flow
// currents of the branches against the ratings of their devices (check 7).
#include "PruefFixture.h"

using namespace prueftest;

namespace {

class VersorgungTest : public PruefTest {
protected:
    // A board behind a miniature circuit breaker of the rating, with a single-phase load of count
    // anzahl and rated current ib; returns the load.
    qint32 LastHinter(double limit, short anzahl, double ib)
    {
        qint32 v = -1;
        const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0.01, &v);
        el<clsSicherung>(Geraet(z, KlassenID::Leitungsschutzschalter)).Nennstrom(limit);
        const qint32 l = b().Last(v, Einphasig(1), ib * n().Un0(), 1, true);
        el<clsVerbraucher>(l).Set_Anzahl(anzahl);
        return l;
    }
    bool Pruefen()
    {
        Laden();
        EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        return modRQCalc::VerbraucherPruefen();
    }
};

TEST_F(VersorgungTest, BemessungsstromGegenStrombegrenzungGerundet)
{
    struct Fall {
        double limit;
        short anzahl;
        double ib;
        short status;
    };
    const Fall faelle[] = {
        {16, 2, 8.04, St::Verbraucherstromversorgung}, // 16.08 -> 16.1
        {16, 2, 8.02, St::Geprueft},                   // 16.04 -> 16.0
        {16, 1, 16.0, St::Geprueft},                   // equal
        {16.25, 1, 16.21, St::Geprueft},               // 16.25 counts as 16.2
        {16.25, 1, 16.26, St::Verbraucherstromversorgung},
    };
    for (const Fall &f : faelle) {
        NeuesNetz();
        const qint32 l = LastHinter(f.limit, f.anzahl, f.ib);
        EXPECT_TRUE(Pruefen());
        EXPECT_EQ(St(l), f.status) << f.limit << " " << f.anzahl << "x" << f.ib;
        EXPECT_EQ(OK(modRQCalc::PruefVersorgungVerbraucher), f.status == St::Geprueft) << f.limit << " " << f.ib;
    }
}

TEST_F(VersorgungTest, LastOhneStrombegrenzungWirdUebersprungenUndDiePruefungGehtWeiter)
{
    // A load on the main board comes first in record order; it has no current limit.
    const qint32 oben = b().Last(haupt, Einphasig(1), 1000, 1, true);
    const qint32 zuGross = LastHinter(10, 1, 12);
    const qint32 passt = LastHinter(16, 1, 5);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(oben), St::KeinePruefung);
    EXPECT_EQ(St(zuGross), St::Verbraucherstromversorgung);
    EXPECT_EQ(St(passt), St::Geprueft);
    EXPECT_FALSE(OK(modRQCalc::PruefVersorgungVerbraucher));
}

TEST_F(VersorgungTest, OhneBemessungsstromKeinePruefung)
{
    const qint32 l = LastHinter(16, 1, 5);
    el<clsVerbraucher>(l).Set_Cos(1.5); // no rated current can be formed
    const qint32 passt = LastHinter(16, 1, 5);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(l), St::KeinePruefung);
    EXPECT_EQ(St(passt), St::Geprueft);
    EXPECT_TRUE(OK(modRQCalc::PruefVersorgungVerbraucher));
}

class LaststromTest : public PruefTest {
protected:
    qint32 z = -1;
    std::vector<qint32> g;
    void SetUp() override
    {
        PruefTest::SetUp();
        qint32 v = -1;
        z = Strang(haupt, Dreiphasig(0),
                   {KlassenID::Leitungsschutzschalter, KlassenID::Fehlerstromschutzschalter,
                    KlassenID::Motorschutzschalter, KlassenID::Leistungsschalter, KlassenID::Sicherung},
                   0.01, &v);
        g = Geraete(z);
        el<clsSicherung>(g[0]).Nennstrom(16);
        el<clsSicherung>(g[1]).Nennstrom(0.03);
        el<clsMotorschutz>(g[2]).Set_Parameter(QStringLiteral("10"), 25, 18, false, 0, 0, 0);
        el<clsLeistungsschalter>(g[3]).Set_Parameter(1, 100, 100, 20, 5, 1000, 100, 0.02, 0.14);
        el<clsSicherung>(g[4]).Nennstrom(63);
    }
    // Loads the records and sets the branch currents of L1..L3 (magnitudes, partly complex).
    void Stroeme(double i1, double i2, double i3, LeiterVorhanden leiter = {true, true, true, true})
    {
        Laden();
        for (udtZweig &r : Zustand().aZweige)
            if (r.oZweig && r.oZweig->ID() == z) {
                r.I[1] = {i1 * 0.6, i1 * 0.8};
                r.I[2] = {i2, 0};
                r.I[3] = {0, -i3};
                r.I[0] = {100, 0}; // the neutral is not compared
                r.blnLeiter = leiter;
            }
    }
};

TEST_F(LaststromTest, JedesZuKleineGeraetWirdMarkiert)
{
    struct Fall {
        double imax;
        std::vector<short> markiert; // places whose device gets status 15
    };
    const Fall faelle[] = {
        {16, {}},           // equal to the smallest rating: passes
        {16.01, {0}},       // miniature circuit breaker only
        {18.5, {0, 2}},     // and the motor protection by its set current 18 A
        {21, {0, 2, 3}},    // and the breaker by its operating current 20 A; RCD never
    };
    for (const Fall &f : faelle) {
        for (qint32 id : g)
            n().GetObjectByID(id, false)->Status(0);
        Stroeme(f.imax * 0.5, f.imax, f.imax * 0.9);
        EXPECT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
        for (size_t k = 0; k < g.size(); ++k) {
            const bool soll = std::find(f.markiert.begin(), f.markiert.end(), short(k)) != f.markiert.end();
            EXPECT_EQ(St(g[k]) == St::Laststrom, soll) << f.imax << " Platz " << k;
        }
        EXPECT_EQ(OK(modRQCalc::PruefVersorgungLasten), f.markiert.empty()) << f.imax;
    }
}

TEST_F(LaststromTest, NurGefuehrteAussenleiterZaehlen)
{
    // L1 carries 30 A as a complex value (18 + j24); the branch carries only L2 and L3.
    Stroeme(30, 10, 12, {true, false, true, true});
    EXPECT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefVersorgungLasten));
    // No line conductor at all: nothing can fail.
    Stroeme(300, 300, 300, {true, false, false, false});
    EXPECT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefVersorgungLasten));
    // The magnitude of the complex L1 current counts: |18 + j24| = 30 > 20.
    Stroeme(30, 0, 0);
    EXPECT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
    EXPECT_EQ(St(g[3]), St::Laststrom);
}

TEST_F(LaststromTest, LeistungsschalterGegenSeineKleinsteUeberlasteinstellung)
{
    // Ir 100 A, inverse-time stage I0 80 A, alpha 0.02, k 0.14: the breaker trips every current
    // above 80 A, 95 A after 0.14 / ((95/80)^0.02 - 1) = 40.7 s. In = 80 A (IEC 60364-4-43
    // 433.1, the setting of an adjustable device): 95 A fails, 75 A passes. A definite-time
    // stage I> 100 A alone, or I0 = Ir = 100 A, bounds at 100 A: 95 A passes.
    struct Fall {
        short typ;
        double i0, ix;
        double strom;
        bool laststrom;
    };
    const Fall faelle[] = {
        {2, 80, 100, 95, true},   {2, 80, 100, 75, false},  {3, 80, 0, 95, true},    {3, 80, 0, 75, false},
        {3, 80, 120, 95, true},   {3, 80, 120, 75, false},  {1, 80, 100, 95, false}, {2, 100, 100, 95, false},
        {3, 100, 120, 101, true}, {1, 80, 120, 101, true}, // never above Ir 100 A
    };
    for (const Fall &f : faelle) {
        el<clsLeistungsschalter>(g[3]).Set_Parameter(f.typ, f.i0, 100, f.ix, 5, 1000, 100, 0.02, 0.14);
        el<clsLeistungsschalter>(g[3]).Status(0);
        Stroeme(f.strom, f.strom, f.strom);
        EXPECT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
        EXPECT_EQ(St(g[3]) == St::Laststrom, f.laststrom) << f.typ << " I0 " << f.i0 << " I> " << f.ix << " " << f.strom;
    }
}

} // namespace
