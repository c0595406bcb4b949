/*
 * Guards arithmetic and turns loosely typed values into bool, reporting input it cannot use
 * through LaufzeitFehler instead of a special return value.
 */
#include "modSteuerelement.h"
#include "Fehler.h"
#include "Meldung.h"
#include <QLocale>
#include <cmath>
#include <exception>
#include <new>

namespace kxp {

double Endlich(double wert)
{
    if (!std::isfinite(wert))
        LaufzeitFehler(errUeberlauf);
    return wert;
}

double Quotient(double a, double b)
{
    // Tested before the division, since 1 / 0 is infinite and Endlich would report it as
    // errUeberlauf; -0.0 compares equal to 0 and is caught too.
    if (b == 0)
        LaufzeitFehler(errDivisionDurchNull);
    return Endlich(a / b);
}

bool VariantZuBool(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return false;
    switch (wert.typeId()) {
    case QMetaType::Bool: return wert.toBool();
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar: return wert.toDouble() != 0;
    case QMetaType::QString: {
        const QString s = wert.toString().trimmed();
        bool ok = false;
        const double d = s.toDouble(&ok);
        if (ok)
            return d != 0;
        // Reached by text the C locale refuses: under a German default locale "2,5" fails above
        // and is read here as 2.5, so it counts as true.
        const double dl = QLocale().toDouble(s, &ok);
        if (ok)
            return dl != 0;
        if (s.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("Wahr"), Qt::CaseInsensitive) == 0)
            return true;
        if (s.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 ||
            s.compare(QLatin1String("Falsch"), Qt::CaseInsensitive) == 0)
            return false;
        break;
    }
    default: break;
    }
    LaufzeitFehler(errTypUnvertraeglich);
}

} // namespace kxp
