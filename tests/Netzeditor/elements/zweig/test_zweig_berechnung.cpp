#include "KatalogFixture.h"
#include "ZweigFixture.h"
#include "clsLeistungsschalter.h"
#include "clsMotorschutz.h"

#include <algorithm>
#include <cmath>
#include <map>

using namespace zweigtest;

namespace {
constexpr double kEps = 1e-12;
}

// A branch at output 1 of the main board feeding a second board, with a cable R 0.2, X 0.08.
class ZweigRechnungTest : public ZweigTest {
protected:
    qint32 z = -1, b2 = -1, kabel = -1;
    void SetUp() override
    {
        ZweigTest::SetUp();
        std::vector<qint32> g;
        z = ZweigAmAbgang(1, {KlassenID::Klemme, KlassenID::Leitung}, &g);
        kabel = g[1];
        el<clsLeitung>(kabel).Set_Parameter(0.2, 0.08, 0, 0);
        b2 = Neu(KlassenID::Verteilung);
        EXPECT_TRUE(n().Connect(z, b2, 1));
    }
    clsVerteilung &board2() { return el<clsVerteilung>(b2); }
    // Replaces the branch's devices by new elements of the classes; returns their IDs.
    std::vector<qint32> Geraete(std::vector<short> klassen)
    {
        std::vector<qint32> ids;
        for (short k : klassen)
            ids.push_back(Neu(k));
        zw(z).Set_ZweigObjects(ids);
        return ids;
    }
};

TEST_F(ZweigRechnungTest, ImpedanzenAusDerErstenLeitung)
{
    std::array<double, 4> R{}, X{};
    zw(z).Get_Impedanzen(&n(), R, X);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(R[i], 0.2);
        EXPECT_EQ(X[i], 0.08);
    }
    double r = 0, x = 0, r0 = 0, x0 = 0;
    EXPECT_TRUE(zw(z).GetImpedanzen(&n(), r, x, r0, x0));
    EXPECT_EQ(r0, 0.2);
    EXPECT_EQ(x0, 0.08);
    struct Fall { double k, r, x, r0, x0; };
    for (const Fall &f : {Fall{1.24, 0.248, 0.08, 0.992, 0.32}, Fall{1.0, 0.2, 0.08, 0.8, 0.32}}) {
        EXPECT_TRUE(zw(z).GetKurzschlussImpedanzen(&n(), r, x, r0, x0, f.k));
        EXPECT_NEAR(r, f.r, kEps);
        EXPECT_NEAR(x, f.x, kEps);
        EXPECT_NEAR(r0, f.r0, kEps);
        EXPECT_NEAR(x0, f.x0, kEps);
    }
    // A second cable is ignored; without a cable everything is zero.
    const std::vector<qint32> g = Geraete({KlassenID::Leitung, KlassenID::Leitung});
    el<clsLeitung>(g[0]).Set_Parameter(0.5, 0.1, 0, 0);
    el<clsLeitung>(g[1]).Set_Parameter(9, 9, 0, 0);
    zw(z).GetKurzschlussImpedanzen(&n(), r, x, r0, x0, 1.0);
    EXPECT_EQ(r, 0.5);
    Geraete({KlassenID::Klemme});
    r = x = r0 = x0 = 7;
    EXPECT_TRUE(zw(z).GetKurzschlussImpedanzen(&n(), r, x, r0, x0, 1.24));
    EXPECT_EQ(r + x + r0 + x0, 0);
    zw(z).Get_Impedanzen(&n(), R, X);
    EXPECT_EQ(R, (std::array<double, 4>{}));
}

TEST_F(ZweigRechnungTest, SpannungsfallNachPhasenzahl)
{
    ASSERT_TRUE(board2().Set_Strombegrenzung(63));
    double limit = 0;
    EXPECT_TRUE(zw(z).GetStrombegrenzung(limit));
    EXPECT_EQ(limit, 63);
    struct Fall { LeiterFlags l; double erwartet; };
    const Fall faelle[] = {
        {{false, true, true, true}, 5.88},
        {{false, true, false, false}, 11.75},
        {{false, false, true, true}, 11.75},
        {{false, false, false, false}, 0},
    };
    for (const Fall &f : faelle) {
        zw(z).Set_Verschaltung(2, f.l, 1);
        EXPECT_DOUBLE_EQ(zw(z).GetSpannungsfall(&n(), 2), f.erwartet);
    }
    zw(z).Set_Verschaltung(2, {false, true, true, true}, 1);
    EXPECT_DOUBLE_EQ(zw(z).GetSpannungsfall(&n(), 1), 5.9);
    // Without a fed board the branch computes with the limit it read last.
    ASSERT_TRUE(n().Disconnect(b2));
    EXPECT_FALSE(zw(z).GetStrombegrenzung(limit));
    EXPECT_FALSE(zw(z).StrombegrenzungSetzen(10));
    EXPECT_DOUBLE_EQ(zw(z).GetSpannungsfall(&n(), 2), 5.88);
    // Without a cable: 0; nominal voltage 0: an error to the caller.
    n().Un(0);
    EXPECT_THROW(zw(z).GetSpannungsfall(&n(), 2), kxp::KxpFehler);
    Geraete({KlassenID::Klemme});
    EXPECT_EQ(zw(z).GetSpannungsfall(&n(), 2), 0);
}

TEST_F(ZweigRechnungTest, NeuerZweigOhneGespeistenVerteilerRechnetMitNull)
{
    std::vector<qint32> g;
    const qint32 z2 = ZweigAmAbgang(3, {KlassenID::Leitung}, &g);
    el<clsLeitung>(g[0]).Set_Parameter(0.2, 0.08, 0, 0);
    EXPECT_EQ(zw(z2).GetSpannungsfall(&n(), 2), 0);
    EXPECT_TRUE(zw(z).StrombegrenzungSetzen(25));
    double limit = 0;
    board2().Get_Strombegrenzung(limit);
    EXPECT_EQ(limit, 25);
}

TEST_F(ZweigRechnungTest, AbschaltzeitOhneStromFragtDenKatalogNicht)
{
    ASSERT_EQ(kxpgrid::Schutz(), nullptr); // a catalogue request would fail
    Geraete({7, KlassenID::Leistungsschalter});
    double t = 5;
    bool fi = true;
    for (double i : {0.0, -3.0}) {
        EXPECT_FALSE(zw(z).Get_Abschaltzeit(i, t, fi));
        EXPECT_EQ(t, -1);
        EXPECT_TRUE(fi); // untouched
    }
    EXPECT_THROW(zw(z).Get_Abschaltzeit(100, t, fi), kxp::KxpFehler);
}

TEST_F(ZweigRechnungTest, AbschaltzeitUndAusloesestromAusDemGeliefertenKatalog)
{
    Katalog kat;
    const std::vector<qint32> g = Geraete({7, KlassenID::Leistungsschalter, KlassenID::Leitung});
    auto &f = el<clsSicherung>(g[0]);
    f.SicherungID(kat::DII_gL_16);
    f.Nennstrom(16);
    auto &ls = el<clsLeistungsschalter>(g[1]);
    ls.Set_Parameter(1, 100, 100, 100, 10, 500, 300, 0.02, 0.14); // I> 100 A / 10 s, I>> 500 A / 0.3 s
    struct Fall { double i; };
    for (double i : {40.0, 65.0, 120.0, 300.0, 800.0, 2000.0}) {
        double tLS = 0, tLSmax = 0;
        ls.GetAusschaltzeit(i, tLS, tLSmax);
        const double tF = kat.tMax(i, kat::DII_gL_16);
        ASSERT_GT(tF, 0) << i;
        double t = 0;
        bool fi = true;
        EXPECT_TRUE(zw(z).Get_Abschaltzeit(i, t, fi)) << i;
        EXPECT_DOUBLE_EQ(t, std::min(tF, tLSmax)) << i;
        EXPECT_FALSE(fi);
    }
    // The 16 A fuse-link: upper band at 65 A (its 5 s gate) about 5 s, well below 0.1 s at 2 kA.
    EXPECT_NEAR(kat.tMax(65, kat::DII_gL_16), 5, 1.5);
    EXPECT_LT(kat.tMax(2000, kat::DII_gL_16), 0.1);
    // Trip current: the fuse's 5 s current (upper band) against the breaker's 1.2 x I>> = 600 A.
    double ia = 0;
    EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia));
    EXPECT_DOUBLE_EQ(ia, kat.iMax(5, kat::DII_gL_16));
    EXPECT_GT(ia, 33);
    EXPECT_LT(ia, 70);
    f.SicherungID(0); // no catalogue key: only the breaker answers, from 1.2 x its I>> of 500 A
    EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia));
    EXPECT_EQ(ia, 600);
    double t = 0;
    bool fi = false;
    EXPECT_TRUE(zw(z).Get_Abschaltzeit(300, t, fi));
    EXPECT_EQ(t, 10);
}

TEST_F(ZweigRechnungTest, ZeitenOhneWertVerdeckenSpaetereGeraeteNicht)
{
    Katalog kat;
    // First device: a breaker without release type (-1), then a motor protection without
    // short-circuit release (-1), then a fuse whose catalogue entry does not exist (no time, 0).
    const std::vector<qint32> g =
        Geraete({KlassenID::Leistungsschalter, KlassenID::Motorschutzschalter, 7, 7});
    auto &ohne = el<clsSicherung>(g[2]);
    ohne.SicherungID(987654);
    auto &f = el<clsSicherung>(g[3]);
    f.SicherungID(kat::NH00_gL_63);
    double t = 0;
    bool fi = true;
    EXPECT_TRUE(zw(z).Get_Abschaltzeit(1000, t, fi));
    EXPECT_DOUBLE_EQ(t, kat.tMax(1000, kat::NH00_gL_63));
    EXPECT_GT(t, 0);
    EXPECT_FALSE(fi);
    // Only devices without a time: False with -1, the flag untouched.
    f.SicherungID(0);
    fi = true;
    EXPECT_FALSE(zw(z).Get_Abschaltzeit(1000, t, fi));
    EXPECT_EQ(t, -1);
    EXPECT_TRUE(fi);
}

// A circuit breaker I> 100 A / 10 s, I>> 1000 A / 0 ms beside a residual-current device and a gL 63 A
// fuse, in either order: from 1.2 x 1000 A = 1200 A its stage without delay trips at once, 0 s, the
// shortest time whichever device comes first (the residual-current flag stays off). At 1199 A the
// shorter of the fuse's upper band and the 10 s of I> (certain from 1.2 x 100 A = 120 A). Any
// other 0 is no time: an inverse-time release with k = 0 gives none.
TEST_F(ZweigRechnungTest, StufeOhneVerzoegerungGibtNullWoSieAuchSteht)
{
    Katalog kat;
    for (bool schalterZuerst : {true, false}) {
        SCOPED_TRACE(schalterZuerst);
        const std::vector<qint32> g =
            schalterZuerst ? Geraete({KlassenID::Leistungsschalter, 8, 7}) : Geraete({8, 7, KlassenID::Leistungsschalter});
        auto &ls = el<clsLeistungsschalter>(g[schalterZuerst ? 0 : 2]);
        ls.Set_Parameter(1, 100, 100, 100, 10, 1000, 0, 0.02, 0.14);
        el<clsSicherung>(g[schalterZuerst ? 1 : 0]).SicherungID(kat::FI_30mA);
        el<clsSicherung>(g[schalterZuerst ? 2 : 1]).SicherungID(kat::NH00_gL_63);
        for (double i : {1200.0, 1250.0, 5000.0}) {
            double t = -1;
            bool fi = true;
            EXPECT_TRUE(zw(z).Get_Abschaltzeit(i, t, fi)) << i;
            EXPECT_EQ(t, 0) << i;
            EXPECT_FALSE(fi) << i;
        }
        double t = -1;
        bool fi = true;
        EXPECT_TRUE(zw(z).Get_Abschaltzeit(1199, t, fi));
        EXPECT_DOUBLE_EQ(t, std::min({10.0, kat.tMax(1199, kat::NH00_gL_63), kat.tMax(1199, kat::FI_30mA)}));
    }
    const std::vector<qint32> g = Geraete({KlassenID::Leistungsschalter});
    el<clsLeistungsschalter>(g[0]).Set_Parameter(2, 100, 100, 100, 10, 1000, 0, 0.02, 0);
    double t = 0;
    bool fi = false;
    EXPECT_FALSE(zw(z).Get_Abschaltzeit(1250, t, fi));
    EXPECT_EQ(t, -1);
}

TEST_F(ZweigRechnungTest, FehlerstromFlagFolgtDerGenommenenZeit)
{
    Katalog kat;
    const std::vector<qint32> g = Geraete({8, 7});
    auto &rcd = el<clsSicherung>(g[0]);
    rcd.SicherungID(kat::FI_30mA);
    auto &fuse = el<clsSicherung>(g[1]);
    fuse.SicherungID(kat::NH00_gL_160);
    for (double i : {300.0, 3000.0}) {
        const double tFI = kat.tMax(i, kat::FI_30mA), tF = kat.tMax(i, kat::NH00_gL_160);
        double t = 0;
        bool fi = false;
        ASSERT_TRUE(zw(z).Get_Abschaltzeit(i, t, fi));
        EXPECT_DOUBLE_EQ(t, std::min(tFI, tF)) << i;
        EXPECT_EQ(fi, tFI < tF) << i;
    }
    rcd.SicherungID(0);
    double t = 0;
    bool fi = true;
    ASSERT_TRUE(zw(z).Get_Abschaltzeit(300, t, fi));
    EXPECT_FALSE(fi);
    // A combined device gives a second candidate from its residual-current part.
    const std::vector<qint32> g2 = Geraete({18});
    auto &lsfi = el<clsSicherung>(g2[0]);
    lsfi.SicherungID(kat::LSFI_B_16);
    lsfi.SicherungID_X(kat::FI_30mA);
    const double tLS = kat.tMax(50, kat::LSFI_B_16), tX = kat.tMax(50, kat::FI_30mA);
    ASSERT_TRUE(zw(z).Get_Abschaltzeit(50, t, fi));
    EXPECT_DOUBLE_EQ(t, std::min(tLS, tX));
    EXPECT_EQ(fi, tX < tLS);
}

TEST_F(ZweigRechnungTest, AusloesestromJeGeraeteklasse)
{
    Katalog kat;
    // Without a catalogue key a miniature breaker (10), a selective main breaker (13) and the
    // overcurrent part of a combined device (18) give no current: their rated current never trips
    // them within the time, and nothing stands in for the curve. A combined device's
    // residual-current part still answers with its rated residual current.
    struct Fall { short klasse; double in, inX; double erwartet; bool fehlt; };
    const Fall faelle[] = {
        {18, 16, 0.03, 0.03, true}, {18, 16, 0, -1, true}, {18, 16, 25, 25, true}, {10, 13, 0, -1, true},
        {8, 0.03, 0, 0.03, false},  {13, 35, 0, -1, true}, {10, 0, 0, -1, true},
    };
    for (const Fall &f : faelle) {
        const std::vector<qint32> g = Geraete({f.klasse});
        auto &s = el<clsSicherung>(g[0]);
        s.Nennstrom(f.in);
        s.Nennstrom_X(f.inX);
        double ia = 0;
        bool fehlt = !f.fehlt;
        EXPECT_EQ(zw(z).Get_Ausloesestrom(ia, fehlt), f.erwartet > 0) << f.klasse;
        EXPECT_EQ(ia, f.erwartet) << f.klasse << " " << f.in;
        EXPECT_EQ(fehlt, f.fehlt) << f.klasse << " " << f.in;
    }
    // Motor protection: 1.2 x its short-circuit release (144 A); breaker at 5 s: the smaller of
    // 1.2 x I>> (600 A) and its inverse-time stage's current (100 A x 1.028^50 = 397.8 A); the
    // smallest wins.
    const std::vector<qint32> g = Geraete({KlassenID::Motorschutzschalter, KlassenID::Leistungsschalter});
    auto &ms = el<clsMotorschutz>(g[0]);
    ms.Set_Parameter(QStringLiteral("10"), 10, 8, true, 12, 1.6, 5);
    auto &ls = el<clsLeistungsschalter>(g[1]);
    ls.Set_Parameter(3, 100, 100, 100, 10, 500, 300, 0.02, 0.14);
    double ia = 0;
    EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia));
    EXPECT_DOUBLE_EQ(ia, 1.2 * 120);
    EXPECT_DOUBLE_EQ(ms.Ausloesestrom_max(), 1.2 * 120);
    EXPECT_NEAR(ls.Ausloesestrom(5), 397.8, 0.1);
}

// Breakers trip by their catalogue curve, not at their rated current (which never trips them
// within 5 s): the upper edge of the band at the time asked, read off the shipped curves' support
// points, which lie on the standard's limits. Below its instantaneous limit a breaker is only
// guaranteed to trip within its 2.55 In time (60 s up to 32 A, 120 s above), so at every time a
// check asks (0.04 s to 5 s) it trips from the limit: B16 5 x 16 A = 80 A, C16 10 x 16 A = 160 A,
// D16 20 x 16 A = 320 A (not 319.76 A at 1 s nor 188 A at 5 s), D40 20 x 40 A = 800 A (not 643 A at
// 5 s). Selective main breaker E16: 6.25 x 16 A = 100 A from 0.3 s to 25 s. Each within 0.001 A of
// the limit and never above it.
TEST_F(ZweigRechnungTest, AusloesestromVonLeitungsschutzschalternAusDerKennlinie)
{
    Katalog kat;
    struct Fall {
        short klasse;
        qint32 eintrag;
        double t, erwartet;
    };
    const Fall faelle[] = {
        {10, kat::LS_B_16, 5, 80},     {10, kat::LS_B_16, 1, 80},   {10, kat::LS_B_16, 0.2, 80},
        {10, kat::LS_B_16, 0.4, 80},   {10, kat::LS_C_16, 0.2, 160}, {10, kat::LS_C_16, 1, 160},
        {10, kat::LS_C_16, 5, 160},    {10, kat::LS_D_16, 1, 320},  {10, kat::LS_D_16, 5, 320},
        {10, kat::LS_D_40, 5, 800},
        {13, kat::SHLS_E_16, 5, 100},  {13, kat::SHLS_E_16, 1, 100}, {18, kat::LSFI_B_16, 5, 80},
        {18, kat::LSFI_B_16, 0.2, 80},
        // The TT times above 400 V (0.07 s, 0.04 s), for which the standard fixes no current: the
        // instantaneous step of the band, at the same limit.
        {10, kat::LS_C_16, 0.07, 160}, {10, kat::LS_D_16, 0.04, 320}, {18, kat::LSFI_B_16, 0.04, 80},
    };
    for (const Fall &f : faelle) {
        const std::vector<qint32> g = Geraete({f.klasse});
        auto &s = el<clsSicherung>(g[0]);
        s.SicherungID(f.eintrag);
        s.Nennstrom(16);
        double ia = 0;
        bool fehlt = true;
        EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia, fehlt, f.t)) << f.klasse << " " << f.t;
        EXPECT_LE(ia, f.erwartet) << f.klasse << " " << f.t;
        EXPECT_GE(ia, f.erwartet - 1e-3) << f.klasse << " " << f.t;
        EXPECT_FALSE(fehlt);
    }
    // The selective main breaker waits: at 0.2 s far more than its 5 s current is needed. Its
    // delayed tail starts at (100 A, 0.3 s); the first point on it is 100 A x (25 kA / 100 A)^(1/4)
    // = 397.6 A at 0.3 s x (0.1 / 0.3)^(1/4) = 0.228 s.
    {
        const std::vector<qint32> g = Geraete({13});
        el<clsSicherung>(g[0]).SicherungID(kat::SHLS_E_16);
        double ia = 0, ia5 = 0;
        bool fehlt = false;
        ASSERT_TRUE(zw(z).Get_Ausloesestrom(ia, fehlt, 0.2));
        ASSERT_TRUE(zw(z).Get_Ausloesestrom(ia5));
        EXPECT_GT(ia, 397.5);
        EXPECT_LE(ia5, 100);
        EXPECT_GE(ia5, 100 - 1e-3);
    }
    // A B16 asked for a time its curve never reaches (below its 0.01 s at 6 kA) gives no current.
    {
        const std::vector<qint32> g = Geraete({10});
        el<clsSicherung>(g[0]).SicherungID(kat::LS_B_16);
        double ia = 0;
        bool fehlt = false;
        EXPECT_FALSE(zw(z).Get_Ausloesestrom(ia, fehlt, 0.001));
        EXPECT_EQ(ia, -1);
        EXPECT_TRUE(fehlt);
    }
    // Without its curve (an entry the catalogue does not hold) a breaker gives no current and says
    // so; its rated current of 13 A does not stand in. The combined device's curve answers (80 A),
    // then its smaller residual-current part.
    const std::vector<qint32> g = Geraete({10, 18});
    auto &ls = el<clsSicherung>(g[0]);
    ls.SicherungID(987654);
    ls.Nennstrom(13);
    auto &lsfi = el<clsSicherung>(g[1]);
    lsfi.SicherungID(kat::LSFI_B_16);
    lsfi.Nennstrom(16);
    double ia = 0;
    bool fehlt = false;
    EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia, fehlt, 5));
    EXPECT_LE(ia, 80);
    EXPECT_GE(ia, 80 - 1e-3);
    EXPECT_TRUE(fehlt);
    lsfi.Nennstrom_X(0.03);
    EXPECT_TRUE(zw(z).Get_Ausloesestrom(ia));
    EXPECT_EQ(ia, 0.03);
}

// Every miniature breaker and combined breaker/RCD of the catalogue (B, C, D; every rating, every
// pole count): at each time a check asks, from the TT times of 2007-06 (0.04 s) to 5 s, the trip
// current is the instantaneous limit ku x In (B 5, C 10, D 20; IEC 60898-1), within 1e-5 and at
// most 0.1 % above; below ku x In the disconnection time is longer than 5 s.
TEST_F(ZweigRechnungTest, AusloesestromJedesLeitungsschutzschaltersAufDerSofortgrenze)
{
    Katalog kat;
    const std::map<QString, double> ku = {{QStringLiteral("B"), 5}, {QStringLiteral("C"), 10}, {QStringLiteral("D"), 20}};
    int geprueft = 0;
    for (const auto &[bauform, klasse] : {std::pair{QStringLiteral("LS"), short(10)}, std::pair{QStringLiteral("LSFI"), short(18)}}) {
        for (const auto &[ch, k] : ku) {
            for (auto rs = kat.k().rsSicherungen(bauform, ch); rs && !rs->IsEOF(); rs->MoveNext()) {
                const qint32 id = rs->Feld(QStringLiteral("ID")).toInt();
                const double in = rs->Feld(QStringLiteral("IBEMESSUNG")).toDouble();
                const double grenze = k * in;
                for (short pole = 1; pole <= 4; ++pole) {
                    const std::vector<qint32> g = Geraete({klasse});
                    auto &s = el<clsSicherung>(g[0]);
                    s.SicherungID(id);
                    s.Nennstrom(in);
                    s.AnzahlPole(pole);
                    for (double t : {0.04, 0.07, 0.1, 0.2, 0.4, 1.0, 5.0}) {
                        double ia = 0;
                        bool fehlt = true;
                        ASSERT_TRUE(zw(z).Get_Ausloesestrom(ia, fehlt, t)) << id << " " << t;
                        EXPECT_FALSE(fehlt);
                        EXPECT_NEAR(ia / grenze, 1, 1e-5) << bauform.toStdString() << " " << ch.toStdString() << in
                                                          << " at " << t << " s";
                        EXPECT_LE(ia, grenze * 1.001);
                    }
                    for (double i : {2.55 * in, std::sqrt(2.55 * k) * in, grenze * (1 - 1e-5)}) {
                        double t = 0;
                        bool fi = false;
                        ASSERT_TRUE(zw(z).Get_Abschaltzeit(i, t, fi)) << id << " " << i;
                        EXPECT_GT(t, 5) << bauform.toStdString() << " " << ch.toStdString() << in << " at " << i << " A";
                    }
                    ++geprueft;
                }
            }
        }
    }
    // Every catalogue breaker was reached: 3 x 10 breakers and 2 x 8 combined devices, four pole
    // counts each.
    EXPECT_EQ(geprueft, 4 * (30 + 16));
}

TEST_F(ZweigRechnungTest, BemessungsfehlerstromNurVonFehlerstromteilen)
{
    struct Fall {
        std::vector<short> klassen;
        std::vector<double> in, inX;
        double erwartet;
    };
    const Fall faelle[] = {
        {{8}, {0.3}, {0}, 0.3},
        {{8, 18}, {0.3}, {0, 0.03}, 0.03},    // the combined device's residual-current part
        {{18}, {16}, {0}, -1},                // a combined device without that part
        {{10, 7}, {16, 35}, {0, 0}, -1},      // overcurrent devices only
        {{8, 10}, {0.5, 0.01}, {0, 0}, 0.5},  // a breaker's rating is no residual current
    };
    for (const Fall &f : faelle) {
        const std::vector<qint32> g = Geraete(f.klassen);
        for (size_t i = 0; i < g.size(); ++i) {
            auto &s = el<clsSicherung>(g[i]);
            s.Nennstrom(i < f.in.size() ? f.in[i] : 16);
            s.Nennstrom_X(i < f.inX.size() ? f.inX[i] : 0);
        }
        double idn = 0;
        EXPECT_EQ(zw(z).Get_Bemessungsfehlerstrom(idn), f.erwartet > 0) << f.erwartet;
        EXPECT_EQ(idn, f.erwartet);
    }
}
