#pragma once
// Helpers shared by the diagram, list and page walks of the network (clsNetz_Diagramm.cpp,
// clsNetz_Listen.cpp); not part of the network's interface.
#include "Fehler.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsMFPic.h"
#include "modRunden.h"
#include "PapierLabels.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QColor;
class QFont;
class clsNetz;

namespace kxpdiagramm {

// Rounding to a whole number for the walks: halves to the even neighbour (kxp::CLng).
inline qint32 Ganz(double v) { return kxp::CLng(v); }

[[noreturn]] inline void KeinObjekt()
{
    kxp::RaiseObjektFehlt(QStringLiteral("clsNetz"));
}

// Symbol number a load draws with; an element without symbols draws symbol 0.
inline short SymbolNummer(clsNetzElement &o)
{
    if (auto *v = dynamic_cast<clsVerbraucher *>(&o))
        return static_cast<short>(v->Get_SymbolID());
    return 0;
}

} // namespace kxpdiagramm
