// The circuit-breaker dialog: ratio fields, releases, the settings check, the preview curves and
// the member that shows it.
#include "DialogTest.h"
#include "SchutzTestumgebung.h"
#include "clsQZSchutz.h"
#include "ctlKXPKurve.h"
#include "Tastenkuerzel.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmLstgSchalter.h"
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cmath>

using namespace schutztest;

namespace {

LeistungsschalterWerte Schalter(qint16 typ)
{
    LeistungsschalterWerte w;
    w.strBezeichnung = QStringLiteral("Q1");
    w.intSchutztyp = typ;
    w.dblI_Bemessung = 100;
    w.dblI_Bezug = 100;
    w.dblUMZ_Ix = 100;
    w.dblUMZ_tx = 10;
    w.dblUMZ_Ixx = 500;
    w.dblUMZ_txx = 300;
    w.dblAMZ_alpha = 0.02;
    w.dblAMZ_k = 0.14;
    w.intAnzahlPole = 3;
    w.intAnzahlGerate = 1;
    w.sngHoehe = 200;
    w.sngBreite = 100;
    w.sngPLE = 1;
    return w;
}

const ctlKXPKurve::udtKurve *Kurve(const ctlKXPKurve *k, const QString &name)
{
    for (int i = 0; i < k->AnzahlKurven(); ++i)
        if (k->Kurve(i).Name == name)
            return &k->Kurve(i);
    return nullptr;
}

} // namespace

// Without a release the definite-time fields show their defaults and the inverse-time fields the
// alpha and k the breaker holds (here 0.5 and 0.14).
TEST(frmLstgSchalter, NoReleaseShowsDefaultsAndKeepsTheCallersValues)
{
    kxptest::TempUmgebung env;
    auto schutz = ErzeugeQZSchutz();
    LeistungsschalterWerte w = Schalter(0);
    w.dblUMZ_Ix = 77;
    w.dblAMZ_alpha = 0.5;
    const LeistungsschalterWerte vorher = w;
    QObject ctx;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
        auto *frm = qobject_cast<frmLstgSchalter *>(f);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Leistungsschalter"));
        EXPECT_FALSE(frm->chkUMZ->isChecked());
        EXPECT_FALSE(frm->chkAMZ->isChecked());
        const std::pair<kxp::fpNumFeld *, QString> felder[] = {
            {frm->fpUMZ_Ix, QStringLiteral("1,000")},   {frm->fpUMZ_Ixx, QStringLiteral("5,000")},
            {frm->fpUMZ_tx, QStringLiteral("10,000")},  {frm->fpUMZ_txx, QStringLiteral("300,000")},
            {frm->fpAMZ_alpha, QStringLiteral("0,500")}, {frm->fpAMZ_K, QStringLiteral("0,140")}};
        for (const auto &[feld, text] : felder) {
            EXPECT_EQ(feld->Text(), text);
            EXPECT_FALSE(feld->isEnabled());
        }
        EXPECT_EQ(frm->lblI_Bezug->text(), QStringLiteral("100,000"));
        EXPECT_EQ(frm->lblEinhI_Bezug->text(), QStringLiteral("A"));
        EXPECT_EQ(frm->ctlKennlinien->AnzahlKurven(), 0);
        EXPECT_TRUE(frm->txtInfo->isHidden());
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
    });
    ASSERT_TRUE(schutz->FormularLeistungsschalter(w));
    EXPECT_EQ(w, vorher);
    EXPECT_EQ(OffeneFenster<frmLstgSchalter>(), 0);
}

TEST(frmLstgSchalter, DefiniteTimeCurveHasItsFivePoints)
{
    kxptest::TempUmgebung env;
    frmLstgSchalter frm;
    ASSERT_TRUE(frm.Init(Schalter(1)));
    frm.show();
    const ctlKXPKurve *k = frm.ctlKennlinien;
    const auto *uzm = Kurve(k, QStringLiteral("UZM"));
    ASSERT_TRUE(uzm);
    EXPECT_EQ(uzm->X, (std::vector<double>{100, 100, 500, 500, 1000}));
    EXPECT_EQ(uzm->Y, (std::vector<double>{950, 10, 10, 0.3, 0.3}));
    EXPECT_EQ(uzm->Color, 65280);
    EXPECT_EQ(uzm->DrawWidth, 2);
    // The range comes from the real points: no zero element widens it to 1e-10.
    EXPECT_EQ(k->GetXRangeMin(), 100);
    EXPECT_EQ(k->GetXRangeMax(), 1000);
    EXPECT_EQ(k->GetYRangeMin(), 0.3);
    EXPECT_EQ(Kurve(k, QStringLiteral("AZM")), nullptr);
    EXPECT_TRUE(frm.txtInfo->isHidden());
    EXPECT_EQ(frm.lblI2->text(), QStringLiteral("500,000"));

    // Rated current changes: the ratios stay, the amperes follow.
    frm.ucI_Bemessung->SetStandardValue(200);
    EXPECT_EQ(frm.fpUMZ_Ixx->Text(), QStringLiteral("5,000"));
    EXPECT_EQ(frm.lblI2->text(), QStringLiteral("1,000"));
    EXPECT_EQ(frm.lblEinhI2->text(), QStringLiteral("kA"));
    EXPECT_EQ(Kurve(k, QStringLiteral("UZM"))->X[2], 1000);
}

// A stage without delay trips at once: the curve drops at I>> 500 A to 0.01 s, the time the checks
// count it with, and the time axis ends there (0.01 s), not at 0 s, which widened it down to 1e-9.
// A stage I> set to 0 is off: the curve starts at I>> (500 A, 950 s).
TEST(frmLstgSchalter, UndelayedStageDropsToTenMilliseconds)
{
    kxptest::TempUmgebung env;
    LeistungsschalterWerte w = Schalter(1);
    w.dblUMZ_txx = 0;
    frmLstgSchalter frm;
    ASSERT_TRUE(frm.Init(w));
    frm.show();
    const ctlKXPKurve *k = frm.ctlKennlinien;
    const auto *uzm = Kurve(k, QStringLiteral("UZM"));
    ASSERT_TRUE(uzm);
    EXPECT_EQ(uzm->X, (std::vector<double>{100, 100, 500, 500, 1000}));
    EXPECT_EQ(uzm->Y, (std::vector<double>{950, 10, 10, 0.01, 0.01}));
    EXPECT_EQ(k->GetYRangeMin(), 0.01);
    EXPECT_TRUE(frm.txtInfo->isHidden());
    SpeichereBild(&frm, QStringLiteral("frmLstgSchalter_txx0.png"));
    frm.fpUMZ_Ix->SetValue(0);
    uzm = Kurve(k, QStringLiteral("UZM"));
    ASSERT_TRUE(uzm);
    EXPECT_EQ(uzm->X, (std::vector<double>{500, 500, 1000}));
    EXPECT_EQ(uzm->Y, (std::vector<double>{950, 0.01, 0.01}));
    SpeichereBild(&frm, QStringLiteral("frmLstgSchalter_Ix0.png"));
}

// Both releases with I> off: the definite-time curve begins at I>> (500 A), and below it only the
// inverse-time release acts. Its curve starts where it gives 1000 s: I0 (1 + k/1000)^(1/alpha) =
// 100 A x 1.00014^50 = 100.70 A. The current axis must reach down to it, not begin at I>>, which
// would hide the whole overload part of the characteristic.
TEST(frmLstgSchalter, InverseTimeCurveStaysVisibleWhenTheStageIxIsOff)
{
    kxptest::TempUmgebung env;
    LeistungsschalterWerte w = Schalter(3);
    w.dblUMZ_Ix = 0;
    w.dblUMZ_txx = 0;
    frmLstgSchalter frm;
    ASSERT_TRUE(frm.Init(w));
    frm.show();
    const ctlKXPKurve *k = frm.ctlKennlinien;
    const auto *amz = Kurve(k, QStringLiteral("AZM"));
    ASSERT_TRUE(amz);
    EXPECT_NEAR(amz->X.front(), 100.70, 0.01);
    EXPECT_LE(k->GetXRangeMin(), amz->X.front());
    EXPECT_GE(k->GetXRangeMax(), 1000);
    SpeichereBild(&frm, QStringLiteral("frmLstgSchalter_AMZ_Ix0.png"));
}

// The time the drawn inverse-time curve (blue) gives at current i, read from the lines the chart
// drew (log-log user coordinates, after clipping to the plotted area); NaN where none passes i.
double GezeichneteZeitBei(const ctlKXPKurve *k, double i)
{
    const double x = std::log10(i);
    for (const kxp::BildBefehl &b : k->Flaeche().Aufzeichnung()) {
        if (b.art != kxp::BildBefehl::Art::Linie || b.farbe != 16711680 || b.x1 == b.x2)
            continue;
        if (std::min(b.x1, b.x2) <= x && x <= std::max(b.x1, b.x2))
            return std::pow(10.0, b.y1 + (b.y2 - b.y1) * (x - b.x1) / (b.x2 - b.x1));
    }
    return std::nan("");
}

// The chart shows the inverse-time curve wherever it trips, t = k / ((I / I0)^alpha - 1), drawn from
// the current where it gives 1000 s, I0 (1 + k/1000)^(1/alpha), over 300 steps of
// (end current - I0) / 300; the axes reach every drawn curve.
// - Ir 250 A, I0 200 A, I> 250 A / 10 s, I>> 1000 A / 300 ms, alpha 0.02, k 0.14: the curve starts at
//   200 x 1.00014^50 = 201.40 A and trips 220 A after 0.14 / (1.1^0.02 - 1) = 73.37 s, below I>.
//   End current 2 x I>> = 2000 A; last point 201.40 + 299 x 6 = 1995.40 A at 2.97 s. Axes: 201.40 to
//   2000 A, 0.3 s (t>>) to 1000 s. Before, the current axis began at I> 250 A and hid it.
// - Inverse-time alone, Ir = I0 = 1600 A: start 1600 x 1.00014^50 = 1611.24 A, end 2 x I0 = 3200 A,
//   last point 1611.24 + 299 x 1600/300 = 3205.91 A; 3200 A trips after 0.14 / (2^0.02 - 1) = 10.03 s.
//   The reset ranges 0.01 A to 1000 A and 0.01 s to 1000 s widen to 3205.91 A. Before, the whole
//   curve lay right of 1000 A.
// - k 200, I0 200 A alone: 1000 s only at 200 x 1.2^50 = 1.82 MA; even the end current 950 A needs
//   200 / (4.75^0.02 - 1) = 6318.4 s. The curve starts at its 10000 s point 200 x 1.02^50 = 538.32 A
//   and runs to 538.32 + 299 x 2.5 = 1285.82 A (5274.6 s); the time axis reaches 10000 s.
// - The same curve beside I> 250 A / I>> 1000 A: end current 2000 A (4243.7 s there, above 1000 s),
//   start again 538.32 A, last point 538.32 + 299 x 6 = 2332.32 A; axes 250 A (I>) to 2332.32 A and
//   0.3 s to 10000 s.
// - k 0.14, I0 200 A alone: start 201.40 A, last point 201.40 + 299 x 2.5 = 948.90 A at 4.43 s: all
//   within the reset ranges, which stay 0.01 A to 1000 A and 0.01 s to 1000 s.
TEST(frmLstgSchalter, ChartReachesEveryCurveWhereItTrips)
{
    kxptest::TempUmgebung env;
    const struct {
        const char *name;
        qint16 typ;
        double ir, i0, k;
        double i, t; // a point of the curve, computed above
        double xmin, xmax, ymin, ymax;
        const char *bild;
    } faelle[] = {
        {"I0 200 A unter I> 250 A", 3, 250, 200, 0.14, 220, 73.37, 201.40, 2000, 0.3, 1000,
         "frmLstgSchalter_AMZ_unter_I.png"},
        {"nur AMZ, I0 1600 A", 2, 1600, 1600, 0.14, 3200, 10.03, 0.01, 3205.91, 0.01, 1000,
         "frmLstgSchalter_AMZ_1600A.png"},
        {"nur AMZ, k 200", 2, 250, 200, 200, 950, 6318.4, 0.01, 1285.82, 0.01, 10000,
         "frmLstgSchalter_AMZ_k200.png"},
        {"k 200 neben I> 250 A", 3, 250, 200, 200, 950, 6318.4, 250, 2332.32, 0.3, 10000,
         "frmLstgSchalter_UMZ_AMZ_k200.png"},
        {"nur AMZ, I0 200 A", 2, 250, 200, 0.14, 220, 73.37, 0.01, 1000, 0.01, 1000, nullptr},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        LeistungsschalterWerte w = Schalter(f.typ);
        w.dblI_Bemessung = f.ir;
        w.dblI_Bezug = f.i0;
        w.dblUMZ_Ix = 250;
        w.dblUMZ_Ixx = 1000;
        w.dblAMZ_k = f.k;
        frmLstgSchalter frm;
        ASSERT_TRUE(frm.Init(w));
        frm.show();
        ctlKXPKurve *k = frm.ctlKennlinien;
        EXPECT_TRUE(frm.txtInfo->isHidden());
        EXPECT_NEAR(k->GetXRangeMin(), f.xmin, 0.01 * f.xmin);
        EXPECT_NEAR(k->GetXRangeMax(), f.xmax, 0.01);
        EXPECT_NEAR(k->GetYRangeMin(), f.ymin, 1e-9);
        EXPECT_NEAR(k->GetYRangeMax(), f.ymax, 1e-6 * f.ymax);
        k->Flaeche().AufzeichnungLeeren();
        k->Flaeche().SetzeAufzeichnung(true);
        k->Redraw();
        k->Flaeche().SetzeAufzeichnung(false);
        // The straight line between two curve points on the log-log axes lies within 0.01 decade.
        EXPECT_NEAR(std::log10(GezeichneteZeitBei(k, f.i)), std::log10(f.t), 0.01);
        // The definite-time stage I> does not trip below 250 A however long the current lasts: its
        // drawn green line at I> rises to the chart's top where the time axis reaches 10000 s.
        if (f.typ == 3 && f.ymax > 1000) {
            double oben = -1e9;
            for (const kxp::BildBefehl &b : k->Flaeche().Aufzeichnung())
                if (b.art == kxp::BildBefehl::Art::Linie && b.farbe == 65280 && b.x1 == b.x2 &&
                    std::abs(b.x1 - std::log10(250.0)) < 1e-9)
                    oben = std::max({oben, b.y1, b.y2});
            EXPECT_NEAR(oben, std::log10(f.ymax), 1e-6);
        }
        // Every tick value and axis title starts within the chart ("10000" keeps its first digit).
        for (const kxp::BildBefehl &b : k->Flaeche().Aufzeichnung())
            if (b.art == kxp::BildBefehl::Art::Text)
                EXPECT_GE(b.x1, k->Flaeche().ScaleLeft() - 1e-9) << b.text.toStdString();
        if (f.bild)
            SpeichereBild(&frm, QString::fromUtf8(f.bild));
    }
}

// Switching the inverse-time stage on takes over the alpha and k the breaker holds: a new breaker's
// 0.02 and 0.14 (at 2 x I0 0.14 / (2^0.02 - 1) = 10.0 s). Before, the dialog put 0.002 in their
// place (about 100 s at 2 x I0) and OK stored it.
TEST(frmLstgSchalter, SwitchingTheInverseTimeStageOnKeepsTheBreakersAlpha)
{
    kxptest::TempUmgebung env;
    auto schutz = ErzeugeQZSchutz();
    LeistungsschalterWerte w = Schalter(1);
    QObject ctx;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
        auto *frm = qobject_cast<frmLstgSchalter *>(f);
        ASSERT_TRUE(frm);
        EXPECT_EQ(frm->fpAMZ_alpha->Text(), QStringLiteral("0,020"));
        QTest::mouseClick(frm->chkAMZ, Qt::LeftButton);
        EXPECT_EQ(frm->Schutztyp(), 3);
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
    });
    ASSERT_TRUE(schutz->FormularLeistungsschalter(w));
    EXPECT_EQ(w.intSchutztyp, 3);
    EXPECT_DOUBLE_EQ(w.dblAMZ_alpha, 0.02);
    EXPECT_DOUBLE_EQ(w.dblAMZ_k, 0.14);
}

// Settings the window calls invalid ("Eingaben ungültig!") are refused by every way of accepting:
// the mouse, Enter on the focused button, Alt+O. The message names the field and the rule it
// breaks, the dialog stays open with the focus in that field, and nothing is taken over:
// cancelled afterwards, the caller's values stand. I0 = 100 A: I>>/I0 21 is I>> 2100 A (the rule
// allows up to 20 x I0 = 2000 A); t>> 6000 ms lies above 5000 ms; t>> 200 ms is not shorter than
// t> 0.2 s = 200 ms; I> = I>> = 500 A. Before, OK took each of them over without a word.
TEST(frmLstgSchalter, InvalidSettingsAreRefusedNamingTheField)
{
    kxptest::TempUmgebung env;
    auto schutz = ErzeugeQZSchutz();
    enum class Weg { Maus, Enter, AltO };
    const struct Fall {
        const char *was;
        double tx, txx, ix, ixx;
        const char *meldung;
        kxp::fpNumFeld *frmLstgSchalter::*feld;
    } faelle[] = {
        {"I>>/I0 21", 10, 300, 100, 2100, "Der Wert für 'I>>/I0' muss zwischen 0,000 und 20,000 liegen!",
         &frmLstgSchalter::fpUMZ_Ixx},
        {"t>> 6000 ms", 10, 6000, 100, 500, "Der Wert für 't>> [ms]' muss zwischen 0,000 und 5000,000 liegen!",
         &frmLstgSchalter::fpUMZ_txx},
        {"t> 0.2 s with t>> 200 ms", 0.2, 200, 100, 500,
         "Der Wert für 't>> [ms]' muss kleiner sein als t> (200 ms)!", &frmLstgSchalter::fpUMZ_txx},
        {"I> = I>>", 10, 300, 500, 500, "Der Wert für 'I>>/I0' muss größer sein als der für 'I>/I0'!",
         &frmLstgSchalter::fpUMZ_Ixx},
    };
    for (const Fall &f : faelle) {
        for (Weg weg : {Weg::Maus, Weg::Enter, Weg::AltO}) {
            SCOPED_TRACE(testing::Message() << f.was << ", way " << int(weg));
            kxp::SkriptMeldungen msg;
            LeistungsschalterWerte w = Schalter(1);
            w.dblUMZ_tx = f.tx;
            w.dblUMZ_txx = f.txx;
            w.dblUMZ_Ix = f.ix;
            w.dblUMZ_Ixx = f.ixx;
            const LeistungsschalterWerte vorher = w;
            QObject ctx;
            kxptest::BeiModalemFenster(&ctx, [&](QWidget *fenster) {
                auto *frm = qobject_cast<frmLstgSchalter *>(fenster);
                ASSERT_TRUE(frm);
                QApplication::setActiveWindow(frm);
                ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
                EXPECT_FALSE(frm->PruefeEingaben());
                EXPECT_FALSE(frm->txtInfo->isHidden());
                if (weg == Weg::Maus) {
                    QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
                } else if (weg == Weg::Enter) {
                    frm->cmdOk->setFocus();
                    QTest::keyClick(frm->cmdOk, Qt::Key_Return);
                } else {
                    frm->txtBez->setFocus();
                    kxptest::AltTaste(frm->txtBez, Qt::Key_O, frm->cmdOk);
                }
                EXPECT_TRUE(frm->isVisible());
                EXPECT_FALSE(frm->OK());
                ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
                EXPECT_EQ(msg.Anfragen[0].Text, QString::fromUtf8(f.meldung));
                EXPECT_EQ(msg.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
                kxp::fpNumFeld *feld = frm->*f.feld;
                EXPECT_TRUE(feld->Eingabe()->hasFocus());
                if (weg == Weg::Maus && f.ixx == 2100)
                    SpeichereBild(frm, QStringLiteral("frmLstgSchalter_ungueltig.png"));
                QTest::mouseClick(frm->cmdCancel, Qt::LeftButton);
            });
            EXPECT_FALSE(schutz->FormularLeistungsschalter(w));
            EXPECT_EQ(w, vorher);
            EXPECT_EQ(OffeneFenster<frmLstgSchalter>(), 0);
        }
    }

    // Mended where the focus stands (I>>/I0 20, 2000 A, the rule's upper limit), OK takes it over.
    kxp::SkriptMeldungen msg;
    LeistungsschalterWerte w = Schalter(1);
    w.dblUMZ_Ixx = 2100;
    QObject ctx;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *fenster) {
        auto *frm = qobject_cast<frmLstgSchalter *>(fenster);
        ASSERT_TRUE(frm);
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
        ASSERT_TRUE(frm->isVisible());
        frm->fpUMZ_Ixx->SetValue(20);
        EXPECT_TRUE(frm->PruefeEingaben());
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
        EXPECT_FALSE(frm->isVisible());
    });
    ASSERT_TRUE(schutz->FormularLeistungsschalter(w));
    EXPECT_DOUBLE_EQ(w.dblUMZ_Ixx, 2000);
    EXPECT_EQ(msg.Anfragen.size(), 1);
}

TEST(frmLstgSchalter, InverseTimeCurve)
{
    kxptest::TempUmgebung env;
    struct Fall {
        double alpha, start;
    } faelle[] = {{0.02, 100.70}, {0.002, 107.25}};
    for (const Fall &f : faelle) {
        LeistungsschalterWerte w = Schalter(2);
        w.dblAMZ_alpha = f.alpha;
        frmLstgSchalter frm;
        frm.Init(w);
        frm.show();
        const auto *azm = Kurve(frm.ctlKennlinien, QStringLiteral("AZM"));
        ASSERT_TRUE(azm);
        ASSERT_EQ(azm->X.size(), 300u);
        EXPECT_NEAR(azm->X.front(), f.start, 0.01);
        EXPECT_NEAR(azm->Y.front(), 1000, 1e-6);
        EXPECT_NEAR(azm->X.back(), azm->X.front() + 299 * 850.0 / 300, 1e-9);
        EXPECT_EQ(azm->Color, 16711680);
        if (f.alpha == 0.02) {
            EXPECT_NEAR(azm->X.back(), 947.87, 0.01);
            EXPECT_NEAR(azm->Y.back(), 3.04, 0.01);
        }
        for (size_t i = 0; i < azm->X.size(); ++i)
            ASSERT_FALSE(azm->X[i] == 0 && azm->Y[i] == 0) << i;
    }
}

TEST(frmLstgSchalter, BothReleasesTakenOverAfterEditing)
{
    kxptest::TempUmgebung env;
    auto schutz = ErzeugeQZSchutz();
    LeistungsschalterWerte w = Schalter(0);
    QObject ctx;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
        auto *frm = qobject_cast<frmLstgSchalter *>(f);
        ASSERT_TRUE(frm);
        QTest::mouseClick(frm->chkUMZ, Qt::LeftButton);
        EXPECT_EQ(frm->Schutztyp(), 1);
        frm->chkAMZ->setChecked(true);
        EXPECT_EQ(frm->Schutztyp(), 3);
        frm->fpAMZ_alpha->SetValue(0.02);
        frm->fpUMZ_Ixx->SetValue(4);
        EXPECT_TRUE(Kurve(frm->ctlKennlinien, QStringLiteral("UZM")));
        EXPECT_TRUE(Kurve(frm->ctlKennlinien, QStringLiteral("AZM")));
        frm->cmbPole->setCurrentIndex(1);
        EXPECT_FALSE(frm->cmbGeraete->isEnabled());
        EXPECT_EQ(frm->cmbGeraete->currentText(), QStringLiteral("1"));
        frm->cmbPole->setCurrentIndex(0);
        EXPECT_TRUE(frm->cmbGeraete->isEnabled());
        SpeichereBild(frm, QStringLiteral("frmLstgSchalter_UMZ_AMZ.png"));
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
    });
    ASSERT_TRUE(schutz->FormularLeistungsschalter(w));
    EXPECT_EQ(w.intSchutztyp, 3);
    EXPECT_DOUBLE_EQ(w.dblUMZ_Ix, 100);
    EXPECT_DOUBLE_EQ(w.dblUMZ_Ixx, 400);
    EXPECT_EQ(w.dblUMZ_tx, 10);
    EXPECT_EQ(w.dblUMZ_txx, 300);
    EXPECT_EQ(w.dblAMZ_alpha, 0.02);
    EXPECT_EQ(w.dblAMZ_k, 0.14);
    EXPECT_EQ(w.intAnzahlPole, 3);

    // Cancelled: False and the values as passed.
    const LeistungsschalterWerte vorher = w;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
        auto *frm = qobject_cast<frmLstgSchalter *>(f);
        ASSERT_TRUE(frm);
        frm->fpUMZ_Ix->SetValue(2);
        QTest::mouseClick(frm->cmdCancel, Qt::LeftButton);
    });
    EXPECT_FALSE(schutz->FormularLeistungsschalter(w));
    EXPECT_EQ(w, vorher);
    EXPECT_EQ(OffeneFenster<frmLstgSchalter>(), 0);
}

TEST(frmLstgSchalter, PrefixOfACurrent)
{
    for (auto [wert, praefix, koeff] : {std::tuple{630.0, "", 1.0}, std::tuple{1260.0, "k", 1000.0},
                                        std::tuple{999.9999, "k", 1000.0}, std::tuple{0.5, "m", 0.001},
                                        std::tuple{0.0, "", 1.0}}) {
        QString p;
        double k = 0;
        frmLstgSchalter::SkalaEinheit(wert, p, k);
        EXPECT_EQ(p, QString::fromUtf8(praefix)) << wert;
        EXPECT_EQ(k, koeff) << wert;
    }
}

// The rated current typed as the planner types: the number counts in the unit shown, "." is a
// decimal point, and a current above the field's limit is refused instead of cut to it.
TEST(frmLstgSchalter, TypedRatedCurrentCountsInTheUnitShown)
{
    kxptest::TempUmgebung env;
    auto schutz = ErzeugeQZSchutz();
    struct Fall {
        const char *getippt;
        double erwartet;
        int meldungen;
    } faelle[] = {{"63", 63, 0}, {"12.5", 12.5, 0}, {"20000", 100, 1}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        kxp::SkriptMeldungen msg;
        LeistungsschalterWerte w = Schalter(0);
        QObject ctx;
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
            auto *frm = qobject_cast<frmLstgSchalter *>(f);
            ASSERT_TRUE(frm);
            QApplication::setActiveWindow(frm);
            ASSERT_TRUE(QTest::qWaitForWindowActive(frm));
            EXPECT_EQ(frm->ucI_Bemessung->EinheitLabel()->text(), QStringLiteral("A"));
            QLineEdit *e = frm->ucI_Bemessung->Feld()->Eingabe();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QString::fromLatin1(c.getippt));
            QTest::keyClick(e, Qt::Key_Tab);
            EXPECT_EQ(frm->ucI_Bemessung->EinheitLabel()->text(), QStringLiteral("A"));
            QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
        });
        ASSERT_TRUE(schutz->FormularLeistungsschalter(w));
        EXPECT_DOUBLE_EQ(w.dblI_Bemessung, c.erwartet);
        EXPECT_EQ(msg.Anfragen.size(), c.meldungen) << msg.Texte().join(QLatin1Char('|')).toStdString();
    }
}
