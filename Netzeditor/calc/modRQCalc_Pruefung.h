#pragma once
// The plant check of the calculation module: the pipeline that runs the checks of the check list
// in their fixed order, and the single checks (grading and current limits, voltage drop and cable
// overcurrent protection, supply of the loads, disconnection conditions, device wiring, core
// counts, selectivity). All of them work on the module's record copies (Zustand()) and the current
// network, write status codes into the elements and clear blnOK of their record when they find a
// failure. A check answers False only when it could not be carried out to its end.
#include "KXPGrid4_export.h"
#include "modRQCalc.h"
#include "modStatusTexte.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

class clsLeitung;
class clsNetz;
class clsVerteilung;
class clsNetzElement;
class clsZweig;
namespace kxp {
class DbVerbindung;
}

namespace modRQCalc {

// The status codes the checks write (named beside their texts).
using StatusCode = kxp::StatusCode;

// ---- pipeline -----------------------------------------------------------------------------
// The whole plant check (installed as the module's AnlagenplanPruefung when the library loads).
KXPGRID4_EXPORT bool AnlagenplanPruefungAblaufen(const QString &strTitel, qint32 lngAnzKnoten, qint32 lngAnzZweige,
                                                qint32 lngAnzVerbraucher, std::vector<udtKnoten> &aKnoten,
                                                std::vector<udtZweig> &aZweige,
                                                std::vector<udtVerbraucher> &aVerbraucher);
// The results dialog shown at the end of the plant check: prepared and shown modally by the
// callback the check-list dialog installs (empty: nothing is shown).
KXPGRID4_EXPORT void SetzePruefungAnzeigen(std::function<void()> fnAnzeigen);

// ---- branches above an element ---------------------------------------------------------------
// Lists the branches between the element and the feed-in, nearest first (alngZweige[0] is the
// first; intAnzahl their number, -1 when nothing is listed). A board or a load starts at its
// board, a device at its own branch; a board fed directly by the feed-in lists nothing, the
// feed-in lists nothing and answers True, a branch answers False. With a class filter
// (intClassID >= 0) the walk ends at the first branch holding a device of that class, and
// intAnzahl becomes 0 when no branch up to the feed-in holds one.
KXPGRID4_EXPORT bool ZweigListe(qint32 lngID, short intClassID, std::vector<qint32> &alngZweige, short &intAnzahl);
// Continues the walk from the last listed branch.
KXPGRID4_EXPORT bool ZweigListe_Rekursion(short intClassID, std::vector<qint32> &alngZweige, short &intAnzahl);

// ---- grading, device wiring, core counts ----------------------------------------------------
// Check 2 over all branch records; stores the current limit at every board. False when a walk
// did not run to its end.
KXPGRID4_EXPORT bool StaffelungSchutzorganePruefen();
// Walks from the branch (a copy of its ID is changed while climbing) to the feed-in and stores the
// current limit at the board the branch feeds (0 when the walk did not end). blnStaffelungOK gets
// the grading verdict. True when the walk was carried out.
KXPGRID4_EXPORT bool StaffelungSchutzorgane(qint32 &lngZweigID, bool &blnStaffelungOK);
// Check 6: poles and devices of every protective device against its branch's wiring.
KXPGRID4_EXPORT bool VerschaltungSchutzorgane();
// Whether (poles, devices) is accepted for a device of the class in a branch with p line
// conductors and the wiring kind (0 "N+PE", 1 "PE", 2 "PEN"). Classes outside the three device
// groups answer True (not judged).
KXPGRID4_EXPORT bool PoleZulaessig(short intClassID, int intPhasen, short intPEN, short intPole, short intGeraete);
// Check 9: core count of every cable against the cores its branch's wiring needs, the protective
// core included (clsZweig::GetAdernNotwendig): NYY-J 4x fails a three-phase N+PE branch (5 cores).
KXPGRID4_EXPORT bool AdernAnzahlPruefen();
// Core count of the cable's type from the cable catalogue (exact type match); -1 when unknown.
KXPGRID4_EXPORT short GetLeiterAnzahl(const clsLeitung &oLeitung);

// ---- voltage drop and cable overcurrent -------------------------------------------------------
// Checks 1 and 3 board by board (check 1 only when selected, check 3 only when selected).
KXPGRID4_EXPORT bool SpannungsFallPruefen();
// The same with check 1 judged only when blnSpannungsfall (the run leaves it out after a failed
// grading without touching the user's selection).
KXPGRID4_EXPORT bool SpannungsFallPruefen(bool blnSpannungsfall);
// Upstream search from the board for the supply meter or house connection box: alngZweige gets
// the branches from the feeding one up to the one holding the device, lngGefunden that device's
// ID (0: none up to the top; -1 with intAnzahl -1: fed directly by the feed-in or not connected).
KXPGRID4_EXPORT bool HAK_or_Zaehler(qint32 lngKnotenID, std::vector<qint32> &alngZweige, short &intAnzahl,
                                    qint32 &lngGefunden);
// Permitted voltage drop in % of the main supply section for a house connection fuse rating.
KXPGRID4_EXPORT double ZulaessigerSpannungsfallHAK(double dblNennstrom, double dblUn);
// Overcurrent protection of the cable of the branch feeding node lngKnoten. True: passes or not
// checked. Without a current limit on its path (no protective device up to the feed-in) the cable
// reads "Keine Sicherung gefunden". Otherwise it is protected against overload where any
// protective device on its path (its branch from the fed board up, then the branches above) has
// its overload setting at or below Iz and, a circuit breaker, trips 1.45 x Iz within its
// conventional time (UeberlastDerLeitung); where none does it reads "Überstromschutz", or
// "Strombelastung undef." where Iz is not defined. In a commercial plant a cable not so protected
// passes on its fixed loads ("ok (Verbraucher-Prüfung)") when every load below it is of a type the
// load catalogue marks as taking the waiver (FestlastTypen), none has its start-up set, no socket
// outlet lies below it, and Iz, at the hundredth, carries both the sum of their rated currents and
// the largest conductor current the cable carries in the operating load flow (BetriebsLastfluss);
// without that load flow it does not pass that way.
KXPGRID4_EXPORT bool PruefeUeberstromschutzLeitung(qint32 lngKnoten, clsZweig &oZweig, bool &blnHinweisGezeigt);
// The load flows of a plant check. blnBetrieb: an operating run, every load at its operating
// power with its start-up off (each load's setting restored afterwards), whose branch currents the
// fixed-load waiver compares (kept in the module's state until records are loaded again).
// blnMitAnlauf: the records end with a run as the loads are set, start-ups included, which
// check 7 reads; where no load has its start-up set the operating run is that run. True when the
// last run, whose currents the records hold, converged.
KXPGRID4_EXPORT bool PruefLastfluesse(bool blnBetrieb, bool blnMitAnlauf);
// A current as the overload check compares it: to a hundredth of an ampere, halves away from zero,
// as the print-area table prints it ("0.00"): 15.996 A gives 16.00, 16.4 A stays 16.40.
KXPGRID4_EXPORT double StromImVergleich(double dblStrom);
// A cable's permitted current Iz beside a current it must carry (the current limit Is of its
// protective devices, or the loads' sum), both as StromImVergleich gives them. Both network tables
// show this pair, each in its own number form: Iz 15.5 A beside Is 16 A as 15.50 / 16.00 ("15,5" /
// "16" on the table pages), Iz 15.996 A beside 16 A as 16.00 / 16.00.
struct IzIs {
    double dblIz = 0;
    double dblIs = 0;
};
KXPGRID4_EXPORT IzIs IzNebenIs(double dblIz, double dblIs);
// What the overload rule finds for a cable: whether a protective device on its path protects it
// against overload (its overload setting at or below Iz and, a circuit breaker, tripping 1.45 x Iz
// within its conventional time, IEC 60364-4-43 433.1); the current Is that stands beside Iz: the
// setting of the nearest device that protects, else the setting of the nearest device that has
// one (a breaker's smallest overload stage setting, I0 or I>, where a stage of it guards against
// overload, as set even above Ir; the nearest other
// device the path's current limit In, which the grading took from its rating; any other device
// above its rating), -1 where no device on the path has one; and, where it is not protected, the
// reason Is does not give: that setting is at or below Iz but the breaker trips 1.45 x Iz too
// late, or no device has an overload setting.
struct Ueberlastbefund {
    enum class Mangel { Keiner, ZuSpaet, KeinUeberlastschutz };
    bool blnGeschuetzt = false;
    double dblIs = -1;
    Mangel enMangel = Mangel::Keiner;
};
// The overload rule for a cable as the check walks its path, from the current limit In stored at
// the board its branch feeds; none for a cable outside a branch, without length, or whose board
// has no current limit (0 or less), which the check does not judge that way.
KXPGRID4_EXPORT std::optional<Ueberlastbefund> UeberlastDerLeitung(clsNetz &netz, const clsLeitung &oLeitung);
// The Is of a cable: the current the overcurrent check names beside its Iz (Ueberlastbefund::dblIs,
// -1 for no value). Where the board its branch feeds has no current limit (0 or less) that limit
// stands, and likewise for a cable the check does not judge.
KXPGRID4_EXPORT double IsDerLeitung(clsNetz &netz, const clsLeitung &oLeitung);
// The Is of a board's row: the Is of the cable of the branch feeding it (IsDerLeitung), the
// board's current limit where that branch has no cable.
KXPGRID4_EXPORT double IsDesKnotens(clsNetz &netz, const clsVerteilung &oKnoten);
// The words that stand beside a cable's "Überstromschutz" where its Is does not say why it fails:
// "Auslösung bei 1,45 × Iz zu spät" where Is is at or below Iz (the breaker trips too late), "Kein
// Schutzorgan mit Überlastschutz" where no device on the path has an overload setting (no Is);
// empty otherwise and for any other status.
KXPGRID4_EXPORT QString UeberlastHinweis(clsNetz &netz, const clsLeitung &oLeitung);
// The status text of a branch's row in the check list and both network tables: the branch's
// Fehlerstatus with the words of UeberlastHinweis on the line after its cable's "Überstromschutz".
KXPGRID4_EXPORT QString FehlerstatusDesZweigs(clsNetz &netz, const clsZweig &oZweig);
// Whether a cable of permitted current Iz is protected against overload by the current limit In
// (or carries the fixed loads' sum In): Iz >= In with both as IzNebenIs gives them. Iz 15.5 A at
// In 16 A fails, as does 16.4 A at 16.5 A; 15.996 A at 16 A passes (16.00 against 16.00).
KXPGRID4_EXPORT bool IzDecktIn(double dblIz, double dblIn);

// ---- supply of the loads -----------------------------------------------------------------------
// Check 4: rated current of every load against the current limit of its board.
KXPGRID4_EXPORT bool VerbraucherPruefen();
// Check 7: largest line current of every branch against the ratings of its overcurrent devices.
KXPGRID4_EXPORT bool VerbraucherLastbedingungPruefen();
// The rating check 7 compares a device's branch current with (a fuse's or miniature breaker's
// rated current, a motor protection's setting, a circuit breaker's largest operating current);
// False for classes it does not compare. The check fails where the current exceeds it.
KXPGRID4_EXPORT bool LastBemessung(clsNetzElement &o, double &dblIn);

// ---- disconnection conditions ----------------------------------------------------------------
KXPGRID4_EXPORT bool SetzeSteckdosen();
KXPGRID4_EXPORT bool SetzeEndstromkreise();
// Permitted disconnection time of final circuits by the nominal voltage (line to line), s.
KXPGRID4_EXPORT double AbschaltzeitUn(double dblUn);
// Permitted disconnection time of final circuits up to 32 A in a TT system by the nominal
// voltage (line to line), s.
KXPGRID4_EXPORT double AbschaltzeitTT(double dblUn);
// Disconnection times at the minimum short-circuit current, stored in every board; outside a TT
// system (blnTT False) judged against the permitted times. In a TT system (blnTT True) the times
// are only stored: the TT check judges the boards on the earth-fault loop.
KXPGRID4_EXPORT bool TN_Kurzschlussschutz(bool blnTT);
// Stores the protective-conductor resistance and the trip current of every board in a TT system
// and, with blnAuswerten, judges each board on its earth fault: with a residual-current device on
// the path (R_PE + RA) x the smallest rated residual current <= 50 V; with overcurrent devices
// only (R_PE + RA) x the 5 s current <= 50 V (1997-01), or the loop through the earth electrode
// times the current that trips within the permitted TT time <= U0 (2007-06).
KXPGRID4_EXPORT bool TT_Kurzschlussschutz(bool blnAuswerten);

// ---- selectivity -------------------------------------------------------------------------------
// Opens the selectivity catalogue read-only; shows the failure once. True when open.
KXPGRID4_EXPORT bool OpenDB_Selektivitaet(kxp::DbVerbindung &cnn);
// Check 8. False when the selectivity catalogue could not be opened: the walk did not run and the
// check counts as not carried out.
KXPGRID4_EXPORT bool SelektivitaetPruefen();

} // namespace modRQCalc
