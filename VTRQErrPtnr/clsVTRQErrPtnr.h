#pragma once
// The error component. Every failure a procedure cannot handle itself is reported to OnError,
// which shows the pending error (kxp::Err()) to the user and answers how the procedure goes on.
// Name, version, folder and version line are shared by every instance of the class.
#include "IVTRQErrPtnr.h"
#include <QString>
#include "kxpfault4_export.h"
#include <functional>

// What the error display shows of one report and which continuation buttons it offers.
struct FehlerAnzeige {
    QString Titel;  // "<name>  V<version> - Fehlermeldung", built at the first display and kept
    qint32 Nummer = 0;
    QString Quelle;
    QString Beschreibung;
    QString Modul;
    QString Prozedur;
    short ContBits = 0;           // the continuations the reporting procedure permits
    bool FortsetzenAktiv() const { return FortsetzenErlaubt(ContBits); } // "&Fortsetzen", code 1
    bool BeendenAktiv() const { return BeendenErlaubt(ContBits); }       // "&Beenden", code 3

    // The continuation bits that offer the two buttons: 2 "&Fortsetzen", 8 "&Beenden".
    static bool FortsetzenErlaubt(short ContBits) { return (ContBits & 2) != 0; }
    static bool BeendenErlaubt(short ContBits) { return (ContBits & 8) != 0; }
};

// Shows a report and returns the user's choice: 1 ("&Fortsetzen") or 3 ("&Beenden"), or any
// other continuation code where neither button is offered.
using FehlerAntwortQuelle = std::function<short(const FehlerAnzeige &)>;

class KXPFAULT4_EXPORT clsVTRQErrPtnr : public IVTRQErrPtnr {
public:
    // Loads the texts and resets name, version and folder to "?UNKNOWN?", "?.?.?" and the folder
    // of this library, for every instance.
    clsVTRQErrPtnr();
    ~clsVTRQErrPtnr() override;

    bool Initialize(const QString &strAppPath, const QString &strAppName, const QString &strAppVersion) override;
    QString VersionInfo() const override;
    void ApplicationVersioninfo(const QString &vNewValue) override;
    short OnError(const QString &AktModul, const QString &AktProc, short ContBits = 255) override;
    void ProgrammBeenden() override;

    // Shared state, read by the error display and the protocol.
    static QString ProgrammName();
    static QString ProgrammPfad();
    static QString VersionsInfo();
    // Button captions 0..4 and message texts 0..3.
    static QString KnopfText(int index);
    static QString Meldung(int index);

    // Replaces the error display; an empty function restores the default, a message box through
    // kxp::MsgBox offering "Ja" to go on and "Nein" to end the program.
    static void SetzeAntwortQuelle(FehlerAntwortQuelle quelle);
    // The display's last report (empty before the first).
    static FehlerAnzeige LetzteAnzeige();

    static bool IstBenutzerAbbruch(qint32 nummer);
};

// Factory for the host: a new error component object, owned by the caller.
extern "C" KXPFAULT4_EXPORT IVTRQErrPtnr *KXPFault4_Create();
