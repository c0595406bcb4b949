#include "clsSchalter.h"
#include "ElementFabrik.h"
#include "modDB.h"
#include "modVTGlobal.h"

namespace {
const ElementKlasse registrierung({KlassenID::Schalter}, [] { return std::make_shared<clsSchalter>(); });
const QString kModul = QStringLiteral("clsSchalter");
} // namespace

clsSchalter::clsSchalter() : clsEinfachesGeraet(100, 100, true) {}

QString clsSchalter::Name() const
{
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Schalter") : n;
}

void clsSchalter::BuildSymbol(short)
{
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    SchalterRahmen(mf);
    // The name only in a diagram section output to a printer or a file.
    if (ImAusschnitt()) {
        const auto [z1, z2] = NamenZeilen(clsNetzElement::Name());
        const int32_t fs = SymbolSchrift();
        if (z2.isEmpty()) {
            mf.mfTextOut(1, 60, 99, 100, z1, QStringLiteral("C"), fs, false, -1, true);
        } else {
            mf.mfTextOut(1, 55, 99, 82, z1, QStringLiteral("C"), fs, false, -1, true);
            mf.mfTextOut(1, 73, 99, 100, z2, QStringLiteral("C"), fs, false, -1, true);
        }
    }
    mf.mfClose();
}

void clsSchalter::BuildSymbol_SLP()
{
    const bool spiegeln = ZweigAbgangGespiegelt();
    const LeiterFlags leiter = ZweigLeiter();
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100, spiegeln);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    for (int i = 1; i <= 4; ++i) {
        if (!leiter[static_cast<size_t>(i % 4)])
            continue;
        const float x = 20.0f * i;
        if (i <= 3) {
            SchalterPolSLP(mf, x);
        } else {
            mf.mfMoveTo(x, 0);
            mf.mfLineTo(x, 100);
        }
    }
    const int32_t fs = SymbolSchrift();
    const auto [z1, z2] = NamenZeilen(clsNetzElement::Name());
    mf.mfTextOut(110, 50, 195, 75, z1, QStringLiteral("L"), fs, false, -1, true);
    if (!z2.isEmpty())
        mf.mfTextOut(110, 75, 195, 100, z2, QStringLiteral("L"), fs, false, -1, true);
    if (!BMK().isEmpty())
        mf.mfTextOut(110, 20, 195, 45, BMK().left(50), QStringLiteral("L"), fs, false, -1, true);
    mf.mfClose();
}

void clsSchalter::BuildSymbol_VAP()
{
    const float W = static_cast<float>(m_dblBreite), H = static_cast<float>(m_dblHoehe);
    const QString beschriftung = VAPBeschriftung();
    const LeiterFlags leiter = ZweigLeiter();
    clsMFPic &mf = NeuesVAPBild();
    mf.mfLineWidth(0.3f);
    VAPKlammern(mf, W, H);
    mf.mfFillColor(0xFFFFFF);
    mf.mfLineWidth(0.5f);
    mf.mfRectangle(0, 0.3f * H, W, 0.7f * H);
    const float xm = W / 2, yh = 0.55f * H;
    mf.mfLineWidth(0.7f);
    mf.mfMoveTo(xm - 7, yh);
    mf.mfLineTo(xm - 2.5f, yh);
    mf.mfLineTo(xm + 3, yh - 2);
    mf.mfMoveTo(xm + 2.5f, yh);
    mf.mfLineTo(xm + 7, yh);
    const float xk = W / 3, yk = 0.45f * H;
    mf.mfFillColor(kxp::FarbeRGB(100, 100, 100));
    mf.mfCircle(xk, yk, 4);
    mf.mfLineWidth(2);
    mf.mfMoveTo(xk, yk);
    mf.mfLineTo(xk + 6, yk + 6);
    const int n = 1 + int(leiter[1]) + int(leiter[2]) + int(leiter[3]);
    const float p = W / static_cast<float>(n);
    mf.mfLineWidth(0.5f);
    mf.mfFillColor(0xFFFFFF);
    for (int k = 0; k < n; ++k) {
        mf.mfCircle(p / 2 + k * p, 0.3f * H + 5, 3);
        mf.mfCircle(p / 2 + k * p, 0.7f * H - 5, 3);
    }
    const auto [z1, z2] = NamenZeilen(clsNetzElement::Name());
    mf.mfTextOut(0, 0.7f * H, W, 0.7f * H + 7, z1, QStringLiteral("C"), 3, false, 0, true);
    if (!z2.isEmpty())
        mf.mfTextOut(0, 0.7f * H + 7, W, 0.7f * H + 14, z2, QStringLiteral("C"), 3, false, 0, true);
    const float y = 0.7f * H + 17;
    mf.mfTextOut(0, y, W, y + 4, beschriftung, QStringLiteral("C"), 3, false, 0, true);
    mf.mfClose();
}

void clsSchalter::CopyParam(const clsNetzElement &oSrc)
{
    CopyGemeinsam(dynamic_cast<const clsSchalter &>(oSrc), false);
}

bool clsSchalter::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return SchreibeZeile(cnn, QStringLiteral("Schalter"), {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID")},
                         {lngNetzID, ID()}, kModul);
}

bool clsSchalter::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    std::optional<kxp::Recordset> rs;
    return LiesZeile(cnn, QStringLiteral("Schalter"), lngNetzID, kModul, rs);
}
