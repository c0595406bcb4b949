#pragma once
// Layout-plan members shared by terminal, general component and switch: size, position, rail
// mounting and modular width, the placement of the layout symbol, and the common part of CopyParam.
#include "clsZweigGeraet.h"

class KXPGRID4_EXPORT clsEinfachesGeraet : public clsZweigGeraet {
public:
    clsEinfachesGeraet(double dblHoehe, double dblBreite, bool blnReiheneinbau);

    void Set_VAPHoeheBreite(double dblHoehe, double dblBreite) override;
    void Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const override;
    void Set_VAPPosition(double dblX, double dblY) override;
    void Get_VAPPosition(double &dblX, double &dblY) const override;
    bool VAPReiheneinbau() const override { return m_blnReiheneinbau; }
    // True makes the size 150 mm high and PLE x 18 mm wide; False keeps the size.
    void VAPReiheneinbau(bool blnWert) override;
    float PLE() const override { return m_sngPLE; }
    // While rail-mounted the size follows: 150 mm high, PLE x 18 mm wide.
    void PLE(float sngWert) override;

    using clsNetzElement::DrawMetafile_VAP;
    // Plays the layout symbol at the layout position scaled by pixels per mm, less the window edge.
    void DrawMetafile_VAP(QPainter &dc, float sngPixProMM_X, float sngPixProMM_Y, float sngLeft,
                          float sngTop) override;

protected:
    virtual void BuildSymbol_VAP() = 0;
    // Network-diagram outline of a switching contact on a 100 x 100 picture: the leads at y 50 and
    // the open blade. The switch and the protective devices draw their contact with it.
    static void SchalterRahmen(clsMFPic &mf);
    // Circuit-diagram pole of a switching contact at x (100 units high): the lead from the top
    // down to yOben, the lead from 65 to the bottom and the open blade from (x, 65) to (x - 15, 35).
    static void SchalterPolSLP(clsMFPic &mf, float x, float yOben = 35);
    // Opens the layout picture on Runden(W) x Runden(H) mm with line style solid and the layout colour.
    clsMFPic &NeuesVAPBild();
    // Stores the values of the source directly, without the setters' side effects. With blnName the
    // name is copied first.
    void CopyGemeinsam(const clsEinfachesGeraet &oSrc, bool blnName);

    double m_dblHoehe;
    double m_dblBreite;
    double m_dblVAP_X = 0;
    double m_dblVAP_Y = 0;
    bool m_blnReiheneinbau;
    float m_sngPLE = 1;
};
