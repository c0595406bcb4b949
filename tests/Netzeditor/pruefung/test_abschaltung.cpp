// Disconnection conditions: socket-outlet and final-circuit marks, disconnection times against the
// permitted times of both editions, touch voltage in TT systems.
#include "PruefFixture.h"
#include "modSchutzGlobal.h"

#include <array>
#include <functional>
#include <limits>

using namespace prueftest;

namespace {

class AbschaltTest : public PruefTest {
protected:
    qint32 zV = -1, V_ = -1, zE = -1, E = -1;

    // Main board -> branch with an NH00 gL 63 A fuse and a short cable -> distribution board V ->
    // single-phase branch (L1, N+PE) with the devices and a cable of resistance r -> final board E
    // with a socket outlet (or a fixed load).
    void Endstromkreis(std::vector<short> geraete, double r, bool steckdose = true)
    {
        zV = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.02, &V_, 1000);
        Katalogeintrag(Geraet(zV, KlassenID::Sicherung), kat::NH00_gL_63, 63, QStringLiteral("gL"));
        zE = Strang(V_, Einphasig(1), geraete, r, &E, 20, QStringLiteral("NYM-J 3x"));
        for (qint32 g : Geraete(zE)) {
            const short k = n().GetObjectByID(g, false)->ClassID();
            if (k == KlassenID::Leitungsschutzschalter)
                Katalogeintrag(g, kat::LS_B_16, 16, QStringLiteral("B"));
            else if (k == KlassenID::Fehlerstromschutzschalter) {
                Katalogeintrag(g, kat::FI_30mA, 0.03, QStringLiteral("FI"));
                el<clsSicherung>(g).AnzahlPole(2);
            }
        }
        const qint32 l = b().Last(E, Einphasig(1), 2000, 1, true);
        el<clsVerbraucher>(l).Set_Steckdose(steckdose);
    }
    // A circuit breaker with a definite-time release: I> = ix (also the rated current), t> = tx,
    // I>> = ixx with txx ms.
    void Leistungsschalter(qint32 zweig, double ix, double tx, double ixx = 1e6, double txx = 10)
    {
        el<clsLeistungsschalter>(Geraet(zweig, KlassenID::Leistungsschalter))
            .Set_Parameter(1, ix, ix, ix, tx, ixx, txx, 0.02, 0.14);
    }
    bool Pruefung5()
    {
        NurWaehlen({modRQCalc::PruefAbschaltbedingung});
        return n().Pruefung();
    }
    // The marking and the short-circuit currents, without a verdict yet.
    void Vorbereiten()
    {
        Laden();
        ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
        ASSERT_TRUE(modRQCalc::SetzeEndstromkreise());
        ASSERT_TRUE(modRQCalc::SetzeSteckdosen());
    }
    double Zeit(qint32 v)
    {
        double t = 0;
        V(v).Get_Abschaltzeit(t);
        return t;
    }
};

// A socket-outlet final circuit behind a B16 miniature circuit breaker: a short cable passes, a
// cable long enough that the minimum single-pole current falls below 80 A (the breaker's
// instantaneous trip) fails, under both editions of the standard.
TEST_F(AbschaltTest, SteckdoseHinterB16TNBeideAusgaben)
{
    for (bool vdeNeu : {false, true}) {
        for (double r : {0.1, 1.5}) {
            NeuesNetz();
            kxpgrid::SetzeVDE_neu(vdeNeu);
            Endstromkreis({KlassenID::Leitungsschutzschalter}, r);
            EXPECT_TRUE(Pruefung5());
            const double ik = V(E).Kurzschlussstrom_min();
            const bool lang = r > 1;
            double ik1 = 0, ik2 = 0, ik3 = 0;
            V(E).Get_KurzschlussstromMin(ik1, ik2, ik3);
            EXPECT_EQ(ik1 < 80, lang) << ik1;
            EXPECT_LE(ik, ik1);
            EXPECT_TRUE(Geprueft(modRQCalc::PruefAbschaltbedingung));
            EXPECT_EQ(St(E), lang ? St::Kurzschlussschutz : 0) << "VDE_neu " << vdeNeu << " r " << r;
            EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !lang) << "VDE_neu " << vdeNeu << " r " << r;
            // The check counts what the standard guarantees: 0.1 s from 5 x 16 A = 80 A, the 2.55 In
            // time (60 s) below.
            EXPECT_EQ(Zeit(E), lang ? 60 : 0.1) << ik;
            EXPECT_EQ(Zeit(E) <= 0.4, !lang);
            // The distribution board above is no final circuit and passes.
            EXPECT_NE(St(V_), St::Kurzschlussschutz);
        }
    }
}

TEST_F(AbschaltTest, SteckdoseHinterB16UndFIImTTBestehtAuchMitLangemKabel)
{
    for (bool vdeNeu : {false, true}) {
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(vdeNeu);
        Endstromkreis({KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter}, 1.5);
        EXPECT_TRUE(Pruefung5()) << vdeNeu;
        EXPECT_LT(V(E).Kurzschlussstrom_min(), 80);
        // (R_PE + RA) x IΔn = (1.24 x (0.02 + 1.5) + 4) x 0.03 A = 0.18 V.
        EXPECT_EQ(St(E), 0) << vdeNeu;
        EXPECT_DOUBLE_EQ(V(E).Ausloesestrom_min(), 0.03);
        // No house connection box on the path (own transformer): the protective conductor up to
        // the main board.
        EXPECT_NEAR(V(E).R_PE(), 1.24 * 1.52, 1e-12);
        // The fuse-protected distribution board above has no residual-current device: its
        // earth-fault current through RA 4 ohm stays far below what trips the 63 A fuse within 5 s
        // (1997-01: 4 ohm x I5s > 50 V) or 1 s (2007-06: 4 ohm x I1s > U0), in both editions.
        EXPECT_EQ(St(V_), St::KurzschlussschutzTT) << vdeNeu;
        EXPECT_DOUBLE_EQ(V(V_).Ausloesestrom_min(), katalog.iMax(vdeNeu ? 1 : 5, kat::NH00_gL_63)) << vdeNeu;
        EXPECT_GT(V(V_).Ausloesestrom_min() * 4, vdeNeu ? 231 : 50);
        EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung)) << vdeNeu;
        if (vdeNeu) {
            EXPECT_TRUE(V(E).FI_Ausloesung());
            EXPECT_LE(Zeit(E), 0.4);
        }
    }
    // Without the residual-current device the TT circuit fails as well (2007-06).
    NeuesNetz(QStringLiteral("TT"));
    Endstromkreis({KlassenID::Leitungsschutzschalter}, 1.5);
    EXPECT_TRUE(Pruefung5());
    EXPECT_EQ(St(E), St::KurzschlussschutzTT);
}

TEST_F(AbschaltTest, VerteilerOhneLastenFuenfSekunden1997)
{
    for (auto [tx, faellt] : {std::pair{5.0, false}, std::pair{5.01, true}, std::pair{0.3, false}}) {
        NeuesNetz();
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, 10, tx);
        EXPECT_TRUE(Pruefung5());
        EXPECT_DOUBLE_EQ(Zeit(v), tx);
        EXPECT_EQ(St(v) == St::Kurzschlussschutz, faellt) << tx;
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt) << tx;
    }
}

TEST_F(AbschaltTest, EndstromkreisGrenze32ANeueAusgabe)
{
    kxpgrid::SetzeVDE_neu(true);
    struct Fall {
        QString system;
        double limit, tx;
        bool faellt;
    };
    const Fall faelle[] = {
        {QStringLiteral("TN"), 32, 0.5, true},    // up to 32 A: the Un time 0.4 s
        {QStringLiteral("TN"), 32, 0.4, false},
        {QStringLiteral("TN"), 32.1, 4.9, false}, // above 32 A: 5 s
        {QStringLiteral("TN"), 32.1, 5.1, true},
    };
    for (const Fall &f : faelle) {
        NeuesNetz(f.system);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, f.limit, f.tx);
        b().Last(v, Dreiphasig(0), 1000, 1, true);
        EXPECT_TRUE(Pruefung5());
        EXPECT_TRUE(V(v).Endstromkreis());
        EXPECT_EQ(St(v) == St::Kurzschlussschutz, f.faellt) << f.system.toStdString() << " " << f.limit << " " << f.tx;
    }
}

// TN, 2007-06: a final circuit above 32 A (current limit 40 A) gets 5 s. Behind a D40 miniature
// breaker (IEC 60898-1) the standard guarantees a trip within 0.1 s only from 20 x 40 A = 800 A;
// below it nothing faster than 120 s at 2.55 x 40 A = 102 A. So the circuit fails at Ik1min
// 713 A and 799 A (disconnection time 120 s > 5 s) and passes at 801 A (within 0.1 s <= 5 s).
TEST_F(AbschaltTest, EndstromkreisUeber32AHinterD40NeueAusgabe)
{
    for (auto [ik, faellt] : {std::pair{713.0, true}, std::pair{799.0, true}, std::pair{801.0, false}}) {
        NeuesNetz();
        kxpgrid::SetzeVDE_neu(true);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, 0.02, &v);
        Katalogeintrag(Geraet(z, KlassenID::Leitungsschutzschalter), kat::LS_D_40, 40, QStringLiteral("D"));
        b().Last(v, Dreiphasig(0), 1000, 1, true);
        Vorbereiten();
        ASSERT_TRUE(V(v).Endstromkreis());
        double grenze = 0;
        ASSERT_TRUE(V(v).Get_Strombegrenzung(grenze));
        ASSERT_EQ(grenze, 40);
        V(v).Set_KurzschlussstromMin(ik, -1, -1);
        ASSERT_EQ(V(v).Kurzschlussstrom_min(), ik);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_EQ(St(v) == St::Kurzschlussschutz, faellt) << ik;
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt) << ik;
        EXPECT_EQ(Zeit(v) > 5, faellt) << ik << " A: " << Zeit(v) << " s";
    }
}

// TT, 1997-01, a C16 miniature breaker: it trips within 5 s from 10 x 16 A = 160 A, not below
// (IEC 60898-1). A cable without resistance (R_PE 0): RA 0.3125 ohm x 160 A = 50 V passes,
// RA 0.3126 ohm x 160 A = 50.016 V > 50 V fails. The shown value never contradicts the verdict:
// the failing 50.016 V reads "50,02 V > 50 V", not "50,00 V".
TEST_F(AbschaltTest, BeruehrungsspannungTT1997MitC16)
{
    for (auto [ra, faellt] : {std::pair{0.3125, false}, std::pair{0.3126, true}}) {
        NeuesNetz(QStringLiteral("TT"));
        n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, ra, 0.4, 1);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0, &v);
        Katalogeintrag(Geraet(z, KlassenID::Leitungsschutzschalter), kat::LS_C_16, 16, QStringLiteral("C"));
        EXPECT_TRUE(Pruefung5());
        EXPECT_DOUBLE_EQ(V(v).R_PE(), 0);
        EXPECT_LE(V(v).Ausloesestrom_min(), 160);
        EXPECT_GE(V(v).Ausloesestrom_min(), 160 * (1 - 1e-5));
        EXPECT_EQ(St(v) == St::KurzschlussschutzTT, faellt) << ra;
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt) << ra;
        EXPECT_TRUE(V(v).TT_BedingungText().endsWith(faellt ? QStringLiteral("= 50,02 V > 50 V")
                                                             : QStringLiteral("= 50,00 V \u2264 50 V")))
            << V(v).TT_BedingungText().toStdString();
    }
}

// The TT line reads its product on the side of the verdict against the limit as the line shows
// it (50 V whole, U0 with two decimals); the product takes up to three decimals and, where even
// those do not tell, rounds up at the last. 400 V: U0 = 230.9401 V shows "230,94 V"; 1.4434 ohm x
// 160 A = 230.944 V fails and reads "230,944 V". 500 V: U0 = 288.6751 V; 1.804225 ohm x 160 A =
// 288.676 V fails, but "288,68" (U0 at two decimals) lies above 288.676, and no rounding of it
// reads above that: U0 takes three decimals, "288,675 V", and the product reads "288,676 V";
// 288.67 V passes and reads "288,67 V" beside "288,68 V". 50 V: 0.3125025 ohm x 160 A = 50.0004 V
// fails and reads "50,001 V" (0.0006 V from the true value).
TEST_F(AbschaltTest, TTZeileNebenDemGrenzwertLiestAufDerSeiteDesUrteils)
{
    NeuesNetz(QStringLiteral("TT"));
    qint32 v = -1;
    Strang(haupt, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0, &v);
    using Art = clsVerteilung::TTBedingung::Art;
    const struct {
        Art art;
        double r, ia, grenze;
        const char *text;
    } faelle[] = {
        {Art::Erdschlussschleife, 1.4434, 160, 400 / std::sqrt(3.0),
         "(RA + R_PE + RL) \u00B7 Ia = 1,44 \u03A9 \u00B7 160 A = 230,944 V > 230,94 V"},
        {Art::Erdschlussschleife, 1.804225, 160, 500 / std::sqrt(3.0),
         "(RA + R_PE + RL) \u00B7 Ia = 1,80 \u03A9 \u00B7 160 A = 288,676 V > 288,675 V"},
        {Art::Erdschlussschleife, 288.67, 1, 500 / std::sqrt(3.0),
         "(RA + R_PE + RL) \u00B7 Ia = 288,67 \u03A9 \u00B7 1 A = 288,67 V \u2264 288,68 V"},
        {Art::Beruehrungsspannung, 0.3125025, 160, 50,
         "(R_PE + RA) \u00B7 Ia = 0,31 \u03A9 \u00B7 160 A = 50,001 V > 50 V"},
    };
    for (const auto &f : faelle) {
        clsVerteilung::TTBedingung b;
        b.art = f.art;
        b.r = f.r;
        b.ia = f.ia;
        b.grenze = f.grenze;
        V(v).TT_Bedingung(b);
        EXPECT_EQ(V(v).TT_BedingungText(), QString::fromUtf8(f.text)) << f.r;
    }
}

TEST_F(AbschaltTest, FesteLastUnterSteckdosenverteiler1997)
{
    // Main board -> house connection box branch (cable rH) -> board S with a socket outlet ->
    // breaker branch (cable r) -> board F with a fixed load; F's breaker needs 4.9 s.
    struct Fall {
        double rH, r;
        bool faellt; // 50 / U0 |Zs| < |Z_PE|: the Un time applies
    };
    for (const Fall &f : {Fall{0.01, 1.0, false}, Fall{1.0, 0.01, true}}) {
        NeuesNetz();
        qint32 S = -1, F = -1;
        const qint32 zH = Strang(haupt, Dreiphasig(0), {KlassenID::Hausanschlusskasten}, f.rH, &S, 1000);
        Katalogeintrag(Geraet(zH, KlassenID::Hausanschlusskasten), 0, 250, QStringLiteral("gL"));
        el<clsVerbraucher>(b().Last(S, Einphasig(1), 100, 1, true)).Set_Steckdose(true);
        const qint32 z = Strang(S, Dreiphasig(0), {KlassenID::Leistungsschalter}, f.r, &F);
        Leistungsschalter(z, 10, 4.9);
        b().Last(F, Dreiphasig(0), 1000, 1, true);
        EXPECT_TRUE(Pruefung5());
        EXPECT_TRUE(V(S).Steckdose());
        EXPECT_FALSE(V(F).Steckdose());
        EXPECT_EQ(St(F) == St::Kurzschlussschutz, f.faellt) << f.rH << " " << f.r;
    }
}

TEST_F(AbschaltTest, SteckdoseIrgendwoAmVerteilerZaehlt1997)
{
    // Socket outlet first, fixed load last: the board still feeds a socket outlet (0.4 s).
    qint32 v = -1;
    const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
    Leistungsschalter(z, 10, 1.0);
    el<clsVerbraucher>(b().Last(v, Einphasig(1), 100, 1, true)).Set_Steckdose(true);
    b().Last(v, Dreiphasig(0), 1000, 1, true);
    EXPECT_TRUE(Pruefung5());
    EXPECT_EQ(St(v), St::Kurzschlussschutz);
}

TEST_F(AbschaltTest, SpannungsfallStatusWirdZehn)
{
    Endstromkreis({KlassenID::Leitungsschutzschalter}, 1.5);
    Vorbereiten();
    V(E).Status(St::Spannungsfall);
    EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
    EXPECT_EQ(St(E), St::SpannungsfallKurzschlussschutz);
    EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
}

// A lift straight on the main board behind a motor-protection switch, class 10, Ie 25 A,
// short-circuit release 13 x 25 A = 325 A, certain from 1.2 x 325 = 390 A (0.01 s). Below that only
// the upper edge of the thermal band counts: at 300 A 13.5 s / (300 / 25 - 1) x 4.59 = 5.63 s.
// 1997-01 (a fixed load, no socket outlet above): 5 s; 2007-06 (final circuit, limit 25 A): 0.4 s.
// So 300 A fails in both editions and 400 A passes (0.01 s). Before, the board got no time and no
// status at 300 A and the check read "Ok": a board on which nothing disconnects within the
// permitted time now fails.
TEST_F(AbschaltTest, MotorschutzschalterAllein)
{
    for (bool vdeNeu : {false, true}) {
        for (auto [ik, faellt] : {std::pair{300.0, true}, std::pair{400.0, false}}) {
            SCOPED_TRACE(testing::Message() << (vdeNeu ? "2007-06 " : "1997-01 ") << ik << " A");
            NeuesNetz();
            kxpgrid::SetzeVDE_neu(vdeNeu);
            qint32 v = -1;
            const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Motorschutzschalter}, 0.02, &v);
            el<clsMotorschutz>(Geraet(z, KlassenID::Motorschutzschalter))
                .Set_Parameter(QStringLiteral("10"), 25, 25, true, 13, 1.6, 5);
            b().Last(v, Dreiphasig(0), 10000, 1, true);
            Vorbereiten();
            V(v).Set_KurzschlussstromMin(ik, -1, -1);
            EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
            EXPECT_NEAR(Zeit(v), faellt ? 13.5 / 11 * 4.59 : 0.01, 1e-6);
            EXPECT_DOUBLE_EQ(V(v).Abschaltzeit_zul(), vdeNeu ? 0.4 : 5);
            EXPECT_EQ(St(v), faellt ? St::Kurzschlussschutz : 0);
            EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt);
        }
    }
}

// A path that holds an overcurrent device on which no device gives a time at the board's minimum
// short-circuit current fails, with the status that says so (time -1); on a board that carried
// the voltage-drop status before, the combined one:
// - a motor-protection switch without short-circuit release, Ie 18 A, at 15 A: its thermal
//   release does not trip at or below Ie;
// - a circuit breaker I> 100 A / 10 s (no I>>) at 110 A: below 1.2 x 100 = 120 A no stage is
//   certain.
TEST_F(AbschaltTest, KeinAbschaltendesGeraetFaellt)
{
    const struct {
        const char *fall;
        short klasse;
        double ik;
        short vorher, nachher;
    } faelle[] = {
        {"motor protection at Ie", KlassenID::Motorschutzschalter, 15, 0, St::KeineAbschaltung},
        {"breaker below 1.2 I>", KlassenID::Leistungsschalter, 110, 0, St::KeineAbschaltung},
        {"voltage drop before", KlassenID::Leistungsschalter, 110, St::Spannungsfall, St::SpannungsfallKeineAbschaltung},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.fall);
        NeuesNetz();
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {f.klasse}, 0.02, &v);
        if (f.klasse == KlassenID::Motorschutzschalter)
            el<clsMotorschutz>(Geraet(z, f.klasse)).Set_Parameter(QStringLiteral("10"), 25, 18, false, 0, 0, 0);
        else
            Leistungsschalter(z, 100, 10);
        Vorbereiten();
        V(v).Set_KurzschlussstromMin(f.ik, -1, -1);
        V(v).Status(f.vorher);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_DOUBLE_EQ(Zeit(v), -1);
        EXPECT_EQ(St(v), f.nachher);
        EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
    }
}

// 2007-06, TN: a board with a socket outlet fed through a gL 16 A fuse, minimum short-circuit
// current 70 A. 70 A lies above the fuse's 5 s gate (65 A, IEC 60269 gG 16 A) and far below the
// 0.1 s gate (150 A): the fuse needs about 3.5 s, more than the 0.4 s of a final circuit up to
// 32 A. The board is a final circuit for its own socket outlet whether or not it also feeds a
// branch (here one with a B16 below it): it fails both ways. Before, the board with the branch got
// 5 s and passed.
TEST_F(AbschaltTest, SteckdosenverteilerIstEndstromkreisAuchMitAbgang)
{
    for (bool abgang : {false, true}) {
        SCOPED_TRACE(abgang ? "with an outgoing branch" : "alone");
        NeuesNetz();
        kxpgrid::SetzeVDE_neu(true);
        qint32 s = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.1, &s);
        Katalogeintrag(Geraet(z, KlassenID::Sicherung), kat::DII_gL_16, 16, QStringLiteral("gL"));
        el<clsVerbraucher>(b().Last(s, Einphasig(1), 2000, 1, true)).Set_Steckdose(true);
        if (abgang) {
            const qint32 zT = Strang(s, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0.1, nullptr, 20,
                                     QStringLiteral("NYM-J 3x"));
            Katalogeintrag(Geraet(zT, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
        }
        Vorbereiten();
        EXPECT_EQ(V(s).isEndknoten(), !abgang);
        EXPECT_TRUE(V(s).Endstromkreis());
        V(s).Set_KurzschlussstromMin(70, -1, -1);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_GT(Zeit(s), 0.4);
        EXPECT_LT(Zeit(s), 5);
        EXPECT_DOUBLE_EQ(V(s).Abschaltzeit_zul(), 0.4);
        EXPECT_EQ(St(s), St::Kurzschlussschutz);
        EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
    }
}

// 2007-06, TN: board P behind a gL 16 A fuse at Ik min 70 A: the fuse needs about 3.5 s (above its
// 5 s gate of 65 A, far below its 0.1 s gate of 150 A, IEC 60269 gG 16 A), more than the 0.4 s of a
// final circuit up to 32 A, within the 5 s of a distribution circuit.
// - P feeds a socket board A through a branch holding only a residual-current device: A's final
//   circuit reaches up to P through that branch, whether A is an end board or also feeds a B16
//   branch of its own. P fails at 0.4 s both ways; before, it passed at 5 s once A fed the branch.
// - P holds a surge protective device (a load that draws no current) and feeds a B16 branch: the
//   device makes no final circuit, P keeps 5 s and passes, as without it. Before, it failed at 0.4 s.
TEST_F(AbschaltTest, EndstromkreisNachDemWasDerVerteilerVersorgt)
{
    struct Fall {
        const char *name;
        bool steckdosenverteiler, abgangVonA, ueberspannungsschutz;
        bool endstromkreis;
    };
    const Fall faelle[] = {
        {"socket board A, an end board", true, false, false, true},
        {"socket board A feeding a B16 branch", true, true, false, true},
        {"surge protective device at P", false, false, true, false},
        {"P without it", false, false, false, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        NeuesNetz();
        kxpgrid::SetzeVDE_neu(true);
        qint32 p = -1, a = -1;
        const qint32 zP = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.1, &p);
        Katalogeintrag(Geraet(zP, KlassenID::Sicherung), kat::DII_gL_16, 16, QStringLiteral("gL"));
        if (f.steckdosenverteiler) {
            const qint32 zA = Strang(p, Einphasig(1), {KlassenID::Fehlerstromschutzschalter}, 0.1, &a, 20,
                                     QStringLiteral("NYM-J 3x"));
            const qint32 fi = Geraet(zA, KlassenID::Fehlerstromschutzschalter);
            Katalogeintrag(fi, kat::FI_30mA, 0.03, QStringLiteral("FI"));
            el<clsSicherung>(fi).AnzahlPole(2);
            el<clsVerbraucher>(b().Last(a, Einphasig(1), 2000, 1, true)).Set_Steckdose(true);
        }
        if (f.abgangVonA || !f.steckdosenverteiler) {
            const qint32 zT = Strang(f.abgangVonA ? a : p, Einphasig(1), {KlassenID::Leitungsschutzschalter}, 0.1,
                                     nullptr, 20, QStringLiteral("NYM-J 3x"));
            Katalogeintrag(Geraet(zT, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
        }
        if (f.ueberspannungsschutz) {
            auto &spd = el<clsVerbraucher>(b().Last(p, Dreiphasig(0), 0, 1, true));
            spd.Set_Last(false);
            spd.Set_Uess(true);
        }
        Vorbereiten();
        EXPECT_EQ(V(p).Endstromkreis(), f.endstromkreis);
        if (f.steckdosenverteiler)
            EXPECT_TRUE(V(a).Endstromkreis());
        V(p).Set_KurzschlussstromMin(70, -1, -1);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_DOUBLE_EQ(Zeit(p), katalog.tMax(70, kat::DII_gL_16));
        EXPECT_NEAR(Zeit(p), 3.53, 0.01);
        EXPECT_DOUBLE_EQ(V(p).Abschaltzeit_zul(), f.endstromkreis ? 0.4 : 5);
        EXPECT_EQ(St(p), f.endstromkreis ? St::Kurzschlussschutz : 0);
    }
}

// A circuit breaker I> 100 A / 10 s, I>> 1000 A / 10 ms on a distribution circuit (1997-01, no
// loads: 5 s). Its stages are certain only from 1.2 x their setting (IEC 60947-2): below
// 1.2 x 1000 = 1200 A only the 10 s stage (certain from 120 A) counts. 1050 A and 1150 A fail
// (10 s > 5 s), 1250 A passes (0.01 s).
TEST_F(AbschaltTest, LeistungsschalterStufeAbDemEinskommazweifachen)
{
    for (auto [ik, t, faellt] : {std::tuple{1050.0, 10.0, true}, std::tuple{1150.0, 10.0, true},
                                 std::tuple{1250.0, 0.01, false}}) {
        SCOPED_TRACE(ik);
        NeuesNetz();
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, 100, 10, 1000);
        Vorbereiten();
        V(v).Set_KurzschlussstromMin(ik, -1, -1);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_DOUBLE_EQ(Zeit(v), t);
        EXPECT_EQ(St(v), faellt ? St::Kurzschlussschutz : 0);
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt);
    }
}

// A release without delay trips at once: the office's circuit breaker I> 100 A / 10 s, I>> 1000 A
// with t>> 0 ms (the dialog's lower limit) on a distribution circuit (no loads: 5 s in both
// editions). Its I>> stage is certain from 1.2 x 1000 A = 1200 A and then gives 0 s, the shortest
// time there is, shown as the shortest time text "< 0.01s". At 1199 A only the 10 s stage (certain
// from 1.2 x 100 A = 120 A) counts: 10 s > 5 s fails. Before, the 0 s read as no time, and 1200 A,
// 1250 A and 5000 A failed with "Kein Schutzorgan schaltet ab". With 10 ms the same currents give
// 0.01 s. The TT check already counted the stage: Ia = 1.2 x 1000 A = 1200 A in both editions.
TEST_F(AbschaltTest, UnverzoegerteStufeLoestSofortAus)
{
    struct Fall {
        double txx, ik, t;
        bool faellt;
        const char *text;
    };
    const Fall faelle[] = {
        {0, 1199, 10, true, "10s"},  {0, 1200, 0, false, "< 0.01s"},     {0, 1250, 0, false, "< 0.01s"},
        {0, 5000, 0, false, "< 0.01s"}, {10, 1199, 10, true, "10s"}, {10, 1250, 0.01, false, "0,01s"},
    };
    for (bool vdeNeu : {false, true}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(testing::Message() << (vdeNeu ? "2007-06 " : "1997-01 ") << "t>> " << f.txx << " ms, "
                                            << f.ik << " A");
            NeuesNetz();
            kxpgrid::SetzeVDE_neu(vdeNeu);
            qint32 v = -1;
            const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
            Leistungsschalter(z, 100, 10, 1000, f.txx);
            Vorbereiten();
            V(v).Set_KurzschlussstromMin(f.ik, -1, -1);
            EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
            EXPECT_DOUBLE_EQ(Zeit(v), f.t);
            EXPECT_DOUBLE_EQ(V(v).Abschaltzeit_zul(), 5);
            EXPECT_EQ(St(v), f.faellt ? St::Kurzschlussschutz : 0);
            EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !f.faellt);
            EXPECT_EQ(V(v).AbschaltzeitText(), QString::fromUtf8(f.text));
        }
        // TT: the trip current, as before.
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(vdeNeu);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, 100, 10, 1000, 0);
        EXPECT_TRUE(Pruefung5());
        EXPECT_DOUBLE_EQ(V(v).Ausloesestrom_min(), 1200) << vdeNeu;
    }
}

// A stage set to 0 A is off: it never picks up. The breaker I> 100 A / 10 s, I>> 0 A with t>> 0 or
// 300 ms on a distribution circuit (1997-01, no loads: 5 s), TN. At Ik1 min 50 A, below I> (certain
// from 1.2 x 100 A = 120 A), no device disconnects: code 25, no time. At 150 A only I> acts:
// 10 s > 5 s, code 9. The same breaker without a second stage (I>> far beyond reach) gives the
// same. Before, the 0 A stage tripped at every current: 0 s ("< 0.01s") or 0.3 s, and both
// currents passed. TT asks for the trip current within 5 s: I> needs 10 s and the 0 A stage is
// none, so there is none: code 9 and the breaker named, as before.
TEST_F(AbschaltTest, AusgeschalteteStufeSprichtNieAn)
{
    struct Fall {
        double ixx, txx, ik, t;
        short status;
        const char *text;
    };
    const Fall faelle[] = {
        {0, 0, 50, -1, St::KeineAbschaltung, ""},     {0, 0, 150, 10, St::Kurzschlussschutz, "10s"},
        {0, 300, 50, -1, St::KeineAbschaltung, ""},   {0, 300, 150, 10, St::Kurzschlussschutz, "10s"},
        {1e6, 10, 50, -1, St::KeineAbschaltung, ""},  {1e6, 10, 150, 10, St::Kurzschlussschutz, "10s"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << "I>> " << f.ixx << " A, t>> " << f.txx << " ms, " << f.ik << " A");
        NeuesNetz();
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, 100, 10, f.ixx, f.txx);
        Vorbereiten();
        V(v).Set_KurzschlussstromMin(f.ik, -1, -1);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_DOUBLE_EQ(Zeit(v), f.t);
        EXPECT_EQ(St(v), f.status);
        EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
        EXPECT_EQ(V(v).AbschaltzeitText(), QString::fromUtf8(f.text));
    }
    for (double txx : {0.0, 300.0}) {
        NeuesNetz(QStringLiteral("TT"));
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.02, &v);
        Leistungsschalter(z, 100, 10, 0, txx);
        EXPECT_TRUE(Pruefung5());
        EXPECT_EQ(St(v), St::Kurzschlussschutz) << txx;
        EXPECT_EQ(St(Geraet(z, KlassenID::Leistungsschalter)), St::KeinAusloesestrom) << txx;
    }
}

// 2007-06, TN: a socket board (a final circuit up to 32 A: 0.4 s) behind a circuit breaker
// I> 32 A / 5 s, I>> 320 A / 0 ms at Ik min 1701 A: the I>> stage is certain from 1.2 x 320 A =
// 384 A and trips at once; passes. Before, it failed with no time.
TEST_F(AbschaltTest, SteckdosenverteilerHinterUnverzoegerterStufe)
{
    kxpgrid::SetzeVDE_neu(true);
    qint32 v = -1;
    const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Leistungsschalter}, 0.02, &v, 20,
                            QStringLiteral("NYM-J 3x"));
    Leistungsschalter(z, 32, 5, 320, 0);
    el<clsVerbraucher>(b().Last(v, Einphasig(1), 2000, 1, true)).Set_Steckdose(true);
    Vorbereiten();
    V(v).Set_KurzschlussstromMin(1701, -1, -1);
    EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
    EXPECT_TRUE(V(v).Endstromkreis());
    EXPECT_DOUBLE_EQ(V(v).Abschaltzeit_zul(), 0.4);
    EXPECT_DOUBLE_EQ(Zeit(v), 0);
    EXPECT_EQ(St(v), 0);
    EXPECT_TRUE(OK(modRQCalc::PruefAbschaltbedingung));
}

// TT, 2007-06, a final circuit with a 20 A current limit (0.2 s at 400 V) behind a circuit breaker
// I> 20 A / 10 s, I>> 100 A. With I>> delayed 500 ms no stage trips within 0.2 s: no trip current,
// the board fails and the breaker is named. With 10 ms: Ia = 1.2 x 100 A = 120 A; the earth-fault
// loop RA 1 ohm + R_PE 1.24 x 0.1 ohm + RL 1.24 x 0.1 ohm = 1.248 ohm, 1.248 ohm x 120 A =
// 149.8 V <= U0 230.94 V: passes. Before, the delayed stage counted with 100 A and passed.
TEST_F(AbschaltTest, TTVerzoegerteStufeGibtKeinenAusloesestrom)
{
    for (auto [txx, faellt] : {std::pair{500.0, true}, std::pair{10.0, false}}) {
        SCOPED_TRACE(txx);
        NeuesNetz(QStringLiteral("TT"));
        n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 1, 0.4, 1);
        kxpgrid::SetzeVDE_neu(true);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Leistungsschalter}, 0.1, &v, 20,
                                QStringLiteral("NYM-J 3x"));
        const qint32 q = Geraet(z, KlassenID::Leistungsschalter);
        el<clsLeistungsschalter>(q).Set_Parameter(1, 20, 20, 20, 10, 100, txx, 0.02, 0.14);
        b().Last(v, Einphasig(1), 1000, 1, true);
        EXPECT_TRUE(Pruefung5());
        EXPECT_TRUE(V(v).Endstromkreis());
        EXPECT_EQ(St(v), faellt ? St::Kurzschlussschutz : 0);
        EXPECT_EQ(St(q) == St::KeinAusloesestrom, faellt);
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !faellt);
        if (!faellt) {
            EXPECT_DOUBLE_EQ(V(v).Ausloesestrom_min(), 120);
            EXPECT_NEAR(V(v).TT_Bedingung().r * 120, 1.248 * 120, 1e-9);
        }
    }
}

// A trip time or trip current that cannot be found passes nothing: fuses without their curve (no
// catalogue entry, or an entry without support points) and a minimum short-circuit current that
// is not a number fail the circuit in the TN check and in the TT touch-voltage check. A missing
// curve is a verdict, not an internal error: nothing is reported.
TEST_F(AbschaltTest, NichtGefundeneZeitFaelltDurch)
{
    struct GuardFehler {
        explicit GuardFehler(IVTRQErrPtnr *e) { kxpguard::SetzeErrPtnr(e); }
        ~GuardFehler() { kxpguard::SetzeErrPtnr(nullptr); }
    } guard(&err);
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char *fall;
        qint32 eintrag;  // catalogue entry of both fuses
        double ikMin;    // minimum single-pole current written after the calculation (0: as computed)
        bool tt;
    } faelle[] = {{"no catalogue entry", 0, 0, false},
                  {"entry without curve", 999999, 0, false},
                  {"current not a number", kat::NH00_gL_35, kNaN, false},
                  {"TT, no catalogue entry", 0, 0, true},
                  {"TT, entry without curve", 999999, 0, true}};
    for (const auto &f : faelle) {
        NeuesNetz(f.tt ? QStringLiteral("TT") : QStringLiteral("TN"));
        Endstromkreis({KlassenID::Sicherung}, 0.1);
        Katalogeintrag(Geraet(zV, KlassenID::Sicherung), f.eintrag, 63, QStringLiteral("gL"));
        Katalogeintrag(Geraet(zE, KlassenID::Sicherung), f.eintrag, 16, QStringLiteral("gL"));
        Vorbereiten();
        if (f.ikMin != 0)
            V(E).Set_KurzschlussstromMin(f.ikMin, -1, -1);
        err.Aufrufe.clear();
        EXPECT_TRUE(f.tt ? modRQCalc::TT_Kurzschlussschutz(true) : modRQCalc::TN_Kurzschlussschutz(false)) << f.fall;
        EXPECT_EQ(St(E), St::Kurzschlussschutz) << f.fall;
        EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung)) << f.fall;
        if (!f.tt)
            EXPECT_DOUBLE_EQ(Zeit(E), -1) << f.fall;
        // A current that is not a number is never handed to the characteristics.
        EXPECT_TRUE(err.Aufrufe.isEmpty()) << f.fall;
    }
}

TEST_F(AbschaltTest, NichtAusloesenderMotorschutzVerdecktKeineZeit)
{
    // A motor protection without short-circuit release above the B16 hides nothing: its thermal
    // band (at least 5.01 s) and the breaker's time, the shorter of them, are both above 0.4 s,
    // and the long cable fails.
    Endstromkreis({KlassenID::Motorschutzschalter, KlassenID::Leitungsschutzschalter}, 1.5);
    el<clsMotorschutz>(Geraet(zE, KlassenID::Motorschutzschalter))
        .Set_Parameter(QStringLiteral("10"), 25, 18, false, 0, 0, 0);
    Vorbereiten();
    EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
    EXPECT_GT(Zeit(E), 0.4);
    EXPECT_EQ(St(E), St::Kurzschlussschutz);
}

TEST_F(AbschaltTest, PfadOhneUeberstromschutzKeineSicherungGefunden)
{
    // Only a residual-current device on the path.
    Endstromkreis({KlassenID::Fehlerstromschutzschalter}, 0.1);
    el<clsSicherung>(Geraet(zV, KlassenID::Sicherung)).ClassID(KlassenID::Fehlerstromschutzschalter);
    Katalogeintrag(Geraet(zV, KlassenID::Fehlerstromschutzschalter), kat::FI_30mA, 0.03, QStringLiteral("FI"));
    Vorbereiten();
    EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
    EXPECT_EQ(St(E), St::KeineSicherung);
    EXPECT_EQ(St(V_), St::KeineSicherung);
    EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));
}

TEST_F(AbschaltTest, BeruehrungsspannungTT1997)
{
    // Smallest trip current 12 A (the breaker's I>> 10 A with 10 ms, certain from 1.2 x 10 A; its
    // I> 5 A waits 100 s), a cable without resistance: R_PE 0, RA decides: 4.1666 ohm x 12 A =
    // 49.9992 V passes, 4.1667 ohm x 12 A = 50.0004 V fails.
    for (auto [ra, faellt] : {std::pair{4.1666, false}, std::pair{4.1667, true}}) {
        NeuesNetz(QStringLiteral("TT"));
        n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, ra, 0.4, 1);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0, &v);
        Leistungsschalter(z, 5, 100, 10);
        EXPECT_TRUE(Pruefung5());
        EXPECT_DOUBLE_EQ(V(v).Ausloesestrom_min(), 12);
        EXPECT_EQ(St(v) == St::KurzschlussschutzTT, faellt) << ra;
    }
}

TEST_F(AbschaltTest, RPEBisEinschliesslichHausanschluss)
{
    NeuesNetz(QStringLiteral("TT"));
    qint32 H = -1, F = -1, G = -1;
    const qint32 zH = Strang(haupt, Dreiphasig(0), {KlassenID::Hausanschlusskasten}, 0.5, &H, 1000);
    el<clsSicherung>(Geraet(zH, KlassenID::Hausanschlusskasten)).Nennstrom(250);
    const qint32 z = Strang(H, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.3, &F);
    Leistungsschalter(z, 5, 100, 10);
    // A second board below the main board without a house connection box.
    const qint32 z2 = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.3, &G);
    Leistungsschalter(z2, 5, 100, 10);
    Vorbereiten();
    EXPECT_TRUE(modRQCalc::TT_Kurzschlussschutz(false));
    EXPECT_NEAR(V(F).R_PE(), 1.24 * 0.8, 1e-12);
    EXPECT_NEAR(V(H).R_PE(), 1.24 * 0.5, 1e-12);
    // Without a box (own transformer): the protective conductor up to the main board.
    EXPECT_NEAR(V(G).R_PE(), 1.24 * 0.3, 1e-12);
    // 1.2 x the I>> of 10 A.
    EXPECT_DOUBLE_EQ(V(F).Ausloesestrom_min(), 12);
    // Without evaluation no board fails, however high the touch voltage.
    EXPECT_TRUE(OK(modRQCalc::PruefAbschaltbedingung));
    EXPECT_NE(St(F), St::Kurzschlussschutz);
    EXPECT_NE(St(F), St::KurzschlussschutzTT);
}

// A residual-current device on the path judges the board by (R_PE + RA) x IΔn <= 50 V, whichever
// device is fastest at the conductor-loop current: here the B16 (about 0.01 s at several kA).
// IΔn 0.5 A, a cable without resistance: RA 100 ohm gives exactly 50 V and passes, 100.01 fails.
TEST_F(AbschaltTest, BeruehrungsspannungMitFehlerstromschutzBeideAusgaben)
{
    for (bool vdeNeu : {false, true}) {
        for (auto [ra, faellt] : {std::pair{100.0, false}, std::pair{100.01, true}}) {
            NeuesNetz(QStringLiteral("TT"));
            kxpgrid::SetzeVDE_neu(vdeNeu);
            n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, ra, 0.4, 1);
            qint32 v = -1;
            const qint32 z = Strang(haupt, Einphasig(1),
                                    {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter}, 0, &v);
            Katalogeintrag(Geraet(z, KlassenID::Fehlerstromschutzschalter), kat::FI_30mA, 0.5, QStringLiteral("FI"));
            Katalogeintrag(Geraet(z, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
            b().Last(v, Einphasig(1), 500, 1, true);
            EXPECT_TRUE(Pruefung5());
            EXPECT_DOUBLE_EQ(V(v).Ausloesestrom_min(), 0.5);
            EXPECT_DOUBLE_EQ(V(v).R_PE(), 0);
            EXPECT_EQ(St(v) == St::KurzschlussschutzTT, faellt) << vdeNeu << " " << ra;
            // The breaker counts with its guaranteed 0.1 s; the residual-current device clears the
            // conductor-loop current faster (its band: 0.03 s from 10 IΔn).
            if (vdeNeu) {
                EXPECT_TRUE(V(v).FI_Ausloesung()) << "the residual-current device is the fastest device";
            }
        }
    }
}

// The farm of a new user: own 250 kVA transformer in a TT system, lighting on a B16 behind
// NYM-J 3x1,5 30 m (R = 30 m x 12.1 mohm/m = 0.363 ohm, 0.45012 ohm at the factor 1.24 of the
// minimum currents) straight from the main board. Verdicts by hand, per edition:
//   B16 trips at once from 5 x 16 A = 80 A (catalogue, on the limit); U0 = 400 V / sqrt(3) = 230.9 V.
//   1997-01 fails when (R_PE + RA) x I5s > 50 V; 2007-06 when (RA + R_PE + R_L) x I0.2s > U0.
//   B16, RA 20, no RCD:   1997 20.45 x 80 = 1636 V > 50 V;   2007 20.90 x 80 = 1672 V > 230.9 V
//   B16 + RCD 30 mA, RA 200: (200.45) x 0.03 = 6.0 V <= 50 V in both editions
//   B16, RA 2:            1997 2.45 x 80 = 196 V > 50 V;     2007 loop 2.90 x 80 = 232.0 V > 230.9 V
//                         (a curve 3 % inside the limit, 77.6 A, passed at 225 V)
//   B16 without its curve, RA 2: no trip current, fails in both editions (its rated current
//                         passed at 2.45 x 16 = 39 V); with an RCD 30 mA, RA 200: 6.0 V, passes
//   DII gG 6 A, RA 0.5:   1997 I5s on the gate Imax(5 s) = 28 A: 0.95 x 28 = 26.6 V <= 50 V;
//                         2007 I0.2s between the upper band's points at 0.7 s, sqrt(28 x 72) = 44.9 A,
//                         and at 0.1 s, Imax(0.1 s) = 72 A: at most 1.40 x 72 = 101 V <= 230.9 V
TEST_F(AbschaltTest, TTHofBeleuchtungstromkreis)
{
    const double rKabel = 30 * 0.0121;
    struct Fall {
        const char *fall;
        bool vdeNeu;
        double ra;
        std::vector<short> geraete;
        bool faellt;
        double iaMin, iaMax; // the board's trip current ("min (Ia max)")
        qint32 ls = kat::LS_B_16;
    };
    const short LS = KlassenID::Leitungsschutzschalter, FI = KlassenID::Fehlerstromschutzschalter,
                F = KlassenID::Sicherung;
    const qint32 ohneKurve = 987654;
    const Fall faelle[] = {
        {"B16 RA 20 1997", false, 20, {LS}, true, 80 - 1e-3, 80},
        {"B16 RA 20 2007", true, 20, {LS}, true, 80 - 1e-3, 80},
        {"B16 RA 200 1997", false, 200, {LS}, true, 80 - 1e-3, 80},
        {"B16 RA 200 2007", true, 200, {LS}, true, 80 - 1e-3, 80},
        {"B16 + RCD RA 200 1997", false, 200, {FI, LS}, false, 0.03, 0.03},
        {"B16 + RCD RA 200 2007", true, 200, {FI, LS}, false, 0.03, 0.03},
        {"B16 RA 2 1997", false, 2, {LS}, true, 80 - 1e-3, 80},
        {"B16 RA 2 2007", true, 2, {LS}, true, 80 - 1e-3, 80},
        {"B16 without curve RA 2 1997", false, 2, {LS}, true, -1, -1, ohneKurve},
        {"B16 without curve RA 2 2007", true, 2, {LS}, true, -1, -1, ohneKurve},
        {"B16 without curve + RCD RA 200 1997", false, 200, {FI, LS}, false, 0.03, 0.03, ohneKurve},
        {"B16 without curve + RCD RA 200 2007", true, 200, {FI, LS}, false, 0.03, 0.03, ohneKurve},
        {"gG 6 RA 0.5 1997", false, 0.5, {F}, false, 28 - 1e-3, 28},
        {"gG 6 RA 0.5 2007", true, 0.5, {F}, false, 44.9, 72},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fall);
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(f.vdeNeu);
        n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, f.ra, 0.4, 1);
        qint32 licht = -1;
        const qint32 z = Strang(haupt, Einphasig(1), f.geraete, rKabel, &licht, 16, QStringLiteral("NYM-J 3x"), 30);
        for (qint32 g : Geraete(z)) {
            const short k = n().GetObjectByID(g, false)->ClassID();
            if (k == LS)
                Katalogeintrag(g, f.ls, 16, QStringLiteral("B"));
            else if (k == FI)
                Katalogeintrag(g, kat::FI_30mA, 0.03, QStringLiteral("FI"));
            else if (k == F)
                Katalogeintrag(g, kat::DII_gL_6, 6, QStringLiteral("gL"));
        }
        b().Last(licht, Einphasig(1), 500, 1, true);
        EXPECT_TRUE(Pruefung5());
        EXPECT_TRUE(Geprueft(modRQCalc::PruefAbschaltbedingung));
        // A TT condition that fails names it; a trip current that cannot be found fails as such.
        EXPECT_EQ(St(licht) == (f.ls == ohneKurve && f.geraete.size() == 1 ? St::Kurzschlussschutz
                                                                           : St::KurzschlussschutzTT),
                  f.faellt);
        EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !f.faellt);
        EXPECT_NEAR(V(licht).R_PE(), 1.24 * rKabel, 1e-12);
        EXPECT_GE(V(licht).Ausloesestrom_min(), f.iaMin - 1e-9);
        EXPECT_LE(V(licht).Ausloesestrom_min(), f.iaMax + 1e-9);
    }
}

// The farm's lighting board of the test above, as the lists, the info panel and the PDF tables
// read it: the board keeps the quantity its TT verdict rests on, the feeding branch's status text
// names the TT condition and carries that quantity with its limit. Hand values (R_PE = R_L =
// 1.24 x 0.363 = 0.45012 ohm, U0 = 400 V / sqrt(3) = 230.9 V, B16 80 A, RCD 30 mA):
//   1997-01, RA 20: (R_PE + RA) x Ia = 20.45012 x 80 = 1636.0096 V > 50 V
//   2007-06, RA 20: (RA + R_PE + R_L) x Ia = 20.90024 x 80 = 1672.0192 V > 230.94 V
//   2007-06, RA 200 with RCD: (R_PE + RA) x IΔn = 200.45012 x 0.03 = 6.01 V <= 50 V
TEST_F(AbschaltTest, TTZeileZeigtDieGroesseDesUrteilsUndDieTTBedingung)
{
    const double rKabel = 30 * 0.0121, rpe = 1.24 * rKabel;
    using Art = clsVerteilung::TTBedingung::Art;
    const short LS = KlassenID::Leitungsschutzschalter, FI = KlassenID::Fehlerstromschutzschalter;
    struct Fall {
        bool vdeNeu;
        double ra;
        std::vector<short> geraete;
        Art art;
        double r, ia, grenze;
        const char *text;
        bool faellt;
    };
    const Fall faelle[] = {
        {false, 20, {LS}, Art::Beruehrungsspannung, 20 + rpe, 80, 50,
         "(R_PE + RA) \u00B7 Ia = 20,45 \u03A9 \u00B7 80 A = 1636,01 V > 50 V", true},
        {true, 20, {LS}, Art::Erdschlussschleife, 20 + 2 * rpe, 80, 400 / std::sqrt(3.0),
         "(RA + R_PE + RL) \u00B7 Ia = 20,90 \u03A9 \u00B7 80 A = 1672,02 V > 230,94 V", true},
        {true, 200, {FI, LS}, Art::Beruehrungsspannung, 200 + rpe, 0.03, 50,
         "(R_PE + RA) \u00B7 I\u0394n = 200,45 \u03A9 \u00B7 0,03 A = 6,01 V \u2264 50 V", false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(f.vdeNeu);
        n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, f.ra, 0.4, 1);
        qint32 licht = -1;
        const qint32 z = Strang(haupt, Einphasig(1), f.geraete, rKabel, &licht, 16, QStringLiteral("NYM-J 3x"), 30);
        for (qint32 g : Geraete(z)) {
            const short k = n().GetObjectByID(g, false)->ClassID();
            if (k == LS)
                Katalogeintrag(g, kat::LS_B_16, 16, QStringLiteral("B"));
            else if (k == FI)
                Katalogeintrag(g, kat::FI_30mA, 0.03, QStringLiteral("FI"));
        }
        b().Last(licht, Einphasig(1), 500, 1, true);
        EXPECT_TRUE(Pruefung5());
        const clsVerteilung::TTBedingung &tt = V(licht).TT_Bedingung();
        EXPECT_EQ(tt.art, f.art);
        EXPECT_NEAR(tt.r, f.r, 1e-9);
        EXPECT_NEAR(tt.ia, f.ia, 1e-3);
        EXPECT_NEAR(tt.grenze, f.grenze, 1e-9);
        EXPECT_EQ(V(licht).TT_BedingungText(), QString::fromUtf8(f.text));
        // The status names the TT condition; a board that passes keeps its own status.
        EXPECT_EQ(St(licht) == St::KurzschlussschutzTT, f.faellt);
        if (f.faellt)
            EXPECT_EQ(kxp::StatusText(St(licht)), QStringLiteral("Kurzschlussschutz TT"));
        // What the check list, its PDF and the table pages show in the status column.
        kxpgrid::SetzeStatusAktuell(2);
        const QString status = el<clsZweig>(z).Fehlerstatus();
        EXPECT_EQ(status, (f.faellt ? QStringLiteral("Kurzschlussschutz TT") : QStringLiteral("Ok")) +
                              QStringLiteral("\r\n") + QString::fromUtf8(f.text));
    }
    // A TN plan judges no board by the TT rules: no quantity, no line.
    NeuesNetz(QStringLiteral("TN"));
    qint32 v = -1;
    const qint32 z = Strang(haupt, Einphasig(1), {LS}, rKabel, &v, 16, QStringLiteral("NYM-J 3x"), 30);
    Katalogeintrag(Geraet(z, LS), kat::LS_B_16, 16, QStringLiteral("B"));
    b().Last(v, Einphasig(1), 500, 1, true);
    EXPECT_TRUE(Pruefung5());
    EXPECT_EQ(V(v).TT_Bedingung().art, Art::Keine);
    EXPECT_TRUE(V(v).TT_BedingungText().isEmpty());
}

// Two final boards side by side below the main board whose branches differ in one thing the trip
// currents are read from: each board gets its own branch's current, so nothing a branch's current
// depends on may be left out when equal branches share one search. Hand values:
//   LS B16 / C16 at 0.2 s (2007-06, final circuit up to 32 A): 5 x 16 = 80 A / 10 x 16 = 160 A
//   gG 16 A / 6 A at 5 s (1997-01): the gates Imax(5 s) 65 A / 28 A
//   RCD 30 mA / 300 mA: the rated residual currents 0.03 / 0.3 A
//   combined B16 with residual-current part 30 mA / 10 mA: 0.03 / 0.01 A
//   circuit breaker I>> 500 A / 600 A with 10 ms (I> 100 A waits 10 s): from 1.2 x I>>, 600 / 720 A
//   motor protection 10 A x 12 / 10 A x 13 short-circuit release: 1.2 x 120 = 144 A / 1.2 x 130 = 156 A
TEST_F(AbschaltTest, TTAusloesestromJeZweigEigenerGeraete)
{
    const short LS = KlassenID::Leitungsschutzschalter, F = KlassenID::Sicherung,
                FI = KlassenID::Fehlerstromschutzschalter, LSFI = KlassenID::KombinierterFILS,
                LSch = KlassenID::Leistungsschalter, MS = KlassenID::Motorschutzschalter;
    struct Fall {
        const char *fall;
        bool vdeNeu;
        short klasse;
        std::function<void(qint32 geraet, int seite)> einstellen;
        std::array<double, 2> erwartet;
    };
    const Fall faelle[] = {
        {"LS catalogue entry", true, LS,
         [&](qint32 g, int i) { Katalogeintrag(g, i == 0 ? kat::LS_B_16 : kat::LS_C_16, 16, QStringLiteral("B")); },
         {80, 160}},
        {"fuse catalogue entry", false, F,
         [&](qint32 g, int i) { Katalogeintrag(g, i == 0 ? kat::DII_gL_16 : kat::DII_gL_6, 16, QStringLiteral("gL")); },
         {65, 28}},
        {"RCD rated residual current", false, FI,
         [&](qint32 g, int i) { Katalogeintrag(g, kat::FI_30mA, i == 0 ? 0.03 : 0.3, QStringLiteral("FI")); },
         {0.03, 0.3}},
        {"combined device's residual-current part", false, LSFI,
         [&](qint32 g, int i) {
             Katalogeintrag(g, kat::LSFI_B_16, 16, QStringLiteral("B"));
             el<clsSicherung>(g).Nennstrom_X(i == 0 ? 0.03 : 0.01);
         },
         {0.03, 0.01}},
        {"circuit breaker I>>", false, LSch,
         [&](qint32 g, int i) { el<clsLeistungsschalter>(g).Set_Parameter(1, 100, 100, 100, 10, i == 0 ? 500 : 600, 10, 0.02, 0.14); },
         {600, 720}},
        {"motor protection release", false, MS,
         [&](qint32 g, int i) {
             el<clsMotorschutz>(g).Set_Parameter(QStringLiteral("10"), 10, 8, true, i == 0 ? 12 : 13, 1.6, 5);
         },
         {144, 156}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.fall);
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(f.vdeNeu);
        std::array<qint32, 2> board{};
        for (int i = 0; i < 2; ++i) {
            const qint32 z = Strang(haupt, Einphasig(1), {f.klasse}, 0.1, &board[static_cast<size_t>(i)], 20,
                                    QStringLiteral("NYM-J 3x"));
            f.einstellen(Geraet(z, f.klasse), i);
            b().Last(board[static_cast<size_t>(i)], Einphasig(1), 500, 1, true);
        }
        Vorbereiten();
        ASSERT_TRUE(modRQCalc::TT_Kurzschlussschutz(false));
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_LE(V(board[i]).Ausloesestrom_min(), f.erwartet[i] * (1 + 1e-12)) << i;
            EXPECT_GE(V(board[i]).Ausloesestrom_min(), f.erwartet[i] * (1 - 1e-5)) << i;
        }
    }
}

// 2007-06 asks the trip current at the TT times: 0.2 s for a final circuit up to 32 A (Un 400 V),
// 1 s for a distribution circuit; 1997-01 at 5 s.
TEST_F(AbschaltTest, TTAusloesestromZurZulaessigenZeit)
{
    for (bool vdeNeu : {false, true}) {
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(vdeNeu);
        qint32 v = -1, e = -1;
        const qint32 zV = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &v, 1000);
        Katalogeintrag(Geraet(zV, KlassenID::Sicherung), kat::NH00_gL_35, 35, QStringLiteral("gL"));
        const qint32 zE = Strang(v, Einphasig(1), {KlassenID::Sicherung}, 0.1, &e, 20, QStringLiteral("NYM-J 3x"));
        Katalogeintrag(Geraet(zE, KlassenID::Sicherung), kat::DII_gL_16, 16, QStringLiteral("gL"));
        b().Last(e, Einphasig(1), 500, 1, true);
        EXPECT_TRUE(Pruefung5());
        EXPECT_TRUE(V(e).Endstromkreis());
        EXPECT_FALSE(V(v).Endstromkreis());
        // The smallest current of the path at the board's time: the 16 A fuse below, the 35 A
        // fuse's alone above.
        EXPECT_DOUBLE_EQ(V(e).Ausloesestrom_min(), katalog.iMax(vdeNeu ? 0.2 : 5, kat::DII_gL_16)) << vdeNeu;
        EXPECT_DOUBLE_EQ(V(v).Ausloesestrom_min(), katalog.iMax(vdeNeu ? 1 : 5, kat::NH00_gL_35)) << vdeNeu;
    }
}

// A stored plan may carry a very large element ID. The path tree of a check run is as large as the
// plan, not as the highest ID: a final board numbered 1 500 000 000 gives every board the same
// results as the same plan numbered from 1, in TN and TT, with all checks selected.
TEST_F(AbschaltTest, GrosseElementIDGibtDieselbenErgebnisse)
{
    struct Ergebnis {
        std::vector<bool> ok;
        std::vector<short> status;
        std::vector<double> werte;
    };
    const auto rechne = [&](const QString &system, bool vdeNeu, bool grosseID) {
        NeuesNetz(system);
        kxpgrid::SetzeVDE_neu(vdeNeu);
        qint32 v = -1;
        const qint32 zV = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.02, &v, 1000);
        Katalogeintrag(Geraet(zV, KlassenID::Sicherung), kat::NH00_gL_63, 63, QStringLiteral("gL"));
        std::vector<qint32> boards{v};
        for (double r : {0.1, 1.5}) {
            const qint32 zE = Strang(v, Einphasig(1), {KlassenID::Leitungsschutzschalter}, r, nullptr, 20,
                                     QStringLiteral("NYM-J 3x"));
            Katalogeintrag(Geraet(zE, KlassenID::Leitungsschutzschalter), kat::LS_B_16, 16, QStringLiteral("B"));
            const qint32 e = grosseID && r > 1
                                 ? n().AddObject(KlassenID::Verteilung, QString(), 1'500'000'000, 0, QString())
                                 : b().Neu(KlassenID::Verteilung);
            EXPECT_TRUE(n().Connect(zE, e, 1));
            el<clsVerbraucher>(b().Last(e, Einphasig(1), 2000, 1, true)).Set_Steckdose(true);
            boards.push_back(e);
        }
        if (grosseID)
            EXPECT_EQ(boards.back(), 1'500'000'000);
        NurWaehlen({modRQCalc::PruefLeiterzuordnung, modRQCalc::PruefSpannungsfall, modRQCalc::PruefStaffelung,
                    modRQCalc::PruefUeberstromschutz, modRQCalc::PruefAbschaltbedingung});
        EXPECT_TRUE(n().Pruefung());
        Ergebnis r;
        for (short k = 0; k <= Zustand().intPruefungMax; ++k)
            r.ok.push_back(OK(k));
        for (qint32 id : boards) {
            clsVerteilung &bv = V(id);
            double t = 0, grenze = 0;
            bv.Get_Abschaltzeit(t);
            bv.Get_Strombegrenzung(grenze);
            r.status.push_back(bv.Status());
            for (double w : {bv.Kurzschlussstrom_min(), t, grenze, bv.Ausloesestrom_min(), bv.R_PE()})
                r.werte.push_back(w);
        }
        return r;
    };
    for (const QString system : {QStringLiteral("TN"), QStringLiteral("TT")}) {
        for (bool vdeNeu : {false, true}) {
            SCOPED_TRACE((system + (vdeNeu ? QStringLiteral(" 2007") : QStringLiteral(" 1997"))).toStdString());
            const Ergebnis klein = rechne(system, vdeNeu, false);
            const Ergebnis gross = rechne(system, vdeNeu, true);
            EXPECT_EQ(gross.ok, klein.ok);
            EXPECT_EQ(gross.status, klein.status);
            EXPECT_EQ(gross.werte, klein.werte);
            // The long final circuit fails in every case: the check really judged the boards.
            EXPECT_FALSE(klein.ok[static_cast<size_t>(modRQCalc::PruefAbschaltbedingung)]);
        }
    }
}

// The time beside the verdict (1997-01, fixed loads, permitted 5 s), as the check list, the
// result lists and the diagram labels show it:
// - the bakery's mixer: a D16 behind a gL 63 A fuse, Ik min 316.5 A. Below the D16's 20 x 16 A =
//   320 A the breaker counts with its 2.55 In time (60 s); the fuse's upper band runs from its
//   100 s point to its gate Imax(5 s) = 320 A (IEC 60269, gG 63 A), so at 316.5 A the fuse takes
//   a little over 5 s (5.3 s): fails, and reads "5,3s", not the permitted "5s";
// - the fuse alone at the current of 5.04 s on its band: fails, "5,04s"; at 4.96 s: passes, "5s"
//   (at most the permitted time).
TEST_F(AbschaltTest, ZeitNebenDemUrteilLiestAufDessenSeite)
{
    struct Fall {
        const char *name;
        double ik;  // A at the board judged; 0: the current of time t on the fuse's band
        double t;   // s
        bool faellt;
        const char *text;
    };
    const Fall faelle[] = {
        {"Knetmaschine", 316.5, 5.3, true, "5,3s"},
        {"5,04 s", 0, 5.04, true, "5,04s"},
        {"4,96 s", 0, 4.96, false, "5s"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        NeuesNetz();
        Endstromkreis({KlassenID::Leitungsschutzschalter}, 0.1, false);
        Katalogeintrag(Geraet(zE, KlassenID::Leitungsschutzschalter), kat::LS_D_16, 16, QStringLiteral("D"));
        Vorbereiten();
        // The mixer's board behind the D16, or the board fed by the fuse alone.
        const qint32 brett = f.ik > 0 ? E : V_;
        const double ik = f.ik > 0 ? f.ik : katalog.iMax(f.t, kat::NH00_gL_63);
        V(brett).Set_KurzschlussstromMin(ik, -1, -1);
        EXPECT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        EXPECT_NEAR(Zeit(brett), f.t, f.ik > 0 ? 0.05 : 1e-6);
        EXPECT_DOUBLE_EQ(Zeit(brett), katalog.tMax(ik, kat::NH00_gL_63));
        EXPECT_EQ(St(brett) == St::Kurzschlussschutz, f.faellt);
        EXPECT_DOUBLE_EQ(V(brett).Abschaltzeit_zul(), 5);
        EXPECT_EQ(V(brett).AbschaltzeitText(), QString::fromUtf8(f.text));
    }
}

// A selective main breaker E 16 A as the only overcurrent device of final circuits in a TT plan
// at 500 V (2007-06): the check asks for the trip current within 0.07 s. The breaker's upper band
// waits (its delayed tail ends at 0.1 s), so it gives none: the boards fail, and the breaker is
// named with the reason in its branch's status, once however many boards behind it fail and
// however often the check runs. At 1997-01's 5 s it trips from 100 A and is not named.
TEST_F(AbschaltTest, SelektiverHauptschalterOhneStromInDerPruefzeitWirdGenannt)
{
    const QString grund = QStringLiteral("-Q1: Löst in der Abschaltzeit nicht aus, Gerät neu wählen");
    for (bool vdeNeu : {true, false}) {
        SCOPED_TRACE(vdeNeu ? "2007-06" : "1997-01");
        NeuesNetz(QStringLiteral("TT"));
        kxpgrid::SetzeVDE_neu(vdeNeu);
        n().Un(500);
        qint32 a = -1, a1 = -1, a2 = -1;
        const qint32 zA = Strang(haupt, Dreiphasig(0), {KlassenID::SelektiverHauptleitungsschutzschalter}, 0.02, &a);
        const qint32 shu = Geraet(zA, KlassenID::SelektiverHauptleitungsschutzschalter);
        Katalogeintrag(shu, kat::SHLS_E_16, 16, QStringLiteral("E"));
        n().GetObjectByID(shu, false)->BMK(QStringLiteral("-Q1"));
        const qint32 z1 = Strang(a, Einphasig(1), {}, 0.1, &a1, 16, QStringLiteral("NYM-J 3x"));
        const qint32 z2 = Strang(a, Einphasig(2), {}, 0.1, &a2, 16, QStringLiteral("NYM-J 3x"));
        b().Last(a1, Einphasig(1), 1000, 1, true);
        b().Last(a2, Einphasig(2), 1000, 1, true);
        kxpgrid::SetzeStatusAktuell(2);
        for (int lauf = 0; lauf < 2; ++lauf) {
            EXPECT_TRUE(Pruefung5());
            EXPECT_TRUE(V(a1).Endstromkreis());
            const QString status = el<clsZweig>(zA).Fehlerstatus();
            EXPECT_EQ(status.count(grund), vdeNeu ? 1 : 0) << status.toStdString();
            EXPECT_EQ(St(shu) == St::KeinAusloesestrom, vdeNeu);
            for (qint32 z : {z1, z2})
                EXPECT_FALSE(el<clsZweig>(z).Fehlerstatus().contains(QStringLiteral("Löst"))) << z;
            if (vdeNeu) {
                for (qint32 v : {a, a1, a2})
                    EXPECT_EQ(St(v), St::Kurzschlussschutz) << v;
                EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
            } else {
                // Judged by the touch voltage with the breaker's 5 s current of 100 A.
                EXPECT_NEAR(V(a1).Ausloesestrom_min(), 100, 1e-3);
            }
        }
    }
}

TEST(AbschaltzeitTT, Spannungsstufen)
{
    for (auto [un, t] : {std::pair{230.0, 0.2}, std::pair{400.0, 0.2}, std::pair{400.1, 0.07}, std::pair{690.0, 0.07},
                         std::pair{690.1, 0.04}})
        EXPECT_DOUBLE_EQ(modRQCalc::AbschaltzeitTT(un), t) << un;
}

TEST_F(AbschaltTest, Markierungen)
{
    // Main board -> fuse branch -> V -> RCD-only branch -> W -> fuse branch -> X (end) with a
    // socket outlet; main board -> fuse branch -> Y (end) with a fixed load.
    qint32 v = -1, w = -1, x = -1, y = -1;
    Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &v);
    Strang(v, Dreiphasig(0), {KlassenID::Fehlerstromschutzschalter}, 0.01, &w);
    Strang(w, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &x);
    Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &y);
    el<clsVerbraucher>(b().Last(x, Einphasig(1), 100, 1, true)).Set_Steckdose(true);
    b().Last(y, Dreiphasig(0), 100, 1, true);
    Laden();
    EXPECT_TRUE(modRQCalc::SetzeEndstromkreise());
    EXPECT_TRUE(modRQCalc::SetzeSteckdosen());
    // The final circuit of X ends at its own fuse branch.
    EXPECT_TRUE(V(x).Endstromkreis());
    EXPECT_FALSE(V(w).Endstromkreis());
    EXPECT_TRUE(V(y).Endstromkreis());
    EXPECT_FALSE(V(haupt).Endstromkreis());
    for (qint32 id : {x, w, v, haupt})
        EXPECT_TRUE(V(id).Steckdose()) << id;
    EXPECT_FALSE(V(y).Steckdose());

    // With only the RCD branch between them, the board above belongs to the final circuit too.
    NeuesNetz();
    Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &v);
    Strang(v, Dreiphasig(0), {KlassenID::Fehlerstromschutzschalter}, 0.01, &w);
    Laden();
    EXPECT_TRUE(modRQCalc::SetzeEndstromkreise());
    EXPECT_TRUE(V(w).Endstromkreis());
    EXPECT_TRUE(V(v).Endstromkreis());
    EXPECT_FALSE(V(haupt).Endstromkreis());
    EXPECT_TRUE(modRQCalc::SetzeSteckdosen());
    EXPECT_FALSE(V(haupt).Steckdose());
}

TEST_F(PruefTest, EndstromkreiseOhneKnotenFalse)
{
    modRQCalc::RechendatenLaden(0, 0, 0, {}, {}, {});
    EXPECT_FALSE(modRQCalc::SetzeEndstromkreise());
}

TEST(AbschaltzeitUn, Spannungsstufen)
{
    for (auto [un, t] : {std::pair{230.0, 0.4}, std::pair{400.0, 0.4}, std::pair{400.1, 0.2}, std::pair{690.0, 0.2},
                         std::pair{690.1, 0.1}, std::pair{1000.0, 0.1}})
        EXPECT_DOUBLE_EQ(modRQCalc::AbschaltzeitUn(un), t) << un;
}

} // namespace
