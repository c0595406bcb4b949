#pragma once
// Modal choice of a nominal cross-section: up to 20 option buttons in two columns (the 20 smallest
// active cross-sections of the catalogue); only those of the given cable type are enabled.
#include "kxpcable_export.h"
#include <QDialog>
#include <QList>

class QButtonGroup;
class QPushButton;
class QRadioButton;

class frmQuerschnitte : public QDialog {
    Q_OBJECT
public:
    explicit frmQuerschnitte(QWidget *parent = nullptr);

    // Keeps the cable type and lays out the option buttons (catalogue read; raises on failure).
    void Init(const QString &strInitBauartID);
    // The chosen cross-section in mm², -1 when nothing was chosen or the dialog was cancelled.
    double Querschnitt() const { return m_querschnitt; }

    QRadioButton *optQ(int index) const { return m_optQ.at(index); }
    QPushButton *cmdDefault(int index) const { return index == 0 ? m_cmdOk : m_cmdAbbrechen; }
    // The value an option button stores (-1 for a button without a cross-section).
    double GespeicherterWert(int index) const;

    void reject() override;

private:
    void FillQuerschnitte();

    QString m_bauartID;
    double m_querschnitt = -1;
    QList<QRadioButton *> m_optQ;
    QButtonGroup *m_gruppe = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdAbbrechen = nullptr;
};
