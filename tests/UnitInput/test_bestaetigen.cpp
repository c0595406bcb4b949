// A dialog confirmed while a field still holds typed text: every way of pressing its button (the
// button's Alt+letter, a click, Enter in the field or on the focused button, a tool cell) first ends
// the typing of the focused field. A number the field takes reaches what the button stores;
// anything else is refused with the field's message, the old value stands and the dialog stays
// open. Cancel, whichever way, leaves without a word and stores nothing.
#include "Meldung.h"
#include "QtMeldungen.h"
#include "Tastenkuerzel.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "modFPButton.h"
#include "testsupport.h"
#include <QApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QCheckBox>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using kxp::fpNumFeld;

namespace {

enum class Feld { Zahl, Groesse };
enum class Weg { AltO, Klick, Enter, EnterAufOk, ZiffernblockEnterAufOk, Zelle };
enum class Abbruch { Klick, AltA, Escape, Schliessen };

// The smallest dialog of the program's kind: one field, "&Ok", "&Abbrechen" marked as the cancel
// button and a tool cell that does what OK does. OK checks the plain field's range as the dialogs
// do, stores the value and closes. Like the program's dialogs it has no default button unless a
// case presses Enter in the field, which only a default button answers.
struct Dialog {
    QDialog d;
    QPushButton *ok = new QPushButton(QStringLiteral("&Ok"), &d);
    QPushButton *abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), &d);
    kxp::fpBtn *zelle = new kxp::fpBtn(&d);
    fpNumFeld *zahl = nullptr;          // whole number 1..100, holding 7
    ctlKXPUnitInput *groesse = nullptr; // a power 0..1 MW, holding 3 680 W (shown as 3,7 kW)
    std::optional<double> gespeichert;

    explicit Dialog(Feld feld, bool standardknopf = true)
    {
        if (feld == Feld::Zahl) {
            zahl = new fpNumFeld(&d);
            zahl->SetDecimalPlaces(0);
            zahl->SetMinValue(1);
            zahl->SetMaxValue(100);
            zahl->SetValue(7);
            zahl->setGeometry(10, 10, 120, 26);
        } else {
            groesse = KXPQtyEdit4_Create(&d);
            groesse->SetUnit(QStringLiteral("W"));
            groesse->SetMinValue(0);
            groesse->SetMaxValue(1E6);
            groesse->SetSmallStep(1);
            groesse->setGeometry(10, 10, 160, 30);
            groesse->SetStandardValue(3680);
        }
        ok->setGeometry(10, 60, 90, 28);
        abbrechen->setGeometry(110, 60, 90, 28);
        if (standardknopf)
            kxp::AlsStandardknopf(*ok);
        kxp::AlsAbbrechen(*abbrechen);
        zelle->setGeometry(10, 95, 60, 24);
        kxp::FPBtnCellConfig(*zelle, 1, 1, false, -1);
        auto speichern = [this] {
            if (zahl && !kxp::ZahlfeldPruefen(*zahl, QStringLiteral("Anzahl")))
                return;
            gespeichert = Wert();
            d.accept();
        };
        QObject::connect(ok, &QPushButton::clicked, &d, speichern);
        QObject::connect(zelle, &kxp::fpBtn::CellClicked, &d, speichern);
        QObject::connect(abbrechen, &QPushButton::clicked, &d, &QDialog::reject);
        d.resize(220, 130);
        d.show();
        QApplication::setActiveWindow(&d);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&d));
        Eingabe()->setFocus();
    }
    QLineEdit *Eingabe() const { return zahl ? zahl->Eingabe() : groesse->Feld()->Eingabe(); }
    double Wert() const { return zahl ? zahl->Value() : groesse->RealValue(); }
    QString Text() const { return zahl ? zahl->Text() : groesse->Feld()->Text(); }
    void Tippe(const QString &text)
    {
        Eingabe()->selectAll();
        QTest::keyClicks(Eingabe(), text);
    }
    // Presses OK the given way.
    void Bestaetige(Weg weg)
    {
        switch (weg) {
        case Weg::AltO:
            kxptest::AltTaste(Eingabe(), Qt::Key_O, ok);
            break;
        case Weg::Klick:
            QTest::mouseClick(ok, Qt::LeftButton);
            break;
        case Weg::Enter:
            QTest::keyClick(Eingabe(), Qt::Key_Return);
            break;
        case Weg::EnterAufOk:
        case Weg::ZiffernblockEnterAufOk:
            // Tab leaves the field for OK (the tab order wraps round), then Enter on OK.
            QTest::keyClick(Eingabe(), Qt::Key_Tab);
            if (QApplication::focusWidget() != ok)
                return; // refused: the typing goes on in the field
            QTest::keyClick(ok, weg == Weg::EnterAufOk ? Qt::Key_Return : Qt::Key_Enter,
                            weg == Weg::EnterAufOk ? Qt::NoModifier : Qt::KeypadModifier);
            break;
        case Weg::Zelle:
            QTest::mouseClick(zelle, Qt::LeftButton, {}, zelle->Cell(0).center());
            break;
        }
    }
    void Abbrechen(Abbruch weg)
    {
        switch (weg) {
        case Abbruch::Klick:
            QTest::mouseClick(abbrechen, Qt::LeftButton);
            break;
        case Abbruch::AltA:
            kxptest::AltTaste(Eingabe(), Qt::Key_A, abbrechen);
            break;
        case Abbruch::Escape:
            QTest::keyClick(Eingabe(), Qt::Key_Escape);
            break;
        case Abbruch::Schliessen:
            d.close();
            break;
        }
    }
};

// The program's real message boxes, each closed with its OK button a moment after it opened: the
// box is modal, so the click's release and the key's own processing wait for it.
class EchteMeldungen : public kxp::IMeldungsDienst {
public:
    EchteMeldungen() { kxp::SetzeMeldungsDienst(this); }
    kxp::MsgAntwort Zeige(const kxp::MsgAnfrage &a) override
    {
        Texte << a.Text;
        kxptest::BeiModalemFenster(&m_kontext, [](QWidget *box) { static_cast<QDialog *>(box)->accept(); });
        return m_echt.Zeige(a);
    }
    bool ZeigeHinweis(const QString &) override { return false; }
    QStringList Texte;

private:
    QObject m_kontext;
    kxp::QtMeldungen m_echt;
};

const char *Name(Weg w)
{
    switch (w) {
    case Weg::AltO:
        return "Alt+O";
    case Weg::Klick:
        return "click";
    case Weg::Enter:
        return "Enter";
    case Weg::EnterAufOk:
        return "Enter on OK";
    case Weg::ZiffernblockEnterAufOk:
        return "keypad Enter on OK";
    case Weg::Zelle:
        return "tool cell";
    }
    return "";
}

} // namespace

TEST(Bestaetigen, EveryWayOfPressingOkEndsTheTypingFirst)
{
    struct Fall {
        Feld feld;
        const char *getippt; // nullptr: nothing typed
        Weg weg;
        bool geschlossen;    // OK stored the value and closed the dialog
        double wert;         // the field's value afterwards (and the value stored, when closed)
        const char *text;    // the field's text afterwards
        const char *meldung; // part of the one message shown, nullptr: none
    };
    const char *ganzeZahl = "Das Feld nimmt nur eine ganze Zahl";
    const char *keineZahl = "Die Eingabe „11 kW“ wurde nicht übernommen.";
    const char *zuGross = "Der eingegebene Wert muss zwischen 0,0 und 1000,0 kW liegen!";
    const Fall faelle[] = {
        {Feld::Zahl, nullptr, Weg::AltO, true, 7, "7", nullptr},
        {Feld::Zahl, "25", Weg::AltO, true, 25, "25", nullptr},
        {Feld::Zahl, "25", Weg::Klick, true, 25, "25", nullptr},
        // Enter in the field ends the typing and goes no further: it presses no button, not even
        // the OK the dialog named its default.
        {Feld::Zahl, "25", Weg::Enter, false, 25, "25", nullptr},
        // "2,5" is no whole number: refused by the field, never read as its prefix 2.
        {Feld::Zahl, "2,5", Weg::AltO, false, 7, "7", ganzeZahl},
        {Feld::Zahl, "2,5", Weg::Klick, false, 7, "7", ganzeZahl},
        {Feld::Zahl, "2,5", Weg::Enter, false, 7, "7", ganzeZahl},
        // A number the field takes but outside 1..100: the dialog's own range check refuses it.
        {Feld::Zahl, "500", Weg::AltO, false, 500, "500", "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!"},
        {Feld::Zahl, "500", Weg::Klick, false, 500, "500", "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!"},
        {Feld::Groesse, nullptr, Weg::AltO, true, 3680, "3,7", nullptr},
        // 10,25 in the kW shown is 10 250 W, every digit counted.
        {Feld::Groesse, "10,25", Weg::AltO, true, 10250, "10,2", nullptr},
        {Feld::Groesse, "10,25", Weg::Klick, true, 10250, "10,2", nullptr},
        {Feld::Groesse, "10,25", Weg::Enter, false, 10250, "10,2", nullptr},
        {Feld::Groesse, "11 kW", Weg::AltO, false, 3680, "3,7", keineZahl},
        {Feld::Groesse, "11 kW", Weg::Klick, false, 3680, "3,7", keineZahl},
        {Feld::Groesse, "11 kW", Weg::Enter, false, 3680, "3,7", keineZahl},
        {Feld::Groesse, "2000", Weg::AltO, false, 3680, "3,7", zuGross},
        {Feld::Groesse, "2000", Weg::Klick, false, 3680, "3,7", zuGross},
        // Enter on the focused OK presses it, as Space does, though it is no default button.
        {Feld::Zahl, "25", Weg::EnterAufOk, true, 25, "25", nullptr},
        {Feld::Zahl, "25", Weg::ZiffernblockEnterAufOk, true, 25, "25", nullptr},
        {Feld::Groesse, "10,25", Weg::EnterAufOk, true, 10250, "10,2", nullptr},
        {Feld::Groesse, "10,25", Weg::ZiffernblockEnterAufOk, true, 10250, "10,2", nullptr},
        // Leaving the field with Tab ends the typing: refused, the focus stays in the field and
        // Enter never reaches OK.
        {Feld::Zahl, "2,5", Weg::EnterAufOk, false, 7, "7", ganzeZahl},
        {Feld::Zahl, "500", Weg::EnterAufOk, false, 500, "500", "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!"},
        // A tool cell takes no focus: its press ends the typing itself.
        {Feld::Zahl, "25", Weg::Zelle, true, 25, "25", nullptr},
        {Feld::Zahl, "2,5", Weg::Zelle, false, 7, "7", ganzeZahl},
        {Feld::Zahl, "500", Weg::Zelle, false, 500, "500", "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!"},
        {Feld::Groesse, "10,25", Weg::Zelle, true, 10250, "10,2", nullptr},
        {Feld::Groesse, "11 kW", Weg::Zelle, false, 3680, "3,7", keineZahl},
        {Feld::Groesse, "2000", Weg::Zelle, false, 3680, "3,7", zuGross},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.feld == Feld::Zahl ? "plain field, " : "quantity field, ") +
                     (f.getippt ? f.getippt : "nothing typed") + ", " + Name(f.weg));
        kxp::SkriptMeldungen meldungen;
        Dialog dlg(f.feld, f.weg == Weg::Enter);
        if (f.getippt)
            dlg.Tippe(QString::fromUtf8(f.getippt));
        dlg.Bestaetige(f.weg);
        EXPECT_EQ(dlg.d.isVisible(), !f.geschlossen);
        EXPECT_EQ(dlg.d.result(), f.geschlossen ? QDialog::Accepted : QDialog::Rejected);
        if (f.geschlossen) {
            ASSERT_TRUE(dlg.gespeichert.has_value());
            EXPECT_DOUBLE_EQ(*dlg.gespeichert, f.wert);
        } else {
            EXPECT_FALSE(dlg.gespeichert.has_value());
            // As after a refused Enter, the typing goes on in the field.
            EXPECT_EQ(QApplication::focusWidget(), dlg.Eingabe());
        }
        EXPECT_DOUBLE_EQ(dlg.Wert(), f.wert);
        EXPECT_EQ(dlg.Text().toStdString(), f.text);
        if (f.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(f.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// Another window, a menu or a message box taking the focus ends no typing: the text stays for the
// planner to go on with, and OK afterwards still ends it.
TEST(Bestaetigen, AnotherWindowOrAMenuTakingTheFocusEndsNoTyping)
{
    for (Feld feld : {Feld::Zahl, Feld::Groesse}) {
        for (Qt::FocusReason grund : {Qt::ActiveWindowFocusReason, Qt::PopupFocusReason, Qt::MenuBarFocusReason}) {
            SCOPED_TRACE(std::to_string(int(feld)) + " " + std::to_string(int(grund)));
            kxp::SkriptMeldungen meldungen;
            Dialog dlg(feld);
            const double vorher = dlg.Wert();
            const QString getippt = feld == Feld::Zahl ? QStringLiteral("2,5") : QStringLiteral("11 kW");
            dlg.Tippe(getippt);
            QFocusEvent weg(QEvent::FocusOut, grund);
            QApplication::sendEvent(dlg.Eingabe(), &weg);
            EXPECT_EQ(dlg.Text(), getippt);
            EXPECT_DOUBLE_EQ(dlg.Wert(), vorher);
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            dlg.Bestaetige(Weg::AltO);
            EXPECT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(dlg.d.isVisible());
            EXPECT_DOUBLE_EQ(dlg.Wert(), vorher);
        }
    }
}

// A menu bar's Alt+letter only opens its menu: that ends no typing either, unlike a button's.
TEST(Bestaetigen, AMenuBarsAltLetterEndsNoTyping)
{
    for (Feld feld : {Feld::Zahl, Feld::Groesse}) {
        SCOPED_TRACE(int(feld));
        kxp::SkriptMeldungen meldungen;
        Dialog dlg(feld);
        auto *leiste = new QMenuBar(&dlg.d);
        QMenu *menue = leiste->addMenu(QStringLiteral("&Datei"));
        menue->addAction(QStringLiteral("Schließen"));
        leiste->show();
        const QString getippt = feld == Feld::Zahl ? QStringLiteral("2,5") : QStringLiteral("11 kW");
        dlg.Tippe(getippt);
        QTest::keyClick(dlg.Eingabe(), Qt::Key_D, Qt::AltModifier);
        EXPECT_TRUE(QTest::qWaitFor([menue] { return menue->isVisible(); }, 2000)) << "the menu opens";
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(dlg.Text(), getippt);
        menue->hide();
    }
}

// With the program's real, modal message box the refusal stops the click and the shortcut as well,
// and a refused spin click does not go on stepping by itself once the box is closed.
TEST(Bestaetigen, ARealMessageBoxStopsWhatEndedTheTyping)
{
    enum Art { Ok, Spin };
    struct Fall {
        Feld feld;
        Weg weg;
        Art art;
    };
    const Fall faelle[] = {
        {Feld::Zahl, Weg::AltO, Ok},    {Feld::Zahl, Weg::Klick, Ok},    {Feld::Zahl, Weg::Klick, Spin},
        {Feld::Groesse, Weg::AltO, Ok}, {Feld::Groesse, Weg::Klick, Ok}, {Feld::Groesse, Weg::Klick, Spin},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.feld == Feld::Zahl ? "plain field, " : "quantity field, ") + Name(f.weg) +
                     (f.art == Spin ? " on the upper spin button" : " on OK"));
        kxp::SkriptMeldungen rueckfall; // restores the service the tests had
        EchteMeldungen meldungen;
        Dialog dlg(f.feld);
        if (dlg.zahl)
            dlg.zahl->SetIncInt(1);
        const double vorher = dlg.Wert();
        const QString text = dlg.Text();
        dlg.Tippe(f.feld == Feld::Zahl ? QStringLiteral("2,5") : QStringLiteral("11 kW"));
        if (f.art == Spin) {
            QToolButton *auf = dlg.zahl ? dlg.zahl->SpinAuf() : dlg.groesse->Feld()->SpinAuf();
            // The release of a real click goes to the modal box: only the press reaches the button.
            QTest::mousePress(auf, Qt::LeftButton);
            EXPECT_FALSE(auf->isDown());
            QTest::qWait(600); // longer than a held button waits before it repeats
            QTest::mouseRelease(auf, Qt::LeftButton);
        } else {
            dlg.Bestaetige(f.weg);
        }
        EXPECT_EQ(meldungen.Texte.size(), 1) << meldungen.Texte.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(dlg.d.isVisible());
        EXPECT_FALSE(dlg.gespeichert.has_value());
        EXPECT_DOUBLE_EQ(dlg.Wert(), vorher);
        EXPECT_EQ(dlg.Text(), text);
        EXPECT_FALSE(dlg.ok->isDown());
        // The focus is the field's again once the dialog is active again (the test platform does not
        // give the dialog back its activation when the box closes).
        EXPECT_EQ(dlg.d.focusWidget(), dlg.Eingabe());
    }
}

// Cancel stores nothing and leaves without a word, whatever the field holds: a click on it, its
// Alt+letter, Escape and the close box alike.
TEST(Bestaetigen, CancelLeavesWithoutAWordWhateverTheFieldHolds)
{
    struct Text {
        Feld feld;
        const char *getippt;
    };
    const Text texte[] = {{Feld::Zahl, "2,5"}, {Feld::Zahl, "500"}, {Feld::Zahl, "25"},
                          {Feld::Groesse, "11 kW"}, {Feld::Groesse, "2000"}, {Feld::Groesse, "10,25"}};
    const std::pair<Abbruch, const char *> wege[] = {
        {Abbruch::Klick, "click"}, {Abbruch::AltA, "Alt+A"}, {Abbruch::Escape, "Escape"}, {Abbruch::Schliessen, "close"}};
    for (const Text &t : texte) {
        for (const auto &[weg, name] : wege) {
            SCOPED_TRACE(std::string(t.getippt) + ", " + name);
            kxp::SkriptMeldungen meldungen;
            Dialog dlg(t.feld, false);
            dlg.Tippe(QString::fromUtf8(t.getippt));
            dlg.Abbrechen(weg);
            EXPECT_FALSE(dlg.d.isVisible());
            EXPECT_EQ(dlg.d.result(), QDialog::Rejected);
            EXPECT_FALSE(dlg.gespeichert.has_value());
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// Pressed but let go beside it, Cancel does nothing: once the focus moves on from it within the
// dialog, the typing ends there, so OK still refuses what the field refuses.
TEST(Bestaetigen, TheTypingEndsWhenTheFocusMovesOnFromACancelThatDidNotAct)
{
    kxp::SkriptMeldungen meldungen;
    Dialog dlg(Feld::Zahl, false);
    dlg.Tippe(QStringLiteral("2,5"));
    QTest::mousePress(dlg.abbrechen, Qt::LeftButton);
    QTest::mouseRelease(dlg.abbrechen, Qt::LeftButton, {}, QPoint(-20, -20));
    EXPECT_TRUE(dlg.d.isVisible());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    QTest::mouseClick(dlg.ok, Qt::LeftButton);
    ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Das Feld nimmt nur eine ganze Zahl")));
    EXPECT_TRUE(dlg.d.isVisible());
    EXPECT_FALSE(dlg.gespeichert.has_value());
    EXPECT_DOUBLE_EQ(dlg.Wert(), 7);
}

// The focus parked on Cancel without cancelling (pressed and let go beside it, or reached with
// Shift+Tab): whatever then acts in the dialog (OK's Alt+letter, a tool cell, the spin button of
// another field) still ends the typing first. A number the field takes is what OK stores; other
// text is refused with the field's message, nothing acts and the planner is back in the field.
TEST(Bestaetigen, TheFocusParkedOnCancelStillEndsTheTypingBeforeAnythingActs)
{
    enum class Parken { DrueckenUndDanebenLoslassen, ShiftTab };
    enum class Handlung { AltO, Zelle, FremderSpin };
    struct Fall {
        Feld feld;
        const char *getippt;
        bool genommen;
        double wert;         // the value stored, or still the field's
        const char *meldung; // part of the one message shown, nullptr: none
    };
    const Fall faelle[] = {
        {Feld::Zahl, "25", true, 25, nullptr},
        {Feld::Zahl, "2,5", false, 7, "Das Feld nimmt nur eine ganze Zahl"},
        {Feld::Zahl, "500", false, 500, "Der Wert für 'Anzahl' muss zwischen 1 und 100 liegen!"},
        // 10,25 in the kW shown: 10 250 W.
        {Feld::Groesse, "10,25", true, 10250, nullptr},
        {Feld::Groesse, "11 kW", false, 3680, "„11 kW“ wurde nicht übernommen"},
    };
    for (Parken parken : {Parken::DrueckenUndDanebenLoslassen, Parken::ShiftTab}) {
        for (Handlung handlung : {Handlung::AltO, Handlung::Zelle, Handlung::FremderSpin}) {
            for (const Fall &f : faelle) {
                SCOPED_TRACE(std::string(parken == Parken::ShiftTab ? "Shift+Tab, " : "press beside, ") +
                             (handlung == Handlung::AltO    ? "Alt+O, "
                              : handlung == Handlung::Zelle ? "tool cell, "
                                                            : "other field's spin, ") +
                             f.getippt);
                kxp::SkriptMeldungen meldungen;
                Dialog dlg(f.feld, false);
                // A second field whose spin acts on the first's value as OK does, as a rule of a
                // window acts.
                auto *anderes = new fpNumFeld(&dlg.d);
                anderes->setGeometry(10, 125, 80, 24);
                anderes->setFocusPolicy(Qt::NoFocus);
                anderes->Eingabe()->setFocusPolicy(Qt::NoFocus);
                anderes->show();
                QObject::connect(anderes, &fpNumFeld::ButtonHit, &dlg.d, [&] {
                    if (dlg.zahl && !kxp::ZahlfeldPruefen(*dlg.zahl, QStringLiteral("Anzahl")))
                        return;
                    dlg.gespeichert = dlg.Wert();
                    dlg.d.accept();
                });
                dlg.Tippe(QString::fromUtf8(f.getippt));
                if (parken == Parken::ShiftTab) {
                    QTest::keyClick(dlg.Eingabe(), Qt::Key_Backtab, Qt::ShiftModifier);
                } else {
                    QTest::mousePress(dlg.abbrechen, Qt::LeftButton);
                    QTest::mouseRelease(dlg.abbrechen, Qt::LeftButton, {}, QPoint(-20, -20));
                }
                ASSERT_EQ(QApplication::focusWidget(), dlg.abbrechen);
                ASSERT_TRUE(dlg.d.isVisible());
                ASSERT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
                switch (handlung) {
                case Handlung::AltO:
                    kxptest::AltTaste(dlg.abbrechen, Qt::Key_O, dlg.ok);
                    break;
                case Handlung::Zelle:
                    QTest::mouseClick(dlg.zelle, Qt::LeftButton, {}, dlg.zelle->Cell(0).center());
                    break;
                case Handlung::FremderSpin:
                    QTest::mouseClick(anderes->SpinAuf(), Qt::LeftButton);
                    break;
                }
                EXPECT_EQ(dlg.d.isVisible(), !f.genommen);
                if (f.genommen) {
                    ASSERT_TRUE(dlg.gespeichert.has_value());
                    EXPECT_DOUBLE_EQ(*dlg.gespeichert, f.wert);
                    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
                    continue;
                }
                EXPECT_FALSE(dlg.gespeichert.has_value());
                EXPECT_DOUBLE_EQ(dlg.Wert(), f.wert);
                EXPECT_EQ(QApplication::focusWidget(), dlg.Eingabe());
                ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
                EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(f.meldung)))
                    << meldungen.Anfragen[0].Text.toStdString();
            }
        }
    }
}

// Enter and keypad Enter on a focused push or tool button press it once, as Space does; with a
// modifier, or on a check box, Enter presses nothing.
TEST(Bestaetigen, EnterOnAFocusedButtonPressesIt)
{
    QDialog d;
    auto *knopf = new QPushButton(QStringLiteral("&Weiter"), &d);
    auto *werkzeug = new QToolButton(&d);
    werkzeug->setFocusPolicy(Qt::StrongFocus);
    auto *haken = new QCheckBox(QStringLiteral("Haken"), &d);
    knopf->setGeometry(10, 10, 90, 28);
    werkzeug->setGeometry(110, 10, 28, 28);
    haken->setGeometry(10, 50, 120, 24);
    int knopfKlicks = 0, werkzeugKlicks = 0;
    QObject::connect(knopf, &QPushButton::clicked, [&] { ++knopfKlicks; });
    QObject::connect(werkzeug, &QToolButton::clicked, [&] { ++werkzeugKlicks; });
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    struct Fall {
        QAbstractButton *ziel;
        Qt::Key taste;
        Qt::KeyboardModifiers mod;
        int knopf, werkzeug;
    };
    const Fall faelle[] = {
        {knopf, Qt::Key_Return, Qt::NoModifier, 1, 0},      {knopf, Qt::Key_Enter, Qt::KeypadModifier, 1, 0},
        {werkzeug, Qt::Key_Return, Qt::NoModifier, 0, 1},   {werkzeug, Qt::Key_Enter, Qt::KeypadModifier, 0, 1},
        {knopf, Qt::Key_Return, Qt::ControlModifier, 0, 0}, {knopf, Qt::Key_Space, Qt::NoModifier, 1, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.ziel->text().toStdString() + " " + std::to_string(int(f.taste)));
        knopfKlicks = werkzeugKlicks = 0;
        f.ziel->setFocus();
        QTest::keyClick(f.ziel, f.taste, f.mod);
        EXPECT_EQ(knopfKlicks, f.knopf);
        EXPECT_EQ(werkzeugKlicks, f.werkzeug);
    }
    haken->setFocus();
    QTest::keyClick(haken, Qt::Key_Return);
    EXPECT_FALSE(haken->isChecked());
}

// A window torn down while one of its fields holds the focus and typed text (a test does not hide
// it first): its host hears nothing more, neither the end of the typing nor the loss of focus, and
// no message shows. The host here is a part of the window, gone by the time the children go.
TEST(Bestaetigen, AWindowTornDownWithTheFocusInAFieldHearsNothing)
{
    for (Feld feld : {Feld::Zahl, Feld::Groesse}) {
        for (const char *getippt : {"", "25", "2,5", "11 kW"}) {
            SCOPED_TRACE(std::to_string(int(feld)) + " " + getippt);
            kxp::SkriptMeldungen meldungen;
            QStringList gehoert;
            {
                auto dlg = std::make_unique<Dialog>(feld, false);
                if (dlg->zahl) {
                    QObject::connect(dlg->zahl, &fpNumFeld::LostFocus, [&] { gehoert << QStringLiteral("LostFocus"); });
                    QObject::connect(dlg->zahl, &fpNumFeld::EingabeGenommen, [&] { gehoert << QStringLiteral("genommen"); });
                } else {
                    QObject::connect(dlg->groesse, &ctlKXPUnitInput::Validate, [&] { gehoert << QStringLiteral("Validate"); });
                }
                dlg->Tippe(QString::fromUtf8(getippt));
                ASSERT_EQ(QApplication::focusWidget(), dlg->Eingabe());
            }
            EXPECT_TRUE(gehoert.isEmpty()) << gehoert.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}
