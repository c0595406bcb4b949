#include "projektdb_hilfe.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modProjektDBSchritte.h"
#include "modWertTexte.h"
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cerrno>
#include <cstring>
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace projektdbtest {

namespace {

// The tables of a project file before the first schema step, including the old fuse tables that
// the fuse conversion reads and the columns that later steps drop.
const char *const kBasis[] = {
    "CREATE TABLE Programm (Eintrag TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, Wert TEXT(255))",
    "INSERT INTO Programm (Eintrag, Wert) VALUES ('Name', 'RuvozoRor')",
    "CREATE TABLE Projekt (ProjektID INTEGER PRIMARY KEY AUTOINCREMENT, ModulID TEXT(50) COLLATE NOCASE, "
    "Bezeichnung TEXT(255), Kommentar TEXT(255), Anwender TEXT(255), Erstellt TEXT(30), ZuletztGespeichert TEXT(30))",
    "CREATE TABLE Modul (ModulID TEXT(50) COLLATE NOCASE NOT NULL PRIMARY KEY, Bezeichnung TEXT(255), "
    "Aktiv INTEGER NOT NULL DEFAULT 0)",
    "CREATE TABLE Deckblatt (Kunde1 TEXT(255), Kunde2 TEXT(255), Anlagenbez TEXT(255), Hersteller1 TEXT(255), "
    "Hersteller2 TEXT(255), Hersteller3 TEXT(255), Projektname TEXT(255), Projektnr TEXT(255), "
    "InstallationsOrt TEXT(255), Verantwortlich TEXT(255), DatumErstellung TEXT(30), DatumBearbeitung TEXT(30))",
    "CREATE TABLE VorAvev (VorAvevID INTEGER PRIMARY KEY AUTOINCREMENT, ProjektID INTEGER, RootObjectID INTEGER, "
    "Unenn REAL, Uref REAL)",
    "CREATE TABLE Objekt (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL, ClassID INTEGER NOT NULL, "
    "Name TEXT(255), Nr INTEGER)",
    "CREATE TABLE Verbindung (VorAvevID INTEGER NOT NULL, OutObjektID INTEGER NOT NULL, OutKlemme INTEGER NOT NULL, "
    "InpObjektID INTEGER NOT NULL, InpKlemme INTEGER)",
    "CREATE TABLE ZweigObjekt (VorAvevID INTEGER NOT NULL, ZweigID INTEGER NOT NULL, Position INTEGER NOT NULL, "
    "ObjektID INTEGER NOT NULL)",
    "CREATE TABLE Verschaltung (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL, InOut TEXT(5), "
    "Klemme INTEGER NOT NULL, L1 INTEGER NOT NULL DEFAULT 0, L2 INTEGER NOT NULL DEFAULT 0, "
    "L3 INTEGER NOT NULL DEFAULT 0, PEN INTEGER NOT NULL)",
    "CREATE TABLE Leitung (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL, r REAL, X REAL, r0 REAL, x0 REAL, "
    "l REAL, Bauart TEXT(50), Querschnitt REAL, Phasen INTEGER, VerlegeArtID TEXT(50), AnordnungID INTEGER, "
    "AnzahlStromkreise INTEGER, TempUmgID INTEGER, Strom_zul REAL)",
    "CREATE TABLE Zaehler (VorAvevID INTEGER, ObjektID INTEGER, Typ INTEGER, ZaehlerID INTEGER, ProjektID INTEGER)",
    "CREATE TABLE Schalter (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL)",
    "CREATE TABLE Verbraucher (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL, PNenn REAL, QNenn REAL, "
    "Anzahl INTEGER, Typ INTEGER)",
    "CREATE TABLE Motorschutz (VorAvevID INTEGER NOT NULL, ObjektID INTEGER NOT NULL, Klasse TEXT(50), "
    "EinstellBereich_max REAL, EinstellWert REAL)",
    "CREATE TABLE HAK (VORAVEVID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL)",
    "CREATE TABLE SICHERUNGNH (VORAVEVID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL)",
    "CREATE TABLE SICHERUNGLS (VORAVEVID INTEGER, OBJEKTID INTEGER, SICHERUNGID INTEGER, IBEMESSUNG REAL)",
    "CREATE TABLE FI (VORAVEVID INTEGER, OBJEKTID INTEGER, STROM INTEGER)",
};

QString neueVerbindungsName()
{
    static int n = 0;
    return QStringLiteral("projektdbtest_%1").arg(++n);
}

// A read-write connection that creates the file (only the tests create files this way).
class Roh {
public:
    explicit Roh(const QString &datei) : m_name(neueVerbindungsName())
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        d.setDatabaseName(datei);
        EXPECT_TRUE(d.open()) << d.lastError().text().toStdString();
    }
    ~Roh()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
};

} // namespace

QString Vorlage()
{
    return QStringLiteral(KXP_DATA_OUT_DIR) + QStringLiteral("/RuvozoRor.sqlite");
}

void Ausfuehren(const kxp::DbVerbindung &cnn, const QStringList &sql)
{
    for (const QString &s : sql) {
        QString grund;
        EXPECT_TRUE(kxp::SqlAusfuehren(cnn, s, {}, &grund)) << s.toStdString() << ": " << grund.toStdString();
    }
}

void Ausfuehren(const QString &datei, const QStringList &sql)
{
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    Ausfuehren(cnn, sql);
}

void LegeAlteDateiAn(const QString &datei, const AlteDatei &a)
{
    QFile::remove(datei);
    {
        Roh roh(datei);
        QSqlQuery q(roh.db());
        for (const char *s : kBasis)
            ASSERT_TRUE(q.exec(QString::fromUtf8(s))) << s << ": " << q.lastError().text().toStdString();
        if (a.GespeicherteVersion) {
            q.prepare(QStringLiteral("INSERT INTO Programm (Eintrag, Wert) VALUES ('Version', ?)"));
            q.addBindValue(*a.GespeicherteVersion);
            ASSERT_TRUE(q.exec());
        }
    }
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    if (a.Vorher)
        a.Vorher(cnn);
    QList<kxp::DbSchritt> schritte = kxp::DbSchritteVorKopie();
    schritte << kxp::DbSchritteNachKopie();
    for (const kxp::DbSchritt &s : schritte) {
        if (a.EchteVersion.isEmpty() || kxp::VersionKleiner(a.EchteVersion, s.Version))
            break;
        QString grund;
        ASSERT_TRUE(kxp::FuehreDbSchrittAus(cnn, s, &grund)) << s.Version.toStdString() << ": " << grund.toStdString();
    }
    if (a.Nachher)
        a.Nachher(cnn);
}

QList<QVariantList> Zeilen(const QString &datei, const QString &sql)
{
    QList<QVariantList> out;
    kxp::DbVerbindung cnn;
    EXPECT_TRUE(kxp::OeffneDatei(datei, cnn, true));
    QString grund;
    auto rs = kxp::Recordset::Lies(cnn, sql, {}, &grund);
    EXPECT_TRUE(rs.has_value()) << sql.toStdString() << ": " << grund.toStdString();
    if (!rs)
        return out;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        QVariantList z;
        for (int k = 0; k < rs->Zeile(i).count(); ++k) {
            const QVariant v = rs->Zeile(i).value(k);
            z << (v.isNull() ? QVariant() : v);
        }
        out << z;
    }
    return out;
}

Schema LiesSchema(const QString &datei)
{
    Schema s;
    const auto tabellen = Zeilen(datei, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                                       "AND name NOT LIKE 'sqlite%'"));
    for (const QVariantList &t : tabellen) {
        const QString name = t.at(0).toString();
        auto &spalten = s[name.toLower()];
        kxp::DbVerbindung cnn;
        EXPECT_TRUE(kxp::OeffneDatei(datei, cnn, true));
        auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM "
                                                           "pragma_table_info(?)"),
                                       {name});
        EXPECT_TRUE(rs.has_value());
        for (int i = 0; rs && i < rs->RecordCount(); ++i) {
            const QSqlRecord &r = rs->Zeile(i);
            spalten[r.value(0).toString().toLower()] =
                Spalte{r.value(1).toString().toUpper(), r.value(2).toInt() != 0, r.value(3).toString()};
        }
    }
    return s;
}

QByteArray Inhalt(const QString &datei)
{
    QFile f(datei);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

std::optional<QByteArray> AlsGewoehnlicherBenutzer(const std::function<QByteArray()> &f)
{
    if (geteuid() != 0)
        return std::nullopt;
    const passwd *pw = getpwnam("nobody");
    if (!pw) {
        ADD_FAILURE() << "no user 'nobody'";
        return std::nullopt;
    }
    const uid_t uid = pw->pw_uid;
    const gid_t gid = pw->pw_gid;
    int rohr[2];
    if (pipe(rohr) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return std::nullopt;
    }
    const pid_t kind = fork();
    if (kind < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        close(rohr[0]);
        close(rohr[1]);
        return std::nullopt;
    }
    if (kind == 0) {
        // The child: drop every privilege for good, then run and hand back the answer. It ends
        // with _exit, so nothing of the test program's own shutdown runs twice.
        close(rohr[0]);
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0 || getegid() == 0)
            _exit(2);
        const QByteArray aus = f();
        for (qsizetype n = 0; n < aus.size();) {
            const ssize_t w = write(rohr[1], aus.constData() + n, static_cast<size_t>(aus.size() - n));
            if (w <= 0)
                _exit(3);
            n += w;
        }
        _exit(0);
    }
    close(rohr[1]);
    QByteArray aus;
    char puffer[4096];
    for (ssize_t r; (r = read(rohr[0], puffer, sizeof puffer)) != 0;) {
        if (r < 0 && errno == EINTR)
            continue;
        if (r < 0)
            break;
        aus.append(puffer, r);
    }
    close(rohr[0]);
    int status = 0;
    while (waitpid(kind, &status, 0) < 0 && errno == EINTR) {
    }
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "child status " << status;
    return aus;
}

SkriptFehlerPartner::SkriptFehlerPartner() { kxpgrid::SetzeErrPtnr(this); }

SkriptFehlerPartner::~SkriptFehlerPartner() { kxpgrid::SetzeErrPtnr(nullptr); }

} // namespace projektdbtest
