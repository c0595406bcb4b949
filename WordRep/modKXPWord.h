#pragma once
// Helpers of the word-processor report component: names and removal of its temporary files, the
// registry of the documents it wrote, and printing a document.
#include "KXPDocGen4_export.h"
#include <QString>

namespace modKXPWord {

// "Data_" followed by the hour, minute and second, two digits each (no folder, no extension).
KXPDOCGEN4_EXPORT QString DataDocumentName();
// The folder of the documents the component writes for the user: Dokumente/TempDocs of the data
// folder. TempDocsBereit creates it when missing and tells whether a file can be written there.
KXPDOCGEN4_EXPORT QString TempDocs();
KXPDOCGEN4_EXPORT bool TempDocsBereit();
// A file in TempDocs that does not exist yet: prefix + hhmmss (+ "_n") + ".docx".
KXPDOCGEN4_EXPORT QString NeuerTempName(const QString &praefix);
// Removes the file when it exists; nothing for an empty path; every failure is ignored.
KXPDOCGEN4_EXPORT void RemoveFileIfExists(const QString &pfad);

// The documents written in this process, by file name: registers one (a later one of the same
// name wins) and finds one without regard to letter case ("" when none has that name).
KXPDOCGEN4_EXPORT void RegistriereDokument(const QString &pfad);
KXPDOCGEN4_EXPORT QString FindeDokument(const QString &name);

// Prints a document: LibreOffice converts it to PDF (headless, its own profile folder, ended when
// it exceeds the time limit), then `lp` sends the PDF to the program's printer. Without LibreOffice
// the user is told so. False with a description when printing failed.
KXPDOCGEN4_EXPORT bool DruckeDokument(const QString &pfad, int zeitlimitMs, QString *fehler = nullptr);

} // namespace modKXPWord
