#pragma once
// The load: the element that ends a circuit at an output of a distribution board (a consumer, a
// socket outlet, a surge protective device or another end device chosen by its symbol number).
// It keeps its ratings and kind flags, its link to the feeding board, its phase wiring, its places in
// the three drawings and the per-conductor voltages and currents of the last calculation.
//
// The load flow asks each load in each sweep for the currents it draws at its board's potentials
// (StromBei) and hands it its final voltages and currents at the end. Conductor index 0 = N,
// 1..3 = L1..L3 everywhere.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"
#include "modKomplex.h"

#include <QString>
#include <functional>
#include <memory>

// The largest power (W, and var) of one load unit that the load dialog takes.
inline constexpr double kLeistungMax = 1000000;

class KXPGRID4_EXPORT clsVerbraucher : public clsNetzElement {
public:
    clsVerbraucher();
    ~clsVerbraucher() override;

    // ---- identity ------------------------------------------------------------------------
    using clsNetzElement::ClassID;
    short ClassID() const override { return KlassenID::Verbraucher; }
    // "X" for a socket outlet, otherwise "E".
    QString BMK_KeyArt() const override;
    using clsNetzElement::VerteilerplanID;
    // A new plan ID, or one <= 0, takes the device off its layout field (VAPReferenz -1).
    void VerteilerplanID(qint32 lngID) override;

    // ---- positions -----------------------------------------------------------------------
    // Strictly inside the cell of RectL pixels at the diagram position.
    bool IsGridPosition(float sngX, float sngY, qint32 &lngZusatz) override;
    void Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz) override;
    // The direction reads -1 when -1 is stored, else 1.
    void Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const override;

    using clsNetzElement::VAPReferenz;
    using clsNetzElement::VAPReiheneinbau;
    using clsNetzElement::PLE;
    qint32 VAPReferenz() const override { return m_lngVAPReferenz; }
    void VAPReferenz(qint32 lngID) override { m_lngVAPReferenz = lngID; }
    bool VAPReiheneinbau() const override { return m_blnVAPReiheneinbau; }
    // True sets height 150 mm and width PLE x 18 mm x max(Anzahl, 1); False only stores the flag.
    void VAPReiheneinbau(bool blnWert) override;
    float PLE() const override { return m_sngPLE; }
    // Stores the module width; with rail mounting, height 150 mm and width PLE x 18 mm (no count).
    void PLE(float sngWert) override;
    void VAP_Status(short intWert) override { m_intVAPStatus = intWert; }
    void Set_VAPPosition(double dblX, double dblY) override;
    void Get_VAPPosition(double &dblX, double &dblY) const override;
    void Set_VAPHoeheBreite(double dblHoehe, double dblBreite) override;
    void Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const override;

    // ---- symbols -------------------------------------------------------------------------
    // The last network-diagram recording (nullptr before the first).
    clsMFPic *Metafile() override { return m_oMetafile.get(); }
    clsMFPic *MetafileSLP() { return m_oMetafileSLP.get(); }
    clsMFPic *MetafileVAP() { return m_oMetafileVAP.get(); }
    // The symbol of number intTyp as a 60 x 60 picture on white.
    QImage Pic(short intTyp) override;
    using clsNetzElement::DrawMetafile;
    // Records the symbol intTyp and plays it: with a size (width + height >= 0) or without a network
    // into (x0, y0, width, height); otherwise into the diagram cell (x0 - left, y0 - top, RectL,
    // RectL), only when that cell touches the drawing sheet.
    void DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth = -1,
                      qint32 lngHeight = -1) override;
    // Records the symbol intTyp and draws it over the whole picture on white.
    void MetafileSymbolToPb(short intTyp, QPaintDevice &pb) override;
    using clsNetzElement::DrawMetafile_SLP;
    // The load's cell of the circuit diagram, only when it lies in the circuit-diagram window.
    bool DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight) override;
    using clsNetzElement::DrawMetafile_VAP;
    // The load's rectangle of the board layout, at the layout scale, shifted by the window corner.
    void DrawMetafile_VAP(QPainter &dc, float sngPixProMM_X, float sngPixProMM_Y, float sngLeft,
                          float sngTop) override;

    // Symbol colour (BGR value): dialog open black, selected blue, -1 grey, >= 1 red, else black.
    qint32 StatusColor() const;
    // Layout colour: selected blue, layout status -1 grey, >= 1 red, else black.
    qint32 VAP_StatusColor() const;

    // ---- copying -------------------------------------------------------------------------
    // Copies the parameters, layout data, BMK and circuit-diagram position of another load.
    void CopyParam(const clsNetzElement &oSrc) override;

    // ---- value texts ---------------------------------------------------------------------
    QString Get_PNennAsText() const;
    QString Get_QNennAsText() const;
    QString Get_CosAsText() const;
    QString Get_AnAsText() const;
    QString Get_AnforderungsklasseAsText() const;
    QString Get_SchutzpegelAsText() const;

    // ---- parameters ----------------------------------------------------------------------
    bool Get_Verteilerplan() const { return m_blnVerteilerplan; }
    void Set_Verteilerplan(bool blnValue) { m_blnVerteilerplan = blnValue; }
    bool Get_An() const { return m_blnAn; }
    void Set_An(bool blnNewValue) { m_blnAn = blnNewValue; }
    bool Get_Anlauf() const { return m_blnAnlauf; }
    void Set_Anlauf(bool blnNewValue) { m_blnAnlauf = blnNewValue; }
    bool Get_KonstLeistung() const { return m_blnKonstLeistung; }
    // The model in force: the start case always runs with constant impedance.
    bool Get_KonstLeistung_ist() const { return m_blnAnlauf ? false : m_blnKonstLeistung; }
    void Set_KonstLeistung(bool blnNewValue) { m_blnKonstLeistung = blnNewValue; }
    bool Get_Last() const { return m_blnLast; }
    void Set_Last(bool blnNewValue) { m_blnLast = blnNewValue; }
    bool Get_Steckdose() const { return m_blnSteckdose; }
    void Set_Steckdose(bool blnNewValue) { m_blnSteckdose = blnNewValue; }
    bool Get_Sternpunkt() const { return m_blnSternpunkt; }
    void Set_Sternpunkt(bool blnNewValue) { m_blnSternpunkt = blnNewValue; }
    bool Get_Uess() const { return m_blnUess; }
    void Set_Uess(bool blnNewValue) { m_blnUess = blnNewValue; }
    double Get_AnlaufCos() const { return m_dblAnlaufCos; }
    // Kept within [-1, 1].
    void Set_AnlaufCos(double dblNewValue);
    // 100 whenever the stored value is 0 or negative.
    double Get_Wirkungsgrad() const override;
    void Set_Wirkungsgrad(double dblNewValue) { m_dblWirkungsgrad = dblNewValue; }
    double Get_AnlaufStrom() const { return m_dblAnlaufStrom; }
    void Set_AnlaufStrom(double dblNewValue) { m_dblAnlaufStrom = dblNewValue; }
    double Get_Cos() const { return m_dblCos; }
    void Set_Cos(double dblNewValue) { m_dblCos = dblNewValue; }
    double Get_PNenn() const override { return m_dblPNenn; }
    void Set_PNenn(double dblNewValue) { m_dblPNenn = dblNewValue; }
    double Get_QNenn() const override { return m_dblQNenn; }
    // Reactive power drawn from the network, var (start case, stored QNenn, or from Cos).
    double Get_QNenn_ist() const;
    void Set_QNenn(double dblNewValue) { m_dblQNenn = dblNewValue; }
    short Get_Anzahl() const { return m_intAnzahl; }
    void Set_Anzahl(short intNewValue) override { m_intAnzahl = intNewValue; }
    double Get_Schutzpegel() const { return m_dblSchutzpegel; }
    void Set_Schutzpegel(double dblNewValue) { m_dblSchutzpegel = dblNewValue; }
    qint32 Get_SymbolID() const { return m_lngSymbolID; }
    void Set_SymbolID(qint32 lngNewValue) { m_lngSymbolID = lngNewValue; }
    qint32 Get_VerbraucherID() const { return m_lngVerbraucherID; }
    void Set_VerbraucherID(qint32 lngNewValue) { m_lngVerbraucherID = lngNewValue; }
    QString Get_Anforderung() const { return m_strAnforderung; }
    void Set_Anforderung(const QString &strNewValue) { m_strAnforderung = strNewValue; }
    QString Get_Titel() const { return m_strTitel; }
    void Set_Titel(const QString &strNewValue) { m_strTitel = strNewValue; }

    // ---- links and wiring ----------------------------------------------------------------
    // Allowed only from a class the connection rules let feed a load (a board).
    bool ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme) override;
    bool ConnectOUT(qint32 lngConnectID, qint32 lngKlemme) override { return false; }
    bool DisconnectIN(qint32 lngDisconnectID) override;
    bool DisconnectOUT(qint32 lngDisconnectID) override { return false; }
    bool Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const override;
    qint32 NoINConnections() const { return m_lngConnectIN > 0 ? 1 : 0; }
    qint32 NoOUTConnections() const { return 0; }
    // Terminal 1 only; any other terminal: False, nothing changed.
    bool Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme) override;
    bool Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const override;
    // A separate PE conductor exists (PEN code 0 or 1).
    bool hasPELeiter() const { return m_intPEN == 0 || m_intPEN == 1; }
    // Number of wired line conductors.
    short LeiterAnz() const;

    // ---- calculation ---------------------------------------------------------------------
    // Index outside 0..3 raises error 9.
    void Set_U(short Index, double dblUre, double dblUIm);
    void Get_U(short Index, double &dblUre, double &dblUIm) override;
    void Set_I(short Index, double dblIre, double dblIim);
    void Get_I(short Index, double &dblIre, double &dblIim) override;
    // All four conductors at once (the load flow's sweeps).
    void SpannungenSetzen(const KomplexLeiter &u) { m_U = u; }
    const KomplexLeiter &Spannungen() const { return m_U; }
    void StroemeSetzen(const KomplexLeiter &i) { m_I = i; }
    const KomplexLeiter &Stroeme() const { return m_I; }
    // P + jQ = (U(i) - U(0)) * conj(I(i)); False for an index above 3 (outputs untouched).
    bool Get_PQ(short Index, double &dblP, double &dblQ) override;
    // Computes I(0..3) from U(0..3). False when the load cannot be computed: no wired line
    // conductor, a one- or two-conductor load whose conductors are missing (with a message), or a
    // run-time error reported to the error partner. The currents are zero whenever it fails.
    bool Berechne_Strom();
    // The currents I the load draws at the voltages U, the load itself unchanged (the load flow's
    // sweeps); False, reported, with I zero when they cannot be computed.
    bool StromBei(const KomplexLeiter &U, KomplexLeiter &I) const;
    // A load that counts as a consumer (draws current and is no socket outlet).
    bool IstVerbraucher() const { return m_blnLast && !m_blnSteckdose; }
    // Rated current of one device (no start case, no count), A.
    bool Bemessungsstrom(double &dblBemessungsstrom);

    // ---- persistence and status ------------------------------------------------------------
    // Appends the row of table Verbraucher for the network case.
    bool Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    // Reads the row of the network case and ID; False (nothing changed) when there is none.
    bool Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID) override;
    // Status text for lists and hover information ("nicht geprüft" unless a plan check is current).
    QString Fehlerstatus() const;

private:
    // Picks the conductors by the wiring (one to N, two line conductors, star or delta) and sets
    // I(1..3) from the element currents strom(V, Se, blnLeiterLeiter): the current of one element
    // for the voltage V across it, its power Se and whether it lies between two line conductors.
    // False when the wiring names no usable conductors. (A template: the load flow calls it for
    // every load in every sweep.)
    // U are the voltages, I the currents set.
    template <class Elementstrom>
    bool VerteileStrom(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I, const Elementstrom &strom) const;
    bool Berechne_Strom_Konst_Leistung(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I) const;
    bool Berechne_Strom_Konst_Impedanz(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I) const;
    // The conductors of a one- or two-conductor load; False after the "not connected" message.
    bool LeiterEinzeln(short intAnz, short &i, short &j) const;
    double Wirkungsgradfaktor() const { return 100.0 / Get_Wirkungsgrad(); }

    void CreateMetafile();
    void CreateMetafile_SLP(bool blnSpiegeln);
    void CreateMetafile_VAP();
    void ZeichneSymbol(clsMFPic &mf, short intFont);
    void ZeichneSLP(clsMFPic &mf, short intFont);
    short SymbolFontsize() const;

    // Network-diagram and layout drawings.
    std::unique_ptr<clsMFPic> m_oMetafile;
    std::unique_ptr<clsMFPic> m_oMetafileSLP;
    std::unique_ptr<clsMFPic> m_oMetafileVAP;

    qint32 m_lngConnectIN = -1;
    qint32 m_lngConnectKlemme = -1;
    KomplexLeiter m_U{};
    KomplexLeiter m_I{};
    short m_intPEN = 0;
    LeiterFlags m_ablnL{};

    qint32 m_lngVerbraucherID = 0;
    qint32 m_lngSymbolID = -1;
    bool m_blnLast = false;
    bool m_blnUess = false;
    bool m_blnSternpunkt = false;
    bool m_blnKonstLeistung = false;
    bool m_blnSteckdose = false;
    short m_intAnzahl = 1;
    double m_dblPNenn = 0;
    double m_dblQNenn = 0;
    double m_dblCos = 0;
    double m_dblWirkungsgrad = 0;
    double m_dblAnlaufStrom = 0;
    double m_dblAnlaufCos = 0;
    bool m_blnAnlauf = false;
    bool m_blnAn = true;
    QString m_strAnforderung;
    double m_dblSchutzpegel = 0;
    QString m_strTitel;
    bool m_blnVerteilerplan = true;

    qint32 m_lngPosNrSLP = 0;
    qint32 m_lngRichtungSLP = 0;
    float m_sngVAPHoehe = 0, m_sngVAPBreite = 0;
    float m_sngVAPX0 = 0, m_sngVAPY0 = 0;
    qint32 m_lngVAPReferenz = -1;
    bool m_blnVAPReiheneinbau = true;
    float m_sngPLE = 1.0f;
    short m_intVAPStatus = 0;
};
