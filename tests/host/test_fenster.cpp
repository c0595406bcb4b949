// The update window with a test updater, the plan-information, about and hint windows, and the
// project-data window's new-project and save-as paths.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "IfrmDeckblatt.h"
#include "SchutzDialoge.h"
#include "fpNumFeld.h"
#include "frmDeckblatt.h"
#include "frmInfotext.h"
#include "frmNetzInfo.h"
#include "frmUpdateCheck.h"
#include "modUpdate.h"
#include "modVTGlobal.h"

#include <QFileInfo>
#include <functional>
#include <QCheckBox>
#include <QDialog>
#include <QGuiApplication>
#include <QProcess>
#include <QScopeGuard>
#include <QScreen>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

using hosttest::HostTest;

// Each test gets a fresh object of this class, so folder, paths and scripted answers are not
// carried over from test to test. The members meldungen, fehler and umgebung used below come from
// the base.
class Fenster : public HostTest {
protected:
    void SetUp() override
    {
        // The base runs first, so that the paths set below are the ones in force when the test
        // body starts.
        HostTest::SetUp();
        // A program folder of the test's own, for the updater and the write test.
        kxp::InitPfade(programm.path(), umgebung.Pfad());
        // The empty project file new projects are made from.
        QDir().mkpath(kxp::GlobalePfade().strDatenbankPfad);
        // QFile::copy does not replace an existing target. The tests that create a project depend
        // on this copy lying under the name LeereDatenbankName gives.
        QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/") + kxp::LeereDatenbankName(),
                    QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(kxp::LeereDatenbankName()));
    }
    void TearDown() override
    {
        // The environment belongs to the whole process, so a status left here would reach the
        // updater of the next test.
        qunsetenv("KXP_TEST_EXITSTATUS");
        HostTest::TearDown();
    }
    // An updater that notes its arguments and writes Datum and the ExitStatus of the environment.
    void TestUpdater()
    {
        // The script goes exactly where the program looks for its updater. That place lies in the
        // folder programm, which is why the tests can read aufruf.txt from there.
        const QString pfad = kxpupdate::UpdaterPfad();
        QFile f(pfad);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The first printf notes the argument count and then one argument per line, next to the
        // script. The second replaces the whole file named by its first argument, so afterwards
        // that file holds nothing but the Update section. The status is read from the inherited
        // environment when the script runs, so a test can change it without writing the script
        // again.
        f.write("#!/bin/sh\n"
                "printf '%s\\n' \"$#\" \"$@\" > \"$(dirname \"$0\")/aufruf.txt\"\n"
                "printf '[Update]\\r\\nDatum=15032024\\r\\nExitStatus=%s\\r\\n' \"$KXP_TEST_EXITSTATUS\" > \"$1\"\n");
        // Closing flushes the script and must come before it is run: Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QString Ini() const { return kxp::GlobalePfade().strIniDatei; }
    void Setze(const char *k, const QString &v)
    {
        kxp::SchreibeIni(Ini(), QStringLiteral("Update"), QString::fromLatin1(k), v);
    }
    // Removed with its contents when the test object goes. Tests that need a folder without an
    // updater simply do not call TestUpdater.
    QTemporaryDir programm;
};

// Follows one click from the window to the script and back: the argument reaches aufruf.txt, the
// script's date returns through the configuration file and appears in the label.
TEST_F(Fenster, CheckNowRunsTheUpdaterWithTheConfigurationFileAndReadsItsAnswer)
{
    TestUpdater();
    // The two values differ in case and in a trailing blank. Together they pin that the answer is
    // trimmed but compared by case: "EXIT " closes the window, "exit" does not.
    for (const char *status : {"exit", "EXIT "}) {
        SCOPED_TRACE(status);
        qputenv("KXP_TEST_EXITSTATUS", status);
        // Set again in each round, because the script of the round before has replaced the file
        // and left 15032024 in it. It must be written before the window is made, which shows it as
        // 01.01.2024.
        Setze("Datum", QStringLiteral("01012024"));
        frmUpdateCheck frm;
        frm.show();
        EXPECT_EQ(frm.lblLetzterCheck()->text(), QStringLiteral("Zuletzt geprüft am 01.01.2024"));
        // The results are read directly after this call, so the click has to return after the
        // updater has ended, not when it has started.
        frm.cmdCheck()->click();
        QFile aufruf(QDir(programm.path()).filePath(QStringLiteral("aufruf.txt")));
        ASSERT_TRUE(aufruf.open(QIODevice::ReadOnly));
        // One argument, then the path itself. The script truncates aufruf.txt on each run, so the
        // second round does not see the first call.
        EXPECT_EQ(QString::fromUtf8(aufruf.readAll()), QStringLiteral("1\n") + Ini() + QStringLiteral("\n"));
        EXPECT_EQ(frm.lblLetzterCheck()->text(), QStringLiteral("Zuletzt geprüft am 15.03.2024"));
        EXPECT_TRUE(frm.isEnabled());
        // The expectation follows the rule under test: "EXIT " trims to "EXIT" and gives true,
        // "exit" stays as it is and gives false.
        const bool exit = QByteArray(status).trimmed() == "EXIT";
        EXPECT_EQ(frm.isVisible(), !exit);
        if (!exit) {
            EXPECT_TRUE(frm.cmdCheck()->isEnabled());
            frm.grab().save(KXP_AUSGABE("update_fenster.png"));
        }
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(Fenster, WithoutUpdaterAThreeLineMessageNamesItsPath)
{
    frmUpdateCheck frm;
    frm.show();
    frm.cmdCheck()->click();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Die Programm-Komponente\r\n'") + kxpupdate::UpdaterPfad()
                                              + QStringLiteral("'\r\nwurde nicht gefunden!"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    // The date moves to today although no updater ran, so a missing component still counts as a
    // check made.
    EXPECT_EQ(frm.lblLetzterCheck()->text(),
              QStringLiteral("Zuletzt geprüft am ") + QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(frm.cmdCheck()->isEnabled());
}

TEST_F(Fenster, UpdateWindowShowsTheStoredOptionsAndOkStoresThem)
{
    struct Fall {
        const char *flag, *tage;
        bool ticked;
        QString gezeigt;
    };
    // A stored 0 is shown as 1, and 2.5 as 2, which rules out rounding halves up. With the flag at
    // 0 the field is disabled but still shows its stored 45.
    const Fall faelle[] = {{"1", "0", true, "1"}, {"1", "2.5", true, "2"}, {"0", "45", false, "45"}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.tage);
        Setze("Flag", QString::fromLatin1(f.flag));
        Setze("Tage", QString::fromLatin1(f.tage));
        frmUpdateCheck frm;
        EXPECT_EQ(frm.chklUpdate()->isChecked(), f.ticked);
        EXPECT_EQ(frm.fpTage()->isEnabled(), f.ticked);
        EXPECT_EQ(frm.fpTage()->Text(), f.gezeigt);
        EXPECT_FALSE(frm.lblAdmininfo()->isVisible());
    }
    frmUpdateCheck frm;
    frm.chklUpdate()->setChecked(true);
    frm.fpTage()->SetText(QStringLiteral("14"));
    frm.cmdOk()->click();
    // Read from the file and not from the window, so the test proves that the OK button stored the
    // values.
    EXPECT_EQ(kxp::LeseIni(Ini(), QStringLiteral("Update"), QStringLiteral("Flag"), QString()), QStringLiteral("1"));
    EXPECT_EQ(kxp::LeseIni(Ini(), QStringLiteral("Update"), QStringLiteral("Tage"), QString()), QStringLiteral("14"));
}

TEST_F(Fenster, AProgramFolderThatCannotBeWrittenShowsTheNoteAndAsksBeforeTheAutomaticCheck)
{
    // Checked while the folder still exists, so that the refusal below is known to come from the
    // changed path.
    EXPECT_TRUE(frmUpdateCheck::ProgrammPfadBeschreibbar());
    // The write test leaves nothing behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(programm.path()).filePath(QStringLiteral("TestKXP.txt"))));
    // The folder does not exist, so no file can be made in it whatever rights the user has. Taking
    // away permission bits would not stop the superuser.
    kxp::InitPfade(programm.filePath(QStringLiteral("fehlt")), umgebung.Pfad());
    frmUpdateCheck frm;
    EXPECT_TRUE(frm.Erhoehung());
    // The window has not been shown yet, and a child of an unshown window reports isVisible as
    // false in any case. isHidden tells whether the label itself was hidden.
    EXPECT_FALSE(frm.lblAdmininfo()->isHidden());
    // The answer has to be waiting before AutoCheck(true), which asks the question during the
    // call. After the No the automatic check reads back as false.
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    frm.AutoCheck(true);
    EXPECT_FALSE(frm.AutoCheck());
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("kalvex pro Programm-Update:\r\n")));
    EXPECT_TRUE(meldungen.Anfragen[0].Text.endsWith(QStringLiteral("\r\nMöchten Sie fortfahren?")));
    frm.show();
    frm.grab().save(KXP_AUSGABE("update_fenster_hinweis.png"));
}

TEST_F(Fenster, TheAutomaticCheckStartsTheUpdaterAtTheFirstActivation)
{
    TestUpdater();
    // A last check 40 days ago makes the next one due. It also differs from the 15.03.2024 of the
    // script, so the new date in the label proves that the updater has run.
    Setze("Datum", kxpupdate::DatumText(QDate::currentDate().addDays(-40)));
    // Closes the window once the updater has run and the date of its check is shown.
    std::function<void(QWidget *)> schliessen = [&schliessen](QWidget *w) {
        // The function calls itself through the captured reference, so the variable must live as
        // long as a timer can fire. It does, because the start check below returns only after the
        // window is closed.
        auto *frm = static_cast<frmUpdateCheck *>(w);
        // Until both conditions hold, the window is looked at again 20 ms later. The timer has the
        // window as its context, so it is dropped if the window is destroyed first.
        if (frm->isEnabled() && frm->lblLetzterCheck()->text().endsWith(QStringLiteral("15.03.2024")))
            frm->cmdClose()->click();
        else
            QTimer::singleShot(20, frm, [frm, &schliessen] { schliessen(frm); });
    };
    // Registered before the start check, which does not return while its modal window is open;
    // afterwards there would be no chance to answer.
    kxptest::BeiModalemFenster(qApp, schliessen);
    kxpupdate::UpdatePruefungBeimStart();
    EXPECT_TRUE(QFileInfo::exists(QDir(programm.path()).filePath(QStringLiteral("aufruf.txt"))));
}

TEST_F(Fenster, PlanInformationOfARecordAndOfAMissingOne)
{
    // The record is inserted by SQL so that its number and times are fixed and the texts shown can
    // be compared exactly.
    OeffneProjekt(LeereProjektdatei());
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung, Kommentar, "
                                                  "Anwender, Erstellt, ZuletztGespeichert, VDE_neu) VALUES "
                                                  "(5, 'VORAVEV', 'Halle', 'Zweiter Bauabschnitt', 'M. Muster', "
                                                  "'2024-02-01T08:05:00', '2024-03-15T17:30:00', 0)")));
    {
        frmNetzInfo frm;
        ASSERT_TRUE(frm.Init(5));
        EXPECT_EQ(frm.txtBezeichnung()->text(), QStringLiteral("Halle"));
        EXPECT_EQ(frm.txtKommentar()->toPlainText(), QStringLiteral("Zweiter Bauabschnitt"));
        EXPECT_EQ(frm.txtAnwender()->text(), QStringLiteral("M. Muster"));
        // The stored ISO value is split into a date line and a time line without seconds:
        // 2024-02-01T08:05:00 becomes 01.02.2024 and 08:05.
        EXPECT_EQ(frm.txtErstellt()->toPlainText(), QStringLiteral("am: 01.02.2024\num: 08:05 Uhr"));
        EXPECT_EQ(frm.txtZuletzt()->toPlainText(), QStringLiteral("am: 15.03.2024\num: 17:30 Uhr"));
        // VDE_neu is 0 in the record and selects the text with the 1997 standard.
        EXPECT_EQ(frm.lblVDE()->text(), QStringLiteral("Prüfung nach: VDE 0100-410: 1997-01"));
        EXPECT_EQ(frm.windowTitle(), QStringLiteral("Anlagenplan - Information"));
        frm.show();
        frm.grab().save(KXP_AUSGABE("plan_information.png"));
    }
    frmNetzInfo leer;
    // A missing record is no failure: Init still returns true, the name stays empty and the label
    // falls back to a text without a standard.
    ASSERT_TRUE(leer.Init(99));
    EXPECT_TRUE(leer.txtBezeichnung()->text().isEmpty());
    EXPECT_EQ(leer.lblVDE()->text(), QStringLiteral("Prüfung gemäß VDE"));
}

TEST_F(Fenster, AboutWindowWithoutPictureShowsTheVersionAndClosesOnAnyKeyButF1)
{
    frmInformation frm;
    EXPECT_FALSE(frm.HatBild());
    EXPECT_EQ(frm.lblVersion()->text(), QStringLiteral("Version 4.0.0"));
    frm.show();
    frm.grab().save(KXP_AUSGABE("info_ueber.png"));
    // F1 comes first, because the window must still be open to show that this key leaves it open.
    QTest::keyClick(&frm, Qt::Key_F1);
    EXPECT_TRUE(frm.isVisible());
    QTest::keyClick(&frm, Qt::Key_Escape);
    EXPECT_FALSE(frm.isVisible());
}

TEST_F(Fenster, HintWindowPicture)
{
    frmInfotext frm;
    frm.show();
    frm.grab().save(KXP_AUSGABE("hinweis.png"));
    EXPECT_TRUE(frm.lblInfo()->text().startsWith(QStringLiteral("Hinweis:")));
    EXPECT_TRUE(frm.lblInfo()->text().contains(QStringLiteral("Weitere Information finden Sie im Benutzerhandbuch.")));
}

// Answers the next file dialog with the path.
// Types the full path into the dialog's name field, as a planner would: selectFile depends on the
// dialog's folder list, which fills asynchronously.
void TippeDatei(QFileDialog *dlg, const QString &datei)
{
    // "fileNameEdit" is the object name of the name field in Qt's own file dialog. Where no such
    // field is found, the choice made by selectFile stands alone.
    dlg->selectFile(datei);
    if (auto *feld = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        feld->setText(datei);
}

void WaehleDatei(const QString &datei)
{
    // The path is captured by value, because the answer runs when the dialog appears, long after
    // this function has returned. Call it before the step that opens the dialog.
    kxptest::BeiModalemFenster(qApp, [datei](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        TippeDatei(dlg, datei);
        // accept is protected in QFileDialog but public in QDialog, hence the cast. The call is
        // virtual, so the file dialog's own checks still run.
        static_cast<QDialog *>(dlg)->accept();
    });
}

TEST_F(Fenster, NewProjectCreatesTheFileAndWritesTheCoverSheet)
{
    frmDeckblatt frm;
    // Set before the window is initialised, as a part of the user data the new project starts
    // with.
    kxpgrid::Sitzung().Benutzer.Firma = QStringLiteral("Elektro Muster");
    ASSERT_TRUE(frm.InitNeuesProjekt());
    // The blanks around this value and around Kunde1 show two different rules: the street is
    // trimmed on its way to the configuration file, while the customer reaches the cover sheet
    // with its blanks.
    frm.Feld(QStringLiteral("Strasse"))->setText(QStringLiteral("  Hauptstr. 1 "));
    frm.Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Neubau Halle"));
    frm.Feld(QStringLiteral("Kunde1"))->setText(QStringLiteral(" Bauherr "));
    // Given without a suffix, so the project must end up in "Neubau.sqlite".
    const QString datei = umgebung.Datei(QStringLiteral("Neubau"));
    WaehleDatei(datei);
    frm.pbOk_Click();
    ASSERT_TRUE(frm.blnDeckblattOk());
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, datei + QStringLiteral(".sqlite"));
    ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
    auto rs = kxp::OeffneRecordset(kxp::Projektdatenbank().Verbindung, QStringLiteral("Deckblatt"), QStringLiteral("*"));
    // The pointer is tested first, so a failed query ends the test here instead of being
    // dereferenced below.
    ASSERT_TRUE(rs && rs->RecordCount() == 1);
    EXPECT_EQ(rs->Feld(QStringLiteral("Projektname")).toString(), QStringLiteral("Neubau Halle"));
    EXPECT_EQ(rs->Feld(QStringLiteral("Kunde1")).toString(), QStringLiteral(" Bauherr "));
    EXPECT_EQ(rs->Feld(QStringLiteral("DatumErstellung")).toString(), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(kxp::LeseIni(kxp::GlobalePfade().strIniDatei, QStringLiteral("UserDaten"), QStringLiteral("Strasse"), {}),
              QStringLiteral("Hauptstr. 1"));
}

// Two dialogs are answered in one command: the open file leads to the message and a second dialog,
// the new name ends the command.
TEST_F(Fenster, SaveAsRefusesTheOpenProjectFileAndAddsNoPlanRecord)
{
    const QString offen = LeereProjektdatei();
    OeffneProjekt(offen);
    frmDeckblatt frm;
    ASSERT_TRUE(frm.InitSpeichernUnter());
    const QString neu = umgebung.Datei(QStringLiteral("Kopie.sqlite"));
    // First the open file (refused, the dialog comes again), then a new one.
    kxptest::BeiModalemFenster(qApp, [&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        TippeDatei(dlg, offen);
        static_cast<QDialog *>(dlg)->accept();
        // Only once this dialog is closed, so that the next answer cannot reach it.
        WaehleDatei(neu);
    });
    frm.pbOk_Click();
    ASSERT_TRUE(frm.blnDeckblattOk());
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden."));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, neu);
    // The plan's own save makes its record; the new file holds none before it.
    auto rs = kxp::OeffneRecordset(kxp::Projektdatenbank().Verbindung, QStringLiteral("Projekt"), QStringLiteral("*"));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);
    frm.show();
    frm.grab().save(KXP_AUSGABE("projektdaten.png"));
}

// The file choice of both commands refuses a write-protected file and a folder that cannot be
// written with one message that names it, before the overwrite question, and shows the save
// dialog again; the open project stays open and untouched, nothing is written or removed. The
// permission bits decide, so the superuser gets the same answer.
TEST_F(Fenster, ProtectedTargetIsRefusedAndTheDialogComesAgain)
{
    // An unreadable file gives an empty array, the same as an empty one. It serves to compare a
    // file before and after the command.
    const auto inhalt = [](const QString &datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QString offen = LeereProjektdatei(QStringLiteral("Offen.sqlite"));
    OeffneProjekt(offen);
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('VORAVEV', 'Halle')")));
    // A colleague's project, protected against writing.
    const QString kollege = LeereProjektdatei(QStringLiteral("Kollege.sqlite"));
    ASSERT_TRUE(QFile::setPermissions(kollege, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray kollegeVorher = inhalt(kollege);
    const QFileDevice::Permissions kollegeRechte = QFile::permissions(kollege);
    // A folder that can be read but not written.
    const QString gesperrt = umgebung.Datei(QStringLiteral("nur-lesen"));
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    ASSERT_TRUE(QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // Gives the write permission back on every way out, a failed ASSERT included, so that the
    // temporary folder can be cleared.
    const auto freigeben = qScopeGuard([&] {
        QFile::setPermissions(gesperrt, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    });

    const QString dateiText = QStringLiteral("Die Datei\r\n") + kollege +
                              QStringLiteral("\r\nist schreibgeschützt und wird deshalb nicht überschrieben.");
    const QString ordnerText = QStringLiteral("Im Ordner\r\n") + gesperrt +
                               QStringLiteral("\r\nkann keine Projektdatei angelegt werden: Der Ordner ist schreibgeschützt.");
    // Two commands times two obstacles. In the folder cases the file Neu.sqlite does not exist, so
    // the refusal must come from the folder's rights.
    const struct {
        const char *name;
        bool neu; // new project, else save-as
        QString ziel, meldung;
    } faelle[] = {
        {"new project, protected file", true, kollege, dateiText},
        {"new project, read-only folder", true, gesperrt + QStringLiteral("/Neu.sqlite"), ordnerText},
        {"save as, protected file", false, kollege, dateiText},
        {"save as, read-only folder", false, gesperrt + QStringLiteral("/Neu.sqlite"), ordnerText},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        // The message list lives as long as the test, so it is emptied per case; otherwise the
        // count of one below would fail from the second case on.
        meldungen.Anfragen.clear();
        frmDeckblatt frm;
        ASSERT_TRUE(f.neu ? frm.InitNeuesProjekt() : frm.InitSpeichernUnter());
        frm.Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Werkstatt"));
        bool wieder = false;
        QObject kontext; // an answer no window took ends with the case
        kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
            auto *dlg = qobject_cast<QFileDialog *>(w);
            ASSERT_NE(dlg, nullptr);
            TippeDatei(dlg, f.ziel);
            static_cast<QDialog *>(dlg)->accept();
            // The dialog again, cancelled: the command ends and the window stays open.
            kxptest::BeiModalemFenster(&kontext, [&](QWidget *w2) {
                wieder = qobject_cast<QFileDialog *>(w2) != nullptr;
                static_cast<QDialog *>(w2)->reject();
            });
        });
        frm.pbOk_Click();
        EXPECT_TRUE(wieder);
        EXPECT_FALSE(frm.blnDeckblattOk());
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(f.meldung)) << meldungen.Anfragen[0].Text.toStdString();
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        EXPECT_TRUE(fehler.Aufrufe.empty());
        // The open project is still open on its file, with its plan.
        ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
        // The connection and the stored path are checked separately, since the one could change
        // without the other.
        EXPECT_EQ(kxp::Projektdatenbank().Verbindung.Datei(), offen);
        EXPECT_EQ(kxp::Projektdatenbank().Pfad, offen);
        auto rs = kxp::OeffneRecordset(kxp::Projektdatenbank().Verbindung, QStringLiteral("Projekt"),
                                       QStringLiteral("Bezeichnung"));
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_EQ(rs->Feld(0).toString(), QStringLiteral("Halle"));
        // Nothing written or removed.
        EXPECT_EQ(inhalt(kollege), kollegeVorher);
        EXPECT_EQ(QFile::permissions(kollege), kollegeRechte);
        // The folder is readable, so an empty listing shows that not even a partly written file
        // was left.
        EXPECT_TRUE(QDir(gesperrt).isEmpty());
    }
}

// Scripted messages that change the world while the overwrite question stands.
class FrageMitAktion : public kxp::SkriptMeldungen {
public:
    std::function<void()> beiFrage;
    kxp::MsgAntwort Zeige(const kxp::MsgAnfrage &anfrage) override
    {
        // The action runs before the base gives the scripted answer, so the file changes after the
        // program has checked it and before it acts on the Yes. Messages with other buttons do not
        // trigger it.
        if (beiFrage && anfrage.Knoepfe == kxp::MsgKnoepfe::JaNein)
            beiFrage();
        return SkriptMeldungen::Zeige(anfrage);
    }
};

// Both commands check the very name they write, by the case-sensitive rule, and every refusal
// leaves the open project open on its file: a name in upper case chosen a second time (it names
// the open project's file), the open project's file itself, a path of 600 bytes, an existing
// folder of the name, and a file write-protected while the overwrite question stood. The first
// four show the save dialog again; the last ends the command. The project's plans stay readable.
TEST_F(Fenster, NoChoiceOfFileCostsTheOpenProject)
{
    const auto inhalt = [](const QString &datei) {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    // The open project, made by the new-project command with a name in upper case.
    const QString gross = umgebung.Datei(QStringLiteral("Anlage.SQLITE"));
    // The suffix is compared by case: ".SQLITE" does not count as ".sqlite", so the name is
    // completed to "Anlage.SQLITE.sqlite". Choosing "Anlage.SQLITE" again therefore leads to this
    // same file.
    const QString offen = gross + QStringLiteral(".sqlite");
    {
        frmDeckblatt frm;
        ASSERT_TRUE(frm.InitNeuesProjekt());
        WaehleDatei(gross);
        frm.pbOk_Click();
        ASSERT_TRUE(frm.blnDeckblattOk());
    }
    ASSERT_EQ(kxp::Projektdatenbank().Pfad, offen);
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('VORAVEV', 'Halle')")));
    // A path of 600 bytes whose folder exists.
    QString ordner = umgebung.Pfad();
    // Each step adds 101 bytes, so the loop ends between 460 and 560 unless the start is already
    // longer. Folder names of 100 bytes stay below the usual limit of 255 per name, so mkpath
    // succeeds.
    while (ordner.toUtf8().size() < 460)
        ordner += QLatin1Char('/') + QString(100, QLatin1Char('o'));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The 8 stands for the slash and the seven characters of ".sqlite". With a folder path of 505
    // bytes the name gets 87 letters: 505 + 1 + 87 + 7 = 600. The letters are ASCII, so characters
    // and bytes agree.
    const QString lang = ordner + QLatin1Char('/') + QString(600 - int(ordner.toUtf8().size()) - 8, QLatin1Char('p')) +
                         QStringLiteral(".sqlite");
    ASSERT_EQ(lang.toUtf8().size(), 600);
    // A folder that the name completed by the rule gives ("Alt.mdb" becomes "Alt.mdb.sqlite").
    const QString verzeichnis = umgebung.Datei(QStringLiteral("Alt.mdb.sqlite"));
    ASSERT_TRUE(QDir().mkpath(verzeichnis));
    // A colleague's project that is protected while the question stands.
    const QString kollege = LeereProjektdatei(QStringLiteral("Kollege.sqlite"));
    const QByteArray kollegeVorher = inhalt(kollege);
    const auto nurLesen = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;

    const QString offenText = QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.");
    const QString ordnerText = QStringLiteral("Die Projektdatei\r\n") + verzeichnis +
                               QStringLiteral("\r\nkann nicht angelegt werden: Unter diesem Namen gibt es bereits einen Ordner.");
    // The texts are listed in the order shown. In the last case the question comes first and the
    // refusal follows the Yes.
    const struct {
        const char *name;
        QString ziel;
        bool geschuetztBeiDerFrage;
        QStringList meldungen; // beginnings of the texts shown
    } faelle[] = {
        {"upper case again", gross, false, {offenText}},
        {"the open file", offen, false, {offenText}},
        {"600 bytes", lang, false, {QStringLiteral("-2147467259\r\nDer Pfad der Datei ist zu lang")}},
        {"a folder", umgebung.Datei(QStringLiteral("Alt.mdb")), false, {ordnerText}},
        {"protected during the question", kollege, true,
         {QStringLiteral("Wollen Sie die Datei ") + kollege + QStringLiteral(" überschreiben!"),
          QStringLiteral("Die Datei\r\n") + kollege +
              QStringLiteral("\r\nist schreibgeschützt und wird deshalb nicht überschrieben.")}},
    };
    // Taken after the plan record was inserted, so the comparison covers the project with its
    // plan.
    const QByteArray offenVorher = inhalt(offen);
    const auto eintraege = [&] {
        return QDir(umgebung.Pfad()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    };
    // Taken once the folder, the colleague's file and the long path exist. From here on the list
    // must not change, which also catches stray files under names the test does not know.
    const QStringList eintraegeVorher = eintraege();
    for (const bool neu : {true, false}) {
        for (const auto &f : faelle) {
            SCOPED_TRACE(std::string(neu ? "new project, " : "save as, ") + f.name);
            // The last case takes the write permission away, so it is restored before each case.
            // Without this the save-as round would be refused before the question.
            QFile::setPermissions(kollege, nurLesen | QFileDevice::WriteOwner);
            // A new object per case starts with an empty list of texts. It is handed to nobody
            // here: being constructed is what makes it receive the messages.
            FrageMitAktion skript;
            if (f.geschuetztBeiDerFrage)
                skript.beiFrage = [&] { QFile::setPermissions(kollege, nurLesen); };
            // Prepared in all cases, although just the last one reaches the overwrite question.
            skript.Antworte(kxp::MsgAntwort::Ja);
            frmDeckblatt frm;
            ASSERT_TRUE(neu ? frm.InitNeuesProjekt() : frm.InitSpeichernUnter());
            frm.Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Werkstatt"));
            bool wieder = false;
            QObject kontext; // an answer no window took ends with the case
            kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
                auto *dlg = qobject_cast<QFileDialog *>(w);
                ASSERT_NE(dlg, nullptr);
                TippeDatei(dlg, f.ziel);
                static_cast<QDialog *>(dlg)->accept();
                // The dialog again, cancelled: the command ends and the window stays open.
                kxptest::BeiModalemFenster(&kontext, [&](QWidget *w2) {
                    wieder = qobject_cast<QFileDialog *>(w2) != nullptr;
                    static_cast<QDialog *>(w2)->reject();
                });
            });
            frm.pbOk_Click();
            // In the last case the command ends without a second dialog, so the inner answer is
            // not used; it goes with kontext and cannot reach the next case.
            EXPECT_EQ(wieder, !f.geschuetztBeiDerFrage);
            EXPECT_FALSE(frm.blnDeckblattOk());
            const QStringList texte = skript.Texte();
            // The sizes must agree before the loop uses one index for both lists.
            ASSERT_EQ(texte.size(), f.meldungen.size()) << texte.join(QLatin1Char('|')).toStdString();
            for (qsizetype i = 0; i < texte.size(); ++i)
                EXPECT_TRUE(texte[i].startsWith(f.meldungen[i])) << texte[i].toStdString();
            EXPECT_TRUE(fehler.Aufrufe.empty());
            // The open project is still open on its file, with its plan.
            ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
            EXPECT_EQ(kxp::Projektdatenbank().Verbindung.Datei(), offen);
            EXPECT_EQ(kxp::Projektdatenbank().Pfad, offen);
            auto rs = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("SELECT Bezeichnung FROM Projekt"), {});
            ASSERT_TRUE(rs && rs->RecordCount() == 1);
            EXPECT_EQ(rs->Feld(0).toString(), QStringLiteral("Halle"));
            // Nothing written, made or removed.
            EXPECT_EQ(inhalt(offen), offenVorher);
            EXPECT_EQ(inhalt(kollege), kollegeVorher);
            EXPECT_TRUE(QFileInfo(verzeichnis).isDir() && QDir(verzeichnis).isEmpty());
            EXPECT_FALSE(QFileInfo::exists(lang));
            // Compares the names in the folder; the contents of the two project files were
            // compared above.
            EXPECT_EQ(eintraege(), eintraegeVorher);
        }
    }
}

} // namespace

namespace {

// Its presence in the environment separates the two tests below: Kind runs when it is set,
// Bei1024x768 when it is not.
const char *const kBildschirmKind = "KXP_FENSTER_1024";

// Every window of the registry and the three device dialogs of the protection component, made
// with the main window as parent and shown, lies fully on a 1024 x 768 screen.
class FensterAufDemBildschirm : public hosttest::HostTest {};

// Does the real check inside the child process, because the platform plugin and its screen are
// fixed once the application object exists.
TEST_F(FensterAufDemBildschirm, Kind)
{
    if (qEnvironmentVariable(kBildschirmKind).isEmpty())
        GTEST_SKIP() << "runs only as a child of FensterAufDemBildschirm.Bei1024x768";
    const QRect schirm = QGuiApplication::primaryScreen()->geometry();
    // Stops the child if the screen configuration was not applied, since the positions would then
    // be measured against the wrong size.
    ASSERT_EQ(schirm.size(), QSize(1024, 768));
    QWidget haupt;
    haupt.setGeometry(schirm);
    haupt.show();
    std::vector<std::pair<std::string, std::function<std::unique_ptr<QWidget>()>>> macher;
    // The opening function is copied into the lambda, so it does not depend on the registry entry.
    // The main window is captured by reference and outlives the list.
    for (const kxpgrid::RegistriertesFenster &f : kxpgrid::AlleFenster())
        macher.emplace_back(f.Schnittstelle, [m = f.Oeffnen, &haupt] { return m(&haupt); });
    // Turns an owner of a dialog interface into an owner of its widget. The old owner lets go just
    // when the cast succeeds; otherwise it still deletes the object on return and the caller gets
    // null.
    const auto als = [](auto fenster) {
        std::unique_ptr<QWidget> w(dynamic_cast<QWidget *>(fenster.get()));
        if (w)
            fenster.release();
        return w;
    };
    macher.emplace_back("frmSicherung", [&] { return als(kxpguard::Dialoge().Sicherung()); });
    macher.emplace_back("frmMotorschutz", [&] { return als(kxpguard::Dialoge().Motorschutz()); });
    macher.emplace_back("frmLstgSchalter", [&] { return als(kxpguard::Dialoge().Leistungsschalter()); });
    int dialoge = 0;
    for (const auto &[name, mach] : macher) {
        std::unique_ptr<QWidget> w = mach();
        // A factory may give nothing or a widget that is no window of its own; neither has a place
        // on the screen to check.
        if (!w || !w->isWindow())
            continue;
        if (!qobject_cast<QDialog *>(w.get()))
            continue;
        ++dialoge;
        w->show();
        // Lets pending layout and show events run, so that the position and size read next are the
        // final ones.
        QCoreApplication::processEvents();
        // Includes the window frame, which plain geometry leaves out.
        const QRect r = w->frameGeometry();
        EXPECT_TRUE(schirm.contains(r)) << name << " (" << w->metaObject()->className() << ") at " << r.x() << ","
                                        << r.y() << " " << r.width() << "x" << r.height();
        // One picture per class. The colons of a qualified class name are replaced, because they
        // are not allowed in file names on every system.
        w->grab().save(kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, QStringLiteral("dialog_%1.png")
                                                                   .arg(QString::fromLatin1(w->metaObject()->className())
                                                                            .replace(QLatin1String("::"), QLatin1String("_")))));
        w->hide();
    }
    // Keeps the test from passing when the registry is empty or the filters above skip nearly
    // everything.
    EXPECT_GE(dialoge, 20);
}

// Runs the test above in a second process, whose offscreen platform is given a screen of the
// wanted size.
TEST_F(FensterAufDemBildschirm, Bei1024x768)
{
    // The child skips this test, so that it cannot start a further child.
    if (!qEnvironmentVariable(kBildschirmKind).isEmpty())
        GTEST_SKIP();
    QTemporaryDir ordner;
    QFile konfig(ordner.filePath(QStringLiteral("schirm.json")));
    ASSERT_TRUE(konfig.open(QIODevice::WriteOnly));
    konfig.write(R"({"screens": [{"name": "Schirm", "x": 0, "y": 0, "width": 1024, "height": 768,
                     "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    // Written out and closed before the child starts, which reads the file while it sets up its
    // platform.
    konfig.close();
    // A copy, so the platform and the switch apply to the child and this process keeps its own
    // environment.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + konfig.fileName());
    env.insert(QString::fromLatin1(kBildschirmKind), QStringLiteral("1"));
    const kxptest::Kindlauf lauf = kxptest::KindtestLaufen(env, QStringLiteral("FensterAufDemBildschirm.Kind"), 120000);
    // Asked separately, so that a child that could not be started is told apart from one whose
    // check failed.
    ASSERT_TRUE(lauf.gestartet);
    // The child's output is added to the failure, because the names and positions of the windows
    // appear there.
    EXPECT_TRUE(lauf.Bestanden()) << lauf.ausgabe.toStdString();
}

} // namespace
