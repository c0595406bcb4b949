#include "Fehler.h"
#include "IVTRQErrPtnr.h"
#include <QDebug>
#include <exception>

namespace kxp {

KxpFehler::KxpFehler(qint32 number, QString source, QString description)
    : std::runtime_error(description.toStdString()), m_info{number, std::move(source), std::move(description)}
{
}

void Raise(qint32 number, const QString &source, const QString &description)
{
    throw KxpFehler(number, source, description);
}

namespace {
[[noreturn]] void raiseMitZusatz(qint32 number, const QString &source, QString text, const QString &zusatz)
{
    if (!zusatz.isEmpty())
        text += QStringLiteral(" (") + zusatz + QLatin1Char(')');
    Raise(number, source, text);
}
} // namespace

void RaiseObjektFehlt(const QString &source, const QString &wozu)
{
    raiseMitZusatz(errObjektFehlt, source, QStringLiteral("Objektvariable nicht festgelegt"), wozu);
}

QString LaufzeitFehlerText(qint32 nummer)
{
    switch (nummer) {
    case errUngueltigerAufruf: return QStringLiteral("Ungültiger Prozeduraufruf oder ungültiges Argument");
    case errUeberlauf: return QStringLiteral("Überlauf");
    case 7: return QStringLiteral("Nicht genügend Speicher");
    case errIndexAusserhalb: return QStringLiteral("Index außerhalb des gültigen Bereichs");
    case errDivisionDurchNull: return QStringLiteral("Division durch Null");
    case errTypUnvertraeglich: return QStringLiteral("Typen unverträglich");
    case 380: return QStringLiteral("Unzulässiger Eigenschaftswert");
    default: return QStringLiteral("Anwendungs- oder objektdefinierter Fehler");
    }
}

void LaufzeitFehler(qint32 nummer, const QString &source) { Raise(nummer, source, LaufzeitFehlerText(nummer)); }

void RaiseDivisionDurchNull(const QString &source) { LaufzeitFehler(errDivisionDurchNull, source); }
void RaiseUeberlauf(const QString &source) { LaufzeitFehler(errUeberlauf, source); }
void RaiseIndexAusserhalb(const QString &source) { LaufzeitFehler(errIndexAusserhalb, source); }
void RaiseTypenUnvertraeglich(const QString &source) { LaufzeitFehler(errTypUnvertraeglich, source); }
void RaiseUngueltigerAufruf(const QString &source) { LaufzeitFehler(errUngueltigerAufruf, source); }

void RaiseNullWert(const QString &source)
{
    Raise(errNullWert, source, QStringLiteral("Unzulässige Verwendung von Null"));
}

void RaiseMethodeFehlt(const QString &source, const QString &member)
{
    raiseMitZusatz(errMethodeFehlt, source, QStringLiteral("Objekt unterstützt diese Eigenschaft oder Methode nicht"),
                   member);
}

FehlerInfo FehlerVon(const std::exception &e)
{
    if (const auto *k = dynamic_cast<const KxpFehler *>(&e))
        return k->info();
    return FehlerInfo{errUngueltigerAufruf, QStringLiteral("kalvex pro"), QString::fromUtf8(e.what())};
}

FehlerInfo AktuellerFehler()
{
    try {
        throw;
    } catch (const std::exception &e) {
        return FehlerVon(e);
    } catch (...) {
        return FehlerInfo{errUngueltigerAufruf, QStringLiteral("kalvex pro"), QStringLiteral("Unbekannter Fehler")};
    }
}

FehlerInfo &Err()
{
    thread_local FehlerInfo info;
    return info;
}

void ErrClear()
{
    Err() = FehlerInfo{};
}

short MeldeFehler(IVTRQErrPtnr *errPtnr, const QString &modul, const QString &proc, short contBits)
{
    if (std::current_exception())
        Err() = AktuellerFehler();
    if (!errPtnr) {
        qWarning().noquote() << "Fehler in" << modul + "." + proc << ":" << Err().Number << Err().Description;
        return errVerlassen;
    }
    return errPtnr->OnError(modul, proc, contBits);
}

} // namespace kxp
