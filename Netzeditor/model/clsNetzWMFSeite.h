#pragma once
// The page primitives of the page recorder: lines, boxes, fonts and texts on the printer page or
// on the current PDF page, in millimetres. Printer positions count from the printable area's
// corner, PDF positions from the paper's corner. Lines and outlines are 2 device pixels wide.
#include "clsNetzWMF.h"

#include <QPainter>
#include <QRectF>
#include <QString>

struct clsNetzWMF::Seite {
    QPainter *dc = nullptr;
    bool pdf = false;
    float pixProMMX = 1, pixProMMY = 1; // device pixels per mm
    float offsetX = 0, offsetY = 0;     // printer: the paper's margins to the printable area, in mm
    float breite = 0, hoehe = 0;        // paper size in mm

    double X(float mm) const { return static_cast<double>(mm) * pixProMMX; }
    // The page frame a plan's first segment draws for segments placed from (x0, y0) (printer: x0, y0
    // already counted from the printable area), and the title block's box (190 x 38 mm, bottom right),
    // both as (x1, y1, x2, y2) in mm.
    QRectF RahmenBox(float x0, float y0) const;
    QRectF SchriftfeldBox() const;
    double Y(float mm) const { return static_cast<double>(mm) * pixProMMY; }

    void Linie(float x1, float y1, float x2, float y2, qint32 farbe) const;
    void Rechteck(float x1, float y1, float x2, float y2, qint32 farbe, bool gefuellt) const;
    // "Arial" at the size in points (PDF: rounded half up to whole points), regular or bold.
    void Schrift(float punkte, bool fett) const;
    // The text with its top-left corner at (x, y).
    void Text(float x, float y, const QString &text) const;
    // The text's width in the current font, in mm (0 without a page).
    float Breite(const QString &text) const;
    // The text at (x, y) on one line that ends before `rechts` (mm) and holds at most maxZeichen
    // characters (0: any number), measured in the current font on this page; what does not fit
    // is shortened at its end with "…".
    void TextBis(float x, float y, float rechts, const QString &text, int maxZeichen = 0) const;
};
