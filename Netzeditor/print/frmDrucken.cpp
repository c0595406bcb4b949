#include "frmDrucken.h"
#include "fpNumFeld.h"

#include "FensterRegister.h"
#include "Meldung.h"
#include "frmPrinter.h"
#include "modDrucken.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryFile>

namespace kxpgrid {

frmDrucken::frmDrucken(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Drucken"));
    setModal(true);
    m_drucken = new QPushButton(QStringLiteral("&Drucken"), this);
    m_einrichten = new QPushButton(QStringLiteral("Drucker &einrichten"), this);
    m_abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
    auto *h = new QHBoxLayout(this);
    h->addWidget(m_drucken);
    h->addWidget(m_einrichten);
    h->addWidget(m_abbrechen);
    connect(m_drucken, &QPushButton::clicked, this, [this] { Drucken(); });
    connect(m_einrichten, &QPushButton::clicked, this, [this] {
        if (auto frm = ErzeugeFenster<IfrmPrinter>(this))
            frm->Zeigen();
    });
    kxp::AlsAbbrechen(*m_abbrechen, this, &QDialog::reject);
}

frmDrucken::~frmDrucken() = default;

QString frmDrucken::Bilddatei() const
{
    return m_datei ? m_datei->fileName() : QString();
}

bool frmDrucken::Init(QWidget *picBox)
{
    if (!picBox)
        return false;
    m_bild = picBox->grab().toImage();
    if (m_bild.isNull())
        return false;
    // The picture goes to a file of its own in the temporary folder, never into the program folder.
    auto datei = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("kxp_bild_XXXXXX.png")));
    if (!datei->open() || !m_bild.save(datei.get(), "PNG"))
        return false;
    datei->close();
    m_datei = std::move(datei);
    return true;
}

void frmDrucken::Drucken()
{
    bool ok = false;
    QPagedPaintDevice *drucker = modDrucken::Drucker();
    if (drucker && !m_bild.isNull() && drucker->setPageOrientation(QPageLayout::Landscape)) {
        if (QPainter *dc = modDrucken::DruckerSeite()) {
            // Millimetres from the corner of the printable area.
            const double px = drucker->logicalDpiX() / 25.4, py = drucker->logicalDpiY() / 25.4;
            dc->drawImage(QRectF(1 * px, 1 * py, 280 * px, 190 * py), m_bild, QRectF(m_bild.rect()));
            modDrucken::DruckerDokumentBeenden();
            ok = true;
        }
    }
    kxp::MsgBox(ok ? QStringLiteral("Seite wurde gedruckt.") : QStringLiteral("Es ist kein Drucker eingerichtet."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, QStringLiteral("kalvex pro"));
}

} // namespace kxpgrid
