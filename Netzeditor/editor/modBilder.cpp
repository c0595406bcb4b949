#include "modBilder.h"

#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace kxpgrid {

QSize BildGroesse(int lngID)
{
    switch (lngID) {
    case 165:
    case 166:
        return {50, 40};
    case 170:
        return {80, 40};
    case 103:
        return {32, 32};
    default:
        return {40, 40};
    }
}

QImage LadeBildDatei(const QString &strPfad, QSize groesse)
{
    if (!strPfad.startsWith(QStringLiteral(":/kxpgrid/")) || !QFile::exists(strPfad))
        return QImage();
    QSvgRenderer svg(strPfad);
    if (!svg.isValid())
        return QImage();
    QImage bild(groesse, QImage::Format_ARGB32_Premultiplied);
    bild.fill(Qt::transparent);
    QPainter p(&bild);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    return bild;
}

QImage LadeBild(int lngID)
{
    return LadeBildDatei(QStringLiteral(":/kxpgrid/bilder/%1.svg").arg(lngID), BildGroesse(lngID));
}

} // namespace kxpgrid
