// The validation step of the catalogue build fails on every rule the program relies on.
#include "testsupport.h"
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

namespace {

struct Ergebnis {
    int code;
    QString ausgabe;
};

// Builds a catalogue from the delivered sources plus one extra script (before or after the
// derived tables) with the build's dbbuild tool.
Ergebnis Baue(const kxptest::TempUmgebung &env, const QStringList &quellen, const QString &zusatz, int stelle)
{
    const QString zusatzDatei = env.Datei(QStringLiteral("zusatz.sql"));
    QFile f(zusatzDatei);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(zusatz.toUtf8());
    f.close();
    QStringList args{env.Datei(QStringLiteral("out.sqlite"))};
    for (const QString &q : quellen)
        args << QStringLiteral(KXP_SOURCE_DIR "/data/schutz/") + q;
    args.insert(stelle + 1, zusatzDatei);
    QProcess p;
    p.start(QStringLiteral(KXP_PROGRAM_DIR "/dbbuild"), args);
    EXPECT_TRUE(p.waitForFinished(60000));
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardError())};
}

const QStringList &Schutzmodul()
{
    static const QStringList q{QStringLiteral("schutzmodul_schema.sql"), QStringLiteral("schutzmodul_daten.sql"),
                               QStringLiteral("schutzmodul_ableitung.sql"), QStringLiteral("schutzmodul_pruefungen.sql")};
    return q;
}

} // namespace

TEST(Katalogpruefung, DeliveredSourcesPass)
{
    kxptest::TempUmgebung env;
    const Ergebnis e = Baue(env, Schutzmodul(), QStringLiteral("SELECT 1;\n"), 3);
    EXPECT_EQ(e.code, 0) << e.ausgabe.toStdString();
    EXPECT_TRUE(QFileInfo::exists(env.Datei(QStringLiteral("out.sqlite"))));
}

TEST(Katalogpruefung, BrokenSourcesFailTheBuild)
{
    struct Fall {
        const char *regel;
        const char *sql;
        int stelle; // how many of the delivered sources run before the extra script
    };
    const Fall faelle[] = {
        {"repeats the one before it",
         "INSERT INTO Stuetzpunkt SELECT SicherungID, I, tMin, NULL FROM Stuetzpunkt WHERE SicherungID = 1105 AND tMin = 100;", 2},
        {"at least 4 points", "DELETE FROM Stuetzpunkt WHERE SicherungID = 204 AND tMax IS NOT NULL AND tMax < 5000;", 2},
        {"at least 4 points", "DELETE FROM Stuetzpunkt WHERE SicherungID = 67;", 2},
        {"positive numbers", "UPDATE Stuetzpunkt SET tMin = 0 WHERE SicherungID = 1001 AND tMin = 0.004;", 2},
        {"never rises", "UPDATE Stuetzpunkt SET tMax = 9 WHERE SicherungID = 214 AND tMax = 0.01;", 2},
        {"\"gL\" exists", "UPDATE SICHERUNG SET CHARAKTERISTIK = 'gG' WHERE CHARAKTERISTIK = 'gL';", 2},
        {"stay reserved",
         "INSERT INTO SICHERUNG VALUES (111, 'NH00', 'aM', 16, NULL, NULL, NULL, 'x');"
         "\nINSERT INTO Stuetzpunkt SELECT 111, I, tMin, tMax FROM Stuetzpunkt WHERE SicherungID = 1104;", 2},
        {"30 mA, 10 mA and 300 mA", "UPDATE SICHERUNG SET IBEMESSUNG = 0.1 WHERE ID = 67;", 2},
        {"residual-current part", "UPDATE SICHERUNG SET CHARAKTERISTIK2 = NULL WHERE ID = 301;", 2},
        {"KATALOG holds exactly", "INSERT INTO KATALOG VALUES ('NH00', 999, 'gL');", 3},
        {"design-form tables agree", "DELETE FROM SCHALTGERAETEBAUFORM WHERE GERATEKENNUNG = 'HAK';", 3},
        {"one ID names one device", "UPDATE SICHERUNG SET IBEMESSUNG = 17 WHERE ID = 1105 AND rowid % 2 = 0;"
                                    "\nINSERT INTO SICHERUNG SELECT ID, BAUFORMKENNUNG, CHARAKTERISTIK, 18, ID2, IBEMESSUNG2, "
                                    "CHARAKTERISTIK2, QUELLE FROM SICHERUNG WHERE ID = 1105;", 2},
        {"size prefixes", "INSERT INTO SCHALTGERAETE_BAUFORM VALUES ('F', 'LS');", 2},
        {"names the source", "UPDATE SICHERUNG SET QUELLE = ' ' WHERE ID = 1001;", 2},
    };
    for (const Fall &f : faelle) {
        kxptest::TempUmgebung env;
        const Ergebnis e = Baue(env, Schutzmodul(), QString::fromUtf8(f.sql) + QLatin1Char('\n'), f.stelle);
        EXPECT_NE(e.code, 0) << f.regel;
        EXPECT_TRUE(e.ausgabe.contains(QString::fromUtf8(f.regel))) << f.regel << ":\n" << e.ausgabe.toStdString();
        EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("out.sqlite")))) << f.regel;
    }
}

TEST(Katalogpruefung, BrokenMotorProtectionRowsFailTheBuild)
{
    struct Fall {
        const char *regel;
        const char *sql;
    };
    const Fall faelle[] = {
        {"trip classes", "INSERT INTO Motorschutzschalter VALUES (90, '15', 10, 6.3, 13, 50, 'x');"},
        {"0 < Imin < Imax", "INSERT INTO Motorschutzschalter VALUES (90, '10A', 6.3, 10, 13, 50, 'x');"},
        {"positive", "INSERT INTO Motorschutzschalter VALUES (90, '10A', 10, 6.3, 13, 0, 'x');"},
    };
    for (const Fall &f : faelle) {
        kxptest::TempUmgebung env;
        // dbbuild runs every check after all statements, so the rows may follow the script.
        const Ergebnis e = Baue(env, {QStringLiteral("rqmotorschutz.sql")},
                                QString::fromUtf8(f.sql) + QLatin1Char('\n'), 1);
        EXPECT_NE(e.code, 0) << f.regel;
        EXPECT_TRUE(e.ausgabe.contains(QString::fromUtf8(f.regel))) << f.regel << ":\n" << e.ausgabe.toStdString();
    }
}
