// Grading of the protective devices with the current limits it stores, poles and devices against
// the branch wiring, and the core counts of the cables from the cable catalogue.
#include "KXPCable4.h"
#include "PruefFixture.h"

using namespace prueftest;

namespace {

class StaffelungTest : public PruefTest {
protected:
    // Main board -> branch with a fuse of rating oben -> board A -> branch with a miniature circuit
    // breaker of rating unten -> board B.
    qint32 zo = -1, zu = -1, a = -1, bB = -1;
    void Kette(double oben, double unten)
    {
        NeuesNetz();
        zo = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &a);
        zu = Strang(a, Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, 0.01, &bB);
        el<clsSicherung>(Geraet(zo, KlassenID::Sicherung)).Nennstrom(oben);
        el<clsSicherung>(Geraet(zu, KlassenID::Leitungsschutzschalter)).Nennstrom(unten);
    }
};

TEST_F(StaffelungTest, KleinereSicherungObenFaelltDurch)
{
    Kette(10, 16);
    Laden();
    EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
    EXPECT_FALSE(OK(modRQCalc::PruefStaffelung));
    EXPECT_EQ(St(Geraet(zu, KlassenID::Leitungsschutzschalter)), St::Staffelung);
    EXPECT_NE(St(Geraet(zo, KlassenID::Sicherung)), St::Staffelung);
    double lim = 0;
    V(bB).Get_Strombegrenzung(lim);
    EXPECT_DOUBLE_EQ(lim, 16);
    V(a).Get_Strombegrenzung(lim);
    EXPECT_DOUBLE_EQ(lim, 10);
}

TEST_F(StaffelungTest, GleicheUndSteigendeBemessungBestehen)
{
    for (auto [oben, unten] : {std::pair{16.0, 16.0}, std::pair{63.0, 16.0}}) {
        Kette(oben, unten);
        Laden();
        EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        EXPECT_TRUE(OK(modRQCalc::PruefStaffelung)) << oben << " " << unten;
        double lim = 0;
        V(bB).Get_Strombegrenzung(lim);
        EXPECT_DOUBLE_EQ(lim, unten);
    }
}

TEST_F(StaffelungTest, PfadOhneSchutzorganGibtGrenzeNull)
{
    qint32 a2 = -1, c = -1;
    Strang(haupt, Dreiphasig(0), {}, 0.01, &a2);
    Strang(a2, Dreiphasig(0), {KlassenID::Zaehler}, 0.01, &c);
    Laden();
    EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefStaffelung));
    double lim = -1;
    V(c).Get_Strombegrenzung(lim);
    EXPECT_DOUBLE_EQ(lim, 0);
}

// (class, phases, wiring, poles, devices, accepted)
struct PolFall {
    short klasse;
    int p;
    short pen;
    short pole, geraete;
    bool ok;
};

TEST(PoleZulaessig, Tabelle)
{
    const PolFall faelle[] = {
        // miniature circuit breaker, single phase N+PE: 1/1, 1/2, 2/1
        {10, 1, 0, 1, 1, true}, {10, 1, 0, 1, 2, true}, {10, 1, 0, 2, 1, true}, {10, 1, 0, 2, 2, false},
        {10, 1, 1, 1, 1, false}, {10, 1, 2, 1, 1, true}, {10, 1, 2, 2, 1, false},
        {7, 3, 0, 1, 4, true}, {7, 3, 0, 4, 1, true}, {7, 3, 0, 2, 2, false}, {7, 3, 2, 3, 1, true},
        {7, 3, 2, 4, 1, false}, {6, 2, 1, 2, 1, true}, {13, 2, 0, 3, 1, true}, {12, 3, 1, 1, 3, true},
        {7, 0, 0, 1, 1, false}, {7, 1, 5, 1, 1, false},
        // residual-current devices
        {8, 1, 0, 2, 1, true}, {8, 1, 0, 1, 1, false}, {8, 3, 0, 4, 1, true}, {8, 3, 1, 3, 1, true},
        {8, 3, 2, 4, 1, false}, {18, 2, 0, 3, 1, true}, {18, 1, 1, 2, 1, false},
        // circuit breakers
        {17, 1, 0, 3, 1, false}, {17, 1, 0, 1, 1, false}, {17, 2, 0, 3, 1, true}, {17, 3, 0, 4, 1, true},
        {17, 3, 2, 3, 1, true}, {17, 3, 2, 4, 1, false},
        // not judged
        {2, 0, 9, 0, 0, true}, {11, 1, 0, 9, 9, true},
    };
    for (const PolFall &f : faelle)
        EXPECT_EQ(modRQCalc::PoleZulaessig(f.klasse, f.p, f.pen, f.pole, f.geraete), f.ok)
            << f.klasse << " p=" << f.p << " pen=" << f.pen << " " << f.pole << "/" << f.geraete;
}

TEST_F(PruefTest, VerschaltungSchutzorganeMarktNurFalscheGeraete)
{
    qint32 v = -1;
    const qint32 z = Strang(haupt, Einphasig(1, 0),
                            {KlassenID::Leitungsschutzschalter, KlassenID::Fehlerstromschutzschalter,
                             KlassenID::Leistungsschalter},
                            0.01, &v);
    const auto g = Geraete(z);
    el<clsSicherung>(g[0]).AnzahlPole(1);
    el<clsSicherung>(g[0]).AnzahlGeraete(2);
    el<clsSicherung>(g[1]).AnzahlPole(1);
    el<clsSicherung>(g[1]).AnzahlGeraete(1);
    el<clsLeistungsschalter>(g[2]).AnzahlPole(3);
    Laden();
    EXPECT_TRUE(modRQCalc::VerschaltungSchutzorgane());
    EXPECT_FALSE(OK(modRQCalc::PruefSchutzorganePole));
    EXPECT_NE(St(g[0]), St::SchutzorganPole);
    EXPECT_EQ(St(g[1]), St::SchutzorganPole);
    EXPECT_EQ(St(g[2]), St::SchutzorganPole);
    // Corrected: a two-pole residual-current device, no breaker.
    el<clsSicherung>(g[1]).AnzahlPole(2);
    el<clsSicherung>(g[1]).Status(0);
    Z(z).Set_ZweigObjects({g[0], g[1], g[3]});
    Laden();
    EXPECT_TRUE(modRQCalc::VerschaltungSchutzorgane());
    EXPECT_TRUE(OK(modRQCalc::PruefSchutzorganePole));
    EXPECT_NE(St(g[1]), St::SchutzorganPole);
}

// The shipped cable catalogue through the cable component.
class AdernTest : public PruefTest {
protected:
    std::unique_ptr<IKabelmodul> kabel;
    void SetUp() override
    {
        PruefTest::SetUp();
        kabel = ErzeugeKabelmodul();
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
        kxpgrid::SetzeKabelmodul(kabel.get());
    }
    void TearDown() override
    {
        kxpgrid::SetzeKabelmodul(nullptr);
        kabel.reset();
        PruefTest::TearDown();
    }
    // A branch of the wiring with a cable of the type and length.
    qint32 KabelIn(const Verdrahtung &w, const QString &typ, double laenge = 20)
    {
        const qint32 z = Strang(haupt, w, {KlassenID::Sicherung}, 0.01, nullptr, 100, typ, laenge);
        return Geraet(z, KlassenID::Leitung);
    }
    qint32 Kabel3N(const QString &typ, double laenge = 20) { return KabelIn(Dreiphasig(0), typ, laenge); }
};

// The catalogue counts every core, the green-yellow one of the "-J" types and NYCWY's concentric
// conductor included (NYY-J 4x: 4, NYCWY 3x: 4). A cable needs a core for every loaded conductor
// and one for the protective conductor (PE, or the PEN): L1 L2 L3 N PE 5, L1 L2 L3 PEN 4,
// L1 L2 L3 PE 4, L N PE 3. One core short fails with status 18.
TEST_F(AdernTest, AderanzahlAusDemKatalog)
{
    struct Fall {
        Verdrahtung w;
        QString typ;
        double laenge;
        short adern;   // core count the catalogue gives
        bool markiert; // status 18
    };
    const Verdrahtung NPE3 = Dreiphasig(0), PEN3 = Dreiphasig(2), PE3 = Dreiphasig(1), NPE1 = Einphasig(1);
    const Fall faelle[] = {
        // three-phase N+PE, 5 cores needed
        {NPE3, QStringLiteral("NYM-J 3x"), 20, 3, true},
        {NPE3, QStringLiteral("NYY-J 4x"), 20, 4, true},   // one core short (it passed as "exactly enough")
        {NPE3, QStringLiteral("NYCWY 3x.."), 20, 4, true},   // three cores and the concentric PE: 4
        {NPE3, QStringLiteral("N2XY-J 4x"), 20, 4, true},
        {NPE3, QStringLiteral("NAYY-J 4x"), 20, 4, true},
        {NPE3, QStringLiteral("NYM-J 5x"), 20, 5, false},
        {NPE3, QStringLiteral("NYY-J 5x"), 20, 5, false},
        {NPE3, QStringLiteral("H07V-U 1x"), 20, 1, false}, // single cores are not judged
        {NPE3, QStringLiteral("XYZ 9"), 20, -1, false},    // unknown type: not judged
        {NPE3, QStringLiteral("NYM-J 3x "), 20, -1, false}, // only the exact type matches
        {NPE3, QStringLiteral("NYM-J 3x"), 0, 3, false},   // length 0: not judged
        // three-phase PEN, 4 cores needed
        {PEN3, QStringLiteral("NYY-J 3x"), 20, 3, true},
        {PEN3, QStringLiteral("NYY-J 4x"), 20, 4, false},
        {PEN3, QStringLiteral("NYCWY 3x.."), 20, 4, false},
        // three-phase PE without neutral, 4 cores needed
        {PE3, QStringLiteral("NYM-J 3x"), 20, 3, true},
        {PE3, QStringLiteral("NYY-J 4x"), 20, 4, false},
        // single-phase N+PE, 3 cores needed
        {NPE1, QStringLiteral("NYM-J 3x"), 20, 3, false},
        {NPE1, QStringLiteral("NYIF-J 3x"), 20, 3, false},
    };
    std::vector<qint32> ids;
    for (const Fall &f : faelle)
        ids.push_back(KabelIn(f.w, f.typ, f.laenge));
    Laden();
    EXPECT_TRUE(modRQCalc::AdernAnzahlPruefen());
    EXPECT_FALSE(OK(modRQCalc::PruefAdernanzahl));
    for (size_t i = 0; i < ids.size(); ++i) {
        const std::string fall = faelle[i].typ.toStdString() + " PEN-Art " + std::to_string(faelle[i].w.pen) +
                                 (faelle[i].w.l2 ? " dreiphasig" : " einphasig");
        EXPECT_EQ(modRQCalc::GetLeiterAnzahl(el<clsLeitung>(ids[i])), faelle[i].adern) << fall;
        EXPECT_EQ(St(ids[i]) == St::AderanzahlNichtAusreichend, faelle[i].markiert) << fall;
    }
}

TEST_F(AdernTest, GenugAdernBestehtUndUnsinnigerStromkreisWirdMarkiert)
{
    const qint32 gut = Kabel3N(QStringLiteral("NYY-J 5x"));
    Laden();
    EXPECT_TRUE(modRQCalc::AdernAnzahlPruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefAdernanzahl));
    EXPECT_NE(St(gut), St::AderanzahlNichtAusreichend);
    // A branch wired to no line conductor needs no sensible number of conductors.
    const qint32 z = Strang(haupt, Verdrahtung{0, false, false, false}, {}, 0.01, nullptr, 100,
                            QStringLiteral("NYY-J 5x"));
    ASSERT_LE(Z(z).GetLeiterNotwendig(), 0);
    Laden();
    EXPECT_TRUE(modRQCalc::AdernAnzahlPruefen());
    EXPECT_FALSE(OK(modRQCalc::PruefAdernanzahl));
    EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), St::StromkreisNichtSinnvoll);
}

TEST_F(PruefTest, OhneKabelkomponenteIstDieAderanzahlUnbekannt)
{
    const qint32 z = Strang(haupt, Dreiphasig(0), {}, 0.01, nullptr, 100, QStringLiteral("NYM-J 3x"));
    Laden();
    EXPECT_EQ(modRQCalc::GetLeiterAnzahl(el<clsLeitung>(Geraet(z, KlassenID::Leitung))), -1);
    EXPECT_TRUE(modRQCalc::AdernAnzahlPruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefAdernanzahl));
}

} // namespace
