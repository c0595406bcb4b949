// The row rule: where a label stands at its own element, so that a reader pairs it with that
// element and no other (AmEigenenElement), a name in its branch's row and an identifier within it
// (InEigenerZeile), and a branch's row on paper (ZweigZeile).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

// What a label names on paper: a branch's devices' cells, a board's bar where its name wants to
// stand over it, a load's symbol, a device's cell.
QRectF BenanntesElement(const WartendesLabel &l, double R, double zeile)
{
    if (!l.zellen.isEmpty())
        return l.zellen;
    switch (l.art) {
    case LabelArt::Verteiler:
        return QRectF(l.anker - R / 4, l.oben, R / 2, zeile);
    case LabelArt::Links:
        // Its name begins 1.1 cells right of the symbol's cell, a third of a cell below its top.
        return QRectF(l.anker - 1.1 * R, l.oben - R / 3, R, R);
    case LabelArt::Mitte:
        break;
    }
    return QRectF(l.anker - R / 2, l.oben, R, zeile);
}

namespace {

// The rectangle between two boxes that do not meet: across the gap, as wide as they lie side by
// side (empty where they meet).
QRectF Bruecke(const QRectF &a, const QRectF &e)
{
    const auto spanne = [](double a0, double a1, double e0, double e1) {
        if (a1 < e0)
            return std::pair(a1, e0);
        if (e1 < a0)
            return std::pair(e1, a0);
        return std::pair(std::max(a0, e0), std::min(a1, e1));
    };
    const auto [x0, x1] = spanne(a.left(), a.right(), e.left(), e.right());
    const auto [y0, y1] = spanne(a.top(), a.bottom(), e.top(), e.bottom());
    if (a.intersects(e))
        return QRectF();
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// How far p lies from the line through the middle of the cells zellen (one row high), beyond its
// ends measured to its nearer end.
double ZurLinie(const QPointF &p, const QRectF &zellen)
{
    return std::hypot(std::max({0.0, zellen.left() - p.x(), p.x() - zellen.right()}), p.y() - zellen.center().y());
}

// How far another branch's line (through the middle of its cells zellen) lies from the middle of
// a name in box as a reader sees it: a name in a branch's row by its height alone, however far
// across the line begins (a name between two rows reads as the nearer one's, wherever that row
// starts). For a board's name beside its bar (balken) the same where the line reaches within three
// cells of the box, or within the name's own width where that is wider, from its board's bar half a
// cell before its devices; further off by its distance to the line's nearer end (ZurLinie): a
// board's rows begin at its bar, and a name left of it does not read as a row far to its right. A
// line level with the name's own line (eigene) is that row's line run on (a feeder's into the first
// row of the board it feeds): by ZurLinie.
double ZurFremdenLinie(const QRectF &box, const QRectF &zellen, const QRectF &eigene, double R, bool balken = false)
{
    const double reichweite = balken ? std::max(3 * R, box.width()) : std::numeric_limits<double>::infinity();
    if (std::abs(zellen.center().y() - eigene.center().y()) >= R / 8 && zellen.right() >= box.left() - reichweite &&
        zellen.left() - R / 2 <= box.right() + reichweite)
        return std::abs(box.center().y() - zellen.center().y());
    return ZurLinie(box.center(), zellen);
}

// How far the middle m of a name lies from its own row's line (through the middle of the cells
// zeile) as a reader measures it: along its row or right of it by its height alone (the line runs
// on to the row's load and the eye follows it across the white), left of it to the line's
// nearer end.
double ZurEigenenLinie(const QPointF &m, const QRectF &zeile)
{
    return m.x() >= zeile.left() ? std::abs(m.y() - zeile.center().y()) : ZurLinie(m, zeile);
}

// Whether the straight segment from a to e meets the area r.
bool StreckeTrifft(const QPointF &a, const QPointF &e, const QRectF &r)
{
    // The part of the segment within each pair of r's edges, narrowed edge by edge.
    double von = 0, bis = 1;
    const auto innen = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double t = q / p;
        if (p < 0)
            von = std::max(von, t);
        else
            bis = std::min(bis, t);
        return von <= bis;
    };
    const double dx = e.x() - a.x(), dy = e.y() - a.y();
    return innen(-dx, a.x() - r.left()) && innen(dx, r.right() - a.x()) && innen(-dy, a.y() - r.top()) &&
           innen(dy, r.bottom() - a.y());
}

// Whether nothing of another element (its ink, its name or identifier, a place held for a name)
// lies on the straight segment from the middle of an equipment identifier in box to the middle of
// its own symbol (its cell in its row, WartendesLabel::zeile): a fitter copies the identifier onto
// the device the eye reaches first from it.
bool FreieSichtZumSymbol(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R)
{
    if (!l.kennzeichen || l.zeile.isEmpty() || l.element < 0)
        return true;
    // A device's identifier is centred over its cell.
    const QPointF von = box.center(), zu(l.anker, l.zeile.top() + R / 2);
    const auto eigen = [&](qint32 e) {
        if (e == l.element)
            return true;
        const auto it = b.teilVon.find(e);
        return it != b.teilVon.end() && it->second == l.element;
    };
    const QRectF such = QRectF(von, zu).normalized().adjusted(-1, -1, 1, 1);
    bool frei = true;
    const auto pruefe = [&](const QRectF &f, qint32 e) {
        if (frei && !f.isEmpty() && !eigen(e) && StreckeTrifft(von, zu, f))
            frei = false;
    };
    b.flaechen.Abfrage(such, pruefe);
    for (const auto &[f, e] : b.fruehereTexte)
        if (f.intersects(such))
            pruefe(f, e);
    for (const QRectF &f : b.vorbehalte)
        if (f.intersects(such))
            pruefe(f, -1);
    return frei;
}

} // namespace

// Whether a name in box reads as its row's (WartendesLabel::zeile: a branch's name, the name of the
// end node or load at a branch's row's end, an equipment identifier): the middle of its lines lies
// nearer its own row's line (ZurEigenenLinie) than any other branch's line (ZurFremdenLinie),
// above its line as below it; an identifier also sees its symbol (FreieSichtZumSymbol).
// More than half a cell above its line it reads as the title of the row above: only with
// ueberDerZeile (a place around its element, once its rooms hold it nowhere whole) over its row or
// its element where no other branch's line lies within half a cell as near (a board's first row,
// with no row above it). A feeder's name beside the bar of the board it feeds, in the free paper
// beneath its row (WartendesLabel::amBalken), has that board's rows beginning right of it: there
// the other lines count by the distance to their ends (ZurLinie). A board's name beside its bar
// (WartendesLabel::balkenZeilen) stands nearer its first row's line or its feeder's than any row of
// another board, above that line as below it. A label in no row stands in any.
bool InEigenerZeile(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R,
                    bool ueberDerZeile)
{
    if (l.zeile.isEmpty())
        return true;
    // An identifier sees its own symbol with nothing of another element between.
    if (!FreieSichtZumSymbol(b, l, box, R))
        return false;
    const QPointF m = box.center();
    // An identifier keeps to the rows drawn; a name to the rows whose names the piece knows. Of
    // these only the rows whose lines lie no further from the name's middle than its own line
    // can be nearer to it (every distance below is at least the difference in height).
    const ZeilenSicht zeilen = l.kennzeichen
                                   ? ZeilenSicht(b.gezeichneteZeilen, b.gezeichneteZeilenIndex, b.gezeichneteZeilenImAbschnitt)
                                   : ZeilenSicht(b.zweigZellen, b.zweigZellenIndex, b.zweigZellenImAbschnitt);
    const auto keine = [&](double d, const auto &nah) {
        bool gefunden = false;
        zeilen.Nahe(m.y(), d + 1, [&](const std::pair<QRectF, qint32> &z) { gefunden = gefunden || nah(z); });
        return !gefunden;
    };
    const auto fremd = [&](const std::pair<QRectF, qint32> &z) {
        return z.second != l.zeilenZweig && std::find(l.abgaenge.begin(), l.abgaenge.end(), z.second) == l.abgaenge.end();
    };
    // Beside its bar (down to its last output's line) a row of a board in its tree (one it feeds,
    // directly or further down) counts not at all; below the bar's end, where nothing of its own
    // stands beside it, such a row is one a reader pairs it with.
    double balkenEnde = -std::numeric_limits<double>::infinity();
    if (!l.teilbaum.empty())
        for (const qint32 a : l.abgaenge)
            zeilen.VonZweig(a, [&](const std::pair<QRectF, qint32> &z) {
                balkenEnde = std::max(balkenEnde, z.first.center().y());
            });
    const auto imTeilbaum = [&](const std::pair<QRectF, qint32> &z) {
        return m.y() <= balkenEnde && std::binary_search(l.teilbaum.begin(), l.teilbaum.end(), z.second);
    };
    if (m.y() <= l.zeile.center().y() - R / 2 && !l.balkenZeilen) {
        const QRectF ueber = l.zellen.isEmpty() ? l.zeile | l.elementBox : l.zeile;
        if (!ueberDerZeile || m.x() < ueber.left() - R / 2 || m.x() > ueber.right() + R / 2)
            return false;
        const double eigene = ZurLinie(m, l.zeile);
        return keine(eigene + R / 2, [&](const std::pair<QRectF, qint32> &z) {
            return fremd(z) && ZurFremdenLinie(box, z.first, l.zeile, R) < eigene + R / 2;
        });
    }
    const bool amBalken = l.amBalken && m.y() > l.zeile.center().y() + R / 2 && !l.darunter.isEmpty() &&
                          l.darunter.adjusted(-1, -1, 1, 1).contains(box);
    const double eigene = ZurEigenenLinie(m, l.zeile);
    // A board's rows: a line level with one of them is that row's line run on (an output's into the
    // first row of the board it feeds), by the distance to its nearer end.
    std::vector<double> balkenZeilen;
    if (l.balkenZeilen) {
        const auto eigen = [&](const std::pair<QRectF, qint32> &z) { balkenZeilen.push_back(z.first.center().y()); };
        zeilen.VonZweig(l.zeilenZweig, eigen);
        for (const qint32 a : l.abgaenge)
            if (a != l.zeilenZweig)
                zeilen.VonZweig(a, eigen);
    }
    const auto weiter = [&](const QRectF &z) {
        return std::any_of(balkenZeilen.begin(), balkenZeilen.end(),
                           [&](double y) { return std::abs(z.center().y() - y) < R / 8; });
    };
    return keine(eigene, [&](const std::pair<QRectF, qint32> &z) {
        return fremd(z) && !imTeilbaum(z) &&
               (amBalken || weiter(z.first) ? ZurLinie(m, z.first)
                                            : ZurFremdenLinie(box, z.first, l.zeile, R, l.balkenZeilen)) <= eigene;
    });
}

// Whether a name in box stands at its own element, so that a reader pairs it with that element and
// no other: within a cell of the element's ink (or of where it wants to stand); nearer to that
// ink than to any ink or name of another element; nothing of another element in the rectangle
// between it and the nearest of that ink; a branch's name within its branch's row.
bool AmEigenenElement(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R, bool unterDerZeile)
{
    // Ink of the label's element or of one of its parts (a branch's devices) is its own.
    const auto eigen = [&](qint32 e) {
        if (l.element < 0)
            return false;
        if (e == l.element)
            return true;
        const auto it = b.teilVon.find(e);
        return it != b.teilVon.end() && it->second == l.element;
    };
    QRectF naechste = l.elementBox;
    double luecke = Luecke(box, naechste);
    if (l.element >= 0)
        b.flaechen.Abfrage(box.adjusted(-R, -R, R, R), [&](const QRectF &f, qint32 e) {
            if (!eigen(e))
                return;
            if (const double d = Luecke(box, f); d < luecke) {
                luecke = d;
                naechste = f;
            }
        });
    if (luecke > R)
        return false;
    // In its row: nearer its row's line than any other branch's line.
    if (!InEigenerZeile(b, l, box, R, true))
        return false;
    if (!l.zellen.isEmpty()) {
        // A branch's name: its middle from half a cell above its devices' cells to their foot, as
        // far as they reach and half a cell beyond. With unterDerZeile (a name's last place) also
        // under its devices where no other element draws or is named within a cell below it (its
        // row is the last): else it would read as the title of the row below.
        const QRectF zeile = l.zellen.adjusted(-R / 2, 0, R / 2, 0);
        // Over its row where InEigenerZeile lets it (a board's first row). Half a cell below its
        // line it would lie as near to the line of the row below.
        const bool darueber = box.center().y() < zeile.top();
        if (!darueber && (!zeile.contains(box.center()) || box.center().y() >= zeile.bottom())) {
            const bool darunter = unterDerZeile && box.center().y() > zeile.bottom() &&
                                  box.center().x() >= zeile.left() && box.center().x() <= zeile.right();
            // A feeder's name beside the bar of the board it feeds, in the free paper beneath its
            // row (WartendesLabel::darunter).
            const bool amBalken = l.amBalken && box.center().y() > zeile.bottom() && !l.darunter.isEmpty() &&
                                  l.darunter.adjusted(-1, -1, 1, 1).contains(box);
            if (!darunter && !amBalken)
                return false;
            // Under its devices only where its row is the last.
            bool frei = true;
            if (!amBalken)
                b.flaechen.Abfrage(QRectF(box.left() - R / 2, box.bottom(), box.width() + R, R), [&](const QRectF &, qint32 e) {
                    if (!eigen(e))
                        frei = false;
                });
            if (!frei)
                return false;
        }
    }
    const QRectF bruecke = Bruecke(box, naechste);
    const auto innen = [&](const QRectF &f) {
        return !bruecke.isEmpty() && f.left() < bruecke.right() && f.right() > bruecke.left() &&
               f.top() < bruecke.bottom() && f.bottom() > bruecke.top();
    };
    // Every text keeps kLabelAbstand from what lies beside it, so in a crowded row a name lies
    // about as near to its neighbours as to its own ink: another element's ink or name counts as
    // nearer only where it is nearer by more than a tenth of a cell.
    bool amElement = true;
    const auto fremd = [&](const QRectF &f) {
        if (Luecke(box, f) < luecke - R / 10 || innen(f))
            amElement = false;
    };
    const QRectF such = box.adjusted(-luecke - 1, -luecke - 1, luecke + 1, luecke + 1) | bruecke;
    b.flaechen.Abfrage(such, [&](const QRectF &f, qint32 e) {
        if (!eigen(e))
            fremd(f);
    });
    for (const QRectF &f : b.vorbehalte)
        if (!f.isEmpty() && f.intersects(such))
            fremd(f);
    return amElement;
}

// Whether box puts a branch's name that reads as the name of the load at its row's end
// (WieSeineLast) on its own line right of its devices, behind that name, where it would read
// twice: no place for it in its rooms; there it stands only as the last resort
// (LabelRegel::HinterSeinerLast).
bool HinterSeinerLast(const WartendesLabel &l, const QRectF &box, double R)
{
    return WieSeineLast(l) && box.left() >= l.zellen.right() && std::abs(box.center().y() - l.zellen.center().y()) < R / 2;
}

// Whether a label is the name of the load at a branch's row's end (a name beginning at its anchor
// in that row).
bool LastName(const WartendesLabel &l) { return l.art == LabelArt::Links && !l.kennzeichen && l.zeilenZweig >= 0; }

// Whether a branch's name reads as the name of the load at its row's end ("Server Rack A" on both):
// right behind that name it would read doubled.
bool WieSeineLast(const WartendesLabel &l)
{
    return !l.lastAmEnde.isEmpty() && l.lastAmEnde.simplified() == l.text.simplified();
}

} // namespace kxpdiagramm::papier

using namespace kxpdiagramm;
using namespace kxpdiagramm::papier;

QRectF kxpdiagramm::ZweigZeile(double links, double ys, double R, double zellen)
{
    return QRectF(links, ys + R / 8.0, std::max(1.0, zellen) * R, R);
}

QRectF kxpdiagramm::ZweigZeileUm(double xs, double ys, double R, double zellen)
{
    return ZweigZeile(xs + R / 2.0 - std::max(1.0, zellen) * R / 2, ys, R, zellen);
}
