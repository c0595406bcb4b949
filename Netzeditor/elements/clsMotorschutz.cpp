/*
 * Turns trip class, set current Ie and setting range Imax into the trip times of a
 * motor-protection switch, draws its three symbols and keeps its row in the project database. The
 * time methods share two sources: the class factors scale one thermal curve, and I>> = Imax x
 * factor marks where the short-circuit release takes over. Set_Parameter, CopyParam and Load fill
 * the fields these calculations read, with no cached result in between, so a changed field counts
 * at the next call. The symbols take their label from the same fields.
 */
#include "clsMotorschutz.h"
#include "ElementFabrik.h"
#include "clsNetz.h"
#include "modDB.h"
#include "modSofortAusloesung.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modWertTexte.h"

#include <algorithm>

namespace {
// A namespace-scope object: its constructor runs during static initialisation and hands over the
// class id with the lambda that makes an empty instance.
const ElementKlasse registrierung({KlassenID::Motorschutzschalter}, [] { return std::make_shared<clsMotorschutz>(); });
const QString kModul = QStringLiteral("clsMotorschutz");
const QString kTabelle = QStringLiteral("Motorschutz");

// Factors of the trip classes (compared exactly); any other text gives 0 and 0.
void KlassenFaktoren(const QString &strKlasse, double &fMin, double &fMax)
{
    struct Klasse {
        const char *name;
        double fMin, fMax;
    };
    // The factors multiply 13.5 / (I / Ie - 1). Class "10" at three times Ie: 13.5 / 2 = 6.75, so
    // the band runs from 6.75 x 1.84 = 12.4 s to 6.75 x 4.59 = 31.0 s.
    static const Klasse kKlassen[] = {
        {"10A", 0.92, 4.59}, {"10", 1.84, 4.59}, {"20", 2.76, 9.19}, {"30", 4.13, 13.78}, {"40", 6.2, 18.37},
    };
    // Cleared before the search, since an unknown class leaves the loop without a match;
    // Abschaltzeit_max takes fMax = 0 as the sign that there is no thermal time.
    fMin = 0;
    fMax = 0;
    for (const Klasse &k : kKlassen)
        if (strKlasse == QString::fromUtf8(k.name)) {
            fMin = k.fMin;
            fMax = k.fMax;
        }
}

// Set current with unit prefix: value / prefix factor as "0.0", a blank, prefix, "A".
QString StromMitPraefix(double dblWert)
{
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(dblWert, praefix, faktor);
    return kxp::FormatZahl(dblWert / faktor, 1) + QStringLiteral(" ") + praefix + QStringLiteral("A");
}

// Zigzag of the thermal release: five strokes from (x0, y0) to (x1, y1), alternating sides.
void Zickzack(clsMFPic &mf, float x0, float y0, float x1, float y1)
{
    const float dx = (x1 - x0) / 5, dy = (y1 - y0) / 5;
    // Unit normal of the direction, scaled to a 2.5 mm swing.
    const float len = std::sqrt(dx * dx + dy * dy);
    // A stroke of length 0 has no direction; the test keeps the division by len from giving NaN
    // coordinates.
    const float nx = len > 0 ? -dy / len * 2.5f : 0, ny = len > 0 ? dx / len * 2.5f : 0;
    mf.mfMoveTo(x0, y0);
    for (int i = 1; i <= 5; ++i) {
        // The swing is +1, -1, +1, -1 and then 0, so the last stroke ends exactly on (x1, y1).
        // From (80, 36) to (74, 18) the first corner lies at about (81.2, 31.6), beside the axis
        // point (78.8, 32.4).
        const float s = i == 5 ? 0.0f : (i % 2 ? 1.0f : -1.0f);
        mf.mfLineTo(x0 + dx * i + s * nx, y0 + dy * i + s * ny);
    }
}
} // namespace

clsMotorschutz::clsMotorschutz() : clsSchutzgeraet(150, 18, 1.0f) {}

QString clsMotorschutz::Name() const
{
    // The fallback is made for the caller alone; the stored name stays blank.
    const QString n = clsNetzElement::Name();
    return n.trimmed().isEmpty() ? QStringLiteral("Motorschutzschalter") : n;
}

QString clsMotorschutz::Bezeichnung() const
{
    if (strKlasse.trimmed().isEmpty())
        return {};
    return QStringLiteral("MSS(") + strKlasse + QStringLiteral(") ") + StromMitPraefix(sngWert);
}

QString clsMotorschutz::Beschriftung() const
{
    return QStringLiteral("Kl. ") + strKlasse + QStringLiteral("\r\n") + StromMitPraefix(sngWert);
}

// Imax 16 A with factor 12 gives 192 A. The initial sngMax of -1 gives a negative product, which
// is why the callers that report a release current or time test for Ixx > 0 first.
double clsMotorschutz::Strom_Kurzschlussausloesung() const { return static_cast<double>(sngMax) * dblKurzschluss; }

// Asks the short-circuit release first, then the thermal curve. With I>> = 192 A the release
// counts from 1.2 x 192 = 230.4 A, that value included. With Ie = 12.5 A and class "10", 100 A is
// eight times Ie: 13.5 / 7 x 4.59 = 8.85 s.
double clsMotorschutz::Abschaltzeit_max(double dblKurzschlussstrom) const
{
    const double Ixx = Strom_Kurzschlussausloesung();
    if (Ixx > 0 && blnKurzschlussSchutz && dblKurzschlussstrom >= 1.2 * Ixx)
        return kxpguard::kSofortAusschaltzeit;
    // Below it the thermal release counts with the upper edge of its band, where the trip class
    // gives one.
    double fMin = 0, fMax = 0;
    KlassenFaktoren(strKlasse, fMin, fMax);
    const double t = fMax > 0 ? ThermischOben(dblKurzschlussstrom, fMax) : kKeineAusloesung;
    // The internal marker 1e10 becomes -1 here, so callers of this method test for a negative
    // time, while those of Get_Ausloesezeiten get the marker itself.
    return t < kKeineAusloesung ? t : -1;
}

double clsMotorschutz::ThermischOben(double dblI, double fMax) const
{
    // Narrowed to float so that it compares like with like against sngWert. As a double, 0.7 is
    // slightly above 0.7f, and a current equal to Ie would pass as an overload with an enormous
    // trip time.
    const float I = static_cast<float>(dblI);
    const double Ie = sngWert;
    // The thermal formula has no finite value at or below Ie: there the release does not trip.
    if (!(Ie > 0 && I > sngWert))
        return kKeineAusloesung;
    // With the factor 4.59 the floor of 5.01 s takes over above roughly 13.4 times Ie, where the
    // formula would give less.
    return std::max(13.5 / (static_cast<double>(I) / Ie - 1) * fMax, 5.01);
}

void clsMotorschutz::Get_Ausloesezeiten(double dblI, double &dblT_min, double &dblT_max) const
{
    double fMin = 0, fMax = 0;
    KlassenFaktoren(strKlasse, fMin, fMax);
    const double Ixx = Strom_Kurzschlussausloesung();
    const float I = static_cast<float>(dblI);
    const double Ie = sngWert;
    const bool thermisch = Ie > 0 && I > sngWert;
    // Computed under the condition alone, because I = Ie would divide by zero.
    const double basis = thermisch ? 13.5 / (static_cast<double>(I) / Ie - 1) : 0;
    // The two edges leave the band at different currents. With I>> = 192 A the lower one ends
    // above 153.6 A and the upper one above 230.4 A, so at 200 A dblT_min is 1e7 while dblT_max is
    // still a thermal time. Compare with the markers before using the pair as an interval.
    if (I > 0.8 * Ixx)
        dblT_min = kAusserhalbBand;
    else
        dblT_min = thermisch ? std::max(basis * fMin, 0.01) : kKeineAusloesung;
    if (I > 1.2 * Ixx)
        dblT_max = kAusserhalbBand;
    else
        dblT_max = ThermischOben(dblI, fMax);
}

// The factor 1.2 is the same limit as in Abschaltzeit_max and for dblT_max in Get_Ausloesezeiten;
// change them together.
double clsMotorschutz::Ausloesestrom_max() const
{
    const double Ixx = Strom_Kurzschlussausloesung();
    return Ixx > 0 && blnKurzschlussSchutz ? 1.2 * Ixx : -1;
}

// Lower tolerance limit, tied in the same way to the 0.8 used for dblT_min.
double clsMotorschutz::Ausloesestrom_min() const
{
    const double Ixx = Strom_Kurzschlussausloesung();
    return Ixx > 0 && blnKurzschlussSchutz ? 0.8 * Ixx : -1;
}

// Takes the values over unchecked and leaves intStatus alone; CheckDefined derives that later from
// the class. Mind the order of the last two arguments: both are double, so swapping setting ratio
// and switching capacity would compile unnoticed.
bool clsMotorschutz::Set_Parameter(const QString &strSetKlasse, float sngSetMax, float sngSetWert,
                                   bool blnSetKurzschlussSchutz, double dblSetKurzschluss, double dblSetEinstellverh,
                                   double dblSetISchaltverm)
{
    strKlasse = strSetKlasse;
    sngMax = sngSetMax;
    sngWert = sngSetWert;
    blnKurzschlussSchutz = blnSetKurzschlussSchutz;
    dblKurzschluss = dblSetKurzschluss;
    dblEinstellverh = dblSetEinstellverh;
    dblISchaltverm = dblSetISchaltverm;
    return true;
}

bool clsMotorschutz::Get_Parameter(QString &strSetKlasse, float &sngSetMax, float &sngSetWert,
                                   bool &blnSetKurzschlussSchutz, double &dblSetKurzschluss,
                                   double &dblSetEinstellverh, double &dblSetISchaltverm) const
{
    strSetKlasse = strKlasse;
    sngSetMax = sngMax;
    sngSetWert = sngWert;
    blnSetKurzschlussSchutz = blnKurzschlussSchutz;
    dblSetKurzschluss = dblKurzschluss;
    dblSetEinstellverh = dblEinstellverh;
    dblSetISchaltverm = dblISchaltverm;
    return true;
}

// Rounding removes the residue of the float: 12.6f widened to double is 12.60000038 and comes back
// as 12.6.
double clsMotorschutz::Nennstrom() const { return kxp::Round(static_cast<double>(sngWert), 3); }
void clsMotorschutz::Nennstrom(double dblNennstrom) { sngWert = static_cast<float>(kxp::Round(dblNennstrom, 3)); }

void clsMotorschutz::CheckDefined()
{
    // A status of 1 or more was set elsewhere and is kept; lower values are derived afresh, so a
    // class entered later lifts -1 to 0.
    if (intStatus < 1)
        intStatus = strKlasse.trimmed().isEmpty() ? -1 : 0;
}

void clsMotorschutz::CopyParam(const clsNetzElement &oSrcElement)
{
    // The cast to a reference throws std::bad_cast for a source of another class, before a field
    // has been changed.
    const auto &oSrc = dynamic_cast<const clsMotorschutz &>(oSrcElement);
    strKlasse = oSrc.strKlasse;
    sngMax = oSrc.sngMax;
    sngWert = oSrc.sngWert;
    blnKurzschlussSchutz = oSrc.blnKurzschlussSchutz;
    dblKurzschluss = oSrc.dblKurzschluss;
    dblEinstellverh = oSrc.dblEinstellverh;
    dblISchaltverm = oSrc.dblISchaltverm;
    KopiereGemeinsam(oSrc);
}

bool clsMotorschutz::Save(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    // Column names and values are matched by position, so a new column needs its value at the same
    // place in the second list. The flag goes out as 1 or 0, and Load reads back anything but 0 as
    // true.
    return SchreibeZeile(cnn, kTabelle,
                         {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("Klasse"),
                          QStringLiteral("EinstellBereich_max"), QStringLiteral("KurzschlussSchutz"),
                          QStringLiteral("Kurzschluss"), QStringLiteral("ISchaltverm"), QStringLiteral("Einstellverh"),
                          QStringLiteral("EinstellWert")},
                         // An empty class is stored as "", never as Null: the load reads the column
                         // without a default.
                         {lngNetzID, ID(), strKlasse.isNull() ? QStringLiteral("") : strKlasse, sngMax, blnKurzschlussSchutz ? 1 : 0, dblKurzschluss,
                          dblISchaltverm, dblEinstellverh, sngWert},
                         kModul);
}

bool clsMotorschutz::Load(kxp::DbVerbindung &cnn, qint32 &lngNetzID)
{
    return LadeZeile(cnn, kTabelle, lngNetzID, kModul, [&](const kxp::Recordset &rs) {
        const QString proc = QStringLiteral("Load");
        // Every column is read without a default: a Null or a value that is no number is an error,
        // and a field passed over on the user's answer keeps its value.
        const auto wert = [&](const char *name) {
            const QVariant v = rs.Feld(QString::fromUtf8(name));
            if (v.isNull())
                kxp::RaiseNullWert(kModul);
            return v;
        };
        // Goes through wert, so a Null is reported as a Null and not as a type error.
        const auto zahl = [&](const char *name) {
            bool ok = false;
            const double d = wert(name).toDouble(&ok);
            if (!ok)
                kxp::RaiseTypenUnvertraeglich(kModul);
            return d;
        };
        // Wraps one column at a time, so an error concerns one field. The && chain below ends at
        // the first step that returns false, and the fields after it keep their values.
        const auto schritt = [&](auto &&f) { return Schritt(kModul, proc, f); };
        return schritt([&] { strKlasse = wert("Klasse").toString(); }) &&
               schritt([&] { sngMax = static_cast<float>(zahl("EinstellBereich_max")); }) &&
               schritt([&] { sngWert = static_cast<float>(zahl("EinstellWert")); }) &&
               schritt([&] { blnKurzschlussSchutz = zahl("KurzschlussSchutz") != 0; }) &&
               schritt([&] { dblKurzschluss = zahl("Kurzschluss"); }) &&
               schritt([&] { dblISchaltverm = zahl("ISchaltverm"); }) &&
               schritt([&] { dblEinstellverh = zahl("Einstellverh"); });
    });
}

// ---- symbols -----------------------------------------------------------------------------

void clsMotorschutz::BuildSymbol(short)
{
    // Has to come before the line colour, which depends on the status.
    CheckDefined();
    clsMFPic &mf = NeuesBild(m_mf, 100, 100);
    mf.mfLineColor(LineColorByStatus());
    mf.mfLineWidth(2);
    SchalterRahmen(mf);
    mf.mfLineWidth(1);
    Zickzack(mf, 80, 36, 74, 18);
    PfeilMitKopf(mf, 73, 38, 67, 20);
    if (ImAusschnitt())
        mf.mfTextOut(0, 55, 100, 100, Beschriftung(), QStringLiteral("C"), SymbolSchrift(), false, 0, true);
    mf.mfClose();
}

void clsMotorschutz::BuildSymbol_SLP()
{
    short intPEN = -1;
    LeiterFlags L{};
    ZweigVerschaltung(intPEN, L);
    const bool drehstrom = L[1] && L[2] && L[3];
    // Index 0 is a filler so that slots 1 to 3 match the phase indices of L; slot 4 is the
    // neutral, present for intPEN 0 or 2.
    const bool slot[5] = {false, L[1], L[2], L[3], intPEN == 0 || intPEN == 2};
    const bool spiegeln = ZweigAbgangGespiegelt();
    clsMFPic &mf = NeuesBild(m_mfSLP, 250, 100, spiegeln);
    mf.mfLineColor(drehstrom ? 0 : kxp::FarbeRot());
    mf.mfLineWidth(2);
    for (int i = 1; i <= 4; ++i) {
        if (!slot[i])
            continue;
        const float x = 20.0f * i;
        // The neutral runs straight through without a contact, whichever of the two forms the
        // phases take.
        if (i == 4) {
            mf.mfMoveTo(x, 0);
            mf.mfLineTo(x, 100);
        } else if (drehstrom) {
            SchalterPolSLP(mf, x);
        } else {
            // Leaves a gap from 30 to 70, which the "MS" box drawn below fills. The box spans x
            // from 10 to 70, so it covers the phases at 20, 40 and 60 and the neutral at 80 passes
            // beside it.
            mf.mfMoveTo(x, 0);
            mf.mfLineTo(x, 30);
            mf.mfMoveTo(x, 70);
            mf.mfLineTo(x, 100);
        }
    }
    const int32_t fs = SymbolSchrift();
    if (drehstrom) {
        const float x = 20;
        mf.mfLineWidth(1);
        mf.mfMoveTo(x - 7.5f, 50);
        mf.mfLineTo(x - 23.5f, 58);
        mf.mfMoveTo(x - 23.5f, 58);
        mf.mfLineTo(x - 16.5f, 59);
        mf.mfMoveTo(x - 23.5f, 58);
        mf.mfLineTo(x - 20.5f, 52);
        Zickzack(mf, x - 12, 41, x - 28, 49);
        mf.mfLineWidth(2);
        mf.mfLineStyle(2);
        mf.mfMoveTo(14.5f, 50);
        mf.mfLineTo(50.5f, 50);
        // Back to style 0, otherwise later strokes in this picture would take over the style of
        // the coupling line.
        mf.mfLineStyle(0);
    } else {
        mf.mfFillColor(0xFFFFFF);
        mf.mfRectangle(10, 30, 70, 70);
        mf.mfTextOut(10, 30, 70, 70, QStringLiteral("MS"), QStringLiteral("C"), 10, false, 0, true);
    }
    mf.mfTextOut(110, 50, 240, 100, Beschriftung(), QStringLiteral("L"), fs, false, 0, true);
    if (!BMK().isEmpty())
        mf.mfTextOut(110, 20, 240, 45, BMK().left(50), QStringLiteral("L"), fs, false, 0, true);
    mf.mfClose();
}

void clsMotorschutz::BuildSymbol_VAP()
{
    const float B = static_cast<float>(m_dblBreite), H = static_cast<float>(m_dblHoehe);
    const LeiterFlags leiter = ZweigLeiter();
    const QString block = VAPBeschriftung();
    clsMFPic &mf = NeuesVAPBild();
    VAPGehaeuse(mf, B, H);
    // Positions scale with the housing, while the knob radius and the text heights are fixed.
    const float xk = B / 3, yk = 0.45f * H;
    mf.mfFillColor(kxp::FarbeRGB(100, 100, 100));
    mf.mfCircle(xk, yk, 4);
    mf.mfLineWidth(2);
    mf.mfMoveTo(xk, yk);
    mf.mfLineTo(xk + 6, yk + 6);
    mf.mfTextOut(0, 0.55f * H, B, 0.55f * H + 5, QStringLiteral("MSS"), QStringLiteral("C"), 3, true, 0, true);
    mf.mfLineWidth(0.5f);
    Klemmen(mf, B, H, 1 + AnzahlPhasen(leiter));
    // Uses the stored name, not this class's Name(), so the fallback "Motorschutzschalter" does
    // not reach the plate.
    const auto [z1, z2] = NamenZeilen(clsNetzElement::Name());
    mf.mfTextOut(0, 0.7f * H, B, 0.7f * H + 7, z1, QStringLiteral("C"), 3, false, 0, true);
    if (!z2.isEmpty())
        mf.mfTextOut(0, 0.7f * H + 7, B, 0.7f * H + 14, z2, QStringLiteral("C"), 3, false, 0, true);
    // Stays at offset 17 even when the second name line is missing, so the block does not move
    // with the length of the name.
    mf.mfTextOut(0, 0.7f * H + 17, B, 0.7f * H + 21, block, QStringLiteral("C"), 3, false, 0, true);
    mf.mfClose();
}
