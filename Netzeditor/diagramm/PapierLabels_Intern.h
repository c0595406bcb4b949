#pragma once
// What the files of the label placement on paper share (PapierLabels.h is its interface): the
// label waiting for its place (WartendesLabel), a place (LabelPlatz), what is taken on a piece of
// paper (Belegung) and on a printed section (AbschnittBelegung), and the functions each file gives
// the others. Nothing outside Netzeditor/diagramm/PapierLabels*.cpp includes it.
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
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <unordered_map>
#include <set>
#include <unordered_set>

namespace kxpdiagramm::papier {

// Every label of a printed piece waits until the piece's symbols are drawn and is then placed
// clear of all of them and of the labels placed before it, at the first kind of place that holds
// it in the order Reihenfolge gives (PapierLabels_Reihenfolge.cpp).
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
    // A name with no other of its kind in the plan (or only names alike): nothing to tell it
    // from, yet shortened it still keeps whole words (its first words, else its last ones).
    bool allein = false;
    bool leer() const { return !lauf && woerter.empty() && !mitAnfang; }
};

// The other names of a kind as KennungIn compares a name with them (each with a blank before and
// after it, Eingereiht), indexed once for every name told from them: by their words, by the runs
// of up to three letters of their words (case folded), and by their endings. A question about the names
// is asked only of those that can answer it (the names holding its rarest word or run), so that
// telling each of a thousand circuits from the others does not compare it with all of them.
class NamenIndex {
public:
    explicit NamenIndex(const QStringList &andere);
    // The list indexed (kept, so that a list alike in data is known as the same, NamenIndexVon).
    const QStringList &Liste() const { return m_liste; }

    // Whether every name of the list reads exactly as selbst (none other, or none at all).
    bool NurSelbst(const QString &selbst) const;
    // Whether a name of the list other than selbst ends with ende.
    bool EinAndererEndetMit(const QString &ende, const QString &selbst) const;

    // A question asked of the names: whether a name holds text (case-sensitively, a run of whole
    // words with a blank before and after it; else anywhere, in any case), with the names that may
    // (kandidaten; none: any name may) and whether none can (nie).
    struct Frage {
        QString text;
        Qt::CaseSensitivity fall = Qt::CaseSensitive;
        const std::vector<qint32> *kandidaten = nullptr;
        bool nie = false;
    };
    // The names of the list but selbst, as a reader compares them (Leserlich), each once.
    class Fremde {
    public:
        Fremde(const NamenIndex &index, const QString &selbst);
        // Whether one of them holds the run of whole words phrase (as Leserlich gives it: a blank
        // before and after it).
        Frage Phrase(const QString &phrase) const;
        // Whether one of them holds wort as a whole word (ganz), else anywhere in any case.
        Frage Wort(const QString &wort, bool ganz) const;
        // Whether one of them answers every one of fragen.
        bool EinerHaelt(const std::vector<const Frage *> &fragen) const;
        // Whether one of them ends with ende.
        bool EndetMit(const QString &ende) const;

    private:
        const NamenIndex &m_index;
        qint32 m_ohne = -1; // the form of selbst where only selbst reads so
    };

private:
    // The runs of case-folded characters of a word: with alle every run of one, two and three of
    // them without a surrogate (a name's words, indexed), else its runs of three or, shorter, the
    // word itself (a word asked for; none where it holds a surrogate).
    static std::vector<quint64> Dreier(QStringView wort, bool alle);
    QStringList m_liste;
    // Each name of the list as it stands, how often, and the form it reads as.
    std::unordered_map<QString, std::pair<qint32, qint32>> m_roh; // name -> (count, form)
    // Each form (Leserlich) once, and how many names of the list read so.
    std::vector<QString> m_formen;
    std::vector<qint32> m_formAnzahl;
    // The forms by their words and by the runs of up to three case-folded characters of their words.
    std::unordered_map<QString, std::vector<qint32>> m_nachWort;
    std::unordered_map<quint64, std::vector<qint32>> m_nachDreier;
    // The names and the forms read backwards, in order, for their endings.
    std::vector<QString> m_rohRueckwaerts;
    std::vector<std::pair<QString, qint32>> m_formRueckwaerts;
    std::vector<qint32> m_alle;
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
    // A branch's name in whose row no branch follows: its line runs on right of its devices to the
    // paper's edge, where the area ends at its devices as where it reaches past them.
    bool zeileFrei = false;
    // A branch's name whose row ends in a load the area shows but whose name it cuts off: along its
    // line it stands no further than its room's end (the area's edge), never in the white beyond,
    // where the load's name belongs and a reader would take it for that name.
    bool lastAbgeschnitten = false;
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
    // The kind of its name (ArtDesNamens), among whose names it is told apart where it must be
    // shortened (KennungVon; set with elementBox, kept by the copies a search makes of it).
    int namensArt = 0;
};

// The kind of name a label is, among whose names a shortened one must still read as its own.
enum class NamensArt { Verteiler, Zweig, Last, Geraet, Kennzeichen };

inline NamensArt ArtDesNamens(const WartendesLabel &l)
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
inline QString Eingereiht(const QString &name) { return QLatin1Char(' ') + name.simplified() + QLatin1Char(' '); }

// Whether a label's text is a name among the names of its kind: an empty or blank one is none, nor
// the number an unnamed board prints ("#5"), which tells nothing of what the board is.
inline bool NameSeinerArt(const WartendesLabel &l)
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
    // Not copied: it keeps pointers into its own lists (m_zuletzt).
    TextMasse() = default;
    TextMasse(const TextMasse &) = delete;
    TextMasse &operator=(const TextMasse &) = delete;
    // The width of a text in the type of fm as fm measures it, each text measured once.
    kxp::TextBreiteMessung Messung(const QString &schrift, const QFontMetricsF &fm) const;
    // text fitted into breite on at most zeilen lines (kxp::TextEinpassen; with nurGanz
    // kxp::TextEinpassenWennGanz, nothing where the text cannot come out whole).
    // Shortened, the text keeps kennung whole (InDerMitteGekuerzt).
    const std::optional<QStringList> &Eingepasst(const QString &schrift, const QFontMetricsF &fm, const QString &text,
                                                 double breite, int zeilen, bool nurGanz,
                                                 const Kennung &kennung = {}) const;
    // The same for a name whose Kennung is found only where it must be shortened (kennungVon):
    // wessen tells it among the names of the piece (its kind and the names of that kind it is told
    // from), so that its fits are kept apart from those of the same text told from other names.
    const std::optional<QStringList> &Eingepasst(const QString &schrift, const QFontMetricsF &fm, const QString &text,
                                                 double breite, int zeilen, const QString &wessen,
                                                 const std::function<const Kennung &()> &kennungVon) const;
    // The shapes a name can take whole: on z = 1 to 4 lines the narrowest width that holds it.
    const std::vector<QStringList> &Formen(const QString &schrift, const QFontMetricsF &fm, const QString &ganz) const;
    // Widths are kept in geteilt from now on (a section's, for all its pieces: the same words are
    // measured in piece after piece).
    using Breiten = std::unordered_map<QString, std::unordered_map<QString, double>>;
    void BreitenTeilen(Breiten *geteilt)
    {
        m_geteilt = geteilt;
        m_letzteBreiten = nullptr;
    }

private:
    const std::optional<QStringList> &Einpassen(const QString &schrift, const QFontMetricsF &fm, const QString &text,
                                                double breite, int zeilen, bool nurGanz, const QString &wessen,
                                                const std::function<const Kennung &()> &kennungVon) const;
    // The shapes by type and text.
    mutable std::unordered_map<QString, std::vector<QStringList>> m_formen;
    // Each fit by its type, lines, text and whether only a whole fit is asked for: each with the
    // widths [von, bis) for which it holds, in order of von.
    struct Einpassung {
        double von, bis;
        std::optional<QStringList> teile;
    };
    mutable std::unordered_map<QString, std::vector<Einpassung>> m_eingepasst;
    // The fits asked for last, by their keys: a search asks for the same few again and again.
    struct Zuletzt {
        QString schluessel;
        std::vector<Einpassung> *eingepasst = nullptr;
    };
    mutable std::array<Zuletzt, 4> m_zuletzt;
    mutable size_t m_naechstesZuletzt = 0;
    // The width of each text measured, by its type.
    mutable Breiten m_breiten;
    Breiten *m_geteilt = nullptr;
    // The widths of the type asked for last.
    mutable QString m_letzteSchrift;
    mutable std::unordered_map<QString, double> *m_letzteBreiten = nullptr;
};

// A piece's rows (Belegung::zweigZellen, ::gezeichneteZeilen: each a branch's cells with the
// branch) by the height of their lines and by their branches, so that the row rule asks only for
// the rows whose lines lie near a name (InEigenerZeile): a board of a thousand circuits has a
// thousand rows, and each name tries dozens of places.
class ZeilenIndex {
public:
    using Zeilen = std::vector<std::pair<QRectF, qint32>>;
    // Indexes zeilen where they are not yet or changed since (rows are only ever added, else
    // replaced after Vergessen).
    void Fuer(const Zeilen &zeilen)
    {
        if (m_anzahl == zeilen.size() && m_gebaut)
            return;
        m_nachMitte.clear();
        m_nachZweig.clear();
        for (size_t i = 0; i < zeilen.size(); ++i) {
            m_nachMitte.emplace_back(zeilen[i].first.center().y(), i);
            m_nachZweig.emplace(zeilen[i].second, i);
        }
        std::sort(m_nachMitte.begin(), m_nachMitte.end());
        m_anzahl = zeilen.size();
        m_gebaut = true;
    }
    void Vergessen() { m_gebaut = false; }
    // Calls f(row) for every row of zeilen whose line lies within d of the height y.
    template <class F> void Nahe(const Zeilen &zeilen, double y, double d, F &&f) const
    {
        auto it = std::lower_bound(m_nachMitte.begin(), m_nachMitte.end(), std::pair(y - d, size_t{0}));
        for (; it != m_nachMitte.end() && it->first <= y + d; ++it)
            f(zeilen[it->second]);
    }
    // Calls f(row) for every row of zeilen of the branch zweig.
    template <class F> void VonZweig(const Zeilen &zeilen, qint32 zweig, F &&f) const
    {
        const auto [von, bis] = m_nachZweig.equal_range(zweig);
        for (auto it = von; it != bis; ++it)
            f(zeilen[it->second]);
    }

private:
    std::vector<std::pair<double, size_t>> m_nachMitte;
    std::unordered_multimap<qint32, size_t> m_nachZweig;
    size_t m_anzahl = 0;
    bool m_gebaut = false;
};

// A section's rows as one of its pieces sees them (ZeilenSicht): the rows in the section's pixels
// with their index, the piece's place in the section, and for the branches' rows (the bands over
// their devices' cells, AbschnittBelegung::zweigBaender) how far a row's top lies below its band's
// top and where each row ends (AbschnittBelegung::zeilenEnden, in the section's pixels).
struct AbschnittsZeilen {
    const ZeilenIndex::Zeilen *zeilen = nullptr;
    ZeilenIndex *index = nullptr;
    QPointF versatz;
    bool baender = false;
    double bandTiefer = 0;
    const std::unordered_map<qint32, double> *enden = nullptr;
};

// The rows the row rule asks for (InEigenerZeile): a piece's own (a piece put out alone), or its
// section's, each moved into the piece's pixels as the piece would have taken it (a section of a
// thousand rows put out in a thousand pieces keeps its rows once, not once in every piece).
class ZeilenSicht {
public:
    using Zeile = std::pair<QRectF, qint32>;
    ZeilenSicht(const ZeilenIndex::Zeilen &eigene, ZeilenIndex &index, const std::optional<AbschnittsZeilen> &abschnitt)
        : m_eigene(eigene), m_index(index), m_abschnitt(abschnitt ? &*abschnitt : nullptr)
    {
        if (m_abschnitt)
            m_abschnitt->index->Fuer(*m_abschnitt->zeilen);
        else
            m_index.Fuer(m_eigene);
    }
    // Calls f(row) for every row whose line lies within d of the height y (ZeilenIndex::Nahe).
    template <class F> void Nahe(double y, double d, F &&f) const
    {
        if (!m_abschnitt) {
            m_index.Nahe(m_eigene, y, d, f);
            return;
        }
        // The section's lines lie up to half a band's lowering and a pixel of rounding off the
        // piece's: those a little further are asked for and each taken where the piece's lies within d.
        const double von = y - d, bis = y + d;
        const double rand = m_abschnitt->bandTiefer + 1;
        m_abschnitt->index->Nahe(*m_abschnitt->zeilen, y + m_abschnitt->versatz.y(), d + rand, [&](const Zeile &z) {
            const Zeile s = ImStueck(z);
            const double mitte = s.first.center().y();
            if (mitte >= von && mitte <= bis)
                f(s);
        });
    }
    // Calls f(row) for every row of the branch zweig (ZeilenIndex::VonZweig).
    template <class F> void VonZweig(qint32 zweig, F &&f) const
    {
        if (!m_abschnitt) {
            m_index.VonZweig(m_eigene, zweig, f);
            return;
        }
        m_abschnitt->index->VonZweig(*m_abschnitt->zeilen, zweig, [&](const Zeile &z) { f(ImStueck(z)); });
    }

private:
    // A row of the section in the piece's pixels: a branch's row its band lowered at its top and
    // reaching to where the row ends.
    Zeile ImStueck(const Zeile &z) const
    {
        const AbschnittsZeilen &a = *m_abschnitt;
        QRectF r = z.first.translated(-a.versatz);
        if (a.baender) {
            r = r.adjusted(0, a.bandTiefer, 0, 0);
            if (const auto e = a.enden->find(z.second); e != a.enden->end())
                r.setRight(std::max(r.right(), e->second - a.versatz.x()));
        }
        return {r, z.second};
    }
    const ZeilenIndex::Zeilen &m_eigene;
    ZeilenIndex &m_index;
    const AbschnittsZeilen *m_abschnitt;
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
        // Row by row, only the squares that hold areas (a query across a whole section's width
        // asks for a few of its thousands of squares), left to right.
        for (qint64 y = y0; y <= y1; ++y) {
            const auto zeile = m_zeilen.find(y);
            if (zeile == m_zeilen.end())
                continue;
            const std::vector<qint64> &spalten = zeile->second;
            for (auto x = std::lower_bound(spalten.begin(), spalten.end(), x0); x != spalten.end() && *x <= x1; ++x) {
                const auto it = m_quadrate.find(Schluessel(*x, y));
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
            for (qint64 x = x0; x <= x1; ++x) {
                std::vector<quint32> &quadrat = m_quadrate[Schluessel(x, y)];
                // A new square (or one resize emptied, listed already) joins its row's list; its
                // list is made with room for a few areas instead of grown one by one.
                if (quadrat.empty()) {
                    quadrat.reserve(8);
                    std::vector<qint64> &spalten = m_zeilen[y];
                    if (spalten.empty() || spalten.back() < x)
                        spalten.push_back(x);
                    else if (const auto stelle = std::lower_bound(spalten.begin(), spalten.end(), x); *stelle != x)
                        spalten.insert(stelle, x);
                }
                quadrat.push_back(i);
            }
    }
    std::vector<QRectF> m_r;
    std::vector<qint32> m_element;
    mutable std::vector<quint32> m_stempel;
    mutable quint32 m_lauf = 0;
    std::unordered_map<qint64, std::vector<quint32>> m_quadrate;
    // The squares that hold areas, by row, in order of their columns.
    std::unordered_map<qint64, std::vector<qint64>> m_zeilen;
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
    mutable ZeilenIndex zweigZellenIndex;
    // Every branch's row the walk draws (ZeileGezeichnet): its devices' cells, with the branch, and
    // the branches known. The identifiers keep to these rows (InEigenerZeile).
    std::vector<std::pair<QRectF, qint32>> gezeichneteZeilen;
    mutable ZeilenIndex gezeichneteZeilenIndex;
    std::unordered_set<qint32> zeilenBekannt;
    // Of a piece of a section, the section's rows in place of these (ZeilenSicht).
    std::optional<AbschnittsZeilen> zweigZellenImAbschnitt, gezeichneteZeilenImAbschnitt;
    // The parts of elements (a branch's devices) with the element each belongs to (Teil).
    std::unordered_map<qint32, qint32> teilVon;
    // The names of each kind on the sheet (NamensArt; the section's, else the piece's own), and
    // how often they have changed: a name is told from them as they stand when it is placed.
    std::unordered_map<int, QStringList> namen;
    quint32 namenStand = 0;
    // What tells a name from the other names of its kind (KennungIn), found for a name only once
    // it must be shortened (most names print whole), by its kind and text; emptied when the names
    // change (KennungVon).
    mutable std::unordered_map<QString, Kennung> kennungen;
    // The names of each kind indexed for KennungIn, by kind (NamenIndexVon).
    mutable std::unordered_map<int, std::shared_ptr<const NamenIndex>> namenIndizes;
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
    // A piece of a section that has not yet taken what it needs of the section's record.
    bool abschnittOffen = false;
    // The labels placed in this run, in order, drawn together once every one has its place.
    std::vector<Gesetzt> gesetzt;
    // What the placement measures and fits again and again.
    TextMasse masse;
    // The stretches a band's free stretches are found among (FreieStrecken), gathered anew for
    // every band into the same buffer: a search asks for dozens of bands.
    mutable std::vector<std::pair<double, double>> streckenPuffer;
};

inline Belegung *g_belegung = nullptr;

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
    // The widths of the texts the pieces measured, by type (TextMasse::BreitenTeilen).
    mutable TextMasse::Breiten breiten;
    // The names of each kind in the plan (PapierAbschnitt::PlanNamen), else those on the sheet
    // found by the first pass: a shortened name keeps what tells it from these.
    std::unordered_map<int, QStringList> namen;
    bool planNamen = false;
    // These indexed for KennungIn once for all the section's pieces, by kind (NamenIndexVon).
    mutable std::unordered_map<int, std::shared_ptr<const NamenIndex>> namenIndizes;
    // Where each branch's name belongs (its devices' cells and the band above them), found by the
    // first pass, and the branches whose names a piece has placed: no board's name takes the band
    // of a branch whose name a later piece places.
    std::vector<std::pair<QRectF, qint32>> zweigBaender;
    mutable ZeilenIndex zweigBaenderIndex;
    Flaechen zweigBaenderOrte; // each by its place in zweigBaender (set once the first pass ends)
    // Every branch's row a reader sees on the section, the rule a name keeps to (InEigenerZeile):
    // the bands above, and the rows whose branches hand no name (their names not ticked or empty,
    // the branch shown in part) with a device, or the end node or load their lines run on to, in
    // the print area (zeilenAufDemBlatt), each lowered alike (set once the first pass ends). A
    // board's name beside its bar stands nearer its own row's line than the line of a row whose
    // name is not printed too.
    std::unordered_set<qint32> zeilenAufDemBlatt;
    std::vector<std::pair<QRectF, qint32>> zeilenBaender;
    mutable ZeilenIndex zeilenBaenderIndex;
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
    std::vector<std::pair<QRectF, qint32>> texte;
    Flaechen texteOrte; // each by its place in texte
    // The labels that found no place at their elements (LabelRegel::Weggelassen), in order.
    std::vector<FehlendesLabel> weggelassen;
    // The labels of elements the section shows only in part (PapierLabels::Ungedruckt), in order.
    std::vector<FehlendesLabel> nurZumTeil;
    // Every branch's row the first pass saw drawn (PapierLabels::ZeileGezeichnet), and the
    // branches known.
    std::vector<std::pair<QRectF, qint32>> gezeichneteZeilen;
    mutable ZeilenIndex gezeichneteZeilenIndex;
    std::unordered_set<qint32> zeilenBekannt;
    // The labels the section does not draw though their elements show in it (PapierLabels::Ungedruckt),
    // by element and text: each is named once (nurZumTeil).
    std::set<std::pair<qint32, QString>> ungedruckt;
};

inline AbschnittBelegung *g_abschnitt = nullptr;

inline AbschnittBelegung *AbschnittVon(const clsNetz *netz)
{
    return g_abschnitt && g_abschnitt->netz == netz ? g_abschnitt : nullptr;
}

inline Belegung *BelegungVon(const clsNetz *netz) { return g_belegung && g_belegung->netz == netz ? g_belegung : nullptr; }

// The gap between two boxes (0 where they meet).
inline double Luecke(const QRectF &a, const QRectF &e)
{
    const double dx = std::max({0.0, e.left() - a.right(), a.left() - e.right()});
    const double dy = std::max({0.0, e.top() - a.bottom(), a.top() - e.bottom()});
    // Side by side or one above the other the gap is the one distance (as hypot gives it exactly).
    if (dx == 0 || dy == 0)
        return dx + dy;
    return std::hypot(dx, dy);
}

class Streifen;

// Shortening (PapierLabels_Kuerzen.cpp).
qsizetype Zeichen(const QStringList &teile);
Kennung KennungIn(const QString &name, const QStringList &andere, bool kennzeichen = false);
Kennung KennungIn(const QString &name, const NamenIndex &andere, bool kennzeichen = false);
// kennungVon is asked only where the text does not fit whole.
QStringList InDerMitteGekuerzt(const QString &text, const kxp::TextBreiteMessung &fm, double breite, int zeilen,
                               const std::function<const Kennung &()> &kennungVon);
inline QStringList InDerMitteGekuerzt(const QString &text, const kxp::TextBreiteMessung &fm, double breite,
                                      int zeilen, const Kennung &kennung)
{
    return InDerMitteGekuerzt(text, fm, breite, zeilen, [&]() -> const Kennung & { return kennung; });
}

// Measurements (PapierLabels_Masse.cpp).
kxp::TextBreiteMessung Messung(const Belegung &b, const QString &schrift, const QFontMetricsF &fm);
const std::optional<QStringList> &Eingepasst(const Belegung &b, const QString &schrift, const QFontMetricsF &fm,
                                             const QString &text, double breite, int zeilen, bool nurGanz);
const QStringList &Eingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double breite,
                              int zeilen);
const Kennung &KennungVon(const Belegung &b, const WartendesLabel &l);
const NamenIndex &NamenIndexVon(const Belegung &b, int art, const QStringList &namen);
std::optional<QStringList> GanzEingepasst(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          const QString &ganz, double breite, int zeilen);

// The row rule (PapierLabels_Zeile.cpp).
QRectF BenanntesElement(const WartendesLabel &l, double R, double zeile);
bool InEigenerZeile(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R,
                    bool ueberDerZeile = false);
bool AmEigenenElement(const Belegung &b, const WartendesLabel &l, const QRectF &box, double R, bool unterDerZeile = false);
bool HinterSeinerLast(const WartendesLabel &l, const QRectF &box, double R);
bool LastName(const WartendesLabel &l);
bool WieSeineLast(const WartendesLabel &l);

// The searches of its rooms (PapierLabels_Plaetze.cpp).
std::vector<std::pair<double, double>> FreieStrecken(const Belegung &b, double oben, double unten, double links,
                                                     double rechts, const std::vector<QRectF> &meiden = {},
                                                     const Streifen *streifen = nullptr, qint32 eigenes = -1);
std::optional<LabelPlatz> PlatzSuchen(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                      const QString &ganz, bool nurGanz = false, bool amElement = false);
bool OhneText(const std::optional<LabelPlatz> &p);
std::optional<LabelPlatz> ImEigenenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                        const QString &ganz, bool nurGanz = false);
std::optional<LabelPlatz> GanzImWeiterenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                         const QString &ganz, size_t von, size_t bis);
std::optional<LabelPlatz> HoeherImWeiterenRaum(const Belegung &b, const WartendesLabel &l, double R,
                                               const QFontMetricsF &fm, const QString &ganz, size_t von, size_t bis);
std::optional<LabelPlatz> GanzUnterDemKnoten(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                       const QString &ganz, bool nurGanz = true, int zeilen = 3, bool amBalken = false);
std::optional<LabelPlatz> GekuerztIn(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double li,
                                     double re, double oben, bool linksbuendig, double mitte, int zeilen);
std::optional<LabelPlatz> NotPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                   int zeilen);
WartendesLabel MitAbstand(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                          bool teileDaneben = true);
std::optional<LabelPlatz> LetzterPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                       int zeilen);
WartendesLabel OhneSpaetereVerteiler(const Belegung &b, const WartendesLabel &l);

// Around its element (PapierLabels_Rundum.cpp).
std::optional<LabelPlatz> GanzRundum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                    const QString &ganz);

// Along its line (PapierLabels_Entlang.cpp).
bool Entlang(const WartendesLabel &l);
std::optional<LabelPlatz> EntlangDerZeile(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm,
                                          double R, int zeilen, bool nurGanz = false, bool abstandDavor = true);
bool LastNameSteht(const Belegung &b, const WartendesLabel &l, double R);

// The order and the passes (PapierLabels_Reihenfolge.cpp).
std::vector<WartendesLabel> ErsteLabels(Belegung &b, std::vector<WartendesLabel> alle, double R, QPainter &dc);
void LabelsPlatzieren(Belegung &b, std::vector<WartendesLabel> rest, std::vector<WartendesLabel> verteiler, double R,
                      QPainter &dc);

// The piece (PapierLabels.cpp).
void LabelZeichnen(Belegung &b, const WartendesLabel &l, const LabelPlatz &p, QPainter &);
void LabelsZeichnen(const Belegung &b, QPainter &dc);

} // namespace kxpdiagramm::papier

struct kxpdiagramm::PapierLabels::Daten {
    papier::Belegung belegung;
    papier::Belegung *vorher = nullptr;
};
