#pragma once
// Quantity entry control: takes one physical quantity in its base unit, shows it with one decimal
// and an engineering prefix (12 500 W as "12,5" and "kW"), lets the planner type, spin, page and
// toggle the sign, keeps it within the host's limits and hands it back as RealValue.
#include "PropertyBag.h"
#include <QFont>
#include <QWidget>

#if defined(KXPQTYEDIT4_LIBRARY)
#define KXPQTYEDIT4_EXPORT __attribute__((visibility("default")))
#else
#define KXPQTYEDIT4_EXPORT
#endif

class QLabel;
class QPushButton;

namespace kxp {
class fpNumFeld;
}

// Published identities of the component (no meaning on this platform; kept for reference).
namespace KXPQtyEdit4 {
inline constexpr const char *ProgId = "KXPQtyEdit4.ctlKXPUnitInput";
inline constexpr const char *ClassId = "E18628D2-BBAB-4951-A1BC-4BCB457526CA";
inline constexpr const char *InterfaceId = "CC27D3C7-2D12-4C51-8072-4E15CA7AF04B";
inline constexpr const char *EventInterfaceId = "2C06DC5D-D034-46D4-B808-9CBA74963BFE";
} // namespace KXPQtyEdit4

class KXPQTYEDIT4_EXPORT ctlKXPUnitInput : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QFont Font READ Font WRITE SetFont)
    Q_PROPERTY(QString FontName READ FontName WRITE SetFontName)
    Q_PROPERTY(bool Enabled READ Enabled WRITE SetEnabled)
    Q_PROPERTY(float FontSize READ FontSize WRITE SetFontSize)
    Q_PROPERTY(QString Unit READ Unit WRITE SetUnit)
    Q_PROPERTY(bool Edit READ Edit WRITE SetEdit)
    Q_PROPERTY(bool Border READ Border WRITE SetBorder)
    Q_PROPERTY(bool NegButton READ NegButton WRITE SetNegButton)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(double SmallStep READ SmallStep WRITE SetSmallStep)
    Q_PROPERTY(double Wait READ Wait WRITE SetWait)
    Q_PROPERTY(double RealValue READ RealValue)
    Q_PROPERTY(double StandardValue READ StandardValue WRITE SetStandardValue)
    Q_PROPERTY(double FeldValue READ FeldValue)
    Q_PROPERTY(qint32 BackColor READ BackColor WRITE SetBackColor)

public:
    explicit ctlKXPUnitInput(QWidget *parent = nullptr);
    ~ctlKXPUnitInput() override;

    // Members in their published order.
    Q_INVOKABLE void Reset();
    QFont Font() const { return m_font; }
    void SetFont(const QFont &f);
    QString FontName() const { return m_fontName; }
    void SetFontName(const QString &v);
    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool v);
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float v);
    QString Unit() const { return m_unit; }
    void SetUnit(const QString &v);
    bool Edit() const { return m_edit; }
    void SetEdit(bool v);
    bool Border() const { return m_border; }
    void SetBorder(bool v);
    bool NegButton() const { return m_negButton; }
    void SetNegButton(bool v);
    double MinValue() const { return m_minValue; }
    void SetMinValue(double v);
    double MaxValue() const { return m_maxValue; }
    void SetMaxValue(double v);
    double SmallStep() const { return m_smallStep; }
    void SetSmallStep(double v);
    double Wait() const { return m_wait; }
    void SetWait(double v);
    double RealValue() const { return static_cast<double>(sngWert); }
    double StandardValue() const { return m_standardValue; }
    void SetStandardValue(double v);
    double FeldValue() const;
    qint32 BackColor() const { return m_backColor; }
    void SetBackColor(qint32 v);

    // Stored settings in the host's form: read in their fixed order with their defaults, taken as
    // stored, then Reset (which raises Change); written in the same order, defaults left out.
    void ReadProperties(const kxp::PropertyBag &bag);
    void WriteProperties(kxp::PropertyBag &bag) const;

    // The parts, for hosts' tab order and for tests.
    kxp::fpNumFeld *Feld() const { return fpEingabeFeld; }
    QLabel *EinheitLabel() const { return lblEinhAnzeige; }
    QPushButton *VorzeichenKnopf() const { return cmdVorzeichen; }

signals:
    // A value has been shown (typing taken, a step, a sign change, the limits applied).
    void Change();
    // A step has ended, whichever kind it was (a spin button let go, a press of Up, Down, Page Up
    // or Page Down), or Enter confirmed the number: a host's rule on the stepped value listens here.
    void SpinEnd();
    // The focus has left the field and the value the control holds is the one shown: the typed
    // text was taken over or refused (another window, a menu or a message box taking the focus
    // takes a typed number without a word; text it cannot take raises no Validate).
    void Validate();
    // A property was set: the host's form designer marks its settings as changed.
    void PropertyChanged(const QString &name);

protected:
    void resizeEvent(QResizeEvent *ev) override;

private:
    void SkalaUnit();
    void Dekrement();
    void Inkrement();
    void WertAnzeigen();
    QString FormatFeld(double x) const;
    void ButtonHit(int button);
    void Schritt(int button);
    void SpinEnde();
    void SpinEndMelden();
    void VorzeichenGedrueckt();
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    void FeldLostFocus();
    bool EingabeUebernehmen(bool melden = true);
    double Unten() const;
    double Oben() const;
    bool ImBereich(double wert) const;
    void BereichMelden();
    void KeineZahlMelden(const QString &text);
    float Feldzahl() const;
    void ZeigeVorzeichen(bool negativ);

    QPushButton *cmdVorzeichen;
    kxp::fpNumFeld *fpEingabeFeld;
    QLabel *lblEinhAnzeige;

    float sngWert = 0;
    QString strVorsatz;
    double dblFaktor = 1;
    float sngSchritt = 0.1f;
    bool blnErsterSchritt = true;
    bool blnNegativ = false;
    QString strDezimal;
    bool blnBeschaeftigt = false;
    bool blnEndeWartet = false;    // a spin ended during a step's wait: the end follows the step
    bool blnMeldungWartet = false; // Enter confirmed during a step's wait: SpinEnd follows the step
    bool blnMeldet = false; // a refused input is being reported

    QFont m_font;
    QString m_fontName = QStringLiteral("Arial");
    bool m_enabled = true;
    float m_fontSize = 12;
    QString m_unit;
    bool m_edit = true;
    bool m_border = true;
    bool m_negButton = false;
    double m_minValue = -9.99E11;
    double m_maxValue = 9.99E11;
    double m_smallStep = 1E-12;
    double m_wait = 0.01;
    double m_standardValue = 1;
    qint32 m_backColor = static_cast<qint32>(0x8000000F);
};

// Factory of the component; the caller (or the parent widget) owns the control.
extern "C" KXPQTYEDIT4_EXPORT ctlKXPUnitInput *KXPQtyEdit4_Create(QWidget *parent);
