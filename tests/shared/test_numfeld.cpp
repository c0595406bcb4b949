#include "fpNumFeld.h"
#include "Meldung.h"
#include "testsupport.h"
#include <QApplication>
#include <QDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

using kxp::fpNumFeld;

namespace {
// A field in a shown window with a second widget to take the focus away.
struct Fenster {
    QWidget w;
    fpNumFeld *feld = new fpNumFeld(&w);
    QLineEdit *anderes = new QLineEdit(&w);
    Fenster()
    {
        feld->setGeometry(10, 10, 120, 26);
        anderes->setGeometry(10, 50, 120, 26);
        w.resize(200, 100);
        w.show();
        QApplication::setActiveWindow(&w);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    }
    void tippe(const QString &text)
    {
        feld->Eingabe()->setFocus();
        feld->Eingabe()->selectAll();
        QTest::keyClicks(feld->Eingabe(), text);
    }
};
} // namespace

// Typed text stays as typed until the focus leaves; then a number with the field's decimals is
// taken even outside the limits (the dialog's range check acts on it), and anything else (letters,
// a unit, a separator in a whole-number field, a decimal too many) is refused with a message and
// the last number comes back, never cut to a number the planner did not type.
TEST(NumFeld, TakesNumbersKeepsOutOfRangeValuesAndRefusesTheRest)
{
    struct Fall {
        int stellen;
        const char *getippt;
        bool gueltig;     // IsValid while typed (limits 10..1000)
        double wert;      // Value after the focus has left
        const char *text; // shown after the focus has left
        const char *meldung; // nullptr: no message
    };
    const Fall faelle[] = {
        {0, "250", true, 250, "250", nullptr},
        {0, "5000", false, 5000, "5000", nullptr},
        {0, "7", false, 7, "7", nullptr},
        {2, "12,25", true, 12.25, "12,25", nullptr},
        {2, "3,5", false, 3.5, "3,50", nullptr},
        {1, "12.5", true, 12.5, "12,5", nullptr}, // "." is a decimal point too
        {1, "12,50", true, 12.5, "12,5", nullptr}, // a trailing zero drops no digit
        {2, "", false, 100, "100,00", nullptr},   // emptied: the last number again
        {0, "12,5", false, 100, "100", "Das Feld nimmt nur eine ganze Zahl, ohne Buchstaben oder Einheit."}, // no 125
        {1, "12,25", false, 100, "100,0", "nur eine Zahl mit höchstens einer Nachkommastelle"},             // no 12,2
        {2, "abc", false, 100, "100,00", "nur eine Zahl mit höchstens 2 Nachkommastellen"},
        {1, "25 m", false, 100, "100,0", "Die Eingabe „25 m“ wurde nicht übernommen."}, // no 25
        {0, "16A", false, 100, "100", "Die Eingabe „16A“ wurde nicht übernommen."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        QStringList log; // outlives the window, which still reports the focus leaving when it closes
        kxp::SkriptMeldungen meldungen;
        Fenster fe;
        fe.feld->SetDecimalPlaces(f.stellen);
        fe.feld->SetMinValue(10);
        fe.feld->SetMaxValue(1000);
        fe.feld->SetValue(100);
        QObject::connect(fe.feld, &fpNumFeld::LostFocus, [&] { log << QStringLiteral("LostFocus ") + fe.feld->Text(); });
        fe.tippe(QString::fromUtf8(f.getippt));
        if (!*f.getippt)
            QTest::keyClick(fe.feld->Eingabe(), Qt::Key_Backspace);
        EXPECT_EQ(fe.feld->Text(), QString::fromUtf8(f.getippt)); // nothing dropped while typing
        EXPECT_EQ(fe.feld->IsValid(), f.gueltig);
        fe.anderes->setFocus();
        // LostFocus comes after the typed number is taken over and shown in the field's form.
        EXPECT_EQ(log, QStringList{QStringLiteral("LostFocus ") + QString::fromUtf8(f.text)});
        EXPECT_DOUBLE_EQ(fe.feld->Value(), f.wert);
        if (f.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(f.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// Enter ends the typing as well, and the field keeps the key: taken or refused, it presses no
// button, not even one the window named its default. A message box or another window taking the
// focus ends nothing: the text stays to be mended.
TEST(NumFeld, EnterRefusesInTheFieldAndDeactivationLeavesTheText)
{
    kxp::SkriptMeldungen meldungen;
    QDialog d;
    auto *feld = new fpNumFeld(&d);
    auto *ok = new QPushButton(QStringLiteral("OK"), &d);
    kxp::AlsStandardknopf(*ok);
    ok->move(0, 40);
    int gedrueckt = 0;
    QObject::connect(ok, &QPushButton::clicked, [&] { ++gedrueckt; });
    feld->SetDecimalPlaces(1);
    feld->SetValue(2);
    d.show();
    QApplication::setActiveWindow(&d);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
    feld->Eingabe()->setFocus();
    feld->Eingabe()->selectAll();
    QTest::keyClicks(feld->Eingabe(), QStringLiteral("3 Stk"));
    QTest::keyClick(feld->Eingabe(), Qt::Key_Return);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(feld->Text(), QStringLiteral("2,0"));
    EXPECT_EQ(gedrueckt, 0);

    feld->Eingabe()->selectAll();
    QTest::keyClicks(feld->Eingabe(), QStringLiteral("3x"));
    QFocusEvent weg(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(feld->Eingabe(), &weg);
    EXPECT_EQ(feld->Text(), QStringLiteral("3x"));
    EXPECT_EQ(meldungen.Anfragen.size(), 1);

    feld->Eingabe()->selectAll();
    QTest::keyClicks(feld->Eingabe(), QStringLiteral("4,5"));
    QTest::keyClick(feld->Eingabe(), Qt::Key_Return);
    EXPECT_EQ(feld->Text(), QStringLiteral("4,5"));
    EXPECT_DOUBLE_EQ(feld->Value(), 4.5);
    EXPECT_EQ(gedrueckt, 0);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
}

TEST(NumFeld, SpinButtonsStepByCaretPartAndStopOrWrapAtTheLimits)
{
    struct Fall {
        int stellen;
        double incInt, incDec;
        bool wrap;
        double start;
        bool nachkomma; // caret after the separator
        int button;     // 3 upper, 4 lower
        int treffer;
        double erwartet;
    };
    const Fall faelle[] = {
        {1, 1.0, 0.1, false, 12.0, false, 3, 2, 14.0},   // cable length: whole metres before the point
        {1, 1.0, 0.1, false, 12.0, true, 3, 3, 12.3},    // tenths after it
        {1, 1.0, 0.1, false, 0.2, true, 4, 5, 0.0},      // stops at MinValue 0
        {1, 1.0, 0.1, false, 99998.5, false, 3, 3, 100000.0}, // no wrap at MaxValue
        {1, 1.0, 0.1, true, 100000.0, false, 3, 1, 0.0},  // wraps with ButtonWrap
        {0, 1.0, 0.0, false, 7, false, 4, 2, 5},          // whole-number field
        {1, 0.0, 0.0, false, 5.5, false, 3, 4, 5.5},      // no increments: the field never steps
    };
    for (const Fall &f : faelle) {
        QList<int> treffer;
        int enden = 0;
        Fenster fe;
        fe.feld->SetDecimalPlaces(f.stellen);
        fe.feld->SetMinValue(0);
        fe.feld->SetMaxValue(100000);
        fe.feld->SetIncInt(f.incInt);
        fe.feld->SetIncDec(f.incDec);
        fe.feld->SetButtonWrap(f.wrap);
        fe.feld->SetValue(f.start);
        QObject::connect(fe.feld, &fpNumFeld::ButtonHit, [&](int b) { treffer << b; });
        QObject::connect(fe.feld, &fpNumFeld::SpinEnd, [&] { ++enden; });
        const QString t = fe.feld->Text();
        fe.feld->Eingabe()->setCursorPosition(f.nachkomma ? t.size() : 0);
        for (int i = 0; i < f.treffer; ++i)
            QTest::mouseClick(f.button == 3 ? fe.feld->SpinAuf() : fe.feld->SpinAb(), Qt::LeftButton);
        EXPECT_NEAR(fe.feld->Value(), f.erwartet, 1e-9) << f.start << " " << f.button;
        EXPECT_EQ(treffer, QList<int>(f.treffer, f.button));
        EXPECT_EQ(enden, f.treffer);
    }
}

TEST(NumFeld, HostTakesKeysOverByChangingTheirCode)
{
    QList<int> unten, gedrueckt;
    Fenster fe;
    fe.feld->SetDecimalPlaces(1);
    fe.feld->SetValue(2);
    QObject::connect(fe.feld, &fpNumFeld::KeyDown, [&](int &k, int) { unten << k; });
    QObject::connect(fe.feld, &fpNumFeld::KeyPress, [&](int &a) {
        gedrueckt << a;
        if (a == '-')
            a = 13; // swallowed by the host
    });
    fe.feld->Eingabe()->setFocus();
    fe.feld->Eingabe()->setCursorPosition(0);
    QTest::keyClick(fe.feld->Eingabe(), Qt::Key_Minus);
    QTest::keyClick(fe.feld->Eingabe(), Qt::Key_Delete);
    QTest::keyClick(fe.feld->Eingabe(), Qt::Key_Return);
    EXPECT_EQ(unten, (QList<int>{'-', 46, 13}));
    EXPECT_EQ(gedrueckt, (QList<int>{'-', 13}));
    EXPECT_EQ(fe.feld->Text(), QStringLiteral("0,0")); // Delete removed the "2"; the minus never arrived
    EXPECT_DOUBLE_EQ(fe.feld->Value(), 0.0);
}

// While the planner types, Value follows the text only while it is a number the field takes, and
// Change reports every step; any other text leaves Value at the number held before the typing
// began (never the part of the text that reads as a number) and IsValid false.
TEST(NumFeld, ValueFollowsOnlyTextTheFieldTakes)
{
    struct Fall {
        int stellen;
        double vorher;
        const char *getippt;
        double wert; // Value while the text stands
        bool gueltig;
    };
    const Fall faelle[] = {
        {0, 7, "25", 25, true},
        {0, 7, "2,5", 7, false},    // "2" and "2," read as 2 on the way: not kept
        {1, 3, "23,5", 23.5, true},
        {1, 3, "23,55", 3, false},  // a decimal more than the field shows
        {3, 0.4, "0,1234", 0.4, false},
        {1, 3, "-", 3, false},
        {1, 3, "-2,5", -2.5, false}, // a number, below MinValue 0
        {1, 3, "11 kW", 3, false},
        {1, 3, "12.5", 12.5, true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        kxp::SkriptMeldungen meldungen;
        QList<double> werte; // Value at every Change; outlives the window, which reports when it closes
        Fenster fe;
        fe.feld->SetDecimalPlaces(f.stellen);
        fe.feld->SetMinValue(0);
        fe.feld->SetMaxValue(1000);
        fe.feld->SetValue(f.vorher);
        QObject::connect(fe.feld, &fpNumFeld::Change, [&] { werte << fe.feld->Value(); });
        fe.tippe(QString::fromUtf8(f.getippt));
        EXPECT_DOUBLE_EQ(fe.feld->Value(), f.wert);
        EXPECT_EQ(fe.feld->IsValid(), f.gueltig);
        ASSERT_FALSE(werte.isEmpty());
        EXPECT_DOUBLE_EQ(werte.last(), f.wert);
        EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    }
}

// A spin button, and the Up key alike, starts from the number typed: the typing ends first. Text
// the field refuses is reported and nothing steps. Either is one step that the host hears as the
// hit and then the end of the spin, so a window's rule on SpinEnd runs for a key as for a button.
TEST(NumFeld, SpinButtonEndsTheTypingFirst)
{
    struct Fall {
        const char *getippt;
        double erwartet;
        bool meldung;
    };
    const Fall faelle[] = {
        {"15", 16, false},
        {"15,5", 16.5, false},
        {"15,55", 12, true}, // refused: 12 stays, no step from it either
        {"15 m", 12, true},
    };
    for (bool taste : {false, true}) {
        for (const Fall &f : faelle) {
            SCOPED_TRACE(std::string(taste ? "Up key " : "upper button ") + f.getippt);
            kxp::SkriptMeldungen meldungen;
            QStringList gehoert;
            Fenster fe;
            fe.feld->SetDecimalPlaces(1);
            fe.feld->SetMinValue(0);
            fe.feld->SetMaxValue(1000);
            fe.feld->SetIncInt(1);
            fe.feld->SetValue(12);
            QObject::connect(fe.feld, &fpNumFeld::ButtonHit,
                             [&](int b) { gehoert << QStringLiteral("ButtonHit %1").arg(b); });
            QObject::connect(fe.feld, &fpNumFeld::SpinEnd, [&] { gehoert << QStringLiteral("SpinEnd"); });
            fe.tippe(QString::fromUtf8(f.getippt));
            fe.feld->Eingabe()->setCursorPosition(0);
            if (taste)
                QTest::keyClick(fe.feld->Eingabe(), Qt::Key_Up);
            else
                QTest::mouseClick(fe.feld->SpinAuf(), Qt::LeftButton);
            EXPECT_DOUBLE_EQ(fe.feld->Value(), f.erwartet);
            EXPECT_EQ(meldungen.Anfragen.size(), f.meldung ? 1 : 0);
            EXPECT_EQ(gehoert, f.meldung ? QStringList{} : (QStringList{QStringLiteral("ButtonHit 3"), QStringLiteral("SpinEnd")}));
            EXPECT_FALSE(fe.feld->SpinAuf()->isDown());
        }
    }
}
