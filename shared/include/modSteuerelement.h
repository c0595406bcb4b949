#pragma once
// Services of the program's own controls (the chart controls and the like): the stored-settings
// bag a control reads and writes its properties through, and the local error box with which a
// control reports its run-time errors instead of passing them to the error component.
#include "kxpshared_export.h"
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

namespace kxp {

// Stored settings of a control, kept with its host window: named values in the order written.
class KXPSHARED_EXPORT PropertyBag {
public:
    // The stored value, or `standard` when the name is missing.
    QVariant ReadProperty(const QString &name, const QVariant &standard = QVariant()) const;
    // Stores the value under the name (replacing an earlier one, which keeps its place). The
    // default is what a later read without this entry gives; it is not stored.
    void WriteProperty(const QString &name, const QVariant &wert, const QVariant &standard = QVariant());
    bool Enthaelt(const QString &name) const;
    // Names in the order they were first written.
    QStringList Namen() const;
    void Leeren() { m_eintraege.clear(); }

private:
    QList<QPair<QString, QVariant>> m_eintraege;
};

// Raises a run-time error with the number and the old runtime's German description of it
// (5 invalid argument, 6 overflow, 9 index, 11 division by zero, 13 type mismatch, 380 property value).
[[noreturn]] KXPSHARED_EXPORT void LaufzeitFehler(qint32 nummer, const QString &quelle = QString());
KXPSHARED_EXPORT QString LaufzeitFehlerText(qint32 nummer);

// A value that must be finite: raises overflow (6) otherwise, as the old runtime did when a
// double operation left the range.
KXPSHARED_EXPORT double Endlich(double wert);
// a / b, raising division by zero (11) or overflow (6) as the old runtime did.
KXPSHARED_EXPORT double Quotient(double a, double b);

// Shows the error that is being handled (call it inside a catch block) in a box of its own:
// critical icon, text "Fehler " + number + CR LF + description, the given title.
KXPSHARED_EXPORT void SteuerelementFehler(const QString &titel);

// A Boolean from a variant as the old runtime converted one: numbers are True when not 0, texts
// that hold a number likewise, "True"/"False" (also "Wahr"/"Falsch") by name, an empty variant is
// False. Anything else raises type mismatch (13).
KXPSHARED_EXPORT bool VariantZuBool(const QVariant &wert);

} // namespace kxp
