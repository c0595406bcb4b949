#include "frmKabelparamauswahl.h"
#include "Fehler.h"
#include "KabelHilfen.h"
#include "modFenster.h"
#include "KabelListenFenster.h"
#include "KabelZustand.h"
#include "Meldung.h"
#include "fpNumFeld.h"
#include "modKabelmodul.h"
#include "modRunden.h"
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <cmath>

using namespace KabelFensterHilfen;

namespace {
const QString kTitel = QStringLiteral("KXPCable4");
const QString kKeine = QStringLiteral("[keine]");
constexpr int kBreite = 970, kHoehe = 710;
constexpr int kKnopfBreite = 113, kKnopfHoehe = 36;
const QStringList kKopfBauart = {QStringLiteral("Typkennzeichen"), QStringLiteral("U [V]"),
                                 QStringLiteral("Erläuterung"),    QStringLiteral("Isolation"),
                                 QStringLiteral("Leiterart"),      QStringLiteral("Material"),
                                 QString(),                        QString(),
                                 QString()};
const char *const kFelderBauart[] = {"BauartBez",         "BauartU",       "BauartErl",
                                     "IsoMaterialBez",    "LeitungsartBez", "LeitermaterialBez",
                                     "IsoMaterialID",     "LeitungsartID", "LeitermaterialID"};
const QStringList kKopfQ = {QStringLiteral("Querschnitt\n[mm²]"), QStringLiteral("R'\n[Ohm/km]"),
                            QStringLiteral("X'\n[Ohm/km]")};

QTableWidget *NeuesGrid(QWidget *eltern)
{
    auto *grd = new QTableWidget(eltern);
    grd->setSelectionBehavior(QAbstractItemView::SelectRows);
    grd->setSelectionMode(QAbstractItemView::SingleSelection);
    grd->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grd->verticalHeader()->hide();
    return grd;
}

QLabel *Beschriftung(const QString &text, QWidget *eltern, int x, int y, int w)
{
    auto *lbl = new QLabel(text, eltern);
    lbl->setGeometry(x, y, w, 22);
    return lbl;
}

// The whole number of a list text; 0 when it is none.
qint32 TextInZahl(const QString &text)
{
    bool ok = false;
    const qint32 n = text.trimmed().toInt(&ok);
    return ok ? n : 0;
}
} // namespace

template <class F>
bool frmKabelparamauswahl::Geschuetzt(const char *name, F &&schritt)
{
    try {
        schritt();
        return true;
    } catch (const kxp::KxpFehler &e) {
        kxp::MsgBox(QString::fromLatin1(name) + QStringLiteral("\r\n") + QString::number(e.number()) +
                        e.info().Description,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kTitel);
    } catch (const std::exception &e) {
        kxp::MsgBox(QString::fromLatin1(name) + QStringLiteral("\r\n") + QString::number(kxp::errUngueltigerAufruf) +
                        QString::fromUtf8(e.what()),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kTitel);
    }
    return false;
}

frmKabelparamauswahl::frmKabelparamauswahl(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Auswahl des Kabels/der Leitung"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(kBreite, kHoehe);
    QFont schrift(QStringLiteral("Liberation Sans"));
    schrift.setPointSizeF(9.75);
    setFont(schrift);

    // Filters: insulation over the whole width, cable kind and conductor material below it.
    Beschriftung(QStringLiteral("Isolation:"), this, 8, 4, 120);
    m_cmbIso = new QComboBox(this);
    m_cmbIso->setGeometry(130, 4, kBreite - 130 - 8, 24);
    Beschriftung(QStringLiteral("Leiterart:"), this, 8, 44, 120);
    m_cmbLeitungsart = new QComboBox(this);
    m_cmbLeitungsart->setGeometry(130, 44, 300, 24);
    Beschriftung(QStringLiteral("Leitermaterial:"), this, 460, 44, 120);
    m_cmbLeitermat = new QComboBox(this);
    m_cmbLeitermat->setGeometry(580, 44, 200, 24);

    m_grdBauart = NeuesGrid(this);
    m_grdBauart->setGeometry(5, 80, kBreite - 15, 240);
    m_grdQ = NeuesGrid(this);
    const int qOben = 80 + 240 + 10;
    m_grdQ->setGeometry(5, qOben, 250, kHoehe - 160 - qOben);
    m_grdQ->horizontalHeader()->setFixedHeight(50);
    m_grdQ->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    // Length, number of cables, R and X.
    const int gx = 5 + 250 + 15, gBreite = kBreite - gx - 10;
    auto *fraKabel = new QGroupBox(this);
    fraKabel->setGeometry(gx, qOben - 8, gBreite, 110);
    Beschriftung(QStringLiteral("Länge des Kabels / der Leitung:"), fraKabel, 10, 14, 230);
    m_fpLaenge = new kxp::fpNumFeld(fraKabel);
    m_fpLaenge->setGeometry(240, 14, 110, 24);
    Beschriftung(QStringLiteral("m"), fraKabel, 356, 14, 30);
    Beschriftung(QStringLiteral("Anzahl:"), fraKabel, 420, 14, 70);
    m_cmbAnzahl = new QComboBox(fraKabel);
    m_cmbAnzahl->setGeometry(490, 14, 80, 24);
    Beschriftung(QStringLiteral("Impedanzwerte bei 20°C:"), fraKabel, 10, 50, 230);
    Beschriftung(QStringLiteral("R ="), fraKabel, 240, 50, 30);
    m_lblR = Beschriftung(QString(), fraKabel, 272, 50, 130);
    Beschriftung(QStringLiteral("X ="), fraKabel, 420, 50, 30);
    m_lblX = Beschriftung(QString(), fraKabel, 452, 50, 130);

    // Installation: reference method, temperature, circuits, operating mode.
    auto *fraVerlegung = new QGroupBox(this);
    fraVerlegung->setGeometry(gx, fraKabel->y() + fraKabel->height() + 8, gBreite, 110);
    Beschriftung(QStringLiteral("Referenz-Verlegeart:"), fraVerlegung, 10, 14, 160);
    m_cboRefVA = new QComboBox(fraVerlegung);
    m_cboRefVA->setGeometry(170, 14, 100, 24);
    m_cmdRefVAInfo = new QPushButton(QStringLiteral("i"), fraVerlegung);
    m_cmdRefVAInfo->setGeometry(276, 14, 24, 24);
    Beschriftung(QStringLiteral("Umgebungstemperatur:"), fraVerlegung, 330, 14, 160);
    m_cboTempUmg = new QComboBox(fraVerlegung);
    m_cboTempUmg->setGeometry(490, 14, 90, 24);
    Beschriftung(QStringLiteral("Anzahl Stromkreise:"), fraVerlegung, 10, 56, 160);
    m_cboAnzKreise = new QComboBox(fraVerlegung);
    m_cboAnzKreise->setGeometry(170, 56, 100, 24);
    Beschriftung(QStringLiteral("Betriebsart:"), fraVerlegung, 330, 56, 160);
    m_lblBetriebsart = Beschriftung(QString(), fraVerlegung, 490, 56, 160);

    auto *fraAnordnung = new QGroupBox(this);
    fraAnordnung->setGeometry(5, qOben + m_grdQ->height() + 10, 250 + 15 + gBreite, 56);
    Beschriftung(QStringLiteral("Kabelanordnung:"), fraAnordnung, 10, 16, 130);
    m_cboAnordnung = new QComboBox(fraAnordnung);
    m_cboAnordnung->setGeometry(140, 16, fraAnordnung->width() - 150, 24);

    m_fraErgStrom = new QGroupBox(this);
    m_fraErgStrom->setGeometry(5, fraAnordnung->y() + fraAnordnung->height() + 10, 420, 44);
    auto *lblIz = new QLabel(QStringLiteral("I<sub>Z</sub>"), m_fraErgStrom);
    lblIz->setTextFormat(Qt::RichText);
    lblIz->setGeometry(10, 12, 24, 24);
    Beschriftung(QStringLiteral("="), m_fraErgStrom, 36, 12, 16);
    m_lblErgStrom = Beschriftung(QString(), m_fraErgStrom, 56, 12, 360);
    m_fraErgStrom->hide();

    m_lblMeldung = new QLabel(this);
    m_lblMeldung->setGeometry(440, m_fraErgStrom->y(), 260, 44);
    m_lblMeldung->setAlignment(Qt::AlignCenter);
    m_lblMeldung->setWordWrap(true);
    m_lblMeldung->setStyleSheet(QStringLiteral("color: red;"));
    m_lblMeldung->hide();

    m_cmdAbbruch = new QPushButton(QStringLiteral("&Abbrechen"), this);

    kxp::AlsAbbrechen(*m_cmdAbbruch);
    const int knopfY = m_fraErgStrom->y() + m_fraErgStrom->height() - kKnopfHoehe;
    m_cmdAbbruch->setGeometry(kBreite - 10 - kKnopfBreite, knopfY, kKnopfBreite, kKnopfHoehe);
    m_cmdUebernahme = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdUebernahme->setGeometry(m_cmdAbbruch->x() - 50 - kKnopfBreite, knopfY, kKnopfBreite, kKnopfHoehe);
    // The message ends short of the buttons: a button must never cover its red text.
    m_lblMeldung->setGeometry(m_fraErgStrom->x() + m_fraErgStrom->width() + 10, m_fraErgStrom->y(),
                              m_cmdUebernahme->x() - 10 - (m_fraErgStrom->x() + m_fraErgStrom->width() + 10),
                              m_fraErgStrom->height());

    m_fpLaenge->SetMinValue(0);
    m_fpLaenge->SetMaxValue(kKabelLaengeMax);
    m_fpLaenge->SetDecimalPlaces(1);
    m_fpLaenge->SetIncInt(1.0);
    m_fpLaenge->SetIncDec(0.1);

    for (QComboBox *cmb : {m_cmbIso, m_cmbLeitungsart, m_cmbLeitermat})
        connect(cmb, &QComboBox::currentIndexChanged, this, [this] { cmbFilter_Click(); });
    connect(m_cboRefVA, &QComboBox::currentIndexChanged, this, [this] { cboRefVA_Click(); });
    connect(m_cboAnordnung, &QComboBox::currentIndexChanged, this, [this] { cboAnordnung_Click(); });
    connect(m_cboAnzKreise, &QComboBox::currentIndexChanged, this, [this] { cboAnzKreise_Click(); });
    connect(m_cmbAnzahl, &QComboBox::currentIndexChanged, this, [this] { cmbAnzahl_Click(); });
    connect(m_cboTempUmg, &QComboBox::currentIndexChanged, this, [this] { cboTempUmg_Click(); });
    connect(m_grdBauart, &QTableWidget::currentCellChanged, this,
            [this](int neu, int, int alt, int) { grdBauart_AfterRowColChange(alt, neu); });
    connect(m_grdQ, &QTableWidget::currentCellChanged, this,
            [this](int neu, int, int alt, int) { grdQ_AfterRowColChange(alt, neu); });
    connect(m_fpLaenge, &kxp::fpNumFeld::Change, this, [this] {
        if (m_blnInit)
            return;
        // Only a valid number replaces the length; the caller's exact value stays until then.
        if (m_fpLaenge->IsValid())
            m_dblLaenge = m_fpLaenge->Value();
        Geschuetzt("ImpedanzAnzeigen", [this] { ImpedanzAnzeigen(); });
    });
    connect(m_cmdRefVAInfo, &QPushButton::clicked, this, [this] { cmdRefVAInfo_Click(); });
    connect(m_cmdUebernahme, &QPushButton::clicked, this, [this] {
        Geschuetzt("cmdUebernahme_Click", [this] { cmdUebernahme_Click(); });
    });
    connect(m_cmdAbbruch, &QPushButton::clicked, this, [this] { reject(); });

    kxp::FormZentrieren(this);
    LeereGrid(m_grdBauart, kKopfBauart);
    LeereGrid(m_grdQ, kKopfQ);
    m_lblR->setText(QStringLiteral(" ------- "));
    m_lblX->setText(QStringLiteral(" ------- "));
}

bool frmKabelparamauswahl::Init(const QString &strBauartID, double dblQuerschnitt, double dblL,
                                const QString &strVerlegeArtID, qint32 lngTempUmgID, qint32 lngAnzahlStromkreise,
                                qint32 lngAnordnungId, qint32 lngAnzahl, qint16 intBetriebsart,
                                qint16 intAdernBelastet)
{
    try {
        // 1-2
        m_strBauartID = strBauartID;
        m_dblQuerschnitt = dblQuerschnitt;
        m_intAdernBelastet = intAdernBelastet;
        m_lngBetriebsart = intBetriebsart;
        m_lngAnzahl = lngAnzahl;
        m_blnBereit = false;
        m_blnInit = true;
        m_dblLaenge = dblL;
        m_fpLaenge->SetText(kxp::FormatZahl(dblL, 1));

        // 3: the filters
        IKabelmodul &k = Komponente();
        KabelListe liste;
        k.ComboLeitermaterial(liste);
        FuelleListe(m_cmbLeitermat, liste, true);
        Waehle(m_cmbLeitermat, 0);
        k.ComboLeitungsarten(liste);
        FuelleListe(m_cmbLeitungsart, liste, true);
        if (m_strBauartID.isEmpty()) {
            int pos = -1;
            for (int i = 0; i < m_cmbLeitungsart->count(); ++i)
                if (m_cmbLeitungsart->itemData(i).isValid() && m_cmbLeitungsart->itemData(i).toInt() == 3 && i > 0)
                    pos = i;
            Waehle(m_cmbLeitungsart, pos);
        }
        if (m_cmbLeitungsart->currentIndex() < 0)
            Waehle(m_cmbLeitungsart, 0);
        k.ComboIsoMaterial(liste, false);
        FuelleListe(m_cmbIso, liste, true);
        Waehle(m_cmbIso, 0);

        // 4-5
        QApplication::processEvents();
        m_grdBauartAus = true;
        FillGrid_Bauart();
        m_grdBauartAus = false;
        grdBauart_AfterRowColChange(-1, m_grdBauart->currentRow());

        // 6
        ImpedanzAnzeigen();

        // 7: reference methods
        k.ComboRefVA(liste, QString());
        FuelleListe(m_cboRefVA, liste);
        {
            const QSignalBlocker sperre(m_cboRefVA);
            m_cboRefVA->insertItem(0, kKeine, 0);
            m_cboRefVA->setCurrentIndex(-1);
            m_cboRefVA->setEnabled(true);
        }
        int posRefVA = 0;
        if (!strVerlegeArtID.isEmpty()) {
            for (int i = 1; i < m_cboRefVA->count(); ++i)
                if (m_cboRefVA->itemText(i).trimmed() == strVerlegeArtID) {
                    posRefVA = i;
                    break;
                }
        }
        Waehle(m_cboRefVA, posRefVA);
        m_strRefVAID = m_cboRefVA->currentText();

        // 8: all arrangements, greyed and locked
        k.ComboAnordnung(liste);
        {
            const QSignalBlocker sperre(m_cboAnordnung);
            FuelleListe(m_cboAnordnung, liste);
        }
        if (m_cboAnordnung->count() > 0) {
            int pos = lngAnordnungId == -1 ? 0 : PositionMitDaten(m_cboAnordnung, lngAnordnungId);
            if (pos < 0)
                pos = 0;
            Waehle(m_cboAnordnung, pos);
            m_lngAnordnungID = GewaehlteDaten(m_cboAnordnung);
        }
        ArrangementSperren(true);

        // 9: circuits (filled by the arrangement handler), chosen by their count
        if (m_cboAnzKreise->count() > 0) {
            const int pos = lngAnzahlStromkreise == -1 ? 0 : PositionMitDaten(m_cboAnzKreise, lngAnzahlStromkreise);
            Waehle(m_cboAnzKreise, pos);
            if (m_cboAnzKreise->currentIndex() >= 0)
                m_lngAnzahlStromkreise = GewaehlteDaten(m_cboAnzKreise);
        }

        // 10-12: ambient temperature
        k.ComboTempUmg(liste);
        FuelleListe(m_cboTempUmg, liste);
        if (lngTempUmgID == -1) {
            const int pos = PositionMitDaten(m_cboTempUmg, 30);
            if (pos >= 0) {
                Waehle(m_cboTempUmg, pos);
                m_intTempUmg = 30;
            }
            m_blnTempBezug = true;
            TempBezugWaehlen();
        } else {
            m_blnTempBezug = false;
            Waehle(m_cboTempUmg, PositionMitDaten(m_cboTempUmg, lngTempUmgID));
        }
        m_lblBetriebsart->setText(m_lngBetriebsart <= 2   ? QStringLiteral("Wechselstrom")
                                  : m_lngBetriebsart == 3 ? QStringLiteral("Drehstrom")
                                                          : QString());
        m_intTempUmg = static_cast<qint16>(GewaehlteDaten(m_cboTempUmg));

        // 13: number of cables; a count outside the list leaves it without selection
        if (m_lngAnzahl >= 1 && m_lngAnzahl <= m_cmbAnzahl->count())
            Waehle(m_cmbAnzahl, m_lngAnzahl - 1);

        // 14
        m_blnBereit = true;
        m_blnInit = false;
        cmbAnzahl_Click();
        cboRefVA_Click();
        return true;
    } catch (const std::exception &e) {
        // The dialog stays usable: no flag may keep saying that Init is running.
        m_blnInit = false;
        m_blnBereit = true;
        m_grdBauartAus = false;
        const auto *f = dynamic_cast<const kxp::KxpFehler *>(&e);
        kxp::MsgBox(QString::number(f ? f->number() : kxp::errUngueltigerAufruf) + QStringLiteral("\r\n") +
                        (f ? f->info().Description : QString::fromUtf8(e.what())),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kTitel);
        return false;
    }
}

void frmKabelparamauswahl::FillGrid_Bauart()
{
    Geschuetzt("FillGrid_Bauart", [this] {
        m_lngIsoMaterialID = m_cmbIso->currentIndex() > 0 ? GewaehlteDaten(m_cmbIso) : -1;
        m_lngLeitungsartID = m_cmbLeitungsart->currentIndex() > 0 ? GewaehlteDaten(m_cmbLeitungsart) : -1;
        m_lngLeitermaterialID = m_cmbLeitermat->currentIndex() > 0 ? GewaehlteDaten(m_cmbLeitermat) : -1;
        LeereGrid(m_grdBauart, kKopfBauart);
        for (int s = 6; s <= 8; ++s)
            m_grdBauart->setColumnHidden(s, true);
        m_grdBauart->setUpdatesEnabled(false);
        kxp::Recordset rs = KabelHilfen::Pflicht(
            modKabelmodul::rsBauarten(KabelZustand::Verbindung(), KabelZustand::Get().strLand));
        int auswahl = 0;
        for (; !rs.IsEOF(); rs.MoveNext()) {
            if (!PasstFilter(rs, m_lngIsoMaterialID, m_lngLeitungsartID, m_lngLeitermaterialID))
                continue;
            QStringList texte;
            for (const char *feld : kFelderBauart)
                texte << KabelHilfen::Text(rs.Feld(QString::fromLatin1(feld)));
            const QString id = KabelHilfen::Text(rs.Feld(QStringLiteral("BauartID")));
            const int zeile = NeueZeile(m_grdBauart, texte, id);
            if (id == m_strBauartID)
                auswahl = zeile;
        }
        m_grdBauart->resizeColumnsToContents();
        m_grdBauart->setUpdatesEnabled(true);
        if (m_grdBauart->rowCount() > 0) {
            m_grdBauart->setCurrentCell(auswahl, 0);
            m_grdBauart->scrollToItem(m_grdBauart->item(auswahl, 0));
        }
    });
}

void frmKabelparamauswahl::FillGrid_Q()
{
    const bool ok = Geschuetzt("FillGrid_Q", [this] {
        m_grdQAus = true;
        LeereGrid(m_grdQ, kKopfQ);
        m_grdQ->setUpdatesEnabled(false);
        int auswahl = -1;
        const int typZeile = m_grdBauart->currentRow();
        if (typZeile >= 0) {
            m_strBauartID = Zeilendaten(m_grdBauart, typZeile).toString();
            kxp::Recordset rs = KabelHilfen::Pflicht(modKabelmodul::rsLtgParameter(
                KabelZustand::Verbindung(), KabelZustand::Get().strLand, m_strBauartID));
            for (; !rs.IsEOF(); rs.MoveNext()) {
                const double q = kxp::FeldZahl(rs.Feld(QStringLiteral("Querschnitt")), 0);
                const double r = kxp::FeldZahl(rs.Feld(QStringLiteral("RStrich")), 0);
                const double x = kxp::FeldZahl(rs.Feld(QStringLiteral("XStrich")), 0);
                // A type with a protective or PEN conductor of its own names it beside the line
                // conductors, as the cable is designated ("95/50").
                const QVariant rueck = rs.Feld(QStringLiteral("QuerschnittRueck"));
                const QString qText = rueck.isNull() ? KabelHilfen::ZahlAllgemein(q)
                                                     : KabelHilfen::ZahlAllgemein(q) + QLatin1Char('/') +
                                                           KabelHilfen::ZahlAllgemein(kxp::FeldZahl(rueck, 0));
                const int zeile = NeueZeile(
                    m_grdQ, {qText, KabelHilfen::ZahlAllgemein(r), KabelHilfen::ZahlAllgemein(x)}, q);
                if (std::abs(m_dblQuerschnitt - q) < 0.00001)
                    auswahl = zeile;
                else if (auswahl < 0 && m_dblQuerschnitt < q)
                    auswahl = zeile;
                m_grdQ->item(zeile, 1)->setData(Qt::UserRole, r);
                m_grdQ->item(zeile, 2)->setData(Qt::UserRole, x);
            }
        }
        m_grdQ->resizeColumnsToContents();
        m_grdQ->setUpdatesEnabled(true);
        m_grdQAus = false;
        if (auswahl < 0)
            auswahl = 0;
        if (m_grdQ->rowCount() > 0) {
            m_grdQ->setCurrentCell(auswahl, 0);
            m_grdQ->scrollToItem(m_grdQ->item(auswahl, 0));
        }
    });
    if (!ok) {
        m_grdQAus = false;
        m_grdQ->setUpdatesEnabled(true);
    }
}

void frmKabelparamauswahl::grdBauart_AfterRowColChange(int alteZeile, int neueZeile)
{
    if (alteZeile == neueZeile || m_grdBauartAus)
        return;
    Geschuetzt("grdBauart_AfterRowColChange", [this, neueZeile] {
        if (neueZeile >= 0 && neueZeile < m_grdBauart->rowCount()) {
            m_strBauartID = Zeilendaten(m_grdBauart, neueZeile).toString();
            const auto id = [this, neueZeile](int spalte) {
                return TextInZahl(m_grdBauart->item(neueZeile, spalte)->text());
            };
            m_lngIsoMaterialID = id(6);
            m_lngLeitungsartID = id(7);
            m_lngLeitermaterialID = id(8);
            if (m_blnInit)
                Waehle(m_cmbLeitermat, m_lngLeitermaterialID == 1 ? 1 : 2);
        }
        FillGrid_Q();
    });
}

void frmKabelparamauswahl::grdQ_AfterRowColChange(int alteZeile, int neueZeile)
{
    if (m_grdQAus || alteZeile == neueZeile)
        return;
    if (neueZeile >= 0 && neueZeile < m_grdQ->rowCount())
        m_dblQuerschnitt = Zeilendaten(m_grdQ, neueZeile).toDouble();
    Geschuetzt("ImpedanzAnzeigen", [this] { ImpedanzAnzeigen(); });
    RechenWeg();
}

void frmKabelparamauswahl::cmbFilter_Click()
{
    if (!m_blnInit)
        FillGrid_Bauart();
}

void frmKabelparamauswahl::cboRefVA_Click()
{
    Geschuetzt("cboRefVA_Click", [this] {
        m_blnBereit = false;
        m_strRefVAID = m_cboRefVA->currentText().trimmed();
        TempBezugWaehlen();
        const qint32 gemerkt = GewaehlteDaten(m_cboAnordnung);
        // The arrangements of this method; the method is a bound value.
        std::optional<kxp::Recordset> rs =
            kxp::Recordset::Lies(KabelZustand::Verbindung(),
                                 QStringLiteral("select * from Anordnungen2_D where RefVAID = ? order by AnordnungId"),
                                 {m_strRefVAID});
        if (!rs)
            kxp::Raise(kxp::errDatenbank, kTitel, QStringLiteral("Die Kabelanordnungen sind nicht lesbar."));
        int pos = -1;
        {
            const QSignalBlocker sperre(m_cboAnordnung);
            m_cboAnordnung->clear();
            for (; !rs->IsEOF(); rs->MoveNext()) {
                const qint32 id = static_cast<qint32>(kxp::FeldZahl(rs->Feld(QStringLiteral("AnordnungId")), -1));
                m_cboAnordnung->addItem(KabelHilfen::Text(rs->Feld(QStringLiteral("Erlaeuterung"))), id);
                if (id == gemerkt && pos < 0)
                    pos = m_cboAnordnung->count() - 1;
            }
            m_cboAnordnung->setCurrentIndex(-1);
        }
        if (pos >= 0 || m_cboAnordnung->count() == 0) {
            m_blnAnordnungFest = true;
        } else {
            m_blnAnordnungFest = false;
            pos = 0;
        }
        m_blnBereit = true;
        Waehle(m_cboAnordnung, pos);
        if (m_blnAnordnungFest)
            RechenWeg();
        m_blnAnordnungFest = false;
    });
    m_blnAnordnungFest = false;
    m_blnBereit = true;
}

void frmKabelparamauswahl::cboAnordnung_Click()
{
    if (m_blnAnordnungFest)
        return;
    m_blnBereit = false;
    Geschuetzt("cboAnordnung_Click", [this] {
        m_lngAnordnungID = GewaehlteDaten(m_cboAnordnung);
        const qint32 gemerkt = GewaehlteDaten(m_cboAnzKreise);
        KabelListe liste;
        Komponente().ComboStromkreise(liste, QString::number(m_lngAnordnungID));
        FuelleListe(m_cboAnzKreise, liste);
        // The number list offers as many cable counts as there are circuit counts.
        const int n = m_cboAnzKreise->count();
        bool letzteWaehlen = false;
        {
            const QSignalBlocker sperre(m_cmbAnzahl);
            const int alt = m_cmbAnzahl->currentIndex();
            if (m_cmbAnzahl->count() > n) {
                while (m_cmbAnzahl->count() > n)
                    m_cmbAnzahl->removeItem(m_cmbAnzahl->count() - 1);
                m_cmbAnzahl->setCurrentIndex(alt < n ? alt : -1);
                letzteWaehlen = m_cmbAnzahl->currentIndex() < 0 && n > 0;
            } else {
                while (m_cmbAnzahl->count() < n)
                    m_cmbAnzahl->addItem(QString::number(m_cmbAnzahl->count() + 1), m_cmbAnzahl->count() + 1);
                m_cmbAnzahl->setCurrentIndex(alt);
            }
        }
        if (letzteWaehlen)
            Waehle(m_cmbAnzahl, n - 1);
        const int pos = gemerkt >= 0 ? PositionMitDaten(m_cboAnzKreise, gemerkt) : -1;
        if (pos >= 0)
            Waehle(m_cboAnzKreise, pos);
        if (n > 0 && m_cboAnzKreise->currentIndex() < 0)
            Waehle(m_cboAnzKreise, n - 1);
        m_cboAnordnung->setToolTip(m_cboAnordnung->currentText());
    });
    m_blnBereit = true;
    RechenWeg();
}

void frmKabelparamauswahl::cboAnzKreise_Click()
{
    Geschuetzt("cboAnzKreise", [this] {
        cmbAnzahl_Click();
        m_blnBereit = false;
        const qint32 daten = GewaehlteDaten(m_cboAnzKreise);
        m_lngAnzahlStromkreise = std::max<qint32>(1, daten > 0 ? daten : TextInZahl(m_cboAnzKreise->currentText()));
        // Chosen by the count it carries, so a list with gaps (…, 9, 12, 16) stays consistent.
        const int pos = PositionMitDaten(m_cboAnzKreise, m_lngAnzahlStromkreise);
        if (pos >= 0)
            Waehle(m_cboAnzKreise, pos);
        ArrangementSperren(m_lngAnzahlStromkreise <= 1);
        m_blnBereit = true;
        RechenWeg();
    });
}

void frmKabelparamauswahl::cmbAnzahl_Click()
{
    if (m_blnInit)
        return;
    Geschuetzt("cmbAnzahl_Click", [this] {
        const int kabel = AnzahlKabel();
        const qint32 kreise = GewaehlteDaten(m_cboAnzKreise);
        if (m_cmbAnzahl->currentIndex() >= 0 && m_cboAnzKreise->currentIndex() >= 0 && kreise < kabel) {
            if (IclsInfo *info = KabelZustand::Get().oInfo)
                info->ShowInfo(QStringLiteral("Anzahl der Stromkreise zu niedrig!"), 1);
            // The smallest count that carries all cables, else the largest one listed.
            int pos = m_cboAnzKreise->count() - 1;
            for (int i = 0; i < m_cboAnzKreise->count(); ++i)
                if (m_cboAnzKreise->itemData(i).toInt() >= kabel) {
                    pos = i;
                    break;
                }
            Waehle(m_cboAnzKreise, pos);
        } else {
            RechenWeg();
        }
        ImpedanzAnzeigen();
    });
}

void frmKabelparamauswahl::cboTempUmg_Click()
{
    Geschuetzt("cboTempUmg_Click", [this] {
        // A temperature picked by the user stays, whatever method follows.
        m_blnTempBezug = false;
        m_intTempUmg = static_cast<qint16>(GewaehlteDaten(m_cboTempUmg));
        RechenWeg();
    });
}

void frmKabelparamauswahl::TempBezugWaehlen()
{
    if (!m_blnTempBezug || m_cboRefVA->currentIndex() <= 0 || m_strRefVAID.isEmpty())
        return;
    const qint16 bezug = Komponente().Bezugstemperatur(m_strRefVAID);
    const int pos = PositionMitDaten(m_cboTempUmg, bezug);
    if (pos < 0)
        return;
    const QSignalBlocker sperre(m_cboTempUmg);
    Waehle(m_cboTempUmg, pos);
    m_intTempUmg = bezug;
}

void frmKabelparamauswahl::cmdRefVAInfo_Click()
{
    if (m_cboRefVA->currentIndex() <= 0)
        return;
    try {
        const QString id = m_cboRefVA->currentText();
        std::optional<kxp::Recordset> rs =
            modKabelmodul::rsRefVA(KabelZustand::Verbindung(), KabelZustand::Get().strLand, id);
        if (!rs)
            return;
        QString text = QStringLiteral("Keine Information verfügbar!");
        if (!rs->IsEOF()) {
            text = KabelHilfen::Text(rs->Feld(QStringLiteral("RefVAErl")));
            const QString zwei = KabelHilfen::Text(rs->Feld(QStringLiteral("RefVAErl2"))).trimmed();
            if (!zwei.isEmpty())
                text += QStringLiteral("\r\n\r\n") + zwei;
        }
        kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Referenzverlegart ") + id);
    } catch (const std::exception &) {
        // The information is optional: a failure shows nothing.
    }
}

void frmKabelparamauswahl::cmdUebernahme_Click()
{
    if (m_grdBauart->currentRow() < 0 || m_grdQ->currentRow() < 0)
        return;
    // A length outside its range (a negative one, say) is refused by name, not replaced.
    if (!kxp::ZahlfeldPruefen(*m_fpLaenge, QStringLiteral("Länge des Kabels / der Leitung")))
        return;
    DatenUebernahme();
    done(QDialog::Accepted);
}

void frmKabelparamauswahl::DatenUebernahme()
{
    if (m_grdBauart->currentRow() < 0 || m_grdQ->currentRow() < 0)
        return;
    m_strBauartID = Zeilendaten(m_grdBauart, m_grdBauart->currentRow()).toString();
    m_dblQuerschnitt = Zeilendaten(m_grdQ, m_grdQ->currentRow()).toDouble();
    m_lngAnzahl = AnzahlKabel();
}

void frmKabelparamauswahl::reject()
{
    m_strBauartID.clear();
    QDialog::reject();
}

void frmKabelparamauswahl::closeEvent(QCloseEvent *ev)
{
    ev->ignore();
    reject();
}

bool frmKabelparamauswahl::GetParameter(double &dblL, double &dblQuerschnitt, double &dblR, double &dblX,
                                        double &dblR0, double &dblX0, QString &strVerlegeArtID, qint32 &lngTempUmgID,
                                        qint32 &lngAnzahlStromkreise, qint32 &lngAnordnungId, double &dblStrom_zul,
                                        qint32 &lngAnzahl) const
{
    const int zeile = m_grdQ->currentRow();
    bool ok = false;
    if (zeile >= 0 && zeile < m_grdQ->rowCount()) {
        dblL = Laenge();
        const int n = AnzahlKabel();
        dblR = m_grdQ->item(zeile, 1)->data(Qt::UserRole).toDouble() * dblL / 1000 / n;
        dblX = m_grdQ->item(zeile, 2)->data(Qt::UserRole).toDouble() * dblL / 1000 / n;
        dblQuerschnitt = Zeilendaten(m_grdQ, zeile).toDouble();
        strVerlegeArtID = m_strRefVAID;
        lngTempUmgID = m_intTempUmg;
        lngAnzahlStromkreise = m_lngAnzahlStromkreise;
        lngAnordnungId = m_lngAnordnungID;
        dblStrom_zul = n * m_dblIz;
        lngAnzahl = m_lngAnzahl;
        ok = true;
    } else {
        dblL = 0;
        dblQuerschnitt = 1.0;
        dblR = 0;
        dblX = 0;
        strVerlegeArtID.clear();
        lngTempUmgID = 0;
        lngAnzahlStromkreise = 0;
        lngAnordnungId = 0;
        dblStrom_zul = 0;
        lngAnzahl = 1;
    }
    dblR0 = dblR;
    dblX0 = dblX;
    return ok;
}

double frmKabelparamauswahl::Laenge() const { return m_dblLaenge; }

int frmKabelparamauswahl::AnzahlKabel() const { return std::max(0, m_cmbAnzahl->currentIndex()) + 1; }

void frmKabelparamauswahl::ZeigeMeldung(const QString &text)
{
    m_lblMeldung->setText(text);
    m_lblMeldung->setVisible(true);
}

void frmKabelparamauswahl::ArrangementSperren(bool gesperrt) { m_cboAnordnung->setEnabled(!gesperrt); }

// ---- permissible current and impedances ----

void frmKabelparamauswahl::RechenWeg()
{
    if (!m_blnBereit || m_blnInit)
        return;
    Geschuetzt("RechenWeg", [this] {
        // A stopped sequence leaves no current from an earlier choice behind.
        m_dblIz = 0;
        bool ok = AlleDatenVorhanden();
        if (ok) {
            QString meldung;
            ok = FaktorenEinlesen(meldung);
            if (!ok) {
                m_lblMeldung->setText(meldung);
                m_lblMeldung->setVisible(true);
                m_fraErgStrom->hide();
            }
        }
        if (ok)
            BerechnenStrom();
    });
}

bool frmKabelparamauswahl::AlleDatenVorhanden()
{
    bool ok = false;
    Geschuetzt("AlleDatenVorhanden", [this, &ok] {
        bool fehlt = false;
        const QString refVA = m_cboRefVA->currentText();
        if (refVA.isEmpty() || refVA == kKeine) {
            m_strRefVAID.clear();
            m_lblMeldung->setText(QStringLiteral("Bitte wählen Sie eine Referenz-Verlegeart aus."));
            fehlt = true;
        } else {
            m_strRefVAID = refVA.trimmed();
        }
        const QString temp = m_cboTempUmg->currentText();
        if (temp.isEmpty() || temp == kKeine) {
            m_intTempUmg = -1;
            if (!fehlt)
                m_lblMeldung->setText(QStringLiteral("Bitte wählen Sie die Umgebungstemperatur aus!"));
            fehlt = true;
        } else {
            m_intTempUmg = static_cast<qint16>(GewaehlteDaten(m_cboTempUmg));
        }
        if (fehlt) {
            m_lblMeldung->setVisible(true);
            m_fraErgStrom->hide();
        } else {
            m_lblMeldung->clear();
            m_lblMeldung->hide();
        }
        ok = !fehlt;
    });
    return ok;
}

bool frmKabelparamauswahl::FaktorenEinlesen(QString &strMeldung)
{
    bool ok = false;
    Geschuetzt("FaktorenEinlesen", [this, &ok, &strMeldung] {
        if (m_grdBauart->rowCount() == 0) {
            m_lblMeldung->hide();
            m_fraErgStrom->hide();
            return;
        }
        IKabelmodul &k = Komponente();
        const qint16 bezug = k.Bezugstemperatur(m_strRefVAID);
        const double fT = k.FaktorUmgebungsTemp(m_intTempUmg, m_lngIsoMaterialID, bezug);
        const double fH = k.FaktorHaeufigkeit(m_strRefVAID, m_lngAnordnungID, m_lngAnzahlStromkreise);
        if (fT < 0 || fH < 0)
            strMeldung = QStringLiteral("Gemäß VDE0298-4 nicht zulässig!");
        if (fT > 0 && fH > 0) {
            m_dblFaktor = fH * fT;
            ok = true;
        } else {
            m_dblFaktor = -1;
        }
    });
    return ok;
}

void frmKabelparamauswahl::BerechnenStrom()
{
    m_fraErgStrom->hide();
    m_dblIz = 0;
    if (m_blnInit)
        ++m_berechnungenImInit;
    const int zeile = m_grdQ->currentRow();
    if (zeile >= 0)
        m_dblQuerschnitt = Zeilendaten(m_grdQ, zeile).toDouble();
    const auto hinweis = [](const char *text) {
        kxp::MsgBox(QString::fromUtf8(text), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information,
                    QStringLiteral("Strombelastbarkeitsberechnung"));
    };
    if (!(m_dblQuerschnitt > 0) || zeile < 0) {
        hinweis("Bitte geben Sie den Querschnitt an!");
        return;
    }
    if (m_strRefVAID.isEmpty()) {
        hinweis("Bitte geben Sie die Referenz-Verlegeart an!");
        return;
    }
    if (m_cboTempUmg->currentIndex() < 0) {
        hinweis("Bitte geben Sie die Umgebungstemperatur an!");
        return;
    }
    kxp::MausSanduhr();
    double imax = -1;
    double quer = m_dblQuerschnitt;
    try {
        Komponente().LinkRefID(m_strRefVAID, m_lngBetriebsart, m_lngIsoMaterialID, m_lngLeitungsartID,
                               m_lngLeitermaterialID, imax, quer);
    } catch (...) {
        kxp::MausNormal();
        throw;
    }
    // Only the selected cross-section's own capacity counts: a larger one found in its place would
    // hand back a current the cable does not carry.
    if (imax == -1 || std::abs(quer - m_dblQuerschnitt) >= 0.00001)
        imax = 0;
    m_dblIz = imax * m_dblFaktor;
    if (m_dblIz > 0) {
        const int n = AnzahlKabel();
        QString text = kxp::FormatZahl(m_dblIz, 1) + QStringLiteral(" A");
        if (m_cmbAnzahl->currentIndex() > 0)
            text += QStringLiteral("   x   ") + QString::number(n) + QStringLiteral("   =   ") +
                    kxp::FormatZahl(n * m_dblIz, 1) + QStringLiteral(" A");
        m_lblErgStrom->setText(text);
        m_fraErgStrom->show();
    } else {
        m_dblIz = 0;
        ZeigeMeldung(QStringLiteral("Auswahl nicht zulässig!"));
    }
    kxp::MausNormal();
    update();
}

void frmKabelparamauswahl::ImpedanzAnzeigen()
{
    if (m_cmbAnzahl->currentIndex() < 0)
        return;
    const double l = Laenge();
    const int zeile = m_grdQ->currentRow();
    if (zeile < 0 || zeile >= m_grdQ->rowCount()) {
        m_lblR->setText(QStringLiteral(" ------- "));
        m_lblX->setText(QStringLiteral(" ------- "));
        return;
    }
    const int n = AnzahlKabel();
    const auto ohm = [&](int spalte) {
        const double strich = m_grdQ->item(zeile, spalte)->data(Qt::UserRole).toDouble();
        return kxp::FormatZahl(strich / n * l / 1000, 3) + QStringLiteral(" Ohm ");
    };
    m_lblR->setText(ohm(1));
    m_lblX->setText(ohm(2));
}
