/*
 * Drives a label control that splits a number into integer part, separator, decimals and unit,
 * each in a QLabel of its own, and compares the texts it shows. A small host owns the parent
 * widget and logs the Change signal, so a test sets properties, assigns StandardValue, then reads
 * back both the four texts and the notifications. Further cases cover when a new unit appears,
 * colouring, the round trip through a property bag, a formatting error, rendering to image files
 * and access through Qt's meta-object system.
 */
#include "Meldung.h"
#include "PropertyBag.h"
#include "ctlKXPLblUnitConvert.h"
#include "modVTGlobal.h"
#include "testsupport.h"
#include <QLabel>
#include <QMetaProperty>
#include <gtest/gtest.h>

namespace {
// Each test builds a fresh host, so no setting or logged signal carries over. The signal handler
// captures this, so a Host must stay where it was constructed.
struct Host {
    // Declared ahead of w and therefore destroyed after it, as the handler appends to this list.
    QStringList log;
    QWidget w;
    ctlKXPLblUnitConvert *ctl;
    Host()
    {
        ctl = KXPQtyLabel4_Create(&w);
        ctl->setGeometry(5, 5, 180, 24);
        w.resize(190, 34);
        QObject::connect(ctl, &ctlKXPLblUnitConvert::Change, [this] { log << QStringLiteral("Change"); });
    }
    QString teile() const
    {
        // The bars keep the label boundaries visible, so a leading blank or a digit in the wrong
        // label fails the comparison.
        return ctl->ValueVor()->text() + QLatin1Char('|') + ctl->Komma()->text() + QLatin1Char('|')
               + ctl->ValueNach()->text() + QLatin1Char('|') + ctl->Einheit()->text();
    }
};
} // namespace

TEST(LabelUnitConvert, SplitsTheValueIntoItsLabels)
{
    struct Fall {
        // Time limits what convert may do: 5000 s stays in seconds instead of gaining a kilo
        // prefix, while 0.02 s still becomes 20 ms.
        bool convert, time;
        int stellen;
        const char *unit;
        double wert;
        const char *teile; // integer part | separator | decimals | unit
    };
    // The integer part of a positive number starts with a blank where a negative one has its
    // minus, but a 0 from zero or 0.5 stands without it. Rounding comes before the split: 230.46
    // with one place gives 230 and 5, and 12.7 with none gives 13, with the decimals label still
    // reading 0.
    const Fall faelle[] = {
        {false, false, 1, "V", 230.46, " 230|,|5|V"},
        {true, false, 1, "W", 12345, " 12|,|3|kW"},
        {true, false, 1, "var", -2500, "-2|,|5|kvar"},
        {true, true, 1, "s", 5000, " 5000|,|0|s"},
        {true, true, 1, "s", 0.02, " 20|,|0|ms"},
        {true, false, 3, "W", 0, "0|,|0|W"},
        {false, true, 3, "A", 0, "0|,|0|A"},
        {false, false, 3, "A", 0.5, "0|,|5|A"},
        {false, false, 3, "A", -0.5, "-0|,|5|A"}, // never looks positive
        {false, false, 0, "A", 12.7, " 13|,|0|A"},
        {true, false, 3, "W", 12500, " 12|,|5|kW"}, // one decimal at most with Convert, not padded
        {false, false, 3, "A", 1180591620717411303424.0, " 1|,|180|A"}, // 1.18059162071741E+21: cut at the point
    };
    for (const Fall &f : faelle) {
        Host h;
        h.ctl->SetConvert(f.convert);
        h.ctl->SetTime(f.time);
        h.ctl->SetStellenNach(f.stellen);
        h.ctl->SetUnit(QString::fromUtf8(f.unit));
        // Without Convert the unit label takes over the new unit only here.
        h.ctl->Reset();
        // Drops whatever the setup signalled, so the check below counts the value assignment
        // alone.
        h.log.clear();
        h.ctl->SetStandardValue(f.wert);
        EXPECT_EQ(h.teile().toStdString(), f.teile) << f.wert;
        // The value passes through single precision: 230.46 comes back as about 230.4600067, so
        // the expectation is narrowed the same way.
        EXPECT_DOUBLE_EQ(h.ctl->RealValue(), double(float(f.wert)));
        EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")});
    }
}

TEST(LabelUnitConvert, UnitWithoutConvertWaitsForReset)
{
    Host h;
    h.ctl->SetUnit(QStringLiteral("V"));
    h.ctl->Reset();
    h.ctl->SetUnit(QStringLiteral("A"));
    // Even a new value, which rewrites the number, leaves the old unit standing.
    h.ctl->SetStandardValue(3);
    EXPECT_EQ(h.ctl->Einheit()->text(), QStringLiteral("V"));
    h.ctl->Reset();
    EXPECT_EQ(h.ctl->Einheit()->text(), QStringLiteral("A"));
}

TEST(LabelUnitConvert, ForeColorRecoloursTheNumberOnly)
{
    Host h;
    h.ctl->Reset();
    h.ctl->SetForeColor(kxp::FarbeRGB(255, 0, 0));
    for (QLabel *l : {h.ctl->ValueVor(), h.ctl->Komma(), h.ctl->ValueNach()})
        EXPECT_EQ(l->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The unit label keeps its black text.
    EXPECT_EQ(h.ctl->Einheit()->palette().color(QPalette::WindowText), QColor(Qt::black));
}

TEST(LabelUnitConvert, StoredSettings)
{
    Host h;
    QStringList markiert;
    QObject::connect(h.ctl, &ctlKXPLblUnitConvert::PropertyChanged, [&](const QString &n) { markiert << n; });
    kxp::PropertyBag gespeichert; // the measuring view's active-power label
    gespeichert.Setze(QStringLiteral("FontSize"), 11.0f);
    gespeichert.Setze(QStringLiteral("Unit"), QStringLiteral("W"));
    gespeichert.Setze(QStringLiteral("Convert"), true);
    gespeichert.Setze(QStringLiteral("Bold"), true);
    gespeichert.Setze(QStringLiteral("StellenNach"), 1);
    h.ctl->ReadProperties(gespeichert);
    // Loading a whole bag reports a single Change, however many settings it holds, and marks none
    // of them as modified.
    EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")});
    EXPECT_TRUE(markiert.isEmpty());
    EXPECT_EQ(h.teile(), QStringLiteral(" 1|,|0|W")); // StandardValue's default 1
    EXPECT_TRUE(h.ctl->ValueVor()->font().bold());
    EXPECT_TRUE(h.ctl->Einheit()->font().bold());

    h.ctl->SetBorder(true); // Border is never stored
    kxp::PropertyBag neu;
    h.ctl->WriteProperties(neu);
    // Only the five settings loaded above are written; Time, never touched here, is absent.
    EXPECT_EQ(neu.Namen(), (QStringList{QStringLiteral("FontSize"), QStringLiteral("Unit"), QStringLiteral("Convert"),
                                        QStringLiteral("Bold"), QStringLiteral("StellenNach")}));
    // Setting Border still announces a modified property although the bag leaves it out.
    EXPECT_EQ(markiert, QStringList{QStringLiteral("Border")});
}

TEST(LabelUnitConvert, FormatFailureShowsItsBox)
{
    kxp::SkriptMeldungen meldungen;
    Host h;
    // A negative number of decimals makes the formatting fail; both calls together raise exactly
    // one message box.
    h.ctl->SetStellenNach(-1);
    h.ctl->SetStandardValue(2.5);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen.first().Titel, QStringLiteral("Komponente LabelUnitConvert [FormatLabel]"));
    EXPECT_TRUE(meldungen.Anfragen.first().Text.startsWith(QStringLiteral("Fehler 5\r\n")));
    EXPECT_EQ(h.log, QStringList{QStringLiteral("Change")}); // the value is still reported
}

// Passes once every image is written; the pixels are not compared with a reference.
TEST(LabelUnitConvert, Pictures)
{
    struct Bild {
        const char *name;
        bool convert;
        const char *unit;
        double wert;
        qint32 farbe;
    };
    const Bild bilder[] = {
        {"label_spannung", false, "V", 230.46, 0},
        {"label_wirkleistung", true, "W", 12345, 0},
        {"label_blindleistung_rot", true, "var", -2500, kxp::FarbeRGB(255, 0, 0)},
        {"label_negativ_unter_eins", false, "A", -0.5, 0},
    };
    for (const Bild &b : bilder) {
        QWidget w;
        ctlKXPLblUnitConvert *ctl = KXPQtyLabel4_Create(&w);
        kxp::PropertyBag bag; // as the measuring view stores its labels
        bag.Setze(QStringLiteral("Font"), QFont(QStringLiteral("Arial"), 11));
        bag.Setze(QStringLiteral("Unit"), QString::fromUtf8(b.unit));
        bag.Setze(QStringLiteral("Convert"), b.convert);
        bag.Setze(QStringLiteral("Bold"), true);
        bag.Setze(QStringLiteral("StellenNach"), 1);
        bag.Setze(QStringLiteral("ForeColor"), b.farbe);
        ctl->setGeometry(5, 5, 150, 24);
        // Leaves a margin of 5 pixels on every side of the 150 by 24 label.
        w.resize(160, 34);
        ctl->ReadProperties(bag);
        ctl->SetStandardValue(b.wert);
        w.show();
        ASSERT_TRUE(w.grab().save(KXP_AUSGABE(QString::fromUtf8(b.name) + QStringLiteral(".png"))));
    }
}

TEST(LabelUnitConvert, HostsReachTheMembersByName)
{
    Host h;
    const QMetaObject *mo = h.ctl->metaObject();
    QStringList namen;
    // Starting at propertyOffset skips the properties inherited from the base classes. The list is
    // compared in declaration order, so adding, renaming or moving a property breaks this test.
    for (int i = mo->propertyOffset(); i < mo->propertyCount(); ++i)
        namen << QString::fromLatin1(mo->property(i).name());
    EXPECT_EQ(namen, (QStringList{"Font", "FontName", "FontSize", "Unit", "Border", "Bold", "Time", "Convert",
                                  "RealValue", "StandardValue", "BackColor", "ForeColor", "StellenNach"}));
    // For an unknown name setProperty merely creates a dynamic property, so the texts below are
    // what prove that the real setters ran. With Convert on, the unit shows without a Reset: 2500
    // W reads 2,5 kW.
    h.ctl->setProperty("Convert", true);
    h.ctl->setProperty("Unit", QStringLiteral("W"));
    h.ctl->setProperty("StandardValue", 2500.0);
    EXPECT_EQ(h.teile(), QStringLiteral(" 2|,|5|kW"));
    // invokeMethod succeeds only if Reset is known to the meta-object, as a slot or invokable
    // method.
    EXPECT_TRUE(QMetaObject::invokeMethod(h.ctl, "Reset"));
}
