#pragma once
// A drawing surface that records what a QPainter draws on it into a display list of its own and
// replays it later onto any painter (printer page, PDF page, image), scaled into a target
// rectangle. The network's section output draws the element symbols (which the elements play
// onto a painter) and the labels into it. Nothing is rescaled by the resolution of the device the
// list is played on: coordinates are the recording's pixels, fonts keep their pixel sizes.
// Clipping is recorded with each state and set again when the list is played, over any clip the
// target painter has. A text drawn under a clip keeps only the characters that lie wholly inside
// it (a text wholly outside is not recorded), so that a PDF holds the text a reader sees.
#include "KXPGrid4_export.h"

#include <QBrush>
#include <QFont>
#include <QImage>
#include <QPaintDevice>
#include <QPainterPath>
#include <QPen>
#include <QTransform>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

// Files and clipboard data of a drawing of breite x hoehe pixels that `malen` paints: SVG (declared
// size groesseMM, to 0.1 mm; empty when it cannot be made) and a picture on white (longer side at
// most kBildGrenze pixels, scaled down beyond).
using Zeichnen = std::function<void(QPainter &)>;
constexpr int kBildGrenze = 8192;
KXPGRID4_EXPORT QByteArray SvgZeichnung(int breite, int hoehe, const QSizeF &groesseMM, const Zeichnen &malen);
KXPGRID4_EXPORT QImage BildZeichnung(int breite, int hoehe, const Zeichnen &malen);
// Writes the bytes as the file (whole or not at all); False when it cannot be written.
KXPGRID4_EXPORT bool DateiSchreiben(const QString &datei, const QByteArray &daten);
// Puts SVG and PNG of the drawing onto the clipboard; False without a clipboard.
KXPGRID4_EXPORT bool InZwischenablage(const QByteArray &svg, const QImage &bild);

class KXPGRID4_EXPORT clsNetzBildAufzeichnung : public QPaintDevice {
public:
    // One recorded drawing command with the painter state it was drawn with.
    struct Befehl {
        enum class Art { Pfad, Text, Bild };
        Art art = Art::Pfad;
        int zustand = 0;      // index into the states
        QPainterPath pfad;    // Pfad: filled with the brush, outlined with the pen
        QPointF punkt;        // Text: baseline start
        QString text;         // Text
        QFont schrift;        // Text
        QRectF ziel, quelle;  // Bild
        QImage bild;          // Bild
    };
    struct Zustand {
        QPen stift;
        QBrush pinsel;
        QTransform transform;
        qreal deckkraft = 1.0;
        bool kantenglaettung = false;
    };

    // A surface of width x height pixels at 96 dpi.
    clsNetzBildAufzeichnung(int breite, int hoehe);
    ~clsNetzBildAufzeichnung() override;

    QPaintEngine *paintEngine() const override;

    const std::vector<Befehl> &Befehle() const { return m_befehle; }
    const std::vector<Zustand> &Zustaende() const { return m_zustaende; }
    // Every text drawn, in drawing order (tests and checks).
    QStringList Texte() const;
    int Breite() const { return m_breite; }
    int Hoehe() const { return m_hoehe; }

    // Plays the recording scaled into the target rectangle of an active painter (its current
    // transformation applies). False when the painter is not active or the rectangle is empty.
    bool Play(QPainter &painter, const QRectF &ziel) const;

protected:
    int metric(PaintDeviceMetric metrik) const override;

private:
    class Engine;
    friend class Engine;
    int m_breite;
    int m_hoehe;
    std::vector<Befehl> m_befehle;
    std::vector<Zustand> m_zustaende;
    std::unique_ptr<Engine> m_engine;
};
