// Voltage drop up to the supply meter or house connection box, and the overcurrent protection of
// the cable that feeds each board.
#include "PruefFixture.h"
#include "modVerbraucherKatalog.h"

#include <cmath>

using namespace prueftest;

namespace {

class SpannungsfallTest : public PruefTest {
protected:
    // Cable resistance (x = r / 10) of a three-phase branch that gives the drop in % at current i.
    static double RFuer(double prozent, double i) { return prozent * 400 / (i * 100 * std::sqrt(3.0) * std::sqrt(1.01)); }

    // Main board -> branch with a house connection box of rating hak and a cable -> board H ->
    // branch with a supply meter, a fuse of 35 A and a cable -> board M.
    qint32 zH = -1, zM = -1, H = -1, M = -1;
    void Wohnhaus(double hak, double rH, double rM, short zaehlerTyp = 0)
    {
        NeuesNetz();
        zH = Strang(haupt, Dreiphasig(0), {KlassenID::Hausanschlusskasten}, rH, &H, 1000);
        el<clsSicherung>(Geraet(zH, KlassenID::Hausanschlusskasten)).Nennstrom(hak);
        zM = Strang(H, Dreiphasig(0), {KlassenID::Zaehler, KlassenID::Sicherung}, rM, &M);
        el<clsZaehler>(Geraet(zM, KlassenID::Zaehler)).Set_Parameter(zaehlerTyp);
        el<clsSicherung>(Geraet(zM, KlassenID::Sicherung)).Nennstrom(35);
    }
    bool Pruefen()
    {
        Laden();
        EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        return modRQCalc::SpannungsFallPruefen();
    }
    struct Ergebnis {
        double grenz = 0, du = 0;
        bool gueltig = false;
    };
    Ergebnis Wert(qint32 v)
    {
        Ergebnis e;
        V(v).Get_Spannungsfall(e.grenz, e.du, e.gueltig);
        return e;
    }
};

TEST(SpannungsfallHAK, KVATabelle)
{
    // Rated current for an apparent power at 400 V.
    const auto in = [](double s) { return s * 1000 / (std::sqrt(3.0) * 400); };
    EXPECT_DOUBLE_EQ(modRQCalc::ZulaessigerSpannungsfallHAK(63, 400), 0.5);   // 43.6 kVA
    EXPECT_DOUBLE_EQ(modRQCalc::ZulaessigerSpannungsfallHAK(250, 400), 1.0);  // 173.2 kVA
    const std::pair<double, double> faelle[] = {{99.9, 0.5},   {100.1, 1.0}, {249.9, 1.0}, {250.1, 1.25},
                                                {399.9, 1.25}, {400.1, 1.5}, {1000, 1.5}};
    for (auto [s, soll] : faelle)
        EXPECT_DOUBLE_EQ(modRQCalc::ZulaessigerSpannungsfallHAK(in(s), 400), soll) << s;
}

TEST_F(SpannungsfallTest, HauptleitungGenauAmGrenzwertBestehtDarueberNicht)
{
    Wohnhaus(63, RFuer(0.5, 63), RFuer(1, 35));
    EXPECT_TRUE(Pruefen());
    EXPECT_TRUE(OK(modRQCalc::PruefSpannungsfall));
    EXPECT_EQ(St(H), St::Geprueft);
    Ergebnis e = Wert(H);
    EXPECT_DOUBLE_EQ(e.grenz, 0.5);
    EXPECT_DOUBLE_EQ(e.du, 0.5);
    EXPECT_TRUE(e.gueltig);
    // Below the supply meter: the network's permitted value (3 % residential), the drop of the
    // meter's branch only.
    e = Wert(M);
    EXPECT_EQ(St(M), St::Geprueft);
    EXPECT_DOUBLE_EQ(e.grenz, 3);
    EXPECT_DOUBLE_EQ(e.du, 1);

    el<clsLeitung>(Geraet(zH, KlassenID::Leitung)).Set_Parameter(RFuer(0.51, 63), RFuer(0.51, 63) / 10, 0, 0);
    EXPECT_TRUE(Pruefen());
    EXPECT_FALSE(OK(modRQCalc::PruefSpannungsfall));
    EXPECT_EQ(St(H), St::Spannungsfall);
    EXPECT_DOUBLE_EQ(Wert(H).du, 0.51);
}

// The drop of a path is the sum of its branches' drops as computed, dU = sqrt(3) * I * |Z| / Un
// each at the current limit of the board it feeds. Below the supply meter, 3 % permitted: meter
// branch 0.448 % at 35 A, branch to U1 0.040 % at 25 A, branch to U2 2.5147 % at 16 A; at U2
// 0.448 + 0.040 + 2.5147 = 3.0027 % > 3 %: fails. Each rounded to two decimals first
// (0.45 + 0.04 + 2.51 = 3.00) it used to pass. U1: 0.488 % passes.
TEST_F(SpannungsfallTest, PfadSummeUngerundet)
{
    Wohnhaus(63, RFuer(0.2, 63), RFuer(0.448, 35));
    qint32 U1 = -1, U2 = -1;
    const qint32 z1 = Strang(M, Dreiphasig(0), {KlassenID::Sicherung}, RFuer(0.040, 25), &U1);
    el<clsSicherung>(Geraet(z1, KlassenID::Sicherung)).Nennstrom(25);
    const qint32 z2 = Strang(U1, Dreiphasig(0), {KlassenID::Sicherung}, RFuer(2.5147, 16), &U2);
    el<clsSicherung>(Geraet(z2, KlassenID::Sicherung)).Nennstrom(16);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(U1), St::Geprueft);
    EXPECT_NEAR(Wert(U1).du, 0.488, 1e-9);
    EXPECT_EQ(St(U2), St::Spannungsfall);
    EXPECT_FALSE(OK(modRQCalc::PruefSpannungsfall));
    const Ergebnis e = Wert(U2);
    EXPECT_TRUE(e.gueltig);
    EXPECT_DOUBLE_EQ(e.grenz, 3);
    EXPECT_NEAR(e.du, 3.0027, 1e-9);
    // The check list and the tables read it above its limit.
    EXPECT_EQ(V(U2).SpannungsfallText(2), QStringLiteral("3,003"));
    EXPECT_EQ(V(U2).SpannungsfallText(1), QStringLiteral("3,003"));
    EXPECT_EQ(V(U2).SpannungsfallGrenzwertText(), QStringLiteral("3,0"));
}

TEST_F(SpannungsfallTest, GrosserHAKErlaubtMehr)
{
    Wohnhaus(250, RFuer(0.9, 250), RFuer(1, 35));
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(H), St::Geprueft);
    EXPECT_DOUBLE_EQ(Wert(H).grenz, 1.0);
}

TEST_F(SpannungsfallTest, OhneZaehlerUndHAKImWohnhausKeinePruefung)
{
    // A sub-meter only: no supply meter, no house connection box up to the feed-in.
    Wohnhaus(63, 0.01, 0.01, 1);
    el<clsSicherung>(Geraet(zH, KlassenID::Hausanschlusskasten)).ClassID(KlassenID::Sicherung);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(H), St::KeineSpannungsfallPruefung);
    EXPECT_EQ(St(M), St::KeineSpannungsfallPruefung);
    EXPECT_FALSE(OK(modRQCalc::PruefSpannungsfall));
    EXPECT_FALSE(Wert(M).gueltig);
}

TEST_F(SpannungsfallTest, GewerbeOhneZaehlerNimmtUzul)
{
    kxpgrid::SetzeGewerbebau(true);
    Wohnhaus(63, 0.01, RFuer(3.9, 35), 1);
    n().U_zul(4);
    el<clsSicherung>(Geraet(zH, KlassenID::Hausanschlusskasten)).ClassID(KlassenID::Sicherung);
    el<clsLeitung>(Geraet(zH, KlassenID::Leitung)).Set_Parameter(RFuer(0.05, 63), RFuer(0.05, 63) / 10, 0, 0);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(M), St::Geprueft);
    EXPECT_DOUBLE_EQ(Wert(M).grenz, 4);
    // The whole path up to the main board: 3.9 % + 0.05 %.
    EXPECT_DOUBLE_EQ(Wert(M).du, 3.95);
    EXPECT_TRUE(OK(modRQCalc::PruefSpannungsfall));
}

TEST_F(SpannungsfallTest, HAKOhneBemessung)
{
    Wohnhaus(0, 0.01, 0.01);
    // A fuse next to the box gives the board its current limit.
    std::vector<qint32> g = Geraete(zH);
    const qint32 f = b().Neu(KlassenID::Sicherung);
    el<clsSicherung>(f).Set_Parameter(0, 50, QStringLiteral("gL"), QString());
    Z(zH).Set_ZweigObjects({g[0], f, g[1]});
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(H), St::KeinHAKZaehler);
    EXPECT_FALSE(Wert(H).gueltig);
}

TEST_F(SpannungsfallTest, UeberFuenfzigProzentMeldungEinmal)
{
    Wohnhaus(63, RFuer(60, 63), RFuer(70, 35));
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Spannungsfall > 50%\r\nPrüfen Sie die Parameter des Netzes!")});
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(St(H), St::Spannungsfall);
    EXPECT_EQ(St(M), St::Spannungsfall);
    EXPECT_FALSE(OK(modRQCalc::PruefSpannungsfall));
    // The board keeps the value it failed on, for the lists and the printed tables.
    EXPECT_TRUE(Wert(H).gueltig);
    EXPECT_GT(Wert(H).du, 50);
}

TEST_F(SpannungsfallTest, GenauFuenfzigProzentOhneMeldung)
{
    for (auto [prozent, meldung] : {std::pair{50.0, false}, std::pair{50.01, true}}) {
        Wohnhaus(63, RFuer(prozent, 63), 0.001);
        meldungen.Anfragen.clear();
        EXPECT_TRUE(Pruefen());
        EXPECT_EQ(!meldungen.Texte().isEmpty(), meldung) << prozent;
        EXPECT_EQ(St(H), St::Spannungsfall);
        // The stored result holds the sum either way.
        EXPECT_TRUE(Wert(H).gueltig) << prozent;
        EXPECT_NEAR(Wert(H).du, prozent, 1e-9) << prozent;
        // The main board at the feed-in is not judged at all.
        EXPECT_EQ(St(haupt), 0);
    }
}

TEST_F(SpannungsfallTest, PfadOhneUeberstromschutzKeineSicherungGefunden)
{
    // A supply meter and cables, but no overcurrent device anywhere up to the feed-in.
    qint32 a = -1;
    const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Zaehler}, 0.01, &a);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(a), St::KeineSicherung);
    EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), St::KeineSicherung);
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));
    EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));
    EXPECT_FALSE(Wert(a).gueltig);
}

TEST_F(SpannungsfallTest, NichtErreichbareVerteilungFaelltUndDieNaechsteWirdGeprueft)
{
    // Main board -> house connection box 63 A -> board H; below H first board X (meter, 35 A fuse,
    // 1 %), with a branch going on from X, then board M (meter, 35 A fuse, 2.5 %).
    zH = Strang(haupt, Dreiphasig(0), {KlassenID::Hausanschlusskasten}, RFuer(0.2, 63), &H, 1000);
    el<clsSicherung>(Geraet(zH, KlassenID::Hausanschlusskasten)).Nennstrom(63);
    const auto zaehlerzweig = [&](qint32 v, double prozent, qint32 *board) {
        const qint32 z = Strang(v, Dreiphasig(0), {KlassenID::Zaehler, KlassenID::Sicherung}, RFuer(prozent, 35), board);
        el<clsZaehler>(Geraet(z, KlassenID::Zaehler)).Set_Parameter(0);
        el<clsSicherung>(Geraet(z, KlassenID::Sicherung)).Nennstrom(35);
        return z;
    };
    qint32 X = -1;
    const qint32 zX = zaehlerzweig(H, 1, &X);
    const qint32 zWeiter = Strang(X, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, nullptr);
    el<clsSicherung>(Geraet(zWeiter, KlassenID::Sicherung)).Nennstrom(16);
    zM = zaehlerzweig(H, 2.5, &M);

    Laden();
    EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
    // The check walks the boards in record order: X before M.
    const auto stelle = [](qint32 id) {
        for (qint32 i = 0; i < Zustand().lngAnzahlKnoten; ++i)
            if (const clsVerteilung *v = Zustand().aKnoten[static_cast<size_t>(i)].oVerteilung; v && v->ID() == id)
                return i;
        return qint32{-1};
    };
    ASSERT_GE(stelle(X), 0);
    ASSERT_LT(stelle(X), stelle(M));

    // The network no longer agrees with the records: X is now fed by the branch leaving X itself,
    // a loop, so neither the kept search nor the board's own walk reaches a meter or box from X.
    qint32 ein = 0, klemme = 0;
    ASSERT_TRUE(V(X).Get_ConnectionIN(ein, klemme));
    ASSERT_EQ(ein, zX);
    ASSERT_TRUE(V(X).DisconnectIN(zX));
    ASSERT_TRUE(V(X).ConnectIN(zWeiter, 1));
    EXPECT_TRUE(modRQCalc::SpannungsFallPruefen());
    // X: not passed, with the reason; no voltage drop stored.
    EXPECT_EQ(St(X), St::KeineSpannungsfallPruefung);
    EXPECT_FALSE(Wert(X).gueltig);
    // The boards around it are still judged. H: box 63 A at 400 V = 43.6 kVA <= 100 kVA, so
    // 0.5 % permitted, 0.2 % found. M (after X): meter, 3 % permitted in a residential building,
    // its own branch dU = sqrt(3) * 35 A * |Z| / 400 V = 2.5 %.
    EXPECT_EQ(St(H), St::Geprueft);
    EXPECT_DOUBLE_EQ(Wert(H).du, 0.2);
    EXPECT_EQ(St(M), St::Geprueft);
    EXPECT_TRUE(Wert(M).gueltig);
    EXPECT_DOUBLE_EQ(Wert(M).grenz, 3);
    EXPECT_DOUBLE_EQ(Wert(M).du, 2.5);
    // Only X failed, and the check is not reported passed (neither the drop nor the cable's
    // protection could be judged there).
    EXPECT_FALSE(OK(modRQCalc::PruefSpannungsfall));
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));

    // The same plan with X's link restored passes: X 1 % against 3 %.
    ASSERT_TRUE(V(X).DisconnectIN(zWeiter));
    ASSERT_TRUE(V(X).ConnectIN(zX, klemme));
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(X), St::Geprueft);
    EXPECT_DOUBLE_EQ(Wert(X).du, 1);
    EXPECT_EQ(St(M), St::Geprueft);
    EXPECT_TRUE(OK(modRQCalc::PruefSpannungsfall));
    EXPECT_TRUE(OK(modRQCalc::PruefUeberstromschutz));
}

class UeberstromTest : public SpannungsfallTest {
protected:
    void SetUp() override
    {
        SpannungsfallTest::SetUp();
        NurWaehlen({modRQCalc::PruefUeberstromschutz});
    }
    // As the plant check runs it in a commercial plant: the load flows first, the operating run
    // whose currents a cable passing on its fixed loads must carry too, and the records' run.
    bool PruefenMitLastfluss()
    {
        Laden();
        EXPECT_TRUE(modRQCalc::PruefLastfluesse(true, true));
        EXPECT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        return modRQCalc::SpannungsFallPruefen();
    }
};

// The cable is protected against overload when In <= Iz, both to the hundredth of an ampere
// (halves away from zero). Rounding to whole amperes used to pass cables whose Iz lies up to half
// an ampere (and more, where In has decimals) below the rating.
TEST_F(UeberstromTest, IzDecktInAufDasHundertstel)
{
    struct Fall {
        double in, iz;
        short status; // expected cable status; 0: unchanged (passed)
    };
    const Fall faelle[] = {
        // PVC-insulated copper, 1.5 mm² in method C, two loaded conductors: Iz 19.5 A < 20 A (B20).
        {20, 19.5, St::Ueberstromschutz},
        // 1.5 mm² in method B1, three loaded conductors: 15.5 A < 16 A (three-pole B16).
        {16, 15.5, St::Ueberstromschutz},
        {16.4, 15.6, St::Ueberstromschutz}, // 15.60 < 16.40
        {16, 15.9, St::Ueberstromschutz},   // 15.90 < 16.00
        // 16.40 < 16.50. This pairing used to pass: 16.5 rounded to the even 16 beside 16.
        {16.5, 16.4, St::Ueberstromschutz},
        {16.6, 16.4, St::Ueberstromschutz}, // 16.40 < 16.60
        {16, 16, 0},                        // 16.00 = 16.00
        {16, 16.5, 0},
        {20, 21, 0},
        {16.4, 16.5, 0},
        {16, 15.996, 0}, // short by less than a hundredth: 16.00 = 16.00, as the table prints it
        {16, 0, St::StrombelastungUndef},
        {16, -1, St::StrombelastungUndef},
    };
    for (const Fall &f : faelle) {
        Wohnhaus(250, 0.001, 0.001);
        el<clsSicherung>(Geraet(zM, KlassenID::Sicherung)).Nennstrom(f.in);
        const qint32 kabel = Geraet(zM, KlassenID::Leitung);
        el<clsLeitung>(kabel).Set_Parameter2(QStringLiteral("C"), 0, 1, 0, f.iz);
        EXPECT_TRUE(Pruefen());
        EXPECT_EQ(St(kabel), f.status) << f.in << " " << f.iz;
        EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), f.status == 0) << f.in << " " << f.iz;
        // Check 1 not selected: no voltage-drop verdict.
        EXPECT_NE(St(M), St::Geprueft);
    }
}

TEST_F(UeberstromTest, KabelOhneLaengeWirdNichtGeprueft)
{
    Wohnhaus(250, 0.001, 0.001);
    const qint32 kabel = Geraet(zM, KlassenID::Leitung);
    el<clsLeitung>(kabel).Set_Leitungtyp(QStringLiteral("NYY-J 5x"), 16, 0, 1);
    el<clsLeitung>(kabel).Set_Parameter2(QStringLiteral("C"), 0, 1, 0, 1);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(kabel), St::KeinePruefung);
    EXPECT_TRUE(OK(modRQCalc::PruefUeberstromschutz));
}

TEST_F(UeberstromTest, GewerbeFesteVerbraucherBegrenzenDenStrom)
{
    kxpgrid::SetzeGewerbebau(true);
    // Two cables of 10 A behind a 16 A fuse, each feeding fixed loads of 2 x 4 A and 1 A below, heaters
// ("Heizgerät", a type that takes the waiver).
    std::vector<qint32> kabel, boards;
    for (int i = 0; i < 2; ++i) {
        qint32 v = -1, unten = -1;
        const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Sicherung}, 0.01, &v, 10);
        el<clsSicherung>(Geraet(z, KlassenID::Sicherung)).Nennstrom(16);
        kabel.push_back(Geraet(z, KlassenID::Leitung));
        const qint32 l = b().Last(v, Einphasig(1), 4 * n().Un0(), 1, true);
        el<clsVerbraucher>(l).Set_Anzahl(2);
        el<clsVerbraucher>(l).Set_VerbraucherID(27);
        Strang(v, Einphasig(1), {}, 0.01, &unten, 10);
        el<clsVerbraucher>(b().Last(unten, Einphasig(1), 1 * n().Un0(), 1, true)).Set_VerbraucherID(27);
        boards.push_back(v);
    }
    // Load flow at the plan's operating voltage of 420 V (5 % above 400 V): the constant-power loads
    // draw less than rated, about 9 A x 231 / 242 = 8.6 A, below 10 A too.
    EXPECT_TRUE(PruefenMitLastfluss());
    for (qint32 k : kabel)
        EXPECT_EQ(St(k), St::OkVerbraucherPruefung);
    EXPECT_TRUE(OK(modRQCalc::PruefUeberstromschutz));
    ASSERT_EQ(info.gezeigt.size(), 1u);
    EXPECT_EQ(info.gezeigt[0].first, QStringLiteral("In mindestens einem Zweig wird der Überstrom durch einen fest "
                                                    "angeschlossenen Verbraucher begrenzt."));
    EXPECT_EQ(info.gezeigt[0].second, 2);

    // A socket outlet below the second board: that cable is not protected.
    const qint32 s = b().Last(boards[1], Einphasig(1), 100, 1, true);
    el<clsVerbraucher>(s).Set_Steckdose(true);
    EXPECT_TRUE(PruefenMitLastfluss());
    EXPECT_EQ(St(kabel[0]), St::OkVerbraucherPruefung);
    EXPECT_EQ(St(kabel[1]), St::Ueberstromschutz);
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));
}

// A commercial cable below its protective device's rating passes only where the fixed loads it
// feeds cannot overload it: their rated currents summed, to the hundredth, not above Iz. Iz 12.6 A
// behind a 16 A fuse, loads 12.9 A: 12.60 < 12.90 fails (whole amperes made both 13 and passed
// it); loads 11.5 A pass with "ok (Verbraucher-Prüfung)"; 12.6 A exactly passes too. The loads are
// heaters ("Heizgerät"), a type that takes the waiver.
// The loads take constant impedance and the plan an operating voltage of 400 V: at the voltage of
// the load flow, a little below 231 V, they draw a little less than rated, so the rated sum decides.
TEST_F(UeberstromTest, GewerbeFesteVerbraucherAufDasHundertstel)
{
    kxpgrid::SetzeGewerbebau(true);
    for (auto [last, status] : {std::pair{12.9, St::Ueberstromschutz}, std::pair{11.5, St::OkVerbraucherPruefung},
                                std::pair{12.6, St::OkVerbraucherPruefung}}) {
        NeuesNetz();
        n().Ub(400);
        qint32 v = -1;
        const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Sicherung}, 0.01, &v, 12.6);
        el<clsSicherung>(Geraet(z, KlassenID::Sicherung)).Nennstrom(16);
        const qint32 l = b().Last(v, Einphasig(1), last * n().Un0(), 1, false);
        el<clsVerbraucher>(l).Set_VerbraucherID(27);
        double ib = 0;
        ASSERT_TRUE(el<clsVerbraucher>(l).Bemessungsstrom(ib));
        ASSERT_NEAR(ib, last, 1e-9);
        EXPECT_TRUE(PruefenMitLastfluss());
        EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), status) << last;
        EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), status == St::OkVerbraucherPruefung) << last;
    }
}

// The fixed-load alternative takes only a load that nothing it drives can overload (IEC 60364-4-43
// 433.3.1: a fan, pump, drum or compressor can stall and draw more than its rating), and the cable
// must carry the current the load flow puts through it as well as the rated currents. Commercial plant, TN 400 V from 630 kVA at an operating voltage of
// 400 V (the voltage at the loads lies below 400 V); a branch with a
// three-pole B16 and H07V-U 1.5 mm² in B1 (Iz 15.5 A), feeding one three-phase load (L1 L2 L3 PE).
// The 7.5 kW motor of type "Motor" (cos phi 0.85, efficiency 82.5 %) has the rated current
// 7500 / (sqrt(3) x 400 x 0.85 x 0.825) = 15.44 A <= 15.50 A: the rated sum alone would pass it.
// A heater of the same rated current (10 695 W at cos phi 1) may pass; 20 m of the wire
// (0.0178 x 20 / 1.5 = 0.237 ohm) lose about 15.44 x 0.237 = 3.7 V of 231 V (1.6 %): as constant
// power it then draws about 15.44 / 0.984 = 15.69 A > 15.50 A and fails, as constant impedance
// about 15.44 x 0.984 = 15.19 A and passes. At 7.6 kW the motor's rated 15.64 A fails anyway.
// The heater's load (15.44 A, constant impedance, 1 m) of any type that may drive a motor or says
// nothing of what it is fails: "Lüfter" (41), "Dunstabzugshaube" (46) and "Waschmaschine" (8) without
// their socket, "Gerät allgemein" (17), "Gerät mit Anschlussteil" (19), a capacitor (120), no type
// (0) and a type the catalogue does not hold (9999). Before, all of them passed.
TEST_F(UeberstromTest, GewerbeMotorNieUndLastflussstromZaehlt)
{
    kxpgrid::SetzeGewerbebau(true);
    // The marks of the shipped load catalogue: "Heizgerät" (27), "Leuchte" (12), "Durchlauferhitzer
    // 21 kW" (69) take the waiver; "Motor" (25), "Wärmepumpe" (74), a three-phase motor (106),
    // "Lüfter" (41), "Gerät allgemein" (17), a capacitor (120), the solar plant (201), no type (0)
    // and a type the catalogue does not hold do not.
    kxpgrid::FestlastTypen typen;
    for (auto [id, festlast] : {std::pair{27, true}, std::pair{12, true}, std::pair{69, true}, std::pair{25, false},
                                std::pair{74, false}, std::pair{106, false}, std::pair{41, false}, std::pair{17, false},
                                std::pair{120, false}, std::pair{201, false}, std::pair{0, false},
                                std::pair{9999, false}})
        EXPECT_EQ(typen.Festlast(id), festlast) << id;
    const double pHeizung = 7500 / 0.825 / 0.85;
    struct Fall {
        const char *was;
        double p, cosphi, wirkungsgrad;
        qint32 typ;   // catalogue type
        bool anlauf;  // start-up set
        bool konst;   // constant power
        double meter; // length of the 1.5 mm² wire
        double ib;    // rated current, A
        short status;
    };
    const Fall faelle[] = {
        {"Motor 7,5 kW", 7500, 0.85, 82.5, 25, false, true, 1, 15.44, St::Ueberstromschutz},
        {"Motor 7,5 kW, 20 m", 7500, 0.85, 82.5, 25, false, true, 20, 15.44, St::Ueberstromschutz},
        {"ohne Typ, Anlauf gesetzt", 7500, 0.85, 82.5, 0, true, true, 1, 15.44, St::Ueberstromschutz},
        {"Motor 7,6 kW", 7600, 0.85, 82.5, 25, false, true, 1, 15.64, St::Ueberstromschutz},
        {"Heizgerät, konstante Impedanz, 20 m", pHeizung, 1, 100, 27, false, false, 20, 15.44,
         St::OkVerbraucherPruefung},
        {"Heizgerät, konstante Impedanz, 1 m", pHeizung, 1, 100, 27, false, false, 1, 15.44,
         St::OkVerbraucherPruefung},
        {"Heizgerät, konstante Leistung, 20 m", pHeizung, 1, 100, 27, false, true, 20, 15.44, St::Ueberstromschutz},
        {"Lüfter", pHeizung, 1, 100, 41, false, false, 1, 15.44, St::Ueberstromschutz},
        {"Dunstabzugshaube", pHeizung, 1, 100, 46, false, false, 1, 15.44, St::Ueberstromschutz},
        {"Waschmaschine", pHeizung, 1, 100, 8, false, false, 1, 15.44, St::Ueberstromschutz},
        {"Gerät allgemein", pHeizung, 1, 100, 17, false, false, 1, 15.44, St::Ueberstromschutz},
        {"Gerät mit Anschlussteil", pHeizung, 1, 100, 19, false, false, 1, 15.44, St::Ueberstromschutz},
        {"Kondensator", pHeizung, 1, 100, 120, false, false, 1, 15.44, St::Ueberstromschutz},
        {"ohne Typ", pHeizung, 1, 100, 0, false, false, 1, 15.44, St::Ueberstromschutz},
        {"unbekannter Typ", pHeizung, 1, 100, 9999, false, false, 1, 15.44, St::Ueberstromschutz},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        NeuesNetz();
        n().Ub(400);
        qint32 v = -1;
        const double r = 0.0178 * f.meter / 1.5;
        const qint32 z = Strang(haupt, Dreiphasig(1), {KlassenID::Leitungsschutzschalter}, r, &v, 15.5,
                                QStringLiteral("H07V-U 1x"), f.meter);
        const qint32 ls = Geraet(z, KlassenID::Leitungsschutzschalter);
        el<clsSicherung>(ls).AnzahlPole(3);
        const qint32 l = b().Last(v, Dreiphasig(1), f.p, f.cosphi, f.konst, false);
        auto &last = el<clsVerbraucher>(l);
        last.Set_Wirkungsgrad(f.wirkungsgrad);
        last.Set_VerbraucherID(f.typ);
        last.Set_Anlauf(f.anlauf);
        double ib = 0;
        ASSERT_TRUE(last.Bemessungsstrom(ib));
        EXPECT_NEAR(ib, f.ib, 0.005);
        EXPECT_TRUE(PruefenMitLastfluss());
        EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), f.status);
        EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), f.status == St::OkVerbraucherPruefung);
        // The load flow's current: above the rated one with constant power and a voltage below
        // 400 V, below it with constant impedance.
        const double ilf = Z(z).ILast_Max();
        if (f.meter == 20 && !f.anlauf) {
            EXPECT_TRUE(f.konst ? ilf > 15.5 : ilf < 15.44) << ilf;
        }
    }
}

// Eight wallboxes of 11.5 A (type "Gerät allgemein", constant power), each on its own grouped cable
// of Iz 12.5 A behind a C16: 11.5 A <= 12.5 A, and the load flow's current at the operating voltage
// of 420 V (about 11.5 A x 231 / 242 = 11.0 A) as well. A charging point, like any load of a general
// type, does not take the fixed-load waiver (the catalogue cannot tell what it drives): each cable
// needs Iz >= In 16 A and fails. Before, all passed on their fixed loads.
TEST_F(UeberstromTest, GewerbeAchtWallboxenBrauchenIzUeberIn)
{
    kxpgrid::SetzeGewerbebau(true);
    std::vector<qint32> kabel, lasten;
    for (int i = 0; i < 8; ++i) {
        qint32 v = -1;
        const qint32 z = Strang(haupt, Einphasig(i % 3 + 1), {KlassenID::Leitungsschutzschalter}, 0.01, &v, 12.5,
                                QStringLiteral("NYM-J 3x"));
        kabel.push_back(Geraet(z, KlassenID::Leitung));
        const qint32 l = b().Last(v, Einphasig(i % 3 + 1), 11.5 * n().Un0(), 1, true);
        el<clsVerbraucher>(l).Set_VerbraucherID(17);
        lasten.push_back(l);
    }
    EXPECT_TRUE(PruefenMitLastfluss());
    for (qint32 k : kabel)
        EXPECT_EQ(St(k), St::Ueberstromschutz);
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));
    EXPECT_TRUE(info.gezeigt.empty());
    // The same loads as heaters ("Heizgerät") pass on their fixed loads, with the hint once; without
    // the operating load flow the alternative cannot be judged: not passed.
    for (qint32 l : lasten)
        el<clsVerbraucher>(l).Set_VerbraucherID(27);
    EXPECT_TRUE(PruefenMitLastfluss());
    for (qint32 k : kabel)
        EXPECT_EQ(St(k), St::OkVerbraucherPruefung);
    EXPECT_TRUE(OK(modRQCalc::PruefUeberstromschutz));
    EXPECT_EQ(info.gezeigt.size(), 1u);
    EXPECT_TRUE(Pruefen());
    for (qint32 k : kabel)
        EXPECT_EQ(St(k), St::Ueberstromschutz);
    EXPECT_FALSE(OK(modRQCalc::PruefUeberstromschutz));
}

// The waiver compares the operating load flow, every load at its operating power with its start-up
// off, so a start-up elsewhere changes no verdict. Commercial plant at 400 V: a sub-board S behind
// 0.4 ohm per conductor; from S a three-pole B16 with H07V-U 1.5 mm² (Iz 15.5 A, 1 m) to a heater
// ("Heizgerät", constant power) of 14.8 A rated (sqrt(3) x 400 V x 14.8 A = 10 254 W), and a 4 kW
// motor (type 104: 4000 / (sqrt(3) x 400 x 0.85 x 0.886) = 7.67 A) on its own branch. In operation
// about 23 A through 0.4 ohm lower the phase voltage by about 9 V of 231 V: the heater draws about
// 14.8 A x 231 / 222 = 15.4 A <= 15.5 A (the load flow: 15.42 A) and its cable passes on its fixed
// load. With the motor starting (6 x 7.67 A = 46 A at cos phi 0.2, about 5 V more) the heater draws
// about 15.6 A (15.63 A): that run is what the records and check 7 still read, but the heater's
// cable passes as before.
// Before, the start-up run decided and the cable failed.
TEST_F(UeberstromTest, GewerbeAnlaufEinesAnderenVerbrauchersAendertNichts)
{
    kxpgrid::SetzeGewerbebau(true);
    for (bool anlauf : {false, true}) {
        SCOPED_TRACE(anlauf);
        NeuesNetz();
        n().Ub(400);
        qint32 S = -1, H = -1, M = -1;
        const qint32 zS = Strang(haupt, Dreiphasig(1), {KlassenID::Sicherung}, 0.4, &S, 100);
        el<clsSicherung>(Geraet(zS, KlassenID::Sicherung)).Nennstrom(63);
        const double r = 0.0178 / 1.5;
        const qint32 zH = Strang(S, Dreiphasig(1), {KlassenID::Leitungsschutzschalter}, r, &H, 15.5,
                                 QStringLiteral("H07V-U 1x"), 1);
        el<clsSicherung>(Geraet(zH, KlassenID::Leitungsschutzschalter)).AnzahlPole(3);
        auto &heizung = el<clsVerbraucher>(b().Last(H, Dreiphasig(1), std::sqrt(3.0) * 400 * 14.8, 1, true, false));
        heizung.Set_VerbraucherID(27);
        const qint32 zM = Strang(S, Dreiphasig(1), {KlassenID::Sicherung}, 0.001, &M, 100);
        el<clsSicherung>(Geraet(zM, KlassenID::Sicherung)).Nennstrom(16);
        auto &motor = el<clsVerbraucher>(b().Last(M, Dreiphasig(1), 4000, 0.85, true, false));
        motor.Set_VerbraucherID(104);
        motor.Set_Wirkungsgrad(88.6);
        motor.Set_AnlaufStrom(6);
        motor.Set_AnlaufCos(0.2);
        motor.Set_Anlauf(anlauf);
        EXPECT_TRUE(PruefenMitLastfluss());
        EXPECT_EQ(St(Geraet(zH, KlassenID::Leitung)), St::OkVerbraucherPruefung);
        EXPECT_TRUE(motor.Get_Anlauf() == anlauf);
        const double iBetrieb = Zustand().aBetriebsStroeme.at(zH);
        EXPECT_GT(iBetrieb, 15.3);
        EXPECT_LE(iBetrieb, 15.5);
        // The records hold the run as the loads are set.
        const double iLauf = Z(zH).ILast_Max();
        if (anlauf)
            EXPECT_GT(iLauf, 15.5);
        else
            EXPECT_DOUBLE_EQ(iLauf, iBetrieb);
    }
}

// A breaker whose I> is set to 0 A and that has no inverse-time stage guards against short circuits
// only: its rated current Ir 16 A protects the cable against no overload. Commercial plant; the
// cable (Iz 20 A) fed through it alone, no loads below: nothing protects it against overload, but
// a protective device stands on its path: "Überstromschutz". With a fuse of 20 A above it on the path,
// the fuse protects the cable (20 A <= Iz 20 A): passes; with 25 A it fails, "Überstromschutz".
// With a heater of 10 A below, the cable passes on its fixed load. Grading reads the breaker's Ir:
// the board's current limit is 16 A.
TEST_F(UeberstromTest, LeistungsschalterOhneStufeIGroesserSchuetztNichtGegenUeberlast)
{
    kxpgrid::SetzeGewerbebau(true);
    struct Fall {
        double oben;   // rating of the fuse above (0: none)
        bool heizung;  // a 10 A heater below
        short status;
    };
    for (const Fall &f : {Fall{0, false, St::Ueberstromschutz}, Fall{20, false, 0}, Fall{25, false, St::Ueberstromschutz},
                          Fall{0, true, St::OkVerbraucherPruefung}}) {
        SCOPED_TRACE(testing::Message() << f.oben << " A above, heater " << f.heizung);
        NeuesNetz();
        qint32 A = haupt, B = -1;
        if (f.oben > 0) {
            const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &A, 100);
            el<clsSicherung>(Geraet(z, KlassenID::Sicherung)).Nennstrom(f.oben);
        }
        const qint32 z = Strang(A, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &B, 20);
        el<clsLeistungsschalter>(Geraet(z, KlassenID::Leistungsschalter)).Set_Parameter(1, 16, 16, 0, 10, 160, 10, 0.02, 0.14);
        if (f.heizung)
            el<clsVerbraucher>(b().Last(B, Dreiphasig(0), std::sqrt(3.0) * 400 * 10, 1, false, false))
                .Set_VerbraucherID(27);
        EXPECT_TRUE(PruefenMitLastfluss());
        double is = 0;
        EXPECT_TRUE(V(B).Get_Strombegrenzung(is));
        EXPECT_DOUBLE_EQ(is, 16);
        EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), f.status);
        EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), f.status <= 0);
    }
}

// A circuit breaker protects its cable against overload only where it trips I2 = 1.45 x Iz within
// the conventional time, 1 h for Ir <= 63 A (IEC 60364-4-43 433.1). Cable Iz 20 A, inverse-time
// breaker I0 = Ir = 20 A; 1.45 x 20 A = 29 A. The current the curve t = k / ((I/I0)^alpha - 1)
// trips within 3600 s is I = I0 x (k / 3600 + 1)^(1/alpha):
// - alpha 0.02, k 0.14: 20 x (1 + 0.14/3600)^50 = 20.04 A <= 29 A: protects, passes;
// - alpha 0.02, k 200: 20 x (1 + 200/3600)^50 = 298.6 A > 29 A (29 A trips after about 7 h):
//   protects against short circuits only;
// - alpha 0.001, k 10: 20 x (1 + 10/3600)^1000 = 320 A > 29 A: likewise.
// With the breaker in the cable's branch, and with it in the branch above while the cable's own
// breaker has its I> off (only I>> 160 A): where it does not protect, nothing on the path does:
// "Überstromschutz" (a protective device stands on the path). Commercial plant, no loads below (no
// fixed-load exception). Before, both read as protecting, and the cable passed.
TEST_F(UeberstromTest, LeistungsschalterSchuetztNurMitAusloesungBeiEinsKommaVierfuenfIzInEinerStunde)
{
    kxpgrid::SetzeGewerbebau(true);
    const struct {
        double alpha, k;
        short status;
    } faelle[] = {{0.02, 0.14, 0}, {0.02, 200, St::Ueberstromschutz}, {0.001, 10, St::Ueberstromschutz}};
    for (const auto &f : faelle) {
        for (const bool oben : {false, true}) {
            SCOPED_TRACE(testing::Message() << "alpha " << f.alpha << " k " << f.k << (oben ? " above" : " in the branch"));
            NeuesNetz();
            qint32 A = haupt, B = -1;
            if (oben) {
                const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &A, 100);
                el<clsLeistungsschalter>(Geraet(z, KlassenID::Leistungsschalter))
                    .Set_Parameter(2, 20, 20, 0, 10, 0, 10, f.alpha, f.k);
            }
            const qint32 z = Strang(A, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &B, 20);
            auto &q = el<clsLeistungsschalter>(Geraet(z, KlassenID::Leistungsschalter));
            if (oben)
                q.Set_Parameter(1, 16, 16, 0, 10, 160, 10, 0.02, 0.14);
            else
                q.Set_Parameter(2, 20, 20, 0, 10, 0, 10, f.alpha, f.k);
            EXPECT_TRUE(Pruefen());
            EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), f.status);
            EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), f.status == 0);
        }
    }
}

// The conventional time is 2 h where Ir is above 63 A. Cable Iz 70 A (1.45 x Iz = 101.5 A),
// inverse-time breaker I0 = 63 A, alpha 0.02, k 40: within 2 h it trips
// 63 x (1 + 40/7200)^50 = 83.1 A <= 101.5 A, within 1 h only 63 x (1 + 40/3600)^50 = 109.5 A.
// With Ir 100 A (above 63 A, 2 h) it protects the cable; with Ir 63 A (1 h) it does not.
TEST_F(UeberstromTest, UeberDreiundsechzigAmpereZaehlenZweiStunden)
{
    kxpgrid::SetzeGewerbebau(true);
    for (const double ir : {100.0, 63.0}) {
        SCOPED_TRACE(ir);
        NeuesNetz();
        qint32 B = -1;
        const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &B, 70);
        el<clsLeistungsschalter>(Geraet(z, KlassenID::Leistungsschalter)).Set_Parameter(2, 63, ir, 0, 10, 0, 10, 0.02, 40);
        EXPECT_TRUE(Pruefen());
        EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), ir > 63 ? 0 : St::Ueberstromschutz);
    }
}

// Every protective device on the cable's path is asked (IEC 60364-4-43 433.1: In <= Iz and
// I2 <= 1.45 x Iz; 433.3.1 a): a device on the supply side protects too): the cable is protected
// where any of them has its overload setting at or below Iz and, a circuit breaker, trips 1.45 x Iz
// within the conventional time (1 h, Ir <= 63 A). Commercial plant, no loads below (no fixed-load
// waiver); cable Iz 20 A behind a breaker (t> 10 s, I>> 250 A) fed from the main board, or from a
// board behind a gL fuse. 1.45 x 20 A = 29 A; a definite-time stage I> trips for certain from
// 1.2 x I>.
// - I> 20 A: 20 <= 20, trips 1.2 x 20 = 24 A <= 29 A after 10 s: protected, Is 20.
// - I> 21 A: 21 > 20: "Überstromschutz", Is 21. I> 25 A: Is 25 (before: "Keine Sicherung
//   gefunden" and no Is, for 1.2 x 25 = 30 A > 29 A).
// - I> 22 A set above Ir 16 A: the breaker does not trip 16 to 22 A at all, so its setting 22 A
//   counts, not Ir: 22 > 20, "Überstromschutz", Is 22 (Ir 16 A in its place would pass the cable).
// - I0 30 A (inverse-time, alpha 0.02, k 0.14): 30 > 20: "Überstromschutz", Is 30 (before: "Keine
//   Sicherung gefunden", for 30 x (1 + 0.14/3600)^50 = 30.06 A > 29 A).
// - I0 = Ir = 20 A, k 0.14: trips 20 x (1 + 0.14/3600)^50 = 20.04 A <= 29 A in 1 h: protected.
// - I0 = Ir = 20 A, k 200: trips only 20 x (1 + 200/3600)^50 = 298.6 A > 29 A in 1 h; its setting
//   20 A <= Iz, so Is alone reads as passing: "Überstromschutz", Is 20 and the words that it trips
//   1.45 x Iz too late.
// - I> 0 (only I>> 250 A, Ir 16 A): no overload setting (Ir does not stand in); alone nothing on
//   the path has one: no Is, the words that no device protects against overload; under gL 25 A
//   the fuse's 25 A > 20 A: "Überstromschutz", Is 25.
// - under gL 20 A every breaker setting passes on the fuse's 20 A <= 20 A, Is 20 (before, I> 22
//   and 24 A failed: 1.2 x 22 = 26.4 A <= 29 A made the breaker the protecting device, 22 A > 20 A).
TEST_F(UeberstromTest, JedesSchutzorganDesWegsZaehltMitSeinerUeberlasteinstellung)
{
    kxpgrid::SetzeGewerbebau(true);
    const QString zuSpaet = QStringLiteral("Auslösung bei 1,45 × Iz zu spät");
    const QString keiner = QStringLiteral("Kein Schutzorgan mit Überlastschutz");
    struct Fall {
        const char *name;
        double oben; // gL fuse above (0: none)
        short typ;
        double i0, ir, ix, k;
        short status; // 0: passes
        double is;    // -1: no value
        const QString *worte;
    };
    const Fall faelle[] = {
        {"I> 20 A", 0, 1, 20, 63, 20, 0.14, 0, 20, nullptr},
        {"I> 21 A", 0, 1, 21, 63, 21, 0.14, St::Ueberstromschutz, 21, nullptr},
        {"I> 25 A", 0, 1, 25, 63, 25, 0.14, St::Ueberstromschutz, 25, nullptr},
        {"I> 22 A above Ir 16 A", 0, 1, 22, 16, 22, 0.14, St::Ueberstromschutz, 22, nullptr},
        {"I0 30 A", 0, 2, 30, 63, 0, 0.14, St::Ueberstromschutz, 30, nullptr},
        {"k 0,14", 0, 2, 20, 20, 0, 0.14, 0, 20, nullptr},
        {"k 200", 0, 2, 20, 20, 0, 200, St::Ueberstromschutz, 20, &zuSpaet},
        {"I> 0", 0, 1, 16, 16, 0, 0.14, St::Ueberstromschutz, -1, &keiner},
        {"I> 0 under gL 25 A", 25, 1, 16, 16, 0, 0.14, St::Ueberstromschutz, 25, nullptr},
        {"I> 22 A under gL 20 A", 20, 1, 22, 63, 22, 0.14, 0, 20, nullptr},
        {"I> 24 A under gL 20 A", 20, 1, 24, 63, 24, 0.14, 0, 20, nullptr},
        {"I> 24,2 A under gL 20 A", 20, 1, 24.2, 63, 24.2, 0.14, 0, 20, nullptr},
        {"I> 25 A under gL 20 A", 20, 1, 25, 63, 25, 0.14, 0, 20, nullptr},
        {"I> 40 A under gL 20 A", 20, 1, 40, 63, 40, 0.14, 0, 20, nullptr},
        {"k 200 under gL 20 A", 20, 2, 20, 20, 0, 200, 0, 20, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        NeuesNetz();
        qint32 A = haupt, B = -1;
        if (f.oben > 0) {
            const qint32 z = Strang(haupt, Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &A, 100);
            el<clsSicherung>(Geraet(z, KlassenID::Sicherung)).Nennstrom(f.oben);
        }
        const qint32 z = Strang(A, Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &B, 20);
        el<clsLeistungsschalter>(Geraet(z, KlassenID::Leistungsschalter))
            .Set_Parameter(f.typ, f.i0, f.ir, f.ix, 10, 250, 10, 0.02, f.k);
        EXPECT_TRUE(Pruefen());
        auto &kabel = el<clsLeitung>(Geraet(z, KlassenID::Leitung));
        EXPECT_EQ(kabel.Status(), f.status);
        EXPECT_EQ(OK(modRQCalc::PruefUeberstromschutz), f.status == 0);
        EXPECT_DOUBLE_EQ(modRQCalc::IsDerLeitung(n(), kabel), f.is);
        EXPECT_EQ(modRQCalc::UeberlastHinweis(n(), kabel), f.worte ? *f.worte : QString());
    }
}

TEST_F(UeberstromTest, WohnhausFesteVerbraucherHelfenNicht)
{
    qint32 v = -1;
    const qint32 z = Strang(haupt, Einphasig(1), {KlassenID::Hausanschlusskasten}, 0.01, &v, 10);
    el<clsSicherung>(Geraet(z, KlassenID::Hausanschlusskasten)).Nennstrom(16);
    b().Last(v, Einphasig(1), 1 * n().Un0(), 1, true);
    EXPECT_TRUE(Pruefen());
    EXPECT_EQ(St(Geraet(z, KlassenID::Leitung)), St::Ueberstromschutz);
    EXPECT_TRUE(info.gezeigt.empty());
}

} // namespace
