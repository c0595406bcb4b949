#pragma once
// "Projektorganisation": the plans of every module of a project file, by module, to open or delete.
#include "modACC.h"
#include "modDB.h"
#include <QDialog>

class QComboBox;
class QPushButton;
class QTableWidget;

namespace kxparchiv {

class KXPARCHIVE4_EXPORT frmOrganisation : public QDialog {
    Q_OBJECT
public:
    explicit frmOrganisation(QWidget *eltern = nullptr);

    void Init(const QString &strInitModulID, const kxp::DbVerbindung &cnnInit);
    qint32 ProjektID() const { return m_auswahl; } // -1 when closed without a choice
    QString ModulID() const { return m_modul; }     // the module current in the window

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void ModullisteFuellen();
    void ModulGewaehlt(int index);
    void PlanlisteFuellen();
    void Oeffnen();
    void Loeschen();
    void Schliessen();

    QString m_modul;
    qint32 m_auswahl = -1;
    const kxp::DbVerbindung *m_cnn = nullptr;

    QComboBox *cmbModul;
    QTableWidget *grid;
    QPushButton *cmdDel, *cmdOpen, *cmdClose;
};

} // namespace kxparchiv
