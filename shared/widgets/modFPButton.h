#pragma once
// Button bar laid out as a grid of equal cells, numbered row by row from the top left. The tool
// palettes and several dialogs use it. A cell takes no focus; its press first ends the typing of the
// window's focused number field, and a refusal of that text stops the cell.
#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <vector>

namespace kxp {

// Cell rectangles of a control of the given size split into columns x rows cells: width and
// height divided with the fraction dropped; cell i at (w * (i mod c), h * (i div c)).
std::vector<QRect> ButtonZellen(int32_t breite, int32_t hoehe, int16_t spalten, int16_t zeilen);

class fpBtn : public QWidget {
    Q_OBJECT
public:
    explicit fpBtn(QWidget *parent = nullptr);

    int32_t CellCount() const { return static_cast<int32_t>(m_zellen.size()); }
    QRect Cell(int32_t index) const;
    // The cell under a point of the control, -1 when none.
    int32_t CellAt(const QPoint &p) const;
    // Picture of a cell; scaled to the cell when the bar was laid out with the scale flag, else centred.
    void SetCellPicture(int32_t index, const QImage &bild);
    void SetCellText(int32_t index, const QString &text);
    // Hint text of a cell, shown as its tooltip.
    void SetCellHint(int32_t index, const QString &text);
    QString CellHint(int32_t index) const;
    // A switched-off cell shows nothing and cannot be pressed.
    void SetCellEnabled(int32_t index, bool an);
    bool CellEnabled(int32_t index) const;
    // Pressed value of a cell (a toggle cell that stays down is drawn sunken).
    void SetCellValue(int32_t index, bool wert);
    bool CellValue(int32_t index) const;
    QImage CellPicture(int32_t index) const;
    bool CellScale() const { return m_skalieren; }
    QColor BackColor() const { return m_hintergrund; }
    void SetBackColor(const QColor &c);

signals:
    void CellClicked(int32_t index);

protected:
    bool event(QEvent *ev) override;
    void paintEvent(QPaintEvent *ev) override;
    void mousePressEvent(QMouseEvent *ev) override;
    void mouseReleaseEvent(QMouseEvent *ev) override;

private:
    friend void FPBtnCellConfig(fpBtn &, int16_t, int16_t, bool, int32_t);
    std::vector<QRect> m_zellen;
    std::vector<QImage> m_bilder;
    std::vector<QString> m_texte;
    std::vector<QString> m_hinweise;
    std::vector<char> m_an;
    std::vector<char> m_werte;
    bool m_skalieren = false;
    QColor m_hintergrund;
    int32_t m_gedrueckt = -1;
};

// Lays the bar out as columns x rows cells of its current size; a back colour of 0 or more
// (red in the lowest byte) becomes its background. Every cell is on and has no picture, text or
// hint afterwards; the pressed values stay when the number of cells does not change.
void FPBtnCellConfig(fpBtn &btn, int16_t intSpalten, int16_t intZeilen, bool blnScale, int32_t lngBackColor);

} // namespace kxp
