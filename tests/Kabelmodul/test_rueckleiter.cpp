// The return conductor of the shipped catalogue: NYCWY's concentric conductor after DIN VDE
// 0276-603 (equal to the line conductors up to 16 mm², then 25/16 ... 240/120) with the IEC 60228
// copper resistance of its own cross-section; every type of equal conductors has none.
#include "KXPCable4.h"
#include "KabelTestkatalog.h"
#include "Meldung.h"
#include "frmKabelparamauswahl.h"
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(Rueckleiter, KonzentrischerLeiterNachDINVDE0276603)
{
    kabeltest::HeimOrdner heim;
    kabeltest::TestInfo info;
    kxp::SkriptMeldungen meldungen;
    std::unique_ptr<IKabelmodul> kabel = ErzeugeKabelmodul();
    kabel->Init(QStringLiteral(KXP_PROGRAM_DIR), &info);
    ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
    struct Fall {
        const char *typ;
        double q;
        double qRueck, rRueck; // 0: no conductor of its own (equal to the line conductors)
    };
    // IEC 60228 class 2 copper, ohm/km at 20 °C: 16 mm² 1.15, 25 0.727, 35 0.524, 50 0.387,
    // 70 0.268, 95 0.193, 120 0.153.
    const Fall faelle[] = {
        {"NYCWY 3x..", 1.5, 0, 0},       {"NYCWY 3x..", 16, 0, 0},         {"NYCWY 3x..", 25, 16, 1.15},
        {"NYCWY 3x..", 35, 16, 1.15},    {"NYCWY 3x..", 50, 25, 0.727},    {"NYCWY 3x..", 70, 35, 0.524},
        {"NYCWY 3x..", 95, 50, 0.387},   {"NYCWY 3x..", 120, 70, 0.268},   {"NYCWY 3x..", 150, 70, 0.268},
        {"NYCWY 3x..", 185, 95, 0.193},  {"NYCWY 3x..", 240, 120, 0.153},  {"NYY-J 4x", 95, 0, 0},
        {"NYY-J 4x", 240, 0, 0},         {"NAYY-J 4x", 95, 0, 0},          {"NYCWY 3x..", 300, 0, 0},
        {"unbekannt", 95, 0, 0},
    };
    for (const Fall &f : faelle) {
        double q = -1, r = -1;
        const bool eigen = kabel->Rueckleiter(QString::fromUtf8(f.typ), f.q, q, r);
        EXPECT_EQ(eigen, f.qRueck > 0) << f.typ << " " << f.q;
        EXPECT_EQ(q, eigen ? f.qRueck : -1) << f.typ << " " << f.q;
        EXPECT_EQ(r, eigen ? f.rRueck : -1) << f.typ << " " << f.q;
    }
    // The plain type text of the other planning product's files maps to the marked type.
    for (qint16 adern : {3, 4}) {
        QString bauart;
        EXPECT_TRUE(kabel->HELIOXGetKabelBauart(QStringLiteral("NYCWY"), adern, 95, bauart));
        EXPECT_EQ(bauart, QStringLiteral("NYCWY 3x..")) << adern;
    }
    // The cable dialog lists NYCWY's sizes as the cable is made; a type of equal conductors as ever.
    struct Zeile {
        const char *typ;
        double q;
        const char *text;
    };
    for (const Zeile &z : {Zeile{"NYCWY 3x..", 95, "95/50"}, Zeile{"NYCWY 3x..", 240, "240/120"},
                           Zeile{"NYCWY 3x..", 16, "16/16"}, Zeile{"NYY-J 4x", 95, "95"}}) {
        frmKabelparamauswahl dlg;
        ASSERT_TRUE(dlg.Init(QString::fromUtf8(z.typ), z.q, 100, QStringLiteral("C"), 30, 1, 1, 1, 3, -1));
        ASSERT_GE(dlg.grdQ()->currentRow(), 0);
        EXPECT_EQ(dlg.grdQ()->item(dlg.grdQ()->currentRow(), 0)->text(), QString::fromUtf8(z.text)) << z.typ;
    }
    // Without a catalogue there is no answer, and no failure.
    kabel->CloseDatabase();
    double q = -1, r = -1;
    EXPECT_FALSE(kabel->Rueckleiter(QStringLiteral("NYCWY 3x.."), 95, q, r));
    EXPECT_EQ(q, -1);
}
