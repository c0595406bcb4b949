// The shipped catalogue RAZevuv.sqlite against the published tables (IEC 60364-5-52 / DIN VDE
// 0298-4 capacities and factors, IEC 60228 resistances) and the rules the component relies on.
#include "KXPCable4.h"
#include "KabelTestkatalog.h"
#include "Meldung.h"
#include "frmQuerschnitte.h"
#include <QRadioButton>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

class Lieferdaten : public ::testing::Test {
protected:
    void SetUp() override
    {
        kabel = ErzeugeKabelmodul();
        kabel->Init(QStringLiteral(KXP_PROGRAM_DIR), &info);
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
    }
    double Strom(const char *refVA, int belastet, int iso, int leitungsart, int material, double querschnitt)
    {
        double imax = -1, quer = querschnitt;
        kabel->LinkRefID(QString::fromUtf8(refVA), belastet, iso, leitungsart, material, imax, quer);
        EXPECT_DOUBLE_EQ(quer, querschnitt) << refVA << " " << querschnitt << ": the cross-section must be tabulated";
        return imax;
    }

    kabeltest::HeimOrdner heim;
    kabeltest::TestInfo info;
    kxp::SkriptMeldungen meldungen;
    std::unique_ptr<IKabelmodul> kabel;
};

// Ids of the shipped catalogue.
constexpr int PVC = 1, VPE = 2, Ader = 1, Mehradrig = 3, Cu = 1, Al = 2;

} // namespace

TEST_F(Lieferdaten, StrombelastbarkeitNachVeroeffentlichterTabelle)
{
    struct Fall {
        const char *refVA;
        int belastet, iso, art, material;
        double q, imax;
    };
    // IEC 60364-5-52 Tables B.52.2 to B.52.5 (= DIN VDE 0298-4 Tables 3 and 4).
    const Fall faelle[] = {
        {"C", 2, PVC, Mehradrig, Cu, 2.5, 27},   {"C", 3, PVC, Mehradrig, Cu, 2.5, 24},
        {"C", 3, PVC, Mehradrig, Cu, 1.5, 17.5}, {"C", 2, PVC, Mehradrig, Cu, 1.5, 19.5},
        {"C", 3, PVC, Mehradrig, Cu, 35, 119},   {"C", 2, PVC, Mehradrig, Cu, 35, 138},
        {"A1", 3, PVC, Ader, Cu, 1.5, 13.5},     {"A1", 3, PVC, Ader, Cu, 16, 56},
        {"B1", 2, PVC, Ader, Cu, 2.5, 24},       {"B2", 3, PVC, Mehradrig, Cu, 4, 27},
        {"A2", 2, PVC, Mehradrig, Cu, 2.5, 18.5}, {"C", 3, VPE, Mehradrig, Cu, 2.5, 30},
        {"C", 2, VPE, Mehradrig, Cu, 2.5, 33},   {"C", 3, PVC, Mehradrig, Al, 25, 73},
        {"D", 3, PVC, Mehradrig, Cu, 2.5, 24},   {"C", 3, PVC, Ader, Cu, 2.5, 24},
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(Strom(f.refVA, f.belastet, f.iso, f.art, f.material, f.q), f.imax)
            << f.refVA << " " << f.belastet << " " << f.q;
}

TEST_F(Lieferdaten, FaktorenNachVeroeffentlichterTabelle)
{
    EXPECT_EQ(kabel->Bezugstemperatur(QStringLiteral("C")), 30);
    EXPECT_EQ(kabel->Bezugstemperatur(QStringLiteral("D")), 20);
    // IEC 60364-5-52 Table B.52.14 (air, 30 °C) and B.52.15 (ground, 20 °C).
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(40, PVC, 30), 0.87);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(35, PVC, 30), 0.94);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(40, VPE, 30), 0.91);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(30, PVC, 30), 1.0);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(30, PVC, 20), 0.89);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(70, PVC, 30), -1) << "above the PVC limit";
    // Table B.52.17: bunched circuits.
    EXPECT_DOUBLE_EQ(kabel->FaktorHaeufigkeit(QStringLiteral("C"), 1, 2), 0.80);
    EXPECT_DOUBLE_EQ(kabel->FaktorHaeufigkeit(QStringLiteral("C"), 1, 9), 0.50);
    EXPECT_DOUBLE_EQ(kabel->FaktorHaeufigkeit(QStringLiteral("C"), 1, 12), 0.45);
    EXPECT_DOUBLE_EQ(kabel->FaktorHaeufigkeit(QStringLiteral("C"), 2, 3), 0.79);
    EXPECT_DOUBLE_EQ(kabel->FaktorGleichzeitigkeit(2), -1) << "no simultaneity table is shipped";
}

TEST_F(Lieferdaten, RegelnDerKomponente)
{
    KabelListe l;
    kabel->ComboLeitermaterial(l);
    ASSERT_GE(l.ListCount(), 2);
    EXPECT_EQ(l.Eintraege[0].ItemData, 1);
    EXPECT_EQ(l.Eintraege[0].Text, QStringLiteral("Kupfer"));
    kabel->ComboLeitungsarten(l);
    bool art3 = false;
    for (const KabelListenEintrag &e : l.Eintraege)
        art3 = art3 || e.ItemData == 3;
    EXPECT_TRUE(art3);
    kabel->ComboTempUmg(l);
    EXPECT_TRUE(l.Texte().contains(QStringLiteral(" 20 °C")));
    EXPECT_TRUE(l.Texte().contains(QStringLiteral(" 30 °C")));
    kabel->ComboQuerschnitte(l);
    EXPECT_LE(l.ListCount(), 20);
    EXPECT_EQ(l.Texte().first(), QStringLiteral("1,5 mm²"));
    kabel->ComboBetriebsarten(l);
    EXPECT_EQ(l.Texte(), (QStringList{"Wechselstrom (2 belastete Adern)", "Drehstrom (3 belastete Adern)"}));
    // Circuit counts of every arrangement without gaps.
    KabelListe anordnungen;
    kabel->ComboAnordnung(anordnungen);
    for (const KabelListenEintrag &a : anordnungen.Eintraege) {
        kabel->ComboStromkreise(l, QString::number(*a.ItemData));
        for (int i = 0; i < l.ListCount(); ++i)
            EXPECT_EQ(l.Eintraege[i].ItemData, i + 1) << a.Text.toStdString();
    }
}

TEST_F(Lieferdaten, KabeltypenWiderstandUndImport)
{
    QStringList ids;
    KabelListe typen;
    kabel->ComboBauarten(typen, ids);
    for (const char *typ : {"NYM-J 3x", "NYY-J 4x", "NYCWY 3x", "NYIF-J 3x", "H07V-U", "H07V-R", "H07V-K", "NAYY-J 4x"})
        EXPECT_TRUE(typen.Texte().contains(QString::fromUtf8(typ))) << typ;
    auto rs = kabel->dyBauartParameter(QStringLiteral("NYY-J 4x"));
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Feld(QStringLiteral("Leiteranzahl")).toInt(), 4);
    // IEC 60228: 10 mm² copper 1.83 Ohm/km, 2.5 mm² class 5 copper 7.98 Ohm/km, 95 mm² aluminium 0.320.
    const kxp::DbVerbindung &cnn = *kabel->KabelConn();
    struct Fall {
        const char *typ;
        double q, r;
    };
    for (const Fall &f : {Fall{"NYY-J 4x", 10, 1.83}, Fall{"H07V-K 1x", 2.5, 7.98}, Fall{"NAYY-J 4x", 95, 0.320}}) {
        auto p = kxp::Recordset::Lies(
            cnn, QStringLiteral("SELECT RStrich FROM VIEW_LtgParameter WHERE BauartID = ? AND Querschnitt = ?"),
            {QString::fromUtf8(f.typ), f.q});
        ASSERT_TRUE(p && !p->IsEOF()) << f.typ;
        EXPECT_DOUBLE_EQ(p->Feld(0).toDouble(), f.r) << f.typ;
    }
    QString bauart;
    EXPECT_TRUE(kabel->HELIOXGetKabelBauart(QStringLiteral("NYM"), 3, 2.5, bauart));
    EXPECT_EQ(bauart, QStringLiteral("NYM-J 3x"));
    EXPECT_TRUE(kabel->HELIOXGetKabelBauart(QStringLiteral("NAYY"), 4, 240, bauart));
    EXPECT_EQ(bauart, QStringLiteral("NAYY-J 4x"));
}

TEST_F(Lieferdaten, SkizzenSindLesbarUndWerdenZurDurchsichtAbgelegt)
{
    KabelListe methoden;
    kabel->ComboRefVA(methoden);
    QList<QImage> bilder;
    QStringList namen;
    for (const QString &id : methoden.Texte()) {
        QString e1, e2;
        KabelBild b1, b2;
        kabel->LabelRefVerlegearten(id, e1, e2, b1, b2);
        EXPECT_FALSE(e1.isEmpty()) << id.toStdString();
        ASSERT_FALSE(b1.Picture.isNull()) << id.toStdString();
        bilder << b1.Picture;
        namen << id;
        if (b2.Visible) {
            ASSERT_FALSE(b2.Picture.isNull()) << id.toStdString();
            bilder << b2.Picture;
            namen << id + QStringLiteral(" (2)");
        }
    }
    KabelListe anordnungen;
    kabel->ComboAnordnung(anordnungen);
    for (const KabelListenEintrag &a : anordnungen.Eintraege) {
        QString text;
        KabelBild b;
        kabel->InfoAnordnung(QString::number(*a.ItemData), text, b);
        if (b.Visible && !b.Picture.isNull()) {
            bilder << b.Picture;
            namen << QStringLiteral("Anordnung %1").arg(*a.ItemData);
        }
    }
    KabelBild keinBild;
    ASSERT_EQ(keinBild.Picture.load(kabel->BildRefVA(QStringLiteral("unbekannt"))), true);
    bilder << keinBild.Picture;
    namen << QStringLiteral("keinBild.bmp");

    // One sheet with every sketch and its name.
    const int spalten = 4, zelleB = 220, zelleH = 190;
    const int zeilen = static_cast<int>((bilder.size() + spalten - 1) / spalten);
    QImage blatt(spalten * zelleB, zeilen * zelleH, QImage::Format_RGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    for (int i = 0; i < bilder.size(); ++i) {
        const int x = (i % spalten) * zelleB + 10, y = (i / spalten) * zelleH + 10;
        p.drawImage(QRect(x, y, 200, 150), bilder[i]);
        p.drawRect(QRect(x, y, 200, 150));
        p.drawText(QRect(x, y + 152, 200, 20), Qt::AlignCenter, namen[i]);
    }
    p.end();
    EXPECT_TRUE(blatt.save(KXP_AUSGABE("Skizzen.png")));
}

TEST_F(Lieferdaten, QuerschnittwahlVerstecktUeberzaehligeKnoepfe)
{
    KabelListe alle;
    kabel->ComboQuerschnitte(alle);
    const int n = alle.ListCount();
    ASSERT_LT(n, 20);
    frmQuerschnitte dlg;
    dlg.Init(QStringLiteral("NAYY-J 4x"));
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(dlg.optQ(i)->isHidden(), i >= n) << i;
        if (i >= n) {
            EXPECT_DOUBLE_EQ(dlg.GespeicherterWert(i), -1) << i;
        }
    }
    // Aluminium cables start at 25 mm²: the smaller buttons stay disabled.
    EXPECT_EQ(dlg.optQ(0)->text(), QStringLiteral(" 1,5 mm²"));
    EXPECT_FALSE(dlg.optQ(0)->isEnabled());
    EXPECT_TRUE(dlg.optQ(alle.Texte().indexOf(QStringLiteral("25 mm²")))->isEnabled());
}
