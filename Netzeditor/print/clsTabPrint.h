#pragma once
// The table printer: prints tables page by page on the program's printer or into a PDF file
// through the running PDF engine. Every page it starts gets the header line (program and version,
// date, firm, project, plan), the footer (a caller's text and the page number) and the column
// title row. All positions are millimetres from the top-left corner of the printable area.
#include "KXPGrid4_export.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace kxpgrid {

// The cells of a table, row by row: element [row][column]; a cell may hold CR LF separated lines.
using TabZeilen = std::vector<QStringList>;

class KXPGRID4_EXPORT clsTabPrint {
public:
    // Plan name and firm printed in the header line.
    explicit clsTabPrint(QString strAnlage = QString(), QString strFirma = QString());
    ~clsTabPrint();
    clsTabPrint(const clsTabPrint &) = delete;
    clsTabPrint &operator=(const clsTabPrint &) = delete;

    // The version text and the date of the header line; by default the error partner's version
    // and today.
    void KopfzeileDaten(const QString &strVersion, const QDate &datDatum);

    // "Q" landscape, anything else portrait; on the program's current printer (True) or into the
    // PDF file. False when no printer is installed, or for PDF when the engine does not run.
    bool InitPrint(const QString &strInitPaperOrientation, bool blnDestinationPrinter,
                   const QString &strInitPDFFilename);
    // The column layout from 10 mm from the left paper edge; the last column takes the rest of the
    // printable width with blnExtendLastCol. Without InitPrint: a message and False.
    bool InitTable(int intInitSpalten, const std::vector<float> &asngInitBreite, const QStringList &astrInitTitel,
                   const QStringList &astrInitTitelAlign, bool blnExtendLastCol);
    void InitFusszeile(const QString &strText) { m_strFusszeile = strText; }
    // Prints the rows (astrData[row][column], cells may hold CR LF lines) between sngYStart and
    // sngYEnde of each page, starting on a new page; closes the document with blnCloseDoc. A cell
    // line too wide for its column wraps at blanks, and the row is as tall as its tallest cell; a
    // row that does not fit below the last one goes whole to the next page. A row taller than a
    // page is continued on the next pages, line by line.
    bool PrintTable(float sngYStart, float sngYEnde, float sngFontSize, const TabZeilen &astrData, const QStringList &astrAlign,
                    const QStringList &astrRowCode, bool blnCloseDoc);
    // Opens the document (True) or starts the next page (False).
    bool NewPage(bool blnOpenNewDoc);
    void EndDOC();

    float PrintWidth() const { return m_sngPrintWidth; }
    float PrintHeight() const { return m_sngPrintHeight; }

    // Drawing operations in millimetres.
    void DrawRect_(float x0, float y0, float x1, float y1, qint32 color, bool blnFillRect);
    void PrintAt(QString S, float X, float Y, float w, float h, float sngFontSize, bool blnBold,
                 const QString &strAlign);
    void PrintMultilineAt(const QString &S, float X, float Y, float w, float h, float sngFontSize, bool blnBold,
                          const QString &strAlign);
    void PrintKopfzeile();

    // Raised on every page PrintTable starts, after header and footer and before the title row:
    // page number, page top and page left in mm.
    std::function<void(int intPageNo, float sngPageTop, float sngPageLeft)> StartNewPage;

private:
    struct udtTabSpalte {
        float sngBreite = 0;
        float sngX = 0;
        QString strTitel;
        QString strTitelAlign;
    };
    bool AusgabeBereit() const;
    void InitPage();
    void SetFont(float sngFontSize, bool blnBold);
    double Px(float mm, bool x) const; // length in device pixels
    double PunktX(float x) const;
    double PunktY(float y) const;
    float TextBreite(const QString &s) const;
    float TextHoehe(const QString &s) const;
    float MultilineHoehe(const QString &s) const;
    // The left margin and the width of the box of one cell line of width sngText with alignment
    // strAlign ("L", "C", "R"): 2 mm in from both sides of the column. A line too wide for that
    // which still fits with 0.5 mm a side gets the room it needs, so that it is not cut; anything
    // wider keeps the 2 mm box and is cut to it.
    static void ZellenRand(float sngSpalte, float sngText, const QString &strAlign, float &sngRand,
                           float &sngBreite);
    // The font size of a cell's lines: the table's size, or, when a line does not fit the column
    // with the narrow margins, the largest size a whole point at a time smaller, down to 70 %, at
    // which every line that can fit does so. A line too wide even at the smallest size wraps at
    // its blanks; then its words are what must fit.
    float ZellenSchrift(const QStringList &zeilen, float sngSpalte, float sngFontSize);
    // One cell as it is printed: its font size and its lines, each line too wide for the column
    // wrapped at blanks within the 2 mm margins; only a single word too wide for the column with
    // the narrow margins ends in "…".
    struct udtZelle {
        float sngSchrift = 0;
        QStringList zeilen;
    };
    udtZelle ZelleSetzen(const QString &strText, float sngSpalte, float sngFontSize);
    std::vector<udtZelle> ZeileSetzen(const QStringList &zellen, bool titel, float sngFontSize);
    // The height of a set row: the tallest cell's lines at the table's line height, plus 1 mm
    // above and below.
    float ZeilenHoehe(const std::vector<udtZelle> &zellen, float sngFontSize);
    void Zeile(float y, float h, float lineH, const std::vector<udtZelle> &zellen, bool titel,
               const QStringList &align);
    bool PrintTableSeiten(float sngYStart, float sngYEnde, float sngFontSize, const TabZeilen &astrData,
                          const QStringList &astrAlign);
    void PrintFusszeile(int intSeite);
    QPainter *Maler() const;

    QString m_strAnlage;
    QString m_strFirma;
    QString m_strVersion;
    bool m_blnVersionGesetzt = false;
    QDate m_datDatum;
    QString m_strPDFFilename;
    int m_intSpalten = 0;
    std::vector<udtTabSpalte> m_spalten;
    QString m_strPaperOrientation = QStringLiteral("1");
    QString m_strFusszeile;
    bool m_blnInitialisiert = false;
    bool m_blnDestinationPrinter = true;
    float m_sngPrintWidth = 0, m_sngPrintHeight = 0;
    float m_sngPapierBreite = 0, m_sngPapierHoehe = 0;
    float m_sngOffsetX = 0, m_sngOffsetY = 0;
    double m_pxProMMX = 1, m_pxProMMY = 1;
    bool m_blnDocOpen = false;
};

} // namespace kxpgrid
