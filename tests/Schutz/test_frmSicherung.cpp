// The fuse-family dialog: the catalogue cascade, the preview, the values handed back and the
// member that shows it.
#include "DialogTest.h"
#include "SchutzTestumgebung.h"
#include "Tastenkuerzel.h"
#include "clsQZSchutz.h"
#include "ctlKXPKurve.h"
#include "fpNumFeld.h"
#include "frmSicherung.h"
#include "modVTGlobal.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace schutztest;

namespace {

// Returns the texts in list order, so one comparison checks content, order and length together. An
// empty combo box gives an empty list.
QStringList Eintraege(const QComboBox *c)
{
    QStringList l;
    for (int i = 0; i < c->count(); ++i)
        l << c->itemText(i);
    return l;
}

// Kind "F" with two designs (NH1: 63 A twice, 80 A; D02: 63 A), kind "LS" with one design of two
// characteristics, kind "HAK" with one design and a device without a catalogue ID (0), kind "FI"
// and a combined device with two residual-current parts.
Katalog Dialogkatalog()
{
    // The catalogue is built in memory and has no effect until a test passes it to
    // SchreibeKatalog. Changing a row here can move list positions and IDs that several tests
    // below expect.
    Katalog k;
    // Each pair joins a kind to a design, and the device rows below refer to the same design text.
    // How many designs a kind has matters: "F" has several, so its design list is shown, while
    // "LS" has one, so its list is hidden and the design is chosen at once.
    k.Arten = {{QStringLiteral("F"), QStringLiteral("NH1")},     {QStringLiteral("F"), QStringLiteral("D02")},
               {QStringLiteral("LS"), QStringLiteral("LS")},     {QStringLiteral("HAK"), QStringLiteral("NH00")},
               {QStringLiteral("FI"), QStringLiteral("FI")},     {QStringLiteral("LSFI"), QStringLiteral("LSFI")},
               {QStringLiteral("SHLS"), QStringLiteral("SHLS")}, {QStringLiteral("F"), QStringLiteral("DIII")}};
    // The rows 11 and 12 agree in everything but the ID, which lets the cascade test see which of
    // two equal currents is selected. Both rows with ID 51 are the same breaker with different
    // second parts: 41 at 0.03 A and 42 at 0.3 A.
    k.Geraete = {{11, QStringLiteral("NH1"), QStringLiteral("gL"), 63},
                 {12, QStringLiteral("NH1"), QStringLiteral("gL"), 63},
                 {13, QStringLiteral("NH1"), QStringLiteral("gL"), 80},
                 {21, QStringLiteral("D02"), QStringLiteral("gL"), 63},
                 {25, QStringLiteral("DIII"), QStringLiteral("gL"), 35},
                 {31, QStringLiteral("LS"), QStringLiteral("B"), 16},
                 {32, QStringLiteral("LS"), QStringLiteral("C"), 16},
                 {0, QStringLiteral("NH00"), QStringLiteral("gL"), 100},
                 {41, QStringLiteral("FI"), QStringLiteral("FI"), 0.03},
                 {51, QStringLiteral("LSFI"), QStringLiteral("B"), 16, 41, 0.03, QStringLiteral("FI")},
                 {51, QStringLiteral("LSFI"), QStringLiteral("B"), 16, 42, 0.3, QStringLiteral("FI")},
                 {61, QStringLiteral("SHLS"), QStringLiteral("E"), 50}};
    // A combined device needs curves for both of its IDs, because the dialog can switch between
    // the two parts. A missing second ID converts to 0 and is skipped by the test below, as is the
    // "NH00" device, whose own ID is 0 and which therefore stays without a curve.
    for (const Geraet &g : k.Geraete)
        for (int id : {g.Id, g.Id2.toInt()})
            if (id > 0) {
                // Residual currents such as 0.03 A are no useful base for the time curve, so
                // everything up to 1 A uses 10 A instead. The second ID of a combined device uses
                // the breaker's current: 41 is based on 16 A when it comes from row 51.
                const double i = g.Nennstrom > 1 ? g.Nennstrom : 10;
                // The times fall as the current rises. A 16 A device gets 19.2 A at 3600 s, 32 A
                // at 100 s, 64 A at 5 s, 128 A at 0.1 s and 320 A at 0.01 s.
                k.Punkte += GleicheKurven(id, {{1.2 * i, 3600}, {2 * i, 100}, {4 * i, 5}, {8 * i, 0.1}, {20 * i, 0.01}});
            }
    return k;
}

// A dialog on an open catalogue, initialised with the given values.
struct OffenerDialog {
    // Declared before the dialog on purpose: members are destroyed in reverse order, so the object
    // whose address Init receives outlives the dialog.
    clsQZSchutz schutz;
    frmSicherung frm;
    // A fatal assertion cannot be used in a constructor, so the result of Init is kept here for
    // the test to check.
    bool init = false;
    OffenerDialog(const QString &art, const SicherungWerte &w)
    {
        // The catalogue must be open before Init is called. It also has to exist by then, so a
        // test first creates its TempUmgebung and copies or writes a catalogue, and only then
        // builds this object.
        EXPECT_TRUE(schutz.Kennlinien().OpenKennlinienDatabase());
        init = frm.Init(&schutz, &schutz.Kennlinien(), art, w);
    }
    // The destructor body runs before the members are destroyed, so the catalogue is closed while
    // both objects still exist. The next dialog in the same test can then open it afresh.
    ~OffenerDialog() { schutz.Kennlinien().CloseKennlinienDatabase(); }
};

// Describes a stored device by design, characteristic and rated current. No ID is set, so the IDs
// the tests get back come from the dialog's own catalogue lookup. The sizes are valid ones; tests
// overwrite the single field they are about.
SicherungWerte Werte(const QString &bauform, const QString &charakteristik, double nennstrom)
{
    SicherungWerte w;
    w.strBauform = bauform;
    w.strChrakteristik = charakteristik;
    w.dblNennstrom = nennstrom;
    w.intAnzahlPole = 3;
    w.intAnzahlGerate = 1;
    w.sngHoehe = 100;
    w.sngBreite = 50;
    w.sngPLE = 1.5;
    return w;
}

} // namespace

// Runs the whole path through FormularSicherung with the delivered catalogue: values in, modal
// dialog, one typed field, OK, values out. The other tests mostly drive the dialog directly.
TEST(frmSicherung, NhFuseThroughTheMemberShowsItsBandAndComesBack)
{
    kxptest::TempUmgebung env;
    KopiereGelieferteKataloge();
    kxp::SkriptMeldungen msg;
    auto schutz = ErzeugeQZSchutz();
    SicherungWerte w = Werte(QStringLiteral("NH00"), QStringLiteral("gL"), 63);
    w.strBezeichnung = QStringLiteral("F1");
    QObject ctx;
    bool gezeigt = false;
    // The handler has to be registered before FormularSicherung is called, because that call does
    // not return until the dialog is closed. Everything done with the open dialog therefore sits
    // in this lambda.
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *fenster) {
        auto *frm = qobject_cast<frmSicherung *>(fenster);
        // A failed ASSERT leaves only the lambda, not the test. The flag set after it is checked
        // once the member has returned, so a handler that never got this far is noticed.
        ASSERT_TRUE(frm);
        gezeigt = true;
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Sicherung"));
        EXPECT_EQ(frm->fraFrame->title(), QStringLiteral("Sicherung"));
        EXPECT_EQ(frm->cmbBauform->currentText(), QStringLiteral("NH00"));
        EXPECT_EQ(frm->cmbCharakteristik->currentText(), QStringLiteral("gL"));
        EXPECT_EQ(frm->cmbNennstrom->currentText(), QStringLiteral("63 A"));
        ctlKXPKurve *k = frm->ctlKennlinien;
        ASSERT_EQ(k->AnzahlKurven(), 2);
        EXPECT_EQ(k->Kurve(0).Name, QStringLiteral("gL 63 Amin"));
        EXPECT_EQ(k->Kurve(1).Name, QStringLiteral("gL 63 Amax"));
        EXPECT_EQ(k->Kurve(0).Color, 16711680);
        EXPECT_EQ(k->Kurve(1).Color, 65280);
        EXPECT_EQ(k->Kurve(0).DrawWidth, 2);
        EXPECT_EQ(k->XValuesLabel(), QStringLiteral("I [A]"));
        EXPECT_EQ(k->YValuesLabel(), QStringLiteral("t [s]"));
        // The sampled curves reach the chart as they come: no point dropped or added.
        std::vector<double> x, y;
        // Reads the curve again under the ID that the dialog is expected to hand back below, so
        // the chart is compared with its source and not with copied numbers.
        schutz->oSchutzkennlinien()->InitKennlinieMin(1110, x, y);
        EXPECT_EQ(k->Kurve(0).X, x);
        // The number of points is one more than a multiple of 20, as 21 or 41 would be. This also
        // rules out an empty curve, for which the comparison above would hold trivially.
        EXPECT_EQ(x.size() % 20, 1u);
        QTest::keyClicks(frm->txtBMK, QStringLiteral("-Q1"));
        SpeichereBild(frm, QStringLiteral("frmSicherung_NH00_gL_63A.png"));
        // Must stay the last step: the click closes the dialog and lets FormularSicherung return.
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
    });
    // The same structure is input and output. Fields the handler does not touch, such as the name
    // "F1", the poles and the height, must come back as they went in.
    ASSERT_TRUE(schutz->FormularSicherung(QStringLiteral("F"), w));
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(w.strBauform, QStringLiteral("NH00"));
    EXPECT_EQ(w.strChrakteristik, QStringLiteral("gL"));
    EXPECT_EQ(w.lngSicherungID, 1110);
    EXPECT_EQ(w.dblNennstrom, 63);
    EXPECT_EQ(w.strBezeichnung, QStringLiteral("F1"));
    EXPECT_EQ(w.strBMK, QStringLiteral("-Q1"));
    EXPECT_EQ(w.intAnzahlPole, 3);
    EXPECT_EQ(w.sngHoehe, 100);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    EXPECT_EQ(OffeneFenster<frmSicherung>(), 0);
}

TEST(frmSicherung, CombinedDeviceShowsBothPartsAndReturnsTheResidualPart)
{
    kxptest::TempUmgebung env;
    KopiereGelieferteKataloge();
    SicherungWerte w = Werte(QStringLiteral("LSFI"), QStringLiteral("B"), 16);
    // The residual current is matched by value against the second list: 0.03 A selects the entry
    // "30 mA".
    w.dblNennstrom_X = 0.03;
    w.intAnzahlPole = 2;
    OffenerDialog d(QStringLiteral("LSFI"), w);
    ASSERT_TRUE(d.init);
    frmSicherung &frm = d.frm;
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Kombinierter FI-LS-Schalter"));
    EXPECT_EQ(Eintraege(frm.cmbFehlerstromFI_X),
              (QStringList{QStringLiteral("10 mA"), QStringLiteral("30 mA"), QStringLiteral("100 mA"),
                           QStringLiteral("300 mA")}));
    EXPECT_EQ(frm.cmbFehlerstromFI_X->currentText(), QStringLiteral("30 mA"));
    EXPECT_EQ(Eintraege(frm.cmbPole).first(), QStringLiteral("2-polig"));
    EXPECT_FALSE(frm.cmdWechsel->isHidden());
    ASSERT_EQ(frm.ctlKennlinien->AnzahlKurven(), 2);
    EXPECT_EQ(frm.ctlKennlinien->Kurve(0).Name, QStringLiteral("B 16 Amin"));
    frm.show();
    SpeichereBild(&frm, QStringLiteral("frmSicherung_LSFI_Leitungsschutz.png"));

    // The button's caption names the part it would switch to, not the one on show. After this
    // click the chart shows the residual-current part and the caption offers the way back to the
    // breaker.
    QTest::mouseClick(frm.cmdWechsel, Qt::LeftButton);
    EXPECT_EQ(frm.cmdWechsel->text(), QStringLiteral("> Leitungsschutz"));
    ASSERT_EQ(frm.ctlKennlinien->AnzahlKurven(), 2);
    // The curve name joins the breaker's characteristic to the residual current, so "B" stays in
    // front although the curve belongs to the second part.
    EXPECT_EQ(frm.ctlKennlinien->Kurve(0).Name, QStringLiteral("B 30 mAmin"));
    EXPECT_EQ(frm.ctlKennlinien->Kurve(1).Name, QStringLiteral("B 30 mAmax"));
    SpeichereBild(&frm, QStringLiteral("frmSicherung_LSFI_Fehlerstromschutz.png"));
    QTest::mouseClick(frm.cmdWechsel, Qt::LeftButton);
    EXPECT_EQ(frm.cmdWechsel->text(), QStringLiteral("> Fehlerstromschutz"));
    EXPECT_EQ(frm.ctlKennlinien->Kurve(0).Name, QStringLiteral("B 16 Amin"));

    // Another characteristic keeps the residual-current choice when the new device offers it.
    frm.cmbCharakteristik->setCurrentIndex(frm.cmbCharakteristik->findText(QStringLiteral("C")));
    // The rated current has to be chosen after the characteristic, because the characteristic
    // decides which currents are listed.
    frm.cmbNennstrom->setCurrentIndex(frm.cmbNennstrom->findText(QStringLiteral("16 A")));
    EXPECT_EQ(frm.cmbFehlerstromFI_X->currentText(), QStringLiteral("30 mA"));

    SicherungWerte r;
    // FetchData already succeeds here without a click on OK, since a complete choice is enough.
    // That makes the refusal after Escape below a real change of state.
    ASSERT_TRUE(frm.FetchData(r));
    EXPECT_EQ(r.strChrakteristik, QStringLiteral("C"));
    // This ID and the one of the second part come from the delivered catalogue, not from
    // Dialogkatalog, and have to follow it if its data changes.
    EXPECT_EQ(r.lngSicherungID, 314);
    EXPECT_EQ(r.strChrakteristik_X, QStringLiteral("FI"));
    EXPECT_EQ(r.lngSicherungID_X, 67);
    EXPECT_EQ(r.dblNennstrom_X, 0.03);
    EXPECT_EQ(r.dblNennstrom2_X, 16);
    EXPECT_EQ(r.intAnzahlPole, 2);

    // Escape cancels: nothing is taken over although a device is chosen.
    QTest::keyClick(frm.txtBez, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(frm.FetchData(r));
}

// Each block opens its own dialog and ends it before the next one starts, so the catalogue is
// closed and reopened in between. The message recorder is shared by all of them.
TEST(frmSicherung, CascadeFollowsTheCatalogue)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    kxp::SkriptMeldungen msg;
    {
        // Two designs: the list is shown; equal rated currents select the later row.
        OffenerDialog d(QStringLiteral("F"), Werte(QStringLiteral("NH1"), QStringLiteral("gL"), 63));
        EXPECT_FALSE(d.frm.cmbBauform->isHidden());
        // The stored 63 A fits the entries 0 and 1, and the later one wins: index 1, which is the
        // device with ID 12.
        EXPECT_EQ(d.frm.cmbNennstrom->currentIndex(), 1);
        EXPECT_FALSE(d.frm.cmbCharakteristik->isEnabled()); // one characteristic, chosen at once
        SicherungWerte r;
        ASSERT_TRUE(d.frm.FetchData(r));
        EXPECT_EQ(r.lngSicherungID, 12);
        // A new design with one characteristic lists its rated currents with none chosen.
        d.frm.cmbBauform->setCurrentIndex(d.frm.cmbBauform->findText(QStringLiteral("D02")));
        EXPECT_EQ(Eintraege(d.frm.cmbNennstrom), QStringList{QStringLiteral("63 A")});
        // Changing the design drops the earlier current even though D02 also offers 63 A. The user
        // has to choose again, and until then no curve is drawn.
        EXPECT_EQ(d.frm.cmbNennstrom->currentIndex(), -1);
        EXPECT_EQ(d.frm.ctlKennlinien->AnzahlKurven(), 0);
    }
    {
        // One design: the row is hidden and the design chosen; two characteristics and a stored
        // one that is not listed leave nothing chosen: no curve, OK refused.
        OffenerDialog d(QStringLiteral("LS"), Werte(QStringLiteral("LS"), QStringLiteral("K"), 16));
        EXPECT_TRUE(d.frm.cmbBauform->isHidden());
        EXPECT_TRUE(d.frm.cmbCharakteristik->isEnabled());
        EXPECT_EQ(d.frm.cmbCharakteristik->currentIndex(), -1);
        // The currents depend on the characteristic, so with none chosen the list stays empty and
        // is not filled with the currents of both.
        EXPECT_EQ(d.frm.cmbNennstrom->count(), 0);
        EXPECT_EQ(d.frm.ctlKennlinien->AnzahlKurven(), 0);
        QTest::mouseClick(d.frm.cmdOk, Qt::LeftButton);
        // Reading with value() yields an empty text if no message came, so the comparison fails
        // instead of the test aborting.
        EXPECT_EQ(msg.Texte().value(0), QStringLiteral("Die Angaben sind nicht vollständig!"));
        EXPECT_EQ(msg.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
        SicherungWerte r;
        EXPECT_FALSE(d.frm.FetchData(r));
    }
    {
        // A stored rated current that the catalogue does not list: nothing chosen.
        OffenerDialog d(QStringLiteral("LS"), Werte(QStringLiteral("LS"), QStringLiteral("B"), 20));
        EXPECT_EQ(d.frm.cmbCharakteristik->currentText(), QStringLiteral("B"));
        // The catalogue has B only with 16 A. The characteristic is still taken over, but 20 A is
        // not replaced by the nearest listed current.
        EXPECT_EQ(d.frm.cmbNennstrom->currentIndex(), -1);
        EXPECT_EQ(d.frm.ctlKennlinien->AnzahlKurven(), 0);
    }
    {
        // A catalogue row without an ID draws no curve but still labels the axes.
        OffenerDialog d(QStringLiteral("HAK"), Werte(QStringLiteral("NH00"), QStringLiteral("gL"), 100));
        EXPECT_EQ(d.frm.cmbNennstrom->currentText(), QStringLiteral("100 A"));
        EXPECT_EQ(d.frm.ctlKennlinien->AnzahlKurven(), 0);
        EXPECT_EQ(d.frm.ctlKennlinien->XValuesLabel(), QStringLiteral("I [A]"));
    }
    {
        // A design with an apostrophe finds nothing (and breaks nothing).
        OffenerDialog d(QStringLiteral("F"), Werte(QStringLiteral("NH1' OR '1'='1"), QStringLiteral("gL"), 63));
        // An unknown design stops the cascade at its first step: no design, hence no currents and
        // nothing to fetch.
        EXPECT_EQ(d.frm.cmbBauform->currentIndex(), -1);
        EXPECT_EQ(d.frm.cmbNennstrom->count(), 0);
        SicherungWerte r;
        EXPECT_FALSE(d.frm.FetchData(r));
        // A refused fetch leaves the design in the fresh structure empty.
        EXPECT_EQ(r.strBauform, QString());
    }
}

TEST(frmSicherung, ResidualCurrentDeviceRatedCurrentAndPoles)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    // The fields are the stored second rated current and poles, the text expected in the list, the
    // current and poles handed back, and the proposed width. A stored 50 A shows as "[keine
    // Angabe]" and returns 0, while 63 A is found and kept. One pole comes back as 0 with a width
    // of 1.
    struct Fall {
        double nennstrom2;
        qint16 pole;
        QString liste;
        double zurueck;
        qint16 poleZurueck;
        QString ple;
    } faelle[] = {
        {50, 4, QStringLiteral("[keine Angabe]"), 0, 4, QStringLiteral("4")},
        {63, 1, QStringLiteral("63 A"), 63, 0, QStringLiteral("1")},
    };
    for (const Fall &f : faelle) {
        SicherungWerte w = Werte(QStringLiteral("FI"), QStringLiteral("FI"), 0.03);
        w.dblNennstrom2 = f.nennstrom2;
        w.intAnzahlPole = f.pole;
        // Three devices go in so that the forced "1" can be told from a value simply passed
        // through.
        w.intAnzahlGerate = 3;
        OffenerDialog d(QStringLiteral("FI"), w);
        EXPECT_EQ(d.frm.Label3->text(), QStringLiteral("Fehlerstrom:"));
        EXPECT_EQ(d.frm.cmbNennstrom->currentText(), QStringLiteral("30 mA"));
        EXPECT_EQ(d.frm.cmbNennstromFI->currentText(), f.liste);
        // Other than the first pole entry locks the devices at "1".
        EXPECT_EQ(d.frm.cmbGeraete->currentText(), QStringLiteral("1"));
        EXPECT_FALSE(d.frm.cmbGeraete->isEnabled());
        // Calls the width proposal directly; the next test reaches it through the button.
        d.frm.PLE_Vorgabe();
        EXPECT_EQ(d.frm.Masse.fpPLE->Value(), f.ple.toDouble());
        SicherungWerte r;
        ASSERT_TRUE(d.frm.FetchData(r));
        EXPECT_EQ(r.dblNennstrom2, f.zurueck);
        EXPECT_EQ(r.intAnzahlPole, f.poleZurueck);
        EXPECT_EQ(r.intAnzahlGerate, 1);
    }
}

TEST(frmSicherung, DefaultModularWidth)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    // The width depends on kind, design and poles. A selective main breaker takes 1.5 per pole, so
    // 4 poles give 6, and a miniature circuit breaker takes 1 per pole, so 2 poles give 2. Among
    // the fuses the design decides: one pole of D02 gives 1.5, one of DIII gives 3.
    struct Fall {
        QString art, bauform, charakteristik;
        double strom;
        qint16 pole;
        double ple;
    } faelle[] = {
        {QStringLiteral("F"), QStringLiteral("NH1"), QStringLiteral("gL"), 80, 3, 7.5},
        {QStringLiteral("F"), QStringLiteral("D02"), QStringLiteral("gL"), 63, 1, 1.5},
        {QStringLiteral("F"), QStringLiteral("DIII"), QStringLiteral("gL"), 35, 1, 3.0},
        {QStringLiteral("SHLS"), QStringLiteral("SHLS"), QStringLiteral("E"), 50, 4, 6},
        {QStringLiteral("LS"), QStringLiteral("LS"), QStringLiteral("B"), 16, 2, 2},
    };
    for (const Fall &f : faelle) {
        SicherungWerte w = Werte(f.bauform, f.charakteristik, f.strom);
        w.intAnzahlPole = f.pole;
        OffenerDialog d(f.art, w);
        QTest::mouseClick(d.frm.cmdPLE, Qt::LeftButton);
        EXPECT_EQ(d.frm.Masse.fpPLE->Value(), f.ple) << f.bauform.toStdString();
    }
    // A typed width counts as typed, whichever way OK is reached: above 20 OK refuses it (it is not
    // cut to 20 on leaving the field), below 1 it comes back as 1.
    struct Breite {
        const char *getippt;
        bool alt; // OK by Alt+O, else by a click
        float ple; // 0: refused
    };
    // The texts use the decimal comma, as a user would type them. "0,5" is raised to 1, "25" is
    // refused and "7,25" passes unchanged; the last two are tried with both ways of reaching OK.
    for (const Breite &b : {Breite{"0,5", false, 1}, Breite{"25", false, 0}, Breite{"25", true, 0},
                            Breite{"7,25", false, 7.25f}, Breite{"7,25", true, 7.25f}}) {
        SCOPED_TRACE(std::string(b.getippt) + (b.alt ? " Alt+O" : " click"));
        // Created anew in each pass, so the list compared below holds only the messages of this
        // case.
        kxp::SkriptMeldungen msg;
        SicherungWerte w = Werte(QStringLiteral("LS"), QStringLiteral("B"), 16);
        w.blnReiheneinbau = true;
        OffenerDialog d(QStringLiteral("LS"), w);
        d.frm.show();
        QApplication::setActiveWindow(&d.frm);
        // Key presses and the Alt shortcut depend on the window being active, so the test waits
        // for that before it types.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.frm));
        QLineEdit *e = d.frm.Masse.fpPLE->Eingabe();
        e->setFocus();
        // Selects the stored 1.5 so that typing replaces it; otherwise the new digits would be
        // added to the old text.
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(b.getippt));
        if (b.alt)
            kxptest::AltTaste(e, Qt::Key_O, d.frm.cmdOk);
        else
            QTest::mouseClick(d.frm.cmdOk, Qt::LeftButton);
        // A refused width leaves the dialog open for correction, an accepted one closes it.
        EXPECT_EQ(d.frm.isVisible(), b.ple == 0);
        if (b.ple == 0) {
            EXPECT_EQ(msg.Texte(), QStringList{QStringLiteral("Die Einbaumaße sind ungültig!")});
            continue;
        }
        SicherungWerte r;
        ASSERT_TRUE(d.frm.FetchData(r));
        EXPECT_FLOAT_EQ(r.sngPLE, b.ple);
    }
}

// A new device (none chosen when the dialog opens) takes the default width of what the user
// chooses: a 3-pole miniature circuit breaker 3 module widths (one per pole), a 3-pole selective
// main breaker 1.5 x 3 = 4.5. A stored device keeps its stored width, and so does a width the user
// wrote.
TEST(frmSicherung, NewDeviceTakesTheDefaultWidthStoredWidthsStay)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    struct Fall {
        const char *art, *charakteristik, *strom;
        bool gespeichert, vonHand;
        float ple;
    } faelle[] = {
        {"LS", "B", "16 A", false, false, 3.0f},
        {"SHLS", "E", "50 A", false, false, 4.5f},
        {"LS", "B", "16 A", true, false, 1.5f},
        {"LS", "B", "16 A", false, true, 2.0f},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.art) + (f.gespeichert ? " stored" : "") + (f.vonHand ? " by hand" : ""));
        // Left at its defaults this stands for a new device: no design, characteristic or current
        // is stored, so the dialog opens with no device chosen.
        SicherungWerte w;
        if (f.gespeichert)
            w = Werte(QString::fromLatin1(f.art), QString::fromLatin1(f.charakteristik), 16);
        else
            w.sngPLE = 1;
        w.blnReiheneinbau = true;
        OffenerDialog d(QString::fromLatin1(f.art), w);
        if (!f.gespeichert) {
            // Follows the order a user needs: the characteristic first, then the current from the
            // list it fills. The design needs no step, because both kinds used here have just one.
            d.frm.cmbCharakteristik->setCurrentIndex(d.frm.cmbCharakteristik->findText(QString::fromLatin1(f.charakteristik)));
            d.frm.cmbNennstrom->setCurrentIndex(d.frm.cmbNennstrom->findText(QString::fromLatin1(f.strom)));
        }
        if (f.vonHand)
            d.frm.Masse.fpPLE->SetText(QStringLiteral("2"));
        d.frm.cmbPole->setCurrentIndex(d.frm.cmbPole->findData(3));
        // findData returns -1 for a pole number that is not listed, which would leave nothing
        // chosen. The check stops the case there instead of letting it fail later on the width.
        ASSERT_EQ(d.frm.cmbPole->currentData().toInt(), 3);
        SicherungWerte r;
        ASSERT_TRUE(d.frm.FetchData(r));
        EXPECT_EQ(r.intAnzahlPole, 3);
        EXPECT_FLOAT_EQ(r.sngPLE, f.ple);
    }
}

TEST(frmSicherung, CurrentText)
{
    // From 1 A upwards the text is in amperes with a decimal comma, below that in whole
    // milliamperes. 0.0005 A is 0.5 mA and appears as "0 mA".
    for (auto [strom, text] : {std::pair{16.0, "16 A"}, std::pair{0.03, "30 mA"}, std::pair{0.0005, "0 mA"},
                               std::pair{1.0, "1 A"}, std::pair{0.3, "300 mA"}, std::pair{1.5, "1,5 A"}})
        EXPECT_EQ(frmSicherung::StromText(strom), QString::fromUtf8(text)) << strom;
    // A kind that is not known gives "unbekannt" and not an empty text.
    for (auto [art, text] : {std::pair{"HAK", "Hausanschlusskasten"}, std::pair{"FLT", "Sicherungslasttrenner"},
                             std::pair{"FI", "Fehlerstromsschutzschalter"}, std::pair{"XY", "unbekannt"}})
        EXPECT_EQ(frmSicherung::ArtText(QString::fromUtf8(art)), QString::fromUtf8(text));
}

TEST(frmSicherung, MountingSizesAreCheckedWhereTheyAreShown)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    kxp::SkriptMeldungen msg;
    SicherungWerte w = Werte(QStringLiteral("LS"), QStringLiteral("B"), 16);
    // A height of 0 is invalid only while the height field is in use; the two dialogs below differ
    // in nothing but the mounting flag.
    w.sngHoehe = 0;
    {
        OffenerDialog d(QStringLiteral("LS"), w);
        d.frm.show();
        QTest::mouseClick(d.frm.cmdOk, Qt::LeftButton);
        EXPECT_EQ(msg.Texte(), QStringList{QStringLiteral("Die Einbaumaße sind ungültig!")});
        EXPECT_TRUE(d.frm.isVisible());
    }
    w.blnReiheneinbau = true;
    OffenerDialog d(QStringLiteral("LS"), w);
    d.frm.show();
    EXPECT_TRUE(d.frm.Masse.fpHoehe->isHidden());
    QTest::mouseClick(d.frm.cmdOk, Qt::LeftButton);
    // The one message is still that of the first dialog. The second accepts the same height of 0
    // because its field is hidden, and hands the value back unchanged.
    EXPECT_EQ(msg.Anfragen.size(), 1);
    EXPECT_FALSE(d.frm.isVisible());
    SicherungWerte r;
    ASSERT_TRUE(d.frm.FetchData(r));
    EXPECT_TRUE(r.blnReiheneinbau);
    EXPECT_EQ(r.sngHoehe, 0);
}

// The fresh environment gets no catalogue, so the member has to report this and return false
// before any dialog appears. No handler for a modal window is registered, as none may open.
TEST(frmSicherung, MemberWithoutCatalogueShowsNothingAndChangesNothing)
{
    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    auto schutz = ErzeugeQZSchutz();
    const SicherungWerte vorher = Werte(QStringLiteral("NH00"), QStringLiteral("gL"), 63);
    SicherungWerte w = vorher;
    EXPECT_FALSE(schutz->FormularSicherung(QStringLiteral("F"), w));
    // Compares the whole structure with the copy taken before the call, so a change to any
    // compared field would show.
    EXPECT_EQ(w, vorher);
    EXPECT_FALSE(msg.Anfragen.isEmpty());
    EXPECT_EQ(OffeneFenster<frmSicherung>(), 0);
}

TEST(frmSicherung, MemberMadeManyTimesLeavesNoDialog)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    auto schutz = ErzeugeQZSchutz();
    QObject ctx;
    // Repeats the call so that a dialog left behind is noticed; the count of open ones is checked
    // after each pass, not just at the end.
    for (int i = 0; i < 5; ++i) {
        const SicherungWerte vorher = Werte(QStringLiteral("LS"), QStringLiteral("B"), 16);
        SicherungWerte w = vorher;
        // Registered again in each pass, before the call that opens the next dialog.
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
            auto *frm = qobject_cast<frmSicherung *>(f);
            ASSERT_TRUE(frm);
            // Closing the window counts as cancelling: the member returns false and the ID stays
            // as it was.
            frm->close(); // the window's close box
        });
        EXPECT_FALSE(schutz->FormularSicherung(QStringLiteral("LS"), w));
        EXPECT_EQ(w.lngSicherungID, vorher.lngSicherungID);
        EXPECT_EQ(OffeneFenster<frmSicherung>(), 0);
    }
}

// Choosing the poles of a stored device proposes the width "*" gives for them (a miniature circuit
// breaker one module per pole, a selective main breaker 1,5 per pole) when the width was not typed
// in this showing, never narrower than the stored width; a typed width stays as typed, and a
// dialog confirmed without a new pole choice keeps the stored width.
TEST(frmSicherung, ChosenPolesProposeTheirWidthUnlessTyped)
{
    kxptest::TempUmgebung env;
    SchreibeKatalog(Dialogkatalog());
    // The proposal is the larger of the default for the new poles and the stored width. Stored 3.5
    // with 2 poles gives max(2, 3.5) = 3.5, with 4 poles max(4, 3.5) = 4. The last case would
    // propose 3 for its 3 poles, but without a pole choice it keeps 1.
    struct Fall {
        const char *was, *art, *bauform, *charakteristik;
        double strom;
        qint16 pole;
        float gespeichert;
        const char *getippt; // nullptr: nothing typed
        int neuePole;        // 0: no new choice
        double gezeigt;      // fpPLE before OK
        float ple;
    } faelle[] = {
        {"1-pole B16 made 3-pole", "LS", "LS", "B", 16, 1, 1, nullptr, 3, 3, 3},
        {"3-pole 3,5 made 2-pole", "LS", "LS", "B", 16, 3, 3.5f, nullptr, 2, 3.5, 3.5f},
        {"3-pole 3,5 made 4-pole", "LS", "LS", "B", 16, 3, 3.5f, nullptr, 4, 4, 4},
        {"selective 1-pole made 3-pole", "SHLS", "SHLS", "E", 50, 1, 1.5f, nullptr, 3, 4.5, 4.5f},
        {"typed 2,5 then 3-pole", "LS", "LS", "B", 16, 1, 1, "2,5", 3, 2.5, 2.5f},
        {"3-pole of 1 confirmed as it is", "LS", "LS", "B", 16, 3, 1, nullptr, 0, 1, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        SicherungWerte w = Werte(QString::fromLatin1(f.bauform), QString::fromLatin1(f.charakteristik), f.strom);
        w.intAnzahlPole = f.pole;
        w.sngPLE = f.gespeichert;
        w.blnReiheneinbau = true;
        OffenerDialog d(QString::fromLatin1(f.art), w);
        ASSERT_TRUE(d.init);
        d.frm.show();
        QApplication::setActiveWindow(&d.frm);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&d.frm));
        // Typing comes before the pole choice, since the rule under test is that a later choice
        // leaves the typed 2.5 alone although 3 poles would give 3.
        if (f.getippt) {
            QLineEdit *e = d.frm.Masse.fpPLE->Eingabe();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(f.getippt));
        }
        if (f.neuePole) {
            // Chosen with the keyboard in the list, as a planner does.
            d.frm.cmbPole->setFocus();
            const int ziel = d.frm.cmbPole->findData(f.neuePole);
            // Each key press moves one entry towards the target, so entries in between are chosen
            // on the way and the final width must fit the last one. The wanted pole number has to
            // be in the list, or the target is never reached.
            while (d.frm.cmbPole->currentIndex() != ziel)
                QTest::keyClick(d.frm.cmbPole, d.frm.cmbPole->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
        }
        // Checked before OK, so that the user sees the proposed width in the field and it is not
        // merely put into the result afterwards.
        EXPECT_EQ(d.frm.Masse.fpPLE->Value(), f.gezeigt);
        QTest::mouseClick(d.frm.cmdOk, Qt::LeftButton);
        SicherungWerte r;
        ASSERT_TRUE(d.frm.FetchData(r));
        // Without a new choice the stored number of poles is expected back.
        EXPECT_EQ(r.intAnzahlPole, f.neuePole ? f.neuePole : f.pole);
        EXPECT_FLOAT_EQ(r.sngPLE, f.ple);
    }
}
