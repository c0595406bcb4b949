#pragma once
// Fixture of the editor-control tests: a recording main window, the control with its commands
// recorded, the message service scripted, 15 twips per pixel.
#include "../diagramm/BeispielNetze.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "ctlNetz.h"
#include "modDrucken.h"
#include "modFPButton.h"
#include "testsupport.h"

#include <QLabel>
#include <QScrollBar>
#include <QStatusBar>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace edtest {

// The main window as the control sees it: records every event.
struct HostFake : IHauptfenster {
    qint32 hoehe = 9000;
    std::vector<qint32> zoom;
    std::vector<bool> heliox;
    qint32 Hoehe() const override { return hoehe; }
    QString AnlagenBezeichnung() const override { return QStringLiteral("Test"); }
    void AnlagenplanSpeichern() override {}
    void Anlage_GewerbeVersion(bool, bool) override {}
    void InitVerteilerplanMenu() override {}
    void VerteilerplanMenuSichtbar(bool) override {}
    void ProjektMenuSichtbar(bool) override {}
    void ZoomChange(qint32 lngZoom) override { zoom.push_back(lngZoom); }
    void HelioxImportEnabled(bool blnValue) override { heliox.push_back(blnValue); }
    void Beenden() override {}
};

// The control with its state opened to the tests and the commands of the other editor parts
// recorded.
class Pruefling : public ctlNetz {
public:
    using ctlNetz::ctlNetz;
    using ctlNetz::aoTeilnetz;
    using ctlNetz::AuswahlAnPosition;
    using ctlNetz::fpBerechnung;
    using ctlNetz::fpbMenu;
    using ctlNetz::fpbToolTip;
    using ctlNetz::fpbVPMenu;
    using ctlNetz::fpbZoom;
    using ctlNetz::fpDruckMode;
    using ctlNetz::fpDruckVerwaltung;
    using ctlNetz::fpPruefung;
    using ctlNetz::fpVerteilerplan;
    using ctlNetz::HoverAnPosition;
    using ctlNetz::HScroll;
    using ctlNetz::intErgebnisModus;
    using ctlNetz::intModus;
    using ctlNetz::intSelClassID;
    using ctlNetz::intSuchzweck;
    using ctlNetz::lngGefundenID;
    using ctlNetz::lngMarkiertID;
    using ctlNetz::lngSelID;
    using ctlNetz::lngSelZusatz;
    using ctlNetz::lngSichtBreite;
    using ctlNetz::lngSichtHoehe;
    using ctlNetz::m_uhr;
    using ctlNetz::pbMenu;
    using ctlNetz::pbNetz;
    using ctlNetz::picToolTip;
    using ctlNetz::sngSelX;
    using ctlNetz::sngSelY;
    using ctlNetz::StatusAnzeigen;
    using ctlNetz::StatusText1;
    using ctlNetz::StatusText2;
    using ctlNetz::statBar;
    using ctlNetz::Suche;
    using ctlNetz::udtHover;
    using ctlNetz::VScroll;

    int kontextMenue = 0, druckMenue = 0, vpMenue = 0, puffer = 0;
    bool menueFehler = false; // the context-menu command fails
    int pufferElemente = -1; // elements of the network when the buffer was filled
    std::vector<qint32> zweigBefehle;

protected:
    void KontextMenue() override
    {
        ++kontextMenue;
        if (menueFehler)
            kxp::Raise(5, QStringLiteral("Test"), QStringLiteral("Menü kaputt"));
    }
    void DruckbereichMenue() override { ++druckMenue; }
    void VerteilerplanMenue() override { ++vpMenue; }
    void TeilnetzInPuffer() override
    {
        ++puffer;
        pufferElemente = Netz()->colObjects.Count();
    }
    void fpbMenu_Click(qint32 zelle) override { zweigBefehle.push_back(zelle); }
};

class EditorTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    HostFake host;
    std::unique_ptr<Pruefling> ctl;
    int zeichnungen = 0; // DrawNet passes (the network raises NetDraw at the end of each)

    // Control of w x h pixels at 15 twips per pixel, laid out, with a new plan.
    void Aufbauen(int w = 800, int h = 600)
    {
        ctl = std::make_unique<Pruefling>(&host);
        ctl->TwipsProPixel(15);
        ctl->resize(w, h);
        ctl->show();
        ctl->PositionierungControls();
        ctl->Init(true);
        ctl->Netz()->NetDraw.Verbinde([this] { ++zeichnungen; });
        host.zoom.clear();
        host.heliox.clear();
    }
    void SetUp() override { Aufbauen(); }
    void TearDown() override
    {
        ctl.reset();
        kxpgrid::SetzeStatusAktuell(0);
        modDrucken::DruckBereicheAnzeigen(false);
        modDrucken::InitDruckBereiche();
    }

    clsNetz &N() { return *ctl->Netz(); }
    // Pixel point in the drawing area at the middle of the element's cell (for a branch: of the
    // device at that position).
    QPoint Mitte(qint32 id, qint32 zusatz = 1)
    {
        float x = 0, y = 0;
        N().GetObjectByID(id, false)->Get_Position(x, y, zusatz);
        qint32 l = 0, t = 0, w = 0, h = 0;
        N().GetDrawParam(l, t, w, h);
        const qint32 c = N().RectL();
        return QPoint(static_cast<int>(x) - l + c / 2, static_cast<int>(y) - t + c / 2);
    }
    void Klick(QPoint p, Qt::MouseButton b = Qt::LeftButton) { QTest::mouseClick(ctl->pbNetz, b, {}, p); }
    void Bild(const QString &name) { ctl->grab().save(KXP_AUSGABE(name)); }
};

} // namespace edtest
