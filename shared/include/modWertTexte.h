#pragma once
// Unit prefixes and the short value texts of the diagram labels, hover grids, lists and symbols,
// and the small conversions that go with them. Numbers are formatted with the default QLocale
// ("0.0" gives one decimal with the locale's separator).
#include "kxpshared_export.h"
#include <QString>
#include <QVariant>
#include <functional>

class IElementWerte;

namespace kxp {

// Engineering prefix for a value: the caller shows wert / faktor followed by the prefix and its
// unit. The magnitude is taken in single precision after multiplying by 1.000001, so a value less
// than a millionth below a band limit already counts as the higher band (999.9995 gives "k").
// 0 and magnitudes below 1e-12 give "" and 1.
KXPSHARED_EXPORT void ConvertUnit(double wert, QString &praefix, double &faktor);

// The source of the current network's Ub0 (in V), used by SpannungsfallText. The network editor
// sets it when it publishes its network.
KXPSHARED_EXPORT void SetzeUb0Quelle(std::function<double()> quelle);

// Texts from an element's per-conductor results. An element that does not answer the member
// raises its error to the caller, as does SpannungsfallText without a network or with Ub0 = 0.
// Total active power over L1..L3, "12,3 kW", "500,0 mW".
KXPSHARED_EXPORT QString WirkleistungText(IElementWerte &element);
// Total reactive power, "1,2 kvar"; below 1 var (not zero) "0,0 var": never m..p.
KXPSHARED_EXPORT QString BlindleistungText(IElementWerte &element);
// The three phase-to-neutral voltages, "[230,9 ; 231,0 ; 230,8] V".
KXPSHARED_EXPORT QString SpannungText(IElementWerte &element);
// The three voltage drops against Ub0 in percent, "x" for a conductor without voltage.
KXPSHARED_EXPORT QString SpannungsfallText(IElementWerte &element);
// The three line currents, "[12,0 ; 11,9 ; 12,1] A".
KXPSHARED_EXPORT QString StromText(IElementWerte &element);

// A value rounded to d decimals (halves to even) for a text that stands beside a verdict on it,
// so that it never reads on the other side of the limit than the check counted it: where plain
// rounding would show a value over the limit (blnUeber) at or below the limit, or a value within
// it above the limit, one more decimal is taken at a time up to dMax, and where even dMax do not
// tell, the last rounding step at dMax decimals goes to the verdict's side (up when over, down
// when within) if x lies on that side of its rounded value: the text never differs from x by a
// whole step of its last decimal. Where no rounding of x reads on the verdict's side (a check
// that tolerates more, or x equal to the limit's text), x keeps its plain form at d decimals.
// d becomes the number of decimals used (a last step that lands on fewer decimals gives those,
// never fewer than d gave). 5.3 over 5 with d = 0 gives 5.3 (d = 1), 5.04 gives 5.04, 5.0001
// with dMax = 3 gives 5.001, 5 itself over a limit shown 5 gives 5; 4.96 within 5 gives 5 (the
// limit reads as "at most"); 16.5 within 16 (a tolerance of the check) gives 16.5 at d = 1.
// With blnWieFormat the first look at d decimals rounds as FormatZahl does (halves away from zero),
// so that a text which already reads on its verdict's side keeps its plain form (1.25 within 3
// gives 1.3 at one decimal, not 1.2).
KXPSHARED_EXPORT double WertBeimGrenzwert(double x, double grenze, bool blnUeber, int &d, int dMax,
                                          bool blnWieFormat = false);
// The same rule for a computed limit shown beside a fixed value it was judged against (such as a
// computed rating beside a fixed current): the limit takes the decimals, from d up
// to dMax, so that the value reads above it when the check failed (blnUeber) and never above it
// when it passed; where even dMax do not tell, the last rounding step goes to the verdict's side
// (down when failed, up when passed), and where that does not either the limit keeps its plain
// form. A limit of 15.996 beside a failing 16 gives 15.996 (d = 3); beside a passing 16 (d = 2)
// it gives 16.00; 15.6 beside a passing 16.4 (a check with a wider tolerance) gives 15.60.
KXPSHARED_EXPORT double GrenzwertBeimWert(double grenze, double wert, bool blnUeber, int &d, int dMax,
                                          bool blnWieFormat = false);
// The decimals of a computed limit's text beside a value x that failed against it (blnUeber): d,
// or more up to dMax where the limit rounded to d decimals (halves away from zero) would not read
// below x, so that x can read above it without a made-up digit (U0 = 288.6751 V at two decimals
// reads "288,68", not below a failing 288.676 V; at three "288,675"). A value that passed needs
// no more: rounding keeps it at or below the limit's text.
KXPSHARED_EXPORT int GrenzwertStellen(double grenze, double x, bool blnUeber, int d, int dMax);
// The fewest decimals from dMin up to dMax that show x as it is (1.25 with dMin = 1 gives 2), dMax
// when none does: for a limit that must not read rounded past the values judged against it.
KXPSHARED_EXPORT int StellenFuer(double x, int dMin, int dMax);

// Disconnection time: "" for t < 0 (none), "> 1h" above 3599 s, "< 0.01s" below 0.01 s (0 s, a
// release that trips at once, included), otherwise t
// with 2, 1 or 0 decimals (halves to even) without trailing zeros and "s": "0,05s", "0,4s", "5s".
// With the permitted time tZul (> 0) its check compared t with, t never reads as within it when
// it is over it, nor the other way round (WertBeimGrenzwert, up to 3 decimals): 5.3 s over 5 s
// gives "5,3s", 5.04 s "5,04s"; 4.96 s within 5 s gives "5s".
KXPSHARED_EXPORT QString AbschaltzeitText(double t, double tZul = -1);
// Current with 0 to 3 decimals and " A"; "" for i <= 0.
KXPSHARED_EXPORT QString StromWertText(double i);
// The last part of an equipment identifier after its last "-" (not counting a "-" at the end).
KXPSHARED_EXPORT QString BMK_Kurz(const QString &bmk);
// The text as a number in the locale's form; 0 when it is none.
KXPSHARED_EXPORT double StrToDbl(const QString &text);
// A 16-bit whole number (fractions round halves to even); 0 for no number or out of range.
KXPSHARED_EXPORT qint16 StrToInt(const QVariant &wert);
// True when version a ("major.minor.patch") is lower than b; anything not of three parts is 0.0.0.
KXPSHARED_EXPORT bool VersionKleiner(const QString &a, const QString &b);
// True when |x| < 1e-20.
KXPSHARED_EXPORT bool IstNull(double x);

} // namespace kxp
