#include "modTextEinpassen.h"

#include <algorithm>

namespace kxp {

namespace {

QString Gekuerzt(const QString &zeile, const QFontMetricsF &fm, double breite)
{
    if (fm.horizontalAdvance(zeile) <= breite)
        return zeile;
    return fm.elidedText(zeile, Qt::ElideRight, std::max(0.0, breite));
}

// Greedy wrap of one line at its blanks.
QStringList Umbrochen(const QString &zeile, const QFontMetricsF &fm, double breite)
{
    if (fm.horizontalAdvance(zeile) <= breite)
        return {zeile};
    QStringList zeilen;
    QString aktuell;
    for (const QString &wort : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString probe = aktuell.isEmpty() ? wort : aktuell + QLatin1Char(' ') + wort;
        if (fm.horizontalAdvance(probe) <= breite) {
            aktuell = probe;
            continue;
        }
        if (!aktuell.isEmpty())
            zeilen << aktuell;
        aktuell = Gekuerzt(wort, fm, breite);
    }
    if (!aktuell.isEmpty())
        zeilen << aktuell;
    return zeilen;
}

} // namespace

QStringList TextEinpassen(const QString &strText, const QFontMetricsF &fm, double dblBreite, int intMaxZeilen)
{
    QString text = strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList eigene = text.split(QLatin1Char('\n'));
    const int max = std::max(1, intMaxZeilen);
    QStringList umbrochen;
    for (const QString &z : eigene)
        umbrochen << Umbrochen(z, fm, dblBreite);
    if (umbrochen.size() <= max)
        return umbrochen;
    QStringList gekuerzt;
    for (const QString &z : eigene) {
        if (gekuerzt.size() == max)
            break;
        gekuerzt << Gekuerzt(z, fm, dblBreite);
    }
    return gekuerzt;
}

} // namespace kxp
