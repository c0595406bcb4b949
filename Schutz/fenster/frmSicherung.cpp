#include "frmSicherung.h"
#include "ctlKXPKurve.h"
#include "fpNumFeld.h"
#include "modDB.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modZahlText.h"
#include "Meldung.h"
#include "Fehler.h"
#include "modSchutzGlobal.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using kxp::TwipsRechteck;

namespace {

const QString LSFI = QStringLiteral("LSFI");

// Places a label with its design size unknown: from its top-left corner, as wide as its text.
QLabel *Beschriftung(const QString &text, QWidget *eltern, int links, int oben, int breite = 0, int hoehe = 0)
{
    auto *l = new QLabel(text, eltern);
    if (breite > 0)
        l->setGeometry(TwipsRechteck(links, oben, breite, hoehe));
    else {
        l->adjustSize();
        l->move(kxp::TwipsZuPixel(links), kxp::TwipsZuPixel(oben));
    }
    return l;
}

QComboBox *Liste(QWidget *eltern, int links, int oben, int breite, int hoehe)
{
    auto *c = new QComboBox(eltern);
    c->setGeometry(TwipsRechteck(links, oben, breite, hoehe));
    return c;
}

} // namespace

frmSicherung::frmSicherung(QWidget *eltern) : QDialog(eltern)
{
    setFont(QFont(QStringLiteral("Arial"), 12));
    setFixedSize(TwipsRechteck(0, 0, 14370, 7140).size());

    ctlKennlinien = new ctlKXPKurve(this);
    ctlKennlinien->setGeometry(TwipsRechteck(105, 105, 6375, 5925));
    cmdWechsel = new QPushButton(QStringLiteral("> Fehlerstromschutz"), this);
    cmdWechsel->setGeometry(TwipsRechteck(105, 6195, 2745, 435));
    cmdWechsel->setFont(QFont(QStringLiteral("Arial"), 9.75));
    cmdWechsel->hide();
    Beschriftung(QStringLiteral("Bezeichnung:"), this, 7035, 330);
    txtBez = new QLineEdit(this);
    txtBez->setGeometry(TwipsRechteck(8610, 315, 5475, 400));
    Beschriftung(QStringLiteral("Betriebsmittelkennzeichen:"), this, 7035, 840);
    txtBMK = new QLineEdit(this);
    txtBMK->setGeometry(TwipsRechteck(12180, 780, 1905, 400));
    txtBMK->setMaxLength(20);

    fraFrame = new QGroupBox(this);
    fraFrame->setGeometry(TwipsRechteck(6930, 1365, 7215, 4680));
    lblBauform = Beschriftung(QStringLiteral("Bauform:"), fraFrame, 270, 615);
    cmbBauform = Liste(fraFrame, 2190, 570, 1275, 390);
    Label1 = Beschriftung(QStringLiteral("Nennstrom:"), fraFrame, 270, 240);
    Label1_1 = Beschriftung(QStringLiteral("A"), fraFrame, 3240, 240);
    cmbNennstromFI = Liste(fraFrame, 3960, 240, 2415, 390);
    Label2 = Beschriftung(QStringLiteral("Charakteristik:"), fraFrame, 270, 1200);
    cmbCharakteristik = Liste(fraFrame, 2190, 1155, 1275, 390);
    Label3 = Beschriftung(QStringLiteral("Nennstrom:"), fraFrame, 4080, 1200, 1450, 345);
    Label3->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cmbNennstrom = Liste(fraFrame, 5640, 1155, 1275, 390);
    lblFehlerstromFI_X = Beschriftung(QStringLiteral("Fehlerstrom FI:"), fraFrame, 270, 1785);
    cmbFehlerstromFI_X = Liste(fraFrame, 2205, 1680, 1275, 390);
    lblFehlerstromFI_X->hide();
    cmbFehlerstromFI_X->hide();
    Label4 = Beschriftung(QStringLiteral("Anzahl Pole:"), fraFrame, 270, 2835);
    cmbPole = Liste(fraFrame, 2205, 2745, 1275, 390);
    Label5 = Beschriftung(QStringLiteral("Anzahl Geräte:"), fraFrame, 3600, 2805);
    cmbGeraete = Liste(fraFrame, 5670, 2745, 1275, 390);

    cmdPLE = new QPushButton(QStringLiteral("*"), fraFrame);
    cmdPLE->setGeometry(TwipsRechteck(6615, 3990, 330, 390));
    cmdPLE->setToolTip(QStringLiteral("Standard-/Vorgabewert setzen"));
    Masse.cmdPLE = cmdPLE;
    Masse.Erzeuge(fraFrame, 20);
    Masse.chkReiheneinbaumodul->setGeometry(TwipsRechteck(315, 3570, 2535, 330));
    Masse.lblHoehe->move(kxp::TwipsZuPixel(4200), kxp::TwipsZuPixel(3570));
    Masse.fpHoehe->setGeometry(TwipsRechteck(5565, 3465, 1380, 435));
    Masse.lblBreite->move(kxp::TwipsZuPixel(4200), kxp::TwipsZuPixel(4095));
    Masse.fpBreite->setGeometry(TwipsRechteck(5565, 3990, 1380, 435));
    Masse.lblPLE->setText(QStringLiteral("Einbaumaß je Gerät PLE:"));
    Masse.lblPLE->setGeometry(TwipsRechteck(2100, 4095, 3435, 345));
    Masse.fpPLE->setGeometry(TwipsRechteck(5670, 3990, 855, 390));

    cmdOk = new QPushButton(QStringLiteral("&Ok"), this);
    cmdOk->setGeometry(TwipsRechteck(9660, 6300, 1995, 585));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*cmdCancel);
    cmdCancel->setGeometry(TwipsRechteck(12090, 6300, 1995, 585));

    // The chart: log-log, texts in the default face at 8 points.
    ctlKennlinien->SetScalXLogarithm(true);
    ctlKennlinien->SetScalyLogarithm(true);
    QFont f;
    f.setPointSize(8);
    f.setBold(false);
    ctlKennlinien->SetFontName(f.family());
    ctlKennlinien->SetFontSize(8);

    // The device's rated current of a residual-current device sits on the design row.
    Label1->move(lblBauform->pos());
    Label1_1->move(Label1_1->x(), Label1->y());
    cmbNennstromFI->move(cmbBauform->pos());

    connect(cmbBauform, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbBauform_Click(); });
    connect(cmbCharakteristik, &QComboBox::currentIndexChanged, this,
            [this](int i) { if (i >= 0) cmbCharakteristik_Click(); });
    connect(cmbNennstrom, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbNennstrom_Click(); });
    connect(cmbFehlerstromFI_X, &QComboBox::currentIndexChanged, this,
            [this](int i) { if (i >= 0) cmbFehlerstromFI_X_Click(); });
    connect(cmbPole, &QComboBox::currentIndexChanged, this, [this](int i) { if (i >= 0) cmbPole_Click(); });
    connect(cmdWechsel, &QPushButton::clicked, this, &frmSicherung::cmdWechsel_Click);
    connect(cmdPLE, &QPushButton::clicked, this, &frmSicherung::PLE_Vorgabe);
    connect(Masse.fpPLE->Eingabe(), &QLineEdit::textEdited, this, [this] { m_blnPLEBearbeitet = true; });
    connect(Masse.fpPLE, &kxp::fpNumFeld::ButtonHit, this, [this] { m_blnPLEBearbeitet = true; });
    connect(cmdOk, &QPushButton::clicked, this, &frmSicherung::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmSicherung::Abbrechen);
    new kxpguard::TastenVorschau(this, [this] { Abbrechen(); });
    kxp::FormZentrieren(this);
}

frmSicherung::~frmSicherung() = default;

QString frmSicherung::ArtText(const QString &kennung)
{
    static const QHash<QString, QString> texte = {
        {QStringLiteral("HAK"), QStringLiteral("Hausanschlusskasten")},
        {QStringLiteral("F"), QStringLiteral("Sicherung")},
        {QStringLiteral("FLT"), QStringLiteral("Sicherungslasttrenner")},
        {QStringLiteral("LS"), QStringLiteral("Leitungsschutzschalter")},
        {QStringLiteral("FI"), QStringLiteral("Fehlerstromsschutzschalter")},
        {QStringLiteral("LSFI"), QStringLiteral("Kombinierter FI-LS-Schalter")},
        {QStringLiteral("SHLS"), QStringLiteral("Selektiver Haupt-Leitungsschutzschalter")}};
    return texte.value(kennung, QStringLiteral("unbekannt"));
}

QString frmSicherung::StromText(double dblStrom)
{
    if (dblStrom >= 1)
        return kxp::ZahlTextInvariant(dblStrom, true).trimmed() + QStringLiteral(" A");
    return QString::number(qint64(kxp::Round(dblStrom * 1000))) + QStringLiteral(" mA");
}

bool frmSicherung::Init(_clsQZSchutz *oSchutz, _clsQZSchutzkennlinie *oKennlinien, const QString &strGeraeteKennung,
                        const SicherungWerte &w)
{
    return kxp::FehlerProzedur(kxpguard::ErrPtnr(), QStringLiteral("frmSicherung"), QStringLiteral("Init"), false,
                               [&] { return InitSchritte(oSchutz, oKennlinien, strGeraeteKennung, w); });
}

bool frmSicherung::InitSchritte(_clsQZSchutz *oSchutz, _clsQZSchutzkennlinie *oKennlinien,
                                const QString &strGeraeteKennung, const SicherungWerte &w)
{
    m_oSchutz = oSchutz;
    m_oKennlinien = oKennlinien;
    m_blnPLENachfuehren = false;
    m_strPLEVorgabe.clear();
    // Shown again after a refusal: the floor stays the width in the plan, not the width refused, and
    // a width typed in the showing before stays typed.
    m_blnPLEBearbeitet = w.blnPLEGetippt;
    m_blnInitFertig = false;
    m_dblPLEGespeichert = w.sngPLEGespeichert.value_or(w.sngPLE);
    Fill_ComboNennstromFI();
    Label1->hide();
    Label1_1->hide();
    cmbNennstromFI->hide();
    cmbNennstromFI->setCurrentIndex(-1);
    txtBez->setMaxLength(70);
    txtBez->setText(w.strBezeichnung);
    txtBMK->setText(w.strBMK);
    cmdWechsel->hide();

    m_strGeraeteKennung = strGeraeteKennung;
    fraFrame->setTitle(ArtText(strGeraeteKennung));
    if (strGeraeteKennung == QLatin1String("FI")) {
        Label3->setText(QStringLiteral("Fehlerstrom:"));
        Label1->setText(QStringLiteral("Nennstrom:"));
        Label1->show();
        Label1_1->show();
        Select_ComboNennstromFI(w.dblNennstrom2);
        cmbNennstromFI->show();
    } else if (strGeraeteKennung == LSFI) {
        cmbFehlerstromFI_X->show();
        lblFehlerstromFI_X->show();
        cmdWechsel->show();
        cmdWechsel->setProperty("Tag", QStringLiteral("LS"));
    }
    {
        kxpguard::ListeNeuFuellen a(cmbCharakteristik), b(cmbNennstrom);
    }
    Fill_ComboPoleGeraete(strGeraeteKennung == QLatin1String("FI") || strGeraeteKennung == LSFI);
    m_strBauform = w.strBauform;
    Fill_ComboBauform(strGeraeteKennung);
    m_intIndexNennstrom = -1;
    m_intIndexFI_X = -1;
    if (!m_strBauform.isEmpty()) {
        if (Fill_ComboCharakteristik(w.strChrakteristik) && !m_strCharakteristik.isEmpty()) {
            if (Fill_ComboNennstrom(w.dblNennstrom))
                ZeichneKennlinie();
        }
        if (m_intIndexNennstrom >= 0)
            FillCombo_LSFI_Fehlerstrom(m_atSicherung[size_t(m_intIndexNennstrom)].lngID, w.dblNennstrom_X);
    }
    m_intAnzahlPole = w.intAnzahlPole;
    kxpguard::WaehleNachItemData(cmbPole, m_intAnzahlPole);
    m_intAnzahlGeraete = w.intAnzahlGerate;
    kxpguard::WaehleNachItemData(cmbGeraete, m_intAnzahlGeraete);
    cmbPole_Click();
    Masse.Setze(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
    m_blnPLENachfuehren = m_intIndexNennstrom < 0;
    PLE_VorgabeNachfuehren();
    setWindowTitle(fraFrame->title());
    m_blnInitFertig = true;
    return true;
}

void frmSicherung::ZeigeModal() { exec(); }

void frmSicherung::Fill_ComboNennstromFI()
{
    m_adblNennstromFI = {0, 6, 10, 13, 16, 20, 25, 32, 40, 63, 80, 100, 125, 160, 200};
    kxpguard::ListeNeuFuellen f(cmbNennstromFI);
    cmbNennstromFI->addItem(QStringLiteral("[keine Angabe]"));
    for (size_t i = 1; i < m_adblNennstromFI.size(); ++i)
        cmbNennstromFI->addItem(kxp::FormatZahl(m_adblNennstromFI[i], 0) + QStringLiteral(" A"));
}

void frmSicherung::Select_ComboNennstromFI(double dblNennstrom2)
{
    int wahl = 0;
    for (size_t i = 0; i < m_adblNennstromFI.size(); ++i)
        if (m_adblNennstromFI[i] == dblNennstrom2) {
            wahl = int(i);
            break;
        }
    cmbNennstromFI->setCurrentIndex(wahl);
}

void frmSicherung::Fill_ComboPoleGeraete(bool blnOhneEinpolig)
{
    {
        kxpguard::ListeNeuFuellen f(cmbPole);
        for (int p = blnOhneEinpolig ? 2 : 1; p <= 4; ++p)
            cmbPole->addItem(QStringLiteral("%1-polig").arg(p), p);
    }
    kxpguard::ListeNeuFuellen f(cmbGeraete);
    for (int g = 1; g <= 4; ++g)
        cmbGeraete->addItem(QString::number(g), g);
}

bool frmSicherung::Fill_ComboBauform(const QString &strGeraeteKennung)
{
    int n = 0, w = -1;
    {
        kxpguard::ListeNeuFuellen f(cmbBauform);
        auto rs = m_oKennlinien->rsBauformen(strGeraeteKennung);
        if (!rs)
            return false;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString text = kxp::FeldText(rs->Feld(QStringLiteral("BAUFORM")));
            cmbBauform->addItem(text);
            if (text == m_strBauform)
                w = n;
            ++n;
        }
    }
    if (n <= 1) {
        if (n == 1)
            cmbBauform->setCurrentIndex(0);
        lblBauform->hide();
        cmbBauform->hide();
        return true;
    }
    lblBauform->show();
    cmbBauform->show();
    if (w < 0)
        m_strBauform.clear();
    else
        cmbBauform->setCurrentIndex(w);
    return true;
}

bool frmSicherung::Fill_ComboCharakteristik(const QString &strCharakteristik)
{
    int n = 0, w = -1;
    {
        kxpguard::ListeNeuFuellen f(cmbCharakteristik);
        auto rs = m_oKennlinien->rsCharakteristiken(m_strBauform);
        if (!rs)
            return false;
        m_intIndexNennstrom = -1;
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const QString text = kxp::FeldText(rs->Feld(QStringLiteral("Charakteristik")));
            cmbCharakteristik->addItem(text);
            if (text == strCharakteristik)
                w = n;
            ++n;
        }
        m_intAnzahlCharakteristik = qint16(n);
    }
    if (n <= 1) {
        if (n == 1)
            cmbCharakteristik->setCurrentIndex(0);
        cmbCharakteristik->setEnabled(false);
        return true;
    }
    cmbCharakteristik->setEnabled(true);
    if (w < 0)
        m_strCharakteristik.clear();
    else
        cmbCharakteristik->setCurrentIndex(w);
    return true;
}

bool frmSicherung::FuelleGeraete(QComboBox *liste, std::vector<udtSicherungWahl> &eintraege, qint16 &index,
                                 std::optional<std::vector<udtSicherungWahl>> gelesen, double wunsch)
{
    {
        kxpguard::ListeNeuFuellen f(liste);
        eintraege.assign(1, udtSicherungWahl{});
        if (!gelesen)
            return false;
        index = -1;
        for (const udtSicherungWahl &e : *gelesen)
            liste->addItem(StromText(e.dblNennstrom));
        if (!gelesen->empty()) {
            eintraege = std::move(*gelesen);
            index = qint16(kxpguard::EintragMitNennstrom(eintraege, wunsch));
        }
    }
    if (index >= 0)
        liste->setCurrentIndex(index);
    return true;
}

bool frmSicherung::Fill_ComboNennstrom(double dblNennstrom)
{
    return FuelleGeraete(cmbNennstrom, m_atSicherung, m_intIndexNennstrom,
                         kxpguard::Sicherungsliste(*m_oKennlinien, m_strBauform, m_strCharakteristik), dblNennstrom);
}

bool frmSicherung::FillCombo_LSFI_Fehlerstrom(qint32 lngSicherungID, double dblNennstrom_X)
{
    return FuelleGeraete(cmbFehlerstromFI_X, m_atFI_X, m_intIndexFI_X,
                         kxpguard::KatalogEintraege(m_oKennlinien->rsFI_Fuer_LS(lngSicherungID), QStringLiteral("ID2"),
                                                    QStringLiteral("IBEMESSUNG2")),
                         dblNennstrom_X);
}

void frmSicherung::cmbBauform_Click()
{
    m_strBauform = cmbBauform->currentText();
    if (Fill_ComboCharakteristik(QString())) {
        if (m_intAnzahlCharakteristik > 1) {
            kxpguard::ListeNeuFuellen f(cmbNennstrom);
        }
        ZeichneKennlinie();
    }
    PLE_VorgabeNachfuehren();
}

void frmSicherung::cmbCharakteristik_Click()
{
    m_strCharakteristik = cmbCharakteristik->currentText();
    Fill_ComboNennstrom(0);
}

void frmSicherung::cmbNennstrom_Click()
{
    m_intIndexNennstrom = qint16(cmbNennstrom->currentIndex());
    if (m_strBauform == LSFI) {
        const double wunsch = cmbFehlerstromFI_X->currentIndex() >= 0 && m_intIndexFI_X >= 0
                                  ? m_atFI_X[size_t(m_intIndexFI_X)].dblNennstrom
                                  : -1;
        FillCombo_LSFI_Fehlerstrom(m_atSicherung[size_t(m_intIndexNennstrom)].lngID, wunsch);
    }
    ZeichneKennlinie();
    PLE_VorgabeNachfuehren();
}

void frmSicherung::cmbFehlerstromFI_X_Click()
{
    m_intIndexFI_X = qint16(cmbFehlerstromFI_X->currentIndex());
    ZeichneKennlinie();
}

void frmSicherung::cmbPole_Click()
{
    if (cmbPole->currentIndex() == 0) {
        cmbGeraete->setEnabled(true);
    } else {
        cmbGeraete->setCurrentIndex(0);
        cmbGeraete->setEnabled(false);
    }
    if (m_blnPLENachfuehren) {
        PLE_VorgabeNachfuehren();
    } else if (m_blnInitFertig && !m_blnPLEBearbeitet) {
        // New poles, a width nobody typed: the width "*" gives for them, but never narrower than
        // the device had (a width chosen for it before is not taken away).
        PLE_Vorgabe();
        if (Masse.fpPLE->Value() < m_dblPLEGespeichert)
            Masse.fpPLE->SetText(kxpguard::TextHoechstens2Stellen(m_dblPLEGespeichert));
    }
}

void frmSicherung::cmdWechsel_Click()
{
    if (cmdWechsel->property("Tag").toString() == QLatin1String("LS")) {
        cmdWechsel->setProperty("Tag", QStringLiteral("FI"));
        cmdWechsel->setText(QStringLiteral("> Leitungsschutz"));
    } else {
        cmdWechsel->setProperty("Tag", QStringLiteral("LS"));
        cmdWechsel->setText(QStringLiteral("> Fehlerstromschutz"));
    }
    ZeichneKennlinie();
}

void frmSicherung::ZeichneKennlinie()
{
    ctlKennlinien->Reset();
    const udtSicherungWahl *teil = nullptr;
    if (m_strGeraeteKennung == LSFI && cmdWechsel->property("Tag").toString() == QLatin1String("FI")) {
        if (m_intIndexFI_X >= 0)
            teil = &m_atFI_X[size_t(m_intIndexFI_X)];
    } else if (m_intIndexNennstrom >= 0) {
        teil = &m_atSicherung[size_t(m_intIndexNennstrom)];
    }
    if (teil && teil->lngID >= 1) {
        const QString basis = m_strCharakteristik + QLatin1Char(' ') + StromText(teil->dblNennstrom);
        std::vector<double> x, y;
        m_oKennlinien->InitKennlinieMin(teil->lngID, x, y);
        ctlKennlinien->AddKurve(basis + QStringLiteral("min"), x, y);
        ctlKennlinien->FormatKurve(basis + QStringLiteral("min"), 16711680, 0, 2);
        x.clear();
        y.clear();
        m_oKennlinien->InitKennlinieMax(teil->lngID, x, y);
        ctlKennlinien->AddKurve(basis + QStringLiteral("max"), x, y);
        ctlKennlinien->FormatKurve(basis + QStringLiteral("max"), 65280, 0, 2);
        ctlKennlinien->AutoSetXRange();
        ctlKennlinien->AutoSetYRange();
    }
    ctlKennlinien->SetXValuesLabel(QStringLiteral("I [A]"));
    ctlKennlinien->SetYValuesLabel(QStringLiteral("t [s]"));
    ctlKennlinien->Redraw();
}

void frmSicherung::PLE_Vorgabe()
{
    const std::optional<double> strom =
        m_intIndexNennstrom >= 0 ? std::optional<double>(m_atSicherung[size_t(m_intIndexNennstrom)].dblNennstrom)
                                 : std::nullopt;
    const double w =
        kxpguard::PLEVorgabe(m_strGeraeteKennung, m_strBauform, strom, kxpguard::GewaehlteItemData(cmbPole, 0));
    Masse.fpPLE->SetText(kxpguard::TextHoechstens2Stellen(w));
}

void frmSicherung::PLE_VorgabeNachfuehren()
{
    if (!m_blnPLENachfuehren)
        return;
    if (!m_strPLEVorgabe.isEmpty() && Masse.fpPLE->Text() != m_strPLEVorgabe) {
        m_blnPLENachfuehren = false;
        return;
    }
    PLE_Vorgabe();
    m_strPLEVorgabe = Masse.fpPLE->Text();
}

void frmSicherung::cmdOk_Click()
{
    if (!Masse.MasseGueltig()) {
        kxp::MsgBox(QStringLiteral("Die Einbaumaße sind ungültig!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    }
    if (m_intIndexNennstrom < 0 || (m_strGeraeteKennung == LSFI && m_intIndexFI_X < 0)) {
        kxp::MsgBox(QStringLiteral("Die Angaben sind nicht vollständig!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung);
        return;
    }
    hide();
}

void frmSicherung::Abbrechen()
{
    m_intIndexNennstrom = -1;
    m_intIndexFI_X = -1;
    hide();
}

void frmSicherung::reject() { Abbrechen(); }

void frmSicherung::closeEvent(QCloseEvent *ev)
{
    if (ev->spontaneous()) {
        ev->ignore();
        Abbrechen();
        return;
    }
    QDialog::closeEvent(ev);
}

bool frmSicherung::FetchData(SicherungWerte &w)
{
    w.strBauform = m_strBauform;
    w.strBezeichnung = txtBez->text();
    w.strBMK = txtBMK->text();
    w.strChrakteristik = m_strCharakteristik;
    bool ergebnis = false;
    if (m_intIndexNennstrom >= 0) {
        kxpguard::GeraetUebernehmen(w, m_strBauform, m_strCharakteristik, m_atSicherung[size_t(m_intIndexNennstrom)]);
        const int fi = cmbNennstromFI->currentIndex();
        w.dblNennstrom2 = fi > 0 ? m_adblNennstromFI[size_t(fi)] : 0;
        ergebnis = true;
    }
    w.strChrakteristik_X.clear();
    w.lngSicherungID_X = 0;
    w.dblNennstrom_X = 0;
    w.dblNennstrom2_X = 0;
    if (m_strGeraeteKennung == LSFI) {
        if (m_intIndexFI_X < 0) {
            ergebnis = false;
        } else {
            w.dblNennstrom2_X = w.dblNennstrom;
            w.strChrakteristik_X = QStringLiteral("FI");
            w.dblNennstrom_X = m_atFI_X[size_t(m_intIndexFI_X)].dblNennstrom;
            w.lngSicherungID_X = m_atFI_X[size_t(m_intIndexFI_X)].lngID;
        }
    }
    w.intAnzahlPole = qint16(kxpguard::GewaehlteItemData(cmbPole, 0));
    w.intAnzahlGerate = qint16(kxpguard::GewaehlteItemData(cmbGeraete, 1));
    PLE_VorgabeNachfuehren();
    Masse.Lies(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
    w.sngPLEGespeichert = float(m_dblPLEGespeichert);
    w.blnPLEGetippt = m_blnPLEBearbeitet;
    return ergebnis;
}

// Registers the dialog with the component when the library loads.
static const bool registriert = [] {
    kxpguard::Dialoge().Sicherung = [] { return std::make_unique<frmSicherung>(); };
    return true;
}();
