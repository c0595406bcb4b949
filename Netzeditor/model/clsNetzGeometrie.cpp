/*
 * Keeps the measures that turn grid cells into pixels for the network diagram and answers which
 * parts of it are to be drawn. The zoom or a print page sets a fractional cell size; RectL rounds
 * it, and the picture size, the page size and the section tests build on that rounded cell. The
 * print flag switches cell size and drawing origin together, so the print run has to be on before
 * SetzeDruckseite measures a page. The circuit-diagram window is separate state that the zoom does
 * not touch.
 */
#include "clsNetzGeometrie.h"
#include "Fehler.h"
#include "modRunden.h"

namespace {
// Signed overflow is undefined in C++, so the builtin detects it and the caller gets an error
// instead of a wrapped coordinate that could pass a region test.
int32_t Summe32(int32_t a, int32_t b)
{
    int32_t s;
    if (__builtin_add_overflow(a, b, &s))
        kxp::RaiseUeberlauf(QStringLiteral("modNetdraw"));
    return s;
}
int32_t Differenz32(int32_t a, int32_t b)
{
    int32_t d;
    if (__builtin_sub_overflow(a, b, &d))
        kxp::RaiseUeberlauf(QStringLiteral("clsNetz"));
    return d;
}
} // namespace

// With w = 60, x = -60 still touches (sum 0) and x = -61 does not. The y sum is formed only after
// x has passed, so a y overflow raises nothing for a rectangle already outside.
bool CheckDrawRegion(int32_t x, int32_t y, int32_t w, int32_t h)
{
    return Summe32(x, w) >= 0 && x <= 1600 && Summe32(y, h) >= 0 && y <= 1200;
}

clsNetzGeometrie::clsNetzGeometrie() = default;

void clsNetzGeometrie::InitGeometrie()
{
    ZoomFaktor(1.0f);
    PrintRun(false);
    m_lngXLeft = 0;
    m_lngYTop = 0;
    m_lngBildBreite = 500;
    m_lngBildHoehe = 500;
    m_slpXLeft = 0;
    m_slpYTop = 0;
    m_slpBreite = 500;
    m_slpHoehe = 500;
}

// The limit is tested before the step, so the factor can end beyond it: from 1, eight steps in
// give about 2.14 and a ninth changes nothing.
void clsNetzGeometrie::Zoom(int16_t intDirection)
{
    // Each product and quotient is rounded to single precision.
    if (intDirection == 1) {
        if (m_sngZoom < 2.0f)
            m_sngZoom = static_cast<float>(static_cast<double>(m_sngZoom) * 1.1);
    } else if (intDirection == -1) {
        if (m_sngZoom > 0.1f)
            m_sngZoom = static_cast<float>(static_cast<double>(m_sngZoom) / 1.1);
    }
    m_sngRectL = m_sngZoom * 60.0f;
}

void clsNetzGeometrie::ZoomFaktor(float sngZoom)
{
    m_sngZoom = sngZoom;
    m_sngRectL = m_sngZoom * 60.0f;
}

int32_t clsNetzGeometrie::RectL() const
{
    // Every element's hit test asks for it: rounded again only when the cell size has changed.
    const float zelle = m_blnPrintRun ? m_sngRectLDruck : m_sngRectL;
    // The basis starts at -1, so the first call rounds even a print cell that is still 0.
    // Switching the print run changes the compared size and so renews the value by itself.
    if (zelle != m_sngRectLBasis) {
        m_lngRectLGerundet = kxp::CLng(static_cast<double>(zelle));
        m_sngRectLBasis = zelle;
    }
    return m_lngRectLGerundet;
}

// At zoom 0.6209 the cell is 37.255: cells start at 0, 37.255 and 74.511, rounded 0, 37 and 75, so
// the first two spans are 37 and 38 while RectL stays 37.
int32_t clsNetzGeometrie::ZellSpanne(float sngPos) const
{
    const float zelle = m_blnPrintRun ? m_sngRectLDruck : m_sngRectL;
    return kxp::CLng(static_cast<double>(sngPos + zelle)) - kxp::CLng(static_cast<double>(sngPos));
}

int16_t clsNetzGeometrie::DrawMargin(int32_t lngXLeft, int32_t lngYTop)
{
    m_lngXLeft = lngXLeft;
    m_lngYTop = lngYTop;
    int32_t spalten = 0, zeilen = 0;
    CalcNetSize(spalten, zeilen);
    m_lngSpalten = spalten;
    m_lngZeilen = zeilen;
    const int32_t r = RectL();
    int32_t b, h;
    // 10 columns and 5 rows at cell 60 give 600 x 300. On overflow the origin and the grid extent
    // are already stored, but the picture size keeps its old values.
    if (__builtin_mul_overflow(r, spalten, &b) || __builtin_mul_overflow(r, zeilen, &h))
        kxp::RaiseUeberlauf(QStringLiteral("clsNetz.DrawMargin"));
    m_lngBildBreite = b;
    m_lngBildHoehe = h;
    return 0;
}

void clsNetzGeometrie::CalcNetSize(int32_t &lngSpalten, int32_t &lngZeilen)
{
    lngSpalten = 0;
    lngZeilen = 0;
}

void clsNetzGeometrie::GetDrawParam(int32_t &lngXLeft, int32_t &lngYTop, int32_t &lngW, int32_t &lngH) const
{
    if (m_blnPrintRun) {
        lngXLeft = m_lngSeiteXLeft;
        lngYTop = m_lngSeiteYTop;
        lngW = m_lngSeiteBreite;
        lngH = m_lngSeiteHoehe;
    } else {
        lngXLeft = m_lngXLeft;
        lngYTop = m_lngYTop;
        lngW = m_lngBildBreite;
        lngH = m_lngBildHoehe;
    }
}

void clsNetzGeometrie::SetDrawParam_SLP(int32_t lngXLeft, int32_t lngYTop, int32_t lngW, int32_t lngH,
                                        bool blnScreenOutput)
{
    m_slpXLeft = lngXLeft;
    m_slpYTop = lngYTop;
    m_slpBreite = lngW;
    m_slpHoehe = lngH;
    m_slpBildschirm = blnScreenOutput;
}

void clsNetzGeometrie::GetDrawParam_SLP(int32_t &lngXLeft, int32_t &lngYTop, int32_t &lngW, int32_t &lngH) const
{
    lngXLeft = m_slpXLeft;
    lngYTop = m_slpYTop;
    lngW = m_slpBreite;
    lngH = m_slpHoehe;
}

bool clsNetzGeometrie::CheckDrawRegion_SLP(int32_t lngPosX, int32_t lngPosY, int32_t lngRectW, int32_t lngRectH,
                                           bool blnOnlyXCheck) const
{
    // On the screen a symbol overlapping the window by up to its own size is drawn; on a printed
    // page only symbols wholly inside. The sums are 32-bit, as in the drawing-sheet test.
    const int32_t tx = m_slpBildschirm ? lngRectW : 0;
    // For a window of 0 to 500 and a symbol 60 wide, the screen accepts x from -60 to 500, a
    // printed page only 0 to 440.
    const int32_t ty = m_slpBildschirm ? lngRectH : 0;
    if (Summe32(lngPosX, lngRectW) > Summe32(Summe32(m_slpXLeft, m_slpBreite), tx) ||
        lngPosX < Differenz32(m_slpXLeft, tx))
        return false;
    if (!blnOnlyXCheck && (lngPosY < Differenz32(m_slpYTop, ty) ||
                           Summe32(lngPosY, lngRectH) > Summe32(Summe32(m_slpYTop, m_slpHoehe), ty)))
        return false;
    return true;
}

void clsNetzGeometrie::GetDrawPosition_SLP(int32_t &lngXLeft_Pix, int32_t &lngYTop_Pix) const
{
    lngXLeft_Pix = m_slpXLeft;
    lngYTop_Pix = m_slpYTop;
}

// Stored apart from the picture size: GetBildgroesse does not return these values.
void clsNetzGeometrie::SetzeBildgroesse(int32_t lngWidthPixel, int32_t lngHeightPixel)
{
    m_lngBehaltenBreite = lngWidthPixel;
    m_lngBehaltenHoehe = lngHeightPixel;
}

void clsNetzGeometrie::PrintRun(bool blnRun)
{
    m_blnPrintRun = blnRun;
    // Switching off keeps the continuation state as the last page left it.
    if (blnRun) {
        m_blnSeiteVoll = false;
        m_blnFolgeseite = false;
        // First output 1, no pending board and output (-1).
        m_lngErsterAbgang = 1;
        m_lngOffenerVerteiler = -1;
        m_lngOffenerAbgang = -1;
    }
}

void clsNetzGeometrie::GetBildgroesse(int32_t &lngWidthPixel, int32_t &lngHeightPixel) const
{
    lngWidthPixel = m_lngBildBreite;
    lngHeightPixel = m_lngBildHoehe;
}

void clsNetzGeometrie::SetzeDruckseite(int32_t lngXLeft, int32_t lngYTop)
{
    m_lngSeiteXLeft = lngXLeft;
    m_lngSeiteYTop = lngYTop;
    // An origin of 137 gives factor 1 and a cell of 60. The origin must stay below 1080, where the
    // divisor becomes 0.
    const float anteil = static_cast<float>(943.0 / (1080.0 - static_cast<double>(lngXLeft)));
    m_sngRectLDruck = anteil * 60.0f;
    // RectL answers with the print cell just set only while the print run is on; otherwise the
    // page would be measured in screen cells.
    m_lngSeiteBreite = 18 * RectL();
    m_lngSeiteHoehe = 9 * RectL();
}

bool clsNetzGeometrie::IsInSelection(float x, float y) const
{
    if (!m_ausschnitt.Aktiv)
        return true;
    const double r = RectL();
    // A very small zoom can round the cell to 0; the division below needs this exit.
    if (r == 0)
        return false;
    const double spalte = kxp::Int(x / r);
    const double zeile = kxp::Int(y / r);
    return spalte >= m_ausschnitt.ErsteSpalte && spalte <= m_ausschnitt.LetzteSpalte &&
           zeile >= m_ausschnitt.ErsteZeile && zeile <= m_ausschnitt.LetzteZeile;
}

float clsNetzGeometrie::SelectionX(float x) const
{
    if (!m_ausschnitt.Aktiv)
        return x;
    // With first column 2 and cell 60, x = 125 moves to 5. The product is formed in double
    // precision, so it cannot overflow 32 bits.
    return static_cast<float>(x - static_cast<double>(m_ausschnitt.ErsteSpalte) * RectL());
}

float clsNetzGeometrie::SelectionY(float y) const
{
    if (!m_ausschnitt.Aktiv)
        return y;
    return static_cast<float>(y - static_cast<double>(m_ausschnitt.ErsteZeile) * RectL());
}

void clsNetzGeometrie::SetzeAusschnitt(int32_t ersteSpalte, int32_t letzteSpalte, int32_t ersteZeile,
                                       int32_t letzteZeile, int32_t spaltenGesamt)
{
    m_ausschnitt.Aktiv = true;
    m_ausschnitt.ErsteSpalte = ersteSpalte;
    m_ausschnitt.LetzteSpalte = letzteSpalte;
    m_ausschnitt.ErsteZeile = ersteZeile;
    m_ausschnitt.LetzteZeile = letzteZeile;
    m_ausschnitt.SpaltenGesamt = spaltenGesamt;
}
