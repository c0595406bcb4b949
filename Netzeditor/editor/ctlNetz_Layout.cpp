// Editor control: layout of the tool panel, its multi-cell buttons, the information panel, the
// drawing area and the scroll bars. Computed in twips, placed in pixels.
#include "ctlNetz.h"
#include "modBilder.h"
#include "modFPButton.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QScrollBar>
#include <QStatusBar>

namespace {
double R(double x) { return kxp::Round(x); }
} // namespace

qint32 ctlNetz::Px(double dblTwips) const { return static_cast<qint32>(R(dblTwips / m_dblTwipsProPixel)); }

void ctlNetz::KnopfEinrichten(kxp::fpBtn &btn, qint32 lngTopPx, qint32 lngHoehePx, short intSpalten, short intZeilen,
                              const std::vector<std::pair<int, QString>> &zellen)
{
    btn.setGeometry(0, lngTopPx, 130, lngHoehePx);
    kxp::FPBtnCellConfig(btn, intSpalten, intZeilen, false, kxp::FarbeButtonFace());
    for (size_t i = 0; i < zellen.size(); ++i) {
        const int zelle = static_cast<int>(i);
        btn.SetCellPicture(zelle, kxpgrid::LadeBild(zellen[i].first));
        btn.SetCellText(zelle, QString());
        btn.SetCellHint(zelle, zellen[i].second);
    }
}

void ctlNetz::PositionierungControls()
{
    // 1. Below 300 x 300 px nothing moves.
    if (width() < 300 || height() < 300)
        return;
    const double innenBreite = Tw(width());
    const double innenHoehe = Tw(height());
    const double statusHoehe = Tw(statBar->height());
    statBar->setGeometry(0, height() - statBar->height(), width(), statBar->height());

    // 2. Tool panel.
    pbMenu->setGeometry(1, 0, 134, Px(innenHoehe - statusHoehe));

    // 3. Buttons, each top from the ones placed before it.
    KnopfEinrichten(*fpbMenu, 0, 135, 2, 3,
                    {{164, QStringLiteral("Zweig bearbeiten")},
                     {141, QStringLiteral("Netzelement bearbeiten")},
                     {111, QStringLiteral("Abgang hinzufügen")},
                     {127, QStringLiteral("Teilnetz löschen")},
                     {128, QStringLiteral("Verbraucher anschließen")},
                     {130, QStringLiteral("Zweig anschließen")}});
    KnopfEinrichten(*fpbVPMenu, 0, 90, 2, 2,
                    {{177, QStringLiteral("Verteiler-Aufbauplan anzeigen/bearbeiten")},
                     {171, QStringLiteral("Verteiler-Stromlaufplan anzeigen/bearbeiten")},
                     {169, QStringLiteral("markierte Elemente in den Verteilerplan übernehmen")},
                     {127, QStringLiteral("markierte Elemente aus dem Verteilerplan entfernen")}});
    const qint32 zoomTop = fpbMenu->y() + fpbMenu->height() + 20;
    KnopfEinrichten(*fpbZoom, zoomTop, 135, 2, 3,
                    {{122, QStringLiteral("Spannungseinstellung")},
                     {137, QStringLiteral("Speichern")},
                     {159, QStringLiteral("Prüfung")},
                     {112, QStringLiteral("Berechnung")},
                     {167, QStringLiteral("Betriebsmittelkennzeichen prüfen")},
                     {168, QStringLiteral("Betriebsmittelkennzeichen neu vergeben")}});
    const qint32 druckTop = fpbZoom->y() + fpbZoom->height() + 5;
    KnopfEinrichten(*fpDruckMode, druckTop, 45, 1, 1, {{165, QStringLiteral("Druckmodus")}});
    const qint32 verwaltungTop = fpDruckMode->y() + fpDruckMode->height();
    KnopfEinrichten(*fpDruckVerwaltung, verwaltungTop, 45, 1, 1,
                    {{166, QStringLiteral("Verwaltung der Druckbereiche / Drucken")}});
    const qint32 vpTop = fpDruckVerwaltung->y() + fpDruckVerwaltung->height() + 5;
    KnopfEinrichten(*fpVerteilerplan, vpTop, 45, 1, 1, {{170, QStringLiteral("Verteilerplan")}});

    // 4. The check display is only placed; its cells follow the plan's network system.
    const qint32 pruefTop = fpDruckVerwaltung->y() + fpDruckVerwaltung->height() + 65;
    fpPruefung->setGeometry(0, pruefTop, 130, 90);

    // 5. Result labels: five cells, the sixth switched off.
    KnopfEinrichten(*fpBerechnung, pruefTop, 135, 2, 3,
                    {{125, QStringLiteral("Spannungen anzeigen")},
                     {126, QStringLiteral("Ströme anzeigen")},
                     {132, QStringLiteral("Wirkleistungen anzeigen")},
                     {115, QStringLiteral("Blindleistungen anzeigen")},
                     {106, QStringLiteral("Spannungsfall in % bezogen auf Einspeisung")}});
    fpBerechnung->SetCellEnabled(5, false);

    // 6. Left edge of the drawing area.
    const qint32 d = pbMenu->x() + pbMenu->width() + 1;

    // 7. Information panel (its top follows the main window's outer height).
    const double panelHoehe = 1775;
    const double hauptHoehe = Host() ? Host()->Hoehe() : Tw(window()->frameGeometry().height());
    const double panelTop = hauptHoehe - statusHoehe - panelHoehe - 700;
    const double panelLinks = Tw(pbMenu->width()) + 50;

    // 8. Visible part of the drawing area.
    if (fpbToolTip->CellValue(0))
        lngSichtHoehe = static_cast<qint32>(R(R(innenHoehe - statusHoehe - panelHoehe) / m_dblTwipsProPixel +
                                              50 / m_dblTwipsProPixel));
    else
        lngSichtHoehe = static_cast<qint32>(R((innenHoehe - statusHoehe) / m_dblTwipsProPixel));
    lngSichtBreite = static_cast<qint32>(R((innenBreite - Tw(d)) / m_dblTwipsProPixel));

    // 9. Drawing area.
    m_lngBildHoehePx = Px(R(innenHoehe - statusHoehe));
    pbNetz->setGeometry(d, 0, lngSichtBreite, m_lngBildHoehePx);

    // 10.
    picToolTip->setGeometry(Px(panelLinks), Px(panelTop), Px(Tw(pbNetz->width()) - 5), Px(panelHoehe));

    // 11. Information-panel toggle at the bottom of the tool panel.
    KnopfEinrichten(*fpbToolTip, pbMenu->height() - 45, 45, 1, 1, {{103, QStringLiteral("Infofenster ein-/ausblenden")}});

    // 12.
    if (oNetz)
        NetzZeichnen();

    // 13. Scroll bars.
    VScroll->setMinimum(0);
    HScroll->setMinimum(0);
    VScroll->move(d + pbNetz->width() - VScroll->width(), 0);
    HScroll->move(d, Px(Tw(lngSichtHoehe) - Tw(HScroll->height())));
}

void ctlNetz::resizeEvent(QResizeEvent *)
{
    // The status bar is docked at the bottom in every size.
    statBar->setGeometry(0, height() - statBar->height(), width(), statBar->height());
}
