#pragma once
// Fixture of the editor-command tests: the real control with its menus read and answered by the
// test instead of shown, a recording main window, the message service scripted and small networks
// of the real element classes.
#include "../diagramm/BeispielNetze.h"
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "ctlNetz.h"
#include "modDrucken.h"
#include "modFPButton.h"
#include "testsupport.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace befehltest {

// The main window as the control sees it: records what the control asks of it.
struct Hauptfenster : IHauptfenster {
    QString name = QStringLiteral("Anlage Nord");
    int speichern = 0, vpMenueAufbau = 0;
    std::vector<std::pair<bool, bool>> gewerbe;
    bool vpMenue = false, projektMenue = true;
    qint32 Hoehe() const override { return 9000; }
    QString AnlagenBezeichnung() const override { return name; }
    void AnlagenplanSpeichern() override { ++speichern; }
    void Anlage_GewerbeVersion(bool c, bool w) override
    {
        gewerbe.emplace_back(c, w);
        kxpgrid::SetzeGewerbebau(w);
    }
    void InitVerteilerplanMenu() override { ++vpMenueAufbau; }
    void VerteilerplanMenuSichtbar(bool b) override { vpMenue = b; }
    void ProjektMenuSichtbar(bool b) override { projektMenue = b; }
    void ZoomChange(qint32) override {}
    void HelioxImportEnabled(bool) override {}
    void Beenden() override {}
};

// One item of a shown menu as the planner sees it.
struct Punkt {
    QString text;
    bool an = false;
    bool sichtbar = false;
};

// The control with its state opened to the tests; a pop-up menu is read, pictured and answered by
// the test instead of being shown.
class Kontrolle : public ctlNetz {
public:
    using ctlNetz::ctlNetz;
    using ctlNetz::AuswahlImMarkiertenTeilnetz;
    using ctlNetz::blnChanged;
    using ctlNetz::blnStatusAktuell;
    using ctlNetz::fpBerechnung;
    using ctlNetz::fpBerechnung_Click;
    using ctlNetz::fpbMenu;
    using ctlNetz::fpbMenu_Click;
    using ctlNetz::fpbToolTip;
    using ctlNetz::fpbVPMenu;
    using ctlNetz::fpbVPMenu_Click;
    using ctlNetz::fpbZoom;
    using ctlNetz::fpbZoom_Click;
    using ctlNetz::fpDruckMode;
    using ctlNetz::fpDruckMode_Click;
    using ctlNetz::mnuCADAlles_Click;
    using ctlNetz::DruckbereichMenue;
    using ctlNetz::EditZweigObject;
    using ctlNetz::fpDruckVerwaltung;
    using ctlNetz::fpPruefung;
    using ctlNetz::fpPruefung_Click;
    using ctlNetz::fpVerteilerplan;
    using ctlNetz::fpVerteilerplan_Click;
    using ctlNetz::intErgebnisModus;
    using ctlNetz::intModus;
    using ctlNetz::intSelClassID;
    using ctlNetz::intSuchzweck;
    using ctlNetz::KontextMenue;
    using ctlNetz::lngMarkiertID;
    using ctlNetz::lngSelID;
    using ctlNetz::lngSelZusatz;
    using ctlNetz::mnuAbgangAdd_Click;
    using ctlNetz::mnuAbgangBearbeiten_Click;
    using ctlNetz::mnuAbgangVerbraucherAdd_Click;
    using ctlNetz::mnuAbgangZweigAdd_Click;
    using ctlNetz::mnuNetzeinspeisungBearbeiten_Click;
    using ctlNetz::mnuVerbraucherBearbeiten_Click;
    using ctlNetz::mnuVerbraucherDel_Click;
    using ctlNetz::mnuVPMarkieren_Click;
    using ctlNetz::mnuVPUmgebung_Click;
    using ctlNetz::mnuZweigBearbeiten_Click;
    using ctlNetz::oTeilnetzBuffer;
    using ctlNetz::pbNetz;
    using ctlNetz::pbNetz_DblClick;
    using ctlNetz::TeilnetzEinfuegen;
    using ctlNetz::TeilnetzInPuffer;
    using ctlNetz::TeilnetzKopieren;
    using ctlNetz::TeilnetzLoeschen;
    using ctlNetz::TeilnetzMarkieren;
    using ctlNetz::ZweigLoeschen;

    // What the last shown menu offered, in display order (separators left out).
    std::vector<Punkt> menue;
    // Caption of the item the test chooses in the next menu; empty: the menu is closed.
    QString waehle;
    // File name of a picture of the next menu; empty: none.
    QString bild;
    bool aktivWaehrendKabel = true;

    const Punkt *Eintrag(const QString &text) const
    {
        for (const Punkt &p : menue)
            if (p.text == text)
                return &p;
        return nullptr;
    }
    // The items a planner can choose, in order.
    QStringList Waehlbar() const
    {
        QStringList l;
        for (const Punkt &p : menue)
            if (p.an && p.sichtbar)
                l << p.text;
        return l;
    }

protected:
    void MenueZeigen(QMenu &mnu) override
    {
        menue.clear();
        for (QAction *a : mnu.actions())
            if (!a->isSeparator())
                menue.push_back({a->text(), a->isEnabled(), a->isVisible()});
        if (!bild.isEmpty()) {
            mnu.popup(QPoint(0, 0));
            mnu.grab().save(kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, bild));
            mnu.hide();
            bild.clear();
        }
        const QString w = std::exchange(waehle, QString());
        for (QAction *a : mnu.actions())
            if (!w.isEmpty() && a->text() == w)
                a->trigger();
    }
};

class BefehlTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::FehlerProtokoll fehler;
    Hauptfenster host;
    std::unique_ptr<Kontrolle> ctl;

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&fehler);
        kxpgrid::SetzeGewerbebau(false);
        kxpgrid::SetzeAktuelleProjektID(7); // the open plan's record
        ctl = std::make_unique<Kontrolle>(&host);
        ctl->TwipsProPixel(15);
        ctl->resize(900, 650);
        ctl->show();
        ctl->PositionierungControls();
        ctl->Init(true);
        meldungen.Anfragen.clear();
    }
    void TearDown() override
    {
        ctl.reset();
        kxpgrid::SetzeErrPtnr(nullptr);
        kxpgrid::SetzeStatusAktuell(0);
        kxpgrid::SetzeGewerbebau(false);
        kxpgrid::SetzeAktuelleProjektID(0);
        modDrucken::DruckBereicheAnzeigen(false);
        modDrucken::InitDruckBereiche();
    }

    clsNetz &N() { return *ctl->Netz(); }
    beispiel::Bauer B() { return beispiel::Bauer(N()); }
    clsNetzElement &E(qint32 id) { return *N().GetObjectByID(id, false); }
    clsVerteilung &V(qint32 id) { return dynamic_cast<clsVerteilung &>(E(id)); }
    bool Da(qint32 id) { return N().GetObjectByID(id, false) != nullptr; }
    // Element at output k of board v (-1 free).
    qint32 Am(qint32 v, qint32 k)
    {
        qint32 id = -1;
        V(v).Get_ConnectionAbgang(k, id);
        return id;
    }
    // Feeding element and its output.
    std::pair<qint32, qint32> Oben(qint32 id)
    {
        qint32 o = -1, k = 0;
        E(id).Get_ConnectionIN(o, k);
        return {o, k};
    }
    // Selects an element (for a board: its output k) as a click would.
    void Waehle(qint32 id, qint32 zusatz = 1)
    {
        ctl->SelectObject(id, zusatz);
        ctl->lngSelZusatz = zusatz;
        ctl->NetzZeichnen();
    }
    // Opens the context menu of the selection and chooses an item (empty: only reads it).
    void Menue(const QString &punkt = QString(), const QString &bild = QString())
    {
        ctl->waehle = punkt;
        ctl->bild = bild;
        ctl->KontextMenue();
    }
    QStringList Texte() const { return meldungen.Texte(); }
    // Pixel point in the drawing area at the middle of the element's cell (a board: its output row).
    QPoint Mitte(qint32 id, qint32 zusatz = 1)
    {
        float x = 0, y = 0;
        E(id).Get_Position(x, y, zusatz);
        qint32 l = 0, t = 0, w = 0, h = 0;
        N().GetDrawParam(l, t, w, h);
        const qint32 c = N().RectL();
        return QPoint(static_cast<int>(x) - l + c / 2, static_cast<int>(y) - t + c / 2);
    }
    // A click with the mouse on a cell of a tool button.
    void Zelle(kxp::fpBtn *btn, int zelle) { QTest::mouseClick(btn, Qt::LeftButton, {}, btn->Cell(zelle).center()); }
    void Bild(const QString &name) { ctl->grab().save(KXP_AUSGABE(name)); }
};

} // namespace befehltest
