// Editor control: pointer input, hit testing and the selection.
#include "ctlNetz.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modDrucken.h"
#include "modRunden.h"

#include <cmath>

namespace {
bool IstKnoten(qint32 k)
{
    return k == KlassenID::Netzeinspeisung || k == KlassenID::Verbraucher || k == KlassenID::Verteilung ||
           k == KlassenID::Zweig;
}
clsNetzElementPtr Zeiger(clsNetzElement *o) { return o ? o->shared_from_this() : nullptr; }
} // namespace

void ctlNetz::AuswahlAnPosition(qint32 x, qint32 y)
{
    if (!oNetz)
        return;
    // 1.-2.
    qint32 links = 0, oben = 0, w = 0, h = 0;
    oNetz->GetDrawParam(links, oben, w, h);
    const qint32 id = oNetz->GetObjectIDByPos(static_cast<float>(links + x), static_cast<float>(oben + y), lngSelZusatz);
    // 3. A miss keeps selection and frame.
    if (id < 0)
        return;
    // 4.
    lngSelID = id;
    oSelObjekt = Zeiger(oNetz->GetObjectByID(id, true));
    if (!oSelObjekt)
        return;
    intSelClassID = oSelObjekt->ClassID();
    oSelObjekt->Get_Position(sngSelX, sngSelY, lngSelZusatz);
    // 5.-6. A device inside a branch selects its branch at the device's position.
    if (!IstKnoten(intSelClassID)) {
        lngSelID = oSelObjekt->ZweigID();
        if (lngSelID == -1)
            return;
        clsNetzElementPtr zweig = Zeiger(oNetz->GetObjectByID(lngSelID, true));
        if (!zweig)
            return;
        oSelObjekt = zweig;
        oSelObjekt->IsGridPosition(sngSelX, sngSelY, lngSelZusatz);
        intSelClassID = oSelObjekt->ClassID();
    }
    // 7.
    pbNetz->update();
    AuswahlRahmenSetzen(sngSelX - links, sngSelY - oben);
}

void ctlNetz::SelectObject(qint32 lngID, qint32 lngZusatz)
{
    if (lngID < 0) {
        pbNetz->shpRect.Sichtbar = false;
        pbNetz->update();
    } else if (oNetz) {
        lngSelID = lngID;
        oSelObjekt = Zeiger(oNetz->GetObjectByID(lngID, true));
        lngSelZusatz = lngZusatz;
        if (oSelObjekt) {
            intSelClassID = oSelObjekt->ClassID();
            oSelObjekt->Get_Position(sngSelX, sngSelY, lngSelZusatz);
            qint32 links = 0, oben = 0, w = 0, h = 0;
            oNetz->GetDrawParam(links, oben, w, h);
            pbNetz->update();
            AuswahlRahmenSetzen(sngSelX - links, sngSelY - oben);
        }
    }
    CheckHelioxImportEnabled();
}

void ctlNetz::GetSelectObject(qint32 &lngID, qint32 &lngZusatz) const
{
    lngID = lngSelID;
    lngZusatz = lngSelZusatz;
}

void ctlNetz::AuswahlRahmenSetzen(float x, float y)
{
    const qint32 seite = (oNetz ? oNetz->RectL() : 60) + 6;
    pbNetz->shpRect.Sichtbar = true;
    pbNetz->shpRect.Rahmen = QRect(static_cast<int>(kxp::Round(x - 3)), static_cast<int>(kxp::Round(y - 3)), seite, seite);
    pbNetz->update();
}

bool ctlNetz::HoverAnPosition(float x, float y)
{
    if (!oNetz)
        return false;
    qint32 links = 0, oben = 0, w = 0, h = 0;
    oNetz->GetDrawParam(links, oben, w, h);
    clsNetzElement *o = oNetz->GetObjectByPos(x + links, y + oben, udtHover.lngHoverZusatz);
    udtHover.oHoverObjekt = Zeiger(o);
    if (!o)
        return false;
    udtHover.intHoverClassID = o->ClassID();
    return true;
}

void ctlNetz::PositionInRaster(float x, float y, qint32 &lngZeile, qint32 &lngSpalte)
{
    lngZeile = 0;
    lngSpalte = 0;
    if (!oNetz)
        return;
    qint32 links = 0, oben = 0, w = 0, h = 0;
    oNetz->GetDrawParam(links, oben, w, h);
    const qint32 zelle = oNetz->RectL();
    if (zelle <= 0)
        return;
    const double xr = kxp::Round(x), yr = kxp::Round(y);
    lngSpalte = static_cast<qint32>(std::floor((links + xr) / zelle));
    lngZeile = static_cast<qint32>(std::floor((oben + yr) / zelle));
}

void ctlNetz::CheckHelioxImportEnabled()
{
    bool wert = false;
    if (intSelClassID == KlassenID::Verteilung)
        if (auto *v = dynamic_cast<clsVerteilung *>(oSelObjekt.get()))
            wert = v->AbgangFrei(lngSelZusatz);
    if (m_host)
        m_host->HelioxImportEnabled(wert);
}

void ctlNetz::pbNetz_MouseDown(int Button, int, float X, float Y)
{
    switch (intModus) {
    case MODUS_NETZ:
        AuswahlAnPosition(static_cast<qint32>(kxp::Round(X)), static_cast<qint32>(kxp::Round(Y)));
        if (Button == 2)
            KontextMenue();
        CheckHelioxImportEnabled();
        break;
    case MODUS_DRUCK:
        if (Button == 1) {
            qint32 zeile = 0, spalte = 0;
            PositionInRaster(X, Y, zeile, spalte);
            pbNetz->shpPrintSel.Sichtbar = false;
            pbNetz->update();
            int bereich = -1;
            modDrucken::BereichEckpunktSetzen(zeile, spalte, bereich);
            NetzZeichnen();
            GummibandZeigen(true, X, Y);
        } else if (Button == 2) {
            DruckbereichMenue();
        }
        break;
    case MODUS_VERTEILERPLAN:
        AuswahlAnPosition(static_cast<qint32>(kxp::Round(X)), static_cast<qint32>(kxp::Round(Y)));
        if (Button == 2 && lngSelID > 0 &&
            (intSelClassID == KlassenID::Verbraucher || intSelClassID == KlassenID::Verteilung ||
             intSelClassID == KlassenID::Zweig))
            VerteilerplanMenue();
        break;
    default:
        break;
    }
}

void ctlNetz::pbNetz_DblClick()
{
    if (lngSelID <= 0 || !oNetz)
        return;
    if (intModus == MODUS_NETZ) {
        switch (intSelClassID) {
        case KlassenID::Netzeinspeisung:
            mnuNetzeinspeisungBearbeiten_Click();
            break;
        case KlassenID::Verbraucher:
            mnuVerbraucherBearbeiten_Click();
            break;
        case KlassenID::Verteilung:
            mnuAbgangBearbeiten_Click();
            break;
        case KlassenID::Zweig:
            fpbMenu_Click(1);
            break;
        default:
            break;
        }
        return;
    }
    if (intModus != MODUS_VERTEILERPLAN || intSelClassID == KlassenID::Netzeinspeisung)
        return;
    // Toggles the selected element's assignment to the current board plan.
    clsVerteilerplan *plan = oNetz->VP_Aktuell();
    if (!plan)
        return;
    clsNetzElement *ziel = oSelObjekt.get();
    if (!ziel)
        return;
    bool blnZweig = false;
    if (ziel->ClassID() == KlassenID::Zweig) {
        std::vector<qint32> geraete;
        ziel->Get_ZweigObjects(geraete);
        blnZweig = true;
        const size_t pos = static_cast<size_t>(lngSelZusatz);
        if (lngSelZusatz >= 1 && pos <= geraete.size() && geraete[pos - 1] > 0) {
            if (auto *kabel = dynamic_cast<clsLeitung *>(oNetz->GetObjectByID(geraete[pos - 1], false));
                kabel && kabel->Get_Laenge() > 0) {
                ziel = kabel;
                blnZweig = false;
            }
        }
    }
    if (ziel->ClassID() == KlassenID::Verbraucher) {
        auto *last = dynamic_cast<clsVerbraucher *>(ziel);
        if (last && !last->Get_Verteilerplan())
            return;
    }
    const PlanStand vorher = PlanZuordnungen();
    const bool blnAufnehmen = ziel->VerteilerplanID() != plan->ID();
    ziel->VerteilerplanID(blnAufnehmen ? plan->ID() : -1);
    if (blnZweig)
        if (auto *zweig = dynamic_cast<clsZweig *>(ziel))
            zweig->Set_VerteilerplanID_Zweigobjekte();
    if (blnAufnehmen ? !AufnahmeZulassen({ziel->ID()}, vorher) : !EntnahmeZulassen({ziel->ID()}, vorher)) {
        oNetz->ResetSelection();
        NetzZeichnen();
        return;
    }
    blnChanged = true;
    plan->InitSelection();
    oNetz->ResetSelection();
    NetzZeichnen();
}

void ctlNetz::pbNetz_MouseMove(int, int, float X, float Y)
{
    // 1. Moves less than 10 ms after the previous one are skipped.
    const quint32 jetzt = m_uhr();
    const qint64 abstand = static_cast<qint32>(jetzt - lngLetzteMausZeit);
    lngLetzteMausZeit = jetzt;
    if (abstand < 10)
        return;
    // 2. Hover information while the information panel is shown.
    if (picToolTip->isVisibleTo(this)) {
        HoverGridLeeren();
        HoverAusAuswahl(udtHover);
        if (HoverAnPosition(X, Y))
            HoverGridFuellen();
    }
    // 3. Rubber band and hint in print-area mode, once per whole pixel.
    if (intModus == MODUS_DRUCK &&
        (std::floor(X) != std::floor(sngDruckLetztX) || std::floor(Y) != std::floor(sngDruckLetztY))) {
        GummibandZeigen(true, X, Y);
        StatusText2(modDrucken::BereichHinweisText());
        sngDruckLetztX = X;
        sngDruckLetztY = Y;
    }
}
