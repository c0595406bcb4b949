#include "PropertyBag.h"

namespace kxp {

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &standard) const
{
    for (const auto &paar : m_werte)
        if (paar.first.compare(name, Qt::CaseInsensitive) == 0)
            return paar.second;
    return standard;
}

void PropertyBag::Setze(const QString &name, const QVariant &wert)
{
    for (auto &paar : m_werte)
        if (paar.first.compare(name, Qt::CaseInsensitive) == 0) {
            paar.second = wert;
            return;
        }
    m_werte.append({name, wert});
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &wert, const QVariant &standard)
{
    // Numbers compare by value whatever their stored width (the default 12 is a 16-bit whole
    // number, the font size a 32-bit float).
    const bool zahlen = wert.canConvert<double>() && standard.canConvert<double>()
                        && wert.typeId() != QMetaType::QString && standard.typeId() != QMetaType::QString
                        && wert.typeId() != QMetaType::QFont;
    const bool gleich = zahlen ? wert.toDouble() == standard.toDouble() : wert == standard;
    if (gleich) {
        m_werte.removeIf([&](const auto &paar) { return paar.first.compare(name, Qt::CaseInsensitive) == 0; });
        return;
    }
    Setze(name, wert);
}

QStringList PropertyBag::Namen() const
{
    QStringList namen;
    for (const auto &paar : m_werte)
        namen << paar.first;
    return namen;
}

bool PropertyBag::Enthaelt(const QString &name) const { return Namen().contains(name, Qt::CaseInsensitive); }

} // namespace kxp
