#pragma once
// Feed-in: the root of the radial network (a transformer from the medium-voltage network or a
// connection to the public low-voltage network). No input, one output (number 1) feeding a board
// or a branch. The supply data belong to the network; the feed-in only shows them in its symbol.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"

#include <memory>

class KXPGRID4_EXPORT clsNetzeinspeisung : public clsNetzElement {
public:
    clsNetzeinspeisung();
    ~clsNetzeinspeisung() override;

    short ClassID() const override { return KlassenID::Netzeinspeisung; }
    QString BMK_KeyArt() const override { return QStringLiteral("G"); }
    using clsNetzElement::Name;
    // "Netzeinspeisung" while the stored name is empty or blanks only.
    QString Name() const override;

    void Set_Position(float x0, float y0, qint32 lngZusatz) override;
    void Get_Position(float &x0, float &y0, qint32 &lngZusatz) const override;
    // Strictly inside the cell on all four sides.
    bool IsGridPosition(float x, float y, qint32 &lngZusatz) override;
    void Set_PositionSLP(float x0, float y0, qint32 lngZusatz) override;
    void Get_PositionSLP(float &x0, float &y0, qint32 &lngZusatz) const override;
    void Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz) override;
    void Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const override;

    // ---- links ---------------------------------------------------------------------------
    bool ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme) override;
    // Output 1 only; an element already there is replaced without being told.
    bool ConnectOUT(qint32 lngConnectID, qint32 lngMeineKlemme) override;
    bool DisconnectIN(qint32 lngDisconnectID) override;
    bool DisconnectOUT(qint32 lngDisconnectID) override;
    bool Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const override;
    bool Get_ConnectionsOUT(std::vector<qint32> &alngOut, std::vector<qint32> &alngKlemme) const override;
    // Terminal 1 only; the PEN kind stored is always 2 (combined PEN conductor).
    bool Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme) override;
    // Terminal 1 only: the wiring the supply delivers. Its PEN kind is 0 (N and PE apart) in a TT
    // network and the stored 2 (PEN) otherwise; new branches and the circuit diagram follow it.
    bool Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const override;

    // ---- symbols -------------------------------------------------------------------------
    clsMFPic *Metafile() override;
    QImage Pic(short intTyp) override;
    void MetafileSymbolToPb(short intTyp, QPaintDevice &pb) override;
    using clsNetzElement::DrawMetafile;
    void DrawMetafile(short intTyp, QPainter &dc, float x0, float y0, qint32 lngWidth = -1,
                      qint32 lngHeight = -1) override;
    using clsNetzElement::DrawMetafile_SLP;
    bool DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight) override;
    // The symbol kind last passed to a drawing member (kept, not used by the drawing).
    short SymbolTyp() const { return m_intSymbolTyp; }
    // The supply text under the diagram symbol ("2 x 400 kVA", "12,3 kA"; empty in a TT network).
    QString VersorgungsText() const;
    clsMFPic *Metafile_SLP() { return m_mfSLP.get(); }

private:
    void BuildSymbol();
    void BuildSymbol_SLP();
    // The two shapes shared by both symbols: transformer or low-voltage network.
    void Form(clsMFPic &mf, const QString &strEinspeisung_Typ) const;

    short m_intSymbolTyp = 0;
    qint32 m_lngOut = -1;
    qint32 m_lngOutKlemme = -1;
    float m_sngX = 0, m_sngY = 0;
    float m_sngSLP_X = 0, m_sngSLP_Y = 0;
    qint32 m_lngSLP_PosNr = 0;
    qint32 m_lngSLP_Richtung = 0;
    short m_intPEN = 2;
    LeiterFlags m_ablnL{false, true, true, true};
    std::unique_ptr<clsMFPic> m_mf;
    std::unique_ptr<clsMFPic> m_mfSLP;
};
