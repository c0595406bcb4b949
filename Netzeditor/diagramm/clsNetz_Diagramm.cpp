// The network diagram: automatic layout of the tree on the grid, drawing with labels, grid extent,
// and the output of a section of the diagram onto a printer page or a PDF page.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsNetz_Hilfen.h"
#include "modLastnamen.h"
#include "modKnotenLabel.h"
#include "clsNetzWMF.h"
#include "modAPIDeclare.h"
#include "modDrucken.h"
#include "modRunden.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <unordered_map>

using namespace kxpdiagramm;

namespace {

const QString kModul = QStringLiteral("clsNetz");
constexpr qint32 kLabelFarbe = kxp::FarbeRGB(0, 0, 255);

// While a section is put out piece by piece, every piece runs the same layout walk. The rows each
// output's subtree took in an earlier piece are kept here, so that a later piece passes over a
// subtree lying wholly above or below its rows with that subtree's result instead of walking it:
// nothing of such a subtree can be drawn into the piece.
struct TeilbaumZeilen {
    const clsNetz *netz = nullptr;
    std::unordered_map<qint32, std::pair<qint32, float>> ergebnisse; // child ID -> (start y, result)
    double yVon = 0, yBis = 0; // pixel rows of the current piece, [yVon, yBis)
};
TeilbaumZeilen *g_teilbaeume = nullptr;

// The texts already put on the sheet of one printed piece (device pixels), and the symbols that
// carry texts of their own (the feed-in, cables). A label placed later keeps clear of them: it
// moves aside within its own room, wraps onto a second line or is shortened at its end with "…".
// A board's label waits until the piece's symbols and other texts are placed, so that it can use
// the room they leave on both sides of its bar.
struct WartendesLabel {
    double xs = 0, ys = 0; // the board's cell (left edge) and the label's top, device pixels
    QString text;
    QFont schrift;
    QColor farbe;
};
struct Belegung {
    const clsNetz *netz = nullptr;
    kxpdiagramm::PapierLabels *eigner = nullptr;
    std::vector<QRectF> flaechen;
    std::vector<WartendesLabel> verteiler;
};
Belegung *g_belegung = nullptr;
constexpr double kLabelAbstand = 3; // pixels between two texts

Belegung *BelegungVon(const clsNetz *netz) { return g_belegung && g_belegung->netz == netz ? g_belegung : nullptr; }

void Belegen(const clsNetz *netz, const QRectF &r)
{
    if (Belegung *b = BelegungVon(netz))
        b->flaechen.push_back(r);
}

// The free room [links, rechts] of a text in the band [oben, unten] that wants to stand around
// xMitte: every used area in the band that lies wholly on one side of xMitte narrows it.
void FreierRaum(const clsNetz *netz, double xMitte, double oben, double unten, double &links, double &rechts)
{
    const Belegung *b = BelegungVon(netz);
    if (!b)
        return;
    for (const QRectF &f : b->flaechen) {
        if (f.bottom() <= oben || f.top() >= unten)
            continue;
        if (f.right() <= xMitte)
            links = std::max(links, f.right() + kLabelAbstand);
        else if (f.left() >= xMitte)
            rechts = std::min(rechts, f.left() - kLabelAbstand);
    }
}

// A board's label on paper, once everything else of the piece is placed: on one line above the
// board's line where the whole name fits into the room the texts and symbols leave on both sides of
// its bar (up to one cell to the left and into the first output's cell to the right), else wrapped
// at its blanks onto two or three lines reaching upwards while that room stays free. Only a name
// that fits none of these is shortened at its end with "…", keeping as much as one line holds.
void VerteilerLabelSetzen(Belegung &b, const WartendesLabel &l, double R, QPainter &dc)
{
    const QFontMetricsF fm(l.schrift, dc.device());
    const double ls = fm.lineSpacing();
    const double mitte = l.xs + R / 2.0;
    const double unten = l.ys + ls; // the foot of the label's lowest line
    const QString ganz = l.text.simplified();
    QStringList teile;
    double links = 0, rechts = 0;
    for (int zeilen = 1; zeilen <= 3; ++zeilen) {
        double li = l.xs - R, re = l.xs + 1.75 * R;
        FreierRaum(b.netz, mitte, unten - zeilen * ls, unten, li, re);
        if (re <= li)
            continue;
        const QStringList t = kxp::TextEinpassen(l.text, fm, re - li, zeilen);
        const bool vollstaendig = t.join(QLatin1Char(' ')) == ganz;
        if (vollstaendig || (teile.isEmpty() && zeilen == 1)) {
            teile = t;
            links = li;
            rechts = re;
        }
        if (vollstaendig)
            break;
    }
    if (teile.isEmpty())
        return;
    double breite = 0;
    for (const QString &t : teile)
        breite = std::max(breite, fm.horizontalAdvance(t));
    const double xBox = std::clamp(mitte - breite / 2, links, std::max(links, rechts - breite));
    const double hoehe = ls * static_cast<double>(teile.size());
    const QRectF box(xBox, unten - hoehe, breite, hoehe);
    dc.save();
    dc.setFont(l.schrift);
    dc.setPen(l.farbe);
    dc.drawText(box.adjusted(-1, 0, 1, 0), Qt::AlignHCenter | Qt::AlignTop, teile.join(QLatin1Char('\n')));
    dc.restore();
    b.flaechen.push_back(box); // the labels that follow keep clear of it
}

// Load name on the diagram: longer than 100 characters, its first 25 and "..".
QString KurzName(const QString &name)
{
    return name.size() > 100 ? name.left(25) + QStringLiteral("..") : name;
}

} // namespace

struct kxpdiagramm::PapierLabels::Daten {
    Belegung belegung;
    Belegung *vorher = nullptr;
};

kxpdiagramm::PapierLabels::PapierLabels(const clsNetz *netz) : m_d(std::make_unique<Daten>())
{
    m_d->belegung.netz = netz;
    m_d->belegung.eigner = this;
    m_d->vorher = g_belegung;
    g_belegung = &m_d->belegung;
}

kxpdiagramm::PapierLabels::~PapierLabels() { g_belegung = m_d->vorher; }

kxpdiagramm::PapierLabels *kxpdiagramm::PapierLabels::Von(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b ? b->eigner : nullptr;
}

void kxpdiagramm::PapierLabels::Belegen(const QRectF &r) { m_d->belegung.flaechen.push_back(r); }

void kxpdiagramm::PapierLabels::VerteilerLabel(double xs, double oben, const QString &text, const QFont &schrift,
                                               const QColor &farbe)
{
    m_d->belegung.verteiler.push_back({xs, oben, text, schrift, farbe});
}

void kxpdiagramm::PapierLabels::VerteilerLabelsSetzen(double R, QPainter &dc)
{
    // A label placed takes its room: the labels after it see it (VerteilerLabelSetzen).
    Belegung &b = m_d->belegung;
    const std::vector<WartendesLabel> wartend = std::move(b.verteiler);
    b.verteiler.clear();
    for (const WartendesLabel &l : wartend)
        VerteilerLabelSetzen(b, l, R, dc);
}

// ---- labels -------------------------------------------------------------------------------------

QString clsNetz::VerteilerLabel(clsNetzElement &o) const
{
    const QLocale l;
    switch (Labeltyp()) {
    case 1:
        return kxp::SpannungText(o);
    case 2:
        return kxp::StromText(o);
    case 3:
        return kxp::WirkleistungText(o);
    case 4:
        return kxp::BlindleistungText(o);
    case 5: {
        clsVerteilung &v = AlsVerteilung(o, "Get_Spannungsfall");
        double grenze = 0, fall = 0, begrenzung = 0;
        bool gueltig = false;
        v.Get_Spannungsfall(grenze, fall, gueltig);
        v.Get_Strombegrenzung(begrenzung);
        if (gueltig && begrenzung > 0)
            return kxp::FormatZahl(fall, 2) + QStringLiteral(" %");
        return QString();
    }
    case 6: {
        double begrenzung = 0;
        AlsVerteilung(o, "Get_Strombegrenzung").Get_Strombegrenzung(begrenzung);
        if (begrenzung > 0)
            return l.toString(begrenzung, 'g', QLocale::FloatingPointShortest) + QStringLiteral(" A");
        return QString();
    }
    case 7: {
        const double ik = AlsVerteilung(o, "Kurzschlussstrom_min").Kurzschlussstrom_min();
        if (ik == -1)
            return QString();
        return kxp::FormatZahl(ik, 0) + QStringLiteral(" A");
    }
    case 8: {
        double t = 0;
        AlsVerteilung(o, "Get_Abschaltzeit").Get_Abschaltzeit(t);
        return kxp::AbschaltzeitText(t);
    }
    case 9:
        return kxp::StromWertText(AlsVerteilung(o, "Ausloesestrom_min").Ausloesestrom_min());
    case 10:
        return kxp::SpannungsfallText(o);
    default:
        return o.Name();
    }
}

QString kxpdiagramm::KnotenLabel(clsNetzElement &o)
{
    const QString name = o.Name();
    if (!name.trimmed().isEmpty())
        return name;
    return QStringLiteral("#") + kxp::FormatZahl(AlsVerteilung(o, "Knotennummer").Knotennummer(), 0);
}

QString kxpdiagramm::KnotenBezeichnung(clsNetz &netz, clsNetzElement &o)
{
    const QString name = o.Name().trimmed();
    if (!name.isEmpty())
        return name;
    auto *v = dynamic_cast<clsVerteilung *>(&o);
    if (v && v->Knotennummer() > 0)
        return KnotenLabel(o);
    std::vector<qint32> out, klemmen;
    o.Get_ConnectionsOUT(out, klemmen);
    for (qint32 id : out) {
        clsNetzElement *e = id > 0 ? netz.GetObjectByID(id, false) : nullptr;
        if (e && e->ClassID() == KlassenID::Verbraucher && !e->Name().trimmed().isEmpty())
            return e->Name().trimmed();
    }
    // The board on the feed-in is the first board the numbering of a print meets.
    qint32 in = -1, klemme = 0;
    o.Get_ConnectionIN(in, klemme);
    const clsNetzElement *ein = in > 0 ? netz.GetObjectByID(in, false) : nullptr;
    if (v && ein && ein->ClassID() == KlassenID::Netzeinspeisung)
        return QStringLiteral("#1");
    return QString();
}

QString clsNetz::KnotenLabel(clsNetzElement &o) const { return kxpdiagramm::KnotenLabel(o); }

namespace {
// True when the rectangle (device pixels) touches the painter's device.
bool AufGeraet(QPainter &dc, double links, double oben, double rechts, double unten)
{
    const QPaintDevice *d = dc.device();
    if (!d)
        return false;
    return rechts >= 0 && links <= d->width() && unten >= 0 && oben <= d->height();
}
} // namespace

// blnVerteiler: a board's label, which on paper is placed once the piece's other texts and symbols
// stand (VerteilerLabelSetzen).
void clsNetz::DrawLabelCenter(float x, float y, const QString &strText, QPainter &dc, bool blnVerteiler,
                              qint32 lngColor)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    const double halb = Ganz(R / 2.0);
    const double oben = IsPrintmodus() ? ys : ys - 5;
    const double unten = IsPrintmodus() ? ys + halb : ys + halb - 5;
    double links = xs - 100, rechts = xs + R + 100;
    if (strText.isEmpty() || !AufGeraet(dc, links, oben, rechts, unten))
        return;
    if (blnVerteiler && BelegungVon(this)) {
        BelegungVon(this)->verteiler.push_back({xs, oben, strText, dc.font(), kxp::FarbeZuQColor(lngColor)});
        return;
    }
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    if (!BelegungVon(this)) {
        dc.drawText(QRectF(links, oben, rechts - links, unten - oben), Qt::AlignHCenter | Qt::AlignTop, strText);
        return;
    }
    // On paper: centred on the cell where there is room, else moved aside within the free room,
    // wrapped or shortened at its end. The room reaches half a cell into each neighbouring column,
    // so that a label ends before the name of a load beside it begins.
    const double mitte = xs + R / 2.0;
    links = xs - R / 2.0;
    rechts = xs + 1.5 * R;
    FreierRaum(this, mitte, oben, unten, links, rechts);
    if (rechts <= links)
        return;
    const QFontMetricsF fm(dc.font(), dc.device());
    const int zeilen = std::max(1, static_cast<int>((unten - oben) / fm.lineSpacing()));
    const QStringList teile = kxp::TextEinpassen(strText, fm, rechts - links, zeilen);
    double breite = 0;
    for (const QString &t : teile)
        breite = std::max(breite, fm.horizontalAdvance(t));
    const double xBox = std::clamp(mitte - breite / 2, links, std::max(links, rechts - breite));
    const QRectF box(xBox, oben, breite, fm.lineSpacing() * static_cast<double>(teile.size()));
    dc.drawText(box.adjusted(-1, 0, 1, 0), Qt::AlignHCenter | Qt::AlignTop, teile.join(QLatin1Char('\n')));
    Belegen(this, box);
}

void clsNetz::DrawLabelLeft(float x, float y, const QString &strText, QPainter &dc, qint32 lngColor,
                            qint32 lngMaxWidth)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    double links = xs, rechts = xs + 5.0 * R;
    const double oben = ys, unten = ys + Ganz(R / 2.0);
    if (!AufGeraet(dc, links, oben, rechts, unten))
        return;
    QString text = strText;
    const QFontMetricsF fm(dc.font(), dc.device());
    double grenze = lngMaxWidth > 0 ? static_cast<double>(lngMaxWidth) : -1;
    if (BelegungVon(this)) {
        FreierRaum(this, xs, oben, unten, links, rechts);
        grenze = grenze > 0 ? std::min(grenze, rechts - xs) : rechts - xs;
        if (grenze <= 0)
            return;
    }
    // Shortened at its end with "…", never in the middle of a word without a mark.
    if (grenze > 0)
        text = kxp::TextEinpassen(text, fm, grenze, 1).value(0);
    if (text.isEmpty())
        return;
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(xs, oben, 5.0 * R, unten - oben), Qt::AlignLeft | Qt::AlignTop, text);
    Belegen(this, QRectF(xs, oben, fm.horizontalAdvance(text), fm.lineSpacing()));
}

// ---- layout and drawing walk -----------------------------------------------------------------

qint32 clsNetz::Raster() const
{
    const float basis = PrintRun() ? Druckzellgroesse() : Zellgroesse();
    if (basis != m_sngRasterBasis) {
        m_lngRaster = RectL();
        m_sngRasterBasis = basis;
    }
    return m_lngRaster;
}

bool clsNetz::ZelleAufBlatt(float x, float y, QPainter &dc, bool blnNurBlatt) const
{
    // The elements themselves draw only cells that touch the drawing sheet; a branch cell is drawn
    // wherever it is, which can only show on the surface. Cells that can show nothing are skipped,
    // so the cost of a drawing follows what is visible.
    int32_t x0 = 0, y0 = 0, w = 0, h = 0;
    GetDrawParam(x0, y0, w, h);
    const qint64 R = Raster();
    const qint64 xs = static_cast<qint64>(Ganz(SelectionX(x))) - x0;
    const qint64 ys = static_cast<qint64>(Ganz(SelectionY(y))) - y0;
    if (xs + R < 0 || ys + R < 0)
        return false;
    if (blnNurBlatt)
        return xs <= 1600 && ys <= 1200;
    const QPaintDevice *d = dc.device();
    return d && xs <= d->width() && ys <= d->height();
}

float clsNetz::DrawNet_Next(qint32 x, qint32 y, qint32 lngID, QPainter &dc, bool blnPrint)
{
    // On paper every piece places its labels anew, clear of each other and of the symbols with texts.
    std::optional<PapierLabels> labels;
    if (blnPrint)
        labels.emplace(this);
    std::vector<DiagrammRahmen> stapel;
    DiagrammRahmen start;
    start.x = x;
    start.y = y;
    start.lngID = lngID;
    stapel.push_back(std::move(start));
    float ergebnis = static_cast<float>(y);
    bool ausKind = false;
    while (!stapel.empty()) {
        DiagrammRahmen kind;
        DiagrammWeiter weiter;
        try {
            weiter = DrawNet_Schritt(stapel.back(), ausKind, ergebnis, dc, blnPrint, kind);
        } catch (const std::exception &e) {
            kxp::MsgBox(kxp::FehlerText(e), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
            // The parent goes on below this element's own row rather than from the top of the picture.
            ergebnis = static_cast<float>(stapel.back().y);
            weiter = DiagrammWeiter::Fertig;
        }
        switch (weiter) {
        case DiagrammWeiter::Fertig:
            stapel.pop_back();
            ausKind = true;
            break;
        case DiagrammWeiter::Kette:
            stapel.back() = std::move(kind);
            ausKind = false;
            break;
        case DiagrammWeiter::Kind:
            stapel.push_back(std::move(kind));
            ausKind = false;
            break;
        }
    }
    if (labels)
        labels->VerteilerLabelsSetzen(Raster(), dc);
    return ergebnis;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Schritt(DiagrammRahmen &r, bool ausKind, float &ergebnis, QPainter &dc,
                                                  bool blnPrint, DiagrammRahmen &kind)
{
    clsNetzElement *o = GetObjectByID(r.lngID, true);
    if (!o)
        KeinObjekt();
    if (r.blnBegonnen)
        return DrawNet_Abgaenge(*o, r, ausKind, ergebnis, dc, blnPrint, kind);
    qint32 x = r.x;
    const qint32 y = r.y;
    const float zelle = Zellgroesse();
    const qint32 R = Raster();
    const float fy = static_cast<float>(y);
    float yCur = fy;
    std::vector<qint32> out, klemmen;
    const auto fertig = [&](float wert) {
        ergebnis = wert;
        return DiagrammWeiter::Fertig;
    };
    // Whether a label at (x, y) of the surface could show at all; its text is made only then.
    const auto labelSichtbar = [&](float lx, float ly) {
        if (R < 40 && !IsPrintmodus())
            return false;
        const double xs = static_cast<double>(lx) - m_lngXLeft, ys = static_cast<double>(ly) - m_lngYTop;
        return AufGeraet(dc, xs - 101, ys - 6, xs + 5.0 * R + 101, ys + R);
    };
    // The cell of a symbol that carries texts of its own, kept clear of the labels on paper.
    const auto SymbolBelegen = [&](float zx, float zy) {
        if (!BelegungVon(this))
            return;
        const double xs = Ganz(SelectionX(zx)) - m_lngXLeft, ys = Ganz(SelectionY(zy)) - m_lngYTop;
        Belegen(this, QRectF(xs, ys, R, R));
    };

    switch (o->ClassID()) {
    case KlassenID::Netzeinspeisung:
        o->Set_Position(static_cast<float>(x), yCur, 1);
        if (IsInSelection(x, fy) && ZelleAufBlatt(x, fy, dc, true)) {
            o->DrawMetafile(0, dc, SelectionX(x), SelectionY(fy));
            SymbolBelegen(static_cast<float>(x), fy);
        }
        x = Ganz(x + zelle);
        break;

    case KlassenID::Zweig: {
        std::vector<qint32> plaetze;
        // Every slot of the list counts, empty ones included.
        o->Get_ZweigObjects(plaetze);
        const qint32 n = static_cast<qint32>(plaetze.size());
        const QString name = o->Name();
        const qint32 xStart = x;
        qint32 gezeichnet = 0;
        for (qint32 i = 1; i <= n; ++i) {
            const float fx = static_cast<float>(x);
            o->Set_Position(fx, yCur, i);
            const qint32 g = plaetze[static_cast<size_t>(i - 1)];
            if (g <= 0) {
                if (IsInSelection(fx, yCur)) {
                    ++gezeichnet;
                    if (ZelleAufBlatt(fx, yCur, dc, false))
                        o->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                }
            } else {
                clsNetzElement *d = GetObjectByID(g, true);
                if (!d)
                    KeinObjekt();
                d->Set_Position(fx, yCur, 1);
                if (IsInSelection(fx, yCur)) {
                    ++gezeichnet;
                    if (ZelleAufBlatt(fx, yCur, dc, true)) {
                        d->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                        // A device's rating and mark stand in its symbol: names keep clear of them.
                        if (BelegungVon(this) && d->ClassID() != KlassenID::Leitung) {
                            const double xs = Ganz(SelectionX(fx)) - m_lngXLeft, ys = Ganz(SelectionY(yCur)) - m_lngYTop;
                            for (const QRectF &r : SymbolFlaechen(*d, xs, ys, R))
                                Belegen(this, r);
                        }
                    }
                    if (d->ClassID() == KlassenID::Leitung && d->Get_Laenge() > 0)
                        SymbolBelegen(fx, yCur); // type, cross-section and length stand in its cell
                    if (blnPrint && m_blnLabelBMK && d->ClassID() != KlassenID::Leitung) {
                        const QString bmk = d->BMK();
                        if (!bmk.trimmed().isEmpty())
                            DrawLabelCenter(SelectionX(fx), SelectionY(fy - R / 25.0f), bmk, dc, false, kLabelFarbe);
                    }
                }
            }
            x = Ganz(x + zelle);
        }
        if (blnPrint && m_blnLabelAbzweig && gezeichnet >= n) {
            const float xm = zelle * static_cast<float>(gezeichnet - 1) / 2.0f + static_cast<float>(xStart);
            if (IsInSelection(xm, yCur))
                DrawLabelCenter(SelectionX(xm), SelectionY(fy - R / 8.0f), name, dc, false, kLabelFarbe);
        }
        break;
    }

    case KlassenID::Verbraucher: {
        const float fx = static_cast<float>(x);
        o->Set_Position(fx, yCur, 1);
        if (IsInSelection(fx, fy) && ZelleAufBlatt(fx, fy, dc, true)) {
            o->DrawMetafile(SymbolNummer(*o), dc, SelectionX(fx), SelectionY(fy));
            if (BelegungVon(this)) {
                // Its count stands narrow above the middle of the symbol, which spans the cell.
                const double xs = Ganz(SelectionX(fx)) - m_lngXLeft, ys = Ganz(SelectionY(fy)) - m_lngYTop;
                Belegen(this, QRectF(xs + 0.35 * R, ys, 0.3 * R, 0.4 * R));
                Belegen(this, QRectF(xs, ys + 0.4 * R, R, 0.6 * R));
            }
        }
        yCur = yCur + zelle;
        if (IsInSelection(fx + R, fy)) {
            const float yText = fy + static_cast<float>(Ganz(R / 3.0));
            if (!labelSichtbar(SelectionX(fx + R), SelectionY(yText)))
                return fertig(yCur);
            if (!blnPrint && (Labeltyp() == 3 || Labeltyp() == 4)) {
                const QString t = Labeltyp() == 3 ? kxp::WirkleistungText(*o) : kxp::BlindleistungText(*o);
                DrawLabelCenter(SelectionX(fx + R), SelectionY(yText), t, dc, false, kLabelFarbe);
                return fertig(yCur);
            }
            qint32 maxBreite = 0;
            const float xText = fx + 1.1f * R;
            if (blnPrint) {
                // Name and identifier stay inside the section being put out.
                const double rechts = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
                maxBreite = static_cast<qint32>(std::floor(rechts - xText));
                if (maxBreite <= 0)
                    return fertig(yCur);
            }
            DrawLabelLeft(SelectionX(xText), SelectionY(yText), KurzName(o->Name()), dc, kLabelFarbe, maxBreite);
            if (blnPrint && m_blnLabelBMK) {
                const QString bmk = o->BMK();
                if (!bmk.trimmed().isEmpty())
                    DrawLabelLeft(SelectionX(xText), SelectionY(fy + static_cast<float>(Ganz(2.0 * R / 3.0))),
                                  bmk, dc, kLabelFarbe, maxBreite);
            }
        }
        return fertig(yCur);
    }

    case KlassenID::Verteilung: {
        const float fx = static_cast<float>(x);
        // The label stands in the top of the board's own first cell, above its line: placed above
        // the cell it would sit on the row above, which after a re-layout can be another board's
        // output.
        const float yLabel = fy + R / 8.0f;
        if (IsInSelection(fx, fy) && labelSichtbar(SelectionX(fx), SelectionY(yLabel))) {
            const QString label =
                blnPrint ? (m_blnLabelVerteiler ? KnotenLabel(*o) : QString()) : VerteilerLabel(*o);
            if (!label.isEmpty())
                DrawLabelCenter(SelectionX(fx), SelectionY(yLabel), label, dc, true, kLabelFarbe);
        }
        if (!o->Get_ConnectionsOUT(out, klemmen))
            return fertig(yCur);
        r.blnBegonnen = true;
        r.out = std::move(out);
        r.i = 1;
        r.fx = fx;
        r.yCur = yCur;
        r.yPrev = 0;
        return DrawNet_Abgaenge(*o, r, false, ergebnis, dc, blnPrint, kind);
    }

    default:
        return fertig(yCur);
    }

    // Chain: the element at the output of a feed-in or a branch follows in the same row, and its
    // result is this element's.
    if (!o->Get_ConnectionsOUT(out, klemmen) || out.empty() || out[0] < 0)
        return fertig(yCur);
    kind.x = x;
    kind.y = Ganz(yCur);
    kind.lngID = out[0];
    return DiagrammWeiter::Kette;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Abgaenge(clsNetzElement &o, DiagrammRahmen &r, bool ausKind,
                                                  float &ergebnis, QPainter &dc, bool blnPrint, DiagrammRahmen &kind)
{
    const float zelle = Zellgroesse();
    TeilbaumZeilen *teilbaeume = g_teilbaeume && g_teilbaeume->netz == this ? g_teilbaeume : nullptr;
    for (;;) {
        if (ausKind) {
            if (teilbaeume)
                teilbaeume->ergebnisse[r.out[static_cast<size_t>(r.i - 1)]] = {r.yKind, ergebnis};
            // A subtree that used no row of its own (a branch without a connected end, a step that
            // failed) returns the row it was given, rounded; the output then takes one row. The
            // comparison is with that rounded row, so that fractional cells cannot hide it.
            r.yCur = ergebnis != static_cast<float>(r.yKind) ? ergebnis : r.yCur + zelle;
            ++r.i;
        }
        const float fx = r.fx;
        const qint32 m = static_cast<qint32>(r.out.size());
        bool uebersprungen = false;
        for (; r.i <= m; ++r.i) {
            const qint32 i = r.i;
            o.Set_Position(fx, r.yCur, i);
            if (i > 1) {
                if (teilbaeume) {
                    // The piece's cells are whole multiples of the print cell: rows of the line
                    // down to this output that lie above the piece are passed over in one step.
                    const double davor = teilbaeume->yVon - zelle - r.yPrev;
                    if (davor > zelle)
                        r.yPrev += static_cast<float>(std::floor(davor / zelle)) * zelle;
                }
                for (;;) {
                    r.yPrev = r.yPrev + zelle;
                    if (static_cast<float>(r.yPrev + 0.5f * zelle) >= r.yCur)
                        break;
                    if (teilbaeume && r.yPrev >= teilbaeume->yBis + zelle)
                        break;
                    if (IsInSelection(fx, r.yPrev) && ZelleAufBlatt(fx, r.yPrev, dc, true))
                        o.DrawMetafile(-1, dc, SelectionX(fx), SelectionY(r.yPrev));
                }
            }
            if (IsInSelection(fx, r.yCur) && ZelleAufBlatt(fx, r.yCur, dc, true)) {
                o.DrawMetafile(static_cast<short>(i), dc, SelectionX(fx), SelectionY(r.yCur));
                if (BelegungVon(this)) {
                    // The output's number stands below the line, right of the bar.
                    const qint32 R = Raster();
                    const double xs = Ganz(SelectionX(fx)) - m_lngXLeft, ys = Ganz(SelectionY(r.yCur)) - m_lngYTop;
                    Belegen(this, QRectF(xs + R / 2.0, ys + R / 2.0, R / 2.0, 0.35 * R));
                }
            }
            r.yPrev = r.yCur;
            const qint32 ziel = r.out[static_cast<size_t>(i - 1)];
            if (ziel < 0) {
                r.yCur = r.yCur + zelle;
            } else {
                r.yKind = Ganz(r.yCur);
                if (teilbaeume) {
                    const auto it = teilbaeume->ergebnisse.find(ziel);
                    if (it != teilbaeume->ergebnisse.end() && it->second.first == r.yKind) {
                        const double ende = std::max<double>(it->second.second, r.yKind + zelle);
                        if (ende <= teilbaeume->yVon || r.yKind >= teilbaeume->yBis) {
                            ergebnis = it->second.second;
                            uebersprungen = true;
                            break;
                        }
                    }
                }
                kind.x = Ganz(r.x + zelle);
                kind.y = r.yKind;
                kind.lngID = ziel;
                return DiagrammWeiter::Kind;
            }
        }
        if (!uebersprungen) {
            ergebnis = r.yCur;
            return DiagrammWeiter::Fertig;
        }
        ausKind = true;
    }
}

void clsNetz::CountNet_Next(qint32 lngID, qint32 col, qint32 &rows, qint32 &maxCol)
{
    // Rows add up and columns take their maximum, so the order of the visits does not matter: a
    // plain stack of elements still to count, with the column each starts in.
    std::vector<std::pair<qint32, qint32>> stapel{{lngID, col}};
    std::vector<qint32> out, klemmen, plaetze;
    while (!stapel.empty()) {
        auto [id, c] = stapel.back();
        stapel.pop_back();
        clsNetzElement *o = GetObjectByID(id, true);
        if (!o)
            KeinObjekt();
        switch (o->ClassID()) {
        case KlassenID::Netzeinspeisung:
            if (o->Get_ConnectionsOUT(out, klemmen) && !out.empty()) {
                if (out[0] <= 0)
                    ++rows;
                else
                    stapel.emplace_back(out[0], c + 1);
            }
            ++c;
            break;
        case KlassenID::Zweig:
            o->Get_ZweigObjects(plaetze);
            c += static_cast<qint32>(plaetze.size()); // empty slots included
            if (o->Get_ConnectionsOUT(out, klemmen) && !out.empty()) {
                if (out[0] <= 0)
                    ++rows;
                else
                    stapel.emplace_back(out[0], c);
            }
            break;
        case KlassenID::Verbraucher:
            ++rows;
            ++c;
            break;
        case KlassenID::Verteilung:
            if (o->Get_ConnectionsOUT(out, klemmen))
                for (const qint32 ziel : out) {
                    if (ziel <= 0)
                        ++rows;
                    else
                        stapel.emplace_back(ziel, c + 1);
                }
            ++c;
            break;
        default:
            break;
        }
        maxCol = std::max(maxCol, c);
    }
}

qint32 kxpdiagramm::LastnamenUeberstand(clsNetz &netz)
{
    const qint32 R = netz.RectL();
    if (R < 40)
        return 0;
    // The font of the screen drawing (DrawNet).
    const QFontMetricsF fm(kxp::ArialSchrift(std::max(4.0, kxp::Round(16.0 * static_cast<double>(netz.ZoomFaktor()))),
                                             false));
    double rechts = 0;
    for (const auto &o : netz.colObjects) {
        if (!o || o->ClassID() != KlassenID::Verbraucher)
            continue;
        const QString name = KurzName(o->Name());
        if (name.isEmpty())
            continue;
        float x = 0, y = 0;
        qint32 z = 1;
        o->Get_Position(x, y, z);
        rechts = std::max(rechts, std::round(x + 1.1 * R) + std::min(fm.horizontalAdvance(name), 5.0 * R));
    }
    qint32 links = 0, oben = 0, breite = 0, hoehe = 0;
    netz.GetDrawParam(links, oben, breite, hoehe);
    return std::max<qint32>(0, static_cast<qint32>(std::ceil(rechts)) - breite);
}

void clsNetz::CalcNetSize(int32_t &lngSpalten, int32_t &lngZeilen)
{
    qint32 rows = 1, maxCol = 0;
    if (m_oRoot)
        CountNet_Next(m_oRoot->ID(), 1, rows, maxCol);
    lngZeilen = rows + 1;
    lngSpalten = maxCol + 2;
}

// ---- drawing the whole diagram -----------------------------------------------------------------

bool clsNetz::DrawNet(QPaintDevice &pb)
{
    const kxp::MemDC mem = TempDrawDcHolen();
    if (!mem.Gueltig() || !mem.Dc->isActive()) {
        kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("kalvex pro [Kritischer Fehler]"));
        return false;
    }
    QPainter &dc = *mem.Dc;
    m_lngZielBreite = pb.width();
    m_lngZielHoehe = pb.height();
    dc.resetTransform();
    kxp::FillPictureBox(QSize(m_lngZielBreite, m_lngZielHoehe), dc, kxp::FarbeRGB(255, 255, 255));

    QFont schrift;
    kxp::gdiCreateFont(dc, std::max(4.0, kxp::Round(16.0 * static_cast<double>(ZoomFaktor()))), false, schrift);

    if (m_oRoot) {
        const qint32 start = Ganz(Zellgroesse());
        DrawNet_Next(start, start, m_oRoot->ID(), dc, false);
    }
    dc.resetTransform();
    modDrucken::DruckBereicheZeichnen(dc);

    if (&pb != static_cast<QPaintDevice *>(mem.Bild)) {
        QPainter ziel;
        if (ziel.begin(&pb)) {
            ziel.setCompositionMode(QPainter::CompositionMode_Source);
            ziel.drawImage(QPoint(0, 0), *mem.Bild, QRect(0, 0, m_lngZielBreite, m_lngZielHoehe));
            ziel.end();
        }
    }
    NetDraw.Ausloesen();
    return false;
}

// ---- extents -----------------------------------------------------------------------------------

void clsNetz::RectangleCompleteNet(qint32 &lngX0, qint32 &lngY0, qint32 &lngX1, qint32 &lngY1)
{
    lngX0 = 1;
    lngY0 = 1;
    qint32 rows = 1, maxCol = 0;
    if (m_oRoot)
        CountNet_Next(m_oRoot->ID(), 1, rows, maxCol);
    lngY1 = rows - 1;
    lngX1 = maxCol + 1;
}

bool clsNetz::WMFNet_GetSize(clsNetzElement *oStartObject, qint32, qint32 &lngWMFWidthPix, qint32 &lngWMFHeightPix,
                             qint32, bool)
{
    if (!oStartObject)
        return false;
    const short k = oStartObject->ClassID();
    if (k != KlassenID::Netzeinspeisung && k != KlassenID::Verteilung)
        return false;
    const float zoomAlt = ZoomFaktor();
    ZoomFaktor(1.0f);
    try {
        qint32 rows = 1, maxCol = 0;
        CountNet_Next(oStartObject->ID(), 1, rows, maxCol);
        lngWMFWidthPix = (maxCol + 3) * 60;
        lngWMFHeightPix = (rows + 1) * 60;
    } catch (const std::exception &) {
        ZoomFaktor(zoomAlt);
        return false;
    }
    ZoomFaktor(zoomAlt);
    return true;
}

// ---- section output ----------------------------------------------------------------------------

bool clsNetz::NetSelection_Print(const QString &strZiel, qint32 lngColMin, qint32 lngColMax, qint32 lngRowMin,
                                 qint32 lngRowMax, float sngPrintWidth, float sngPrintHeight, float sngX0, float sngY0,
                                 bool blnBezKnoten, bool blnBezZweige, bool blnBezBMK, const QString &strBereichTitel,
                                 short nPages, const short &intPage, const QString &strFilename)
{
    m_blnLabelVerteiler = blnBezKnoten;
    m_blnLabelAbzweig = blnBezZweige;
    m_blnLabelBMK = blnBezBMK;

    // The screen geometry, put back at the end.
    const int32_t behaltenB = m_lngBehaltenBreite, behaltenH = m_lngBehaltenHoehe;
    const int32_t spalten = m_lngSpalten, zeilen = m_lngZeilen;
    const int32_t bildB = m_lngBildBreite, bildH = m_lngBildHoehe;
    const int32_t xLeft = m_lngXLeft, yTop = m_lngYTop;
    const int32_t zielB = m_lngZielBreite, zielH = m_lngZielHoehe;
    const float zoomAlt = ZoomFaktor();

    const qint32 cols = lngColMax - lngColMin + 1;
    const qint32 rows = lngRowMax - lngRowMin + 1;
    bool ergebnis = false;
    if (cols >= 1 && rows >= 1 && m_oRoot) {
        const float zelleB = sngPrintWidth / static_cast<float>(cols);
        const float zelleH = sngPrintHeight / static_cast<float>(rows);
        ZoomFaktor(1.0f);
        m_lngAusschnittErsteSpalte = lngColMin;

        // Pieces of about ten cells.
        const qint32 spaltenStuecke = std::max<qint32>(1, cols / 10);
        const qint32 spaltenJeStueck = spaltenStuecke == 1 ? cols : 10;
        const qint32 zeilenJeStueck = spaltenStuecke == 1 ? std::max<qint32>(1, 10 / cols) : 1;
        const qint32 zeilenStuecke = (zeilenJeStueck + rows - 1) / zeilenJeStueck;
        const QString ziel = strZiel.toUpper();
        const bool drucker = ziel == QStringLiteral("PRINTER");
        const bool pdf = ziel == QStringLiteral("PDF_FILE");
        const bool datei = ziel == QStringLiteral("FILE");
        const bool ablage = ziel == QStringLiteral("CLIPBOARD");
        // For a file or the clipboard every piece is played at its place into one drawing of the
        // whole section (60 pixels a cell), which then goes out as SVG (and PNG). As on the page
        // the section lies 0.2 cells right and 0.5 cells down, so that the labels above its first
        // row stay in the drawing, which is one cell wider and higher than the section.
        std::unique_ptr<clsNetzBildAufzeichnung> ganz;
        QPainter ganzDc;
        if (datei || ablage) {
            ganz = std::make_unique<clsNetzBildAufzeichnung>((cols + 1) * 60, (rows + 1) * 60);
            ganzDc.begin(ganz.get());
        }

        m_oNetzWMF = clsNetzWMF::Erzeuge();
        TeilbaumZeilen teilbaeume;
        teilbaeume.netz = this;
        g_teilbaeume = &teilbaeume;
        try {
            bool ok = true;
            float oben = sngY0;
            for (qint32 i = 0; ok && i < zeilenStuecke; ++i) {
                const qint32 stueckZeilen =
                    i == zeilenStuecke - 1 ? rows - i * zeilenJeStueck : zeilenJeStueck;
                float links = sngX0;
                for (qint32 j = 0; ok && j < spaltenStuecke; ++j) {
                    const qint32 stueckSpalten =
                        j == spaltenStuecke - 1 ? cols - j * spaltenJeStueck : spaltenJeStueck;
                    m_lngZielBreite = stueckSpalten * 60;
                    m_lngZielHoehe = stueckZeilen * 60;
                    m_lngXLeft = 0;
                    m_lngYTop = 0;
                    const qint32 c0 = lngColMin + j * spaltenJeStueck;
                    const qint32 r0 = lngRowMin + i * zeilenJeStueck;
                    SetzeAusschnitt(c0, c0 + stueckSpalten - 1, r0, r0 + stueckZeilen - 1, cols);
                    teilbaeume.yVon = static_cast<double>(r0) * 60;
                    teilbaeume.yBis = static_cast<double>(r0 + stueckZeilen) * 60;
                    if (!m_oNetzWMF->WMFCreate(stueckSpalten * 60, stueckZeilen * 60, false, 60, nullptr)) {
                        ok = false;
                        break;
                    }
                    m_oNetzWMF->SetFont(12, true);
                    SetzeIsPrintmodus(true);
                    if (QPainter *dc = m_oNetzWMF->hdc())
                        DrawNet_Next(60, 60, m_oRoot->ID(), *dc, true);
                    const bool erstes = i == 0 && j == 0;
                    // A piece that could not be placed (no printer, no PDF page) fails the output.
                    if (drucker)
                        ok = m_oNetzWMF->WMFToPrinter(zelleB * stueckSpalten, zelleH * stueckZeilen, links, oben,
                                                      zelleB, zelleB, erstes, 0.2f, 0.5f);
                    else if (pdf)
                        ok = m_oNetzWMF->WMFToPDF(zelleB * stueckSpalten, zelleH * stueckZeilen, links, oben, zelleB,
                                                  zelleB, erstes, 0.2f, 0.5f);
                    else if (ganz)
                        ok = m_oNetzWMF->WMFPlay(&ganzDc, stueckSpalten * 60, stueckZeilen * 60,
                                                 (c0 - lngColMin) * 60 + 12, (r0 - lngRowMin) * 60 + 30);
                    links += zelleB * stueckSpalten;
                    m_oNetzWMF->WMFDelete();
                }
                oben += zelleH * stueckZeilen;
            }
            if (ok) {
                if (drucker) {
                    ok = m_oNetzWMF->Legende_Printer(nPages, intPage, strBereichTitel);
                } else if (pdf) {
                    ok = m_oNetzWMF->Legende_PDF(nPages, intPage, strBereichTitel);
                } else if (ganz) {
                    ganzDc.end();
                    const Zeichnen malen = [&ganz](QPainter &dc) {
                        ganz->Play(dc, QRectF(0, 0, ganz->Breite(), ganz->Hoehe()));
                    };
                    const QByteArray svg = SvgZeichnung(
                        ganz->Breite(), ganz->Hoehe(),
                        QSizeF(ganz->Breite() * m_oNetzWMF->MMproPixelX(), ganz->Hoehe() * m_oNetzWMF->MMproPixelY()),
                        malen);
                    if (datei)
                        ok = DateiSchreiben(clsNetzWMF::SvgDateiname(strFilename), svg);
                    else
                        ok = InZwischenablage(svg, BildZeichnung(ganz->Breite(), ganz->Hoehe(), malen));
                }
            }
            ergebnis = ok;
        } catch (const std::exception &) {
            ergebnis = false;
        }
        g_teilbaeume = nullptr;
    }

    // Back to the screen, in every case.
    SetzeIsPrintmodus(false);
    AusschnittAus();
    m_oNetzWMF.reset();
    ZoomFaktor(zoomAlt);
    m_lngBehaltenBreite = behaltenB;
    m_lngBehaltenHoehe = behaltenH;
    m_lngSpalten = spalten;
    m_lngZeilen = zeilen;
    m_lngBildBreite = bildB;
    m_lngBildHoehe = bildH;
    m_lngXLeft = xLeft;
    m_lngYTop = yTop;
    m_lngZielBreite = zielB;
    m_lngZielHoehe = zielH;
    if (m_oRoot) {
        // Every element gets its screen position back.
        const kxp::MemDC mem = TempDrawDcHolen();
        const qint32 start = Ganz(Zellgroesse());
        if (mem.Gueltig() && mem.Dc->isActive()) {
            DrawNet_Next(start, start, m_oRoot->ID(), *mem.Dc, false);
        } else {
            QImage leer(1, 1, QImage::Format_ARGB32_Premultiplied);
            QPainter dc(&leer);
            DrawNet_Next(start, start, m_oRoot->ID(), dc, false);
        }
    }
    return ergebnis;
}
