#pragma once
// The shared PDF services of every output run: starting the program's PDF engine for a kind of
// document (tables or plans), stopping it, pages in millimetres, opening the produced files, and
// the project name of the cover sheet that headers and file names use.
#include "KXPGrid4_export.h"
#include "Meldung.h"
#include <QString>
#include <QStringList>

namespace kxpgrid {
class clsPdfDruck;
}

namespace modDrucken {

// Starts the engine on the given PDF control for tables (True) or plans (False), or reuses it
// while it runs for the same kind (a different kind restarts it). False when there is no control
// or the engine does not start; the caller then shows "Fehler bei der Initialisierung der
// PDF-Ausgabe!".
KXPGRID4_EXPORT bool PDFStarten(kxpgrid::clsPdfDruck *oPdf, bool blnTabellen);
// Before a table output into a PDF file: creates the documents folder and starts the engine for
// tables; a failed start is told ("Fehler bei der Initialisierung der PDF-Ausgabe!" with the given
// icon and title) and the output goes on.
KXPGRID4_EXPORT void PDFTabellenStarten(kxpgrid::clsPdfDruck *oPdf, kxp::MsgSymbol symbol, const QString &titel);
// Stops the engine when it runs.
KXPGRID4_EXPORT void PDFBeenden();
// The engine in use (nullptr before the first start) and whether it runs.
KXPGRID4_EXPORT kxpgrid::clsPdfDruck *PDFEngine();
KXPGRID4_EXPORT bool PDFGestartet();
// Converts millimetres to engine pixels (halves up), with the engine's resolution.
KXPGRID4_EXPORT void MMInPDFPixel(float &sngBreite, float &sngHoehe);
// Begins a page of that size in millimetres in the document the caller began; the page recorder
// places its segments and the title block by this size. False when no page could be begun.
KXPGRID4_EXPORT bool PDFNeueSeite(float sngBreiteMM, float sngHoeheMM, qint32 lngDritter = 0);
// Opens the files, the last first, with the desktop's application for them; a missing file is
// reported ("Das PDF-Dokument", the path, "wurde nicht gefunden!"). Always True.
KXPGRID4_EXPORT bool PDFDokumenteOeffnen(const QStringList &astrDateien);

// The base name of every output file of the plan strAnlage: the project name of the cover sheet,
// "_" and the plan name, cut to its first 250 characters; "NoNome_NoName" when the project has no
// cover-sheet row or the table cannot be read.
KXPGRID4_EXPORT QString AusgabeBasisname(const QString &strAnlage);
// The name of an output file: prefix + base + suffix made safe (kxp::SichererDateiname); the base
// alone is shortened at a character boundary so that the name stays within 255 bytes of UTF-8.
KXPGRID4_EXPORT QString AusgabeDateiname(const QString &strPrefix, const QString &strBasis, const QString &strSuffix);

// The project name of the first row of the open project's cover sheet; blnVorhanden False when the
// table has no row or cannot be read.
KXPGRID4_EXPORT QString DeckblattProjektname(bool &blnVorhanden);

} // namespace modDrucken
