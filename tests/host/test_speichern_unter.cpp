// "Speichern unter..." of the project: the new file gets the open plan's record without a dialog
// when the plan had one, through the plan-record dialog when it had none, and no record at all
// when that dialog is cancelled.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "IfrmDeckblatt.h"
#include "clsStueckliste.h"
#include "ctlNetz.h"
#include "frmDeckblatt.h"
#include "frmSpannungsfall.h"
#include "Tastenkuerzel.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <functional>
#include <tuple>

namespace {

using hosttest::HostTest;

// The project-data window of the save-as: it creates the new file from the empty one.
class DeckblattSpeichernUnter : public IfrmDeckblatt {
public:
    QString datei;
    bool ok = true;
    // The window ends without OK after it made the new file (its cover-sheet write failed, then
    // "Abbrechen").
    bool abbrechenNachAnlegen = false;
    // Runs on the new file, opened as the project, before the window closes.
    std::function<void()> nachAnlegen;
    // The project connection's opening on the file it made.
    QString oeffnung;
    QDialog dlg;
    void Hauptfenster(IHauptfenster *, IctlNetz *) override {}
    bool InitDeckblatt(qint32) override { return false; }
    bool InitNeuesProjekt() override { return true; }
    bool InitSpeichernUnter() override { return true; }
    void Zeigen() override
    {
        if (ok)
            ok = kxp::KopiereLeereDatenbank(datei);
        if (ok)
            oeffnung = kxp::Projektdatenbank().Verbindung.Oeffnung();
        if (ok && nachAnlegen)
            nachAnlegen();
        if (abbrechenNachAnlegen)
            ok = false;
    }
    bool blnDeckblattOk() const override { return ok; }
    QString AngelegteOeffnung() const override { return oeffnung; }
    QDialog *Fenster() override { return &dlg; }
};

class SpeichernUnter : public HostTest {
protected:
    std::unique_ptr<frmSpannungsfall> frm;
    void SetUp() override
    {
        HostTest::SetUp();
        frm = std::make_unique<frmSpannungsfall>();
        frm->Init(nullptr);
    }
    void TearDown() override
    {
        frm.reset();
        HostTest::TearDown();
    }
    static std::optional<kxp::Recordset> Plaene()
    {
        return kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                    QStringLiteral("SELECT ProjektID, Bezeichnung, Kommentar, VDE_neu, Gewerbebau, "
                                                   "Anwender FROM Projekt"),
                                    {});
    }
};

TEST_F(SpeichernUnter, TheNewFileGetsThePlansRecordOrNone)
{
    struct Fall {
        const char *name;
        qint32 planID;         // record of the open plan in the old file (0: none)
        qint32 dialogAntwort;  // what the plan-record dialog returns (0: cancelled)
        int speichernAufrufe;  // calls of that dialog
        int datensaetze;       // plan records in the new file
    };
    const std::vector<Fall> faelle = {
        {"record carried over", 5, 0, 0, 1},
        {"no record, dialog", 0, 9, 1, 1},
        {"no record, cancelled", 0, 0, 1, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString alt = LeereProjektdatei(QStringLiteral("Alt.sqlite"));
        OeffneProjekt(alt);
        ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung, Kommentar, "
                                                      "Anwender, VDE_neu, Gewerbebau) VALUES (5, 'VORAVEV', 'Halle', "
                                                      "'Bauabschnitt 2', 'Muster', 1, 0)")));
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle Nord");
        frm->VDE_neu(false);
        kxpgrid::SetzeGewerbebau(true);
        archiv.Aufrufe.clear();
        archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
            if (f.dialogAntwort > 0)
                EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                               QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                              "VALUES (?, 'VORAVEV', ?)"),
                                               {f.dialogAntwort, name}));
            return f.dialogAntwort;
        };
        const QString neu = umgebung.Datei(QStringLiteral("Neu_%1.sqlite").arg(f.planID + f.dialogAntwort));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            return d;
        });
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        EXPECT_EQ(archiv.Aufrufe.filter(QStringLiteral("Speichern")).size(), f.speichernAufrufe);
        const auto rs = Plaene();
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), f.datensaetze);
        if (f.planID > 0) {
            // Name, edition and plan type from the window; the rest of the record carried over.
            EXPECT_EQ(kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung"))), QStringLiteral("Halle Nord"));
            EXPECT_EQ(kxp::FeldText(rs->Feld(QStringLiteral("Kommentar"))), QStringLiteral("Bauabschnitt 2"));
            EXPECT_EQ(kxp::FeldText(rs->Feld(QStringLiteral("Anwender"))), QStringLiteral("Muster"));
            EXPECT_EQ(rs->Feld(QStringLiteral("VDE_neu")).toInt(), 0);
            EXPECT_EQ(rs->Feld(QStringLiteral("Gewerbebau")).toInt(), 1);
            EXPECT_EQ(kxpgrid::AktuelleProjektID(), rs->Feld(QStringLiteral("ProjektID")).toInt());
            EXPECT_FALSE(frm->Editor()->Changed());
        }
        EXPECT_TRUE(fehler.Aufrufe.empty());
        kxp::Projektdatenbank().Verbindung.Schliessen();
    }
}

// The designations of a plan's free bill-of-materials lines in the order its list shows them.
QStringList FreieZeilen(qint32 plan)
{
    QStringList t;
    const auto rs = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                         QStringLiteral("SELECT Bezeichnung, PositionNr FROM STUECKLISTE WHERE "
                                                        "ProjektID = ? ORDER BY PositionNr, rowid"),
                                         {plan});
    for (int i = 0; rs && i < rs->RecordCount(); ++i)
        t << rs->Zeile(i).value(0).toString() + QLatin1Char(':') + rs->Zeile(i).value(1).toString();
    return t;
}

// The open plan's free bill-of-materials lines go into the new file with it, under its record
// there, in the order its list shows them (by number, equal numbers in the order they were
// stored); the lines of other plans stay behind. So it is when the plan had a record and when it
// had none, and when the file being left was made write-protected while it was open (the rescue
// the protection message recommends): nothing is written into that file then, and nothing is said.
TEST_F(SpeichernUnter, TheOpenPlansFreeLinesGoIntoTheNewFile)
{
    struct Fall {
        const char *name;
        qint32 planID;        // record of the open plan in the old file (0: none)
        qint32 dialogAntwort; // the plan-record dialog's new record (plans without one)
        bool geschuetzt;
    };
    const Fall faelle[] = {
        {"record", 5, 0, false},
        {"record, old file protected", 5, 0, true},
        {"no record", 0, 9, false},
        {"no record, old file protected", 0, 9, true},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString alt = LeereProjektdatei(QStringLiteral("Alt%1.sqlite").arg(++n));
        OeffneProjekt(alt);
        const QString satz = QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (?, ?, ?)");
        for (const auto &[plan, bez, nr] : {std::tuple{f.planID, "Kabelkanal", 9}, std::tuple{f.planID, "Dübel", 8},
                                           std::tuple{f.planID, "Schrauben", 9}, std::tuple{6, "fremd", 8}})
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung, satz, {plan, QString::fromUtf8(bez), nr}));
        ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES (5, "
                                                      "'VORAVEV', 'Halle')")));
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
            EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                          "VALUES (?, 'VORAVEV', ?)"),
                                           {f.dialogAntwort, name}));
            return f.dialogAntwort;
        };
        if (f.geschuetzt)
            ASSERT_TRUE(QFile::setPermissions(alt, QFileDevice::ReadOwner));
        const QByteArray altInhalt = [&] {
            QFile d(alt);
            return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
        }();
        const QString neu = umgebung.Datei(QStringLiteral("Neu%1.sqlite").arg(n));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            return d;
        });
        meldungen.Anfragen.clear();
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        // Nothing is said about the plan and its lines; a plan without a record leaves the old
        // file's plan "Halle" behind, and that is said.
        if (f.planID > 0) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("'Halle'")));
            EXPECT_FALSE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Sonstiges")));
        }
        EXPECT_TRUE(fehler.Aufrufe.empty());
        const qint32 plan = kxpgrid::AktuelleProjektID();
        ASSERT_GT(plan, 0);
        EXPECT_EQ(FreieZeilen(plan), (QStringList{QStringLiteral("Dübel:8"), QStringLiteral("Kabelkanal:9"),
                                                  QStringLiteral("Schrauben:9")}));
        const auto alle = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                               QStringLiteral("SELECT COUNT(*) FROM STUECKLISTE"), {});
        ASSERT_TRUE(alle);
        EXPECT_EQ(alle->Feld(0).toInt(), 3);
        kxp::Projektdatenbank().Verbindung.Schliessen();
        QFile d(alt);
        ASSERT_TRUE(d.open(QIODevice::ReadOnly));
        EXPECT_EQ(d.readAll(), altInhalt);
        QFile::setPermissions(alt, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

// "Anlagenplan > Speichern unter...": the new plan gets a copy of the free lines of the plan the
// editor held, and that plan keeps its own.
TEST_F(SpeichernUnter, PlanSaveAsCopiesTheFreeLines)
{
    OeffneProjekt(LeereProjektdatei());
    ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES (5, "
                                                  "'VORAVEV', 'Halle')")));
    kxpgrid::SetzeAktuelleProjektID(5);
    ASSERT_TRUE(frm->Editor()->Speichern(5));
    for (const auto &[bez, nr] : {std::pair{"Kabelkanal", 7}, std::pair{"Dübel", 6}})
        ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) "
                                                      "VALUES (5, ?, ?)"),
                                       {QString::fromUtf8(bez), nr}));
    archiv.beimSpeichern = [&](qint32 id, bool &, QString &name, bool &) {
        if (id < 0)
            EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                          "VALUES (9, 'VORAVEV', ?)"),
                                           {name}));
        return 9;
    };
    frm->Menue(QStringLiteral("mnuAnlagenplanSpeichernUnter"))->trigger();
    ASSERT_EQ(kxpgrid::AktuelleProjektID(), 9);
    const QStringList erwartet{QStringLiteral("Dübel:6"), QStringLiteral("Kabelkanal:7")};
    EXPECT_EQ(FreieZeilen(9), erwartet);
    EXPECT_EQ(FreieZeilen(5), erwartet);
    // Saved again under its own record, the new plan takes nothing more.
    frm->Menue(QStringLiteral("mnuAnlagenplanSpeichern"))->trigger();
    EXPECT_EQ(FreieZeilen(9), erwartet);
    EXPECT_TRUE(fehler.Aufrufe.empty());
}

// A project file with a saved plan (record 5, named as the record says) and its network case;
// the case id.
qint32 PlanMitFall(frmSpannungsfall &frm, qint32 id, const QString &name)
{
    EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                   QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES (?, "
                                                  "'VORAVEV', ?)"),
                                   {id, name}));
    EXPECT_TRUE(frm.Editor()->Speichern(id));
    const auto rs = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                         QStringLiteral("SELECT VorAvevID FROM VorAvev WHERE ProjektID = ?"), {id});
    return rs && !rs->IsEOF() ? rs->Feld(0).toInt() : -1;
}

void FreieZeilenEinfuegen(qint32 plan, const QStringList &bez)
{
    int nr = 0;
    for (const QString &b : bez)
        EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) "
                                                      "VALUES (?, ?, ?)"),
                                       {plan, b, ++nr}));
}

// The free lines the bill of materials of the open plan shows (the host's record id).
QStringList ListenZeilen(frmSpannungsfall &frm)
{
    kxpgrid::clsStueckliste l;
    l.Projekt(&kxp::Projektdatenbank().Verbindung, kxpgrid::AktuelleProjektID());
    l.Aufbauen(*frm.Editor()->Netz(), QStringLiteral("1"));
    QStringList t;
    for (int i = l.SonstigesZeile() + 1; i < l.Zeilen().Anzahl(); ++i)
        t << l.Zeilen()[i].Spalten[2];
    return t;
}

// Project X: its plan never saved had a free line, whose discard the write-protected file refused
// when the planner began a new plan; the protection is lifted. Then the planner opens project Y
// and saves it under X's name: the new X gets Y's plan with its three free lines, listed and
// saved. Or the planner opens X again: its line of no plan is gone and no new plan lists or saves
// it.
TEST_F(SpeichernUnter, AMarkOnLinesOfNoPlanEndsWithTheConnectionItWasMadeIn)
{
    const QStringList drei{QStringLiteral("Kabelkanal"), QStringLiteral("Dübel"), QStringLiteral("Schrauben")};
    for (const bool ueberschreiben : {true, false}) {
        SCOPED_TRACE(ueberschreiben ? "Y saved as X" : "X opened again");
        const QString y = LeereProjektdatei(QStringLiteral("Y.sqlite"));
        OeffneProjekt(y);
        frm->Editor()->Changed(false);
        const qint32 fall = PlanMitFall(*frm, 5, QStringLiteral("Werkstatt"));
        ASSERT_GT(fall, 0);
        FreieZeilenEinfuegen(5, drei);
        kxp::Projektdatenbank().Verbindung.Schliessen();

        const QString x = LeereProjektdatei(QStringLiteral("X.sqlite"));
        OeffneProjekt(x);
        frm->Menue(QStringLiteral("mnuAnlagenplanNeu"))->trigger();
        FreieZeilenEinfuegen(0, {QStringLiteral("Leerrohr")});
        ASSERT_TRUE(QFile::setPermissions(x, QFileDevice::ReadOwner));
        meldungen.Anfragen.clear();
        frm->Menue(QStringLiteral("mnuAnlagenplanNeu"))->trigger();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("gehören zu keinem Plan mehr")));
        ASSERT_TRUE(QFile::setPermissions(x, QFileDevice::ReadOwner | QFileDevice::WriteOwner));

        // Opening a project: the file chosen, its plan loaded through the archive.
        frmSpannungsfall::SetzeDateiWahl([&](QWidget *, const QString &) { return ueberschreiben ? y : x; });
        archiv.fallID = ueberschreiben ? fall : -1;
        archiv.beimLaden = [&](QString &name, bool &) {
            name = QStringLiteral("Werkstatt");
            return ueberschreiben ? 5 : -1;
        };
        frm->Menue(QStringLiteral("mnuLoad"))->trigger();
        frmSpannungsfall::SetzeDateiWahl({});
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, ueberschreiben ? y : x);
        ASSERT_EQ(kxpgrid::AktuelleProjektID(), ueberschreiben ? 5 : 0);

        if (ueberschreiben) {
            kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
                auto d = std::make_unique<DeckblattSpeichernUnter>();
                d->datei = x;
                return d;
            });
            meldungen.Anfragen.clear();
            frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
            ASSERT_EQ(kxp::Projektdatenbank().Pfad, x);
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            const qint32 plan = kxpgrid::AktuelleProjektID();
            ASSERT_GT(plan, 0);
            EXPECT_EQ(FreieZeilen(plan), (QStringList{QStringLiteral("Kabelkanal:1"), QStringLiteral("Dübel:2"),
                                                      QStringLiteral("Schrauben:3")}));
            EXPECT_EQ(ListenZeilen(*frm), drei);
        } else {
            // The new plan's list and its first save hold no line of no plan.
            EXPECT_TRUE(FreieZeilen(0).isEmpty());
            EXPECT_TRUE(ListenZeilen(*frm).isEmpty());
            archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
                EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                               QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                              "VALUES (7, 'VORAVEV', ?)"),
                                               {name}));
                return 7;
            };
            frm->Menue(QStringLiteral("mnuAnlagenplanSpeichern"))->trigger();
            ASSERT_EQ(kxpgrid::AktuelleProjektID(), 7);
            EXPECT_TRUE(FreieZeilen(7).isEmpty());
            EXPECT_TRUE(FreieZeilen(0).isEmpty());
        }
        EXPECT_TRUE(fehler.Aufrufe.empty());
        archiv.beimLaden = {};
        archiv.beimSpeichern = {};
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
    }
}

// Writes into the new file refused or failed: the planner is told what the new file did not get
// and where it still is, and the window, the host's record id, the editor and the file agree: the
// plan has no record in the new file (none is left there without a network; one that cannot be
// removed is named), it counts as changed, and its list shows the lines the file holds under no
// record.
TEST_F(SpeichernUnter, RefusedWritesIntoTheNewFileAreSaidAndLeaveNoHalfSavedPlan)
{
    enum Sperre { ZeilenAbgewiesen, PlanAbgewiesen, NetzFehlgeschlagen, NetzUndSatzFest };
    struct Fall {
        const char *name;
        qint32 planID; // record of the open plan in the old file (0: none)
        Sperre sperre;
        QStringList imText, nichtImText;
        int zeilenOhneSatz; // free lines under no record in the new file
        int plaene = 0;     // plan records left in the new file
    };
    const QString alt = LeereProjektdatei(QStringLiteral("Alt.sqlite"));
    const QString altZeile = QStringLiteral("\r\n") + alt;
    const QString planNicht = QStringLiteral("Der Anlagenplan 'Halle Nord' wurde nicht in der neuen Datei gespeichert.");
    const QString zeilenNicht =
        QStringLiteral("Die 3 Zeilen unter \"Sonstiges\" der Stückliste des Plans wurden nicht in die neue Datei geschrieben.");
    const QString altStand = QStringLiteral("Sein zuletzt gespeicherter Stand steht weiter in der Datei") + altZeile;
    const QString altZeilen = QStringLiteral("Sie stehen weiter beim Plan in der Datei") + altZeile;
    const QString neuEingeben = QStringLiteral("Geben Sie sie in der Stückliste des Plans neu ein.");
    const std::vector<Fall> faelle = {
        {"lines refused, plan saved before", 5, ZeilenAbgewiesen, {planNicht, altStand, zeilenNicht, altZeilen}, {neuEingeben}, 0},
        {"lines refused, plan never saved", 0, ZeilenAbgewiesen, {planNicht, zeilenNicht, neuEingeben}, {altStand, altZeilen}, 0},
        {"plan record refused", 5, PlanAbgewiesen, {planNicht, altStand}, {zeilenNicht}, 3},
        {"plan's network failed", 5, NetzFehlgeschlagen, {planNicht, altStand}, {zeilenNicht}, 3},
        // The record without a network cannot be removed again: it stays, named, and the plan still
        // has no record in the window.
        {"plan's network failed, record not removable", 5, NetzUndSatzFest,
         {planNicht, altStand,
          QStringLiteral("Die neue Datei führt den Anlagenplan 'Halle Nord' ohne Inhalt; er öffnet sich leer.")},
         {zeilenNicht}, 3, 1},
    };
    // The project connection's check, as the program sets it, and a test's refusal on top.
    std::function<bool(const QString &)> verweigern;
    kxp::Projektdatenbank().Verbindung.SetzeSchreibpruefung([&](const QString &datei) {
        if (verweigern && verweigern(datei))
            return false;
        return kxp::PruefeZielProjektdatei(datei, kxp::ProjektZiel::OffeneDatei);
    });
    // The program's own check again however the test ends (the one above refers to this test).
    const auto pruefungZurueck = qScopeGuard([] {
        kxp::Projektdatenbank().Verbindung.SetzeSchreibpruefung(
            [](const QString &datei) { return kxp::PruefeZielProjektdatei(datei, kxp::ProjektZiel::OffeneDatei); });
    });
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        verweigern = {};
        QFile::remove(alt);
        ASSERT_EQ(LeereProjektdatei(QStringLiteral("Alt.sqlite")), alt);
        OeffneProjekt(alt);
        frm->Editor()->Changed(false);
        frm->Menue(QStringLiteral("mnuAnlagenplanNeu"))->trigger();
        if (f.planID > 0) {
            ASSERT_GT(PlanMitFall(*frm, f.planID, QStringLiteral("Halle")), 0);
        }
        FreieZeilenEinfuegen(f.planID, {QStringLiteral("Kabelkanal"), QStringLiteral("Dübel"), QStringLiteral("Schrauben")});
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle Nord");
        frm->Editor()->Changed(false);
        archiv.Aufrufe.clear();
        const QString neu = umgebung.Datei(QStringLiteral("Neu%1.sqlite").arg(++n));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            d->nachAnlegen = [&] {
                const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
                switch (f.sperre) {
                case ZeilenAbgewiesen:
                    verweigern = [&](const QString &datei) { return datei == neu; };
                    break;
                case PlanAbgewiesen:
                    // Every write once the carried lines are in the file.
                    verweigern = [](const QString &) {
                        const auto rs = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                                             QStringLiteral("SELECT COUNT(*) FROM STUECKLISTE"), {});
                        return rs && rs->Feld(0).toInt() > 0;
                    };
                    break;
                case NetzUndSatzFest:
                    EXPECT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TRIGGER satz_fest BEFORE DELETE ON "
                                                                       "Projekt BEGIN SELECT RAISE(ABORT, 'fest'); END")));
                    [[fallthrough]];
                case NetzFehlgeschlagen:
                    EXPECT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TRIGGER kein_fall BEFORE INSERT ON "
                                                                       "VorAvev BEGIN SELECT RAISE(ABORT, 'voll'); END")));
                    break;
                }
            };
            return d;
        });
        meldungen.Anfragen.clear();
        fehler.Aufrufe.clear();
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        verweigern = {};
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        // One message of the save-as, the last one.
        EXPECT_FALSE(meldungen.Anfragen.isEmpty());
        const QString text = meldungen.Anfragen.isEmpty() ? QString() : meldungen.Anfragen.last().Text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die neue Projektdatei\r\n") + neu)) << text.toStdString();
        for (const QString &t : f.imText)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString &t : f.nichtImText)
            EXPECT_FALSE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        EXPECT_TRUE(!meldungen.Anfragen.isEmpty() && meldungen.Anfragen.last().Symbol == kxp::MsgSymbol::Warnung);
        EXPECT_EQ(fehler.Aufrufe.size(), f.sperre == NetzFehlgeschlagen || f.sperre == NetzUndSatzFest ? 1 : 0);
        // Host, editor, list and file: no record in the new file, the plan changed, its lines
        // (where the file took them) under no record.
        EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
        EXPECT_TRUE(frm->Editor()->Changed());
        const auto plaene = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                                 QStringLiteral("SELECT COUNT(*) FROM Projekt"), {});
        ASSERT_TRUE(plaene);
        EXPECT_EQ(plaene->Feld(0).toInt(), f.plaene);
        EXPECT_EQ(FreieZeilen(0).size(), f.zeilenOhneSatz);
        EXPECT_EQ(ListenZeilen(*frm).size(), f.zeilenOhneSatz);
        EXPECT_FALSE(frm->windowTitle().contains(QStringLiteral("[")));
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
    }
}

// A save-as of a project of three plans: the new file holds the open plan, and one message names
// the plans that stayed in the old file and says how to bring them over. A plan never saved
// leaves all three behind.
TEST_F(SpeichernUnter, ThePlansLeftInTheOldFileAreNamed)
{
    struct Fall {
        const char *name;
        qint32 planID;
        QStringList genannt, nichtGenannt;
    };
    const std::vector<Fall> faelle = {
        {"plan 'Halle' open", 5, {"'Büro'", "'Lager'"}, {"'Halle'"}},
        {"plan never saved open", 0, {"'Halle'", "'Büro'", "'Lager'"}, {}},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        const QString alt = LeereProjektdatei(QStringLiteral("Drei%1.sqlite").arg(++n));
        OeffneProjekt(alt);
        for (const auto &[id, name] : {std::pair{5, "Halle"}, std::pair{6, "Büro"}, std::pair{7, "Lager"}})
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) VALUES "
                                                          "(?, 'VORAVEV', ?)"),
                                           {id, QString::fromUtf8(name)}));
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
        archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
            EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                          "VALUES (1, 'VORAVEV', ?)"),
                                           {name}));
            return 1;
        };
        const QString neu = umgebung.Datei(QStringLiteral("DreiNeu%1.sqlite").arg(n));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            return d;
        });
        meldungen.Anfragen.clear();
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        const auto rs = Plaene();
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 1);
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        const QString text = meldungen.Anfragen[0].Text;
        for (const QString &t : f.genannt)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        for (const QString &t : f.nichtGenannt)
            EXPECT_FALSE(text.contains(t)) << t.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + alt + QStringLiteral("\r\n")));
        EXPECT_TRUE(text.contains(QStringLiteral("'Anlagenplan > Import'")));
        EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
        EXPECT_TRUE(fehler.Aufrufe.empty());
        kxp::Projektdatenbank().Verbindung.Schliessen();
    }
}

// The project-data window made the new file, could not write its cover sheet and was left with
// "Abbrechen": the project is the new file, and the plan goes into it as after OK. Host, editor,
// list, title and plan menu show the plan of the new file under its record there; one message says
// that the project data are missing; a free line typed afterwards is stored with that record.
TEST_F(SpeichernUnter, AWindowEndedWithoutOkAfterMakingTheFileLeavesThePlanInTheNewFile)
{
    struct Fall {
        const char *name;
        qint32 planID;        // record of the open plan in the old file (0: none)
        qint32 dialogAntwort; // the plan-record dialog's new record (plans without one)
    };
    const Fall faelle[] = {{"plan saved before", 5, 0}, {"plan never saved", 0, 9}};
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        OeffneProjekt(LeereProjektdatei(QStringLiteral("OhneOk%1.sqlite").arg(++n)));
        frm->Editor()->Changed(false);
        if (f.planID > 0) {
            ASSERT_GT(PlanMitFall(*frm, f.planID, QStringLiteral("Halle Nord")), 0);
        }
        FreieZeilenEinfuegen(f.planID, {QStringLiteral("Kabelkanal"), QStringLiteral("Dübel")});
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle Nord");
        archiv.beimSpeichern = [&](qint32, bool &, QString &name, bool &) {
            EXPECT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("INSERT INTO Projekt (ProjektID, ModulID, Bezeichnung) "
                                                          "VALUES (?, 'VORAVEV', ?)"),
                                           {f.dialogAntwort, name}));
            return f.dialogAntwort;
        };
        const QString neu = umgebung.Datei(QStringLiteral("OhneOkNeu%1.sqlite").arg(n));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            d->abbrechenNachAnlegen = true;
            return d;
        });
        meldungen.Anfragen.clear();
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        const qint32 plan = kxpgrid::AktuelleProjektID();
        const auto rs = Plaene();
        ASSERT_TRUE(rs);
        ASSERT_EQ(rs->RecordCount(), 1);
        EXPECT_EQ(rs->Feld(QStringLiteral("ProjektID")).toInt(), plan);
        EXPECT_EQ(kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung"))), QStringLiteral("Halle Nord"));
        EXPECT_FALSE(frm->Editor()->Changed());
        EXPECT_EQ(ListenZeilen(*frm), (QStringList{QStringLiteral("Kabelkanal"), QStringLiteral("Dübel")}));
        EXPECT_TRUE(frm->windowTitle().endsWith(QStringLiteral("[Halle Nord]"))) << frm->windowTitle().toStdString();
        EXPECT_EQ(frm->Menue(QStringLiteral("mnuAnlagenplanPlan0"))->text(), QStringLiteral("Halle Nord"));
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("Die neue Projektdatei\r\n") + neu));
        EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(
            QStringLiteral("Die Projektdaten des Deckblatts wurden nicht in sie geschrieben.")));
        EXPECT_FALSE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Halle Nord")));
        EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);

        // A free line typed now in the plan's list is stored with the plan's record in the new file.
        kxpgrid::clsStueckliste l;
        l.Projekt(&kxp::Projektdatenbank().Verbindung, kxpgrid::AktuelleProjektID());
        l.Aufbauen(*frm->Editor()->Netz(), QStringLiteral("1"));
        l.ZeileEinfuegen(QStringLiteral("\t\tLeerrohr\tM20\t10\t%1\t\t").arg(l.Zeilen()[l.SonstigesZeile()].Spalten[5]));
        ASSERT_TRUE(l.SonstigesNeu(-1));
        const QStringList zeilen = FreieZeilen(plan);
        ASSERT_EQ(zeilen.size(), 3) << zeilen.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(zeilen.last().startsWith(QStringLiteral("Leerrohr:")));
        const auto alle = kxp::Recordset::Lies(kxp::Projektdatenbank().Verbindung,
                                               QStringLiteral("SELECT COUNT(*) FROM STUECKLISTE"), {});
        ASSERT_TRUE(alle);
        EXPECT_EQ(alle->Feld(0).toInt(), 3);
        EXPECT_TRUE(fehler.Aufrufe.empty());
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
    }
}

// The same for a new project: its window made the new file and was then left without OK. The new
// file is the project, with a new plan of no record in the window, and one message says that the
// project data are missing; the old plan's record id is gone with the old file.
TEST_F(SpeichernUnter, ANewProjectWhoseWindowEndedWithoutOkIsTheOpenProject)
{
    OeffneProjekt(LeereProjektdatei(QStringLiteral("VorNeu.sqlite")));
    frm->Editor()->Changed(false);
    ASSERT_GT(PlanMitFall(*frm, 5, QStringLiteral("Halle")), 0);
    kxpgrid::SetzeAktuelleProjektID(5);
    kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
    const QString neu = umgebung.Datei(QStringLiteral("Neu.sqlite"));
    kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
        auto d = std::make_unique<DeckblattSpeichernUnter>();
        d->datei = neu;
        d->abbrechenNachAnlegen = true;
        return d;
    });
    meldungen.Anfragen.clear();
    frm->Menue(QStringLiteral("mnuDateiNeu"))->trigger();
    ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
    EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
    EXPECT_FALSE(frm->windowTitle().contains(QStringLiteral("[")));
    EXPECT_FALSE(frm->Menue(QStringLiteral("mnuAnlagenplanPlan0"))->isVisible());
    ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("Die neue Projektdatei\r\n") + neu));
    EXPECT_TRUE(
        meldungen.Anfragen[0].Text.contains(QStringLiteral("Die Projektdaten des Deckblatts wurden nicht in sie geschrieben.")));
    EXPECT_TRUE(fehler.Aufrufe.empty());
}

// What else leaves the open plan or its lines out of the new file is said in the one message:
// the plan-record dialog of a plan never saved cancelled (the plan is named, with the plan left
// behind), the free lines of the old file unreadable (reported, and said with where they still
// are).
TEST_F(SpeichernUnter, ThePlanOrLinesLeftOutAreNamed)
{
    struct Fall {
        const char *name;
        qint32 planID;
        bool zeilenUnlesbar;
        QStringList imText;
        int fehlerAufrufe;
    };
    const QString alt = umgebung.Datei(QStringLiteral("Weg.sqlite"));
    const Fall faelle[] = {
        {"record dialog cancelled", 0, false,
         {QStringLiteral("Der Anlagenplan 'Halle Nord' wurde nicht in der neuen Datei gespeichert."),
          QStringLiteral("'Büro'")},
         0},
        {"free lines unreadable", 5, true,
         {QStringLiteral("Die Zeilen unter \"Sonstiges\" der Stückliste des Plans konnten nicht gelesen werden"),
          QStringLiteral("Sie stehen weiter beim Plan in der Datei\r\n") + alt},
         1},
    };
    int n = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(alt);
        ASSERT_EQ(LeereProjektdatei(QStringLiteral("Weg.sqlite")), alt);
        OeffneProjekt(alt);
        frm->Editor()->Changed(false);
        ASSERT_GT(PlanMitFall(*frm, 6, QStringLiteral("Büro")), 0);
        if (f.planID > 0) {
            ASSERT_GT(PlanMitFall(*frm, f.planID, QStringLiteral("Halle Nord")), 0);
        }
        FreieZeilenEinfuegen(f.planID, {QStringLiteral("Kabelkanal")});
        if (f.zeilenUnlesbar)
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("ALTER TABLE STUECKLISTE RENAME TO STUECKLISTE_ALT")));
        kxpgrid::SetzeAktuelleProjektID(f.planID);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle Nord");
        frm->Editor()->Changed(true);
        archiv.beimSpeichern = [](qint32, bool &, QString &, bool &) { return -1; };
        const QString neu = umgebung.Datei(QStringLiteral("WegNeu%1.sqlite").arg(++n));
        kxpgrid::FensterErsatz<IfrmDeckblatt> ersatz([&](QWidget *) {
            auto d = std::make_unique<DeckblattSpeichernUnter>();
            d->datei = neu;
            return d;
        });
        meldungen.Anfragen.clear();
        fehler.Aufrufe.clear();
        frm->Menue(QStringLiteral("mnuDateiSaveAs"))->trigger();
        ASSERT_EQ(kxp::Projektdatenbank().Pfad, neu);
        EXPECT_EQ(fehler.Aufrufe.size(), f.fehlerAufrufe);
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        const QString text = meldungen.Anfragen[0].Text;
        for (const QString &t : f.imText)
            EXPECT_TRUE(text.contains(t)) << t.toStdString() << "\n" << text.toStdString();
        EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
        if (f.planID == 0) {
            // Not saved, the plan stays changed, without a record, its line under none in the new file.
            EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
            EXPECT_TRUE(frm->Editor()->Changed());
            EXPECT_EQ(ListenZeilen(*frm), QStringList{QStringLiteral("Kabelkanal")});
        } else {
            EXPECT_GT(kxpgrid::AktuelleProjektID(), 0);
            EXPECT_FALSE(frm->Editor()->Changed());
        }
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
    }
}

// The file dialogs of the project-data window, one after another: each gets the next name typed
// into its name field and accepted, "" cancels it.
void DateiAntworten(QObject *kontext, QStringList dateien)
{
    kxptest::BeiModalemFenster(kontext, [kontext, dateien](QWidget *w) mutable {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr) << "no file dialog but " << w->metaObject()->className();
        const QString datei = dateien.takeFirst();
        if (datei.isEmpty()) {
            dlg->reject();
        } else {
            dlg->selectFile(datei);
            if (auto *feld = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
                feld->setText(datei);
            static_cast<QDialog *>(dlg)->accept();
        }
        // Only once this dialog is closed, so that the next answer cannot reach it.
        if (!dateien.isEmpty())
            DateiAntworten(kontext, dateien);
    });
}

QByteArray Inhalt(const QString &datei)
{
    QFile f(datei);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// How the project-data window is ended after its refusals.
enum Ende { Abbrechen, Escape, Schliessbox, AltA, EnterAufAbbrechen, EnterAufOkNeueDatei };
struct EndeFall {
    const char *name;
    Ende ende;
    bool gesperrt; // the made file still refuses writes once the window has ended
};

// Save-as and new project with the real project-data window. Its first file is made, but the
// cover sheet cannot be written into it; the second choice is the file the command started from,
// no longer open then. That file is refused with the message for the open project's own file,
// asked about nowhere, and stays byte for byte as it was (its plan "Halle" with it), however the
// window then ends: Abbrechen, Escape, the close box, Alt+A, Enter on Abbrechen, or Enter on OK with
// a third, fresh file. The file the window made last is the open project. A save-as writes the
// plan into it, or (the file still refusing) says in one message that the plan is not there and
// leaves it changed, so that quitting offers it for saving; a new project opens a new plan there.
// Either says in one message that the project data are missing when the window ended without OK.
class StartdateiNieZiel : public SpeichernUnter {
protected:
    void Pruefe(bool neu, const std::vector<EndeFall> &faelle);
};

void StartdateiNieZiel::Pruefe(bool neu, const std::vector<EndeFall> &faelle)
{
    // The project connection's check, as the program sets it, and the test's refusal of the made
    // file on top (a refusal that says nothing: only the gate's messages are counted).
    QString gesperrteDatei;
    kxp::Projektdatenbank().Verbindung.SetzeSchreibpruefung([&](const QString &datei) {
        if (!gesperrteDatei.isEmpty() && datei == gesperrteDatei)
            return false;
        return kxp::PruefeZielProjektdatei(datei, kxp::ProjektZiel::OffeneDatei);
    });
    const auto pruefungZurueck = qScopeGuard([] {
        kxp::Projektdatenbank().Verbindung.SetzeSchreibpruefung(
            [](const QString &datei) { return kxp::PruefeZielProjektdatei(datei, kxp::ProjektZiel::OffeneDatei); });
    });
    const QString offenText = QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.");
    int n = 0;
    for (const EndeFall &f : faelle) {
        SCOPED_TRACE(f.name);
        ++n;
        const QString start = LeereProjektdatei(QStringLiteral("Start%1.sqlite").arg(n));
        const QString gemacht = umgebung.Datei(QStringLiteral("Gemacht%1.sqlite").arg(n));
        const QString dritte = umgebung.Datei(QStringLiteral("Dritte%1.sqlite").arg(n));
        OeffneProjekt(start);
        ASSERT_GT(PlanMitFall(*frm, 5, QStringLiteral("Halle")), 0);
        kxpgrid::SetzeAktuelleProjektID(5);
        kxpgrid::AktuellePlanangaben().AnlagenBezeichnung = QStringLiteral("Halle");
        frm->Editor()->Changed(false);
        const QByteArray startVorher = Inhalt(start);
        gesperrteDatei = gemacht;
        meldungen.Anfragen.clear();
        fehler.Aufrufe.clear();
        QObject kontext; // an answer no window took ends with the case
        bool fensterGesehen = false;
        kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
            auto *d = dynamic_cast<frmDeckblatt *>(w);
            ASSERT_NE(d, nullptr) << "no project-data window but " << w->metaObject()->className();
            fensterGesehen = true;
            d->Feld(QStringLiteral("Projektname"))->setText(QStringLiteral("Werkstatt"));
            auto *ok = d->findChild<QPushButton *>(QStringLiteral("cmdOk"));
            auto *abbrechen = d->findChild<QPushButton *>(QStringLiteral("cmdAbbrechen"));
            // First OK: the file is made and opened, its cover sheet refused; the window stays.
            DateiAntworten(&kontext, {gemacht});
            ok->click();
            ASSERT_TRUE(d->isVisible());
            ASSERT_EQ(kxp::Projektdatenbank().Verbindung.Datei(), gemacht);
            // Second OK: the starting file is refused, the dialog comes again and is cancelled.
            DateiAntworten(&kontext, {start, QString()});
            ok->click();
            ASSERT_TRUE(d->isVisible());
            // The keys go to the window the planner works in.
            QApplication::setActiveWindow(d);
            EXPECT_TRUE(QTest::qWaitForWindowActive(d));
            switch (f.ende) {
            case Abbrechen:
                abbrechen->click();
                break;
            case Escape:
                QTest::keyClick(d, Qt::Key_Escape);
                break;
            case Schliessbox:
                d->close();
                break;
            case AltA:
                kxptest::AltTaste(d->Feld(QStringLiteral("Kunde1")), Qt::Key_A, abbrechen);
                break;
            case EnterAufAbbrechen:
                abbrechen->setFocus();
                QTest::keyClick(abbrechen, Qt::Key_Return);
                break;
            case EnterAufOkNeueDatei:
                DateiAntworten(&kontext, {dritte});
                ok->setFocus();
                QTest::keyClick(ok, Qt::Key_Return);
                break;
            }
            EXPECT_FALSE(d->isVisible()) << "the window did not end";
            if (!f.gesperrt)
                gesperrteDatei.clear();
        });
        frm->Menue(neu ? QStringLiteral("mnuDateiNeu") : QStringLiteral("mnuDateiSaveAs"))->trigger();
        gesperrteDatei.clear();
        ASSERT_TRUE(fensterGesehen);

        // The starting file: refused once, with the open file's message, never asked about, and
        // left as it was.
        const QStringList texte = meldungen.Texte();
        ASSERT_FALSE(texte.isEmpty());
        EXPECT_EQ(texte.first(), offenText);
        EXPECT_EQ(texte.filter(QStringLiteral("überschreiben")).size(), 0) << texte.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(Inhalt(start), startVorher);
        EXPECT_TRUE(fehler.Aufrufe.empty());

        // The file the window made last is the open project.
        const bool mitOk = f.ende == EnterAufOkNeueDatei;
        const QString neueDatei = mitOk ? dritte : gemacht;
        ASSERT_TRUE(kxp::Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(kxp::Projektdatenbank().Verbindung.Datei(), neueDatei);
        EXPECT_EQ(kxp::Projektdatenbank().Pfad, neueDatei);
        const auto plaene = Plaene();
        ASSERT_TRUE(plaene);
        // One message after the refusal, when something is missing: the project data (window
        // ended without OK), the plan (file refusing).
        const QStringList danach = texte.mid(1);
        if (mitOk) {
            EXPECT_TRUE(danach.isEmpty()) << danach.join(QLatin1Char('|')).toStdString();
        } else {
            ASSERT_EQ(danach.size(), 1) << danach.join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(danach[0].startsWith(QStringLiteral("Die neue Projektdatei\r\n") + neueDatei)) << danach[0].toStdString();
            EXPECT_TRUE(danach[0].contains(QStringLiteral("Die Projektdaten des Deckblatts wurden nicht in sie geschrieben.")));
            EXPECT_EQ(danach[0].contains(QStringLiteral("Der Anlagenplan 'Halle' wurde nicht in der neuen Datei gespeichert.")),
                      f.gesperrt);
        }
        if (neu) {
            // A new plan in the new project; "Halle" stays in the starting file.
            EXPECT_EQ(plaene->RecordCount(), 0);
            EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
        } else if (!f.gesperrt) {
            // The plan is in the made file under its record there.
            ASSERT_EQ(plaene->RecordCount(), 1);
            EXPECT_EQ(kxp::FeldText(plaene->Feld(QStringLiteral("Bezeichnung"))), QStringLiteral("Halle"));
            EXPECT_EQ(kxpgrid::AktuelleProjektID(), plaene->Feld(QStringLiteral("ProjektID")).toInt());
            EXPECT_FALSE(frm->Editor()->Changed());
        } else {
            // Not in the made file: no record there, the plan changed, and quitting offers it.
            EXPECT_EQ(plaene->RecordCount(), 0);
            EXPECT_EQ(kxpgrid::AktuelleProjektID(), 0);
            EXPECT_TRUE(frm->Editor()->Changed());
            meldungen.Anfragen.clear();
            meldungen.Antworte(kxp::MsgAntwort::Nein);
            EXPECT_FALSE(frm->SpeichernAbfrage());
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Wollen Sie den aktuellen Anlagenplan speichern?"));
        }
        kxp::Projektdatenbank().Verbindung.Schliessen();
        kxp::Projektdatenbank().Pfad.clear();
    }
}

TEST_F(StartdateiNieZiel, SaveAs)
{
    Pruefe(false, {{"Abbrechen", Abbrechen, false},
                   {"Escape, file refusing", Escape, true},
                   {"close box", Schliessbox, false},
                   {"Alt+A, file refusing", AltA, true},
                   {"Enter on Abbrechen", EnterAufAbbrechen, false},
                   {"Enter on OK with a third file", EnterAufOkNeueDatei, false}});
}

TEST_F(StartdateiNieZiel, NewProject)
{
    Pruefe(true, {{"Abbrechen", Abbrechen, false},
                  {"Escape", Escape, false},
                  {"close box", Schliessbox, false},
                  {"Alt+A", AltA, false},
                  {"Enter on OK with a third file", EnterAufOkNeueDatei, false}});
}

} // namespace
