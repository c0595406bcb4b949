// A cable whose protective or PEN conductor is smaller than its line conductors (NYCWY from
// 25 mm²: the concentric conductor) takes that conductor's own resistance in every single-pole
// fault loop; a cable of equal conductors computes as ever.
//
// The network of every case: the fixture's 630 kVA transformer (uk 6 %, Pk 6.3 kW, 400 V) behind
// a 500 MVA supply, a three-phase PEN feeder from the main board through an NH00 gL fuse and the
// cable to a board with a fixed load. Source at the low-voltage side, ohm:
//   ZQ = 1.1 · 400² / 500e6 = 3.52e-4, XQ = 0.995 ZQ = 3.5024e-4, RQ = 0.1 XQ = 3.5024e-5;
//   ZT = 6 · 400² / (100 · 630e3) = 0.0152381, RT = 6300 · 400² / 630e3² = 0.00253968,
//   XT = √(ZT² − RT²) = 0.0150250, R0T = RT, X0T = 0.95 XT = 0.0142737, R0Q = X0Q = 0.
// Cable (copper, IEC 60228 at 20 °C): R' 95 mm² 0.193, 50 mm² 0.387, 25 mm² 0.727, 16 mm² 1.15
// ohm/km, X' 0.08 ohm/km. Minimum current, factor k = 1.24, c = 0.95:
//   R = k r + RQ + RT, X = x + XQ + XT, R0 = k (r + 3 r0) + R0T, X0 = 4 x + X0T,
//   Ik1min = c √3 · 400 / |2R + R0 + j(2X + X0)| = 658.179 / |...|
// where r0 is the return conductor's resistance (IEC 60364-4-41 411.4.4: the loop through the line
// and the protective conductor as installed; Z(0) = Z_L + 3 Z_PE of the cable).
#include "IKabelmodul.h"
#include "KXPCable4.h"
#include "PruefFixture.h"
#include "modDB.h"

#include <QFile>

using namespace prueftest;

namespace {

class RueckleiterTest : public PruefTest {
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

    // Main board -> PEN feeder with the fuse and l m of the type at q mm² (r = R' l / 1000 and
    // x = 0.08 l / 1000 as the cable selection gives them) -> board with a 10 kW three-phase load.
    // Returns the board; the branch in *zweig.
    qint32 Zuleitung(const QString &typ, double q, double rStrich, double l, qint32 sicherung, double in,
                     qint32 *zweig = nullptr)
    {
        const Kabel k{rStrich * l / 1000, 0.08 * l / 1000, l, q, typ};
        const qint32 z = b().Zweig(haupt, Dreiphasig(2), {KlassenID::Sicherung}, &k);
        el<clsLeitung>(Geraet(z, KlassenID::Leitung)).Set_Parameter2(QStringLiteral("D"), 20, 1, 6, 1000);
        Katalogeintrag(Geraet(z, KlassenID::Sicherung), sicherung, in, QStringLiteral("gL"));
        const qint32 v = b().Verteilung(z);
        b().Last(v, Dreiphasig(2), 10000, 1, true);
        if (zweig)
            *zweig = z;
        return v;
    }
    double Zeit(qint32 v)
    {
        double t = 0;
        V(v).Get_Abschaltzeit(t);
        return t;
    }
    bool Pruefung5()
    {
        NurWaehlen({modRQCalc::PruefAbschaltbedingung});
        return n().Pruefung();
    }
};

} // namespace

// Check 5 in TN, both editions, 5 s for a board that feeds a fixed load (the fuse upstream feeds
// no socket outlet; above 32 A in 2007-06):
// - NYCWY 3x95/50, 400 m, gL 160: r = 0.0772, x = 0.032, r0 = 0.387 · 0.4 = 0.1548;
//   R = 0.098303, X = 0.047375, R0 = 1.24 (0.0772 + 0.4644) + RT = 0.674124, X0 = 0.142274;
//   |0.870729 + j0.237024| = 0.902413, Ik1min = 729.4 A; gL 160 needs about 21.7 s: fails.
//   (With the concentric conductor taken as 95 mm²: 1 047 A, 3.4 s, a pass.)
// - NYCWY 3x50/25, 300 m, gL 100: r = 0.1161, x = 0.024, r0 = 0.727 · 0.3 = 0.2181;
//   R = 0.146539, X = 0.039375, R0 = 0.957836, X0 = 0.110274; |1.250914 + j0.189024| = 1.265115,
//   Ik1min = 520.3 A; gL 100 needs about 9.2 s: fails. (As 50 mm²: 738 A, 1.8 s.)
// - NYCWY 3x95/50, 300 m, gL 160: r = 0.0579, x = 0.024, r0 = 0.1161; R = 0.074371, X = 0.039375,
//   R0 = 0.506228, X0 = 0.110274; |0.654969 + j0.189024| = 0.681699, Ik1min = 965.5 A; about
//   4.7 s: passes.
TEST_F(RueckleiterTest, AbschaltbedingungMitDemKonzentrischenLeiter)
{
    struct Fall {
        double q, rStrich, l;
        qint32 sicherung;
        double in, ik1min;
        bool faellt;
    };
    const Fall faelle[] = {
        {95, 0.193, 400, kat::NH00_gL_160, 160, 729.35, true},
        {50, 0.387, 300, kat::NH00_gL_100, 100, 520.25, true},
        {95, 0.193, 300, kat::NH00_gL_160, 160, 965.50, false},
    };
    for (const Fall &f : faelle)
        for (bool vdeNeu : {false, true}) {
            SCOPED_TRACE(std::to_string(f.q) + " mm², " + std::to_string(f.l) + " m, 2007: " + std::to_string(vdeNeu));
            NeuesNetz();
            kxpgrid::SetzeVDE_neu(vdeNeu);
            const qint32 v = Zuleitung(QStringLiteral("NYCWY 3x.."), f.q, f.rStrich, f.l, f.sicherung, f.in);
            EXPECT_TRUE(Pruefung5());
            EXPECT_NEAR(V(v).Kurzschlussstrom_min(), f.ik1min, f.ik1min * 0.01);
            EXPECT_EQ(V(v).Abschaltzeit_zul(), 5);
            EXPECT_EQ(Zeit(v) > 5, f.faellt) << Zeit(v);
            EXPECT_EQ(OK(modRQCalc::PruefAbschaltbedingung), !f.faellt);
            EXPECT_EQ(St(v) == St::Kurzschlussschutz, f.faellt) << St(v);
        }
}

// Cables of equal conductors keep their values to the last digit: r0 = r and R0 = 4 k r0 as ever.
// NYY-J 4x95, 400 m (the first case's circuit): R0 = 4 · 1.24 · 0.0772 + RT = 0.385452,
// |0.582057 + j0.237024| = 0.628466, Ik1min = 1 047.28 A. NYCWY 3x16 (concentric 16 mm²), 100 m:
// r = r0 = 0.115, x = 0.008; R = 0.145175, X = 0.023375, R0 = 0.572940, X0 = 0.046274;
// |0.863290 + j0.093024| = 0.868288, Ik1min = 758.02 A.
TEST_F(RueckleiterTest, GleicheLeiterRechnenWieBisher)
{
    struct Fall {
        QString typ;
        double q, rStrich, l, ik1min;
    };
    const Fall faelle[] = {
        {QStringLiteral("NYY-J 4x"), 95, 0.193, 400, 1047.277},
        {QStringLiteral("NYCWY 3x.."), 16, 1.15, 100, 758.021},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.typ.toStdString());
        NeuesNetz();
        qint32 z = -1;
        const qint32 v = Zuleitung(f.typ, f.q, f.rStrich, f.l, kat::NH00_gL_160, 160, &z);
        double r = 0, x = 0, r0 = 0, x0 = 0;
        el<clsLeitung>(Geraet(z, KlassenID::Leitung)).Get_Parameter(r, x, r0, x0);
        EXPECT_EQ(r, f.rStrich * f.l / 1000);
        EXPECT_EQ(r0, r);
        EXPECT_EQ(x0, x);
        double R = 0, X = 0, R0 = 0, X0 = 0;
        Z(z).GetKurzschlussImpedanzen(&n(), R, X, R0, X0, 1.24);
        EXPECT_EQ(R, r * 1.24);
        EXPECT_EQ(R0, 1.24 * 4 * r);
        EXPECT_EQ(X0, 4 * x);
        EXPECT_TRUE(Pruefung5());
        EXPECT_NEAR(V(v).Kurzschlussstrom_min(), f.ik1min, 0.001);
    }
}

// TT: the board's R_PE is the protective conductor of the cables on its path at 1.24, here the
// 50 mm² concentric conductor of NYCWY 3x95/50 over 100 m: 1.24 · 0.387 Ω/km · 0.1 km = 0.047988 Ω
// (not the line conductor's 1.24 · 0.193 · 0.1 = 0.023932 Ω).
TEST_F(RueckleiterTest, TTSchutzleiterwiderstandIstDerKonzentrischeLeiter)
{
    NeuesNetz(QStringLiteral("TT"));
    const qint32 v = Zuleitung(QStringLiteral("NYCWY 3x.."), 95, 0.193, 100, kat::NH00_gL_160, 160);
    for (bool vdeNeu : {false, true}) {
        kxpgrid::SetzeVDE_neu(vdeNeu);
        NurWaehlen({modRQCalc::PruefAbschaltbedingung});
        EXPECT_TRUE(n().Pruefung());
        EXPECT_NEAR(V(v).R_PE(), 0.047988, 1e-12) << vdeNeu;
    }
}

// A plan saved before holds NYCWY as "NYCWY 3x" with r0 = r in its row (0.0772 Ω for 3x95 over
// 400 m). Opened again, the cable takes the catalogue's type and its concentric conductor
// (0.387 · 0.4 = 0.1548 Ω), names it "NYCWY 3x95/50", and check 5 computes the 729 A of the first
// case above and fails. Saved again, the row keeps r and x for a program that reads r0 := r.
TEST_F(RueckleiterTest, FruehererPlanRechnetMitDemKonzentrischenLeiter)
{
    kxptest::TempUmgebung umgebung;
    const QString datei = umgebung.Datei(QStringLiteral("Projekt.sqlite"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));

    qint32 z = -1;
    const qint32 v = Zuleitung(QStringLiteral("NYY-J 4x"), 95, 0.193, 400, kat::NH00_gL_160, 160, &z);
    clsLeitung &l = el<clsLeitung>(Geraet(z, KlassenID::Leitung));
    qint32 fall = 1;
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn,
                                   QStringLiteral("INSERT INTO Leitung (VorAvevID, ObjektID, r, X, r0, x0, l, Bauart, "
                                                  "Querschnitt, Phasen, Anzahl, Strom_zul) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {fall, l.ID(), 0.0772, 0.032, 0.0772, 0.032, 400, QStringLiteral("NYCWY 3x"), 95,
                                    1, 1, 1000}));
    ASSERT_TRUE(l.Load(cnn, fall));
    QString typ;
    double q = 0, laenge = 0;
    qint32 anzahl = 0;
    l.Get_Leitungtyp(typ, q, laenge, anzahl);
    EXPECT_EQ(typ, QStringLiteral("NYCWY 3x.."));
    EXPECT_EQ(l.Get_LeitungText(), QStringLiteral("NYCWY 3x95/50 mm²"));
    double r = 0, x = 0, r0 = 0, x0 = 0;
    l.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0.0772);
    EXPECT_EQ(x, 0.032);
    EXPECT_DOUBLE_EQ(r0, 0.1548);
    EXPECT_EQ(x0, 0.032);

    EXPECT_TRUE(Pruefung5());
    EXPECT_NEAR(V(v).Kurzschlussstrom_min(), 729.35, 7.29);
    EXPECT_FALSE(OK(modRQCalc::PruefAbschaltbedingung));

    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Leitung"), {}));
    ASSERT_TRUE(l.Save(cnn, fall));
    auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT r, X, r0, Bauart FROM Leitung"), {});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Feld(QStringLiteral("r")).toDouble(), 0.0772);
    EXPECT_EQ(rs->Feld(QStringLiteral("X")).toDouble(), 0.032);
    EXPECT_DOUBLE_EQ(rs->Feld(QStringLiteral("r0")).toDouble(), 0.1548);
    EXPECT_EQ(rs->Feld(QStringLiteral("Bauart")).toString(), QStringLiteral("NYCWY 3x.."));
}

// The single-phase voltage drop |Z + Z_N| and the load flow's neutral take the return conductor
// where the wiring is PEN, the line conductor's core with N and PE. NYCWY 3x95/50 over 100 m:
// Z = 0.0193 + j0.008, Z_PEN = 0.0387 + j0.008. At the branch's current limit 160 A, 400 V:
// PEN:    |0.058 + j0.016| = 0.060166, 160 · 100 · 0.060166 / 400 · √3 = 4.168 %;
// N + PE: |0.0386 + j0.016| = 0.041785, 2.895 %.
TEST_F(RueckleiterTest, EinphasigerSpannungsfallNurAmPENMitDemKonzentrischenLeiter)
{
    struct Fall {
        short pen;
        double rN, du;
    };
    for (const Fall &f : {Fall{2, 0.0387, 4.168}, Fall{0, 0.0193, 2.895}}) {
        SCOPED_TRACE(f.pen);
        NeuesNetz();
        const Kabel k{0.0193, 0.008, 100, 95, QStringLiteral("NYCWY 3x..")};
        const qint32 z = b().Zweig(haupt, Einphasig(1, f.pen), {KlassenID::Sicherung}, &k);
        const qint32 v = b().Verteilung(z);
        V(v).Set_Strombegrenzung(160);
        EXPECT_NEAR(Z(z).Spannungsfall(&n()), f.du, 0.001);
        std::array<double, 4> r{}, x{};
        Z(z).Get_Impedanzen(&n(), r, x);
        EXPECT_DOUBLE_EQ(r[0], f.rN);
        EXPECT_EQ(r[1], 0.0193);
        EXPECT_EQ(x[0], 0.008);
    }
}
