/*
 * Keeps one PDF engine for the output runs and supplies what goes with it: page sizes, file names
 * and the opening of finished files. The engine state is one static record shared by the functions
 * here, so a single control is in use at a time. A run starts the engine, the caller begins its
 * document, PDFNeueSeite begins each page and hands the painter to the page recorder, and
 * PDFBeenden ends the run. File names build on the project name read from the open project
 * database.
 */
#include "modDruckenPDF.h"
#include "clsPdfDruck.h"

#include "Meldung.h"
#include "modDB.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include "modDrucken.h"
#include "modDruckerDienst.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QUrl>
#include <cmath>
#include <map>

namespace modDrucken {

namespace {

// The program's current printer: the printer chosen in the printer dialog, else the desktop's
// default; none while neither exists. A printer once made stays for the run, so that a print job
// begun on it never loses its device.
QPagedPaintDevice *ProgrammDrucker()
{
    const QString name = kxp::AusgabeDrucker();
    if (name.isEmpty())
        return nullptr;
    // Neither the map nor its printers are deleted, so no QPrinter is destroyed during static
    // destruction, when the Qt application object is already gone.
    static auto *drucker = new std::map<QString, QPrinter *>;
    QPrinter *&p = (*drucker)[name];
    if (!p) {
        p = new QPrinter(QPrinter::HighResolution);
        p->setPrinterName(name);
    }
    return p;
}

// The initialiser runs during static initialisation and so registers the printer source without a
// call from elsewhere.
const bool druckerQuelleInstalliert = [] {
    SetzeDruckerQuelle(&ProgrammDrucker);
    return true;
}();

// oPDF is not owned and stays set after PDFBeenden, so the control must outlive later calls that
// read its resolution.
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
    // The old engine has to stop before oPDF is overwritten, because PDFBeenden stops whichever
    // control the record holds.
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

// Without a control 600 dpi applies: 210 mm gives 210 * 600 / 25.4 = 4960.6, rounded to 4961.
void MMInPDFPixel(float &sngBreite, float &sngHoehe)
{
    const float dpiX = E().oPDF ? static_cast<float>(E().oPDF->AufloesungX()) : 600.0f;
    const float dpiY = E().oPDF ? static_cast<float>(E().oPDF->AufloesungY()) : 600.0f;
    sngBreite = std::floor(sngBreite * (dpiX / 25.4f) + 0.5f);
    sngHoehe = std::floor(sngHoehe * (dpiY / 25.4f) + 0.5f);
}

bool PDFNeueSeite(float sngBreiteMM, float sngHoeheMM, qint32)
{
    float b = sngBreiteMM, h = sngHoeheMM;
    MMInPDFPixel(b, h);
    kxpgrid::clsPdfDruck *pdf = E().oPDF;
    if (!pdf || !pdf->SeiteBeginnen(static_cast<int>(b), static_cast<int>(h)))
        return false;
    // The recorder gets the size in millimetres, while the engine got the rounded pixels.
    SetzePdfSeite(pdf->Painter(), sngBreiteMM, sngHoeheMM);
    return true;
}

void PDFTabellenStarten(kxpgrid::clsPdfDruck *oPdf, kxp::MsgSymbol symbol, const QString &titel)
{
    QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
    if (!PDFStarten(oPdf, true))
        kxp::MsgBox(QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!"), kxp::MsgKnoepfe::OK, symbol, titel);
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

QString AusgabeBasisname(const QString &strAnlage)
{
    bool vorhanden = false;
    const QString projekt = DeckblattProjektname(vorhanden);
    // A row with an empty project name still counts as present and yields "_" plus the plan name.
    if (!vorhanden)
        return QStringLiteral("NoNome_NoName");
    QString basis = projekt + QStringLiteral("_") + strAnlage;
    // 250 characters, not splitting a character made of two UTF-16 units.
    if (basis.size() > 250)
        basis.truncate(basis.at(249).isHighSurrogate() ? 249 : 250);
    return basis;
}

QString AusgabeDateiname(const QString &strPrefix, const QString &strBasis, const QString &strSuffix)
{
    QString basis = strBasis;
    QString name = kxp::SichererDateiname(strPrefix + basis + strSuffix);
    // With 10 bytes of prefix and suffix and a base of 250 "ä" (two bytes each), the base shrinks
    // to 122 characters: 10 + 244 = 254 bytes. An empty base ends the loop.
    while (!basis.isEmpty() && (strPrefix + basis + strSuffix).toUtf8().size() > 255) {
        basis.chop(basis.size() >= 2 && basis.back().isLowSurrogate() ? 2 : 1);
        name = kxp::SichererDateiname(strPrefix + basis + strSuffix);
    }
    return name;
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
