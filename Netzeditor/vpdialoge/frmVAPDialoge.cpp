#include "frmVAPDialoge.h"

#include "FensterRegister.h"
#include "Meldung.h"
#include "clsVerteilerplan.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modRunden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <tuple>

namespace kxpgrid {

namespace {
const FensterKlasse<IfrmVAP_Feld> regFeld([](QWidget *p) { return std::make_unique<frmVAP_Feld>(p); });
const FensterKlasse<IfrmVAP_Allgemein> regAllgemein([](QWidget *p) { return std::make_unique<frmVAP_Allgemein>(p); });
const FensterKlasse<IfrmVAP_Kabelkanal> regKanal([](QWidget *p) { return std::make_unique<frmVAP_Kabelkanal>(p); });
const FensterKlasse<IfrmVAP_Klemme> regKlemme([](QWidget *p) { return std::make_unique<frmVAP_Klemme>(p); });
const FensterKlasse<IfrmVAP_Parameter> regParameter([](QWidget *p) { return std::make_unique<frmVAP_Parameter>(p); });
const FensterKlasse<IfrmVP_Obj> regObj([](QWidget *p) { return std::make_unique<frmVP_Obj>(p); });

// One modular unit (DIN 43880): 18 mm wide, one DIN-rail row 150 mm high.
constexpr double kPLEBreite = 18, kReihenHoehe = 150;
constexpr float kMinPLE = 0.1f;

void Hinweis(const QString &text)
{
    kxp::MsgBox(QStringLiteral("Ungültige Eingabe:\r\n") + text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung,
                QStringLiteral("Hinweis"));
}

QLabel *Text(QWidget *eltern, const QString &text, int x, int y, int breite = 300)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(x, y, breite, 22);
    return l;
}

// Up to two decimals without trailing zeros: 1 as "1", 0.5 as "0,5".
QString ZweiStellenOhneNullen(double wert)
{
    QString t = kxp::FormatZahl(wert, 2);
    const QString komma = QLocale().decimalPoint();
    while (t.endsWith(QLatin1Char('0')) && t.contains(komma))
        t.chop(1);
    if (t.endsWith(komma))
        t.chop(komma.size());
    return t;
}
} // namespace

// ---- distribution field ---------------------------------------------------------------------------

frmVAP_Feld::frmVAP_Feld(QWidget *parent) : VAPDialogBasis(parent, QStringLiteral("Verteilerfeld"), 420, 350)
{
    Text(this, QStringLiteral("Einbaumaße:"), 15, 15);
    m_fpHoehe = Zahlfeld(QStringLiteral("Höhe [mm]:"), 40, 10, 3000);
    m_fpBreite = Zahlfeld(QStringLiteral("Breite [mm]:"), 70, 10, 3000);
    m_fpPLEJeReihe = Zahlfeld(QStringLiteral("Anzahl PLE je Reihe:"), 100, 1, 99);
    m_fpReihen = Zahlfeld(QStringLiteral("Anzahl Reihen:"), 130, 1, 20);
    Textfelder(165);
    Text(this, QStringLiteral("Maße einer Platzeinheit (PLE) nach DIN 43880:"), 15, 235, 390);
    Text(this, QStringLiteral("Höhe x Breite = 150 x 18 mm"), 15, 257);
    // A new number of rows proposes the height the rows need. A typed number counts when the
    // typing ends (Enter, Tab, a click elsewhere, a button's Alt+letter), never a half-typed one:
    // text that is no whole number the field refuses with its message, and the rows and the
    // height stay as they were.
    const auto hoeheVorschlagen = [this] { Zeige(m_fpHoehe, kReihenHoehe * m_fpReihen->Value()); };
    connect(m_fpReihen, &kxp::fpNumFeld::EingabeGenommen, this, hoeheVorschlagen);
    // The spin buttons and the Up/Down keys step the rows from the number taken (typing is ended
    // first, as for the buttons) within the field's limits, and propose the height the same way.
    const auto schritt = [this, hoeheVorschlagen](int richtung) {
        const double alt = m_fpReihen->Value();
        const double neu = qBound(m_fpReihen->MinValue(), alt + richtung, m_fpReihen->MaxValue());
        if (neu == alt)
            return;
        m_fpReihen->SetValue(neu);
        hoeheVorschlagen();
    };
    m_fpReihen->SetIncInt(0);
    connect(m_fpReihen, &kxp::fpNumFeld::ButtonHit, this, [schritt](int knopf) { schritt(knopf == 3 ? 1 : -1); });
}

bool frmVAP_Feld::Init(float sngHoehe, float sngBreite, const QString &strBezeichnung, const QString &strArtikeltyp,
                       qint32 lngPLEJeReihe, qint32 lngReihen)
{
    // The height comes after the rows (a number of rows taken proposes a height).
    Zeige(m_fpPLEJeReihe, lngPLEJeReihe);
    Zeige(m_fpReihen, lngReihen);
    Zeige(m_fpHoehe, sngHoehe);
    Zeige(m_fpBreite, sngBreite);
    txtBezeichnung()->setText(strBezeichnung);
    txtArtikeltyp()->setText(strArtikeltyp);
    return true;
}

void frmVAP_Feld::Ok()
{
    const qint32 ple = kxp::CLng(Zahl(m_fpPLEJeReihe));
    const qint32 reihen = kxp::CLng(Zahl(m_fpReihen));
    if (reihen < 1 || reihen > m_fpReihen->MaxValue())
        return;
    if (ple < 1 || ple > m_fpPLEJeReihe->MaxValue())
        return;
    if (Zahl(m_fpBreite) < ple * kPLEBreite) {
        Hinweis(QStringLiteral("Die Breite ist zu klein für die Anzahl der PLE!"));
        return;
    }
    if (Zahl(m_fpHoehe) < reihen * kReihenHoehe) {
        Hinweis(QStringLiteral("Die Höhe ist zu klein für die Anzahl der Reihen!"));
        return;
    }
    Annehmen();
}

bool frmVAP_Feld::FetchData(float &sngHoehe, float &sngBreite, QString &strBezeichnung, QString &strArtikeltyp,
                            qint32 &lngPLEJeReihe, qint32 &lngReihen)
{
    sngHoehe = Wert(m_fpHoehe);
    sngBreite = Wert(m_fpBreite);
    strBezeichnung = txtBezeichnung()->text();
    strArtikeltyp = txtArtikeltyp()->text();
    lngPLEJeReihe = kxp::CLng(Zahl(m_fpPLEJeReihe));
    lngReihen = kxp::CLng(Zahl(m_fpReihen));
    return Angenommen();
}

// ---- general component ----------------------------------------------------------------------------

frmVAP_Allgemein::frmVAP_Allgemein(QWidget *parent)
    : VAPDialogBasis(parent, QStringLiteral("Allgemeine Komponente"), 420, 260)
{
    Text(this, QStringLiteral("Einbaumaße:"), 15, 15);
    m_chk = new QCheckBox(QStringLiteral("Reiheneinbaumodul"), this);
    m_chk->setGeometry(190, 15, 200, 22);
    m_fpHoehe = Zahlfeld(QStringLiteral("Höhe [mm]:"), 45, 10, 1000, &m_lblHoehe);
    m_fpBreite = Zahlfeld(QStringLiteral("Breite [mm]:"), 75, 1, 1000, &m_lblBreite);
    // The modular width takes the place of the sizes.
    m_fpPLE = Zahlfeld(QStringLiteral("Einbaumaß PLE:"), 45, kMinPLE, 1e300, &m_lblPLE);
    m_fpPLE->SetDecimalPlaces(2);
    Textfelder(115);
    connect(m_chk, &QCheckBox::clicked, this, [this] { Sichtbarkeit(); });
    Sichtbarkeit();
}

void frmVAP_Allgemein::Sichtbarkeit()
{
    const bool modular = m_chk->isChecked();
    for (QWidget *w : {static_cast<QWidget *>(m_lblPLE), static_cast<QWidget *>(m_fpPLE)})
        w->setVisible(modular);
    for (QWidget *w : {static_cast<QWidget *>(m_lblHoehe), static_cast<QWidget *>(m_fpHoehe),
                       static_cast<QWidget *>(m_lblBreite), static_cast<QWidget *>(m_fpBreite)})
        w->setVisible(!modular);
}

bool frmVAP_Allgemein::Init(float sngHoehe, float sngBreite, bool blnReiheneinbau, float sngPLE,
                            const QString &strBezeichnung, const QString &strArtikeltyp)
{
    m_chk->setChecked(blnReiheneinbau);
    Zeige(m_fpHoehe, sngHoehe);
    Zeige(m_fpBreite, sngBreite);
    m_fpPLE->SetValue(sngPLE); // the number an emptied field falls back to
    m_fpPLE->Eingabe()->setText(ZweiStellenOhneNullen(sngPLE));
    txtBezeichnung()->setText(strBezeichnung);
    txtArtikeltyp()->setText(strArtikeltyp);
    Sichtbarkeit();
    return true;
}

bool frmVAP_Allgemein::FetchData(float &sngHoehe, float &sngBreite, bool &blnReiheneinbau, float &sngPLE,
                                 QString &strBezeichnung, QString &strArtikeltyp)
{
    sngHoehe = Wert(m_fpHoehe);
    sngBreite = Wert(m_fpBreite);
    blnReiheneinbau = m_chk->isChecked();
    sngPLE = qMax(Wert(m_fpPLE), kMinPLE);
    strBezeichnung = txtBezeichnung()->text();
    strArtikeltyp = txtArtikeltyp()->text();
    return Angenommen();
}

// ---- cable duct -----------------------------------------------------------------------------------

frmVAP_Kabelkanal::frmVAP_Kabelkanal(QWidget *parent)
    : VAPDialogBasis(parent, QStringLiteral("Kabelkanal"), 420, 230)
{
    m_cmbAusrichtung = AusrichtungsListe(15);
    m_fpBreite = Zahlfeld(QStringLiteral("Länge [mm]:"), 45, 10, 1000);
    m_fpHoehe = Zahlfeld(QStringLiteral("Breite [mm]:"), 75, 10, 100);
    Textfelder(110);
}

bool frmVAP_Kabelkanal::Init(float sngHoehe, float sngBreite, const QString &strAusrichtung,
                             const QString &strBezeichnung, const QString &strArtikeltyp)
{
    ZeigeLaengeBreite(strAusrichtung, sngHoehe, sngBreite, m_fpBreite, m_fpHoehe, m_cmbAusrichtung);
    txtBezeichnung()->setText(strBezeichnung);
    txtArtikeltyp()->setText(strArtikeltyp);
    return true;
}

bool frmVAP_Kabelkanal::FetchData(float &sngHoehe, float &sngBreite, QString &strAusrichtung,
                                  QString &strBezeichnung, QString &strArtikeltyp)
{
    LiesLaengeBreite(m_cmbAusrichtung, m_fpBreite, m_fpHoehe, strAusrichtung, sngHoehe, sngBreite);
    strBezeichnung = txtBezeichnung()->text();
    strArtikeltyp = txtArtikeltyp()->text();
    return Angenommen();
}

// ---- terminal block -------------------------------------------------------------------------------

frmVAP_Klemme::frmVAP_Klemme(QWidget *parent) : VAPDialogBasis(parent, QStringLiteral("PE/N Klemmen"), 420, 290)
{
    m_cmbTyp = new QComboBox;
    m_cmbTyp->addItems({QStringLiteral("N-Klemmblock"), QStringLiteral("PE-Klemmblock")});
    Zeile(QStringLiteral("Typ:"), 15, m_cmbTyp, 140);
    m_fpAnzahl = Zahlfeld(QStringLiteral("Anzahl:"), 45, 1, 500);
    m_cmbAusrichtung = AusrichtungsListe(75);
    m_fpBreite = Zahlfeld(QStringLiteral("Länge [mm]:"), 105, 5, 1000);
    m_fpHoehe = Zahlfeld(QStringLiteral("Breite [mm]:"), 135, 5, 100);
    Textfelder(170);
}

bool frmVAP_Klemme::Init(float sngHoehe, float sngBreite, qint32 lngAnzahl, const QString &strTyp,
                         const QString &strAusrichtung, const QString &strBezeichnung, const QString &strArtikeltyp)
{
    Zeige(m_fpAnzahl, lngAnzahl);
    m_cmbTyp->setCurrentIndex(strTyp == QLatin1String("PE") ? 1 : 0);
    ZeigeLaengeBreite(strAusrichtung, sngHoehe, sngBreite, m_fpBreite, m_fpHoehe, m_cmbAusrichtung);
    txtBezeichnung()->setText(strBezeichnung);
    txtArtikeltyp()->setText(strArtikeltyp);
    return true;
}

void frmVAP_Klemme::Ok()
{
    // The count is not checked here.
    if (Innerhalb(m_fpBreite) && Innerhalb(m_fpHoehe))
        Annehmen();
}

bool frmVAP_Klemme::FetchData(float &sngHoehe, float &sngBreite, qint32 &lngAnzahl, QString &strTyp,
                              QString &strAusrichtung, QString &strBezeichnung, QString &strArtikeltyp)
{
    LiesLaengeBreite(m_cmbAusrichtung, m_fpBreite, m_fpHoehe, strAusrichtung, sngHoehe, sngBreite);
    lngAnzahl = kxp::CLng(Zahl(m_fpAnzahl));
    strTyp = m_cmbTyp->currentIndex() == 0 ? QStringLiteral("N") : QStringLiteral("PE");
    strBezeichnung = txtBezeichnung()->text();
    strArtikeltyp = txtArtikeltyp()->text();
    return Angenommen();
}

// ---- layout area, raster and meter place ----------------------------------------------------------

frmVAP_Parameter::frmVAP_Parameter(QWidget *parent)
    : VAPDialogBasis(parent, QStringLiteral("Verteiler-Aufbauplan"), 360, 200)
{
    // The name box comes last, so that hiding it leaves no gap above the sizes.
    m_lblUeberschrift = Text(this, QStringLiteral("Aufbaufläche:"), 15, 15);
    m_fpHoehe = Zahlfeld(QStringLiteral("Höhe [mm]:"), 40, 100, 3000, &m_lblHoehe);
    m_fpBreite = Zahlfeld(QStringLiteral("Breite [mm]:"), 70, 100, 3000, &m_lblBreite);
    m_txtBez = new QLineEdit;
    m_txtBez->setMaxLength(20);
    m_lblBez = Zeile(QStringLiteral("Bezeichnung:"), 105, m_txtBez, 150);
}

bool frmVAP_Parameter::Init(const QString &strFormulartitel, const QString &strBezeichnung, float sngHoehe,
                            float sngBreite, const QString &strModus)
{
    const bool raster = strModus == QLatin1String("RASTER");
    const bool meterPlatz = !raster && strModus != QLatin1String("PLAN");
    const double min = raster ? 10 : 100, max = raster ? 200 : 3000;
    for (auto *f : {m_fpHoehe, m_fpBreite}) {
        f->SetMinValue(min);
        f->SetMaxValue(max);
    }
    if (raster) {
        m_lblUeberschrift->setText(QStringLiteral("Rastermaße:"));
        m_lblHoehe->setText(QStringLiteral("x [mm]:"));
        m_lblBreite->setText(QStringLiteral("y [mm]"));
    }
    m_txtBez->setVisible(meterPlatz);
    m_lblBez->setVisible(meterPlatz);
    if (meterPlatz)
        m_txtBez->setText(strBezeichnung);
    Zeige(m_fpHoehe, sngHoehe);
    Zeige(m_fpBreite, sngBreite);
    setWindowTitle(strFormulartitel);
    return true;
}

void frmVAP_Parameter::Ok()
{
    if (Innerhalb(m_fpHoehe) && Innerhalb(m_fpBreite))
        Annehmen();
}

bool frmVAP_Parameter::FetchData(QString &strBezeichnung, float &sngHoehe, float &sngBreite)
{
    strBezeichnung = m_txtBez->text();
    sngHoehe = Wert(m_fpHoehe);
    sngBreite = Wert(m_fpBreite);
    return Angenommen();
}

// ---- mounting height ------------------------------------------------------------------------------

frmVP_Obj::frmVP_Obj(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("frmVP_Obj"));
    setFixedSize(320, 130);
    Text(this, QStringLiteral("Bauhöhe [RE]"), 15, 15, 110);
    m_fpRE_X = new kxp::fpNumFeld(this);
    m_fpRE_X->SetDecimalPlaces(0);
    m_fpRE_X->setGeometry(130, 15, 80, 22);
    m_lblBauhoeheMM = Text(this, QStringLiteral("xx mm"), 220, 15, 90);
    // Both buttons only hide the dialog; it returns nothing.
    std::tie(m_cmdOk, m_cmdCancel) = UebernehmenAbbrechen([this] { Verbergen(); });
    connect(m_fpRE_X, &kxp::fpNumFeld::Change, this, [this] {
        bool zahl = false;
        const double re = QLocale().toDouble(m_fpRE_X->Text().trimmed(), &zahl);
        m_lblBauhoeheMM->setText(
            kxp::FormatZahl(double(clsVerteilerplan::RE_HoeheMM()) * kxp::CLng(zahl ? re : 0), 0) +
            QStringLiteral(" mm"));
    });
    kxp::FormZentrieren(this);
}

} // namespace kxpgrid
