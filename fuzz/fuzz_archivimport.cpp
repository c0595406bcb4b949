// A plan import from a source file of any content into a fresh project file: no crash, no hang, a
// failed import leaves the target as it was, and an imported case holds only values that read.
#include "fuzzhilfe.h"
#include "modArchiv.h"
#include "modNetzfallPruefung.h"

#include <QSqlQuery>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t n)
{
    static kxpfuzz::Umgebung u;
    const QString quelle = u.Leer(QStringLiteral("quelle.sqlite"));
    kxpfuzz::Umgebung::Schreibe(quelle, daten, n);
    const QString ziel = QDir(u.ordner.path()).filePath(QStringLiteral("ziel.sqlite"));
    if (!QFile::copy(QStringLiteral(KXP_LEERE_DATEI), ziel))
        std::abort();
    QFile(ziel).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kxp::DbVerbindung q, z;
    if (!kxp::OeffneDatei(quelle, q, true) || !kxp::OeffneDatei(ziel, z, false))
        return 0;
    QList<qint32> plaene;
    {
        QSqlQuery s(q.db());
        if (s.exec(QStringLiteral("SELECT ProjektID FROM Projekt ORDER BY ProjektID LIMIT 3")))
            while (s.next())
                plaene << s.value(0).toInt();
    }
    auto anzahl = [&z] {
        QSqlQuery s(z.db());
        return s.exec(QStringLiteral("SELECT COUNT(*) FROM Projekt")) && s.next() ? s.value(0).toInt() : -1;
    };
    for (qint32 plan : plaene) {
        const int vorher = anzahl();
        const kxparchiv::ImportErgebnis erg = kxparchiv::PlanImportieren(z, q, plan, QStringLiteral("VORAVEV"));
        kxpfuzz::Sicher(anzahl() == (erg.Ok() ? vorher + 1 : vorher));
        if (erg.Ok()) {
            QSqlQuery s(z.db());
            s.prepare(QStringLiteral("SELECT VorAvevID FROM VorAvev WHERE ProjektID = ?"));
            s.addBindValue(erg.NeueProjektID);
            kxpfuzz::Sicher(s.exec() && s.next() && !kxp::PruefeNetzfall(z, s.value(0).toInt()));
        }
    }
    return 0;
}
