#pragma once
// The error protocol: the plain-text record of one report, the log it is appended to, the files the
// protocol output writes and the small helpers the error dialog uses. Qt Core only: the dialog
// (fenster/) builds on these members.
#include "clsVTRQErrPtnr.h"
#include "kxpfault4_export.h"
#include <QDateTime>
#include <QString>
#include <QStringList>

namespace kxpfault {

// Title of the message boxes of the component.
KXPFAULT4_EXPORT QString Komponente();

// Titles of the error fields 0..4: "Fehler-Nr:", "Quelle:", "Beschreibung:", "Modul:", "Prozedur:".
KXPFAULT4_EXPORT QString FeldTitel(int index);

// The text padded with blanks to `breite` characters, or its first `breite` characters; a negative
// width leaves it unchanged.
KXPFAULT4_EXPORT QString FormatBreite(const QString &text, short breite);

// The computer's name; empty when the system does not tell it.
KXPFAULT4_EXPORT QString Computername();

// The platform line of the protocol: "Plattform:" 15 wide, the computer name and, in brackets, the
// system's kernel name and version.
KXPFAULT4_EXPORT QString PlattformZeile();

// The protocol of one report, every line ended by CR LF: the rule of minus signs, the time stamp
// (twice) with the program name, the version line, "Path: ", the five error fields with their
// titles 15 wide, and the platform line. Line breaks inside a field become CR LF.
KXPFAULT4_EXPORT QString ProtokollText(const FehlerAnzeige &anzeige,
                                       const QDateTime &zeit = QDateTime::currentDateTime());

// The printer lines of a text: each line is broken before the word that would pass `spalten`
// columns; a continuation line starts with `einzug` blanks that do not count towards the columns.
// A word longer than a line stands alone; an empty line gives a line of one blank.
KXPFAULT4_EXPORT QStringList DruckZeilen(const QString &text, int spalten = 73, int einzug = 20);

// The folder of the logs: "ErrLog" in the user's data folder. It is not created here.
KXPFAULT4_EXPORT QString LogOrdner();
// The files in it: the running log, the saved protocol and its screen copy.
KXPFAULT4_EXPORT QString LogDatei();
KXPFAULT4_EXPORT QString ProtokollDatei();
KXPFAULT4_EXPORT QString BildDatei();
// Creates the log folder when missing; False when it does not exist afterwards.
KXPFAULT4_EXPORT bool ErstelleLogOrdner();

// Appends the protocol of the report and an empty line to the log. On failure returns False and
// puts the message for the user into `fehler`.
KXPFAULT4_EXPORT bool ProtokollAnhaengen(const FehlerAnzeige &anzeige, QString *fehler = nullptr);

// Replaces the content of `datei` with `text`. On failure returns False and puts the message for the
// user into `fehler`.
KXPFAULT4_EXPORT bool SchreibeDatei(const QString &datei, const QString &text, QString *fehler = nullptr);

// The recipient of error reports by e-mail: [Fehlerprotokoll] SupportEMail of the configuration
// file, else the built-in address; blanks around it removed.
KXPFAULT4_EXPORT QString SupportAdresse();

// Returns after `sekunden` on a monotonic clock, letting the window system process its messages
// meanwhile.
KXPFAULT4_EXPORT void Warten(float sekunden);

} // namespace kxpfault
