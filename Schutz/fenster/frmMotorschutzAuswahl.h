#pragma once
// The motor-protection catalogue picker: lists the devices of the motor-protection catalogue and
// hands the chosen device's class, setting-range maximum, short-circuit multiple, range ratio and
// breaking capacity back to the motor-protection dialog.
#include <QDialog>
#include <QString>

class QPushButton;
class QTableWidget;

class frmMotorschutzAuswahl : public QDialog {
    Q_OBJECT
public:
    explicit frmMotorschutzAuswahl(QWidget *eltern = nullptr);
    ~frmMotorschutzAuswahl() override;

    // The device being edited (preselected when the catalogue lists it). Fills the list.
    void Init(const QString &strKlasseInit, float sngImaxInit);
    bool OK() const { return m_ok; }
    void GetData(QString &strKlasseRef, float &sngImaxRef, double &dblKurzschlussRef, double &dblEinstellverhRef,
                 double &dblISchaltvermRef) const;

    QTableWidget *grdListe;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

protected:
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;

private:
    void FillGrid();
    void Uebernehmen();

    bool m_ok = false;
    QString m_klasseInit;
    float m_imaxInit = 0;
    QString m_klasse;
    float m_imax = 0;
    double m_kurzschluss = 0, m_einstellverh = 0, m_schaltverm = 0;
};
