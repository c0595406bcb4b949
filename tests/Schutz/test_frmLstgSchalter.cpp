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
