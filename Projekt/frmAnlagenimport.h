#pragma once
// "Anlagenimport": the network plans of another project file, newest first; "&Import" copies the
// chosen one into the open project file.
#include "modACC.h"
#include "modDB.h"
#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kxparchiv {

class KXPARCHIVE4_EXPORT frmAnlagenimport : public QDialog {
    Q_OBJECT
public:
    explicit frmAnlagenimport(QWidget *eltern = nullptr);

    // False, with nothing listed, when both connections are on the same file.
    bool Init(const kxp::DbVerbindung &cnnInitZiel, const kxp::DbVerbindung &cnnInitQuelle);
    // -1 after Init, 0 cancelled or closed, 1 imported.
    qint16 ReturnValue() const { return m_ergebnis; }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void PlanlisteFuellen();
    void Importieren();
    void Abbrechen();

    QString m_modul;
    qint16 m_ergebnis = -1;
    const kxp::DbVerbindung *m_ziel = nullptr;
    const kxp::DbVerbindung *m_quelle = nullptr;

    QTableWidget *grid;
    QPushButton *cmdOpen, *cmdCancel;
};

} // namespace kxparchiv
