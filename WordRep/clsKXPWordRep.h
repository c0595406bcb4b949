#pragma once
// The word-processor report component's one public class.
#include "IKXPWordRep.h"
#include "KXPDocGen4_export.h"
#include <QString>

class KXPDOCGEN4_EXPORT _clsKXPWordRep : public IKXPWordRep {
public:
    static constexpr const char *CLSID = "017CB063-F433-4B7C-BC65-3E36156DFD37";
    static constexpr const char *IID = "A5F3FDC5-69A8-40F5-B775-4189F5E9E822";
};

class KXPDOCGEN4_EXPORT clsKXPWordRep : public _clsKXPWordRep {
public:
    using IKXPWordRep::Init;
    bool Init(IVTRQErrPtnr *oInitErrPtnr, const QString &strInitAppPath) override;
    qint16 DoWordReport(const QString &strVorlagedatei, const StringFeld2D &sData, const QString &sSaveAs = QString(),
                        bool blnPrintOnly = false, bool blnTextdatei = false, QString *strDocName = nullptr) override;
    qint16 DoWordReport2(const QString &strVorlagedatei, const QString &sSaveAs = QString(),
                         bool blnPrintOnly = false) override;
    qint16 PasteFromClipboard(const QString &strDocName, qint32 lngPage = -1, qint32 lngParagraph = -1,
                              bool blnStart = false, bool blnEnde = false) override;

    // The error component Init accepted (library-wide; nullptr before).
    static IVTRQErrPtnr *ErrPtnr();
    // How long a conversion to PDF or a print hand-over may take before the helper is ended (ms).
    static inline int ProzessZeitlimitMs = 120000;

private:
    // The finishing sequence shared by both jobs: writes the result, then shows or prints it.
    // Returns the written file's name.
    QString Abschliessen(class Auftrag &auftrag);
};
