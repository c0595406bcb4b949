/*
 * Draws a chart of named curves over two axes, linear or logarithmic, into an off-screen image
 * that paintEvent merely copies. Curve calls and setters change stored state; the picture follows
 * at the next Redraw or resize. A drawing fixes the axis limits, then margins and coordinate
 * system, then draws axes, range texts, ticks, curves and caption, in that order, since text is
 * measured in the coordinate system in force. Axis limits are kept as plain values, while
 * positions on a logarithmic axis are their decimal logarithms. Most steps catch their own errors
 * and report them through FehlerBox, so the steps after them still run.
 */
#include "ctlKXPKurve.h"
#include "Fehler.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZahlText.h"
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

using kxp::LaufzeitFehler;

namespace {
QString Titel(const char *proc)
{
    return QStringLiteral("Komponente QWKurve [") + QLatin1String(proc) + QLatin1Char(']');
}

// Grey of the fine grid lines of a logarithmic axis.
constexpr qint32 kGrau = kxp::FarbeRGB(165, 165, 165);
// Tick and step counters are 16-bit: a walk that would need more ticks fails with overflow
// instead of running on (the units a caller sets can ask for millions of ticks).
constexpr int kHoechsterZaehler = std::numeric_limits<qint16>::max();
// Step factors tried in turn by the automatic tick unit of a linear axis.
constexpr qint16 kSchrittFaktoren[] = {1, 5, 10, 50, 100, 500, 1000, 5000};
// Label spacing multipliers of a linear axis.
constexpr int kLabelFaktoren[] = {1, 2, 5, 10, 20, 50, 100};
} // namespace

// The surface starts at one pixel and takes its real size from resizeEvent or Redraw. Reset
// supplies the ranges and tick units, InitProperties the flags, fonts and colours; neither covers
// the other's fields.
ctlKXPKurve::ctlKXPKurve(QWidget *parent) : QWidget(parent), m_flaeche(QSize(1, 1))
{
    // IstX lets one routine serve both axes: it picks X or Y values, text width or height, and the
    // direction of ticks and grid lines. It must be set before such a routine runs.
    m_x.IstX = true;
    m_y.IstX = false;
    // Without tracking, move events would arrive only while a button is held, and MouseMove would
    // be silent otherwise.
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    Reset();
    InitProperties();
}

ctlKXPKurve::~ctlKXPKurve()
{
    Reset();
}

// --- curves -----------------------------------------------------------------------------------

qint16 ctlKXPKurve::FindKurve(const QString &strName) const
{
    // Names are compared case-sensitively. AddKurve refuses a name already present, so the first
    // hit is the only one.
    for (size_t i = 0; i < m_kurven.size(); ++i)
        if (m_kurven[i].Name.compare(strName, Qt::CaseSensitive) == 0)
            return qint16(i);
    return -1;
}

// A known name gives -1 without a message; empty arrays give -1 with an error box.
qint16 ctlKXPKurve::AddKurve(const QString &strName, const std::vector<double> &adblXValues,
                             const std::vector<double> &adblYValues)
{
    if (FindKurve(strName) >= 0)
        return -1;
    try {
        if (adblXValues.empty() || adblYValues.empty())
            LaufzeitFehler(kxp::errIndexAusserhalb);
        // Keeps the count at 32767 at most, so that an index always fits the 16-bit return value.
        if (m_kurven.size() >= size_t(kHoechsterZaehler))
            LaufzeitFehler(kxp::errUeberlauf);
        udtKurve k;
        k.Name = strName;
        m_kurven.push_back(std::move(k));
    } catch (...) {
        kxp::FehlerBox(Titel("AddKurve"));
        return -1;
    }
    // ChangeKurve finds the new, still empty curve by its name and handles copy errors itself. A y
    // array that is too short therefore still leaves the curve in the list, and its index is
    // returned.
    ChangeKurve(strName, adblXValues, adblYValues);
    return qint16(m_kurven.size() - 1);
}

// Returns the index the curve had. The curves behind it move down by one, so indices handed out
// earlier for them no longer hold; the name remains the stable key.
qint16 ctlKXPKurve::DeleteKurve(const QString &strName)
{
    const qint16 i = FindKurve(strName);
    if (i >= 0)
        m_kurven.erase(m_kurven.begin() + i);
    return i;
}

// Unlike AddKurve this accepts empty arrays: the curve stays in the list but draws nothing and
// takes no part in the automatic range. The index is returned even when the copy failed; -1 means
// an unknown name.
qint16 ctlKXPKurve::ChangeKurve(const QString &strName, const std::vector<double> &adblXValues,
                                const std::vector<double> &adblYValues)
{
    const qint16 i = FindKurve(strName);
    if (i < 0)
        return -1;
    try {
        udtKurve &k = m_kurven[size_t(i)];
        k.X.resize(adblXValues.size());
        k.Y.resize(adblYValues.size());
        // Copied pair by pair: a y array shorter than the x array fails at its end, and the curve
        // keeps what was copied up to there.
        for (size_t j = 0; j < adblXValues.size(); ++j) {
            k.X[j] = adblXValues[j];
            if (j >= adblYValues.size())
                LaufzeitFehler(kxp::errIndexAusserhalb);
            k.Y[j] = adblYValues[j];
        }
    } catch (...) {
        kxp::FehlerBox(Titel("ChangeKurve"));
    }
    return i;
}

qint16 ctlKXPKurve::FormatKurve(const QString &strName, qint32 lngColor, qint16 intDrawstyle, qint16 intDrawwidth)
{
    const qint16 i = FindKurve(strName);
    if (i >= 0) {
        udtKurve &k = m_kurven[size_t(i)];
        k.Color = lngColor;
        k.DrawStyle = intDrawstyle;
        k.DrawWidth = intDrawwidth;
    }
    return i;
}

// A hidden curve keeps its data and its index, but is passed over by the automatic range, the
// search for free text places and the drawing.
qint16 ctlKXPKurve::ShowKurve(const QString &strName, bool blnShow)
{
    const qint16 i = FindKurve(strName);
    if (i >= 0)
        m_kurven[size_t(i)].Visible = blnShow;
    return i;
}

void ctlKXPKurve::Redraw()
{
    // The surface must match the widget before drawing, since text sizes in axis units depend on
    // its pixel size.
    if (m_flaeche.Groesse() != size())
        m_flaeche.SetzeGroesse(size());
    Zeichnen();
    update();
}

// Both range limits are positive, so these defaults also serve a logarithmic axis. The display
// flags and labels stay as they are.
void ctlKXPKurve::Reset()
{
    m_kurven.clear();
    for (Achse *a : {&m_x, &m_y}) {
        a->RangeMin = 0.01;
        a->RangeMax = 1000;
        a->ScaleSmall = 10;
        a->ScaleLarge = 100;
    }
}

// --- ranges and tick units ----------------------------------------------------------------------

bool ctlKXPKurve::AutoSetRange(Achse &a)
{
    const auto werte = [&a](const udtKurve &k) -> const std::vector<double> & { return a.IstX ? k.X : k.Y; };
    // The range starts from the first point of the first visible curve: an invisible curve takes
    // no part in the automatic range, not even as the start value.
    const udtKurve *erste = nullptr;
    for (const udtKurve &k : m_kurven) {
        if (k.Visible && !werte(k).empty()) {
            erste = &k;
            break;
        }
    }
    // No visible curve with values: the stored range is left untouched.
    if (!erste)
        return false;
    double lo = werte(*erste).front();
    double hi = lo;
    for (const udtKurve &k : m_kurven) {
        if (!k.Visible)
            continue;
        for (double v : werte(k)) {
            if (v > hi)
                hi = v;
            if (v < lo)
                lo = v;
        }
    }
    // A range needs some width, because the tick unit is derived from the logarithm of the span. A
    // curve constant at 5 gets 4 to 6.
    if (hi == lo) {
        hi += 1;
        lo -= 1;
    }
    bool ergebnis = true;
    // A logarithmic axis needs a positive lower limit: values from -5 to 100 give 1E-10 to 100.
    // With no positive value at all the result is false, though the range is stored all the same.
    if (a.Logarithm) {
        if (hi <= 0)
            ergebnis = false;
        else if (lo <= 0)
            lo = 1E-10;
    }
    a.RangeMin = lo;
    a.RangeMax = hi;
    return ergebnis;
}

bool ctlKXPKurve::AutoSetXRange()
{
    return AutoSetRange(m_x);
}

bool ctlKXPKurve::AutoSetYRange()
{
    return AutoSetRange(m_y);
}

// A refused range, including one with equal limits, leaves the old one in force. On a logarithmic
// axis the lower limit must be above zero.
bool ctlKXPKurve::SetRange(Achse &a, double vMin, double vMax)
{
    if (vMin >= vMax || (a.Logarithm && vMin <= 0))
        return false;
    a.RangeMin = vMin;
    a.RangeMax = vMax;
    return true;
}

bool ctlKXPKurve::SetXRange(double vNewValueXMin, double vNewValueXMax)
{
    return SetRange(m_x, vNewValueXMin, vNewValueXMax);
}

bool ctlKXPKurve::SetYRange(double vNewValueYMin, double vNewValueYMax)
{
    return SetRange(m_y, vNewValueYMin, vNewValueYMax);
}

double ctlKXPKurve::TextMassFuerTicks(const Achse &a) const
{
    // x: the width of a two-digit value; y: the height of one line.
    return a.IstX ? m_flaeche.TextWidth(QStringLiteral("11")) : std::abs(m_flaeche.TextHeight(QStringLiteral("1")));
}

// Divides a large step into 10, 5 or 2 fine ones, depending on how much room the text leaves. For
// a large step of 10, a text size of 4 gives 1, 7 gives 2 and 9 gives 5. The quotient is whole in
// each case, as SkaliereLin needs it.
double ctlKXPKurve::SmallScal(double large, double textSize)
{
    if (2 * textSize < large)
        return large / 10;
    if (1.2 * textSize < large)
        return large / 5;
    return large / 2;
}

// Derives the tick units from the span. A span of 500 gives a base unit of 1, which the factor
// multiplies; if the text measures 30, the factors 1, 5 and 10 are too small, while 50 gives a
// large unit of 50 and a fine unit of 10. False means that the large unit is narrower than the
// text, and SchrittSuche tries the next factor.
bool ctlKXPKurve::AutoSetScale(Achse &a, qint16 intFaktor, const char *proc)
{
    // Units fixed by the caller count as fitting, so SchrittSuche stops at its first trial.
    if (!a.AutoScale)
        return true;
    if (m_kurven.empty())
        return false;
    bool ergebnis = true;
    try {
        if (a.Logarithm)
            return true;
        const double spanne = a.RangeMax - a.RangeMin;
        // Written as a negation so that a NaN span fails here too.
        if (!(spanne > 0))
            LaufzeitFehler(kxp::errUngueltigerAufruf);
        // The quotient of the natural logarithms, not log10: a span of 1000 gives 2.9999999999999996.
        const double e = kxp::Int(kxp::Endlich(std::log(spanne)) / std::log(10.0)) - 2;
        a.ScaleLarge = kxp::Endlich(std::pow(10.0, e) * intFaktor);
        // Both sides are compared in single precision, so a difference that only a double can hold
        // does not decide.
        const float w = float(TextMassFuerTicks(a));
        if (float(a.ScaleLarge) < w)
            ergebnis = false;
        else
            a.ScaleSmall = SmallScal(a.ScaleLarge, double(w));
    } catch (...) {
        // The result is still true here, which ends SchrittSuche after one message instead of
        // repeating it for each factor.
        kxp::FehlerBox(Titel(proc));
    }
    return ergebnis;
}

bool ctlKXPKurve::AutoSetXScale(qint16 intFaktor)
{
    return AutoSetScale(m_x, intFaktor, "AutoSetXScale");
}

bool ctlKXPKurve::AutoSetYScale(qint16 intFaktor)
{
    return AutoSetScale(m_y, intFaktor, "AutoSetYScale");
}

// Returns 3 when both units are taken as asked, 2 or 1 when the request was fitted to the
// automatic units, 0 when the automatic units stand, and -1 for a refusal.
qint16 ctlKXPKurve::SetScale(Achse &a, double L, double S)
{
    // Needed are a linear axis, a large unit smaller than the span, and a fine unit above zero and
    // no larger than the large one.
    if (a.Logarithm || a.RangeMax - a.RangeMin <= L || L <= 0 || S > L || S <= 0)
        return -1;
    // The tolerance is needed because 0.3 / 0.1 gives 2.9999999999999996 in doubles and would not
    // pass as whole.
    const auto ganz = [](double q) { return std::abs(q - kxp::Round(q)) < 1E-6; };
    const double s0 = SmallScal(L, double(float(TextMassFuerTicks(a))));
    qint16 ergebnis;
    // With L = 100 and a text size of 20 the automatic rule pairs a fine unit of 10. S = 10 is
    // then accepted, while S = 30 is refused because 100 / 30 is not whole.
    if (s0 <= S) {
        if (!ganz(L / S))
            return -1;
        a.ScaleLarge = L;
        a.ScaleSmall = S;
        ergebnis = 3;
    } else {
        // The requested fine unit is finer than the automatic rule would pair with L: take the
        // automatic units and keep what of the request fits them.
        AutoSetScale(a, 1, a.IstX ? "AutoSetXScale" : "AutoSetYScale");
        ergebnis = 0;
        if (a.ScaleLarge <= L) {
            if (ganz(L / a.ScaleSmall)) {
                a.ScaleLarge = L;
                ergebnis = 1;
            } else {
                ergebnis = -1;
            }
        }
        // Runs after the test of the large unit and replaces its result. ScaleLarge may already be
        // the requested L at this point.
        if (a.ScaleSmall <= S) {
            if (ganz(a.ScaleLarge / S)) {
                a.ScaleLarge = L;
                a.ScaleSmall = S;
                ergebnis = 2;
            } else {
                ergebnis = -1;
            }
        }
    }
    // Without this the next SchrittSuche would overwrite the units just set.
    if (ergebnis > 0)
        a.AutoScale = false;
    return ergebnis;
}

qint16 ctlKXPKurve::SetXScale(double vNewValueXLarge, double vNewValueXSmall)
{
    return SetScale(m_x, vNewValueXLarge, vNewValueXSmall);
}

qint16 ctlKXPKurve::SetYScale(double vNewValueYLarge, double vNewValueYSmall)
{
    return SetScale(m_y, vNewValueYLarge, vNewValueYSmall);
}

// --- numeric routines ---------------------------------------------------------------------------

double ctlKXPKurve::Log10Snap(double x)
{
    // Also catches NaN, which fails every comparison.
    if (!(x > 0))
        LaufzeitFehler(kxp::errUngueltigerAufruf);
    const double v = std::log(x) / std::log(10.0);
    const double r = kxp::Round(v);
    // Snaps a result that is a whole number but for rounding. The logarithm of 1000 comes out as
    // 2.9999999999999996; unsnapped, LimitLog would floor it to 2 and start the axis at 100
    // instead of 1000.
    return std::abs(v - r) < 1E-10 ? r : v;
}

// Rounds away from zero: 1.2 becomes 2, -1.2 becomes -2, and whole numbers stay.
double ctlKXPKurve::RoundOut(double x)
{
    return x < 0 ? std::floor(x) : -std::floor(-x);
}

// Rounds towards minus infinity in both branches: 1.8 becomes 1, -1.2 becomes -2. It differs from
// RoundOut for positive fractions.
double ctlKXPKurve::RoundDown(double x)
{
    return x < 0 ? std::floor(x) : -std::trunc(-x);
}

// Turns a value into its position in the coordinate system. On a logarithmic axis a value of zero
// or less raises an error, so callers with curve data filter such points first.
double ctlKXPKurve::AxisValue(const Achse &a, double v) const
{
    return a.Logarithm ? Log10Snap(v) : v;
}

double ctlKXPKurve::XAxisValue(double x) const
{
    return AxisValue(m_x, x);
}

double ctlKXPKurve::YAxisValue(double y) const
{
    return AxisValue(m_y, y);
}

QString ctlKXPKurve::WertText(double v)
{
    return kxp::ZahlTextInvariant(v, true);
}

// Drops a single leading blank, so that a width measured from this text covers the number alone.
QString ctlKXPKurve::WertTextSchlicht(double v)
{
    QString t = WertText(v);
    if (t.startsWith(QLatin1Char(' ')))
        t.remove(0, 1);
    return t;
}

// --- axis limits --------------------------------------------------------------------------------

void ctlKXPKurve::LimitLog(const Achse &a, double &lo, double &hi)
{
    // Lower limit: the power of ten at or below the minimum.
    lo = kxp::Endlich(std::pow(10.0, std::floor(Log10Snap(a.RangeMin))));
    // Upper limit: the maximum rounded up to the next whole step of its own decade.
    const double schritt = std::pow(10.0, std::ceil(Log10Snap(a.RangeMax))) / 10;
    // For a maximum of 350 the next power of ten is 1000 and the step 100; the count stops at 4
    // and the limit becomes 400. A maximum of exactly 1000 stops at 10 and stays 1000.
    int i = 1;
    while (schritt * i < a.RangeMax) {
        if (++i > kHoechsterZaehler)
            LaufzeitFehler(kxp::errUeberlauf);
    }
    hi = kxp::Endlich(schritt * i);
}

void ctlKXPKurve::LimitLin(const Achse &a, double &lo, double &hi)
{
    // Without large ticks there is nothing to align to, so the axis ends exactly at the range.
    if (!a.LargeShow) {
        lo = a.RangeMin;
        hi = a.RangeMax;
        return;
    }
    // RoundOut moves away from zero, which is outward for a positive maximum or a negative
    // minimum: with L = 100, 350 becomes 400.
    const double L = a.ScaleLarge;
    hi = kxp::Endlich(RoundOut(kxp::Quotient(a.RangeMax, L)) * L);
    lo = kxp::Endlich(RoundOut(kxp::Quotient(a.RangeMin, L)) * L);
    // For a negative maximum away from zero is inward: -120 becomes -200, and one step back gives
    // -100. A maximum already on a step is left alone.
    if (a.RangeMax < 0 && hi != a.RangeMax)
        hi += L;
    // The mirror case: a minimum of 20 becomes 100, and one step down gives 0.
    if (a.RangeMin > 0 && lo != a.RangeMin)
        lo -= L;
}

// After an error lo and hi keep what LimitLog had stored by then, and the drawing goes on with
// them.
void ctlKXPKurve::LimitXLog(double &lo, double &hi)
{
    try {
        LimitLog(m_x, lo, hi);
    } catch (...) {
        kxp::FehlerBox(Titel("LimitXLog"));
    }
}

void ctlKXPKurve::LimitYLog(double &lo, double &hi)
{
    try {
        LimitLog(m_y, lo, hi);
    } catch (...) {
        kxp::FehlerBox(Titel("LimitYLog"));
    }
}

void ctlKXPKurve::LimitXLin(double &lo, double &hi)
{
    try {
        LimitLin(m_x, lo, hi);
    } catch (...) {
        kxp::FehlerBox(Titel("LimitXLin"));
    }
}

void ctlKXPKurve::LimitYLin(double &lo, double &hi)
{
    // No handler of its own: a failure here ends the whole drawing.
    LimitLin(m_y, lo, hi);
}

// --- range marks and axis titles ---------------------------------------------------------------

void ctlKXPKurve::WertebereichX(double y0, double m, double b)
{
    // y0 is the position of the x axis, m the margin of the y axis, from which the distances are
    // taken, and b the upper x limit as a plain value.
    kxp::clsBildflaeche &f = m_flaeche;
    try {
        if (m_x.RangeShow) {
            f.DrawStyle = 0;
            f.DrawWidth = 1;
            f.FontBold = true;
            // Above its mark on the axis; where the curve begins there, beside the mark or a line
            // higher, so that the text stands neither on the curve nor in the axis corner.
            for (double v : {m_x.RangeMax, m_x.RangeMin}) {
                const QString t = WertText(v);
                const double w = f.TextWidth(t), h = std::abs(f.TextHeight(t));
                const double x = XAxisValue(v);
                std::vector<QPointF> ecken;
                // Nine candidate corners in order of preference: the lowest line first, and on
                // each line centred, then right, then left of the mark.
                for (double y : {y0 + m / 5 + h, y0 + m / 5 + 2.25 * h, y0 + m / 5 + 3.5 * h})
                    for (double links : {x - w / 2, x + w / 4, x - 1.25 * w})
                        ecken.emplace_back(links, y);
                BereichsText(t, ecken);
            }
            // The wide pen turns the two points into visible marks on the axis.
            f.DrawWidth = 3;
            f.PSet(XAxisValue(m_x.RangeMin), y0, f.ForeColor);
            f.PSet(XAxisValue(m_x.RangeMax), y0, f.ForeColor);
        }
        // The title starts right of the end of the axis, clear of a tick value centred there.
        f.CurrentX = XAxisValue(b) + std::max(f.TextWidth(WertTextSchlicht(b)), f.TextWidth(m_x.ValuesLabel)) / 2;
        f.CurrentY = y0 + m / 5;
        f.Print(m_x.ValuesLabel);
    } catch (...) {
        kxp::FehlerBox(Titel("WertebereichX"));
    }
}

void ctlKXPKurve::WertebereichY(double x0, double m, double b)
{
    // x0 is the position of the y axis, m the margin of the x axis, and b the upper y limit as a
    // plain value.
    kxp::clsBildflaeche &f = m_flaeche;
    try {
        if (m_y.RangeShow) {
            f.DrawStyle = 0;
            f.DrawWidth = 1;
            f.FontBold = true;
            // Right of its mark on the axis; where the curve begins there, above or below the
            // mark or further right.
            for (double v : {m_y.RangeMax, m_y.RangeMin}) {
                const QString t = WertText(v);
                const double w = f.TextWidth(t), h = std::abs(f.TextHeight(t));
                const double y = YAxisValue(v);
                std::vector<QPointF> ecken;
                // These are top edges, and text hangs down from them, so y + h / 2 centres the
                // text on its mark. Each height is tried at two distances from the axis.
                for (double oben : {y + h / 2, y + 1.25 * h, y - h / 4, y + 2.5 * h})
                    for (double links : {x0 + m / 5, x0 + m / 5 + w})
                        ecken.emplace_back(links, oben);
                BereichsText(t, ecken);
            }
            f.DrawWidth = 3;
            f.PSet(x0, YAxisValue(m_y.RangeMin), f.ForeColor);
            f.PSet(x0, YAxisValue(m_y.RangeMax), f.ForeColor);
        }
        // The title is centred on the axis line, half a line above the upper limit.
        f.CurrentX = x0 - f.TextWidth(m_y.ValuesLabel) / 2;
        f.CurrentY = YAxisValue(b) + 1.5 * std::abs(f.TextHeight(m_y.ValuesLabel));
        f.Print(m_y.ValuesLabel);
    } catch (...) {
        kxp::FehlerBox(Titel("WertebereichY"));
    }
}

// --- ticks, grid lines and tick values ---------------------------------------------------------

bool ctlKXPKurve::NullLabelAuslassen(const Achse &a) const
{
    // The value 0 is not written where the other axis is linear, crosses at zero and does not
    // start at zero: the axis line of the other axis stands there.
    const Achse &andere = a.IstX ? m_y : m_x;
    return !andere.Logarithm && !m_valuesScale && andere.RangeMin != 0;
}

// Draws ticks and values from a0 to b0 along the axis line at `achse`. The tick lengths derive
// from m, the margin of the other axis, because they extend in that direction.
void ctlKXPKurve::SkaliereLin(const Achse &a, double a0, double b0, double achse, double m)
{
    kxp::clsBildflaeche &f = m_flaeche;
    double s, t;
    int r = 1;
    if (a.LargeShow && a.SmallShow) {
        s = a.ScaleSmall;
        t = m / 20;
        // The number of fine steps per large one: units of 100 and 10 give 10, so every tenth tick
        // is long and may carry a value. Rounding absorbs the error of the division.
        const double q = kxp::Round(kxp::Quotient(a.ScaleLarge, a.ScaleSmall));
        // Tested before the conversion, since a double beyond the range of int must not be
        // converted.
        if (q > kHoechsterZaehler)
            LaufzeitFehler(kxp::errUeberlauf);
        r = int(q);
        // Happens when the large unit is less than half the fine one; the remainder j % r below
        // would then divide by zero.
        if (r == 0)
            LaufzeitFehler(kxp::errDivisionDurchNull);
    } else if (a.LargeShow) {
        s = a.ScaleLarge;
        t = m / 20;
    } else if (a.SmallShow) {
        s = a.ScaleSmall;
        // r stays 1 here, so the ticks run through the long branch; the halved base length keeps
        // them shorter than large ticks.
        t = m / 40;
    } else {
        return;
    }
    f.DrawStyle = 0;
    f.DrawWidth = 1;

    // Labels at whole multiples of M times the label unit, M the first spacing that the label
    // texts fit into.
    const double L = a.LargeShow ? a.ScaleLarge : a.ScaleSmall;
    int M = 0;
    double n = 0;
    if (a.ValuesShow) {
        // With L = 10 and texts 25 wide, the factors 1 and 2 give too little room, and 5 gives 50,
        // so every fifth label unit is written. On the x axis the texts near both ends are
        // measured, as either may be the wider.
        for (int k : kLabelFaktoren) {
            const bool passt = a.IstX
                                   ? f.TextWidth(WertText(b0 - L)) < k * L && f.TextWidth(WertText(a0 + L)) < k * L
                                   : std::abs(f.TextHeight(WertText(b0 - L))) < k * L;
            if (passt) {
                M = k;
                break;
            }
        }
        // Not even the widest spacing holds the values; the axis then stays without ticks as well.
        if (M == 0)
            return;
        // Starts one unit below the lower limit because the loop raises n before using it: a0 =
        // -200 and L = 100 give -3, and the first tick reads -200.
        n = kxp::Round(kxp::Quotient(a0, L) - 1);
    }

    for (int j = 0;; ++j) {
        if (j > kHoechsterZaehler)
            LaufzeitFehler(kxp::errUeberlauf);
        // Computed from the counter instead of summed up, so rounding errors do not build up along
        // the axis.
        const double p = a0 + j * s;
        if (j % r == 0) {
            if (a.IstX)
                f.Line(p, achse - 2 * t, p, achse + 2 * t, f.ForeColor);
            else
                f.Line(achse - 2 * t, p, achse + 2 * t, p, f.ForeColor);
            if (a.ValuesShow) {
                n += 1;
                const double v = n * L;
                if (std::fmod(std::abs(n), M) == 0 && !(v == 0 && NullLabelAuslassen(a))) {
                    f.FontBold = false;
                    const QString text = WertText(v);
                    const double w = f.TextWidth(text);
                    if (a.IstX) {
                        f.CurrentX = v - w / 2;
                        f.CurrentY = achse - m / 5;
                    } else {
                        f.CurrentX = achse - m / 5 - w;
                        f.CurrentY = v + std::abs(f.TextHeight(text)) / 2;
                    }
                    f.Print(text);
                }
            }
        } else if (a.IstX) {
            f.Line(p, achse - t, p, achse + t, f.ForeColor);
        } else {
            f.Line(achse - t, p, achse + t, p, f.ForeColor);
        }
        // Checked after drawing, so the tick at the upper limit is included. The small tolerance
        // keeps a rounding error from adding one more tick beyond it.
        if (!(j * s < (b0 - a0) - 1E-6))
            break;
    }
}

void ctlKXPKurve::SkaliereXLin(double a, double b, double y0, double m)
{
    try {
        SkaliereLin(m_x, a, b, y0, m);
    } catch (...) {
        kxp::FehlerBox(Titel("SkaliereXLin"));
    }
}

// The axis position comes before the limits here, but after them in SkaliereXLin.
void ctlKXPKurve::SkaliereYLin(double x0, double a, double b, double m)
{
    try {
        SkaliereLin(m_y, a, b, x0, m);
    } catch (...) {
        kxp::FehlerBox(Titel("SkaliereYLin"));
    }
}

// lo and hi are plain values, whereas g1 and g2, the ends of the grid lines, are positions on the
// other axis.
void ctlKXPKurve::SkaliereLog(const Achse &a, double lo, double hi, double g1, double g2)
{
    kxp::clsBildflaeche &f = m_flaeche;
    f.DrawWidth = 1;
    if (a.IstX)
        f.DrawStyle = 0;
    const auto linie = [&](double p, qint32 farbe) {
        if (a.IstX)
            f.Line(p, g1, p, g2, farbe);
        else
            f.Line(g1, p, g2, p, farbe);
    };
    // The 2 % offset from the grid edge is the same one RaumFuerYWerte reckons with; the two must
    // be changed together.
    const auto label = [&](double v) {
        const QString text = WertText(v);
        const double w = f.TextWidth(text);
        if (a.IstX) {
            f.CurrentX = Log10Snap(v) - w / 2;
            f.CurrentY = g1 - 0.02 * (g2 - g1);
        } else {
            f.CurrentX = g1 - 0.02 * (g2 - g1) - w;
            f.CurrentY = Log10Snap(v) + std::abs(f.TextHeight(text)) / 2;
        }
        f.Print(text);
    };
    // Intermediate labels at 5 and 50 ... only on an x axis of fewer than two decades.
    const bool zwischenLabels = a.IstX && Log10Snap(hi) - Log10Snap(lo) < 2;
    // The walk ends at the upper limit; v is summed up step by step and carries rounding error,
    // hence the relative tolerance.
    const double ende = hi - 1E-6 * std::abs(hi);
    double v = lo;
    double e = std::floor(Log10Snap(v));
    bool ersteDekade = true;
    int schritte = 0;
    do {
        if (++schritte > kHoechsterZaehler)
            LaufzeitFehler(kxp::errUeberlauf);
        const double einheit = std::pow(10.0, e);
        // The step is the power of ten of the current decade: from 1 the walk goes 2, 3 up to 10,
        // then 20, 30. As the step comes first, the lower limit itself gets neither line nor
        // value.
        v += einheit;
        // The snapping in Log10Snap makes the new decade show even when the summed v ends a hair
        // below the power of ten.
        const double ev = std::floor(Log10Snap(v));
        if (ev != e) {
            e = ev;
            if (!a.IstX && ersteDekade)
                f.DrawStyle = 0;
            ersteDekade = false;
            // A decade line takes the full colour. With only fine lines switched on it is still
            // drawn, but grey like its neighbours.
            if (a.LargeShow)
                linie(Log10Snap(v), f.ForeColor);
            else if (a.SmallShow)
                linie(Log10Snap(v), kGrau);
            f.FontBold = false;
            if (a.ValuesShow)
                label(v);
        } else if (a.SmallShow) {
            linie(Log10Snap(v), kGrau);
            if (zwischenLabels && v / einheit == 5)
                label(v);
        }
    } while (v < ende);
}

void ctlKXPKurve::SkaliereXLog(double a, double b, double y1, double y2)
{
    try {
        SkaliereLog(m_x, a, b, y1, y2);
    } catch (...) {
        kxp::FehlerBox(Titel("SkaliereXLog"));
    }
}

// As with the linear pair, the order differs from the x version: the other axis comes first, then
// the limits.
void ctlKXPKurve::SkaliereYLog(double x1, double x2, double a, double b)
{
    try {
        SkaliereLog(m_y, a, b, x1, x2);
    } catch (...) {
        kxp::FehlerBox(Titel("SkaliereYLog"));
    }
}

// --- curve segments ----------------------------------------------------------------------------

bool ctlKXPKurve::StreckeKappen(double &px, double &py, double &qx, double &qy, double xr, double xl, double yt,
                                double yb)
{
    // The border counts as inside. A segment wholly inside is returned unchanged; otherwise the
    // end points are overwritten with the cut ones, and false means there is nothing to draw. Note
    // the parameter order: right before left, top before bottom.
    const auto innen = [&](double x, double y) { return xl <= x && x <= xr && yb <= y && y <= yt; };
    if (innen(px, py) && innen(qx, qy))
        return true;
    // Parametric cut of P + t (Q - P), 0 <= t <= 1, against the four borders.
    const double dx = qx - px;
    const double dy = qy - py;
    double t0 = 0, t1 = 1;
    // Narrows the visible stretch t0 to t1 by one border: p < 0 enters through it, p > 0 leaves,
    // and p = 0 runs parallel and is either inside or out. For x from -5 to 15 in a window from 0
    // to 10, the left border gives t0 = 0.25 and the right one t1 = 0.75.
    const auto kante = [&](double p, double q) {
        if (p == 0)
            return q >= 0;
        const double r = q / p;
        if (p < 0) {
            if (r > t1)
                return false;
            t0 = std::max(t0, r);
        } else {
            if (r < t0)
                return false;
            t1 = std::min(t1, r);
        }
        return true;
    };
    if (!kante(-dx, px - xl) || !kante(dx, xr - px) || !kante(-dy, py - yb) || !kante(dy, yt - py))
        return false;
    // A segment that only touches the window has nothing to draw.
    if (!(t0 < t1))
        return false;
    // Clamping takes away rounding errors that would put a cut point just outside the window. All
    // four values are computed before px and py change, since both ends are derived from them.
    const double nx0 = std::clamp(px + t0 * dx, xl, xr), ny0 = std::clamp(py + t0 * dy, yb, yt);
    const double nx1 = std::clamp(px + t1 * dx, xl, xr), ny1 = std::clamp(py + t1 * dy, yb, yt);
    px = nx0;
    py = ny0;
    qx = nx1;
    qy = ny1;
    return true;
}

// Expects positions, not plain values. An error is caught per segment, so the rest of the curve is
// still drawn.
void ctlKXPKurve::KurveZeichnen(double x1, double y1, double x2, double y2, double xr, double xl, double yt,
                                double yb, qint32 lngColor)
{
    try {
        if (StreckeKappen(x1, y1, x2, y2, xr, xl, yt, yb))
            m_flaeche.Line(x1, y1, x2, y2, lngColor);
    } catch (...) {
        kxp::FehlerBox(Titel("KurveZeichnen"));
    }
}

// --- the drawing -------------------------------------------------------------------------------

void ctlKXPKurve::Randbreite(const Achse &a, Grenzen &g) const
{
    // A tenth of the span on each side, in positions: a logarithmic axis from 1 to 1000 spans 3
    // decades and gets 0.3.
    g.Rand = a.Logarithm ? 0.1 * (Log10Snap(g.Hi) - Log10Snap(g.Lo)) : 0.1 * (g.Hi - g.Lo);
}

bool ctlKXPKurve::RaumFuerYWerte(Grenzen &gx, const Grenzen &gy) const
{
    // The decades the y axis labels (SkaliereLog): each power of ten above the lower limit, up to
    // the upper one.
    const double xSpanne = Log10Snap(gx.Hi) - Log10Snap(gx.Lo);
    const double gesamt = xSpanne + 2 * gx.Rand;
    if (!(xSpanne > 0) || !(gesamt > 0))
        return false;
    // Finds the widest value: for limits 1 and 1000 it measures 10, 100 and 1000. The small
    // tolerance keeps the last decade in despite rounding.
    double breite = 0;
    for (double e = std::floor(Log10Snap(gy.Lo)) + 1; e <= Log10Snap(gy.Hi) + 1E-9; ++e)
        breite = std::max(breite, std::abs(m_flaeche.TextWidth(WertText(std::pow(10.0, e)))));
    // A value is written 2 % of the x span left of the axis; it must end within the margin. The
    // text keeps its share of the surface's width f, so a margin R holds it when
    // f (span + 2 R) + 0.02 span <= R.
    const double f = breite / gesamt;
    // False leaves the margin alone, either because the text already fits or because it takes half
    // the surface or more, where no margin would be enough.
    if (breite + 0.02 * xSpanne <= gx.Rand || !(1 - 2 * f > 0))
        return false;
    // The formula above solved for R. With a span of 3 and f = 0.1 it gives 0.45: the whole width
    // is then 3.9, and text 0.39 plus offset 0.06 just fill the margin. The caller must set the
    // coordinates again.
    gx.Rand = (f + 0.02) * xSpanne / (1 - 2 * f);
    return true;
}

void ctlKXPKurve::Koordinaten(const Grenzen &x, const Grenzen &y)
{
    // The upper y limit is passed as the top edge, which makes y grow upwards. Both axes must have
    // their limits and margins by now.
    m_flaeche.Scale(AxisValue(m_x, x.Lo) - x.Rand, AxisValue(m_y, y.Hi) + y.Rand, AxisValue(m_x, x.Hi) + x.Rand,
                    AxisValue(m_y, y.Lo) - y.Rand);
    // Kept for BeschriftungDrucken, which places the caption by it.
    m_yRandZuletzt = y.Rand;
}

void ctlKXPKurve::SchrittSuche(Achse &a, Grenzen &gx, Grenzen &gy)
{
    // Every trial measures its text in a coordinate system set from the limits of the unit in
    // force, so the first trial too runs in a system of this drawing.
    Grenzen &g = a.IstX ? gx : gy;
    // A new large unit moves the limits of LimitLin, hence the margin and the scale in which the
    // text is measured, so everything is rebuilt together.
    const auto grenzenSetzen = [&] {
        if (a.IstX)
            LimitXLin(g.Lo, g.Hi);
        else
            LimitYLin(g.Lo, g.Hi);
        Randbreite(a, g);
        Koordinaten(gx, gy);
    };
    const size_t anzahl = std::size(kSchrittFaktoren);
    for (size_t i = 0; i < anzahl; ++i) {
        grenzenSetzen();
        const bool ok = a.IstX ? AutoSetXScale(kSchrittFaktoren[i]) : AutoSetYScale(kSchrittFaktoren[i]);
        if (ok)
            break;
    }
    // Applies the unit the last trial left behind. If no factor fitted, that is the one from the
    // largest factor.
    grenzenSetzen();
}

void ctlKXPKurve::AchsenLinie(double x1, double y1, double x2, double y2)
{
    m_flaeche.DrawStyle = 0;
    m_flaeche.DrawWidth = 1;
    m_flaeche.Line(x1, y1, x2, y2, m_axisColor);
    // Remembered as an obstacle for BereichFrei, so axis lines have to be drawn before the range
    // texts.
    m_achsenLinien.emplace_back(x1, y1, x2, y2);
}

bool ctlKXPKurve::BereichFrei(const QRectF &box) const
{
    // A line hits the box if an end lies inside or if it crosses an edge; the second test finds
    // lines that pass right through.
    const auto trifft = [&](const QLineF &l) {
        if (box.contains(l.p1()) || box.contains(l.p2()))
            return true;
        const QLineF kanten[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                                 {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
        QPointF p;
        return std::any_of(std::begin(kanten), std::end(kanten),
                           [&](const QLineF &k) { return k.intersects(l, &p) == QLineF::BoundedIntersection; });
    };
    if (std::any_of(m_achsenLinien.begin(), m_achsenLinien.end(), trifft))
        return false;
    if (std::any_of(m_bereichsTexte.begin(), m_bereichsTexte.end(), [&](const QRectF &r) { return r.intersects(box); }))
        return false;
    const bool lx = m_x.Logarithm, ly = m_y.Logarithm;
    for (const udtKurve &k : m_kurven) {
        if (!k.Visible)
            continue;
        // Just the points that have both coordinates are looked at.
        const size_t n = std::min(k.X.size(), k.Y.size());
        for (size_t j = 0; j < n; ++j) {
            // Such a point has no logarithm, and XAxisValue or YAxisValue would raise an error.
            if ((lx && k.X[j] <= 0) || (ly && k.Y[j] <= 0))
                continue;
            const QPointF a(XAxisValue(k.X[j]), YAxisValue(k.Y[j]));
            if (box.contains(a))
                return false;
            if (j + 1 < n && !((lx && k.X[j + 1] <= 0) || (ly && k.Y[j + 1] <= 0)) &&
                trifft(QLineF(a, QPointF(XAxisValue(k.X[j + 1]), YAxisValue(k.Y[j + 1])))))
                return false;
        }
    }
    return true;
}

void ctlKXPKurve::BereichsText(const QString &t, const std::vector<QPointF> &ecken)
{
    kxp::clsBildflaeche &f = m_flaeche;
    const double w = f.TextWidth(t), h = std::abs(f.TextHeight(t));
    // The y axis points upwards: a text hangs down from its top-left corner.
    const auto box = [&](const QPointF &e) { return QRectF(QPointF(e.x(), e.y() - h), QPointF(e.x() + w, e.y())); };
    // When no place is free the first candidate is used, so the text is never dropped. `ecken`
    // must hold at least one entry.
    QPointF wahl = ecken.front();
    for (const QPointF &e : ecken)
        if (BereichFrei(box(e))) {
            wahl = e;
            break;
        }
    // Later range texts keep clear of this one.
    m_bereichsTexte.push_back(box(wahl));
    f.CurrentX = wahl.x();
    f.CurrentY = wahl.y();
    f.Print(t);
}

void ctlKXPKurve::KurvenZeichnen()
{
    kxp::clsBildflaeche &f = m_flaeche;
    const bool lx = m_x.Logarithm, ly = m_y.Logarithm;
    // The clip window is the stored range, which lies within the drawn limits.
    const double xr = XAxisValue(m_x.RangeMax), xl = XAxisValue(m_x.RangeMin);
    const double yt = YAxisValue(m_y.RangeMax), yb = YAxisValue(m_y.RangeMin);
    for (const udtKurve &k : m_kurven) {
        if (!k.Visible)
            continue;
        f.DrawWidth = k.DrawWidth;
        f.DrawStyle = k.DrawStyle;
        // Works on pairs of neighbouring points, so a curve with a single point draws nothing.
        for (size_t j = 0; j + 1 < k.X.size(); ++j) {
            // Not caught here: the error reaches Zeichnen and ends the drawing, including later
            // curves and the caption.
            if (j + 1 >= k.Y.size())
                LaufzeitFehler(kxp::errIndexAusserhalb);
            const double x1 = k.X[j], x2 = k.X[j + 1], y1 = k.Y[j], y2 = k.Y[j + 1];
            // A segment with an end at zero or below is left out whole, not cut: of x values 0,
            // 10, 100 only the stretch from 10 to 100 appears.
            if (lx && (x1 <= 0 || x2 <= 0))
                continue;
            if (ly && (y1 <= 0 || y2 <= 0))
                continue;
            KurveZeichnen(XAxisValue(x1), YAxisValue(y1), XAxisValue(x2), YAxisValue(y2), xr, xl, yt, yb, k.Color);
        }
    }
}

void ctlKXPKurve::BeschriftungDrucken()
{
    kxp::clsBildflaeche &f = m_flaeche;
    // The font is set again because the range texts and tick values have switched boldness in
    // between.
    f.FontName = m_font.family();
    f.FontSize = m_fontSize;
    f.FontBold = m_font.bold();
    f.FontItalic = false;
    const double w = f.TextWidth(m_beschriftung);
    const double h = f.TextHeight(m_beschriftung);
    // Centred over the whole surface, margins included, not over the plot area.
    f.CurrentX = f.ScaleLeft() + (f.ScaleWidth() - w) / 2;
    f.CurrentY = f.ScaleTop() - (std::abs(m_yRandZuletzt) - h) / 4;
    f.Print(m_beschriftung);
}

void ctlKXPKurve::Zeichnen()
{
    kxp::clsBildflaeche &f = m_flaeche;
    try {
        f.BackColor = m_backColor;
        f.Cls();
        f.DrawWidth = 1;
        f.DrawStyle = 0;
        // Obstacles of the previous drawing would otherwise push the range texts away from places
        // that are free now.
        m_achsenLinien.clear();
        m_bereichsTexte.clear();
        // Text is measured and written in the chart's font from the start of every drawing.
        f.FontName = m_font.family();
        f.FontSize = m_fontSize;
        f.FontBold = m_font.bold();
        f.FontItalic = false;

        Grenzen gx, gy;
        const bool lx = m_x.Logarithm, ly = m_y.Logarithm;
        const auto nullDazwischen = [](const Grenzen &g) { return g.Lo <= 0 && 0 <= g.Hi; };

        if (lx && ly) {
            // Reached when an axis was switched to logarithmic while its range began at zero or
            // below. If the curves offer no usable range either, the drawing ends here with an
            // empty surface.
            if (m_x.RangeMin <= 0 && !AutoSetXRange())
                return;
            if (m_y.RangeMin <= 0 && !AutoSetYRange())
                return;
            LimitXLog(gx.Lo, gx.Hi);
            LimitYLog(gy.Lo, gy.Hi);
            Randbreite(m_x, gx);
            Randbreite(m_y, gy);
            // RaumFuerYWerte measures text, so it needs a coordinate system first; if it widens
            // the margin, the system is set a second time.
            Koordinaten(gx, gy);
            if (m_axisVisible && m_y.ValuesShow && RaumFuerYWerte(gx, gy))
                Koordinaten(gx, gy);
            if (m_axisVisible) {
                const double xl = Log10Snap(gx.Lo), xh = Log10Snap(gx.Hi);
                const double yl = Log10Snap(gy.Lo), yh = Log10Snap(gy.Hi);
                AchsenLinie(xl, yh, xl, yl);
                AchsenLinie(xl, yl, xh, yl);
                WertebereichX(yl, gy.Rand, gx.Hi);
                WertebereichY(xl, gx.Rand, gy.Hi);
                SkaliereXLog(gx.Lo, gx.Hi, yl, yh);
                SkaliereYLog(xl, xh, gy.Lo, gy.Hi);
            }
        } else if (lx) {
            if (m_x.RangeMin <= 0 && !AutoSetXRange())
                return;
            LimitXLog(gx.Lo, gx.Hi);
            Randbreite(m_x, gx);
            // The x limits and margin are ready by now; the y limits are set inside the search,
            // before its first trial.
            SchrittSuche(m_y, gx, gy);
            if (m_axisVisible) {
                const double xl = Log10Snap(gx.Lo), xh = Log10Snap(gx.Hi);
                AchsenLinie(xl, gy.Hi, xl, gy.Lo);
                // The x axis runs through y = 0 if the drawn range includes it and ValuesScale is
                // off, otherwise along the lower limit.
                const double yAchse = (nullDazwischen(gy) && !m_valuesScale) ? 0.0 : gy.Lo;
                AchsenLinie(xl, yAchse, xh, yAchse);
                WertebereichX(yAchse, gy.Rand, gx.Hi);
                WertebereichY(xl, gx.Rand, gy.Hi);
                SkaliereYLin(xl, gy.Lo, gy.Hi, gx.Rand);
                SkaliereXLog(gx.Lo, gx.Hi, gy.Lo, gy.Hi);
            }
        } else if (ly) {
            if (m_y.RangeMin <= 0 && !AutoSetYRange())
                return;
            LimitYLog(gy.Lo, gy.Hi);
            Randbreite(m_y, gy);
            SchrittSuche(m_x, gx, gy);
            if (m_axisVisible) {
                const double yl = Log10Snap(gy.Lo), yh = Log10Snap(gy.Hi);
                AchsenLinie(gx.Lo, yl, gx.Hi, yl);
                const double xAchse = (nullDazwischen(gx) && !m_valuesScale) ? 0.0 : gx.Lo;
                AchsenLinie(xAchse, yh, xAchse, yl);
                WertebereichY(xAchse, gx.Rand, gy.Hi);
                WertebereichX(yl, gy.Rand, gx.Hi);
                SkaliereYLog(gx.Lo, gx.Hi, gy.Lo, gy.Hi);
                SkaliereXLin(gx.Lo, gx.Hi, yl, gy.Rand);
            }
        } else {
            // The x search sets a coordinate system for both axes, so provisional y limits must
            // exist. The y search then replaces them with its own.
            LimitYLin(gy.Lo, gy.Hi);
            Randbreite(m_y, gy);
            SchrittSuche(m_x, gx, gy);
            SchrittSuche(m_y, gx, gy);
            if (m_axisVisible) {
                // A linear axis passes through zero of the other axis, or lies along its lower
                // limit with ValuesScale; with neither it is left out.
                // Both axis lines stand before the range texts, which keep clear of them.
                const bool yAchse = (nullDazwischen(gx) && !m_valuesScale) || m_valuesScale;
                const bool xAchse = (nullDazwischen(gy) && !m_valuesScale) || m_valuesScale;
                const double xY = m_valuesScale ? gx.Lo : 0.0, yX = m_valuesScale ? gy.Lo : 0.0;
                if (yAchse)
                    AchsenLinie(xY, gy.Hi, xY, gy.Lo);
                if (xAchse)
                    AchsenLinie(gx.Lo, yX, gx.Hi, yX);
                if (yAchse) {
                    WertebereichY(xY, gx.Rand, gy.Hi);
                    SkaliereYLin(xY, gy.Lo, gy.Hi, gx.Rand);
                }
                if (xAchse) {
                    WertebereichX(yX, gy.Rand, gx.Hi);
                    SkaliereXLin(gx.Lo, gx.Hi, yX, gy.Rand);
                }
            }
        }
        KurvenZeichnen();
        BeschriftungDrucken();
    } catch (...) {
        kxp::FehlerBox(Titel("Zeichnen"));
    }
}

// --- properties --------------------------------------------------------------------------------

void ctlKXPKurve::Geaendert(const char *name)
{
    // Sent even if the new value equals the old one. The names match the keys of ReadProperties
    // and WriteProperties.
    emit PropertyChanged(QLatin1String(name));
}

// The range is not checked here; Zeichnen replaces one that starts at zero or below.
void ctlKXPKurve::SetScalXLogarithm(bool v)
{
    m_x.Logarithm = v;
    Geaendert("ScalXLogarithm");
}

void ctlKXPKurve::SetScalyLogarithm(bool v)
{
    m_y.Logarithm = v;
    Geaendert("ScalYLogarithm");
}

void ctlKXPKurve::SetAutoRedraw(bool v)
{
    m_autoRedraw = v;
    Geaendert("AutoRedraw");
}

void ctlKXPKurve::SetBackColor(qint32 v)
{
    m_backColor = v;
    Geaendert("BackColor");
}

void ctlKXPKurve::SetBorderStyle(qint16 v)
{
    m_borderStyle = v;
    Geaendert("BorderStyle");
}

// The drawing takes family and boldness from this font, but the size from FontSize.
void ctlKXPKurve::SetFont(const QFont &v)
{
    m_font = v;
    Geaendert("Font");
}

void ctlKXPKurve::SetFontName(const QString &v)
{
    m_fontName = v;
    Geaendert("FontName");
}

void ctlKXPKurve::SetFontSize(float v)
{
    m_fontSize = v;
    Geaendert("FontSize");
}

void ctlKXPKurve::SetScaleMode(qint16 v)
{
    m_scaleMode = v;
    Geaendert("ScaleMode");
}

void ctlKXPKurve::SetScaleXValuesShow(bool v)
{
    m_x.ValuesShow = v;
    Geaendert("ScaleXValuesShow");
}

void ctlKXPKurve::SetScaleYValuesShow(bool v)
{
    m_y.ValuesShow = v;
    Geaendert("ScaleYValuesShow");
}

void ctlKXPKurve::SetXValuesLabel(const QString &v)
{
    m_x.ValuesLabel = v;
    Geaendert("XValuesLabel");
}

void ctlKXPKurve::SetYValuesLabel(const QString &v)
{
    m_y.ValuesLabel = v;
    Geaendert("YValuesLabel");
}

void ctlKXPKurve::SetRangeXShow(bool v)
{
    m_x.RangeShow = v;
    Geaendert("RangeXShow");
}

void ctlKXPKurve::SetRangeYShow(bool v)
{
    m_y.RangeShow = v;
    Geaendert("RangeYShow");
}

// Also moves the axis ends: with large ticks LimitLin extends the range to whole large units,
// without them it is used as it is.
void ctlKXPKurve::SetScaleXLargeShow(bool v)
{
    m_x.LargeShow = v;
    Geaendert("ScaleXLargeShow");
}

void ctlKXPKurve::SetScaleYLargeShow(bool v)
{
    m_y.LargeShow = v;
    Geaendert("ScaleYLargeShow");
}

// SetXScale turns this off when it accepts units; setting it to true hands the choice back to
// SchrittSuche.
void ctlKXPKurve::SetAutoScaleX(bool v)
{
    m_x.AutoScale = v;
    Geaendert("AutoScaleX");
}

void ctlKXPKurve::SetAutoScaleY(bool v)
{
    m_y.AutoScale = v;
    Geaendert("AutoScaleY");
}

void ctlKXPKurve::SetScaleXSmallShow(bool v)
{
    m_x.SmallShow = v;
    Geaendert("ScaleXSmallShow");
}

void ctlKXPKurve::SetScaleYSmallShow(bool v)
{
    m_y.SmallShow = v;
    Geaendert("ScaleYSmallShow");
}

void ctlKXPKurve::SetAxisVisible(bool v)
{
    m_axisVisible = v;
    Geaendert("AxisVisible");
}

void ctlKXPKurve::SetValuesScale(const QVariant &v)
{
    m_valuesScale = kxp::VariantZuBool(v);
    Geaendert("ValuesScale");
}

void ctlKXPKurve::SetAxisColor(qint32 v)
{
    m_axisColor = v;
    Geaendert("AxisColor");
}

void ctlKXPKurve::SetBeschriftung(const QString &v)
{
    m_beschriftung = v;
    Geaendert("Beschriftung");
}

// --- stored settings ---------------------------------------------------------------------------

void ctlKXPKurve::InitProperties()
{
    // The defaults here are repeated in ReadProperties and WriteProperties and must agree in all
    // three places.
    m_x.Logarithm = false;
    m_y.Logarithm = false;
    m_autoRedraw = false;
    m_backColor = 0xFFFFFF;
    m_borderStyle = 0;
    m_font = font(); // the container's font
    m_fontName.clear();
    m_fontSize = 8;
    m_scaleMode = 3;
    m_valuesScale = false;
    m_axisVisible = true;
    m_axisColor = 0;
    for (Achse *a : {&m_x, &m_y}) {
        a->RangeShow = false;
        a->LargeShow = a->SmallShow = a->ValuesShow = a->AutoScale = true;
        a->ValuesLabel.clear();
    }
    m_beschriftung.clear();
}

// Writes the fields directly, so no PropertyChanged is sent and nothing is redrawn. Ranges, tick
// units and curves are not among the stored settings.
void ctlKXPKurve::ReadProperties(const kxp::PropertyBag &bag)
{
    const auto b = [&bag](const char *name, bool standard) {
        return bag.ReadProperty(QLatin1String(name), standard).toBool();
    };
    const auto s = [&bag](const char *name) { return bag.ReadProperty(QLatin1String(name), QString()).toString(); };
    m_x.Logarithm = b("ScalXLogarithm", false);
    m_y.Logarithm = b("ScalYLogarithm", false);
    m_autoRedraw = b("AutoRedraw", false);
    m_backColor = bag.ReadProperty(QStringLiteral("BackColor"), 0xFFFFFF).toInt();
    m_borderStyle = qint16(bag.ReadProperty(QStringLiteral("BorderStyle"), 0).toInt());
    m_font = bag.ReadProperty(QStringLiteral("Font"), font()).value<QFont>();
    m_fontName = s("FontName");
    m_fontSize = bag.ReadProperty(QStringLiteral("FontSize"), 8.0f).toFloat();
    m_scaleMode = qint16(bag.ReadProperty(QStringLiteral("ScaleMode"), 3).toInt());
    m_valuesScale = kxp::VariantZuBool(bag.ReadProperty(QStringLiteral("ValuesScale"), false));
    m_axisVisible = b("AxisVisible", true);
    m_axisColor = bag.ReadProperty(QStringLiteral("AxisColor"), 0).toInt();
    m_x.RangeShow = b("RangeXShow", false);
    m_y.RangeShow = b("RangeYShow", false);
    m_x.LargeShow = b("ScaleXLargeShow", true);
    m_x.SmallShow = b("ScaleXSmallShow", true);
    m_y.LargeShow = b("ScaleYLargeShow", true);
    m_y.SmallShow = b("ScaleYSmallShow", true);
    m_x.ValuesShow = b("ScaleXValuesShow", true);
    m_y.ValuesShow = b("ScaleYValuesShow", true);
    m_x.AutoScale = b("AutoScaleX", true);
    m_y.AutoScale = b("AutoScaleY", true);
    m_x.ValuesLabel = s("XValuesLabel");
    m_y.ValuesLabel = s("YValuesLabel");
    m_beschriftung = s("Beschriftung");
}

void ctlKXPKurve::WriteProperties(kxp::PropertyBag &bag) const
{
    const auto w = [&bag](const char *name, const QVariant &wert, const QVariant &standard) {
        bag.WriteProperty(QLatin1String(name), wert, standard);
    };
    w("ScalXLogarithm", m_x.Logarithm, false);
    w("ScalYLogarithm", m_y.Logarithm, false);
    w("AutoRedraw", m_autoRedraw, false);
    w("BackColor", m_backColor, 0xFFFFFF);
    w("BorderStyle", m_borderStyle, 0);
    // The default is the widget's font at the time of saving, not a fixed value.
    w("Font", m_font, font());
    w("FontName", m_fontName, QString());
    w("FontSize", m_fontSize, 8.0f);
    w("ScaleMode", m_scaleMode, 3);
    w("ValuesScale", m_valuesScale, false);
    w("AxisVisible", m_axisVisible, true);
    w("AxisColor", m_axisColor, 0);
    w("RangeXShow", m_x.RangeShow, false);
    w("RangeYShow", m_y.RangeShow, false);
    w("ScaleXLargeShow", m_x.LargeShow, true);
    w("ScaleXSmallShow", m_x.SmallShow, true);
    w("ScaleYLargeShow", m_y.LargeShow, true);
    w("ScaleYSmallShow", m_y.SmallShow, true);
    w("ScaleXValuesShow", m_x.ValuesShow, true);
    w("ScaleYValuesShow", m_y.ValuesShow, true);
    w("AutoScaleX", m_x.AutoScale, true);
    w("AutoScaleY", m_y.AutoScale, true);
    w("XValuesLabel", m_x.ValuesLabel, QString());
    w("YValuesLabel", m_y.ValuesLabel, QString());
    w("Beschriftung", m_beschriftung, QString());
}

// --- widget ------------------------------------------------------------------------------------

void ctlKXPKurve::paintEvent(QPaintEvent *)
{
    // No drawing happens here, so a repaint costs one image copy and cannot raise an error box
    // from the chart.
    QPainter p(this);
    p.drawImage(0, 0, m_flaeche.Bild());
}

void ctlKXPKurve::resizeEvent(QResizeEvent *)
{
    m_flaeche.SetzeGroesse(size());
    Redraw();
}

void ctlKXPKurve::mouseReleaseEvent(QMouseEvent *event)
{
    // A button pressed on the chart but released outside it does not count as a click.
    if (rect().contains(event->position().toPoint()))
        emit MouseClick();
}

void ctlKXPKurve::mouseMoveEvent(QMouseEvent *)
{
    emit MouseMove();
}

// With a parent, Qt deletes the widget together with it; without one the caller owns it.
ctlKXPKurve *KXPCurvePlot4_Create(QWidget *parent)
{
    return new ctlKXPKurve(parent);
}
