#include "clsLeistungsschalter.h"
#include "ElementFabrik.h"
#include "clsNetz.h"
#include "modDB.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
const ElementKlasse registrierung({KlassenID::Leistungsschalter}, [] { return std::make_shared<clsLeistungsschalter>(); });
const QString kModul = QStringLiteral("clsLeistungsschalter");
const QString kTabelle = QStringLiteral("Leistungsschalter");
} // namespace

clsLeistungsschalter::clsLeistungsschalter() : clsSchutzgeraet(150, 54, 3.0f) {}

QString clsLeistungsschalter::Name() const
{
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Leistungsschalter") : n;
}

QString clsLeistungsschalter::Bezeichnung() const
{
    switch (enSchutztyp) {
    case 1:
        return QStringLiteral("UMZ");
    case 2:
        return QStringLiteral("AMZ");
    case 3:
        return QStringLiteral("UMZ/AMZ");
    default:
        return {};
    }
}

QString clsLeistungsschalter::Typ() const
{
    const QString t = Bezeichnung();
    return t.isEmpty() ? QStringLiteral("undefiniert") : t;
}

bool clsLeistungsschalter::Set_Parameter(short intSetSchutztyp, double dblSetI_Bezug, double dblSetI_Bemessung,
                                         double dblSetUMZ_Ix, double dblSetUMZ_tx, double dblSetUMZ_Ixx,
                                         double dblSetUMZ_txx, double dblSetAMZ_alpha, double dblSetAMZ_k)
{
    enSchutztyp = intSetSchutztyp;
    dblI_Bezug = dblSetI_Bezug;
    dblI_Bemessung = dblSetI_Bemessung;
    dblUMZ_Ix = dblSetUMZ_Ix;
    dblUMZ_tx_s = dblSetUMZ_tx;
    dblUMZ_Ixx = dblSetUMZ_Ixx;
    dblUMZ_txx_ms = dblSetUMZ_txx;
    dblAMZ_alpha = dblSetAMZ_alpha;
    dblAMZ_k = dblSetAMZ_k;
    return true;
}

bool clsLeistungsschalter::Get_Parameter(short &intSetSchutztyp, double &dblSetI_Bezug, double &dblSetI_Bemessung,
                                         double &dblSetUMZ_Ix, double &dblSetUMZ_tx, double &dblSetUMZ_Ixx,
                                         double &dblSetUMZ_txx, double &dblSetAMZ_alpha, double &dblSetAMZ_k) const
{
    intSetSchutztyp = static_cast<short>(enSchutztyp);
    dblSetI_Bezug = dblI_Bezug;
    dblSetI_Bemessung = dblI_Bemessung;
    dblSetUMZ_Ix = dblUMZ_Ix;
    dblSetUMZ_tx = dblUMZ_tx_s;
    dblSetUMZ_Ixx = dblUMZ_Ixx;
    dblSetUMZ_txx = dblUMZ_txx_ms;
    dblSetAMZ_alpha = dblAMZ_alpha;
    dblSetAMZ_k = dblAMZ_k;
    return true;
}

double clsLeistungsschalter::Nennstrom() const
{
    // A stage I> set to 0 or less is off: it rates nothing. Without it the breaker rates by I0
    // (type 3) or, with no other stage left, by its rated current Ir.
    const bool ix = dblUMZ_Ix > 0;
    switch (enSchutztyp) {
    case 1:
        return ix ? dblUMZ_Ix : dblI_Bemessung;
    case 2:
        return dblI_Bezug;
    case 3:
        return ix ? std::min(dblI_Bezug, dblUMZ_Ix) : dblI_Bezug;
    default:
        return -1;
    }
}

double clsLeistungsschalter::Ixx() const { return enSchutztyp == 1 || enSchutztyp == 3 ? dblUMZ_Ixx : -1; }

double clsLeistungsschalter::UMZ_Zeit(double dblI, double dblToleranz) const
{
    // Every stage that has picked up runs its delay; the shortest one trips. A stage set to 0 A or
    // less is off and never picks up.
    double t = kKeineAusloesung;
    if (dblUMZ_Ix > 0 && dblI >= dblToleranz * dblUMZ_Ix)
        t = std::min(t, dblUMZ_tx_s);
    if (dblUMZ_Ixx > 0 && dblI >= dblToleranz * dblUMZ_Ixx)
        t = std::min(t, dblUMZ_txx_ms / 1000);
    return t;
}

double clsLeistungsschalter::AMZ_Zeit(double dblI) const
{
    // At or below the reference current the inverse-time stage does not trip (the formula would
    // give a negative time or divide by zero there).
    if (!(dblI_Bezug > 0) || !(dblI > dblI_Bezug))
        return kKeineAusloesung;
    const double nenner = std::pow(dblI / dblI_Bezug, dblAMZ_alpha) - 1;
    if (nenner == 0)
        kxp::RaiseDivisionDurchNull(kModul);
    return dblAMZ_k / nenner;
}

void clsLeistungsschalter::GetAusschaltzeit(double dblI, double &dblTMin, double &dblTMax) const
{
    dblTMin = -1;
    dblTMax = -1;
    const bool umz = enSchutztyp == 1 || enSchutztyp == 3;
    const bool amz = enSchutztyp == 2 || enSchutztyp == 3;
    if (!umz && !amz)
        return;
    dblTMin = umz ? UMZ_Zeit(dblI, kToleranzUnten) : kKeineAusloesung;
    dblTMax = umz ? UMZ_Zeit(dblI, kToleranzOben) : kKeineAusloesung;
    if (amz) {
        const double tA = AMZ_Zeit(dblI);
        dblTMin = std::min(dblTMin, tA);
        dblTMax = std::min(dblTMax, tA);
    }
}

double clsLeistungsschalter::Ausloesestrom(double dblZeit) const
{
    double ia = -1;
    const auto nimm = [&](double i) {
        if (i > 0 && std::isfinite(i) && (ia <= 0 || i < ia))
            ia = i;
    };
    if (enSchutztyp == 1 || enSchutztyp == 3) {
        // A definite-time stage trips within the time from 1.2 x its setting when its delay fits.
        if (dblUMZ_tx_s <= dblZeit)
            nimm(kToleranzOben * dblUMZ_Ix);
        if (dblUMZ_txx_ms / 1000 <= dblZeit)
            nimm(kToleranzOben * dblUMZ_Ixx);
    }
    if ((enSchutztyp == 2 || enSchutztyp == 3) && dblZeit > 0 && dblAMZ_k > 0 && dblAMZ_alpha > 0)
        // The current at which t = k / ((I / I0)^alpha - 1) equals the time.
        nimm(dblI_Bezug * std::pow(dblAMZ_k / dblZeit + 1, 1 / dblAMZ_alpha));
    return ia;
}

bool clsLeistungsschalter::LoestSofortAus(double dblI) const
{
    // A delay below 0 is no setting the dialog takes; a plan that holds one trips at once as well.
    return (enSchutztyp == 1 || enSchutztyp == 3) && UMZ_Zeit(dblI, kToleranzOben) <= 0;
}

double clsLeistungsschalter::UnverzoegertAb(double dblVerzoegerung) const
{
    double ab = std::numeric_limits<double>::infinity();
    if (enSchutztyp != 1 && enSchutztyp != 3)
        return ab;
    if (dblUMZ_Ix > 0 && dblUMZ_tx_s <= dblVerzoegerung)
        ab = std::min(ab, kToleranzUnten * dblUMZ_Ix);
    if (dblUMZ_Ixx > 0 && dblUMZ_txx_ms / 1000 <= dblVerzoegerung)
        ab = std::min(ab, kToleranzUnten * dblUMZ_Ixx);
    return ab;
}

double clsLeistungsschalter::MaxStrom_Betrieb() const
{
    // The smallest setting from which an overload stage trips: the reference current I0 of the
    // inverse-time stage (it trips every current above I0), the pick-up I> of the definite-time
    // stage, and never more than the rated current Ir. A stage set to 0 or less is off.
    const bool umz = enSchutztyp == 1 || enSchutztyp == 3;
    const bool amz = enSchutztyp == 2 || enSchutztyp == 3;
    if (!umz && !amz)
        return 0;
    double m = dblI_Bemessung;
    if (umz && dblUMZ_Ix > 0)
        m = std::min(m, dblUMZ_Ix);
    if (amz && dblI_Bezug > 0)
        m = std::min(m, dblI_Bezug);
    return m;
}

bool clsLeistungsschalter::Ueberlastschutz() const
{
    return enSchutztyp == 2 || enSchutztyp == 3 || (enSchutztyp == 1 && dblUMZ_Ix > 0);
}

void clsLeistungsschalter::CheckDefined()
{
    if (intStatus < 1)
        intStatus = enSchutztyp == 0 ? -1 : 0;
}

bool clsLeistungsschalter::Pruefe_Verschaltung(bool &blnSchutz_N, bool &blnEinzelgeraete) const
{
    short intPEN = -1;
    LeiterFlags L{};
    ZweigVerschaltung(intPEN, L);
    const int nL = AnzahlPhasen(L);
    const QString K = LeiterArt(intPEN);
    const int P = m_intAnzahlPole;
    blnEinzelgeraete = m_intAnzahlGeraete > 1;
    if (m_intAnzahlGeraete != 1)
        return false;
    struct Fall {
        int phasen;
        const char *leiter;
        int pole;
        bool schutzN;
    };
    static const Fall kFaelle[] = {
        {2, "N+PE", 3, true}, {3, "PE", 3, false}, {3, "N+PE", 3, false}, {3, "N+PE", 4, true}, {3, "PEN", 3, false},
    };
    for (const Fall &f : kFaelle) {
        if (f.phasen == nL && K == QString::fromUtf8(f.leiter) && f.pole == P) {
            blnSchutz_N = f.schutzN;
            return true;
        }
    }
    return false;
}

void clsLeistungsschalter::CopyParam(const clsNetzElement &oSrcElement)
{
    const auto &oSrc = dynamic_cast<const clsLeistungsschalter &>(oSrcElement);
    enSchutztyp = oSrc.enSchutztyp;
    dblI_Bezug = oSrc.dblI_Bezug;
    dblI_Bemessung = oSrc.dblI_Bemessung;
    dblUMZ_Ix = oSrc.dblUMZ_Ix;
    dblUMZ_tx_s = oSrc.dblUMZ_tx_s;
    dblUMZ_Ixx = oSrc.dblUMZ_Ixx;
    dblUMZ_txx_ms = oSrc.dblUMZ_txx_ms;
    dblAMZ_alpha = oSrc.dblAMZ_alpha;
    dblAMZ_k = oSrc.dblAMZ_k;
    m_intAnzahlPole = oSrc.m_intAnzahlPole;
    m_intAnzahlGeraete = oSrc.m_intAnzahlGeraete;
    KopiereGemeinsam(oSrc);
}

bool clsLeistungsschalter::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return SchreibeZeile(cnn, kTabelle,
                         {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("Schutztyp"),
                          QStringLiteral("I_Bemessung"), QStringLiteral("I_Bezug"), QStringLiteral("UMZ_Ix"),
                          QStringLiteral("UMZ_tx"), QStringLiteral("UMZ_Ixx"), QStringLiteral("UMZ_txx"),
                          QStringLiteral("AMZ_alpha"), QStringLiteral("AMZ_k"), QStringLiteral("AnzahlPole"),
                          QStringLiteral("AnzahlGeraete")},
                         {lngNetzID, ID(), static_cast<short>(enSchutztyp), dblI_Bemessung, dblI_Bezug, dblUMZ_Ix,
                          dblUMZ_tx_s, dblUMZ_Ixx, dblUMZ_txx_ms, dblAMZ_alpha, dblAMZ_k, m_intAnzahlPole,
                          m_intAnzahlGeraete},
                         kModul);
}

bool clsLeistungsschalter::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return LadeZeile(cnn, kTabelle, lngNetzID, kModul, [&](const kxp::Recordset &rs) {
        const QString proc = QStringLiteral("Load");
        const auto zahl = [&](double &ziel, const char *name, double standard) {
            return Schritt(kModul, proc, [&] { ziel = kxp::FeldZahl(rs.Feld(QString::fromUtf8(name)), standard); });
        };
        const auto ganz = [&](auto &ziel, const char *name, double standard) {
            return Schritt(kModul, proc, [&] { ziel = kxp::CInt(kxp::FeldZahl(rs.Feld(QString::fromUtf8(name)), standard)); });
        };
        // A missing pick-up setting reads as the value of a new breaker (100 A, 100 A, 500 A): a
        // pick-up of 1 A would make the breaker trip at any current and rate it at 1 A.
        return ganz(enSchutztyp, "Schutztyp", 0) && zahl(dblI_Bemessung, "I_Bemessung", 100) &&
               zahl(dblI_Bezug, "I_Bezug", 100) && zahl(dblUMZ_Ix, "UMZ_Ix", 100) && zahl(dblUMZ_tx_s, "UMZ_tx", 10) &&
               zahl(dblUMZ_Ixx, "UMZ_Ixx", 500) && zahl(dblUMZ_txx_ms, "UMZ_txx", 300) &&
               zahl(dblAMZ_alpha, "AMZ_alpha", 0.02) && zahl(dblAMZ_k, "AMZ_k", 0.14) &&
               ganz(m_intAnzahlPole, "AnzahlPole", 0) && ganz(m_intAnzahlGeraete, "AnzahlGeraete", 1);
    });
}

// ---- symbols -----------------------------------------------------------------------------

void clsLeistungsschalter::BuildSymbol(short)
{
    CheckDefined();
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    SchalterRahmen(mf);
    mf.mfMoveTo(79, 44);
    mf.mfLineTo(91, 56);
    mf.mfMoveTo(79, 56);
    mf.mfLineTo(91, 44);
    if (ImAusschnitt())
        mf.mfTextOut(0, 60, 100, 100, Bezeichnung(), QStringLiteral("C"), SymbolSchrift(), false, 0, true);
    mf.mfClose();
}

void clsLeistungsschalter::BuildSymbol_SLP()
{
    short intPEN = -1;
    LeiterFlags L{};
    ZweigVerschaltung(intPEN, L);
    const bool slot[5] = {false, L[1], L[2], L[3], intPEN == 0 || intPEN == 2};
    bool blnSchutz_N = false, blnEinzelgeraete = false;
    const bool ok = Pruefe_Verschaltung(blnSchutz_N, blnEinzelgeraete);
    const bool spiegeln = ZweigAbgangGespiegelt();
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100, spiegeln);
    mf.mfLineColor(ok ? 0 : kxp::FarbeRot());
    mf.mfLineWidth(2);
    int erster = 0, letzter = 0, anzahl = 0;
    for (int i = 1; i <= 4; ++i) {
        if (!slot[i])
            continue;
        const float x = 20.0f * i;
        if (i == 4 && !blnSchutz_N) {
            mf.mfMoveTo(x, 0);
            mf.mfLineTo(x, 100);
            continue;
        }
        mf.mfMoveTo(x, 0);
        mf.mfLineTo(x, 25);
        mf.mfMoveTo(x, 65);
        mf.mfLineTo(x, 100);
        mf.mfMoveTo(x, 65);
        mf.mfLineTo(x - 15, 32);
        Kreuz(mf, x, 25, 8);
        if (anzahl++ == 0)
            erster = i;
        letzter = i;
    }
    if (anzahl > 1) {
        mf.mfLineStyle(2);
        mf.mfMoveTo(20.0f * erster - 5.5f, 50);
        mf.mfLineTo(20.0f * letzter - 9.5f, 50);
        mf.mfLineStyle(0);
    }
    const int32_t fs = SymbolSchrift();
    mf.mfTextOut(110, 50, 195, 100, PrintTitel(), QStringLiteral("L"), fs, false, 0, true);
    if (!BMK().isEmpty())
        mf.mfTextOut(110, 20, 195, 45, BMK().left(50), QStringLiteral("L"), fs, false, 0, true);
    mf.mfClose();
}

void clsLeistungsschalter::BuildSymbol_VAP()
{
    const float B = static_cast<float>(m_dblBreite), H = static_cast<float>(m_dblHoehe);
    const LeiterFlags leiter = ZweigLeiter();
    QString block = VAPBeschriftung();
    if (BMK().isEmpty())
        block = QStringLiteral("\r\n") + block;
    clsMFPic &mf = NeuesVAPBild();
    VAPGehaeuse(mf, B, H);
    const float xm = B / 2, y0 = 0.6f * H;
    mf.mfLineWidth(0.7f);
    mf.mfRectangle(xm - 10, y0 - 33, xm + 10, y0 + 3);
    mf.mfMoveTo(xm, y0);
    mf.mfLineTo(xm, y0 - 10);
    mf.mfLineTo(xm - 6, y0 - 20);
    mf.mfMoveTo(xm, y0 - 20);
    mf.mfLineTo(xm, y0 - 30);
    Kreuz(mf, xm, y0 - 20, 4);
    mf.mfLineWidth(0.5f);
    Klemmen(mf, B, H, 1 + AnzahlPhasen(leiter));
    mf.mfTextOut(0, 0.7f * H, B, 0.7f * H + 6, PrintTitel(), QStringLiteral("C"), 3, false, 0, true);
    mf.mfTextOut(0, 0.7f * H + 17, B, 0.7f * H + 21, block, QStringLiteral("C"), 3, false, 0, true);
    mf.mfClose();
}
