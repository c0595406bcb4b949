#pragma once
// The bill-of-materials window as its callers see it: the main window's menu items show it
// modally, the print run and the page renderer make a hidden instance and read its grid.
#include <QString>
#include <QtGlobal>

class IHauptfenster;
class QDialog;
class QTableWidget;
class clsNetz;

namespace kxp {
class DbVerbindung;
}

namespace kxpgrid {

class clsStueckliste;

class IfrmStueck {
public:
    virtual ~IfrmStueck() = default;
    // The open plan whose free lines the list shows: project connection and ProjektID (0 for a plan
    // never saved). Without it the list has no free lines.
    virtual void Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID) = 0;
    // The main window, whose PDF engine the window's PDF output uses (none: that output reports
    // that the engine cannot start).
    virtual void Hauptfenster(const IHauptfenster *) {}
    // Builds the list of the network: strTypInit "1" total list, "0" per plant. blnSinnvoll tells
    // whether a plant or meter was found. Always True; errors reach the caller.
    virtual bool Init(clsNetz *oNetzInit, const QString &strTypInit, bool &blnSinnvoll) = 0;
    // The grid: grid row r is row r + 1 of the list (the list's header row is the grid's column
    // header); columns 0-4 hold the visible texts.
    virtual QTableWidget *grdListe() = 0;
    // The list behind the grid (rows, free-line storage).
    virtual clsStueckliste &Liste() = 0;
    // The window itself, to show it (modally from the menus) or grab it.
    virtual QDialog *Fenster() = 0;
};

} // namespace kxpgrid
