// The network diagram: automatic layout of the tree on the grid, drawing with labels, grid extent,
// and the output of a section of the diagram onto a printer page or a PDF page.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetz_Hilfen.h"
#include "modLastnamen.h"
#include "modKnotenLabel.h"
#include "clsNetzWMF.h"
#include "modAPIDeclare.h"
#include "modDrucken.h"
#include "modRunden.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <QDataStream>
#include <QIODevice>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>

using namespace kxpdiagramm;

namespace {

const QString kModul = QStringLiteral("clsNetz");
constexpr qint32 kLabelFarbe = kxp::FarbeRGB(0, 0, 255);

// While a section is put out piece by piece, every piece runs the same layout walk. The rows each
// output's subtree took in an earlier piece are kept here, so that a later piece passes over a
// subtree lying wholly above or below its rows with that subtree's result instead of walking it:
// nothing of such a subtree can be drawn into the piece.
struct TeilbaumZeilen {
    const clsNetz *netz = nullptr;
    std::unordered_map<qint32, std::pair<qint32, float>> ergebnisse; // child ID -> (start y, result)
    double yVon = 0, yBis = 0; // pixel rows of the current piece, [yVon, yBis)
};
TeilbaumZeilen *g_teilbaeume = nullptr;

// The texts already put on the sheet of one printed piece (device pixels), and the symbols that
// carry texts of their own (the devices, the feed-in, cables). Every label of the piece waits until
// the piece's symbols are drawn and is then placed clear of all of them and of the labels placed
// before it: where it wants to stand when that is free, else moved aside within its own room,
// wrapped onto further lines, moved up or down to the nearest free band, and only where the name
// fits nowhere whole shortened at its end with "…". The order in which they take their places is
// LabelsSetzen's.
enum class LabelArt {
    Mitte,     // centred on its anchor, its lines going down from its top
    Links,     // beginning at its anchor, its lines going down from its top
    Verteiler, // a board's label: centred on its bar, its lines reaching upwards from its foot
};
struct WartendesLabel {
    LabelArt art = LabelArt::Mitte;
    double anker = 0;              // the centre (Mitte, Verteiler) or the left edge (Links)
    double oben = 0;               // the top of its first line (Mitte, Links) or of its one-line place (Verteiler)
    double links = 0, rechts = 0;  // the room it may take
    int zeilen = 1;                // lines at most
    // Wider rooms, each tried in turn where the one before holds the label nowhere whole: the first
    // eigene of them its own (over its own cells), the others reaching beyond them.
    std::vector<std::pair<double, double>> weitere;
    size_t eigene = 0;
    QString text;
    QFont schrift;
    QColor farbe;
    // A branch's name: its devices' cells, over which no board's name stands while this name is
    // not whole (empty for the other labels).
    QRectF zellen;
    // A board's name: the areas it keeps clear of (over the cells of branches whose names it cut)
    // and its number among the boards' names of the piece.
    std::vector<QRectF> meiden;
    int verteilerNr = -1;
    // The furthest right its place may begin (a board's name reaching wider begins over its own room).
    double anfangBis = std::numeric_limits<double>::max();
    // The free paper beneath its row, left of the bar of the board it names or feeds: its top is the
    // row's line, its bottom the line of that board's last output (empty: none).
    QRectF darunter = QRectF();
    // A board's name in the first row of a page: the top of the free paper above that row, up to
    // which its wider rooms reach higher than the bands over its row (none: not there).
    std::optional<double> obenFrei;
    // The element it names (-1: none known): its ink is what the name stands at; and where that
    // element stands on paper where the name wants to stand (set once its piece places its labels).
    qint32 element = -1;
    QRectF elementBox;
    // schrift.key(), by which the piece keeps what it measured in that type (set with elementBox).
    QString schriftSchluessel;
};
// What is taken on a piece of paper (device pixels), each area with the element whose ink or
// name it is (-1: none known), kept in a grid of squares so that a search asks only for what lies
// around the place it tries: a plan of a few hundred elements holds tens of thousands of areas.
class Flaechen {
public:
    void push_back(const QRectF &f, qint32 element = -1)
    {
        const auto i = static_cast<quint32>(m_r.size());
        m_r.push_back(f);
        m_element.push_back(element);
        m_stempel.push_back(0);
        Einordnen(i);
    }
    size_t size() const { return m_r.size(); }
    const QRectF &operator[](size_t i) const { return m_r[i]; }
    qint32 Element(size_t i) const { return m_element[i]; }
    // Forgets every area from the n-th on.
    void resize(size_t n)
    {
        if (n >= m_r.size())
            return;
        m_r.resize(n);
        m_element.resize(n);
        m_stempel.resize(n);
        for (auto &[k, v] : m_quadrate)
            v.erase(std::remove_if(v.begin(), v.end(), [n](quint32 i) { return i >= n; }), v.end());
    }
    // Calls f(area, element) once for every area whose box meets q (edges touching count).
    template <class F> void Abfrage(const QRectF &q, F &&f) const
    {
        if (m_r.empty())
            return;
        const qint64 x0 = std::max(Quadrat(q.left()), m_x0), x1 = std::min(Quadrat(q.right()), m_x1);
        const qint64 y0 = std::max(Quadrat(q.top()), m_y0), y1 = std::min(Quadrat(q.bottom()), m_y1);
        if (x0 > x1 || y0 > y1)
            return;
        ++m_lauf;
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x) {
                const auto it = m_quadrate.find(Schluessel(x, y));
                if (it == m_quadrate.end())
                    continue;
                for (const quint32 i : it->second) {
                    if (m_stempel[i] == m_lauf)
                        continue;
                    m_stempel[i] = m_lauf;
                    const QRectF &r = m_r[i];
                    if (r.left() <= q.right() && r.right() >= q.left() && r.top() <= q.bottom() && r.bottom() >= q.top())
                        f(r, m_element[i]);
                }
            }
    }

private:
    static constexpr double kSeite = 60;
    static qint64 Quadrat(double v) { return static_cast<qint64>(std::floor(std::clamp(v, -1e12, 1e12) / kSeite)); }
    static qint64 Schluessel(qint64 x, qint64 y) { return (x << 32) ^ (y & 0xFFFFFFFF); }
    void Einordnen(quint32 i)
    {
        const QRectF &r = m_r[i];
        const qint64 x0 = Quadrat(r.left()), x1 = Quadrat(r.right()), y0 = Quadrat(r.top()), y1 = Quadrat(r.bottom());
        m_x0 = std::min(m_x0, x0);
        m_x1 = std::max(m_x1, x1);
        m_y0 = std::min(m_y0, y0);
        m_y1 = std::max(m_y1, y1);
        for (qint64 y = y0; y <= y1; ++y)
            for (qint64 x = x0; x <= x1; ++x)
                m_quadrate[Schluessel(x, y)].push_back(i);
    }
    std::vector<QRectF> m_r;
    std::vector<qint32> m_element;
    mutable std::vector<quint32> m_stempel;
    mutable quint32 m_lauf = 0;
    std::unordered_map<qint64, std::vector<quint32>> m_quadrate;
    qint64 m_x0 = std::numeric_limits<qint64>::max(), m_x1 = std::numeric_limits<qint64>::min();
    qint64 m_y0 = std::numeric_limits<qint64>::max(), m_y1 = std::numeric_limits<qint64>::min();
};

struct Belegung {
    const clsNetz *netz = nullptr;
    kxpdiagramm::PapierLabels *eigner = nullptr;
    Flaechen flaechen;
    // The element the walk draws now: its ink and names are its own.
    qint32 element = -1;
    // The paper the labels stand on (the sheet's frame, a page, a picture; none: no bound) and what
    // on it is not the drawing's (the title block): no label reaches beyond the one or onto the other.
    std::optional<QRectF> papier;
    std::vector<QRectF> gesperrt;
    // The places held for the names that must be shortened in their own rooms: the names that
    // reach wider keep clear of them (an empty one is given up).
    std::vector<QRectF> vorbehalte;
    std::vector<WartendesLabel> wartend, verteiler;
    bool symbole = true; // the walk records where the symbols put ink (else they are known already)
    // The labels placed in this run, in order, drawn together once every one has its place.
    std::vector<std::pair<WartendesLabel, QRectF>> gesetzt;
    // The shapes each name can take whole (Formen), by its type and text.
    mutable std::unordered_map<QString, std::vector<QStringList>> formen;
    // A text fitted into widths on some lines (Eingepasst), by its type, lines, text and whether
    // only a whole fit is asked for: each fit with the widths [von, bis) for which it holds, in
    // order of von.
    struct Einpassung {
        double von, bis;
        std::optional<QStringList> teile;
    };
    mutable std::unordered_map<QString, std::vector<Einpassung>> eingepasst;
    // The width of each text measured while fitting names, by its type: fitting a long name into
    // many widths measures the same words and lines again and again, and shaping text costs most.
    mutable std::unordered_map<QString, std::unordered_map<QString, double>> breiten;
    std::vector<QStringList> gesetztTeile;
    std::vector<bool> gesetztGanz;
};
Belegung *g_belegung = nullptr;
// While a branch's name is handed to DrawLabelCenter: the label carries its devices' cells.
bool g_zweigname = false;
// While a board's name or the name of the branch feeding it is handed to DrawLabelCenter: the free
// paper beneath its row (WartendesLabel::darunter).
QRectF g_darunter;
struct DarunterWaehrend {
    explicit DarunterWaehrend(const QRectF &r) { g_darunter = r; }
    ~DarunterWaehrend() { g_darunter = QRectF(); }
    DarunterWaehrend(const DarunterWaehrend &) = delete;
    DarunterWaehrend &operator=(const DarunterWaehrend &) = delete;
};
// While the walk lays out an element: the x of the bar of the nearest board before it whose bar goes
// on below (a further output follows), or none.
std::optional<float> g_schieneDavor;
constexpr double kLabelAbstand = 3; // pixels between two texts
// How far above or below its piece's rows a label of a printed section may stand (pixels of 60 a
// cell): its element reaches a cell beyond the row it is drawn in (a branch's name stands over
// its devices), the name a cell beyond that, on up to four lines of the sheet's 12-point type.
constexpr double kReichweite = 5 * 60;

// A section is put out piece by piece, and a label near a piece's edge reaches into its neighbour.
// So that it keeps clear of the neighbour's symbols too, a first pass over the whole section only
// records where the symbols put ink; each piece of the output pass then sees these and the labels
// of the pieces put out before it. Areas in pixels of the whole section.
struct AbschnittBelegung {
    const clsNetz *netz = nullptr;
    bool vorlauf = false; // the pass that records the symbols and draws no label
    QRectF stueck;        // the current piece in the section
    // The paper the section is put on and its title block (Belegung::papier, ::gesperrt).
    std::optional<QRectF> papier;
    std::vector<QRectF> gesperrt;
    // The one record of what the section's pieces have taken (the symbols' ink of the first pass,
    // the labels each piece has placed), with the element each area belongs to.
    Flaechen belegt;
    void Hinzu(const QRectF &f, qint32 element) { belegt.push_back(f, element); }
};
AbschnittBelegung *g_abschnitt = nullptr;
AbschnittBelegung *AbschnittVon(const clsNetz *netz)
{
    return g_abschnitt && g_abschnitt->netz == netz ? g_abschnitt : nullptr;
}

Belegung *BelegungVon(const clsNetz *netz) { return g_belegung && g_belegung->netz == netz ? g_belegung : nullptr; }

// The piece whose symbols the walk records now; nullptr when it draws no piece or they are known.
Belegung *SymbolBelegungVon(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b && b->symbole ? b : nullptr;
}

void Belegen(const clsNetz *netz, const QRectF &r)
{
    if (Belegung *b = SymbolBelegungVon(netz))
        b->flaechen.push_back(r, b->element);
}

// The ink of the picture e has just drawn into its cell at (xs, ys) (piece pixels) is taken: a
// device's rating and mark, a cable's texts, a load's count, and every wire, rail and bar stroke.
void TinteBelegen(const clsNetz *netz, clsNetzElement &e, double xs, double ys, double zelle)
{
    if (!SymbolBelegungVon(netz))
        return;
    for (const QRectF &r : SymbolFlaechen(e, xs, ys, zelle))
        Belegen(netz, r);
}

// What may lie across the bands of one search, gathered once in order of their left edges: the
// record's areas around the bands (each counts for a band only where it meets what the band asks
// the record for) and the other areas FreieStrecken keeps clear of. A search tries dozens of bands
// over the same few cells; each takes from these what it would have asked for, already in order.
class Streifen {
public:
    Streifen(const Belegung &b, const std::vector<QRectF> &meiden, const QRectF &bereich) : m_bereich(bereich)
    {
        const auto nimm = [&](const QRectF &f, bool ausDemRecord) {
            m_r.push_back({f.left(), f.top(), f.right(), f.bottom(), ausDemRecord});
        };
        b.flaechen.Abfrage(bereich, [&](const QRectF &f, qint32) { nimm(f, true); });
        for (const QRectF &f : b.vorbehalte)
            if (!f.isEmpty())
                nimm(f, false);
        for (const auto *v : {&meiden, &b.gesperrt})
            for (const QRectF &f : *v)
                nimm(f, false);
        std::stable_sort(m_r.begin(), m_r.end(), [](const Flaeche &x, const Flaeche &y) {
            return std::pair(x.links, x.rechts) < std::pair(y.links, y.rechts);
        });
    }
    // Calls f(left, top, right, bottom) for every area of the record meeting frage (edges touching
    // count, as Flaechen::Abfrage does) and every other area, in order of their left edges, where
    // frage lies within what was gathered; false where it does not.
    template <class F> bool Abfrage(const QRectF &frage, F &&f) const
    {
        if (!m_bereich.contains(frage))
            return false;
        const double l = frage.left(), o = frage.top(), r = frage.right(), u = frage.bottom();
        for (const Flaeche &a : m_r)
            if (!a.ausDemRecord || (a.oben <= u && a.unten >= o && a.links <= r && a.rechts >= l))
                f(a.links, a.oben, a.rechts, a.unten);
        return true;
    }

private:
    // An area by its edges (as QRectF gives them).
    struct Flaeche {
        double links, oben, rechts, unten;
        bool ausDemRecord;
    };
    QRectF m_bereich;
    std::vector<Flaeche> m_r;
};

// The stretches of [links, rechts] that nothing taken covers in the band [oben, unten], kept
// kLabelAbstand clear of what lies beside, above or below it (streifen, where given, holds what
// the band may meet, gathered for the search it belongs to).
std::vector<std::pair<double, double>> FreieStrecken(const Belegung &b, double oben, double unten, double links,
                                                     double rechts, const std::vector<QRectF> &meiden = {},
                                                     const Streifen *streifen = nullptr)
{
    if (b.papier) {
        // Nothing beyond the paper's edge or over its frame line.
        const QRectF innen = b.papier->adjusted(kLabelAbstand, kLabelAbstand, -kLabelAbstand, -kLabelAbstand);
        if (oben < innen.top() || unten > innen.bottom())
            return {};
        links = std::max(links, innen.left());
        rechts = std::min(rechts, innen.right());
        if (rechts <= links)
            return {};
    }
    std::vector<std::pair<double, double>> belegt;
    const auto kanten = [&](double l, double o, double r, double u) {
        if (u + kLabelAbstand > oben && o - kLabelAbstand < unten && r + kLabelAbstand > links && l - kLabelAbstand < rechts)
            belegt.emplace_back(l - kLabelAbstand, r + kLabelAbstand);
    };
    const auto pruefe = [&](const QRectF &f) { kanten(f.left(), f.top(), f.right(), f.bottom()); };
    const QRectF frage(QPointF(links - kLabelAbstand, oben - kLabelAbstand),
                       QPointF(rechts + kLabelAbstand, unten + kLabelAbstand));
    if (!streifen || !streifen->Abfrage(frage, kanten)) {
        b.flaechen.Abfrage(frage, [&](const QRectF &f, qint32) { pruefe(f); });
        for (const QRectF &f : b.vorbehalte)
            if (!f.isEmpty())
                pruefe(f);
        for (const QRectF &f : meiden)
            pruefe(f);
        for (const QRectF &f : b.gesperrt)
            pruefe(f);
    }
    // From the gathered areas they come in order already (but for rounding).
    if (!std::is_sorted(belegt.begin(), belegt.end()))
        std::sort(belegt.begin(), belegt.end());
    std::vector<std::pair<double, double>> frei;
    double x = links;
    for (const auto &[l, r] : belegt) {
        if (l > x)
            frei.emplace_back(x, std::min(l, rechts));
        x = std::max(x, r);
        if (x >= rechts)
            break;
    }
    if (x < rechts)
        frei.emplace_back(x, rechts);
    return frei;
}

// One place a label could take: its lines, its box and how far it lies from where it wants to be.
struct LabelPlatz {
    QStringList teile;
    QRectF box;
    double weg = 0;
    bool ganz = false;
};

// The width of a text in the type of fm as fm measures it, each text measured once per piece
// (Belegung::breiten).
kxp::TextBreiteMessung Messung(const Belegung &b, const QString &schrift, const QFontMetricsF &fm)
{
    auto *bekannt = &b.breiten[schrift];
    return [bekannt, &fm](const QString &t) {
        auto it = bekannt->find(t);
        if (it == bekannt->end())
            it = bekannt->emplace(t, fm.horizontalAdvance(t)).first;
        return it->second;
    };
}

// text fitted into breite on at most zeilen lines (kxp::TextEinpassen; with nurGanz
// kxp::TextEinpassenWennGanz, nothing where the text cannot come out whole). Fitting compares the
// widths of the texts it measures with breite and nothing else, so its lines are the same for every
// width on the same side of each of those widths: each fit is made once per piece and kept for the
// widths between the widest measured text within breite and the narrowest beyond it. A name tried
// in band after band and stretch after stretch is fitted a few times instead of once per width.
const std::optional<QStringList> &Eingepasst(const Belegung &b, const QString &schrift, const QFontMetricsF &fm,
                                             const QString &text, double breite, int zeilen, bool nurGanz)
{
    // A width that is no number has its one fit of its own.
    const bool keineZahl = std::isnan(breite);
    QString schluessel;
    schluessel.reserve(schrift.size() + text.size() + 3);
    schluessel.append(schrift)
        .append(QChar((nurGanz ? 0xE100 : 0xE000) + (keineZahl ? 1 : 0)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) >> 16)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) & 0xFFFF)))
        .append(text);
    std::vector<Belegung::Einpassung> &bekannt = b.eingepasst[schluessel];
    if (keineZahl && !bekannt.empty())
        return bekannt.front().teile;
    auto it = std::upper_bound(bekannt.begin(), bekannt.end(), breite,
                               [](double w, const Belegung::Einpassung &e) { return w < e.von; });
    if (!keineZahl && it != bekannt.begin() && breite < std::prev(it)->bis)
        return std::prev(it)->teile;
    const kxp::TextBreiteMessung messung = Messung(b, schrift, fm);
    double von = -std::numeric_limits<double>::infinity(), bis = std::numeric_limits<double>::infinity();
    const kxp::TextBreiteMessung gemessen = [&](const QString &t) {
        const double w = messung(t);
        if (w <= breite)
            von = std::max(von, w);
        else
            bis = std::min(bis, w);
        return w;
    };
    std::optional<QStringList> teile = nurGanz ? kxp::TextEinpassenWennGanz(text, gemessen, breite, zeilen)
                                               : kxp::TextEinpassen(text, gemessen, breite, zeilen);
    it = bekannt.insert(it, Belegung::Einpassung{von, bis, std::move(teile)});
    return it->teile;
}

// The label's text fitted into breite on at most zeilen lines.
const QStringList &Eingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double breite,
                              int zeilen)
{
    return *Eingepasst(b, l.schriftSchluessel, fm, l.text, breite, zeilen, false);
}

// Whether the label's text fits whole into breite on at most zeilen lines: its lines then (else nothing).
std::optional<QStringList> GanzEingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          const QString &ganz, double breite, int zeilen)
{
    const std::optional<QStringList> &teile = Eingepasst(b, l.schriftSchluessel, fm, l.text, breite, zeilen, true);
    if (teile && teile->join(QLatin1Char(' ')) == ganz)
        return teile;
    return std::nullopt;
}

// The label's place in the free stretch [li, re] of the band whose top is oben (with nurGanz only
// where it stands there whole).
std::optional<LabelPlatz> PlatzIn(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double li,
                                  double re, double oben, int zeilen, const QString &ganz, bool nurGanz)
{
    LabelPlatz p;
    // The same name is fitted into stretches of the same width again and again (band after band):
    // each fit is made once per piece, to the whole pixel.
    if (nurGanz) {
        std::optional<QStringList> teile = GanzEingepasst(b, l, fm, ganz, std::floor(re - li), zeilen);
        if (!teile)
            return std::nullopt;
        p.teile = std::move(*teile);
        p.ganz = true;
    } else {
        p.teile = Eingepasst(b, l, fm, std::floor(re - li), zeilen);
        p.ganz = p.teile.join(QLatin1Char(' ')) == ganz;
    }
    const kxp::TextBreiteMessung messung = Messung(b, l.schriftSchluessel, fm);
    double breite = 0;
    for (const QString &t : p.teile)
        breite = std::max(breite, messung(t));
    const double hoehe = fm.lineSpacing() * static_cast<double>(p.teile.size());
    double x = 0;
    if (l.art == LabelArt::Links) {
        x = std::max(li, l.anker);
        p.weg = x - l.anker;
    } else {
        x = std::clamp(l.anker - breite / 2, li, std::max(li, re - breite));
        p.weg = std::abs(x + breite / 2 - l.anker);
    }
    // A board's label stands on its foot, the others hang from their top.
    const double y = l.art == LabelArt::Verteiler ? oben + zeilen * fm.lineSpacing() - hoehe : oben;
    p.box = QRectF(x, y, breite, hoehe);
    return p;
}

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

// The gap between two boxes (0 where they meet).
double Luecke(const QRectF &a, const QRectF &e)
{
    const double dx = std::max({0.0, e.left() - a.right(), a.left() - e.right()});
    const double dy = std::max({0.0, e.top() - a.bottom(), a.top() - e.bottom()});
    // Side by side or one above the other the gap is the one distance (as hypot gives it exactly).
    if (dx == 0 || dy == 0)
        return dx + dy;
    return std::hypot(dx, dy);
}

// How far a label's box lies from what it names; a line more counts half a line further.
double Abstand(const QRectF &box, const QRectF &element, int zeilen, double zeile)
{
    return Luecke(box, element) + (zeilen - 1) * zeile / 2;
}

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

// What is taken across a row of boxes of one height: of every taken area that reaches into the
// row's band (the boxes with the gap kept between two texts), the stretch it covers across, merged
// where they meet and in order. A box of the row is clear of them where its stretch with the gap
// lies in none of them.
class Sperren {
public:
    // The stretches across of the areas reaching into the row's band, in order of their left ends,
    // and those whose left edge lies right of their right one.
    Sperren(std::vector<std::pair<double, double>> strecken, std::vector<std::pair<double, double>> verkehrt)
        : m_strecken(std::move(strecken)), m_verkehrt(std::move(verkehrt))
    {
        Vereinen();
    }
    // Whether a stretch of breite between two of them (or beyond them all) lies anywhere within
    // [von, bis]: where none does, no box of that width between von and bis is clear (a pixel's
    // margin for rounding).
    bool Luecke(double von, double bis, double breite) const
    {
        if (!m_verkehrt.empty())
            return true;
        double x = von;
        for (const auto &s : m_strecken) {
            if (s.second < von)
                continue;
            if (s.first > bis)
                break;
            if (s.first - x >= breite - 1)
                return true;
            x = std::max(x, s.second);
        }
        return bis - x >= breite - 1;
    }
    // Where one of the merged stretches lies across (links, rechts): its right end, up to which
    // every box beginning further right but left of it is taken too (nothing where none does).
    std::optional<double> GesperrtBis(double links, double rechts) const
    {
        const auto it = std::upper_bound(m_strecken.begin(), m_strecken.end(), links,
                                         [](double x, const std::pair<double, double> &s) { return x < s.second; });
        if (it != m_strecken.end() && it->first < rechts)
            return it->second;
        return std::nullopt;
    }
    // Whether none of them lies across (links, rechts): none begins left of rechts and ends right of
    // links.
    bool Frei(double links, double rechts) const
    {
        const auto it = std::upper_bound(m_strecken.begin(), m_strecken.end(), links,
                                         [](double x, const std::pair<double, double> &s) { return x < s.second; });
        return (it == m_strecken.end() || it->first >= rechts) &&
               std::none_of(m_verkehrt.begin(), m_verkehrt.end(),
                            [&](const std::pair<double, double> &s) { return s.first < rechts && s.second > links; });
    }

private:
    void Vereinen()
    {
        std::vector<std::pair<double, double>> vereint;
        for (const auto &s : m_strecken) {
            if (!vereint.empty() && s.first <= vereint.back().second)
                vereint.back().second = std::max(vereint.back().second, s.second);
            else
                vereint.push_back(s);
        }
        m_strecken = std::move(vereint);
    }
    std::vector<std::pair<double, double>> m_strecken;
    // Areas whose left edge lies right of their right one (none in practice), asked one by one.
    std::vector<std::pair<double, double>> m_verkehrt;
};

// The areas besides the record that no label's box may meet: the places held for other names, the
// paper's title block and what the label keeps clear of (empty ones count for nothing).
template <class F> void Gesperrt(const Belegung &b, const WartendesLabel &l, F &&f)
{
    for (const auto *v : {&b.vorbehalte, &b.gesperrt, &l.meiden})
        for (const QRectF &r : *v)
            if (!r.isEmpty())
                f(r);
}

// Whether the box is clear of everything taken (by the gap kept between two texts) and on the paper.
// reihe holds what is taken across the row of boxes of the box's height (gathered once for the row,
// with the areas Gesperrt gives).
bool Frei(const Belegung &b, const QRectF &box, const Sperren &reihe)
{
    if (b.papier && !b.papier->adjusted(kLabelAbstand, kLabelAbstand, -kLabelAbstand, -kLabelAbstand).contains(box))
        return false;
    const QRectF g = box.adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
    return reihe.Frei(g.left(), g.right());
}

// Whether a name in box stands at its own element, so that a reader pairs it with that element and
// no other: within a cell of the element's ink (or of where it wants to stand); nearer to that
// ink than to any ink or name of another element; nothing of another element in the rectangle
// between it and the nearest of that ink; a branch's name within its branch's row.
bool AmEigenenElement(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R)
{
    QRectF naechste = l.elementBox;
    double luecke = Luecke(box, naechste);
    if (l.element >= 0)
        b.flaechen.Abfrage(box.adjusted(-R, -R, R, R), [&](const QRectF &f, qint32 e) {
            if (e != l.element)
                return;
            if (const double d = Luecke(box, f); d < luecke) {
                luecke = d;
                naechste = f;
            }
        });
    if (luecke > R)
        return false;
    if (!l.zellen.isEmpty()) {
        // Its row: its middle from half a cell above its devices' cells to their foot, as far as
        // they reach and half a cell beyond.
        const QRectF zeile = l.zellen.adjusted(-R / 2, -R / 2, R / 2, 0);
        if (!zeile.contains(box.center()))
            return false;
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
        if (l.element < 0 || e != l.element)
            fremd(f);
    });
    for (const QRectF &f : b.vorbehalte)
        if (!f.isEmpty() && f.intersects(such))
            fremd(f);
    return amElement;
}

// The place of the label in its room clear of everything taken: whole where it fits whole, else
// the one that keeps the most of it (nothing when nothing of it fits; with nurGanz, nothing when
// it fits nowhere whole).
// Every place beyond the stretch around its anchor (and with amElement every place) stands at the
// label's own element (AmEigenenElement).
std::optional<LabelPlatz> PlatzSuchen(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                      const QString &ganz, bool nurGanz = false, bool amElement = false)
{
    const double ls = fm.lineSpacing();
    // Bands from where the label wants to stand up and down in steps of a 24th of a cell, up to
    // half a cell: the nearer one first, upwards before downwards.
    const double schritt = std::max(1.0, R / 24.0);
    // A label of several lines may go up further, as long as its last line stays within the
    // bands a one-line label may take.
    const int mehrHoch =
        l.art == LabelArt::Verteiler ? 0 : static_cast<int>(std::ceil((std::max(1, l.zeilen) - 1) * ls / schritt));
    const int hoechstensHoch = 12 + mehrHoch;
    std::vector<double> versatz{0};
    for (int i = 1; i <= hoechstensHoch; ++i) {
        versatz.push_back(-i * schritt);
        if (i <= 12)
            versatz.push_back(i * schritt);
    }
    const auto zuHoch = [&](double dy, int zeilen) {
        return l.art != LabelArt::Verteiler && dy < -(12 * schritt + (zeilen - 1) * ls) - 1e-9;
    };
    const auto bandOben = [&](double dy, int zeilen) {
        return l.art == LabelArt::Verteiler ? l.oben + ls - zeilen * ls + dy : l.oben + dy;
    };
    // A name that does not fit its whole room is shortened wherever it stands: then the place
    // that keeps the most of it is sought, and the search ends at a place that keeps as much as
    // the whole room does.
    const QString &schrift = l.schriftSchluessel;
    const bool ganzMoeglich = GanzEingepasst(b, l, fm, ganz, l.rechts - l.links, std::max(1, l.zeilen)).has_value();
    if (nurGanz && !ganzMoeglich)
        return std::nullopt;
    const qsizetype hoechstens =
        ganzMoeglich ? ganz.size() : Eingepasst(b, l, fm, l.rechts - l.links, 1).value(0).size();
    // A stretch narrower on all the lines together than the name's words holds it nowhere whole:
    // only a one-line place that may be shortened is fitted there (fitting text costs most).
    const double voll = Messung(b, schrift, fm)(ganz), leer = fm.horizontalAdvance(QLatin1Char(' '));
    std::optional<LabelPlatz> gewaehlt, notfall;
    qsizetype notfallZeichen = -1;
    const auto merkeNotfall = [&](const LabelPlatz &p) {
        QString t = p.teile.value(0);
        if (t.endsWith(QChar(0x2026)))
            t.chop(1);
        if (t.size() > notfallZeichen) {
            notfallZeichen = t.size();
            notfall = p;
        }
    };
    const auto genug = [&] { return gewaehlt || (!ganzMoeglich && notfallZeichen + 1 >= hoechstens); };
    // First in the stretch around its anchor: across its room as the lines need, in the bands
    // from the nearest on. Only then beyond what lies between the anchor and a free stretch.
    // A board's label stands on as few lines as its bands allow: stacked higher it would take the
    // band of the names over the devices beside its bar.
    const int zeilenMax = ganzMoeglich ? std::max(1, l.zeilen) : 1;
    const bool wenigeZeilen = l.art == LabelArt::Verteiler;
    const int stufen = wenigeZeilen ? zeilenMax : 1;
    // The free stretches of each band, found once for both passes (around the anchor, beyond it).
    std::vector<std::optional<std::vector<std::pair<double, double>>>> strecken(versatz.size() *
                                                                               static_cast<size_t>(zeilenMax + 1));
    // What is taken across all of these bands, asked of the record once.
    std::optional<Streifen> streifen;
    const auto umher = [&]() -> const Streifen & {
        if (!streifen) {
            double oben = std::numeric_limits<double>::max(), unten = std::numeric_limits<double>::lowest();
            for (const double dy : versatz)
                for (int zeilen = 1; zeilen <= zeilenMax; ++zeilen) {
                    oben = std::min(oben, bandOben(dy, zeilen));
                    unten = std::max(unten, bandOben(dy, zeilen) + zeilen * ls);
                }
            streifen.emplace(b, l.meiden,
                             QRectF(QPointF(l.links - 2 * kLabelAbstand, oben - 2 * kLabelAbstand),
                                    QPointF(l.rechts + 2 * kLabelAbstand, unten + 2 * kLabelAbstand)));
        }
        return *streifen;
    };
    for (int stufe = 1; stufe <= stufen && !genug(); ++stufe) {
        const int zeilenVon = wenigeZeilen ? stufe : 1, zeilenBis = wenigeZeilen ? stufe : zeilenMax;
        for (int umweg = 0; umweg <= 1 && !genug(); ++umweg)
            for (size_t v = 0; v < versatz.size(); ++v) {
                const double dy = versatz[v];
                for (int zeilen = zeilenVon; zeilen <= zeilenBis && !genug(); ++zeilen) {
                    const double oben = bandOben(dy, zeilen);
                    if (zuHoch(dy, zeilen))
                        continue;
                    auto &frei = strecken[v * static_cast<size_t>(zeilenMax + 1) + static_cast<size_t>(zeilen)];
                    if (!frei)
                        frei = FreieStrecken(b, oben, oben + zeilen * ls, l.links, l.rechts, l.meiden, &umher());
                    std::optional<LabelPlatz> bester;
                    for (const auto &[li, re] : *frei) {
                        const bool umAnker = li <= l.anker && l.anker <= re;
                        if (umAnker == (umweg == 1) || re - li < 1)
                            continue;
                        if ((re - li) * zeilen < voll - zeilen * leer - 1 && (zeilen != 1 || nurGanz))
                            continue;
                        // Only a whole place counts where a shortened one is not kept as the last resort.
                        const std::optional<LabelPlatz> platz =
                            PlatzIn(b, l, fm, li, re, oben, zeilen, ganz, nurGanz || zeilen != 1);
                        if (!platz)
                            continue;
                        const LabelPlatz &p = *platz;
                        if (p.box.left() > l.anfangBis)
                            continue;
                        if ((amElement || umweg == 1) && !AmEigenenElement(b, l, p.box, R))
                            continue;
                        if (p.ganz && (!bester || p.weg < bester->weg))
                            bester = p;
                        else if (!p.ganz && zeilen == 1 && !nurGanz)
                            merkeNotfall(p);
                    }
                    gewaehlt = bester;
                }
                if (genug())
                    break;
            }
    }
    return gewaehlt ? gewaehlt : notfall;
}

// The kinds of place a name may take, each at its own element, tried in this order (ErsteLabels,
// LabelsPlatzieren):
//   1. ImEigenenRaum: where it wants to stand, in its own room (beside it, up or down by at most
//      half a cell), on as many lines as the room allows;
//   2. GanzImWeiterenRaum: whole in its wider rooms (over all its own cells, then along its row);
//   3. GanzUnterDemKnoten: whole in the free paper beneath its row, left of its board's bar;
//   4. GanzRundum: whole around its element, above, beside or below it, on up to four lines;
//   5. shortened with "…" at the place its own room gives it.
// Every place beyond the stretch around its anchor stands at its own element (AmEigenenElement):
// no search moves a name beside another element.

// Its place in its own room (1.): whole where the room holds it whole, else the one that keeps the
// most of it (with nurGanz: nothing then).
std::optional<LabelPlatz> ImEigenenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                        const QString &ganz, bool nurGanz = false)
{
    return PlatzSuchen(b, l, R, fm, ganz, nurGanz);
}

// The first place whole in one of the rooms [von, bis) of the label's wider rooms.
std::optional<LabelPlatz> GanzImWeiterenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                         const QString &ganz, size_t von, size_t bis)
{
    for (size_t i = von; i < std::min(bis, l.weitere.size()); ++i) {
        WartendesLabel breiter = l;
        breiter.links = l.weitere[i].first;
        breiter.rechts = l.weitere[i].second;
        if (l.art == LabelArt::Verteiler)
            breiter.anfangBis = l.rechts;
        if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true))
            return p;
        if (l.art != LabelArt::Verteiler || !l.obenFrei)
            continue;
        // Higher up in the free paper above the page's first row, half a cell at a time, nothing
        // over the paper's top.
        breiter.meiden.push_back(QRectF(breiter.links, *l.obenFrei - 4 * R, breiter.rechts - breiter.links, 4 * R));
        for (double oben = l.oben - R / 2; oben + R / 2 >= *l.obenFrei; oben -= R / 2) {
            breiter.oben = oben;
            if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true))
                return p;
        }
    }
    return std::nullopt;
}

// The first place whole beneath the label's row (WartendesLabel::darunter), on up to three lines
// from the top down: a branch's name centred under its devices as far as the room allows, a board's
// name ending at its bar.
std::optional<LabelPlatz> GanzUnterDemKnoten(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                       const QString &ganz)
{
    const QRectF &d = l.darunter;
    if (d.isEmpty())
        return std::nullopt;
    WartendesLabel u = l;
    u.art = LabelArt::Mitte;
    u.anker = l.art == LabelArt::Verteiler ? d.right() : std::clamp(l.anker, d.left(), d.right());
    u.links = d.left();
    u.rechts = d.right();
    u.zeilen = 3;
    u.weitere.clear();
    u.anfangBis = std::numeric_limits<double>::max();
    // Nothing over the row's line, nothing below the room.
    u.meiden.push_back(QRectF(d.left(), d.top() - 2 * R, d.width(), 2 * R));
    u.meiden.push_back(QRectF(d.left(), d.bottom(), d.width(), 2 * R));
    // A name further down than a cell and a half below the row's line stands no longer at its element.
    for (double oben = d.top(); oben < std::min(d.bottom(), d.top() + 1.5 * R); oben += R / 2) {
        u.oben = oben;
        if (auto p = PlatzSuchen(b, u, R, fm, ganz, true, true))
            return p;
    }
    return std::nullopt;
}

// The shapes a name can take whole: on z = 1 to 4 lines the narrowest width that holds it.
std::vector<QStringList> Formen(const Belegung &b, const QString &schrift, const QFontMetricsF &fm, const QString &ganz)
{
    const auto ganzIn = [&](double breite, int zeilen) {
        const std::optional<QStringList> &teile = Eingepasst(b, schrift, fm, ganz, breite, zeilen, true);
        return teile && teile->join(QLatin1Char(' ')) == ganz;
    };
    const kxp::TextBreiteMessung messung = Messung(b, schrift, fm);
    std::vector<QStringList> formen;
    const double voll = messung(ganz) + 1;
    for (int z = 1; z <= 4; ++z) {
        if (!ganzIn(voll, z))
            continue;
        double schmal = 1, breit = voll;
        for (int i = 0; i < 14 && breit - schmal > 0.5; ++i) {
            const double mitte = (schmal + breit) / 2;
            (ganzIn(mitte, z) ? breit : schmal) = mitte;
        }
        const std::optional<QStringList> &passend = Eingepasst(b, schrift, fm, ganz, breit, z, true);
        if (!passend)
            continue;
        QStringList teile = *passend;
        if (formen.empty() || formen.back().size() < teile.size())
            formen.push_back(std::move(teile));
    }
    return formen;
}

// The nearest place around the label's element where it stands whole, clear of everything taken,
// on the paper and at its element (AmEigenenElement): boxes on one to four lines (each as narrow as
// its lines allow) above, right of, below and left of the element, no further than a cell from
// it, in steps of a quarter of a cell across and a twelfth up and down (a branch's name only over or
// under its devices or beside them on their line). Nothing where none is free.
std::optional<LabelPlatz> GanzRundum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                    const QString &ganz)
{
    const double zeile = fm.lineSpacing();
    const QRectF &element = l.elementBox;
    // The shapes it can take: on z lines the narrowest width that holds it whole (once per name
    // and type on a piece).
    const QString &schrift = l.schriftSchluessel;
    const QString schluessel = schrift + QLatin1Char('\n') + ganz;
    auto gemerkt = b.formen.find(schluessel);
    if (gemerkt == b.formen.end())
        gemerkt = b.formen.emplace(schluessel, Formen(b, schrift, fm, ganz)).first;
    const std::vector<QStringList> &formen = gemerkt->second;
    if (formen.empty())
        return std::nullopt;

    // Every free candidate with its distance; the nearest that stands at its element wins, on a tie
    // the one whose middle lies nearest to the element's (then the first: fewer lines, higher up).
    struct Kandidat {
        double weg, mitte;
        size_t form;
        QRectF box;
    };
    std::vector<Kandidat> kandidaten;
    // The rows of boxes (a shape at one height), and across each what is taken (the boxes with their
    // gap and a pixel more).
    struct Reihe {
        size_t form;
        double y, breite, hoehe;
        QRectF quer;
    };
    std::vector<Reihe> reihen;
    const double schritt = R / 4, hoch = R / 12;
    const kxp::TextBreiteMessung messung = Messung(b, schrift, fm);
    QRectF bereich;
    for (size_t f = 0; f < formen.size(); ++f) {
        double breite = 0;
        for (const QString &t : formen[f])
            breite = std::max(breite, messung(t));
        const double hoehe = zeile * static_cast<double>(formen[f].size());
        for (double y = element.top() - R - hoehe; y <= element.bottom() + R; y += hoch) {
            const double rand = kLabelAbstand + 1;
            const QRectF quer(QPointF(element.left() - R - breite - rand, y - rand),
                              QPointF(element.right() + R + breite + rand, y + hoehe + rand));
            reihen.push_back({f, y, breite, hoehe, quer});
            bereich = bereich.isNull() ? quer : bereich.united(quer);
        }
    }
    // What is taken around the element (asked of the record once) and what no label may meet, in
    // order of their left edges, each handed to the rows whose band (the boxes with their gap, as
    // Frei takes it) it reaches into: every row gets its stretches in order. A shape's rows follow
    // each other downwards, so the rows an area reaches are one run of them.
    std::vector<QRectF> nah;
    b.flaechen.Abfrage(bereich.adjusted(-1, -1, 1, 1), [&](const QRectF &f, qint32) { nah.push_back(f); });
    Gesperrt(b, l, [&](const QRectF &f) { nah.push_back(f); });
    std::stable_sort(nah.begin(), nah.end(), [](const QRectF &x, const QRectF &y) { return x.left() < y.left(); });
    struct Band {
        double oben, unten;
        std::vector<std::pair<double, double>> strecken, verkehrt;
    };
    std::vector<Band> baender;
    for (const Reihe &r : reihen) {
        const QRectF g = QRectF(0, r.y, r.breite, r.hoehe).adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
        baender.push_back({g.top(), g.bottom(), {}, {}});
    }
    for (size_t von = 0; von < reihen.size();) {
        size_t bis = von;
        while (bis < reihen.size() && reihen[bis].form == reihen[von].form)
            ++bis;
        const auto erste = baender.begin() + static_cast<std::ptrdiff_t>(von);
        const auto letzte = baender.begin() + static_cast<std::ptrdiff_t>(bis);
        for (const QRectF &f : nah) {
            auto a = std::partition_point(erste, letzte, [&](const Band &band) { return !(band.unten > f.top()); });
            const auto e = std::partition_point(a, letzte, [&](const Band &band) { return band.oben < f.bottom(); });
            for (; a != e; ++a)
                (f.left() <= f.right() ? a->strecken : a->verkehrt).emplace_back(f.left(), f.right());
        }
        von = bis;
    }
    // Every candidate is tried for being free first (most names crowded off their rooms find no
    // free place around them either), and only the free ones are put in order.
    for (size_t i = 0; i < reihen.size(); ++i) {
        const Reihe &r = reihen[i];
        const auto zeilen = static_cast<int>(formen[r.form].size());
        const Sperren belegt(std::move(baender[i].strecken), std::move(baender[i].verkehrt));
        // No stretch across the row wide enough for the box with its gaps: none of its boxes is free.
        if (!belegt.Luecke(element.left() - R - r.breite - kLabelAbstand, element.right() + R + r.breite + kLabelAbstand,
                           r.breite + 2 * kLabelAbstand))
            continue;
        // The boxes whose left edge with its gap lies before this are taken by one stretch.
        double gesperrtBis = -std::numeric_limits<double>::infinity();
        for (double x = element.left() - R - r.breite; x <= element.right() + R; x += schritt) {
            const QRectF box(x, r.y, r.breite, r.hoehe);
            const QRectF g = box.adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
            if (g.left() < gesperrtBis)
                continue;
            if (const auto bis = belegt.GesperrtBis(g.left(), g.right())) {
                gesperrtBis = *bis;
                continue;
            }
            // A branch's name reads as its row's where it stands over or under its devices or
            // beside them on their line: its middle within their columns or less than a quarter
            // of a cell from their line.
            const QPointF m = box.center();
            if (!l.zellen.isEmpty() && (m.x() < element.left() || m.x() > element.right()) &&
                std::abs(m.y() - element.center().y()) > R / 4)
                continue;
            const double weg = Abstand(box, element, zeilen, zeile);
            if (weg - (zeilen - 1) * zeile / 2 > R)
                continue;
            if (Frei(b, box, belegt))
                kandidaten.push_back({weg, 0, r.form, box});
        }
    }
    // Distances within the same pixel count as equal. The candidates are taken pixel by pixel of
    // distance; only the pixels reached before a place at the element is found are put in order.
    if (kandidaten.empty())
        return std::nullopt;
    std::vector<qint64> pixel(kandidaten.size());
    qint64 pixel0 = std::numeric_limits<qint64>::max(), pixel1 = std::numeric_limits<qint64>::min();
    for (size_t i = 0; i < kandidaten.size(); ++i) {
        pixel[i] = static_cast<qint64>(std::floor(kandidaten[i].weg));
        pixel0 = std::min(pixel0, pixel[i]);
        pixel1 = std::max(pixel1, pixel[i]);
    }
    // The candidates grouped by their pixel, each group in the order they were made.
    std::vector<size_t> beginn(static_cast<size_t>(pixel1 - pixel0) + 2, 0);
    for (const qint64 p : pixel)
        ++beginn[static_cast<size_t>(p - pixel0) + 1];
    for (size_t g = 1; g < beginn.size(); ++g)
        beginn[g] += beginn[g - 1];
    std::vector<quint32> folge(kandidaten.size());
    {
        std::vector<size_t> naechster(beginn.begin(), beginn.end() - 1);
        for (size_t i = 0; i < kandidaten.size(); ++i)
            folge[naechster[static_cast<size_t>(pixel[i] - pixel0)]++] = static_cast<quint32>(i);
    }
    for (size_t g = 0; g + 1 < beginn.size(); ++g) {
        const auto von = folge.begin() + static_cast<std::ptrdiff_t>(beginn[g]);
        const auto bis = folge.begin() + static_cast<std::ptrdiff_t>(beginn[g + 1]);
        // Within a pixel the middle nearest to the element's first, then the one made first.
        for (auto i = von; i != bis; ++i) {
            const QPointF d = kandidaten[*i].box.center() - element.center();
            kandidaten[*i].mitte = std::hypot(d.x(), d.y());
        }
        std::stable_sort(von, bis, [&](quint32 a, quint32 b) { return kandidaten[a].mitte < kandidaten[b].mitte; });
        for (auto i = von; i != bis; ++i) {
            const Kandidat &k = kandidaten[*i];
            if (AmEigenenElement(b, l, k.box, R))
                return LabelPlatz{formen[k.form], k.box, k.weg, true};
        }
    }
    return std::nullopt;
}

// Gives the label its place; the labels that follow keep clear of it. It is drawn with the others
// once every label of the piece has its place (LabelsZeichnen).
void LabelZeichnen(Belegung &b, const WartendesLabel &l, const LabelPlatz &p, QPainter &)
{
    b.gesetzt.emplace_back(l, p.box);
    b.gesetztTeile.push_back(p.teile);
    b.gesetztGanz.push_back(p.ganz);
    b.flaechen.push_back(p.box, l.element);
}

void LabelsZeichnen(const Belegung &b, QPainter &dc)
{
    for (size_t i = 0; i < b.gesetzt.size(); ++i) {
        const auto &[l, box] = b.gesetzt[i];
        dc.save();
        dc.setFont(l.schrift);
        dc.setPen(l.farbe);
        dc.drawText(box.adjusted(-1, 0, 1, 0), (l.art == LabelArt::Links ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop,
                    b.gesetztTeile[i].join(QLatin1Char('\n')));
        dc.restore();
    }
}

// A place that keeps nothing of the name but the mark is none.
bool OhneText(const std::optional<LabelPlatz> &p)
{
    return !p || p->teile.isEmpty() || p->teile.join(QString()).remove(QChar(0x2026)).trimmed().isEmpty();
}

// Where no free stretch is left in the label's own room, its name still stands at its element:
// shortened to one line of its room where it wants to stand.
LabelPlatz NotPlatz(const WartendesLabel &l, const QFontMetricsF &fm)
{
    LabelPlatz p;
    const double breite = l.art == LabelArt::Links ? l.rechts - l.anker : l.rechts - l.links;
    p.teile = {kxp::ZeileEinpassen(l.text.simplified(), fm, std::max(breite, fm.horizontalAdvance(QChar(0x2026))))};
    const double b = fm.horizontalAdvance(p.teile[0]);
    const double x =
        l.art == LabelArt::Links ? l.anker : std::clamp(l.anker - b / 2, l.links, std::max(l.links, l.rechts - b));
    p.box = QRectF(x, l.oben, b, fm.lineSpacing());
    p.ganz = p.teile[0] == l.text.simplified();
    return p;
}

// Places a label that its own room holds whole (true), or shortened when it may not wait; a label
// with wider rooms (or with warten) that its own room holds nowhere whole waits (false).
bool LabelSetzen(Belegung &b, const WartendesLabel &l, double R, QPainter &dc, bool warten = false)
{
    const QFontMetricsF fm(l.schrift, dc.device());
    const QString ganz = l.text.simplified();
    if (ganz.isEmpty())
        return true;
    warten = warten || !l.weitere.empty() || !l.darunter.isEmpty();
    std::optional<LabelPlatz> p = ImEigenenRaum(b, l, R, fm, ganz, warten);
    if (!p && warten)
        return false;
    if (!p || !p->ganz)
        if (auto umher = GanzRundum(b, l, R, fm, ganz))
            p = umher;
    LabelZeichnen(b, l, OhneText(p) ? NotPlatz(l, fm) : *p, dc);
    return true;
}

// The ink of a picture played into a cell of n pixels at (0, 0), as SymbolFlaechen gives it.
std::vector<QRectF> SymbolTinte(const kxp::MFPicture &bild, int n)
{
    std::vector<QRectF> f;
    const int rand = n / 2, g = n + 2 * rand;
    QImage raster(g, g, QImage::Format_ARGB32_Premultiplied);
    raster.fill(Qt::transparent);
    {
        QPainter p(&raster);
        bild.Play(p, QRectF(rand, rand, n, n));
    }
    const int streifen = std::max(1, n / 48);
    for (int y0 = 0; y0 < g; y0 += streifen) {
        int links = g, rechts = -1;
        for (int yy = y0; yy < std::min(g, y0 + streifen); ++yy) {
            const auto *z = reinterpret_cast<const QRgb *>(raster.constScanLine(yy));
            for (int xx = 0; xx < g; ++xx)
                if (qAlpha(z[xx]) > 48) {
                    links = std::min(links, xx);
                    rechts = std::max(rechts, xx);
                }
        }
        if (rechts < links)
            continue;
        const QRectF r(links - rand, y0 - rand, rechts - links + 1.0, std::min(streifen, g - y0));
        // A strip as wide as the one above it joins it.
        if (!f.empty() && f.back().left() == r.left() && f.back().right() == r.right() && f.back().bottom() == r.top())
            f.back().setBottom(r.bottom());
        else
            f.push_back(r);
    }
    return f;
}

// What identifies a picture's drawing: its frame and its commands.
QByteArray BildSchluessel(const kxp::MFPicture &bild, int n)
{
    QByteArray k;
    QDataStream d(&k, QIODevice::WriteOnly);
    d << n << bild.Rahmen;
    for (const kxp::MFBefehl &b : bild.Befehle) {
        d << static_cast<qint32>(b.art) << b.farbe << b.stil << b.breite << b.modus << b.hoehe << b.fett << b.vertikal
          << b.flags << b.text << static_cast<quint32>(b.punkte.size());
        for (const QPoint &p : b.punkte)
            d << p;
    }
    return k;
}

// Load name on the diagram: longer than 100 characters, its first 25 and "..".
QString KurzName(const QString &name)
{
    return name.size() > 100 ? name.left(25) + QStringLiteral("..") : name;
}

} // namespace

std::vector<QRectF> kxpdiagramm::SymbolFlaechen(clsNetzElement &o, double x, double y, double zelle)
{
    const kxp::clsMFPic *mf = o.Metafile();
    const int n = static_cast<int>(std::lround(zelle));
    if (!mf || !mf->mfHandle() || n <= 0)
        return {};
    // A plan repeats the same few symbols (the same fuse, the same cable): each is rastered once.
    thread_local std::unordered_map<QByteArray, std::vector<QRectF>> bekannt;
    const QByteArray k = BildSchluessel(*mf->mfHandle(), n);
    auto it = bekannt.find(k);
    if (it == bekannt.end()) {
        if (bekannt.size() >= 4096)
            bekannt.clear();
        it = bekannt.emplace(k, SymbolTinte(*mf->mfHandle(), n)).first;
    }
    std::vector<QRectF> f = it->second;
    for (QRectF &r : f)
        r.translate(x, y);
    return f;
}

struct kxpdiagramm::PapierLabels::Daten {
    Belegung belegung;
    Belegung *vorher = nullptr;
};

kxpdiagramm::PapierLabels::PapierLabels(const clsNetz *netz) : m_d(std::make_unique<Daten>())
{
    m_d->belegung.netz = netz;
    m_d->belegung.eigner = this;
    m_d->vorher = g_belegung;
    g_belegung = &m_d->belegung;
    if (const AbschnittBelegung *a = AbschnittVon(netz); a && !a->vorlauf) {
        // The first pass recorded the symbols of the whole section, and the pieces put out before
        // this one their labels. The piece takes what of these lies in its rows and in the rows
        // around them as far as any of its searches can reach (a name stands no further than a
        // cell from its element, on up to four lines; a name beneath its row at most a cell below
        // its board's output), across the whole width of the section, in the piece's pixels.
        m_d->belegung.symbole = false;
        if (a->papier)
            m_d->belegung.papier = a->papier->translated(-a->stueck.topLeft());
        for (const QRectF &f : a->gesperrt)
            m_d->belegung.gesperrt.push_back(f.translated(-a->stueck.topLeft()));
        const QRectF umgebung(-1e9, a->stueck.top() - kReichweite, 2e9, a->stueck.height() + 2 * kReichweite);
        a->belegt.Abfrage(umgebung, [&](const QRectF &f, qint32 e) {
            m_d->belegung.flaechen.push_back(f.translated(-a->stueck.topLeft()), e);
        });
    }
}

kxpdiagramm::PapierLabels::~PapierLabels() { g_belegung = m_d->vorher; }

kxpdiagramm::PapierLabels *kxpdiagramm::PapierLabels::Von(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b ? b->eigner : nullptr;
}

void kxpdiagramm::PapierLabels::Belegen(const QRectF &r) { m_d->belegung.flaechen.push_back(r, m_d->belegung.element); }

qint32 kxpdiagramm::PapierLabels::Element(qint32 id)
{
    return std::exchange(m_d->belegung.element, id);
}

void kxpdiagramm::PapierLabels::Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt)
{
    m_d->belegung.papier = papier;
    m_d->belegung.gesperrt = gesperrt;
}

namespace {
// A walk that passes the same place twice (a board drawn once for each of its outputs) asks for
// the same label again: it is put on paper once.
void Einreihen(const Belegung &b, std::vector<WartendesLabel> &liste, WartendesLabel l)
{
    l.element = b.element;
    for (const WartendesLabel &w : liste)
        if (w.art == l.art && w.anker == l.anker && w.oben == l.oben && w.text == l.text)
            return;
    liste.push_back(std::move(l));
}
} // namespace

void kxpdiagramm::PapierLabels::VerteilerLabel(double xs, double oben, double R, const QString &text,
                                               const QFont &schrift, const QColor &farbe, double bisRechts,
                                               const QRectF &darunter, std::optional<double> obenFrei)
{
    // Up to three lines over the bar, from one cell left of the board's cell into its first output's;
    // where that holds it nowhere whole, on to the right up to bisRechts.
    std::vector<std::pair<double, double>> weitere;
    if (bisRechts > xs + 1.75 * R)
        weitere.emplace_back(xs - R, bisRechts);
    WartendesLabel l{LabelArt::Verteiler, xs + R / 2.0, oben, xs - R, xs + 1.75 * R, 3, std::move(weitere), 0, text,
                     schrift, farbe};
    l.darunter = darunter;
    l.obenFrei = obenFrei;
    Einreihen(m_d->belegung, m_d->belegung.verteiler, std::move(l));
}

void kxpdiagramm::PapierLabels::MittigesLabel(double mitte, double oben, double links, double rechts, int zeilen,
                                              const QString &text, const QFont &schrift, const QColor &farbe,
                                              std::vector<std::pair<double, double>> weitere, size_t eigene,
                                              const QRectF &zellen, const QRectF &darunter)
{
    WartendesLabel l{LabelArt::Mitte, mitte, oben, links, rechts, zeilen, std::move(weitere), eigene, text, schrift,
                     farbe, zellen};
    l.darunter = darunter;
    Einreihen(m_d->belegung, m_d->belegung.wartend, std::move(l));
}

void kxpdiagramm::PapierLabels::LinkesLabel(double xs, double oben, double rechts, int zeilen, const QString &text,
                                            const QFont &schrift, const QColor &farbe)
{
    Einreihen(m_d->belegung, m_d->belegung.wartend, {LabelArt::Links, xs, oben, xs, rechts, zeilen, {}, 0, text, schrift, farbe});
}

namespace {
// Placing the piece's labels (see LabelsSetzen): the names that hold their own rooms whole first,
// then those that stand whole over their own cells, then the boards' names that their own rooms
// hold whole. Each of the others (a board's name too) holds the place it takes shortened in its
// own room, so that no name reaching wider takes it. Then these reach wider, whole, or stand at
// their held places.

// The names placed before the boards' names: those their own rooms hold whole, then those that
// stand whole over their own cells. The others come back in order. Nothing of the boards' names
// counts here, so these places are the same in every run of the piece.
std::vector<WartendesLabel> ErsteLabels(Belegung &b, std::vector<WartendesLabel> alle, double R, QPainter &dc)
{
    std::vector<WartendesLabel> spaeter, rest;
    for (WartendesLabel &l : alle)
        if (!LabelSetzen(b, l, R, dc))
            spaeter.push_back(std::move(l));
    for (WartendesLabel &l : spaeter) {
        const QFontMetricsF fm(l.schrift, dc.device());
        if (const auto p = GanzImWeiterenRaum(b, l, R, fm, l.text.simplified(), 0, l.eigene))
            LabelZeichnen(b, l, *p, dc);
        else
            rest.push_back(std::move(l));
    }
    return rest;
}

// The boards' names and the names ErsteLabels gave back (rest), once those placed there stand.
void LabelsPlatzieren(Belegung &b, std::vector<WartendesLabel> rest, std::vector<WartendesLabel> verteiler, double R,
                      QPainter &dc)
{
    for (WartendesLabel &l : verteiler)
        if (!LabelSetzen(b, l, R, dc, true))
            rest.push_back(std::move(l));
    std::vector<std::pair<const WartendesLabel *, std::optional<LabelPlatz>>> gehalten;
    for (const WartendesLabel &l : rest) {
        const QFontMetricsF fm(l.schrift, dc.device());
        std::optional<LabelPlatz> p = ImEigenenRaum(b, l, R, fm, l.text.simplified());
        if (OhneText(p))
            p.reset();
        b.vorbehalte.push_back(p ? p->box : QRectF());
        gehalten.emplace_back(&l, std::move(p));
    }
    // The boards' names reach wider before the branches' names do.
    std::vector<size_t> folge;
    for (const bool verteilerZuerst : {true, false})
        for (size_t i = 0; i < gehalten.size(); ++i)
            if ((gehalten[i].first->art == LabelArt::Verteiler) == verteilerZuerst)
                folge.push_back(i);
    // Those that hold nowhere whole over their rows go beneath them where their boards leave paper
    // free: the branches' names first, nearest to their devices, then the boards' names.
    std::vector<size_t> darunter;
    const auto setzen = [&](size_t i, std::optional<LabelPlatz> p) {
        const WartendesLabel &l = *gehalten[i].first;
        b.vorbehalte[i] = QRectF();
        // Where none of its rooms holds it whole: the nearest free place around its element,
        // before it is shortened at the place it holds.
        if (!p && (!gehalten[i].second || !gehalten[i].second->ganz))
            p = GanzRundum(b, l, R, QFontMetricsF(l.schrift, dc.device()), l.text.simplified());
        if (!p)
            p = gehalten[i].second;
        LabelZeichnen(b, l, p ? *p : NotPlatz(l, QFontMetricsF(l.schrift, dc.device())), dc);
    };
    for (const size_t i : folge) {
        const WartendesLabel &l = *gehalten[i].first;
        const QFontMetricsF fm(l.schrift, dc.device());
        b.vorbehalte[i] = QRectF();
        std::optional<LabelPlatz> p = GanzImWeiterenRaum(b, l, R, fm, l.text.simplified(), l.eigene, l.weitere.size());
        if (!p && !l.darunter.isEmpty()) {
            b.vorbehalte[i] = gehalten[i].second ? gehalten[i].second->box : QRectF();
            darunter.push_back(i);
            continue;
        }
        setzen(i, std::move(p));
    }
    std::stable_partition(darunter.begin(), darunter.end(),
                          [&](size_t i) { return gehalten[i].first->art != LabelArt::Verteiler; });
    for (const size_t i : darunter) {
        const WartendesLabel &l = *gehalten[i].first;
        b.vorbehalte[i] = QRectF();
        setzen(i, GanzUnterDemKnoten(b, l, R, QFontMetricsF(l.schrift, dc.device()), l.text.simplified()));
    }
    b.vorbehalte.clear();
}
} // namespace

void kxpdiagramm::PapierLabels::LabelsSetzen(double R, QPainter &dc)
{
    // A label placed takes its room: the labels after it see it (LabelSetzen).
    Belegung &b = m_d->belegung;
    AbschnittBelegung *a = AbschnittVon(b.netz);
    if (a && a->vorlauf) {
        for (size_t i = 0; i < b.flaechen.size(); ++i)
            a->Hinzu(b.flaechen[i].translated(a->stueck.topLeft()), b.flaechen.Element(i));
        b.wartend.clear();
        b.verteiler.clear();
        return;
    }
    const size_t vorher = b.flaechen.size();
    std::vector<WartendesLabel> wartend = std::move(b.wartend);
    std::vector<WartendesLabel> verteiler = std::move(b.verteiler);
    b.wartend.clear();
    b.verteiler.clear();
    for (auto *liste : {&wartend, &verteiler})
        for (WartendesLabel &l : *liste) {
            l.elementBox = BenanntesElement(l, R, QFontMetricsF(l.schrift, dc.device()).lineSpacing());
            l.schriftSchluessel = l.schrift.key();
        }
    for (size_t i = 0; i < verteiler.size(); ++i)
        verteiler[i].verteilerNr = static_cast<int>(i);
    // No board's name stands over a branch's devices while that branch's name is not whole there:
    // where a run ends so, the board's name keeps clear of those cells (and of the band above them
    // in which the branch's name stands) in the next run. Each run can only add such areas, so the
    // runs end; a few are enough for the boards at the ends of a piece's branches.
    // What the boards' names do not count for is placed once for every run.
    b.flaechen.resize(vorher);
    b.vorbehalte.clear();
    b.gesetzt.clear();
    b.gesetztTeile.clear();
    b.gesetztGanz.clear();
    const std::vector<WartendesLabel> zurueck = ErsteLabels(b, std::move(wartend), R, dc);
    const size_t nachErsten = b.flaechen.size();
    const auto gesetzt = b.gesetzt;
    const auto gesetztTeile = b.gesetztTeile;
    const auto gesetztGanz = b.gesetztGanz;
    for (int lauf = 0; lauf < 4; ++lauf) {
        b.flaechen.resize(nachErsten);
        b.vorbehalte.clear();
        b.gesetzt = gesetzt;
        b.gesetztTeile = gesetztTeile;
        b.gesetztGanz = gesetztGanz;
        LabelsPlatzieren(b, zurueck, verteiler, R, dc);
        bool neu = false;
        for (const auto &[v, box] : b.gesetzt) {
            if (v.verteilerNr < 0)
                continue;
            for (size_t j = 0; j < b.gesetzt.size(); ++j) {
                const WartendesLabel &z = b.gesetzt[j].first;
                if (z.zellen.isEmpty() || b.gesetztGanz[j])
                    continue;
                const QRectF schutz = z.zellen.adjusted(0, -0.75 * R, 0, 0);
                if (!box.intersects(schutz))
                    continue;
                std::vector<QRectF> &meiden = verteiler[static_cast<size_t>(v.verteilerNr)].meiden;
                if (std::find(meiden.begin(), meiden.end(), schutz) == meiden.end()) {
                    meiden.push_back(schutz);
                    neu = true;
                }
            }
        }
        if (!neu)
            break;
    }
    LabelsZeichnen(b, dc);
    b.gesetzt.clear();
    b.gesetztTeile.clear();
    b.gesetztGanz.clear();
    if (a)
        for (size_t i = vorher; i < b.flaechen.size(); ++i)
            a->Hinzu(b.flaechen[i].translated(a->stueck.topLeft()), b.flaechen.Element(i));
}

// ---- labels -------------------------------------------------------------------------------------

QString clsNetz::VerteilerLabel(clsNetzElement &o) const
{
    const QLocale l;
    switch (Labeltyp()) {
    case 1:
        return kxp::SpannungText(o);
    case 2:
        return kxp::StromText(o);
    case 3:
        return kxp::WirkleistungText(o);
    case 4:
        return kxp::BlindleistungText(o);
    case 5: {
        clsVerteilung &v = AlsVerteilung(o, "Get_Spannungsfall");
        double grenze = 0, fall = 0, begrenzung = 0;
        bool gueltig = false;
        v.Get_Spannungsfall(grenze, fall, gueltig);
        v.Get_Strombegrenzung(begrenzung);
        if (gueltig && begrenzung > 0)
            return v.SpannungsfallText(2) + QStringLiteral(" %");
        return QString();
    }
    case 6: {
        double begrenzung = 0;
        AlsVerteilung(o, "Get_Strombegrenzung").Get_Strombegrenzung(begrenzung);
        if (begrenzung > 0)
            return l.toString(begrenzung, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" A");
        return QString();
    }
    case 7: {
        const double ik = AlsVerteilung(o, "Kurzschlussstrom_min").Kurzschlussstrom_min();
        if (ik == -1)
            return QString();
        return kxp::FormatZahl(ik, 0) + QStringLiteral(" A");
    }
    case 8:
        return AlsVerteilung(o, "Get_Abschaltzeit").AbschaltzeitText();
    case 9:
        return kxp::StromWertText(AlsVerteilung(o, "Ausloesestrom_min").Ausloesestrom_min());
    case 10:
        return kxp::SpannungsfallText(o);
    default:
        return o.Name();
    }
}

QString kxpdiagramm::KnotenLabel(clsNetzElement &o)
{
    const QString name = o.Name();
    if (!name.trimmed().isEmpty())
        return name;
    return QStringLiteral("#") + kxp::FormatZahl(AlsVerteilung(o, "Knotennummer").Knotennummer(), 0);
}

QString kxpdiagramm::KnotenBezeichnung(clsNetz &netz, clsNetzElement &o)
{
    const QString name = o.Name().trimmed();
    if (!name.isEmpty())
        return name;
    auto *v = dynamic_cast<clsVerteilung *>(&o);
    if (v && v->Knotennummer() > 0)
        return KnotenLabel(o);
    std::vector<qint32> out, klemmen;
    o.Get_ConnectionsOUT(out, klemmen);
    for (qint32 id : out) {
        clsNetzElement *e = id > 0 ? netz.GetObjectByID(id, false) : nullptr;
        if (e && e->ClassID() == KlassenID::Verbraucher && !e->Name().trimmed().isEmpty())
            return e->Name().trimmed();
    }
    // The board on the feed-in is the first board the numbering of a print meets.
    qint32 in = -1, klemme = 0;
    o.Get_ConnectionIN(in, klemme);
    const clsNetzElement *ein = in > 0 ? netz.GetObjectByID(in, false) : nullptr;
    if (v && ein && ein->ClassID() == KlassenID::Netzeinspeisung)
        return QStringLiteral("#1");
    return QString();
}

QString clsNetz::KnotenLabel(clsNetzElement &o) const { return kxpdiagramm::KnotenLabel(o); }

namespace {
// True when the rectangle (device pixels) touches the painter's device.
bool AufGeraet(QPainter &dc, double links, double oben, double rechts, double unten)
{
    const QPaintDevice *d = dc.device();
    if (!d)
        return false;
    return rechts >= 0 && links <= d->width() && unten >= 0 && oben <= d->height();
}
} // namespace

// blnVerteiler: a board's label. On paper every label waits until the piece's symbols stand and
// is then placed clear of them (PapierLabels).
void clsNetz::DrawLabelCenter(float x, float y, const QString &strText, QPainter &dc, bool blnVerteiler,
                              qint32 lngColor, float sngZellen, float sngBisRechts)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    const double halb = Ganz(R / 2.0);
    const double oben = IsPrintmodus() ? ys : ys - 5;
    const double unten = IsPrintmodus() ? ys + halb : ys + halb - 5;
    const double links = xs - 100, rechts = xs + R + 100;
    if (strText.isEmpty() || !AufGeraet(dc, links, oben, rechts, unten))
        return;
    if (PapierLabels *labels = PapierLabels::Von(this)) {
        if (blnVerteiler) {
            labels->VerteilerLabel(xs, oben, R, strText, dc.font(), kxp::FarbeZuQColor(lngColor),
                                   sngBisRechts > 0 ? xs + sngBisRechts : 0, g_darunter);
            return;
        }
        // Centred on the cell (a branch's name on the middle of its devices); its room reaches half
        // a cell into each neighbouring column, so that it ends before the name of a load beside
        // it begins. Where that holds it nowhere whole: over all the cells it stands over and half
        // a cell beside them, then from there to the right up to sngBisRechts from x.
        const double mitte = xs + R / 2.0, halb = (std::max(1.0f, sngZellen) + 1.0) * R / 2.0;
        std::vector<std::pair<double, double>> weitere;
        if (halb > R)
            weitere.emplace_back(mitte - halb, mitte + halb);
        const size_t eigene = weitere.size();
        if (xs + sngBisRechts > mitte + halb)
            weitere.emplace_back(mitte - halb, xs + sngBisRechts);
        const double zellen = std::max(1.0f, sngZellen) * R;
        labels->MittigesLabel(mitte, oben, xs - R / 2.0, xs + 1.5 * R, 3, strText, dc.font(),
                              kxp::FarbeZuQColor(lngColor), std::move(weitere), eigene,
                              g_zweigname ? QRectF(mitte - zellen / 2, ys + R / 8.0, zellen, R) : QRectF(), g_darunter);
        return;
    }
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(links, oben, rechts - links, unten - oben), Qt::AlignHCenter | Qt::AlignTop, strText);
}

void clsNetz::DrawLabelLeft(float x, float y, const QString &strText, QPainter &dc, qint32 lngColor,
                            qint32 lngMaxWidth)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    const double oben = ys, unten = ys + Ganz(R / 2.0);
    if (strText.isEmpty() || !AufGeraet(dc, xs, oben, xs + 5.0 * R, unten))
        return;
    if (PapierLabels *labels = PapierLabels::Von(this)) {
        // A load stands at the end of its row: its name may take the free paper to its right up to
        // the end of the section, and wraps onto up to three lines where that is narrower than it.
        const double rechts = lngMaxWidth > 0 ? xs + lngMaxWidth : xs + 5.0 * R;
        labels->LinkesLabel(xs, oben, rechts, 3, strText, dc.font(), kxp::FarbeZuQColor(lngColor));
        return;
    }
    QString text = strText;
    // Shortened at its end with "…", never in the middle of a word without a mark.
    if (lngMaxWidth > 0)
        text = kxp::TextEinpassen(text, QFontMetricsF(dc.font(), dc.device()), lngMaxWidth, 1).value(0);
    if (text.isEmpty())
        return;
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(xs, oben, 5.0 * R, unten - oben), Qt::AlignLeft | Qt::AlignTop, text);
}

// ---- layout and drawing walk -----------------------------------------------------------------

qint32 clsNetz::Raster() const
{
    const float basis = PrintRun() ? Druckzellgroesse() : Zellgroesse();
    if (basis != m_sngRasterBasis) {
        m_lngRaster = RectL();
        m_sngRasterBasis = basis;
    }
    return m_lngRaster;
}

bool clsNetz::ZelleAufBlatt(float x, float y, QPainter &dc, bool blnNurBlatt) const
{
    // The elements themselves draw only cells that touch the drawing sheet; a branch cell is drawn
    // wherever it is, which can only show on the surface. Cells that can show nothing are skipped,
    // so the cost of a drawing follows what is visible.
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    GetDrawParam(x0, y0, w, h);
    const qint64 R = Raster();
    const qint64 xs = static_cast<qint64>(Ganz(SelectionX(x))) - x0;
    const qint64 ys = static_cast<qint64>(Ganz(SelectionY(y))) - y0;
    if (xs + R < 0 || ys + R < 0)
        return false;
    if (blnNurBlatt)
        return xs <= 1600 && ys <= 1200;
    const QPaintDevice *d = dc.device();
    return d && xs <= d->width() && ys <= d->height();
}

float clsNetz::DrawNet_Next(qint32 x, qint32 y, qint32 lngID, QPainter &dc, bool blnPrint)
{
    // On paper every piece places its labels anew, clear of each other and of the symbols with texts.
    std::optional<PapierLabels> labels;
    if (blnPrint)
        labels.emplace(this);
    std::vector<DiagrammRahmen> stapel;
    DiagrammRahmen start;
    start.x = x;
    start.y = y;
    start.lngID = lngID;
    stapel.push_back(std::move(start));
    float ergebnis = static_cast<float>(y);
    bool ausKind = false;
    while (!stapel.empty()) {
        DiagrammRahmen kind;
        DiagrammWeiter weiter;
        // On paper a name may stand beneath its row as far left as the nearest bar that goes on down.
        g_schieneDavor.reset();
        if (blnPrint)
            for (size_t k = stapel.size() - 1; k-- > 0;)
                if (stapel[k].blnBegonnen && stapel[k].i < static_cast<qint32>(stapel[k].out.size())) {
                    g_schieneDavor = stapel[k].fx;
                    break;
                }
        try {
            weiter = DrawNet_Schritt(stapel.back(), ausKind, ergebnis, dc, blnPrint, kind);
        } catch (const std::exception &e) {
            // The pass that only records a section's symbols leaves the message to the output pass.
            if (const AbschnittBelegung *a = AbschnittVon(this); !a || !a->vorlauf)
                kxp::MsgBox(kxp::FehlerText(e), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
            // The parent goes on below this element's own row rather than from the top of the picture.
            ergebnis = static_cast<float>(stapel.back().y);
            weiter = DiagrammWeiter::Fertig;
        }
        switch (weiter) {
        case DiagrammWeiter::Fertig:
            stapel.pop_back();
            ausKind = true;
            break;
        case DiagrammWeiter::Kette:
            stapel.back() = std::move(kind);
            ausKind = false;
            break;
        case DiagrammWeiter::Kind:
            stapel.push_back(std::move(kind));
            ausKind = false;
            break;
        }
    }
    if (labels)
        labels->LabelsSetzen(Raster(), dc);
    return ergebnis;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Schritt(DiagrammRahmen &r, bool ausKind, float &ergebnis, QPainter &dc,
                                                  bool blnPrint, DiagrammRahmen &kind)
{
    clsNetzElement *o = GetObjectByID(r.lngID, true);
    if (!o)
        KeinObjekt();
    // On paper the ink and names drawn in this step are this element's.
    if (Belegung *b = BelegungVon(this))
        b->element = r.lngID;
    if (r.blnBegonnen)
        return DrawNet_Abgaenge(*o, r, ausKind, ergebnis, dc, blnPrint, kind);
    qint32 x = r.x;
    const qint32 y = r.y;
    const float zelle = Zellgroesse();
    const qint32 R = Raster();
    const float fy = static_cast<float>(y);
    float yCur = fy;
    std::vector<qint32> out, klemmen;
    const auto fertig = [&](float wert) {
        ergebnis = wert;
        return DiagrammWeiter::Fertig;
    };
    // Whether a label at (x, y) of the surface could show at all; its text is made only then.
    const auto labelSichtbar = [&](float lx, float ly) {
        if (R < 40 && !IsPrintmodus())
            return false;
        const double xs = static_cast<double>(lx) - m_lngXLeft, ys = static_cast<double>(ly) - m_lngYTop;
        return AufGeraet(dc, xs - 101, ys - 6, xs + 5.0 * R + 101, ys + R);
    };
    // The paper beneath this row left of the bar of a board in column barX (diagram) with that many
    // outputs: below its first output's row nothing stands left of its bar down to its last output's
    // line, as far as the nearest bar before it that goes on down (or the section's left edge).
    const auto darunter = [&](float barX, size_t abgaenge) {
        if (!blnPrint || abgaenge < 2)
            return QRectF();
        const float anfang = static_cast<float>(m_lngAusschnittErsteSpalte) * static_cast<float>(R);
        const float davor = g_schieneDavor ? std::max(anfang, *g_schieneDavor + R / 2.0f) : anfang;
        const double links = Ganz(SelectionX(davor)) - m_lngXLeft + R / 8.0;
        const double rechts = Ganz(SelectionX(barX + R / 2.0f)) - m_lngXLeft - R / 8.0;
        const double oben = Ganz(SelectionY(fy + R / 2.0f)) - m_lngYTop;
        if (rechts - links < R / 2.0)
            return QRectF();
        return QRectF(links, oben, rechts - links, static_cast<double>(abgaenge - 1) * R);
    };
    // What the element e has just drawn into the cell at (zx, zy) is kept clear of the labels on
    // paper: its ink, with ganzeZelle its whole cell too (a symbol carrying texts of its own).
    const auto SymbolBelegen = [&](clsNetzElement &e, float zx, float zy, bool ganzeZelle = false) {
        if (!SymbolBelegungVon(this))
            return;
        const double xs = Ganz(SelectionX(zx)) - m_lngXLeft, ys = Ganz(SelectionY(zy)) - m_lngYTop;
        if (ganzeZelle)
            Belegen(this, QRectF(xs, ys, R, R));
        TinteBelegen(this, e, xs, ys, R);
    };

    switch (o->ClassID()) {
    case KlassenID::Netzeinspeisung:
        o->Set_Position(static_cast<float>(x), yCur, 1);
        if (IsInSelection(x, fy) && ZelleAufBlatt(x, fy, dc, true)) {
            o->DrawMetafile(0, dc, SelectionX(x), SelectionY(fy));
            // Its data may reach beyond its cell.
            SymbolBelegen(*o, static_cast<float>(x), fy, true);
        }
        x = Ganz(x + zelle);
        break;

    case KlassenID::Zweig: {
        std::vector<qint32> plaetze;
        // Every slot of the list counts, empty ones included.
        o->Get_ZweigObjects(plaetze);
        const qint32 n = static_cast<qint32>(plaetze.size());
        const QString name = o->Name();
        const qint32 xStart = x;
        // A section goes out in pieces of about ten columns: a branch's devices may stand in two of
        // them. Its name needs all of them in the whole section, and is put out with the piece that
        // holds its middle.
        const auto imAbschnitt = [&](float fx) {
            if (!m_ausschnitt.Aktiv)
                return true;
            const double spalte = kxp::Int(static_cast<double>(fx) / RectL());
            return spalte >= m_lngAusschnittErsteSpalte &&
                   spalte < m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt;
        };
        qint32 gezeichnet = 0;
        for (qint32 i = 1; i <= n; ++i) {
            const float fx = static_cast<float>(x);
            o->Set_Position(fx, yCur, i);
            if (imAbschnitt(fx))
                ++gezeichnet;
            const qint32 g = plaetze[static_cast<size_t>(i - 1)];
            if (g <= 0) {
                if (IsInSelection(fx, yCur)) {
                    if (ZelleAufBlatt(fx, yCur, dc, false)) {
                        o->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                        SymbolBelegen(*o, fx, yCur); // the wire
                    }
                }
            } else {
                clsNetzElement *d = GetObjectByID(g, true);
                if (!d)
                    KeinObjekt();
                d->Set_Position(fx, yCur, 1);
                if (IsInSelection(fx, yCur)) {
                    if (ZelleAufBlatt(fx, yCur, dc, true)) {
                        d->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                        // A device's rating and mark stand in its symbol, a cable's type,
                        // cross-section and length in its cell: names keep clear of their ink.
                        SymbolBelegen(*d, fx, yCur);
                    }
                    if (blnPrint && m_blnLabelBMK && d->ClassID() != KlassenID::Leitung) {
                        const QString bmk = d->BMK();
                        if (!bmk.trimmed().isEmpty())
                            DrawLabelCenter(SelectionX(fx), SelectionY(fy - R / 25.0f), bmk, dc, false, kLabelFarbe);
                    }
                }
            }
            x = Ganz(x + zelle);
        }
        if (blnPrint && m_blnLabelAbzweig && gezeichnet >= n) {
            const float xm = zelle * static_cast<float>(gezeichnet - 1) / 2.0f + static_cast<float>(xStart);
            // Over all its devices; where they hold it nowhere whole, up to the end of the section,
            // unless a branch follows in its row beyond the board at its end: its cells are that
            // branch's name's own.
            // The board at its end and its outputs.
            std::vector<qint32> aus, kl;
            clsNetzElement *v = o->Get_ConnectionsOUT(aus, kl) && !aus.empty() && aus[0] > 0
                                    ? GetObjectByID(aus[0], false) : nullptr;
            if (!v || v->ClassID() != KlassenID::Verteilung || !v->Get_ConnectionsOUT(aus, kl))
                aus.clear();
            const clsNetzElement *e = !aus.empty() && aus[0] > 0 ? GetObjectByID(aus[0], false) : nullptr;
            const bool zweigFolgt = e && e->ClassID() == KlassenID::Zweig;
            const double ende = zweigFolgt ? 0.0
                                           : static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
            if (IsInSelection(xm, yCur)) {
                // A branch's name: its top R / 8 above its devices' cells, over which on paper no
                // board's name stands while this name is not whole there.
                g_zweigname = true;
                struct Zurueck {
                    ~Zurueck() { g_zweigname = false; }
                } zurueck;
                const DarunterWaehrend frei(darunter(static_cast<float>(x), aus.size()));
                DrawLabelCenter(SelectionX(xm), SelectionY(fy - R / 8.0f), name, dc, false, kLabelFarbe,
                                static_cast<float>(gezeichnet), static_cast<float>(std::max(0.0, ende - xm)));
            }
        }
        break;
    }

    case KlassenID::Verbraucher: {
        const float fx = static_cast<float>(x);
        o->Set_Position(fx, yCur, 1);
        if (IsInSelection(fx, fy) && ZelleAufBlatt(fx, fy, dc, true)) {
            o->DrawMetafile(SymbolNummer(*o), dc, SelectionX(fx), SelectionY(fy));
            // Its count stands above the symbol: names keep clear of both.
            SymbolBelegen(*o, fx, fy);
        }
        yCur = yCur + zelle;
        if (IsInSelection(fx + R, fy)) {
            const float yText = fy + static_cast<float>(Ganz(R / 3.0));
            if (!labelSichtbar(SelectionX(fx + R), SelectionY(yText)))
                return fertig(yCur);
            if (!blnPrint && (Labeltyp() == 3 || Labeltyp() == 4)) {
                const QString t = Labeltyp() == 3 ? kxp::WirkleistungText(*o) : kxp::BlindleistungText(*o);
                DrawLabelCenter(SelectionX(fx + R), SelectionY(yText), t, dc, false, kLabelFarbe);
                return fertig(yCur);
            }
            qint32 maxBreite = 0;
            const float xText = fx + 1.1f * R;
            if (blnPrint) {
                // Name and identifier stay inside the section being put out.
                const double rechts = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
                maxBreite = static_cast<qint32>(std::floor(rechts - xText));
                if (maxBreite <= 0)
                    return fertig(yCur);
            }
            DrawLabelLeft(SelectionX(xText), SelectionY(yText), KurzName(o->Name()), dc, kLabelFarbe, maxBreite);
            if (blnPrint && m_blnLabelBMK) {
                const QString bmk = o->BMK();
                if (!bmk.trimmed().isEmpty())
                    DrawLabelLeft(SelectionX(xText), SelectionY(fy + static_cast<float>(Ganz(2.0 * R / 3.0))),
                                  bmk, dc, kLabelFarbe, maxBreite);
            }
        }
        return fertig(yCur);
    }

    case KlassenID::Verteilung: {
        const float fx = static_cast<float>(x);
        // The label stands in the top of the board's own first cell, above its line: placed above
        // the cell it would sit on the row above, which after a re-layout can be another board's
        // output.
        const float yLabel = fy + R / 8.0f;
        if (IsInSelection(fx, fy) && labelSichtbar(SelectionX(fx), SelectionY(yLabel))) {
            const QString label =
                blnPrint ? (m_blnLabelVerteiler ? KnotenLabel(*o) : QString()) : VerteilerLabel(*o);
            // Where its own room holds it nowhere whole, its name may reach right up to the end of the
            // section.
            const double ende = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
            if (!label.isEmpty()) {
                std::vector<qint32> aus, kl;
                const DarunterWaehrend frei(o->Get_ConnectionsOUT(aus, kl) ? darunter(fx, aus.size()) : QRectF());
                DrawLabelCenter(SelectionX(fx), SelectionY(yLabel), label, dc, true, kLabelFarbe, 1,
                                blnPrint ? static_cast<float>(std::max(0.0, ende - fx)) : 0.0f);
            }
        }
        if (!o->Get_ConnectionsOUT(out, klemmen))
            return fertig(yCur);
        r.blnBegonnen = true;
        r.out = std::move(out);
        r.i = 1;
        r.fx = fx;
        r.yCur = yCur;
        r.yPrev = 0;
        return DrawNet_Abgaenge(*o, r, false, ergebnis, dc, blnPrint, kind);
    }

    default:
        return fertig(yCur);
    }

    // Chain: the element at the output of a feed-in or a branch follows in the same row, and its
    // result is this element's.
    if (!o->Get_ConnectionsOUT(out, klemmen) || out.empty() || out[0] < 0)
        return fertig(yCur);
    kind.x = x;
    kind.y = Ganz(yCur);
    kind.lngID = out[0];
    return DiagrammWeiter::Kette;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Abgaenge(clsNetzElement &o, DiagrammRahmen &r, bool ausKind,
                                                  float &ergebnis, QPainter &dc, bool blnPrint, DiagrammRahmen &kind)
{
    const float zelle = Zellgroesse();
    TeilbaumZeilen *teilbaeume = g_teilbaeume && g_teilbaeume->netz == this ? g_teilbaeume : nullptr;
    for (;;) {
        if (ausKind) {
            if (teilbaeume)
                teilbaeume->ergebnisse[r.out[static_cast<size_t>(r.i - 1)]] = {r.yKind, ergebnis};
            // A subtree that used no row of its own (a branch without a connected end, a step that
            // failed) returns the row it was given, rounded; the output then takes one row. The
            // comparison is with that rounded row, so that fractional cells cannot hide it.
            r.yCur = ergebnis != static_cast<float>(r.yKind) ? ergebnis : r.yCur + zelle;
            ++r.i;
        }
        const float fx = r.fx;
        const qint32 m = static_cast<qint32>(r.out.size());
        bool uebersprungen = false;
        for (; r.i <= m; ++r.i) {
            const qint32 i = r.i;
            o.Set_Position(fx, r.yCur, i);
            if (i > 1) {
                if (teilbaeume) {
                    // The piece's cells are whole multiples of the print cell: rows of the line
                    // down to this output that lie above the piece are passed over in one step.
                    const double davor = teilbaeume->yVon - zelle - r.yPrev;
                    if (davor > zelle)
                        r.yPrev += static_cast<float>(std::floor(davor / zelle)) * zelle;
                }
                for (;;) {
                    r.yPrev = r.yPrev + zelle;
                    if (static_cast<float>(r.yPrev + 0.5f * zelle) >= r.yCur)
                        break;
                    if (teilbaeume && r.yPrev >= teilbaeume->yBis + zelle)
                        break;
                    if (IsInSelection(fx, r.yPrev) && ZelleAufBlatt(fx, r.yPrev, dc, true)) {
                        o.DrawMetafile(-1, dc, SelectionX(fx), SelectionY(r.yPrev));
                        // The bar going down: no name crosses it.
                        TinteBelegen(this, o, Ganz(SelectionX(fx)) - m_lngXLeft, Ganz(SelectionY(r.yPrev)) - m_lngYTop,
                                     Raster());
                    }
                }
            }
            if (IsInSelection(fx, r.yCur) && ZelleAufBlatt(fx, r.yCur, dc, true)) {
                o.DrawMetafile(static_cast<short>(i), dc, SelectionX(fx), SelectionY(r.yCur));
                if (SymbolBelegungVon(this)) {
                    // The output's number stands below the line, right of the bar; the bar's and
                    // the line's strokes are taken with it.
                    const qint32 R = Raster();
                    const double xs = Ganz(SelectionX(fx)) - m_lngXLeft, ys = Ganz(SelectionY(r.yCur)) - m_lngYTop;
                    Belegen(this, QRectF(xs + R / 2.0, ys + R / 2.0, R / 2.0, 0.35 * R));
                    TinteBelegen(this, o, xs, ys, R);
                }
            }
            r.yPrev = r.yCur;
            const qint32 ziel = r.out[static_cast<size_t>(i - 1)];
            if (ziel < 0) {
                r.yCur = r.yCur + zelle;
            } else {
                r.yKind = Ganz(r.yCur);
                if (teilbaeume) {
                    const auto it = teilbaeume->ergebnisse.find(ziel);
                    if (it != teilbaeume->ergebnisse.end() && it->second.first == r.yKind) {
                        const double ende = std::max<double>(it->second.second, r.yKind + zelle);
                        if (ende <= teilbaeume->yVon || r.yKind >= teilbaeume->yBis) {
                            ergebnis = it->second.second;
                            uebersprungen = true;
                            break;
                        }
                    }
                }
                kind.x = Ganz(r.x + zelle);
                kind.y = r.yKind;
                kind.lngID = ziel;
                return DiagrammWeiter::Kind;
            }
        }
        if (!uebersprungen) {
            ergebnis = r.yCur;
            return DiagrammWeiter::Fertig;
        }
        ausKind = true;
    }
}

void clsNetz::CountNet_Next(qint32 lngID, qint32 col, qint32 &rows, qint32 &maxCol)
{
    // Rows add up and columns take their maximum, so the order of the visits does not matter: a
    // plain stack of elements still to count, with the column each starts in.
    std::vector<std::pair<qint32, qint32>> stapel{{lngID, col}};
    std::vector<qint32> out, klemmen, plaetze;
    while (!stapel.empty()) {
        auto [id, c] = stapel.back();
        stapel.pop_back();
        clsNetzElement *o = GetObjectByID(id, true);
        if (!o)
            KeinObjekt();
        switch (o->ClassID()) {
        case KlassenID::Netzeinspeisung:
            if (o->Get_ConnectionsOUT(out, klemmen) && !out.empty()) {
                if (out[0] <= 0)
                    ++rows;
                else
                    stapel.emplace_back(out[0], c + 1);
            }
            ++c;
            break;
        case KlassenID::Zweig:
            o->Get_ZweigObjects(plaetze);
            c += static_cast<qint32>(plaetze.size()); // empty slots included
            if (o->Get_ConnectionsOUT(out, klemmen) && !out.empty()) {
                if (out[0] <= 0)
                    ++rows;
                else
                    stapel.emplace_back(out[0], c);
            }
            break;
        case KlassenID::Verbraucher:
            ++rows;
            ++c;
            break;
        case KlassenID::Verteilung:
            if (o->Get_ConnectionsOUT(out, klemmen))
                for (const qint32 ziel : out) {
                    if (ziel <= 0)
                        ++rows;
                    else
                        stapel.emplace_back(ziel, c + 1);
                }
            ++c;
            break;
        default:
            break;
        }
        maxCol = std::max(maxCol, c);
    }
}

qint32 kxpdiagramm::LastnamenUeberstand(clsNetz &netz)
{
    const qint32 R = netz.RectL();
    if (R < 40)
        return 0;
    // The font of the screen drawing (DrawNet).
    const QFontMetricsF fm(kxp::ArialSchrift(std::max(4.0, kxp::Round(16.0 * static_cast<double>(netz.ZoomFaktor()))),
                                             false));
    double rechts = 0;
    for (const auto &o : netz.colObjects) {
        if (!o || o->ClassID() != KlassenID::Verbraucher)
            continue;
        const QString name = KurzName(o->Name());
        if (name.isEmpty())
            continue;
        float x = 0, y = 0;
        qint32 z = 1;
        o->Get_Position(x, y, z);
        rechts = std::max(rechts, std::round(x + 1.1 * R) + std::min(fm.horizontalAdvance(name), 5.0 * R));
    }
    qint32 links = 0, oben = 0, breite = 0, hoehe = 0;
    netz.GetDrawParam(links, oben, breite, hoehe);
    return std::max<qint32>(0, static_cast<qint32>(std::ceil(rechts)) - breite);
}

void clsNetz::CalcNetSize(int32_t &lngSpalten, int32_t &lngZeilen)
{
    qint32 rows = 1, maxCol = 0;
    if (m_oRoot)
        CountNet_Next(m_oRoot->ID(), 1, rows, maxCol);
    lngZeilen = rows + 1;
    lngSpalten = maxCol + 2;
}

// ---- drawing the whole diagram -----------------------------------------------------------------

bool clsNetz::DrawNet(QPaintDevice &pb)
{
    const kxp::MemDC mem = TempDrawDcHolen();
    if (!mem.Gueltig() || !mem.Dc->isActive()) {
        kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("kalvex pro [Kritischer Fehler]"));
        return false;
    }
    QPainter &dc = *mem.Dc;
    m_lngZielBreite = pb.width();
    m_lngZielHoehe = pb.height();
    dc.resetTransform();
    kxp::FillPictureBox(QSize(m_lngZielBreite, m_lngZielHoehe), dc, kxp::FarbeRGB(255, 255, 255));

    QFont schrift;
    kxp::gdiCreateFont(dc, std::max(4.0, kxp::Round(16.0 * static_cast<double>(ZoomFaktor()))), false, schrift);

    if (m_oRoot) {
        const qint32 start = Ganz(Zellgroesse());
        DrawNet_Next(start, start, m_oRoot->ID(), dc, false);
    }
    dc.resetTransform();
    modDrucken::DruckBereicheZeichnen(dc);

    if (&pb != static_cast<QPaintDevice *>(mem.Bild)) {
        QPainter ziel;
        if (ziel.begin(&pb)) {
            ziel.setCompositionMode(QPainter::CompositionMode_Source);
            ziel.drawImage(QPoint(0, 0), *mem.Bild, QRect(0, 0, m_lngZielBreite, m_lngZielHoehe));
            ziel.end();
        }
    }
    NetDraw.Ausloesen();
    return false;
}

// ---- extents -----------------------------------------------------------------------------------

void clsNetz::RectangleCompleteNet(qint32 &lngX0, qint32 &lngY0, qint32 &lngX1, qint32 &lngY1)
{
    lngX0 = 1;
    lngY0 = 1;
    qint32 rows = 1, maxCol = 0;
    if (m_oRoot)
        CountNet_Next(m_oRoot->ID(), 1, rows, maxCol);
    lngY1 = rows - 1;
    lngX1 = maxCol + 1;
}

bool clsNetz::WMFNet_GetSize(clsNetzElement *oStartObject, qint32, qint32 &lngWMFWidthPix, qint32 &lngWMFHeightPix,
                             qint32, bool)
{
    if (!oStartObject)
        return false;
    const short k = oStartObject->ClassID();
    if (k != KlassenID::Netzeinspeisung && k != KlassenID::Verteilung)
        return false;
    const float zoomAlt = ZoomFaktor();
    ZoomFaktor(1.0f);
    try {
        qint32 rows = 1, maxCol = 0;
        CountNet_Next(oStartObject->ID(), 1, rows, maxCol);
        lngWMFWidthPix = (maxCol + 3) * 60;
        lngWMFHeightPix = (rows + 1) * 60;
    } catch (const std::exception &) {
        ZoomFaktor(zoomAlt);
        return false;
    }
    ZoomFaktor(zoomAlt);
    return true;
}

// ---- section output ----------------------------------------------------------------------------

bool clsNetz::NetSelection_Print(const QString &strZiel, qint32 lngColMin, qint32 lngColMax, qint32 lngRowMin,
                                 qint32 lngRowMax, float sngPrintWidth, float sngPrintHeight, float sngX0, float sngY0,
                                 bool blnBezKnoten, bool blnBezZweige, bool blnBezBMK, const QString &strBereichTitel,
                                 short nPages, const short &intPage, const QString &strFilename)
{
    m_blnLabelVerteiler = blnBezKnoten;
    m_blnLabelAbzweig = blnBezZweige;
    m_blnLabelBMK = blnBezBMK;

    // The screen geometry, put back at the end.
    const int32_t behaltenB = m_lngBehaltenBreite, behaltenH = m_lngBehaltenHoehe;
    const int32_t spalten = m_lngSpalten, zeilen = m_lngZeilen;
    const int32_t bildB = m_lngBildBreite, bildH = m_lngBildHoehe;
    const int32_t xLeft = m_lngXLeft, yTop = m_lngYTop;
    const int32_t zielB = m_lngZielBreite, zielH = m_lngZielHoehe;
    const float zoomAlt = ZoomFaktor();

    const qint32 cols = lngColMax - lngColMin + 1;
    const qint32 rows = lngRowMax - lngRowMin + 1;
    bool ergebnis = false;
    if (cols >= 1 && rows >= 1 && m_oRoot) {
        const float zelleB = sngPrintWidth / static_cast<float>(cols);
        const float zelleH = sngPrintHeight / static_cast<float>(rows);
        ZoomFaktor(1.0f);
        m_lngAusschnittErsteSpalte = lngColMin;

        // Pieces of about ten cells.
        const qint32 spaltenStuecke = std::max<qint32>(1, cols / 10);
        const qint32 spaltenJeStueck = spaltenStuecke == 1 ? cols : 10;
        const qint32 zeilenJeStueck = spaltenStuecke == 1 ? std::max<qint32>(1, 10 / cols) : 1;
        const qint32 zeilenStuecke = (zeilenJeStueck + rows - 1) / zeilenJeStueck;
        const QString ziel = strZiel.toUpper();
        const bool drucker = ziel == QStringLiteral("PRINTER");
        const bool pdf = ziel == QStringLiteral("PDF_FILE");
        const bool datei = ziel == QStringLiteral("FILE");
        const bool ablage = ziel == QStringLiteral("CLIPBOARD");
        // For a file or the clipboard every piece is played at its place into one drawing of the
        // whole section (60 pixels a cell), which then goes out as SVG (and PNG). As on the page
        // the section lies 0.2 cells right and 0.5 cells down, so that the labels above its first
        // row stay in the drawing, which is one cell wider and higher than the section.
        std::unique_ptr<clsNetzBildAufzeichnung> ganz;
        QPainter ganzDc;
        if (datei || ablage) {
            ganz = std::make_unique<clsNetzBildAufzeichnung>((cols + 1) * 60, (rows + 1) * 60);
            ganzDc.begin(ganz.get());
        }

        m_oNetzWMF = clsNetzWMF::Erzeuge();
        TeilbaumZeilen teilbaeume;
        teilbaeume.netz = this;
        g_teilbaeume = &teilbaeume;
        AbschnittBelegung abschnitt;
        abschnitt.netz = this;
        // The paper the labels stand on, in pixels of the section (60 a cell): the sheet inside
        // its frame without the title block; the drawing of a file or the clipboard, as where the
        // sheet is not known: the section lying 0.2 cells right and 0.5 cells down in a drawing
        // one cell wider and higher.
        abschnitt.papier = QRectF(-12, -30, (cols + 1) * 60.0, (rows + 1) * 60.0);
        if (drucker || pdf) {
            QRectF rahmen, feld;
            if (m_oNetzWMF->BlattFlaechen(pdf, sngX0, sngY0, zelleB, zelleB, 0.2f, 0.5f, rahmen, feld)) {
                const auto inPixel = [&](const QRectF &mm) {
                    return QRectF(mm.left() * 60 / zelleB, mm.top() * 60 / zelleH, mm.width() * 60 / zelleB,
                                  mm.height() * 60 / zelleH);
                };
                abschnitt.papier = inPixel(rahmen);
                abschnitt.gesperrt.push_back(inPixel(feld));
            }
        }
        g_abschnitt = &abschnitt;
        // The cells c0.., r0.. (nSpalten x nZeilen) as the piece being drawn: its place in the section
        // and its size.
        const auto bereichSetzen = [&](qint32 c0, qint32 r0, qint32 nSpalten, qint32 nZeilen) {
            m_lngZielBreite = nSpalten * 60;
            m_lngZielHoehe = nZeilen * 60;
            m_lngXLeft = 0;
            m_lngYTop = 0;
            SetzeAusschnitt(c0, c0 + nSpalten - 1, r0, r0 + nZeilen - 1, cols);
            teilbaeume.yVon = static_cast<double>(r0) * 60;
            teilbaeume.yBis = static_cast<double>(r0 + nZeilen) * 60;
            abschnitt.stueck = QRectF((c0 - lngColMin) * 60.0, (r0 - lngRowMin) * 60.0, m_lngZielBreite, m_lngZielHoehe);
        };
        try {
            // The first pass records where the symbols put ink, in blocks as large as the drawing
            // sheet on which the elements draw (1600 x 1200 pixels).
            abschnitt.vorlauf = true;
            for (qint32 r = 0; r < rows; r += 20)
                for (qint32 c = 0; c < cols; c += 26) {
                    const qint32 nSpalten = std::min<qint32>(26, cols - c), nZeilen = std::min<qint32>(20, rows - r);
                    bereichSetzen(lngColMin + c, lngRowMin + r, nSpalten, nZeilen);
                    clsNetzBildAufzeichnung vor(nSpalten * 60, nZeilen * 60);
                    QPainter dc(&vor);
                    SetzeIsPrintmodus(true);
                    DrawNet_Next(60, 60, m_oRoot->ID(), dc, true);
                }
            abschnitt.vorlauf = false;
        } catch (const std::exception &) {
            // Without it every piece records its own symbols.
            g_abschnitt = nullptr;
        }
        try {
            bool ok = true;
            float oben = sngY0;
            for (qint32 i = 0; ok && i < zeilenStuecke; ++i) {
                const qint32 stueckZeilen =
                    i == zeilenStuecke - 1 ? rows - i * zeilenJeStueck : zeilenJeStueck;
                float links = sngX0;
                for (qint32 j = 0; ok && j < spaltenStuecke; ++j) {
                    const qint32 stueckSpalten =
                        j == spaltenStuecke - 1 ? cols - j * spaltenJeStueck : spaltenJeStueck;
                    const qint32 c0 = lngColMin + j * spaltenJeStueck;
                    const qint32 r0 = lngRowMin + i * zeilenJeStueck;
                    bereichSetzen(c0, r0, stueckSpalten, stueckZeilen);
                    if (!m_oNetzWMF->WMFCreate(stueckSpalten * 60, stueckZeilen * 60, false, 60, nullptr)) {
                        ok = false;
                        break;
                    }
                    m_oNetzWMF->SetFont(12, true);
                    SetzeIsPrintmodus(true);
                    if (QPainter *dc = m_oNetzWMF->hdc())
                        DrawNet_Next(60, 60, m_oRoot->ID(), *dc, true);
                    const bool erstes = i == 0 && j == 0;
                    // A piece that could not be placed (no printer, no PDF page) fails the output.
                    if (drucker)
                        ok = m_oNetzWMF->WMFToPrinter(zelleB * stueckSpalten, zelleH * stueckZeilen, links, oben,
                                                      zelleB, zelleB, erstes, 0.2f, 0.5f);
                    else if (pdf)
                        ok = m_oNetzWMF->WMFToPDF(zelleB * stueckSpalten, zelleH * stueckZeilen, links, oben, zelleB,
                                                  zelleB, erstes, 0.2f, 0.5f);
                    else if (ganz)
                        ok = m_oNetzWMF->WMFPlay(&ganzDc, stueckSpalten * 60, stueckZeilen * 60,
                                                 (c0 - lngColMin) * 60 + 12, (r0 - lngRowMin) * 60 + 30);
                    links += zelleB * stueckSpalten;
                    m_oNetzWMF->WMFDelete();
                }
                oben += zelleH * stueckZeilen;
            }
            if (ok) {
                if (drucker) {
                    ok = m_oNetzWMF->Legende_Printer(nPages, intPage, strBereichTitel);
                } else if (pdf) {
                    ok = m_oNetzWMF->Legende_PDF(nPages, intPage, strBereichTitel);
                } else if (ganz) {
                    ganzDc.end();
                    const Zeichnen malen = [&ganz](QPainter &dc) {
                        ganz->Play(dc, QRectF(0, 0, ganz->Breite(), ganz->Hoehe()));
                    };
                    const QByteArray svg = SvgZeichnung(
                        ganz->Breite(), ganz->Hoehe(),
                        QSizeF(ganz->Breite() * m_oNetzWMF->MMproPixelX(), ganz->Hoehe() * m_oNetzWMF->MMproPixelY()),
                        malen);
                    if (datei)
                        ok = DateiSchreiben(clsNetzWMF::SvgDateiname(strFilename), svg);
                    else
                        ok = InZwischenablage(svg, BildZeichnung(ganz->Breite(), ganz->Hoehe(), malen));
                }
            }
            ergebnis = ok;
        } catch (const std::exception &) {
            ergebnis = false;
        }
        g_teilbaeume = nullptr;
        g_abschnitt = nullptr;
    }

    // Back to the screen, in every case.
    SetzeIsPrintmodus(false);
    AusschnittAus();
    m_oNetzWMF.reset();
    ZoomFaktor(zoomAlt);
    m_lngBehaltenBreite = behaltenB;
    m_lngBehaltenHoehe = behaltenH;
    m_lngSpalten = spalten;
    m_lngZeilen = zeilen;
    m_lngBildBreite = bildB;
    m_lngBildHoehe = bildH;
    m_lngXLeft = xLeft;
    m_lngYTop = yTop;
    m_lngZielBreite = zielB;
    m_lngZielHoehe = zielH;
    if (m_oRoot) {
        // Every element gets its screen position back.
        const kxp::MemDC mem = TempDrawDcHolen();
        const qint32 start = Ganz(Zellgroesse());
        if (mem.Gueltig() && mem.Dc->isActive()) {
            DrawNet_Next(start, start, m_oRoot->ID(), *mem.Dc, false);
        } else {
            QImage leer(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter dc(&leer);
            DrawNet_Next(start, start, m_oRoot->ID(), dc, false);
        }
    }
    return ergebnis;
}
