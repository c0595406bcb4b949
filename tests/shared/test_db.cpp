#include "modDB.h"
#include "modDBLesen.h"
#include "testsupport.h"
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <limits>
#include <gtest/gtest.h>

using namespace kxp;

namespace {
// Creates a small database file with a table Projekt and returns its path.
QString legeDbAn(const kxptest::TempUmgebung &env)
{
    const QString datei = env.Datei(QStringLiteral("t.sqlite"));
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("anlage"));
        d.setDatabaseName(datei);
        EXPECT_TRUE(d.open());
        QSqlQuery q(d);
        EXPECT_TRUE(q.exec(QStringLiteral("CREATE TABLE Projekt (ID INTEGER, Name TEXT, Wert DOUBLE)")));
        EXPECT_TRUE(q.exec(QStringLiteral("INSERT INTO Projekt VALUES (1, 'Haus', 2.5), (2, NULL, NULL)")));
        d.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("anlage"));
    return datei;
}
} // namespace

TEST(Datenbank, FehlendeDateiWirdNieAngelegt)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    DbVerbindung cnn;
    const QString datei = env.Datei(QStringLiteral("fehlt.sqlite"));
    EXPECT_FALSE(OeffneJetDatenbank(datei, cnn, QString(), QStringLiteral("u"), QStringLiteral("geheim"), false));
    EXPECT_FALSE(cnn.IstOffen());
    EXPECT_FALSE(QFileInfo::exists(datei));
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("\r\n")));
    EXPECT_FALSE(msg.Anfragen[0].Text.contains(QStringLiteral("geheim")));
}

TEST(Datenbank, LesenMitGebundenenWerten)
{
    kxptest::TempUmgebung env;
    const QString datei = legeDbAn(env);
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneJetDatenbank(datei, cnn, {}, {}, {}, true));
    EXPECT_EQ(RecordsetSql(QStringLiteral("Projekt"), QStringLiteral("*"), {}, {}), QStringLiteral("SELECT * From Projekt "));
    EXPECT_EQ(RecordsetSql(QStringLiteral("P"), QStringLiteral("a"), QStringLiteral("x = ?"), QStringLiteral("a")),
              QStringLiteral("SELECT a From P Where x = ? Order By a "));

    // A value that would break pasted SQL is harmless when bound.
    auto rs = OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"),
                              Bedingung(QStringLiteral("Name = ?"), {QStringLiteral("x' OR '1'='1")}));
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), 0);

    rs = OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"), {}, QStringLiteral("ID"));
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(FeldText(rs->Feld(QStringLiteral("name"))), QStringLiteral("Haus"));
    EXPECT_EQ(FeldZahl(rs->Feld(QStringLiteral("Wert")), 7), 2.5);
    EXPECT_EQ(FeldText(rs->Feld(QStringLiteral("Wert"))), QStringLiteral("2,5"));
    rs->MoveNext();
    EXPECT_EQ(FeldText(rs->Feld(QStringLiteral("Name"))), QString());
    EXPECT_EQ(FeldZahl(rs->Feld(QStringLiteral("Wert")), 7), 7.0);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());

    // Read-only: writing fails and leaves the file unchanged.
    EXPECT_FALSE(SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Projekt")));
    EXPECT_FALSE(OeffneRecordset(cnn, QStringLiteral("Gibtsnicht"), QStringLiteral("*")));
}

TEST(Datenbank, TransaktionRolltZurueck)
{
    kxptest::TempUmgebung env;
    const QString datei = legeDbAn(env);
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneJetDatenbank(datei, cnn, {}, {}, {}, false));
    {
        DbTransaktion t(cnn);
        EXPECT_TRUE(SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Projekt WHERE ID = ?"), {1}));
    }
    EXPECT_EQ(OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"))->RecordCount(), 2);
    {
        DbTransaktion t(cnn);
        EXPECT_TRUE(SqlAusfuehren(cnn, QStringLiteral("DELETE FROM Projekt WHERE ID = ?"), {1}));
        EXPECT_TRUE(t.Commit());
    }
    EXPECT_EQ(OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"))->RecordCount(), 1);
}

// A read transaction ends rolled back, so nothing written inside it may be answered as done: a
// statement is refused, a write transaction does not begin; after it, writing works again.
TEST(Datenbank, InDerLesetransaktionWirdNichtsAlsGeschriebenGemeldet)
{
    kxptest::TempUmgebung env;
    const QString datei = legeDbAn(env);
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneJetDatenbank(datei, cnn, {}, {}, {}, false));
    const QString loeschen = QStringLiteral("DELETE FROM Projekt WHERE ID = ?");
    {
        DbLesetransaktion lesen(cnn);
        EXPECT_FALSE(SqlAusfuehren(cnn, loeschen, {1}));
        DbTransaktion t(cnn);
        EXPECT_FALSE(t.Aktiv());
        EXPECT_FALSE(SqlAusfuehren(cnn, loeschen, {2}));
        EXPECT_FALSE(t.Commit());
    }
    EXPECT_EQ(OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"))->RecordCount(), 2);
    EXPECT_TRUE(SqlAusfuehren(cnn, loeschen, {1}));
    EXPECT_EQ(OeffneRecordset(cnn, QStringLiteral("Projekt"), QStringLiteral("*"))->RecordCount(), 1);
}

namespace {
// The names and the rows of a query as text, read through the kept statements.
QStringList Lies(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {})
{
    QString fehler;
    const auto rs = Recordset::Lies(cnn, sql, werte, &fehler);
    if (!rs)
        return {QStringLiteral("Fehler: ") + fehler};
    QStringList l{rs->FeldNamen().join(QLatin1Char(','))};
    for (int i = 0; i < rs->RecordCount(); ++i) {
        QStringList z;
        for (int k = 0; k < rs->FeldAnzahl(); ++k)
            z << rs->Zeile(i).value(k).toString();
        l << z.join(QLatin1Char(','));
    }
    return l;
}
} // namespace

// A kept statement runs with exactly the values of its call: a list shorter or longer than its
// placeholders is refused with the error and changes nothing, however the call before filled them.
TEST(Datenbank, GehalteneAnweisungNurMitAllenWerten)
{
    kxptest::TempUmgebung env;
    const QString datei = legeDbAn(env);
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneJetDatenbank(datei, cnn, {}, {}, {}, false));
    const QString sql = QStringLiteral("UPDATE Projekt SET Name = ? WHERE ID = ?");
    ASSERT_TRUE(SqlAusfuehren(cnn, sql, {QStringLiteral("Halle"), 2}));
    const QStringList vorher = {QStringLiteral("ID,Name"), QStringLiteral("1,Haus"), QStringLiteral("2,Halle")};
    const QString lesen = QStringLiteral("SELECT ID, Name FROM Projekt ORDER BY ID");
    ASSERT_EQ(Lies(cnn, lesen), vorher);
    for (const QVariantList &werte : {QVariantList{QStringLiteral("Werkstatt")}, QVariantList{},
                                      QVariantList{QStringLiteral("Werkstatt"), 1, 7}}) {
        SCOPED_TRACE(werte.size());
        QString fehler;
        EXPECT_FALSE(SqlAusfuehren(cnn, sql, werte, &fehler));
        EXPECT_TRUE(fehler.contains(QStringLiteral("Parameter count mismatch"))) << fehler.toStdString();
        EXPECT_EQ(Lies(cnn, lesen), vorher);
    }
    // A read the same way: the earlier call's key is not taken for the missing one.
    const QString suche = QStringLiteral("SELECT Name FROM Projekt WHERE ID = ? OR Name = ?");
    ASSERT_EQ(Lies(cnn, suche, {1, QStringLiteral("Halle")}),
              (QStringList{QStringLiteral("Name"), QStringLiteral("Haus"), QStringLiteral("Halle")}));
    EXPECT_TRUE(Lies(cnn, suche, {2}).constFirst().startsWith(QStringLiteral("Fehler: ")));
    // The full list works again.
    EXPECT_TRUE(SqlAusfuehren(cnn, sql, {QStringLiteral("Werkstatt"), 1}));
    EXPECT_EQ(Lies(cnn, lesen),
              (QStringList{QStringLiteral("ID,Name"), QStringLiteral("1,Werkstatt"), QStringLiteral("2,Halle")}));
}

// A statement that changes the schema drops the connection's kept statements: a kept "SELECT *"
// run again afterwards reads the columns the table has now.
TEST(Datenbank, SchemaAenderungVerwirftGehalteneAnweisungen)
{
    kxptest::TempUmgebung env;
    const QString datei = legeDbAn(env);
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneJetDatenbank(datei, cnn, {}, {}, {}, false));
    const QString alle = QStringLiteral("SELECT * FROM Projekt WHERE ID = ?");
    ASSERT_EQ(Lies(cnn, alle, {1}), (QStringList{QStringLiteral("ID,Name,Wert"), QStringLiteral("1,Haus,2.5")}));
    struct Fall {
        const char *Sql;
        QStringList Danach;
    };
    const Fall faelle[] = {
        {"ALTER TABLE Projekt ADD COLUMN Neu TEXT DEFAULT 'x'",
         {QStringLiteral("ID,Name,Wert,Neu"), QStringLiteral("1,Haus,2.5,x")}},
        {"  alter table Projekt DROP COLUMN Wert", {QStringLiteral("ID,Name,Neu"), QStringLiteral("1,Haus,x")}},
        {"CREATE TABLE Zweite (A INTEGER)", {QStringLiteral("ID,Name,Neu"), QStringLiteral("1,Haus,x")}},
        {"\nDrop Table Projekt", {QStringLiteral("Fehler: ")}},
        {"CREATE TABLE Projekt (ID INTEGER, B TEXT, C TEXT, D TEXT, E TEXT)",
         {QStringLiteral("ID,B,C,D,E"), QStringLiteral("1,b,,,")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Sql);
        QString fehler;
        ASSERT_TRUE(SqlAusfuehren(cnn, QString::fromUtf8(f.Sql), {}, &fehler)) << fehler.toStdString();
        if (QString::fromUtf8(f.Sql).startsWith(QStringLiteral("CREATE TABLE Projekt")))
            ASSERT_TRUE(SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Projekt (ID, B) VALUES (1, 'b')")));
        const QStringList danach = Lies(cnn, alle, {1});
        if (f.Danach.constFirst() == QStringLiteral("Fehler: "))
            EXPECT_TRUE(danach.constFirst().startsWith(f.Danach.constFirst())) << danach.join(QLatin1Char('|')).toStdString();
        else
            EXPECT_EQ(danach, f.Danach);
    }
}

TEST(Datenbank, FeldZahlUndText)
{
    EXPECT_EQ(FeldZahl(QVariant(), 7), 7.0);
    EXPECT_EQ(FeldZahl(QStringLiteral("abc"), 7), 7.0);
    EXPECT_EQ(FeldZahl(QStringLiteral("12,5"), 0), 12.5);
    EXPECT_EQ(FeldZahl(QStringLiteral(""), 3), 3.0);
    // texts the C locale reads as special values, and values that are not finite, are no numbers
    for (const char *t : {"nan", "NaN", "inf", "-inf", "Infinity", " INF "})
        EXPECT_EQ(FeldZahl(QString::fromLatin1(t), 4), 4.0) << t;
    EXPECT_EQ(FeldZahl(std::numeric_limits<double>::quiet_NaN(), 4), 4.0);
    EXPECT_EQ(FeldZahl(std::numeric_limits<double>::infinity(), 4), 4.0);
    EXPECT_EQ(FeldZahl(QStringLiteral("1e3"), 0), 1000.0);
    EXPECT_EQ(FeldText(QVariant()), QString());
    EXPECT_TRUE(FeldBool(QStringLiteral("-1")));
    EXPECT_TRUE(FeldBool(1));
    EXPECT_FALSE(FeldBool(QStringLiteral("0"), true));
}
