#pragma once
// The bill-of-materials window: the list of clsStueckliste in a grid with the menus of output and
// editing. Made through the window registry behind IfrmStueck.
#include "IfrmStueck.h"
#include "clsStueckliste.h"

#include <QDialog>

class QAction;
class QMenuBar;

namespace kxpgrid {

class frmStueck : public QDialog, public IfrmStueck {
public:
    explicit frmStueck(QWidget *eltern = nullptr);
    ~frmStueck() override;

    void Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID) override;
    bool Init(clsNetz *oNetzInit, const QString &strTypInit, bool &blnSinnvoll) override;
    QTableWidget *grdListe() override { return m_grd; }
    clsStueckliste &Liste() override { return m_liste; }
    QDialog *Fenster() override { return this; }

    // Menu actions, for the output and editing that build on this window.
    QAction *mnuPrint = nullptr;
    QAction *mnuExport = nullptr;
    QAction *mnuBack = nullptr;
    QAction *mnuBearbeitenEdit = nullptr;
    QAction *mnuBearbeitenInsert = nullptr;
    QAction *mnuBearbeitenAdd = nullptr;
    QAction *mnuBearbeitenDelete = nullptr;
    QMenuBar *Menue() const { return m_menue; }

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    // Fills the grid from the list's rows.
    void GridFuellen();
    // Window size from the visible columns and rows.
    void GroesseAnpassen();

    clsStueckliste m_liste;
    QTableWidget *m_grd = nullptr;
    QMenuBar *m_menue = nullptr;
};

} // namespace kxpgrid
