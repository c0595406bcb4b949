#include "frmLaden.h"
#include "Meldung.h"
#include "modArchivFenster.h"
#include "modFenster.h"
#include "modZAK.h"
#include <QCloseEvent>
#include <QPushButton>
#include <QTableWidget>

namespace kxparchiv {
namespace {

enum Spalte { colBez = 0, colTyp = 1, colKommentar = 5, colModul = 6, colVDE = 7 };

const QVector<PlanSpalte> &Spalten()
{
    static const QVector<PlanSpalte> s = {PlanSpalte::Bezeichnung, PlanSpalte::Typ,       PlanSpalte::Anwender,
                                          PlanSpalte::Erstellt,    PlanSpalte::Geaendert, PlanSpalte::Kommentar,
                                          PlanSpalte::ModulID,     PlanSpalte::VDEWert,   PlanSpalte::Pruefung};
    return s;
}

QPushButton *Knopf(QWidget *eltern, const char *name, const QString &text)
{
    auto *b = new QPushButton(text, eltern);
    b->setObjectName(QString::fromLatin1(name));
    b->resize(kxp::TwipsZuPixel(1575), kxp::TwipsZuPixel(465));
    return b;
}

} // namespace

frmLaden::frmLaden(QWidget *eltern) : QDialog(eltern)
{
    setObjectName(QStringLiteral("frmLaden"));
    setWindowTitle(QStringLiteral("Verwaltung"));
    ArchivSchrift(this);
    grid = new QTableWidget(this);
    grid->setObjectName(QStringLiteral("grid"));
    cmdDel = Knopf(this, "cmdDel", kxp::LadeResString(52, QStringLiteral("&Löschen")));
    cmdEdit = Knopf(this, "cmdEdit", kxp::LadeResString(53, QStringLiteral("Berabeiten")));
    cmdOpen = Knopf(this, "cmdOpen", kxp::LadeResString(50, QStringLiteral("&Öffnen")));
    cmdCancel = Knopf(this, "cmdCancel", kxp::LadeResString(51, QStringLiteral("&Abbrechen")));
    cmdDel->move(kxp::TwipsZuPixel(75), 0);
    cmdEdit->move(cmdDel->x() + cmdDel->width() + 10, 0);
    setTabOrder(cmdOpen, cmdCancel);
    setTabOrder(cmdCancel, cmdDel);
    setTabOrder(cmdDel, cmdEdit);
    connect(cmdOpen, &QPushButton::clicked, this, &frmLaden::Oeffnen);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLaden::Abbrechen);
    connect(cmdDel, &QPushButton::clicked, this, &frmLaden::Loeschen);
    connect(cmdEdit, &QPushButton::clicked, this, &frmLaden::Bearbeiten);
    connect(grid, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int) {
        if (zeile >= 0)
            Oeffnen();
    });
    AbbruchTasten(this, [this] { Abbrechen(); });
    setMinimumSize(450, 300);
    resize(kxp::TwipsZuPixel(8940), kxp::TwipsZuPixel(4605));
    kxp::FormZentrieren(this);
}

frmLaden::~frmLaden() = default;

void frmLaden::Init(const QString &strInitModulID, qint32 lngInitProjektID, const kxp::DbVerbindung &cnnInit)
{
    m_modul = strInitModulID;
    m_aktuell = lngInitProjektID;
    m_cnn = &cnnInit;
    m_auswahl = -1;
    ListeFuellen();
}

void frmLaden::ListeFuellen()
{
    PlanListeVorbereiten(grid, {QStringLiteral("Anlagenbez."), QStringLiteral("Typ"), QStringLiteral("Bearbeitet von"),
                                QStringLiteral("erstellt"), QStringLiteral("geändert"), QStringLiteral("Kommentar"),
                                QString(), QString(), QStringLiteral("Prüfung nach")});
    grid->setColumnHidden(colModul, true);
    grid->setColumnHidden(colVDE, true);
    const QVector<PlanZeile> plaene = PlanListe(*m_cnn, m_modul, true);
    grid->setRowCount(0);
    for (const PlanZeile &p : plaene) {
        PlanZeileAnfuegen(grid, p, Spalten());
        if (p.ProjektID == m_aktuell)
            m_vdeAktuell = p.VDE_neu != 0;
    }
    const bool zeilen = PlanListeAbschliessen(grid);
    cmdOpen->setEnabled(zeilen);
    cmdDel->setEnabled(zeilen);
}

void frmLaden::Get_Param(QString &strBezeichnung, QString &strKommentar, bool &blnVDE_neu) const
{
    strBezeichnung.clear();
    strKommentar.clear();
    blnVDE_neu = false;
    const int z = grid->currentRow();
    if (z < 0)
        return;
    strBezeichnung = ZellText(grid, z, colBez);
    strKommentar = ZellText(grid, z, colKommentar);
    blnVDE_neu = ZellText(grid, z, colVDE) == QStringLiteral("1");
}

void frmLaden::Oeffnen()
{
    const int z = grid->currentRow();
    if (z < 0)
        return;
    m_auswahl = PlanZeilenID(grid, z);
    modACC::blnGewerbeBau = ZellText(grid, z, colTyp) != QStringLiteral("W");
    hide();
}

void frmLaden::Loeschen()
{
    const int z = grid->currentRow();
    if (z < 0)
        return;
    const qint32 id = PlanZeilenID(grid, z);
    // A file the connection may not write: its check says why before the question is asked, and
    // the plan stays in the list.
    if (!m_cnn->SchreibenErlaubt())
        return;
    if (m_modul == kModulVorAvev() &&
        kxp::MsgBox(QStringLiteral("Soll der Anlagenplan ") + ZellText(grid, z, colBez) + QStringLiteral(" gelöscht werden?"),
                    kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage) != kxp::MsgAntwort::Ja)
        return;
    QString fehler;
    if (!PlanLoeschen(*m_cnn, m_modul, id, &fehler)) {
        // Refused by the file's write check, which said why: the plan stays in the list.
        if (fehler.isEmpty())
            return;
        kxp::MsgBox(QStringLiteral("Fehler beim Löschen des Projekts!\n") + fehler, kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung);
        return;
    }
    ListeFuellen();
}

void frmLaden::Bearbeiten()
{
    const int z = grid->currentRow();
    if (z < 0)
        return; // no plan row: nothing to edit, and the plan type stays as it is
    modACC::blnGewerbeBau = ZellText(grid, z, colTyp) != QStringLiteral("W");
    const qint32 id = PlanZeilenID(grid, z);
    const QString modul = ZellText(grid, z, colModul);
    if (id <= 0)
        return;
    if (!m_info)
        m_info = std::make_unique<frmSpeichern>(this);
    m_info->Init2(modul, id, *m_cnn);
    m_info->exec();
    ListeFuellen();
}

void frmLaden::Abbrechen()
{
    m_auswahl = -1;
    hide();
}

void frmLaden::closeEvent(QCloseEvent *e)
{
    e->ignore();
    Abbrechen();
}

void frmLaden::resizeEvent(QResizeEvent *e)
{
    QDialog::resizeEvent(e);
    const int b = width(), h = height();
    cmdCancel->move(b - cmdCancel->width() - 10, h - cmdOpen->height() - 10);
    cmdOpen->move(cmdCancel->x() - cmdOpen->width() - 10, cmdCancel->y());
    cmdDel->move(cmdDel->x(), cmdCancel->y());
    cmdEdit->move(cmdEdit->x(), cmdCancel->y());
    grid->setGeometry(5, 0, b - 10, cmdOpen->y() - 10);
}

} // namespace kxparchiv
