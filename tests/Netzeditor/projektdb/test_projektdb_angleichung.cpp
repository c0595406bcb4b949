// Stepwise upgrade of older project files: generation copy, steps, data conversions, refusals and
// failures that leave the user's file as it was.
#include "Fehler.h"
#include "modProjektDB.h"
#include "modProjektDBSchritte.h"
#include "modWertTexte.h"
#include "projektdb_hilfe.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace kxp;
using namespace projektdbtest;

namespace {

// One call of PruefeDB with what it hands back. Datei goes in as the chosen file and comes out as
// the file to work with, which is the copy after a successful upgrade of generation 1 or 2. Fehler
// does not mean failure by itself: the tests expect it true after a successful upgrade and after a
// failed step, and false after a refusal. Read it together with Ergebnis.
struct Lauf {
    bool Ergebnis = false;
    QString Datei;
    QString Schritt;
    bool Fehler = false;
};

// Takes the path by const reference and lets PruefeDB change the copy in Lauf, so a test can still
// compare the path it chose with the path that came back.
Lauf angleichen(const QString &datei, const QString &version)
{
    Lauf l;
    l.Datei = datei;
    l.Ergebnis = PruefeDB(l.Datei, version, l.Schritt, l.Fehler);
    return l;
}

// Works on its own copy of the schema, so the caller's stays complete. The table names are the
// lower-case keys that LiesSchema delivers; a name that is not in the schema is passed over
// without an error.
Schema ohneAlteTabellen(Schema s)
{
    for (const char *t : {"hak", "sicherungnh", "sicherungls", "fi"})
        s.remove(QString::fromLatin1(t));
    return s;
}

// Rows of the old fuse tables, one per case the conversion distinguishes.
void alteSicherungen(const DbVerbindung &cnn)
{
    // Ten rows go in and eight come out, see kSicherungenUmgerechnet. HAK element 12 with current
    // 7 and FI element 19 with value 100 have no converted counterpart, so a conversion that moved
    // them anyway would show up as an extra row.
    Ausfuehren(cnn, {
        QStringLiteral("INSERT INTO HAK VALUES (1, 10, 71, 6), (1, 11, 101, 224), (1, 12, 102, 7)"),
        QStringLiteral("INSERT INTO SICHERUNGNH VALUES (1, 13, 103, 1250), (1, 14, 104, 63)"),
        QStringLiteral("INSERT INTO SICHERUNGLS VALUES (1, 15, 105, 16)"),
        QStringLiteral("INSERT INTO FI VALUES (1, 16, 30), (1, 17, 10), (1, 18, 300), (1, 19, 100)"),
    });
}

// Loads of the old format: (ObjektID, Typ).
void alteVerbraucher(const DbVerbindung &cnn)
{
    // Names the columns Typ, Unenn and Uref, so it has to run while the file still has the oldest
    // tables: the upgrade drops Typ. The seven types cover the different results checked in
    // VerbraucherUmrechnenUndKennzeichen, and PNenn is the element number times 1000, which makes
    // a mixed-up row visible.
    Ausfuehren(cnn, {QStringLiteral("INSERT INTO Verbraucher (VorAvevID, ObjektID, PNenn, Typ) VALUES "
                                    "(1, 1, 1000, 0), (1, 2, 2000, 25), (1, 3, 3000, 40), (1, 4, 4000, 41), "
                                    "(1, 5, 5000, 46), (1, 6, 6000, 47), (1, 7, 7000, 6)"),
                     QStringLiteral("INSERT INTO VorAvev (ProjektID, RootObjectID, Unenn, Uref) VALUES (1, 1, 400, 400)")});
}

// The rows of alteSicherungen after all steps, in the column order of kSicherungAbfrage. The form
// follows from the rated current: 6 gives NH00, 63 NH0, 224 NH1 and 1250 NH4. FI values are
// divided by 1000, so 30 becomes 0.03, and these rows get the numbers 67 to 69. Element 10 went in
// with number 71 and ends with 110 because a later step renumbers it.
const QList<QVariantList> kSicherungenUmgerechnet{
    {10, "NH00", "gL", 110, 6.0},   {11, "NH1", "gL", 101, 224.0}, {13, "NH4", "gL", 103, 1250.0},
    {14, "NH0", "gL", 104, 63.0},   {15, "LS", "B", 105, 16.0},    {16, "FI", "FI", 67, 0.03},
    {17, "FI", "FI", 68, 0.01},     {18, "FI", "FI", 69, 0.3},
};
// The sort order is part of the comparison: Zeilen returns a list, and without ORDER BY SQLite
// promises no row order.
const QString kSicherungAbfrage =
    QStringLiteral("SELECT OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, NENNSTROM FROM Sicherung ORDER BY OBJEKTID");

} // namespace

// Every version a file can carry before the current one: each is brought up to the current
// schema, generations 1 and 2 in a copy after the question, generation 3 in place without one.
TEST(ProjektDbAngleichung, JedeAeltereVersionStufenweise)
{
    // Generation is stated per version because it does not follow from the first number: 1.0.12
    // belongs to generation 1 but 1.9.0 to 2, and 2.0.9 belongs to 2 but 2.9.0 to 3. It decides
    // whether a copy or the file itself is upgraded.
    struct Fall {
        const char *Version;
        int Generation;
    };
    const Fall faelle[] = {
        {"1.0.0", 1},  {"1.0.1", 1},  {"1.0.5", 1}, {"1.0.6", 1}, {"1.0.7", 1}, {"1.0.10", 1}, {"1.0.11", 1},
        {"1.0.12", 1}, {"1.9.0", 2},  {"2.0.9", 2}, {"2.9.0", 3}, {"2.9.1", 3}, {"2.9.2", 3},  {"2.9.3", 3},
        {"2.9.4", 3},  {"2.9.5", 3},  {"2.9.6", 3}, {"2.9.7", 3}, {"4.0.0", 3},
    };
    // Read once before the loop, since the empty project file is the same target for all versions.
    const Schema vorlage = LiesSchema(Vorlage());
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Version);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        const QString version = QString::fromLatin1(f.Version);
        // The first version is the schema the file really gets, the second the one written into
        // it; here they agree. The third member fills the file while it still has the oldest
        // tables, which is why the old columns can be used even for 4.0.0. The fourth, empty here,
        // works on the finished file.
        LegeAlteDateiAn(datei, {version, version, [](const DbVerbindung &c) {
                                    alteSicherungen(c);
                                    alteVerbraucher(c);
                                }, {}});
        // Taken after the file is set up and before PruefeDB sees it, so that a single changed
        // byte is noticed.
        const QByteArray vorher = Inhalt(datei);
        ASSERT_EQ(GibMirDBVersion(datei), version);

        const Lauf l = angleichen(datei, version);
        ASSERT_TRUE(l.Ergebnis);
        // True on success as well: the flag says that the upgrade was begun, not that it went
        // wrong.
        EXPECT_TRUE(l.Fehler);
        EXPECT_EQ(l.Schritt, QStringLiteral("4.1.1"));
        const QString kopie = env.Datei(QStringLiteral("Haus_V3.sqlite"));
        if (f.Generation < 3) {
            EXPECT_EQ(l.Datei, kopie);
            // No answer is scripted, yet the upgrade goes on, so the script agrees when its queue
            // is empty. The tests that need a refusal must queue a Nein.
            ASSERT_EQ(msg.Anfragen.size(), 1);
            // The full stop belongs to the search text. The question also mentions the target
            // Version 3, but without a stop after it, so the match can come from the generation of
            // the file alone.
            EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("Version %1.").arg(f.Generation)));
            EXPECT_EQ(Inhalt(datei), vorher); // the chosen file is never changed
        } else {
            EXPECT_EQ(l.Datei, datei);
            EXPECT_TRUE(msg.Anfragen.isEmpty());
            EXPECT_FALSE(QFileInfo::exists(kopie));
        }
        EXPECT_EQ(GibMirDBVersion(l.Datei), QStringLiteral("4.1.1"));
        EXPECT_EQ(PruefeProgrammNameInDB(l.Datei), dbIstProjektdatei);
        // The old fuse tables stay in an upgraded file but do not exist in the empty project file,
        // so they have to be taken out before the names are compared.
        EXPECT_EQ(ohneAlteTabellen(LiesSchema(l.Datei)).keys(), vorlage.keys());
        // Compares column names only, table by table, so that a difference is reported with its
        // table. Types, Null rules and defaults are compared in
        // StufenweiseAngeglicheneDateiGleichtDerVorlage.
        const Schema neu = ohneAlteTabellen(LiesSchema(l.Datei));
        for (auto it = vorlage.begin(); it != vorlage.end(); ++it)
            EXPECT_EQ(neu.value(it.key()).keys(), it.value().keys()) << it.key().toStdString();
        // The fuse rows were moved once, whether before or during this upgrade.
        EXPECT_EQ(Zeilen(l.Datei, kSicherungAbfrage), kSicherungenUmgerechnet);
    }
}

// Checks how the name of the copy is formed: _V3 goes before the last suffix of the file name, so
// Haus.alt.sqlite becomes Haus.alt_V3.sqlite, and to the end if the name has no suffix. The folder
// with a dot in its name is the edge case: a search for the last dot in the whole path would turn
// Ordner.alt/Plan into Ordner_V3.alt/Plan.
TEST(ProjektDbAngleichung, KopierFrageUndKopieName)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString ordner = env.Datei(QStringLiteral("Ordner.alt"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    struct Fall {
        QString Datei, Kopie;
    };
    const Fall faelle[] = {
        {env.Datei(QStringLiteral("Haus.sqlite")), env.Datei(QStringLiteral("Haus_V3.sqlite"))},
        {env.Datei(QStringLiteral("Haus.alt.sqlite")), env.Datei(QStringLiteral("Haus.alt_V3.sqlite"))},
        {ordner + QStringLiteral("/Plan"), ordner + QStringLiteral("/Plan_V3")},
    };
    for (const Fall &f : faelle) {
        LegeAlteDateiAn(f.Datei, {QStringLiteral("1.9.0"), QStringLiteral("1.9.0"), {}, {}});
        // The list of questions grows over the whole test because the cases share one
        // SkriptMeldungen; without clearing it the count of 1 below would hold for the first case
        // only.
        msg.Anfragen.clear();
        const Lauf l = angleichen(f.Datei, QStringLiteral("1.9.0"));
        EXPECT_TRUE(l.Ergebnis);
        EXPECT_EQ(l.Datei, f.Kopie);
        EXPECT_TRUE(QFileInfo::exists(f.Kopie));
        ASSERT_EQ(msg.Anfragen.size(), 1);
        // The text is compared in full, with its line breaks and both paths. It can name Version 2
        // as a constant because all cases start from 1.9.0, which is generation 2.
        EXPECT_EQ(msg.Anfragen[0].Text,
                  QStringLiteral("Die Projekt-Datenbank\r\n") + f.Datei +
                      QStringLiteral("\r\nist eine Datenbank der kalvex pro - Version 2.\r\n\r\n"
                                     "Es wird nun eine Kopie dieser Datenbank für die Version 3 unter dem Dateinamen\r\n") +
                      f.Kopie + QStringLiteral("\r\nerstellt.\r\n\r\nMöchten Sie fortfahren?"));
        EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        EXPECT_EQ(msg.Anfragen[0].Knoepfe, MsgKnoepfe::JaNein);
        EXPECT_EQ(msg.Anfragen[0].Symbol, MsgSymbol::Frage);
    }
}

TEST(ProjektDbAngleichung, AbgelehnteKopieLaesstAllesWieEsWar)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    // Has to be queued before the call, since PruefeDB asks during the upgrade and would otherwise
    // get the agreeing default.
    msg.Antworte(MsgAntwort::Nein);
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    LegeAlteDateiAn(datei, {QStringLiteral("1.0.5"), QStringLiteral("1.0.5"), alteVerbraucher, {}});
    const QByteArray vorher = Inhalt(datei);
    const Lauf l = angleichen(datei, QStringLiteral("1.0.5"));
    // A refusal by the user is no error: Ergebnis and Fehler are both false, and Datei still names
    // the chosen file. A caller that looked at Fehler alone would take this for a normal end.
    EXPECT_FALSE(l.Ergebnis);
    EXPECT_FALSE(l.Fehler);
    EXPECT_EQ(l.Datei, datei);
    EXPECT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("Haus_V3.sqlite"))));
}

// Two questions follow each other here, first whether to make a copy and then whether to overwrite
// the one that exists. Agreeing to the first must not count as consent to the second.
TEST(ProjektDbAngleichung, VorhandeneKopieNurNachRueckfrageUeberschrieben)
{
    for (const bool ueberschreiben : {false, true}) {
        SCOPED_TRACE(ueberschreiben);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        // Answers are used up in the order they are queued: this one is for the copy question, the
        // next one for the overwrite question.
        msg.Antworte(MsgAntwort::Ja);
        msg.Antworte(ueberschreiben ? MsgAntwort::Ja : MsgAntwort::Nein);
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        const QString kopie = env.Datei(QStringLiteral("Haus_V3.sqlite"));
        LegeAlteDateiAn(datei, {QStringLiteral("1.9.0"), QStringLiteral("1.9.0"), {}, {}});
        {
            // The block closes the file at its end, so the text is on disk before the upgrade
            // looks at it. The content is no database on purpose: a version can be read from this
            // path later only if the file was really replaced.
            QFile k(kopie);
            ASSERT_TRUE(k.open(QIODevice::WriteOnly));
            k.write("alte Kopie");
        }
        const QByteArray vorher = Inhalt(datei);
        const Lauf l = angleichen(datei, QStringLiteral("1.9.0"));
        ASSERT_EQ(msg.Anfragen.size(), 2);
        EXPECT_EQ(msg.Anfragen[1].Text, QStringLiteral("Die Datei\r\n") + kopie +
                                            QStringLiteral("\r\nexistiert bereits.\r\n\r\nSoll diese Datei überschrieben werden?"));
        EXPECT_EQ(Inhalt(datei), vorher);
        // Refusing to overwrite ends the whole upgrade; there is no second attempt under another
        // name.
        EXPECT_EQ(l.Ergebnis, ueberschreiben);
        if (ueberschreiben) {
            EXPECT_EQ(l.Datei, kopie);
            EXPECT_EQ(GibMirDBVersion(kopie), QStringLiteral("4.1.1"));
        } else {
            EXPECT_FALSE(l.Fehler);
            EXPECT_EQ(l.Datei, datei);
            EXPECT_EQ(Inhalt(kopie), QByteArray("alte Kopie"));
        }
    }
}

TEST(ProjektDbAngleichung, SicherungenUmrechnenNurEinmal)
{
    // A file at 1.0.5 gets the fuse table and the conversion; a file at 1.0.6 already has both.
    for (const char *v : {"1.0.5", "1.0.6"}) {
        // Both versions must end with the same eight rows, but by different ways. At 1.0.5 the
        // upgrade itself converts them. At 1.0.6 setting up the file has already done so, and
        // since the old tables still hold their rows, a second conversion would add eight more.
        SCOPED_TRACE(v);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        const QString version = QString::fromLatin1(v);
        LegeAlteDateiAn(datei, {version, version, alteSicherungen, {}});
        {
            // The block ends the life of the connection before the upgrade opens the same file.
            // The check inside secures the starting point: without it both versions could pass
            // while testing the same path.
            DbVerbindung c;
            ASSERT_TRUE(OeffneDatei(datei, c, true));
            EXPECT_EQ(DbTabelleExistiert(c, QStringLiteral("Sicherung")), version == QStringLiteral("1.0.6"));
        }
        const Lauf l = angleichen(datei, version);
        ASSERT_TRUE(l.Ergebnis);
        EXPECT_EQ(Zeilen(l.Datei, kSicherungAbfrage), kSicherungenUmgerechnet);
        // Columns of later steps are empty in moved rows.
        EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT count(*) FROM Sicherung WHERE Nennstrom2 IS NULL AND "
                                                 "AnzahlGeraete IS NULL AND SicherungID_X IS NULL")),
                  (QList<QVariantList>{{8}}));
        // The old tables stay.
        EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT count(*) FROM HAK")), (QList<QVariantList>{{3}}));
    }
}

TEST(ProjektDbAngleichung, VerbraucherUmrechnenUndKennzeichen)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    // 1.0.6 is the last version before step 1.0.7, the first one that needs table Verbraucher, so
    // the old column Typ is still there and its conversion runs inside the upgrade under test.
    LegeAlteDateiAn(datei, {QStringLiteral("1.0.6"), QStringLiteral("1.0.6"), alteVerbraucher, {}});
    const Lauf l = angleichen(datei, QStringLiteral("1.0.6"));
    ASSERT_TRUE(l.Ergebnis);
    // The lambda opens the connection and returns it as a temporary, which lives until the end of
    // this statement. Typ has to be gone because its meaning is now spread over the columns listed
    // below.
    EXPECT_FALSE(DbSpalteExistiert([&] {
        DbVerbindung c;
        OeffneDatei(l.Datei, c, true);
        return c;
    }(), QStringLiteral("Verbraucher"), QStringLiteral("Typ")));
    // ObjektID, VerbraucherID, SymbolID, TypLast, TypUess, KonstLeistung, Steckdose, Sternpunkt, An,
    // typVerteilung, Wirkungsgrad, PNenn
    const QVariant n;
    // Typ is kept as SymbolID and mapped to a VerbraucherID: 25 gives 28 with constant power, 46
    // gives 42 with a socket. Types 40 and 41 share VerbraucherID 30 and differ in Sternpunkt.
    // Type 47 is the exception: both numbers stay Null (n) and TypLast is 0. PNenn passes through
    // unchanged.
    const QList<QVariantList> erwartet{
        {1, 1, 0, 1, 0, 0, 0, 1, 1, 1, 100.0, 1000.0},  {2, 28, 25, 1, 0, 1, 0, 0, 1, 0, 100.0, 2000.0},
        {3, 30, 40, 1, 0, 0, 0, 1, 1, 1, 100.0, 3000.0}, {4, 30, 41, 1, 0, 0, 0, 0, 1, 1, 100.0, 4000.0},
        {5, 42, 46, 1, 0, 0, 1, 1, 1, 0, 100.0, 5000.0}, {6, n, n, 0, 0, 0, 0, 0, 1, 0, 100.0, 6000.0},
        {7, 26, 6, 1, 0, 0, 1, 1, 1, 1, 100.0, 7000.0},
    };
    EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT ObjektID, VerbraucherID, SymbolID, TypLast, TypUess, KonstLeistung, "
                                             "Steckdose, Sternpunkt, An, typVerteilung, Wirkungsgrad, PNenn "
                                             "FROM Verbraucher ORDER BY ObjektID")),
              erwartet);
    // Supply data of the case: the permitted voltage drop is set to 3 % by the upgrade.
    EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT U_zul, Un, Trafo_Anzahl FROM VorAvev")),
              (QList<QVariantList>{{3.0, n, n}}));
}

TEST(ProjektDbAngleichung, WirkungsgradUndVerteilungAusSymbol)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    // Uses the fourth member because SymbolID does not exist in the oldest tables. Wirkungsgrad
    // and typVerteilung are left out of the INSERT, so the values checked below come from the
    // upgrade or from the column defaults, not from the test data.
    LegeAlteDateiAn(datei, {QStringLiteral("2.9.7"), QStringLiteral("2.9.7"), {}, [](const DbVerbindung &c) {
                                Ausfuehren(c, {QStringLiteral(
                                                  "INSERT INTO Verbraucher (VorAvevID, ObjektID, SymbolID) VALUES "
                                                  "(1, 1, 301), (1, 2, 314), (1, 3, 401), (1, 4, 5), (1, 5, 47), (1, 6, 303)")});
                            }});
    const Lauf l = angleichen(datei, QStringLiteral("2.9.7"));
    ASSERT_TRUE(l.Ergebnis);
    EXPECT_EQ(l.Datei, datei);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    // Symbols 301, 303 and 314 give an efficiency of 80, 401 gives 90, and the small numbers 5 and
    // 47 give 100. Only symbol 47 marks a distribution here.
    EXPECT_EQ(Zeilen(datei, QStringLiteral("SELECT ObjektID, Wirkungsgrad, typVerteilung FROM Verbraucher ORDER BY ObjektID")),
              (QList<QVariantList>{{1, 80.0, 0}, {2, 80.0, 0}, {3, 90.0, 0}, {4, 100.0, 0}, {5, 100.0, 1}, {6, 80.0, 0}}));
}

TEST(ProjektDbAngleichung, SicherungsKennungenNeuNummeriert)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    // The numbers 71, 72 and 73 become 110, 111 and 112 in both fuse columns. The rows hold them
    // crosswise, 71 with 73 and 73 with 71, so a change that reached one column alone would show.
    // 74 lies just outside the range and 110 is already a new number; both stay, and Null stays
    // Null. As no new number is also an old one, running the change again does no harm.
    LegeAlteDateiAn(datei, {QStringLiteral("2.9.5"), QStringLiteral("2.9.5"), {}, [](const DbVerbindung &c) {
                                Ausfuehren(c, {QStringLiteral(
                                                  "INSERT INTO Sicherung (VorAvevID, ObjektID, SicherungID, SicherungID_X) "
                                                  "VALUES (1, 1, 71, 73), (1, 2, 72, NULL), (1, 3, 73, 71), (1, 4, 74, 110)")});
                            }});
    const Lauf l = angleichen(datei, QStringLiteral("2.9.5"));
    ASSERT_TRUE(l.Ergebnis);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    EXPECT_EQ(Zeilen(datei, QStringLiteral("SELECT SicherungID, SicherungID_X FROM Sicherung ORDER BY ObjektID")),
              (QList<QVariantList>{{110, 112}, {111, QVariant()}, {112, 110}, {74, 110}}));
}

// A file whose stored version is lower than its real schema: the steps pass the changes that are
// already there, run their updates again and move no fuse rows twice.
TEST(ProjektDbAngleichung, SchrittErneutAufDateiMitIhrenSpalten)
{
    // Echt is the schema the file really has, Gespeichert the lower version written into it, from
    // which PruefeDB starts.
    struct Fall {
        const char *Echt, *Gespeichert;
        int MitStrom; // loads switched on again by steps 1.0.10 and 1.0.12
    };
    // The first case repeats the steps after 2.9.0, which leave the switch state alone, so none of
    // the loads is on. The second repeats them from 1.0.0, passes 1.0.10 and 1.0.12 and gets all 7
    // switched on.
    for (const Fall &f : {Fall{"2.9.7", "2.9.0", 0}, Fall{"4.0.0", "1.0.0", 7}}) {
        SCOPED_TRACE(f.Gespeichert);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        LegeAlteDateiAn(datei, {QString::fromLatin1(f.Echt), QString::fromLatin1(f.Gespeichert),
                                [](const DbVerbindung &c) {
                                    alteSicherungen(c);
                                    alteVerbraucher(c);
                                },
                                [](const DbVerbindung &c) {
                                    // Clears both flags after the file is set up. A 1 found after
                                    // the upgrade can therefore only come from a step that ran
                                    // again.
                                    Ausfuehren(c, {QStringLiteral("UPDATE Verbraucher SET typVerteilung = 0, An = 0")});
                                }});
        const Lauf l = angleichen(datei, QString::fromLatin1(f.Gespeichert));
        ASSERT_TRUE(l.Ergebnis);
        EXPECT_EQ(GibMirDBVersion(l.Datei), QStringLiteral("4.1.1"));
        // The same loads as in VerbraucherUmrechnenUndKennzeichen, with the symbols 0, 40, 41 and
        // 6. Load 6 had the old type 47, but its SymbolID is Null, so it is not marked.
        EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT ObjektID FROM Verbraucher WHERE typVerteilung = 1 ORDER BY ObjektID")),
                  (QList<QVariantList>{{1}, {3}, {4}, {7}}));
        EXPECT_EQ(Zeilen(l.Datei, QStringLiteral("SELECT count(*) FROM Verbraucher WHERE An = 1")),
                  (QList<QVariantList>{{f.MitStrom}}));
        EXPECT_EQ(Zeilen(l.Datei, kSicherungAbfrage), kSicherungenUmgerechnet);
    }
}

// Any failure other than a change that is already there stops the upgrade: the file keeps its
// content and its version, a copy made for it is removed, and the step reached is named.
TEST(ProjektDbAngleichung, FehlschlagLaesstDieDateiUnveraendert)
{
    // Stoerung holds the statements that damage the file once it has its version, Schritt the step
    // at which the upgrade must stop, and Kopie whether the version is old enough for the copy
    // question.
    struct Fall {
        const char *Beschreibung;
        const char *Version;
        QStringList Stoerung;
        const char *Schritt;
        bool Kopie;
    };
    // The damage is noticed only by the step that needs the damaged part. From 1.0.5 many steps
    // succeed before 4.0.0 misses Motorschutz. A deleted version row even lets 2.9.5 run up to
    // 4.1.1: an UPDATE that finds no row is no SQL error, so the upgrade needs its own check that
    // the new version was stored.
    const Fall faelle[] = {
        {"fehlende Tabelle in place", "2.9.7", {QStringLiteral("DROP TABLE Motorschutz")}, "4.0.0", false},
        {"fehlende Tabelle in der Kopie", "1.0.5", {QStringLiteral("DROP TABLE Motorschutz")}, "4.0.0", true},
        {"fehlende Versionszeile", "2.9.5", {QStringLiteral("DELETE FROM Programm WHERE Eintrag = 'Version'")}, "4.1.1", false},
        {"Verbraucher ohne Tabelle", "1.0.0", {QStringLiteral("DROP TABLE Verbraucher")}, "1.0.7", true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Beschreibung);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        const QString version = QString::fromLatin1(f.Version);
        LegeAlteDateiAn(datei, {version, version, alteSicherungen, [&](const DbVerbindung &c) { Ausfuehren(c, f.Stoerung); }});
        const QByteArray vorher = Inhalt(datei);
        const Lauf l = angleichen(datei, version);
        EXPECT_FALSE(l.Ergebnis);
        EXPECT_TRUE(l.Fehler);
        EXPECT_EQ(l.Schritt, QString::fromLatin1(f.Schritt));
        // Also holds where a copy was made: the path is set back to the chosen file, because the
        // copy no longer exists.
        EXPECT_EQ(l.Datei, datei);
        // For the file at 2.9.5 this means that the steps completed before the failure are undone
        // too, not just the one that failed.
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("Haus_V3.sqlite"))));
        EXPECT_EQ(msg.Anfragen.size(), f.Kopie ? 1 : 0);
    }
}

// A failed step reaches the error component with its version and the database's own text; the
// file stays as it was. "Retry" runs the upgrade once more.
TEST(ProjektDbAngleichung, FehlgeschlagenerSchrittGehtAnDieFehlerkomponente)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    // Without table Sicherung the very first step after 2.9.5 fails, so the step number in the
    // message is known.
    LegeAlteDateiAn(datei, {QStringLiteral("2.9.5"), QStringLiteral("2.9.5"), {},
                            [](const DbVerbindung &c) { Ausfuehren(c, {QStringLiteral("DROP TABLE Sicherung")}); }});
    const QByteArray vorher = Inhalt(datei);
    SkriptFehlerPartner partner;
    partner.Antworten << 0 << 2; // retry, then leave
    const Lauf l = angleichen(datei, QStringLiteral("2.9.5"));
    EXPECT_FALSE(l.Ergebnis);
    EXPECT_TRUE(l.Fehler);
    EXPECT_EQ(l.Schritt, QStringLiteral("2.9.6"));
    // One report for the first run and one for the repeated run. Both must carry the same step,
    // which shows that the retry began from an unchanged file.
    ASSERT_EQ(partner.Aufrufe.size(), 2);
    for (const auto &a : partner.Aufrufe) {
        EXPECT_EQ(a.Modul, QStringLiteral("modRQNetz"));
        EXPECT_EQ(a.Proc, QStringLiteral("PruefeDB"));
        EXPECT_EQ(a.Nummer, errDatenbank);
        EXPECT_TRUE(a.Beschreibung.startsWith(QStringLiteral("Angleichung der Datenbank auf Version 2.9.6 ist fehlgeschlagen\r\n")))
            << a.Beschreibung.toStdString();
        EXPECT_TRUE(a.Beschreibung.contains(QStringLiteral("no such table"), Qt::CaseInsensitive))
            << a.Beschreibung.toStdString();
    }
    EXPECT_EQ(Inhalt(datei), vorher);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

TEST(ProjektDbAngleichung, UngueltigeVersionWirdAbgelehnt)
{
    // A missing value and an empty text are two ways to set up the file, but both are read back as
    // an empty version, so PruefeDB has to treat them alike.
    struct Fall {
        std::optional<QString> Gespeichert;
        QString Gelesen;
    };
    const Fall faelle[] = {
        {std::nullopt, QString()},
        {QString(), QString()},
        {QStringLiteral("4.1"), QStringLiteral("4.1")},
        {QStringLiteral("x.y.z"), QStringLiteral("x.y.z")},
        {QStringLiteral("4.1.1.0"), QStringLiteral("4.1.1.0")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Gelesen.toStdString());
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        // A current schema: running every step over it would overwrite its data.
        LegeAlteDateiAn(datei, {QStringLiteral("4.1.1"), f.Gespeichert, alteVerbraucher, {}});
        const QString gelesen = GibMirDBVersion(datei);
        EXPECT_EQ(gelesen, f.Gelesen);
        // An unreadable version counts as smaller than the current one, even 4.1.1.0. The
        // comparison alone would therefore send the file into the upgrade; PruefeDB itself has to
        // refuse it.
        EXPECT_TRUE(VersionKleiner(gelesen, AktuelleDbVersion()));
        const QByteArray vorher = Inhalt(datei);
        const Lauf l = angleichen(datei, gelesen);
        EXPECT_FALSE(l.Ergebnis);
        EXPECT_FALSE(l.Fehler);
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("Haus_V3.sqlite"))));
        // The warning is the only message: the refusal comes before the copy question, and so
        // before any copy exists.
        ASSERT_EQ(msg.Anfragen.size(), 1);
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(datei));
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("keine gültige Versionsangabe")));
        EXPECT_EQ(msg.Anfragen[0].Symbol, MsgSymbol::Warnung);
    }
}

TEST(ProjektDbAngleichung, AktuelleUndNeuereDateienBleibenUnveraendert)
{
    for (const char *v : {"4.1.1", "4.2.0", "4.1.10"}) {
        SCOPED_TRACE(v);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
        QFile::copy(Vorlage(), datei);
        // QFile::copy takes over the permissions of the source. If the empty project file is
        // write-protected, so is its copy, and the UPDATE below would fail.
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        Ausfuehren(datei, {QStringLiteral("UPDATE Programm SET Wert = '%1' WHERE Eintrag = 'Version'").arg(QString::fromLatin1(v))});
        const QByteArray vorher = Inhalt(datei);
        EXPECT_EQ(PruefeProgrammNameInDB(datei), dbIstProjektdatei);
        const QString gelesen = GibMirDBVersion(datei);
        EXPECT_EQ(gelesen, QString::fromLatin1(v));
        EXPECT_FALSE(VersionKleiner(gelesen, AktuelleDbVersion())); // the open command upgrades nothing
        const Lauf l = angleichen(datei, gelesen);                      // and a call by mistake changes nothing
        EXPECT_TRUE(l.Ergebnis);
        EXPECT_EQ(l.Datei, datei);
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_TRUE(msg.Anfragen.isEmpty());
    }
}

TEST(ProjektDbAngleichung, SchreibgeschuetzteDateiWirdNichtAngeglichen)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = env.Datei(QStringLiteral("Haus.sqlite"));
    LegeAlteDateiAn(datei, {QStringLiteral("2.9.5"), QStringLiteral("2.9.5"), {}, {}});
    // Set after the file is built, since building it needs write access. Version 2.9.5 is upgraded
    // in place, so the protection of this very file matters.
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup);
    const QByteArray vorher = Inhalt(datei);
    const Lauf l = angleichen(datei, QStringLiteral("2.9.5"));
    EXPECT_FALSE(l.Ergebnis);
    EXPECT_TRUE(l.Fehler);
    // Schritt holds this value although the file is at 2.9.5, so it must not be read as a version
    // the file has reached.
    EXPECT_EQ(l.Schritt, QStringLiteral("2.1.0")); // no step was reached
    EXPECT_EQ(Inhalt(datei), vorher);
}
