// A breaker mounted in a board layout made three-pole in its own dialog (the fuse-family dialog of
// the protective-device component, with the catalogue as shipped), asked as the layout editor asks
// before it stores: the dialog proposes one module per pole, the width stored is the proposal, and
// a width that would reach the neighbour is refused with the dialog shown again. In the dialog
// shown again the proposal's floor is still the width the plan holds, so a refused pole choice can
// be taken back; a width typed before the refusal stays typed.
#include "HostFixture.h"
#include "SicherungWahl.h"
#include "ZweigGeraeteDialoge.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "clsVAPVerteilerfeld.h"
#include "clsVerteilerplan.h"
#include "clsZweig.h"
#include "fpNumFeld.h"
#include "frmSicherung.h"
#include "modVTGlobal.h"
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// A catalogue device of the fuse family as a plan stores it: kind, design, characteristic, rated
// current (for a residual-current device the rated residual current), the device's rated current
// of a residual-current device, the residual current of a combined device, poles and modules per
// device.
struct Geraet {
    short klasse;
    const char *bauform, *charakteristik;
    double strom, nennstrom2, fehlerstrom;
    qint16 pole;
    float ple;
};
constexpr Geraet B16{KlassenID::Leitungsschutzschalter, "LS", "B", 16, 0, 0, 1, 1};

class AufbauplanPole : public hosttest::HostTest {
protected:
    std::unique_ptr<_clsQZSchutz> schutz = ErzeugeQZSchutz();
    clsNetz netz;
    clsVerteilerplan *plan = nullptr;
    qint32 q1 = -1, q2 = -1;
    qint32 m_vp = -1, m_feld = -1;


    // Puts the device, named `name`, on the rail of the field at x (on the row's device band).
    qint32 Setze(const Geraet &g, const char *name, float x)
    {
        clsNetzElementPtr e = netz.CreateObject(g.klasse, QString(), -1, true);
        if (netz.InsertObject(e) < 0)
            return -1;
        auto &s = dynamic_cast<clsSicherung &>(*e);
        SicherungWerte w = s.Werte();
        _clsQZSchutzkennlinie &k = *schutz->oSchutzkennlinien();
        const bool offen = k.OpenKennlinienDatabase();
        bool gefunden = offen && kxpguard::SicherungAusKatalog(k, QString::fromLatin1(g.bauform),
                                                               QString::fromLatin1(g.charakteristik), g.strom, w);
        if (gefunden && g.fehlerstrom > 0) {
            // The residual-current part of a combined device, as its dialog stores it.
            const auto teile = kxpguard::KatalogEintraege(k.rsFI_Fuer_LS(w.lngSicherungID), QStringLiteral("ID2"),
                                                          QStringLiteral("IBEMESSUNG2"));
            const int i = teile ? kxpguard::EintragMitNennstrom(*teile, g.fehlerstrom) : -1;
            gefunden = i >= 0;
            if (gefunden) {
                w.strChrakteristik_X = QStringLiteral("FI");
                w.lngSicherungID_X = (*teile)[size_t(i)].lngID;
                w.dblNennstrom_X = g.fehlerstrom;
                w.dblNennstrom2_X = w.dblNennstrom;
            }
        }
        if (offen)
            k.CloseKennlinienDatabase();
        EXPECT_TRUE(gefunden) << g.bauform << ' ' << g.charakteristik << ' ' << g.strom << ' ' << g.fehlerstrom;
        w.dblNennstrom2 = g.nennstrom2;
        w.strBezeichnung = QString::fromLatin1(name);
        w.intAnzahlPole = g.pole;
        w.sngPLE = g.ple;
        w.blnReiheneinbau = true;
        s.Uebernehmen(w);
        e->VerteilerplanID(m_vp);
        e->VAPReferenz(m_feld);
        e->Set_VAPPosition(x, 85);
        return e->ID();
    }

    // Board UV with a branch of two one-pole B16 breakers of 1 PLE, mounted side by side on the
    // rail of a field at (10, 10), 300 x 250 mm, one row of 12 PLE: the rail runs from
    // 10 + (250 - 216) / 2 = 27 to 243, the row's device band from 10 + (300 - 150) / 2 = 85.
    // Q1 at x 100 (100..118), Q2 at x 118.
    void SetUp() override
    {
        HostTest::SetUp();
        kxp::KopiereDatendateien();
        kxpgrid::SetzeSchutz(schutz.get());
        ASSERT_TRUE(netz.Create());
        kxpgrid::SetzeAktuellesNetz(&netz);
        const qint32 zweig = netz.AddObject(KlassenID::Zweig, QStringLiteral("Zuleitung UV"), -1, -1, QString());
        const qint32 uv = netz.AddObject(KlassenID::Verteilung, QStringLiteral("UV"), -1, -1, QString());
        ASSERT_TRUE(netz.Connect(NetzID::Hauptverteilung, zweig, 1));
        ASSERT_TRUE(netz.Connect(zweig, uv, 1));
        const qint32 vp = netz.VP_Add(QStringLiteral("UV1"), QStringLiteral("UV1"), -1);
        plan = netz.VP_ByID(vp);
        ASSERT_TRUE(plan);
        const qint32 feld = plan->VAP_AddObject(VAPKlasse::Verteilerfeld, QStringLiteral("Feld 1"), -1);
        auto *f = dynamic_cast<clsVAPVerteilerfeld *>(plan->VAP_GetObjectByID(feld));
        ASSERT_TRUE(f);
        f->Set_Position(10, 10);
        f->Set_HoeheBreite(300, 250);
        f->Set_Param(1, 12);
        m_vp = vp;
        m_feld = feld;
        q1 = Setze(B16, "Q1", 100);
        q2 = Setze(B16, "Q2", 118);
        ASSERT_GE(q1, 0);
        ASSERT_GE(q2, 0);
    }
    void TearDown() override
    {
        kxpgrid::SetzeAktuellesNetz(nullptr);
        kxpgrid::SetzeSchutz(nullptr);
        hosttest::HostTest::TearDown();
    }
    // Opens the dialog of device `id` (Q1 unless named) with the layout's check; each showing is
    // answered by the next of `antworten` and then confirmed with OK, unless the answer ended it
    // itself (the PLE field as each answer leaves it is recorded); a showing beyond them is
    // recorded as it opens and cancelled.
    bool Bearbeiten(const std::vector<std::function<void(frmSicherung &)>> &antworten, QStringList &abgelehnt,
                    std::vector<double> &gezeigt, qint32 id = -1)
    {
        QObject ctx;
        std::function<void(size_t)> naechste = [&](size_t i) {
            kxptest::BeiModalemFenster(&ctx, [&, i](QWidget *fenster) {
                auto *d = qobject_cast<frmSicherung *>(fenster);
                ASSERT_TRUE(d);
                if (i >= antworten.size()) {
                    gezeigt.push_back(d->Masse.fpPLE->Value());
                    QTest::mouseClick(d->cmdCancel, Qt::LeftButton);
                    return;
                }
                naechste(i + 1);
                antworten[i](*d);
                gezeigt.push_back(d->Masse.fpPLE->Value());
                if (d->isVisible())
                    QTest::mouseClick(d->cmdOk, Qt::LeftButton);
            });
        };
        naechste(0);
        const VAPEinbaupruefung pruefung = [&](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
            if (plan->VAP_GeraetAenderbar(e, h, b, reihe, &grund))
                return true;
            abgelehnt << grund;
            return false;
        };
        return kxpgrid::SchutzgeraetBearbeiten(*netz.GetObjectByID(id < 0 ? q1 : id, false), pruefung);
    }
    double Breite(qint32 id)
    {
        double h = 0, w = 0;
        netz.GetObjectByID(id, false)->Get_VAPHoeheBreite(h, w);
        return w;
    }
    SicherungWerte Werte(qint32 id) { return dynamic_cast<clsSicherung &>(*netz.GetObjectByID(id, false)).Werte(); }
    qint16 Pole(qint32 id) { return Werte(id).intAnzahlPole; }
};

// The pole list set to `pole` poles with the keyboard, as a planner does.
void WaehlePole(frmSicherung &d, int pole)
{
    d.cmbPole->setFocus();
    const int ziel = d.cmbPole->findData(pole);
    ASSERT_GE(ziel, 0) << pole;
    while (d.cmbPole->currentIndex() != ziel)
        QTest::keyClick(d.cmbPole, d.cmbPole->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
}
void DreiPolig(frmSicherung &d) { WaehlePole(d, 3); }

// The PLE field written over with the keyboard.
void TippePLE(frmSicherung &d, const QString &text)
{
    QLineEdit *e = d.Masse.fpPLE->Eingabe();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, text);
}

} // namespace

TEST_F(AufbauplanPole, ThreePolesBesideTheNeighbourAreRefusedWithRoomStored)
{
    QStringList abgelehnt;
    std::vector<double> gezeigt;
    // Beside Q2: three modules (100..154) would reach over Q2 (118..136). Refused, the dialog
    // opens again with the three poles chosen; cancelled there, nothing is stored.
    EXPECT_FALSE(Bearbeiten({[](frmSicherung &d) { DreiPolig(d); }}, abgelehnt, gezeigt));
    EXPECT_EQ(abgelehnt, QStringList{QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")})
        << abgelehnt.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gezeigt, (std::vector<double>{3, 3}));
    EXPECT_EQ(Pole(q1), 1);
    EXPECT_EQ(Breite(q1), 18.0);

    // With Q2 at x 200 the three modules have room: 3 PLE, 54 mm, stored.
    netz.GetObjectByID(q2, false)->Set_VAPPosition(200, 85);
    abgelehnt.clear();
    gezeigt.clear();
    EXPECT_TRUE(Bearbeiten({[](frmSicherung &d) { DreiPolig(d); }}, abgelehnt, gezeigt));
    EXPECT_TRUE(abgelehnt.isEmpty());
    EXPECT_EQ(Pole(q1), 3);
    EXPECT_EQ(Breite(q1), 54.0);
}

TEST_F(AufbauplanPole, ATypedWidthIsKept)
{
    netz.GetObjectByID(q2, false)->Set_VAPPosition(200, 85);
    QStringList abgelehnt;
    std::vector<double> gezeigt;
    // 2 PLE typed, then three poles chosen: 2 PLE (36 mm) stored as typed.
    EXPECT_TRUE(Bearbeiten({[](frmSicherung &d) {
                                QLineEdit *e = d.Masse.fpPLE->Eingabe();
                                e->setFocus();
                                e->selectAll();
                                QTest::keyClicks(e, QStringLiteral("2"));
                                DreiPolig(d);
                            }},
                           abgelehnt, gezeigt));
    EXPECT_EQ(gezeigt, std::vector<double>{2});
    EXPECT_EQ(Pole(q1), 3);
    EXPECT_EQ(Breite(q1), 36.0);
}

// Each kind of the fuse family, stored with the width "*" gives for its poles and a one-pole B16
// (Q4) right beside it, at x 160 + width. More poles propose more modules (a miniature circuit
// breaker and the residual-current kinds one per pole, NH fuses up to 63 A and the selective main
// breaker 1,5 per pole): refused, the dialog comes again with them. Back to the stored poles it
// proposes the stored width again (not the refused one), and OK stores the device as it was but for
// the equipment identifier typed in the refused showing.
struct Rueckweg {
    const char *was;
    Geraet geraet;
    int mehrPole;
    double mehrPLE;
};

void PrintTo(const Rueckweg &r, std::ostream *os) { *os << r.was; }

class AufbauplanPoleZurueck : public AufbauplanPole, public ::testing::WithParamInterface<Rueckweg> {};

TEST_P(AufbauplanPoleZurueck, ARefusedPoleChoiceTakenBackStoresTheStoredWidth)
{
    const Geraet &g = GetParam().geraet;
    const qint32 q3 = Setze(g, "Q3", 160);
    ASSERT_GE(q3, 0);
    ASSERT_GE(Setze(B16, "Q4", 160 + g.ple * 18), 0);
    SicherungWerte erwartet = Werte(q3);
    erwartet.strBMK = QStringLiteral("-F3");
    QStringList abgelehnt;
    std::vector<double> gezeigt;
    EXPECT_TRUE(Bearbeiten({[&](frmSicherung &d) {
                                QTest::keyClicks(d.txtBMK, QStringLiteral("-F3"));
                                WaehlePole(d, GetParam().mehrPole);
                            },
                            [&](frmSicherung &d) {
                                EXPECT_EQ(d.txtBMK->text(), QStringLiteral("-F3"));
                                WaehlePole(d, g.pole);
                            }},
                           abgelehnt, gezeigt, q3));
    EXPECT_EQ(abgelehnt, QStringList{QStringLiteral("Überlappung mit Leitungsschutzschalter Q4")})
        << abgelehnt.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(gezeigt, (std::vector<double>{GetParam().mehrPLE, g.ple}));
    EXPECT_EQ(Werte(q3), erwartet);
    EXPECT_EQ(Pole(q3), g.pole);
    EXPECT_EQ(Breite(q3), g.ple * 18.0);
}

INSTANTIATE_TEST_SUITE_P(
    Schutzgeraete, AufbauplanPoleZurueck,
    ::testing::Values(
        Rueckweg{"LS", {KlassenID::Leitungsschutzschalter, "LS", "B", 16, 0, 0, 1, 1}, 3, 3},
        Rueckweg{"F", {KlassenID::Sicherung, "NH00", "gL", 63, 0, 0, 1, 1.5f}, 3, 4.5},
        Rueckweg{"HAK", {KlassenID::Hausanschlusskasten, "NH00", "gL", 63, 0, 0, 1, 1.5f}, 3, 4.5},
        Rueckweg{"FLT", {KlassenID::Sicherungslasttrenner, "NH00", "gL", 63, 0, 0, 1, 1.5f}, 3, 4.5},
        Rueckweg{"SHLS", {KlassenID::SelektiverHauptleitungsschutzschalter, "SHLS", "E", 50, 0, 0, 1, 1.5f}, 3, 4.5},
        Rueckweg{"FI", {KlassenID::Fehlerstromschutzschalter, "FI", "FI", 0.03, 40, 0, 2, 2}, 4, 4},
        Rueckweg{"LSFI", {KlassenID::KombinierterFILS, "LSFI", "B", 16, 0, 0.03, 2, 2}, 4, 4}),
    [](const ::testing::TestParamInfo<Rueckweg> &i) { return std::string(i.param.was); });

TEST_F(AufbauplanPole, AWidthTypedBeforeARefusalStaysTypedInTheNextShowing)
{
    QStringList abgelehnt;
    std::vector<double> gezeigt;
    // 2 PLE typed (100..136 over Q2 at 118): refused. Shown again, "3-polig" keeps the typed 2
    // (a proposal would give 3): refused again, then cancelled; nothing stored.
    EXPECT_FALSE(Bearbeiten({[](frmSicherung &d) { TippePLE(d, QStringLiteral("2")); }, DreiPolig}, abgelehnt,
                            gezeigt));
    EXPECT_EQ(gezeigt, (std::vector<double>{2, 2, 2}));
    EXPECT_EQ(abgelehnt, QStringList(2, QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")))
        << abgelehnt.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(Pole(q1), 1);
    EXPECT_EQ(Breite(q1), 18.0);
}

TEST_F(AufbauplanPole, AWidthTypedInTheShowingAfterARefusalIsStoredAsTyped)
{
    QStringList abgelehnt;
    std::vector<double> gezeigt;
    // "3-polig" proposes 3 PLE: refused beside Q2. Shown again, 1 typed and "2-polig" chosen: the
    // typed 1 stays, and two poles in one module (100..118) fit.
    EXPECT_TRUE(Bearbeiten({DreiPolig,
                            [](frmSicherung &d) {
                                TippePLE(d, QStringLiteral("1"));
                                WaehlePole(d, 2);
                            }},
                           abgelehnt, gezeigt));
    EXPECT_EQ(gezeigt, (std::vector<double>{3, 1}));
    EXPECT_EQ(abgelehnt.size(), 1);
    EXPECT_EQ(Pole(q1), 2);
    EXPECT_EQ(Breite(q1), 18.0);
}

// However the dialog shown again after a refusal is left without OK, nothing of the edit is
// stored, not even the poles taken back.
TEST_F(AufbauplanPole, TheDialogShownAgainLeftWithoutOkStoresNothing)
{
    const std::pair<const char *, std::function<void(frmSicherung &)>> wege[] = {
        {"Abbrechen", [](frmSicherung &d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }},
        {"Escape", [](frmSicherung &d) { QTest::keyClick(&d, Qt::Key_Escape); }},
        {"close box", [](frmSicherung &d) { d.close(); }},
    };
    const SicherungWerte vorher = Werte(q1);
    for (const auto &[weg, verlassen] : wege) {
        SCOPED_TRACE(weg);
        QStringList abgelehnt;
        std::vector<double> gezeigt;
        bool offen = true;
        EXPECT_FALSE(Bearbeiten({[](frmSicherung &d) {
                                     QTest::keyClicks(d.txtBMK, QStringLiteral("-F1"));
                                     DreiPolig(d);
                                 },
                                 [&](frmSicherung &d) {
                                     WaehlePole(d, 1);
                                     verlassen(d);
                                     offen = d.isVisible();
                                 }},
                                abgelehnt, gezeigt));
        EXPECT_FALSE(offen);
        EXPECT_EQ(gezeigt, (std::vector<double>{3, 1}));
        EXPECT_EQ(abgelehnt.size(), 1);
        EXPECT_EQ(Werte(q1), vorher);
    }
}
