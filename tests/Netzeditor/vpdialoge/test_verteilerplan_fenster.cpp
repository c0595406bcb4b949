// Plan properties dialog and plan manager, made through the window registry as the editor control
// and the circuit-diagram window make them.
#include "../plans/PlanFixture.h"
#include "FensterRegister.h"
#include "IPlanFenster.h"
#include "frmVPVerwaltung.h"
#include "frmVerteilerplan.h"
#include "testsupport.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QScreen>
#include <QTest>

using namespace kxpgrid;

namespace {

// Checks the plan properties dialog and the plan manager by driving their widgets and comparing
// what the interfaces and the plans report afterwards. Each window is created through its
// registered interface, then cast to its concrete class so that a test can reach buttons, fields
// and grid. Every test starts with three plans: the base fixture's, with maker and type set, and
// two added ones without. Grid contents are compared as joined strings, the actual rows from
// Zeilen against expected ones from Zeile.
class VerteilerplanFensterTest : public plantest::PlanTest {
protected:
    qint32 uv2 = 0, uv3 = 0;

    void SetUp() override
    {
        // The base setup has to come first, because the next lines already work on its plan.
        PlanTest::SetUp();
        plan().SetData(QStringLiteral("Hager"), QStringLiteral("FWB42"));
        uv2 = n().VP_Add(QStringLiteral("UV2"), QStringLiteral("U2"), -1);
        uv3 = n().VP_Add(QStringLiteral("Küche"), QStringLiteral("K"), -1);
    }
    // The returned pointer owns the dialog; f only borrows it and is valid no longer than that
    // owner. Init is left to the caller, so a test can also see the dialog as a new plan gets it.
    std::unique_ptr<IfrmVerteilerplan> Eigenschaften(frmVerteilerplan *&f)
    {
        auto d = ErzeugeFenster<IfrmVerteilerplan>(nullptr);
        f = dynamic_cast<frmVerteilerplan *>(d.get());
        EXPECT_NE(f, nullptr);
        return d;
    }
    // Unlike Eigenschaften, this hands back a window already filled by Init and shown, so plans
    // must be added or selected beforehand to appear in the first filling.
    std::unique_ptr<IfrmVPVerwaltung> Verwaltung(frmVPVerwaltung *&f)
    {
        auto d = ErzeugeFenster<IfrmVPVerwaltung>(nullptr);
        f = dynamic_cast<frmVPVerwaltung *>(d.get());
        EXPECT_NE(f, nullptr);
        d->Init(&n());
        f->show();
        return d;
    }
    // Every row as "designation|prefix|maker|type|plan ID".
    static QStringList Zeilen(const QTableWidget &g)
    {
        QStringList z;
        for (int r = 0; r < g.rowCount(); ++r) {
            QStringList s;
            for (int c = 0; c < g.columnCount(); ++c)
                s << g.item(r, c)->text();
            // The plan ID is not a visible column; it sits in the first cell's user data.
            // Appending it proves that a row belongs to the right plan, not merely that its texts
            // match.
            s << g.item(r, 0)->data(Qt::UserRole).toString();
            z << s.join(QLatin1Char('|'));
        }
        return z;
    }
    // Name and prefix are read from the plan at the time of the call, maker and type come from the
    // caller. A plan named UV2 with prefix U2 and ID 7 gives "UV2|U2|||7". The plan must still
    // exist, since the lookup result is used directly.
    QString Zeile(qint32 id, const QString &hersteller = {}, const QString &typ = {})
    {
        const clsVerteilerplan *vp = n().VP_ByID(id);
        return QStringList{vp->Name(), vp->BMK_Anlage(), hersteller, typ, QString::number(id)}.join(QLatin1Char('|'));
    }
};

TEST_F(VerteilerplanFensterTest, PropertiesRequireADesignationAndReturnTheTextsAsTyped)
{
    struct Fall {
        QString bezeichnung;
        bool angenommen;
    };
    // Blanks alone count as no designation, yet blanks around a real one are accepted and kept.
    const Fall faelle[] = {{"", false}, {"   ", false}, {"  UV 4 ", true}, {"X", true}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.bezeichnung.toStdString());
        // Emptied per case, so that the count of one below refers to this case's message only.
        meldungen.Anfragen.clear();
        frmVerteilerplan *f = nullptr;
        auto d = Eigenschaften(f); // a new plan: no Init, every field empty
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Verteilerplan"));
        for (QLineEdit *t : {f->txtBezeichnung(), f->txtKennzeichen(), f->txtHersteller(), f->txtTypbezeichnung()})
            EXPECT_TRUE(t->text().isEmpty());
        f->show();
        QTest::keyClicks(f->txtBezeichnung(), c.bezeichnung);
        QTest::keyClicks(f->txtKennzeichen(), QStringLiteral("-F1234567890")); // 10 characters at most
        f->txtHersteller()->setText(QStringLiteral(" Hager"));
        f->cmdOk()->click();
        EXPECT_EQ(d->intRetVal(), c.angenommen ? 1 : 0);
        EXPECT_EQ(f->isVisible(), !c.angenommen);
        if (c.angenommen) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        } else {
            // Stops the test unless exactly one message came, because the lines below read element
            // 0.
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Sie müssen eine Bezeichnung eingeben!"));
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
            f->grab().save(KXP_AUSGABE(QStringLiteral("verteilerplan_eigenschaften.png")));
        }
        QString name, bmk, hersteller, typ;
        // The texts are fetched after a refusal too. Of the 12 characters typed as prefix, the
        // first 10 remain: "-F12345678".
        d->FetchData(name, bmk, hersteller, typ);
        EXPECT_EQ(QStringList({name, bmk, hersteller, typ}),
                  QStringList({c.bezeichnung, QStringLiteral("-F12345678"), QStringLiteral(" Hager"), QString()}));
    }
}

TEST_F(VerteilerplanFensterTest, PropertiesOpenOnAPlanAndCancelEscAndCloseBoxGiveZero)
{
    const std::vector<std::pair<const char *, std::function<void(frmVerteilerplan &)>>> wege = {
        {"Abbrechen", [](frmVerteilerplan &f) { f.cmdCancel()->click(); }},
        {"Esc", [](frmVerteilerplan &f) { QTest::keyClick(&f, Qt::Key_Escape); }},
        {"Schliessfeld", [](frmVerteilerplan &f) { f.close(); }},
    };
    for (const auto &[weg, verlassen] : wege) {
        SCOPED_TRACE(weg);
        frmVerteilerplan *f = nullptr;
        auto d = Eigenschaften(f);
        EXPECT_TRUE(d->Init(&plan()));
        EXPECT_EQ(QStringList({f->txtBezeichnung()->text(), f->txtKennzeichen()->text(), f->txtHersteller()->text(),
                               f->txtTypbezeichnung()->text()}),
                  QStringList({"UV1", "UV1", "Hager", "FWB42"}));
        f->show();
        // An edit left unconfirmed, so that the check after the loop can show that no way of
        // leaving writes to the plan.
        f->txtBezeichnung()->setText(QStringLiteral("Neu"));
        verlassen(*f);
        EXPECT_FALSE(f->isVisible());
        EXPECT_EQ(d->intRetVal(), 0);
    }
    EXPECT_EQ(plan().Name(), QStringLiteral("UV1"));
}

TEST_F(VerteilerplanFensterTest, ManagerListsThePlansAndEditsOneThroughThePropertiesDialog)
{
    frmVPVerwaltung *f = nullptr;
    auto d = Verwaltung(f);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Verwaltung Verteilerpläne"));
    EXPECT_TRUE(kxptest::HatGroesse(f, QSize(800, 600)));
    QStringList kopf;
    for (int c = 0; c < f->grid()->columnCount(); ++c)
        kopf << f->grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(kopf, QStringList({"Bezeichnung", "BKZ", "Hersteller", "Typbezeichnung"}));
    // Built once before any edit. As Zeile reads live plans, rows computed after the cancelled
    // dialog would follow a wrongly changed name and hide it.
    const QStringList anfang{Zeile(planID, "Hager", "FWB42"), Zeile(uv2), Zeile(uv3)};
    EXPECT_EQ(Zeilen(*f->grid()), anfang);
    EXPECT_EQ(f->grid()->currentRow(), 0);
    EXPECT_TRUE(f->cmdOpen()->isEnabled());
    EXPECT_EQ(d->PlanID(), -1);
    f->grab().save(KXP_AUSGABE(QStringLiteral("verteilerplan_verwaltung.png")));

    // Cancelled: nothing changes, but the plan opened is remembered until the manager closes.
    f->grid()->setCurrentCell(1, 2);
    // Has to be arranged before the click on Open, which does not return until the modal dialog is
    // closed.
    kxptest::BeiModalemFenster(f, [](QWidget *w) {
        auto *p = dynamic_cast<frmVerteilerplan *>(w);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->txtBezeichnung()->text(), QStringLiteral("UV2"));
        p->txtBezeichnung()->setText(QStringLiteral("weg"));
        p->cmdCancel()->click();
    });
    f->cmdOpen()->click();
    EXPECT_EQ(Zeilen(*f->grid()), anfang);
    EXPECT_EQ(d->PlanID(), uv2);

    // Accepted: the plan takes the four texts and the list is filled again.
    f->grid()->setCurrentCell(2, 0);
    kxptest::BeiModalemFenster(f, [](QWidget *w) {
        auto *p = dynamic_cast<frmVerteilerplan *>(w);
        ASSERT_NE(p, nullptr);
        p->txtBezeichnung()->setText(QStringLiteral(" Küche EG"));
        p->txtKennzeichen()->setText(QStringLiteral("KE"));
        p->txtHersteller()->setText(QStringLiteral("ABB"));
        p->txtTypbezeichnung()->setText(QStringLiteral("U42"));
        p->cmdOk()->click();
    });
    f->cmdOpen()->click();
    EXPECT_EQ(n().VP_ByID(uv3)->Name(), QStringLiteral(" Küche EG"));
    EXPECT_EQ(Zeilen(*f->grid()).last(), Zeile(uv3, "ABB", "U42"));
    // Refilling moves the selection back to the first row, although the third was edited.
    EXPECT_EQ(f->grid()->currentRow(), 0);
    EXPECT_EQ(d->PlanID(), uv3);

    // Every way of closing hands back -1.
    QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(d->PlanID(), -1);
}

TEST_F(VerteilerplanFensterTest, ManagerRemovesPlansAtOnceUntilNoneIsLeft)
{
    // Makes the plan about to be deleted the current one, so that its removal must also reset the
    // current ID.
    n().VP_Select(uv2);
    frmVPVerwaltung *f = nullptr;
    auto d = Verwaltung(f);
    f->grid()->setCurrentCell(1, 0);
    f->cmdDel()->click();
    EXPECT_EQ(n().VP_AktuellID(), -1); // the current plan is gone
    EXPECT_EQ(n().VP_ByID(uv2), nullptr);
    EXPECT_EQ(Zeilen(*f->grid()), QStringList({Zeile(planID, "Hager", "FWB42"), Zeile(uv3)}));
    f->cmdDel()->click(); // the first row is selected after filling
    f->cmdDel()->click();
    EXPECT_EQ(n().VP_Anzahl(), 0);
    EXPECT_EQ(f->grid()->rowCount(), 0);
    EXPECT_FALSE(f->cmdOpen()->isEnabled());
    EXPECT_TRUE(f->cmdDel()->isEnabled());
    f->cmdDel()->click(); // nothing to remove
    // Open is disabled here, and Qt's click() does nothing on a disabled button, so no dialog can
    // appear.
    f->cmdOpen()->click();
    EXPECT_EQ(d->PlanID(), -1);
    // Covers all the deletions above: none of them asked for confirmation or reported anything.
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    for (const auto &verlassen : std::vector<std::function<void()>>{[&] { f->close(); },
                                                                  [&] { QTest::keyClick(f, Qt::Key_Escape); },
                                                                  [&] { f->cmdClose()->click(); }}) {
        // Closing only hides the window, so the same object is shown again for the next way of
        // leaving.
        f->show();
        verlassen();
        EXPECT_FALSE(f->isVisible());
    }
}

TEST_F(VerteilerplanFensterTest, ManagerKeepsItsLeastSizeAndPlacesGridAndButtons)
{
    frmVPVerwaltung *f = nullptr;
    auto d = Verwaltung(f);
    // Deliberately below the minimum in both directions; the window must stop at 470 x 300.
    f->resize(300, 200);
    EXPECT_EQ(f->size(), QSize(470, 300));
    // Lets pending events run before positions are read.
    QTest::qWait(0);
    // Top edge of the button row, 10 pixels above the window's bottom. With buttons 25 high in a
    // window of 300 it is 265.
    const int unten = f->height() - 10 - f->cmdDel()->height();
    EXPECT_EQ(f->cmdDel()->pos(), QPoint(10, unten));
    EXPECT_EQ(f->cmdOpen()->pos(), QPoint(10 + f->cmdDel()->width() + 10, unten));
    // QRect::right() is one less than the real edge, hence the added 1.
    EXPECT_EQ(f->cmdClose()->geometry().right() + 1, f->width() - 10);
    // Starting at 20 with height unten - 30, the grid ends 10 pixels above the buttons; for unten
    // = 265 it spans 20 to 255.
    EXPECT_EQ(f->grid()->geometry(), QRect(5, 20, f->width() - 10, unten - 30));
    f->grab().save(KXP_AUSGABE(QStringLiteral("verteilerplan_verwaltung_klein.png")));
}

} // namespace
