#pragma once
// Fixture of the information-panel tests: the editor control (15 twips per pixel, German locale
// from the test entry) with its panel shown, its grids and measure command opened to the tests.
#include "../editor/EditorFixture.h"
#include "../support/KontextWaechter.h"
#include "clsInfoTabelle.h"
#include "modStatusTexte.h"
#include "modToolTipModul.h"

#include <QFont>

namespace infotest {

class InfoPruefling : public edtest::Pruefling {
public:
    using edtest::Pruefling::Pruefling;
    using ctlNetz::grdDeckblatt;
    using ctlNetz::grdInfo;
    using ctlNetz::fpbZoom_Click;
    using ctlNetz::MessenBefehl;
    using ctlNetz::ofrmMessen;
    using ctlNetz::oSelObjekt;
};

// One cell's text and colour value.
struct Zelle {
    int r, c;
    QString text;
    qint32 farbe = kxpgrid::FARBE_SCHWARZ;
};

// The whole grid as rows of "caption | value | caption | value", for readable failures.
inline QStringList Inhalt(const kxpgrid::clsInfoTabelle &g)
{
    QStringList zeilen;
    for (int r = 0; r < g.Rows(); ++r) {
        QStringList z;
        for (int c = 0; c < g.Cols(); ++c)
            z << g.TextMatrix(r, c);
        zeilen << z.join(QStringLiteral(" | "));
    }
    return zeilen;
}

class InfoTest : public ::testing::Test {
public:
    kxp::SkriptMeldungen meldungen;
    edtest::HostFake host;
    std::unique_ptr<InfoPruefling> ctl;
    kxptest::KontextWaechter waechter;

    void SetUp() override
    {
        ctl = std::make_unique<InfoPruefling>(&host);
        ctl->TwipsProPixel(15);
        ctl->resize(1000, 700);
        ctl->show();
        ctl->PositionierungControls();
        ctl->Init(true);
        ctl->picToolTip->show();
    }
    void TearDown() override
    {
        ctl.reset();
        modToolTipModul::StringtabelleVerwenden(true);
        modDrucken::InitDruckBereiche();
    }
    clsNetz &N() { return *ctl->Netz(); }
    kxpgrid::clsInfoTabelle &G() { return *ctl->grdInfo; }
    void Bild(const QString &name) { ctl->grab().save(KXP_AUSGABE(name)); }
};

} // namespace infotest
