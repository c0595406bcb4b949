// The searches of a label's rooms: the free stretches of a band (FreieStrecken), its place in its
// own room and in its wider rooms (PlatzSuchen, ImEigenenRaum, GanzImWeiterenRaum), beneath its row
// (GanzUnterDemKnoten), shortened at its line or around its element (NotPlatz, LetzterPlatz), and
// the gaps a name keeps from the other texts (MitAbstand).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

// What may lie across the bands of one search, gathered once in order of their left edges: the
// record's areas around the bands (each counts for a band only where it meets what the band asks
// the record for) and the other areas FreieStrecken keeps clear of, only those near the bands
// (the held places, the title block and what the label keeps clear of lie anywhere on the piece:
// a long chain of boards holds hundreds of them, of which a band meets a few). A search tries
// dozens of bands over the same few cells; each takes from these what it would have asked for,
// already in order.
class Streifen {
public:
    Streifen(const Belegung &b, const std::vector<QRectF> &meiden, const QRectF &bereich) : m_bereich(bereich)
    {
        const auto nimm = [&](const QRectF &f, bool ausDemRecord, qint32 element) {
            const Flaeche a{f.left(), f.top(), f.right(), f.bottom(), ausDemRecord, element};
            if (ausDemRecord || a.Nahe(bereich))
                m_r.push_back(a);
        };
        b.flaechen.Abfrage(bereich, [&](const QRectF &f, qint32 e) { nimm(f, true, e); });
        for (const QRectF &f : b.vorbehalte)
            if (!f.isEmpty())
                nimm(f, false, -1);
        for (const auto *v : {&meiden, &b.gesperrt})
            for (const QRectF &f : *v)
                nimm(f, false, -1);
        std::stable_sort(m_r.begin(), m_r.end(), [](const Flaeche &x, const Flaeche &y) {
            return std::pair(x.links, x.rechts) < std::pair(y.links, y.rechts);
        });
    }
    // Calls f(left, top, right, bottom, element) for every area of the record meeting frage (edges
    // touching count, as Flaechen::Abfrage does) and every other area (element -1) near it, in
    // order of their left edges, where frage lies within what was gathered; false where it does
    // not. The areas FreieStrecken counts for a band reach within kLabelAbstand of it: they meet
    // its frage (the band widened by kLabelAbstand), so those of the others not near it count
    // for nothing.
    template <class F> bool Abfrage(const QRectF &frage, F &&f) const
    {
        if (!m_bereich.contains(frage))
            return false;
        const double l = frage.left(), o = frage.top(), r = frage.right(), u = frage.bottom();
        for (const Flaeche &a : m_r)
            if (a.ausDemRecord ? a.oben <= u && a.unten >= o && a.links <= r && a.rechts >= l : a.Nahe(frage))
                f(a.links, a.oben, a.rechts, a.unten, a.element);
        return true;
    }

private:
    // An area by its edges (as QRectF gives them) and the element whose ink or name it is.
    struct Flaeche {
        double links, oben, rechts, unten;
        bool ausDemRecord;
        qint32 element;
        // Whether it reaches within a pixel of q (a pixel's margin for the rounding of q's right
        // and bottom edges).
        bool Nahe(const QRectF &q) const
        {
            return oben <= q.bottom() + 1 && unten >= q.top() - 1 && links <= q.right() + 1 && rechts >= q.left() - 1;
        }
    };
    QRectF m_bereich;
    std::vector<Flaeche> m_r;
};

// The stretches of [links, rechts] that nothing taken covers in the band [oben, unten], kept
// kLabelAbstand clear of what lies beside, above or below it, and kEigenerAbstand of the ink of
// the element eigenes (none: -1) (streifen, where given, holds what the band may meet, gathered
// for the search it belongs to).
std::vector<std::pair<double, double>> FreieStrecken(const Belegung &b, double oben, double unten, double links,
                                                     double rechts, const std::vector<QRectF> &meiden,
                                                     const Streifen *streifen, qint32 eigenes)
{
    if (b.papier) {
        // Nothing beyond the paper's edge or over its frame line.
        const QRectF innen = b.papier->adjusted(kLabelAbstand, kLabelAbstand, -kLabelAbstand, -kLabelAbstand);
        if (oben < innen.top() || unten > innen.bottom())
            return {};
        links = std::max(links, innen.left());
        rechts = std::min(rechts, innen.right());
        if (rechts <= links)
            return {};
    }
    // The stretches taken, gathered anew for every band into the piece's one buffer.
    std::vector<std::pair<double, double>> &belegt = b.streckenPuffer;
    belegt.clear();
    const auto kanten = [&](double l, double o, double r, double u, qint32 e) {
        const double a = eigenes >= 0 && e == eigenes ? kEigenerAbstand : kLabelAbstand;
        if (u + a > oben && o - a < unten && r + a > links && l - a < rechts)
            belegt.emplace_back(l - a, r + a);
    };
    const auto pruefe = [&](const QRectF &f, qint32 e = -1) { kanten(f.left(), f.top(), f.right(), f.bottom(), e); };
    const QRectF frage(QPointF(links - kLabelAbstand, oben - kLabelAbstand),
                       QPointF(rechts + kLabelAbstand, unten + kLabelAbstand));
    if (!streifen || !streifen->Abfrage(frage, kanten)) {
        b.flaechen.Abfrage(frage, [&](const QRectF &f, qint32 e) { pruefe(f, e); });
        for (const QRectF &f : b.vorbehalte)
            if (!f.isEmpty())
                pruefe(f);
        for (const QRectF &f : meiden)
            pruefe(f);
        for (const QRectF &f : b.gesperrt)
            pruefe(f);
    }
    // From the gathered areas they come in order already (but for rounding).
    if (!std::is_sorted(belegt.begin(), belegt.end()))
        std::sort(belegt.begin(), belegt.end());
    std::vector<std::pair<double, double>> frei;
    frei.reserve(belegt.size() + 1);
    double x = links;
    for (const auto &[l, r] : belegt) {
        if (l > x)
            frei.emplace_back(x, std::min(l, rechts));
        x = std::max(x, r);
        if (x >= rechts)
            break;
    }
    if (x < rechts)
        frei.emplace_back(x, rechts);
    return frei;
}

namespace {

// The label's place in the free stretch [li, re] of the band whose top is oben (with nurGanz only
// where it stands there whole).
std::optional<LabelPlatz> PlatzIn(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double li,
                                  double re, double oben, int zeilen, const QString &ganz, bool nurGanz)
{
    LabelPlatz p;
    // The same name is fitted into stretches of the same width again and again (band after band):
    // each fit is made once per piece, to the whole pixel.
    if (nurGanz) {
        std::optional<QStringList> teile = GanzEingepasst(b, l, fm, ganz, std::floor(re - li), zeilen);
        if (!teile)
            return std::nullopt;
        p.teile = std::move(*teile);
        p.ganz = true;
    } else {
        p.teile = Eingepasst(b, l, fm, std::floor(re - li), zeilen);
        p.ganz = p.teile.join(QLatin1Char(' ')) == ganz;
    }
    const kxp::TextBreiteMessung messung = Messung(b, l.schriftSchluessel, fm);
    double breite = 0;
    for (const QString &t : p.teile)
        breite = std::max(breite, messung(t));
    const double hoehe = fm.lineSpacing() * static_cast<double>(p.teile.size());
    double x = 0;
    if (l.art == LabelArt::Links) {
        x = std::max(li, l.anker);
        p.weg = x - l.anker;
    } else {
        x = std::clamp(l.anker - breite / 2, li, std::max(li, re - breite));
        p.weg = std::abs(x + breite / 2 - l.anker);
    }
    // A board's label stands on its foot, the others hang from their top.
    const double y = l.art == LabelArt::Verteiler ? oben + zeilen * fm.lineSpacing() - hoehe : oben;
    p.box = QRectF(x, y, breite, hoehe);
    return p;
}

} // namespace

// The place of the label in its room clear of everything taken: whole where it fits whole, else
// the one that keeps the most of it (nothing when nothing of it fits; with nurGanz, nothing when
// it fits nowhere whole).
// Every place beyond the stretch around its anchor (and with amElement every place) stands at the
// label's own element (AmEigenenElement).
std::optional<LabelPlatz> PlatzSuchen(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                      const QString &ganz, bool nurGanz, bool amElement)
{
    const double ls = fm.lineSpacing();
    // Bands from where the label wants to stand up and down in steps of a 24th of a cell, up to
    // half a cell: the nearer one first, upwards before downwards.
    const double schritt = std::max(1.0, R / 24.0);
    // A label of several lines may go up further, as long as its last line stays within the
    // bands a one-line label may take.
    const int mehrHoch =
        l.art == LabelArt::Verteiler ? 0 : static_cast<int>(std::ceil((std::max(1, l.zeilen) - 1) * ls / schritt));
    // A load's identifier, under its name, may go up to the top of its row, above its name, where
    // under a name of two lines it would stand as near the next row as its own (it keeps to its
    // row: InEigenerZeile).
    const int lastKennung = l.art == LabelArt::Links && l.kennzeichen && !l.zeile.isEmpty() ? 12 : 0;
    const int hoechstensHoch = 12 + mehrHoch + lastKennung;
    std::vector<double> versatz{0};
    for (int i = 1; i <= hoechstensHoch; ++i) {
        versatz.push_back(-i * schritt);
        if (i <= 12)
            versatz.push_back(i * schritt);
    }
    const auto zuHoch = [&](double dy, int zeilen) {
        return l.art != LabelArt::Verteiler && dy < -((12 + lastKennung) * schritt + (zeilen - 1) * ls) - 1e-9;
    };
    const auto bandOben = [&](double dy, int zeilen) {
        return l.art == LabelArt::Verteiler ? l.oben + ls - zeilen * ls + dy : l.oben + dy;
    };
    // A name that does not fit its whole room is shortened wherever it stands: then the place
    // that keeps the most of it is sought, and the search ends at a place that keeps as much as
    // the whole room does.
    const QString &schrift = l.schriftSchluessel;
    const bool ganzMoeglich = GanzEingepasst(b, l, fm, ganz, l.rechts - l.links, std::max(1, l.zeilen)).has_value();
    // A label may come nearer to its own element's ink (a device's identifier to its device, a
    // board's name to its bar) than to other ink.
    const qint32 eigenes = l.element;
    if (nurGanz && !ganzMoeglich)
        return std::nullopt;
    // A name its room holds nowhere whole takes the lines the room has free, its last shortened,
    // before a shorter form: the most of it on up to its lines.
    const int zeilenGekuerzt = std::max(1, l.zeilen);
    const qsizetype hoechstens =
        ganzMoeglich ? ganz.size() : Zeichen(Eingepasst(b, l, fm, l.rechts - l.links, zeilenGekuerzt));
    // A stretch narrower on all the lines together than the name's words holds it nowhere whole:
    // only a one-line place that may be shortened is fitted there (fitting text costs most).
    const double voll = Messung(b, schrift, fm)(ganz), leer = fm.horizontalAdvance(QLatin1Char(' '));
    std::optional<LabelPlatz> gewaehlt, notfall;
    qsizetype notfallZeichen = -1;
    const auto merkeNotfall = [&](const LabelPlatz &p) {
        if (const qsizetype n = Zeichen(p.teile); n > notfallZeichen) {
            notfallZeichen = n;
            notfall = p;
        }
    };
    const auto genug = [&] { return gewaehlt || (!ganzMoeglich && notfallZeichen + 1 >= hoechstens); };
    // First in the stretch around its anchor: across its room as the lines need, in the bands
    // from the nearest on. Only then beyond what lies between the anchor and a free stretch.
    // A board's label stands on as few lines as its bands allow: stacked higher it would take the
    // band of the names over the devices beside its bar.
    const int zeilenMax = ganzMoeglich ? std::max(1, l.zeilen) : zeilenGekuerzt;
    const bool wenigeZeilen = l.art == LabelArt::Verteiler;
    const int stufen = wenigeZeilen ? zeilenMax : 1;
    // The free stretches of each band, found once for both passes (around the anchor, beyond it).
    std::vector<std::optional<std::vector<std::pair<double, double>>>> strecken(versatz.size() *
                                                                               static_cast<size_t>(zeilenMax + 1));
    // What is taken across all of these bands, asked of the record once.
    std::optional<Streifen> streifen;
    const auto umher = [&]() -> const Streifen & {
        if (!streifen) {
            double oben = std::numeric_limits<double>::max(), unten = std::numeric_limits<double>::lowest();
            for (const double dy : versatz)
                for (int zeilen = 1; zeilen <= zeilenMax; ++zeilen) {
                    oben = std::min(oben, bandOben(dy, zeilen));
                    unten = std::max(unten, bandOben(dy, zeilen) + zeilen * ls);
                }
            streifen.emplace(b, l.meiden,
                             QRectF(QPointF(l.links - 2 * kLabelAbstand, oben - 2 * kLabelAbstand),
                                    QPointF(l.rechts + 2 * kLabelAbstand, unten + 2 * kLabelAbstand)));
        }
        return *streifen;
    };
    for (int stufe = 1; stufe <= stufen && !genug(); ++stufe) {
        const int zeilenVon = wenigeZeilen ? stufe : 1, zeilenBis = wenigeZeilen ? stufe : zeilenMax;
        for (int umweg = 0; umweg <= 1 && !genug(); ++umweg)
            for (size_t v = 0; v < versatz.size(); ++v) {
                const double dy = versatz[v];
                for (int zeilen = zeilenVon; zeilen <= zeilenBis && !genug(); ++zeilen) {
                    const double oben = bandOben(dy, zeilen);
                    if (zuHoch(dy, zeilen))
                        continue;
                    auto &frei = strecken[v * static_cast<size_t>(zeilenMax + 1) + static_cast<size_t>(zeilen)];
                    if (!frei)
                        frei = FreieStrecken(b, oben, oben + zeilen * ls, l.links, l.rechts, l.meiden, &umher(),
                                             eigenes);
                    std::optional<LabelPlatz> bester;
                    for (const auto &[li, re] : *frei) {
                        const bool umAnker = li <= l.anker && l.anker <= re;
                        if (umAnker == (umweg == 1) || re - li < 1)
                            continue;
                        // Where the room holds it whole somewhere, a shortened place is the last resort
                        // on one line only.
                        const bool nurGanzHier = nurGanz || (ganzMoeglich && zeilen != 1);
                        if ((re - li) * zeilen < voll - zeilen * leer - 1 && nurGanzHier)
                            continue;
                        const std::optional<LabelPlatz> platz =
                            PlatzIn(b, l, fm, li, re, oben, zeilen, ganz, nurGanzHier);
                        if (!platz)
                            continue;
                        const LabelPlatz &p = *platz;
                        if (p.box.left() > l.anfangBis || !InEigenerZeile(b, l, p.box, R) ||
                            HinterSeinerLast(l, p.box, R))
                            continue;
                        // A shortened name on more lines reaches up beyond its one-line bands: it too
                        // must stand at its element.
                        if ((amElement || umweg == 1 || (!p.ganz && zeilen > 1)) && !AmEigenenElement(b, l, p.box, R))
                            continue;
                        if (p.ganz && (!bester || p.weg < bester->weg))
                            bester = p;
                        else if (!p.ganz && !nurGanzHier)
                            merkeNotfall(p);
                    }
                    gewaehlt = bester;
                }
                if (genug())
                    break;
            }
    }
    return gewaehlt ? gewaehlt : notfall;
}

// The searches below give the places of the kinds of place (the order they are tried in is
// Reihenfolge's, PapierLabels_Reihenfolge.cpp). Every place beyond the stretch around a label's
// anchor stands at its own element (AmEigenenElement): no search moves a name beside another
// element.

// A place that keeps nothing of the name but the mark is none.
bool OhneText(const std::optional<LabelPlatz> &p)
{
    return !p || Zeichen(p->teile) == 0;
}

// Its place in its own room (1.): whole where the room holds it whole, else the one that keeps the
// most of it (with nurGanz: nothing then).
std::optional<LabelPlatz> ImEigenenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                        const QString &ganz, bool nurGanz)
{
    return PlatzSuchen(b, l, R, fm, ganz, nurGanz);
}

// The first place whole in one of the rooms [von, bis) of the label's wider rooms.
std::optional<LabelPlatz> GanzImWeiterenRaum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                         const QString &ganz, size_t von, size_t bis)
{
    for (size_t i = von; i < std::min(bis, l.weitere.size()); ++i) {
        WartendesLabel breiter = l;
        breiter.links = l.weitere[i].first;
        breiter.rechts = l.weitere[i].second;
        if (l.art == LabelArt::Verteiler)
            breiter.anfangBis = l.rechts;
        if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true))
            return p;
    }
    return std::nullopt;
}

// A board's name in a page's first row (WartendesLabel::obenFrei): the first place whole in one of
// the rooms [von, bis) of its wider rooms higher up, in the free paper above that row, half a cell
// at a time, nothing over the paper's top.
std::optional<LabelPlatz> HoeherImWeiterenRaum(const Belegung &b, const WartendesLabel &l, double R,
                                               const QFontMetricsF &fm, const QString &ganz, size_t von, size_t bis)
{
    if (l.art != LabelArt::Verteiler || !l.obenFrei)
        return std::nullopt;
    for (size_t i = von; i < std::min(bis, l.weitere.size()); ++i) {
        WartendesLabel breiter = l;
        breiter.links = l.weitere[i].first;
        breiter.rechts = l.weitere[i].second;
        breiter.anfangBis = l.rechts;
        breiter.meiden.push_back(QRectF(breiter.links, *l.obenFrei - 4 * R, breiter.rechts - breiter.links, 4 * R));
        for (double oben = l.oben - R / 2; oben + R / 2 >= *l.obenFrei; oben -= R / 2) {
            breiter.oben = oben;
            if (auto p = PlatzSuchen(b, breiter, R, fm, ganz, true, true))
                return p;
        }
    }
    return std::nullopt;
}

// The first place whole beneath the label's row (WartendesLabel::darunter), on up to three lines
// from the top down, no further than a cell and a half below the row's line: a branch's name
// centred under its devices as far as the room allows, a board's name ending at its bar. With
// amBalken, for a board's name (its bar runs down beside the whole room), the room further down
// instead, on up to zeilen lines.
std::optional<LabelPlatz> GanzUnterDemKnoten(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                       const QString &ganz, bool nurGanz, int zeilen, bool amBalken)
{
    const QRectF &d = l.darunter;
    if (d.isEmpty())
        return std::nullopt;
    WartendesLabel u = l;
    u.art = LabelArt::Mitte;
    u.anker = l.art == LabelArt::Verteiler ? d.right() : std::clamp(l.anker, d.left(), d.right());
    u.links = d.left();
    u.rechts = d.right();
    u.zeilen = zeilen;
    u.weitere.clear();
    u.anfangBis = std::numeric_limits<double>::max();
    // Nothing over the row's line, nothing below the room.
    u.meiden.push_back(QRectF(d.left(), d.top() - 2 * R, d.width(), 2 * R));
    u.meiden.push_back(QRectF(d.left(), d.bottom(), d.width(), 2 * R));
    // A name further down than a cell and a half below the row's line stands no longer at its
    // element, but for a board's name at its bar.
    const double bis = amBalken && l.art == LabelArt::Verteiler ? d.bottom() : std::min(d.bottom(), d.top() + 1.5 * R);
    for (double oben = amBalken ? d.top() + 1.5 * R : d.top(); oben < bis; oben += R / 2) {
        u.oben = oben;
        if (auto p = PlatzSuchen(b, u, R, fm, ganz, nurGanz, true);
            p && !OhneText(p) && (nurGanz || p->teile.size() == static_cast<qsizetype>(zeilen)))
            return p;
    }
    return std::nullopt;
}

// The label's name shortened to at most zeilen lines in the free stretch [li, re] of the band
// whose top is oben: beginning at li where linksbuendig, else centred as near to mitte as the
// stretch allows (nothing where not even what tells it from the others fits).
std::optional<LabelPlatz> GekuerztIn(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double li,
                                     double re, double oben, bool linksbuendig, double mitte, int zeilen)
{
    const QString ganz = l.text.simplified();
    const kxp::TextBreiteMessung messung = Messung(b, l.schriftSchluessel, fm);
    LabelPlatz p;
    p.teile = Eingepasst(b, l, fm, std::floor(re - li), zeilen);
    double breite = 0;
    for (const QString &t : p.teile)
        breite = std::max(breite, messung(t));
    if (Zeichen(p.teile) == 0 || breite > re - li)
        return std::nullopt;
    const double x = linksbuendig ? li : std::clamp(mitte - breite / 2, li, std::max(li, re - breite));
    p.box = QRectF(x, oben, breite, fm.lineSpacing() * static_cast<double>(p.teile.size()));
    p.ganz = p.teile.join(QLatin1Char(' ')) == ganz;
    return p;
}

// Where no free stretch is left in the label's own room, its name still stands at its element:
// shortened (keeping what tells it from the others of its kind) on at most zeilen lines to the
// free stretch of its line nearest to where it wants to stand; where that holds nothing of it, to
// the free stretch around its element (up to a cell beside it, its middle up to half a cell above
// or below it) that keeps the most of it, nearest first, at its element (AmEigenenElement; a
// branch's name of the last row also under its devices). Never over other ink: nothing where no
// stretch is free.
std::optional<LabelPlatz> NotPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                   int zeilen)
{
    const double ls = fm.lineSpacing(), hoch = zeilen * ls;
    const double links = l.art == LabelArt::Links ? l.anker : l.links;
    std::optional<std::pair<double, double>> strecke;
    double weg = std::numeric_limits<double>::max();
    for (const auto &[li, re] : FreieStrecken(b, l.oben, l.oben + hoch, links, l.rechts, l.meiden, nullptr, l.element)) {
        const double d = l.anker < li ? li - l.anker : l.anker > re ? l.anker - re : 0;
        if (re - li >= 1 && d < weg) {
            weg = d;
            strecke = std::pair(li, re);
        }
    }
    if (strecke)
        if (auto p = GekuerztIn(b, l, fm, strecke->first, strecke->second, l.oben, l.art == LabelArt::Links, l.anker,
                                zeilen);
            p && p->teile.size() == static_cast<qsizetype>(zeilen) && InEigenerZeile(b, l, p->box, R))
            return p;
    const QRectF &e = l.elementBox;
    std::optional<LabelPlatz> beste;
    qsizetype besteZeichen = 0;
    // What is taken across all of these bands, asked of the record once.
    std::optional<Streifen> umher;
    // Its middle no further than half a cell above or below its element: further it reads as a
    // label of the row above or below.
    for (double oben = e.top() - R / 2 - hoch / 2; oben + hoch / 2 <= e.bottom() + R / 2; oben += R / 12) {
        if (!umher)
            umher.emplace(b, l.meiden,
                          QRectF(QPointF(e.left() - R - 2 * kLabelAbstand, oben - 2 * kLabelAbstand),
                                 QPointF(e.right() + R + 2 * kLabelAbstand, e.bottom() + R / 2 + hoch / 2 + 2 * kLabelAbstand)));
        for (const auto &[li, re] :
             FreieStrecken(b, oben, oben + hoch, e.left() - R, e.right() + R, l.meiden, &*umher, l.element)) {
            if (re - li < 1)
                continue;
            auto p = GekuerztIn(b, l, fm, li, re, oben, false, e.center().x(), zeilen);
            if (!p || p->teile.size() != static_cast<qsizetype>(zeilen))
                continue;
            p->weg = Luecke(p->box, e);
            const qsizetype n = Zeichen(p->teile);
            if (p->weg > R || (beste && (n < besteZeichen || (n == besteZeichen && p->weg >= beste->weg))))
                continue;
            if (!AmEigenenElement(b, l, p->box, R, true))
                continue;
            beste = std::move(p);
            besteZeichen = n;
        }
    }
    return beste;
}

// A name keeps clear of every other element's text, so that two never read as one: beside it on
// its line at least the width of two blanks; above or below it (where their extents overlap
// sideways) twice the leading of its type (the line pitch less the type's size: the white between
// the lines of one wrapped name) from a text in the symbols, and at least half its line pitch from
// another label (a name or an identifier: the same type and colour, so twice the leading alone
// leaves a name under another's wrapped lines reading as one more line of it); each at least
// kLabelAbstand. The label with these texts around its rooms (the labels placed, of this piece and
// of the section's pieces before it; for a name, the texts in the symbols too: a device's rating,
// a cable's type), widened by what they ask beyond kLabelAbstand, among the areas it keeps clear
// of. A device's identifier keeps these gaps from the names and identifiers around it; from the
// texts of other elements' symbols it keeps two blanks beside it on its text line, above and below
// them it may stand nearer (they are its own row's ratings).
// Without teileDaneben the texts of its parts keep only kLabelAbstand (LetzterPlatz).
WartendesLabel MitAbstand(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                          bool teileDaneben)
{
    const double dx = std::max(0.0, 2 * fm.horizontalAdvance(QLatin1Char(' ')) - kLabelAbstand);
    const double dy = std::max(0.0, 2 * (fm.lineSpacing() - l.schriftGroesse) - kLabelAbstand);
    const double dyName = std::max(dy, fm.lineSpacing() / 2 - kLabelAbstand);
    if (dx <= 0 && dyName <= 0)
        return l;
    QRectF raum = QRectF(QPointF(l.links, l.oben), QPointF(l.rechts, l.oben + fm.lineSpacing())) | l.elementBox;
    for (const auto &[li, re] : l.weitere)
        raum |= QRectF(QPointF(li, l.oben), QPointF(re, l.oben + fm.lineSpacing()));
    if (!l.darunter.isEmpty())
        raum |= l.darunter;
    raum.adjust(-R - dx, -2 * R - 4 * fm.lineSpacing(), R + dx, 2 * R);
    // Its own element's texts keep only kLabelAbstand. A text of one of its parts (a branch's
    // device) is another element's beside it (a branch's name running into its breaker's rating
    // reads as one text), and above or below it where it is a label (a device's identifier); the
    // rating and type texts of its own devices stand in the block under it as the name's own.
    const auto teil = [&](qint32 e) {
        const auto it = b.teilVon.find(e);
        return l.element >= 0 && it != b.teilVon.end() && it->second == l.element;
    };
    WartendesLabel m = l;
    const auto nimm = [&](const QRectF &box, qint32 e, bool darueber, double rand, double h) {
        if ((l.element >= 0 && e == l.element) || !box.intersects(raum.adjusted(0, -h, 0, h)) ||
            (!teileDaneben && teil(e)))
            return;
        if (dx > 0)
            m.meiden.push_back(box.adjusted(-dx - rand, 0, dx + rand, 0));
        if (h > 0 && darueber)
            m.meiden.push_back(box.adjusted(0, -h, 0, h));
    };
    for (const auto &[g, p] : b.gesetzt)
        if (!p.teile.isEmpty()) {
            // An identifier beside its own element's name keeps two blanks from it: run into it,
            // it reads as the name's last word.
            if (l.kennzeichen && l.element >= 0 && g.element == l.element && dx > 0 && p.box.intersects(raum))
                m.meiden.push_back(p.box.adjusted(-dx, 0, dx, 0));
            nimm(p.box, g.element, true, 0, dyName);
        }
    for (const auto &[box, e] : b.fruehereTexte)
        nimm(box, e, true, 0, dyName);
    if (!b.teilVon.count(l.element)) {
        // The strips of one text line lie one under the other: each line is taken as one box. Its
        // ink is found to the pixel, its edges' faint pixels left out: a pixel more beside it.
        std::vector<std::pair<QRectF, qint32>> texte;
        b.symbolTexte.Abfrage(raum.adjusted(0, -dy, 0, dy), [&](const QRectF &f, qint32 e) {
            for (auto &[t, te] : texte)
                if (te == e && t.bottom() >= f.top() - 1 && t.top() <= f.bottom() + 1 && t.right() >= f.left() &&
                    t.left() <= f.right()) {
                    t |= f;
                    return;
                }
            texte.emplace_back(f, e);
        });
        for (const auto &[t, e] : texte)
            nimm(t, e, !teil(e), 1, dy);
    } else if (l.kennzeichen && dx > 0) {
        // A device's identifier keeps two blanks beside it from the texts of the symbols of other
        // elements on its text line (a cable's type run into a breaker's identifier reads as one
        // word); above and below them it keeps only kLabelAbstand (its row's ratings): the band
        // widened is the text's own height, FreieStrecken adding kLabelAbstand around it.
        b.symbolTexte.Abfrage(raum, [&](const QRectF &f, qint32 e) {
            if (e == l.element)
                return;
            const double innen = std::min(kLabelAbstand, f.height() / 2);
            m.meiden.push_back(f.adjusted(-dx - 1, innen, dx + 1, -innen));
        });
    }
    return m;
}

// The place of a name that none of its rooms holds (NotPlatz) on at most zeilen lines: with every
// gap from the texts around it, else beside its own devices' ratings at the usual kLabelAbstand,
// rather than nowhere.
std::optional<LabelPlatz> LetzterPlatz(const Belegung &b, const WartendesLabel &l, const QFontMetricsF &fm, double R,
                                       int zeilen)
{
    if (auto p = NotPlatz(b, MitAbstand(b, l, fm, R), fm, R, zeilen))
        return p;
    return NotPlatz(b, MitAbstand(b, l, fm, R, false), fm, R, zeilen);
}

// The label, a branch's name keeping clear of the rooms of the boards whose names later pieces
// of the section place (Belegung::spaetereVerteiler).
WartendesLabel OhneSpaetereVerteiler(const Belegung &b, const WartendesLabel &l)
{
    WartendesLabel m = l;
    if (!l.zellen.isEmpty())
        m.meiden.insert(m.meiden.end(), b.spaetereVerteiler.begin(), b.spaetereVerteiler.end());
    return m;
}

} // namespace kxpdiagramm::papier
