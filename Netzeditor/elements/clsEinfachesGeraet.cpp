#include "clsEinfachesGeraet.h"
#include "modRunden.h"

#include <QPainter>

clsEinfachesGeraet::clsEinfachesGeraet(double dblHoehe, double dblBreite, bool blnReiheneinbau)
    : m_dblHoehe(dblHoehe), m_dblBreite(dblBreite), m_blnReiheneinbau(blnReiheneinbau)
{
}

void clsEinfachesGeraet::Set_VAPHoeheBreite(double dblHoehe, double dblBreite)
{
    m_dblHoehe = dblHoehe;
    m_dblBreite = dblBreite;
}

void clsEinfachesGeraet::Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const
{
    dblHoehe = m_dblHoehe;
    dblBreite = m_dblBreite;
}

void clsEinfachesGeraet::Set_VAPPosition(double dblX, double dblY)
{
    m_dblVAP_X = dblX;
    m_dblVAP_Y = dblY;
}

void clsEinfachesGeraet::Get_VAPPosition(double &dblX, double &dblY) const
{
    dblX = m_dblVAP_X;
    dblY = m_dblVAP_Y;
}

void clsEinfachesGeraet::VAPReiheneinbau(bool blnWert)
{
    m_blnReiheneinbau = blnWert;
    if (blnWert) {
        m_dblHoehe = 150;
        m_dblBreite = static_cast<double>(m_sngPLE) * 18;
    }
}

void clsEinfachesGeraet::PLE(float sngWert)
{
    m_sngPLE = sngWert;
    if (m_blnReiheneinbau) {
        m_dblHoehe = 150;
        m_dblBreite = static_cast<double>(sngWert) * 18;
    }
}

void clsEinfachesGeraet::DrawMetafile_VAP(QPainter &dc, float sngPixProMM_X, float sngPixProMM_Y, float sngLeft,
                                          float sngTop)
{
    BuildSymbol_VAP();
    const double w = Runden(static_cast<double>(sngPixProMM_X) * m_dblBreite);
    const double h = Runden(static_cast<double>(sngPixProMM_Y) * m_dblHoehe);
    const double x = kxp::Round(static_cast<double>(sngPixProMM_X) * m_dblVAP_X) - sngLeft;
    const double y = kxp::Round(static_cast<double>(sngPixProMM_Y) * m_dblVAP_Y) - sngTop;
    m_mfVAP->mfPlay(dc, QRectF(x, y, w, h));
}

clsMFPic &clsEinfachesGeraet::NeuesVAPBild()
{
    clsMFPic &mf = NeuesBild(m_mfVAP, static_cast<int32_t>(Runden(m_dblBreite)), static_cast<int32_t>(Runden(m_dblHoehe)));
    mf.mfLineStyle(0);
    mf.mfLineColor(LineColorByVAPStatus());
    return mf;
}

void clsEinfachesGeraet::CopyGemeinsam(const clsEinfachesGeraet &oSrc, bool blnName)
{
    if (blnName)
        clsNetzElement::Name(oSrc.clsNetzElement::Name());
    BMK(oSrc.BMK());
    intStatus = oSrc.intStatus;
    float x = 0, y = 0;
    qint32 z = 1;
    oSrc.Get_PositionSLP(x, y, z);
    Set_PositionSLP(x, y, 1);
    clsNetzElement::VerteilerplanID(oSrc.VerteilerplanID());
    oSrc.Get_VAPPosition(m_dblVAP_X, m_dblVAP_Y);
    oSrc.Get_VAPHoeheBreite(m_dblHoehe, m_dblBreite);
    m_blnReiheneinbau = oSrc.VAPReiheneinbau();
    m_sngPLE = oSrc.PLE();
    m_lngVAPReferenz = oSrc.VAPReferenz();
}

void clsEinfachesGeraet::SchalterRahmen(clsMFPic &mf)
{
    mf.mfMoveTo(0, 50);
    mf.mfLineTo(35, 50);
    mf.mfMoveTo(85, 50);
    mf.mfLineTo(100, 50);
    mf.mfMoveTo(35, 50);
    mf.mfLineTo(85, 35);
}

void clsEinfachesGeraet::SchalterPolSLP(clsMFPic &mf, float x, float yOben)
{
    mf.mfMoveTo(x, 0);
    mf.mfLineTo(x, yOben);
    mf.mfMoveTo(x, 65);
    mf.mfLineTo(x, 100);
    mf.mfMoveTo(x, 65);
    mf.mfLineTo(x - 15, 35);
}
