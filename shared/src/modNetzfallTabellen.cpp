#include "modNetzfallTabellen.h"

namespace kxp {

const QStringList &NetzfallTabellen()
{
    static const QStringList t = {
        QStringLiteral("Objekt"),        QStringLiteral("Verschaltung"),      QStringLiteral("Verbindung"),
        QStringLiteral("ZweigObjekt"),   QStringLiteral("Verbraucher"),       QStringLiteral("Leitung"),
        QStringLiteral("Schalter"),      QStringLiteral("Klemme"),            QStringLiteral("Motorschutz"),
        QStringLiteral("Sicherung"),     QStringLiteral("Leistungsschalter"), QStringLiteral("Zaehler"),
        QStringLiteral("Verteilerplan"), QStringLiteral("VAPObjekt"),         QStringLiteral("VorAvev")};
    return t;
}

} // namespace kxp
