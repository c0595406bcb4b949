/*
 * Writes a PDF page by page through one QPdfWriter and one QPainter shared by all pages of the
 * document. The order is engine start, document, page, drawing, page end, document end. The
 * painter begins only with the first page, and m_ersteSeite tells that case from later pages. The
 * current page's painter and size in millimetres are also handed to modDrucken.
 */
#include "clsPdfDruck.h"
#include "modDrucken.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace kxpgrid {

namespace {
// QPageSize is given upright and the orientation turns it. At 600 dpi, 7016 x 4961 px is about 297
// x 210 mm, so it becomes 210 x 297 with Landscape.
QPageLayout Layout(int breitePx, int hoehePx, int dpi)
{
    const QSizeF mm(breitePx * 25.4 / dpi, hoehePx * 25.4 / dpi);
    const bool quer = mm.width() > mm.height();
    const QPageSize groesse(quer ? mm.transposed() : mm, QPageSize::Millimeter);
    return QPageLayout(groesse, quer ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                       QPageLayout::Millimeter);
}
} // namespace

clsPdfDruck::clsPdfDruck() = default;

clsPdfDruck::~clsPdfDruck() { Beenden(); }

bool clsPdfDruck::Starten()
{
    m_gestartet = true;
    return true;
}

void clsPdfDruck::Beenden()
{
    DokumentBeenden();
    m_gestartet = false;
}

bool clsPdfDruck::DokumentBeginnen(const QString &datei)
{
    if (!m_gestartet)
        return false;
    DokumentBeenden();
    // The first document of a fresh data folder makes its folder (Dokumente is made by its first
    // writer). Probe the file first: QPdfWriter reports a file it cannot open only through its painter.
    QDir().mkpath(QFileInfo(datei).absolutePath());
    {
        // The inner block closes the probe before QPdfWriter opens the same file.
        QFile probe(datei);
        if (!probe.open(QIODevice::WriteOnly))
            return false;
    }
    m_writer = std::make_unique<QPdfWriter>(datei);
    m_writer->setResolution(m_dpi);
    m_writer->setCreator(QStringLiteral("kalvex pro"));
    m_ersteSeite = true;
    m_seiteOffen = false;
    return true;
}

bool clsPdfDruck::SeiteBeginnen(int breitePx, int hoehePx)
{
    if (!m_writer)
        return false;
    // The layout must be set before begin() or newPage(), because it applies to the page they
    // start.
    m_writer->setPageLayout(Layout(breitePx, hoehePx, m_dpi));
    if (m_ersteSeite) {
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(m_writer.get())) {
            m_painter.reset();
            m_writer.reset();
            return false;
        }
        m_ersteSeite = false;
    } else if (!m_writer->newPage()) {
        return false;
    }
    m_seiteOffen = true;
    modDrucken::SetzePdfSeite(m_painter.get(), static_cast<float>(breitePx * 25.4 / m_dpi),
                              static_cast<float>(hoehePx * 25.4 / m_dpi));
    return true;
}

void clsPdfDruck::SeiteBeenden()
{
    m_seiteOffen = false;
    modDrucken::SetzePdfSeite(nullptr);
}

void clsPdfDruck::DokumentBeenden()
{
    // modDrucken gives up the painter before it is destroyed, and the painter ends before the
    // writer it draws on goes.
    SeiteBeenden();
    if (m_painter) {
        m_painter->end();
        m_painter.reset();
    }
    m_writer.reset();
    m_ersteSeite = true;
}

} // namespace kxpgrid
