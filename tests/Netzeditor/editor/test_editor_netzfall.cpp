// The editor's Speichern and Laden on a project file: the plan comes back as it was saved, the
// editor ends in its normal state, and a load that fails leaves the open plan untouched.
#include "../netzfall/NetzfallFixture.h"
#include "../projektdb/projektdb_hilfe.h"
#include "EditorFixture.h"
#include "clsNetzfall.h"
#include "clsStueckliste.h"
#include "FensterRegister.h"
#include "frmZweig.h"
#include "modNetdraw.h"
#include "modProjektDB.h"

#include <QFile>
#include <functional>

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

// Another plan loaded, or a new plan started, while the project's file is write-protected (made so
// while it was open; the permission bits decide, for the superuser too): free bill-of-materials
// lines of the unsaved plan cannot be discarded. The plan changes all the same, and the one message
// names the file and says so; the file is not written. Without such lines a plan change writes
// nothing and says nothing. The lines left in the file belong to no plan: with the protection
// lifted, the list of a plan never saved does not show them, and the next save (of the loaded plan,
// or the first save of the new one) does not take them but removes them.
TEST_F(EditorNetzfallTest, PlanChangeWritesNothingIntoAProtectedFile)
{
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    const qint32 projekt = NeuesProjekt();
    ASSERT_TRUE(ctl->Speichern(projekt));
    const qint32 fall = kxp::clsNetzfall::NetzfallID(kxp::Projektdatenbank().Verbindung, projekt);
    const auto schutz = [&](bool an) {
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup |
                                                     QFileDevice::ReadOther | (an ? QFileDevice::Permissions()
                                                                                   : QFileDevice::WriteOwner)));
    };
    const auto freie = [&](qint32 plan) {
        return projektdbtest::Zeilen(datei, QStringLiteral("SELECT COUNT(*) FROM STUECKLISTE WHERE ProjektID = %1").arg(plan))
            .at(0)
            .at(0)
            .toInt();
    };

    schutz(true);
    QByteArray vorher = projektdbtest::Inhalt(datei);
    meldungen.Anfragen.clear();
    ASSERT_TRUE(ctl->Laden(fall));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(projektdbtest::Inhalt(datei), vorher);
    schutz(false);

    struct Fall {
        const char *was;
        std::function<void()> wechsel;
        std::function<qint32()> speichern; // the plan record the next save writes
    };
    const Fall faelle[] = {
        {"another plan loaded", [&] { ASSERT_TRUE(ctl->Laden(fall)); }, [&] { return projekt; }},
        {"a new plan", [&] { ctl->Init(false); }, [&] { return NeuesProjekt(); }},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        projektdbtest::Ausfuehren(kxp::Projektdatenbank().Verbindung,
                                  {QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung) VALUES (0, 'frei')")});
        schutz(true);
        vorher = projektdbtest::Inhalt(datei);
        N().GetObjectByID(2, false)->Name(QStringLiteral("geändert"));
        meldungen.Anfragen.clear();
        f.wechsel();
        ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        const QString text = meldungen.Anfragen[0].Text;
        EXPECT_TRUE(text.startsWith(QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nist schreibgeschützt")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral("Der Plan wurde trotzdem gewechselt"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("bleiben erhalten"))) << text.toStdString();
        EXPECT_EQ(projektdbtest::Inhalt(datei), vorher);
        EXPECT_EQ(freie(0), 1);
        EXPECT_NE(N().GetObjectByID(2, false)->Name(), QStringLiteral("geändert")); // the plan did change
        schutz(false);

        // The list of a plan never saved shows no free line.
        kxpgrid::clsStueckliste liste;
        liste.Projekt(&kxp::Projektdatenbank().Verbindung, 0);
        liste.Aufbauen(N(), QStringLiteral("1"));
        EXPECT_EQ(liste.Zeilen().Anzahl(), liste.SonstigesZeile() + 1);

        const qint32 plan = f.speichern();
        meldungen.Anfragen.clear();
        ASSERT_TRUE(ctl->Speichern(plan));
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(freie(plan), 0);
        EXPECT_EQ(freie(0), 0);
    }
}

// The branch editor's palette pictures for output 1 of the board `verteilung` of the open plan.
std::vector<QImage> PalettenBilder(clsNetz &netz, qint32 verteilung)
{
    auto fenster = kxpgrid::ErzeugeFenster<IfrmZweig>(nullptr);
    EXPECT_NE(fenster, nullptr);
    if (!fenster)
        return {};
    fenster->Init(&netz, netz.GetObjectByID(verteilung, false), 1);
    auto &f = dynamic_cast<kxpgrid::frmZweig &>(*fenster);
    std::vector<QImage> bilder;
    for (int p = 0; p < kxpgrid::frmZweig::kPalette; ++p)
        bilder.push_back(f.PaletteClassID(p) > 0 ? f.pbE(p)->grab().toImage() : QImage());
    return bilder;
}

// Pixels inside the box's frame that differ from its background (the top-left inner pixel).
int Gezeichnet(const QImage &bild)
{
    int n = 0;
    for (int y = 1; y < bild.height() - 1; ++y)
        for (int x = 1; x < bild.width() - 1; ++x)
            n += bild.pixel(x, y) != bild.pixel(1, 1);
    return n;
}

TEST_F(EditorNetzfallTest, ZweigEditorZeichnetSeineSymboleNachDemLaden)
{
    // Loading a plan builds a new network and ends the old one: the symbols the branch editor draws
    // through the class prototypes stay.
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    const qint32 projekt = NeuesProjekt();
    ctl->Changed(true);
    ASSERT_TRUE(ctl->Speichern(projekt));
    const std::vector<QImage> vorher = PalettenBilder(N(), 2);
    ASSERT_EQ(vorher.size(), static_cast<size_t>(kxpgrid::frmZweig::kPalette));
    for (size_t p = 0; p < vorher.size(); ++p) {
        if (!vorher[p].isNull())
            EXPECT_GT(Gezeichnet(vorher[p]), 30) << "palette " << p;
    }

    clsNetz *alt = ctl->Netz();
    ASSERT_TRUE(ctl->Laden(kxp::clsNetzfall::NetzfallID(kxp::Projektdatenbank().Verbindung, projekt)));
    ASSERT_NE(ctl->Netz(), alt);
    const std::vector<QImage> nachher = PalettenBilder(N(), 2);
    ASSERT_EQ(nachher.size(), vorher.size());
    for (size_t p = 0; p < vorher.size(); ++p)
        EXPECT_TRUE(nachher[p] == vorher[p]) << "palette " << p << ": " << Gezeichnet(nachher[p]) << " pixels drawn";
    EXPECT_TRUE(err.Aufrufe.isEmpty());

    // A symbol that cannot be drawn is reported through the error protocol once painting is over,
    // once per box; the box stays cleared.
    auto fenster = kxpgrid::ErzeugeFenster<IfrmZweig>(nullptr);
    fenster->Init(&N(), N().GetObjectByID(2, false), 1);
    auto &f = dynamic_cast<kxpgrid::frmZweig &>(*fenster);
    modNetdraw::ReleaseSymbolObjects();
    EXPECT_EQ(Gezeichnet(f.pbE(0)->grab().toImage()), 0);
    f.pbE(0)->grab();
    EXPECT_TRUE(err.Aufrufe.isEmpty());
    QCoreApplication::processEvents();
    modNetdraw::InitSymbolObjects();
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("frmZweig"), QStringLiteral("BoxZeichnen")));
    EXPECT_EQ(err.Aufrufe[0].Nummer, 429);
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
