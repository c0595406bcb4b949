#include "KatalogFixture.h"
#include "ZweigFixture.h"
#include "clsLeistungsschalter.h"
#include "clsMotorschutz.h"
#include "modSchutzGlobal.h"
#include "modSelektivitaet.h"

#include <algorithm>
#include <functional>
#include <cmath>
#include <limits>

using namespace zweigtest;

namespace {

// The catalogue's characteristics object, recording every trip-time request.
class AufzeichnendeKennlinien : public clsQZSchutzkennlinie {
public:
    struct Anfrage {
        double I;
        qint32 id;
    };
    std::vector<Anfrage> anfragen;
    qint32 GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax, qint32 lngSicherungID) override
    {
        anfragen.push_back({dblI, lngSicherungID});
        return clsQZSchutzkennlinie::GetAusschaltzeit(dblI, dblTMin, dblTMax, lngSicherungID);
    }
};

class AufzeichnenderSchutz : public _clsQZSchutz {
public:
    AufzeichnendeKennlinien k;
    _clsQZSchutzkennlinie *oSchutzkennlinien() override { return &k; }
    bool Init(IVTRQErrPtnr *, IVTRQProjekt *) override { return true; }
};

// A selectivity table in a file of its own.
class SelektivTabelle {
public:
    kxp::DbVerbindung cnn;
    explicit SelektivTabelle(const QString &datei)
    {
        QFile f(datei);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.close();
        EXPECT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        EXPECT_TRUE(kxp::SqlAusfuehren(cnn, kxpgrid::SelektivTabelleSql()));
    }
    void Zeile(const QString &nsoCh, double nsoIn, const QString &vsoCh, double vsoIn, const QVariant &ikgrenz)
    {
        EXPECT_TRUE(kxp::SqlAusfuehren(
            cnn, QStringLiteral("INSERT INTO Selektiv (NSOCh, NSOIn, VSOCh, VSOIn, Ikgrenz) VALUES (?, ?, ?, ?, ?)"),
            {nsoCh, nsoIn, vsoCh, vsoIn, ikgrenz}));
    }
};

} // namespace

// Main board -> branch 1 (output 1) -> board B -> branch 2 -> board C, all three-phase.
class SelektivTest : public ZweigTest {
protected:
    qint32 z1 = -1, bB = -1, z2 = -1, bC = -1;
    void SetUp() override
    {
        ZweigTest::SetUp();
        z1 = ZweigAmAbgang(1, {});
        bB = Neu(KlassenID::Verteilung);
        EXPECT_TRUE(n().Connect(z1, bB, 1));
        el<clsVerteilung>(bB).AddAbgang_Ende();
        z2 = Neu(KlassenID::Zweig);
        EXPECT_TRUE(n().Connect(bB, z2, 1));
        zw(z2).Set_Verschaltung(2, {false, true, true, true}, 1);
        bC = Neu(KlassenID::Verteilung);
        EXPECT_TRUE(n().Connect(z2, bC, 1));
        el<clsVerteilung>(board).Set_KurzschlussstromMax(6000, 5000, 8000);
        el<clsVerteilung>(bB).Set_KurzschlussstromMax(1000, 1100, 1200);
    }
    // A device of the class with its rated current (and catalogue key for the fuse family).
    qint32 Geraet(short klasse, double in, qint32 sicherungID = 0, const QString &ch = QStringLiteral("gL"))
    {
        const qint32 id = Neu(klasse);
        if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
            s->Nennstrom(in);
            s->SicherungID(sicherungID);
            s->Charakteristik(ch);
        } else if (auto *ls = dynamic_cast<clsLeistungsschalter *>(n().GetObjectByID(id, false))) {
            ls->Set_Parameter(1, in, in, in, 10, 10 * in, 300, 0.02, 0.14);
        }
        return id;
    }
    clsSchutzgeraet &sg(qint32 id) { return el<clsSchutzgeraet>(id); }
};

TEST_F(SelektivTest, UeberstromschutzOhneFehlerstromschutzschalter)
{
    struct Fall { std::vector<short> klassen; bool schutz; };
    const Fall faelle[] = {
        {{8}, false}, {{KlassenID::Klemme, KlassenID::Leitung, KlassenID::Zaehler}, false}, {{}, false},
        {{8, 7}, true}, {{KlassenID::Motorschutzschalter}, true}, {{KlassenID::Leistungsschalter}, true},
        {{6}, true}, {{10}, true}, {{12}, true}, {{13}, true}, {{18}, true},
    };
    for (const Fall &f : faelle) {
        std::vector<qint32> ids;
        for (short k : f.klassen)
            ids.push_back(Neu(k));
        zw(z1).Set_ZweigObjects(ids);
        EXPECT_EQ(zw(z1).isUeberstromschutz(), f.schutz) << f.klassen.size();
    }
}

TEST_F(SelektivTest, StaffelungVonDerLastZurEinspeisung)
{
    const qint32 f63 = Geraet(7, 63), f35 = Geraet(7, 35), ls16 = Geraet(10, 16);
    zw(z1).Set_ZweigObjects({f63, Neu(KlassenID::Leitung)});
    zw(z2).Set_ZweigObjects({f35, Neu(KlassenID::Klemme), ls16});
    double strom = 0, minimum = 0;
    qint32 start = 0;
    EXPECT_TRUE(zw(z2).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_EQ(strom, 35);
    EXPECT_EQ(start, ls16);
    EXPECT_TRUE(zw(z1).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_EQ(strom, 63);
    EXPECT_EQ(minimum, 16);
    EXPECT_EQ(start, ls16);
    for (qint32 id : {f63, f35, ls16})
        EXPECT_LE(n().GetObjectByID(id, false)->Status(), 0);
}

TEST_F(SelektivTest, StaffelungVerletztMarkiertDasErsteGeraetDesWegs)
{
    const qint32 f25 = Geraet(7, 25), f35 = Geraet(7, 35);
    zw(z2).Set_ZweigObjects({f25, f35}); // 25 A upstream of 35 A
    double strom = 0, minimum = 0;
    qint32 start = 0;
    EXPECT_FALSE(zw(z2).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_EQ(n().GetObjectByID(f35, false)->Status(), 5);
    EXPECT_NE(n().GetObjectByID(f25, false)->Status(), 5);
    EXPECT_EQ(start, f35);
    // Across branches: the walk's first device (in the lower branch) is marked.
    const qint32 f16 = Geraet(7, 16), f10 = Geraet(7, 10);
    zw(z2).Set_ZweigObjects({f16});
    zw(z1).Set_ZweigObjects({f10});
    strom = minimum = 0;
    start = 0;
    EXPECT_TRUE(zw(z2).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_FALSE(zw(z1).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_EQ(n().GetObjectByID(f16, false)->Status(), 5);
    // A branch with a residual-current device only leaves the carried values alone.
    zw(z1).Set_ZweigObjects({Geraet(8, 0.03)});
    strom = 40;
    minimum = 20;
    start = 77;
    EXPECT_TRUE(zw(z1).StaffelungSchutzorganePruefung(&n(), strom, minimum, start));
    EXPECT_EQ(strom, 40);
    EXPECT_EQ(minimum, 20);
    EXPECT_EQ(start, 77);
}

TEST_F(SelektivTest, FehlerstromNachPhasenzahlDesZweigs)
{
    el<clsVerteilung>(board).Set_KurzschlussstromMax(6000, 5000, 8000);
    const qint32 g = Geraet(7, 16);
    zw(z1).Set_ZweigObjects({g});
    struct Fall { LeiterFlags l; double ik; };
    const Fall faelle[] = {{{false, true, true, true}, 8000}, {{false, true, true, false}, 6000},
                           {{false, false, true, false}, 6000}};
    for (const Fall &f : faelle) {
        zw(z1).Set_Verschaltung(2, f.l, 1);
        EXPECT_EQ(clsZweig::Fehlerstrom(n(), *n().GetObjectByID(g, false)), f.ik);
    }
    el<clsVerteilung>(board).Set_KurzschlussstromMax(6000, 9000, 1000);
    zw(z1).Set_Verschaltung(2, {false, true, true, false}, 1);
    EXPECT_EQ(clsZweig::Fehlerstrom(n(), *n().GetObjectByID(g, false)), 9000);
    zw(z1).Set_Verschaltung(2, {false, true, true, true}, 1);
    EXPECT_EQ(clsZweig::Fehlerstrom(n(), *n().GetObjectByID(g, false)), 6000);
}

TEST_F(SelektivTest, KennlinienvergleichTastetDieStroemeAb)
{
    kxptest::TempUmgebung umgebung;
    kxp::KopiereDatendateien();
    AufzeichnenderSchutz schutz;
    ASSERT_TRUE(schutz.k.OpenKennlinienDatabase());
    kxpgrid::SetzeSchutz(&schutz);
    const qint32 u = Geraet(7, 160, kat::NH00_gL_160), d = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
    zw(z1).Set_ZweigObjects({u, d});
    const double ik = 1000;
    const bool selektiv = clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), ik);
    kxpgrid::SetzeSchutz(nullptr);
    const auto &a = schutz.k.anfragen;
    ASSERT_GE(a.size(), 4u);
    ASSERT_EQ(a.size() % 2, 0u);
    const size_t n2 = a.size() / 2;
    // First pass: the downstream device, loaded on the first sample; second pass the upstream one.
    EXPECT_EQ(a[0].id, kat::LS_B_16);
    EXPECT_EQ(a[n2].id, kat::NH00_gL_160);
    for (size_t j = 0; j < n2; ++j) {
        if (j > 0) {
            EXPECT_EQ(a[j].id, -1);
            EXPECT_EQ(a[n2 + j].id, -1);
            EXPECT_NEAR(a[j].I / a[j - 1].I, 1.005, 1e-12);
        }
        EXPECT_EQ(a[n2 + j].I, a[j].I); // the same samples in both passes
    }
    EXPECT_DOUBLE_EQ(a[0].I, 1.3 * 16);
    EXPECT_LE(a[n2 - 1].I, ik);
    EXPECT_GT(a[n2 - 1].I * 1.005, ik);
    // B16 miniature breaker below a 160 A fuse-link: selective up to 1 kA by the curves; not up
    // to 8 kA, where both clear within a few milliseconds.
    EXPECT_TRUE(selektiv);
    EXPECT_FALSE(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), 8000));
    // 1.3 x In above the fault current: no sample, no request, not selective.
    schutz.k.anfragen.clear();
    kxpgrid::SetzeSchutz(&schutz);
    EXPECT_FALSE(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), 20));
    // A fault current that is not a finite number is refused: no sample, no request, not selective
    // (an infinite one would otherwise be sampled without end), with and without the kept
    // comparisons of a check run.
    for (const double falsch : {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN()}) {
        EXPECT_FALSE(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), falsch));
        clsZweig::KennlinienVergleichMerken merken;
        EXPECT_FALSE(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), falsch));
    }
    kxpgrid::SetzeSchutz(nullptr);
    EXPECT_TRUE(schutz.k.anfragen.empty());
}

// A device whose catalogue key names no curve is never loaded: loading it would raise the
// catalogue's failure report in the middle of a plant check. The comparison proves nothing.
TEST_F(SelektivTest, GeraetOhneKatalogkurveWirdNichtGeladen)
{
    kxptest::TempUmgebung umgebung;
    kxp::KopiereDatendateien();
    AufzeichnenderSchutz schutz;
    ASSERT_TRUE(schutz.k.OpenKennlinienDatabase());
    kxpgrid::SetzeSchutz(&schutz);
    kxpguard::SetzeErrPtnr(&err);
    for (qint32 ohne : {0, 999999}) {
        for (bool untenOhne : {true, false}) {
            const qint32 u = Geraet(7, 160, untenOhne ? kat::NH00_gL_160 : ohne);
            const qint32 d = Geraet(10, 16, untenOhne ? ohne : kat::LS_B_16, QStringLiteral("B"));
            zw(z1).Set_ZweigObjects({u, d});
            schutz.k.anfragen.clear();
            err.Aufrufe.clear();
            EXPECT_FALSE(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), 1000))
                << ohne << " " << untenOhne;
            const auto &a = schutz.k.anfragen;
            EXPECT_EQ(std::count_if(a.begin(), a.end(), [&](const auto &r) { return r.id == ohne; }), 0);
            EXPECT_TRUE(err.Aufrufe.isEmpty()) << ohne << " " << untenOhne;
        }
    }
    kxpguard::SetzeErrPtnr(nullptr);
    kxpgrid::SetzeSchutz(nullptr);
}

// A pair with a device without its curve is not selective, whichever of the two lacks it: the
// table's row for its characteristic and rated current does not stand in for the curve.
TEST_F(SelektivTest, PaarMitGeraetOhneKennlinieNichtSelektiv)
{
    Katalog kat;
    kxpguard::SetzeErrPtnr(&err);
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    tab.Zeile(QStringLiteral("B"), 16, QStringLiteral("gL"), 160, 1e6);
    for (qint32 ohne : {0, 999999}) {
        for (bool untenOhne : {true, false}) {
            const qint32 f160 = Geraet(7, 160, untenOhne ? kat::NH00_gL_160 : ohne);
            const qint32 ls16 = Geraet(10, 16, untenOhne ? ohne : kat::LS_B_16, QStringLiteral("B"));
            zw(z1).Set_ZweigObjects({f160});
            zw(z2).Set_ZweigObjects({ls16});
            qint32 start = f160;
            err.Aufrufe.clear();
            EXPECT_FALSE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn)) << ohne << " " << untenOhne;
            EXPECT_EQ(sg(ls16).SelektivitaetStatus(), 3);
            // The device without its curve is named with the reason (status 23), the other one of
            // the pair is not selective (16).
            EXPECT_EQ(n().GetObjectByID(ls16, false)->Status(), untenOhne ? 23 : 16);
            EXPECT_EQ(n().GetObjectByID(f160, false)->Status(), untenOhne ? 0 : 23);
            EXPECT_TRUE(err.Aufrufe.isEmpty());
        }
    }
    // With both curves the same pair is selective (by the curves or the table's row).
    const qint32 f160 = Geraet(7, 160, kat::NH00_gL_160);
    const qint32 ls16 = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
    zw(z1).Set_ZweigObjects({f160});
    zw(z2).Set_ZweigObjects({ls16});
    qint32 start = f160;
    EXPECT_TRUE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    kxpguard::SetzeErrPtnr(nullptr);
}

TEST_F(SelektivTest, SelektivitaetStatusJePaar)
{
    Katalog kat;
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    // Upper branch: 160 A fuse-link. Lower branch: B16 breaker, then a 63 A fuse-link below it.
    const qint32 f160 = Geraet(7, 160, kat::NH00_gL_160);
    const qint32 ls16 = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
    const qint32 f63 = Geraet(7, 63, kat::NH00_gL_63);
    zw(z1).Set_ZweigObjects({f160});
    zw(z2).Set_ZweigObjects({ls16, f63});
    qint32 start = 0;
    EXPECT_TRUE(zw(z1).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(start, f160);
    EXPECT_EQ(sg(f160).SelektivitaetStatus(), 0); // no upstream partner: unchanged
    EXPECT_FALSE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(start, f63);
    EXPECT_EQ(sg(ls16).SelektivitaetStatus(), 1);
    EXPECT_LE(n().GetObjectByID(ls16, false)->Status(), 0);
    EXPECT_EQ(sg(f63).SelektivitaetStatus(), 3);
    EXPECT_EQ(n().GetObjectByID(f63, false)->Status(), 16);

    // The table shows the failing pair selective when its limit reaches the fault current.
    const double ik = clsZweig::Fehlerstrom(n(), *n().GetObjectByID(f63, false));
    ASSERT_EQ(ik, 1200);
    struct Fall { QVariant ikgrenz; qint32 status; };
    const Fall faelle[] = {{ik, 2}, {ik + 500, 2}, {ik - 1, 3}, {QVariant(), 3}};
    for (const Fall &f : faelle) {
        ASSERT_TRUE(kxp::SqlAusfuehren(tab.cnn, QStringLiteral("DELETE FROM Selektiv")));
        tab.Zeile(QStringLiteral("gL"), 63, QStringLiteral("B"), 16, f.ikgrenz);
        n().GetObjectByID(f63, false)->Status(0);
        start = f160;
        EXPECT_EQ(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn), f.status == 2);
        EXPECT_EQ(sg(f63).SelektivitaetStatus(), f.status) << f.ikgrenz.toString().toStdString();
        EXPECT_EQ(n().GetObjectByID(f63, false)->Status(), f.status == 2 ? 0 : 16);
    }
    // A device that already carries an error keeps its code.
    n().GetObjectByID(f63, false)->Status(5);
    start = f160;
    EXPECT_FALSE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(n().GetObjectByID(f63, false)->Status(), 5);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(SelektivTest, ErstesPaarNichtSelektivMachtDenZweigNichtSelektiv)
{
    Katalog kat;
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    const qint32 ls16 = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
    const qint32 f63 = Geraet(7, 63, kat::NH00_gL_63);
    const qint32 f160 = Geraet(7, 160, kat::NH00_gL_160);
    // 63 A below the B16 fails; 160 A below the 63 A is selective: the branch is still not selective.
    zw(z2).Set_ZweigObjects({f63, f160});
    qint32 start = ls16;
    zw(z1).Set_ZweigObjects({ls16});
    EXPECT_FALSE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(sg(f63).SelektivitaetStatus(), 3);
    EXPECT_EQ(start, f160);
    // A branch with a residual-current device only: True, nothing written, the start unchanged.
    const qint32 rcd = Geraet(8, 0.03, kat::FI_30mA);
    zw(z2).Set_ZweigObjects({rcd});
    start = f63;
    EXPECT_TRUE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(start, f63);
    EXPECT_EQ(sg(rcd).SelektivitaetStatus(), 0);
}

TEST_F(SelektivTest, TabelleFragtLeistungsschalterMitFragezeichen)
{
    Katalog kat;
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    // A breaker (I> 400 A, 10 s) below a 63 A fuse-link cannot be selective by the curves.
    const qint32 f63 = Geraet(7, 63, kat::NH00_gL_63);
    const qint32 ls = Geraet(KlassenID::Leistungsschalter, 400);
    zw(z1).Set_ZweigObjects({f63});
    zw(z2).Set_ZweigObjects({ls});
    ASSERT_EQ(sg(ls).Nennstrom(), 400);
    tab.Zeile(QStringLiteral("????"), 400, QStringLiteral("gL"), 63, 99999);
    qint32 start = f63;
    EXPECT_TRUE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(sg(ls).SelektivitaetStatus(), 2);
    // 1.3 x In above the fault current: no curve sample; the table alone decides.
    el<clsVerteilung>(bB).Set_KurzschlussstromMax(40, 40, 40);
    const qint32 f35 = Geraet(7, 35, kat::NH00_gL_35);
    zw(z2).Set_ZweigObjects({f35});
    tab.Zeile(QStringLiteral("gL"), 35, QStringLiteral("gL"), 63, 40);
    start = f63;
    EXPECT_TRUE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
    EXPECT_EQ(sg(f35).SelektivitaetStatus(), 2);
}

TEST_F(SelektivTest, TabellenfehlerGehtAnDenFehlerpartner)
{
    Katalog kat;
    const QString datei = kat.umgebung.Datei(QStringLiteral("ohneTabelle.sqlite"));
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    const qint32 f63 = Geraet(7, 63, kat::NH00_gL_63);
    const qint32 f100 = Geraet(7, 100, kat::NH00_gL_100);
    zw(z1).Set_ZweigObjects({f63});
    zw(z2).Set_ZweigObjects({f100}); // 100 A below 63 A: the curves cannot show selectivity
    qint32 start = f63;
    err.antwort = 1; // go on with the next statement
    EXPECT_FALSE(zw(z2).SelektivitaetPruefung(&n(), start, cnn));
    ASSERT_FALSE(err.Aufrufe.isEmpty());
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsZweig"), QStringLiteral("SelektivitaetPruefung_DB")));
    EXPECT_EQ(sg(f100).SelektivitaetStatus(), 3);
}

TEST(Selektivitaetstabelle, GenauerTrefferMitGebundenenWerten)
{
    kxptest::TempUmgebung umgebung;
    SelektivTabelle tab(umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    tab.Zeile(QStringLiteral("B"), 16, QStringLiteral("gL"), 63, 4500);
    tab.Zeile(QStringLiteral("B"), 16, QStringLiteral("gL"), 50, 3000);
    tab.Zeile(QStringLiteral("C'x"), 10, QStringLiteral("gL"), 63, 1200);
    tab.Zeile(QStringLiteral("????"), 16, QStringLiteral("gL"), 63, QVariant());
    struct Fall { QString n; double in; QString v; double vin; double ik; };
    const Fall faelle[] = {
        {"B", 16, "gL", 63, 4500}, {"B", 16, "gL", 50, 3000}, {"B", 16.5, "gL", 63, -1},
        {"C", 16, "gL", 63, -1},   {"gL", 63, "B", 16, -1},   {"C'x", 10, "gL", 63, 1200},
        {"????", 16, "gL", 63, -1}, {"B' OR '1'='1", 16, "gL", 63, -1},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(kxpgrid::SelektivGrenzstrom(tab.cnn, f.n, f.in, f.v, f.vin), f.ik) << f.n.toStdString();
    kxp::DbVerbindung leer;
    const QString datei = umgebung.Datei(QStringLiteral("leer.sqlite"));
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::WriteOnly));
    d.close();
    ASSERT_TRUE(kxp::OeffneDatei(datei, leer, true));
    EXPECT_THROW(kxpgrid::SelektivGrenzstrom(leer, "B", 16, "gL", 63), kxp::KxpFehler);
}

// Two circuit breakers: downstream I> 100 A / 50 ms, upstream I> 300 A / 0.3 s and I>> 1000 A /
// 10 ms. The downstream breaker counts with its upper edge (certain from 1.2 x 100 A = 120 A:
// 50 ms), the upstream one with its lower edge: its I>> may act from 0.8 x 1000 A = 800 A within
// 10 ms, faster than the 50 ms below. Selective up to 790 A (the upstream breaker waits 0.3 s),
// not up to 850 A.
TEST_F(SelektivTest, LeistungsschalterUntenAbDemNullkommaachtfachen)
{
    const qint32 d = Neu(KlassenID::Leistungsschalter), u = Neu(KlassenID::Leistungsschalter);
    el<clsLeistungsschalter>(d).Set_Parameter(1, 100, 100, 100, 0.05, 1e6, 10, 0.02, 0.14);
    el<clsLeistungsschalter>(u).Set_Parameter(1, 300, 300, 300, 0.3, 1000, 10, 0.02, 0.14);
    for (auto [ik, selektiv] : {std::pair{790.0, true}, std::pair{850.0, false}})
        EXPECT_EQ(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), ik),
                  selektiv)
            << ik;
}

// An upstream release that trips at once counts from the lower edge of its band, 0.8 x its setting
// (IEC 60947-2; by its Annex A a pair that trips together there is not selective), whatever the
// downstream device does. A breaker needs about 10 ms to break: a stage delayed by no more than
// 10 ms trips together with the device below; one delayed by 50 ms is compared by its times.
// - B16 under a breaker I> 100 A / 0.3 s, I>> 400 A: at once from 0.8 x 400 A = 320 A. Below it
//   the B16 clears in its instantaneous band before the 0.3 s of I> (from 0.8 x 100 A = 80 A):
//   selective at 300 A. With 10 ms the B16 is not faster than 10 ms at 2 kA and 6 kA either.
// - a breaker I> 100 A / 50 ms (certain from 1.2 x 100 A = 120 A) under a breaker I> 300 A / 0.3 s,
//   I>> 1000 A: at once from 0.8 x 1000 A = 800 A; selective at 790 A. With 10 ms the upstream
//   I>> may act within 10 ms from 800 A, faster than the 50 ms below: 850 A not selective.
// - a breaker I> 100 A / 50 ms, I>> 500 A / 0 ms (at once from 1.2 x 500 A = 600 A, counted
//   0.01 s) under a breaker I> 300 A / 0.3 s, I>> 1000 A with t>> 0, 4, 5, 10 ms: at once from
//   800 A, so at 2 and 5 kA not selective. With 50 ms: from 130 A the lower breaker needs 50 ms
//   (0.01 s from 600 A) against 0.3 s above from 240 A and 50 ms from 800 A: selective. Before,
//   5 and 10 ms read selective.
// - B6 under a motor-protection switch class 10, Ie 25 A, short-circuit release 13 x 25 A = 325 A:
//   at once from 0.8 x 325 A = 260 A; at 250 A the thermal release's lower edge
//   13.5 s / (250 / 25 - 1) x 1.84 = 2.76 s lies far above the B6's instantaneous trip (5 x 6 A =
//   30 A): selective. With the release switched off there is nothing that trips at once, and
//   1000 A is compared as before (selective).
// Before, every sample below 5 ms was skipped and the pairs with 0 ms read selective throughout.
TEST_F(SelektivTest, SofortAusloesendesVorgeschaltetesGeraetIstNichtSelektiv)
{
    Katalog kat;
    struct Fall {
        const char *name;
        std::function<qint32()> unten, oben;
        std::vector<std::pair<double, bool>> ik; // fault current, selective
    };
    const auto ls = [this](double ix, double tx, double ixx, double txx) {
        return [this, ix, tx, ixx, txx] {
            const qint32 id = Neu(KlassenID::Leistungsschalter);
            el<clsLeistungsschalter>(id).Set_Parameter(1, ix, ix, ix, tx, ixx, txx, 0.02, 0.14);
            return id;
        };
    };
    const auto mss = [this](bool kurzschlussschutz) {
        return [this, kurzschlussschutz] {
            const qint32 id = Neu(KlassenID::Motorschutzschalter);
            el<clsMotorschutz>(id).Set_Parameter(QStringLiteral("10"), 25, 25, kurzschlussschutz, 13, 1.6, 5);
            return id;
        };
    };
    const auto lsb = [this](double in, qint32 id) {
        return [this, in, id] { return Geraet(10, in, id, QStringLiteral("B")); };
    };
    const Fall faelle[] = {
        {"B16 under I>> 400 A / 0 ms", lsb(16, kat::LS_B_16), ls(100, 0.3, 400, 0),
         {{300, true}, {319, true}, {320, false}, {2000, false}, {6000, false}}},
        {"B16 under I>> 400 A / 10 ms", lsb(16, kat::LS_B_16), ls(100, 0.3, 400, 10),
         {{300, true}, {2000, false}, {6000, false}}},
        {"breaker under I>> 1000 A / 0 ms", ls(100, 0.05, 1e6, 10), ls(300, 0.3, 1000, 0),
         {{790, true}, {800, false}, {850, false}, {5000, false}}},
        {"breaker under I>> 1000 A / 10 ms", ls(100, 0.05, 1e6, 10), ls(300, 0.3, 1000, 10),
         {{790, true}, {850, false}}},
        {"undelayed breaker under t>> 0 ms", ls(100, 0.05, 500, 0), ls(300, 0.3, 1000, 0),
         {{2000, false}, {5000, false}}},
        {"undelayed breaker under t>> 4 ms", ls(100, 0.05, 500, 0), ls(300, 0.3, 1000, 4),
         {{2000, false}, {5000, false}}},
        {"undelayed breaker under t>> 5 ms", ls(100, 0.05, 500, 0), ls(300, 0.3, 1000, 5),
         {{2000, false}, {5000, false}}},
        {"undelayed breaker under t>> 10 ms", ls(100, 0.05, 500, 0), ls(300, 0.3, 1000, 10),
         {{2000, false}, {5000, false}}},
        {"undelayed breaker under t>> 50 ms", ls(100, 0.05, 500, 0), ls(300, 0.3, 1000, 50),
         {{2000, true}, {5000, true}}},
        {"B6 under motor protection", lsb(6, kat::LS_B_6), mss(true), {{250, true}, {260, false}, {1000, false}}},
        {"B6 under motor protection without release", lsb(6, kat::LS_B_6), mss(false), {{1000, true}}},
    };
    for (const Fall &f : faelle) {
        const qint32 d = f.unten(), u = f.oben();
        for (const auto &[ik, selektiv] : f.ik)
            EXPECT_EQ(clsZweig::KennlinienSelektiv(*n().GetObjectByID(d, false), *n().GetObjectByID(u, false), ik),
                      selektiv)
                << f.name << " at " << ik << " A";
    }
}

// In the check the selectivity table does not stand in where the upstream release trips at once:
// a row for the B16 under the breaker ("????", rated current I> = 100 A) that reaches the fault
// current 1200 A (the largest of the feeding board's Ik1max 1000 A and Ik3max 1200 A for the
// three-phase branch) shows nothing for I>> 400 A delayed 0 or 10 ms (a breaker needs about
// 10 ms to break: both trip together from 0.8 x 400 A = 320 A). Delayed 50 ms the pair is
// selective by the characteristics: the B16 clears within 0.02 s from its instantaneous
// current 5 x 16 A = 80 A, faster than the 50 ms above from 320 A and the 0.3 s of I> from 80 A.
TEST_F(SelektivTest, TabelleStehtNichtFuerSofortAusloesungEin)
{
    Katalog kat;
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    tab.Zeile(QStringLiteral("B"), 16, QStringLiteral("????"), 100, 5000);
    for (auto [txx, status] : {std::pair{0.0, 3}, std::pair{10.0, 3}, std::pair{50.0, 1}}) {
        SCOPED_TRACE(txx);
        const qint32 q = Neu(KlassenID::Leistungsschalter);
        el<clsLeistungsschalter>(q).Set_Parameter(1, 100, 100, 100, 0.3, 400, txx, 0.02, 0.14);
        const qint32 b16 = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
        zw(z1).Set_ZweigObjects({q});
        zw(z2).Set_ZweigObjects({b16});
        ASSERT_EQ(clsZweig::Fehlerstrom(n(), *n().GetObjectByID(b16, false)), 1200);
        qint32 start = q;
        EXPECT_EQ(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn), status != 3);
        EXPECT_EQ(sg(b16).SelektivitaetStatus(), status);
        EXPECT_EQ(n().GetObjectByID(b16, false)->Status(), status == 3 ? 16 : 0);
    }
}

// A downstream device that trips at once counts with the 0.01 s the disconnection check gives it
// (a device needs about 10 ms to break), not skipped as a time below the compared range. Under
// NH00 gL 160 A, whose lower band reaches 5.8 ms at 6 kA and 4.0 ms at 10 kA:
// - a motor-protection switch class 10, Ie 25 A, release 13 x 25 A = 325 A, trips at once from
//   1.2 x 325 A = 390 A: at 6 and 10 kA the fuse may melt first, not selective. At 1 and 3 kA the
//   fuse needs more than 10 ms (0.44 s at 1 kA) and the thermal band below 390 A (at least 5.01 s)
//   lies under the fuse's: selective;
// - the same switch without its release counts above 390 A with the upper edge of its thermal
//   band, as the disconnection check does: 13.5 s / (1000 / 25 - 1) x 4.59 = 1.59 s, raised to
//   5.01 s, at 1 kA, where the fuse melts from 0.44 s: not selective;
// - a breaker I> 100 A / 50 ms, I>> 500 A / 0 ms trips at once from 600 A: at 6 and 10 kA not
//   selective; at 1 kA its 50 ms and 0.01 s stay below the fuse's 0.44 s: selective.
// Before, the switch's 1e7 s and the breaker's 0 s were skipped and every case read selective.
TEST_F(SelektivTest, SofortAusloesendesNachgeordnetesGeraetZaehltMitZehnMillisekunden)
{
    Katalog kat;
    const qint32 gl160 = Geraet(KlassenID::Sicherung, 160, kat::NH00_gL_160);
    const auto mss = [this](bool kurzschlussschutz) {
        const qint32 id = Neu(KlassenID::Motorschutzschalter);
        el<clsMotorschutz>(id).Set_Parameter(QStringLiteral("10"), 25, 25, kurzschlussschutz, 13, 1.6, 5);
        return id;
    };
    const qint32 mit = mss(true), ohne = mss(false), q = Neu(KlassenID::Leistungsschalter);
    el<clsLeistungsschalter>(q).Set_Parameter(1, 100, 100, 100, 0.05, 500, 0, 0.02, 0.14);
    const struct {
        const char *name;
        qint32 unten;
        double ik;
        bool selektiv;
    } faelle[] = {
        {"switch", mit, 1000, true},        {"switch", mit, 3000, true},   {"switch", mit, 6000, false},
        {"switch", mit, 10000, false},      {"switch without release", ohne, 1000, false},
        {"breaker", q, 1000, true},         {"breaker", q, 6000, false},   {"breaker", q, 10000, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(clsZweig::KennlinienSelektiv(*n().GetObjectByID(f.unten, false), *n().GetObjectByID(gl160, false),
                                               f.ik),
                  f.selektiv)
            << f.name << " at " << f.ik << " A";
}

// An upstream device that cannot trip at any sample up to the fault current is selective there,
// whatever the downstream device does (IEC 60947-2 Annex A):
// - a B16 under a breaker I> 250 A / 10 s whose I>> (20 x 250 A = 5 kA) lies far above: at 180 A
//   every sample from 1.3 x 16 A = 20.8 A lies below the I> stage's lower edge 0.8 x 250 A = 200 A
//   (no trip, 1e10 s): selective; at 1000 A the samples from 200 A compare 10 s above the B16 as
//   before: selective;
// - a B6 under a motor-protection switch with Ie 25 A at 20 A: every sample from 1.3 x 6 A = 7.8 A
//   lies at or below Ie, where the thermal release does not trip: selective.
// Before, no sample was compared at 180 A and 20 A, and the breaker and the motor protection have
// no table row: "nicht selektiv".
TEST_F(SelektivTest, NichtAusloesendesVorgeschaltetesGeraetIstSelektiv)
{
    Katalog kat;
    SelektivTabelle tab(kat.umgebung.Datei(kxpgrid::SelektivitaetDateiName()));
    const qint32 q = Neu(KlassenID::Leistungsschalter);
    el<clsLeistungsschalter>(q).Set_Parameter(1, 250, 250, 250, 10, 5000, 300, 0.02, 0.14);
    const qint32 m = Neu(KlassenID::Motorschutzschalter);
    el<clsMotorschutz>(m).Set_Parameter(QStringLiteral("10"), 25, 25, true, 13, 1.6, 5);
    const qint32 b16 = Geraet(10, 16, kat::LS_B_16, QStringLiteral("B"));
    const qint32 b6 = Geraet(10, 6, kat::LS_B_6, QStringLiteral("B"));
    const struct {
        qint32 oben, unten;
        double ik;
    } faelle[] = {{q, b16, 180}, {q, b16, 1000}, {m, b6, 20}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.oben << " at " << f.ik << " A");
        EXPECT_TRUE(
            clsZweig::KennlinienSelektiv(*n().GetObjectByID(f.unten, false), *n().GetObjectByID(f.oben, false), f.ik));
        // In the check: selective by the characteristics.
        zw(z1).Set_ZweigObjects({f.oben});
        zw(z2).Set_ZweigObjects({f.unten});
        el<clsVerteilung>(bB).Set_KurzschlussstromMax(f.ik, f.ik, f.ik);
        qint32 start = f.oben;
        EXPECT_TRUE(zw(z2).SelektivitaetPruefung(&n(), start, tab.cnn));
        EXPECT_EQ(sg(f.unten).SelektivitaetStatus(), 1);
    }
}

// A downstream breaker clears a delayed stage after its delay and the 0.01 s it needs to break,
// as it clears an undelayed stage after 0.01 s; a delay stored below 0 (an old plan) trips at
// once, 0.01 s, as the disconnection check reads it. The breaker below: I> 100 A / 2 s (2.01 s
// from 1.2 x 100 A = 120 A, below the fuse's lower band up to 600 A, 3.4 s there), I>> 500 A /
// 50 ms (certain from 1.2 x 500 A = 600 A): 0.06 s from 600 A.
// - under NH00 gL 160 A at 2 kA, where the fuse's lower band is 52.6 ms: 0.06 s >= 52.6 ms, not
//   selective; at 1 kA the fuse melts from 0.44 s: selective (0.06 s < 0.44 s);
// - under a breaker I> 300 A / 20 s (above the 2.01 s of I> below), I>> 1000 A delayed
//   55 ms (may act from 0.8 x 1000 A = 800 A): at 2 kA 0.06 s >= 0.055 s, not selective; delayed
//   70 ms: 0.06 s < 0.07 s, selective;
// - I>> 500 A delayed 5 and 10 ms (0.015 s, 0.02 s) under I>> 1000 A delayed 11 ms: not
//   selective at 2 kA;
// - I>> 500 A delayed -5 ms and -1000 ms under gL 160 A: at once, 0.01 s, where the fuse's lower
//   band is 5.8 ms at 6 kA and 4.0 ms at 10 kA: not selective, as with 0 ms.
// Before, the delayed stages counted their bare delay (50 ms, 5 ms read 0.01 s) and read selective,
// and a negative delay gave a time below the compared range and was skipped: selective.
TEST_F(SelektivTest, VerzoegerteStufeUntenZaehltMitIhrerAusschaltzeit)
{
    Katalog kat;
    const qint32 gl160 = Geraet(KlassenID::Sicherung, 160, kat::NH00_gL_160);
    const auto ls = [this](double ix, double tx, double ixx, double txx) {
        const qint32 id = Neu(KlassenID::Leistungsschalter);
        el<clsLeistungsschalter>(id).Set_Parameter(1, ix, ix, ix, tx, ixx, txx, 0.02, 0.14);
        return id;
    };
    const qint32 d50 = ls(100, 2, 500, 50), d5 = ls(100, 2, 500, 5), d10 = ls(100, 2, 500, 10),
                 dm5 = ls(100, 2, 500, -5), dm1000 = ls(100, 2, 500, -1000), d0 = ls(100, 2, 500, 0);
    const qint32 u55 = ls(300, 20, 1000, 55), u70 = ls(300, 20, 1000, 70), u11 = ls(300, 20, 1000, 11);
    const struct {
        const char *name;
        qint32 unten, oben;
        double ik;
        bool selektiv;
    } faelle[] = {
        {"50 ms under gL 160 A", d50, gl160, 2000, false}, {"50 ms under gL 160 A", d50, gl160, 1000, true},
        {"50 ms under 55 ms", d50, u55, 2000, false},       {"50 ms under 70 ms", d50, u70, 2000, true},
        {"5 ms under 11 ms", d5, u11, 2000, false},         {"10 ms under 11 ms", d10, u11, 2000, false},
        {"-5 ms under gL 160 A", dm5, gl160, 6000, false},  {"-5 ms under gL 160 A", dm5, gl160, 10000, false},
        {"-1000 ms under gL 160 A", dm1000, gl160, 6000, false},
        {"-1000 ms under gL 160 A", dm1000, gl160, 10000, false},
        {"0 ms under gL 160 A", d0, gl160, 6000, false},    {"0 ms under gL 160 A", d0, gl160, 10000, false},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(clsZweig::KennlinienSelektiv(*n().GetObjectByID(f.unten, false), *n().GetObjectByID(f.oben, false),
                                               f.ik),
                  f.selektiv)
            << f.name << " at " << f.ik << " A";
}
