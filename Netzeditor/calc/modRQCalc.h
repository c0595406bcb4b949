#pragma once
// The calculation module: one shared state (its own copies of the calculation records with their
// counts, the flags of the conductor check, the check list and the source impedance of the last
// short-circuit run), the load flow, the conductor assignment check and the short-circuit currents.
// One calculation or plant check at a time; the records of the last run stay here for the checks
// and views that read them afterwards.
//
// Per-conductor values are indexed 0 = N, 1..3 = L1..L3 everywhere in this module.
#include "Fehler.h"
#include "KXPGrid4_export.h"
#include "Rechendaten.h"
#include "modKomplex.h"

#include <QString>
#include <array>
#include <functional>
#include <unordered_map>
#include <vector>

class IVTRQErrPtnr;
class clsNetz;

namespace modRQCalc {

// One record of the check list.
struct udtPruefungEintrag {
    QString strBezeichnung;   // the check's name in the check-list dialog
    bool blnPruefen = false;  // the user wants the check to run
    bool blnOK = false;       // no failure found in the last plant check
    bool blnGeprueft = false; // carried out in the last plant check
    bool blnFehler = false;   // a failure is an error (red); False: a warning (orange)
    QString strGrund;         // why the check was not carried out in the last plant check (else empty)
};

// Room of the check list: records 0 to 10; InitBerechnung defines 0 to 9.
constexpr int kPruefungPlaetze = 11;

// Indexes of the check list, in its fixed order.
enum Pruefung : short {
    PruefLeiterzuordnung = 0,
    PruefSpannungsfall = 1,
    PruefStaffelung = 2,
    PruefUeberstromschutz = 3,
    PruefVersorgungVerbraucher = 4,
    PruefAbschaltbedingung = 5,
    PruefSchutzorganePole = 6,
    PruefVersorgungLasten = 7,
    PruefSelektivitaet = 8,
    PruefAdernanzahl = 9,
};

// The module's state, one set per process.
struct udtZustand {
    qint32 lngAnzahlKnoten = 0;
    qint32 lngAnzahlZweige = 0;
    qint32 lngAnzahlVerbraucher = 0;
    // Deep copies of the records the network passed (element references shared).
    std::vector<udtKnoten> aKnoten;
    std::vector<udtZweig> aZweige;
    std::vector<udtVerbraucher> aVerbraucher;
    // Flags of the conductor check, cleared at the start of each LeiterPruefen.
    bool blnFehlerKnoten = false;        // a branch device gets a line conductor that does not reach it
    bool blnFehlerVerbraucher = false;   // a load uses a line conductor its board does not have
    bool blnFehlerPEN = false;           // a branch device or a load got status 11 or 12
    bool blnParameterUndefiniert = false; // an element with status -1 was met
    // The check list; records 0 to intPruefungMax are defined (-1 before InitBerechnung).
    std::array<udtPruefungEintrag, kPruefungPlaetze> udtPruefung{};
    short intPruefungMax = -1;
    // The last plant check ran through to its check list: the status codes it wrote are its
    // findings, also when one of its checks could not be finished (its result was then False).
    bool blnPruefungDurchgelaufen = false;
    // Positive-sequence source impedance of the last successful short-circuit run, ohm.
    udtKomplex udtZQuelle{};
    // The branch records hold the currents of a load flow that converged on them (set by
    // Berechnung, cleared whenever records are loaded).
    bool blnLastflussStroeme = false;
    // The largest conductor current (neutral included) of each branch, by branch ID, in the
    // operating load flow of the run (every load at its operating power, start-up off), which the
    // fixed-load waiver compares; valid while blnBetriebsStroeme (set by PruefLastfluesse, cleared
    // whenever records are loaded).
    std::unordered_map<qint32, double> aBetriebsStroeme;
    bool blnBetriebsStroeme = false;
};

// The one state of the module.
KXPGRID4_EXPORT udtZustand &Zustand();

// ---- check list ---------------------------------------------------------------------------
// Fills records 0 to 9 with their names and default selections and sets intPruefungMax to 9;
// blnOK and blnGeprueft are left as they are. The main window calls it once when it loads.
KXPGRID4_EXPORT void InitBerechnung();
// Writes name, selection and error flag into record intZaehler and counts on. A counter above 10
// raises a range error (error 9) to the caller.
KXPGRID4_EXPORT void PruefungHinzufuegen(short &intZaehler, const QString &strBezeichnung, bool blnPruefen,
                                         bool blnFehler);
// True when check intIndex is defined and selected.
KXPGRID4_EXPORT bool PruefungGewaehlt(short intIndex);

// ---- record copies ------------------------------------------------------------------------
// Replaces the module's records and counts with copies of the given ones; they hold no load-flow
// currents until a load flow has converged on them.
KXPGRID4_EXPORT void RechendatenLaden(qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                                      const std::vector<udtKnoten> &aKnoten, const std::vector<udtZweig> &aZweige,
                                      const std::vector<udtVerbraucher> &aVerbraucher);

// ---- what the module calls outside the engine ---------------------------------------------
// Redraw of the network diagram in the main window's editor control; the editor installs it
// (empty: nothing is redrawn).
KXPGRID4_EXPORT void SetzeNetzZeichnen(std::function<void()> fnNetzZeichnen);
KXPGRID4_EXPORT void NetzZeichnen();
// Hourglass and normal mouse pointer (only where a GUI application runs).
KXPGRID4_EXPORT void MausSanduhr();
KXPGRID4_EXPORT void MausNormal();

// The module's error handler for a whole procedure: on a failure the normal mouse pointer comes
// back and the error partner is asked with "modRQCalc", the procedure name and continuations 255;
// the result is then fehlerwert unless a retry succeeds.
KXPGRID4_EXPORT IVTRQErrPtnr *ErrPtnr();
template <class R, class F>
R Prozedur(const QString &strProzedur, R fehlerwert, F &&body)
{
    return kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("modRQCalc"), strProzedur, std::move(fehlerwert), [&]() -> R {
        try {
            return body();
        } catch (...) {
            MausNormal();
            throw;
        }
    });
}

// The current network (the calculation reads Ub0, Un, the supply parameters and looks elements up
// by ID through it); raises error 91 when none is set.
KXPGRID4_EXPORT clsNetz &Netz();

// ---- load flow ----------------------------------------------------------------------------
// Start values into the caller's records (every board at the feed-in voltages, every branch drop
// zero), record copies loaded, conductor check; on conductor faults the diagram is redrawn, the
// conductor messages are shown and the result is False. Otherwise the per-conductor load flow by
// backward and forward sweeps from node 0 until no voltage magnitude changes by 0.001 V or more
// (at most 1000 sweeps). True: converged, results written into boards, branches and loads.
// False: "Keine Konvergenz der Lastflussrechnung!" shown and nothing written. strTitel is not used.
KXPGRID4_EXPORT bool Berechnung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                                qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten,
                                std::vector<udtZweig> &aZweige, std::vector<udtVerbraucher> &aVerbraucher);
// Number of sweeps of the last load flow (0 when it did not iterate).
KXPGRID4_EXPORT qint32 LetzteSweepAnzahl();

// ---- conductor assignment check -------------------------------------------------------------
// Walks the module's records from node 0: records at every board the line conductors that reach
// it, writes status 0, 1, 11 or 12 into boards, branches, branch devices and loads (check 0 of
// the check list selected; otherwise 0) and sets the four conductor flags. False only after a
// run-time error.
KXPGRID4_EXPORT bool LeiterPruefen();
// Whether the arrangement code intUnten (0 N - PE, 1 PE, 2 PEN) may follow intOben (-1: none
// given) in the current network's earthing system.
KXPGRID4_EXPORT bool PENZuordnungZulaessig(short intOben, short intUnten);
// Up to three message boxes for the conductor flags that are set. Inside a LeiterMeldungsRunde a
// message already shown in that round is not shown again.
KXPGRID4_EXPORT void LeiterFehlerMelden();
// One user action (a calculation, a plant check) while it lives: a check runs load flows of its own,
// and a conductor fault is reported once per action, not once per load flow. Rounds nest; the
// outermost one starts with nothing shown.
class KXPGRID4_EXPORT LeiterMeldungsRunde {
public:
    LeiterMeldungsRunde();
    ~LeiterMeldungsRunde();
    LeiterMeldungsRunde(const LeiterMeldungsRunde &) = delete;
    LeiterMeldungsRunde &operator=(const LeiterMeldungsRunde &) = delete;
};

// ---- short-circuit currents -----------------------------------------------------------------
// Source impedance from the supply parameters ("MS" transformer, "NS" low-voltage connection) into
// udtZQuelle, then the maximum and minimum single-, two- and three-pole currents of every board
// of the module's node records. False after a parameter message or an error (no board changed).
KXPGRID4_EXPORT bool KurzschlussstromBerechnen();
// Sums the cable impedances (R, X, zero-sequence R0, X0; resistances times dblKTemp) on the path
// from the board with the ID up to the main board. True, or False after an error.
KXPGRID4_EXPORT bool LeitungKurzschlussimpedanzen(qint32 lngKnotenID, double &dblR, double &dblX, double &dblR0,
                                                  double &dblX0, double dblKTemp);

// ---- plant check ----------------------------------------------------------------------------
// The plant-check pipeline, installed by the module part that implements it. Its arguments are
// those of IBerechnung::AnlagenplanPruefung.
using AnlagenplanPruefungAblauf =
    std::function<bool(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                       std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige,
                       std::vector<udtVerbraucher> &aVerbraucher)>;
KXPGRID4_EXPORT void SetzeAnlagenplanPruefung(AnlagenplanPruefungAblauf fnAblauf);
// Runs the installed pipeline; without one it reports error 91 through the module's error handler
// and answers False.
KXPGRID4_EXPORT bool AnlagenplanPruefung(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                                         qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten,
                                         std::vector<udtZweig> &aZweige, std::vector<udtVerbraucher> &aVerbraucher);

// ---- the calculation as the network calls it ------------------------------------------------
// The module's IBerechnung (load flow, plant check, selection of the check list).
KXPGRID4_EXPORT IBerechnung &Schnittstelle();
// Installs Schnittstelle() in the component context (kxpgrid::SetzeBerechnung). The library does
// this once when it is loaded; a host or a test that installed another calculation calls it again.
KXPGRID4_EXPORT void InstalliereBerechnung();

} // namespace modRQCalc
