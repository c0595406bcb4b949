#pragma once
// Pending error record and the continuation protocol.
//
// A failure inside a procedure is thrown as KxpFehler (or any std::exception). The procedure's
// boundary catches it, stores it as the thread's pending error (number, source, description, which
// the error component reads) and asks IVTRQErrPtnr::OnError how to go on:
//   0 retry  -> the failed unit runs again (at most kMaxWiederholungen times, then it is left)
//   1 next   -> the failed unit is skipped, the procedure goes on with its next unit
//   2 leave  -> the procedure returns the failure value its caller expects
//   3 ending -> like 2; the error component has raised ExitProgram
// A "unit" is one step where a procedure is written as a list of steps (FehlerSchritt), otherwise
// the whole procedure (FehlerProzedur), for which "next" has nothing left to run and leaves as well.
#include "kxpshared_export.h"
#include <QString>
#include <stdexcept>
#include <utility>

class IVTRQErrPtnr;

namespace kxp {

struct KXPSHARED_EXPORT FehlerInfo {
    qint32 Number = 0;
    QString Source;
    QString Description;
};

// A failure raised by our own code, carrying the number and source the error dialog shows.
class KXPSHARED_EXPORT KxpFehler : public std::runtime_error {
public:
    KxpFehler(qint32 number, QString source, QString description);
    qint32 number() const { return m_info.Number; }
    const FehlerInfo &info() const { return m_info; }

private:
    FehlerInfo m_info;
};

// Common error numbers (the numbers the old runtime used for the same failures).
enum FehlerNummer : qint32 {
    errDivisionDurchNull = 11,
    errUngueltigerAufruf = 5,
    errIndexAusserhalb = 9,
    errTypUnvertraeglich = 13,
    errUeberlauf = 6,
    errNullWert = 94,
    errObjektFehlt = 91,
    errMethodeFehlt = 438,
    errDatenbank = 3001,
    errBenutzerAbbruch = 32755,
};

[[noreturn]] KXPSHARED_EXPORT void Raise(qint32 number, const QString &source, const QString &description);

// The common run-time failures with their one wording each. `wozu` names what was missing or
// asked, when the caller knows it: "Objektvariable nicht festgelegt (Netz)".
// The old runtime's German description of a run-time error number; raises that error.
KXPSHARED_EXPORT QString LaufzeitFehlerText(qint32 nummer);
[[noreturn]] KXPSHARED_EXPORT void LaufzeitFehler(qint32 nummer, const QString &source = QString());
[[noreturn]] KXPSHARED_EXPORT void RaiseObjektFehlt(const QString &source, const QString &wozu = {});
[[noreturn]] KXPSHARED_EXPORT void RaiseDivisionDurchNull(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseUeberlauf(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseIndexAusserhalb(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseTypenUnvertraeglich(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseUngueltigerAufruf(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseNullWert(const QString &source);
[[noreturn]] KXPSHARED_EXPORT void RaiseMethodeFehlt(const QString &source, const QString &member);

// Number, source and description of an exception: a KxpFehler as raised, any other
// std::exception with its what() text (UTF-8) under "Ungültiger Prozeduraufruf" (5).
KXPSHARED_EXPORT FehlerInfo FehlerVon(const std::exception &e);
// The same for the exception being handled (to be called inside a catch block); an exception of
// no known type gives "Unbekannter Fehler".
KXPSHARED_EXPORT FehlerInfo AktuellerFehler();
// Only the description, for a plain message box.
inline QString FehlerText(const std::exception &e) { return FehlerVon(e).Description; }

// The thread's pending error: set by the boundary that caught a failure, read by OnError.
KXPSHARED_EXPORT FehlerInfo &Err();
KXPSHARED_EXPORT void ErrClear();

constexpr int kMaxWiederholungen = 3;

// Stores the current exception as pending error and asks errPtnr. Without an error partner the
// failure is written to stderr and the answer is "leave".
KXPSHARED_EXPORT short MeldeFehler(IVTRQErrPtnr *errPtnr, const QString &modul, const QString &proc,
                                   short contBits = 255);

enum class SchrittErgebnis { Ausgefuehrt, Uebersprungen, Verlassen };

// Runs one step of a procedure under the protocol. Returns whether the step ran, was skipped on
// answer 1, or whether the procedure must be left (answers 2 and 3, or retries used up).
template <class F>
SchrittErgebnis FehlerSchritt(IVTRQErrPtnr *errPtnr, const QString &modul, const QString &proc, F &&step)
{
    for (int versuch = 0;; ++versuch) {
        short antwort;
        try {
            step();
            return SchrittErgebnis::Ausgefuehrt;
        } catch (...) {
            antwort = MeldeFehler(errPtnr, modul, proc);
        }
        if (antwort == 0 && versuch < kMaxWiederholungen)
            continue;
        if (antwort == 1)
            return SchrittErgebnis::Uebersprungen;
        return SchrittErgebnis::Verlassen;
    }
}

// Runs a whole procedure as one unit. On failure the result is `fehlerwert` unless a retry succeeds.
template <class R, class F>
R FehlerProzedur(IVTRQErrPtnr *errPtnr, const QString &modul, const QString &proc, R fehlerwert, F &&body)
{
    R ergebnis = std::move(fehlerwert);
    FehlerSchritt(errPtnr, modul, proc, [&] { ergebnis = body(); });
    return ergebnis;
}

} // namespace kxp
