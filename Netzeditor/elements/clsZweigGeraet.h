#pragma once
// Members shared by the devices that stand in a branch's device list and draw their own symbols:
// cable, meter, terminal, general component and switch. They keep the branch that holds them, the
// circuit-diagram configuration, the layout reference and the three symbol pictures, and place their
// symbols into the network diagram and the circuit diagram the same way.
#include "KXPGrid4_export.h"
#include "clsMFPic.h"
#include "clsNetzElement.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <utility>

class QPainter;
namespace kxp {
class Recordset;
}

class KXPGRID4_EXPORT clsZweigGeraet : public clsNetzElement {
public:
    clsZweigGeraet();
    ~clsZweigGeraet() override;

    using clsNetzElement::VerteilerplanID;
    // A new board plan, or one below 1, takes the device off its layout item.
    void VerteilerplanID(qint32 lngID) override;

    qint32 ZweigID() const override { return m_lngZweigID; }
    void ZweigID(qint32 lngID) override { m_lngZweigID = lngID; }

    void Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32 lngZusatz) override;
    // The direction reads -1 when -1 is stored and 1 for any other value.
    void Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32 lngZusatz) const override;

    qint32 VAPReferenz() const override { return m_lngVAPReferenz; }
    void VAPReferenz(qint32 lngID) override { m_lngVAPReferenz = lngID; }
    void VAP_Status(short intWert) override { m_intVAP_Status = intWert; }
    short VAP_StatusWert() const { return m_intVAP_Status; }

    // True when the point lies strictly inside the element's diagram cell.
    bool IsGridPosition(float sngX, float sngY, qint32 &lngZusatz) override;

    clsMFPic *Metafile() override { return m_mf.get(); }
    QImage Pic(short intTyp) override;
    void MetafileSymbolToPb(short intTyp, QPaintDevice &pb) override;
    using clsNetzElement::DrawMetafile;
    // With a size (width + height >= 0) or without a network: into that rectangle at the rounded
    // point; otherwise into the diagram cell relative to the drawing origin when it touches the sheet.
    void DrawMetafile(short intTyp, QPainter &dc, float sngX0, float sngY0, qint32 lngWidth = -1,
                      qint32 lngHeight = -1) override;
    using clsNetzElement::DrawMetafile_SLP;
    // Into the raster cell of the circuit-diagram position when the window shows it; True when drawn.
    bool DrawMetafile_SLP(short intTyp, QPainter &dc, qint32 lngRasterWidth, qint32 lngRasterHeight) override;

    // The pictures as last built (nullptr before the first build).
    const clsMFPic *MetafileSLP() const { return m_mfSLP.get(); }
    const clsMFPic *MetafileVAP() const { return m_mfVAP.get(); }

    // Name lines of the symbols: shorter than 9 characters one line; otherwise the first 8
    // characters and characters 9 to 16.
    static std::pair<QString, QString> NamenZeilen(const QString &strName);
    // The element line colour: selected blue; -1 grey; 1 and above red; otherwise black.

protected:
    // Builds the diagram symbol of the kind into m_mf.
    virtual void BuildSymbol(short intTyp) = 0;
    // Builds the circuit-diagram symbol into m_mfSLP.
    virtual void BuildSymbol_SLP() = 0;

    // A fresh picture opened on a frame of the given size.
    clsMFPic &NeuesBild(std::unique_ptr<clsMFPic> &bild, int32_t lngBreite, int32_t lngHoehe, bool blnSpiegeln = false);

    // Selected: blue; status -1 grey; status >= 1 red; otherwise black.
    qint32 LineColorByStatus() const;
    qint32 LineColorByVAPStatus() const;

    // The network's symbol font size, 8 without a network.
    int32_t SymbolSchrift() const;
    // True while the network outputs a section of its diagram to a printer or a file.
    bool ImAusschnitt() const;

    // The branch that holds the device; missing: the network's message, then error 91.
    clsNetzElement &Zweig() const;
    // Line conductors of the branch (index 1..3) and the neutral (index 0), which always counts.
    LeiterFlags ZweigLeiter() const;
    // The board output at which the branch starts.
    qint32 ZweigAbgang() const;
    // True when the board at which the branch starts draws that output upwards (direction -1).
    bool ZweigAbgangGespiegelt() const;
    // Two-line label of the layout symbols: short identifier (50 characters at most), CR LF, output.
    QString VAPBeschriftung() const;

    // Appends the device's row to its table (the program's own table and column names, bound values)
    // under the error protocol of strModul's "Save". False when the procedure was left on an error.
    static bool SchreibeZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, const QStringList &spalten,
                              const QVariantList &werte, const QString &strModul);
    // Reads the row of the case and this device into rs under the protocol of strModul's "Load".
    // False when the procedure was left on an error; rs stays empty then.
    bool LiesZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, qint32 lngNetzID, const QString &strModul,
                   std::optional<kxp::Recordset> &rs) const;

    std::unique_ptr<clsMFPic> m_mf;
    std::unique_ptr<clsMFPic> m_mfSLP;
    std::unique_ptr<clsMFPic> m_mfVAP;

    qint32 m_lngZweigID = -1;
    qint32 m_lngPosNr = 0;
    qint32 m_lngRichtung = 0;
    qint32 m_lngVAPReferenz = -1;
    short m_intVAP_Status = 0;
};
