#include "fpNumFeld.h"
#include "Meldung.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QToolButton>

namespace kxp {

namespace {
constexpr int kErsteWiederholung = 400; // ms before a held spin button repeats
constexpr int kWiederholung = 60;       // ms between repeated hits

// Key codes of the old platform for the keys the hosts look at.
int altCode(const QKeyEvent *ke)
{
    switch (ke->key()) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: return 9;
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: return 18;
    default: break;
    }
    // Printable characters keep their code, except those whose code would read as one of the keys
    // above ("!" as Page Up, "&" as Up, "." as Delete, ...): they get a code of their own.
    if (ke->key() >= Qt::Key_Space && ke->key() <= Qt::Key_AsciiTilde) {
        const int k = ke->key();
        return ((k >= 33 && k <= 40) || k == 46) ? 0x100 | k : k;
    }
    // Any other special key (modifiers, function keys, ...) gets a code above every character: cut
    // to 16 bits, Qt's code of the Control key would read as Page Up and multiply the value by 1000.
    return ke->key() >= Qt::Key_Escape ? 0x10000 | (ke->key() & 0xFFFF) : ke->key() & 0xFFFF;
}
} // namespace

fpNumFeld::fpNumFeld(QWidget *parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_auf(new QToolButton(this)), m_ab(new QToolButton(this)),
      m_wiederholung(new QTimer(this))
{
    m_dezimal = QLocale().decimalPoint();
    m_auf->setArrowType(Qt::UpArrow);
    m_ab->setArrowType(Qt::DownArrow);
    for (QToolButton *b : {m_auf, m_ab}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->setAutoRaise(false);
    }
    connect(m_auf, &QToolButton::pressed, this, [this] { spinDruck(3); });
    connect(m_ab, &QToolButton::pressed, this, [this] { spinDruck(4); });
    connect(m_auf, &QToolButton::released, this, &fpNumFeld::spinLos);
    connect(m_ab, &QToolButton::released, this, &fpNumFeld::spinLos);
    connect(m_wiederholung, &QTimer::timeout, this, [this] {
        m_wiederholung->setInterval(kWiederholung);
        if (m_gedrueckt)
            spinDruck(m_gedrueckt);
    });
    m_edit->installEventFilter(this);
    connect(m_edit, &QLineEdit::textChanged, this, &fpNumFeld::textGeaendert);
    setFocusProxy(m_edit);
    SetDecimalPlaces(0);
    resize(100, 24);
}

// The text field loses its focus while it is being destroyed; the half-destroyed field must not
// hear of it any more.
fpNumFeld::~fpNumFeld() { m_edit->removeEventFilter(this); }

QString fpNumFeld::Text() const { return m_edit->text(); }

// The characters taken as the decimal separator: the field's own and, as the field shows no
// thousands separator, also "." (so "12.5" typed or pasted on a German system is 12,5).
QString fpNumFeld::DezimalMuster() const
{
    if (m_tausender || m_dezimal == QLatin1String("."))
        return QRegularExpression::escape(m_dezimal);
    return QStringLiteral("[") + QRegularExpression::escape(m_dezimal) + QStringLiteral(".]");
}

bool fpNumFeld::zahlAusText(const QString &text, double &wert) const
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("-"))
        return false;
    QString ziffern = t;
    if (m_dezimal != QLatin1String(".")) {
        if (m_tausender && ziffern.contains(QLatin1Char('.')))
            return false;
        ziffern.replace(m_dezimal, QStringLiteral("."));
    }
    const QRegularExpression muster(QStringLiteral("^-?\\d*(\\.\\d*)?$"));
    if (!muster.match(ziffern).hasMatch() || ziffern == QLatin1String(".") || ziffern == QLatin1String("-."))
        return false;
    bool ok = false;
    const double v = QLocale::c().toDouble(ziffern, &ok);
    if (ok)
        wert = v;
    return ok;
}

QString fpNumFeld::format(double wert) const
{
    QString t = FormatZahl(wert, m_stellen);
    const QString lokal = QLocale().decimalPoint();
    if (m_stellen > 0 && lokal != m_dezimal)
        t.replace(lokal, m_dezimal);
    return t;
}

void fpNumFeld::SetText(const QString &text)
{
    double v;
    if (zahlAusText(text, v))
        m_wert = v;
    m_edit->setText(format(m_wert));
}

void fpNumFeld::SetValue(double wert)
{
    m_wert = wert;
    m_edit->setText(format(m_wert));
}

void fpNumFeld::SetDecimalPlaces(int stellen)
{
    m_stellen = qMax(0, stellen);
    // Only digits, a leading minus and, with decimals, one separator reach the text.
    const QString trenner = DezimalMuster();
    const QString muster = m_stellen > 0 ? QStringLiteral("-?\\d*(%1\\d{0,%2})?").arg(trenner).arg(m_stellen)
                                         : QStringLiteral("-?\\d*");
    m_edit->setValidator(new QRegularExpressionValidator(QRegularExpression(muster), m_edit));
    m_edit->setText(format(m_wert));
}

void fpNumFeld::SetDecimalPoint(const QString &zeichen)
{
    if (zeichen.isEmpty())
        return;
    m_dezimal = zeichen.left(1);
    SetDecimalPlaces(m_stellen);
}

bool fpNumFeld::IsValid() const
{
    double v;
    return zahlAusText(m_edit->text(), v) && v >= m_min && v <= m_max;
}

int fpNumFeld::CurrentPosition() const { return m_edit->cursorPosition(); }

void fpNumFeld::SetBackColor(qint32 farbe)
{
    QPalette pal = m_edit->palette();
    pal.setColor(QPalette::Base, FarbeZuQColor(farbe));
    m_edit->setPalette(pal);
}

void fpNumFeld::SetButtonStyle(int stil)
{
    m_buttonStil = stil;
    anordnen();
}

void fpNumFeld::SetControlType(int typ)
{
    m_typ = typ;
    m_edit->setReadOnly(typ == 3);
    m_edit->setFocusPolicy(typ == 3 ? Qt::NoFocus : Qt::StrongFocus);
}

void fpNumFeld::SetBorderStyle(int stil)
{
    m_rahmen = stil;
    m_edit->setFrame(stil != 0);
}

void fpNumFeld::resizeEvent(QResizeEvent *) { anordnen(); }

void fpNumFeld::anordnen()
{
    const bool knoepfe = m_buttonStil != 0;
    const int kb = knoepfe ? qBound(12, height() / 2, 18) : 0;
    m_edit->setGeometry(0, 0, width() - kb, height());
    m_auf->setVisible(knoepfe);
    m_ab->setVisible(knoepfe);
    if (knoepfe) {
        m_auf->setGeometry(width() - kb, 0, kb, height() / 2);
        m_ab->setGeometry(width() - kb, height() / 2, kb, height() - height() / 2);
    }
}

void fpNumFeld::textGeaendert(const QString &text)
{
    double v;
    if (zahlAusText(text, v))
        m_wert = v;
    emit Change();
}

void fpNumFeld::spinDruck(int button)
{
    if (!isEnabled() || m_typ == 3)
        return;
    if (!m_gedrueckt) {
        m_gedrueckt = button;
        m_wiederholung->start(kErsteWiederholung);
    }
    QPointer<fpNumFeld> selbst(this);
    emit ButtonHit(button);
    if (selbst)
        eigenerSchritt(button == 3 ? 1 : -1);
}

void fpNumFeld::spinLos()
{
    if (!m_gedrueckt)
        return;
    m_gedrueckt = 0;
    m_wiederholung->stop();
    emit SpinEnd();
}

void fpNumFeld::eigenerSchritt(int richtung)
{
    const int punkt = m_edit->text().indexOf(m_dezimal);
    const bool nachkomma = punkt >= 0 && m_edit->cursorPosition() > punkt;
    const double schritt = (nachkomma && m_incDec != 0) ? m_incDec : m_incInt;
    if (schritt == 0)
        return;
    double neu = Round(m_wert + richtung * schritt, m_stellen);
    if (richtung > 0 && neu > m_max)
        neu = (m_wert >= m_max && m_wrap) ? m_min : m_max;
    else if (richtung < 0 && neu < m_min)
        neu = (m_wert <= m_min && m_wrap) ? m_max : m_min;
    const int caret = m_edit->cursorPosition();
    SetValue(neu);
    m_edit->setCursorPosition(qMin(caret, m_edit->text().size()));
}

bool fpNumFeld::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj != m_edit)
        return QWidget::eventFilter(obj, ev);
    if (ev->type() == QEvent::FocusOut) {
        // The typed number is taken over and shown in the field's own form before the host hears.
        m_edit->setText(format(m_wert));
        emit LostFocus();
        return false;
    }
    if (ev->type() != QEvent::KeyPress)
        return false;
    auto *ke = static_cast<QKeyEvent *>(ev);
    const int code = altCode(ke);
    int k = code;
    QPointer<fpNumFeld> selbst(this);
    emit KeyDown(k, int(ke->modifiers() & Qt::ShiftModifier ? 1 : 0));
    if (!selbst)
        return true;
    if (k != code)
        return true;
    int a = 0;
    if (code == 13 || code == 8)
        a = code;
    else if (!ke->text().isEmpty() && ke->text().at(0).unicode() >= 32 && ke->text().at(0).unicode() != 127)
        a = ke->text().at(0).unicode();
    if (a) {
        const int vorher = a;
        emit KeyPress(a);
        if (!selbst)
            return true;
        if (a != vorher)
            return true;
    }
    if (code == 13) {
        m_edit->setText(format(m_wert));
        return false;
    }
    if (code == 38 || code == 40) {
        if (m_typ != 3)
            eigenerSchritt(code == 38 ? 1 : -1);
        return true;
    }
    return false;
}

bool ZahlfeldPruefen(fpNumFeld &feld, const QString &feldname)
{
    if (feld.IsValid())
        return true;
    const int stellen = feld.DecimalPlaces();
    MsgBox(QStringLiteral("Der Wert für '") + feldname + QStringLiteral("' muss zwischen ") +
               FormatZahl(feld.MinValue(), stellen) + QStringLiteral(" und ") + FormatZahl(feld.MaxValue(), stellen) +
               QStringLiteral(" liegen!"),
           MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
    if (feld.isVisible() && feld.isEnabled())
        feld.setFocus();
    return false;
}

} // namespace kxp
