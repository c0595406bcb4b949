// The load dialog on the delivered load-type catalogue, opened through the window registry as the
// editor opens it on a board output.
#include "Tastenkuerzel.h"
#include "ZweigFixture.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmVerbraucher.h"
#include "modVTGlobal.h"
#include "modVerbraucherKatalog.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>

namespace {

using namespace zweigtest;
using kxpgrid::frmVerbraucher;

// Fixture for the dialog tests. They work on board 2 and its outgoing 1: a test sets the wiring,
// opens the dialog with Oeffne, works its widgets, and then reads the load back from the network
// with LastAm. The messages the dialog raises are read from meldungen, which is cleared wherever a
// test counts them.
class VerbraucherDialogTest : public ZweigEditorTest {
protected:
    // Owns the one open dialog. The references that Oeffne hands out point into it, so they end
    // with the next Oeffne or reset. Loads created through the dialog belong to the network and
    // outlive it.
    std::unique_ptr<IfrmVerbraucher> dialog;
    // The database path is global to the process. It is kept here so that TearDown can give it
    // back to later tests.
    QString alterPfad;

    void SetUp() override
    {
        ZweigEditorTest::SetUp();
        // The building type is global too, and several tests switch it to commercial without
        // switching back. Setting it here makes each test start from a residential plan.
        kxpgrid::SetzeGewerbebau(false);
        alterPfad = kxp::GlobalePfade().strDatenbankPfad;
        kxp::GlobalePfade().strDatenbankPfad = QStringLiteral(KXP_DATA_OUT_DIR);
    }
    void TearDown() override
    {
        // The dialog was given pointers to the network and the board in Init, so it goes before
        // the base class tears down.
        dialog.reset();
        kxp::GlobalePfade().strDatenbankPfad = alterPfad;
        ZweigEditorTest::TearDown();
    }
    // The wiring a free output of board 2 passes on. The feed-in always feeds a PEN conductor, so
    // the board is taken off it: a board fed by nothing passes on its own wiring.
    void Verschaltung(short pen, bool l1, bool l2, bool l3)
    {
        netz.Disconnect(2);
        // The flags are indexed by conductor number: slots 1 to 3 are L1 to L3, slot 0 stays
        // false, and the PEN arrangement travels separately as a number. Verschaltung(0, true,
        // false, false) therefore passes on {false, true, false, false}, a single-phase output.
        LeiterFlags l{false, l1, l2, l3};
        El(2)->Set_Verschaltung(pen, l, 1);
    }
    // Opens a fresh dialog on the given outgoing of board 2. The type list is filled for the
    // wiring, network form and building type found at that time, so a test sets those before
    // calling this. A free outgoing gives a new load, an occupied one opens the load already
    // there.
    frmVerbraucher &Oeffne(qint32 abgang = 1)
    {
        // The old dialog is destroyed before the registry makes the next one, so two never exist
        // side by side.
        dialog.reset();
        dialog = kxpgrid::ErzeugeFenster<IfrmVerbraucher>(nullptr);
        EXPECT_NE(dialog, nullptr);
        dialog->Init(&netz, El(2), abgang);
        // The registry returns the interface, while the tests need the widgets of the concrete
        // class. The cast to a reference throws if another class was registered.
        return dynamic_cast<frmVerbraucher &>(*dialog);
    }
    static QStringList Eintraege(const frmVerbraucher &f)
    {
        QStringList l;
        for (int i = 0; i < f.cmbVerbraucher()->count(); ++i)
            l << f.cmbVerbraucher()->itemText(i);
        return l;
    }
    // Chooses a type by its shown name, as a user would in the list. Changing the index makes the
    // dialog load the type's defaults at once, so callers can read the fields directly afterwards.
    // A failed ASSERT leaves only this helper, not the calling test.
    static void Waehle(frmVerbraucher &f, const QString &name)
    {
        const int i = f.cmbVerbraucher()->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        f.cmbVerbraucher()->setCurrentIndex(i);
    }
    // Chooses by catalogue ID, held as the item's data, for a type that has to be one particular
    // catalogue row whatever its name.
    static void WaehleID(frmVerbraucher &f, qint32 id)
    {
        const int i = f.cmbVerbraucher()->findData(id);
        ASSERT_GE(i, 0) << id;
        f.cmbVerbraucher()->setCurrentIndex(i);
    }
    // A new socket circuit on a single-phase output (3 680 W, shown as 3,7 kW), in a shown and
    // active dialog.
    frmVerbraucher &ZeigeSteckdosenkreis()
    {
        Verschaltung(0, true, false, false);
        frmVerbraucher &f = Oeffne();
        Waehle(f, QStringLiteral("Steckdosenstromkreis 16 A"));
        f.show();
        QApplication::setActiveWindow(&f);
        // Focus changes and key events behave as they do for a user only in an active window.
        // EXPECT is used because ASSERT needs a function returning void, and this one returns the
        // dialog.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&f));
        // 3 680 W is 3,68 kW, shown with one decimal as 3,7. The field keeps the exact value,
        // which the tests rely on when they expect 3680 after a refused entry.
        EXPECT_EQ(f.ucvP()->Feld()->Text() + f.ucvP()->EinheitLabel()->text(), QStringLiteral("3,7kW"));
        return f;
    }
    // Null when the element at the outgoing is not a load, so callers assert on the pointer before
    // they use it.
    clsVerbraucher *LastAm(qint32 abgang) { return dynamic_cast<clsVerbraucher *>(El(AmAbgang(2, abgang))); }
    // Writes a picture of the dialog for viewing; no test compares it with anything.
    void Bild(frmVerbraucher &f, const char *name) { f.grab().save(KXP_AUSGABE(QString::fromLatin1(name))); }
};

TEST_F(VerbraucherDialogTest, FreierAbgangOeffnetLeerUndOkIstOhneTypWirkungslos)
{
    Verschaltung(0, true, false, false);
    // The open state follows the life of the dialog object, not its visibility: false before
    // Oeffne, true although the dialog is never shown here, and false again after reset.
    EXPECT_FALSE(kxpgrid::VerbraucherDialogOffen());
    frmVerbraucher &f = Oeffne();
    EXPECT_TRUE(kxpgrid::VerbraucherDialogOffen()) << "load symbols draw black while the dialog is loaded";
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verbraucher"));
    EXPECT_TRUE(f.txtBez()->text().isEmpty());
    EXPECT_EQ(f.fpAnzahl()->Value(), 1);
    EXPECT_EQ(f.fpPLE()->Value(), 1);
    EXPECT_EQ(f.fpHoehe()->Value(), 100);
    EXPECT_EQ(f.fpBreite()->Value(), 100);
    EXPECT_EQ(f.cmbVerbraucher()->currentIndex(), -1);
    EXPECT_GT(f.cmbVerbraucher()->count(), 0);
    // isHidden is asked instead of isVisible because the dialog itself is not shown. isVisible
    // would be false for every child, whereas isHidden tells whether the dialog has hidden that
    // widget itself.
    for (QWidget *w : std::initializer_list<QWidget *>{f.fraPQ(), f.fraSonst(), f.fraSchalter(), f.fraEinbau(),
                                                       f.chkSteckdose(), f.chkAnlauf()})
        EXPECT_TRUE(w->isHidden());
    Bild(f, "frmVerbraucher_frei.png");
    // The next free ID is read before and after OK. If it stays the same, no element was created,
    // not even one that was left unconnected.
    const qint32 naechste = netz.NextID();
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_FALSE(f.blnChanged());
    EXPECT_EQ(netz.NextID(), naechste);
    EXPECT_EQ(AmAbgang(2, 1), -1);
    dialog.reset();
    EXPECT_FALSE(kxpgrid::VerbraucherDialogOffen());
}

TEST_F(VerbraucherDialogTest, NeuerVerbraucherNimmtNamenUndVorgabenDesTypsUndWirdAngeschlossen)
{
    Verschaltung(0, true, false, false);
    frmVerbraucher &f = Oeffne();
    // A name typed before the type is chosen gives way to the type's name, and a second choice
    // replaces name and power again: 3 400 W for the dishwasher becomes 3 680 W for the socket
    // circuit.
    f.txtBez()->setText(QStringLiteral("getippt"));
    Waehle(f, QStringLiteral("Geschirrspüler"));
    EXPECT_EQ(f.txtBez()->text(), QStringLiteral("Geschirrspüler"));
    EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), 3400);
    Waehle(f, QStringLiteral("Steckdosenstromkreis 16 A"));
    EXPECT_EQ(f.txtBez()->text(), QStringLiteral("Steckdosenstromkreis 16 A"));
    EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), 3680);
    EXPECT_TRUE(f.chkSteckdose()->isChecked());
    EXPECT_FALSE(f.fraPQ()->isHidden());
    EXPECT_TRUE(f.fraSchalter()->isHidden()) << "residential plans show no switch";
    f.txtBMK()->setText(QStringLiteral("-E1"));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    ASSERT_TRUE(f.blnChanged());
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(f.VerbraucherID(), v->ID());
    // 60 is the catalogue row of the chosen type and 6 its symbol. Both are stored with the load,
    // so that the dialog can find the type again when it is reopened.
    EXPECT_EQ(v->Get_VerbraucherID(), 60);
    EXPECT_EQ(v->Get_SymbolID(), 6);
    EXPECT_EQ(v->Name(), QStringLiteral("Steckdosenstromkreis 16 A"));
    EXPECT_EQ(v->Get_Titel(), QStringLiteral("Steckdosenstromkreis 16 A"));
    EXPECT_EQ(v->BMK(), QStringLiteral("-E1"));
    // 3 680 W is what 16 A at 230 V and cos phi 1 carry. With cos phi 1 there is no reactive
    // power, hence the 0 on the next line.
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 3680);
    EXPECT_DOUBLE_EQ(v->Get_QNenn(), 0);
    EXPECT_DOUBLE_EQ(v->Get_Cos(), 1);
    EXPECT_TRUE(v->Get_Steckdose());
    EXPECT_TRUE(v->Get_Last());
    EXPECT_FALSE(v->Get_Uess());
    EXPECT_TRUE(v->Get_An());
    EXPECT_FALSE(v->Get_Verteilerplan());
    EXPECT_TRUE(v->VAPReiheneinbau()) << "not a board component: a rail device of width 1";
    EXPECT_FLOAT_EQ(v->PLE(), 1);
    // Starts at -1 so that a call which wrote nothing could not pass for the expected 0. The load
    // must have taken over the wiring of its outgoing: L1 only.
    short pen = -1;
    LeiterFlags l{};
    v->Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, 0);
    EXPECT_EQ(l, (LeiterFlags{false, true, false, false}));
}

TEST_F(VerbraucherDialogTest, ListeFolgtNetzformLeiterzahlSchutzleiterUndAnlagentyp)
{
    // One row gives the conditions of the outgoing, one type that must be offered and one that
    // must not. An empty string in enthalten means that the whole list must be empty.
    struct Fall {
        const char *netz;
        short pen;
        int leiter;
        bool gewerbe;
        const char *enthalten;
        const char *nicht;
    };
    // The first two rows differ only in the building type: on the same three-phase TN output the
    // 5,5 kW motor is absent from a residential plan and offered in a commercial one. The later
    // rows vary the number of conductors, the PEN arrangement and the network form. With no outer
    // conductor at all, nothing is offered.
    const Fall faelle[] = {
        {"TN", 1, 3, false, "Durchlauferhitzer 21 kW", "Drehstrommotor 5,5 kW"},
        {"TN", 1, 3, true, "Drehstrommotor 5,5 kW", "Elektroherd"},
        {"TN", 1, 3, true, "Kompensationskondensator 25 kvar", "Steckdosenstromkreis 16 A"},
        {"TN", 0, 1, false, "Steckdosenstromkreis 16 A", "Elektroherd"},
        {"TT", 0, 3, false, "Elektroherd", "Steckdosenstromkreis 16 A"},
        {"TT", 2, 1, true, "", "Steckdosenstromkreis 16 A"},
        {"TN", 0, 0, true, "", "Reiheneinbaugerät"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.netz) + " " + std::to_string(c.pen) + " " + std::to_string(c.leiter));
        kxpgrid::SetzeGewerbebau(c.gewerbe);
        netz.NetzSystem(QString::fromLatin1(c.netz));
        // Turns the number of conductors into flags, filled from L1 on: 1 gives L1 alone, 3 gives
        // all three, 0 gives none.
        Verschaltung(c.pen, c.leiter >= 1, c.leiter >= 2, c.leiter >= 3);
        frmVerbraucher &f = Oeffne();
        const QStringList l = Eintraege(f);
        if (*c.enthalten)
            EXPECT_TRUE(l.contains(QString::fromUtf8(c.enthalten)));
        else
            EXPECT_TRUE(l.isEmpty()) << l.join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(l.contains(QString::fromUtf8(c.nicht)));
    }
}

TEST_F(VerbraucherDialogTest, MotorZeigtAnlaufUndWirkungsgradUndSchreibtVerborgeneBlindleistungAlsNull)
{
    kxpgrid::SetzeGewerbebau(true);
    Verschaltung(1, true, true, true);
    frmVerbraucher &f = Oeffne();
    Waehle(f, QStringLiteral("Drehstrommotor 5,5 kW"));
    // A motor shows efficiency and starting values in place of the reactive power. The visible
    // fields decide what is stored later, so the test looks at both sides.
    EXPECT_FALSE(f.fpWirkungsgrad()->isHidden());
    EXPECT_TRUE(f.fpWirkungsgrad()->isEnabled());
    EXPECT_DOUBLE_EQ(f.fpWirkungsgrad()->Value(), 89.6);
    EXPECT_FALSE(f.fpAnlaufstrom()->isHidden());
    EXPECT_TRUE(f.ucvQ()->isHidden());
    EXPECT_FALSE(f.fraSchalter()->isHidden());
    // With the start-up values shown the power fields stand on the left of the frame.
    EXPECT_EQ(f.lblP()->x(), 22);
    EXPECT_EQ(f.ucvP()->x(), 134);
    Bild(f, "frmVerbraucher_motor.png");
    // Puts 500 into a field the user cannot see for this type. OK must store 0 all the same, since
    // otherwise a leftover from an earlier type would enter the calculation unnoticed.
    f.ucvQ()->SetStandardValue(500);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 5500);
    EXPECT_DOUBLE_EQ(v->Get_QNenn(), 0);
    EXPECT_DOUBLE_EQ(v->Get_Wirkungsgrad(), 89.6);
    // Starting current 6 and starting cos phi 0.2 come from the catalogue row; the test never
    // enters them. They must reach the load along with the values it checks on screen.
    EXPECT_DOUBLE_EQ(v->Get_AnlaufStrom(), 6);
    EXPECT_DOUBLE_EQ(v->Get_AnlaufCos(), 0.2);
    EXPECT_DOUBLE_EQ(v->Get_Cos(), 0.85);
    EXPECT_FALSE(v->Get_Sternpunkt());
    EXPECT_TRUE(v->Get_KonstLeistung());
    EXPECT_EQ(v->Get_SymbolID(), 5);
}

// The general type "Motor" proposes the lowest efficiency of the catalogue's three-phase motors
// (IE3, 4 poles, 0,75 kW: 82,5 %), so that a motor whose nameplate is not yet entered draws no less
// than its real current. 5,5 kW at cos phi 0,85 on 400 V between the outer conductors:
//   I = P / (sqrt(3) * U * cos phi * eta) = 5500 / (1,7321 * 400 * 0,85 * 0,825) = 5500 / 485,84 = 11,32 A,
// where an efficiency of 100 % gave 9,34 A, below even the 10,42 A of the catalogue's own 5,5 kW row
// (89,6 %).
TEST_F(VerbraucherDialogTest, MotorSchlaegtDenKleinstenWirkungsgradDesKatalogsVor)
{
    kxpgrid::SetzeGewerbebau(true);
    Verschaltung(1, true, true, true);
    frmVerbraucher &f = Oeffne();
    Waehle(f, QStringLiteral("Motor"));
    EXPECT_FALSE(f.fpWirkungsgrad()->isHidden());
    EXPECT_TRUE(f.fpWirkungsgrad()->isEnabled());
    EXPECT_DOUBLE_EQ(f.fpWirkungsgrad()->Value(), 82.5);
    EXPECT_DOUBLE_EQ(f.fpCos()->Value(), 0.85);
    // Set in the base unit, watts, independent of the unit shown beside the field. The efficiency
    // stays at the proposed 82,5 %, which is the value under test.
    f.ucvP()->SetStandardValue(5500);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    EXPECT_DOUBLE_EQ(v->Get_Wirkungsgrad(), 82.5);
    // The load's current at a symmetric 400 V (230,94 V to neutral on each outer conductor).
    const double u0 = 400 / std::sqrt(3.0);
    // Neutral at zero, so the voltages set below are the voltages across each phase of the load.
    v->Set_U(0, 0, 0);
    for (short k = 1; k <= 3; ++k) {
        // Symmetric system with L2 at 240 degrees, which is 120 degrees behind L1, and L3 at 120
        // degrees. L2, for example, becomes 230,94 * (-0,5; -0,866) = (-115,47; -200) volts.
        const double grad = k == 1 ? 0 : (k == 2 ? 240 : 120);
        v->Set_U(k, u0 * std::cos(grad * M_PI / 180), u0 * std::sin(grad * M_PI / 180));
    }
    // The currents are computed from the voltages set above, so this call has to stand between
    // Set_U and Get_I.
    ASSERT_TRUE(v->Berechne_Strom());
    for (short k = 1; k <= 3; ++k) {
        double re = 0, im = 0;
        v->Get_I(k, re, im);
        // Only the magnitude is compared, because the angle differs on each conductor. The
        // tolerance of 1 mA is far smaller than the gap to the 10,42 A that 89,6 % would give.
        EXPECT_NEAR(std::hypot(re, im), 11.3206, 1e-3) << k;
    }
}

TEST_F(VerbraucherDialogTest, UeberspannungsschutzZeigtSeinenRahmenUndZaehltEinmal)
{
    Verschaltung(0, true, true, true);
    frmVerbraucher &f = Oeffne();
    // A count of 4 is entered before the type is chosen, so the 1 expected below can only come
    // from the type, which resets the count and locks the field.
    f.fpAnzahl()->SetValue(4);
    Waehle(f, QStringLiteral("Blitzstromableiter (B)"));
    EXPECT_TRUE(f.fraPQ()->isHidden());
    EXPECT_FALSE(f.fraSonst()->isHidden());
    // Both frames take the same place in the dialog and stand in for each other, depending on the
    // type.
    EXPECT_EQ(f.fraSonst()->geometry(), f.fraPQ()->geometry());
    EXPECT_FALSE(f.fpAnzahl()->isEnabled());
    EXPECT_EQ(f.fpAnzahl()->Value(), 1);
    EXPECT_EQ(f.cmbAnforderung()->currentText(), QStringLiteral("B"));
    EXPECT_FALSE(f.cmbAnforderung()->isEnabled());
    EXPECT_FALSE(f.fraEinbau()->isHidden());
    // click() toggles the box as a user does and emits clicked; setChecked would emit only
    // toggled. Ticking it makes the device a rail module, for which the module width counts.
    f.chkReiheneinbaumodul()->click();
    f.fpPLE()->SetValue(0.05);
    Bild(f, "frmVerbraucher_ueberspannungsschutz.png");
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->Get_Uess());
    EXPECT_FALSE(v->Get_Last());
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 0);
    EXPECT_EQ(v->Get_Anforderung(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(v->Get_Schutzpegel(), 4);
    EXPECT_EQ(v->Get_Anzahl(), 1);
    EXPECT_TRUE(v->Get_Verteilerplan());
    EXPECT_FLOAT_EQ(v->PLE(), 0.1f) << "a module width below 0.1 is written as 0.1";
}

TEST_F(VerbraucherDialogTest, BestehenderVerbraucherBehaeltSeineWerteBisEinAndererTypGewaehltWird)
{
    Verschaltung(0, true, false, false);
    frmVerbraucher &f1 = Oeffne();
    WaehleID(f1, 64); // the dishwasher offered for one outer conductor only
    QTest::mouseClick(f1.cmdOk(), Qt::LeftButton);
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    // Name and power are changed on the element itself, so that they differ from the catalogue's
    // defaults. If reopening loaded the type's defaults instead of the load's own values, the
    // checks below would notice.
    v->Name(QStringLiteral("Spüler Küche"));
    v->Set_PNenn(2100);

    // The outgoing is occupied now, so the dialog shows the existing load. f1 ends here, while v
    // stays valid because the network holds the load.
    frmVerbraucher &f = Oeffne();
    EXPECT_EQ(f.cmbVerbraucher()->currentText(), QStringLiteral("Geschirrspüler"));
    EXPECT_EQ(f.txtBez()->text(), QStringLiteral("Spüler Küche"));
    EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), 2100);
    EXPECT_EQ(f.VerbraucherID(), v->ID());
    // Choosing another type replaces name and power, but only in the fields. The element keeps its
    // 2 100 W until OK, as the check after Escape shows.
    Waehle(f, QStringLiteral("Mikrowellengerät"));
    EXPECT_EQ(f.txtBez()->text(), QStringLiteral("Mikrowellengerät"));
    EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), 1900);
    // Escape, then the wiring no longer fits: the type is dropped with its message.
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.blnChanged());
    EXPECT_DOUBLE_EQ(v->Get_PNenn(), 2100);
    LeiterFlags drei{false, true, true, true};
    // The wiring of the load itself is changed, not that of the board. A type for one outer
    // conductor no longer fits three, so the selection is cleared while the load's own name stays.
    v->Set_Verschaltung(1, drei, 1);
    frmVerbraucher &g = Oeffne();
    EXPECT_EQ(g.cmbVerbraucher()->currentIndex(), -1);
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Verbraucher passt nicht zu der Verschaltung!")));
    EXPECT_EQ(g.txtBez()->text(), QStringLiteral("Spüler Küche"));
}

TEST_F(VerbraucherDialogTest, PhasenwechselFuelltDieListeNeuUndVerwirftUnpassendenTyp)
{
    Verschaltung(0, true, false, false);
    frmVerbraucher &f = Oeffne();
    Waehle(f, QStringLiteral("Steckdosenstromkreis 16 A"));
    // L1 is already on, so this adds a second outer conductor. The list is filled again, the
    // single-phase socket circuit drops out of it, and the value frame goes with it.
    f.Anschluss()->chkL(1)->setChecked(true);
    EXPECT_EQ(f.cmbVerbraucher()->currentIndex(), -1);
    EXPECT_TRUE(f.fraPQ()->isHidden());
    f.Anschluss()->chkL(1)->setChecked(false);
    // The dropped type is remembered: once the wiring fits again it is selected without a new
    // choice, and its frame comes back.
    EXPECT_EQ(f.cmbVerbraucher()->currentText(), QStringLiteral("Steckdosenstromkreis 16 A"));
    EXPECT_FALSE(f.fraPQ()->isHidden());
}

TEST_F(VerbraucherDialogTest, ErzeugerSenktDasMinimumUndWirkungsgradNullWirdAbgewiesen)
{
    kxpgrid::SetzeGewerbebau(true);
    Verschaltung(1, true, true, true);
    frmVerbraucher &f = Oeffne();
    Waehle(f, QStringLiteral("Drehstrommotor 1,5 kW"));
    // A consumer cannot go below zero. The generator further down lowers this limit to -1000000,
    // because fed-in power counts as negative load.
    EXPECT_EQ(f.ucvP()->MinValue(), 0);
    f.fpWirkungsgrad()->SetValue(0);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Der Wirkungsgrad darf nicht Null sein!")));
    EXPECT_FALSE(f.blnChanged());
    EXPECT_EQ(AmAbgang(2, 1), -1);
    Verschaltung(0, true, true, true);
    // The refused OK created nothing, so outgoing 1 is still free and this opens as a new load
    // with the changed wiring.
    frmVerbraucher &g = Oeffne();
    Waehle(g, QStringLiteral("Solaranlage"));
    EXPECT_EQ(g.ucvP()->MinValue(), -1000000);
    EXPECT_LT(g.ucvP()->RealValue(), 0);
}

TEST_F(VerbraucherDialogTest, EinbaumasseWerdenNurGeprueftWennSieZuSehenSind)
{
    Verschaltung(0, true, false, false);
    frmVerbraucher &f = Oeffne();
    Waehle(f, QStringLiteral("Steckdose"));
    // The size check depends on the frame being visible, so the test would prove nothing if this
    // type did not show it.
    ASSERT_FALSE(f.fraEinbau()->isHidden());
    f.fpHoehe()->SetValue(0);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Der Wert für 'Höhe [mm]' muss zwischen 1 und 1000 liegen!")));
    EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing is created before the size check passed";
    // With the rail box ticked the hidden 0 mm height does not block.
    f.chkReiheneinbaumodul()->click();
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(f.blnChanged());
    EXPECT_NE(LastAm(1), nullptr);
}

// The layout editor's check of a load in its plan is asked with the size typed; here it lets
// through 100 mm wide at most. A refused 120 mm is shown with its reason, nothing is stored and the
// dialog comes again with what was typed; from there OK with 80 mm stores, Cancel stores nothing.
TEST_F(VerbraucherDialogTest, EinbaupruefungLaesstDenDialogMitDemGetipptenWiederkommen)
{
    struct Fall {
        const char *was;
        bool abbrechen;
    };
    Verschaltung(0, true, false, false);
    frmVerbraucher &neu = Oeffne();
    Waehle(neu, QStringLiteral("Steckdose"));
    // The installation size counts only while the rail box is off, so the load is created with the
    // box off.
    if (neu.chkReiheneinbaumodul()->isChecked())
        neu.chkReiheneinbaumodul()->click();
    QTest::mouseClick(neu.cmdOk(), Qt::LeftButton);
    clsVerbraucher *v = LastAm(1);
    ASSERT_NE(v, nullptr);
    // Both passes use the same load. Name and size are set back at the start of each, because the
    // accepted pass leaves "Steckdose Flur" and 80 mm behind.
    for (const Fall &c : {Fall{"accepted after the refusal", false}, Fall{"cancelled after the refusal", true}}) {
        SCOPED_TRACE(c.was);
        v->Name(QStringLiteral("Steckdose Bad"));
        v->Set_VAPHoeheBreite(60, 60);
        frmVerbraucher &f = Oeffne();
        std::vector<double> breiten;
        // Stands in for the layout editor: it notes each width asked about and lets through at
        // most 100 mm. The reason is filled in every time, but it may appear only for the refusal,
        // which the single expected message confirms.
        f.Einbaupruefung([&](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
            EXPECT_EQ(&e, v);
            EXPECT_EQ(h, 60.0);
            EXPECT_FALSE(reihe);
            breiten.push_back(b);
            grund = QStringLiteral("Überlappung mit Leitungsschutzschalter Q2");
            return b <= 100;
        });
        meldungen.Anfragen.clear();
        QString nameZweites;
        double breiteZweites = 0;
        QString nameImElement;
        QObject ctx;
        // ZeigeModal blocks, so what happens in the dialog is arranged beforehand. The outer
        // function acts on the first showing, the inner one on the second. The inner one is
        // registered before OK is pressed, so that it is ready when the dialog returns after the
        // refusal.
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *) {
            kxptest::BeiModalemFenster(&ctx, [&](QWidget *) {
                nameZweites = f.txtBez()->text();
                breiteZweites = f.fpBreite()->Value();
                // Read while the dialog stands open for the second time. It must still be the old
                // name, because a refused OK may not write a part of the entries.
                nameImElement = v->Name();
                if (c.abbrechen) {
                    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
                } else {
                    f.fpBreite()->SetValue(80);
                    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
                }
            });
            f.txtBez()->setText(QStringLiteral("Steckdose Flur"));
            f.fpBreite()->SetValue(120);
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        });
        f.ZeigeModal();
        EXPECT_EQ(nameZweites, QStringLiteral("Steckdose Flur"));
        EXPECT_EQ(breiteZweites, 120.0);
        EXPECT_EQ(nameImElement, QStringLiteral("Steckdose Bad"));
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Das Verschieben an diese Position ist nicht "
                                                                "möglich!\r\nÜberlappung mit Leitungsschutzschalter Q2")});
        // The check is asked once for each OK and not for Cancel: 120 alone when cancelled, 120
        // and then 80 when a fitting width follows.
        EXPECT_EQ(breiten, c.abbrechen ? std::vector<double>{120} : (std::vector<double>{120, 80}));
        EXPECT_EQ(f.blnChanged(), !c.abbrechen);
        double h = 0, b = 0;
        v->Get_VAPHoeheBreite(h, b);
        EXPECT_EQ(b, c.abbrechen ? 60.0 : 80.0);
        EXPECT_EQ(v->Name(), c.abbrechen ? QStringLiteral("Steckdose Bad") : QStringLiteral("Steckdose Flur"));
    }
}

// Typed as the planner types: the number in the power field counts in the unit shown beside it.
TEST_F(VerbraucherDialogTest, GetippteLeistungGiltInDerGezeigtenEinheit)
{
    struct Fall {
        const char *getippt;
        bool enter;
        double gespeichert;
        bool meldung;
    };
    // Comma and point both serve as decimal sign: "0,5" is 0,5 kW = 500 W and "12.5" is 12 500 W.
    // "2000" would be 2 000 kW, above the limit of 1 000 kW, so it is refused and the earlier 3
    // 680 W stands. The very long number ends the same way.
    const Fall faelle[] = {
        {"2", false, 2000, false},   {"15", true, 15000, false}, {"12.5", false, 12500, false},
        {"0,5", true, 500, false},   {"2000", true, 3680, true}, {"99999999999999999999999999999999999999999", false, 3680, true},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        frmVerbraucher &f = ZeigeSteckdosenkreis();
        meldungen.Anfragen.clear();
        QLineEdit *feld = f.ucvP()->Feld()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(c.getippt));
        if (c.enter)
            QTest::keyClick(feld, Qt::Key_Return);
        else
            QTest::keyClick(feld, Qt::Key_Tab);
        EXPECT_EQ(meldungen.Anfragen.size(), c.meldung ? 1 : 0) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        if (c.meldung)
            EXPECT_TRUE(meldungen.Anfragen[0].Text.endsWith(QStringLiteral("zwischen 0,0 und 1000,0 kW liegen!")))
                << meldungen.Anfragen[0].Text.toStdString();
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        clsVerbraucher *v = LastAm(1);
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(v->Get_PNenn(), c.gespeichert);
        // Frees outgoing 1 again. Otherwise the next pass would open the load just stored instead
        // of a new one.
        netz.DelObject(v->ID());
    }
}

// A power typed with its unit is refused with a message naming the unit shown, not read without
// its letters; every digit of a number counts. Ended with Tab or Enter; then OK stores the field.
TEST_F(VerbraucherDialogTest, GetippteEinheitWirdAbgewiesenUndJedeZifferZaehlt)
{
    struct Fall {
        const char *typ;
        const char *vorher; // shown before, number and unit
        const char *getippt;
        bool enter;
        const char *nachher; // shown afterwards
        double gespeichert;  // the load's power after OK, in W
        const char *meldung; // part of the message, nullptr: none
    };
    // The last two rows separate display and value: "10,25" shows as 10,2 but stores 10 250 W, and
    // "3,681" still shows 3,7 but stores 3 681 W. After a refusal both the old number and its unit
    // are back.
    const Fall faelle[] = {
        {"Motor", "0,0W", "11 kW", false, "0,0W", 0, "„11 kW“ wurde nicht übernommen"},
        {"Motor", "0,0W", "11 kW", true, "0,0W", 0, "sie gilt in W, der Einheit neben dem Feld"},
        {"Motor", "0,0W", "11", false, "11,0W", 11, nullptr},
        {"Steckdosenstromkreis 16 A", "3,7kW", "500 W", false, "3,7kW", 3680, "sie gilt in kW"},
        {"Steckdosenstromkreis 16 A", "3,7kW", "15000 W", true, "3,7kW", 3680, "Bild↑"},
        {"Steckdosenstromkreis 16 A", "3,7kW", "10,25", false, "10,2kW", 10250, nullptr},
        {"Steckdosenstromkreis 16 A", "3,7kW", "3,681", true, "3,7kW", 3681, nullptr},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.typ) + " " + c.getippt + (c.enter ? " Enter" : " Tab"));
        // The motor is a three-phase type of commercial plans, the socket circuit a single-phase one.
        const bool drehstrom = std::string(c.typ) == "Motor";
        kxpgrid::SetzeGewerbebau(drehstrom);
        Verschaltung(drehstrom ? 1 : 0, true, drehstrom, drehstrom);
        frmVerbraucher &f = Oeffne();
        Waehle(f, QString::fromUtf8(c.typ));
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        ASSERT_EQ((f.ucvP()->Feld()->Text() + f.ucvP()->EinheitLabel()->text()).toStdString(), c.vorher);
        meldungen.Anfragen.clear();
        QLineEdit *feld = f.ucvP()->Feld()->Eingabe();
        feld->setFocus();
        QTest::keyClick(feld, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        QTest::keyClick(feld, c.enter ? Qt::Key_Return : Qt::Key_Tab);
        EXPECT_EQ((f.ucvP()->Feld()->Text() + f.ucvP()->EinheitLabel()->text()).toStdString(), c.nachher);
        EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), c.gespeichert);
        if (c.meldung) {
            // ASSERT, because the next statement reads the first message and needs one to be
            // there.
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_EQ(AmAbgang(2, 1), -1) << "a refused Enter closes nothing";
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
        // An accepted Enter may already have stored the load, and then OK is not pressed again.
        // After Tab or a refusal the outgoing is still free and OK stores what the field now
        // holds.
        if (AmAbgang(2, 1) == -1)
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        clsVerbraucher *v = LastAm(1);
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(v->Get_PNenn(), c.gespeichert);
        netz.DelObject(v->ID());
    }
}

// "Übernehmen" pressed with Alt+Ü while the power field still holds typed text: the field ends its
// typing before the dialog stores anything. A number counts in the kW shown; text with a unit is
// refused with the field's message, the dialog stays open and the old power stands.
TEST_F(VerbraucherDialogTest, AltUeNimmtDieGetippteLeistungOderWeistSieAb)
{
    struct Fall {
        const char *getippt;
        bool gespeichert;
        double leistung; // W: stored, or still in the field
        const char *meldung;
    };
    const Fall faelle[] = {
        {"10,25", true, 10250, nullptr},
        {"11 kW", false, 3680, "„11 kW“ wurde nicht übernommen"},
        {"2000", false, 3680, "zwischen 0,0 und 1000,0 kW liegen!"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        frmVerbraucher &f = ZeigeSteckdosenkreis();
        QLineEdit *feld = f.ucvP()->Feld()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        // Cleared after the typing, so that the count covers only what the shortcut sets off.
        meldungen.Anfragen.clear();
        kxptest::AltTaste(feld, Qt::Key_Udiaeresis, f.cmdOk());
        EXPECT_EQ(f.blnChanged(), c.gespeichert);
        // Stored and closed go together, as do refused and still open; a dialog that closed
        // without storing would fail here.
        EXPECT_EQ(f.isVisible(), !c.gespeichert);
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing stored";
            EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), c.leistung);
            continue;
        }
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        clsVerbraucher *v = LastAm(1);
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(v->Get_PNenn(), c.leistung);
        netz.DelObject(v->ID());
    }
}

// The power typed, then the focus parked on "Abbrechen" (pressed and let go beside it, nothing
// cancelled), then Alt+Ü: the typing ends before the dialog stores. "2,2" over 3,7 kW is 2 200 W;
// text with a unit is refused with the field's message and the dialog stays open.
TEST_F(VerbraucherDialogTest, AltUeNachAbbrechenDanebenNimmtDieGezeigteLeistung)
{
    struct Fall {
        const char *getippt;
        bool gespeichert;
        double leistung; // W: stored, or still in the field
    };
    const Fall faelle[] = {{"2,2", true, 2200}, {"11 kW", false, 3680}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        frmVerbraucher &f = ZeigeSteckdosenkreis();
        QLineEdit *feld = f.ucvP()->Feld()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        QTest::mousePress(f.cmdCancel(), Qt::LeftButton);
        // Letting go outside the button cancels the click, but the press has already moved the
        // focus to it. The two ASSERTs below make sure that exactly this state was reached.
        QTest::mouseRelease(f.cmdCancel(), Qt::LeftButton, {}, QPoint(-30, -30));
        ASSERT_TRUE(f.isVisible());
        ASSERT_EQ(QApplication::focusWidget(), f.cmdCancel());
        // Drops whatever was reported when the focus left the power field. The one message
        // expected below must therefore come from the shortcut itself.
        meldungen.Anfragen.clear();
        kxptest::AltTaste(f.cmdCancel(), Qt::Key_Udiaeresis, f.cmdOk());
        EXPECT_EQ(f.isVisible(), !c.gespeichert);
        if (!c.gespeichert) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("„11 kW“ wurde nicht übernommen")));
            EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing stored";
            EXPECT_DOUBLE_EQ(f.ucvP()->RealValue(), c.leistung);
            continue;
        }
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        clsVerbraucher *v = LastAm(1);
        ASSERT_NE(v, nullptr);
        EXPECT_DOUBLE_EQ(v->Get_PNenn(), c.leistung);
        netz.DelObject(v->ID());
    }
}

// Every number of the dialog is checked against its range before anything is stored, and the
// message names the field.
TEST_F(VerbraucherDialogTest, ZahlenAusserhalbIhresBereichsWerdenMitDemFeldnamenAbgewiesen)
{
    struct Fall {
        const char *typ;
        // Pointer to the accessor of the field under test, so that one loop can serve count,
        // efficiency and height. It is called on the open dialog further down.
        kxp::fpNumFeld *(frmVerbraucher::*feld)() const;
        const char *getippt;
        const char *meldung;
        bool einphasig; // the socket circuits are single-phase types
    };
    const Fall faelle[] = {
        {"Steckdosenstromkreis 16 A", &frmVerbraucher::fpAnzahl, "0", "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!",
         true},
        {"Steckdosenstromkreis 16 A", &frmVerbraucher::fpAnzahl, "40000",
         "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!", true},
        {"Drehstrommotor 5,5 kW", &frmVerbraucher::fpWirkungsgrad, "500",
         "Der Wert für 'Wirkungsgrad' muss zwischen 0,1 und 100,0 liegen!", false},
        {"Steckdose", &frmVerbraucher::fpHoehe, "5000", "Der Wert für 'Höhe [mm]' muss zwischen 1 und 1000 liegen!", false},
    };
    kxpgrid::SetzeGewerbebau(true);
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        // Types that are not single-phase get all three outer conductors, so that they appear in
        // the list: einphasig false gives L1, L2 and L3, true gives L1 only.
        Verschaltung(0, true, !c.einphasig, !c.einphasig);
        frmVerbraucher &f = Oeffne();
        Waehle(f, QString::fromUtf8(c.typ));
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = (f.*c.feld)()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromLatin1(c.getippt));
        meldungen.Anfragen.clear();
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        // Asks only whether the message is among those shown. That a slip is reported once is
        // tested separately for the efficiency.
        EXPECT_TRUE(meldungen.Texte().contains(QString::fromUtf8(c.meldung))) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(f.blnChanged());
        EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing stored";
    }
}

TEST_F(VerbraucherDialogTest, FehlenderKatalogMeldetSichUndLaesstNurAbbrechen)
{
    QTemporaryDir leer;
    // Points the catalogue at an empty directory after SetUp has saved the real path, which
    // TearDown restores. The wiring does not matter here, since no type can be read.
    kxp::GlobalePfade().strDatenbankPfad = leer.path();
    frmVerbraucher &f = Oeffne();
    // The message shows the path with the separators of the platform, so the expected text is
    // converted the same way.
    const QString pfad = QDir::toNativeSeparators(leer.filePath(QStringLiteral("Verbraucher.sqlite")));
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Die Datenbank '") + pfad +
                                           QStringLiteral("'\r\nkann nicht geöffnet werden!")));
    EXPECT_FALSE(f.KatalogOffen());
    EXPECT_EQ(f.cmbVerbraucher()->count(), 0);
    // The dialog still opens, but without a type OK has nothing to store.
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_FALSE(f.blnChanged());
    // SQLite creates a database file when it opens one for writing that does not exist, so the
    // absent file shows that the attempt to open left nothing behind.
    EXPECT_FALSE(QFile::exists(pfad)) << "a missing catalogue is never created";
}

// Works on the catalogue functions without dialog or network. It does not use the fixture, so it
// sets and restores the global path itself.
TEST(VerbraucherKatalog, ZeileDesImportsUndFilterBindenIhreWerte)
{
    kxp::SkriptMeldungen meldungen;
    const QString alt = kxp::GlobalePfade().strDatenbankPfad;
    kxp::GlobalePfade().strDatenbankPfad = QStringLiteral(KXP_DATA_OUT_DIR);
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxpgrid::OpenVerbraucherDB(cnn));
    EXPECT_TRUE(cnn.NurLesen());
    const auto solar = kxpgrid::LiesVerbraucherTyp(cnn, 200);
    ASSERT_TRUE(solar.has_value());
    EXPECT_EQ(solar->Symbol, 49);
    // The generator's default power is negative in the catalogue already; this is where the dialog
    // test gets its value below zero.
    EXPECT_LT(solar->P_Default, 0);
    EXPECT_TRUE(solar->Last);
    // An unknown ID gives an empty result, not a row of default values that could be taken for a
    // type.
    EXPECT_FALSE(kxpgrid::LiesVerbraucherTyp(cnn, 9999).has_value());
    // A network form that tries to widen the statement matches nothing.
    EXPECT_TRUE(kxpgrid::VerbraucherListe(cnn, QStringLiteral("TN' or '1'='1"), 1, 0, true).empty());
    EXPECT_TRUE(kxpgrid::VerbraucherListe(cnn, QStringLiteral("TN"), 1, 7, true).empty());
    kxp::GlobalePfade().strDatenbankPfad = alt;
}

} // namespace

// One slip, one message: an efficiency of 0 is refused once, however "Übernehmen" is reached.
TEST_F(VerbraucherDialogTest, WirkungsgradNullGibtGenauEineMeldung)
{
    // Three ways to the same button: the mouse, the shortcut while the field still has the focus,
    // and Return on the button after the focus has left the field.
    enum Weg { Klick, AltUe, EnterAufOk };
    kxpgrid::SetzeGewerbebau(true);
    for (Weg weg : {Klick, AltUe, EnterAufOk}) {
        SCOPED_TRACE(int(weg));
        Verschaltung(0, true, true, true);
        frmVerbraucher &f = Oeffne();
        Waehle(f, QStringLiteral("Drehstrommotor 5,5 kW"));
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpWirkungsgrad()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QStringLiteral("0"));
        meldungen.Anfragen.clear();
        if (weg == Klick) {
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        } else if (weg == AltUe) {
            kxptest::AltTaste(feld, Qt::Key_Udiaeresis, f.cmdOk());
        } else {
            // Moving the focus ends the typing before Return is pressed, so the 0 passes two
            // points where it could be reported.
            f.cmdOk()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.cmdOk(), Qt::Key_Return);
        }
        // Compares the whole list, so a second message fails as surely as none. The range message
        // for the efficiency, 0,1 to 100,0, may not appear beside it, although 0 lies outside that
        // range too.
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Der Wirkungsgrad darf nicht Null sein!")});
        EXPECT_TRUE(f.isVisible());
        EXPECT_FALSE(f.blnChanged());
        EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing stored";
        // The refusal leaves the dialog open, so it is hidden before the next pass replaces it.
        f.hide();
    }
}

// Cancel leaves without a word and stores nothing, whatever the power field holds.
TEST_F(VerbraucherDialogTest, AbbrechenSchweigtBeiJedemInhaltDesLeistungsfelds)
{
    enum Weg { Klick, AltA, Escape };
    // Both texts would be refused on OK, one for its range and one for its unit. Each is tried
    // with all three ways out, six passes in all.
    for (const char *getippt : {"2000", "11 kW"}) {
        for (Weg weg : {Klick, AltA, Escape}) {
            SCOPED_TRACE(std::string(getippt) + " " + std::to_string(int(weg)));
            frmVerbraucher &f = ZeigeSteckdosenkreis();
            QLineEdit *feld = f.ucvP()->Feld()->Eingabe();
            feld->setFocus();
            feld->selectAll();
            QTest::keyClicks(feld, QString::fromUtf8(getippt));
            meldungen.Anfragen.clear();
            // Clicking Cancel or using its shortcut can take the focus from the field, which ends
            // the typing elsewhere in these tests. Here that may not raise the field's message.
            if (weg == Klick)
                QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
            else if (weg == AltA)
                kxptest::AltTaste(feld, Qt::Key_A, f.cmdCancel());
            else
                QTest::keyClick(feld, Qt::Key_Escape);
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_FALSE(f.isVisible());
            EXPECT_FALSE(f.blnChanged());
            // Nothing was stored, so the outgoing stays free and no load has to be deleted before
            // the next pass.
            EXPECT_EQ(AmAbgang(2, 1), -1) << "nothing stored";
        }
    }
}
