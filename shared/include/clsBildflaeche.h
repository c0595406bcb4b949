#pragma once
// A drawing surface with the behaviour of a picture box: a user coordinate system laid over the
// device (y may grow upward), text extents in user units with the sign of the axis, a current
// position that text is printed at, line width in pixels and line style, points, circles with an
// optional fill, clearing, and a kept image that a widget shows in its paint event.
//
// The surface draws either into its own kept image (the usual case: a chart control) or through a
// painter that is already active on another device (a printer page), inside a device rectangle.
// Text is measured with the font metrics of the device, or by a measurement the caller installs
// (tests use a fixed one, so that positions that depend on text extents are exact).
//
// Every drawing call can also be recorded in user coordinates (SetzeAufzeichnung), which lets
// tests check what was drawn where without looking at pixels.
//
// Colours are the program's 32-bit values with red in the lowest byte (FarbeZuQColor).
#include "kxpshared_export.h"
#include <QFont>
#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kxp {

// One recorded drawing call; coordinates in the user system in force when it was drawn.
struct BildBefehl {
    enum class Art {
        Loeschen, // farbe: the background the surface was cleared to
        Linie,    // (x1, y1) -> (x2, y2)
        Punkt,    // (x1, y1), breite is the dot's diameter in pixels
        Kreis,    // centre (x1, y1), radius r in units of the x axis; gefuellt / fuellfarbe
        Text,     // top-left corner (x1, y1); text, schrift, groesse, fett, kursiv
        Bild,     // a picture into the box (x1, y1) -> (x2, y2)
    };
    Art art = Art::Linie;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double r = 0;
    qint32 farbe = 0;
    int breite = 1;
    int stil = 0;
    bool gefuellt = false;
    qint32 fuellfarbe = 0;
    QString text;
    QString schrift;
    double groesse = 0;
    bool fett = false;
    bool kursiv = false;
};

class KXPSHARED_EXPORT clsBildflaeche {
public:
    // Measures a one-line text in device pixels (width, height) for the given font.
    using TextMessung = std::function<QSizeF(const QString &text, const QFont &font)>;

    // A surface with its own kept image of the given size in pixels, cleared to white. The
    // coordinate system is the pixel system (origin top-left, y downward).
    explicit clsBildflaeche(QSize pixel = QSize(1, 1));
    // A surface that draws through an active painter into the device rectangle `geraet`. It keeps
    // no image; clearing fills the rectangle.
    clsBildflaeche(QPainter *painter, const QRectF &geraet);
    ~clsBildflaeche();
    clsBildflaeche(const clsBildflaeche &) = delete;
    clsBildflaeche &operator=(const clsBildflaeche &) = delete;

    // Resizes the kept image (its content is cleared to BackColor). The user coordinate system
    // stays: it is stretched over the new size, as a picture box's custom scale is.
    void SetzeGroesse(QSize pixel);
    QSize Groesse() const;
    // The resolution of the kept image in dots per inch (fonts in points and the saved file
    // follow it); the image keeps it when it is resized. 0: the image's default.
    void SetzeAufloesung(double dpi);
    // The kept image (empty for a surface on a painter).
    const QImage &Bild() const;

    // --- coordinate system ---
    // Maps the user rectangle onto the whole surface: ScaleLeft = links, ScaleTop = oben,
    // ScaleWidth = rechts - links, ScaleHeight = unten - oben. A width or height of 0 (or a value
    // that is not finite) raises error 380 and keeps the old system.
    void Scale(double links, double oben, double rechts, double unten);
    // Back to the pixel system.
    void ScalePixel();
    double ScaleLeft() const { return m_links; }
    double ScaleTop() const { return m_oben; }
    double ScaleWidth() const { return m_breite; }
    double ScaleHeight() const { return m_hoehe; }
    // Device position of a user point, and the size of one pixel in user units along each axis.
    QPointF ZuGeraet(double x, double y) const;
    double PixelX() const;
    double PixelY() const;

    // --- state for later calls ---
    qint32 BackColor = 0xFFFFFF;
    qint32 ForeColor = 0;
    qint32 FillColor = 0;
    int FillStyle = 1;  // 0 solid, 1 transparent
    int DrawWidth = 1;  // pixels
    int DrawStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    double CurrentX = 0;
    double CurrentY = 0;
    QString FontName = QStringLiteral("Arial");
    double FontSize = 8;
    bool FontBold = false;
    bool FontItalic = false;
    // Takes name, size, bold and italic of a font.
    void SetzeSchrift(const QFont &font);
    QFont Schrift() const;

    // --- drawing ---
    // Fills the whole surface with BackColor and sets the current position to (0, 0).
    void Cls();
    void Line(double x1, double y1, double x2, double y2, qint32 farbe);
    // A point of DrawWidth pixels' diameter.
    void PSet(double x, double y, qint32 farbe);
    // A circle that is round on the device; the radius is measured along the x axis. Outline in
    // farbe with DrawWidth and DrawStyle, filled with FillColor when FillStyle is 0.
    void Circle(double x, double y, double radius, qint32 farbe);
    // Prints the text in ForeColor with its top-left corner at the current position; afterwards
    // the position moves to the start of the next line (ScaleLeft, CurrentY + TextHeight).
    void Print(const QString &text);
    // Paints the picture stretched into the box from (x, y), breite x hoehe in user units.
    void PaintPicture(const QImage &bild, double x, double y, double breite, double hoehe);

    // Extent of a text in the current font, in user units with the sign of the axis (negative
    // height when y grows upward).
    double TextWidth(const QString &text) const;
    double TextHeight(const QString &text) const;

    // Installs a text measurement (nullptr: the device's font metrics again).
    void SetzeTextMessung(TextMessung messung);

    // --- recording ---
    void SetzeAufzeichnung(bool an);
    const std::vector<BildBefehl> &Aufzeichnung() const { return m_aufzeichnung; }
    void AufzeichnungLeeren() { m_aufzeichnung.clear(); }

private:
    QPainter *Maler();
    void BeendeMaler() const;
    void Merke(BildBefehl b);
    QSizeF MissPixel(const QString &text) const;
    QRectF GeraeteRechteck() const;

    QImage m_bild;
    int m_punkteJeMeter = 0;
    QPainter *m_fremd = nullptr;
    QRectF m_geraet;
    mutable std::unique_ptr<QPainter> m_maler;
    double m_links = 0, m_oben = 0, m_breite = 1, m_hoehe = 1;
    bool m_pixelSystem = true;
    TextMessung m_messung;
    bool m_aufzeichnen = false;
    std::vector<BildBefehl> m_aufzeichnung;
};

} // namespace kxp
