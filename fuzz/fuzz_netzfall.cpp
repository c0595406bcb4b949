// Loading the network cases of a project file of any content: no crash, no hang.
#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "clsNetz.h"
#include "clsNetzfall.h"
#include "fuzzhilfe.h"

#include <QSqlQuery>

namespace {
class Partner : public IVTRQErrPtnr {
public:
    bool Initialize(const QString &, const QString &, const QString &) override { return true; }
    QString VersionInfo() const override { return {}; }
    void ApplicationVersioninfo(const QString &) override {}
    short OnError(const QString &, const QString &, short) override { return 2; }
    void ProgrammBeenden() override {}
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t n)
{
    static kxpfuzz::Umgebung u;
    static Partner partner;
    kxpgrid::SetzeErrPtnr(&partner);
    const QString datei = u.Leer(QStringLiteral("projekt.sqlite"));
    kxpfuzz::Umgebung::Schreibe(datei, daten, n);
    kxp::DbVerbindung cnn;
    if (!kxp::OeffneDatei(datei, cnn, true))
        return 0;
    QList<qint32> faelle;
    {
        QSqlQuery q(cnn.db());
        if (q.exec(QStringLiteral("SELECT VorAvevID FROM VorAvev ORDER BY VorAvevID LIMIT 4")))
            while (q.next())
                faelle << q.value(0).toInt();
    }
    for (qint32 fall : faelle)
        kxp::clsNetzfall(cnn).Laden(fall);
    return 0;
}
