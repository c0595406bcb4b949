#include "clsZaehler.h"
#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <QPainter>

namespace {
const ElementKlasse registrierung({KlassenID::Zaehler}, [] { return std::make_shared<clsZaehler>(); });
const QString kModul = QStringLiteral("clsZaehler");
} // namespace

clsZaehler::clsZaehler() = default;

QString clsZaehler::Name() const
{
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Zähler") : n;
}

bool clsZaehler::Set_Parameter(short intSetTyp)
{
    intTyp = intSetTyp;
    return true;
}

bool clsZaehler::Get_Parameter(short &intGetTyp) const
{
    intGetTyp = intTyp;
    return true;
}

void clsZaehler::Set_VAPHoeheBreite(double dblHoehe, double dblBreite)
{
    m_dblHoehe = dblHoehe > 0 ? dblHoehe : 300;
    m_dblBreite = dblBreite > 0 ? dblBreite : 150;
}

void clsZaehler::Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const
{
    dblHoehe = m_dblHoehe;
    dblBreite = m_dblBreite;
}

void clsZaehler::Set_VAPPosition(double dblX, double dblY)
{
    m_dblVAP_X = dblX;
    m_dblVAP_Y = dblY;
}

void clsZaehler::Get_VAPPosition(double &dblX, double &dblY) const
{
    dblX = m_dblVAP_X;
    dblY = m_dblVAP_Y;
}

void clsZaehler::BuildSymbol(short)
{
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    mf.mfFillColor(m_lngFillColor);
    mf.mfRectangle(20, 20, 80, 80);
    mf.mfMoveTo(20, 30);
    mf.mfLineTo(80, 30);
    mf.mfMoveTo(0, 50);
    mf.mfLineTo(20, 50);
    mf.mfMoveTo(80, 50);
    mf.mfLineTo(100, 50);
    mf.mfTextOut(10, 40, 90, 85, QStringLiteral("kWh"), QStringLiteral("C"), 10, false, -1, true);
    if (!m_strUebersetzung.trimmed().isEmpty())
        mf.mfTextOut(10, 82, 90, 95, m_strUebersetzung, QStringLiteral("C"), 7, false, -1, true);
    mf.mfClose();
}

void clsZaehler::BuildSymbol_SLP()
{
    const int32_t fs = SymbolSchrift();
    const LeiterFlags leiter = ZweigLeiter();
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    mf.mfFillColor(m_lngFillColor);
    mf.mfRectangle(15, 20, 85, 80);
    mf.mfMoveTo(15, 30);
    mf.mfLineTo(85, 30);
    for (int i = 1; i <= 4; ++i) {
        if (!leiter[static_cast<size_t>(i % 4)])
            continue;
        const float x = 20.0f * i;
        mf.mfMoveTo(x, 0);
        mf.mfLineTo(x, 20);
        mf.mfMoveTo(x, 80);
        mf.mfLineTo(x, 100);
    }
    mf.mfTextOut(10, 40, 90, 85, QStringLiteral("kWh"), QStringLiteral("C"), 10, false, -1, true);
    if (!m_strUebersetzung.trimmed().isEmpty())
        mf.mfTextOut(110, 50, 195, 75, m_strUebersetzung, QStringLiteral("L"), fs, false, -1, true);
    if (!BMK().isEmpty())
        mf.mfTextOut(110, 20, 195, 45, BMK().left(50), QStringLiteral("L"), fs, false, -1, true);
    mf.mfClose();
}

void clsZaehler::BuildSymbol_VAP()
{
    const float H = static_cast<float>(m_dblHoehe), B = static_cast<float>(m_dblBreite);
    const QString klemme = (BMK().isEmpty() ? QString() : kxp::BMK_Kurz(BMK())) + QStringLiteral("\r\n") +
                           QString::number(ZweigAbgang());
    clsMFPic &mf = NeuesBild(m_mfVAP, static_cast<int32_t>(Runden(m_dblBreite)), static_cast<int32_t>(Runden(m_dblHoehe)));
    mf.mfFillColor(0xFFFFFF);
    mf.mfLineColor(LineColorByVAPStatus());
    mf.mfLineWidth(0.5f);
    mf.mfRectangle(0, 0, B, 0.8f * H);
    mf.mfRectangle(3, 3, B - 3, 0.8f * H - 3);
    mf.mfRectangle(0, 0.8f * H + 3, B, H);
    mf.mfLineWidth(1);
    mf.mfFillColor(kxp::FarbeRGB(200, 200, 200));
    mf.mfRectangle(0.15f * B, 0.1f * H, 0.85f * B, 0.3f * H);
    mf.mfTextOut(0.15f * B, 0.15f * H, 0.85f * B, 0.3f * H,
                 intTyp == 1 ? QStringLiteral("Zwischenzähler") : QStringLiteral("EVU-Zähler"), QStringLiteral("C"), 5,
                 false, -1, true);
    const QString name = clsNetzElement::Name();
    if (!name.trimmed().isEmpty())
        mf.mfTextOut(0, H - 25, B, H - 15, name, QStringLiteral("C"), 3, false, -1, true);
    mf.mfTextOut(0, H - 15, B, H, klemme, QStringLiteral("C"), 3, false, -1, true);
    mf.mfClose();
}

void clsZaehler::DrawMetafile_VAP(QPainter &dc, float sngPixProMM_X, float sngPixProMM_Y, float sngLeft, float sngTop)
{
    BuildSymbol_VAP();
    const double w = kxp::Round(static_cast<double>(sngPixProMM_X) * m_dblBreite);
    const double h = kxp::Round(static_cast<double>(sngPixProMM_Y) * m_dblHoehe);
    const double x = kxp::Round(static_cast<double>(sngPixProMM_X) * m_dblVAP_X) - sngLeft;
    const double y = kxp::Round(static_cast<double>(sngPixProMM_Y) * m_dblVAP_Y) - sngTop;
    m_mfVAP->mfPlay(dc, QRectF(x, y, w, h));
}

void clsZaehler::CopyParam(const clsNetzElement &oSrc)
{
    const auto &q = dynamic_cast<const clsZaehler &>(oSrc);
    BMK(q.BMK());
    m_strUebersetzung = q.m_strUebersetzung;
    intTyp = q.intTyp;
    m_lngFillColor = q.m_lngFillColor;
    intStatus = q.intStatus;
    float x = 0, y = 0;
    qint32 z = 1;
    q.Get_PositionSLP(x, y, z);
    Set_PositionSLP(x, y, 1);
    clsNetzElement::VerteilerplanID(q.VerteilerplanID());
    m_dblVAP_X = q.m_dblVAP_X;
    m_dblVAP_Y = q.m_dblVAP_Y;
    m_dblHoehe = q.m_dblHoehe;
    m_dblBreite = q.m_dblBreite;
    m_lngVAPReferenz = q.m_lngVAPReferenz;
}

bool clsZaehler::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const QVariant uebersetzung = m_strUebersetzung.isEmpty() ? QVariant() : QVariant(m_strUebersetzung);
    return SchreibeZeile(cnn, QStringLiteral("Zaehler"),
                         {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("Typ"),
                          QStringLiteral("Uebersetzung")},
                         {lngNetzID, ID(), intTyp, uebersetzung}, kModul);
}

bool clsZaehler::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    std::optional<kxp::Recordset> rs;
    if (!LiesZeile(cnn, QStringLiteral("Zaehler"), lngNetzID, kModul, rs) || !rs || rs->RecordCount() == 0)
        return false;
    const auto schritt = [&](auto &&f) {
        return kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Load"), f) != kxp::SchrittErgebnis::Verlassen;
    };
    return schritt([&] {
               const QVariant typ = rs->Feld(QStringLiteral("Typ"));
               if (typ.isNull())
                   kxp::RaiseNullWert(kModul);
               intTyp = kxp::CInt(typ.toDouble());
           }) &&
           schritt([&] { m_strUebersetzung = kxp::FeldText(rs->Feld(QStringLiteral("Uebersetzung"))); });
}
