#pragma once
// The curve chart control: named x/y curves on linear or base-10 logarithmic axes, with tick
// marks, decade grid lines, tick values, axis titles, range marks and a caption.
//
// The control draws only on Redraw and when it is resized; data and property changes alone never
// draw. It reports its run-time errors itself in a message box titled
// "Komponente QWKurve [<procedure>]" and calls nothing outside this library.
//
// Drawing coordinates: x to the right, y upward; on a logarithmic axis a value v is placed at
// Log10Snap(v). The drawing surface (Flaeche) can record what is drawn and take a fixed text
// measurement, so every routine below can be checked on its own.
#include "clsBildflaeche.h"
#include "modSteuerelement.h"
#include <QFont>
#include <QLineF>
#include <QRectF>
#include <QVariant>
#include <QWidget>
#include <vector>

#define KXPCURVEPLOT4_EXPORT __attribute__((visibility("default")))

// Published identity of the control and the dispatch identifiers of its members.
namespace KXPCurvePlot4 {
inline constexpr const char *ProgID = "KXPCurvePlot4.ctlKXPKurve";
inline constexpr const char *IID_ctlKXPKurve = "B552E765-30B3-433C-91BF-992D00E74100";
inline constexpr const char *CLSID_ctlKXPKurve = "EE21C22D-B96A-4CAB-8885-21F300D89CD3";
inline constexpr const char *DIID_ctlKXPKurveEvents = "B646DE2A-6406-457D-944E-1E1B58D2D41E";
enum DispId : quint32 {
    DISPID_AddKurve = 0x60030021,
    DISPID_DeleteKurve = 0x60030022,
    DISPID_ChangeKurve = 0x60030023,
    DISPID_FormatKurve = 0x60030024,
    DISPID_Redraw = 0x60030025,
    DISPID_Reset = 0x60030026,
    DISPID_ShowKurve = 0x60030031,
    DISPID_AutoSetXRange = 0x6003003B,
    DISPID_AutoSetYRange = 0x6003003C,
    DISPID_SetXRange = 0x6003003D,
    DISPID_SetYRange = 0x6003003E,
    DISPID_GetXRangeMin = 0x68030020,
    DISPID_GetXRangeMax = 0x6803001F,
    DISPID_GetYRangeMin = 0x6803001E,
    DISPID_GetYRangeMax = 0x6803001D,
    DISPID_SetXScale = 0x60030043,
    DISPID_SetYScale = 0x60030044,
    DISPID_GetXScaleLarge = 0x6803001C,
    DISPID_GetXScaleSmall = 0x6803001B,
    DISPID_GetYScaleLarge = 0x6803001A,
    DISPID_GetYScaleSmall = 0x68030019,
    DISPID_ScalXLogarithm = 0x68030018,
    DISPID_ScalyLogarithm = 0x68030017,
    DISPID_AutoRedraw = 0x68030016,
    DISPID_BackColor = 0x68030015,
    DISPID_BorderStyle = 0x68030014,
    DISPID_Font = 0x68030013,
    DISPID_FontName = 0x68030012,
    DISPID_FontSize = 0x68030011,
    DISPID_ScaleMode = 0x68030010,
    DISPID_ScaleXValuesShow = 0x6803000F,
    DISPID_ScaleYValuesShow = 0x6803000E,
    DISPID_XValuesLabel = 0x6803000D,
    DISPID_YValuesLabel = 0x6803000C,
    DISPID_RangeXShow = 0x6803000B,
    DISPID_RangeYShow = 0x6803000A,
    DISPID_ScaleXLargeShow = 0x68030009,
    DISPID_ScaleYLargeShow = 0x68030008,
    DISPID_AutoScaleX = 0x68030007,
    DISPID_AutoScaleY = 0x68030006,
    DISPID_ScaleXSmallShow = 0x68030005,
    DISPID_ScaleYSmallShow = 0x68030004,
    DISPID_AxisVisible = 0x68030003,
    DISPID_ValuesScale = 0x68030002,
    DISPID_AxisColor = 0x68030001,
    DISPID_Beschriftung = 0x68030000,
    DISPID_MouseClick = 1,
    DISPID_MouseMove = 2,
};
} // namespace KXPCurvePlot4

class KXPCURVEPLOT4_EXPORT ctlKXPKurve : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool ScalXLogarithm READ ScalXLogarithm WRITE SetScalXLogarithm)
    Q_PROPERTY(bool ScalyLogarithm READ ScalyLogarithm WRITE SetScalyLogarithm)
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(qint16 ScaleMode READ ScaleMode WRITE SetScaleMode)
    Q_PROPERTY(bool ScaleXValuesShow READ ScaleXValuesShow WRITE SetScaleXValuesShow)
    Q_PROPERTY(bool ScaleYValuesShow READ ScaleYValuesShow WRITE SetScaleYValuesShow)
    Q_PROPERTY(QString XValuesLabel READ XValuesLabel WRITE SetXValuesLabel)
    Q_PROPERTY(QString YValuesLabel READ YValuesLabel WRITE SetYValuesLabel)
    Q_PROPERTY(bool RangeXShow READ RangeXShow WRITE SetRangeXShow)
    Q_PROPERTY(bool RangeYShow READ RangeYShow WRITE SetRangeYShow)
    Q_PROPERTY(bool ScaleXLargeShow READ ScaleXLargeShow WRITE SetScaleXLargeShow)
    Q_PROPERTY(bool ScaleYLargeShow READ ScaleYLargeShow WRITE SetScaleYLargeShow)
    Q_PROPERTY(bool AutoScaleX READ AutoScaleX WRITE SetAutoScaleX)
    Q_PROPERTY(bool AutoScaleY READ AutoScaleY WRITE SetAutoScaleY)
    Q_PROPERTY(bool ScaleXSmallShow READ ScaleXSmallShow WRITE SetScaleXSmallShow)
    Q_PROPERTY(bool ScaleYSmallShow READ ScaleYSmallShow WRITE SetScaleYSmallShow)
    Q_PROPERTY(bool AxisVisible READ AxisVisible WRITE SetAxisVisible)
    Q_PROPERTY(QVariant ValuesScale READ ValuesScale WRITE SetValuesScale)
    Q_PROPERTY(qint32 AxisColor READ AxisColor WRITE SetAxisColor)
    Q_PROPERTY(QString Beschriftung READ Beschriftung WRITE SetBeschriftung)

public:
    // One curve: its points are (X[i], Y[i]) for every index of X.
    struct udtKurve {
        std::vector<double> X;
        std::vector<double> Y;
        QString Name;
        qint32 Color = 255;
        qint16 DrawStyle = 0;
        qint16 DrawWidth = 1;
        bool Visible = true;
    };

    explicit ctlKXPKurve(QWidget *parent = nullptr);
    ~ctlKXPKurve() override;

    // --- published members, in their published order ---
    // Adds a curve of copies of the arrays (red, solid, width 1, visible) and returns its index;
    // -1 when the name is in use or an array is empty.
    Q_INVOKABLE qint16 AddKurve(const QString &strName, const std::vector<double> &adblXValues,
                                const std::vector<double> &adblYValues);
    Q_INVOKABLE qint16 DeleteKurve(const QString &strName);
    Q_INVOKABLE qint16 ChangeKurve(const QString &strName, const std::vector<double> &adblXValues,
                                   const std::vector<double> &adblYValues);
    Q_INVOKABLE qint16 FormatKurve(const QString &strName, qint32 lngColor, qint16 intDrawstyle, qint16 intDrawwidth);
    Q_INVOKABLE void Redraw();
    Q_INVOKABLE void Reset();
    Q_INVOKABLE qint16 ShowKurve(const QString &strName, bool blnShow);
    Q_INVOKABLE bool AutoSetXRange();
    Q_INVOKABLE bool AutoSetYRange();
    Q_INVOKABLE bool SetXRange(double vNewValueXMin, double vNewValueXMax);
    Q_INVOKABLE bool SetYRange(double vNewValueYMin, double vNewValueYMax);
    double GetXRangeMin() const { return m_x.RangeMin; }
    double GetXRangeMax() const { return m_x.RangeMax; }
    double GetYRangeMin() const { return m_y.RangeMin; }
    double GetYRangeMax() const { return m_y.RangeMax; }
    Q_INVOKABLE qint16 SetXScale(double vNewValueXLarge, double vNewValueXSmall);
    Q_INVOKABLE qint16 SetYScale(double vNewValueYLarge, double vNewValueYSmall);
    double GetXScaleLarge() const { return m_x.ScaleLarge; }
    double GetXScaleSmall() const { return m_x.ScaleSmall; }
    double GetYScaleLarge() const { return m_y.ScaleLarge; }
    double GetYScaleSmall() const { return m_y.ScaleSmall; }

    // Properties: every put stores the value and announces it with PropertyChanged; none draws.
    bool ScalXLogarithm() const { return m_x.Logarithm; }
    void SetScalXLogarithm(bool v);
    bool ScalyLogarithm() const { return m_y.Logarithm; }
    void SetScalyLogarithm(bool v);
    bool AutoRedraw() const { return m_autoRedraw; }
    void SetAutoRedraw(bool v);
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 v);
    qint16 BorderStyle() const { return m_borderStyle; }
    void SetBorderStyle(qint16 v);
    QFont Font() const { return m_font; }
    void SetFont(const QFont &v);
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &v);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float v);
    qint16 ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(qint16 v);
    bool ScaleXValuesShow() const { return m_x.ValuesShow; }
    void SetScaleXValuesShow(bool v);
    bool ScaleYValuesShow() const { return m_y.ValuesShow; }
    void SetScaleYValuesShow(bool v);
    QString XValuesLabel() const { return m_x.ValuesLabel; }
    void SetXValuesLabel(const QString &v);
    QString YValuesLabel() const { return m_y.ValuesLabel; }
    void SetYValuesLabel(const QString &v);
    bool RangeXShow() const { return m_x.RangeShow; }
    void SetRangeXShow(bool v);
    bool RangeYShow() const { return m_y.RangeShow; }
    void SetRangeYShow(bool v);
    bool ScaleXLargeShow() const { return m_x.LargeShow; }
    void SetScaleXLargeShow(bool v);
    bool ScaleYLargeShow() const { return m_y.LargeShow; }
    void SetScaleYLargeShow(bool v);
    bool AutoScaleX() const { return m_x.AutoScale; }
    void SetAutoScaleX(bool v);
    bool AutoScaleY() const { return m_y.AutoScale; }
    void SetAutoScaleY(bool v);
    bool ScaleXSmallShow() const { return m_x.SmallShow; }
    void SetScaleXSmallShow(bool v);
    bool ScaleYSmallShow() const { return m_y.SmallShow; }
    void SetScaleYSmallShow(bool v);
    bool AxisVisible() const { return m_axisVisible; }
    void SetAxisVisible(bool v);
    // Holds a Boolean; a put converts the variant and fails with type mismatch (13) when it cannot.
    QVariant ValuesScale() const { return QVariant(m_valuesScale); }
    void SetValuesScale(const QVariant &v);
    qint32 AxisColor() const { return m_axisColor; }
    void SetAxisColor(qint32 v);
    QString Beschriftung() const { return m_beschriftung; }
    void SetBeschriftung(const QString &v);

    // --- stored settings: the 25 properties under their bag names, in their order ---
    void InitProperties();
    void ReadProperties(const kxp::PropertyBag &bag);
    void WriteProperties(kxp::PropertyBag &bag) const;

    // --- state for the host and for tests ---
    qint16 AnzahlKurven() const { return qint16(m_kurven.size()); }
    const udtKurve &Kurve(int index) const { return m_kurven.at(size_t(index)); }
    // The drawing surface (the picture box of the chart).
    kxp::clsBildflaeche &Flaeche() { return m_flaeche; }
    const kxp::clsBildflaeche &Flaeche() const { return m_flaeche; }

    // --- internal routines of the drawing, reachable for tests ---
    qint16 FindKurve(const QString &strName) const;
    bool AutoSetXScale(qint16 intFaktor);
    bool AutoSetYScale(qint16 intFaktor);
    static double SmallScal(double large, double textSize);
    static double Log10Snap(double x);
    static double RoundOut(double x);
    static double RoundDown(double x);
    double XAxisValue(double x) const;
    double YAxisValue(double y) const;
    // Text of a tick or range value: a blank before a value that is not negative, the locale's
    // decimal separator; the plain text drops the blank.
    static QString WertText(double v);
    static QString WertTextSchlicht(double v);
    void LimitXLog(double &lo, double &hi);
    void LimitXLin(double &lo, double &hi);
    void LimitYLog(double &lo, double &hi);
    void LimitYLin(double &lo, double &hi);
    void WertebereichX(double y0, double m, double b);
    void WertebereichY(double x0, double m, double b);
    void SkaliereXLin(double a, double b, double y0, double m);
    void SkaliereYLin(double x0, double a, double b, double m);
    void SkaliereXLog(double a, double b, double y1, double y2);
    void SkaliereYLog(double x1, double x2, double a, double b);
    void KurveZeichnen(double x1, double y1, double x2, double y2, double xr, double xl, double yt, double yb,
                       qint32 lngColor);
    // Cuts the segment P-Q to the window (borders included). False when nothing of it with a
    // length lies in the window; a segment with both ends inside is kept as it is.
    static bool StreckeKappen(double &px, double &py, double &qx, double &qy, double xr, double xl, double yt,
                              double yb);

signals:
    void MouseClick();
    void MouseMove();
    // A property was put; the argument is its bag name.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    // The settings of one axis; the routines that work the same on x and y take one of these.
    struct Achse {
        bool IstX = true;
        double RangeMin = 0.01, RangeMax = 1000;
        double ScaleSmall = 10, ScaleLarge = 100;
        bool Logarithm = false;
        bool AutoScale = true;
        bool LargeShow = true, SmallShow = true, ValuesShow = true;
        bool RangeShow = false;
        QString ValuesLabel;
    };
    struct Grenzen {
        double Lo = 0, Hi = 0, Rand = 0;
    };

    void Zeichnen();
    bool AutoSetRange(Achse &a);
    bool SetRange(Achse &a, double vMin, double vMax);
    bool AutoSetScale(Achse &a, qint16 intFaktor, const char *proc);
    qint16 SetScale(Achse &a, double L, double S);
    double TextMassFuerTicks(const Achse &a) const;
    double AxisValue(const Achse &a, double v) const;
    void LimitLog(const Achse &a, double &lo, double &hi);
    void LimitLin(const Achse &a, double &lo, double &hi);
    void SkaliereLin(const Achse &a, double a0, double b0, double achse, double m);
    void SkaliereLog(const Achse &a, double lo, double hi, double g1, double g2);
    bool NullLabelAuslassen(const Achse &a) const;
    void Koordinaten(const Grenzen &x, const Grenzen &y);
    // Widens the x margins of a log-log drawing where the widest tick value of the y axis would
    // reach past the surface's left edge (the margins are otherwise 10 % of the span); true when
    // it did, and the coordinates must be set again.
    bool RaumFuerYWerte(Grenzen &gx, const Grenzen &gy) const;
    void Randbreite(const Achse &a, Grenzen &g) const;
    void SchrittSuche(Achse &a, Grenzen &gx, Grenzen &gy);
    void AchsenLinie(double x1, double y1, double x2, double y2);
    // Writes a range text at the first of the top-left corners that keeps its box clear of the
    // visible curves, the axis lines and the range texts written before it; none clear, the first.
    void BereichsText(const QString &t, const std::vector<QPointF> &ecken);
    bool BereichFrei(const QRectF &box) const;
    void KurvenZeichnen();
    void BeschriftungDrucken();
    void Geaendert(const char *name);

    std::vector<udtKurve> m_kurven;
    // Of the drawing under way: the axis lines and the boxes of the range texts (axis units).
    std::vector<QLineF> m_achsenLinien;
    std::vector<QRectF> m_bereichsTexte;
    Achse m_x, m_y;
    bool m_autoRedraw = false;
    qint32 m_backColor = 0xFFFFFF;
    qint16 m_borderStyle = 0;
    QFont m_font;
    QString m_fontName;
    float m_fontSize = 8;
    qint16 m_scaleMode = 3;
    bool m_axisVisible = true;
    bool m_valuesScale = false;
    qint32 m_axisColor = 0;
    QString m_beschriftung;
    // Margin of the last coordinate system set (for the caption).
    double m_yRandZuletzt = 0;
    kxp::clsBildflaeche m_flaeche;
};

// Factory for the host: a new chart control on the given parent window.
extern "C" KXPCURVEPLOT4_EXPORT ctlKXPKurve *KXPCurvePlot4_Create(QWidget *parent);
