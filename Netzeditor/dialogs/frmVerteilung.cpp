#include "frmVerteilung.h"
#include "fpNumFeld.h"

#include "FensterRegister.h"
#include "clsNetzElement.h"
#include "modBezeichnungsFelder.h"
#include "modFenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVerteilung> registriert([](QWidget *eltern) { return std::make_unique<frmVerteilung>(eltern); });
} // namespace

frmVerteilung::frmVerteilung(QWidget *parent) : DialogBasis(parent)
{
    setFixedSize(420, 200);
    m_lblBez = new QLabel(this);
    m_lblBez->setGeometry(15, 15, 390, 22);
    m_txtBez = new QLineEdit(this);
    m_txtBez->setGeometry(15, 40, 390, 24);
    m_txtBez2 = new QLineEdit(this);
    m_txtBez2->hide();
    m_lblBMK = new QLabel(QStringLiteral("Betriebsmittelkennzeichen:"), this);
    m_lblBMK->setGeometry(15, 104, 200, 22);
    m_txtBMK = new QLineEdit(this);
    m_txtBMK->setGeometry(220, 104, 120, 24);
    m_txtBMK->setMaxLength(20);
    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    for (auto *k : {m_cmdOk, m_cmdCancel})
        k->resize(120, 28);
    KnoepfeUmMitte(*this, *m_cmdOk, *m_cmdCancel);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(m_txtBez, &QLineEdit::returnPressed, this, [this] {
        if (!m_txtBez->text().trimmed().isEmpty())
            Ok();
    });
    kxp::FormZentrieren(this);
}

void frmVerteilung::Init(clsNetz *oNetz, clsNetzElement *oElement, bool &blnVerteilung)
{
    m_oNetz = oNetz;
    m_oElement = oElement;
    m_intArt = -1;
    if (!oElement)
        return;
    m_txtBMK->setText(oElement->BMK());
    short art = -1;
    if (blnVerteilung)
        art = KlassenID::Verteilung;
    else if (oElement->ClassID() == KlassenID::Schalter || oElement->ClassID() == KlassenID::Klemme ||
             oElement->ClassID() == KlassenID::AllgKomponente)
        art = oElement->ClassID();
    if (art == -1)
        return;
    m_intArt = art;
    const BezeichnungsTexte texte = TexteFuerArt(art);
    setWindowTitle(texte.strCaption);
    m_lblBez->setText(texte.strLabel);
    NamenLaden(art, *oElement, *m_txtBez, *m_txtBez2, *m_txtBMK);
    // A board's identifier is neither shown nor changed (the hidden field keeps it).
    m_lblBMK->setVisible(art != KlassenID::Verteilung);
    m_txtBMK->setVisible(art != KlassenID::Verteilung);
}

void frmVerteilung::Ok()
{
    if (m_intArt != -1 && m_oElement) {
        NamenSchreiben(m_intArt, *m_oElement, *m_txtBez, *m_txtBez2);
        m_oElement->BMK(m_txtBMK->text());
    }
    m_blnChanged = true;
    Verbergen();
}

void frmVerteilung::Abbrechen()
{
    m_blnChanged = false;
    Verbergen();
}

} // namespace kxpgrid
