#pragma once
// Quantity display label: shows one value in four labels side by side (integer part, decimal
// separator, decimals, prefix and unit), optionally with the engineering prefix of the shared
// prefix rule; with Time set, values above 1 keep the base unit.
#include "PropertyBag.h"
#include <QFont>
#include <QWidget>

#if defined(KXPQTYLABEL4_LIBRARY)
#define KXPQTYLABEL4_EXPORT __attribute__((visibility("default")))
#else
#define KXPQTYLABEL4_EXPORT
#endif

class QLabel;

// Published identities of the component (no meaning on this platform; kept for reference).
namespace KXPQtyLabel4 {
inline constexpr const char *ProgId = "KXPQtyLabel4.ctlKXPLblUnitConvert";
inline constexpr const char *ClassId = "B448AD5A-AF45-449D-A4C6-32D5B37B7FDA";
inline constexpr const char *InterfaceId = "0A7BE7B9-17A3-42D1-BBA3-7DA40D294FA2";
inline constexpr const char *EventInterfaceId = "8477BE65-B3B2-42A9-A8F9-008631958948";
} // namespace KXPQtyLabel4

class KXPQTYLABEL4_EXPORT ctlKXPLblUnitConvert : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QString Unit READ Unit WRITE SetUnit)
    Q_PROPERTY(bool Border READ Border WRITE SetBorder)
    Q_PROPERTY(bool Bold READ Bold WRITE SetBold)
    Q_PROPERTY(bool Time READ Time WRITE SetTime)
    Q_PROPERTY(bool Convert READ Convert WRITE SetConvert)
    Q_PROPERTY(double RealValue READ RealValue)
    Q_PROPERTY(double StandardValue READ StandardValue WRITE SetStandardValue)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)
    Q_PROPERTY(qint32 ForeColor READ ForeColor WRITE SetForeColor)
    Q_PROPERTY(qint32 StellenNach READ StellenNach WRITE SetStellenNach)

public:
    explicit ctlKXPLblUnitConvert(QWidget *parent = nullptr);

    // Members in their published order.
    Q_INVOKABLE void Reset();
    QFont Font() const { return m_font; }
    void SetFont(const QFont &f);
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &v);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float v);
    QString Unit() const { return m_unit; }
    void SetUnit(const QString &v);
    bool Border() const { return m_border; }
    void SetBorder(bool v);
    bool Bold() const { return m_bold; }
    void SetBold(bool v);
    bool Time() const { return m_time; }
    void SetTime(bool v);
    bool Convert() const { return m_convert; }
    void SetConvert(bool v);
    double RealValue() const { return static_cast<double>(sngWert); }
    double StandardValue() const { return m_standardValue; }
    void SetStandardValue(double v);
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 v);
    qint32 ForeColor() const { return m_foreColor; }
    void SetForeColor(qint32 v);
    qint32 StellenNach() const { return m_stellenNach; }
    void SetStellenNach(qint32 v);

    // Stored settings in the host's form: read in their fixed order with their defaults, taken as
    // stored, then Reset (which raises Change); written in the same order, defaults left out.
    void ReadProperties(const kxp::PropertyBag &bag);
    void WriteProperties(kxp::PropertyBag &bag) const;

    // The four labels, for tests.
    QLabel *Komma() const { return lblKomma; }
    QLabel *ValueVor() const { return lblValueVor; }
    QLabel *ValueNach() const { return lblValueNach; }
    QLabel *Einheit() const { return lblEinheit; }

signals:
    void Change();
    // A property was set: the host's form designer marks its settings as changed.
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *ev) override;

private:
    void SkalaLabel();
    void FormatLabel(QLabel *vor, QLabel *nach, double x);
    void setzeTextfarbe();

    QLabel *lblKomma;
    QLabel *lblValueVor;
    QLabel *lblValueNach;
    QLabel *lblEinheit;

    float sngWert = 0;
    QString strVorsatz;
    double dblFaktor = 1;
    QString strDezimal;

    QFont m_font;
    QString m_fontName = QStringLiteral("Arial");
    float m_fontSize = 12;
    QString m_unit;
    bool m_border = false;
    bool m_bold = false;
    bool m_time = false;
    bool m_convert = false;
    double m_standardValue = 1;
    qint32 m_backColor = static_cast<qint32>(0x8000000F);
    qint32 m_foreColor = 0;
    qint32 m_stellenNach = 3;
};

// Factory of the component; the caller (or the parent widget) owns the control.
extern "C" KXPQTYLABEL4_EXPORT ctlKXPLblUnitConvert *KXPQtyLabel4_Create(QWidget *parent);
