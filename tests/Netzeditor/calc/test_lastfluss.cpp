// The per-conductor load flow through the network's calculation entry.
#include "RechenFixture.h"
#include "modRQCalc_intern.h"

using namespace rechentest;

namespace {

// One load behind at most one branch from the main board, with the values computed by hand from
// the load model (Un 400 V, Ub 420 V).
struct Referenzfall {
    const char *name;
    double R;          // branch resistance, ohm; < 0: the load hangs at the main board
    Verdrahtung last;  // load wiring
    double p;          // W
    bool konstP;
    double strom;      // magnitude of the L1 current of the load, A
    double uL1, uN;    // board potentials, V (< 0: not compared)
    double uLast;      // voltage across the load (L1 - N, or L1 - L2), V
};

class LastflussReferenz : public RechenTest, public ::testing::WithParamInterface<Referenzfall> {};

TEST_P(LastflussReferenz, EntsprichtDerHandrechnung)
{
    const Referenzfall &f = GetParam();
    qint32 v = haupt;
    if (f.R >= 0)
        v = Unterverteilung(haupt, f.R, 0);
    const qint32 l = b().Last(v, f.last, f.p, 1.0, f.konstP, true);
    ASSERT_TRUE(n().Berechnung());
    EXPECT_TRUE(meldungen.Texte().isEmpty());
    auto &last = el<clsVerbraucher>(l);
    auto &board = el<clsVerteilung>(v);
    EXPECT_REL(Abs(IVon(last, 1)), f.strom);
    if (f.uL1 > 0) {
        EXPECT_REL(Abs(UVon(board, 1)), f.uL1);
        EXPECT_REL(Abs(UVon(board, 0)), f.uN);
    }
    const short zweiter = f.last.l2 ? 2 : 0;
    EXPECT_REL(Abs(Diff(UVon(last, 1), UVon(last, zweiter))), f.uLast);
    if (f.R < 0) {
        EXPECT_EQ(modRQCalc::LetzteSweepAnzahl(), 1); // nothing below the fixed main board changes
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faelle, LastflussReferenz,
    ::testing::Values(
        Referenzfall{"einphasigKonstZ", 0.5, Einphasig(1), 2300, false, 10.0249, 237.4746, 5.0125, 232.4622},
        Referenzfall{"einphasigKonstP", 0.5, Einphasig(1), 2300, true, 9.8883, 237.5430, 4.9441, 232.5988},
        Referenzfall{"zweiLeiterKonstZ", 0.5, Verdrahtung{1, true, true, false}, 4000, false, 10.2439, -1, -1,
                     409.756},
        Referenzfall{"hauptverteilungKonstP", -1, Einphasig(1), 2300, true, 9.4850, -1, -1, 242.4871},
        Referenzfall{"hauptverteilungKonstZ", -1, Einphasig(1), 2300, false, 10.4573, -1, -1, 242.4871}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(RechenTest, DrehstromSternlastSymmetrisch)
{
    const qint32 v = Unterverteilung(haupt, 0.1, 0);
    const qint32 l = b().Last(v, Dreiphasig(0), 11500, 1.0, false, true);
    ASSERT_TRUE(n().Berechnung());
    auto &last = el<clsVerbraucher>(l);
    auto &board = el<clsVerteilung>(v);
    double p = 0;
    for (short k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_REL(Abs(IVon(last, k)), 17.3044);
        EXPECT_REL(Abs(UVon(board, k)), 240.7567);
        double pk = 0, qk = 0;
        ASSERT_TRUE(last.Get_PQ(k, pk, qk));
        p += pk;
    }
    EXPECT_NEAR(Abs(IVon(last, 0)), 0, 1e-6);
    EXPECT_NEAR(Abs(UVon(board, 0)), 0, 1e-6);
    EXPECT_NEAR(p, 12498, 12498 * 1e-4); // constant impedance at Ub = 1.05 Un
}

// A balanced network of two levels: every conductor carries what the single-phase equivalent
// circuit gives, solved here in closed form.
TEST_F(RechenTest, SymmetrischesNetzWieEinphasigeErsatzschaltung)
{
    const double R1 = 0.08, X1 = 0.02, R2 = 0.2, X2 = 0.05;
    qint32 z1 = -1, z2 = -1;
    const qint32 a = Unterverteilung(haupt, R1, X1, Dreiphasig(0), {KlassenID::Sicherung}, &z1);
    const qint32 bb = Unterverteilung(a, R2, X2, Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, &z2);
    const qint32 lA = b().Last(a, Dreiphasig(0), 9000, 1.0, false, true);
    const qint32 lB = b().Last(bb, Dreiphasig(0), 6000, 1.0, false, true);
    ASSERT_TRUE(n().Berechnung());

    // Per phase: ZA, ZB = Un0^2 / (P / 3); U_A = E / (1 + Z1 (1/ZA + 1/(Z2 + ZB))).
    using C = std::complex<double>;
    const double un0sq = 400.0 * 400.0 / 3.0;
    const C E(420.0 / std::sqrt(3.0), 0), Z1(R1, X1), Z2(R2, X2), ZA(un0sq / 3000, 0), ZB(un0sq / 2000, 0);
    const C UA = E / (1.0 + Z1 * (1.0 / ZA + 1.0 / (Z2 + ZB)));
    const C IB = UA / (Z2 + ZB);
    const C IA = UA / ZA;
    const C UB = UA - Z2 * IB;
    // L2 lags L1 by 120 degrees, L3 by 240.
    const double winkel[] = {0, 0, 240, 120};
    for (short k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const C dreh = std::polar(1.0, winkel[k] * modKomplex::PI / 180);
        const auto pruefe = [](udtKomplex ist, C soll) {
            EXPECT_NEAR(ist.Re, soll.real(), std::abs(soll) * 1e-4);
            EXPECT_NEAR(ist.Im, soll.imag(), std::abs(soll) * 1e-4);
        };
        pruefe(UVon(el<clsVerteilung>(a), k), UA * dreh);
        pruefe(UVon(el<clsVerteilung>(bb), k), UB * dreh);
        pruefe(IVon(el<clsVerbraucher>(lA), k), IA * dreh);
        pruefe(IVon(el<clsVerbraucher>(lB), k), IB * dreh);
        pruefe(IVon(el<clsZweig>(z2), k), IB * dreh);
        pruefe(IVon(el<clsZweig>(z1), k), (IA + IB) * dreh);
        pruefe(IVon(el<clsVerteilung>(haupt), k), (IA + IB) * dreh);
    }
    for (qint32 id : {a, bb})
        EXPECT_NEAR(Abs(UVon(el<clsVerteilung>(id), 0)), 0, 1e-6);
    EXPECT_NEAR(Abs(IVon(el<clsZweig>(z1), 0)), 0, 1e-6);
}

TEST_F(RechenTest, OhneLastenEinspeisespannungenUndKeinStrom)
{
    qint32 z = -1;
    const qint32 v = Unterverteilung(haupt, 0.3, 0.1, Dreiphasig(0), {KlassenID::Sicherung}, &z);
    ASSERT_TRUE(n().Berechnung());
    EXPECT_EQ(modRQCalc::LetzteSweepAnzahl(), 1);
    const double ub0 = 420 / std::sqrt(3.0);
    const double winkel[] = {0, 0, 240, 120};
    for (qint32 id : {haupt, v}) {
        auto &board = el<clsVerteilung>(id);
        EXPECT_EQ(Abs(UVon(board, 0)), 0);
        for (short k = 1; k <= 3; ++k) {
            EXPECT_NEAR(UVon(board, k).Re, ub0 * std::cos(winkel[k] * modKomplex::PI / 180), 1e-9);
            EXPECT_NEAR(UVon(board, k).Im, ub0 * std::sin(winkel[k] * modKomplex::PI / 180), 1e-9);
        }
        for (short k = 0; k < 4; ++k)
            EXPECT_EQ(Abs(IVon(board, k)), 0);
    }
    for (short k = 0; k < 4; ++k)
        EXPECT_EQ(Abs(IVon(el<clsZweig>(z), k)), 0);
}

TEST_F(RechenTest, EinphasigeLastZweiEbenenTiefer)
{
    qint32 z1 = -1, z2 = -1;
    const qint32 a = Unterverteilung(haupt, 0.2, 0.05, Dreiphasig(0), {KlassenID::Sicherung}, &z1);
    const qint32 c = Unterverteilung(a, 0.3, 0.02, Dreiphasig(0), {KlassenID::Sicherung}, &z2);
    const qint32 l = b().Last(c, Einphasig(1), 3000, 0.9, true);
    ASSERT_TRUE(n().Berechnung());
    const udtKomplex iL1 = IVon(el<clsVerbraucher>(l), 1);
    ASSERT_GT(Abs(iL1), 10);
    for (clsNetzElement *e : {static_cast<clsNetzElement *>(&el<clsZweig>(z1)),
                              static_cast<clsNetzElement *>(&el<clsZweig>(z2)),
                              static_cast<clsNetzElement *>(&el<clsVerteilung>(a)),
                              static_cast<clsNetzElement *>(&el<clsVerteilung>(c)),
                              static_cast<clsNetzElement *>(&el<clsVerteilung>(haupt))}) {
        // The branches carry the last sweep's current, the load its current at the final voltages.
        EXPECT_NEAR(IVon(*e, 1).Re, iL1.Re, 1e-4);
        EXPECT_NEAR(IVon(*e, 1).Im, iL1.Im, 1e-4);
        EXPECT_EQ(IVon(*e, 0).Re, -IVon(*e, 1).Re);
        EXPECT_EQ(IVon(*e, 0).Im, -IVon(*e, 1).Im);
        EXPECT_EQ(Abs(IVon(*e, 2)), 0);
        EXPECT_EQ(Abs(IVon(*e, 3)), 0);
    }
    const udtKomplex e2 = UVon(el<clsVerteilung>(haupt), 2), e3 = UVon(el<clsVerteilung>(haupt), 3);
    double uNvorher = 0;
    for (qint32 id : {a, c}) {
        auto &board = el<clsVerteilung>(id);
        EXPECT_EQ(UVon(board, 2), e2);
        EXPECT_EQ(UVon(board, 3), e3);
        EXPECT_GT(Abs(UVon(board, 0)), uNvorher); // N moves further from 0 V at each level
        uNvorher = Abs(UVon(board, 0));
    }
    EXPECT_LT(Abs(UVon(el<clsVerteilung>(c), 1)), Abs(UVon(el<clsVerteilung>(a), 1)));
}

TEST_F(RechenTest, ZweigNurL1UndN)
{
    qint32 z = -1;
    const qint32 v = Unterverteilung(haupt, 0.4, 0.02, Einphasig(1), {KlassenID::Leitungsschutzschalter}, &z);
    const qint32 l = b().Last(v, Einphasig(1), 2000, 1.0, false);
    ASSERT_TRUE(n().Berechnung());
    auto &board = el<clsVerteilung>(v);
    EXPECT_GT(Abs(UVon(board, 0)), 1);
    EXPECT_EQ(UVon(board, 2), UVon(board, 0));
    EXPECT_EQ(UVon(board, 3), UVon(board, 0));
    auto &zw = el<clsZweig>(z);
    EXPECT_GT(Abs(IVon(zw, 1)), 5);
    EXPECT_EQ(Abs(IVon(zw, 2)), 0);
    EXPECT_EQ(Abs(IVon(zw, 3)), 0);
    // The load gets zero on the line conductors it is not wired to.
    auto &last = el<clsVerbraucher>(l);
    EXPECT_EQ(Abs(UVon(last, 2)), 0);
    EXPECT_EQ(Abs(UVon(last, 3)), 0);
    EXPECT_EQ(UVon(last, 1), UVon(board, 1));
    EXPECT_EQ(UVon(last, 0), UVon(board, 0));
}

TEST_F(RechenTest, LastOhneLeiterAnDreiphasigerVerteilungBekommtNullSpannung)
{
    const qint32 v = Unterverteilung(haupt, 0.1, 0);
    const qint32 l = b().Last(v, Einphasig(2), 1000, 1.0, true);
    ASSERT_TRUE(n().Berechnung());
    auto &last = el<clsVerbraucher>(l);
    EXPECT_GT(Abs(UVon(el<clsVerteilung>(v), 1)), 200);
    EXPECT_EQ(Abs(UVon(last, 1)), 0);
    EXPECT_EQ(Abs(UVon(last, 3)), 0);
    EXPECT_GT(Abs(UVon(last, 2)), 200);
}

// Constant power far beyond what the cable can carry: no convergence, the message, and every
// element keeps what it held before.
TEST_F(RechenTest, KeineKonvergenzSchreibtNichts)
{
    qint32 z = -1;
    const qint32 v = Unterverteilung(haupt, 0.5, 0.1, Dreiphasig(0), {KlassenID::Sicherung}, &z);
    const qint32 l = b().Last(v, Einphasig(1), 200000, 0.95, true);
    auto &board = el<clsVerteilung>(v);
    auto &last = el<clsVerbraucher>(l);
    auto &zw = el<clsZweig>(z);
    for (short k = 0; k < 4; ++k) {
        board.Set_U(k, 11 + k, 1);
        board.Set_I(k, 21 + k, 2);
        zw.Set_I(k, 31 + k, 3);
        last.Set_U(k, 41 + k, 4);
        last.Set_I(k, 51 + k, 5);
    }
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte(), QStringList{QString::fromUtf8(kKeineKonvergenz)});
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
    EXPECT_EQ(modRQCalc::LetzteSweepAnzahl(), 1000); // the iteration swings and is stopped at the limit
    const auto unveraendert = [&] {
        for (short k = 0; k < 4; ++k) {
            SCOPED_TRACE(k);
            EXPECT_EQ(UVon(board, k), (udtKomplex{11.0 + k, 1}));
            EXPECT_EQ(IVon(board, k), (udtKomplex{21.0 + k, 2}));
            EXPECT_EQ(IVon(zw, k), (udtKomplex{31.0 + k, 3}));
            EXPECT_EQ(UVon(last, k), (udtKomplex{41.0 + k, 4}));
            EXPECT_EQ(IVon(last, k), (udtKomplex{51.0 + k, 5}));
        }
    };
    unveraendert();
    EXPECT_TRUE(err.Aufrufe.isEmpty());

    // A failure during the write-back: the load's currents cannot be computed at its final
    // voltages (here it lost its line conductor). Nothing is written, boards and branches included,
    // although they come before the load.
    {
        SCOPED_TRACE("Zurückschreiben");
        last.Set_Verschaltung(0, {false, false, false, false}, 1);
        EXPECT_FALSE(modRQCalc::intern::ErgebnisseZurueckschreiben(modRQCalc::Zustand(), KomplexLeiter{}));
        unveraendert();
    }
}

TEST_F(RechenTest, LastOhneNutzbarenLeiterBrichtAb)
{
    const qint32 v = Unterverteilung(haupt, 0.1, 0);
    const qint32 l = b().Last(v, Verdrahtung{0, false, false, false}, 1000, 1.0, true);
    auto &board = el<clsVerteilung>(v);
    board.Set_U(1, 7, 7);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(modRQCalc::LetzteSweepAnzahl(), 0);
    ASSERT_FALSE(meldungen.Texte().isEmpty());
    EXPECT_EQ(meldungen.Texte().last(), QString::fromUtf8(kKeineKonvergenz));
    EXPECT_EQ(UVon(board, 1), (udtKomplex{7, 7}));
    EXPECT_EQ(Abs(IVon(el<clsVerbraucher>(l), 1)), 0);
}

// A branch whose end feeds no board is a leaf: the walk ends there and it carries no current.
TEST_F(RechenTest, ZweigOhneVerteilungAmEndeIstEinBlatt)
{
    const Kabel k{0.2, 0.01, 10, 16, QStringLiteral("4x16")};
    const qint32 offen = b().Zweig(haupt, Dreiphasig(0), {KlassenID::Sicherung}, &k);
    const qint32 v = Unterverteilung(haupt, 0.2, 0.01);
    b().Last(v, Einphasig(3), 1500, 1.0, false);
    n().RechendatenAufbauen();
    const udtRechendaten &d = n().Rechendaten();
    ASSERT_EQ(d.lngAnzZweige, 2);
    EXPECT_EQ(d.Zweige[0].lngKnotenNach, -1);
    ASSERT_TRUE(n().Berechnung());
    for (short k2 = 0; k2 < 4; ++k2)
        EXPECT_EQ(Abs(IVon(el<clsZweig>(offen), k2)), 0);
    EXPECT_GT(Abs(IVon(el<clsVerteilung>(v), 3)), 5);
    // The main board keeps the feed-in voltages.
    EXPECT_NEAR(Abs(UVon(el<clsVerteilung>(haupt), 1)), 420 / std::sqrt(3.0), 1e-9);
}

// Records built by hand whose branch names node 0 as its end (a loop back to the root): the walk
// does not enter a board twice.
TEST_F(RechenTest, ZweigZurueckZurWurzelEndetDenWeg)
{
    std::vector<udtKnoten> k(1);
    k[0].oVerteilung = &el<clsVerteilung>(haupt);
    k[0].lngAnzZweige = 1;
    k[0].alngZweige = {0};
    std::vector<udtZweig> z(1);
    z[0].lngKnotenVon = 0;
    z[0].lngKnotenNach = 0;
    z[0].blnLeiter = {true, true, true, true};
    std::vector<udtVerbraucher> v(1);
    EXPECT_TRUE(modRQCalc::Berechnung(QStringLiteral("kalvex pro - Berechnung"), 1, 1, 0, k, z, v));
    EXPECT_EQ(modRQCalc::LetzteSweepAnzahl(), 1);
}

TEST_F(RechenTest, StartwerteInDenDatensaetzenDesAufrufers)
{
    const qint32 v = Unterverteilung(haupt, 0.1, 0);
    b().Last(v, Einphasig(1), 1000, 1.0, false);
    n().RechendatenAufbauen();
    udtRechendaten d = n().Rechendaten();
    d.Zweige[0].dU[1] = {5, 5};
    ASSERT_TRUE(modRQCalc::Berechnung(QString(), d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten,
                                      d.Zweige, d.Verbraucher));
    EXPECT_EQ(d.Zweige[0].dU[1], udtKomplex{});
    EXPECT_NEAR(d.Knoten[1].U[1].Re, 420 / std::sqrt(3.0), 1e-9); // start value, not the result
    EXPECT_EQ(d.Knoten[1].U[0], udtKomplex{});
    // The module's copies hold the last sweep.
    const auto &z = modRQCalc::Zustand();
    EXPECT_LT(Abs(z.aKnoten[1].U[1]), 420 / std::sqrt(3.0) - 0.01);
    EXPECT_GT(Abs(z.aZweige[0].I[1]), 1);
}

TEST_F(RechenTest, UndefinierteElementeRechnenMit)
{
    qint32 z = -1;
    const qint32 v = Unterverteilung(haupt, 0.1, 0, Dreiphasig(0), {KlassenID::Sicherung}, &z);
    const qint32 l = b().Last(v, Einphasig(1), 1000, 1.0, false);
    el<clsVerbraucher>(l).Status(-1);
    el<clsZweig>(z).Status(-1);
    ASSERT_TRUE(n().Berechnung());
    EXPECT_TRUE(modRQCalc::Zustand().blnParameterUndefiniert);
    EXPECT_GT(Abs(IVon(el<clsVerbraucher>(l), 1)), 4);
    EXPECT_EQ(el<clsVerbraucher>(l).Status(), -1);
}

} // namespace
