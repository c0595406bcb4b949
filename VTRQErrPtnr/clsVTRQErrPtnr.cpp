#include "clsVTRQErrPtnr.h"
#include "Fehler.h"
#include "Meldung.h"
#include "modErrPtnr.h"
#include <QDebug>
#include <QFileInfo>
#include <QStringList>
#include <dlfcn.h>

namespace {

const QString kUnbekannterName = QStringLiteral("?UNKNOWN?");
const QString kUnbekannteVersion = QStringLiteral("?.?.?");
const QString kTitelZusatz = QStringLiteral(" - Fehlermeldung");

// One set per loaded component, shared by every instance and the display.
struct Zustand {
    QString strProgrammName = kUnbekannterName;
    QString strProgrammVersion = kUnbekannteVersion;
    QString strProgrammPfad;
    QString strVersionsInfo;
    QStringList astrKnopfTexte;
    QStringList astrMeldungen;
    QString strTitel; // caption part built at the first display
    FehlerAnzeige letzte;
    FehlerAntwortQuelle quelle;
    bool anzeigeOffen = false; // a report is being shown: the display's modal loop is running
};

Zustand &zustand()
{
    static Zustand z;
    return z;
}

// The folder that holds this library.
QString komponentenOrdner()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void *>(&komponentenOrdner), &info) && info.dli_fname)
        return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
    return QString();
}

void ladeTexte()
{
    Zustand &z = zustand();
    z.astrKnopfTexte = {QStringLiteral("&Beenden"), QStringLiteral("&Fortsetzen"), QStringLiteral("&Drucken"),
                        QStringLiteral("S&peichern"), QStringLiteral("&EMail")};
    z.astrMeldungen = {QStringLiteral("Abbruch durch den Benutzer!"),
                       QStringLiteral("Vorhandene Datei '%1' überschreiben ?"),
                       QStringLiteral("Es wird jetzt Ihr Standard-Email-Programm aufgerufen. Die Fehlerbeschreibung "
                                      "sowie das Fehlerprotokoll\r\n"
                                      "wurden zu Ihrer Bequemlichkeit in die Zwischenablage kopiert.\r\n"
                                      "\r\n"
                                      "Bitte fügen Sie den Inhalt der Zwischenablage in Ihre Email ein, indem Sie in "
                                      "Ihrem Email-Programm\r\n"
                                      "die Tasten [Strg] und [Einfg] gleichzeitig betätigen. Alternativ können Sie "
                                      "den Inhalt in die EMail\r\n"
                                      "einfügen, indem Sie den Befehl 'Einfügen' aus dem Menü 'Bearbeiten' ausführen."),
                       QStringLiteral("Das Fehlerprotokoll wurde in die Datei '%1' geschrieben !")};
}

// Code of a report that cannot be answered by a button: go on when permitted, else leave when
// permitted, else end the program.
short codeOhneAuswahl(short contBits)
{
    if (contBits & 2)
        return errWeiter;
    if (contBits & 4)
        return errVerlassen;
    return errBeenden;
}

short standardAnzeige(const FehlerAnzeige &a)
{
    QString text = QStringLiteral("Fehler-Nr: %1\r\nQuelle: %2\r\nBeschreibung: %3\r\nModul: %4\r\nProzedur: %5")
                       .arg(a.Nummer)
                       .arg(a.Quelle, a.Beschreibung, a.Modul, a.Prozedur);
    if (a.FortsetzenAktiv() && a.BeendenAktiv()) {
        text += QStringLiteral("\r\n\r\nProgramm fortsetzen? (Nein beendet das Programm)");
        return kxp::MsgBox(text, kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Fehler, a.Titel) == kxp::MsgAntwort::Ja
                   ? errWeiter
                   : errBeenden;
    }
    if (a.FortsetzenAktiv() || a.BeendenAktiv())
        text += a.FortsetzenAktiv() ? QStringLiteral("\r\n\r\nDas Programm wird fortgesetzt.")
                                    : QStringLiteral("\r\n\r\nDas Programm wird beendet.");
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, a.Titel);
    if (a.FortsetzenAktiv())
        return errWeiter;
    if (a.BeendenAktiv())
        return errBeenden;
    return -1; // nothing offered: the caller decides
}

} // namespace

clsVTRQErrPtnr::clsVTRQErrPtnr()
{
    ladeTexte();
    Zustand &z = zustand();
    z.strProgrammName = kUnbekannterName;
    z.strProgrammVersion = kUnbekannteVersion;
    z.strProgrammPfad = komponentenOrdner();
}

clsVTRQErrPtnr::~clsVTRQErrPtnr()
{
    // The display is unloaded with the instance: the next report builds its caption anew.
    zustand().strTitel.clear();
}

bool clsVTRQErrPtnr::Initialize(const QString &strAppPath, const QString &strAppName, const QString &strAppVersion)
{
    Zustand &z = zustand();
    z.strProgrammName = strAppName;
    z.strProgrammVersion = strAppVersion;
    z.strProgrammPfad = strAppPath;
    return true;
}

QString clsVTRQErrPtnr::VersionInfo() const
{
    return zustand().strProgrammVersion;
}

void clsVTRQErrPtnr::ApplicationVersioninfo(const QString &vNewValue)
{
    zustand().strVersionsInfo = vNewValue;
}

bool clsVTRQErrPtnr::IstBenutzerAbbruch(qint32 nummer)
{
    return nummer == -2147217842 || nummer == kxp::errBenutzerAbbruch;
}

short clsVTRQErrPtnr::OnError(const QString &AktModul, const QString &AktProc, short ContBits)
{
    Zustand &z = zustand();
    const kxp::FehlerInfo fehler = kxp::Err();
    short r;
    if (IstBenutzerAbbruch(fehler.Number)) {
        // Not an error for the log: the message only, the code by the permitted continuations.
        kxp::MsgBox(z.astrMeldungen.at(0), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxpfault::Komponente());
        r = codeOhneAuswahl(ContBits);
    } else {
        if (z.strTitel.isEmpty())
            z.strTitel = z.strProgrammName + QStringLiteral("  V") + z.strProgrammVersion;
        FehlerAnzeige a;
        a.Titel = z.strTitel + kTitelZusatz;
        a.Nummer = fehler.Number;
        a.Quelle = fehler.Source;
        a.Beschreibung = fehler.Description;
        a.Modul = AktModul;
        a.Prozedur = AktProc;
        a.ContBits = ContBits;
        QString logFehler;
        const bool geloggt = kxpfault::ProtokollAnhaengen(a, &logFehler);
        if (z.anzeigeOffen) {
            // A report from inside the shown report (a window event during its modal display): logged
            // and answered as a cancel is, without a second modal window.
            if (!geloggt)
                qWarning().noquote() << logFehler;
            r = codeOhneAuswahl(ContBits);
        } else {
            // A log that cannot be written never fails the report: the user is told, the report shows.
            if (!geloggt)
                kxp::MsgBox(logFehler, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxpfault::Komponente());
            z.letzte = a;
            struct Offen {
                bool &f;
                explicit Offen(bool &flag) : f(flag) { f = true; }
                ~Offen() { f = false; }
            } offen(z.anzeigeOffen);
            r = z.quelle ? z.quelle(a) : standardAnzeige(a);
        }
        if (r < errWiederholen || r > errBeenden)
            r = codeOhneAuswahl(ContBits);
    }
    if (r == errBeenden && ExitProgram)
        ExitProgram();
    return r;
}

void clsVTRQErrPtnr::ProgrammBeenden()
{
    if (ExitProgram)
        ExitProgram();
}

QString clsVTRQErrPtnr::ProgrammName() { return zustand().strProgrammName; }
QString clsVTRQErrPtnr::ProgrammPfad() { return zustand().strProgrammPfad; }
QString clsVTRQErrPtnr::VersionsInfo() { return zustand().strVersionsInfo; }
QString clsVTRQErrPtnr::KnopfText(int index) { return zustand().astrKnopfTexte.value(index); }
QString clsVTRQErrPtnr::Meldung(int index) { return zustand().astrMeldungen.value(index); }
void clsVTRQErrPtnr::SetzeAntwortQuelle(FehlerAntwortQuelle quelle) { zustand().quelle = std::move(quelle); }
FehlerAnzeige clsVTRQErrPtnr::LetzteAnzeige() { return zustand().letzte; }

IVTRQErrPtnr *KXPFault4_Create()
{
    return new clsVTRQErrPtnr();
}
