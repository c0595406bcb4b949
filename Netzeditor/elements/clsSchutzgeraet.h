#pragma once
// Members shared by the protective devices of a branch: the fuse family, the circuit breaker and
// the motor protection. The branch reads their rated current and writes their selectivity result
// through this class; their status is normalised by each class's own rule before it is read.
#include "clsEinfachesGeraet.h"

#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"

#include <functional>

class KXPGRID4_EXPORT clsSchutzgeraet : public clsEinfachesGeraet {
public:
    // Result of the selectivity check.
    enum : qint32 {
        SelektivitaetOffen = 0,          // not examined
        SelektivNachKennlinien = 1,      // selective by the characteristics
        SelektivNachTabelle = 2,         // selective by the selectivity table
        SelektivitaetNichtGezeigt = 3,   // examined and not shown selective
    };
    qint32 enSelektivitaetStatus = SelektivitaetOffen;

    clsSchutzgeraet(double dblHoehe, double dblBreite, float sngPLE);

    // Rated current in A; -1 when the device cannot supply one.
    virtual double Nennstrom() const = 0;

    // Turns a status that is not a check result (below 1) into -1 (parameters not defined) or 0.
    virtual void CheckDefined() = 0;
    using clsNetzElement::Status;
    // Runs CheckDefined first.
    short Status() const override;

    qint32 SelektivitaetStatus() const { return enSelektivitaetStatus; }
    void SelektivitaetStatus(qint32 enWert) { enSelektivitaetStatus = enWert; }

protected:
    // Phase wiring of the holding branch at its terminal 1; the conductor code starts as -1.
    void ZweigVerschaltung(short &intPEN, LeiterFlags &ablnL) const;
    // Number of line conductors set among L1..L3.
    static int AnzahlPhasen(const LeiterFlags &ablnL);
    // "N+PE", "PE", "PEN" for the codes 0, 1, 2; "?" for any other code.
    static QString LeiterArt(short intPEN);

    // The cross of two diagonals of a square of side a centred at (x, y).
    static void Kreuz(clsMFPic &mf, float x, float y, float a);
    // Release arrow from (x0, y0) to its tip (x1, y1) with the two head strokes of the symbols.
    static void PfeilMitKopf(clsMFPic &mf, float x0, float y0, float x1, float y1);
    // White terminal circles of radius 3 at the top and bottom of the body for n conductors over
    // the width W (pitch W / n).
    static void Klemmen(clsMFPic &mf, float W, float H, int n);

    // The shared part of CopyParam (equipment identifier, circuit-diagram position, board plan and
    // layout data, directly), then rail mounting through its let so that the size follows the
    // copied PLE. The status is copied as well.
    void KopiereGemeinsam(const clsSchutzgeraet &oSrc);

    // Reads the row of the case and this device and hands it to `lesen`, which stores the columns.
    // False when the procedure was left on an error or when the case has no row for the device
    // (nothing changes then); True when the query was passed over on the user's answer, or
    // otherwise what `lesen` returns.
    bool LadeZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, qint32 lngNetzID, const QString &strModul,
                   const std::function<bool(const kxp::Recordset &)> &lesen);

    // Layout plan of the switching devices: the two brackets of the mounting clips in line width
    // 0.3 and the white body between 0.3 H and 0.7 H in line width 0.5.
    static void VAPGehaeuse(clsMFPic &mf, float B, float H);

    // Runs one step of Save or Load under the error protocol of the module. False when the
    // procedure must be left.
    template <class F>
    static bool Schritt(const QString &strModul, const QString &strProc, F &&step)
    {
        return kxp::FehlerSchritt(kxpgrid::ErrPtnr(), strModul, strProc, std::forward<F>(step)) !=
               kxp::SchrittErgebnis::Verlassen;
    }
};
