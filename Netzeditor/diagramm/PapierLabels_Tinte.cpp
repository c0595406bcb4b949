// Where the symbols put ink on paper: each symbol's picture played once per cell size, its ink
// found per horizontal strip and its texts kept apart (PapierLabels::TinteBelegen).
#include "PapierLabels_Intern.h"

namespace kxpdiagramm::papier {

namespace {

// The ink of a picture played into a cell of n pixels at (0, 0) (PapierLabels::TinteBelegen).
std::vector<QRectF> SymbolTinte(const kxp::MFPicture &bild, int n)
{
    std::vector<QRectF> f;
    const int rand = n / 2, g = n + 2 * rand;
    QImage raster(g, g, QImage::Format_ARGB32_Premultiplied);
    raster.fill(Qt::transparent);
    {
        QPainter p(&raster);
        bild.Play(p, QRectF(rand, rand, n, n));
    }
    const int streifen = std::max(1, n / 48);
    for (int y0 = 0; y0 < g; y0 += streifen) {
        int links = g, rechts = -1;
        for (int yy = y0; yy < std::min(g, y0 + streifen); ++yy) {
            const auto *z = reinterpret_cast<const QRgb *>(raster.constScanLine(yy));
            for (int xx = 0; xx < g; ++xx)
                if (qAlpha(z[xx]) > 48) {
                    links = std::min(links, xx);
                    rechts = std::max(rechts, xx);
                }
        }
        if (rechts < links)
            continue;
        const QRectF r(links - rand, y0 - rand, rechts - links + 1.0, std::min(streifen, g - y0));
        // A strip as wide as the one above it joins it.
        if (!f.empty() && f.back().left() == r.left() && f.back().right() == r.right() && f.back().bottom() == r.top())
            f.back().setBottom(r.bottom());
        else
            f.push_back(r);
    }
    return f;
}

// Where the picture's texts put ink, as SymbolTinte gives it: the picture played with its texts
// alone (its pens, brushes and types kept, its strokes and fills left out).
std::vector<QRectF> SymbolTexte(const kxp::MFPicture &bild, int n)
{
    using Art = kxp::MFBefehl::Art;
    kxp::MFPicture texte;
    texte.Rahmen = bild.Rahmen;
    bool text = false;
    for (const kxp::MFBefehl &b : bild.Befehle)
        if (b.art != Art::Pixel && b.art != Art::Linie && b.art != Art::Rechteck && b.art != Art::Ellipse &&
            b.art != Art::Bogen && b.art != Art::Flaeche) {
            texte.Befehle.push_back(b);
            text = text || b.art == Art::Text;
        }
    if (!text)
        return {};
    return SymbolTinte(texte, n);
}

// What identifies a picture's drawing: its frame and its commands.
QByteArray BildSchluessel(const kxp::MFPicture &bild, int n)
{
    QByteArray k;
    QDataStream d(&k, QIODevice::WriteOnly);
    d << n << bild.Rahmen;
    for (const kxp::MFBefehl &b : bild.Befehle) {
        d << static_cast<qint32>(b.art) << b.farbe << b.stil << b.breite << b.modus << b.hoehe << b.fett << b.vertikal
          << b.flags << b.text << static_cast<quint32>(b.punkte.size());
        for (const QPoint &p : b.punkte)
            d << p;
    }
    return k;
}

} // namespace

// Where a symbol puts ink and where of that its texts stand, in its cell at (0, 0).
struct SymbolBild {
    std::vector<QRectF> tinte, texte;
};

namespace {

// The picture of o in a cell of zelle pixels: a plan repeats the same few symbols (the same fuse,
// the same cable), each is rastered once. Nothing where o has no picture.
const SymbolBild *SymbolBildVon(clsNetzElement &o, double zelle)
{
    const kxp::clsMFPic *mf = o.Metafile();
    const int n = static_cast<int>(std::lround(zelle));
    if (!mf || !mf->mfHandle() || n <= 0)
        return nullptr;
    thread_local std::unordered_map<QByteArray, SymbolBild> bekannt;
    const QByteArray k = BildSchluessel(*mf->mfHandle(), n);
    auto it = bekannt.find(k);
    if (it == bekannt.end()) {
        if (bekannt.size() >= 4096)
            bekannt.clear();
        it = bekannt.emplace(k, SymbolBild{SymbolTinte(*mf->mfHandle(), n), SymbolTexte(*mf->mfHandle(), n)}).first;
    }
    return &it->second;
}

} // namespace

} // namespace kxpdiagramm::papier

using namespace kxpdiagramm;
using namespace kxpdiagramm::papier;

kxpdiagramm::PapierLabels *kxpdiagramm::PapierLabels::SymbolAufzeichnung(const clsNetz *netz)
{
    Belegung *b = BelegungVon(netz);
    return b && b->symbole ? b->eigner : nullptr;
}

void kxpdiagramm::PapierLabels::TinteBelegen(clsNetzElement &e, double xs, double ys, double zelle)
{
    const SymbolBild *bild = SymbolBildVon(e, zelle);
    if (!bild)
        return;
    Belegung &b = m_d->belegung;
    for (const QRectF &r : bild->tinte)
        b.flaechen.push_back(r.translated(xs, ys), b.element);
    for (const QRectF &r : bild->texte)
        b.symbolTexte.push_back(r.translated(xs, ys), b.element);
}
