#pragma once
// "Verteiler-Stromlaufplan": shows the circuit diagram of one board plan on a scrollable picture,
// lets the user select elements and board outgoings, move and mirror outgoings, restore the
// standard arrangement, zoom, choose paper and print factor, print or write the diagram as PDF,
// and edit elements by double-click. Everything it shows is computed by the plan.
#include "IfrmVP_Stromlaufplan.h"
#include "KXPGrid4_export.h"
#include "modAPIDeclare.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <array>

class QAction;
class QComboBox;
class QScrollBar;
class QStatusBar;
class QTableWidget;
class clsNetz;
class clsNetzElement;

namespace kxp {
class fpBtn;
class fpNumFeld;
}

namespace kxpgrid {

// The selection of the window.
struct udtSLPAuswahl {
    qint32 lngKlickX = 0;
    qint32 lngKlickY = 0;
    qint32 lngMarkBreite = 0;
    qint32 lngMarkHoehe = 0;
    float sngSpalte = 0;
    float sngZeile = 0;   // 0.3 less for the upper outgoing of a board
    qint32 lngObjektID = -1;
    qint32 lngAbgang = -1; // 0 the board itself, -1 other elements
    bool blnUnten = true;
    qint32 lngModus = 0;   // 2 an element is selected
};

// The file the diagram of a plan is written to: "SLP_" + plan + "_" + base name + ".pdf" made safe
// and cut to one file name of at most 255 bytes, in the folder.
KXPGRID4_EXPORT QString SLPPdfPfad(const QString &strOrdner, const QString &strPlan, const QString &strBasis);

class KXPGRID4_EXPORT frmVP_Stromlaufplan : public QDialog, public IfrmVP_Stromlaufplan {
    Q_OBJECT
public:
    explicit frmVP_Stromlaufplan(QWidget *parent = nullptr);
    ~frmVP_Stromlaufplan() override;

    bool Init(clsVerteilerplan *oInitVP, IctlNetz *oEditor, IHauptfenster *oHost) override;
    void ZeigeModal() override { exec(); }
    // The wheel: rotation below 1 scrolls forward by one page step, 1 or more back.
    void MouseWheelRolled(int intRotation, bool blnHorizontal);

    // Controls and state, for the host and the tests.
    QWidget *pbNetz() const;
    kxp::fpBtn *fpbEdit() const { return m_fpbEdit; }
    kxp::fpBtn *fpbFunktionen() const { return m_fpbFunktionen; }
    kxp::fpBtn *fpSchliessen() const { return m_fpSchliessen; }
    kxp::fpBtn *fpbToolTip() const { return m_fpbToolTip; }
    QComboBox *cmbPapier() const { return m_cmbPapier; }
    QComboBox *cmbFormat() const { return m_cmbFormat; }
    kxp::fpNumFeld *fpDruckFaktor() const { return m_fpDruckFaktor; }
    QScrollBar *HScroll() const { return m_hScroll; }
    QScrollBar *VScroll() const { return m_vScroll; }
    QTableWidget *fgTT() const { return m_fgTT; }
    QAction *mnuZoomWert(int index) const { return m_zoom.at(size_t(index)); }
    QAction *mnuSLPParam() const { return m_mnuParam; }
    QAction *mnuSchliessen() const { return m_mnuSchliessen; }
    const udtSLPAuswahl &Auswahl() const { return m_auswahl; }
    // The selection highlight in picture pixels; empty while hidden.
    QRect shpRect() const { return m_shpSichtbar ? m_shpRect : QRect(); }
    // The picture last drawn.
    const QImage &Bild() const { return m_bild; }
    // Selects by a point of the picture, as a mouse-down there does.
    void SelectByPosition(float sngX, float sngY);
    void SelectByObject(clsNetzElement *oObjekt, qint32 lngAbgang, bool blnUnten);
    // The print tool: checks the factor, asks printer or PDF, prints. False for a refused factor.
    bool StromlaufplanDrucken();

protected:
    void showEvent(QShowEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    class Bildflaeche;
    bool InitStromlaufplan(clsVerteilerplan *oVP);
    bool TempDrawDcErstellen();
    void TempDrawDcFreigeben();
    void PlanZeichnen(bool blnAuswahlZeigen, bool blnScrollZurueck);
    void DruckFaktorAktualisieren();
    // Takes the field's factor into the plan when it lies in the paper's range; otherwise shows the
    // plan's factor again (after the range message when it was typed) and answers false.
    bool DruckFaktorPruefen(bool blnGetippt);
    // Places the tool panel, picture, scroll bars, pane and status bar in the client area.
    void Anordnen();
    void PositionierungWerkzeuge();
    void ShowSelection();
    void ScrollToSelection();
    void InfoAktualisieren();
    void ZoomKlick(int index);
    void PapierKlick();
    void FormatKlick();
    void EditKlick(int zelle);
    void FunktionenKlick(int zelle);
    void DoppelKlick();
    void EigenschaftenKlick();
    void InfoKlick();
    void Schliessen();
    float RW() const;
    float RH() const;
    void Offset(qint32 &offX, qint32 &offY) const;

    clsVerteilerplan *m_oVP = nullptr;
    clsNetz *m_oNetz = nullptr;
    IctlNetz *m_oEditor = nullptr;
    IHauptfenster *m_oHost = nullptr;
    qint32 m_lngPlanID = 0;
    bool m_blnErsteAktivierung = true;
    bool m_blnInit = false;
    bool m_blnGeschlossen = false;
    kxp::MemDC m_mem;
    QImage m_bild;
    udtSLPAuswahl m_auswahl;
    QRect m_shpRect;
    bool m_shpSichtbar = false;

    QWidget *m_pbMenu = nullptr;
    kxp::fpBtn *m_fpbEdit = nullptr;
    kxp::fpBtn *m_fpbFunktionen = nullptr;
    kxp::fpBtn *m_fpSchliessen = nullptr;
    kxp::fpBtn *m_fpbToolTip = nullptr;
    QComboBox *m_cmbPapier = nullptr;
    QComboBox *m_cmbFormat = nullptr;
    kxp::fpNumFeld *m_fpDruckFaktor = nullptr;
    Bildflaeche *m_pbNetz = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QStatusBar *m_statBar = nullptr;
    QTableWidget *m_fgTT = nullptr;
    std::array<QAction *, 6> m_zoom{};
    QAction *m_mnuParam = nullptr;
    QAction *m_mnuSchliessen = nullptr;
    QWidget *m_menuBar = nullptr;
};

} // namespace kxpgrid
