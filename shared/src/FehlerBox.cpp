#include "FehlerBox.h"
#include "Fehler.h"
#include "Meldung.h"
#include "modSteuerelement.h"
#include <exception>
#include <new>

namespace kxp {

void FehlerBox(const QString &titel)
{
    qint32 nummer = errUngueltigerAufruf;
    QString text = QStringLiteral("Unbekannter Fehler");
    try {
        if (auto e = std::current_exception())
            std::rethrow_exception(e);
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

} // namespace kxp
