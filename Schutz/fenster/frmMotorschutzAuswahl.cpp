#include "frmMotorschutzAuswahl.h"
#include "fpNumFeld.h"
#include "Fehler.h"
#include "modDB.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modSchutzDB.h"
#include "modSchutzGlobal.h"
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The catalogue values of a row are kept with its cells, so that taking a device over returns
// them as stored rather than as read back from rounded cell texts.
enum Spalte { spKlasse, spImax, spImin, spVerh, spKurzschluss, spIcu };
constexpr int WertRolle = Qt::UserRole + 1;

QString ZahlText(double wert)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(wert, 'g', 15);
}

} // namespace

frmMotorschutzAuswahl::frmMotorschutzAuswahl(QWidget *eltern) : QDialog(eltern)
{
    setFont(QFont(QStringLiteral("Arial"), 9.75));
    setWindowTitle(QStringLiteral("Motorschutz-Sicherung Auswahl"));
    grdListe = new QTableWidget(0, 6, this);
    grdListe->setHorizontalHeaderLabels({QStringLiteral("Klasse"), QStringLiteral("Imax [A]"),
                                         QStringLiteral("Imin [A]"), QStringLiteral("Imax / Imin"),
                                         QStringLiteral("I>> / Imax"), QStringLiteral("Icu [kA]")});
    grdListe->verticalHeader()->hide();
    grdListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdListe->setSelectionMode(QAbstractItemView::SingleSelection);
    grdListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdListe->setColumnWidth(spKlasse, 2 * grdListe->columnWidth(spKlasse));
    cmdOk = new QPushButton(QStringLiteral("&Übernehmen"));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"));
    for (QPushButton *b : {cmdOk, cmdCancel})
        b->setFont(QFont(QStringLiteral("Arial"), 12));
    cmdOk->setEnabled(false);
    auto *l = new QVBoxLayout(this);
    l->addWidget(grdListe);
    auto *k = new QHBoxLayout;
    k->addStretch();
    k->addWidget(cmdOk);
    k->addWidget(cmdCancel);
    l->addLayout(k);
    resize(640, 420);
    connect(cmdOk, &QPushButton::clicked, this, &frmMotorschutzAuswahl::Uebernehmen);
    kxp::AlsAbbrechen(*cmdCancel, this, &frmMotorschutzAuswahl::reject);
    connect(grdListe, &QTableWidget::cellDoubleClicked, this, [this] { Uebernehmen(); });
    kxp::FormZentrieren(this);
}

frmMotorschutzAuswahl::~frmMotorschutzAuswahl() = default;

void frmMotorschutzAuswahl::Init(const QString &strKlasseInit, float sngImaxInit)
{
    m_klasseInit = strKlasseInit;
    m_imaxInit = sngImaxInit;
    FillGrid();
}

void frmMotorschutzAuswahl::FillGrid()
{
    grdListe->setRowCount(0);
    kxp::DbVerbindung cnn;
    if (!kxpguard::OeffneMotorschutzKatalog(cnn))
        return;
    kxp::FehlerSchritt(kxpguard::ErrPtnr(), QStringLiteral("frmMotorschutzAuswahl"), QStringLiteral("FillGrid"), [&] {
        QString fehler;
        auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM VIEW_Motorschutz order by MotorschutzID"),
                                       {}, &fehler);
        if (!rs)
            kxp::Raise(kxp::errDatenbank, QStringLiteral("frmMotorschutzAuswahl"), fehler);
        int gewaehlt = -1;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const int zeile = grdListe->rowCount();
            grdListe->insertRow(zeile);
            const QString klasse = kxp::FeldText(rs->Feld(QStringLiteral("Klasse")));
            const double werte[] = {kxp::FeldZahl(rs->Feld(QStringLiteral("Imax_A")), 0),
                                    kxp::FeldZahl(rs->Feld(QStringLiteral("Imin_A")), 0),
                                    kxp::FeldZahl(rs->Feld(QStringLiteral("ImaxzuImin")), 0),
                                    kxp::FeldZahl(rs->Feld(QStringLiteral("IggzuImax")), 0),
                                    kxp::FeldZahl(rs->Feld(QStringLiteral("Icu_kA")), 0)};
            grdListe->setItem(zeile, spKlasse, new QTableWidgetItem(klasse));
            for (int s = spImax; s <= spIcu; ++s) {
                const double w = werte[s - 1];
                const bool gerundet = s == spVerh || s == spKurzschluss;
                auto *item = new QTableWidgetItem(ZahlText(gerundet ? kxp::Round(w, 2) : w));
                item->setData(WertRolle, w);
                grdListe->setItem(zeile, s, item);
            }
            if (klasse == m_klasseInit && float(werte[0]) == m_imaxInit)
                gewaehlt = zeile;
        }
        if (gewaehlt >= 0) {
            grdListe->selectRow(gewaehlt);
            grdListe->scrollToItem(grdListe->item(gewaehlt, 0), QAbstractItemView::PositionAtTop);
        }
    });
    grdListe->resizeColumnsToContents();
    cnn.Schliessen();
    cmdOk->setEnabled(grdListe->rowCount() > 0);
}

void frmMotorschutzAuswahl::Uebernehmen()
{
    const int zeile = grdListe->currentRow();
    const auto sel = grdListe->selectionModel()->selectedRows();
    if (zeile < 0 || sel.isEmpty() || zeile >= grdListe->rowCount())
        return;
    const auto wert = [&](int s) { return grdListe->item(zeile, s)->data(WertRolle).toDouble(); };
    m_klasse = grdListe->item(zeile, spKlasse)->text();
    m_imax = float(wert(spImax));
    m_einstellverh = wert(spVerh);
    m_kurzschluss = wert(spKurzschluss);
    m_schaltverm = wert(spIcu) * 1000;
    m_ok = true;
    hide();
}

void frmMotorschutzAuswahl::reject()
{
    m_ok = false;
    hide();
}

void frmMotorschutzAuswahl::closeEvent(QCloseEvent *ev)
{
    if (ev->spontaneous()) {
        ev->ignore();
        reject();
        return;
    }
    QDialog::closeEvent(ev);
}

void frmMotorschutzAuswahl::GetData(QString &strKlasseRef, float &sngImaxRef, double &dblKurzschlussRef,
                                    double &dblEinstellverhRef, double &dblISchaltvermRef) const
{
    strKlasseRef = m_klasse;
    sngImaxRef = m_imax;
    dblKurzschlussRef = m_kurzschluss;
    dblEinstellverhRef = m_einstellverh;
    dblISchaltvermRef = m_schaltverm;
}
