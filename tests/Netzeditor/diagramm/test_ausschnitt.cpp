// Output of a section of grid cells onto a printer page or a PDF page: the pieces, the calls of the
// network metafile, the labels of the section, the screen positions afterwards and a real PDF.
#include "../print/SeitenUmgebung.h"
#include "../support/PdfWoerter.h"
#include "BeispielNetze.h"
#include "DiagrammFixture.h"
#include "clsLeitung.h"
#include "clsNetzfall.h"
#include "modKnotenLabel.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "clsNetzWMF.h"
#include "modDrucken.h"
#include "modNetzPrint.h"
#include "PapierLabels.h"
#include "QtMeldungen.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QLineF>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QSet>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <optional>
#include <random>
#include <tuple>

using namespace diagtest;

namespace {

// Records every call of the network metafile; the recording itself is the real one.
struct Protokoll {
    QStringList aufrufe;
    std::vector<QStringList> texte; // texts of each piece as it was placed
    // Each piece's texts with the start of their baselines (the piece's pixels).
    std::vector<std::vector<std::pair<QString, QPointF>>> textOrte;
    bool platzieren = true;         // answer of WMFToPrinter / WMFToPDF
    bool erzeugen = true;           // answer of WMFCreate
};

class ProtokollWMF : public clsNetzWMF {
public:
    explicit ProtokollWMF(Protokoll &p) : m_p(p) {}
    bool WMFCreate(qint32 w, qint32 h, bool zweite, qint32 rect, const QPaintDevice *dc) override
    {
        m_p.aufrufe << QStringLiteral("WMFCreate %1 %2 %3 %4").arg(w).arg(h).arg(zweite).arg(rect);
        return m_p.erzeugen && clsNetzWMF::WMFCreate(w, h, zweite, rect, dc);
    }
    void SetFont(float groesse, bool fett) override
    {
        m_p.aufrufe << QStringLiteral("SetFont %1 %2").arg(groesse).arg(fett);
        clsNetzWMF::SetFont(groesse, fett);
    }
    bool WMFToPrinter(float w, float h, float x0, float y0, float rw, float rh, bool erste, float fr, float fo) override
    {
        return Platziere(QStringLiteral("WMFToPrinter"), w, h, x0, y0, rw, rh, erste, fr, fo);
    }
    bool WMFToPDF(float w, float h, float x0, float y0, float rw, float rh, bool erste, float fr, float fo) override
    {
        return Platziere(QStringLiteral("WMFToPDF"), w, h, x0, y0, rw, rh, erste, fr, fo);
    }
    bool Legende_Printer(short n, short i, const QString &t) override
    {
        m_p.aufrufe << QStringLiteral("Legende_Printer %1 %2 %3").arg(n).arg(i).arg(t);
        return true;
    }
    bool Legende_PDF(short n, short i, const QString &t) override
    {
        m_p.aufrufe << QStringLiteral("Legende_PDF %1 %2 %3").arg(n).arg(i).arg(t);
        return true;
    }
    void WMFDelete() override
    {
        m_p.aufrufe << QStringLiteral("WMFDelete");
        clsNetzWMF::WMFDelete();
    }

private:
    bool Platziere(const QString &name, float w, float h, float x0, float y0, float rw, float rh, bool erste, float fr,
                   float fo)
    {
        m_p.aufrufe << QStringLiteral("%1 %2 %3 %4 %5 %6 %7 %8 %9 %10")
                           .arg(name)
                           .arg(w)
                           .arg(h)
                           .arg(x0)
                           .arg(y0)
                           .arg(rw)
                           .arg(rh)
                           .arg(erste)
                           .arg(fr)
                           .arg(fo);
        m_p.texte.push_back(Aufzeichnung() ? Aufzeichnung()->Texte() : QStringList{});
        std::vector<std::pair<QString, QPointF>> orte;
        if (const clsNetzBildAufzeichnung *a = Aufzeichnung())
            for (const auto &b : a->Befehle())
                if (b.art == clsNetzBildAufzeichnung::Befehl::Art::Text)
                    orte.emplace_back(b.text, a->Zustaende()[static_cast<size_t>(b.zustand)].transform.map(b.punkt));
        m_p.textOrte.push_back(std::move(orte));
        return m_p.platzieren;
    }
    Protokoll &m_p;
};

// Installs the recording metafile class for the lifetime of the object.
struct MitProtokoll {
    Protokoll p;
    clsNetzWMF::Fabrik vorher;
    MitProtokoll()
    {
        vorher = clsNetzWMF::SetzeFabrik([this] { return std::make_unique<ProtokollWMF>(p); });
    }
    ~MitProtokoll() { clsNetzWMF::SetzeFabrik(vorher); }
    QStringList Erzeugt() const { return p.aufrufe.filter(QStringLiteral("WMFCreate")); }
};

} // namespace

class AusschnittTest : public DiagrammTest {
protected:
    // No printer of the machine takes part: "PRINTER" output here knows no sheet, as on a machine
    // without printers, and nothing reaches a real print queue. A test that needs a printer
    // installs its own (TestDrucker), which gives this back when it ends.
    modDrucken::DruckerQuelle druckerVorher = modDrucken::SetzeDruckerQuelle({});
    ~AusschnittTest() override { modDrucken::SetzeDruckerQuelle(druckerVorher); }
    short seite = 2;
    // The page of the page selection at board 2's first output as the word processor gets it:
    // the page as the walk draws it (gezeichnet) and the picture written of it (bild).
    void WortBildSeite(QImage &gezeichnet, QImage &bild)
    {
        QTemporaryDir ordner;
        kxpgrid::clsNetzPrint druck;
        druck.strBildOrdner = ordner.path();
        ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
        n().PrintRun(true);
        n().PrintModus(0);
        ASSERT_TRUE(druck.TeilbaumZeichnen(n(), 2, 1));
        n().PrintRun(false);
        gezeichnet = druck.picAusgabe().copy();
        druck.TeilbaumSeite(QStringLiteral("G0"), QStringLiteral("Plan 1"), 1);
        ASSERT_EQ(druck.Seitenliste().size(), 1u);
        bild = QImage(druck.Seitenliste().front().Pfad);
    }
    // The labels the last output put on paper (GanzesNetzAlsPdf).
    std::unique_ptr<kxpdiagramm::LabelProtokoll> protokoll;
    bool Ausgabe(const QString &ziel, qint32 c0, qint32 c1, qint32 r0, qint32 r1, bool knoten = true,
                 bool zweige = true, bool bmk = true, float breite = 200, float hoehe = 100)
    {
        return n().NetSelection_Print(ziel, c0, c1, r0, r1, breite, hoehe, 10, 20, knoten, zweige, bmk,
                                      QStringLiteral("Bereich 1"), 3, seite, QString());
    }
    // The whole network on one landscape A4 page of a PDF file, 14 mm a cell; the print area
    // reaches mehrSpalten columns of empty paper further to the right.
    // With bisZeile above 0 the area ends with that row.
    // With abSpalte 0 or more the area begins with that column.
    // The output tells nothing: every label of the area is printed. With meldungWeil (why the
    // test's area leaves a label out) it may name the labels left out in its one message.
    void GanzesNetzAlsPdf(const QString &pdf, bool zweige, const QString &titel, qint32 mehrSpalten = 0,
                          qint32 bisZeile = 0, qint32 abSpalte = -1, const char *meldungWeil = nullptr)
    {
        QFile::remove(pdf);
        qint32 c0, r0, c1, r1;
        n().RectangleCompleteNet(c0, r0, c1, r1);
        c1 += mehrSpalten;
        if (abSpalte >= 0)
            c0 = abSpalte;
        if (bisZeile > 0)
            r1 = bisZeile;
        protokoll.reset();
        protokoll = std::make_unique<kxpdiagramm::LabelProtokoll>();
        meldungen.Anfragen.clear();
        EXPECT_TRUE(BereichAlsPdfBlatt(pdf, QPageSize::A4, QPageLayout::Landscape, c0, c1, r0, r1, 14.0f, titel, zweige,
                                       1200));
        if (!meldungWeil) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            return;
        }
        // Only the one message that names the labels the sheet leaves out.
        EXPECT_LE(meldungen.Anfragen.size(), 1) << meldungWeil;
        for (const QString &t : meldungen.Texte())
            EXPECT_TRUE(t.startsWith(QStringLiteral("Auf dem Blatt"))) << t.toStdString();
    }
    // The area of columns c0..c1 and rows r0..r1, zelle mm a cell, put out on one sheet (format,
    // lage) of the PDF file pdf, 5 mm from the sheet's corner, with the boards' names and the
    // identifiers ticked and the branches' names with zweige.
    bool BereichAlsPdfBlatt(const QString &pdf, QPageSize::PageSizeId format, QPageLayout::Orientation lage, qint32 c0,
                            qint32 c1, qint32 r0, qint32 r1, float zelle, const QString &titel, bool zweige = true,
                            int aufloesung = 600)
    {
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(format));
        writer.setPageOrientation(lage);
        writer.setResolution(aufloesung);
        QPainter blatt(&writer);
        modDrucken::SetzePdfSeite(&blatt);
        const bool ok = n().NetSelection_Print(QStringLiteral("PDF_FILE"), c0, c1, r0, r1, zelle * (c1 - c0 + 1),
                                               zelle * (r1 - r0 + 1), 5, 5, true, zweige, true, titel, 1, 1, pdf);
        modDrucken::SetzePdfSeite(nullptr);
        return ok;
    }
    // A house as the utility and the installer fit it: the house connection box (NH00, 63 A)
    // feeds the meter board "Zählerschrank" below the main board "Hausanschluss"; each of two
    // flats is fed through a selective main circuit breaker (its symbol marked "S").
    qint32 wohnung1 = 0;       // the first flat's board
    qint32 hausanschluss = 0;  // the branch of the house connection box
    std::vector<qint32> licht; // the flats' loads
    // Returns the meter board.
    qint32 HausMitGeraeten()
    {
        EXPECT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("Hausanschluss"));
        const auto kabel = [&](qint32 zweig, double laenge) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids)
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), 10, laenge, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                }
        };
        const auto geraet = [&](qint32 zweig, short klasse) -> clsSicherung & {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids)
                if (id > 0 && n().GetObjectByID(id, false)->ClassID() == klasse)
                    return el<clsSicherung>(id);
            throw std::runtime_error("kein Gerät");
        };
        const qint32 z0 = Zweig(2, 1, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, QString());
        geraet(z0, KlassenID::Hausanschlusskasten).Set_Parameter(1, 63, QStringLiteral("gL"), QStringLiteral("NH00"));
        kabel(z0, 6);
        hausanschluss = z0;
        const qint32 zs = Unterverteilung(z0, QStringLiteral("Zählerschrank"));
        for (int w = 1; w <= 2; ++w) {
            const qint32 z = Zweig(zs, w, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung}, QString());
            geraet(z, KlassenID::SelektiverHauptleitungsschutzschalter)
                .Set_Parameter(2, 35, QStringLiteral("E"), QString());
            kabel(z, 20);
            const qint32 uv = Unterverteilung(z, QStringLiteral("UV Wohnung %1").arg(w));
            if (w == 1)
                wohnung1 = uv;
            licht.push_back(Last(uv, 1, QStringLiteral("Licht")));
        }
        return zs;
    }
    // The pixels in which page mit differs from page ohne (a mask), and how many of them lie on
    // what ohne draws.
    static QImage Tinte(const QImage &mit, const QImage &ohne, qint64 &darueber)
    {
        const auto farbig = [](QRgb p) { return qRed(p) < 224 || qGreen(p) < 224 || qBlue(p) < 224; };
        EXPECT_EQ(mit.size(), ohne.size());
        QImage maske(mit.size(), QImage::Format_Grayscale8);
        maske.fill(0);
        darueber = 0;
        for (int y = 0; y < std::min(mit.height(), ohne.height()); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(mit.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(ohne.constScanLine(y));
            for (int x = 0; x < std::min(mit.width(), ohne.width()); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                    maske.setPixel(x, y, 255);
                    if (farbig(b[x]))
                        ++darueber;
                }
        }
        return maske;
    }
    // The widths of a mask's lines (bands of rows with ink, parted by empty rows) added up.
    static double ZeilenBreite(const QImage &maske)
    {
        double summe = 0;
        QRect band;
        for (int y = 0; y <= maske.height(); ++y) {
            bool hat = false;
            if (y < maske.height())
                for (int x = 0; x < maske.width(); ++x)
                    if (qGray(maske.pixel(x, y)) > 0) {
                        hat = true;
                        band |= QRect(x, y, 1, 1);
                    }
            if (!hat && !band.isNull()) {
                summe += band.width();
                band = QRect();
            }
        }
        return summe;
    }
    // The words of a plan's PDF sheet (GanzesNetzAlsPdf; alle), its names' words among them and the
    // sheet rendered: no word lies over another, every word stands inside the sheet's frame (in
    // points, 72 to the inch: from 5 mm to 292 x 196 mm) and every name's word clear of the title
    // block (from 102 x 158 mm to the frame's corner) and of the drawing: within its box (less half
    // a point of anti-aliasing round it) the sheet shows nothing dark but the labels' blue. The
    // title block's own words are the title block's.
    static void NamenFreiAufDemBlatt(const QList<pdfwoerter::Wort> &alle, const QList<pdfwoerter::Wort> &namen,
                                     const QImage &bild)
    {
        for (qsizetype i = 0; i < alle.size(); ++i)
            for (qsizetype j = i + 1; j < alle.size(); ++j)
                EXPECT_FALSE(alle[i].box.intersects(alle[j].box))
                    << alle[i].text.toStdString() << " over " << alle[j].text.toStdString();
        const auto pt = [](double mm) { return mm * 72 / 25.4; };
        const QRectF rahmen(QPointF(pt(5), pt(5)), QPointF(pt(292), pt(196)));
        const QRectF schriftfeld(QPointF(pt(102), pt(158)), QPointF(pt(292), pt(196)));
        for (const auto &x : alle)
            if (!x.box.intersects(schriftfeld)) // the title block's own words stand on the frame's line
                EXPECT_TRUE(rahmen.contains(x.box)) << x.text.toStdString() << " outside the frame";
        const double proPunkt = bild.width() / pt(297);
        for (const auto &x : namen) {
            // A number of a name ("Wohnung 1") is not told from an output's number or the sheet's.
            if (std::all_of(x.text.begin(), x.text.end(), [](QChar c) { return c.isDigit(); }))
                continue;
            EXPECT_FALSE(x.box.intersects(schriftfeld)) << x.text.toStdString() << " on the title block";
            const QRectF b = x.box.adjusted(0.5, 0.5, -0.5, -0.5);
            int fremd = 0;
            for (int py = static_cast<int>(std::ceil(b.top() * proPunkt)); py < b.bottom() * proPunkt; ++py)
                for (int px = static_cast<int>(std::ceil(b.left() * proPunkt)); px < b.right() * proPunkt; ++px) {
                    const QRgb c = bild.pixel(px, py);
                    const bool blau = qBlue(c) > std::max(qRed(c), qGreen(c)) + 40;
                    if (!blau && std::min({qRed(c), qGreen(c), qBlue(c)}) < 160)
                        ++fremd;
                }
            EXPECT_EQ(fremd, 0) << x.text.toStdString() << " crosses the drawing";
        }
    }
    // Whether every label of the name (as the protocol of its output recorded it) reads as that
    // name among the other names of its kind on the sheet (the labels of elements of its element's
    // class), and the sheet shows it (its words among the PDF's words w; none: not asked): printed
    // whole, or shortened with "…" so that every piece of it is the name's (the first, unless the
    // text begins with the mark, the beginning of its first word) and one piece, a number or of at
    // least three characters, and together they are held by no other name of its kind (where it
    // has others). A name lost (no label), or cut to what another name also reads, fails. With
    // element, only that element's label of the name.
    bool LiestSichAls(const kxpdiagramm::LabelProtokoll &protokoll, const QList<pdfwoerter::Wort> &w,
                      const QString &name, qint32 element = -1)
    {
        const QChar ende(0x2026);
        const auto klasse = [&](qint32 id) {
            const clsNetzElement *e = id > 0 ? n().GetObjectByID(id, false) : nullptr;
            return e ? e->ClassID() : static_cast<short>(-1);
        };
        bool gefunden = false;
        for (const auto &l : protokoll.Labels()) {
            if (l.text.simplified() != name || (element >= 0 && l.element != element))
                continue;
            gefunden = true;
            QStringList andere;
            for (const auto &a : protokoll.Labels())
                if (klasse(a.element) == klasse(l.element) && a.text.simplified() != name)
                    andere << a.text.simplified();
            const QString t = l.zeilen.join(QLatin1Char(' '));
            for (const QString &wort : t.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                if (!w.isEmpty() && std::none_of(w.begin(), w.end(), [&](const pdfwoerter::Wort &x) { return x.text == wort; })) {
                    ADD_FAILURE() << wort.toStdString() << " of " << name.toStdString() << " not on the sheet";
                    return false;
                }
            if (t == name)
                continue;
            const QStringList stuecke = QString(t).replace(ende, QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QString erstes = name.section(QLatin1Char(' '), 0, 0);
            const bool eigen = !stuecke.isEmpty() && (t.startsWith(ende) || erstes.startsWith(stuecke.front())) &&
                               std::all_of(stuecke.begin(), stuecke.end(), [&](const QString &s) { return name.contains(s); });
            // A number counts as a whole word ("2" is not held by "Stromkreis 12").
            const auto gehalten = [&](const QString &a, const QString &s) {
                if (std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); }))
                    return (QLatin1Char(' ') + a + QLatin1Char(' ')).contains(QLatin1Char(' ') + s + QLatin1Char(' '));
                return a.contains(s);
            };
            // Its pieces together are held by no other name ("…EG 1" beside "…EG 2" and "…OG 1"),
            // and one of them is a number or of at least three characters.
            const bool lesbar = std::any_of(stuecke.begin(), stuecke.end(), [&](const QString &s) {
                return s.size() >= 3 || std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
            });
            const bool unterscheidend = andere.isEmpty() || (lesbar && std::none_of(andere.begin(), andere.end(), [&](const QString &a) {
                                                                 return std::all_of(stuecke.begin(), stuecke.end(),
                                                                                    [&](const QString &s) { return gehalten(a, s); });
                                                             }));
            if (!eigen || !unterscheidend) {
                ADD_FAILURE() << name.toStdString() << " printed as " << t.toStdString();
                return false;
            }
        }
        return gefunden;
    }
    // The gaps every name of a print area keeps from the texts of other elements on its PDF sheet
    // (its words w; the area's first column and row c0, r0 and its cell of zelle points, its corner
    // 0.2 cells right of and 0.5 cells below the sheet's corner at 5 mm within the page's margin).
    // A word belongs to the label whose box (as the protocol recorded it) holds its middle, else to
    // the element in whose cell it stands (a device's rating, a cable's type, an output's number;
    // none: the title block). A name (a branch's, board's or load's label) keeps from every word of
    // another element: beside it on its line at least two blanks of its type, above or below it
    // twice its type's leading (but from the ratings and cable texts of a branch's own devices,
    // the block under its name, only beside it). The type is Liberation Sans (units of 2048 to the em: ascent
    // 1854, descent 434, line gap 67, blank 569), its size s the word box's height x 2048 / 2288:
    // two blanks 1138 / 2048 s = 0.556 s, twice the leading (2355 - 2048) / 2048 s x 2 = 0.300 s
    // (a 10 pt name: 5.6 pt beside, 3.0 pt above and below). A symbol's text is measured by its ink,
    // from its baseline (its box's foot less the descent, 0.212 s) up to its digits' height (0.73 s)
    // and across its word's box less a digit's bearing.
    void NamenHaltenAbstand(const kxpdiagramm::LabelProtokoll &protokoll, const QList<pdfwoerter::Wort> &w,
                            qint32 c0, qint32 r0, double zelle)
    {
        // The sheet's 5 mm and the PDF writer's own page margin of 10 points.
        const double rand = 5 * 72.0 / 25.4 + 10;
        const auto punkte = [&](const QRectF &px) {
            return QRectF(QPointF(rand + (px.left() / 60 + 0.2) * zelle, rand + (px.top() / 60 + 0.5) * zelle),
                          QPointF(rand + (px.right() / 60 + 0.2) * zelle, rand + (px.bottom() / 60 + 0.5) * zelle));
        };
        // The cells of every element on the sheet, and the branch each device belongs to.
        std::vector<std::pair<QRectF, qint32>> zellen;
        std::map<qint32, qint32> zweigVon;
        const auto zelleVon = [&](qint32 id, qint32 k) {
            const QPointF p = Pos(id, k);
            return QRectF(rand + (p.x() / 60 - c0 + 0.2) * zelle, rand + (p.y() / 60 - r0 + 0.5) * zelle, zelle, zelle);
        };
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            if (o->ClassID() == KlassenID::Zweig) {
                std::vector<qint32> ids;
                el<clsZweig>(o->ID()).Get_ZweigObjects(ids);
                for (size_t k = 0; k < ids.size(); ++k)
                    if (ids[k] > 0) {
                        zellen.emplace_back(zelleVon(o->ID(), static_cast<qint32>(k + 1)), ids[k]);
                        zweigVon[ids[k]] = o->ID();
                    }
            } else if (o->ClassID() == KlassenID::Verteilung) {
                for (qint32 k = 1; k <= el<clsVerteilung>(o->ID()).AnzahlAbgaenge(); ++k)
                    zellen.emplace_back(zelleVon(o->ID(), k), o->ID());
            } else if (o->ClassID() == KlassenID::Verbraucher || o->ClassID() == KlassenID::Netzeinspeisung) {
                zellen.emplace_back(zelleVon(o->ID(), 1), o->ID());
            }
        }
        struct Text {
            QRectF box;
            qint32 element;
            bool label, name;
            QString wort;
            double groesse; // its type's size
        };
        std::vector<Text> texte;
        for (const pdfwoerter::Wort &x : w) {
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(), [&](const auto &l) {
                return !l.zeilen.isEmpty() && punkte(l.box).adjusted(-0.5, -0.5, 0.5, 0.5).contains(x.box.center());
            });
            if (l != protokoll.Labels().end()) {
                texte.push_back({x.box, l->element, true, !zweigVon.count(l->element), x.text, x.box.height() * 2048 / 2288});
                continue;
            }
            const auto z = std::find_if(zellen.begin(), zellen.end(), [&](const auto &z) { return z.first.contains(x.box.center()); });
            if (z == zellen.end())
                continue;
            const double s = x.box.height() * 2048 / 2288, grund = x.box.bottom() - 0.212 * s;
            texte.push_back({QRectF(QPointF(x.box.left(), grund - 0.73 * s), QPointF(x.box.right(), grund)), z->second,
                             false, false, x.text, s});
        }
        // A text of one of the name's own devices: a rating or cable text under the name stands in
        // its own block; beside it on its line it keeps the gap too, as an identifier does anywhere.
        const auto teil = [&](qint32 name, qint32 e) {
            const auto it = zweigVon.find(e);
            return it != zweigVon.end() && it->second == name;
        };
        int geprueft = 0;
        for (const Text &a : texte) {
            if (!a.name)
                continue;
            const double s = a.groesse;
            for (const Text &b : texte) {
                if (a.element == b.element)
                    continue;
                const bool darueber = b.label || !teil(a.element, b.element);
                // What the measure may differ by: a symbol's ink is found to the pixel of a cell of 60,
                // and its word's box begins and ends at the advance, a digit's bearing (up to 0.12 of
                // its type's size) before and after its ink.
                const double spiel = b.label ? 0.3 : 0.3 + zelle / 60 + 0.12 * b.groesse;
                const double dx = std::max(b.box.left() - a.box.right(), a.box.left() - b.box.right());
                const double dy = std::max(b.box.top() - a.box.bottom(), a.box.top() - b.box.bottom());
                if (dy < 0 && dx < 0.556 * s + 4) {
                    ++geprueft;
                    EXPECT_GE(dx, 0.556 * s - spiel) << a.wort.toStdString() << " beside " << b.wort.toStdString()
                                                      << (b.label ? " (label)" : "") << " at " << a.box.left() << ","
                                                      << a.box.top();
                } else if (darueber && dx < 0 && dy < 0.3 * s + 4) {
                    ++geprueft;
                    EXPECT_GE(dy, 0.3 * s - spiel) << a.wort.toStdString() << " above or below " << b.wort.toStdString()
                                                    << (b.label ? " (label)" : "") << " at " << a.box.left() << ","
                                                    << a.box.top();
                }
            }
        }
        EXPECT_GT(geprueft, 0);
    }
    // The first page of the main board's first output as the page selection draws it for the
    // printed pages and the word-processor pictures: 947 x 613 units at the page's 300 dpi.
    QImage NetzSeite()
    {
        kxpgrid::clsNetzPrint druck;
        QImage &pb = druck.picAusgabe();
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(n().PrintNetzTeil(pb, 2, 1, 0, -20));
        EXPECT_TRUE(n().SeiteGezeichnet());
        n().PrintRun(false);
        return pb.copy();
    }
    // A six-flat house as it is handed over: the house connection box feeds the meter board over
    // the riser; the first flat's feeder carries its tenant's long name, its board (wohnungName)
    // feeds the cooker and the RCD group whose node (fiKnoten) feeds four socket circuits; the
    // other flats have one load each. Returns the first flat's board; zuleitung2 is the second
    // flat's feeder.
    struct SechsFamilienhaus {
        static inline const QString steigleitung =
            QStringLiteral("Steigleitung Hausanschlussraum bis Zählerschrank im Treppenhaus");
        static inline const QString zaehlerschrank = QStringLiteral("Zählerschrank");
        static inline const QString zuleitung =
            QStringLiteral("Wohnung 1. Obergeschoss links, Familie Mustermann-Schwarzenberger");
        static inline const QString fi = QStringLiteral("FI-Schutzschalter Steckdosenkreise Wohnung 1");
        static inline const QStringList steckdosen = {QStringLiteral("Steckdosen Wohnzimmer"),
                                                      QStringLiteral("Steckdosen Küche"),
                                                      QStringLiteral("Steckdosen Schlafen"),
                                                      QStringLiteral("Steckdosen Bad")};
        static inline const QStringList raeume = {QStringLiteral("Wohnzimmer"), QStringLiteral("Küche"),
                                                  QStringLiteral("Schlafzimmer"), QStringLiteral("Bad")};
        static inline const QString herd = QStringLiteral("Elektroherd Einbau-Backofen mit Induktionskochfeld");
        qint32 zs = -1, wohnung = -1, zuleitung2 = -1;
    };
    SechsFamilienhaus BaueSechsFamilienhaus(const QString &wohnungName, const QString &fiKnoten)
    {
        using H = SechsFamilienhaus;
        SechsFamilienhaus h;
        EXPECT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("Hausanschluss"));
        const auto geraete = [&](qint32 zweig, double laenge, double querschnitt, double strom, const QString &art,
                                 const QString &typ = QString()) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids) {
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), querschnitt, laenge, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                } else if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                    s->Set_Parameter(1, strom, art, typ);
                }
            }
        };
        Last(2, 1, QStringLiteral("Licht"));
        const qint32 riser = Zweig(2, 2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, H::steigleitung);
        geraete(riser, 12, 16, 63, QStringLiteral("gL"), QStringLiteral("NH00"));
        h.zs = Unterverteilung(riser, H::zaehlerschrank);
        for (int w = 1; w <= 6; ++w) {
            const qint32 z = Zweig(h.zs, w, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung},
                                   w == 1 ? H::zuleitung : QStringLiteral("Wohnung %1").arg(w));
            geraete(z, 20, 10, 35, QStringLiteral("E"));
            const qint32 uv = Unterverteilung(z, w == 1 ? wohnungName : QStringLiteral("UV Wohnung %1").arg(w));
            if (w == 1)
                h.wohnung = uv;
            if (w == 2)
                h.zuleitung2 = z;
            if (w > 1) {
                Last(uv, 1, QStringLiteral("Licht"));
                continue;
            }
            Last(uv, 1, H::herd);
            const qint32 gruppe = Zweig(uv, 2, {KlassenID::Fehlerstromschutzschalter}, H::fi);
            const qint32 knoten = Unterverteilung(gruppe, fiKnoten);
            for (int i = 0; i < H::steckdosen.size(); ++i) {
                const qint32 s =
                    Zweig(knoten, i + 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, H::steckdosen[i]);
                geraete(s, 18, 2.5, 16, QStringLiteral("B"));
                Last(Unterverteilung(s, QString()), 1, H::raeume[i]);
            }
        }
        return h;
    }
    // A flat fed from an unnamed meter board (node number 2) as a new user drew it: the feeder
    // (NH000 35 A, NYM-J 5x10 mm², 20 m) to the flat's board with a long tenant's name, which feeds
    // an RCD (30 mA, In 40 A; 1 m of 5x10 mm²) to the RCD block with its kitchen socket circuit
    // (B16; NYM-J 3x2,5 mm², 15 m) to unnamed node 5 and its load, and a pump motor through a
    // motor protection switch (class 10A set to 14,8 A; NYM-J 5x2,5 mm², 10 m) to unnamed node 6.
    struct Probewohnung {
        static inline const QString wohnung =
            QStringLiteral("Wohnungsverteiler Erdgeschoss links, Familie Mustermann-Schwarzenberger");
        static inline const QString fiBlock = QStringLiteral("FI-Block Wohnung Erdgeschoss links");
        static inline const QStringList zweige = {
            QStringLiteral("Zuleitung Wohnung"), QStringLiteral("FI-Schutzschalter Steckdosenkreise Wohnung 1"),
            QStringLiteral("Stromkreis Steckdosen Küche"), QStringLiteral("Motorabgang Pumpe")};
        static inline const QStringList lasten = {QStringLiteral("Steckdosen Küche"), QStringLiteral("Motor")};
        static inline const QStringList knoten = {QStringLiteral("#2"), QStringLiteral("#5"), QStringLiteral("#6")};
        qint32 uv = -1, fi = -1;
    };
    Probewohnung BaueProbewohnung(const QString &wohnungName, const QString &fiName)
    {
        using P = Probewohnung;
        Probewohnung p;
        EXPECT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QString());
        el<clsVerteilung>(2).Knotennummer(2);
        const auto kabel = [&](qint32 zweig, const QString &typ, double querschnitt, double laenge) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids)
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(typ, querschnitt, laenge, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                }
        };
        const auto geraet = [&](qint32 zweig) -> clsNetzElement & {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            return el(ids.at(0));
        };
        const qint32 zuleitung = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, P::zweige[0]);
        dynamic_cast<clsSicherung &>(geraet(zuleitung)).Set_Parameter(1, 35, QStringLiteral("gL"), QStringLiteral("NH000"));
        kabel(zuleitung, QStringLiteral("NYM-J 5x"), 10, 20);
        p.uv = Unterverteilung(zuleitung, wohnungName);
        const qint32 rcd = Zweig(p.uv, 1, {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitung}, P::zweige[1]);
        auto &fiSchalter = dynamic_cast<clsSicherung &>(geraet(rcd));
        fiSchalter.Set_Parameter(1, 0.03, QStringLiteral("FI"), QString());
        fiSchalter.Nennstrom2(40);
        kabel(rcd, QStringLiteral("NYM-J 5x"), 10, 1);
        p.fi = Unterverteilung(rcd, fiName);
        const qint32 kueche = Zweig(p.fi, 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, P::zweige[2]);
        dynamic_cast<clsSicherung &>(geraet(kueche)).Set_Parameter(1, 16, QStringLiteral("B"), QString());
        kabel(kueche, QStringLiteral("NYM-J 3x"), 2.5, 15);
        const qint32 k5 = Unterverteilung(kueche, QString());
        el<clsVerteilung>(k5).Knotennummer(5);
        Last(k5, 1, P::lasten[0]);
        const qint32 pumpe = Zweig(p.uv, 2, {KlassenID::Motorschutzschalter, KlassenID::Leitung}, P::zweige[3]);
        dynamic_cast<clsMotorschutz &>(geraet(pumpe))
            .Set_Parameter(QStringLiteral("10A"), 16, 14.8f, true, 12, 1.6, 5);
        kabel(pumpe, QStringLiteral("NYM-J 5x"), 2.5, 10);
        const qint32 k6 = Unterverteilung(pumpe, QString());
        el<clsVerteilung>(k6).Knotennummer(6);
        Last(k6, 1, P::lasten[1]);
        return p;
    }
};

TEST_F(AusschnittTest, PiecesOfAboutTenCells)
{
    ASSERT_TRUE(n().Create());
    struct Fall {
        qint32 spalten, zeilen;
        QStringList groessen; // width x height of each metafile
    };
    const std::vector<Fall> faelle = {
        {4, 7, {"240 120", "240 120", "240 120", "240 60"}},
        {12, 3, {"720 60", "720 60", "720 60"}},
        {25, 2, {"600 60", "900 60", "600 60", "900 60"}},
        {1, 25, {"60 600", "60 600", "60 300"}},
        {10, 1, {"600 60"}},
    };
    for (const Fall &f : faelle) {
        MitProtokoll mp;
        EXPECT_TRUE(Ausgabe(QStringLiteral("PRINTER"), 1, f.spalten, 1, f.zeilen)) << f.spalten << "x" << f.zeilen;
        QStringList erwartet;
        for (const QString &g : f.groessen)
            erwartet << QStringLiteral("WMFCreate %1 0 60").arg(g);
        EXPECT_EQ(mp.Erzeugt(), erwartet) << f.spalten << "x" << f.zeilen;
    }
}

TEST_F(AusschnittTest, CallOrderPlacementOnThePageAndTitleBlock)
{
    ASSERT_TRUE(n().Create());
    MitProtokoll mp;
    // 25 x 2 cells on 250 x 40 mm: 10 mm per cell; pieces of 10 and 15 columns.
    EXPECT_TRUE(Ausgabe(QStringLiteral("PRINTER"), 1, 25, 1, 2, true, true, true, 250, 40));
    const QStringList erwartet = {
        QStringLiteral("WMFCreate 600 60 0 60"),
        QStringLiteral("SetFont 12 1"),
        QStringLiteral("WMFToPrinter 100 20 10 20 10 10 1 0.2 0.5"),
        QStringLiteral("WMFDelete"),
        QStringLiteral("WMFCreate 900 60 0 60"),
        QStringLiteral("SetFont 12 1"),
        QStringLiteral("WMFToPrinter 150 20 110 20 10 10 0 0.2 0.5"),
        QStringLiteral("WMFDelete"),
        QStringLiteral("WMFCreate 600 60 0 60"),
        QStringLiteral("SetFont 12 1"),
        QStringLiteral("WMFToPrinter 100 20 10 40 10 10 0 0.2 0.5"),
        QStringLiteral("WMFDelete"),
        QStringLiteral("WMFCreate 900 60 0 60"),
        QStringLiteral("SetFont 12 1"),
        QStringLiteral("WMFToPrinter 150 20 110 40 10 10 0 0.2 0.5"),
        QStringLiteral("WMFDelete"),
        QStringLiteral("Legende_Printer 3 2 Bereich 1"),
    };
    EXPECT_EQ(mp.p.aufrufe.join(QLatin1Char('\n')).toStdString(), erwartet.join(QLatin1Char('\n')).toStdString());
    EXPECT_EQ(n().NetzWMF(), nullptr);
}

TEST_F(AusschnittTest, TargetIsComparedWithoutLetterCase)
{
    ASSERT_TRUE(n().Create());
    MitProtokoll mp;
    EXPECT_TRUE(Ausgabe(QStringLiteral("pdf_file"), 1, 4, 1, 2));
    EXPECT_EQ(mp.p.aufrufe.filter(QStringLiteral("WMFToPDF")).size(), 1);
    EXPECT_EQ(mp.p.aufrufe.filter(QStringLiteral("Legende_PDF 3 2 Bereich 1")).size(), 1);
    EXPECT_TRUE(mp.p.aufrufe.filter(QStringLiteral("Printer")).isEmpty());
}

TEST_F(AusschnittTest, WithoutPrinterTheOutputFails)
{
    ASSERT_TRUE(n().Create());
    // The real metafile class: no printer, nothing placed, and the result says so.
    const modDrucken::DruckerQuelle vorher = modDrucken::SetzeDruckerQuelle(nullptr);
    EXPECT_FALSE(Ausgabe(QStringLiteral("PRINTER"), 1, 4, 1, 2));
    modDrucken::SetzeDruckerQuelle(vorher);
    {
        MitProtokoll mp;
        mp.p.platzieren = false;
        EXPECT_FALSE(Ausgabe(QStringLiteral("PRINTER"), 1, 25, 1, 2));
        // The output stops at the first piece that could not be placed; no title block.
        EXPECT_EQ(mp.Erzeugt().size(), 1);
        EXPECT_TRUE(mp.p.aufrufe.filter(QStringLiteral("Legende")).isEmpty());
    }
}

TEST_F(AusschnittTest, MetafileThatCannotBeCreatedEndsTheOutput)
{
    ASSERT_TRUE(n().Create());
    MitProtokoll mp;
    mp.p.erzeugen = false;
    EXPECT_FALSE(Ausgabe(QStringLiteral("PRINTER"), 1, 4, 1, 7));
    EXPECT_EQ(mp.Erzeugt().size(), 1);
    EXPECT_TRUE(mp.p.aufrufe.filter(QStringLiteral("WMFToPrinter")).isEmpty());
    // The real class shows its message for a size it cannot record.
    clsNetzWMF wmf;
    EXPECT_FALSE(wmf.WMFCreate(0, 60, false, 60, nullptr));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(
        meldungen.Anfragen[0].Text.startsWith(QStringLiteral("Fehler:\r\nMetafile-Create ist fehlgeschlagen!")));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, kxp::AppTitel());
}

TEST_F(AusschnittTest, ScreenPositionsAndGeometryComeBack)
{
    beispiel::MittleresNetz(n());
    n().ZoomFaktor(0.5f);
    Zeichne(800, 600);
    std::vector<QPointF> vorher;
    for (const auto &o : n().colObjects)
        vorher.push_back(Pos(o->ID()));
    int32_t b0 = 0, h0 = 0;
    n().GetBildgroesse(b0, h0);
    {
        MitProtokoll mp;
        EXPECT_TRUE(Ausgabe(QStringLiteral("PRINTER"), 2, 9, 3, 12));
    }
    size_t i = 0;
    for (const auto &o : n().colObjects)
        EXPECT_EQ(Pos(o->ID()), vorher[i++]) << o->ID();
    EXPECT_FLOAT_EQ(n().ZoomFaktor(), 0.5f);
    EXPECT_FALSE(n().IsPrintmodus());
    int32_t b = 0, h = 0;
    n().GetBildgroesse(b, h);
    EXPECT_EQ(std::make_pair(b, h), std::make_pair(b0, h0));
    qint32 zusatz = 0;
    EXPECT_EQ(n().GetObjectIDByPos(35, 35, zusatz), 1);
}

TEST_F(AusschnittTest, LabelsOfTheSection)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral(" "));
    el<clsVerteilung>(2).Knotennummer(3);
    Abgaenge(2, 2);
    const qint32 z = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Abzweig Küche"));
    std::vector<qint32> g;
    el(z).Get_ZweigObjects(g);
    el(g[0]).BMK(QStringLiteral("+A0-F1"));
    el(g[1]).BMK(QStringLiteral("+A0-W1"));
    const qint32 uv = Unterverteilung(z, QStringLiteral("UV Küche"));
    Last(uv, 1, QStringLiteral("Herd"));
    el(n().colObjects.Item(n().colObjects.Count())->ID()).BMK(QStringLiteral("+A0-E1"));
    Last(2, 2, QStringLiteral("Licht"));

    struct Fall {
        bool knoten, zweige, bmk;
        QStringList da, fehlt;
    };
    const std::vector<Fall> faelle = {
        {true, true, true, {"#3", "UV Küche", "+A0-F1", "Herd", "+A0-E1", "Licht"}, {"+A0-W1"}},
        {false, false, false, {"Herd", "Licht"}, {"#3", "UV Küche", "Abzweig Küche", "+A0-F1", "+A0-E1", "+A0-W1"}},
    };
    for (const Fall &f : faelle) {
        MitProtokoll mp;
        // Columns 1..8, rows 1..2: one piece of 8 x 1 cells per row.
        EXPECT_TRUE(Ausgabe(QStringLiteral("PRINTER"), 1, 8, 1, 2, f.knoten, f.zweige, f.bmk));
        QStringList alle;
        for (const QStringList &t : mp.p.texte)
            alle << t;
        for (const QString &t : f.da)
            EXPECT_TRUE(alle.contains(t)) << t.toStdString() << " in " << alle.join('|').toStdString();
        for (const QString &t : f.fehlt)
            EXPECT_FALSE(alle.contains(t)) << t.toStdString();
        // The branch name keeps clear of the cable's texts in the right one of its two cells: it
        // wraps onto two lines over the fuse.
        EXPECT_EQ(alle.contains(QStringLiteral("Abzweig")) && alle.contains(QStringLiteral("Küche")), f.zweige)
            << alle.join('|').toStdString();
    }
}

TEST_F(AusschnittTest, SectionWrittenToAPdfShowsTheElementNames)
{
    beispiel::KleinesNetz(n());
    const QString pdf = KXP_AUSGABE("ausschnitt.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Gesamtes Netz"));
    QProcess text;
    text.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(text.waitForFinished(30000));
    const QString inhalt = QString::fromUtf8(text.readAllStandardOutput());
    for (const char *name : {"HV", "UV Keller", "UV EG", "UV OG", "UV Werkstatt", "Heizung", "Waschmaschine",
                             "Küche", "Bad", "Schlafzimmer", "Kreissäge", "Außenbeleuchtung", "Blatt 1",
                             "von 1 Bl."})
        EXPECT_TRUE(inhalt.contains(QString::fromUtf8(name))) << name;
    // A picture of the page for review.
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("ausschnitt_pdf").chopped(0)});
    EXPECT_TRUE(raster.waitForFinished(30000));
}

// A two-flat house as a new user draws it: a transformer feeds the main board "Hausanschluss",
// the meter board follows close by, and two flat boards with long load names hang below it. On
// the printed plan no two words overlap and no word is cut: a name that does not fit is
// shortened at its end with "…".
TEST_F(AusschnittTest, TwoFlatHousePlanPrintsEveryTextApart)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("Hausanschluss"));
    const auto kabel = [&](qint32 zweig, double laenge) {
        std::vector<qint32> ids;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        for (qint32 id : ids)
            if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), 10, laenge, 1);
                l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
            }
    };
    const qint32 z0 = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QString());
    kabel(z0, 6);
    const qint32 zs = Unterverteilung(z0, QStringLiteral("Zählerschrank"));
    const QStringList lasten = {QStringLiteral("Durchlauferhitzer 21 kW"), QStringLiteral("Steckdosen Wohnzimmer"),
                                QStringLiteral("Beleuchtung Treppenhaus")};
    for (int w = 1; w <= 2; ++w) {
        const qint32 z = Zweig(zs, w, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QString());
        kabel(z, 20);
        const qint32 uv = Unterverteilung(z, QStringLiteral("UV Wohnung %1").arg(w));
        for (int i = 0; i < lasten.size(); ++i)
            Last(uv, i + 1, lasten[i]);
    }
    Last(zs, 3, QStringLiteral("Allgemeinstrom Keller und Außenanlage"));

    const QString pdf = KXP_AUSGABE("zweifamilienhaus_netzplan.pdf");
    GanzesNetzAlsPdf(pdf, false, QStringLiteral("Zweifamilienhaus"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("zweifamilienhaus_netzplan")});
    EXPECT_TRUE(raster.waitForFinished(30000));

    // The words of the drawing: of the names and of the cable texts.
    QStringList texte = lasten;
    texte << QStringLiteral("Hausanschluss") << QStringLiteral("Zählerschrank") << QStringLiteral("UV Wohnung 1")
          << QStringLiteral("UV Wohnung 2") << QStringLiteral("Allgemeinstrom Keller und Außenanlage")
          << QStringLiteral("NYM-J 5x") << QStringLiteral("10 mm²") << QStringLiteral("6 m") << QStringLiteral("20 m");
    const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, texte);
    // Every board's name prints whole: "Hausanschluss" and "Zählerschrank" reach over the fuse and
    // the switch right of their bars, "UV Wohnung n" between its cable and its first load wraps
    // onto two lines.
    for (const char *name : {"Hausanschluss", "Zählerschrank", "UV Wohnung 1", "UV Wohnung 2"})
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QString::fromUtf8(name))) << name;
    EXPECT_FALSE(std::any_of(w.begin(), w.end(), [](const auto &x) {
        return x.text.endsWith(QChar(0x2026)) &&
               (x.text.startsWith(QStringLiteral("Haus")) || x.text.startsWith(QStringLiteral("Zähler")));
    }));
    // Every load is named: whole, or shortened where the section ends.
    for (const char *muss : {"Durchlauferhitz", "Allgemeinstrom", "NYM-J"})
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const auto &x) {
            return x.text.startsWith(QString::fromUtf8(muss));
        })) << muss;
    EXPECT_GE(w.size(), 20);
}

// The same house with its devices as the utility and the installer fit them: the house connection
// box (NH00, 63 A) feeds the meter board, each flat is fed through a selective main circuit breaker
// (its symbol marked "S"). On the printed plan no board's name lies over a device's text: where the
// room between the feed-in and the box is too short, the name ends in "…".
TEST_F(AusschnittTest, BoardNamesKeepClearOfTheDevicesTexts)
{
    HausMitGeraeten();
    const QString pdf = KXP_AUSGABE("hausanschluss_geraete_netzplan.pdf");
    GanzesNetzAlsPdf(pdf, false, QStringLiteral("Hausanschluss"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("hausanschluss_geraete_netzplan")});
    EXPECT_TRUE(raster.waitForFinished(30000));

    const QList<pdfwoerter::Wort> w = pdfwoerter::Woerter(pdf);
    QList<pdfwoerter::Wort> namen, geraete;
    for (const auto &x : w) {
        if (x.text.startsWith(QStringLiteral("Haus")) || x.text.startsWith(QStringLiteral("Zähler")))
            namen << x;
        else if (x.text == QStringLiteral("NH00") || x.text == QStringLiteral("S") || x.text == QStringLiteral("63A"))
            geraete << x;
    }
    ASSERT_EQ(namen.size(), 2);
    // The box's type and rating and both "S" marks are printed.
    ASSERT_GE(geraete.size(), 4);
    for (const auto &a : namen)
        for (const auto &g : geraete)
            EXPECT_FALSE(a.box.intersects(g.box))
                << a.text.toStdString() << " over " << g.text.toStdString();
}

// The same house with long names on the plan PDF of a print area that prints the branches' names:
// the name of the house connection box's branch, centred over its two cells, would lie on the
// box's "NH00" and "63A"; the flats' branch names on the "S" marks, the loads' names reach towards
// the section's end. Every name keeps clear of every device's text and of every other name, and
// prints whole or shortened at its end with "…".
TEST_F(AusschnittTest, BranchAndLoadNamesKeepClearOfTheDevicesTexts)
{
    HausMitGeraeten();
    const QStringList zweige = {QStringLiteral("Werkstatt und Garage im Nebengebäude")};
    el(hausanschluss).Name(zweige[0]);
    std::vector<qint32> flure;
    for (const qint32 l : licht) {
        qint32 zweig = -1, k = 0, uv = -1;
        el(l).Get_ConnectionIN(uv, k);
        el(uv).Get_ConnectionIN(zweig, k);
        flure.push_back(zweig);
    }
    el(flure[0]).Name(QStringLiteral("Wohnung Erdgeschoss links"));
    el(flure[1]).Name(QStringLiteral("Wohnung Obergeschoss rechts"));
    el(licht[0]).Name(QStringLiteral("Beleuchtung Flur und Treppenhaus"));
    const QString pdf = KXP_AUSGABE("hausanschluss_zweignamen_netzplan.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Hausanschluss"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("hausanschluss_zweignamen_netzplan")});
    EXPECT_TRUE(raster.waitForFinished(30000));

    const QStringList namen = {zweige[0], el(flure[0]).Name(), el(flure[1]).Name(), el(licht[0]).Name(),
                               QStringLiteral("Hausanschluss"), QStringLiteral("Zählerschrank"),
                               QStringLiteral("UV Wohnung 1"), QStringLiteral("UV Wohnung 2")};
    // No two words of the names overlap, none is cut without "…" (TexteLesbar).
    const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, namen);
    QStringList woerter;
    for (const QString &t : namen)
        woerter << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    QList<pdfwoerter::Wort> geraete;
    for (const auto &x : pdfwoerter::Woerter(pdf))
        if (x.text == QStringLiteral("NH00") || x.text == QStringLiteral("S") || x.text == QStringLiteral("63A") ||
            x.text.startsWith(QStringLiteral("NYM")) || x.text == QStringLiteral("mm²"))
            geraete << x;
    // The box's type and rating, both "S" marks and the three cables' types are printed.
    ASSERT_GE(geraete.size(), 7);
    for (const auto &a : w)
        for (const auto &g : geraete)
            EXPECT_FALSE(a.box.intersects(g.box)) << a.text.toStdString() << " over " << g.text.toStdString();
    // The rows lie close: every name stands inside the frame, clear of the title block and crossing
    // no line of the drawing (the meter board's bar beside "Zählerschrank", the feed-in's
    // "250 kVA"). Every name reads as its own: whole, or (where its own devices leave it no room
    // whole between the neighbouring names) shortened so that it keeps what no other name reads.
    for (const QString &name : namen)
        EXPECT_TRUE(LiestSichAls(*protokoll, pdfwoerter::Woerter(pdf), name)) << name.toStdString();
    const QImage bild(KXP_AUSGABE("hausanschluss_zweignamen_netzplan.png"));
    ASSERT_FALSE(bild.isNull());
    NamenFreiAufDemBlatt(pdfwoerter::Woerter(pdf), w, bild);
}

// The same house on a page of the page selection: the boards' names are drawn last and print over
// none of the devices' texts or symbols. A name's ink is what the page gains when the name is
// set; the devices' ink is what the page shows without names; the two share no pixel.
TEST_F(AusschnittTest, BoardNamesOnPagesOfThePageSelectionKeepClearOfTheDevices)
{
    const qint32 zs = HausMitGeraeten();
    const struct {
        qint32 id;
        QString name;
    } namen[] = {{2, QStringLiteral("Hausanschluss")},
                 {zs, QStringLiteral("Zählerschrank")},
                 // Centred on its cell this name would reach over the count of the load beside it.
                 {wohnung1, QStringLiteral("UV Wohnung 1 Obergeschoss")}};
    for (const auto &k : namen)
        el(k.id).Name(QString());
    const QImage ohne = NetzSeite();
    ohne.save(KXP_AUSGABE("seite_hausanschluss_ohne_namen.png"));
    const auto farbig = [](QRgb p) { return qRed(p) < 224 || qGreen(p) < 224 || qBlue(p) < 224; };
    for (const auto &k : namen) {
        el(k.id).Name(k.name);
        const QImage mit = NetzSeite();
        el(k.id).Name(QString());
        ASSERT_EQ(mit.size(), ohne.size());
        qint64 name = 0, darueber = 0;
        for (int y = 0; y < mit.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(mit.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(ohne.constScanLine(y));
            for (int x = 0; x < mit.width(); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                    ++name;
                    if (farbig(b[x]))
                        ++darueber;
                }
        }
        EXPECT_GT(name, 500) << k.name.toStdString() << " is printed";
        EXPECT_EQ(darueber, 0) << k.name.toStdString() << " over a device";
    }
    for (const auto &k : namen)
        el(k.id).Name(k.name);
    NetzSeite().save(KXP_AUSGABE("seite_hausanschluss_geraete.png"));
}

// The same house on a page of the page selection with long load names: centred over its load's
// right edge, the second flat's name would reach back over the first flat's cable length "20 m".
// Every name keeps clear of the devices' ink (as above: a name's ink is what the page gains with
// it, the devices' ink what the page shows without names), and each name is printed once.
TEST_F(AusschnittTest, LoadNamesOnPagesOfThePageSelectionKeepClearOfTheDevices)
{
    const qint32 zs = HausMitGeraeten();
    const struct {
        qint32 id;
        QString name;
        int zeilen; // lines its ink may take: a name drawn twice takes more
    } namen[] = {{licht[0], QStringLiteral("Beleuchtung Wohnzimmer"), 3},
                 {licht[1], QStringLiteral("Beleuchtung Treppenhaus, Keller und Außenanlage"), 3},
                 // drawn once for each of the board's two outputs, printed once
                 {zs, QStringLiteral("Zählerschrank"), 1}};
    for (const qint32 id : {qint32(2), zs, wohnung1, licht[0], licht[1]})
        el(id).Name(QString());
    qint32 uv2 = -1, k = 0;
    el(licht[1]).Get_ConnectionIN(uv2, k);
    el(uv2).Name(QString());
    const QImage ohne = NetzSeite();
    const auto farbig = [](QRgb p) { return qRed(p) < 224 || qGreen(p) < 224 || qBlue(p) < 224; };
    for (const auto &n : namen) {
        el(n.id).Name(n.name);
        const QImage mit = NetzSeite();
        el(n.id).Name(QString());
        ASSERT_EQ(mit.size(), ohne.size());
        qint64 name = 0, darueber = 0;
        QRect tinte;
        for (int y = 0; y < mit.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(mit.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(ohne.constScanLine(y));
            for (int x = 0; x < mit.width(); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                    ++name;
                    tinte |= QRect(x, y, 1, 1);
                    if (farbig(b[x]))
                        ++darueber;
                }
        }
        EXPECT_GT(name, 500) << n.name.toStdString() << " is printed";
        EXPECT_EQ(darueber, 0) << n.name.toStdString() << " over a device";
        // Printed once: its ink spans at most the lines the name may take (the page's label font
        // is 14 units high, its lines 17 apart, the picture has about three pixels a unit).
        EXPECT_LE(tinte.height(), n.zeilen * 3 * 17) << n.name.toStdString();
    }
    for (const auto &n : namen)
        el(n.id).Name(n.name);
    NetzSeite().save(KXP_AUSGABE("seite_hausanschluss_lastnamen.png"));
}

// The word-processor picture of a network page is drawn at the page's 300 dpi, not drawn at
// 947 x 613 and enlarged: its edges are as sharp as the resolution allows. Sharpness is told by
// the share of grey edge pixels among the inked ones: edges grow with the outline, ink with the
// area, so a drawing made at three times the resolution has a clearly smaller share than the same
// drawing made at 947 x 613, while an enlarged copy of that keeps its share (the grey dots of the
// drawing and the page header, always drawn at 300 dpi, count in both).
TEST_F(AusschnittTest, WordPicturesOfNetworkPagesAreDrawnAtThePagesResolution)
{
    HausMitGeraeten();
    const auto grauAnteil = [](const QImage &bild) {
        qint64 grau = 0, tinte = 0;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x) {
                const int v = qGray(bild.pixel(x, y));
                if (v < 224) {
                    ++tinte;
                    if (v >= 64)
                        ++grau;
                }
            }
        return tinte > 0 ? static_cast<double>(grau) / static_cast<double>(tinte) : 1.0;
    };
    // The drawing as the network makes it at 947 x 613 pixels.
    QImage klein(kxpgrid::clsNetzPrint::BildBreitePixel, kxpgrid::clsNetzPrint::BildHoehePixel, QImage::Format_RGB32);
    n().PrintRun(true);
    n().PrintModus(0);
    ASSERT_TRUE(n().PrintNetzTeil(klein, 2, 1, 0, -20));
    n().PrintRun(false);

    // The same page anew, as the page selection puts it out for the word processor.
    QImage gezeichnet, bild;
    ASSERT_NO_FATAL_FAILURE(WortBildSeite(gezeichnet, bild));
    ASSERT_FALSE(bild.isNull());
    bild.save(KXP_AUSGABE("wordbild_netzseite_hausanschluss.png"));
    klein.save(KXP_AUSGABE("wordbild_netzseite_hausanschluss_947.png"));

    // 300 dpi or more on the page box of 14200 x 9200 twips.
    EXPECT_GE(bild.width() / (14200.0 / 1440.0), 300);
    EXPECT_GE(bild.height() / (9200.0 / 1440.0), 300);
    // Sharp: the edges of the picture are the edges of a drawing at its own resolution (the page
    // header of the picture counts too, it was always drawn at that resolution).
    const double gKlein = grauAnteil(klein), gBild = grauAnteil(bild);
    EXPECT_LT(gBild, 0.8 * gKlein) << "grey share " << gBild << " against " << gKlein << " at 947 x 613";
}

// A flat board whose six circuits each run through a terminal strip with a long name, rows as
// tight as the page draws them: on a page of the page selection a terminal's name is its branch's
// name there (its circuit's ink is its own). On the printed page and in the word-processor picture
// (the same page walk) the middle of each name's printed words, both lines together, lies nearer
// its own circuit's line than any other branch's line; shortened where it must be, it still reads
// as its own. Placed by the band above its row alone, "Klemmleiste X2…" stood just under circuit
// 1's line and read as circuit 1's.
TEST_F(AusschnittTest, CircuitNamesOnPagesOfThePageSelectionStandNearerTheirOwnRows)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("Hauptverteilung"));
    const qint32 zuleitung = Zweig(2, 1, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung},
                                   QStringLiteral("Zuleitung"));
    const qint32 uv = Unterverteilung(zuleitung, QStringLiteral("Unterverteilung Praxis"));
    std::vector<qint32> kreise;
    QStringList namen;
    for (int k = 1; k <= 6; ++k) {
        const qint32 s = Zweig(uv, k, {KlassenID::Leitungsschutzschalter, KlassenID::Klemme, KlassenID::Leitung},
                               QStringLiteral("Steckdosenkreis %1").arg(k));
        std::vector<qint32> ids;
        el<clsZweig>(s).Get_ZweigObjects(ids);
        namen << QStringLiteral("Klemmleiste X%1 Behandlungsraum links neben der Tür, Fensterseite 1.%1").arg(k);
        el(ids[1]).Name(namen.back());
        kreise.push_back(s);
        Last(Unterverteilung(s, QString()), 1,
             QStringLiteral("Trockner und Waschmaschine im Hauswirtschaftsraum 1.%1").arg(k));
    }
    Zeichne();
    kxpdiagramm::LabelProtokoll protokoll;
    QImage seite, bild;
    ASSERT_NO_FATAL_FAILURE(WortBildSeite(seite, bild));
    ASSERT_EQ(bild.size(), seite.size());
    seite.save(KXP_AUSGABE("seite_klemmleisten_zeilen.png"));
    // How far a point of the page (its units) lies from a branch's line, through the middle of
    // its devices' cells, beyond its ends measured to its nearer end: the page of the board's
    // first output begins 20 units above the walk's origin.
    const double zelle = Pos(kreise[1]).y() - Pos(kreise[0]).y();
    ASSERT_GT(zelle, 0);
    const auto zurLinie = [&](const QPointF &p, qint32 zweig) {
        std::vector<qint32> ids;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        const QPointF a = Pos(zweig, 1) + QPointF(0, 20);
        const double rechts = a.x() + static_cast<double>(ids.size()) * zelle;
        return std::hypot(std::max({0.0, a.x() - p.x(), p.x() - rechts}), p.y() - (a.y() + zelle / 2));
    };
    std::vector<qint32> zweige = kreise;
    zweige.push_back(zuleitung);
    const double je = seite.width() / double(kxpgrid::clsNetzPrint::BildBreitePixel);
    for (const auto &[was, b] : {std::pair<const char *, const QImage &>{"page", seite}, {"word picture", bild}})
        for (size_t i = 0; i < kreise.size(); ++i) {
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.text == namen[static_cast<int>(i)]; });
            ASSERT_NE(l, protokoll.Labels().end()) << namen[static_cast<int>(i)].toStdString();
            ASSERT_FALSE(l->zeilen.isEmpty()) << namen[static_cast<int>(i)].toStdString() << " left out";
            EXPECT_TRUE(LiestSichAls(protokoll, {}, namen[static_cast<int>(i)]));
            // Its printed words: the labels' blue within its box.
            const QRectF box = l->box.adjusted(-1, -1, 1, 1);
            int oben = b.height(), unten = -1;
            for (int y = std::max(0, int(box.top() * je)); y < std::min(b.height(), int(box.bottom() * je)); ++y)
                for (int x = std::max(0, int(box.left() * je)); x < std::min(b.width(), int(box.right() * je)); ++x) {
                    const QRgb c = b.pixel(x, y);
                    if (qBlue(c) > std::max(qRed(c), qGreen(c)) + 40) {
                        oben = std::min(oben, y);
                        unten = std::max(unten, y);
                    }
                }
            ASSERT_GE(unten, 0) << was << ": " << namen[static_cast<int>(i)].toStdString() << " not printed";
            const QPointF mitte(box.center().x(), (oben + unten + 1) / 2.0 / je);
            const double eigen = zurLinie(mitte, kreise[i]);
            for (const qint32 z : zweige)
                if (z != kreise[i])
                    EXPECT_LT(eigen, zurLinie(mitte, z))
                        << was << ": " << l->zeilen.join(QLatin1Char(' ')).toStdString() << " nearer the line of "
                        << el(z).Name().toStdString();
        }
}

TEST_F(AusschnittTest, LoadNameStaysInsideTheSectionsDrawingWhole)
{
    ASSERT_TRUE(n().Create());
    const QString name = QStringLiteral("Ein sehr langer Verbrauchername für die Werkstatt");
    Last(2, 1, name);
    MitProtokoll mp;
    // Feed-in, board, load in columns 1..3; the section ends after column 4 (x = 300 on the
    // piece). Right of the load (from x = 246) 54 pixels are left, too few for the name; the
    // paper of the section's drawing (where no sheet is known: 0.2 cells left of it to 0.8 cells
    // right of it, half a cell above and below) holds it whole on a few lines near the load.
    EXPECT_TRUE(Ausgabe(QStringLiteral("PRINTER"), 1, 4, 1, 1, false, false, false));
    ASSERT_EQ(mp.p.textOrte.size(), 1u);
    QStringList zeilen;
    const QFontMetricsF fm(kxp::ArialSchrift(15, true));
    for (const auto &[t, p] : mp.p.textOrte[0]) {
        if (!name.contains(t))
            continue;
        zeilen << t;
        EXPECT_GE(p.x(), -12.0) << t.toStdString();
        EXPECT_LE(p.x() + fm.horizontalAdvance(t), 288.0 + 1.0) << t.toStdString();
        EXPECT_GE(p.y() - fm.ascent(), -30.0 - 1.0) << t.toStdString();
        EXPECT_LE(p.y() + fm.descent(), 90.0 + 1.0) << t.toStdString();
    }
    EXPECT_EQ(zeilen.join(QLatin1Char(' ')), name);
}

TEST_F(AusschnittTest, SectionAsSvgFileAndOnTheClipboard)
{
    beispiel::KleinesNetz(n());
    qint32 c0, r0, c1, r1;
    n().RectangleCompleteNet(c0, r0, c1, r1);
    const QString wmf = KXP_AUSGABE("ausschnitt.wmf");
    const QString svgDatei = KXP_AUSGABE("ausschnitt.svg");
    QFile::remove(svgDatei);
    const short seitenNr = 1;
    // Several pieces (more than ten columns or rows) go into one drawing of the whole section.
    EXPECT_TRUE(n().NetSelection_Print(QStringLiteral("file"), c0, c1, r0, r1, 100, 100, 5, 5, true, true, true,
                                       QStringLiteral("Gesamtes Netz"), 1, seitenNr, wmf));
    EXPECT_FALSE(QFileInfo::exists(wmf));
    QFile f(svgDatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString svg = QString::fromUtf8(f.readAll());
    // The section and half a cell above it for the labels of its first row: one cell more each way.
    EXPECT_TRUE(
        svg.contains(QStringLiteral("viewBox=\"0 0 %1 %2\"").arg((c1 - c0 + 2) * 60).arg((r1 - r0 + 2) * 60)));
    for (const char *name :
         {"HV", "UV Keller", "Heizung", "Küche", "Bad", "Schlafzimmer", "Kreissäge", "Außenbeleuchtung"})
        EXPECT_TRUE(svg.contains(QString::fromUtf8(name))) << name;
    EXPECT_FALSE(svg.contains(QStringLiteral("Blatt 1"))); // no title block

    EXPECT_TRUE(n().NetSelection_Print(QStringLiteral("CLIPBOARD"), c0, c1, r0, r1, 100, 100, 5, 5, true, true, true,
                                       QStringLiteral("Gesamtes Netz"), 1, seitenNr, QString()));
    const QMimeData *ablage = QGuiApplication::clipboard()->mimeData();
    ASSERT_NE(ablage, nullptr);
    EXPECT_TRUE(QString::fromUtf8(ablage->data(QStringLiteral("image/svg+xml"))).contains(QStringLiteral("UV Keller")));
    const QImage bild = qvariant_cast<QImage>(ablage->imageData());
    EXPECT_EQ(bild.size(), QSize((c1 - c0 + 2) * 60, (r1 - r0 + 2) * 60));
    bild.save(KXP_AUSGABE("ausschnitt_ablage.png"));
    // A file that cannot be written fails the output.
    EXPECT_FALSE(n().NetSelection_Print(QStringLiteral("FILE"), c0, c1, r0, r1, 100, 100, 5, 5, true, true, true,
                                        QString(), 1, seitenNr, KXP_AUSGABE("fehlt/ausschnitt.svg")));
}

// A branch's name stands centred over its devices, in the top of its row. Whatever devices the
// branch holds (one fuse, fuse and cable, a cable between two fuses, the house connection box), the
// name prints over none of their texts (type, rating, cable type, cross-section) on the plan PDF of
// a print area, and keeps at least its beginning.
TEST_F(AusschnittTest, BranchNamesKeepClearOfTheirDevicesInEveryArrangement)
{
    const std::vector<std::vector<short>> varianten = {
        {KlassenID::Sicherung},
        {KlassenID::Sicherung, KlassenID::Leitung},
        {KlassenID::Sicherung, KlassenID::Leitung, KlassenID::Sicherung},
        {KlassenID::Sicherung, KlassenID::Sicherung, KlassenID::Leitung},
        {KlassenID::Leitung, KlassenID::Sicherung},
        {KlassenID::Hausanschlusskasten},
        {KlassenID::Hausanschlusskasten, KlassenID::Leitung, KlassenID::Sicherung},
    };
    const QString name = QStringLiteral("Werkstatt und Garage");
    for (size_t nr = 0; nr < varianten.size(); ++nr) {
        ASSERT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("HV"));
        Last(2, 1, QStringLiteral("Licht"));
        const qint32 z = Zweig(2, 2, varianten[nr], name);
        std::vector<qint32> ids;
        el<clsZweig>(z).Get_ZweigObjects(ids);
        for (qint32 id : ids) {
            if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), 10, 20, 1);
                l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
            } else if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                s->Set_Parameter(1, 40, QStringLiteral("gL"), QStringLiteral("NH00"));
            }
        }
        const qint32 uv = Unterverteilung(z, QStringLiteral("UV Werkstatt"));
        Last(uv, 1, QStringLiteral("Säge"));
        const QString datei = QStringLiteral("zweigname_anordnung_%1").arg(nr + 1);
        const QString pdf = KXP_AUSGABE(datei + QStringLiteral(".pdf"));
        GanzesNetzAlsPdf(pdf, true, QStringLiteral("Werkstatt"));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, KXP_AUSGABE(datei)});
        EXPECT_TRUE(raster.waitForFinished(30000));

        const QList<pdfwoerter::Wort> w =
            pdfwoerter::TexteLesbar(pdf, {name, QStringLiteral("UV Werkstatt"), QStringLiteral("HV")});
        QList<pdfwoerter::Wort> geraete;
        for (const auto &x : pdfwoerter::Woerter(pdf))
            if (x.text == QStringLiteral("NH00") || x.text == QStringLiteral("40A") ||
                x.text.startsWith(QStringLiteral("NYM")) || x.text == QStringLiteral("mm²") ||
                x.text == QStringLiteral("5x"))
                geraete << x;
        EXPECT_FALSE(geraete.isEmpty()) << nr + 1;
        for (const auto &a : w)
            for (const auto &g : geraete)
                EXPECT_FALSE(a.box.intersects(g.box))
                    << "arrangement " << nr + 1 << ": " << a.text.toStdString() << " over " << g.text.toStdString();
        // The branch's name reads as its own, whole or shortened so that it keeps what tells it
        // from the other branches' names.
        EXPECT_TRUE(LiestSichAls(*protokoll, pdfwoerter::Woerter(pdf), name)) << "arrangement " << nr + 1;
    }
}

// A workshop sub-board with two final circuits whose loads bear long names, each branch named like
// its load, on the plan PDF of a print area drawn wider than the network: the loads
// stand at the ends of their rows with empty paper to their right up to the area's border, and the
// paper above the first row is empty. Every name prints whole, on up to
// three lines where one does not fit, none ends in "…"; no name lies over a device's text or over
// another name. Printed with and without the branches' names.
TEST_F(AusschnittTest, LongNamesOfFinalCircuitsPrintAsTheirOwnWhereThePaperIsFree)
{
    const QString licht = QStringLiteral("Beleuchtung Treppenhaus, Keller und Außenanlage");
    const QString steckdosen = QStringLiteral("Steckdosen Werkstatt, Werkbank und Ladegeräte Garage");
    // Columns of empty paper right of the network in the area; with 14 the area is put out in two
    // pieces of ten and more cells, and the loads' names reach from the first into the second.
    const struct {
        bool zweige;
        qint32 mehrSpalten;
        const char *datei;
    } faelle[] = {{true, 6, "endstromkreise_zweignamen"},
                  {false, 6, "endstromkreise_lastnamen"},
                  {true, 14, "endstromkreise_zwei_stuecke"}};
    for (const auto &fall : faelle) {
        ASSERT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("Hauptverteilung HV"));
        const auto geraete = [&](qint32 zweig, double laenge, double strom, const QString &art) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids) {
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(QStringLiteral("NYM-J 3x"), 2.5, laenge, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                } else if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                    s->Set_Parameter(1, strom, art, QString());
                }
            }
        };
        const qint32 z0 = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Werkstatt Nord"));
        geraete(z0, 30, 35, QStringLiteral("gL"));
        const qint32 uv = Unterverteilung(z0, QStringLiteral("UV Werkstatt Nord"));
        const qint32 z1 = Zweig(uv, 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, licht);
        geraete(z1, 20, 16, QStringLiteral("C"));
        Last(Unterverteilung(z1, QString()), 1, licht);
        const qint32 z2 = Zweig(uv, 2,
                                {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter,
                                 KlassenID::Leitung},
                                steckdosen);
        geraete(z2, 25, 16, QStringLiteral("B"));
        Last(Unterverteilung(z2, QString()), 1, steckdosen);

        const QString pdf = KXP_AUSGABE(QString::fromUtf8(fall.datei) + QStringLiteral(".pdf"));
        GanzesNetzAlsPdf(pdf, fall.zweige, QStringLiteral("Netzplan"), fall.mehrSpalten);
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf,
                                                  KXP_AUSGABE(QString::fromUtf8(fall.datei))});
        EXPECT_TRUE(raster.waitForFinished(30000));

        QStringList namen = {licht, steckdosen, QStringLiteral("Hauptverteilung HV"),
                             QStringLiteral("UV Werkstatt Nord")};
        if (fall.zweige)
            namen << QStringLiteral("Werkstatt Nord");
        // No two words of the names overlap, none is cut without "…" (TexteLesbar). A branch's name
        // stands only at its own devices: the label of the node at its end takes the row right of
        // them, and beyond that node the name would stand over the load's symbol, another
        // element's; where it is shortened over its devices, it keeps what tells it from the others.
        const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, namen);
        const QList<pdfwoerter::Wort> alleWoerter = pdfwoerter::Woerter(pdf);
        for (const QString &name : namen)
            EXPECT_TRUE(LiestSichAls(*protokoll, alleWoerter, name)) << fall.datei << ": " << name.toStdString();
        // The loads' names stand whole on the free paper right of them.
        for (const QString &name : {licht, steckdosen})
            EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, name)) << fall.datei << ": " << name.toStdString();
        // Every other word of the drawing (the devices' types, ratings, the cables' texts, the
        // loads' counts) keeps clear of every word of the names.
        QStringList woerter;
        for (const QString &t : namen)
            woerter << t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        QList<pdfwoerter::Wort> andere;
        for (const auto &x : pdfwoerter::Woerter(pdf))
            if (!woerter.contains(x.text) && !x.text.endsWith(QChar(0x2026)))
                andere << x;
        ASSERT_TRUE(std::any_of(andere.begin(), andere.end(),
                                [](const auto &x) { return x.text.startsWith(QStringLiteral("NYM")); }))
            << fall.datei;
        for (const auto &a : w)
            for (const auto &g : andere)
                EXPECT_FALSE(a.box.intersects(g.box))
                    << fall.datei << ": " << a.text.toStdString() << " over " << g.text.toStdString();
    }
}

// A six-flat house as it is handed over, printed on a print area over the supply and the first
// flat with the branches' names ticked. The riser's long name stands over its own devices and the
// meter board, the first flat's feeder with its tenant's long name in its row right of it; the
// RCD group of the flat's four socket circuits reaches right past its node onto the first socket
// circuit's row. Every name prints whole at its own element (by the words of the PDF), the
// boards' names at their nodes too: a name that reaches wider takes no paper another name needs
// over its own devices or at its own node.
TEST_F(AusschnittTest, SixFlatPlanPrintsEveryBranchNameAsItsOwnAtItsElement)
{
    using H = SechsFamilienhaus;
    const QString steigleitung = H::steigleitung, zaehlerschrank = H::zaehlerschrank, zuleitung = H::zuleitung,
                  fi = H::fi, herd = H::herd;
    const QStringList steckdosen = H::steckdosen;
    const QString uv1 = QStringLiteral("UV Wohnung 1");
    const SechsFamilienhaus haus = BaueSechsFamilienhaus(uv1, QString());
    const qint32 wohnung = haus.wohnung, zuleitung2 = haus.zuleitung2;
    // The first flat's page of the page selection, as the word processor gets it.
    {
        kxpgrid::clsNetzPrint druck;
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(n().PrintNetzTeil(druck.picAusgabe(), wohnung, 1, 0, -20));
        n().PrintRun(false);
        druck.picAusgabe().save(KXP_AUSGABE("sechsfamilienhaus_seite_wohnung1.png"));
    }
    // Rows up to the one above the second flat's feeder.
    Zeichne();
    const qint32 letzteZeile = static_cast<qint32>(Pos(zuleitung2).y() / 60) - 1;

    const QString pdf = KXP_AUSGABE("sechsfamilienhaus_wohnung1.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Sechsfamilienhaus"), 0, letzteZeile);
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("sechsfamilienhaus_wohnung1")});
    EXPECT_TRUE(raster.waitForFinished(30000));

    // No two words of the names overlap, none is cut without "…".
    QStringList namen = {steigleitung, zuleitung, fi, herd, zaehlerschrank, uv1};
    namen << steckdosen;
    // Every name stands at its own element, whole where the rows leave room there, else shortened
    // there so that it keeps what tells it from the other names (the socket circuits' rooms).
    const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, namen);
    const QList<pdfwoerter::Wort> alleWoerter = pdfwoerter::Woerter(pdf);
    for (const QString &name : namen)
        EXPECT_TRUE(LiestSichAls(*protokoll, alleWoerter, name)) << name.toStdString();
    // Every ticked name is printed, whole or shortened (its label has lines), never left out.
    for (const QString &name : {steigleitung, fi}) {
        EXPECT_TRUE(std::any_of(protokoll->Labels().begin(), protokoll->Labels().end(),
                                [&](const auto &l) { return l.text.simplified() == name && !l.zeilen.isEmpty(); }))
            << name.toStdString();
    }
    // The paper right over a branch's devices is its own name's: the words of the names just above
    // a cable's text (a third of a cell, 14 mm a cell) are words of that branch's name. The cables
    // are told by their cross-sections: the riser's 16 mm², the feeder's 10 mm², the socket
    // circuits' 2,5 mm² from the top down.
    const double zelle = 14.0 / 25.4 * 72.0;
    const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
    std::vector<std::pair<pdfwoerter::Wort, QString>> kabel; // a cable's type word and its branch's name
    for (const auto &k : alle) {
        if (k.text != QStringLiteral("NYM-J"))
            continue;
        for (const auto &q : alle)
            if (q.box.top() > k.box.top() && q.box.top() - k.box.top() < zelle / 2 &&
                std::abs(q.box.center().x() - k.box.center().x()) < zelle / 2 &&
                (q.text == QStringLiteral("16") || q.text == QStringLiteral("10") || q.text == QStringLiteral("2,5")))
                kabel.emplace_back(k, q.text == QStringLiteral("16")   ? steigleitung
                                      : q.text == QStringLiteral("10") ? zuleitung
                                                                       : QString());
    }
    std::vector<pdfwoerter::Wort> steckdosenKabel;
    for (const auto &[k, name] : kabel)
        if (name.isEmpty())
            steckdosenKabel.push_back(k);
    ASSERT_EQ(steckdosenKabel.size(), 4u);
    std::sort(steckdosenKabel.begin(), steckdosenKabel.end(),
              [](const auto &a, const auto &b) { return a.box.top() < b.box.top(); });
    for (auto &[k, name] : kabel)
        if (name.isEmpty())
            for (size_t i = 0; i < 4; ++i)
                if (steckdosenKabel[i].box == k.box)
                    name = steckdosen[static_cast<qsizetype>(i)];
    ASSERT_EQ(kabel.size(), 6u);
    // A board's name is a name too: the meter board's behind the riser and the flat's board behind
    // its feeder stand whole at their nodes (their bars a cell right of the cable's text, the name
    // over the row, within half a cell above the cable's text), not left to the paper the long
    // branch names beside them leave over.
    // (The meter board's name stands whole beneath its row, ending at its bar, its foot within a
    // cell and a half of the riser cable's text: over the row it would take the riser's own paper.)
    for (const auto &[verteiler, zufuehrung] : {std::pair{zaehlerschrank, steigleitung}, std::pair{uv1, zuleitung}}) {
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, verteiler)) << verteiler.toStdString();
        const auto k = std::find_if(kabel.begin(), kabel.end(), [&](const auto &x) { return x.second == zufuehrung; });
        ASSERT_NE(k, kabel.end());
        const double knotenX = k->first.box.center().x() + zelle;
        const QString erstes = verteiler.section(QLatin1Char(' '), 0, 0);
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const auto &x) {
            return x.text == erstes && x.box.left() < knotenX + zelle && x.box.right() > knotenX - zelle &&
                   std::abs(x.box.bottom() - k->first.box.top()) < 1.5 * zelle;
        })) << verteiler.toStdString() << " away from its node";
    }
    // No board's name stands over the riser's devices (the box's cell and the cable's, from the box's
    // "NH00" to the cable's text, and the band of a row's upper three quarters above them) while the
    // riser's own name is shortened there.
    if (!pdfwoerter::GanzGedruckt(w, steigleitung)) {
        const auto nh = std::find_if(alle.begin(), alle.end(), [](const auto &x) { return x.text == QStringLiteral("NH00"); });
        const auto k = std::find_if(kabel.begin(), kabel.end(), [&](const auto &x) { return x.second == steigleitung; });
        ASSERT_NE(nh, alle.end());
        ASSERT_NE(k, kabel.end());
        const QRectF zellen(nh->box.center().x() - zelle / 2, nh->box.top() - 0.75 * zelle,
                            k->first.box.center().x() - nh->box.center().x() + zelle, 0.75 * zelle + nh->box.height());
        // The meter board's name, whole or shortened (the riser's own name reaches its word
        // "Zählerschrank" only when it stands nearly whole).
        for (const auto &x : alle)
            if (x.text == zaehlerschrank ||
                (x.text.endsWith(QChar(0x2026)) && x.text.size() > 4 && zaehlerschrank.startsWith(x.text.chopped(1))))
                EXPECT_FALSE(x.box.intersects(zellen)) << x.text.toStdString() << " over the riser's devices";
    }
    for (const auto &[k, name] : kabel) {
        const QStringList eigene = name.split(QLatin1Char(' '));
        const QRectF darueber(k.box.left(), k.box.top() - zelle / 3, k.box.width(), zelle / 3);
        for (const auto &x : w)
            if (x.box.intersects(darueber))
                EXPECT_TRUE(std::any_of(eigene.begin(), eigene.end(), [&](const QString &e) {
                    return e == x.text || (x.text.endsWith(QChar(0x2026)) && e.startsWith(x.text.chopped(1)));
                })) << x.text.toStdString() << " over the cable of " << name.toStdString();
    }
}

// The six-flat house with the long node names of a client's list: a print area over the meter board
// and the first flat, printed to PDF. The flat's board gets its place over the beginning of its bar,
// reaching right over the free paper; the band between the cooker's row and the RCD's is too
// crowded for the RCD's name and its node's, and both go beneath the RCD's row, where the lower
// rows leave the paper left of the node's bar free. Every name of the area stands whole (by the
// words of the PDF), and no word of the sheet lies over another word.
TEST_F(AusschnittTest, SixFlatPrintAreaPrintsLongNodeNamesAsTheirOwnAtTheirNodes)
{
    using H = SechsFamilienhaus;
    const QString wohnungName = QStringLiteral("Wohnungsverteiler Erdgeschoss links, Familie Mustermann-Schwarzenberger");
    const QString fiKnoten = QStringLiteral("FI-Block Wohnung Erdgeschoss links");
    const SechsFamilienhaus haus = BaueSechsFamilienhaus(wohnungName, fiKnoten);
    Zeichne();
    const qint32 ersteSpalte = static_cast<qint32>(Pos(haus.zs).x() / 60);
    const qint32 letzteZeile = static_cast<qint32>(Pos(haus.zuleitung2).y() / 60) - 1;
    const QString pdf = KXP_AUSGABE("sechsfamilienhaus_knotennamen.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Sechsfamilienhaus"), 0, letzteZeile, ersteSpalte);
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("sechsfamilienhaus_knotennamen")});
    EXPECT_TRUE(raster.waitForFinished(30000));

    QStringList namen = {wohnungName, fiKnoten, H::zaehlerschrank, H::zuleitung, H::fi, H::herd};
    namen << H::steckdosen << H::raeume;
    // Every name at its own element: whole where its rows leave room there, else shortened there
    // so that it keeps what tells it from the other names (the flat's board and feeder, socket
    // circuits between their neighbours' texts).
    const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, namen);
    for (const QString &name : namen)
        EXPECT_TRUE(LiestSichAls(*protokoll, pdfwoerter::Woerter(pdf), name)) << name.toStdString();
    // No word of the sheet lies over another: names, devices' types and ratings, cables' texts,
    // counts, output numbers and the title block.
    const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
    ASSERT_TRUE(std::any_of(alle.begin(), alle.end(),
                            [](const auto &x) { return x.text.startsWith(QStringLiteral("NYM")); }));
    for (qsizetype i = 0; i < alle.size(); ++i)
        for (qsizetype j = i + 1; j < alle.size(); ++j)
            EXPECT_FALSE(alle[i].box.intersects(alle[j].box))
                << alle[i].text.toStdString() << " over " << alle[j].text.toStdString();
    // The band between the cooker's row and the RCD's holds neither the RCD's name nor its node's:
    // both stand beneath the RCD's row, left of the node's bar (its outputs' numbers "1" to "4"
    // stand right of it) and above its last output's line, the RCD's name nearer to its row, the
    // node's name ending at the bar.
    const auto wort = [&](const QString &t) {
        const auto it = std::find_if(alle.begin(), alle.end(), [&](const auto &x) { return x.text == t; });
        return it != alle.end() ? std::optional<pdfwoerter::Wort>(*it) : std::nullopt;
    };
    const auto vier = wort(QStringLiteral("4"));
    ASSERT_TRUE(vier);
    std::optional<pdfwoerter::Wort> eins;
    for (const auto &x : alle)
        if (x.text == QStringLiteral("1") && std::abs(x.box.left() - vier->box.left()) < 1 &&
            (!eins || x.box.top() < eins->box.top()))
            eins = x;
    ASSERT_TRUE(eins);
    const double zelle = (vier->box.top() - eins->box.top()) / 3;
    const QRectF darunter(vier->box.left() - 6 * zelle, eins->box.top(), 6 * zelle, 3 * zelle);
    // Where they are shortened at their own elements, what is printed of them stands there too.
    for (const QString &t : {QStringLiteral("FI-Schutzschalter"), QStringLiteral("Steckdosenkreise"),
                             QStringLiteral("FI-Block"), QStringLiteral("links")}) {
        if (const auto x = wort(t))
            EXPECT_TRUE(darunter.contains(x->box)) << t.toStdString() << " away from the RCD's node";
    }
}

// A flat's kitchen circuits on a page of the page selection, as the word processor gets it: beside
// the cooker's load its room holds three lines of a third of the page's width, too few for its
// long name, while the right half of the page is empty. The name stands there whole on one line,
// not shortened: its ink (what the page gains with the name) is one line about as wide as the whole
// name in the page's label font (Arial, 14 units; the picture's pixels a unit from the page width
// of 947 units, its lines 17 units apart).
TEST_F(AusschnittTest, LongLoadNameOnAPagePictureTakesTheFreePaperToTheRight)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("UV Wohnung 1"));
    const qint32 herdZweig = Zweig(2, 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QString());
    const QString herdName = QStringLiteral("Elektroherd Einbau-Backofen mit Induktionskochfeld und Dunstabzugshaube");
    const qint32 kueche = Unterverteilung(herdZweig, QString());
    Last(kueche, 1, QStringLiteral("Steckdosen Kühlschrank und Geschirrspüler"));
    const qint32 herd = Last(kueche, 2, QString());
    const auto seite = [&] {
        kxpgrid::clsNetzPrint druck;
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(n().PrintNetzTeil(druck.picAusgabe(), 2, 1, 0, -20));
        n().PrintRun(false);
        return druck.picAusgabe().copy();
    };
    const QImage ohne = seite();
    el(herd).Name(herdName);
    const QImage mit = seite();
    mit.save(KXP_AUSGABE("seite_herd_langer_name.png"));
    ASSERT_EQ(mit.size(), ohne.size());
    QRect tinte;
    for (int y = 0; y < mit.height(); ++y) {
        const auto *a = reinterpret_cast<const QRgb *>(mit.constScanLine(y));
        const auto *b = reinterpret_cast<const QRgb *>(ohne.constScanLine(y));
        for (int x = 0; x < mit.width(); ++x)
            if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF))
                tinte |= QRect(x, y, 1, 1);
    }
    const double proEinheit = mit.width() / double(kxpgrid::clsNetzPrint::BildBreitePixel);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(14);
    const double ganz = QFontMetricsF(schrift).horizontalAdvance(herdName) * proEinheit;
    // Shortened within its room it would stay below 252 units (its room's width, a third of ganz).
    EXPECT_GE(tinte.width(), 0.8 * ganz) << "ink " << tinte.width() << " of " << ganz;
    EXPECT_LE(tinte.height(), 17 * proEinheit);
}

// A joinery workshop's machines on a page of the page selection, as the word processor gets them:
// each load's name stands as on a print area, right of its symbol on one line, the free paper to
// the page's right edge being wider than it; not wrapped above the symbol beside its count. Its ink
// (what the page gains with the name) is one line (the page's label font is Arial, 14 units, its
// lines 17 units apart) as wide as the whole name, begins right of the symbol's cell and lies on
// nothing else the page draws.
TEST_F(AusschnittTest, LoadNamesOfAWordPictureStandOnOneLineRightOfTheirSymbols)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("Werkstatt"));
    const QStringList namen = {QStringLiteral("Formatkreissaege 5,5 kW"), QStringLiteral("CEE-Steckdosen 16A 400V"),
                               QStringLiteral("Absaugung")};
    std::vector<qint32> lasten;
    for (int i = 0; i < namen.size(); ++i) {
        const qint32 z = Zweig(2, i + 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QString());
        lasten.push_back(Last(Unterverteilung(z, QString()), 1, QString()));
    }
    // The page of the board's output k.
    const auto seite = [&](qint32 k) {
        kxpgrid::clsNetzPrint druck;
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(n().PrintNetzTeil(druck.picAusgabe(), 2, k, 0, -20));
        n().PrintRun(false);
        return druck.picAusgabe().copy();
    };
    const QImage ohne1 = seite(1);
    const double proEinheit = ohne1.width() / double(kxpgrid::clsNetzPrint::BildBreitePixel);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(14);
    const auto farbig = [](QRgb p) { return qRed(p) < 224 || qGreen(p) < 224 || qBlue(p) < 224; };
    for (size_t i = 0; i < lasten.size(); ++i) {
        const QString &name = namen[static_cast<qsizetype>(i)];
        const QImage ohne = seite(static_cast<qint32>(i) + 1);
        el(lasten[i]).Name(name);
        const QImage mit = seite(static_cast<qint32>(i) + 1);
        el(lasten[i]).Name(QString());
        ASSERT_EQ(mit.size(), ohne.size());
        QRect tinte;
        qint64 darueber = 0;
        for (int y = 0; y < mit.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(mit.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(ohne.constScanLine(y));
            for (int x = 0; x < mit.width(); ++x)
                if ((a[x] & 0xFFFFFF) != (b[x] & 0xFFFFFF)) {
                    tinte |= QRect(x, y, 1, 1);
                    if (farbig(b[x]))
                        ++darueber;
                }
        }
        const QPointF symbol = Pos(lasten[i]);
        const double ganz = QFontMetricsF(schrift).horizontalAdvance(name) * proEinheit;
        EXPECT_LE(tinte.height(), 17 * proEinheit) << name.toStdString();
        EXPECT_GE(tinte.width(), 0.9 * ganz) << name.toStdString() << ": ink " << tinte.width() << " of " << ganz;
        EXPECT_GE(tinte.left(), (symbol.x() + n().Druckzellgroesse()) * proEinheit) << name.toStdString();
        EXPECT_EQ(darueber, 0) << name.toStdString() << " over the drawing";
    }
    for (size_t i = 0; i < lasten.size(); ++i)
        el(lasten[i]).Name(namen[static_cast<qsizetype>(i)]);
    seite(1).save(KXP_AUSGABE("seite_tischlerei_lastnamen.png"));
}

// The six-flat house's first flat with its long board names on the page of its board's second
// output (the RCD group), as the page selection and the word processor get it. Over the board's row
// the cooker's row above is left out: the page's top is free paper. Each name's ink (what the page
// gains with it) adds up, line by line, to about the whole name in the page's label font (Arial, 14
// units), shortened it would not; neither lies on anything else the page draws nor on the other.
TEST_F(AusschnittTest, SixFlatRcdGroupPagePrintsBothLongBoardNamesAsTheirOwnAtTheirNodes)
{
    const QString wohnungName = QStringLiteral("Wohnungsverteiler Erdgeschoss links, Familie Mustermann-Schwarzenberger");
    const QString fiKnoten = QStringLiteral("FI-Block Wohnung Erdgeschoss links");
    const SechsFamilienhaus haus = BaueSechsFamilienhaus(QString(), QString());
    std::vector<qint32> aus, kl;
    ASSERT_TRUE(el(haus.wohnung).Get_ConnectionsOUT(aus, kl));
    ASSERT_EQ(aus.size(), 2u);
    std::vector<qint32> gruppe;
    ASSERT_TRUE(el(aus[1]).Get_ConnectionsOUT(gruppe, kl));
    const qint32 knoten = gruppe[0];
    const auto seite = [&] {
        kxpgrid::clsNetzPrint druck;
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(n().PrintNetzTeil(druck.picAusgabe(), haus.wohnung, 2, 0, -20));
        n().PrintRun(false);
        return druck.picAusgabe().copy();
    };
    const double proEinheit = seite().width() / double(kxpgrid::clsNetzPrint::BildBreitePixel);
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(14);
    const QImage keiner = seite();
    el(knoten).Name(fiKnoten);
    const QImage nurFi = seite();
    el(haus.wohnung).Name(wohnungName);
    kxpdiagramm::LabelProtokoll gesetzt;
    const QImage beide = seite();
    // Both names together lie on nothing the page draws without them; the board's name (what the
    // page with the RCD group's name gains with it) lies on nothing of that page either.
    qint64 darueber = 0, darueberW = 0;
    const QImage alle = Tinte(beide, keiner, darueber);
    EXPECT_EQ(darueber, 0) << "a name over the drawing";
    const QImage w = Tinte(beide, nurFi, darueberW);
    EXPECT_EQ(darueberW, 0) << "the board's name over the RCD group's name";
    QImage fi = alle;
    for (int y = 0; y < fi.height(); ++y)
        for (int x = 0; x < fi.width(); ++x)
            if (qGray(w.pixel(x, y)) > 0)
                fi.setPixel(x, y, 0);
    for (const auto &[maske, name] : {std::pair{w, wohnungName}, std::pair{fi, fiKnoten}}) {
        const double ganz = QFontMetricsF(schrift).horizontalAdvance(name) * proEinheit;
        const double breite = ZeilenBreite(maske);
        // Printed at its node, whole or (the flat's board, whose whole name would stand far from
        // its bar) shortened there so that it still reads as its own, never wider than whole.
        EXPECT_TRUE(LiestSichAls(gesetzt, {}, name)) << name.toStdString();
        EXPECT_GT(breite, 0) << name.toStdString();
        EXPECT_LE(breite, 1.1 * ganz) << name.toStdString() << ": ink " << breite << " of " << ganz;
    }
    beide.save(KXP_AUSGABE("sechsfamilienhaus_seite_fi_gruppe.png"));
}

// A flat's board with a long tenant's name as a new user drew it (BaueProbewohnung), a print area
// over all of it printed to PDF (A4 landscape, 14 mm a cell, frame and title block): every name
// stands whole (no word ends in "…"), no word lies over another, every word stands inside the
// sheet's frame and every name clear of the title block, and no name crosses a wire, a rail, a
// node's stroke or a device: within a name's word box the sheet shows no ink but the name's own
// blue. The pump's branch name, whole nowhere at its devices in its tight row, stands whole on its
// own line right of its load's name.
TEST_F(AusschnittTest, FlatBoardPlanPrintsEveryNameAsItsOwnInsideTheFrameClearOfTheDrawing)
{
    using P = Probewohnung;
    BaueProbewohnung(P::wohnung, P::fiBlock);
    const QString pdf = KXP_AUSGABE("probewohnung_netzplan.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Test"));
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("144"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf, KXP_AUSGABE("probewohnung_netzplan")});
    ASSERT_TRUE(raster.waitForFinished(30000));
    const QImage bild(KXP_AUSGABE("probewohnung_netzplan.png"));
    ASSERT_FALSE(bild.isNull());

    QStringList namen = {P::wohnung, P::fiBlock};
    namen << P::zweige << P::lasten << P::knoten;
    // Every name at its own element: whole where its rows leave room there, else shortened there
    // (the motor outgoing's name between the RCD's texts and node 6's number, the RCD block's at
    // its bar under the kitchen circuit's name).
    const QList<pdfwoerter::Wort> w = pdfwoerter::TexteLesbar(pdf, namen);
    for (const QString &name : namen)
        EXPECT_TRUE(LiestSichAls(*protokoll, pdfwoerter::Woerter(pdf), name)) << name.toStdString();
    const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
    ASSERT_TRUE(std::any_of(alle.begin(), alle.end(), [](const auto &x) { return x.text == QStringLiteral("NH000"); }));
    NamenFreiAufDemBlatt(alle, w, bild);
    const auto pt = [](double mm) { return mm * 72 / 25.4; };
    const auto wort = [&](const QString &t) {
        const auto it = std::find_if(alle.begin(), alle.end(), [&](const auto &x) { return x.text == t; });
        return it != alle.end() ? std::optional<pdfwoerter::Wort>(*it) : std::nullopt;
    };
    // The motor outgoing's name: its row is too tight for it whole at its devices, and the sheet is
    // white along its line, so it stands there whole, on its line right of its load's name "Motor"
    // (before, it was shortened at its devices keeping "Pumpe").
    const auto motorabgang = wort(QStringLiteral("Motorabgang"));
    const auto pumpe = wort(QStringLiteral("Pumpe"));
    const auto motor = wort(QStringLiteral("Motor"));
    const auto klasse = wort(QStringLiteral("Kl."));
    ASSERT_TRUE(motorabgang && pumpe && motor && klasse);
    EXPECT_GT(motorabgang->box.left(), motor->box.right());
    EXPECT_GT(pumpe->box.left(), motorabgang->box.right());
    EXPECT_LT(std::abs(motorabgang->box.center().y() - motor->box.center().y()), pt(3));
    EXPECT_LT(motorabgang->box.center().y(), klasse->box.top());
}

// The same flat on the pages the page selection and the word processor get for its feeder and
// for its board's second output (947 units wide, the label font Arial 14 units; the second
// output's page begins lower, as the page selection draws it). What the boards' names add to a
// page lies on nothing the page draws without them and inside the page, never over its edge nor in
// its header or title;
// each name's ink adds up, line by line, to about the whole name; shortened it would not. On the
// feeder's page the flat board's name (what the page with the RCD block's name gains with it) lies
// on nothing of that page either.
TEST_F(AusschnittTest, FlatBoardPagesPrintTheBoardNamesWholeOnThePage)
{
    using P = Probewohnung;
    const Probewohnung p = BaueProbewohnung(QString(), QString());
    const auto seite = [&](qint32 von, qint32 klemme) {
        kxpgrid::clsNetzPrint druck;
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(druck.TeilbaumZeichnen(n(), von, klemme));
        n().PrintRun(false);
        return druck.picAusgabe().copy();
    };
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPixelSize(14);
    const auto ganzBreit = [&](const QImage &maske, const QString &name) {
        const double ganz = QFontMetricsF(schrift).horizontalAdvance(name) * maske.width() /
                            double(kxpgrid::clsNetzPrint::BildBreitePixel);
        const double breite = ZeilenBreite(maske);
        EXPECT_GE(breite, 0.85 * ganz) << name.toStdString() << ": ink " << breite << " of " << ganz;
        EXPECT_LE(breite, 1.1 * ganz) << name.toStdString() << ": ink " << breite << " of " << ganz;
    };
    // The ink of a mask keeps a pixel clear of every edge of the page, and stays below the page's
    // header, whose rule lies 10 mm below its top (37.8 of its 613 units, 15 twips each), and above
    // its title at 10 mm above the page box's end (153.3 mm, so 541.7 units).
    const auto aufDerSeite = [](const QImage &maske, const char *seite) {
        QRect tinte;
        for (int y = 0; y < maske.height(); ++y)
            for (int x = 0; x < maske.width(); ++x)
                if (qGray(maske.pixel(x, y)) > 0)
                    tinte |= QRect(x, y, 1, 1);
        EXPECT_FALSE(tinte.isNull()) << seite;
        EXPECT_TRUE(maske.rect().adjusted(1, 1, -1, -1).contains(tinte)) << seite << ": ink at the page's edge";
        const double je = maske.width() / double(kxpgrid::clsNetzPrint::BildBreitePixel);
        EXPECT_GT(tinte.top(), 37.8 * je) << seite << ": a name in the page's header";
        EXPECT_LT(tinte.bottom(), 541.7 * je) << seite << ": a name on the page's title";
    };
    const QImage keiner = seite(2, 1), zweiterOhne = seite(p.uv, 2);
    el(p.fi).Name(P::fiBlock);
    const QImage nurFi = seite(2, 1);
    el(p.uv).Name(P::wohnung);
    const QImage beide = seite(2, 1), zweiterMit = seite(p.uv, 2);
    beide.save(KXP_AUSGABE("probewohnung_seite.png"));
    zweiterMit.save(KXP_AUSGABE("probewohnung_seite_abgang2.png"));
    qint64 darueber = 0, darueberW = 0, darueber2 = 0;
    const QImage alle = Tinte(beide, keiner, darueber);
    EXPECT_EQ(darueber, 0) << "a name over the drawing";
    aufDerSeite(alle, "feeder's page");
    const QImage w = Tinte(beide, nurFi, darueberW);
    EXPECT_EQ(darueberW, 0) << "the flat board's name over the RCD block's name";
    QImage fi = alle;
    for (int y = 0; y < fi.height(); ++y)
        for (int x = 0; x < fi.width(); ++x)
            if (qGray(w.pixel(x, y)) > 0)
                fi.setPixel(x, y, 0);
    ganzBreit(w, P::wohnung);
    ganzBreit(fi, P::fiBlock);
    const QImage zweiter = Tinte(zweiterMit, zweiterOhne, darueber2);
    EXPECT_EQ(darueber2, 0) << "the flat board's name over the drawing of its second output's page";
    aufDerSeite(zweiter, "second output's page");
    ganzBreit(zweiter, P::wohnung);
}

// The flat's feeder page printed on paper. Header and plan picture share one origin, the printable
// area's corner, as on a saved page: the header's rule lies 10 mm below it and the picture's names
// keep 1 mm below that rule (41.6 of its units of 15 twips, 11 mm), so every name's ink stands
// below the rule and above the title "Plan 1" at 10 mm above the page box's end. Printed with the
// header 10 mm lower than the picture, as before, the flat board's name stood on the rule.
TEST_F(AusschnittTest, APrintedPlanPageKeepsItsNamesBetweenHeaderAndTitle)
{
    using P = Probewohnung;
    BaueProbewohnung(P::wohnung, P::fiBlock);
    QTemporaryDir ordner;
    const QString pdf = ordner.filePath(QStringLiteral("seite.pdf"));
    {
        seitentest::TestDrucker td(pdf);
        kxpgrid::clsNetzPrint druck;
        ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::DruckModus));
        n().PrintRun(true);
        n().PrintModus(0);
        EXPECT_TRUE(druck.TeilbaumZeichnen(n(), 2, 1));
        n().PrintRun(false);
        druck.TeilbaumSeite(QStringLiteral("G0"), QStringLiteral("Plan 1"), 1);
    }
    // The header's rule: the longest level stroke of the page (points).
    QLineF regel;
    for (const QLineF &l : pdfwoerter::Striche(pdf))
        if (std::abs(l.dy()) < 0.1 && std::abs(l.dx()) > std::abs(regel.dx()))
            regel = l;
    ASSERT_GT(std::abs(regel.dx()), 500.0);
    const QList<pdfwoerter::Wort> woerter = pdfwoerter::Woerter(pdf);
    const auto titel = std::find_if(woerter.begin(), woerter.end(), [&](const pdfwoerter::Wort &w) {
        return w.text == QStringLiteral("Plan") && w.box.top() > regel.y1();
    });
    ASSERT_NE(titel, woerter.end());
    // The program's logo, where it is installed, stands in the header left of its first text.
    double logoRechts = 1e9;
    for (const pdfwoerter::Wort &w : woerter)
        if (w.box.bottom() < regel.y1())
            logoRechts = std::min(logoRechts, w.box.left() - 1);
    ASSERT_LT(logoRechts, 200.0);
    // The page at 72 dpi, a pixel a point: the names are the page's blue ink (the logo aside).
    const QString png = KXP_AUSGABE("probewohnung_seite_gedruckt");
    QProcess::execute(QStringLiteral("pdftoppm"),
                      {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"), QStringLiteral("-singlefile"), pdf, png});
    const QImage bild(png + QStringLiteral(".png"));
    ASSERT_FALSE(bild.isNull());
    int oben = bild.height(), unten = -1;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x) {
            const QRgb c = bild.pixel(x, y);
            if (x < logoRechts && y < regel.y1())
                continue;
            if (qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110) {
                oben = std::min(oben, y);
                unten = std::max(unten, y);
            }
        }
    ASSERT_GE(unten, 0) << "no names on the page";
    EXPECT_GT(oben, regel.y1() + 1) << "a name on or above the header's rule at " << regel.y1();
    EXPECT_LT(unten, titel->box.top()) << "a name on the title";
}

// A section goes out in pieces of ten columns. A flat's feeder through its meter whose meter stands
// in the last column of one piece and its cable in the first of the next prints its name there.
TEST_F(AusschnittTest, BranchNameAcrossTwoPiecesOfTheSectionPrints)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("Hausanschluss"));
    const qint32 anschluss = Zweig(2, 1, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, QString());
    const qint32 riser = Zweig(Unterverteilung(anschluss, QStringLiteral("Keller")), 1,
                               {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                               QStringLiteral("Steigleitung Hauptleitung Treppenhaus"));
    const qint32 zs = Unterverteilung(riser, QStringLiteral("Zählerschrank"));
    const QString name = QStringLiteral("Wohnung 2 Erdgeschoss rechts");
    const qint32 z = Zweig(zs, 1, {KlassenID::Zaehler, KlassenID::Leitung}, name);
    Last(Unterverteilung(z, QStringLiteral("UV Wohnung 2")), 1, QStringLiteral("Licht"));
    std::vector<qint32> ids;
    el<clsZweig>(z).Get_ZweigObjects(ids);
    ASSERT_EQ(ids.size(), 2u);
    Zeichne();
    const qint32 zaehlerSpalte = static_cast<qint32>(Pos(ids[0]).x() / 60);
    ASSERT_EQ(static_cast<qint32>(Pos(ids[1]).x() / 60), zaehlerSpalte + 1);
    ASSERT_GE(zaehlerSpalte, 9);

    const QString pdf = KXP_AUSGABE("zweig_ueber_zwei_stuecke.pdf");
    GanzesNetzAlsPdf(pdf, true, QStringLiteral("Zwei Stücke"), 10, 0, zaehlerSpalte - 9);
    QProcess raster;
    raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                              QStringLiteral("-singlefile"), pdf,
                                              KXP_AUSGABE("zweig_ueber_zwei_stuecke")});
    EXPECT_TRUE(raster.waitForFinished(30000));
    EXPECT_TRUE(pdfwoerter::GanzGedruckt(pdfwoerter::TexteLesbar(pdf, {name}), name));
}

namespace {
// A house of `wohnungen` flats as a planner hands it over, every name long and led by its
// designation (unique on the sheet): the riser from the house connection box to the meter board,
// from there each flat's feeder (selective main circuit breaker, cable) to its board, and from each
// board `kreise` final circuits (circuit breaker, cable) to a node with its load.
struct Wohnhaus {
    struct Name {
        qint32 id;       // the element
        QString text;    // its name
        enum Art { Zweig, Verteiler, Last } art;
    };
    std::vector<Name> namen;
};
} // namespace

class WohnhausTest : public AusschnittTest {
protected:
    Wohnhaus BaueWohnhaus(int wohnungen, int kreise)
    {
        Wohnhaus h;
        EXPECT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("Hausanschluss"));
        const auto geraete = [&](qint32 zweig, double laenge, double querschnitt, double strom, const QString &art) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids)
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), querschnitt, laenge, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                } else if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                    s->Set_Parameter(1, strom, art, QString());
                }
        };
        const auto zweig = [&](qint32 v, qint32 abgang, short geraet, const QString &name) {
            const qint32 z = Zweig(v, abgang, {geraet, KlassenID::Leitung}, name);
            h.namen.push_back({z, name, Wohnhaus::Name::Zweig});
            return z;
        };
        const auto verteiler = [&](qint32 z, const QString &name) {
            const qint32 v = Unterverteilung(z, name);
            h.namen.push_back({v, name, Wohnhaus::Name::Verteiler});
            return v;
        };
        const qint32 riser = zweig(2, 1, KlassenID::Hausanschlusskasten,
                                   QStringLiteral("S1 Steigleitung Hausanschlussraum bis Zählerschrank Treppenhaus"));
        const qint32 zs = verteiler(riser, QStringLiteral("ZS1 Zählerschrank Treppenhaus"));
        static const QStringList raeume = {QStringLiteral("Wohnzimmer Fensterseite"), QStringLiteral("Küche Arbeitsplatte"),
                                           QStringLiteral("Schlafzimmer Bettseite"), QStringLiteral("Bad Waschtisch"),
                                           QStringLiteral("Flur und Garderobe"), QStringLiteral("Kinderzimmer Schreibtisch")};
        for (int w = 1; w <= wohnungen; ++w) {
            const qint32 z = zweig(zs, w, KlassenID::SelektiverHauptleitungsschutzschalter,
                                   QStringLiteral("Z%1 Zuleitung Wohnung %1 Obergeschoss, Familie Mustermann-Schwarzenberger")
                                       .arg(w));
            geraete(z, 20, 10, 35, QStringLiteral("E"));
            const qint32 uv = verteiler(z, QStringLiteral("UV%1 Wohnungsverteiler Wohnung %1 Obergeschoss").arg(w));
            for (int k = 1; k <= kreise; ++k) {
                const QString kennung = QStringLiteral("%1.%2").arg(w).arg(k, 2, 10, QLatin1Char('0'));
                const QString raum = raeume[(k - 1) % raeume.size()];
                const qint32 s = zweig(uv, k, KlassenID::Leitungsschutzschalter,
                                       QStringLiteral("F%1 Stromkreis Steckdosen %2").arg(kennung, raum));
                geraete(s, 18, 2.5, 16, QStringLiteral("B"));
                const QString last = QStringLiteral("E%1 Steckdosen %2 mit Geräten").arg(kennung, raum);
                h.namen.push_back({Last(Unterverteilung(s, QString()), 1, last), last, Wohnhaus::Name::Last});
            }
        }
        return h;
    }
    // The whole network on one A2 sheet (portrait; with a3 an A3 sheet) of a PDF file, its cells as
    // large as the sheet allows, the area reaching six columns of paper further to the right for the
    // loads' names. Returns the cell's size in points and the area's first column and row.
    double AlsA2Pdf(const QString &pdf, qint32 &c0, qint32 &r0, bool a3 = false)
    {
        QFile::remove(pdf);
        qint32 c1, r1;
        n().RectangleCompleteNet(c0, r0, c1, r1);
        c1 += 6;
        const float zelle = std::min((a3 ? 390.0f : 560.0f) / static_cast<float>(r1 - r0 + 2),
                                     (a3 ? 277.0f : 400.0f) / static_cast<float>(c1 - c0 + 2));
        EXPECT_TRUE(BereichAlsPdfBlatt(pdf, a3 ? QPageSize::A3 : QPageSize::A2, QPageLayout::Portrait, c0, c1, r0, r1,
                                       zelle, QStringLiteral("Wohnhaus")));
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        return zelle * 72.0 / 25.4;
    }
};

// Houses of two flats with six circuits and of four flats with twelve, every name long, on one A2
// print area: the area has more than six columns and goes out in one-row pieces. No two words of
// the sheet overlap, and every name stands at its own element: its box (its words, found from its
// designation on) lies within a cell of its element's cells and no nearer to any other element's; a
// branch's name within its branch's row (its middle from half a cell above its devices to their
// foot, less than a 20th of a cell for the words' boxes), a
// load's name in its load's row right of its symbol.
TEST_F(WohnhausTest, EveryNameStandsAtItsOwnElementAndNoWordsOverlap)
{
    for (const auto &[wohnungen, kreise] : {std::pair{2, 6}, std::pair{4, 12}}) {
        SCOPED_TRACE(wohnungen);
        const Wohnhaus h = BaueWohnhaus(wohnungen, kreise);
        Zeichne();
        const QString datei = QStringLiteral("wohnhaus_%1_wohnungen").arg(wohnungen);
        const QString pdf = KXP_AUSGABE(datei + QStringLiteral(".pdf"));
        qint32 c0 = 0, r0 = 0;
        const double zelle = AlsA2Pdf(pdf, c0, r0);
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, KXP_AUSGABE(datei)});
        EXPECT_TRUE(raster.waitForFinished(30000));

        const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
        ASSERT_GT(alle.size(), 100);
        for (qsizetype i = 0; i < alle.size(); ++i)
            for (qsizetype j = i + 1; j < alle.size(); ++j)
                EXPECT_FALSE(alle[i].box.intersects(alle[j].box))
                    << alle[i].text.toStdString() << " over " << alle[j].text.toStdString();

        // An element's cells on the sheet in points: the area lies 0.2 cells right and 0.5 cells
        // down from the sheet's corner at 5 mm.
        const double rand = 5 * 72.0 / 25.4;
        const auto zellen = [&](qint32 id, qint32 von, qint32 bis) {
            const QPointF a = Pos(id, von), b = Pos(id, bis);
            const auto x = [&](double px) { return rand + (px / 60 - c0 + 0.2) * zelle; };
            const auto y = [&](double py) { return rand + (py / 60 - r0 + 0.5) * zelle; };
            return QRectF(QPointF(x(a.x()), y(a.y())), QPointF(x(b.x()) + zelle, y(b.y()) + zelle));
        };
        std::vector<QRectF> elemente;
        for (const Wohnhaus::Name &name : h.namen) {
            std::vector<qint32> ids;
            if (name.art == Wohnhaus::Name::Zweig)
                el<clsZweig>(name.id).Get_ZweigObjects(ids);
            // A branch's devices' cells; a board's cells down its bar, from its first output to its last.
            const qint32 bis = name.art == Wohnhaus::Name::Zweig       ? static_cast<qint32>(ids.size())
                               : name.art == Wohnhaus::Name::Verteiler ? el<clsVerteilung>(name.id).AnzahlAbgaenge()
                                                                       : 1;
            elemente.push_back(zellen(name.id, 1, std::max<qint32>(1, bis)));
        }
        const auto luecke = [](const QRectF &a, const QRectF &e) {
            return std::hypot(std::max({0.0, e.left() - a.right(), a.left() - e.right()}),
                              std::max({0.0, e.top() - a.bottom(), a.top() - e.bottom()}));
        };
        for (size_t i = 0; i < h.namen.size(); ++i) {
            const Wohnhaus::Name &name = h.namen[i];
            const QString kennung = name.text.section(QLatin1Char(' '), 0, 0);
            std::vector<pdfwoerter::Wort> treffer;
            for (const auto &x : alle)
                if (x.text == kennung || x.text.startsWith(kennung + QChar(0x2026)) ||
                    (x.text.endsWith(QChar(0x2026)) && x.text.size() > 2 && kennung.startsWith(x.text.chopped(1))))
                    treffer.push_back(x);
            ASSERT_EQ(treffer.size(), 1u) << kennung.toStdString();
            // The name's box: its designation and each following word of it nearest to the word
            // before (on its line or the next), as far as it is printed.
            QRectF box = treffer[0].box;
            pdfwoerter::Wort vor = treffer[0];
            const QStringList teile = name.text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            for (qsizetype t = 1; t < teile.size() && !vor.text.contains(QChar(0x2026)); ++t) {
                std::optional<pdfwoerter::Wort> naechstes;
                const auto weg = [&](const pdfwoerter::Wort &x) {
                    return QLineF(x.box.center(), vor.box.center()).length();
                };
                for (const auto &x : alle)
                    if ((x.text == teile[t] || (x.text.endsWith(QChar(0x2026)) && teile[t].startsWith(x.text.chopped(1)))) &&
                        weg(x) < zelle * 4 && (!naechstes || weg(x) < weg(*naechstes)))
                        naechstes = x;
                if (!naechstes)
                    break;
                box |= naechstes->box;
                vor = *naechstes;
            }
            const QRectF &eigen = elemente[i];
            const double eigenLuecke = luecke(box, eigen);
            // Where its row is tight a branch's name stands along its own line, right of its
            // devices past its load's name: there it reads as its row's.
            const bool entlang = name.art == Wohnhaus::Name::Zweig && box.left() >= eigen.right() &&
                                 std::abs(box.center().y() - eigen.center().y()) <= zelle / 4;
            EXPECT_TRUE(eigenLuecke <= zelle || entlang) << name.text.toStdString() << " far from its element";
            // A feeder's name beneath its row stands beside the bar of the board it feeds.
            const auto gespeist = [&](size_t j) {
                return name.art == Wohnhaus::Name::Zweig && j == i + 1 && h.namen[j].art == Wohnhaus::Name::Verteiler;
            };
            for (size_t j = 0; j < elemente.size() && !entlang; ++j) {
                if (j != i && !gespeist(j)) {
                    EXPECT_LE(eigenLuecke, luecke(box, elemente[j]) + 0.5)
                        << name.text.toStdString() << " nearer to " << h.namen[j].text.toStdString();
                }
            }
            if (name.art == Wohnhaus::Name::Zweig) {
                // The middle of its words nearer its own line (through the middle of its devices'
                // cells, on along its row) than any other branch's line.
                const auto zurLinie = [&](const QRectF &z, bool weiter) {
                    const QPointF m = box.center();
                    const double dx = std::max({0.0, z.left() - m.x(), weiter ? 0.0 : m.x() - z.right()});
                    return std::hypot(dx, m.y() - z.center().y());
                };
                const double eigeneLinie = zurLinie(eigen, entlang);
                for (size_t j = 0; j < elemente.size(); ++j)
                    if (j != i && h.namen[j].art == Wohnhaus::Name::Zweig)
                        EXPECT_LT(eigeneLinie, zurLinie(elemente[j], false))
                            << name.text.toStdString() << " nearer the line of " << h.namen[j].text.toStdString();
            }
            if (name.art == Wohnhaus::Name::Last) {
                EXPECT_TRUE(box.center().y() > eigen.top() && box.center().y() < eigen.bottom() &&
                            box.left() >= eigen.right())
                    << name.text.toStdString() << " outside its load's row";
            }
        }
    }
}

// A workshop board on the second output of the main board, its twelve machines on its outputs, as
// the plan pages of that output (the pictures the printer and the word processor get). The page of
// an output other than the first draws from 90 units above its top, and its names' paper ends
// above the title (TeilbaumPapier). Every machine is drawn on exactly one page (the walk places
// exactly the loads it passes), and its name stands in its row: the page's blue ink right of the
// symbol begins within a quarter of a cell of a third of a cell below the row's top, where the walk
// put the name. A page that drew a row whose name its paper cannot hold moved that name a row up,
// beside the machine above, and left its own row without a name.
TEST_F(AusschnittTest, PlanPagesOfTheSecondOutputPutEveryMachineOnOnePageInItsRow)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("Hauptverteilung"));
    Last(2, 1, QStringLiteral("Licht"));
    const qint32 zuleitung = Zweig(2, 2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung Werkstatt"));
    const qint32 werkstatt = Unterverteilung(zuleitung, QStringLiteral("UV Werkstatt"));
    std::vector<qint32> maschinen;
    for (int i = 1; i <= 12; ++i)
        maschinen.push_back(Last(werkstatt, i, QStringLiteral("Maschine %1").arg(i)));
    std::vector<int> seitenJeMaschine(maschinen.size(), 0);
    const double zelle = 943.0 / 1080.0 * 60.0;
    bool letzte = false;
    kxpgrid::clsNetzPrint druck;
    n().PrintRun(true);
    n().PrintModus(0);
    for (int seite = 0; seite < 8 && !letzte; ++seite) {
        SCOPED_TRACE(seite);
        for (const qint32 m : maschinen)
            el(m).Set_Position(-10000, -10000, 1);
        letzte = druck.TeilbaumZeichnen(n(), 2, 2);
        ASSERT_TRUE(n().SeiteGezeichnet());
        const QImage bild = druck.picAusgabe().copy();
        bild.save(KXP_AUSGABE(QStringLiteral("werkstatt_seite%1.png").arg(seite + 1)));
        const double s = std::max(1.0, bild.devicePixelRatio());
        const auto blau = [&](double x0, double x1, double y0, double y1) {
            for (int y = std::max(0, static_cast<int>(y0 * s)); y < std::min(bild.height(), static_cast<int>(y1 * s)); ++y)
                for (int x = std::max(0, static_cast<int>(x0 * s)); x < std::min(bild.width(), static_cast<int>(x1 * s)); ++x) {
                    const QRgb c = bild.pixel(x, y);
                    if (qBlue(c) > 150 && qRed(c) < 110 && qGreen(c) < 110)
                        return true;
                }
            return false;
        };
        std::vector<double> zeilen;
        double namenX = 0;
        for (size_t i = 0; i < maschinen.size(); ++i) {
            const QPointF p = Pos(maschinen[i]);
            if (p.y() < -1000)
                continue;
            ++seitenJeMaschine[i];
            namenX = p.x() + 1.1 * zelle;
            const double oben = p.y() + 90 + zelle / 3;
            zeilen.push_back(oben);
            EXPECT_TRUE(blau(namenX, namenX + 2 * zelle, oben - zelle / 4, oben + zelle / 4))
                << "Maschine " << i + 1 << " without its name in its row";
        }
        ASSERT_FALSE(zeilen.empty());
        // Right of the symbols no name's ink begins anywhere else than in the machines' rows.
        for (double y = 0; y + zelle / 8 < bild.height() / s; y += zelle / 8) {
            const bool inZeile = std::any_of(zeilen.begin(), zeilen.end(),
                                             [&](double o) { return y >= o - zelle / 4 && y < o + zelle / 2; });
            if (!inZeile)
                EXPECT_FALSE(blau(namenX, namenX + 2 * zelle, y, y + zelle / 8)) << "a name between the rows at " << y;
        }
    }
    n().PrintRun(false);
    EXPECT_TRUE(letzte) << "the pages never end";
    for (size_t i = 0; i < maschinen.size(); ++i)
        EXPECT_EQ(seitenJeMaschine[i], 1) << "Maschine " << i + 1 << " is not on exactly one page";
}

// A garage board as a planner draws it for eight wallboxes: the feeder (fuse +A0-F1, switch
// +A0-F2) to the board, eight rows of RCD (+A0-F3, F5, … F17) and C16 circuit breaker (+A0-F4, F6,
// … F18) with their cables to the wallboxes, and a lighting row with its RCBO (+A0-F19). Printed
// with node, branch and identifier labels over the whole plan on A4 and on A3: every identifier
// printed stands over its own device (none over another, where an electrician would label the
// wrong device from the sheet), in its device's column and row (its middle within the
// device's cell across, from half a cell above the cell's top to its foot), nearer to that cell than
// to any other device's, every RCD's at least.
TEST_F(AusschnittTest, GarageBoardPrintsNoIdentifierOverAnotherDevice)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("HV"));
    // Each device with its identifier: (device, identifier).
    std::vector<std::pair<qint32, QString>> geraete;
    // Every device with its rating and every cable with its type, as the planner fills them in:
    // the rows carry the devices' and cables' texts.
    const auto kennzeichnen = [&](qint32 zweig, const std::vector<int> &nummern) {
        std::vector<qint32> ids;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        size_t i = 0;
        for (qint32 id : ids) {
            if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                l->Set_Leitungtyp(QStringLiteral("NYM-J 5x"), 6, 25, 1);
                l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
            } else if (auto *f = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                if (el(id).ClassID() == KlassenID::Fehlerstromschutzschalter) {
                    f->Set_Parameter(1, 0.03, QStringLiteral("FI"), QString());
                    f->Nennstrom2(40);
                } else {
                    f->Set_Parameter(1, 16, QStringLiteral("C"), QString());
                    // The lighting's RCBO shows its residual current beside its rating ("FI:30 mA").
                    if (el(id).ClassID() == KlassenID::KombinierterFILS)
                        f->Nennstrom_X(0.03);
                }
            }
            if (id > 0 && el(id).ClassID() != KlassenID::Leitung && i < nummern.size()) {
                const QString bmk = QStringLiteral("+A0-F%1").arg(nummern[i++]);
                el(id).BMK(bmk);
                geraete.emplace_back(id, bmk);
            }
        }
    };
    const qint32 zuleitung = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Schalter, KlassenID::Leitung},
                                   QStringLiteral("Zuleitung Tiefgarage"));
    kennzeichnen(zuleitung, {1, 2});
    const qint32 uv = Unterverteilung(zuleitung, QStringLiteral("UV Tiefgarage"));
    for (int k = 1; k <= 8; ++k) {
        const qint32 z = Zweig(uv, k, {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter,
                                       KlassenID::Leitung}, QStringLiteral("Wallbox %1").arg(k));
        kennzeichnen(z, {2 * k + 1, 2 * k + 2});
        Last(Unterverteilung(z, QString()), 1, QStringLiteral("Wallbox %1").arg(k));
    }
    const qint32 licht = Zweig(uv, 9, {KlassenID::KombinierterFILS, KlassenID::Leitung},
                               QStringLiteral("Beleuchtung Tiefgarage"));
    kennzeichnen(licht, {19});
    Last(Unterverteilung(licht, QString()), 1, QStringLiteral("Leuchten"));
    Zeichne();

    for (const bool a3 : {false, true}) {
        SCOPED_TRACE(a3 ? "A3" : "A4");
        const QString datei = a3 ? QStringLiteral("garage_a3") : QStringLiteral("garage_a4");
        const QString pdf = KXP_AUSGABE(datei + QStringLiteral(".pdf"));
        QFile::remove(pdf);
        kxpdiagramm::LabelProtokoll protokoll;
        qint32 c0, r0, c1, r1;
        n().RectangleCompleteNet(c0, r0, c1, r1);
        c1 += 3;
        // The sheet's usable width (A4 landscape 277 mm, A3 landscape 400 mm) over the area's columns.
        const float zelle = std::min((a3 ? 400.0f : 277.0f) / static_cast<float>(c1 - c0 + 2),
                                     (a3 ? 250.0f : 150.0f) / static_cast<float>(r1 - r0 + 2));
        EXPECT_TRUE(BereichAlsPdfBlatt(pdf, a3 ? QPageSize::A3 : QPageSize::A4, QPageLayout::Landscape, c0, c1, r0, r1,
                                       zelle, QStringLiteral("Tiefgarage")));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, KXP_AUSGABE(datei)});
        EXPECT_TRUE(raster.waitForFinished(30000));
        const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
        const double pt = zelle * 72.0 / 25.4, rand = 5 * 72.0 / 25.4;
        // A device's cell on the sheet in points: the area lies 0.2 cells right and 0.5 cells down
        // from the sheet's corner at 5 mm.
        const auto zellbox = [&](qint32 id) {
            const QPointF p = Pos(id);
            return QRectF(rand + (p.x() / 60 - c0 + 0.2) * pt, rand + (p.y() / 60 - r0 + 0.5) * pt, pt, pt);
        };
        for (const auto &[id, bmk] : geraete) {
            const auto it = std::find_if(alle.begin(), alle.end(), [&](const auto &x) { return x.text == bmk; });
            ASSERT_NE(it, alle.end()) << bmk.toStdString() << " not printed whole";
            EXPECT_EQ(std::count_if(alle.begin(), alle.end(), [&](const auto &x) { return x.text == bmk; }), 1)
                << bmk.toStdString();
            const QRectF eigen = zellbox(id);
            const QPointF m = it->box.center();
            EXPECT_TRUE(m.x() > eigen.left() && m.x() < eigen.right() && m.y() > eigen.top() - pt / 2 &&
                        m.y() < eigen.bottom())
                << bmk.toStdString() << " away from its device: " << m.x() << "," << m.y() << " cell "
                << eigen.left() << "," << eigen.top() << " (" << pt << ")";
            const auto weg = [&](const QRectF &z) { return QLineF(m, z.center()).length(); };
            for (const auto &[anderes, andereBmk] : geraete)
                if (anderes != id)
                    EXPECT_LT(weg(eigen), weg(zellbox(anderes))) << bmk.toStdString() << " nearer to " << andereBmk.toStdString();
        }
        NamenHaltenAbstand(protokoll, alle, c0, r0, pt);
        EXPECT_TRUE(LiestSichAls(protokoll, alle, QStringLiteral("Beleuchtung Tiefgarage")));
    }
}

// A flat's board with six circuits, its name too long for the band over its bar, on a print area of
// more than six columns: the area goes out in pieces of one row each. Whichever piece places the
// board's name, it never stands in the band where a circuit's name belongs (over the circuit's
// devices, from three quarters of a cell above them to their foot), where the sheet would read it
// as the first line of that circuit's title; every circuit's name reads as its own.
TEST_F(AusschnittTest, BoardNameStaysOutOfTheCircuitsBandsInEveryPieceOfThePrintArea)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("HV"));
    const qint32 zuleitung = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung},
                                   QStringLiteral("Zuleitung Wohnung Obergeschoss rechts, Familie Mustermann"));
    const QString verteiler = QStringLiteral("Wohnungsverteiler");
    const qint32 uv = Unterverteilung(zuleitung, verteiler);
    std::vector<qint32> kreise;
    QStringList namen;
    for (int k = 1; k <= 6; ++k) {
        namen << QStringLiteral("Stromkreis %1 Steckdosen Schlafzimmer Bettseite").arg(k);
        kreise.push_back(Zweig(uv, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, namen.back()));
        Last(Unterverteilung(kreise.back(), QString()), 1, QStringLiteral("Steckdosen"));
    }
    Zeichne();
    {
        kxpdiagramm::LabelProtokoll protokoll;
        qint32 c0, r0, c1, r1;
        n().RectangleCompleteNet(c0, r0, c1, r1);
        const qint32 spalten = c1 - c0 + 1;
        ASSERT_GT(spalten, 6);
        const QString pdf = KXP_AUSGABE(QStringLiteral("verteilername_%1_spalten.pdf").arg(spalten));
        EXPECT_TRUE(BereichAlsPdfBlatt(pdf, QPageSize::A4, QPageLayout::Landscape, c0, c1, r0, r1, 18.0f,
                                       QStringLiteral("Wohnung")));
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("80"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf,
                                                  KXP_AUSGABE(QStringLiteral("verteilername_%1_spalten").arg(spalten))});
        EXPECT_TRUE(raster.waitForFinished(30000));
        // The board's label as it was placed (pixels of the area, 60 a cell).
        const auto it = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                     [&](const auto &l) { return l.element == uv; });
        ASSERT_NE(it, protokoll.Labels().end());
        for (size_t k = 0; k < kreise.size(); ++k) {
            std::vector<qint32> geraete;
            el<clsZweig>(kreise[k]).Get_ZweigObjects(geraete);
            const QPointF a = Pos(kreise[k], 1), b = Pos(kreise[k], static_cast<qint32>(geraete.size()));
            const QRectF band(QPointF(a.x() - c0 * 60.0, a.y() - r0 * 60.0 - 45), QPointF(b.x() - c0 * 60.0 + 60, b.y() - r0 * 60.0 + 60));
            EXPECT_FALSE(it->box.intersects(band))
                << verteiler.toStdString() << " in the band of " << namen[static_cast<int>(k)].toStdString();
        }
        const QList<pdfwoerter::Wort> w = pdfwoerter::Woerter(pdf);
        for (const QString &name : namen)
            EXPECT_TRUE(LiestSichAls(protokoll, w, name)) << name.toStdString();
        // The board's name is printed (whole or shortened), not left out.
        EXPECT_FALSE(it->zeilen.isEmpty()) << verteiler.toStdString() << " left out";
        EXPECT_TRUE(LiestSichAls(protokoll, w, verteiler)) << verteiler.toStdString();
    }
}

// Houses of two, four and eight flats, every name long, each on one print area at the scale that
// fills the sheet: the project's houses (names led by their designations) on A2, and the eight-flat
// house of the print benchmark on A2 (its circuits' numbers in the middle of their names,
// "Abzweig Stromkreis 3.7 Steckdosen Wohnzimmer Fensterseite"); the houses of two and four flats
// also on A3, where the title block takes the paper right of the last loads. No name is lost (the
// last loads' names find room at their symbols), and a name that cannot stand whole is shortened
// so that it still tells its element from the others of its kind: no two circuits or feeders,
// boards or loads whose names differ print the same text, every printed name keeps the number its
// name carries ("F1.02", "UV3", "3.7"), and what the labels print is what the PDF shows (its
// words). Every name keeps its gaps from other elements' texts (NamenHaltenAbstand).
TEST_F(WohnhausTest, ShortenedNamesOfOneKindStillTellTheirElementsApartAndKeepTheirGaps)
{
    struct Fall {
        int wohnungen, kreise;
        bool a3, benchmark;
    };
    for (const Fall &f : {Fall{2, 6, false, false}, Fall{4, 12, false, false}, Fall{2, 6, true, false},
                          Fall{4, 12, true, false}, Fall{8, 12, false, true}}) {
        const QString datei = QStringLiteral("wohnhaus_%1_wohnungen_%2%3")
                                  .arg(f.wohnungen)
                                  .arg(f.a3 ? QStringLiteral("a3") : QStringLiteral("a2"))
                                  .arg(f.benchmark ? QStringLiteral("_benchmark") : QString());
        SCOPED_TRACE(datei.toStdString());
        if (f.benchmark)
            beispiel::Wohnhaus(n(), f.wohnungen, f.kreise, true);
        else
            BaueWohnhaus(f.wohnungen, f.kreise);
        Zeichne();
        // Every named branch, board and load.
        struct Benannt {
            qint32 id;
            QString name;
            short klasse;
        };
        std::vector<Benannt> benannt;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            const short k = o->ClassID();
            if (!o->Name().trimmed().isEmpty() &&
                (k == KlassenID::Zweig || k == KlassenID::Verteilung || k == KlassenID::Verbraucher))
                benannt.push_back({o->ID(), o->Name().simplified(), k});
        }
        const QString pdf = KXP_AUSGABE(datei + QStringLiteral(".pdf"));
        kxpdiagramm::LabelProtokoll protokoll;
        qint32 c0 = 0, r0 = 0;
        const double zelle = AlsA2Pdf(pdf, c0, r0, f.a3);
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), pdf, KXP_AUSGABE(datei)});
        EXPECT_TRUE(raster.waitForFinished(30000));
        const QList<pdfwoerter::Wort> alle = pdfwoerter::Woerter(pdf);
        QStringList woerter;
        for (const auto &x : alle)
            woerter << x.text;
        NamenHaltenAbstand(protokoll, alle, c0, r0, zelle);
        // The printed text of each named element.
        std::map<qint32, QString> gedruckt;
        for (const auto &l : protokoll.Labels())
            if (std::any_of(benannt.begin(), benannt.end(),
                            [&](const Benannt &b) { return b.id == l.element && b.name == l.text.simplified(); })) {
                gedruckt[l.element] = l.zeilen.join(QLatin1Char(' '));
                for (const QString &zeile : l.zeilen)
                    for (const QString &wort : zeile.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                        EXPECT_TRUE(woerter.contains(wort)) << wort.toStdString() << " of " << l.text.toStdString();
            }
        const QRegularExpression nummer(QStringLiteral("[A-Z]*[0-9]+(\\.[0-9]+)?"));
        int verschieden = 0;
        for (const Benannt &b : benannt) {
            ASSERT_TRUE(gedruckt.count(b.id)) << b.name.toStdString() << " not printed";
            const QString &text = gedruckt[b.id];
            if (const auto m = nummer.match(b.name); m.hasMatch())
                EXPECT_TRUE(QRegularExpression(QStringLiteral("(^|[^0-9A-Za-z.])") + QRegularExpression::escape(m.captured()) +
                                               QStringLiteral("($|[^0-9A-Za-z])"))
                                .match(text)
                                .hasMatch())
                    << b.name.toStdString() << " printed as " << text.toStdString();
            for (const Benannt &a : benannt)
                if (a.id != b.id && a.name != b.name && (a.klasse == KlassenID::Verteilung) == (b.klasse == KlassenID::Verteilung) &&
                    (a.klasse == KlassenID::Verbraucher) == (b.klasse == KlassenID::Verbraucher)) {
                    ++verschieden;
                    EXPECT_NE(text, gedruckt[a.id]) << b.name.toStdString() << " reads as " << a.name.toStdString();
                }
        }
        EXPECT_GT(verschieden, 0);
    }
}

// A print area over a whole plan as the print dialog puts it out: the area's scale by the scale
// rule on the paper format, in the orientation that prints it larger, all three labels ticked, on
// one page of a PDF file. Reads what the output told the user and every label the protocol
// recorded, with the area's first cell and its cell in points on the page.
class GanzerPlanTest : public AusschnittTest {
protected:
    kxptest::TempUmgebung env;
    struct Blatt {
        QString pdf;
        qint32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        double zelle = 0;      // a cell in points
        QPointF ecke;          // the area's top-left corner on the page in points
        QList<pdfwoerter::Wort> woerter;
    };
    // Reads a plan of the user's project file (a copy of it in the test data; plan: its case's id,
    // 0: the first plan) into the fixture's network and lays it out.
    void PlanLaden(const QString &datei, qint32 planId = 0)
    {
        const QString kopie = env.Datei(datei);
        QFile::remove(kopie);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_SOURCE_DIR "/tests/Netzeditor/diagramm/plaene/") + datei, kopie));
        QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
        kxp::DbVerbindung cnn;
        ASSERT_TRUE(kxp::OeffneDatei(kopie, cnn, true));
        kxp::NetzfallLaden plan = kxp::clsNetzfall(cnn).Laden(planId > 0 ? planId : kxp::clsNetzfall::NetzfallID(cnn, 1));
        cnn.Schliessen();
        ASSERT_TRUE(plan);
        Geladen(std::move(plan.Netz));
        Zeichne();
    }
    // The whole plan on one sheet of the format (2: A2, 3: A3, 4: A4), as one print area; in the
    // orientation lage ("Q", "H"; empty: the one that prints it larger). With davor > 0 the area
    // begins that many columns left of the plan and is at least 26 columns wide, as a user draws
    // it by hand a little wider than the plan: it goes out in pieces.
    Blatt GanzerPlan(const QString &name, qint16 format, const QString &lage0 = QString(), qint32 davor = 0)
    {
        qint32 c0 = 0, r0 = 0, c1 = 0, r1 = 0;
        n().RectangleCompleteNet(c0, r0, c1, r1);
        if (davor > 0) {
            c0 -= davor;
            c1 = std::max(c1, c0 + 25);
        }
        return Bereich(name, format, c0, c1, r0, r1, lage0);
    }
    // The cells c0..c1 x r0..r1 as one print area on one sheet of the format, as GanzerPlan puts
    // it out, with the labels ticked as knoten (boards), zweige (branches) and bmk (identifiers).
    Blatt Bereich(const QString &name, qint16 format, qint32 c0, qint32 c1, qint32 r0, qint32 r1,
                  const QString &lage0 = QString(), bool knoten = true, bool zweige = true, bool bmk = true,
                  bool bild = true)
    {
        Blatt b;
        b.pdf = KXP_AUSGABE(name + QStringLiteral(".pdf"));
        QFile::remove(b.pdf);
        b.c0 = c0;
        b.c1 = c1;
        b.r0 = r0;
        b.r1 = r1;
        modDrucken::InitDruckBereiche();
        int i = -1;
        modDrucken::BereichEckpunktSetzen(b.r0, b.c0, i);
        i = -1;
        modDrucken::BereichEckpunktSetzen(b.r1, b.c1, i);
        float bester = -1;
        QString lage = lage0;
        for (const QString &l : {QStringLiteral("Q"), QStringLiteral("H")}) {
            if (!lage0.isEmpty())
                break;
            modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &a) {
                a.intBlattformat = format;
                a.strAusrichtung = l;
            });
            modDrucken::BereichMassstabBerechnen(i);
            if (modDrucken::Druckbereich(i)->sngMassstabEmpfohlen > bester) {
                bester = modDrucken::Druckbereich(i)->sngMassstabEmpfohlen;
                lage = l;
            }
        }
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &a) { a.strAusrichtung = lage; });
        modDrucken::BereichMassstabBerechnen(i);
        modDrucken::BereichSetzen(i, [&](modDrucken::udtDruckbereich &a) { a.sngMassstabVerwendet = a.sngMassstabEmpfohlen; });
        qint32 x1, x2, y1, y2;
        EXPECT_TRUE(modDrucken::GetBereichZellen(i, x1, x2, y1, y2));
        const modDrucken::udtDruckbereich a = *modDrucken::Druckbereich(i);
        float kurz = 0, lang = 0;
        modDrucken::Papiergroesse(format, kurz, lang);
        const bool quer = lage == QLatin1String("Q");
        {
            QPdfWriter writer(b.pdf);
            writer.setPageSize(QPageSize(QSizeF(quer ? lang : kurz, quer ? kurz : lang), QPageSize::Millimeter));
            writer.setPageMargins(QMarginsF(0, 0, 0, 0));
            writer.setResolution(600);
            QPainter blatt(&writer);
            modDrucken::SetzePdfSeite(&blatt);
            meldungen.Anfragen.clear();
            EXPECT_TRUE(n().NetSelection_Print(QStringLiteral("PDF_FILE"), x1, x2, y1, y2, a.sngPlanBreite, a.sngPlanHoehe,
                                               a.sngUrsprungX, a.sngUrsprungY, knoten, zweige, bmk, name, 1, 1, b.pdf));
            modDrucken::SetzePdfSeite(nullptr);
        }
        const double pt = 72 / 25.4;
        b.zelle = a.sngPlanBreite / static_cast<double>(x2 - x1 + 1) * pt;
        b.ecke = QPointF(a.sngUrsprungX * pt + 0.2 * b.zelle, a.sngUrsprungY * pt + 0.5 * b.zelle);
        b.woerter = pdfwoerter::Woerter(b.pdf);
        if (!bild)
            return b;
        QProcess raster;
        raster.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                  QStringLiteral("-singlefile"), b.pdf, KXP_AUSGABE(name)});
        EXPECT_TRUE(raster.waitForFinished(30000));
        return b;
    }
    // The doctors' house: the main board feeds two practices' boards over selective main circuit
    // breakers; each board has six circuits with long names behind a B16 and a cable to an end node
    // with a long load's name. Gives the circuits and the practices' boards.
    std::pair<std::vector<qint32>, std::vector<qint32>> Aerztehaus()
    {
        EXPECT_TRUE(n().Create());
        n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
        el(2).Name(QStringLiteral("Hauptverteilung Ärztehaus am Schlossgarten, Hausanschlussraum"));
        const auto geraete = [&](qint32 zweig, double strom, const QString &art, double querschnitt) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (qint32 id : ids)
                if (auto *l = dynamic_cast<clsLeitung *>(n().GetObjectByID(id, false))) {
                    l->Set_Leitungtyp(QStringLiteral("NYM-J 3x"), querschnitt, 18, 1);
                    l->Set_Parameter(0.02, 0.001, 0.02, 0.001);
                } else if (auto *s = dynamic_cast<clsSicherung *>(n().GetObjectByID(id, false))) {
                    s->Set_Parameter(1, strom, art, QString());
                }
        };
        std::vector<qint32> kreise, praxen;
        for (int p = 1; p <= 2; ++p) {
            const qint32 z = Zweig(2, p, {KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::Leitung},
                                   QStringLiteral("Zuleitung Praxis %1 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen").arg(p));
            geraete(z, 35, QStringLiteral("E"), 10);
            const qint32 uv = Unterverteilung(
                z, QStringLiteral("Unterverteilung %1. Obergeschoss rechts, Praxis Dr. Hohenzollern-Sigmaringen").arg(p));
            praxen.push_back(uv);
            for (int k = 1; k <= 6; ++k) {
                const qint32 s = Zweig(uv, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                       QStringLiteral("Steckdosenkreis Behandlungsraum links neben der Tür, Fensterseite %1.%2")
                                           .arg(p)
                                           .arg(k));
                geraete(s, 16, QStringLiteral("B"), 2.5);
                kreise.push_back(s);
                Last(Unterverteilung(s, QString()), 1,
                     QStringLiteral("Trockner und Waschmaschine im Hauswirtschaftsraum %1.%2").arg(p).arg(k));
            }
        }
        Zeichne();
        return {kreise, praxen};
    }
    // The plans users made, as project files in the test data.
    static QStringList UserPlans()
    {
        return {QStringLiteral("birkenweg.sqlite"),          QStringLiteral("buerohaus-westend.sqlite"),
                QStringLiteral("hof-gerstenberger.sqlite"),  QStringLiteral("lindenstrasse12.sqlite"),
                QStringLiteral("mfh-kastanienallee.sqlite"), QStringLiteral("sonnenhang.sqlite"),
                QStringLiteral("tiefgarage-parkallee7.sqlite"), QStringLiteral("tischlerei-brandhuber.sqlite"),
                QStringLiteral("verwaltung-hafenstrasse.sqlite"), QStringLiteral("werkstatt-brandt.sqlite"),
                QStringLiteral("halle3-gewerbepark-nord.sqlite")};
    }
    // The labels a user's plan's sheet may leave out and name in its message, and why: the farm's
    // boards "Futtermischer", "Wärmepumpe" and its circuit "Stallbeleuchtung" are one word each,
    // wider than their few characters of room ("Futtermis…" or "Stallb…" name nothing a reader
    // can place); its board "Beleuchtung Stall" has room neither for "Beleuchtung…" nor for a
    // last word that tells it apart ("…Stall" ends "UV Stall" and "Steckdosen Stall" too); of the
    // circuit "Steckdosen Stall" and the board of one output at its row's end, named alike, one
    // stands whole under the row's devices and the other has room for no form that tells it
    // apart ("Steckdosen…" begins "Steckdosen Wohnhaus", "…Stall" ends "UV Stall" and "Zuleitung
    // Stall", and "Stec…Stall" leaves a scrap of the word that names it).
    static QStringList GenanntWeil(const QString &datei)
    {
        if (datei == QLatin1String("hof-gerstenberger.sqlite"))
            return {QStringLiteral("Futtermischer"), QStringLiteral("Wärmepumpe"), QStringLiteral("Beleuchtung Stall"),
                    QStringLiteral("Stallbeleuchtung"), QStringLiteral("Steckdosen Stall")};
        // The office's kitchen board of one output, in the tight rows of "UV EG": over its bar the
        // identifier of its residual-current device and the cable's texts leave no room even for
        // "Verteiler…", and the only free paper near it lies nearer the line of "UV EG"'s second row
        // than its own (a reader would take it for that row's).
        if (datei == QLatin1String("verwaltung-hafenstrasse.sqlite"))
            return {QStringLiteral("Verteiler Teeküche")};
        return {};
    }
    // Every shortened label on the sheet is one a reader can place. Its printed lines, read as one
    // text, are pieces between "…": a piece after a "…" begins where a word of the name begins, the
    // first piece begins the name, the last ends it unless a "…" follows. A piece cut inside a word
    // ("Vert…", "Stec…Stall") reads as a word's first letters, a counting number before it ("UV 1.…")
    // as one without the word it counts: such a form must still keep a
    // whole word, and the plan's names (and identifiers) it can be read as must be its own alone
    // ("Ste…1.OG 1", "Bel…Sued EG"). Where no piece is cut ("Verteiler…", "…Teeküche"), it ends at
    // a word's end. Every "…" on the sheet belongs to such a label.
    void KeinAngeschnittenesWort(const Blatt &b, const kxpdiagramm::LabelProtokoll &protokoll)
    {
        const QChar ende(0x2026);
        const auto wortZeichen = [](QChar c) { return c.isLetterOrNumber(); };
        std::set<QString> namen;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            namen.insert(n().colObjects.Item(i)->Name().simplified());
            namen.insert(n().colObjects.Item(i)->BMK().simplified());
        }
        QSet<QString> gedruckt;
        for (const auto &l : protokoll.Labels()) {
            QString form;
            for (const QString &z : l.zeilen) {
                for (const QString &w : z.split(QLatin1Char(' '), Qt::SkipEmptyParts))
                    gedruckt.insert(w);
                if (!form.isEmpty() && !form.endsWith(ende) && !form.endsWith(QLatin1Char('-')) && !z.startsWith(ende))
                    form += QLatin1Char(' ');
                form += z;
            }
            if (!form.contains(ende))
                continue;
            QStringList stuecke = form.split(ende);
            for (QString &s : stuecke)
                s = s.trimmed();
            // Whether the pieces from i on stand in name at or after von; cut tells whether one of
            // them before a "…" ends inside a word there.
            bool angeschnitten = false, zahlOhneWort = false;
            const std::function<bool(const QString &, qsizetype, qsizetype, bool &)> lesbarAls =
                [&](const QString &name, qsizetype i, qsizetype von, bool &cut) -> bool {
                if (i == stuecke.size())
                    return true;
                const QString &s = stuecke[i];
                const bool letztes = i + 1 == stuecke.size();
                if (s.isEmpty())
                    return lesbarAls(name, i + 1, von, cut);
                for (qsizetype p = name.indexOf(s, von); p >= 0; p = name.indexOf(s, p + 1)) {
                    if (i == 0 && p != 0)
                        break;
                    if (i > 0 && p > 0 && wortZeichen(name.at(p - 1)) && wortZeichen(s.front()))
                        continue;
                    const qsizetype e = p + s.size();
                    if (letztes && e != name.size())
                        continue;
                    bool danach = false;
                    if (lesbarAls(name, i + 1, e, danach)) {
                        // A counting number before the "…" stands cut from the word it counts ("UV 1.…").
                        const qsizetype a = s.lastIndexOf(QLatin1Char(' ')) + 1;
                        const bool zaehlt = s.endsWith(QLatin1Char('.')) &&
                                            std::all_of(s.begin() + a, s.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); });
                        cut = danach || (!letztes && e < name.size() &&
                                         ((wortZeichen(name.at(e)) && wortZeichen(s.back())) || zaehlt));
                        if (zaehlt && !letztes && e < name.size())
                            zahlOhneWort = true;
                        return true;
                    }
                }
                return false;
            };
            std::vector<QString> gelesen;
            for (const QString &name : namen) {
                bool c = false;
                if (lesbarAls(name, 0, 0, c)) {
                    gelesen.push_back(name);
                    if (name == l.text.simplified())
                        angeschnitten = c;
                }
            }
            const QString eigener = l.text.simplified();
            // "1.…" tells nothing: the number counts a word that is not there.
            EXPECT_FALSE(zahlOhneWort) << form.toStdString() << " of " << eigener.toStdString() << " on " << b.pdf.toStdString();
            EXPECT_TRUE(std::find(gelesen.begin(), gelesen.end(), eigener) != gelesen.end())
                << form.toStdString() << " reads as no part of " << eigener.toStdString() << " on " << b.pdf.toStdString();
            if (!angeschnitten)
                continue;
            // A whole word: the last piece after a "…", or words before a blank in any piece (its
            // last word before a "…" may be the cut one: "Zuleitung UV 1. Ober…", "Stro…1.1…").
            bool ganzesWort = false;
            for (qsizetype i = 0; i < stuecke.size(); ++i)
                ganzesWort = ganzesWort || ((i > 0 && i + 1 == stuecke.size()) || stuecke[i].contains(QLatin1Char(' '))) &&
                                            std::any_of(stuecke[i].begin(), stuecke[i].end(), wortZeichen);
            QStringList andere;
            for (const QString &name : gelesen)
                if (name != eigener)
                    andere << name;
            EXPECT_TRUE(ganzesWort && andere.isEmpty())
                << form.toStdString() << " of " << eigener.toStdString() << " cuts a word and "
                << (ganzesWort ? "reads also as " + andere.join(QStringLiteral(", ")).toStdString() : std::string("keeps no whole word"))
                << " on " << b.pdf.toStdString();
        }
        for (const pdfwoerter::Wort &w : b.woerter)
            if (w.text.contains(ende))
                EXPECT_TRUE(gedruckt.contains(w.text)) << w.text.toStdString() << " belongs to no label on " << b.pdf.toStdString();
    }
    // Every label the protocol records as left out is one the plan may name (GenanntWeil), and the
    // output's message names no other.
    void NurGenannteWeggelassen(const kxpdiagramm::LabelProtokoll &protokoll, const QString &datei)
    {
        const QStringList erlaubt = GenanntWeil(datei);
        for (const auto &l : protokoll.Labels())
            if (l.regel == kxpdiagramm::LabelRegel::Weggelassen)
                EXPECT_TRUE(erlaubt.contains(l.text.simplified())) << l.text.toStdString() << " left out";
        // The whole plan shows every element whole: the message names only labels without room.
        const QStringList teile = Meldung().split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < teile.size(); i += 2) {
            EXPECT_TRUE(teile[i].contains(kKeinPlatz)) << teile[i].toStdString();
            for (const QString &zeile : teile[i + 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                EXPECT_TRUE(erlaubt.contains(Genannt(zeile))) << zeile.toStdString() << " named";
        }
    }
    // The reasons the output's message gives, each above the list of the labels it names.
    static inline const QString kKeinPlatz =
        QStringLiteral("fanden diese Bezeichnungen an ihrem Element keinen Platz, auch gekürzt nicht, und fehlen:");
    static inline const QString kNurZumTeil =
        QStringLiteral("zu Elementen, die der Bereich nur zum Teil zeigt, und fehlen:");
    // The label a line of the output's message names: its text in the first quotes.
    static QString Genannt(const QString &zeile)
    {
        const qsizetype a = zeile.indexOf(QChar(0x201E));
        const qsizetype e = a < 0 ? -1 : zeile.indexOf(QChar(0x201C), a + 1);
        return e < 0 ? QString() : zeile.mid(a + 1, e - a - 1);
    }
    // The lines of the list below the sentence that gives the reason grund in the output's message
    // (none: no such sentence).
    static QStringList ZeilenMitGrund(const QString &grund, const QString &meldung)
    {
        const QStringList teile = meldung.split(QStringLiteral("\n\n"), Qt::SkipEmptyParts);
        for (qsizetype i = 0; i + 1 < teile.size(); i += 2)
            if (teile[i].endsWith(grund))
                return teile[i + 1].split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        return {};
    }
    // The labels the output's message names under the reason grund.
    static QStringList GenanntMitGrund(const QString &grund, const QString &meldung)
    {
        QStringList l;
        for (const QString &zeile : ZeilenMitGrund(grund, meldung))
            l << Genannt(zeile);
        return l;
    }
    // Every label the output's message names, under either reason.
    static QStringList Genannte(const QString &meldung)
    {
        return GenanntMitGrund(kKeinPlatz, meldung) + GenanntMitGrund(kNurZumTeil, meldung);
    }
    // A box of the protocol (pixels of the area, 60 a cell) on the page in points.
    static QRectF AufDemBlatt(const Blatt &b, const QRectF &px)
    {
        const auto p = [&](QPointF q) { return b.ecke + q / 60 * b.zelle; };
        return QRectF(p(px.topLeft()), p(px.bottomRight()));
    }
    // What the output told the user (its one message's text; empty: none).
    QString Meldung()
    {
        EXPECT_LE(meldungen.Anfragen.size(), 1);
        return meldungen.Texte().join(QLatin1Char('\n'));
    }
    // Every label the user ticked on the sheet (boards, branches and loads by their names, an
    // unnamed board by its number; devices and loads by their identifiers), with its element: the
    // boards' with knoten, the branches' with zweige, the identifiers with bmk, the loads' names
    // always.
    std::vector<std::pair<qint32, QString>> Angekreuzt(bool knoten = true, bool zweige = true, bool bmk = true)
    {
        std::vector<std::pair<qint32, QString>> l;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            const short k = o->ClassID();
            if (k == KlassenID::Verteilung && knoten)
                l.emplace_back(o->ID(), kxpdiagramm::KnotenLabel(*o).simplified());
            else if (((k == KlassenID::Zweig && zweige) || k == KlassenID::Verbraucher) && !o->Name().trimmed().isEmpty())
                l.emplace_back(o->ID(), o->Name().simplified());
            if (bmk && k != KlassenID::Zweig && k != KlassenID::Verteilung && k != KlassenID::Leitung &&
                k != KlassenID::Netzeinspeisung && !o->BMK().trimmed().isEmpty())
                l.emplace_back(o->ID(), o->BMK().simplified());
        }
        return l;
    }
    // The element's cells on the sheet (pixels of the area): a branch's devices, a board's outputs,
    // a load's or device's own cell.
    QRectF Zellen(qint32 id, const Blatt &b)
    {
        clsNetzElement &e = el(id);
        qint32 bis = 1;
        if (e.ClassID() == KlassenID::Zweig) {
            std::vector<qint32> ids;
            el<clsZweig>(id).Get_ZweigObjects(ids);
            bis = std::max<qint32>(1, static_cast<qint32>(ids.size()));
        } else if (e.ClassID() == KlassenID::Verteilung) {
            bis = std::max<qint32>(1, el<clsVerteilung>(id).AnzahlAbgaenge());
        }
        const QPointF v = Pos(id, 1), z = Pos(id, bis), o(b.c0 * 60.0, b.r0 * 60.0);
        return QRectF(v - o, z - o + QPointF(60, 60));
    }
    // How far the middle of box lies from the line through the middle of the cells zellen (one row
    // high) as a reader pairs them: a line the name lies over or beside, however far its start, by
    // its height alone; for a board's name beside its bar a line reaching within the name's width
    // of it (from its board's bar, half a cell before its devices), a line further off by the
    // distance to its nearer end. A line level with the name's own (eigene: a feeder's line
    // running on into the first row of the board it feeds) counts by the distance to its nearer end.
    static double ZurLinie(const QRectF &box, const QRectF &zellen, const QRectF &eigene,
                           double reichweite = std::numeric_limits<double>::infinity())
    {
        const QPointF p = box.center();
        if (std::abs(zellen.center().y() - eigene.center().y()) >= 7.5 && zellen.right() >= box.left() - reichweite &&
            zellen.left() - 30 <= box.right() + reichweite)
            return std::abs(p.y() - zellen.center().y());
        const double dx = std::max({0.0, zellen.left() - p.x(), p.x() - zellen.right()});
        return std::hypot(dx, p.y() - zellen.center().y());
    }
    // The branch whose row the element's name stands in: a branch's own; the branch an end node
    // (no branch leaves it) ends, for that node and the load at its first output; the branch a
    // load hangs at directly. -1: none.
    qint32 ZeilenZweig(qint32 id)
    {
        clsNetzElement &e = el(id);
        if (e.ClassID() == KlassenID::Zweig)
            return id;
        qint32 von = -1, klemme = -1;
        if (!e.Get_ConnectionIN(von, klemme) || von <= 0)
            return -1;
        clsNetzElement &davor = el(von);
        if (e.ClassID() == KlassenID::Verteilung)
            return davor.ClassID() == KlassenID::Zweig && el<clsVerteilung>(id).isEndknoten() ? von : -1;
        if (e.ClassID() != KlassenID::Verbraucher)
            return -1;
        if (davor.ClassID() == KlassenID::Zweig)
            return von;
        qint32 abgang = -1;
        return davor.ClassID() == KlassenID::Verteilung && el<clsVerteilung>(von).Get_AbgangNachID(id, abgang) &&
                       abgang == 1
                   ? ZeilenZweig(von)
                   : -1;
    }
    // The middle of the PDF's words of a printed label (its recorded box on the sheet; null: none).
    static QRectF Worte(const Blatt &b, const kxpdiagramm::GesetztesLabel &l)
    {
        const QRectF box = AufDemBlatt(b, l.box).adjusted(-1, -1, 1, 1);
        QRectF worte;
        for (const auto &w : b.woerter)
            if (box.contains(w.box.center()))
                worte |= w.box;
        return worte;
    }
    // Every printed identifier of a branch's device or a load as a fitter pairs it with a device,
    // measured on the PDF against the rows drawn: the middle of its words lies nearer the line
    // through its own element's cell than any other row's branch line (rows lie one under the
    // other: an identifier between two reads as the nearer one's, wherever that row begins), and
    // no other word of the sheet lies on the straight way from that middle to the middle of its own
    // symbol's cell
    // (words within that cell are its symbol's own: its rating).
    void KennzeichenInIhrerZeile(const kxpdiagramm::LabelProtokoll &protokoll, const Blatt &b)
    {
        std::vector<double> linien;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (n().colObjects.Item(i)->ClassID() == KlassenID::Zweig)
                linien.push_back(AufDemBlatt(b, Zellen(n().colObjects.Item(i)->ID(), b)).center().y());
        const auto trifft = [](const QLineF &weg, const QRectF &r) {
            if (r.contains(weg.p1()) || r.contains(weg.p2()))
                return true;
            const QLineF kanten[] = {{r.topLeft(), r.topRight()}, {r.topRight(), r.bottomRight()},
                                     {r.bottomRight(), r.bottomLeft()}, {r.bottomLeft(), r.topLeft()}};
            return std::any_of(std::begin(kanten), std::end(kanten),
                               [&](const QLineF &k) { return weg.intersects(k, nullptr) == QLineF::BoundedIntersection; });
        };
        for (const auto &l : protokoll.Labels()) {
            if (l.element <= 0 || l.zeilen.isEmpty())
                continue;
            const short k = el(l.element).ClassID();
            if (k == KlassenID::Zweig || k == KlassenID::Verteilung ||
                l.text.simplified() != el(l.element).BMK().simplified())
                continue;
            const std::string text = l.text.toStdString();
            const QRectF worte = Worte(b, l);
            if (worte.isNull()) {
                ADD_FAILURE() << text << " not on the sheet";
                continue;
            }
            const QRectF zelle = AufDemBlatt(b, Zellen(l.element, b));
            const double eigen = std::abs(worte.center().y() - zelle.center().y());
            for (const double y : linien)
                if (std::abs(y - zelle.center().y()) > b.zelle / 8)
                    EXPECT_LT(eigen, std::abs(worte.center().y() - y))
                        << text << " nearer another row's line";
            // Its element's own words: its symbol's texts, its other labels (a load's name).
            std::vector<QRectF> eigene{zelle};
            for (const auto &x : protokoll.Labels())
                if (x.element == l.element && !x.zeilen.isEmpty())
                    eigene.push_back(AufDemBlatt(b, x.box).adjusted(-1, -1, 1, 1));
            const QLineF weg(worte.center(), zelle.center());
            for (const auto &w : b.woerter)
                if (std::none_of(eigene.begin(), eigene.end(), [&](const QRectF &e) { return e.contains(w.box.center()); }) &&
                    trifft(weg, w.box))
                    ADD_FAILURE() << w.text.toStdString() << " between " << text << " and its device";
        }
    }
    // Every ticked label of the plan's sheet stands at its element (its box within a cell of the
    // element's cells, or a branch's name along its own line right of its devices; the middle of
    // a name in a branch's row, the branch's, its end node's or its load's, nearer that row's line
    // than any other branch's line, above it or below it: ZeilenZweig), its printed words in the
    // PDF's words within its box, reading as its own among its
    // kind (LiestSichAls; an identifier ends with its last segment, "-F10" of "+UVEG-F10"), or is
    // named in the output's one message. No word of the sheet lies over another. Only the labels
    // ticked count (knoten, zweige, bmk as Angekreuzt), and only the rows the sheet shows: a row
    // the area leaves out is no line a reader sees. Returns how many were left out.
    int JederBezeichnungIhrPlatz(const kxpdiagramm::LabelProtokoll &protokoll, const Blatt &b, bool knoten = true,
                                 bool zweige = true, bool bmk = true)
    {
        const QString meldung = Meldung();
        int weg = 0;
        KennzeichenInIhrerZeile(protokoll, b);
        for (qsizetype i = 0; i < b.woerter.size(); ++i)
            for (qsizetype j = i + 1; j < b.woerter.size(); ++j)
                EXPECT_FALSE(b.woerter[i].box.intersects(b.woerter[j].box))
                    << b.woerter[i].text.toStdString() << " over " << b.woerter[j].text.toStdString();
        // The branches' lines: through the middle of their devices' cells, on to the end node and
        // the named load at their row's end.
        std::map<qint32, QRectF> linien;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (n().colObjects.Item(i)->ClassID() == KlassenID::Zweig)
                linien[n().colObjects.Item(i)->ID()] = Zellen(n().colObjects.Item(i)->ID(), b);
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            const qint32 zweig = o->ClassID() == KlassenID::Zweig ? -1 : ZeilenZweig(o->ID());
            if (zweig > 0 && (o->ClassID() == KlassenID::Verteilung || !o->Name().trimmed().isEmpty()))
                linien[zweig].setRight(std::max(linien[zweig].right(), Zellen(o->ID(), b).right()));
        }
        const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
        for (const auto &[id, text] : Angekreuzt(knoten, zweige, bmk)) {
            const QRectF zellen = Zellen(id, b);
            // Outside the area: not on this sheet.
            if (!flaeche.intersects(zellen.adjusted(1, 1, -1, -1)))
                continue;
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.element == id && x.text.simplified() == text; });
            if (l == protokoll.Labels().end()) {
                ADD_FAILURE() << text.toStdString() << " never placed";
                continue;
            }
            if (l->zeilen.isEmpty()) {
                ++weg;
                EXPECT_EQ(l->regel, kxpdiagramm::LabelRegel::Weggelassen) << text.toStdString();
                EXPECT_TRUE(Genannte(meldung).contains(text)) << text.toStdString() << " left out without a word";
                continue;
            }
            const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1);
            for (const QString &wort : l->zeilen.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(std::any_of(b.woerter.begin(), b.woerter.end(),
                                        [&](const auto &x) { return x.text == wort && box.contains(x.box.center()); }))
                    << wort.toStdString() << " of " << text.toStdString() << " not on the sheet at its place";
            const auto luecke = [](const QRectF &a, const QRectF &e) {
                return std::hypot(std::max({0.0, e.left() - a.right(), a.left() - e.right()}),
                                  std::max({0.0, e.top() - a.bottom(), a.top() - e.bottom()}));
            };
            const short k = el(id).ClassID();
            const bool zweigName = k == KlassenID::Zweig && text == el(id).Name().simplified();
            // A branch's name where its row is tight may stand along its line, right of its devices.
            const bool entlang = zweigName && std::abs(l->box.center().y() - zellen.center().y()) <= 15 &&
                                 l->box.left() >= zellen.right();
            EXPECT_TRUE(luecke(l->box, zellen) <= 61 || entlang) << text.toStdString() << " far from its element";
            // A name in a branch's row (the branch's, its end node's, its load's; not an
            // identifier): the middle of its words nearer its row's line than any other branch's
            // line, above the line as below it.
            const qint32 zeilenZweig = text == el(id).BMK().simplified() && k != KlassenID::Verteilung ? -1 : ZeilenZweig(id);
            // A board's name beside its bar: nearer the line of its first row or of its feeder than
            // any row of a board outside its tree (its own rows below the first are its own, and the
            // rows of the boards it feeds count not at all).
            std::set<qint32> eigeneZeilen{zeilenZweig}, teilbaum;
            double balkenEnde = -std::numeric_limits<double>::infinity();
            QRectF zeile = zeilenZweig > 0 ? Zellen(zeilenZweig, b) : QRectF();
            const bool balken = k == KlassenID::Verteilung && zeilenZweig <= 0;
            const double reichweite = balken ? l->box.width() : std::numeric_limits<double>::infinity();
            if (balken) {
                const QPointF erste = Pos(id, 1) - QPointF(b.c0 * 60.0, b.r0 * 60.0);
                zeile = QRectF(erste, QSizeF(60, 60));
                qint32 von = -1, klemme = -1;
                if (el(id).Get_ConnectionIN(von, klemme) && von > 0 && el(von).ClassID() == KlassenID::Zweig) {
                    eigeneZeilen.insert(von);
                    zeile |= linien[von];
                }
                std::vector<qint32> aus, klemmen;
                el(id).Get_ConnectionsOUT(aus, klemmen);
                for (size_t a = 0; a < aus.size(); ++a)
                    if (aus[a] > 0 && el(aus[a]).ClassID() == KlassenID::Zweig) {
                        eigeneZeilen.insert(aus[a]);
                        if (a == 0)
                            zeile |= linien[aus[a]];
                    }
                // The rows of the boards it feeds, directly or further down, are of its tree: beside
                // its bar, down to its last output's line, they count not at all.
                for (qint32 a : aus)
                    if (a > 0 && linien.count(a))
                        balkenEnde = std::max(balkenEnde, linien[a].center().y());
                for (std::vector<qint32> offen = aus; !offen.empty();) {
                    const qint32 e = offen.back();
                    offen.pop_back();
                    if (e <= 0)
                        continue;
                    if (el(e).ClassID() == KlassenID::Zweig)
                        teilbaum.insert(e);
                    std::vector<qint32> weiter;
                    if (el(e).Get_ConnectionsOUT(weiter, klemmen))
                        offen.insert(offen.end(), weiter.begin(), weiter.end());
                }
            }
            if (!zeile.isEmpty()) {
                const QPointF m = l->box.center();
                // Along its row or right of it by height: its line goes on along its row to its load.
                const double eigen = m.x() >= zeile.left() ? std::abs(m.y() - zeile.center().y()) : ZurLinie(l->box, zeile, zeile);
                // A feeder's name beside the bar of the board it feeds, half a cell and more beneath its
                // row: that board's rows begin right of it, counted by the distance to their lines' ends.
                std::vector<qint32> aus, klemmen;
                const bool amBalken = zweigName && m.y() > zeile.center().y() + 30 && el(id).Get_ConnectionsOUT(aus, klemmen) &&
                                      !aus.empty() && aus[0] > 0 && el(aus[0]).ClassID() == KlassenID::Verteilung &&
                                      el<clsVerteilung>(aus[0]).AnzahlAbgaenge() > 1;
                // A line level with one of a board's own rows is that row's line run on (an output's
                // into the first row of the board it feeds).
                const auto weiter = [&](const QRectF &z) {
                    return std::any_of(eigeneZeilen.begin(), eigeneZeilen.end(), [&](qint32 e) {
                        return balken && linien.count(e) && std::abs(linien[e].center().y() - z.center().y()) < 7.5;
                    });
                };
                for (const auto &[zweig, z] : linien)
                    if (!eigeneZeilen.count(zweig) && !(m.y() <= balkenEnde && teilbaum.count(zweig)) &&
                        flaeche.intersects(z.adjusted(1, 1, -1, -1)))
                        EXPECT_LT(eigen, amBalken || weiter(z) ? ZurLinie(l->box, z, z) : ZurLinie(l->box, z, zeile, reichweite))
                            << text.toStdString() << " nearer another row's line";
            }
            if (zweigName) {
                // Along its line, half a cell behind the text before it (its load's name): closer, the
                // two read as one phrase (but at a place of need, where it would else be left out).
                if (entlang && l->regel != kxpdiagramm::LabelRegel::EntlangOhneAbstand &&
                    l->regel != kxpdiagramm::LabelRegel::HinterSeinerLast)
                    for (const auto &x : protokoll.Labels())
                        if (&x != &*l && !x.zeilen.isEmpty() && x.box.right() <= l->box.left() &&
                            x.box.top() < l->box.bottom() && x.box.bottom() > l->box.top())
                            EXPECT_GE(l->box.left() - x.box.right(), 29.0)
                                << text.toStdString() << " right behind " << x.text.toStdString();
                // Along its line never between the symbol of the load at its row's end and that
                // load's name, nor over it: the load's name, printed on that line, stands wholly
                // left of it. A name that reads as its load's stands at its devices, not behind
                // that name (where it reads twice), but as the last resort recorded as such.
                if (entlang)
                    for (const auto &x : protokoll.Labels()) {
                        if (x.element <= 0 || x.element == id || x.zeilen.isEmpty() ||
                            el(x.element).ClassID() != KlassenID::Verbraucher || ZeilenZweig(x.element) != id ||
                            x.text.simplified() != el(x.element).Name().simplified() ||
                            std::abs(x.box.center().y() - zellen.center().y()) >= 30)
                            continue;
                        EXPECT_LE(x.box.right(), l->box.left())
                            << text.toStdString() << " between its load and the load's name " << x.text.toStdString();
                        EXPECT_TRUE(x.text.simplified() != text || l->regel == kxpdiagramm::LabelRegel::HinterSeinerLast)
                            << text.toStdString() << " reads twice behind its load's name";
                    }
            }
            if (text == el(id).BMK().simplified() && k != KlassenID::Verteilung && k != KlassenID::Zweig) {
                const QString printed = l->zeilen.join(QString());
                const qsizetype s = std::max({text.lastIndexOf(QLatin1Char('-')), text.lastIndexOf(QLatin1Char('+')),
                                              text.lastIndexOf(QLatin1Char('=')), qsizetype(0)});
                EXPECT_TRUE(printed.endsWith(text.mid(s))) << text.toStdString() << " printed as " << printed.toStdString();
            } else {
                EXPECT_TRUE(LiestSichAls(protokoll, {}, text, id)) << text.toStdString();
            }
        }
        return weg;
    }
};

// The plans new users made (their project files copied into the test data), each printed as one
// area over the whole plan on A4 and on A3 with the boards', branches' and identifiers' labels
// ticked: every ticked label stands at its element and reads as its own, or the output names it.
// None is left out but those GenanntWeil gives with the reason. The office's kitchen feeder, whose line runs on through the one-output kitchen
// board to the socket at its row's end, stands along that line past the socket's name. A name that
// a place at its element holds whole on one or two lines is not shortened: the feeders whose own
// rooms hold nothing of them stand whole beside the bars of the boards they feed; a board's name
// stands whole at its bar within its board's rows where the paper there is white, though a later
// piece places the name of the row below (the office's "UV 1.OG" under its feeder's name, above
// its second row's line; the office block's lift board over its bar). The rows of the boards a
// board feeds are of its tree: the apartment house's flat boards stand beside their bars in their
// rows, under their feeders' names, though the rows of the residual-current group each feeds lie
// near (held to no row, a flat's name stood over its feeder, level with the flat above's last row).
TEST_F(GanzerPlanTest, PlansOfUsersPrintEveryTickedLabelOrNameIt)
{
    const std::multimap<QString, QString> ganz{
        {QStringLiteral("birkenweg.sqlite"), QStringLiteral("Zuleitung Unterverteilung")},
        {QStringLiteral("buerohaus-westend.sqlite"), QStringLiteral("Hauptschalter UV 1.OG")},
        {QStringLiteral("buerohaus-westend.sqlite"), QStringLiteral("Hauptschalter UV 2.OG")},
        {QStringLiteral("buerohaus-westend.sqlite"), QStringLiteral("Aufzug Steuerschrank")},
        {QStringLiteral("lindenstrasse12.sqlite"), QStringLiteral("Hausanschluss Hauptleitung")},
        {QStringLiteral("lindenstrasse12.sqlite"), QStringLiteral("Zuleitung Praxis Dr. Hohenzollern-Sigmaringen")},
        {QStringLiteral("mfh-kastanienallee.sqlite"), QStringLiteral("Wohnung 3 Obergeschoss links, Familie Yilmaz-Schwarzenberger")},
        {QStringLiteral("verwaltung-hafenstrasse.sqlite"), QStringLiteral("Zuleitung UV Technik")},
        {QStringLiteral("verwaltung-hafenstrasse.sqlite"), QStringLiteral("UV 1.OG")}};
    std::multimap<QString, QString> inDerZeile;
    for (const char *wohnung : {"2 EG rechts", "3 OG links", "4 OG rechts", "5 DG links"})
        inDerZeile.emplace(QStringLiteral("mfh-kastanienallee.sqlite"),
                           QStringLiteral("Wohnungsverteiler Wohnung %1 (Flur)").arg(QLatin1String(wohnung)));
    for (const QString &datei : UserPlans()) {
        SCOPED_TRACE(datei.toStdString());
        PlanLaden(datei);
        for (const qint16 format : {qint16(4), qint16(3)}) {
            SCOPED_TRACE(format);
            kxpdiagramm::LabelProtokoll protokoll;
            const QString blatt = QFileInfo(datei).baseName() + QStringLiteral("_a%1").arg(format);
            const Blatt b = GanzerPlan(blatt, format);
            const int weg = JederBezeichnungIhrPlatz(protokoll, b);
            for (auto [f, bis] = ganz.equal_range(datei); f != bis; ++f) {
                const QString &name = f->second;
                const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                            [&](const auto &x) { return x.text.simplified() == name; });
                ASSERT_NE(l, protokoll.Labels().end()) << name.toStdString();
                EXPECT_EQ(l->zeilen.join(QLatin1Char(' ')).toStdString(), name.toStdString())
                    << "printed as " << l->zeilen.join(QStringLiteral(" / ")).toStdString();
            }
            for (auto [f, bis] = inDerZeile.equal_range(datei); f != bis; ++f) {
                const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                            [&](const auto &x) { return x.text.simplified() == f->second; });
                ASSERT_NE(l, protokoll.Labels().end()) << f->second.toStdString();
                EXPECT_NE(l->regel, kxpdiagramm::LabelRegel::AusserDerZeile) << f->second.toStdString();
            }
            EXPECT_LE(weg, GenanntWeil(datei).size());
            NurGenannteWeggelassen(protokoll, datei);
            KeinAngeschnittenesWort(b, protokoll);
        }
    }
}

// Two names stacked one over the other read as two: where a feeder's name stands over the name of
// the board it feeds, the white between them in the PDF's words (where they overlap sideways) is
// at least half a line, clearly more than the white between the lines of one wrapped name, so the
// lower one is not read as one more line of the upper (the office block's main switches over their
// busbars' names, a flat's feeder over its board's name in both apartment houses).
TEST_F(GanzerPlanTest, StackedNamesStandApartAsTwo)
{
    struct Fall {
        QString datei;
        qint16 format;
        QString oben, unten;
    };
    const std::vector<Fall> faelle{
        {QStringLiteral("buerohaus-westend.sqlite"), 4, QStringLiteral("Hauptschalter UV 1.OG"),
         QStringLiteral("UV 1.OG Schiene")},
        {QStringLiteral("buerohaus-westend.sqlite"), 4, QStringLiteral("Hauptschalter UV 2.OG"),
         QStringLiteral("UV 2.OG Schiene")},
        {QStringLiteral("mfh-kastanienallee.sqlite"), 3,
         QStringLiteral("Wohnung 6 Dachgeschoss rechts, Frau Erika Mustermann-Großkopf"),
         QStringLiteral("Wohnungsverteiler Wohnung 6 DG rechts (Flur)")},
        {QStringLiteral("lindenstrasse12.sqlite"), 3, QStringLiteral("Zuleitung Wohnung 1. OG links Özdemir-Castellanos-Wittgenstein"),
         QStringLiteral("Wohnungsverteiler 1. OG links (Familie Özdemir-Castellanos-Wittgenstein)")}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString() + " " + f.oben.toStdString());
        PlanLaden(f.datei);
        kxpdiagramm::LabelProtokoll protokoll;
        const Blatt b = GanzerPlan(QFileInfo(f.datei).baseName() + QStringLiteral("_stapel_a%1").arg(f.format), f.format);
        // The label's printed words on the page: those of its lines within its recorded box.
        const auto woerter = [&](const QString &text) {
            QList<pdfwoerter::Wort> w;
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.text.simplified() == text; });
            if (l == protokoll.Labels().end())
                return w;
            const QStringList teile = l->zeilen.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1);
            for (const pdfwoerter::Wort &x : b.woerter)
                if (box.contains(x.box) && teile.contains(x.text))
                    w << x;
            return w;
        };
        const QList<pdfwoerter::Wort> oben = woerter(f.oben), unten = woerter(f.unten);
        ASSERT_FALSE(oben.isEmpty());
        ASSERT_FALSE(unten.isEmpty());
        // The white between the lines of one wrapped name (where the upper one is wrapped), and
        // between the two names' words that overlap sideways.
        double inDerZeile = std::numeric_limits<double>::infinity(), zwischen = inDerZeile;
        for (const auto &x : oben)
            for (const auto &y : oben)
                if (y.box.top() > x.box.bottom() - x.box.height() / 2)
                    inDerZeile = std::min(inDerZeile, y.box.top() - x.box.bottom());
        for (const auto &x : oben)
            for (const auto &y : unten)
                if (x.box.left() < y.box.right() && y.box.left() < x.box.right())
                    zwischen = std::min(zwischen, std::max(y.box.top() - x.box.bottom(), x.box.top() - y.box.bottom()));
        const double zeile = oben.front().box.height();
        EXPECT_GE(zwischen, zeile / 2) << "white within one name " << inDerZeile << " pt, line " << zeile << " pt";
        if (std::isfinite(inDerZeile))
            EXPECT_GT(zwischen, 4 * std::max(inDerZeile, 0.5));
    }
}

// A print area a little wider than the plan, as users draw it by hand, goes out in pieces: each
// label stands as on an area of one piece, by the same checks, every name in its own row, and a
// branch's name along its line stands past its load's name, never between the load and its name
// (the house's circuits with their lamps and sockets in the area's second piece; the office
// block's circuits named as their loads).
TEST_F(GanzerPlanTest, PlansOfUsersOnAWiderAreaPrintAsOnOnePiece)
{
    std::vector<std::pair<QString, qint32>> faelle{{QStringLiteral("buerohaus-westend.sqlite"), 1},
                                                   {QStringLiteral("birkenweg.sqlite"), 2}};
    for (const QString &datei : UserPlans())
        faelle.emplace_back(datei, 3);
    for (const auto &[datei, davor] : faelle) {
        SCOPED_TRACE(datei.toStdString() + " " + std::to_string(davor));
        PlanLaden(datei);
        for (const qint16 format : {qint16(4), qint16(3)}) {
            SCOPED_TRACE(format);
            kxpdiagramm::LabelProtokoll protokoll;
            const Blatt b = GanzerPlan(QFileInfo(datei).baseName() + QStringLiteral("_breit%1_a%2").arg(davor).arg(format),
                                       format, QString(), davor);
            ASSERT_GE(b.c1 - b.c0 + 1, 20);
            EXPECT_LE(JederBezeichnungIhrPlatz(protokoll, b), GenanntWeil(datei).size());
            NurGenannteWeggelassen(protokoll, datei);
            KeinAngeschnittenesWort(b, protokoll);
        }
    }
}

// A feeder in a board's first row has no row above it: its name stands over its own devices there
// (the garage's "Hauptschalter UV" to its busbar, the office block's "Hauptschalter UV EG", the
// apartment house's service feeder). A feeder whose row is full stands beneath it beside the bar
// of the board it feeds (the office block's "Zuleitung UV Serverraum"). Each is found in the PDF's
// words at its place and is named in no message, on A4 and on A3.
TEST_F(GanzerPlanTest, FeederNamesPrintAtTheirDevicesOrBesideTheBarTheyFeed)
{
    const std::vector<std::pair<QString, QString>> faelle{
        {QStringLiteral("tiefgarage-parkallee7.sqlite"), QStringLiteral("Hauptschalter UV")},
        {QStringLiteral("buerohaus-westend.sqlite"), QStringLiteral("Hauptschalter UV EG")},
        {QStringLiteral("buerohaus-westend.sqlite"), QStringLiteral("Zuleitung UV Serverraum")},
        {QStringLiteral("mfh-kastanienallee.sqlite"),
         QStringLiteral("Hausanschluss und Hauptleitung zum Zählerschrank Kellergeschoss")}};
    for (const auto &[datei, name] : faelle) {
        SCOPED_TRACE(datei.toStdString());
        PlanLaden(datei);
        qint32 zuleitung = -1;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (clsNetzElement *o = n().colObjects.Item(i); o->ClassID() == KlassenID::Zweig && o->Name().simplified() == name)
                zuleitung = o->ID();
        ASSERT_GT(zuleitung, 0);
        // It feeds a board.
        bool speist = false;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            qint32 von = -1, klemme = -1;
            if (o->ClassID() == KlassenID::Verteilung && o->Get_ConnectionIN(von, klemme) && von == zuleitung &&
                dynamic_cast<clsVerteilung *>(o)->AnzahlAbgaenge() > 1)
                speist = true;
        }
        EXPECT_TRUE(speist) << name.toStdString();
        for (const qint16 format : {qint16(4), qint16(3)}) {
            SCOPED_TRACE(format);
            kxpdiagramm::LabelProtokoll protokoll;
            const Blatt b = GanzerPlan(QFileInfo(datei).baseName() + QStringLiteral("_a%1").arg(format), format);
            JederBezeichnungIhrPlatz(protokoll, b);
            EXPECT_FALSE(Genannte(Meldung()).contains(name)) << name.toStdString() << " named as left out";
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.element == zuleitung && x.text.simplified() == name; });
            ASSERT_NE(l, protokoll.Labels().end());
            ASSERT_FALSE(l->zeilen.isEmpty()) << name.toStdString();
            // Its printed words on the sheet within a cell of its devices.
            const QRectF zellen = AufDemBlatt(b, Zellen(zuleitung, b)).adjusted(-b.zelle, -b.zelle, b.zelle, b.zelle);
            for (const QString &wort : l->zeilen.join(QLatin1Char(' ')).split(QLatin1Char(' '), Qt::SkipEmptyParts))
                EXPECT_TRUE(std::any_of(b.woerter.begin(), b.woerter.end(),
                                        [&](const auto &x) { return x.text == wort && zellen.contains(x.box.center()); }))
                    << wort.toStdString() << " of " << name.toStdString();
        }
    }
}

// A board of twelve rows, each an RCD, a C16 circuit breaker and a cable to a load, fed from the
// main board over a fuse, its devices numbered as planners write them: in industry with the
// function, the place and the device ("=H01+UV1-F4"), and as the program gives them under a plant
// identifier of four characters ("+UVEG-F4", "+UVEG-F10"), on A4 and on A3 with every label
// ticked. Every identifier stands at its own device and keeps at least its last segment ("-F10"),
// so that it names its device among the others; none is left out.
TEST_F(GanzerPlanTest, IdentifiersOfATwelveRowBoardKeepTheirLastSegmentAtTheirDevices)
{
    for (const QString &vorsatz : {QStringLiteral("=H01+UV1-F"), QStringLiteral("+UVEG-F")}) {
        SCOPED_TRACE(vorsatz.toStdString());
        ASSERT_TRUE(n().Create());
        el(2).Name(QStringLiteral("HV"));
        int nummer = 0;
        const auto nummern = [&](qint32 zweig) {
            std::vector<qint32> ids;
            el<clsZweig>(zweig).Get_ZweigObjects(ids);
            for (const qint32 id : ids)
                if (id > 0 && el(id).ClassID() != KlassenID::Leitung)
                    el(id).BMK(vorsatz + QString::number(++nummer));
        };
        const qint32 zuleitung = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung UV1"));
        nummern(zuleitung);
        const qint32 uv = Unterverteilung(zuleitung, QStringLiteral("UV1"));
        for (int k = 1; k <= 12; ++k) {
            const qint32 z = Zweig(uv, k,
                                   {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                   QStringLiteral("Stromkreis %1").arg(k));
            nummern(z);
            Last(Unterverteilung(z, QString()), 1, QStringLiteral("Verbraucher %1").arg(k));
        }
        ASSERT_EQ(nummer, 25);
        Zeichne();
        for (const qint16 format : {qint16(4), qint16(3)}) {
            SCOPED_TRACE(format);
            kxpdiagramm::LabelProtokoll protokoll;
            const Blatt b = GanzerPlan(QStringLiteral("kennzeichen_%1_a%2").arg(vorsatz.at(0) == QLatin1Char('=') ? 1 : 2).arg(format),
                                       format);
            EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 0);
        }
    }
}

// The production hall (the planner's own project file), one print area over the whole plan with
// every label ticked, on A3 and A4 landscape. Board "UV1 Fertigung Ost" ends with a C32
// "=H01+UV1-F4", the board below it, "UV2 Lager West", begins with a B16 "+UVEG-F10": the two
// identifiers lie a row apart, and each stands at its own breaker, the middle of its words nearer
// its own row's line than the other's, neither between the other and its breaker; so does every
// identifier printed (KennzeichenInIhrerZeile). The B16s of the boards' second rows, "=H01+UV1-F10"
// and "=H01+UV2-F10", both end in "-F10": between the bar, the row above's "12,0 A" and the switch
// their rows hold neither them whole nor "…+UV1-F10", but "…UV1-F10" and "…UV2-F10" over their own
// switches, nearer their own row's line than the row above's. No identifier is left out.
TEST_F(GanzerPlanTest, HallIdentifiersStandInTheirOwnDevicesRows)
{
    PlanLaden(QStringLiteral("halle3-gewerbepark-nord.sqlite"));
    const auto mitKennzeichen = [&](const QString &bmk) {
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (n().colObjects.Item(i)->BMK() == bmk)
                return n().colObjects.Item(i)->ID();
        return qint32(-1);
    };
    // Each identifier, the device of the nearest other row, and what its printed words must hold
    // to tell it from the other boards' "-F10"s.
    const struct {
        QString bmk, anderes, kenntlich;
    } faelle[] = {
        {QStringLiteral("=H01+UV1-F4"), QStringLiteral("+UVEG-F10"), QStringLiteral("-F4")},
        {QStringLiteral("+UVEG-F10"), QStringLiteral("=H01+UV1-F4"), QStringLiteral("UVEG-F10")},
        {QStringLiteral("=H01+UV1-F10"), QStringLiteral("=H01+UV1-Q12"), QStringLiteral("UV1-F10")},
        {QStringLiteral("=H01+UV2-F10"), QStringLiteral("+UVEG-F10"), QStringLiteral("UV2-F10")},
    };
    for (const qint16 format : {qint16(3), qint16(4)}) {
        SCOPED_TRACE(format);
        kxpdiagramm::LabelProtokoll protokoll;
        const Blatt b = GanzerPlan(QStringLiteral("halle3_a%1").arg(format), format, QStringLiteral("Q"));
        EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 0);
        for (const auto &l : protokoll.Labels())
            EXPECT_NE(l.regel, kxpdiagramm::LabelRegel::Weggelassen) << l.text.toStdString() << " left out";
        for (const auto &fall : faelle) {
            SCOPED_TRACE(fall.bmk.toStdString());
            const qint32 id = mitKennzeichen(fall.bmk), anderes = mitKennzeichen(fall.anderes);
            ASSERT_GT(id, 0);
            ASSERT_GT(anderes, 0);
            const QRectF zelle = AufDemBlatt(b, Zellen(id, b));
            const double eigene = zelle.center().y(), andere = AufDemBlatt(b, Zellen(anderes, b)).center().y();
            ASSERT_NEAR(std::abs(eigene - andere), b.zelle, 0.5);
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.element == id && x.text == fall.bmk; });
            ASSERT_NE(l, protokoll.Labels().end());
            ASSERT_FALSE(l->zeilen.isEmpty()) << "left out";
            const QRectF worte = Worte(b, *l);
            ASSERT_FALSE(worte.isNull());
            // Its words on the page, at its own device: over its cell, in its row.
            QString text;
            for (const auto &w : b.woerter)
                if (worte.contains(w.box.center()))
                    text += w.text;
            EXPECT_TRUE(text.endsWith(fall.kenntlich)) << "printed as " << text.toStdString();
            EXPECT_TRUE(worte.left() < zelle.right() && worte.right() > zelle.left())
                << "printed as " << text.toStdString() << " beside its device's cell";
            EXPECT_LT(std::abs(worte.center().y() - eigene), std::abs(worte.center().y() - andere))
                << "printed as " << text.toStdString() << " nearer the other device's row";
        }
    }
}

// The hall's feeders on A3 and A4: each one's identifier stands two blanks of its type (569 / 2048
// of its size each, its size the word box's height x 2048 / 2288) beside every word of another
// element on its text line, the cable's type "NYY-J 5x..." in the next cell among them: run into
// it, "=H01+HV-Q1NYY-J" reads as one word. Only its own device's data (words in its own cell) may
// stand nearer. A word the PDF runs together from the identifier and another text shows the fault
// too: every word over the identifier's box is made of its own printed lines.
TEST_F(GanzerPlanTest, HallFeederIdentifiersStandTwoBlanksFromOtherTexts)
{
    PlanLaden(QStringLiteral("halle3-gewerbepark-nord.sqlite"));
    const QString einspeisungen[] = {QStringLiteral("=H01+HV-Q1"), QStringLiteral("=H01+HV-Q2"),
                                     QStringLiteral("=H01+HV-Q3")};
    for (const qint16 format : {qint16(3), qint16(4)}) {
        SCOPED_TRACE(format);
        kxpdiagramm::LabelProtokoll protokoll;
        const Blatt b = GanzerPlan(QStringLiteral("halle3_abstand_a%1").arg(format), format, QStringLiteral("Q"));
        for (const QString &bmk : einspeisungen) {
            SCOPED_TRACE(bmk.toStdString());
            qint32 id = -1;
            for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
                if (n().colObjects.Item(i)->BMK() == bmk)
                    id = n().colObjects.Item(i)->ID();
            ASSERT_GT(id, 0);
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.element == id && x.text == bmk; });
            ASSERT_NE(l, protokoll.Labels().end());
            ASSERT_FALSE(l->zeilen.isEmpty()) << "left out";
            const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1), eigeneZelle = AufDemBlatt(b, Zellen(id, b));
            const QString gedruckt = l->zeilen.join(QString()).remove(QLatin1Char(' '));
            QRectF worte;
            double s = 0;
            for (const auto &w : b.woerter)
                if (box.contains(w.box.center())) {
                    EXPECT_TRUE(gedruckt.contains(w.text)) << "\"" << w.text.toStdString() << "\" over " << bmk.toStdString();
                    worte |= w.box;
                    s = std::max(s, w.box.height() * 2048 / 2288);
                }
            ASSERT_FALSE(worte.isNull());
            const double zweiBlanks = 2 * 569.0 / 2048 * s;
            for (const auto &w : b.woerter) {
                if (box.contains(w.box.center()) || eigeneZelle.contains(w.box.center()) ||
                    w.box.bottom() <= worte.top() || w.box.top() >= worte.bottom())
                    continue;
                const double luecke = std::max(w.box.left() - worte.right(), worte.left() - w.box.right());
                EXPECT_GE(luecke, zweiBlanks - 0.2)
                    << "\"" << w.text.toStdString() << "\" " << luecke << " pt beside " << l->zeilen.join(QLatin1Char('|')).toStdString();
            }
        }
    }
}

// A flat's board of four circuits, each an RCD, a B16 and a cable to an end node and its socket,
// every device and socket with its identifier. A print area that begins at the B16s (the RCDs left
// of it) shows each circuit in part: a circuit's name is drawn only over all of its devices, so the
// output names the four in its one message. An area that ends at the sockets' symbols leaves no
// room for their names and identifiers, which begin right of the symbols: the message names all
// eight. Each is named as a label of an element the area shows only in part. In the second area the
// flat's board, whose one-word name "Wohnungsverteiler" its room above the bar holds only in part
// (and a cut of its one word, "Wohnung…", reads as no board), stands whole lower beside its bar,
// under its first row's line. Every other ticked label of an element one of whose cells lies in the area is printed and reads as its
// own; a label of an element wholly outside the area (the RCDs' identifiers in the first) is
// neither printed nor named.
TEST_F(GanzerPlanTest, AreaCuttingABoardsCircuitsPrintsOrNamesEveryLabelOfWhatItShows)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("HV"));
    const qint32 zuleitung = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung Wohnung"));
    const qint32 uv = Unterverteilung(zuleitung, QStringLiteral("Wohnungsverteiler"));
    std::vector<qint32> kreise, lasten;
    // Each element with its ticked labels.
    std::vector<std::pair<qint32, QString>> labels{{uv, QStringLiteral("Wohnungsverteiler")}};
    for (int k = 1; k <= 4; ++k) {
        const QString name = QStringLiteral("Stromkreis %1 Steckdosen").arg(k);
        kreise.push_back(Zweig(uv, k, {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                               name));
        labels.emplace_back(kreise.back(), name);
        std::vector<qint32> g;
        el<clsZweig>(kreise.back()).Get_ZweigObjects(g);
        el(g[0]).BMK(QStringLiteral("-Q%1").arg(k));
        el(g[1]).BMK(QStringLiteral("-F%1").arg(k));
        labels.emplace_back(g[0], el(g[0]).BMK());
        labels.emplace_back(g[1], el(g[1]).BMK());
        lasten.push_back(Last(Unterverteilung(kreise.back(), QString()), 1, QStringLiteral("Steckdose Raum %1").arg(k)));
        el(lasten.back()).BMK(QStringLiteral("-X%1").arg(k));
        labels.emplace_back(lasten.back(), el(lasten.back()).Name());
        labels.emplace_back(lasten.back(), el(lasten.back()).BMK());
    }
    Zeichne();
    const auto spalte = [&](qint32 id, qint32 i = 1) { return static_cast<qint32>(std::floor(Pos(id, i).x() / 60 + 0.5)); };
    const auto zeile = [&](qint32 id, qint32 i = 1) { return static_cast<qint32>(std::floor(Pos(id, i).y() / 60 + 0.5)); };
    const qint32 r0 = zeile(kreise.front()), r1 = zeile(kreise.back());
    ASSERT_EQ(r1 - r0, 3);
    struct Bereich {
        qint32 c0, c1;
        std::vector<std::pair<qint32, QString>> genannt;   // the labels the message names as shown in part
        std::vector<std::pair<qint32, QString>> keinPlatz; // and as having found no place
    };
    std::vector<Bereich> bereiche{{spalte(kreise[0], 2), spalte(lasten[0]) + 4, {}, {}},
                                  {spalte(uv), spalte(lasten[0]), {}, {}}};
    for (size_t k = 0; k < kreise.size(); ++k) {
        bereiche[0].genannt.emplace_back(kreise[k], el(kreise[k]).Name());
        bereiche[1].genannt.emplace_back(lasten[k], el(lasten[k]).Name());
        bereiche[1].genannt.emplace_back(lasten[k], el(lasten[k]).BMK());
    }
    for (const Bereich &a : bereiche) {
        SCOPED_TRACE(a.c0);
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        const QString pdf = KXP_AUSGABE(QStringLiteral("ausschnitt_kreise_%1_%2.pdf").arg(a.c0).arg(a.c1));
        EXPECT_TRUE(BereichAlsPdfBlatt(pdf, QPageSize::A4, QPageLayout::Landscape, a.c0, a.c1, r0 - 1, r1 + 1, 14.0f,
                                       QStringLiteral("Ausschnitt")));
        const QList<pdfwoerter::Wort> w = pdfwoerter::Woerter(pdf);
        const QString meldung = Meldung();
        const auto drin = [&](qint32 c, qint32 r) { return c >= a.c0 && c <= a.c1 && r >= r0 - 1 && r <= r1 + 1; };
        for (const auto &[id, text] : labels) {
            const std::string t = text.toStdString();
            // A circuit shows with any of its devices' cells, anything else with its own first cell.
            bool sichtbar = drin(spalte(id), zeile(id));
            if (el(id).ClassID() == KlassenID::Zweig)
                for (qint32 i = 1; i <= 3; ++i)
                    sichtbar = sichtbar || drin(spalte(id, i), zeile(id, i));
            const bool zumTeil = std::find(a.genannt.begin(), a.genannt.end(), std::pair(id, text)) != a.genannt.end();
            const bool ohnePlatz = std::find(a.keinPlatz.begin(), a.keinPlatz.end(), std::pair(id, text)) != a.keinPlatz.end();
            const bool genannt = zumTeil || ohnePlatz;
            EXPECT_EQ(Genannte(meldung).contains(text), genannt) << t << (genannt ? " not named" : " named");
            EXPECT_EQ(GenanntMitGrund(kNurZumTeil, meldung).contains(text), zumTeil) << t << " not named as shown in part";
            EXPECT_EQ(GenanntMitGrund(kKeinPlatz, meldung).contains(text), ohnePlatz) << t << " named as without room";
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&, id = id, &text = text](const auto &x) { return x.element == id && x.text == text; });
            if (!sichtbar) {
                EXPECT_TRUE(l == protokoll.Labels().end() || l->zeilen.isEmpty()) << t << " printed outside its area";
                continue;
            }
            ASSERT_NE(l, protokoll.Labels().end()) << t << " neither printed nor named";
            if (genannt) {
                EXPECT_TRUE(l->zeilen.isEmpty()) << t;
                EXPECT_EQ(l->regel, kxpdiagramm::LabelRegel::Weggelassen) << t;
            } else {
                EXPECT_TRUE(LiestSichAls(protokoll, w, text, id)) << t;
            }
        }
    }
}

// An area of an apartment house's plan whose right edge lies just right of a flat board's load
// symbols: the loads' names are not drawn (their cells lie outside) and the message names them.
// No circuit's name then stands where a load's name belongs, right beside its symbol, where a
// client reads it as the load's name: no word of a circuit's name begins between a load's cell's
// right edge and one cell further right in its row. Every circuit's name is printed or named.
TEST_F(GanzerPlanTest, AreaEndingAtAFlatBoardsLoadsPutsNoCircuitNameWhereALoadsNameBelongs)
{
    // Each plan with a circuit of the flat board.
    const std::vector<std::pair<QString, QString>> plaene{
        {QStringLiteral("lindenstrasse12.sqlite"), QStringLiteral("Steckdosen Wohnzimmer Fensterseite rechts")},
        {QStringLiteral("mfh-kastanienallee.sqlite"), QStringLiteral("Steckdosen Wohnzimmer und Essbereich")}};
    for (const auto &[datei, kreis] : plaene) {
        SCOPED_TRACE(datei.toStdString());
        PlanLaden(datei);
        // The flat board with the living room's sockets, its circuits and the loads at their ends.
        qint32 uv = -1;
        for (qint32 i = 1; i <= n().colObjects.Count() && uv < 0; ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            qint32 von = -1, klemme = -1;
            if (o->ClassID() == KlassenID::Zweig && o->Name().simplified() == kreis &&
                o->Get_ConnectionIN(von, klemme))
                uv = von;
        }
        ASSERT_GT(uv, 0);
        ASSERT_EQ(el(uv).ClassID(), KlassenID::Verteilung);
        std::vector<qint32> kreise, kl;
        ASSERT_TRUE(el(uv).Get_ConnectionsOUT(kreise, kl));
        std::vector<std::pair<qint32, qint32>> lasten; // circuit, load at its row's end
        for (const qint32 k : kreise) {
            if (k <= 0 || el(k).ClassID() != KlassenID::Zweig)
                continue;
            std::vector<qint32> aus, kl2;
            clsNetzElement *e = el(k).Get_ConnectionsOUT(aus, kl2) && !aus.empty() && aus[0] > 0 ? &el(aus[0]) : nullptr;
            if (e && e->ClassID() == KlassenID::Verteilung && e->Get_ConnectionsOUT(aus, kl2) &&
                !aus.empty() && aus[0] > 0)
                e = &el(aus[0]);
            if (e && e->ClassID() == KlassenID::Verbraucher)
                lasten.emplace_back(k, e->ID());
        }
        ASSERT_GE(lasten.size(), 4u);
        const auto spalte = [&](qint32 id) { return static_cast<qint32>(std::floor(Pos(id, 1).x() / 60 + 0.5)); };
        const auto zeile = [&](qint32 id) { return static_cast<qint32>(std::floor(Pos(id, 1).y() / 60 + 0.5)); };
        Blatt b;
        b.c0 = spalte(uv) - 1;
        b.c1 = b.r1 = std::numeric_limits<qint32>::min();
        b.r0 = std::numeric_limits<qint32>::max();
        for (const auto &[k, last] : lasten) {
            b.c1 = std::max(b.c1, spalte(last));
            b.r0 = std::min(b.r0, zeile(k) - 1);
            b.r1 = std::max(b.r1, zeile(k) + 1);
        }
        const float mm = 10.0f;
        b.pdf = KXP_AUSGABE(QFileInfo(datei).baseName() + QStringLiteral("_bis_zu_den_lasten.pdf"));
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        ASSERT_TRUE(BereichAlsPdfBlatt(b.pdf, QPageSize::A3, QPageLayout::Landscape, b.c0, b.c1, b.r0, b.r1, mm,
                                       QStringLiteral("Wohnung")));
        const double pt = 72 / 25.4;
        b.zelle = mm * pt;
        b.ecke = QPointF(5 * pt, 5 * pt + 0.5 * b.zelle);
        b.woerter = pdfwoerter::Woerter(b.pdf);
        KeinAngeschnittenesWort(b, protokoll);
        const QString meldung = Meldung();
        std::set<QString> kreisWoerter;
        for (const auto &[k, last] : lasten)
            for (const QString &w : el(k).Name().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                // A number alone is also the load's count above its symbol ("x1").
                if (!std::all_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); }))
                    kreisWoerter.insert(w);
        for (const auto &[k, last] : lasten) {
            const std::string name = el(k).Name().simplified().toStdString();
            // The load's name lies outside the area: named, not printed.
            if (!el(last).Name().trimmed().isEmpty() && spalte(last) == b.c1)
                EXPECT_TRUE(GenanntMitGrund(kNurZumTeil, meldung).contains(el(last).Name().simplified())) << el(last).Name().toStdString();
            // Where the load's name belongs: from its symbol's right edge (its cell's) one cell on,
            // in its row.
            const QRectF zelle = AufDemBlatt(b, Zellen(last, b));
            const QRectF platz(zelle.right() - 0.25 * b.zelle, zelle.top(), 1.25 * b.zelle, zelle.height());
            for (const pdfwoerter::Wort &w : b.woerter)
                if (platz.contains(QPointF(w.box.left(), w.box.center().y())))
                    EXPECT_FALSE(kreisWoerter.count(QString(w.text).remove(QChar(0x2026))))
                        << w.text.toStdString() << " of a circuit's name where the name of the load of " << name << " belongs";
            // The circuit's name printed, or named in the message.
            if (el(k).Name().trimmed().isEmpty())
                continue;
            if (Genannte(meldung).contains(el(k).Name().simplified()))
                continue;
            EXPECT_TRUE(LiestSichAls(protokoll, b.woerter, el(k).Name().simplified(), k)) << name << " neither printed nor named";
        }
    }
}

// A label that no place at its element holds, not even shortened to what tells it apart: a
// B16's identifier whose one segment is wider than the sheet. The output names it in its one
// message, as one that found no place, and the record says it was left out; the other
// identifiers are printed. An area that also ends at the loads' symbols leaves out their names
// (their cells lie outside): its one message gives each reason for its own labels, the
// identifier under the first, the loads' names under the second.
TEST_F(GanzerPlanTest, ALabelWithNoRoomIsNamedAndRecordedAsLeftOut)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("HV"));
    const qint32 uv = Unterverteilung(Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung")),
                                      QStringLiteral("UV"));
    std::vector<qint32> schalter;
    for (int k = 1; k <= 3; ++k) {
        const qint32 z = Zweig(uv, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("Kreis %1").arg(k));
        std::vector<qint32> g;
        el<clsZweig>(z).Get_ZweigObjects(g);
        schalter.push_back(g[0]);
        el(g[0]).BMK(QStringLiteral("-F%1").arg(k));
        Last(Unterverteilung(z, QString()), 1, QStringLiteral("Last %1").arg(k));
    }
    const QString lang = QStringLiteral("-F") + QString(400, QLatin1Char('W'));
    el(schalter[1]).BMK(lang);
    Zeichne();
    kxpdiagramm::LabelProtokoll protokoll;
    const Blatt b = GanzerPlan(QStringLiteral("kein_platz"), 4, QStringLiteral("Q"));
    EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 1);
    EXPECT_EQ(GenanntMitGrund(kKeinPlatz, Meldung()), QStringList{lang});
    EXPECT_FALSE(Meldung().contains(kNurZumTeil)) << Meldung().toStdString();
    for (const qint32 s : schalter) {
        const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                    [&](const auto &x) { return x.element == s && x.text == el(s).BMK(); });
        ASSERT_NE(l, protokoll.Labels().end());
        EXPECT_EQ(l->regel == kxpdiagramm::LabelRegel::Weggelassen, s == schalter[1]) << l->text.left(10).toStdString();
        EXPECT_EQ(l->zeilen.isEmpty(), s == schalter[1]) << l->text.left(10).toStdString();
    }
    // The same plan in an area that ends with the loads' symbols.
    std::vector<qint32> lasten;
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
        if (n().colObjects.Item(i)->ClassID() == KlassenID::Verbraucher)
            lasten.push_back(n().colObjects.Item(i)->ID());
    ASSERT_EQ(lasten.size(), 3u);
    qint32 c0, r0, c1, r1;
    n().RectangleCompleteNet(c0, r0, c1, r1);
    c1 = static_cast<qint32>(std::floor(Pos(lasten[0]).x() / 60 + 0.5));
    meldungen.Anfragen.clear();
    EXPECT_TRUE(BereichAlsPdfBlatt(KXP_AUSGABE(QStringLiteral("kein_platz_bis_zu_den_lasten.pdf")), QPageSize::A4,
                                   QPageLayout::Landscape, c0, c1, r0, r1, 14.0f, QStringLiteral("Kreise")));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    const QString meldung = Meldung();
    EXPECT_TRUE(meldung.startsWith(QStringLiteral("Auf dem Blatt \u201EKreise\u201C ") + kKeinPlatz)) << meldung.toStdString();
    EXPECT_TRUE(meldung.contains(QStringLiteral("\n\nDiese Bezeichnungen gehören ") + kNurZumTeil)) << meldung.toStdString();
    EXPECT_EQ(GenanntMitGrund(kKeinPlatz, meldung), QStringList{lang});
    EXPECT_EQ(GenanntMitGrund(kNurZumTeil, meldung),
              (QStringList{QStringLiteral("Last 1"), QStringLiteral("Last 2"), QStringLiteral("Last 3")}));
}

// Sub-boards in a chain, one for each level from 11 up, each with two lighting circuits whose
// names differ in their level and at their very end ("Beleuchtung Flur Ebene 11 Treppenhaus Ost
// 1", "... Ost 2") and the feeder to the next level: eight levels on A2, thirty on A2. What tells
// such a name apart is wider than one line of its cells: it is printed on two lines, or shortened
// to its distinguishing words ("…Ebene 11…Ost 1"); every circuit's name is found.
TEST_F(GanzerPlanTest, ChainsOfSubBoardsPrintEveryCircuitNameByItsLevelAndItsEnd)
{
    for (const int ebenen : {8, 30}) {
        SCOPED_TRACE(ebenen);
        ASSERT_TRUE(n().Create());
        el(2).Name(QStringLiteral("HV"));
        qint32 v = 2, abgang = 1;
        for (int e = 11; e < 11 + ebenen; ++e) {
            const qint32 zuleitung = Zweig(v, abgang, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                           QStringLiteral("Zuleitung Ebene %1").arg(e));
            v = Unterverteilung(zuleitung, QStringLiteral("UV Ebene %1").arg(e));
            for (int k = 1; k <= 2; ++k) {
                const qint32 z = Zweig(v, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung},
                                       QStringLiteral("Beleuchtung Flur Ebene %1 Treppenhaus Ost %2").arg(e).arg(k));
                Last(Unterverteilung(z, QString()), 1, QStringLiteral("Leuchten"));
            }
            abgang = 3;
        }
        Zeichne();
        kxpdiagramm::LabelProtokoll protokoll;
        const Blatt b = GanzerPlan(QStringLiteral("kette_%1_ebenen").arg(ebenen), 2);
        EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 0);
    }
}

// One board of sixty circuits, the only named board of the plan: the unnamed end nodes print
// their numbers ("#5"), which are no names of boards, so the board's name is alone of its kind and,
// where it must be shortened, keeps its beginning ("Hauptverteilung Gewerb…"), not a fragment from
// its middle.
TEST_F(GanzerPlanTest, ABoardNameAloneOfItsKindKeepsItsBeginning)
{
    ASSERT_TRUE(n().Create());
    const QString name = QStringLiteral("Hauptverteilung Gewerbehalle Nord, Technikraum");
    el(2).Name(name);
    for (int k = 1; k <= 60; ++k) {
        const qint32 z = Zweig(2, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("Stromkreis %1").arg(k));
        Last(Unterverteilung(z, QString()), 1, QStringLiteral("Verbraucher"));
    }
    Zeichne();
    kxpdiagramm::LabelProtokoll protokoll;
    const Blatt b = GanzerPlan(QStringLiteral("gewerbehalle"), 4);
    EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 0);
    const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                [&](const auto &x) { return x.element == 2; });
    ASSERT_NE(l, protokoll.Labels().end());
    const QString gedruckt = l->zeilen.join(QLatin1Char(' '));
    EXPECT_TRUE(gedruckt == name || (gedruckt.endsWith(QChar(0x2026)) && name.startsWith(gedruckt.chopped(1)) &&
                                     gedruckt.startsWith(QStringLiteral("Hauptverteilung"))))
        << gedruckt.toStdString();
}

// The doctors' house (Aerztehaus) on one A2 sheet, landscape, every label ticked. Every circuit's name
// (the middle of its printed words in the PDF, both lines together) lies nearer its own branch's
// line than any other circuit's line, and a practice's board printed keeps its first word with
// what tells it apart ("Unterverteilung 2.…"); one the sheet has no room for is named.
TEST_F(GanzerPlanTest, DoctorsHouseCircuitNamesStandNearerTheirOwnRows)
{
    const auto plan = Aerztehaus();
    const std::vector<qint32> &kreise = plan.first, &praxen = plan.second;
    kxpdiagramm::LabelProtokoll protokoll;
    const Blatt b = GanzerPlan(QStringLiteral("aerztehaus"), 2, QStringLiteral("Q"));
    JederBezeichnungIhrPlatz(protokoll, b);
    // Each circuit's line on the sheet in points.
    std::vector<double> linien;
    for (const qint32 k : kreise)
        linien.push_back(AufDemBlatt(b, Zellen(k, b)).center().y());
    for (size_t i = 0; i < kreise.size(); ++i) {
        const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                    [&](const auto &x) { return x.element == kreise[i]; });
        ASSERT_NE(l, protokoll.Labels().end());
        ASSERT_FALSE(l->zeilen.isEmpty()) << l->text.toStdString();
        const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1);
        QRectF worte;
        for (const auto &x : b.woerter)
            if (box.contains(x.box.center()))
                worte |= x.box;
        ASSERT_FALSE(worte.isNull()) << l->text.toStdString();
        const double eigen = std::abs(worte.center().y() - linien[i]);
        for (size_t j = 0; j < kreise.size(); ++j)
            if (j != i)
                EXPECT_LT(eigen, std::abs(worte.center().y() - linien[j])) << l->text.toStdString() << " nearer row " << j;
    }
    for (size_t p = 0; p < praxen.size(); ++p) {
        const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                    [&](const auto &x) { return x.element == praxen[p]; });
        ASSERT_NE(l, protokoll.Labels().end());
        const QString gedruckt = l->zeilen.join(QLatin1Char(' '));
        EXPECT_TRUE(gedruckt.startsWith(QStringLiteral("Unterverteilung %1.").arg(p + 1))) << gedruckt.toStdString();
    }
}

// Where rows lie so tight that a circuit's name stands whole neither over nor beside its devices,
// it stands whole on its own line right of what its row draws where the sheet is white, before it
// is wrapped or shortened: the doctors' house's circuits on A2 below its first row, each recorded
// whole and found in the PDF's words on its line, right of its devices. The first practice's first
// circuit has the white paper above the sheet's first row over its devices, where a name is tried
// before its line: it stands there whole (its practice's board, whose room above its bar holds no
// form that tells it apart, stands lower beside its bar). A circuit named as the load at its
// row's end (the office block's "Steckdosen Buero EG 2", "Server Rack B" on both, on A4) does not
// stand whole right behind that name, where it would read doubled.
TEST_F(GanzerPlanTest, CircuitNamesOfTightRowsPrintWholeAlongTheirLines)
{
    struct Fall {
        QString datei; // a user's plan (empty: the doctors' house)
        qint16 format;
        QStringList ganz;      // printed whole along their lines
        QStringList nichtDort; // named as their loads: not whole along their lines
        QStringList darueber;  // printed whole over their devices
    };
    QStringList kreise;
    for (int p = 1; p <= 2; ++p)
        for (int k = 1; k <= 6; ++k)
            kreise << QStringLiteral("Steckdosenkreis Behandlungsraum links neben der Tür, Fensterseite %1.%2").arg(p).arg(k);
    const std::vector<Fall> faelle{
        {QStringLiteral("buerohaus-westend.sqlite"), 4, {},
         {QStringLiteral("Steckdosen Buero EG 2"), QStringLiteral("Beleuchtung Flur EG"),
          QStringLiteral("Steckdosen Buero 1.OG 1"), QStringLiteral("Server Rack B")}},
        {QString(), 2, kreise.mid(1), {}, kreise.mid(0, 1)}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        if (f.datei.isEmpty())
            Aerztehaus();
        else
            PlanLaden(f.datei);
        kxpdiagramm::LabelProtokoll protokoll;
        const Blatt b = f.datei.isEmpty() ? GanzerPlan(QStringLiteral("aerztehaus"), f.format, QStringLiteral("Q"))
                                          : GanzerPlan(QFileInfo(f.datei).baseName() + QStringLiteral("_a%1").arg(f.format),
                                                       f.format);
        EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b), 0);
        for (const QString &name : f.ganz + f.nichtDort + f.darueber) {
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(), [&](const auto &x) {
                return x.text.simplified() == name && x.element > 0 && el(x.element).ClassID() == KlassenID::Zweig;
            });
            ASSERT_NE(l, protokoll.Labels().end()) << name.toStdString();
            // Its line and the right end of its devices on the sheet, in points.
            const QRectF zellen = AufDemBlatt(b, Zellen(l->element, b));
            const QRectF box = AufDemBlatt(b, l->box);
            const bool entlang = l->zeilen.join(QLatin1Char(' ')) == name && box.left() >= zellen.right() &&
                                 std::abs(box.center().y() - zellen.center().y()) < b.zelle / 4;
            if (f.nichtDort.contains(name)) {
                EXPECT_FALSE(entlang) << name.toStdString() << " whole behind its load's name";
                continue;
            }
            if (f.darueber.contains(name)) {
                EXPECT_EQ(l->zeilen.join(QLatin1Char(' ')), name);
                EXPECT_LE(box.bottom(), zellen.center().y()) << name.toStdString() << " not above its line";
                EXPECT_TRUE(box.left() < zellen.right() && box.right() > zellen.left()) << name.toStdString() << " not over its devices";
                continue;
            }
            EXPECT_TRUE(entlang) << name.toStdString() << " printed as " << l->zeilen.join(QStringLiteral(" / ")).toStdString();
            // Its words in the PDF on its line, right of its devices.
            for (const QString &wort : name.split(QLatin1Char(' ')))
                EXPECT_TRUE(std::any_of(b.woerter.begin(), b.woerter.end(), [&](const auto &x) {
                    return x.text == wort && box.adjusted(-1, -1, 1, 1).contains(x.box.center()) &&
                           x.box.left() >= zellen.right() && std::abs(x.box.center().y() - zellen.center().y()) < b.zelle / 2;
                })) << wort.toStdString() << " of " << name.toStdString();
        }
    }
}


// The message after an area's output names each label so that a reader finds it on the plan: its
// kind ("Abzweig", "Verbraucher", "Kennzeichen", "Verteilung"), its text and the board it hangs
// at; labels of one kind and text stand on one line with their number and their boards. A barn's
// board "UV Stall" feeds two circuits "Steckdosen Stall", each ending in a load "Steckdosen Stall"
// (identifiers -X1, -X2), and a circuit "Zuleitung Futter" to a board whose name is one word of
// 400 letters, wider than the sheet. The whole plan leaves out that board's name for want of room
// (a board's board is the one feeding it); an area from the circuits' cables to the loads' symbols
// cuts off both circuits and both loads' names and identifiers: circuit and load alike in text
// stand apart by kind, each counted twice at "UV Stall".
TEST_F(GanzerPlanTest, TheMessageNamesEachLabelByItsKindAndItsBoard)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("HV"));
    const qint32 uv = Unterverteilung(Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung Stall")),
                                      QStringLiteral("UV Stall"));
    std::vector<qint32> kreise, lasten;
    for (int k = 1; k <= 2; ++k) {
        kreise.push_back(Zweig(uv, k, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("Steckdosen Stall")));
        lasten.push_back(Last(Unterverteilung(kreise.back(), QString()), 1, QStringLiteral("Steckdosen Stall")));
        el(lasten.back()).BMK(QStringLiteral("-X%1").arg(k));
    }
    const QString lang = QString(400, QLatin1Char('W'));
    Last(Unterverteilung(Zweig(uv, 3, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung}, QStringLiteral("Zuleitung Futter")),
                         lang),
         1, QStringLiteral("Futtermischer"));
    Zeichne();
    const auto spalte = [&](qint32 id, qint32 i = 1) { return static_cast<qint32>(std::floor(Pos(id, i).x() / 60 + 0.5)); };
    qint32 c0, r0, c1, r1;
    n().RectangleCompleteNet(c0, r0, c1, r1);
    ASSERT_EQ(spalte(lasten[0]), spalte(lasten[1]));
    const QString amUV = QStringLiteral(" an Verteilung \u201EUV Stall\u201C");
    struct Fall {
        const char *name;
        qint32 c0, c1;
        QStringList keinPlatz, nurZumTeil; // lines the message must hold under each reason
    };
    const Fall faelle[] = {
        {"ganz", c0, c1, {QStringLiteral("Verteilung \u201E") + lang + QStringLiteral("\u201C") + amUV}, {}},
        {"kabel_bis_lasten", spalte(kreise[0], 2), spalte(lasten[0]), {},
         {QStringLiteral("2 \u00D7 Abzweig \u201ESteckdosen Stall\u201C") + amUV,
          QStringLiteral("2 \u00D7 Verbraucher \u201ESteckdosen Stall\u201C") + amUV,
          QStringLiteral("Kennzeichen \u201E-X1\u201C") + amUV, QStringLiteral("Kennzeichen \u201E-X2\u201C") + amUV,
          QStringLiteral("Abzweig \u201EZuleitung Futter\u201C") + amUV}},
    };
    const QRegularExpression form(QStringLiteral("^([0-9]+ \u00D7 )?(Verteilung|Abzweig|Verbraucher|Kennzeichen) \u201E"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen.Anfragen.clear();
        EXPECT_TRUE(BereichAlsPdfBlatt(KXP_AUSGABE(QStringLiteral("meldung_stall_%1.pdf").arg(QString::fromUtf8(f.name))),
                                       QPageSize::A4, QPageLayout::Landscape, f.c0, f.c1, r0, r1, 14.0f, QStringLiteral("Stall")));
        const QString meldung = Meldung();
        const QStringList keinPlatz = ZeilenMitGrund(kKeinPlatz, meldung), nurZumTeil = ZeilenMitGrund(kNurZumTeil, meldung);
        for (const QString &z : f.keinPlatz)
            EXPECT_TRUE(keinPlatz.contains(z)) << z.left(60).toStdString() << " not in\n" << meldung.left(2000).toStdString();
        for (const QString &z : f.nurZumTeil)
            EXPECT_TRUE(nurZumTeil.contains(z)) << z.toStdString() << " not in\n" << meldung.left(2000).toStdString();
        // Every line names a kind; no two lines name the same kind and text.
        QSet<QString> gesehen;
        for (const QString &z : keinPlatz + nurZumTeil) {
            EXPECT_TRUE(form.match(z).hasMatch()) << z.left(80).toStdString();
            const QString art = form.match(z).captured(2);
            EXPECT_FALSE(gesehen.contains(art + Genannt(z))) << z.left(80).toStdString() << " twice";
            gesehen.insert(art + Genannt(z));
        }
    }
}

// An apartment house of six flats (the users' plan), each flat's board feeding first its circuit
// "Herdanschluss Küche Einbaubackofen mit Induktionskochfeld": an area from the flats' boards to
// the first device of these circuits, from the first flat's circuit down to the fourth's, cuts
// four circuits of that name. The message names them on one line, counted, with the four flats'
// boards in the order the plan draws them, each board's name found once in the plan.
TEST_F(GanzerPlanTest, AlikeLabelsOfSeveralFlatsStandOnOneLineWithEachFlatsBoard)
{
    PlanLaden(QStringLiteral("mfh-kastanienallee.sqlite"));
    const QString herd = QStringLiteral("Herdanschluss Küche Einbaubackofen mit Induktionskochfeld");
    std::vector<qint32> kreise;
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
        if (clsNetzElement *o = n().colObjects.Item(i); o->ClassID() == KlassenID::Zweig && o->Name().simplified() == herd)
            kreise.push_back(o->ID());
    ASSERT_EQ(kreise.size(), 6u);
    const auto spalte = [&](qint32 id, qint32 i = 1) { return static_cast<qint32>(std::floor(Pos(id, i).x() / 60 + 0.5)); };
    const auto zeile = [&](qint32 id) { return static_cast<qint32>(std::floor(Pos(id, 1).y() / 60 + 0.5)); };
    std::sort(kreise.begin(), kreise.end(), [&](qint32 a, qint32 b) { return zeile(a) < zeile(b); });
    qint32 board = -1, klemme = -1;
    ASSERT_TRUE(el(kreise[0]).Get_ConnectionIN(board, klemme));
    const qint32 c0 = spalte(board), c1 = spalte(kreise[0], 1), r0 = zeile(kreise[0]), r1 = zeile(kreise[3]);
    ASSERT_LT(c0, c1);
    meldungen.Anfragen.clear();
    EXPECT_TRUE(BereichAlsPdfBlatt(KXP_AUSGABE(QStringLiteral("meldung_herdanschluss.pdf")), QPageSize::A4,
                                   QPageLayout::Landscape, c0, c1, r0, r1, 14.0f, QStringLiteral("Wohnungen")));
    const QString meldung = Meldung();
    const QString zeileHerd =
        QStringLiteral("4 \u00D7 Abzweig \u201E") + herd +
        QStringLiteral("\u201C an den Verteilungen \u201EWohnungsverteiler Wohnung 1 EG links (Flur)\u201C, "
                       "\u201EWohnungsverteiler Wohnung 2 EG rechts (Flur)\u201C, \u201EWohnungsverteiler Wohnung 3 OG "
                       "links (Flur)\u201C und \u201EWohnungsverteiler Wohnung 4 OG rechts (Flur)\u201C");
    EXPECT_TRUE(ZeilenMitGrund(kNurZumTeil, meldung).contains(zeileHerd)) << meldung.toStdString();
    EXPECT_EQ(meldung.count(herd), 1) << meldung.toStdString();
}

// A long message on the program's real message box: an area that ends with the symbols of most of
// a holiday park's loads leaves out their names and identifiers, many more lines than a box
// shows. The box keeps its reason as its text and the lists in a field below it that scrolls; the
// box with its OK stays on the screen.
TEST_F(GanzerPlanTest, ALongMessageShowsItsListsInAFieldThatScrolls)
{
    PlanLaden(QStringLiteral("sonnenhang.sqlite"));
    std::map<qint32, int> lastSpalten;
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
        if (clsNetzElement *o = n().colObjects.Item(i); o->ClassID() == KlassenID::Verbraucher)
            ++lastSpalten[static_cast<qint32>(std::floor(Pos(o->ID()).x() / 60 + 0.5))];
    ASSERT_FALSE(lastSpalten.empty());
    const qint32 c1 = std::max_element(lastSpalten.begin(), lastSpalten.end(),
                                       [](const auto &a, const auto &b) { return a.second < b.second; })->first;
    qint32 c0, r0, x1, r1;
    n().RectangleCompleteNet(c0, r0, x1, r1);
    // The real box, read and closed from inside its own event loop.
    struct EchtesFenster : kxp::IMeldungsDienst {
        kxp::QtMeldungen echt;
        QString text, boxText, feldText;
        bool aufDemSchirm = false;
        int rollweite = -1;
        kxp::MsgAntwort Zeige(const kxp::MsgAnfrage &a) override
        {
            text = a.Text;
            QTimer::singleShot(0, [this] {
                auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
                ASSERT_NE(box, nullptr);
                boxText = box->text();
                if (const QPlainTextEdit *f = box->findChild<QPlainTextEdit *>()) {
                    feldText = f->toPlainText();
                    rollweite = f->verticalScrollBar()->maximum();
                }
                aufDemSchirm = box->screen()->availableGeometry().height() >= box->frameGeometry().height();
                box->accept();
            });
            return echt.Zeige(a);
        }
        bool ZeigeHinweis(const QString &) override { return false; }
    } fenster;
    kxp::IMeldungsDienst *vorher = &kxp::Meldungen();
    kxp::SetzeMeldungsDienst(&fenster);
    const bool ok = BereichAlsPdfBlatt(KXP_AUSGABE(QStringLiteral("meldung_lang.pdf")), QPageSize::A3, QPageLayout::Landscape,
                                       c0, c1, r0, r1, 6.0f, QStringLiteral("Ferienpark"));
    kxp::SetzeMeldungsDienst(vorher);
    EXPECT_TRUE(ok);
    ASSERT_GT(ZeilenMitGrund(kNurZumTeil, fenster.text).size(), 30) << fenster.text.toStdString();
    EXPECT_TRUE(fenster.aufDemSchirm);
    // The first reason above the field, everything after it in the field.
    const qsizetype absatz = fenster.text.indexOf(QStringLiteral("\n\n"));
    EXPECT_EQ(fenster.boxText, fenster.text.left(absatz));
    EXPECT_EQ(fenster.feldText, fenster.text.mid(absatz + 2));
    EXPECT_GT(fenster.rollweite, 0);
}

namespace {

// How a reader reads a shortened form (its printed lines joined; "…" where text is left out)
// against a name: its pieces between the "…" stand in the name in order, the first at its
// beginning unless the form begins with "…", the last at its end unless the form ends with "…",
// each later piece where a word (or an identifier's segment) of the name begins. Gives whether it
// reads so, and what it leaves a reader: whether a piece before a "…" ends inside a word of the
// name (cut), whether one keeps a whole word that says something (four letters, or letters with
// digits), and whether a counting number stands before a "…" without the word it counts.
struct Lesart {
    bool liest = false, geschnitten = false, ganzesWort = false, zahlOhneWort = false;
};

Lesart LiestSich(const QString &form, const QString &name)
{
    const QChar ende(0x2026);
    const auto wortZeichen = [](QChar c) { return c.isLetterOrNumber(); };
    QStringList stuecke = form.split(ende);
    const bool vorn = form.startsWith(ende), hinten = form.endsWith(ende);
    Lesart beste;
    const std::function<void(qsizetype, qsizetype, Lesart)> weiter = [&](qsizetype i, qsizetype von, Lesart l) {
        while (i < stuecke.size() && stuecke[i].trimmed().isEmpty())
            ++i;
        if (i == stuecke.size()) {
            if (!hinten && von != name.size())
                return;
            l.liest = true;
            // Of the readings the one that leaves the reader most.
            if (!beste.liest || (beste.geschnitten && !l.geschnitten) || (!beste.ganzesWort && l.ganzesWort))
                beste = l;
            return;
        }
        const QString s = stuecke[i].trimmed();
        const bool erstes = von == 0 && !vorn;
        for (qsizetype p = name.indexOf(s, von); p >= 0; p = name.indexOf(s, p + 1)) {
            if (erstes && p != 0)
                break;
            if (!erstes && p > 0 && wortZeichen(name.at(p - 1)) && wortZeichen(s.front()))
                continue;
            const qsizetype e = p + s.size();
            Lesart n = l;
            const bool davorEnde = e < name.size();
            if (davorEnde && wortZeichen(name.at(e)) && wortZeichen(s.back()))
                n.geschnitten = true;
            const QString letztes = s.section(QLatin1Char(' '), -1);
            if (davorEnde && letztes.endsWith(QLatin1Char('.')) &&
                std::all_of(letztes.begin(), letztes.end(), [](QChar c) { return c.isDigit() || c == QLatin1Char('.'); }))
                n.zahlOhneWort = true;
            // Its whole words: all but a cut last one.
            QStringList woerter = s.split(QLatin1Char(' '), Qt::SkipEmptyParts);
            // Of a cut word joined by a hyphen its whole parts before the cut one stay
            // ("Fehlerstrom-Schutzsch…": "Fehlerstrom").
            if (n.geschnitten && davorEnde && wortZeichen(name.at(e))) {
                QString &w = woerter.last();
                qsizetype k = w.size();
                while (k > 0 && wortZeichen(w.at(k - 1)))
                    --k;
                if (k > 1)
                    w = w.left(k - 1);
                else
                    woerter.removeLast();
            }
            if (!erstes && p > 0 && wortZeichen(name.at(p - 1)))
                woerter.removeFirst();
            // A number with the word before it counts as one ("EG 2").
            for (qsizetype j = 0; j < woerter.size(); ++j) {
                const QString &w = woerter[j];
                const auto buchstaben = std::count_if(w.begin(), w.end(), [](QChar c) { return c.isLetter(); });
                const bool ziffer = std::any_of(w.begin(), w.end(), [](QChar c) { return c.isDigit(); });
                const bool mitWort = ziffer && buchstaben == 0 && j > 0 &&
                                     std::any_of(woerter[j - 1].begin(), woerter[j - 1].end(), [](QChar c) { return c.isLetter(); });
                n.ganzesWort = n.ganzesWort || buchstaben >= 4 || (ziffer && buchstaben > 0) || mitWort;
            }
            weiter(i + 1, e, n);
        }
    };
    weiter(0, 0, {});
    return beste;
}

} // namespace

// An area that cuts off a row's devices but shows the load its line runs on to (the joinery's
// "Kompressor", fed through a node left of the area): the sheet shows that row's line from the
// area's edge to the motor, and the circuit's name in the row below keeps nearer its own line than
// that one. Before, that row did not count: "Steckdosen Werkbank" stood above its row, 38 px from
// its own line (y 90) and 22 px from the compressor's (y 30).
TEST_F(GanzerPlanTest, ACircuitsNameKeepsToItsRowBelowARowTheAreaShowsOnlyFromItsLoad)
{
    PlanLaden(QStringLiteral("tischlerei-brandhuber.sqlite"), 1);
    kxpdiagramm::LabelProtokoll protokoll;
    meldungen.Anfragen.clear();
    const Blatt b = Bereich(QStringLiteral("tischlerei_zeile_bis_zur_last_a2"), 2, 14, 19, 4, 6, QString(), false, true, true);
    // Every ticked name printed at its element, in its own row (the compressor's row counts).
    EXPECT_EQ(JederBezeichnungIhrPlatz(protokoll, b, false, true, true), 0);
}

// The plans of the users' project files (every plan of each file), each as a reader gets them on
// paper: the whole plan on A4 and A3 with every label ticked, and areas of its grid chosen by a
// fixed seed (any rectangle of its cells and one cell around them, A4 to A2, the labels of boards,
// branches and identifiers ticked in every combination). On each sheet, judged by the printed
// words (the PDF's words within each recorded label's box) against the names of the plan's
// elements, never by the placement's own rules:
// - on whole plans and cut areas alike, with the labels ticked there, every ticked label of an
//   element the sheet shows printed at its element or named in the message, every name in a
//   branch's row nearer that row's line than any other line the sheet shows (the rows whose
//   branches' names are not ticked too), every printed identifier nearer its own row's line than
//   any other's, and no words over each other (JederBezeichnungIhrPlatz);
// - a label named as belonging to an element the area shows only in part is one of an element that
//   crosses the area's edge (a branch with devices on both sides of it, a load whose name's cell
//   lies outside it);
// - every shortened label reads as its own name and no other name of its kind in the plan (boards
//   among boards, circuits among circuits, loads among loads, identifiers among identifiers:
//   "…-F1" is no end of "-F10"), keeps a whole word wherever it cuts a word, and has no counting
//   number before "…" without its word.
// The 15 plans' 30 whole sheets and 360 areas (24 a plan: 8 by seed 140, 16 by seed 141, each
// judged for every rule) take about 25 s on one core.
TEST_F(GanzerPlanTest, SampledSheetsOfEveryUsersPlanReadAsTheirOwnElements)
{
    std::mt19937 zufall(140), weitere(141);
    const int kBereiche = 8;
    const auto wuerfel = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(zufall); };
    int blaetter = 0;
    for (const QString &datei : UserPlans()) {
        for (qint32 plan = 1; plan <= 6; ++plan) {
            {
                const QString kopie = env.Datei(QStringLiteral("plaene_") + datei);
                QFile::remove(kopie);
                ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_SOURCE_DIR "/tests/Netzeditor/diagramm/plaene/") + datei, kopie));
                QFile::setPermissions(kopie, QFile::permissions(kopie) | QFileDevice::WriteOwner);
                kxp::DbVerbindung cnn;
                ASSERT_TRUE(kxp::OeffneDatei(kopie, cnn, true));
                const bool da = static_cast<bool>(kxp::clsNetzfall(cnn).Laden(plan));
                cnn.Schliessen();
                if (!da)
                    continue;
            }
            SCOPED_TRACE(datei.toStdString() + " plan " + std::to_string(plan));
            PlanLaden(datei, plan);
            // The plan's names of each kind, as a reader tells them apart.
            std::map<int, std::set<QString>> namen;
            const auto art = [&](qint32 id, const QString &text) {
                const clsNetzElement &e = el(id);
                if (text == e.BMK().simplified() && e.ClassID() != KlassenID::Verteilung && e.ClassID() != KlassenID::Zweig)
                    return 0;
                return static_cast<int>(e.ClassID());
            };
            for (const auto &[id, text] : Angekreuzt())
                namen[art(id, text)].insert(text);
            qint32 pc0 = 0, pr0 = 0, pc1 = 0, pr1 = 0;
            n().RectangleCompleteNet(pc0, pr0, pc1, pr1);
            struct Auftrag {
                qint16 format;
                qint32 c0, c1, r0, r1;
                bool knoten, zweige, bmk;
            };
            std::vector<Auftrag> auftraege{{4, pc0, pc1, pr0, pr1, true, true, true}, {3, pc0, pc1, pr0, pr1, true, true, true}};
            for (int i = 0; i < kBereiche; ++i) {
                const qint32 c0 = wuerfel(pc0 - 1, pc1), r0 = wuerfel(pr0 - 1, pr1);
                const int haken = wuerfel(1, 7);
                auftraege.push_back({static_cast<qint16>(wuerfel(2, 4)), c0, wuerfel(c0 + 1, pc1 + 1), r0,
                                     wuerfel(r0 + 1, pr1 + 1), (haken & 1) != 0, (haken & 2) != 0, (haken & 4) != 0});
            }
            // Sixteen more areas a plan by a second seed.
            for (int i = 0; i < 16; ++i) {
                const auto w = [&](int von, int bis) { return std::uniform_int_distribution<int>(von, bis)(weitere); };
                const qint32 c0 = w(pc0 - 1, pc1), r0 = w(pr0 - 1, pr1);
                const int haken = w(1, 7);
                auftraege.push_back({static_cast<qint16>(w(2, 4)), c0, w(c0 + 1, pc1 + 1), r0, w(r0 + 1, pr1 + 1),
                                     (haken & 1) != 0, (haken & 2) != 0, (haken & 4) != 0});
            }
            for (const Auftrag &a : auftraege) {
                const std::string wo = "A" + std::to_string(a.format) + " cols " + std::to_string(a.c0) + "-" +
                                       std::to_string(a.c1) + " rows " + std::to_string(a.r0) + "-" + std::to_string(a.r1) +
                                       " ticked " + std::to_string(a.knoten) + std::to_string(a.zweige) + std::to_string(a.bmk);
                SCOPED_TRACE(wo);
                ++blaetter;
                kxpdiagramm::LabelProtokoll protokoll;
                meldungen.Anfragen.clear();
                const Blatt b = Bereich(QStringLiteral("stichprobe_%1").arg(blaetter), a.format, a.c0, a.c1, a.r0, a.r1,
                                        QString(), a.knoten, a.zweige, a.bmk, false);
                // Whole plans and cut areas alike: every ticked label of an element the sheet shows
                // printed at its element or named, each name in a branch's row nearer that row's
                // line than any other the sheet shows, no word over another.
                JederBezeichnungIhrPlatz(protokoll, b, a.knoten, a.zweige, a.bmk);
                const QString meldung = Meldung();
                const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
                // Named as shown in part: an element with that label crosses the area's edge.
                for (const QString &t : GenanntMitGrund(kNurZumTeil, meldung)) {
                    bool quer = false;
                    for (const auto &[id, text] : Angekreuzt(a.knoten, a.zweige, a.bmk)) {
                        if (text != t.simplified())
                            continue;
                        QRectF zellen = Zellen(id, b);
                        // A load's name and identifier stand in the cell right of its symbol.
                        if (el(id).ClassID() == KlassenID::Verbraucher)
                            zellen.setRight(zellen.right() + 60);
                        const QRectF innen = zellen.adjusted(1, 1, -1, -1);
                        quer = quer || (flaeche.intersects(innen) && !flaeche.contains(innen));
                    }
                    EXPECT_TRUE(quer) << t.toStdString() << " named as shown in part, but no element of it crosses the edge";
                }
                // Every printed label as a reader reads its words.
                for (const auto &l : protokoll.Labels()) {
                    if (l.element <= 0 || l.zeilen.isEmpty())
                        continue;
                    const QString eigener = l.text.simplified();
                    const int k = art(l.element, eigener);
                    if (!namen[k].count(eigener))
                        continue;
                    // Its words on the sheet, line by line.
                    const QRectF box = AufDemBlatt(b, l.box).adjusted(-1, -1, 1, 1);
                    std::vector<pdfwoerter::Wort> worte;
                    for (const auto &w : b.woerter)
                        if (box.contains(w.box.center()))
                            worte.push_back(w);
                    std::sort(worte.begin(), worte.end(), [](const auto &x, const auto &y) {
                        return std::abs(x.box.center().y() - y.box.center().y()) > x.box.height() / 2
                                   ? x.box.center().y() < y.box.center().y()
                                   : x.box.left() < y.box.left();
                    });
                    QString form;
                    double zeile = std::numeric_limits<double>::quiet_NaN();
                    for (const auto &w : worte) {
                        const bool neueZeile = !(std::abs(w.box.center().y() - zeile) <= w.box.height() / 2);
                        zeile = w.box.center().y();
                        if (!form.isEmpty() && !(neueZeile && (form.endsWith(QChar(0x2026)) || form.endsWith(QLatin1Char('-')) ||
                                                               w.text.startsWith(QChar(0x2026)))))
                            form += QLatin1Char(' ');
                        form += w.text;
                    }
                    const std::string was = "\"" + form.toStdString() + "\" of " + eigener.toStdString();
                    if (form == eigener || !form.contains(QChar(0x2026)))
                        continue;
                    if (k == 0) {
                        // An identifier cut at its beginning: its end, of no other identifier.
                        const QString rest = form.mid(1);
                        EXPECT_TRUE(form.startsWith(QChar(0x2026)) && eigener.endsWith(rest)) << was;
                        for (const QString &anderer : namen[k])
                            EXPECT_FALSE(anderer != eigener && anderer.endsWith(rest)) << was << " reads as " << anderer.toStdString();
                        continue;
                    }
                    const Lesart eigen = LiestSich(form, eigener);
                    EXPECT_TRUE(eigen.liest) << was << " reads as no part of its name";
                    EXPECT_FALSE(eigen.zahlOhneWort) << was << ": a counting number without its word";
                    EXPECT_FALSE(eigen.geschnitten && !eigen.ganzesWort) << was << " cuts a word and keeps no whole word";
                    // A number alone ("…2") names nothing; a designation of parts ("…1.12…") does.
                    EXPECT_TRUE(std::any_of(form.begin(), form.end(), [](QChar c) { return c.isLetter(); }) ||
                                QRegularExpression(QStringLiteral("[0-9]+\\.[0-9]+")).match(form).hasMatch())
                        << was << ": a bare number";
                    for (const QString &anderer : namen[k])
                        if (anderer != eigener)
                            EXPECT_FALSE(LiestSich(form, anderer).liest) << was << " reads as " << anderer.toStdString();
                }
            }
        }
    }
    EXPECT_GE(blaetter, 390);
}

// A cut area that begins below the first row of a board whose bar comes down into it (the office
// block's lower half, rows 15 to 29: the bars of "NSHV" and "UV 1.OG Schiene" reach in from above):
// the board's name stands at its first cell, outside the area, so it is not on the sheet, and the
// message names it among the labels of elements the area shows in part (before: neither printed
// nor named). A board whose first cell lies in the area is printed (or named as having no room).
TEST_F(GanzerPlanTest, ABoardWhoseBarComesDownIntoTheAreaIsNamedAsShownInPart)
{
    PlanLaden(QStringLiteral("buerohaus-westend.sqlite"));
    kxpdiagramm::LabelProtokoll protokoll;
    meldungen.Anfragen.clear();
    const Blatt b = Bereich(QStringLiteral("buerohaus_untere_haelfte_a4"), 4, 1, 17, 15, 29);
    const QString meldung = Meldung();
    const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
    QStringList vonOben, drin;
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
        clsNetzElement *o = n().colObjects.Item(i);
        if (o->ClassID() != KlassenID::Verteilung)
            continue;
        const QRectF balken = Zellen(o->ID(), b).adjusted(1, 1, -1, -1);
        if (!flaeche.intersects(balken))
            continue;
        (balken.top() < 0 ? vonOben : drin) << kxpdiagramm::KnotenLabel(*o).simplified();
    }
    EXPECT_TRUE(vonOben.contains(QStringLiteral("NSHV"))) << vonOben.join(QStringLiteral(", ")).toStdString();
    EXPECT_TRUE(vonOben.contains(QStringLiteral("UV 1.OG Schiene"))) << vonOben.join(QStringLiteral(", ")).toStdString();
    for (const QString &v : vonOben)
        EXPECT_TRUE(GenanntMitGrund(kNurZumTeil, meldung).contains(v)) << v.toStdString() << " not named\n" << meldung.toStdString();
    ASSERT_FALSE(drin.isEmpty());
    for (const QString &v : drin) {
        EXPECT_FALSE(GenanntMitGrund(kNurZumTeil, meldung).contains(v)) << v.toStdString() << " named as shown in part";
        EXPECT_TRUE(GenanntMitGrund(kKeinPlatz, meldung).contains(v) ||
                    std::any_of(protokoll.Labels().begin(), protokoll.Labels().end(),
                                [&](const auto &l) { return l.text.simplified() == v && !l.zeilen.isEmpty(); }))
            << v.toStdString() << " neither printed nor named";
    }
}

// Cut areas of users' plans where a board's name is the only one of its kind on the sheet, or
// stands beside a board the area leaves out: its printed words read as that board and no other
// board of the plan, never as the first letters of its words ("V… / T…" of "Verteiler Teeküche"),
// nor as a counting number without its word ("Wohn…1.…"), nor as another board ("UV / 2.O…" of
// "UV 2.OG Schiene" reads as "UV 2.OG"); else the output names it as having no room.
TEST_F(GanzerPlanTest, BoardNamesOfCutAreasReadAsTheirOwnAmongThePlansBoards)
{
    struct Fall {
        const char *datei;
        qint32 plan;
        qint32 c0, c1, r0, r1;
        qint16 format;
        QString name;
    };
    const std::vector<Fall> faelle{
        {"verwaltung-hafenstrasse.sqlite", 3, 6, 11, 1, 9, 3, QStringLiteral("Verteiler Teeküche")},
        {"verwaltung-hafenstrasse.sqlite", 3, 6, 11, 1, 9, 4, QStringLiteral("Verteiler Teeküche")},
        {"buerohaus-westend.sqlite", 1, 8, 10, 9, 24, 4, QStringLiteral("UV 2.OG Schiene")},
        {"lindenstrasse12.sqlite", 1, 8, 11, 9, 38, 4,
         QStringLiteral("Wohnungsverteiler 1. OG links (Familie Özdemir-Castellanos-Wittgenstein)")},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name.toStdString() + " on A" + std::to_string(f.format));
        PlanLaden(QString::fromUtf8(f.datei), f.plan);
        QStringList verteiler;
        qint32 id = -1;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (clsNetzElement *o = n().colObjects.Item(i); o->ClassID() == KlassenID::Verteilung) {
                verteiler << kxpdiagramm::KnotenLabel(*o).simplified();
                if (verteiler.back() == f.name)
                    id = o->ID();
            }
        ASSERT_GT(id, 0);
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        const Blatt b = Bereich(QStringLiteral("verteiler_%1_a%2").arg(QFileInfo(QString::fromUtf8(f.datei)).baseName()).arg(f.format),
                                f.format, f.c0, f.c1, f.r0, f.r1);
        const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                    [&](const auto &x) { return x.element == id && x.text.simplified() == f.name; });
        ASSERT_NE(l, protokoll.Labels().end()) << "the board is not on the sheet";
        if (l->zeilen.isEmpty()) {
            EXPECT_TRUE(GenanntMitGrund(kKeinPlatz, Meldung()).contains(f.name)) << Meldung().toStdString();
            continue;
        }
        // Its printed words, as a reader joins its lines.
        const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1);
        QString form;
        for (const auto &w : b.woerter)
            if (box.contains(w.box.center())) {
                if (!form.isEmpty() && !form.endsWith(QChar(0x2026)) && !w.text.startsWith(QChar(0x2026)))
                    form += QLatin1Char(' ');
                form += w.text;
            }
        const Lesart eigen = LiestSich(form, f.name);
        EXPECT_TRUE(eigen.liest) << form.toStdString();
        EXPECT_FALSE(eigen.zahlOhneWort) << form.toStdString();
        EXPECT_FALSE(eigen.geschnitten && !eigen.ganzesWort) << form.toStdString() << " cuts a word";
        for (const QString &v : verteiler)
            if (v != f.name)
                EXPECT_FALSE(LiestSich(form, v).liest) << form.toStdString() << " reads as " << v.toStdString();
    }
}

// Sheets of the sampled judgement on many more areas where a shortened label read as a scrap or as
// another element of its kind: each now prints a form that reads as its own element and no other
// of its kind in the plan, with a whole word wherever it cuts one and no counting number before
// "…", or the output names it as having no room. Before: the office's "UV Technik" printed "UV
// Tech…" ("UV" tells nothing on its own), the farm's "HV Wohnhaus" "HV…", the apartment house's
// RCD group "FI-Gru…", the office block's feeder "…UV 1.…" (a counting
// number without its word, read as "UV 1.OG"), the hall's identifier "+UVEG-F10" "…-F10" (the end
// of "=H01+UV1-F10" too).
TEST_F(GanzerPlanTest, ShortenedLabelsOfCutAreasReadAsTheirOwnAmongTheirKindInThePlan)
{
    struct Fall {
        const char *datei;
        qint32 plan;
        qint16 format;
        qint32 c0, c1, r0, r1;
        bool knoten, zweige, bmk;
        QString name;
        bool kennzeichen;
    };
    const std::vector<Fall> faelle{
        {"verwaltung-hafenstrasse.sqlite", 1, 3, 5, 9, 4, 10, true, true, false, QStringLiteral("UV Technik"), false},
        {"hof-gerstenberger.sqlite", 2, 4, 9, 19, 0, 4, true, true, false, QStringLiteral("HV Wohnhaus"), false},
        {"mfh-kastanienallee.sqlite", 1, 3, 2, 17, 2, 20, true, true, true,
         QStringLiteral("FI-Gruppe Steckdosen Wohnung 1"), false},
        {"buerohaus-westend.sqlite", 1, 2, 3, 10, 3, 10, true, true, true,
         QStringLiteral("Zuleitung UV 1. Obergeschoss"), false},
        {"halle3-gewerbepark-nord.sqlite", 1, 3, 6, 12, 2, 6, false, false, true, QStringLiteral("+UVEG-F10"), true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name.toStdString() + " on A" + std::to_string(f.format));
        PlanLaden(QString::fromUtf8(f.datei), f.plan);
        // The plan's names of the label's kind.
        const auto text = [&](clsNetzElement &o) {
            return (f.kennzeichen                          ? o.BMK()
                    : o.ClassID() == KlassenID::Verteilung ? kxpdiagramm::KnotenLabel(o)
                                                           : o.Name())
                .simplified();
        };
        // Its elements (the flats' copies are named alike) and the others of its kind.
        std::set<qint32> ids;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (text(*n().colObjects.Item(i)) == f.name)
                ids.insert(n().colObjects.Item(i)->ID());
        ASSERT_FALSE(ids.empty());
        QStringList andere;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (clsNetzElement *o = n().colObjects.Item(i); f.kennzeichen || o->ClassID() == el(*ids.begin()).ClassID())
                if (const QString t = text(*o); !t.isEmpty() && t != f.name)
                    andere << t;
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        const Blatt b = Bereich(
            QStringLiteral("gekuerzt_%1_a%2").arg(QFileInfo(QString::fromUtf8(f.datei)).baseName()).arg(f.format),
            f.format, f.c0, f.c1, f.r0, f.r1, QString(), f.knoten, f.zweige, f.bmk);
        int gefunden = 0;
        for (const auto &x : protokoll.Labels()) {
            if (!ids.count(x.element) || x.text.simplified() != f.name)
                continue;
            ++gefunden;
            const auto *l = &x;
            if (l->zeilen.isEmpty()) {
                EXPECT_TRUE(GenanntMitGrund(kKeinPlatz, Meldung()).contains(f.name)) << Meldung().toStdString();
                continue;
            }
            // Its printed words, as a reader joins its lines.
            const QRectF box = AufDemBlatt(b, l->box).adjusted(-1, -1, 1, 1);
            QString form;
            for (const auto &w : b.woerter)
                if (box.contains(w.box.center())) {
                    if (!form.isEmpty() && !form.endsWith(QChar(0x2026)) && !w.text.startsWith(QChar(0x2026)))
                        form += QLatin1Char(' ');
                    form += w.text;
                }
            ASSERT_FALSE(form.isEmpty());
            if (f.kennzeichen) {
                // Cut at its beginning: its end, and the end of no other identifier.
                const QString rest = form.startsWith(QChar(0x2026)) ? form.mid(1) : form;
                EXPECT_TRUE(f.name.endsWith(rest)) << form.toStdString();
                for (const QString &a : andere)
                    EXPECT_FALSE(a.endsWith(rest)) << form.toStdString() << " reads as " << a.toStdString();
                continue;
            }
            const Lesart eigen = LiestSich(form, f.name);
            EXPECT_TRUE(eigen.liest) << form.toStdString();
            EXPECT_FALSE(eigen.zahlOhneWort) << form.toStdString() << ": a counting number without its word";
            EXPECT_FALSE(eigen.geschnitten && !eigen.ganzesWort)
                << form.toStdString() << " cuts a word and keeps no whole word";
            // A form of no word of four letters, no designation and no number with its word reads as nothing ("HV…").
            EXPECT_TRUE(eigen.ganzesWort) << form.toStdString() << " keeps no word that names anything";
            for (const QString &a : andere)
                EXPECT_FALSE(LiestSich(form, a).liest) << form.toStdString() << " reads as " << a.toStdString();
        }
        EXPECT_GT(gefunden, 0) << "the label is not on the sheet";
    }
}

// A circuit's name is named as having no room only where no place at its circuit holds it: an
// area that ends right after the devices of a flat board's circuits (Birkenweg, columns 6 and 7,
// rows 1 to 4) leaves their rows' line white beyond its edge up to the sheet's frame, where the
// names of the middle rows stand whole along their lines, as one column wider prints them. So too
// where a branch follows in the row only beyond the area's edge: an apartment house's flat board
// (columns 9 to 11, rows 13 to 18) whose RCD circuit feeds a group board with its circuits right
// of the area, and whose stove circuit ends at an end node the area leaves out; the sheet shows
// nothing in those rows beyond the edge. Each name whose devices the area shows whole is printed
// whole at its row (all its words in the PDF within a cell of its line, none ending left of its
// devices); none is named in the message as having no room.
TEST_F(GanzerPlanTest, CircuitNamesOfAnAreaEndingAtTheirDevicesTakeTheWhitePaperAlongTheirLines)
{
    struct Fall {
        const char *datei;
        qint32 c0, c1, r0, r1;
        int ganz; // circuits whose devices the area shows whole
    };
    for (const Fall &f : {Fall{"birkenweg.sqlite", 6, 7, 1, 4, 4}, Fall{"mfh-kastanienallee.sqlite", 9, 11, 13, 18, 3}})
    for (const qint16 format : {qint16(4), qint16(3)}) {
        SCOPED_TRACE(std::string(f.datei) + " A" + std::to_string(format));
        PlanLaden(QString::fromUtf8(f.datei));
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        const Blatt b = Bereich(QStringLiteral("%1_bis_zu_den_geraeten_a%2").arg(QFileInfo(QString::fromUtf8(f.datei)).baseName()).arg(format),
                                format, f.c0, f.c1, f.r0, f.r1);
        const QString meldung = Meldung();
        const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
        int ganz = 0;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            if (o->ClassID() != KlassenID::Zweig || !flaeche.contains(Zellen(o->ID(), b).adjusted(1, 1, -1, -1)))
                continue;
            const QString name = o->Name().simplified();
            SCOPED_TRACE(name.toStdString());
            EXPECT_FALSE(GenanntMitGrund(kKeinPlatz, meldung).contains(name)) << meldung.toStdString();
            const QRectF zeile = AufDemBlatt(b, Zellen(o->ID(), b));
            for (const QString &wort : name.split(QLatin1Char(' ')))
                EXPECT_TRUE(std::any_of(b.woerter.begin(), b.woerter.end(), [&](const pdfwoerter::Wort &w) {
                    return w.text == wort && std::abs(w.box.center().y() - zeile.center().y()) < b.zelle &&
                           w.box.right() >= zeile.left();
                })) << wort.toStdString() << " not whole at its row";
            ++ganz;
        }
        EXPECT_EQ(ganz, f.ganz);
    }
}

// An area of the apartment house (columns 6 to 17, rows 15 to 20, A4) that ends a cell right of
// the load symbols of a flat's socket circuits: the long name of the load of row 20 ("Steckdosen
// Wohnzimmer und Essbereich Wohnung 1 Zwiebelhofer-Kleinschmidt") finds no room on its line up to
// the area's edge and stands beneath it. Right of that load's symbol a reader still looks for the
// load's name: no word of a circuit's name begins there, on the load's row (its middle within
// half a cell of the row's line) between the middle of the load's cell and one cell right of it.
TEST_F(GanzerPlanTest, NoCircuitNameStandsBesideALoadWhoseNameStandsOffItsLine)
{
    PlanLaden(QStringLiteral("mfh-kastanienallee.sqlite"));
    kxpdiagramm::LabelProtokoll protokoll;
    meldungen.Anfragen.clear();
    const Blatt b = Bereich(QStringLiteral("mfh_lastname_abseits_a4"), 4, 6, 17, 15, 20);
    const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
    int lasten = 0, kreise = 0;
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
        clsNetzElement *o = n().colObjects.Item(i);
        if (o->ClassID() != KlassenID::Verbraucher || !flaeche.contains(Zellen(o->ID(), b).adjusted(1, 1, -1, -1)))
            continue;
        ++lasten;
        const QRectF zelle = AufDemBlatt(b, Zellen(o->ID(), b));
        for (const auto &l : protokoll.Labels()) {
            if (l.element <= 0 || l.zeilen.isEmpty() || el(l.element).ClassID() != KlassenID::Zweig)
                continue;
            ++kreise;
            const QRectF box = AufDemBlatt(b, l.box).adjusted(-1, -1, 1, 1);
            for (const pdfwoerter::Wort &w : b.woerter)
                if (box.contains(w.box.center()) && std::abs(w.box.center().y() - zelle.center().y()) < b.zelle / 2)
                    EXPECT_FALSE(w.box.left() >= zelle.center().x() && w.box.left() < zelle.right() + b.zelle)
                        << w.text.toStdString() << " of " << l.text.toStdString() << " beside the symbol of "
                        << o->Name().toStdString();
        }
    }
    EXPECT_GE(lasten, 5);
    EXPECT_GT(kreise, 0);
}

// An area that ends past a row's load symbols but before their names (Birkenweg, columns 6 to 9,
// rows 1 to 4): the loads' names are cut off and named, and the white right of each load's symbol
// is where a reader looks for its name. No word of a circuit's name stands there, on the load's
// row (its middle within half a cell of the row's line) right of the symbol's cell: a circuit's
// name along its line past a nameless load reads as that load's name. Each circuit whose devices
// the area shows is printed at its own row or named in the message. Where the area ends at the
// devices (columns 6 to 7) the loads do not show, and the names stand whole along their lines as
// before (CircuitNamesOfAnAreaEndingAtTheirDevicesTakeTheWhitePaperAlongTheirLines).
TEST_F(GanzerPlanTest, NoCircuitNameStandsWhereTheNameOfALoadTheAreaCutsOffBelongs)
{
    PlanLaden(QStringLiteral("birkenweg.sqlite"));
    for (const qint16 format : {qint16(4), qint16(3)}) {
        SCOPED_TRACE(format);
        kxpdiagramm::LabelProtokoll protokoll;
        meldungen.Anfragen.clear();
        const Blatt b = Bereich(QStringLiteral("birkenweg_bis_zu_den_lasten_a%1").arg(format), format, 6, 9, 1, 4);
        const QString meldung = Meldung();
        const QRectF flaeche(0, 0, (b.c1 - b.c0 + 1) * 60.0, (b.r1 - b.r0 + 1) * 60.0);
        std::set<QString> kreisWoerter;
        std::vector<qint32> kreise;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            if (o->ClassID() != KlassenID::Zweig || !flaeche.contains(Zellen(o->ID(), b).adjusted(1, 1, -1, -1)))
                continue;
            kreise.push_back(o->ID());
            for (const QString &w : o->Name().simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
                kreisWoerter.insert(w);
        }
        ASSERT_GE(kreise.size(), 4u);
        int lasten = 0;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
            clsNetzElement *o = n().colObjects.Item(i);
            if (o->ClassID() != KlassenID::Verbraucher || !flaeche.contains(Zellen(o->ID(), b).adjusted(1, 1, -1, -1)))
                continue;
            // The load shows, its name is cut off and named so.
            ASSERT_TRUE(GenanntMitGrund(kNurZumTeil, meldung).contains(o->Name().simplified())) << o->Name().toStdString();
            ++lasten;
            const QRectF zelle = AufDemBlatt(b, Zellen(o->ID(), b));
            for (const pdfwoerter::Wort &w : b.woerter)
                if (w.box.left() >= zelle.right() && std::abs(w.box.center().y() - zelle.center().y()) < b.zelle / 2)
                    EXPECT_FALSE(kreisWoerter.count(QString(w.text).remove(QChar(0x2026))))
                        << w.text.toStdString() << " of a circuit's name where the name of " << o->Name().toStdString()
                        << " belongs";
        }
        EXPECT_EQ(lasten, 4);
        for (const qint32 k : kreise) {
            const QString name = el(k).Name().simplified();
            if (Genannte(meldung).contains(name))
                continue;
            EXPECT_TRUE(LiestSichAls(protokoll, b.woerter, name, k)) << name.toStdString() << " neither printed nor named";
        }
    }
}

// A board's name stands beside its own bar: the middle of its printed words lies nearer the line of
// its first row (or of its feeder) than the line of any row of another board that reaches within
// three cells of it, measured on the PDF's words against the rows' lines. Where the paper beside
// the bar holds either the feeder's name or the board's name in its rows, the board's name takes it
// and the feeder's name its next place at its devices (the office's "UV Technik", two outputs a row
// apart: held to no row it stood over its bar 0.3 cells under the last row of "UV 2.OG" and 0.6
// cells over its own; a flat board of the apartment house in a cut area, which stood level with the
// flat above's last row). Both names print. The rows whose branches' names are not ticked are rows
// a reader sees all the same (whole plans with the boards' and identifiers' labels ticked alone):
// the holiday park's room board "Zimmer 108" stood over its feeder's cable texts 37 pixels above
// its first row's line and 23 below the last row of "Zimmer 107"; the administration's "UV 1.OG"
// likewise over the row above it. Each now stands beneath its first row's line beside its bar.
TEST_F(GanzerPlanTest, ABoardsNameStandsBesideItsOwnBarNeverNearerAnotherBoardsRow)
{
    struct Fall {
        QString datei;
        qint32 c0, c1, r0, r1; // the area (c1 < c0: the whole plan)
        QString verteiler, zuleitung; // zuleitung empty: the branches' names not ticked
    };
    const std::vector<Fall> faelle{
        {QStringLiteral("verwaltung-hafenstrasse.sqlite"), 0, -1, 0, -1, QStringLiteral("UV Technik"),
         QStringLiteral("Zuleitung UV Technik")},
        {QStringLiteral("mfh-kastanienallee.sqlite"), 5, 14, 9, 27, QStringLiteral("Wohnungsverteiler Wohnung 5 DG links (Flur)"),
         QStringLiteral("Wohnung 5 Dachgeschoss links, Familie Lindqvist-Hasenfratz")},
        {QStringLiteral("sonnenhang.sqlite"), 0, -1, 0, -1, QStringLiteral("Zimmer 108"), QString()},
        {QStringLiteral("verwaltung-hafenstrasse.sqlite"), 0, -1, 0, -1, QStringLiteral("UV 1.OG"), QString()},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.verteiler.toStdString());
        PlanLaden(f.datei);
        qint32 uv = -1;
        for (qint32 i = 1; i <= n().colObjects.Count(); ++i)
            if (n().colObjects.Item(i)->ClassID() == KlassenID::Verteilung &&
                n().colObjects.Item(i)->Name().simplified() == f.verteiler)
                uv = n().colObjects.Item(i)->ID();
        ASSERT_GT(uv, 0);
        // The board's own rows: its outputs' branches and its feeder; the rows of the boards it
        // feeds are of its tree.
        std::set<qint32> eigene;
        qint32 von = -1, klemme = -1;
        if (el(uv).Get_ConnectionIN(von, klemme) && von > 0)
            eigene.insert(von);
        for (std::vector<qint32> offen{uv}; !offen.empty();) {
            const qint32 e = offen.back();
            offen.pop_back();
            std::vector<qint32> aus, kl;
            if (e > 0 && el(e).Get_ConnectionsOUT(aus, kl))
                for (const qint32 a : aus)
                    if (a > 0) {
                        if (el(a).ClassID() == KlassenID::Zweig)
                            eigene.insert(a);
                        offen.push_back(a);
                    }
        }
        for (const qint16 format : {qint16(4), qint16(3)}) {
            SCOPED_TRACE(format);
            kxpdiagramm::LabelProtokoll protokoll;
            meldungen.Anfragen.clear();
            const QString name = QFileInfo(f.datei).baseName() + QStringLiteral("_verteiler_am_balken_a%1").arg(format);
            const bool zweige = !f.zuleitung.isEmpty();
            qint32 c0 = f.c0, c1 = f.c1, r0 = f.r0, r1 = f.r1;
            if (c1 < c0)
                n().RectangleCompleteNet(c0, r0, c1, r1);
            const Blatt b = Bereich(name + (zweige ? QString() : QStringLiteral("_ohne_zweignamen")), format, c0, c1, r0, r1,
                                    QString(), true, zweige, true);
            for (const QString &text : {f.verteiler, f.zuleitung}) {
                if (text.isEmpty())
                    continue;
                const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                            [&](const auto &x) { return x.text.simplified() == text; });
                ASSERT_NE(l, protokoll.Labels().end()) << text.toStdString();
                EXPECT_FALSE(l->zeilen.isEmpty()) << text.toStdString() << " not printed";
            }
            const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                        [&](const auto &x) { return x.element == uv && !x.zeilen.isEmpty(); });
            ASSERT_NE(l, protokoll.Labels().end());
            const QRectF worte = Worte(b, *l);
            ASSERT_FALSE(worte.isNull());
            const QPointF m = worte.center();
            // Its first row's line: through the middle of its first output's cell.
            const double eigen = std::abs(m.y() - AufDemBlatt(b, Zellen(uv, b)).top() - b.zelle / 2);
            for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
                clsNetzElement *o = n().colObjects.Item(i);
                if (o->ClassID() != KlassenID::Zweig || eigene.count(o->ID()))
                    continue;
                const QRectF zeile = AufDemBlatt(b, Zellen(o->ID(), b));
                const double reichweite = std::max(3 * b.zelle, worte.width());
                if (zeile.right() < worte.left() - reichweite || zeile.left() - b.zelle / 2 > worte.right() + reichweite)
                    continue;
                EXPECT_LT(eigen, std::abs(m.y() - zeile.center().y()))
                    << f.verteiler.toStdString() << " nearer the row of " << o->Name().toStdString();
            }
        }
    }
}

// The administration's tea-kitchen feeder runs on through the board of one output "Verteiler
// Teeküche" into "FI Teeküche" and on to the socket at that row's end. An area (plan 3, A3, columns
// 3-9 x rows 2-5) ends at the first device of "FI Teeküche": beyond its edge the sheet draws no
// line, and a name in the white there, level with that device, reads as the name of "FI
// Teeküche" (before: "Zuleitung Teeküche" stood 12 pixels right of the edge on that line). The
// feeder's name stands within the area or the message names it.
TEST_F(GanzerPlanTest, AFeedersNameNeverStandsBeyondTheEdgeWhereTheAreaCutsTheBranchItsLineRunsInto)
{
    PlanLaden(QStringLiteral("verwaltung-hafenstrasse.sqlite"), 3);
    kxpdiagramm::LabelProtokoll protokoll;
    meldungen.Anfragen.clear();
    const Blatt b = Bereich(QStringLiteral("teekueche_zuleitung_bis_zum_rand"), 3, 3, 9, 2, 5);
    const QString zuleitung = QStringLiteral("Zuleitung Teeküche");
    const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                [&](const auto &x) { return x.text.simplified() == zuleitung; });
    ASSERT_NE(l, protokoll.Labels().end());
    if (l->zeilen.isEmpty()) {
        EXPECT_TRUE(GenanntMitGrund(kKeinPlatz, Meldung()).contains(zuleitung)) << Meldung().toStdString();
        return;
    }
    const double rand = (b.c1 - b.c0 + 1) * 60.0;
    EXPECT_LE(l->box.right(), rand) << l->zeilen.join(QLatin1Char('/')).toStdString() << " beyond the area's edge";
}

// A guesthouse on TT, its whole plan on one A3 sheet: the board of the upper guest rooms has one
// output, squeezed between the names of the rows around it; over its bar its feeder's name and
// the name of the row above's circuit leave no room, but under its row's line the paper beside its
// bar is white for more than three cells (about 50 mm). The board's name stands there whole
// (before: named in the message as having no room): its words on the sheet, the middle of them
// nearer its row's line than the line of any row of another board within three cells, and the
// message does not name it.
TEST_F(GanzerPlanTest, AGuesthouseBoardOfOneOutputTakesTheWhitePaperBesideItsBar)
{
    ASSERT_TRUE(n().Create());
    n().Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("MS"), 500, 15, 400, 250, 4, 3.25, 4, 0.4, 1);
    el(2).Name(QStringLiteral("HV Gästehaus"));
    const std::vector<short> ls{KlassenID::Leitungsschutzschalter, KlassenID::Leitung};
    const std::vector<short> fi{KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter, KlassenID::Leitung};
    // A circuit on output a of board v, with the load at its end (none: no load).
    const auto kreis = [&](qint32 v, qint32 a, const std::vector<short> &g, const QString &name, const QString &last) {
        const qint32 z = Zweig(v, a, g, name);
        if (!last.isEmpty())
            Last(Unterverteilung(z, QString()), 1, last);
    };
    const qint32 eg = Unterverteilung(Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung UV Gästezimmer EG")),
                                      QStringLiteral("UV Gästezimmer EG"));
    kreis(eg, 1, ls, QStringLiteral("Steckdosen und Beleuchtung Gästezimmer 1"), QString());
    kreis(eg, 2, ls, QStringLiteral("Steckdosen und Beleuchtung Gästezimmer 2"), QString());
    kreis(eg, 3, fi, QStringLiteral("Zimmer 3 Steckdosen"), QStringLiteral("Steckdosen"));
    const qint32 og = Unterverteilung(Zweig(2, 2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung UV Gästezimmer OG")),
                                      QStringLiteral("UV Gästezimmer OG"));
    kreis(og, 1, ls, QStringLiteral("Zimmer 1 Steckdosen"), QString());
    const qint32 kueche = Unterverteilung(
        Zweig(2, 3, {KlassenID::Sicherung, KlassenID::Fehlerstromschutzschalter, KlassenID::Leitung}, QStringLiteral("Zul. Küche")),
        QStringLiteral("UV Küche"));
    kreis(kueche, 1, ls, QStringLiteral("Steckdosen und Beleuchtung Gästezimmer 1"), QStringLiteral("Steckdosen und Beleuchtung Gästezimmer 1"));
    kreis(kueche, 2, ls, QStringLiteral("Steckdosen und Beleuchtung Gästezimmer 2"), QString());
    kreis(kueche, 3, fi, QStringLiteral("Zimmer 3 Steckdosen"), QStringLiteral("Zimmer 3 Steckdosen"));
    kreis(kueche, 4, ls, QStringLiteral("Zimmer 4 Steckdosen"), QStringLiteral("Zimmer 4 Steckdosen"));
    Last(kueche, 5, QStringLiteral("Durchlauferhitzer Bad 5"));
    Zeichne();
    kxpdiagramm::LabelProtokoll protokoll;
    meldungen.Anfragen.clear();
    const Blatt b = GanzerPlan(QStringLiteral("gaestehaus_a3"), 3);
    EXPECT_FALSE(Genannte(Meldung()).contains(QStringLiteral("UV Gästezimmer OG"))) << Meldung().toStdString();
    const auto l = std::find_if(protokoll.Labels().begin(), protokoll.Labels().end(),
                                [&](const auto &x) { return x.element == og && !x.zeilen.isEmpty(); });
    ASSERT_NE(l, protokoll.Labels().end()) << "UV Gästezimmer OG not printed";
    const QRectF worte = Worte(b, *l);
    ASSERT_FALSE(worte.isNull());
    for (const QString &wort : {QStringLiteral("UV"), QStringLiteral("Gästezimmer"), QStringLiteral("OG")})
        EXPECT_TRUE(std::any_of(b.woerter.begin(), b.woerter.end(), [&](const pdfwoerter::Wort &w) {
            return w.text == wort && worte.contains(w.box.center());
        })) << wort.toStdString() << " not on the sheet";
    const QRectF zelle = AufDemBlatt(b, Zellen(og, b));
    // Within a cell of its bar.
    EXPECT_LE(std::max({0.0, worte.left() - zelle.right(), zelle.left() - worte.right()}), b.zelle);
    const QPointF m = worte.center();
    const double eigen = std::abs(m.y() - zelle.center().y());
    std::vector<qint32> aus, kl;
    ASSERT_TRUE(el(og).Get_ConnectionsOUT(aus, kl));
    qint32 von = -1, klemme = -1;
    ASSERT_TRUE(el(og).Get_ConnectionIN(von, klemme));
    for (qint32 i = 1; i <= n().colObjects.Count(); ++i) {
        clsNetzElement *o = n().colObjects.Item(i);
        if (o->ClassID() != KlassenID::Zweig || o->ID() == von || o->ID() == aus[0])
            continue;
        const QRectF zeile = AufDemBlatt(b, Zellen(o->ID(), b));
        if (zeile.right() < worte.left() - 3 * b.zelle || zeile.left() - b.zelle / 2 > worte.right() + 3 * b.zelle)
            continue;
        EXPECT_LT(eigen, std::abs(m.y() - zeile.center().y())) << "nearer the row of " << o->Name().toStdString();
    }
}
