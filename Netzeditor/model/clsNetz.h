#pragma once
// The in-memory network of one plan: the element registry, the radial tree of the node elements,
// the supply parameters and the walks over the tree with their events.
#include "Ereignis.h"
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"
#include "clsNetzGeometrie.h"
#include "clsObjektListe.h"

#include <QHash>
#include <QRectF>
#include <QString>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

class QPaintDevice;
class QPainter;
class clsVerteilerplan;
class clsNetzWMF;
namespace kxpdiagramm {
struct LabelUmfeld;
}

struct udtRechendaten;

class KXPGRID4_EXPORT clsNetz : public clsNetzGeometrie {
public:
    clsNetz();
    ~clsNetz() override;
    clsNetz(const clsNetz &) = delete;
    clsNetz &operator=(const clsNetz &) = delete;

    // The network's own class identifier (elements have 1 to 18).
    short ClassID() const { return 0; }

    // ---- supply parameters ---------------------------------------------------------------
    // "TN" or "TT"; the getter first stores "TN" when the value is empty or blanks only.
    QString NetzSystem();
    void NetzSystem(const QString &strWert);
    // "MS" or "NS"; the getter first stores "NS" when the value is empty or blanks only.
    QString EinspeisungTyp();
    void EinspeisungTyp(const QString &strWert);
    // Permitted voltage drop in %: the stored value for a commercial plan, 3 for a residential one.
    double U_zul() const;
    void U_zul(double dblWert);
    double Ub() const { return m_dblUb; }
    void Ub(double dblWert) { m_dblUb = dblWert; }
    double Un() const { return m_dblUn; }
    void Un(double dblWert) { m_dblUn = dblWert; }
    // Line-to-neutral voltages.
    double Ub0() const;
    double Un0() const;
    double TT_RA() const { return m_dblTT_RA; }

    // Reads the supply parameters; restores their defaults first (not Un, Ub) when the earthing
    // system is empty. Always True.
    bool Get_Kurzschluss(QString &strNetz_System, QString &strEinspeisung_Typ, double &dblNetz_SKQ,
                         double &dblNetz_IKQ, double &dblTrafo_Ur, double &dblTrafo_Sr, double &dblTrafo_Uk,
                         double &dblTrafo_Pk, double &dblTT_RA, double &dblNetz_RX, short &intTrafo_Anzahl);
    // Stores the supply parameters (not Un, Ub, U_zul). Always True.
    bool Set_Kurzschluss(QString strNetz_System, QString strEinspeisung_Typ, double dblNetz_SKQ, double dblNetz_IKQ,
                         double dblTrafo_Ur, double dblTrafo_Sr, double dblTrafo_Uk, double dblTrafo_Pk,
                         double dblTT_RA, double dblNetz_RX, short intTrafo_Anzahl);

    // ---- lifecycle -----------------------------------------------------------------------
    // Supply parameters to their defaults, ID counter 1, no root; the registry is left alone.
    void Init();
    // A new network: feed-in (ID 1) feeding a board (ID 2) with one output.
    bool Create();
    // Removes every element, ID counter 1, no root.
    void DeleteAll();

    // ---- registry ------------------------------------------------------------------------
    clsObjektListe colObjects;

    QString ClassIDName(short intClassID);
    // An element of the class that is not yet registered; nullptr for an unknown class.
    clsNetzElementPtr CreateObject(short intClassID, const QString &strObjectname, qint32 lngInitID,
                                   bool blnInkrement);
    // Numbers the element within its class and registers it; its ID, or -1.
    qint32 InsertObject(clsNetzElementPtr oNew);
    qint32 AddObject(short intClassID, const QString &strObjectname, qint32 lngInitID, qint32 lngVerteilerplanID,
                     const QString &strBMK);
    void ResetSelection();
    void ResetFillstyle();
    // Links output lngVonKlemme (-1 means 1) of lngIDVon to the input of lngIDNach.
    bool Connect(qint32 lngIDVon, qint32 lngIDNach, qint32 lngVonKlemme);
    // Removes the element's input link on both sides.
    bool Disconnect(qint32 lngID);
    // Copies the phase wiring of the feeding output to the element (not for boards).
    bool InitObjectVerschaltung(qint32 lngID, qint32 lngAbgangNr);
    clsNetzElement *GetObjectByID(qint32 lngID, bool blnErrorMsg);
    // Hit tests on the diagram positions.
    qint32 GetObjectIDByPos(float sngX, float sngY, qint32 &lngZusatz);
    clsNetzElement *GetObjectByPos(float sngX, float sngY, qint32 &lngZusatz);
    clsNetzElement *ObjectRoot() const { return m_oRoot.get(); }
    void ObjectRoot(clsNetzElement *oRoot);
    // Highest number of the class in the registry + 1; 1 when the class has no element.
    qint32 NextNoOfClass(short intClassID) const;
    // The value the next created element receives as ID.
    qint32 NextID() const { return m_lngNextID; }

    // ---- walks ---------------------------------------------------------------------------
    // Downwards from oStart through everything it feeds (pre-order).
    void CollectSubtree(clsNetzElement *oStart);
    // Upwards from oStart along the feeding chain to the feed-in.
    void CollectBack(clsNetzElement *oStart);
    // Disconnects the element and removes it with everything downstream.
    void DelObject(qint32 lngID);

    // ---- events --------------------------------------------------------------------------
    Ereignis<qint32, short, qint32, bool &> ObjectFound;       // lngID, intClassID, lngLevel, blnStop
    Ereignis<qint32, short, qint32 &> PrintObjectFound;        // lngID, intClassID, lngEbene
    Ereignis<qint32, short, qint32> ListObjectFound;           // lngID, intClassID, lngLevel
    Ereignis<> NetDraw;

    // ==== diagram layout and drawing, section output (clsNetz_Diagramm.cpp) ==================
    // Draws the whole diagram into the off-screen surface (TempDrawDc), lets the print areas draw
    // over it, copies the target-size rectangle into pb (the picture box's image or pixmap, whose
    // size is the target size) and raises NetDraw. Always False.
    bool DrawNet(QPaintDevice &pb);
    // First and last column and row of the whole tree (cells).
    void RectangleCompleteNet(qint32 &lngX0, qint32 &lngY0, qint32 &lngX1, qint32 &lngY1);
    // Picture size at zoom 1 of the subtree of a feed-in or a board; False for any other start.
    bool WMFNet_GetSize(clsNetzElement *oStartObject, qint32 lngOutKlemme, qint32 &lngWMFWidthPix,
                        qint32 &lngWMFHeightPix, qint32 lngLevelMax, bool blnStopOnEVUZaehler);
    // Puts the cells lngColMin..lngColMax x lngRowMin..lngRowMax out on the current page of the
    // printer ("PRINTER") or of the open PDF document ("PDF_FILE"), sngPrintWidth x sngPrintHeight
    // mm at sngX0/sngY0 mm, with the page's title block; "FILE" writes the section as one SVG file
    // strFilename (a ".wmf" or ".emf" name becomes ".svg"), "CLIPBOARD" puts it on the clipboard
    // as SVG and PNG, both without title block. True when everything went out.
    bool NetSelection_Print(const QString &strZiel, qint32 lngColMin, qint32 lngColMax, qint32 lngRowMin,
                            qint32 lngRowMax, float sngPrintWidth, float sngPrintHeight, float sngX0, float sngY0,
                            bool blnBezKnoten, bool blnBezZweige, bool blnBezBMK, const QString &strBereichTitel,
                            short nPages, const short &intPage, const QString &strFilename);
    // The network metafile of the section output; exists during NetSelection_Print only.
    clsNetzWMF *NetzWMF() const { return m_oNetzWMF.get(); }

    // ==== list and page walks (clsNetz_Listen.cpp) ===========================================
    // Raises ListObjectFound for every element of the tree in diagram order.
    void GetListen();
    // One page of the subtree on output lngStartKlemme of board lngStartID, page origin
    // lngXLeft/lngYTop; True when the rest fitted. A page that could not be drawn also returns True
    // (there is nothing more to ask for) and leaves SeiteGezeichnet False: the print run must stop.
    // papier: the part of the page (in pb's units) that names may take, where the page's own header
    // and title leave it free; empty: the whole page.
    bool PrintNetzTeil(QPaintDevice &pb, qint32 lngStartID, qint32 lngStartKlemme, qint32 lngXLeft, qint32 lngYTop,
                       const QRectF &papier = QRectF());
    short DrawNetTeil(QPaintDevice &pb, clsNetzElement *oStartObject, qint32 lngStartKlemme);
    // False after a page that could not be drawn (no page surface or an unpaintable picture).
    bool SeiteGezeichnet() const { return m_blnSeiteGezeichnet; }

    // ==== equipment identifiers and board plans (clsNetz_BMK.cpp) ============================
    // Proposed identifier: plant part, "-", class letter, count of identified elements + 1.
    QString getBMK(clsNetzElement *oObject);
    // The same proposal for a run in which every identifier was blank at the start and only these
    // proposals are given: the caller keeps the counts per plant part and letter, so no proposal
    // looks at the other elements.
    QString getBMK(clsNetzElement *oObject, QHash<QString, qint32> &zaehler);
    // Sets every element's status from its identifier; elements without or with a duplicate
    // identifier, or -1 when the check failed.
    qint32 BMK_Check();
    short VP_Anzahl() const;
    clsVerteilerplan *VP_ByIndex(short intIndex) const;
    clsVerteilerplan *VP_ByID(qint32 lngID) const;
    bool VP_Select(qint32 lngID);
    clsVerteilerplan *VP_Aktuell() const;
    qint32 VP_AktuellID() const { return m_lngVPAktuell; }
    qint32 VP_Add(const QString &strName, const QString &strKennzeichen, qint32 lngInitID);
    bool VP_Delete(qint32 lngID);
    // The value the next plan created without an ID receives.
    qint32 VP_NextID() const { return m_lngVPNextID; }

    // ==== calculation records (clsNetz_Rechendaten.cpp) =======================================
    // Builds the records and hands them to the installed calculation's load flow ("kalvex pro -
    // Berechnung"); its result. A failure shows its description in a plain message box: False.
    bool Berechnung();
    // The same for the plant check ("kalvex pro - Prüfung"); the selection of the check list is
    // the same afterwards as before.
    bool Pruefung();
    // Rebuilds the node, branch and load records from the tree (a walk from the root).
    void RechendatenAufbauen();
    // The records of the last build.
    const udtRechendaten &Rechendaten();

private:
    // Connect's own refusals beyond the class rule: an input already fed or a link that closes a
    // loop shows "Invalid Connection!"; an output that is missing or taken gives False silently.
    bool VerbindungZulaessig(const clsNetzElement &oVon, const clsNetzElement &oNach, qint32 lngKlemme);
    friend class clsNetzElement;

    // What the network's own walk handler does with every element met.
    enum class WalkZweck : short { Keiner = 0, Rechendaten = 2, Loeschen = 3 };

    void ParameterStandard(bool blnMitSpannung);
    // Raises ObjectFound and, unless a listener stopped, runs the own handler. True when stopped.
    bool Besuche(clsNetzElement &oElement, qint32 lngLevel);
    void On_ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel);
    // Visits the devices of a branch in place order (or reversed) at the given level; True when stopped.
    bool BesucheGeraete(clsNetzElement &oZweig, qint32 lngLevel, bool blnRueckwaerts, std::vector<qint32> &alngGeraete);
    // Downward walk; the start element at level 0.
    void RecursionSubtree(clsNetzElement &oStart);
    // While a walk runs, the walk holds its start element, and every element removed from the
    // registry (by a listener) stays alive until the outermost walk has returned: the walks follow
    // plain pointers without holding each element they visit.
    class WalkLauf {
    public:
        WalkLauf(clsNetz &netz, clsNetzElement &oStart);
        ~WalkLauf();
        WalkLauf(const WalkLauf &) = delete;
        WalkLauf &operator=(const WalkLauf &) = delete;

    private:
        clsNetz &m_netz;
        clsNetzElementPtr m_start;
    };
    qint32 m_intWalkTiefe = 0;
    std::vector<clsNetzElementPtr> m_walkEntfernt;
    // The elements of the last whole walk from the root in visiting order. The next such walk asks
    // the memory for the element it will probably meet some steps ahead, so that the cache misses
    // of a large plan overlap instead of following one another. Only a hint: a stale entry (an
    // element changed, moved in the tree or removed since) costs a useless prefetch, never a
    // different walk: the entries are addresses only, never used as pointers.
    struct WalkVorschau {
        std::vector<std::uintptr_t> alt, neu;
        size_t schritt = 0;
        bool aktiv = false;
        void Besucht(const clsNetzElement &o);
    };
    WalkVorschau m_vorschau;
    // Number index per class, kept in step with registration, removal and NO changes.
    void NummerEintragen(short intKlasse, qint32 lngNO);
    void NummerAustragen(short intKlasse, qint32 lngNO);
    void NummerGeaendert(clsNetzElement &oElement, qint32 lngAlt);
    void Austragen(const std::unordered_set<qint32> &ids);

    // Supply parameters.
    QString m_strNetz_System;
    QString m_strEinspeisung_Typ;
    double m_dblUn = 400;
    double m_dblUb = 420;
    double m_dblTT_RA = 4;
    double m_dblNetz_SKQ = 500;
    double m_dblNetz_IKQ = 15;
    double m_dblTrafo_Ur = 400;
    double m_dblTrafo_Sr = 630;
    double m_dblTrafo_Uk = 6;
    double m_dblTrafo_Pk = 6.3;
    double m_dblU_zul = 3;
    double m_dblNetz_RX = 0.4;
    short m_intTrafo_Anzahl = 1;

    qint32 m_lngNextID = 1;
    clsNetzElementPtr m_oRoot;
    WalkZweck m_intWalkZweck = WalkZweck::Keiner;
    std::unordered_set<qint32> m_colDelete;
    // Per class: number -> how many registered elements carry it.
    std::unordered_map<short, std::map<qint32, qint32>> m_klassenNummern;

    // ==== diagram layout and drawing (clsNetz_Diagramm.cpp) ==================================
    void CalcNetSize(int32_t &lngSpalten, int32_t &lngZeilen) override;
    // Lays out and draws the subtree of lngID with its top-left cell at (x, y); the next free row.
    // The walk keeps its own stack of elements in progress, so the plan's depth never reaches the
    // call stack.
    float DrawNet_Next(qint32 x, qint32 y, qint32 lngID, QPainter &dc, bool blnPrint);
    // One element of that walk in progress: where it was placed and, for a board, how far its
    // outputs have been laid out.
    struct DiagrammRahmen {
        qint32 x = 0, y = 0, lngID = -1;
        bool blnBegonnen = false;
        std::vector<qint32> out;
        qint32 i = 1;
        float fx = 0, yCur = 0, yPrev = 0;
        qint32 yKind = 0;
        // On paper: the row this element stands in at a branch's end (the end node and the load
        // behind the branch), as the branch's devices' cells on the piece, and that branch.
        QRectF zeile;
        qint32 zeilenZweig = -1;
        // On paper, while its step runs: the x of the bar of the nearest board before it whose bar
        // goes on below (a further output follows), or none.
        std::optional<float> schieneDavor;
    };
    // What a step asks of the walk next: it is done (result in `ergebnis`), a child is to be laid
    // out after which the element goes on, or the element's result is that of the next element
    // in its chain.
    enum class DiagrammWeiter { Fertig, Kind, Kette };
    // Runs the element of `r` up to its next child; `ausKind` when it resumes with the child's
    // result in `ergebnis`.
    DiagrammWeiter DrawNet_Schritt(DiagrammRahmen &r, bool ausKind, float &ergebnis, QPainter &dc, bool blnPrint,
                                   DiagrammRahmen &kind);
    // The board's outputs from output r.i on, each with the subtree at it.
    DiagrammWeiter DrawNet_Abgaenge(clsNetzElement &o, DiagrammRahmen &r, bool ausKind, float &ergebnis, QPainter &dc,
                                    bool blnPrint, DiagrammRahmen &kind);
    void CountNet_Next(qint32 lngID, qint32 col, qint32 &rows, qint32 &maxCol);
    // sngZellen: the cells the label stands centred over (a branch's name over all its devices);
    // sngBisRechts: on paper, how far right of x it may reach where those hold it nowhere whole (0: not);
    // umfeld: on paper, what the walk knows of the label's row and the paper around it (none: nothing).
    void DrawLabelCenter(float x, float y, const QString &strText, QPainter &dc, bool blnFlag, qint32 lngColor,
                         float sngZellen = 1, float sngBisRechts = 0,
                         const kxpdiagramm::LabelUmfeld *umfeld = nullptr);
    void DrawLabelLeft(float x, float y, const QString &strText, QPainter &dc, qint32 lngColor, qint32 lngMaxWidth);
    // On a page of the page selection. sngZweigX, lngZellen: a name handed within a branch's step
    // (a terminal's, drawn as its branch's) and that branch's first cell and number of cells: it
    // stands in its branch's row as a branch's name on a print area does (0 cells: no row).
    void DrawLabelTeil(float x, float y, const QString &strText, qint32 lngColor, bool blnFlag, float sngZweigX = 0,
                       qint32 lngZellen = 0);
    // Text above a board on the screen for the current label type, and during section output.
    QString VerteilerLabel(clsNetzElement &oVerteilung) const;
    QString KnotenLabel(clsNetzElement &oVerteilung) const;
    // True when a cell at diagram position (x, y) can show anything on the surface being drawn.
    bool ZelleAufBlatt(float x, float y, QPainter &dc, bool blnNurBlatt) const;
    // RectL, computed again only when the cell size it rounds has changed (the walks ask per element).
    qint32 Raster() const;
    mutable float m_sngRasterBasis = -1;
    mutable qint32 m_lngRaster = 0;
    std::unique_ptr<clsNetzWMF> m_oNetzWMF;
    qint32 m_lngAusschnittErsteSpalte = 0; // first column of the whole section being put out

    // ==== list and page walks (clsNetz_Listen.cpp) ===========================================
    void GetListeObject_Next(clsNetzElement *oObject, qint32 lngLevel);
    float DrawNetTeil_Next(qint32 x, qint32 y, qint32 lngID, qint32 lngStartID, qint32 lngStartKlemme,
                           qint32 lngEbene);
    float DrawNetTeil_Schritt(qint32 x, qint32 y, qint32 lngID, qint32 lngStartID, qint32 lngStartKlemme,
                              qint32 lngEbene);
    bool m_blnSeiteGezeichnet = true;

    // ==== board plans (clsNetz_BMK.cpp) ======================================================
    // Releases every plan (no Dispose) and restarts the plan-ID counter at 1.
    void VP_Freigeben();
    std::vector<std::shared_ptr<clsVerteilerplan>> m_colVerteilerplaene;
    qint32 m_lngVPNextID = 1;
    qint32 m_lngVPAktuell = 0;

    // ==== calculation records (clsNetz_Rechendaten.cpp) =======================================
    std::shared_ptr<udtRechendaten> m_rechendaten;
    // The records build's node index by board ID, kept so that its capacity stays between builds.
    std::vector<qint32> m_knotenVonID;
};
