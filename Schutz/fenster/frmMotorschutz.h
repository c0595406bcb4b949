#pragma once
// The motor-protection dialog: trip class, setting range and setting value, short-circuit release,
// breaking capacity and mounting data of a motor-protection switch; the setting value is kept
// inside the range while the user edits, and the device data can come from the catalogue picker.
#include "SchutzDialoge.h"
#include "SchutzFensterHilfen.h"
#include <QDialog>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class ctlKXPUnitInput;
namespace kxp {
class fpNumFeld;
}

class frmMotorschutz : public QDialog, public IfrmMotorschutz {
    Q_OBJECT
public:
    explicit frmMotorschutz(QWidget *eltern = nullptr);
    ~frmMotorschutz() override;

    bool Init(const MotorschutzWerte &werte) override;
    void ZeigeModal() override;
    void FetchData(MotorschutzWerte &werte) override;

    QLineEdit *txtBez;
    QLineEdit *txtBMK;
    QComboBox *cmbKlasse;
    ctlKXPUnitInput *ucMax;
    ctlKXPUnitInput *ucWert;
    kxp::fpNumFeld *fpEinstellverh;
    ctlKXPUnitInput *ucISchaltverm;
    QCheckBox *chkKurzschlussschutz;
    kxp::fpNumFeld *fpKurzschluss;
    QPushButton *cmdAuswahl;
    kxpguard::Einbaumasse Masse;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

protected:
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;

private:
    void ucMax_Change();
    void ucWert_Change();
    void EinstellverhRegel();
    bool ImBereich(kxp::fpNumFeld &feld, const QString &name, double &gezeigt);
    void cmdAuswahl_Click();
    void cmdOk_Click();
    void Abbrechen();

    QString m_klasse;
    float m_max = 0;
    double m_wert = 0;
    bool m_kurzschlussSchutz = false;
    double m_kurzschluss = 0;
    double m_einstellverh = 0;
    double m_verhGezeigt = 0, m_kurzschlussGezeigt = 0; // the fields' last numbers within their ranges
    double m_schaltverm = 0;
    bool m_beschaeftigt = false;
};
