#include "modZahlText.h"
#include <QLocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace kxp {

QString ZahlTextInvariant(double wert, bool gebietsschema)
{
    const QString vorzeichen = (wert < 0) ? QStringLiteral("-") : QStringLiteral(" ");
    if (!std::isfinite(wert))
        return vorzeichen + (std::isnan(wert) ? QStringLiteral("NaN") : QStringLiteral("Inf"));
    const QString trenner = gebietsschema ? QLocale().decimalPoint() : QStringLiteral(".");
    if (wert == 0)
        return QStringLiteral(" 0");

    // 15 significant digits: d.dddddddddddddde+xx, then the trailing zeros of the mantissa dropped.
    char puffer[40];
    std::snprintf(puffer, sizeof puffer, "%.14e", std::fabs(wert));
    const char *e = std::strchr(puffer, 'e');
    const int exponent = std::atoi(e + 1);
    QString ziffern = QString::fromLatin1(puffer, 1) + QString::fromLatin1(puffer + 2, int(e - puffer - 2));
    while (ziffern.size() > 1 && ziffern.endsWith(QLatin1Char('0')))
        ziffern.chop(1);

    QString text;
    if (exponent >= 15 || exponent < -4) {
        text = ziffern.left(1);
        if (ziffern.size() > 1)
            text += trenner + ziffern.mid(1);
        text += QStringLiteral("E") + (exponent < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                + QString::number(std::abs(exponent)).rightJustified(2, QLatin1Char('0'));
    } else if (exponent < 0) {
        // Below 1: the invariant form starts with the point, the locale form with "0".
        text = (gebietsschema ? QStringLiteral("0") : QString()) + trenner
               + QString(-exponent - 1, QLatin1Char('0')) + ziffern;
    } else if (ziffern.size() <= exponent + 1) {
        text = ziffern + QString(exponent + 1 - ziffern.size(), QLatin1Char('0'));
    } else {
        text = ziffern.left(exponent + 1) + trenner + ziffern.mid(exponent + 1);
    }
    return vorzeichen + text;
}

} // namespace kxp
