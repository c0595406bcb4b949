#include "modDruckenPDF.h"
#include "clsPdfDruck.h"

#include "Meldung.h"
#include "modDB.h"
#include "modProjektDB.h"
#include "modZAK.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>
#include <cmath>

namespace modDrucken {

namespace {
struct Engine {
    kxpgrid::clsPdfDruck *oPDF = nullptr;
    bool blnGestartet = false;
    bool blnTabellen = false;
};
Engine &E()
{
    static Engine e;
    return e;
}
} // namespace

bool PDFStarten(kxpgrid::clsPdfDruck *oPdf, bool blnTabellen)
{
    Engine &e = E();
    if (e.blnGestartet && e.oPDF == oPdf && e.blnTabellen == blnTabellen)
        return true;
    if (e.blnGestartet)
        PDFBeenden();
    e.oPDF = oPdf;
    e.blnTabellen = blnTabellen;
    e.blnGestartet = oPdf && oPdf->Starten();
    return e.blnGestartet;
}

void PDFBeenden()
{
    Engine &e = E();
    if (e.blnGestartet && e.oPDF)
        e.oPDF->Beenden();
    e.blnGestartet = false;
}

kxpgrid::clsPdfDruck *PDFEngine() { return E().oPDF; }
bool PDFGestartet() { return E().blnGestartet && E().oPDF; }

void MMInPDFPixel(float &sngBreite, float &sngHoehe)
{
    const float dpiX = E().oPDF ? static_cast<float>(E().oPDF->AufloesungX()) : 600.0f;
    const float dpiY = E().oPDF ? static_cast<float>(E().oPDF->AufloesungY()) : 600.0f;
    sngBreite = std::floor(sngBreite * (dpiX / 25.4f) + 0.5f);
    sngHoehe = std::floor(sngHoehe * (dpiY / 25.4f) + 0.5f);
}

bool PDFDokumenteOeffnen(const QStringList &astrDateien)
{
    for (qsizetype i = astrDateien.size() - 1; i >= 0; --i) {
        const QString &datei = astrDateien.at(i);
        if (kxp::DateiExistiert(datei))
            QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(datei).absoluteFilePath()));
        else
            kxp::MsgBox(QStringLiteral("Das PDF-Dokument\r\n") + datei + QStringLiteral("\r\nwurde nicht gefunden!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
    }
    return true;
}

QString DeckblattProjektname(bool &blnVorhanden)
{
    blnVorhanden = false;
    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    if (!cnn.IstOffen())
        return QString();
    const auto rs = kxp::Recordset::Lies(cnn,
                                         QStringLiteral("SELECT Projektname FROM Deckblatt LIMIT 1"), {});
    if (!rs || rs->RecordCount() == 0)
        return QString();
    blnVorhanden = true;
    return rs->Feld(0).toString();
}

} // namespace modDrucken
