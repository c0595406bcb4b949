#include "ctlKXPZeiger.h"
#include "Fehler.h"
#include <QPainter>
#include <cmath>
#include <limits>

namespace {
// Pi as the diagram's arrow heads and right angles use it.
constexpr double kPi = 3.14159265358979;
} // namespace

ctlKXPZeiger::ctlKXPZeiger(QWidget *parent) : QWidget(parent), m_flaeche(QSize(1, 1))
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_r = 1;
    Reset();
    InitProperties();
}

ctlKXPZeiger::~ctlKXPZeiger()
{
    Reset();
}

qint16 ctlKXPZeiger::ZeigerIndex(const QString &strName) const
{
    for (size_t i = 0; i < m_zeiger.size(); ++i)
        if (m_zeiger[i].Name.compare(strName, Qt::CaseSensitive) == 0)
            return qint16(i);
    return -1;
}

qint16 ctlKXPZeiger::AddZeiger(const QString &strName, double dblL, double dblPhi)
{
    if (m_zeiger.size() >= size_t(std::numeric_limits<qint16>::max()))
        kxp::LaufzeitFehler(kxp::errUeberlauf);
    Zeiger z;
    z.Name = strName;
    z.Laenge = dblL;
    z.Winkel = dblPhi;
    m_zeiger.push_back(std::move(z));
    return qint16(m_zeiger.size() - 1);
}

qint16 ctlKXPZeiger::DeleteZeiger(const QString &strName)
{
    const qint16 i = ZeigerIndex(strName);
    if (i >= 0)
        m_zeiger.erase(m_zeiger.begin() + i);
    return i;
}

qint16 ctlKXPZeiger::EditZeiger(const QString &strName, double dblL, double dblPhi)
{
    const qint16 i = ZeigerIndex(strName);
    if (i >= 0) {
        m_zeiger[size_t(i)].Laenge = dblL;
        m_zeiger[size_t(i)].Winkel = dblPhi;
    }
    return i;
}

qint16 ctlKXPZeiger::FormatZeiger(const QString &strName, qint32 lngColor, qint16 intDrawstyle, qint16 intDrawwidth)
{
    const qint16 i = ZeigerIndex(strName);
    if (i >= 0) {
        Zeiger &z = m_zeiger[size_t(i)];
        z.Farbe = lngColor;
        z.DrawStyle = intDrawstyle;
        z.DrawWidth = intDrawwidth;
    }
    return i;
}

qint16 ctlKXPZeiger::ShowZeiger(const QString &strName, bool blnShow)
{
    const qint16 i = ZeigerIndex(strName);
    if (i >= 0)
        m_zeiger[size_t(i)].Visible = blnShow;
    return i;
}

bool ctlKXPZeiger::Rotate(const QString &strName, double dblPhi)
{
    if (strName.isEmpty()) {
        for (Zeiger &z : m_zeiger)
            z.Winkel += dblPhi;
    } else {
        const qint16 i = ZeigerIndex(strName);
        if (i < 0)
            return false;
        m_zeiger[size_t(i)].Winkel += dblPhi;
    }
    Redraw();
    return true;
}

bool ctlKXPZeiger::AutosetR()
{
    double r = 0;
    for (const Zeiger &z : m_zeiger)
        if (z.Laenge > r)
            r = z.Laenge;
    if (!(r > 0)) {
        m_r = 1;
        return false;
    }
    m_r = r;
    return true;
}

bool ctlKXPZeiger::PolarInKartesisch(double dblL, double dblPhi, double &dblRe, double &dblIm)
{
    const double re = dblL * std::cos(dblPhi);
    const double im = dblL * std::sin(dblPhi);
    if (!std::isfinite(re) || !std::isfinite(im))
        kxp::LaufzeitFehler(std::isnan(re) || std::isnan(im) ? kxp::errUngueltigerAufruf : kxp::errUeberlauf);
    dblRe = re;
    dblIm = im;
    return true;
}

bool ctlKXPZeiger::KartesischInPolar(double dblRe, double dblIm, double &dblL, double &dblPhi)
{
    try {
        const double summe = kxp::Endlich(dblRe * dblRe + dblIm * dblIm);
        dblL = summe == 0 ? 0 : std::sqrt(summe);
        if (dblRe == 0)
            dblPhi = dblIm >= 0 ? kPi / 2 : -kPi / 2;
        else
            dblPhi = std::atan2(dblIm, dblRe); // the full angle, also for a negative real part
        return true;
    } catch (...) {
        kxp::FehlerBox(QStringLiteral("Komponenete QWZeiger [KatesischInPolar]"));
        return false;
    }
}

void ctlKXPZeiger::Redraw()
{
    if (m_flaeche.Groesse() != size())
        m_flaeche.SetzeGroesse(size());
    Zeichnen();
    update();
}

void ctlKXPZeiger::Reset()
{
    m_zeiger.clear();
}

void ctlKXPZeiger::Zeichnen()
{
    kxp::clsBildflaeche &f = m_flaeche;
    try {
        f.BackColor = m_backColor;
        f.Cls();
        const double R = m_r;
        // Keep the circles round: the longer side of the surface gets the extra range.
        const double W = f.Groesse().width(), H = f.Groesse().height();
        double a = 0, b = 0;
        if (W > H)
            a = 2 * R * (W - H) / H;
        else
            b = 2 * R * (H - W) / W;
        f.Scale(-(R + a / 2) * 1.1, (R + b / 2) * 1.1, (R + a / 2) * 1.1, -(R + b / 2) * 1.1);

        f.FontName = m_font.family();
        f.FontSize = m_font.pointSizeF() > 0 ? m_font.pointSizeF() : m_fontSize;
        f.FontBold = m_font.bold();
        f.FontItalic = false;
        f.CurrentX = -f.TextWidth(m_beschriftung) / 2;
        f.CurrentY = f.ScaleTop();
        f.Print(m_beschriftung);

        if (m_axis) {
            f.DrawWidth = 1;
            f.DrawStyle = 0;
            f.Line(0, R, 0, -R, m_axisColor);
            f.Line(R, 0, -R, 0, m_axisColor);
        }

        for (const Zeiger &z : m_zeiger) {
            if (!z.Visible)
                continue;
            double x = 0, y = 0;
            PolarInKartesisch(z.Laenge, z.Winkel, x, y);
            f.DrawWidth = z.DrawWidth;
            f.DrawStyle = z.DrawStyle;
            f.Line(0, 0, x, y, z.Farbe);
            if (z.Laenge != 0 && m_arrow) {
                // The head is 0.05 R long and about R * pi / 180 wide on each side, whatever the
                // phasor's length.
                f.DrawStyle = 0;
                const double d = (R / z.Laenge) * kPi / 180;
                const double s = z.Laenge - 0.05 * R;
                for (double winkel : {z.Winkel + d, z.Winkel - d}) {
                    double sx = 0, sy = 0;
                    PolarInKartesisch(s, winkel, sx, sy);
                    f.Line(x, y, sx, sy, z.Farbe);
                }
            }
        }

        f.FillStyle = 0;
        f.FillColor = 0xFFFFFF;
        f.DrawWidth = 1;
        f.DrawStyle = 0;
        f.Circle(0, 0, R / 40, 0);

        if (m_circles) {
            f.DrawWidth = 1;
            f.DrawStyle = 2;
            f.FillStyle = 1;
            for (const Zeiger &z : m_zeiger)
                f.Circle(0, 0, z.Laenge, m_circleColor);
        }
    } catch (...) {
        kxp::FehlerBox(QStringLiteral("UKomponente QWZeiger [Zeichnen]"));
    }
}

// --- properties --------------------------------------------------------------------------------

void ctlKXPZeiger::Geaendert(const char *name)
{
    emit PropertyChanged(QLatin1String(name));
}

void ctlKXPZeiger::SetAutoRedraw(bool v)
{
    m_autoRedraw = v;
    Geaendert("AutoRedraw");
}

void ctlKXPZeiger::SetBackColor(qint32 v)
{
    m_backColor = v;
    Geaendert("BackColor");
}

void ctlKXPZeiger::SetBorderStyle(qint16 v)
{
    m_borderStyle = v;
    Geaendert("BorderStyle");
}

void ctlKXPZeiger::SetFont(const QFont &v)
{
    m_font = v;
    Geaendert("Font");
}

void ctlKXPZeiger::SetFontName(const QString &v)
{
    m_fontName = v;
    Geaendert("FontName");
}

void ctlKXPZeiger::SetBeschriftung(const QString &v)
{
    m_beschriftung = v;
    Geaendert("Beschriftung");
}

void ctlKXPZeiger::SetFontSize(float v)
{
    m_fontSize = v;
    Geaendert("FontSize");
}

void ctlKXPZeiger::SetScaleMode(qint16 v)
{
    m_scaleMode = v;
    Geaendert("ScaleMode");
}

void ctlKXPZeiger::SetCircles(bool v)
{
    m_circles = v;
    Geaendert("Circles");
}

void ctlKXPZeiger::SetCircleColor(qint32 v)
{
    m_circleColor = v;
    Geaendert("CircleColor");
}

void ctlKXPZeiger::SetAxis(bool v)
{
    m_axis = v;
    Geaendert("Axis");
}

void ctlKXPZeiger::SetAxisColor(qint32 v)
{
    m_axisColor = v;
    Geaendert("AxisColor");
}

void ctlKXPZeiger::SetArrow(bool v)
{
    m_arrow = v;
    Geaendert("Arrow");
}

// --- stored settings ---------------------------------------------------------------------------

void ctlKXPZeiger::InitProperties()
{
    m_arrow = true;
    m_autoRedraw = true;
    m_backColor = 0xFFFFFF;
    m_borderStyle = 0;
    m_font = font(); // the container's font
    m_fontName.clear();
    m_fontSize = 12;
    m_scaleMode = 3;
    m_circleColor = 0xFF00;
    m_circles = false;
    m_axis = false;
    m_axisColor = 0;
    m_beschriftung.clear();
}

void ctlKXPZeiger::ReadProperties(const kxp::PropertyBag &bag)
{
    const auto lies = [&bag](const char *name, const QVariant &standard) {
        return bag.ReadProperty(QLatin1String(name), standard);
    };
    m_arrow = lies("Arrow", true).toBool();
    m_autoRedraw = lies("AutoRedraw", true).toBool();
    m_backColor = lies("BackColor", 0xFFFFFF).toInt();
    m_borderStyle = qint16(lies("BorderStyle", 0).toInt());
    m_font = lies("Font", font()).value<QFont>();
    m_fontName = lies("FontName", QString()).toString();
    m_fontSize = lies("FontSize", 12.0f).toFloat();
    m_scaleMode = qint16(lies("ScaleMode", 3).toInt());
    m_circleColor = lies("CircleColor", 0xFF00).toInt();
    m_circles = lies("Circles", false).toBool();
    m_axis = lies("Axis", false).toBool();
    m_axisColor = lies("AxisColor", 0).toInt();
    m_beschriftung = lies("Beschriftung", QString()).toString();
}

void ctlKXPZeiger::WriteProperties(kxp::PropertyBag &bag) const
{
    const auto w = [&bag](const char *name, const QVariant &wert, const QVariant &standard) {
        bag.WriteProperty(QLatin1String(name), wert, standard);
    };
    w("Arrow", m_arrow, true);
    w("AutoRedraw", m_autoRedraw, true);
    w("BackColor", m_backColor, 0xFFFFFF);
    w("BorderStyle", m_borderStyle, 0);
    w("Font", m_font, font());
    w("FontName", m_fontName, QString());
    w("FontSize", m_fontSize, 12.0f);
    w("ScaleMode", m_scaleMode, 3);
    w("CircleColor", m_circleColor, 0xFF00);
    w("Circles", m_circles, false);
    w("Axis", m_axis, false);
    w("AxisColor", m_axisColor, 0);
    w("Beschriftung", m_beschriftung, QString());
}

// --- widget ------------------------------------------------------------------------------------

void ctlKXPZeiger::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, m_flaeche.Bild());
}

void ctlKXPZeiger::resizeEvent(QResizeEvent *)
{
    m_flaeche.SetzeGroesse(size());
    Redraw();
}

ctlKXPZeiger *KXPPhasorPlot4_Create(QWidget *parent)
{
    return new ctlKXPZeiger(parent);
}
