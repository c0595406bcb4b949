// Drawings of the load: the network-diagram symbol (100 x 100 frame stretched onto one cell), the
// cell of the board's circuit diagram (250 x 100 frame) and the rectangle of the board layout (mm).
#include "clsVerbraucher.h"

#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <QImage>
#include <QPainter>
#include <cmath>

namespace {

using kxp::FarbeRGB;
constexpr qint32 kSchwarz = 0;
constexpr qint32 kWeiss = FarbeRGB(255, 255, 255);

// Moves the pen and draws with whatever line width and colour are current, so a caller must set
// both beforehand.
void Linie(clsMFPic &mf, float x1, float y1, float x2, float y2)
{
    mf.mfMoveTo(x1, y1);
    mf.mfLineTo(x2, y2);
}

// The connection line from the middle of the left edge to the body.
void Anschluss(clsMFPic &mf, float x) { Linie(mf, 0, 50, x, 50); }

// The fill set here stays in force until the next call. Shapes drawn straight through mfCircle or
// mfRectangle therefore take the colour of the last helper used, for example white after Quadrat
// and black after RechteckSchwarz.
void Gefuellt(clsMFPic &mf, qint32 farbe)
{
    mf.mfFillColor(farbe);
    mf.mfFillMode(0);
}

// Covers what lies beneath with white, so lines that belong inside the box have to be drawn after
// it. The outline keeps the current line colour.
void RechteckWeiss(clsMFPic &mf, float x1, float y1, float x2, float y2)
{
    Gefuellt(mf, kWeiss);
    mf.mfRectangle(x1, y1, x2, y2);
}

void RechteckSchwarz(clsMFPic &mf, float x1, float y1, float x2, float y2)
{
    Gefuellt(mf, kSchwarz);
    mf.mfRectangle(x1, y1, x2, y2);
}

void KreisWeiss(clsMFPic &mf, float x, float y, float r)
{
    Gefuellt(mf, kWeiss);
    mf.mfCircle(x, y, r);
}

void KleinerKreis(clsMFPic &mf, float x, float y) { KreisWeiss(mf, x, y, 2); }

// Only the fill is black here; the line colour stays the one the caller has set.
void Scheibe(clsMFPic &mf, float x, float y, float r)
{
    Gefuellt(mf, kSchwarz);
    mf.mfCircle(x, y, r);
}

// Bodies start at width 2, set by ZeichneSymbol. A body that switches to Fein goes back to Normal
// so that strokes added after it keep the usual width.
void Fein(clsMFPic &mf) { mf.mfLineWidth(1); }
void Normal(clsMFPic &mf) { mf.mfLineWidth(2); }

// A wave mark as single black pixels: y values for consecutive x from x0.
void Welle(clsMFPic &mf, float x0, std::initializer_list<float> ys)
{
    // The post-increment puts one value in each column: ten values from x0 = 6 fill x 6 to 15.
    float x = x0;
    for (float y : ys)
        mf.mfSetPixel(x++, y, kSchwarz);
}

// One wave of 14 pixels over x 32 to 45. The offsets run from -2 to 3, so basis 45 gives y 43 to
// 48; with the bases 45, 50 and 55 of symbol 22 all three waves stay inside the box of Quadrat.
void Welle22(clsMFPic &mf, float basis)
{
    static const float d[] = {1, 0, -1, -2, -2, -1, 0, 1, 2, 3, 3, 2, 1, 0};
    for (int k = 0; k < 14; ++k)
        mf.mfSetPixel(32.0f + k, basis + d[k], kSchwarz);
}

// Body of 40 x 40 centred on (40, 50), with the connection ending at its left edge. It leaves
// white as the current fill, which symbols such as 18, 42 and 44 rely on for the circle or
// rectangle they draw next.
void Quadrat(clsMFPic &mf)
{
    Anschluss(mf, 20);
    RechteckWeiss(mf, 20, 30, 60, 70);
}

// Two diagonals crossing at (40, 50), without any fill. Symbols 37 and 38 hang their extra strokes
// on the upper right end at (54, 36), so moving the cross means moving those too.
void Leuchte(clsMFPic &mf)
{
    Anschluss(mf, 40);
    Linie(mf, 26, 36, 54, 64);
    Linie(mf, 54, 36, 26, 64);
}

// Three strokes crossing near (39, 50), shifted sideways by dx: -10, 0 and 10 place three of them
// side by side in the 40 wide box. The line width is left to the caller, which brackets the calls
// with Fein and Normal.
void Stern(clsMFPic &mf, float dx)
{
    Linie(mf, 36 + dx, 55, 42 + dx, 45);
    Linie(mf, 42 + dx, 55, 36 + dx, 45);
    Linie(mf, 36 + dx, 50, 43 + dx, 50);
}

void KreisMitMittelpunkt(clsMFPic &mf)
{
    Anschluss(mf, 20);
    KreisWeiss(mf, 40, 50, 20);
    KleinerKreis(mf, 40, 50);
    Linie(mf, 60, 50, 90, 50);
    Linie(mf, 80, 40, 80, 60);
}

// The white part spans x 10 to 45 and the black part 45 to 80. With mitEnde a tail runs on to x 99
// and ends in a short cross bar; black remains the current fill.
void ZweiteiligerBalken(clsMFPic &mf, bool mitEnde)
{
    Anschluss(mf, 10);
    RechteckWeiss(mf, 10, 40, 45, 60);
    RechteckSchwarz(mf, 45, 40, 80, 60);
    if (mitEnde) {
        Linie(mf, 80, 50, 99, 50);
        Linie(mf, 99, 45, 99, 55);
    }
}

// Draws adjoining slots with the current fill: 15 to 55 gives eight slots at width 5 and four at
// width 10. The 0.01 margin stops accumulated float error from adding a slot past x1 when the
// width is fractional. The width must be positive, or the loop does not end.
void Schlitze(clsMFPic &mf, float x0, float x1, float breite)
{
    for (float x = x0; x < x1 - 0.01f; x += breite)
        mf.mfRectangle(x, 40, x + breite, 60);
}

void Paneel(clsMFPic &mf, const QString &text, int groesse)
{
    Anschluss(mf, 20);
    RechteckWeiss(mf, 20, 30, 70, 70);
    mf.mfTextOut(21, 40, 69, 69, text, QStringLiteral("C"), groesse, true, kSchwarz);
}

// The outer vertical strokes are the end pieces, and anzahl picks a row of heights spread evenly
// about y 50. Clamping to 1 to 4 keeps the index within the table, so a count of 0 would draw one
// tube and 7 would draw four.
void Roehren(clsMFPic &mf, float x0, float x1, int anzahl)
{
    Linie(mf, x0, 30, x0, 70);
    Linie(mf, x1, 30, x1, 70);
    static const std::vector<float> hoehen[] = {{50}, {40, 60}, {38, 50, 62}, {35, 44, 56, 65}};
    for (float y : hoehen[std::clamp(anzahl, 1, 4) - 1])
        Linie(mf, x0, y, x1, y);
}

// White converter box 2-42 x 42-58 with its diagonal and wave marks.
void Wandlerbox(clsMFPic &mf, bool mitLetztemPunkt)
{
    // The box comes first because its white fill would otherwise hide the diagonal and the waves.
    // The first wave covers x 6 to 15 in the upper left half, the second starts at x 29 in the
    // lower right half.
    RechteckWeiss(mf, 2, 42, 42, 58);
    Fein(mf);
    Linie(mf, 42, 42, 1, 57);
    Normal(mf);
    Welle(mf, 6, {48, 47, 46, 46, 47, 47, 48, 48, 47, 46});
    // The two variants differ by a single pixel, the tenth one at x 38, y 51: symbols 321 to 324
    // have it, 421 does not.
    if (mitLetztemPunkt)
        Welle(mf, 29, {53, 52, 51, 51, 52, 52, 53, 53, 52, 51});
    else
        Welle(mf, 29, {53, 52, 51, 51, 52, 52, 53, 53, 52});
}

// The circle spans x 66 to 94. Callers draw the feed line to x 68 first, so the white fill covers
// its last bit and the line meets the rim without a gap.
void LampeMitKreuz(clsMFPic &mf)
{
    KreisWeiss(mf, 80, 50, 14);
    Linie(mf, 70, 40, 90, 60);
    Linie(mf, 90, 40, 70, 60);
}

struct Box {
    float x0, y0, x1, y1;
};
// All label boxes share the strip y 5 to 40 above the body and differ only in their horizontal
// span. They live for the whole program run, so ZeichneKoerper can return their addresses.
const Box kBoxA{15, 5, 90, 40}, kBoxB{10, 5, 70, 40}, kBoxC{45, 5, 70, 40}, kBoxD{30, 5, 70, 40};

// Draws the body of symbol n; returns the box of the count label, or nullptr for none (also for a
// symbol number without a drawing).
const Box *ZeichneKoerper(clsMFPic &mf, qint32 n)
{
    // Each case draws from back to front, since later filled shapes cover earlier ones. A new
    // symbol number must also be admitted by HatSymbol, otherwise ZeichneSymbol returns before it
    // gets here.
    switch (n) {
    case 0:
    case 2:
        ZweiteiligerBalken(mf, true);
        return &kBoxA;
    case 1:
        ZweiteiligerBalken(mf, false);
        return &kBoxA;
    case 3:
        Leuchte(mf);
        return &kBoxB;
    case 4:
        Anschluss(mf, 20);
        RechteckWeiss(mf, 20, 30, 80, 70);
        mf.mfEllipse(40, 30, 40, 70);
        mf.mfEllipse(60, 30, 60, 70);
        return &kBoxA;
    case 5:
        Anschluss(mf, 25);
        // No fill is chosen here, so the circle takes the one in force when the body starts, which
        // is the tint from Hintergrund for fill styles 1 and 2.
        mf.mfCircle(50, 50, 25);
        mf.mfTextOut(40, 40, 60, 70, QStringLiteral("M"), QStringLiteral("C"), 8, true, kSchwarz);
        return &kBoxA;
    case 6:
        Anschluss(mf, 20);
        Linie(mf, 20, 35, 20, 70);
        mf.mfHalbkreis(20, 35, 50, 70, 40, 35, 40, 70);
        return &kBoxA;
    case 7:
        Anschluss(mf, 20);
        RechteckWeiss(mf, 20, 30, 80, 70);
        return &kBoxA;
    case 8:
        Anschluss(mf, 25);
        // Only the bar at the left is drawn with width 3; Normal has to follow before the circle.
        mf.mfLineWidth(3);
        Linie(mf, 10, 35, 10, 65);
        Normal(mf);
        mf.mfCircle(50, 50, 25);
        return &kBoxA;
    case 9:
        Quadrat(mf);
        Scheibe(mf, 40, 42, 4);
        Scheibe(mf, 30, 58, 4);
        Scheibe(mf, 50, 58, 4);
        return &kBoxB;
    case 10:
        Anschluss(mf, 30);
        KreisWeiss(mf, 50, 50, 20);
        Linie(mf, 48, 29, 43, 66);
        Linie(mf, 52, 29, 57, 66);
        return &kBoxA;
    case 11:
        Quadrat(mf);
        Fein(mf);
        Stern(mf, 0);
        Normal(mf);
        return &kBoxB;
    case 12:
        KreisMitMittelpunkt(mf);
        Fein(mf);
        Linie(mf, 34, 60, 45, 60);
        Linie(mf, 45, 60, 40, 58);
        Linie(mf, 45, 60, 40, 62);
        Normal(mf);
        return &kBoxB;
    case 13:
    case 14:
        KreisMitMittelpunkt(mf);
        return &kBoxB;
    case 15:
        Quadrat(mf);
        Scheibe(mf, 30, 42, 4);
        Scheibe(mf, 30, 58, 4);
        Scheibe(mf, 50, 42, 4);
        Scheibe(mf, 50, 58, 4);
        return &kBoxB;
    case 16:
        Anschluss(mf, 20);
        KreisWeiss(mf, 40, 50, 20);
        Linie(mf, 21, 55, 59, 55);
        KleinerKreis(mf, 40, 63);
        return &kBoxB;
    case 17:
        Quadrat(mf);
        Fein(mf);
        Stern(mf, -10);
        Stern(mf, 0);
        Stern(mf, 10);
        Normal(mf);
        return &kBoxB;
    case 18:
        Quadrat(mf);
        mf.mfCircle(40, 50, 12);
        KleinerKreis(mf, 40, 50);
        Linie(mf, 20, 30, 32, 42);
        Linie(mf, 20, 70, 32, 58);
        Linie(mf, 60, 30, 48, 42);
        Linie(mf, 60, 70, 48, 58);
        return &kBoxB;
    case 19:
    case 21:
        Quadrat(mf);
        // Four 10 wide fields along the top edge, at x 20, 30, 40 and 50. Whole numbers this small
        // are exact in float, so the loop ends precisely at 60.
        for (float x = 20; x < 60; x += 10)
            mf.mfRectangle(x, 30, x + 10, 40);
        Fein(mf);
        if (n == 19) {
            mf.mfCircle(40, 53, 7);
            // The white box lies over the middle of the circle just drawn, leaving its sides
            // visible; swapping the two calls would change the picture.
            RechteckWeiss(mf, 37, 48, 43, 63);
        } else {
            Linie(mf, 35, 50, 45, 61);
            Linie(mf, 45, 49, 35, 60);
            Linie(mf, 35, 55, 45, 55);
        }
        Normal(mf);
        return &kBoxB;
    case 20:
        Anschluss(mf, 20);
        KreisWeiss(mf, 40, 50, 20);
        Linie(mf, 25, 38, 25, 62);
        Linie(mf, 32, 32, 32, 67);
        Linie(mf, 40, 30, 40, 70);
        Linie(mf, 48, 32, 48, 67);
        Linie(mf, 55, 38, 55, 62);
        return &kBoxB;
    case 22:
        Quadrat(mf);
        Welle22(mf, 45);
        Welle22(mf, 50);
        Welle22(mf, 55);
        return &kBoxB;
    case 23:
        Anschluss(mf, 10);
        RechteckWeiss(mf, 10, 35, 60, 65);
        Schlitze(mf, 15, 55, 5);
        Linie(mf, 60, 50, 80, 50);
        return &kBoxB;
    case 24:
        Anschluss(mf, 10);
        RechteckWeiss(mf, 10, 35, 60, 65);
        Schlitze(mf, 15, 55, 10);
        return &kBoxB;
    case 25:
        Anschluss(mf, 10);
        RechteckWeiss(mf, 10, 35, 70, 65);
        mf.mfCircle(25, 50, 8);
        Linie(mf, 24, 42, 21, 55);
        Linie(mf, 26, 42, 29, 55);
        Schlitze(mf, 40, 65, 5);
        Linie(mf, 70, 50, 90, 50);
        return &kBoxB;
    case 26:
        Paneel(mf, QStringLiteral("RWA"), 6);
        return &kBoxB;
    case 27:
        Paneel(mf, QStringLiteral("BMZ"), 6);
        return &kBoxB;
    case 28:
        Paneel(mf, QStringLiteral("EMZ"), 6);
        return &kBoxB;
    case 29:
        Anschluss(mf, 20);
        RechteckWeiss(mf, 20, 30, 70, 70);
        Linie(mf, 70, 30, 20, 70);
        Welle(mf, 25, {40, 39, 38, 37, 37, 38, 39, 40, 41, 42, 42, 41, 40, 39});
        Linie(mf, 55, 60, 65, 60);
        Linie(mf, 55, 63, 65, 63);
        return &kBoxB;
    case 30:
        Paneel(mf, QStringLiteral("E"), 8);
        return &kBoxB;
    case 31:
    case 32:
    case 33:
    case 34:
        Anschluss(mf, 20);
        // The tube count is encoded in the symbol number: 31 gives 1 and 34 gives 4.
        Roehren(mf, 20, 60, n - 30);
        return &kBoxB;
    case 35:
        Quadrat(mf);
        Linie(mf, 30, 65, 33, 45);
        Linie(mf, 30, 65, 50, 65);
        Linie(mf, 50, 65, 47, 45);
        Linie(mf, 47, 45, 33, 45);
        Linie(mf, 33, 45, 30, 37);
        Linie(mf, 47, 45, 50, 37);
        Linie(mf, 50, 37, 30, 37);
        return &kBoxB;
    case 36:
        Anschluss(mf, 20);
        Linie(mf, 20, 40, 20, 60);
        Linie(mf, 20, 40, 40, 40);
        Linie(mf, 35, 35, 45, 45);
        Linie(mf, 45, 35, 35, 45);
        Linie(mf, 20, 60, 40, 60);
        Linie(mf, 40, 50, 40, 70);
        mf.mfHalbkreis(40, 50, 60, 70, 52, 50, 52, 70);
        return &kBoxB;
    case 37:
        Leuchte(mf);
        Linie(mf, 54, 36, 59, 41);
        return &kBoxB;
    case 38:
        Leuchte(mf);
        Linie(mf, 54, 36, 54, 45);
        Linie(mf, 54, 36, 46, 36);
        return &kBoxB;
    case 39:
        Anschluss(mf, 20);
        mf.mfHalbkreis(20, 30, 60, 70, 40, 40, 40, 60);
        KreisWeiss(mf, 40, 50, 14);
        Linie(mf, 32, 42, 48, 58);
        Linie(mf, 48, 42, 32, 58);
        return &kBoxB;
    case 40:
        Anschluss(mf, 20);
        KreisWeiss(mf, 40, 50, 10);
        Linie(mf, 35, 45, 45, 55);
        Fein(mf);
        Linie(mf, 20, 30, 60, 70);
        Linie(mf, 20, 70, 60, 30);
        Normal(mf);
        return &kBoxB;
    case 42:
    case 46:
        Quadrat(mf);
        mf.mfCircle(40, 50, 12);
        KleinerKreis(mf, 40, 50);
        return &kBoxB;
    case 43:
        Quadrat(mf);
        Linie(mf, 20, 40, 60, 40);
        KleinerKreis(mf, 40, 55);
        return &kBoxB;
    case 44:
        Quadrat(mf);
        mf.mfRectangle(30, 40, 50, 60);
        KleinerKreis(mf, 40, 50);
        return &kBoxB;
    case 45:
        Quadrat(mf);
        mf.mfCircle(40, 42, 8);
        Linie(mf, 39, 34, 36, 47);
        Linie(mf, 41, 34, 44, 47);
        KleinerKreis(mf, 40, 60);
        return &kBoxB;
    case 47:
        Anschluss(mf, 35);
        RechteckWeiss(mf, 35, 40, 75, 60);
        Linie(mf, 35, 50, 47, 50);
        Linie(mf, 47, 46, 47, 54);
        Linie(mf, 47, 54, 55, 50);
        Linie(mf, 47, 46, 55, 50);
        Linie(mf, 75, 50, 90, 50);
        Linie(mf, 90, 42, 90, 58);
        // This symbol has a drawing but no count label, so the null pointer does not mean that
        // nothing was drawn.
        return nullptr;
    case 48:
        Anschluss(mf, 35);
        Linie(mf, 35, 40, 35, 60);
        Linie(mf, 45, 40, 45, 60);
        return &kBoxB;
    case 49:
        Anschluss(mf, 20);
        mf.mfRectangle(20, 25, 75, 75);
        mf.mfTextOut(30, 40, 69, 69, QStringLiteral("Solar"), QStringLiteral("C"), 6, true, kSchwarz);
        return &kBoxB;
    case 50:
        Anschluss(mf, 15);
        mf.mfRectangle(15, 30, 85, 70);
        Linie(mf, 15, 70, 85, 30);
        return &kBoxB;
    case 51:
        Anschluss(mf, 20);
        mf.mfRectangle(20, 25, 75, 75);
        mf.mfTextOut(20, 40, 75, 69, QStringLiteral("BHKW"), QStringLiteral("C"), 6, true, kSchwarz);
        return &kBoxB;
    case 52:
        Anschluss(mf, 10);
        Linie(mf, 10, 35, 10, 70);
        mf.mfHalbkreis(10, 35, 40, 70, 30, 35, 30, 70);
        Linie(mf, 10, 50, 40, 50);
        RechteckSchwarz(mf, 10, 47, 30, 53);
        RechteckWeiss(mf, 40, 40, 65, 60);
        RechteckSchwarz(mf, 65, 40, 90, 60);
        Linie(mf, 90, 50, 99, 50);
        Linie(mf, 99, 45, 99, 55);
        return &kBoxA;
    case 301:
    case 302:
    case 303:
    case 304:
    case 311:
    case 312:
    case 313:
    case 314:
        Anschluss(mf, 15);
        RechteckSchwarz(mf, 15, 42, 42, 58);
        Linie(mf, 42, 50, 55, 50);
        // The last digit is the tube count, for example 303 and 313 both give 3. The two groups
        // differ only in the additional mark at the left, drawn from 311 upwards.
        Roehren(mf, 55, 95, n % 10);
        if (n >= 311) {
            Fein(mf);
            Linie(mf, 4, 50, 4, 60);
            Linie(mf, -2, 60, 10, 60);
            Linie(mf, -2, 65, 10, 65);
            Normal(mf);
        }
        return &kBoxC;
    case 321:
    case 322:
    case 323:
    case 324:
        Anschluss(mf, 2);
        Wandlerbox(mf, true);
        Linie(mf, 42, 50, 55, 50);
        Roehren(mf, 55, 95, n % 10);
        return &kBoxC;
    case 401:
        Anschluss(mf, 5);
        // Fill mode 5 applies to the two circles only. It needs no explicit reset because
        // LampeMitKreuz goes through Gefuellt, which sets mode 0 again.
        mf.mfFillMode(5);
        mf.mfCircle(15, 50, 14);
        mf.mfCircle(35, 50, 14);
        Linie(mf, 47, 50, 68, 50);
        LampeMitKreuz(mf);
        return &kBoxD;
    case 421:
        Anschluss(mf, 10);
        Wandlerbox(mf, false);
        Linie(mf, 42, 50, 68, 50);
        LampeMitKreuz(mf);
        return &kBoxD;
    default:
        return nullptr;
    }
}

// Must agree with the cases in ZeichneKoerper: a number missing here is not drawn even if it has a
// case there. Within 0 to 52 only 41 has no drawing.
bool HatSymbol(qint32 n)
{
    if (n >= 0 && n <= 52)
        return n != 41;
    return (n >= 301 && n <= 304) || (n >= 311 && n <= 314) || (n >= 321 && n <= 324) || n == 401 || n == 421;
}

// Fills the frame by the fill style (1 light red, 2 light grey) and takes that colour as the
// current fill and line colour, so bodies drawn with the current fill match the background.
void Hintergrund(clsMFPic &mf, short intFillstyle)
{
    // With any other style the frame stays unpainted, and the fill and line colours stay as mfOpen
    // left them.
    if (intFillstyle != 1 && intFillstyle != 2)
        return;
    const qint32 farbe = intFillstyle == 1 ? FarbeRGB(255, 200, 200) : FarbeRGB(220, 220, 220);
    mf.mfFillBackground(intFillstyle);
    Gefuellt(mf, farbe);
    // ZeichneSLP, and ZeichneSymbol for a known symbol, set the line colour again afterwards, so
    // of the two colours it is the fill that reaches the body. That is why Hintergrund has to run
    // before them.
    mf.mfLineColor(farbe);
}

// The count is written out even when it is 1, giving "x 1".
QString AnzahlText(short anzahl) { return QStringLiteral("x ") + QString::number(anzahl); }

} // namespace

// ---- colours -----------------------------------------------------------------------------------

qint32 clsVerbraucher::StatusColor() const
{
    // While the load dialog is open, symbols are black whatever the selection or status.
    if (kxpgrid::VerbraucherDialogOffen())
        return kSchwarz;
    return FarbeNachStatus(blnSelected, intStatus);
}

qint32 clsVerbraucher::VAP_StatusColor() const
{
    // The board layout keeps a status of its own, and unlike StatusColor this does not look at the
    // dialog.
    return FarbeNachStatus(blnSelected, m_intVAPStatus);
}

// The fallback of 8 lets a load without a network still be drawn, for instance through Pic.
short clsVerbraucher::SymbolFontsize() const { return Net() ? Net()->SymbolFontsize() : 8; }

// ---- network diagram ---------------------------------------------------------------------------

void clsVerbraucher::ZeichneSymbol(clsMFPic &mf, short intFont)
{
    // An unknown symbol number leaves just the background in the recording, without a count label.
    if (!HatSymbol(m_lngSymbolID))
        return;
    mf.mfLineColor(StatusColor());
    mf.mfLineWidth(2);
    const Box *box = ZeichneKoerper(mf, m_lngSymbolID);
    if (box)
        mf.mfTextOut(box->x0, box->y0, box->x1, box->y1, AnzahlText(m_intAnzahl), QStringLiteral("C"), intFont, false,
                     kSchwarz);
}

void clsVerbraucher::CreateMetafile()
{
    // Each call replaces the previous recording, so changes of status, count or fill style show up
    // only after another call. The background must be recorded before the symbol, which would
    // otherwise be painted over.
    m_oMetafile = std::make_unique<clsMFPic>();
    const short f = SymbolFontsize();
    m_oMetafile->mfOpen(ID(), 100, 100, nullptr, false);
    Hintergrund(*m_oMetafile, intFillstyle);
    ZeichneSymbol(*m_oMetafile, f);
    m_oMetafile->mfClose();
}

QImage clsVerbraucher::Pic(short intTyp)
{
    // The symbol number is swapped only while the recording is made, because ZeichneSymbol reads
    // it from the member. The load keeps its own number, but m_oMetafile holds the drawing of
    // intTyp until the next CreateMetafile.
    const qint32 alt = m_lngSymbolID;
    m_lngSymbolID = intTyp;
    CreateMetafile();
    m_lngSymbolID = alt;
    QImage bild(60, 60, QImage::Format_ARGB32);
    m_oMetafile->mfToPictureBox(bild, -1);
    return bild;
}

void clsVerbraucher::DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth,
                                  qint32 lngHeight)
{
    const qint32 alt = m_lngSymbolID;
    m_lngSymbolID = intTyp;
    CreateMetafile();
    // Playback no longer reads the symbol number, so it can be restored before the recording is
    // placed in the cell.
    m_lngSymbolID = alt;
    SpieleInZelle(*m_oMetafile, dc, sngX0, sngY0, lngWidth, lngHeight);
}

void clsVerbraucher::MetafileSymbolToPb(short intTyp, QPaintDevice &pb)
{
    const qint32 alt = m_lngSymbolID;
    m_lngSymbolID = intTyp;
    CreateMetafile();
    m_lngSymbolID = alt;
    // A QImage takes the same route as in Pic. Any other paint device gets its own painter, a
    // white ground and the drawing stretched over its full size; Qt allows one active painter per
    // device, so none may be open on pb at that point.
    if (auto *bild = dynamic_cast<QImage *>(&pb)) {
        m_oMetafile->mfToPictureBox(*bild, -1);
        return;
    }
    QPainter p(&pb);
    p.fillRect(QRect(0, 0, pb.width(), pb.height()), Qt::white);
    m_oMetafile->mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
}

// ---- circuit diagram ---------------------------------------------------------------------------

void clsVerbraucher::ZeichneSLP(clsMFPic &mf, short f)
{
    // Conductors 1..4 = L1, L2, L3, N (or PEN); a separate PE with PEN kinds 0 and 1.
    std::array<bool, 5> L{};
    for (int k = 1; k <= 3; ++k)
        L[k] = m_ablnL[k];
    // Worked through: kind 0 sets conductor 4 and a separate PE, kind 1 only the PE, kind 2 only
    // conductor 4, and any other value neither.
    L[4] = m_intPEN == 0 || m_intPEN == 2;
    const bool blnPE = m_intPEN == 0 || m_intPEN == 1;
    const qint32 n = m_lngSymbolID;
    const QString C = QStringLiteral("C");
    // Tap from the top of the PE column at x 100 to the right and down, with its label below. It
    // sets the line width itself because the preceding drawing may have ended with width 1.
    auto PEAbgriff = [&] {
        mf.mfLineWidth(2);
        mf.mfMoveTo(100, 0);
        mf.mfLineTo(120, 0);
        mf.mfLineTo(120, 10);
        mf.mfTextOut(115, 12, 150, 45, QStringLiteral("PE"), C, 8, false, kSchwarz);
    };
    auto Anzahl = [&](float x0, float y0, float x1, float y1) {
        mf.mfTextOut(x0, y0, x1, y1, AnzahlText(m_intAnzahl), C, f, false, kSchwarz);
    };
    auto Halbkreis = [&](float x) { mf.mfHalbkreis(x - 8, 30, x + 8, 46, x + 8, 38, x - 8, 38); };
    // Has to follow Hintergrund, which may have set the line colour to the background tint.
    mf.mfLineColor(StatusColor());

    if (n == 0 || n == 1 || n == 2) {
        auto Leiter = [&](float x) {
            mf.mfLineWidth(2);
            Linie(mf, x, 0, x, 30);
            RechteckWeiss(mf, x - 5, 30, x + 5, 42);
            RechteckSchwarz(mf, x - 5, 42, x + 5, 54);
            Linie(mf, x, 54, x, 58);
            Linie(mf, x - 3, 58, x + 3, 58);
        };
        // Each conductor has a fixed column at 20 times its index: 20, 40, 60 and 80, with PE at
        // 100. An unwired conductor leaves its column empty and the others do not move up.
        for (int i = 1; i <= 4; ++i)
            if (L[i])
                Leiter(20.0f * i);
        if (blnPE) {
            Leiter(100);
            PEAbgriff();
        }
        Anzahl(10, 70, 90, 100);
    } else if (n == 6) {
        for (int i = 1; i <= 4; ++i)
            if (L[i]) {
                const float x = 20.0f * i;
                mf.mfLineWidth(2);
                Linie(mf, x, 0, x, 30);
                Halbkreis(x);
            }
        if (blnPE) {
            Linie(mf, 100, 0, 100, 30);
            Linie(mf, 93, 29, 107, 29);
            Halbkreis(100);
            PEAbgriff();
        }
        Anzahl(10, 50, 90, 90);
    } else if (n == 52) {
        auto Leiter = [&](float x, bool blnSchutzkontakt) {
            // Width 2 is set on every call because the lower part of the previous conductor ends
            // with width 1.
            mf.mfLineWidth(2);
            Linie(mf, x, 0, x, 30);
            if (blnSchutzkontakt)
                Linie(mf, 93, 29, 107, 29);
            Halbkreis(x);
            mf.mfLineWidth(1);
            RechteckSchwarz(mf, x - 1, 31, x + 1, 35);
            Linie(mf, x, 35, x, 39);
            RechteckWeiss(mf, x - 4, 40, x + 4, 48);
            RechteckSchwarz(mf, x - 4, 48, x + 4, 56);
            Linie(mf, x, 56, x, 62);
            Linie(mf, x - 3, 62, x + 3, 62);
        };
        for (int i = 1; i <= 4; ++i)
            if (L[i])
                Leiter(20.0f * i, false);
        if (blnPE) {
            Leiter(100, true);
            PEAbgriff();
        }
        Anzahl(10, 70, 90, 100);
    } else if (n == 47) {
        // Surge protective device: one arrester per wired conductor, joined at y 65 to the earth point.
        const bool blnL1L2 = L[1] && L[2];
        // Negative means that no wired conductor has been found yet; real columns start at x 20.
        float xErster = -1;
        for (int i = 1; i <= 4; ++i) {
            if (!L[i])
                continue;
            const float x = 20.0f * i;
            // The first wired conductor fixes the left edge of the enclosing frame, 30 to its
            // left: with only L3 wired the frame starts at x 30. It is drawn once, before the
            // arresters it surrounds, and line style 1 is taken back at once so that it does not
            // carry over to them.
            if (xErster < 0) {
                xErster = x;
                mf.mfLineWidth(1);
                mf.mfLineStyle(1);
                mf.mfRectangle(x - 30, 0, 110, 96);
                mf.mfLineStyle(0);
            }
            mf.mfLineWidth(2);
            Linie(mf, x, 0, x, 50);
            RechteckWeiss(mf, x - 10, 25, x + 10, 50);
            // The white box has just covered the conductor from y 25 down, so the shaft of the
            // arrow is drawn again inside it, with the tip at y 45.
            Linie(mf, x, 20, x, 45);
            Linie(mf, x, 45, x + 4, 36);
            Linie(mf, x, 45, x - 4, 36);
            // N is labelled to the right of its conductor, the phases to the left. Phases are
            // numbered only if both L1 and L2 are wired; otherwise a plain "L" is used, even for
            // L3.
            if (i == 4)
                mf.mfTextOut(x + 10 - 10, 5, x + 10 + 10, 20, QStringLiteral("N"), C, f - 2, false, kSchwarz);
            else
                mf.mfTextOut(x - 10 - 10, 5, x - 10 + 10, 20,
                             blnL1L2 ? QStringLiteral("L%1").arg(i) : QStringLiteral("L"), C, f - 2, false, kSchwarz);
            Linie(mf, x, 50, x, 65);
            if ((i == 2 || i == 3) && blnL1L2)
                Scheibe(mf, x, 65, 3);
        }
        // Without any wired conductor the joining line starts at x 0, which keeps the -1 marker
        // out of the coordinates.
        const float x0 = xErster < 0 ? 0 : xErster;
        Linie(mf, x0, 65, 80, 65);
        // The earth point sits at the L2 column when L1 and L2 are wired, otherwise midway between
        // the first wired conductor and column 80: with L1 and N that is (20 + 80) / 2 = 50.
        const float e = blnL1L2 ? 40 : (x0 + 80) / 2;
        Scheibe(mf, e, 65, 3);
        // The earth line runs down to y 138, below the 100 high frame of the cell.
        Linie(mf, e, 65, e, 138);
        Scheibe(mf, e, 138, 3);
        mf.mfTextOut(e + 10, 70, 110, 84, blnPE ? QStringLiteral("PE") : QStringLiteral("PEN"), C, 8, false, kSchwarz);
    } else {
        for (int i = 1; i <= 4; ++i)
            if (L[i]) {
                mf.mfLineWidth(2);
                Linie(mf, 20.0f * i, 0, 20.0f * i, 30);
            }
        if (blnPE) {
            mf.mfLineWidth(2);
            mf.mfMoveTo(90, 35);
            mf.mfLineTo(110, 35);
            mf.mfLineTo(110, 45);
            mf.mfTextOut(95, 47, 130, 70, QStringLiteral("PE"), C, 8, false, kSchwarz);
        }
        mf.mfRectangle(10, 30, 90, 70);
        mf.mfTextOut(15, 31, 85, 48, QStringLiteral("V"), C, f, true, kSchwarz);
        QString titel = m_strTitel.trimmed();
        // The title takes at most two lines of 24 characters; of a title with 60 characters the
        // last 12 are not shown.
        if (titel.size() > 24)
            titel = titel.left(24) + QStringLiteral("\r\n") + titel.mid(24, 24);
        mf.mfTextOut(0, 72, 280, 118, titel, QStringLiteral("L"), 7, false, kSchwarz);
        Anzahl(15, 49, 85, 69);
    }
}

void clsVerbraucher::CreateMetafile_SLP(bool blnSpiegeln)
{
    m_oMetafileSLP = std::make_unique<clsMFPic>();
    const short f = SymbolFontsize();
    // Mirroring is handed to the recorder when it opens, so ZeichneSLP uses the same coordinates
    // for both directions.
    m_oMetafileSLP->mfOpen(ID(), 250, 100, nullptr, blnSpiegeln);
    Hintergrund(*m_oMetafileSLP, intFillstyle);
    ZeichneSLP(*m_oMetafileSLP, f);
    m_oMetafileSLP->mfClose();
}

bool clsVerbraucher::DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight)
{
    // A load in the circuit diagram cannot be placed without its network, which supplies the
    // drawing offset and the visible region.
    if (!Net())
        kxp::RaiseObjektFehlt(QStringLiteral("clsVerbraucher"));
    int32_t x0, y0, w, h;
    Net()->GetDrawParam_SLP(x0, y0, w, h);
    float sx, sy;
    qint32 z = 1;
    Get_PositionSLP(sx, sy, z);
    const qint32 c = kxp::CLng(sx), r = kxp::CLng(sy);
    // Tested before anything is recorded, so a cell outside the region costs no drawing work; the
    // return value false then means that nothing was played.
    if (!Net()->CheckDrawRegion_SLP(lngRasterWidth * c, lngRasterHeight * r, lngRasterWidth, lngRasterHeight, false))
        return false;
    qint32 posNr, richtung;
    Get_ConfigSLP(posNr, richtung, 1);
    const qint32 alt = m_lngSymbolID;
    m_lngSymbolID = intTyp;
    // A direction of -1 selects the mirrored drawing.
    CreateMetafile_SLP(richtung == -1);
    m_lngSymbolID = alt;
    // The cell position in pixels less the drawing offset: column 3 at a raster width of 40 with
    // x0 = 50 lands at 70.
    return m_oMetafileSLP->mfPlay(&dc, lngRasterWidth, lngRasterHeight, lngRasterWidth * c - x0,
                                  lngRasterHeight * r - y0);
}

// ---- board layout ------------------------------------------------------------------------------

void clsVerbraucher::CreateMetafile_VAP()
{
    m_oMetafileVAP = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_oMetafileVAP;
    const float h = m_sngVAPHoehe, b = m_sngVAPBreite;
    const QString name = Name().trimmed();
    // The name is split into two lines of 12 characters; anything after the 24th is dropped.
    const QString zeile1 = name.size() > 12 ? name.left(12) : name;
    const QString zeile2 = name.size() > 12 ? name.mid(12, 12) : QString();
    qint32 lngIn, k;
    Get_ConnectionIN(lngIn, k);
    // The frame is given in whole millimetres, while the coordinates below keep the unrounded
    // width and height.
    mf.mfOpen(ID(), static_cast<int32_t>(Runden(b)), static_cast<int32_t>(Runden(h)), nullptr, false);

    // At least one unit is drawn, which also keeps the division below from hitting zero. The units
    // share the width evenly: 54 mm with three units makes 18 mm each.
    const int n = std::max<int>(m_intAnzahl, 1);
    const float w = b / n;
    const qint32 farbe = VAP_StatusColor();
    const bool blnSteckdose = m_lngSymbolID == 6;
    // The light ground goes down for all units first, so the outlines and bodies drawn in the next
    // loop lie on top of it.
    if (!m_blnVAPReiheneinbau) {
        mf.mfLineWidth(0.1f);
        mf.mfLineColor(FarbeRGB(240, 240, 240));
        Gefuellt(mf, FarbeRGB(240, 240, 240));
        for (int i = 0; i < n; ++i)
            mf.mfRectangle(i * w, 0, i * w + w, h);
    }
    for (int i = 0; i < n; ++i) {
        const float x = i * w;
        // Style, width and colour are set afresh for every unit, because the body of the previous
        // one leaves width 0.5 behind.
        mf.mfLineStyle(0);
        mf.mfLineWidth(0.3f);
        mf.mfLineColor(farbe);
        // The outline is left open at the sides: only the top and bottom tenth of the height is
        // drawn, as two brackets.
        mf.mfMoveTo(x, 0.1f * h);
        mf.mfLineTo(x, 0);
        mf.mfLineTo(x + w, 0);
        mf.mfLineTo(x + w, 0.1f * h);
        mf.mfMoveTo(x, 0.9f * h);
        mf.mfLineTo(x, h);
        mf.mfLineTo(x + w, h);
        mf.mfLineTo(x + w, 0.9f * h);
        mf.mfLineWidth(0.5f);
        if (blnSteckdose) {
            // Side of the square face, limited by both the width and the height of the unit: w =
            // 50 and h = 100 give min(45, 32) = 32. The rectangle below centres it, and the circle
            // and the hole spacing scale with it, while the holes keep radius 2.
            const float d = std::min(0.9f * w, 0.32f * h);
            Gefuellt(mf, FarbeRGB(170, 170, 170));
            mf.mfRectangle(x + (w - d) / 2, (h - d) / 2, x + w - (w - d) / 2, h - (h - d) / 2);
            KreisWeiss(mf, x + w / 2, h / 2, 0.4f * d);
            Scheibe(mf, x + w / 2 - 0.15f * d, h / 2, 2);
            Scheibe(mf, x + w / 2 + 0.15f * d, h / 2, 2);
        } else {
            Gefuellt(mf, FarbeRGB(220, 220, 220));
            mf.mfRectangle(x, 0.3f * h, x + w, 0.7f * h);
            RechteckWeiss(mf, x + 2, 0.3f * h + 2, x + w - 2, 0.7f * h - 2);
            mf.mfTextOut(x, 0.35f * h, x + w, 0.35f * h + 6, QStringLiteral("V"), QStringLiteral("C"),
                         m_blnVAPReiheneinbau ? 5 : 3, true, kSchwarz);
        }
    }
    const QString C = QStringLiteral("C");
    // The name is written once across the full width of all units, not per unit, and sockets go
    // without it.
    if (!blnSteckdose) {
        mf.mfTextOut(0, 0.7f * h, b, 0.7f * h + 6, zeile1, C, 3, false, kSchwarz);
        if (!zeile2.isEmpty())
            mf.mfTextOut(0, 0.7f * h + 7, b, 0.7f * h + 13, zeile2, C, 3, false, kSchwarz);
    }
    const QString kurz = BMK().isEmpty() ? QString() : kxp::BMK_Kurz(BMK()).left(50);
    // k, filled in by Get_ConnectionIN, stands on the second line. An empty BMK leaves the first
    // line blank, so the number keeps its place.
    mf.mfTextOut(0, 0.7f * h + 17, b, 0.7f * h + 21, kurz + QStringLiteral("\r\n") + QString::number(k), C, 3, false,
                 kSchwarz);
    mf.mfClose();
}

void clsVerbraucher::DrawMetafile_VAP(QPainter &dc, float sngPixPerMM_X, float sngPixPerMM_Y, float sngLeft,
                                      float sngTop)
{
    // Recorded again on every call, so the board shows the current status, count and size.
    CreateMetafile_VAP();
    const auto breite = static_cast<int32_t>(Runden(sngPixPerMM_X * m_sngVAPBreite));
    const auto hoehe = static_cast<int32_t>(Runden(sngPixPerMM_Y * m_sngVAPHoehe));
    // Position and scroll offset are converted to whole pixels separately and then subtracted: 4
    // pixels per mm, X0 = 25 and sngLeft = 30 give 100 - 30 = 70.
    const qint32 x = kxp::CLng(sngPixPerMM_X * m_sngVAPX0) - kxp::CLng(sngLeft);
    const qint32 y = kxp::CLng(sngPixPerMM_Y * m_sngVAPY0) - kxp::CLng(sngTop);
    m_oMetafileVAP->mfPlay(&dc, breite, hoehe, x, y);
}
