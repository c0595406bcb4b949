#include "FehlerBox.h"
#include "Fehler.h"
#include "Meldung.h"
#include <exception>

namespace kxp {

void FehlerBox(const QString &titel)
{
    FehlerInfo info{errUngueltigerAufruf, QString(), QStringLiteral("Unbekannter Fehler")};
    try {
        if (auto e = std::current_exception())
            std::rethrow_exception(e);
    } catch (const KxpFehler &e) {
        info = e.info();
    } catch (const std::exception &e) {
        info.Description = QString::fromUtf8(e.what());
    } catch (...) {
    }
    MsgBox(QStringLiteral("Fehler ") + QString::number(info.Number) + QLatin1Char('\n') + info.Description,
           MsgKnoepfe::OK, MsgSymbol::Fehler, titel);
}

} // namespace kxp
