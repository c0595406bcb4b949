/*
 * Records a drawing once and replays it onto any painter, as an SVG file, an image, the clipboard
 * content or a segment of a printer or PDF page. A create method sets the scale and opens the
 * recording, callers draw through hdc and, if asked for, a second layer, and the first output
 * closes both for good. After that the recording can be replayed as often as needed, until it is
 * discarded or a new one is created. The page methods fill a Seite with painter, scale and paper
 * measures and convert millimetres to device pixels from it. Failure is mostly reported by False,
 * in some cases with a message box as well.
 */
#include "clsNetzWMF.h"
#include "Meldung.h"
#include "clsNetzWMFSeite.h"
#include "modAPIDeclare.h"
#include "modDrucken.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QFileInfo>
#include <QLocale>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace {

// Millimetres per pixel of the reference screen when no reference device is given: 96 dpi.
constexpr float kMMproPixelBildschirm = static_cast<float>(25.4 / 96.0);

// A function-local static is built on first use, so a factory can be set even during the
// initialisation of other static objects.
clsNetzWMF::Fabrik &FabrikVariable()
{
    static clsNetzWMF::Fabrik f;
    return f;
}

// The largest surface a painter can address; anything beyond cannot be recorded.
constexpr qint32 kGrenze = 32767;

qint32 RundenL(double x)
{
    return static_cast<qint32>(Runden(x));
}

} // namespace

clsNetzWMF::clsNetzWMF() = default;

clsNetzWMF::~clsNetzWMF()
{
    Verwerfen();
}

// Returns the previous factory so that the caller can put it back later; an empty function
// restores the default creation in Erzeuge.
clsNetzWMF::Fabrik clsNetzWMF::SetzeFabrik(Fabrik f)
{
    Fabrik alt = std::move(FabrikVariable());
    FabrikVariable() = std::move(f);
    return alt;
}

std::unique_ptr<clsNetzWMF> clsNetzWMF::Erzeuge()
{
    if (FabrikVariable())
        return FabrikVariable()();
    return std::make_unique<clsNetzWMF>();
}

namespace {
// All four measures must be positive, because the results are used as divisors later. Otherwise
// both axes get 25.4 / 96 = 0.2646 mm per pixel.
void MMproPixel(const QPaintDevice *hUsedDc, float &x, float &y)
{
    if (hUsedDc && hUsedDc->width() > 0 && hUsedDc->height() > 0 && hUsedDc->widthMM() > 0 && hUsedDc->heightMM() > 0) {
        x = static_cast<float>(hUsedDc->widthMM()) / static_cast<float>(hUsedDc->width());
        y = static_cast<float>(hUsedDc->heightMM()) / static_cast<float>(hUsedDc->height());
    } else {
        x = y = kMMproPixelBildschirm;
    }
}
} // namespace

// Expects that the old recording has been discarded and that the mm-per-pixel factors are set,
// since the layer scale is derived from them. If it fails, no recording exists and the output
// methods answer False or an empty image.
bool clsNetzWMF::Anlegen(qint32 breitePx, qint32 hoehePx, qint32 breiteMM, qint32 hoeheMM, bool ebene, bool mmEinheit)
{
    m_lngBreitePx = breitePx;
    m_lngHoehePx = hoehePx;
    m_lngBreiteMM = breiteMM;
    m_lngHoeheMM = hoeheMM;
    // A size that became 0 mm is refused as well, which also keeps the millimetre scale below from
    // dividing by 0.
    if (breitePx > 0 && hoehePx > 0 && breitePx <= kGrenze && hoehePx <= kGrenze && breiteMM > 0 && hoeheMM > 0) {
        auto haupt = std::make_unique<clsNetzBildAufzeichnung>(breitePx, hoehePx);
        auto dc = std::make_unique<QPainter>();
        if (dc->begin(haupt.get())) {
            dc->setBackgroundMode(Qt::TransparentMode);
            // In this mode callers draw in units of 0.01 mm: for 100 mm on 378 pixels the scale is
            // 378 / 10000 = 0.0378, so x = 10000 lands on the right edge.
            if (mmEinheit)
                // Window (width mm x 100, height mm x 100) onto the viewport of the pixel size.
                dc->setWorldTransform(QTransform::fromScale(static_cast<double>(breitePx) / (breiteMM * 100.0),
                                                            static_cast<double>(hoehePx) / (hoeheMM * 100.0)));
            // The painter holds the address of the recording; moving the unique_ptr hands over
            // ownership without moving the object itself. Nothing is stored before begin has
            // succeeded.
            m_haupt = std::move(haupt);
            m_dc = std::move(dc);
            m_offen = true;
            if (ebene) {
                auto e = std::make_unique<clsNetzBildAufzeichnung>(breitePx, hoehePx);
                auto dcE = std::make_unique<QPainter>();
                if (dcE->begin(e.get())) {
                    dcE->setBackgroundMode(Qt::TransparentMode);
                    // One layer unit is 0.01 mm: a layer point lands where the same pixel of the
                    // main recording lies.
                    dcE->setWorldTransform(
                        QTransform::fromScale(1.0 / (m_mmProPixX * 100.0), 1.0 / (m_mmProPixY * 100.0)));
                    m_ebene = std::move(e);
                    m_dcEbene = std::move(dcE);
                }
            }
            // True stands for the main recording alone. If the layer could not be opened,
            // hDC_Layer answers null and the layer methods draw nothing.
            return true;
        }
    }
    const QLocale l;
    kxp::MsgBox(QStringLiteral("Fehler:\r\nMetafile-Create ist fehlgeschlagen!\r\n[%1,%2]")
                    .arg(l.toString(breiteMM * 100), l.toString(hoeheMM * 100)),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, kxp::AppTitel());
    return false;
}

bool clsNetzWMF::WMFCreate(qint32 lngWMFWidth_Pix, qint32 lngWMFHeight_Pix, bool blnSecondLayer,
                           qint32 lngRectHeight_Pix, const QPaintDevice *hUsedDc)
{
    // Has to come first: the painters of an earlier recording must end before their devices are
    // replaced.
    Verwerfen();
    m_blnSecondLayer = blnSecondLayer;
    m_lngRectHeight_Pix = lngRectHeight_Pix;
    MMproPixel(hUsedDc, m_mmProPixX, m_mmProPixY);
    // At 96 dpi, 800 pixels are about 211.67 mm; the size is kept in whole millimetres, while the
    // layer scale uses the unrounded factor.
    return Anlegen(lngWMFWidth_Pix, lngWMFHeight_Pix, RundenL(static_cast<float>(lngWMFWidth_Pix * m_mmProPixX)),
                   RundenL(static_cast<float>(lngWMFHeight_Pix * m_mmProPixY)), blnSecondLayer, false);
}

bool clsNetzWMF::WMFCreate_MMScale(float sngWMFWidth_MM, float sngWMFHeight_MM, const QPaintDevice *hUsedDc)
{
    Verwerfen();
    m_blnSecondLayer = false;
    m_lngRectHeight_Pix = 0;
    MMproPixel(hUsedDc, m_mmProPixX, m_mmProPixY);
    // The reverse of WMFCreate: pixels are derived from millimetres, so 100 mm at 96 dpi become
    // 378 pixels. There is no layer, and the main recording is drawn in 0.01 mm.
    return Anlegen(RundenL(sngWMFWidth_MM / m_mmProPixX), RundenL(sngWMFHeight_MM / m_mmProPixY),
                   RundenL(sngWMFWidth_MM), RundenL(sngWMFHeight_MM), false, true);
}

void clsNetzWMF::SetFont(float sngFontSize, bool blnBold)
{
    if (!m_dc || !m_offen)
        return;
    // One point counts as 0.35 mm: 8 pt are 2.8 mm, about 10.6 pixels at 96 dpi before kxp::Int.
    // Very small sizes are raised to 4 pixels, for instance 2 pt with about 2.6.
    m_schriftHoehe = std::max(4, static_cast<int>(kxp::Int(static_cast<float>(sngFontSize * 0.35f / m_mmProPixY))));
    QFont f;
    if (!kxp::gdiCreateFont(*m_dc, m_schriftHoehe, blnBold, f))
        kxp::MsgBox(QStringLiteral("Fehler beim Definieren der Schriftart!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxp::AppTitel());
}

// The object keeps ownership of the painter. Once the recording is closed the answer is null, so
// callers should not hold the pointer across an output call.
QPainter *clsNetzWMF::hdc()
{
    return m_offen ? m_dc.get() : nullptr;
}

QPainter *clsNetzWMF::hDC_Layer()
{
    return m_offen ? m_dcEbene.get() : nullptr;
}

// Ends the painters but keeps the recordings for replay. Every output method calls it first;
// repeated calls return at once.
void clsNetzWMF::WMFClose()
{
    if (!m_offen)
        return;
    if (m_dc && m_dc->isActive())
        m_dc->end();
    if (m_dcEbene && m_dcEbene->isActive())
        m_dcEbene->end();
    m_offen = false;
}

void clsNetzWMF::WMFDelete()
{
    Verwerfen();
}

// The order matters: a QPainter that is still active must not outlive its paint device, so the
// painters end and go before the recordings.
void clsNetzWMF::Verwerfen()
{
    WMFClose();
    m_dc.reset();
    m_dcEbene.reset();
    m_haupt.reset();
    m_ebene.reset();
}

void clsNetzWMF::Abspielen(QPainter &dc, const QRectF &ziel, bool &ok) const
{
    // The layer is played after the main recording into the same rectangle and so lies on top. If
    // a layer was requested but does not exist, the result is False although the main picture has
    // already been played.
    ok = m_haupt && m_haupt->Play(dc, ziel);
    if (ok && m_blnSecondLayer)
        ok = m_ebene && m_ebene->Play(dc, ziel);
}

bool clsNetzWMF::WMFPlay(QPainter *lngDestDC, qint32 lngWidthPixel, qint32 lngHeightPixel, qint32 lngX0, qint32 lngY0)
{
    // Closing comes before the checks, so even a call with a null target ends the recording.
    WMFClose();
    if (!m_haupt || !lngDestDC)
        return false;
    bool ok = false;
    Abspielen(*lngDestDC, QRectF(lngX0, lngY0, lngWidthPixel, lngHeightPixel), ok);
    return ok;
}

// The content written is SVG, so the old metafile endings are exchanged: "plan.WMF" becomes
// "plan.svg". Both endings have three letters, hence the fixed cut; other names stay as they are.
QString clsNetzWMF::SvgDateiname(const QString &strFilename)
{
    const QString endung = QFileInfo(strFilename).suffix().toLower();
    if (endung == QLatin1String("wmf") || endung == QLatin1String("emf"))
        return strFilename.chopped(3) + QStringLiteral("svg");
    return strFilename;
}

bool clsNetzWMF::WMFSaveAs(const QString &strFilename)
{
    WMFClose();
    if (!m_haupt)
        return false;
    bool ok = false;
    const QByteArray svg =
        SvgZeichnung(m_lngBreitePx, m_lngHoehePx, QSizeF(m_lngBreiteMM, m_lngHoeheMM),
                     [this, &ok](QPainter &dc) { Abspielen(dc, QRectF(0, 0, m_lngBreitePx, m_lngHoehePx), ok); });
    return DateiSchreiben(SvgDateiname(strFilename), svg);
}

bool clsNetzWMF::EMFSaveAs(const QString &strFilename)
{
    return WMFSaveAs(strFilename);
}

// The two size arguments are ignored; the image has the pixel size of the recording, or is null
// when there is none.
QImage clsNetzWMF::WMFToPicture(qint32, qint32)
{
    WMFClose();
    if (!m_haupt)
        return QImage();
    bool ok = false;
    return BildZeichnung(m_lngBreitePx, m_lngHoehePx,
                         [this, &ok](QPainter &dc) { Abspielen(dc, QRectF(0, 0, m_lngBreitePx, m_lngHoehePx), ok); });
}

bool clsNetzWMF::WMFToClipboard()
{
    WMFClose();
    if (!m_haupt)
        return false;
    bool ok = false;
    const QByteArray svg =
        SvgZeichnung(m_lngBreitePx, m_lngHoehePx, QSizeF(m_lngBreiteMM, m_lngHoeheMM),
                     [this, &ok](QPainter &dc) { Abspielen(dc, QRectF(0, 0, m_lngBreitePx, m_lngHoehePx), ok); });
    // Hands over the vector form together with a raster image of the same recording.
    return InZwischenablage(svg, WMFToPicture());
}

// ---- pages ---------------------------------------------------------------------------------

bool clsNetzWMF::InitPage_Prn(Seite &s)
{
    QPagedPaintDevice *drucker = modDrucken::Drucker();
    if (!drucker)
        return false;
    QPainter *dc = modDrucken::DruckerSeite();
    if (!dc)
        return false;
    s.dc = dc;
    s.pdf = false;
    // Dots per inch to pixels per millimetre: 600 dpi give about 23.62.
    s.pixProMMX = static_cast<float>(drucker->logicalDpiX() / 25.4);
    s.pixProMMY = static_cast<float>(drucker->logicalDpiY() / 25.4);
    const QPageLayout layout = drucker->pageLayout();
    const QMarginsF raender = layout.margins(QPageLayout::Millimeter);
    const QRectF papier = layout.fullRect(QPageLayout::Millimeter);
    // The margins are kept because callers measure from the paper's edge, while the printer's
    // painter starts at the printable area; Segment subtracts them.
    s.offsetX = static_cast<float>(raender.left());
    s.offsetY = static_cast<float>(raender.top());
    s.breite = static_cast<float>(papier.width());
    s.hoehe = static_cast<float>(papier.height());
    return true;
}

// Shows a warning when no PDF page is open. Callers that must stay silent check PdfSeite
// themselves before calling it.
bool clsNetzWMF::InitPage_PDF(Seite &s)
{
    QPainter *dc = modDrucken::PdfSeite();
    if (!dc || !dc->isActive()) {
        kxp::MsgBox(QStringLiteral("Fehler: Es konnte für das PDF-Dokument\r\nkein Geräte-Kontext ermittelt werden!\r\n"
                                   "Prüfen Sie, ob das PDF-Dokument noch geöffnet ist."),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Fehler"));
        return false;
    }
    s.dc = dc;
    s.pdf = true;
    // Pixels per mm as dots per inch x 0.3937 / 10.
    s.pixProMMX = static_cast<float>(dc->device()->logicalDpiX()) * 0.3937f / 10.0f;
    s.pixProMMY = static_cast<float>(dc->device()->logicalDpiY()) * 0.3937f / 10.0f;
    s.offsetX = s.offsetY = 0;
    s.breite = modDrucken::PDFSeiteBreite();
    s.hoehe = modDrucken::PDFSeiteHoehe();
    // Remembered for Legende_PDF, which sets up its page without this method.
    m_pdfPixProMMX = s.pixProMMX;
    m_pdfPixProMMY = s.pixProMMY;
    return true;
}

// Places one part of a drawing that may be spread over several segments. x0 and y0 are the
// drawing's corner in mm, and the factors shift the segment by multiples of rectW and rectH.
bool clsNetzWMF::Segment(Seite &s, float w, float h, float x0, float y0, float rectW, float rectH, bool erstes,
                         float faktorRechts, float faktorOben)
{
    WMFClose();
    if (!s.pdf) {
        // From the paper's edges to the printable area.
        x0 -= s.offsetX;
        y0 -= s.offsetY;
    }
    // The frame belongs to the whole sheet: it is drawn with the first segment only, from the
    // unshifted corner, and before the segment, which therefore lies over it.
    if (erstes) {
        const QRectF r = s.RahmenBox(x0, y0);
        s.Rechteck(static_cast<float>(r.left()), static_cast<float>(r.top()), static_cast<float>(r.right()),
                   static_cast<float>(r.bottom()), 0, false);
    }
    // With rectW 20, factor 2, x0 10 and 10 pixels per mm, the segment starts at (40 + 10) * 10 =
    // 500.
    const double links = kxp::Round((rectW * faktorRechts + x0) * s.pixProMMX);
    const double oben = kxp::Round((rectH * faktorOben + y0) * s.pixProMMY);
    const double breite = kxp::Round(w * s.pixProMMX);
    const double hoehe = kxp::Round(h * s.pixProMMY);
    return WMFPlay(s.dc, static_cast<qint32>(breite), static_cast<qint32>(hoehe), static_cast<qint32>(links),
                   static_cast<qint32>(oben));
}

// Answers in mm where the frame and the title block lie as seen from the segment's own corner, so
// a drawing can take them into account. On False both rectangles stay unchanged.
bool clsNetzWMF::BlattFlaechen(bool pdf, float x0, float y0, float rectW, float rectH, float faktorRechts,
                               float faktorOben, QRectF &rahmen, QRectF &schriftfeld)
{
    Seite s;
    if (pdf) {
        // Without a PDF page there is nothing to ask (and no warning: the output tells).
        const QPainter *dc = modDrucken::PdfSeite();
        if (!dc || !dc->isActive() || !InitPage_PDF(s))
            return false;
    } else if (!InitPage_Prn(s)) {
        return false;
    } else {
        x0 -= s.offsetX;
        y0 -= s.offsetY;
    }
    // As Segment places the first segment's corner.
    const QPointF ecke(rectW * faktorRechts + x0, rectH * faktorOben + y0);
    // With the corner at x = 50, a frame edge at x = 10 becomes -40.
    rahmen = s.RahmenBox(x0, y0).translated(-ecke);
    schriftfeld = s.SchriftfeldBox().translated(-ecke);
    return true;
}

bool clsNetzWMF::WMFToPrinter(float sngPrintWidthMM, float sngPrintHeightMM, float sngPrintX0MM, float sngPrintY0MM,
                              float sngRectWidthMM, float sngRectHeightMM, bool blnIsFirstSegment,
                              float sngOffsetRight_FaktorRaster, float sngOffsetTop_FaktorRaster)
{
    Seite s;
    // The && guarantees the order: Segment runs only with a Seite that InitPage_Prn has filled.
    return InitPage_Prn(s) &&
           Segment(s, sngPrintWidthMM, sngPrintHeightMM, sngPrintX0MM, sngPrintY0MM, sngRectWidthMM, sngRectHeightMM,
                   blnIsFirstSegment, sngOffsetRight_FaktorRaster, sngOffsetTop_FaktorRaster);
}

bool clsNetzWMF::WMFToPDF(float sngPrintWidthMM, float sngPrintHeightMM, float sngPrintX0MM, float sngPrintY0MM,
                          float sngRectWidthMM, float sngRectHeightMM, bool blnIsFirstSegment,
                          float sngOffsetRight_FaktorRaster, float sngOffsetTop_FaktorRaster)
{
    Seite s;
    return InitPage_PDF(s) &&
           Segment(s, sngPrintWidthMM, sngPrintHeightMM, sngPrintX0MM, sngPrintY0MM, sngRectWidthMM, sngRectHeightMM,
                   blnIsFirstSegment, sngOffsetRight_FaktorRaster, sngOffsetTop_FaktorRaster);
}

bool clsNetzWMF::Legende_Printer(short nPages, short intPage, const QString &strTitel)
{
    Seite s;
    if (!InitPage_Prn(s))
        return false;
    Legende(s, nPages, intPage, strTitel);
    // Ends the print document, so the legend has to come after the segments that belong to it.
    // Without a printer page this call is not reached.
    modDrucken::DruckerDokumentBeenden();
    return true;
}

bool clsNetzWMF::Legende_PDF(short nPages, short intPage, const QString &strTitel)
{
    QPainter *dc = modDrucken::PdfSeite();
    // No open page counts as success here and shows no message, unlike InitPage_PDF.
    if (!dc || !dc->isActive())
        return true;
    Seite s;
    s.dc = dc;
    s.pdf = true;
    // The page measures of this object's last segment.
    s.pixProMMX = m_pdfPixProMMX > 0 ? m_pdfPixProMMX : static_cast<float>(dc->device()->logicalDpiX()) * 0.03937f;
    s.pixProMMY = m_pdfPixProMMY > 0 ? m_pdfPixProMMY : static_cast<float>(dc->device()->logicalDpiY()) * 0.03937f;
    s.breite = modDrucken::PDFSeiteBreite();
    s.hoehe = modDrucken::PDFSeiteHoehe();
    Legende(s, nPages, intPage, strTitel);
    return true;
}

void clsNetzWMF::DrawRect_Prn(float sngX1, float sngY1, float sngX2, float sngY2, qint32 lngColor, bool blnFilled)
{
    Seite s;
    if (!InitPage_Prn(s))
        return;
    // The coordinates are passed on as given; the margins that Segment subtracts are not taken off
    // here.
    s.Rechteck(sngX1, sngY1, sngX2, sngY2, lngColor, blnFilled);
}

// ---- layer ---------------------------------------------------------------------------------

void clsNetzWMF::Layer_DrawLine(qint32 lngX0_Pix, qint32 lngY0_Pix, qint32 lngX1_Pix, qint32 lngY1_Pix,
                                float sngLineWidth, qint32 lngLineColor, qint32 lngLineStyle)
{
    QPainter *dc = hDC_Layer();
    if (!dc)
        return;
    // Pixels become layer units of 0.01 mm: at 96 dpi pixel 100 becomes about 2646, which the
    // layer's scale maps back to pixel 100.
    const auto ex = [this](qint32 p) { return RundenL(static_cast<float>(p * m_mmProPixX * 100.0f)); };
    const auto ey = [this](qint32 p) { return RundenL(static_cast<float>(p * m_mmProPixY * 100.0f)); };
    // The width grows with the cell height: 60 pixels at 96 dpi and line width 1 give 22.7,
    // rounded to 23 units or about 0.87 pixels. If it comes to 0, Qt draws a line one pixel wide.
    const double breite =
        kxp::Round(static_cast<float>(m_lngRectHeight_Pix * 0.01f * 10.0f / m_mmProPixY) * sngLineWidth);
    Qt::PenStyle stil = Qt::SolidLine;
    if (lngLineStyle == 1)
        stil = Qt::DashLine;
    else if (lngLineStyle == 2)
        stil = Qt::DotLine;
    else if (lngLineStyle == 5)
        stil = Qt::NoPen;
    // Save and restore keep this pen from affecting later drawing on the layer.
    dc->save();
    dc->setPen(QPen(QBrush(kxp::FarbeZuQColor(lngLineColor)), breite, stil, Qt::FlatCap, Qt::MiterJoin));
    dc->drawLine(QPointF(ex(lngX0_Pix), ey(lngY0_Pix)), QPointF(ex(lngX1_Pix), ey(lngY1_Pix)));
    dc->restore();
}

void clsNetzWMF::Layer_DrawCircle(qint32 lngX0_Pix, qint32 lngY0_Pix, qint32 lngRadius_Pix)
{
    QPainter *dc = hDC_Layer();
    if (!dc)
        return;
    const double x = RundenL(static_cast<float>(lngX0_Pix * m_mmProPixX * 100.0f));
    const double y = RundenL(static_cast<float>(lngY0_Pix * m_mmProPixY * 100.0f));
    // The vertical factor serves both directions, so the shape stays a circle in layer units even
    // if the two factors differ.
    const double r = kxp::Round(static_cast<float>(lngRadius_Pix * m_mmProPixY * 100.0f));
    dc->save();
    dc->setBrush(Qt::black);
    dc->drawEllipse(QRectF(x - r, y - r, 2 * r, 2 * r));
    dc->restore();
}
