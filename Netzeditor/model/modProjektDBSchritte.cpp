/*
 * Describes the schema changes of project files as data and carries them out one step at a time.
 * Two lists, each built once on first request, hold steps in ascending version order; a step is a
 * version string with SQL statements, and every statement carries a kind and the table or column
 * its precondition needs. FuehreDbSchrittAus takes one step, tests each statement against the live
 * database just before running it, and skips those that no longer apply. Later steps rely on
 * tables and columns that earlier ones made, so steps must run in list order. Choosing the steps,
 * the transaction and storing the version are left to the caller.
 */
#include "modProjektDBSchritte.h"
#include <QRegularExpression>
#include <QStringList>

namespace kxp {

namespace {

using A = DbAnweisungsArt;

// Column types of project files. A yes/no column never holds Null: existing rows get False.
const QString kBool = QStringLiteral("INTEGER NOT NULL DEFAULT 0");

// Table and column are stored beside the SQL because FuehreDbSchrittAus looks them up and skips
// the statement when the column is already there. A type with NOT NULL must bring a default, as
// kBool does, since SQLite refuses to add such a column otherwise; a type without a default leaves
// Null in existing rows.
DbAnweisung spalte(const QString &tabelle, const QString &spalte, const QString &typ)
{
    return {A::SpalteHinzufuegen,
            QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabelle, spalte, typ), tabelle, spalte};
}

// The column's values are lost with it, so statements that read the column must stand before this
// one in the step. The statement is skipped when the column is already gone.
DbAnweisung loesche(const QString &tabelle, const QString &spalte)
{
    return {A::SpalteLoeschen, QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(tabelle, spalte), tabelle, spalte};
}

// The columns are joined into one CREATE TABLE. Only the table's name is tested before it runs: an
// existing table is left as it is, even if its columns differ from this list. Lengths such as
// TEXT(255) are not enforced by SQLite.
DbAnweisung tabelle(const QString &name, const QStringList &spalten)
{
    return {A::TabelleAnlegen, QStringLiteral("CREATE TABLE %1 (%2)").arg(name, spalten.join(QStringLiteral(", "))),
            name, {}};
}

// Has no precondition and runs each time its step runs, so the tables and columns it names must
// exist by then, and a second run must do no harm or be ruled out by the stored version.
DbAnweisung befehl(const QString &sql) { return {A::Befehl, sql, {}, {}}; }

// Fuse conversion: moves the rows of the old per-kind fuse tables into SICHERUNG. Rated currents
// of HAK and SICHERUNGNH that are not listed here, and residual currents other than 10, 30 and
// 300 mA, are not carried over.
QList<DbAnweisung> sicherungenUmrechnen()
{
    // The six columns fix the order of the values in every SELECT appended below. The blank at the
    // end separates the column list from the SELECT.
    static const QString kopf = QStringLiteral(
        "INSERT INTO SICHERUNG (VORAVEVID, OBJEKTID, BAUFORM, CHARAKTERISTIK, SICHERUNGID, NENNSTROM) ");
    // Pairs a rated current with the BAUFORM text written for it.
    struct Groesse {
        int Strom;
        const char *Bauform;
    };
    // Currents are matched exactly, not as ranges: 200 gives NH0 and 224 gives NH1, while a row
    // with 210 matches no statement.
    static const Groesse groessen[] = {
        {6, "NH00"},  {10, "NH0"},  {16, "NH0"},  {20, "NH0"},  {25, "NH0"},  {32, "NH0"},  {35, "NH0"},
        {40, "NH0"},  {50, "NH0"},  {63, "NH0"},  {80, "NH0"},  {100, "NH0"}, {125, "NH0"}, {160, "NH0"},
        {200, "NH0"}, {224, "NH1"}, {250, "NH1"}, {315, "NH2"}, {355, "NH2"}, {400, "NH2"}, {500, "NH3"},
        {630, "NH3"}, {800, "NH4"}, {1000, "NH4"}, {1250, "NH4"}};
    QList<DbAnweisung> liste;
    // Both old tables have their rows read through the same columns, giving 25 statements per
    // table. For HAK and 63 the result is: SELECT VORAVEVID, OBJEKTID, 'NH0', 'gL', SICHERUNGID,
    // IBEMESSUNG FROM HAK WHERE IBEMESSUNG=63. The old table's name goes along as precondition, so
    // a file without that table skips just its statements.
    for (const char *alt : {"HAK", "SICHERUNGNH"}) {
        const QString t = QString::fromLatin1(alt);
        for (const Groesse &g : groessen)
            liste.push_back({A::AusAlterTabelle,
                             kopf + QStringLiteral("SELECT VORAVEVID, OBJEKTID, '%1', 'gL', SICHERUNGID, IBEMESSUNG "
                                                   "FROM %2 WHERE IBEMESSUNG=%3")
                                        .arg(QString::fromLatin1(g.Bauform), t)
                                        .arg(g.Strom),
                             t, {}});
    }
    // Needs no WHERE, because BAUFORM and CHARAKTERISTIK are the same for all rows of this table;
    // every rated current is carried over.
    liste.push_back({A::AusAlterTabelle,
                     kopf + QStringLiteral("SELECT VORAVEVID, OBJEKTID, 'LS', 'B', SICHERUNGID, IBEMESSUNG FROM SICHERUNGLS"),
                     QStringLiteral("SICHERUNGLS"), {}});
    // Strom is the value searched for in the old table, Id becomes SICHERUNGID and Nenn becomes
    // NENNSTROM. Nenn is text so that it enters the SQL exactly as written, without number
    // formatting.
    struct Fi {
        int Strom;
        int Id;
        const char *Nenn;
    };
    // The old residual current in mA is written in amperes: a row with STROM 30 becomes
    // SICHERUNGID 67 with NENNSTROM 0.03.
    for (const Fi &f : {Fi{10, 68, "0.01"}, Fi{30, 67, "0.03"}, Fi{300, 69, "0.3"}})
        liste.push_back({A::AusAlterTabelle,
                         kopf + QStringLiteral("SELECT VORAVEVID, OBJEKTID, 'FI', 'FI', %1, %2 FROM FI WHERE STROM=%3")
                                    .arg(f.Id)
                                    .arg(QString::fromLatin1(f.Nenn))
                                    .arg(f.Strom),
                         QStringLiteral("FI"), {}});
    return liste;
}

// Load conversion: load-type identifier and symbol from the old column Typ (types 0 to 46).
// A type outside that range keeps both empty.
QList<DbAnweisung> verbraucherUmrechnen()
{
    // The index is the old Typ and the entry the new VerbraucherID, so the order of the entries
    // must not change. Typ 3 gives 12 and Typ 4 gives 44. Types 40 and 41 both give 30 and stay
    // distinguishable only through SymbolID, which keeps the old number.
    static const int kennung[47] = {1,  2,  3,  12, 44, 25, 26, 17, 9,  20, 41, 21, 8,  18, 19, 22,
                                    10, 40, 11, 16, 23, 24, 29, 5,  27, 28, 31, 7,  32, 33, 4,  35,
                                    36, 37, 38, 34, 13, 14, 15, 39, 30, 30, 43, 6,  45, 46, 42};
    QList<DbAnweisung> liste;
    // One UPDATE per type. Typ itself is not changed, so each row matches at most one statement
    // and their order does not matter. The column Typ is the precondition: once it has been
    // dropped, the statements would fail on an unknown column and are skipped instead.
    for (int typ = 0; typ < 47; ++typ)
        liste.push_back({A::AusAlterSpalte,
                         QStringLiteral("UPDATE Verbraucher SET VerbraucherID=%1,SymbolID=Typ WHERE Typ=%2")
                             .arg(kennung[typ])
                             .arg(typ),
                         QStringLiteral("VERBRAUCHER"), QStringLiteral("Typ")});
    return liste;
}

// Steps 1.0.1 to 1.0.12. The order in the list is the order of the upgrade: 1.0.11, for example,
// reads the SymbolID that 1.0.7 fills.
QList<DbSchritt> baueVorKopie()
{
    QList<DbSchritt> s;
    s.push_back({QStringLiteral("1.0.1"),
                 {spalte(QStringLiteral("LEITUNG"), QStringLiteral("Anzahl"), QStringLiteral("INTEGER")),
                  tabelle(QStringLiteral("STUECKLISTE"),
                          {QStringLiteral("ProjektID INTEGER"), QStringLiteral("Ort_Anlage1 TEXT(255)"),
                           QStringLiteral("Ort_Anlage2 TEXT(255)"), QStringLiteral("Bezeichnung TEXT(255)"),
                           QStringLiteral("Daten TEXT(255)"), QStringLiteral("Menge TEXT(255)"),
                           QStringLiteral("PositionNr INTEGER")})}});

    // The new VORAVEV columns start as Null in existing rows; nothing is copied from Unenn and
    // Uref before they are dropped at the end of the step.
    DbSchritt s105{QStringLiteral("1.0.5"), {}};
    for (const char *sp : {"Un", "Ub"})
        s105.Anweisungen << spalte(QStringLiteral("VORAVEV"), QString::fromLatin1(sp), QStringLiteral("REAL"));
    s105.Anweisungen << spalte(QStringLiteral("VORAVEV"), QStringLiteral("Netz_System"), QStringLiteral("TEXT(5)"));
    for (const char *sp : {"TT_RA", "Netz_SkQ", "Trafo_Ur", "Trafo_Sr", "Trafo_uk", "Trafo_Pk"})
        s105.Anweisungen << spalte(QStringLiteral("VORAVEV"), QString::fromLatin1(sp), QStringLiteral("REAL"));
    s105.Anweisungen << loesche(QStringLiteral("VORAVEV"), QStringLiteral("Unenn"))
                     << loesche(QStringLiteral("VORAVEV"), QStringLiteral("Uref"));
    s.push_back(s105);

    // The table must come first in this step. The conversion statements appended after it run only
    // if this very run created SICHERUNG; a file that already has the table therefore does not get
    // its old fuses inserted twice.
    DbSchritt s106{QStringLiteral("1.0.6"),
                   {tabelle(QStringLiteral("SICHERUNG"),
                            {QStringLiteral("VORAVEVID INTEGER NOT NULL"), QStringLiteral("OBJEKTID INTEGER NOT NULL"),
                             QStringLiteral("BAUFORM TEXT(16)"), QStringLiteral("CHARAKTERISTIK TEXT(50)"),
                             QStringLiteral("SICHERUNGID INTEGER"), QStringLiteral("NENNSTROM REAL")})}};
    s106.Anweisungen << sicherungenUmrechnen();
    s.push_back(s106);

    DbSchritt s107{QStringLiteral("1.0.7"), {}};
    const QString vb = QStringLiteral("VERBRAUCHER");
    s107.Anweisungen << spalte(vb, QStringLiteral("Titel"), QStringLiteral("TEXT(50)"))
                     << spalte(vb, QStringLiteral("VerbraucherID"), QStringLiteral("INTEGER"))
                     << spalte(vb, QStringLiteral("SymbolID"), QStringLiteral("INTEGER"));
    // These flags start at 0 in all existing rows; step 1.0.11 then sets them according to
    // SymbolID.
    for (const char *sp : {"TypLast", "TypUess", "Sternpunkt", "KonstLeistung", "Steckdose"})
        s107.Anweisungen << spalte(vb, QString::fromLatin1(sp), kBool);
    for (const char *sp : {"Cos", "AnlaufStrom", "AnlaufCos"})
        s107.Anweisungen << spalte(vb, QString::fromLatin1(sp), QStringLiteral("REAL"));
    s107.Anweisungen << spalte(vb, QStringLiteral("Anlauf"), kBool) << spalte(vb, QStringLiteral("An"), kBool)
                     << spalte(vb, QStringLiteral("Anforderung"), QStringLiteral("TEXT(8)"))
                     << spalte(vb, QStringLiteral("Schutzpegel"), QStringLiteral("REAL"));
    // The conversion has to stand between the adding of VerbraucherID and SymbolID, which it
    // fills, and the dropping of Typ, which it reads.
    s107.Anweisungen << verbraucherUmrechnen();
    s107.Anweisungen << loesche(vb, QStringLiteral("Typ"));
    s.push_back(s107);

    // Both UPDATE statements touch every row: An was added with default 0 in 1.0.7, so existing
    // loads are switched to 1 here, and U_zul gets the same start value 3 everywhere.
    s.push_back({QStringLiteral("1.0.10"),
                 {spalte(QStringLiteral("VORAVEV"), QStringLiteral("U_zul"), QStringLiteral("REAL")),
                  spalte(QStringLiteral("PROJEKT"), QStringLiteral("Gewerbebau"), kBool),
                  befehl(QStringLiteral("UPDATE VORAVEV SET U_zul=3")),
                  befehl(QStringLiteral("UPDATE Verbraucher SET An=1"))}});

    // SymbolID holds the old Typ for converted loads, so the numbers below are old types there.
    // Flags are only set, never cleared, and one row can get several: SymbolID 6 gets TypLast,
    // Steckdose and Sternpunkt, SymbolID 25 gets TypLast and KonstLeistung. A row whose SymbolID
    // is Null matches none and keeps 0.
    s.push_back(
        {QStringLiteral("1.0.11"),
         {befehl(QStringLiteral("UPDATE Verbraucher SET TypLast=1 WHERE SymbolID < 47")),
          befehl(QStringLiteral("UPDATE Verbraucher SET TypLast=1 WHERE SymbolID = 48")),
          befehl(QStringLiteral("UPDATE Verbraucher SET TypUess=1 WHERE SymbolID = 47")),
          befehl(QStringLiteral("UPDATE Verbraucher SET KonstLeistung=1 WHERE SymbolID = 25")),
          befehl(QStringLiteral("UPDATE Verbraucher SET Steckdose=1 WHERE SymbolID IN "
                                "(6,35,44,17,45,22,10,8,46,16,18,21,20,42,11,13,36)")),
          befehl(QStringLiteral("UPDATE Verbraucher SET Sternpunkt=1 WHERE SymbolID IN "
                                "(42,31,22,40,26,28,29,9,0,35,21,46,10,17,39,34,33,32,44,11,13,7,19,38,37,18,16,6,"
                                "45,36,3,8,15,43,20,30,27)"))}});

    // SQLite ignores case in column names, so AN is the column An from step 1.0.7.
    s.push_back({QStringLiteral("1.0.12"), {befehl(QStringLiteral("UPDATE Verbraucher SET AN =1"))}});
    return s;
}

// Steps 1.9.0 to 4.1.1, which need the tables of the earlier list, such as SICHERUNG. The last
// step bears the version that AktuelleDbVersion() returns; a new step belongs after it, together
// with a raised current version.
QList<DbSchritt> baueNachKopie()
{
    QList<DbSchritt> s;
    const QString vv = QStringLiteral("VORAVEV");
    // Spellings such as Sicherung and SICHERUNG are mixed in these steps and mean the same table:
    // SQLite ignores case in names, and the existence checks compare without case too.
    const QString si = QStringLiteral("Sicherung");
    s.push_back({QStringLiteral("1.9.0"),
                 {spalte(si, QStringLiteral("Nennstrom2"), QStringLiteral("REAL")),
                  spalte(si, QStringLiteral("AnzahlPole"), QStringLiteral("INTEGER")),
                  spalte(si, QStringLiteral("AnzahlGeraete"), QStringLiteral("INTEGER")),
                  spalte(vv, QStringLiteral("Einspeisung_Typ"), QStringLiteral("TEXT(5)")),
                  spalte(vv, QStringLiteral("Netz_IkQ"), QStringLiteral("REAL")),
                  spalte(vv, QStringLiteral("Netz_RX"), QStringLiteral("REAL")),
                  tabelle(QStringLiteral("LEISTUNGSSCHALTER"),
                          {QStringLiteral("VORAVEVID INTEGER NOT NULL"), QStringLiteral("OBJEKTID INTEGER NOT NULL"),
                           QStringLiteral("Schutztyp INTEGER"), QStringLiteral("I_Bemessung REAL"),
                           QStringLiteral("I_Bezug REAL"), QStringLiteral("UMZ_Ix REAL"), QStringLiteral("UMZ_tx REAL"),
                           QStringLiteral("UMZ_Ixx REAL"), QStringLiteral("UMZ_txx REAL"),
                           QStringLiteral("AMZ_alpha REAL"), QStringLiteral("AMZ_k REAL"),
                           QStringLiteral("AnzahlPole INTEGER"), QStringLiteral("AnzahlGeraete INTEGER")})}});

    // VERTEILERPLAN is created here and extended by 2.9.1 and 2.9.2, so this step must stay ahead
    // of them.
    s.push_back({QStringLiteral("2.9.0"),
                 {spalte(QStringLiteral("ZAEHLER"), QStringLiteral("Uebersetzung"), QStringLiteral("TEXT(100)")),
                  spalte(QStringLiteral("SICHERUNG"), QStringLiteral("Charakteristik_X"), QStringLiteral("TEXT(50)")),
                  spalte(QStringLiteral("SICHERUNG"), QStringLiteral("SicherungID_X"), QStringLiteral("INTEGER")),
                  spalte(si, QStringLiteral("Nennstrom_X"), QStringLiteral("REAL")),
                  spalte(si, QStringLiteral("Nennstrom2_X"), QStringLiteral("REAL")),
                  spalte(QStringLiteral("Objekt"), QStringLiteral("PlanID"), QStringLiteral("INTEGER")),
                  spalte(QStringLiteral("Objekt"), QStringLiteral("BMK"), QStringLiteral("TEXT(100)")),
                  tabelle(QStringLiteral("VERTEILERPLAN"),
                          {QStringLiteral("PlanID INTEGER NOT NULL"), QStringLiteral("VORAVEVID INTEGER NOT NULL"),
                           QStringLiteral("BMK TEXT(100)"), QStringLiteral("Bezeichnung TEXT(255)"),
                           QStringLiteral("PLEBreite REAL"), QStringLiteral("PLEHoehe REAL"),
                           QStringLiteral("Hersteller TEXT(255)"), QStringLiteral("Typbezeichnung TEXT(255)")})}});

    const QString ob = QStringLiteral("OBJEKT");
    const QString vp = QStringLiteral("VERTEILERPLAN");
    s.push_back({QStringLiteral("2.9.1"),
                 {spalte(ob, QStringLiteral("SLP_PosNr"), QStringLiteral("INTEGER")),
                  spalte(ob, QStringLiteral("SLP_Richtung"), QStringLiteral("INTEGER")),
                  spalte(QStringLiteral("VERBINDUNG"), QStringLiteral("SLP_PosNr"), QStringLiteral("INTEGER")),
                  spalte(QStringLiteral("VERBINDUNG"), QStringLiteral("SLP_Richtung"), QStringLiteral("INTEGER")),
                  spalte(vp, QStringLiteral("SLP_Positioniert"), QStringLiteral("INTEGER")),
                  spalte(vp, QStringLiteral("SLP_Papiergroesse"), QStringLiteral("TEXT(2)")),
                  spalte(vp, QStringLiteral("SLP_Papierformat"), QStringLiteral("TEXT(2)")),
                  spalte(vp, QStringLiteral("SLP_DruckZoom"), QStringLiteral("REAL"))}});

    // Besides the new columns, this step creates VAPOBJEKT, on which step 4.1.1 later puts an
    // index.
    DbSchritt s292{QStringLiteral("2.9.2"), {}};
    for (const char *sp : {"VAP_PLE", "VAP_Breite", "VAP_Hoehe", "VAP_PosX", "VAP_PosY"})
        s292.Anweisungen << spalte(ob, QString::fromLatin1(sp), QStringLiteral("REAL"));
    s292.Anweisungen << spalte(ob, QStringLiteral("VAP_ObjektRef"), QStringLiteral("INTEGER"))
                     << spalte(ob, QStringLiteral("VAP_Reiheneinbau"), QStringLiteral("INTEGER"))
                     << spalte(vp, QStringLiteral("VAP_Hoehe"), QStringLiteral("REAL"))
                     << spalte(vp, QStringLiteral("VAP_Breite"), QStringLiteral("REAL"))
                     << spalte(vp, QStringLiteral("VAP_Papiergroesse"), QStringLiteral("TEXT(2)"))
                     << spalte(vp, QStringLiteral("VAP_Papierformat"), QStringLiteral("TEXT(2)"))
                     << spalte(vp, QStringLiteral("VAP_DruckZoom"), QStringLiteral("REAL"))
                     << spalte(vp, QStringLiteral("VAP_RasterX"), QStringLiteral("REAL"))
                     << spalte(vp, QStringLiteral("VAP_RasterY"), QStringLiteral("REAL"))
                     << tabelle(QStringLiteral("VAPOBJEKT"),
                                {QStringLiteral("PlanID INTEGER NOT NULL"), QStringLiteral("VORAVEVID INTEGER NOT NULL"),
                                 QStringLiteral("OBJEKTID INTEGER NOT NULL"), QStringLiteral("CLASSID INTEGER NOT NULL"),
                                 QStringLiteral("Hoehe REAL"), QStringLiteral("Breite REAL"), QStringLiteral("PosX REAL"),
                                 QStringLiteral("PosY REAL"), QStringLiteral("Name TEXT(255)"),
                                 QStringLiteral("Hersteller TEXT(50)"), QStringLiteral("Typbezeichnung TEXT(50)"),
                                 QStringLiteral("Zusatzinfo TEXT(250)")});
    s.push_back(s292);

    DbSchritt s293{QStringLiteral("2.9.3"), {}};
    for (const char *sp : {"Geprueft", "Norm", "Ursprung", "Ersatz"})
        s293.Anweisungen << spalte(QStringLiteral("PROJEKT"), QString::fromLatin1(sp), QStringLiteral("TEXT(50)"));
    s.push_back(s293);

    // Selects by VerbraucherID, not by SymbolID as step 1.0.11 does. A load converted from old Typ
    // 3 has VerbraucherID 12 and gets 1; one from Typ 4 has 44, is not listed and keeps the
    // default 0.
    s.push_back({QStringLiteral("2.9.4"),
                 {spalte(QStringLiteral("Verbraucher"), QStringLiteral("typVerteilung"), kBool),
                  befehl(QStringLiteral("UPDATE Verbraucher SET typVerteilung = 1 WHERE "
                                        "VerbraucherID IN (1,2,3,4,12,13,14,15,26,30,31,32,33,35,50,51,52,1001,1000)"))}});

    DbSchritt s295{QStringLiteral("2.9.5"), {}};
    for (const char *sp : {"Zustand_0", "Zustand_1", "Zustand_2", "Aenderung_0", "Aenderung_1", "Aenderung_2",
                           "Datum_0", "Datum_1", "Datum_2", "Name_0", "Name_1", "Name_2"})
        s295.Anweisungen << spalte(QStringLiteral("Projekt"), QString::fromLatin1(sp), QStringLiteral("TEXT(50)"));
    s.push_back(s295);

    // Catalogue identifiers of three fuse types renumbered.
    DbSchritt s296{QStringLiteral("2.9.6"), {}};
    // Adds 39 to the identifiers 71 to 73 in both columns: 71 becomes 110, 72 becomes 111 and 73
    // becomes 112. Old and new numbers do not overlap, so no row is moved twice and running the
    // step again changes nothing.
    for (const char *sp : {"SicherungID", "SicherungID_X"})
        for (int alt = 71; alt <= 73; ++alt)
            s296.Anweisungen << befehl(QStringLiteral("UPDATE Sicherung SET %1 = %2 WHERE %1 = %3")
                                           .arg(QString::fromLatin1(sp))
                                           .arg(alt + 39)
                                           .arg(alt));
    s.push_back(s296);

    s.push_back({QStringLiteral("2.9.7"),
                 {spalte(QStringLiteral("Projekt"), QStringLiteral("VDE_neu"), QStringLiteral("INTEGER"))}});

    // TypVerteilung is the column typVerteilung that 2.9.4 added; this step sets it for SymbolID
    // 47 as well. Wirkungsgrad is Null in existing rows until 4.1.1 fills it.
    s.push_back({QStringLiteral("4.0.0"),
                 {spalte(vv, QStringLiteral("Trafo_Anzahl"), QStringLiteral("INTEGER")),
                  spalte(QStringLiteral("Motorschutz"), QStringLiteral("Kurzschlussschutz"), kBool),
                  spalte(QStringLiteral("Motorschutz"), QStringLiteral("Kurzschluss"), QStringLiteral("REAL")),
                  spalte(QStringLiteral("Motorschutz"), QStringLiteral("Einstellverh"), QStringLiteral("REAL")),
                  spalte(QStringLiteral("Motorschutz"), QStringLiteral("ISchaltverm"), QStringLiteral("REAL")),
                  tabelle(QStringLiteral("KLEMME"),
                          {QStringLiteral("VORAVEVID INTEGER NOT NULL"), QStringLiteral("OBJEKTID INTEGER NOT NULL"),
                           QStringLiteral("Neutralleitertrennung ") + kBool,
                           QStringLiteral("Aussenleitertrennung ") + kBool}),
                  befehl(QStringLiteral("UPDATE Verbraucher SET TypVerteilung = 1 WHERE SymbolID = 47")),
                  spalte(QStringLiteral("Verbraucher"), QStringLiteral("Wirkungsgrad"), QStringLiteral("REAL"))}});

    // The general value must come first, since it overwrites every row, and the exceptions follow:
    // SymbolID 301 ends at 80, 401 at 90, and a load in neither list at 100.
    s.push_back({QStringLiteral("4.1.1"),
                 {befehl(QStringLiteral("UPDATE Verbraucher SET Wirkungsgrad = 100")),
                  befehl(QStringLiteral("UPDATE Verbraucher SET Wirkungsgrad = 80 WHERE "
                                        " SymbolID IN (301, 302, 303, 304, 311, 312, 314) ")),
                  befehl(QStringLiteral("UPDATE Verbraucher SET Wirkungsgrad = 90 WHERE SymbolID =401 "))}});
    // The indexes of the empty project file, which older files lack: the network case is read and
    // removed by VorAvevID, and every element reads its own row by VorAvevID and ObjektID.
    for (const char *t : {"Objekt", "Verbindung", "ZweigObjekt", "Verschaltung", "Verteilerplan", "VAPObjekt"})
        s.back().Anweisungen << befehl(
            QStringLiteral("CREATE INDEX IF NOT EXISTS %1_VorAvevID ON %1 (VorAvevID)").arg(QString::fromLatin1(t)));
    // These indexes cover both columns of the lookup, for example Leitung_VorAvevID_ObjektID. IF
    // NOT EXISTS spares files that already have an index of that name, but a missing table still
    // makes the step fail. The back() call means step 4.1.1, so no other step may be appended
    // between its push_back and these loops.
    for (const char *t : {"Leitung", "Zaehler", "Schalter", "Klemme", "Verbraucher", "Sicherung", "Leistungsschalter",
                          "Motorschutz"})
        s.back().Anweisungen << befehl(QStringLiteral("CREATE INDEX IF NOT EXISTS %1_VorAvevID_ObjektID ON %1 "
                                                      "(VorAvevID, ObjektID)")
                                           .arg(QString::fromLatin1(t)));
    return s;
}

} // namespace

const QList<DbSchritt> &DbSchritteVorKopie()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference.
    static const QList<DbSchritt> s = baueVorKopie();
    return s;
}

const QList<DbSchritt> &DbSchritteNachKopie()
{
    static const QList<DbSchritt> s = baueNachKopie();
    return s;
}

// The name is compared without case because the steps spell table names differently. Views do not
// count. A failed read gives the same False as a missing table.
bool DbTabelleExistiert(const DbVerbindung &cnn, const QString &tabelle)
{
    const auto rs = Recordset::Lies(
        cnn, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE"), {tabelle});
    return rs && rs->RecordCount() > 0;
}

bool DbSpalteExistiert(const DbVerbindung &cnn, const QString &tabelle, const QString &spalte)
{
    const auto rs = Recordset::Lies(cnn, QStringLiteral("SELECT 1 FROM pragma_table_info(?) WHERE name = ? COLLATE NOCASE"),
                                    {tabelle, spalte});
    return rs && rs->RecordCount() > 0;
}

// Stops at the first statement that fails; what ran before it is not undone here, so the caller
// needs a transaction around the step. The error text is set only on failure, and the pointer may
// be null. A step whose statements are all skipped counts as success.
bool FuehreDbSchrittAus(const DbVerbindung &cnn, const DbSchritt &schritt, QString *fehler)
{
    // One flag serves the whole step, not each table, so a step that moves rows out of old tables
    // should create only the one table they go into.
    bool zielAngelegt = false; // the step created its table in this run
    for (const DbAnweisung &a : schritt.Anweisungen) {
        // In this switch, continue passes over the statement and goes to the next one, while break
        // leads on to its execution below. The checks query the database each time because earlier
        // statements of the same step may have changed it.
        switch (a.Art) {
        case A::Befehl:
            break;
        case A::SpalteHinzufuegen:
            if (DbSpalteExistiert(cnn, a.Tabelle, a.Spalte))
                continue;
            break;
        case A::TabelleAnlegen:
            // Skipping also leaves zielAngelegt False, which holds back the row transfers that
            // follow in the step.
            if (DbTabelleExistiert(cnn, a.Tabelle))
                continue;
            zielAngelegt = true;
            break;
        case A::SpalteLoeschen:
            if (!DbSpalteExistiert(cnn, a.Tabelle, a.Spalte))
                continue;
            break;
        case A::AusAlterTabelle:
            // Without the first condition, rows would be inserted again into a table that was
            // already there; without the second, a file lacking one of the old tables would fail
            // with an SQL error.
            if (!zielAngelegt || !DbTabelleExistiert(cnn, a.Tabelle))
                continue;
            break;
        case A::AusAlterSpalte:
            // Once the old column is gone its values can no longer be converted, and the target
            // columns stay as they are.
            if (!DbSpalteExistiert(cnn, a.Tabelle, a.Spalte))
                continue;
            break;
        }
        QString grund;
        // The message puts the statement before the database's reason, so that the failing one can
        // be found within a long step.
        if (!SqlAusfuehren(cnn, a.Sql, {}, &grund)) {
            if (fehler)
                *fehler = a.Sql + QStringLiteral(": ") + grund;
            return false;
        }
    }
    return true;
}

// Accepts three numbers separated by dots, each from 0 to 32767. 2.10.0 passes, while 4.1, an
// empty string and 1.0.32768 do not.
bool IstDbVersion(const QString &version)
{
    static const QRegularExpression muster(QStringLiteral("^\\d{1,5}\\.\\d{1,5}\\.\\d{1,5}$"));
    if (!muster.match(version).hasMatch())
        return false;
    // The pattern limits each part to five digits, so toInt cannot overflow and only the upper
    // bound is left to test: 40000 matches the pattern but is refused here.
    for (const QString &t : version.split(QLatin1Char('.')))
        if (t.toInt() > 32767)
            return false;
    return true;
}

} // namespace kxp
