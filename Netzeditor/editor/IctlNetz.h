#pragma once
// The public members of the network editor control, in their published order. The main window,
// the board-plan windows, the print-area dialog and the calculation hold the control through it.
#include "clsNetzElement.h"

#include <QtGlobal>

class QString;
class QVariant;
class QWidget;
class clsNetzElement;

class IctlNetz {
public:
    virtual ~IctlNetz() = default;

    virtual void AktualisiereTooltip() = 0;                                    // 1
    virtual void InhaltPicBox(const QVariant &picDumm) = 0;                // 2
    virtual void Init(bool blnStart) = 0;                                      // 3
    virtual void StatusAktuell(bool vNewValue) = 0;                            // 4
    virtual bool StatusAktuell() const = 0;                                    // 5
    virtual QWidget *InhaltPicBox() const = 0;                                 // 6
    virtual void Changed(bool blnNewValue) = 0;                                // 7
    virtual bool Changed() const = 0;                                          // 8
    virtual void StatusText2(const QString &strText) = 0;                      // 9
    virtual void NetzZeichnen() = 0;                                           // 10
    virtual void SelectObject(qint32 lngID, qint32 lngZusatz) = 0;             // 11
    virtual void GetSelectObject(qint32 &lngID, qint32 &lngZusatz) const = 0;  // 12
    virtual float ZoomVollbild() = 0;                                          // 13
    virtual void Zoom(qint32 lngZoom) = 0;                                     // 14
    // With pruefung (the layout editor's), a device dialog asks it before it stores anything.
    virtual bool EditZweigObject(clsNetzElement *oObject, bool blnCalcKabelOnly,
                                 const VAPEinbaupruefung &pruefung = {}) = 0; // 15
    virtual void PositionierungControls() = 0;                                 // 16
    virtual bool Speichern(qint32 lngProjektID) = 0;                           // 17
    virtual bool Laden(qint32 lngVorAvevID) = 0;                               // 18
    virtual void ResetControl() = 0;                                           // 19
    virtual void PBVisible(bool blnNewValue) = 0;                              // 20
    virtual bool PBVisible() const = 0;                                        // 21
    virtual void VScroll_Up() = 0;                                             // 22
    virtual void VScroll_Down() = 0;                                           // 23
    virtual void HScroll_Up() = 0;                                             // 24
    virtual void HScroll_Down() = 0;                                           // 25
    virtual void Verteilerplan_Neu() = 0;                                      // 26
    virtual void Verteilerplan_Verwaltung() = 0;                               // 27
    virtual void Verteilerplan_Auswahl(qint32 lngID) = 0;                      // 28
    virtual bool BMK_Setzen() = 0;                                             // 29
};
