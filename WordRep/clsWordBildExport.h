#pragma once
// The picture export into a word-processor document: a new document made from a template gets,
// per page in list order, a heading paragraph (the page's identifier), the page's picture fitted
// to the text width and a title paragraph. The document is written once into Dokumente/TempDocs
// and opened with the desktop's application; no word processor is driven.
#include "DocxPaket.h"
#include "KXPDocGen4_export.h"
#include <QString>
#include <functional>
#include <vector>

namespace kxpdocgen {

// One page: identifier text (the heading, may be empty), picture file and title.
struct WordBild {
    QString strID;
    QString strPfad;
    QString strTitel;
};

class KXPDOCGEN4_EXPORT clsWordBildExport {
public:
    // Where progress and failures are shown (the page-selection window's message line); red when
    // bFehler. Without a target nothing is shown.
    std::function<void(const QString &sMeldung, bool bFehler)> Meldungsziel;
    // Lets the user interface run its pending events and tells whether the export is to stop.
    std::function<bool()> Abbruchfrage;

    void Meldung(const QString &sMeldung, bool bFehler = false);
    bool CheckAbort();
    static bool FileExists(const QString &Dateiname);

    // The export with the template sVorlage: True when the document was filled, written and handed
    // to the opener. A missing template is offered to be created (an empty one, saved under that
    // path, from which the document is then made, so the template itself is never filled).
    bool StartWinWord(const QString &sVorlage, const std::vector<WordBild> &bilder);
    // The document the last successful export wrote.
    const QString &Dokument() const { return m_dokument; }

private:
    bool DokumentOeffnen(const QString &Dateiname, const std::vector<WordBild> &bilder);
    bool NeueVorlage();
    bool NeuesDokument(const QString &Dateiname);
    bool DokumentSaveAs(const QString &sName);
    // Every page in list order (BildEinfuegen each); False at the first page that fails or on an
    // abort, and the document then gets none of them.
    bool BilderEinfuegen(const std::vector<WordBild> &bilder);
    // The three paragraphs of one page (heading, picture fitted to the text area, title), added to
    // what the document gets; False with the message when the picture cannot be read.
    struct Einfuegung;
    bool BildEinfuegen(const WordBild &bild, Einfuegung &e);
    bool ShowDokument();

    kxp::docx::DocxPaket m_paket;
    QString m_dokument;
    bool m_fehlerGezeigt = false;
};

} // namespace kxpdocgen
