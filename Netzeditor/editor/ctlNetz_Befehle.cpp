// Editor control: the tool buttons. Save, supply settings, calculation, plan checks, identifier
// check and renumbering, result labels, print-area mode and manager, information panel.
#include "ctlNetz.h"
#include "FensterRegister.h"
#include "IPlanFenster.h"
#include "Meldung.h"
#include "modBilder.h"
#include "modDrucken.h"
#include "modFPButton.h"
#include "Rechendaten.h"
#include "modFenster.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QStatusBar>

namespace {
// Releases every cell of a multi-cell button.
void AlleLoesen(kxp::fpBtn &btn)
{
    for (int32_t i = 0; i < btn.CellCount(); ++i)
        btn.SetCellValue(i, false);
}
// A click on a toggle cell: the cell changes its pressed state; the other cells of a result button
// are released, since the diagram labels one quantity at a time.
void Umschalten(kxp::fpBtn &btn, int32_t zelle, bool blnEinzeln)
{
    const bool neu = !btn.CellValue(zelle);
    if (blnEinzeln)
        AlleLoesen(btn);
    btn.SetCellValue(zelle, neu);
}
} // namespace

void ctlNetz::KnoepfeVerbinden()
{
    auto verbinde = [this](kxp::fpBtn *btn, const char *name, auto handler) {
        QObject::connect(btn, &kxp::fpBtn::CellClicked, this,
                         [this, name, handler](int32_t zelle) { Grenze(name, [&] { handler(zelle); }); });
    };
    verbinde(fpbMenu, "fpbMenu_Click", [this](int32_t z) { fpbMenu_Click(z); });
    verbinde(fpbZoom, "fpbZoom_Click", [this](int32_t z) { fpbZoom_Click(z); });
    verbinde(fpBerechnung, "fpBerechnung_Click", [this](int32_t z) {
        Umschalten(*fpBerechnung, z, true);
        fpBerechnung_Click(z);
    });
    verbinde(fpPruefung, "fpPruefung_Click", [this](int32_t z) {
        Umschalten(*fpPruefung, z, true);
        fpPruefung_Click(z);
    });
    verbinde(fpDruckMode, "fpDruckMode_Click", [this](int32_t z) {
        Umschalten(*fpDruckMode, z, false);
        fpDruckMode_Click();
    });
    verbinde(fpDruckVerwaltung, "fpDruckVerwaltung_Click", [this](int32_t) { fpDruckVerwaltung_Click(); });
    verbinde(fpbToolTip, "fpbToolTip_Click", [this](int32_t z) {
        Umschalten(*fpbToolTip, z, false);
        fpbToolTip_Click();
    });
    verbinde(fpVerteilerplan, "fpVerteilerplan_Click", [this](int32_t z) {
        Umschalten(*fpVerteilerplan, z, false);
        fpVerteilerplan_Click();
    });
    verbinde(fpbVPMenu, "fpbVPMenu_Click", [this](int32_t z) {
        fpbVPMenu->SetCellValue(z, true);
        fpbVPMenu_Click(z);
    });
}

void ctlNetz::fpbZoom_Click(qint32 intZelle)
{
    // 1.
    if (intZelle < 0 || !oNetz)
        return;
    oNetz->Labeltyp(0);
    switch (intZelle) {
    case 1: // 2. Save through the main window.
        if (m_host)
            m_host->AnlagenplanSpeichern();
        break;
    case 2: // 3. Plan checks.
        // The findings stand whenever this plan's check ran through to its check list, also when
        // one of its checks could not be finished: lists, tables and prints then show them, not
        // "nicht geprüft". A check that failed before it began shows nothing.
        oNetz->Pruefung();
        if (oNetz->Rechendaten().Pruefung != PruefAusgang::NichtGelaufen) {
            StatusAktuell(true);
            intErgebnisModus(2);
            AlleLoesen(*fpBerechnung);
            AlleLoesen(*fpPruefung);
        }
        lngMarkiertID = -1;
        oNetz->ResetSelection();
        NetzZeichnen();
        break;
    case 0: // 4. Supply settings.
        mnuNetzeinspeisungBearbeiten_Click();
        intModus = MODUS_NETZ;
        ModusButtonsAbgleichen();
        break;
    case 3: { // 5. Load flow.
        kxp::MausSanduhr();
        intModus = MODUS_NETZ;
        ModusButtonsAbgleichen();
        oNetz->Labeltyp(0);
        const bool ok = oNetz->Berechnung();
        kxp::MausNormal();
        if (ok) {
            StatusAktuell(true);
            intErgebnisModus(1);
            AlleLoesen(*fpPruefung);
            AlleLoesen(*fpBerechnung);
            lngMarkiertID = -1;
            oNetz->ResetSelection();
            NetzZeichnen();
        }
        break;
    }
    case 4: { // 6. Identifier check.
        const qint32 r = oNetz->BMK_Check();
        if (r < 0)
            kxp::MsgBox(QStringLiteral("Fehler bei der Prüfung der Betriebsmittelkennzeichen!"), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Warnung, kxp::AppTitel());
        else if (r == 0)
            kxp::MsgBox(QStringLiteral("Alle Betriebsmittelkennzeichen sind eindeutig vergeben."), kxp::MsgKnoepfe::OK,
                        kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
        else
            kxp::MsgBox(QStringLiteral("Fehlende und nicht eindeutige Betriebsmittelkennzeichen sind markiert."),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
        NetzZeichnen();
        break;
    }
    case 5: // 7. Renumbering.
        BMK_Setzen();
        NetzZeichnen();
        break;
    default: // 8.
        intModus = MODUS_NETZ;
        ModusButtonsAbgleichen();
        break;
    }
    // 9.
    StatusAnzeigen();
}

namespace {
// Label type of a cell of a result button; 0 for a cell without one.
qint32 LabelCalc(qint32 zelle)
{
    static const qint32 typen[] = {1, 2, 3, 4, 10};
    return zelle >= 0 && zelle < 5 ? typen[zelle] : 0;
}
} // namespace

void ctlNetz::fpBerechnung_Click(qint32 intZelle)
{
    if (intZelle < 0 || !oNetz)
        return;
    oNetz->Labeltyp(0);
    const qint32 typ = LabelCalc(intZelle);
    if (typ > 0 && fpBerechnung->CellValue(intZelle) && blnStatusAktuell)
        oNetz->Labeltyp(static_cast<int16_t>(typ));
    NetzZeichnen();
}

void ctlNetz::fpPruefung_Click(qint32 intZelle)
{
    if (intZelle < 0 || !oNetz)
        return;
    oNetz->Labeltyp(0);
    const bool tt = oNetz->NetzSystem() == QStringLiteral("TT");
    qint32 typ = 0;
    switch (intZelle) {
    case 0:
        typ = 5;
        break;
    case 1:
        typ = 6;
        break;
    case 2:
        typ = tt ? 9 : 7;
        break;
    case 3:
        typ = 8;
        break;
    default:
        break;
    }
    if (typ > 0 && fpPruefung->CellValue(intZelle) && blnStatusAktuell)
        oNetz->Labeltyp(static_cast<int16_t>(typ));
    NetzZeichnen();
}

void ctlNetz::InitPruefungButtons()
{
    const bool tt = oNetz && oNetz->NetzSystem() == QStringLiteral("TT");
    kxp::FPBtnCellConfig(*fpPruefung, 2, 2, false, kxp::FarbeButtonFace());
    auto zelle = [this](int32_t i, int bild, const QString &hinweis) {
        fpPruefung->SetCellPicture(i, bild > 0 ? kxpgrid::LadeBild(bild) : QImage());
        fpPruefung->SetCellHint(i, hinweis);
    };
    zelle(0, 157, QStringLiteral("Spannungsfall in %"));
    zelle(1, 158, QStringLiteral("Strombegrenzung"));
    if (tt) {
        zelle(2, 163, QStringLiteral("Minimum des max. Auslösestroms"));
        zelle(3, 0, QString());
        fpPruefung->SetCellEnabled(3, false);
    } else {
        zelle(2, 161, QStringLiteral("minimaler Kurzschlussstrom"));
        zelle(3, 162, QStringLiteral("Minimum der max. Auslösezeit"));
        fpPruefung->SetCellEnabled(3, true);
    }
}

void ctlNetz::fpDruckMode_Click()
{
    if (fpDruckMode->CellValue(0)) {
        intModus = MODUS_DRUCK;
        ModusButtonsAbgleichen();
        modDrucken::DruckBereicheAnzeigen(true);
        lngSelID = -1;
        intSelClassID = -1;
    } else {
        if (intModus != MODUS_VERTEILERPLAN)
            intModus = MODUS_NETZ;
        ModusButtonsAbgleichen();
        modDrucken::BereichAbbrechen();
        modDrucken::DruckBereicheAnzeigen(false);
    }
    StatusAnzeigen();
    pbNetz->shpPrintSel.Sichtbar = false;
    pbNetz->update();
    NetzZeichnen();
}

void ctlNetz::fpDruckVerwaltung_Click()
{
    modDrucken::BereichAbbrechen();
    if (auto frm = kxpgrid::ErzeugeFenster<IfrmVerwaltungDruckBereiche>(this)) {
        frm->Init(this);
        frm->ZeigeModal();
    }
    NetzZeichnen();
}

void ctlNetz::fpbToolTip_Click()
{
    const double t = m_dblTwipsProPixel;
    const double innenHoehe = Tw(height());
    const double statusHoehe = Tw(statBar->height());
    const double panelHoehe = 1775;
    if (fpbToolTip->CellValue(0)) {
        lngSichtHoehe = static_cast<qint32>(kxp::Round((kxp::Round(innenHoehe - statusHoehe - panelHoehe) + 50) / t));
        picToolTip->show();
        AktualisiereTooltip();
    } else {
        lngSichtHoehe = static_cast<qint32>(kxp::Round((innenHoehe - statusHoehe) / t));
        picToolTip->hide();
    }
    NetzZeichnen();
}
