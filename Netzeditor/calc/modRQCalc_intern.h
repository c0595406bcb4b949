#pragma once
// Helpers shared by the parts of the calculation module (not published).
#include "modRQCalc.h"

#include <optional>
#include <utility>
#include <vector>

class clsNetz;
class clsNetzElement;
class clsVerteilung;
class clsZweig;
namespace kxpgrid {
class FestlastTypen;
}

namespace modRQCalc::intern {

// ID of the element feeding the element (0 when there is none).
qint32 Eingang(const clsNetzElement &o);
// Whether every device the branch lists is in the network (asked without the lookup message).
bool GeraeteVorhanden(clsNetz &netz, const clsZweig &zw);

// Board number c of branch record b when it names a valid node record; -1 otherwise (a branch
// without a board at its end is a leaf).
inline qint32 KnotenNach(const udtZustand &z, const udtZweig &b)
{
    return b.lngKnotenNach >= 0 && b.lngKnotenNach < z.lngAnzahlKnoten ? b.lngKnotenNach : -1;
}

// The branch records leaving node n, in output order, that exist.
template <class F>
void FuerAbgehendeZweige(const udtZustand &z, qint32 n, F &&f)
{
    const udtKnoten &k = z.aKnoten[static_cast<size_t>(n)];
    const qint32 anz = std::min<qint32>(k.lngAnzZweige, static_cast<qint32>(k.alngZweige.size()));
    for (qint32 i = 0; i < anz; ++i) {
        const qint32 b = k.alngZweige[static_cast<size_t>(i)];
        if (b >= 0 && b < z.lngAnzahlZweige)
            f(b);
    }
}

// The feeding branch of node record n, taken from the records and checked against the board's
// own input lngIN; nullptr when the board is fed by the feed-in, by nothing, or the records
// disagree.
clsZweig *ZweigDesKnotens(const udtZustand &z, qint32 n, qint32 lngIN);

// One step of the walk from node 0: a branch leaving board lngVon and the board lngKnoten it
// reaches (-1: a leaf); the first step is node 0 itself (lngZweig and lngVon -1).
struct Schritt {
    qint32 lngKnoten;
    qint32 lngZweig;
    qint32 lngVon;
};

// The walk from node 0 in the order of a depth-first recursion: the branches of a board in output
// order, each followed at once by the subtree of the board it feeds. The walk keeps its own stack,
// so deep networks need no deep recursion; a board reached a second time (malformed records) is
// not entered again and its branch counts as a leaf.
std::vector<Schritt> Baumfolge(const udtZustand &z);
// The same into folge, which keeps its capacity.
void Baumfolge(const udtZustand &z, std::vector<Schritt> &folge);
// LeiterPruefen on the walk folge already taken over the module's records (the load flow takes
// the walk once for the check and its sweeps).
bool LeiterPruefen(const std::vector<Schritt> &folge);

// The tree the records describe, checked once against the network. The records come in walk order
// (a feeding board before every board it feeds), so one pass from the first node record down
// carries any state from a board to the boards below it: the plant checks take every board's path
// state from its feeding board's this way, and the short-circuit sums too. A board is a top when it
// is the main board or is fed by the feed-in or by nothing; below a top a board is reachable when
// its record's feeding branch is its input in the network, that branch starts at an earlier
// reachable board's record, every device it lists is in the network and the board is recorded
// once. A board that is not reachable, and everything below it, has no path the records can give:
// the checks mark it as not passed.
//
// The tree holds two reachabilities: the one above (Sicht::Geraete, for the walks that ask the
// branches' devices) and the one of the records alone, without asking whether the devices exist
// (Sicht::Saetze, for a walk that reads only the records, such as the short-circuit sums). The plant
// check builds it once per run, after the records, and hands it to every step. Its memory and time
// follow the number of node records, not the size of the elements' IDs.
class Pfadbaum {
public:
    enum class Sicht { Geraete, Saetze };

    Pfadbaum(clsNetz &netz, const udtZustand &z);

    qint32 Anzahl() const { return static_cast<qint32>(m_eltern.size()); }
    bool Erreichbar(qint32 i, Sicht s = Sicht::Geraete) const { return Feld(s)[static_cast<size_t>(i)] != 0; }
    // A reachable top: its path holds no branch.
    bool Oben(qint32 i, Sicht s = Sicht::Geraete) const
    {
        return Erreichbar(i, s) && m_eltern[static_cast<size_t>(i)] < 0;
    }
    // The node record of the feeding board; -1 at a top and at a board that is not reachable.
    qint32 Eltern(qint32 i, Sicht s = Sicht::Geraete) const
    {
        return Verbunden(i, s) ? m_eltern[static_cast<size_t>(i)] : -1;
    }
    // The branch record feeding the board; -1 where Eltern is.
    qint32 Zweigsatz(qint32 i, Sicht s = Sicht::Geraete) const
    {
        return Verbunden(i, s) ? m_zweigsatz[static_cast<size_t>(i)] : -1;
    }
    // The branch feeding the board; nullptr where Eltern is -1.
    clsZweig *Zweig(qint32 i, Sicht s = Sicht::Geraete) const;

    // Carries a state down the tree: s[i] stays S{} at a top; below, schritt(s[parent], parent,
    // s[i], i) makes it from the feeding board's. A step that cannot judge the board's branch
    // returns false: the board and everything below it are then not reachable in `erreichbar`
    // (the tree's own reachability otherwise).
    template <class S, class Schritt>
    void Abwaerts(std::vector<S> &s, std::vector<char> &erreichbar, Schritt &&schritt,
                  Sicht sicht = Sicht::Geraete) const
    {
        s.assign(m_eltern.size(), S{});
        erreichbar = Feld(sicht);
        for (size_t i = 0; i < m_eltern.size(); ++i) {
            const qint32 p = m_eltern[i];
            if (!erreichbar[i] || p < 0)
                continue;
            if (!erreichbar[static_cast<size_t>(p)] || !schritt(std::as_const(s[static_cast<size_t>(p)]), p, s[i],
                                                                static_cast<qint32>(i)))
                erreichbar[i] = 0;
        }
    }

private:
    const std::vector<char> &Feld(Sicht s) const { return s == Sicht::Geraete ? m_erreichbar : m_erreichbarSaetze; }
    // Whether the board hangs at its feeding board in the view (a top does not).
    bool Verbunden(qint32 i, Sicht s) const { return Erreichbar(i, s) && m_eltern[static_cast<size_t>(i)] >= 0; }

    const udtZustand &m_z;
    // Feeding board and branch records as the records give them (Sicht::Saetze).
    std::vector<qint32> m_eltern;
    std::vector<qint32> m_zweigsatz;
    std::vector<char> m_erreichbar;       // Sicht::Geraete
    std::vector<char> m_erreichbarSaetze; // Sicht::Saetze
};

// The tree a step works on: the one its run built, or (a step called on its own, lauf nullptr) its
// own, built here.
class BaumDesLaufs {
public:
    BaumDesLaufs(clsNetz &netz, const udtZustand &z, const Pfadbaum *lauf)
    {
        if (!lauf)
            lauf = &m_eigen.emplace(netz, z);
        m_baum = lauf;
    }
    const Pfadbaum &operator*() const { return *m_baum; }

private:
    std::optional<Pfadbaum> m_eigen;
    const Pfadbaum *m_baum = nullptr;
};

// The load flow's results into the elements from the module's records: every final value (board
// voltages and inflowing currents, each load's currents at its final voltages, branch currents) is
// computed first, then all are assigned. False when a load's currents cannot be computed (the load
// has reported it): nothing is written then, every element keeps what it held.
KXPGRID4_EXPORT bool ErgebnisseZurueckschreiben(const udtZustand &z, const KomplexLeiter &udtIEin);

constexpr double kKTempMin = 1.24;       // cable resistance factor of the minimum short-circuit currents
constexpr double kKTempMax = 1.0;        // cable resistance factor of the maximum short-circuit currents

// Sums of the cable impedances from the board of each node record up to the main board, in both
// cases, as LeitungKurzschlussimpedanzen gives them: a board's sums are its feeding board's plus its
// own branch's cable, taken from the branch record, in one pass down the tree. They read only the
// records, so they follow the tree's reachability of the records (Sicht::Saetze); a board it cannot
// reach has none (Erreichbar is false).
class PfadSummen {
public:
    struct Summe {
        double R = 0, X = 0, R0 = 0, X0 = 0;
        // The cables' protective (return) conductors alone (clsZweig::SchutzleiterImpedanz).
        double RPE = 0, XPE = 0;
    };
    struct Paar {
        Summe min, max; // resistance factors kKTempMin and kKTempMax
    };

    PfadSummen(const Pfadbaum &baum, const udtZustand &z);
    bool Erreichbar(qint32 n) const { return m_erreichbar[static_cast<size_t>(n)] != 0; }
    // The sums of node record n (zero at a top).
    const Paar &Von(qint32 n) const { return m_summen[static_cast<size_t>(n)]; }

private:
    std::vector<Paar> m_summen;
    std::vector<char> m_erreichbar;
};

} // namespace modRQCalc::intern

namespace modRQCalc {

// The steps of the plant check that walk the path tree, on the tree of the run (built once, after
// the records); with nullptr each builds its own, as the published procedures of the same name do.
bool StaffelungSchutzorganePruefen(const intern::Pfadbaum *lauf);
bool SpannungsFallPruefen(bool blnSpannungsfall, const intern::Pfadbaum *lauf);
// The cable overcurrent check with the load types of the run (nullptr: its own).
bool PruefeUeberstromschutzLeitung(qint32 lngKnoten, clsZweig &oZweig, bool &blnHinweisGezeigt,
                                   kxpgrid::FestlastTypen *typen);
// Sum of the rated currents (times their counts) of the fixed loads at and below node lngKnoten.
// Stops at the first socket outlet (blnSteckdose) or load that may be overloaded (blnUeberlastbar:
// a load whose start-up is set or whose type typen does not mark as taking the waiver). Loads that
// draw no current (surge protective devices) are passed by. False when a load cannot give its
// rated current.
bool SummeVerbraucherstroeme(qint32 lngKnoten, double &dblSumme, bool &blnSteckdose, qint32 &lngAnzahl,
                             bool &blnUeberlastbar, kxpgrid::FestlastTypen &typen);
bool KurzschlussstromBerechnen(const intern::Pfadbaum *lauf);
bool SetzeEndstromkreise(const intern::Pfadbaum *lauf);
bool SetzeSteckdosen(const intern::Pfadbaum *lauf);
bool TN_Kurzschlussschutz(bool blnTT, const intern::Pfadbaum *lauf);
bool TT_Kurzschlussschutz(bool blnAuswerten, const intern::Pfadbaum *lauf);

} // namespace modRQCalc
