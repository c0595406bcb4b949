#pragma once
// Pictures in the body of a word-processor document: the inline picture run, the drawing ids in
// use, and the text area of the body's last section that a picture is fitted into.
#include "KXPDocGen4_export.h"
#include "XmlBaum.h"
#include <QByteArray>
#include <QSize>
#include <QString>

class QImage;

namespace kxpdocgen {

// EMU per twip and per inch.
inline constexpr qint64 kEmuProTwip = 635;
inline constexpr qint64 kEmuProZoll = 914400;

// The text area of the body's last section in EMU: page size less the margins (0 when the body
// has no page size).
KXPDOCGEN4_EXPORT qint64 TextbreiteEmu(const kxp::docx::XmlKnoten &body);
KXPDOCGEN4_EXPORT qint64 TexthoeheEmu(const kxp::docx::XmlKnoten &body);
// The largest drawing id (wp:docPr id) below the node.
KXPDOCGEN4_EXPORT qint64 GroessteZeichnungsId(const kxp::docx::XmlKnoten &k);
// An inline picture run showing the embedded image with relationship id `rid`, cx x cy EMU.
KXPDOCGEN4_EXPORT kxp::docx::XmlKnoten BildLauf(const QString &rid, qint64 cx, qint64 cy, qint64 id,
                                                const QString &name, const kxp::docx::XmlKnoten *rPr = nullptr);
// The image's natural size in EMU (its resolution, 96 dpi when it has none).
KXPDOCGEN4_EXPORT QSize BildGroesseEmu(const QImage &bild);
// The image as PNG.
KXPDOCGEN4_EXPORT QByteArray AlsPng(const QImage &bild);

} // namespace kxpdocgen
