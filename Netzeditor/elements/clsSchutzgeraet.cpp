#include "clsSchutzgeraet.h"

clsSchutzgeraet::clsSchutzgeraet(double dblHoehe, double dblBreite, float sngPLE)
    : clsEinfachesGeraet(dblHoehe, dblBreite, true)
{
    m_sngPLE = sngPLE;
}

short clsSchutzgeraet::Status() const
{
    // Elements are always created as non-const objects; the read normalises the stored code.
    const_cast<clsSchutzgeraet *>(this)->CheckDefined();
    return intStatus;
}

void clsSchutzgeraet::ZweigVerschaltung(short &intPEN, LeiterFlags &ablnL) const
{
    intPEN = -1;
    ablnL = {};
    Zweig().Get_Verschaltung(intPEN, ablnL, 1);
}

int clsSchutzgeraet::AnzahlPhasen(const LeiterFlags &ablnL)
{
    return int(ablnL[1]) + int(ablnL[2]) + int(ablnL[3]);
}

QString clsSchutzgeraet::LeiterArt(short intPEN)
{
    switch (intPEN) {
    case 0:
        return QStringLiteral("N+PE");
    case 1:
        return QStringLiteral("PE");
    case 2:
        return QStringLiteral("PEN");
    default:
        return QStringLiteral("?");
    }
}

void clsSchutzgeraet::Kreuz(clsMFPic &mf, float x, float y, float a)
{
    const float h = a / 2;
    mf.mfMoveTo(x - h, y - h);
    mf.mfLineTo(x + h, y + h);
    mf.mfMoveTo(x - h, y + h);
    mf.mfLineTo(x + h, y - h);
}

void clsSchutzgeraet::PfeilMitKopf(clsMFPic &mf, float x0, float y0, float x1, float y1)
{
    mf.mfMoveTo(x0, y0);
    mf.mfLineTo(x1, y1);
    mf.mfMoveTo(x1, y1);
    mf.mfLineTo(x1 + 6, y1 + 8);
    mf.mfMoveTo(x1, y1);
    mf.mfLineTo(x1, y1 + 10);
}

void clsSchutzgeraet::Klemmen(clsMFPic &mf, float W, float H, int n)
{
    if (n < 1)
        return;
    const float p = W / static_cast<float>(n);
    mf.mfFillColor(0xFFFFFF);
    for (int k = 0; k < n; ++k) {
        mf.mfCircle(p / 2 + k * p, 0.3f * H + 5, 3);
        mf.mfCircle(p / 2 + k * p, 0.7f * H - 5, 3);
    }
}

void clsSchutzgeraet::KopiereGemeinsam(const clsSchutzgeraet &oSrc)
{
    CopyGemeinsam(oSrc, false);
    VAPReiheneinbau(oSrc.VAPReiheneinbau());
}

bool clsSchutzgeraet::LadeZeile(kxp::DbVerbindung &cnn, const QString &strTabelle, qint32 lngNetzID,
                                const QString &strModul, const std::function<bool(const kxp::Recordset &)> &lesen)
{
    std::optional<kxp::Recordset> rs;
    if (!LiesZeile(cnn, strTabelle, lngNetzID, strModul, rs))
        return false;
    if (!rs)
        return true; // the query was passed over on the user's answer: nothing to read
    if (rs->IsEOF())
        return false;
    return lesen(*rs);
}

void clsSchutzgeraet::VAPGehaeuse(clsMFPic &mf, float B, float H)
{
    mf.mfLineWidth(0.3f);
    VAPKlammern(mf, B, H);
    mf.mfLineWidth(0.5f);
    mf.mfFillColor(0xFFFFFF);
    mf.mfRectangle(0, 0.3f * H, B, 0.7f * H);
}
