#include "modSteuerelement.h"
#include "Fehler.h"
#include "Meldung.h"
#include <QLocale>
#include <cmath>
#include <exception>
#include <new>

namespace kxp {

QVariant PropertyBag::ReadProperty(const QString &name, const QVariant &standard) const
{
    for (const auto &e : m_eintraege)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return e.second;
    return standard;
}

void PropertyBag::WriteProperty(const QString &name, const QVariant &wert, const QVariant &)
{
    for (auto &e : m_eintraege) {
        if (e.first.compare(name, Qt::CaseInsensitive) == 0) {
            e.second = wert;
            return;
        }
    }
    m_eintraege.append({name, wert});
}

bool PropertyBag::Enthaelt(const QString &name) const
{
    for (const auto &e : m_eintraege)
        if (e.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QStringList PropertyBag::Namen() const
{
    QStringList n;
    for (const auto &e : m_eintraege)
        n << e.first;
    return n;
}

QString LaufzeitFehlerText(qint32 nummer)
{
    switch (nummer) {
    case 5: return QStringLiteral("Unzulässiger Prozeduraufruf oder ungültiges Argument");
    case 6: return QStringLiteral("Überlauf");
    case 7: return QStringLiteral("Nicht genügend Speicher");
    case 9: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case 11: return QStringLiteral("Division durch Null");
    case 13: return QStringLiteral("Typen unverträglich");
    case 380: return QStringLiteral("Unzulässiger Eigenschaftswert");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

void LaufzeitFehler(qint32 nummer, const QString &quelle)
{
    Raise(nummer, quelle, LaufzeitFehlerText(nummer));
}

double Endlich(double wert)
{
    if (!std::isfinite(wert))
        LaufzeitFehler(errUeberlauf);
    return wert;
}

double Quotient(double a, double b)
{
    if (b == 0)
        LaufzeitFehler(errDivisionDurchNull);
    return Endlich(a / b);
}

void SteuerelementFehler(const QString &titel)
{
    qint32 nummer = errUngueltigerAufruf;
    QString text;
    try {
        throw;
    } catch (const KxpFehler &e) {
        nummer = e.number();
        text = e.info().Description;
    } catch (const std::bad_alloc &) {
        nummer = 7;
        text = LaufzeitFehlerText(7);
    } catch (const std::exception &e) {
        text = QString::fromUtf8(e.what());
    } catch (...) {
        text = LaufzeitFehlerText(nummer);
    }
    MsgBox(QStringLiteral("Fehler ") + QString::number(nummer) + QStringLiteral("\r\n") + text, MsgKnoepfe::OK,
           MsgSymbol::Fehler, titel);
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
