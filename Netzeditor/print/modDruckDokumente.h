#pragma once
// The printed documents of a project besides the plans: the cover sheet and the bills of
// materials, each into one PDF file or onto the program's current printer, through the table
// printer. For PDF output the caller starts the PDF engine before and stops it afterwards.
#include "KXPGrid4_export.h"
#include "clsTabPrint.h"

#include <QString>

class QTableWidget;

namespace modDrucken {

// The cover sheet: header line, the framed address block of the user's firm and the project data
// of the first cover-sheet row with the dates of the open plan's record (those of the cover sheet
// when the plan has none). A plan whose record is missing gets the labels only.
KXPGRID4_EXPORT void DeckblattDrucken(bool blnDestinationPrinter, const QString &strPDFFilename);

// The bill of materials of the current network, strTyp "0" per plant, "1" in total, as a table
// of five columns ("Ort/Anlage", "", "Bezeichnung", "Daten", "Menge").
KXPGRID4_EXPORT void StuecklisteDrucken(const QString &strTyp, bool blnDestinationPrinter,
                                        const QString &strPDFFilename);

// The table rows of a bill-of-materials grid: columns 0-4 of every row (the column titles are the
// grid's header, not a row); one row of empty cells when the list has no content.
KXPGRID4_EXPORT kxpgrid::TabZeilen StuecklisteTabelle(QTableWidget *grd, bool blnInhalt);

} // namespace modDrucken
