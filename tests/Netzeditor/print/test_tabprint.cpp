// The table printer: paged tables into PDF and onto the printer, header line, footer, title row,
// the page-start event, aligned cells, long cell lines wrapped inside their cells, rows that move
// whole to the next page or, taller than a page, go on over the pages, several tables in one
// document, the default file and the failure messages.
#include "SeitenUmgebung.h"
#include "clsPdfDruck.h"
#include "clsTabPrint.h"
#include "modDruckenPDF.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

using kxpgrid::clsTabPrint;
using kxpgrid::TabZeilen;

struct Ereignis {
    int seite;
    float top, left;
    bool operator==(const Ereignis &o) const { return seite == o.seite && top == o.top && left == o.left; }
};

class TabPrintTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    kxpgrid::clsPdfDruck pdf;
    std::vector<Ereignis> ereignisse;

    void SetUp() override { seitentest::ProjektAnlegen(umgebung, {}); }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        seitentest::ProjektSchliessen();
    }
    // A printer set up as every caller does it: landscape, five columns, fixed version and date.
    void Einrichten(clsTabPrint &t, bool drucker, const QString &datei)
    {
        if (!drucker) {
            ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
        }
        t.KopfzeileDaten(QStringLiteral("4.2.1"), QDate(2024, 3, 5));
        t.StartNewPage = [this](int s, float top, float left) { ereignisse.push_back({s, top, left}); };
        ASSERT_TRUE(t.InitPrint(QStringLiteral("q"), drucker, datei));
        ASSERT_TRUE(t.InitTable(5, {50, 40, 75, 55, 40}, {"Nr", "Rechts", "Klein r", "Mitte\r\nzweizeilig", "Rest"},
                                {"l", " r ", "L", "c", "L"}, true));
        t.InitFusszeile(QStringLiteral("Leitung  Teilplan A"));
    }
    static TabZeilen Zeilen(int n, int ab = 1)
    {
        TabZeilen z;
        for (int i = ab; i < ab + n; ++i)
            z.push_back({QStringLiteral("Z%1").arg(i), QStringLiteral("R%1").arg(i), QStringLiteral("k%1").arg(i),
                         QStringLiteral("M%1").arg(i), QStringLiteral("E%1").arg(i)});
        return z;
    }
    static QString Text(const QString &datei, int seite)
    {
        return seitentest::Poppler(QStringLiteral("pdftotext"),
                                   {QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(seite),
                                    QStringLiteral("-l"), QString::number(seite), datei, QStringLiteral("-")});
    }
    static void Bilder(const QString &datei, const QString &name, int dpi = 50)
    {
        seitentest::Poppler(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-png"), datei,
                             KXP_AUSGABE(name)});
    }
};

// One word of a PDF page as the PDF text tool finds it, its box in mm from the paper's corner.
struct Wort {
    QString text;
    double x0, y0, x1, y1;
};

// The words of every page of a PDF file, page by page.
std::vector<std::vector<Wort>> Woerter(const QString &datei)
{
    const QString html =
        seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), datei, QStringLiteral("-")});
    static const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" "
                                                      "xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>"));
    std::vector<std::vector<Wort>> seiten;
    const QStringList teile = html.split(QStringLiteral("<page "));
    for (qsizetype i = 1; i < teile.size(); ++i) {
        std::vector<Wort> w;
        for (auto it = re.globalMatch(teile[i]); it.hasNext();) {
            const auto m = it.next();
            QString t = m.captured(5);
            t.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            const auto mm = [&m](int n) { return m.captured(n).toDouble() * 25.4 / 72.0; };
            w.push_back({t, mm(1), mm(2), mm(3), mm(4)});
        }
        seiten.push_back(std::move(w));
    }
    return seiten;
}

const Wort *Finde(const std::vector<Wort> &seite, const QString &text)
{
    for (const Wort &w : seite)
        if (w.text == text)
            return &w;
    return nullptr;
}

// The words inside a box, as lines top to bottom (words of one line within 0.5 mm of height).
QStringList TextZeilen(const std::vector<Wort> &seite, double x0, double x1, double y0, double y1)
{
    std::vector<Wort> drin;
    for (const Wort &w : seite)
        if (w.x0 >= x0 && w.x1 <= x1 && w.y0 >= y0 && w.y1 <= y1)
            drin.push_back(w);
    std::sort(drin.begin(), drin.end(), [](const Wort &a, const Wort &b) {
        return std::abs(a.y0 - b.y0) > 0.5 ? a.y0 < b.y0 : a.x0 < b.x0;
    });
    QStringList zeilen;
    double y = -100;
    for (const Wort &w : drin) {
        if (std::abs(w.y0 - y) > 0.5) {
            zeilen << w.text;
            y = w.y0;
        } else {
            zeilen.back() += QLatin1Char(' ') + w.text;
        }
    }
    return zeilen;
}

const QString kEllipse(QChar(0x2026));

// The branch table of the print areas: thirteen columns, the status column extended to the
// right margin (10 + 243 mm to 286 mm on the paper).
const std::vector<float> kZweigBreiten{59, 30, 15, 30, 20, 10, 12, 10, 12, 15, 15, 15, 25};
constexpr double kStatusLinks = 10 + 243, kStatusRechts = 286;

const QStringList kAlign{"L", "R", "r", "C", "c"};

TEST_F(TabPrintTest, ThreePdfPagesEachWithHeaderFooterEventAndTitleRow)
{
    const QString datei = KXP_AUSGABE("tabelle_drei_seiten.pdf");
    clsTabPrint t(QStringLiteral("Halle 1"), QStringLiteral("Elektro Muster GmbH"));
    Einrichten(t, false, datei);
    EXPECT_EQ(std::make_pair(t.PrintWidth(), t.PrintHeight()), std::make_pair(287.0f, 200.0f));
    TabZeilen daten = Zeilen(55);
    daten[3][2] = QStringLiteral("Ein sehr langer Zellentext, der weit ueber die Spalte hinausreicht und "
                                 "abgeschnitten wird");
    ASSERT_TRUE(t.PrintTable(25, 185, 10, daten, kAlign, QStringList(55, QString()), true));
    modDrucken::PDFBeenden();

    ASSERT_EQ(seitentest::Seitengroessen(datei), QStringList({"842 x 595", "842 x 595", "842 x 595"}));
    EXPECT_EQ(ereignisse, (std::vector<Ereignis>{{1, 22, 5}, {2, 22, 5}, {3, 22, 5}}));
    for (int s = 1; s <= 3; ++s) {
        SCOPED_TRACE(s);
        const QString text = Text(datei, s);
        for (const QString &erwartet : {QStringLiteral("kalvex pro, Version 4.2.1"), QStringLiteral("05.03.2024"),
                                        QStringLiteral("Elektro Muster GmbH"), QStringLiteral("Projekt:"),
                                        QStringLiteral("Neubau Halle"), QStringLiteral("Anlage:"),
                                        QStringLiteral("Halle 1"), QStringLiteral("Leitung  Teilplan A"),
                                        QStringLiteral("zweizeilig"), QStringLiteral("Seite %1").arg(s)})
            EXPECT_TRUE(text.simplified().contains(erwartet.simplified())) << erwartet.toStdString();
    }
    EXPECT_TRUE(Text(datei, 1).contains(QStringLiteral("Z1 ")));
    EXPECT_TRUE(Text(datei, 3).contains(QStringLiteral("Z55")));
    // The long text wraps inside its 75 mm column (10 + 90 to 10 + 165 mm on the paper).
    const std::vector<Wort> w1 = Woerter(datei).at(0);
    const Wort *z4 = Finde(w1, QStringLiteral("Z4")), *z5 = Finde(w1, QStringLiteral("Z5"));
    ASSERT_TRUE(z4 && z5);
    const QStringList lang = TextZeilen(w1, 100, 175, z4->y0 - 0.5, z5->y0 - 1);
    EXPECT_GE(lang.size(), 2) << lang.join('|').toStdString();
    EXPECT_EQ(lang.join(QLatin1Char(' ')), daten[3][2]) << lang.join('|').toStdString();

    // Columns from 10 mm on the paper: 12 mm for the first text; "R" right in its column (ends
    // before 10 + 50 + 40 - 2 mm), lower-case "r" left (begins at 10 + 90 + 2 mm); the last
    // column is 282 - 225 - 1 = 56 mm wide, so its title begins at 10 + 220 + 2 mm.
    struct Fall {
        const char *wort;
        double x;
    };
    for (const Fall &f : std::vector<Fall>{{"Z2", 12}, {"k2", 102}, {"Rest", 232}, {"Nr", 12}}) {
        SCOPED_TRACE(f.wort);
        EXPECT_NEAR(seitentest::WortPosition(datei, QString::fromLatin1(f.wort)).x(), f.x, 0.6);
    }
    const double rechts = seitentest::WortPosition(datei, QStringLiteral("R2")).x();
    EXPECT_GT(rechts, 85);
    EXPECT_LT(rechts, 98);
    // Header rule at y = 20 of the page (25 mm from the paper's top): the title row starts at 25 + 5.
    EXPECT_NEAR(seitentest::WortPosition(datei, QStringLiteral("kalvex")).y(), 17.2, 1.5);
    Bilder(datei, QStringLiteral("tabelle_drei_seiten"));
}

TEST_F(TabPrintTest, RowTallerThanAPageGoesOnOverThePagesAndTheTableEnds)
{
    const QString datei = KXP_AUSGABE("tabelle_hohe_zeile.pdf");
    clsTabPrint t;
    Einrichten(t, false, datei);
    TabZeilen daten = Zeilen(3);
    QStringList lang;
    for (int i = 1; i <= 60; ++i)
        lang << QStringLiteral("L%1").arg(i);
    daten[1][3] = lang.join(QStringLiteral("\r\n"));
    ASSERT_TRUE(t.PrintTable(25, 185, 10, daten, kAlign, QStringList(3, QString()), true));
    modDrucken::PDFBeenden();
    // Row 1 on page 1; the tall row begins on page 2 and goes on on page 3, where row 3 follows.
    ASSERT_EQ(seitentest::Seitengroessen(datei).size(), 3);
    EXPECT_TRUE(Text(datei, 1).contains(QStringLiteral("Z1")));
    EXPECT_FALSE(Text(datei, 1).contains(QStringLiteral("Z2")));
    EXPECT_TRUE(Text(datei, 2).contains(QStringLiteral("L1")));
    EXPECT_FALSE(Text(datei, 2).contains(QStringLiteral("L60")));
    EXPECT_TRUE(Text(datei, 3).contains(QStringLiteral("Z3")));
    EXPECT_TRUE(Text(datei, 3).contains(QStringLiteral("Seite 3")));
    // Every line of the tall cell (10 + 165 to 10 + 220 mm on the paper) is printed once, in its
    // order, and none below the table's end (185 mm + the 5 mm offset of the page on the paper).
    const auto seiten = Woerter(datei);
    QStringList gedruckt;
    for (size_t s = 1; s < seiten.size(); ++s)
        for (const QString &z : TextZeilen(seiten[s], 175, 230, 0, 190))
            if (z.startsWith(QLatin1Char('L')))
                gedruckt << z;
    EXPECT_EQ(gedruckt, lang);
    const Wort *l60 = Finde(seiten[2], QStringLiteral("L60")), *z3 = Finde(seiten[2], QStringLiteral("Z3"));
    ASSERT_TRUE(l60 && z3);
    EXPECT_LT(l60->y1, z3->y0);
    Bilder(datei, QStringLiteral("tabelle_hohe_zeile"));
}

// A cell line too wide for its column at the smallest size (70 % of the table's) wraps at its
// blanks inside the cell, and the row grows to the tallest cell: the TT condition in the status
// column of the print areas' branch table shows whole, on the PDF and on the printer. A single word
// wider than its column even at the smallest size breaks within its column, after its hyphens where
// it has them: nothing of a cell is left out or ends in "…".
TEST_F(TabPrintTest, LongCellLinesWrapInsideTheirCellAndTheRowGrows)
{
    const QString tt = QStringLiteral("(RA + R_PE + RL) \u00B7 Ia = 8,25 \u03A9 \u00B7 160 A = 1320,00 V > 230,94 V");
    const QString wort = QStringLiteral("-Q1.Hauptverteilung.Einspeisung.Reserve");
    const QString ort = QStringLiteral("UV-DG-Nord-Wohnung-3-K\u00FCche-Herd");
    for (const bool drucker : {false, true}) {
        SCOPED_TRACE(drucker ? "printer" : "PDF");
        const QString name = drucker ? QStringLiteral("tabelle_umbruch_drucker") : QStringLiteral("tabelle_umbruch");
        const QString datei = KXP_AUSGABE(name + QStringLiteral(".pdf"));
        std::unique_ptr<seitentest::TestDrucker> papier;
        if (drucker)
            papier = std::make_unique<seitentest::TestDrucker>(datei);
        else
            ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
        clsTabPrint t;
        t.KopfzeileDaten(QStringLiteral("4.2.1"), QDate(2024, 3, 5));
        ASSERT_TRUE(t.InitPrint(QStringLiteral("Q"), drucker, drucker ? QString() : datei));
        QStringList titel;
        for (int c = 0; c < 12; ++c)
            titel << QStringLiteral("T%1").arg(c);
        titel << QStringLiteral("Fehlerstatus");
        ASSERT_TRUE(t.InitTable(13, kZweigBreiten, titel, QStringList(13, QStringLiteral("L")), true));
        TabZeilen daten;
        for (int i = 1; i <= 4; ++i) {
            QStringList z(13, QString());
            z[0] = QStringLiteral("Z%1").arg(i);
            z[12] = QStringLiteral("Ok");
            daten.push_back(z);
        }
        daten[1][12] = QStringLiteral("Kurzschlussschutz TT\r\n") + tt;
        daten[2][4] = wort; // 20 mm
        daten[3][3] = ort;  // 30 mm
        ASSERT_TRUE(t.PrintTable(30, 185, drucker ? 9 : 10, daten, QStringList(13, QStringLiteral("L")),
                                 QStringList(4, QString()), true));
        modDrucken::PDFBeenden();
        papier.reset();

        const auto seiten = Woerter(datei);
        ASSERT_EQ(seiten.size(), 1u);
        const std::vector<Wort> &w = seiten[0];
        const Wort *z1 = Finde(w, QStringLiteral("Z1")), *z2 = Finde(w, QStringLiteral("Z2")),
                   *z3 = Finde(w, QStringLiteral("Z3"));
        ASSERT_TRUE(z1 && z2 && z3);
        // The status of the TT row: every word inside the column, between its row's top and the
        // next row's grid line (1 mm above the next row's text).
        const QStringList status = TextZeilen(w, kStatusLinks, kStatusRechts, z2->y0 - 0.5, z3->y0 - 1);
        EXPECT_EQ(status.join(QLatin1Char(' ')), QStringLiteral("Kurzschlussschutz TT ") + tt)
            << status.join('|').toStdString();
        ASSERT_GE(status.size(), 3);
        // The one-line row is a line and 2 mm high; the TT row as many lines as its status.
        const double zeile = z2->y0 - z1->y0 - 2;
        EXPECT_NEAR(z3->y0 - z2->y0, status.size() * zeile + 2, 0.3);
        // Nothing ends in "…". The word without hyphens stands in its column (10 + 134 to 154 mm),
        // broken into pieces that read back as the word; the hyphenated place (10 + 104 to 134 mm)
        // breaks after its hyphens, each piece within its column.
        for (const Wort &x : w)
            EXPECT_FALSE(x.text.endsWith(kEllipse)) << x.text.toStdString();
        const Wort *z4 = Finde(w, QStringLiteral("Z4"));
        ASSERT_TRUE(z4);
        const QStringList teile = TextZeilen(w, 10 + 134, 10 + 154, z3->y0 - 0.5, z4->y0 + 5);
        ASSERT_GE(teile.size(), 2) << teile.join('|').toStdString();
        EXPECT_EQ(teile.join(QString()), wort) << teile.join('|').toStdString();
        const QStringList ortTeile = TextZeilen(w, 10 + 104, 10 + 134, z4->y0 - 0.5, 185);
        ASSERT_GE(ortTeile.size(), 2) << ortTeile.join('|').toStdString();
        EXPECT_EQ(ortTeile.join(QString()), ort) << ortTeile.join('|').toStdString();
        for (qsizetype k = 0; k + 1 < ortTeile.size(); ++k)
            EXPECT_TRUE(ortTeile[k].endsWith(QLatin1Char('-'))) << ortTeile.join('|').toStdString();
        Bilder(datei, name, 100);
    }
}

// Rows grown by wrapped lines move whole to the next page: no row is split, none reaches into the
// footer, and every row is printed once.
TEST_F(TabPrintTest, WrappedRowsBreakToTheNextPageWhole)
{
    const QString datei = KXP_AUSGABE("tabelle_umbruch_seiten.pdf");
    clsTabPrint t;
    Einrichten(t, false, datei);
    TabZeilen daten = Zeilen(40);
    for (int i = 1; i <= 40; ++i)
        daten[static_cast<size_t>(i - 1)][4] =
            QStringLiteral("Anfang%1 mit einem Text, der in der Spalte umbricht, Ende%1").arg(i);
    ASSERT_TRUE(t.PrintTable(25, 185, 10, daten, kAlign, QStringList(40, QString()), true));
    modDrucken::PDFBeenden();

    const auto seiten = Woerter(datei);
    ASSERT_GE(seiten.size(), 3u);
    std::vector<int> gefunden(41, 0);
    for (size_t s = 0; s < seiten.size(); ++s) {
        SCOPED_TRACE(s + 1);
        const std::vector<Wort> &w = seiten[s];
        const Wort *seite = Finde(w, QStringLiteral("Seite"));
        ASSERT_TRUE(seite);
        for (int i = 1; i <= 40; ++i) {
            const Wort *z = Finde(w, QStringLiteral("Z%1").arg(i));
            const Wort *a = Finde(w, QStringLiteral("Anfang%1").arg(i));
            const Wort *e = Finde(w, QStringLiteral("Ende%1").arg(i));
            // A row is on a page whole or not at all.
            EXPECT_EQ(z != nullptr, a != nullptr) << i;
            EXPECT_EQ(z != nullptr, e != nullptr) << i;
            if (!z || !a || !e)
                continue;
            ++gefunden[static_cast<size_t>(i)];
            EXPECT_GT(e->y0, a->y0 + 1) << i; // wrapped
        }
        // The table ends at 185 mm (190 mm on the paper), above the footer.
        for (const Wort &x : w)
            if (x.y0 < seite->y0 - 3)
                EXPECT_LE(x.y1, 190) << x.text.toStdString();
    }
    for (int i = 1; i <= 40; ++i)
        EXPECT_EQ(gefunden[static_cast<size_t>(i)], 1) << i;
    Bilder(datei, QStringLiteral("tabelle_umbruch_seiten"));
}

TEST_F(TabPrintTest, TwoTablesInOneDocumentIntoTheDefaultFile)
{
    clsTabPrint t;
    Einrichten(t, false, QString());
    ASSERT_TRUE(t.PrintTable(30, 185, 10, Zeilen(2), kAlign, QStringList(2, QString()), false));
    t.InitFusszeile(QStringLiteral("Verbraucher  Teilplan B"));
    ASSERT_TRUE(t.PrintTable(30, 185, 10, Zeilen(2, 10), kAlign, QStringList(2, QString()), false));
    t.EndDOC();
    modDrucken::PDFBeenden();
    const QString datei = QDir(kxp::GlobalePfade().strDatenOrdner).filePath(QStringLiteral("TestTAB.pdf"));
    ASSERT_EQ(seitentest::Seitengroessen(datei).size(), 2);
    const QString zwei = Text(datei, 2);
    EXPECT_TRUE(zwei.contains(QStringLiteral("Z10")));
    EXPECT_TRUE(zwei.contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(zwei.simplified().contains(QStringLiteral("Verbraucher Teilplan B")));
    EXPECT_EQ(ereignisse, (std::vector<Ereignis>{{1, 22, 5}, {1, 22, 5}}));
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

TEST_F(TabPrintTest, PrinterPathPrintsPagedTable)
{
    const QString datei = KXP_AUSGABE("tabelle_drucker.pdf");
    seitentest::TestDrucker drucker(datei);
    clsTabPrint t(QStringLiteral("Halle 1"));
    Einrichten(t, true, QString());
    // The printable area of the printer: A4 landscape less its margins, positions from its corner.
    EXPECT_NEAR(t.PrintWidth(), 297 - 8.0, 0.5);
    EXPECT_NEAR(t.PrintHeight(), 210 - 8.4, 0.5);
    ASSERT_TRUE(t.PrintTable(25, 185, 9, Zeilen(40), kAlign, QStringList(40, QString()), true));
    ASSERT_EQ(seitentest::Seitengroessen(datei), QStringList({"842 x 595", "842 x 595"}));
    EXPECT_TRUE(Text(datei, 2).contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(Text(datei, 2).contains(QStringLiteral("Z40")));
    // The first column begins 10 mm from the paper's left edge.
    EXPECT_NEAR(seitentest::WortPosition(datei, QStringLiteral("Z1")).x(), 12, 0.6);
    Bilder(datei, QStringLiteral("tabelle_drucker"));
}

TEST_F(TabPrintTest, FailuresAreReportedAndTheDocumentEnded)
{
    const QString warnung = QStringLiteral("Programm-Fehler:\r\nDie Druck-Funktion wurde nicht initialisiert!");
    {
        clsTabPrint t;
        EXPECT_FALSE(t.InitTable(1, {50}, {"A"}, {"L"}, true));
        EXPECT_EQ(meldungen.Texte(), QStringList{warnung});
        // No PDF engine running: no output, no message.
        EXPECT_FALSE(t.InitPrint(QStringLiteral("Q"), false, QString()));
        // No printer installed.
        const auto vorher = modDrucken::SetzeDruckerQuelle(nullptr);
        EXPECT_FALSE(t.InitPrint(QStringLiteral("Q"), true, QString()));
        modDrucken::SetzeDruckerQuelle(vorher);
        EXPECT_EQ(meldungen.Texte().size(), 1);
    }
    // A row with fewer cells than the table has columns.
    const QString datei = KXP_AUSGABE("tabelle_fehler.pdf");
    clsTabPrint t;
    Einrichten(t, false, datei);
    TabZeilen daten = Zeilen(3);
    daten[2] = QStringList{QStringLiteral("kurz")};
    EXPECT_FALSE(t.PrintTable(25, 185, 10, daten, kAlign, QStringList(3, QString()), false));
    ASSERT_EQ(meldungen.Texte().size(), 2);
    EXPECT_TRUE(meldungen.Texte().at(1).startsWith(QStringLiteral("Fehler in der Funktion 'PrintTable'!\r\n9 ")));
    // The document was ended: the file is complete.
    EXPECT_EQ(seitentest::Seitengroessen(datei).size(), 1);
}

} // namespace
