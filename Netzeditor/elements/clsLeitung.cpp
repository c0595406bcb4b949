#include "clsLeitung.h"
#include "ElementFabrik.h"
#include "KabelBezeichnung.h"
#include "Fehler.h"
#include "IKabelmodul.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"
#include "modRunden.h"
#include "modWertTexte.h"

#include <QLocale>
#include <cmath>

namespace {
const ElementKlasse registrierung({KlassenID::Leitung}, [] { return std::make_shared<clsLeitung>(); });
const QString kModul = QStringLiteral("clsLeitung");

// A number as the user's locale writes it, without grouping ("2,5", "16").
QString ZahlText(double x)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(x, 'g', 15);
}

// Phase and reduced neutral cross-section of the four-core types marked with "..".
QString ReduzierterQuerschnitt(double q)
{
    struct Paar { double q; const char *text; };
    static const Paar tabelle[] = {{400, "400/185"}, {300, "300/150"}, {240, "240/120"}, {185, "185/95"},
                                   {150, "150/70"},  {120, "120/70"},  {95, "95/50"},    {70, "70/35"},
                                   {50, "50/25"},    {35, "35/16"},    {25, "25/16"}};
    for (const Paar &p : tabelle)
        if (q == p.q)
            return QString::fromLatin1(p.text);
    return ZahlText(q) + QLatin1Char('/') + ZahlText(q);
}
} // namespace

clsLeitung::clsLeitung() = default;

QString clsLeitung::Name() const
{
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Leitung") : n;
}

void clsLeitung::Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const
{
    dblHoehe = 1;
    dblBreite = 1;
}

void clsLeitung::Get_VAPPosition(double &dblX, double &dblY) const
{
    dblX = 0;
    dblY = 0;
}

void clsLeitung::Set_Leitungtyp(const QString &strSetBauartID, double dblSetQuerschnitt, double dblSetLaenge,
                                qint32 lngSetAnzahl)
{
    m_strBauartID = strSetBauartID;
    m_dblQuerschnitt = dblSetQuerschnitt;
    m_dblLaenge = dblSetLaenge;
    m_lngAnzahl = lngSetAnzahl;
    RueckleiterSetzen();
}

void clsLeitung::Get_Leitungtyp(QString &strGetBauartID, double &dblGetQuerschnitt, double &dblGetLaenge,
                                qint32 &lngGetAnzahl) const
{
    strGetBauartID = m_strBauartID;
    dblGetQuerschnitt = m_dblQuerschnitt;
    dblGetLaenge = m_dblLaenge;
    lngGetAnzahl = m_lngAnzahl;
}

bool clsLeitung::Set_Parameter(double dblSetR, double dblSetX, double, double)
{
    m_dblR = dblSetR;
    m_dblX = dblSetX;
    RueckleiterSetzen();
    return true;
}

bool clsLeitung::Get_Parameter(double &dblGetR, double &dblGetX, double &dblGetR0, double &dblGetX0) const
{
    dblGetR = m_dblR;
    dblGetX = m_dblX;
    dblGetR0 = m_dblR0;
    dblGetX0 = m_dblX0;
    return true;
}

void clsLeitung::RueckleiterSetzen()
{
    m_dblR0 = m_dblR;
    m_dblX0 = m_dblX;
    IKabelmodul *kabel = kxpgrid::Kabelmodul();
    double q = 0, rStrich = 0;
    if (!kabel || m_lngAnzahl <= 0 || !(m_dblLaenge >= 0) || m_strBauartID.isEmpty() ||
        !kabel->Rueckleiter(m_strBauartID, m_dblQuerschnitt, q, rStrich))
        return;
    m_dblR0 = rStrich * m_dblLaenge / 1000 / m_lngAnzahl;
}

bool clsLeitung::Set_Parameter2(const QString &strVerlegeArtID, qint32 lngTempUmgID, qint32 lngAnzahlStromkreise,
                                qint32 lngAnordnungID, double dblStrom_zul)
{
    m_strVerlegeArtID = strVerlegeArtID;
    m_lngTempUmgID = lngTempUmgID;
    m_lngAnzahlStromkreise = lngAnzahlStromkreise;
    m_lngAnordnungID = lngAnordnungID;
    m_dblStrom_zul = dblStrom_zul;
    return true;
}

bool clsLeitung::Get_Parameter2(QString &strVerlegeArtID, qint32 &lngTempUmgID, qint32 &lngAnzahlStromkreise,
                                qint32 &lngAnordnungID, double &dblStrom_zul) const
{
    strVerlegeArtID = m_strVerlegeArtID;
    lngTempUmgID = m_lngTempUmgID;
    lngAnzahlStromkreise = m_lngAnzahlStromkreise;
    lngAnordnungID = m_lngAnordnungID;
    dblStrom_zul = m_dblStrom_zul;
    return true;
}

void clsLeitung::Get_LeitungBez(QString &strLeitungsBez, QString &strQuerschnitt, double &dblGetLaenge,
                                qint32 &lngGetAnzahl) const
{
    const double q = kxp::Round(m_dblQuerschnitt, 1);
    const qsizetype p = m_strBauartID.indexOf(QStringLiteral(".."));
    if (p < 0) {
        strLeitungsBez = m_strBauartID;
        strQuerschnitt = ZahlText(q);
    } else {
        strLeitungsBez = m_strBauartID.left(p);
        strQuerschnitt = ReduzierterQuerschnitt(q);
    }
    dblGetLaenge = m_dblLaenge;
    lngGetAnzahl = m_lngAnzahl;
}

QString clsLeitung::Get_LeitungText() const
{
    if (m_dblLaenge <= 0)
        return {};
    QString bez, quer;
    double laenge = 0;
    qint32 anzahl = 0;
    Get_LeitungBez(bez, quer, laenge, anzahl);
    QString t = kxpgrid::TypMitQuerschnitt(bez, quer) + QStringLiteral(" mm²");
    if (anzahl > 1)
        t += QStringLiteral(" (") + QString::number(anzahl) + QStringLiteral(" x)");
    return t;
}

QString kxpgrid::TypMitQuerschnitt(const QString &strTyp, const QString &strQuerschnitt, const QString &strUmbruch)
{
    if (!strUmbruch.isEmpty())
        return strTyp + strUmbruch + strQuerschnitt;
    const bool direkt = strTyp.isEmpty() || strTyp.endsWith(QLatin1Char('x'));
    return strTyp + (direkt ? QString() : QStringLiteral(" ")) + strQuerschnitt;
}

QString kxpgrid::AktuelleBauartID(const QString &strGespeichert)
{
    // NYCWY's id marks its reduced concentric conductor now ("NYCWY 3x.."), so that its
    // designation names it.
    if (strGespeichert == QLatin1String("NYCWY 3") || strGespeichert == QLatin1String("NYCWY 3x"))
        return QStringLiteral("NYCWY 3x..");
    static const QStringList frueher = {
        QStringLiteral("NYM-J 3"),  QStringLiteral("NYM-J 5"),   QStringLiteral("NYIF-J 3"), QStringLiteral("NYY-J 3"),
        QStringLiteral("NYY-J 4"),  QStringLiteral("NYY-J 5"),   QStringLiteral("N2XY-J 4"),
        QStringLiteral("NAYY-J 4"), QStringLiteral("NA2XY-J 4"), QStringLiteral("H07V-U 1"), QStringLiteral("H07V-R 1"),
        QStringLiteral("H07V-K 1")};
    return frueher.contains(strGespeichert) ? strGespeichert + QLatin1Char('x') : strGespeichert;
}

QString clsLeitung::Get_LenAsText() const
{
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(m_dblLaenge, praefix, faktor);
    const float a = static_cast<float>(m_dblLaenge / faktor);
    float f = a - std::trunc(a);
    if (f < 0)
        f += 1;
    return kxp::FormatZahl(a, f > 0.01f ? 1 : 0) + QLatin1Char(' ') + praefix + QLatin1Char('m');
}

QString clsLeitung::QuerschnittMitEinheit() const
{
    if (m_dblLaenge <= 0)
        return QString();
    QString bez, q;
    double l = 0;
    qint32 n = 0;
    Get_LeitungBez(bez, q, l, n);
    return q + QStringLiteral(" mm²");
}

void clsLeitung::BuildSymbol(short intTyp)
{
    m_intSymbolTyp = intTyp;
    const int32_t fs = SymbolSchrift();
    const bool p = ImAusschnitt();
    const double L = m_dblLaenge;
    const QString q = QuerschnittMitEinheit();
    const QString c = QStringLiteral("C");
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    mf.mfLineColor(LineColorByStatus());
    if (intTyp == 0 || intTyp == 1) {
        mf.mfLineWidth(2);
        mf.mfMoveTo(0, 50);
        mf.mfLineTo(100, 50);
        if (!(L == 0 && m_blnPrintMode)) {
            if (L > 0)
                mf.mfTextOut(10, 54, 90, 50, Get_LenAsText(), c, fs, false, 0, true);
            mf.mfTextOut(0, 27, 100, 100, q, c, fs, false, 0, true);
            if (m_lngAnzahl > 1 && L > 0)
                mf.mfTextOut(0, 75, 100, 100, QString::number(m_lngAnzahl) + QStringLiteral(" x"), c, fs, false, 0, true);
        }
    }
    if (p && L > 0) {
        QString bez, qs;
        double l = 0;
        qint32 n = 0;
        Get_LeitungBez(bez, qs, l, n);
        mf.mfTextOut(0, 5, 100, 30, bez, c, fs, false, 0, true);
    }
    mf.mfClose();
}

void clsLeitung::BuildSymbol_SLP()
{
    const int32_t fs = SymbolSchrift();
    const QString q = QuerschnittMitEinheit();
    const LeiterFlags leiter = ZweigLeiter();
    const double L = m_dblLaenge;
    const QString c = QStringLiteral("C");
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100);
    mf.mfLineColor(0);
    mf.mfLineWidth(L > 0 ? 4 : 2);
    for (int i = 1; i <= 4; ++i) {
        if (!leiter[static_cast<size_t>(i % 4)])
            continue;
        mf.mfMoveTo(20.0f * i, 0);
        mf.mfLineTo(20.0f * i, 100);
    }
    if (L > 0) {
        mf.mfTextOut(95, 5, 195, 20, Get_LenAsText(), c, fs, false, -1, true);
        if (m_lngAnzahl > 1) {
            mf.mfTextOut(95, 25, 195, 45, q, c, fs, false, -1, true);
            mf.mfTextOut(110, 45, 195, 65, QString::number(m_lngAnzahl) + QStringLiteral(" x"), c, fs, false, -1, true);
            // Below the count line, not across it: four lines need the full 20 units each.
            mf.mfTextOut(110, 65, 195, 85, m_strBauartID, c, fs, false, -1, true);
        } else {
            mf.mfTextOut(110, 35, 195, 55, q, c, fs, false, -1, true);
            mf.mfTextOut(110, 60, 195, 80, m_strBauartID, c, fs, false, -1, true);
        }
    }
    mf.mfClose();
}

void clsLeitung::CopyParam(const clsNetzElement &oSrc)
{
    const auto &q = dynamic_cast<const clsLeitung &>(oSrc);
    intStatus = q.intStatus;
    q.Get_Leitungtyp(m_strBauartID, m_dblQuerschnitt, m_dblLaenge, m_lngAnzahl);
    q.Get_Parameter(m_dblR, m_dblX, m_dblR0, m_dblX0);
    q.Get_Parameter2(m_strVerlegeArtID, m_lngTempUmgID, m_lngAnzahlStromkreise, m_lngAnordnungID, m_dblStrom_zul);
    BMK(q.BMK());
    float x = 0, y = 0;
    qint32 z = 1;
    q.Get_PositionSLP(x, y, z);
    Set_PositionSLP(x, y, 1);
    VerteilerplanID(q.VerteilerplanID());
    m_lngVAPReferenz = q.VAPReferenz();
}

bool clsLeitung::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return SchreibeZeile(cnn, QStringLiteral("Leitung"),
                         {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("r"), QStringLiteral("X"),
                          QStringLiteral("r0"), QStringLiteral("x0"), QStringLiteral("l"), QStringLiteral("Bauart"),
                          QStringLiteral("Querschnitt"), QStringLiteral("Phasen"), QStringLiteral("VerlegeArtID"),
                          QStringLiteral("AnordnungID"), QStringLiteral("AnzahlStromkreise"), QStringLiteral("TempUmgID"),
                          QStringLiteral("Anzahl"), QStringLiteral("Strom_zul")},
                         {lngNetzID, ID(), m_dblR, m_dblX, m_dblR0, m_dblX0, m_dblLaenge, m_strBauartID, m_dblQuerschnitt,
                          m_intPhasen, m_strVerlegeArtID, m_lngAnordnungID, m_lngAnzahlStromkreise, m_lngTempUmgID,
                          m_lngAnzahl, m_dblStrom_zul},
                         kModul);
}

bool clsLeitung::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    std::optional<kxp::Recordset> rs;
    if (!LiesZeile(cnn, QStringLiteral("Leitung"), lngNetzID, kModul, rs) || !rs || rs->RecordCount() == 0)
        return false;
    const auto zahl = [&](const char *spalte, double standard) {
        return kxp::FeldZahl(rs->Feld(QString::fromLatin1(spalte)), standard);
    };
    const auto text = [&](const char *spalte) { return kxp::FeldText(rs->Feld(QString::fromLatin1(spalte))); };
    const auto schritt = [&](auto &&f) {
        return kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Load"), f) != kxp::SchrittErgebnis::Verlassen;
    };
    // One step per field, in the order of the row. The zero-sequence columns are not read: a plan
    // saved before holds r there whatever the cable, so r0 comes from the catalogue once the type,
    // cross-section, length and count are read.
    return schritt([&] { m_dblR = zahl("r", 0); }) && schritt([&] { m_dblX = zahl("X", 0); }) &&
           schritt([&] { m_dblR0 = m_dblR; m_dblX0 = m_dblX; }) && schritt([&] { m_dblLaenge = zahl("l", 0); }) &&
           schritt([&] { m_strBauartID = kxpgrid::AktuelleBauartID(text("Bauart")); }) &&
           schritt([&] { m_dblQuerschnitt = zahl("Querschnitt", 0); }) &&
           schritt([&] { m_intPhasen = kxp::CInt(zahl("Phasen", 1)); }) &&
           schritt([&] { m_strVerlegeArtID = text("VerlegeArtID"); }) &&
           schritt([&] { m_lngAnordnungID = kxp::CLng(zahl("AnordnungID", 0)); }) &&
           schritt([&] { m_lngAnzahlStromkreise = kxp::CLng(zahl("AnzahlStromkreise", 1)); }) &&
           schritt([&] { m_lngTempUmgID = kxp::CLng(zahl("TempUmgID", 0)); }) &&
           schritt([&] { m_lngAnzahl = kxp::CLng(zahl("Anzahl", 1)); }) && schritt([&] { RueckleiterSetzen(); }) &&
           schritt([&] { m_dblStrom_zul = zahl("Strom_zul", -1); });
}
