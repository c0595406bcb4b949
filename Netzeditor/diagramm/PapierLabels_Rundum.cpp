// A label whole around its element: above, beside or below it, on up to four lines (GanzRundum).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

namespace {

// How far a label's box lies from what it names; a line more counts half a line further.
double Abstand(const QRectF &box, const QRectF &element, int zeilen, double zeile)
{
    return Luecke(box, element) + (zeilen - 1) * zeile / 2;
}

} // namespace

// What is taken across a row of boxes of one height: of every taken area that reaches into the
// row's band (the boxes with the gap kept between two texts), the stretch it covers across, merged
// where they meet and in order. A box of the row is clear of them where its stretch with the gap
// lies in none of them.
class Sperren {
public:
    // The stretches across of the areas reaching into the row's band, in order of their left ends,
    // and those whose left edge lies right of their right one.
    Sperren(std::vector<std::pair<double, double>> strecken, std::vector<std::pair<double, double>> verkehrt)
        : m_strecken(std::move(strecken)), m_verkehrt(std::move(verkehrt))
    {
        Vereinen();
    }
    // Whether a stretch of breite between two of them (or beyond them all) lies anywhere within
    // [von, bis]: where none does, no box of that width between von and bis is clear (a pixel's
    // margin for rounding).
    bool Luecke(double von, double bis, double breite) const
    {
        if (!m_verkehrt.empty())
            return true;
        double x = von;
        for (const auto &s : m_strecken) {
            if (s.second < von)
                continue;
            if (s.first > bis)
                break;
            if (s.first - x >= breite - 1)
                return true;
            x = std::max(x, s.second);
        }
        return bis - x >= breite - 1;
    }
    // Where one of the merged stretches lies across (links, rechts): its right end, up to which
    // every box beginning further right but left of it is taken too (nothing where none does).
    std::optional<double> GesperrtBis(double links, double rechts) const
    {
        const auto it = std::upper_bound(m_strecken.begin(), m_strecken.end(), links,
                                         [](double x, const std::pair<double, double> &s) { return x < s.second; });
        if (it != m_strecken.end() && it->first < rechts)
            return it->second;
        return std::nullopt;
    }
    // Whether none of them lies across (links, rechts): none begins left of rechts and ends right of
    // links.
    bool Frei(double links, double rechts) const
    {
        const auto it = std::upper_bound(m_strecken.begin(), m_strecken.end(), links,
                                         [](double x, const std::pair<double, double> &s) { return x < s.second; });
        return (it == m_strecken.end() || it->first >= rechts) &&
               std::none_of(m_verkehrt.begin(), m_verkehrt.end(),
                            [&](const std::pair<double, double> &s) { return s.first < rechts && s.second > links; });
    }

private:
    // Merged in place: the merged stretches never outnumber those read.
    void Vereinen()
    {
        size_t n = 0;
        for (size_t i = 0; i < m_strecken.size(); ++i) {
            const std::pair<double, double> s = m_strecken[i];
            if (n > 0 && s.first <= m_strecken[n - 1].second)
                m_strecken[n - 1].second = std::max(m_strecken[n - 1].second, s.second);
            else
                m_strecken[n++] = s;
        }
        m_strecken.resize(n);
    }
    std::vector<std::pair<double, double>> m_strecken;
    // Areas whose left edge lies right of their right one (none in practice), asked one by one.
    std::vector<std::pair<double, double>> m_verkehrt;
};

namespace {

// The areas besides the record that no label's box may meet: the places held for other names, the
// paper's title block and what the label keeps clear of (empty ones count for nothing).
template <class F> void Gesperrt(const Belegung &b, const WartendesLabel &l, F &&f)
{
    for (const auto *v : {&b.vorbehalte, &b.gesperrt, &l.meiden})
        for (const QRectF &r : *v)
            if (!r.isEmpty())
                f(r);
}

// Whether the box is clear of everything taken (by the gap kept between two texts) and on the paper.
// reihe holds what is taken across the row of boxes of the box's height (gathered once for the row,
// with the areas Gesperrt gives).
bool Frei(const Belegung &b, const QRectF &box, const Sperren &reihe)
{
    if (b.papier && !b.papier->adjusted(kLabelAbstand, kLabelAbstand, -kLabelAbstand, -kLabelAbstand).contains(box))
        return false;
    const QRectF g = box.adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
    return reihe.Frei(g.left(), g.right());
}

} // namespace

namespace {
// A free box around the element with its distance and the middle's distance to the element's.
struct Kandidat {
    double weg, mitte;
    size_t form;
    QRectF box;
};
// A row of boxes (a shape at one height), and across it what is taken (the boxes with their gap
// and a pixel more).
struct Reihe {
    size_t form;
    double y, breite, hoehe;
    QRectF quer;
};
// What is taken across one row's band: the stretches (Sperren).
struct Band {
    double oben, unten;
    std::vector<std::pair<double, double>> strecken, verkehrt;
};

// The rows of boxes of every shape from a cell above the element to a cell below it, a twelfth of
// a cell apart, and the area all of them reach across.
std::vector<Reihe> ReihenRundum(const std::vector<QStringList> &formen, const kxp::TextBreiteMessung &messung,
                                const QRectF &element, double R, double zeile, QRectF &bereich)
{
    std::vector<Reihe> reihen;
    const double hoch = R / 12;
    for (size_t f = 0; f < formen.size(); ++f) {
        double breite = 0;
        for (const QString &t : formen[f])
            breite = std::max(breite, messung(t));
        const double hoehe = zeile * static_cast<double>(formen[f].size());
        for (double y = element.top() - R - hoehe; y <= element.bottom() + R; y += hoch) {
            const double rand = kLabelAbstand + 1;
            const QRectF quer(QPointF(element.left() - R - breite - rand, y - rand),
                              QPointF(element.right() + R + breite + rand, y + hoehe + rand));
            reihen.push_back({f, y, breite, hoehe, quer});
            bereich = bereich.isNull() ? quer : bereich.united(quer);
        }
    }
    return reihen;
}

// What is taken around the element (asked of the record once) and what no label may meet, in
// order of their left edges, each handed to the rows whose band (the boxes with their gap, as
// Frei takes it) it reaches into: every row gets its stretches in order. A shape's rows follow
// each other downwards, so the rows an area reaches are one run of them.
std::vector<Band> BaenderRundum(const Belegung &b, const WartendesLabel &l, const std::vector<Reihe> &reihen,
                                const QRectF &bereich)
{
    std::vector<QRectF> nah;
    b.flaechen.Abfrage(bereich.adjusted(-1, -1, 1, 1), [&](const QRectF &f, qint32) { nah.push_back(f); });
    Gesperrt(b, l, [&](const QRectF &f) { nah.push_back(f); });
    std::stable_sort(nah.begin(), nah.end(), [](const QRectF &x, const QRectF &y) { return x.left() < y.left(); });
    std::vector<Band> baender;
    for (const Reihe &r : reihen) {
        const QRectF g = QRectF(0, r.y, r.breite, r.hoehe).adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
        baender.push_back({g.top(), g.bottom(), {}, {}});
        // Room for every area at once: a band's list is made once instead of grown.
        baender.back().strecken.reserve(nah.size());
    }
    for (size_t von = 0; von < reihen.size();) {
        size_t bis = von;
        while (bis < reihen.size() && reihen[bis].form == reihen[von].form)
            ++bis;
        const auto erste = baender.begin() + static_cast<std::ptrdiff_t>(von);
        const auto letzte = baender.begin() + static_cast<std::ptrdiff_t>(bis);
        for (const QRectF &f : nah) {
            auto a = std::partition_point(erste, letzte, [&](const Band &band) { return !(band.unten > f.top()); });
            const auto e = std::partition_point(a, letzte, [&](const Band &band) { return band.oben < f.bottom(); });
            for (; a != e; ++a)
                (f.left() <= f.right() ? a->strecken : a->verkehrt).emplace_back(f.left(), f.right());
        }
        von = bis;
    }
    return baender;
}

// Every free box of the rows, a quarter of a cell apart across, no further than a cell from the
// element (a branch's name only over or under its devices or beside them on their line). Every
// candidate is tried for being free first (most names crowded off their rooms find no free place
// around them either), and only the free ones are put in order.
std::vector<Kandidat> FreieKandidaten(const Belegung &b, const WartendesLabel &l, const std::vector<QStringList> &formen,
                                      const std::vector<Reihe> &reihen, std::vector<Band> &baender, double R,
                                      double zeile)
{
    const QRectF &element = l.elementBox;
    const double schritt = R / 4;
    std::vector<Kandidat> kandidaten;
    for (size_t i = 0; i < reihen.size(); ++i) {
        const Reihe &r = reihen[i];
        const auto zeilen = static_cast<int>(formen[r.form].size());
        const Sperren belegt(std::move(baender[i].strecken), std::move(baender[i].verkehrt));
        // No stretch across the row wide enough for the box with its gaps: none of its boxes is free.
        if (!belegt.Luecke(element.left() - R - r.breite - kLabelAbstand, element.right() + R + r.breite + kLabelAbstand,
                           r.breite + 2 * kLabelAbstand))
            continue;
        // The boxes whose left edge with its gap lies before this are taken by one stretch.
        double gesperrtBis = -std::numeric_limits<double>::infinity();
        for (double x = element.left() - R - r.breite; x <= element.right() + R; x += schritt) {
            const QRectF box(x, r.y, r.breite, r.hoehe);
            const QRectF g = box.adjusted(-kLabelAbstand, -kLabelAbstand, kLabelAbstand, kLabelAbstand);
            if (g.left() < gesperrtBis)
                continue;
            if (const auto bis = belegt.GesperrtBis(g.left(), g.right())) {
                gesperrtBis = *bis;
                continue;
            }
            // A branch's name reads as its row's where it stands over or under its devices or
            // beside them on their line: its middle within their columns or less than a quarter
            // of a cell from their line.
            const QPointF m = box.center();
            if (!l.zellen.isEmpty() && (m.x() < element.left() || m.x() > element.right()) &&
                std::abs(m.y() - element.center().y()) > R / 4)
                continue;
            const double weg = Abstand(box, element, zeilen, zeile);
            if (weg - (zeilen - 1) * zeile / 2 > R)
                continue;
            if (Frei(b, box, belegt))
                kandidaten.push_back({weg, 0, r.form, box});
        }
    }
    return kandidaten;
}

// Of the candidates the nearest that stands at its element (AmEigenenElement), on a tie the one
// whose middle lies nearest to the element's (then the first: fewer lines, higher up). Distances
// within the same pixel count as equal. The candidates are taken pixel by pixel of distance; only
// the pixels reached before a place at the element is found are put in order.
std::optional<Kandidat> NaechsterAmElement(const Belegung &b, const WartendesLabel &l, std::vector<Kandidat> &kandidaten,
                                           double R)
{
    if (kandidaten.empty())
        return std::nullopt;
    const QRectF &element = l.elementBox;
    std::vector<qint64> pixel(kandidaten.size());
    qint64 pixel0 = std::numeric_limits<qint64>::max(), pixel1 = std::numeric_limits<qint64>::min();
    for (size_t i = 0; i < kandidaten.size(); ++i) {
        pixel[i] = static_cast<qint64>(std::floor(kandidaten[i].weg));
        pixel0 = std::min(pixel0, pixel[i]);
        pixel1 = std::max(pixel1, pixel[i]);
    }
    // The candidates grouped by their pixel, each group in the order they were made.
    std::vector<size_t> beginn(static_cast<size_t>(pixel1 - pixel0) + 2, 0);
    for (const qint64 p : pixel)
        ++beginn[static_cast<size_t>(p - pixel0) + 1];
    for (size_t g = 1; g < beginn.size(); ++g)
        beginn[g] += beginn[g - 1];
    std::vector<quint32> folge(kandidaten.size());
    {
        std::vector<size_t> naechster(beginn.begin(), beginn.end() - 1);
        for (size_t i = 0; i < kandidaten.size(); ++i)
            folge[naechster[static_cast<size_t>(pixel[i] - pixel0)]++] = static_cast<quint32>(i);
    }
    for (size_t g = 0; g + 1 < beginn.size(); ++g) {
        const auto von = folge.begin() + static_cast<std::ptrdiff_t>(beginn[g]);
        const auto bis = folge.begin() + static_cast<std::ptrdiff_t>(beginn[g + 1]);
        // Within a pixel the middle nearest to the element's first, then the one made first. A
        // load's name reads along its row's line: the one nearest to that line first (beside the
        // symbol rather than under it, where a branch's name along the line would stand over it).
        const bool lastName = LastName(l);
        const auto abLinie = [&](quint32 i) {
            return lastName ? std::abs(kandidaten[i].box.center().y() - element.center().y()) : 0.0;
        };
        for (auto i = von; i != bis; ++i) {
            const QPointF d = kandidaten[*i].box.center() - element.center();
            kandidaten[*i].mitte = std::hypot(d.x(), d.y());
        }
        std::stable_sort(von, bis, [&](quint32 a, quint32 b) {
            return std::pair(abLinie(a), kandidaten[a].mitte) < std::pair(abLinie(b), kandidaten[b].mitte);
        });
        for (auto i = von; i != bis; ++i)
            if (AmEigenenElement(b, l, kandidaten[*i].box, R))
                return kandidaten[*i];
    }
    return std::nullopt;
}
} // namespace

// The nearest place around the label's element where it stands whole, clear of everything taken,
// on the paper and at its element (AmEigenenElement): boxes on one to four lines (each as narrow as
// its lines allow) above, right of, below and left of the element, no further than a cell from
// it, in steps of a quarter of a cell across and a twelfth up and down (a branch's name only over or
// under its devices or beside them on their line). Nothing where none is free.
std::optional<LabelPlatz> GanzRundum(const Belegung &b, const WartendesLabel &l, double R, const QFontMetricsF &fm,
                                    const QString &ganz)
{
    // The shapes it can take: on z lines the narrowest width that holds it whole (once per name
    // and type on a piece).
    const std::vector<QStringList> &formen = b.masse.Formen(l.schriftSchluessel, fm, ganz);
    if (formen.empty())
        return std::nullopt;
    const double zeile = fm.lineSpacing();
    QRectF bereich;
    const std::vector<Reihe> reihen =
        ReihenRundum(formen, Messung(b, l.schriftSchluessel, fm), l.elementBox, R, zeile, bereich);
    std::vector<Band> baender = BaenderRundum(b, l, reihen, bereich);
    std::vector<Kandidat> kandidaten = FreieKandidaten(b, l, formen, reihen, baender, R, zeile);
    if (const std::optional<Kandidat> k = NaechsterAmElement(b, l, kandidaten, R))
        return LabelPlatz{formen[k->form], k->box, k->weg, true};
    return std::nullopt;
}

} // namespace kxpdiagramm::papier
