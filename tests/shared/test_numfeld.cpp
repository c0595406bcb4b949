#include "fpNumFeld.h"
#include "testsupport.h"
#include <QApplication>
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

TEST(NumFeld, TakesOnlyNumbersAndKeepsOutOfRangeValues)
{
    struct Fall {
        int stellen;
        const char *getippt;
        double wert;   // Value afterwards
        bool gueltig;  // IsValid afterwards (limits 10..1000)
        const char *text; // shown after the focus has left
    };
    const Fall faelle[] = {
        {0, "250", 250, true, "250"},         {0, "5000", 5000, false, "5000"},
        {0, "7", 7, false, "7"},              {0, "12,5", 125, true, "125"},      // no separator in a whole number
        {2, "12,25", 12.25, true, "12,25"},   {2, "3,5", 3.5, false, "3,50"},
        {2, "abc", 100, true, "100,00"},      {1, "12.5", 12.5, true, "12,5"},    // "." is a decimal point too
    };
    for (const Fall &f : faelle) {
        QStringList log; // outlives the window, which still reports the focus leaving when it closes
        Fenster fe;
        fe.feld->SetDecimalPlaces(f.stellen);
        fe.feld->SetMinValue(10);
        fe.feld->SetMaxValue(1000);
        fe.feld->SetValue(100);
        QObject::connect(fe.feld, &fpNumFeld::LostFocus, [&] { log << QStringLiteral("LostFocus ") + fe.feld->Text(); });
        fe.tippe(QString::fromUtf8(f.getippt));
        EXPECT_DOUBLE_EQ(fe.feld->Value(), f.wert) << f.getippt;
        EXPECT_EQ(fe.feld->IsValid(), f.gueltig) << f.getippt;
        fe.anderes->setFocus();
        // LostFocus comes after the typed number is taken over and shown in the field's form.
        EXPECT_EQ(log, QStringList{QStringLiteral("LostFocus ") + QString::fromUtf8(f.text)}) << f.getippt;
        EXPECT_DOUBLE_EQ(fe.feld->Value(), f.wert);
    }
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
