// "Speichern unter..." of the project: the new file gets the open plan's record without a dialog
// when the plan had one, through the plan-record dialog when it had none, and no record at all
// when that dialog is cancelled.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "IfrmDeckblatt.h"
#include "ctlNetz.h"
#include "frmSpannungsfall.h"

#include <QDialog>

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

} // namespace
