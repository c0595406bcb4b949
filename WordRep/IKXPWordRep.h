#pragma once
// Published interface of the word-processor report component (KXPDocGen4).
//
// The host creates the object with KXPDocGen4_Create(), calls Init once with the error component
// and the program folder, then runs jobs:
//
//   std::unique_ptr<IKXPWordRep> rep(KXPDocGen4_Create());
//   rep->Init(errPtnr, programmOrdner);
//   rep->ProgressStatus = [](qint16 prozent, bool &abbrechen) { ... };
//   QString name;
//   short code = rep->DoWordReport(vorlage, daten, QString(), false, false, &name);
//
// Documents are .docx packages written by the component itself; "show" hands the file to the
// desktop's word processor, "print" converts it to PDF with LibreOffice and sends that to the
// program's printer.
#include "IVTRQErrPtnr.h"
#include "KXPDocGen4_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <type_traits>

// A two-dimensional array of strings with the lower bounds of both dimensions. Zeilen[r][c] is the
// element (LBound1 + r, LBound2 + c). Every row must have the same number of elements; a report
// refuses a ragged array or one without columns.
struct KXPDOCGEN4_EXPORT StringFeld2D {
    qint32 LBound1 = 0;
    qint32 LBound2 = 0;
    QList<QStringList> Zeilen;
};

// Step codes of DoWordReport and DoWordReport2.
enum WordRepCode : qint16 {
    wrLaufzeitfehler = -100,
    wrFertig = 0,
    wrVorlageFehlt = 1,
    wrStartFehler = 2,
    wrNeuesDokument = 3,
    wrVorlageUngueltig = 4,
    wrDatenquelle = 5,
    wrSerienbrief = 6,
    wrAbbruch = 7,
};

class KXPDOCGEN4_EXPORT IKXPWordRep {
public:
    static constexpr const char *IID = "97D9CB93-2CF6-4EDE-94C6-7619A39813FD";
    static constexpr const char *EventIID = "CA176519-CEEB-45B4-B929-09B15F33E79D";
    virtual ~IKXPWordRep();

    // Sets up the folders with the program folder and keeps the error component (True). An object
    // that is not the error component (or none) gives "Falscher Objekttyp 'KXPFault4'!" and False.
    // The error component is only kept; the component calls none of its members.
    virtual bool Init(IVTRQErrPtnr *oInitErrPtnr, const QString &strInitAppPath) = 0;
    // Any other object: checked against the error component's interface at run time.
    template <class T>
    bool Init(T *oInitErrPtnr, const QString &strInitAppPath)
    {
        if constexpr (std::is_polymorphic_v<T>)
            return Init(dynamic_cast<IVTRQErrPtnr *>(oInitErrPtnr), strInitAppPath);
        else
            return Init(static_cast<IVTRQErrPtnr *>(nullptr), strInitAppPath);
    }

    // Mail merge: fills the template (.dotx or .docx with merge fields) from sData, whose first row
    // names the fields, one copy of the body per further row. sSaveAs: where the result is saved
    // ("" = under a generated name in Dokumente/TempDocs). blnPrintOnly: print instead of show.
    // blnTextdatei has no effect. strDocName receives the result's file name.
    virtual qint16 DoWordReport(const QString &strVorlagedatei, const StringFeld2D &sData,
                                const QString &sSaveAs = QString(), bool blnPrintOnly = false,
                                bool blnTextdatei = false, QString *strDocName = nullptr) = 0;
    // A document made from the template alone, fields untouched; saved, shown or printed as above.
    virtual qint16 DoWordReport2(const QString &strVorlagedatei, const QString &sSaveAs = QString(),
                                 bool blnPrintOnly = false) = 0;
    // Puts the clipboard's picture or text into a document this component wrote (found by name in
    // any letter case): at the start of paragraph lngParagraph (from 1, body order, table cells
    // included), or in place of the whole text (-1). Without a paragraph, lngPage (from 1) puts it
    // at the start of that page instead, counting the document's explicit page and section breaks.
    // blnEnde opens the document again; blnStart has no effect. 0 done; -1 failed (message shown).
    virtual qint16 PasteFromClipboard(const QString &strDocName, qint32 lngPage = -1, qint32 lngParagraph = -1,
                                      bool blnStart = false, bool blnEnde = false) = 0;

    // Event: raised by DoWordReport after each row of data and once more with 100 at the end.
    // Setting blnCancel to True stops the report (code 7).
    std::function<void(qint16 sngProgressValue, bool &blnCancel)> ProgressStatus;
};

// Factory for the host: a new report object, owned by the caller.
extern "C" KXPDOCGEN4_EXPORT IKXPWordRep *KXPDocGen4_Create();
