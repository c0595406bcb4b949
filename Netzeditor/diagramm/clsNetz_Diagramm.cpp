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

#include <QDataStream>
#include <QIODevice>
#include <QFontMetricsF>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <algorithm>
#include <any>
#include <cmath>
#include <limits>
#include <optional>
#include <unordered_map>
#include <unordered_set>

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
    qint32 ersteZeile = 0;     // the whole section's first row
    // The first walk over the section notes every cell (row, column) the walk asks to draw in:
    // only these can hold ink or a name. It walks the whole tree (ganzerBaum: nothing of it is
    // known yet) and notes each cell it asks about, in its own block or not, running every bar
    // down whole. A piece or a block of the first pass holding none of them draws nothing, and its
    // walk is left out. The record is trusted only when the first pass ran whole without a failing
    // step (for the first pass's own blocks: the first walk).
    bool aufzeichnen = false, ganzerBaum = false, vollstaendig = false, fehler = false;
    std::vector<std::pair<qint32, qint32>> zellen;
    void Gefragt(float x, float y, double R)
    {
        if (aufzeichnen)
            zellen.emplace_back(static_cast<qint32>(kxp::Int(y / R)), static_cast<qint32>(kxp::Int(x / R)));
    }
    bool Leer(qint32 c0, qint32 r0, qint32 nSpalten, qint32 nZeilen) const
    {
        if (!vollstaendig || fehler)
            return false;
        for (qint32 r = r0; r < r0 + nZeilen; ++r) {
            const auto it = std::lower_bound(zellen.begin(), zellen.end(), std::make_pair(r, c0));
            if (it != zellen.end() && it->first == r && it->second < c0 + nSpalten)
                return false;
        }
        return true;
    }
    // The branches of each board's subtree below its outputs (TeilbaumZweige), by the board's ID:
    // the same in every piece, found once.
    std::unordered_map<qint32, std::vector<qint32>> zweigeVon;
    // Each board's result (the row after its last output's subtree) with its own row, by its ID,
    // as a walk found it: a later piece ends a board there once the rest of it lies below.
    std::unordered_map<qint32, std::pair<qint32, float>> enden;
    // The places the first walk stepped into a child (Einstiege, with the walk's frame type), from
    // which a later piece resumes instead of walking down from the root.
    std::any einstiege;
};
TeilbaumZeilen *g_teilbaeume = nullptr;
// Every child the first walk over a section stepped into from a board's output, in the walk's
// order, with the frames of the walk at that moment: the child's own frame and, level by level
// down to the root, the frame below it as it stood then (each entry keeps the frame of the level
// below the child and the entry that stepped into that level, so that an entry costs one frame).
// Everything the walk does before it steps into a child lies in that child's row or above it: a
// piece lying wholly below that row draws nothing of it, and its walk may begin at that step with
// the frames restored. A board's outputs are kept once per board, not with each of its frames.
template <class Rahmen> struct Einstiege {
    struct Einstieg {
        qint32 y = 0;             // the child's row (its frame's y), never less than an earlier entry's
        bool fortsetzbar = false; // whether the child's frame holds nothing in one piece's pixels
        Rahmen kind, darunter;    // the child's frame; the frame below it then (its outputs cleared)
        qint32 vorher = -1;       // the entry that stepped into the level below it (-1: the root's)
    };
    qint32 x = 0, y = 0, lngID = -1; // where the recorded walk began
    std::vector<Einstieg> liste;
    std::unordered_map<qint32, std::vector<qint32>> ausgaenge;
    bool aufzeichnen = false, gueltig = false;
};
// drin: whether the cell at (x, y) of the diagram (cells of R pixels) is one of the piece's; the
// first pass over a section of netz notes it.
bool ZelleNotiert(const clsNetz *netz, bool drin, float x, float y, double R)
{
    if (g_teilbaeume && g_teilbaeume->netz == netz && (drin || g_teilbaeume->ganzerBaum))
        g_teilbaeume->Gefragt(x, y, R);
    return drin;
}
// The elements at the ends of a board's outputs aus, where a walk of its subtree begins.
std::vector<qint32> AnDenAusgaengen(clsNetz &netz, const std::vector<qint32> &aus)
{
    std::vector<qint32> offen, weiter, klemmen;
    for (qint32 a : aus)
        if (clsNetzElement *z = a > 0 ? netz.GetObjectByID(a, false) : nullptr)
            if (z->Get_ConnectionsOUT(weiter, klemmen))
                offen.insert(offen.end(), weiter.begin(), weiter.end());
    return offen;
}
// The branches of the boards fed through the outputs aus of a board, directly or further down
// (its subtree below its own outputs), sorted: on paper their rows are of that board's tree.
// bekannt (none: nothing known): the lists found for boards further down, by ID; below such a
// board the walk takes the branches at its outputs and its list instead of its subtree.
std::vector<qint32> TeilbaumZweige(clsNetz &netz, const std::vector<qint32> &aus,
                                   const std::unordered_map<qint32, std::vector<qint32>> *bekannt = nullptr)
{
    std::vector<qint32> zweige;
    std::unordered_set<qint32> gesehen;
    std::vector<qint32> weiter, klemmen;
    // The elements at the ends of the board's own outputs; their branches are its own rows.
    std::vector<qint32> offen = AnDenAusgaengen(netz, aus);
    while (!offen.empty()) {
        const qint32 id = offen.back();
        offen.pop_back();
        clsNetzElement *e = id > 0 && gesehen.insert(id).second ? netz.GetObjectByID(id, false) : nullptr;
        if (!e)
            continue;
        if (e->ClassID() == KlassenID::Zweig)
            zweige.push_back(id);
        if (!e->Get_ConnectionsOUT(weiter, klemmen))
            continue;
        if (bekannt && e->ClassID() == KlassenID::Verteilung)
            if (const auto b = bekannt->find(id); b != bekannt->end()) {
                for (qint32 a : weiter)
                    if (const clsNetzElement *z =
                            a > 0 && gesehen.insert(a).second ? netz.GetObjectByID(a, false) : nullptr;
                        z && z->ClassID() == KlassenID::Zweig)
                        zweige.push_back(a);
                zweige.insert(zweige.end(), b->second.begin(), b->second.end());
                continue;
            }
        offen.insert(offen.end(), weiter.begin(), weiter.end());
    }
    std::sort(zweige.begin(), zweige.end());
    zweige.erase(std::unique(zweige.begin(), zweige.end()), zweige.end());
    return zweige;
}
// TeilbaumZweige of the board o while a section of netz goes out: found once for each board. The
// first board asked for finds the lists of the boards below it first, the lowest first, so that
// each takes the lists of the boards right below it whole: in a deep chain of sub-boards no
// board's subtree is walked again for every board above it.
std::vector<qint32> TeilbaumZweigeVon(clsNetz &netz, const clsNetzElement &o, const std::vector<qint32> &aus)
{
    if (!g_teilbaeume || g_teilbaeume->netz != &netz)
        return TeilbaumZweige(netz, aus);
    auto &bekannt = g_teilbaeume->zweigeVon;
    if (const auto it = bekannt.find(o.ID()); it != bekannt.end())
        return it->second;
    // The boards below o not yet known, each before those below it.
    std::vector<qint32> verteiler;
    std::unordered_set<qint32> gesehen;
    std::vector<qint32> weiter, klemmen;
    std::vector<qint32> offen = AnDenAusgaengen(netz, aus);
    while (!offen.empty()) {
        const qint32 id = offen.back();
        offen.pop_back();
        clsNetzElement *e = id > 0 && gesehen.insert(id).second ? netz.GetObjectByID(id, false) : nullptr;
        if (!e || (e->ClassID() == KlassenID::Verteilung && bekannt.count(id)))
            continue;
        if (e->ClassID() == KlassenID::Verteilung)
            verteiler.push_back(id);
        if (e->Get_ConnectionsOUT(weiter, klemmen))
            offen.insert(offen.end(), weiter.begin(), weiter.end());
    }
    for (auto v = verteiler.rbegin(); v != verteiler.rend(); ++v)
        if (clsNetzElement *e = netz.GetObjectByID(*v, false); e && e->Get_ConnectionsOUT(weiter, klemmen))
            bekannt.try_emplace(*v, TeilbaumZweige(netz, weiter, &bekannt));
    return bekannt.try_emplace(o.ID(), TeilbaumZweige(netz, aus, &bekannt)).first->second;
}
// Load name on the diagram: longer than 100 characters, its first 25 and "..".
QString KurzName(const QString &name)
{
    return name.size() > 100 ? name.left(25) + QStringLiteral("..") : name;
}

} // namespace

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
            return v.SpannungsfallText(2) + QStringLiteral(" %");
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
    case 8:
        return AlsVerteilung(o, "Get_Abschaltzeit").AbschaltzeitText();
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

// blnVerteiler: a board's label. On paper every label waits until the piece's symbols stand and
// is then placed clear of them (PapierLabels).
void clsNetz::DrawLabelCenter(float x, float y, const QString &strText, QPainter &dc, bool blnVerteiler,
                              qint32 lngColor, float sngZellen, float sngBisRechts, const kxpdiagramm::LabelUmfeld *umfeld0)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    const double halb = Ganz(R / 2.0);
    const double oben = IsPrintmodus() ? ys : ys - 5;
    const double unten = IsPrintmodus() ? ys + halb : ys + halb - 5;
    const double links = xs - 100, rechts = xs + R + 100;
    if (strText.isEmpty() || !AufGeraet(dc, links, oben, rechts, unten))
        return;
    if (PapierLabels *labels = PapierLabels::Von(this)) {
        const LabelUmfeld umfeld = umfeld0 ? *umfeld0 : LabelUmfeld();
        if (blnVerteiler) {
            labels->VerteilerLabel(xs, oben, R, strText, dc.font(), kxp::FarbeZuQColor(lngColor),
                                   sngBisRechts > 0 ? xs + sngBisRechts : 0, umfeld.darunter);
            return;
        }
        // Centred on the cell (a branch's name on the middle of its devices); its room reaches half
        // a cell into each neighbouring column, so that it ends before the name of a load beside
        // it begins. Where that holds it nowhere whole: over all the cells it stands over and half
        // a cell beside them, then from there to the right up to sngBisRechts from x.
        const double mitte = xs + R / 2.0, halb = (std::max(1.0f, sngZellen) + 1.0) * R / 2.0;
        std::vector<std::pair<double, double>> weitere;
        if (halb > R)
            weitere.emplace_back(mitte - halb, mitte + halb);
        const size_t eigene = weitere.size();
        if (xs + sngBisRechts > mitte + halb)
            weitere.emplace_back(mitte - halb, xs + sngBisRechts);
        labels->MittigesLabel(mitte, oben, xs - R / 2.0, xs + 1.5 * R, 3, strText, dc.font(),
                              kxp::FarbeZuQColor(lngColor), std::move(weitere), eigene,
                              umfeld.zweigname ? kxpdiagramm::ZweigZeileUm(xs, ys, R, sngZellen) : QRectF(),
                              umfeld.darunter, umfeld.zweigname ? umfeld.lastAmEnde : QString(),
                              umfeld.zweigname && umfeld.durchBis > 0 ? xs + umfeld.durchBis : 0.0,
                              umfeld.zweigname && sngBisRechts > 0, umfeld.zweigname && umfeld.lastAbgeschnitten);
        return;
    }
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(links, oben, rechts - links, unten - oben), Qt::AlignHCenter | Qt::AlignTop, strText);
}

void clsNetz::DrawLabelLeft(float x, float y, const QString &strText, QPainter &dc, qint32 lngColor,
                            qint32 lngMaxWidth)
{
    const qint32 R = Raster();
    if (R < 40 && !IsPrintmodus())
        return;
    const double xs = Ganz(x) - m_lngXLeft;
    const double ys = Ganz(y) - m_lngYTop;
    const double oben = ys, unten = ys + Ganz(R / 2.0);
    if (strText.isEmpty() || !AufGeraet(dc, xs, oben, xs + 5.0 * R, unten))
        return;
    if (PapierLabels *labels = PapierLabels::Von(this)) {
        // A load stands at the end of its row: its name may take the free paper to its right up to
        // the end of the section, and wraps onto up to three lines where that is narrower than it.
        const double rechts = lngMaxWidth > 0 ? xs + lngMaxWidth : xs + 5.0 * R;
        labels->LinkesLabel(xs, oben, rechts, 3, strText, dc.font(), kxp::FarbeZuQColor(lngColor));
        return;
    }
    QString text = strText;
    // Shortened at its end with "…", never in the middle of a word without a mark.
    if (lngMaxWidth > 0)
        text = kxp::TextEinpassen(text, QFontMetricsF(dc.font(), dc.device()), lngMaxWidth, 1).value(0);
    if (text.isEmpty())
        return;
    dc.setPen(kxp::FarbeZuQColor(lngColor));
    dc.drawText(QRectF(xs, oben, 5.0 * R, unten - oben), Qt::AlignLeft | Qt::AlignTop, text);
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
    // A piece of a section: the first walk records where it stepped into children; a later piece
    // lying wholly below such a child's row begins at the last of them (Einstiege).
    TeilbaumZeilen *teilbaeume = blnPrint && g_teilbaeume && g_teilbaeume->netz == this ? g_teilbaeume : nullptr;
    using Aufgezeichnet = Einstiege<DiagrammRahmen>;
    Aufgezeichnet *einstiege = nullptr;
    if (teilbaeume) {
        if (!teilbaeume->einstiege.has_value()) {
            Aufgezeichnet &neu = teilbaeume->einstiege.emplace<Aufgezeichnet>();
            neu.x = x;
            neu.y = y;
            neu.lngID = lngID;
            neu.aufzeichnen = true;
        }
        einstiege = std::any_cast<Aufgezeichnet>(&teilbaeume->einstiege);
    }
    // The entry that stepped into each level of the stack, while the first walk records.
    std::vector<qint32> herkunft;
    const bool aufzeichnen = einstiege && einstiege->aufzeichnen;
    if (aufzeichnen)
        herkunft.push_back(-1);
    if (einstiege && einstiege->gueltig && !teilbaeume->fehler && einstiege->x == x && einstiege->y == y &&
        einstiege->lngID == lngID) {
        // The last child whose row, and so all the walk did before it, lies above the piece by a
        // whole cell at least.
        const double bis = teilbaeume->yVon - std::max<double>(Zellgroesse(), RectL());
        auto it = std::upper_bound(einstiege->liste.begin(), einstiege->liste.end(), bis,
                                   [](double b, const Aufgezeichnet::Einstieg &e) { return b < e.y; });
        while (it != einstiege->liste.begin() && !std::prev(it)->fortsetzbar)
            --it;
        if (it != einstiege->liste.begin()) {
            const Aufgezeichnet::Einstieg &e = *std::prev(it);
            stapel.push_back(e.kind);
            for (qint32 k = static_cast<qint32>(std::distance(einstiege->liste.begin(), it)) - 1; k >= 0;
                 k = einstiege->liste[static_cast<size_t>(k)].vorher) {
                DiagrammRahmen f = einstiege->liste[static_cast<size_t>(k)].darunter;
                if (f.blnBegonnen)
                    f.out = einstiege->ausgaenge.at(f.lngID);
                stapel.push_back(std::move(f));
            }
            std::reverse(stapel.begin(), stapel.end());
        }
    }
    if (stapel.empty()) {
        DiagrammRahmen start;
        start.x = x;
        start.y = y;
        start.lngID = lngID;
        stapel.push_back(std::move(start));
    }
    float ergebnis = static_cast<float>(y);
    bool ausKind = false;
    while (!stapel.empty()) {
        DiagrammRahmen kind;
        DiagrammWeiter weiter;
        // On paper a name may stand beneath its row as far left as the nearest bar that goes on down:
        // the bar of the frame below where that goes on, else the one nearest below that frame (kept
        // with it while it was on top; the frames below a frame wait while it lives), so that a
        // step asks one frame, not the whole depth.
        stapel.back().schieneDavor.reset();
        if (blnPrint && stapel.size() > 1) {
            const DiagrammRahmen &darunter = stapel[stapel.size() - 2];
            if (darunter.blnBegonnen && darunter.i < static_cast<qint32>(darunter.out.size()))
                stapel.back().schieneDavor = darunter.fx;
            else
                stapel.back().schieneDavor = darunter.schieneDavor;
        }
        try {
            weiter = DrawNet_Schritt(stapel.back(), ausKind, ergebnis, dc, blnPrint, kind);
        } catch (const std::exception &e) {
            // Every piece then walks, as each meets the failing step anew.
            if (g_teilbaeume && g_teilbaeume->netz == this)
                g_teilbaeume->fehler = true;
            // The pass that only records a section's symbols leaves the message to the output pass.
            if (!PapierAbschnitt::ImVorlauf(this))
                kxp::MsgBox(kxp::FehlerText(e), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
            // The parent goes on below this element's own row rather than from the top of the picture.
            ergebnis = static_cast<float>(stapel.back().y);
            weiter = DiagrammWeiter::Fertig;
        }
        switch (weiter) {
        case DiagrammWeiter::Fertig:
            stapel.pop_back();
            if (aufzeichnen)
                herkunft.pop_back();
            ausKind = true;
            break;
        case DiagrammWeiter::Kette:
            stapel.back() = std::move(kind);
            ausKind = false;
            break;
        case DiagrammWeiter::Kind:
            if (aufzeichnen) {
                auto &liste = einstiege->liste;
                if (!liste.empty() && kind.y < liste.back().y)
                    einstiege->aufzeichnen = false; // rows out of order: nothing is resumed
                typename Aufgezeichnet::Einstieg e;
                e.y = kind.y;
                // The row of a branch's end (the load at an end node) is in the piece's pixels.
                e.fortsetzbar = kind.zeilenZweig <= 0;
                e.kind = kind;
                e.darunter = stapel.back();
                if (e.darunter.blnBegonnen) {
                    einstiege->ausgaenge.try_emplace(e.darunter.lngID, e.darunter.out);
                    e.darunter.out.clear();
                }
                e.vorher = herkunft.back();
                herkunft.push_back(static_cast<qint32>(liste.size()));
                liste.push_back(std::move(e));
            }
            stapel.push_back(std::move(kind));
            ausKind = false;
            break;
        }
    }
    if (aufzeichnen) {
        // Only a walk that ran whole, without a failing step, is resumed from.
        einstiege->gueltig = einstiege->aufzeichnen && !teilbaeume->fehler;
        einstiege->aufzeichnen = false;
    }
    if (labels)
        labels->LabelsSetzen(Raster(), dc);
    return ergebnis;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Schritt(DiagrammRahmen &r, bool ausKind, float &ergebnis, QPainter &dc,
                                                  bool blnPrint, DiagrammRahmen &kind)
{
    clsNetzElement *o = GetObjectByID(r.lngID, true);
    if (!o)
        KeinObjekt();
    const auto imStueck = [this](float cx, float cy) {
        return ZelleNotiert(this, IsInSelection(cx, cy), cx, cy, RectL());
    };
    // On paper the ink and names drawn in this step are this element's.
    if (PapierLabels *labels = PapierLabels::Von(this))
        labels->Element(r.lngID);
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
    // The paper beneath this row left of the bar of a board in column barX (diagram) with that many
    // outputs: below its first output's row nothing stands left of its bar down to its last output's
    // line, as far as the nearest bar before it that goes on down (or the section's left edge).
    const auto darunter = [&](float barX, size_t abgaenge) {
        if (!blnPrint || abgaenge < 2)
            return QRectF();
        const float anfang = static_cast<float>(m_lngAusschnittErsteSpalte) * static_cast<float>(R);
        const float davor = r.schieneDavor ? std::max(anfang, *r.schieneDavor + R / 2.0f) : anfang;
        const double links = Ganz(SelectionX(davor)) - m_lngXLeft + R / 8.0;
        const double rechts = Ganz(SelectionX(barX + R / 2.0f)) - m_lngXLeft - R / 8.0;
        const double oben = Ganz(SelectionY(fy + R / 2.0f)) - m_lngYTop;
        if (rechts - links < R / 2.0)
            return QRectF();
        return QRectF(links, oben, rechts - links, static_cast<double>(abgaenge - 1) * R);
    };
    // What the element e has just drawn into the cell at (zx, zy) is kept clear of the labels on
    // paper: its ink, with ganzeZelle its whole cell too (a symbol carrying texts of its own).
    const auto SymbolBelegen = [&](clsNetzElement &e, float zx, float zy, bool ganzeZelle = false) {
        PapierLabels *labels = PapierLabels::SymbolAufzeichnung(this);
        if (!labels)
            return;
        const double xs = Ganz(SelectionX(zx)) - m_lngXLeft, ys = Ganz(SelectionY(zy)) - m_lngYTop;
        if (ganzeZelle)
            labels->Belegen(QRectF(xs, ys, R, R));
        labels->TinteBelegen(e, xs, ys, R);
    };

    // An element at a branch's row's end (its end node, the load that node feeds) drawn in the
    // print area at (ex, ey): the sheet shows that row's line running on to it, even where the area
    // cuts off the branch's devices, so every name keeps to that row as to any other drawn.
    const auto zeileZeigt = [&](float ex, float ey) {
        if (!blnPrint || r.zeilenZweig <= 0)
            return;
        const double spalte = kxp::Int(static_cast<double>(ex) / RectL());
        const double zeileNr = kxp::Int(static_cast<double>(ey) / RectL());
        if (m_ausschnitt.Aktiv && (spalte < m_lngAusschnittErsteSpalte ||
                                   spalte >= m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt ||
                                   zeileNr < m_ausschnitt.ErsteZeile || zeileNr > m_ausschnitt.LetzteZeile))
            return;
        if (PapierLabels *papier = PapierLabels::Von(this))
            papier->ZeileGezeichnet(r.zeile, r.zeilenZweig, true);
    };

    // On paper: the row of the branch this step draws, which the element at its end stands in.
    QRectF zeile;
    qint32 zeilenZweig = -1;
    switch (o->ClassID()) {
    case KlassenID::Netzeinspeisung:
        o->Set_Position(static_cast<float>(x), yCur, 1);
        if (imStueck(x, fy) && ZelleAufBlatt(x, fy, dc, true)) {
            o->DrawMetafile(0, dc, SelectionX(x), SelectionY(fy));
            // Its data may reach beyond its cell.
            SymbolBelegen(*o, static_cast<float>(x), fy, true);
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
        // A section goes out in pieces of about ten columns: a branch's devices may stand in two of
        // them. Its name needs all of them in the whole section, and is put out with the piece that
        // holds its middle.
        const auto imAbschnitt = [&](float fx) {
            if (!m_ausschnitt.Aktiv)
                return true;
            const double spalte = kxp::Int(static_cast<double>(fx) / RectL());
            return spalte >= m_lngAusschnittErsteSpalte &&
                   spalte < m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt;
        };
        // On paper: its devices' cells (as its name takes them, DrawLabelCenter), the row its
        // devices' identifiers stand in.
        QRectF eigeneZeile;
        if (blnPrint) {
            const float xm = zelle * static_cast<float>(std::max<qint32>(1, n) - 1) / 2.0f + static_cast<float>(xStart);
            eigeneZeile = kxpdiagramm::ZweigZeileUm(Ganz(SelectionX(xm)) - m_lngXLeft, Ganz(SelectionY(fy - R / 8.0f)) - m_lngYTop, R, n);
            // Whether the print area shows its line: a device of it or the element at its end.
            const double zeileDesZweigs = kxp::Int(static_cast<double>(fy) / RectL());
            const bool zeileImBereich = !m_ausschnitt.Aktiv || (zeileDesZweigs >= m_ausschnitt.ErsteZeile &&
                                                                 zeileDesZweigs <= m_ausschnitt.LetzteZeile);
            bool aufDemBlatt = false;
            for (qint32 i = 0; i <= std::max<qint32>(1, n) && zeileImBereich && !aufDemBlatt; ++i)
                aufDemBlatt = imAbschnitt(static_cast<float>(xStart) + zelle * static_cast<float>(i));
            if (PapierLabels *papier = PapierLabels::Von(this))
                papier->ZeileGezeichnet(eigeneZeile, r.lngID, aufDemBlatt);
        }
        qint32 gezeichnet = 0;
        // Whether one of its devices' cells lies in the piece.
        bool geraetImStueck = false;
        for (qint32 i = 1; i <= n; ++i) {
            const float fx = static_cast<float>(x);
            o->Set_Position(fx, yCur, i);
            if (imAbschnitt(fx))
                ++gezeichnet;
            const qint32 g = plaetze[static_cast<size_t>(i - 1)];
            if (g <= 0) {
                if (imStueck(fx, yCur)) {
                    if (ZelleAufBlatt(fx, yCur, dc, false)) {
                        o->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                        SymbolBelegen(*o, fx, yCur); // the wire
                    }
                }
            } else {
                clsNetzElement *d = GetObjectByID(g, true);
                if (!d)
                    KeinObjekt();
                d->Set_Position(fx, yCur, 1);
                // On paper a device's ink and identifier are its own, so that its identifier
                // stands at it and no other device; the branch's name stands at its devices too.
                PapierLabels *papier = PapierLabels::Von(this);
                if (papier)
                    papier->Teil(g, r.lngID);
                struct Eigen {
                    PapierLabels *p;
                    qint32 vorher;
                    ~Eigen()
                    {
                        if (p)
                            p->Element(vorher);
                    }
                } eigen{papier, papier ? papier->Element(g) : -1};
                if (imStueck(fx, yCur)) {
                    geraetImStueck = true;
                    if (ZelleAufBlatt(fx, yCur, dc, true)) {
                        d->DrawMetafile(0, dc, SelectionX(fx), SelectionY(yCur));
                        // A device's rating and mark stand in its symbol, a cable's type,
                        // cross-section and length in its cell: names keep clear of their ink.
                        SymbolBelegen(*d, fx, yCur);
                    }
                    if (blnPrint && m_blnLabelBMK && d->ClassID() != KlassenID::Leitung) {
                        const QString bmk = d->BMK();
                        if (!bmk.trimmed().isEmpty()) {
                            const bool vorher = papier && papier->Kennzeichen(true);
                            const auto zeileVorher =
                                papier ? papier->Zeile(eigeneZeile, r.lngID) : std::pair<QRectF, qint32>();
                            DrawLabelCenter(SelectionX(fx), SelectionY(fy - R / 25.0f), bmk, dc, false, kLabelFarbe);
                            if (papier) {
                                papier->Zeile(zeileVorher.first, zeileVorher.second);
                                papier->Kennzeichen(vorher);
                            }
                        }
                    }
                }
            }
            x = Ganz(x + zelle);
        }
        if (blnPrint) {
            zeile = eigeneZeile;
            zeilenZweig = r.lngID;
        }
        // A branch the section shows in part: its name needs all of its devices and is not drawn;
        // the output names it.
        if (blnPrint && m_blnLabelAbzweig && gezeichnet < n && geraetImStueck)
            if (PapierLabels *papier = PapierLabels::Von(this))
                papier->Ungedruckt(name);
        if (blnPrint && m_blnLabelAbzweig && gezeichnet >= n) {
            const float xm = zelle * static_cast<float>(gezeichnet - 1) / 2.0f + static_cast<float>(xStart);
            // Over all its devices; where they hold it nowhere whole, up to the end of the section,
            // unless a branch follows in its row beyond the board at its end: its cells are that
            // branch's name's own.
            // The board at its end and its outputs.
            std::vector<qint32> aus, kl;
            clsNetzElement *v = o->Get_ConnectionsOUT(aus, kl) && !aus.empty() && aus[0] > 0
                                    ? GetObjectByID(aus[0], false) : nullptr;
            if (!v || v->ClassID() != KlassenID::Verteilung || !v->Get_ConnectionsOUT(aus, kl))
                aus.clear();
            const clsNetzElement *e = !aus.empty() && aus[0] > 0 ? GetObjectByID(aus[0], false) : nullptr;
            // Where the board at this branch's end (x) lies beyond the section's edge, the branch
            // that follows it prints nothing in the row: the white paper there is free. Where the
            // section shows the board, the paper right of its bar is its outputs'.
            const bool zweigFolgt = e && e->ClassID() == KlassenID::Zweig && imAbschnitt(static_cast<float>(x));
            // The load at its row's end: behind the board at its end, or fed by the branch itself.
            const clsNetzElement *last = v && v->ClassID() == KlassenID::Verbraucher ? v
                                         : e && e->ClassID() == KlassenID::Verbraucher ? e : nullptr;
            const double abschnittEnde = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
            const double ende = zweigFolgt ? 0.0 : abschnittEnde;
            // A board of one output whose branch ends in a load: the feeder's line runs on straight
            // through it to that load, whose name ends the row.
            const clsNetzElement *durchLast = nullptr;
            if (zweigFolgt && aus.size() == 1) {
                std::vector<qint32> weiter, kl2;
                const clsNetzElement *w = e->Get_ConnectionsOUT(weiter, kl2) && !weiter.empty() && weiter[0] > 0
                                              ? GetObjectByID(weiter[0], false) : nullptr;
                if (w && w->ClassID() == KlassenID::Verteilung && w->Get_ConnectionsOUT(weiter, kl2) && weiter.size() == 1 &&
                    weiter[0] > 0)
                    w = GetObjectByID(weiter[0], false);
                if (w && w->ClassID() == KlassenID::Verbraucher)
                    durchLast = w;
            }
            if (imStueck(xm, yCur)) {
                // A branch's name: its top R / 8 above its devices' cells, over which on paper no
                // board's name stands while this name is not whole there.
                kxpdiagramm::LabelUmfeld umfeld;
                umfeld.zweigname = true;
                umfeld.lastAmEnde = last ? KurzName(last->Name()) : durchLast ? KurzName(durchLast->Name()) : QString();
                umfeld.durchBis = durchLast ? std::max(0.0, abschnittEnde - xm) : 0.0;
                umfeld.darunter = darunter(static_cast<float>(x), aus.size());
                // The load at its row's end (right after its devices, else behind the end node)
                // whose symbol the section shows but whose name, 1.1 cells right of it, it cuts off.
                if (last) {
                    const float lastX = last == v ? static_cast<float>(x) : static_cast<float>(Ganz(x + zelle));
                    umfeld.lastAbgeschnitten = imAbschnitt(lastX) && std::floor(abschnittEnde - (lastX + 1.1f * R)) <= 0;
                }
                // A feeder whose line runs on through the board of one output to the load at the end
                // of the branch that follows: where the section ends before that load's name, the
                // line stops at its edge and what the sheet shows in that row right of the board is
                // the following branch's (its devices, cut off); beyond the edge a name would read
                // as that branch's. Its room along the line ends at the section's edge.
                if (durchLast) {
                    std::vector<qint32> plaetzeDanach;
                    e->Get_ZweigObjects(plaetzeDanach);
                    std::vector<qint32> weiter, kl2;
                    const bool ueberKnoten = e->Get_ConnectionsOUT(weiter, kl2) && !weiter.empty() && weiter[0] > 0 &&
                                             weiter[0] != durchLast->ID();
                    const double lastX =
                        x + zelle * (static_cast<double>(plaetzeDanach.size()) + 1.0 + (ueberKnoten ? 1.0 : 0.0));
                    umfeld.lastAbgeschnitten = std::floor(abschnittEnde - (lastX + 1.1 * R)) <= 0;
                }
                DrawLabelCenter(SelectionX(xm), SelectionY(fy - R / 8.0f), name, dc, false, kLabelFarbe,
                                static_cast<float>(gezeichnet), static_cast<float>(std::max(0.0, ende - xm)), &umfeld);
            }
        }
        break;
    }

    case KlassenID::Verbraucher: {
        const float fx = static_cast<float>(x);
        o->Set_Position(fx, yCur, 1);
        zeileZeigt(fx, fy);
        if (imStueck(fx, fy) && ZelleAufBlatt(fx, fy, dc, true)) {
            o->DrawMetafile(SymbolNummer(*o), dc, SelectionX(fx), SelectionY(fy));
            // Its count stands above the symbol: names keep clear of both.
            SymbolBelegen(*o, fx, fy);
        }
        yCur = yCur + zelle;
        if (blnPrint && imStueck(fx, fy)) {
            // Its name and identifier begin right of its symbol and stay inside the section: where
            // the section ends before, they are not drawn and the output names them.
            const double rechts = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
            if (std::floor(rechts - (fx + 1.1f * R)) <= 0) {
                if (PapierLabels *papier = PapierLabels::Von(this)) {
                    papier->Ungedruckt(KurzName(o->Name()));
                    if (m_blnLabelBMK)
                        papier->Ungedruckt(o->BMK(), true);
                }
                // Where its name would stand stays free all the same: right beside its symbol a
                // branch's name along its row would read as this load's name.
                if (PapierLabels *labels = PapierLabels::SymbolAufzeichnung(this)) {
                    const QFontMetricsF fm(dc.font(), dc.device());
                    double breite = fm.horizontalAdvance(KurzName(o->Name()).simplified());
                    if (m_blnLabelBMK)
                        breite = std::max(breite, fm.horizontalAdvance(o->BMK().simplified()));
                    breite = std::min(breite, 5.0 * R);
                    if (breite > 0) {
                        const double xs = Ganz(SelectionX(fx + 1.1f * R)) - m_lngXLeft;
                        const double ys = Ganz(SelectionY(fy)) - m_lngYTop;
                        labels->Belegen(QRectF(xs, ys, breite, R));
                    }
                }
            }
        }
        if (imStueck(fx + R, fy)) {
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
            // At a branch's end its name stands in that branch's row.
            PapierLabels *papier = PapierLabels::Von(this);
            const auto vorher = papier ? papier->Zeile(r.zeile, r.zeilenZweig) : std::pair<QRectF, qint32>();
            DrawLabelLeft(SelectionX(xText), SelectionY(yText), KurzName(o->Name()), dc, kLabelFarbe, maxBreite);
            if (papier)
                papier->Zeile(vorher.first, vorher.second);
            if (blnPrint && m_blnLabelBMK) {
                const QString bmk = o->BMK();
                if (!bmk.trimmed().isEmpty()) {
                    const bool vorher = papier && papier->Kennzeichen(true);
                    const auto zeileVorher = papier ? papier->Zeile(r.zeile, r.zeilenZweig) : std::pair<QRectF, qint32>();
                    DrawLabelLeft(SelectionX(xText), SelectionY(fy + static_cast<float>(Ganz(2.0 * R / 3.0))),
                                  bmk, dc, kLabelFarbe, maxBreite);
                    if (papier) {
                        papier->Zeile(zeileVorher.first, zeileVorher.second);
                        papier->Kennzeichen(vorher);
                    }
                }
            }
        }
        return fertig(yCur);
    }

    case KlassenID::Verteilung: {
        const float fx = static_cast<float>(x);
        if (r.zeilenZweig > 0 && AlsVerteilung(*o, "isEndknoten").isEndknoten())
            zeileZeigt(fx, fy);
        // The label stands in the top of the board's own first cell, above its line: placed above
        // the cell it would sit on the row above, which after a re-layout can be another board's
        // output.
        const float yLabel = fy + R / 8.0f;
        if (imStueck(fx, fy) && labelSichtbar(SelectionX(fx), SelectionY(yLabel))) {
            const QString label =
                blnPrint ? (m_blnLabelVerteiler ? KnotenLabel(*o) : QString()) : VerteilerLabel(*o);
            // Where its own room holds it nowhere whole, its name may reach right up to the end of the
            // section.
            const double ende = static_cast<double>(m_lngAusschnittErsteSpalte + m_ausschnitt.SpaltenGesamt) * R;
            if (!label.isEmpty()) {
                std::vector<qint32> aus, kl;
                kxpdiagramm::LabelUmfeld umfeld;
                umfeld.darunter = o->Get_ConnectionsOUT(aus, kl) ? darunter(fx, aus.size()) : QRectF();
                // An end node (no branch leaves it) stands in the row of the branch it ends: its
                // name keeps to that row. A board's name stands beside its bar.
                PapierLabels *papier = PapierLabels::Von(this);
                // A board's name keeps to its board's rows: its first row, its feeder's, its outputs'.
                const bool endknoten = r.zeilenZweig > 0 && AlsVerteilung(*o, "isEndknoten").isEndknoten();
                const auto vorher = papier ? papier->Zeile(r.zeile, r.zeilenZweig) : std::pair<QRectF, qint32>();
                // The rows of the boards it feeds are of its tree, not another board's.
                const auto abgaengeVorher =
                    papier && !endknoten ? papier->Abgaenge(aus, TeilbaumZweigeVon(*this, *o, aus))
                                         : std::pair<std::optional<std::vector<qint32>>, std::vector<qint32>>();
                DrawLabelCenter(SelectionX(fx), SelectionY(yLabel), label, dc, true, kLabelFarbe, 1,
                                blnPrint ? static_cast<float>(std::max(0.0, ende - fx)) : 0.0f, &umfeld);
                if (papier) {
                    papier->Zeile(vorher.first, vorher.second);
                    if (!endknoten)
                        papier->Abgaenge(abgaengeVorher.first, abgaengeVorher.second);
                }
            }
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
    kind.zeile = zeile;
    kind.zeilenZweig = zeilenZweig;
    return DiagrammWeiter::Kette;
}

clsNetz::DiagrammWeiter clsNetz::DrawNet_Abgaenge(clsNetzElement &o, DiagrammRahmen &r, bool ausKind,
                                                  float &ergebnis, QPainter &dc, bool blnPrint, DiagrammRahmen &kind)
{
    const float zelle = Zellgroesse();
    TeilbaumZeilen *teilbaeume = g_teilbaeume && g_teilbaeume->netz == this ? g_teilbaeume : nullptr;
    const auto imStueck = [this](float cx, float cy) {
        return ZelleNotiert(this, IsInSelection(cx, cy), cx, cy, RectL());
    };
    // A board whose first cell, where its name stands, lies above the section while its bar comes
    // down into it: the section shows it in part and its name is not drawn; the output names it.
    const auto balkenImStueck = [&]() {
        if (!blnPrint || !m_blnLabelVerteiler || !teilbaeume || kxp::Int(static_cast<double>(r.y) / RectL()) >= teilbaeume->ersteZeile)
            return;
        if (PapierLabels *papier = PapierLabels::Von(this))
            papier->Ungedruckt(KnotenLabel(o));
    };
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
            if (i > 1 && teilbaeume && !teilbaeume->fehler && r.yPrev >= teilbaeume->yBis) {
                // All that is left of the board, its bar on down from the last output's line and
                // its further outputs with their subtrees, lies below the piece: it ends with the
                // result an earlier walk found.
                const auto it = teilbaeume->enden.find(o.ID());
                if (it != teilbaeume->enden.end() && it->second.first == r.y) {
                    ergebnis = it->second.second;
                    return DiagrammWeiter::Fertig;
                }
            }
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
                    if (teilbaeume && !teilbaeume->ganzerBaum && r.yPrev >= teilbaeume->yBis + zelle)
                        break;
                    if (imStueck(fx, r.yPrev) && ZelleAufBlatt(fx, r.yPrev, dc, true)) {
                        balkenImStueck();
                        o.DrawMetafile(-1, dc, SelectionX(fx), SelectionY(r.yPrev));
                        // The bar going down: no name crosses it.
                        if (PapierLabels *labels = PapierLabels::SymbolAufzeichnung(this))
                            labels->TinteBelegen(o, Ganz(SelectionX(fx)) - m_lngXLeft,
                                                 Ganz(SelectionY(r.yPrev)) - m_lngYTop, Raster());
                    }
                }
            }
            if (imStueck(fx, r.yCur) && ZelleAufBlatt(fx, r.yCur, dc, true)) {
                balkenImStueck();
                o.DrawMetafile(static_cast<short>(i), dc, SelectionX(fx), SelectionY(r.yCur));
                if (PapierLabels *labels = PapierLabels::SymbolAufzeichnung(this)) {
                    // The output's number stands below the line, right of the bar; the bar's and
                    // the line's strokes are taken with it.
                    const qint32 R = Raster();
                    const double xs = Ganz(SelectionX(fx)) - m_lngXLeft, ys = Ganz(SelectionY(r.yCur)) - m_lngYTop;
                    labels->Belegen(QRectF(xs + R / 2.0, ys + R / 2.0, R / 2.0, 0.35 * R));
                    labels->TinteBelegen(o, xs, ys, R);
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
                // The load at an end node's first output stands in the row of the branch it ends.
                if (i == 1 && r.zeilenZweig > 0 && AlsVerteilung(o, "isEndknoten").isEndknoten()) {
                    kind.zeile = r.zeile;
                    kind.zeilenZweig = r.zeilenZweig;
                }
                return DiagrammWeiter::Kind;
            }
        }
        if (!uebersprungen) {
            ergebnis = r.yCur;
            if (teilbaeume)
                teilbaeume->enden.try_emplace(o.ID(), r.y, ergebnis);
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
    // The labels that found no place at their elements and those of elements the area shows only
    // in part, each named to the user after the output with its reason.
    std::vector<kxpdiagramm::FehlendesLabel> weggelassen, nurZumTeil;
    // Only a printed sheet or a PDF page has a number, in its title block.
    const QString ziel0 = strZiel.toUpper();
    const bool blattMitNummer = ziel0 == QStringLiteral("PRINTER") || ziel0 == QStringLiteral("PDF_FILE");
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
        teilbaeume.ersteZeile = lngRowMin;
        g_teilbaeume = &teilbaeume;
        // The paper the labels stand on, in pixels of the section (60 a cell): the sheet inside
        // its frame without the title block; the drawing of a file or the clipboard, as where the
        // sheet is not known: the section lying 0.2 cells right and 0.5 cells down in a drawing
        // one cell wider and higher.
        QRectF papier(-12, -30, (cols + 1) * 60.0, (rows + 1) * 60.0);
        std::vector<QRectF> gesperrt;
        if (drucker || pdf) {
            QRectF rahmen, feld;
            if (m_oNetzWMF->BlattFlaechen(pdf, sngX0, sngY0, zelleB, zelleB, 0.2f, 0.5f, rahmen, feld)) {
                const auto inPixel = [&](const QRectF &mm) {
                    return QRectF(mm.left() * 60 / zelleB, mm.top() * 60 / zelleH, mm.width() * 60 / zelleB,
                                  mm.height() * 60 / zelleH);
                };
                papier = inPixel(rahmen);
                gesperrt.push_back(inPixel(feld));
            }
        }
        PapierAbschnitt abschnitt(this);
        abschnitt.Papier(papier, gesperrt);
        {
            // The names each element of the plan prints, by kind, as the walk hands them.
            QStringList verteiler, zweige, lasten, kennzeichen;
            std::vector<qint32> plaetze;
            for (const auto &o : colObjects) {
                if (!o)
                    continue;
                switch (o->ClassID()) {
                case KlassenID::Verteilung:
                    verteiler << KnotenLabel(*o);
                    break;
                case KlassenID::Zweig:
                    zweige << o->Name();
                    o->Get_ZweigObjects(plaetze);
                    for (const qint32 g : plaetze)
                        if (const clsNetzElement *d = g > 0 ? colObjects.Find(g) : nullptr;
                            d && d->ClassID() != KlassenID::Leitung && !d->BMK().trimmed().isEmpty())
                            kennzeichen << d->BMK();
                    break;
                case KlassenID::Verbraucher:
                    lasten << KurzName(o->Name());
                    if (!o->BMK().trimmed().isEmpty())
                        kennzeichen << o->BMK();
                    break;
                default:
                    break;
                }
            }
            abschnitt.PlanNamen(verteiler, zweige, lasten, kennzeichen);
        }
        // The cells c0.., r0.. (nSpalten x nZeilen) as the piece being drawn: its place in the section
        // and its size.
        const auto bereichSetzen = [&](qint32 c0, qint32 r0, qint32 nSpalten, qint32 nZeilen) {
            m_lngZielBreite = nSpalten * 60;
            m_lngZielHoehe = nZeilen * 60;
            m_lngXLeft = 0;
            m_lngYTop = 0;
            SetzeAusschnitt(c0, c0 + nSpalten - 1, r0, r0 + nZeilen - 1, cols);
            teilbaeume.yVon = static_cast<double>(r0) * 60;
            teilbaeume.yBis = static_cast<double>(r0 + nZeilen) * 60;
            abschnitt.Stueck(QRectF((c0 - lngColMin) * 60.0, (r0 - lngRowMin) * 60.0, m_lngZielBreite, m_lngZielHoehe));
        };
        try {
            // The first pass records where the symbols put ink, in blocks as large as the drawing
            // sheet on which the elements draw (1600 x 1200 pixels).
            abschnitt.Vorlauf(true);
            teilbaeume.aufzeichnen = true;
            teilbaeume.ganzerBaum = true;
            for (qint32 r = 0; r < rows; r += 20)
                for (qint32 c = 0; c < cols; c += 26) {
                    const qint32 nSpalten = std::min<qint32>(26, cols - c), nZeilen = std::min<qint32>(20, rows - r);
                    bereichSetzen(lngColMin + c, lngRowMin + r, nSpalten, nZeilen);
                    // After the first walk a block without a cell to draw in is left out.
                    if (!teilbaeume.ganzerBaum && teilbaeume.Leer(lngColMin + c, lngRowMin + r, nSpalten, nZeilen))
                        continue;
                    clsNetzBildAufzeichnung vor(nSpalten * 60, nZeilen * 60);
                    QPainter dc(&vor);
                    SetzeIsPrintmodus(true);
                    DrawNet_Next(60, 60, m_oRoot->ID(), dc, true);
                    if (teilbaeume.ganzerBaum) {
                        teilbaeume.ganzerBaum = false;
                        teilbaeume.aufzeichnen = false;
                        std::sort(teilbaeume.zellen.begin(), teilbaeume.zellen.end());
                        teilbaeume.zellen.erase(std::unique(teilbaeume.zellen.begin(), teilbaeume.zellen.end()),
                                                teilbaeume.zellen.end());
                        teilbaeume.vollstaendig = true;
                    }
                }
            abschnitt.Vorlauf(false);
        } catch (const std::exception &) {
            teilbaeume.aufzeichnen = false;
            teilbaeume.ganzerBaum = false;
            teilbaeume.vollstaendig = false;
            // Without it every piece records its own symbols.
            abschnitt.Aufgeben();
        }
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
                    const qint32 c0 = lngColMin + j * spaltenJeStueck;
                    const qint32 r0 = lngRowMin + i * zeilenJeStueck;
                    bereichSetzen(c0, r0, stueckSpalten, stueckZeilen);
                    if (!m_oNetzWMF->WMFCreate(stueckSpalten * 60, stueckZeilen * 60, false, 60, nullptr)) {
                        ok = false;
                        break;
                    }
                    m_oNetzWMF->SetFont(12, true);
                    SetzeIsPrintmodus(true);
                    // A piece without a cell to draw in stays blank without walking the tree.
                    QPainter *dc = m_oNetzWMF->hdc();
                    if (dc && !teilbaeume.Leer(c0, r0, stueckSpalten, stueckZeilen))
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
            if (ok) {
                weggelassen = abschnitt.Weggelassen();
                nurZumTeil = abschnitt.NurZumTeil();
            }
        } catch (const std::exception &) {
            ergebnis = false;
        }
        g_teilbaeume = nullptr;
        abschnitt.Aufgeben();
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
    if (!weggelassen.empty() || !nurZumTeil.empty()) {
        // One message, each list under its own reason, each label by its kind and the board it
        // hangs at, alike ones counted on one line (FehlendeLabelsZeilen). The sheet is named by its
        // area's title; an area without one by the number its title block gives it. Texts scale
        // with the drawing, so a larger paper size gives them no more room: no advice.
        const QString titel = strBereichTitel.trimmed();
        const QString blatt = !titel.isEmpty() ? QStringLiteral("Auf dem Blatt \u201E%1\u201C").arg(titel)
                              : blattMitNummer && intPage > 0 ? QStringLiteral("Auf dem Blatt %1").arg(intPage)
                                                              : QStringLiteral("Auf dem Blatt");
        QStringList teile;
        if (!weggelassen.empty())
            teile << QStringLiteral("%1 fanden diese Bezeichnungen an ihrem Element keinen Platz, "
                                    "auch gekürzt nicht, und fehlen:\n\n%2")
                         .arg(blatt, kxpdiagramm::FehlendeLabelsZeilen(*this, weggelassen).join(QLatin1Char('\n')));
        // Labels the area's edge cuts off: their elements lie partly outside, no room is missing.
        if (!nurZumTeil.empty())
            teile << QStringLiteral("%1 zu Elementen, die der Bereich nur zum Teil zeigt, und fehlen:\n\n%2")
                         .arg(teile.isEmpty() ? blatt + QStringLiteral(" gehören diese Bezeichnungen")
                                              : QStringLiteral("Diese Bezeichnungen gehören"),
                              kxpdiagramm::FehlendeLabelsZeilen(*this, nurZumTeil).join(QLatin1Char('\n')));
        // A long message shows its lists in the box's field that scrolls.
        kxp::MsgBox(teile.join(QStringLiteral("\n\n")), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information,
                    kxp::AppTitel());
    }
    return ergebnis;
}
