/*
 * Computes picture sizes and builds the XML for an inline picture. Sizes are in EMU throughout:
 * the text area comes from the body's section properties, the natural size from pixels and
 * resolution, and the caller fits one into the other before it hands the result to BildLauf. No
 * state is kept between calls.
 */
#include "modBilder.h"

#include <QBuffer>
#include <QImage>
#include <algorithm>

namespace docx = kxp::docx;
using docx::XmlKnoten;

namespace kxpdocgen {

namespace {

// Finds only a sectPr directly below the body; breaks of earlier sections sit inside paragraphs
// and are passed over.
const XmlKnoten *abschnittsTeil(const XmlKnoten &body, QStringView name)
{
    const XmlKnoten *sect = body.KindW(u"sectPr");
    return sect ? sect->KindW(name) : nullptr;
}

qint64 textmass(const XmlKnoten &body, QStringView seite, QStringView rand1, QStringView rand2)
{
    const XmlKnoten *pgSz = abschnittsTeil(body, u"pgSz");
    const XmlKnoten *pgMar = abschnittsTeil(body, u"pgMar");
    if (!pgSz)
        return 0;
    qint64 twips = pgSz->Attribut(docx::kNsW, seite).toLongLong();
    // Top and bottom margins may be negative in the format, which fixes their size, so the amount
    // counts. Example: 11906 twips less 2 x 1417 leaves 9072, or 5760720 EMU.
    if (pgMar)
        twips -= std::abs(pgMar->Attribut(docx::kNsW, rand1).toLongLong()) +
                 std::abs(pgMar->Attribut(docx::kNsW, rand2).toLongLong());
    return twips > 0 ? twips * kEmuProTwip : 0;
}

} // namespace

qint64 TextbreiteEmu(const XmlKnoten &body) { return textmass(body, u"w", u"left", u"right"); }
qint64 TexthoeheEmu(const XmlKnoten &body) { return textmass(body, u"h", u"top", u"bottom"); }

qint64 GroessteZeichnungsId(const XmlKnoten &k)
{
    qint64 m = 0;
    if (k.Ist(docx::kNsWp, u"docPr"))
        m = k.Attribut(u"", u"id").toLongLong();
    for (const XmlKnoten &kind : k.Kinder)
        if (kind.IstElement())
            m = std::max(m, GroessteZeichnungsId(kind));
    return m;
}

XmlKnoten BildLauf(const QString &rid, qint64 cx, qint64 cy, qint64 id, const QString &name, const XmlKnoten *rPr)
{
    // The placeholders are filled in steps: three namespaces, then the numbers, where %4, %5 and
    // %6 each stand in two places, and finally name and id in one call, so that a percent sign in
    // the name is not taken for a placeholder.
    const QString xml =
        QStringLiteral(
            "<w:r xmlns:w=\"%1\" xmlns:r=\"%2\" xmlns:wp=\"%3\"><w:drawing>"
            "<wp:inline distT=\"0\" distB=\"0\" distL=\"0\" distR=\"0\"><wp:extent cx=\"%4\" cy=\"%5\"/>"
            "<wp:docPr id=\"%6\" name=\"Bild %6\"/><wp:cNvGraphicFramePr>"
            "<a:graphicFrameLocks xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\" noChangeAspect=\"1\"/>"
            "</wp:cNvGraphicFramePr><a:graphic xmlns:a=\"http://schemas.openxmlformats.org/drawingml/2006/main\">"
            "<a:graphicData uri=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:pic xmlns:pic=\"http://schemas.openxmlformats.org/drawingml/2006/picture\">"
            "<pic:nvPicPr><pic:cNvPr id=\"0\" name=\"%7\"/><pic:cNvPicPr/></pic:nvPicPr>"
            "<pic:blipFill><a:blip r:embed=\"%8\"/><a:stretch><a:fillRect/></a:stretch></pic:blipFill>"
            "<pic:spPr><a:xfrm><a:off x=\"0\" y=\"0\"/><a:ext cx=\"%4\" cy=\"%5\"/></a:xfrm>"
            "<a:prstGeom prst=\"rect\"><a:avLst/></a:prstGeom></pic:spPr></pic:pic>"
            "</a:graphicData></a:graphic></wp:inline></w:drawing></w:r>")
            .arg(docx::kNsW, docx::kNsR, docx::kNsWp)
            .arg(cx)
            .arg(cy)
            .arg(id)
            .arg(name.toHtmlEscaped(), rid.toHtmlEscaped());
    XmlKnoten r;
    docx::LeseXml(xml.toUtf8(), r);
    // rPr must be the first child of a run.
    if (rPr)
        r.Kinder.insert(r.Kinder.begin(), *rPr);
    return r;
}

QSize BildGroesseEmu(const QImage &bild)
{
    // Dots per metre times 0.0254 are dots per inch: 3780 give 96.012. A picture 600 pixels wide
    // at 96 dpi measures 5715000 EMU.
    const double dpiX = bild.dotsPerMeterX() > 0 ? bild.dotsPerMeterX() * 0.0254 : 96.0;
    const double dpiY = bild.dotsPerMeterY() > 0 ? bild.dotsPerMeterY() * 0.0254 : 96.0;
    // EMU of pictures up to a few metres fit an int.
    return QSize(int(std::min<double>(bild.width() * kEmuProZoll / dpiX, 2e9)),
                 int(std::min<double>(bild.height() * kEmuProZoll / dpiY, 2e9)));
}

QByteArray AlsPng(const QImage &bild)
{
    QByteArray png;
    QBuffer puffer(&png);
    puffer.open(QIODevice::WriteOnly);
    bild.save(&puffer, "PNG");
    return png;
}

} // namespace kxpdocgen
