#pragma once
// Folders of the program and the user's data folder, set once at start by InitPfade.
// No path variable ends with a separator.
#include "kxpshared_export.h"
#include <QColor>
#include <QCursor>
#include <QIcon>
#include <QString>
#include <QStringList>

namespace kxp {

struct Pfade {
    QString strProgrammPfad;  // the program folder as passed by the host
    QString strDatenOrdner;   // <documents>/RuvozoRor4
    QString strDatenPfad;     // .../Daten
    QString strDatenbankPfad; // .../Datenbank
    QString strDokumentePfad; // .../Dokumente
    QString strExportPfad;    // .../Export
    QString strVorlagenPfad;  // <program>/Vorlagen
    QString strBilderPfad;    // <program>/Bilder
    QString strIniDatei;      // <data folder>/ruvozoror.ini
};

KXPSHARED_EXPORT Pfade &GlobalePfade();

// Special folders by their old numbers; only these have a counterpart here.
enum SpezialOrdner : int {
    CSIDL_DESKTOP = 0x0000,
    CSIDL_PERSONAL = 0x0005,  // the user's documents
    CSIDL_APPDATA = 0x001A,
};

// The folder's path, or "" for an unknown id or when it cannot be determined. With `erstellen`
// the folder is created when missing; with `pruefen` a folder that does not exist gives "".
KXPSHARED_EXPORT QString GetSpecialFolder(int ordnerId, bool erstellen, bool pruefen);

// The user's documents folder: GetSpecialFolder(CSIDL_PERSONAL, false, true).
KXPSHARED_EXPORT QString GetEigeneDateien();

// Fills the path variables and creates the data folder. `dokumenteOrdner` overrides the documents
// folder (tests point it at a temporary folder). A documents folder that is known but does not
// exist yet is created with the data folder; when none can be determined the data folder lies
// under the home folder, never at the root of the file system.
KXPSHARED_EXPORT void InitPfade(const QString &programmPfad, const QString &dokumenteOrdner = QString());

// The folder of the shipped data files inside the program folder.
KXPSHARED_EXPORT QString ProgrammDatenbankPfad();

// Copies every shipped data file (catalogues, empty project file) from the program's Datenbank
// folder into the user's Datenbank folder when it is missing there or differs from the shipped
// file (size or modification time: a rebuilt or updated catalogue replaces the older copy; the
// files there are read-only to the program). Each copy replaces the old one whole. Files of the
// user's Datenbank folder that are not shipped, and project files elsewhere, are never touched.
// Returns the names of the files copied.
KXPSHARED_EXPORT QStringList KopiereDatendateien();

// The configuration file (normally GlobalePfade().strIniDatei), read by section, key and default.
// A missing key and a key with an empty value both give the default; a value is at most 254
// characters long. IniLesen is the same rule under its other name.
KXPSHARED_EXPORT QString LeseIni(const QString &datei, const QString &abschnitt, const QString &schluessel,
                                 const QString &standard);
KXPSHARED_EXPORT QString IniLesen(const QString &datei, const QString &abschnitt, const QString &schluessel,
                                  const QString &standard);
// Writes the value; True on success.
KXPSHARED_EXPORT bool SchreibeIni(const QString &datei, const QString &abschnitt, const QString &schluessel,
                                  const QString &wert);

// Rewrites RuvozoRor.log in the data folder with one line: "dd.MM.yy hh:mm", a blank, the place,
// the step number as printed (a blank or "-" in front, a blank after) and the text, ended by CR LF.
// Every failure is ignored.
KXPSHARED_EXPORT void DebugTrace(const QString &ort, qint32 schritt, const QString &text);

// The program icon, drawn from the program's mark (shared/bilder/kalvex.svg) at the usual icon
// sizes. The program makes it the application icon, which every window shows. Needs the
// application object.
KXPSHARED_EXPORT QIcon GetAppIcon();
// The zoom pointer of the network editor: a magnifying glass of 32 x 32 pixels whose hot spot is
// the centre of the lens.
KXPSHARED_EXPORT QCursor LadeZoomCursor();
// The hot spot of the zoom pointer.
constexpr int kZoomCursorHotX = 12;
constexpr int kZoomCursorHotY = 12;

// A build of this program always runs as a built program.
KXPSHARED_EXPORT bool IstKompiliert();

// Colours are kept as the old 32-bit values: red in the lowest byte, green in the next, blue in the
// third; a value with the high bit set (0x8000000F) is a system colour. FarbeZuQColor is the one
// place where such a value becomes a QColor.
constexpr qint32 FarbeRGB(int rot, int gruen, int blau) { return rot | (gruen << 8) | (blau << 16); }
KXPSHARED_EXPORT QColor FarbeZuQColor(qint32 farbe);
KXPSHARED_EXPORT qint32 FarbeButtonFace();
KXPSHARED_EXPORT qint32 FarbeBlau();
KXPSHARED_EXPORT qint32 FarbeGrau();
KXPSHARED_EXPORT qint32 FarbeRot();
// Colour of a conductor: 0 N blue, 1 L1 yellow, 2 L2 green, 3 L3 violet, any other index grey 100.
KXPSHARED_EXPORT qint32 PhasenFarbe(short leiter);

} // namespace kxp
