// A breaker mounted in a board layout made three-pole in its own dialog (the fuse-family dialog of
// the protective-device component, with the catalogue as shipped), asked as the layout editor asks
// before it stores: the dialog proposes one module per pole, the width stored is the proposal, and
// a width that would reach the neighbour is refused with the dialog shown again.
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

class AufbauplanPole : public hosttest::HostTest {
protected:
    std::unique_ptr<_clsQZSchutz> schutz = ErzeugeQZSchutz();
    clsNetz netz;
    clsVerteilerplan *plan = nullptr;
    qint32 q1 = -1, q2 = -1;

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
        ASSERT_TRUE(schutz->oSchutzkennlinien()->OpenKennlinienDatabase());
        std::vector<qint32> ids;
        for (const char *name : {"Q1", "Q2"}) {
            clsNetzElementPtr e = netz.CreateObject(KlassenID::Leitungsschutzschalter, QString(), -1, true);
            ASSERT_GE(netz.InsertObject(e), 0);
            auto &s = dynamic_cast<clsSicherung &>(*e);
            SicherungWerte w = s.Werte();
            ASSERT_TRUE(kxpguard::SicherungAusKatalog(*schutz->oSchutzkennlinien(), QStringLiteral("LS"),
                                                      QStringLiteral("B"), 16, w));
            w.strBezeichnung = QString::fromLatin1(name);
            w.intAnzahlPole = 1;
            w.sngPLE = 1;
            w.blnReiheneinbau = true;
            s.Uebernehmen(w);
            ids.push_back(e->ID());
        }
        schutz->oSchutzkennlinien()->CloseKennlinienDatabase();
        q1 = ids[0];
        q2 = ids[1];
        for (qint32 id : ids) {
            clsNetzElement &e = *netz.GetObjectByID(id, false);
            e.VerteilerplanID(vp);
            e.VAPReferenz(feld);
            e.Set_VAPPosition(id == q1 ? 100 : 118, 85);
        }
    }
    void TearDown() override
    {
        kxpgrid::SetzeAktuellesNetz(nullptr);
        kxpgrid::SetzeSchutz(nullptr);
        hosttest::HostTest::TearDown();
    }
    // Opens Q1's dialog with the layout's check; each showing is answered by the next of `antworten`
    // (the PLE field as each answer leaves it is recorded), and a showing beyond them is recorded
    // as it opens and cancelled.
    bool Bearbeiten(const std::vector<std::function<void(frmSicherung &)>> &antworten, QStringList &abgelehnt,
                    std::vector<double> &gezeigt)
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
        return kxpgrid::SchutzgeraetBearbeiten(*netz.GetObjectByID(q1, false), pruefung);
    }
    double Breite(qint32 id)
    {
        double h = 0, w = 0;
        netz.GetObjectByID(id, false)->Get_VAPHoeheBreite(h, w);
        return w;
    }
    qint16 Pole(qint32 id) { return dynamic_cast<clsSicherung &>(*netz.GetObjectByID(id, false)).Werte().intAnzahlPole; }
};

// The pole list set to "3-polig" with the keyboard, as a planner does.
void DreiPolig(frmSicherung &d)
{
    d.cmbPole->setFocus();
    const int ziel = d.cmbPole->findData(3);
    while (d.cmbPole->currentIndex() < ziel)
        QTest::keyClick(d.cmbPole, Qt::Key_Down);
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
