#pragma once
// Window helpers: placement, minimum size, stay-on-top, the busy pointer and safe focus.
// Sizes and positions are in pixels.
#include "modTwips.h"
#include <QRect>
#include <QtGlobal>

class QComboBox;
class QWidget;

namespace kxp {

// Moves the window to the middle of its screen: left = (screen width - window width) / 2 and
// top likewise, the fraction dropped, never above or left of the screen. A window not yet shown
// first takes its layout's size, and is centred again with the size it is shown with.
void FormZentrieren(QWidget *form);
// Nothing and False when the window is minimized. Otherwise widens it to `breite` when narrower,
// then heightens it to `hoehe` when lower. True when nothing had to change.
bool FormMindestgroesse(QWidget *form, qint16 breite, qint16 hoehe);
// Keeps the window above all others (True) or not (False), keeping its place and size and showing
// it. Only for top-level windows; every failure is ignored.
void FormImVordergrund(QWidget *form, bool vordergrund);
// The application's pointer becomes the busy pointer / the normal pointer again.
void MausSanduhr();
void MausNormal();
// Gives the control the focus; a missing control is ignored.
void SetFocusSicher(QWidget *control);
// Nothing when the window is minimized or maximized. Otherwise it takes the full width of the
// screen's work area and its height less a title bar plus one menu bar, at left/top.
void FormMaximieren(QWidget *form, int left, int top);
// The index of the first entry, from 0 upwards, whose item data equals `wert`; `standard` when no
// entry carries it or the list is missing or empty.
qint16 ComboIndexNachItemData(const QComboBox *liste, qint32 wert, qint16 standard);

// Window layouts given in twips (1440 per inch) at the 15 twips per pixel of a 96-dpi screen.
inline int TwipsZuPixel(int twips) { return TwipsZuPixel(double(twips), 15); }
inline QRect TwipsRechteck(int links, int oben, int breite, int hoehe)
{
    return QRect(TwipsZuPixel(links), TwipsZuPixel(oben), TwipsZuPixel(breite), TwipsZuPixel(hoehe));
}

} // namespace kxp
