// Meter dialog, switch/terminal/component dialog and node name dialog, opened through the window
// registry as the editor and the branch editor open them.
#include "Tastenkuerzel.h"
#include "ZweigFixture.h"
#include "clsKlemme.h"
#include "clsKommentar.h"
#include "clsSchalter.h"
#include "clsZaehler.h"
#include "fpNumFeld.h"
#include "frmSonstige.h"

#include <tuple>
#include "frmVerteilung.h"
#include "frmZaehler.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

using namespace zweigtest;
using kxpgrid::frmSonstige;
using kxpgrid::frmVerteilung;
using kxpgrid::frmZaehler;

// Shared base for the dialog tests. Each dialog is held through its interface pointer, the form
// the window registry returns, while the tests work on a reference to the concrete class to reach
// its widgets. A dialog therefore lives until the next Mache on the same holder or the end of the
// test.
class ElementDialogTest : public ZweigEditorTest {
protected:
    template <class I, class F>
    F &Mache(std::unique_ptr<I> &halter)
    {
        halter = kxpgrid::ErzeugeFenster<I>(nullptr);
        // An EXPECT and not an ASSERT, because ASSERT returns without a value and this function
        // must return a reference.
        EXPECT_NE(halter, nullptr);
        return dynamic_cast<F &>(*halter);
    }
    std::unique_ptr<IfrmZaehler> zaehler;
    std::unique_ptr<IfrmSonstige> sonstige;
    std::unique_ptr<IfrmVerteilung> verteilung;

    // Adds an element of the given class to the network and returns it as T. T must fit klasse,
    // otherwise the cast throws. The fixed mark -X1 is what the label test later expects to find
    // in the mark field.
    template <class T>
    T &Neu(short klasse, const QString &name = QString())
    {
        const qint32 id = netz.AddObject(klasse, name, 0, 0, QStringLiteral("-X1"));
        return dynamic_cast<T &>(*El(id));
    }
};

// ---- meter ----------------------------------------------------------------------------------------

TEST_F(ElementDialogTest, ZaehlerOeffnetMitGrenzenUndGibtWerteZurueck)
{
    // typ, h and b go into Init; liste, zeigtH and zeigtB are what the fields must show
    // afterwards. The expected sizes are whole numbers, which float and double both hold exactly,
    // so they can be compared with EXPECT_EQ.
    struct Fall {
        short typ;
        float h, b;
        const char *liste;
        double zeigtH, zeigtB;
    };
    // Sizes below 10 are replaced by the defaults, 200 for the height and 100 for the width, each
    // field on its own: 9.9 x 10 opens as 200 x 10. Kind -1 opens with the first list entry, just
    // as kind 0 does.
    const Fall faelle[] = {
        {-1, 0, 0, "EVU-Zähler", 200, 100},
        {0, 9.9f, 10, "EVU-Zähler", 200, 10},
        {1, 450, 90, "Zwischenzähler", 450, 90},
    };
    // The last round leaves its dialog in zaehler, and the part after the loop goes on with it.
    // The 450 x 90 checked at the end therefore comes from the third case, so a new case belongs
    // before that one.
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.typ);
        auto &f = Mache<IfrmZaehler, frmZaehler>(zaehler);
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Zähler-Typ Auswahl"));
        EXPECT_EQ(f.cmdOk()->text(), QStringLiteral("&Ok"));
        ASSERT_TRUE(f.Init(QStringLiteral("Z1"), c.typ, QStringLiteral("150/5"), QStringLiteral("-P1"), c.h, c.b));
        EXPECT_EQ(f.cmbTyp()->currentText(), QString::fromUtf8(c.liste));
        EXPECT_EQ(f.fpHoehe()->Value(), c.zeigtH);
        EXPECT_EQ(f.fpBreite()->Value(), c.zeigtB);
    }
    // A changed kind and texts come back after OK.
    auto &f = dynamic_cast<frmZaehler &>(*zaehler);
    // The dialog was opened with kind 1, so index 0 is a real change. List index and kind number
    // are the same here.
    f.cmbTyp()->setCurrentIndex(0);
    f.txtBez()->setText(QStringLiteral("Hauptzähler"));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    QString name, ue, bmk;
    // 9 is not a kind, so the 0 expected below can only have been written by FetchData.
    short typ = 9;
    float h = 0, b = 0;
    f.FetchData(name, typ, ue, bmk, h, b);
    EXPECT_EQ(typ, 0);
    EXPECT_EQ(name, QStringLiteral("Hauptzähler"));
    EXPECT_EQ(ue, QStringLiteral("150/5"));
    EXPECT_EQ(bmk, QStringLiteral("-P1"));
    EXPECT_FLOAT_EQ(h, 450);
    EXPECT_FLOAT_EQ(b, 90);
}

TEST_F(ElementDialogTest, ZaehlerMasseUnter10SperrenOkUndEscGibtMinusEins)
{
    auto &f = Mache<IfrmZaehler, frmZaehler>(zaehler);
    ASSERT_TRUE(f.Init(QStringLiteral("Z"), 1, QString(), QString(), 200, 100));
    // One below the lower limit. SetValue takes the number as it is, and the range is only checked
    // when OK is pressed.
    f.fpHoehe()->SetValue(9);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Der Wert für 'Höhe [mm]' muss zwischen 10 und 1000 liegen!"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
    QString n, u, k;
    short typ = 0;
    float h = 0, b = 0;
    f.FetchData(n, typ, u, k, h, b);
    EXPECT_EQ(typ, 1) << "the refused OK accepted nothing";

    // 10 is the limit itself and is accepted. The message list is not cleared in between, so a
    // count still at 1 means that this OK raised no second message.
    f.fpHoehe()->SetValue(10);
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);

    // Esc after a change of kind: the caller reads -1 and writes nothing.
    ASSERT_TRUE(f.Init(QStringLiteral("Z"), 1, QString(), QString(), 200, 100));
    f.cmbTyp()->setCurrentIndex(0);
    QTest::keyClick(&f, Qt::Key_Escape);
    f.FetchData(n, typ, u, k, h, b);
    EXPECT_EQ(typ, -1);
}

TEST_F(ElementDialogTest, ZaehlerMitUngueltigerArtMeldetInitAnDenFehlerpartner)
{
    auto &f = Mache<IfrmZaehler, frmZaehler>(zaehler);
    // The kinds are 0 and 1, with -1 also let through as shown above, so 2 is the first number
    // past the list. Init then returns false and the error partner receives the class and method
    // name, which the pair below compares.
    EXPECT_FALSE(f.Init(QStringLiteral("Z"), 2, QString(), QString(), 0, 0));
    ASSERT_EQ(err.Aufrufe.size(), 1u);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("frmZaehler"), QStringLiteral("Init")));
}

// ---- switch, terminal, general component ------------------------------------------------------------

TEST_F(ElementDialogTest, BezeichnungenOeffnenWieGespeichert)
{
    struct Fall {
        short klasse;
        const char *name;
        const char *zeile1, *zeile2, *caption, *label;
        int limit;
    };
    // A stored line break splits the name into the two fields. Without one, a component name is
    // cut after 8 characters, so the 12 characters of Zeitrelais12 become Zeitrela and is12. An
    // empty switch name opens with the word Schalter, and blanks around a terminal name are
    // trimmed.
    const Fall faelle[] = {
        {K::AllgKomponente, "Relais\r\nK1", "Relais", "K1", "Allg. Komponente", "Bezeichnung der Komponente:", 8},
        {K::AllgKomponente, "Zeitrelais12", "Zeitrela", "is12", "Allg. Komponente", "Bezeichnung der Komponente:", 8},
        {K::AllgKomponente, "Uhr", "Uhr", "", "Allg. Komponente", "Bezeichnung der Komponente:", 8},
        {K::Schalter, "", "Schalter", "", "Schalter", "Bezeichnung des Schalters:", 16},
        {K::Klemme, "  X1  ", "X1", "", "Klemme", "Bezeichnung der Klemme:", 255},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        clsNetzElement &e = Neu<clsNetzElement>(c.klasse);
        e.Name(QString::fromUtf8(c.name));
        auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
        short pe = 0;
        f.Init(&netz, &e, pe);
        EXPECT_EQ(f.txtBez()->text(), QString::fromUtf8(c.zeile1));
        EXPECT_EQ(f.txtBez2()->text(), QString::fromUtf8(c.zeile2));
        // isHidden tells whether the field itself was hidden. isVisible would not do here, because
        // it is false for every child of a dialog that is not shown, and this test never shows it.
        EXPECT_EQ(f.txtBez2()->isHidden(), c.klasse != K::AllgKomponente);
        EXPECT_EQ(f.txtBez()->maxLength(), c.limit);
        EXPECT_EQ(f.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(f.lblBez()->text(), QString::fromUtf8(c.label));
        EXPECT_EQ(f.txtBMK()->text(), QStringLiteral("-X1"));
        EXPECT_EQ(f.chkNeutralleiter()->isHidden(), c.klasse != K::Klemme);
    }
}

TEST_F(ElementDialogTest, OkSchreibtNameModulbreiteUndReiheneinbau)
{
    // Every case types 80 x 60. Without rail mounting that size is stored; with it the typed size
    // is ignored, so the component with 2 PLE ends at 150 x 36. The 0.3 PLE entered for both
    // switch and terminal shows that only the switch is raised to 0.5.
    struct Fall {
        short klasse;
        double ple;
        bool reihe;
        float erwPLE;
        double erwH, erwB;
    };
    // A switch takes at least 0.5 PLE; rail mounting makes the size 150 mm x PLE x 18 mm.
    const Fall faelle[] = {
        {K::Schalter, 0.3, false, 0.5f, 80, 60},
        {K::Klemme, 0.3, false, 0.3f, 80, 60},
        {K::AllgKomponente, 2, true, 2.0f, 150, 36},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.klasse);
        clsNetzElement &e = Neu<clsNetzElement>(c.klasse, QStringLiteral("A"));
        auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
        short pe = 0;
        f.Init(&netz, &e, pe);
        f.txtBez()->setText(QStringLiteral("Neu"));
        f.txtBMK()->setText(QStringLiteral("-Q9"));
        f.fpHoehe()->SetValue(80);
        f.fpBreite()->SetValue(60);
        f.fpPLE()->SetValue(c.ple);
        // A click flips the box, so it is only made when the state differs from the wanted one.
        // Unlike setChecked it also emits clicked, as a user's click would.
        if (c.reihe != f.chkReiheneinbaumodul()->isChecked())
            f.chkReiheneinbaumodul()->click();
        // The box swaps the input fields: rail-mounted shows the module width and hides the
        // height, otherwise the reverse.
        EXPECT_EQ(f.fpPLE()->isHidden(), !c.reihe);
        EXPECT_EQ(f.fpHoehe()->isHidden(), c.reihe);
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        EXPECT_TRUE(f.blnChanged());
        EXPECT_EQ(e.Name(), QStringLiteral("Neu"));
        EXPECT_EQ(e.BMK(), QStringLiteral("-Q9"));
        // 0.3 has no exact binary form and is passed in as a double but kept as a float, so the
        // comparison needs a tolerance.
        EXPECT_FLOAT_EQ(e.PLE(), c.erwPLE);
        double h = 0, b = 0;
        e.Get_VAPHoeheBreite(h, b);
        EXPECT_DOUBLE_EQ(h, c.erwH);
        EXPECT_DOUBLE_EQ(b, c.erwB);
        EXPECT_EQ(e.VAPReiheneinbau(), c.reihe);
    }
}

// Sizes typed beyond their range are refused by name before anything is stored: the meter, and a
// switch, terminal or general component that is not rail-mounted.
TEST_F(ElementDialogTest, MasseAusserhalbIhresBereichsWerdenMitDemFeldnamenAbgewiesen)
{
    struct Fall {
        short klasse; // -1: the meter
        bool breite;
        const char *getippt;
        const char *meldung;
    };
    // The lower limit differs by dialog, 10 for the meter and 1 for the elements, while both stop
    // at 1000. The cases go past both ends and cover both fields, so each message must name the
    // field that was typed into.
    const Fall faelle[] = {
        {-1, false, "50000", "Der Wert für 'Höhe [mm]' muss zwischen 10 und 1000 liegen!"},
        {K::Schalter, false, "5000", "Der Wert für 'Höhe [mm]' muss zwischen 1 und 1000 liegen!"},
        {K::Klemme, true, "0", "Der Wert für 'Breite [mm]' muss zwischen 1 und 1000 liegen!"},
        {K::AllgKomponente, true, "-40", "Der Wert für 'Breite [mm]' muss zwischen 1 und 1000 liegen!"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        // The list keeps the messages of earlier rounds, and the check below expects exactly one.
        meldungen.Anfragen.clear();
        // These pointers take what the two kinds of dialog have in common, so typing, OK and the
        // checks are written once. For the meter e stays null, which skips the check of the stored
        // size.
        QDialog *dlg = nullptr;
        kxp::fpNumFeld *feld = nullptr;
        QPushButton *ok = nullptr;
        clsNetzElement *e = nullptr;
        if (c.klasse < 0) {
            auto &f = Mache<IfrmZaehler, frmZaehler>(zaehler);
            ASSERT_TRUE(f.Init(QStringLiteral("Z"), 1, QString(), QString(), 200, 100));
            dlg = &f;
            feld = c.breite ? f.fpBreite() : f.fpHoehe();
            ok = f.cmdOk();
        } else {
            e = &Neu<clsNetzElement>(c.klasse, QStringLiteral("A"));
            // A rail-mounted element gets its size from the module width and hides the height
            // field, so rail mounting is switched off first. The 80 x 60 set next is the known
            // state that must survive the refusal.
            e->VAPReiheneinbau(false);
            e->Set_VAPHoeheBreite(80, 60);
            auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
            short pe = 0;
            f.Init(&netz, e, pe);
            dlg = &f;
            feld = c.breite ? f.fpBreite() : f.fpHoehe();
            ok = f.cmdOk();
        }
        dlg->show();
        QApplication::setActiveWindow(dlg);
        // Keyboard focus is only given inside the active window, so the test waits for activation
        // before it sets the focus and types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg));
        feld->Eingabe()->setFocus();
        // With the old text selected the first key replaces it; otherwise the digits would be
        // added to the number already there.
        feld->Eingabe()->selectAll();
        QTest::keyClicks(feld->Eingabe(), QString::fromLatin1(c.getippt));
        QTest::mouseClick(ok, Qt::LeftButton);
        // Must be an ASSERT, since the next line reads element 0 and an empty list has none.
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(c.meldung));
        EXPECT_TRUE(dlg->isVisible()) << "refused: the dialog stays open";
        if (e) {
            double h = 0, b = 0;
            e->Get_VAPHoeheBreite(h, b);
            EXPECT_DOUBLE_EQ(h, 80) << "nothing stored";
            EXPECT_DOUBLE_EQ(b, 60);
        }
        dlg->hide();
    }
}

TEST_F(ElementDialogTest, ZweiteZeileLeerSpeichertNurDieErste)
{
    auto &k = Neu<clsKommentar>(K::AllgKomponente, QStringLiteral("Relais\r\nK1"));
    auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
    short pe = 0;
    f.Init(&netz, &k, pe);
    // Blanks alone count as empty. The stored name must then be just Relais, without a line break
    // left at its end that would open as a second line next time.
    f.txtBez2()->setText(QStringLiteral("  "));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_EQ(k.Name(), QStringLiteral("Relais"));
}

TEST_F(ElementDialogTest, KlemmeOhneGetrenntenNeutralleiterAendertErstMitOk)
{
    // A branch with a terminal hanging at the board; the editor opens the dialog with kind -1.
    beispiel::Bauer b(netz);
    const qint32 z = b.Zweig(2, {K::Klemme});
    const qint32 kid = Geraete(z).at(0);
    auto &klemme = dynamic_cast<clsKlemme &>(*El(kid));
    // pen is the PEN kind given to the branch. aktiv stands for three things at once: the neutral
    // box is enabled, it opens checked, and the terminal still has the separation after OK.
    struct Fall {
        short pen;
        bool aktiv;
    };
    for (const Fall &c : {Fall{0, true}, Fall{2, false}, Fall{1, false}}) {
        SCOPED_TRACE(c.pen);
        Phasen(z, true, true, true, c.pen);
        // Set again in each round, because OK in the round before may have cleared it. Starting
        // from true is what makes the cleared box visible as a change.
        klemme.Neutralleitertrennung(true);
        klemme.Aussenleitertrennung(true);
        auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
        // modus goes in and out: Init replaces the -1 by the kind it finds. The second Init below
        // is then called with that kind already filled in, on the same dialog, and must behave
        // alike.
        short modus = -1;
        f.Init(&netz, &klemme, modus);
        EXPECT_EQ(modus, c.pen) << "found in the terminal's branch and handed back";
        EXPECT_EQ(f.chkNeutralleiter()->isEnabled(), c.aktiv);
        EXPECT_EQ(f.chkNeutralleiter()->isChecked(), c.aktiv);
        EXPECT_TRUE(f.chkAussenleiter()->isChecked());
        // Cancel leaves the terminal as it was; OK writes the cleared box.
        QTest::keyClick(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.blnChanged());
        EXPECT_TRUE(klemme.Neutralleitertrennung());
        f.Init(&netz, &klemme, modus);
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        // For kinds 1 and 2 the box is disabled and cleared, so a plain OK turns the stored true
        // into false. For kind 0 it stays true. The phase separation is not affected in either
        // case.
        EXPECT_EQ(klemme.Neutralleitertrennung(), c.aktiv);
        EXPECT_TRUE(klemme.Aussenleitertrennung());
    }
}

TEST_F(ElementDialogTest, EnterImNamensfeldNurMitNamen)
{
    auto &s = Neu<clsSchalter>(K::Schalter, QStringLiteral("Q1"));
    auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
    short pe = 0;
    f.Init(&netz, &s, pe);
    // A name of blanks counts as no name, so Return in the field must neither store nor report a
    // change.
    f.txtBez()->setText(QStringLiteral("   "));
    QTest::keyClick(f.txtBez(), Qt::Key_Return);
    EXPECT_FALSE(f.blnChanged());
    // The qualified call reads the name kept by clsNetzElement itself, with nothing that
    // clsSchalter might add in between.
    EXPECT_EQ(s.clsNetzElement::Name(), QStringLiteral("Q1"));
    f.txtBez()->setText(QStringLiteral("Q2"));
    QTest::keyClick(f.txtBez(), Qt::Key_Return);
    EXPECT_TRUE(f.blnChanged());
    EXPECT_EQ(s.Name(), QStringLiteral("Q2"));
}

// The layout editor's check is asked before anything is written, with the size the typed values
// give: a rail-mounted switch of 3 PLE is 150 x 54 mm, of 2 PLE 150 x 36 mm. Here it lets through
// 36 mm at most. Refused, the refusal is shown, nothing is stored and the dialog comes again with
// what was typed; from there OK with 2 PLE stores, Cancel or Esc stores nothing.
TEST_F(ElementDialogTest, EinbaupruefungVorDemSpeichern)
{
    // What the user does when the dialog comes up for the second time.
    enum class Danach { Ok2PLE, Abbrechen, Esc };
    struct Fall {
        const char *was;
        Danach danach;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"accepted after the refusal", Danach::Ok2PLE, true},
        {"cancelled after the refusal", Danach::Abbrechen, false},
        {"Esc after the refusal", Danach::Esc, false},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        auto &s = Neu<clsSchalter>(K::Schalter, QStringLiteral("Q1"));
        s.VAPReiheneinbau(true);
        auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
        short pe = 0;
        f.Init(&netz, &s, pe);
        std::vector<std::tuple<double, double, bool>> gefragt;
        // Stands in for the layout editor's check and notes each question in gefragt. It fills
        // grund even when it agrees, so the single message expected below also proves that the
        // reason is only shown after a refusal. It captures locals of this round and must not be
        // called after it.
        f.Einbaupruefung([&](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
            EXPECT_EQ(&e, &s);
            gefragt.emplace_back(h, b, reihe);
            grund = QStringLiteral("Überlappung mit Leitungsschutzschalter Q2");
            return b <= 36;
        });
        meldungen.Anfragen.clear();
        // Snapshot taken when the dialog comes up again, typed values beside the element's own. It
        // is compared after ZeigeModal has returned.
        struct Gesehen {
            QString name;
            double ple = 0;
            QString nameImElement;
            float pleImElement = 0;
        } zweites;
        QObject ctx;
        // ZeigeModal blocks until the dialog is finally left, so the answers are lined up
        // beforehand. The outer step serves the first showing and registers the inner one before
        // it presses OK, because that OK leads to the second showing.
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *) {
            kxptest::BeiModalemFenster(&ctx, [&](QWidget *) {
                zweites = {f.txtBez()->text(), f.fpPLE()->Value(), s.Name(), s.PLE()};
                if (c.danach == Danach::Ok2PLE) {
                    f.fpPLE()->SetValue(2);
                    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
                } else if (c.danach == Danach::Abbrechen) {
                    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
                } else {
                    QTest::keyClick(&f, Qt::Key_Escape);
                }
            });
            f.txtBez()->setText(QStringLiteral("Q2"));
            // 3 PLE x 18 mm is 54 mm, more than the 36 mm the check allows, so this OK is refused.
            f.fpPLE()->SetValue(3);
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        });
        f.ZeigeModal();
        // Shown again with what was typed; the element untouched in between.
        EXPECT_EQ(zweites.name, QStringLiteral("Q2"));
        EXPECT_EQ(zweites.ple, 3.0);
        EXPECT_EQ(zweites.nameImElement, QStringLiteral("Q1"));
        EXPECT_EQ(zweites.pleImElement, 1.0f);
        ASSERT_GE(gefragt.size(), 1u);
        // The check is asked with the size worked out from the typed 3 PLE, not with the 18 mm
        // that the element still has.
        EXPECT_EQ(gefragt[0], std::make_tuple(150.0, 54.0, true));
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Das Verschieben an diese Position ist nicht "
                                                                "möglich!\r\nÜberlappung mit Leitungsschutzschalter Q2")});
        EXPECT_EQ(f.blnChanged(), c.gespeichert);
        double h = 0, b = 0;
        s.Get_VAPHoeheBreite(h, b);
        if (c.gespeichert) {
            // Only the accepted case asks twice, the second time with 2 x 18 = 36 mm. In the other
            // two the element keeps 1 PLE, hence 18 mm.
            ASSERT_EQ(gefragt.size(), 2u);
            EXPECT_EQ(gefragt[1], std::make_tuple(150.0, 36.0, true));
            EXPECT_EQ(s.Name(), QStringLiteral("Q2"));
            EXPECT_EQ(b, 36.0);
        } else {
            EXPECT_EQ(gefragt.size(), 1u);
            EXPECT_EQ(s.Name(), QStringLiteral("Q1"));
            EXPECT_EQ(s.PLE(), 1.0f);
            EXPECT_EQ(b, 18.0);
        }
    }
}

// ---- node name ------------------------------------------------------------------------------------

TEST_F(ElementDialogTest, VerteilungOeffnetGetrimmtUndLaesstKennzeichenUnberuehrt)
{
    clsNetzElement &v = *El(2);
    // The blanks tell display and storage apart: the field shows the trimmed name, the node keeps
    // the blanks after Esc and close, and only OK stores the trimmed form.
    v.Name(QStringLiteral("  UV 1  "));
    v.BMK(QStringLiteral("+F1"));
    auto &f = Mache<IfrmVerteilung, frmVerteilung>(verteilung);
    bool istVerteilung = true;
    f.Init(&netz, &v, istVerteilung);
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Verteilung"));
    EXPECT_EQ(f.lblBez()->text(), QStringLiteral("Bezeichnung des Knotens:"));
    EXPECT_EQ(f.txtBez()->text(), QStringLiteral("UV 1"));
    EXPECT_TRUE(f.txtBMK()->isHidden());
    EXPECT_TRUE(f.lblBMK()->isHidden());

    // Esc and the close box write nothing.
    f.txtBez()->setText(QStringLiteral("geändert"));
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.blnChanged());
    EXPECT_EQ(v.Name(), QStringLiteral("  UV 1  "));
    f.close();
    EXPECT_FALSE(f.blnChanged());
    EXPECT_EQ(v.Name(), QStringLiteral("  UV 1  "));

    f.Init(&netz, &v, istVerteilung);
    // Writes a picture of the dialog to the output folder for viewing; no check depends on it.
    f.grab().save(KXP_AUSGABE(QStringLiteral("frmVerteilung.png")));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    // OK reports a change although nothing was typed after the second Init.
    EXPECT_TRUE(f.blnChanged());
    EXPECT_EQ(v.Name(), QStringLiteral("UV 1"));
    EXPECT_EQ(v.BMK(), QStringLiteral("+F1"));
}

// ---- the branch editor's double click ----------------------------------------------------------------

TEST_F(ElementDialogTest, DoppelklickOeffnetZaehlerUndSonstigeAufDerArbeitskopie)
{
    beispiel::Bauer b(netz);
    const qint32 z = b.Zweig(2, {K::Zaehler, K::AllgKomponente});
    Phasen(z, true, false, false, 2);
    frmZweig &editor = Oeffne(2, 1);
    // SlotElement counts from 1 but SlotDoppelklick from 0, so element 1 here is the one opened by
    // SlotDoppelklick(0) below, and element 2 by SlotDoppelklick(1).
    auto *kopieZaehler = dynamic_cast<clsZaehler *>(editor.SlotElement(1));
    auto *kopieKomponente = editor.SlotElement(2);
    ASSERT_TRUE(kopieZaehler && kopieKomponente);

    // The real meter dialog, answered as the planner would: cancelled once, confirmed once.
    int schritt = 0;
    // Cancel has to come first, while the copy still holds its initial kind 0 and empty ratio.
    // After the confirmed round there would be no untouched state left to compare with.
    for (bool bestaetigen : {false, true}) {
        // Registered before the double click, because that call does not return until the dialog
        // has been answered.
        kxptest::BeiModalemFenster(&editor, [&](QWidget *w) {
            auto *f = dynamic_cast<frmZaehler *>(w);
            ASSERT_NE(f, nullptr);
            f->cmbTyp()->setCurrentIndex(1);
            f->txtUebersetzung()->setText(QStringLiteral("400/5"));
            QTest::mouseClick(bestaetigen ? f->cmdOk() : f->cmdCancel(), Qt::LeftButton);
            ++schritt;
        });
        editor.SlotDoppelklick(0);
        short typ = -1;
        kopieZaehler->Get_Parameter(typ);
        EXPECT_EQ(kopieZaehler->Uebersetzung(), bestaetigen ? QStringLiteral("400/5") : QString());
        EXPECT_EQ(typ, bestaetigen ? 1 : 0);
    }
    EXPECT_EQ(schritt, 2);

    // The component dialog gets the PEN kind of the editor's phase selector.
    short gesehen = -9;
    // Replaces the component dialog so that the test sees what the editor passes to Init. It
    // writes the name at once in Init, returns from ZeigeModal without waiting and reports a
    // change, which to the editor looks like a dialog confirmed with OK.
    struct Fake : IfrmSonstige {
        short &g;
        explicit Fake(short &gg) : g(gg) {}
        void Init(clsNetz *, clsNetzElement *e, short &m) override
        {
            g = m;
            e->Name(QStringLiteral("vom Dialog"));
        }
        void ZeigeModal() override {}
        bool blnChanged() const override { return true; }
    };
    kxpgrid::FensterErsatz<IfrmSonstige> ersatz([&](QWidget *) { return std::make_unique<Fake>(gesehen); });
    editor.SlotDoppelklick(1);
    // 2 is the last value given to Phasen above. gesehen started at -9, so the fake's Init must
    // have been called with it.
    EXPECT_EQ(gesehen, 2);
    EXPECT_EQ(kopieKomponente->Name(), QStringLiteral("vom Dialog"));
    EXPECT_NE(El(Geraete(z).at(1))->Name(), QStringLiteral("vom Dialog")) << "the network waits for OK";
}

} // namespace

// The module width of a rail-mounted component is checked against 0.1 to 20 PLE whichever way
// "Übernehmen" is reached, and a number within is stored as typed; nothing is cut to a limit.
// Cancel, whichever way, stores nothing and says nothing, whatever the field holds.
TEST_F(ElementDialogTest, ModulbreiteGiltGleichWieDerDialogBestaetigtOderAbgebrochenWird)
{
    // Ways out of the dialog, the first three confirming and the other four leaving it without
    // storing.
    enum Weg { Klick, AltUe, EnterAufOk, AbbrechenKlick, AltA, Escape, Schliessen };
    struct Fall {
        const char *getippt;
        Weg weg;
        float gespeichert; // 0: nothing stored, the element keeps 2 PLE
        const char *meldung;
    };
    // The limits appear with a decimal comma and two places, the same way the numbers are typed in
    // the cases.
    const char *bereich = "Der Wert für 'Einbaumaß PLE' muss zwischen 0,10 und 20,00 liegen!";
    // 500 lies above the range and 0,05 below it, while 12,5 lies within and must be stored as
    // 12.5 unrounded. The cancelling ways use values that would be refused or have a third decimal
    // place, to show that leaving does not check the field.
    const Fall faelle[] = {
        {"500", Klick, 0, bereich},        {"500", AltUe, 0, bereich},        {"500", EnterAufOk, 0, bereich},
        {"0,05", AltUe, 0, bereich},       {"12,5", Klick, 12.5f, nullptr},   {"12,5", AltUe, 12.5f, nullptr},
        {"12,5", EnterAufOk, 12.5f, nullptr},
        {"500", AbbrechenKlick, 0, nullptr}, {"500", AltA, 0, nullptr},       {"500", Escape, 0, nullptr},
        {"500", Schliessen, 0, nullptr},     {"2,555", AbbrechenKlick, 0, nullptr}, {"2,555", AltA, 0, nullptr},
    };
    for (const Fall &c : faelle) {
        // The same text occurs with several ways, so the trace needs both to point to one case.
        SCOPED_TRACE(std::string(c.getippt) + " way " + std::to_string(int(c.weg)));
        meldungen.Anfragen.clear();
        clsNetzElement &e = Neu<clsNetzElement>(K::AllgKomponente, QStringLiteral("A"));
        // 2 PLE is the known start, different from every typed value, so an unchanged element can
        // be told from a stored one.
        e.PLE(2);
        e.VAPReiheneinbau(true);
        auto &f = Mache<IfrmSonstige, frmSonstige>(sonstige);
        short pe = 0;
        f.Init(&netz, &e, pe);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpPLE()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        switch (c.weg) {
        case Klick:
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
            break;
        case AltUe:
            kxptest::AltTaste(feld, Qt::Key_Udiaeresis, f.cmdOk());
            break;
        case EnterAufOk:
            // Moves the focus out of the number field before Return is pressed, so here the field
            // is left first, unlike with the Alt keys, which are sent with the field as their
            // starting point.
            f.cmdOk()->setFocus(Qt::TabFocusReason);
            QTest::keyClick(f.cmdOk(), Qt::Key_Return);
            break;
        case AbbrechenKlick:
            QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
            break;
        case AltA:
            kxptest::AltTaste(feld, Qt::Key_A, f.cmdCancel());
            break;
        case Escape:
            // Sent to the field that has the focus, not to the dialog, so the key has to reach the
            // dialog from there.
            QTest::keyClick(feld, Qt::Key_Escape);
            break;
        case Schliessen:
            f.close();
            break;
        }
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(c.meldung));
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_EQ(f.blnChanged(), c.gespeichert != 0);
        // Only a refusal keeps the dialog open; storing and cancelling both close it.
        EXPECT_EQ(f.isVisible(), c.meldung != nullptr);
        EXPECT_FLOAT_EQ(e.PLE(), c.gespeichert != 0 ? c.gespeichert : 2.0f);
        f.hide();
    }
}
