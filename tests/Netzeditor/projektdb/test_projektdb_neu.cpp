// A new project file from the empty project file.
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "projektdb_hilfe.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kxp;
using namespace projektdbtest;

namespace {

class ProjektDbNeu : public ::testing::Test {
protected:
    void TearDown() override
    {
        Projektdatenbank().Verbindung.Schliessen();
        Projektdatenbank().Pfad.clear();
    }

    // Puts an older empty project file into the user's Datenbank folder, where it is taken first.
    void legeBenutzerVorlageAn(const AlteDatei &a)
    {
        QDir().mkpath(GlobalePfade().strDatenbankPfad);
        LegeAlteDateiAn(GlobalePfade().strDatenbankPfad + QStringLiteral("/RuvozoRor.sqlite"), a);
    }

    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
};

} // namespace

TEST_F(ProjektDbNeu, NameBekommtDieEndungUndDieDateiWirdGeoeffnet)
{
    struct Fall {
        const char *Name, *Datei;
    };
    for (const Fall &f : {Fall{"Neu", "Neu.sqlite"}, Fall{"Neu.SQLITE", "Neu.SQLITE.sqlite"}, Fall{"Haus.sqlite", "Haus.sqlite"},
                          Fall{"Plan.mdb", "Plan.mdb.sqlite"}}) {
        SCOPED_TRACE(f.Name);
        const QString ziel = env.Datei(QString::fromLatin1(f.Datei));
        ASSERT_TRUE(KopiereLeereDatenbank(env.Datei(QString::fromLatin1(f.Name))));
        EXPECT_TRUE(Projektdatenbank().Verbindung.IstOffen());
        EXPECT_FALSE(Projektdatenbank().Verbindung.NurLesen());
        EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), ziel);
        EXPECT_EQ(Projektdatenbank().Pfad, ziel);
        EXPECT_EQ(Inhalt(ziel), Inhalt(Vorlage()));
        // The project connection can write into the new file.
        EXPECT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung,
                                  QStringLiteral("INSERT INTO Projekt (ModulID, Erstellt) VALUES ('VORAVEV', '2026-12-14T06:00:00')")));
    }
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

TEST_F(ProjektDbNeu, VorhandeneDateiWirdUeberschriebenUndAlteVerbindungGeschlossen)
{
    const QString ziel = env.Datei(QStringLiteral("Haus.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(ziel));
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID) VALUES ('VORAVEV')")));
    EXPECT_EQ(Zeilen(ziel, QStringLiteral("SELECT count(*) FROM Projekt")), (QList<QVariantList>{{1}}));

    // The project connection is open on the file while it is replaced.
    ASSERT_TRUE(KopiereLeereDatenbank(ziel));
    EXPECT_EQ(Zeilen(ziel, QStringLiteral("SELECT count(*) FROM Projekt")), (QList<QVariantList>{{0}}));
    EXPECT_EQ(PruefeProgrammNameInDB(ziel), dbIstProjektdatei);

    const QString zweite = env.Datei(QStringLiteral("Zweite"));
    ASSERT_TRUE(KopiereLeereDatenbank(zweite));
    EXPECT_EQ(Projektdatenbank().Pfad, zweite + QStringLiteral(".sqlite"));
    EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), zweite + QStringLiteral(".sqlite"));
}

TEST_F(ProjektDbNeu, AeltereVorlageWirdAngeglichen)
{
    legeBenutzerVorlageAn({QStringLiteral("2.9.5"), QStringLiteral("2.9.5"), {}, {}});
    const QString ziel = env.Datei(QStringLiteral("Neu.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu"))));
    EXPECT_EQ(Projektdatenbank().Pfad, ziel);
    EXPECT_EQ(GibMirDBVersion(ziel), QStringLiteral("4.1.1"));
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    // The template itself stays as it is.
    EXPECT_EQ(GibMirDBVersion(GlobalePfade().strDatenbankPfad + QStringLiteral("/RuvozoRor.sqlite")), QStringLiteral("2.9.5"));
}

TEST_F(ProjektDbNeu, VorlageDerZweitenGenerationOeffnetDieKopie)
{
    legeBenutzerVorlageAn({QStringLiteral("1.9.0"), QStringLiteral("1.9.0"), {}, {}});
    ASSERT_TRUE(KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu"))));
    const QString kopie = env.Datei(QStringLiteral("Neu_V3.sqlite"));
    EXPECT_EQ(Projektdatenbank().Pfad, kopie);
    EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), kopie);
    EXPECT_EQ(GibMirDBVersion(kopie), QStringLiteral("4.1.1"));
    EXPECT_EQ(GibMirDBVersion(env.Datei(QStringLiteral("Neu.sqlite"))), QStringLiteral("1.9.0"));
    EXPECT_EQ(msg.Anfragen.size(), 1);
}

TEST_F(ProjektDbNeu, AbgelehnteKopieEndetOhneMeldung)
{
    legeBenutzerVorlageAn({QStringLiteral("1.0.5"), QStringLiteral("1.0.5"), {}, {}});
    msg.Antworte(MsgAntwort::Nein);
    SkriptFehlerPartner partner;
    EXPECT_FALSE(KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu"))));
    EXPECT_TRUE(partner.Aufrufe.isEmpty());
    EXPECT_EQ(msg.Anfragen.size(), 1);
    EXPECT_FALSE(Projektdatenbank().Verbindung.IstOffen());
}

// A failed upgrade is reported with the step that failed; "next" opens the file anyway, "leave"
// ends without a project connection.
TEST_F(ProjektDbNeu, FehlgeschlageneAngleichungGehtAnDieFehlerkomponente)
{
    legeBenutzerVorlageAn({QStringLiteral("2.9.7"), QStringLiteral("2.9.7"), {},
                           [](const DbVerbindung &c) { Ausfuehren(c, {QStringLiteral("DROP TABLE Motorschutz")}); }});
    for (const short antwort : {short(2), short(1)}) {
        SCOPED_TRACE(antwort);
        SkriptFehlerPartner partner;
        partner.Antworten << 2 << antwort; // the upgrade itself is left, then the copy's answer
        const bool ok = KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu")));
        ASSERT_EQ(partner.Aufrufe.size(), 2);
        EXPECT_EQ(partner.Aufrufe[0].Proc, QStringLiteral("PruefeDB"));
        EXPECT_TRUE(partner.Aufrufe[0].Beschreibung.contains(QStringLiteral("Motorschutz")));
        EXPECT_EQ(partner.Aufrufe[1].Modul, QStringLiteral("modRQNetz"));
        EXPECT_EQ(partner.Aufrufe[1].Proc, QStringLiteral("KopiereLeereDatenbank"));
        EXPECT_EQ(partner.Aufrufe[1].Nummer, -1001);
        EXPECT_EQ(partner.Aufrufe[1].Beschreibung, QStringLiteral("Angleichung der Datenbank auf Version 4.0.0 ist fehlgeschlagen"));
        EXPECT_EQ(ok, antwort == 1);
        EXPECT_EQ(Projektdatenbank().Verbindung.IstOffen(), antwort == 1);
        EXPECT_EQ(GibMirDBVersion(env.Datei(QStringLiteral("Neu.sqlite"))), QStringLiteral("2.9.7"));
    }
}

TEST_F(ProjektDbNeu, FehlendeVorlageGehtAnDieFehlerkomponente)
{
    // A program folder without data files and no copy in the user's folder.
    InitPfade(env.Datei(QStringLiteral("programm")), env.Pfad());
    SkriptFehlerPartner partner;
    EXPECT_FALSE(KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu"))));
    ASSERT_EQ(partner.Aufrufe.size(), 1);
    EXPECT_EQ(partner.Aufrufe[0].Proc, QStringLiteral("KopiereLeereDatenbank"));
    EXPECT_TRUE(partner.Aufrufe[0].Beschreibung.contains(QStringLiteral("RuvozoRor.sqlite")));
    EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("Neu.sqlite"))));
    EXPECT_FALSE(Projektdatenbank().Verbindung.IstOffen());
    EXPECT_TRUE(Projektdatenbank().Pfad.isEmpty());
}

// A path longer than SQLite takes fails with one message before anything is copied.
TEST_F(ProjektDbNeu, ZuLangerPfadEineMeldungUndKeineKopie)
{
    QString ordner = env.Pfad();
    while (ordner.toUtf8().size() <= kMaxDbPfadBytes)
        ordner += QLatin1Char('/') + QString(120, QLatin1Char('o'));
    ASSERT_TRUE(QDir().mkpath(ordner));
    SkriptFehlerPartner partner;
    EXPECT_FALSE(KopiereLeereDatenbank(ordner + QStringLiteral("/Neu")));
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("zu lang"))) << msg.Anfragen[0].Text.toStdString();
    EXPECT_TRUE(partner.Aufrufe.isEmpty());
    EXPECT_TRUE(QDir(ordner).isEmpty());
    EXPECT_FALSE(Projektdatenbank().Verbindung.IstOffen());

    // Opening such a path says the same, once.
    msg.Anfragen.clear();
    DbVerbindung cnn;
    EXPECT_FALSE(OeffneJetDatenbank(ordner + QStringLiteral("/Neu.sqlite"), cnn, {}, {}, {}, false));
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("zu lang")));
}
