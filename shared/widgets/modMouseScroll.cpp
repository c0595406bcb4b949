#include "modMouseScroll.h"
#include "Fehler.h"
#include "Meldung.h"
#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <algorithm>
#include <limits>

namespace kxp {

namespace {

// Shows a failure as the text of its number, a blank and its description under the procedure's title.
void ZeigeFehler(const char *prozedur)
{
    const FehlerInfo f = AktuellerFehler();
    MsgBox(QString::number(f.Number) + QLatin1Char(' ') + f.Description, MsgKnoepfe::OK, MsgSymbol::Fehler,
           QStringLiteral("modMouseScroll.") + QLatin1String(prozedur));
}

class RadFilter : public QObject {
public:
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        if (!aktiv || obj != fenster.data() || ev->type() != QEvent::Wheel)
            return false;
        auto *rad = static_cast<QWheelEvent *>(ev);
        if (rad->angleDelta().y() == 0)
            return false; // a tilt (sideways) wheel is not the wheel message; it passes on
        WindowProc(WheelParam(*rad));
        return true;
    }

    QPointer<QWidget> fenster;
    IMouseWheelForm *form = nullptr;
    bool aktiv = false;
    bool gehookt = false;
};

RadFilter &Zustand()
{
    static RadFilter *f = new RadFilter; // lives as long as the program
    return *f;
}

} // namespace

void Hook(QWidget *hwnd, IMouseWheelForm *frm)
{
    try {
        RadFilter &z = Zustand();
        if (z.gehookt && frm == z.form)
            return;
        if (z.gehookt)
            UnHook();
        if (!hwnd)
            Raise(errUngueltigerAufruf, QStringLiteral("modMouseScroll"), QStringLiteral("Kein Fenster"));
        z.fenster = hwnd;
        z.form = frm;
        hwnd->installEventFilter(&z);
        z.aktiv = true;
        z.gehookt = true;
    } catch (...) {
        ZeigeFehler("Hook");
    }
}

void UnHook()
{
    RadFilter &z = Zustand();
    z.aktiv = false;
    if (z.fenster)
        z.fenster->removeEventFilter(&z);
    z.fenster = nullptr;
    z.form = nullptr;
    z.gehookt = false;
}

QWidget *HookedWindow()
{
    return Zustand().gehookt ? Zustand().fenster.data() : nullptr;
}

IMouseWheelForm *HookedForm()
{
    return Zustand().gehookt ? Zustand().form : nullptr;
}

int32_t WheelParam(const QWheelEvent &ev)
{
    const int d = ev.angleDelta().y();
    const int16_t distanz = static_cast<int16_t>(
        std::clamp(d, int(std::numeric_limits<int16_t>::min()), int(std::numeric_limits<int16_t>::max())));
    uint16_t tasten = 0;
    const Qt::MouseButtons b = ev.buttons();
    const Qt::KeyboardModifiers m = ev.modifiers();
    if (b & Qt::LeftButton)
        tasten |= 0x0001;
    if (b & Qt::RightButton)
        tasten |= 0x0002;
    if (m & Qt::ShiftModifier)
        tasten |= 0x0004;
    if (m & Qt::ControlModifier)
        tasten |= 0x0008;
    if (b & Qt::MiddleButton)
        tasten |= 0x0010;
    return static_cast<int32_t>((static_cast<uint32_t>(static_cast<uint16_t>(distanz)) << 16) | tasten);
}

int32_t WindowProc(int32_t wParam)
{
    try {
        RadFilter &z = Zustand();
        if (!z.aktiv || !z.form)
            return 0;
        const int16_t rotation = HiWord(wParam);
        const bool horizontal = (LoWord(wParam) & 1) != 0;
        z.form->MouseWheelRolled(rotation, horizontal);
    } catch (...) {
        ZeigeFehler("WindowProc");
    }
    return 0;
}

int16_t LoWord(int32_t x)
{
    return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(x) & 0xFFFFu));
}

int16_t HiWord(int32_t x)
{
    try {
        int32_t q = x / 65535; // C++ division drops the fraction towards zero
        if (x < 0)
            q -= 1;
        if (q < std::numeric_limits<int16_t>::min() || q > std::numeric_limits<int16_t>::max())
            RaiseUeberlauf(QStringLiteral("modMouseScroll"));
        return static_cast<int16_t>(q);
    } catch (...) {
        ZeigeFehler("HiWord");
        return 0;
    }
}

} // namespace kxp
