#include "frmStromBelastNeu.h"
#include "Fehler.h"
#include "KabelListenFenster.h"
#include "Meldung.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "frmInfoFenster.h"
#include "modFenster.h"
#include "modRunden.h"
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace kxpstrbel;
using KabelFensterHilfen::FuelleListe;
using KabelFensterHilfen::GewaehlteDaten;
using KabelFensterHilfen::PositionMitDaten;
using KabelFensterHilfen::Waehle;

namespace {
const QString kModul = QStringLiteral("frmStrombelastbarkeit");
const QString kTitel = QStringLiteral("kalvex pro - Strombelastbarkeit");
const QString kKeine = QStringLiteral("[keine]");
const QColor kMarkiert(0, 255, 0);

QGroupBox *Rahmen(const QString &titel, QWidget *parent)
{
    auto *f = new QGroupBox(titel, parent);
    return f;
}

QComboBox *Liste(const char *name, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(QLatin1String(name));
    c->setEditable(false);
    return c;
}

QLabel *Rahmenlabel(const char *name, const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setFrameShape(QFrame::Panel);
    l->setFrameShadow(QFrame::Sunken);
    return l;
}

QPushButton *InfoKnopf(const char *name, QWidget *parent)
{
    auto *b = new QPushButton(QStringLiteral("i"), parent);
    b->setObjectName(QLatin1String(name));
    b->setFixedWidth(24);
    return b;
}

// A list filled by the cable component, shown in a combo box; the component's selection applied
// from code, so that the list's handler runs.
void Uebernimm(QComboBox *cmb, const KabelListe &liste)
{
    FuelleListe(cmb, liste);
    Waehle(cmb, liste.ListIndex);
}

KabelListe AlsListe(const QComboBox *cmb)
{
    KabelListe l;
    for (int i = 0; i < cmb->count(); ++i) {
        const QVariant d = cmb->itemData(i);
        l.Eintraege.append({cmb->itemText(i), d.isValid() ? std::optional<qint32>(d.toInt()) : std::nullopt});
    }
    l.ListIndex = cmb->currentIndex();
    l.Enabled = cmb->isEnabled();
    return l;
}

QTableWidget *NeuesGitter(const char *name, QWidget *parent)
{
    auto *g = new QTableWidget(parent);
    g->setObjectName(QLatin1String(name));
    g->horizontalHeader()->hide();
    g->verticalHeader()->hide();
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionMode(QAbstractItemView::NoSelection);
    g->setFocusPolicy(Qt::NoFocus);
    QFont f = g->font();
    f.setPointSize(11);
    g->setFont(f);
    return g;
}
} // namespace

template <class F>
void frmStromBelastNeu::Geschuetzt(const char *proc, F &&f)
{
    IVTRQErrPtnr *err = oStrBel ? oStrBel->oErrPtnr() : nullptr;
    kxp::FehlerProzedur(err, kModul, QLatin1String(proc), false, [&] {
        f();
        return true;
    });
}

frmStromBelastNeu::frmStromBelastNeu(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmStromBelastNeu"));
    setWindowTitle(QStringLiteral("kalvex pro 4 - Strombelastbarkeit"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags((windowFlags() | Qt::MSWindowsFixedSizeDialogHint) & ~Qt::WindowMaximizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSize(9);
    setFont(arial);
    setFixedSize(kxp::TwipsZuPixel(14850), kxp::TwipsZuPixel(10650));

    // Left: what to determine, its input and the result.
    auto *fraArt = Rahmen(QStringLiteral("Bestimmung"), this);
    optBerechnen[0] = new QRadioButton(QStringLiteral("der zulässigen Belastbarkeit"), fraArt);
    optBerechnen[1] = new QRadioButton(QStringLiteral("des benötigten Querschnittes"), fraArt);
    optBerechnen[0]->setObjectName(QStringLiteral("optBerechnen0"));
    optBerechnen[1]->setObjectName(QStringLiteral("optBerechnen1"));
    optBerechnen[0]->setChecked(true);
    auto *artLayout = new QVBoxLayout(fraArt);
    artLayout->addWidget(optBerechnen[0]);
    artLayout->addWidget(optBerechnen[1]);

    fraBestimmung = Rahmen(QStringLiteral("zulässige Belastbarkeit für"), this);
    fraBestimmung->setObjectName(QStringLiteral("fraBestimmung"));
    fraQuerschnitt = Rahmen(QString(), fraBestimmung);
    fraQuerschnitt->setObjectName(QStringLiteral("fraQuerschnitt"));
    cboQuerschnitt = Liste("cboQuerschnitt", fraQuerschnitt);
    cboQuerschnitt->setMinimumWidth(110);
    auto *qLayout = new QHBoxLayout(fraQuerschnitt);
    qLayout->addWidget(new QLabel(QStringLiteral("S ="), fraQuerschnitt));
    qLayout->addWidget(cboQuerschnitt);
    fraStrom = Rahmen(QString(), fraBestimmung);
    fraStrom->setObjectName(QStringLiteral("fraStrom"));
    ucStrom = new ctlKXPUnitInput(fraStrom);
    ucStrom->setObjectName(QStringLiteral("ucStrom"));
    ucStrom->setMinimumSize(130, 24);
    auto *iLayout = new QHBoxLayout(fraStrom);
    iLayout->addWidget(new QLabel(QStringLiteral("I ="), fraStrom));
    iLayout->addWidget(ucStrom);
    fraStrom->hide();
    auto *bestLayout = new QHBoxLayout(fraBestimmung);
    bestLayout->addStretch();
    bestLayout->addWidget(fraQuerschnitt);
    bestLayout->addWidget(fraStrom);
    bestLayout->addStretch();

    QFont gross = arial;
    gross.setPointSize(14);
    gross.setBold(true);
    fraErgStrom = Rahmen(QStringLiteral("Ergebnis"), this);
    fraErgStrom->setObjectName(QStringLiteral("fraErgStrom"));
    lblErgStrom = new QLabel(fraErgStrom);
    lblErgStrom->setObjectName(QStringLiteral("lblErgStrom"));
    lblErgStrom->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto *sLayout = new QHBoxLayout(fraErgStrom);
    auto *iz = new QLabel(QStringLiteral("I<sub>Z</sub> ="), fraErgStrom);
    iz->setTextFormat(Qt::RichText);
    for (QLabel *l : {iz, lblErgStrom})
        l->setFont(gross);
    auto *einheitA = new QLabel(QStringLiteral("A"), fraErgStrom);
    einheitA->setFont(gross);
    sLayout->addStretch();
    sLayout->addWidget(iz);
    sLayout->addWidget(lblErgStrom);
    sLayout->addWidget(einheitA);
    sLayout->addStretch();
    fraErgQuer = Rahmen(QStringLiteral("Ergebnis"), this);
    fraErgQuer->setObjectName(QStringLiteral("fraErgQuer"));
    lblErgQuerschnitt = new QLabel(fraErgQuer);
    lblErgQuerschnitt->setObjectName(QStringLiteral("lblErgQuerschnitt"));
    auto *qeLayout = new QHBoxLayout(fraErgQuer);
    auto *sGleich = new QLabel(QStringLiteral("S ="), fraErgQuer);
    auto *mm2 = new QLabel(QStringLiteral("mm²"), fraErgQuer);
    for (QLabel *l : {sGleich, lblErgQuerschnitt, mm2})
        l->setFont(gross);
    qeLayout->addStretch();
    qeLayout->addWidget(sGleich);
    qeLayout->addWidget(lblErgQuerschnitt);
    qeLayout->addWidget(mm2);
    qeLayout->addStretch();
    lblMeldung = new QLabel(this);
    lblMeldung->setObjectName(QStringLiteral("lblMeldung"));
    lblMeldung->setAlignment(Qt::AlignCenter);
    lblMeldung->setWordWrap(true);
    QFont fett = arial;
    fett.setPointSize(10);
    fett.setBold(true);
    lblMeldung->setFont(fett);
    QPalette rot = lblMeldung->palette();
    rot.setColor(QPalette::WindowText, Qt::red);
    lblMeldung->setPalette(rot);
    fraErgStrom->hide();
    fraErgQuer->hide();
    lblMeldung->hide();
    auto *ergebnis = new QWidget(this);
    ergebnis->setFixedHeight(90);
    auto *eLayout = new QVBoxLayout(ergebnis);
    eLayout->setContentsMargins(0, 0, 0, 0);
    eLayout->addWidget(fraErgStrom);
    eLayout->addWidget(fraErgQuer);
    eLayout->addWidget(lblMeldung);

    auto *links = new QVBoxLayout;
    links->addWidget(fraArt);
    links->addWidget(fraBestimmung);
    links->addWidget(ergebnis);
    links->addStretch();

    // Middle: the cable and the installation conditions.
    auto *fraSpez = Rahmen(QStringLiteral("Spezifikation"), this);
    cboBauart = Liste("cboBauart", fraSpez);
    cmdInfoBauart = InfoKnopf("cmdInfoBauart", fraSpez);
    cboBetriebsart = Liste("cboBetriebsart", fraSpez);
    lblCboBetriebsart = Rahmenlabel("lblCboBetriebsart", QString(), fraSpez);
    lblCboBetriebsart->hide();
    lblLeiterart = Rahmenlabel("lblLeiterart", QStringLiteral("mehradriges Kabel"), fraSpez);
    lblMaxLeiterTemp = Rahmenlabel("lblMaxLeiterTemp", QStringLiteral("70 °C"), fraSpez);
    auto *spez = new QGridLayout(fraSpez);
    spez->addWidget(new QLabel(QStringLiteral("Typkennzeichen:"), fraSpez), 0, 0);
    spez->addWidget(cboBauart, 0, 1);
    spez->addWidget(cmdInfoBauart, 0, 2);
    spez->addWidget(new QLabel(QStringLiteral("Betriebsart:"), fraSpez), 1, 0);
    spez->addWidget(cboBetriebsart, 1, 1);
    spez->addWidget(lblCboBetriebsart, 1, 1);
    spez->addWidget(new QLabel(QStringLiteral("Leiterart: "), fraSpez), 2, 0);
    spez->addWidget(lblLeiterart, 2, 1);
    spez->addWidget(new QLabel(QStringLiteral("zul. Leitertemperatur:"), fraSpez), 3, 0);
    spez->addWidget(lblMaxLeiterTemp, 3, 1);

    auto *fraRefVA = Rahmen(QStringLiteral("Referenz-Verlegeart"), this);
    cboRefVA = Liste("cboRefVA", fraRefVA);
    cmdInfoRefVA = InfoKnopf("cmdInfoRefVA", fraRefVA);
    auto *rLayout = new QHBoxLayout(fraRefVA);
    rLayout->addWidget(cboRefVA, 1);
    rLayout->addWidget(cmdInfoRefVA);

    auto *fraTemp = Rahmen(QStringLiteral("Umgebungstemperatur"), this);
    cboTempUmg = Liste("cboTempUmg", fraTemp);
    auto *tLayout = new QHBoxLayout(fraTemp);
    tLayout->addWidget(cboTempUmg, 1);

    auto *fraAnordnung = Rahmen(QStringLiteral("Kabelanordnung"), this);
    cboAnordnung = Liste("cboAnordnung", fraAnordnung);
    cboAnordnung->setMinimumWidth(300);
    cmdInfoAnordnung = InfoKnopf("cmdInfoAnordnung", fraAnordnung);
    cboAnzKreise = Liste("cboAnzKreise", fraAnordnung);
    auto *aLayout = new QGridLayout(fraAnordnung);
    aLayout->addWidget(cboAnordnung, 0, 0, 1, 2);
    aLayout->addWidget(cmdInfoAnordnung, 0, 2);
    aLayout->addWidget(new QLabel(QStringLiteral("Anzahl Stromkreise:"), fraAnordnung), 1, 0);
    aLayout->addWidget(cboAnzKreise, 1, 1);

    auto *mitte = new QVBoxLayout;
    mitte->addWidget(fraSpez);
    auto *bedingungen = new QHBoxLayout;
    bedingungen->addWidget(fraRefVA, 1);
    bedingungen->addWidget(fraTemp, 1);
    mitte->addLayout(bedingungen);
    mitte->addWidget(fraAnordnung);

    // Bottom: the reference tables.
    auto *fraTabellen = Rahmen(QStringLiteral("Tabellenansichten bezogen auf den Querschnitt"), this);
    tabTabellen = new QTabWidget(fraTabellen);
    tabTabellen->setObjectName(QStringLiteral("tabTabellen"));
    grdRefVA = NeuesGitter("grdRefVA", tabTabellen);
    grdTemp = NeuesGitter("grdTemp", tabTabellen);
    grdKreise = NeuesGitter("grdKreise", tabTabellen);
    tabTabellen->addTab(grdRefVA, QStringLiteral("Referenz-Verlegeart"));
    tabTabellen->addTab(grdTemp, QStringLiteral("Temperatur"));
    tabTabellen->addTab(grdKreise, QStringLiteral("Anzahl Stromkreise"));
    auto *tabLayout = new QVBoxLayout(fraTabellen);
    tabLayout->addWidget(tabTabellen);

    cmdZurueck = new QPushButton(QStringLiteral("&Zurück"), this);
    cmdZurueck->setObjectName(QStringLiteral("cmdZurueck"));

    auto *oben = new QHBoxLayout;
    oben->addLayout(links, 2);
    oben->addLayout(mitte, 3);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    unten->addWidget(cmdZurueck);
    auto *haupt = new QVBoxLayout(this);
    haupt->addLayout(oben);
    haupt->addWidget(fraTabellen, 1);
    haupt->addLayout(unten);

    connect(cboRefVA, &QComboBox::currentIndexChanged, this, [this] { Geschuetzt("cboRefVA_Click", [this] { cboRefVA_Click(); }); });
    connect(cboAnordnung, &QComboBox::currentIndexChanged, this,
            [this] { Geschuetzt("cboAnordnung_Click", [this] { cboAnordnung_Click(); }); });
    connect(cboAnzKreise, &QComboBox::currentIndexChanged, this,
            [this] { Geschuetzt("cboAnzKreise_Click", [this] { cboAnzKreise_Click(); }); });
    connect(cboBauart, &QComboBox::currentIndexChanged, this, [this] { Geschuetzt("cboBauart_Click", [this] { cboBauart_Click(); }); });
    connect(cboBetriebsart, &QComboBox::currentIndexChanged, this,
            [this] { Geschuetzt("cboBetriebsart_Click", [this] { cboBetriebsart_Click(); }); });
    connect(cboTempUmg, &QComboBox::currentIndexChanged, this,
            [this] { Geschuetzt("cboTempUmg_Click", [this] { cboTempUmg_Click(); }); });
    connect(cboQuerschnitt, &QComboBox::currentIndexChanged, this,
            [this] { Geschuetzt("cboQuerschnitt_Click", [this] { cboQuerschnitt_Click(); }); });
    connect(ucStrom, &ctlKXPUnitInput::SpinEnd, this, [this] { Geschuetzt("ucStrom_SpinEnd", [this] { RechenWeg(); }); });
    connect(ucStrom, &ctlKXPUnitInput::Validate, this, [this] { Geschuetzt("ucStrom_Validate", [this] { RechenWeg(); }); });
    for (int i = 0; i < 2; ++i) {
        connect(optBerechnen[i], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                Geschuetzt("optBerechnen_Click", [this, i] { optBerechnen_Click(i); });
        });
    }
    connect(tabTabellen, &QTabWidget::currentChanged, this,
            [this](int tab) { Geschuetzt("tabTabellen_Click", [this, tab] { tabTabellen_Click(tab); }); });
    connect(cmdInfoBauart, &QPushButton::clicked, this, [this] { Geschuetzt("cmdInfoBauart_Click", [this] { cmdInfoBauart_Click(); }); });
    connect(cmdInfoRefVA, &QPushButton::clicked, this, [this] { Geschuetzt("cmdInfoRefVA_Click", [this] { cmdInfoRefVA_Click(); }); });
    connect(cmdInfoAnordnung, &QPushButton::clicked, this,
            [this] { Geschuetzt("cmdInfoAnordnung_Click", [this] { cmdInfoAnordnung_Click(); }); });
    kxp::AlsAbbrechen(*cmdZurueck, this, &QDialog::reject);
}

frmStromBelastNeu::~frmStromBelastNeu() = default;

IKabelmodul &frmStromBelastNeu::Kabel() const
{
    IKabelmodul *k = oStrBel ? oStrBel->oKabel() : nullptr;
    if (!k)
        kxp::RaiseObjektFehlt(kModul);
    return *k;
}

void frmStromBelastNeu::Init()
{
    Geschuetzt("Init", [this] {
        StrBelAuswahl &a = Auswahl();
        a = StrBelAuswahl();
        blnInitialisiert = false;
        ucStrom->SetMinValue(1);
        ucStrom->SetMaxValue(1000);
        ucStrom->SetStandardValue(16);
        ucStrom->SetUnit(QStringLiteral("A"));

        // The method list is filled without its handler: step 12 runs it once everything is set.
        KabelListe refVA;
        Kabel().ComboRefVA(refVA);
        FuelleListe(cboRefVA, refVA);
        {
            const QSignalBlocker sperre(cboRefVA);
            cboRefVA->setCurrentIndex(cboRefVA->count() > 0 ? 0 : -1);
            cboRefVA->insertItem(0, kKeine);
            cboRefVA->setEnabled(true);
        }

        {
            const QSignalBlocker sperre(cboBetriebsart);
            cboBetriebsart->clear();
            cboBetriebsart->addItem(kKeine, 0);
            cboBetriebsart->addItem(QStringLiteral("Wechselstrom"), 2);
            cboBetriebsart->addItem(QStringLiteral("Drehstrom"), 3);
        }
        Waehle(cboBetriebsart, 2);

        KabelListe bauarten;
        Kabel().ComboBauarten(bauarten, astrBauartIDs);
        Uebernimm(cboBauart, bauarten);
        QString id = HoleBauartID();
        if (id.isEmpty())
            id = QStringLiteral("x-x-x-x");
        HoleBauartParameter(id.trimmed());
        SetzeBetriebsart();
        FuelleQuerschnitte(id);

        KabelListe anordnung;
        Kabel().ComboAnordnung(anordnung);
        FuelleListe(cboAnordnung, anordnung);
        if (cboAnordnung->count() > 0)
            Waehle(cboAnordnung, 0);
        SperreAnordnung(true);
        if (cboAnzKreise->count() > 0)
            Waehle(cboAnzKreise, 0);

        KabelListe temp;
        Kabel().ComboTempUmg(temp);
        FuelleListe(cboTempUmg, temp);
        Waehle(cboTempUmg, PositionMitDaten(cboTempUmg, 30));
        a.intUmgebTemp = cboTempUmg->currentIndex() >= 0 ? 30 : -1;

        a.strRefVAID = kKeine;
        // The arrangement shown is the one calculated with (its data value, not 0).
        a.lngAnordnungsID = cboAnordnung->currentIndex() >= 0 ? GewaehlteDaten(cboAnordnung) : 0;
        a.lngAnzStromkreise = 1;
        {
            const QSignalBlocker sperre(tabTabellen);
            tabTabellen->setCurrentIndex(0);
        }
        blnInitialisiert = true;
        cboRefVA_Click();
    });
}

QString frmStromBelastNeu::HoleBauartID() const
{
    const int i = cboBauart->currentIndex();
    return i >= 0 && i < astrBauartIDs.size() ? astrBauartIDs[i] : QString();
}

void frmStromBelastNeu::HoleBauartParameter(const QString &strBauartID)
{
    Geschuetzt("HoleBauartParameter", [&] {
        StrBelAuswahl &a = Auswahl();
        a.lngIsoMaterialID = a.lngLeitungsartID = a.lngLeitermaterialID = a.lngBauartBetriebsartID = -1;
        double tempLeiter = 0;
        std::optional<kxp::Recordset> rs = Kabel().dyBauartParameter(strBauartID);
        if (rs && !rs->IsEOF()) {
            const auto zahl = [&](const char *feld) { return rs->Feld(QLatin1String(feld)).toInt(); };
            const auto text = [&](const char *feld) { return rs->Feld(QLatin1String(feld)).toString(); };
            a.lngIsoMaterialID = zahl("IsoMaterialID");
            a.strIsoMaterialBez = text("IsomaterialBez");
            a.lngLeitungsartID = zahl("LeitungsartID");
            a.strLeitungsartBez = text("LeitungsartBez");
            a.lngLeitermaterialID = zahl("LeitermaterialID");
            a.strLeitermaterialBez = text("LeitermaterialBez");
            if (!rs->Feld(QStringLiteral("BetriebsartID")).isNull())
                a.lngBauartBetriebsartID = zahl("BetriebsartID");
            if (!rs->Feld(QStringLiteral("TempLeiter")).isNull())
                tempLeiter = rs->Feld(QStringLiteral("TempLeiter")).toDouble();
            lblLeiterart->setText(a.strLeitungsartBez);
        } else {
            lblLeiterart->clear();
        }
        lblMaxLeiterTemp->setText(tempLeiter > 0 ? QLocale().toString(tempLeiter) + QStringLiteral(" °C")
                                                 : QStringLiteral("<keine Angabe>"));
    });
}

void frmStromBelastNeu::SetzeBetriebsart()
{
    const qint32 fest = Auswahl().lngBauartBetriebsartID;
    if (fest == 2 || fest == 3) {
        Waehle(cboBetriebsart, PositionMitDaten(cboBetriebsart, fest));
        cboBetriebsart->hide();
        lblCboBetriebsart->setText(cboBetriebsart->currentText() + QLatin1Char(' '));
        lblCboBetriebsart->show();
    } else {
        cboBetriebsart->show();
        lblCboBetriebsart->hide();
    }
}

void frmStromBelastNeu::FuelleQuerschnitte(const QString &strBauartID)
{
    const QString vorher = cboQuerschnitt->currentText();
    KabelListe liste;
    Kabel().ComboQuerschnitte(liste, strBauartID);
    FuelleListe(cboQuerschnitt, liste);
    if (cboQuerschnitt->isEnabled()) {
        const int pos = cboQuerschnitt->findText(vorher);
        Waehle(cboQuerschnitt, pos >= 0 ? pos : 0);
    }
}

bool frmStromBelastNeu::AlleDatenVorhanden(bool &blnTabelle)
{
    StrBelAuswahl &a = Auswahl();
    blnTabelle = true;
    bool fehlt = false;
    QString meldung;
    const auto setze = [&](const char *text) {
        if (meldung.isEmpty())
            meldung = QString::fromUtf8(text);
        fehlt = true;
    };
    const QString bauart = cboBauart->currentText();
    if (bauart.isEmpty() || bauart == kKeine) {
        setze("Bitte wählen Sie einen Kabel-/Leitungstyp aus!");
        blnTabelle = false;
    }
    HoleBauartParameter(HoleBauartID());
    if (a.lngBetriebsartID < 0) {
        setze("Bitte wählen Sie eine Betriebsart aus!");
        blnTabelle = false;
    } else {
        a.lngBetriebsartID = GewaehlteDaten(cboBetriebsart);
    }
    const QString refVA = cboRefVA->currentText();
    if (!refVA.isEmpty() && refVA != kKeine) {
        a.strRefVAID = refVA.trimmed();
    } else {
        a.strRefVAID.clear();
        setze("Bitte wählen Sie eine Referenz-Verlegeart aus.");
        if (tabTabellen->currentIndex() != 0)
            blnTabelle = false;
    }
    const QString temp = cboTempUmg->currentText();
    if (!temp.isEmpty() && temp != kKeine) {
        a.intUmgebTemp = static_cast<qint16>(GewaehlteDaten(cboTempUmg));
    } else {
        a.intUmgebTemp = -1;
        setze("Bitte wählen Sie die Umgebungstemperatur aus!");
        if (tabTabellen->currentIndex() != 1)
            blnTabelle = false;
    }
    if (fehlt) {
        ZeigeMeldung(meldung);
        return false;
    }
    lblMeldung->clear();
    lblMeldung->hide();
    return true;
}

bool frmStromBelastNeu::FaktorenEinlesen(QString &strMeldung)
{
    return kxp::FehlerProzedur(oStrBel ? oStrBel->oErrPtnr() : nullptr, kModul, QStringLiteral("FaktorenEinlesen"),
                               false, [&] {
        const StrBelAuswahl &a = Auswahl();
        const qint16 bz = Kabel().Bezugstemperatur(a.strRefVAID);
        const double fT = Kabel().FaktorUmgebungsTemp(a.intUmgebTemp, a.lngIsoMaterialID, bz);
        const double fH = Kabel().FaktorHaeufigkeit(a.strRefVAID, a.lngAnordnungsID, a.lngAnzStromkreise);
        // A factor of 0 permits no current either: it is reported like a missing one.
        if (fT <= 0 || fH <= 0)
            strMeldung = QStringLiteral("Gemäß VDE0298-4 nicht zulässig!");
        if (fT > 0 && fH > 0) {
            dblFaktor = fT * fH;
            return true;
        }
        dblFaktor = -1;
        return false;
    });
}

void frmStromBelastNeu::ZeigeMeldung(const QString &text)
{
    lblMeldung->setText(text);
    lblMeldung->show();
    fraErgStrom->hide();
    fraErgQuer->hide();
}

void frmStromBelastNeu::RechenWeg()
{
    if (!blnInitialisiert)
        return;
    bool blnTabelle = true;
    bool ok = AlleDatenVorhanden(blnTabelle);
    if (ok) {
        QString meldung;
        ok = FaktorenEinlesen(meldung);
        if (!ok)
            ZeigeMeldung(meldung);
    }
    if (ok) {
        if (optBerechnen[1]->isChecked())
            BerechnenQuer();
        else
            BerechnenStrom();
    }
    QTableWidget *grd[] = {grdRefVA, grdTemp, grdKreise};
    const int tab = tabTabellen->currentIndex();
    if (blnTabelle)
        tabTabellen_Click(tab);
    else if (tab >= 0 && tab < 3)
        GridLeeren(grd[tab]);
}

void frmStromBelastNeu::Meldung(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, kTitel);
}

void frmStromBelastNeu::BerechnenStrom()
{
    Geschuetzt("BerechnenStrom", [this] {
        const StrBelAuswahl &a = Auswahl();
        fraErgStrom->hide();
        fraErgQuer->hide();
        dblStrom = 0;
        const QStringList teile = cboQuerschnitt->currentText().split(QLatin1Char(' '));
        if (teile.size() < 2) {
            Meldung(QStringLiteral("Bitte geben Sie den Querschnit an!"));
            return;
        }
        const double q = TextZahl(teile[0]);
        if (q <= 0)
            return Meldung(QStringLiteral("Bitte geben Sie den Querschnitt an!"));
        if (cboBetriebsart->currentIndex() < 0)
            return Meldung(QStringLiteral("Bitte geben Sie die Betriebsart an!"));
        if (a.strRefVAID.isEmpty())
            return Meldung(QStringLiteral("Bitte geben Sie die Referenz-Verlegeart an!"));
        if (cboTempUmg->currentIndex() < 0)
            return Meldung(QStringLiteral("Bitte geben Sie die Umgebungstemperatur an!"));
        kxp::MausSanduhr();
        double imax = -1, qT = q;
        Kabel().LinkRefID(a.strRefVAID, a.lngBetriebsartID, a.lngIsoMaterialID, a.lngLeitungsartID,
                          a.lngLeitermaterialID, imax, qT);
        if (imax == -1)
            imax = 0;
        dblStrom = imax * dblFaktor;
        if (dblStrom > 0 && qT <= q) {
            lblErgStrom->setText(kxp::FormatZahl(dblStrom, 1));
            fraErgStrom->show();
        } else {
            ZeigeMeldung(QStringLiteral("Auswahl nicht zulässig!"));
        }
        kxp::MausNormal();
        update();
    });
    kxp::MausNormal();
}

void frmStromBelastNeu::BerechnenQuer()
{
    Geschuetzt("BerechnenQuer", [this] {
        const StrBelAuswahl &a = Auswahl();
        fraErgStrom->hide();
        fraErgQuer->hide();
        dblQuerschnitt = 0;
        const double i = ucStrom->RealValue();
        if (i <= 0)
            return Meldung(QStringLiteral("Bitte geben Sie einen Belastungsstrom ein!"));
        if (cboBetriebsart->currentIndex() < 0)
            return Meldung(QStringLiteral("Bitte geben Sie die Betriebsart an!"));
        if (a.strRefVAID.isEmpty())
            return Meldung(QStringLiteral("Bitte geben Sie die Referenz-Verlegeart an!"));
        if (cboTempUmg->currentIndex() < 0)
            return Meldung(QStringLiteral("Bitte geben Sie die Umgebungstemperatur an!"));
        kxp::MausSanduhr();
        double imax = -1, qT = -1;
        BenoetigterQuerschnitt(Kabel(), a, i, dblFaktor, imax, qT);
        if (imax > 0 && qT > 0) {
            lblErgQuerschnitt->setText(kxp::FormatZahl(qT, 1));
            dblQuerschnitt = qT;
            fraErgQuer->show();
        } else {
            ZeigeMeldung(QStringLiteral("Für diese Spezifikation ist kein Kabel hinterlegt."));
            lblErgQuerschnitt->clear();
            dblQuerschnitt = 0;
        }
        kxp::MausNormal();
        update();
    });
    kxp::MausNormal();
}

// ---- reference tables ----

StrBelListen frmStromBelastNeu::Listen() const
{
    StrBelListen l;
    for (int i = 0; i < cboRefVA->count(); ++i)
        l.RefVA << cboRefVA->itemText(i);
    l.RefVAText = cboRefVA->currentText();
    l.TempUmg = AlsListe(cboTempUmg);
    l.AnzKreise = AlsListe(cboAnzKreise);
    for (int i = 0; i < cboQuerschnitt->count(); ++i)
        l.Querschnitte << cboQuerschnitt->itemText(i);
    l.QuerschnittText = cboQuerschnitt->currentText();
    l.ModusQuerschnitt = optBerechnen[1]->isChecked();
    l.dblFaktor = dblFaktor;
    l.dblQuerschnitt = dblQuerschnitt;
    return l;
}

void frmStromBelastNeu::ZeigeGitter(QTableWidget *grd, const StrBelGitter &g)
{
    grd->clear();
    grd->clearSpans();
    grd->setRowCount(g.Zeilen());
    grd->setColumnCount(g.Spalten());
    const QColor fest = palette().color(QPalette::Button);
    const QColor hinten = grd->palette().color(QPalette::Base);
    for (int r = 0; r < g.Zeilen(); ++r) {
        for (int c = 0; c < g.Spalten(); ++c) {
            auto *item = new QTableWidgetItem(g.Zellen[r][c]);
            item->setTextAlignment(Qt::AlignCenter);
            item->setBackground(r < g.FixeZeilen || c == 0 ? fest : hinten);
            grd->setItem(r, c, item);
        }
    }
    for (int c = 0; c < g.Spalten(); ++c) {
        if (c < g.Spaltenbreiten.size() && g.Spaltenbreiten[c] > 0)
            grd->setColumnWidth(c, kxp::TwipsZuPixel(g.Spaltenbreiten[c]));
    }
    // The header column keeps its width unless its two-line headings need more in this font.
    if (g.Spalten() > 0) {
        const int soll = grd->columnWidth(0);
        grd->resizeColumnToContents(0);
        grd->setColumnWidth(0, qMax(soll, grd->columnWidth(0)));
    }
    for (int r = 0; r < g.Zeilenhoehen.size() && r < g.Zeilen(); ++r)
        grd->setRowHeight(r, kxp::TwipsZuPixel(g.Zeilenhoehen[r]));
    if (g.Spalten() > 2 && g.Zeilen() > 2)
        grd->setSpan(2, 1, 1, g.Spalten() - 1);
    if (g.KopfspalteVerbunden && g.Zeilen() > 1)
        grd->setSpan(0, 0, 2, 1);
    for (int c = 1; c < g.Bilder.size() && c < g.Spalten(); ++c) {
        QImage bild(g.Bilder[c]);
        if (bild.isNull())
            continue; // a sketch that cannot be loaded leaves the cell empty
        auto *zelle = new QLabel;
        zelle->setAlignment(Qt::AlignCenter);
        zelle->setAutoFillBackground(true);
        QPalette weiss = zelle->palette();
        weiss.setColor(QPalette::Window, Qt::white);
        zelle->setPalette(weiss);
        const QSize platz(grd->columnWidth(c) - 4, grd->rowHeight(1) - 4);
        zelle->setPixmap(QPixmap::fromImage(bild.scaled(platz, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
        grd->item(1, c)->setBackground(Qt::white);
        grd->setCellWidget(1, c, zelle);
    }
    if (g.MarkZeile >= 0 && g.MarkSpalte >= 0) {
        QTableWidgetItem *item = grd->item(g.MarkZeile, g.MarkSpalte);
        item->setBackground(kMarkiert);
        MarkeZeigen(grd);
    }
}

void frmStromBelastNeu::MarkeZeigen(QTableWidget *grd)
{
    // A grid that is not shown yet has no size to scroll in: showEvent does it then.
    if (!grd->isVisible())
        return;
    for (int r = 0; r < grd->rowCount(); ++r)
        for (int c = 0; c < grd->columnCount(); ++c)
            if (grd->item(r, c) && grd->item(r, c)->background().color() == kMarkiert)
                return grd->scrollToItem(grd->item(r, c));
}

void frmStromBelastNeu::showEvent(QShowEvent *ev)
{
    QDialog::showEvent(ev);
    for (QTableWidget *grd : {grdRefVA, grdTemp, grdKreise})
        MarkeZeigen(grd);
}

void frmStromBelastNeu::Gitter(QTableWidget *grd, const char *proc,
                               StrBelGitter (*bau)(IKabelmodul &, const StrBelAuswahl &, const StrBelListen &))
{
    kxp::MausSanduhr();
    Geschuetzt(proc, [&] { ZeigeGitter(grd, bau(Kabel(), Auswahl(), Listen())); });
    kxp::MausNormal();
}

void frmStromBelastNeu::Init_grdRefVA()
{
    Gitter(grdRefVA, "Init_grdRefVA", &TabelleRefVA);
}

void frmStromBelastNeu::Init_grdTemp()
{
    Gitter(grdTemp, "Init_grdTmp", &TabelleTemp);
}

void frmStromBelastNeu::Init_grdKreise()
{
    Gitter(grdKreise, "Init_grdKreise", &TabelleKreise);
}

void frmStromBelastNeu::GridLeeren(QTableWidget *grd)
{
    const QColor hinten = grd->palette().color(QPalette::Base);
    for (int r = 3; r < grd->rowCount(); ++r) {
        for (int c = 1; c < grd->columnCount(); ++c) {
            QTableWidgetItem *item = grd->item(r, c);
            if (!item) {
                item = new QTableWidgetItem;
                item->setTextAlignment(Qt::AlignCenter);
                grd->setItem(r, c, item);
            }
            item->setBackground(hinten);
            item->setText(QStringLiteral("-"));
        }
    }
}

// ---- handlers ----

void frmStromBelastNeu::SperreAnordnung(bool gesperrt)
{
    cboAnordnung->setEnabled(!gesperrt);
    QPalette p = cboAnordnung->palette();
    p.setColor(QPalette::Base, gesperrt ? palette().color(QPalette::Button) : QColor(Qt::white));
    cboAnordnung->setPalette(p);
}

void frmStromBelastNeu::cboRefVA_Click()
{
    StrBelAuswahl &a = Auswahl();
    a.strRefVAID = cboRefVA->currentText().trimmed();
    const qint32 gemerkt = GewaehlteDaten(cboAnordnung);
    const kxp::DbVerbindung *cnn = Kabel().KabelConn();
    if (!cnn)
        kxp::RaiseObjektFehlt(kModul);
    // The arrangements of the method; the method is a bound value.
    std::optional<kxp::Recordset> rs = kxp::Recordset::Lies(
        *cnn, QStringLiteral("select * from Anordnungen2_D where RefVAID = ?"), {a.strRefVAID});
    if (!rs)
        kxp::Raise(kxp::errDatenbank, kModul, QStringLiteral("Die Kabelanordnungen sind nicht lesbar."));
    int pos = -1;
    {
        const QSignalBlocker sperre(cboAnordnung);
        cboAnordnung->clear();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const qint32 id = rs->Feld(QStringLiteral("AnordnungId")).toInt();
            cboAnordnung->addItem(rs->Feld(QStringLiteral("Erlaeuterung")).toString(), id);
            if (id == gemerkt && pos < 0)
                pos = cboAnordnung->count() - 1;
        }
        cboAnordnung->setCurrentIndex(-1);
    }
    if (pos >= 0) {
        blnAnordnungHalten = true;
        Waehle(cboAnordnung, pos);
        RechenWeg();
    } else if (cboAnordnung->count() > 0) {
        blnAnordnungHalten = false;
        Waehle(cboAnordnung, 0);
    } else {
        RechenWeg();
    }
    blnAnordnungHalten = false;
}

void frmStromBelastNeu::cboAnordnung_Click()
{
    if (blnAnordnungHalten)
        return;
    Auswahl().lngAnordnungsID = GewaehlteDaten(cboAnordnung);
    if (!cboAnzKreise->currentText().isEmpty())
        m_kreiseTag = cboAnzKreise->currentText();
    KabelListe kreise;
    Kabel().ComboStromkreise(kreise, QString::number(Auswahl().lngAnordnungsID));
    FuelleListe(cboAnzKreise, kreise);
    int pos = cboAnzKreise->findText(m_kreiseTag);
    if (pos < 0)
        pos = cboAnzKreise->count() - 1;
    Waehle(cboAnzKreise, pos);
    RechenWeg();
}

void frmStromBelastNeu::cboAnzKreise_Click()
{
    qint32 n = TextGanzzahl(cboAnzKreise->currentText());
    if (n <= 0)
        n = 1;
    Auswahl().lngAnzStromkreise = n;
    // The entry of that count, wherever it stands in the list (the counts may have gaps).
    const int pos = PositionMitDaten(cboAnzKreise, n);
    if (pos >= 0 && pos != cboAnzKreise->currentIndex()) {
        const QSignalBlocker sperre(cboAnzKreise);
        cboAnzKreise->setCurrentIndex(pos);
    }
    SperreAnordnung(n < 2);
    RechenWeg();
}

void frmStromBelastNeu::cboBauart_Click()
{
    if (!blnInitialisiert)
        return;
    const QString id = HoleBauartID();
    FuelleQuerschnitte(id.isEmpty() ? QStringLiteral("x-x-x-x") : id);
    HoleBauartParameter(id);
    SetzeBetriebsart();
    lblLeiterart->setText(Auswahl().strLeitungsartBez);
    RechenWeg();
}

void frmStromBelastNeu::cboBetriebsart_Click()
{
    Auswahl().lngBetriebsartID = GewaehlteDaten(cboBetriebsart);
    RechenWeg();
}

void frmStromBelastNeu::cboTempUmg_Click()
{
    Auswahl().intUmgebTemp = static_cast<qint16>(GewaehlteDaten(cboTempUmg));
    RechenWeg();
}

void frmStromBelastNeu::cboQuerschnitt_Click()
{
    bool blnTabelle = true;
    if (AlleDatenVorhanden(blnTabelle))
        RechenWeg();
}

void frmStromBelastNeu::optBerechnen_Click(int index)
{
    const bool quer = index == 1;
    fraStrom->setVisible(quer);
    fraQuerschnitt->setVisible(!quer);
    fraErgStrom->setVisible(!quer);
    fraErgQuer->setVisible(quer);
    fraBestimmung->setTitle(quer ? QStringLiteral("benötigter Querschnitt für")
                                 : QStringLiteral("zulässige Belastbarkeit für"));
    RechenWeg();
}

void frmStromBelastNeu::tabTabellen_Click(int tab)
{
    if (tab == 0)
        Init_grdRefVA();
    else if (tab == 1)
        Init_grdTemp();
    else if (tab == 2)
        Init_grdKreise();
}

void frmStromBelastNeu::cmdInfoBauart_Click()
{
    const StrBelAuswahl &a = Auswahl();
    QString id = HoleBauartID();
    if (!Kabel().FormularKabelVorausWahl(id, QString(), a.strIsoMaterialBez, a.strLeitungsartBez,
                                         a.strLeitermaterialBez))
        return;
    const int pos = static_cast<int>(astrBauartIDs.indexOf(id));
    Waehle(cboBauart, pos >= 0 && pos < cboBauart->count() ? pos : 0);
}

void frmStromBelastNeu::InfoFenster(const QString &seite, const QString &id)
{
    frmInfoFenster info(this);
    info.oStrBel = oStrBel;
    info.Init(seite, id);
    info.exec();
}

void frmStromBelastNeu::cmdInfoRefVA_Click()
{
    if (cboRefVA->currentIndex() > 0)
        InfoFenster(QStringLiteral("RefVA"), cboRefVA->currentText());
}

void frmStromBelastNeu::cmdInfoAnordnung_Click()
{
    InfoFenster(QStringLiteral("Anordnung"), cboAnordnung->currentText());
}
