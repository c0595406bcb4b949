#pragma once
// Drawing surface shared by the board-plan windows (layout and circuit diagram): a memory
// surface as large as the window's picture, handed to the plan for its drawing.
#include "KXPGrid4_export.h"
#include "modAPIDeclare.h"

#include <QImage>

class QComboBox;
class QWidget;
class clsVerteilerplan;

namespace kxpgrid {

// Makes the surface anew for the picture's current size and gives it to the plan; False after
// the message that it cannot be made.
KXPGRID4_EXPORT bool PlanFlaecheErstellen(const QWidget *pbNetz, clsVerteilerplan *oVP, kxp::MemDC &mem,
                                          QImage &bild);
// Takes the surface from the plan and releases it.
KXPGRID4_EXPORT void PlanFlaecheFreigeben(clsVerteilerplan *oVP, kxp::MemDC &mem);
// Fills the paper-size ("A2", "A3", "A4") and orientation ("quer", "hoch") choices.
KXPGRID4_EXPORT void PapierAuswahlFuellen(QComboBox *cmbPapier, QComboBox *cmbFormat);

} // namespace kxpgrid
