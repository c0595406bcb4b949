#include "frmVerteilerplan.h"

#include "FensterRegister.h"
#include "Meldung.h"
#include "clsVerteilerplan.h"
#include "modFenster.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <tuple>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVerteilerplan> registriert([](QWidget *p) { return std::make_unique<frmVerteilerplan>(p); });
} // namespace

frmVerteilerplan::frmVerteilerplan(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("Verteilerplan"));
    setFixedSize(460, 300);
    int y = 12;
    const auto feld = [this, &y](const QString &text, int laenge) {
        auto *l = new QLabel(text, this);
        l->setGeometry(15, y, 430, 20);
        auto *t = new QLineEdit(this);
        t->setMaxLength(laenge);
        t->setGeometry(15, y + 20, 430, 24);
        y += 56;
        return t;
    };
    m_txtBezeichnung = feld(QStringLiteral("Bezeichnung der Verteilung:"), 50);
    m_txtKennzeichen = feld(QStringLiteral("Betriebsmittelkennzeichen (Kürzel ca. 2-3 Zeichen):"), 10);
    m_txtHersteller = feld(QStringLiteral("Hersteller:"), 100);
    m_txtTypbezeichnung = feld(QStringLiteral("Typbezeichnung:"), 100);
    std::tie(m_cmdOk, m_cmdCancel) = UebernehmenAbbrechen([this] { Ok(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { m_intRetVal = 0; });
    kxp::FormZentrieren(this);
}

bool frmVerteilerplan::Init(clsVerteilerplan *oInitVP)
{
    m_oVP = oInitVP;
    if (!m_oVP)
        return true;
    QString hersteller, typ;
    m_oVP->GetData(hersteller, typ);
    m_txtBezeichnung->setText(m_oVP->Name());
    m_txtKennzeichen->setText(m_oVP->BMK_Anlage());
    m_txtHersteller->setText(hersteller);
    m_txtTypbezeichnung->setText(typ);
    return true;
}

void frmVerteilerplan::Ok()
{
    if (m_txtBezeichnung->text().trimmed().isEmpty()) {
        kxp::MsgBox(QStringLiteral("Sie müssen eine Bezeichnung eingeben!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, kxp::AppTitel());
        kxp::SetFocusSicher(m_txtBezeichnung);
        return;
    }
    m_intRetVal = 1;
    Verbergen();
}

void frmVerteilerplan::FetchData(QString &strBezeichnung, QString &strBMK, QString &strHersteller,
                                 QString &strTypbezeichnung)
{
    strBezeichnung = m_txtBezeichnung->text();
    strBMK = m_txtKennzeichen->text();
    strHersteller = m_txtHersteller->text();
    strTypbezeichnung = m_txtTypbezeichnung->text();
}

} // namespace kxpgrid
