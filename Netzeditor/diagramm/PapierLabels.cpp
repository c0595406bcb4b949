// The labels of the network drawings on paper: where each name, equipment identifier and rating
// stands (see PapierLabels.h). This file holds the piece: what the walks hand (PapierLabels'
// members), the section's first pass, and the steps of LabelsSetzen that run the passes of the
// order (PapierLabels_Reihenfolge.cpp) over the piece's labels and record what they placed.
#include "PapierLabels_Intern.h"

#include <QPainter>

namespace kxpdiagramm::papier {

// Gives the label its place; the labels that follow keep clear of it. It is drawn with the others
// once every label of the piece has its place (LabelsZeichnen).
void LabelZeichnen(Belegung &b, const WartendesLabel &l, const LabelPlatz &p, QPainter &)
{
    b.gesetzt.push_back({l, p});
    if (!p.teile.isEmpty())
        b.flaechen.push_back(p.box, l.element);
}

void LabelsZeichnen(const Belegung &b, QPainter &dc)
{
    for (const auto &[l, p] : b.gesetzt) {
        if (p.teile.isEmpty())
            continue;
        const QRectF &box = p.box;
        dc.save();
        dc.setFont(l.schrift);
        dc.setPen(l.farbe);
        dc.drawText(box.adjusted(-1, 0, 1, 0), (l.art == LabelArt::Links ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignTop,
                    p.teile.join(QLatin1Char('\n')));
        dc.restore();
    }
}

} // namespace kxpdiagramm::papier

using namespace kxpdiagramm;
using namespace kxpdiagramm::papier;

kxpdiagramm::PapierLabels::PapierLabels(const clsNetz *netz) : m_d(std::make_unique<Daten>())
{
    m_d->belegung.netz = netz;
    m_d->belegung.eigner = this;
    m_d->vorher = g_belegung;
    g_belegung = &m_d->belegung;
    if (const AbschnittBelegung *a = AbschnittVon(netz); a && !a->vorlauf) {
        // The first pass recorded the symbols of the whole section; what of it the piece needs it
        // takes once it places labels (AusDemAbschnitt): most pieces of a wide section place none.
        m_d->belegung.symbole = false;
        m_d->belegung.abschnittOffen = true;
    }
}

namespace kxpdiagramm::papier {
namespace {

// Of a list of the section's areas, by orte (each of them with its place in the list), those whose
// boxes meet umgebung, in the list's order: a piece asks for those in the rows around it, not for
// every area of the section.
std::vector<qint32> Nahe(const Flaechen &orte, const QRectF &umgebung)
{
    std::vector<qint32> nahe;
    orte.Abfrage(umgebung, [&](const QRectF &, qint32 i) { nahe.push_back(i); });
    std::sort(nahe.begin(), nahe.end());
    return nahe;
}

// The first pass recorded the symbols of the whole section, and the pieces put out before this one
// their labels. The piece takes what of these lies in its rows and in the rows around them as far
// as any of its searches can reach (a name stands no further than a cell from its element, on up
// to four lines; a name beneath its row at most a cell below its board's output), across the whole
// width of the section, in the piece's pixels.
void AusDemAbschnitt(Belegung &b, const AbschnittBelegung *a)
{
    b.abschnittOffen = false;
    if (a->papier)
        b.papier = a->papier->translated(-a->stueck.topLeft());
    for (const QRectF &f : a->gesperrt)
        b.gesperrt.push_back(f.translated(-a->stueck.topLeft()));
    const QRectF umgebung(-1e9, a->stueck.top() - kReichweite, 2e9, a->stueck.height() + 2 * kReichweite);
    a->belegt.Abfrage(umgebung, [&](const QRectF &f, qint32 e) {
        b.flaechen.push_back(f.translated(-a->stueck.topLeft()), e);
    });
    a->symbolTexte.Abfrage(umgebung, [&](const QRectF &f, qint32 e) {
        b.symbolTexte.push_back(f.translated(-a->stueck.topLeft()), e);
    });
    b.namen = a->namen;
    ++b.namenStand;
    b.masse.BreitenTeilen(&a->breiten);
    b.gezeichneteZeilenImAbschnitt = AbschnittsZeilen{&a->gezeichneteZeilen, &a->gezeichneteZeilenIndex, a->stueck.topLeft()};
    for (const qint32 i : Nahe(a->texteOrte, umgebung))
        if (const auto &[box, e] = a->texte[static_cast<size_t>(i)]; box.intersects(umgebung))
            b.fruehereTexte.emplace_back(box.translated(-a->stueck.topLeft()), e);
    for (const qint32 i : Nahe(a->zweigBaenderOrte, umgebung))
        if (const auto &[band, zweig] = a->zweigBaender[static_cast<size_t>(i)];
            band.intersects(umgebung) && !a->zweigeGesetzt.count(zweig))
            b.spaetereZweige.emplace_back(band.translated(-a->stueck.topLeft()), zweig);
    for (const auto &[raum, verteiler] : a->verteilerRaeume)
        if (raum.intersects(umgebung) && !a->verteilerGesetzt.count(verteiler))
            b.spaetereVerteiler.push_back(raum.translated(-a->stueck.topLeft()));
}

} // namespace
} // namespace kxpdiagramm::papier

kxpdiagramm::PapierLabels::~PapierLabels() { g_belegung = m_d->vorher; }

kxpdiagramm::PapierLabels *kxpdiagramm::PapierLabels::Von(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b ? b->eigner : nullptr;
}

void kxpdiagramm::PapierLabels::Belegen(const QRectF &r) { m_d->belegung.flaechen.push_back(r, m_d->belegung.element); }

qint32 kxpdiagramm::PapierLabels::Element(qint32 id)
{
    return std::exchange(m_d->belegung.element, id);
}

bool kxpdiagramm::PapierLabels::Kennzeichen(bool ja) { return std::exchange(m_d->belegung.kennzeichen, ja); }

std::pair<QRectF, qint32> kxpdiagramm::PapierLabels::Zeile(const QRectF &zellen, qint32 zweig)
{
    Belegung &b = m_d->belegung;
    return {std::exchange(b.zeile, zellen), std::exchange(b.zeilenZweig, zweig)};
}

std::pair<std::optional<std::vector<qint32>>, std::vector<qint32>>
kxpdiagramm::PapierLabels::Abgaenge(std::optional<std::vector<qint32>> zweige, std::vector<qint32> teilbaum)
{
    return {std::exchange(m_d->belegung.abgaenge, std::move(zweige)),
            std::exchange(m_d->belegung.teilbaum, std::move(teilbaum))};
}

void kxpdiagramm::PapierLabels::ZeileGezeichnet(const QRectF &zellen, qint32 zweig, bool aufDemBlatt)
{
    Belegung &b = m_d->belegung;
    if (AbschnittBelegung *a = AbschnittVon(b.netz)) {
        // A section's rows are those its first pass saw, in every piece.
        if (a->vorlauf && a->zeilenBekannt.insert(zweig).second)
            a->gezeichneteZeilen.emplace_back(zellen.translated(a->stueck.topLeft()), zweig);
        if (a->vorlauf && aufDemBlatt)
            a->zeilenAufDemBlatt.insert(zweig);
        return;
    }
    if (b.zeilenBekannt.insert(zweig).second)
        b.gezeichneteZeilen.emplace_back(zellen, zweig);
}

void kxpdiagramm::PapierLabels::Ungedruckt(const QString &text, bool kennzeichen)
{
    const Belegung &b = m_d->belegung;
    AbschnittBelegung *a = AbschnittVon(b.netz);
    const QString t = text.simplified();
    if (!a || a->vorlauf || t.isEmpty() || !a->ungedruckt.emplace(b.element, t).second)
        return;
    a->nurZumTeil.push_back({t, b.element, kennzeichen});
    if (LabelProtokoll *protokoll = LabelProtokoll::Aktiv())
        protokoll->Hinzu({b.element, text, {}, QRectF(), LabelRegel::Weggelassen});
}

void kxpdiagramm::PapierLabels::Teil(qint32 teil, qint32 ganzes) { m_d->belegung.teilVon[teil] = ganzes; }

void kxpdiagramm::PapierLabels::Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt)
{
    m_d->belegung.papier = papier;
    m_d->belegung.gesperrt = gesperrt;
}

namespace {

// Where the rows of the labels' branches end (pixels of the piece, plus links): at the right edge
// of the end node or load at a branch's end whose name stands in its row (WartendesLabel::zeile).
// The eye follows a row's line up to there.
void ZeilenEnden(const std::vector<WartendesLabel> &wartend, const std::vector<WartendesLabel> &verteiler, double R,
                 QPainter &dc, double links, std::unordered_map<qint32, double> &enden)
{
    for (const auto *liste : {&wartend, &verteiler})
        for (const WartendesLabel &l : *liste) {
            if (l.zeilenZweig < 0 || !l.zellen.isEmpty() || l.balkenZeilen)
                continue;
            const double rechts =
                BenanntesElement(l, R, QFontMetricsF(l.schrift, dc.device()).lineSpacing()).right() + links;
            auto [e, neu] = enden.emplace(l.zeilenZweig, rechts);
            if (!neu)
                e->second = std::max(e->second, rechts);
        }
}

// Where a load's name wants to stand: at its anchor, on one line where its room is wide enough,
// else on the lines it wraps onto there.
QRectF LastNamenRaum(const WartendesLabel &l, const QFontMetricsF &fm)
{
    const double breite = std::max(1.0, l.rechts - l.anker), lang = fm.horizontalAdvance(l.text.simplified());
    const int zeilen = lang <= breite ? 1 : std::clamp(static_cast<int>(std::ceil(lang / breite)), 1, l.zeilen);
    return QRectF(l.anker, l.oben, std::min(lang, breite), zeilen * fm.lineSpacing());
}

// A walk that passes the same place twice (a board drawn once for each of its outputs) asks for
// the same label again: it is put on paper once.
void Einreihen(const Belegung &b, std::vector<WartendesLabel> &liste, WartendesLabel l)
{
    l.element = b.element;
    l.kennzeichen = b.kennzeichen;
    // A branch's name stands in its own row; the other names and the identifiers in the row the walk
    // gives (PapierLabels::Zeile).
    if (!l.zellen.isEmpty()) {
        l.zeile = l.zellen;
        l.zeilenZweig = l.element;
    } else {
        l.zeile = l.balkenZeilen ? l.zeile | b.zeile : b.zeile;
        l.zeilenZweig = b.zeilenZweig;
    }
    for (const WartendesLabel &w : liste)
        if (w.art == l.art && w.anker == l.anker && w.oben == l.oben && w.text == l.text)
            return;
    liste.push_back(std::move(l));
}

} // namespace

void kxpdiagramm::PapierLabels::VerteilerLabel(double xs, double oben, double R, const QString &text,
                                               const QFont &schrift, const QColor &farbe, double bisRechts,
                                               const QRectF &darunter, std::optional<double> obenFrei)
{
    // Up to three lines over the bar, from one cell left of the board's cell into its first output's;
    // where that holds it nowhere whole, on to the right up to bisRechts.
    std::vector<std::pair<double, double>> weitere;
    if (bisRechts > xs + 1.75 * R)
        weitere.emplace_back(xs - R, bisRechts);
    WartendesLabel l{LabelArt::Verteiler, xs + R / 2.0, oben, xs - R, xs + 1.75 * R, 3, std::move(weitere), 0, text,
                     schrift, farbe};
    l.darunter = darunter;
    l.obenFrei = obenFrei;
    // Beside its bar in its board's rows: its first row's line runs through the middle of its cell.
    if (const auto &abgaenge = m_d->belegung.abgaenge) {
        l.balkenZeilen = true;
        l.abgaenge = *abgaenge;
        l.teilbaum = m_d->belegung.teilbaum;
        l.zeile = QRectF(xs, oben - R / 8.0, R, R);
    }
    Einreihen(m_d->belegung, m_d->belegung.verteiler, std::move(l));
}

void kxpdiagramm::PapierLabels::MittigesLabel(double mitte, double oben, double links, double rechts, int zeilen,
                                              const QString &text, const QFont &schrift, const QColor &farbe,
                                              std::vector<std::pair<double, double>> weitere, size_t eigene,
                                              const QRectF &zellen, const QRectF &darunter,
                                              const QString &lastAmEnde, double durchBis, bool zeileFrei,
                                              bool lastAbgeschnitten)
{
    WartendesLabel l{LabelArt::Mitte, mitte, oben, links, rechts, zeilen, std::move(weitere), eigene, text, schrift,
                     farbe, zellen};
    l.darunter = darunter;
    l.lastAmEnde = lastAmEnde;
    l.durchBis = durchBis;
    l.zeileFrei = zeileFrei && !zellen.isEmpty();
    l.lastAbgeschnitten = lastAbgeschnitten && !zellen.isEmpty();
    Einreihen(m_d->belegung, m_d->belegung.wartend, std::move(l));
}

void kxpdiagramm::PapierLabels::LinkesLabel(double xs, double oben, double rechts, int zeilen, const QString &text,
                                            const QFont &schrift, const QColor &farbe)
{
    Einreihen(m_d->belegung, m_d->belegung.wartend, {LabelArt::Links, xs, oben, xs, rechts, zeilen, {}, 0, text, schrift, farbe});
}

namespace {

// The section's first pass: the piece records where its symbols put ink and what its labels need
// to know of the whole section (the names of each kind, the branches' bands, where the rows end,
// the loads' names, the rooms of the boards' names reaching wider); it places no label.
void VorlaufAufzeichnen(Belegung &b, AbschnittBelegung &a, double R, QPainter &dc)
{
    for (size_t i = 0; i < b.flaechen.size(); ++i)
        a.Hinzu(b.flaechen[i].translated(a.stueck.topLeft()), b.flaechen.Element(i));
    for (size_t i = 0; i < b.symbolTexte.size(); ++i)
        a.symbolTexte.push_back(b.symbolTexte[i].translated(a.stueck.topLeft()), b.symbolTexte.Element(i));
    for (auto *liste : {&b.wartend, &b.verteiler})
        for (const WartendesLabel &l : *liste) {
            if (!a.planNamen && NameSeinerArt(l))
                a.namen[static_cast<int>(ArtDesNamens(l))].push_back(Eingereiht(l.text));
            if (!l.zellen.isEmpty())
                a.zweigBaender.emplace_back(l.zellen.adjusted(0, -0.75 * R, 0, 0).translated(a.stueck.topLeft()),
                                            l.element);
        }
    ZeilenEnden(b.wartend, b.verteiler, R, dc, a.stueck.left(), a.zeilenEnden);
    for (const WartendesLabel &l : b.wartend)
        if (LastName(l) && !l.text.simplified().isEmpty()) {
            WartendesLabel m = l;
            m.anker += a.stueck.left();
            m.links += a.stueck.left();
            m.rechts += a.stueck.left();
            m.oben += a.stueck.top();
            a.lastNamen.push_back(std::move(m));
        }
    // A board's name that its own room holds on one line needs no room beyond it.
    for (const WartendesLabel &l : b.verteiler) {
        const QFontMetricsF fm(l.schrift, dc.device());
        if (l.weitere.empty() || fm.horizontalAdvance(l.text.simplified()) <= l.rechts - l.links)
            continue;
        const double zeile = fm.lineSpacing();
        a.verteilerRaeume.emplace_back(
            QRectF(QPointF(l.links, l.oben - zeile), QPointF(l.rechts, l.oben + zeile)).translated(a.stueck.topLeft()),
            l.element);
    }
    b.wartend.clear();
    b.verteiler.clear();
}

// Each label's measures on the piece: where its element stands and its type; the names of each kind
// on the sheet its name is told from where it must be shortened (KennungVon; a piece put out on
// its own tells its names from its own names of their kinds).
void Vermessen(Belegung &b, bool imAbschnitt, std::vector<WartendesLabel> &wartend,
               std::vector<WartendesLabel> &verteiler, double R, QPainter &dc)
{
    if (!imAbschnitt) {
        for (auto *liste : {&wartend, &verteiler})
            for (const WartendesLabel &l : *liste)
                if (NameSeinerArt(l))
                    b.namen[static_cast<int>(ArtDesNamens(l))].push_back(Eingereiht(l.text));
        ++b.namenStand;
        b.kennungen.clear();
    }
    for (auto *liste : {&wartend, &verteiler})
        for (WartendesLabel &l : *liste) {
            l.elementBox = BenanntesElement(l, R, QFontMetricsF(l.schrift, dc.device()).lineSpacing());
            // The type as measured on this paper (its resolution with it).
            l.schriftSchluessel = l.schrift.key() + QStringLiteral("@%1x%2").arg(dc.device()->logicalDpiX()).arg(dc.device()->logicalDpiY());
            l.schriftGroesse = l.schrift.pixelSize() > 0 ? l.schrift.pixelSize()
                                                         : l.schrift.pointSizeF() * dc.device()->logicalDpiY() / 72.0;
            l.namensArt = static_cast<int>(ArtDesNamens(l));
        }
}

// Every branch's row on the piece (the section's, else the piece's own), up to the end node or
// load at its end.
void ZweigZeilenFinden(Belegung &b, const AbschnittBelegung *a, const std::vector<WartendesLabel> &wartend,
                       const std::vector<WartendesLabel> &verteiler, double R, QPainter &dc)
{
    b.zweigZellen.clear();
    b.zweigZellenIndex.Vergessen();
    if (a) {
        // The section's: each its band lowered by three quarters of a cell at its top, to its end.
        b.zweigZellenImAbschnitt =
            AbschnittsZeilen{&a->zeilenBaender, &a->zeilenBaenderIndex, a->stueck.topLeft(), true, 0.75 * R, &a->zeilenEnden};
        return;
    }
    std::unordered_map<qint32, double> enden;
    for (const WartendesLabel &l : wartend)
        if (!l.zellen.isEmpty())
            b.zweigZellen.emplace_back(l.zellen, l.element);
    ZeilenEnden(wartend, verteiler, R, dc, 0, enden);
    for (auto &[z, zweig] : b.zweigZellen)
        if (const auto e = enden.find(zweig); e != enden.end())
            z.setRight(std::max(z.right(), e->second));
}

// No board's name takes the band of a branch whose name a later piece places. The band of a
// branch that is not one of the board's outputs reaches only as high as that branch's name can
// stand in its row (InEigenerZeile: its middle at most half a cell above its line, on up to three
// lines) and twice the leading above it: higher up lie the rows above it (another board's last
// rows, beside whose bar that board's name stands whole in its rows), where a board's name takes
// nothing that name could take.
void SpaetereZweigeMeiden(const Belegung &b, const std::unordered_set<qint32> &eigeneZweige,
                          std::vector<WartendesLabel> &verteiler, double R, QPainter &dc)
{
    for (WartendesLabel &l : verteiler) {
        const double ls = QFontMetricsF(l.schrift, dc.device()).lineSpacing();
        const double hoch = R / 2 + 1.5 * ls + 2 * (ls - l.schriftGroesse);
        for (const auto &[band, zweig] : b.spaetereZweige) {
            if (eigeneZweige.count(zweig))
                continue;
            QRectF r = band;
            if (std::find(l.abgaenge.begin(), l.abgaenge.end(), zweig) == l.abgaenge.end())
                r.setTop(std::max(band.top(), band.bottom() - R / 2 - hoch));
            l.meiden.push_back(r);
        }
    }
}

// A load whose name this piece places stands in its row as within any piece; the branches' names
// keep clear of the rooms of the loads' names that later pieces place (measured in the type of
// this piece's names: the first pass draws in another).
void SpaetereLastenMeiden(Belegung &b, const AbschnittBelegung *a, const std::unordered_set<qint32> &eigeneLasten,
                          std::vector<WartendesLabel> &wartend, QPainter &dc)
{
    b.spaetereLasten.clear();
    if (a && !wartend.empty()) {
        const QFontMetricsF fm(wartend.front().schrift, dc.device());
        auto l = std::lower_bound(a->lastNamen.begin(), a->lastNamen.end(), a->stueck.top() - 2 * kReichweite,
                                  [](const WartendesLabel &x, double oben) { return x.oben < oben; });
        for (; l != a->lastNamen.end() && l->oben <= a->stueck.bottom() + kReichweite; ++l)
            if (!a->lastenGesetzt.count(l->element) && !eigeneLasten.count(l->element))
                b.spaetereLasten.push_back(LastNamenRaum(*l, fm).translated(-a->stueck.topLeft()));
    }
    for (WartendesLabel &l : wartend)
        if (!l.zellen.isEmpty())
            l.meiden.insert(l.meiden.end(), b.spaetereLasten.begin(), b.spaetereLasten.end());
}

// The runs of the piece's placement. No board's name stands over a branch's devices while that
// branch's name is not whole there: where a run ends so, the board's name keeps clear of those
// cells (and of the band above them in which the branch's name stands) in the next run. Each run
// can only add such areas, so the runs end; a few are enough for the boards at the ends of a
// piece's branches. What the boards' names do not count for is placed once for every run.
void Laeufe(Belegung &b, size_t vorher, std::vector<WartendesLabel> wartend, std::vector<WartendesLabel> &verteiler,
            double R, QPainter &dc)
{
    for (size_t i = 0; i < verteiler.size(); ++i)
        verteiler[i].verteilerNr = static_cast<int>(i);
    b.flaechen.resize(vorher);
    b.vorbehalte.clear();
    b.gesetzt.clear();
    const std::vector<WartendesLabel> zurueck = ErsteLabels(b, std::move(wartend), R, dc);
    const size_t nachErsten = b.flaechen.size();
    const auto gesetzt = b.gesetzt;
    for (int lauf = 0; lauf < 4; ++lauf) {
        b.flaechen.resize(nachErsten);
        b.vorbehalte.clear();
        b.gesetzt = gesetzt;
        LabelsPlatzieren(b, zurueck, verteiler, R, dc);
        bool neu = false;
        for (const auto &[v, vp] : b.gesetzt) {
            if (v.verteilerNr < 0)
                continue;
            const QRectF &box = vp.box;
            for (const auto &[z, zp] : b.gesetzt) {
                if (z.zellen.isEmpty() || zp.ganz)
                    continue;
                const QRectF schutz = z.zellen.adjusted(0, -0.75 * R, 0, 0);
                if (!box.intersects(schutz))
                    continue;
                std::vector<QRectF> &meiden = verteiler[static_cast<size_t>(v.verteilerNr)].meiden;
                if (std::find(meiden.begin(), meiden.end(), schutz) == meiden.end()) {
                    meiden.push_back(schutz);
                    neu = true;
                }
            }
        }
        if (!neu)
            break;
    }
}

// What the piece placed goes into the record (LabelProtokoll) and, within a section, into the
// section's record for the pieces after it.
void Festhalten(const Belegung &b, AbschnittBelegung *a, size_t vorher, const std::unordered_set<qint32> &eigeneZweige,
                const std::vector<WartendesLabel> &verteiler, const std::unordered_set<qint32> &eigeneLasten)
{
    if (LabelProtokoll *protokoll = LabelProtokoll::Aktiv()) {
        const QPointF versatz = a ? a->stueck.topLeft() : QPointF();
        for (const auto &[l, p] : b.gesetzt)
            protokoll->Hinzu({l.element, l.text, p.teile, p.box.translated(versatz), p.regel});
    }
    if (!a)
        return;
    for (const auto &[l, p] : b.gesetzt)
        if (p.regel == LabelRegel::Weggelassen)
            a->weggelassen.push_back({l.text.simplified(), l.element, l.kennzeichen});
    for (size_t i = vorher; i < b.flaechen.size(); ++i)
        a->Hinzu(b.flaechen[i].translated(a->stueck.topLeft()), b.flaechen.Element(i));
    a->zweigeGesetzt.insert(eigeneZweige.begin(), eigeneZweige.end());
    for (const WartendesLabel &l : verteiler)
        a->verteilerGesetzt.insert(l.element);
    a->lastenGesetzt.insert(eigeneLasten.begin(), eigeneLasten.end());
    for (const auto &[l, p] : b.gesetzt)
        if (!p.teile.isEmpty()) {
            a->texteOrte.push_back(p.box.translated(a->stueck.topLeft()), static_cast<qint32>(a->texte.size()));
            a->texte.emplace_back(p.box.translated(a->stueck.topLeft()), l.element);
        }
}

} // namespace

void kxpdiagramm::PapierLabels::LabelsSetzen(double R, QPainter &dc)
{
    // A label placed takes its room: the labels after it see it (LabelSetzen).
    Belegung &b = m_d->belegung;
    AbschnittBelegung *a = AbschnittVon(b.netz);
    if (a && a->vorlauf) {
        VorlaufAufzeichnen(b, *a, R, dc);
        return;
    }
    // A piece of a section with no label places nothing and adds nothing to the section's record.
    if (a && b.wartend.empty() && b.verteiler.empty())
        return;
    if (a && b.abschnittOffen)
        AusDemAbschnitt(b, a);
    const size_t vorher = b.flaechen.size();
    std::vector<WartendesLabel> wartend = std::move(b.wartend);
    std::vector<WartendesLabel> verteiler = std::move(b.verteiler);
    b.wartend.clear();
    b.verteiler.clear();
    Vermessen(b, a != nullptr, wartend, verteiler, R, dc);
    ZweigZeilenFinden(b, a, wartend, verteiler, R, dc);
    std::unordered_set<qint32> eigeneZweige, eigeneLasten;
    for (const WartendesLabel &l : wartend) {
        if (!l.zellen.isEmpty())
            eigeneZweige.insert(l.element);
        if (LastName(l))
            eigeneLasten.insert(l.element);
    }
    SpaetereZweigeMeiden(b, eigeneZweige, verteiler, R, dc);
    SpaetereLastenMeiden(b, a, eigeneLasten, wartend, dc);
    Laeufe(b, vorher, std::move(wartend), verteiler, R, dc);
    LabelsZeichnen(b, dc);
    Festhalten(b, a, vorher, eigeneZweige, verteiler, eigeneLasten);
    b.gesetzt.clear();
}

struct kxpdiagramm::PapierAbschnitt::Daten {
    AbschnittBelegung abschnitt;
};

kxpdiagramm::PapierAbschnitt::PapierAbschnitt(const clsNetz *netz) : m_d(std::make_unique<Daten>())
{
    m_d->abschnitt.netz = netz;
    g_abschnitt = &m_d->abschnitt;
}

kxpdiagramm::PapierAbschnitt::~PapierAbschnitt() { Aufgeben(); }

void kxpdiagramm::PapierAbschnitt::Aufgeben()
{
    if (g_abschnitt == &m_d->abschnitt)
        g_abschnitt = nullptr;
}

void kxpdiagramm::PapierAbschnitt::Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt)
{
    m_d->abschnitt.papier = papier;
    m_d->abschnitt.gesperrt = gesperrt;
}

void kxpdiagramm::PapierAbschnitt::Vorlauf(bool v)
{
    m_d->abschnitt.vorlauf = v;
    // Each piece looks up the loads' names and the branches' bands in the rows around it.
    if (!v) {
        std::stable_sort(m_d->abschnitt.lastNamen.begin(), m_d->abschnitt.lastNamen.end(),
                         [](const WartendesLabel &x, const WartendesLabel &y) { return x.oben < y.oben; });
        AbschnittBelegung &a = m_d->abschnitt;
        a.zweigBaenderOrte = Flaechen();
        for (size_t i = 0; i < a.zweigBaender.size(); ++i)
            a.zweigBaenderOrte.push_back(a.zweigBaender[i].first, static_cast<qint32>(i));
        a.zeilenBaender = a.zweigBaender;
        std::unordered_set<qint32> mitBand;
        for (const auto &[band, zweig] : a.zweigBaender)
            mitBand.insert(zweig);
        for (const auto &[zellen, zweig] : a.gezeichneteZeilen)
            if (!mitBand.count(zweig) && a.zeilenAufDemBlatt.count(zweig))
                a.zeilenBaender.emplace_back(zellen.adjusted(0, -0.75 * zellen.height(), 0, 0), zweig); // a row is a cell high
    }
}

const std::vector<kxpdiagramm::FehlendesLabel> &kxpdiagramm::PapierAbschnitt::Weggelassen() const { return m_d->abschnitt.weggelassen; }

const std::vector<kxpdiagramm::FehlendesLabel> &kxpdiagramm::PapierAbschnitt::NurZumTeil() const { return m_d->abschnitt.nurZumTeil; }

void kxpdiagramm::PapierAbschnitt::Stueck(const QRectF &stueck) { m_d->abschnitt.stueck = stueck; }

void kxpdiagramm::PapierAbschnitt::PlanNamen(const QStringList &verteiler, const QStringList &zweige,
                                             const QStringList &lasten, const QStringList &kennzeichen)
{
    auto &namen = m_d->abschnitt.namen;
    namen.clear();
    const auto eintragen = [&](NamensArt art, const QStringList &liste) {
        QStringList &n = namen[static_cast<int>(art)];
        for (const QString &t : liste) {
            WartendesLabel l;
            l.art = art == NamensArt::Verteiler ? LabelArt::Verteiler : LabelArt::Links;
            l.text = t;
            if (NameSeinerArt(l))
                n << Eingereiht(t);
        }
    };
    eintragen(NamensArt::Verteiler, verteiler);
    eintragen(NamensArt::Zweig, zweige);
    eintragen(NamensArt::Last, lasten);
    eintragen(NamensArt::Kennzeichen, kennzeichen);
    m_d->abschnitt.planNamen = true;
}

bool kxpdiagramm::PapierAbschnitt::ImVorlauf(const clsNetz *netz)
{
    const AbschnittBelegung *a = AbschnittVon(netz);
    return a && a->vorlauf;
}
