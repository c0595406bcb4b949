/*
 * Turns a .docx or .dotx template into a finished document, either merged with rows of data or
 * copied as it stands, and then saves, shows or prints it. Both jobs fill an Auftrag, load the
 * template into its package, change that package in place and pass it to Abschliessen, which
 * writes the file and hands it on. A step that fails in an expected way sets a code, which makes
 * the later steps skip and ends in one closing warning. An exception is caught in the job,
 * reported, and answered with -100. Init belongs before the jobs, because it sets the global
 * folders.
 */
#include "clsKXPWordRep.h"
#include "DocxPaket.h"
#include "Fehler.h"
#include "Meldung.h"
#include "modDruckerDienst.h"
#include "modFenster.h"
#include "modKXPWord.h"
#include "modRunden.h"
#include "modSerienbrief.h"
#include "modVTGlobal.h"
#include "modZAK.h"
#include <QDir>
#include <QFileInfo>
#include <QTime>

using kxp::docx::DocxPaket;
using kxp::docx::XmlKnoten;
namespace docx = kxp::docx;

// Defined here and not in the header, so the interface's vtable has one home in this library.
// Being virtual, it lets the host delete a clsKXPWordRep through the interface pointer.
IKXPWordRep::~IKXPWordRep() = default;

namespace {

const QString kFehlgeschlagen = QStringLiteral("Dokumentenerstellung ist fehlgeschlagen");
const QString kCrLf = QStringLiteral("\r\n");

// Hands out a reference to the one static slot, so Init can assign through it. The slot is shared
// by all report objects: the last accepted component replaces the one before. The pointer is not
// owned.
IVTRQErrPtnr *&errPtnr()
{
    static IVTRQErrPtnr *e = nullptr;
    return e;
}

// The closing warning of a job that ended with code 1 to 7.
void schlusswarnung(qint16 code, const QString &vorlage)
{
    QString text;
    // Codes 0 and -100 reach the default branch and show nothing: success needs no warning, and a
    // run-time error has already been reported by the job's catch block.
    switch (code) {
    case wrVorlageFehlt:
        text = QStringLiteral("Dokumentenvorlage '") + vorlage + QStringLiteral("' existiert nicht");
        break;
    case wrStartFehler:
        text = QStringLiteral("Word kann nicht gestartet werden");
        break;
    case wrNeuesDokument:
        text = QStringLiteral("Neues Dokument kann nicht geöffnet werden");
        break;
    case wrVorlageUngueltig:
        text = QStringLiteral("Vorlagedatei kann nicht geöffnet werden");
        break;
    case wrDatenquelle:
        text = QStringLiteral("Datendatei kann nicht angedockt werden");
        break;
    case wrSerienbrief:
        text = QStringLiteral("Seriendruckfunktion kann nicht ausgeführt werden");
        break;
    case wrAbbruch:
        text = QStringLiteral("Operation durch Anwender abgebrochen");
        break;
    default:
        return;
    }
    kxp::MsgBox(text + kCrLf + kFehlgeschlagen, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
}

bool vorlageFehlt(const QString &vorlage)
{
    // A blank path counts as missing before the file system is asked.
    return vorlage.trimmed().isEmpty() || !kxp::DateiExistiert(vorlage);
}

// Reads the template; False for anything that is no valid word-processor package.
bool leseVorlage(const QString &pfad, DocxPaket &paket)
{
    // The validity check runs only on a package that was read completely.
    return paket.Lesen(pfad) && kxpdocgen::PaketGueltig(paket);
}

[[noreturn]] void dateiFehler(const QString &pfad, const QString &grund)
{
    // The raised error ends the job through its catch block, so a failed write gives -100 and none
    // of the codes 1 to 7.
    kxp::Raise(75, QStringLiteral("KXPDocGen4"), QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad +
                                                     QStringLiteral(" (") + grund + QLatin1Char(')'));
}

// The table of the data document: one row per row of the array, one cell per element.
XmlKnoten datenTabelle(const StringFeld2D &d, const std::function<bool(qsizetype)> &nachZeile)
{
    XmlKnoten tbl = XmlKnoten::W(QStringLiteral("tbl"));
    XmlKnoten tblPr = XmlKnoten::W(QStringLiteral("tblPr"));
    XmlKnoten breite = XmlKnoten::W(QStringLiteral("tblW"));
    breite.SetzeAttribut(docx::kNsW, u"w", QStringLiteral("w:w"), QStringLiteral("0"));
    breite.SetzeAttribut(docx::kNsW, u"type", QStringLiteral("w:type"), QStringLiteral("auto"));
    tblPr.Kinder.push_back(std::move(breite));
    tbl.Kinder.push_back(std::move(tblPr));
    for (qsizetype r = 0; r < d.Zeilen.size(); ++r) {
        XmlKnoten tr = XmlKnoten::W(QStringLiteral("tr"));
        for (const QString &wert : d.Zeilen.at(r)) {
            XmlKnoten p = XmlKnoten::W(QStringLiteral("p"));
            const QString text = docx::XmlErlaubterText(wert);
            // An empty value still yields its paragraph, only without a run, because a table cell
            // must contain at least one paragraph.
            if (!text.isEmpty()) {
                XmlKnoten t = XmlKnoten::W(QStringLiteral("t"));
                // Without "preserve" a word processor may drop blanks at the start and end of the
                // value.
                t.SetzeAttribut(docx::kNsXml, u"space", QStringLiteral("xml:space"), QStringLiteral("preserve"));
                t.Kinder.push_back(XmlKnoten::TextKnoten(text));
                XmlKnoten run = XmlKnoten::W(QStringLiteral("r"));
                run.Kinder.push_back(std::move(t));
                p.Kinder.push_back(std::move(run));
            }
            XmlKnoten tc = XmlKnoten::W(QStringLiteral("tc"));
            tc.Kinder.push_back(std::move(p));
            tr.Kinder.push_back(std::move(tc));
        }
        tbl.Kinder.push_back(std::move(tr));
        // Called with the index from 0 once the row is in the table. False ends the loop, so the
        // returned table may be incomplete and the caller has to discard it.
        if (!nachZeile(r))
            break;
    }
    return tbl;
}

} // namespace

// The state of one job, shared by its steps and the finishing sequence.
class Auftrag {
public:
    bool Zweitform = false; // DoWordReport2
    QString Vorlage;
    QString SaveAs;
    bool PrintOnly = false;
    // Optional. It is written only after the result has been saved, so a job that fails earlier
    // leaves the caller's string untouched.
    QString *DocName = nullptr;
    // Holds the template after leseVorlage and the finished document after the merge or
    // conversion; Abschliessen writes it.
    DocxPaket Ergebnis;
    // The step in progress, set before the work starts. DoWordReport's catch block shows it, which
    // is why the job object lives outside the try block.
    QString Schritt;
};

IVTRQErrPtnr *clsKXPWordRep::ErrPtnr()
{
    return errPtnr();
}

bool clsKXPWordRep::Init(IVTRQErrPtnr *oInitErrPtnr, const QString &strInitAppPath)
{
    // Keep the documents folder already in use (the data folder lies directly below it).
    const kxp::Pfade &p = kxp::GlobalePfade();
    // The parent of the data folder: "/x/Doku/Daten" gives "/x/Doku". It must be worked out before
    // InitPfade, since p refers to the global paths themselves.
    const QString doku = p.strDatenOrdner.isEmpty() ? QString() : QFileInfo(p.strDatenOrdner).absolutePath();
    kxp::InitPfade(strInitAppPath, doku);
    // The folders are already set at this point, even when the object is refused. A component
    // accepted earlier then stays in place.
    if (!oInitErrPtnr) {
        kxp::MsgBox(QStringLiteral("Falscher Objekttyp 'KXPFault4'!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler,
                    QStringLiteral("KXPDocGen3"));
        return false;
    }
    errPtnr() = oInitErrPtnr;
    return true;
}

QString clsKXPWordRep::Abschliessen(Auftrag &a)
{
    const bool temporaer = a.SaveAs.isEmpty();
    const QString pfad = temporaer ? modKXPWord::NeuerTempName(a.Zweitform ? QStringLiteral("Dokument_") : QStringLiteral("Serienbrief_"))
                                   : a.SaveAs;
    QString grund;
    // Writing comes first: registering, reporting the name, showing and printing all rely on the
    // file being there.
    if (!a.Ergebnis.Schreiben(pfad, &grund))
        dateiFehler(pfad, grund);
    modKXPWord::RegistriereDokument(pfad);
    const QString name = QFileInfo(pfad).fileName();
    if (!a.Zweitform && a.DocName)
        *a.DocName = name;

    bool drucken = a.PrintOnly;
    // Yes turns the print job into a show job and continues below. No ends here, and the job still
    // counts as done. Only a file under a generated name is deleted; one the caller named stays.
    if (drucken && kxp::DruckerListe().Drucker().isEmpty()) {
        QString frage = QStringLiteral("Es ist kein Drucker installiert!") + kCrLf +
                        QStringLiteral("Möchten Sie das Dokument in der Textverarbeitung öffnen?");
        if (a.Zweitform) {
            kxp::MausNormal();
            frage += kCrLf;
        }
        if (kxp::MsgBox(frage, kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, kxp::AppTitel()) == kxp::MsgAntwort::Ja) {
            drucken = false;
        } else {
            if (temporaer)
                modKXPWord::RemoveFileIfExists(pfad);
            a.Schritt = QStringLiteral("Schließen von WinWord");
            return name;
        }
    }
    if (!drucken) {
        a.Schritt = QStringLiteral("Anzeigen des Dokuments");
        kxp::ShellAusfuehren(pfad);
    } else {
        a.Schritt = QStringLiteral("Drucken des Dokuments");
        QString fehler;
        // After a successful print a file with a generated name has served its purpose and is
        // removed. After a failed one it stays, whatever the user answers, and the job's code does
        // not change.
        if (modKXPWord::DruckeDokument(pfad, ProzessZeitlimitMs, &fehler)) {
            if (temporaer)
                modKXPWord::RemoveFileIfExists(pfad);
        } else {
            kxp::MausNormal();
            const QString frage = QStringLiteral("Beim Versuch, das Dokument zu drucken, ist ein Fehler aufgetreten!") +
                                  kCrLf + QStringLiteral("Möchten Sie das Dokument in der Textverarbeitung öffnen") +
                                  kCrLf + QStringLiteral("und versuchen, es von dort aus zu drucken?") + kCrLf +
                                  QStringLiteral("Automatisches Drucken fehlgeschlagen");
            if (kxp::MsgBox(frage, kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, kxp::AppTitel()) ==
                kxp::MsgAntwort::Ja) {
                a.Schritt = QStringLiteral("Anzeigen des Dokuments");
                kxp::ShellAusfuehren(pfad);
            }
        }
    }
    a.Schritt = QStringLiteral("Schließen von WinWord");
    return name;
}

qint16 clsKXPWordRep::DoWordReport(const QString &strVorlagedatei, const StringFeld2D &sData, const QString &sSaveAs,
                                   bool blnPrintOnly, bool, QString *strDocName)
{
    Auftrag a;
    a.Vorlage = strVorlagedatei;
    a.SaveAs = sSaveAs;
    a.PrintOnly = blnPrintOnly;
    a.DocName = strDocName;
    qint16 code = wrFertig;
    // Stays at -100 until a step's outcome is copied into it, so an exception on the way returns
    // the right code without further work. The variable code carries the outcome between the
    // steps.
    qint16 ergebnis = wrLaufzeitfehler;
    QString datenPfad;
    // The data document goes on every way out of the job, whatever step ended it.
    struct DatenDokumentEntfernen {
        // A reference, because the path is still empty here and is filled in later.
        const QString &pfad;
        ~DatenDokumentEntfernen()
        {
            // An exception leaving a destructor would end the program, so a failed removal is
            // ignored.
            try {
                modKXPWord::RemoveFileIfExists(pfad);
            } catch (...) {
            }
        }
    } datenDokumentEntfernen{datenPfad};
    try {
        if (vorlageFehlt(strVorlagedatei)) {
            ergebnis = wrVorlageFehlt;
            schlusswarnung(ergebnis, strVorlagedatei);
            return ergebnis;
        }
        a.Schritt = QStringLiteral("Start WinWord");
        if (!modKXPWord::TempDocsBereit())
            code = wrNeuesDokument;
        if (code == wrFertig) {
            kxp::MausSanduhr();
            datenPfad = modKXPWord::TempDocs() + QLatin1Char('/') + modKXPWord::DataDocumentName() + QStringLiteral(".docx");
            a.Schritt = QStringLiteral("Deaktivierung Auto-Caption");

            a.Schritt = QStringLiteral("Anlegen der Tabelle");
            const qsizetype zeilen = sData.Zeilen.size();
            const qsizetype spalten = zeilen > 0 ? sData.Zeilen.first().size() : 0;
            // The first row sets the width: rows of 3, 3 and 2 elements are refused, as is an
            // array without rows or columns. The error leads to -100.
            if (zeilen == 0 || spalten == 0 ||
                std::any_of(sData.Zeilen.begin(), sData.Zeilen.end(), [&](const QStringList &z) { return z.size() != spalten; }))
                kxp::RaiseIndexAusserhalb(QStringLiteral("KXPDocGen4"));

            a.Schritt = QStringLiteral("Import der Daten");
            bool abbrechen = false;
            XmlKnoten tabelle = datenTabelle(sData, [&](qsizetype r) {
                abbrechen = false;
                // The row of field names counts too. Four rows report 0, 25, 50 and 75; the 100
                // comes from the separate call after the loop.
                const qint16 prozent = qint16(kxp::Round(double(r) * 100.0 / double(zeilen)));
                if (ProgressStatus)
                    ProgressStatus(prozent, abbrechen);
                if (abbrechen)
                    code = wrAbbruch;
                return !abbrechen;
            });
            // Also raised after a cancelled import; the code was already decided in the callback
            // above.
            if (ProgressStatus)
                ProgressStatus(100, abbrechen);

            a.Schritt = QStringLiteral("Aktivierung Auto-Caption");
            // Leaves before anything is written, so the incomplete table is dropped.
            if (code == wrAbbruch) {
                kxp::MausNormal();
                ergebnis = wrAbbruch;
                schlusswarnung(ergebnis, strVorlagedatei);
                return ergebnis;
            }
            a.Schritt = QStringLiteral("Speichern Datendokument");
            QString grund;
            // The merge below takes its rows directly from sData, not from this file, which exists
            // only until the job returns.
            if (!DocxPaket::NeuesDokument({tabelle}).Schreiben(datenPfad, &grund))
                dateiFehler(datenPfad, grund);
        }
        if (code == wrFertig) {
            a.Schritt = QStringLiteral("Start WinWord (Vorlage)");
            a.Schritt = QStringLiteral("Öffnen der Vorlage");
            if (!leseVorlage(strVorlagedatei, a.Ergebnis))
                code = wrVorlageUngueltig;
        }
        if (code == wrFertig) {
            a.Schritt = QStringLiteral("Andocken der Datendatei");
            // Everything after the field names: four rows give three records, and a lone first row
            // gives an empty list.
            const QList<QStringList> saetze = sData.Zeilen.mid(1);
            code = kxpdocgen::Mischen(a.Ergebnis, sData.Zeilen.first(), saetze).Code;
        }
        if (code == wrFertig)
            Abschliessen(a);
        kxp::MausNormal();
        ergebnis = code;
    } catch (...) {
        kxp::MeldeFehler(nullptr, QStringLiteral("clsKXPWordRep"), QStringLiteral("DoWordReport"));
        kxp::MausNormal();
        const kxp::FehlerInfo &e = kxp::Err();
        kxp::MsgBox(QStringLiteral("Bearbeitungsschritt: ") + kFehlgeschlagen + a.Schritt + kCrLf + kCrLf +
                        QLatin1Char(' ') + QString::number(e.Number) + kCrLf + e.Description,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        return ergebnis;
    }
    kxp::MausNormal();
    // Codes 1 and 7 showed their warning before returning above, so the user sees it once.
    schlusswarnung(ergebnis, strVorlagedatei);
    return ergebnis;
}

qint16 clsKXPWordRep::DoWordReport2(const QString &strVorlagedatei, const QString &sSaveAs, bool blnPrintOnly)
{
    Auftrag a;
    a.Zweitform = true;
    a.Vorlage = strVorlagedatei;
    a.SaveAs = sSaveAs;
    a.PrintOnly = blnPrintOnly;
    qint16 code = wrFertig;
    qint16 ergebnis = wrLaufzeitfehler;
    try {
        // Each check runs only while the code is still 0, so the first failure decides the result.
        // Unlike DoWordReport, a missing template does not return early but passes through to the
        // common end.
        if (vorlageFehlt(strVorlagedatei))
            code = wrVorlageFehlt;
        if (code == wrFertig && !modKXPWord::TempDocsBereit())
            code = wrNeuesDokument;
        kxp::MausSanduhr();
        if (code == wrFertig && !leseVorlage(strVorlagedatei, a.Ergebnis))
            code = wrVorlageUngueltig;
        if (code == wrFertig) {
            // Changes the loaded package in place, so it has to run between reading the template
            // and writing the result.
            kxpdocgen::VorlageZuDokument(a.Ergebnis);
            Abschliessen(a);
        }
        kxp::MausNormal();
        ergebnis = code;
    } catch (...) {
        kxp::MeldeFehler(nullptr, QStringLiteral("clsKXPWordRep"), QStringLiteral("DoWordReport2"));
        kxp::MausNormal();
        const kxp::FehlerInfo &e = kxp::Err();
        kxp::MsgBox(QStringLiteral("Bearbeitungsschritt: ") + kFehlgeschlagen + kCrLf + QString::number(e.Number) +
                        kCrLf + e.Description + kCrLf,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        return ergebnis;
    }
    schlusswarnung(ergebnis, strVorlagedatei);
    return ergebnis;
}

extern "C" IKXPWordRep *KXPDocGen4_Create()
{
    // The caller must delete the object. Each call makes a new one, but the error component and
    // the folders are shared between them.
    return new clsKXPWordRep();
}
