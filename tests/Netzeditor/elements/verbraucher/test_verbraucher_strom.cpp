// Load currents from the board voltages: constant power and constant impedance, one, two and three
// conductors, star and delta, motor start, count, efficiency, switched-off and non-load elements.
#include "VerbraucherFixture.h"

using namespace verbrauchertest;

namespace {

struct Referenzfall {
    const char *name;
    bool konstP;
    int leiter;        // 1: L1-N, 2: L1-L2, 3: star
    double p;          // W
    std::array<cplx, 4> u; // board potentials N, L1, L2, L3
    double strom;      // expected magnitude on L1, A
};

// Board voltages of hand-solved radial networks (Un 400 V, Ub 420 V): a load behind a branch of
// known resistance, and at the main board itself.
std::vector<Referenzfall> Referenzfaelle()
{
    const double ub0 = 420.0 / std::sqrt(3.0);
    // Two-conductor load of 40 ohm behind 0.5 ohm per conductor: line voltage 420 * 40 / 41.
    const cplx u1 = Phase(ub0, 1), u2 = Phase(ub0, 2);
    const cplx abfall = (u1 - u2) * (1.0 - 40.0 / 41.0) / 2.0;
    return {
        {"einphasig_konstZ_hinterZweig", false, 1, 2300, {cplx(5.0125, 0), cplx(237.4746, 0), 0, 0}, 10.0249},
        {"einphasig_konstP_hinterZweig", true, 1, 2300, {cplx(4.9441, 0), cplx(237.5430, 0), 0, 0}, 9.8883},
        {"stern_konstZ_hinterZweig", false, 3, 11500,
         {cplx(0, 0), Phase(240.7567, 1), Phase(240.7567, 2), Phase(240.7567, 3)}, 17.3044},
        {"zweileiter_konstZ_hinterZweig", false, 2, 4000, {cplx(0, 0), u1 - abfall, u2 + abfall, Phase(ub0, 3)},
         10.2439},
        {"einphasig_konstP_Hauptverteilung", true, 1, 2300, {cplx(0, 0), u1, u2, Phase(ub0, 3)}, 9.4850},
        {"einphasig_konstZ_Hauptverteilung", false, 1, 2300, {cplx(0, 0), u1, u2, Phase(ub0, 3)}, 10.4573},
    };
}

} // namespace

TEST_F(VerbraucherTest, ReferenzstroemeAusVerteilerspannungen)
{
    for (const auto &f : Referenzfaelle()) {
        SCOPED_TRACE(f.name);
        last->Set_Last(true);
        last->Set_Cos(1);
        last->Set_PNenn(f.p);
        last->Set_KonstLeistung(f.konstP);
        last->Set_Sternpunkt(f.leiter == 3);
        Verschalte(true, f.leiter >= 2, f.leiter == 3);
        SetzeU(f.u);
        ASSERT_TRUE(last->Berechne_Strom());
        EXPECT_NEAR(std::abs(I(1)), f.strom, 1e-4);
        // All four currents sum to zero; a resistive load's current is in phase with its voltage.
        EXPECT_NEAR(std::abs(I(0) + I(1) + I(2) + I(3)), 0, 1e-9);
        const cplx v = f.leiter == 2 ? f.u[1] - f.u[2] : f.u[1] - f.u[0];
        EXPECT_NEAR(std::arg(I(1) / v), 0, 1e-9);
        if (f.leiter == 2) {
            EXPECT_NEAR(std::abs(I(2) + I(1)), 0, 1e-12);
            EXPECT_NEAR(std::abs(I(0)), 0, 1e-12);
        }
        if (f.leiter == 3) {
            EXPECT_NEAR(std::abs(I(2)), f.strom, 1e-4);
            EXPECT_NEAR(std::abs(I(3)), f.strom, 1e-4);
            EXPECT_NEAR(std::abs(I(0)), 0, 1e-9);
        }
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(VerbraucherTest, SternSymmetrischUndMitAbgesenkterPhase)
{
    last->Set_Last(true);
    last->Set_PNenn(9000);
    last->Set_Cos(0.8);
    last->Set_Sternpunkt(true);
    Verschalte(true, true, true);
    for (bool konstP : {true, false}) {
        SCOPED_TRACE(konstP ? "konstante Leistung" : "konstante Impedanz");
        last->Set_KonstLeistung(konstP);
        auto u = Quelle();
        SetzeU(u);
        ASSERT_TRUE(last->Berechne_Strom());
        const double i1 = std::abs(I(1));
        EXPECT_NEAR(std::abs(I(2)), i1, 1e-9);
        EXPECT_NEAR(std::abs(I(3)), i1, 1e-9);
        EXPECT_NEAR(std::arg(I(2) / I(1)) * 180 / M_PI, -120, 1e-7);
        EXPECT_NEAR(std::arg(I(3) / I(1)) * 180 / M_PI, 120, 1e-7);
        EXPECT_NEAR(std::abs(I(0)), 0, 1e-9);
        // Inductive: the current lags its voltage by acos(0.8).
        EXPECT_NEAR(std::arg(u[1] / I(1)), std::acos(0.8), 1e-9);
        // The power drawn per phase: constant power gives exactly S/3.
        double p, q;
        ASSERT_TRUE(last->Get_PQ(1, p, q));
        if (konstP) {
            EXPECT_NEAR(p, 3000, 1e-6);
            EXPECT_NEAR(q, 2250, 1e-6);
        }
        // L1 lowered by 10 %: constant power draws more on L1, constant impedance less.
        u[1] *= 0.9;
        SetzeU(u);
        ASSERT_TRUE(last->Berechne_Strom());
        if (konstP)
            EXPECT_GT(std::abs(I(1)), i1 * 1.1);
        else
            EXPECT_NEAR(std::abs(I(1)), i1 * 0.9, 1e-9);
        EXPECT_GT(std::abs(I(0)), 0.1);
    }
}

TEST_F(VerbraucherTest, DreieckGegenStern)
{
    last->Set_Last(true);
    last->Set_PNenn(6000);
    last->Set_Cos(1);
    Verschalte(true, true, true);
    // At nominal symmetric voltages delta and star draw the same line currents.
    const double un0 = netz->Un0();
    std::array<cplx, 4> u{cplx(0, 0), Phase(un0, 1), Phase(un0, 2), Phase(un0, 3)};
    for (bool konstP : {true, false}) {
        SCOPED_TRACE(konstP ? "konstante Leistung" : "konstante Impedanz");
        last->Set_KonstLeistung(konstP);
        SetzeU(u);
        last->Set_Sternpunkt(true);
        ASSERT_TRUE(last->Berechne_Strom());
        const std::array<cplx, 4> stern{I(0), I(1), I(2), I(3)};
        last->Set_Sternpunkt(false);
        ASSERT_TRUE(last->Berechne_Strom());
        for (short k = 0; k < 4; ++k)
            EXPECT_NEAR(std::abs(I(k) - stern[k]), 0, 1e-9) << k;
        EXPECT_NEAR(std::abs(I(1)), 6000 / (3 * un0), 1e-9);
        // A displaced neutral point changes the star load but not the delta load.
        auto verschoben = u;
        verschoben[0] = cplx(20, 5);
        SetzeU(verschoben);
        ASSERT_TRUE(last->Berechne_Strom());
        for (short k = 1; k < 4; ++k)
            EXPECT_NEAR(std::abs(I(k) - stern[k]), 0, 1e-9) << k;
        EXPECT_NEAR(std::abs(I(0)), 0, 1e-9);
        last->Set_Sternpunkt(true);
        ASSERT_TRUE(last->Berechne_Strom());
        EXPECT_GT(std::abs(I(1) - stern[1]), 0.1);
    }
}

TEST_F(VerbraucherTest, WirkungsgradBlindleistungUndAnzahl)
{
    last->Set_Last(true);
    last->Set_PNenn(1000);
    last->Set_Cos(0.8);
    last->Set_Wirkungsgrad(80);
    Verschalte(false, true, false);
    last->Set_KonstLeistung(true);
    SetzeU(Quelle());
    // 1000 W at 80 % draws 1250 W and 1250 * 0.6 / 0.8 var.
    EXPECT_DOUBLE_EQ(last->Get_QNenn_ist(), 937.5);
    ASSERT_TRUE(last->Berechne_Strom());
    double p, q;
    ASSERT_TRUE(last->Get_PQ(2, p, q));
    EXPECT_NEAR(p, 1250, 1e-9);
    EXPECT_NEAR(q, 937.5, 1e-9);
    EXPECT_EQ(I(1), cplx(0, 0));
    EXPECT_EQ(I(3), cplx(0, 0));
    EXPECT_NEAR(std::abs(I(0) + I(2)), 0, 1e-12);
    const cplx einzeln = I(2);

    // Efficiency 0 or below counts as 100 %.
    for (double eta : {0.0, -5.0}) {
        last->Set_Wirkungsgrad(eta);
        EXPECT_EQ(last->Get_Wirkungsgrad(), 100);
        ASSERT_TRUE(last->Berechne_Strom());
        ASSERT_TRUE(last->Get_PQ(2, p, q));
        EXPECT_NEAR(p, 1000, 1e-9);
    }
    last->Set_Wirkungsgrad(80);

    // A stored QNenn wins over the power factor; Cos 0 or above 1 gives no reactive power.
    last->Set_QNenn(300);
    EXPECT_DOUBLE_EQ(last->Get_QNenn_ist(), 375);
    last->Set_QNenn(0);
    for (double c : {0.0, 1.2, -0.5}) {
        last->Set_Cos(c);
        EXPECT_EQ(last->Get_QNenn_ist(), 0) << c;
        ASSERT_TRUE(last->Berechne_Strom());
        ASSERT_TRUE(last->Get_PQ(2, p, q));
        EXPECT_NEAR(p, 1250, 1e-9) << c;
        EXPECT_NEAR(q, 0, 1e-9) << c;
    }
    last->Set_Cos(0.8);

    // The count multiplies all four currents; 0 gives none.
    last->Set_Anzahl(3);
    ASSERT_TRUE(last->Berechne_Strom());
    EXPECT_NEAR(std::abs(I(2) - 3.0 * einzeln), 0, 1e-9);
    EXPECT_NEAR(std::abs(I(0) + 3.0 * einzeln), 0, 1e-9);
    last->Set_Anzahl(0);
    ASSERT_TRUE(last->Berechne_Strom());
    for (short k = 0; k < 4; ++k)
        EXPECT_EQ(I(k), cplx(0, 0));
}

TEST_F(VerbraucherTest, Motoranlauf)
{
    last->Set_Last(true);
    last->Set_PNenn(1000);
    last->Set_Cos(0.8);
    last->Set_AnlaufStrom(6);
    last->Set_AnlaufCos(0.3);
    last->Set_Anlauf(true);
    last->Set_KonstLeistung(true);
    Verschalte(true, false, false);
    // The start is always computed with constant impedance.
    EXPECT_FALSE(last->Get_KonstLeistung_ist());
    EXPECT_NEAR(last->Get_QNenn_ist(), 1000 * std::sqrt(1 - 0.09) / 0.3, 1e-9);
    const double un0 = netz->Un0();
    SetzeU({cplx(0, 0), cplx(un0, 0), 0, 0});
    ASSERT_TRUE(last->Berechne_Strom());
    // At nominal voltage the start draws 6 x the rated apparent power 1250 VA, at cos 0.3.
    EXPECT_NEAR(std::abs(I(1)), 6 * 1250 / un0, 1e-9);
    EXPECT_NEAR(std::cos(std::arg(cplx(un0, 0) / I(1))), 0.3, 1e-9);
    // Half the voltage gives half the current (constant impedance).
    SetzeU({cplx(0, 0), cplx(un0 / 2, 0), 0, 0});
    ASSERT_TRUE(last->Berechne_Strom());
    EXPECT_NEAR(std::abs(I(1)), 3 * 1250 / un0, 1e-9);

    // AnlaufCos 1: purely active start power.
    last->Set_AnlaufCos(1);
    ASSERT_TRUE(last->Berechne_Strom());
    EXPECT_NEAR(I(1).imag(), 0, 1e-12);
    // Cos 0: no start power, zero currents, True.
    last->Set_Cos(0);
    ASSERT_TRUE(last->Berechne_Strom());
    EXPECT_EQ(I(1), cplx(0, 0));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(VerbraucherTest, KeinStromOhneFehler)
{
    // Each case yields True and four zero currents.
    struct Fall {
        const char *name;
        std::function<void(clsVerbraucher &)> setze;
    };
    const Fall faelle[] = {
        {"ausgeschaltet", [](clsVerbraucher &v) { v.Set_An(false); }},
        {"keine Last", [](clsVerbraucher &v) { v.Set_Last(false); }},
        {"keine Leistung", [](clsVerbraucher &v) { v.Set_PNenn(0), v.Set_Cos(0); }},
        {"Nullspannung bei konstanter Leistung", [](clsVerbraucher &v) {
             for (short k = 0; k < 4; ++k)
                 v.Set_U(k, 0, 0);
         }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        last = std::make_shared<clsVerbraucher>();
        last->Net(&*netz);
        last->Set_Last(true);
        last->Set_PNenn(2000);
        last->Set_Cos(0.9);
        last->Set_KonstLeistung(true);
        Verschalte(true, true, true);
        last->Set_Sternpunkt(true);
        SetzeU(Quelle());
        last->Set_I(1, 5, 5); // an old result is cleared
        f.setze(*last);
        EXPECT_TRUE(last->Berechne_Strom());
        for (short k = 0; k < 4; ++k)
            EXPECT_EQ(I(k), cplx(0, 0)) << k;
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(VerbraucherTest, NichtBerechenbareLastMeldetFalse)
{
    last->Set_Last(true);
    last->Set_PNenn(2000);
    last->Set_Cos(1);
    SetzeU(Quelle());
    // No wired line conductor: False, zero currents, no message (the load flow reports it).
    last->Set_I(1, 5, 5);
    EXPECT_FALSE(last->Berechne_Strom());
    EXPECT_EQ(I(1), cplx(0, 0));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());

    // Constant impedance without a network or with nominal voltage 0: a run-time error goes to
    // the error partner under the model's name; the result is False and no current flows.
    Verschalte(true, false, false);
    netz->Un(0);
    EXPECT_FALSE(last->Berechne_Strom());
    EXPECT_EQ(I(1), cplx(0, 0));
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0].Modul, QStringLiteral("clsVerbraucher"));
    EXPECT_EQ(err.Aufrufe[0].Proc, QStringLiteral("Berechne_Strom_Konst_Impedanz"));
    netz->Un(400);
    last->Net(nullptr);
    EXPECT_FALSE(last->Berechne_Strom());
    EXPECT_EQ(err.Aufrufe.size(), 2);
    // The constant-power model needs no network.
    last->Set_KonstLeistung(true);
    EXPECT_TRUE(last->Berechne_Strom());
    EXPECT_NEAR(std::abs(I(1)), 2000 / netz->Ub0(), 1e-9);
}

TEST_F(VerbraucherTest, LeistungJeLeiterUndIndexgrenzen)
{
    last->Set_U(0, 3, 1);
    last->Set_U(1, 230, 0);
    last->Set_I(1, 10, -2);
    double p = 7, q = 7;
    ASSERT_TRUE(last->Get_PQ(0, p, q));
    EXPECT_EQ(p, 0);
    EXPECT_EQ(q, 0);
    ASSERT_TRUE(last->Get_PQ(1, p, q));
    // (227 - j1) * (10 + j2) = 2272 + j444
    EXPECT_DOUBLE_EQ(p, 2272);
    EXPECT_DOUBLE_EQ(q, 444);
    p = q = 7;
    EXPECT_FALSE(last->Get_PQ(4, p, q));
    EXPECT_EQ(p, 7);
    EXPECT_EQ(q, 7);
    EXPECT_THROW(last->Get_PQ(-1, p, q), kxp::KxpFehler);
    EXPECT_THROW(last->Set_U(4, 0, 0), kxp::KxpFehler);
    EXPECT_THROW(last->Get_I(-1, p, q), kxp::KxpFehler);
}

TEST_F(VerbraucherTest, Bemessungsstrom)
{
    struct Fall {
        bool l1, l2, l3;
        double p, cos, erwartet;
    };
    const double un0 = 400 / std::sqrt(3.0);
    const Fall faelle[] = {
        {true, true, true, 10000, 1, 10000 / 400.0 / std::sqrt(3.0)},
        {true, false, false, 10000, 1, 10000 / un0},
        {false, false, false, 10000, 1, 10000 / un0},
        {true, false, true, 8000, 0.8, 10000 / 400.0},
        {true, false, false, 0, 0, 0},
    };
    for (const auto &f : faelle) {
        Verschalte(f.l1, f.l2, f.l3);
        last->Set_PNenn(f.p);
        last->Set_Cos(f.cos);
        double i = -1;
        ASSERT_TRUE(last->Bemessungsstrom(i));
        EXPECT_NEAR(i, f.erwartet, 1e-9) << f.p << " " << f.cos;
    }
    // The power factor wins over a stored QNenn here; without a power factor QNenn counts.
    last->Set_QNenn(5000);
    last->Set_PNenn(1000);
    last->Set_Cos(1);
    double i = 0;
    ASSERT_TRUE(last->Bemessungsstrom(i));
    EXPECT_NEAR(i, 1000 / un0, 1e-9);
    last->Set_Cos(0);
    ASSERT_TRUE(last->Bemessungsstrom(i));
    EXPECT_NEAR(i, std::hypot(1000.0, 5000.0) / un0, 1e-9);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    // Cos above 1 cannot be computed: critical message, False.
    last->Set_PNenn(1000);
    last->Set_Cos(1.2);
    EXPECT_FALSE(last->Bemessungsstrom(i));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("clsVerbraucher Bemessungsstrom"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
}
