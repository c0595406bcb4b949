#pragma once
// Layout sizes given in twips (1/1440 inch) become pixels at the screen's twips per pixel.
#include <QWidget>
#include <QtGlobal>

namespace kxp {

// Twips per pixel of the widget's screen: 15 at 96 dpi. At least 1.
inline int TwipsProPixel(const QWidget *w)
{
    const int dpi = w ? w->logicalDpiX() : 96;
    return qMax(1, 1440 / qMax(1, dpi));
}
// A twips measure in whole pixels, rounded to the nearest.
inline int TwipsZuPixel(double twips, int twipsProPixel) { return qRound(twips / twipsProPixel); }

} // namespace kxp
