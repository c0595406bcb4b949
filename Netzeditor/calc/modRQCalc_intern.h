#pragma once
// Helpers shared by the parts of the calculation module (not published).
#include "modRQCalc.h"

#include <unordered_map>
#include <utility>
#include <vector>

class clsNetz;
class clsVerteilung;
class clsZweig;

namespace modRQCalc::intern {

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

// The load flow's results into the elements from the module's records: every final value (board
// voltages and inflowing currents, each load's currents at its final voltages, branch currents) is
// computed first, then all are assigned. False when a load's currents cannot be computed (the load
// has reported it): nothing is written then, every element keeps what it held.
KXPGRID4_EXPORT bool ErgebnisseZurueckschreiben(const udtZustand &z, const KomplexLeiter &udtIEin);

constexpr double kKTempMin = 1.24;       // cable resistance factor of the minimum short-circuit currents
constexpr double kKTempMax = 1.0;        // cable resistance factor of the maximum short-circuit currents
constexpr qint32 kHauptverteilungID = 2; // walks up the tree stop at the main board

// Sums of the cable impedances from the board of each node record up to the main board, in both
// cases, as LeitungKurzschlussimpedanzen gives them. A node's sums are its feeding node's plus its
// own branch, each computed once: a plan takes time linear in its size however deep it is. Where
// the records do not describe the network's path (a board whose feeding node is unknown) the
// board's own walk is taken. Valid while the records and the network do not change.
class PfadSummen {
public:
    struct Summe {
        double R = 0, X = 0, R0 = 0, X0 = 0;
        void Dazu(const Summe &s)
        {
            R += s.R;
            X += s.X;
            R0 += s.R0;
            X0 += s.X0;
        }
    };
    struct Paar {
        Summe min, max; // resistance factors kKTempMin and kKTempMax
    };

    PfadSummen(clsNetz &netz, const udtZustand &z);
    // The sums of node record n.
    const Paar &Von(qint32 n);
    // The sums of the board with the ID; nullptr when no node record holds it.
    const Paar *VonID(qint32 lngKnotenID);

private:
    void Setze(qint32 k, const Paar &p);
    Paar Gewandert(const clsVerteilung &v);

    clsNetz &m_netz;
    const udtZustand &m_z;
    std::vector<Paar> m_summen;
    std::vector<char> m_fertig;
    std::vector<std::pair<qint32, Paar>> m_kette;
    std::unordered_map<qint32, qint32> m_knotenVonID;
};

} // namespace modRQCalc::intern
