// Opening a project file: the identity check, the stored version and the stepwise upgrade of any
// bytes. None may crash or hang; a file that is refused stays as it was.
#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "fuzzhilfe.h"
#include "modProjektDB.h"

namespace {
// An error partner that always answers "leave".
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
    const QByteArray vorher(reinterpret_cast<const char *>(daten), qsizetype(n));
    auto inhalt = [&datei] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    if (kxp::PruefeProgrammNameInDB(datei) != kxp::dbIstProjektdatei) {
        kxpfuzz::Sicher(inhalt() == vorher); // the check only reads
        return 0;
    }
    const QString version = kxp::GibMirDBVersion(datei);
    if (version.isEmpty())
        return 0;
    QString pfad = datei, schritt;
    bool fehler = false;
    if (!kxp::PruefeDB(pfad, version, schritt, fehler) && !fehler)
        kxpfuzz::Sicher(inhalt() == vorher); // a refused version changes nothing
    return 0;
}
