#include "Meldung.h"
#include "PropertyBag.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "modTwips.h"
#include "testsupport.h"
#include <QApplication>
#include <QLabel>
#include <QMetaProperty>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

using kxp::fpNumFeld;

namespace {
// A host window with the control (2400 x 450 twips) and a second field that takes the focus away.
struct Host {
    QStringList log; // outlives the window, which still reports the focus leaving when it closes
    QWidget w;
    ctlKXPUnitInput *ctl;
    QLineEdit *anderes = new QLineEdit(&w);
    explicit Host(bool zeigen = true)
    {
        ctl = KXPQtyEdit4_Create(&w);
        ctl->SetUnit(QStringLiteral("W"));
        ctl->setGeometry(10, 10, 160, 30);
        anderes->setGeometry(10, 60, 100, 26);
        w.resize(200, 100);
        QObject::connect(ctl, &ctlKXPUnitInput::Change, [this] { log << QStringLiteral("Change"); });
        QObject::connect(ctl, &ctlKXPUnitInput::SpinEnd, [this] { log << QStringLiteral("SpinEnd"); });
        QObject::connect(ctl, &ctlKXPUnitInput::Validate,
                         [this] { log << QStringLiteral("Validate ") + ctl->Feld()->Text(); });
        if (zeigen) {
            w.show();
            QApplication::setActiveWindow(&w);
            EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
        }
        log.clear();
    }
    QString text() const { return ctl->Feld()->Text(); }
    QString einheit() const { return ctl->EinheitLabel()->text(); }
    QLineEdit *edit() const { return ctl->Feld()->Eingabe(); }
    // One click: a hit and the end of the spin.
    void klick(int button)
    {
        QTest::mouseClick(button == 3 ? ctl->Feld()->SpinAuf() : ctl->Feld()->SpinAb(), Qt::LeftButton);
    }
    // Holding a button: one hit per call, the spin ends with los().
    void halte(int button) { emit ctl->Feld()->ButtonHit(button); }
    void los() { emit ctl->Feld()->SpinEnd(); }
    void fokusWeg()
    {
        edit()->setFocus();
        anderes->setFocus();
    }
};
} // namespace

TEST(UnitInput, ShowsValueWithPrefixAndLimitsOnlyOnInput)
{
    struct Fall {
        double standard, maxValue;
        const char *text, *einheit;
        double real;
        const char *textNachFokus, *einheitNachFokus;
    };
    const Fall faelle[] = {
        {2500, 9.99E11, "2,5", "kW", 2500, "2,5", "kW"},
        {0.0005, 9.99E11, "500,0", "µW", 0.0005, "500,0", "µW"},
        {0.9995, 9.99E11, "1,0", "W", double(0.9995f), "1,0", "W"}, // in the gap: no prefix on a fresh control
        {1E9, 9.99E11, "1,0", "GW", 1E9, "1,0", "GW"},
        {1E9, 5E8, "1000,0", "MW", 1E9, "500,0", "MW"}, // the limit applies at the focus change only
        {-3, 9.99E11, "-3,0", "W", -3, "-3,0", "W"},
        {0, 9.99E11, "0,0", "W", 0, "0,0", "W"},
    };
    for (const Fall &f : faelle) {
        Host h;
        h.ctl->SetMaxValue(f.maxValue);
        h.ctl->SetStandardValue(f.standard);
        EXPECT_EQ(h.text().toStdString(), f.text) << f.standard;
        EXPECT_EQ(h.einheit().toStdString(), f.einheit) << f.standard;
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(float(f.real))); // held as a 32-bit float
        EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), f.standard < 0 ? QStringLiteral("+") : QStringLiteral("-"));
        EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")});
        h.fokusWeg();
        EXPECT_EQ(h.text().toStdString(), f.textNachFokus) << f.standard;
        EXPECT_EQ(h.einheit().toStdString(), f.einheitNachFokus) << f.standard;
        EXPECT_EQ(h.log.last(), QStringLiteral("Validate ") + QString::fromUtf8(f.textNachFokus));
    }
}

TEST(UnitInput, HeldSpinGrowsTheStepAtMultiplesOfTenSteps)
{
    Host h;
    h.ctl->SetStandardValue(0);
    QStringList gezeigt;
    for (int i = 0; i < 21; ++i) {
        h.halte(3);
        gezeigt << h.text() + h.einheit();
    }
    h.los();
    // From 0 the smallest step (1E-12) gives 1,0 p; then steps of 0,1; 1 from 2,0; 10 from 10,0.
    QStringList erwartet;
    for (const char *t : {"1,0", "1,1", "1,2", "1,3", "1,4", "1,5", "1,6", "1,7", "1,8", "1,9", "2,0", "3,0", "4,0",
                          "5,0", "6,0", "7,0", "8,0", "9,0", "10,0", "20,0", "30,0"})
        erwartet << QString::fromLatin1(t) + QStringLiteral("pW");
    EXPECT_EQ(gezeigt, erwartet);
    EXPECT_EQ(h.log.last(), QStringLiteral("SpinEnd"));
}

TEST(UnitInput, HeldLowerButtonShrinksTheStepAndChangesThePrefix)
{
    Host h;
    h.ctl->SetStandardValue(3000);
    QStringList gezeigt;
    for (int i = 0; i < 13; ++i) {
        h.halte(4);
        gezeigt << h.text() + h.einheit();
    }
    // 2,9 ... 2,0 kW by 0,1; then the step 1 gives 1,0 kW; at 1,0 it shrinks to 0,1: 900 W, where
    // the new prefix sets the step to 100.
    EXPECT_EQ(gezeigt.mid(9), (QStringList{QStringLiteral("2,0kW"), QStringLiteral("1,0kW"), QStringLiteral("900,0W"),
                                           QStringLiteral("800,0W")}));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 800);
}

TEST(UnitInput, ClicksSignAndLimits)
{
    struct Fall {
        double standard, minValue, maxValue;
        int button, klicks;
        const char *text;
        const char *vorzeichen;
    };
    const Fall faelle[] = {
        {-3, -9.99E11, 9.99E11, 3, 1, "-2,9W", "+"}, // towards zero from a negative value
        {0, -1, 9.99E11, 4, 1, "-1,0pW", "+"},       // past zero downwards by the smallest step
        {1E-12, -1, 9.99E11, 4, 1, "0,0W", "-"},     // not above SmallStep: lands on 0
        {0, -9.99E11, 9.99E11, 3, 1, "1,0pW", "-"},  // a zero value counts as positive
        {1000, -9.99E11, 1000, 3, 1, "1,0kW", "-"}, // at MaxValue: no step
        {5, 5, 9.99E11, 4, 2, "5,0W", "-"},         // at MinValue: no step
    };
    for (const Fall &f : faelle) {
        Host h;
        h.ctl->SetMinValue(f.minValue);
        h.ctl->SetMaxValue(f.maxValue);
        h.ctl->SetStandardValue(f.standard);
        h.log.clear();
        for (int i = 0; i < f.klicks; ++i)
            h.klick(f.button);
        EXPECT_EQ((h.text() + h.einheit()).toStdString(), f.text) << f.standard;
        EXPECT_EQ(h.ctl->VorzeichenKnopf()->text().toStdString(), f.vorzeichen) << f.standard;
        // Every click ends with Change from the step (or its refusal) and then SpinEnd.
        EXPECT_EQ(h.log.mid(h.log.size() - 2), (QStringList{QStringLiteral("Change"), QStringLiteral("SpinEnd")}));
    }
}

// Every kind of step the control offers ends with one SpinEnd, after the Change of the value it
// shows: a click of a spin button, Up, Down, Page Up, Page Down. From 2 500 W (2,5 kW): one step of
// 0,1 shown units up or down, times or through 1000 for the page keys. A typed number is taken first.
TEST(UnitInput, EveryKindOfStepEndsWithOneSpinEnd)
{
    enum Weg { KlickAuf, KlickAb, Auf, Ab, BildAuf, BildAb };
    struct Fall {
        Weg weg;
        const char *getippt; // nullptr: nothing typed
        const char *danach;
    } const faelle[] = {
        {KlickAuf, nullptr, "2,6kW"}, {KlickAb, nullptr, "2,4kW"}, {Auf, nullptr, "2,6kW"},
        {Ab, nullptr, "2,4kW"},       {BildAuf, nullptr, "2,5MW"}, {BildAb, nullptr, "2,5W"},
        {Auf, "3", "3,1kW"},          {BildAuf, "3", "3,0MW"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(int(f.weg)) + (f.getippt ? " after typing" : ""));
        Host h;
        h.ctl->SetStandardValue(2500);
        h.edit()->setFocus();
        if (f.getippt) {
            h.edit()->selectAll();
            QTest::keyClicks(h.edit(), QString::fromUtf8(f.getippt));
        }
        h.log.clear();
        switch (f.weg) {
        case KlickAuf: h.klick(3); break;
        case KlickAb: h.klick(4); break;
        case Auf: QTest::keyClick(h.edit(), Qt::Key_Up); break;
        case Ab: QTest::keyClick(h.edit(), Qt::Key_Down); break;
        case BildAuf: QTest::keyClick(h.edit(), Qt::Key_PageUp); break;
        case BildAb: QTest::keyClick(h.edit(), Qt::Key_PageDown); break;
        }
        EXPECT_EQ((h.text() + h.einheit()).toStdString(), f.danach);
        EXPECT_EQ(h.log.count(QStringLiteral("SpinEnd")), 1) << h.log.join(' ').toStdString();
        EXPECT_EQ(h.log.mid(h.log.size() - 2), (QStringList{QStringLiteral("Change"), QStringLiteral("SpinEnd")}));
    }
}

TEST(UnitInput, HitsDuringTheWaitAreDropped)
{
    Host h;
    h.ctl->SetWait(0.05);
    h.ctl->SetStandardValue(10);
    // Two more hits arrive while the first step waits.
    QTimer::singleShot(0, h.ctl, [&] { h.halte(3); h.halte(3); });
    h.halte(3);
    EXPECT_EQ(h.text(), QStringLiteral("10,1"));
    h.halte(3); // the guard was released
    EXPECT_EQ(h.text(), QStringLiteral("10,2"));
}

// The end of a spin or Enter that arrives while a step still waits (the press and release of a
// spin button delivered together, from a touch screen or a remote desktop: the release is the
// next event, handled during the step's wait; or the release or Enter coming later in a long wait)
// is heard after the step's value, once: a host that acts on SpinEnd acts on the value shown.
// From 10 W one step up gives 10,1 W.
TEST(UnitInput, AnEndArrivingDuringTheWaitFollowsTheStep)
{
    enum Weg { ZusammenGeliefert, LosImWarten, EnterImWarten };
    for (Weg weg : {ZusammenGeliefert, LosImWarten, EnterImWarten}) {
        SCOPED_TRACE(int(weg));
        Host h;
        h.ctl->SetWait(weg == ZusammenGeliefert ? 0.01 : 0.05);
        h.ctl->SetStandardValue(10);
        h.edit()->setFocus();
        h.log.clear();
        QToolButton *auf = h.ctl->Feld()->SpinAuf();
        const auto los = [auf] { QTest::mouseRelease(auf, Qt::LeftButton); };
        switch (weg) {
        case ZusammenGeliefert:
            QTimer::singleShot(0, h.ctl, los);
            QTest::mousePress(auf, Qt::LeftButton);
            break;
        case LosImWarten:
            QTimer::singleShot(20, h.ctl, los);
            QTest::mousePress(auf, Qt::LeftButton);
            break;
        case EnterImWarten:
            QTimer::singleShot(20, h.ctl, [&] { QTest::keyClick(h.edit(), Qt::Key_Return); });
            h.halte(3);
            break;
        }
        EXPECT_EQ(h.text(), QStringLiteral("10,1")) << h.log.join(' ').toStdString();
        EXPECT_EQ(h.log.count(QStringLiteral("SpinEnd")), 1) << h.log.join(' ').toStdString();
        EXPECT_EQ(h.log.mid(h.log.size() - 2), (QStringList{QStringLiteral("Change"), QStringLiteral("SpinEnd")}))
            << h.log.join(' ').toStdString();
        // The guard is free again: the next click steps from the value shown.
        h.klick(3);
        EXPECT_EQ(h.text(), QStringLiteral("10,2"));
    }
}

TEST(UnitInput, KeysTypingAndFocus)
{
    Host h;
    h.ctl->SetNegButton(true);
    h.ctl->SetMinValue(-1000);
    h.ctl->Reset();
    h.ctl->SetStandardValue(0);
    h.edit()->setFocus();

    QTest::keyClick(h.edit(), Qt::Key_Minus); // swallowed on 0,0
    EXPECT_EQ(h.text(), QStringLiteral("0,0"));
    EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), QStringLiteral("-"));

    h.edit()->selectAll();
    QTest::keyClicks(h.edit(), QStringLiteral("12,5"));
    QTest::keyClick(h.edit(), Qt::Key_Minus); // the typed number, negated
    EXPECT_EQ(h.text(), QStringLiteral("-12,5"));
    EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), QStringLiteral("+"));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), -12.5);

    h.edit()->setCursorPosition(0);
    QTest::keyClick(h.edit(), Qt::Key_Delete); // at the start of a negative number: positive
    EXPECT_EQ(h.text(), QStringLiteral("12,5"));
    EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), QStringLiteral("-"));

    h.edit()->selectAll();
    QTest::keyClicks(h.edit(), QStringLiteral("2500"));
    h.log.clear();
    QTest::keyClick(h.edit(), Qt::Key_Return);
    EXPECT_EQ(h.log, (QStringList{QStringLiteral("Change"), QStringLiteral("SpinEnd")}));
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,5kW"));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 2500);

    QTest::keyClick(h.edit(), Qt::Key_Up); // one step of 0,1 shown units
    EXPECT_EQ(h.text(), QStringLiteral("2,6"));
    QTest::keyClick(h.edit(), Qt::Key_PageUp);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,6MW"));
    QTest::keyClick(h.edit(), Qt::Key_PageDown);
    QTest::keyClick(h.edit(), Qt::Key_PageDown);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,6W"));

    h.ctl->SetStandardValue(-4);
    QTest::keyClick(h.edit(), Qt::Key_PageDown); // a negative value pages down to 0
    EXPECT_EQ(h.text(), QStringLiteral("0,0"));
    QTest::keyClick(h.edit(), Qt::Key_PageUp); // 0 pages up to the smallest step
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(1E-12f));

    h.ctl->SetSmallStep(0.1);
    h.ctl->SetStandardValue(0);
    QTest::keyClick(h.edit(), Qt::Key_PageUp);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("100,0mW"));

    // The sign button itself.
    h.ctl->SetStandardValue(7);
    QTest::mouseClick(h.ctl->VorzeichenKnopf(), Qt::LeftButton);
    EXPECT_EQ(h.text(), QStringLiteral("-7,0"));
    EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), QStringLiteral("+"));

    // Edit off: the key rules do nothing and the field shows no spin buttons.
    h.ctl->SetEdit(false);
    h.ctl->Reset();
    EXPECT_FALSE(h.ctl->Feld()->SpinAuf()->isVisible());
    h.edit()->setFocus();
    QTest::keyClick(h.edit(), Qt::Key_PageUp);
    EXPECT_EQ(h.text(), QStringLiteral("7,0"));
}

TEST(UnitInput, MinValueAboveTheValueActsOnlyAtTheNextInput)
{
    Host h;
    h.ctl->SetStandardValue(5);
    h.ctl->SetMinValue(10);
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 5);
    h.fokusWeg();
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 10);
    EXPECT_EQ(h.log.mid(h.log.size() - 2), (QStringList{QStringLiteral("Change"), QStringLiteral("Validate 10,0")}));
}

TEST(UnitInput, PropertyLetsAndStoredSettings)
{
    Host h(false);
    QStringList markiert;
    QObject::connect(h.ctl, &ctlKXPUnitInput::PropertyChanged, [&](const QString &n) { markiert << n; });
    h.ctl->SetWait(0.0005); // refused and not marked
    EXPECT_DOUBLE_EQ(h.ctl->Wait(), 0.01);
    h.ctl->SetWait(0.001);
    h.ctl->SetSmallStep(-5); // ignored, still marked
    EXPECT_DOUBLE_EQ(h.ctl->SmallStep(), 1E-12);
    EXPECT_EQ(markiert, (QStringList{QStringLiteral("Wait"), QStringLiteral("SmallStep")}));

    // Stored values are taken as stored, without the lets' checks; reading raises Change once.
    kxp::PropertyBag gespeichert;
    gespeichert.Setze(QStringLiteral("Unit"), QStringLiteral("A"));
    gespeichert.Setze(QStringLiteral("SmallStep"), 0.0);
    gespeichert.Setze(QStringLiteral("Wait"), 0.0005);
    gespeichert.Setze(QStringLiteral("Border"), false);
    gespeichert.Setze(QStringLiteral("StandardValue"), 0.1);
    gespeichert.Setze(QStringLiteral("MinValue"), 0.001);
    h.log.clear();
    h.ctl->ReadProperties(gespeichert);
    EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")});
    EXPECT_DOUBLE_EQ(h.ctl->SmallStep(), 0.0);
    EXPECT_DOUBLE_EQ(h.ctl->Wait(), 0.0005);
    EXPECT_FALSE(h.ctl->Border());
    EXPECT_TRUE(h.ctl->Edit());
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("100,0mA"));
    h.ctl->SetSmallStep(0); // a let of 0 keeps what was loaded
    EXPECT_DOUBLE_EQ(h.ctl->SmallStep(), 0.0);

    // Writing keeps the fixed order and leaves out defaults.
    kxp::PropertyBag neu;
    h.ctl->WriteProperties(neu);
    EXPECT_EQ(neu.Namen(), (QStringList{QStringLiteral("Unit"), QStringLiteral("MinValue"), QStringLiteral("StandardValue"),
                                        QStringLiteral("SmallStep"), QStringLiteral("Border"), QStringLiteral("Wait")}));
    EXPECT_EQ(neu.ReadProperty(QStringLiteral("Border"), true), QVariant(false));

    Host zweiter(false);
    zweiter.ctl->ReadProperties(neu);
    kxp::PropertyBag nochmal;
    zweiter.ctl->WriteProperties(nochmal);
    EXPECT_EQ(nochmal.Namen(), neu.Namen());
    EXPECT_DOUBLE_EQ(zweiter.ctl->StandardValue(), 0.1);

    Host frisch(false);
    kxp::PropertyBag leer;
    frisch.ctl->SetUnit(QString());
    frisch.ctl->WriteProperties(leer);
    EXPECT_TRUE(leer.Namen().isEmpty());
}

TEST(UnitInput, FailingStepShowsItsBoxAndReleasesTheGuard)
{
    struct Fall {
        double maxValue, smallStep, minValue;
        int button;
        const char *titel;
    };
    const Fall faelle[] = {
        {1E39, 1E-12, -9.99E11, 3, "Komponente UnitConvert [ButtonHit]"},
        {9.99E11, 1E39, -9.99E11, 3, "Komponente UnitConvert [Inkrement]"},
        {9.99E11, 1E39, -1, 4, "Komponente UnitConvert [Dekrement]"},
    };
    for (const Fall &f : faelle) {
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetStandardValue(0);
        h.ctl->SetMaxValue(f.maxValue);
        h.ctl->SetMinValue(f.minValue);
        h.ctl->SetSmallStep(f.smallStep);
        h.klick(f.button);
        ASSERT_FALSE(meldungen.Anfragen.isEmpty()) << f.titel;
        EXPECT_EQ(meldungen.Anfragen.first().Titel.toStdString(), f.titel);
        EXPECT_EQ(meldungen.Anfragen.first().Text, QStringLiteral("Fehler 6\r\nÜberlauf"));
        EXPECT_EQ(meldungen.Anfragen.first().Symbol, kxp::MsgSymbol::Fehler);
        // Put right, the control goes on working.
        h.ctl->SetMaxValue(9.99E11);
        h.ctl->SetSmallStep(0.1);
        h.ctl->SetStandardValue(5);
        h.klick(3);
        EXPECT_EQ(h.text(), QStringLiteral("5,1"));
    }

    kxp::SkriptMeldungen meldungen;
    Host h;
    h.ctl->SetMaxValue(1E39);
    h.ctl->SetStandardValue(5E9);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen.first().Titel, QStringLiteral("UKomponente UnitConvert [SkalaUnit]"));
}

TEST(UnitInput, Pictures)
{
    struct Bild {
        const char *name;
        double wert;
        bool negButton, edit;
        const char *unit;
    };
    const Bild bilder[] = {
        {"unitinput_kw", 12500, false, true, "W"},
        {"unitinput_negativ_vorzeichen", -3, true, true, "var"},
        {"unitinput_mikro", 0.0005, true, true, "A"},
        {"unitinput_nur_anzeige", 230, false, false, "V"},
    };
    for (const Bild &b : bilder) {
        QWidget w;
        w.setStyleSheet(QString());
        ctlKXPUnitInput *ctl = KXPQtyEdit4_Create(&w);
        ctl->setGeometry(5, 5, 200, 32);
        w.resize(210, 42);
        ctl->SetFont(QFont(QStringLiteral("Arial"), 12)); // as the host dialogs store it
        ctl->SetUnit(QString::fromUtf8(b.unit));
        ctl->SetNegButton(b.negButton);
        ctl->SetEdit(b.edit);
        ctl->SetStandardValue(b.wert);
        w.show();
        ctl->Reset();
        ASSERT_TRUE(w.grab().save(KXP_AUSGABE(QString::fromUtf8(b.name) + QStringLiteral(".png"))));
    }
    QWidget w;
    auto *feld = new fpNumFeld(&w);
    feld->SetDecimalPlaces(1);
    feld->SetValue(12.5);
    feld->setGeometry(5, 5, 120, 26);
    w.resize(130, 36);
    w.show();
    ASSERT_TRUE(w.grab().save(KXP_AUSGABE(QStringLiteral("numfeld.png"))));
}

TEST(UnitInput, ResetLaysOutInTwips)
{
    Host h;
    const int tpp = kxp::TwipsProPixel(h.ctl);
    h.ctl->resize(2400 / tpp, 450 / tpp); // 2400 x 450 twips
    const double W = h.ctl->width() * tpp, H = h.ctl->height() * tpp;
    auto px = [tpp](double t) { return qRound(t / tpp); };

    h.log.clear();
    h.ctl->Reset();
    EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")});
    EXPECT_EQ(h.ctl->Feld()->geometry(), QRect(0, 0, px(W / 2), px(H)));
    EXPECT_EQ(h.ctl->EinheitLabel()->pos(), QPoint(px(W / 2 + 70), px(0.2 * H)));
    EXPECT_FALSE(h.ctl->VorzeichenKnopf()->isVisible());

    // With the sign button the field moves right of it and field and label share the width it takes.
    h.ctl->SetNegButton(true);
    h.ctl->Reset();
    const double seite = 2 * H / 3;
    EXPECT_TRUE(h.ctl->VorzeichenKnopf()->isVisible());
    EXPECT_EQ(h.ctl->VorzeichenKnopf()->geometry(), QRect(0, px(H / 2 - seite / 2), px(seite), px(seite)));
    EXPECT_EQ(h.ctl->Feld()->geometry(), QRect(px(seite + 40), 0, px(W / 2 - seite / 2 - 20), px(H)));
    EXPECT_EQ(h.ctl->EinheitLabel()->x(), px(W / 2 + 70 + seite / 2));
}

TEST(UnitInput, HostsReachTheMembersByName)
{
    Host h(false);
    const QMetaObject *mo = h.ctl->metaObject();
    QStringList namen;
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        namen << QString::fromLatin1(mo->property(i).name());
    EXPECT_EQ(namen, (QStringList{"Font", "FontName", "Enabled", "FontSize", "Unit", "Edit", "Border", "NegButton",
                                  "MinValue", "MaxValue", "SmallStep", "Wait", "RealValue", "StandardValue",
                                  "FeldValue", "BackColor"}));
    EXPECT_FALSE(mo->property(mo->indexOfProperty("RealValue")).isWritable());
    // A late-bound host: the current-carrying-capacity dialog's settings.
    h.ctl->setProperty("MinValue", 1.0);
    h.ctl->setProperty("MaxValue", 1000.0);
    h.ctl->setProperty("Unit", QStringLiteral("A"));
    h.ctl->setProperty("StandardValue", 16.0);
    EXPECT_EQ(h.ctl->property("RealValue").toDouble(), 16.0);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("16,0A"));
    EXPECT_TRUE(QMetaObject::invokeMethod(h.ctl, "Reset"));
}

// What the planner types, ended with Enter or by leaving the field: the number counts in the unit
// shown; "." is a decimal point; a number beyond the limits or beyond what the control holds is
// refused with a message naming the range in the unit shown, and the old value stays. A page key's
// result beyond the limits is refused the same way.
TEST(UnitInput, TypedNumbersCountInTheUnitShownAndOutOfRangeIsRefused)
{
    // How the typing ends: Enter, the focus leaving, or a page key, which multiplies (Page Up) or
    // divides (Page Down) the value taken by 1000.
    enum Ende { Enter, Fokus, BildAuf, BildAb };
    struct Fall {
        const char *was;
        double standard, minValue, maxValue;
        const char *getippt; // "": nothing typed
        Ende ende;
        double real;       // the value afterwards
        const char *zeigt; // number and unit shown afterwards
        const char *meldung;
    };
    const Fall faelle[] = {
        {"plain number in kW", 3700, 0, 1E6, "2", Enter, 2000, "2,0kW", nullptr},
        {"plain number in kW, focus leaves", 3700, 0, 1E6, "15", Fokus, 15000, "15,0kW", nullptr},
        {"a point is a decimal point", 3700, 0, 1E6, "12.5", Enter, 12500, "12,5kW", nullptr},
        {"the comma as well", 3700, 0, 1E6, "7,5", Fokus, 7500, "7,5kW", nullptr},
        {"at the limit", 3700, 0, 1E6, "1000", Enter, 1E6, "1,0MW", nullptr},
        {"in ampere", 24, 0.001, 1E12, "29", Fokus, 29, "29,0A", nullptr},
        {"beyond the limit", 3700, 0, 1E6, "2000", Enter, 3700, "3,7kW",
         "Der eingegebene Wert muss zwischen 0,0 und 1000,0 kW liegen!"},
        {"below the limit, focus leaves", 24, 5, 1E12, "2", Fokus, 24, "24,0A",
         "Der eingegebene Wert muss zwischen 5,0 und 1000000000000,0 A liegen!"},
        // A page step beyond a limit is refused as typing is, and the value taken stays: 2 kW
        // paged up would be 2 MW, over the 1 MW limit (it was cut to 1 MW before).
        {"typed 2 kW, Page Up beyond the limit", 2000, 0, 1E6, "2", BildAuf, 2000, "2,0kW",
         "Der eingegebene Wert muss zwischen 0,0 und 1000,0 kW liegen!"},
        {"typed 0,5 kW, Page Up within the limit", 2000, 0, 1E6, "0,5", BildAuf, 500000, "500,0kW", nullptr},
        {"Page Up at the limit", 1000, 0, 1E6, "", BildAuf, 1E6, "1,0MW", nullptr},
        // 24 A paged down is 0,024 A, under the 5 A limit (it was cut to 5 A before).
        {"Page Down below the limit", 24, 5, 1E12, "", BildAb, 24, "24,0A",
         "Der eingegebene Wert muss zwischen 5,0 und 1000000000000,0 A liegen!"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetUnit(QString::fromLatin1(f.standard == 24 ? "A" : "W"));
        h.ctl->SetMinValue(f.minValue);
        h.ctl->SetMaxValue(f.maxValue);
        h.ctl->SetStandardValue(f.standard);
        h.edit()->setFocus();
        h.edit()->selectAll();
        QTest::keyClicks(h.edit(), QString::fromUtf8(f.getippt));
        switch (f.ende) {
        case Enter: QTest::keyClick(h.edit(), Qt::Key_Return); break;
        case Fokus: h.anderes->setFocus(); break;
        case BildAuf: QTest::keyClick(h.edit(), Qt::Key_PageUp); break;
        case BildAb: QTest::keyClick(h.edit(), Qt::Key_PageDown); break;
        }
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(float(f.real)));
        EXPECT_EQ((h.text() + h.einheit()).toStdString(), f.zeigt);
        if (f.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text.toStdString(), f.meldung);
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// What the planner types is what the control holds: letters or a unit are refused with a message
// naming the unit shown and the page keys, every digit typed counts, and a number typed non-zero
// never becomes 0. Refused, the old value stays.
TEST(UnitInput, TypedTextIsKeptOrRefusedNeverCut)
{
    enum Ende { Enter, Fokus, BildAuf };
    struct Fall {
        const char *was;
        const char *unit;
        double standard;
        const char *getippt;
        Ende ende;
        double real;       // base value afterwards
        const char *zeigt; // number and unit shown afterwards
        const char *meldung; // part of the message, nullptr: none
    };
    const Fall faelle[] = {
        // A motor's power typed with its unit into a field showing W: refused, not read as 11 W.
        {"unit typed in a W field", "W", 0, "11 kW", Fokus, 0, "0,0W", "gilt in W, der Einheit"},
        {"W typed in a kW field", "W", 3700, "500 W", Fokus, 3700, "3,7kW", "gilt in kW, der Einheit"},
        {"W typed in a kW field, Enter", "W", 3700, "15000 W", Enter, 3700, "3,7kW", "„15000 W“"},
        {"a current with its unit", "A", 24, "16 A", Fokus, 24, "24,0A", "gilt in A, der Einheit"},
        {"letters only", "W", 3700, "abc", Enter, 3700, "3,7kW", "Bild↑"},
        {"German thousands separator", "W", 3700, "1.234,5", Fokus, 3700, "3,7kW", "nicht übernommen"},
        {"an exponent is letters", "W", 3700, "1e3", Fokus, 3700, "3,7kW", "nicht übernommen"},
        // Every digit typed counts; the field shows the value by its own rule (halves to even).
        {"two decimals in kW", "W", 3700, "10,25", Fokus, 10250, "10,2kW", nullptr},
        {"two decimals with a point", "W", 3700, "10.25", Enter, 10250, "10,2kW", nullptr},
        {"three decimals in kW", "W", 3700, "3,681", Fokus, 3681, "3,7kW", nullptr},
        {"the shown text typed again with more digits", "W", 3680, "3,71", Fokus, 3710, "3,7kW", nullptr},
        // 0,002 MW is 2 kW, not 0 W: the prefix follows the new value.
        {"small number in MW", "W", 1E6, "0,002", Fokus, 2000, "2,0kW", nullptr},
        {"small number in W", "W", 5, "0,0005", Enter, 0.0005, "500,0µW", nullptr},
        {"too small to hold is no 0", "W", 5, "0,00000000000000000000000000000000000000000000001", Fokus, 5, "5,0W",
         "zu klein"},
        {"0 typed is 0", "W", 3700, "0", Fokus, 0, "0,0W", nullptr},
        {"an emptied field keeps its value", "W", 3700, "", Fokus, 3700, "3,7kW", nullptr},
        // A number typed before Page Up is taken over first: "11" and Page Up is 11 kW.
        {"typed, then Page Up", "W", 0, "11", BildAuf, 11000, "11,0kW", nullptr},
        {"letters, then Page Up", "W", 5, "11 kW", BildAuf, 5, "5,0W", "Bild↓"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetUnit(QString::fromLatin1(f.unit));
        h.ctl->SetMinValue(0);
        h.ctl->SetSmallStep(1);
        h.ctl->SetStandardValue(f.standard);
        h.edit()->setFocus();
        h.edit()->selectAll();
        if (*f.getippt)
            QTest::keyClicks(h.edit(), QString::fromUtf8(f.getippt));
        else
            QTest::keyClick(h.edit(), Qt::Key_Backspace);
        if (f.ende == Enter)
            QTest::keyClick(h.edit(), Qt::Key_Return);
        else if (f.ende == BildAuf)
            QTest::keyClick(h.edit(), Qt::Key_PageUp);
        else
            h.anderes->setFocus();
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(float(f.real)));
        EXPECT_EQ((h.text() + h.einheit()).toStdString(), f.zeigt);
        if (f.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(f.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// The whole message for letters, and what else ends the typing: a spin click, the sign key, Enter.
TEST(UnitInput, RefusedLettersNameTheUnitAndEveryWayOutKeepsTheOldValue)
{
    {
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetStandardValue(0);
        h.log.clear();
        h.edit()->setFocus();
        h.edit()->selectAll();
        QTest::keyClicks(h.edit(), QStringLiteral("11 kW"));
        h.anderes->setFocus();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text,
                  QStringLiteral("Die Eingabe „11 kW“ wurde nicht übernommen.\r\nDas Feld nimmt nur eine Zahl, ohne "
                                 "Buchstaben oder Einheit; sie gilt in W, der Einheit neben dem Feld.\r\nDie Einheit "
                                 "ändern Sie mit den Tasten Bild↑ (Wert mal 1000) und Bild↓ (Wert durch 1000)."));
        EXPECT_EQ(h.log, (QStringList{QStringLiteral("Change"), QStringLiteral("Validate 0,0")}));
    }
    enum Weg { Spin, Minus, Eingabe };
    for (Weg weg : {Spin, Minus, Eingabe}) {
        SCOPED_TRACE(int(weg));
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetStandardValue(2500);
        h.edit()->setFocus();
        h.edit()->selectAll();
        QTest::keyClicks(h.edit(), QStringLiteral("7 kW"));
        if (weg == Spin)
            h.klick(3);
        else if (weg == Minus)
            QTest::keyClick(h.edit(), Qt::Key_Minus);
        else
            QTest::keyClick(h.edit(), Qt::Key_Return);
        EXPECT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 2500);
        EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,5kW"));
        EXPECT_EQ(h.ctl->VorzeichenKnopf()->text(), QStringLiteral("-"));
    }
    // Typed digits survive the sign key: 10,25 kW negated is -10 250 W.
    kxp::SkriptMeldungen meldungen;
    Host h;
    h.ctl->SetStandardValue(2500);
    h.edit()->setFocus();
    h.edit()->selectAll();
    QTest::keyClicks(h.edit(), QStringLiteral("10,25"));
    QTest::keyClick(h.edit(), Qt::Key_Minus);
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), -10250);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("-10,2kW"));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST(UnitInput, AVeryLongNumberIsRefusedNotACrash)
{
    // 40 nines overflow a 32-bit float; 30 digits shown in G overflow it after the factor.
    struct Fall {
        double standard, maxValue;
        QString getippt;
        const char *zeigt;
    };
    const Fall faelle[] = {
        {3700, 9.99E11, QString(40, QLatin1Char('9')), "3,7kW"},
        {5E9, 9.99E11, QString(30, QLatin1Char('9')), "5,0GW"},
    };
    for (const Fall &f : faelle) {
        for (int weg = 0; weg < 3; ++weg) { // Enter, leaving the field, a spin click
            SCOPED_TRACE(weg);
            kxp::SkriptMeldungen meldungen;
            Host h;
            h.ctl->SetMaxValue(f.maxValue);
            h.ctl->SetStandardValue(f.standard);
            meldungen.Anfragen.clear();
            h.edit()->setFocus();
            h.edit()->selectAll();
            QTest::keyClicks(h.edit(), f.getippt);
            if (weg == 0)
                QTest::keyClick(h.edit(), Qt::Key_Return);
            else if (weg == 1)
                h.anderes->setFocus();
            else
                h.klick(3);
            EXPECT_EQ((h.text() + h.einheit()).toStdString(), f.zeigt);
            EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(float(f.standard)));
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(
                QStringLiteral("Der eingegebene Wert muss zwischen ")));
        }
    }
}

TEST(UnitInput, PunctuationTypedIsNoPageOrArrowKey)
{
    // "!" and '"' share their codes with Page Up and Down, "&" and "(" with Up and Down: typed into
    // the field they stay in its text and step nothing; ended, they are refused.
    kxp::SkriptMeldungen meldungen;
    Host h;
    h.ctl->SetStandardValue(2500);
    h.edit()->setFocus();
    h.edit()->setCursorPosition(h.edit()->text().size());
    QTest::keyClicks(h.edit(), QStringLiteral("!\"&($%#'"));
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,5!\"&($%#'kW"));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 2500);
    QTest::keyClick(h.edit(), Qt::Key_Return);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,5kW"));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 2500);
    // The modifier keys arrive on their own before Ctrl+A, Shift+letter, Alt+letter: none of them
    // is Page Up, Page Down or an arrow (Control's own code, cut to 16 bits, read as Page Up).
    for (Qt::Key k : {Qt::Key_Control, Qt::Key_Shift, Qt::Key_Alt, Qt::Key_Meta, Qt::Key_F1}) {
        QTest::keyPress(h.edit(), k);
        QTest::keyRelease(h.edit(), k);
    }
    QTest::keyClick(h.edit(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(h.text() + h.einheit(), QStringLiteral("2,5kW"));
    EXPECT_DOUBLE_EQ(h.ctl->RealValue(), 2500);
}

// The sign keys act on the number typed, not on the sign of the number shown before the typing;
// a sign the limits do not allow changes nothing, so the typed number is not lost.
TEST(UnitInput, SignKeysActOnTheTypedNumber)
{
    struct Fall {
        double standard, minValue;
        const char *getippt;
        Qt::Key taste;
        double wert;        // W, after the key
        const char *knopf;  // the sign button's caption afterwards
    };
    const Fall faelle[] = {
        {-10000, -1E9, "12", Qt::Key_Minus, -12000, "+"}, // 12 typed over -10,0 kW, "-": -12 kW
        {-10000, -1E9, "12", Qt::Key_Plus, 12000, "-"},   // "+" keeps the typed 12 kW positive
        {10000, -1E9, "12", Qt::Key_Minus, -12000, "+"},  // over a positive value
        {2000, 0, "5", Qt::Key_Minus, 5000, "-"},         // no negative values allowed: 5 kW stays
    };
    for (const Fall &f : faelle) {
        kxp::SkriptMeldungen meldungen;
        Host h;
        h.ctl->SetMinValue(f.minValue);
        h.ctl->SetStandardValue(f.standard);
        h.edit()->setFocus();
        h.edit()->selectAll();
        QTest::keyClicks(h.edit(), QString::fromUtf8(f.getippt));
        QTest::keyClick(h.edit(), f.taste);
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), f.wert) << f.standard << " " << f.getippt;
        EXPECT_EQ(h.ctl->VorzeichenKnopf()->text().toStdString(), f.knopf) << f.standard << " " << f.getippt;
        // Taken over by the dialog's button afterwards, the value stays.
        h.fokusWeg();
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), f.wert) << f.standard << " " << f.getippt;
        EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    }
}
