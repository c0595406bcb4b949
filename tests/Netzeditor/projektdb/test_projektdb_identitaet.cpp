// Identity check and version of project files, and the content of the empty project file.
#include "modProjektDB.h"
#include "modProjektDBSchritte.h"
#include "modWertTexte.h"
#include "projektdb_hilfe.h"
#include "testsupport.h"
#include <QFile>
#include <QFileInfo>
#include <functional>
#include <gtest/gtest.h>

using namespace kxp;
using namespace projektdbtest;

namespace {

// Gives a test its own writable copy of the empty project file in the temporary folder of env, so
// env has to outlive the returned path. QFile::copy does not overwrite, so names within one env
// must differ. The check is an EXPECT because an ASSERT cannot be used in a function that returns
// a value.
QString kopiereVorlage(const kxptest::TempUmgebung &env, const QString &name)
{
    const QString ziel = env.Datei(name);
    EXPECT_TRUE(QFile::copy(Vorlage(), ziel));
    // The copy inherits the permissions of its source; without owner write access the statements a
    // test runs on it would fail if the source is write-protected.
    QFile::setPermissions(ziel, QFile::permissions(ziel) | QFileDevice::WriteOwner);
    return ziel;
}

} // namespace

TEST(ProjektDbVorlage, EnthaeltJedeTabelleMitIhrenSpalten)
{
    const Schema s = LiesSchema(Vorlage());
    // Table names are written in lower case because they are looked up directly as keys of the
    // schema. Column names keep the spelling of the tables and are lowered when they are compared.
    // A new table or column in the empty project file has to be entered here as well, or the
    // counts below no longer agree.
    const QMap<QString, QStringList> erwartet{
        {"programm", {"Eintrag", "Wert"}},
        {"projekt", {"ProjektID", "ModulID", "Bezeichnung", "Kommentar", "Anwender", "Erstellt", "ZuletztGespeichert",
                     "Gewerbebau", "Geprueft", "Norm", "Ursprung", "Ersatz", "Zustand_0", "Zustand_1", "Zustand_2",
                     "Aenderung_0", "Aenderung_1", "Aenderung_2", "Datum_0", "Datum_1", "Datum_2", "Name_0", "Name_1",
                     "Name_2", "VDE_neu"}},
        {"modul", {"ModulID", "Bezeichnung", "Aktiv"}},
        {"deckblatt", {"Kunde1", "Kunde2", "Anlagenbez", "Hersteller1", "Hersteller2", "Hersteller3", "Projektname",
                       "Projektnr", "InstallationsOrt", "Verantwortlich", "DatumErstellung", "DatumBearbeitung"}},
        {"voravev", {"VorAvevID", "ProjektID", "RootObjectID", "Un", "Ub", "U_zul", "Netz_System", "Einspeisung_Typ",
                     "TT_RA", "Netz_SkQ", "Netz_IkQ", "Trafo_Ur", "Trafo_Sr", "Trafo_uk", "Trafo_Pk", "Netz_RX",
                     "Trafo_Anzahl"}},
        {"objekt", {"VorAvevID", "ObjektID", "ClassID", "Name", "Nr", "PlanID", "BMK", "SLP_PosNr", "SLP_Richtung",
                    "VAP_PLE", "VAP_Reiheneinbau", "VAP_Breite", "VAP_Hoehe", "VAP_PosX", "VAP_PosY", "VAP_ObjektRef"}},
        {"verbindung", {"VorAvevID", "OutObjektID", "OutKlemme", "InpObjektID", "InpKlemme", "SLP_PosNr", "SLP_Richtung"}},
        {"zweigobjekt", {"VorAvevID", "ZweigID", "Position", "ObjektID"}},
        {"verschaltung", {"VorAvevID", "ObjektID", "InOut", "Klemme", "L1", "L2", "L3", "PEN"}},
        {"leitung", {"VorAvevID", "ObjektID", "r", "X", "r0", "x0", "l", "Bauart", "Querschnitt", "Phasen",
                     "VerlegeArtID", "AnordnungID", "AnzahlStromkreise", "TempUmgID", "Anzahl", "Strom_zul"}},
        {"zaehler", {"VorAvevID", "ObjektID", "Typ", "Uebersetzung", "ZaehlerID", "ProjektID"}},
        {"klemme", {"VorAvevID", "ObjektID", "Neutralleitertrennung", "Aussenleitertrennung"}},
        {"schalter", {"VorAvevID", "ObjektID"}},
        {"verbraucher", {"VorAvevID", "ObjektID", "Titel", "VerbraucherID", "SymbolID", "typLast", "TypUess",
                         "STERNPUNKT", "KONSTLEISTUNG", "Steckdose", "Cos", "Wirkungsgrad", "AnlaufStrom", "AnlaufCos",
                         "Anlauf", "an", "Anforderung", "Schutzpegel", "PNenn", "QNenn", "Anzahl", "typVerteilung"}},
        {"sicherung", {"VorAvevID", "ObjektID", "Bauform", "Charakteristik", "SicherungID", "Nennstrom", "Nennstrom2",
                       "Charakteristik_X", "SicherungID_X", "Nennstrom_X", "Nennstrom2_X", "AnzahlPole",
                       "AnzahlGeraete"}},
        {"leistungsschalter", {"VorAvevID", "ObjektID", "Schutztyp", "I_Bemessung", "I_Bezug", "UMZ_Ix", "UMZ_tx",
                               "UMZ_Ixx", "UMZ_txx", "AMZ_alpha", "AMZ_k", "AnzahlPole", "AnzahlGeraete"}},
        {"motorschutz", {"VorAvevID", "ObjektID", "Klasse", "EinstellBereich_max", "KurzschlussSchutz", "Kurzschluss",
                         "ISchaltverm", "Einstellverh", "EinstellWert"}},
        {"verteilerplan", {"PlanID", "VorAvevID", "BMK", "Bezeichnung", "PLEbreite", "PLEhoehe", "Hersteller",
                           "Typbezeichnung", "SLP_Positioniert", "SLP_Papiergroesse", "SLP_Papierformat",
                           "SLP_DruckZoom", "VAP_Hoehe", "VAP_Breite", "VAP_Papiergroesse", "VAP_Papierformat",
                           "VAP_DruckZoom", "VAP_RasterX", "VAP_RasterY"}},
        {"vapobjekt", {"PlanID", "VorAvevID", "ObjektID", "ClassID", "Hoehe", "Breite", "PosX", "PosY", "Name",
                       "Hersteller", "Typbezeichnung", "Zusatzinfo"}},
        {"stueckliste", {"ProjektID", "Ort_Anlage1", "Ort_Anlage2", "Bezeichnung", "Daten", "Menge", "PositionNr"}},
    };
    for (auto it = erwartet.begin(); it != erwartet.end(); ++it) {
        // Ends the test at the first missing table, since comparing the columns of an absent table
        // would only add follow-up errors.
        ASSERT_TRUE(s.contains(it.key())) << it.key().toStdString();
        const auto &spalten = s[it.key()];
        // Equal count plus every expected name found means the two sets are the same. The count
        // alone would miss a renamed column, the names alone an additional one.
        EXPECT_EQ(spalten.size(), it.value().size()) << it.key().toStdString();
        for (const QString &sp : it.value())
            EXPECT_TRUE(spalten.contains(sp.toLower())) << it.key().toStdString() << "." << sp.toStdString();
    }
    // Catches additional tables, which the loop cannot see because it walks through the expected
    // ones. The old fuse tables, for instance, must not appear in the empty project file.
    EXPECT_EQ(s.size(), erwartet.size());

    // Yes/no columns hold 0 or 1 and never Null.
    for (const auto &[tabelle, spalte] : {std::pair{"klemme", "neutralleitertrennung"}, {"verbraucher", "an"},
                                          {"verbraucher", "typverteilung"}, {"projekt", "gewerbebau"},
                                          {"motorschutz", "kurzschlussschutz"}, {"verschaltung", "l1"}}) {
        // Both names have to be in lower case here, because nothing converts them before the
        // lookup.
        const Spalte sp = s[tabelle][spalte];
        EXPECT_EQ(sp.Typ, QStringLiteral("INTEGER")) << tabelle << "." << spalte;
        EXPECT_TRUE(sp.NichtNull) << tabelle << "." << spalte;
        // SQLite reports a default as the text of its expression, so the comparison is with the
        // string 0 and not with a number.
        EXPECT_EQ(sp.Standard, QStringLiteral("0")) << tabelle << "." << spalte;
    }
}

TEST(ProjektDbVorlage, IndizesDerElementUndNetzfalltabellen)
{
    // Returns one row per index with its columns joined by commas. Indexes that SQLite creates by
    // itself for a key have no SQL text in sqlite_master and are left out by the IS NOT NULL
    // condition.
    const auto idx = Zeilen(Vorlage(), QStringLiteral(
        "SELECT m.tbl_name, group_concat(i.name, ',') FROM sqlite_master m, pragma_index_info(m.name) i "
        "WHERE m.type = 'index' AND m.sql IS NOT NULL GROUP BY m.name"));
    // Keyed by table, so a second index on the same table would replace the first. The test
    // therefore assumes one declared index per table.
    QMap<QString, QString> gefunden;
    for (const auto &z : idx)
        gefunden[z.at(0).toString().toLower()] = z.at(1).toString();
    // Rows of these tables belong to one element of one network case, hence both columns. Their
    // order counts: with VorAvevID in front the index also serves a search by case alone.
    for (const char *t : {"leitung", "zaehler", "klemme", "schalter", "verbraucher", "sicherung", "leistungsschalter",
                          "motorschutz"})
        EXPECT_EQ(gefunden.value(QString::fromLatin1(t)), QStringLiteral("VorAvevID,ObjektID")) << t;
    // These tables are indexed by the network case alone.
    for (const char *t : {"objekt", "verbindung", "zweigobjekt", "verschaltung", "verteilerplan", "vapobjekt"})
        EXPECT_EQ(gefunden.value(QString::fromLatin1(t)), QStringLiteral("VorAvevID")) << t;
}

// Meter rows and the module rows of the energy-measurement module share table Zaehler: a meter
// lookup by case and element never sees a module row, a module lookup by plan never a meter row.
TEST(ProjektDbVorlage, ZaehlerZeilenUndModulzeilenTrennenSich)
{
    kxptest::TempUmgebung env;
    const QString datei = kopiereVorlage(env, QStringLiteral("z.sqlite"));
    // The numbers overlap on purpose: 3 is the element of the meter row and the project of the
    // module row. A query that confused the two columns would find the other row.
    Ausfuehren(datei, {QStringLiteral("INSERT INTO Zaehler (VorAvevID, ObjektID, Typ, Uebersetzung) VALUES (7, 3, 1, '100/5')"),
                       QStringLiteral("INSERT INTO Zaehler (ZaehlerID, ProjektID) VALUES (9, 3)")});
    EXPECT_EQ(Zeilen(datei, QStringLiteral("SELECT ZaehlerID FROM Zaehler WHERE ProjektID = 3")),
              (QList<QVariantList>{{9}}));
    EXPECT_EQ(Zeilen(datei, QStringLiteral("SELECT Typ, Uebersetzung FROM Zaehler WHERE VorAvevID = 7 AND ObjektID = 3")),
              (QList<QVariantList>{{1, QStringLiteral("100/5")}}));
    // Asks with the numbers of the module row, 3 and 9, in the columns of a meter. Nothing may be
    // found, which depends on the module row leaving VorAvevID and ObjektID unset.
    EXPECT_TRUE(Zeilen(datei, QStringLiteral("SELECT 1 FROM Zaehler WHERE VorAvevID = 3 AND ObjektID = 9")).isEmpty());
}

// An older file brought up step by step holds the same tables and columns as the empty project
// file (apart from the old fuse tables, which the upgrade leaves in place).
TEST(ProjektDbVorlage, StufenweiseAngeglicheneDateiGleichtDerVorlage)
{
    kxptest::TempUmgebung env;
    const QString datei = env.Datei(QStringLiteral("alt.sqlite"));
    // Setting up a file of version 4.1.1 brings the oldest tables through all steps, so PruefeDB
    // need not be called. The file starts without data, as the comparison concerns the structure
    // only.
    LegeAlteDateiAn(datei, {QStringLiteral("4.1.1"), QStringLiteral("4.1.1"), {}, {}});
    Schema alt = LiesSchema(datei);
    // remove returns the number of entries taken out. The 1 also proves that the upgrade kept each
    // of the four tables, which ohneAlteTabellen in the upgrade tests does not check.
    for (const char *t : {"hak", "sicherungnh", "sicherungls", "fi"})
        EXPECT_EQ(alt.remove(QString::fromLatin1(t)), 1) << t;
    const Schema vorlage = LiesSchema(Vorlage());
    EXPECT_EQ(alt.keys(), vorlage.keys());
    // The indexes of the empty project file, by name and columns (names in any case).
    const QString indizes = QStringLiteral(
        "SELECT lower(m.name), lower(group_concat(i.name, ',')) FROM sqlite_master m, pragma_index_info(m.name) i "
        "WHERE m.type = 'index' AND m.sql IS NOT NULL AND m.tbl_name NOT IN ('HAK', 'SICHERUNGNH', 'SICHERUNGLS', 'FI') "
        "GROUP BY m.name ORDER BY lower(m.name)");
    // The same query runs on both files and sorts by the lowered name, so the lists can be
    // compared row by row. Its NOT IN filter distinguishes upper and lower case and relies on the
    // old tables having exactly the spelling given there.
    EXPECT_EQ(Zeilen(datei, indizes), Zeilen(Vorlage(), indizes));
    for (auto it = vorlage.begin(); it != vorlage.end(); ++it) {
        // Compares the column names before the loop goes into detail: the loop walks through the
        // columns of the empty project file and would not notice an additional one in the upgraded
        // file.
        EXPECT_EQ(alt.value(it.key()).keys(), it.value().keys()) << it.key().toStdString();
        for (auto sp = it.value().begin(); sp != it.value().end(); ++sp) {
            // Looked up by name, not by position, because columns added by later steps stand at
            // the end of an upgraded table.
            const Spalte a = alt.value(it.key()).value(sp.key());
            EXPECT_EQ(a.Typ, sp.value().Typ) << it.key().toStdString() << "." << sp.key().toStdString();
            EXPECT_EQ(a.NichtNull, sp.value().NichtNull) << it.key().toStdString() << "." << sp.key().toStdString();
            EXPECT_EQ(a.Standard, sp.value().Standard) << it.key().toStdString() << "." << sp.key().toStdString();
        }
    }
}

TEST(ProjektDbIdentitaet, ErgebnisJeNamenszeile)
{
    // Sql is run on a fresh copy of the empty project file; an empty list tests the file as it is.
    struct Fall {
        const char *Beschreibung;
        QStringList Sql;
        int Ergebnis;
    };
    // Upper and lower case play no part, neither in the program name nor in the key of the row. A
    // row whose value is Null still counts as a row and gives dbFremderName; dbOhneNamenszeile is
    // kept for the case that the row does not exist.
    const Fall faelle[] = {
        {"Vorlage", {}, dbIstProjektdatei},
        {"Name klein", {QStringLiteral("UPDATE Programm SET Wert = 'ruvozoror' WHERE Eintrag = 'Name'")}, dbIstProjektdatei},
        {"Name gemischt", {QStringLiteral("UPDATE Programm SET Wert = 'RuVoZoRoR' WHERE Eintrag = 'Name'")}, dbIstProjektdatei},
        {"Eintrag in anderer Schreibweise", {QStringLiteral("UPDATE Programm SET Eintrag = 'NAME' WHERE Eintrag = 'Name'")},
         dbIstProjektdatei},
        {"fremder Name", {QStringLiteral("UPDATE Programm SET Wert = 'Fremdprogramm' WHERE Eintrag = 'Name'")}, dbFremderName},
        {"leerer Name", {QStringLiteral("UPDATE Programm SET Wert = NULL WHERE Eintrag = 'Name'")}, dbFremderName},
        {"ohne Namenszeile", {QStringLiteral("DELETE FROM Programm WHERE Eintrag = 'Name'")}, dbOhneNamenszeile},
    };
    for (const Fall &f : faelle) {
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        const QString datei = kopiereVorlage(env, QStringLiteral("p.sqlite"));
        Ausfuehren(datei, f.Sql);
        EXPECT_EQ(PruefeProgrammNameInDB(datei), f.Ergebnis) << f.Beschreibung;
        // The check only returns a result. Telling the user about a foreign file is left to the
        // caller, so a message here would lead to two.
        EXPECT_TRUE(msg.Anfragen.isEmpty()) << f.Beschreibung;
    }
}

// A file without a table every project file has, or one that SQLite finds damaged, is refused as
// a foreign file before anything reads its rows; the check writes nothing.
TEST(ProjektDbIdentitaet, BeschaedigteOderUnvollstaendigeDateiIstFremd)
{
    struct Fall {
        const char *Beschreibung;
        std::function<void(const QString &)> Stoerung;
        int Ergebnis;
    };
    // The tables do not count alike: without Programm there is nowhere to look for the name, so
    // the result is dbOhneNamenszeile. Without Objekt or Verbraucher the name row is still intact,
    // yet the file is refused with dbFremderName, so a matching name alone is not enough.
    const Fall faelle[] = {
        {"ohne Programm", [](const QString &d) { Ausfuehren(d, {QStringLiteral("DROP TABLE Programm")}); },
         dbOhneNamenszeile},
        {"ohne Objekt", [](const QString &d) { Ausfuehren(d, {QStringLiteral("DROP TABLE Objekt")}); }, dbFremderName},
        {"ohne Verbraucher", [](const QString &d) { Ausfuehren(d, {QStringLiteral("DROP TABLE Verbraucher")}); },
         dbFremderName},
        {"beschädigte Seiten",
         [](const QString &d) {
             // Rows enough for several pages, then one page of the table's tree overwritten.
             QStringList sql{QStringLiteral("CREATE TABLE Ballast (Nr INTEGER PRIMARY KEY, Text TEXT)")};
             // 400 rows of 200 characters make about 80000 bytes, or roughly 20 pages of 4096
             // bytes, all added to this one table.
             for (int i = 0; i < 400; ++i)
                 sql << QStringLiteral("INSERT INTO Ballast (Text) VALUES ('%1')").arg(QString(200, QLatin1Char('x')));
             Ausfuehren(d, sql);
             QFile f(d);
             // An ASSERT inside the lambda leaves only the lambda, not the test. It is allowed
             // here because the lambda returns nothing.
             ASSERT_TRUE(f.open(QIODevice::ReadWrite));
             const qint64 seite = 4096;
             // Secures the position used next: the file has to be long enough for the sixth page
             // from the end to lie well behind the header.
             ASSERT_GT(f.size(), 12 * seite);
             // With 30 pages, for example, the file has 122880 bytes and writing starts at 98304,
             // the beginning of page 25. The position must be a multiple of the page size so that
             // exactly one page is destroyed. The header at the start stays intact, so the file
             // can still be opened and the damage is found only by examining the pages.
             f.seek(f.size() - 6 * seite);
             f.write(QByteArray(int(seite), '\xA5'));
         },
         dbFremderName},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Beschreibung);
        kxptest::TempUmgebung env;
        SkriptMeldungen msg;
        // Stands in for the error component, so that the test can prove that a damaged file is not
        // reported there during the check.
        SkriptFehlerPartner partner;
        const QString datei = kopiereVorlage(env, QStringLiteral("p.sqlite"));
        f.Stoerung(datei);
        // Taken after the damage was done, because the question is whether the check itself
        // writes.
        const QByteArray vorher = Inhalt(datei);
        EXPECT_EQ(PruefeProgrammNameInDB(datei), f.Ergebnis);
        EXPECT_EQ(Inhalt(datei), vorher);
        EXPECT_TRUE(msg.Anfragen.isEmpty());
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
    }

    // The version of a file without Programm reads as empty, through the error component.
    kxptest::TempUmgebung env;
    const QString datei = kopiereVorlage(env, QStringLiteral("p.sqlite"));
    Ausfuehren(datei, {QStringLiteral("DROP TABLE Programm")});
    // Must exist before the call, as it receives the report that GibMirDBVersion makes.
    SkriptFehlerPartner partner;
    EXPECT_EQ(GibMirDBVersion(datei), QString());
    // No answer is scripted. One single call shows that the default is not a retry, which would
    // run into the same error again.
    ASSERT_EQ(partner.Aufrufe.size(), 1);
    EXPECT_EQ(partner.Aufrufe[0].Proc, QStringLiteral("GibMirDBVersion"));
}

// A file from a newer version is opened only after the user agreed to a warning that says so.
TEST(ProjektDbVersion, NeuereVersionNurNachWarnung)
{
    SkriptMeldungen msg;
    // Current, older, empty and malformed versions pass without a question. That does not make the
    // last two acceptable: PruefeDB refuses them with its own warning. The path does not exist, so
    // the decision rests on the version text alone.
    for (const char *v : {"4.1.1", "4.0.0", "", "4.1"})
        EXPECT_TRUE(NeuereVersionBestaetigt(QStringLiteral("/p/Haus.sqlite"), QString::fromLatin1(v))) << v;
    EXPECT_TRUE(msg.Anfragen.isEmpty());

    // The first answer belongs to 4.1.10 and the second to 5.0.0; the return values below follow
    // that order.
    msg.Antworte(MsgAntwort::Nein);
    msg.Antworte(MsgAntwort::Ja);
    // Newer than 4.1.1 because the last part is compared as a number, 10 against 1.
    EXPECT_FALSE(NeuereVersionBestaetigt(QStringLiteral("/p/Haus.sqlite"), QStringLiteral("4.1.10")));
    EXPECT_TRUE(NeuereVersionBestaetigt(QStringLiteral("/p/Haus.sqlite"), QStringLiteral("5.0.0")));
    ASSERT_EQ(msg.Anfragen.size(), 2);
    EXPECT_EQ(msg.Anfragen[0].Knoepfe, MsgKnoepfe::JaNein);
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("/p/Haus.sqlite")));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("neueren Version")));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("4.1.10")));
}

TEST(ProjektDbIdentitaet, NichtOeffenbareDateienErgebenFuenf)
{
    kxptest::TempUmgebung env;
    // Datei creates the file, if there is to be one, and returns its path. It is called inside the
    // loop, after the script for the messages of that case is in place.
    struct Fall {
        const char *Beschreibung;
        std::function<QString()> Datei;
        const char *TextTeil;
    };
    // Three different causes share the result dbNichtSchreibbar, and only the message tells them
    // apart. For the text file the expected part is empty, which any text contains, so there the
    // test checks merely that one message appears.
    const Fall faelle[] = {
        {"schreibgeschützt",
         [&] {
             const QString d = kopiereVorlage(env, QStringLiteral("nurlesen.sqlite"));
             QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
             return d;
         },
         "ist schreibgeschützt und kann deshalb nicht als Projekt geöffnet werden"},
        {"fehlt", [&] { return env.Datei(QStringLiteral("fehlt.sqlite")); }, "nicht gefunden"},
        {"keine Datenbank",
         [&] {
             const QString d = env.Datei(QStringLiteral("text.sqlite"));
             QFile f(d);
             EXPECT_TRUE(f.open(QIODevice::WriteOnly));
             // Repeated 40 times so that the file is longer than the 100 bytes of an SQLite
             // header. It is then refused for its content, not for being too short.
             f.write(QByteArray("Dies ist keine Datenbank, sondern ein Text mit etwas Inhalt.\n").repeated(40));
             return d;
         },
         ""},
    };
    for (const Fall &f : faelle) {
        SkriptMeldungen msg;
        const QString datei = f.Datei();
        // For the missing file this gives a null array, which the last check of the loop uses to
        // know that there was no file.
        const QByteArray vorher = Inhalt(datei);
        EXPECT_EQ(PruefeProgrammNameInDB(datei), dbNichtSchreibbar) << f.Beschreibung;
        // Unlike a foreign file, one that cannot be opened is reported by the check itself, so the
        // caller must not report it again.
        ASSERT_EQ(msg.Anfragen.size(), 1) << f.Beschreibung;
        EXPECT_TRUE(msg.Anfragen[0].Text.contains(QString::fromUtf8(f.TextTeil))) << msg.Anfragen[0].Text.toStdString();
        EXPECT_EQ(Inhalt(datei), vorher) << f.Beschreibung;
        EXPECT_EQ(QFileInfo::exists(datei), !vorher.isNull()) << f.Beschreibung; // a missing file is not created
    }
}

// A project file that is only read (the source of a plan import) may be write-protected: its
// identity and version are read over a read-only connection, without a message and without a
// change. The permission bits decide, which hold for the superuser too.
TEST(ProjektDbIdentitaet, SchreibgeschuetzteDateiNurZumLesen)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = kopiereVorlage(env, QStringLiteral("kollege.sqlite"));
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const QByteArray vorher = Inhalt(datei);
    // The second argument asks for reading only. Without it the same file gives dbNichtSchreibbar
    // further down, so a caller that imports from a file has to pass true.
    EXPECT_EQ(PruefeProgrammNameInDB(datei, true), dbIstProjektdatei);
    // Needs no such argument: the version can be read from a write-protected file as it is.
    EXPECT_EQ(GibMirDBVersion(datei), AktuelleDbVersion());
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    EXPECT_TRUE(Inhalt(datei) == vorher);
    // As the project file it is refused, with one message that names it and gives no number.
    EXPECT_FALSE(PruefeSchreibbareProjektdatei(datei));
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(QStringLiteral("Die Projektdatei\r\n") + datei + QStringLiteral("\r\n")));
    EXPECT_TRUE(msg.Anfragen[0].Text.contains(QStringLiteral("schreibgeschützt")));
    EXPECT_EQ(PruefeProgrammNameInDB(datei), dbNichtSchreibbar);
    // The list still holds the message of PruefeSchreibbareProjektdatei; PruefeProgrammNameInDB
    // has added its own. A caller that used both on a protected file would show two messages for
    // one cause.
    EXPECT_EQ(msg.Anfragen.size(), 2);
    // A writable file, and a missing one (its open says so), pass the check without a message.
    msg.Anfragen.clear();
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    EXPECT_TRUE(PruefeSchreibbareProjektdatei(datei));
    // True does not mean that the file exists. The check answers only whether write protection
    // stands in the way, and the later open has to deal with a missing file.
    EXPECT_TRUE(PruefeSchreibbareProjektdatei(env.Datei(QStringLiteral("fehlt.sqlite"))));
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

TEST(ProjektDbVersion, LiestDieVersionszeile)
{
    struct Fall {
        QStringList Sql;
        QString Version;
    };
    // The key of the row is found in any spelling, as with the name row. A deleted row gives an
    // empty version, the same result as for a file that does not exist, so the caller cannot tell
    // the two apart by it.
    const Fall faelle[] = {
        {{}, QStringLiteral("4.1.1")},
        {{QStringLiteral("UPDATE Programm SET Wert = '2.9.5' WHERE Eintrag = 'Version'")}, QStringLiteral("2.9.5")},
        {{QStringLiteral("UPDATE Programm SET Eintrag = 'version' WHERE Eintrag = 'Version'")}, QStringLiteral("4.1.1")},
        {{QStringLiteral("DELETE FROM Programm WHERE Eintrag = 'Version'")}, QString()},
    };
    for (const Fall &f : faelle) {
        kxptest::TempUmgebung env;
        const QString datei = kopiereVorlage(env, QStringLiteral("v.sqlite"));
        Ausfuehren(datei, f.Sql);
        EXPECT_EQ(GibMirDBVersion(datei), f.Version);
    }
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    EXPECT_EQ(GibMirDBVersion(env.Datei(QStringLiteral("fehlt.sqlite"))), QString());
    // Opening an SQLite file for writing can create it. Asking for the version must not leave an
    // empty file behind.
    EXPECT_FALSE(QFileInfo::exists(env.Datei(QStringLiteral("fehlt.sqlite"))));
}

TEST(ProjektDbVersion, VergleichUndForm)
{
    struct Fall {
        const char *A, *B;
        bool Kleiner;
    };
    const Fall faelle[] = {
        {"4.1.0", "4.1.1", true},  {"4.1.1", "4.1.1", false}, {"4.1.10", "4.1.1", false}, {"4.2.0", "4.1.1", false},
        {"4.1", "1.0.0", true},    {"", "1.0.1", true},        {"2.9.5", "2.9.6", true},    {"1.9.0", "1.8.0", false},
        {"1.0.12", "1.0.5", false}, {"1.0.5", "1.0.12", true}, {"1.x.0", "1.0.1", true},   {"1.0.1.0", "0.0.1", true},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(VersionKleiner(QString::fromLatin1(f.A), QString::fromLatin1(f.B)), f.Kleiner) << f.A << " < " << f.B;

    // A valid version has exactly three parts, which may have more than one digit and may be 0.
    for (const char *gut : {"4.1.1", "1.0.12", "0.0.0", "10.20.30"})
        EXPECT_TRUE(IstDbVersion(QString::fromLatin1(gut))) << gut;
    // Rejected are too few or too many parts, letters, a leading blank, an empty last part and a
    // sign. 4.1.99999 has the right form, but its last part is too large.
    for (const char *schlecht : {"", "4.1", "4.1.1.1", "4.x.1", " 4.1.1", "4.1.", "-1.0.0", "4.1.99999"})
        EXPECT_FALSE(IstDbVersion(QString::fromLatin1(schlecht))) << schlecht;
}

TEST(ProjektDbVersion, SqlAusfuehrenMeldetNichts)
{
    kxptest::TempUmgebung env;
    SkriptMeldungen msg;
    const QString datei = kopiereVorlage(env, QStringLiteral("s.sqlite"));
    DbVerbindung cnn;
    ASSERT_TRUE(OeffneDatei(datei, cnn, false));
    // The three calls share one connection. The failures are passed on as a return value only, so
    // a caller that ignores it learns nothing of them.
    EXPECT_TRUE(SQLAusfuehren(cnn, QStringLiteral("INSERT INTO Modul (ModulID, Bezeichnung, Aktiv) VALUES ('VORAVEV', 'Spannungsfall', 1)")));
    EXPECT_FALSE(SQLAusfuehren(cnn, QStringLiteral("INSERT INTO Modul (ModulID) VALUES ('voravev')"))); // key ignores case
    EXPECT_FALSE(SQLAusfuehren(cnn, QStringLiteral("ALTER TABLE Fehlt ADD COLUMN x INTEGER")));
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    // Closed before Zeilen opens the same file by its path, so that the count is read from what
    // was stored.
    cnn.Schliessen();
    // One row: the first INSERT took effect, the two failed statements left nothing behind, and
    // the empty project file has no rows in Modul to begin with.
    EXPECT_EQ(Zeilen(datei, QStringLiteral("SELECT count(*) FROM Modul")), (QList<QVariantList>{{1}}));
}

// Files that are no usable project file are told apart without a change to a single byte and
// without a message: the caller says what is wrong with them.
TEST(ProjektDbIdentitaet, UnbrauchbareDateienBleibenUnveraendert)
{
    kxptest::TempUmgebung env;
    struct Fall {
        // Anlegen writes the file at the given path, and Ergebnis is what the identity check must
        // return for it.
        const char *Beschreibung;
        std::function<void(const QString &)> Anlegen;
        int Ergebnis;
        bool Meldung; // a file SQLite cannot open is reported at once; the others by the caller
    };
    // SQLite accepts a file of zero bytes as an empty database, so it opens and merely lacks table
    // Programm. It is therefore judged like the foreign database with dbOhneNamenszeile, whereas
    // the two cut-off files give dbNichtSchreibbar.
    const Fall faelle[] = {
        {"null Bytes",
         [](const QString &d) {
             QFile f(d);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
         },
         dbOhneNamenszeile, false},
        {"abgeschnitten",
         [](const QString &d) {
             const QByteArray voll = Inhalt(Vorlage());
             QFile f(d);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // The first third still has a valid header, but pages the database needs are gone, so
             // looking at the start of the file is not enough to recognise it.
             f.write(voll.left(voll.size() / 3));
         },
         dbNichtSchreibbar, true},
        {"nur der Kopf",
         [](const QString &d) {
             QFile f(d);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             // 100 bytes are exactly the length of the SQLite header, so not even the first page
             // is complete.
             f.write(Inhalt(Vorlage()).left(100));
         },
         dbNichtSchreibbar, true},
        {"fremde SQLite-Datei",
         [](const QString &d) {
             kxp::DbVerbindung c;
             {
                 // Creates the file with zero bytes first, because OeffneDatei is then given an
                 // existing file. The block closes it before SQLite opens it.
                 QFile f(d);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
             }
             ASSERT_TRUE(OeffneDatei(d, c, false));
             Ausfuehren(c, {QStringLiteral("CREATE TABLE Kunden (Nr INTEGER PRIMARY KEY, Name TEXT)"),
                            QStringLiteral("INSERT INTO Kunden (Name) VALUES ('Meier')")});
         },
         dbOhneNamenszeile, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Beschreibung);
        SkriptMeldungen msg;
        SkriptFehlerPartner partner;
        // The description also serves as the file name, which keeps the cases apart in the shared
        // temporary folder.
        const QString datei = env.Datei(QString::fromUtf8(f.Beschreibung) + QStringLiteral(".sqlite"));
        f.Anlegen(datei);
        const QByteArray vorher = Inhalt(datei);
        EXPECT_EQ(PruefeProgrammNameInDB(datei), f.Ergebnis);
        EXPECT_EQ(Inhalt(datei), vorher);
        // SQLite creates this file next to the database when it begins to write, so one left
        // behind would betray a change that was started, even if the content is the same.
        EXPECT_FALSE(QFileInfo::exists(datei + QStringLiteral("-journal")));
        EXPECT_EQ(msg.Anfragen.size(), f.Meldung ? 1 : 0);
        EXPECT_TRUE(partner.Aufrufe.isEmpty());
    }
}
