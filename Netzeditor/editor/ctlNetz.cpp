// Editor control: construction, initialisation for a new plan, tear-down, status bar, results
// state and the public members that only pass values.
#include "ctlNetz.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "clsNetzfall.h"
#include "clsStueckliste.h"
#include "clsTeilnetzBuffer.h"
#include "clsVerteilerplan.h"
#include "modDrucken.h"
#include "modFenster.h"
#include "modProjektDB.h"
#include "modFPButton.h"
#include "modRQCalc.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QLabel>
#include <QScreen>
#include <QScrollBar>
#include <QStatusBar>

namespace {
// Height of the status bar in pixels (two panels of one text line).
constexpr int STATUSLEISTE_PX = 25;
// Size of the off-screen image made at construction; it grows with a larger drawing area.
constexpr int BILD_BREITE = 1600;
constexpr int BILD_HOEHE = 1200;
// The control whose redraw the calculation calls (the last one made).
ctlNetz *g_zeichnendesNetz = nullptr;
} // namespace

ctlNetz::ctlNetz(IHauptfenster *host, QWidget *parent) : QWidget(parent), m_uhr(&kxp::Zeitstempel), m_host(host)
{
    if (const QScreen *s = screen(); s && s->logicalDotsPerInchX() > 0)
        m_dblTwipsProPixel = 1440.0 / s->logicalDotsPerInchX();

    // 1. Print areas.
    modDrucken::InitDruckBereiche();

    // Constituent controls.
    pbMenu = new QWidget(this);
    auto knopf = [this]() { return new kxp::fpBtn(pbMenu); };
    fpbMenu = knopf();
    fpbVPMenu = knopf();
    fpbZoom = knopf();
    fpDruckMode = knopf();
    fpDruckVerwaltung = knopf();
    fpVerteilerplan = knopf();
    fpPruefung = knopf();
    fpBerechnung = knopf();
    fpbToolTip = knopf();
    KnoepfeVerbinden();
    MenuesEinrichten();
    fpbVPMenu->hide();
    fpDruckVerwaltung->hide();
    fpPruefung->hide();
    fpBerechnung->hide();

    picToolTip = new QWidget(this);
    picToolTip->setAutoFillBackground(true);
    picToolTip->hide();

    // 2. The drawing area.
    pbNetz = new clsBildFlaeche(*this, this);
    VScroll = new QScrollBar(Qt::Vertical, this);
    HScroll = new QScrollBar(Qt::Horizontal, this);
    VScroll->resize(VScroll->sizeHint().width(), 100);
    HScroll->resize(100, HScroll->sizeHint().height());
    VScroll->hide();
    HScroll->hide();
    QObject::connect(VScroll, &QScrollBar::valueChanged, this, [this](int) { Grenze("VScroll_Change", [&] { ScrollChange(); }); });
    QObject::connect(HScroll, &QScrollBar::valueChanged, this, [this](int) { Grenze("HScroll_Change", [&] { ScrollChange(); }); });

    statBar = new QStatusBar(this);
    statBar->setSizeGripEnabled(false);
    statBar->setFixedHeight(STATUSLEISTE_PX);
    m_panel1 = new QLabel(statBar);
    m_panel2 = new QLabel(statBar);
    // Texts with names (plan names) are shown as typed, never as markup.
    m_panel1->setTextFormat(Qt::PlainText);
    m_panel2->setTextFormat(Qt::PlainText);
    statBar->addWidget(m_panel1, 1);
    statBar->addWidget(m_panel2, 1);

    // 3. The off-screen drawing image.
    if (!ErstelleZeichenDC())
        kxp::MsgBox(QStringLiteral("Der temporäre Device-Kontext zum Zeichnen des Netzbilds kann nicht angelegt werden!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("Grafik-Fehler"));

    // The calculation redraws through the control after writing its results.
    g_zeichnendesNetz = this;
    modRQCalc::SetzeNetzZeichnen([this] { NetzZeichnen(); });
}

ctlNetz::~ctlNetz()
{
    if (g_zeichnendesNetz == this) {
        modRQCalc::SetzeNetzZeichnen(nullptr);
        g_zeichnendesNetz = nullptr;
    }
    ResetControl();
}

bool ctlNetz::ErstelleZeichenDC()
{
    if (kxp::gdiCreateMemDC(BILD_BREITE, BILD_HOEHE, m_zeichenDC))
        return true;
    kxp::MsgBox(QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds kann nicht erstellt werden!"),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Netzeditor"));
    return false;
}

void ctlNetz::FreigebenZeichenDC()
{
    if (oNetz)
        oNetz->TempDrawDc(kxp::MemDC{});
    kxp::gdiReleaseMemDC(m_zeichenDC);
    if (pbNetz)
        pbNetz->Bild = QImage();
}

void ctlNetz::Init(bool blnStart)
{
    auto spur = [blnStart](qint32 schritt, const char *text) {
        if (blnStart && kxpgrid::Debug())
            kxp::DebugTrace(QStringLiteral("ctlNetz.Init"), schritt, QString::fromLatin1(text));
    };
    // 1. A marked sub-network goes into the clipboard buffer before the network is emptied.
    if (lngMarkiertID >= 0 && oNetz)
        TeilnetzInPuffer();
    // 2.
    blnInitLaeuft = true;
    lngMarkiertID = -1;
    // 3.
    if (!oNetz)
        NetzUebernehmen(std::make_unique<clsNetz>());
    else
        oNetz->DeleteAll();
    spur(22, "New clsNetz");
    m_lngPlan = 0;
    FreieStuecklistenzeilenVerwerfen();
    // 4.
    kxpgrid::SetzeAktuellesNetz(oNetz.get());
    pbNetz->shpRect.Sichtbar = false;
    oNetz->TempDrawDc(m_zeichenDC);
    // 5.
    sngSelX = sngSelY = -1000;
    lngSelID = -1;
    intSelClassID = -1;
    oSelObjekt.reset();
    // 6. The scroll bars and the information panel lie over the drawing area, so that they stay
    // visible where they overlap it.
    pbNetz->raise();
    VScroll->raise();
    HScroll->raise();
    picToolTip->raise();
    // The old plan's print areas go before the new plan is first drawn, so that its picture shows
    // none of their frames.
    modDrucken::BereichLoeschen(-1);
    // 7.
    if (oNetz->Create()) {
        oNetz->SetzeBildgroesse(pbNetz->width(), pbNetz->height());
        NetzZeichnen();
    }
    spur(23, "oNetz.Create");
    // 8.
    fpbMenu->SetCellValue(0, true);
    // 9.
    VScroll->setValue(0);
    HScroll->setValue(0);
    if (m_host)
        m_host->ZoomChange(100);
    // 10.
    StatusAktuell(false);
    blnChanged = false;
    blnInitLaeuft = false;
    // 11. Information panel.
    const double panelHoehe = 1775;
    const double hauptHoehe = m_host ? m_host->Hoehe() : Tw(window()->frameGeometry().height());
    picToolTip->setGeometry(Px(Tw(pbMenu->width()) + 50),
                            Px(hauptHoehe - Tw(statBar->height()) - panelHoehe - 700),
                            Px(Tw(pbNetz->width()) - 5), Px(panelHoehe));
    GridsEinrichten();
    spur(24, "InitGrid");
    // 12.
    CheckHelioxImportEnabled();
    spur(25, "CheckHelioxImportEnabled");
    // 13.
    intModus = MODUS_NETZ;
    ModusButtonsAbgleichen();
    StatusAnzeigen();
}

qint32 ctlNetz::intErgebnisModus() const { return kxpgrid::StatusAktuell(); }
void ctlNetz::intErgebnisModus(qint32 intWert) { kxpgrid::SetzeStatusAktuell(static_cast<short>(intWert)); }

void ctlNetz::StatusAktuell(bool vNewValue)
{
    // 1. Stale results lose their labels.
    if (!vNewValue && oNetz && oNetz->Labeltyp() > 0) {
        oNetz->Labeltyp(0);
        NetzZeichnen();
    }
    // 2.
    blnStatusAktuell = vNewValue;
    if (oNetz)
        oNetz->IstAktuell(vNewValue);
    // 3. (The calculate cell is addressed by number; no current cell to set.)
    // 4.
    if (vNewValue)
        return;
    // 5. The walk lets every other listener of the network see the change.
    if (intErgebnisModus() != 0) {
        intErgebnisModus(0);
        if (oNetz)
            oNetz->CollectSubtree(oNetz->GetObjectByID(NetzID::Einspeisung, false));
    }
    // 6. The marked sub-network is marked again when the selection lies inside it.
    if (lngMarkiertID > 0 && AuswahlImMarkiertenTeilnetz()) {
        pbNetz->update();
        Suche(SUCHE_MARKIEREN, oNetz->GetObjectByID(lngMarkiertID, true), false);
        NetzZeichnen();
    }
    // 7.
    StatusAnzeigen();
}

bool ctlNetz::AuswahlImMarkiertenTeilnetz() const
{
    if (lngMarkiertID < 0 || !oNetz)
        return false;
    qint32 id = lngSelID;
    clsNetzElement *o = oSelObjekt.get();
    while (id > NetzID::Einspeisung && o) {
        if (id == lngMarkiertID)
            return true;
        qint32 klemme = 0;
        qint32 oben = -1;
        o->Get_ConnectionIN(oben, klemme);
        id = oben;
        o = id > 0 ? oNetz->GetObjectByID(id, false) : nullptr;
    }
    return false;
}

void ctlNetz::StatusAnzeigen()
{
    // 1. The drawing area is shown in every state but plan loading.
    pbNetz->setVisible(intModus != MODUS_LADEN);
    // 2.
    fpDruckVerwaltung->setVisible(intModus == MODUS_DRUCK);
    // 3.
    QString text;
    switch (intModus) {
    case MODUS_NETZ:
        text = QStringLiteral("Netz bearbeiten");
        break;
    case MODUS_LADEN:
        text = QStringLiteral("Anlagenplan wird geladen...");
        break;
    case MODUS_DRUCK:
        text = QStringLiteral("Druckmodus");
        break;
    case MODUS_VERTEILERPLAN: {
        const clsVerteilerplan *plan = oNetz ? oNetz->VP_Aktuell() : nullptr;
        text = QStringLiteral("Elementauswahl für Verteilerplan ") +
               (plan ? QLatin1Char('"') + plan->Name() + QLatin1Char('"') : QStringLiteral("????"));
        break;
    }
    default:
        break;
    }
    m_panel1->setText(text);
    if (intModus != MODUS_LADEN)
        pbNetz->unsetCursor();
    // 4.
    switch (intErgebnisModus()) {
    case 0:
        fpBerechnung->hide();
        fpPruefung->hide();
        break;
    case 1:
        fpBerechnung->show();
        fpPruefung->hide();
        break;
    case 2:
        fpBerechnung->hide();
        InitPruefungButtons();
        fpPruefung->show();
        break;
    default:
        break;
    }
}

void ctlNetz::ModusButtonsAbgleichen()
{
    StatusText2(QString());
    if (intModus != MODUS_DRUCK && fpDruckMode->CellValue(0))
        fpDruckMode->SetCellValue(0, false);
    if (intModus != MODUS_VERTEILERPLAN && fpVerteilerplan->CellValue(0))
        fpVerteilerplan->SetCellValue(0, false);
}

void ctlNetz::StatusText2(const QString &strText) { m_panel2->setText(strText); }
QString ctlNetz::StatusText1() const { return m_panel1->text(); }
QString ctlNetz::StatusText2() const { return m_panel2->text(); }

void ctlNetz::HoverAusAuswahl(udtHoverRecord &hover) const
{
    hover.sngHoverX = sngSelX;
    hover.sngHoverY = sngSelY;
    hover.lngHoverID = lngSelID;
    hover.oHoverObjekt = oSelObjekt;
    hover.intHoverClassID = intSelClassID;
    hover.lngHoverZusatz = lngSelZusatz;
}

void ctlNetz::ResetControl()
{
    // Every failure is ignored, so that termination always completes.
    try {
        ofrmMessen.reset();
        oSelObjekt.reset();
        udtHover = udtHoverRecord{};
        aoTeilnetz.clear();
        if (oNetz) {
            oNetz->ObjectFound.Trenne(m_objectFound);
            oNetz->NetDraw.Trenne(m_netDraw);
            oNetz->DeleteAll();
            if (kxpgrid::AktuellesNetz() == oNetz.get())
                kxpgrid::SetzeAktuellesNetz(nullptr);
            oNetz->TempDrawDc(kxp::MemDC{});
            oNetz.reset();
            oTeilnetzBuffer.reset();
        }
    } catch (...) {
    }
    try {
        FreigebenZeichenDC();
    } catch (...) {
    }
}

void ctlNetz::InhaltPicBox(const QVariant &) {}
QWidget *ctlNetz::InhaltPicBox() const { return pbNetz; }

void ctlNetz::PBVisible(bool blnNewValue) { pbNetz->setVisible(blnNewValue); }
bool ctlNetz::PBVisible() const { return pbNetz->isVisibleTo(const_cast<ctlNetz *>(this)); }

bool ctlNetz::Speichern(qint32 lngProjektID)
{
    if (!oNetz)
        return false;
    kxp::MausSanduhr();
    const bool ok = kxp::clsNetzfall(kxp::Projektdatenbank().Verbindung)
                        .Speichern(*oNetz, lngProjektID, nullptr, m_lngPlan == lngProjektID ? -1 : m_lngPlan);
    kxp::MausNormal();
    // A failed save keeps the plan marked as changed, so that it is not given up unsaved.
    if (ok) {
        blnChanged = false;
        m_lngPlan = lngProjektID;
    }
    return ok;
}

bool ctlNetz::Laden(qint32 lngVorAvevID)
{
    // 1. A marked sub-network goes into the clipboard buffer, which outlives the load.
    if (oNetz && lngMarkiertID >= 0)
        TeilnetzInPuffer();
    intModus = MODUS_LADEN;
    ModusButtonsAbgleichen();
    lngMarkiertID = -1;

    // 2.-12. The case is read into a new network; the open one stays as it is until the new one
    // is complete.
    kxp::MausSanduhr();
    kxp::NetzfallLaden fall = kxp::clsNetzfall(kxp::Projektdatenbank().Verbindung).Laden(lngVorAvevID);
    kxp::MausNormal();
    if (!fall) {
        // The editor is back in its normal state and takes clicks; the plan shown is unchanged.
        intModus = MODUS_NETZ;
        ModusButtonsAbgleichen();
        pbNetz->show();
        StatusAnzeigen();
        return false;
    }

    StatusAktuell(false);
    pbNetz->shpRect.Sichtbar = false;
    NetzUebernehmen(std::move(fall.Netz));
    m_lngPlan = fall.ProjektID;
    if (m_host)
        m_host->Anlage_GewerbeVersion(true, fall.Gewerbebau);
    // Free bill-of-materials lines typed for the plan that was open before and never saved with it
    // belong to no plan any more.
    FreieStuecklistenzeilenVerwerfen();

    // 13. Finish.
    pbNetz->hide();
    lngSelID = -1;
    intSelClassID = -1;
    oSelObjekt.reset();
    CheckHelioxImportEnabled();
    qint32 x = 0, y = 0, w = 0, h = 0;
    oNetz->GetDrawParam(x, y, w, h);
    oNetz->DrawMargin(x, y);
    VScroll->setValue(0);
    HScroll->setValue(0);
    fpbZoom->SetCellValue(0, false);
    const float zoom = ZoomVollbild();
    if (zoom != 0.5f && zoom != 3.0f && m_host)
        m_host->ZoomChange(0);
    blnChanged = false;
    intModus = MODUS_NETZ;
    ModusButtonsAbgleichen();
    StatusAktuell(false);
    pbNetz->show();
    StatusAnzeigen();
    return true;
}

void ctlNetz::FreieStuecklistenzeilenVerwerfen()
{
    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    if (!cnn.IstOffen() || !kxpgrid::SonstigesOhneSatz(cnn))
        return;
    // The plan has been replaced already: a file that may not be written is not asked (its
    // message would say the plan stays), the lines are marked as lines of no plan instead, for as
    // long as the project connection stays open on this file.
    const QString grund = kxp::SchreibsperreGrund(cnn.Datei());
    if (kxpgrid::SonstigesVerwerfen(cnn, !grund.isEmpty()))
        return;
    const QString nl = QStringLiteral("\r\n");
    kxp::MsgBox(QStringLiteral("Die Datei") + nl + cnn.Datei() + nl +
                    (grund.isEmpty() ? QStringLiteral("konnte nicht geschrieben werden") : grund) +
                    QStringLiteral(": Die Zeilen unter \"Sonstiges\" der Stückliste des nicht gespeicherten Plans "
                                   "konnten nicht aus ihr entfernt werden. Der Plan wurde trotzdem gewechselt.") +
                    nl + nl +
                    QStringLiteral("Die Zeilen gehören zu keinem Plan mehr: Sie erscheinen in keiner Stückliste und "
                                   "werden beim nächsten Planwechsel oder Speichern eines Plans oder einer Stücklistenzeile "
                                   "in dieser Datei aus ihr entfernt, sonst beim nächsten Öffnen der Datei."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
}

void ctlNetz::NetzUebernehmen(std::unique_ptr<clsNetz> neu)
{
    if (oNetz) {
        oNetz->ObjectFound.Trenne(m_objectFound);
        oNetz->NetDraw.Trenne(m_netDraw);
        oNetz->TempDrawDc(kxp::MemDC{});
    }
    oNetz = std::move(neu);
    m_objectFound = oNetz->ObjectFound.Verbinde([this](qint32 id, short k, qint32 ebene, bool &stopp) {
        oNetz_ObjectFound(id, k, ebene, stopp);
    });
    m_netDraw = oNetz->NetDraw.Verbinde([this] { oNetz_NetDraw(); });
    kxpgrid::SetzeAktuellesNetz(oNetz.get());
    oNetz->ZoomFaktor(1);
    oNetz->TempDrawDc(m_zeichenDC);
    oNetz->SetzeBildgroesse(pbNetz->width(), pbNetz->height());
}

