#pragma once
// The information panel of the network editor: the cover-sheet grid (who and what the plan is)
// and the hover grid (the element under the pointer), their layouts per element class and their
// fills. Everything is read from the elements, the network and the project database when a fill
// runs; nothing is cached.
//
// Hover grid: 6 rows x 4 columns; captions in columns 0 and 2, values in 1 and 3; row 0 holds the
// name (0, 1) and the status text (0, 3). "Side" 1 is columns 0/1, side 2 columns 2/3.
#include "KXPGrid4_export.h"
#include "clsInfoTabelle.h"

#include <QString>

class clsNetzElement;
struct udtHoverRecord;

namespace modToolTipModul {

// Caption number n of the component's string table, or the literal when the table has no text for
// it (number 0 never has one). With the table switched off every caption is its literal.
KXPGRID4_EXPORT QString Beschriftung(int nr, const QString &strLiteral);
KXPGRID4_EXPORT void StringtabelleVerwenden(bool blnJa);

// Engineering form: value / factor with d decimals, a blank, prefix and unit ("1,5 kA").
KXPGRID4_EXPORT QString Ingenieurform(double dblWert, const QString &strEinheit, int d = 1);
// A disconnection time in the same form ("5,3 s", "400,0 ms"), "" for none (t < 0), "< 10,0 ms"
// for 0 s (a release that trips at once); beside the permitted
// time tZul (> 0) its check compared it with, it never reads on the other side of that time
// (kxp::WertBeimGrenzwert, up to 3 decimals of its unit): 5.04 s over 5 s gives "5,04 s".
KXPGRID4_EXPORT QString AbschaltzeitIngenieurform(double t, double tZul);

// ---- hover grid: set-up and caption layouts ----------------------------------------------------
// Size, position, font and column widths from the panel width and the cover-sheet grid's right edge
// and top (twips), then BeschriftungLoeschen. The panel height is not used.
KXPGRID4_EXPORT void InfoGridEinrichten(kxpgrid::clsInfoTabelle &grd, double dblPanelBreite, double dblPanelHoehe,
                                        double dblDeckblattRechts, double dblDeckblattOben);
KXPGRID4_EXPORT void BeschriftungLoeschen(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatEinspeisung(kxpgrid::clsInfoTabelle &grd, const QString &strNetzSystem,
                                       const QString &strEinspeisungTyp);
KXPGRID4_EXPORT void FormatKnoten(kxpgrid::clsInfoTabelle &grd, qint32 intErgebnisArt, const QString &strNetzSystem);
KXPGRID4_EXPORT void FormatVerbraucher(kxpgrid::clsInfoTabelle &grd, const QString &strText);
KXPGRID4_EXPORT void FormatLeitung(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatMotorschutz(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatLeistungsschalter(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatSicherung(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatSchutzschalter(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void FormatZaehler(kxpgrid::clsInfoTabelle &grd);

// ---- hover grid: values --------------------------------------------------------------------------
// Fills the grid for the element of the hover record (captions, heading, values, colours). Reads the
// current network, the results mode, the plan type and the check list. A failure part-way raises to
// the caller; the grid keeps what was written until then.
KXPGRID4_EXPORT void FuelleToolTip(kxpgrid::clsInfoTabelle &grd, const udtHoverRecord &hover);
// Heading row: name (line breaks as blanks) and status text, red for a code above 0; selectivity
// state 3 appends " / Nicht selektiv!", states 1 and 2 " (SK1)" / " (SK2)" while the diagnostic
// display is on.
KXPGRID4_EXPORT void FuelleNameStatus(kxpgrid::clsInfoTabelle &grd, const QString &strName, short intStatus,
                                      qint32 &lngSelektivitaet);
// The ten value cells: rows 1 to 5 of column 1, then of column 3; each colour, then text.
struct Wert {
    QString Text;
    qint32 Farbe = kxpgrid::FARBE_SCHWARZ;
};
KXPGRID4_EXPORT void FuelleGridInfo(kxpgrid::clsInfoTabelle &grd, const Wert (&links)[5], const Wert (&rechts)[5]);
// Empty texts in black in all ten value cells.
KXPGRID4_EXPORT void WerteLeeren(kxpgrid::clsInfoTabelle &grd);
// One caption and value in row 1..5 of side 1 (left) or 2 (right); any other side writes nothing.
KXPGRID4_EXPORT void FuelleZeile(kxpgrid::clsInfoTabelle &grd, int intZeile, int intSeite, const QString &strCaption,
                                 const QString &strWert, qint32 lngFarbe);
// Greatest phase current of the element's branch, "12,5 A"; "----" while the results are stale or
// the supply check of all loads has not run; "" for no element or a failure while reading.
KXPGRID4_EXPORT QString LaststromText(clsNetzElement *oElement);
// Name of the network's element with that ID ("" for an ID below 0); a missing element shows the
// network's warning and raises.
KXPGRID4_EXPORT QString NameVonID(qint32 lngID);

// ---- cover-sheet grid ----------------------------------------------------------------------------
// 2 x 6 at (10, 10), columns 1500 and 3250 twips, "arial" 9, then the labels.
KXPGRID4_EXPORT void DeckblattGridEinrichten(kxpgrid::clsInfoTabelle &grd);
KXPGRID4_EXPORT void DeckblattBeschriften(kxpgrid::clsInfoTabelle &grd);
// Values from the first Deckblatt row, the open plan's Projekt row and the plan type. Failures go to
// the error partner ("modToolTipModul", "FuelleDeckblattDaten") and follow its answer.
KXPGRID4_EXPORT void FuelleDeckblattDaten(kxpgrid::clsInfoTabelle &grd);

} // namespace modToolTipModul
