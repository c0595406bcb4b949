#pragma once
// The subfolder of the export folder that a user types for page bitmaps or text exports. A typed
// name is one folder name below the export folder: a path separator, "..", an absolute path or a
// name that leads outside the export folder (through a link) is refused, so no output is written
// to, and no file deleted from, any other folder. An empty name is the export folder itself.
#include <QString>

namespace kxpgrid {

// The message of a refused or failed subfolder.
QString ExportOrdnerUngueltigText();

// The clean absolute path of the subfolder `strName` of the export folder `strExport`, or an empty
// text when the name is refused. Touches nothing.
QString ExportUnterordner(const QString &strExport, const QString &strName);

enum class ExportOrdnerStand {
    Ungueltig,  // the name is refused; the message has been shown
    Angelegt,   // the folder was created
    Vorhanden,  // the folder existed already
};

struct ExportOrdnerErgebnis {
    ExportOrdnerStand Stand = ExportOrdnerStand::Ungueltig;
    QString Pfad; // the folder, without a trailing separator; empty when refused
};

// Checks the name and creates the export folder and the subfolder. A refused name, and a folder
// that cannot be created, show "Der angegebene Verzeichnisname ist ungültig." (title "kalvex pro")
// and create nothing.
ExportOrdnerErgebnis ExportOrdnerAnlegen(const QString &strExport, const QString &strName);

// Deletes the page bitmaps (files ending in ".BMP") directly inside `strOrdner` and nothing else.
// False when one of them could not be deleted.
bool SeitenbilderLoeschen(const QString &strOrdner);

} // namespace kxpgrid
