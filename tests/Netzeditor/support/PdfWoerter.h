#pragma once
// The words of a PDF page with their boxes (pdftotext -bbox), and the check that the labels of a
// printed plan read whole: no two of their words overlap, and no word is cut without its mark.
// The strokes of the page's drawing, to check that no line runs through a word.
#include <QProcess>
#include <QLineF>
#include <QRectF>
#include <QTransform>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace pdfwoerter {

struct Wort {
    QRectF box;
    QString text;
};

// What a poppler tool writes for page 1 of the PDF with the option (to standard output).
inline QString SeiteEins(const QString &programm, const QString &option, const QString &pdf)
{
    QProcess p;
    p.start(programm, {option, QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pdf,
                       QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Every word of page 1 with its box in points.
inline QList<Wort> Woerter(const QString &pdf)
{
    const QString html = SeiteEins(QStringLiteral("pdftotext"), QStringLiteral("-bbox"), pdf);
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    QList<Wort> w;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        w.push_back({QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                            QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                     m.captured(5).replace(QStringLiteral("&amp;"), QStringLiteral("&"))});
    }
    return w;
}

// The words of page 1 that belong to the given texts: whole words of them, or a beginning of one
// ending in "…". A piece of a word without its beginning is a failure, as is an overlap of two of
// the words returned.
inline QList<Wort> TexteLesbar(const QString &pdf, const QStringList &texte)
{
    QStringList ganze;
    for (const QString &t : texte)
        ganze << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QChar ende(0x2026);
    QList<Wort> w;
    for (const Wort &x : Woerter(pdf)) {
        const bool gekuerzt = x.text.endsWith(ende) && x.text.size() > 1 &&
                              std::any_of(ganze.begin(), ganze.end(),
                                          [&](const QString &g) { return g.startsWith(x.text.chopped(1)); });
        if (ganze.contains(x.text) || gekuerzt)
            w << x;
        if (ganze.contains(x.text))
            continue; // a whole word of one of the texts
        for (const QString &g : ganze)
            if (g.size() > 3 && x.text.size() >= 3 && g != x.text && g.contains(x.text) && !g.startsWith(x.text))
                ADD_FAILURE() << "cut word " << x.text.toStdString() << " of " << g.toStdString();
    }
    for (qsizetype i = 0; i < w.size(); ++i)
        for (qsizetype j = i + 1; j < w.size(); ++j)
            EXPECT_FALSE(w[i].box.intersects(w[j].box)) << w[i].text.toStdString() << " and " << w[j].text.toStdString();
    return w;
}

// Whether the text stands whole among the words: its words in order, each right of the one before
// on the same line or at the start of the next line just below it (a label wrapped at a blank; a
// centred label's next line may begin anywhere under the line before it), none shortened.
inline bool GanzGedruckt(const QList<Wort> &w, const QString &text)
{
    const QStringList teile = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // zeilenLinks: the left edge of the line vor ends.
    const auto zeile = [](const Wort &vor, const Wort &x) {
        const double h = vor.box.height();
        return std::abs(x.box.top() - vor.box.top()) < h / 4 && x.box.left() > vor.box.right() &&
               x.box.left() - vor.box.right() < h;
    };
    const auto darunter = [](const Wort &vor, double zeilenLinks, const Wort &x) {
        const double h = vor.box.height();
        return x.box.top() >= vor.box.bottom() - h / 4 && x.box.top() - vor.box.bottom() < h / 2 &&
               x.box.left() < vor.box.right() + h && x.box.right() > zeilenLinks - 4 * h;
    };
    std::function<bool(const Wort &, double, qsizetype)> weiter = [&](const Wort &vor, double zeilenLinks, qsizetype i) {
        if (i == teile.size())
            return true;
        return std::any_of(w.begin(), w.end(), [&](const Wort &x) {
            if (x.text != teile[i])
                return false;
            if (zeile(vor, x))
                return weiter(x, zeilenLinks, i + 1);
            return darunter(vor, zeilenLinks, x) && weiter(x, x.box.left(), i + 1);
        });
    };
    return !teile.isEmpty() && std::any_of(w.begin(), w.end(), [&](const Wort &x) {
        return x.text == teile[0] && weiter(x, x.box.left(), 1);
    });
}

} // namespace pdfwoerter

namespace pdfwoerter {

// The straight strokes of page 1 (the drawn lines, not the glyphs of its texts), in points like
// the word boxes: pdftocairo's SVG of the page, each stroked path's "M x y L x y …" pieces through
// its transformation. Filled shapes (dots, glyphs) and curves are left out.
inline QList<QLineF> Striche(const QString &pdf)
{
    const QString svg = SeiteEins(QStringLiteral("pdftocairo"), QStringLiteral("-svg"), pdf);
    const QRegularExpression pfadRe(QStringLiteral("<path style=\"([^\"]*)\" d=\"([^\"]*)\"(?: transform=\"matrix\\(([^)]*)\\)\")?"));
    const QRegularExpression stueckRe(QStringLiteral("([MLCZ])\\s*([-0-9.e]+)?\\s*([-0-9.e]+)?"));
    QList<QLineF> s;
    for (auto it = pfadRe.globalMatch(svg); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).contains(QStringLiteral("fill:none")) || m.captured(1).contains(QStringLiteral("stroke:none")))
            continue;
        QTransform t;
        if (const QStringList k = m.captured(3).split(QLatin1Char(','), Qt::SkipEmptyParts); k.size() == 6)
            t = QTransform(k[0].toDouble(), k[1].toDouble(), k[2].toDouble(), k[3].toDouble(), k[4].toDouble(),
                           k[5].toDouble());
        QPointF vor;
        bool hatVor = false;
        for (auto jt = stueckRe.globalMatch(m.captured(2)); jt.hasNext();) {
            const auto n = jt.next();
            const QChar art = n.captured(1).at(0);
            const QPointF pkt = t.map(QPointF(n.captured(2).toDouble(), n.captured(3).toDouble()));
            if (art == QLatin1Char('L') && hatVor)
                s << QLineF(vor, pkt);
            hatVor = art == QLatin1Char('M') || art == QLatin1Char('L');
            vor = pkt;
        }
    }
    return s;
}

// Whether a stroke runs through the box (shrunk by `innen` on every side).
inline bool Kreuzt(const QLineF &l, const QRectF &box, double innen = 0.3)
{
    const QRectF b = box.adjusted(innen, innen, -innen, -innen);
    if (b.isEmpty())
        return false;
    if (b.contains(l.p1()) || b.contains(l.p2()))
        return true;
    const QLineF kanten[] = {{b.topLeft(), b.topRight()},
                             {b.topRight(), b.bottomRight()},
                             {b.bottomRight(), b.bottomLeft()},
                             {b.bottomLeft(), b.topLeft()}};
    for (const QLineF &k : kanten)
        if (l.intersects(k, nullptr) == QLineF::BoundedIntersection)
            return true;
    return false;
}

} // namespace pdfwoerter
