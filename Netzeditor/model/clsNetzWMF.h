#pragma once
// The page recorder of every drawing sheet (a section of the network diagram, a page of a board
// circuit diagram, a board layout plan): one drawing is recorded, then put out onto the printer
// page or the current PDF page as one segment of the page, into any painter, into an SVG file,
// a picture or the clipboard. A second recording, the layer, takes line work and dots in 0.01 mm
// so that thin lines keep their place and width when the drawing is scaled up to printer or PDF
// resolution; every output plays the main recording first and the layer over it. The same object
// draws the page frame of the first segment and the title block of the sheet.
//
// Units: a recording made by WMFCreate counts in reference pixels; one made by WMFCreate_MMScale
// and the layer count in 0.01 mm. Millimetres per reference pixel come from the reference device
// passed at creation (its size in mm over its size in pixels), or are those of a 96 dpi screen.
// Printer page positions are millimetres from the paper's edges (the printer's margins are
// subtracted); PDF page positions are millimetres from the page's top-left corner.
#include "KXPGrid4_export.h"
#include "clsNetzBildAufzeichnung.h"

#include <QFont>
#include <QRectF>
#include <QImage>
#include <QString>
#include <functional>
#include <memory>

class QPainter;
class QPaintDevice;

class KXPGRID4_EXPORT clsNetzWMF {
public:
    clsNetzWMF();
    virtual ~clsNetzWMF();
    clsNetzWMF(const clsNetzWMF &) = delete;
    clsNetzWMF &operator=(const clsNetzWMF &) = delete;

    // The object the network's section output creates; the factory can be replaced (nullptr
    // restores the default) and returns the one it replaces.
    using Fabrik = std::function<std::unique_ptr<clsNetzWMF>()>;
    static Fabrik SetzeFabrik(Fabrik f);
    static std::unique_ptr<clsNetzWMF> Erzeuge();

    // Discards any previous recording and starts one of the given size in reference pixels, one
    // logical unit per pixel, transparent background; with blnSecondLayer also the layer, whose
    // line widths scale with lngRectHeight_Pix. hUsedDc is the reference device (nullptr: a
    // 96 dpi screen). On failure: "Metafile-Create ist fehlgeschlagen!" and False.
    virtual bool WMFCreate(qint32 lngWMFWidth_Pix, qint32 lngWMFHeight_Pix, bool blnSecondLayer,
                           qint32 lngRectHeight_Pix, const QPaintDevice *hUsedDc);
    // A recording sized in millimetres: one logical unit is 0.01 mm; no layer.
    virtual bool WMFCreate_MMScale(float sngWMFWidth_MM, float sngWMFHeight_MM, const QPaintDevice *hUsedDc);
    // The "Arial" font of the main recording: height Int(sngFontSize x 0.35 / vertical mm per
    // pixel) logical units, at least 4.
    virtual void SetFont(float sngFontSize, bool blnBold);
    // The recording painters; nullptr while there is no open recording (or no layer).
    virtual QPainter *hdc();
    QPainter *hDC_Layer();
    // Ends the recording(s); outputs do it themselves.
    void WMFClose();
    // Ends and discards the recording(s); a second call does nothing.
    virtual void WMFDelete();
    // Plays the main recording and then the layer into the rectangle (lngX0, lngY0, width, height)
    // in the painter's units. False without a recording, or when a play failed (a layer that could
    // not be made counts as a failed play).
    bool WMFPlay(QPainter *lngDestDC, qint32 lngWidthPixel, qint32 lngHeightPixel, qint32 lngX0, qint32 lngY0);
    // The drawing as one SVG file of its true size ("x.wmf" and "x.emf" are written as "x.svg");
    // False when it cannot be written.
    bool WMFSaveAs(const QString &strFilename);
    bool EMFSaveAs(const QString &strFilename);
    // The file name the two members above write for strFilename.
    static QString SvgDateiname(const QString &strFilename);
    // The drawing rendered into a picture of its size in reference pixels (the arguments have no
    // effect); a null image without a recording.
    QImage WMFToPicture(qint32 lngWidth = 0, qint32 lngHeight = 0);
    // The drawing onto the clipboard as SVG and PNG.
    bool WMFToClipboard();

    // One segment onto the printer page (False without printer) or the current PDF page (False
    // with a warning without one): sngPrintWidthMM x sngPrintHeightMM at sngPrintX0MM +
    // sngRectWidthMM x sngOffsetRight_FaktorRaster, sngPrintY0MM + sngRectHeightMM x
    // sngOffsetTop_FaktorRaster; the first segment draws the page frame first. The result is
    // that of the play.
    virtual bool WMFToPrinter(float sngPrintWidthMM, float sngPrintHeightMM, float sngPrintX0MM, float sngPrintY0MM,
                              float sngRectWidthMM, float sngRectHeightMM, bool blnIsFirstSegment,
                              float sngOffsetRight_FaktorRaster, float sngOffsetTop_FaktorRaster);
    virtual bool WMFToPDF(float sngPrintWidthMM, float sngPrintHeightMM, float sngPrintX0MM, float sngPrintY0MM,
                          float sngRectWidthMM, float sngRectHeightMM, bool blnIsFirstSegment,
                          float sngOffsetRight_FaktorRaster, float sngOffsetTop_FaktorRaster);
    // Where the page frame and the title block of the printer page (pdf false) or the current PDF
    // page lie, in mm from the top left corner of a first segment placed with these arguments of
    // WMFToPrinter / WMFToPDF: the plan's labels keep inside the one and clear of the other. False
    // without that page.
    bool BlattFlaechen(bool pdf, float x0, float y0, float rectW, float rectH, float faktorRechts, float faktorOben,
                       QRectF &rahmen, QRectF &schriftfeld);
    // The title block of the sheet (190 x 38 mm, bottom right): sheet intPage of nPages titled
    // strTitel. On the printer it ends the print job; False without printer.
    virtual bool Legende_Printer(short nPages, short intPage, const QString &strTitel);
    // On the current PDF page, after a WMFToPDF of this object. True.
    virtual bool Legende_PDF(short nPages, short intPage, const QString &strTitel);
    // A box on the printer page, in mm from the printable area's corner.
    void DrawRect_Prn(float sngX1, float sngY1, float sngX2, float sngY2, qint32 lngColor, bool blnFilled);
    // A line into the layer (reference pixels; sngLineWidth in cell-height hundredths; style 1
    // dashed, 2 dotted, 5 invisible, anything else solid) and a filled black dot.
    void Layer_DrawLine(qint32 lngX0_Pix, qint32 lngY0_Pix, qint32 lngX1_Pix, qint32 lngY1_Pix, float sngLineWidth,
                        qint32 lngLineColor, qint32 lngLineStyle);
    void Layer_DrawCircle(qint32 lngX0_Pix, qint32 lngY0_Pix, qint32 lngRadius_Pix);

    // The recordings (nullptr when there is none) and their measures, for checks.
    const clsNetzBildAufzeichnung *Aufzeichnung() const { return m_haupt.get(); }
    const clsNetzBildAufzeichnung *Ebene() const { return m_ebene.get(); }
    // The picture frame in 0.01 mm: (0, 0, width mm x 100, height mm x 100).
    QRect Rahmen() const { return QRect(0, 0, m_lngBreiteMM * 100, m_lngHoeheMM * 100); }
    float MMproPixelX() const { return m_mmProPixX; }
    float MMproPixelY() const { return m_mmProPixY; }
    // Height of the font SetFont made last (0 before).
    int SchriftHoehe() const { return m_schriftHoehe; }

private:
    struct Seite; // one printer or PDF page and its measures
    // Closes and discards the recordings (what WMFDelete does, also from creation and destruction).
    void Verwerfen();
    bool Anlegen(qint32 breitePx, qint32 hoehePx, qint32 breiteMM, qint32 hoeheMM, bool ebene, bool mmEinheit);
    bool InitPage_Prn(Seite &s);
    bool InitPage_PDF(Seite &s);
    bool Segment(Seite &s, float w, float h, float x0, float y0, float rectW, float rectH, bool erstes,
                 float faktorRechts, float faktorOben);
    void Legende(Seite &s, short nPages, short intPage, const QString &strTitel);
    void Abspielen(QPainter &dc, const QRectF &ziel, bool &ok) const;

    std::unique_ptr<clsNetzBildAufzeichnung> m_haupt;
    std::unique_ptr<clsNetzBildAufzeichnung> m_ebene;
    std::unique_ptr<QPainter> m_dc;
    std::unique_ptr<QPainter> m_dcEbene;
    bool m_blnSecondLayer = false;
    bool m_offen = false;
    qint32 m_lngBreitePx = 0, m_lngHoehePx = 0;
    qint32 m_lngBreiteMM = 0, m_lngHoeheMM = 0;
    qint32 m_lngRectHeight_Pix = 0;
    float m_mmProPixX = 0, m_mmProPixY = 0;
    int m_schriftHoehe = 0;
    // Pixels per mm of the last PDF page, which the title block on that page uses.
    float m_pdfPixProMMX = 0, m_pdfPixProMMY = 0;
};
