#include "frmHelioxImport.h"

#include "FensterRegister.h"
#include "HelioxDatei.h"
#include "fpNumFeld.h"
#include "modFenster.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kxpheliox {

namespace {
const kxpgrid::FensterKlasse<IfrmHelioxImport> registriert(
    [](QWidget *eltern) { return std::make_unique<frmHelioxImport>(eltern); });
}

frmHelioxImport::frmHelioxImport(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint)
{
    setWindowTitle(QStringLiteral("Heliox-Import"));
    setWindowIcon(QApplication::windowIcon());
    setModal(true);
    QFont f(QStringLiteral("Arial"));
    f.setPointSize(12);
    setFont(f);
    // The outer size 7440 x 8190 twips less the two fixed borders; the title bar is the desktop's.
    setFixedSize(kxp::TwipsZuPixel(7440 - 2 * 60), kxp::TwipsZuPixel(8190 - 2 * 60));

    m_txtDatei = new QLineEdit(this);
    m_txtDatei->setObjectName(QStringLiteral("txtDatei"));
    m_txtDatei->setGeometry(kxp::TwipsRechteck(270, 240, 6975, 435));
    m_txtDatei->setReadOnly(true);
    QPalette p = m_txtDatei->palette();
    p.setColor(QPalette::Base, palette().color(QPalette::Inactive, QPalette::Window).darker(105));
    m_txtDatei->setPalette(p);

    m_txtText = new QPlainTextEdit(this);
    m_txtText->setObjectName(QStringLiteral("txtText"));
    m_txtText->setGeometry(kxp::TwipsRechteck(240, 840, 6975, 6255));
    m_txtText->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_txtText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_txtText->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    m_cmdOK = new QPushButton(QStringLiteral("Import starten"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setGeometry(kxp::TwipsRechteck(240, 7320, 1695, 615));
    m_cmdCancel = new QPushButton(QStringLiteral("Abbrechen"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setGeometry(kxp::TwipsRechteck(5520, 7320, 1695, 615));

    connect(m_cmdOK, &QPushButton::clicked, this, [this] {
        m_blnStart = true;
        hide();
    });
    kxp::AlsAbbrechen(*m_cmdCancel, this, &frmHelioxImport::reject);
    kxp::FormZentrieren(this);
}

bool frmHelioxImport::Init(const QString &strDatei)
{
    m_strDatei = strDatei;
    m_txtText->clear();
    m_txtDatei->setText(strDatei);
    m_txtText->setPlainText(HelioxDateiText(strDatei));
    m_blnStart = false;
    return true;
}

void frmHelioxImport::reject()
{
    m_blnStart = false;
    hide();
}

void frmHelioxImport::closeEvent(QCloseEvent *e)
{
    // The close box only hides: the command reads blnStart afterwards and unloads the window.
    e->ignore();
    hide();
}

} // namespace kxpheliox
