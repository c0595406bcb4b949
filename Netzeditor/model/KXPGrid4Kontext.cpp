#include "KXPGrid4Kontext.h"
#include "Fehler.h"
#include "clsNetz.h"
#include "modWertTexte.h"

namespace kxpgrid {

KXPGrid4Kontext &Kontext()
{
    static KXPGrid4Kontext k;
    return k;
}

void SetzeAktuellesNetz(clsNetz *oNetz)
{
    Kontext().oNetz = oNetz;
    // The value texts read Ub0 of whatever network is current when they are formed.
    if (oNetz)
        kxp::SetzeUb0Quelle([] {
            clsNetz *n = AktuellesNetz();
            if (!n)
                kxp::RaiseObjektFehlt(QStringLiteral("KXPGrid4"), QStringLiteral("Netz"));
            return n->Ub0();
        });
    else
        kxp::SetzeUb0Quelle(nullptr);
}

} // namespace kxpgrid
