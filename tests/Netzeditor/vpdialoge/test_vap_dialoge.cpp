// The layout item dialogs, made through the window registry as the layout editor makes them.
#include "FensterRegister.h"
#include "IVAPDialoge.h"
#include "Meldung.h"
#include "fpNumFeld.h"
#include "frmVAPDialoge.h"
#include "testsupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace kxpgrid;

namespace {

// Each test gets a fresh message recorder and makes its dialogs itself. The usual pattern is Init,
// typing into the entries, OK, then FetchData, whose result tells whether the entry was accepted.
class VAPDialogTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;

    // A dialog made by its interface, shown (not modally) so that its buttons act as for the user.
    template <class F, class I>
    std::unique_ptr<I> Mache(F *&f)
    {
        // The returned pointer owns the dialog; f is a second view of the same object and is valid
        // as long as the owner lives. A wrong class is reported by EXPECT, since ASSERT cannot
        // stand in a function that returns a value.
        auto d = ErzeugeFenster<I>(nullptr);
        f = dynamic_cast<F *>(d.get());
        EXPECT_NE(f, nullptr);
        return d;
    }
    // Replaces the whole text at once, without key presses or an end of typing; tests that depend
    // on these use QTest instead.
    static void Tippe(kxp::fpNumFeld *feld, const QString &text) { feld->Eingabe()->setText(text); }
    // Shown first, so that isVisible afterwards tells the outcome: an accepted entry hides the
    // dialog, a refused one leaves it open.
    static void Ok(VAPDialogBasis &d)
    {
        d.show();
        d.cmdOk()->click();
    }
};

// ---- distribution field ---------------------------------------------------------------------------

TEST_F(VAPDialogTest, FieldOkChecksRowsPLEAndTheSizesTheyNeed)
{
    const QString breiteZuKlein = QStringLiteral("Ungültige Eingabe:\r\nDie Breite ist zu klein für die Anzahl der PLE!");
    const QString hoeheZuKlein = QStringLiteral("Ungültige Eingabe:\r\nDie Höhe ist zu klein für die Anzahl der Reihen!");
    struct Fall {
        const char *reihen, *ple, *hoehe, *breite;
        QString meldung;
        bool angenommen;
    };
    // A row needs 150 mm and a PLE 18 mm: 2 rows of 10 take 300 x 180, and 20 rows of 99 take 3000
    // x 1782. Accepted counts run from 1 to 20 rows and from 1 to 99 PLE; 0 and 21 rows, 0 and 100
    // PLE are just outside.
    const Fall faelle[] = {
        {"2", "10", "300", "179", breiteZuKlein, false},
        {"2", "10", "300", "180", {}, true}, // equality passes
        {"2", "10", "299", "180", hoeheZuKlein, false},
        {"2", "10", "100", "100", breiteZuKlein, false}, // both too small: only the width
        {"0", "10", "3000", "3000", {}, false},          // limits without a message
        {"21", "10", "3000", "3000", {}, false},
        {"2", "0", "3000", "3000", {}, false},
        {"2", "100", "3000", "3000", {}, false},
        {"", "10", "3000", "3000", {}, false},           // an empty entry is no count
        {"20", "99", "3000", "1782", {}, true},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.reihen) + " x " + c.ple + ", " + c.hoehe + " x " + c.breite);
        meldungen.Anfragen.clear();
        frmVAP_Feld *f = nullptr;
        auto d = Mache<frmVAP_Feld, IfrmVAP_Feld>(f);
        d->Init(450, 250, QStringLiteral("F1"), QStringLiteral("AT"), 12, 3);
        Tippe(f->fpReihen(), QString::fromLatin1(c.reihen)); // sets the height, typed over next
        Tippe(f->fpPLEJeReihe(), QString::fromLatin1(c.ple));
        Tippe(f->fpHoehe(), QString::fromLatin1(c.hoehe));
        Tippe(f->fpBreite(), QString::fromLatin1(c.breite));
        Ok(*f);
        EXPECT_EQ(f->isVisible(), !c.angenommen);
        // An empty expected text covers both outcomes: accepted, and refused without a message
        // because a count is out of its limits.
        if (c.meldung.isEmpty()) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        } else {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, c.meldung);
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Hinweis"));
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
        }
        float h = 0, b = 0;
        QString name, artikel;
        qint32 ple = 0, reihen = 0;
        // FetchData fills its arguments even when it returns false, so the entries can be compared
        // after a refusal as well.
        EXPECT_EQ(d->FetchData(h, b, name, artikel, ple, reihen), c.angenommen);
        // The entries keep what was typed, inside the limits or not.
        EXPECT_EQ(h, QString::fromLatin1(c.hoehe).toFloat());
        EXPECT_EQ(b, QString::fromLatin1(c.breite).toFloat());
        // toInt gives 0 for an empty text, so the case with no row count expects 0 rows from the
        // dialog too.
        EXPECT_EQ(reihen, QString::fromLatin1(c.reihen).toInt());
        EXPECT_EQ(ple, QString::fromLatin1(c.ple).toInt());
        EXPECT_EQ(name, QStringLiteral("F1"));
        EXPECT_EQ(artikel, QStringLiteral("AT"));
    }
}

TEST_F(VAPDialogTest, FieldShowsTheHeightGivenAndRowsProposeTheirHeight)
{
    frmVAP_Feld *f = nullptr;
    auto d = Mache<frmVAP_Feld, IfrmVAP_Feld>(f);
    // The fractions show the rounding to whole millimetres: 499.6 becomes 500 and 180.4 becomes
    // 180. Two rows would propose 300, so 500 also tells the given height from a proposed one.
    EXPECT_TRUE(d->Init(499.6f, 180.4f, QStringLiteral("Feld 1"), QStringLiteral("ABC-123"), 10, 2));
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Verteilerfeld"));
    // The height of Init stands although the rows were written before it.
    EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("500"));
    EXPECT_EQ(f->fpBreite()->Text(), QStringLiteral("180"));
    EXPECT_EQ(f->cmdOk()->text(), QStringLiteral("&Übernehmen"));
    EXPECT_EQ(f->cmdCancel()->text(), QStringLiteral("&Abbrechen"));
    f->show();
    f->grab().save(KXP_AUSGABE(QStringLiteral("vap_feld.png")));
    f->fpReihen()->Eingabe()->clear();
    EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("500")); // no number: height unchanged
    QTest::keyClicks(f->fpReihen()->Eingabe(), QStringLiteral("4"));
    QTest::keyClick(f->fpReihen()->Eingabe(), Qt::Key_Return);
    EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("600"));
    // Text boxes take 20 characters.
    QTest::keyClicks(f->txtBezeichnung(), QStringLiteral("0123456789abcdefghijXYZ"));
    // "Feld 1" has 6 characters, so 14 of the 23 typed ones fit; the rest is dropped.
    EXPECT_EQ(f->txtBezeichnung()->text(), QStringLiteral("Feld 10123456789abcd"));
}

// The rows propose their height (150 mm a row) only when the typing ends or a spin steps them:
// nothing while a number is typed, and text that is no whole number is refused with the field's
// message, the rows and the height the planner gave staying as they were.
TEST_F(VAPDialogTest, RowsProposeTheirHeightWhenTheTypingEnds)
{
    struct Fall {
        const char *getippt;
        Qt::Key ende;
        const char *reihen, *hoehe; // afterwards
        bool meldung;
    };
    // Each case starts with 3 rows and a height of 500, which is not 3 x 150 = 450; a proposal
    // made at the wrong moment would therefore show. Accepted numbers give, for example, 12 x 150
    // = 1800 or 5 x 150 = 750.
    const Fall faelle[] = {
        {"2,5", Qt::Key_Tab, "3", "500", true},
        {"2,5", Qt::Key_Return, "3", "500", true},
        {"2,5", Qt::Key_Up, "3", "500", true},
        {"12", Qt::Key_Tab, "12", "1800", false},
        {"4", Qt::Key_Return, "4", "600", false},
        {"4", Qt::Key_Up, "5", "750", false},   // the typed 4 first, then one step
        {"", Qt::Key_Down, "2", "300", false},  // nothing typed: one step down from 3
        {"1", Qt::Key_Down, "1", "150", false}, // no step below the lower limit
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.getippt) + " " + std::to_string(c.ende));
        frmVAP_Feld *f = nullptr;
        auto d = Mache<frmVAP_Feld, IfrmVAP_Feld>(f);
        d->Init(500, 250, QStringLiteral("F1"), QStringLiteral("AT"), 12, 3);
        f->show();
        // Focus and the change of it by Tab need an active window, so the test waits for it before
        // sending keys.
        QApplication::setActiveWindow(f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(f));
        QLineEdit *feld = f->fpReihen()->Eingabe();
        feld->setFocus();
        // Typing then replaces the 3. Where nothing is typed the 3 remains, and Down steps it to
        // 2.
        feld->selectAll();
        meldungen.Anfragen.clear();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("500")) << "nothing happens while the number is typed";
        // Tab ends the typing by leaving the field, Return ends it in place, and Up and Down take
        // over the typed number before they step.
        QTest::keyClick(feld, c.ende);
        EXPECT_EQ(f->fpReihen()->Text(), QString::fromLatin1(c.reihen));
        EXPECT_EQ(f->fpHoehe()->Text(), QString::fromLatin1(c.hoehe));
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Das Feld nimmt nur eine ganze Zahl")))
                << meldungen.Anfragen[0].Text.toStdString();
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
        f->hide();
    }
    // The spin buttons step the same way.
    frmVAP_Feld *f = nullptr;
    auto d = Mache<frmVAP_Feld, IfrmVAP_Feld>(f);
    d->Init(500, 250, QStringLiteral("F1"), QStringLiteral("AT"), 12, 3);
    f->show();
    // A click is a finished step, so the height follows at once: going from 3 to 4 rows gives 600,
    // then two steps down give 2 rows and 300.
    QTest::mouseClick(f->fpReihen()->SpinAuf(), Qt::LeftButton);
    EXPECT_EQ(f->fpReihen()->Text(), QStringLiteral("4"));
    EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("600"));
    QTest::mouseClick(f->fpReihen()->SpinAb(), Qt::LeftButton);
    QTest::mouseClick(f->fpReihen()->SpinAb(), Qt::LeftButton);
    EXPECT_EQ(f->fpReihen()->Text(), QStringLiteral("2"));
    EXPECT_EQ(f->fpHoehe()->Text(), QStringLiteral("300"));
}

// ---- general component ----------------------------------------------------------------------------

TEST_F(VAPDialogTest, GeneralComponentSwapsSizesForModularWidthAndReturnsBoth)
{
    // What the entry shows after Init and what FetchData gives after OK are kept apart, because
    // the lower limit of 0.1 shows in the result and not in the text Init wrote.
    struct Fall {
        bool modular;
        float ple;
        QString zeigtPLE;
        float liefertPLE;
    };
    const Fall faelle[] = {
        {true, 0.05f, QStringLiteral("0,05"), 0.1f}, // raised to the least modular width
        {true, 2.5f, QStringLiteral("2,5"), 2.5f},
        {false, 1, QStringLiteral("1"), 1},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.zeigtPLE.toStdString());
        frmVAP_Allgemein *f = nullptr;
        auto d = Mache<frmVAP_Allgemein, IfrmVAP_Allgemein>(f);
        d->Init(45, 36, c.modular, c.ple, QStringLiteral("Netzteil"), QStringLiteral("NT 24"));
        f->show();
        // isVisible of a child is false until its window is shown, so these checks have to follow
        // show.
        EXPECT_EQ(f->fpPLE()->isVisible(), c.modular);
        EXPECT_EQ(f->fpHoehe()->isVisible(), !c.modular);
        EXPECT_EQ(f->fpBreite()->isVisible(), !c.modular);
        EXPECT_EQ(f->fpPLE()->Text(), c.zeigtPLE);
        if (c.modular)
            f->grab().save(KXP_AUSGABE(QStringLiteral("vap_allgemein_modular.png")));
        f->cmdOk()->click(); // accepts whatever was entered
        float h = 0, b = 0, ple = 0;
        // Starts as the opposite of the expected value, so the later comparison fails if FetchData
        // leaves it alone.
        bool modular = !c.modular;
        QString name, artikel;
        EXPECT_TRUE(d->FetchData(h, b, modular, ple, name, artikel));
        // The sizes come back although a modular component hides their entries; likewise the PLE
        // of a component that is not modular.
        EXPECT_EQ(h, 45);
        EXPECT_EQ(b, 36);
        EXPECT_EQ(modular, c.modular);
        EXPECT_FLOAT_EQ(ple, c.liefertPLE);
        EXPECT_EQ(name + artikel, QStringLiteral("NetzteilNT 24"));
    }
    // Clicking the box swaps the entries shown.
    frmVAP_Allgemein *f = nullptr;
    auto d = Mache<frmVAP_Allgemein, IfrmVAP_Allgemein>(f);
    d->Init(30, 30, false, 1, {}, {});
    f->show();
    f->grab().save(KXP_AUSGABE(QStringLiteral("vap_allgemein.png")));
    // The click checks the box, and the PLE entry takes the place of the sizes at once, without
    // OK.
    f->chkReiheneinbaumodul()->click();
    EXPECT_TRUE(f->fpPLE()->isVisible());
    EXPECT_FALSE(f->fpHoehe()->isVisible());
}

// ---- cable duct and terminal block ----------------------------------------------------------------

TEST_F(VAPDialogTest, DuctAndTerminalBlockMapLengthAndWidthByOrientation)
{
    // h and b belong to the item as it lies in the plan, length and width to the item itself.
    // Standing ("V"), the length is h; lying ("H"), the length is b.
    struct Fall {
        QString aus;
        float h, b;
        QString zeigtEinbau, zeigtLaenge, zeigtBreite;
        int waehle; // orientation chosen before OK
        QString liefertAus;
        float liefertH, liefertB;
    };
    // Choice 0 is "H" and 1 is "V". In the second case an item of 500 x 60 is turned from standing
    // to lying: its length 500 and width 60 stay as they are, and h = 60, b = 500 come back.
    const Fall faelle[] = {
        {"V", 500, 60, "senkrecht", "500", "60", 1, "V", 500, 60},
        {"V", 500, 60, "senkrecht", "500", "60", 0, "H", 60, 500},
        {"H", 60, 500, "waagerecht", "500", "60", 0, "H", 60, 500},
        {"x", 80, 40, "senkrecht", "80", "40", 0, "H", 40, 80}, // any other text is vertical
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE((c.aus + QLatin1Char(' ') + QString::number(c.waehle)).toStdString());
        frmVAP_Kabelkanal *k = nullptr;
        auto kanal = Mache<frmVAP_Kabelkanal, IfrmVAP_Kabelkanal>(k);
        kanal->Init(c.h, c.b, c.aus, QStringLiteral("KK"), QStringLiteral("LF 60"));
        frmVAP_Klemme *m = nullptr;
        auto klemme = Mache<frmVAP_Klemme, IfrmVAP_Klemme>(m);
        klemme->Init(c.h, c.b, 12, QStringLiteral("PE"), c.aus, QStringLiteral("X0"), QStringLiteral("K"));
        // Length and width have their limits in the terminal block; keep them inside.
        for (auto [laenge, breite, einbau] : {std::tuple{k->fpBreite(), k->fpHoehe(), k->cmbAusrichtung()},
                                             std::tuple{m->fpBreite(), m->fpHoehe(), m->cmbAusrichtung()}}) {
            // In both dialogs the entry called fpBreite holds the length and fpHoehe the width,
            // whichever the orientation is.
            EXPECT_EQ(einbau->currentText(), c.zeigtEinbau);
            EXPECT_EQ(laenge->Text(), c.zeigtLaenge);
            EXPECT_EQ(breite->Text(), c.zeigtBreite);
            einbau->setCurrentIndex(c.waehle);
        }
        Ok(*k);
        Ok(*m);
        float h = 0, b = 0;
        QString aus, name, artikel, typ;
        qint32 anzahl = 0;
        EXPECT_TRUE(kanal->FetchData(h, b, aus, name, artikel));
        EXPECT_EQ(std::tuple(aus, h, b), std::tuple(c.liefertAus, c.liefertH, c.liefertB));
        EXPECT_EQ(name + artikel, QStringLiteral("KKLF 60"));
        EXPECT_TRUE(klemme->FetchData(h, b, anzahl, typ, aus, name, artikel));
        EXPECT_EQ(std::tuple(aus, h, b), std::tuple(c.liefertAus, c.liefertH, c.liefertB));
        EXPECT_EQ(std::tuple(anzahl, typ), std::tuple(12, QStringLiteral("PE")));
    }
}

TEST_F(VAPDialogTest, TerminalBlockKindAndLimitsOfItsSizes)
{
    struct Fall {
        QString typ;
        const char *laenge, *breite, *anzahl;
        bool angenommen;
        QString zeigt, liefert;
    };
    // The length may run from 5 to 1000 and the width from 5 to 100: 4, 1001 and 101 fall just
    // outside, and an empty width is refused too. The kind "X" is shown and returned as "N".
    const Fall faelle[] = {
        {"X", "100", "10", "10", true, "N-Klemmblock", "N"},
        {"PE", "100", "10", "10", true, "PE-Klemmblock", "PE"},
        {"N", "4", "10", "10", false, "N-Klemmblock", "N"},
        {"N", "1001", "10", "10", false, "N-Klemmblock", "N"},
        {"N", "100", "101", "10", false, "N-Klemmblock", "N"},
        {"N", "5", "100", "10", true, "N-Klemmblock", "N"},
        {"N", "1000", "5", "0", true, "N-Klemmblock", "N"}, // the count is not checked
        {"N", "100", "", "10", false, "N-Klemmblock", "N"},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.typ.toStdString() + " " + c.laenge + " x " + c.breite);
        frmVAP_Klemme *m = nullptr;
        auto d = Mache<frmVAP_Klemme, IfrmVAP_Klemme>(m);
        d->Init(10, 100, 10, c.typ, QStringLiteral("H"), {}, {});
        EXPECT_EQ(m->windowTitle(), QStringLiteral("PE/N Klemmen"));
        EXPECT_EQ(m->cmbTyp()->currentText(), c.zeigt);
        Tippe(m->fpBreite(), QString::fromLatin1(c.laenge));
        Tippe(m->fpHoehe(), QString::fromLatin1(c.breite));
        Tippe(m->fpAnzahl(), QString::fromLatin1(c.anzahl));
        Ok(*m);
        EXPECT_EQ(m->isVisible(), !c.angenommen);
        float h = 0, b = 0;
        QString typ, aus, name, artikel;
        // No case expects -1, so the count 0 of one case proves that FetchData wrote it.
        qint32 anzahl = -1;
        EXPECT_EQ(d->FetchData(h, b, anzahl, typ, aus, name, artikel), c.angenommen);
        EXPECT_EQ(typ, c.liefert);
        EXPECT_EQ(anzahl, QString::fromLatin1(c.anzahl).toInt());
        // Refusals are silent here, in contrast to the field dialog's checks of width and height.
        EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    }
    frmVAP_Klemme *m = nullptr;
    auto d = Mache<frmVAP_Klemme, IfrmVAP_Klemme>(m);
    d->Init(10, 100, 10, QStringLiteral("N"), QStringLiteral("H"), QStringLiteral("X1"), {});
    m->show();
    m->grab().save(KXP_AUSGABE(QStringLiteral("vap_klemme.png")));
    frmVAP_Kabelkanal *k = nullptr;
    auto kanal = Mache<frmVAP_Kabelkanal, IfrmVAP_Kabelkanal>(k);
    kanal->Init(30, 500, QStringLiteral("H"), QStringLiteral("KK1"), {});
    k->show();
    k->grab().save(KXP_AUSGABE(QStringLiteral("vap_kabelkanal.png")));
}

// ---- size dialog in its three modes ---------------------------------------------------------------

TEST_F(VAPDialogTest, ParameterDialogModesSetLabelsLimitsAndTheNameBox)
{
    // oben and unten are the labels of the first and second entry. They name x and y for the grid
    // and height and breadth otherwise, while the entries behind them are the same fpHoehe and
    // fpBreite.
    struct Fall {
        QString modus, titel, ueberschrift, oben, unten;
        bool nameSichtbar;
        const char *h, *b;
        bool angenommen;
    };
    // The mode sets the limits. "RASTER" takes 10 and 200 but refuses 5 and 201; "PLAN" takes 100
    // and 3000 but refuses 99. The empty mode refuses 3001 and is the one with the name box.
    const Fall faelle[] = {
        {"RASTER", "Rastereinstellung", "Rastermaße:", "x [mm]:", "y [mm]", false, "5", "10", false},
        {"RASTER", "Rastereinstellung", "Rastermaße:", "x [mm]:", "y [mm]", false, "10", "200", true},
        {"RASTER", "Rastereinstellung", "Rastermaße:", "x [mm]:", "y [mm]", false, "10", "201", false},
        {"PLAN", "Verteiler-Aufbauplan", "Aufbaufläche:", "Höhe [mm]:", "Breite [mm]:", false, "99", "800", false},
        {"PLAN", "Verteiler-Aufbauplan", "Aufbaufläche:", "Höhe [mm]:", "Breite [mm]:", false, "100", "3000", true},
        {"", "Zählerplatz", "Aufbaufläche:", "Höhe [mm]:", "Breite [mm]:", true, "450", "3001", false},
        {"", "Zählerplatz", "Aufbaufläche:", "Höhe [mm]:", "Breite [mm]:", true, "450", "250", true},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE((c.modus + QLatin1Char(' ') + c.h + QLatin1Char(' ') + c.b).toStdString());
        frmVAP_Parameter *p = nullptr;
        auto d = Mache<frmVAP_Parameter, IfrmVAP_Parameter>(p);
        EXPECT_EQ(p->windowTitle(), QStringLiteral("Verteiler-Aufbauplan"));
        // 20.4 is shown rounded as 20. Neither start size matters for the outcome, since both are
        // typed over before OK.
        EXPECT_TRUE(d->Init(c.titel, QStringLiteral("ZP1"), 20.4f, 30, c.modus));
        p->show();
        EXPECT_EQ(p->windowTitle(), c.titel);
        EXPECT_EQ(p->lblUeberschrift()->text(), c.ueberschrift);
        EXPECT_EQ(p->lblHoehe()->text(), c.oben);
        EXPECT_EQ(p->lblBreite()->text(), c.unten);
        EXPECT_EQ(p->txtBez()->isVisible(), c.nameSichtbar);
        EXPECT_EQ(p->fpHoehe()->Text(), QStringLiteral("20"));
        EXPECT_EQ(p->fpBreite()->Text(), QStringLiteral("30"));
        Tippe(p->fpHoehe(), QString::fromLatin1(c.h));
        Tippe(p->fpBreite(), QString::fromLatin1(c.b));
        // One case per mode is accepted, so each mode yields one picture; it is taken before OK
        // hides the dialog.
        if (c.angenommen)
            p->grab().save(KXP_AUSGABE(QStringLiteral("vap_parameter_%1.png").arg(c.modus.isEmpty() ? "zaehlerplatz" : c.modus.toLower())));
        p->cmdOk()->click();
        EXPECT_EQ(p->isVisible(), !c.angenommen);
        QString name;
        float h = 0, b = 0;
        EXPECT_EQ(d->FetchData(name, h, b), c.angenommen);
        EXPECT_EQ(std::tuple(h, b), std::tuple(QString::fromLatin1(c.h).toFloat(), QString::fromLatin1(c.b).toFloat()));
        // The name given to Init comes back where its box is shown; the other two modes give an
        // empty text.
        EXPECT_EQ(name, c.nameSichtbar ? QStringLiteral("ZP1") : QString());
    }
}

// ---- leaving without OK ---------------------------------------------------------------------------

TEST_F(VAPDialogTest, CancelEscAndTheCloseBoxReturnFalseAndOnlyHide)
{
    // release takes the dialog from the interface pointer and the cast hands it to a widget
    // pointer, so there is one owner throughout and one list can hold all five dialogs.
    const std::vector<std::function<std::unique_ptr<QWidget>()>> macher = {
        [] { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(ErzeugeFenster<IfrmVAP_Feld>(nullptr).release())); },
        [] { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(ErzeugeFenster<IfrmVAP_Allgemein>(nullptr).release())); },
        [] { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(ErzeugeFenster<IfrmVAP_Kabelkanal>(nullptr).release())); },
        [] { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(ErzeugeFenster<IfrmVAP_Klemme>(nullptr).release())); },
        [] { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(ErzeugeFenster<IfrmVAP_Parameter>(nullptr).release())); },
    };
    // The values OK would accept; each way out must still give False.
    const auto fuelle = [](QWidget *w) {
        // The branch whose cast succeeds fills the dialog. The field gets the least sizes that
        // pass for its counts: 2 x 150 = 300 and 10 x 18 = 180.
        if (auto *f = dynamic_cast<IfrmVAP_Feld *>(w))
            f->Init(300, 180, {}, {}, 10, 2);
        if (auto *f = dynamic_cast<IfrmVAP_Allgemein *>(w))
            f->Init(30, 30, false, 1, {}, {});
        if (auto *f = dynamic_cast<IfrmVAP_Kabelkanal *>(w))
            f->Init(30, 300, QStringLiteral("H"), {}, {});
        if (auto *f = dynamic_cast<IfrmVAP_Klemme *>(w))
            f->Init(10, 100, 5, QStringLiteral("N"), QStringLiteral("H"), {}, {});
        if (auto *f = dynamic_cast<IfrmVAP_Parameter *>(w))
            f->Init(QStringLiteral("Zählerplatz"), {}, 450, 250, {});
    };
    // Asks the dialog for its result through whichever interface it has. The fetched values are
    // thrown away; the variables exist because FetchData needs somewhere to write.
    const auto angenommen = [](QWidget *w) {
        float h, b, p;
        QString s1, s2, s3, s4;
        qint32 l1, l2;
        bool m;
        if (auto *f = dynamic_cast<IfrmVAP_Feld *>(w))
            return f->FetchData(h, b, s1, s2, l1, l2);
        if (auto *f = dynamic_cast<IfrmVAP_Allgemein *>(w))
            return f->FetchData(h, b, m, p, s1, s2);
        if (auto *f = dynamic_cast<IfrmVAP_Kabelkanal *>(w))
            return f->FetchData(h, b, s1, s2, s3);
        if (auto *f = dynamic_cast<IfrmVAP_Klemme *>(w))
            return f->FetchData(h, b, l1, s1, s2, s3, s4);
        if (auto *f = dynamic_cast<IfrmVAP_Parameter *>(w))
            return f->FetchData(s1, h, b);
        // Returning true makes the later EXPECT_FALSE fail as well, so an unknown dialog cannot
        // pass for one that was left without OK.
        ADD_FAILURE() << "kein Dialog";
        return true;
    };
    const std::vector<std::pair<const char *, std::function<void(QWidget *)>>> wege = {
        {"Abbrechen", [](QWidget *w) { dynamic_cast<VAPDialogBasis *>(w)->cmdCancel()->click(); }},
        {"Esc", [](QWidget *w) { QTest::keyClick(w, Qt::Key_Escape); }},
        {"Schliessfeld", [](QWidget *w) { w->close(); }},
    };
    // Five dialogs by three ways out give 15 runs, each with a new dialog, so that no acceptance
    // is carried over.
    for (const auto &mach : macher) {
        for (const auto &[weg, verlassen] : wege) {
            auto w = mach();
            ASSERT_NE(w, nullptr);
            SCOPED_TRACE(w->windowTitle().toStdString() + " " + weg);
            fuelle(w.get());
            w->show();
            // OK first sets the acceptance, and the assertion after it makes sure of that; a
            // dialog that gave false from the start would otherwise pass the test.
            dynamic_cast<VAPDialogBasis *>(w.get())->cmdOk()->click();
            ASSERT_TRUE(angenommen(w.get()));
            w->show(); // opened again after OK: leaving without OK takes the acceptance back
            verlassen(w.get());
            // Hidden, not destroyed: w still owns the dialog, and FetchData can be asked next.
            EXPECT_FALSE(w->isVisible());
            EXPECT_FALSE(angenommen(w.get()));
        }
    }
}

// ---- mounting height ------------------------------------------------------------------------------

TEST_F(VAPDialogTest, MountingHeightShowsRowsInMillimetres)
{
    auto d = ErzeugeFenster<IfrmVP_Obj>(nullptr);
    auto *f = dynamic_cast<frmVP_Obj *>(d.get());
    ASSERT_NE(f, nullptr);
    d->Init(nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("frmVP_Obj"));
    // With no object given to Init the label still holds its placeholder; it gets a number when
    // the entry changes.
    EXPECT_EQ(f->lblBauhoeheMM()->text(), QStringLiteral("xx mm"));
    f->show();
    f->fpRE_X()->Eingabe()->clear();
    QTest::keyClicks(f->fpRE_X()->Eingabe(), QStringLiteral("2"));
    // A row counts as 150 mm, and here the label follows each key press: 2 gives 300, and the 0
    // typed behind it makes 20 rows and 3000. The field dialog's rows wait for the end of typing
    // instead.
    EXPECT_EQ(f->lblBauhoeheMM()->text(), QStringLiteral("300 mm"));
    QTest::keyClicks(f->fpRE_X()->Eingabe(), QStringLiteral("0"));
    EXPECT_EQ(f->lblBauhoeheMM()->text(), QStringLiteral("3000 mm"));
    f->grab().save(KXP_AUSGABE(QStringLiteral("vp_obj.png")));
    f->cmdOk()->click();
    EXPECT_FALSE(f->isVisible());
}

} // namespace
