#include "frmVPVerwaltung.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "PlanEigenschaften.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilerplan.h"
#include "modFenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVPVerwaltung> registriert([](QWidget *p) { return std::make_unique<frmVPVerwaltung>(p); });

constexpr int kMinBreite = 470, kMinHoehe = 300;
} // namespace

frmVPVerwaltung::frmVPVerwaltung(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Verwaltung Verteilerpläne"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    m_grid = new QTableWidget(this);
    m_grid->setColumnCount(4);
    m_grid->setHorizontalHeaderLabels(
        {QStringLiteral("Bezeichnung"), QStringLiteral("BKZ"), QStringLiteral("Hersteller"),
         QStringLiteral("Typbezeichnung")});
    m_grid->verticalHeader()->hide();
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_cmdDel = new QPushButton(QStringLiteral("&Löschen"), this);
    m_cmdOpen = new QPushButton(QStringLiteral("Bearbeiten"), this);
    m_cmdClose = new QPushButton(QStringLiteral("&Schließen"), this);
    for (auto *k : {m_cmdDel, m_cmdOpen, m_cmdClose})
        k->resize(110, 28);
    connect(m_cmdDel, &QPushButton::clicked, this, [this] { Loeschen(); });
    connect(m_cmdOpen, &QPushButton::clicked, this, [this] { Bearbeiten(); });
    connect(m_cmdClose, &QPushButton::clicked, this, [this] { Schliessen(); });
    setMinimumSize(kMinBreite, kMinHoehe);
    resize(800, 600);
    kxp::FormZentrieren(this);
}

void frmVPVerwaltung::Init(clsNetz *oInitNetz)
{
    m_oNetz = oInitNetz;
    m_strPlanID = QStringLiteral("-1");
    FuelleListe();
}

void frmVPVerwaltung::FuelleListe()
{
    m_grid->clearContents();
    m_grid->setRowCount(0);
    const short anzahl = m_oNetz ? m_oNetz->VP_Anzahl() : 0;
    for (short i = 1; i <= anzahl; ++i) {
        const clsVerteilerplan *vp = m_oNetz->VP_ByIndex(i);
        if (!vp)
            continue;
        QString hersteller, typ;
        vp->GetData(hersteller, typ);
        const int r = m_grid->rowCount();
        m_grid->insertRow(r);
        const QStringList texte{vp->Name(), vp->BMK_Anlage(), hersteller, typ};
        for (int c = 0; c < texte.size(); ++c)
            m_grid->setItem(r, c, new QTableWidgetItem(texte[c]));
        m_grid->item(r, 0)->setData(Qt::UserRole, vp->ID());
    }
    m_grid->resizeColumnsToContents();
    const bool plaene = m_grid->rowCount() > 0;
    if (plaene)
        m_grid->setCurrentCell(0, 0);
    m_cmdOpen->setEnabled(plaene);
}

bool frmVPVerwaltung::GewaehlterPlan(qint32 &lngID) const
{
    const int r = m_grid->currentRow();
    if (r < 0 || r >= m_grid->rowCount() || !m_grid->item(r, 0))
        return false;
    lngID = m_grid->item(r, 0)->data(Qt::UserRole).toInt();
    return true;
}

void frmVPVerwaltung::Bearbeiten()
{
    qint32 id = 0;
    if (!m_oNetz || !GewaehlterPlan(id))
        return;
    m_strPlanID = QString::number(id);
    clsVerteilerplan *vp = m_oNetz->VP_ByID(id);
    if (!vp)
        return;
    if (PlanEigenschaftenBearbeiten(this, *vp))
        FuelleListe();
}

void frmVPVerwaltung::Loeschen()
{
    qint32 id = 0;
    if (!m_oNetz || !GewaehlterPlan(id))
        return;
    try {
        // A plan the network does not know is ignored.
        m_oNetz->VP_Delete(id);
    } catch (const std::exception &e) {
        kxp::MsgBox(QStringLiteral("Fehler beim Löschen des Verteilerplans!\r\n") + kxp::FehlerText(e),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        return;
    }
    FuelleListe();
}

void frmVPVerwaltung::Schliessen()
{
    m_strPlanID = QStringLiteral("-1");
    done(0);
}

void frmVPVerwaltung::closeEvent(QCloseEvent *ev)
{
    ev->ignore();
    Schliessen();
}

void frmVPVerwaltung::keyPressEvent(QKeyEvent *ev)
{
    if (ev->key() == Qt::Key_C && (ev->modifiers() & Qt::ControlModifier)) {
        Schliessen();
        return;
    }
    QDialog::keyPressEvent(ev);
}

void frmVPVerwaltung::resizeEvent(QResizeEvent *ev)
{
    QDialog::resizeEvent(ev);
    const int unten = height() - 10 - m_cmdDel->height();
    m_cmdDel->move(10, unten);
    m_cmdOpen->move(m_cmdDel->x() + m_cmdDel->width() + 10, unten);
    m_cmdClose->move(width() - 10 - m_cmdClose->width(), unten);
    m_grid->setGeometry(5, 20, width() - 10, unten - 10 - 20);
}

} // namespace kxpgrid
