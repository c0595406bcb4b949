#include "clsMFPic.h"
#include "Meldung.h"
#include "modAPIDeclare.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include <QBuffer>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSaveFile>
#include <QSvgGenerator>
#include <QTextStream>
#include <cmath>
#include <cstdio>
#include <limits>

namespace kxp {

namespace {

const QString &GdiTitel()
{
    static const QString t = QStringLiteral("kalvex pro - GDI-Fehler");
    return t;
}

// A pen, brush or font that cannot be made is only logged: one line "<operation> <TAB>0" in the
// log file of the data folder (the program folder is not writable for the user).
void LogMF(const QString &operation)
{
    const QString ordner = GlobalePfade().strDatenOrdner;
    const QString zeile = operation + QLatin1Char('\t') + QLatin1Char('0');
    if (ordner.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(zeile));
        return;
    }
    QFile f(ordner + QStringLiteral("/Error_mf.txt"));
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        std::fprintf(stderr, "%s\n", qPrintable(zeile));
        return;
    }
    QTextStream(&f) << zeile << '\n';
}

// mm (already mirrored) -> logical units of 0.01 mm, halves to even; overflow raises.
int32_t Logisch(double mm)
{
    return CLng(mm * 100.0);
}

QString ZeilenUmbrueche(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

// A text as it is drawn: control characters (typed into a name, read from a file) have no glyph in
// the program's fonts, and whether another installed font offers one decides whether they show as
// gaps or boxes and split the text into pieces; they are dropped, so that screen, SVG and PDF show
// the same text with any fonts installed. Line breaks stay; a tab stands for a blank.
QString OhneSteuerzeichen(const QString &text)
{
    QString r;
    r.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('\t'))
            r.append(QLatin1Char(' '));
        else if (c == QLatin1Char('\r') || c == QLatin1Char('\n') || c.category() != QChar::Other_Control)
            r.append(c);
    }
    return r;
}

QRectF Kasten(const QPoint &a, const QPoint &b)
{
    return QRectF(QPointF(a), QPointF(b)).normalized();
}

// Angle in degrees (counter-clockwise on the page, 0 at three o'clock) of the point of an ellipse
// in the box that lies on the ray from the centre through p, in the parametric form QPainterPath uses.
double Strahlwinkel(const QRectF &box, const QPoint &p)
{
    const QPointF c = box.center();
    const double a = box.width() / 2.0;
    const double b = box.height() / 2.0;
    const double dx = p.x() - c.x();
    const double dy = p.y() - c.y();
    if (a <= 0 || b <= 0)
        return std::atan2(-dy, dx) * 180.0 / M_PI;
    return std::atan2(-dy / b, dx / a) * 180.0 / M_PI;
}

} // namespace

bool MFPicture::Play(QPainter &p, const QRectF &ziel) const
{
    if (!p.isActive() || ziel.isEmpty() || Rahmen.width() <= 0 || Rahmen.height() <= 0)
        return false;
    p.save();
    p.translate(ziel.topLeft());
    p.scale(ziel.width() / Rahmen.width(), ziel.height() / Rahmen.height());
    p.setBackgroundMode(Qt::TransparentMode);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    // The state of a fresh recording context: black one-pixel pen, white brush, black text.
    QPen stift(QColor(Qt::black), 0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
    QBrush pinsel{QColor(Qt::white)};
    QColor textFarbe(Qt::black);
    QFont schrift = ArialSchrift(1200, false);
    bool schriftVertikal = false;

    for (const MFBefehl &b : Befehle) {
        switch (b.art) {
        case MFBefehl::Art::Stift:
            if (b.stil == 5) {
                stift = QPen(Qt::NoPen);
            } else {
                const Qt::PenStyle s = b.stil == 1 ? Qt::DashLine : b.stil == 2 ? Qt::DotLine : Qt::SolidLine;
                stift = QPen(FarbeZuQColor(b.farbe), b.breite, s, Qt::FlatCap, Qt::MiterJoin);
            }
            break;
        case MFBefehl::Art::Pinsel:
            pinsel = b.modus == 5 ? QBrush(Qt::NoBrush) : QBrush(FarbeZuQColor(b.farbe));
            break;
        case MFBefehl::Art::Schrift:
            schrift = ArialSchrift(b.hoehe, b.fett);
            schriftVertikal = b.vertikal;
            break;
        case MFBefehl::Art::Textfarbe:
            textFarbe = FarbeZuQColor(b.farbe);
            break;
        case MFBefehl::Art::Hintergrundfarbe:
            break; // transparent background mode: nothing shows the background colour
        case MFBefehl::Art::Pixel: {
            // One pixel of the target device, wherever the point lands.
            const QPointF d = p.transform().map(QPointF(b.punkte[0]));
            p.save();
            p.resetTransform();
            p.fillRect(QRectF(std::floor(d.x()), std::floor(d.y()), 1, 1), FarbeZuQColor(b.farbe));
            p.restore();
            break;
        }
        case MFBefehl::Art::Linie:
            p.setPen(stift);
            p.drawLine(QLineF(b.punkte[0], b.punkte[1]));
            break;
        case MFBefehl::Art::Rechteck:
            p.setPen(stift);
            p.setBrush(pinsel);
            p.drawRect(Kasten(b.punkte[0], b.punkte[1]));
            break;
        case MFBefehl::Art::Ellipse:
            p.setPen(stift);
            p.setBrush(pinsel);
            p.drawEllipse(Kasten(b.punkte[0], b.punkte[1]));
            break;
        case MFBefehl::Art::Flaeche:
            p.setPen(QPen(FarbeZuQColor(b.farbe), 0));
            p.setBrush(FarbeZuQColor(b.farbe));
            p.drawRect(Kasten(b.punkte[0], b.punkte[1]));
            break;
        case MFBefehl::Art::Bogen: {
            const QRectF box = Kasten(b.punkte[0], b.punkte[1]);
            const double start = Strahlwinkel(box, b.punkte[2]);
            double spanne = Strahlwinkel(box, b.punkte[3]) - start;
            while (spanne <= 0)
                spanne += 360.0; // equal rays draw the whole ellipse
            QPainterPath pfad;
            pfad.arcMoveTo(box, start);
            pfad.arcTo(box, start, spanne);
            p.setPen(stift);
            p.setBrush(Qt::NoBrush);
            p.drawPath(pfad);
            break;
        }
        case MFBefehl::Art::Text: {
            const QString text = ZeilenUmbrueche(b.text);
            p.setFont(schrift);
            p.setPen(textFarbe);
            // The rectangle is taken as recorded (left, top, right, bottom), not normalised: the
            // alignment picks the left edge, the middle or the right edge, and the top edge, or the
            // bottom edge for a single line at the bottom.
            const QPointF lo(b.punkte[0]), ru(b.punkte[1]);
            const int ausr = b.flags & 3;
            const bool unten = (b.flags & mfTextEinzeilig) && (b.flags & mfTextUnten);
            if (schriftVertikal) {
                // Rotated 90 degrees counter-clockwise about the start of the text: the text runs
                // upwards from the top edge.
                const double breite = QFontMetricsF(schrift).horizontalAdvance(text.section(QLatin1Char('\n'), 0, 0));
                double x = lo.x();
                if (ausr == mfTextMitte)
                    x = (lo.x() + ru.x()) / 2.0 - breite / 2.0;
                else if (ausr == mfTextRechts)
                    x = ru.x() - breite;
                p.save();
                p.translate(x, unten ? ru.y() : lo.y());
                p.rotate(-90.0);
                p.drawText(QRectF(0, 0, 0, 0),
                           Qt::TextDontClip | Qt::AlignLeft | (unten ? Qt::AlignBottom : Qt::AlignTop), text);
                p.restore();
            } else {
                int flags = Qt::TextDontClip;
                double x = lo.x();
                if (ausr == mfTextMitte) {
                    x = (lo.x() + ru.x()) / 2.0;
                    flags |= Qt::AlignHCenter;
                } else if (ausr == mfTextRechts) {
                    x = ru.x();
                    flags |= Qt::AlignRight;
                } else {
                    flags |= Qt::AlignLeft;
                }
                if (b.flags & mfTextEinzeilig)
                    flags |= Qt::TextSingleLine;
                flags |= unten ? Qt::AlignBottom : Qt::AlignTop;
                p.drawText(QRectF(x, unten ? ru.y() : lo.y(), 0, 0), flags, text);
            }
            break;
        }
        }
    }
    p.restore();
    return true;
}

clsMFPic::clsMFPic() = default;

clsMFPic::~clsMFPic()
{
    Reset();
}

int32_t clsMFPic::SchriftHoehe(int32_t lngFontsize)
{
    // size x 0.35 mm per point x 56.7 twips per mm x 15 twips per pixel (96 dpi)
    return CLng(lngFontsize * 0.35 * 56.7 * 15.0);
}

int32_t clsMFPic::LogX(float x) const
{
    return CLng(static_cast<float>(x * 100.0f));
}

int32_t clsMFPic::LogY(float y) const
{
    if (m_spiegeln)
        return Logisch(static_cast<double>(m_hoehe) - y);
    return CLng(static_cast<float>(y * 100.0f));
}

const std::vector<MFBefehl> &clsMFPic::Befehle() const
{
    static const std::vector<MFBefehl> leer;
    if (m_zeichnet)
        return m_liste;
    return m_bild ? m_bild->Befehle : leer;
}

void clsMFPic::Neu(MFBefehl::Art art)
{
    MFBefehl b;
    b.art = art;
    m_liste.push_back(std::move(b));
}

bool clsMFPic::mfOpen(int32_t lngID, int32_t lngWidth_mm, int32_t lngHeight_mm, const QPaintDevice *hUsedDc,
                      bool blnSpiegeln_Y)
{
    if (m_bild)
        Reset();
    m_zeichnet = false;
    m_liste.clear();
    m_breite = lngWidth_mm;
    m_hoehe = lngHeight_mm;
    m_spiegeln = blnSpiegeln_Y;

    // A sheet without area (or beyond the 32-bit frame) has no frame a picture could be played from.
    constexpr int32_t grenze = std::numeric_limits<int32_t>::max() / 100;
    if (lngWidth_mm <= 0 || lngHeight_mm <= 0 || lngWidth_mm > grenze || lngHeight_mm > grenze) {
        MsgBox(QStringLiteral("Schwerwiegender Fehler in MFPic:\r\nMetafile-Create ist fehlgeschlagen!\r\n[%1,%2]")
                   .arg(static_cast<qint64>(lngWidth_mm) * 100)
                   .arg(static_cast<qint64>(lngHeight_mm) * 100),
               MsgKnoepfe::OK, MsgSymbol::Fehler, GdiTitel());
        return false;
    }

    // A fresh recording context has its own default pen, brush and font selected.
    m_pinselFarbe = 0;
    m_pinselModus = -1;
    m_stiftFarbe = 0;
    m_stiftStil = -1;
    m_stiftBreite = -1.0f;
    m_schriftGesetzt = false;
    m_position = QPoint();
    m_zeichnet = true;
    return true;
}

bool clsMFPic::mfPlay(QPainter *lngDestDC, int32_t lngDest_Width, int32_t lngDest_Height, int32_t lngDest_XPos,
                      int32_t lngDest_YPos) const
{
    if (!lngDestDC)
        return false;
    return mfPlay(*lngDestDC, QRectF(lngDest_XPos, lngDest_YPos, lngDest_Width, lngDest_Height));
}

bool clsMFPic::mfPlay(QPainter &painter, const QRectF &ziel) const
{
    if (!m_bild)
        return false;
    return m_bild->Play(painter, ziel);
}

void clsMFPic::mfClose()
{
    if (!m_zeichnet)
        return;
    auto bild = std::make_shared<MFPicture>();
    bild->Rahmen = Rahmen();
    bild->Befehle = std::move(m_liste);
    m_liste.clear();
    m_bild = std::move(bild);
    m_zeichnet = false;
}

bool clsMFPic::mfDelete()
{
    if (!m_bild) {
        MsgBox(QStringLiteral("DeleteEnhMetaFile ist fehlgeschlagen!"), MsgKnoepfe::OK, MsgSymbol::Fehler, GdiTitel());
        return false;
    }
    m_bild.reset();
    return true;
}

std::shared_ptr<const MFPicture> clsMFPic::mfCreatePicture(int32_t, int32_t) const
{
    return m_bild;
}

bool clsMFPic::mfToPictureBox(QImage &pb, int32_t lngBColor) const
{
    if (pb.isNull())
        return false;
    pb.fill(lngBColor == -1 ? QColor(Qt::white) : FarbeZuQColor(lngBColor));
    QPainter p(&pb);
    mfPlay(p, QRectF(0, 0, pb.width(), pb.height()));
    return false;
}

void clsMFPic::mfBkColor(int32_t lngColor)
{
    if (!m_zeichnet)
        return;
    m_bkColor = lngColor;
    Neu(MFBefehl::Art::Hintergrundfarbe);
    Letzter().farbe = lngColor;
}

void clsMFPic::mfFillColor(int32_t lngColor)
{
    if (!m_zeichnet)
        return;
    m_fillColor = lngColor;
    PinselAktualisieren();
}

void clsMFPic::mfFillMode(int32_t lngMode)
{
    if (!m_zeichnet)
        return;
    m_fillMode = lngMode;
    PinselAktualisieren();
}

void clsMFPic::mfLineColor(int32_t lngColor)
{
    if (!m_zeichnet)
        return;
    m_lineColor = lngColor;
    StiftAktualisieren();
}

void clsMFPic::mfLineWidth(float sngWidth)
{
    if (!m_zeichnet)
        return;
    m_lineWidth = sngWidth;
    StiftAktualisieren();
}

void clsMFPic::mfLineStyle(int32_t lngStyle)
{
    if (!m_zeichnet)
        return;
    m_lineStyle = (lngStyle == 1 || lngStyle == 2 || lngStyle == 5) ? lngStyle : 0;
    StiftAktualisieren();
}

void clsMFPic::mfTextColor(int32_t lngColor)
{
    if (!m_zeichnet)
        return;
    m_textColor = lngColor;
    Neu(MFBefehl::Art::Textfarbe);
    Letzter().farbe = lngColor;
}

void clsMFPic::StiftAktualisieren()
{
    if (!m_zeichnet)
        return;
    if (m_lineColor == m_stiftFarbe && m_lineStyle == m_stiftStil && m_lineWidth == m_stiftBreite)
        return;
    int32_t breite = 0;
    if (!(m_lineWidth < 0.1f)) {
        const float log = m_lineWidth * 100.0f;
        if (!(std::fabs(log) < 2147483647.0f)) {
            LogMF(QStringLiteral("mfCreatePen ")); // no pen of that width; the current one stays
            return;
        }
        breite = CLng(log);
    }
    Neu(MFBefehl::Art::Stift);
    Letzter().farbe = m_lineColor;
    Letzter().stil = m_lineStyle;
    Letzter().breite = breite;
    m_stiftFarbe = m_lineColor;
    m_stiftStil = m_lineStyle;
    m_stiftBreite = m_lineWidth;
}

void clsMFPic::PinselAktualisieren()
{
    if (!m_zeichnet)
        return;
    if (m_fillColor == m_pinselFarbe && m_fillMode == m_pinselModus)
        return;
    if (m_fillMode != 0 && m_fillMode != 5) {
        LogMF(QStringLiteral("mfCreateBrush "));
        return;
    }
    Neu(MFBefehl::Art::Pinsel);
    Letzter().farbe = m_fillColor;
    Letzter().modus = m_fillMode;
    m_pinselFarbe = m_fillColor;
    m_pinselModus = m_fillMode;
}

void clsMFPic::SchriftAktualisieren(int32_t groesse, bool fett, bool vertikal)
{
    if (!m_zeichnet)
        return;
    if (m_schriftGesetzt && groesse == m_schriftGroesse && fett == m_schriftFett && vertikal == m_schriftVertikal)
        return;
    const double hoehe = groesse * 0.35 * 56.7 * 15.0;
    if (!(std::fabs(hoehe) < 2147483647.0)) {
        LogMF(QStringLiteral("mfCreateFont "));
        return;
    }
    Neu(MFBefehl::Art::Schrift);
    Letzter().hoehe = SchriftHoehe(groesse);
    Letzter().fett = fett;
    Letzter().vertikal = vertikal;
    m_schriftGesetzt = true;
    m_schriftGroesse = groesse;
    m_schriftFett = fett;
    m_schriftVertikal = vertikal;
}

void clsMFPic::mfMoveTo(float x, float y)
{
    if (!m_zeichnet)
        return;
    m_position = QPoint(LogX(x), LogY(y));
}

void clsMFPic::mfSetPixel(float x, float y, int32_t lngColor)
{
    if (!m_zeichnet)
        return;
    Neu(MFBefehl::Art::Pixel);
    Letzter().punkte = {QPoint(LogX(x), LogY(y))};
    Letzter().farbe = lngColor;
}

void clsMFPic::mfLineTo(float x, float y)
{
    if (!m_zeichnet)
        return;
    const QPoint ziel(LogX(x), LogY(y));
    Neu(MFBefehl::Art::Linie);
    Letzter().punkte = {m_position, ziel};
    m_position = ziel;
}

void clsMFPic::mfRectangle(float x0, float y0, float x1, float y1)
{
    if (!m_zeichnet)
        return;
    Neu(MFBefehl::Art::Rechteck);
    Letzter().punkte = {QPoint(LogX(x0), LogY(y0)), QPoint(LogX(x1), LogY(y1))};
}

void clsMFPic::mfCircle(float x, float y, float radius)
{
    if (!m_zeichnet)
        return;
    const double cy = m_spiegeln ? static_cast<double>(m_hoehe) - y : static_cast<double>(y);
    const double cx = x;
    Neu(MFBefehl::Art::Ellipse);
    Letzter().punkte = {QPoint(Logisch(cx - radius), Logisch(cy - radius)),
                        QPoint(Logisch(cx + radius), Logisch(cy + radius))};
}

void clsMFPic::mfEllipse(float x0, float y0, float x1, float y1)
{
    if (!m_zeichnet)
        return;
    Neu(MFBefehl::Art::Ellipse);
    Letzter().punkte = {QPoint(LogX(x0), LogY(y0)), QPoint(LogX(x1), LogY(y1))};
}

void clsMFPic::TextZeichnen(float x0, float y0, float x1, float y1, const QString &textRoh, const QString &strAlign,
                            int32_t lngFontsize, bool blnFontBold, int32_t lngColor, bool vertikal, bool spiegeln)
{
    if (!m_zeichnet)
        return;
    if (lngColor >= 0)
        mfTextColor(lngColor);
    const QString text = OhneSteuerzeichen(textRoh);
    int32_t flags = mfTextLinks;
    if (strAlign.compare(QStringLiteral("C"), Qt::CaseInsensitive) == 0)
        flags = mfTextMitte;
    else if (strAlign.compare(QStringLiteral("R"), Qt::CaseInsensitive) == 0)
        flags = mfTextRechts;
    SchriftAktualisieren(lngFontsize, blnFontBold, vertikal);
    flags |= mfTextOhneClip;

    QPoint a, b;
    if (spiegeln) {
        // Mirrored and exchanged, so that the first y stays the upper edge.
        a = QPoint(LogX(x0), Logisch(static_cast<double>(m_hoehe) - y1));
        b = QPoint(LogX(x1), Logisch(static_cast<double>(m_hoehe) - y0));
        if (!text.contains(QStringLiteral("\r\n")))
            flags |= mfTextEinzeilig | mfTextUnten;
    } else {
        a = QPoint(LogX(x0), CLng(static_cast<float>(y0 * 100.0f)));
        b = QPoint(LogX(x1), CLng(static_cast<float>(y1 * 100.0f)));
    }
    Neu(MFBefehl::Art::Text);
    Letzter().punkte = {a, b};
    Letzter().text = text;
    Letzter().flags = flags;
    Letzter().vertikal = vertikal;
}

void clsMFPic::mfTextOut(float x0, float y0, float x1, float y1, const QString &text, const QString &strAlign,
                         int32_t lngFontsize, bool blnFontBold, int32_t lngColor, bool blnNichtSpiegeln)
{
    TextZeichnen(x0, y0, x1, y1, text, strAlign, lngFontsize, blnFontBold, lngColor, false,
                 m_spiegeln && !blnNichtSpiegeln);
}

void clsMFPic::mfTextOutVertical(float x0, float y0, float x1, float y1, const QString &text,
                                 const QString &strAlign, int32_t lngFontsize, bool blnFontBold, int32_t lngColor)
{
    TextZeichnen(x0, y0, x1, y1, text, strAlign, lngFontsize, blnFontBold, lngColor, true, false);
}

void clsMFPic::mfFillBackground(int16_t intStyle)
{
    if (!m_zeichnet)
        return;
    int32_t farbe;
    if (intStyle == 1)
        farbe = FarbeRGB(255, 200, 200);
    else if (intStyle == 2)
        farbe = FarbeRGB(220, 220, 220);
    else
        return;
    Neu(MFBefehl::Art::Flaeche);
    Letzter().punkte = {QPoint(0, 0), QPoint(m_breite * 100, m_hoehe * 100)};
    Letzter().farbe = farbe;
}

void clsMFPic::Reset()
{
    m_bild.reset();
}

void clsMFPic::mfHalbkreis(float x0, float y0, float x1, float y1, float x2, float y2, float x3, float y3)
{
    if (!m_zeichnet)
        return;
    QPoint p0(LogX(x0), LogY(y0)), p1(LogX(x1), LogY(y1));
    QPoint start(LogX(x2), LogY(y2)), ende(LogX(x3), LogY(y3));
    if (m_spiegeln)
        std::swap(start, ende); // the mirror image of the arc runs the other way round
    Neu(MFBefehl::Art::Bogen);
    Letzter().punkte = {p0, p1, start, ende};
}

bool clsMFPic::SpeichereSVG(const QString &datei) const
{
    if (!m_bild)
        return false;
    const QSize px(std::max(1, static_cast<int>(std::lround(m_breite / 25.4 * 96.0))),
                   std::max(1, static_cast<int>(std::lround(m_hoehe / 25.4 * 96.0))));
    QBuffer puffer;
    puffer.open(QIODevice::WriteOnly);
    QSvgGenerator gen;
    gen.setOutputDevice(&puffer);
    gen.setSize(px);
    gen.setViewBox(QRect(QPoint(0, 0), px));
    gen.setResolution(96);
    QPainter p;
    if (!p.begin(&gen))
        return false;
    const bool ok = m_bild->Play(p, QRectF(0, 0, px.width(), px.height()));
    p.end();
    if (!ok)
        return false;
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    f.write(puffer.data());
    return f.commit();
}

bool clsMFPic::SpeicherePNG(const QString &datei, int32_t breitePix, int32_t hoehePix) const
{
    if (!m_bild)
        return false;
    if (breitePix <= 0 || hoehePix <= 0) {
        breitePix = std::max(1, static_cast<int>(std::lround(m_breite / 25.4 * 96.0)));
        hoehePix = std::max(1, static_cast<int>(std::lround(m_hoehe / 25.4 * 96.0)));
    }
    QImage bild(breitePix, hoehePix, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    {
        QPainter p(&bild);
        m_bild->Play(p, QRectF(0, 0, breitePix, hoehePix));
    }
    return bild.save(datei, "PNG");
}

} // namespace kxp
