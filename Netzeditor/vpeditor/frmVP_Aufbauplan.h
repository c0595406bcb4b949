#pragma once
// "Verteilerplan": the layout editor of one board plan. The planner arranges the board's devices
// and the plan's layout items (fields, meter places, terminal blocks, cable ducts, general
// components) on the layout area in millimetres: inserts items through their dialogs, takes
// unplaced devices from the element list and drops them by the placing rules, selects, drags with
// optional raster snapping, edits and removes, zooms and scrolls, and checks, saves, prints and
// renumbers from its function buttons. Every committed change marks the editor control changed.
#include "IPlanFenster.h"
#include "KXPGrid4_export.h"
#include "modAPIDeclare.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QRectF>
#include <array>
#include <memory>
#include <vector>

class QAction;
class QActionGroup;
class QComboBox;
class QLabel;
class QMenu;
class QMenuBar;
class QScrollBar;
class QStatusBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class clsNetz;
class clsNetzElement;
class clsVAPAllgemein;
class clsVAPObjekt;
class clsVAPVerteilerfeld;

namespace kxp {
class fpBtn;
}

namespace kxpgrid {

// The file a layout plan is written to: "VAP_" + plan + "_" + base name + ".pdf", made safe and
// kept within one file name, in the folder.
KXPGRID4_EXPORT QString VAPPdfPfad(const QString &strOrdner, const QString &strPlan, const QString &strBasis);

class KXPGRID4_EXPORT frmVP_Aufbauplan : public QDialog, public IfrmVP_Aufbauplan {
    Q_OBJECT
public:
    // Interaction modes.
    enum Modus : qint32 { AUSWAHL = 0, EINFUEGEN = 1, PLATZIEREN = 2 };

    explicit frmVP_Aufbauplan(QWidget *parent = nullptr);
    ~frmVP_Aufbauplan() override;

    // Binds the window to the plan at 100 %; False after the window's own message.
    bool Init(clsVerteilerplan *oInitVP, IctlNetz *oEditor, IHauptfenster *oHost) override;
    void ZeigeModal() override { exec(); }

    // One wheel step: a rotation of 1 or more scrolls back by the bar's page step, else forward;
    // the horizontal bar while the left button is held. A hidden bar is left alone.
    void MouseWheelRolled(int intRotation, bool blnHorizontal);

    // Edits a network device in its own dialog; True when the network changed.
    bool NetzObjektBearbeiten(clsNetzElement *oElement);
    // Prints the plan or writes its PDF file.
    void AufbauplanDrucken();
    // The popup menu of the drawing at the mouse.
    void KontextmenueZeigen();

    // Mouse events of the drawing, in its pixels.
    void pbNetz_MouseDown(Qt::MouseButton button, float X, float Y);
    void pbNetz_MouseMove(Qt::MouseButtons buttons, float X, float Y);
    void pbNetz_MouseUp(Qt::MouseButton button, float X, float Y);
    void pbNetz_DblClick();
    // Left button pressed on the element list at a point of its viewport; double-click there.
    void fgO_MouseDown(Qt::MouseButton button, const QPoint &pos);
    void fgO_DblClick(const QPoint &pos);

    // Controls, for the tests.
    QWidget *pbNetz() const;
    QWidget *pbMenu() const { return m_pbMenu; }
    kxp::fpBtn *fpbEdit() const { return m_fpbEdit; }
    kxp::fpBtn *fpbFunktionen() const { return m_fpbFunktionen; }
    kxp::fpBtn *fpSchliessen() const { return m_fpSchliessen; }
    QToolButton *chkListe() const { return m_chkListe; }
    QComboBox *cmbPapier() const { return m_cmbPapier; }
    QComboBox *cmbFormat() const { return m_cmbFormat; }
    QScrollBar *HScroll() const { return m_hScroll; }
    QScrollBar *VScroll() const { return m_vScroll; }
    QTreeWidget *fgO() const { return m_fgO; }
    QStatusBar *statBar() const { return m_statBar; }
    // Panel 3 of the status bar: the mouse position.
    QString PositionText() const;
    // The status bar's left panel: the area's size and the paper, orientation and scale of its print.
    QString PapierText() const;
    QAction *mnuZoomWert(int index) const { return m_zoom.at(size_t(index)); }
    QAction *mnuVAPParam() const { return m_mnuVAPParam; }
    QAction *mnuVAPSchliessen() const { return m_mnuVAPSchliessen; }
    QAction *mnuAnsichtRaster() const { return m_mnuRaster; }
    QAction *mnuAnsichtRasterausrichtung() const { return m_mnuRasterausrichtung; }
    QAction *mnuAnsichtRastereinstellung() const { return m_mnuRastereinstellung; }
    QMenu *mnuPopup1() const { return m_mnuPopup1; }
    // The five items of "&Neu einfügen", in the order of the insert cells.
    QAction *mnuAdd(int index) const { return m_mnuAdd.at(size_t(index)); }
    QAction *mnuEdit() const { return m_mnuEdit; }
    QAction *mnuDelete() const { return m_mnuDelete; }
    QAction *mnuAusrichten() const { return m_mnuAusrichten; }

    // State, for the tests.
    qint32 lngModus() const { return m_lngModus; }
    qint32 lngAktID() const { return m_lngAktID; }
    QString strAktTyp() const { return m_strAktTyp; }
    qint32 lngAnzahlListe() const { return m_lngAnzahlListe; }
    // Unplaced devices of the plan that the list names but cannot offer, because neither drawing
    // reaches them.
    qint32 lngAnzahlUnerreichbar() const { return m_lngAnzahlUnerreichbar; }
    clsVAPObjekt *oNeuesElement() const { return m_oNeuesElement.get(); }
    // Outline and selection frame in picture pixels; empty while hidden.
    QRectF shpObjekt() const { return m_shpObjektSichtbar ? m_shpObjekt : QRectF(); }
    QRect shpRect() const { return m_shpRectSichtbar ? m_shpRect : QRect(); }
    // The drawing of the last redraw (the plan's picture without outline and frame).
    const QImage &Bild() const { return m_bild; }
    // Redraws after a change that is committed (scroll bars, drawing, selection frame).
    void Zeichnen();
    // How often the plan was drawn since the window was made.
    qint32 AnzahlZeichnungen() const { return m_lngZeichnungen; }

protected:
    // Shows a popup menu modally; tests read and choose its items instead.
    virtual void MenueZeigen(QMenu &mnu);
    void resizeEvent(QResizeEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void wheelEvent(QWheelEvent *e) override;
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    class Bildflaeche;

    // Start-up and drawing surface.
    bool ErzeugeSpeicherDC();
    void FreigebenSpeicherDC();
    bool InitPlan(clsVerteilerplan *oInitVP);
    // Frame and view.
    void Anordnen();
    void MenueleisteAnordnen();
    void ZoomKlick(int index);
    void ListeUmschalten();
    qint32 ObjektAnPosition(float X, float Y, bool blnVAP, bool blnNetz, QString &strTyp, float &Xmm, float &Ymm);
    void ObjektAuswaehlen(float X, float Y, bool blnVAP, bool blnNetz);
    void AuswahlrahmenZeigen();
    // Position (top-left corner) and size in mm of the current object; False when it is gone.
    bool AktuellesRechteck(float &x, float &y, float &h, float &w) const;
    void Schliessen();
    // Element list.
    void FuelleElementliste();
    // Adds the rows of the plan's unplaced devices that neither drawing reaches, under a row that
    // names what keeps them out.
    void ElementlisteUnerreichbare();
    void oVP_ListObjectFound(qint32 lngID, short intClassID, const QString &strZusatztext, qint32 lngLevel);
    bool NetzObjektAufnehmen(qint32 lngID);
    // Asks whether the new item waiting in insert mode may be dropped; True after "Ja".
    bool NeuesElementVerwerfen();
    // Insertion and placing rules.
    void NeuEinfuegen(short intClassID);
    void NeuesElementAufnehmen(clsVAPObjekt &oNeu);
    // The placing rules of a drop or a move; refused, strGrund (when given) names what the element
    // would meet, empty when the rules give it no place at all.
    bool NeuesElementEinfuegen(clsVAPObjekt &oNeu, QString *strGrund = nullptr);
    bool ElementAufFeld(clsVAPAllgemein &oKomponente, QString *strGrund = nullptr);
    bool AddRef_NetzObjekt(clsNetzElement &oElement, QString *strGrund = nullptr);
    // Where the current object lands when let go: a device, or a modular general component (the
    // one waiting in insert mode, or the one being dragged), with its top-left corner at (x, y) mm.
    // (x, y) become the landing place; False for any other object or when the rules give none.
    bool AktuellerLandeplatz(float &x, float &y);
    bool ElementEntfernen(clsVAPObjekt &oObjekt);
    // Paper, raster, area and arranging.
    void PapierKlick();
    void FormatKlick();
    // Writes the area and the print's paper and scale into the status bar.
    void PapierAnzeigen();
    void RasterKlick();
    void RasterausrichtungKlick();
    void RastereinstellungKlick();
    void EigenschaftenKlick();
    void AusrichtenKlick();
    // Function cells, editing and removal.
    void EditKlick(int zelle);
    void FunktionenKlick(int zelle);
    void Pruefen();
    void BearbeitenKlick();
    void LoeschenKlick();
    // Mouse helpers.
    void AmRasterAusrichten(float &x, float &y) const;
    void MausMM(float X, float Y, float &x, float &y) const;
    void OutlineFolgen(float X, float Y);
    void Geaendert();
    void OutlineVerbergen();
    // The status bar's hint while an outline waits for its click; none otherwise.
    void ModusHinweis();

    clsVerteilerplan *m_oVP = nullptr;
    clsNetz *m_oNetz = nullptr;
    IctlNetz *m_oEditor = nullptr;
    IHauptfenster *m_oHost = nullptr;
    int m_listener = 0;

    qint32 m_lngModus = AUSWAHL;
    qint32 m_lngAktID = 0;
    QString m_strAktTyp;
    std::unique_ptr<clsVAPObjekt> m_oNeuesElement;
    float m_sngOffsetX = 0, m_sngOffsetY = 0;
    float m_sngStartX = 0, m_sngStartY = 0;
    // The field reference of a modular general component when it was grabbed.
    qint32 m_lngStartReferenz = 0;
    float m_sngPixProMM_X = 0, m_sngPixProMM_Y = 0;
    float m_sngFlaecheBreite = 0, m_sngFlaecheHoehe = 0;
    qint32 m_lngBildBreite = 0, m_lngBildHoehe = 0;
    qint32 m_lngAnzahlListe = 0;
    qint32 m_lngAnzahlUnerreichbar = 0;
    bool m_blnInFlaecheVerschieben = false;
    bool m_blnInitialisiert = false;
    bool m_blnGeschlossen = false;
    qint32 m_lngZeichnungen = 0;
    // Rows of the element list by outline level while it is filled.
    std::vector<QTreeWidgetItem *> m_ebenen;

    kxp::MemDC m_mem;
    QImage m_bild;
    QRectF m_shpObjekt;
    bool m_shpObjektSichtbar = false;
    QRect m_shpRect;
    bool m_shpRectSichtbar = false;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_pbMenu = nullptr;
    kxp::fpBtn *m_fpbEdit = nullptr;
    kxp::fpBtn *m_fpbFunktionen = nullptr;
    kxp::fpBtn *m_fpSchliessen = nullptr;
    QToolButton *m_chkListe = nullptr;
    QComboBox *m_cmbPapier = nullptr;
    QComboBox *m_cmbFormat = nullptr;
    Bildflaeche *m_pbNetz = nullptr;
    QScrollBar *m_vScroll = nullptr;
    QScrollBar *m_hScroll = nullptr;
    QTreeWidget *m_fgO = nullptr;
    QStatusBar *m_statBar = nullptr;
    QLabel *m_statPosition = nullptr;
    QLabel *m_statPapier = nullptr;
    std::array<QAction *, 6> m_zoom{};
    QAction *m_mnuVAPParam = nullptr;
    QAction *m_mnuVAPSchliessen = nullptr;
    QAction *m_mnuRaster = nullptr;
    QAction *m_mnuRasterausrichtung = nullptr;
    QAction *m_mnuRastereinstellung = nullptr;
    QMenu *m_mnuPopup1 = nullptr;
    std::array<QAction *, 5> m_mnuAdd{};
    QAction *m_mnuEdit = nullptr;
    QAction *m_mnuDelete = nullptr;
    QAction *m_mnuAusrichten = nullptr;
};

} // namespace kxpgrid
