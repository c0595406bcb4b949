// The shipped selectivity table against the shipped device curves, and the keeping of comparison
// verdicts during a selectivity check.
#include "PruefFixture.h"
#include "modDB.h"
#include "modSelektivitaet.h"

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

// Up to its limit current every table row is confirmed by the characteristics of every catalogue
// device pair with the row's keys.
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

} // namespace
