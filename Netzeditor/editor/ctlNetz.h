#pragma once
// The network editor control: the area of the main window in which the planner sees and edits the
// radial network diagram of the open plan. It owns the plan's network, draws the diagram through
// an off-screen image, offers zoom, scrolling, selection and the tool panel, and keeps the editor
// state. The main window reaches it through IctlNetz and receives its events through IHauptfenster.
#include "IHauptfenster.h"
#include "IfrmMessen.h"
#include "IctlNetz.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4_export.h"
#include "clsNetz.h"
#include "modAPIDeclare.h"

#include <QImage>
#include <QRect>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QLabel;
class QMenu;
class QScrollBar;
class QStatusBar;
class clsTeilnetzBuffer;
namespace kxp {
class fpBtn;
}
namespace kxpgrid {
class clsInfoTabelle;
}

// Purposes of the control's tree walks.
enum SuchZweck : qint32 {
    SUCHE_KEINE = 0,
    SUCHE_MARKIEREN = 1,
    SUCHE_SAMMELN = 6,
    SUCHE_UMGEBUNG_MARKIEREN = 7,
    SUCHE_UMGEBUNG_OBEN = 8,
    SUCHE_BMK = 9,
};

// Editor states (intModus).
enum EditorModus : qint32 {
    MODUS_NETZ = 0,
    MODUS_LADEN = 4,
    MODUS_DRUCK = 5,
    MODUS_VERTEILERPLAN = 6,
};

// The element under the pointer; the same six items as the selection, in the same order.
struct udtHoverRecord {
    float sngHoverX = -1000;
    float sngHoverY = -1000;
    qint32 lngHoverID = -1;
    clsNetzElementPtr oHoverObjekt;
    qint32 intHoverClassID = -1;
    qint32 lngHoverZusatz = 0;
};

// The drawing area: shows the diagram image and, over it, the selection frame and the print-area
// rubber band (both drawn in XOR mode). Its mouse events go to the control.
class KXPGRID4_EXPORT clsBildFlaeche : public QWidget {
public:
    explicit clsBildFlaeche(class ctlNetz &ctl, QWidget *parent);
    QImage Bild;
    // Rectangle shapes: visible flag and place in pixels of the area.
    struct Form {
        bool Sichtbar = false;
        QRect Rahmen;
    };
    Form shpRect;
    Form shpPrintSel;

protected:
    void paintEvent(QPaintEvent *ev) override;
    void mousePressEvent(QMouseEvent *ev) override;
    void mouseDoubleClickEvent(QMouseEvent *ev) override;
    void mouseMoveEvent(QMouseEvent *ev) override;

private:
    ctlNetz &m_ctl;
};

class KXPGRID4_EXPORT ctlNetz : public QWidget, public IctlNetz {
public:
    explicit ctlNetz(IHauptfenster *host, QWidget *parent = nullptr);
    ~ctlNetz() override;

    // ---- public members, in their published order ----------------------------------------
    void AktualisiereTooltip() override;
    void InhaltPicBox(const QVariant &picDumm) override;
    void Init(bool blnStart) override;
    void StatusAktuell(bool vNewValue) override;
    bool StatusAktuell() const override { return blnStatusAktuell; }
    QWidget *InhaltPicBox() const override;
    void Changed(bool blnNewValue) override { blnChanged = blnNewValue; }
    bool Changed() const override { return blnChanged; }
    void StatusText2(const QString &strText) override;
    void NetzZeichnen() override;
    void SelectObject(qint32 lngID, qint32 lngZusatz) override;
    void GetSelectObject(qint32 &lngID, qint32 &lngZusatz) const override;
    float ZoomVollbild() override;
    void Zoom(qint32 lngZoom) override;
    bool EditZweigObject(clsNetzElement *oObject, bool blnCalcKabelOnly, const VAPEinbaupruefung &pruefung = {}) override;
    void PositionierungControls() override;
    // Saves the network as the case of plan lngProjektID. The plan's free bill-of-materials lines
    // go with it: the first save of a plan never saved takes the lines typed for it (ProjektID 0),
    // a save under another plan record (plan save-as) gives that plan a copy of the lines of the
    // plan the editor held.
    bool Speichern(qint32 lngProjektID) override;
    bool Laden(qint32 lngVorAvevID) override;
    // The plan in the editor has no record in the open project's file (a project save-as opened a
    // new file): its free lines stand there under ProjektID 0, and its next save is its first.
    void PlanOhneSatz() { m_lngPlan = 0; }
    void ResetControl() override;
    void PBVisible(bool blnNewValue) override;
    bool PBVisible() const override;
    void VScroll_Up() override;
    void VScroll_Down() override;
    void HScroll_Up() override;
    void HScroll_Down() override;
    void Verteilerplan_Neu() override;
    void Verteilerplan_Verwaltung() override;
    void Verteilerplan_Auswahl(qint32 lngID) override;
    bool BMK_Setzen() override;

    // Twips per pixel of the screen (15 at 96 dots per inch); the layout computes in twips.
    double TwipsProPixel() const { return m_dblTwipsProPixel; }
    void TwipsProPixel(double dblWert) { m_dblTwipsProPixel = dblWert; }

    // The network of the open plan (nullptr after ResetControl).
    clsNetz *Netz() const { return oNetz.get(); }

protected:
    friend class clsBildFlaeche;

    // ---- handlers of the drawing area (pixels of the area; Button 1 left, 2 right, 3 both) --
    void pbNetz_MouseDown(int Button, int Shift, float X, float Y);
    void pbNetz_DblClick();
    void pbNetz_MouseMove(int Button, int Shift, float X, float Y);

    // ---- selection -------------------------------------------------------------------------
    void AuswahlAnPosition(qint32 x, qint32 y);
    bool HoverAnPosition(float x, float y);
    void PositionInRaster(float x, float y, qint32 &lngZeile, qint32 &lngSpalte);
    void AuswahlRahmenSetzen(float x, float y);
    void CheckHelioxImportEnabled();
    void HoverAusAuswahl(udtHoverRecord &hover) const;
    bool AuswahlImMarkiertenTeilnetz() const;
    void AuswahlSichtbar();

    // ---- state and display -------------------------------------------------------------------
    void StatusAnzeigen();
    void ModusButtonsAbgleichen();
    // Results mode: 0 none, 1 calculation results, 2 check results (the component's shared state,
    // which the elements read).
    qint32 intErgebnisModus() const;
    void intErgebnisModus(qint32 intWert);
    QString StatusText1() const;
    QString StatusText2() const;

    // ---- tree walks --------------------------------------------------------------------------
    // Runs one walk of the control with the purpose; the purpose is SUCHE_KEINE again afterwards,
    // also when the walk fails.
    void Suche(qint32 intZweck, clsNetzElement *oStart, bool blnAufwaerts);
    void oNetz_ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel, bool &blnStop);
    void oNetz_NetDraw();

    // ---- tool buttons (ctlNetz_Befehle.cpp) ---------------------------------------------------
    void fpbZoom_Click(qint32 intZelle);
    void fpBerechnung_Click(qint32 intZelle);
    void fpPruefung_Click(qint32 intZelle);
    void fpDruckMode_Click();
    void fpDruckVerwaltung_Click();
    void fpbToolTip_Click();
    virtual void InitPruefungButtons();
    // Connects the clicks of the tool buttons to their handlers (toggle cells switch first).
    void KnoepfeVerbinden();

    // ---- context menus (ctlNetz_Menues.cpp) ---------------------------------------------------
    void MenuesEinrichten();
    virtual void KontextMenue();
    virtual void DruckbereichMenue();
    virtual void VerteilerplanMenue();
    // Shows a pop-up menu modally at the pointer; returns after the chosen item's command has run.
    virtual void MenueZeigen(QMenu &mnu);
    // True when the clipboard buffer holds elements of another plan than the open one.
    bool PufferEinfuegbar() const;
    void mnuCADAlles_Click();
    void mnuCADLoeschen_Click();
    void mnuCADListe_Click();
    virtual void fpbMenu_Click(qint32 intZelle);

    // ---- structural editing (ctlNetz_Struktur.cpp) ---------------------------------------------
    void mnuAbgangAdd_Click();
    void mnuAbgangVerbraucherAdd_Click();
    void mnuAbgangZweigAdd_Click();
    void mnuVerbraucherDel_Click();
    void mnuZweigloeschen_Click();
    bool ZweigLoeschen();
    // Whether deleting the branch re-hangs everything behind its end board: at a board's middle
    // terminal only an end board with one terminal, at the feed-in only one with at most one
    // occupied output.
    bool ZweigLoeschbar(const clsNetzElement &zweig) const;

    // ---- element dialogs (ctlNetz_Dialoge.cpp) --------------------------------------------------
    virtual void mnuNetzeinspeisungBearbeiten_Click();
    virtual void mnuVerbraucherBearbeiten_Click();
    virtual void mnuAbgangBearbeiten_Click();
    void mnuZweigBearbeiten_Click();
    void mnuZweigElement_Click();
    // The statements of EditZweigObject after its error set-up.
    bool EditZweigObjectSchritte(clsNetzElement &oObject, bool blnCalcKabelOnly, const VAPEinbaupruefung &pruefung);

    // ---- sub-networks (ctlNetz_Teilnetz.cpp) ---------------------------------------------------
    void TeilnetzMarkieren();
    void TeilnetzKopieren(bool blnVerschieben);
    virtual void TeilnetzInPuffer();
    void TeilnetzEinfuegen();
    void TeilnetzLoeschen();

    // ---- board plans (ctlNetz_Verteilerplan.cpp) ----------------------------------------------
    void fpVerteilerplan_Click();
    void fpbVPMenu_Click(qint32 intZelle);
    void mnuVPUmgebung_Click();
    void mnuVPMarkieren_Click();
    void mnuVPAufheben_Click();
    // Cell 2 / cell 3 of fpbVPMenu: marked elements into or out of the current plan.
    void MarkierteInPlan(bool blnAufnehmen);
    // What a command that takes elements into the current plan or out of it keeps from before:
    // every element's VerteilerplanID, every layout device's place in its layout (a device that
    // changes plans leaves its place), the plan's board and the members the drawings did not reach.
    struct PlanStand {
        std::vector<std::pair<qint32, qint32>> zuordnungen;
        std::vector<std::pair<qint32, qint32>> referenzen;
        qint32 lngVerteilung = -1;
        std::vector<qint32> unerreicht;
    };
    PlanStand PlanZuordnungen() const;
    // Gives every element back its plan and its place in the layout from before.
    void PlanStandZurueck(const PlanStand &vorher);
    // After elements joined the current plan: when one of them lies behind a board outside the
    // plan (or not below the plan's board), every element gets back the plan it had before and a
    // message names that board; False then.
    bool AufnahmeZulassen(const std::vector<qint32> &neu, const PlanStand &vorher);
    // After elements left the current plan: when members the drawings reached before are reached no
    // longer (they lie behind a board that left, or the plan's board moved away from them), every
    // element gets back the plan it had before and a message names each element that left and the
    // members behind it; False then.
    bool EntnahmeZulassen(const std::vector<qint32> &weg, const PlanStand &vorher);

    // ---- commands of the information panel, reached from the handlers here ------------------
    virtual void GridsEinrichten();
    virtual void HoverGridLeeren();
    virtual void HoverGridFuellen();

    // ---- layout helpers --------------------------------------------------------------------
    qint32 Px(double dblTwips) const;
    double Tw(qint32 lngPixel) const { return lngPixel * m_dblTwipsProPixel; }
    void KnopfEinrichten(kxp::fpBtn &btn, qint32 lngTopPx, qint32 lngHoehePx, short intSpalten, short intZeilen,
                         const std::vector<std::pair<int, QString>> &zellen);
    void GummibandZeigen(bool blnMaus, float x, float y);
    void ScrollChange();
    bool ErstelleZeichenDC();
    void FreigebenZeichenDC();
    void Seite(QScrollBar &bar, int richtung);
    // Takes the network as the control's own: its events, the component's current network, zoom 1
    // and the drawing image.
    void NetzUebernehmen(std::unique_ptr<clsNetz> neu);
    // Removes the free bill-of-materials lines of a plan never saved (plan number 0) from the open
    // project file, when the editor starts a new plan or loads one. A file that may not be written
    // keeps them as lines of no plan, and the planner is told.
    void FreieStuecklistenzeilenVerwerfen();
    IHauptfenster *Host() const { return m_host; }
    // Catches a failure at the boundary of a Qt handler and reports it under the control's name.
    template <class F>
    void Grenze(const char *prozedur, F &&f);

    void resizeEvent(QResizeEvent *ev) override;

    // ---- constituent controls ----------------------------------------------------------------
    clsBildFlaeche *pbNetz = nullptr;
    QScrollBar *VScroll = nullptr;
    QScrollBar *HScroll = nullptr;
    QStatusBar *statBar = nullptr;
    QLabel *m_panel1 = nullptr;
    QLabel *m_panel2 = nullptr;
    QWidget *pbMenu = nullptr;
    kxp::fpBtn *fpbMenu = nullptr;
    kxp::fpBtn *fpbVPMenu = nullptr;
    kxp::fpBtn *fpbZoom = nullptr;
    kxp::fpBtn *fpBerechnung = nullptr;
    kxp::fpBtn *fpPruefung = nullptr;
    kxp::fpBtn *fpDruckMode = nullptr;
    kxp::fpBtn *fpDruckVerwaltung = nullptr;
    kxp::fpBtn *fpVerteilerplan = nullptr;
    kxp::fpBtn *fpbToolTip = nullptr;
    QWidget *picToolTip = nullptr;

    // ---- pop-up menus and their items ------------------------------------------------------
    QMenu *mnuVerteilung = nullptr;
    QAction *mnuAbgangBearbeiten = nullptr, *mnuAbgangLoeschen = nullptr, *mnuAbgangMessen = nullptr;
    QAction *mnuAbgangMarkieren = nullptr, *mnuAbgangVerschieben = nullptr, *mnuAbgangKopieren = nullptr;
    QAction *mnuAbgangEinfuegen = nullptr, *mnuAbgangAdd = nullptr, *mnuAbgangZweigAdd = nullptr;
    QAction *mnuAbgangVerbraucherAdd = nullptr;
    QMenu *mnuVerbraucher = nullptr;
    QAction *mnuVerbraucherBearbeiten = nullptr, *mnuVerbraucherDel = nullptr, *mnuVerbraucherMessen = nullptr;
    QMenu *mnuZweig = nullptr;
    QAction *mnuZweigElement = nullptr, *mnuZweigBearbeiten = nullptr, *mnuZweigloeschen = nullptr;
    QMenu *mnuNetzeinspeisung = nullptr;
    QAction *mnuNetzeinspeisungBearbeiten = nullptr;
    QMenu *mnuCAD = nullptr;
    QAction *mnuCADListe = nullptr, *mnuCADLoeschen = nullptr, *mnuCADAlles = nullptr;
    QMenu *mnuVerteilerplan = nullptr;
    QAction *mnuVPUmgebung = nullptr, *mnuVPMarkieren = nullptr, *mnuVPAufheben = nullptr;

    // ---- state -------------------------------------------------------------------------------
    std::unique_ptr<clsNetz> oNetz;
    qint32 intModus = MODUS_NETZ;
    qint32 intSuchzweck = SUCHE_KEINE;
    qint32 lngSelID = -1;
    clsNetzElementPtr oSelObjekt;
    qint32 intSelClassID = -1;
    qint32 lngSelZusatz = 0;
    float sngSelX = -1000;
    float sngSelY = -1000;
    bool blnStatusAktuell = false;
    bool blnChanged = false;
    // The plan record whose network the editor holds (0: a plan never saved), whose free lines a
    // save takes along.
    qint32 m_lngPlan = 0;
    bool blnInitLaeuft = false;
    qint32 lngMarkiertID = -1;
    std::vector<clsNetzElementPtr> aoTeilnetz;
    std::unique_ptr<clsTeilnetzBuffer> oTeilnetzBuffer;
    qint32 lngGefundenID = -1;
    qint32 lngSichtBreite = 0;
    qint32 lngSichtHoehe = 0;
    udtHoverRecord udtHover;
    kxp::MemDC m_zeichenDC;
    // Counts per plant part and letter while identifiers are renumbered (nullptr otherwise).
    QHash<QString, qint32> *m_bmkZaehler = nullptr;
    // Set when an element failed in the walk handler during the control's walk.
    bool m_blnSucheFehler = false;

    bool blnZeichnetGerade = false;
    float sngDruckLetztX = -1;
    float sngDruckLetztY = -1;
    quint32 lngLetzteMausZeit = 0;
    // The millisecond tick the pointer throttle reads.
    std::function<quint32()> m_uhr;

private:
    IHauptfenster *m_host;
    double m_dblTwipsProPixel = 15;
    int m_objectFound = 0;
    int m_netDraw = 0;
    // Last layout, so the drawing area's size follows it.
    qint32 m_lngBildHoehePx = 0;

    // ---- information panel and measuring window (Netzeditor/infopanel/ctlNetz_Info.cpp) -------
protected:
    // The measure command of the "&Messen" items of the board and load menus: the selected board's
    // or load's voltages and currents per conductor go to the measuring window, shown modally.
    virtual void MessenBefehl();
    // The cover-sheet grid and the hover grid on the information panel (made by GridsEinrichten).
    kxpgrid::clsInfoTabelle *grdDeckblatt = nullptr;
    kxpgrid::clsInfoTabelle *grdInfo = nullptr;
    // The measuring window: made by the first measure command, kept until ResetControl.
    std::unique_ptr<IfrmMessen> ofrmMessen;
    // ---- end of information panel and measuring window ----------------------------------------
};

template <class F>
void ctlNetz::Grenze(const char *prozedur, F &&f)
{
    try {
        f();
    } catch (...) {
        kxp::MeldeFehler(kxpgrid::ErrPtnr(), QStringLiteral("ctlNetz"), QString::fromLatin1(prozedur));
    }
}
