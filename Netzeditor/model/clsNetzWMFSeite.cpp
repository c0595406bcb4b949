#include "clsNetzWMFSeite.h"
#include "modRunden.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"

#include <QFontMetricsF>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace {
QPen Stift(qint32 farbe)
{
    return QPen(kxp::FarbeZuQColor(farbe), 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin);
}
} // namespace

void clsNetzWMF::Seite::Linie(float x1, float y1, float x2, float y2, qint32 farbe) const
{
    if (!dc || !dc->isActive())
        return;
    dc->save();
    dc->setPen(Stift(farbe));
    dc->drawLine(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2)));
    dc->restore();
}

QRectF clsNetzWMF::Seite::RahmenBox(float x0, float y0) const
{
    // The frame ends 5 mm before the paper's right edge (the printer: before its printable area's,
    // never nearer than 1 mm to it) and with the title block's bottom.
    const float unten = SchriftfeldBox().bottom();
    if (pdf)
        return QRectF(QPointF(x0, y0), QPointF(breite - 5.0f, unten));
    return QRectF(QPointF(static_cast<float>(kxp::Round(std::max(0.0f, x0))), std::max(0.0f, y0)),
                  QPointF(breite - std::max(5.0f, offsetX + 1.0f) - offsetX, unten));
}

QRectF clsNetzWMF::Seite::SchriftfeldBox() const
{
    if (pdf)
        return QRectF(breite - 5.0f - 190.0f, hoehe - 5.0f - 46.0f - 1.0f, 190.0f, 38.0f);
    const auto x =
        static_cast<float>(kxp::Round(std::max(breite - std::max(5.0f, offsetX + 1.0f) - 190.0f - offsetX, 0.0f)));
    return QRectF(x, hoehe - 5.0f - 46.0f - 1.0f - offsetY, 190.0f, 38.0f);
}

void clsNetzWMF::Seite::Rechteck(float x1, float y1, float x2, float y2, qint32 farbe, bool gefuellt) const
{
    if (!dc || !dc->isActive())
        return;
    if (gefuellt) {
        dc->fillRect(QRectF(QPointF(X(x1), Y(y1)), QPointF(X(x2), Y(y2))), kxp::FarbeZuQColor(farbe));
        return;
    }
    // Top, right, bottom, left.
    Linie(x1, y1, x2, y1, farbe);
    Linie(x2, y1, x2, y2, farbe);
    Linie(x2, y2, x1, y2, farbe);
    Linie(x1, y2, x1, y1, farbe);
}

void clsNetzWMF::Seite::Schrift(float punkte, bool fett) const
{
    if (!dc || !dc->isActive())
        return;
    const double pt = pdf ? Runden(punkte) : punkte;
    QFont f;
    f.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    f.setStyleHint(QFont::SansSerif);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setBold(fett);
    // Points to device pixels: 25.4 / 72 mm per point.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(pt * 25.4 / 72.0 * pixProMMY))));
    dc->setFont(f);
    dc->setBackgroundMode(Qt::TransparentMode);
}

void clsNetzWMF::Seite::Text(float x, float y, const QString &text) const
{
    if (!dc || !dc->isActive() || text.isEmpty())
        return;
    const QFontMetricsF fm(dc->font(), dc->device());
    dc->save();
    dc->setPen(Qt::black);
    dc->drawText(QPointF(X(x), Y(y) + fm.ascent()), text);
    dc->restore();
}

float clsNetzWMF::Seite::Breite(const QString &text) const
{
    if (!dc || !dc->isActive() || pixProMMX <= 0)
        return 0;
    const QFontMetricsF fm(dc->font(), dc->device());
    return static_cast<float>(fm.horizontalAdvance(text) / pixProMMX);
}

void clsNetzWMF::Seite::TextBis(float x, float y, float rechts, const QString &text, int maxZeichen) const
{
    if (!dc || !dc->isActive() || text.isEmpty())
        return;
    const QFontMetricsF fm(dc->font(), dc->device());
    Text(x, y, kxp::ZeileEinpassen(text, fm, X(rechts) - X(x), maxZeichen));
}
