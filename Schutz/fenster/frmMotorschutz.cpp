#include "frmMotorschutz.h"
#include "Fehler.h"
#include "Meldung.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmMotorschutzAuswahl.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modSchutzGlobal.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Sets the busy flag for the lifetime of the object.
class Beschaeftigt {
public:
    explicit Beschaeftigt(bool &flag) : m_flag(flag) { m_flag = true; }
    ~Beschaeftigt() { m_flag = false; }

private:
    bool &m_flag;
};

} // namespace

frmMotorschutz::frmMotorschutz(QWidget *eltern) : QDialog(eltern)
{
    setFont(QFont(QStringLiteral("Arial"), 12));
    setWindowTitle(QStringLiteral("Motorschutz-Sicherung"));
    auto *g = new QGridLayout(this);
    int z = 0;
    const auto zeile = [&](const QString &text, QWidget *w) {
        g->addWidget(new QLabel(text), z, 0);
        g->addWidget(w, z++, 1, 1, 2);
    };
    txtBez = new QLineEdit;
    txtBez->setMaxLength(70);
    zeile(QStringLiteral("Bezeichnung:"), txtBez);
    txtBMK = new QLineEdit;
    txtBMK->setMaxLength(20);
    zeile(QStringLiteral("Betriebsmittelkennzeichen:"), txtBMK);
    cmbKlasse = new QComboBox;
    cmdAuswahl = new QPushButton(QStringLiteral("Auswahl"));
    g->addWidget(new QLabel(QStringLiteral("Klasse:")), z, 0);
    g->addWidget(cmbKlasse, z, 1);
    g->addWidget(cmdAuswahl, z++, 2);
    ucMax = new ctlKXPUnitInput;
    zeile(QStringLiteral("Einstellbereich max"), ucMax);
    ucWert = new ctlKXPUnitInput;
    zeile(QStringLiteral("Einstellwert:"), ucWert);
    fpEinstellverh = new kxp::fpNumFeld;
    fpEinstellverh->SetDecimalPlaces(3);
    fpEinstellverh->SetMinValue(1);
    fpEinstellverh->SetMaxValue(9000000000.0);
    zeile(QStringLiteral("Imax / Imin:"), fpEinstellverh);
    ucISchaltverm = new ctlKXPUnitInput;
    zeile(QStringLiteral("Schaltvermögen:"), ucISchaltverm);
    chkKurzschlussschutz = new QCheckBox(QStringLiteral("Kurzschlussschutz vorhanden"));
    g->addWidget(chkKurzschlussschutz, z++, 0, 1, 3);
    fpKurzschluss = new kxp::fpNumFeld;
    fpKurzschluss->SetDecimalPlaces(1);
    fpKurzschluss->SetMinValue(0.1);
    fpKurzschluss->SetMaxValue(9000000000.0);
    zeile(QStringLiteral("I>> / Imax:"), fpKurzschluss);
    Masse.Erzeuge(this, 10);
    Masse.lblPLE->setText(QStringLiteral("Einbaumaße PLE:"));
    for (QWidget *f : {Masse.fpPLE, Masse.fpHoehe, Masse.fpBreite})
        f->setMinimumWidth(90);
    g->addWidget(Masse.chkReiheneinbaumodul, z++, 0, 1, 3);
    g->addWidget(Masse.lblPLE, z, 0);
    g->addWidget(Masse.fpPLE, z++, 1);
    g->addWidget(Masse.lblHoehe, z, 0);
    g->addWidget(Masse.fpHoehe, z++, 1);
    g->addWidget(Masse.lblBreite, z, 0);
    g->addWidget(Masse.fpBreite, z++, 1);
    auto *k = new QHBoxLayout;
    k->addStretch();
    cmdOk = new QPushButton(QStringLiteral("&Ok"));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"));
    kxp::AlsAbbrechen(*cmdCancel);
    k->addWidget(cmdOk);
    k->addWidget(cmdCancel);
    g->addLayout(k, z, 0, 1, 3);

    ucMax->SetMinValue(0.001);
    ucWert->SetMinValue(0.001);
    ucISchaltverm->SetUnit(QStringLiteral("A"));
    ucISchaltverm->SetMinValue(0.1);
    ucISchaltverm->SetSmallStep(0.1);
    ucISchaltverm->SetMaxValue(1e12);

    connect(ucMax, &ctlKXPUnitInput::Change, this, &frmMotorschutz::ucMax_Change);
    connect(ucWert, &ctlKXPUnitInput::Change, this, &frmMotorschutz::ucWert_Change);
    // The ratio's rule waits for the number: typed, it runs when the typing ends (a ratio passes
    // through "1" on its way to "1,5"), stepped, when the step ends (spin button or Up/Down key).
    connect(fpEinstellverh, &kxp::fpNumFeld::EingabeGenommen, this, [this] {
        if (ImBereich(*fpEinstellverh, QStringLiteral("Imax / Imin"), m_verhGezeigt))
            EinstellverhRegel();
    });
    connect(fpEinstellverh, &kxp::fpNumFeld::SpinEnd, this, [this] {
        m_verhGezeigt = fpEinstellverh->Value();
        EinstellverhRegel();
    });
    connect(fpKurzschluss, &kxp::fpNumFeld::EingabeGenommen, this,
            [this] { ImBereich(*fpKurzschluss, QStringLiteral("I>> / Imax"), m_kurzschlussGezeigt); });
    connect(chkKurzschlussschutz, &QCheckBox::toggled, fpKurzschluss, &QWidget::setEnabled);
    connect(cmdAuswahl, &QPushButton::clicked, this, &frmMotorschutz::cmdAuswahl_Click);
    connect(cmdOk, &QPushButton::clicked, this, &frmMotorschutz::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmMotorschutz::Abbrechen);
    new kxpguard::TastenVorschau(this, [this] { Abbrechen(); });
    kxp::FormZentrieren(this);
}

frmMotorschutz::~frmMotorschutz() = default;

bool frmMotorschutz::Init(const MotorschutzWerte &w)
{
    return kxp::FehlerProzedur(kxpguard::ErrPtnr(), QStringLiteral("frmMotorschutz"), QStringLiteral("Init"), false,
                               [&] {
        bool ergebnis = false;
        {
            Beschaeftigt b(m_beschaeftigt);
            {
                kxpguard::ListeNeuFuellen f(cmbKlasse);
                cmbKlasse->addItems(QStringLiteral("5|10A|10|20|30|40").split(QLatin1Char('|')));
            }
            cmbKlasse->setCurrentIndex(cmbKlasse->findText(w.strKlasse, Qt::MatchExactly | Qt::MatchCaseSensitive));
            txtBez->setText(w.strBezeichnung);
            txtBMK->setText(w.strBMK);
            ucMax->SetUnit(QStringLiteral("A"));
            ucWert->SetUnit(QStringLiteral("A"));
            ucMax->SetMaxValue(1e12);
            ucWert->SetMaxValue(1e12);
            const bool neu = w.strKlasse.isEmpty();
            ucMax->SetStandardValue(neu ? 0.1 : w.sngMax);
            ucWert->SetStandardValue(neu ? 0.1 : w.sngWert);
            chkKurzschlussschutz->setChecked(!neu && w.blnKurzschlussSchutz);
            fpKurzschluss->SetValue(neu ? 12 : w.dblKurzschluss);
            fpEinstellverh->SetValue(neu ? 1.6 : w.dblEinstellverh);
            m_kurzschlussGezeigt = fpKurzschluss->Value();
            m_verhGezeigt = fpEinstellverh->Value();
            ucISchaltverm->SetStandardValue(neu ? 50000 : w.dblISchaltverm);
            fpKurzschluss->setEnabled(chkKurzschlussschutz->isChecked());
            ucMax->SetSmallStep(1);
            ucWert->SetSmallStep(1);
            Masse.Setze(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
            ergebnis = true;
        }
        Masse.ReiheneinbauKlick();
        ucWert_Change();
        return ergebnis;
    });
}

void frmMotorschutz::ZeigeModal() { exec(); }

void frmMotorschutz::ucMax_Change()
{
    if (m_beschaeftigt)
        return;
    Beschaeftigt b(m_beschaeftigt);
    const double max = ucMax->RealValue(), wert = ucWert->RealValue(), verh = fpEinstellverh->Value();
    if (max > 0 && verh > 0) {
        if (max >= wert && wert * verh < max)
            ucWert->SetStandardValue(kxp::Round(max / verh, 3));
        else if (max < wert)
            ucWert->SetStandardValue(max);
    }
}

void frmMotorschutz::ucWert_Change()
{
    if (m_beschaeftigt)
        return;
    Beschaeftigt b(m_beschaeftigt);
    const double max = ucMax->RealValue(), wert = ucWert->RealValue(), verh = fpEinstellverh->Value();
    if (max > 0 && verh > 0) {
        if (max >= wert && max / verh > wert)
            ucMax->SetStandardValue(kxp::Round(wert * verh, 3));
        else if (max < wert)
            ucMax->SetStandardValue(wert);
    }
}

// A typed number outside the field's range is refused with its message: the field shows its last
// number again and what ended the typing does not act. A ratio below 1 would put Imin above the
// maximum and the setting value outside its range. Both fields have only a lower limit that
// matters (their maximum of 9000000000 stands for none): below it the message says "mindestens".
bool frmMotorschutz::ImBereich(kxp::fpNumFeld &feld, const QString &name, double &gezeigt)
{
    if (!kxp::ZahlfeldMindestensPruefen(feld, name)) {
        feld.SetValue(gezeigt);
        feld.EingabeAblehnen();
        return false;
    }
    gezeigt = feld.Value();
    return true;
}

void frmMotorschutz::EinstellverhRegel()
{
    if (m_beschaeftigt)
        return;
    Beschaeftigt b(m_beschaeftigt);
    const double max = ucMax->RealValue(), wert = ucWert->RealValue(), verh = fpEinstellverh->Value();
    if (max > 0 && wert > 0 && verh > 0) {
        const double imin = kxp::Round(max / verh, 3);
        if (wert < imin)
            ucWert->SetStandardValue(imin);
    }
}

void frmMotorschutz::cmdAuswahl_Click()
{
    frmMotorschutzAuswahl frm(this);
    frm.Init(cmbKlasse->currentText(), float(ucMax->RealValue()));
    frm.exec();
    if (!frm.OK())
        return;
    frm.GetData(m_klasse, m_max, m_kurzschluss, m_einstellverh, m_schaltverm);
    cmbKlasse->setCurrentIndex(cmbKlasse->findText(m_klasse, Qt::MatchExactly | Qt::MatchCaseSensitive));
    ucMax->SetStandardValue(m_max);
    fpKurzschluss->SetValue(m_kurzschluss);
    chkKurzschlussschutz->setChecked(true);
    fpEinstellverh->SetValue(m_einstellverh);
    m_kurzschlussGezeigt = fpKurzschluss->Value();
    m_verhGezeigt = fpEinstellverh->Value();
    EinstellverhRegel();
    ucISchaltverm->SetStandardValue(m_schaltverm);
}

void frmMotorschutz::cmdOk_Click()
{
    if (!Masse.MasseGueltig()) {
        kxp::MsgBox(QStringLiteral("Die Einbaumaße sind ungültig!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    }
    if (cmbKlasse->currentIndex() < 0) {
        kxp::MsgBox(QStringLiteral("Es ist keine Klasse angegeben!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    }
    m_klasse = cmbKlasse->currentText();
    m_max = float(ucMax->RealValue());
    m_wert = float(ucWert->RealValue());
    m_kurzschlussSchutz = chkKurzschlussschutz->isChecked();
    m_kurzschluss = fpKurzschluss->Value();
    m_einstellverh = fpEinstellverh->Value();
    m_schaltverm = ucISchaltverm->RealValue();
    hide();
}

void frmMotorschutz::Abbrechen()
{
    m_klasse.clear();
    hide();
}

void frmMotorschutz::reject() { Abbrechen(); }

void frmMotorschutz::closeEvent(QCloseEvent *ev)
{
    if (ev->spontaneous()) {
        ev->ignore();
        Abbrechen();
        return;
    }
    QDialog::closeEvent(ev);
}

void frmMotorschutz::FetchData(MotorschutzWerte &w)
{
    w.strBezeichnung = txtBez->text();
    w.strBMK = txtBMK->text();
    w.strKlasse = m_klasse;
    w.sngMax = m_max;
    w.sngWert = float(m_wert);
    w.blnKurzschlussSchutz = m_kurzschlussSchutz;
    w.dblKurzschluss = m_kurzschluss;
    w.dblEinstellverh = m_einstellverh;
    w.dblISchaltverm = m_schaltverm;
    Masse.Lies(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
}

static const bool registriert = [] {
    kxpguard::Dialoge().Motorschutz = [] { return std::make_unique<frmMotorschutz>(); };
    return true;
}();
