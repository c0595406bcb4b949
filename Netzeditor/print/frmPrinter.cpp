#include "frmPrinter.h"
#include "fpNumFeld.h"

#include "FensterRegister.h"
#include "Meldung.h"
#include "modDruckerDienst.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmPrinter> registriert([](QWidget *p) { return std::make_unique<frmPrinter>(p); });
}

frmPrinter::frmPrinter(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Druckerauswahl"));
    setModal(true);
    resize(359, 233); // 5385 x 3500 twips
    m_optPDF = new QRadioButton(QStringLiteral("PDF-Dokument"), this);
    m_optDrucker = new QRadioButton(QStringLiteral("Drucker"), this);
    m_optPDF->setChecked(true);
    m_optPDF->hide();
    m_optDrucker->hide();
    m_lbl = new QLabel(QStringLiteral("Bitte wählen Sie einen Drucker aus, der für diese Anwendung als "
                                      "Standart-Drucker übernommen werden soll:"),
                       this);
    m_lbl->setWordWrap(true);
    m_cbo = new QComboBox(this);
    m_ok = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cancel);

    auto *v = new QVBoxLayout(this);
    v->addWidget(m_optPDF);
    v->addWidget(m_optDrucker);
    v->addWidget(m_lbl);
    v->addWidget(m_cbo);
    v->addStretch();
    auto *h = new QHBoxLayout;
    h->addStretch();
    h->addWidget(m_ok);
    h->addWidget(m_cancel);
    v->addLayout(h);

    const QStringList drucker = kxp::DruckerListe().Drucker();
    if (drucker.isEmpty()) {
        m_blnKeinDrucker = true;
        m_cbo->addItem(QStringLiteral("<kein Drucker installiert>"));
        m_cbo->setEnabled(false);
        m_optDrucker->setEnabled(false);
    } else {
        m_cbo->addItems(drucker);
        const int i = m_cbo->findText(kxp::AusgabeDrucker());
        m_cbo->setCurrentIndex(i >= 0 ? i : 0);
    }
    connect(m_optPDF, &QRadioButton::toggled, this, [this] { ListeFreigeben(); });
    connect(m_optDrucker, &QRadioButton::toggled, this, [this] { ListeFreigeben(); });
    connect(m_ok, &QPushButton::clicked, this, [this] { Bestaetigen(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { hide(); });
}

void frmPrinter::FormatPDF()
{
    m_blnPDF = true;
    m_ok->setText(QStringLiteral("&Ok"));
    m_lbl->hide();
    m_optPDF->show();
    m_optDrucker->show();
    ListeFreigeben();
}

void frmPrinter::ListeFreigeben()
{
    m_cbo->setEnabled(!m_blnKeinDrucker && !(m_blnPDF && m_optPDF->isChecked()));
}

void frmPrinter::Bestaetigen()
{
    m_intReturn = 1;
    if (!m_blnPDF || m_optDrucker->isChecked()) {
        if (m_blnKeinDrucker || !kxp::DruckerListe().Drucker().contains(m_cbo->currentText())) {
            kxp::MsgBox(QStringLiteral("Fehler bei der Einrichtung des Standarddruckers."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Keins, QStringLiteral("Suchfehler"));
            return;
        }
        kxp::SetzeDruckerName(m_cbo->currentText());
    }
    if (m_blnPDF)
        m_strOption = m_optPDF->isChecked() ? QStringLiteral("PDF") : QStringLiteral("PRN");
    hide();
}

void frmPrinter::keyReleaseEvent(QKeyEvent *e)
{
    if (e->key() == Qt::Key_Escape)
        hide();
    else
        QDialog::keyReleaseEvent(e);
}

void frmPrinter::closeEvent(QCloseEvent *e)
{
    // Closing by the close box only hides the dialog, so the caller can still read the answer.
    e->ignore();
    hide();
}

std::optional<bool> PdfOderDrucker(QWidget *eltern)
{
    auto frm = ErzeugeFenster<IfrmPrinter>(eltern);
    if (!frm)
        return std::nullopt;
    frm->FormatPDF();
    frm->Zeigen();
    if (frm->intReturn() == 0)
        return std::nullopt;
    return frm->strOption() != QLatin1String("PRN");
}

} // namespace kxpgrid
