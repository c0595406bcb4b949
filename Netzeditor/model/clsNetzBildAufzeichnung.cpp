/*
 * Turns painter calls into a list of commands and states, plays that list back, and carries
 * drawings to SVG, a raster image, a file or the clipboard. Qt reports state changes to the engine
 * first; the next drawing call fixes them as one entry in the states, and commands refer to it by
 * index. The engine keeps the clips in a vector parallel to those states, and playback reads both
 * by the same index, so the two must grow together.
 */
#include "clsNetzBildAufzeichnung.h"

#include <QBuffer>
#include <QClipboard>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QMimeData>
#include <QPaintEngine>
#include <QPainter>
#include <QSaveFile>
#include <QStringList>
#include <QSvgGenerator>
#include <algorithm>
#include <cmath>

class clsNetzBildAufzeichnung::Engine : public QPaintEngine {
public:
    explicit Engine(clsNetzBildAufzeichnung &ziel)
        : QPaintEngine(QPaintEngine::AllFeatures), m_ziel(ziel)
    {
    }

    // Only the running state is reset. Commands, states and clips already recorded stay, so a
    // second painter on the same recording appends to them and earlier indices remain valid.
    bool begin(QPaintDevice *) override
    {
        m_aktuell = Zustand{};
        m_clipGesetzt = false;
        m_clip = Clip{};
        m_neu = true;
        return true;
    }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Copies just the parts flagged as changed; the rest carries over from earlier calls. Nothing
    // is recorded here: several changes without a drawing between them end in a single entry,
    // pushed later by Neu.
    void updateState(const QPaintEngineState &state) override
    {
        const DirtyFlags f = state.state();
        if (f & DirtyPen)
            m_aktuell.stift = state.pen();
        if (f & DirtyBrush)
            m_aktuell.pinsel = state.brush();
        if (f & DirtyTransform)
            m_aktuell.transform = state.transform();
        if (f & DirtyOpacity)
            m_aktuell.deckkraft = state.opacity();
        if (f & DirtyHints)
            m_aktuell.kantenglaettung = state.renderHints().testFlag(QPainter::Antialiasing);
        if (f & DirtyFont)
            m_schrift = state.font();
        // A clip arrives in the coordinates of the transformation it was set under (a painter's
        // restore replays its clips with their own transformations); it is kept in pixels.
        if (f & (DirtyClipPath | DirtyClipRegion)) {
            QPainterPath neu;
            if (f & DirtyClipPath)
                neu = state.clipPath();
            else
                neu.addRegion(state.clipRegion());
            // Mapping brings clips set under different transformations into one space, so that
            // they can be intersected. A rectangle from 0 to 10 set under a scale of 2 is kept as
            // 0 to 20.
            neu = state.transform().map(neu);
            switch (state.clipOperation()) {
            case Qt::NoClip:
                m_clipGesetzt = false;
                m_clip.pfad = QPainterPath();
                break;
            case Qt::ReplaceClip:
                m_clipGesetzt = true;
                m_clip.pfad = neu;
                break;
            case Qt::IntersectClip:
                // With no clip in force the new path is taken whole; intersecting it with the
                // empty path would hide everything.
                m_clip.pfad = m_clipGesetzt ? m_clip.pfad.intersected(neu) : neu;
                m_clipGesetzt = true;
                break;
            }
            m_clip.an = m_clipGesetzt;
        }
        // Switching clipping off leaves the path and m_clipGesetzt alone, so switching it on again
        // brings the same clip back.
        if (f & DirtyClipEnabled)
            m_clip.an = state.isClipEnabled() && m_clipGesetzt;
        m_neu = true;
    }

    void drawPath(const QPainterPath &pfad) override
    {
        Befehl b;
        b.art = Befehl::Art::Pfad;
        b.pfad = pfad;
        Neu(std::move(b));
    }
    void drawPolygon(const QPointF *punkte, int anzahl, PolygonDrawMode modus) override
    {
        if (anzahl <= 0)
            return;
        QPainterPath p;
        p.moveTo(punkte[0]);
        for (int i = 1; i < anzahl; ++i)
            p.lineTo(punkte[i]);
        if (modus != PolylineMode)
            p.closeSubpath();
        // The rule decides what is inside where edges cross: in a five-pointed star drawn in one
        // stroke, WindingFill paints the middle and OddEvenFill leaves it open.
        p.setFillRule(modus == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
        Befehl b;
        b.pfad = p;
        if (modus == PolylineMode) {
            // A polyline is never filled.
            Zustand z = m_aktuell;
            z.pinsel = Qt::NoBrush;
            NeuMitZustand(std::move(b), z);
            return;
        }
        Neu(std::move(b));
    }
    void drawLines(const QLineF *linien, int anzahl) override
    {
        QPainterPath p;
        for (int i = 0; i < anzahl; ++i) {
            p.moveTo(linien[i].p1());
            p.lineTo(linien[i].p2());
        }
        Befehl b;
        b.pfad = p;
        // Play fills path commands with their state's brush, so the brush is removed, but in a
        // copy: m_aktuell keeps it for the shapes that follow.
        Zustand z = m_aktuell;
        z.pinsel = Qt::NoBrush;
        NeuMitZustand(std::move(b), z);
    }
    void drawRects(const QRectF *rechtecke, int anzahl) override
    {
        QPainterPath p;
        for (int i = 0; i < anzahl; ++i)
            p.addRect(rechtecke[i]);
        Befehl b;
        b.pfad = p;
        Neu(std::move(b));
    }
    void drawEllipse(const QRectF &r) override
    {
        QPainterPath p;
        p.addEllipse(r);
        Befehl b;
        b.pfad = p;
        Neu(std::move(b));
    }
    void drawPoints(const QPointF *punkte, int anzahl) override
    {
        QPainterPath p;
        for (int i = 0; i < anzahl; ++i) {
            p.moveTo(punkte[i]);
            p.lineTo(punkte[i]);
        }
        Befehl b;
        b.pfad = p;
        Zustand z = m_aktuell;
        z.pinsel = Qt::NoBrush;
        NeuMitZustand(std::move(b), z);
    }
    void drawTextItem(const QPointF &p, const QTextItem &ti) override
    {
        Befehl b;
        b.art = Befehl::Art::Text;
        b.punkt = p;
        b.text = ti.text();
        b.schrift = ti.font();
        if (m_clip.an && !SichtbarerTeil(b))
            return;
        Neu(std::move(b));
    }
    void drawPixmap(const QRectF &r, const QPixmap &pm, const QRectF &sr) override
    {
        Befehl b;
        b.art = Befehl::Art::Bild;
        b.ziel = r;
        b.quelle = sr;
        b.bild = pm.toImage();
        Neu(std::move(b));
    }
    void drawImage(const QRectF &r, const QImage &bild, const QRectF &sr, Qt::ImageConversionFlags) override
    {
        Befehl b;
        b.art = Befehl::Art::Bild;
        b.ziel = r;
        b.quelle = sr;
        b.bild = bild;
        Neu(std::move(b));
    }

public:
    // The clip of each recorded state, by the state's index.
    struct Clip {
        bool an = false;
        QPainterPath pfad; // in the recording's pixels, whatever the transformation
        bool operator==(const Clip &o) const { return an == o.an && (!an || pfad == o.pfad); }
    };
    const Clip &ClipVon(int zustand) const { return m_clips[static_cast<size_t>(zustand)]; }

private:
    // Cuts a text to the characters that lie wholly inside the clip (half a pixel of tolerance).
    // False when none does. A turned text keeps its characters; the clip still cuts it on replay.
    bool SichtbarerTeil(Befehl &b) const
    {
        const QTransform &t = m_aktuell.transform;
        // The comparison below works on x ranges alone, which needs a transformation without
        // rotation or shear.
        if (t.type() > QTransform::TxScale || b.text.isEmpty())
            return true;
        // Only the bounding rectangle counts here; under a round or slanted clip the path itself
        // still cuts on replay.
        const QRectF r = m_clip.pfad.boundingRect().adjusted(-0.5, -0.5, 0.5, 0.5);
        const QFontMetricsF fm(b.schrift, &m_ziel);
        // The point lies on the baseline, so the box starts one ascent above it. Vertically an
        // overlap is enough; characters are tested only by their x range.
        const QRectF zeile = t.mapRect(QRectF(b.punkt.x(), b.punkt.y() - fm.ascent(), fm.horizontalAdvance(b.text),
                                              fm.ascent() + fm.descent()));
        if (!zeile.intersects(r))
            return false;
        qsizetype erstes = -1, ende = -1;
        for (qsizetype i = 0; i < b.text.size();) {
            // A surrogate pair is one character in two code units; stepping over both keeps the
            // cut from splitting it.
            const qsizetype n = (b.text[i].isHighSurrogate() && i + 1 < b.text.size()) ? 2 : 1;
            // Edges come from the widths of whole prefixes, so kerning counts. Example: clip from
            // x 10 to 50, text at 0, eight characters each 8 wide, no scaling. With the tolerance
            // the range is 9.5 to 50.5; indices 2 (16 to 24) to 5 (40 to 48) fit, so erstes
            // becomes 2 and ende 6.
            const qreal x0 = t.map(QPointF(b.punkt.x() + fm.horizontalAdvance(b.text.left(i)), 0)).x();
            const qreal x1 = t.map(QPointF(b.punkt.x() + fm.horizontalAdvance(b.text.left(i + n)), 0)).x();
            // A negative scale swaps the two edges, hence min and max.
            if (std::min(x0, x1) >= r.left() && std::max(x0, x1) <= r.right()) {
                if (erstes < 0)
                    erstes = i;
                ende = i + n;
            }
            i += n;
        }
        if (erstes < 0)
            return false;
        // The start moves by the width of the dropped prefix, 16 in the example, and must do so
        // before the text is shortened.
        b.punkt.rx() += fm.horizontalAdvance(b.text.left(erstes));
        b.text = b.text.mid(erstes, ende - erstes);
        return true;
    }

    // A state is pushed only for the first command after a change; the following ones share its
    // index, and Play has nothing to set for them.
    void Neu(Befehl &&b)
    {
        if (m_neu || m_ziel.m_zustaende.empty()) {
            m_ziel.m_zustaende.push_back(m_aktuell);
            m_clips.push_back(m_clip);
            m_neu = false;
        }
        b.zustand = static_cast<int>(m_ziel.m_zustaende.size()) - 1;
        m_ziel.m_befehle.push_back(std::move(b));
    }
    // For commands whose state differs from the painter's own. State and clip are pushed as a
    // pair, as in Neu, or ClipVon would return the clip of another state.
    void NeuMitZustand(Befehl &&b, const Zustand &z)
    {
        m_ziel.m_zustaende.push_back(z);
        m_clips.push_back(m_clip);
        m_neu = true; // the next command takes the painter's own state again
        b.zustand = static_cast<int>(m_ziel.m_zustaende.size()) - 1;
        m_ziel.m_befehle.push_back(std::move(b));
    }

    clsNetzBildAufzeichnung &m_ziel;
    Zustand m_aktuell;
    QFont m_schrift;
    bool m_neu = true;
    bool m_clipGesetzt = false;
    Clip m_clip;
    std::vector<Clip> m_clips;
};

clsNetzBildAufzeichnung::clsNetzBildAufzeichnung(int breite, int hoehe)
    : m_breite(breite), m_hoehe(hoehe), m_engine(std::make_unique<Engine>(*this))
{
}

// Defined here because deleting the engine needs the complete class, which the header only
// declares.
clsNetzBildAufzeichnung::~clsNetzBildAufzeichnung() = default;

QPaintEngine *clsNetzBildAufzeichnung::paintEngine() const { return m_engine.get(); }

// Qt takes the size and resolution of the surface from here. The millimetres follow from 25.4 mm
// per inch: 960 pixels give 254 mm.
int clsNetzBildAufzeichnung::metric(PaintDeviceMetric metrik) const
{
    switch (metrik) {
    case PdmWidth:
        return m_breite;
    case PdmHeight:
        return m_hoehe;
    case PdmWidthMM:
        return qRound(m_breite * 25.4 / 96.0);
    case PdmHeightMM:
        return qRound(m_hoehe * 25.4 / 96.0);
    case PdmNumColors:
        return 0x7fffffff;
    case PdmDepth:
        return 32;
    case PdmDpiX:
    case PdmDpiY:
    case PdmPhysicalDpiX:
    case PdmPhysicalDpiY:
        return 96;
    case PdmDevicePixelRatio:
        return 1;
    case PdmDevicePixelRatioScaled:
        return static_cast<int>(QPaintDevice::devicePixelRatioFScale());
    default:
        return 0;
    }
}

QStringList clsNetzBildAufzeichnung::Texte() const
{
    QStringList t;
    for (const auto &b : m_befehle)
        if (b.art == Befehl::Art::Text)
            t << b.text;
    return t;
}

bool clsNetzBildAufzeichnung::Play(QPainter &painter, const QRectF &ziel) const
{
    // Checked before save, so a refusal leaves the painter unchanged; the size check also guards
    // the divisions below.
    if (!painter.isActive() || ziel.isEmpty() || m_breite <= 0 || m_hoehe <= 0)
        return false;
    painter.save();
    // The left factor acts first: a point is scaled, moved to the target, then taken through the
    // caller's transformation. With a recording of 200 x 100, a target of 400 x 50 at (10, 20) and
    // no transformation by the caller, (50, 40) lands on (110, 40). The aspect ratio is not kept.
    const QTransform basis = QTransform::fromTranslate(ziel.left(), ziel.top())
                                 .scale(ziel.width() / m_breite, ziel.height() / m_hoehe) *
                             painter.worldTransform();
    painter.setBackgroundMode(Qt::TransparentMode);
    // A recorded clip is laid over the clip the caller set, if any.
    const bool aussenClip = painter.hasClipping();
    // clipPath answers in the coordinates of the current transformation, so the path is kept
    // together with aussenTransform, read before the loop changes it.
    const QPainterPath aussen = aussenClip ? painter.clipPath() : QPainterPath();
    const QTransform aussenTransform = painter.worldTransform();
    int zustand = -1;
    const Zustand *vorher = nullptr;
    const Engine::Clip *vorherClip = nullptr;
    for (const auto &b : m_befehle) {
        if (b.zustand != zustand) {
            zustand = b.zustand;
            const Zustand &z = m_zustaende[static_cast<size_t>(zustand)];
            // Only what changed is set: every change of state costs a PDF or printer page output.
            const Engine::Clip &c = m_engine->ClipVon(zustand);
            // For the first state only an active clip needs work, as the caller's own clip is
            // already in place.
            const bool clipNeu = vorher ? !(c == *vorherClip) : c.an;
            if (clipNeu) {
                // Intersecting can only narrow a clip, so a change first goes back to the caller's
                // clip. The recorded path is then set under basis alone, because it already
                // contains its state's transformation.
                painter.setWorldTransform(aussenTransform);
                if (aussenClip)
                    painter.setClipPath(aussen);
                else
                    painter.setClipping(false);
                if (c.an) {
                    painter.setWorldTransform(basis);
                    painter.setClipPath(c.pfad, aussenClip ? Qt::IntersectClip : Qt::ReplaceClip);
                }
            }
            // Setting the clip has left another transformation on the painter, so it must be set
            // again even when z.transform is unchanged.
            if (!vorher || clipNeu || z.transform != vorher->transform)
                painter.setWorldTransform(z.transform * basis);
            if (!vorher || z.stift != vorher->stift)
                painter.setPen(z.stift);
            if (!vorher || z.pinsel != vorher->pinsel)
                painter.setBrush(z.pinsel);
            if (!vorher || z.deckkraft != vorher->deckkraft)
                painter.setOpacity(z.deckkraft);
            if (!vorher || z.kantenglaettung != vorher->kantenglaettung)
                painter.setRenderHint(QPainter::Antialiasing, z.kantenglaettung);
            vorher = &z;
            vorherClip = &c;
        }
        switch (b.art) {
        case Befehl::Art::Pfad:
            painter.drawPath(b.pfad);
            break;
        case Befehl::Art::Text:
            painter.setFont(b.schrift);
            painter.drawText(b.punkt, b.text);
            break;
        case Befehl::Art::Bild:
            painter.drawImage(b.ziel, b.bild, b.quelle);
            break;
        }
    }
    painter.restore();
    return true;
}

QByteArray SvgZeichnung(int breite, int hoehe, const QSizeF &groesseMM, const Zeichnen &malen)
{
    if (breite <= 0 || hoehe <= 0)
        return QByteArray();
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&puffer);
    // The size in tenths of a millimetre at 254 units per inch declares the true size; the
    // drawing keeps its pixels in the view box.
    svg.setResolution(254);
    // Rounded to tenths: 120.56 mm gives 1206. The minimum of 1 keeps a tiny size from becoming
    // zero.
    svg.setSize(QSize(std::max(1, static_cast<int>(std::lround(groesseMM.width() * 10))),
                      std::max(1, static_cast<int>(std::lround(groesseMM.height() * 10)))));
    svg.setViewBox(QRect(0, 0, breite, hoehe));
    QPainter dc;
    if (!dc.begin(&svg))
        return QByteArray();
    if (malen)
        malen(dc);
    // The generator completes the document when painting ends, so the buffer must not be read
    // earlier.
    dc.end();
    return puffer.data();
}

QImage BildZeichnung(int breite, int hoehe, const Zeichnen &malen)
{
    if (breite <= 0 || hoehe <= 0)
        return QImage();
    // Never above 1, so small drawings are not enlarged. For 16384 x 1, f is 0.5 and the picture
    // 8192 x 1: the height of 0.5 truncates to 0 and is raised to 1.
    const double f = std::min(1.0, static_cast<double>(kBildGrenze) / std::max(breite, hoehe));
    QImage bild(std::max(1, static_cast<int>(breite * f)), std::max(1, static_cast<int>(hoehe * f)),
                QImage::Format_ARGB32_Premultiplied);
    if (bild.isNull())
        return bild;
    bild.fill(Qt::white);
    QPainter dc(&bild);
    dc.setRenderHint(QPainter::Antialiasing);
    // malen goes on drawing in coordinates of breite x hoehe; the scale fits them to the picture.
    dc.scale(f, f);
    if (malen)
        malen(dc);
    return bild;
}

bool DateiSchreiben(const QString &datei, const QByteArray &daten)
{
    QSaveFile f(datei);
    // Empty data is refused before a file is opened. After a failed or short write commit is not
    // reached, and QSaveFile leaves an existing file as it was.
    if (daten.isEmpty() || !f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size())
        return false;
    return f.commit();
}

bool InZwischenablage(const QByteArray &svg, const QImage &bild)
{
    QClipboard *ablage = QGuiApplication::clipboard();
    if (!ablage)
        return false;
    // The clipboard takes ownership in setMimeData, so nothing is deleted here. Both formats go
    // into one object, since a second setMimeData would replace the first.
    auto *daten = new QMimeData;
    daten->setData(QStringLiteral("image/svg+xml"), svg);
    daten->setImageData(bild);
    ablage->setMimeData(daten);
    return true;
}
