// The shipped selectivity table against the shipped device curves, and the keeping of comparison
// verdicts during a selectivity check.
#include "PruefFixture.h"
#include "modDB.h"
#include "modSelektivitaet.h"

#include <algorithm>
#include <vector>

using namespace prueftest;

namespace {

class SelektivDatenTest : public PruefTest {
protected:
    // A device of the class with the catalogue entry, in a branch of its own.
    clsSicherung &Geraet_(short klasse, qint32 id, double in, const QString &ch)
    {
        const qint32 z = b().Zweig(haupt, Dreiphasig(0), {klasse});
        const qint32 g = Geraet(z, klasse);
        Katalogeintrag(g, id, in, ch);
        return el<clsSicherung>(g);
    }
};

// The rows the rule of gG fuse-links gives: both gL, 16 A and above, the upstream rating at least
// two steps of the R10 series (one R5 step) higher, 35 A counted as 40 A downstream and as 32 A
// upstream.
bool GGRegelzeile(const QString &nch, double nin, const QString &vch, double vin)
{
    static const std::vector<double> r10 = {16, 20, 25, 32, 40, 50, 63, 80, 100, 125, 160, 200, 250, 315, 400, 500, 630};
    const auto stelle = [&](double in) { return std::find(r10.begin(), r10.end(), in) - r10.begin(); };
    const auto d = stelle(nin == 35 ? 40 : nin), u = stelle(vin == 35 ? 32 : vin);
    return nch == QStringLiteral("gL") && vch == QStringLiteral("gL") && d < std::ssize(r10) && u < std::ssize(r10) &&
           u >= d + 2;
}

// Up to its limit current every table row from the curves is confirmed by the characteristics of
// every catalogue device pair with the row's keys (the rows of the gG rule come from the standard).
TEST_F(SelektivDatenTest, GrenzstromVonDenKennlinienBestaetigt)
{
    kxp::DbVerbindung sel, kat;
    ASSERT_TRUE(kxp::OeffneDatei(QStringLiteral(KXP_DATA_OUT_DIR "/Selektivitaet.sqlite"), sel, true));
    ASSERT_TRUE(kxp::OeffneDatei(QStringLiteral(KXP_DATA_OUT_DIR "/Schutzmodul.sqlite"), kat, true));
    auto zeilen = kxp::Recordset::Lies(sel, QStringLiteral("SELECT NSOCh, NSOIn, VSOCh, VSOIn, Ikgrenz FROM Selektiv "
                                                            "WHERE rowid % 37 = 0 ORDER BY rowid"),
                                       {});
    ASSERT_TRUE(zeilen);
    ASSERT_GT(zeilen->RecordCount(), 20);
    const auto geraete = [&](const QString &ch, double in) {
        std::vector<std::pair<short, qint32>> r; // class, catalogue ID
        auto rs = kxp::Recordset::Lies(kat,
                                       QStringLiteral("SELECT ID, BAUFORMKENNUNG FROM SICHERUNG WHERE CHARAKTERISTIK = ? "
                                                      "AND IBEMESSUNG = ? AND BAUFORMKENNUNG <> 'FI'"),
                                       {ch, in});
        for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
            const QString bau = rs->Feld(1).toString();
            const short klasse = bau == QStringLiteral("LS")     ? KlassenID::Leitungsschutzschalter
                                 : bau == QStringLiteral("LSFI") ? KlassenID::KombinierterFILS
                                 : bau == QStringLiteral("SHLS") ? KlassenID::SelektiverHauptleitungsschutzschalter
                                                                 : KlassenID::Sicherung;
            r.emplace_back(klasse, rs->Feld(0).toInt());
        }
        return r;
    };
    int paare = 0;
    for (zeilen->MoveFirst(); !zeilen->IsEOF(); zeilen->MoveNext()) {
        const QString nch = zeilen->Feld(0).toString(), vch = zeilen->Feld(2).toString();
        const double nin = zeilen->Feld(1).toDouble(), vin = zeilen->Feld(3).toDouble();
        const double ik = zeilen->Feld(4).toDouble();
        EXPECT_DOUBLE_EQ(kxpgrid::SelektivGrenzstrom(sel, nch, nin, vch, vin), ik);
        if (GGRegelzeile(nch, nin, vch, vin))
            continue;
        for (auto [kd, idd] : geraete(nch, nin))
            for (auto [ku, idu] : geraete(vch, vin)) {
                clsSicherung &d = Geraet_(kd, idd, nin, nch);
                clsSicherung &u = Geraet_(ku, idu, vin, vch);
                EXPECT_TRUE(clsZweig::KennlinienSelektiv(d, u, ik))
                    << nch.toStdString() << nin << " " << idd << " unter " << vch.toStdString() << vin << " " << idu
                    << " bis " << ik;
                ++paare;
            }
    }
    EXPECT_GT(paare, 20);
}

TEST_F(SelektivDatenTest, GemerkteVergleicheGeltenNurFuerGleichePaare)
{
    clsSicherung &d = Geraet_(KlassenID::Leitungsschutzschalter, kat::LS_B_16, 16, QStringLiteral("B"));
    clsSicherung &u = Geraet_(KlassenID::Sicherung, kat::NH00_gL_63, 63, QStringLiteral("gL"));
    const bool klein = clsZweig::KennlinienSelektiv(d, u, 200);
    const bool gross = clsZweig::KennlinienSelektiv(d, u, 20000);
    ASSERT_NE(klein, gross);
    {
        clsZweig::KennlinienVergleichMerken merken;
        EXPECT_EQ(clsZweig::KennlinienSelektiv(d, u, 200), klein);
        EXPECT_EQ(clsZweig::KennlinienSelektiv(d, u, 20000), gross);
        {
            clsZweig::KennlinienVergleichMerken innen; // an inner scope keeps the outer's verdicts
        }
        EXPECT_EQ(clsZweig::KennlinienSelektiv(d, u, 200), klein);
        // Another upstream rating is another pair.
        u.Nennstrom(16);
        u.SicherungID(kat::DII_gL_16);
        EXPECT_FALSE(clsZweig::KennlinienSelektiv(d, u, 200));
        u.Nennstrom(63);
        u.SicherungID(kat::NH00_gL_63);
        EXPECT_EQ(clsZweig::KennlinienSelektiv(d, u, 200), klein);
    }
}


// A kept pair answers every fault current, in any order, as a comparison of its own would: below
// and above the current where the verdict changes, and for pairs that are never selective.
TEST_F(SelektivDatenTest, GemerkterVerlaufUrteiltWieDerEigeneVergleich)
{
    struct Paar {
        short kd;
        qint32 idd;
        double ind;
        const char *chd;
        short ku;
        qint32 idu;
        double inu;
    };
    const Paar paare[] = {
        {KlassenID::Leitungsschutzschalter, kat::LS_B_16, 16, "B", KlassenID::Sicherung, kat::NH00_gL_63, 63},
        {KlassenID::Sicherung, kat::NH00_gL_35, 35, "gL", KlassenID::Sicherung, kat::NH00_gL_160, 160},
        {KlassenID::Sicherung, kat::NH00_gL_63, 63, "gL", KlassenID::Sicherung, kat::NH00_gL_63, 63},
        {KlassenID::Leitungsschutzschalter, kat::LS_B_16, 16, "B", KlassenID::Sicherung, kat::NH00_gL_35, 35},
    };
    int wechsel = 0;
    for (const Paar &p : paare) {
        clsSicherung &d = Geraet_(p.kd, p.idd, p.ind, QString::fromLatin1(p.chd));
        clsSicherung &u = Geraet_(p.ku, p.idu, p.inu, QStringLiteral("gL"));
        // Fault currents from below the first sample up to 30 kA in a mixed order, and the two
        // currents around each change of the verdict.
        std::vector<double> ik{500, 15, 20000, 1000, 84, 5000, 150, 300, 2500, 30000, 700, 60};
        bool vorher = clsZweig::KennlinienSelektiv(d, u, 10);
        for (double i = 10; i < 30000; i *= 1.02) {
            const bool jetzt = clsZweig::KennlinienSelektiv(d, u, i * 1.02);
            if (jetzt != vorher) {
                ik.insert(ik.begin() + static_cast<long>(ik.size() / 2), {i * 1.02, i});
                ++wechsel;
            }
            vorher = jetzt;
        }
        std::vector<bool> eigen;
        for (double i : ik)
            eigen.push_back(clsZweig::KennlinienSelektiv(d, u, i));
        clsZweig::KennlinienVergleichMerken merken;
        for (size_t k = 0; k < ik.size(); ++k)
            EXPECT_EQ(clsZweig::KennlinienSelektiv(d, u, ik[k]), eigen[k])
                << p.idd << " unter " << p.idu << " bei " << ik[k] << " A";
    }
    // At least one pair changes its verdict within the currents.
    EXPECT_GT(wechsel, 0);
}

// The shipped table's limits of everyday pairs, each computed by hand:
// - C16 behind a selective main breaker E 63 A, B16 behind E 35 A: the main breaker's lower band
//   holds back to 0.03 s from its delayed tripping current (5 In = 315 A, 175 A) and then falls
//   along its tail to 0.01 s at 25 kA; the 16 A breaker clears within 0.02 s from its instantaneous
//   current (160 A, 80 A) and within 0.01 s from 6 kA on. The two meet only where the main
//   breaker's curve ends: the last sample at or below 25 kA, 1.3 x 16 A x 1.005^1421 = 24,890.7 A.
// - C16 behind gL 63 A: the fuse's lower band falls from 0.1 s at Imin(0.1 s) = 450 A to 0.01 s
//   at 450 A x sqrt(10), t = 0.1 s x (450 A / I)^2; the C16's upper band runs from (160 A, 0.02 s)
//   to (6 kA, 0.01 s), t = 0.02 s x (I / 160 A)^-0.191. They cross at 1,222 A; the last sample
//   before is 1,217.8 A.
// - gL 63 A behind gL 100 A, gL 16 A behind gL 25 A, gL 35 A behind gL 63 A (35 A counts as 40 A
//   downstream): the upstream rating lies one R5 step higher, so the gG rule holds up to the
//   breaking capacity, 50 kA.
// - A selective main breaker behind a gG fuse: no public statement of the selectivity its device
//   standard gives towards an upstream fuse was found, so these rows come from the bands alone
//   (the band comparison cannot see the breaker's current limitation). The breaker's upper band
//   runs (typical times) through 500 s at 2 In, 60 s at 4 In, 25 s at 6.25 In, drops there to
//   0.3 s and falls along its tail to 0.1 s at 25 kA; the fuse's lower band runs on straight
//   log-log lines from the non-fusing current 1.25 In at the conventional time (2 h) through
//   Imin(10 s) to Imin(0.1 s) (100 A: 290 A, 820 A; 160 A: 460 A, 1,450 A).
//   E 35 A behind gL 100 A: tail t = 0.3 s x (I / 218.75 A)^-0.2318 against
//   t = 0.1 s x (820 A / I)^4.431; they cross at 678.6 A, the last sample before is
//   1.3 x 35 A x 1.005^541 = 675.85 A.
//   E 63 A behind gL 100 A: t = 500 s x (I / 126 A)^-3.059 against t = 10 s x (290 A / I)^7.818,
//   both about 93 s where they cross at 217.8 A, before the breaker's drop; last sample 217.69 A.
//   E 63 A behind gL 160 A: tail t = 0.3 s x (I / 393.75 A)^-0.2647 against
//   t = 0.1 s x (1,450 A / I)^4.011; they cross at 1,185 A, last sample 1,180.67 A.
TEST_F(SelektivDatenTest, GrenzstroemeAlltaeglicherPaare)
{
    kxp::DbVerbindung sel;
    ASSERT_TRUE(kxp::OeffneDatei(QStringLiteral(KXP_DATA_OUT_DIR "/Selektivitaet.sqlite"), sel, true));
    struct Fall {
        const char *nch;
        double nin;
        const char *vch;
        double vin, grenze, toleranz;
    };
    const Fall faelle[] = {
        {"C", 16, "E", 63, 24890.7, 0.1},  {"B", 16, "E", 35, 24890.7, 0.1},  {"C", 16, "gL", 63, 1217.8, 0.1},
        {"gL", 63, "gL", 100, 50000, 0},   {"gL", 16, "gL", 25, 50000, 0},    {"gL", 35, "gL", 63, 50000, 0},
        {"E", 35, "gL", 100, 675.85, 0.1}, {"E", 63, "gL", 100, 217.69, 0.1}, {"E", 63, "gL", 160, 1180.67, 0.1},
    };
    for (const Fall &f : faelle)
        EXPECT_NEAR(kxpgrid::SelektivGrenzstrom(sel, QString::fromLatin1(f.nch), f.nin, QString::fromLatin1(f.vch), f.vin),
                    f.grenze, f.toleranz)
            << f.nch << f.nin << " behind " << f.vch << f.vin;
    // One R10 step is not enough for the rule (gL 16 A behind gL 20 A, gL 32 A behind gL 35 A,
    // which counts as 32 A upstream), nor is a rating below 16 A (gL 10 A behind gL 16 A).
    for (const auto &[nin, vin] : {std::pair{16.0, 20.0}, std::pair{32.0, 35.0}, std::pair{10.0, 16.0}})
        EXPECT_LT(kxpgrid::SelektivGrenzstrom(sel, QStringLiteral("gL"), nin, QStringLiteral("gL"), vin), 50000)
            << nin << " " << vin;
}

} // namespace
