// The order in which a label's kinds of place are tried (Reihenfolge: one entry per kind of place,
// each a function that gives its place or none), and the passes of a piece that try them
// (LabelSetzen, ErsteLabels, LabelsPlatzieren).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

// What the kinds of place of one label ask for: the piece, the label and its type, whether it
// waits for the other names before it is shortened, and the place its own room holds it at (whole
// or shortened; none where that keeps nothing of it).
struct Wahl {
    Wahl(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
         std::optional<LabelPlatz> gehalten = std::nullopt)
        : b(b), l(l), R(R), fm(fm), gehalten(std::move(gehalten))
    {
    }
    const Belegung &b;
    const WartendesLabel &l;
    double R;
    const QFontMetricsF &fm;
    std::optional<LabelPlatz> gehalten;
    // The same label held to no row (a board's name beside its bar), with the place its own room
    // then holds: made once, for the kinds of place tried so (AusserDerZeile).
    mutable std::unique_ptr<WartendesLabel> ohneZeileLabel;
    mutable std::unique_ptr<Wahl> ohneZeile;
    // Its places at its line or around its element on one and two lines (LetzterPlatz), sought once.
    mutable std::optional<LabelPlatz> amElement[2];
    mutable bool gesucht[2] = {false, false};

    QString Ganz() const { return l.text.simplified(); }
    const std::optional<LabelPlatz> &AmElement(int zeilen) const
    {
        const auto i = static_cast<size_t>(zeilen - 1);
        if (!gesucht[i]) {
            gesucht[i] = true;
            amElement[i] = LetzterPlatz(b, l, fm, R, zeilen);
        }
        return amElement[i];
    }
    // The label held to no row: nothing where it is held to its board's rows.
    const Wahl *OhneZeile() const
    {
        if (!l.balkenZeilen)
            return nullptr;
        if (!ohneZeile) {
            ohneZeileLabel = std::make_unique<WartendesLabel>(l);
            WartendesLabel &m = *ohneZeileLabel;
            m.balkenZeilen = false;
            m.abgaenge.clear();
            m.teilbaum.clear();
            m.zeile = QRectF();
            m.zeilenZweig = -1;
            std::optional<LabelPlatz> eigen = ImEigenenRaum(b, MitAbstand(b, m, fm, R), R, fm, Ganz());
            if (OhneText(eigen))
                eigen.reset();
            ohneZeile = std::make_unique<Wahl>(b, m, R, fm, std::move(eigen));
        }
        return ohneZeile.get();
    }
};

namespace {

// The kinds of place: each one function that gives the label's place of that kind, or none.

// Whole in its own room, where it wants to stand.
std::optional<LabelPlatz> EigenerRaumGanz(const Wahl &w)
{
    if (w.gehalten && w.gehalten->ganz)
        return w.gehalten;
    return std::nullopt;
}

// Whole over all its own cells (a branch's name over its devices).
std::optional<LabelPlatz> UeberDenZellenGanz(const Wahl &w)
{
    return GanzImWeiterenRaum(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), 0, w.l.eigene);
}

// Whole in one of its wider rooms beyond its cells (along its row, a board's name to the right).
std::optional<LabelPlatz> WeitererRaumGanz(const Wahl &w)
{
    return GanzImWeiterenRaum(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), w.l.eigene, w.l.weitere.size());
}

// A board's name in a page's first row: whole in its wider rooms higher up, in the free paper
// above that row.
std::optional<LabelPlatz> HoeherObenGanz(const Wahl &w)
{
    return HoeherImWeiterenRaum(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), w.l.eigene, w.l.weitere.size());
}

// Whole in the free paper beneath its row, left of its board's bar.
std::optional<LabelPlatz> UnterDemKnotenGanz(const Wahl &w)
{
    return GanzUnterDemKnoten(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz());
}

// A board's name whole further down beside its bar, on up to four lines.
std::optional<LabelPlatz> TieferAmBalkenGanz(const Wahl &w)
{
    if (w.l.art != LabelArt::Verteiler)
        return std::nullopt;
    return GanzUnterDemKnoten(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), true, 4, true);
}

// Whole around its element; a branch's name keeps clear of the rooms of the boards whose names
// later pieces place.
std::optional<LabelPlatz> RundumGanz(const Wahl &w)
{
    return GanzRundum(w.b, MitAbstand(w.b, OhneSpaetereVerteiler(w.b, w.l), w.fm, w.R), w.R, w.fm, w.Ganz());
}

// A branch's name along its own line, right of its devices: on one line, then on two, first with
// every gap from its devices' texts (EntlangDerZeile).
std::optional<LabelPlatz> AufSeinerLinie(const Wahl &w, bool nurGanz, bool abstandDavor = true)
{
    if (!Entlang(w.l))
        return std::nullopt;
    for (const int zeilen : {1, 2})
        for (const bool teileDaneben : {true, false})
            if (auto p = EntlangDerZeile(w.b, MitAbstand(w.b, w.l, w.fm, w.R, teileDaneben), w.fm, w.R, zeilen, nurGanz,
                                         abstandDavor))
                return p;
    return std::nullopt;
}

// A branch's name whole along its own line once its load's name stands, not where it reads as
// that name (right behind it, it would read doubled).
std::optional<LabelPlatz> EntlangGanz(const Wahl &w)
{
    if (WieSeineLast(w.l) || !LastNameSteht(w.b, w.l, w.R))
        return std::nullopt;
    return AufSeinerLinie(w, true);
}

// A feeder's name beside the bar of the board it feeds, in the free paper beneath its row
// (AmEigenenElement lets it stand lower there).
WartendesLabel BeimBalken(const Wahl &w)
{
    WartendesLabel m = MitAbstand(w.b, w.l, w.fm, w.R);
    m.amBalken = true;
    return m;
}

// A feeder's name that its own room holds nothing of: whole beside the bar of the board it feeds.
// Where its own room holds part of it, that place is its own: the paper lower beside the bar stays
// the board's name's.
std::optional<LabelPlatz> AmBalkenGanz(const Wahl &w)
{
    if (w.l.zellen.isEmpty() || w.l.darunter.isEmpty() || w.gehalten)
        return std::nullopt;
    return GanzUnterDemKnoten(w.b, BeimBalken(w), w.R, w.fm, w.Ganz());
}

// Whole where its rooms are taken: at its line or around its element with the gaps to the texts
// around it (LetzterPlatz), on one line, then on two.
std::optional<LabelPlatz> AmElementGanz(const Wahl &w)
{
    for (const int zeilen : {1, 2})
        if (const auto &p = w.AmElement(zeilen); p && p->ganz)
            return p;
    return std::nullopt;
}

// Shortened in its own room on the two or more lines it holds there.
std::optional<LabelPlatz> GekuerztAufZweiZeilen(const Wahl &w)
{
    if (w.gehalten && w.gehalten->teile.size() >= 2)
        return w.gehalten;
    return std::nullopt;
}

// Shortened at its line or around its element, on two lines.
std::optional<LabelPlatz> AmElementZweiZeilen(const Wahl &w) { return w.AmElement(2); }

// Shortened in the free paper beneath its row, on zeilen lines.
std::optional<LabelPlatz> UnterDemKnoten(const Wahl &w, int zeilen)
{
    return GanzUnterDemKnoten(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), false, zeilen);
}

std::optional<LabelPlatz> UnterDemKnotenZweiZeilen(const Wahl &w) { return UnterDemKnoten(w, 2); }

// A board's name on one line lower beside its bar, where that keeps more of it than its own room
// (also where its own room holds no form of it at all: there any form keeps more).
std::optional<LabelPlatz> TieferAmBalkenEineZeile(const Wahl &w)
{
    if (w.l.art != LabelArt::Verteiler)
        return std::nullopt;
    auto p = GanzUnterDemKnoten(w.b, MitAbstand(w.b, w.l, w.fm, w.R), w.R, w.fm, w.Ganz(), false, 1, true);
    if (p && Zeichen(p->teile) > (w.gehalten ? Zeichen(w.gehalten->teile) : 0))
        return p;
    return std::nullopt;
}

// Shortened in its own room.
std::optional<LabelPlatz> GekuerztImEigenenRaum(const Wahl &w) { return w.gehalten; }

// Shortened at its line or around its element, on one line.
std::optional<LabelPlatz> AmElementEineZeile(const Wahl &w) { return w.AmElement(1); }

// Shortened in the free paper beneath its row, on one line.
std::optional<LabelPlatz> UnterDemKnotenEineZeile(const Wahl &w) { return UnterDemKnoten(w, 1); }

// A branch's name along its own line, shortened (not a name that reads as its load's).
std::optional<LabelPlatz> EntlangGekuerzt(const Wahl &w)
{
    if (WieSeineLast(w.l))
        return std::nullopt;
    return AufSeinerLinie(w, false);
}

// A feeder's name beside the bar of the board it feeds, shortened on two lines, then on one.
std::optional<LabelPlatz> AmBalkenGekuerzt(const Wahl &w)
{
    if (w.l.zellen.isEmpty() || w.l.darunter.isEmpty())
        return std::nullopt;
    const WartendesLabel m = BeimBalken(w);
    for (const int zeilen : {2, 1})
        if (auto p = GanzUnterDemKnoten(w.b, m, w.R, w.fm, w.Ganz(), false, zeilen))
            return p;
    return std::nullopt;
}

// A name that reads as its load's, rather than left out: along its line behind that name, half a
// cell from it, else with only the usual gap.
std::optional<LabelPlatz> HinterDerLast(const Wahl &w)
{
    if (!WieSeineLast(w.l))
        return std::nullopt;
    for (const bool abstandDavor : {true, false})
        if (auto p = AufSeinerLinie(w, false, abstandDavor))
            return p;
    return std::nullopt;
}

// A branch's name, rather than left out: along its line with only the usual gap behind the text
// before it.
std::optional<LabelPlatz> EntlangOhneAbstand(const Wahl &w) { return AufSeinerLinie(w, false, false); }

// The name of a board of one output (no paper beneath its row left of its bar) that no place
// before holds in its board's rows: whole beside its own bar under its first row's line, beginning
// at its bar and reaching along under that row's devices, on one line, then two. That paper may
// lie in the band where a branch's name of the row below would stand over its devices: the
// board's name, left out else, takes it, and that branch's name, placed later, keeps clear of it
// as of any name placed before.
std::optional<LabelPlatz> UnterDerErstenZeile(const Wahl &w)
{
    const bool nurGanz = true;
    if (w.l.art != LabelArt::Verteiler || !w.l.balkenZeilen || !w.l.darunter.isEmpty())
        return std::nullopt;
    WartendesLabel u = w.l;
    const double linie = w.l.oben - w.R / 8 + w.R / 2;
    u.art = LabelArt::Links;
    u.links = w.l.anker - w.R / 2;
    u.rechts = w.l.anker + 4 * w.R;
    u.oben = linie + kLabelAbstand;
    u.weitere.clear();
    u.darunter = QRectF();
    u.anfangBis = std::numeric_limits<double>::max();
    // Nothing over its first row's line: there it stands in its own room.
    u.meiden = {QRectF(u.links, linie - 2 * w.R, u.rechts - u.links, 2 * w.R)};
    u = MitAbstand(w.b, u, w.fm, w.R);
    for (const int zeilen : {1, 2}) {
        u.zeilen = zeilen;
        if (auto p = PlatzSuchen(w.b, u, w.R, w.fm, w.Ganz(), nurGanz, true); p && !OhneText(p))
            return p;
    }
    return std::nullopt;
}

// None: the output names the label as left out.
std::optional<LabelPlatz> KeinPlatz(const Wahl &)
{
    LabelPlatz nichts;
    nichts.ganz = false;
    return nichts;
}

// When a kind of place is tried: the passes of a piece's placement, in their order.
enum class Durchgang {
    // every label alone, in the order the walk handed them (the boards' names after the others,
    // in each run of the boards' names): its own room, whole; a label with no wider room and no
    // paper beneath its row goes on at once with the kinds of Einzeln
    Eigen,
    // the names that waited: whole over their own cells; then each other name (the boards' names
    // too) holds the place its own room gives it, so that no name reaching wider takes it
    Zellen,
    // the boards' names first, then the branches': whole in the wider rooms
    Weiter,
    // the names that have free paper beneath their rows, the branches' first: whole there
    Darunter,
    // each name still without a place, alone: the rest of the order
    Einzeln,
};

// One kind of place: when it is tried, the function that gives it, the rule the record names for
// a whole and for a shortened place of it, and whether it is tried for the label held to no row.
struct Platzart {
    Durchgang durchgang;
    std::optional<LabelPlatz> (*platz)(const Wahl &);
    LabelRegel ganz, gekuerzt;
    bool ohneZeile = false;
};

// The order: every kind of place a label can take, in the order they are tried. Whole places first,
// then on two lines, then shortened, then the last resorts; each at the label's own element.
const std::vector<Platzart> &Reihenfolge()
{
    using R = LabelRegel;
    using D = Durchgang;
    static const std::vector<Platzart> reihenfolge{
        {D::Eigen, EigenerRaumGanz, R::EigenerRaum, R::EigenerRaum},
        {D::Zellen, UeberDenZellenGanz, R::UeberDenZellen, R::UeberDenZellen},
        {D::Weiter, WeitererRaumGanz, R::WeitererRaum, R::WeitererRaum},
        {D::Weiter, HoeherObenGanz, R::HoeherOben, R::HoeherOben},
        {D::Darunter, UnterDemKnotenGanz, R::UnterDemKnoten, R::UnterDemKnoten},
        {D::Darunter, TieferAmBalkenGanz, R::TieferAmBalken, R::TieferAmBalken},
        // Its own room may hold it whole after all where the passes before held it there.
        {D::Einzeln, EigenerRaumGanz, R::EigenerRaum, R::EigenerRaum},
        {D::Einzeln, RundumGanz, R::Rundum, R::Rundum},
        {D::Einzeln, EntlangGanz, R::Entlang, R::Entlang},
        {D::Einzeln, AmBalkenGanz, R::AmBalken, R::AmBalken},
        {D::Einzeln, AmElementGanz, R::AmElement, R::AmElement},
        {D::Einzeln, GekuerztAufZweiZeilen, R::EigenerRaum, R::Gekuerzt},
        {D::Einzeln, AmElementZweiZeilen, R::AmElement, R::GekuerztAmElement},
        {D::Einzeln, UnterDemKnotenZweiZeilen, R::UnterDemKnoten, R::GekuerztUnterDemKnoten},
        {D::Einzeln, TieferAmBalkenEineZeile, R::TieferAmBalken, R::GekuerztTieferAmBalken},
        {D::Einzeln, GekuerztImEigenenRaum, R::EigenerRaum, R::Gekuerzt},
        {D::Einzeln, AmElementEineZeile, R::AmElement, R::GekuerztAmElement},
        {D::Einzeln, UnterDemKnotenEineZeile, R::UnterDemKnoten, R::GekuerztUnterDemKnoten},
        {D::Einzeln, EntlangGekuerzt, R::Entlang, R::EntlangGekuerzt},
        {D::Einzeln, AmBalkenGekuerzt, R::AmBalken, R::AmBalkenGekuerzt},
        {D::Einzeln, HinterDerLast, R::HinterSeinerLast, R::HinterSeinerLast},
        {D::Einzeln, EntlangOhneAbstand, R::EntlangOhneAbstand, R::EntlangOhneAbstand},
        // A board's name beside its bar under its first row's line, where nothing above holds it.
        {D::Einzeln, UnterDerErstenZeile, R::TieferAmBalken, R::TieferAmBalken},
        // A board's name that no place in its board's rows holds: the places of a board's name
        // above, held to no row, each taken only where it still stands no nearer another board's
        // row than its own (PlatzIm).
        {D::Einzeln, EigenerRaumGanz, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, RundumGanz, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, AmElementGanz, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, GekuerztAufZweiZeilen, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, AmElementZweiZeilen, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, UnterDemKnotenZweiZeilen, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, TieferAmBalkenEineZeile, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, GekuerztImEigenenRaum, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, AmElementEineZeile, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, UnterDemKnotenEineZeile, R::AusserDerZeile, R::AusserDerZeile, true},
        {D::Einzeln, KeinPlatz, R::Weggelassen, R::Weggelassen},
    };
    return reihenfolge;
}

// The label's place of the first kind of the pass that gives one, with the rule that set it.
std::optional<LabelPlatz> PlatzIm(Durchgang d, const Wahl &w)
{
    for (const Platzart &art : Reihenfolge()) {
        if (art.durchgang != d)
            continue;
        const Wahl *v = art.ohneZeile ? w.OhneZeile() : &w;
        if (!v)
            continue;
        if (std::optional<LabelPlatz> p = art.platz(*v)) {
            // Held to no row, a board's name still never stands nearer another board's row than
            // its own board's: such a place is none.
            if (art.ohneZeile && !p->teile.isEmpty() && !InEigenerZeile(w.b, w.l, p->box, w.R))
                continue;
            p->regel = p->ganz ? art.ganz : art.gekuerzt;
            return p;
        }
    }
    return std::nullopt;
}

// The place its own room holds the label at (with nurGanz only whole), none where that keeps
// nothing of it.
std::optional<LabelPlatz> Gehalten(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                   bool nurGanz)
{
    std::optional<LabelPlatz> p = ImEigenenRaum(b, MitAbstand(b, l, fm, R), R, fm, l.text.simplified(), nurGanz);
    if (OhneText(p))
        p.reset();
    return p;
}

// Places a label that its own room holds whole (true), or with the rest of the order when it may
// not wait; a label with wider rooms or paper beneath its row (or with warten) that its own room
// holds nowhere whole waits (false).
bool LabelSetzen(Belegung &b, const WartendesLabel &l, double R, QPainter &dc, bool warten = false)
{
    const QFontMetricsF fm(l.schrift, dc.device());
    if (l.text.simplified().isEmpty())
        return true;
    warten = warten || !l.weitere.empty() || !l.darunter.isEmpty();
    const Wahl w{b, l, R, fm, Gehalten(b, l, R, fm, warten)};
    std::optional<LabelPlatz> p = PlatzIm(Durchgang::Eigen, w);
    if (!p && warten)
        return false;
    LabelZeichnen(b, l, p ? *p : *PlatzIm(Durchgang::Einzeln, w), dc);
    return true;
}

} // namespace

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
        if (const auto p = PlatzIm(Durchgang::Zellen, Wahl{b, l, R, fm}))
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
        std::optional<LabelPlatz> p = Gehalten(b, l, R, fm, false);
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
    // The label's place of the pass d; where that gives none (and it is not to wait for the paper
    // beneath its row), the rest of the order.
    const auto setzen = [&](size_t i, Durchgang d) {
        const WartendesLabel &l = *gehalten[i].first;
        const QFontMetricsF fm(l.schrift, dc.device());
        b.vorbehalte[i] = QRectF();
        const Wahl w{b, l, R, fm, gehalten[i].second};
        std::optional<LabelPlatz> p = PlatzIm(d, w);
        if (!p && d == Durchgang::Weiter && !l.darunter.isEmpty()) {
            b.vorbehalte[i] = gehalten[i].second ? gehalten[i].second->box : QRectF();
            darunter.push_back(i);
            return;
        }
        LabelZeichnen(b, l, p ? *p : *PlatzIm(Durchgang::Einzeln, w), dc);
    };
    for (const size_t i : folge)
        setzen(i, Durchgang::Weiter);
    const std::vector<size_t> unten = [&] {
        std::vector<size_t> u = darunter;
        std::stable_partition(u.begin(), u.end(), [&](size_t i) { return gehalten[i].first->art != LabelArt::Verteiler; });
        return u;
    }();
    // The label placed last, and its kind of place.
    const auto zuletzt = [&]() -> const LabelPlatz & { return b.gesetzt.back().platz; };
    // Whether the board's name j has a place in its board's rows as things stand (none but held to
    // no row or left out).
    const auto inSeinenZeilen = [&](size_t j) {
        const WartendesLabel &l = *gehalten[j].first;
        const QFontMetricsF fm(l.schrift, dc.device());
        const Wahl w{b, l, R, fm, gehalten[j].second};
        std::optional<LabelPlatz> p = PlatzIm(Durchgang::Darunter, w);
        if (!p)
            p = PlatzIm(Durchgang::Einzeln, w);
        return p && p->regel != LabelRegel::AusserDerZeile && p->regel != LabelRegel::Weggelassen;
    };
    std::vector<bool> fertig(gehalten.size(), false);
    for (const size_t i : unten) {
        if (fertig[i])
            continue;
        fertig[i] = true;
        const WartendesLabel &l = *gehalten[i].first;
        // A feeder's name and the name of the board it feeds share the paper beside that board's
        // bar. Where the feeder's name placed first leaves the board's name no place in its board's
        // rows, the board's name takes that paper first, and the feeder's name the next place at its
        // devices, so long as that holds it (shortened, or elsewhere at its element): a board's name
        // never stands nearer another board's row.
        const auto partner = std::find_if(unten.begin(), unten.end(), [&](size_t j) {
            return !fertig[j] && gehalten[j].first->art == LabelArt::Verteiler &&
                   gehalten[j].first->balkenZeilen && gehalten[j].first->darunter == l.darunter;
        });
        if (l.zellen.isEmpty() || partner == unten.end()) {
            setzen(i, Durchgang::Darunter);
            continue;
        }
        const size_t j = *partner;
        const size_t gesetzt = b.gesetzt.size(), flaechen = b.flaechen.size();
        const std::vector<QRectF> vorbehalte = b.vorbehalte;
        setzen(i, Durchgang::Darunter);
        if (inSeinenZeilen(j))
            continue;
        const auto zurueck = [&] {
            b.gesetzt.resize(gesetzt);
            b.flaechen.resize(flaechen);
            b.vorbehalte = vorbehalte;
        };
        zurueck();
        setzen(j, Durchgang::Darunter);
        const bool verteilerDa = zuletzt().regel != LabelRegel::AusserDerZeile && zuletzt().regel != LabelRegel::Weggelassen;
        setzen(i, Durchgang::Darunter);
        if (verteilerDa && zuletzt().regel != LabelRegel::Weggelassen) {
            fertig[j] = true;
            continue;
        }
        zurueck();
        setzen(i, Durchgang::Darunter);
    }
    b.vorbehalte.clear();
}

} // namespace kxpdiagramm::papier
