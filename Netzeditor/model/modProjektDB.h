#pragma once
// Project files: identity check, schema version, creation of a new project file from the empty
// project file, and the stepwise upgrade of older files to the current schema version.
//
// Every procedure here opens its own connection to the file it is given and closes it before it
// returns; only KopiereLeereDatenbank touches the project connection (Projektdatenbank()).
// Unexpected failures go to the component's error partner (kxpgrid::ErrPtnr()) with the module
// name "modRQNetz" and the procedure's name.
#include "KXPGrid4_export.h"
#include "modDB.h"
#include <QString>

namespace kxp {

// The current schema version of project files.
inline const QString &AktuelleDbVersion()
{
    static const QString v = QStringLiteral("4.1.1");
    return v;
}

// File name of the empty project file in the Datenbank folders.
inline const QString &LeereDatenbankName()
{
    static const QString n = QStringLiteral("RuvozoRor.sqlite");
    return n;
}

// The project connection of the open project and the path of the file behind it.
struct ProjektDatenbank {
    DbVerbindung Verbindung;
    QString Pfad;
};
KXPGRID4_EXPORT ProjektDatenbank &Projektdatenbank();

// Results of PruefeProgrammNameInDB.
enum ProgrammNamePruefung : int {
    dbIstProjektdatei = 0,      // a project file of this program
    dbOhneNamenszeile = 1,      // no 'Name' row in Programm
    dbFremderName = 2,          // the 'Name' row holds another program's name
    dbUnerwarteterFehler = 3,   // an error occurred and the error component said leave
    dbNichtSchreibbar = 5       // the file cannot be opened for reading and writing
};

// True when the file may become the open project file: it is missing (the caller says so), or the
// program may write it. A write-protected file (by its permission bits as well, which hold for the
// superuser too; SQLite would open it read-only without complaint) gets one message that names the
// file and says why it cannot be the project, and False.
KXPGRID4_EXPORT bool PruefeSchreibbareProjektdatei(const QString &datei);

// The full name of the project file for a chosen name: ".sqlite" is appended unless the name ends
// in exactly ".sqlite" (the case counts). Every check of a chosen name and the file written use
// this one name.
KXPGRID4_EXPORT QString ProjektdateiName(const QString &gewaehlt);

// What is written at the path given to PruefeZielProjektdatei.
enum class ProjektZiel {
    NeueDatei,   // a new project file, made in place of whatever file has the name
    OffeneDatei  // the open project's own file, written in place (saving a plan)
};

// The one gate of every path that writes a project file. True when the program may write the
// project file `datei` (its full name): the folder exists and can be written, nothing but a file
// has the name, an existing file is not write-protected (permission bits decide, as for opening,
// so the superuser gets the same answer), and SQLite can take the path. A new file is never made
// over the open project's own file, nor over `ausgangsDatei`, the file a command that makes new
// files started from (a save-as or a new project may make one file, fail to write it, and ask for
// a name again while the file it started from is no longer open); both are compared by canonical
// path and refused with the same message. Otherwise one message that says why, and False. Nothing is written, removed or closed. The project connection
// (Projektdatenbank()) asks it with OffeneDatei before each of its writes (its write check, see
// DbVerbindung::SetzeSchreibpruefung); a refusal names the file and tells what the planner can do.
KXPGRID4_EXPORT bool PruefeZielProjektdatei(const QString &datei, ProjektZiel ziel = ProjektZiel::NeueDatei,
                                            const QString &ausgangsDatei = QString());
// Why the open project's file `datei` may not be written in place (the rule the gate applies with
// OffeneDatei), as the end of a sentence that begins with the file's name: "ist
// schreibgeschützt", "liegt in einem schreibgeschützten Ordner", "liegt in einem Ordner, den es
// nicht mehr gibt"; empty when it may be written. Shows nothing: for a writer that tells the
// planner itself what a refusal means for its command.
KXPGRID4_EXPORT QString SchreibsperreGrund(const QString &datei);

// Identity check of a project file (see ProgrammNamePruefung). For a file to be opened as the
// project, a write-protected file is refused (PruefeSchreibbareProjektdatei) as 5 before any open.
// With `nurLesen` (a file that is only read, such as the source of a plan import) write protection
// does not matter and the file is opened read-only. A file that fails SQLite's quick check or lacks
// one of the tables every project file has is no project file: 1 when it has no table Programm,
// otherwise 2. The check reads only.
KXPGRID4_EXPORT int PruefeProgrammNameInDB(const QString &datei, bool nurLesen = false);

// The stored schema version, read over a read-only connection; "" when the file cannot be opened,
// has no 'Version' row, or the error component said leave.
KXPGRID4_EXPORT QString GibMirDBVersion(const QString &datei);

// Brings a file whose stored version is lower than the current one up to the current version.
// Files of generation 1 and 2 (stored version lower than 2.1.0) are upgraded into a copy
// "<name>_V3.<extension>" beside the file, after the user agreed; `datei` then names the copy.
// All changes run in one transaction: a failed upgrade leaves the file as it was (a copy made for
// it is removed again) and writes no version. A stored version that is not of the form a.b.c is
// refused with a message. On False `fehler` tells a failure (True) from a refusal (False), and
// `schrittVersion` names the step that was reached. A failed step goes to the error partner
// (procedure "PruefeDB") with "Angleichung der Datenbank auf Version <step> ist fehlgeschlagen",
// a line break and the database's own error text; retry runs the upgrade again. A version that
// is not lower than the current one is left alone and gives True.
KXPGRID4_EXPORT bool PruefeDB(QString &datei, const QString &gespeicherteVersion, QString &schrittVersion, bool &fehler);

// For a file whose stored version is newer than the program's: warns that the file comes from a
// newer version and asks whether to open it anyway (Yes/No). True when the version is not newer
// or the user chose Yes.
KXPGRID4_EXPORT bool NeuereVersionBestaetigt(const QString &datei, const QString &gespeicherteVersion);

// Creates a new project file from the empty project file (named by ProjektdateiName; an existing
// file is overwritten), upgrades it when needed and opens it as the project connection. True when
// the project connection is open on the new file. A target that PruefeZielProjektdatei refuses
// (the open project's own file and `ausgangsDatei`, the file the calling command started from,
// among them) gets its message and False, and so do a missing
// empty project file and, for an empty project file of generation 1 or 2, a generation copy the
// gate refuses: every such refusal comes while the project connection is still open, and leaves
// it open on its file. The connection is closed only right before the file is written.
KXPGRID4_EXPORT bool KopiereLeereDatenbank(const QString &datei, const QString &ausgangsDatei = QString());

// Executes one statement; False on any error, which is neither shown nor reported.
KXPGRID4_EXPORT bool SQLAusfuehren(const DbVerbindung &cnn, const QString &sql);

} // namespace kxp
