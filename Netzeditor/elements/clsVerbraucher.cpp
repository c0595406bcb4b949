/*
 * Gives a load its ratings, link and wiring, works out the currents it draws, and stores it as a
 * table row. StromBei turns the ratings into the complex power drawn, the constant-power or
 * constant-impedance method supplies the current law of one element, and VerteileStrom applies
 * that law to the wired conductors. Wiring therefore has to be set before a calculation, and the
 * constant-impedance model also needs a network for its nominal voltage. Berechne_Strom works on
 * the stored voltages and currents, StromBei on arrays of the caller. Ratings hold for one device;
 * the count enters the currents as the last step.
 */
#include "clsVerbraucher.h"

#include "ElementFabrik.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsMFPic.h"
#include "clsNetz.h"
#include "modDB.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallZeilen.h"
#include "modRQNetz.h"
#include "modRunden.h"
#include "modStatusTexte.h"
#include "modWertTexte.h"

#include <QLocale>
#include <cmath>

namespace {

// Nothing below reads this object: constructing it at static initialisation hands over the
// function that creates a load for its class ID.
const ElementKlasse registrierung({KlassenID::Verbraucher}, [] { return std::make_shared<clsVerbraucher>(); });

const QString kModul = QStringLiteral("clsVerbraucher");

// Called ahead of each indexed access in the setters and getters of U and I, because the conductor
// arrays are not checked there again.
void PruefeIndex(short Index)
{
    if (Index < 0 || Index > 3)
        kxp::RaiseIndexAusserhalb(kModul);
}

// The locale's default text of a number (up to 15 significant digits).
QString ZahlText(double x) { return QLocale().toString(x, 'g', 15); }

// Value / prefix factor with one decimal, a blank, the prefix and the unit; empty for 0.
QString LeistungText(double wert, const QString &einheit)
{
    if (wert == 0)
        return QString();
    // The blank prefix and factor 1 are the starting values given to ConvertUnit. With prefix k
    // and factor 1000, 2300 W is shown as 2.3 with the unit kW.
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(wert, praefix, faktor);
    return kxp::FormatZahl(wert / faktor, 1) + QLatin1Char(' ') + praefix + einheit;
}

udtKomplex Konj(const udtKomplex &a) { return KomplexKonj(a); }
udtKomplex Skaliert(const udtKomplex &a, double f) { return KomplexNeu(a.Re * f, a.Im * f); }

// Current of an element of power S at the voltage U at constant power: conj(S / U), 0 for U = 0.
udtKomplex StromKonstLeistung(const udtKomplex &S, const udtKomplex &U)
{
    // Conj(S) / c² * c equals conj(S) / conj(U), which is conj(S / U). For S = 2300 + j1150 VA and
    // U = 230 V the result is 10 - j5 A: an inductive load gets a lagging current.
    const udtKomplex c = Konj(U);
    return KomplexMul(KomplexDiv(Konj(S), KomplexMul(c, c)), c);
}

} // namespace

clsVerbraucher::clsVerbraucher()
{
    ID(-1);
    clsNetzElement::VerteilerplanID(-1);
}

clsVerbraucher::~clsVerbraucher() = default;

// ---- identity and positions -----------------------------------------------------------------

QString clsVerbraucher::BMK_KeyArt() const { return m_blnSteckdose ? QStringLiteral("X") : QStringLiteral("E"); }

void clsVerbraucher::VerteilerplanID(qint32 lngID)
{
    // The comparison needs the old ID, so it has to come before the base setter. Setting plan 5
    // again keeps the layout reference; going from 5 to 7, or to 0, drops it.
    if (lngID != clsNetzElement::VerteilerplanID() || lngID <= 0)
        m_lngVAPReferenz = -1;
    clsNetzElement::VerteilerplanID(lngID);
}

bool clsVerbraucher::IsGridPosition(float sngX, float sngY, qint32 &)
{
    // The cell size comes from the network, so a load outside a network raises an error here
    // instead of reporting a miss.
    if (!Net())
        kxp::RaiseObjektFehlt(kModul);
    float x, y;
    qint32 z;
    Get_Position(x, y, z);
    const float r = static_cast<float>(Net()->RectL());
    return x < sngX && sngX < x + r && y < sngY && sngY < y + r;
}

void clsVerbraucher::Set_ConfigSLP(qint32 lngPosNr, qint32 lngRichtung, qint32)
{
    m_lngPosNrSLP = lngPosNr;
    m_lngRichtungSLP = lngRichtung;
}

void clsVerbraucher::Get_ConfigSLP(qint32 &lngPosNr, qint32 &lngRichtung, qint32) const
{
    lngPosNr = m_lngPosNrSLP;
    lngRichtung = m_lngRichtungSLP == -1 ? -1 : 1;
}

// The width is worked out once from the present PLE and count, so both must be set before this
// call; a later Set_Anzahl does not update it. PLE 2 with three devices gives 108 mm. The lower
// bound of 1 keeps a count of 0 from giving a width of 0.
void clsVerbraucher::VAPReiheneinbau(bool blnWert)
{
    m_blnVAPReiheneinbau = blnWert;
    if (blnWert) {
        m_sngVAPHoehe = 150;
        m_sngVAPBreite = m_sngPLE * 18 * std::max<short>(m_intAnzahl, 1);
    }
}

// With rail mounting this replaces the width set by VAPReiheneinbau: PLE 2 gives 36 mm whatever
// the count. The order of the two setters therefore decides the final width.
void clsVerbraucher::PLE(float sngWert)
{
    m_sngPLE = sngWert;
    if (m_blnVAPReiheneinbau) {
        m_sngVAPHoehe = 150;
        m_sngVAPBreite = m_sngPLE * 18;
    }
}

// Layout values are kept as float, so a double read back later has only about seven significant
// digits.
void clsVerbraucher::Set_VAPPosition(double dblX, double dblY)
{
    m_sngVAPX0 = static_cast<float>(dblX);
    m_sngVAPY0 = static_cast<float>(dblY);
}

void clsVerbraucher::Get_VAPPosition(double &dblX, double &dblY) const
{
    dblX = m_sngVAPX0;
    dblY = m_sngVAPY0;
}

void clsVerbraucher::Set_VAPHoeheBreite(double dblHoehe, double dblBreite)
{
    m_sngVAPHoehe = static_cast<float>(dblHoehe);
    m_sngVAPBreite = static_cast<float>(dblBreite);
}

void clsVerbraucher::Get_VAPHoeheBreite(double &dblHoehe, double &dblBreite) const
{
    dblHoehe = m_sngVAPHoehe;
    dblBreite = m_sngVAPBreite;
}

// The target keeps its own ID, feeding link, conductor wiring, voltages and currents; none of them
// is touched here. A source of another class raises a type error before a field is changed.
void clsVerbraucher::CopyParam(const clsNetzElement &oSrcElement)
{
    const auto *oSrc = dynamic_cast<const clsVerbraucher *>(&oSrcElement);
    if (!oSrc)
        kxp::RaiseTypenUnvertraeglich(kModul);
    m_blnAn = oSrc->Get_An();
    m_blnAnlauf = oSrc->Get_Anlauf();
    m_blnKonstLeistung = oSrc->Get_KonstLeistung();
    m_blnLast = oSrc->Get_Last();
    m_blnSteckdose = oSrc->Get_Steckdose();
    m_blnSternpunkt = oSrc->Get_Sternpunkt();
    m_blnUess = oSrc->Get_Uess();
    m_dblAnlaufCos = oSrc->Get_AnlaufCos();
    m_dblAnlaufStrom = oSrc->Get_AnlaufStrom();
    m_dblCos = oSrc->Get_Cos();
    // The getter turns a stored 0 or negative efficiency into 100, so the copy may hold 100 where
    // the source holds 0. The calculated currents are the same for both.
    m_dblWirkungsgrad = oSrc->Get_Wirkungsgrad();
    m_dblPNenn = oSrc->Get_PNenn();
    m_dblQNenn = oSrc->Get_QNenn();
    m_intAnzahl = oSrc->Get_Anzahl();
    m_dblSchutzpegel = oSrc->Get_Schutzpegel();
    m_lngSymbolID = oSrc->Get_SymbolID();
    m_lngVerbraucherID = oSrc->Get_VerbraucherID();
    m_strAnforderung = oSrc->Get_Anforderung();
    m_strTitel = oSrc->Get_Titel();
    m_blnVerteilerplan = oSrc->Get_Verteilerplan();
    BMK(oSrc->BMK());
    float x, y;
    qint32 z = 1;
    oSrc->Get_PositionSLP(x, y, z);
    Set_PositionSLP(x, y, 1);
    // Stored directly: the plan ID setter would take the device off its layout field.
    clsNetzElement::VerteilerplanID(oSrc->VerteilerplanID());
    double a, b;
    oSrc->Get_VAPPosition(a, b);
    Set_VAPPosition(a, b);
    oSrc->Get_VAPHoeheBreite(a, b);
    Set_VAPHoeheBreite(a, b);
    // Flag and PLE are written to the fields, since their setters would recompute height and width
    // and overwrite the size copied just above.
    m_blnVAPReiheneinbau = oSrc->VAPReiheneinbau();
    m_sngPLE = oSrc->PLE();
    m_lngVAPReferenz = oSrc->VAPReferenz();
}

// ---- texts and parameters ----------------------------------------------------------------------

QString clsVerbraucher::Get_PNennAsText() const { return LeistungText(m_dblPNenn, QStringLiteral("W")); }
QString clsVerbraucher::Get_QNennAsText() const { return LeistungText(m_dblQNenn, QStringLiteral("var")); }
QString clsVerbraucher::Get_CosAsText() const { return m_dblCos == 0 ? QString() : ZahlText(m_dblCos); }
QString clsVerbraucher::Get_AnAsText() const { return m_blnAn ? QStringLiteral("ja") : QStringLiteral("nein"); }

// The class is shown only together with a protection level; without one the stored text stays
// hidden but is kept.
QString clsVerbraucher::Get_AnforderungsklasseAsText() const
{
    return m_dblSchutzpegel != 0 ? m_strAnforderung : QString();
}

QString clsVerbraucher::Get_SchutzpegelAsText() const
{
    return m_dblSchutzpegel == 0 ? QString() : ZahlText(m_dblSchutzpegel) + QStringLiteral(" kV");
}

// Keeps 1 - cos² from going negative under the square root. Load writes the field without this
// limit, so StromBei guards its root as well.
void clsVerbraucher::Set_AnlaufCos(double dblNewValue) { m_dblAnlaufCos = std::clamp(dblNewValue, -1.0, 1.0); }

// Wirkungsgradfaktor divides by this value, so it must never be 0. An efficiency of 80 gives the
// factor 1.25: a device rated at 1000 W draws 1250 W.
double clsVerbraucher::Get_Wirkungsgrad() const { return m_dblWirkungsgrad <= 0 ? 100.0 : m_dblWirkungsgrad; }

// Outside the start case a stored QNenn wins over Cos. With no QNenn, 1000 W at Cos 0.8 and full
// efficiency give 1000 * 0.6 / 0.8 = 750 var. A power factor outside (0, 1] yields 0, which also
// avoids dividing by 0. StromBei uses this value only outside the start case, where it builds the
// reactive part itself.
double clsVerbraucher::Get_QNenn_ist() const
{
    const double f = Wirkungsgradfaktor();
    if (m_blnAnlauf) {
        if (m_dblAnlaufCos <= 0 || m_dblAnlaufCos > 1)
            return 0;
        return f * m_dblPNenn * std::sqrt(1 - m_dblAnlaufCos * m_dblAnlaufCos) / m_dblAnlaufCos;
    }
    if (m_dblQNenn != 0)
        return f * m_dblQNenn;
    if (m_dblCos <= 0 || m_dblCos > 1)
        return 0;
    return f * m_dblPNenn * std::sqrt(1 - m_dblCos * m_dblCos) / m_dblCos;
}

// ---- links and wiring ----------------------------------------------------------------------

bool clsVerbraucher::ConnectIN(qint32 lngConnectID, qint32 lngConnectKlemme)
{
    if (!Net())
        kxp::RaiseObjektFehlt(kModul);
    // The source must already be in the network of this load, as the rule check needs its class.
    // Only this end of the link is stored, and a refused pair leaves the old link as it was.
    clsNetzElement *oQuelle = Net()->GetObjectByID(lngConnectID, true);
    if (!oQuelle)
        kxp::RaiseObjektFehlt(kModul);
    if (!PruefeVerbindung(oQuelle->ClassID(), ClassID()))
        return false;
    m_lngConnectIN = lngConnectID;
    m_lngConnectKlemme = lngConnectKlemme;
    return true;
}

bool clsVerbraucher::DisconnectIN(qint32 lngDisconnectID)
{
    if (lngDisconnectID != m_lngConnectIN)
        return false;
    // The terminal number is left standing, so it has a meaning only while m_lngConnectIN is
    // positive.
    m_lngConnectIN = -1;
    return true;
}

bool clsVerbraucher::Get_ConnectionIN(qint32 &lngIN, qint32 &lngKlemme) const
{
    lngIN = m_lngConnectIN;
    lngKlemme = m_lngConnectKlemme;
    // True is returned without a link too; callers have to test lngIN for -1.
    return true;
}

bool clsVerbraucher::Set_Verschaltung(short intPEN, const LeiterFlags &ablnL, qint32 lngKlemme)
{
    if (lngKlemme != 1)
        return false;
    m_intPEN = intPEN;
    // Flags 1..3 are the line conductors; entry 0 is not taken over. These flags decide later
    // between the one-, two- and three-conductor calculation.
    for (int k = 1; k <= 3; ++k)
        m_ablnL[k] = ablnL[k];
    return true;
}

bool clsVerbraucher::Get_Verschaltung(short &intPEN, LeiterFlags &ablnL, qint32 lngKlemme) const
{
    if (lngKlemme != 1)
        return false;
    intPEN = m_intPEN;
    for (int k = 1; k <= 3; ++k)
        ablnL[k] = m_ablnL[k];
    return true;
}

short clsVerbraucher::LeiterAnz() const
{
    return static_cast<short>(int(m_ablnL[1]) + int(m_ablnL[2]) + int(m_ablnL[3]));
}

// ---- calculation -----------------------------------------------------------------------------

void clsVerbraucher::Set_U(short Index, double dblUre, double dblUIm)
{
    PruefeIndex(Index);
    m_U[Index] = KomplexNeu(dblUre, dblUIm);
}

void clsVerbraucher::Get_U(short Index, double &dblUre, double &dblUIm)
{
    PruefeIndex(Index);
    dblUre = m_U[Index].Re;
    dblUIm = m_U[Index].Im;
}

void clsVerbraucher::Set_I(short Index, double dblIre, double dblIim)
{
    PruefeIndex(Index);
    m_I[Index] = KomplexNeu(dblIre, dblIim);
}

void clsVerbraucher::Get_I(short Index, double &dblIre, double &dblIim)
{
    PruefeIndex(Index);
    dblIre = m_I[Index].Re;
    dblIim = m_I[Index].Im;
}

bool clsVerbraucher::Get_PQ(short Index, double &dblP, double &dblQ)
{
    // A negative index raises an error while one above 3 just returns False, so both are settled
    // before the arrays are read.
    if (Index < 0)
        PruefeIndex(Index);
    if (Index > 3)
        return false;
    // Uses the stored voltages and currents, which must belong to the same calculation. With 230 V
    // against N and 10 - j5 A the result is 2300 W and 1150 var. Index 0 gives 0, as its voltage
    // difference vanishes.
    const udtKomplex s = KomplexMul(KomplexSub(m_U[Index], m_U[0]), Konj(m_I[Index]));
    dblP = s.Re;
    dblQ = s.Im;
    return true;
}

bool clsVerbraucher::Berechne_Strom()
{
    return StromBei(m_U, m_I);
}

bool clsVerbraucher::StromBei(const KomplexLeiter &U, KomplexLeiter &I) const
{
    const bool ok = kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Berechne_Stom"), false, [&] {
        I.fill(udtKomplex{});
        if (!m_blnAn || !m_blnLast)
            return true;
        const double f = Wirkungsgradfaktor();
        udtKomplex S;
        // The start current acts as a multiple of the rated current: the rated apparent power is f
        // * PNenn / Cos. With 1000 W, efficiency 80, Cos 0.8 and a multiple of 6 this is 9375 VA;
        // a start power factor of 0.6 splits it into 5625 W and 7500 var. Without Cos there is no
        // rated apparent power, so the currents stay 0.
        if (m_blnAnlauf) {
            if (m_dblCos == 0)
                return true;
            const double r = std::max(0.0, 1 - m_dblAnlaufCos * m_dblAnlaufCos);
            S = Skaliert(KomplexNeu(m_dblAnlaufCos, std::sqrt(r)), f * m_dblPNenn * m_dblAnlaufStrom / m_dblCos);
        } else {
            S = KomplexNeu(f * m_dblPNenn, Get_QNenn_ist());
        }
        // Must come before the models: the constant-impedance law divides by the magnitude of the
        // power.
        if (kxp::IstNull(KomplexBetrag(S)))
            return true;
        const bool blnModell = Get_KonstLeistung_ist() ? Berechne_Strom_Konst_Leistung(S, U, I)
                                                       : Berechne_Strom_Konst_Impedanz(S, U, I);
        if (!blnModell)
            return false;
        // Clears conductors without a wire before the neutral current is formed from the sum.
        for (int k = 1; k <= 3; ++k)
            if (!m_ablnL[k])
                I[k] = udtKomplex{};
        // The four currents add up to zero. A load between L1 and N with 10 A gives -10 A in N;
        // between two line conductors the sum is already 0 and N stays free of current.
        I[0] = KomplexNeu(-(I[1].Re + I[2].Re + I[3].Re), -(I[1].Im + I[2].Im + I[3].Im));
        // Scaled after the sum so that N grows with the line conductors: three devices of 0.5 A on
        // L1 give 1.5 A there and -1.5 A in N.
        for (auto &i : I)
            i = Skaliert(i, m_intAnzahl);
        return true;
    });
    // A load that cannot be computed draws nothing rather than a half-computed current.
    if (!ok)
        I.fill(udtKomplex{});
    return ok;
}

// Finds the wired conductors in ascending order: L1 and L3 give i = 1 and j = 3. For a single
// conductor j stays 0. The order matters to VerteileStrom, which takes the voltage from i to j and
// gives j the opposite current.
bool clsVerbraucher::LeiterEinzeln(short intAnz, short &i, short &j) const
{
    i = j = 0;
    if (intAnz == 1) {
        for (short k = 1; k <= 3; ++k)
            if (m_ablnL[k])
                i = k;
        if (i == 0) {
            kxp::MsgBox(QStringLiteral("Verbraucher (Leiter-Erde) '") + Name() + QStringLiteral("' ist nicht angeschlossen!"),
                        kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Fehler"));
            return false;
        }
        return true;
    }
    for (short k = 1; k <= 3; ++k) {
        if (!m_ablnL[k])
            continue;
        if (i == 0)
            i = k;
        else if (j == 0)
            j = k;
    }
    if (i == 0 || j == 0) {
        kxp::MsgBox(QStringLiteral("Verbraucher (Leiter-Leiter) '") + Name() + QStringLiteral("' ist nicht angeschlossen!"),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QStringLiteral("Fehler"));
        return false;
    }
    return true;
}

template <class Elementstrom>
bool clsVerbraucher::VerteileStrom(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I,
                                   const Elementstrom &strom) const
{
    const short n = LeiterAnz();
    short i = 0, j = 0;
    if (n == 1 || n == 2) {
        if (!LeiterEinzeln(n, i, j))
            return false;
        if (n == 1) {
            I[i] = strom(KomplexSub(U[i], U[0]), S, false);
        } else {
            I[i] = strom(KomplexSub(U[i], U[j]), S, true);
            I[j] = Skaliert(I[i], -1);
        }
        return true;
    }
    // Only a load without a wired line conductor gets here with n other than 3; it fails without a
    // message.
    if (n != 3)
        return false;
    // A three-phase load is treated as three equal elements, each with a third of the power. In
    // star, 6900 W at 230 V to N gives 2300 W and 10 A per conductor. In delta, 12000 W at 400 V
    // gives 10 A per branch and about 17.3 A per conductor.
    const udtKomplex S3 = KomplexNeu(S.Re / 3.0, S.Im / 3.0);
    if (m_blnSternpunkt) {
        for (int k = 1; k <= 3; ++k)
            I[k] = strom(KomplexSub(U[k], U[0]), S3, false);
    } else {
        // Delta: branch currents D(k) between L(k) and the next conductor (L3 to L1).
        std::array<udtKomplex, 4> D{};
        for (int k = 1; k <= 3; ++k)
            D[k] = strom(KomplexSub(U[k], U[k == 3 ? 1 : k + 1]), S3, true);
        // Each conductor feeds the branch that starts at it and takes back the one that ends
        // there. Every branch current appears once with each sign, so the three sum to zero.
        I[1] = KomplexSub(D[1], D[3]);
        I[2] = KomplexSub(D[2], D[1]);
        I[3] = KomplexSub(D[3], D[2]);
    }
    return true;
}

bool clsVerbraucher::Berechne_Strom_Konst_Leistung(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I) const
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Berechne_Strom_Konst_Leistung"), false, [&] {
        return VerteileStrom(S, U, I,
                             [](const udtKomplex &V, const udtKomplex &Se, bool) { return StromKonstLeistung(Se, V); });
    });
}

// Unlike constant power, the current here follows the voltage: an element of 2300 W at nominal 230
// V draws 10 A there, but 9 A at 207 V.
bool clsVerbraucher::Berechne_Strom_Konst_Impedanz(const udtKomplex &S, const KomplexLeiter &U, KomplexLeiter &I) const
{
    return kxp::FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Berechne_Strom_Konst_Impedanz"), false, [&] {
        // The impedance is fixed by the element's power at the nominal voltage (phase to neutral
        // for elements to N, line to line between line conductors): I = V * conj(Y'), Y' = Z / |Z|^2.
        return VerteileStrom(S, U, I, [this](const udtKomplex &V, const udtKomplex &Se, bool blnLeiterLeiter) {
            if (!Net())
                kxp::RaiseObjektFehlt(kModul);
            const double uref = blnLeiterLeiter ? Net()->Un() : Net()->Un0();
            if (uref == 0)
                kxp::RaiseDivisionDurchNull(kModul);
            // Scaling S by (uref / |S|)² gives an impedance of magnitude uref² / |S| with the
            // angle of S. For 2300 W at 230 V, t is 0.1 and Z is 23 ohms.
            const double t = uref / KomplexBetrag(Se);
            const udtKomplex Z = Skaliert(Se, t * t);
            const double z = KomplexBetrag(Z);
            return KomplexMul(V, Konj(Skaliert(Z, 1.0 / (z * z))));
        });
    });
}

// Works from ratings and nominal voltages, not from the calculated U and I. On failure the error
// is shown, False is returned and the output parameter keeps its value.
bool clsVerbraucher::Bemessungsstrom(double &dblBemessungsstrom)
{
    try {
        const double f = Wirkungsgradfaktor();
        const double P = f * m_dblPNenn;
        double Q = f * m_dblQNenn;
        // A load without any rating returns 0 at this point, so it needs no network.
        if (std::abs(P) == 0 && std::abs(Q) == 0 && std::abs(m_dblCos) == 0) {
            dblBemessungsstrom = 0;
            return true;
        }
        // A Cos other than 0 replaces the stored QNenn here, whereas Get_QNenn_ist prefers QNenn.
        // A magnitude above 1 would make the root negative and is raised as an error.
        if (std::abs(m_dblCos) > 0) {
            const double r = 1 - m_dblCos * m_dblCos;
            if (r < 0)
                kxp::RaiseUngueltigerAufruf(kModul);
            Q = std::sqrt(r) * P / m_dblCos;
        }
        if (!Net())
            kxp::RaiseObjektFehlt(kModul);
        const double S = std::sqrt(P * P + Q * Q);
        // Three conductors divide by √3 * Un, so 11085 VA at 400 V gives 16 A. Two conductors use
        // the line-to-line voltage; a single one, or none, uses the voltage to N.
        if (m_ablnL[1] && m_ablnL[2] && m_ablnL[3])
            dblBemessungsstrom = S / Net()->Un() / std::sqrt(3.0);
        else if (LeiterAnz() == 2)
            dblBemessungsstrom = S / Net()->Un();
        else
            dblBemessungsstrom = S / Net()->Un0();
        return true;
    } catch (const kxp::KxpFehler &e) {
        kxp::MsgBox(e.info().Description, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler,
                    QStringLiteral("clsVerbraucher Bemessungsstrom"));
        return false;
    }
}

// ---- persistence and status ------------------------------------------------------------------

namespace {
// Columns of table Verbraucher in the order the row is written.
const char *const kSpalten[] = {"VorAvevID", "ObjektID",     "Titel",   "VerbraucherID", "SymbolID",    "typLast",
                                "TypUess",   "STERNPUNKT",   "KONSTLEISTUNG", "Steckdose", "Cos",    "Wirkungsgrad",
                                "AnlaufStrom", "AnlaufCos", "Anlauf",  "an",            "Anforderung", "Schutzpegel",
                                "PNenn",     "QNenn",        "Anzahl",  "typVerteilung"};

QString LeerAlsBlank(const QString &s) { return s.isEmpty() ? QStringLiteral(" ") : s; }

// A stored Boolean; Null cannot be converted.
bool SpalteBool(const QVariant &v)
{
    if (v.isNull())
        kxp::RaiseNullWert(QStringLiteral("clsVerbraucher"));
    return kxp::FeldBool(v);
}
} // namespace

// Writes the raw fields, so an unset efficiency is stored as 0 and not as the 100 its getter
// reports. Links, wiring and drawing positions are not part of this row.
bool clsVerbraucher::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const QString proc = QStringLiteral("Save");
    QStringList spalten;
    QVariantList werte;
    const QVariantList alle = {lngNetzID,         ID(),           LeerAlsBlank(m_strTitel), m_lngVerbraucherID,
                               m_lngSymbolID,     m_blnLast,      m_blnUess,                m_blnSternpunkt,
                               m_blnKonstLeistung, m_blnSteckdose, m_dblCos,                m_dblWirkungsgrad,
                               m_dblAnlaufStrom,  m_dblAnlaufCos, m_blnAnlauf,              m_blnAn,
                               LeerAlsBlank(m_strAnforderung), m_dblSchutzpegel, m_dblPNenn, m_dblQNenn,
                               m_intAnzahl,       m_blnVerteilerplan};
    // Values and column names are paired by position alone. A new field has to be added at the
    // same place in both lists; a value without a name would read beyond kSpalten.
    for (int k = 0; k < alle.size(); ++k) {
        spalten << QString::fromLatin1(kSpalten[k]);
        // Booleans are stored as 1 / 0; readers take any non-zero value as true.
        werte << (alle[k].typeId() == QMetaType::Bool ? QVariant(alle[k].toBool() ? 1 : 0) : alle[k]);
    }
    // The case's row writer: a row that cannot be written ends the save (it is never skipped).
    kxp::NetzfallZeilen zeile(cnn, kxpgrid::ErrPtnr(), kModul, proc, QStringLiteral("Verbraucher"), spalten);
    return zeile.Zeile(werte, kxp::NetzfallElementText(ID(), Name()));
}

// The ID must be set before loading, since it is half of the row's key. The fields stay unchanged
// until the row has been found.
bool clsVerbraucher::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    const QString proc = QStringLiteral("Load");
    std::optional<kxp::Recordset> rs;
    auto r = kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, proc, [&] {
        QString fehler;
        rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Verbraucher WHERE VorAvevID = ? AND ObjektID = ?"),
                                  {lngNetzID, ID()}, &fehler);
        if (!rs)
            kxp::Raise(kxp::errDatenbank, kModul, fehler);
    });
    if (r != kxp::SchrittErgebnis::Ausgefuehrt || !rs || rs->IsEOF())
        return false;
    const kxp::Recordset &z = *rs;
    // A column the table lacks is an error (reported like every other failure of a column).
    auto feld = [&](const char *name) {
        const QString spalte = QString::fromLatin1(name);
        if (!z.FeldNamen().contains(spalte, Qt::CaseInsensitive))
            kxp::Raise(3265, kModul, QStringLiteral("Element in der Auflistung nicht gefunden: %1").arg(spalte));
        return z.Feld(spalte);
    };
    // Each column is one step: on "next" a failed column is skipped and the others are still read.
    const std::function<void()> schritte[] = {
        [&] { m_lngVerbraucherID = kxp::CLng(kxp::FeldZahl(feld("VerbraucherID"), 0)); },
        [&] { m_lngSymbolID = kxp::CLng(kxp::FeldZahl(feld("SymbolID"), 0)); },
        [&] { m_blnLast = SpalteBool(feld("typLast")); },
        [&] { m_blnUess = SpalteBool(feld("TypUess")); },
        [&] { m_blnSternpunkt = SpalteBool(feld("STERNPUNKT")); },
        [&] { m_blnKonstLeistung = SpalteBool(feld("KONSTLEISTUNG")); },
        [&] { m_blnSteckdose = SpalteBool(feld("Steckdose")); },
        [&] { m_dblCos = kxp::FeldZahl(feld("Cos"), 0); },
        [&] { m_dblWirkungsgrad = kxp::FeldZahl(feld("Wirkungsgrad"), 0); },
        [&] { m_dblAnlaufStrom = kxp::FeldZahl(feld("AnlaufStrom"), 0); },
        [&] { m_dblAnlaufCos = kxp::FeldZahl(feld("AnlaufCos"), 0); },
        [&] { m_blnAnlauf = SpalteBool(feld("Anlauf")); },
        [&] { m_blnAn = SpalteBool(feld("an")); },
        [&] { m_strAnforderung = kxp::FeldText(feld("Anforderung")); },
        [&] { m_dblSchutzpegel = kxp::FeldZahl(feld("Schutzpegel"), 0); },
        [&] { m_dblPNenn = kxp::FeldZahl(feld("PNenn"), 0); },
        [&] { m_dblQNenn = kxp::FeldZahl(feld("QNenn"), 0); },
        [&] { m_intAnzahl = kxp::CInt(kxp::FeldZahl(feld("Anzahl"), 0)); },
        [&] { m_strTitel = kxp::FeldText(feld("Titel")); },
        [&] { m_blnVerteilerplan = SpalteBool(feld("typVerteilung")); },
    };
    // The column lookups run inside the steps, so a missing column is handled like any other
    // failed one. When the error handling chooses to leave, False is returned and the columns read
    // up to then keep their new values.
    for (const auto &schritt : schritte)
        if (kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, proc, schritt) == kxp::SchrittErgebnis::Verlassen)
            return false;
    return true;
}

// Joins the load's own status text with that of its feeding board. A missing network, a missing
// feeder or one that is no board raises an error to the caller.
QString clsVerbraucher::Fehlerstatus() const
{
    if (kxpgrid::StatusAktuell() != 2)
        return QStringLiteral("nicht geprüft");
    QString s;
    if (Status() > 0)
        s = kxp::StatusText2Zeilig(Status());
    if (m_lngConnectIN > 0) {
        if (!Net())
            kxp::RaiseObjektFehlt(kModul);
        clsNetzElement *oVerteilung = Net()->GetObjectByID(m_lngConnectIN, true);
        if (!oVerteilung)
            kxp::RaiseObjektFehlt(kModul);
        if (oVerteilung->ClassID() != KlassenID::Verteilung)
            kxp::RaiseTypenUnvertraeglich(kModul);
        const short st = oVerteilung->Status();
        // The board's text is added on a new line unless it already contains the load's own, so a
        // shared status is not listed twice.
        if (st > 0) {
            const QString p = kxp::StatusText2Zeilig(st);
            if (s.isEmpty())
                s = p;
            else if (!p.contains(s))
                s += QStringLiteral("\r\n") + p;
        }
    }
    return s.isEmpty() ? QStringLiteral("Ok") : s;
}
