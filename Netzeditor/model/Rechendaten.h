#pragma once
// The calculation records: before every load flow and plant check the network turns its tree into
// three flat arrays, one record per distribution board (node), per branch and per load, linked by
// array indexes, each ending with a reference to its element. The calculation (IBerechnung) works on
// these records and writes its results into the elements.
//
// Per-conductor arrays are indexed 0 = N, 1..3 = L1..L3. Fields marked "calculation" are left zero
// (or False) by the network.
#include "KXPGrid4_export.h"
#include "modKomplex.h"

#include <QString>
#include <QtGlobal>
#include <array>
#include <vector>

class clsVerteilung;
class clsZweig;
class clsVerbraucher;

using LeiterVorhanden = std::array<bool, 4>; // N, L1, L2, L3

// One distribution board. The feed-in has no record; node 0 is the board the feed-in feeds.
struct udtKnoten {
    qint32 lngZweigIn = -1;          // branch record feeding the board; -1: fed by the feed-in
    qint32 lngAnzVerbraucher = 0;    // loads at the board's outputs
    qint32 lngAnzZweige = 0;         // branches leaving the board
    std::vector<qint32> alngZweige;  // their branch records, in output order
    std::vector<qint32> alngVerbraucher; // the load records, in output order
    KomplexLeiter U{};               // calculation: board voltage per conductor, V
    KomplexLeiter I{};               // calculation: sum of the load currents, A
    LeiterVorhanden blnLeiter{};     // calculation: conductors present at the board
    clsVerteilung *oVerteilung = nullptr;
};

// One branch.
struct udtZweig {
    qint32 lngKnotenVon = -1;        // node of the feeding board; -1: fed directly by the feed-in
    qint32 lngKnotenNach = -1;       // node of the board at the output; -1: no board follows
    KomplexLeiter dU{};              // calculation: voltage drop along the branch, V
    KomplexLeiter I{};               // calculation: branch current, A
    KomplexLeiter Z{};               // R + jX per conductor from the branch's Get_Impedanzen, ohm
    udtKomplex Z0{};                 // R0 + jX0 of the branch's cable (zero sequence), ohm
    LeiterVorhanden blnLeiter{};     // conductors of the feeding output (all True at the feed-in)
    clsZweig *oZweig = nullptr;
};

// One load.
struct udtVerbraucher {
    qint32 lngKnoten = -1;           // node of the feeding board
    double dblP = 0;                 // rated active power x 100 / efficiency, W
    double dblQ = 0;                 // rated reactive power x 100 / efficiency, var
    KomplexLeiter I{};               // calculation: load current, A
    LeiterVorhanden blnLeiter{};     // conductors of the feeding output
    clsVerbraucher *oVerbraucher = nullptr;
};

// The arrays with their counts. Each array always holds at least the element 0, which is empty
// while its count is 0: the counts, not the sizes, give the number of records.
// What a network's last plant check came to.
enum class PruefAusgang : short {
    NichtGelaufen, // no check, or it failed before it reached its check list
    Durchgelaufen, // it ran through to its check list; some check could not be finished
    Bestanden,     // every check was carried out to its end
};

struct udtRechendaten {
    qint32 lngAnzKnoten = 0;
    qint32 lngAnzZweige = 0;
    qint32 lngAnzVerbraucher = 0;
    std::vector<udtKnoten> Knoten{1};
    std::vector<udtZweig> Zweige{1};
    std::vector<udtVerbraucher> Verbraucher{1};
    // The outcome of the network's own last plant check: clsNetz::Pruefung sets it back before
    // anything else and fills it from the run's answer and IBerechnung::PruefungDurchgelaufen, so
    // a check that fails before it begins (records that cannot be built, no calculation) never
    // shows the findings of an earlier run, of this plan or another. The editor reads it here.
    PruefAusgang Pruefung = PruefAusgang::NichtGelaufen;
};

// The calculation as the network calls it; the calculation module implements it and installs it
// in the component context (kxpgrid::SetzeBerechnung) when its library is loaded. The arrays are passed by
// reference; the calculation may change them and takes its own copy when it needs one (the plant
// check calls the network's Berechnung again, which rebuilds the same arrays).
class KXPGRID4_EXPORT IBerechnung {
public:
    virtual ~IBerechnung();
    // Load flow. strTitel is the title of the calculation's messages ("kalvex pro - Berechnung").
    // True when the load flow converged and its results were written into the elements.
    virtual bool Berechnung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                            qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige,
                            std::vector<udtVerbraucher> &aVerbraucher) = 0;
    // Plant check with the same arguments ("kalvex pro - Prüfung"). True when every check was
    // carried out to its end.
    virtual bool AnlagenplanPruefung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                                     qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten,
                                     std::vector<udtZweig> &aZweige, std::vector<udtVerbraucher> &aVerbraucher) = 0;
    // Whether the plant check just called ran through to its check list (the status codes it wrote
    // are its findings, also when it answered False). Asked right after AnlagenplanPruefung; a call
    // that failed before the check began answers False.
    virtual bool PruefungDurchgelaufen() const = 0;
    // The selected flags of the check list, entry 0 first; the network keeps them across a check.
    virtual std::vector<bool> PruefungAuswahl() const = 0;
    virtual void PruefungAuswahl(const std::vector<bool> &ablnAuswahl) = 0;
};
