// The main window: menus, size, zoom ticks, the save prompt, the project and plan commands on a
// scripted archive, and the tool menus through the window registry.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "IfrmDeckblatt.h"
#include "IfrmSelPrint.h"
#include "IfrmStueck.h"
#include "clsNetz.h"
#include "clsVTRQProjekt.h"
#include "ctlNetz.h"
#include "QtMeldungen.h"
#include "frmSpannungsfall.h"
#include "modVTGlobal.h"

#include <QAction>
#include <QDesktopServices>
#include <QDateTime>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <QUrl>

namespace {

using hosttest::HostTest;

class Hauptfenster : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        frmSpannungsfall::SetzeDateiWahl([this](QWidget *, const QString &) {
            return dateien.isEmpty() ? QString() : dateien.takeFirst();
        });
        frm = std::make_unique<frmSpannungsfall>();
        frm->Init(nullptr);
    }
    void TearDown() override
    {
        frm.reset();
        frmSpannungsfall::SetzeDateiWahl({});
        HostTest::TearDown();
    }
    QAction *M(const char *name) const
    {
        QAction *a = frm->Menue(QString::fromLatin1(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Texts of the recent-plans items shown.
    QStringList LetztePlaene() const
    {
        QStringList l;
        for (int i = 0; i < 5; ++i)
            if (QAction *a = frm->Menue(QStringLiteral("mnuAnlagenplanPlan%1").arg(i)); a->isVisible())
                l << a->text();
        return l;
    }
    void PlanZeile(qint32 id, const QString &name, const QString &gespeichert, int vde = 1)
    {
        ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung, "
                                                      "ZuletztGespeichert, VDE_neu) VALUES (?, 'VORAVEV', ?, ?, ?)"),
                                       {id, name, gespeichert, vde}));
    }
    QStringList dateien;
    std::unique_ptr<frmSpannungsfall> frm;
};

struct MenueZeile {
    const char *name, *text, *taste;
    bool sichtbar;
};

TEST_F(Hauptfenster, MenusCaptionsAndShortcuts)
{
    const MenueZeile zeilen[] = {
        {"mnuDatei", "&Projekt", "", true},
        {"mnuDateiNeu", "&Neu", "", true},
        {"mnuLoad", "&Öffnen", "", true},
        {"mnuDateiSaveAs", "Speichern &unter...", "", true},
        {"mnuAnlagenplanDeckblatt", "Projekt&daten", "", true},
        {"mnuDateiBeenden", "Be&enden", "Ctrl+X", true},
        {"mnuProjekt", "&Anlagenplan", "", true},
        {"mnuAnlagenplanNeu", "&Neu", "", true},
        {"mnuAnlagenplanSpeichern", "&Speichern", "F2", true},
        {"mnuAnlagenplanSpeichernUnter", "Speichern &unter...", "", true},
        {"mnuAnlagenplanImport", "Im&port", "", true},
        {"mnuProjektDrucken", "&Drucken", "", true},
        {"mnuAnlagenplanInfo", "&Info", "", true},
        {"mnuAnlagenplanVerwaltung", "&Verwaltung", "F3", true},
        {"mnuAnlagenGewerbebau", "&Gewerbebau", "", true},
        {"mnuVerteilerplan", "&Verteilerplan", "", false},
        {"mnuVerteilerplanNeu", "&Neu", "", true},
        {"mnuVerteilerplanVerwaltung", "&Verwaltung", "", true},
        {"mnuExtras", "&Extras", "", true},
        {"mnuListen", "Listen", "", true},
        {"mnuStueckListenGesamt", "Stücklisten (Gesamt)", "", true},
        {"mnuStueckListenAnlagen", "Stücklisten (nach Anlagen)", "", true},
        {"mnuSelektivitaet", "Selektivitätsformular", "", true},
        {"mnuPruefungsparameter", "&Prüfungsparameter", "", true},
        {"mnuHelioxImport", "Heliox-Import", "", true},
        {"mnuStromBelast", "&Strombelastbarkeit", "", true},
        {"mnuZoom", "&Zoom", "", true},
        {"mnuZoomWert6", "Vollbild", "", true},
        {"mnuHilfe", "&?", "", true},
        {"mnuHilfeHandbuch", "&Handbuch", "", true},
        {"mnuHilfeInfoUeber", "&Info über...", "", true},
        {"mnuFragezeichenInternet", "kalvex im Inter&net", "", true},
        {"mnuHilfeProgrammupdate", "Programm-&Update", "", true},
        {"mnuProjektDaten", "xxx", "", false},
    };
    for (const MenueZeile &z : zeilen) {
        SCOPED_TRACE(z.name);
        QAction *a = M(z.name);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->text(), QString::fromUtf8(z.text));
        EXPECT_EQ(a->shortcut().toString(), QString::fromLatin1(z.taste));
        EXPECT_EQ(a->isVisible(), z.sichtbar);
    }
    // The top-level menus in their order.
    QStringList oben;
    for (QAction *a : frm->menuBar()->actions())
        oben << a->text();
    EXPECT_EQ(oben, QStringList({"&Projekt", "&Anlagenplan", "&Verteilerplan", "&Extras", "&Strombelastbarkeit",
                                 "&Zoom", "&?", "xxx"}));
    // Enabled from the start: without a free output selected the command says what to select.
    EXPECT_TRUE(M("mnuHelioxImport")->isEnabled());
    frm->HelioxImportEnabled(false);
    EXPECT_TRUE(M("mnuHelioxImport")->isEnabled());
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung"));
    EXPECT_TRUE(frm->VDE_neu());
}

TEST_F(Hauptfenster, NeverSmallerThan400x300)
{
    frm->show();
    frm->resize(300, 200);
    QCoreApplication::processEvents();
    EXPECT_EQ(frm->width(), 400);
    EXPECT_EQ(frm->height(), 300);
    EXPECT_EQ(frm->Editor()->geometry().top(), 5);
    EXPECT_EQ(frm->Editor()->width(), frm->centralWidget()->width());
    frm->resize(1024, 700);
    QCoreApplication::processEvents();
    frm->grab().save(KXP_AUSGABE("hauptfenster_leer.png"));
}

TEST_F(Hauptfenster, ZoomChangeTicksTheItemOfThatPercentageOrNone)
{
    const std::pair<qint32, int> faelle[] = {{100, 2}, {0, 6}, {50, 0}, {87, -1}, {300, 5}};
    for (auto [zoom, erwartet] : faelle) {
        SCOPED_TRACE(zoom);
        frm->ZoomChange(zoom);
        for (int i = 0; i < 7; ++i)
            EXPECT_EQ(M(QStringLiteral("mnuZoomWert%1").arg(i).toLatin1().constData())->isChecked(), i == erwartet) << i;
    }
}

TEST_F(Hauptfenster, CtrlDTogglesTheShortCircuitMarksOfTheInformationGrid)
{
    const bool vorher = kxpgrid::SKAnzeigen();
    QTest::keyClick(frm->Editor(), Qt::Key_D, Qt::ControlModifier);
    EXPECT_NE(kxpgrid::SKAnzeigen(), vorher);
    QTest::keyClick(frm->Editor(), Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(kxpgrid::SKAnzeigen(), vorher);
}

struct AbfrageFall {
    bool projekt;
    qint32 id;
    kxp::MsgAntwort antwort;
    qint32 archivAntwort; // ProjektID the plan-record dialog returns (0: cancelled)
    const char *text;
    bool abbruch;
};

TEST_F(Hauptfenster, SavePromptTextsAndOutcomes)
{
    const AbfrageFall faelle[] = {
        {true, 0, kxp::MsgAntwort::Nein, 0, "Wollen Sie den aktuellen Anlagenplan speichern?", false},
        {true, 0, kxp::MsgAntwort::Ja, 0, "Wollen Sie den aktuellen Anlagenplan speichern?", true},
        {true, 0, kxp::MsgAntwort::Ja, 4, "Wollen Sie den aktuellen Anlagenplan speichern?", false},
        {true, 4, kxp::MsgAntwort::Nein, 4, "Wollen Sie den Anlagenplan 'Halle' speichern?", false},
        {true, 4, kxp::MsgAntwort::Ja, 4, "Wollen Sie den Anlagenplan 'Halle' speichern?", false},
        {false, 0, kxp::MsgAntwort::Nein, 0, "Wollen Sie die Änderungen als neues Projekt speichern?", false},
        {false, 0, kxp::MsgAntwort::Ja, 0, "Wollen Sie die Änderungen als neues Projekt speichern?", true},
    };
    // Save-as of a project: the project-data window, cancelled.
    int deckblaetter = 0;
    kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) -> std::unique_ptr<IfrmDeckblatt> {
        ++deckblaetter;
        return nullptr;
    });
    archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
        name = QStringLiteral("Halle");
        return archiv.fallID;
    };
    const QString datei = LeereProjektdatei();
    for (const AbfrageFall &f : faelle) {
        SCOPED_TRACE(f.text);
        kxp::Projektdatenbank().Verbindung.Schliessen();
        if (f.projekt)
            OeffneProjekt(datei);
        kxpgrid::SetzeAktuelleProjektID(f.id);
        archiv.fallID = f.archivAntwort;
        frm->Editor()->Changed(true);
        meldungen.Anfragen.clear();
        meldungen.Antworte(f.antwort);
        deckblaetter = 0;
        EXPECT_EQ(frm->SpeichernAbfrage(), f.abbruch);
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text, QString::fromUtf8(f.text));
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro 4 - Anlagenplanung"));
        EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
        EXPECT_EQ(deckblaetter, !f.projekt && f.antwort == kxp::MsgAntwort::Ja ? 1 : 0);
        if (f.projekt && f.antwort == kxp::MsgAntwort::Ja && f.archivAntwort > 0) {
            EXPECT_FALSE(frm->Editor()->Changed());
            EXPECT_EQ(frm->windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung [Halle]"));
        }
    }
    // An unchanged plan asks nothing.
    frm->Editor()->Changed(false);
    meldungen.Anfragen.clear();
    EXPECT_FALSE(frm->SpeichernAbfrage());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(Hauptfenster, AFailedSaveKeepsThePlanChangedAndTheCallerWaiting)
{
    const QString datei = LeereProjektdatei();
    // A project file that can be read but not written.
    ASSERT_TRUE(kxp::OeffneDatei(datei, kxp::Projektdatenbank().Verbindung, true));
    kxp::Projektdatenbank().Pfad = datei;
    archiv.beimSpeichern = [](qint32, bool &, QString &name, bool &) {
        name = QStringLiteral("Halle");
        return 3;
    };
    frm->Editor()->Changed(true);
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_TRUE(frm->SpeichernAbfrage());
    EXPECT_TRUE(frm->Editor()->Changed());
}

TEST_F(Hauptfenster, TheSessionEndIsCancelledWhileThePlanCannotBeSaved)
{
    // "Ja" with a failed save: the project file can be read but not written.
    const QString datei = LeereProjektdatei();
    ASSERT_TRUE(kxp::OeffneDatei(datei, kxp::Projektdatenbank().Verbindung, true));
    kxp::Projektdatenbank().Pfad = datei;
    archiv.beimSpeichern = [](qint32, bool &, QString &name, bool &) {
        name = QStringLiteral("Halle");
        return 3;
    };
    frm->Editor()->Changed(true);
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_FALSE(frm->SitzungsEnde(true));
    EXPECT_TRUE(frm->Editor()->Changed());

    // A cancelled plan-record dialog: nothing saved either.
    archiv.beimSpeichern = [](qint32, bool &, QString &, bool &) { return -1; };
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_FALSE(frm->SitzungsEnde(true));

    // Without a project file the plan goes into a new one; its dialog cancelled, the session stays.
    kxp::Projektdatenbank().Verbindung.Schliessen();
    kxp::Projektdatenbank().Pfad.clear();
    kxpgrid::FensterErsatz<IfrmDeckblatt> keinDeckblatt([](QWidget *) -> std::unique_ptr<IfrmDeckblatt> {
        return nullptr;
    });
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_FALSE(frm->SitzungsEnde(true));

    // "Nein" lets the session end; the program has ended then and asks nothing more.
    meldungen.Anfragen.clear();
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    EXPECT_TRUE(frm->SitzungsEnde(true));
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    frm->Editor()->Changed(true);
    EXPECT_TRUE(frm->SitzungsEnde(true));
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
}

// The quit question of a changed plan in the real message box: Escape and the close box leave it
// open, and the program and the change stay; only "Ja" or "Nein" answers it. Answered "Ja", the
// change is saved and then the program ends.
TEST_F(Hauptfenster, EscapeOrTheCloseBoxOnTheQuitQuestionKeepTheProgramAndTheChange)
{
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "close box");
        frm = std::make_unique<frmSpannungsfall>();
        frm->Init(nullptr);
        // The first activation's open, done before: no file chosen.
        frm->ErsteAktivierung();
        OeffneProjekt(LeereProjektdatei());
        PlanZeile(5, QStringLiteral("Halle"), QStringLiteral("2024-01-01 10:00:00"));
        kxpgrid::SetzeAktuelleProjektID(5);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
        frm->show();
        frm->Editor()->Changed(true);
        int gespeichert = 0;
        archiv.beimSpeichern = [&](qint32 id, bool &, QString &, bool &) {
            ++gespeichert;
            return id;
        };
        kxp::QtMeldungen echt;
        kxp::SetzeMeldungsDienst(&echt);
        const auto zurueck = qScopeGuard([this] { kxp::SetzeMeldungsDienst(&meldungen); });
        QString frage;
        bool offen = false, programmDa = false, geaendert = false;
        QObject kontext;
        kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
            auto *box = qobject_cast<QMessageBox *>(w);
            ASSERT_NE(box, nullptr);
            frage = box->text();
            if (escape) {
                // Where a real key arrives: the focused button, from which it goes on to the box.
                QTest::keyClick(box->focusWidget() ? box->focusWidget() : box, Qt::Key_Escape);
            } else {
                box->close();
            }
            offen = box->isVisible();
            programmDa = frm->isVisible();
            geaendert = frm->Editor()->Changed();
            if (offen)
                box->button(QMessageBox::Yes)->click();
        });
        frm->Menue(QStringLiteral("mnuDateiBeenden"))->trigger();
        EXPECT_EQ(frage, QStringLiteral("Wollen Sie den Anlagenplan 'Halle' speichern?"));
        EXPECT_TRUE(offen);
        EXPECT_TRUE(programmDa);
        EXPECT_TRUE(geaendert);
        // "Ja": the change is in the plan's record, and the program has ended.
        EXPECT_EQ(gespeichert, 1);
        EXPECT_FALSE(frm->Editor()->Changed());
        EXPECT_FALSE(frm->isVisible());
        kxp::Projektdatenbank().Verbindung.Schliessen();
    }
}

TEST_F(Hauptfenster, ARecordWhoseFirstSaveFailedIsRemovedAgain)
{
    OeffneProjekt(LeereProjektdatei());
    auto &cnn = kxp::Projektdatenbank().Verbindung;
    // The archive writes the plan's record, as the real one does; the network rows cannot be
    // written.
    archiv.beimSpeichern = [this](qint32, bool &, QString &name, bool &) {
        name = QStringLiteral("Halle");
        PlanZeile(5, name, QStringLiteral("2024-01-01 10:00:00"));
        return 5;
    };
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TRIGGER voll BEFORE INSERT ON VorAvev "
                                                        "BEGIN SELECT RAISE(ABORT, 'Datenträger voll'); END"),
                                   {}));
    frm->Editor()->Changed(true);
    M("mnuAnlagenplanSpeichern")->trigger();
    EXPECT_TRUE(frm->Editor()->Changed());
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
    auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT COUNT(*) FROM Projekt WHERE ProjektID = 5"), {});
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Feld(0).toInt(), 0) << "no record without its plan is left behind";
    EXPECT_TRUE(LetztePlaene().isEmpty());

    // With the disk working again the plan is saved under a new record.
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DROP TRIGGER voll"), {}));
    M("mnuAnlagenplanSpeichern")->trigger();
    EXPECT_FALSE(frm->Editor()->Changed());
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 5);
}

// A project file made write-protected while it is open (by its owner, or by the superuser, whom
// the file system would let write anyway) is not written by "Speichern" (F2) nor by the save prompt:
// the gate's message for the open file, which tells what the planner can do, no plan record
// touched, the file unchanged, and the plan still open and changed in the editor.
TEST_F(Hauptfenster, SavingIntoAProjectFileProtectedWhileOpenWritesNothing)
{
    const QString datei = LeereProjektdatei();
    OeffneProjekt(datei);
    PlanZeile(5, QStringLiteral("Halle"), QStringLiteral("2024-01-01 10:00:00"));
    kxpgrid::SetzeAktuelleProjektID(5);
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
    archiv.beimSpeichern = [](qint32 id, bool &, QString &name, bool &) {
        name = QStringLiteral("Halle");
        return id;
    };
    frm->Editor()->Changed(true);
    const QString titel = frm->windowTitle();
    const auto inhalt = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = inhalt();
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QString text = QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nist schreibgeschützt: ");

    M("mnuAnlagenplanSpeichern")->trigger();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(text)) << meldungen.Anfragen[0].Text.toStdString();
    // What the planner can do: no other file name is asked for here.
    EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("'Projekt → Speichern unter…'")));
    EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Schreibschutz auf")));
    EXPECT_FALSE(meldungen.Anfragen[0].Text.contains(QStringLiteral("anderen Dateinamen")));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    // The save prompt at the end of the session: asked, refused the same way, the session stays.
    meldungen.Anfragen.clear();
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    EXPECT_FALSE(frm->SitzungsEnde(true));
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    EXPECT_TRUE(meldungen.Anfragen[1].Text.startsWith(text));

    EXPECT_TRUE(archiv.Aufrufe.isEmpty()) << archiv.Aufrufe.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(inhalt(), vorher);
    EXPECT_TRUE(frm->Editor()->Changed());
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 5);
    EXPECT_EQ(frm->windowTitle(), titel);
    ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
    EXPECT_EQ(kxp::Projektdatenbank().Verbindung.Datei(), datei);

    // Writable again, the plan is saved.
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    meldungen.Anfragen.clear();
    M("mnuAnlagenplanSpeichern")->trigger();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_FALSE(frm->Editor()->Changed());
    EXPECT_NE(inhalt(), vorher);
}

TEST_F(Hauptfenster, CommandsWithoutProjectFileSayso)
{
    const char *befehle[] = {"mnuAnlagenplanNeu",  "mnuAnlagenplanSpeichern", "mnuAnlagenplanSpeichernUnter",
                             "mnuAnlagenplanInfo", "mnuAnlagenplanVerwaltung", "mnuAnlagenplanDeckblatt",
                             "mnuAnlagenplanImport",  "mnuProjektDrucken"};
    for (const char *b : befehle) {
        SCOPED_TRACE(b);
        meldungen.Anfragen.clear();
        M(b)->trigger();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Keine Projektdatei geöffnet"));
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
    }
    EXPECT_TRUE(archiv.Aufrufe.isEmpty());
}

TEST_F(Hauptfenster, OpeningAFileThatIsNoProjectFileKeepsTheOpenProject)
{
    const QString offen = LeereProjektdatei();
    OeffneProjekt(offen);
    const QString fremd = LeereProjektdatei(QStringLiteral("Fremd.sqlite"));
    {
        kxp::DbVerbindung c;
        ASSERT_TRUE(kxp::OeffneDatei(fremd, c, false));
        ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("UPDATE Programm SET Wert = 'Anderes Programm' WHERE Eintrag = 'Name'")));
    }
    const QString ohneZeile = LeereProjektdatei(QStringLiteral("OhneName.sqlite"));
    {
        kxp::DbVerbindung c;
        ASSERT_TRUE(kxp::OeffneDatei(ohneZeile, c, false));
        ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("DELETE FROM Programm WHERE Eintrag = 'Name'")));
    }
    const QString alt = umgebung.Datei(QStringLiteral("Alt.mdb"));
    {
        QFile f(alt);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray("\0\1\0\0Standard Jet DB\0", 20) + QByteArray(2048, '\0'));
    }
    for (const QString &datei : {fremd, ohneZeile}) {
        SCOPED_TRACE(datei.toStdString());
        fehler.Aufrufe.clear();
        dateien = {datei};
        M("mnuLoad")->trigger();
        ASSERT_EQ(fehler.Aufrufe.size(), 1);
        EXPECT_EQ(fehler.Aufrufe[0], std::make_pair(QStringLiteral("modRQNetz"), QStringLiteral("Datenbankprüfung")));
        EXPECT_EQ(fehler.Aufrufe[0].Nummer, -1000);
        EXPECT_EQ(fehler.Aufrufe[0].Beschreibung, QStringLiteral("Die Datenbank ist keine kalvex pro - Datenbank!"));
        EXPECT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(kxp::Projektdatenbank().Pfad, offen);
    }
    meldungen.Anfragen.clear();
    dateien = {alt};
    M("mnuLoad")->trigger();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text,
              QStringLiteral("Die Datenbank\r\n") + alt
                  + QStringLiteral("\r\nkann nicht geöffnet werden.\r\nEs ist keine gültige Datenbank oder\r\n"
                                   "es liegen nicht die erforderlichen Schreibrechte vor!"));
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, offen);
    EXPECT_TRUE(archiv.Aufrufe.isEmpty());
}

TEST_F(Hauptfenster, OneOpenAtATimeAndTheFirstActivationAsksNoMore)
{
    // The planner opens a project before the window's first activation came; while the file dialog
    // (which starts in the data folder, made at start) is open, the window is activated and the
    // command comes again.
    const QString datei = LeereProjektdatei();
    int gefragt = 0;
    frmSpannungsfall::SetzeDateiWahl([&](QWidget *, const QString &start) {
        ++gefragt;
        EXPECT_EQ(start, kxp::GlobalePfade().strDatenPfad);
        EXPECT_TRUE(QDir(start).exists()) << start.toStdString();
        if (gefragt == 1) {
            frm->ErsteAktivierung();
            M("mnuLoad")->trigger();
        }
        return datei;
    });
    M("mnuLoad")->trigger();
    EXPECT_EQ(gefragt, 1);
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, datei);
    // The first activation after the planner's own open asks for no project file.
    frm->ErsteAktivierung();
    QCoreApplication::processEvents();
    EXPECT_EQ(gefragt, 1);

    // The first activation's own open is not started twice by an activation inside its dialog.
    frm = std::make_unique<frmSpannungsfall>();
    frm->Init(nullptr);
    gefragt = 0;
    frmSpannungsfall::SetzeDateiWahl([&](QWidget *, const QString &) {
        ++gefragt;
        frm->ErsteAktivierung();
        return QString();
    });
    frm->ErsteAktivierung();
    frm->ErsteAktivierung();
    EXPECT_EQ(gefragt, 1);
}

TEST_F(Hauptfenster, RecentPlansListTheFiveLatestNewestFirst)
{
    OeffneProjekt(LeereProjektdatei());
    frm->InitAnlagenplanMenu();
    EXPECT_TRUE(LetztePlaene().isEmpty());
    EXPECT_FALSE(M("mnuAnlagenplanDummy02")->isVisible());
    for (int i = 1; i <= 7; ++i)
        PlanZeile(i, QStringLiteral("Plan %1").arg(i), QStringLiteral("2024-01-0%1T10:00:00").arg(i));
    frm->InitAnlagenplanMenu();
    EXPECT_EQ(LetztePlaene(), QStringList({"Plan 7", "Plan 6", "Plan 5", "Plan 4", "Plan 3"}));
    EXPECT_TRUE(M("mnuAnlagenplanDummy02")->isVisible());
    EXPECT_EQ(M("mnuAnlagenplanPlan0")->data().toString(), QStringLiteral("7"));
}

TEST_F(Hauptfenster, APlanThatFailsToLoadKeepsTheShownPlan)
{
    OeffneProjekt(LeereProjektdatei());
    PlanZeile(3, QStringLiteral("Halle"), QStringLiteral("2024-01-01T10:00:00"), 1);
    PlanZeile(7, QStringLiteral("Keller"), QStringLiteral("2024-01-02T10:00:00"), 0);
    archiv.fallID = -1; // no network case: nothing loads
    kxpgrid::SetzeAktuelleProjektID(3);
    frm->InitAnlagenplanMenu();
    // "Keller" (7) is the first recent plan; clicking it loads nothing.
    M("mnuAnlagenplanPlan0")->trigger();
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 3);
    EXPECT_TRUE(frm->VDE_neu());
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung"));
}

TEST_F(Hauptfenster, ChooserLeftWithoutChoiceAfterTheShownPlanWasRemoved)
{
    OeffneProjekt(LeereProjektdatei());
    PlanZeile(3, QStringLiteral("Halle"), QStringLiteral("2024-01-01T10:00:00"));
    kxpgrid::SetzeAktuelleProjektID(3);
    archiv.beimLaden = [](QString &, bool &vde) {
        vde = false;
        return -1;
    };
    // The chooser renames the plan: the caption follows.
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("UPDATE Projekt SET Bezeichnung = 'Halle 2'")));
    M("mnuAnlagenplanVerwaltung")->trigger();
    EXPECT_EQ(frm->AnlagenBezeichnung(), QStringLiteral("Halle 2"));
    EXPECT_EQ(frm->windowTitle(), QStringLiteral("kalvex pro 4 - Anlagenplanung [Halle 2]"));
    EXPECT_FALSE(frm->VDE_neu());
    // The chooser removes it: "undefiniert" and a new plan.
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung, QStringLiteral("DELETE FROM Projekt")));
    M("mnuAnlagenplanVerwaltung")->trigger();
    EXPECT_EQ(frm->AnlagenBezeichnung(), QStringLiteral("undefiniert"));
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
    EXPECT_TRUE(frm->VDE_neu());
    // Left without a choice on a plan without record: the edition stays.
    M("mnuAnlagenplanVerwaltung")->trigger();
    EXPECT_TRUE(frm->VDE_neu());
}

TEST_F(Hauptfenster, GewerbebauTogglesTheFlagAndMarksThePlanChanged)
{
    kxpgrid::SetzeGewerbebau(true);
    frm->InitAnlagenplanMenu();
    EXPECT_TRUE(M("mnuAnlagenGewerbebau")->isChecked());
    frm->Editor()->Changed(false);
    M("mnuAnlagenGewerbebau")->trigger();
    EXPECT_FALSE(kxpgrid::Gewerbebau());
    EXPECT_FALSE(M("mnuAnlagenGewerbebau")->isChecked());
    EXPECT_TRUE(frm->Editor()->Changed());
}

TEST_F(Hauptfenster, ImportOfTheOpenFileIsRefusedAndTheDialogShownAgain)
{
    const QString offen = LeereProjektdatei();
    OeffneProjekt(offen);
    dateien = {offen, QString()};
    M("mnuAnlagenplanImport")->trigger();
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text,
              QStringLiteral("Diese Projektdatenbank ist bereits geöffnet!\r\nWählen Sie eine andere Datenbank aus."));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro Anlageninmport"));
    EXPECT_TRUE(dateien.isEmpty()); // asked a second time, then cancelled
    EXPECT_TRUE(archiv.Aufrufe.isEmpty());
    // Another project file is imported and the chooser follows.
    dateien = {LeereProjektdatei(QStringLiteral("Quelle.sqlite"))};
    archiv.importErgebnis = 1;
    M("mnuAnlagenplanImport")->trigger();
    EXPECT_EQ(archiv.Aufrufe, QStringList({"AnlagenImport", "Laden VORAVEV"}));
}

QByteArray Inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Write-protected by its permission bits. The tests run as the superuser as well, whom the file
// system lets write such a file all the same: the program's own checks must go by the bits.
void Schreibschutz(const QString &datei)
{
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
}

// A plan of a colleague: plan record, network case and two elements in a project file.
void KollegenPlan(const QString &datei)
{
    kxp::DbVerbindung c;
    ASSERT_TRUE(kxp::OeffneDatei(datei, c, false));
    ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung, Anwender, "
                                                     "ZuletztGespeichert, Gewerbebau, VDE_neu) VALUES "
                                                     "('VORAVEV', 'Büro OG', 'Kollege', '2024-05-02T09:00:00', 0, 1)")));
    ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("INSERT INTO VorAvev (ProjektID, RootObjectID, Un, Ub, Netz_System) "
                                                     "SELECT max(ProjektID), 1, 400, 420, 'TN-S' FROM Projekt")));
    ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID, Name) "
                                                     "SELECT max(VorAvevID), 1, 1, 'Einspeisung' FROM VorAvev")));
    ASSERT_TRUE(kxp::SqlAusfuehren(c, QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID, Name) "
                                                     "SELECT max(VorAvevID), 2, 2, 'HV' FROM VorAvev")));
}

// The real archive, with the plan chooser that follows an import left without a choice; it notes
// how the source of an import was opened.
class LesendesArchiv : public clsVTRQProjekt {
public:
    int geladen = 0;
    bool quelleNurLesen = false;
    qint32 Laden(const QString &, qint32, QString &, QString &, bool &, kxp::DbVerbindung &, bool &) override
    {
        ++geladen;
        return -1;
    }
    qint32 AnlagenImport(kxp::DbVerbindung &ziel, kxp::DbVerbindung &quelle) override
    {
        quelleNurLesen = quelle.NurLesen();
        return clsVTRQProjekt::AnlagenImport(ziel, quelle);
    }
};

// A colleague's project file the user may only read is a source of the plan import like any
// other: it is opened read-only, the plan arrives in the open project, and the source stays byte
// for byte and in its time stamp as it was (no journal left beside it either).
TEST_F(Hauptfenster, ImportFromAWriteProtectedProjectFileBringsThePlanAndLeavesTheSourceAlone)
{
    OeffneProjekt(LeereProjektdatei());
    const QString quelle = LeereProjektdatei(QStringLiteral("Kollege.sqlite"));
    KollegenPlan(quelle);
    Schreibschutz(quelle);
    const QByteArray vorher = Inhalt(quelle);
    const QDateTime zeit = QFileInfo(quelle).lastModified();
    ASSERT_FALSE(vorher.isEmpty());

    LesendesArchiv echt;
    kxpgrid::SetzeProjekt(&echt);
    QStringList liste;
    kxptest::BeiModalemFenster(frm.get(), [&liste](QWidget *w) {
        auto *grid = w->findChild<QTableWidget *>(QStringLiteral("grid"));
        ASSERT_NE(grid, nullptr);
        for (int z = 0; z < grid->rowCount(); ++z)
            liste << grid->item(z, 0)->text();
        QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOpen")), Qt::LeftButton);
    });
    dateien = {quelle};
    M("mnuAnlagenplanImport")->trigger();
    kxpgrid::SetzeProjekt(&archiv);

    EXPECT_EQ(liste, QStringList({"Büro OG"}));
    EXPECT_TRUE(echt.quelleNurLesen);
    ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Der Anlagenplan 'Büro OG'\nwurde importiert."));
    EXPECT_EQ(echt.geladen, 1); // the chooser follows the import
    const kxp::DbVerbindung &ziel = kxp::Projektdatenbank().Verbindung;
    auto plan = kxp::Recordset::Lies(ziel, QStringLiteral("SELECT p.Bezeichnung, p.Anwender, count(o.ObjektID) FROM "
                                                          "Projekt p JOIN VorAvev v ON v.ProjektID = p.ProjektID "
                                                          "JOIN Objekt o ON o.VorAvevID = v.VorAvevID"),
                                     {});
    ASSERT_TRUE(plan && !plan->IsEOF());
    plan->MoveFirst();
    EXPECT_EQ(plan->Feld(0).toString(), QStringLiteral("Büro OG"));
    EXPECT_EQ(plan->Feld(1).toString(), QStringLiteral("Kollege"));
    EXPECT_EQ(plan->Feld(2).toInt(), 2);
    EXPECT_TRUE(Inhalt(quelle) == vorher);
    EXPECT_EQ(QFileInfo(quelle).lastModified(), zeit);
    EXPECT_FALSE(QFileInfo::exists(quelle + QStringLiteral("-journal")));
    EXPECT_FALSE(QFileInfo::exists(quelle + QStringLiteral("-wal")));
    EXPECT_EQ(QFileInfo(quelle).permissions() & (QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther),
              QFileDevice::Permissions());
}

// The program writes its plans into the open project file: a write-protected one is refused with
// one message that names the file and says why, without an error number; the open project stays.
// As the superuser the file system would let the program write the file, so the refusal must come
// from its permission bits.
TEST_F(Hauptfenster, OpeningAWriteProtectedProjectFileIsRefusedWithOneClearMessage)
{
    const QString offen = LeereProjektdatei();
    OeffneProjekt(offen);
    const QString geschuetzt = LeereProjektdatei(QStringLiteral("Kollege.sqlite"));
    KollegenPlan(geschuetzt);
    Schreibschutz(geschuetzt);
    const QByteArray vorher = Inhalt(geschuetzt);
    dateien = {geschuetzt};
    M("mnuLoad")->trigger();
    ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QStringLiteral(" | ")).toStdString();
    const kxp::MsgAnfrage &m = meldungen.Anfragen[0];
    EXPECT_EQ(m.Text,
              QStringLiteral("Die Projektdatei\r\n") + geschuetzt +
                  QStringLiteral("\r\nist schreibgeschützt und kann deshalb nicht als Projekt geöffnet werden: "
                                 "kalvex pro speichert die Pläne in der geöffneten Projektdatei.\r\n\r\n"
                                 "Heben Sie den Schreibschutz auf oder kopieren Sie die Datei in einen Ordner, "
                                 "in dem Sie schreiben dürfen. Einzelne Pläne übernimmt 'Anlagenplan > Import' "
                                 "auch aus einer schreibgeschützten Projektdatei."));
    EXPECT_FALSE(QString(m.Text).remove(geschuetzt).contains(QRegularExpression(QStringLiteral("\\d"))));
    EXPECT_EQ(m.Symbol, kxp::MsgSymbol::Warnung);
    EXPECT_EQ(m.Titel, kxp::AppTitel());
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    EXPECT_TRUE(archiv.Aufrufe.isEmpty());
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, offen);
    EXPECT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
    EXPECT_TRUE(Inhalt(geschuetzt) == vorher);
    // Writable again, the same file opens.
    ASSERT_TRUE(QFile::setPermissions(geschuetzt, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    meldungen.Anfragen.clear();
    dateien = {geschuetzt};
    M("mnuLoad")->trigger();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, geschuetzt);
}

class Stueckliste : public kxpgrid::IfrmStueck {
public:
    explicit Stueckliste(QStringList &typen) : m_typen(typen) {}
    void Projekt(const kxp::DbVerbindung *, qint32) override {}
    bool Init(clsNetz *, const QString &strTypInit, bool &blnSinnvoll) override
    {
        m_typen << strTypInit;
        blnSinnvoll = false;
        return true;
    }
    QTableWidget *grdListe() override { return nullptr; }
    kxpgrid::clsStueckliste &Liste() override { std::abort(); }
    QDialog *Fenster() override { return nullptr; }

private:
    QStringList &m_typen;
};

TEST_F(Hauptfenster, BillOfMaterialsWithoutHouseConnectionOrMeter)
{
    QStringList typen;
    kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz(
        [&](QWidget *) -> std::unique_ptr<kxpgrid::IfrmStueck> { return std::make_unique<Stueckliste>(typen); });
    for (const char *b : {"mnuStueckListenGesamt", "mnuStueckListenAnlagen"}) {
        SCOPED_TRACE(b);
        meldungen.Anfragen.clear();
        M(b)->trigger();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Kein HAK bzw. Zähler gefunden!"));
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    }
    EXPECT_EQ(typen, QStringList({"1", "0"}));
}

TEST_F(Hauptfenster, BoardPlanMenuListsThePlansWithTheCurrentTicked)
{
    frm->InitVerteilerplanMenu();
    EXPECT_FALSE(M("mnuVerteilerplanSep1")->isVisible());
    clsNetz *netz = frm->Editor()->Netz();
    const qint32 a = netz->VP_Add(QStringLiteral("UV Keller"), QStringLiteral("=K"), -1);
    const qint32 b = netz->VP_Add(QStringLiteral("UV EG"), QStringLiteral("=E"), -1);
    netz->VP_Add(QStringLiteral("UV OG"), QStringLiteral("=O"), -1);
    ASSERT_TRUE(netz->VP_Select(b));
    frm->InitVerteilerplanMenu();
    EXPECT_TRUE(M("mnuVerteilerplanSep1")->isVisible());
    QStringList namen;
    for (int i = 0; i < 3; ++i) {
        QAction *p = M(QStringLiteral("mnuVerteilerplanSelect%1").arg(i).toLatin1().constData());
        namen << p->text();
        EXPECT_EQ(p->isChecked(), i == 1) << i;
    }
    EXPECT_EQ(namen, QStringList({"UV Keller", "UV EG", "UV OG"}));
    EXPECT_EQ(M("mnuVerteilerplanSelect0")->data().toString().toInt(), a);
}

// Takes the addresses the program hands to the desktop, in place of the desktop.
class Desktop : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Adressen;
public slots:
    void Oeffne(const QUrl &url) { Adressen << url; }
};

// "&Handbuch" hands the manual that the build put into the program folder to the desktop. The
// manual holds its chapters, and every menu path it names ("Projekt > Neu") is a menu item of the
// main window.
TEST_F(Hauptfenster, ManualMenuOpensTheManualItsMenuPathsExist)
{
    Desktop desktop;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &desktop, "Oeffne");
    M("mnuHilfeHandbuch")->trigger();
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    const QString pdf = QStringLiteral(KXP_PROGRAM_DIR "/Dokumentation/Handbuch.pdf");
    ASSERT_EQ(desktop.Adressen, QList<QUrl>{QUrl::fromLocalFile(pdf)});

    QProcess text;
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    ASSERT_EQ(text.exitCode(), 0);
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *kapitel : {"Start", "Projekt und Anlagenplan", "Das Netz zeichnen", "Die Dialoge der Elemente",
                                "Berechnung und Prüfung", "Verteilerpläne: Aufbauplan und Stromlaufplan",
                                "Drucken und PDF", "Stücklisten", "Archiv: Pläne verwalten und übernehmen"})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(kapitel))) << kapitel;

    QFile quelle(QStringLiteral(KXP_SOURCE_DIR "/Dokumentation/Handbuch.ms"));
    ASSERT_TRUE(quelle.open(QIODevice::ReadOnly));
    const QString ms = QString::fromUtf8(quelle.readAll());
    const auto ohneKuerzel = [](QString t) { return t.remove(QLatin1Char('&')); };
    int pfade = 0;
    static const QRegularExpression menue(QStringLiteral("^\\.Menue \"([^\"]+ > [^\"]+)\""),
                                          QRegularExpression::MultilineOption);
    for (auto it = menue.globalMatch(ms); it.hasNext(); ++pfade) {
        const QStringList pfad = it.next().captured(1).split(QStringLiteral(" > "));
        SCOPED_TRACE(pfad.join(QStringLiteral(" > ")).toStdString());
        ASSERT_EQ(pfad.size(), 2);
        QMenu *m = nullptr;
        for (QAction *a : frm->menuBar()->actions())
            if (a->menu() && ohneKuerzel(a->text()) == pfad[0])
                m = a->menu();
        ASSERT_NE(m, nullptr);
        bool gefunden = false;
        for (QAction *a : m->actions())
            gefunden = gefunden || ohneKuerzel(a->text()) == pfad[1];
        EXPECT_TRUE(gefunden);
    }
    EXPECT_GE(pfade, 10);
}

} // namespace

namespace {

// The page selection as the hidden "&Drucken" uses it: notes Init and the preselected key; shown, it
// is closed at once.
class Seitenwahl : public kxpgrid::IfrmSelPrint {
public:
    Seitenwahl(QStringList &protokoll, bool init) : m_protokoll(protokoll), m_init(init) {}
    bool Init(clsNetz *oNetzInit) override
    {
        m_protokoll << (oNetzInit ? QStringLiteral("Init") : QStringLiteral("Init ohne Netz"));
        return m_init;
    }
    void sPageID(const QString &strKey) override { m_protokoll << QStringLiteral("sPageID ") + strKey; }
    QTreeWidget *TreePrint() override { return nullptr; }
    QDialog *Fenster() override { return &m_dlg; }

private:
    QStringList &m_protokoll;
    bool m_init;
    QDialog m_dlg;
};

} // namespace

TEST_F(Hauptfenster, PrintOpensThePageSelectionWithTheSelectedBranchPreselected)
{
    OeffneProjekt(LeereProjektdatei());
    clsNetz &netz = *frm->Editor()->Netz();
    const qint32 zweig = netz.AddObject(KlassenID::Zweig, QString(), 0, 0, QString());
    ASSERT_TRUE(netz.Connect(2, zweig, 1));
    QStringList protokoll;
    bool init = true;
    kxpgrid::FensterErsatz<kxpgrid::IfrmSelPrint> ersatz(
        [&](QWidget *) -> std::unique_ptr<kxpgrid::IfrmSelPrint> { return std::make_unique<Seitenwahl>(protokoll, init); });
    QObject kontext;
    const auto schliessen = [&] {
        kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
            protokoll << QStringLiteral("gezeigt");
            w->close();
        });
    };
    // A branch selected: its plan page (ID and "G"); the board selected: no page.
    const struct {
        qint32 id;
        QString key;
    } faelle[] = {{zweig, QString::number(zweig) + QStringLiteral("G")}, {2, QString()}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.id);
        protokoll.clear();
        frm->Editor()->SelectObject(f.id, 1);
        schliessen();
        M("mnuProjektDrucken")->trigger();
        EXPECT_EQ(protokoll, QStringList({QStringLiteral("Init"), QStringLiteral("sPageID ") + f.key,
                                          QStringLiteral("gezeigt")}));
    }
    // An Init that fails ends the command without showing anything.
    init = false;
    protokoll.clear();
    M("mnuProjektDrucken")->trigger();
    EXPECT_EQ(protokoll, QStringList{QStringLiteral("Init")});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(Hauptfenster, HiddenXxxShowsTheProjectDataWindowUnpreparedAndItsOkChangesNothing)
{
    const QString datei = LeereProjektdatei();
    OeffneProjekt(datei);
    bool gezeigt = false;
    QObject kontext;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        gezeigt = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Projektdaten"));
        // Ok of the unprepared window closes it: no file dialog, no file operation.
        auto *ok = w->findChild<QPushButton *>(QStringLiteral("cmdOk"));
        ASSERT_NE(ok, nullptr);
        ok->click();
        EXPECT_FALSE(w->isVisible());
    });
    M("mnuProjektDaten")->trigger();
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(kxp::Projektdatenbank().Pfad, datei);
    EXPECT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

// The other commands that write into the open project's file, with the file made write-protected
// while it is open (the permission bits decide, for the superuser too): the plan import (refused
// when it starts, and in its window when the file was protected while the window stood), deleting
// a plan in the plan chooser, and OK in the project-data window. Each gives the gate's message,
// which names the file; nothing is written; a window stays open with what was typed; the plan in
// the editor stays open and changed.
TEST_F(Hauptfenster, EveryWriterLeavesAProjectFileProtectedWhileOpenAlone)
{
    const QString datei = LeereProjektdatei();
    OeffneProjekt(datei);
    PlanZeile(5, QStringLiteral("Halle"), QStringLiteral("2024-01-01 10:00:00"));
    PlanZeile(6, QStringLiteral("Werkstatt"), QStringLiteral("2024-01-02 10:00:00"));
    kxpgrid::SetzeAktuelleProjektID(5);
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
    const QString quelle = LeereProjektdatei(QStringLiteral("Kollege.sqlite"));
    KollegenPlan(quelle);
    const QString sperre = QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nist schreibgeschützt: ");
    QByteArray vorher;
    // After each command: the gate's message last, the file as it was, the plan still open.
    const auto nichtsGeschrieben = [&](int meldungenErwartet) {
        ASSERT_EQ(meldungen.Anfragen.size(), meldungenErwartet) << meldungen.Texte().join(QStringLiteral(" | ")).toStdString();
        EXPECT_TRUE(meldungen.Anfragen.back().Text.startsWith(sperre)) << meldungen.Anfragen.back().Text.toStdString();
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_EQ(kxpgrid::AktuelleProjektID(), 5);
        EXPECT_TRUE(frm->Editor()->Changed());
        meldungen.Anfragen.clear();
    };

    // The import window stands while the file becomes protected; "Importieren" is refused, the
    // window stays.
    LesendesArchiv lesend;
    kxpgrid::SetzeProjekt(&lesend);
    bool offenGeblieben = false;
    {
        QObject zeit;
        kxptest::BeiModalemFenster(&zeit, [&](QWidget *w) {
            Schreibschutz(datei);
            vorher = Inhalt(datei);
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOpen")), Qt::LeftButton);
            offenGeblieben = w->isVisible();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        frm->Editor()->Changed(true);
        dateien = {quelle};
        M("mnuAnlagenplanImport")->trigger();
    }
    EXPECT_TRUE(offenGeblieben);
    nichtsGeschrieben(1);
    // Protected already: the import is refused before it asks for the source.
    {
        QObject zeit;
        kxptest::BeiModalemFenster(&zeit, [](QWidget *w) {
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOpen")), Qt::LeftButton);
        });
        dateien = {quelle};
        M("mnuAnlagenplanImport")->trigger();
    }
    EXPECT_EQ(dateien, QStringList{quelle});
    nichtsGeschrieben(1);

    // "Löschen" in the plan chooser (F3): refused before the question is asked; both plans stay in
    // the list.
    clsVTRQProjekt echt;
    kxpgrid::SetzeProjekt(&echt);
    QStringList liste;
    offenGeblieben = false;
    {
        QObject zeit;
        kxptest::BeiModalemFenster(&zeit, [&](QWidget *w) {
            auto *grid = w->findChild<QTableWidget *>(QStringLiteral("grid"));
            ASSERT_NE(grid, nullptr);
            for (int z = 0; z < grid->rowCount(); ++z)
                if (grid->item(z, 0)->text() == QStringLiteral("Werkstatt"))
                    grid->setCurrentCell(z, 0);
            meldungen.Antworte(kxp::MsgAntwort::Ja); // the delete question, should it come
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdDel")), Qt::LeftButton);
            offenGeblieben = w->isVisible();
            for (int z = 0; z < grid->rowCount(); ++z)
                liste << grid->item(z, 0)->text();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
        });
        frm->Editor()->Changed(false); // no save prompt before the chooser
        M("mnuAnlagenplanVerwaltung")->trigger();
        frm->Editor()->Changed(true);
    }
    EXPECT_TRUE(offenGeblieben);
    liste.sort();
    EXPECT_EQ(liste, QStringList({"Halle", "Werkstatt"}));
    nichtsGeschrieben(1);

    // OK in the project data: refused, the window stays with the typed name.
    QString getippt;
    offenGeblieben = false;
    {
        QObject zeit;
        kxptest::BeiModalemFenster(&zeit, [&](QWidget *w) {
            auto *name = w->findChild<QLineEdit *>(QStringLiteral("Projektname"));
            ASSERT_NE(name, nullptr);
            name->setText(QStringLiteral("Neubau Süd"));
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdOk")), Qt::LeftButton);
            offenGeblieben = w->isVisible();
            getippt = name->text();
            QTest::mouseClick(w->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen")), Qt::LeftButton);
        });
        M("mnuAnlagenplanDeckblatt")->trigger();
    }
    EXPECT_TRUE(offenGeblieben);
    EXPECT_EQ(getippt, QStringLiteral("Neubau Süd"));
    nichtsGeschrieben(1);
    kxpgrid::SetzeProjekt(&archiv);
}

#include "test_hauptfenster.moc"
