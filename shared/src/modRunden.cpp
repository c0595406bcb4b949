#include "modRunden.h"
#include "Fehler.h"
#include <QLocale>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace kxp {

namespace {

enum class Halbe { Gerade, WegVonNull };

// Above 2^52 every double is a whole number.
constexpr double kGanzAb = 4503599627370496.0;

// Whole-number rounding of a >= 0 without any intermediate rounding: a - floor(a) is exact for
// a below 2^52, so the comparison with one half is exact as well.
double ganzBetrag(double a, Halbe h)
{
    if (a >= kGanzAb)
        return a;
    const double fl = std::floor(a);
    const double rest = a - fl;
    if (rest < 0.5)
        return fl;
    if (rest > 0.5)
        return fl + 1.0;
    if (h == Halbe::WegVonNull)
        return fl + 1.0;
    return std::fmod(fl, 2.0) == 0.0 ? fl : fl + 1.0;
}

// Rounding to `digits` decimals on the decimal value as written: the shortest text that reads back
// as x (2.675, not its binary neighbour 2.67499999...) is rounded digit by digit, so that no
// scaling step can move a value across a half, whatever its size.
double dezimalBetrag(double a, int digits, Halbe h)
{
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific);
    const std::string text(buf, res.ptr);
    const auto e = text.find('e');
    std::string ziffern = text.substr(0, 1) + (e > 2 ? text.substr(2, e - 2) : std::string());
    const int exponent = std::atoi(text.c_str() + e + 1);
    // a = 0.<ziffern> * 10^(exponent + 1); keep the digits down to 10^-digits.
    const long behalten = long(exponent) + 1 + digits;
    if (behalten >= long(ziffern.size()))
        return a; // nothing below the last kept place
    if (behalten < 0)
        return 0.0; // below half a unit of the last kept place
    const std::string rest = ziffern.substr(std::size_t(behalten));
    std::string kopf = ziffern.substr(0, std::size_t(behalten));
    bool auf;
    if (rest[0] != '5')
        auf = rest[0] > '5';
    else if (rest.find_first_not_of('0', 1) != std::string::npos)
        auf = true;
    else if (h == Halbe::WegVonNull)
        auf = true;
    else
        auf = !kopf.empty() && ((kopf.back() - '0') % 2 == 1);
    if (auf) {
        long i = long(kopf.size()) - 1;
        for (; i >= 0 && kopf[std::size_t(i)] == '9'; --i)
            kopf[std::size_t(i)] = '0';
        if (i < 0)
            kopf.insert(kopf.begin(), '1');
        else
            ++kopf[std::size_t(i)];
    }
    if (kopf.empty())
        return 0.0;
    kopf += 'e' + std::to_string(-digits);
    return std::strtod(kopf.c_str(), nullptr);
}

double runde(double x, int digits, Halbe h)
{
    if (!std::isfinite(x) || x == 0.0)
        return x;
    const double a = std::fabs(x);
    const double r = digits == 0 ? ganzBetrag(a, h) : dezimalBetrag(a, digits, h);
    return x < 0 ? -r : r;
}

} // namespace

double Round(double x, int digits) { return runde(x, digits, Halbe::Gerade); }

qint16 CInt(double x)
{
    const double r = Round(x, 0);
    if (!(r >= -32768.0 && r <= 32767.0))
        RaiseUeberlauf(QStringLiteral("kalvex pro"));
    return static_cast<qint16>(r);
}

qint32 CLng(double x)
{
    const double r = Round(x, 0);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        RaiseUeberlauf(QStringLiteral("kalvex pro"));
    return static_cast<qint32>(r);
}

double Int(double x) { return std::floor(x); }
double Fix(double x) { return std::trunc(x); }

double RundeFormat(double x, int decimals)
{
    double r = runde(x, decimals, Halbe::WegVonNull);
    if (r == 0.0)
        r = 0.0; // no "-0"
    return r;
}

QString FormatZahl(double x, int decimals)
{
    // A pattern such as "0.0" has no thousands separator: 3599,5, never 3.599,5.
    QLocale loc;
    loc.setNumberOptions(loc.numberOptions() | QLocale::OmitGroupSeparator);
    return loc.toString(RundeFormat(x, decimals), 'f', decimals);
}

} // namespace kxp

double Runden(double x)
{
    // Whole numbers only above 2^52; below, x - floor(x) is exact or (just above -0.5) rounds
    // monotonically, so the comparison with one half decides as on the exact value.
    if (!std::isfinite(x) || std::fabs(x) >= 4503599627370496.0)
        return x;
    const double i = std::floor(x);
    return (x - i < 0.5) ? i : i + 1.0;
}
