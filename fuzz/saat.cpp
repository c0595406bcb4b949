// Writes the seed of the network-case and import corpora: the empty project file with one plan
// whose case holds a small network. Usage: fuzz_saat <file>
#include "BeispielNetze.h"
#include "clsNetzfall.h"
#include "fuzzhilfe.h"

#include <QSqlQuery>
#include <cstdio>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_saat <file>\n");
        return 2;
    }
    kxpfuzz::Umgebung u;
    const QString datei = QString::fromLocal8Bit(argv[1]);
    QFile::remove(datei);
    if (!QFile::copy(QStringLiteral(KXP_LEERE_DATEI), datei))
        return 1;
    QFile(datei).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    kxp::DbVerbindung cnn;
    if (!kxp::OeffneDatei(datei, cnn, false))
        return 1;
    QSqlQuery q(cnn.db());
    if (!q.exec(QStringLiteral("INSERT INTO Projekt (ModulID, Gewerbebau) VALUES ('VORAVEV', 0)")))
        return 1;
    const qint32 projekt = q.lastInsertId().toInt();
    clsNetz netz;
    beispiel::KleinesNetz(netz);
    if (!kxp::clsNetzfall(cnn).Speichern(netz, projekt))
        return 1;
    q.finish();
    q.exec(QStringLiteral("VACUUM"));
    return 0;
}
