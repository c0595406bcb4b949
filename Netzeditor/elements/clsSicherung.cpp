#include "clsSicherung.h"
#include "ElementFabrik.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "modDB.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QLocale>
#include <algorithm>

namespace {
const ElementKlasse registrierung({KlassenID::Hausanschlusskasten, KlassenID::Sicherung,
                                   KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter,
                                   KlassenID::Sicherungslasttrenner,
                                   KlassenID::SelektiverHauptleitungsschutzschalter, KlassenID::KombinierterFILS},
                                  [] { return std::make_shared<clsSicherung>(); });
const QString kModul = QStringLiteral("clsSicherung");
const QString kTabelle = QStringLiteral("Sicherung");
const QString kCRLF = QStringLiteral("\r\n");

struct Art {
    short id;
    const char *kennung;
    const char *langname;
};
constexpr Art kArten[] = {
    {KlassenID::Hausanschlusskasten, "HAK", "Hausanschlusskasten"},
    {KlassenID::Sicherung, "F", "Sicherung"},
    {KlassenID::Fehlerstromschutzschalter, "FI", "Fehlerstromschutzschalter"},
    {KlassenID::Leitungsschutzschalter, "LS", "Leitungsschutzschalter"},
    {KlassenID::Sicherungslasttrenner, "FLT", "Sicherungslasttrenner"},
    {KlassenID::SelektiverHauptleitungsschutzschalter, "SHLS", "Selektiver Hauptleitungsschutzschalter"},
    {KlassenID::KombinierterFILS, "LSFI", "Kombinierter FI-LS-Schalter"},
};

const Art *ArtVon(short id)
{
    for (const Art &a : kArten)
        if (a.id == id)
            return &a;
    return nullptr;
}

// The general number format of the locale: as many digits as needed.
QString Zahl(double x) { return QLocale().toString(x, 'g', 15); }
// Milliamperes rounded to a whole number (halves to even), without decimals.
QString MilliAmpere(double x) { return QString::number(static_cast<qint64>(kxp::Round(x * 1000))); }
// Value of a symbol text: empty for x <= 0, "63A" from 1 A, "30 mA" below.
QString V(double x)
{
    if (x <= 0)
        return {};
    if (x >= 1)
        return Zahl(x) + QStringLiteral("A");
    return MilliAmpere(x) + QStringLiteral(" mA");
}

bool HatSicherungskoerper(short k) { return k == 6 || k == 7 || k == 12; }
} // namespace

clsSicherung::clsSicherung() : clsSchutzgeraet(150, 18, 1.0f) {}

bool clsSicherung::IstArt(short intClassID) { return ArtVon(intClassID) != nullptr; }

QString clsSicherung::Langname(short intClassID)
{
    const Art *a = ArtVon(intClassID);
    return a ? QString::fromUtf8(a->langname) : QString();
}

void clsSicherung::ClassID(short intClassID)
{
    if (intClassID == m_intClassID)
        return;
    m_intClassID = intClassID;
    // The flag and PLE are set directly: the rail-mounting rule does not run here.
    switch (intClassID) {
    case 6:
        m_blnReiheneinbau = false;
        m_dblHoehe = 100;
        m_dblBreite = 200;
        break;
    case 7:
    case 13:
        m_blnReiheneinbau = true;
        m_sngPLE = 3;
        break;
    case 8:
    case 18:
        m_blnReiheneinbau = true;
        m_sngPLE = 2;
        break;
    case 10:
    case 12:
        m_blnReiheneinbau = true;
        m_sngPLE = 1;
        break;
    default:
        m_blnReiheneinbau = false;
        m_dblHoehe = 100;
        m_dblBreite = 100;
        break;
    }
}

QString clsSicherung::Geraetekennung() const
{
    const Art *a = ArtVon(m_intClassID);
    return a ? QString::fromUtf8(a->kennung) : QStringLiteral("?");
}

QString clsSicherung::Name() const
{
    const QString gespeichert = clsNetzElement::Name();
    const QString t = gespeichert.trimmed();
    bool langname = t.isEmpty();
    for (const Art &a : kArten)
        langname = langname || t == QString::fromUtf8(a.langname);
    return langname ? Langname(m_intClassID) : gespeichert;
}

QString clsSicherung::Bezeichnung() const
{
    const double In = m_dblNennstrom, In2 = m_dblNennstrom2, InX = m_dblNennstrom_X;
    QString s = m_strCharakteristik;
    if (In <= 0)
        return s;
    if (In >= 1) {
        s += QStringLiteral(" / ") + Zahl(In) + QStringLiteral(" A");
        if (m_intClassID == 8 && In2 > 0)
            return s + QStringLiteral(" (") + Zahl(In2) + QStringLiteral(" A)");
    } else {
        s += QStringLiteral(" ") + MilliAmpere(In) + QStringLiteral(" mA");
        if (m_intClassID == 8 && In2 > 0)
            return s + QStringLiteral(", In = ") + Zahl(In2) + QStringLiteral(" A");
    }
    if (m_intClassID == 18 && InX > 0)
        s += QStringLiteral(", FI = ") +
             (InX >= 1 ? Zahl(InX) + QStringLiteral(" A") : MilliAmpere(InX) + QStringLiteral(" mA"));
    return s;
}

QString clsSicherung::WertText() const
{
    switch (m_intClassID) {
    case 6:
    case 7:
    case 12:
        return m_strBauform + kCRLF + V(m_dblNennstrom);
    case 10:
    case 13:
        return m_strCharakteristik + kCRLF + V(m_dblNennstrom);
    case 8: {
        QString s = V(m_dblNennstrom);
        if (!V(m_dblNennstrom2).isEmpty())
            s += kCRLF + QStringLiteral("In=") + V(m_dblNennstrom2);
        return s;
    }
    case 18: {
        QString s = m_strCharakteristik + QStringLiteral(" ") + V(m_dblNennstrom);
        if (!V(m_dblNennstrom_X).isEmpty())
            s += kCRLF + QStringLiteral("FI:") + V(m_dblNennstrom_X);
        return s;
    }
    default:
        return {};
    }
}

void clsSicherung::Reiheneinbau()
{
    m_dblHoehe = 150;
    m_dblBreite = static_cast<double>(m_sngPLE) * 18 * std::max<short>(m_intAnzahlGeraete, 1);
}

void clsSicherung::PLE(float sngWert)
{
    m_sngPLE = sngWert;
    if (m_blnReiheneinbau)
        Reiheneinbau();
}

void clsSicherung::VAPReiheneinbau(bool blnWert)
{
    m_blnReiheneinbau = blnWert;
    if (blnWert)
        Reiheneinbau();
}

SicherungWerte clsSicherung::Werte() const
{
    SicherungWerte w;
    w.strBezeichnung = Name();
    w.strBMK = BMK();
    w.strBauform = m_strBauform;
    w.lngSicherungID = m_lngSicherungID;
    w.strChrakteristik = m_strCharakteristik;
    w.dblNennstrom = m_dblNennstrom;
    w.dblNennstrom2 = m_dblNennstrom2;
    w.lngSicherungID_X = m_lngSicherungID_X;
    w.strChrakteristik_X = m_strCharakteristik_X;
    w.dblNennstrom_X = m_dblNennstrom_X;
    w.dblNennstrom2_X = m_dblNennstrom2_X;
    w.intAnzahlPole = m_intAnzahlPole;
    w.intAnzahlGerate = m_intAnzahlGeraete;
    w.blnReiheneinbau = VAPReiheneinbau();
    w.sngPLE = clsEinfachesGeraet::PLE();
    double hoehe = 0, breite = 0;
    Get_VAPHoeheBreite(hoehe, breite);
    w.sngHoehe = static_cast<float>(hoehe);
    w.sngBreite = static_cast<float>(breite);
    return w;
}

void clsSicherung::Uebernehmen(const SicherungWerte &w)
{
    Name(w.strBezeichnung);
    BMK(w.strBMK);
    m_strBauform = w.strBauform;
    m_lngSicherungID = w.lngSicherungID;
    m_dblNennstrom = w.dblNennstrom;
    m_dblNennstrom2 = w.dblNennstrom2;
    m_strCharakteristik = w.strChrakteristik;
    m_lngSicherungID_X = w.lngSicherungID_X;
    m_dblNennstrom_X = w.dblNennstrom_X;
    m_dblNennstrom2_X = w.dblNennstrom2_X;
    m_strCharakteristik_X = w.strChrakteristik_X;
    m_intAnzahlPole = w.intAnzahlPole;
    m_intAnzahlGeraete = w.intAnzahlGerate;
    PLE(w.sngPLE);
    Set_VAPHoeheBreite(w.sngHoehe, w.sngBreite);
    VAPReiheneinbau(w.blnReiheneinbau);
}

void clsSicherung::CheckDefined()
{
    // Defined once the characteristic holds more than white space (read without a trimmed copy:
    // every check asks this of every device).
    if (intStatus <= 0)
        intStatus = std::all_of(m_strCharakteristik.cbegin(), m_strCharakteristik.cend(),
                                [](QChar c) { return c.isSpace(); })
                        ? -1
                        : 0;
}

bool clsSicherung::Pruefe_Verschaltung(bool &blnSchutz_N, bool &blnEinzelgeraete) const
{
    short intPEN = -1;
    LeiterFlags L{};
    ZweigVerschaltung(intPEN, L);
    const int nL = AnzahlPhasen(L);
    const QString K = LeiterArt(intPEN);
    const int P = m_intAnzahlPole, G = m_intAnzahlGeraete;
    blnEinzelgeraete = true;
    bool ergebnis = true;
    switch (m_intClassID) {
    case 6:
    case 7:
    case 10:
    case 12:
    case 13:
        blnEinzelgeraete = G > 1;
        ergebnis = false;
        if (((K == QStringLiteral("PE") && nL >= 2) || (K == QStringLiteral("PEN") && nL >= 1)) && nL <= 3) {
            if ((P == 1 && G == nL) || (P == nL && G == 1)) {
                ergebnis = true;
                blnSchutz_N = false;
            }
        } else if (K == QStringLiteral("N+PE") && nL >= 1 && nL <= 3) {
            if ((P == 1 && G == nL) || (P == nL && G == 1)) {
                ergebnis = true;
                blnSchutz_N = false;
            } else if ((P == 1 && G == nL + 1) || (P == nL + 1 && G == 1)) {
                ergebnis = true;
                blnSchutz_N = true;
            }
        }
        break;
    case 8:
    case 18:
        ergebnis = false;
        if (G == 1) {
            if (K == QStringLiteral("N+PE") && nL >= 1 && nL <= 3 && P == nL + 1) {
                ergebnis = true;
                blnSchutz_N = true;
            } else if (K == QStringLiteral("PE") && nL >= 2 && nL <= 3 && P == nL) {
                ergebnis = true;
                blnSchutz_N = false;
            }
        }
        break;
    default:
        break;
    }
    return ergebnis;
}

void clsSicherung::CopyParam(const clsNetzElement &oSrcElement)
{
    const auto &oSrc = dynamic_cast<const clsSicherung &>(oSrcElement);
    m_strBauform = oSrc.m_strBauform;
    m_strCharakteristik = oSrc.m_strCharakteristik;
    m_lngSicherungID = oSrc.m_lngSicherungID;
    m_dblNennstrom = oSrc.m_dblNennstrom;
    m_dblNennstrom2 = oSrc.m_dblNennstrom2;
    m_strCharakteristik_X = oSrc.m_strCharakteristik_X;
    m_lngSicherungID_X = oSrc.m_lngSicherungID_X;
    m_dblNennstrom_X = oSrc.m_dblNennstrom_X;
    m_dblNennstrom2_X = oSrc.m_dblNennstrom2_X;
    m_intAnzahlPole = oSrc.m_intAnzahlPole;
    m_intAnzahlGeraete = oSrc.m_intAnzahlGeraete;
    const short intStatusVorher = intStatus;
    KopiereGemeinsam(oSrc); // rail mounting recomputes the size from the copied PLE and device count
    intStatus = intStatusVorher; // a fuse-family device keeps its own status
}

bool clsSicherung::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const auto text = [](const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; };
    return SchreibeZeile(cnn, kTabelle,
                         {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("Bauform"),
                          QStringLiteral("Charakteristik"), QStringLiteral("SicherungID"), QStringLiteral("Nennstrom"),
                          QStringLiteral("Nennstrom2"), QStringLiteral("Charakteristik_X"),
                          QStringLiteral("SicherungID_X"), QStringLiteral("Nennstrom_X"),
                          QStringLiteral("Nennstrom2_X"), QStringLiteral("AnzahlPole"), QStringLiteral("AnzahlGeraete")},
                         {lngNetzID, ID(), text(m_strBauform), text(m_strCharakteristik), m_lngSicherungID,
                          m_dblNennstrom, m_dblNennstrom2, text(m_strCharakteristik_X), m_lngSicherungID_X,
                          m_dblNennstrom_X, m_dblNennstrom2_X, m_intAnzahlPole, m_intAnzahlGeraete},
                         kModul);
}

bool clsSicherung::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return LadeZeile(cnn, kTabelle, lngNetzID, kModul, [&](const kxp::Recordset &rs) {
        const QString proc = QStringLiteral("Load");
        const auto feld = [&](const char *name) { return rs.Feld(QString::fromUtf8(name)); };
        const auto text = [&](QString &ziel, const char *name) {
            return Schritt(kModul, proc, [&] { ziel = kxp::FeldText(feld(name)); });
        };
        const auto zahl = [&](double &ziel, const char *name, double standard) {
            return Schritt(kModul, proc, [&] { ziel = kxp::FeldZahl(feld(name), standard); });
        };
        const auto lang = [&](qint32 &ziel, const char *name) {
            return Schritt(kModul, proc, [&] { ziel = kxp::CLng(kxp::FeldZahl(feld(name), 0)); });
        };
        const auto ganz = [&](short &ziel, const char *name, double standard) {
            return Schritt(kModul, proc, [&] { ziel = kxp::CInt(kxp::FeldZahl(feld(name), standard)); });
        };
        if (!(text(m_strBauform, "Bauform") && text(m_strCharakteristik, "Charakteristik") &&
              lang(m_lngSicherungID, "SicherungID") && zahl(m_dblNennstrom, "Nennstrom", 0) &&
              zahl(m_dblNennstrom2, "Nennstrom2", 0) && text(m_strCharakteristik_X, "Charakteristik_X") &&
              lang(m_lngSicherungID_X, "SicherungID_X") && zahl(m_dblNennstrom_X, "Nennstrom_X", 0) &&
              zahl(m_dblNennstrom2_X, "Nennstrom2_X", 0) && ganz(m_intAnzahlPole, "AnzahlPole", 0) &&
              ganz(m_intAnzahlGeraete, "AnzahlGeraete", 1)))
            return false;
        if (m_blnReiheneinbau) // width only; the height stays
            m_dblBreite = static_cast<double>(m_sngPLE) * 18 * std::max<short>(m_intAnzahlGeraete, 1);
        // Older rows carry the rated residual current in the characteristic ("FI 30mA").
        if (m_strCharakteristik.left(2) == QStringLiteral("FI") && m_strCharakteristik.contains(QStringLiteral("mA")))
            m_strCharakteristik = QStringLiteral("FI");
        return true;
    });
}

bool clsSicherung::Set_Parameter(qint32 lngSicherungID, double dblNennstrom, const QString &strCharakteristik,
                                 const QString &strBauform)
{
    m_lngSicherungID = lngSicherungID;
    m_dblNennstrom = dblNennstrom;
    m_strCharakteristik = strCharakteristik;
    m_strBauform = strBauform;
    return true;
}

bool clsSicherung::Get_Parameter(qint32 &lngSicherungID, double &dblNennstrom, QString &strBezeichnung,
                                 QString &strBauform) const
{
    lngSicherungID = m_lngSicherungID;
    dblNennstrom = m_dblNennstrom;
    strBezeichnung = Bezeichnung();
    strBauform = m_strBauform;
    return true;
}

// ---- symbols -----------------------------------------------------------------------------

bool clsSicherung::ArtFuerSymbol(const clsMFPic *vorher) const
{
    if (IstArt(m_intClassID))
        return true;
    kxp::MsgBox(QStringLiteral("Klasse Sicherungen nicht initialisiert"), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins,
                QStringLiteral("clsSicherung/mf_Symbol"));
    if (!vorher)
        kxp::RaiseObjektFehlt(kModul);
    return false;
}

void clsSicherung::BuildSymbol(short)
{
    if (!ArtFuerSymbol(m_mf.get()))
        return;
    CheckDefined();
    const int32_t fs = ImAusschnitt() ? SymbolSchrift() : 0;
    const short k = m_intClassID;
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    if (HatSicherungskoerper(k))
        mf.mfFillColor(m_lngFillColor);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    if (k == 7) {
        mf.mfRectangle(25, 40, 75, 60);
        mf.mfMoveTo(0, 50);
        mf.mfLineTo(100, 50);
    } else if (k == 6) {
        mf.mfRectangle(20, 20, 80, 80);
        mf.mfMoveTo(0, 50);
        mf.mfLineTo(100, 50);
    } else {
        SchalterRahmen(mf);
        if (k == 12) {
            mf.mfCircle(81, 50, 3);
            mf.mfMoveTo(85, 44);
            mf.mfLineTo(85, 56);
            mf.mfMoveTo(44, 42);
            mf.mfLineTo(73, 33);
            mf.mfLineTo(76, 44);
            mf.mfLineTo(48, 52);
            mf.mfLineTo(44, 42);
        } else {
            mf.mfLineWidth(1);
            PfeilMitKopf(mf, 76, 38, 70, 20);
            if (k == 13) {
                mf.mfMoveTo(85, 46);
                mf.mfLineTo(85, 53);
                mf.mfRectangle(40, 18, 54, 38);
                mf.mfTextOut(41, 20, 54, 38, QStringLiteral("S"), QStringLiteral("C"), 6, false, -1, true);
            } else if (k == 8 || k == 18) {
                mf.mfMoveTo(68, 15);
                mf.mfLineTo(66, 8);
                mf.mfMoveTo(62, 17);
                mf.mfLineTo(75, 13);
                if (k == 18)
                    PfeilMitKopf(mf, 56, 45, 50, 27);
            }
        }
    }
    if (fs > 0) {
        const QString t = WertText();
        if (k == 6) {
            const QStringList zeilen = t.split(kCRLF);
            if (!zeilen.value(0).isEmpty())
                mf.mfTextOut(0, 30, 100, 55, zeilen.value(0), QStringLiteral("C"), fs, false, 0, true);
            if (zeilen.size() > 1)
                mf.mfTextOut(0, 55, 100, 75, zeilen.value(1), QStringLiteral("C"), fs, false, 0, true);
        } else {
            mf.mfTextOut(0, k == 7 ? 60 : 55, 100, 100, t, QStringLiteral("C"), fs, false, 0, true);
        }
    }
    mf.mfClose();
}

void clsSicherung::PolSLP(clsMFPic &mf, float x) const
{
    switch (m_intClassID) {
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
        mf.mfRectangle(x - 7, 30, x + 7, 70);
        mf.mfMoveTo(x, 0);
        mf.mfLineTo(x, 100);
        break;
    case KlassenID::Sicherungslasttrenner:
        SchalterPolSLP(mf, x, 30);
        mf.mfCircle(x, 33, 3);
        mf.mfMoveTo(x - 5, 30);
        mf.mfLineTo(x + 5, 30);
        mf.mfMoveTo(x + 1.5f, 58);
        mf.mfLineTo(x - 6.5f, 62);
        mf.mfLineTo(x - 16.5f, 42);
        mf.mfLineTo(x - 8.5f, 38);
        mf.mfLineTo(x + 1.5f, 58);
        break;
    default: // blade pole; the selective main breaker ends its upper line at the bar
        SchalterPolSLP(mf, x, m_intClassID == KlassenID::SelektiverHauptleitungsschutzschalter ? 33 : 35);
        if (m_intClassID == KlassenID::SelektiverHauptleitungsschutzschalter) {
            mf.mfMoveTo(x - 3, 33);
            mf.mfLineTo(x + 3, 33);
        }
        break;
    }
}

namespace {
// Release mark beside the blade of the pole at x, its upper stroke starting at (x - dx, y).
void Ausloesemarke(clsMFPic &mf, float x, float dx = 7.5f, float y = 50)
{
    mf.mfMoveTo(x - dx, y);
    mf.mfLineTo(x - dx - 10, y + 5);
    mf.mfLineTo(x - dx - 9, y);
    mf.mfMoveTo(x - dx - 10, y + 5);
    mf.mfLineTo(x - dx - 5, y + 6);
}
// Residual-current mark: three strokes from (x0, y0).
void FIMarke(clsMFPic &mf, float x0, float y0)
{
    mf.mfMoveTo(x0, y0);
    mf.mfLineTo(x0 - 4, y0 + 2);
    mf.mfMoveTo(x0, y0);
    mf.mfLineTo(x0 - 2.5f, y0 - 5);
    mf.mfMoveTo(x0, y0);
    mf.mfLineTo(x0 + 2.5f, y0 + 5);
}
} // namespace

void clsSicherung::BuildSymbol_SLP()
{
    if (!ArtFuerSymbol(m_mfSLP.get()))
        return;
    const int32_t fs = SymbolSchrift();
    short intPEN = -1;
    LeiterFlags L{};
    ZweigVerschaltung(intPEN, L);
    const bool slot[5] = {false, L[1], L[2], L[3], intPEN == 0 || intPEN == 2};
    bool blnSchutz_N = false, blnEinzelgeraete = false;
    const bool ok = Pruefe_Verschaltung(blnSchutz_N, blnEinzelgeraete);
    const bool spiegeln = ZweigAbgangGespiegelt();
    const short k = m_intClassID;
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100, spiegeln);
    if (HatSicherungskoerper(k))
        mf.mfFillColor(m_lngFillColor);
    mf.mfLineColor(ok ? 0 : kxp::FarbeRot());
    mf.mfLineWidth(2);
    std::vector<int> geschaltet;
    for (int i = 1; i <= 4; ++i) {
        if (!slot[i])
            continue;
        const float x = 20.0f * i;
        if (i < 4 || blnSchutz_N) {
            PolSLP(mf, x);
            geschaltet.push_back(i);
        } else {
            mf.mfMoveTo(x, 0);
            mf.mfLineTo(x, 100);
        }
    }
    if (!geschaltet.empty() && k != 6 && k != 7 && k != 12) {
        std::vector<int> markiert;
        if ((k == 10 || k == 13) && blnEinzelgeraete)
            markiert = geschaltet;
        else
            markiert = {geschaltet.front()};
        mf.mfLineWidth(1);
        for (int i : markiert) {
            const float x = 20.0f * i;
            if (k == 18) {
                Ausloesemarke(mf, x, 10.5f, 44);
                FIMarke(mf, x - 23, 50);
                Ausloesemarke(mf, x, 4.5f, 56);
            } else {
                Ausloesemarke(mf, x);
                if (k == 8)
                    FIMarke(mf, x - 20, 56);
                if (k == 13) {
                    mf.mfRectangle(x - 20, 74, x - 4, 95);
                    mf.mfTextOut(x - 20, 77, x - 4, 95, QStringLiteral("S"), QStringLiteral("C"), 6, false, -1, false);
                }
            }
        }
        const int a = markiert.front(), b = geschaltet.back();
        const bool kopplung = (k == 8 || k == 18) || (!blnEinzelgeraete && a != b);
        if (kopplung) {
            mf.mfLineWidth(2);
            mf.mfLineStyle(2);
            mf.mfMoveTo(20.0f * a - 5.5f, 50);
            mf.mfLineTo(20.0f * b - 9.5f, 50);
            mf.mfLineStyle(0);
        }
    }
    if (fs > 0) {
        mf.mfTextOut(110, 50, 195, 100, WertText(), QStringLiteral("L"), fs, false, 0, true);
        if (!BMK().isEmpty())
            mf.mfTextOut(110, 20, 195, 45, BMK().left(50), QStringLiteral("L"), fs, false, -1, true);
    }
    mf.mfClose();
}

void clsSicherung::BuildSymbol_VAP()
{
    const float W = static_cast<float>(m_dblBreite), H = static_cast<float>(m_dblHoehe);
    const int G = std::max<int>(m_intAnzahlGeraete, 1);
    const float wG = W / static_cast<float>(G);
    const QString beschriftung = VAPBeschriftung();
    const short k = m_intClassID;
    const qint32 farbe = LineColorByVAPStatus();
    const qint32 weiss = 0xFFFFFF, dunkelgrau = kxp::FarbeRGB(100, 100, 100), mittelgrau = kxp::FarbeRGB(150, 150, 150);
    // The front view has no background of the plan membership.
    m_mfVAP = std::make_unique<clsMFPic>();
    clsMFPic &mf = *m_mfVAP;
    mf.mfOpen(ID(), static_cast<int32_t>(Runden(m_dblBreite)), static_cast<int32_t>(Runden(m_dblHoehe)));
    mf.mfLineStyle(0);
    mf.mfLineColor(farbe);
    mf.mfFillColor(weiss);
    mf.mfLineWidth(0.3f);
    VAPKlammern(mf, W, H);
    if (!IstArt(k)) {
        mf.mfTextOut(0, 0, static_cast<float>(kxp::CInt(W)), 10, QStringLiteral("????"), QStringLiteral("C"), 3, true, -1,
                     true);
        mf.mfClose();
        return;
    }
    mf.mfLineWidth(0.5f);
    // A filled part: solid outline in the layout colour, or none for the dark-grey carrier parts.
    const auto teil = [&](float x0, float y0, float x1, float y1, qint32 fuellung, bool umriss) {
        mf.mfFillColor(fuellung);
        mf.mfLineStyle(umriss ? 0 : 5);
        mf.mfRectangle(x0, y0, x1, y1);
        mf.mfLineStyle(0);
    };
    const auto beschrifte = [&](float x, float breite, const QString &text) {
        mf.mfTextOut(x, 0.55f * H, x + breite, 0.55f * H + 5, text, QStringLiteral("C"), 3, true, 0, true);
    };
    int n = 1;
    if (HatSicherungskoerper(k)) {
        n = std::max<int>(m_intAnzahlPole, 1);
        const float w = wG / static_cast<float>(n);
        const float r1 = std::min(0.45f * w, 7.0f), r2 = std::min(0.3f * w, 2.0f);
        const bool nh = m_strBauform.startsWith(QStringLiteral("NH"));
        const QString label = k == 12 ? QStringLiteral("SLT") : k == 6 ? QStringLiteral("Si. HAK") : QStringLiteral("Si.");
        float x = 0;
        for (int g = 0; g < G; ++g) {
            for (int p = 0; p < n; ++p, x += w) {
                if (p == 0) {
                    teil(x, 0.3f * H, x + n * w, 0.7f * H, weiss, true);
                    if (k == 12) {
                        teil(x + 4, 0.42f * H - 6, x + n * w - 4, 0.5f * H + 6, weiss, true);
                        teil(x + 7, 0.42f * H - 8, x + n * w - 7, 0.42f * H - 6, dunkelgrau, false);
                    }
                }
                if (nh) {
                    teil(x + 0.37f * w - 1, 0.42f * H - 3, x + 0.63f * w + 1, 0.5f * H + 3, weiss, true);
                    teil(x + 0.37f * w, 0.42f * H, x + 0.63f * w, 0.5f * H, dunkelgrau, false);
                    teil(x + 0.37f * w + 2, 0.42f * H - 2, x + 0.63f * w - 2, 0.5f * H + 2, dunkelgrau, false);
                } else {
                    const float cx = x + w / 2, cy = 0.45f * H;
                    mf.mfFillColor(weiss);
                    mf.mfCircle(cx, cy, r1 + 1);
                    mf.mfLineStyle(5);
                    mf.mfFillColor(dunkelgrau);
                    mf.mfCircle(cx, cy, r1);
                    mf.mfLineStyle(0);
                    mf.mfFillColor(0);
                    mf.mfCircle(cx, cy, r2);
                }
                if (p == 0)
                    beschrifte(x, n * w, label);
            }
        }
    } else if (k == 8 || k == 18) {
        n = std::max<int>(m_intAnzahlPole, 2);
        const float w = wG / static_cast<float>(n);
        for (int g = 0; g < G; ++g) {
            const float x = g * wG;
            teil(x, 0.3f * H, x + wG, 0.7f * H, weiss, true);
            beschrifte(x, wG, k == 8 ? QStringLiteral("FI") : QStringLiteral("FI-LS"));
        }
        for (int g = 0; g < G; ++g) {
            const float x = g * wG;
            teil(x + 0.1f * w, 0.4f * H, x + 0.9f * w, 0.5f * H, weiss, true);
            teil(x + 0.2f * w, 0.43f * H, x + 0.8f * w, 0.44f * H, 0, true);
            teil(x + 1.2f * w, 0.4f * H, x + 1.8f * w, 0.42f * H, mittelgrau, true);
        }
    } else { // 10, 13
        n = std::max<int>(m_intAnzahlPole, 1);
        const float w = wG / static_cast<float>(n);
        for (int g = 0; g < G; ++g) {
            const float x = g * wG;
            teil(x, 0.3f * H, x + wG, 0.7f * H, weiss, true);
            beschrifte(x, wG, k == 10 ? QStringLiteral("LS") : QStringLiteral("SLS"));
        }
        float x = 0;
        for (int i = 0; i < G * n; ++i, x += w) {
            teil(x + 0.1f * w, 0.4f * H, x + 0.9f * w, 0.5f * H, weiss, true);
            teil(x + 0.2f * w, 0.43f * H, x + 0.8f * w, 0.43f * H + 3, 0, true);
        }
        if (k == 10) {
            mf.mfLineWidth(1);
            mf.mfLineColor(farbe);
            for (int g = 0; g < G; ++g) {
                const float xg = g * wG;
                mf.mfMoveTo(xg + 0.2f * wG, 0.43f * H + 1);
                mf.mfLineTo(xg + 0.8f * wG, 0.43f * H + 1);
            }
            mf.mfLineWidth(0.5f);
        }
    }
    Klemmen(mf, W, H, G * n);
    mf.mfTextOut(0, 0.7f * H, W, 0.7f * H + 4, WertText(), QStringLiteral("C"), 3, false, 0, true);
    const float y = 0.7f * H + 17;
    mf.mfTextOut(0, y, W, y + 4, beschriftung, QStringLiteral("C"), 3, false, 0, true);
    mf.mfClose();
}
