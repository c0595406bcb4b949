#include "frmOrganisation.h"
#include "Meldung.h"
#include "modArchivFenster.h"
#include "modFenster.h"
#include <QCloseEvent>
#include <QComboBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

namespace kxparchiv {
namespace {

QPushButton *Knopf(QWidget *eltern, const char *name, const QString &text, int hoeheTwips)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(kxp::TwipsZuPixel(2055), kxp::TwipsZuPixel(hoeheTwips));
    return b;
}

} // namespace

frmOrganisation::frmOrganisation(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmOrganisation"));
    setWindowTitle(QStringLiteral("Projektorganisation"));
    ArchivSchrift(this);
    cmbModul = new QComboBox(this);
    cmbModul->setObjectName(QStringLiteral("cmbModul"));
    cmbModul->setEditable(false);
    cmbModul->setGeometry(5, kxp::TwipsZuPixel(240), kxp::TwipsZuPixel(6615), cmbModul->sizeHint().height());
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdDel = Knopf(this, "cmdDel", QStringLiteral("&Löschen"), 540);
    cmdOpen = Knopf(this, "cmdOpen", QStringLiteral("&Öffnen"), 540);
    cmdClose = Knopf(this, "cmdClose", QStringLiteral("&Schließen"), 510);
    connect(cmbModul, &QComboBox::currentIndexChanged, this, &frmOrganisation::ModulGewaehlt);
    connect(cmdDel, &QPushButton::clicked, this, &frmOrganisation::Loeschen);
    connect(cmdOpen, &QPushButton::clicked, this, &frmOrganisation::Oeffnen);
    connect(cmdClose, &QPushButton::clicked, this, &frmOrganisation::Schliessen);
    AbbruchTasten(this, [this] { Schliessen(); });
    setMinimumSize(470, 300);
    resize(800, 600);
    kxp::FormZentrieren(this);
}

void frmOrganisation::Init(const QString &strInitModulID, const kxp::DbVerbindung &cnnInit)
{
    m_modul = strInitModulID;
    m_auswahl = -1;
    m_cnn = &cnnInit;
    ModullisteFuellen();
    if (!strInitModulID.isEmpty()) {
        // The list shows module names; the entry whose key is the given one is selected.
        const QSignalBlocker b(cmbModul);
        cmbModul->setCurrentIndex(cmbModul->findData(strInitModulID, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive));
        m_modul = strInitModulID;
    }
    PlanlisteFuellen();
}

void frmOrganisation::ModullisteFuellen()
{
    const auto module = ModulListe(*m_cnn);
    {
        const QSignalBlocker b(cmbModul);
        cmbModul->clear();
        for (const auto &[id, name] : module)
            cmbModul->addItem(name, id);
    }
    if (cmbModul->count() == 0) {
        cmbModul->setEnabled(false);
        return;
    }
    cmbModul->setCurrentIndex(-1);
    cmbModul->setCurrentIndex(0);
    cmbModul->setEnabled(true);
}

void frmOrganisation::ModulGewaehlt(int index)
{
    if (index < 0) {
        m_modul.clear();
        return;
    }
    m_modul = cmbModul->itemData(index).toString();
    PlanlisteFuellen();
}

void frmOrganisation::PlanlisteFuellen()
{
    PlanListeVorbereiten(grid, {QStringLiteral("Anlagenbezeichnung"), QStringLiteral("Typ"),
                                QStringLiteral("Name Anwender"), QStringLiteral("erstellt"), QStringLiteral("geändert"),
                                QStringLiteral("Kommentar")});
    static const QVector<PlanSpalte> spalten = {PlanSpalte::Bezeichnung, PlanSpalte::Typ,       PlanSpalte::Anwender,
                                                PlanSpalte::Erstellt,    PlanSpalte::Geaendert, PlanSpalte::Kommentar};
    for (const PlanZeile &p : PlanListe(*m_cnn, m_modul, false))
        PlanZeileAnfuegen(grid, p, spalten);
    cmdOpen->setEnabled(PlanListeAbschliessen(grid));
}

void frmOrganisation::Oeffnen()
{
    const int z = grid->currentRow();
    if (z < 0)
        return;
    m_auswahl = PlanZeilenID(grid, z);
    hide();
}

void frmOrganisation::Loeschen()
{
    const int z = grid->currentRow();
    if (z < 0)
        return;
    // A file the connection may not write: its check says why, the plan stays in the list.
    if (!m_cnn->SchreibenErlaubt())
        return;
    QString fehler;
    if (!PlanLoeschen(*m_cnn, m_modul, PlanZeilenID(grid, z), &fehler)) {
        // Refused by the file's write check, which said why: the plan stays in the list.
        if (fehler.isEmpty())
            return;
        kxp::MsgBox(QStringLiteral("Fehler beim Löschen des Projekts!\n") + fehler, kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung);
        return;
    }
    PlanlisteFuellen();
}

void frmOrganisation::Schliessen()
{
    m_auswahl = -1;
    hide();
}

void frmOrganisation::closeEvent(QCloseEvent *e)
{
    e->ignore();
    Schliessen();
}

void frmOrganisation::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int b = width(), h = height();
    const int oben = h - cmdOpen->height() - 10;
    cmdDel->move(10, oben);
    cmdOpen->move(cmdDel->x() + cmdDel->width() + 10, oben);
    cmdClose->move(b - cmdClose->width() - 10, oben);
    grid->setGeometry(5, 60, b - 10, oben - 10 - 60);
}

} // namespace kxparchiv
