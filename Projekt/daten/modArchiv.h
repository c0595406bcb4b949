#pragma once
// The plan records of a project file (tables Projekt, Modul, the modules' own tables, the cover
// sheet's dates) and what the archive does with them: read, write, list, delete and import a plan.
// Everything works on the caller's open connection and leaves it open. Values are bound, table and
// column names are the program's own constants (or, for the import, checked against the target and
// quoted). Times are stored as ISO 8601 text, so that "newest first" sorts.
#include "modDB.h"
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

#define KXPARCHIVE4DATEN_EXPORT __attribute__((visibility("default")))

namespace kxparchiv {

// Module keys and the module table the plan rows of each live in.
struct ModulSchluessel {
    QString ModulID;     // "SCHUTZ", "STRBEL", "ZAEHLER", "KBS", "VORAVEV"
    QString Bezeichnung; // the module's name in table Modul
    QString Tabelle;     // the module's own table
    QString IdSpalte;    // its id column
};
KXPARCHIVE4DATEN_EXPORT const QVector<ModulSchluessel> &ModulSchluesselListe();
// The entry of the key (compared exactly), or nothing for a key the archive does not know.
KXPARCHIVE4DATEN_EXPORT const ModulSchluessel *SucheModul(const QString &modulID);
inline const QString &kModulVorAvev()
{
    static const QString s = QStringLiteral("VORAVEV");
    return s;
}

// The information columns of one plan record, as the plan information dialog edits them.
struct PlanDaten {
    QString Bezeichnung, Kommentar, Anwender;
    QString Geprueft, Norm, Ursprung, Ersatz;
    std::array<QString, 3> Zustand, Aenderung, Datum, Name;
    bool Gewerbebau = true;
    bool VDE_neu = true; // True: VDE 0100-410:2007-06, False: 1997-01
};

// One row of a plan list.
struct PlanZeile {
    qint32 ProjektID = 0;
    QString ModulID, Bezeichnung, Anwender, Kommentar;
    QDateTime Erstellt, ZuletztGespeichert; // invalid when the record holds none
    bool Gewerbebau = false;
    int VDE_neu = 0; // 1 for a stored 1, else 0 (also for Null)
};

// Current date and time / date as stored ("yyyy-MM-ddTHH:mm:ss" / "yyyy-MM-dd").
KXPARCHIVE4DATEN_EXPORT QString JetztText();
KXPARCHIVE4DATEN_EXPORT QString HeuteText();
// A stored time (ISO text, date or date and time) as a QDateTime; invalid for Null or other text.
KXPARCHIVE4DATEN_EXPORT QDateTime ZeitAusFeld(const QVariant &wert);

// The record's information, nothing when there is no such record. Database errors are raised.
KXPARCHIVE4DATEN_EXPORT std::optional<PlanDaten> PlanLesen(const kxp::DbVerbindung &cnn, qint32 projektID);

// The error number the writers below raise when the connection's write check refused their
// transaction: the check told the user why, so the caller adds no message of its own. Nothing is
// written then.
constexpr qint32 kSchreibenAbgewiesen = 3010;

// Writes a plan record in one transaction: a new one (projektID below 0, Erstellt = now) or the
// existing one in place (Erstellt kept). ModulID, every information column and ZuletztGespeichert
// are written; empty texts are stored as Null except Geprueft, which keeps the empty text. The first
// cover-sheet row gets today as DatumBearbeitung (an empty cover sheet is skipped). Returns the id;
// raises on any failure, which leaves the file as it was.
KXPARCHIVE4DATEN_EXPORT qint32 PlanSchreiben(const kxp::DbVerbindung &cnn, const QString &modulID,
                                             qint32 projektID, const PlanDaten &daten);

// Stamps an existing plan record in one transaction: ZuletztGespeichert = now, Gewerbebau as
// given, and DatumBearbeitung of the first cover-sheet row = now (skipped for an empty cover
// sheet). Hands back the stored designation and edition flag (VDE_neu exactly "1"). False, with
// nothing written, when the record does not exist; database failures are raised.
KXPARCHIVE4DATEN_EXPORT bool SchnellSpeichern(const kxp::DbVerbindung &cnn, qint32 projektID, bool gewerbebau,
                                              QString &bezeichnung, bool &vdeNeu);

// DatumErstellung and DatumBearbeitung of the first cover-sheet row as "dd.MM.yyyy" (Null: "");
// nothing when the table has no row.
KXPARCHIVE4DATEN_EXPORT std::optional<std::pair<QString, QString>> DeckblattDaten(const kxp::DbVerbindung &cnn);

// The id of the plan's row in the module's own table (the lowest where there are several), -1
// when there is none. A key the archive does not know gives -1 without any query; a missing table
// or column is raised.
KXPARCHIVE4DATEN_EXPORT qint32 ModulRecordId(const kxp::DbVerbindung &cnn, const QString &modulID,
                                             qint32 projektID);

// The plans of a module: newest first, or in the database's order. Raises on failure.
KXPARCHIVE4DATEN_EXPORT QVector<PlanZeile> PlanListe(const kxp::DbVerbindung &cnn, const QString &modulID,
                                                     bool neuesteZuerst);
// Every row of table Modul: (ModulID, Bezeichnung), in the database's order. Raises on failure.
KXPARCHIVE4DATEN_EXPORT QVector<std::pair<QString, QString>> ModulListe(const kxp::DbVerbindung &cnn);
// Adds the missing rows of the five known modules to table Modul. Raises on failure.
KXPARCHIVE4DATEN_EXPORT void ModulEintragPruefen(const kxp::DbVerbindung &cnn);

// Removes a plan in one transaction: the module's own rows (for "VORAVEV" every network case of
// the plan with all its tables, the bill-of-materials lines and the rows of the tables older files
// still hold), then the plan record. False with the database's description on failure; nothing is
// removed then; refused by the connection's write check (which told the user), False with an empty
// description.
KXPARCHIVE4DATEN_EXPORT bool PlanLoeschen(const kxp::DbVerbindung &cnn, const QString &modulID, qint32 projektID,
                                          QString *fehler);

// Result of a plan import: the new plan id (above 0) or, on failure, where and why it failed.
struct ImportErgebnis {
    qint32 NeueProjektID = -1;
    QString Tabelle;   // the table whose copy failed; empty for another failure
    qint32 Nummer = 0; // error number of another failure
    QString Fehler;    // the description
    bool Abgewiesen = false; // the target's write check refused the import (and told the user)
    bool Ok() const { return NeueProjektID > 0; }
};
// Copies the plan record (without its revision rows), its network case (the lowest VorAvevID),
// every table of that case and the plan's free bill-of-materials lines (STUECKLISTE, in the order
// its list shows them; a source file without that table has none) from `quelle` into `ziel` under
// new ids, in one transaction of the
// target; the source is only read. Each source column must exist in the target table, else that
// table fails. A copied case that could not be opened again (an element of an unknown class, a
// number column holding text, a value that is not finite or overflows) is refused with the reason
// (kxp::PruefeNetzfall). Any failure rolls the target back.
KXPARCHIVE4DATEN_EXPORT ImportErgebnis PlanImportieren(const kxp::DbVerbindung &ziel,
                                                       const kxp::DbVerbindung &quelle, qint32 quellProjektID,
                                                       const QString &modulID);

// True when both connections are open on one file (compared by canonical path, links resolved).
KXPARCHIVE4DATEN_EXPORT bool GleicheDatenbank(const kxp::DbVerbindung &a, const kxp::DbVerbindung &b);

} // namespace kxparchiv
