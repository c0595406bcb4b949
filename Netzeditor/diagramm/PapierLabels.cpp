// The labels of the network drawings on paper: where each name, equipment identifier and rating
// stands (see PapierLabels.h). The kinds of place are one function each (ImEigenenRaum,
// GanzImWeiterenRaum, GanzUnterDemKnoten, GanzRundum, NotPlatz), tried in the order ErsteLabels and
// LabelsPlatzieren give; every place beyond the stretch around a label's anchor must pass
// AmEigenenElement.
#include "PapierLabels.h"

#include "clsMFPic.h"
#include "clsNetz.h"
#include "modTextEinpassen.h"

#include <QDataStream>
#include <QFont>
#include <QFontMetricsF>
#include <QIODevice>
#include <QColor>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <set>
#include <unordered_set>

using namespace kxpdiagramm;

namespace {


// The texts already put on the sheet of one printed piece (device pixels), and the symbols that
// carry texts of their own (the devices, the feed-in, cables). Every label of the piece waits until
// the piece's symbols are drawn and is then placed clear of all of them and of the labels placed
// before it: where it wants to stand when that is free, else moved aside within its own room,
// wrapped onto further lines, moved up or down to the nearest free band, and only where the name
// fits nowhere whole shortened at its end with "…". The order in which they take their places is
// LabelsSetzen's.
// What tells a name from the other names of its kind on the sheet (KennungIn), by positions of its
// characters: empty where nothing does (alone of its kind, or names alike).
struct Kennung {
    // An equipment identifier: its last segments that tell it apart, cut off at its beginning ("…-F10").
    std::optional<std::pair<qsizetype, qsizetype>> lauf;
    // A name: the fewest of its pieces (a word that tells something, a number with its word) that
    // together no other name holds, the earliest where several as few do, in order, pieces that
    // meet standing as one ("Praxis 1"; "Ebene 11", "Ost 2"). A name shortened keeps them.
    std::vector<std::pair<qsizetype, qsizetype>> woerter;
    // A name: where its beginning (its first word, with the number after it: "Wohnung 1") and a few
    // of its pieces after it tell it apart, the fewest such pieces, the earliest where several as
    // few do (none where the beginning alone does); a name shortened after its beginning keeps
    // these ("Wohnung 1 Erdgeschoss…" rather than "Wohnung 1…Mieterin…").
    std::optional<std::vector<std::pair<qsizetype, qsizetype>>> mitAnfang;
    // A name: the fewest of its first characters that no other name holds (0: none such); cut at
    // its end after at least these, it still reads as its own ("Fehlerstrom-Schutzsch…").
    qsizetype eigenerAnfang = 0;
    // A name: its designation, a number of parts right after its first word ("1.12" of
    // "Stromkreis 1.12 Steckdosen"), where no other name holds it as a word: the last form of a
    // name shortened.
    std::optional<std::pair<qsizetype, qsizetype>> bezeichnung;
    // A name: the fewest of its last words, reading as something (Lesbar), that no other name ends
    // with, fewer than all ("Teeküche" of "Verteiler Teeküche"): a name shortened to them alone
    // still ends with a whole word that tells it apart ("…Teeküche").
    std::optional<std::pair<qsizetype, qsizetype>> eigenesEnde;
    bool kennzeichen = false;
    bool leer() const { return !lauf && woerter.empty() && !mitAnfang; }
};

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
    // The row the name stands in (InEigenerZeile): a branch's name its devices' cells, the name of
    // the end node or load at a branch's row's end that branch's (PapierLabels::Zeile); the
    // branch drawing it (its line is no other row's). Empty: in no row.
    QRectF zeile;
    qint32 zeilenZweig = -1;
    // A board's name beside its bar (PapierLabels::Abgaenge): its row is its first row's with its
    // feeder's, and the rows of its outputs' branches are its own as well (none of another board);
    // so are, beside its bar, the rows of the boards it feeds, directly or further down (teilbaum,
    // sorted): they begin at their own bars right of its bar, and a reader does not pair its name
    // with them.
    bool balkenZeilen = false;
    std::vector<qint32> abgaenge, teilbaum;
    // The areas it keeps clear of: a board's name those over the cells of branches whose names it
    // cut, a branch's name the rooms of the names that later pieces of a section place (loads' names,
    // boards' names reaching wider); and a board's name's number among the boards' names of the piece.
    std::vector<QRectF> meiden;
    int verteilerNr = -1;
    // The furthest right its place may begin (a board's name reaching wider begins over its own room).
    double anfangBis = std::numeric_limits<double>::max();
    // The free paper beneath its row, left of the bar of the board it names or feeds: its top is the
    // row's line, its bottom the line of that board's last output (empty: none).
    QRectF darunter = QRectF();
    // A branch's name: the name of the load at its row's end (empty: none).
    QString lastAmEnde;
    // A feeder's name whose line runs on straight through a board of one output to the load at its
    // row's end: where that row ends (0: none). Along its line it may stand past that load's name.
    double durchBis = 0;
    // A feeder's name that no place in its row holds: it may stand anywhere in darunter beside the
    // bar of the board it feeds, lower than half a cell under its line (AmEigenenElement).
    bool amBalken = false;
    // A board's name in the first row of a page: the top of the free paper above that row, up to
    // which its wider rooms reach higher than the bands over its row (none: not there).
    std::optional<double> obenFrei;
    // The element it names (-1: none known): its ink is what the name stands at; and where that
    // element stands on paper where the name wants to stand (set once its piece places its labels).
    qint32 element = -1;
    QRectF elementBox;
    // schrift.key(), by which the piece keeps what it measured in that type (set with elementBox).
    QString schriftSchluessel;
    // The size of its type on the piece's paper (pixels; set with elementBox).
    double schriftGroesse = 0;
    // An equipment identifier (PapierLabels::Kennzeichen): among the identifiers it is told apart
    // by its last segments, and shortened at its beginning.
    bool kennzeichen = false;
    // What tells its name from the other names of its kind on the sheet (Kennung; empty: nothing
    // does), kept where the name is shortened (set with elementBox).
    struct Kennung kennung;
};

// The kind of name a label is, among whose names a shortened one must still read as its own.
enum class NamensArt { Verteiler, Zweig, Last, Geraet, Kennzeichen };
NamensArt ArtDesNamens(const WartendesLabel &l)
{
    if (l.kennzeichen)
        return NamensArt::Kennzeichen;
    if (l.art == LabelArt::Verteiler)
        return NamensArt::Verteiler;
    if (!l.zellen.isEmpty())
        return NamensArt::Zweig;
    return l.art == LabelArt::Links ? NamensArt::Last : NamensArt::Geraet;
}
// A name as the names of its kind are kept (KennungIn): with a blank before and after it.
QString Eingereiht(const QString &name) { return QLatin1Char(' ') + name.simplified() + QLatin1Char(' '); }
// Whether a label's text is a name among the names of its kind: an empty or blank one is none, nor
// the number an unnamed board prints ("#5"), which tells nothing of what the board is.
bool NameSeinerArt(const WartendesLabel &l)
{
    const QString t = l.text.simplified();
    if (t.isEmpty())
        return false;
    if (l.art == LabelArt::Verteiler && t.size() > 1 && t.front() == QLatin1Char('#') &&
        std::all_of(t.begin() + 1, t.end(), [](QChar c) { return c.isDigit(); }))
        return false;
    return true;
}
// One place a label could take: its lines, its box, how far it lies from where it wants to be,
// whether it holds the whole name and the kind of place that gave it.
struct LabelPlatz {
    QStringList teile;
    QRectF box;
    double weg = 0;
    bool ganz = false;
    LabelRegel regel = LabelRegel::EigenerRaum;
};

// A label given its place.
struct Gesetzt {
    WartendesLabel label;
    LabelPlatz platz;
};

// What the placement of one piece measures and fits again and again, kept while the piece lives:
// fitting a long name into many widths measures the same words and lines again and again, and
// shaping text costs most. None of it moves a name.
class TextMasse {
public:
    // The width of a text in the type of fm as fm measures it, each text measured once.
    kxp::TextBreiteMessung Messung(const QString &schrift, const QFontMetricsF &fm) const;
    // text fitted into breite on at most zeilen lines (kxp::TextEinpassen; with nurGanz
    // kxp::TextEinpassenWennGanz, nothing where the text cannot come out whole).
    // Shortened, the text keeps kennung whole (InDerMitteGekuerzt).
    const std::optional<QStringList> &Eingepasst(const QString &schrift, const QFontMetricsF &fm, const QString &text,
                                                 double breite, int zeilen, bool nurGanz,
                                                 const Kennung &kennung = {}) const;
    // The shapes a name can take whole: on z = 1 to 4 lines the narrowest width that holds it.
    const std::vector<QStringList> &Formen(const QString &schrift, const QFontMetricsF &fm, const QString &ganz) const;

private:
    // The shapes by type and text.
    mutable std::unordered_map<QString, std::vector<QStringList>> m_formen;
    // Each fit by its type, lines, text and whether only a whole fit is asked for: each with the
    // widths [von, bis) for which it holds, in order of von.
    struct Einpassung {
        double von, bis;
        std::optional<QStringList> teile;
    };
    mutable std::unordered_map<QString, std::vector<Einpassung>> m_eingepasst;
    // The width of each text measured, by its type.
    mutable std::unordered_map<QString, std::unordered_map<QString, double>> m_breiten;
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
    // Of what flaechen holds, where the symbols put their texts (a device's rating, a cable's type):
    // a name keeps further from another element's text than from its strokes (MitAbstand).
    Flaechen symbolTexte;
    // The element the walk draws now: its ink and names are its own.
    qint32 element = -1;
    // The labels handed now are equipment identifiers (PapierLabels::Kennzeichen).
    bool kennzeichen = false;
    // The row the names handed now stand in, and its branch (PapierLabels::Zeile).
    QRectF zeile;
    qint32 zeilenZweig = -1;
    // The branches leaving the board whose name is handed now (PapierLabels::Abgaenge; none: that
    // name stands in no board's rows), and those of the boards it feeds.
    std::optional<std::vector<qint32>> abgaenge;
    std::vector<qint32> teilbaum;
    // Every branch's row on the piece, with the branch: its devices' cells, up to the end node or
    // load at its end (its line through their middle, as a reader follows it).
    std::vector<std::pair<QRectF, qint32>> zweigZellen;
    // Every branch's row the walk draws (ZeileGezeichnet): its devices' cells, with the branch, and
    // the branches known. The identifiers keep to these rows (InEigenerZeile).
    std::vector<std::pair<QRectF, qint32>> gezeichneteZeilen;
    std::unordered_set<qint32> zeilenBekannt;
    // The parts of elements (a branch's devices) with the element each belongs to (Teil).
    std::unordered_map<qint32, qint32> teilVon;
    // The names of each kind on the sheet (NamensArt; the section's, else the piece's own).
    std::unordered_map<int, QStringList> namen;
    // The bands of the branches' names that later pieces of the section place (pixels of the piece).
    std::vector<std::pair<QRectF, qint32>> spaetereZweige;
    // The rooms over their bars of the boards whose names later pieces of the section place
    // and reach wider (pixels of the piece): no branch's name of this piece stands there around its
    // devices (AbschnittBelegung::verteilerRaeume).
    std::vector<QRectF> spaetereVerteiler;
    // The labels earlier pieces of the section placed around this one, each with its element.
    std::vector<std::pair<QRectF, qint32>> fruehereTexte;
    // The rooms of the names of loads at branches' row ends that later pieces of the section place
    // (pixels of the piece; LastNamenRaum): the branches' names of the piece keep clear of them, as
    // within a piece the loads' names stand before the branches' names reach wider.
    std::vector<QRectF> spaetereLasten;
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
    std::vector<Gesetzt> gesetzt;
    // What the placement measures and fits again and again.
    TextMasse masse;
};
Belegung *g_belegung = nullptr;
constexpr double kLabelAbstand = 3; // pixels between two texts
// Pixels between a label and its own element's ink: a device's identifier stands over its device
// in a row whose neighbours' marks and ratings leave little more than its width, a node's name
// between its stroke and the names above it.
constexpr double kEigenerAbstand = 1;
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
    // Where of these the symbols put their texts (Belegung::symbolTexte).
    Flaechen symbolTexte;
    // The names of each kind on the sheet, found by the first pass: a shortened name keeps what
    // tells it from these.
    std::unordered_map<int, QStringList> namen;
    // Where each branch's name belongs (its devices' cells and the band above them), found by the
    // first pass, and the branches whose names a piece has placed: no board's name takes the band
    // of a branch whose name a later piece places.
    std::vector<std::pair<QRectF, qint32>> zweigBaender;
    std::unordered_set<qint32> zweigeGesetzt;
    // Where each branch's row ends (the right edge of the end node or load at its end whose name
    // stands in that row), found by the first pass (ZeilenEnden).
    std::unordered_map<qint32, double> zeilenEnden;
    // Where the name of each board that reaches wider belongs (its own room over its bar, too
    // narrow for it on one line, and the line above it), found by the first pass, and the boards
    // whose names a piece has placed: a branch's name of an earlier piece takes no such room around
    // its devices, as within a piece the boards' names reach wider before the branches' names do.
    std::vector<std::pair<QRectF, qint32>> verteilerRaeume;
    std::unordered_set<qint32> verteilerGesetzt;
    // The names of the loads at branches' row ends as the first pass found them (pixels of the
    // section; by their tops once it ends), and the loads whose names a piece has placed: a branch's name placed before its
    // load's name keeps clear of where that name wants to stand (LastNamenRaum) and stands along
    // its line only past it, as within a piece once the load's name stands.
    std::vector<WartendesLabel> lastNamen;
    std::unordered_set<qint32> lastenGesetzt;
    // The labels the pieces have placed, each with its element.
    std::vector<std::pair<QRectF, qint32>> texte;    // The labels that found no place at their elements (LabelRegel::Weggelassen), in order.
    QStringList weggelassen;
    // The labels of elements the section shows only in part (PapierLabels::Ungedruckt), in order.
    QStringList nurZumTeil;
    // Every branch's row the first pass saw drawn (PapierLabels::ZeileGezeichnet), and the
    // branches known.
    std::vector<std::pair<QRectF, qint32>> gezeichneteZeilen;
    std::unordered_set<qint32> zeilenBekannt;
    // The labels the section does not draw though their elements show in it (PapierLabels::Ungedruckt),
    // by element and text: each is named once (nurZumTeil).
    std::set<std::pair<qint32, QString>> ungedruckt;
};
AbschnittBelegung *g_abschnitt = nullptr;
AbschnittBelegung *AbschnittVon(const clsNetz *netz)
{
    return g_abschnitt && g_abschnitt->netz == netz ? g_abschnitt : nullptr;
}

Belegung *BelegungVon(const clsNetz *netz) { return g_belegung && g_belegung->netz == netz ? g_belegung : nullptr; }

// What may lie across the bands of one search, gathered once in order of their left edges: the
// record's areas around the bands (each counts for a band only where it meets what the band asks
// the record for) and the other areas FreieStrecken keeps clear of. A search tries dozens of bands
// over the same few cells; each takes from these what it would have asked for, already in order.
class Streifen {
public:
    Streifen(const Belegung &b, const std::vector<QRectF> &meiden, const QRectF &bereich) : m_bereich(bereich)
    {
        const auto nimm = [&](const QRectF &f, bool ausDemRecord, qint32 element) {
            m_r.push_back({f.left(), f.top(), f.right(), f.bottom(), ausDemRecord, element});
        };
        b.flaechen.Abfrage(bereich, [&](const QRectF &f, qint32 e) { nimm(f, true, e); });
        for (const QRectF &f : b.vorbehalte)
            if (!f.isEmpty())
                nimm(f, false, -1);
        for (const auto *v : {&meiden, &b.gesperrt})
            for (const QRectF &f : *v)
                nimm(f, false, -1);
        std::stable_sort(m_r.begin(), m_r.end(), [](const Flaeche &x, const Flaeche &y) {
            return std::pair(x.links, x.rechts) < std::pair(y.links, y.rechts);
        });
    }
    // Calls f(left, top, right, bottom, element) for every area of the record meeting frage (edges
    // touching count, as Flaechen::Abfrage does) and every other area (element -1), in order of
    // their left edges, where frage lies within what was gathered; false where it does not.
    template <class F> bool Abfrage(const QRectF &frage, F &&f) const
    {
        if (!m_bereich.contains(frage))
            return false;
        const double l = frage.left(), o = frage.top(), r = frage.right(), u = frage.bottom();
        for (const Flaeche &a : m_r)
            if (!a.ausDemRecord || (a.oben <= u && a.unten >= o && a.links <= r && a.rechts >= l))
                f(a.links, a.oben, a.rechts, a.unten, a.element);
        return true;
    }

private:
    // An area by its edges (as QRectF gives them) and the element whose ink or name it is.
    struct Flaeche {
        double links, oben, rechts, unten;
        bool ausDemRecord;
        qint32 element;
    };
    QRectF m_bereich;
    std::vector<Flaeche> m_r;
};

// The stretches of [links, rechts] that nothing taken covers in the band [oben, unten], kept
// kLabelAbstand clear of what lies beside, above or below it, and kEigenerAbstand of the ink of
// the element eigenes (none: -1) (streifen, where given, holds what the band may meet, gathered
// for the search it belongs to).
std::vector<std::pair<double, double>> FreieStrecken(const Belegung &b, double oben, double unten, double links,
                                                     double rechts, const std::vector<QRectF> &meiden = {},
                                                     const Streifen *streifen = nullptr, qint32 eigenes = -1)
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
    const auto kanten = [&](double l, double o, double r, double u, qint32 e) {
        const double a = eigenes >= 0 && e == eigenes ? kEigenerAbstand : kLabelAbstand;
        if (u + a > oben && o - a < unten && r + a > links && l - a < rechts)
            belegt.emplace_back(l - a, r + a);
    };
    const auto pruefe = [&](const QRectF &f, qint32 e = -1) { kanten(f.left(), f.top(), f.right(), f.bottom(), e); };
    const QRectF frage(QPointF(links - kLabelAbstand, oben - kLabelAbstand),
                       QPointF(rechts + kLabelAbstand, unten + kLabelAbstand));
    if (!streifen || !streifen->Abfrage(frage, kanten)) {
        b.flaechen.Abfrage(frage, [&](const QRectF &f, qint32 e) { pruefe(f, e); });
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


// The number of characters a place keeps of the name (its marks not counted).
qsizetype Zeichen(const QStringList &teile)
{
    QString t = teile.join(QString());
    t.remove(QChar(0x2026));
    return t.trimmed().size();
}

// A text as a reader compares names: the punctuation between its words as blanks.
QString Leserlich(QString t)
{
    for (QChar &c : t)
        if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char('(') ||
            c == QLatin1Char(')'))
            c = QLatin1Char(' ');
    return QLatin1Char(' ') + t.simplified() + QLatin1Char(' ');
}

// The positions where an equipment identifier's segments begin ("=H01+UV1-F4": its "+" and "-"),
// its first character not counted.
std::vector<qsizetype> Segmente(const QString &kennzeichen)
{
    std::vector<qsizetype> s;
    for (qsizetype i = 1; i < kennzeichen.size(); ++i) {
        const QChar c = kennzeichen.at(i);
        if (c == QLatin1Char('=') || c == QLatin1Char('+') || c == QLatin1Char('-') || c == QLatin1Char(' '))
            s.push_back(c == QLatin1Char(' ') ? i + 1 : i);
    }
    return s;
}

// The words of a text (between its blanks), each by its first and end character.
std::vector<std::pair<qsizetype, qsizetype>> WoerterVon(QStringView t)
{
    std::vector<std::pair<qsizetype, qsizetype>> w;
    for (qsizetype i = 0; i < t.size();) {
        if (t.at(i) == QLatin1Char(' ')) {
            ++i;
            continue;
        }
        qsizetype e = t.indexOf(QLatin1Char(' '), i);
        if (e < 0)
            e = t.size();
        w.emplace_back(i, e);
        i = e;
    }
    return w;
}
qsizetype Buchstaben(QStringView t) { return std::count_if(t.begin(), t.end(), [](QChar c) { return c.isLetter(); }); }
bool MitZiffer(QStringView t) { return std::any_of(t.begin(), t.end(), [](QChar c) { return c.isDigit(); }); }
// A number without a letter ("11", "1.1"): it reads only with its word ("Ebene 11", "30 mA").
bool NurZahl(QStringView t) { return MitZiffer(t) && Buchstaben(t) == 0; }
// A number of parts ("1.12", "2.6"): a designation, as a circuit's number.
bool Bezeichnung(QStringView t)
{
    const qsizetype punkt = t.indexOf(QLatin1Char('.'));
    return NurZahl(t) && punkt > 0 && punkt + 1 < t.size() && t.at(punkt - 1).isDigit() && t.at(punkt + 1).isDigit();
}
// Whether a word tells a reader something on its own: four letters or more, or a designation of
// letters and digits ("1.OG", "F1.02"); "Bad,", "EG", "Dr." or "/" do not.
bool SagtEtwas(QStringView w) { return Buchstaben(w) >= 4 || (MitZiffer(w) && Buchstaben(w) > 0); }
// Whether the piece [von, bis) of text reads as something: one of its words tells something on its
// own, or it holds a number with a word. A piece that does not ("…/", "…Bad,…", "…2.6") is a scrap.
bool Lesbar(QStringView text, qsizetype von, qsizetype bis)
{
    const QStringView t = text.mid(von, bis - von);
    bool zahl = false, wort = false;
    for (const auto &[a, b] : WoerterVon(t)) {
        const QStringView w = t.mid(a, b - a);
        if (SagtEtwas(w))
            return true;
        zahl = zahl || NurZahl(w);
        wort = wort || Buchstaben(w) > 0;
    }
    return zahl && wort;
}

// What tells name from the other names andere of its kind (each with a blank before and after it,
// Eingereiht). Names alike (the same text) are no others: nothing can tell them apart, and where a
// name has no other it is alone of its kind (nothing). An identifier (kennzeichen): its shortest
// last segments that no other identifier ends with, at least its last segment ("-F10" of
// "+UVEG-F10"). A name: the fewest of its pieces that together no other name holds, of the
// earliest where several as few do (so that a name told apart by its beginning keeps it). A piece
// is a word that tells something on its own (SagtEtwas) or a number with its word, the one before
// it, else the one after it ("Ebene 11", "Praxis 1", "30 mA"); scraps ("/", "Bad,", "Dr.") tell a
// reader nothing and are none. Where no three pieces do, the shortest run of its words that no
// other name holds and that reads as something (Lesbar), the earliest of these.
Kennung KennungIn(const QString &name, const QStringList &andere, bool kennzeichen = false)
{
    Kennung k;
    k.kennzeichen = kennzeichen;
    const QString selbst = QLatin1Char(' ') + name + QLatin1Char(' ');
    if (std::all_of(andere.begin(), andere.end(), [&](const QString &a) { return a == selbst; }))
        return k;
    if (kennzeichen) {
        const std::vector<qsizetype> segmente = Segmente(name);
        if (segmente.empty())
            return k;
        for (auto it = segmente.rbegin(); it != segmente.rend(); ++it) {
            const QString ende = name.mid(*it) + QLatin1Char(' ');
            k.lauf = std::pair(*it, name.size());
            if (std::none_of(andere.begin(), andere.end(), [&](const QString &a) { return a != selbst && a.endsWith(ende); }))
                break;
        }
        // None tells it apart (identifiers alike): its last segment.
        if (!k.lauf || std::any_of(andere.begin(), andere.end(), [&](const QString &a) {
                return a != selbst && a.endsWith(name.mid(k.lauf->first) + QLatin1Char(' '));
            }))
            k.lauf = std::pair(segmente.back(), name.size());
        return k;
    }
    // The other names as a reader compares them, each once.
    QStringList fremde;
    for (const QString &a : andere)
        if (a != selbst)
            fremde << Leserlich(a);
    fremde.removeDuplicates();
    // A run counts as another name's only as whole words of it, its punctuation not counted
    // ("links" is held by "links, Familie").
    const auto haelt = [&](const QString &a, qsizetype von, qsizetype bis) {
        return a.contains(Leserlich(QLatin1Char(' ') + name.mid(von, bis - von) + QLatin1Char(' ')));
    };
    const std::vector<std::pair<qsizetype, qsizetype>> woerter = WoerterVon(name);
    const auto wort = [&](size_t i) { return QStringView(name).mid(woerter[i].first, woerter[i].second - woerter[i].first); };
    std::vector<std::pair<qsizetype, qsizetype>> stuecke;
    for (size_t i = 0; i < woerter.size(); ++i) {
        if (NurZahl(wort(i))) {
            if (i > 0 && Buchstaben(wort(i - 1)) > 0)
                stuecke.emplace_back(woerter[i - 1].first, woerter[i].second);
            else if (i + 1 < woerter.size() && Buchstaben(wort(i + 1)) > 0)
                stuecke.emplace_back(woerter[i].first, woerter[i + 1].second);
        } else if (SagtEtwas(wort(i))) {
            stuecke.push_back(woerter[i]);
        }
    }
    std::sort(stuecke.begin(), stuecke.end());
    // The fewest pieces (up to three) that no other name holds all of; of as few, the earliest.
    std::vector<size_t> beste;
    const auto pruefe = [&](const std::vector<size_t> &wahl) {
        for (const QString &a : fremde)
            if (std::all_of(wahl.begin(), wahl.end(), [&](size_t w) { return haelt(a, stuecke[w].first, stuecke[w].second); }))
                return false;
        beste = wahl;
        return true;
    };
    const size_t n = stuecke.size();
    for (size_t a = 0; beste.empty() && a < n; ++a)
        pruefe({a});
    for (size_t a = 0; beste.empty() && a < n; ++a)
        for (size_t b = a + 1; b < n && !pruefe({a, b});)
            ++b;
    for (size_t a = 0; beste.empty() && a < n && n <= 24; ++a)
        for (size_t b = a + 1; beste.empty() && b < n; ++b)
            for (size_t c = b + 1; c < n && !pruefe({a, b, c});)
                ++c;
    // Its first word with the number after it, and the fewest pieces after these that together
    // with them no other name holds.
    if (!woerter.empty()) {
        const qsizetype anfang = woerter.size() > 1 && NurZahl(wort(1)) ? woerter[1].second : woerter[0].second;
        std::vector<size_t> danach;
        for (size_t i = 0; i < n; ++i)
            if (stuecke[i].first > anfang)
                danach.push_back(i);
        const auto mitIhm = [&](const std::vector<size_t> &wahl) {
            for (const QString &a : fremde)
                if (haelt(a, 0, anfang) &&
                    std::all_of(wahl.begin(), wahl.end(), [&](size_t w) { return haelt(a, stuecke[w].first, stuecke[w].second); }))
                    return false;
            std::vector<std::pair<qsizetype, qsizetype>> m;
            for (const size_t w : wahl)
                m.push_back(stuecke[w]);
            k.mitAnfang = m;
            return true;
        };
        const size_t d = danach.size();
        if (!mitIhm({}))
            for (size_t a = 0; !k.mitAnfang && a < d; ++a)
                mitIhm({danach[a]});
        for (size_t a = 0; !k.mitAnfang && a < d; ++a)
            for (size_t b = a + 1; b < d && !mitIhm({danach[a], danach[b]});)
                ++b;
        for (size_t a = 0; !k.mitAnfang && a < d && d <= 24; ++a)
            for (size_t b = a + 1; !k.mitAnfang && b < d; ++b)
                for (size_t c = b + 1; c < d && !mitIhm({danach[a], danach[b], danach[c]});)
                    ++c;
        // Pieces that meet or overlap stand as one.
        if (k.mitAnfang) {
            std::vector<std::pair<qsizetype, qsizetype>> m;
            for (const auto &e : *k.mitAnfang) {
                if (!m.empty() && e.first <= m.back().second + 1)
                    m.back().second = std::max(m.back().second, e.second);
                else
                    m.push_back(e);
            }
            k.mitAnfang = m;
        }
    }
    // The fewest of its first characters that no other name holds as a reader reads a cut name:
    // each of their words (the last one cut) anywhere in the other name, a number as a whole word
    // ("Stal…" is held by "Beleuchtung Stall"); the more characters, the fewer names hold them,
    // so the fewest are found by halving.
    const auto anfangGehalten = [&](qsizetype m) {
        const QStringList stuecke = Leserlich(name.left(m)).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (stuecke.isEmpty())
            return true;
        // Its last word cut: "1.1…" may be "1.10".
        const bool geschnitten = m < name.size() && name.at(m) != QLatin1Char(' ');
        return std::any_of(fremde.begin(), fremde.end(), [&](const QString &a) {
            for (qsizetype i = 0; i < stuecke.size(); ++i) {
                const QString &t = stuecke.at(i);
                const bool ganz = MitZiffer(t) && !(geschnitten && i + 1 == stuecke.size());
                if (!(ganz ? a.contains(QLatin1Char(' ') + t + QLatin1Char(' ')) : a.contains(t, Qt::CaseInsensitive)))
                    return false;
            }
            return true;
        });
    };
    if (!anfangGehalten(name.size())) {
        qsizetype unten = 1, oben = name.size();
        while (unten < oben) {
            const qsizetype mitte = (unten + oben) / 2;
            if (anfangGehalten(mitte))
                unten = mitte + 1;
            else
                oben = mitte;
        }
        k.eigenerAnfang = unten;
    }
    // Its last words that no other name ends with, as a reader compares names (whole words).
    for (size_t i = woerter.size(); i-- > 1;) {
        const QString ende = Leserlich(name.mid(woerter[i].first));
        if (!Lesbar(name, woerter[i].first, name.size()) ||
            std::any_of(fremde.begin(), fremde.end(), [&](const QString &a) { return a.endsWith(ende); }))
            continue;
        k.eigenesEnde = std::pair(woerter[i].first, name.size());
        break;
    }
    // The number of parts right after its first word is its designation ("Stromkreis 1.12").
    if (woerter.size() > 1 && Bezeichnung(wort(1)) &&
        std::none_of(fremde.begin(), fremde.end(), [&](const QString &a) { return haelt(a, woerter[1].first, woerter[1].second); }))
        k.bezeichnung = woerter[1];
    std::vector<std::pair<qsizetype, qsizetype>> gewaehlt;
    for (const size_t w : beste)
        gewaehlt.push_back(stuecke[w]);
    if (gewaehlt.empty()) {
        // The shortest run of whole words no other name holds, one that reads as something where
        // there is such a run; of runs alike the earliest.
        std::optional<std::pair<qsizetype, qsizetype>> lesbar, irgendeiner;
        const auto kuerzer = [](const auto &l, qsizetype von, qsizetype bis) { return !l || bis - von < l->second - l->first; };
        for (size_t i = 0; i < woerter.size(); ++i)
            for (size_t j = i; j < woerter.size(); ++j) {
                const qsizetype von = woerter[i].first, bis = woerter[j].second;
                if (std::any_of(fremde.begin(), fremde.end(), [&](const QString &a) { return haelt(a, von, bis); }))
                    continue;
                if (Lesbar(name, von, bis) && kuerzer(lesbar, von, bis))
                    lesbar = std::pair(von, bis);
                if (kuerzer(irgendeiner, von, bis))
                    irgendeiner = std::pair(von, bis);
                // A longer run from the same word tells no more.
                break;
            }
        if (lesbar || irgendeiner)
            gewaehlt.push_back(lesbar ? *lesbar : *irgendeiner);
    }
    for (const auto &e : gewaehlt) {
        // Pieces that meet or overlap stand as one.
        if (!k.woerter.empty() && e.first <= k.woerter.back().second + 1)
            k.woerter.back().second = std::max(k.woerter.back().second, e.second);
        else
            k.woerter.push_back(e);
    }
    return k;
}

// The text of the pieces teile of text (by their positions, in order), "…" where text goes on
// between them or before or after them; a comma, semicolon or colon before a "…" is left out
// ("Wohnung 1…", not "Wohnung 1,…").
QString Stuecke(const QString &text, const std::vector<std::pair<qsizetype, qsizetype>> &teile)
{
    const QString ende(QChar(0x2026));
    QString t;
    const auto auslassen = [&] {
        while (!t.isEmpty() && (t.back() == QLatin1Char(',') || t.back() == QLatin1Char(';') || t.back() == QLatin1Char(':')))
            t.chop(1);
        t += ende;
    };
    qsizetype bis = 0;
    for (const auto &[von, b] : teile) {
        if (von > bis || (t.isEmpty() && von > 0))
            auslassen();
        t += text.mid(von, b - von).trimmed();
        bis = b;
    }
    if (bis < text.size())
        auslassen();
    return t;
}

// A shortened form t (Stuecke) on at most zeilen lines within breite: as much on each line as
// fits, each line ending at a blank or after a "…" ("Beleuchtung…Ebene 11…" / "Ost 2"), never
// between a number and the word before it ("Ebene" / "11…"), and no line of "…" or punctuation
// alone. Nothing where it does not fit so.
std::optional<QStringList> FormInZeilen(const QString &t, const kxp::TextBreiteMessung &fm, double breite, int zeilen)
{
    const QChar ende(0x2026);
    QStringList z;
    const qsizetype n = t.size();
    for (qsizetype i = 0; i < n;) {
        if (z.size() >= zeilen)
            return std::nullopt;
        qsizetype bis = -1, weiter = -1;
        for (qsizetype j = i + 1; j <= n; ++j) {
            qsizetype naechste = j;
            if (j < n) {
                if (t.at(j) == QLatin1Char(' ')) {
                    // The word after it, to its blank or its "…".
                    qsizetype e = j + 1;
                    while (e < n && t.at(e) != QLatin1Char(' ') && t.at(e) != ende)
                        ++e;
                    if (NurZahl(QStringView(t).mid(j + 1, e - j - 1)))
                        continue;
                    naechste = j + 1;
                } else if (t.at(j - 1) != ende) {
                    continue;
                } else {
                    // After a "…" only where no number follows: "Untervert…" / "1.…" parts the
                    // number from its word.
                    qsizetype e = j;
                    while (e < n && t.at(e) != QLatin1Char(' ') && t.at(e) != ende)
                        ++e;
                    if (NurZahl(QStringView(t).mid(j, e - j)))
                        continue;
                }
            }
            const QString zeile = t.mid(i, j - i);
            if (fm(zeile) > breite)
                break;
            if (std::any_of(zeile.begin(), zeile.end(), [](QChar c) { return c.isLetterOrNumber(); })) {
                bis = j;
                weiter = naechste;
            }
        }
        if (bis < 0)
            return std::nullopt;
        z << t.mid(i, bis - i);
        i = weiter;
    }
    return z;
}

// text (one line) within breite on at most zeilen lines: wrapped at its blanks while it fits whole.
// Else, where nothing of its kind is to be told from it (kennung empty), its beginning as far as it
// fits (kxp::TextEinpassen: "Hauptverteilung Gewerb…"); an identifier cut at its beginning at a
// segment, keeping at least its last segments that tell it apart ("…-F10"). A name keeps what tells
// it apart (kennung.woerter) in the first of these forms that fits (FormInZeilen): its first words,
// as many as fit, with these pieces after them ("Zuleitung Praxis 1…", "Steckdosen…1.OG 1",
// "Beleuchtung…Ebene 11…Ost 2"); the beginning of its first word, three characters at least, with
// them where they begin with a number or designation ("Ste…1.OG 1"); they alone ("…1.OG 1"); its designation; its last words that no other name
// ends with ("…Teeküche"). A form whose pieces beside the beginning are scraps
// (Lesbar) is none. Nothing (no line) where no form fits: a cut to what another name also reads,
// or to what reads as nothing, would pair the name with no element or the wrong one.
QStringList InDerMitteGekuerzt(const QString &text, const kxp::TextBreiteMessung &fm, double breite, int zeilen,
                               const Kennung &kennung)
{
    const int max = std::max(1, zeilen);
    const auto passt = [&](const QString &t, QStringList &z) {
        z = kxp::ZeileUmbrechen(t, fm, breite, breite);
        return z.size() <= max && z.join(QLatin1Char(' ')) == t;
    };
    QStringList z;
    if (passt(text, z))
        return z;
    const QString ende(QChar(0x2026));
    const qsizetype n = text.size();
    if (kennung.kennzeichen) {
        // Its last segments, as many as fit, at least those that tell it apart.
        const qsizetype mindest = kennung.lauf ? kennung.lauf->first : n;
        for (const qsizetype s : Segmente(text))
            if (s <= mindest && passt(ende + text.mid(s), z))
                return z;
        // Where not even those fit, they without the sign they begin with ("…UV1-F10" of
        // "=H01+UV1-F10"): the "…" stands for what is left out, and the segments' own letters and
        // digits still tell it apart. Never a last segment alone without its sign ("…F10" reads as
        // no identifier's end).
        if (kennung.lauf && kennung.lauf->first < Segmente(text).back() && passt(ende + text.mid(mindest + 1), z))
            return z;
        return {};
    }
    // Nothing to tell it from: its beginning, as far as it fits.
    if (kennung.leer()) {
        QStringList t = kxp::TextEinpassen(text, fm, breite, max);
        if (Zeichen(t) == 0)
            return {};
        return t;
    }
    using Teile = std::vector<std::pair<qsizetype, qsizetype>>;
    const Teile woerter = WoerterVon(text);
    const auto wort = [&](size_t i) { return QStringView(text).mid(woerter[i].first, woerter[i].second - woerter[i].first); };
    // A form where a counting number stands before "…" ("Zuleitung UV 1.…" of "Zuleitung UV 1.
    // Obergeschoss") is none: the word it counts is left out, and "1." alone tells nothing.
    const auto form = [&](const QString &t) -> std::optional<QStringList> {
        for (qsizetype e = t.indexOf(ende); e > 0; e = t.indexOf(ende, e + 1)) {
            const qsizetype a = t.lastIndexOf(QLatin1Char(' '), e - 1) + 1;
            const QStringView vor = QStringView(t).mid(a, e - a);
            if (vor.endsWith(QLatin1Char('.')) && NurZahl(vor))
                return std::nullopt;
        }
        return FormInZeilen(t, fm, breite, max);
    };
    // Its first words up to the end of word j, as many as fit: the last a word that tells something
    // or a number, no number left behind it without its word.
    for (size_t j = woerter.size(); j-- > 0;) {
        if (j > 0 && !SagtEtwas(wort(j)) && !(NurZahl(wort(j)) && Buchstaben(wort(j - 1)) > 0))
            continue;
        if (j + 1 < woerter.size() && NurZahl(wort(j + 1)) && Buchstaben(wort(j)) > 0)
            continue;
        Teile teile{{0, woerter[j].second}};
        for (const auto &w : kennung.mitAnfang ? *kennung.mitAnfang : kennung.woerter) {
            if (w.first <= teile.back().second + 1)
                teile.back().second = std::max(teile.back().second, w.second);
            else
                teile.push_back(w);
        }
        if (teile.size() == 1 && teile.front().second >= n)
            continue;
        if (const auto z2 = form(Stuecke(text, teile)))
            return *z2;
    }
    // Where its beginning tells it apart (held by no other name), that beginning cut at
    // its end, as much of it as fits, its last word keeping three characters at least and ending in
    // a letter or digit ("Fehlerstrom-Schutzsch…"); the most that fits is found by halving. Its
    // first word stays whole (its letters and digits up to a blank or punctuation): a reader names
    // an element by a word, and the first letters of one ("Vert…" of "Verteiler Teeküche") name none.
    if (kennung.eigenerAnfang > 0) {
        qsizetype wortEnde = 0;
        while (wortEnde < n && !text.at(wortEnde).isLetterOrNumber())
            ++wortEnde;
        while (wortEnde < n && text.at(wortEnde).isLetterOrNumber())
            ++wortEnde;
        wortEnde = std::max(wortEnde, kennung.eigenerAnfang);
        const auto anfang = [&](qsizetype m) { return text.left(m).trimmed() + ende; };
        qsizetype unten = kennung.eigenerAnfang, oben = n - 1, bis = -1;
        while (unten <= oben) {
            const qsizetype mitte = (unten + oben) / 2;
            if (form(anfang(mitte))) {
                bis = mitte;
                unten = mitte + 1;
            } else {
                oben = mitte - 1;
            }
        }
        for (qsizetype m = bis; m >= wortEnde; --m) {
            const QString t = text.left(m);
            const qsizetype blank = t.lastIndexOf(QLatin1Char(' '));
            if (t.size() - blank - 1 < 3 || !t.back().isLetterOrNumber() || !Lesbar(t, 0, t.size()) ||
                (m < n && text.at(m) == QLatin1Char(' ') && NurZahl(QStringView(text).mid(m + 1).split(QLatin1Char(' ')).front())))
                continue;
            if (const auto z2 = form(anfang(m)))
                return *z2;
        }
    }
    const auto lesbar = [&](const Teile &teile) {
        return !teile.empty() && std::all_of(teile.begin(), teile.end(), [&](const auto &t) { return Lesbar(text, t.first, t.second); });
    };
    // The beginning of its first word with the pieces after that word.
    const qsizetype ersteEnde = woerter.front().second;
    Teile danach;
    for (auto w : kennung.woerter) {
        w.first = std::max(w.first, ersteEnde);
        while (w.first < w.second && text.at(w.first) == QLatin1Char(' '))
            ++w.first;
        if (w.first < w.second)
            danach.push_back(w);
    }
    // A number cut from the first word stands with that word's beginning ("Stro…1.1…", "Ste…1.OG 1"):
    // only a number or designation that tells the name apart on its own, so that what a reader
    // reads whole tells it apart. Where the first word is one of the words that do, a cut of it
    // leaves a scrap of what names it ("Stec…Stall" of "Steckdosen Stall" beside "Steckdosen
    // Wohnhaus" and "Zuleitung Stall"); before a word, its beginning is a scrap beside a word
    // that names it ("Ste…Flur…": "…Flur…").
    const bool ersteSagt = !kennung.woerter.empty() && kennung.woerter.front().first < ersteEnde &&
                           !(woerter.size() > 1 && NurZahl(wort(1)) && kennung.woerter.front().second >= woerter[1].second);
    if (!danach.empty() && lesbar(kennung.woerter) && !ersteSagt &&
        MitZiffer(QStringView(text).mid(danach.front().first, danach.front().second - danach.front().first))) {
        const QString rest = Stuecke(text, danach);
        for (qsizetype m = ersteEnde - 1; m >= 3; --m) {
            if (!text.at(m - 1).isLetterOrNumber())
                continue;
            if (const auto z2 = form(text.left(m) + rest))
                return *z2;
        }
    }
    // They alone; last, its designation alone ("…1.12…"): a circuit's number names it, a bare
    // number or a scrap names nothing.
    if (lesbar(kennung.woerter))
        if (const auto z2 = form(Stuecke(text, kennung.woerter)))
            return *z2;
    if (kennung.bezeichnung)
        if (const auto z2 = form(Stuecke(text, {*kennung.bezeichnung})))
            return *z2;
    // Last, its last words that no other name ends with ("…Teeküche"): where neither its first
    // word nor the pieces that tell it apart fit, a whole word at its end still names it.
    if (kennung.eigenesEnde)
        if (const auto z2 = form(Stuecke(text, {*kennung.eigenesEnde})))
            return *z2;
    return {};
}

kxp::TextBreiteMessung TextMasse::Messung(const QString &schrift, const QFontMetricsF &fm) const
{
    auto *bekannt = &m_breiten[schrift];
    return [bekannt, &fm](const QString &t) {
        auto it = bekannt->find(t);
        if (it == bekannt->end())
            it = bekannt->emplace(t, fm.horizontalAdvance(t)).first;
        return it->second;
    };
}

// Fitting compares the widths of the texts it measures with breite and nothing else, so its lines are the same for every
// width on the same side of each of those widths: each fit is made once per piece and kept for the
// widths between the widest measured text within breite and the narrowest beyond it. A name tried
// in band after band and stretch after stretch is fitted a few times instead of once per width.
const std::optional<QStringList> &TextMasse::Eingepasst(const QString &schrift, const QFontMetricsF &fm,
                                                        const QString &text, double breite, int zeilen,
                                                        bool nurGanz, const Kennung &kennung) const
{
    // A width that is no number has its one fit of its own.
    const bool keineZahl = std::isnan(breite);
    QString schluessel;
    schluessel.reserve(schrift.size() + text.size() + 3);
    schluessel.append(schrift)
        .append(QChar((nurGanz ? 0xE100 : 0xE000) + (keineZahl ? 1 : 0)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) >> 16)))
        .append(QChar(static_cast<ushort>(static_cast<quint32>(zeilen) & 0xFFFF)));
    if (!nurGanz) {
        const auto stelle = [&](qsizetype i) { schluessel.append(QChar(static_cast<ushort>(i + 1))); };
        schluessel.append(QChar(kennung.kennzeichen ? 0xE301 : 0xE300));
        if (kennung.lauf) {
            stelle(kennung.lauf->first);
            stelle(kennung.lauf->second);
        }
        schluessel.append(QChar(0xE302));
        for (const auto &[von, bis] : kennung.woerter) {
            stelle(von);
            stelle(bis);
        }
        stelle(kennung.eigenerAnfang);
        if (kennung.bezeichnung) {
            stelle(kennung.bezeichnung->first);
            stelle(kennung.bezeichnung->second);
        }
        if (kennung.mitAnfang) {
            schluessel.append(QChar(0xE303));
            for (const auto &[von, bis] : *kennung.mitAnfang) {
                stelle(von);
                stelle(bis);
            }
        }
    }
    schluessel.append(QChar(0xE200)).append(text);
    std::vector<Einpassung> &bekannt = m_eingepasst[schluessel];
    if (keineZahl && !bekannt.empty())
        return bekannt.front().teile;
    auto it = std::upper_bound(bekannt.begin(), bekannt.end(), breite,
                               [](double w, const Einpassung &e) { return w < e.von; });
    if (!keineZahl && it != bekannt.begin() && breite < std::prev(it)->bis)
        return std::prev(it)->teile;
    const kxp::TextBreiteMessung messung = Messung(schrift, fm);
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
                                               : InDerMitteGekuerzt(text.simplified(), gemessen, breite, zeilen, kennung);
    it = bekannt.insert(it, Einpassung{von, bis, std::move(teile)});
    return it->teile;
}

// The width of a text in the piece's type as fm measures it.
kxp::TextBreiteMessung Messung(const Belegung &b, const QString &schrift, const QFontMetricsF &fm)
{
    return b.masse.Messung(schrift, fm);
}

const std::optional<QStringList> &Eingepasst(const Belegung &b, const QString &schrift, const QFontMetricsF &fm,
                                             const QString &text, double breite, int zeilen, bool nurGanz)
{
    return b.masse.Eingepasst(schrift, fm, text, breite, zeilen, nurGanz);
}

// The label's text fitted into breite on at most zeilen lines.
// Shortened, it keeps what tells it from the other names of its kind.
const QStringList &Eingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double breite,
                              int zeilen)
{
    return *b.masse.Eingepasst(l.schriftSchluessel, fm, l.text, breite, zeilen, false, l.kennung);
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
                    bool ueberDerZeile = false)
{
    if (l.zeile.isEmpty())
        return true;
    // An identifier sees its own symbol with nothing of another element between.
    if (!FreieSichtZumSymbol(b, l, box, R))
        return false;
    const QPointF m = box.center();
    // An identifier keeps to the rows drawn; a name to the rows whose names the piece knows.
    const std::vector<std::pair<QRectF, qint32>> &zeilen = l.kennzeichen ? b.gezeichneteZeilen : b.zweigZellen;
    const auto fremd = [&](const std::pair<QRectF, qint32> &z) {
        return z.second != l.zeilenZweig && std::find(l.abgaenge.begin(), l.abgaenge.end(), z.second) == l.abgaenge.end();
    };
    // Beside its bar (down to its last output's line) a row of a board in its tree (one it feeds,
    // directly or further down) counts not at all; below the bar's end, where nothing of its own
    // stands beside it, such a row is one a reader pairs it with.
    double balkenEnde = -std::numeric_limits<double>::infinity();
    if (!l.teilbaum.empty())
        for (const auto &z : zeilen)
            if (std::find(l.abgaenge.begin(), l.abgaenge.end(), z.second) != l.abgaenge.end())
                balkenEnde = std::max(balkenEnde, z.first.center().y());
    const auto imTeilbaum = [&](const std::pair<QRectF, qint32> &z) {
        return m.y() <= balkenEnde && std::binary_search(l.teilbaum.begin(), l.teilbaum.end(), z.second);
    };
    if (m.y() <= l.zeile.center().y() - R / 2 && !l.balkenZeilen) {
        const QRectF ueber = l.zellen.isEmpty() ? l.zeile | l.elementBox : l.zeile;
        if (!ueberDerZeile || m.x() < ueber.left() - R / 2 || m.x() > ueber.right() + R / 2)
            return false;
        const double eigene = ZurLinie(m, l.zeile);
        return std::none_of(zeilen.begin(), zeilen.end(), [&](const std::pair<QRectF, qint32> &z) {
            return fremd(z) && ZurFremdenLinie(box, z.first, l.zeile, R) < eigene + R / 2;
        });
    }
    const bool amBalken = l.amBalken && m.y() > l.zeile.center().y() + R / 2 && !l.darunter.isEmpty() &&
                          l.darunter.adjusted(-1, -1, 1, 1).contains(box);
    const double eigene = ZurEigenenLinie(m, l.zeile);
    // A board's rows: a line level with one of them is that row's line run on (an output's into the
    // first row of the board it feeds), by the distance to its nearer end.
    std::vector<double> balkenZeilen;
    if (l.balkenZeilen)
        for (const auto &z : zeilen)
            if (!fremd(z))
                balkenZeilen.push_back(z.first.center().y());
    const auto weiter = [&](const QRectF &z) {
        return std::any_of(balkenZeilen.begin(), balkenZeilen.end(),
                           [&](double y) { return std::abs(z.center().y() - y) < R / 8; });
    };
    return std::none_of(zeilen.begin(), zeilen.end(), [&](const std::pair<QRectF, qint32> &z) {
        return fremd(z) && !imTeilbaum(z) &&
               (amBalken || weiter(z.first) ? ZurLinie(m, z.first)
                                            : ZurFremdenLinie(box, z.first, l.zeile, R, l.balkenZeilen)) <= eigene;
    });
}

// Whether a name in box stands at its own element, so that a reader pairs it with that element and
// no other: within a cell of the element's ink (or of where it wants to stand); nearer to that
// ink than to any ink or name of another element; nothing of another element in the rectangle
// between it and the nearest of that ink; a branch's name within its branch's row.
bool AmEigenenElement(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R, bool unterDerZeile = false)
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


bool WieSeineLast(const WartendesLabel &l);

// Whether box puts a branch's name that reads as the name of the load at its row's end
// (WieSeineLast) on its own line right of its devices, behind that name, where it would read
// twice: no place for it in its rooms; there it stands only as the last resort
// (LabelRegel::HinterSeinerLast).
bool HinterSeinerLast(const WartendesLabel &l, const QRectF &box, double R)
{
    return WieSeineLast(l) && box.left() >= l.zellen.right() && std::abs(box.center().y() - l.zellen.center().y()) < R / 2;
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
    // A load's identifier, under its name, may go up to the top of its row, above its name, where
    // under a name of two lines it would stand as near the next row as its own (it keeps to its
    // row: InEigenerZeile).
    const int lastKennung = l.art == LabelArt::Links && l.kennzeichen && !l.zeile.isEmpty() ? 12 : 0;
    const int hoechstensHoch = 12 + mehrHoch + lastKennung;
    std::vector<double> versatz{0};
    for (int i = 1; i <= hoechstensHoch; ++i) {
        versatz.push_back(-i * schritt);
        if (i <= 12)
            versatz.push_back(i * schritt);
    }
    const auto zuHoch = [&](double dy, int zeilen) {
        return l.art != LabelArt::Verteiler && dy < -((12 + lastKennung) * schritt + (zeilen - 1) * ls) - 1e-9;
    };
    const auto bandOben = [&](double dy, int zeilen) {
        return l.art == LabelArt::Verteiler ? l.oben + ls - zeilen * ls + dy : l.oben + dy;
    };
    // A name that does not fit its whole room is shortened wherever it stands: then the place
    // that keeps the most of it is sought, and the search ends at a place that keeps as much as
    // the whole room does.
    const QString &schrift = l.schriftSchluessel;
    const bool ganzMoeglich = GanzEingepasst(b, l, fm, ganz, l.rechts - l.links, std::max(1, l.zeilen)).has_value();
    // A label may come nearer to its own element's ink (a device's identifier to its device, a
    // board's name to its bar) than to other ink.
    const qint32 eigenes = l.element;
    if (nurGanz && !ganzMoeglich)
        return std::nullopt;
    // A name its room holds nowhere whole takes the lines the room has free, its last shortened,
    // before a shorter form: the most of it on up to its lines.
    const int zeilenGekuerzt = std::max(1, l.zeilen);
    const qsizetype hoechstens =
        ganzMoeglich ? ganz.size() : Zeichen(Eingepasst(b, l, fm, l.rechts - l.links, zeilenGekuerzt));
    // A stretch narrower on all the lines together than the name's words holds it nowhere whole:
    // only a one-line place that may be shortened is fitted there (fitting text costs most).
    const double voll = Messung(b, schrift, fm)(ganz), leer = fm.horizontalAdvance(QLatin1Char(' '));
    std::optional<LabelPlatz> gewaehlt, notfall;
    qsizetype notfallZeichen = -1;
    const auto merkeNotfall = [&](const LabelPlatz &p) {
        if (const qsizetype n = Zeichen(p.teile); n > notfallZeichen) {
            notfallZeichen = n;
            notfall = p;
        }
    };
    const auto genug = [&] { return gewaehlt || (!ganzMoeglich && notfallZeichen + 1 >= hoechstens); };
    // First in the stretch around its anchor: across its room as the lines need, in the bands
    // from the nearest on. Only then beyond what lies between the anchor and a free stretch.
    // A board's label stands on as few lines as its bands allow: stacked higher it would take the
    // band of the names over the devices beside its bar.
    const int zeilenMax = ganzMoeglich ? std::max(1, l.zeilen) : zeilenGekuerzt;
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
                        frei = FreieStrecken(b, oben, oben + zeilen * ls, l.links, l.rechts, l.meiden, &umher(),
                                             eigenes);
                    std::optional<LabelPlatz> bester;
                    for (const auto &[li, re] : *frei) {
                        const bool umAnker = li <= l.anker && l.anker <= re;
                        if (umAnker == (umweg == 1) || re - li < 1)
                            continue;
                        // Where the room holds it whole somewhere, a shortened place is the last resort
                        // on one line only.
                        const bool nurGanzHier = nurGanz || (ganzMoeglich && zeilen != 1);
                        if ((re - li) * zeilen < voll - zeilen * leer - 1 && nurGanzHier)
                            continue;
                        const std::optional<LabelPlatz> platz =
                            PlatzIn(b, l, fm, li, re, oben, zeilen, ganz, nurGanzHier);
                        if (!platz)
                            continue;
                        const LabelPlatz &p = *platz;
                        if (p.box.left() > l.anfangBis || !InEigenerZeile(b, l, p.box, R) ||
                            HinterSeinerLast(l, p.box, R))
                            continue;
                        // A shortened name on more lines reaches up beyond its one-line bands: it too
                        // must stand at its element.
                        if ((amElement || umweg == 1 || (!p.ganz && zeilen > 1)) && !AmEigenenElement(b, l, p.box, R))
                            continue;
                        if (p.ganz && (!bester || p.weg < bester->weg))
                            bester = p;
                        else if (!p.ganz && !nurGanzHier)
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
//   5. for a branch's name, EntlangDerZeile: whole along its own line, right of what its row draws;
//   6. shortened with "…" at the place its own room gives it (the rest of the order: PlatzWaehlen).
// Every place beyond the stretch around its anchor stands at its own element (AmEigenenElement):
// no search moves a name beside another element.

// A place that keeps nothing of the name but the mark is none.
bool OhneText(const std::optional<LabelPlatz> &p)
{
    return !p || Zeichen(p->teile) == 0;
}

// Its place in its own room (1.): whole where the room holds it whole, else the one that keeps the
// most of it (with nurGanz: nothing then).
std::optional<LabelPlatz> ImEigenenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                        const QString &ganz, bool nurGanz = false)
{
    std::optional<LabelPlatz> p = PlatzSuchen(b, l, R, fm, ganz, nurGanz);
    if (p)
        p->regel = p->ganz ? LabelRegel::EigenerRaum : LabelRegel::Gekuerzt;
    return p;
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
        if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true)) {
            p->regel = LabelRegel::WeitererRaum;
            return p;
        }
        if (l.art != LabelArt::Verteiler || !l.obenFrei)
            continue;
        // Higher up in the free paper above the page's first row, half a cell at a time, nothing
        // over the paper's top.
        breiter.meiden.push_back(QRectF(breiter.links, *l.obenFrei - 4 * R, breiter.rechts - breiter.links, 4 * R));
        for (double oben = l.oben - R / 2; oben + R / 2 >= *l.obenFrei; oben -= R / 2) {
            breiter.oben = oben;
            if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true)) {
                p->regel = LabelRegel::WeitererRaum;
                return p;
            }
        }
    }
    return std::nullopt;
}

// The first place whole beneath the label's row (WartendesLabel::darunter), on up to three lines
// from the top down, no further than a cell and a half below the row's line: a branch's name
// centred under its devices as far as the room allows, a board's name ending at its bar. With
// amBalken, for a board's name (its bar runs down beside the whole room), the room further down
// instead, on up to zeilen lines.
std::optional<LabelPlatz> GanzUnterDemKnoten(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                       const QString &ganz, bool nurGanz = true, int zeilen = 3, bool amBalken = false)
{
    const QRectF &d = l.darunter;
    if (d.isEmpty())
        return std::nullopt;
    WartendesLabel u = l;
    u.art = LabelArt::Mitte;
    u.anker = l.art == LabelArt::Verteiler ? d.right() : std::clamp(l.anker, d.left(), d.right());
    u.links = d.left();
    u.rechts = d.right();
    u.zeilen = zeilen;
    u.weitere.clear();
    u.anfangBis = std::numeric_limits<double>::max();
    // Nothing over the row's line, nothing below the room.
    u.meiden.push_back(QRectF(d.left(), d.top() - 2 * R, d.width(), 2 * R));
    u.meiden.push_back(QRectF(d.left(), d.bottom(), d.width(), 2 * R));
    // A name further down than a cell and a half below the row's line stands no longer at its
    // element, but for a board's name at its bar.
    const double bis = amBalken && l.art == LabelArt::Verteiler ? d.bottom() : std::min(d.bottom(), d.top() + 1.5 * R);
    for (double oben = amBalken ? d.top() + 1.5 * R : d.top(); oben < bis; oben += R / 2) {
        u.oben = oben;
        if (auto p = PlatzSuchen(b, u, R, fm, ganz, nurGanz, true);
            p && !OhneText(p) && (nurGanz || p->teile.size() == static_cast<qsizetype>(zeilen))) {
            p->regel = p->ganz ? LabelRegel::UnterDemKnoten : LabelRegel::Gekuerzt;
            return p;
        }
    }
    return std::nullopt;
}

// Each name's shapes are found once per type on a piece.
const std::vector<QStringList> &TextMasse::Formen(const QString &schrift, const QFontMetricsF &fm,
                                                  const QString &ganz) const
{
    const QString schluessel = schrift + QLatin1Char('\n') + ganz;
    if (const auto gemerkt = m_formen.find(schluessel); gemerkt != m_formen.end())
        return gemerkt->second;
    const auto ganzIn = [&](double breite, int zeilen) {
        const std::optional<QStringList> &teile = Eingepasst(schrift, fm, ganz, breite, zeilen, true);
        return teile && teile->join(QLatin1Char(' ')) == ganz;
    };
    const kxp::TextBreiteMessung messung = Messung(schrift, fm);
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
        const std::optional<QStringList> &passend = Eingepasst(schrift, fm, ganz, breit, z, true);
        if (!passend)
            continue;
        QStringList teile = *passend;
        if (formen.empty() || formen.back().size() < teile.size())
            formen.push_back(std::move(teile));
    }
    return m_formen.emplace(schluessel, std::move(formen)).first->second;
}

// Whether a label is the name of the load at a branch's row's end (a name beginning at its anchor
// in that row).
bool LastName(const WartendesLabel &l) { return l.art == LabelArt::Links && !l.kennzeichen && l.zeilenZweig >= 0; }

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
    const std::vector<QStringList> &formen = b.masse.Formen(schrift, fm, ganz);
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
        // Within a pixel the middle nearest to the element's first, then the one made first. A
        // load's name reads along its row's line: the one nearest to that line first (beside the
        // symbol rather than under it, where a branch's name along the line would stand over it).
        const bool lastName = LastName(l);
        const auto abLinie = [&](quint32 i) {
            return lastName ? std::abs(kandidaten[i].box.center().y() - element.center().y()) : 0.0;
        };
        for (auto i = von; i != bis; ++i) {
            const QPointF d = kandidaten[*i].box.center() - element.center();
            kandidaten[*i].mitte = std::hypot(d.x(), d.y());
        }
        std::stable_sort(von, bis, [&](quint32 a, quint32 b) {
            return std::pair(abLinie(a), kandidaten[a].mitte) < std::pair(abLinie(b), kandidaten[b].mitte);
        });
        for (auto i = von; i != bis; ++i) {
            const Kandidat &k = kandidaten[*i];
            if (AmEigenenElement(b, l, k.box, R))
                return LabelPlatz{formen[k.form], k.box, k.weg, true, LabelRegel::Rundum};
        }
    }
    return std::nullopt;
}

// Gives the label its place; the labels that follow keep clear of it. It is drawn with the others
// once every label of the piece has its place (LabelsZeichnen).
void LabelZeichnen(Belegung &b, const WartendesLabel &l, const LabelPlatz &p, QPainter &)
{
    b.gesetzt.push_back({l, p});
    if (!p.teile.isEmpty())
        b.flaechen.push_back(p.box, l.element);
}

void LabelsZeichnen(const Belegung &b, QPainter &dc)
{
    for (const auto &[l, p] : b.gesetzt) {
        if (p.teile.isEmpty())
            continue;
        const QRectF &box = p.box;
        dc.save();
        dc.setFont(l.schrift);
        dc.setPen(l.farbe);
        dc.drawText(box.adjusted(-1, 0, 1, 0), (l.art == LabelArt::Links ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop,
                    p.teile.join(QLatin1Char('\n')));
        dc.restore();
    }
}


// The label's name shortened to at most zeilen lines in the free stretch [li, re] of the band
// whose top is oben: beginning at li where linksbuendig, else centred as near to mitte as the
// stretch allows (nothing where not even what tells it from the others fits).
std::optional<LabelPlatz> GekuerztIn(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double li,
                                     double re, double oben, bool linksbuendig, double mitte, int zeilen)
{
    const QString ganz = l.text.simplified();
    const kxp::TextBreiteMessung messung = Messung(b, l.schriftSchluessel, fm);
    LabelPlatz p;
    p.regel = LabelRegel::Notplatz;
    p.teile = Eingepasst(b, l, fm, std::floor(re - li), zeilen);
    double breite = 0;
    for (const QString &t : p.teile)
        breite = std::max(breite, messung(t));
    if (Zeichen(p.teile) == 0 || breite > re - li)
        return std::nullopt;
    const double x = linksbuendig ? li : std::clamp(mitte - breite / 2, li, std::max(li, re - breite));
    p.box = QRectF(x, oben, breite, fm.lineSpacing() * static_cast<double>(p.teile.size()));
    p.ganz = p.teile.join(QLatin1Char(' ')) == ganz;
    return p;
}

// Where no free stretch is left in the label's own room, its name still stands at its element:
// shortened (keeping what tells it from the others of its kind) on at most zeilen lines to the
// free stretch of its line nearest to where it wants to stand; where that holds nothing of it, to
// the free stretch around its element (up to a cell beside it, its middle up to half a cell above
// or below it) that keeps the most of it, nearest first, at its element (AmEigenenElement; a
// branch's name of the last row also under its devices). Never over other ink: nothing where no
// stretch is free.
std::optional<LabelPlatz> NotPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                   int zeilen)
{
    const double ls = fm.lineSpacing(), hoch = zeilen * ls;
    const double links = l.art == LabelArt::Links ? l.anker : l.links;
    std::optional<std::pair<double, double>> strecke;
    double weg = std::numeric_limits<double>::max();
    for (const auto &[li, re] : FreieStrecken(b, l.oben, l.oben + hoch, links, l.rechts, l.meiden, nullptr, l.element)) {
        const double d = l.anker < li ? li - l.anker : l.anker > re ? l.anker - re : 0;
        if (re - li >= 1 && d < weg) {
            weg = d;
            strecke = std::pair(li, re);
        }
    }
    if (strecke)
        if (auto p = GekuerztIn(b, l, fm, strecke->first, strecke->second, l.oben, l.art == LabelArt::Links, l.anker,
                                zeilen);
            p && p->teile.size() == static_cast<qsizetype>(zeilen) && InEigenerZeile(b, l, p->box, R))
            return p;
    const QRectF &e = l.elementBox;
    std::optional<LabelPlatz> beste;
    qsizetype besteZeichen = 0;
    // Its middle no further than half a cell above or below its element: further it reads as a
    // label of the row above or below.
    for (double oben = e.top() - R / 2 - hoch / 2; oben + hoch / 2 <= e.bottom() + R / 2; oben += R / 12) {
        for (const auto &[li, re] :
             FreieStrecken(b, oben, oben + hoch, e.left() - R, e.right() + R, l.meiden, nullptr, l.element)) {
            if (re - li < 1)
                continue;
            auto p = GekuerztIn(b, l, fm, li, re, oben, false, e.center().x(), zeilen);
            if (!p || p->teile.size() != static_cast<qsizetype>(zeilen))
                continue;
            p->weg = Luecke(p->box, e);
            const qsizetype n = Zeichen(p->teile);
            if (p->weg > R || (beste && (n < besteZeichen || (n == besteZeichen && p->weg >= beste->weg))))
                continue;
            if (!AmEigenenElement(b, l, p->box, R, true))
                continue;
            beste = std::move(p);
            besteZeichen = n;
        }
    }
    return beste;
}

// A name keeps clear of every other element's text, so that two never read as one: beside it on
// its line at least the width of two blanks; above or below it (where their extents overlap
// sideways) twice the leading of its type (the line pitch less the type's size: the white between
// the lines of one wrapped name) from a text in the symbols, and at least half its line pitch from
// another label (a name or an identifier: the same type and colour, so twice the leading alone
// leaves a name under another's wrapped lines reading as one more line of it); each at least
// kLabelAbstand. The label with these texts around its rooms (the labels placed, of this piece and
// of the section's pieces before it; for a name, the texts in the symbols too: a device's rating,
// a cable's type), widened by what they ask beyond kLabelAbstand, among the areas it keeps clear
// of. A device's identifier keeps these gaps from the names and identifiers around it; from the
// texts of other elements' symbols it keeps two blanks beside it on its text line, above and below
// them it may stand nearer (they are its own row's ratings).
// Without teileDaneben the texts of its parts keep only kLabelAbstand (LetzterPlatz).
WartendesLabel MitAbstand(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                          bool teileDaneben = true)
{
    const double dx = std::max(0.0, 2 * fm.horizontalAdvance(QLatin1Char(' ')) - kLabelAbstand);
    const double dy = std::max(0.0, 2 * (fm.lineSpacing() - l.schriftGroesse) - kLabelAbstand);
    const double dyName = std::max(dy, fm.lineSpacing() / 2 - kLabelAbstand);
    if (dx <= 0 && dyName <= 0)
        return l;
    QRectF raum = QRectF(QPointF(l.links, l.oben), QPointF(l.rechts, l.oben + fm.lineSpacing())) | l.elementBox;
    for (const auto &[li, re] : l.weitere)
        raum |= QRectF(QPointF(li, l.oben), QPointF(re, l.oben + fm.lineSpacing()));
    if (!l.darunter.isEmpty())
        raum |= l.darunter;
    raum.adjust(-R - dx, -2 * R - 4 * fm.lineSpacing(), R + dx, 2 * R);
    // Its own element's texts keep only kLabelAbstand. A text of one of its parts (a branch's
    // device) is another element's beside it (a branch's name running into its breaker's rating
    // reads as one text), and above or below it where it is a label (a device's identifier); the
    // rating and type texts of its own devices stand in the block under it as the name's own.
    const auto teil = [&](qint32 e) {
        const auto it = b.teilVon.find(e);
        return l.element >= 0 && it != b.teilVon.end() && it->second == l.element;
    };
    WartendesLabel m = l;
    const auto nimm = [&](const QRectF &box, qint32 e, bool darueber, double rand, double h) {
        if ((l.element >= 0 && e == l.element) || !box.intersects(raum.adjusted(0, -h, 0, h)) ||
            (!teileDaneben && teil(e)))
            return;
        if (dx > 0)
            m.meiden.push_back(box.adjusted(-dx - rand, 0, dx + rand, 0));
        if (h > 0 && darueber)
            m.meiden.push_back(box.adjusted(0, -h, 0, h));
    };
    for (const auto &[g, p] : b.gesetzt)
        if (!p.teile.isEmpty()) {
            // An identifier beside its own element's name keeps two blanks from it: run into it,
            // it reads as the name's last word.
            if (l.kennzeichen && l.element >= 0 && g.element == l.element && dx > 0 && p.box.intersects(raum))
                m.meiden.push_back(p.box.adjusted(-dx, 0, dx, 0));
            nimm(p.box, g.element, true, 0, dyName);
        }
    for (const auto &[box, e] : b.fruehereTexte)
        nimm(box, e, true, 0, dyName);
    if (!b.teilVon.count(l.element)) {
        // The strips of one text line lie one under the other: each line is taken as one box. Its
        // ink is found to the pixel, its edges' faint pixels left out: a pixel more beside it.
        std::vector<std::pair<QRectF, qint32>> texte;
        b.symbolTexte.Abfrage(raum.adjusted(0, -dy, 0, dy), [&](const QRectF &f, qint32 e) {
            for (auto &[t, te] : texte)
                if (te == e && t.bottom() >= f.top() - 1 && t.top() <= f.bottom() + 1 && t.right() >= f.left() &&
                    t.left() <= f.right()) {
                    t |= f;
                    return;
                }
            texte.emplace_back(f, e);
        });
        for (const auto &[t, e] : texte)
            nimm(t, e, !teil(e), 1, dy);
    } else if (l.kennzeichen && dx > 0) {
        // A device's identifier keeps two blanks beside it from the texts of the symbols of other
        // elements on its text line (a cable's type run into a breaker's identifier reads as one
        // word); above and below them it keeps only kLabelAbstand (its row's ratings): the band
        // widened is the text's own height, FreieStrecken adding kLabelAbstand around it.
        b.symbolTexte.Abfrage(raum, [&](const QRectF &f, qint32 e) {
            if (e == l.element)
                return;
            const double innen = std::min(kLabelAbstand, f.height() / 2);
            m.meiden.push_back(f.adjusted(-dx - 1, innen, dx + 1, -innen));
        });
    }
    return m;
}

// The place of a name that none of its rooms holds (NotPlatz) on at most zeilen lines: with every
// gap from the texts around it, else beside its own devices' ratings at the usual kLabelAbstand,
// rather than nowhere.
std::optional<LabelPlatz> LetzterPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                       int zeilen)
{
    if (auto p = NotPlatz(b, MitAbstand(b, l, fm, R), fm, R, zeilen))
        return p;
    return NotPlatz(b, MitAbstand(b, l, fm, R, false), fm, R, zeilen);
}

// Whether a branch's name has a room along its row beyond its devices (EntlangDerZeile).
bool Entlang(const WartendesLabel &l)
{
    return !l.zellen.isEmpty() && (l.weitere.size() > l.eigene || l.durchBis > 0);
}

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

// Where rows are tight, a branch's name along its own line: right of its devices, past what its
// row draws (its cable's texts, its load and the load's name) in the first free stretch of its
// row's room (its last wider room, which reaches along the row where no branch follows there, and
// on to the paper's edge: no other row of the sheet draws there; for a feeder whose line runs on
// through a board of one output, that row up to its end, WartendesLabel::durchBis) on
// zeilen lines, the middle of its lines less than a quarter of a cell from its line: whole where
// a stretch holds it whole, else (but with nurGanz) shortened in the stretch that keeps the most
// of it. Nothing for a label with no such room or where no stretch holds what tells it apart.
std::optional<LabelPlatz> EntlangDerZeile(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          double R, int zeilen, bool nurGanz = false, bool abstandDavor = true)
{
    if (!Entlang(l))
        return std::nullopt;
    // That room ends with the print area; beyond it the sheet is white up to its frame.
    const double ende = l.weitere.size() > l.eigene ? l.weitere.back().second : l.durchBis;
    const double rechts = b.papier ? std::max(ende, b.papier->right()) : ende;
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
                p = LabelPlatz{*teile, QRectF(li, oben, breite, hoch), li - l.zellen.right(), true, LabelRegel::WeitererRaum};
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

// Whether a branch's name reads as the name of the load at its row's end ("Server Rack A" on both):
// right behind that name it would read doubled.
bool WieSeineLast(const WartendesLabel &l)
{
    return !l.lastAmEnde.isEmpty() && l.lastAmEnde.simplified() == l.text.simplified();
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
    return std::any_of(b.gesetzt.begin(), b.gesetzt.end(), [&](const Gesetzt &g) {
        return g.label.art == LabelArt::Links && g.label.text.simplified() == name && g.label.anker >= l.zellen.right() &&
               std::abs(g.label.oben - l.zellen.center().y()) < R;
    });
}

// The kinds of place a label is given where the searches of its turn found it no whole place in
// its rooms (ganz: the whole place they found, if any; gehalten: the place its own room gives it,
// whole or shortened), each at its own element, in the order they are tried: the one list of
// that order. Whole places first, then two lines, then shortened, then the message.
enum class PlatzArt {
    Ganz,        // whole: in its rooms, else around its element (GanzRundum)
    // a branch's name where rows are tight: whole along its own line, right of its devices past
    // what its row draws, on one line, then on two (EntlangDerZeile), once its load's name stands
    // (LastNameSteht); not where it reads as the name of the load at its row's end (WieSeineLast),
    // right behind which it would read doubled
    EntlangGanz,
    // a feeder's name that its own room holds nothing of: whole beside the bar of the board it
    // feeds, lower in the free paper beneath its row
    AmBalkenGanz,
    // whole where its rooms are taken: at its line or around its element (LetzterPlatz, which
    // keeps the whole name where a free stretch holds it), on one line, then on two
    GanzAmElement,
    ZweiZeilen,  // shortened on two lines (or the more lines of its own room): its own room, else at its
                 // line or around its element, else beneath its row left of its board's bar
    Gekuerzt,    // shortened on one line: the same places (a board's name lower beside its bar first
                 // where that keeps more of it than its own room)
    // a branch's name along its own line, shortened, on one line, then on two (not a name that
    // reads as its load's)
    EntlangGekuerzt,
    // a feeder's name beside the bar of the board it feeds, lower in the free paper beneath its
    // row: whole, else shortened on two lines, then on one
    AmBalken,
    // none: a name that reads as its load's along its line behind that name, whole or shortened
    // (LabelRegel::HinterSeinerLast), else a branch's name along its line at the usual gap
    // (LabelRegel::Notplatz); else the output names it (LabelRegel::Weggelassen)
    Weggelassen,
};
// The label, a branch's name keeping clear of the rooms of the boards whose names later pieces
// of the section place (Belegung::spaetereVerteiler).
WartendesLabel OhneSpaetereVerteiler(const Belegung &b, const WartendesLabel &l)
{
    WartendesLabel m = l;
    if (!l.zellen.isEmpty())
        m.meiden.insert(m.meiden.end(), b.spaetereVerteiler.begin(), b.spaetereVerteiler.end());
    return m;
}

LabelPlatz PlatzWaehlen(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                        const std::optional<LabelPlatz> &ganz, const std::optional<LabelPlatz> &gehalten)
{
    static constexpr PlatzArt kReihenfolge[] = {PlatzArt::Ganz,         PlatzArt::EntlangGanz,
                                               PlatzArt::AmBalkenGanz,  PlatzArt::GanzAmElement,
                                               PlatzArt::ZweiZeilen,    PlatzArt::Gekuerzt,
                                               PlatzArt::EntlangGekuerzt, PlatzArt::AmBalken,
                                               PlatzArt::Weggelassen};
    const std::optional<LabelPlatz> eigener = OhneText(gehalten) ? std::nullopt : gehalten;
    // Along its own line: on one line, then on two, first with every gap from its devices' texts.
    const auto entlang = [&](bool nurGanz, bool abstandDavor = true) -> std::optional<LabelPlatz> {
        if (!Entlang(l))
            return std::nullopt;
        for (const int zeilen : {1, 2})
            for (const bool teileDaneben : {true, false})
                if (auto p = EntlangDerZeile(b, MitAbstand(b, l, fm, R, teileDaneben), fm, R, zeilen, nurGanz,
                                             abstandDavor))
                    return p;
        return std::nullopt;
    };
    // Its place at its line or around its element on one or two lines, sought once.
    std::optional<LabelPlatz> letzter[2];
    bool gesucht[2] = {false, false};
    const auto letzterPlatz = [&](int zeilen) -> const std::optional<LabelPlatz> & {
        const auto i = static_cast<size_t>(zeilen - 1);
        if (!gesucht[i]) {
            gesucht[i] = true;
            letzter[i] = LetzterPlatz(b, l, fm, R, zeilen);
        }
        return letzter[i];
    };
    for (const PlatzArt art : kReihenfolge) {
        switch (art) {
        case PlatzArt::Ganz:
            if (ganz)
                return *ganz;
            if (eigener && eigener->ganz)
                return *eigener;
            // A branch's name around its devices keeps clear of the rooms of the boards whose names
            // later pieces place.
            if (auto p = GanzRundum(b, MitAbstand(b, OhneSpaetereVerteiler(b, l), fm, R), R, fm, l.text.simplified()))
                return *p;
            break;
        case PlatzArt::EntlangGanz:
            if (!WieSeineLast(l) && LastNameSteht(b, l, R))
                if (auto p = entlang(true))
                    return *p;
            break;
        case PlatzArt::AmBalkenGanz: {
            // Where its own room holds part of it, that place is its own: the paper lower beside
            // the bar stays the board's name's.
            if (l.zellen.isEmpty() || l.darunter.isEmpty() || eigener)
                break;
            WartendesLabel m = MitAbstand(b, l, fm, R);
            m.amBalken = true;
            if (auto p = GanzUnterDemKnoten(b, m, R, fm, l.text.simplified()))
                return *p;
            break;
        }
        case PlatzArt::GanzAmElement:
            for (const int zeilen : {1, 2})
                if (const auto &p = letzterPlatz(zeilen); p && p->ganz)
                    return *p;
            break;
        case PlatzArt::ZweiZeilen:
        case PlatzArt::Gekuerzt: {
            const int zeilen = art == PlatzArt::ZweiZeilen ? 2 : 1;
            // A board's name on one line lower beside its bar where that keeps more of it than its
            // own room.
            if (art == PlatzArt::Gekuerzt && l.art == LabelArt::Verteiler && eigener)
                if (auto p = GanzUnterDemKnoten(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified(), false, 1, true);
                    p && Zeichen(p->teile) > Zeichen(eigener->teile))
                    return *p;
            if (eigener && (art == PlatzArt::Gekuerzt || eigener->teile.size() >= 2))
                return *eigener;
            if (const auto &p = letzterPlatz(zeilen))
                return *p;
            if (auto p = GanzUnterDemKnoten(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified(), false, zeilen))
                return *p;
            break;
        }
        case PlatzArt::EntlangGekuerzt:
            if (WieSeineLast(l))
                break;
            if (auto p = entlang(false))
                return *p;
            break;
        case PlatzArt::AmBalken: {
            if (l.zellen.isEmpty() || l.darunter.isEmpty())
                break;
            WartendesLabel m = MitAbstand(b, l, fm, R);
            m.amBalken = true;
            if (auto p = GanzUnterDemKnoten(b, m, R, fm, l.text.simplified()))
                return *p;
            for (const int zeilen : {2, 1})
                if (auto p = GanzUnterDemKnoten(b, m, R, fm, l.text.simplified(), false, zeilen))
                    return *p;
            break;
        }
        case PlatzArt::Weggelassen: {
            // A name that reads as its load's: rather than left out, along its line behind that
            // name, half a cell from it, else with only the usual gap.
            if (WieSeineLast(l))
                for (const bool abstandDavor : {true, false})
                    if (auto p = entlang(false, abstandDavor)) {
                        p->regel = LabelRegel::HinterSeinerLast;
                        return *p;
                    }
            // Rather than left out, along its line with only the usual gap behind the text before
            // it, a place of need.
            if (auto p = entlang(false, false)) {
                p->regel = LabelRegel::Notplatz;
                return *p;
            }
            // A board's name that no place in its board's rows holds (beside its bar the paper
            // holds its feeder's name whole or it, not both): rather than left out, the place it
            // takes held to no row, recorded as such.
            if (l.balkenZeilen) {
                WartendesLabel m = l;
                m.balkenZeilen = false;
                m.abgaenge.clear();
                m.teilbaum.clear();
                m.zeile = QRectF();
                m.zeilenZweig = -1;
                const std::optional<LabelPlatz> eigen =
                    ImEigenenRaum(b, MitAbstand(b, m, fm, R), R, fm, l.text.simplified());
                LabelPlatz p = PlatzWaehlen(b, m, R, fm, eigen && eigen->ganz ? eigen : std::nullopt, eigen);
                if (p.regel != LabelRegel::Weggelassen) {
                    p.regel = LabelRegel::AusserDerZeile;
                    return p;
                }
            }
            LabelPlatz nichts;
            nichts.regel = LabelRegel::Weggelassen;
            return nichts;
        }
        }
    }
    return {};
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
    const WartendesLabel m = MitAbstand(b, l, fm, R);
    std::optional<LabelPlatz> p = ImEigenenRaum(b, m, R, fm, ganz, warten);
    if (!p && warten)
        return false;
    LabelZeichnen(b, l, PlatzWaehlen(b, l, R, fm, p && p->ganz ? p : std::nullopt, p), dc);
    return true;
}

// The ink of a picture played into a cell of n pixels at (0, 0) (PapierLabels::TinteBelegen).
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

// Where the picture's texts put ink, as SymbolTinte gives it: the picture played with its texts
// alone (its pens, brushes and types kept, its strokes and fills left out).
std::vector<QRectF> SymbolTexte(const kxp::MFPicture &bild, int n)
{
    using Art = kxp::MFBefehl::Art;
    kxp::MFPicture texte;
    texte.Rahmen = bild.Rahmen;
    bool text = false;
    for (const kxp::MFBefehl &b : bild.Befehle)
        if (b.art != Art::Pixel && b.art != Art::Linie && b.art != Art::Rechteck && b.art != Art::Ellipse &&
            b.art != Art::Bogen && b.art != Art::Flaeche) {
            texte.Befehle.push_back(b);
            text = text || b.art == Art::Text;
        }
    if (!text)
        return {};
    return SymbolTinte(texte, n);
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

} // namespace

namespace {
// Where a symbol puts ink and where of that its texts stand, in its cell at (0, 0).
struct SymbolBild {
    std::vector<QRectF> tinte, texte;
};
// The picture of o in a cell of zelle pixels: a plan repeats the same few symbols (the same fuse,
// the same cable), each is rastered once. Nothing where o has no picture.
const SymbolBild *SymbolBildVon(clsNetzElement &o, double zelle)
{
    const kxp::clsMFPic *mf = o.Metafile();
    const int n = static_cast<int>(std::lround(zelle));
    if (!mf || !mf->mfHandle() || n <= 0)
        return nullptr;
    thread_local std::unordered_map<QByteArray, SymbolBild> bekannt;
    const QByteArray k = BildSchluessel(*mf->mfHandle(), n);
    auto it = bekannt.find(k);
    if (it == bekannt.end()) {
        if (bekannt.size() >= 4096)
            bekannt.clear();
        it = bekannt.emplace(k, SymbolBild{SymbolTinte(*mf->mfHandle(), n), SymbolTexte(*mf->mfHandle(), n)}).first;
    }
    return &it->second;
}
} // namespace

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
        a->symbolTexte.Abfrage(umgebung, [&](const QRectF &f, qint32 e) {
            m_d->belegung.symbolTexte.push_back(f.translated(-a->stueck.topLeft()), e);
        });
        m_d->belegung.namen = a->namen;
        for (const auto &[zellen, zweig] : a->gezeichneteZeilen)
            m_d->belegung.gezeichneteZeilen.emplace_back(zellen.translated(-a->stueck.topLeft()), zweig);
        for (const auto &[box, e] : a->texte)
            if (box.intersects(umgebung))
                m_d->belegung.fruehereTexte.emplace_back(box.translated(-a->stueck.topLeft()), e);
        for (const auto &[band, zweig] : a->zweigBaender)
            if (band.intersects(umgebung) && !a->zweigeGesetzt.count(zweig))
                m_d->belegung.spaetereZweige.emplace_back(band.translated(-a->stueck.topLeft()), zweig);
        for (const auto &[raum, verteiler] : a->verteilerRaeume)
            if (raum.intersects(umgebung) && !a->verteilerGesetzt.count(verteiler))
                m_d->belegung.spaetereVerteiler.push_back(raum.translated(-a->stueck.topLeft()));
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

bool kxpdiagramm::PapierLabels::Kennzeichen(bool ja) { return std::exchange(m_d->belegung.kennzeichen, ja); }

std::pair<QRectF, qint32> kxpdiagramm::PapierLabels::Zeile(const QRectF &zellen, qint32 zweig)
{
    Belegung &b = m_d->belegung;
    return {std::exchange(b.zeile, zellen), std::exchange(b.zeilenZweig, zweig)};
}

std::pair<std::optional<std::vector<qint32>>, std::vector<qint32>>
kxpdiagramm::PapierLabels::Abgaenge(std::optional<std::vector<qint32>> zweige, std::vector<qint32> teilbaum)
{
    return {std::exchange(m_d->belegung.abgaenge, std::move(zweige)),
            std::exchange(m_d->belegung.teilbaum, std::move(teilbaum))};
}

void kxpdiagramm::PapierLabels::ZeileGezeichnet(const QRectF &zellen, qint32 zweig)
{
    Belegung &b = m_d->belegung;
    if (AbschnittBelegung *a = AbschnittVon(b.netz)) {
        // A section's rows are those its first pass saw, in every piece.
        if (a->vorlauf && a->zeilenBekannt.insert(zweig).second)
            a->gezeichneteZeilen.emplace_back(zellen.translated(a->stueck.topLeft()), zweig);
        return;
    }
    if (b.zeilenBekannt.insert(zweig).second)
        b.gezeichneteZeilen.emplace_back(zellen, zweig);
}

void kxpdiagramm::PapierLabels::Ungedruckt(const QString &text)
{
    const Belegung &b = m_d->belegung;
    AbschnittBelegung *a = AbschnittVon(b.netz);
    const QString t = text.simplified();
    if (!a || a->vorlauf || t.isEmpty() || !a->ungedruckt.emplace(b.element, t).second)
        return;
    a->nurZumTeil << t;
    if (LabelProtokoll *protokoll = LabelProtokoll::Aktiv())
        protokoll->Hinzu({b.element, text, {}, QRectF(), LabelRegel::Weggelassen});
}

void kxpdiagramm::PapierLabels::Teil(qint32 teil, qint32 ganzes) { m_d->belegung.teilVon[teil] = ganzes; }

void kxpdiagramm::PapierLabels::Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt)
{
    m_d->belegung.papier = papier;
    m_d->belegung.gesperrt = gesperrt;
}

namespace {
// Where the rows of the labels' branches end (pixels of the piece, plus links): at the right edge
// of the end node or load at a branch's end whose name stands in its row (WartendesLabel::zeile).
// The eye follows a row's line up to there.
void ZeilenEnden(const std::vector<WartendesLabel> &wartend, const std::vector<WartendesLabel> &verteiler, double R,
                 QPainter &dc, double links, std::unordered_map<qint32, double> &enden)
{
    for (const auto *liste : {&wartend, &verteiler})
        for (const WartendesLabel &l : *liste) {
            if (l.zeilenZweig < 0 || !l.zellen.isEmpty() || l.balkenZeilen)
                continue;
            const double rechts =
                BenanntesElement(l, R, QFontMetricsF(l.schrift, dc.device()).lineSpacing()).right() + links;
            auto [e, neu] = enden.emplace(l.zeilenZweig, rechts);
            if (!neu)
                e->second = std::max(e->second, rechts);
        }
}

// Where a load's name wants to stand: at its anchor, on one line where its room is wide enough,
// else on the lines it wraps onto there.
QRectF LastNamenRaum(const WartendesLabel &l, const QFontMetricsF &fm)
{
    const double breite = std::max(1.0, l.rechts - l.anker), lang = fm.horizontalAdvance(l.text.simplified());
    const int zeilen = lang <= breite ? 1 : std::clamp(static_cast<int>(std::ceil(lang / breite)), 1, l.zeilen);
    return QRectF(l.anker, l.oben, std::min(lang, breite), zeilen * fm.lineSpacing());
}

// A walk that passes the same place twice (a board drawn once for each of its outputs) asks for
// the same label again: it is put on paper once.
void Einreihen(const Belegung &b, std::vector<WartendesLabel> &liste, WartendesLabel l)
{
    l.element = b.element;
    l.kennzeichen = b.kennzeichen;
    // A branch's name stands in its own row; the other names and the identifiers in the row the walk
    // gives (PapierLabels::Zeile).
    if (!l.zellen.isEmpty()) {
        l.zeile = l.zellen;
        l.zeilenZweig = l.element;
    } else {
        l.zeile = l.balkenZeilen ? l.zeile | b.zeile : b.zeile;
        l.zeilenZweig = b.zeilenZweig;
    }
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
    // Beside its bar in its board's rows: its first row's line runs through the middle of its cell.
    if (const auto &abgaenge = m_d->belegung.abgaenge) {
        l.balkenZeilen = true;
        l.abgaenge = *abgaenge;
        l.teilbaum = m_d->belegung.teilbaum;
        l.zeile = QRectF(xs, oben - R / 8.0, R, R);
    }
    Einreihen(m_d->belegung, m_d->belegung.verteiler, std::move(l));
}

void kxpdiagramm::PapierLabels::MittigesLabel(double mitte, double oben, double links, double rechts, int zeilen,
                                              const QString &text, const QFont &schrift, const QColor &farbe,
                                              std::vector<std::pair<double, double>> weitere, size_t eigene,
                                              const QRectF &zellen, const QRectF &darunter,
                                              const QString &lastAmEnde, double durchBis)
{
    WartendesLabel l{LabelArt::Mitte, mitte, oben, links, rechts, zeilen, std::move(weitere), eigene, text, schrift,
                     farbe, zellen};
    l.darunter = darunter;
    l.lastAmEnde = lastAmEnde;
    l.durchBis = durchBis;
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
        if (const auto p = GanzImWeiterenRaum(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified(), 0, l.eigene))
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
        std::optional<LabelPlatz> p = ImEigenenRaum(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified());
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
        const QFontMetricsF fm(l.schrift, dc.device());
        LabelZeichnen(b, l, PlatzWaehlen(b, l, R, fm, p, gehalten[i].second), dc);
    };
    for (const size_t i : folge) {
        const WartendesLabel &l = *gehalten[i].first;
        const QFontMetricsF fm(l.schrift, dc.device());
        b.vorbehalte[i] = QRectF();
        std::optional<LabelPlatz> p =
            GanzImWeiterenRaum(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified(), l.eigene, l.weitere.size());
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
        const QFontMetricsF fm(l.schrift, dc.device());
        const WartendesLabel m = MitAbstand(b, l, fm, R);
        std::optional<LabelPlatz> p = GanzUnterDemKnoten(b, m, R, fm, l.text.simplified());
        // A board's name further down beside its bar.
        if (!p && l.art == LabelArt::Verteiler)
            p = GanzUnterDemKnoten(b, m, R, fm, l.text.simplified(), true, 4, true);
        setzen(i, std::move(p));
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
        for (size_t i = 0; i < b.symbolTexte.size(); ++i)
            a->symbolTexte.push_back(b.symbolTexte[i].translated(a->stueck.topLeft()), b.symbolTexte.Element(i));
        for (auto *liste : {&b.wartend, &b.verteiler})
            for (const WartendesLabel &l : *liste) {
                if (NameSeinerArt(l))
                    a->namen[static_cast<int>(ArtDesNamens(l))].push_back(Eingereiht(l.text));
                if (!l.zellen.isEmpty())
                    a->zweigBaender.emplace_back(l.zellen.adjusted(0, -0.75 * R, 0, 0).translated(a->stueck.topLeft()),
                                                 l.element);
            }
        ZeilenEnden(b.wartend, b.verteiler, R, dc, a->stueck.left(), a->zeilenEnden);
        for (const WartendesLabel &l : b.wartend)
            if (LastName(l) && !l.text.simplified().isEmpty()) {
                WartendesLabel m = l;
                m.anker += a->stueck.left();
                m.links += a->stueck.left();
                m.rechts += a->stueck.left();
                m.oben += a->stueck.top();
                a->lastNamen.push_back(std::move(m));
            }
        // A board's name that its own room holds on one line needs no room beyond it.
        for (const WartendesLabel &l : b.verteiler) {
            const QFontMetricsF fm(l.schrift, dc.device());
            if (l.weitere.empty() || fm.horizontalAdvance(l.text.simplified()) <= l.rechts - l.links)
                continue;
            const double zeile = fm.lineSpacing();
            a->verteilerRaeume.emplace_back(
                QRectF(QPointF(l.links, l.oben - zeile), QPointF(l.rechts, l.oben + zeile)).translated(a->stueck.topLeft()),
                l.element);
        }
        b.wartend.clear();
        b.verteiler.clear();
        return;
    }
    const size_t vorher = b.flaechen.size();
    std::vector<WartendesLabel> wartend = std::move(b.wartend);
    std::vector<WartendesLabel> verteiler = std::move(b.verteiler);
    b.wartend.clear();
    b.verteiler.clear();
    // A piece put out on its own tells its names from its own names of their kinds.
    if (!a)
        for (auto *liste : {&wartend, &verteiler})
            for (const WartendesLabel &l : *liste)
                if (NameSeinerArt(l))
                    b.namen[static_cast<int>(ArtDesNamens(l))].push_back(Eingereiht(l.text));
    for (auto *liste : {&wartend, &verteiler})
        for (WartendesLabel &l : *liste) {
            l.elementBox = BenanntesElement(l, R, QFontMetricsF(l.schrift, dc.device()).lineSpacing());
            l.schriftSchluessel = l.schrift.key();
            l.schriftGroesse = l.schrift.pixelSize() > 0 ? l.schrift.pixelSize()
                                                         : l.schrift.pointSizeF() * dc.device()->logicalDpiY() / 72.0;
            l.kennung = KennungIn(l.text.simplified(), b.namen[static_cast<int>(ArtDesNamens(l))], l.kennzeichen);
        }
    b.zweigZellen.clear();
    std::unordered_map<qint32, double> enden;
    if (a) {
        for (const auto &[band, zweig] : a->zweigBaender)
            b.zweigZellen.emplace_back(band.translated(-a->stueck.topLeft()).adjusted(0, 0.75 * R, 0, 0), zweig);
        for (const auto &[zweig, x] : a->zeilenEnden)
            enden[zweig] = x - a->stueck.left();
    } else {
        for (const WartendesLabel &l : wartend)
            if (!l.zellen.isEmpty())
                b.zweigZellen.emplace_back(l.zellen, l.element);
        ZeilenEnden(wartend, verteiler, R, dc, 0, enden);
    }
    for (auto &[z, zweig] : b.zweigZellen)
        if (const auto e = enden.find(zweig); e != enden.end())
            z.setRight(std::max(z.right(), e->second));
    // No board's name takes the band of a branch whose name a later piece places.
    std::unordered_set<qint32> eigeneZweige;
    for (const WartendesLabel &l : wartend)
        if (!l.zellen.isEmpty())
            eigeneZweige.insert(l.element);
    // The band of a branch that is not one of the board's outputs reaches only as high as that
    // branch's name can stand in its row (InEigenerZeile: its middle at most half a cell above its
    // line, on up to three lines) and twice the leading above it: higher up lie the rows
    // above it (another board's last rows, beside whose bar that board's name stands whole in its
    // rows), where a board's name takes nothing that name could take.
    for (WartendesLabel &l : verteiler) {
        const double ls = QFontMetricsF(l.schrift, dc.device()).lineSpacing();
        const double hoch = R / 2 + 1.5 * ls + 2 * (ls - l.schriftGroesse);
        for (const auto &[band, zweig] : b.spaetereZweige) {
            if (eigeneZweige.count(zweig))
                continue;
            QRectF r = band;
            if (std::find(l.abgaenge.begin(), l.abgaenge.end(), zweig) == l.abgaenge.end())
                r.setTop(std::max(band.top(), band.bottom() - R / 2 - hoch));
            l.meiden.push_back(r);
        }
    }
    // A load whose name this piece places stands in its row as within any piece; the branches'
    // names keep clear of the rooms of the loads' names that later pieces place.
    std::unordered_set<qint32> eigeneLasten;
    for (const WartendesLabel &l : wartend)
        if (LastName(l))
            eigeneLasten.insert(l.element);
    b.spaetereLasten.clear();
    // Measured in the type of this piece's names (the first pass draws in another).
    if (a && !wartend.empty()) {
        const QFontMetricsF fm(wartend.front().schrift, dc.device());
        auto l = std::lower_bound(a->lastNamen.begin(), a->lastNamen.end(), a->stueck.top() - 2 * kReichweite,
                                  [](const WartendesLabel &x, double oben) { return x.oben < oben; });
        for (; l != a->lastNamen.end() && l->oben <= a->stueck.bottom() + kReichweite; ++l)
            if (!a->lastenGesetzt.count(l->element) && !eigeneLasten.count(l->element))
                b.spaetereLasten.push_back(LastNamenRaum(*l, fm).translated(-a->stueck.topLeft()));
    }
    for (WartendesLabel &l : wartend)
        if (!l.zellen.isEmpty())
            l.meiden.insert(l.meiden.end(), b.spaetereLasten.begin(), b.spaetereLasten.end());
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
    const std::vector<WartendesLabel> zurueck = ErsteLabels(b, std::move(wartend), R, dc);
    const size_t nachErsten = b.flaechen.size();
    const auto gesetzt = b.gesetzt;
    for (int lauf = 0; lauf < 4; ++lauf) {
        b.flaechen.resize(nachErsten);
        b.vorbehalte.clear();
        b.gesetzt = gesetzt;
        LabelsPlatzieren(b, zurueck, verteiler, R, dc);
        bool neu = false;
        for (const auto &[v, vp] : b.gesetzt) {
            if (v.verteilerNr < 0)
                continue;
            const QRectF &box = vp.box;
            for (const auto &[z, zp] : b.gesetzt) {
                if (z.zellen.isEmpty() || zp.ganz)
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
    if (LabelProtokoll *protokoll = LabelProtokoll::Aktiv()) {
        const QPointF versatz = a ? a->stueck.topLeft() : QPointF();
        for (const auto &[l, p] : b.gesetzt)
            protokoll->Hinzu({l.element, l.text, p.teile, p.box.translated(versatz), p.regel});
    }
    if (a)
        for (const auto &[l, p] : b.gesetzt)
            if (p.regel == LabelRegel::Weggelassen)
                a->weggelassen << l.text.simplified();
    if (a) {
        for (size_t i = vorher; i < b.flaechen.size(); ++i)
            a->Hinzu(b.flaechen[i].translated(a->stueck.topLeft()), b.flaechen.Element(i));
        a->zweigeGesetzt.insert(eigeneZweige.begin(), eigeneZweige.end());
        for (const WartendesLabel &l : verteiler)
            a->verteilerGesetzt.insert(l.element);
        a->lastenGesetzt.insert(eigeneLasten.begin(), eigeneLasten.end());
        for (const auto &[l, p] : b.gesetzt)
            if (!p.teile.isEmpty())
                a->texte.emplace_back(p.box.translated(a->stueck.topLeft()), l.element);
    }
    b.gesetzt.clear();
}

kxpdiagramm::PapierLabels *kxpdiagramm::PapierLabels::SymbolAufzeichnung(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b && b->symbole ? b->eigner : nullptr;
}

void kxpdiagramm::PapierLabels::TinteBelegen(clsNetzElement &e, double xs, double ys, double zelle)
{
    const SymbolBild *bild = SymbolBildVon(e, zelle);
    if (!bild)
        return;
    Belegung &b = m_d->belegung;
    for (const QRectF &r : bild->tinte)
        b.flaechen.push_back(r.translated(xs, ys), b.element);
    for (const QRectF &r : bild->texte)
        b.symbolTexte.push_back(r.translated(xs, ys), b.element);
}

namespace {
LabelProtokoll *g_protokoll = nullptr;
} // namespace

kxpdiagramm::LabelProtokoll::LabelProtokoll() : m_vorher(g_protokoll) { g_protokoll = this; }

kxpdiagramm::LabelProtokoll::~LabelProtokoll() { g_protokoll = m_vorher; }

kxpdiagramm::LabelProtokoll *kxpdiagramm::LabelProtokoll::Aktiv() { return g_protokoll; }

struct kxpdiagramm::PapierAbschnitt::Daten {
    AbschnittBelegung abschnitt;
};

kxpdiagramm::PapierAbschnitt::PapierAbschnitt(const clsNetz *netz) : m_d(std::make_unique<Daten>())
{
    m_d->abschnitt.netz = netz;
    g_abschnitt = &m_d->abschnitt;
}

kxpdiagramm::PapierAbschnitt::~PapierAbschnitt() { Aufgeben(); }

void kxpdiagramm::PapierAbschnitt::Aufgeben()
{
    if (g_abschnitt == &m_d->abschnitt)
        g_abschnitt = nullptr;
}

void kxpdiagramm::PapierAbschnitt::Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt)
{
    m_d->abschnitt.papier = papier;
    m_d->abschnitt.gesperrt = gesperrt;
}

void kxpdiagramm::PapierAbschnitt::Vorlauf(bool v)
{
    m_d->abschnitt.vorlauf = v;
    // Each piece looks up the loads' names in the rows around it.
    if (!v)
        std::stable_sort(m_d->abschnitt.lastNamen.begin(), m_d->abschnitt.lastNamen.end(),
                         [](const WartendesLabel &x, const WartendesLabel &y) { return x.oben < y.oben; });
}

const QStringList &kxpdiagramm::PapierAbschnitt::Weggelassen() const { return m_d->abschnitt.weggelassen; }

const QStringList &kxpdiagramm::PapierAbschnitt::NurZumTeil() const { return m_d->abschnitt.nurZumTeil; }

void kxpdiagramm::PapierAbschnitt::Stueck(const QRectF &stueck) { m_d->abschnitt.stueck = stueck; }

bool kxpdiagramm::PapierAbschnitt::ImVorlauf(const clsNetz *netz)
{
    const AbschnittBelegung *a = AbschnittVon(netz);
    return a && a->vorlauf;
}

QStringList kxpdiagramm::GekuerzterName(const QString &name, const QStringList &andere,
                                        const std::function<double(const QString &)> &breiteVon, double breite,
                                        int zeilen, bool kennzeichen)
{
    const QString t = name.simplified();
    QStringList namen{Eingereiht(t)};
    for (const QString &a : andere)
        if (!a.simplified().isEmpty())
            namen << Eingereiht(a);
    return InDerMitteGekuerzt(t, breiteVon, breite, zeilen, KennungIn(t, namen, kennzeichen));
}
