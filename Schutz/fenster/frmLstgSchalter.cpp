/*
 * Edits a circuit breaker's settings and draws its tripping curve, time over current, while the
 * planner types. Init copies a record into the members, and the first show event runs Aktivieren,
 * which fills the number fields from them. From then on the fields lead: a change recomputes the
 * currents and redraws. One check, ErsterEingabefehler, decides both whether a curve is drawn and
 * whether OK is accepted. OK and cancel only hide the window, so the caller can still fetch the
 * result with FetchData. In m_schutztyp bit 1 stands for the definite-time release and bit 2 for
 * the inverse-time one.
 */
#include "frmLstgSchalter.h"
#include "Fehler.h"
#include "Meldung.h"
#include "ctlKXPKurve.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modSchutzGlobal.h"
#include "modSofortAusloesung.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {

kxp::fpNumFeld *Verhaeltnisfeld(QWidget *eltern)
{
    auto *f = new kxp::fpNumFeld(eltern);
    f->SetDecimalPlaces(3);
    f->SetUseSeparator(false);
    f->SetButtonStyle(1);
    f->setMinimumWidth(120);
    return f;
}

} // namespace

// Widgets made here without a parent get this window or a group box as parent once their layout is
// installed, and are deleted with it. The signals are connected last, when every widget the
// handlers touch exists.
frmLstgSchalter::frmLstgSchalter(QWidget *eltern) : QDialog(eltern)
{
    setFont(QFont(QStringLiteral("Arial"), 12));
    setWindowTitle(QStringLiteral("Leistungsschalter"));
    auto *haupt = new QGridLayout(this);

    auto *kopf = new QGridLayout;
    kopf->addWidget(new QLabel(QStringLiteral("Bezeichnung:")), 0, 0);
    txtBez = new QLineEdit;
    kopf->addWidget(txtBez, 0, 1);
    kopf->addWidget(new QLabel(QStringLiteral("Betriebsmittelkennzeichen:")), 1, 0);
    txtBMK = new QLineEdit;
    txtBMK->setMaxLength(20);
    kopf->addWidget(txtBMK, 1, 1);
    haupt->addLayout(kopf, 0, 0, 1, 2);

    auto *fraAuswahl = new QGroupBox;
    auto *ga = new QGridLayout(fraAuswahl);
    chkUMZ = new QCheckBox(QStringLiteral("Unabhängiger Maximalstrom Zeitschutz UMZ"));
    chkAMZ = new QCheckBox(QStringLiteral("Abhängiger Maximalstrom Zeitschutz AMZ"));
    ga->addWidget(chkUMZ, 0, 0, 1, 4);
    ga->addWidget(chkAMZ, 1, 0, 1, 4);
    ga->addWidget(new QLabel(QStringLiteral("Anzahl Pole:")), 2, 0);
    cmbPole = new QComboBox;
    ga->addWidget(cmbPole, 2, 1);
    ga->addWidget(new QLabel(QStringLiteral("Anzahl Geräte:")), 2, 2);
    cmbGeraete = new QComboBox;
    ga->addWidget(cmbGeraete, 2, 3);
    // Masse makes its fields on the group box but leaves the placing to this window. The 10
    // becomes the upper limit of the modular width, which MasseGueltig tests on OK.
    Masse.Erzeuge(fraAuswahl, 10);
    Masse.lblPLE->setText(QStringLiteral("Einbaumaße PLE:"));
    ga->addWidget(Masse.chkReiheneinbaumodul, 3, 0, 1, 2);
    ga->addWidget(Masse.lblPLE, 4, 0);
    ga->addWidget(Masse.fpPLE, 4, 1);
    ga->addWidget(Masse.lblHoehe, 3, 2);
    ga->addWidget(Masse.fpHoehe, 3, 3);
    ga->addWidget(Masse.lblBreite, 4, 2);
    ga->addWidget(Masse.fpBreite, 4, 3);
    Masse.fpHoehe->SetButtonStyle(1);
    Masse.fpBreite->SetButtonStyle(1);
    for (QWidget *f : {Masse.fpPLE, Masse.fpHoehe, Masse.fpBreite})
        f->setMinimumWidth(90);
    haupt->addWidget(fraAuswahl, 1, 0);

    auto *fraAllg = new QGroupBox;
    auto *gl = new QGridLayout(fraAllg);
    gl->addWidget(new QLabel(QStringLiteral("Bemessungsstrom")), 0, 0);
    gl->addWidget(new QLabel(QStringLiteral("Ir")), 0, 1);
    ucI_Bemessung = new ctlKXPUnitInput;
    gl->addWidget(ucI_Bemessung, 0, 2, 1, 3);
    gl->addWidget(new QLabel(QStringLiteral("Bezugsstrom")), 1, 0);
    gl->addWidget(new QLabel(QStringLiteral("I0/Ir")), 1, 1);
    fpIBezug = Verhaeltnisfeld(fraAllg);
    gl->addWidget(fpIBezug, 1, 2);
    gl->addWidget(new QLabel(QStringLiteral("I0 =")), 1, 3);
    lblI_Bezug = new QLabel;
    lblEinhI_Bezug = new QLabel;
    gl->addWidget(lblI_Bezug, 1, 4);
    gl->addWidget(lblEinhI_Bezug, 1, 5);
    haupt->addWidget(fraAllg, 2, 0);

    auto *fraUMZ = new QGroupBox;
    auto *gu = new QGridLayout(fraUMZ);
    gu->addWidget(new QLabel(QStringLiteral("I>/I0")), 0, 0);
    fpUMZ_Ix = Verhaeltnisfeld(fraUMZ);
    gu->addWidget(fpUMZ_Ix, 0, 1);
    gu->addWidget(new QLabel(QStringLiteral("I> =")), 0, 2);
    lblI1 = new QLabel;
    lblEinhI1 = new QLabel;
    gu->addWidget(lblI1, 0, 3);
    gu->addWidget(lblEinhI1, 0, 4);
    gu->addWidget(new QLabel(QStringLiteral("t>")), 1, 0);
    fpUMZ_tx = Verhaeltnisfeld(fraUMZ);
    gu->addWidget(fpUMZ_tx, 1, 1);
    gu->addWidget(new QLabel(QStringLiteral("s")), 1, 2);
    haupt->addWidget(fraUMZ, 3, 0);

    auto *fraUZM2 = new QGroupBox;
    auto *g2 = new QGridLayout(fraUZM2);
    g2->addWidget(new QLabel(QStringLiteral("I>>/I0")), 0, 0);
    fpUMZ_Ixx = Verhaeltnisfeld(fraUZM2);
    g2->addWidget(fpUMZ_Ixx, 0, 1);
    g2->addWidget(new QLabel(QStringLiteral("I>> =")), 0, 2);
    lblI2 = new QLabel;
    lblEinhI2 = new QLabel;
    g2->addWidget(lblI2, 0, 3);
    g2->addWidget(lblEinhI2, 0, 4);
    g2->addWidget(new QLabel(QStringLiteral("t>>")), 1, 0);
    fpUMZ_txx = Verhaeltnisfeld(fraUZM2);
    g2->addWidget(fpUMZ_txx, 1, 1);
    g2->addWidget(new QLabel(QStringLiteral("ms")), 1, 2);
    haupt->addWidget(fraUZM2, 4, 0);

    auto *fraAMZ = new QGroupBox;
    auto *gz = new QGridLayout(fraAMZ);
    gz->addWidget(new QLabel(QStringLiteral("alpha")), 0, 0);
    fpAMZ_alpha = Verhaeltnisfeld(fraAMZ);
    gz->addWidget(fpAMZ_alpha, 0, 1);
    gz->addWidget(new QLabel(QStringLiteral("K")), 0, 2);
    fpAMZ_K = Verhaeltnisfeld(fraAMZ);
    gz->addWidget(fpAMZ_K, 0, 3);
    haupt->addWidget(fraAMZ, 5, 0);

    ctlKennlinien = new ctlKXPKurve;
    ctlKennlinien->setMinimumSize(420, 420);
    auto *rechts = new QVBoxLayout;
    txtInfo = new QLabel(QStringLiteral("Eingaben ungültig!"));
    txtInfo->setAlignment(Qt::AlignCenter);
    QFont fett = txtInfo->font();
    fett.setBold(true);
    txtInfo->setFont(fett);
    txtInfo->setStyleSheet(QStringLiteral("color: red;"));
    QSizePolicy platz = txtInfo->sizePolicy();
    platz.setRetainSizeWhenHidden(true); // keeps its place in the layout while hidden
    txtInfo->setSizePolicy(platz);
    txtInfo->hide();
    rechts->addWidget(txtInfo);
    rechts->addWidget(ctlKennlinien, 1);
    haupt->addLayout(rechts, 1, 1, 5, 1);

    for (QLabel *l : {lblI_Bezug, lblI1, lblI2})
        l->setMinimumWidth(80);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    cmdOk = new QPushButton(QStringLiteral("&Ok"));
    cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"));
    kxp::AlsAbbrechen(*cmdCancel);
    knoepfe->addWidget(cmdOk);
    knoepfe->addWidget(cmdCancel);
    haupt->addLayout(knoepfe, 7, 0, 1, 2);

    ctlKennlinien->SetAutoScaleX(true);
    ctlKennlinien->SetAutoScaleY(true);
    // Both axes are logarithmic because the values span several powers of ten, such as 0.3 s for
    // t>> beneath a curve top of 950 s. A logarithmic axis has no place for zero, so the points
    // handed over must be positive.
    ctlKennlinien->SetScalXLogarithm(true);
    ctlKennlinien->SetScalyLogarithm(true);
    ctlKennlinien->SetAxisVisible(true);
    ctlKennlinien->SetFontSize(8);

    // toggled also fires when the program changes a box, so these handlers run during Aktivieren
    // as well as on a click.
    connect(chkUMZ, &QCheckBox::toggled, this, &frmLstgSchalter::chkUMZ_Click);
    connect(chkAMZ, &QCheckBox::toggled, this, &frmLstgSchalter::chkAMZ_Click);
    connect(cmbPole, &QComboBox::currentIndexChanged, this, &frmLstgSchalter::cmbPole_Click);
    // While Fuellen() holds, the handler must leave the members alone: BerechneStroeme would
    // overwrite m_I_Bezug and the stage currents from fields not yet filled, and Aktivieren still
    // derives its ratios from those members.
    connect(ucI_Bemessung, &ctlKXPUnitInput::Change, this, [this] {
        if (Fuellen())
            return;
        m_I_Bemessung = ucI_Bemessung->RealValue();
        BerechneStroeme();
        ZeigeStroeme();
        ZeichneKennlinie();
    });
    // I0 is the base of both stages, so all three labels change with it. With Ir 200 A and I>/I0
    // 1.5, lowering I0/Ir from 0.8 to 0.5 takes I0 from 160 to 100 A and I> from 240 to 150 A.
    connect(fpIBezug, &kxp::fpNumFeld::Change, this, [this] {
        if (Fuellen())
            return;
        BerechneStroeme();
        ZeigeStroeme();
        ZeichneKennlinie();
    });
    // No other current is derived from I>, so refreshing its own label is enough; the same goes
    // for I>> below.
    connect(fpUMZ_Ix, &kxp::fpNumFeld::Change, this, [this] {
        if (Fuellen())
            return;
        BerechneStroeme();
        ZeigeWert(lblI1, lblEinhI1, m_UMZ_Ix);
        ZeichneKennlinie();
    });
    connect(fpUMZ_Ixx, &kxp::fpNumFeld::Change, this, [this] {
        if (Fuellen())
            return;
        BerechneStroeme();
        ZeigeWert(lblI2, lblEinhI2, m_UMZ_Ixx);
        ZeichneKennlinie();
    });
    // Ties a field to the member that holds its value unconverted. The reference stays good
    // because the targets are members of this window. The handler also runs while Aktivieren fills
    // the fields; the table there already holds copies of the values, and ZeichneKennlinie returns
    // early at that time.
    const auto wert = [this](kxp::fpNumFeld *f, double &ziel) {
        connect(f, &kxp::fpNumFeld::Change, this, [this, f, &ziel] {
            if (!m_aktiviert)
                return;
            ziel = f->Value();
            ZeichneKennlinie();
        });
    };
    wert(fpUMZ_tx, m_UMZ_tx);
    wert(fpUMZ_txx, m_UMZ_txx);
    wert(fpAMZ_alpha, m_AMZ_alpha);
    wert(fpAMZ_K, m_AMZ_k);
    connect(cmdOk, &QPushButton::clicked, this, &frmLstgSchalter::cmdOk_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLstgSchalter::Abbrechen);
    kxp::FormZentrieren(this);
}

frmLstgSchalter::~frmLstgSchalter() = default;

// Has to run before the window is first shown, because the number fields are filled from these
// members on that first showing only. Until then just the texts, the lists and the mounting sizes
// are in their widgets.
bool frmLstgSchalter::Init(const LeistungsschalterWerte &w)
{
    // The limit is set before the text, so a longer name is cut to 70 characters on the way in.
    txtBez->setMaxLength(70);
    txtBez->setText(w.strBezeichnung);
    txtBMK->setText(w.strBMK);
    m_I_Bezug = w.dblI_Bezug;
    m_I_Bemessung = w.dblI_Bemessung;
    m_schutztyp = w.intSchutztyp;
    if (m_schutztyp == 1 || m_schutztyp == 3) {
        m_UMZ_Ix = w.dblUMZ_Ix;
        m_UMZ_tx = w.dblUMZ_tx;
        m_UMZ_Ixx = w.dblUMZ_Ixx;
        m_UMZ_txx = w.dblUMZ_txx;
    } else {
        // Without a definite-time release in the record, the stages start from values that pass
        // the later checks for an I0 above zero: with I0 100 A, I> is 100 A and I>> is 500 A. Mind
        // the units: t> is 10 seconds, t>> is 300 milliseconds, and both members keep these units
        // throughout.
        m_UMZ_Ix = m_I_Bezug;
        m_UMZ_Ixx = 5 * m_I_Bezug;
        m_UMZ_tx = 10;
        m_UMZ_txx = 300;
    }
    // The inverse-time stage shows what the breaker holds, also while it is off, so that switching
    // it on takes over the breaker's own alpha and k (0.02 and 0.14 for a new one).
    m_AMZ_alpha = w.dblAMZ_alpha;
    m_AMZ_k = w.dblAMZ_k;
    ucI_Bemessung->SetUnit(QStringLiteral("A"));
    {
        // The block ends the refill before the selection below, so that choosing the pole count
        // runs cmbPole_Click. The device list must be filled by then too, as that handler may
        // select its first entry.
        kxpguard::ListeNeuFuellen f(cmbPole);
        cmbPole->addItem(QStringLiteral("3-polig"), 3);
        cmbPole->addItem(QStringLiteral("4-polig"), 4);
    }
    {
        kxpguard::ListeNeuFuellen f(cmbGeraete);
        cmbGeraete->addItem(QStringLiteral("1"), 1);
    }
    kxpguard::WaehleNachItemData(cmbPole, w.intAnzahlPole);
    // The list offers only 1, so a record with another count leaves nothing selected, and
    // FetchData then returns 1.
    kxpguard::WaehleNachItemData(cmbGeraete, w.intAnzahlGerate);
    Masse.Setze(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
    return true;
}

void frmLstgSchalter::ZeigeModal() { exec(); }

void frmLstgSchalter::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    // Showing the window again, for instance after it was minimised, must not refill the fields,
    // or the planner's entries would be replaced.
    if (!m_aktiviert) {
        m_aktiviert = true;
        Aktivieren();
    }
}

void frmLstgSchalter::Aktivieren()
{
    // Holds back drawing while the fields are only partly filled; the check box handlers further
    // down call ZeichneKennlinie too.
    blnInitialisierung = true;
    ucI_Bemessung->SetSmallStep(0.0001);
    ucI_Bemessung->SetMinValue(0.001);
    ucI_Bemessung->SetMaxValue(10000);
    ucI_Bemessung->SetStandardValue(m_I_Bemessung);
    // The members hold amperes, the fields show ratios: Ir 200 A, I0 160 A and I> 240 A give 0.8
    // and 1.5. The table works all of them out before the first of these fields is touched, and a
    // base current of zero gives 0 instead of a division by zero.
    const struct {
        kxp::fpNumFeld *feld;
        double min, max, wert;
    } felder[] = {
        {fpIBezug, 0.001, 1, m_I_Bemessung != 0 ? m_I_Bezug / m_I_Bemessung : 0},
        {fpUMZ_Ix, 0, 10, m_I_Bezug != 0 ? m_UMZ_Ix / m_I_Bezug : 0},
        {fpUMZ_Ixx, 0, 20, m_I_Bezug != 0 ? m_UMZ_Ixx / m_I_Bezug : 0},
        {fpUMZ_tx, 0, 500, m_UMZ_tx},
        {fpUMZ_txx, 0, 5000, m_UMZ_txx},
        {fpAMZ_alpha, 0.001, 1, m_AMZ_alpha},
        {fpAMZ_K, 0.1, 200, m_AMZ_k},
    };
    for (const auto &f : felder) {
        f.feld->SetIncDec(0.001);
        f.feld->SetIncInt(1);
        f.feld->SetButtonWrap(false);
        f.feld->SetMinValue(f.min);
        f.feld->SetMaxValue(f.max);
        f.feld->SetValue(f.wert);
    }
    ctlKennlinien->SetXValuesLabel(QStringLiteral("I"));
    ctlKennlinien->SetYValuesLabel(QStringLiteral("t"));
    {
        // A copy, because setChecked can run a handler that rewrites m_schutztyp, and the second
        // box must still be judged by the type from the record.
        const qint32 typ = m_schutztyp;
        chkUMZ->setChecked(typ == 1 || typ == 3);
        chkAMZ->setChecked(typ == 2 || typ == 3);
    }
    // toggled is silent when a box already has the wanted state. For type 1 the inverse-time box
    // stays unchecked, and without this call alpha and K would remain enabled.
    chkAMZ_Click();
    chkUMZ_Click();
    blnInitialisierung = false;
    // The currents are worked out again from the fields, so that labels, curve and FetchData agree
    // with what the window shows.
    BerechneStroeme();
    ZeigeStroeme();
    ZeichneKennlinie();
}

void frmLstgSchalter::ZeigeStroeme()
{
    ZeigeWert(lblI_Bezug, lblEinhI_Bezug, m_I_Bezug);
    ZeigeWert(lblI1, lblEinhI1, m_UMZ_Ix);
    ZeigeWert(lblI2, lblEinhI2, m_UMZ_Ixx);
}

void frmLstgSchalter::chkUMZ_Click()
{
    const bool an = chkUMZ->isChecked();
    // Only bit 1 changes, so the inverse-time release keeps its state: type 3 becomes 2 when
    // switched off, and type 2 becomes 3 when switched on. The disabled fields keep their numbers
    // for switching back.
    m_schutztyp = an ? (m_schutztyp | 1) : (m_schutztyp & ~1);
    for (kxp::fpNumFeld *f : {fpUMZ_Ix, fpUMZ_Ixx, fpUMZ_tx, fpUMZ_txx})
        f->setEnabled(an);
    ZeichneKennlinie();
}

void frmLstgSchalter::chkAMZ_Click()
{
    const bool an = chkAMZ->isChecked();
    // The same with bit 2: type 1 becomes 3 when switched on and goes back to 1 when switched off.
    m_schutztyp = an ? (m_schutztyp | 2) : (m_schutztyp & ~2);
    fpAMZ_alpha->setEnabled(an);
    fpAMZ_K->setEnabled(an);
    ZeichneKennlinie();
}

void frmLstgSchalter::cmbPole_Click()
{
    // Index 0 is the 3-pole entry. With another index, the device count is set to its first entry
    // and locked; this includes -1, when nothing is selected.
    if (cmbPole->currentIndex() != 0) {
        cmbGeraete->setCurrentIndex(0);
        cmbGeraete->setEnabled(false);
    } else {
        cmbGeraete->setEnabled(true);
    }
}

// The order matters, since each current is built on one found before it: Ir 200 A times 0.8 gives
// I0 160 A, and times 1.5 and 5 that gives I> 240 A and I>> 800 A. Running it before Aktivieren
// has filled the fields would lose the currents from the record.
void frmLstgSchalter::BerechneStroeme()
{
    m_I_Bemessung = ucI_Bemessung->RealValue();
    m_I_Bezug = fpIBezug->Value() * m_I_Bemessung;
    m_UMZ_Ix = fpUMZ_Ix->Value() * m_I_Bezug;
    m_UMZ_Ixx = fpUMZ_Ixx->Value() * m_I_Bezug;
}

bool frmLstgSchalter::PruefeEingaben() { return !ErsterEingabefehler(); }

// Returns the first broken rule with its field, or nothing when the settings hold. It refreshes
// the currents itself, while the times, alpha and K are taken as the field handlers left them. A
// release that is switched off is not checked, so type 0 yields no error here.
std::optional<frmLstgSchalter::Eingabefehler> frmLstgSchalter::ErsterEingabefehler()
{
    BerechneStroeme();
    // A field's range: its number within the field's limits and the working value within the
    // rule's (the currents in amperes as multiples of I0).
    const auto bereich = [](kxp::fpNumFeld *feld, const char *name, bool wertImBereich) -> std::optional<Eingabefehler> {
        if (feld->IsValid() && wertImBereich)
            return std::nullopt;
        const int d = feld->DecimalPlaces();
        return Eingabefehler{feld, kxp::BereichText(QString::fromUtf8(name), kxp::FormatZahl(feld->MinValue(), d),
                                                    kxp::FormatZahl(feld->MaxValue(), d))};
    };
    // In the order of the window: the definite-time release, then the inverse-time one.
    if (m_schutztyp == 1 || m_schutztyp == 3) {
        if (auto f = bereich(fpUMZ_Ix, "I>/I0", m_UMZ_Ix >= 0 && m_UMZ_Ix <= 10 * m_I_Bezug))
            return f;
        if (auto f = bereich(fpUMZ_tx, "t> [s]", m_UMZ_tx >= 0 && m_UMZ_tx <= 500))
            return f;
        if (auto f = bereich(fpUMZ_Ixx, "I>>/I0", m_UMZ_Ixx >= 0 && m_UMZ_Ixx <= 20 * m_I_Bezug))
            return f;
        if (auto f = bereich(fpUMZ_txx, "t>> [ms]", m_UMZ_txx >= 0 && m_UMZ_txx <= 5000))
            return f;
        // t> is in seconds and t>> in milliseconds: 10 s counts as 10000 and passes against 300,
        // while 0.5 s against 500 ms is equal and fails. The negated comparison also rejects a
        // value that is not a number.
        if (!(m_UMZ_tx * 1000 > m_UMZ_txx))
            return Eingabefehler{fpUMZ_txx, QStringLiteral("Der Wert für 't>> [ms]' muss kleiner sein als t> (") +
                                                kxp::FormatZahl(m_UMZ_tx * 1000, 0) + QStringLiteral(" ms)!")};
        // As I> is at least 0 here, this also guarantees an I>> above zero, which the logarithmic
        // current axis needs. With I0 at 0 both are 0 and the check fails.
        if (!(m_UMZ_Ix < m_UMZ_Ixx))
            return Eingabefehler{fpUMZ_Ixx,
                                 QStringLiteral("Der Wert für 'I>>/I0' muss größer sein als der für 'I>/I0'!")};
    }
    if (m_schutztyp == 2 || m_schutztyp == 3) {
        // The lower limit keeps alpha away from zero, because the curve's start current is found
        // with a power of 1/alpha.
        if (auto f = bereich(fpAMZ_alpha, "alpha", m_AMZ_alpha >= 0.001 && m_AMZ_alpha <= fpAMZ_alpha->MaxValue()))
            return f;
        if (auto f = bereich(fpAMZ_K, "K", m_AMZ_k >= 0.1 && m_AMZ_k <= fpAMZ_K->MaxValue()))
            return f;
    }
    return std::nullopt;
}

// Rebuilds the chart from nothing on each call. The definite-time curve is added first, because
// the inverse-time part continues from the axis ranges it leaves behind and may change its first
// point afterwards.
void frmLstgSchalter::ZeichneKennlinie()
{
    if (blnInitialisierung)
        return;
    kxp::FehlerSchritt(kxpguard::ErrPtnr(), QStringLiteral("frmLstgSchalter"), QStringLiteral("ZeichneKennlinie"),
                       [this] {
        ctlKennlinien->Reset();
        BerechneStroeme();
        if (PruefeEingaben()) {
            txtInfo->hide();
            ctlKennlinien->SetBackColor(16777215);
            double endstrom = 950, obereZeit = 950;
            std::vector<double> umzX, umzY;
            if (m_schutztyp == 1 || m_schutztyp == 3) {
                // Leaves room past the last step: I>> 800 A extends the curve to 1600 A, while I>>
                // 300 A keeps 950 A. Likewise t> 500 s lifts the top to 1000 s, and t> 10 s keeps
                // 950 s.
                endstrom = std::max(950.0, 2 * m_UMZ_Ixx);
                obereZeit = std::max(950.0, 2 * m_UMZ_tx);
                // Five real points: down at I> to t>, across to I>>, down to t>>, across to the end.
                // A stage delayed less than the breaker needs to break trips at once: it drops to
                // that time. A stage I> set to 0 is off: the curve starts at I>>.
                const double tx = std::max(m_UMZ_tx, kxpguard::kSofortAusschaltzeit);
                // The time axis counts seconds, so 300 ms becomes 0.3 before it is compared with
                // the breaker's own time.
                const double txx = std::max(m_UMZ_txx / 1000, kxpguard::kSofortAusschaltzeit);
                // With I> 240 A, I>> 800 A, t> 10 s and t>> 300 ms the points are (240, 950),
                // (240, 10), (800, 10), (800, 0.3) and (1600, 0.3), provided the breaker's own
                // time is no longer than 0.3 s.
                std::vector<double> x{m_UMZ_Ix, m_UMZ_Ix, m_UMZ_Ixx, m_UMZ_Ixx, endstrom};
                std::vector<double> y{obereZeit, tx, tx, txx, txx};
                if (!(m_UMZ_Ix > 0)) {
                    x = {m_UMZ_Ixx, m_UMZ_Ixx, endstrom};
                    y = {obereZeit, txx, txx};
                }
                ctlKennlinien->AddKurve(QStringLiteral("UZM"), x, y);
                ctlKennlinien->FormatKurve(QStringLiteral("UZM"), 65280, 0, 2);
                // Moved only after AddKurve has used them; the inverse-time part may need the
                // points again to raise the first one.
                umzX = std::move(x);
                umzY = std::move(y);
                ctlKennlinien->AutoSetXRange();
                ctlKennlinien->AutoSetYRange();
                // Lets the inverse-time curve run on to the end of the axis that the definite-time
                // curve has set.
                endstrom = ctlKennlinien->GetXRangeMax();
            }
            if (m_schutztyp == 2 || m_schutztyp == 3) {
                // The formula divides by I0 and by alpha, so neither may be zero.
                if (m_AMZ_alpha != 0 && m_I_Bezug != 0) {
                    // The inverse-time release trips only above I0, so the end must lie clearly
                    // beyond it: I0 600 A moves it from 950 to 1200 A.
                    endstrom = std::max(endstrom, 2 * m_I_Bezug);
                    // The curve starts where it gives its top time: 1000 s, or where even the end
                    // current needs longer (k 200 needs about 6300 s at 950 A for I0 200 A), the
                    // first tenfold of it that the curve reaches below the end current, so that
                    // the curve is drawn and the time axis reaches its times.
                    const auto stromBeiZeit = [this](double t) {
                        // The tripping formula t = k / ((I/I0)^alpha - 1) solved for I. With I0
                        // 100 A, alpha 1 and k 100, a time of 1000 s gives 100 * (0.1 + 1) = 110
                        // A, and putting 110 A back in gives 1000 s.
                        return std::pow(std::pow(m_I_Bezug, m_AMZ_alpha) * (m_AMZ_k / t + 1), 1 / m_AMZ_alpha);
                    };
                    double obenZeit = 1000;
                    // A longer time brings the start closer to I0, and the end is at least twice
                    // I0, so the loop comes to a stop: alpha 0.001 with k 200 and an end at 2 * I0
                    // is settled at 1000000 s. The bound of 1e9 limits it in any case.
                    while (!(stromBeiZeit(obenZeit) < endstrom) && obenZeit < 1e9)
                        obenZeit *= 10;
                    const double start = stromBeiZeit(obenZeit);
                    std::vector<double> x(300), y(300);
                    for (int i = 0; i < 300; ++i) {
                        x[size_t(i)] = start + i * (endstrom - m_I_Bezug) / 300;
                        // The divisor stays positive because the start lies above I0; at I0 itself
                        // it would be zero. With I0 100 A, alpha 1 and k 100, a current of 200 A
                        // trips after 100 s.
                        y[size_t(i)] = m_AMZ_k / (std::pow(x[size_t(i)] / m_I_Bezug, m_AMZ_alpha) - 1);
                    }
                    ctlKennlinien->AddKurve(QStringLiteral("AZM"), x, y);
                    ctlKennlinien->FormatKurve(QStringLiteral("AZM"), 16711680, 0, 2);
                    // The axes reach every drawn curve: with the definite-time release they span
                    // both curves (the inverse-time one trips below I> where I0 lies under it);
                    // alone they keep the reset ranges and widen to the curve where it lies
                    // beyond them (I0 above 1 kA, or times above 1000 s).
                    const auto [xmin, xmax] = std::minmax_element(x.begin(), x.end());
                    const auto [ymin, ymax] = std::minmax_element(y.begin(), y.end());
                    ctlKennlinien->SetXRange(std::min(ctlKennlinien->GetXRangeMin(), *xmin),
                                             std::max(ctlKennlinien->GetXRangeMax(), *xmax));
                    ctlKennlinien->SetYRange(std::min(ctlKennlinien->GetYRangeMin(), *ymin),
                                             std::max(ctlKennlinien->GetYRangeMax(), *ymax));
                    // Where the inverse-time curve raised the time axis above its 1000 s, the
                    // definite-time curve's first stage still rises to the chart's top: it does
                    // not trip below its setting however long the current lasts.
                    if (!umzY.empty() && ctlKennlinien->GetYRangeMax() > std::max(umzY.front(), 1000.0)) {
                        // The first point is the top end of the vertical line in both the
                        // five-point and the three-point shape. If the axis now reaches 10000 s,
                        // it moves from 950 s up to there, and the rest of the curve stays as it
                        // was.
                        umzY.front() = ctlKennlinien->GetYRangeMax();
                        ctlKennlinien->ChangeKurve(QStringLiteral("UZM"), umzX, umzY);
                    }
                } else {
                    ctlKennlinien->SetBackColor(kxp::FarbeButtonFace());
                }
            }
        } else {
            // Reset has already emptied the chart, so invalid settings show the notice and no
            // outdated curve.
            ctlKennlinien->SetBackColor(kxp::FarbeButtonFace());
            txtInfo->show();
        }
        // Runs after every branch, so that an emptied chart appears as well.
        ctlKennlinien->Redraw();
    });
}

void frmLstgSchalter::SkalaEinheit(double dblWert, QString &strPraeffix, double &dblKoeff)
{
    kxp::ConvertUnit(dblWert, strPraeffix, dblKoeff);
}

// The number and its unit must come from the same conversion, so both labels are set together: a
// prefix k with factor 1000 turns 1500 A into 1.5 and kA. The starting values stand for plain
// amperes.
void frmLstgSchalter::ZeigeWert(QLabel *wert, QLabel *einheit, double dblWert)
{
    QString praefix;
    double koeff = 1;
    SkalaEinheit(dblWert, praefix, koeff);
    wert->setText(kxp::FormatZahl(dblWert / koeff, 3));
    einheit->setText(praefix + QStringLiteral("A"));
}

void frmLstgSchalter::cmdOk_Click()
{
    // A failed check leaves the window open with its entries. The mounting sizes are tested first,
    // so their message comes before one about the release settings.
    if (!Masse.MasseGueltig()) {
        kxp::MsgBox(QStringLiteral("Die Einbaumaße sind ungültig!"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return;
    }
    // Settings the window calls invalid are not taken over: the message names the field and its
    // rule, and the planner mends it where the focus is put.
    if (const auto fehler = ErsterEingabefehler()) {
        kxp::MsgBox(fehler->text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        if (fehler->feld->isVisible() && fehler->feld->isEnabled())
            fehler->feld->setFocus();
        return;
    }
    // Has to be set before hide(), which ends exec() and lets the caller go on. hide() sets no
    // result code of its own, so m_ok carries the answer.
    m_ok = true;
    hide();
}

void frmLstgSchalter::Abbrechen()
{
    m_ok = false;
    hide();
}

// QDialog calls this for the Escape key, so that way out clears m_ok like the cancel button does.
void frmLstgSchalter::reject() { Abbrechen(); }

void frmLstgSchalter::closeEvent(QCloseEvent *ev)
{
    // A close request from the window system, such as the title bar button, is turned into a
    // cancel that hides the window. A close made by the program takes QDialog's usual way.
    if (ev->spontaneous()) {
        ev->ignore();
        Abbrechen();
        return;
    }
    QDialog::closeEvent(ev);
}

// Expects the window to have been shown, since the currents are read from fields that Aktivieren
// fills. The values of a release that is switched off are not written, so the record keeps the
// ones it had.
void frmLstgSchalter::FetchData(LeistungsschalterWerte &w)
{
    w.strBezeichnung = txtBez->text();
    w.strBMK = txtBMK->text();
    BerechneStroeme();
    w.dblI_Bemessung = m_I_Bemessung;
    w.dblI_Bezug = m_I_Bezug;
    w.intSchutztyp = qint16(m_schutztyp);
    if (m_schutztyp == 1 || m_schutztyp == 3) {
        w.dblUMZ_Ix = m_UMZ_Ix;
        w.dblUMZ_tx = m_UMZ_tx;
        w.dblUMZ_Ixx = m_UMZ_Ixx;
        w.dblUMZ_txx = m_UMZ_txx;
    }
    if (m_schutztyp == 2 || m_schutztyp == 3) {
        w.dblAMZ_alpha = m_AMZ_alpha;
        w.dblAMZ_k = m_AMZ_k;
    }
    // A pole count that was not in the list comes back as 0, whereas the device count falls back
    // to 1.
    w.intAnzahlPole = qint16(kxpguard::GewaehlteItemData(cmbPole, 0));
    w.intAnzahlGerate = qint16(kxpguard::GewaehlteItemData(cmbGeraete, 1));
    Masse.Lies(w.blnReiheneinbau, w.sngPLE, w.sngHoehe, w.sngBreite);
}

// The initialiser runs for its side effect at program start: it enters a factory in Dialoge(),
// through which other code can get this window without knowing its class. A call makes a fresh
// window that the caller owns.
static const bool registriert = [] {
    kxpguard::Dialoge().Leistungsschalter = [] { return std::make_unique<frmLstgSchalter>(); };
    return true;
}();
