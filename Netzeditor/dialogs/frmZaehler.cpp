#include "frmZaehler.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsZaehler.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modRunden.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmZaehler> registriert([](QWidget *eltern) { return std::make_unique<frmZaehler>(eltern); });

constexpr int kMinMass = 10, kMaxMass = 1000;
} // namespace

frmZaehler::frmZaehler(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("Zähler-Typ Auswahl"));
    setFixedSize(400, 280);
    const auto zeile = [this](const QString &titel, int y, QWidget *feld, int breite) {
        auto *l = new QLabel(titel, this);
        l->setGeometry(15, y, 170, 22);
        feld->setParent(this);
        feld->setGeometry(190, y, breite, 22);
    };
    m_txtBez = new QLineEdit;
    m_txtBez->setMaxLength(50);
    zeile(QStringLiteral("Bezeichnung:"), 15, m_txtBez, 190);
    m_cmbTyp = new QComboBox;
    zeile(QStringLiteral("Typ:"), 45, m_cmbTyp, 190);
    m_txtUebersetzung = new QLineEdit;
    m_txtUebersetzung->setMaxLength(10);
    zeile(QStringLiteral("Übersetzungsverhältnis:"), 75, m_txtUebersetzung, 190);
    m_txtBMK = new QLineEdit;
    m_txtBMK->setMaxLength(20);
    zeile(QStringLiteral("Betriebsmittelkennzeichen:"), 105, m_txtBMK, 190);
    auto *einbau = new QLabel(QStringLiteral("Einbaumaße:"), this);
    einbau->setGeometry(15, 140, 170, 22);
    m_fpHoehe = new kxp::fpNumFeld;
    zeile(QStringLiteral("Höhe [mm]:"), 165, m_fpHoehe, 90);
    m_fpBreite = new kxp::fpNumFeld;
    zeile(QStringLiteral("Breite [mm]:"), 195, m_fpBreite, 90);
    for (auto *f : {m_fpHoehe, m_fpBreite}) {
        f->SetDecimalPlaces(0);
        f->SetMinValue(kMinMass);
        f->SetMaxValue(kMaxMass);
    }
    m_cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    for (auto *k : {m_cmdOk, m_cmdCancel})
        k->resize(110, 28);
    KnoepfeUmMitte(*this, *m_cmdOk, *m_cmdCancel);
    connect(m_cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    kxp::FormZentrieren(this);
}

bool frmZaehler::Init(const QString &strName, short intTyp, const QString &strUebersetzung, const QString &strBMK,
                      float sngHoehe, float sngBreite)
{
    return kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("frmZaehler"), QStringLiteral("Init"), false, [&] {
        m_intTyp = intTyp;
        m_strName = strName;
        m_strUebersetzung = strUebersetzung;
        m_strBMK = strBMK;
        m_txtUebersetzung->setText(strUebersetzung);
        m_txtBez->setText(strName);
        m_txtBMK->setText(strBMK);
        m_cmbTyp->clear();
        m_cmbTyp->addItem(QStringLiteral("EVU-Zähler"));
        m_cmbTyp->addItem(QStringLiteral("Zwischenzähler"));
        const int index = intTyp == -1 ? 0 : intTyp;
        if (index < 0 || index >= m_cmbTyp->count())
            kxp::RaiseUngueltigerAufruf(QStringLiteral("frmZaehler"));
        m_cmbTyp->setCurrentIndex(index);
        // A meter without a size yet gets the size of a meter panel.
        m_fpHoehe->SetValue(sngHoehe < kMinMass ? 200 : kxp::RundeFormat(sngHoehe, 0));
        m_fpBreite->SetValue(sngBreite < kMinMass ? 100 : kxp::RundeFormat(sngBreite, 0));
        return true;
    });
}

void frmZaehler::Ok()
{
    if (!kxp::ZahlfeldPruefen(*m_fpHoehe, QStringLiteral("Höhe [mm]")) ||
        !kxp::ZahlfeldPruefen(*m_fpBreite, QStringLiteral("Breite [mm]")))
        return;
    m_intTyp = static_cast<short>(m_cmbTyp->currentIndex());
    Verbergen();
}

void frmZaehler::Abbrechen()
{
    m_intTyp = -1;
    Verbergen();
}

void frmZaehler::FetchData(QString &strName, short &intTyp, QString &strUebersetzung, QString &strBMK,
                           float &sngHoehe, float &sngBreite)
{
    m_strName = m_txtBez->text();
    m_strUebersetzung = m_txtUebersetzung->text();
    m_strBMK = m_txtBMK->text();
    strName = m_strName;
    intTyp = m_intTyp;
    strUebersetzung = m_strUebersetzung;
    strBMK = m_strBMK;
    sngHoehe = static_cast<float>(m_fpHoehe->Value());
    sngBreite = static_cast<float>(m_fpBreite->Value());
}

bool ZaehlerBearbeiten(clsNetzElement &oZaehler, QWidget *parent)
{
    auto *z = dynamic_cast<clsZaehler *>(&oZaehler);
    if (!z)
        return false;
    short typ = -1;
    z->Get_Parameter(typ);
    double hoehe = 0, breite = 0;
    z->Get_VAPHoeheBreite(hoehe, breite);
    auto frm = ErzeugeFenster<IfrmZaehler>(parent);
    if (!frm || !frm->Init(z->Name(), typ, z->Uebersetzung(), z->BMK(), static_cast<float>(hoehe),
                           static_cast<float>(breite)))
        return false;
    frm->ZeigeModal();
    QString name, uebersetzung, bmk;
    float h = 0, b = 0;
    frm->FetchData(name, typ, uebersetzung, bmk, h, b);
    if (typ == -1)
        return false;
    z->Set_Parameter(typ);
    z->Set_VAPHoeheBreite(h, b);
    z->Uebersetzung(uebersetzung);
    z->BMK(bmk);
    z->Name(name);
    return true;
}

} // namespace kxpgrid
