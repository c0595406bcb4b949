#pragma once
// The plan manager "Verwaltung Verteilerpläne": lists the network's board plans, opens the
// properties dialog for the selected one and removes plans at once. Its buttons, Esc, Ctrl+C and
// the close box hide it; the caller reads PlanID and releases it.
#include "IPlanFenster.h"
#include "KXPGrid4_export.h"

#include <QDialog>

class QPushButton;
class QTableWidget;

namespace kxpgrid {

class KXPGRID4_EXPORT frmVPVerwaltung : public QDialog, public IfrmVPVerwaltung {
public:
    explicit frmVPVerwaltung(QWidget *parent = nullptr);

    void Init(clsNetz *oInitNetz) override;
    void ZeigeModal() override { exec(); }
    qint32 PlanID() const override { return m_strPlanID.toInt(); }

    QTableWidget *grid() const { return m_grid; }
    QPushButton *cmdDel() const { return m_cmdDel; }
    QPushButton *cmdOpen() const { return m_cmdOpen; }
    QPushButton *cmdClose() const { return m_cmdClose; }

protected:
    void reject() override { Schliessen(); }
    void closeEvent(QCloseEvent *ev) override;
    void keyPressEvent(QKeyEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;

private:
    void FuelleListe();
    // The plan ID of the selected row; false when no plan row is selected.
    bool GewaehlterPlan(qint32 &lngID) const;
    void Bearbeiten();
    void Loeschen();
    void Schliessen();

    clsNetz *m_oNetz = nullptr;
    // Kept as its decimal text.
    QString m_strPlanID = QStringLiteral("-1");
    QTableWidget *m_grid;
    QPushButton *m_cmdDel, *m_cmdOpen, *m_cmdClose;
};

} // namespace kxpgrid
