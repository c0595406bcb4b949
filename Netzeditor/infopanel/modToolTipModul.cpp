#include "modToolTipModul.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZaehler.h"
#include "clsZweig.h"
#include "ctlNetz.h"
#include "modDB.h"
#include "modProjektDB.h"
#include "modRQCalc.h"
#include "modRQCalc_Pruefung.h"
#include "modRunden.h"
#include "modStatusTexte.h"
#include "modWertTexte.h"
#include "modZAK.h"
#include "modZahlText.h"

#include <QLocale>
#include <functional>
#include <optional>

using kxpgrid::clsInfoTabelle;
using kxpgrid::FARBE_BLAU;
using kxpgrid::FARBE_ROT;
using kxpgrid::FARBE_SCHWARZ;

namespace modToolTipModul {

namespace {

const QString kModul = QStringLiteral("modToolTipModul");
bool g_stringtabelle = true;

const QString kUndefiniert = QStringLiteral("< undefiniert >");

// A caption: a text of the string table (number above 0) or a literal (number 0).
struct Cap {
    int nr;
    const char *literal;
    QString Text() const { return Beschriftung(nr, QString::fromUtf8(literal)); }
};
// Marks a cell a layout leaves as it was.
constexpr Cap BLEIBT{-1, nullptr};
constexpr Cap LEER{0, ""};

// Writes a layout: rows 0 to 5, captions of column 0 and column 2.
void Layout(clsInfoTabelle &grd, const Cap (&zeilen)[6][2])
{
    for (int r = 0; r < 6; ++r)
        for (int s = 0; s < 2; ++s)
            if (zeilen[r][s].nr >= 0)
                grd.TextMatrix(r, s * 2, zeilen[r][s].Text());
}

// The general text form of a number: as many digits as it needs, the locale's separator.
QString Zahl(double x) { return kxp::ZahlTextInvariant(x, true).trimmed(); }
QString Format(double x, int stellen) { return kxp::FormatZahl(x, stellen); }

clsNetz &Netz()
{
    clsNetz *n = kxpgrid::AktuellesNetz();
    if (!n)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Netz"));
    return *n;
}

template <class T>
T &Als(clsNetzElement *o)
{
    auto *p = dynamic_cast<T *>(o);
    if (!p)
        kxp::RaiseObjektFehlt(kModul);
    return *p;
}

// "L1 / L2 / L3 / N / PE", "L2 / PEN": the connected line conductors and the arrangement.
QString VerschaltungText(const clsNetzElement &o, qint32 lngKlemme)
{
    short pen = -1;
    LeiterFlags l{};
    o.Get_Verschaltung(pen, l, lngKlemme);
    QString t;
    for (int k = 1; k <= 3; ++k)
        if (l[static_cast<size_t>(k)])
            t += QStringLiteral("L%1 / ").arg(k);
    switch (pen) {
    case 0:
        t += QStringLiteral("N / PE");
        break;
    case 1:
        t += QStringLiteral("PE");
        break;
    case 2:
        t += QStringLiteral("PEN");
        break;
    default:
        break;
    }
    return t;
}

// "3-polig", "1-polig, 3 Stck."; empty without poles.
QString PolText(short pole, short geraete)
{
    if (pole <= 0)
        return QString();
    QString t = Zahl(pole) + QStringLiteral("-polig");
    if (geraete > 1)
        t += QStringLiteral(", ") + Zahl(geraete) + QStringLiteral(" Stck.");
    return t;
}

// A power text that begins with the number 0 stands for no power.
bool BeginntMitNull(const QString &text)
{
    const QString zahl = text.section(QLatin1Char(' '), 0, 0);
    bool ok = false;
    const double v = QLocale().toDouble(zahl, &ok);
    return ok && v == 0;
}

bool Geprueft(int index)
{
    return modRQCalc::Zustand().udtPruefung[static_cast<size_t>(index)].blnGeprueft;
}

// A current as the panel's engineering form shows it, in A: "14,2 A" gives 14.2, "630,0 mA"
// 0.63. A motor protection's setting is divided in single precision, as its row shows it.
double IngenieurformGezeigt(double x, bool blnSingle = false, int d = 1)
{
    QString p;
    double f = 1;
    kxp::ConvertUnit(x, p, f);
    const double z = blnSingle ? static_cast<double>(static_cast<float>(x) / static_cast<float>(f)) : x / f;
    return kxp::RundeFormat(z, d) * f;
}

// The branch current the load check compared with the rating of the element's branch device: -1
// where the results are not current, the check did not run or the branch carries no current.
double GeprueftLaststrom(clsNetzElement &o)
{
    clsNetz &n = Netz();
    if (!n.IstAktuell() || !Geprueft(modRQCalc::PruefVersorgungLasten))
        return -1;
    clsNetzElement *zweig = o.ClassID() == KlassenID::Zweig ? &o : n.GetObjectByID(o.ZweigID(), false);
    return zweig ? Als<clsZweig>(zweig).ILast_Max() : -1;
}

// Decimals of a rating's engineering form beside the current its check compared with it: one, or
// up to three where a current over the rating could not read above the rating's one-decimal text
// without a made-up digit: a setting of 17,999 A beside a failing 18,0 A reads "17,999 A".
int BemessungStellen(double dblBemessung, double dblStrom, bool blnSingle = false)
{
    if (!(dblStrom > dblBemessung))
        return 1;
    QString p;
    double f = 1;
    kxp::ConvertUnit(dblBemessung, p, f);
    const double z = blnSingle ? static_cast<double>(static_cast<float>(dblBemessung) / static_cast<float>(f))
                               : dblBemessung / f;
    return kxp::GrenzwertStellen(z, dblStrom / f, true, 1, 3);
}

// The rating the load check compared the branch current with, as the device's rows show it: a
// motor protection's "Einstellwert:", a circuit breaker's "I Bemessung" or "I Bezug" when that is
// its largest operating current, otherwise the rating itself (a fuse's or breaker's type text
// shows it whole, "B16"). False for devices the check does not compare.
bool GezeigteBemessung(clsNetzElement &o, double &dblIn, double &dblGezeigt)
{
    if (!modRQCalc::LastBemessung(o, dblIn))
        return false;
    dblGezeigt = dblIn;
    const double strom = GeprueftLaststrom(o);
    if (o.ClassID() == KlassenID::Motorschutzschalter) {
        dblGezeigt = IngenieurformGezeigt(dblIn, true, BemessungStellen(dblIn, strom, true));
    } else if (auto *q = dynamic_cast<clsLeistungsschalter *>(&o)) {
        short typ = 0;
        double bezug = 0, bemessung = 0, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
        q->Get_Parameter(typ, bezug, bemessung, a, b, c, d, e, f);
        if (bemessung == dblIn)
            dblGezeigt = IngenieurformGezeigt(bemessung, false, BemessungStellen(bemessung, strom));
        else if (bezug == dblIn)
            dblGezeigt = IngenieurformGezeigt(bezug, false, BemessungStellen(bezug, strom));
        else // the pick-up I>, in the row "I>" beside the load current
            dblGezeigt = IngenieurformGezeigt(dblIn, false, BemessungStellen(dblIn, strom));
    }
    return true;
}

// x in the engineering form, read on its verdict's side (blnUeber: over) of a limit shown as
// `gezeigt` (in base units): d decimals (one, or the limit's), up to three, at the last the
// verdict's side.
QString IngenieurformBeimGrenzwert(double x, double gezeigt, bool blnUeber, const QString &einheit, int d = 1)
{
    QString p;
    double f = 1;
    kxp::ConvertUnit(x, p, f);
    const double w = kxp::WertBeimGrenzwert(x / f, gezeigt / f, blnUeber, d, 3, true);
    return Format(w, d) + QStringLiteral(" ") + p + einheit;
}

void Einspeisung(clsInfoTabelle &grd, clsNetzElement &o, const QString &strTyp)
{
    clsNetz &n = Netz();
    const QString system = n.NetzSystem();
    FormatEinspeisung(grd, system, strTyp);
    qint32 sel = 0;
    FuelleNameStatus(grd, o.Name(), o.Status(), sel);
    QString s, t;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short anzahl = 0;
    n.Get_Kurzschluss(s, t, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
    const bool tn = system == QStringLiteral("TN");
    const bool ms = strTyp == QStringLiteral("MS");
    Wert l[5] = {{Zahl(n.Un()) + QStringLiteral(" V")},
                 {Zahl(n.Ub()) + QStringLiteral(" V")},
                 {Zahl(n.U_zul()) + QStringLiteral(" %")},
                 {system},
                 {tn && ms ? Zahl(anzahl) + QStringLiteral("  ") : QString()}};
    Wert r[5];
    if (!tn) {
        r[0].Text = Zahl(ra) + QStringLiteral(" Ohm");
    } else if (ms) {
        r[0].Text = Zahl(skq) + QStringLiteral(" MVA");
        r[1].Text = Zahl(ur) + QStringLiteral(" V");
        r[2].Text = Zahl(sr) + QStringLiteral(" kVA");
        r[3].Text = Zahl(uk) + QStringLiteral(" %");
        r[4].Text = Zahl(pk) + QStringLiteral(" kW");
    } else {
        r[0].Text = Zahl(ikq) + QStringLiteral(" kA");
        r[1].Text = Format(rx, 2) + QStringLiteral(" ");
    }
    FuelleGridInfo(grd, l, r);
}

void Verbraucher(clsInfoTabelle &grd, clsVerbraucher &v)
{
    const qint32 modus = kxpgrid::StatusAktuell();
    const bool gewerbe = kxpgrid::Gewerbebau();
    FormatVerbraucher(grd, QString());
    qint32 sel = 0;
    FuelleNameStatus(grd, v.Name(), v.Status(), sel);
    const qint32 anlaufFarbe = modus == 1 ? FARBE_BLAU : FARBE_SCHWARZ;

    FuelleZeile(grd, 1, 1, QStringLiteral("Verbrauchertyp:"), v.Get_Titel(), FARBE_SCHWARZ);
    FuelleZeile(grd, 1, 2, QStringLiteral("BMK:"), v.BMK(), FARBE_SCHWARZ);
    FuelleZeile(grd, 2, 1, QStringLiteral("Anschluss:"), VerschaltungText(v, 1), FARBE_SCHWARZ);
    FuelleZeile(grd, 3, 1, QStringLiteral("Anzahl:"), Zahl(v.Get_Anzahl()) + QStringLiteral(" "), FARBE_SCHWARZ);
    if (gewerbe) {
        const bool anlauf = v.Get_Anlauf();
        FuelleZeile(grd, 2, 2, anlauf ? QStringLiteral("Anlauf:") : QString(), anlauf ? QStringLiteral("ja") : QString(),
                    FARBE_SCHWARZ);
        FuelleZeile(grd, 3, 2, anlauf ? QStringLiteral("Stromverhältnis:") : QString(),
                    anlauf ? Zahl(v.Get_AnlaufStrom()) + QStringLiteral(" ") : QString(), anlaufFarbe);
        FuelleZeile(grd, 4, 2, anlauf ? QStringLiteral("Leistungsfaktor:") : QString(),
                    anlauf ? Zahl(v.Get_AnlaufCos()) + QStringLiteral(" ") : QString(), anlaufFarbe);
    }
    double bemessung = 0;
    if (modus != 1 && v.Bemessungsstrom(bemessung))
        FuelleZeile(grd, 5, 2, QStringLiteral("Verbraucherstrom:"),
                    Format(bemessung * v.Get_Anzahl(), 1) + QStringLiteral(" A"), FARBE_SCHWARZ);
    else
        FuelleZeile(grd, 5, 2, QString(), QString(), FARBE_SCHWARZ);

    const QString capP = QStringLiteral("Leistung P:");
    const QString capQ = QStringLiteral("Leistung Q:");
    if (modus == 1) {
        const QString p = kxp::WirkleistungText(v);
        const QString q = kxp::BlindleistungText(v);
        const bool pNull = BeginntMitNull(p), qNull = BeginntMitNull(q);
        FuelleZeile(grd, 4, 1, pNull ? QString() : capP, pNull ? QString() : p, FARBE_BLAU);
        FuelleZeile(grd, 5, 1, qNull ? QString() : capQ, qNull ? QString() : q, FARBE_BLAU);
    } else {
        const double p = v.Get_PNenn(), q = v.Get_QNenn(), cos = v.Get_Cos();
        if (p != 0)
            FuelleZeile(grd, 4, 1, capP, Ingenieurform(p, QStringLiteral("W")), FARBE_SCHWARZ);
        else
            FuelleZeile(grd, 4, 1, QString(), QString(), FARBE_SCHWARZ);
        if (q != 0)
            FuelleZeile(grd, 5, 1, capQ, Ingenieurform(q, QStringLiteral("var")), FARBE_SCHWARZ);
        else if (cos != 0)
            FuelleZeile(grd, 5, 1, QStringLiteral("Leistungsfaktor:"), Zahl(cos) + QStringLiteral(" "), FARBE_SCHWARZ);
        else
            FuelleZeile(grd, 5, 1, QString(), QString(), FARBE_SCHWARZ);
    }
    if (!v.Get_Anforderung().trimmed().isEmpty()) {
        FuelleZeile(grd, 4, 1, QStringLiteral("Anfroderungskl.:"), v.Get_Anforderung(), FARBE_SCHWARZ);
        FuelleZeile(grd, 5, 1, QStringLiteral("Schutzpegel.:"), Zahl(v.Get_Schutzpegel()) + QStringLiteral(" kV"),
                    FARBE_SCHWARZ);
    }
}

void Verteilung(clsInfoTabelle &grd, clsVerteilung &v, qint32 lngAbgang)
{
    qint32 sel = 0;
    FuelleNameStatus(grd, v.Name(), v.Status(), sel);
    qint32 ein = -1, klemme = 0;
    v.Get_ConnectionIN(ein, klemme);
    if (ein == 1) {
        BeschriftungLoeschen(grd);
        return;
    }
    const QString anschluss = VerschaltungText(v, lngAbgang);
    const qint32 modus = kxpgrid::StatusAktuell();
    Wert l[5], r[5];
    if (modus == 0) {
        FormatKnoten(grd, 0, QString());
        l[1].Text = anschluss;
    } else if (modus == 1) {
        FormatKnoten(grd, 1, QString());
        l[1].Text = anschluss;
        l[2] = {kxp::SpannungText(v), FARBE_BLAU};
        l[3] = {kxp::StromText(v), FARBE_BLAU};
        r[2] = {kxp::WirkleistungText(v), FARBE_BLAU};
        r[3] = {kxp::BlindleistungText(v), FARBE_BLAU};
    } else if (modus == 2) {
        const QString system = Netz().NetzSystem();
        FormatKnoten(grd, 2, system);
        double grenz = 0, fall = 0, begrenzung = 0, ik1min = 0, ik2min = 0, ik3min = 0, ik1max = 0, ik2max = 0,
               ik3max = 0, abschalt = 0;
        bool gueltig = false;
        v.Get_Spannungsfall(grenz, fall, gueltig);
        v.Get_Strombegrenzung(begrenzung);
        v.Get_KurzschlussstromMin(ik1min, ik2min, ik3min);
        v.Get_KurzschlussstromMax(ik1max, ik2max, ik3max);
        v.Get_Abschaltzeit(abschalt);
        const double ausloese = v.Ausloesestrom_min();
        const QString A = QStringLiteral("A");
        auto ing = [&](double x, const QString &einheit) { return x > 0 ? Ingenieurform(x, einheit) : QString(); };
        const bool mitFall = gueltig && begrenzung > 0;
        const bool gewerbe = kxpgrid::Gewerbebau();
        l[0].Text = Geprueft(modRQCalc::PruefAbschaltbedingung) && v.Endstromkreis() ? QStringLiteral("Endstromkreis")
                                                                                      : QString();
        l[1].Text = anschluss;
        l[2] = {ing(begrenzung, A), FARBE_BLAU};
        // The drop reads on its verdict's side of the limit shown below it.
        l[3] = {mitFall ? v.SpannungsfallText(2) + QStringLiteral(" %") : QString(), FARBE_BLAU};
        l[4] = {mitFall ? v.SpannungsfallGrenzwertText() + QStringLiteral(" %") : QString(), FARBE_BLAU};
        if (gewerbe && system == QStringLiteral("TN")) {
            const double vierter = ik3max > 0 ? ik3max : ik2max;
            const struct {
                double wert;
                const char *caption;
            } ik[4] = {{ik1min, "Ik1min:"}, {ik1max, "Ik1max:"}, {ik2min, "Ik2min:"},
                       {vierter, ik3max > 0 ? "Ik3max:" : "Ik2max:"}};
            for (int i = 0; i < 4; ++i) {
                if (ik[i].wert > 0)
                    FuelleZeile(grd, i + 1, 2, QString::fromUtf8(ik[i].caption), QString(), FARBE_SCHWARZ);
                r[i] = {ing(ik[i].wert, A), FARBE_BLAU};
            }
            r[4] = {AbschaltzeitIngenieurform(abschalt, v.Abschaltzeit_zul()), FARBE_BLAU};
        } else if (gewerbe && system == QStringLiteral("TT")) {
            r[4] = {ing(ausloese, A), FARBE_BLAU};
            // What the TT check judged: the resistance of the fault path, its product with Ia
            // (IΔn with a residual-current device) and that product's limit.
            const clsVerteilung::TTBedingung &tt = v.TT_Bedingung();
            if (tt.art != clsVerteilung::TTBedingung::Art::Keine && tt.ia > 0) {
                const bool ber = tt.art == clsVerteilung::TTBedingung::Art::Beruehrungsspannung;
                const qint32 farbe = tt.Erfuellt() ? FARBE_BLAU : FARBE_ROT;
                const QString ia = tt.fi ? QStringLiteral("I\u0394n") : QStringLiteral("Ia");
                FuelleZeile(grd, 2, 2, ber ? QStringLiteral("R_PE + RA:") : QStringLiteral("Zs (RA+R_PE+RL):"),
                            QString(), FARBE_SCHWARZ);
                FuelleZeile(grd, 3, 2,
                            (ber ? QStringLiteral("(R_PE + RA) \u00B7 ") : QStringLiteral("Zs \u00B7 ")) + ia +
                                QStringLiteral(":"),
                            QString(), FARBE_SCHWARZ);
                FuelleZeile(grd, 4, 2, QStringLiteral("Grenzwert TT:"), QString(), FARBE_SCHWARZ);
                r[1] = {ing(tt.r, QStringLiteral("\u03A9")), FARBE_BLAU};
                // The product reads above the limit's text when it fails the check and never above
                // it when it passes; the product's colour tells the verdict. The limit keeps its
                // form, with more decimals only where one would not read below a product that
                // fails (U0 = 288.675 V beside 288.676 V reads "288,675 V", not "288,7 V").
                QString p;
                double f = 1;
                kxp::ConvertUnit(tt.grenze, p, f);
                const int dGrenze = kxp::GrenzwertStellen(tt.grenze / f, tt.Wert() / f, !tt.Erfuellt(), 1, 3);
                r[2] = {tt.Wert() > 0 ? IngenieurformBeimGrenzwert(tt.Wert(), kxp::RundeFormat(tt.grenze / f, dGrenze) * f,
                                                                   !tt.Erfuellt(), QStringLiteral("V"), dGrenze)
                                      : QString(),
                        farbe};
                r[3] = {tt.grenze > 0 ? Format(tt.grenze / f, dGrenze) + QStringLiteral(" ") + p + QStringLiteral("V")
                                      : QString(),
                        FARBE_BLAU};
            }
        }
    }
    FuelleGridInfo(grd, l, r);
}

void Zaehler(clsInfoTabelle &grd, clsZaehler &z)
{
    FormatZaehler(grd);
    qint32 sel = 0;
    FuelleNameStatus(grd, NameVonID(z.ZweigID()), z.Status(), sel);
    short typ = -1;
    z.Get_Parameter(typ);
    Wert l[5], r[5];
    r[0].Text = z.BMK();
    if (typ == -1) {
        l[1].Text = kUndefiniert;
    } else {
        l[0].Text = z.Name();
        l[1].Text = typ == 0 ? QStringLiteral("EVU-Zähler") : typ == 1 ? QStringLiteral("Zwischenzähler") : z.Name();
    }
    FuelleGridInfo(grd, l, r);
}

void Sicherung(clsInfoTabelle &grd, clsSicherung &s, bool blnSicherung)
{
    if (blnSicherung)
        FormatSicherung(grd);
    else
        FormatSchutzschalter(grd);
    qint32 sel = s.SelektivitaetStatus();
    FuelleNameStatus(grd, NameVonID(s.ZweigID()), s.Status(), sel);
    qint32 katalog = -1;
    double nenn = 0;
    QString bezeichnung, bauform;
    s.Get_Parameter(katalog, nenn, bezeichnung, bauform);
    Wert l[5], r[5];
    r[0].Text = s.BMK();
    if (katalog == -1) {
        l[blnSicherung ? 0 : 1].Text = kUndefiniert;
    } else {
        l[0].Text = s.Name();
        l[1].Text = blnSicherung ? bauform : bezeichnung;
        l[2].Text = blnSicherung ? bezeichnung : QString();
        l[3].Text = PolText(s.AnzahlPole(), s.AnzahlGeraete());
        r[1].Text = LaststromText(&s);
    }
    FuelleGridInfo(grd, l, r);
}

void Motorschutz(clsInfoTabelle &grd, clsMotorschutz &m)
{
    FormatMotorschutz(grd);
    qint32 sel = m.SelektivitaetStatus();
    FuelleNameStatus(grd, NameVonID(m.ZweigID()), m.Status(), sel);
    QString klasse;
    float max = 0, wert = 0;
    bool kurzschluss = false;
    double einstellung = 0, x = 0, y = 0;
    m.Get_Parameter(klasse, max, wert, kurzschluss, einstellung, x, y);
    Wert l[5], r[5];
    r[0].Text = m.BMK();
    if (klasse.isEmpty()) {
        l[1].Text = kUndefiniert;
    } else {
        // The setting range and value are divided by the prefix factor in single precision.
        auto ing = [](float v, int d) {
            QString p;
            double f = 1;
            kxp::ConvertUnit(v, p, f);
            return Format(static_cast<double>(v / static_cast<float>(f)), d) + QStringLiteral(" ") + p +
                   QStringLiteral("A");
        };
        l[0].Text = m.Name();
        l[1].Text = klasse + QStringLiteral(" ");
        l[2].Text = ing(max, 1);
        l[3].Text = ing(wert, BemessungStellen(static_cast<double>(wert), GeprueftLaststrom(m), true));
        l[4].Text = kurzschluss ? Format(einstellung, 1) + QStringLiteral(" ") : QStringLiteral("---");
        r[1].Text = LaststromText(&m);
    }
    FuelleGridInfo(grd, l, r);
}

void Leistungsschalter(clsInfoTabelle &grd, clsLeistungsschalter &q)
{
    FormatLeistungsschalter(grd);
    qint32 sel = q.SelektivitaetStatus();
    FuelleNameStatus(grd, NameVonID(q.ZweigID()), q.Status(), sel);
    short typ = 0;
    double bezug = 0, bemessung = 0, a = 0, b = 0, c = 0, d = 0, e = 0, f = 0;
    q.Get_Parameter(typ, bezug, bemessung, a, b, c, d, e, f);
    // The setting the load check compares the branch current with, from the check's own rule.
    double verglichen = 0;
    modRQCalc::LastBemessung(q, verglichen);
    const double strom = GeprueftLaststrom(q);
    Wert l[5] = {{q.Name()},
                 {q.Typ()},
                 {Ingenieurform(bemessung, QStringLiteral("A"),
                                bemessung == verglichen ? BemessungStellen(bemessung, strom) : 1)},
                 {Ingenieurform(bezug, QStringLiteral("A"),
                                bemessung != verglichen && bezug == verglichen ? BemessungStellen(bezug, strom) : 1)},
                 {PolText(q.AnzahlPole(), q.AnzahlGeraete())}};
    Wert r[5];
    r[0].Text = q.BMK();
    r[1].Text = LaststromText(&q);
    // Where that setting is the pick-up I> (below I0 and Ir), it stands under the load current.
    if (verglichen > 0 && verglichen != bemessung && verglichen != bezug) {
        grd.TextMatrix(3, 2, QStringLiteral("I>"));
        r[2].Text = Ingenieurform(verglichen, QStringLiteral("A"), BemessungStellen(verglichen, strom));
    }
    FuelleGridInfo(grd, l, r);
}

void Leitung(clsInfoTabelle &grd, clsLeitung &k)
{
    FormatLeitung(grd);
    qint32 sel = 0;
    FuelleNameStatus(grd, NameVonID(k.ZweigID()), k.Status(), sel);
    // "Überstromschutz" with the reason where Is does not give it (the breaker trips too late, or
    // nothing on the path has an overload setting). The status cell is too narrow for the reason:
    // it stands under the status, across the caption and value cells the cable's layout leaves
    // empty in that row, so that it is read whole. WerteLeeren takes it away with the values.
    if (const QString hinweis = modRQCalc::UeberlastHinweis(Netz(), k); !hinweis.isEmpty()) {
        grd.setSpan(1, 2, 1, 2);
        grd.TextMatrix(1, 2, hinweis);
        grd.CellForeColor(1, 2, FARBE_ROT);
    }
    QString bez, querschnitt, verlegeart;
    double laenge = 0, R = 0, X = 0, R0 = 0, X0 = 0, strom = -1;
    qint32 anzahl = 0, temperatur = 0, stromkreise = 0, anordnung = 0;
    k.Get_LeitungBez(bez, querschnitt, laenge, anzahl);
    k.Get_Parameter(R, X, R0, X0);
    k.Get_Parameter2(verlegeart, temperatur, stromkreise, anordnung, strom);
    Wert l[5], r[5];
    if (laenge != 0 && !bez.isEmpty()) {
        l[0].Text = k.Name();
        l[1].Text = bez;
        l[2].Text = Zahl(anzahl) + QStringLiteral(" ");
        l[3].Text = querschnitt + QStringLiteral(" mm²");
        l[4].Text = Format(laenge, 1) + QStringLiteral(" m");
        r[1].Text = Format(R, 3) + QStringLiteral(" Ohm");
        r[2].Text = Format(X, 3) + QStringLiteral(" Ohm");
        // Iz as the overload check compares it beside Is, at the hundredth in A (as both tables
        // show it): 15.96 A beside a limit of 16 A reads "15,96 A", never "16,0 A".
        if (strom != -1)
            r[3].Text = Format(modRQCalc::IzNebenIs(strom, modRQCalc::IsDerLeitung(Netz(), k)).dblIz, 2) +
                        QStringLiteral(" A");
        if (!verlegeart.isEmpty())
            r[4].Text = verlegeart + QStringLiteral(" / ") + Zahl(stromkreise) + QStringLiteral(" / ") +
                        Zahl(temperatur) + QStringLiteral(" °C");
    } else {
        l[1].Text = kUndefiniert;
    }
    FuelleGridInfo(grd, l, r);
}

} // namespace

QString Beschriftung(int nr, const QString &strLiteral)
{
    return g_stringtabelle ? kxp::LadeResString(nr, strLiteral) : strLiteral;
}

void StringtabelleVerwenden(bool blnJa) { g_stringtabelle = blnJa; }

QString Ingenieurform(double dblWert, const QString &strEinheit, int d)
{
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(dblWert, praefix, faktor);
    return Format(dblWert / faktor, d) + QStringLiteral(" ") + praefix + strEinheit;
}

QString AbschaltzeitIngenieurform(double t, double tZul)
{
    if (!(t >= 0))
        return QString();
    // A release that trips at once: the shortest time the lists show, in this form.
    if (t == 0)
        return QStringLiteral("< ") + Ingenieurform(0.01, QStringLiteral("s"));
    QString praefix;
    double faktor = 1;
    kxp::ConvertUnit(t, praefix, faktor);
    int d = 1;
    const double wert = tZul > 0 ? kxp::WertBeimGrenzwert(t / faktor, tZul / faktor, t > tZul, d, 3) : t / faktor;
    return Format(wert, d) + QStringLiteral(" ") + praefix + QStringLiteral("s");
}

// ---- layouts ---------------------------------------------------------------------------------------

void InfoGridEinrichten(clsInfoTabelle &grd, double dblPanelBreite, double, double dblDeckblattRechts,
                        double dblDeckblattOben)
{
    grd.Cols(4);
    grd.Rows(6);
    grd.Schrift(QStringLiteral("arial"), 9);
    const double breite = dblPanelBreite - dblDeckblattRechts - 75;
    const double anteile[4] = {0.2, 0.3, 0.22, 0.28};
    for (int c = 0; c < 4; ++c)
        grd.ColWidth(c, kxp::Round(breite * anteile[c]));
    double hoehe = 75;
    for (int r = 0; r < 6; ++r)
        hoehe += grd.RowHeight(r);
    grd.Geometrie(dblDeckblattRechts + 25, dblDeckblattOben, breite, hoehe);
    BeschriftungLoeschen(grd);
}

void BeschriftungLoeschen(clsInfoTabelle &grd)
{
    for (int r = 0; r < 6; ++r) {
        grd.TextMatrix(r, 0, QString());
        grd.TextMatrix(r, 2, QString());
    }
}

void FormatEinspeisung(clsInfoTabelle &grd, const QString &strNetzSystem, const QString &strEinspeisungTyp)
{
    const bool tn = strNetzSystem == QStringLiteral("TN");
    const bool ms = strEinspeisungTyp == QStringLiteral("MS");
    const Cap links5 = !tn ? BLEIBT : ms ? Cap{0, "Anzahl:"} : LEER;
    const Cap zeilen[6][2] = {
        {{5, "Name:"}, {6, "Status:"}},
        {{0, "Nennspannung:"},
         !tn ? Cap{0, "Erdleiterwiderstand:"} : ms ? Cap{0, "Kurzschl.-Leist:"} : Cap{0, "einpol. KS-Strom:"}},
        {{0, "Betriebsspg.:"}, !tn ? LEER : ms ? Cap{0, "Nennspg (nieders.):"} : Cap{0, "Verh. R/X:"}},
        {{0, "zul. Spannungsfall:"}, tn && ms ? Cap{0, "Nennleistung:"} : LEER},
        {{0, "Netztyp:"}, tn && ms ? Cap{0, "rel. Kurzschlussspg:"} : LEER},
        {links5, tn && ms ? Cap{0, "Kurzschlussverluste:"} : LEER},
    };
    Layout(grd, zeilen);
}

void FormatKnoten(clsInfoTabelle &grd, qint32 intErgebnisArt, const QString &strNetzSystem)
{
    const bool tn = strNetzSystem == QStringLiteral("TN");
    const bool tt = strNetzSystem == QStringLiteral("TT");
    if (intErgebnisArt == 2 && !tn && !tt)
        return;
    Cap z3[2] = {LEER, LEER}, z4[2] = {LEER, LEER}, z5[2] = {LEER, LEER};
    if (intErgebnisArt == 2) {
        z3[0] = {22, "Strombegrenzung:"};
        z4[0] = {23, "Spannungsfall:"};
        z5[0] = {26, "Grenzwert:"};
        if (kxpgrid::Gewerbebau())
            z5[1] = tn ? Cap{0, "Abschaltzeit:"} : Cap{0, "Auslösestrom:"};
    } else if (intErgebnisArt == 1) {
        z3[0] = {15, "Spannung U:"};
        z3[1] = {17, "Leistung P:"};
        z4[0] = {16, "Strom I:"};
        z4[1] = {18, "Leistung Q:"};
        z5[0] = z5[1] = BLEIBT;
    }
    const Cap zeilen[6][2] = {
        {{0, "Knoten:"}, {6, "Status:"}}, {LEER, LEER}, {{25, "Anschluss:"}, LEER},
        {z3[0], z3[1]},                   {z4[0], z4[1]}, {z5[0], z5[1]},
    };
    Layout(grd, zeilen);
}

void FormatVerbraucher(clsInfoTabelle &grd, const QString &strText)
{
    if (!strText.isEmpty())
        return;
    const Cap zeilen[6][2] = {
        {{0, "Bezeichnung:"}, {6, "Status:"}}, {LEER, {0, "BMK:"}}, {LEER, LEER},
        {{21, "Anzahl:"}, LEER},               {LEER, LEER},        {LEER, LEER},
    };
    Layout(grd, zeilen);
}

namespace {
// Rows 0 and 1 of the devices in a branch; row 1 right is "BMK:" unless the cable's layout empties it.
void GeraeteLayout(clsInfoTabelle &grd, Cap z2l, Cap z2r, Cap z3l, Cap z3r, Cap z4l, Cap z4r, Cap z5l, Cap z5r,
                   Cap z1r = {0, "BMK:"})
{
    const Cap zeilen[6][2] = {
        {{0, "Zweig:"}, {6, "Status:"}}, {{0, "Element:"}, z1r}, {z2l, z2r}, {z3l, z3r}, {z4l, z4r}, {z5l, z5r},
    };
    Layout(grd, zeilen);
}
constexpr Cap LASTSTROM{0, "Laststrom:"};
} // namespace

void FormatLeitung(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {10, "Bauart:"}, {0, "R:"}, {0, "Anzahl:"}, {0, "X:"}, {7, "Querschnitt:"},
                  {0, "Strombelastbarkeit:"}, {8, "Länge:"}, {0, "Referenzverlegeart:"}, LEER);
}

void FormatMotorschutz(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {11, "Klasse:"}, LASTSTROM, {0, "Bereich max:"}, LEER, {0, "Einstellwert:"}, LEER,
                  {0, "I>> / Imax:"}, LEER);
}

void FormatLeistungsschalter(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {0, "Typ:"}, LASTSTROM, {0, "I Bemessung"}, LEER, {0, "I Bezug"}, LEER, {0, "Pole/Geräte"},
                  LEER);
}

void FormatSicherung(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {0, "Bauform:"}, LASTSTROM, {0, "Typ:"}, LEER, {0, "Pole/Geräte:"}, LEER, LEER, LEER);
}

void FormatSchutzschalter(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {19, "Typ:"}, LASTSTROM, LEER, LEER, {0, "Pole/Geräte:"}, LEER, LEER, LEER);
}

void FormatZaehler(clsInfoTabelle &grd)
{
    GeraeteLayout(grd, {19, "Typ:"}, LEER, LEER, LEER, LEER, LEER, LEER, LEER);
}

// ---- values ----------------------------------------------------------------------------------------

void FuelleNameStatus(clsInfoTabelle &grd, const QString &strName, short intStatus, qint32 &lngSelektivitaet)
{
    QString t = kxp::StatusText(intStatus);
    const QString nichtSelektiv = kxp::StatusText(kxp::StatusCode::NichtSelektiv);
    QString name = strName;
    grd.TextMatrix(0, 1, name.replace(QStringLiteral("\r\n"), QStringLiteral(" ")));
    if (lngSelektivitaet == clsSchutzgeraet::SelektivitaetNichtGezeigt) {
        if (!t.isEmpty() && t != nichtSelektiv)
            t += QStringLiteral(" / ") + nichtSelektiv;
    } else if ((lngSelektivitaet == 1 || lngSelektivitaet == 2) && kxpgrid::SKAnzeigen()) {
        t += lngSelektivitaet == 1 ? QStringLiteral(" (SK1)") : QStringLiteral(" (SK2)");
    }
    grd.TextMatrix(0, 3, t);
    grd.CellForeColor(0, 3, intStatus > 0 ? FARBE_ROT : FARBE_SCHWARZ);
}

void FuelleGridInfo(clsInfoTabelle &grd, const Wert (&links)[5], const Wert (&rechts)[5])
{
    for (int s = 0; s < 2; ++s) {
        const Wert *w = s == 0 ? links : rechts;
        for (int r = 0; r < 5; ++r) {
            grd.CellForeColor(r + 1, s * 2 + 1, w[r].Farbe);
            grd.TextMatrix(r + 1, s * 2 + 1, w[r].Text);
        }
    }
}

void WerteLeeren(clsInfoTabelle &grd)
{
    const Wert leer[5];
    FuelleGridInfo(grd, leer, leer);
    // A cable's overload reason spans row 1's caption and value cells: it is a value, and goes with them.
    if (grd.columnSpan(1, 2) > 1) {
        grd.TextMatrix(1, 2, QString());
        grd.CellForeColor(1, 2, FARBE_SCHWARZ);
    }
    grd.clearSpans();
}

void FuelleZeile(clsInfoTabelle &grd, int intZeile, int intSeite, const QString &strCaption, const QString &strWert,
                 qint32 lngFarbe)
{
    if (intSeite != 1 && intSeite != 2)
        return;
    const int c = (intSeite - 1) * 2;
    grd.TextMatrix(intZeile, c, strCaption);
    grd.CellForeColor(intZeile, c + 1, lngFarbe);
    grd.TextMatrix(intZeile, c + 1, strWert);
}

QString LaststromText(clsNetzElement *oElement)
{
    if (!oElement)
        return QString();
    try {
        clsNetz &n = Netz();
        if (!n.IstAktuell() || !Geprueft(modRQCalc::PruefVersorgungLasten))
            return QStringLiteral("----");
        double v = GeprueftLaststrom(*oElement);
        if (v < 0)
            return QString();
        // Beside the rating the load check compared it with, the current reads above that
        // rating's text when it exceeds the rating and never above it when it does not:
        // 14.22 A beside a 14.2 A setting reads "14,22 A".
        int d = 1;
        double in = 0, gezeigt = 0;
        if (oElement->ClassID() != KlassenID::Zweig && GezeigteBemessung(*oElement, in, gezeigt))
            v = kxp::WertBeimGrenzwert(v, gezeigt, v > in, d, 3, true);
        return Format(v, d) + QStringLiteral(" A");
    } catch (...) {
        return QString();
    }
}

QString NameVonID(qint32 lngID)
{
    if (lngID < 0)
        return QString();
    clsNetzElement *o = Netz().GetObjectByID(lngID, true);
    if (!o)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Element %1").arg(lngID));
    return o->Name();
}

void FuelleToolTip(clsInfoTabelle &grd, const udtHoverRecord &hover)
{
    // 1.-3.
    WerteLeeren(grd);
    const QString typ = Netz().EinspeisungTyp();
    if (grd.isHidden())
        return;
    clsNetzElement *o = hover.oHoverObjekt.get();
    if (!o)
        kxp::RaiseObjektFehlt(kModul);
    // 4.
    switch (hover.intHoverClassID) {
    case KlassenID::Netzeinspeisung:
        Einspeisung(grd, *o, typ);
        break;
    case KlassenID::Verbraucher:
        Verbraucher(grd, Als<clsVerbraucher>(o));
        break;
    case KlassenID::Verteilung:
        Verteilung(grd, Als<clsVerteilung>(o), hover.lngHoverZusatz);
        break;
    case KlassenID::Zaehler:
        Zaehler(grd, Als<clsZaehler>(o));
        break;
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Sicherungslasttrenner:
        Sicherung(grd, Als<clsSicherung>(o), true);
        break;
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
        Sicherung(grd, Als<clsSicherung>(o), false);
        break;
    case KlassenID::Motorschutzschalter:
        Motorschutz(grd, Als<clsMotorschutz>(o));
        break;
    case KlassenID::Leistungsschalter:
        Leistungsschalter(grd, Als<clsLeistungsschalter>(o));
        break;
    case KlassenID::Leitung:
        Leitung(grd, Als<clsLeitung>(o));
        break;
    case KlassenID::Zweig: {
        clsNetz &n = Netz();
        clsNetzElement *kabel = n.GetObjectByID(Als<clsZweig>(o).FindClassID(&n, KlassenID::Leitung), true);
        Leitung(grd, Als<clsLeitung>(kabel));
        break;
    }
    case KlassenID::Schalter:
    case KlassenID::Klemme:
    case KlassenID::AllgKomponente: {
        qint32 sel = 0;
        FuelleNameStatus(grd, o->Name(), kxp::StatusCode::OhneText, sel);
        grd.TextMatrix(1, 3, o->BMK());
        grd.TextMatrix(1, 2, QStringLiteral("BMK:"));
        break;
    }
    default: {
        qint32 sel = 0;
        FuelleNameStatus(grd, o->Name(), kxp::StatusCode::OhneText, sel);
        break;
    }
    }
}

// ---- cover sheet -----------------------------------------------------------------------------------

void DeckblattGridEinrichten(clsInfoTabelle &grd)
{
    grd.Cols(2);
    grd.Rows(6);
    grd.Schrift(QStringLiteral("arial"), 9);
    grd.ColWidth(0, 1500);
    grd.ColWidth(1, 3250);
    double hoehe = 75;
    for (int r = 0; r < 6; ++r)
        hoehe += grd.RowHeight(r);
    grd.Geometrie(10, 10, grd.ColWidth(0) + grd.ColWidth(1) + 75, hoehe);
    DeckblattBeschriften(grd);
}

void DeckblattBeschriften(clsInfoTabelle &grd)
{
    static const char *const labels[6] = {"Projektname:", "Projektnummer:", "Installationsort:",
                                          "Anlagenbez.:", "Bearbeiter:",    "Anlagentyp:"};
    for (int r = 0; r < 6; ++r) {
        grd.CellForeColor(r, 0, FARBE_SCHWARZ);
        grd.TextMatrix(r, 0, QString::fromUtf8(labels[r]));
    }
}

void FuelleDeckblattDaten(clsInfoTabelle &grd)
{
    const QString proc = QStringLiteral("FuelleDeckblattDaten");
    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    auto wert = [&grd](int zeile, const QString &text) {
        grd.CellForeColor(zeile, 1, FARBE_SCHWARZ);
        grd.TextMatrix(zeile, 1, text);
    };
    auto planTyp = [&] {
        wert(5, kxpgrid::Gewerbebau() ? QStringLiteral("Gewerbebau") : QStringLiteral("Wohnungsbau"));
    };
    // 1. No project database: no project's data, also no plan's name and editor.
    if (!cnn.IstOffen()) {
        for (int r = 0; r < 3; ++r)
            wert(r, QStringLiteral(" "));
        wert(3, QString());
        wert(4, QString());
        planTyp();
        return;
    }
    // The open record set; a statement that needs one when none is open fails.
    std::optional<kxp::Recordset> rs;
    auto offen = [&rs]() -> kxp::Recordset & {
        if (!rs)
            kxp::RaiseObjektFehlt(kModul, QStringLiteral("Recordset"));
        return *rs;
    };
    // The column of the current row; a missing column is a failure, a Null value the empty text.
    auto spalte = [&offen](const char *name) {
        const QString n = QString::fromLatin1(name);
        kxp::Recordset &r = offen();
        if (!r.FeldNamen().contains(n, Qt::CaseInsensitive))
            kxp::Raise(3265, kModul, QStringLiteral("Element in der Auflistung nicht gefunden (%1)").arg(n));
        return kxp::FeldText(r.Feld(n));
    };
    auto oeffne = [&](const QString &tabelle, const kxp::Bedingung &bedingung) {
        rs = kxp::OeffneRecordset(cnn, tabelle, QStringLiteral("*"), bedingung, QString(), false);
        if (!rs)
            kxp::Raise(kxp::errDatenbank, kModul, QStringLiteral("Tabelle %1 kann nicht geöffnet werden").arg(tabelle));
    };
    // Without a row the procedure ends with the record set closed.
    bool ende = false;
    auto ohneZeileEnde = [&] {
        if (offen().RecordCount() == 0) {
            rs.reset();
            ende = true;
        }
    };
    // The statements in order, each run under the error protocol (retry, next, leave).
    const std::function<void()> anweisungen[] = {
        // 2.
        [&] { oeffne(QStringLiteral("Deckblatt"), {}); },
        ohneZeileEnde,
        // 3.
        [&] { wert(0, spalte("Projektname") + QStringLiteral(" ")); },
        [&] { wert(1, spalte("Projektnr") + QStringLiteral(" ")); },
        [&] { wert(2, spalte("InstallationsOrt") + QStringLiteral(" ")); },
        planTyp,
        [&] { rs.reset(); },
        // 4. The plan's record id is bound, never pasted into the statement.
        [&] {
            oeffne(QStringLiteral("Projekt"), kxp::Bedingung(QStringLiteral("ProjektID = ?"),
                                                              {QVariant(kxpgrid::AktuelleProjektID())}));
        },
        // A plan without its record (a new project, a plan not saved yet) shows no plan's name and
        // editor: rows 3 and 4 are emptied, never left with those of the plan shown before.
        [&] {
            if (offen().RecordCount() == 0) {
                wert(3, QString());
                wert(4, QString());
            }
        },
        ohneZeileEnde,
        // 5.
        [&] { wert(3, spalte("Bezeichnung")); },
        [&] { wert(4, spalte("Anwender")); },
        [&] { rs.reset(); },
    };
    for (const auto &anweisung : anweisungen) {
        if (kxp::FehlerSchritt(kxpgrid::ErrPtnr(), kModul, proc, anweisung) == kxp::SchrittErgebnis::Verlassen) {
            rs.reset();
            return;
        }
        if (ende)
            return;
    }
}

} // namespace modToolTipModul
