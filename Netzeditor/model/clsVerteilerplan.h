#pragma once
// A distribution-board plan: one board of the network and everything downstream of it that belongs
// to the same plan, with its layout plan (an area in millimetres with layout items and the board's
// devices) and its circuit diagram. The network creates, keeps, selects and removes its plans;
// membership is recorded on the elements (VerteilerplanID), not here.
#include "Ereignis.h"
#include "KXPGrid4_export.h"
#include "clsVAPListe.h"
#include "modAPIDeclare.h"

#include <QString>
#include <QtGlobal>

class clsNetz;
class clsNetzElement;
namespace kxp {
class DbVerbindung;
}

class KXPGRID4_EXPORT clsVerteilerplan {
public:
    clsVerteilerplan() = default;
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
    void VAP_SetDrawParam(qint32 lngXLeft, qint32 lngYTop, qint32 lngW, qint32 lngH, bool blnScreenOutput);
    void VAP_GetDrawParam(qint32 &lngXLeft, qint32 &lngYTop, qint32 &lngW, qint32 &lngH) const;
    double VAP_PixPerMM() const { return m_sngZoomFaktor; }
    // True for every class but feed-in, cable, board and branch: the layout devices.
    static bool isVAPClassObject(short intClassID);
    // Print factor of the layout print (paper mm per plan mm).
    float VAP_PrintFaktor() const { return m_sngVAP_PrintFaktor; }
    // Raises CheckEintrag with its arguments.
    void RaiseEvent_CheckEintrag(qint32 lngObjectID, clsNetzElement *oElement, clsVAPObjekt *oObjekt, short intTyp,
                                 const QString &strPruefung, const QString &strClassname,
                                 const QString &strObjektname, const QString &strText);

    float SLP_PrintFaktor() const { return m_sngSLP_PrintFaktor; }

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
    void oNetz_ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel, bool &blnStop);
    void VAP_ListobjectNext(qint32 lngID, qint32 lngLevel, bool blnEvents);
    // Gives the item its ID (lngInitID when above 0, else the next free one), the plan and the next
    // running number of its class and adds it; an ID already taken raises error 457.
    qint32 ObjektAufnehmen(std::unique_ptr<clsVAPObjekt> o, qint32 lngInitID);
    // Kind 0 finding for a device that is not placed.
    void VAP_CheckPlatzierung(clsNetzElement &oElement);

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
};
