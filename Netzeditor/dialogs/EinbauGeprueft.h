#pragma once
// Editing something that lies on a board layout plan: the one way a dialog's values meet the
// layout editor's check before they are stored. The dialog is shown until the planner cancels it
// or confirms values the check accepts; each refusal is told to the planner and the dialog comes
// again with what was typed. Every dialog the layout editor reaches goes through here, whether it
// edits a layout item, a meter, a protective device, a load, a switch, terminal or component.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"

#include <QString>
#include <functional>

namespace kxpgrid {

// "Das Verschieben an diese Position ist nicht möglich!": a move, a size or an edit that the plan
// refuses.
KXPGRID4_EXPORT const QString &VerschiebenNichtMoeglich();

// Tells the planner that the layout refuses a drop, move, size or edit: strText and, on its own
// line, what the element would meet (strGrund; none: the text alone). Warning, program title.
KXPGRID4_EXPORT void EinbauAblehnen(const QString &strText, const QString &strGrund);

// Shows the dialog with zeigen (False: Cancel, Esc or the close box) until the planner cancels it
// or confirms values that pruefen accepts. A refusal shows VerschiebenNichtMoeglich with the
// reason pruefen gave, then zeigen runs again: it shows what was typed last. True: confirmed and
// accepted, the caller stores what was typed; False: nothing is to be stored. Without pruefen the
// first confirmation is accepted.
KXPGRID4_EXPORT bool EinbauGeprueft(const std::function<bool()> &zeigen,
                                    const std::function<bool(QString &grund)> &pruefen);

// The same for a device of the network: pruefung is asked about oElement with the layout height,
// width and rail flag that it would have once schreiben has written what was typed (found on a
// copy: oElement itself keeps everything until the caller stores).
KXPGRID4_EXPORT bool EinbauGeprueft(clsNetzElement &oElement, const std::function<bool()> &zeigen,
                                    const std::function<void(clsNetzElement &)> &schreiben,
                                    const VAPEinbaupruefung &pruefung);

} // namespace kxpgrid
