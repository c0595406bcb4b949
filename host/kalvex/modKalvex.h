#pragma once
// The start-up of the program kalvex: data files, message service and error dialog, the six
// components, the entry object, and the end on OnEnd or on the error component's ExitProgram.
#include <QString>
#include <functional>

class clsVTRQVorAvev;
class IVTRQProjekt;
class IVTRQVorAvev;
class QTranslator;

namespace kalvex {

struct StartOptionen {
    // The program folder (catalogue sources, pictures, templates, the updater).
    QString ProgrammPfad;
    // Start-up trace into RuvozoRor.log of the data folder.
    bool Debug = false;
    // Called once the main window is shown, before the event loop runs (tests drive it from here).
    std::function<void(clsVTRQVorAvev &)> NachStart;
    // Installs the program's message boxes and error dialog (tests answer through their own).
    bool Dialoge = true;
};

// Settings of the application that every window of the program takes: the program icon
// (kxp::GetAppIcon) becomes the application icon, which each window and message box shows unless it
// sets one of its own. Starte calls it first.
void FensterEinrichten();

// Loads Qt's own German texts (qtbase_de: the buttons of message boxes, the file dialogs) from Qt's
// translations folder. False when the file is missing there.
bool LadeQtUebersetzung(QTranslator &uebersetzer);

// The user's details at start: the archive object gets the host's own values (the company and the
// name the user file KALVEX.INI holds, as SaveBenutzerDaten wrote them there or the user entered
// them; empty where it holds none) through CheckBenutzerDaten, which completes the rest from the
// same file; then the entry object gets the archive object's seven details.
void BenutzerDatenUebergeben(IVTRQProjekt &projekt, IVTRQVorAvev &eintritt);

// Runs the program until the main window is closed for good. 0 after OnEnd; non-zero when the start
// failed or the program was ended by the error component.
int Starte(const StartOptionen &optionen);

} // namespace kalvex
