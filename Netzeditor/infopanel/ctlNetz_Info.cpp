// Editor control: the information panel (cover-sheet grid and hover grid) and the measure command.
#include "FensterRegister.h"
#include "Meldung.h"
#include "clsInfoTabelle.h"
#include "ctlNetz.h"
#include "modStatusTexte.h"
#include "modToolTipModul.h"

void ctlNetz::GridsEinrichten()
{
    if (!grdDeckblatt) {
        grdDeckblatt = new kxpgrid::clsInfoTabelle(picToolTip, TwipsProPixel());
        grdInfo = new kxpgrid::clsInfoTabelle(picToolTip, TwipsProPixel());
    }
    grdDeckblatt->TwipsProPixel(TwipsProPixel());
    grdInfo->TwipsProPixel(TwipsProPixel());
    modToolTipModul::DeckblattGridEinrichten(*grdDeckblatt);
    modToolTipModul::InfoGridEinrichten(*grdInfo, Tw(picToolTip->width()), Tw(picToolTip->height()),
                                        grdDeckblatt->Left() + grdDeckblatt->Width(), grdDeckblatt->Top());
}

void ctlNetz::HoverGridLeeren()
{
    if (!grdInfo)
        return;
    qint32 sel = 0;
    modToolTipModul::FuelleNameStatus(*grdInfo, QString(), kxp::StatusCode::OhneText, sel);
    modToolTipModul::BeschriftungLoeschen(*grdInfo);
    modToolTipModul::WerteLeeren(*grdInfo);
}

void ctlNetz::HoverGridFuellen()
{
    if (!grdInfo)
        return;
    // A fill that fails part-way ends silently: the grid keeps what was written until then.
    try {
        modToolTipModul::FuelleToolTip(*grdInfo, udtHover);
    } catch (...) {
    }
}

void ctlNetz::AktualisiereTooltip()
{
    if (grdDeckblatt)
        modToolTipModul::FuelleDeckblattDaten(*grdDeckblatt);
}

void ctlNetz::MessenBefehl()
{
    // 1.-2.
    if (lngSelID <= 0)
        return;
    if (intSelClassID != KlassenID::Verteilung && intSelClassID != KlassenID::Verbraucher) {
        kxp::MsgBox(QStringLiteral("Wählen Sie zunächst eine Verteilung oder einen Verbraucher aus!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, QStringLiteral("Hinweis"));
        return;
    }
    if (!oSelObjekt)
        kxp::RaiseObjektFehlt(QStringLiteral("ctlNetz"), QStringLiteral("Auswahl"));
    // Values are shown only when they are the results of the plan as it stands (as the result
    // buttons show their labels): not before a calculation, after a change, or after a failed run.
    if (!blnStatusAktuell)
        return;
    // 3. Per conductor, 0 = N, 1..3 = L1..L3.
    IfrmMessen::Werte ure{}, uim{}, ire{}, iim{};
    for (short k = 0; k < 4; ++k) {
        const size_t i = static_cast<size_t>(k);
        oSelObjekt->Get_U(k, ure[i], uim[i]);
        oSelObjekt->Get_I(k, ire[i], iim[i]);
    }
    // 4. One window for the life of the control.
    if (!ofrmMessen) {
        ofrmMessen = kxpgrid::ErzeugeFenster<IfrmMessen>(this);
        if (!ofrmMessen)
            return;
    }
    // 5.-6.
    ofrmMessen->Init(ure, uim, ire, iim);
    ofrmMessen->Zeigen();
}
