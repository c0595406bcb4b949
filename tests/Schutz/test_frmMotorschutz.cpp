// The motor-protection dialog, its setting-value rule, the catalogue picker and the member.
#include "DialogTest.h"
#include "SchutzTestumgebung.h"
#include "Tastenkuerzel.h"
#include "clsQZSchutz.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmMotorschutz.h"
#include "frmMotorschutzAuswahl.h"
#include "modDB.h"
#include "modSchutzDB.h"
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QDir>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QTest>

using namespace schutztest;

namespace {

MotorschutzWerte Motor(const QString &klasse, float max, float wert, double verh)
{
    MotorschutzWerte w;
    w.strBezeichnung = QStringLiteral("M1");
    w.strKlasse = klasse;
    w.sngMax = max;
    w.sngWert = wert;
    w.blnKurzschlussSchutz = true;
    w.dblKurzschluss = 13;
    w.dblEinstellverh = verh;
    w.dblISchaltverm = 100000;
    w.sngHoehe = 80;
    w.sngBreite = 45;
    w.sngPLE = 2;
    return w;
}

// The dialog on a class-10 device set to 24 A with a maximum of 32 A at a ratio of 1,333, shown and
// active.
void ZeigeMotor32A(frmMotorschutz &frm)
{
    EXPECT_TRUE(frm.Init(Motor(QStringLiteral("10"), 32, 24, 1.333)));
    frm.show();
    QApplication::setActiveWindow(&frm);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&frm));
}

QStringList Kopfzeile(const QTableWidget *t)
{
    QStringList l;
    for (int s = 0; s < t->columnCount(); ++s)
        l << t->horizontalHeaderItem(s)->text();
    return l;
}

} // namespace

TEST(frmMotorschutz, SettingValueStaysInTheRange)
{
    kxptest::TempUmgebung env;
    enum Feld { Wert, Max, Verh };
    struct Fall {
        float max, wert;
        Feld feld;
        double neu;
        double maxDanach, wertDanach;
    } faelle[] = {
        {10, 5, Wert, 4, 6.4, 4},   {10, 5, Wert, 12, 12, 12}, {10, 7, Max, 16, 16, 10},
        {10, 7, Max, 6, 6, 6},      {10, 7, Verh, 2, 10, 7},   {10, 7, Verh, 1.25, 10, 8},
    };
    for (const Fall &f : faelle) {
        frmMotorschutz frm;
        ASSERT_TRUE(frm.Init(Motor(QStringLiteral("10"), f.max, f.wert, 1.6)));
        switch (f.feld) {
        case Wert:
            frm.ucWert->SetStandardValue(f.neu);
            break;
        case Max:
            frm.ucMax->SetStandardValue(f.neu);
            break;
        case Verh: {
            // The ratio's rule runs when its typing ends.
            frm.show();
            QApplication::setActiveWindow(&frm);
            ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
            QLineEdit *e = frm.fpEinstellverh->Eingabe();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, QLocale().toString(f.neu));
            QTest::keyClick(e, Qt::Key_Tab);
            break;
        }
        }
        EXPECT_FLOAT_EQ(float(frm.ucMax->RealValue()), float(f.maxDanach)) << int(f.feld) << " " << f.neu;
        EXPECT_FLOAT_EQ(float(frm.ucWert->RealValue()), float(f.wertDanach)) << int(f.feld) << " " << f.neu;
    }
}

TEST(frmMotorschutz, NewDeviceOpensWithDefaultsAndNeedsAClass)
{
    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    frmMotorschutz frm;
    ASSERT_TRUE(frm.Init(Motor(QString(), 7, 5, 3)));
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Motorschutz-Sicherung"));
    EXPECT_EQ(frm.cmbKlasse->count(), 6);
    EXPECT_EQ(frm.cmbKlasse->currentIndex(), -1);
    EXPECT_FLOAT_EQ(float(frm.ucMax->RealValue()), 0.1f);
    EXPECT_FLOAT_EQ(float(frm.ucWert->RealValue()), 0.1f);
    EXPECT_EQ(frm.fpEinstellverh->Value(), 1.6);
    EXPECT_EQ(frm.fpKurzschluss->Value(), 12);
    EXPECT_FALSE(frm.fpKurzschluss->isEnabled());
    EXPECT_EQ(frm.ucISchaltverm->RealValue(), 50000);
    frm.show();
    QTest::mouseClick(frm.cmdOk, Qt::LeftButton);
    EXPECT_EQ(msg.Texte(), QStringList{QStringLiteral("Es ist keine Klasse angegeben!")});
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_TRUE(frm.isVisible());
    // A stored class selects its entry exactly; rail mounting hides the sizes, and an unset
    // height then does not block OK.
    MotorschutzWerte w = Motor(QStringLiteral("10A"), 10, 7, 1.6);
    w.blnReiheneinbau = true;
    w.sngHoehe = 0;
    w.sngPLE = 0.5;
    frmMotorschutz frm2;
    ASSERT_TRUE(frm2.Init(w));
    EXPECT_EQ(frm2.cmbKlasse->currentText(), QStringLiteral("10A"));
    frm2.show();
    EXPECT_TRUE(frm2.Masse.fpHoehe->isHidden());
    EXPECT_FALSE(frm2.Masse.fpPLE->isHidden());
    QTest::mouseClick(frm2.cmdOk, Qt::LeftButton);
    EXPECT_FALSE(frm2.isVisible());
    MotorschutzWerte r;
    frm2.FetchData(r);
    EXPECT_EQ(r.strKlasse, QStringLiteral("10A"));
    EXPECT_EQ(r.sngPLE, 1);
    EXPECT_EQ(r.sngHoehe, 0);
    EXPECT_EQ(msg.Anfragen.size(), 1);
}

TEST(frmMotorschutzAuswahl, ListsTheCatalogueAndReturnsStoredValues)
{
    kxptest::TempUmgebung env;
    KopiereGelieferteKataloge();
    kxp::SkriptMeldungen msg;
    frmMotorschutzAuswahl frm;
    frm.Init(QStringLiteral("10A"), 0.25f);
    EXPECT_EQ(frm.windowTitle(), QStringLiteral("Motorschutz-Sicherung Auswahl"));
    EXPECT_EQ(Kopfzeile(frm.grdListe),
              (QStringList{QStringLiteral("Klasse"), QStringLiteral("Imax [A]"), QStringLiteral("Imin [A]"),
                           QStringLiteral("Imax / Imin"), QStringLiteral("I>> / Imax"), QStringLiteral("Icu [kA]")}));
    ASSERT_GT(frm.grdListe->rowCount(), 2);
    EXPECT_TRUE(frm.cmdOk->isEnabled());
    // The edited device (row 2 of the catalogue, ratio 1.5625) is preselected.
    EXPECT_EQ(frm.grdListe->currentRow(), 1);
    EXPECT_EQ(frm.grdListe->item(1, 3)->text(), QStringLiteral("1,56"));
    EXPECT_EQ(frm.grdListe->item(1, 0)->text(), QStringLiteral("10A"));
    frm.resize(700, 400);
    frm.show();
    SpeichereBild(&frm, QStringLiteral("frmMotorschutzAuswahl.png"));
    QTest::mouseClick(frm.cmdOk, Qt::LeftButton);
    ASSERT_TRUE(frm.OK());
    QString klasse;
    float imax = 0;
    double kurz = 0, verh = 0, icu = 0;
    frm.GetData(klasse, imax, kurz, verh, icu);
    EXPECT_EQ(klasse, QStringLiteral("10A"));
    EXPECT_EQ(imax, 0.25f);
    EXPECT_EQ(verh, 1.5625);
    EXPECT_EQ(kurz, 13);
    EXPECT_EQ(icu, 100000);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

TEST(frmMotorschutzAuswahl, EmptyOrMissingCatalogueLeavesOkDisabled)
{
    kxptest::TempUmgebung env;
    {
        kxp::SkriptMeldungen msg;
        frmMotorschutzAuswahl frm;
        frm.Init(QString(), 0);
        EXPECT_EQ(frm.grdListe->rowCount(), 0);
        EXPECT_FALSE(frm.cmdOk->isEnabled());
        ASSERT_FALSE(msg.Anfragen.isEmpty());
        EXPECT_TRUE(msg.Anfragen.last().Text.endsWith(QStringLiteral("kann nicht geöffnet werden!")));
        EXPECT_EQ(msg.Anfragen.last().Titel, QStringLiteral("KXPGuard4"));
        QTest::mouseClick(frm.cmdOk, Qt::LeftButton);
        EXPECT_FALSE(frm.OK());
    }
    {
        // A catalogue whose view lists no device.
        QDir().mkpath(QFileInfo(kxpguard::MotorschutzKatalogPfad()).path());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("leererKatalog"));
        db.setDatabaseName(kxpguard::MotorschutzKatalogPfad());
        ASSERT_TRUE(db.open());
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE VIEW VIEW_Motorschutz AS SELECT 1 AS MotorschutzID, '10' AS Klasse, "
                                          "1 AS Imax_A, 1 AS Imin_A, 1 AS ImaxzuImin, 1 AS IggzuImax, 1 AS Icu_kA "
                                          "WHERE 0")));
        q.finish();
        db.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("leererKatalog"));
    kxp::SkriptMeldungen msg;
    frmMotorschutzAuswahl frm;
    frm.Init(QString(), 0);
    EXPECT_EQ(frm.grdListe->rowCount(), 0);
    EXPECT_FALSE(frm.cmdOk->isEnabled());
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

TEST(frmMotorschutz, MemberTakesACatalogueDeviceOver)
{
    kxptest::TempUmgebung env;
    KopiereGelieferteKataloge();
    auto schutz = ErzeugeQZSchutz();
    MotorschutzWerte w = Motor(QStringLiteral("20"), 10, 7, 1.6);
    QObject ctx;
    kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) {
        auto *frm = qobject_cast<frmMotorschutz *>(f);
        ASSERT_TRUE(frm);
        SpeichereBild(frm, QStringLiteral("frmMotorschutz.png"));
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *p) {
            auto *picker = qobject_cast<frmMotorschutzAuswahl *>(p);
            ASSERT_TRUE(picker);
            picker->grdListe->selectRow(1); // 10A, 0.16 to 0.25 A
            QTest::mouseClick(picker->cmdOk, Qt::LeftButton);
        });
        QTest::mouseClick(frm->cmdAuswahl, Qt::LeftButton);
        EXPECT_EQ(frm->cmbKlasse->currentText(), QStringLiteral("10A"));
        EXPECT_TRUE(frm->chkKurzschlussschutz->isChecked());
        EXPECT_TRUE(frm->fpKurzschluss->isEnabled());
        QTest::keyClicks(frm->txtBMK, QStringLiteral("-F2"));
        QTest::mouseClick(frm->cmdOk, Qt::LeftButton);
    });
    ASSERT_TRUE(schutz->FormularMotorSchutz(w));
    EXPECT_EQ(w.strKlasse, QStringLiteral("10A"));
    EXPECT_FLOAT_EQ(w.sngMax, 0.25f);
    EXPECT_LE(w.sngWert, w.sngMax);
    EXPECT_EQ(w.dblEinstellverh, 1.563); // the ratio field holds three decimals
    EXPECT_EQ(w.dblKurzschluss, 13);
    EXPECT_EQ(w.dblISchaltverm, 100000);
    EXPECT_EQ(w.strBMK, QStringLiteral("-F2"));

    // Escape cancels: False even with a class passed in.
    for (int i = 0; i < 3; ++i) {
        MotorschutzWerte v = Motor(QStringLiteral("10"), 10, 7, 1.6);
        kxptest::BeiModalemFenster(&ctx, [&](QWidget *f) { QTest::keyClick(f, Qt::Key_Escape); });
        EXPECT_FALSE(schutz->FormularMotorSchutz(v));
        EXPECT_TRUE(v.strKlasse.isEmpty());
    }
    EXPECT_EQ(OffeneFenster<frmMotorschutz>(), 0);
}

// Every quantity field of the dialog typed as the planner types: a plain number counts in the unit
// shown beside it with every digit typed, a number with its unit is refused with a message and the
// old value stays, and nothing else changes its unit.
TEST(frmMotorschutz, TypedNumbersCountInTheUnitShown)
{
    kxptest::TempUmgebung env;
    enum Feld { Max, Wert, Schaltverm };
    // Opened with 32 A and 24 A at a ratio of 1,333 the dialog's rule makes the maximum 31,992 A.
    struct Fall {
        Feld feld;
        const char *getippt;
        float max, wert;
        double schaltverm;
        const char *einheitMax, *einheitWert;
        bool meldung = false;
    } faelle[] = {
        {Wert, "29", 31.992f, 29, 100000, "A", "A"},
        {Wert, "24.5", 31.992f, 24.5f, 100000, "A", "A"},
        {Max, "30", 30, 24, 100000, "A", "A"},
        {Schaltverm, "50", 31.992f, 24, 50000, "A", "A"},
        // 15,5 A below 32 / 1,333 = 24,006 A: the maximum follows, 15,5 x 1,333 = 20,6615 A.
        {Wert, "15,5", 20.6615f, 15.5f, 100000, "A", "A"},
        {Wert, "15,55", 20.728f, 15.55f, 100000, "A", "A"}, // 15,55 x 1,333 = 20,72815
        {Wert, "15 A", 31.992f, 24, 100000, "A", "A", true},
        {Max, "40A", 31.992f, 24, 100000, "A", "A", true},
        {Schaltverm, "50 kA", 31.992f, 24, 100000, "A", "A", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        kxp::SkriptMeldungen msg;
        frmMotorschutz frm;
        ZeigeMotor32A(frm);
        ctlKXPUnitInput *uc = f.feld == Max ? frm.ucMax : f.feld == Wert ? frm.ucWert : frm.ucISchaltverm;
        QLineEdit *e = uc->Feld()->Eingabe();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(f.getippt));
        QTest::keyClick(e, Qt::Key_Tab);
        EXPECT_EQ(frm.ucMax->EinheitLabel()->text().toStdString(), f.einheitMax);
        EXPECT_EQ(frm.ucWert->EinheitLabel()->text().toStdString(), f.einheitWert);
        EXPECT_EQ(frm.ucISchaltverm->EinheitLabel()->text(), QStringLiteral("kA"));
        QTest::mouseClick(frm.cmdOk, Qt::LeftButton);
        MotorschutzWerte r;
        frm.FetchData(r);
        EXPECT_NEAR(r.sngMax, f.max, 1e-3);
        EXPECT_NEAR(r.sngWert, f.wert, 1e-3);
        EXPECT_DOUBLE_EQ(r.dblISchaltverm, f.schaltverm);
        if (f.meldung) {
            ASSERT_EQ(msg.Anfragen.size(), 1);
            const QString einheit = f.feld == Schaltverm ? QStringLiteral("kA") : QStringLiteral("A");
            EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("sie gilt in ") + einheit + QStringLiteral(",")))
                << msg.Anfragen[0].Text.toStdString();
        } else {
            EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
        }
    }
}

// "Ok" pressed with Alt+O while a field still holds typed text: the field ends its typing before the
// dialog takes its values. A current counts in the unit shown; a current with its unit and a ratio
// with more decimals than the field's three are refused with the field's message, the dialog stays
// open and the old value stands.
TEST(frmMotorschutz, AltONimmtDasGetippteOderWeistEsAb)
{
    kxptest::TempUmgebung env;
    enum Feld { Wert, Verh };
    struct Fall {
        Feld feld;
        const char *getippt;
        bool uebernommen;
        double wert; // the setting value, or the ratio, afterwards
        const char *meldung;
    } faelle[] = {
        {Wert, "29", true, 29, nullptr},
        {Wert, "15 A", false, 24, "„15 A“ wurde nicht übernommen"},
        {Verh, "1,5", true, 1.5, nullptr},
        {Verh, "1,3334", false, 1.333, "höchstens 3 Nachkommastellen"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.getippt);
        kxp::SkriptMeldungen msg;
        frmMotorschutz frm;
        ZeigeMotor32A(frm);
        QLineEdit *e = f.feld == Wert ? frm.ucWert->Feld()->Eingabe() : frm.fpEinstellverh->Eingabe();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(f.getippt));
        kxptest::AltTaste(e, Qt::Key_O, frm.cmdOk);
        EXPECT_EQ(frm.isVisible(), !f.uebernommen);
        if (f.uebernommen) {
            MotorschutzWerte r;
            frm.FetchData(r);
            EXPECT_NEAR(f.feld == Wert ? r.sngWert : r.dblEinstellverh, f.wert, 1e-6);
            EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
        } else {
            EXPECT_DOUBLE_EQ(f.feld == Wert ? frm.ucWert->RealValue() : frm.fpEinstellverh->Value(), f.wert);
            ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(msg.Anfragen[0].Text.contains(QString::fromUtf8(f.meldung))) << msg.Anfragen[0].Text.toStdString();
        }
    }
}

// The ratio's rule (Imin = maximum / ratio; a setting value below Imin is raised to it) waits for
// the number: the dialog opens with 31,992 A (24 A x 1,333) and 24 A, and a ratio typed over 1,333
// no longer passes through "1" (Imin 31,992 A) on its way. By hand: 31,992 / 1,5 = 21,328 A,
// / 1,6 = 19,995 A, / 2 = 15,996 A, all below 24 A, which stays; 31,992 / 1,2 = 26,66 A lifts it.
// A spin runs the rule when it ends: from 1,333 one step down is the minimum ratio 1, Imin 31,992 A.
TEST(frmMotorschutz, DasVerhaeltnisWirktErstAmEndeDerEingabe)
{
    kxptest::TempUmgebung env;
    enum class Ende { AltO, Tab, KlickInsNamensfeld, SpinAb };
    struct Fall {
        const char *getippt; // nullptr: the lower spin button
        float wert;          // the setting value afterwards, A
    };
    const Fall faelle[] = {{"1,5", 24}, {"1,6", 24}, {"2", 24}, {"1,2", 26.66f}};
    for (Ende ende : {Ende::AltO, Ende::Tab, Ende::KlickInsNamensfeld, Ende::SpinAb}) {
        for (const Fall &f : faelle) {
            if (ende == Ende::SpinAb && &f != &faelle[0])
                continue;
            SCOPED_TRACE(std::string(ende == Ende::SpinAb ? "spin down" : f.getippt) + " " +
                         std::to_string(int(ende)));
            kxp::SkriptMeldungen msg;
            frmMotorschutz frm;
            ZeigeMotor32A(frm);
            ASSERT_FLOAT_EQ(float(frm.ucMax->RealValue()), 31.992f);
            ASSERT_FLOAT_EQ(float(frm.ucWert->RealValue()), 24);
            QLineEdit *e = frm.fpEinstellverh->Eingabe();
            e->setFocus();
            float erwartet = f.wert;
            if (ende == Ende::SpinAb) {
                QTest::mouseClick(frm.fpEinstellverh->SpinAb(), Qt::LeftButton);
                EXPECT_DOUBLE_EQ(frm.fpEinstellverh->Value(), 1);
                erwartet = 31.992f;
            } else {
                e->selectAll();
                QTest::keyClicks(e, QString::fromUtf8(f.getippt));
                if (ende == Ende::AltO)
                    kxptest::AltTaste(e, Qt::Key_O, frm.cmdOk);
                else if (ende == Ende::Tab)
                    QTest::keyClick(e, Qt::Key_Tab);
                else
                    QTest::mouseClick(frm.txtBez, Qt::LeftButton);
            }
            EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_NEAR(frm.ucWert->RealValue(), erwartet, 1e-4);
            EXPECT_NEAR(frm.ucMax->RealValue(), 31.992, 1e-4);
            if (ende == Ende::AltO) {
                ASSERT_FALSE(frm.isVisible());
                MotorschutzWerte r;
                frm.FetchData(r);
                EXPECT_NEAR(r.sngWert, erwartet, 1e-4);
                EXPECT_NEAR(r.dblEinstellverh, QLocale().toDouble(QString::fromUtf8(f.getippt)), 1e-9);
            }
        }
    }
}

// A ratio below 1 would put Imin = max / ratio above the maximum (32 A / 0,5 = 64 A for a device
// set to 24 A): the field refuses it with its range message whichever way the typing ends, shows
// 1,333 again, the setting value stays 24 A and Alt+O does not close the dialog. The same for a
// short-circuit multiple below 0,1.
TEST(frmMotorschutz, EinVerhaeltnisUnter1WirdAbgewiesen)
{
    kxptest::TempUmgebung env;
    enum class Ende { AltO, Tab, KlickInsNamensfeld };
    for (bool kurzschluss : {false, true}) {
        for (Ende ende : {Ende::AltO, Ende::Tab, Ende::KlickInsNamensfeld}) {
            SCOPED_TRACE(std::to_string(int(ende)) + (kurzschluss ? " multiple" : " ratio"));
            kxp::SkriptMeldungen msg;
            frmMotorschutz frm;
            ZeigeMotor32A(frm);
            frm.chkKurzschlussschutz->setChecked(true);
            kxp::fpNumFeld *feld = kurzschluss ? frm.fpKurzschluss : frm.fpEinstellverh;
            const QString vorher = feld->Text();
            QLineEdit *e = feld->Eingabe();
            e->setFocus();
            e->selectAll();
            QTest::keyClicks(e, kurzschluss ? QStringLiteral("0") : QStringLiteral("0,5"));
            if (ende == Ende::AltO)
                kxptest::AltTaste(e, Qt::Key_O, frm.cmdOk);
            else if (ende == Ende::Tab)
                QTest::keyClick(e, Qt::Key_Tab);
            else
                QTest::mouseClick(frm.txtBez, Qt::LeftButton);
            // Both fields have no upper limit worth naming: the message says what they take.
            ASSERT_EQ(msg.Anfragen.size(), 1);
            EXPECT_EQ(msg.Anfragen[0].Text, kurzschluss ? QStringLiteral("Der Wert für 'I>> / Imax' muss mindestens 0,1 sein!")
                                                        : QStringLiteral("Der Wert für 'Imax / Imin' muss mindestens 1 sein!"));
            EXPECT_EQ(feld->Text(), vorher);
            EXPECT_NEAR(frm.ucWert->RealValue(), 24, 1e-4);
            EXPECT_NEAR(frm.ucMax->RealValue(), 31.992, 1e-4);
            EXPECT_TRUE(frm.isVisible());
        }
    }
}

// A step of the ratio runs the rule whichever way it is made: the lower spin button or the Down
// key, with "1,5" typed first or not (the typing ends first, and its rule runs: 31,992 A / 1,5 =
// 21,328 A, below 24 A, which stays). One step down from 1,333 or 1,5 is the minimum ratio 1: Imin =
// 31,992 A / 1 = 31,992 A lies above 24 A, which rises to it, and Alt+O stores ratio 1 with 31,992 A.
// One step up from 1,333 is 2,333: Imin = 31,992 / 2,333 = 13,713 A, 24 A stays.
TEST(frmMotorschutz, EveryKindOfStepOfTheRatioRunsItsRule)
{
    kxptest::TempUmgebung env;
    enum class Weg { SpinAuf, SpinAb, TasteAuf, TasteAb };
    struct Fall {
        Weg weg;
        const char *getippt; // nullptr: nothing typed
        double verh;         // the ratio afterwards
        float wert;          // the setting value afterwards, A
    };
    const Fall faelle[] = {
        {Weg::SpinAb, nullptr, 1, 31.992f}, {Weg::TasteAb, nullptr, 1, 31.992f}, {Weg::SpinAb, "1,5", 1, 31.992f},
        {Weg::TasteAb, "1,5", 1, 31.992f},  {Weg::SpinAuf, nullptr, 2.333, 24}, {Weg::TasteAuf, nullptr, 2.333, 24},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(int(f.weg)) + (f.getippt ? " after typing" : ""));
        kxp::SkriptMeldungen msg;
        frmMotorschutz frm;
        ZeigeMotor32A(frm);
        QLineEdit *e = frm.fpEinstellverh->Eingabe();
        e->setFocus();
        if (f.getippt) {
            e->selectAll();
            QTest::keyClicks(e, QString::fromUtf8(f.getippt));
        }
        switch (f.weg) {
        case Weg::SpinAuf:
            QTest::mouseClick(frm.fpEinstellverh->SpinAuf(), Qt::LeftButton);
            break;
        case Weg::SpinAb:
            QTest::mouseClick(frm.fpEinstellverh->SpinAb(), Qt::LeftButton);
            break;
        case Weg::TasteAuf:
            QTest::keyClick(e, Qt::Key_Up);
            break;
        case Weg::TasteAb:
            QTest::keyClick(e, Qt::Key_Down);
            break;
        }
        EXPECT_DOUBLE_EQ(frm.fpEinstellverh->Value(), f.verh);
        EXPECT_NEAR(frm.ucWert->RealValue(), f.wert, 1e-4);
        EXPECT_NEAR(frm.ucMax->RealValue(), 31.992, 1e-4);
        kxptest::AltTaste(e, Qt::Key_O, frm.cmdOk);
        ASSERT_FALSE(frm.isVisible());
        MotorschutzWerte r;
        frm.FetchData(r);
        EXPECT_NEAR(r.sngWert, f.wert, 1e-4);
        EXPECT_DOUBLE_EQ(r.dblEinstellverh, f.verh);
        EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
    }
}

// The mounting sizes are checked against their ranges (height and width 10 to 1000 mm, the
// modular width at most 10 PLE) whichever way OK is reached, and a size within is stored as typed;
// nothing is cut to a limit. Cancel, whichever way, leaves without a word, whatever they hold.
TEST(frmMotorschutz, EinbaumasseGeltenGleichWieDerDialogEndet)
{
    kxptest::TempUmgebung env;
    enum Feld { Hoehe, Breite, PLE };
    enum Weg { Klick, AltO, EnterAufOk, AbbrechenKlick, AltA, Escape };
    struct Fall {
        Feld feld;
        const char *getippt;
        Weg weg;
        float gespeichert; // 0: refused or cancelled
        const char *meldung;
    };
    const char *ungueltig = "Die Einbaumaße sind ungültig!";
    const Fall faelle[] = {
        {Hoehe, "5000", Klick, 0, ungueltig},   {Hoehe, "5000", AltO, 0, ungueltig},
        {Hoehe, "5000", EnterAufOk, 0, ungueltig}, {Breite, "1001", AltO, 0, ungueltig},
        {Breite, "5", Klick, 0, ungueltig},     {PLE, "50", Klick, 0, ungueltig},
        {PLE, "50", AltO, 0, ungueltig},        {PLE, "50", EnterAufOk, 0, ungueltig},
        {Hoehe, "500", Klick, 500, nullptr},    {Hoehe, "500", AltO, 500, nullptr},
        {Hoehe, "500", EnterAufOk, 500, nullptr}, {PLE, "7,5", AltO, 7.5f, nullptr},
        {Hoehe, "5000", AbbrechenKlick, 0, nullptr}, {Hoehe, "5000", AltA, 0, nullptr},
        {Hoehe, "5000", Escape, 0, nullptr},    {PLE, "2,555", AbbrechenKlick, 0, nullptr},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::string(f.getippt) + " way " + std::to_string(int(f.weg)));
        kxp::SkriptMeldungen msg;
        frmMotorschutz frm;
        MotorschutzWerte w = Motor(QStringLiteral("10"), 32, 24, 1.333);
        w.blnReiheneinbau = f.feld == PLE;
        ASSERT_TRUE(frm.Init(w));
        frm.show();
        QApplication::setActiveWindow(&frm);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
        kxp::fpNumFeld *feld = f.feld == Hoehe ? frm.Masse.fpHoehe : f.feld == Breite ? frm.Masse.fpBreite : frm.Masse.fpPLE;
        QLineEdit *e = feld->Eingabe();
        e->setFocus();
        e->selectAll();
        QTest::keyClicks(e, QString::fromUtf8(f.getippt));
        switch (f.weg) {
        case Klick:
            QTest::mouseClick(frm.cmdOk, Qt::LeftButton);
            break;
        case AltO:
            kxptest::AltTaste(e, Qt::Key_O, frm.cmdOk);
            break;
        case EnterAufOk:
            frm.cmdOk->setFocus(Qt::TabFocusReason);
            QTest::keyClick(frm.cmdOk, Qt::Key_Return);
            break;
        case AbbrechenKlick:
            QTest::mouseClick(frm.cmdCancel, Qt::LeftButton);
            break;
        case AltA:
            kxptest::AltTaste(e, Qt::Key_A, frm.cmdCancel);
            break;
        case Escape:
            QTest::keyClick(e, Qt::Key_Escape);
            break;
        }
        if (f.meldung) {
            EXPECT_EQ(msg.Texte(), QStringList{QString::fromUtf8(f.meldung)});
            EXPECT_TRUE(frm.isVisible());
            continue;
        }
        EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(frm.isVisible());
        MotorschutzWerte r;
        frm.FetchData(r);
        if (f.gespeichert == 0) {
            EXPECT_TRUE(r.strKlasse.isEmpty()) << "cancelled: nothing taken over";
            continue;
        }
        EXPECT_FLOAT_EQ(f.feld == PLE ? r.sngPLE : r.sngHoehe, f.gespeichert);
    }
}

// Enter in a field keeps the field's meaning: it ends the typing and presses no button, so the
// catalogue picker ("Auswahl", the dialog's first button) does not open and the dialog stays. The
// typed ratio 1,5 over 1,333 is taken; 32 A / 1,5 = 21,33 A lies below the set 24 A, which stays.
TEST(frmMotorschutz, EnterInAFieldPressesNoButton)
{
    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    frmMotorschutz frm;
    ASSERT_TRUE(frm.Init(Motor(QStringLiteral("10"), 32, 24, 1.333)));
    frm.show();
    QApplication::setActiveWindow(&frm);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&frm));
    int gedrueckt = 0;
    for (QPushButton *k : frm.findChildren<QPushButton *>())
        QObject::connect(k, &QPushButton::clicked, &frm, [&gedrueckt] { ++gedrueckt; });
    // A window that opens all the same (the picker) is noted and closed, so the test ends.
    QString geoeffnet;
    QObject wache;
    kxptest::BeiModalemFenster(&wache, [&geoeffnet](QWidget *w) {
        geoeffnet = w->windowTitle();
        w->close();
    });
    QLineEdit *e = frm.fpEinstellverh->Eingabe();
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, QStringLiteral("1,5"));
    QTest::keyClick(e, Qt::Key_Return);
    EXPECT_EQ(gedrueckt, 0);
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(geoeffnet.isEmpty()) << geoeffnet.toStdString();
    EXPECT_TRUE(msg.Anfragen.isEmpty()) << msg.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_NEAR(frm.ucWert->RealValue(), 24, 1e-4);
}
