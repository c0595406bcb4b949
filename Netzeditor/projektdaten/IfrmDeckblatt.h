#pragma once
// The project-data window as the main window uses it: prepared for a new project, for saving the
// open project under a new name, or for editing the open project's cover sheet; shown modally;
// afterwards blnDeckblattOk tells whether it was confirmed and its file operation succeeded (the
// new or saved-as file is then the open project file). A window that made the new file and then
// ended without OK (a later write failed) leaves that file open as well: the caller tells by the
// project file.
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
    virtual QDialog *Fenster() = 0;
};
