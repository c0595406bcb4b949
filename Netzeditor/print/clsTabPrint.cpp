/*
 * Lays out and prints tables on A4 pages, with one set of millimetre drawing routines for both the
 * printer and the PDF engine. InitPrint chooses the target and measures the page, InitTable fixes
 * the columns, and PrintTable then opens a document or adds a page to the open one. Each row is
 * first set, which means choosing a font size and wrapping its cells, then measured, and only then
 * drawn or moved to the next page. Measuring uses the font currently on the page's painter, so it
 * needs an open page and a SetFont call before it.
 */
#include "clsTabPrint.h"
#include "clsPdfDruck.h"
#include "modDruckenPDF.h"
#include "modDrucken.h"

#include "Fehler.h"
#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modDruckerDienst.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QDate>
#include <QDir>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kxpgrid {

namespace {
const QString kZeilenende = QStringLiteral("\r\n");
// Cell lines stand 2 mm in from the column's sides; a line that needs it may come to 0.5 mm.
constexpr float kZellenRand = 2, kZellenMindestRand = 0.5f;
// A cell line too wide for its column is set smaller, down to this share of the table's size.
constexpr float kKleinsteSchrift = 0.7f;

// Red sits in the lowest byte, then green, then blue: 0x0000FF is pure red.
QColor Farbe(qint32 rgb) { return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF); }

// Expects a trimmed upper-case code; anything but R and C, the empty string included, is set left.
Qt::Alignment Ausrichtung(const QString &code)
{
    if (code == QLatin1String("R"))
        return Qt::AlignRight;
    if (code == QLatin1String("C"))
        return Qt::AlignHCenter;
    return Qt::AlignLeft;
}
} // namespace

clsTabPrint::clsTabPrint(QString strAnlage, QString strFirma)
    : m_strAnlage(std::move(strAnlage)), m_strFirma(std::move(strFirma))
{
}

clsTabPrint::~clsTabPrint()
{
    // A document begun is always ended, so that the file or print job is complete.
    if (m_blnDocOpen)
        EndDOC();
}

// Once this is called the version text is used even when it is empty, while an invalid date still
// gives the current day at printing time.
void clsTabPrint::KopfzeileDaten(const QString &strVersion, const QDate &datDatum)
{
    m_strVersion = strVersion;
    m_blnVersionGesetzt = true;
    m_datDatum = datDatum;
}

bool clsTabPrint::AusgabeBereit() const
{
    if (m_blnDestinationPrinter)
        return modDrucken::Drucker() != nullptr;
    return modDrucken::PDFGestartet();
}

// Gives nullptr while no page can be drawn on. The drawing methods then do nothing and the text
// measures return 0.
QPainter *clsTabPrint::Maler() const
{
    if (m_blnDestinationPrinter)
        return m_blnDocOpen ? modDrucken::DruckerSeite() : nullptr;
    return modDrucken::PDFEngine() ? modDrucken::PDFEngine()->Painter() : nullptr;
}

bool clsTabPrint::InitPrint(const QString &strInitPaperOrientation, bool blnDestinationPrinter,
                            const QString &strInitPDFFilename)
{
    // The target has to be stored before AusgabeBereit, which looks at it to decide whether to ask
    // for the printer or the PDF engine.
    m_strPDFFilename = strInitPDFFilename;
    m_blnDestinationPrinter = blnDestinationPrinter;
    // Only the first letter counts, so "quer" and "q" both give landscape.
    m_strPaperOrientation = strInitPaperOrientation.left(1).toUpper();
    if (!AusgabeBereit())
        return false;
    InitPage();
    m_blnInitialisiert = true;
    return true;
}

// Sets paper size, printable area, its offset from the paper's corner and the pixels per
// millimetre. All later positions are converted with these values.
void clsTabPrint::InitPage()
{
    const bool quer = m_strPaperOrientation == QLatin1String("Q");
    m_sngPapierBreite = quer ? 297.0f : 210.0f;
    m_sngPapierHoehe = quer ? 210.0f : 297.0f;
    if (m_blnDestinationPrinter) {
        QPagedPaintDevice *d = modDrucken::Drucker();
        if (!d)
            return;
        d->setPageSize(QPageSize(QPageSize::A4));
        d->setPageOrientation(quer ? QPageLayout::Landscape : QPageLayout::Portrait);
        // Read only after size and orientation are set, as the printable rectangle depends on
        // both.
        const QRectF druckbar = d->pageLayout().paintRect(QPageLayout::Millimeter);
        m_sngPrintWidth = static_cast<float>(druckbar.width());
        m_sngPrintHeight = static_cast<float>(druckbar.height());
        m_sngOffsetX = static_cast<float>(druckbar.left());
        m_sngOffsetY = static_cast<float>(druckbar.top());
        m_pxProMMX = d->logicalDpiX() / 25.4;
        m_pxProMMY = d->logicalDpiY() / 25.4;
    } else {
        const clsPdfDruck *pdf = modDrucken::PDFEngine();
        // At 600 dpi this gives 600 * 0.3937 / 10 = 23.622 pixels per millimetre.
        m_pxProMMX = static_cast<float>(pdf->AufloesungX() * 0.3937 / 10);
        m_pxProMMY = static_cast<float>(pdf->AufloesungY() * 0.3937 / 10);
        // A PDF has no unprintable edge, so 5 mm is kept on each side: A4 portrait leaves 200 x
        // 287 mm.
        m_sngOffsetX = 5;
        m_sngOffsetY = 5;
        m_sngPrintWidth = m_sngPapierBreite - 10;
        m_sngPrintHeight = m_sngPapierHoehe - 10;
    }
}

// Needs InitPrint first, because the columns are placed with the offset and width measured there.
// asngInitBreite must hold a width for each column, else at() throws; only an extended last column
// does without one. Titles and title alignments may be shorter lists and are then filled with
// empty strings.
bool clsTabPrint::InitTable(int intInitSpalten, const std::vector<float> &asngInitBreite,
                            const QStringList &astrInitTitel, const QStringList &astrInitTitelAlign,
                            bool blnExtendLastCol)
{
    if (!m_blnInitialisiert) {
        kxp::MsgBox(QStringLiteral("Programm-Fehler:\r\nDie Druck-Funktion wurde nicht initialisiert!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return false;
    }
    m_intSpalten = intInitSpalten;
    m_spalten.assign(static_cast<size_t>(std::max(0, intInitSpalten)), {});
    // L lies 10 mm from the paper's left edge whatever the offset is, and R leaves the same
    // distance on the right of the printable width. With the PDF offset of 5 mm on A4 portrait, L
    // is 5 and R is 195.
    const float L = 10 - m_sngOffsetX;
    const float R = m_sngPrintWidth - L;
    float x = L;
    for (int i = 0; i < intInitSpalten; ++i) {
        udtTabSpalte &s = m_spalten[static_cast<size_t>(i)];
        const bool letzte = i == intInitSpalten - 1;
        // An extended last column ends 1 mm before R. With L = 5, R = 195 and two columns of 40
        // and 60 mm before it, it starts at 105 and becomes 195 - 105 - 1 = 89 mm wide.
        s.sngBreite = letzte && blnExtendLastCol ? R - x - 1 : asngInitBreite.at(static_cast<size_t>(i));
        s.sngX = x;
        x += s.sngBreite;
        s.strTitel = astrInitTitel.value(i);
        s.strTitelAlign = astrInitTitelAlign.value(i).trimmed().toUpper();
    }
    return true;
}

double clsTabPrint::Px(float mm, bool x) const { return std::nearbyint(mm * (x ? m_pxProMMX : m_pxProMMY)); }

// The printer's painter starts at the printable area, the PDF page at the paper's corner.
double clsTabPrint::PunktX(float x) const { return Px(m_blnDestinationPrinter ? x : x + m_sngOffsetX, true); }
double clsTabPrint::PunktY(float y) const { return Px(m_blnDestinationPrinter ? y : y + m_sngOffsetY, false); }

// Leaves the font on the page's painter, where TextBreite and TextHoehe pick it up. Code that
// measures after something else was printed has to set its font again.
void clsTabPrint::SetFont(float sngFontSize, bool blnBold)
{
    QPainter *p = Maler();
    if (!p)
        return;
    QFont f(QStringLiteral("Arial"));
    // The same nominal size comes out differently on the two targets: 10 is 8 pt on the printer
    // and 10 pt in the PDF. The PDF takes whole points only, so 9.5 becomes 10.
    if (m_blnDestinationPrinter)
        f.setPointSizeF(0.8 * sngFontSize);
    else
        f.setPointSize(static_cast<int>(std::floor(sngFontSize + 0.5f)));
    f.setBold(blnBold);
    p->setFont(f);
    p->setBackgroundMode(Qt::TransparentMode);
}

// Measures with the painter's current font on its own device, so that the pixels match m_pxProMMX.
// Without a page the result is 0 and any text seems to fit.
float clsTabPrint::TextBreite(const QString &s) const
{
    QPainter *p = Maler();
    if (!p)
        return 0;
    return static_cast<float>(QFontMetricsF(p->font(), p->device()).horizontalAdvance(s) / m_pxProMMX);
}

// The height belongs to the font and not to the text, so an empty line is as tall as a full one.
float clsTabPrint::TextHoehe(const QString &s) const
{
    Q_UNUSED(s);
    QPainter *p = Maler();
    if (!p)
        return 0;
    return static_cast<float>(QFontMetricsF(p->font(), p->device()).height() / m_pxProMMY);
}

// An empty string has no height, but empty lines inside a text count: "a", CR LF, CR LF, "b" is
// three lines high.
float clsTabPrint::MultilineHoehe(const QString &s) const
{
    if (s.isEmpty())
        return 0;
    float h = 0;
    for (const QString &teil : s.split(kZeilenende))
        h += TextHoehe(teil);
    return h;
}

// With True only the document flag is set for the printer, while the PDF file is created and its
// first page begun. With False the document has to be open already. Nothing is drawn here; header,
// footer and titles come from PrintTableSeiten.
bool clsTabPrint::NewPage(bool blnOpenNewDoc)
{
    if (m_blnDestinationPrinter) {
        // The print job begins with the first output.
        if (blnOpenNewDoc) {
            m_blnDocOpen = true;
            return true;
        }
        QPagedPaintDevice *d = modDrucken::Drucker();
        return d && d->newPage();
    }
    clsPdfDruck *pdf = modDrucken::PDFEngine();
    if (!pdf)
        return false;
    // The engine takes the full paper size in pixels, without the 5 mm edge: A4 portrait is 4961 x
    // 7016.
    const int b = static_cast<int>(std::floor(m_sngPapierBreite * m_pxProMMX + 0.5));
    const int h = static_cast<int>(std::floor(m_sngPapierHoehe * m_pxProMMY + 0.5));
    if (blnOpenNewDoc) {
        if (m_strPDFFilename.isEmpty())
            m_strPDFFilename = QDir(kxp::GlobalePfade().strDatenOrdner).filePath(QStringLiteral("TestTAB.pdf"));
        // An old file of that name is removed first; if that fails, as it can while a viewer holds
        // the file, no document is begun.
        if (!kxp::DateiLoeschen(m_strPDFFilename) || !pdf->DokumentBeginnen(m_strPDFFilename)) {
            kxp::MsgBox(QStringLiteral("Die Datei \r\n") + m_strPDFFilename +
                            QStringLiteral("\r\nkonnte nicht erstellt werden!\r\n\r\n"
                                           "Prüfen Sie, ob das Dokument evtl. noch geöffnet ist."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
            return false;
        }
        // Set before the first page is begun, so that the destructor still ends the document if
        // that page fails.
        m_blnDocOpen = true;
        return pdf->SeiteBeginnen(b, h);
    }
    pdf->SeiteBeenden();
    return pdf->SeiteBeginnen(b, h);
}

void clsTabPrint::EndDOC()
{
    // From here on the next PrintTable opens a new document instead of adding a page.
    m_blnDocOpen = false;
    if (m_blnDestinationPrinter) {
        modDrucken::DruckerDokumentBeenden();
        return;
    }
    if (clsPdfDruck *pdf = modDrucken::PDFEngine()) {
        pdf->SeiteBeenden();
        pdf->DokumentBeenden();
    }
}

// Takes two opposite corners, not a width and height. With y0 equal to y1 the frame collapses to a
// horizontal line, which is how the rules under the header and above the footer are drawn.
void clsTabPrint::DrawRect_(float x0, float y0, float x1, float y1, qint32 color, bool blnFillRect)
{
    QPainter *p = Maler();
    if (!p)
        return;
    const QRectF r(QPointF(PunktX(x0), PunktY(y0)), QPointF(PunktX(x1), PunktY(y1)));
    p->save();
    if (blnFillRect) {
        p->fillRect(r, Farbe(color));
    } else {
        p->setPen(QPen(Farbe(color), 1));
        p->setBrush(Qt::NoBrush);
        p->drawRect(r);
    }
    p->restore();
}

// Prints one line at the top of its box. The painter's pen and clip are restored afterwards, but
// the font stays set, and PrintMultilineAt and PrintFusszeile measure with it after the call.
void clsTabPrint::PrintAt(QString S, float X, float Y, float w, float h, float sngFontSize, bool blnBold,
                          const QString &strAlign)
{
    QPainter *p = Maler();
    if (!p)
        return;
    // Must come before the text is shortened, since the shortening measures with this font.
    SetFont(sngFontSize, blnBold);
    // A text wider than its box keeps its beginning and ends in "…".
    if (w > 0)
        S = kxp::ZeileEinpassen(S, [this](const QString &t) { return static_cast<double>(TextBreite(t)); }, w);
    // A height of 0 asks for a box of one line plus a fifth.
    if (h == 0)
        h = 1.2f * TextHoehe(S);
    const QRectF box(PunktX(X), PunktY(Y), Px(w, true), Px(h, false));
    p->save();
    p->setPen(Qt::black);
    // Intersecting keeps a clip that is already set, such as the one PrintTableSeiten uses to cut
    // a row at the page's lower limit.
    p->setClipRect(box, Qt::IntersectClip);
    p->drawText(box, static_cast<int>(Ausrichtung(strAlign.trimmed().toUpper()) | Qt::AlignTop), S);
    p->restore();
}

// Here h is the box height of each single line, not of the whole block. The lines follow each
// other at the font's height, and an empty line still moves y down.
void clsTabPrint::PrintMultilineAt(const QString &S, float X, float Y, float w, float h, float sngFontSize,
                                   bool blnBold, const QString &strAlign)
{
    SetFont(sngFontSize, blnBold);
    float y = Y;
    for (const QString &zeile : S.split(kZeilenende)) {
        PrintAt(zeile, X, y, w, h, sngFontSize, blnBold, strAlign);
        y += TextHoehe(zeile);
    }
}

void clsTabPrint::PrintKopfzeile()
{
    const float L = 10 - m_sngOffsetX;
    const float R = m_sngPrintWidth - L;
    // T lies 15 mm below the paper's top edge. The closing rule at T + 10 is therefore 25 mm down,
    // 2 mm above the page top of 27 mm that PrintTableSeiten hands to StartNewPage.
    const float T = 15 - m_sngOffsetY;
    const QString version = m_blnVersionGesetzt ? m_strVersion
                            : kxpgrid::ErrPtnr()  ? kxpgrid::ErrPtnr()->VersionInfo()
                                                  : QString();
    const QDate datum = m_datDatum.isValid() ? m_datDatum : QDate::currentDate();
    PrintAt(kxp::AppTitel() + QStringLiteral(", Version ") + version, L, T + 2, 100, 10, 10, true,
            QStringLiteral("L"));
    PrintAt(datum.toString(QStringLiteral("dd.MM.yyyy")), R - 50, T + 1, 50, 10, 8, true,
            QStringLiteral("R"));
    PrintAt(m_strFirma, R - 100, T + 5, 100, 10, 8, true, QStringLiteral("R"));
    bool vorhanden = false;
    const QString projekt = modDrucken::DeckblattProjektname(vorhanden);
    if (vorhanden) {
        PrintAt(QStringLiteral("Projekt: "), 60, T + 1, 150, 10, 8, true, QStringLiteral("L"));
        PrintAt(projekt, 80, T + 1, 150, 10, 8, true, QStringLiteral("L"));
    }
    PrintAt(QStringLiteral("Anlage: "), 60, T + 5, 80, 10, 8, true, QStringLiteral("L"));
    PrintAt(m_strAnlage, 80, T + 5, 80, 10, 8, true, QStringLiteral("L"));
    DrawRect_(L, T + 10, R, T + 10, 0, false);
}

void clsTabPrint::PrintFusszeile(int intSeite)
{
    const float L = 10 - m_sngOffsetX;
    const float R = m_sngPrintWidth - L;
    const float B = m_sngPrintHeight;
    const float h1 = TextHoehe(m_strFusszeile);
    PrintAt(m_strFusszeile, L, B - h1 - 5, 200, 10, 10, true, QStringLiteral("L"));
    // Measured again because PrintAt has put its own font on the painter; the rule is placed 1 mm
    // above the text by this height.
    const float h2 = TextHoehe(m_strFusszeile);
    const QString seite = QStringLiteral("Seite ") + QString::number(intSeite);
    const float h3 = TextHoehe(seite);
    PrintAt(seite, R - 60, B - h3 - 5, 60, 10, 10, false, QStringLiteral("R"));
    DrawRect_(L, B - h2 - 6, R, B - h2 - 6, 0, false);
}

// Example for a column of 30 mm, whose usual box is 26 mm: a text of 28 mm lacks 2 mm. Set left,
// the right margin gives its 1.5 mm first and the left one 0.5 mm, so sngRand is 1.5. Set right,
// sngRand is 0.5 and the right margin stays at 1.5. Centred, both margins become 1. A text over 29
// mm keeps the 26 mm box.
void clsTabPrint::ZellenRand(float sngSpalte, float sngText, const QString &strAlign, float &sngRand,
                             float &sngBreite)
{
    sngRand = kZellenRand;
    sngBreite = sngSpalte - 2 * kZellenRand;
    const float fehlt = sngText - sngBreite;
    if (fehlt <= 0 || sngText > sngSpalte - 2 * kZellenMindestRand)
        return;
    // The margin away from the alignment gives way first, so that the line keeps the edge of the
    // other lines of its column; a centred line takes from both.
    const float nachgeben = kZellenRand - kZellenMindestRand;
    float links = 0;
    if (strAlign == QLatin1String("C"))
        links = fehlt / 2;
    else if (strAlign == QLatin1String("R"))
        links = std::min(fehlt, nachgeben);
    else
        links = std::max(0.0f, fehlt - nachgeben);
    sngRand = kZellenRand - links;
    sngBreite = sngText;
}

namespace {
// The smallest size a cell may be set in: whole points below the table's size, down to 70 %.
float KleinsteZellenSchrift(float sngFontSize)
{
    // A size of 9 gives 7, because 6 would be below 70 % of 9, which is 6.3.
    float g = sngFontSize;
    while (g - 1 >= kKleinsteSchrift * sngFontSize)
        g -= 1;
    return g;
}
} // namespace

// Works in two passes: the first decides at the smallest size what must stay on one line, the
// second lowers the size until those pieces fit. It leaves the last size tried on the painter, so
// the caller has to set the returned one itself.
float clsTabPrint::ZellenSchrift(const QStringList &zeilen, float sngSpalte, float sngFontSize)
{
    const float platz = sngSpalte - 2 * kZellenMindestRand;
    const float kleinste = KleinsteZellenSchrift(sngFontSize);
    // What has to stand on one line: the line itself, or, when it fits at no size and so wraps,
    // each of its words.
    QStringList einzeilig;
    for (const QString &z : zeilen) {
        SetFont(kleinste, false);
        if (TextBreite(z) <= platz)
            einzeilig << z;
        else
            einzeilig << z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    // The size found for one piece is the starting size for the next and only goes down, so one
    // long line makes the whole cell smaller. If a line of 32 mm has 29 mm of room at size 10 and
    // measures 28.8 mm at 9, the cell is set in 9.
    float zelle = sngFontSize;
    for (const QString &z : einzeilig) {
        SetFont(zelle, false);
        if (TextBreite(z) <= platz)
            continue;
        // A single word that fits at no size leaves the cell's size as it was; ZelleSetzen breaks
        // it later.
        for (float g = zelle - 1; g >= kleinste; g -= 1) {
            SetFont(g, false);
            if (TextBreite(z) <= platz) {
                zelle = g;
                break;
            }
        }
    }
    return zelle;
}

// Turns a cell's text into finished lines without drawing. An empty text gives one empty line, so
// each cell has at least one entry.
clsTabPrint::udtZelle clsTabPrint::ZelleSetzen(const QString &strText, float sngSpalte, float sngFontSize)
{
    udtZelle zelle;
    const QStringList eigene = strText.split(kZeilenende);
    zelle.sngSchrift = ZellenSchrift(eigene, sngSpalte, sngFontSize);
    // ZellenSchrift has been trying sizes, so the chosen one must be back on the painter before
    // the wrapping below measures with it.
    SetFont(zelle.sngSchrift, false);
    const auto breite = [this](const QString &t) { return static_cast<double>(TextBreite(t)); };
    // A line that fits with the narrow margins stays whole; a wider one wraps within the usual
    // margins, and only a single word takes the narrow ones where it needs them. A word wider than
    // even that breaks after its hyphens, or where it must, so that no part of a cell is left out;
    // its line then wraps within the narrow margins.
    const float platz = sngSpalte - 2 * kZellenMindestRand;
    for (const QString &z : eigene) {
        const QStringList woerter = z.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (TextBreite(z) <= platz)
            zelle.zeilen << z;
        else if (std::any_of(woerter.begin(), woerter.end(), [&](const QString &w) { return breite(w) > platz; }))
            zelle.zeilen << kxp::TextGanzUmbrechen(z, breite, platz);
        else
            zelle.zeilen << kxp::ZeileUmbrechen(z, breite, sngSpalte - 2 * kZellenRand, platz);
    }
    return zelle;
}

// Sets one cell for each column, in column order, which Zeile relies on when it indexes the
// result. The title row takes its texts from the columns and ignores zellen.
std::vector<clsTabPrint::udtZelle> clsTabPrint::ZeileSetzen(const QStringList &zellen, bool titel,
                                                            float sngFontSize)
{
    std::vector<udtZelle> gesetzt;
    gesetzt.reserve(m_spalten.size());
    for (int c = 0; c < m_intSpalten; ++c) {
        const udtTabSpalte &s = m_spalten[static_cast<size_t>(c)];
        gesetzt.push_back(ZelleSetzen(titel ? s.strTitel : zellen.value(c), s.sngBreite, sngFontSize));
    }
    return gesetzt;
}

// Measures at the table's size even for cells set smaller, because Zeile places the lines of all
// cells at that one pitch. At 4 mm a line, a row whose tallest cell has three lines is 3 * 4 + 2 =
// 14 mm high, and a row of empty cells still gets one line, 6 mm.
float clsTabPrint::ZeilenHoehe(const std::vector<udtZelle> &zellen, float sngFontSize)
{
    SetFont(sngFontSize, false);
    float h = TextHoehe(QStringLiteral("XXXX"));
    for (const udtZelle &z : zellen)
        h = std::max(h, MultilineHoehe(z.zeilen.join(kZeilenende)));
    return h + 2;
}

// Draws a row that is already set and measured. lineH must be the line height at the table's font
// size, the same that h was worked out with, or the lines leave their frame.
void clsTabPrint::Zeile(float y, float h, float lineH, const std::vector<udtZelle> &zellen, bool titel,
                        const QStringList &align)
{
    for (int c = 0; c < m_intSpalten; ++c) {
        const udtTabSpalte &s = m_spalten[static_cast<size_t>(c)];
        // The grey ground goes first, since it would cover the frame and the text.
        if (titel)
            DrawRect_(s.sngX, y, s.sngX + s.sngBreite, y + h, 220 | (220 << 8) | (220 << 16), true);
        DrawRect_(s.sngX, y, s.sngX + s.sngBreite, y + h, 0, false);
        const QString code = titel ? s.strTitelAlign : align.value(c);
        // ZellenRand and PrintAt should see the same code, so anything other than exactly C or R
        // is turned into L here.
        const QString a = code == QLatin1String("C") || code == QLatin1String("R") ? code : QStringLiteral("L");
        const udtZelle &zelle = zellen.at(static_cast<size_t>(c));
        for (int k = 0; k < zelle.zeilen.size(); ++k) {
            // The cell before may have left another size on the painter, and the margins depend on
            // this cell's width of text.
            SetFont(zelle.sngSchrift, false);
            const float text = TextBreite(zelle.zeilen.at(k));
            float rand = 0, breite = 0;
            ZellenRand(s.sngBreite, text, a, rand, breite);
            // The text starts 1 mm below the frame, half of the 2 mm ZeilenHoehe adds. With lineH
            // 4 the third line stands at y + 9. The box is a fifth taller than the pitch so that
            // the clip in PrintAt leaves room below the line.
            PrintAt(zelle.zeilen.at(k), s.sngX + rand, y + 1 + k * lineH, breite, 1.2f * lineH, zelle.sngSchrift,
                    false, a);
        }
    }
}

// Can be called several times for one document: with blnCloseDoc false it stays open, and the next
// table starts on a new page of it.
bool clsTabPrint::PrintTable(float sngYStart, float sngYEnde, float sngFontSize, const TabZeilen &astrData,
                             const QStringList &astrAlign, const QStringList &astrRowCode, bool blnCloseDoc)
{
    Q_UNUSED(astrRowCode);
    if (!m_blnInitialisiert || !AusgabeBereit())
        return false;
    // The printer is measured again just before a new job, as Drucker() may have changed since
    // InitPrint. Within an open job the page setup is left alone.
    if (m_blnDestinationPrinter && !m_blnDocOpen)
        InitPage();
    if (!NewPage(!m_blnDocOpen))
        return false;
    try {
        if (!PrintTableSeiten(sngYStart, sngYEnde, sngFontSize, astrData, astrAlign))
            return false;
    } catch (const kxp::KxpFehler &e) {
        kxp::MsgBox(QStringLiteral("Fehler in der Funktion 'PrintTable'!\r\n") + QString::number(e.number()) +
                        QStringLiteral(" ") + e.info().Description,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        // The document is ended here so that no half-written file stays open.
        EndDOC();
        return false;
    }
    if (blnCloseDoc)
        EndDOC();
    return true;
}

// Expects PrintTable to have started the first page. Each turn of the loop either prints a row or
// part of one, or moves on to a new page and tries the same row again. Page numbers start at 1
// with each call.
bool clsTabPrint::PrintTableSeiten(float sngYStart, float sngYEnde, float sngFontSize, const TabZeilen &astrData,
                                   const QStringList &astrAlign)
{
    static const QString quelle = QStringLiteral("clsTabPrint.PrintTable");
    const float sngPageTop = 27 - m_sngOffsetY;
    const float sngPageLeft = 10 - m_sngOffsetX;
    int seite = 1;
    // Says that a page has been started but its header, footer and title row are still to be
    // drawn.
    bool neueSeite = true;
    // True while a page holds only its title row. A row too tall there would not gain by moving
    // on, so it is split instead; without this flag the loop would open pages without end.
    bool seiteOhneZeile = false;
    float y = sngYStart;
    // The lines of a row taller than a page that are still to come on the next page.
    std::vector<udtZelle> rest;
    // r moves on only when a row is completely printed, so a moved or split row is met again on
    // the next page. With no rows the loop draws nothing, not even the header.
    for (size_t r = 0; r < astrData.size();) {
        // Checked before anything of the row is drawn. Cells beyond the last column are accepted
        // and ignored.
        if (astrData[r].size() < m_intSpalten)
            kxp::RaiseIndexAusserhalb(quelle);
        if (neueSeite) {
            PrintKopfzeile();
            PrintFusszeile(seite);
            if (StartNewPage)
                StartNewPage(seite, sngPageTop, sngPageLeft);
            // Rows start at sngYStart on each page, whatever StartNewPage has drawn.
            y = sngYStart;
            SetFont(sngFontSize, false);
            const float lineH = TextHoehe(QStringLiteral("XXXX"));
            const std::vector<udtZelle> titel = ZeileSetzen({}, true, sngFontSize);
            const float hT = ZeilenHoehe(titel, sngFontSize);
            Zeile(y, hT, lineH, titel, true, {});
            y += hT;
            ++seite;
            neueSeite = false;
            seiteOhneZeile = true;
        }
        // The remainder of a split row is already wrapped and sized, so it is taken as it is and
        // only its height is worked out anew.
        std::vector<udtZelle> zellen = rest.empty() ? ZeileSetzen(astrData[r], false, sngFontSize) : rest;
        rest.clear();
        float H = ZeilenHoehe(zellen, sngFontSize);
        SetFont(sngFontSize, false);
        const float lineH = TextHoehe(QStringLiteral("XXXX"));
        // A row that would end exactly on sngYEnde also counts as too tall: y 250 and H 10 do not
        // fit when sngYEnde is 260.
        const bool zuHoch = y + H >= sngYEnde;
        if (zuHoch && !seiteOhneZeile) {
            // The row goes whole to the next page.
            neueSeite = true;
            if (!NewPage(false))
                return false;
            // No remainder is lost here: one exists only at the start of a new page, where
            // seiteOhneZeile is true and this branch is not taken.
            continue;
        }
        QPainter *p = Maler();
        if (zuHoch) {
            // A row that fits on no page: the lines that fit here, the others on the next page.
            // At least one line goes on each page, so the table always comes to an end.
            qsizetype zeilen = 1;
            for (const udtZelle &z : zellen)
                zeilen = std::max(zeilen, z.zeilen.size());
            // The 2 mm are the space above and below the lines. With 42 mm left and 4 mm a line,
            // 10 lines fit.
            const auto passen = static_cast<qsizetype>(std::floor((sngYEnde - y - 2) / lineH));
            // At least one line is held back for the next page unless the row has only one. Of 25
            // lines with room for 10, the pages take 10, 10 and 5; the last 5 need 22 mm and go
            // the normal way, so further rows can follow below them.
            const qsizetype hier = std::clamp<qsizetype>(passen, 1, std::max<qsizetype>(1, zeilen - 1));
            if (hier < zeilen) {
                rest = zellen;
                // All cells are cut at the same line number. A cell with fewer lines has an empty
                // list left over and appears on the next page as an empty frame.
                for (size_t c = 0; c < zellen.size(); ++c) {
                    zellen[c].zeilen = zellen[c].zeilen.mid(0, hier);
                    rest[c].zeilen = rest[c].zeilen.mid(hier);
                }
            }
            // Keeps the frame within the room left, even when the one line that must be printed is
            // taller.
            H = std::min(static_cast<float>(hier) * lineH + 2, std::max(0.0f, sngYEnde - y));
            // A single line taller than the room left is cut at sngYEnde.
            if (p) {
                p->save();
                // The extra pixel keeps a frame line lying exactly on the limit inside the clip.
                p->setClipRect(QRectF(0, 0, PunktX(m_sngPrintWidth) + 1, PunktY(sngYEnde) + 1));
            }
        }
        Zeile(y, H, lineH, zellen, false, astrAlign);
        // Removes the clip before NewPage, so that the next page's header and footer are not cut
        // by it.
        if (zuHoch && p)
            p->restore();
        y += H;
        if (rest.empty())
            ++r;
        seiteOhneZeile = false;
        // After a piece that filled the page, the remainder or the next row needs a new one. The
        // check on r avoids an empty page after the last row.
        if (zuHoch && r < astrData.size()) {
            neueSeite = true;
            if (!NewPage(false))
                return false;
        }
    }
    return true;
}

} // namespace kxpgrid
