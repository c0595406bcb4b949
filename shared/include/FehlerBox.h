#pragma once
// The failure box of the controls: called inside a catch block, it shows the caught failure with the
// critical icon, the text "Fehler " + number, a line break and the description, under the given
// title (for example "Komponente UnitConvert [Dekrement]"), through kxp::MsgBox.
#include "kxpshared_export.h"
#include <QString>

namespace kxp {
KXPSHARED_EXPORT void FehlerBox(const QString &titel);
} // namespace kxp
