// Report templates: reading any bytes as a template and merging records into it must neither crash
// nor hang nor outgrow the package's and the tree's bounds; a template that is refused says why,
// and a merge that succeeds leaves a main document part that reads back.
#include "DocxPaket.h"
#include "Fehler.h"
#include "fuzzhilfe.h"
#include "modSerienbrief.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t n)
{
    static kxpfuzz::Umgebung u;
    kxp::docx::DocxPaket paket;
    QString fehler;
    if (!paket.LesenAusDaten(QByteArray(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(n)), &fehler)) {
        kxpfuzz::Sicher(paket.Leer() && !fehler.isEmpty());
        return 0;
    }
    if (!kxpdocgen::PaketGueltig(paket, &fehler)) {
        kxpfuzz::Sicher(!fehler.isEmpty());
        return 0;
    }
    static const QStringList felder = {QStringLiteral("Projekt"), QStringLiteral("Anlage"), QStringLiteral("Bemerkung")};
    const QList<QStringList> saetze = {{QStringLiteral("P"), QStringLiteral("A\tB"), QString()},
                                       {QStringLiteral("Q"), QStringLiteral("C\r\nD"), QStringLiteral("x")}};
    try {
        if (kxpdocgen::Mischen(paket, felder, saetze).Code == 0) {
            kxp::docx::XmlKnoten dok;
            kxpfuzz::Sicher(paket.LeseTeil(paket.HauptTeil(), dok));
        }
    } catch (const kxp::KxpFehler &) {
        // A part the merge reads that is not well-formed is reported this way.
    }
    return 0;
}
