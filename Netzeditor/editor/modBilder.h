#pragma once
// The component's button pictures, drawn as SVG and kept in its resources (":/kxpgrid/bilder/<id>.svg"),
// rendered at their pixel size: 40 x 40 unless the picture is wider (50 x 40, 80 x 40) or the
// information icon (32 x 32).
#include "KXPGrid4_export.h"
#include <QImage>
#include <QSize>
#include <QString>

namespace kxpgrid {

KXPGRID4_EXPORT QSize BildGroesse(int lngID);
// The picture with that id; a null image when the component has none.
KXPGRID4_EXPORT QImage LadeBild(int lngID);
// The picture in one of the component's resource files (":/kxpgrid/..."); any other path, or a file
// that cannot be read, gives a null image: no picture is loaded from outside the component.
KXPGRID4_EXPORT QImage LadeBildDatei(const QString &strPfad, QSize groesse);

} // namespace kxpgrid
