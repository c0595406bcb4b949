#pragma once
// The main window's command "Heliox-Import" (menu "&Extras"): imports a solar plant from an
// export file at the board output selected in the network editor.
#include "KXPGrid4_export.h"

#include <QString>
#include <functional>

class IctlNetz;
class QAction;
class QWidget;

namespace kxpheliox {

// The open-file dialog of the command: parent, initial folder, filter; the chosen path or "" when
// cancelled. Tests put their own answer in place; an empty function restores the file dialog.
using HelioxDateiwahl = std::function<QString(QWidget *eltern, const QString &ordner, const QString &filter)>;
KXPGRID4_EXPORT void SetzeHelioxDateiwahl(HelioxDateiwahl wahl);

// Click of the menu item: tells the planner to select a board's free output when none is
// selected, checks the nominal voltage (396 V to 404 V), asks for the file, refuses a malformed
// one, shows it in the confirmation window and, when confirmed, imports it at the editor's
// selected board output. After a successful import the results are marked out of date, the plan
// changed and the diagram redrawn. The menu item stays enabled: a click without a free output
// explains what to select. True when a plant was imported.
KXPGRID4_EXPORT bool mnuHelioxImport_Click(IctlNetz &ctlNetz, QWidget *eltern, QAction *mnuHelioxImport);

} // namespace kxpheliox
