// Export files of the solar-plant import: reading any bytes must neither crash nor hang, and a file
// that is accepted holds only values the import can build from (no negative quantities, counts
// within their limits, finite numbers).
#include "HelioxDatei.h"
#include "fuzzhilfe.h"

#include <cmath>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *daten, size_t n)
{
    static kxpfuzz::Umgebung u;
    const QByteArray roh(reinterpret_cast<const char *>(daten), static_cast<qsizetype>(n));
    const kxpheliox::HelioxLesung l = kxpheliox::LiesHelioxDaten(roh);
    if (l.blnGueltig) {
        const kxpheliox::HelioxWerte &w = l.werte;
        kxpfuzz::Sicher(w.lngWechselrichter >= 1 && w.lngWechselrichter <= kxpheliox::kMaxWechselrichter);
        kxpfuzz::Sicher(w.lngLeitungen >= 1 && w.lngLeitungen <= kxpheliox::kMaxLeitungen);
        for (double x : {w.dblImax, w.dblLaenge, w.dblQuerschnitt})
            kxpfuzz::Sicher(std::isfinite(x) && x >= 0);
        kxpfuzz::Sicher(!w.Anlagenname().isEmpty());
    } else {
        kxpfuzz::Sicher(!kxpheliox::HelioxAblehnungsText(QStringLiteral("x.cfg"), l).isEmpty());
    }
    return 0;
}
