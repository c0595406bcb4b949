#include "frmStueckSonst.h"

#include "fpNumFeld.h"
#include "modFenster.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kxpgrid {

frmStueckSonst::frmStueckSonst(const QStringList &kopf, const QStringList &werte, QWidget *eltern) : QDialog(eltern)
{
    setWindowTitle(QStringLiteral("Stückliste bearbeiten, Sonstiges"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    if (eltern)
        setWindowIcon(eltern->windowIcon());
    QFont schrift(QStringLiteral("Arial"));
    schrift.setPointSizeF(9.75);
    setFont(schrift);
    QFont fett = schrift;
    fett.setBold(true);
    setFixedSize(kxp::TwipsZuPixel(6090), kxp::TwipsZuPixel(4845));

    // Label and box tops in twips; the label of column 1 is hidden, as columns 0 and 1 share one
    // header.
    constexpr int kLabel[5] = {270, 885, 1740, 2595, 3240};
    constexpr int kBox[5] = {540, 1155, 2010, 2865, 3510};
    for (int i = 0; i < 5; ++i) {
        lblInput[i] = new QLabel(kopf.value(i) + QLatin1Char(':'), this);
        lblInput[i]->setFont(fett);
        lblInput[i]->adjustSize();
        lblInput[i]->move(kxp::TwipsZuPixel(270), kxp::TwipsZuPixel(kLabel[i]));
        lblInput[i]->setVisible(i != 1);
        txtInput[i] = new QLineEdit(werte.value(i), this);
        txtInput[i]->setObjectName(QStringLiteral("txtInput%1").arg(i));
        txtInput[i]->setGeometry(kxp::TwipsRechteck(i == 4 ? 240 : 270, kBox[i], 5595, 360));
    }
    cmdOk = new QPushButton(QStringLiteral("Ok"), this);
    cmdCancel = new QPushButton(QStringLiteral("Abbruch"), this);
    cmdOk->setGeometry(kxp::TwipsRechteck(270, 4215, 1400, 420));
    cmdCancel->setGeometry(kxp::TwipsRechteck(4455, 4215, 1400, 420));
    for (QPushButton *b : {cmdOk, cmdCancel})
        b->setFont(fett);
    // Enter in any of the text boxes takes the rows over.
    kxp::AlsStandardknopf(*cmdOk);
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        m_closeState = 1;
        accept();
    });
    // Abbruch and Esc (QDialog's reject) leave CloseState at 2.
    kxp::AlsAbbrechen(*cmdCancel, this, &QDialog::reject);
    kxp::FormZentrieren(this);
}

QStringList frmStueckSonst::Texte() const
{
    QStringList t;
    for (const QLineEdit *e : txtInput)
        t << e->text();
    return t;
}

void frmStueckSonst::closeEvent(QCloseEvent *e)
{
    // The close box only hides the dialog, as Abbruch does.
    m_closeState = 2;
    e->ignore();
    reject();
}

} // namespace kxpgrid
