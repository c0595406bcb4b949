#include "frmSonstige.h"

#include "EinbauGeprueft.h"
#include "FensterRegister.h"
#include "clsKlemme.h"
#include "clsNetz.h"
#include "fpNumFeld.h"
#include "modBezeichnungsFelder.h"
#include "modFenster.h"
#include "modRunden.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmSonstige> registriert([](QWidget *eltern) { return std::make_unique<frmSonstige>(eltern); });

constexpr double kPLEMin = 0.1, kPLEMax = 20;
constexpr double kMassMin = 1, kMassMax = 1000; // mm, as for the loads' installation sizes

// The smallest module width OK writes: a switch takes at least half a module unit.
float KleinstePLE(short intArt) { return intArt == KlassenID::Schalter ? 0.5f : 0.1f; }
} // namespace

frmSonstige::frmSonstige(QWidget *parent) : DialogBasis(parent)
{
    setFixedSize(420, 330);
    m_lblBez = new QLabel(this);
    m_lblBez->setGeometry(15, 15, 390, 22);
    m_txtBez = new QLineEdit(this);
    m_txtBez->setGeometry(15, 40, 390, 24);
    m_txtBez2 = new QLineEdit(this);
    m_txtBez2->hide();
    auto *lblBMK = new QLabel(QStringLiteral("Betriebsmittelkennzeichen:"), this);
    lblBMK->setGeometry(15, 104, 200, 22);
    m_txtBMK = new QLineEdit(this);
    m_txtBMK->setGeometry(220, 104, 120, 24);
    m_txtBMK->setMaxLength(20);
    m_chkNeutral = new QCheckBox(QStringLiteral("Neutralleitertrennung"), this);
    m_chkNeutral->setGeometry(15, 136, 190, 22);
    m_chkAussen = new QCheckBox(QStringLiteral("Außenleitertrennung"), this);
    m_chkAussen->setGeometry(215, 136, 190, 22);
    auto *lblEinbau = new QLabel(QStringLiteral("Einbaumaße:"), this);
    lblEinbau->setGeometry(15, 168, 150, 22);
    m_chkReihe = new QCheckBox(QStringLiteral("Reiheneinbaumodul"), this);
    m_chkReihe->setGeometry(170, 168, 200, 22);
    m_lblPLE = new QLabel(QStringLiteral("Einbaumaß PLE:"), this);
    m_lblPLE->setGeometry(15, 200, 150, 22);
    m_fpPLE = new kxp::fpNumFeld(this);
    m_fpPLE->setGeometry(170, 200, 90, 24);
    m_fpPLE->SetDecimalPlaces(2);
    m_fpPLE->SetMinValue(kPLEMin);
    m_fpPLE->SetMaxValue(kPLEMax);
    m_lblHoehe = new QLabel(QStringLiteral("Höhe [mm]:"), this);
    m_lblHoehe->setGeometry(15, 200, 150, 22);
    m_fpHoehe = new kxp::fpNumFeld(this);
    m_fpHoehe->setGeometry(170, 200, 90, 24);
    m_lblBreite = new QLabel(QStringLiteral("Breite [mm]:"), this);
    m_lblBreite->setGeometry(15, 232, 150, 22);
    m_fpBreite = new kxp::fpNumFeld(this);
    m_fpBreite->setGeometry(170, 232, 90, 24);
    // The size fields take whole millimetres; OK checks them against the range.
    for (auto *f : {m_fpHoehe, m_fpBreite}) {
        f->SetDecimalPlaces(0);
        f->SetMinValue(kMassMin);
        f->SetMaxValue(kMassMax);
    }
    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    for (auto *k : {m_cmdOk, m_cmdCancel})
        k->resize(120, 28);
    KnoepfeUmMitte(*this, *m_cmdOk, *m_cmdCancel);
    m_chkNeutral->hide();
    m_chkAussen->hide();

    connect(m_cmdOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(m_chkReihe, &QCheckBox::clicked, this, [this] { EinbauSichtbarkeit(); });
    // Enter in the name field confirms, but only with a name.
    connect(m_txtBez, &QLineEdit::returnPressed, this, [this] {
        if (!m_txtBez->text().trimmed().isEmpty())
            Ok();
    });
    kxp::FormZentrieren(this);
}

void frmSonstige::Init(clsNetz *oNetz, clsNetzElement *oElement, short &intModus)
{
    m_oNetz = oNetz;
    m_oElement = oElement;
    m_intArt = -1;
    m_chkNeutral->hide();
    m_chkAussen->hide();
    if (!oElement)
        return;
    m_txtBMK->setText(oElement->BMK());
    const short klasse = oElement->ClassID();
    if (klasse != KlassenID::Schalter && klasse != KlassenID::Klemme && klasse != KlassenID::AllgKomponente)
        return;
    m_intArt = klasse;
    const BezeichnungsTexte texte = TexteFuerArt(klasse);
    setWindowTitle(texte.strCaption);
    m_lblBez->setText(texte.strLabel);
    NamenLaden(klasse, *oElement, *m_txtBez, *m_txtBez2, *m_txtBMK);

    // Installation block.
    double hoehe = 0, breite = 0;
    oElement->Get_VAPHoeheBreite(hoehe, breite);
    m_chkReihe->setChecked(oElement->VAPReiheneinbau());
    m_fpHoehe->SetValue(kxp::RundeFormat(hoehe, 0));
    m_fpBreite->SetValue(kxp::RundeFormat(breite, 0));
    m_fpPLE->SetValue(kxp::RundeFormat(oElement->PLE(), 2));
    EinbauSichtbarkeit();

    if (auto *klemme = dynamic_cast<clsKlemme *>(oElement)) {
        if (intModus == -1 && oNetz) {
            // Opened from the diagram: the wiring of the terminal's branch tells the conductor kind.
            if (clsNetzElement *zweig = oNetz->GetObjectByID(klemme->ZweigID(), false)) {
                short pen = -1;
                LeiterFlags l{};
                zweig->Get_Verschaltung(pen, l, 1);
                intModus = pen;
            }
        }
        m_chkNeutral->show();
        m_chkAussen->show();
        m_chkAussen->setChecked(klemme->Aussenleitertrennung());
        // Without a separate neutral conductor there is nothing to isolate; the terminal keeps its
        // flag until OK writes the cleared box.
        const bool getrennterN = intModus == 0;
        m_chkNeutral->setEnabled(getrennterN);
        m_chkNeutral->setChecked(getrennterN && klemme->Neutralleitertrennung());
    }
}

void frmSonstige::EinbauSichtbarkeit()
{
    const bool reihe = m_chkReihe->isChecked();
    m_lblPLE->setVisible(reihe);
    m_fpPLE->setVisible(reihe);
    m_lblHoehe->setVisible(!reihe);
    m_fpHoehe->setVisible(!reihe);
    m_lblBreite->setVisible(!reihe);
    m_fpBreite->setVisible(!reihe);
}

void frmSonstige::ZeigeModal()
{
    if (!LayoutPruefung()) {
        DialogBasis::ZeigeModal();
        return;
    }
    // The layout editor's check is asked about what OK confirmed; refused, the dialog comes again
    // with what was typed, and only accepted values are stored.
    if (EinbauGeprueft(
            *m_oElement, [this] { return BestaetigtGezeigt(); },
            [this](clsNetzElement &kopie) { EinbauSchreiben(kopie); }, m_pruefung))
        Speichern();
}

bool frmSonstige::LayoutPruefung() const { return m_intArt != -1 && m_oElement && m_pruefung; }

void frmSonstige::Ok()
{
    // Sizes the planner can see are checked against their ranges before anything is stored,
    // whichever way OK was reached: nothing outside is stored and nothing is cut to a limit.
    if (m_intArt != -1 && !m_chkReihe->isChecked() &&
        (!kxp::ZahlfeldPruefen(*m_fpHoehe, QStringLiteral("Höhe [mm]")) ||
         !kxp::ZahlfeldPruefen(*m_fpBreite, QStringLiteral("Breite [mm]"))))
        return;
    if (m_intArt != -1 && m_chkReihe->isChecked() && !kxp::ZahlfeldPruefen(*m_fpPLE, QStringLiteral("Einbaumaß PLE")))
        return;
    // With the layout's check, ZeigeModal stores once the check has accepted what was typed.
    Bestaetigen();
    if (!LayoutPruefung())
        Speichern();
    Verbergen();
}

void frmSonstige::Speichern()
{
    if (m_intArt != -1 && m_oElement) {
        clsNetzElement &e = *m_oElement;
        NamenSchreiben(m_intArt, e, *m_txtBez, *m_txtBez2);
        e.BMK(m_txtBMK->text());
        EinbauSchreiben(e);
        if (auto *klemme = dynamic_cast<clsKlemme *>(&e)) {
            klemme->Neutralleitertrennung(m_chkNeutral->isChecked());
            klemme->Aussenleitertrennung(m_chkAussen->isChecked());
        }
    }
    m_blnChanged = true;
}

void frmSonstige::EinbauSchreiben(clsNetzElement &e) const
{
    e.Set_VAPHoeheBreite(static_cast<float>(m_fpHoehe->Value()), static_cast<float>(m_fpBreite->Value()));
    e.PLE(static_cast<float>(m_fpPLE->Value()));
    if (e.PLE() < KleinstePLE(m_intArt))
        e.PLE(KleinstePLE(m_intArt));
    e.VAPReiheneinbau(m_chkReihe->isChecked());
    // A device that was rail-mounted ignored the size written above; once it is free it takes
    // the size the planner entered.
    if (!m_chkReihe->isChecked())
        e.Set_VAPHoeheBreite(static_cast<float>(m_fpHoehe->Value()), static_cast<float>(m_fpBreite->Value()));
}

void frmSonstige::Abbrechen()
{
    m_blnChanged = false;
    Verbergen();
}

} // namespace kxpgrid
