#include "frmInfoFenster.h"
#include "StrBelAuswahl.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QPlainTextEdit *Textfeld(const char *name, QWidget *parent)
{
    auto *t = new QPlainTextEdit(parent);
    t->setObjectName(QLatin1String(name));
    t->setReadOnly(true);
    return t;
}

QLabel *Bildfeld(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setAlignment(Qt::AlignCenter);
    return l;
}

QLabel *Titelfeld(const char *name, QWidget *parent)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    QFont f = l->font();
    f.setPointSize(14);
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The picture box sizes itself to the picture; a box without a picture stays as the component left it.
void ZeigeBild(QLabel *box, const KabelBild &bild)
{
    box->setPixmap(QPixmap::fromImage(bild.Picture));
    box->setVisible(bild.Visible);
}
} // namespace

frmInfoFenster::frmInfoFenster(QWidget *dialog) : QDialog(dialog)
{
    setObjectName(QStringLiteral("frmInfoFenster"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowIcon(QApplication::windowIcon());
    setWindowTitle(QStringLiteral("kalvex pro - Information"));
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    setFixedSize(kxp::TwipsZuPixel(9990), kxp::TwipsZuPixel(6270));
    if (dialog)
        move((dialog->width() - width()) / 2, (dialog->height() - height()) / 2);

    fraRefVa = new QGroupBox(QStringLiteral("Referenz-Verlegeart"), this);
    fraRefVa->setObjectName(QStringLiteral("fraRefVa"));
    lblRefVA = Titelfeld("lblRefVA", fraRefVa);
    txtErl1 = Textfeld("txtErl1", fraRefVa);
    txtErl2 = Textfeld("txtErl2", fraRefVa);
    picBild1 = Bildfeld("picBild1", fraRefVa);
    picBild2 = Bildfeld("picBild2", fraRefVa);
    auto *r = new QVBoxLayout(fraRefVa);
    r->addWidget(lblRefVA);
    auto *texte = new QHBoxLayout;
    texte->addWidget(txtErl1);
    texte->addWidget(txtErl2);
    r->addLayout(texte);
    auto *bilder = new QHBoxLayout;
    bilder->addWidget(picBild1);
    bilder->addWidget(picBild2);
    r->addLayout(bilder, 1);

    fraAnordnung = new QGroupBox(QStringLiteral("Anordnung"), this);
    fraAnordnung->setObjectName(QStringLiteral("fraAnordnung"));
    lblAnordnung = Titelfeld("lblAnordnung", fraAnordnung);
    lblAnordnung->setWordWrap(true);
    txtAnordErl = Textfeld("txtAnordErl", fraAnordnung);
    picAnordnung = Bildfeld("picAnordnung", fraAnordnung);
    auto *a = new QVBoxLayout(fraAnordnung);
    a->addWidget(lblAnordnung);
    a->addWidget(txtAnordErl);
    a->addWidget(picAnordnung, 1);
    fraAnordnung->hide();

    cmdZurueck = new QPushButton(QStringLiteral("&Schließen"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));
    kxp::AlsAbbrechen(*cmdZurueck, this, &QDialog::reject);

    // Both pages take turns at the same place.
    const QRect platz = kxp::TwipsRechteck(450, 225, 9990 - 900, 6270 - 225 - 900);
    fraRefVa->setGeometry(platz);
    fraAnordnung->setGeometry(platz);
    cmdZurueck->setGeometry(width() - 130, height() - 40, 110, 28);
}

void frmInfoFenster::Init(const QString &strMitgift, const QString &strID)
{
    IKabelmodul *kabel = oStrBel ? oStrBel->oKabel() : nullptr;
    if (strMitgift == QLatin1String("RefVA")) {
        setWindowTitle(QStringLiteral("kalvex pro - Referenz-Verlegeart"));
        txtErl1->clear();
        txtErl2->clear();
        fraRefVa->show();
        fraAnordnung->hide();
        if (kabel) {
            QString erl1, erl2;
            KabelBild bild1, bild2;
            kabel->LabelRefVerlegearten(strID, erl1, erl2, bild1, bild2);
            txtErl1->setPlainText(erl1);
            txtErl2->setPlainText(erl2);
            ZeigeBild(picBild1, bild1);
            ZeigeBild(picBild2, bild2);
        }
        lblRefVA->setText(strID);
    } else if (strMitgift == QLatin1String("Anordnung")) {
        setWindowTitle(QStringLiteral("kalvex pro - Anordnung"));
        txtAnordErl->clear();
        fraAnordnung->show();
        fraRefVa->hide();
        lblAnordnung->setText(strID);
        if (kabel) {
            QString erl;
            KabelBild bild;
            kabel->InfoAnordnung(QString::number(kxpstrbel::Auswahl().lngAnordnungsID), erl, bild);
            txtAnordErl->setPlainText(erl);
            ZeigeBild(picAnordnung, bild);
        }
    }
}
