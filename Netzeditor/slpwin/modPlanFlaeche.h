#pragma once
// Drawing surface shared by the board-plan windows (layout and circuit diagram): a memory
// surface as large as the window's picture, handed to the plan for its drawing.
#include "KXPGrid4_export.h"
#include "modAPIDeclare.h"

#include <QImage>

#include <array>
#include <functional>

class QAction;
class QComboBox;
class QMenu;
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
// Fills the zoom menu with six exclusive entries, "n %" for each percentage and the fit caption
// for 0. Each entry carries its percentage (handlers read it, not the caption); a click calls
// klick with the entry's index. The third entry (100 %) starts ticked.
KXPGRID4_EXPORT void ZoomMenueFuellen(QMenu *zoom, const std::array<int, 6> &prozent, const QString &vollbild,
                                      std::array<QAction *, 6> &eintraege, const std::function<void(int)> &klick);

} // namespace kxpgrid
