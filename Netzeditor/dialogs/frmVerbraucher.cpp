#include "frmVerbraucher.h"

#include "Fehler.h"
#include "EinbauGeprueft.h"
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "ctlAnschluss.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modRunden.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

namespace kxpgrid {

namespace {
const QString kModul = QStringLiteral("frmVerbraucher");

const FensterKlasse<IfrmVerbraucher> registriert([](QWidget *eltern) { return std::make_unique<frmVerbraucher>(eltern); });

// A load symbol whose count is fixed at one (surge protective device).
constexpr qint32 kSymbolEinzeln = 47;

// A picture box of the preview: paints through the dialog.
class Vorschaubild : public QWidget {
public:
    Vorschaubild(QWidget *eltern, std::function<void(QPainter &)> malen) : QWidget(eltern), m_malen(std::move(malen))
    {
        setFixedSize(80, 80);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Window));
        m_malen(p);
    }

private:
    std::function<void(QPainter &)> m_malen;
};

// The field status of the catalogue: 0 or less hides the field and its captions; 1 shows it
// locked, 2 editable; any other value shows it and leaves its editability.
void StatusAnwenden(short intStatus, QWidget *feld, std::initializer_list<QWidget *> beschriftung = {})
{
    const bool zeigen = intStatus > 0;
    feld->setVisible(zeigen);
    for (QWidget *w : beschriftung)
        w->setVisible(zeigen);
    if (intStatus == 1)
        feld->setEnabled(false);
    else if (intStatus == 2)
        feld->setEnabled(true);
}

bool Gezeigt(const QWidget *w) { return !w->isHidden(); }

QLabel *Label(const QString &text, QWidget *eltern, int x, int y, int w = 150)
{
    auto *l = new QLabel(text, eltern);
    l->setGeometry(x, y, w, 22);
    return l;
}
kxp::fpNumFeld *Zahlfeld(QWidget *eltern, int x, int y, int stellen, double min, double max, int w = 90)
{
    auto *f = new kxp::fpNumFeld(eltern);
    f->setGeometry(x, y, w, 24);
    f->SetDecimalPlaces(stellen);
    f->SetMinValue(min);
    f->SetMaxValue(max);
    return f;
}
} // namespace

frmVerbraucher::frmVerbraucher(QWidget *parent) : DialogBasis(parent)
{
    setWindowTitle(QStringLiteral("Verbraucher"));
    setFixedSize(660, 600);
    SetzeVerbraucherDialogOffen(true);

    m_ctlAnschluss = new ctlAnschluss(this);
    m_ctlAnschluss->setGeometry(10, 10, 640, 64);
    Label(QStringLiteral("Verbrauchertyp:"), this, 10, 85, 175);
    m_cmbVerbraucher = new QComboBox(this);
    m_cmbVerbraucher->setGeometry(190, 82, 250, 24);
    Label(QStringLiteral("Bezeichnung:"), this, 10, 115, 175);
    m_txtBez = new QLineEdit(this);
    m_txtBez->setGeometry(190, 112, 250, 24);
    Label(QStringLiteral("Betriebsmittelkennzeichen:"), this, 10, 145, 175);
    m_txtBMK = new QLineEdit(this);
    m_txtBMK->setGeometry(190, 142, 140, 24);
    m_txtBMK->setMaxLength(20);
    Label(QStringLiteral("Anzahl:"), this, 10, 175, 175);
    m_fpAnzahl = Zahlfeld(this, 190, 172, 0, 1, 100, 70);
    m_fpAnzahl->SetValue(1);

    auto *fraVorschau = new QGroupBox(this);
    fraVorschau->setGeometry(450, 82, 200, 120);
    m_pbVerteilung = new Vorschaubild(fraVorschau, [this](QPainter &p) { VorschauZeichnen(p, false); });
    m_pbVerteilung->move(20, 20);
    m_pbSymbol = new Vorschaubild(fraVorschau, [this](QPainter &p) { VorschauZeichnen(p, true); });
    m_pbSymbol->move(100, 20);

    m_fraSchalter = new QGroupBox(this);
    m_fraSchalter->setGeometry(10, 205, 200, 50);
    m_optEin = new QRadioButton(QStringLiteral("Ein"), m_fraSchalter);
    m_optEin->setGeometry(10, 15, 80, 22);
    m_optAus = new QRadioButton(QStringLiteral("Aus"), m_fraSchalter);
    m_optAus->setGeometry(100, 15, 80, 22);
    m_chkSteckdose = new QCheckBox(QStringLiteral("Anschluss an Steckdose"), this);
    m_chkSteckdose->setGeometry(230, 208, 220, 22);
    m_chkAnlauf = new QCheckBox(QStringLiteral("Anlauf"), this);
    m_chkAnlauf->setGeometry(230, 232, 220, 22);
    m_chkSternpunkt = new QCheckBox(QStringLiteral("Sternpunkt"), this);
    m_chkKonstLeistung = new QCheckBox(QStringLiteral("konstante Leistung"), this);
    m_chkSternpunkt->hide();
    m_chkKonstLeistung->hide();

    m_fraPQ = new QGroupBox(this);
    m_fraPQ->setGeometry(10, 262, 640, 120);
    m_lblP = Label(QStringLiteral("Leistung"), m_fraPQ, 0, 20);
    m_ucvP = new ctlKXPUnitInput(m_fraPQ);
    m_lblQ = Label(QStringLiteral("Blindleistung"), m_fraPQ, 0, 52);
    m_ucvQ = new ctlKXPUnitInput(m_fraPQ);
    m_lblCos = Label(QStringLiteral("Leistungsfaktor"), m_fraPQ, 0, 52);
    m_fpCos = Zahlfeld(m_fraPQ, 0, 50, 2, 0, 1);
    m_lblWirkungsgrad = Label(QStringLiteral("Wirkungsgrad"), m_fraPQ, 0, 84);
    m_fpWirkungsgrad = Zahlfeld(m_fraPQ, 0, 82, 1, 0.1, 100);
    m_fpWirkungsgrad->SetValue(100);
    m_lblProzent = Label(QStringLiteral("%"), m_fraPQ, 0, 84, 30);
    m_lblAnlaufstrom = Label(QStringLiteral("Anlaufstromverhältnis"), m_fraPQ, 330, 20, 160);
    m_fpAnlaufstrom = Zahlfeld(m_fraPQ, 500, 18, 1, 1, 1e9);
    m_lblAnlaufcos = Label(QStringLiteral("Leistungsfaktor Anlauf"), m_fraPQ, 330, 52, 160);
    m_fpAnlaufcos = Zahlfeld(m_fraPQ, 500, 50, 2, 0, 1);
    for (auto *u : {m_ucvP, m_ucvQ})
        u->resize(150, 26);

    m_fraSonst = new QGroupBox(this);
    m_fraSonst->setGeometry(10, 262, 640, 120);
    m_lblAnforderung = Label(QStringLiteral("Anforderungsklasse"), m_fraSonst, 22, 20, 160);
    m_cmbAnforderung = new QComboBox(m_fraSonst);
    m_cmbAnforderung->setGeometry(190, 18, 90, 24);
    m_cmbAnforderung->addItems({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("Kombi")});
    m_lblSchutzP = Label(QStringLiteral("Schutzpegel"), m_fraSonst, 22, 52, 160);
    m_fpSchutzP = Zahlfeld(m_fraSonst, 190, 50, 1, 0, 1e9);
    m_lblKV = Label(QStringLiteral("kV"), m_fraSonst, 285, 52, 30);

    m_fraEinbau = new QGroupBox(QStringLiteral("Falls Komponente in Verteilung:"), this);
    m_fraEinbau->setGeometry(10, 390, 640, 110);
    m_chkReihe = new QCheckBox(QStringLiteral("Reiheneinbaumodul"), m_fraEinbau);
    m_chkReihe->setGeometry(15, 25, 200, 22);
    m_lblPLE = Label(QStringLiteral("Einbaumaß je Gerät PLE:"), m_fraEinbau, 230, 25, 180);
    m_fpPLE = Zahlfeld(m_fraEinbau, 420, 23, 2, 0.1, 99);
    m_lblHoehe = Label(QStringLiteral("Höhe [mm]:"), m_fraEinbau, 230, 25, 180);
    m_fpHoehe = Zahlfeld(m_fraEinbau, 420, 23, 0, 1, 1000);
    m_lblBreite = Label(QStringLiteral("Breite [mm]:"), m_fraEinbau, 230, 57, 180);
    m_fpBreite = Zahlfeld(m_fraEinbau, 420, 55, 0, 1, 1000);

    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);
    for (auto *k : {m_cmdOk, m_cmdCancel})
        k->resize(120, 28);
    KnoepfeUmMitte(*this, *m_cmdOk, *m_cmdCancel);

    // Quantity fields: active power from 0 (a generator type lowers it), reactive power both ways.
    m_ucvP->SetMinValue(0);
    m_ucvP->SetMaxValue(kLeistungMax);
    m_ucvP->SetSmallStep(1);
    m_ucvP->SetUnit(QStringLiteral("W"));
    m_ucvQ->SetMinValue(-kLeistungMax);
    m_ucvQ->SetMaxValue(kLeistungMax);
    m_ucvQ->SetSmallStep(1);
    m_ucvQ->SetUnit(QStringLiteral("var"));
    const QString komma = kxp::FormatZahl(0.1, 1).mid(1, 1);
    for (auto *f : {m_fpCos, m_fpAnlaufstrom, m_fpAnlaufcos, m_fpSchutzP})
        f->SetDecimalPoint(komma);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] { GetDaten(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    connect(m_cmbVerbraucher, &QComboBox::currentIndexChanged, this, [this] { ListeGeklickt(); });
    connect(m_chkReihe, &QCheckBox::clicked, this, [this] { ReiheneinbauRegel(); });
    connect(m_fpAnzahl, &kxp::fpNumFeld::Change, m_pbSymbol, [this] { m_pbSymbol->update(); });
    connect(m_ctlAnschluss, &ctlAnschluss::PENChange, this, [this] {
        if (m_blnInit)
            Fill_ComboVerbraucher(m_lngSelID);
    });
    connect(m_ctlAnschluss, &ctlAnschluss::PhasenChange, this, [this] { PhasenGeaendert(); });

    VerbraucherTypLaden(-1);
    ReiheneinbauRegel();
    kxp::FormZentrieren(this);
}

frmVerbraucher::~frmVerbraucher()
{
    m_oVorschau.reset();
    SetzeVerbraucherDialogOffen(false);
    m_cnn.Schliessen();
}

void frmVerbraucher::Init(clsNetz *oInitNetz, clsNetzElement *oInitVerteilung, qint32 lngInitAbgangNr)
{
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("Init"), false, [&] {
        if (!OpenVerbraucherDB(m_cnn))
            return false;
        m_oNetz = oInitNetz;
        m_oVerteilung = dynamic_cast<clsVerteilung *>(oInitVerteilung);
        m_lngAbgang = lngInitAbgangNr;
        if (!m_oNetz || !m_oVerteilung)
            kxp::RaiseObjektFehlt(kModul);
        m_oVorschau = std::make_unique<clsVerteilung>();
        m_oVorschau->AddAbgang_Ende();
        m_oVerteilung->Get_Verschaltung(m_intPEN, m_ablnL, lngInitAbgangNr);
        m_ctlAnschluss->InitVerschaltung(m_intPEN, m_ablnL[1], m_ablnL[2], m_ablnL[3]);
        m_oVorschau->Set_Verschaltung(m_intPEN, m_ablnL, 1);
        m_blnInit = true;

        qint32 id = -1;
        m_oVerteilung->Get_ConnectionAbgang(lngInitAbgangNr, id);
        if (id > 0) {
            m_oVerbraucher = dynamic_cast<clsVerbraucher *>(m_oNetz->GetObjectByID(id, true));
            if (!m_oVerbraucher)
                kxp::RaiseObjektFehlt(kModul);
            clsVerbraucher &v = *m_oVerbraucher;
            m_lngVerbraucherID = v.ID();
            m_txtBez->setText(v.Name());
            m_txtBMK->setText(v.BMK());
            m_lngSelID = v.Get_VerbraucherID();
            m_lngEigeneID = m_lngSelID;
            const bool einzeln = v.Get_SymbolID() == kSymbolEinzeln;
            m_fpAnzahl->setEnabled(!einzeln);
            m_fpAnzahl->SetValue(einzeln ? 1 : v.Get_Anzahl());
            m_fpPLE->SetValue(kxp::RundeFormat(v.PLE(), 2));
            double hoehe = 0, breite = 0;
            v.Get_VAPHoeheBreite(hoehe, breite);
            m_fpHoehe->SetValue(kxp::RundeFormat(hoehe, 0));
            m_fpBreite->SetValue(kxp::RundeFormat(breite, 0));
            m_chkReihe->setChecked(v.VAPReiheneinbau());
            ReiheneinbauRegel();
            const bool gefuellt = Fill_ComboVerbraucher(m_lngSelID);
            if (m_cmbVerbraucher->currentIndex() < 0) {
                if (m_lngSelID != -1)
                    kxp::MsgBox(QStringLiteral("Verbraucher passt nicht zu der Verschaltung!"));
                return gefuellt;
            }
            VerbaucherObjektDatenLaden();
            return gefuellt;
        }
        m_txtBez->clear();
        m_txtBMK->clear();
        m_txtBez->selectAll();
        m_oVerbraucher = nullptr;
        m_lngSelID = -1;
        m_fpAnzahl->SetValue(1);
        m_fpPLE->SetValue(1);
        m_fpHoehe->SetValue(100);
        m_fpBreite->SetValue(100);
        m_chkReihe->setChecked(false);
        ReiheneinbauRegel();
        return Fill_ComboVerbraucher(-1);
    });
}

bool frmVerbraucher::Fill_ComboVerbraucher(qint32 intVerbraucherID)
{
    return kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("Fill_ComboVerbraucher"), false, [&] {
        int leiter = 0;
        for (int i = 1; i <= 3; ++i)
            leiter += m_ctlAnschluss->l(i) ? 1 : 0;
        const auto liste =
            VerbraucherListe(m_cnn, m_oNetz->NetzSystem(), leiter, m_ctlAnschluss->PEN(), Gewerbebau());
        int waehlen = -1;
        {
            const QSignalBlocker sperre(m_cmbVerbraucher);
            m_cmbVerbraucher->clear();
            for (const VerbraucherEintrag &e : liste) {
                if (e.lngID == intVerbraucherID && waehlen < 0)
                    waehlen = m_cmbVerbraucher->count();
                m_cmbVerbraucher->addItem(e.strName, e.lngID);
            }
            m_cmbVerbraucher->setCurrentIndex(-1);
        }
        // Selecting runs the list's click handling, which applies the type.
        if (waehlen >= 0)
            m_cmbVerbraucher->setCurrentIndex(waehlen);
        else
            VerbraucherTypLaden(-1);
        return true;
    });
}

void frmVerbraucher::ListeGeklickt()
{
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("cmbVerbraucher_Click"), false, [&] {
        const int index = m_cmbVerbraucher->currentIndex();
        if (index < 0) {
            VerbraucherTypLaden(-1);
            return true;
        }
        m_lngSelID = m_cmbVerbraucher->itemData(index).toInt();
        VerbraucherTypLaden(m_lngSelID);
        if (!m_oVerbraucher || m_oVerbraucher->Name().isEmpty() || m_lngSelID != m_lngEigeneID)
            m_txtBez->setText(m_cmbVerbraucher->itemText(index));
        if (m_lngSymbol == kSymbolEinzeln) {
            m_fpAnzahl->SetValue(1);
            m_fpAnzahl->setEnabled(false);
        } else {
            m_fpAnzahl->setEnabled(true);
        }
        m_pbSymbol->update();
        return true;
    });
}

void frmVerbraucher::VerbraucherTypLaden(qint32 lngVerbraucherID)
{
    std::optional<VerbraucherTypDaten> typ;
    if (lngVerbraucherID != -1 && m_cnn.IstOffen())
        typ = LiesVerbraucherTyp(m_cnn, lngVerbraucherID);
    if (!typ) {
        // No type (or a type without its detail row): the details are hidden.
        m_lngSymbol = -1;
        for (QWidget *w : std::initializer_list<QWidget *>{m_fpAnlaufstrom, m_lblAnlaufstrom, m_fpAnlaufcos,
                                                           m_lblAnlaufcos, m_chkAnlauf, m_chkSteckdose, m_fraSchalter,
                                                           m_fraSonst, m_fraPQ, m_fraEinbau})
            w->hide();
        m_pbSymbol->update();
        return;
    }
    const VerbraucherTypDaten &d = *typ;
    m_ucvP->SetMinValue(d.P_Default < 0 ? -kLeistungMax : 0);
    m_ucvP->SetMaxValue(kLeistungMax);

    // Efficiency: shown at any status but 0, editable only at 2.
    const bool wgZeigen = d.Wirkungsgrad_Status != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{m_fpWirkungsgrad, m_lblWirkungsgrad, m_lblProzent})
        w->setVisible(wgZeigen);
    m_fpWirkungsgrad->setEnabled(d.Wirkungsgrad_Status == 2);
    m_fpWirkungsgrad->SetValue(wgZeigen ? d.Wirkungsgrad_Default : 100);

    if (!m_oVerbraucher || lngVerbraucherID != m_lngEigeneID) {
        m_ucvP->SetStandardValue(d.P_Default);
        m_ucvQ->SetStandardValue(d.Q_Default);
        m_chkSteckdose->setChecked(d.Steckdose_Default);
        m_fpCos->SetValue(d.Cos_Default);
        m_fpAnlaufstrom->SetValue(d.Anlaufstrom_Default);
        m_fpAnlaufcos->SetValue(d.ANLAUFCOS_Default);
        m_chkAnlauf->setChecked(d.ANLAUF_Default);
        (d.SCHALTER_Default ? m_optEin : m_optAus)->setChecked(true);
        if (!d.ANFORDERUNG_Default.isEmpty())
            m_cmbAnforderung->setCurrentText(d.ANFORDERUNG_Default);
        m_fpSchutzP->SetValue(d.SCHUTZPEGEL_Default);
    } else {
        VerbaucherObjektDatenLaden();
    }

    StatusAnwenden(d.P_Status, m_ucvP, {m_lblP});
    StatusAnwenden(d.Q_Status, m_ucvQ, {m_lblQ});
    StatusAnwenden(d.Cos_Status, m_fpCos, {m_lblCos});
    if (Gezeigt(m_ucvP) || Gezeigt(m_ucvQ) || Gezeigt(m_fpCos)) {
        m_fraPQ->show();
        m_fraSonst->hide();
    } else {
        StatusAnwenden(d.ANFORDERUNG_Status, m_cmbAnforderung, {m_lblAnforderung});
        StatusAnwenden(d.SCHUTZPEGEL_Status, m_fpSchutzP, {m_lblSchutzP, m_lblKV});
        if (Gezeigt(m_cmbAnforderung) || Gezeigt(m_fpSchutzP)) {
            m_fraSonst->setGeometry(m_fraPQ->geometry());
            m_fraPQ->hide();
            m_fraSonst->show();
        }
    }
    m_lngSymbol = d.Symbol;
    StatusAnwenden(d.Steckdose_Status, m_chkSteckdose);
    StatusAnwenden(d.Anlaufstrom_Status, m_fpAnlaufstrom, {m_lblAnlaufstrom});
    StatusAnwenden(d.ANLAUFCOS_Status, m_fpAnlaufcos, {m_lblAnlaufcos});
    StatusAnwenden(d.ANLAUF_Status, m_chkAnlauf);
    PQAnordnen(Gezeigt(m_lblAnlaufstrom));
    if (Gewerbebau()) {
        StatusAnwenden(d.SCHALTER_Status, m_optEin);
        m_fraSchalter->setVisible(Gezeigt(m_optEin));
    } else {
        m_fraSchalter->hide();
    }
    m_chkKonstLeistung->setChecked(d.KONSTLEISTUNG);
    m_chkSternpunkt->setChecked(d.STERNPUNKT);
    m_blnLast = d.Last;
    m_blnUess = d.uess;
    m_fraEinbau->setVisible(d.Verteilung);
}

void frmVerbraucher::PQAnordnen(bool blnAnlauf)
{
    // Positions in twips from the frame's left edge: on the left when the start-up values are
    // shown beside them, else in the middle of the frame.
    const int beschriftungP = kxp::TwipsZuPixel(blnAnlauf ? 330 : 2820);
    const int beschriftungQ = kxp::TwipsZuPixel(blnAnlauf ? 310 : 2820);
    const int feld = kxp::TwipsZuPixel(blnAnlauf ? 2010 : 4500);
    const int einheit = kxp::TwipsZuPixel(blnAnlauf ? 3410 : 5900);
    m_lblP->move(beschriftungP, m_lblP->y());
    m_lblQ->move(beschriftungQ, m_lblQ->y());
    m_lblCos->move(beschriftungQ, m_lblCos->y());
    m_lblWirkungsgrad->move(beschriftungP, m_lblWirkungsgrad->y());
    m_ucvP->move(feld, 18);
    m_ucvQ->move(feld, 50);
    m_fpCos->move(feld, m_fpCos->y());
    m_fpWirkungsgrad->move(feld, m_fpWirkungsgrad->y());
    m_lblProzent->move(einheit, m_lblProzent->y());
}

void frmVerbraucher::VerbaucherObjektDatenLaden()
{
    if (!m_oVerbraucher)
        return;
    try {
        const clsVerbraucher &v = *m_oVerbraucher;
        m_txtBez->setText(v.Name());
        m_ucvP->SetStandardValue(v.Get_PNenn());
        m_ucvQ->SetStandardValue(v.Get_QNenn());
        m_chkSteckdose->setChecked(v.Get_Steckdose());
        m_fpCos->SetValue(v.Get_Cos());
        if (v.Get_Wirkungsgrad() > 0)
            m_fpWirkungsgrad->SetValue(v.Get_Wirkungsgrad());
        m_fpAnlaufstrom->SetValue(v.Get_AnlaufStrom());
        m_fpAnlaufcos->SetValue(v.Get_AnlaufCos());
        m_chkAnlauf->setChecked(v.Get_Anlauf());
        (v.Get_An() ? m_optEin : m_optAus)->setChecked(true);
        if (!v.Get_Anforderung().trimmed().isEmpty())
            m_cmbAnforderung->setCurrentText(v.Get_Anforderung().trimmed());
        m_fpSchutzP->SetValue(v.Get_Schutzpegel());
        m_chkKonstLeistung->setChecked(v.Get_KonstLeistung());
        m_chkSternpunkt->setChecked(v.Get_Sternpunkt());
        m_fraEinbau->setVisible(v.Get_Verteilerplan());
    } catch (...) {
        // The filling stops silently at an error.
    }
}

void frmVerbraucher::ReiheneinbauRegel()
{
    const bool reihe = m_chkReihe->isChecked();
    m_lblPLE->setVisible(reihe);
    m_fpPLE->setVisible(reihe);
    for (QWidget *w : std::initializer_list<QWidget *>{m_lblHoehe, m_fpHoehe, m_lblBreite, m_fpBreite})
        w->setVisible(!reihe);
}

void frmVerbraucher::PhasenGeaendert()
{
    if (!m_blnInit)
        return;
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("ctlAnschluss_PhasenChange"), false, [&] {
        int pen = 0;
        m_ctlAnschluss->GetVerschaltung(pen, m_ablnL[1], m_ablnL[2], m_ablnL[3]);
        m_intPEN = static_cast<short>(pen);
        m_pbVerteilung->update();
        return Fill_ComboVerbraucher(m_lngSelID);
    });
}

void frmVerbraucher::VorschauZeichnen(QPainter &dc, bool blnSymbol)
{
    if (!blnSymbol) {
        if (m_oVorschau)
            m_oVorschau->DrawMetafile(1, dc, 0, 0, 80, 80);
        return;
    }
    if (m_lngSymbol < 0)
        return;
    // The load symbol for the chosen type and count, played from its display list.
    if (!m_oSymbol)
        m_oSymbol = std::make_unique<clsVerbraucher>();
    m_oSymbol->Set_Anzahl(static_cast<short>(m_fpAnzahl->Value()));
    m_oSymbol->Set_SymbolID(m_lngSymbol);
    m_oSymbol->DrawMetafile(static_cast<short>(m_lngSymbol), dc, 0, 0, 80, 80);
}

bool frmVerbraucher::WirkungsgradPruefen()
{
    if (m_fpWirkungsgrad->Value() > 0)
        return true;
    kxp::MsgBox(QStringLiteral("Der Wirkungsgrad darf nicht Null sein!"));
    return false;
}

void frmVerbraucher::GetDaten()
{
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("GetDaten"), false, [&] {
        const int index = m_cmbVerbraucher->currentIndex();
        if (index < 0 || !m_oNetz || !m_oVerteilung)
            return false;
        if (Gezeigt(m_fpWirkungsgrad) && !WirkungsgradPruefen()) {
            m_fpWirkungsgrad->setFocus();
            return false;
        }
        // Every number the planner can see is checked against its range before anything is stored.
        // The efficiency is checked here only, not also when its field is left: one slip, one message.
        const bool masseGezeigt = Gezeigt(m_fraEinbau) && !m_chkReihe->isChecked();
        struct Feld {
            kxp::fpNumFeld *feld;
            bool gezeigt;
            const char *name;
        };
        const Feld felder[] = {
            {m_fpAnzahl, m_fpAnzahl->isEnabled(), "Anzahl"},
            {m_fpCos, Gezeigt(m_fpCos) && Gezeigt(m_fraPQ), "Leistungsfaktor"},
            {m_fpWirkungsgrad, Gezeigt(m_fpWirkungsgrad) && Gezeigt(m_fraPQ), "Wirkungsgrad"},
            {m_fpAnlaufstrom, Gezeigt(m_fpAnlaufstrom) && Gezeigt(m_fraPQ), "Anlaufstromverhältnis"},
            {m_fpAnlaufcos, Gezeigt(m_fpAnlaufcos) && Gezeigt(m_fraPQ), "Leistungsfaktor Anlauf"},
            {m_fpSchutzP, Gezeigt(m_fpSchutzP) && Gezeigt(m_fraSonst), "Schutzpegel"},
            {m_fpHoehe, masseGezeigt, "Höhe [mm]"},
            {m_fpBreite, masseGezeigt, "Breite [mm]"},
            // A module width below 0.1 is raised to 0.1 when it is written; above the range it is refused.
            {m_fpPLE,
             Gezeigt(m_fraEinbau) && m_chkReihe->isChecked() &&
                 !(m_fpPLE->TextIstZahl() && m_fpPLE->Value() < m_fpPLE->MinValue()),
             "Einbaumaß je Gerät PLE"},
        };
        for (const Feld &f : felder)
            if (f.gezeigt && !kxp::ZahlfeldPruefen(*f.feld, QString::fromUtf8(f.name)))
                return false;
        // With the layout editor's check, ZeigeModal stores once the check has accepted what was
        // typed.
        Bestaetigen();
        if (LayoutPruefung()) {
            Verbergen();
            return true;
        }
        return Speichern();
    });
}

void frmVerbraucher::ZeigeModal()
{
    if (!LayoutPruefung()) {
        DialogBasis::ZeigeModal();
        return;
    }
    // The layout editor's check of a load that stays in the plan is asked about what OK
    // confirmed; refused, the dialog comes again with what was typed. A load taken out of the plan
    // is not checked.
    const auto pruefung = [this](clsNetzElement &e, double h, double b, bool reihe, QString &grund) {
        return !Gezeigt(m_fraEinbau) || m_pruefung(e, h, b, reihe, grund);
    };
    if (EinbauGeprueft(
            *m_oVerbraucher, [this] { return BestaetigtGezeigt(); },
            [this](clsNetzElement &kopie) { EinbauSchreiben(kopie); }, pruefung))
        kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("GetDaten"), false, [&] { return Speichern(); });
}

bool frmVerbraucher::LayoutPruefung() const { return m_oVerbraucher && m_pruefung; }

bool frmVerbraucher::Speichern()
{
    const int index = m_cmbVerbraucher->currentIndex();
    if (!m_oVerbraucher) {
        const qint32 id = m_oNetz->AddObject(KlassenID::Verbraucher, QString(), 0, 0, QString());
        if (id <= 0)
            return false;
        auto *neu = dynamic_cast<clsVerbraucher *>(m_oNetz->GetObjectByID(id, true));
        if (!neu || !m_oNetz->Connect(m_oVerteilung->ID(), id, m_lngAbgang)) {
            // A load that cannot hang at the output does not stay in the network.
            m_oNetz->DelObject(id);
            return false;
        }
        m_oVerbraucher = neu;
    }
    clsVerbraucher &v = *m_oVerbraucher;
    v.Set_Wirkungsgrad(m_fpWirkungsgrad->Value());
    v.Name(m_txtBez->text());
    int pen = 0;
    LeiterFlags l{};
    m_ctlAnschluss->GetVerschaltung(pen, l[1], l[2], l[3]);
    v.Set_Verschaltung(static_cast<short>(pen), l, 1);
    v.Set_SymbolID(m_lngSymbol);
    v.Set_VerbraucherID(m_lngSelID);
    v.BMK(m_txtBMK->text());
    v.Set_PNenn(Gezeigt(m_ucvP) ? m_ucvP->RealValue() : 0);
    v.Set_QNenn(Gezeigt(m_ucvQ) ? m_ucvQ->RealValue() : 0);
    v.Set_Cos(Gezeigt(m_fpCos) ? m_fpCos->Value() : 0);
    v.Set_Steckdose(m_chkSteckdose->isChecked());
    v.Set_AnlaufCos(m_fpAnlaufcos->Value());
    v.Set_AnlaufStrom(m_fpAnlaufstrom->Value());
    v.Set_Anlauf(m_chkAnlauf->isChecked());
    v.Set_An(m_optEin->isChecked());
    v.Set_Schutzpegel(m_fpSchutzP->Value());
    v.Set_Anforderung(m_cmbAnforderung->currentText());
    v.Set_KonstLeistung(m_chkKonstLeistung->isChecked());
    v.Set_Sternpunkt(m_chkSternpunkt->isChecked());
    v.Set_Titel(m_cmbVerbraucher->itemText(index));
    v.Set_Last(m_blnLast);
    v.Set_Uess(m_blnUess);
    v.Set_Verteilerplan(Gezeigt(m_fraEinbau));
    if (Gezeigt(m_fraEinbau)) {
        EinbauSchreiben(v);
    } else {
        v.Set_Anzahl(static_cast<short>(m_fpAnzahl->Value()));
        v.VAPReiheneinbau(true);
        v.PLE(1);
        v.VerteilerplanID(-1);
    }
    m_lngVerbraucherID = v.ID();
    m_blnChanged = true;
    done(1);
    return true;
}

void frmVerbraucher::EinbauSchreiben(clsNetzElement &v) const
{
    v.Set_Anzahl(static_cast<short>(m_fpAnzahl->Value()));
    v.PLE(static_cast<float>(std::max(m_fpPLE->Value(), 0.1)));
    v.Set_VAPHoeheBreite(m_fpHoehe->Value(), m_fpBreite->Value());
    v.VAPReiheneinbau(m_chkReihe->isChecked());
}

void frmVerbraucher::Abbrechen()
{
    m_blnChanged = false;
    Verbergen();
}

} // namespace kxpgrid
