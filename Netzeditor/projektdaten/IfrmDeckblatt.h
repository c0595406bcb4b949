#pragma once
// The project-data window as the main window uses it: prepared for a new project, for saving the
// open project under a new name, or for editing the open project's cover sheet; shown modally;
// afterwards blnDeckblattOk tells whether it was confirmed and its file operation succeeded (the
// new or saved-as file is then the open project file). A window that made a new file and then
// ended in any other way (a later write failed, then "Abbrechen", Escape or the close box) may
// leave that file open as well: AngelegteOeffnung tells the caller which opening of the project
// connection the window made, never the file's name, which may name the file the command
// started from.
#include <QString>
#include <QtGlobal>

class IHauptfenster;
class IctlNetz;
class QDialog;

class IfrmDeckblatt {
public:
    virtual ~IfrmDeckblatt() = default;
    // The main window whose plan menu and editor the window refreshes.
    virtual void Hauptfenster(IHauptfenster *host, IctlNetz *ctl) = 0;
    virtual bool InitDeckblatt(qint32 lngProjektID) = 0;
    virtual bool InitNeuesProjekt() = 0;
    virtual bool InitSpeichernUnter() = 0;
    virtual void Zeigen() = 0;
    virtual bool blnDeckblattOk() const = 0;
    // The opening of the project connection (kxp::DbVerbindung::Oeffnung) on the file the window
    // made last for a new project or a save-as; "" when it made none. The made file is the open
    // project exactly when the connection's opening is still this one.
    virtual QString AngelegteOeffnung() const = 0;
    virtual QDialog *Fenster() = 0;
};
