/*
 * Replaces a plan's memory surface and the window's image together, so both keep the picture's
 * size, and fills the paper, orientation and zoom choices; creating begins with a release, so it
 * can be repeated on the same mem.
 */
#include "modPlanFlaeche.h"
#include "Meldung.h"
#include "clsVerteilerplan.h"

#include <QActionGroup>
#include <QComboBox>
#include <QMenu>
#include <QWidget>

namespace kxpgrid {

bool PlanFlaecheErstellen(const QWidget *pbNetz, clsVerteilerplan *oVP, kxp::MemDC &mem, QImage &bild)
{
    // Released before the new attempt, so after a failure the plan holds no surface, while bild
    // keeps its former content.
    PlanFlaecheFreigeben(oVP, mem);
    // A side of 0 pixels is raised to 1: 0 x 300 becomes 1 x 300.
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
    // The plan gets an empty surface first, so it is not left holding one that is already
    // released.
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

void ZoomMenueFuellen(QMenu *zoom, const std::array<int, 6> &prozent, const QString &vollbild,
                      std::array<QAction *, 6> &eintraege, const std::function<void(int)> &klick)
{
    auto *gruppe = new QActionGroup(zoom);
    for (int i = 0; i < 6; ++i) {
        QAction *a = zoom->addAction(prozent[size_t(i)] ? QStringLiteral("%1 %").arg(prozent[size_t(i)]) : vollbild);
        a->setCheckable(true);
        a->setData(prozent[size_t(i)]);
        gruppe->addAction(a);
        eintraege[size_t(i)] = a;
        // With the menu as context, the connection ends when the menu is destroyed.
        QObject::connect(a, &QAction::triggered, zoom, [klick, i] { klick(i); });
    }
    // setChecked does not emit triggered, so this preselection does not call klick.
    eintraege[2]->setChecked(true);
}

} // namespace kxpgrid
