#pragma once
// The board-plan windows, the print-area manager and the hint window as the editor control uses
// them. Each is made through the window registry (FensterRegister.h), used for one command and
// released at its end; a window the registry lacks ends the command as a failed Init.
#include <QString>
#include <QtGlobal>

class clsNetz;
class clsVerteilerplan;
class IctlNetz;
class IHauptfenster;

// Properties of a new board plan ("Verteilerplan").
class IfrmVerteilerplan {
public:
    virtual ~IfrmVerteilerplan() = default;
    // Fills the dialog from the plan (nullptr: a new plan); False after the window's own message.
    virtual bool Init(clsVerteilerplan *oInitVP) { return true; }
    virtual void ZeigeModal() = 0;
    // 1 after OK (a designation is required), 0 or less when cancelled.
    virtual short intRetVal() const = 0;
    // Designation, identifier prefix, maker and type designation as entered.
    virtual void FetchData(QString &strBezeichnung, QString &strBMK, QString &strHersteller,
                           QString &strTypbezeichnung) = 0;
};

// The plan manager "Verwaltung Verteilerpläne"; plans may be deleted in it.
class IfrmVPVerwaltung {
public:
    virtual ~IfrmVPVerwaltung() = default;
    virtual void Init(clsNetz *oNetz) = 0;
    virtual void ZeigeModal() = 0;
    // The plan chosen for editing; -1 none.
    virtual qint32 PlanID() const = 0;
};

// The layout-plan editor of a board plan.
class IfrmVP_Aufbauplan {
public:
    virtual ~IfrmVP_Aufbauplan() = default;
    // Init with the plan, the editor control (its Changed flag, element editing and equipment
    // identifiers) and the main window (saving, plan name, PDF engine). True when ready; False
    // after the window's own message.
    virtual bool Init(clsVerteilerplan *oPlan, IctlNetz *oEditor, IHauptfenster *oHost) = 0;
    virtual void ZeigeModal() = 0;
};

// The circuit-diagram window of a board plan.
class IfrmVP_Stromlaufplan {
public:
    virtual ~IfrmVP_Stromlaufplan() = default;
    // Init with the plan, the editor control (its Changed flag, element editing and equipment
    // identifiers) and the main window (saving, plan name, PDF engine). False when the diagram
    // cannot be shown (no surface, no plan member, placement failed); the caller then does not
    // show the window.
    virtual bool Init(clsVerteilerplan *oInitVP, IctlNetz *oEditor, IHauptfenster *oHost) = 0;
    virtual void ZeigeModal() = 0;
};

// The print-area manager, initialised with the editor control.
class IfrmVerwaltungDruckBereiche {
public:
    virtual ~IfrmVerwaltungDruckBereiche() = default;
    virtual void Init(IctlNetz *refCtrl) = 0;
    virtual void ZeigeModal() = 0;
};

// The hint window with its fixed text on choosing elements for a board plan.
class IfrmInfotext {
public:
    virtual ~IfrmInfotext() = default;
    virtual void ZeigeModal() = 0;
    // 1 when its box "diesen Hinweis nicht mehr anzeigen" is ticked, 0 otherwise.
    virtual short ReturnValue() const = 0;
};
