#include "modWertTexte.h"
#include "Fehler.h"
#include "IElementWerte.h"
#include "modKomplex.h"
#include "modRunden.h"
#include <QLocale>
#include <QStringList>
#include <array>
#include <cmath>

namespace kxp {

void ConvertUnit(double wert, QString &praefix, double &faktor)
{
    const double x = static_cast<float>(std::fabs(wert) * 1.000001);
    // Large bands test x / limit, small bands x * (1 / limit), as written.
    struct Band { double teiler, multiplikator; const char16_t *praefix; double faktor; };
    static const Band baender[] = {
        {1e9, 1, u"G", 1e9},   {1e6, 1, u"M", 1e6},   {1e3, 1, u"k", 1e3},   {1, 1, u"", 1},
        {1, 1e3, u"m", 1e-3},  {1, 1e6, u"µ", 1e-6},  {1, 1e9, u"n", 1e-9},  {1, 1e12, u"p", 1e-12},
    };
    for (const Band &b : baender) {
        if (x / b.teiler * b.multiplikator >= 1.0) {
            praefix = QString::fromUtf16(b.praefix);
            faktor = b.faktor;
            return;
        }
    }
    praefix.clear();
    faktor = 1.0;
}

namespace {
std::function<double()> &ub0Quelle()
{
    static std::function<double()> q;
    return q;
}

QString liste(const QStringList &teile, const char *einheit)
{
    return QLatin1Char('[') + teile.join(QStringLiteral(" ; ")) + QStringLiteral("] ") + QLatin1String(einheit);
}

// Magnitudes of U(1..3) - U(0).
std::array<double, 3> leiterSpannungen(IElementWerte &e)
{
    udtKomplex u0;
    e.Get_U(0, u0.Re, u0.Im);
    std::array<double, 3> b{};
    for (short i = 1; i <= 3; ++i) {
        udtKomplex u;
        e.Get_U(i, u.Re, u.Im);
        b[i - 1] = KomplexBetrag(KomplexSub(u, u0));
    }
    return b;
}
// Sum over L1..L3 of the active (P) or reactive (Q) power.
double summeLeistung(IElementWerte &e, bool blind)
{
    double summe = 0.0;
    for (short i = 1; i <= 3; ++i) {
        double p = 0.0, q = 0.0;
        e.Get_PQ(i, p, q);
        summe += blind ? q : p;
    }
    return summe;
}
} // namespace

void SetzeUb0Quelle(std::function<double()> quelle)
{
    ub0Quelle() = std::move(quelle);
}

QString WirkleistungText(IElementWerte &element)
{
    const double summe = summeLeistung(element, false);
    QString praefix;
    double faktor;
    ConvertUnit(summe, praefix, faktor);
    return FormatZahl(summe / faktor, 1) + QLatin1Char(' ') + praefix + QLatin1Char('W');
}

QString BlindleistungText(IElementWerte &element)
{
    const double summe = summeLeistung(element, true);
    QString praefix;
    double faktor;
    ConvertUnit(summe, praefix, faktor);
    if (faktor >= 1.0)
        return FormatZahl(summe / faktor, 1) + QLatin1Char(' ') + praefix + QStringLiteral("var");
    return FormatZahl(0.0, 1) + QStringLiteral(" var");
}

QString SpannungText(IElementWerte &element)
{
    QStringList teile;
    for (double u : leiterSpannungen(element))
        teile << FormatZahl(u, 1);
    return liste(teile, "V");
}

QString SpannungsfallText(IElementWerte &element)
{
    if (!ub0Quelle())
        RaiseObjektFehlt(QStringLiteral("KXPGrid4"), QStringLiteral("Netz"));
    const double ub0 = ub0Quelle()();
    if (ub0 == 0.0)
        RaiseDivisionDurchNull(QStringLiteral("KXPGrid4"));
    QStringList teile;
    for (double u : leiterSpannungen(element))
        teile << (u == 0.0 ? QStringLiteral("x") : FormatZahl((ub0 - u) / ub0 * 100.0, 1));
    return liste(teile, "%");
}

QString StromText(IElementWerte &element)
{
    double re = 0.0, im = 0.0;
    element.Get_I(0, re, im); // read like the others, not shown
    QStringList teile;
    for (short i = 1; i <= 3; ++i) {
        element.Get_I(i, re, im);
        teile << FormatZahl(KomplexBetrag({re, im}), 1);
    }
    return liste(teile, "A");
}

double WertBeimGrenzwert(double x, double grenze, bool blnUeber, int &d, int dMax, bool blnWieFormat)
{
    const auto widerspricht = [&](double w) { return blnUeber ? !(w > grenze) : w > grenze; };
    const int dAnfang = d;
    // The plain text: where it already reads on the verdict's side it stays as it is.
    const double schlicht = blnWieFormat ? RundeFormat(x, d) : Round(x, d);
    if (!widerspricht(schlicht))
        return schlicht;
    double w = Round(x, d);
    while (widerspricht(w) && d < dMax)
        w = Round(x, ++d);
    if (!widerspricht(w))
        return w;
    // Even the finest decimals read on the wrong side: the last rounding step goes the other way,
    // to the verdict's side, where x lies on that side of the rounded value (so that the text
    // still differs from x by less than one step: 5.0004 over 5 reads 5.001, 5 itself never does).
    const double schritt = std::pow(10.0, -d);
    const double rest = blnUeber ? x - w : w - x;
    const double n = Round(blnUeber ? w + schritt : w - schritt, d);
    if (rest > schritt * 1e-6 && !widerspricht(n)) {
        // A step that lands on fewer decimals shows no trailing zeros beyond the starting ones.
        while (d > dAnfang && Round(n, d - 1) == n)
            --d;
        return n;
    }
    // No rounding of x reads on the verdict's side (a check that tolerates more than a rounding
    // step, or a value equal to its limit's text): x as it is, in its plain form.
    d = dAnfang;
    return schlicht;
}

double GrenzwertBeimWert(double grenze, double wert, bool blnUeber, int &d, int dMax, bool blnWieFormat)
{
    // Mirrored: the limit read as minus itself is over minus the value exactly when the value is
    // over the limit; rounding halves to even is the same on both sides of zero.
    return -WertBeimGrenzwert(-grenze, -wert, blnUeber, d, dMax, blnWieFormat);
}

int GrenzwertStellen(double grenze, double x, bool blnUeber, int d, int dMax)
{
    while (blnUeber && d < dMax && !(RundeFormat(grenze, d) < x))
        ++d;
    return d;
}

int StellenFuer(double x, int dMin, int dMax)
{
    for (int d = dMin; d < dMax; ++d)
        if (Round(x, d) == x)
            return d;
    return dMax;
}

QString AbschaltzeitText(double t, double tZul)
{
    // 0 s is a release that trips at once; only a negative time is none.
    if (!(t >= 0.0))
        return QString();
    if (t > 3599.0)
        return QStringLiteral("> 1h");
    if (t < 0.01)
        return QStringLiteral("< 0.01s");
    int d = Round(t, 2) < 0.1 ? 2 : (Round(t, 1) < 1.0 ? 1 : 0);
    const double wert = tZul > 0 ? WertBeimGrenzwert(t, tZul, t > tZul, d, 3) : Round(t, d);
    QLocale loc;
    loc.setNumberOptions(QLocale::OmitGroupSeparator);
    QString s = loc.toString(wert, 'f', d);
    if (d > 0) {
        while (s.endsWith(QLatin1Char('0')))
            s.chop(1);
        if (s.endsWith(loc.decimalPoint()))
            s.chop(loc.decimalPoint().size());
    }
    return s + QLatin1Char('s');
}

QString StromWertText(double i)
{
    if (!(i > 0.0))
        return QString();
    const int d = i >= 1.0 ? 0 : i >= 0.1 ? 1 : i >= 0.01 ? 2 : 3;
    return FormatZahl(i, d) + QStringLiteral(" A");
}

QString BMK_Kurz(const QString &bmk)
{
    if (bmk.trimmed().isEmpty())
        return bmk;
    for (qsizetype p = bmk.size() - 2; p >= 0; --p)
        if (bmk.at(p) == QLatin1Char('-'))
            return bmk.mid(p + 1);
    return bmk;
}

double StrToDbl(const QString &text)
{
    bool ok = false;
    const double v = QLocale().toDouble(text.trimmed(), &ok);
    return ok ? v : 0.0;
}

qint16 StrToInt(const QVariant &wert)
{
    double x = 0.0;
    switch (wert.typeId()) {
    case QMetaType::UnknownType: return 0;
    case QMetaType::Bool: return wert.toBool() ? -1 : 0;
    case QMetaType::QString: {
        bool ok = false;
        x = QLocale().toDouble(wert.toString().trimmed(), &ok);
        if (!ok)
            return 0;
        break;
    }
    default: {
        bool ok = false;
        x = wert.toDouble(&ok);
        if (!ok)
            return 0;
    }
    }
    const double r = Round(x, 0);
    if (!(r >= -32768.0 && r <= 32767.0))
        return 0;
    return static_cast<qint16>(r);
}

bool VersionKleiner(const QString &a, const QString &b)
{
    auto teile = [](const QString &v) {
        std::array<qint16, 3> t{0, 0, 0};
        const QStringList l = v.split(QLatin1Char('.'));
        if (l.size() == 3)
            for (int i = 0; i < 3; ++i)
                t[i] = StrToInt(l.at(i));
        return t;
    };
    return teile(a) < teile(b);
}

bool IstNull(double x)
{
    return std::fabs(x) < 1e-20;
}

} // namespace kxp
