#pragma once
// "Elementliste Aufbauplan": the devices of one board's layout plan in the order of the plan's
// walk (placed or not, cables with a length), then its general layout components, as a four-column
// list that prints to the printer or into "VAL_... .pdf" in the documents folder.
#include "IfrmVAP_Liste.h"
#include "KXPGrid4_export.h"

#include <QDialog>

class QPushButton;
class QTableWidget;
class clsNetzElement;

namespace kxpgrid {

class KXPGRID4_EXPORT frmVAP_Liste : public QDialog, public IfrmVAP_Liste {
public:
    explicit frmVAP_Liste(QWidget *parent = nullptr);
    ~frmVAP_Liste() override;

    void Init(clsVerteilerplan *oInitVP, const IHauptfenster *host) override;
    void ZeigeModal() override;

    QTableWidget *grid() const { return m_grid; }
    QPushButton *cmdPrint() const { return m_cmdPrint; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    // The print run of "Drucken": asks printer or PDF, then prints the list.
    void ListeDrucken();
    // Base name of the PDF file: "VAL_" plan, project of the cover sheet and the plant plan loaded
    // in the main window, at most 250 characters; "NoNome_NoName" without a cover-sheet row.
    QString PDFDateiname() const;

protected:
    void resizeEvent(QResizeEvent *e) override;

private:
    void ListeFuellen();
    void ListobjectNext(qint32 lngID);
    void Add_NetzObjekt(clsNetzElement &o);
    void Add_VAPObjekte();
    void Zeile(const QString &bmk, const QString &name, const QString &typ, const QString &anschluss);
    // The plant plan loaded in the main window.
    QString Anlage() const;
    // Fed element and cable of the branch that holds a device, as "fed, cable".
    QString AnschlussText(const clsNetzElement &o) const;

    QTableWidget *m_grid = nullptr;
    QPushButton *m_cmdPrint = nullptr;
    QPushButton *m_cmdCancel = nullptr;
    clsVerteilerplan *m_oVP = nullptr;
    const IHauptfenster *m_host = nullptr;
};

} // namespace kxpgrid
