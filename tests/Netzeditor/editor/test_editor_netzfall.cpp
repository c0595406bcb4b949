// The editor's Speichern and Laden on a project file: the plan comes back as it was saved, the
// editor ends in its normal state, and a load that fails leaves the open plan untouched.
#include "../netzfall/NetzfallFixture.h"
#include "../projektdb/projektdb_hilfe.h"
#include "EditorFixture.h"
#include "clsNetzfall.h"
#include "modProjektDB.h"

#include <QFile>

using namespace edtest;

namespace {

class EditorNetzfallTest : public EditorTest {
protected:
    kxptest::TempUmgebung env;
    projektdbtest::SkriptFehlerPartner err;
    QString datei;

    void SetUp() override
    {
        EditorTest::SetUp();
        datei = env.Datei(QStringLiteral("Haus.sqlite"));
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, kxp::Projektdatenbank().Verbindung, false));
    }
    void TearDown() override
    {
        kxp::Projektdatenbank().Verbindung.Schliessen();
        EditorTest::TearDown();
    }
    qint32 NeuesProjekt()
    {
        projektdbtest::Ausfuehren(kxp::Projektdatenbank().Verbindung,
                                  {QStringLiteral("INSERT INTO Projekt (ModulID, Gewerbebau) VALUES ('VORAVEV', 0)")});
        return projektdbtest::Zeilen(datei, QStringLiteral("SELECT MAX(ProjektID) FROM Projekt")).at(0).at(0).toInt();
    }
};

TEST_F(EditorNetzfallTest, GespeicherterPlanKommtMitDemEditorImGrundzustandZurueck)
{
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    const qint32 projekt = NeuesProjekt();
    ctl->Changed(true);
    ASSERT_TRUE(ctl->Speichern(projekt));
    EXPECT_FALSE(ctl->Changed());
    const qint32 fall = kxp::clsNetzfall::NetzfallID(kxp::Projektdatenbank().Verbindung, projekt);
    ASSERT_GT(fall, 0);
    // The stored case as the network-case class reads it back (layout sizes as the load derives them).
    const auto gelesen = kxp::clsNetzfall(kxp::Projektdatenbank().Verbindung).Laden(fall);
    ASSERT_TRUE(gelesen);
    const std::string vorher = netzfalltest::Abbild(*gelesen.Netz);

    // Change the open plan, select something, then load the stored case over it.
    N().GetObjectByID(2, false)->Name(QStringLiteral("geändert"));
    // A free bill-of-materials line typed for the changed, unsaved plan.
    projektdbtest::Ausfuehren(kxp::Projektdatenbank().Verbindung,
                              {QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung) VALUES (0, 'frei')")});
    ctl->SelectObject(2, 0);
    ctl->Changed(true);
    host.zoom.clear();
    host.heliox.clear();
    ASSERT_TRUE(ctl->Laden(fall));

    EXPECT_EQ(netzfalltest::Abbild(N()), vorher);
    EXPECT_EQ(kxpgrid::AktuellesNetz(), ctl->Netz());
    EXPECT_EQ(projektdbtest::Zeilen(datei, QStringLiteral("SELECT COUNT(*) FROM STUECKLISTE WHERE ProjektID = 0")).at(0).at(0).toInt(), 0);
    EXPECT_EQ(ctl->intModus, MODUS_NETZ);
    EXPECT_FALSE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    qint32 id = 0, zusatz = 0;
    ctl->GetSelectObject(id, zusatz);
    EXPECT_EQ(id, -1);
    ASSERT_FALSE(host.heliox.empty());
    EXPECT_FALSE(host.heliox.back());
    // The fit raises 0 for the full view, unless it stopped at a limit and raised 50 or 300 itself.
    ASSERT_FALSE(host.zoom.empty());
    const qint32 z = host.zoom.back();
    EXPECT_TRUE(z == 0 || z == 50 || z == 300) << z;
    EXPECT_TRUE(ctl->pbNetz->isVisible());

    // A new element's ID lies above every loaded one.
    qint32 hoechste = 0;
    for (const auto &o : N().colObjects)
        hoechste = std::max(hoechste, o->ID());
    EXPECT_GT(N().CreateObject(KlassenID::Verbraucher, QString(), 0, true)->ID(), hoechste);
}

TEST_F(EditorNetzfallTest, FehlgeschlagenesLadenLaesstDenOffenenPlan)
{
    N().DeleteAll();
    beispiel::MittleresNetz(N());
    const std::string vorher = netzfalltest::Abbild(N());
    clsNetz *netz = ctl->Netz();
    ctl->Changed(true);

    EXPECT_FALSE(ctl->Laden(4711)); // no such case
    EXPECT_EQ(ctl->Netz(), netz);
    EXPECT_EQ(netzfalltest::Abbild(N()), vorher);
    EXPECT_TRUE(ctl->Changed());
    EXPECT_EQ(ctl->intModus, MODUS_NETZ);
    EXPECT_TRUE(ctl->pbNetz->isVisible());
}

TEST_F(EditorNetzfallTest, FehlgeschlagenesSpeichernLaesstDenPlanGeaendert)
{
    const qint32 projekt = NeuesProjekt();
    ctl->Changed(true);
    kxp::Projektdatenbank().Verbindung.Schliessen();
    err.Antworten = {2};
    EXPECT_FALSE(ctl->Speichern(projekt));
    EXPECT_TRUE(ctl->Changed());
}

} // namespace
