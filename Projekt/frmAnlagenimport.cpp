#include "frmAnlagenimport.h"
#include "fpNumFeld.h"
#include "Meldung.h"
#include "modArchivFenster.h"
#include "modFenster.h"
#include "modZAK.h"
#include <QCloseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kxparchiv {
namespace {

const QString &ImportTitel()
{
    static const QString t = QStringLiteral("kalvex pro Anlagenimport");
    return t;
}

} // namespace

frmAnlagenimport::frmAnlagenimport(QWidget *eltern) : QDialog(eltern), m_modul(kModulVorAvev())
{
    setObjectName(QStringLiteral("frmAnlagenimport"));
    setWindowTitle(QStringLiteral("Anlagenimport"));
    ArchivSchrift(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdOpen = new QPushButton(QStringLiteral("&Import"), this);
    cmdOpen->setObjectName(QStringLiteral("cmdOpen"));
    cmdCancel = new QPushButton(kxp::LadeResString(51, QStringLiteral("&Abbrechen")), this);
    kxp::AlsAbbrechen(*cmdCancel);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    for (QPushButton *b : {cmdOpen, cmdCancel})
        b->resize(kxp::TwipsZuPixel(1875), kxp::TwipsZuPixel(525));
    connect(cmdOpen, &QPushButton::clicked, this, &frmAnlagenimport::Importieren);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAnlagenimport::Abbrechen);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (zeile >= 0)
            Importieren();
    });
    AbbruchTasten(this, [this] { Abbrechen(); });
    setMinimumSize(450, 300);
    resize(kxp::TwipsZuPixel(10665), kxp::TwipsZuPixel(4620));
    kxp::FormZentrieren(this);
}

bool frmAnlagenimport::Init(const kxp::DbVerbindung &cnnInitZiel, const kxp::DbVerbindung &cnnInitQuelle)
{
    m_ergebnis = -1;
    m_ziel = &cnnInitZiel;
    m_quelle = &cnnInitQuelle;
    if (GleicheDatenbank(cnnInitZiel, cnnInitQuelle))
        return false;
    PlanlisteFuellen();
    return true;
}

void frmAnlagenimport::PlanlisteFuellen()
{
    PlanListeVorbereiten(grid, {QStringLiteral("Anlagenbez."), QStringLiteral("Typ"), QStringLiteral("Bearbeitet von"),
                                QStringLiteral("erstellt"), QStringLiteral("geändert"), QStringLiteral("Kommentar"),
                                QString()});
    grid->setColumnHidden(6, true);
    static const QVector<PlanSpalte> spalten = {PlanSpalte::Bezeichnung, PlanSpalte::Typ,       PlanSpalte::Anwender,
                                                PlanSpalte::Erstellt,    PlanSpalte::Geaendert, PlanSpalte::Kommentar,
                                                PlanSpalte::ModulID};
    for (const PlanZeile &p : PlanListe(*m_quelle, m_modul, true))
        PlanZeileAnfuegen(grid, p, spalten);
    cmdOpen->setEnabled(PlanListeAbschliessen(grid));
}

void frmAnlagenimport::Importieren()
{
    const int z = grid->currentRow();
    if (z < 0)
        return;
    const QString name = ZellText(grid, z, 0);
    // The target is the open project's file: its write check tells why it refuses, the window stays.
    if (!m_ziel->SchreibenErlaubt())
        return;
    kxp::MausSanduhr();
    const ImportErgebnis erg = PlanImportieren(*m_ziel, *m_quelle, PlanZeilenID(grid, z), m_modul);
    kxp::MausNormal();
    if (erg.Abgewiesen)
        return; // the target's write check said why; the window stays
    if (!erg.Ok()) {
        const QString text = erg.Tabelle.isEmpty()
                                 ? QStringLiteral("Fehler beim Datenimport!\n%1 \n%2").arg(erg.Nummer).arg(erg.Fehler)
                                 : QStringLiteral("Fehler beim Datenimport!\nTabelle: %1\n%2").arg(erg.Tabelle, erg.Fehler);
        kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, ImportTitel());
        return;
    }
    kxp::MsgBox(QStringLiteral("Der Anlagenplan '") + name + QStringLiteral("'\nwurde importiert."), kxp::MsgKnoepfe::OK,
                kxp::MsgSymbol::Information, ImportTitel());
    m_ergebnis = 1;
    hide();
}

void frmAnlagenimport::Abbrechen()
{
    m_ergebnis = 0;
    hide();
}

void frmAnlagenimport::closeEvent(QCloseEvent *e)
{
    e->ignore();
    Abbrechen();
}

void frmAnlagenimport::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int b = width(), h = height();
    cmdCancel->move(b - cmdCancel->width() - 10, h - cmdCancel->height() - 10);
    cmdOpen->move(cmdCancel->x() - cmdOpen->width() - 10, cmdCancel->y());
    grid->setGeometry(5, 0, b - 10, cmdCancel->y() - 10);
}

} // namespace kxparchiv
