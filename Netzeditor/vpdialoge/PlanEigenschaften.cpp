#include "PlanEigenschaften.h"

#include "FensterRegister.h"
#include "IPlanFenster.h"
#include "clsVerteilerplan.h"

#include <QStringList>

namespace kxpgrid {

namespace {
QStringList Texte(const clsVerteilerplan &vp)
{
    QString hersteller, typ;
    vp.GetData(hersteller, typ);
    return {vp.Name(), vp.BMK_Anlage(), hersteller, typ};
}
} // namespace

bool PlanEigenschaftenBearbeiten(QWidget *eltern, clsVerteilerplan &vp, bool *geaendert)
{
    if (geaendert)
        *geaendert = false;
    auto frm = ErzeugeFenster<IfrmVerteilerplan>(eltern);
    if (!frm || !frm->Init(&vp))
        return false;
    frm->ZeigeModal();
    if (frm->intRetVal() <= 0)
        return false;
    QString name, bmk, hersteller, typ;
    frm->FetchData(name, bmk, hersteller, typ);
    frm.reset();
    const QStringList vorher = Texte(vp);
    vp.Name(name);
    vp.BMK_Anlage(bmk);
    vp.SetData(hersteller, typ);
    if (geaendert)
        *geaendert = Texte(vp) != vorher;
    return true;
}

} // namespace kxpgrid
