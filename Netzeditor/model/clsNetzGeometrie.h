#pragma once
// Drawing state of the network diagram (grid, zoom, drawing origins, circuit-diagram window,
// print state). clsNetz derives from it, so these members are members of the network object.
//
// The diagram is a grid of square cells of RectL pixels. An element's diagram position is the
// top-left corner of its cell in the unscrolled picture at the current zoom. Zoom factor and cell
// sizes are single precision, as the cell sizes of the zoom steps depend on it.
#include "KXPGrid4_export.h"
#include "modAPIDeclare.h"
#include <QRectF>
#include <cstdint>

// True when the rectangle (x, y, w, h) touches the 1600 x 1200 pixel drawing sheet; the edges
// count as touching. The sums are 32-bit: an overflow raises error 6 to the caller.
KXPGRID4_EXPORT bool CheckDrawRegion(int32_t x, int32_t y, int32_t w, int32_t h);

class KXPGRID4_EXPORT clsNetzGeometrie {
public:
    clsNetzGeometrie();
    virtual ~clsNetzGeometrie() = default;

    // +1 zooms in (below 2 only), -1 zooms out (above 0.1 only); every call sets the cell size.
    void Zoom(int16_t intDirection);
    float ZoomFaktor() const { return m_sngZoom; }
    void ZoomFaktor(float sngZoom); // no bounds
    // Cell size in whole pixels (halves to even): the print cell while the print run is on.
    int32_t RectL() const;
    int32_t RectL_Zoom1() const { return 60; }
    // Width in whole pixels of the cell that starts at diagram position sngPos (x or y): the
    // distance between the rounded start of this cell and of the next one. At fractional cell
    // sizes (zoom 0.62, the print cell) neighbouring cells then share their edges; playing every
    // symbol at RectL would leave one-pixel gaps in busbars and lines that run through the cells.
    int32_t ZellSpanne(float sngPos) const;
    // Sets the drawing origin and the picture size from the grid extent; always 0.
    int16_t DrawMargin(int32_t lngXLeft, int32_t lngYTop);
    // Page origin and size during the print run, otherwise drawing origin and picture size.
    void GetDrawParam(int32_t &lngXLeft, int32_t &lngYTop, int32_t &lngW, int32_t &lngH) const;

    // Circuit-diagram window.
    void SetDrawParam_SLP(int32_t lngXLeft, int32_t lngYTop, int32_t lngW, int32_t lngH, bool blnScreenOutput);
    void GetDrawParam_SLP(int32_t &lngXLeft, int32_t &lngYTop, int32_t &lngW, int32_t &lngH) const;
    bool isPrintmodus_SLP() const { return !m_slpBildschirm; }
    bool CheckDrawRegion_SLP(int32_t lngPosX, int32_t lngPosY, int32_t lngRectW, int32_t lngRectH,
                             bool blnOnlyXCheck) const;
    void GetDrawPosition_SLP(int32_t &lngXLeft_Pix, int32_t &lngYTop_Pix) const;

    void SetzeBildgroesse(int32_t lngWidthPixel, int32_t lngHeightPixel);

    int16_t Labeltyp() const { return m_intLabeltyp; }
    void Labeltyp(int16_t intTyp) { m_intLabeltyp = intTyp; }
    bool IstAktuell() const { return m_blnIstAktuell; }
    void IstAktuell(bool bln) { m_blnIstAktuell = bln; }
    bool PrintRun() const { return m_blnPrintRun; }
    void PrintRun(bool blnRun); // True also resets the page continuation state
    int32_t PrintModus() const { return m_lngPrintModus; }
    void PrintModus(int32_t lngModus) { m_lngPrintModus = lngModus; }
    // The off-screen surface the editor control creates, owns and hands over; the diagram draws into it.
    void TempDrawDc(kxp::MemDC dc) { m_tempDrawDc = dc; }
    bool IsPrintmodus() const { return m_blnIsPrintmodus; }
    // Point size of the texts inside element symbols: 6 during section output, otherwise 8.
    int16_t SymbolFontsize() const { return m_blnIsPrintmodus ? 6 : 8; }

    // Read access to the rest of the state, for the editor control and the drawing code.
    float Zellgroesse() const { return m_sngRectL; }
    float Druckzellgroesse() const { return m_sngRectLDruck; }
    int32_t Spalten() const { return m_lngSpalten; }
    int32_t Zeilen() const { return m_lngZeilen; }
    void GetBildgroesse(int32_t &lngWidthPixel, int32_t &lngHeightPixel) const;

protected:
    // The geometry part of the network's initialisation: zoom 1, cell 60, print run off, drawing
    // origin 0/0, picture 500 x 500, circuit-diagram window 0, 0, 500, 500 (its screen flag stays).
    void InitGeometrie();

    // Grid extent of the whole picture (furthest column + 2, leaf rows + 2); the layout provides it.
    virtual void CalcNetSize(int32_t &lngSpalten, int32_t &lngZeilen);

    // Page geometry of a page print: page origin, print cell 943 / (1080 - lngXLeft) x 60 and a
    // page of 18 x 9 cells. Called by the page printer before it draws a page.
    void SetzeDruckseite(int32_t lngXLeft, int32_t lngYTop);

    // Section window (section output): cells first..last column and row are drawn.
    bool IsInSelection(float x, float y) const;
    float SelectionX(float x) const;
    float SelectionY(float y) const;
    void SetzeAusschnitt(int32_t ersteSpalte, int32_t letzteSpalte, int32_t ersteZeile, int32_t letzteZeile,
                         int32_t spaltenGesamt);
    void AusschnittAus() { m_ausschnitt.Aktiv = false; }
    void SetzeIsPrintmodus(bool bln) { m_blnIsPrintmodus = bln; }

    kxp::MemDC TempDrawDcHolen() const { return m_tempDrawDc; }

    // Drawing origin, picture size and the target size of the picture box being drawn.
    int32_t m_lngXLeft = 0;
    int32_t m_lngYTop = 0;
    int32_t m_lngBildBreite = 500;
    int32_t m_lngBildHoehe = 500;
    int32_t m_lngSpalten = 0;
    int32_t m_lngZeilen = 0;
    int32_t m_lngZielBreite = 0;
    int32_t m_lngZielHoehe = 0;
    int32_t m_lngBehaltenBreite = 0; // kept picture size (SetzeBildgroesse)
    int32_t m_lngBehaltenHoehe = 0;

    // Page print.
    int32_t m_lngSeiteXLeft = 0;
    int32_t m_lngSeiteYTop = 0;
    int32_t m_lngSeiteBreite = 0;
    int32_t m_lngSeiteHoehe = 0;
    int32_t m_lngSeiteZielBreite = 0;
    int32_t m_lngSeiteZielHoehe = 0;
    QRectF m_seitenPapier; // where names may stand on the page (empty: the whole page)
    kxp::MemDC m_seitenDc; // the 1600 x 1200 page surface, exists while a page is drawn
    // Page continuation state.
    bool m_blnSeiteVoll = false;
    bool m_blnFolgeseite = false;
    int32_t m_lngErsterAbgang = 1;
    int32_t m_lngOffenerVerteiler = -1;
    int32_t m_lngOffenerAbgang = -1;

    // Section output.
    struct Ausschnitt {
        bool Aktiv = false;
        int32_t ErsteSpalte = 0;
        int32_t LetzteSpalte = 0;
        int32_t ErsteZeile = 0;
        int32_t LetzteZeile = 0;
        int32_t SpaltenGesamt = 0;
    } m_ausschnitt;
    bool m_blnLabelVerteiler = false;
    bool m_blnLabelAbzweig = false;
    bool m_blnLabelBMK = false;

private:
    float m_sngZoom = 1.0f;
    float m_sngRectL = 60.0f;
    float m_sngRectLDruck = 0.0f;
    mutable float m_sngRectLBasis = -1.0f; // cell size of the last RectL and its rounded value
    mutable int32_t m_lngRectLGerundet = 0;
    bool m_blnPrintRun = false;
    int16_t m_intLabeltyp = 0;
    bool m_blnIstAktuell = false;
    int32_t m_lngPrintModus = 0;
    bool m_blnIsPrintmodus = false;
    kxp::MemDC m_tempDrawDc;

    int32_t m_slpXLeft = 0;
    int32_t m_slpYTop = 0;
    int32_t m_slpBreite = 500;
    int32_t m_slpHoehe = 500;
    bool m_slpBildschirm = false;
};
