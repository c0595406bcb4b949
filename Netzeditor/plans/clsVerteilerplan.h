#pragma once
// A distribution-board plan: one board of the network and everything downstream of it that belongs
// to the same plan, with its layout plan (an area in millimetres with layout items and the board's
// devices) and its circuit diagram. The network creates, keeps, selects and removes its plans;
// membership is recorded on the elements (VerteilerplanID), not here.
#include "Ereignis.h"
#include "KXPGrid4_export.h"
#include "clsVAPListe.h"
#include "modAPIDeclare.h"

#include <QRectF>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <memory>
#include <optional>
#include <unordered_set>
#include <vector>

class QImage;
class QPainter;
class clsNetz;
class QImage;
class QPainter;
class clsNetzElement;
class clsVerteilung;
class clsZweig;
class clsVAPAllgemein;
class clsVAPObjekt;
class clsVAPVerteilerfeld;
class clsNetzWMF;
namespace kxp {
class DbVerbindung;
}
namespace kxpgrid {
class clsPdfDruck;
}

class KXPGRID4_EXPORT clsVerteilerplan {
public:
    clsVerteilerplan();
    virtual ~clsVerteilerplan();
    clsVerteilerplan(const clsVerteilerplan &) = delete;
    clsVerteilerplan &operator=(const clsVerteilerplan &) = delete;

    // The plan's layout items, keyed by the decimal text of their ID, in insertion order.
    clsVAPListe colVAPObjects;

    qint32 ID() const { return m_lngID; }
    void ID(qint32 lngID) { m_lngID = lngID; }
    // The owning network (not owned).
    clsNetz *Net() const { return m_oNetz; }
    void Net(clsNetz *oNet) { m_oNetz = oNet; }
    qint32 NO() const { return m_lngNO; }
    void NO(qint32 lngNO) { m_lngNO = lngNO; }
    QString Name() const { return m_strName; }
    void Name(const QString &strName) { m_strName = strName; }
    // Plant identifier: equipment identifiers of the plan's elements start with "+" and this text.
    QString BMK_Anlage() const { return m_strBMK_Anlage; }
    void BMK_Anlage(const QString &strWert) { m_strBMK_Anlage = strWert; }
    bool SLP_Positioniert() const { return m_blnSLP_Positioniert; }
    void SLP_Positioniert(bool blnWert) { m_blnSLP_Positioniert = blnWert; }
    QString SLP_Papierformat() const { return m_strSLP_Papierformat; }
    QString SLP_Papiergroesse() const { return m_strSLP_Papiergroesse; }
    // Size upper-cased and trimmed, stored untested; orientation "H" when it reads "H", else "Q".
    void Set_SLP_Papier(const QString &strGroesse, const QString &strFormat);
    QString VAP_Papierformat() const { return m_strVAP_Papierformat; }
    QString VAP_Papiergroesse() const { return m_strVAP_Papiergroesse; }
    void Set_VAP_Papier(const QString &strGroesse, const QString &strFormat);
    // Maker and type designation of the board, stored unchanged.
    void SetData(const QString &strSetHersteller, const QString &strSetTypbezeichnung);
    void GetData(QString &strGetHersteller, QString &strGetTypbezeichnung) const;
    // Layout area in mm, stored untested; a stored 0 reads as 800.
    void VAP_SetParam(float sngHoehe, float sngBreite);
    void VAP_GetParam(float &sngHoehe, float &sngBreite) const;
    // Raster steps in mm, stored untested; a stored value below 1 reads as 1.
    void VAP_SetRaster(float sngX, float sngY);
    void VAP_GetRaster(float &sngX, float &sngY) const;
    bool VAPRaster() const { return m_blnVAPRaster; }
    void VAPRaster(bool blnValue) { m_blnVAPRaster = blnValue; }
    bool VAPRasterAlign() const { return m_blnVAPRasterAlign; }
    void VAPRasterAlign(bool blnValue) { m_blnVAPRasterAlign = blnValue; }
    // Every element of the plan leaves it (VerteilerplanID -1); nothing else of the network changes.
    virtual void Dispose();
    // The root element of the last root search; nullptr for none.
    clsNetzElement *Root() const;
    // The off-screen surface of the plan window.
    void TempDrawDc(const kxp::MemDC &dc) { m_TempDrawDc = dc; }

    // Finds the root board; a non-board first member is replaced by the board (or feed-in) feeding
    // it, which joins the plan. False when the plan has no member or its first member is the feed-in.
    bool VAP_Init();
    // Creates a layout item of the class (1001 to 1005) and adds it; its ID (lngInitID when above 0,
    // else the next free one), or -1 when nothing was created.
    qint32 VAP_AddObject(short intClassID, const QString &strObjectname, qint32 lngInitID);
    // Removes the item; a field asks first and lets go of its members. True when removed.
    bool VAP_DelObject(qint32 lngID);
    clsVAPObjekt *VAP_GetObjectByID(qint32 lngID) const;
    // Raises ListObjectFound for every output of the plan's boards and every unplaced device of the
    // plan, from the root, with a placement finding for each device.
    void VAP_Objektliste();
    // The plan's board: the element the next opening would take as the root (a board, or the
    // feed-in), found without changing the plan or the network; -1 for a plan without members.
    qint32 Planverteilung();
    // For members just taken in: the board that keeps each one out of the plan's drawings. Both
    // walks from the plan's board end at a board outside the plan, so what lies behind it would
    // never be reached. Per element: the board on its way up that is not in the plan (the one
    // nearest the element), or, with blnNebenan, the plan's board when the way up does not lead
    // to it; lngVerteilung -1 when the way is free. lngVorher is the plan's board before the
    // elements joined (-1 for none): when they would move the plan's board to a place from which
    // the former one is not reached, they lie beside it.
    struct Sperre {
        qint32 lngVerteilung = -1;
        bool blnNebenan = false;
    };
    std::vector<Sperre> AufnahmeSperren(const std::vector<qint32> &ids, qint32 lngVorher);
    // The plan's members that neither drawing reaches, in the network's order, each with what keeps
    // it out as AufnahmeSperren gives it. Branches and cables of no length are left out: they are
    // wiring, drawn with the devices they carry.
    struct Abgehaengt {
        qint32 lngID = -1;
        Sperre sperre;
    };
    std::vector<Abgehaengt> Unerreichbar();
    // For elements just taken out of the plan: per element, the members the drawings would no
    // longer reach that they reached before (vorher: the IDs Unerreichbar gave before the elements
    // left). A member counts against the nearest of the elements on its way up, else (the plan's
    // board moved away from it) against the first element.
    std::vector<std::vector<qint32>> EntnahmeSperren(const std::vector<qint32> &ids, const std::vector<qint32> &vorher);
    // An element as the board-plan messages and lists name it, in single quotes: its name, else its
    // equipment identifier, else its class; empty for an unknown ID. An unnamed node instead: "#"
    // and its running number where it has one, else "Knoten vor" its first named load, else
    // "Knoten hinter" its named feeding branch, else "unbenannter Knoten".
    QString Nennen(qint32 lngID) const;
    void VAP_SetDrawParam(qint32 lngXLeft, qint32 lngYTop, qint32 lngW, qint32 lngH, bool blnScreenOutput);
    void VAP_GetDrawParam(qint32 &lngXLeft, qint32 &lngYTop, qint32 &lngW, qint32 &lngH) const;
    double VAP_PixPerMM() const { return m_sngZoomFaktor; }
    // True for every class but feed-in, cable, board and branch: the layout devices.
    static bool isVAPClassObject(short intClassID);
    // Print factor of the layout print (paper mm per plan mm).
    float VAP_PrintFaktor() const { return m_sngVAP_PrintFaktor; }
    // ---- layout drawing, hit test and checks --------------------------------------------------
    // Draws the layout: with pb (the picture box's kept image) into the plan's off-screen surface,
    // which is then copied into pb whole; without pb into dc (a print recording: no frame). Items in
    // three passes (fields and meter places, general components, the rest), then the placed
    // devices, the area frame (screen only) and the raster dots on top. blnPositionPruefen first
    // moves items lying outside the area into it.
    void VAP_Draw(QImage *pb, QPainter *dc, bool blnRaster, bool blnPositionPruefen);
    // Check status 0 on every item and every layout device of the plan.
    void VAP_StatusReset();
    // ID of the topmost element at the point (edges included), -1 for none: placed devices first
    // (blnNetzObjekte), then items in reverse drawing order (blnVAPObjekte) without the class
    // intIgnoreClassID (-1 skips nothing).
    qint32 VAP_FindObjectByPosition(float sngX_mm, float sngY_mm, bool blnVAPObjekte, bool blnNetzObjekte,
                                    short intIgnoreClassID);
    // The item of class intKlasse (a field or a meter place) under the point (edges included),
    // whatever lies over it; nullptr for none.
    clsVAPObjekt *VAP_TraegerBei(float sngX_mm, float sngY_mm, short intKlasse) const;
    // Runs every layout check, raising CheckEintrag per finding; False after an error (shown).
    bool VAP_Check(bool &blnAusserhalb);
    // The PE terminals present: the sum of Anzahl over the terminal blocks of type exactly "PE".
    qint32 VAP_PEKlemmen() const;
    // The inside-the-area rule (edges inside) for a rectangle in mm.
    bool VAP_InFlaeche(float x, float y, float h, float w) const;
    // The overlap rule for two rectangles in mm (top-left corner, height, width): they overlap when
    // each reaches past the other's start across and down; rectangles that only touch do not.
    static bool VAP_Ueberlappen(float x1, float y1, float h1, float w1, float x2, float y2, float h2, float w2);

    // ---- the rule of held places ---------------------------------------------------------------
    // What an element is to the rule of held places: a carrier (field or meter place), a part (a
    // layout device, meters included, or a modular general component), a general component that
    // is not modular, or a strip (terminal block or cable duct).
    enum class VAPArt { Traeger, Bauteil, Komponente, Leiste };
    // One element of the layout as the rule sees it: the device or the item, its kind, the item it
    // is mounted on (-1: none) and its rectangle in mm (top-left corner, height, width).
    struct VAPPlatz {
        clsNetzElement *Geraet = nullptr;
        clsVAPObjekt *Objekt = nullptr;
        VAPArt Art = VAPArt::Bauteil;
        qint32 Traeger = -1;
        float x = 0, y = 0, h = 0, w = 0;
        bool IstElement(const VAPPlatz &p) const { return Geraet == p.Geraet && Objekt == p.Objekt; }
    };
    // The place of an item or of a device as it lies now; a device is a part, mounted on the item
    // its VAPReferenz names.
    static VAPPlatz VAP_Platz(clsVAPObjekt &o);
    static VAPPlatz VAP_Platz(clsNetzElement &e);
    // Every element the rule looks at, in the order of the check: the items in collection order,
    // then the plan's placed layout devices in the order of the network's element collection.
    std::vector<VAPPlatz> VAP_Plaetze() const;
    // What a field or a meter place carries, the one answer the rule, moves, arranging, letting go
    // and the check ask: t carries m when t is a field or meter place and m a part mounted on it
    // (its reference names t): a device on either, a modular general component on a field only.
    static bool VAP_Traegt(const VAPPlatz &t, const VAPPlatz &m);
    // The places of everything the item carries (VAP_Traegt): the devices in the order of the
    // network's element collection, then the modular components in the plan's item order.
    std::vector<VAPPlatz> VAP_Getragen(clsVAPObjekt &o) const;
    // The rule of what may lie over what, the one the editor, the arranging of a field and the
    // check all ask. Two elements hold their places against each other when their rectangles
    // overlap (VAP_Ueberlappen: touching edges do not), except that a field or a meter place
    // carries what is mounted on it (VAP_Traegt), and that a terminal block or a duct only holds
    // its place against parts: it may lie across fields, meter places, general components and
    // other strips. So a part never lies over another part, a general component, a strip, or a
    // field or meter place it is not mounted on.
    static bool VAP_Belegt(const VAPPlatz &a, const VAPPlatz &b);
    // True when an element at p would lie over a place the rule holds against it; p's own element
    // is left out.
    bool VAP_PlatzBelegt(const VAPPlatz &p) const;
    // The first element (in the order of VAP_Plaetze) whose place the rule holds against an
    // element at p, p's own left out; none when p is free.
    std::optional<VAPPlatz> VAP_Belegung(const VAPPlatz &p) const;
    // An element as findings and refusals name it: its class text (a device's by the network's
    // class names, an item's own) and its name (VAP_Bezeichnung for a device).
    QString VAP_Nennung(const VAPPlatz &p) const;
    // The reason of a refusal or a finding of overlap: "Überlappung mit " and what p meets.
    QString VAP_TextUeberlappung(const VAPPlatz &q) const;
    // The reason of a refusal for a part that would leave its rail: the part, the row (0-based;
    // below 0: the row of f the part lies in) and the field.
    QString VAP_TextSchiene(const VAPPlatz &p, const clsVAPVerteilerfeld &f, qint32 lngReihe = -1) const;
    // How a network device is named in check findings: its name followed by its equipment
    // identifier where it has one.
    static QString VAP_Bezeichnung(const clsNetzElement &e);

    // ---- placing rules of the layout editor -------------------------------------------------
    // True for a device that sits on a DIN rail: a load or branch device marked modular.
    static bool IstReiheneinbauGeraet(const clsNetzElement *oElement);
    // True for the classes whose devices may be marked modular: loads and branch devices but
    // meters.
    static bool IstReiheneinbauKlasse(short intClassID);
    // The top of a modular device or component put at y on field f: on the row whose start lies
    // nearest y ((y - field top) / row height rounded half up, kept within the field's rows),
    // centred in the row's height.
    static float VAP_ReiheY(const clsVAPVerteilerfeld &f, float y);
    // Where the placing rules put a device whose top-left corner is at (x, y) mm, changing
    // nothing: a modular device on the row of the field under its centre, a meter centred in the
    // meter place under its centre, any other device where it is. The field or meter place counts
    // even where a terminal block, a duct or a device lies over it at the centre: whether the place
    // is free is not asked here. (x, y) become the landing place, lngReferenz the field or meter
    // place it then refers to (0: placed freely). False when no field or meter place lies under
    // the centre.
    bool GeraetLandeplatz(const clsNetzElement &oElement, double &x, double &y, qint32 &lngReferenz);
    // The same for a modular general component: the row of the field under its centre.
    bool KomponenteLandeplatz(const clsVAPAllgemein &oKomponente, float &x, float &y, qint32 &lngReferenz);
    // Places the device from its position by the placing rules: True with the device at its
    // landing place and its reference set. False, with nothing changed, when the rules give it
    // no place, when the place is held (VAP_PlatzBelegt) or when a modular device would stick
    // out of its rail; strGrund (when given) then names what it met (VAP_TextUeberlappung,
    // VAP_TextSchiene), empty when the rules gave it no place.
    bool VAP_GeraetAblegen(clsNetzElement &oElement, QString *strGrund = nullptr);
    // The same for a modular general component; with no field under its centre its reference
    // becomes 0.
    bool VAP_KomponenteAblegen(clsVAPAllgemein &oKomponente, QString *strGrund = nullptr);
    // Commits a move of an item (not a modular component) that was at (x0, y0) and now lies where
    // its position says: a field or meter place takes what is mounted on it along. False when
    // the item or anything it carries would lie on a held place (named in strGrund); the item is
    // then back at (x0, y0) and nothing else moved. A move by nothing is always True.
    bool VAP_ObjektVerschieben(clsVAPObjekt &o, float x0, float y0, QString *strGrund = nullptr);
    // Whether the item may take what its dialog entered, at its place: vorschlag is a copy of the
    // item holding the entered values (size, orientation, modular flag, rows, PLE per row).
    // False, with the reason in strGrund, when the item would then lie on a held place that it
    // does not lie on now, or when a part that lies on its rail now would be off it: a field's
    // members on the field's new rails (each moved with its row's band and its rail's start,
    // VAP_FeldMitgliederNach, and then free), a modular component on its field; also when a field would lose a row that
    // still carries a member, or a meter place would no longer hold a meter that lies within it.
    // Changes nothing; what a stored plan holds already is left to the check.
    bool VAP_ObjektAenderbar(clsVAPObjekt &o, clsVAPObjekt &vorschlag, QString *strGrund = nullptr) const;
    // The places of field f's members (VAP_Getragen's order) once the field takes fNeu's size and
    // rows at its place: a member on a rail moves vertically with its row's device band and
    // horizontally with the shift of the field's centre (the rail's start as a width change moves
    // it; a PLE change moves no member), its row kept; a member off every rail, or on a row fNeu
    // no longer has, stays where it is.
    std::vector<VAPPlatz> VAP_FeldMitgliederNach(clsVAPVerteilerfeld &f, const clsVAPVerteilerfeld &fNeu) const;
    // Puts each element at the position its place holds (a device not moved keeps its stored
    // position to the last digit).
    static void VAP_PlaetzeSetzen(const std::vector<VAPPlatz> &plaetze);
    // The same for a placed device of the plan taking a new layout size (mm) and rail flag from
    // its dialog: a device mounted on a field leaves its rail when it is no longer modular or
    // now sticks out. A device not placed in this plan may take anything.
    bool VAP_GeraetAenderbar(clsNetzElement &e, double dblHoehe, double dblBreite, bool blnReiheneinbau,
                             QString *strGrund = nullptr) const;
    // Line of the given pixel width, colour and style (1 dashed, 2 dotted, 5 invisible, else
    // solid) with flat ends and mitred joins; nothing without a painter.
    static void VAP_DrawLine(QPainter *dc, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 lngBreite,
                             qint32 lngFarbe, short intStil);

    // ---- layout printing: page geometry --------------------------------------------------------
    // Paper as it lies, margins, the largest and smallest print factor for the area; sets the print
    // factor to the largest. Always True.
    bool VAP_PrintParamUpdate();
    // Runs VAP_PrintParamUpdate and returns the factor range.
    void VAP_Get_PrintFaktorRange(float &sngMin, float &sngMax);
    struct VAPSeite {
        float PapierBreite = 0, PapierHoehe = 0, RandLinks = 0, RandOben = 0;
        float DruckBreite = 0, DruckHoehe = 0, FaktorMin = 0, FaktorMax = 0;
    };
    VAPSeite VAP_Seite() const;
    // Positions (mm) of the scale ticks along an edge of the given length: every 50 mm, 100 mm above
    // 1000 mm, 200 mm above 2500 mm, from 0 up to the length (included when reached).
    static std::vector<float> VAP_Skalenteilung(float sngLaenge);
    // Prints the layout on one page at the print factor as it stands (run VAP_PrintParamUpdate
    // first): to the program's printer (blnPrinter) or into strPDFFile through the PDF control,
    // with millimetre scales on the top and left edge and the title block. Draw parameters and
    // zoom are the same afterwards. True when the page was produced. It needs the printer paper
    // rule and the PDF engine, so it is defined with them in the windows library (vapwin).
    bool VAP_PrintPlan(bool blnPrinter, kxpgrid::clsPdfDruck *PdfCtl, const QString &strPDFFile);

    // Raises CheckEintrag with its arguments.
    void RaiseEvent_CheckEintrag(qint32 lngObjectID, clsNetzElement *oElement, clsVAPObjekt *oObjekt, short intTyp,
                                 const QString &strPruefung, const QString &strClassname,
                                 const QString &strObjektname, const QString &strText);

    // ---- circuit diagram: raster and placement ------------------------------------------------
    // Fixes the diagram's root (a non-board first member is replaced by the element feeding it,
    // which joins the plan unless it is the feed-in), the PE source, then the print parameters.
    // False when the plan has no usable root.
    bool SLP_Init();
    // Default arrangement of every plan board: feed slot 1 from above, outgoings downward in slots
    // 2, 3, ... (one outgoing shares slot 1 with the feed). Sets SLP_Positioniert.
    bool SLP_ResetPositionierung();
    // Places the whole diagram from the root, counts the PE terminals, moves it to start in
    // column 1 and row 1 and stores first column, last column and PE row.
    bool SLP_AutoPositionierung();
    // Extents over the plan members the last placement reached; stores (largest column, largest
    // row + 2) as the raster size.
    bool SLP_CalcSizeRaster(qint32 &lngX_Max, qint32 &lngY_Max, qint32 &lngX_Min, qint32 &lngY_Min);
    // The stored raster size; always False.
    bool SLP_Get_SizeRaster(qint32 &lngX_Max, qint32 &lngY_Max) const;
    // One raster cell on screen in pixels.
    float SLP_RectWidth() const { return m_sngZoomFaktor * 150.0f; }
    float SLP_RectHeight() const { return m_sngZoomFaktor * 60.0f; }
    // Places element lngID at (x, y) and everything below it; the next free column to the right.
    // blnEnde: the column ends there; lngLinks: the leftmost column the call reports.
    qint32 SLP_PositionNext(qint32 x, qint32 y, qint32 lngID, bool blnAbwaerts, bool &blnEnde, qint32 &lngLinks);
    // PE terminals the outgoing circuits of the last placement need.
    qint32 SLP_AnzahlPEKlemmen() const { return m_lngAnzahlPEKlemmen; }
    // Places the diagram and returns its PE terminal count, one more when the PE source is 0 or more.
    qint32 getAnzahl_PEKlemmen();
    float SLP_ErsteSpalte() const { return m_sngSLPSpalteMin; }
    float SLP_LetzteSpalte() const { return m_sngSLPSpalteMax; }
    float SLP_PEZeile() const { return m_sngSLPZeileMax; }

    // ---- circuit diagram: adjustments ---------------------------------------------------------
    // The element in raster cell (x, y), -1 for none; for a board the entries there on the upper
    // and lower side of its row (0 the feed terminal, -1 none).
    qint32 SLP_GetObjectByRasterPos(qint32 lngXPos, qint32 lngYPos, qint32 &lngKlemme_Oben, qint32 &lngKlemme_Unten);
    // Moves entry lngKlemme of board lngID one slot left or right, swapping with the neighbour on
    // the same side; renumbers and re-places. False at the bounds.
    bool SLP_KlemmeNachLinks(qint32 lngID, qint32 lngKlemme);
    bool SLP_KlemmeNachRechts(qint32 lngID, qint32 lngKlemme);
    // Flips the entry to the other side of the board's row with everything it feeds (the feed
    // terminal: every other board above it); renumbers and re-places.
    bool SLP_AbgangSpiegeln(qint32 lngID, qint32 lngKlemme);

    // ---- circuit diagram: print parameters ----------------------------------------------------
    // Paper, printable area, origin and factor range from the paper settings and the raster size;
    // False (nothing changed) while the raster is smaller than 1 x 1.
    bool SLP_PrintParamUpdate();
    float SLP_PrintFaktor() const { return m_sngSLP_PrintFaktor; }
    // A factor below 0.01 is ignored; otherwise the page counts follow.
    void SLP_PrintFaktor(float sngWert);
    void SLP_Get_PrintFaktorRange(float &sngMin, float &sngMax);
    qint32 SLP_PrintSpaltenProSeite() const { return m_lngSLP_PrintSpaltenProSeite; }
    qint32 SLP_PrintAnzahlSeiten() const { return m_lngSLP_PrintAnzahlSeiten; }
    // The derived page geometry in mm (sheet in its orientation, printable area, origin).
    struct SLPSeite {
        float PapierBreite = 0, PapierHoehe = 0, DruckBreite = 0, DruckHoehe = 0;
        float UrsprungX = 0, UrsprungY = 0, FaktorMin = 0, FaktorMax = 0;
        qint32 ZeilenProSeite = 0;
    };
    SLPSeite SLP_Seite() const;

    // ---- circuit diagram: drawing ---------------------------------------------------------------
    // Draws the diagram. Screen (pb given): into TempDrawDc at the zoom's cell size, then copied
    // into pb; print (pb nullptr): into hdc at 150 x 60, lines and dots on the page's layer.
    // False without a drawing surface.
    bool SLP_Draw(QImage *pb, QPainter *hdc);
    // The surface SLP_Draw draws into on screen.
    const kxp::MemDC &TempDrawDc() const { return m_TempDrawDc; }
    // A centred label: kind "SLP" in a box of the diagram's cell size, any other kind 400 x 100.
    void Draw_Text(QPainter *dc, const QString &strTyp, float x, float y, const QString &strText, qint32 lngFarbe);
    void Draw_Line(QPainter *dc, qint32 x1, qint32 y1, qint32 x2, qint32 y2, qint32 lngWidth, qint32 lngColor,
                   qint32 lngStyle);
    void Draw_Circle(QPainter *dc, qint32 x, qint32 y, qint32 r);
    // Screen pen width and dot radius in pixels for a nominal width or radius.
    qint32 Get_PenWidth(qint32 lngWidth) const;
    float Get_CircleRadius(qint32 lngRadius) const;
    // True when the point lies in the network's circuit-diagram draw window (edges included).
    bool SLP_PointVisible(float x, float y) const;
    // Clamps a line into the draw window; False when both ends lie on one outer side of it.
    bool SLP_ClipLine(float x1, float y1, float x2, float y2, float &cx1, float &cy1, float &cx2, float &cy2) const;

    // Width of one modular unit and height of a modular device, in mm.
    static constexpr qint32 RE_BreiteMM() { return 18; }
    static constexpr qint32 RE_HoeheMM() { return 150; }
    // Marks the plan in the network view: branches hand the plan on to their devices; every
    // element's fill style becomes 1 (this plan), 2 (another plan) or 0 (none).
    void InitSelection();
    // Appends the plan's Verteilerplan row and one VAPObjekt row per item for the network case.
    // A failure is reported (module "clsVerteilerplan", "Save"): retry repeats the row, any other
    // answer ends with False.
    bool Save(kxp::DbVerbindung &cnn, qint32 lngNetzID);
    // Reads the plan's row and recreates its items; False when there is no row or a row failed
    // (reported as "Load"; the plan then keeps the values it had).
    bool Load(kxp::DbVerbindung &cnn, qint32 lngNetzID);
    float ZoomFaktor() const { return m_sngZoomFaktor; }
    void ZoomFaktor(float sngWert) { m_sngZoomFaktor = sngWert; }

    // The feed-PE marker of the root search: -1 none, 0 one PE terminal for the feed, above 0 the
    // ID of a plan board fed through a PEN conductor.
    qint32 PEEinspeisung() const { return m_lngPEEinspeisung; }
    // The next free layout-item ID.
    qint32 NextVAPID() const { return m_lngNextVAPID; }

    // Events: an element of the walk (element ID, class, label, depth) and a layout check finding.
    Ereignis<qint32, short, const QString &, qint32> ListObjectFound;
    Ereignis<qint32, clsNetzElement *, clsVAPObjekt *, short, const QString &, const QString &, const QString &,
             const QString &>
        CheckEintrag;

private:
    // Walks the whole network from its feed-in; Root becomes the first plan member met.
    void Find_Root();
    // One step up the network: a series device to its branch, anything else to the element
    // feeding it; nullptr at the top.
    clsNetzElement *Hoch(const clsNetzElement &o) const;
    // The way up from an element towards the plan's board lngRoot: the first board outside the
    // plan on it (the one nearest the element; -1 for none), and in blnErreicht whether it
    // reaches lngRoot at all.
    qint32 WegNachOben(const clsNetzElement &o, qint32 lngRoot, bool &blnErreicht) const;
    void oNetz_ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel, bool &blnStop);
    void VAP_ListobjectNext(qint32 lngID, qint32 lngLevel, bool blnEvents);
    // Gives the item its ID (lngInitID when above 0, else the next free one), the plan and the next
    // running number of its class and adds it; an ID already taken raises error 457.
    qint32 ObjektAufnehmen(std::unique_ptr<clsVAPObjekt> o, qint32 lngInitID);
    // Kind 0 finding for a device that is not placed.
    void VAP_CheckPlatzierung(clsNetzElement &oElement);
    // Circuit diagram helpers.
    clsNetzElement *SLP_Objekt(qint32 lngID) const;
    bool SLP_Mitglied(const clsNetzElement *o) const;
    bool SLP_PositionTeilbaum_Verschiebung(qint32 lngID, qint32 dx, qint32 dy, qint32 lngStopID);
    // The lowest and highest row of the placed members from lngID down its subtree (widened into
    // lngMin and lngMax); a branch's own cell is not counted, only its devices.
    void SLP_TeilbaumZeilen(qint32 lngID, qint32 &lngMin, qint32 &lngMax);
    // The placed plan board that feeds the board through its feed branch; null without one.
    clsNetzElement *SLP_SpeisendeVerteilung(const clsNetzElement &oVerteilung) const;
    // The row of an element's raster position (for a board: of entry lngZusatz), whole.
    static qint32 SLP_Zeile(const clsNetzElement &o, qint32 lngZusatz);
    // The row an outgoing column ends in with its label: lngRichtung -1 runs upward from row
    // lngVon, 1 downward. Row 0 above the diagram, the row below the PE row beneath it; a column
    // running towards a board that feeds its board (directly or further up) ends in the row next
    // to the nearest such board instead.
    qint32 SLP_EndZeile(const clsNetzElement &oVerteilung, qint32 lngVon, qint32 lngRichtung) const;
    bool SLP_PosNrNeuordnen(clsNetzElement &oVerteilung);
    bool SLP_WechselRichtung(qint32 lngID, qint32 lngStopID);
    qint32 SLP_PositionVerteilung(qint32 x, qint32 y, clsNetzElement &o, bool &blnEnde, qint32 &lngLinks);
    qint32 SLP_PositionZweig(qint32 x, qint32 y, clsNetzElement &o, bool blnAbwaerts, qint32 &lngLinks);
    bool Draw_Abgaenge(QPainter *dc);
    bool Draw_Abgang(clsNetzElement &o, qint32 lngKlemme, QPainter *dc, float sngYBus, qint32 x0, qint32 y0);
    // An outgoing column that ends in a label: the column, the row of the element it leaves, the
    // row of its label, its direction (1 downward, -1 upward), whether a PE conductor runs from it
    // to the PE bar, the element its label names and the terminal of its filler cells.
    struct SLPAbgangSpalte {
        float x = 0;
        qint32 zeile = 0, ende = 0, richtung = 1, klemme = 1;
        bool pe = false;
        clsNetzElement *oLabel = nullptr;
    };
    SLPAbgangSpalte SLP_AbgangSpalte(clsNetzElement &o, qint32 lngKlemme);
    // Calls f(element, terminal) for every outgoing column ending in a label among the members
    // in columns von..bis: branch ends, loads straight at a board output, board outputs leaving
    // the plan.
    template <class F>
    void SLP_AbgangSpaltenImFenster(qint32 von, qint32 bis, F &&f);
    // A board moved away from its feeding board: the rows between its feed branch and its busbar
    // (vonZeile..bisZeile, in either order) that its feed conductors cross. False without a gap.
    bool SLP_SpeiseLuecke(clsVerteilung &v, clsZweig *&z, qint32 &vonZeile, qint32 &bisZeile);
    // The PE conductor of the plan's PE source: its column x (the conductor at x + 0.4), the row
    // it starts at and whether it starts below the PE bar (then half a row below it); with a dot
    // at its start when blnPunkt. False without one.
    bool SLP_PEQuelle(float &x, float &zeile, bool &blnUnterPE, bool &blnPunkt);
    // What a board's name keeps clear of among the members in columns von..bis, in raster units
    // (column, row): conductors, PE conductors, rails, stubs and outgoing numbers, symbols, the
    // columns' labels, page edges.
    std::vector<QRectF> SLP_Belegt(qint32 von, qint32 bis);
    // Where a board's name stands (its lines' box in raster units), always at its own rails:
    // between its columns whole on one line above them, else below them, else on more lines above
    // them, else on more lines below them, else wrapped beside the rails' end as far as the next
    // column of the diagram; only a name that fits none of these is shortened, in the one that
    // shows the most of it. Lines empty for a board without a name.
    struct SLPNamensPlatz {
        float x = 0, y = 0, breite = 0, hoehe = 0;
        QStringList zeilen;
    };
    SLPNamensPlatz SLP_NamensPlatz(const clsVerteilung &v, const std::vector<QRectF> &belegt);
    // How far right of its rails' end a board's name may reach at most (columns), where no column
    // stands closer.
    static constexpr qint32 kSLPNamensWeite = 8;
    bool Draw_PrintRaster();
    // Half the width of a column's label box (pixels of the current drawing run).
    qint32 SLP_LabelHalbeBreite() const;
    // Filler cells of a column from row vonZeile to bisZeile, downward or upward.
    void Draw_Fuellzellen(clsNetzElement &o, float x, qint32 vonZeile, qint32 bisZeile, qint32 lngKlemme,
                          QPainter *dc, bool blnAbwaerts);

    qint32 m_lngSuchmodus = 0;
    QString m_strName;
    qint32 m_lngID = 0;
    qint32 m_lngNO = 0;
    clsNetz *m_oNetz = nullptr;
    QString m_strBMK_Anlage;
    QString m_strHersteller;
    QString m_strTypbezeichnung;
    qint32 m_lngRootID = -1;
    float m_sngZoomFaktor = 1.0f;
    kxp::MemDC m_TempDrawDc;
    qint32 m_lngNextVAPID = 1;
    float m_sngVAP_Hoehe = 1000;
    float m_sngVAP_Breite = 800;
    float m_sngVAP_RasterX = 10;
    float m_sngVAP_RasterY = 10;
    bool m_blnVAPRaster = true;
    bool m_blnVAPRasterAlign = false;
    QString m_strVAP_Papiergroesse = QStringLiteral("A4");
    QString m_strVAP_Papierformat = QStringLiteral("Q");
    float m_sngVAPPapierBreite = 0, m_sngVAPPapierHoehe = 0;
    float m_sngVAPDruckBreite = 0, m_sngVAPDruckHoehe = 0;
    float m_sngVAPRandLinks = 0, m_sngVAPRandOben = 0;
    float m_sngVAPFaktorMax = 0, m_sngVAPFaktorMin = 0;
    float m_sngVAP_PrintFaktor = 1.0f;
    // The page recorder of the layout print: made on first use, kept for the plan's life.
    std::unique_ptr<clsNetzWMF> m_oWMF;
    qint32 m_lngXLeft = 0, m_lngYTop = 0;
    qint32 m_lngW = 0, m_lngH = 0;
    bool m_blnSLP_Positioniert = false;
    qint32 m_lngPEEinspeisung = 0;
    qint32 m_lngAnzahlPEKlemmen = 0;
    float m_sngSLPZelleBreite = 0, m_sngSLPZelleHoehe = 0;
    qint32 m_lngSLPSpalten = 0, m_lngSLPZeilen = 0;
    float m_sngSLPSpalteMin = 0, m_sngSLPSpalteMax = 0, m_sngSLPZeileMax = 0;
    QString m_strSLP_Papiergroesse = QStringLiteral("A4");
    QString m_strSLP_Papierformat = QStringLiteral("Q");
    float m_sngSLP_PrintFaktor = 1.0f;
    float m_sngSLPPapierBreite = 0, m_sngSLPPapierHoehe = 0, m_sngSLPDruckBreite = 0, m_sngSLPDruckHoehe = 0;
    float m_sngSLPRandLinks = 0, m_sngSLPRandOben = 0, m_sngSLPFaktorMax = 0, m_sngSLPFaktorMin = 0;
    qint32 m_lngSLP_PrintSpaltenProSeite = 0;
    qint32 m_lngSLPZeilenProSeite = 0;
    qint32 m_lngSLP_PrintAnzahlSeiten = 0;
    // The plan's members with the columns they occupy, as the last placement left them: the
    // drawing asks only those whose columns reach the draw window.
    struct SLPSpalten {
        qint32 lngID;
        qint32 lngVon;
        qint32 lngBis;
    };
    std::vector<SLPSpalten> m_slpSpalten;
    bool m_blnSLPSpaltenGueltig = false;
    // The members the last placement reached from the root: only they have a place in the diagram.
    std::unordered_set<qint32> m_slpErreicht;
    bool SLP_Platziert(const clsNetzElement *o) const;
    void SLP_SpaltenMerken();
    // Calls f(element) for every member whose columns reach columns von..bis, in collection order.
    template <class F>
    void SLP_MitgliederImFenster(qint32 von, qint32 bis, F &&f);
};
