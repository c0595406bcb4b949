// Profile files: reading any bytes must neither crash nor hang, and a key that was written reads
// back with the written value.
#include "fuzzhilfe.h"
#include "modProfil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t n)
{
    static kxpfuzz::Umgebung u;
    const QString datei = u.Leer(QStringLiteral("profil.ini"));
    kxpfuzz::Umgebung::Schreibe(datei, daten, n);
    kxp::ProfilLesen(datei, QStringLiteral("Allgemein"), QStringLiteral("Pfad"));
    kxp::ProfilLesen(datei, QStringLiteral("Drucker"), QStringLiteral("Name"));
    const QString wert = QStringLiteral("C:\\Daten\\Ü");
    for (const char *abschnitt : {"Allgemein", "Neu"}) {
        if (kxp::ProfilSchreiben(datei, QString::fromLatin1(abschnitt), QStringLiteral("Pfad"), wert))
            kxpfuzz::Sicher(kxp::ProfilLesen(datei, QString::fromLatin1(abschnitt), QStringLiteral("Pfad")) == wert);
    }
    return 0;
}
