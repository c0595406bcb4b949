// A branch's name along its own line, right of what its row draws, where rows are tight
// (EntlangDerZeile).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

// Whether a branch's name has a room along its row beyond its devices (EntlangDerZeile).
bool Entlang(const WartendesLabel &l)
{
    return !l.zellen.isEmpty() && (l.weitere.size() > l.eigene || l.durchBis > 0 || l.zeileFrei);
}

namespace {

// Where a stretch of a name's line begins at x in the band [oben, unten]: half a cell right of a
// text placed or drawn before it there (a name, a symbol's text, the room of a load's name a later
// piece places) that ends less than half a cell left of x, else x.
double HinterTextDavor(const Belegung &b, double x, double oben, double unten, double R)
{
    const QRectF davor(x - R / 2, oben, R / 2, unten - oben);
    double ende = x - R / 2;
    const auto pruefe = [&](const QRectF &f) {
        if (f.right() <= x && f.intersects(davor))
            ende = std::max(ende, f.right());
    };
    for (const Gesetzt &g : b.gesetzt)
        pruefe(g.platz.box);
    for (const auto &t : b.fruehereTexte)
        pruefe(t.first);
    for (const QRectF &r : b.spaetereLasten)
        pruefe(r);
    b.symbolTexte.Abfrage(davor, [&](const QRectF &f, qint32) { pruefe(f); });
    return std::max(x, ende + R / 2);
}

// Whether g is the set name of the load at a branch's row's end (l.lastAmEnde, simplified in name).
bool IstLastName(const Gesetzt &g, const WartendesLabel &l, const QString &name, double R)
{
    return g.label.art == LabelArt::Links && g.label.text.simplified() == name && g.label.anker >= l.zellen.right() &&
           std::abs(g.label.oben - l.zellen.center().y()) < R;
}

// Whether the name of the load at a branch's row's end has been set but stands off the row's line
// (around its symbol, where its room on the line was too narrow, or left out): right of that
// symbol a reader looks for the load's name, and a branch's name there reads as it.
bool LastNameAbseits(const Belegung &b, const WartendesLabel &l, double R)
{
    const QString name = l.lastAmEnde.simplified();
    if (name.isEmpty())
        return false;
    const double linie = l.zellen.center().y();
    return std::any_of(b.gesetzt.begin(), b.gesetzt.end(), [&](const Gesetzt &g) {
        return IstLastName(g, l, name, R) &&
               (g.platz.teile.isEmpty() || g.platz.box.top() > linie || g.platz.box.bottom() < linie);
    });
}

} // namespace

// Where rows are tight, a branch's name along its own line: right of its devices, past what its
// row draws (its cable's texts, its load and the load's name) in the first free stretch of its
// row's room (its last wider room, which reaches along the row where no branch follows there, and
// on to the paper's edge: no other row of the sheet draws there; for a feeder whose line runs on
// through a board of one output, that row up to its end, WartendesLabel::durchBis) on
// zeilen lines, the middle of its lines less than a quarter of a cell from its line: whole where
// a stretch holds it whole, else (but with nurGanz) shortened in the stretch that keeps the most
// of it. Nothing for a label with no such room or where no stretch holds what tells it apart.
std::optional<LabelPlatz> EntlangDerZeile(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          double R, int zeilen, bool nurGanz, bool abstandDavor)
{
    if (!Entlang(l) || LastNameAbseits(b, l, R))
        return std::nullopt;
    // That room ends with the print area; beyond it the sheet is white up to its frame (an area
    // that ends at its devices gives no room beyond them, but the paper goes on), but for a row
    // ending in a load whose symbol the area shows and whose name it cuts off: there the white
    // right of that symbol is where the load's name belongs.
    const double ende = l.weitere.size() > l.eigene ? l.weitere.back().second
                        : l.durchBis > 0          ? l.durchBis
                                                  : l.zellen.right();
    const double rechts = b.papier && !l.lastAbgeschnitten ? std::max(ende, b.papier->right()) : ende;
    const double ls = fm.lineSpacing(), hoch = zeilen * ls, linie = l.zellen.center().y();
    const QString ganz = l.text.simplified();
    std::optional<LabelPlatz> beste;
    qsizetype besteZeichen = 0;
    for (const double dy : {0.0, -R / 8, R / 8}) {
        const double oben = linie + dy - hoch / 2;
        for (auto [li, re] : FreieStrecken(b, oben, oben + hoch, l.zellen.right(), rechts, l.meiden, nullptr, l.element)) {
            // Right behind another text on its line (its load's name, its cable's type), in the
            // same type and colour and the usual gap from it, the two read as one phrase: the
            // name keeps half a cell from it.
            if (abstandDavor)
                li = HinterTextDavor(b, li, oben, oben + hoch, R);
            if (re - li < 1)
                continue;
            std::optional<LabelPlatz> p;
            if (auto teile = GanzEingepasst(b, l, fm, ganz, std::floor(re - li), zeilen);
                teile && teile->size() == static_cast<qsizetype>(zeilen)) {
                const kxp::TextBreiteMessung messung = Messung(b, l.schriftSchluessel, fm);
                double breite = 0;
                for (const QString &t : *teile)
                    breite = std::max(breite, messung(t));
                p = LabelPlatz{*teile, QRectF(li, oben, breite, hoch), li - l.zellen.right(), true};
            } else if (!nurGanz) {
                p = GekuerztIn(b, l, fm, li, re, oben, true, li, zeilen);
                if (!p || p->teile.size() != static_cast<qsizetype>(zeilen))
                    continue;
            } else {
                continue;
            }
            if (!InEigenerZeile(b, l, p->box, R))
                continue;
            if (p->ganz)
                return p;
            if (const qsizetype n = Zeichen(p->teile); n > besteZeichen) {
                besteZeichen = n;
                beste = p;
            }
        }
    }
    return beste;
}

// Whether the name of the load at a branch's row's end stands already (true where it has none): a
// whole place along the row is sought past it. A load whose name a later piece of the section
// places has its room kept (Belegung::spaetereLasten): a branch's name along its line stands past
// that room only where nothing before it holds the name.
bool LastNameSteht(const Belegung &b, const WartendesLabel &l, double R)
{
    const QString name = l.lastAmEnde.simplified();
    if (name.isEmpty())
        return true;
    return std::any_of(b.gesetzt.begin(), b.gesetzt.end(), [&](const Gesetzt &g) { return IstLastName(g, l, name, R); });
}

} // namespace kxpdiagramm::papier
