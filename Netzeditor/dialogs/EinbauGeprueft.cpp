#include "EinbauGeprueft.h"

#include "Meldung.h"

namespace kxpgrid {

const QString &VerschiebenNichtMoeglich()
{
    static const QString t = QStringLiteral("Das Verschieben an diese Position ist nicht möglich!");
    return t;
}

void EinbauAblehnen(const QString &strText, const QString &strGrund)
{
    kxp::MsgBox(strGrund.isEmpty() ? strText : strText + QStringLiteral("\r\n") + strGrund, kxp::MsgKnoepfe::OK,
                kxp::MsgSymbol::Warnung, kxp::AppTitel());
}

bool EinbauGeprueft(const std::function<bool()> &zeigen, const std::function<bool(QString &grund)> &pruefen)
{
    for (;;) {
        if (!zeigen())
            return false;
        QString grund;
        if (!pruefen || pruefen(grund))
            return true;
        EinbauAblehnen(VerschiebenNichtMoeglich(), grund);
    }
}

bool EinbauGeprueft(clsNetzElement &oElement, const std::function<bool()> &zeigen,
                    const std::function<void(clsNetzElement &)> &schreiben, const VAPEinbaupruefung &pruefung)
{
    if (!pruefung)
        return EinbauGeprueft(zeigen, {});
    return EinbauGeprueft(zeigen, [&](QString &grund) {
        double h = 0, b = 0;
        bool reihe = false;
        oElement.VAPEinbauNach(schreiben, h, b, reihe);
        return pruefung(oElement, h, b, reihe, grund);
    });
}

} // namespace kxpgrid
