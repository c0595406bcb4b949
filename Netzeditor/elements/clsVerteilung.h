#pragma once
// Distribution board: the node element of the radial network. One input (fed by the feed-in or a
// branch) and a numbered list of outputs 1..AnzahlAbgaenge, each feeding one branch or one load.
// The board keeps the node results of the load flow and the checks, and draws itself as a busbar
// in the network diagram and in the circuit diagram of its plan.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"
#include "modKomplex.h"

#include <QFont>
#include <QStringList>

#include <memory>
#include <vector>

class KXPGRID4_EXPORT clsVerteilung : public clsNetzElement {
public:
    // Number of outputs; only the board's own members change it.
    qint32 nAbgang = 0;

    clsVerteilung();
    ~clsVerteilung() override;

    // Connection of one output: element ID (< 0 free) and that element's input terminal.
    struct udtVerbindung {
        qint32 lngID = -1;
        qint32 lngKlemme = -1;
    };
    // One output; only Verbindung moves when outputs are inserted or removed, the rest stays with
    // the output number.
    struct udtAbgang {
        udtVerbindung Verbindung;
        float sngY = 0;
        float sngSLP_X = 0;
        qint32 lngSLP_PosNr = 0;
        qint32 lngSLP_Richtung = 0;
        bool blnAbgang_SLP = false;
    };

    // Line colour of the element symbols: blue selected, grey for status -1, red for status >= 1,
    // otherwise black. The feed-in uses the same rule.
    static qint32 LineColorByStatus(bool blnSelected, short intStatus);
    // A line of a symbol from (x0, y0) to (x1, y1).
    static void Linie(clsMFPic &mf, float x0, float y0, float x1, float y1);

    // ---- identity ------------------------------------------------------------------------
    short ClassID() const override { return KlassenID::Verteilung; }
    QString BMK_KeyArt() const override { return QStringLiteral("+"); }
    qint32 Knotennummer() const { return m_lngKnotennummer; }
    void Knotennummer(qint32 lngWert) { m_lngKnotennummer = lngWert; }
    // The name of the load at output 1 when the board has exactly that one output; else empty.
    QString Name_Verbraucher() const;
    // Copies status and equipment identifier of another board.
    void CopyParam(const clsNetzElement &oSrc) override;

    // ---- output list ---------------------------------------------------------------------
    qint32 AnzahlAbgaenge() const { return nAbgang; }
    // Appends a free output; AnzahlAbgaenge gives the new number of outputs.
    qint32 AddAbgang_Ende() override;
    // Inserts a free output behind lngHinterPos (corrected into 1..nAbgang and written back);
    // returns the new output's number.
    qint32 AddAbgang_Pos(qint32 &lngHinterPos);
    // Removes a free output; False when refused.
    bool DelAbgang(qint32 lngNr);

    // ---- links ---------------------------------------------------------------------------
    bool ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme) override;
    bool ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme) override;
    bool DisconnectIN(qint32 lngDisconnectID) override;
    bool DisconnectOUT(qint32 lngDisconnectID) override;
    bool Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const override;
    bool Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const override;
    bool Get_ConnectionOUT(qint32 lngKlemme, qint32 &lngOut) const override;
    bool Get_ConnectionAbgang(qint32 lngAbgang, qint32 &lngOut) const;
    // True when nothing is connected at output lngAbgang (where the editor lets a new branch,
    // load or imported plant be connected).
    bool AbgangFrei(qint32 lngAbgang) const;
    bool Get_AbgangNachID(qint32 lngOut, qint32 &lngAbgang) const;
    // False when a branch hangs at any output.
    bool isEndknoten() const;
    bool CheckVerbraucher(bool &blnVerbraucher, bool &blnSteckdose) const;

    // ---- phase wiring --------------------------------------------------------------------
    // Stores the board's own wiring (the last fallback of Get_Verschaltung); lngKlemme is ignored.
    bool Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme) override;
    // Wiring at output lngKlemme: that of the element at the output, else that of the feeding
    // element, else the board's own.
    bool Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const override;

    // ---- positions -----------------------------------------------------------------------
    void Set_Position(float x0, float y0, qint32 lngZusatz) override;
    void Get_Position(float &x0, float &y0, qint32 &lngZusatz) const override;
    bool IsGridPosition(float x, float y, qint32 &lngZusatz) override;
    void Set_PositionSLP(float x0, float y0, qint32 lngZusatz) override;
    void Get_PositionSLP(float &x0, float &y0, qint32 &lngZusatz) const override;
    void Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz) override;
    void Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const override;
    bool Abgang_SLP(qint32 lngZusatz) const;
    void Abgang_SLP(qint32 lngZusatz, bool blnValue);

    // ---- results -------------------------------------------------------------------------
    void Set_U(short Index, double dblUre, double dblUIm);
    void Get_U(short Index, double &dblUre, double &dblUIm) override;
    void Set_I(short Index, double dblIre, double dblIim);
    // All four conductors at once (the load flow's results).
    void SpannungenSetzen(const KomplexLeiter &u) { m_U = u; }
    void StroemeSetzen(const KomplexLeiter &i) { m_I = i; }
    void Get_I(short Index, double &dblIre, double &dblIim) override;
    // P + jQ = (U(Index) - U(0)) * conj(I(Index)); False for an index above 3.
    bool Get_PQ(short Index, double &dblP, double &dblQ) override;
    bool Set_Spannungsfall(double dblGrenzwert, double dblSpannungsfall, bool blnValid);
    bool Get_Spannungsfall(double &dblGrenzwert, double &dblSpannungsfall, bool &blnValid) const;
    // The permitted voltage drop as the results show it: one decimal, or up to three where the
    // limit has them ("1,25"); empty without a limit. Without unit.
    QString SpannungsfallGrenzwertText() const;
    // The voltage drop with `stellen` decimals, without unit, read on the side of the check's
    // verdict against the limit as SpannungsfallGrenzwertText shows it: up to three decimals, and
    // where those do not tell, the last one rounded toward the verdict's side (kxp::WertBeimGrenzwert:
    // 3.004 % over 3 % gives "3,004", 3.0004 % "3,001"; 2.996 % within gives "3,00"). Empty when
    // the board holds no valid voltage drop.
    QString SpannungsfallText(int stellen) const;
    // Whether a voltage drop dU lies over the limit: as computed, beyond floating-point noise only
    // (a billionth of the limit), so that a sum which equals its limit by hand (0.5 % + 2.5 %
    // against 3 %) is not over it, while 3.0027 % over 3 % is. The voltage-drop check judges by it
    // and the texts read on its side.
    static bool SpannungsfallUeber(double dU, double grenze);
    // The number that text shows (whether or not the board holds a valid drop); stellen becomes
    // the decimals it takes. For tables that print numbers in their own form.
    double SpannungsfallWert(int &stellen) const;
    bool Set_Strombegrenzung(double dblStrombegrenzung);
    bool Get_Strombegrenzung(double &dblStrombegrenzung) const;
    bool Set_KurzschlussstromMin(double dbl1pol, double dbl2pol, double dbl3pol);
    bool Get_KurzschlussstromMin(double &dbl1pol, double &dbl2pol, double &dbl3pol) const;
    bool Set_KurzschlussstromMax(double dbl1pol, double dbl2pol, double dbl3pol);
    bool Get_KurzschlussstromMax(double &dbl1pol, double &dbl2pol, double &dbl3pol) const;
    // The 2-pole minimum when it is positive and not above the 1-pole minimum, else the 1-pole one.
    double Kurzschlussstrom_min() const;
    void Set_Abschaltzeit(double dblAbschaltzeit, bool blnFI_Abschaltung);
    void Get_Abschaltzeit(double &dblAbschaltzeit) const;
    // The permitted time the disconnection check compared the board's time with; -1 when it did
    // not judge the time (TT system, no device disconnects, not checked).
    double Abschaltzeit_zul() const { return m_dblAbschaltzeitZul; }
    void Abschaltzeit_zul(double dblWert) { m_dblAbschaltzeitZul = dblWert; }
    // The board's disconnection time as the lists, the diagram labels and their pages show it:
    // beside its verdict, never on the other side of the permitted time (kxp::AbschaltzeitText).
    QString AbschaltzeitText() const;
    bool FI_Ausloesung() const { return m_blnFI_Abschaltung; }
    double Ausloesestrom_min() const { return m_dblAusloesestrom_min; }
    void Ausloesestrom_min(double dblWert) { m_dblAusloesestrom_min = dblWert; }
    double R_PE() const { return m_dblR_PE; }
    void R_PE(double dblWert) { m_dblR_PE = dblWert; }
    // What the TT check judged the board on: the quantity its verdict rests on and that
    // quantity's limit. Touch voltage: (R_PE + RA) * Ia (Ia the rated residual current with a
    // residual-current device) against 50 V. Earth-fault loop: RA + R_PE + the line conductor,
    // its product with Ia against U0. Keine: the board was not judged by the TT check.
    struct TTBedingung {
        enum class Art { Keine, Beruehrungsspannung, Erdschlussschleife } art = Art::Keine;
        bool fi = false;     // Ia is the rated residual current of a residual-current device
        double ia = 0;       // A
        double r = 0;        // Ohm: R_PE + RA, or the loop RA + R_PE + line conductor
        double grenze = 0;   // V: 50 V, or U0
        double Wert() const { return r * ia; }
        bool Erfuellt() const { return Wert() <= grenze; }
    };
    const TTBedingung &TT_Bedingung() const { return m_tt; }
    void TT_Bedingung(const TTBedingung &b) { m_tt = b; }
    // The TT verdict as one line, e.g. "(R_PE + RA) · Ia = 1280 V > 50 V"; empty when the board
    // was not judged by the TT check.
    QString TT_BedingungText() const;
    bool Steckdose() const { return m_blnSteckdose; }
    void Steckdose(bool blnWert) { m_blnSteckdose = blnWert; }
    bool Endstromkreis() const { return m_blnEndstromkreis; }
    void Endstromkreis(bool blnWert) { m_blnEndstromkreis = blnWert; }
    // Marks the values a plant check writes anew as "no value" (-1).
    void ResetErgebnisse();

    // ---- symbols -------------------------------------------------------------------------
    // Print mode and symbol kind for the next DrawMetafile.
    void PrintMode(bool blnPrintModeVal, short intSymbolTypPrintVal);
    // Arrow at the top of the busbar; takes effect only in print mode.
    void Pfeil(bool blnVal) { m_blnPfeil = blnVal; }
    // Diagram symbol for output lngKlemme (-1: a busbar piece) played into the painter.
    using clsNetzElement::DrawMetafile;
    void DrawMetafile(short lngKlemme, QPainter &dc, float x0, float y0, qint32 lngWidth = -1,
                      qint32 lngHeight = -1) override;
    using clsNetzElement::MetafileSymbolToPb;
    void MetafileSymbolToPb(short lngKlemme, QPaintDevice &pb) override;
    void MetafileSymbolToPb(short lngKlemme, QPaintDevice &pb, qint32 lngBackColor);
    // The diagram picture built last (nullptr before the first build).
    clsMFPic *Metafile() override;
    // The diagram picture built last as a 60 x 60 image; a null image before the first build.
    QImage Pic(short intTyp) override;
    // One circuit-diagram cell: 0 the board's own cell, > 0 an output.
    using clsNetzElement::DrawMetafile_SLP;
    bool DrawMetafile_SLP(short lngKlemme, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight) override;
    // The first and the last column of the board's entries (feed and outgoings).
    float SLP_MinX() const;
    float SLP_MaxX() const;
    // Where the busbar's topmost and lowest conductors lie in the board's row (0 its top, 1 its bottom).
    void SLP_LeiterHoehen(float &sngOben, float &sngUnten) const;
    // The busbar across all columns of the board; with blnName its name above the rails right of
    // the first column's stubs (the plan draws the name itself where no line crosses it).
    void DrawMetafile_SLPSchiene(QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight, bool blnName = true);
    // The board's name in the circuit diagram's grey bold type: the lines left-aligned from the
    // point (sngX, sngY) in raster units (column, row) on. Drawn when the lines' box lies in the
    // draw window; False otherwise.
    bool DrawMetafile_SLPName(QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight, float sngX, float sngY,
                              const QStringList &zeilen);
    // That type in the logical units of a circuit-diagram cell (25000 wide, 10000 high): what the
    // plan measures a name with.
    static QFont SLP_NamensSchrift();
    // A through-cell in which the supply conductors pass vertically.
    void DrawMetafile_SLPBuffer(float sngX, float sngY, qint32 lngKlemme, QPainter &dc, qint32 lngRasterWidth,
                                qint32 lngRasterHeight);
    // The circuit-diagram picture and through-cell picture built last (for callers and tests).
    clsMFPic *Metafile_SLP() { return m_mfSLP.get(); }
    clsMFPic *Metafile_SLPBuffer() { return m_mfSLPBuffer.get(); }

private:
    udtAbgang &Abgang(qint32 k);
    const udtAbgang &Abgang(qint32 k) const;
    // Diagram symbol kind for the current output: 0 middle, 1 last, 2 busbar piece, 3 first, 4 only.
    short SymbolTyp() const;
    void BuildSymbol();
    void BuildSymbol_SLP(bool blnStubsDown, bool blnLabels, bool blnShortEnd, bool blnName);
    void BuildSymbol_SLPBuffer();
    // Conductor set from a wiring: L1..L3 as given, the fourth conductor for PEN kinds 0 and 2.
    static std::array<bool, 5> Leiter(short intPEN, const LeiterFlags &ablnL);
    // Conductor set and PEN kind of the busbar: what the feeding element delivers.
    void SchienenLeiter(std::array<bool, 5> &leiter, short &intPEN) const;

    qint32 m_lngKnotennummer = 0;
    qint32 m_lngIN = -1;
    qint32 m_lngINKlemme = -1;
    // Array 1..max(nAbgang, 1): index 0 holds output 1.
    std::vector<udtAbgang> m_abgaenge;
    short m_intPEN = 0;
    LeiterFlags m_ablnL{};
    float m_sngX = 0;
    float m_sngSLP_X = 0;
    float m_sngSLP_Y = 0;
    qint32 m_lngSLP_PosNr = 0;
    qint32 m_lngSLP_Richtung = 0;

    // Drawing state.
    qint32 m_lngAktKlemme = 0;
    bool m_blnPrintMode = false;
    short m_intSymbolTypPrint = 0;
    bool m_blnPfeil = false;
    std::unique_ptr<clsMFPic> m_mf;
    std::unique_ptr<clsMFPic> m_mfSLP;
    std::unique_ptr<clsMFPic> m_mfSLPBuffer;

    // Results.
    KomplexLeiter m_U{};
    KomplexLeiter m_I{};
    double m_dblGrenzwert = 0;
    double m_dblSpannungsfall = 0;
    bool m_blnValid = false;
    double m_dblStrombegrenzung = 0;
    double m_dblIk1min = 0, m_dblIk2min = 0, m_dblIk3min = 0;
    double m_dblIk1max = 0, m_dblIk2max = 0, m_dblIk3max = 0;
    double m_dblAbschaltzeit = -1;
    double m_dblAbschaltzeitZul = -1;
    bool m_blnFI_Abschaltung = false;
    double m_dblAusloesestrom_min = 0;
    double m_dblR_PE = 0;
    TTBedingung m_tt;
    bool m_blnSteckdose = false;
    bool m_blnEndstromkreis = false;
};

// The board behind an element of class 4, for code that needs a board's own members (storage, the
// diagram and list walks). An element that is no board raises "method missing" naming the member
// the caller wanted.
KXPGRID4_EXPORT clsVerteilung &AlsVerteilung(clsNetzElement &o, const char *member);

