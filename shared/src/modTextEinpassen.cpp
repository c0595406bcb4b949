#include "modTextEinpassen.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace kxp {

namespace {

QString Gekuerzt(const QString &zeile, const TextBreiteMessung &fm, double breite)
{
    if (fm(zeile) <= breite)
        return zeile;
    return ZeileEinpassen(zeile, fm, breite);
}

// Greedy wrap of one line at its blanks. A word too wide for a line of its own comes from zuBreit
// as the lines it takes (none: the wrap ends there); its last line may take the next words beside
// it. Every word that begins a line comes from zuBreit. Once the lines are more than hoechstens, the wrap ends there (the caller wants no more).
QStringList Umbrochen(const QString &zeile, const TextBreiteMessung &fm, double breite,
                      const std::function<QStringList(const QString &)> &zuBreit,
                      qsizetype hoechstens = std::numeric_limits<qsizetype>::max())
{
    if (fm(zeile) <= breite)
        return {zeile};
    QStringList zeilen;
    QString aktuell;
    for (const QString &wort : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QString probe = aktuell.isEmpty() ? wort : aktuell + QLatin1Char(' ') + wort;
        if (fm(probe) <= breite) {
            aktuell = probe;
            continue;
        }
        if (!aktuell.isEmpty())
            zeilen << aktuell;
        QStringList teile = zuBreit(wort);
        if (teile.isEmpty())
            return zeilen;
        aktuell = teile.takeLast();
        zeilen << teile;
        if (zeilen.size() + 1 > hoechstens) {
            zeilen << aktuell;
            return zeilen;
        }
    }
    if (!aktuell.isEmpty())
        zeilen << aktuell;
    return zeilen;
}

// As above; a word alone on its line may take wortBreite and is shortened with "…" beyond it.
QStringList Umbrochen(const QString &zeile, const TextBreiteMessung &fm, double breite, double wortBreite,
                      qsizetype hoechstens = std::numeric_limits<qsizetype>::max())
{
    wortBreite = std::max(wortBreite, breite);
    return Umbrochen(
        zeile, fm, breite, [&](const QString &wort) { return QStringList{Gekuerzt(wort, fm, wortBreite)}; }, hoechstens);
}

// A word wider than breite in pieces that fit: each piece ends after the last hyphen that fits,
// else after the last character that fits (at least one character; a surrogate pair stays whole).
QStringList WortTeilen(const QString &wort, const TextBreiteMessung &fm, double breite)
{
    QStringList teile;
    QString rest = wort;
    while (rest.size() > 1 && fm(rest) > breite) {
        // A hyphen the word begins with is a sign, not a joint: the word never breaks after it.
        qsizetype schnitt = 0;
        for (qsizetype i = rest.indexOf(QLatin1Char('-'), 1); i >= 0 && i + 1 < rest.size();
             i = rest.indexOf(QLatin1Char('-'), i + 1)) {
            if (fm(rest.left(i + 1)) > breite)
                break;
            schnitt = i + 1;
        }
        if (schnitt == 0) {
            schnitt = rest.at(0).isHighSurrogate() && rest.size() > 2 ? 2 : 1;
            for (qsizetype n = rest.size() - 1; n > schnitt; --n)
                if (!rest.at(n).isLowSurrogate() && fm(rest.left(n)) <= breite) {
                    schnitt = n;
                    break;
                }
        }
        if (schnitt >= rest.size())
            break;
        teile << rest.left(schnitt);
        rest = rest.mid(schnitt);
    }
    teile << rest;
    return teile;
}

TextBreiteMessung Messung(const QFontMetricsF &fm)
{
    return [&fm](const QString &t) { return fm.horizontalAdvance(t); };
}

} // namespace

QStringList TextEinpassen(const QString &strText, const QFontMetricsF &fm, double dblBreite, int intMaxZeilen)
{
    return TextEinpassen(strText, Messung(fm), dblBreite, intMaxZeilen);
}

QString ZeileEinpassen(const QString &strText, const QFontMetricsF &fm, double dblBreite, int intMaxZeichen)
{
    return ZeileEinpassen(strText, Messung(fm), dblBreite, intMaxZeichen);
}

namespace {

// TextEinpassen; with nurGanz nothing where it would shorten a word wider than the line or one of
// the text's own lines at its end while the text holds no "…" and no lone CR of its own: a word or
// line shortened so ends in a "…" that the text does not hold, and the lines never read as the
// whole text.
std::optional<QStringList> Eingepasst(const QString &strText, const TextBreiteMessung &fm, double dblBreite,
                                      int intMaxZeilen, bool nurGanz)
{
    QString text = strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const QStringList eigene = text.split(QLatin1Char('\n'));
    const int max = std::max(1, intMaxZeilen);
    nurGanz = nurGanz && !text.contains(QChar(0x2026)) && !text.contains(QLatin1Char('\r'));
    // Wrapped onto more lines than max, the lines are shortened instead: the wrap ends there.
    bool wortGekuerzt = false;
    const auto zuBreit = [&](const QString &wort) {
        // Each word that begins a line comes here; only one wider than the line is shortened.
        if (nurGanz && fm(wort) > dblBreite) {
            wortGekuerzt = true;
            return QStringList();
        }
        return QStringList{Gekuerzt(wort, fm, dblBreite)};
    };
    QStringList umbrochen;
    for (const QString &z : eigene) {
        umbrochen << Umbrochen(z, fm, dblBreite, zuBreit, max - umbrochen.size());
        if (wortGekuerzt)
            return std::nullopt;
        if (umbrochen.size() > max)
            break;
    }
    if (umbrochen.size() <= max)
        return umbrochen;
    QStringList gekuerzt;
    for (const QString &z : eigene) {
        if (gekuerzt.size() == max)
            break;
        if (nurGanz && fm(z) > dblBreite)
            return std::nullopt;
        gekuerzt << Gekuerzt(z, fm, dblBreite);
    }
    return gekuerzt;
}

} // namespace

QStringList TextEinpassen(const QString &strText, const TextBreiteMessung &fm, double dblBreite, int intMaxZeilen)
{
    return *Eingepasst(strText, fm, dblBreite, intMaxZeilen, false);
}

std::optional<QStringList> TextEinpassenWennGanz(const QString &strText, const TextBreiteMessung &fm, double dblBreite,
                                                 int intMaxZeilen)
{
    return Eingepasst(strText, fm, dblBreite, intMaxZeilen, true);
}

QStringList TextInDerMitteEinpassen(const QString &strText, const TextBreiteMessung &fm, double dblBreite,
                                    int intMaxZeilen)
{
    const QString text = strText.simplified();
    const int max = std::max(1, intMaxZeilen);
    // Whole: wrapped onto the lines without any word shortened.
    const auto ganz = [&](const QString &t, QStringList &zeilen) {
        zeilen = Umbrochen(t, fm, dblBreite, dblBreite);
        return zeilen.size() <= max && zeilen.join(QLatin1Char(' ')).simplified() == t.simplified();
    };
    QStringList zeilen;
    if (ganz(text, zeilen))
        return zeilen;
    const QString ende(QChar(0x2026));
    const qsizetype n = text.size();
    // The fewest characters taken out of the middle: half of what stays forms the end, beginning
    // at a word where the end holds a blank, the rest the beginning.
    for (qsizetype bleiben = n - 1; bleiben >= 2; --bleiben) {
        QString schluss = text.right(bleiben / 2);
        bool wortweise = false;
        if (const qsizetype blank = schluss.indexOf(QLatin1Char(' ')); blank >= 0 && blank + 1 < schluss.size() &&
                                                                       text.at(n - schluss.size() - 1) != QLatin1Char(' ')) {
            schluss = schluss.mid(blank + 1);
            wortweise = true;
        } else if (text.at(n - schluss.size() - 1) == QLatin1Char(' ')) {
            wortweise = true;
        }
        QString anfang = text.left(bleiben - schluss.size());
        if (!anfang.isEmpty() && anfang.back().isHighSurrogate())
            anfang.chop(1);
        if (!schluss.isEmpty() && schluss.front().isLowSurrogate())
            schluss.remove(0, 1);
        anfang = anfang.trimmed();
        if (anfang.isEmpty() || schluss.isEmpty())
            continue;
        const QString probe = anfang + ende + (wortweise ? QStringLiteral(" ") : QString()) + schluss;
        if (ganz(probe, zeilen))
            return zeilen;
    }
    return {ende};
}

QStringList ZeileUmbrechen(const QString &strZeile, const TextBreiteMessung &breite, double dblBreite,
                           double dblWortBreite)
{
    return Umbrochen(strZeile, breite, dblBreite, dblWortBreite);
}

QStringList TextGanzUmbrechen(const QString &strText, const TextBreiteMessung &fm, double dblBreite)
{
    QString text = strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QStringList zeilen;
    for (const QString &eigene : text.split(QLatin1Char('\n'))) {
        const QStringList z =
            Umbrochen(eigene, fm, dblBreite, [&](const QString &wort) { return WortTeilen(wort, fm, dblBreite); });
        zeilen << (z.isEmpty() ? QStringList{QString()} : z);
    }
    return zeilen;
}

QString ZeileEinpassen(const QString &strText, const TextBreiteMessung &fm, double dblBreite, int intMaxZeichen)
{
    QString text = strText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    const bool zuLang = intMaxZeichen > 0 && text.size() > intMaxZeichen;
    if (!zuLang && fm(text) <= dblBreite)
        return text;
    const QString ende(QChar(0x2026));
    // The longest beginning that fits beside the mark; a surrogate pair is never split, blanks
    // before the mark are dropped. A beginning is never narrower than a shorter one, so the longest
    // that fits is found by halving (a long name would otherwise be measured once per character).
    const auto anfang = [&](qsizetype n) {
        QString a = text.left(n);
        while (!a.isEmpty() && a.back().isSpace())
            a.chop(1);
        return a;
    };
    qsizetype erstes = 0; // the first character that is not a blank
    while (erstes < text.size() && text.at(erstes).isSpace())
        ++erstes;
    std::vector<qsizetype> laengen; // the beginnings that hold more than blanks, shortest first
    for (qsizetype n = erstes + 1, bis = zuLang ? intMaxZeichen - 1 : text.size() - 1; n <= bis && n < text.size(); ++n)
        if (!text.at(n).isLowSurrogate())
            laengen.push_back(n);
    const auto passt = [&](qsizetype n) { return fm(anfang(n) + ende) <= dblBreite; };
    if (laengen.empty() || !passt(laengen.front()))
        return ende;
    size_t ja = 0, nein = laengen.size(); // laengen[ja] fits; from nein on none is known to fit
    while (nein - ja > 1) {
        const size_t mitte = ja + (nein - ja) / 2;
        (passt(laengen[mitte]) ? ja : nein) = mitte;
    }
    return anfang(laengen[ja]) + ende;
}

} // namespace kxp
