#pragma once
// Print areas and what the network diagram needs of the printing code.
//
// Print areas: up to ten rectangles on the raster of the network diagram, set with two corner
// clicks in the editor's print-area mode and drawn over the diagram while they are shown. They
// live in memory only. The printing code owns the printer, the PDF document and their pages and
// hands the painters over.
#include "KXPGrid4_export.h"
#include <QString>
#include <QtGlobal>

class QPainter;

namespace modDrucken {

// One print area; a slot's index (0 to 9) is the area's identity.
struct udtDruckbereich {
    qint16 intBereichStatus = 0; // 0 empty, 1 first corner set, 2 complete
    qint32 lngX1 = -1;           // left column (the first corner's column while the status is 1)
    qint32 lngX2 = -1;           // right column
    qint32 lngY1 = -1;           // top row (the first corner's row while the status is 1)
    qint32 lngY2 = -1;           // bottom row
    qint32 lngFarbe = 0;         // frame colour (red in the lowest byte)
    qint16 intLinienbreite = 2;  // frame pen width in pixels
    QString strTitel;
    bool blnBelegt = false;      // slot in use
    qint16 intBlattformat = 4;   // 1 A1 ... 4 A4
    QString strAusrichtung = QStringLiteral("Q");
    float sngMassstabMax = 0;
    float sngMassstabEmpfohlen = 0;
    float sngMassstabVerwendet = 0;
    qint16 intMassstabKlasse = 0;
    float sngPlanBreite = 0;
    float sngPlanHoehe = 0;
    float sngUrsprungX = 0;
    float sngUrsprungY = 0;
    bool blnBezKnoten = true;
    bool blnBezZweig = false;
    bool blnBezBMK = false;
    bool blnDruckPlan = false;
    bool blnDruckTabelle = false;
};

constexpr int ANZAHL_DRUCKBEREICHE = 10;

// The area in slot intIndex (0 to 9); nullptr outside.
KXPGRID4_EXPORT const udtDruckbereich *Druckbereich(int intIndex);

// Gives the ten areas their fixed colours, resets them; no active area.
KXPGRID4_EXPORT void InitDruckBereiche();
// Resets that area, or all ten for -1.
KXPGRID4_EXPORT void BereichLoeschen(int intIndex);
// Resets one area; nothing outside 0 to 9. The active area stops being active.
KXPGRID4_EXPORT void BereichZuruecksetzen(int intIndex);
// Drops the active area while only its first corner is set.
KXPGRID4_EXPORT void BereichAbbrechen();
// The lowest slot not in use, else -1 (and every slot counts as taken for the hint text).
KXPGRID4_EXPORT int FreierBereich();
// The area whose second corner is pending (or that the print dialog selected); -1 none.
KXPGRID4_EXPORT qint16 Get_AktiverBereich();
KXPGRID4_EXPORT void Set_AktiverBereich(qint16 intIndex);
// One corner click in raster cell (row, column). intIndex must be -1 on entry and receives the
// slot. 1 first corner set, 2 area complete (corners ordered), -1 nothing done.
KXPGRID4_EXPORT qint32 BereichEckpunktSetzen(qint32 lngZeile, qint32 lngSpalte, int &intIndex);
// The status-bar hint for the next click.
KXPGRID4_EXPORT QString BereichHinweisText();

// Where the rubber band of the area being set lies, in pixels of the drawing area.
struct Gummiband {
    bool Sichtbar = false; // false: hide the band, default pointer, clear the secondary status text
    qint32 Links = 0;
    qint32 Oben = 0;
    qint32 Breite = 0;
    qint32 Hoehe = 0;
};
// The rubber band from the active area's first corner to the cell under the pointer (x, y in
// pixels of the drawing area, taken and kept when blnMaus is set; otherwise the cell kept last),
// on the current network's raster and view origin. Hidden unless a first corner waits for its second.
KXPGRID4_EXPORT Gummiband BereichRahmenZeigen(bool blnMaus, float x, float y);

// Draws the complete areas over the network picture of the current network (dashed and one pixel
// wider for the active one); nothing while the areas are not shown.
KXPGRID4_EXPORT void DruckBereicheZeichnen(QPainter &dc);
KXPGRID4_EXPORT bool DruckBereicheAnzeigen();
KXPGRID4_EXPORT void DruckBereicheAnzeigen(bool blnWert);

// The painter on the current printer page; nullptr while no printer page is open (no printer).
// The painter's origin is the top-left corner of the printable area.
KXPGRID4_EXPORT QPainter *DruckerSeite();
KXPGRID4_EXPORT void SetzeDruckerSeite(QPainter *dc);
// The painter on the current page of the open PDF document; nullptr while there is none.
KXPGRID4_EXPORT QPainter *PdfSeite();
KXPGRID4_EXPORT void SetzePdfSeite(QPainter *dc);

} // namespace modDrucken
