#pragma once
// Modal choice of one cable type from the catalogue, narrowed by insulation material, cable kind
// and conductor material.
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class frmBauart : public QDialog {
    Q_OBJECT
public:
    explicit frmBauart(QWidget *parent = nullptr);

    // Fills the lists (an empty filter text leaves its list at "[alle]", otherwise the last entry
    // beginning with it is chosen) and the grid with strInitBauartID selected. Raises when the
    // catalogue cannot be read.
    void Init(const QString &strInitRefVA, const QString &strInitBauartID, const QString &strIsoMat,
              const QString &strLeitungsArt, const QString &strLeitermat);
    // The chosen type; empty after a cancel.
    QString BauartID() const { return m_bauartID; }

    QComboBox *cmbIsoMaterial() const { return m_cmbIso; }
    QComboBox *cmbLeitungsart() const { return m_cmbLeitungsart; }
    QComboBox *cmbLeitermaterial() const { return m_cmbLeitermat; }
    QTableWidget *grdBauart() const { return m_grd; }
    QPushButton *cmdUebernahme() const { return m_cmdUebernahme; }
    QPushButton *cmdAbbruch() const { return m_cmdAbbruch; }

    void reject() override; // Escape: as the cancel button

protected:
    void closeEvent(QCloseEvent *ev) override;

private:
    void FillGrid(const QString &strAuswahlID);

    QString m_bauartID;
    QString m_refVA;
    QComboBox *m_cmbIso = nullptr;
    QComboBox *m_cmbLeitungsart = nullptr;
    QComboBox *m_cmbLeitermat = nullptr;
    QTableWidget *m_grd = nullptr;
    QPushButton *m_cmdUebernahme = nullptr;
    QPushButton *m_cmdAbbruch = nullptr;
};
