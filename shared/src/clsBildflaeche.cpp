#include "clsBildflaeche.h"
#include "Fehler.h"
#include "modSteuerelement.h"
#include "modVTGlobal.h"
#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

namespace kxp {

namespace {
Qt::PenStyle StiftArt(int drawStyle)
{
    switch (drawStyle) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
    }
}
} // namespace

clsBildflaeche::clsBildflaeche(QSize pixel)
{
    SetzeGroesse(pixel);
}

clsBildflaeche::clsBildflaeche(QPainter *painter, const QRectF &geraet) : m_fremd(painter), m_geraet(geraet)
{
    ScalePixel();
}

clsBildflaeche::~clsBildflaeche()
{
    BeendeMaler();
}

void clsBildflaeche::SetzeGroesse(QSize pixel)
{
    BeendeMaler();
    if (m_fremd)
        return;
    m_bild = QImage(pixel.expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    if (m_punkteJeMeter > 0) {
        m_bild.setDotsPerMeterX(m_punkteJeMeter);
        m_bild.setDotsPerMeterY(m_punkteJeMeter);
    }
    m_bild.fill(FarbeZuQColor(BackColor));
    if (m_pixelSystem)
        ScalePixel();
}

void clsBildflaeche::SetzeAufloesung(double dpi)
{
    m_punkteJeMeter = dpi > 0 && std::isfinite(dpi) ? static_cast<int>(std::lround(dpi / 0.0254)) : 0;
    if (m_fremd || m_punkteJeMeter <= 0)
        return;
    BeendeMaler();
    m_bild.setDotsPerMeterX(m_punkteJeMeter);
    m_bild.setDotsPerMeterY(m_punkteJeMeter);
}

QSize clsBildflaeche::Groesse() const
{
    return GeraeteRechteck().size().toSize();
}

const QImage &clsBildflaeche::Bild() const
{
    BeendeMaler();
    return m_bild;
}

QRectF clsBildflaeche::GeraeteRechteck() const
{
    return m_fremd ? m_geraet : QRectF(QPointF(0, 0), QSizeF(m_bild.size()));
}

void clsBildflaeche::Scale(double links, double oben, double rechts, double unten)
{
    const double b = rechts - links;
    const double h = unten - oben;
    if (b == 0 || h == 0 || !std::isfinite(b) || !std::isfinite(h) || !std::isfinite(links) || !std::isfinite(oben))
        LaufzeitFehler(380);
    m_links = links;
    m_oben = oben;
    m_breite = b;
    m_hoehe = h;
    m_pixelSystem = false;
}

void clsBildflaeche::ScalePixel()
{
    const QRectF g = GeraeteRechteck();
    m_links = 0;
    m_oben = 0;
    m_breite = g.width() > 0 ? g.width() : 1;
    m_hoehe = g.height() > 0 ? g.height() : 1;
    m_pixelSystem = true;
}

QPointF clsBildflaeche::ZuGeraet(double x, double y) const
{
    const QRectF g = GeraeteRechteck();
    return {g.left() + (x - m_links) / m_breite * g.width(), g.top() + (y - m_oben) / m_hoehe * g.height()};
}

double clsBildflaeche::PixelX() const
{
    return m_breite / GeraeteRechteck().width();
}

double clsBildflaeche::PixelY() const
{
    return m_hoehe / GeraeteRechteck().height();
}

void clsBildflaeche::SetzeSchrift(const QFont &font)
{
    FontName = font.family();
    FontSize = font.pointSizeF() > 0 ? font.pointSizeF() : FontSize;
    FontBold = font.bold();
    FontItalic = font.italic();
}

QFont clsBildflaeche::Schrift() const
{
    QFont f(FontName);
    f.setPointSizeF(FontSize > 0 ? FontSize : 8);
    f.setBold(FontBold);
    f.setItalic(FontItalic);
    return f;
}

QPainter *clsBildflaeche::Maler()
{
    if (m_fremd)
        return m_fremd;
    if (!m_maler) {
        m_maler = std::make_unique<QPainter>(&m_bild);
        m_maler->setRenderHint(QPainter::Antialiasing, true);
        m_maler->setRenderHint(QPainter::TextAntialiasing, true);
    }
    return m_maler.get();
}

void clsBildflaeche::BeendeMaler() const
{
    m_maler.reset();
}

void clsBildflaeche::Merke(BildBefehl b)
{
    if (m_aufzeichnen)
        m_aufzeichnung.push_back(std::move(b));
}

void clsBildflaeche::SetzeAufzeichnung(bool an)
{
    m_aufzeichnen = an;
}

void clsBildflaeche::SetzeTextMessung(TextMessung messung)
{
    m_messung = std::move(messung);
}

QSizeF clsBildflaeche::MissPixel(const QString &text) const
{
    const QFont f = Schrift();
    if (m_messung)
        return m_messung(text, f);
    const QPaintDevice *geraet = m_fremd ? m_fremd->device() : static_cast<const QPaintDevice *>(&m_bild);
    const QFontMetricsF fm(f, geraet);
    return {fm.horizontalAdvance(text), fm.height()};
}

double clsBildflaeche::TextWidth(const QString &text) const
{
    return MissPixel(text).width() * PixelX();
}

double clsBildflaeche::TextHeight(const QString &text) const
{
    return MissPixel(text).height() * PixelY();
}

void clsBildflaeche::Cls()
{
    QPainter *p = Maler();
    p->fillRect(GeraeteRechteck(), FarbeZuQColor(BackColor));
    CurrentX = 0;
    CurrentY = 0;
    BildBefehl b;
    b.art = BildBefehl::Art::Loeschen;
    b.farbe = BackColor;
    Merke(std::move(b));
}

void clsBildflaeche::Line(double x1, double y1, double x2, double y2, qint32 farbe)
{
    QPainter *p = Maler();
    const double breite = DrawWidth < 1 ? 1 : DrawWidth;
    QPen stift(FarbeZuQColor(farbe), breite, StiftArt(DrawStyle), Qt::FlatCap);
    stift.setCosmetic(true);
    p->setPen(stift);
    QPointF von = ZuGeraet(x1, y1), bis = ZuGeraet(x2, y2);
    // A border line drawn on the surface's edge (a table's left border at x 0) would keep only
    // the inner half of its ink; it moves inside by half its width so that it shows whole.
    const QRectF g = GeraeteRechteck();
    const auto anDenRand = [h = breite / 2](double &u1, double &u2, double kante1, double kante2) {
        if (u1 != u2)
            return;
        if (std::abs(u1 - kante1) < h)
            u1 = u2 = kante1 + h;
        else if (std::abs(u1 - kante2) < h)
            u1 = u2 = kante2 - h;
    };
    anDenRand(von.rx(), bis.rx(), g.left(), g.right());
    anDenRand(von.ry(), bis.ry(), g.top(), g.bottom());
    p->drawLine(von, bis);
    CurrentX = x2;
    CurrentY = y2;
    BildBefehl b;
    b.art = BildBefehl::Art::Linie;
    b.x1 = x1;
    b.y1 = y1;
    b.x2 = x2;
    b.y2 = y2;
    b.farbe = farbe;
    b.breite = DrawWidth;
    b.stil = DrawStyle;
    Merke(std::move(b));
}

void clsBildflaeche::PSet(double x, double y, qint32 farbe)
{
    QPainter *p = Maler();
    const QPointF m = ZuGeraet(x, y);
    const QColor c = FarbeZuQColor(farbe);
    if (DrawWidth <= 1) {
        p->fillRect(QRectF(std::floor(m.x()), std::floor(m.y()), 1, 1), c);
    } else {
        p->setPen(Qt::NoPen);
        p->setBrush(c);
        p->drawEllipse(m, DrawWidth / 2.0, DrawWidth / 2.0);
        p->setBrush(Qt::NoBrush);
    }
    CurrentX = x;
    CurrentY = y;
    BildBefehl b;
    b.art = BildBefehl::Art::Punkt;
    b.x1 = x;
    b.y1 = y;
    b.farbe = farbe;
    b.breite = DrawWidth;
    Merke(std::move(b));
}

void clsBildflaeche::Circle(double x, double y, double radius, qint32 farbe)
{
    QPainter *p = Maler();
    const QPointF m = ZuGeraet(x, y);
    const double rPixel = std::abs(radius / PixelX());
    QPen stift(FarbeZuQColor(farbe), DrawWidth < 1 ? 1 : DrawWidth, StiftArt(DrawStyle));
    stift.setCosmetic(true);
    p->setPen(stift);
    p->setBrush(FillStyle == 0 ? QBrush(FarbeZuQColor(FillColor)) : QBrush(Qt::NoBrush));
    p->drawEllipse(m, rPixel, rPixel);
    p->setBrush(Qt::NoBrush);
    CurrentX = x;
    CurrentY = y;
    BildBefehl b;
    b.art = BildBefehl::Art::Kreis;
    b.x1 = x;
    b.y1 = y;
    b.r = radius;
    b.farbe = farbe;
    b.breite = DrawWidth;
    b.stil = DrawStyle;
    b.gefuellt = FillStyle == 0;
    b.fuellfarbe = FillColor;
    Merke(std::move(b));
}

void clsBildflaeche::Print(const QString &text)
{
    const QSizeF groesse = MissPixel(text);
    if (!text.isEmpty()) {
        QPainter *p = Maler();
        p->setFont(Schrift());
        p->setPen(FarbeZuQColor(ForeColor));
        const QPointF ecke = ZuGeraet(CurrentX, CurrentY);
        p->drawText(QRectF(ecke, QSizeF(groesse.width() + 2, groesse.height())),
                    Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, text);
    }
    BildBefehl b;
    b.art = BildBefehl::Art::Text;
    b.x1 = CurrentX;
    b.y1 = CurrentY;
    b.farbe = ForeColor;
    b.text = text;
    b.schrift = FontName;
    b.groesse = FontSize;
    b.fett = FontBold;
    b.kursiv = FontItalic;
    Merke(std::move(b));
    CurrentX = m_links;
    CurrentY += groesse.height() * PixelY();
}

void clsBildflaeche::PaintPicture(const QImage &bild, double x, double y, double breite, double hoehe)
{
    if (!bild.isNull())
        Maler()->drawImage(QRectF(ZuGeraet(x, y), ZuGeraet(x + breite, y + hoehe)).normalized(), bild);
    BildBefehl b;
    b.art = BildBefehl::Art::Bild;
    b.x1 = x;
    b.y1 = y;
    b.x2 = x + breite;
    b.y2 = y + hoehe;
    Merke(std::move(b));
}

} // namespace kxp
