// The one-page print of a board's layout plan: the layout drawn into a millimetre-scaled page
// recording, a millimetre scale along its top and left edge, the title block, onto the program's
// printer or into a PDF file through the PDF control.
#include "Fehler.h"
#include "Meldung.h"
#include "SLPDruck.h"
#include "clsNetzWMF.h"
#include "clsPdfDruck.h"
#include "clsVerteilerplan.h"
#include "modDrucken.h"
#include "modDruckenPDF.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <limits>

namespace {

// Takes the draw parameters and the zoom of the plan and puts them back when the print ends,
// however it ends.
struct AnsichtZurueck {
    clsVerteilerplan &vp;
    qint32 l = 0, t = 0, w = 0, h = 0;
    float zoom = 1;
    explicit AnsichtZurueck(clsVerteilerplan &p) : vp(p)
    {
        vp.VAP_GetDrawParam(l, t, w, h);
        zoom = vp.ZoomFaktor();
    }
    ~AnsichtZurueck()
    {
        vp.VAP_SetDrawParam(l, t, w, h, true);
        vp.ZoomFaktor(zoom);
    }
};

qint32 Px(double mm, double pixProMM) { return static_cast<qint32>(::Runden(mm * pixProMM)); }

// The box of a label centred on x with its top at y (pixels of the page recording's reference
// device).
QRect BeschriftungsBox(QPainter &dc, qint32 x, qint32 y, const QString &text)
{
    const int breite = dc.fontMetrics().horizontalAdvance(text);
    return QRect(x - (breite + 1) / 2, y, breite + 1, dc.fontMetrics().height());
}

// A blue label centred on x with its top at y.
void Beschriftung(QPainter &dc, qint32 x, qint32 y, const QString &text)
{
    const QPen alt = dc.pen();
    dc.setPen(kxp::FarbeZuQColor(kxp::FarbeRGB(0, 0, 255)));
    const int breite = dc.fontMetrics().horizontalAdvance(text);
    const int hoehe = dc.fontMetrics().height();
    dc.drawText(QRect(x - breite, y, 2 * breite, hoehe), Qt::AlignHCenter | Qt::AlignTop, text);
    dc.setPen(alt);
}

// The millimetre scale along the top and the left edge of the area (sngB wide, sngH high, in plan
// mm), drawn in reference pixels; a distance of d / f plan mm is d mm on paper.
void Skala(QPainter &dc, float sngB, float sngH, float f, double pxX, double pxY)
{
    const qint32 schwarz = kxp::FarbeRGB(0, 0, 0);
    dc.resetTransform();
    // Every mark gets its tick; a number that would touch the one before it is left out, so that
    // a plan printed small keeps readable numbers (a tall plan shrinks its width marks too).
    const int abstand = std::max(2, dc.fontMetrics().horizontalAdvance(QLatin1Char('0')) / 2);
    int frei = std::numeric_limits<int>::min(); // where the next number may begin
    for (const float s : clsVerteilerplan::VAP_Skalenteilung(sngB)) {
        const qint32 x = Px(s, pxX);
        clsVerteilerplan::VAP_DrawLine(&dc, x, Px(-1.0 / f, pxY), x, 0, 1, schwarz, 0);
        const QString t = kxp::FormatZahl(s, 0);
        const QRect box = BeschriftungsBox(dc, x, Px(-4.0 / f, pxY), t);
        if (box.left() < frei)
            continue;
        Beschriftung(dc, x, box.top(), t);
        frei = box.right() + abstand;
    }
    clsVerteilerplan::VAP_DrawLine(&dc, 0, 0, kxp::CLng(sngB * pxX), 0, 1, schwarz, 0);
    frei = std::numeric_limits<int>::min();
    for (const float s : clsVerteilerplan::VAP_Skalenteilung(sngH)) {
        const qint32 y = Px(s, pxY);
        clsVerteilerplan::VAP_DrawLine(&dc, Px(-1.0 / f, pxX), y, 0, y, 1, schwarz, 0);
        const QString t = kxp::FormatZahl(s, 0);
        const QRect box = BeschriftungsBox(dc, Px(-4.5 / f, pxX), Px(s - 1.5 / f, pxY), t);
        if (box.top() < frei)
            continue;
        Beschriftung(dc, Px(-4.5 / f, pxX), box.top(), t);
        frei = box.bottom() + abstand;
    }
    clsVerteilerplan::VAP_DrawLine(&dc, 0, 0, 0, kxp::CLng(sngH * pxY), 1, schwarz, 0);
}

} // namespace

bool clsVerteilerplan::VAP_PrintPlan(bool blnPrinter, kxpgrid::clsPdfDruck *PdfCtl, const QString &strPDFFile)
{
    if (!blnPrinter && !kxp::DateiLoeschen(strPDFFile)) {
        kxp::MsgBox(QStringLiteral("Die Datei \r\n") + strPDFFile +
                        QStringLiteral("\r\nkonnte nicht erstellt werden!\r\n\r\nPrüfen Sie, ob das Dokument evtl. "
                                       "noch geöffnet ist."),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        return false;
    }
    if (blnPrinter) {
        QPagedPaintDevice *drucker = modDrucken::Drucker();
        if (!drucker || !kxpgrid::Set_PrinterPapier(*drucker, m_strVAP_Papierformat, m_strVAP_Papiergroesse)) {
            kxp::MsgBox(QStringLiteral("Die angegebenen Papiereigenschaften (Größe und Ausrichtung)\r\nsind für den "
                                       "ausgewählten Drucker nicht zulässig!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Fehler"));
            return false;
        }
    }

    AnsichtZurueck zurueck(*this);
    if (!m_oWMF)
        m_oWMF = clsNetzWMF::Erzeuge();
    clsNetzWMF &wmf = *m_oWMF;
    bool ok = false;
    try {
        float sngH = 0, sngB = 0;
        VAP_GetParam(sngH, sngB);
        const float f = m_sngVAP_PrintFaktor;
        if (!blnPrinter) {
            if (!PdfCtl || !PdfCtl->DokumentBeginnen(strPDFFile))
                kxp::Raise(kxp::errUngueltigerAufruf, QStringLiteral("VAP_PrintPlan"),
                           QStringLiteral("Das PDF-Dokument konnte nicht begonnen werden."));
            modDrucken::PDFNeueSeite(static_cast<float>(::Runden(m_sngVAPPapierBreite)),
                                     static_cast<float>(::Runden(m_sngVAPPapierHoehe)));
        }
        // The reference device is the page recorder's own (a 96 dpi screen): offscreen and on many
        // screens the display reports no physical size.
        if (wmf.WMFCreate_MMScale(sngB, sngH, nullptr)) {
            VAP_SetDrawParam(0, 0, static_cast<qint32>(::Runden(sngB * 100.0)),
                             static_cast<qint32>(::Runden(sngH * 100.0)), false);
            ZoomFaktor(100.0f);
            VAP_Draw(nullptr, wmf.hdc(), false, false);
            const double mmProPixX = wmf.MMproPixelX(), mmProPixY = wmf.MMproPixelY();
            wmf.SetFont(static_cast<float>(3.0 / mmProPixY / f), false);
            Skala(*wmf.hdc(), sngB, sngH, f, 1.0 / mmProPixX, 1.0 / mmProPixY);
            const VAPSeite s = VAP_Seite();
            ok = blnPrinter ? wmf.WMFToPrinter(s.DruckBreite, s.DruckHoehe, s.RandLinks, s.RandOben, 10, 10, true, 1, 1)
                            : wmf.WMFToPDF(s.DruckBreite, s.DruckHoehe, s.RandLinks, s.RandOben, 10, 10, true, 1, 1);
        }
        if (ok) {
            if (blnPrinter)
                wmf.Legende_Printer(1, 1, m_strName);
            else
                wmf.Legende_PDF(1, 1, m_strName);
        }
    } catch (...) {
        kxp::MsgBox(kxp::AktuellerFehler().Description);
        ok = false;
    }
    wmf.WMFDelete();
    if (ok && !blnPrinter) {
        PdfCtl->SeiteBeenden();
        PdfCtl->DokumentBeenden();
    }
    if (!ok && blnPrinter)
        // A print job this run began must not stay open with half a page.
        modDrucken::DruckerDokumentBeenden();
    return ok;
}
