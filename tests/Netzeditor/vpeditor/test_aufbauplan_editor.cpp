// The editor control's board-plan button opens the layout editor on the current plan.
#include "../editor/BefehlFixture.h"
#include "IPlanFenster.h"
#include "clsVerteilerplan.h"
#include "frmVP_Aufbauplan.h"

using namespace befehltest;

namespace {

struct PlanDialog : IfrmVerteilerplan {
    void ZeigeModal() override {}
    short intRetVal() const override { return 1; }
    void FetchData(QString &b, QString &k, QString &h, QString &t) override
    {
        b = QStringLiteral("UV1");
        k = QStringLiteral("UV1");
        h.clear();
        t.clear();
    }
};

struct Hinweis : IfrmInfotext {
    void ZeigeModal() override {}
    short ReturnValue() const override { return 0; }
};

class AufbauplanBefehlTest : public BefehlTest {
protected:
    kxptest::TempUmgebung umgebung;
    kxpgrid::FensterErsatz<IfrmVerteilerplan> plan{[](QWidget *) { return std::make_unique<PlanDialog>(); }};
    kxpgrid::FensterErsatz<IfrmInfotext> hinweis{[](QWidget *) { return std::make_unique<Hinweis>(); }};
};

TEST_F(AufbauplanBefehlTest, PlanButtonOpensTheLayoutEditorModallyOnTheCurrentPlan)
{
    Zelle(ctl->fpVerteilerplan, 0);
    clsVerteilerplan *vp = N().VP_Aktuell();
    ASSERT_NE(vp, nullptr);
    for (const auto &e : N().colObjects)
        if (e->ClassID() == KlassenID::Verteilung)
            e->VerteilerplanID(vp->ID());
    vp->ZoomFaktor(2.0f);
    QString titel;
    bool editor = false;
    kxptest::BeiModalemFenster(ctl.get(), [&](QWidget *w) {
        titel = w->windowTitle();
        editor = dynamic_cast<kxpgrid::frmVP_Aufbauplan *>(w) != nullptr;
        w->grab().save(KXP_AUSGABE(QStringLiteral("vp_aufbauplan_aus_editor.png")));
        QTest::keyClick(w, Qt::Key_Escape);
    });
    Zelle(ctl->fpbVPMenu, 0);
    EXPECT_TRUE(editor);
    EXPECT_EQ(titel, QStringLiteral("Verteilerplan"));
    EXPECT_FLOAT_EQ(vp->ZoomFaktor(), 1.0f);
    EXPECT_FALSE(vp->TempDrawDc().Gueltig());
}

} // namespace
