#include "clsVAPEinfach.h"
#include "clsMFPic.h"
#include "clsNetzElement.h"
#include "clsVerteilerplan.h"
#include "modVTGlobal.h"

using kxp::FarbeRGB;

namespace {
constexpr qint32 kWeiss = FarbeRGB(255, 255, 255);
constexpr qint32 kSchwarz = 0;
constexpr int32_t kFuellen = 0;
constexpr int32_t kKeineFuellung = 5;
constexpr int32_t kDurchgezogen = 0;
constexpr int32_t kGestrichelt = 1;
const QString kLinks = QStringLiteral("L");
const QString kMitte = QStringLiteral("C");
} // namespace

// ---- meter place ------------------------------------------------------------------------------

QString clsVAPZaehlerplatz::Classname() const { return QStringLiteral("Zählerplatz"); }

void clsVAPZaehlerplatz::Metafile_Erzeugen()
{
    const float B = m_sngBreite, H = m_sngHoehe;
    kxp::clsMFPic &mf = NeuesBild(B, H);
    mf.mfLineWidth(1.0f);
    mf.mfLineColor(StatusFarbe());
    mf.mfFillMode(kKeineFuellung);
    mf.mfRectangle(0, 0, B, H);
    for (const auto &[x, y] : {std::pair{5.0f, 5.0f}, {B - 5, 5.0f}, {5.0f, H - 5}, {B - 5, H - 5}})
        mf.mfCircle(x, y, 3);
    if (!Name().isEmpty())
        mf.mfTextOutVertical(B - 10, H - 10, B, 0, Name(), kLinks, 4, false, -1);
    mf.mfTextOut(20, H / 2 - 15, B - 20, H / 2 + 15, QStringLiteral("ZP"), kMitte, 8, true, FarbeRGB(180, 180, 180));
    mf.mfClose();
}

// ---- terminal block ---------------------------------------------------------------------------

void clsVAPKlemme::Set_Param(qint32 lngAnzahl, const QString &strTyp, const QString &strAusrichtung)
{
    m_lngAnzahl = lngAnzahl;
    m_strTyp = strTyp;
    m_strAusrichtung = strAusrichtung;
}

QString clsVAPKlemme::Zusatzinfo() const
{
    return QString::number(m_lngAnzahl) + QLatin1Char('#') + m_strTyp + QLatin1Char('#') + m_strAusrichtung;
}

void clsVAPKlemme::Zusatzinfo(const QString &strText)
{
    const QStringList t = Teile(strText);
    if (t.size() < 3)
        return;
    m_lngAnzahl = GanzeZahl(t[0]);
    m_strTyp = t[1];
    m_strAusrichtung = t[2];
}

void clsVAPKlemme::KlassenfelderKopieren(const clsVAPObjekt &oQuelle)
{
    const auto &q = static_cast<const clsVAPKlemme &>(oQuelle);
    Set_Param(q.m_lngAnzahl, q.m_strTyp, q.m_strAusrichtung);
}

void clsVAPKlemme::Metafile_Erzeugen()
{
    const float B = m_sngBreite, H = m_sngHoehe;
    const qint32 klemmFarbe = m_strTyp == QLatin1String("PE") ? FarbeRGB(220, 220, 25) : FarbeRGB(100, 200, 250);
    kxp::clsMFPic &mf = NeuesBild(B, H);
    mf.mfLineWidth(0.8f);
    mf.mfLineColor(StatusFarbe());
    mf.mfFillMode(kFuellen);
    mf.mfFillColor(kWeiss);
    mf.mfRectangle(0, 0, B, H);
    mf.mfLineWidth(0.5f);
    const qint32 n = m_lngAnzahl;
    const float m = n < 1 ? 1.0f : static_cast<float>(n);
    const bool waagerecht = m_strAusrichtung == QLatin1String("H");
    // The terminals divide the long side; a circle fills 80 % of the pitch or of the short side.
    const float laenge = waagerecht ? B : H;
    const float quer = waagerecht ? H : B;
    const float p = laenge / m;
    const float d = quer / 2 > p / 2 ? p : quer;
    const float r = 0.8f * d / 2;
    for (qint32 i = 0; i < n; ++i) {
        const float e = static_cast<float>(i) * p;
        mf.mfFillColor(klemmFarbe);
        if (waagerecht)
            mf.mfRectangle(e, 0, e + p, H);
        else
            mf.mfRectangle(0, e, B, e + p);
        mf.mfFillColor(kWeiss);
        if (waagerecht)
            mf.mfCircle(e + p / 2, H / 2, r);
        else
            mf.mfCircle(B / 2, e + p / 2, r);
    }
    if (!Name().isEmpty()) {
        if (waagerecht)
            mf.mfTextOut(0, -10, B, 0, Name(), kLinks, 4, false, -1);
        else
            mf.mfTextOutVertical(B, H, B + 10, 0, Name(), kLinks, 4, false, -1);
    }
    mf.mfClose();
}

// ---- cable duct -------------------------------------------------------------------------------

void clsVAPKabelkanal::Zusatzinfo(const QString &strText)
{
    if (strText.isEmpty())
        return;
    m_strAusrichtung = Teile(strText).front();
}

void clsVAPKabelkanal::KlassenfelderKopieren(const clsVAPObjekt &oQuelle)
{
    m_strAusrichtung = static_cast<const clsVAPKabelkanal &>(oQuelle).m_strAusrichtung;
}

void clsVAPKabelkanal::Metafile_Erzeugen()
{
    const float B = m_sngBreite, H = m_sngHoehe;
    const qint32 grau = FarbeRGB(200, 200, 200);
    kxp::clsMFPic &mf = NeuesBild(B, H);
    mf.mfLineWidth(0);
    mf.mfLineColor(grau);
    mf.mfFillMode(kFuellen);
    mf.mfFillColor(grau);
    mf.mfRectangle(0, 0, B, H);
    mf.mfLineColor(StatusFarbe());
    mf.mfLineStyle(kGestrichelt);
    mf.mfLineWidth(0.7f);
    if (m_strAusrichtung == QLatin1String("H")) {
        mf.mfMoveTo(0, 0);
        mf.mfLineTo(B, 0);
        mf.mfMoveTo(0, H);
        mf.mfLineTo(B, H);
        // A narrow duct carries its name above itself.
        if (!Name().isEmpty()) {
            if (H >= 11)
                mf.mfTextOut(0, H / 2 - 5, B, H / 2 + 5, Name(), kLinks, 4, false, -1);
            else
                mf.mfTextOut(0, -10, B, 0, Name(), kLinks, 4, false, -1);
        }
    } else {
        mf.mfMoveTo(0, 0);
        mf.mfLineTo(0, H);
        mf.mfMoveTo(B, 0);
        mf.mfLineTo(B, H);
        if (!Name().isEmpty()) {
            if (B >= 11)
                mf.mfTextOutVertical(0, H, B, 0, Name(), kLinks, 4, false, -1);
            else
                mf.mfTextOutVertical(B, H, B + 10, 0, Name(), kLinks, 4, false, -1);
        }
    }
    mf.mfClose();
}

// ---- general component -------------------------------------------------------------------------

void clsVAPAllgemein::Set_Param(bool blnReiheneinbau, float sngPLE)
{
    m_blnReiheneinbau = blnReiheneinbau;
    m_sngPLE = sngPLE;
    if (blnReiheneinbau) {
        m_sngHoehe = static_cast<float>(clsVerteilerplan::RE_HoeheMM());
        m_sngBreite = sngPLE * static_cast<float>(clsVerteilerplan::RE_BreiteMM());
    }
}

QString clsVAPAllgemein::Zusatzinfo() const
{
    return QString::fromLatin1(m_blnReiheneinbau ? "1" : "0") + QLatin1Char('#') + ZahlText(m_sngPLE) +
           QLatin1Char('#') + QString::number(m_lngVAPReferenz);
}

void clsVAPAllgemein::Zusatzinfo(const QString &strText)
{
    const QStringList t = Teile(strText);
    if (t.size() < 3)
        return;
    m_blnReiheneinbau = t[0] == QLatin1String("1");
    m_sngPLE = Zahl(t[1]);
    m_lngVAPReferenz = GanzeZahl(t[2]);
}

void clsVAPAllgemein::KlassenfelderKopieren(const clsVAPObjekt &oQuelle)
{
    const auto &q = static_cast<const clsVAPAllgemein &>(oQuelle);
    Set_Param(q.m_blnReiheneinbau, q.m_sngPLE);
    m_lngVAPReferenz = q.m_lngVAPReferenz;
}

void clsVAPAllgemein::Metafile_Erzeugen()
{
    const float B = m_sngBreite, H = m_sngHoehe;
    kxp::clsMFPic &mf = NeuesBild(B, H);
    // Only the top and bottom tenths of the sides are drawn.
    mf.mfLineStyle(kDurchgezogen);
    mf.mfLineColor(StatusFarbe());
    mf.mfLineWidth(0.3f);
    clsNetzElement::VAPKlammern(mf, B, H);
    mf.mfFillMode(kFuellen);
    if (m_blnReiheneinbau) {
        mf.mfFillColor(FarbeRGB(170, 170, 170));
        mf.mfLineWidth(0.5f);
        mf.mfRectangle(0, 0.3f * H, B, 0.7f * H);
        mf.mfFillColor(kWeiss);
        mf.mfRectangle(3, 0.3f * H + 3, B - 3, 0.7f * H - 3);
    } else {
        mf.mfFillColor(FarbeRGB(200, 200, 200));
        mf.mfLineWidth(0);
        mf.mfRectangle(2, 2, B - 2, H - 2);
    }
    const float t = 0.3f * H;
    if (!Artikeltyp().isEmpty()) {
        mf.mfTextOut(0, t - 20, B, t - 14, Name(), kMitte, 3, true, kSchwarz);
        mf.mfTextOut(0, t - 13, B, t - 7, Artikeltyp(), kMitte, 3, true, kSchwarz);
    } else {
        mf.mfTextOut(0, t - 10, B, t - 4, Name(), kMitte, 3, true, kSchwarz);
    }
    mf.mfClose();
}
