#pragma once
// The phasor diagram control: named phasors drawn from the centre of a round diagram by length
// and angle, with arrow heads, axes, a dotted circle per phasor length and a title line.
//
// The phasors live only in the instance. Only Redraw, Rotate and a resize draw; property puts
// never do. Errors of the drawing and of KartesischInPolar are shown in a message box of the
// control; the other members pass their errors (overflow of the count) to the caller.
#include "clsBildflaeche.h"
#include "modSteuerelement.h"
#include <QFont>
#include <QWidget>
#include <vector>

#define KXPPHASORPLOT4_EXPORT __attribute__((visibility("default")))

// Published identity of the control and the dispatch identifiers of its members.
namespace KXPPhasorPlot4 {
inline constexpr const char *ProgID = "KXPPhasorPlot4.ctlKXPZeiger";
inline constexpr const char *IID_ctlKXPZeiger = "49B8E179-FB10-4690-AEA3-BCF208A25C58";
inline constexpr const char *CLSID_ctlKXPZeiger = "20932052-22D1-4123-9B93-9129BB759307";
inline constexpr const char *DIID_ctlKXPZeigerEvents = "92F0FC9D-2AD8-4B78-9F22-625A405339E2";
enum DispId : quint32 {
    DISPID_AddZeiger = 0x6003000D,
    DISPID_DeleteZeiger = 0x6003000E,
    DISPID_EditZeiger = 0x6003000F,
    DISPID_FormatZeiger = 0x60030010,
    DISPID_ShowZeiger = 0x60030011,
    DISPID_Rotate = 0x60030012,
    DISPID_RDiagramm = 0x6803000C,
    DISPID_AutosetR = 0x60030013,
    DISPID_PolarInKartesisch = 0x60030014,
    DISPID_KartesischInPolar = 0x60030015,
    DISPID_Redraw = 0x60030016,
    DISPID_Reset = 0x60030017,
    DISPID_AutoRedraw = 0x6803000B,
    DISPID_BackColor = 0x6803000A,
    DISPID_BorderStyle = 0x68030009,
    DISPID_Font = 0xFFFFFE00,
    DISPID_FontName = 0x68030008,
    DISPID_Beschriftung = 0x68030007,
    DISPID_FontSize = 0x68030006,
    DISPID_ScaleMode = 0x68030005,
    DISPID_Circles = 0x68030004,
    DISPID_CircleColor = 0x68030003,
    DISPID_Axis = 0x68030002,
    DISPID_AxisColor = 0x68030001,
    DISPID_Arrow = 0x68030000,
};
} // namespace KXPPhasorPlot4

class KXPPHASORPLOT4_EXPORT ctlKXPZeiger : public QWidget {
    Q_OBJECT
    Q_PROPERTY(double RDiagramm READ RDiagramm WRITE SetRDiagramm)
    Q_PROPERTY(bool AutoRedraw READ AutoRedraw WRITE SetAutoRedraw)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(qint16 BorderStyle READ BorderStyle WRITE SetBorderStyle)
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(QString Beschriftung READ Beschriftung WRITE SetBeschriftung)
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(qint16 ScaleMode READ ScaleMode WRITE SetScaleMode)
    Q_PROPERTY(bool Circles READ Circles WRITE SetCircles)
    Q_PROPERTY(qint32 CircleColor READ CircleColor WRITE SetCircleColor)
    Q_PROPERTY(bool Axis READ Axis WRITE SetAxis)
    Q_PROPERTY(qint32 AxisColor READ AxisColor WRITE SetAxisColor)
    Q_PROPERTY(bool Arrow READ Arrow WRITE SetArrow)

public:
    // One phasor; the angle is in radians, counter-clockwise from the positive x axis.
    struct Zeiger {
        double Laenge = 0;
        double Winkel = 0;
        QString Name;
        qint32 Farbe = 255;
        qint16 DrawStyle = 0; // 0 solid, 2 dotted
        qint16 DrawWidth = 1;
        bool Visible = true;
    };

    explicit ctlKXPZeiger(QWidget *parent = nullptr);
    ~ctlKXPZeiger() override;

    // --- published members, in their published order ---
    // Appends a phasor (names are not checked; the first of equal names is the one found).
    Q_INVOKABLE qint16 AddZeiger(const QString &strName, double dblL, double dblPhi);
    Q_INVOKABLE qint16 DeleteZeiger(const QString &strName);
    Q_INVOKABLE qint16 EditZeiger(const QString &strName, double dblL, double dblPhi);
    Q_INVOKABLE qint16 FormatZeiger(const QString &strName, qint32 lngColor, qint16 intDrawstyle, qint16 intDrawwidth);
    Q_INVOKABLE qint16 ShowZeiger(const QString &strName, bool blnShow);
    // Adds dblPhi to the angle of the named phasor (every phasor for an empty name) and redraws;
    // False without drawing when the name is unknown.
    Q_INVOKABLE bool Rotate(const QString &strName, double dblPhi);
    double RDiagramm() const { return m_r; }
    void SetRDiagramm(double v) { m_r = v; }
    // The radius becomes the largest phasor length (visible or not); 1 and False when none is > 0.
    Q_INVOKABLE bool AutosetR();
    Q_INVOKABLE bool PolarInKartesisch(double dblL, double dblPhi, double &dblRe, double &dblIm);
    Q_INVOKABLE bool KartesischInPolar(double dblRe, double dblIm, double &dblL, double &dblPhi);
    Q_INVOKABLE void Redraw();
    Q_INVOKABLE void Reset();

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
    QString Beschriftung() const { return m_beschriftung; }
    void SetBeschriftung(const QString &v);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float v);
    qint16 ScaleMode() const { return m_scaleMode; }
    void SetScaleMode(qint16 v);
    bool Circles() const { return m_circles; }
    void SetCircles(bool v);
    qint32 CircleColor() const { return m_circleColor; }
    void SetCircleColor(qint32 v);
    bool Axis() const { return m_axis; }
    void SetAxis(bool v);
    qint32 AxisColor() const { return m_axisColor; }
    void SetAxisColor(qint32 v);
    bool Arrow() const { return m_arrow; }
    void SetArrow(bool v);

    // --- stored settings: the 13 properties under their names, in their order ---
    void InitProperties();
    void ReadProperties(const kxp::PropertyBag &bag);
    void WriteProperties(kxp::PropertyBag &bag) const;

    // --- state for the host and for tests ---
    qint16 Anzahl() const { return qint16(m_zeiger.size()); }
    const Zeiger &ZeigerAt(int index) const { return m_zeiger.at(size_t(index)); }
    qint16 ZeigerIndex(const QString &strName) const;
    kxp::clsBildflaeche &Flaeche() { return m_flaeche; }
    const kxp::clsBildflaeche &Flaeche() const { return m_flaeche; }

signals:
    // A property was put; the argument is its stored name.
    void PropertyChanged(const QString &name);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void Zeichnen();
    void Geaendert(const char *name);

    std::vector<Zeiger> m_zeiger;
    double m_r = 1;
    bool m_arrow = true;
    bool m_autoRedraw = true;
    qint32 m_backColor = 0xFFFFFF;
    qint16 m_borderStyle = 0;
    QFont m_font;
    QString m_fontName;
    float m_fontSize = 12;
    qint16 m_scaleMode = 3;
    qint32 m_circleColor = 0xFF00;
    bool m_circles = false;
    bool m_axis = false;
    qint32 m_axisColor = 0;
    QString m_beschriftung;
    kxp::clsBildflaeche m_flaeche;
};

// Factory for the host: a new phasor diagram on the given parent window.
extern "C" KXPPHASORPLOT4_EXPORT ctlKXPZeiger *KXPPhasorPlot4_Create(QWidget *parent);
