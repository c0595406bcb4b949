#include "modPlanFlaeche.h"
#include "Meldung.h"
#include "clsVerteilerplan.h"

#include <QComboBox>
#include <QWidget>

namespace kxpgrid {

bool PlanFlaecheErstellen(const QWidget *pbNetz, clsVerteilerplan *oVP, kxp::MemDC &mem, QImage &bild)
{
    PlanFlaecheFreigeben(oVP, mem);
    const QSize g = pbNetz->size().expandedTo(QSize(1, 1));
    if (!kxp::gdiCreateMemDC(g.width(), g.height(), mem)) {
        kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Verteilerplans kann nicht erstellt werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Verteilerplan"));
        return false;
    }
    bild = QImage(g, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    if (oVP)
        oVP->TempDrawDc(mem);
    return true;
}

void PlanFlaecheFreigeben(clsVerteilerplan *oVP, kxp::MemDC &mem)
{
    if (oVP)
        oVP->TempDrawDc(kxp::MemDC{});
    kxp::gdiReleaseMemDC(mem);
}

void PapierAuswahlFuellen(QComboBox *cmbPapier, QComboBox *cmbFormat)
{
    for (QComboBox *c : {cmbPapier, cmbFormat})
        c->setFont(kxp::ArialSchrift(13, true));
    cmbPapier->addItems({QStringLiteral("A2"), QStringLiteral("A3"), QStringLiteral("A4")});
    cmbFormat->addItems({QStringLiteral("quer"), QStringLiteral("hoch")});
}

} // namespace kxpgrid
