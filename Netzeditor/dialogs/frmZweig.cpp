#include "frmZweig.h"

#include "FensterRegister.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsKlemme.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "ctlAnschluss.h"
#include "fpNumFeld.h"
#include "modFenster.h"
#include "modNetdraw.h"
#include "modVTGlobal.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

namespace kxpgrid {

namespace {

const QString kModul = QStringLiteral("frmZweig");

// Class identifiers and caption lines of the palette positions; 0 leaves a gap.
struct PalettenPlatz {
    short klasse;
    const char *titel;
};
const PalettenPlatz kPalettenPlaetze[frmZweig::kPalette] = {
    {KlassenID::Zaehler, "Zähler"},
    {KlassenID::Fehlerstromschutzschalter, "Fehlerstromschutz-\nschalter"},
    {KlassenID::Schalter, "Schalter"},
    {KlassenID::Klemme, "Klemme"},
    {KlassenID::AllgKomponente, "Allg. Komponente"},
    {0, ""},
    {KlassenID::Motorschutzschalter, "Motorschutz-\nschalter"},
    {KlassenID::Hausanschlusskasten, "HAK"},
    {KlassenID::Sicherung, "Sicherung"},
    {KlassenID::Sicherungslasttrenner, "Sicherungslast-\ntrenner"},
    {KlassenID::Leitungsschutzschalter, "Leitungsschutz-\nschalter"},
    {KlassenID::SelektiverHauptleitungsschutzschalter, "Selektiver\nHauptleitungsschutz-\nschalter"},
    {KlassenID::KombinierterFILS, "kombinierter\nFI-LS-Schalter"},
    {KlassenID::Leistungsschalter, "Leistungs-\nschalter"},
};
// Positions offered on commercial plans only; the protective-device group (one of them per branch);
// the residual-current device and the combined breaker, which exclude each other.
constexpr int kNurGewerbe[2] = {6, 13};
constexpr int kGruppeVon = 7, kGruppeBis = 12;
constexpr int kFI = 1, kFILS = 12, kLuecke = 5;

const QColor kGrau(224, 224, 224);

bool IstNurGewerbe(int p) { return p == kNurGewerbe[0] || p == kNurGewerbe[1]; }

QFont Arial(double punkte)
{
    QFont f(QStringLiteral("Arial"));
    f.setPointSizeF(punkte);
    return f;
}

// The window registers under its interface, so the editor control opens it through the registry.
const FensterKlasse<IfrmZweig> registriert([](QWidget *eltern) { return std::make_unique<frmZweig>(eltern); });

} // namespace

const char *const frmZweig::kDragTyp = "application/x-kxpgrid-zweigbox";

// ==== window load ===================================================================================

frmZweig::frmZweig(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Netzzweig"));
    setWindowIcon(QApplication::windowIcon());
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(Arial(12));
    setFixedSize(800, 640);

    m_ctlAnschluss = new ctlAnschluss(this);
    m_lblBez = new QLabel(QStringLiteral("Bezeichnung:"), this);
    m_txtBez = new QLineEdit(this);
    m_fraElemente = new QGroupBox(QStringLiteral("Verfügbare Elemente:"), this);
    m_fraElemente->setFont(Arial(11.25));
    m_fraElemente->setAcceptDrops(true);
    m_fraElemente->installEventFilter(this);
    for (int i = 0; i < kPalette; ++i) {
        m_pbDummy[i] = new QWidget(m_fraElemente);
        m_pbDummy[i]->setAcceptDrops(true);
        m_pbDummy[i]->installEventFilter(this);
        m_pbDummy[i]->hide();
        m_pbE[i] = new ZweigBox(*this, ZweigBox::Art::Palette, i, m_fraElemente);
    }
    m_fraPb = new QFrame(this);
    m_fraPb->setFrameShape(QFrame::NoFrame);
    m_pbL = new ZweigBox(*this, ZweigBox::Art::Anfang, -1, m_fraPb);
    for (int i = 0; i < kMaxSlots; ++i)
        m_pb[i] = new ZweigBox(*this, ZweigBox::Art::Slot, i, m_fraPb);
    m_pbR = new ZweigBox(*this, ZweigBox::Art::Ende, -1, m_fraPb);
    m_fraFrame = new QFrame(this);
    m_fraFrame->setFrameShape(QFrame::NoFrame);
    m_lblAnz = new QLabel(QStringLiteral("Anzahl:"), m_fraFrame);
    m_fpAnzahl = new kxp::fpNumFeld(m_fraFrame);
    m_fpAnzahl->SetDecimalPlaces(0);
    m_fpAnzahl->SetMinValue(1);
    m_fpAnzahl->SetMaxValue(kMaxSlots);
    m_fpAnzahl->SetValue(1);
    m_cmdOk = new QPushButton(QStringLiteral("&Übernehmen"), this);
    m_cmdCancel = new QPushButton(QStringLiteral("&Abbrechen"), this);
    kxp::AlsAbbrechen(*m_cmdCancel);

    connect(m_cmdOk, &QPushButton::clicked, this, [this] { GetDaten(); });
    connect(m_cmdCancel, &QPushButton::clicked, this, [this] { Abbrechen(); });
    // The count acts when the typing ends (Enter, Tab, a click elsewhere, a button's Alt+letter),
    // never on a half-typed number: text that is no whole number the field refuses with its
    // message, a count outside 1..6 is refused here; either way the row keeps its count.
    connect(m_fpAnzahl, &kxp::fpNumFeld::EingabeGenommen, this, [this] {
        if (m_blnSetAnzahl)
            return;
        if (!kxp::ZahlfeldPruefen(*m_fpAnzahl, QStringLiteral("Anzahl"))) {
            // Refused: what ended the typing (a click on "Übernehmen", its Alt+letter) stops.
            m_fpAnzahl->SetValue(Anzahl());
            m_fpAnzahl->EingabeAblehnen();
            return;
        }
        kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("AnzahlGeaendert"), 0, [this] {
            AnzahlGeaendert();
            return 0;
        });
    });
    // The spin buttons and the Up/Down keys step one at a time through the same handling.
    connect(m_fpAnzahl, &kxp::fpNumFeld::ButtonHit, this, [this](int knopf) {
        const int a = Anzahl() + (knopf == 3 ? 1 : -1);
        if (a >= 1 && a <= kMaxSlots)
            SetzeAnzahl(a);
    });
    m_fpAnzahl->SetIncInt(0);
    connect(m_ctlAnschluss, &ctlAnschluss::PhasenChange, this, [this] { EndSymboleZeichnen(); });
    kxp::FormZentrieren(this);
}

frmZweig::~frmZweig() = default;

void frmZweig::ZeigeModal() { exec(); }

// ==== layout ========================================================================================

bool frmZweig::InitControls()
{
    return kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("InitControls"), false, [this] {
        const int W = width(), H = height();
        m_ctlAnschluss->setGeometry(10, 20, W - 20, kxp::TwipsZuPixel(960));
        m_txtBez->setGeometry(10, m_ctlAnschluss->y() + m_ctlAnschluss->height() + 35, W - 20, 27);
        m_lblBez->adjustSize();
        m_lblBez->move(10, m_txtBez->y() - m_lblBez->height() - 5);
        const int y0 = m_txtBez->y() + m_txtBez->height() + 120, x0 = 10;

        m_pbL->setGeometry(0, 15, 80, 80);
        m_pbL->SetzeHintergrund(kGrau);
        m_fraPb->setGeometry(x0, y0 + 165, m_ctlAnschluss->width(), 100);
        for (int i = 0; i < kMaxSlots; ++i)
            m_pb[i]->setGeometry((i == 0 ? m_pbL->x() + m_pbL->width() : m_pb[i - 1]->x() + 80) + 2, 15, 80, 80);
        m_pbR->setGeometry(m_pb[kMaxSlots - 1]->x() + 82, 15, 80, 80);
        m_pbR->SetzeHintergrund(kGrau);

        for (int p = 0; p < kPalette; ++p)
            m_alngPaletteClassID[p] = kPalettenPlaetze[p].klasse;
        const int ankerOben = y0 - 80;
        m_fraElemente->move(x0, ankerOben - 20);
        for (auto &e : m_aoPaletteElement)
            e.reset();

        const bool gewerbe = Gewerbebau();
        for (int i = 0; i < kPalette; ++i) {
            ZweigBox *b = m_pbE[i];
            b->resize(70, 70);
            b->SetzeHintergrund(Qt::white);
            b->setVisible(i >= 1);
            if (i == 0)
                b->move(20, 24);
            else if (i == 7)
                b->move(20, m_pbE[6]->height() + 60);
            else
                b->move(m_pbE[i - 1]->x() + m_pbE[i - 1]->width() + 40, i < 7 ? 25 : m_pbE[i - 1]->height() + 60);
            if (!gewerbe && IstNurGewerbe(i))
                b->hide();
        }
        m_pbE[0]->show();
        const int rechts = gewerbe ? m_pbE[0]->x() + m_pbE[6]->x() + m_pbE[6]->width()
                                   : m_pbE[0]->x() + m_pbE[5]->x() + m_pbE[6]->width();
        m_fraElemente->resize(rechts, 250);

        qDeleteAll(m_lblTitel);
        m_lblTitel.clear();
        for (int i = 0; i < kPalette; ++i) {
            const bool hatTitel = *kPalettenPlaetze[i].titel && (gewerbe || !IstNurGewerbe(i));
            const QStringList zeilen =
                hatTitel ? QString::fromUtf8(kPalettenPlaetze[i].titel).split(QLatin1Char('\n')) : QStringList();
            const ZweigBox *b = m_pbE[i];
            for (int j = 0; j < zeilen.size(); ++j) {
                auto *l = new QLabel(zeilen[j], m_fraElemente);
                l->setFont(Arial(8.25));
                l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
                l->setGeometry(b->x() - 20, b->y() + b->height() + 15 * j, b->width() + 40, 15);
                l->setAcceptDrops(true);
                l->installEventFilter(this);
                l->show();
                m_lblTitel.push_back(l);
            }
            if (i >= 1) {
                m_pbDummy[i]->setGeometry(b->geometry());
                m_pbDummy[i]->setAutoFillBackground(true);
                m_pbDummy[i]->setStyleSheet(QStringLiteral("border: 1px solid gray;"));
                m_pbDummy[i]->setVisible(hatTitel);
                m_pbDummy[i]->stackUnder(m_pbE[i]);
            }
        }

        m_fraFrame->resize(160, 36);
        m_lblAnz->setGeometry(0, 4, 70, 28);
        m_fpAnzahl->setGeometry(75, 2, 80, 30);
        m_cmdOk->resize(140, 32);
        m_cmdCancel->resize(140, 32);
        m_fraFrame->move((W - m_fraFrame->width()) / 2, H - m_cmdOk->height() - 30);
        m_cmdOk->move(x0, H - m_cmdOk->height() - 20);
        m_cmdCancel->move(W - x0 - m_cmdCancel->width(), H - m_cmdCancel->height() - 20);
        return true;
    });
}

// ==== opening =======================================================================================

void frmZweig::Init(clsNetz *oInitNetz, clsNetzElement *oInitVerteilung, qint32 lngInitAbgangNr)
{
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("Init"), 0, [&] {
        m_oNetz = oInitNetz;
        m_alngPaletteClassID.fill(0);
        m_alngElementID.assign(kMaxSlots, -1);
        m_aoElement.assign(kMaxSlots, nullptr);
        InitControls();
        m_oSymbolAnfang = std::make_unique<clsVerteilung>();
        m_oSymbolEnde = std::make_unique<clsVerteilung>();
        m_oSymbolAnfang->AddAbgang_Ende();
        m_oSymbolEnde->AddAbgang_Ende();
        auto *oVerteilung = dynamic_cast<clsVerteilung *>(oInitVerteilung);
        if (!oVerteilung)
            kxp::Raise(13, kModul, QStringLiteral("Typen unverträglich"));
        m_oVerteilung = oVerteilung;
        m_lngAbgangNr = lngInitAbgangNr;

        short pen = 0;
        m_ablnPhasen = {};
        m_oVerteilung->Get_Verschaltung(pen, m_ablnPhasen, m_lngAbgangNr);
        m_intPENArt = pen;
        m_oSymbolAnfang->Set_Verschaltung(pen, m_ablnPhasen, 1);
        m_oSymbolEnde->Set_Verschaltung(pen, m_ablnPhasen, 1);
        m_ctlAnschluss->InitVerschaltung(m_intPENArt, m_ablnPhasen[1], m_ablnPhasen[2], m_ablnPhasen[3]);
        m_ablnPhasenStart = m_ablnPhasen;

        qint32 lngID = -1;
        oVerteilung->Get_ConnectionAbgang(m_lngAbgangNr, lngID);
        if (lngID > 0) {
            m_oZweig = m_oNetz->GetObjectByID(lngID, true);
            if (!m_oZweig)
                kxp::Raise(91, kModul, QStringLiteral("Objektvariable nicht festgelegt"));
            m_txtBez->setText(m_oZweig->Name());
            std::vector<qint32> liste;
            m_oZweig->Get_ZweigObjects(liste);
            const int m = qBound(1, static_cast<int>(liste.size()), kMaxSlots);
            for (int k = 1; k <= m && k <= static_cast<int>(liste.size()); ++k) {
                if (liste[k - 1] > 0) {
                    clsNetzElement *q = m_oNetz->GetObjectByID(liste[k - 1], true);
                    if (q) {
                        clsNetzElementPtr kopie = m_oNetz->CreateObject(q->ClassID(), QString(), -1, true);
                        if (kopie) {
                            kopie->Name(q->Name());
                            kopie->CopyParam(*q);
                            m_alngElementID[k - 1] = kopie->ID();
                            m_aoElement[k - 1] = std::move(kopie);
                        }
                    }
                }
                SlotZeichnen(k);
            }
            // From six slots down to the branch's length: the dropped slots are all empty.
            m_fpAnzahl->SetValue(m);
            m_alngElementID.resize(static_cast<size_t>(m));
            m_aoElement.resize(static_cast<size_t>(m));
            AnzahlSchritt(m);
        } else {
            m_oZweig = nullptr;
            m_txtBez->clear();
            m_txtBez->setCursorPosition(0);
            m_fpAnzahl->SetValue(kMaxSlots);
            m_alngElementID.assign(kMaxSlots, -1);
            m_aoElement.assign(kMaxSlots, nullptr);
            m_fpAnzahl->SetValue(1);
            m_alngElementID.resize(1);
            m_aoElement.resize(1);
            AnzahlSchritt(1);
            ElementErzeugen(KlassenID::Leitung, 1);
        }
        for (int i = 0; i < kMaxSlots; ++i)
            m_pb[i]->setVisible(i < Anzahl());
        Platziere_pbR();
        PrototypenErzeugen();
        PaletteAktualisieren();
        return 0;
    });
}

void frmZweig::PrototypenErzeugen()
{
    for (int p = 0; p < kPalette; ++p) {
        const short k = m_alngPaletteClassID[p];
        if (k <= 0)
            continue;
        clsNetzElementPtr o = m_oNetz->CreateObject(k, QString(), -1, true);
        if (!o)
            continue;
        if (auto *s = dynamic_cast<clsSicherung *>(o.get()))
            s->Set_Parameter(1, 1, QStringLiteral("1"), QStringLiteral("1"));
        else if (auto *m = dynamic_cast<clsMotorschutz *>(o.get()))
            m->Set_Parameter(QStringLiteral("Dummy"), 1, 1, false, 12, 1.6, 5000);
        else if (auto *l = dynamic_cast<clsLeistungsschalter *>(o.get()))
            l->Set_Parameter(1, 1, 1, 1, 10000, 5, 300, 0.02, 0.12);
        m_aoPaletteElement[p] = std::move(o);
        PaletteZeichnen(p);
    }
}

// ==== row editing ===================================================================================

void frmZweig::SetzeAnzahl(int a)
{
    m_fpAnzahl->SetValue(a);
    if (!m_blnSetAnzahl)
        AnzahlGeaendert();
}

void frmZweig::Platziere_pbR()
{
    const int n = Anzahl();
    m_pbR->move(m_pb[n - 1]->x() + m_pbL->width() + 2, m_pbL->y());
}

void frmZweig::AnzahlGeaendert()
{
    // A count typed several steps away is applied one step at a time; a refused step keeps the
    // count reached so far.
    const int a = qBound(1, static_cast<int>(m_fpAnzahl->Value()), kMaxSlots);
    while (Anzahl() != a) {
        const int schritt = Anzahl() + (a > Anzahl() ? 1 : -1);
        if (!AnzahlSchritt(schritt))
            break;
    }
    if (Anzahl() == a)
        AnzahlSchritt(a);
}

bool frmZweig::AnzahlSchritt(int a)
{
    const int n = Anzahl();
    for (int i = 0; i < kMaxSlots; ++i)
        if (i < a)
            m_pb[i]->show();
    if (a == n) {
        for (int i = a; i < kMaxSlots; ++i)
            m_pb[i]->hide();
        Platziere_pbR();
        return true;
    }
    m_fpAnzahl->setEnabled(false);
    bool ok = true;
    if (a > n) {
        m_alngElementID.resize(static_cast<size_t>(a), -1);
        m_aoElement.resize(static_cast<size_t>(a));
        ElementErzeugen(-1, a);
        if (m_intLeitungSlot == a - 1) {
            bool moved = false;
            ElementVerschieben(a - 1, a, false, moved);
        }
        PaletteAktualisieren();
        Platziere_pbR();
    } else {
        m_blnSetAnzahl = true;
        m_fpAnzahl->SetValue(a);
        m_blnSetAnzahl = false;
        if (ElementEinfuegen(-1, -1, -1)) {
            m_pb[a]->hide();
            PaletteAktualisieren();
            Platziere_pbR();
        } else {
            m_blnSetAnzahl = true;
            m_fpAnzahl->SetValue(n);
            m_blnSetAnzahl = false;
            ok = false;
        }
    }
    m_fpAnzahl->setEnabled(true);
    if (ok) {
        m_blnSetAnzahl = true;
        m_fpAnzahl->SetValue(Anzahl());
        m_blnSetAnzahl = false;
    }
    return ok;
}

bool frmZweig::HatLeerenSlot() const
{
    for (qint32 id : m_alngElementID)
        if (id == -1)
            return true;
    return false;
}

void frmZweig::SlotLeeren(int k)
{
    m_alngElementID[k - 1] = -1;
    m_aoElement[k - 1].reset();
}

bool frmZweig::ElementEntfernen(int s)
{
    if (SlotID(s) == -1)
        return true;
    const QString frage = m_oNetz->ClassIDName(SlotElement(s)->ClassID()) + QStringLiteral(" löschen?");
    if (kxp::MsgBox(frage, kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, QStringLiteral("Netzzweig bearbeiten")) !=
        kxp::MsgAntwort::Ja)
        return false;
    SlotLeeren(s);
    PaletteAktualisieren();
    return true;
}

bool frmZweig::ElementErzeugen(short intClassID, int s)
{
    if (intClassID == -1) {
        ElementEntfernen(s);
        SlotZeichnen(s);
        PaletteAktualisieren();
        return false;
    }
    if (!ElementEntfernen(s))
        return false;
    clsNetzElementPtr o = m_oNetz->CreateObject(intClassID, QString(), -1, true);
    bool ok = false;
    if (o) {
        m_alngElementID[s - 1] = o->ID();
        m_aoElement[s - 1] = std::move(o);
        ok = true;
    }
    SlotZeichnen(s);
    PaletteAktualisieren();
    return ok;
}

void frmZweig::ElementVerschieben(int a, int b, bool blnFragen, bool &blnOk)
{
    if (blnFragen && !ElementEntfernen(b)) {
        blnOk = false;
        return;
    }
    m_alngElementID[b - 1] = m_alngElementID[a - 1];
    m_aoElement[b - 1] = std::move(m_aoElement[a - 1]);
    SlotLeeren(a);
    SlotZeichnen(a);
    SlotZeichnen(b);
    blnOk = true;
}

void frmZweig::LueckeLinks(int t, bool &blnOk)
{
    blnOk = false;
    for (int i = 1; i <= t - 1; ++i) {
        if (SlotID(i) == -1 && SlotID(i + 1) != -1) {
            bool ok = false;
            ElementVerschieben(i + 1, i, true, ok);
            blnOk = blnOk || ok;
        } else if (SlotID(i + 1) == -1) {
            blnOk = true;
        }
    }
}

void frmZweig::LueckeRechts(int t, bool &blnOk)
{
    blnOk = false;
    const int n = Anzahl();
    for (int j = n - 1; j >= t; --j) {
        if (SlotID(j) != -1 && SlotID(j + 1) == -1) {
            bool ok = false;
            ElementVerschieben(j, j + 1, false, ok);
            blnOk = blnOk || ok;
        } else if (SlotID(j) == -1) {
            blnOk = true;
        }
    }
}

bool frmZweig::ElementEinfuegen(int intVon, int intNach, short intClassID)
{
    const bool bewegen = intVon != -1;
    const bool einfuegen = !bewegen && intClassID != -1;
    qint32 tragID = -1;
    clsNetzElementPtr tragObj;
    if (bewegen) {
        tragID = SlotID(intVon);
        tragObj = std::move(m_aoElement[intVon - 1]);
        SlotLeeren(intVon);
        SlotZeichnen(intVon);
    }
    int t = intNach == -1 ? Anzahl() : intNach;
    if (!HatLeerenSlot()) {
        if (intClassID == -1) {
            kxp::MsgBox(QStringLiteral("Entfernen Sie bitte zuerst ein Element."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Keins, QStringLiteral("Zweig [Anzahl]"));
            return false;
        }
        if (Anzahl() >= kMaxSlots) {
            kxp::MsgBox(QStringLiteral("Einfügen nicht möglich! Maximale Anzahl erreicht."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Keins, QStringLiteral("Zweig [Element einfügen]"));
            return false;
        }
        SetzeAnzahl(Anzahl() + 1);
    }
    const bool leererMarker = bewegen && tragID == -1;
    if (SlotID(t) != -1 || leererMarker) {
        if (SlotID(t) != -1 && einfuegen && t == m_intLeitungSlot)
            t = t - 1;
        bool platz = false;
        if (t >= 1)
            LueckeLinks(t, platz);
        if (!platz)
            LueckeRechts(qMax(t, 1), platz);
        t = qMax(t, 1);
    }
    if (einfuegen) {
        ElementErzeugen(intClassID, t);
        PaletteAktualisieren();
    } else if (!bewegen) {
        const int a = qBound(1, static_cast<int>(m_fpAnzahl->Value()), kMaxSlots);
        // Dropped slots are released with their objects.
        m_alngElementID.resize(static_cast<size_t>(a));
        m_aoElement.resize(static_cast<size_t>(a));
        PaletteAktualisieren();
    } else {
        m_alngElementID[t - 1] = tragID;
        m_aoElement[t - 1] = std::move(tragObj);
        SlotZeichnen(t);
        PaletteAktualisieren();
    }
    return true;
}

void frmZweig::PaletteAktualisieren()
{
    LeitungAktualisieren();
    bool gruppe = false, fils = false, fi = false;
    std::array<bool, kPalette> vorhanden{};
    for (int p = 0; p < kPalette; ++p) {
        for (const auto &o : m_aoElement) {
            if (!o || o->ClassID() != m_alngPaletteClassID[p] || m_alngPaletteClassID[p] == 0)
                continue;
            vorhanden[p] = true;
            if (p >= kGruppeVon && p <= kGruppeBis)
                gruppe = true;
            if (p == kFILS)
                fils = true;
            if (p == kFI)
                fi = true;
        }
    }
    for (int p = 0; p < kPalette; ++p) {
        if (vorhanden[p]) {
            m_pbE[p]->hide();
        } else if (!(gruppe && p >= kGruppeVon && p <= kGruppeBis)) {
            m_pbE[p]->show();
            PaletteZeichnen(p);
        } else {
            m_pbE[p]->hide();
        }
    }
    if (fils)
        m_pbE[kFI]->hide();
    if (fi)
        m_pbE[kFILS]->hide();
    m_pbE[kLuecke]->hide();
    // Positions offered on commercial plans only stay away on a residential plan.
    if (!Gewerbebau())
        for (int p : kNurGewerbe)
            m_pbE[p]->hide();
}

int frmZweig::LeitungAktualisieren()
{
    m_intLeitungSlot = -1;
    int anzahl = 0;
    for (int k = 1; k <= Anzahl(); ++k) {
        auto *l = dynamic_cast<clsLeitung *>(SlotElement(k));
        if (!l)
            continue;
        m_intLeitungSlot = k;
        l->Get_Parameter(m_kabel.dblR, m_kabel.dblX, m_kabel.dblR0, m_kabel.dblX0);
        l->Get_Leitungtyp(m_kabel.strBauartID, m_kabel.dblQuerschnitt, m_kabel.dblL, m_kabel.lngAnzahl);
        ++anzahl;
    }
    if (anzahl > 1) {
        kxp::MsgBox(QStringLiteral("Es darf nur eine Leitung je Netzzweig angeschlossen werden!"), kxp::MsgKnoepfe::OK,
                    kxp::MsgSymbol::Warnung, QStringLiteral("Fehler"));
        m_cmdOk->setEnabled(false);
    }
    return anzahl;
}

void frmZweig::Ablegen(const QString &strQuelle, int intBox)
{
    const QStringList teile = strQuelle.split(QLatin1Char(' '));
    if (teile.size() != 2)
        return;
    bool zahl = false;
    const int q = teile[1].toInt(&zahl);
    if (!zahl)
        return;
    try {
        if (intBox < 0) {
            // Dragged back onto the palette: the slot is emptied and one slot is removed.
            if (teile[0] != QLatin1String("pb") || q < 0 || q >= Anzahl() || q + 1 == m_intLeitungSlot)
                return;
            const int s = q + 1;
            SlotLeeren(s);
            if (Anzahl() > 1)
                SetzeAnzahl(Anzahl() - 1);
            SlotZeichnen(s);
            PaletteAktualisieren();
            return;
        }
        const int t = intBox + 1;
        if (t > Anzahl())
            return;
        if (teile[0] == QLatin1String("pbE")) {
            if (q >= 0 && q < kPalette && m_alngPaletteClassID[q] > 0)
                ElementEinfuegen(-1, t, m_alngPaletteClassID[q]);
        } else if (teile[0] == QLatin1String("pb")) {
            const int s = q + 1;
            if (s < 1 || s > Anzahl() || s == m_intLeitungSlot || s == t || t == m_intLeitungSlot)
                return;
            ElementEinfuegen(s, t, -1);
        }
    } catch (...) {
        // An error while a drop is handled ends that drop silently.
    }
}

// ==== drawing =======================================================================================

void frmZweig::SlotZeichnen(int s)
{
    if (s >= 1 && s <= kMaxSlots)
        m_pb[s - 1]->update();
}

void frmZweig::PaletteZeichnen(int p) { m_pbE[p]->update(); }

void frmZweig::EndSymboleZeichnen()
{
    int pen = 0;
    bool l1, l2, l3;
    m_ctlAnschluss->GetVerschaltung(pen, l1, l2, l3);
    m_intPENArt = pen;
    m_pbL->SetzeHintergrund(kGrau);
    m_pbR->SetzeHintergrund(kGrau);
}

void frmZweig::BoxZeichnen(ZweigBox &box, QPainter &dc)
{
    const QRect r = box.rect();
    qint32 w = r.width(), h = r.height();
    switch (box.art()) {
    case ZweigBox::Art::Anfang:
    case ZweigBox::Art::Ende: {
        dc.fillRect(r, box.Hintergrund());
        clsVerteilung *v = box.art() == ZweigBox::Art::Anfang ? m_oSymbolAnfang.get() : m_oSymbolEnde.get();
        if (!v)
            return;
        QImage bild(r.size(), QImage::Format_ARGB32_Premultiplied);
        v->MetafileSymbolToPb(1, bild, kxp::FarbeRGB(224, 224, 224));
        dc.drawImage(0, 0, bild);
        return;
    }
    case ZweigBox::Art::Palette: {
        dc.fillRect(r, box.Hintergrund());
        const int p = box.index();
        if (!m_aoPaletteElement[p])
            return;
        modNetdraw::DrawClassSymbol(m_alngPaletteClassID[p], dc, 0, 0, w, h, m_aoPaletteElement[p].get());
        return;
    }
    case ZweigBox::Art::Slot: {
        const int s = box.index() + 1;
        if (s > Anzahl()) {
            dc.fillRect(r, Qt::white);
            return;
        }
        clsNetzElement *o = SlotElement(s);
        if (!o) {
            dc.fillRect(r, Qt::white);
            modNetdraw::DrawClassSymbol(KlassenID::Zweig, dc, 0, 0, w, h, m_oZweig);
            return;
        }
        short variante = 0;
        QColor hg = Qt::white;
        if (o->ClassID() == KlassenID::Leitung)
            hg = kGrau;
        if (auto *k = dynamic_cast<clsKlemme *>(o)) {
            hg = box.Hintergrund();
            variante = k->Neutralleitertrennung() ? (k->Aussenleitertrennung() ? 3 : 1) : (k->Aussenleitertrennung() ? 2 : 0);
        }
        dc.fillRect(r, hg);
        modNetdraw::DrawClassSymbol(o->ClassID(), dc, variante, 0, w, h, o);
        return;
    }
    case ZweigBox::Art::Hintergrund:
        return;
    }
}

// ==== OK, Cancel ====================================================================================

bool frmZweig::GetDatenNeuerZweig(qint32 &lngZweigID, qint32 &lngVerteilungID)
{
    auto melde = [](const char *text) {
        kxp::MsgBox(QString::fromUtf8(text), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
    };
    lngZweigID = m_oNetz->AddObject(KlassenID::Zweig, QString(), -1, -1, QString());
    if (lngZweigID < 1) {
        melde("Fehler: Das Zweigobjekt konnte nicht erstellt werden!");
        return false;
    }
    m_oZweig = m_oNetz->GetObjectByID(lngZweigID, true);
    if (!m_oNetz->Connect(m_oVerteilung->ID(), lngZweigID, m_lngAbgangNr)) {
        melde("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!");
        return false;
    }
    lngVerteilungID = m_oNetz->AddObject(KlassenID::Verteilung, QString(), -1, -1, QString());
    if (lngVerteilungID < 1) {
        melde("Fehler: Verteilung am Ende des Zweiges konnte nicht erstellt werden!");
        return false;
    }
    m_oNetz->GetObjectByID(lngVerteilungID, true)->AddAbgang_Ende();
    if (!m_oNetz->Connect(lngZweigID, lngVerteilungID, 1)) {
        melde("Fehler: Verteilung am Ende des Zweiges konnte nicht angeschlossen werden!");
        return false;
    }
    return true;
}

void frmZweig::NeuenZweigZuruecknehmen(qint32 lngZweigID, qint32 lngVerteilungID)
{
    // What a failed OK registered or connected is taken out again, so the network is as before.
    if (lngZweigID > 0 && m_oNetz->GetObjectByID(lngZweigID, false))
        m_oNetz->DelObject(lngZweigID);
    if (lngVerteilungID > 0 && m_oNetz->GetObjectByID(lngVerteilungID, false))
        m_oNetz->DelObject(lngVerteilungID);
    m_oZweig = nullptr;
}

void frmZweig::GetDaten()
{
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("GetDaten"), 0, [this] {
        const bool neu = m_oZweig == nullptr;
        if (neu) {
            qint32 zweig = -1, verteilung = -1;
            if (!GetDatenNeuerZweig(zweig, verteilung)) {
                NeuenZweigZuruecknehmen(zweig, verteilung);
                return 0;
            }
        } else {
            std::vector<qint32> alt;
            m_oZweig->Get_ZweigObjects(alt);
            for (qint32 id : alt)
                if (id > 0)
                    if (clsNetzElement *o = m_oNetz->GetObjectByID(id, true))
                        m_oNetz->DelObject(o->ID());
        }
        for (int k = 1; k <= Anzahl(); ++k) {
            if (SlotID(k) <= 0)
                continue;
            if (m_oNetz->InsertObject(m_aoElement[k - 1]) < 0) {
                kxp::MsgBox(QStringLiteral("Fehler: Ein Objekt des Zweiges konnte dem Netz nicht hinzugefügt werden!"),
                            kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
                // A refused copy stays out of the device list: its ID may name another element.
                SlotLeeren(k);
            }
        }
        m_oZweig->Name(m_txtBez->text());
        dynamic_cast<clsZweig &>(*m_oZweig).Set_ZweigObjects(m_alngElementID);
        int pen = 0;
        m_ctlAnschluss->GetVerschaltung(pen, m_ablnPhasen[1], m_ablnPhasen[2], m_ablnPhasen[3]);
        m_intPENArt = pen;
        m_oZweig->Set_Verschaltung(static_cast<short>(m_intPENArt), m_ablnPhasen, 1);

        int vorher = 0, nachher = 0;
        bool anders = false;
        for (int i = 1; i <= 3; ++i) {
            vorher += m_ablnPhasenStart[i];
            nachher += m_ablnPhasen[i];
            anders = anders || m_ablnPhasenStart[i] != m_ablnPhasen[i];
        }
        if (anders && !neu && vorher == nachher) {
            std::vector<qint32> out, kl;
            if (m_oZweig->Get_ConnectionsOUT(out, kl) && !out.empty() && out[0] > 0) {
                clsNetzElement *ende = m_oNetz->GetObjectByID(out[0], true);
                if (RecursionVerschaltung(ende, 0, true) > 0 &&
                    kxp::MsgBox(QStringLiteral("Soll die Änderung der Verschaltung\r\nauch  für die nachfolgenden "
                                               "Elemente übernommen werden?"),
                                kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage,
                                QStringLiteral("Verschaltung ändern")) == kxp::MsgAntwort::Ja)
                    RecursionVerschaltung(ende, 0, false);
            }
        }
        m_blnChanged = true;
        accept();
        return 0;
    });
}

qint32 frmZweig::RecursionVerschaltung(clsNetzElement *oElement, qint32 lngZaehler, bool blnNurZaehlen)
{
    qint32 zaehler = lngZaehler;
    kxp::FehlerProzedur(ErrPtnr(), kModul, QStringLiteral("RecursionVerschaltung"), 0, [&] {
        if (!oElement)
            return 0;
        short pen = 0;
        LeiterFlags l{};
        std::vector<qint32> out, kl;
        switch (oElement->ClassID()) {
        case KlassenID::Zweig:
            oElement->Get_Verschaltung(pen, l, 1);
            if (l[1] != m_ablnPhasenStart[1] || l[2] != m_ablnPhasenStart[2] || l[3] != m_ablnPhasenStart[3])
                return 0;
            ++zaehler;
            if (!blnNurZaehlen)
                oElement->Set_Verschaltung(pen, m_ablnPhasen, 1);
            if (oElement->Get_ConnectionsOUT(out, kl) && !out.empty() && out[0] > 0)
                zaehler = RecursionVerschaltung(m_oNetz->GetObjectByID(out[0], true), zaehler, blnNurZaehlen);
            break;
        case KlassenID::Verteilung:
            if (oElement->Get_ConnectionsOUT(out, kl))
                for (qint32 id : out)
                    if (id > 0)
                        zaehler = RecursionVerschaltung(m_oNetz->GetObjectByID(id, true), zaehler, blnNurZaehlen);
            break;
        case KlassenID::Verbraucher:
            oElement->Get_Verschaltung(pen, l, 1);
            if (l[1] == m_ablnPhasenStart[1] && l[2] == m_ablnPhasenStart[2] && l[3] == m_ablnPhasenStart[3]) {
                ++zaehler;
                if (!blnNurZaehlen)
                    oElement->Set_Verschaltung(pen, m_ablnPhasen, 1);
            }
            break;
        default:
            break;
        }
        return 0;
    });
    return zaehler;
}

void frmZweig::Abbrechen()
{
    for (auto &o : m_aoElement)
        o.reset();
    m_blnChanged = false;
    hide();
    QDialog::reject();
}

void frmZweig::reject() { Abbrechen(); }

void frmZweig::closeEvent(QCloseEvent *ev)
{
    // The close box only hides the window; the caller releases it.
    ev->ignore();
    Abbrechen();
}

bool frmZweig::eventFilter(QObject *obj, QEvent *ev)
{
    if (ev->type() == QEvent::DragEnter) {
        auto *e = static_cast<QDragEnterEvent *>(ev);
        if (e->mimeData()->hasFormat(QString::fromLatin1(kDragTyp))) {
            e->acceptProposedAction();
            return true;
        }
    } else if (ev->type() == QEvent::Drop) {
        auto *e = static_cast<QDropEvent *>(ev);
        if (e->mimeData()->hasFormat(QString::fromLatin1(kDragTyp))) {
            Ablegen(QString::fromUtf8(e->mimeData()->data(QString::fromLatin1(kDragTyp))), -1);
            e->acceptProposedAction();
            return true;
        }
    }
    return QDialog::eventFilter(obj, ev);
}

// ==== boxes =========================================================================================

ZweigBox::ZweigBox(frmZweig &frm, Art art, int index, QWidget *parent)
    : QWidget(parent), m_frm(frm), m_art(art), m_index(index)
{
    setAcceptDrops(art == Art::Slot || art == Art::Palette);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

QString ZweigBox::DragText() const
{
    return (m_art == Art::Palette ? QStringLiteral("pbE %1") : QStringLiteral("pb %1")).arg(m_index);
}

void ZweigBox::paintEvent(QPaintEvent *)
{
    QPainter dc(this);
    try {
        m_frm.BoxZeichnen(*this, dc);
    } catch (...) {
        // A symbol that cannot be drawn leaves the box cleared. The failure is reported through the
        // error protocol once painting is over (an error window must not open inside a paint), and
        // once per box: "retry" draws the box again, any other answer leaves it cleared.
        if (!m_fehlerGemeldet) {
            m_fehlerGemeldet = true;
            QTimer::singleShot(0, this, [this, fehler = std::current_exception()] {
                short antwort = 2;
                try {
                    std::rethrow_exception(fehler);
                } catch (...) {
                    antwort = kxp::MeldeFehler(ErrPtnr(), kModul, QStringLiteral("BoxZeichnen"));
                }
                if (antwort == 0) {
                    m_fehlerGemeldet = false;
                    update();
                }
            });
        }
    }
    dc.setPen(Qt::gray);
    dc.drawRect(rect().adjusted(0, 0, -1, -1));
}

void ZweigBox::mousePressEvent(QMouseEvent *ev) { m_druck = ev->position().toPoint(); }

void ZweigBox::mouseMoveEvent(QMouseEvent *ev)
{
    if (!(ev->buttons() & Qt::LeftButton) || (ev->position().toPoint() - m_druck).manhattanLength() <
                                                 QApplication::startDragDistance())
        return;
    if (m_art == Art::Slot) {
        // The cable's box does not start a drag.
        if (m_index + 1 == m_frm.LeitungSlot())
            return;
    } else if (m_art != Art::Palette) {
        return;
    }
    auto *drag = new QDrag(this);
    auto *daten = new QMimeData;
    daten->setData(QString::fromLatin1(frmZweig::kDragTyp), DragText().toUtf8());
    drag->setMimeData(daten);
    drag->setPixmap(grab());
    drag->exec(Qt::MoveAction);
}

void ZweigBox::mouseDoubleClickEvent(QMouseEvent *)
{
    if (m_art == Art::Slot)
        m_frm.SlotDoppelklick(m_index);
}

void ZweigBox::dragEnterEvent(QDragEnterEvent *ev)
{
    if (ev->mimeData()->hasFormat(QString::fromLatin1(frmZweig::kDragTyp)))
        ev->acceptProposedAction();
}

void ZweigBox::dropEvent(QDropEvent *ev)
{
    if (!ev->mimeData()->hasFormat(QString::fromLatin1(frmZweig::kDragTyp)))
        return;
    const QString text = QString::fromUtf8(ev->mimeData()->data(QString::fromLatin1(frmZweig::kDragTyp)));
    m_frm.Ablegen(text, m_art == Art::Slot ? m_index : -1);
    ev->acceptProposedAction();
}

} // namespace kxpgrid
