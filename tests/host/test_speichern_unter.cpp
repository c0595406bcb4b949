// "Speichern unter..." of the project: the new file gets the open plan's record without a dialog
// when the plan had one, through the plan-record dialog when it had none, and no record at all
// when that dialog is cancelled.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "IfrmDeckblatt.h"
#include "ctlNetz.h"
#include "frmSpannungsfall.h"

#include <QDialog>
#include <QFile>
#include <tuple>

namespace {

using hosttest::HostTest;

// The project-data window of the save-as: it creates the new file from the empty one.
class DeckblattSpeichernUnter : public IfrmDeckblatt {
public:
    QString datei;
    bool ok = true;
    QDialog dlg;
    void Hauptfenster(IHauptfenster *, IctlNetz *) override {}
    bool InitDeckblatt(qint32) override { return false; }
    bool InitNeuesProjekt() override { return false; }
    bool InitSpeichernUnter() override { return true; }
    void Zeigen() override
    {
        if (ok)
            ok = kxp::KopiereLeereDatenbank(datei);
    }
    bool blnDeckblattOk() const override { return ok; }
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
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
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

} // namespace
