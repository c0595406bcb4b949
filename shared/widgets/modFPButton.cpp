#include "modFPButton.h"
#include "fpNumFeld.h"
#include "modVTGlobal.h"
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QToolTip>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>

namespace kxp {

std::vector<QRect> ButtonZellen(int32_t breite, int32_t hoehe, int16_t spalten, int16_t zeilen)
{
    std::vector<QRect> zellen;
    if (spalten <= 0 || zeilen <= 0)
        return zellen;
    const int16_t w = static_cast<int16_t>(breite / spalten);
    const int16_t h = static_cast<int16_t>(hoehe / zeilen);
    const int32_t anzahl = int32_t(spalten) * zeilen;
    zellen.reserve(anzahl);
    for (int32_t i = 0; i < anzahl; ++i)
        zellen.emplace_back(w * (i % spalten), h * (i / spalten), w, h);
    return zellen;
}

fpBtn::fpBtn(QWidget *parent) : QWidget(parent), m_hintergrund(palette().color(QPalette::Button))
{
    setFocusPolicy(Qt::NoFocus);
}

QRect fpBtn::Cell(int32_t index) const
{
    if (index < 0 || index >= CellCount())
        return QRect();
    return m_zellen[index];
}

int32_t fpBtn::CellAt(const QPoint &p) const
{
    for (int32_t i = 0; i < CellCount(); ++i)
        if (m_zellen[i].contains(p))
            return i;
    return -1;
}

void fpBtn::SetCellPicture(int32_t index, const QImage &bild)
{
    if (index < 0 || index >= CellCount())
        return;
    m_bilder[index] = bild;
    update();
}

void fpBtn::SetCellText(int32_t index, const QString &text)
{
    if (index < 0 || index >= CellCount())
        return;
    m_texte[index] = text;
    update();
}

void fpBtn::SetCellHint(int32_t index, const QString &text)
{
    if (index >= 0 && index < CellCount())
        m_hinweise[index] = text;
}

QString fpBtn::CellHint(int32_t index) const
{
    return index >= 0 && index < CellCount() ? m_hinweise[index] : QString();
}

void fpBtn::SetCellEnabled(int32_t index, bool an)
{
    if (index < 0 || index >= CellCount())
        return;
    m_an[index] = an;
    update();
}

bool fpBtn::CellEnabled(int32_t index) const
{
    return index >= 0 && index < CellCount() && m_an[index];
}

void fpBtn::SetCellValue(int32_t index, bool wert)
{
    if (index < 0 || index >= CellCount())
        return;
    m_werte[index] = wert;
    update();
}

bool fpBtn::CellValue(int32_t index) const
{
    return index >= 0 && index < CellCount() && m_werte[index];
}

QImage fpBtn::CellPicture(int32_t index) const
{
    return index >= 0 && index < CellCount() ? m_bilder[index] : QImage();
}

bool fpBtn::event(QEvent *ev)
{
    if (ev->type() == QEvent::ToolTip) {
        auto *hilfe = static_cast<QHelpEvent *>(ev);
        const int32_t zelle = CellAt(hilfe->pos());
        const QString text = CellEnabled(zelle) ? m_hinweise[zelle] : QString();
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(hilfe->globalPos(), text, this, m_zellen[zelle]);
        return true;
    }
    return QWidget::event(ev);
}

void fpBtn::SetBackColor(const QColor &c)
{
    m_hintergrund = c;
    update();
}

void fpBtn::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), m_hintergrund);
    for (int32_t i = 0; i < CellCount(); ++i) {
        const QRect z = m_zellen[i];
        if (!m_an[i])
            continue; // a switched-off cell stays an empty field
        // Raised cell with a two-pixel frame, sunken while pressed.
        QStyleOptionButton opt;
        opt.initFrom(this);
        opt.rect = z;
        opt.state |= (i == m_gedrueckt || m_werte[i]) ? QStyle::State_Sunken : QStyle::State_Raised;
        opt.palette.setColor(QPalette::Button, m_hintergrund);
        style()->drawPrimitive(QStyle::PE_PanelButtonTool, &opt, &p, this);
        const QRect innen = z.adjusted(2, 2, -2, -2);
        if (!m_bilder[i].isNull()) {
            if (m_skalieren) {
                p.drawImage(innen, m_bilder[i]);
            } else {
                QRect r(QPoint(0, 0), m_bilder[i].size());
                r.moveCenter(innen.center());
                p.drawImage(r, m_bilder[i]);
            }
        }
        if (!m_texte[i].isEmpty())
            p.drawText(innen, Qt::AlignCenter, m_texte[i]);
    }
}

void fpBtn::mousePressEvent(QMouseEvent *ev)
{
    if (ev->button() == Qt::LeftButton) {
        const int32_t zelle = CellAt(ev->position().toPoint());
        m_gedrueckt = -1;
        if (CellEnabled(zelle)) {
            // A cell takes no focus: it ends the typing of the window's field itself, so that it
            // acts on the number shown. A refused text stops the cell (its release may well go to
            // the field's message).
            QPointer<fpBtn> selbst(this);
            const bool genommen = fpNumFeld::FensterTippenBeenden(this);
            if (!selbst)
                return;
            if (genommen)
                m_gedrueckt = zelle;
        }
        update();
    }
}

void fpBtn::mouseReleaseEvent(QMouseEvent *ev)
{
    if (ev->button() != Qt::LeftButton)
        return;
    const int32_t zelle = CellAt(ev->position().toPoint());
    const bool treffer = zelle >= 0 && zelle == m_gedrueckt;
    m_gedrueckt = -1;
    update();
    if (treffer)
        emit CellClicked(zelle);
}

void FPBtnCellConfig(fpBtn &btn, int16_t intSpalten, int16_t intZeilen, bool blnScale, int32_t lngBackColor)
{
    if (lngBackColor >= 0)
        btn.m_hintergrund = FarbeZuQColor(lngBackColor);
    btn.m_skalieren = blnScale;
    btn.m_zellen = ButtonZellen(btn.width(), btn.height(), intSpalten, intZeilen);
    btn.m_bilder.assign(btn.m_zellen.size(), QImage());
    btn.m_texte.assign(btn.m_zellen.size(), QString());
    btn.m_hinweise.assign(btn.m_zellen.size(), QString());
    btn.m_an.assign(btn.m_zellen.size(), 1);
    // Pressed values stay while the cell count stays (a toggle keeps its state over a new layout).
    if (btn.m_werte.size() != btn.m_zellen.size())
        btn.m_werte.assign(btn.m_zellen.size(), 0);
    btn.m_gedrueckt = -1;
    btn.update();
}

} // namespace kxp
