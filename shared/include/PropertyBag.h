#pragma once
// The stored settings of a control inside a host's saved form: named values in the order in which
// they were written; names compare without regard to case. Reading a missing name gives the caller's default; writing a value equal to
// its default leaves the name out, so a saved form holds only what differs from the defaults.
#include "kxpshared_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kxp {

class KXPSHARED_EXPORT PropertyBag {
public:
    // The stored value of `name`, taken as stored; `standard` when the bag holds none.
    QVariant ReadProperty(const QString &name, const QVariant &standard = QVariant()) const;
    // Stores the value under `name` (replacing an earlier one) unless it equals `standard`.
    void WriteProperty(const QString &name, const QVariant &wert, const QVariant &standard);
    // Puts a value in as a saved form would hold it, without comparing it to any default.
    void Setze(const QString &name, const QVariant &wert);

    // The stored names in writing order.
    QStringList Namen() const;
    bool Enthaelt(const QString &name) const;
    void Leeren() { m_werte.clear(); }

private:
    QList<QPair<QString, QVariant>> m_werte;
};

} // namespace kxp
