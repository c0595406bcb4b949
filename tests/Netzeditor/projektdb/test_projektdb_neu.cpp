// A new project file from the empty project file.
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "projektdb_hilfe.h"
#include "testsupport.h"
#include <QDataStream>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <iterator>
#include <unistd.h>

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

    const QString zweite = env.Datei(QStringLiteral("Zweite"));
    ASSERT_TRUE(KopiereLeereDatenbank(zweite));
    EXPECT_EQ(Projektdatenbank().Pfad, zweite + QStringLiteral(".sqlite"));
    EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), zweite + QStringLiteral(".sqlite"));

    // The project connection is open on the second file while the first is replaced.
    ASSERT_TRUE(KopiereLeereDatenbank(ziel));
    EXPECT_EQ(Zeilen(ziel, QStringLiteral("SELECT count(*) FROM Projekt")), (QList<QVariantList>{{0}}));
    EXPECT_EQ(PruefeProgrammNameInDB(ziel), dbIstProjektdatei);
    EXPECT_EQ(Projektdatenbank().Pfad, ziel);
    EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), ziel);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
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

namespace {

// A file's bytes and permission bits, to see that nothing touched it.
struct Stand {
    QByteArray Bytes;
    QFileDevice::Permissions Rechte;
    bool operator==(const Stand &) const = default;
};
Stand StandVon(const QString &datei) { return {Inhalt(datei), QFile::permissions(datei)}; }

constexpr auto kNurLesen = QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther;
constexpr auto kLesenUndAusfuehren = kNurLesen | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;

QString DateiText(const QString &datei)
{
    return QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nist schreibgeschützt und wird deshalb nicht "
                                                                     "überschrieben.");
}
QString OrdnerText(const QString &ordner, const char *grund)
{
    return QStringLiteral("Im Ordner\r\n") + ordner + QStringLiteral("\r\nkann keine Projektdatei angelegt werden: ") +
           QString::fromUtf8(grund);
}

} // namespace

// A write-protected file is not replaced and a read-only folder takes no new file: one message
// that names the file or folder, no report, nothing written or removed, and the open project
// stays open on its file. The superuser, whom the file system would let write, gets the same.
TEST_F(ProjektDbNeu, GeschuetztesZielBleibtUndDasProjektOffen)
{
    const QString offen = env.Datei(QStringLiteral("Offen.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(offen));
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) "
                                                                            "VALUES ('VORAVEV', 'Halle')")));
    // A colleague's project with a plan, protected against writing.
    const QString kollege = env.Datei(QStringLiteral("Kollege.sqlite"));
    ASSERT_TRUE(QFile::copy(Vorlage(), kollege));
    ASSERT_TRUE(QFile::setPermissions(kollege, QFile::permissions(kollege) | QFileDevice::WriteOwner));
    Ausfuehren(kollege, {QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('VORAVEV', 'Werkstatt')")});
    ASSERT_TRUE(QFile::setPermissions(kollege, kNurLesen));
    // A read-only folder with a writable file in it.
    const QString gesperrt = env.Datei(QStringLiteral("nur-lesen"));
    ASSERT_TRUE(QDir().mkpath(gesperrt));
    const QString alt = gesperrt + QStringLiteral("/Alt.sqlite");
    ASSERT_TRUE(QFile::copy(Vorlage(), alt));
    ASSERT_TRUE(QFile::setPermissions(alt, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(gesperrt, kLesenUndAusfuehren));
    const auto freigeben = qScopeGuard([&] {
        QFile::setPermissions(gesperrt, QFile::permissions(gesperrt) | QFileDevice::WriteOwner);
    });
    const QString fehlt = env.Datei(QStringLiteral("fehlt"));

    struct Fall {
        QString Name, Meldung;
    };
    const Fall faelle[] = {
        {kollege, DateiText(kollege)},
        {env.Datei(QStringLiteral("Kollege")), DateiText(kollege)}, // the name gets its extension first
        {gesperrt + QStringLiteral("/Neu"), OrdnerText(gesperrt, "Der Ordner ist schreibgeschützt.")},
        {alt, OrdnerText(gesperrt, "Der Ordner ist schreibgeschützt.")},
        {fehlt + QStringLiteral("/Neu"), OrdnerText(fehlt, "Der Ordner existiert nicht.")},
    };
    const Stand kollegeVorher = StandVon(kollege), altVorher = StandVon(alt);
    SkriptFehlerPartner partner;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name.toStdString());
        msg.Anfragen.clear();
        EXPECT_FALSE(KopiereLeereDatenbank(f.Name));
        ASSERT_EQ(msg.Anfragen.size(), 1);
        EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(f.Meldung)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
        EXPECT_TRUE(StandVon(kollege) == kollegeVorher);
        EXPECT_TRUE(StandVon(alt) == altVorher);
        EXPECT_EQ(QDir(gesperrt).entryList(QDir::Files), QStringList{QStringLiteral("Alt.sqlite")});
        EXPECT_FALSE(QFileInfo::exists(fehlt));
        ASSERT_TRUE(Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), offen);
        EXPECT_EQ(Projektdatenbank().Pfad, offen);
        EXPECT_EQ(Zeilen(offen, QStringLiteral("SELECT Bezeichnung FROM Projekt")),
                  (QList<QVariantList>{{QStringLiteral("Halle")}}));
    }
}

// Where a new project file may go is decided by the permission bits: the owner and the superuser
// get the same answer for a protected file and a read-only folder, and so does an ordinary user
// whom the files do not belong to (run in a child process when the tests run as the superuser).
// Another user may not replace the owner's file even where the folder would let him remove it.
TEST(ProjektDbZiel, DieRechteEntscheidenFuerJedenBenutzer)
{
    SkriptMeldungen msg;
    // Under /tmp, which every user can reach.
    QTemporaryDir wurzel(QStringLiteral("/tmp/kxp-ziel-XXXXXX"));
    ASSERT_TRUE(wurzel.isValid());
    const QString w = wurzel.path();
    const QString offen = w + QStringLiteral("/offen"), gesperrt = w + QStringLiteral("/gesperrt");
    ASSERT_TRUE(QDir().mkpath(offen) && QDir().mkpath(gesperrt));
    const auto alle = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                      QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther;
    const auto ordnerAlle = alle | QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    struct Datei {
        QString Pfad;
        QFileDevice::Permissions Rechte;
    };
    const Datei dateien[] = {
        {offen + QStringLiteral("/frei.sqlite"), alle},
        {offen + QStringLiteral("/geschuetzt.sqlite"), kNurLesen},
        {offen + QStringLiteral("/eigen.sqlite"), kNurLesen | QFileDevice::WriteOwner},
        {gesperrt + QStringLiteral("/alt.sqlite"), alle},
    };
    for (const Datei &d : dateien) {
        QFile f(d.Pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Pläne");
        f.close();
        ASSERT_TRUE(QFile::setPermissions(d.Pfad, d.Rechte));
    }
    ASSERT_TRUE(QFile::setPermissions(w, kLesenUndAusfuehren | QFileDevice::WriteOwner));
    ASSERT_TRUE(QFile::setPermissions(offen, ordnerAlle));
    ASSERT_TRUE(QFile::setPermissions(gesperrt, kLesenUndAusfuehren));
    const auto freigeben = qScopeGuard([&] { QFile::setPermissions(gesperrt, ordnerAlle); });
    QList<Stand> vorher;
    for (const Datei &d : dateien)
        vorher << StandVon(d.Pfad);

    const QString geschuetzt = DateiText(offen + QStringLiteral("/geschuetzt.sqlite"));
    const QString eigen = DateiText(offen + QStringLiteral("/eigen.sqlite"));
    const QString ordner = OrdnerText(gesperrt, "Der Ordner ist schreibgeschützt.");
    const QString fehlt = OrdnerText(w + QStringLiteral("/fehlt"), "Der Ordner existiert nicht.");
    struct Fall {
        QString Name;
        QString Besitzer, Anderer; // the message for the owner or superuser and for another user ("": none)
    };
    const Fall faelle[] = {
        {offen + QStringLiteral("/neu.sqlite"), {}, {}},
        {offen + QStringLiteral("/frei.sqlite"), {}, {}},
        {offen + QStringLiteral("/geschuetzt.sqlite"), geschuetzt, geschuetzt},
        {offen + QStringLiteral("/eigen.sqlite"), {}, eigen},
        {gesperrt + QStringLiteral("/neu.sqlite"), ordner, ordner},
        {gesperrt + QStringLiteral("/alt.sqlite"), ordner, ordner},
        {w + QStringLiteral("/fehlt/neu.sqlite"), fehlt, fehlt},
    };
    // Each case's answer and the texts of its messages.
    using Antworten = QList<QPair<bool, QStringList>>;
    const auto antworten = [&] {
        Antworten a;
        for (const Fall &f : faelle) {
            SkriptMeldungen m;
            const bool frei = PruefeZielProjektdatei(f.Name);
            a << qMakePair(frei, m.Texte());
        }
        QByteArray roh;
        QDataStream aus(&roh, QIODevice::WriteOnly);
        aus << a;
        return roh;
    };
    const auto pruefe = [&](const QByteArray &roh, QString Fall::*erwartet, const char *wer) {
        Antworten a;
        QDataStream ein(roh);
        ein >> a;
        ASSERT_EQ(size_t(a.size()), std::size(faelle)) << wer;
        for (size_t i = 0; i < std::size(faelle); ++i) {
            const QString &text = faelle[i].*erwartet;
            const auto &[frei, texte] = a[qsizetype(i)];
            SCOPED_TRACE(std::string(wer) + ": " + faelle[i].Name.toStdString());
            EXPECT_EQ(frei, text.isEmpty());
            if (text.isEmpty()) {
                EXPECT_TRUE(texte.isEmpty()) << texte.join(QLatin1Char('|')).toStdString();
            } else {
                ASSERT_EQ(texte.size(), 1);
                EXPECT_TRUE(texte[0].startsWith(text)) << texte[0].toStdString();
            }
        }
    };
    pruefe(antworten(), &Fall::Besitzer, geteuid() == 0 ? "superuser" : "owner");
    if (const auto anderer = AlsGewoehnlicherBenutzer(antworten))
        pruefe(*anderer, &Fall::Anderer, "nobody");
    for (size_t i = 0; i < std::size(dateien); ++i)
        EXPECT_TRUE(StandVon(dateien[i].Pfad) == vorher[int(i)]) << dateien[i].Pfad.toStdString();
    EXPECT_EQ(QDir(offen).entryList(QDir::Files).size(), 3);
    EXPECT_EQ(QDir(gesperrt).entryList(QDir::Files), QStringList{QStringLiteral("alt.sqlite")});
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

namespace {

// A path of exactly `bytes` bytes in UTF-8 whose folder exists.
QString PfadMitBytes(const QString &basis, int bytes)
{
    QString ordner = basis;
    while (ordner.toUtf8().size() < bytes - 140)
        ordner += QLatin1Char('/') + QString(100, QLatin1Char('o'));
    EXPECT_TRUE(QDir().mkpath(ordner));
    const int frei = bytes - int(ordner.toUtf8().size()) - 1 - 7;
    return ordner + QLatin1Char('/') + QString(frei, QLatin1Char('p')) + QStringLiteral(".sqlite");
}

} // namespace

// Every target KopiereLeereDatenbank refuses is refused while the open project is still open: the
// project stays open on its file, unchanged, and its plans can be read through the project
// connection. The name is completed by the case-sensitive rule before any check, so a name ending
// in ".SQLITE" given a second time names the open project's file, not a new one.
TEST_F(ProjektDbNeu, JedeAblehnungLaesstDasOffeneProjektOffen)
{
    const QString gross = env.Datei(QStringLiteral("Anlage.SQLITE"));
    const QString offen = env.Datei(QStringLiteral("Anlage.SQLITE.sqlite"));
    ASSERT_EQ(ProjektdateiName(gross), offen);
    ASSERT_TRUE(KopiereLeereDatenbank(gross));
    ASSERT_EQ(Projektdatenbank().Pfad, offen);
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) "
                                                                            "VALUES ('VORAVEV', 'Halle')")));
    // The same file by another name.
    const QString verweis = env.Datei(QStringLiteral("Verweis.sqlite"));
    ASSERT_TRUE(QFile::link(offen, verweis));
    const QString lang = PfadMitBytes(env.Pfad(), 600);
    ASSERT_EQ(lang.toUtf8().size(), 600);
    const QString ordner = env.Datei(QStringLiteral("x.sqlite"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString kollege = env.Datei(QStringLiteral("Kollege.sqlite"));
    ASSERT_TRUE(QFile::copy(Vorlage(), kollege));
    ASSERT_TRUE(QFile::setPermissions(kollege, kNurLesen));

    const QString offenText = QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.");
    struct Fall {
        QString Name, Meldung;
    };
    const Fall faelle[] = {
        {gross, offenText},
        {offen, offenText},
        {verweis, offenText},
        {lang, QStringLiteral("-2147467259\r\nDer Pfad der Datei ist zu lang (mehr als 512 Bytes):\r\n") + lang},
        {ordner, QStringLiteral("Die Projektdatei\r\n") + ordner +
                     QStringLiteral("\r\nkann nicht angelegt werden: Unter diesem Namen gibt es bereits einen Ordner.")},
        {env.Datei(QStringLiteral("x")), QStringLiteral("Die Projektdatei\r\n") + ordner +
                                             QStringLiteral("\r\nkann nicht angelegt werden: Unter diesem Namen gibt "
                                                            "es bereits einen Ordner.")},
        {kollege, DateiText(kollege)},
    };
    const QByteArray offenVorher = Inhalt(offen);
    const Stand kollegeVorher = StandVon(kollege);
    const QStringList dateienVorher = QDir(env.Pfad()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    SkriptFehlerPartner partner;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name.toStdString());
        msg.Anfragen.clear();
        EXPECT_FALSE(KopiereLeereDatenbank(f.Name));
        ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(f.Meldung)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
        // The open project: open on its file, its plan read through the project connection.
        ASSERT_TRUE(Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), offen);
        EXPECT_EQ(Projektdatenbank().Pfad, offen);
        const auto rs = Recordset::Lies(Projektdatenbank().Verbindung, QStringLiteral("SELECT Bezeichnung FROM Projekt"), {});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_EQ(rs->Feld(0).toString(), QStringLiteral("Halle"));
        // Nothing written, made or removed.
        EXPECT_EQ(Inhalt(offen), offenVorher);
        EXPECT_TRUE(StandVon(kollege) == kollegeVorher);
        EXPECT_TRUE(QFileInfo(ordner).isDir());
        EXPECT_TRUE(QDir(ordner).isEmpty());
        EXPECT_FALSE(QFileInfo::exists(lang));
        EXPECT_EQ(QDir(env.Pfad()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), dateienVorher);
    }
}

// The file a command started from stays refused once it is no longer the open project: with
// another file open (one the command made) and with none open, by its name and by a link to it,
// with the message for the open project's own file; it stays as it was, and a file made by the
// command stays open.
TEST_F(ProjektDbNeu, DieAusgangsdateiBleibtAbgelehnt)
{
    const QString start = env.Datei(QStringLiteral("Start.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(start));
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) "
                                                                            "VALUES ('VORAVEV', 'Halle')")));
    const QString verweis = env.Datei(QStringLiteral("Verweis.sqlite"));
    ASSERT_TRUE(QFile::link(start, verweis));
    const QString gemacht = env.Datei(QStringLiteral("Gemacht.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(gemacht, start));
    const QByteArray vorher = Inhalt(start);
    SkriptFehlerPartner partner;
    for (const bool offen : {true, false}) {
        if (!offen)
            Projektdatenbank().Verbindung.Schliessen();
        for (const QString &name : {start, verweis}) {
            SCOPED_TRACE(std::string(offen ? "made file open, " : "none open, ") + name.toStdString());
            msg.Anfragen.clear();
            EXPECT_FALSE(KopiereLeereDatenbank(name, start));
            ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden."));
            EXPECT_EQ(Inhalt(start), vorher);
            EXPECT_EQ(Projektdatenbank().Verbindung.IstOffen(), offen);
            if (offen) {
                EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), gemacht);
            }
        }
    }
    EXPECT_TRUE(partner.Aufrufe.isEmpty());
}

// The generation copy of an upgrade is a new project file too: it is never made over the open
// project's file nor over a write-protected file. The upgrade ends as refused (no error), after
// the copy question and one message, and nothing is written.
TEST_F(ProjektDbNeu, GenerationsKopieNurWoDasTorSieZulaesst)
{
    const QString offen = env.Datei(QStringLiteral("Haus_V3.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(offen));
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) "
                                                                            "VALUES ('VORAVEV', 'Halle')")));
    const QString werk = env.Datei(QStringLiteral("Werk_V3.sqlite"));
    ASSERT_TRUE(QFile::copy(Vorlage(), werk));
    ASSERT_TRUE(QFile::setPermissions(werk, kNurLesen));
    struct Fall {
        QString Datei, Meldung;
    };
    const Fall faelle[] = {
        {env.Datei(QStringLiteral("Haus.sqlite")), QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.")},
        {env.Datei(QStringLiteral("Werk.sqlite")), DateiText(werk)},
    };
    const QByteArray offenVorher = Inhalt(offen);
    const Stand werkVorher = StandVon(werk);
    SkriptFehlerPartner partner;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Datei.toStdString());
        LegeAlteDateiAn(f.Datei, {QStringLiteral("1.9.0"), QStringLiteral("1.9.0"), {}, {}});
        const QByteArray vorher = Inhalt(f.Datei);
        msg.Anfragen.clear();
        msg.Antworte(MsgAntwort::Ja);
        msg.Antworte(MsgAntwort::Ja);
        QString datei = f.Datei, schritt;
        bool fehler = true;
        EXPECT_FALSE(PruefeDB(datei, QStringLiteral("1.9.0"), schritt, fehler));
        EXPECT_FALSE(fehler);
        EXPECT_EQ(datei, f.Datei);
        ASSERT_EQ(msg.Anfragen.size(), 2) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("Version 2.")));
        EXPECT_TRUE(msg.Anfragen[1].Text.startsWith(f.Meldung)) << msg.Anfragen[1].Text.toStdString();
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
        EXPECT_EQ(Inhalt(f.Datei), vorher);
        EXPECT_EQ(Inhalt(offen), offenVorher);
        EXPECT_TRUE(StandVon(werk) == werkVorher);
        ASSERT_TRUE(Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), offen);
        EXPECT_EQ(Zeilen(offen, QStringLiteral("SELECT Bezeichnung FROM Projekt")),
                  (QList<QVariantList>{{QStringLiteral("Halle")}}));
    }
}

// A new project from an empty project file of generation 2 makes the generation copy
// "<name>_V3.sqlite": that copy is checked by the gate before the open project is closed. A
// refused copy (the open project's own file, a write-protected file, a folder of that name)
// gets its one message, no question, and leaves the open project open on its unchanged file;
// not even the new file is made.
TEST_F(ProjektDbNeu, GenerationsKopieDerVorlageWirdVorDemSchliessenGeprueft)
{
    const QString offen = env.Datei(QStringLiteral("Haus_V3.sqlite"));
    ASSERT_TRUE(KopiereLeereDatenbank(offen));
    ASSERT_TRUE(SQLAusfuehren(Projektdatenbank().Verbindung, QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) "
                                                                            "VALUES ('VORAVEV', 'Halle')")));
    legeBenutzerVorlageAn({QStringLiteral("1.9.0"), QStringLiteral("1.9.0"), {}, {}});
    const QString werk = env.Datei(QStringLiteral("Werk_V3.sqlite"));
    ASSERT_TRUE(QFile::copy(Vorlage(), werk));
    ASSERT_TRUE(QFile::setPermissions(werk, kNurLesen));
    const QString lager = env.Datei(QStringLiteral("Lager_V3.sqlite"));
    ASSERT_TRUE(QDir().mkpath(lager));

    struct Fall {
        QString Name, Meldung;
    };
    const Fall faelle[] = {
        {env.Datei(QStringLiteral("Haus")), QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.")},
        {env.Datei(QStringLiteral("Haus.sqlite")), QStringLiteral("Die geöffnete Projektdatei kann nicht als Ziel gewählt werden.")},
        {env.Datei(QStringLiteral("Werk")), DateiText(werk)},
        {env.Datei(QStringLiteral("Lager")), QStringLiteral("Die Projektdatei\r\n") + lager +
                                                 QStringLiteral("\r\nkann nicht angelegt werden: Unter diesem Namen gibt "
                                                                "es bereits einen Ordner.")},
    };
    const QByteArray offenVorher = Inhalt(offen);
    const Stand werkVorher = StandVon(werk);
    const QStringList dateienVorher = QDir(env.Pfad()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot);
    SkriptFehlerPartner partner;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name.toStdString());
        msg.Anfragen.clear();
        EXPECT_FALSE(KopiereLeereDatenbank(f.Name));
        ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(f.Meldung)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
        ASSERT_TRUE(Projektdatenbank().Verbindung.IstOffen());
        EXPECT_EQ(Projektdatenbank().Verbindung.Datei(), offen);
        EXPECT_EQ(Projektdatenbank().Pfad, offen);
        const auto rs = Recordset::Lies(Projektdatenbank().Verbindung, QStringLiteral("SELECT Bezeichnung FROM Projekt"), {});
        ASSERT_TRUE(rs && rs->RecordCount() == 1);
        EXPECT_EQ(rs->Feld(0).toString(), QStringLiteral("Halle"));
        EXPECT_EQ(Inhalt(offen), offenVorher);
        EXPECT_TRUE(StandVon(werk) == werkVorher);
        EXPECT_TRUE(QDir(lager).isEmpty());
        EXPECT_EQ(QDir(env.Pfad()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot), dateienVorher);
    }

    // A free copy name still makes the copy and opens it, after the copy question.
    msg.Anfragen.clear();
    ASSERT_TRUE(KopiereLeereDatenbank(env.Datei(QStringLiteral("Neu"))));
    EXPECT_EQ(Projektdatenbank().Pfad, env.Datei(QStringLiteral("Neu_V3.sqlite")));
    EXPECT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(Zeilen(offen, QStringLiteral("SELECT Bezeichnung FROM Projekt")), (QList<QVariantList>{{QStringLiteral("Halle")}}));
}

// The open project's file, or its folder, made write-protected while it is open: the project
// connection writes nothing into it, whichever way a writer goes (a statement on its own, a
// transaction and the statements in it). One message per refused write names the file and tells
// what the planner can do; the file stays byte for byte as it was. Lifted, the writes go through.
// Permission bits decide, so the superuser, whom the file system would let write, is refused too.
TEST_F(ProjektDbNeu, GeschuetzteOffeneDateiNimmtKeinenSchreibzugriff)
{
    const QString ordner = env.Datei(QStringLiteral("Projekte"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    const QString offen = ordner + QStringLiteral("/Haus.sqlite");
    ASSERT_TRUE(KopiereLeereDatenbank(offen));
    const DbVerbindung &cnn = Projektdatenbank().Verbindung;
    const QString einfuegen = QStringLiteral("INSERT INTO Projekt (ModulID, Bezeichnung) VALUES ('VORAVEV', 'Halle')");
    ASSERT_TRUE(SqlAusfuehren(cnn, einfuegen));
    const auto zahl = [&] { return Zeilen(offen, QStringLiteral("SELECT count(*) FROM Projekt")).at(0).at(0).toInt(); };
    const QString rat = QStringLiteral("'Projekt → Speichern unter…'");

    struct Fall {
        const char *Was;
        QString Pfad;
        QFileDevice::Permissions Gesperrt, Frei;
        const char *Grund;
    };
    const Fall faelle[] = {
        {"Datei", offen, kNurLesen, kNurLesen | QFileDevice::WriteOwner, "ist schreibgeschützt"},
        {"Ordner", ordner, kLesenUndAusfuehren, kLesenUndAusfuehren | QFileDevice::WriteOwner,
         "liegt in einem schreibgeschützten Ordner"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Was);
        ASSERT_TRUE(QFile::setPermissions(f.Pfad, f.Gesperrt));
        auto freigeben = qScopeGuard([&] { QFile::setPermissions(f.Pfad, f.Frei); });
        const QByteArray vorher = Inhalt(offen);
        const int zeilenVorher = zahl();
        const QString meldung =
            QStringLiteral("Die Datei\r\n") + offen + QStringLiteral("\r\n") + QString::fromUtf8(f.Grund);
        msg.Anfragen.clear();
        QString fehler;
        // A statement on its own.
        EXPECT_FALSE(SqlAusfuehren(cnn, einfuegen, {}, &fehler));
        EXPECT_TRUE(fehler.contains(offen)) << fehler.toStdString();
        ASSERT_EQ(msg.Anfragen.size(), 1);
        EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(meldung)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(rat)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_FALSE(msg.Anfragen[0].Text.contains(QStringLiteral("anderen Dateinamen")));
        // A transaction: refused at its begin with the one message, its statements without another.
        {
            DbTransaktion tx(cnn);
            EXPECT_TRUE(tx.Abgewiesen());
            EXPECT_FALSE(tx.Aktiv());
            EXPECT_FALSE(SqlAusfuehren(cnn, einfuegen));
            EXPECT_FALSE(SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Projekt")));
            EXPECT_FALSE(tx.Commit());
        }
        EXPECT_EQ(msg.Anfragen.size(), 2);
        EXPECT_EQ(Inhalt(offen), vorher);
        EXPECT_EQ(zahl(), zeilenVorher);
        // Reading goes on.
        EXPECT_TRUE(Recordset::Lies(cnn, QStringLiteral("SELECT count(*) FROM Projekt"), {}).has_value());

        // Lifted: the same writes go through without a word.
        freigeben.dismiss();
        ASSERT_TRUE(QFile::setPermissions(f.Pfad, f.Frei));
        msg.Anfragen.clear();
        {
            DbTransaktion tx(cnn);
            ASSERT_TRUE(tx.Aktiv());
            EXPECT_TRUE(SqlAusfuehren(cnn, einfuegen));
            EXPECT_TRUE(tx.Commit());
        }
        EXPECT_TRUE(SqlAusfuehren(cnn, einfuegen));
        EXPECT_TRUE(msg.Anfragen.isEmpty());
        EXPECT_EQ(zahl(), zeilenVorher + 2);
    }
}
