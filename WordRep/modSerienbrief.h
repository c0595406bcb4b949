#pragma once
// The mail merge on a word-processor package in memory: merge fields (simple and complex form) in
// the body, headers and footers are replaced by the values of a record. Form letters get one copy
// of the body per record, each in a section of its own with its own merged headers and footers;
// a directory gets the copies one after the other.
#include "DocxPaket.h"
#include "KXPDocGen4_export.h"
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace kxpdocgen {

// Outcome of a merge that could not be done: the step code and a reason for the log.
struct MischFehler {
    qint16 Code = 0; // 0 none; 5 the header row is unusable; 6 the merge failed
    QString Grund;
};

// A merge field instruction (" MERGEFIELD Name \* MERGEFORMAT "): whether it is one, the field
// name (quotes removed, trimmed) and whether the result keeps the format of the field's result.
struct FeldAnweisung {
    bool IstSeriendruckfeld = false;
    QString Name;
    bool MergeFormat = false;
};
KXPDOCGEN4_EXPORT FeldAnweisung LeseFeldAnweisung(const QString &anweisung);

// One run holding the text with the given run properties: tabs become tab elements, line breaks
// (CR LF, CR or LF) break elements, characters XML cannot hold are removed. None for empty text.
KXPDOCGEN4_EXPORT std::optional<kxp::docx::XmlKnoten> TextLauf(const QString &text,
                                                               const kxp::docx::XmlKnoten *rPr = nullptr);

// Turns the template package into a document: the main part's content type becomes a document's,
// the attached template and the mail-merge settings with their relationships are removed, a
// macro project is dropped. Fields stay as they are.
KXPDOCGEN4_EXPORT void VorlageZuDokument(kxp::docx::DocxPaket &paket);

// Merges the records into the package (a template or document, turned into a document as above).
// feldnamen is the header row; each record has one value per field name. With
// leereZeilenUnterdruecken a paragraph whose only fields all came out empty is dropped.
// Returns the failure (Code 0 when merged). A part that is not well-formed XML throws KxpFehler.
KXPDOCGEN4_EXPORT MischFehler Mischen(kxp::docx::DocxPaket &paket, const QStringList &feldnamen,
                                      const QList<QStringList> &datensaetze, bool leereZeilenUnterdruecken = true);

// Checks that every XML part of the package is well-formed and that it has a main document part.
KXPDOCGEN4_EXPORT bool PaketGueltig(const kxp::docx::DocxPaket &paket, QString *fehler = nullptr);

} // namespace kxpdocgen
