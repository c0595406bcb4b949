#include "fpNumFeld.h"
#include "Meldung.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <vector>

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

// The fields whose typing has not ended yet: the planner changed their text since they last
// showed a number. Usually one at most; a field left for a cancel button stays here.
std::vector<fpNumFeld *> &offeneFelder()
{
    static std::vector<fpNumFeld *> felder;
    return felder;
}

// What ends no typing when it acts: a cancel button leaves the window and takes nothing, a menu
// bar's shortcut only opens its menu (which takes the focus for a while).
bool endetNichts(const QObject *ziel) { return qobject_cast<const QMenuBar *>(ziel) || IstAbbrechen(ziel); }

// The one place that decides, for every window of the program, when something about to act ends
// the typing first: a button's Alt+letter or any other shortcut, a press on a button (a tool
// button or spin button that takes no focus, or any button while the focus stands elsewhere, say
// on a cancel button that was pressed and let go beside it), Enter on a focused button. A cancel
// button and a menu bar's shortcut end nothing. A refusal stops what was about to act.
class Handlungswache : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject *obj, QEvent *ev) override
    {
        switch (ev->type()) {
        case QEvent::Shortcut: {
            if (offeneFelder().empty() || endetNichts(obj))
                return false;
            auto *ort = qobject_cast<QWidget *>(obj);
            if (!ort)
                ort = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
            return !fpNumFeld::FensterTippenBeenden(ort);
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick: {
            auto *knopf = qobject_cast<QAbstractButton *>(obj);
            if (offeneFelder().empty() || !knopf || !knopf->isEnabled() || endetNichts(knopf) ||
                static_cast<QMouseEvent *>(ev)->button() != Qt::LeftButton)
                return false;
            return !fpNumFeld::FensterTippenBeenden(knopf);
        }
        case QEvent::KeyPress:
            return EnterDrueckt(obj, static_cast<QKeyEvent *>(ev));
        case QEvent::Polish:
            // A button made while its window is open.
            if (auto *knopf = qobject_cast<QPushButton *>(obj))
                KeinStandardknopf(knopf);
            return false;
        case QEvent::Show:
            // A window's children, a button box among them, have been shown, and a dialog has yet
            // to choose its default button among the auto-default ones.
            if (obj->isWidgetType() && static_cast<QWidget *>(obj)->isWindow())
                for (QPushButton *knopf : obj->findChildren<QPushButton *>())
                    KeinStandardknopf(knopf);
            return false;
        default:
            return false;
        }
    }

private:
    // Qt's own dialogs (message boxes, file, print and input dialogs) keep the buttons Qt makes:
    // the message service names a message's default answer itself.
    static bool QtDialog(const QWidget *fenster)
    {
        for (const char *klasse : {"QMessageBox", "QFileDialog", "QInputDialog", "QColorDialog", "QFontDialog",
                                   "QProgressDialog", "QErrorMessage", "QWizard", "QAbstractPrintDialog",
                                   "QPageSetupDialog", "QPrintPreviewDialog"})
            if (fenster->inherits(klasse))
                return true;
        return false;
    }

    // No push button of a window is auto-default, so that Enter in a field, a list or a check box
    // presses nothing; the one default button of a window is the one it names (AlsStandardknopf).
    // A button box would otherwise make its first accepting button the default when it is shown.
    static void KeinStandardknopf(QPushButton *knopf)
    {
        if (QtDialog(knopf->window()))
            return;
        knopf->setAutoDefault(false);
        const bool standard = knopf->property("kxpStandard").toBool();
        if (knopf->isDefault() != standard)
            knopf->setDefault(standard);
    }

    // Enter and keypad Enter on a focused button press it, as Space does: the dialogs' buttons are
    // no default buttons, so Qt alone would do nothing with the key.
    static bool EnterDrueckt(QObject *obj, QKeyEvent *ke)
    {
        if ((ke->key() != Qt::Key_Return && ke->key() != Qt::Key_Enter) ||
            (ke->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
            return false;
        auto *knopf = qobject_cast<QAbstractButton *>(obj);
        if (!knopf || !(qobject_cast<QPushButton *>(knopf) || qobject_cast<QToolButton *>(knopf)) ||
            !knopf->hasFocus() || !knopf->isEnabled())
            return false;
        // A held key presses the button once.
        if (ke->isAutoRepeat())
            return true;
        QPointer<QAbstractButton> ziel(knopf);
        if (!endetNichts(knopf) && !fpNumFeld::FensterTippenBeenden(knopf))
            return true;
        if (ziel)
            ziel->click();
        return true;
    }
};

void EnterAufKnoepfen()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->installEventFilter(new Handlungswache(app));
}
} // namespace

Q_COREAPP_STARTUP_FUNCTION(EnterAufKnoepfen)

void AlsAbbrechen(QAbstractButton &knopf) { knopf.setProperty("kxpAbbrechen", true); }

void AlsStandardknopf(QPushButton &knopf)
{
    knopf.setProperty("kxpStandard", true);
    knopf.setDefault(true);
}

bool IstAbbrechen(const QObject *w)
{
    auto *knopf = qobject_cast<const QAbstractButton *>(w);
    if (!knopf)
        return false;
    if (knopf->property("kxpAbbrechen").toBool())
        return true;
    auto *leiste = qobject_cast<const QDialogButtonBox *>(knopf->parentWidget());
    return leiste && leiste->buttonRole(const_cast<QAbstractButton *>(knopf)) == QDialogButtonBox::RejectRole;
}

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
    connect(m_edit, &QLineEdit::textEdited, this, [this] { setBearbeitet(true); });
    setFocusProxy(m_edit);
    SetDecimalPlaces(0);
    resize(100, 24);
}

// The text field loses its focus while it is being destroyed; the half-destroyed field must not
// hear of it any more.
fpNumFeld::~fpNumFeld()
{
    m_edit->removeEventFilter(this);
    setBearbeitet(false);
    if (m_klickZiel)
        m_klickZiel->removeEventFilter(this);
    if (m_abbrechenZiel)
        m_abbrechenZiel->removeEventFilter(this);
}

QString fpNumFeld::Text() const { return m_edit->text(); }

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
    static const QRegularExpression muster(QStringLiteral("^-?\\d*(\\.(\\d*))?$"));
    const QRegularExpressionMatch m = muster.match(ziffern);
    if (!m.hasMatch() || ziffern == QLatin1String(".") || ziffern == QLatin1String("-."))
        return false;
    // Only as many decimals as the field shows (trailing zeros aside), unless its host takes every
    // typed digit: a digit the field cannot show is refused rather than dropped ("2,5" in a
    // whole-number field is no 25).
    if (!m_durchHost) {
        QString nachkomma = m.captured(2);
        while (nachkomma.endsWith(QLatin1Char('0')))
            nachkomma.chop(1);
        if (nachkomma.size() > m_stellen)
            return false;
    }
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
    zeigeWert();
}

void fpNumFeld::SetValue(double wert)
{
    m_wert = wert;
    zeigeWert();
}

// Shows the value in the field's form; it is then the number the field falls back to (the shown
// number, when it reads back rounded to the field's decimals).
void fpNumFeld::zeigeWert()
{
    m_wertAlt = m_wert;
    m_edit->setText(format(m_wert));
    m_wertAlt = m_wert;
    setBearbeitet(false);
}

void fpNumFeld::setBearbeitet(bool an)
{
    m_bearbeitet = an;
    auto &felder = offeneFelder();
    const auto da = std::find(felder.begin(), felder.end(), this);
    if (an && da == felder.end())
        felder.push_back(this);
    else if (!an && da != felder.end())
        felder.erase(da);
}

// Every character typed reaches the text: what is not a number is refused when the typing ends
// (eingabeAbschliessen), with a message, instead of being dropped key by key.
void fpNumFeld::SetDecimalPlaces(int stellen)
{
    m_stellen = qMax(0, stellen);
    zeigeWert();
}

void fpNumFeld::SetDecimalPoint(const QString &zeichen)
{
    if (zeichen.isEmpty())
        return;
    m_dezimal = zeichen.left(1);
    SetDecimalPlaces(m_stellen);
}

bool fpNumFeld::TextIstZahl() const
{
    double v;
    return zahlAusText(m_edit->text(), v);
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

// Value follows the text while it is a number the field takes; for any other text it is the number
// held before the typing began, never the part of the text that happened to read as a number.
void fpNumFeld::textGeaendert(const QString &text)
{
    double v;
    m_wert = zahlAusText(text, v) ? v : m_wertAlt;
    emit Change();
}

// A step starts from the number typed: the typing ends first. False when the text was refused
// (the step then does nothing) or the field went away meanwhile.
bool fpNumFeld::tippenVorSchritt()
{
    if (!m_bearbeitet)
        return true;
    QPointer<fpNumFeld> selbst(this);
    const bool genommen = tippenEnde();
    return selbst && genommen;
}

// One hit: the host hears it first (a host with both increments 0 steps itself), then the field
// steps by its increments.
void fpNumFeld::schritt(int button)
{
    QPointer<fpNumFeld> selbst(this);
    emit ButtonHit(button);
    if (selbst)
        eigenerSchritt(button == 3 ? 1 : -1);
}

void fpNumFeld::spinDruck(int button)
{
    if (!isEnabled() || m_typ == 3)
        return;
    // Refused, the button does nothing (and is let go, as its release may have gone to the message).
    if (!m_gedrueckt && !tippenVorSchritt()) {
        (button == 3 ? m_auf : m_ab)->setDown(false);
        return;
    }
    if (!m_gedrueckt) {
        m_gedrueckt = button;
        m_wiederholung->start(kErsteWiederholung);
    }
    schritt(button);
}

// The Up and Down keys step as a press and release of the spin button does: every key press is one
// whole step that the host hears as ButtonHit and then SpinEnd, so a window's rule on the end of a
// spin runs for a key step as well. While a spin button is held, its own spin goes on.
void fpNumFeld::tastenSchritt(int button)
{
    if (!isEnabled() || m_typ == 3 || m_gedrueckt)
        return;
    if (!tippenVorSchritt())
        return;
    QPointer<fpNumFeld> selbst(this);
    schritt(button);
    if (selbst)
        emit SpinEnd();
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

// Ends the typing: the field takes the typed text or refuses it with its message, or its host does
// (SetEingabeDurchHost). False when the text was refused.
bool fpNumFeld::tippenEnde()
{
    if (!m_durchHost)
        return eingabeAbschliessen(true);
    bool genommen = true;
    emit EingabeEnde(genommen);
    return genommen;
}

bool fpNumFeld::TippenBeenden()
{
    if (!m_bearbeitet || !isEnabled() || m_typ == 3)
        return true;
    return tippenEnde();
}

bool fpNumFeld::FensterTippenBeenden(const QWidget *ort)
{
    if (!ort)
        return true;
    const QWidget *fenster = ort->window();
    if (!fenster->isVisible())
        return true;
    // Ending one field's typing may show a message or close the window: work on a copy.
    std::vector<QPointer<fpNumFeld>> felder;
    for (fpNumFeld *feld : offeneFelder())
        if (feld->window() == fenster)
            felder.emplace_back(feld);
    for (const QPointer<fpNumFeld> &feld : felder) {
        if (!feld || feld->TippenBeenden())
            continue;
        // Refused: the planner mends the text in that field.
        if (feld && feld->m_edit->isVisible() && feld->m_edit->isEnabled())
            feld->m_edit->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// A click on a button took the focus and the typing it ended was refused: the press being delivered
// is dropped, so that the button does not act on the old value, and the focus comes back.
void fpNumFeld::klickVerwerfen(QWidget *ziel)
{
    if (!qobject_cast<QAbstractButton *>(ziel))
        return;
    if (m_klickZiel)
        m_klickZiel->removeEventFilter(this);
    m_klickZiel = ziel;
    ziel->installEventFilter(this);
    // Only that one press: when it does not come now, nothing later is dropped.
    QTimer::singleShot(0, this, [this, ziel = QPointer<QWidget>(ziel)] {
        if (ziel && m_klickZiel == ziel) {
            ziel->removeEventFilter(this);
            m_klickZiel = nullptr;
        }
    });
}

// The focus moving on within the window ends the typing; another window, a menu or the menu bar,
// or a message box taking it for a while ends nothing.
bool fpNumFeld::endetTippen(Qt::FocusReason grund)
{
    return grund != Qt::ActiveWindowFocusReason && grund != Qt::PopupFocusReason && grund != Qt::MenuBarFocusReason;
}

// A window that is closing or being torn down (it is hidden first) hears nothing more of its fields.
bool fpNumFeld::fensterGehtWeg() const { return !window()->isVisible() || window()->isHidden(); }

// The field has lost the focus (or, after a cancel button had it, the cancel button has lost it):
// the typing ends unless the window is going away or another window, a menu or a message box
// took the focus, or the focus went to a cancel button.
void fpNumFeld::fokusVerloren(Qt::FocusReason grund, QWidget *neu)
{
    if (fensterGehtWeg())
        return;
    const bool ende = endetTippen(grund);
    if (ende && m_bearbeitet && IstAbbrechen(neu) && neu->window() == window()) {
        // Cancel stores nothing: its click leaves the dialog without a word, whatever the field
        // holds. Should the focus then move on from that button without the window closing, the
        // typing ends there.
        if (m_abbrechenZiel)
            m_abbrechenZiel->removeEventFilter(this);
        m_abbrechenZiel = neu;
        neu->installEventFilter(this);
        return;
    }
    const QPointer<QWidget> ziel = neu;
    QPointer<fpNumFeld> selbst(this);
    bool genommen = true;
    if (ende)
        genommen = tippenEnde();
    else if (!m_durchHost)
        eingabeAbschliessen(false);
    if (!selbst)
        return;
    // A refusal stops what moved the focus: the click on a button is dropped, and the focus comes
    // back to the field (after Tab as well), so that the planner mends the text.
    if (ende && !genommen) {
        if (grund == Qt::MouseFocusReason)
            klickVerwerfen(ziel);
        else if (m_edit->isVisible() && m_edit->isEnabled())
            m_edit->setFocus(Qt::OtherFocusReason);
    }
    emit LostFocus();
}

bool fpNumFeld::eventFilter(QObject *obj, QEvent *ev)
{
    if (obj == m_abbrechenZiel && obj) {
        if (ev->type() == QEvent::FocusOut) {
            const Qt::FocusReason grund = static_cast<QFocusEvent *>(ev)->reason();
            // Another window, a menu or a message box taking the focus for a while: the cancel
            // button gets it back, and the watch goes on.
            if (!fensterGehtWeg() && !endetTippen(grund))
                return false;
            m_abbrechenZiel->removeEventFilter(this);
            m_abbrechenZiel = nullptr;
            QWidget *neu = QApplication::focusWidget();
            if (neu != m_edit)
                fokusVerloren(grund, neu);
        }
        return false;
    }
    if (obj == m_klickZiel && obj) {
        if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonDblClick)
            return false;
        m_klickZiel->removeEventFilter(this);
        m_klickZiel = nullptr;
        if (m_edit->isVisible() && m_edit->isEnabled())
            m_edit->setFocus(Qt::OtherFocusReason);
        return true;
    }
    if (obj != m_edit)
        return QWidget::eventFilter(obj, ev);
    if (ev->type() == QEvent::FocusIn && m_abbrechenZiel) {
        // Back from the cancel button: the typing goes on.
        m_abbrechenZiel->removeEventFilter(this);
        m_abbrechenZiel = nullptr;
        return false;
    }
    if (ev->type() == QEvent::FocusOut) {
        // The typed number is taken over and shown in the field's own form before the host hears.
        // A message box, a menu or the menu bar or another window taking the focus, or the window
        // closing, ends no typing: text that is no number then stays for the planner to mend.
        // The control that takes the focus is read before a message box of the refusal moves it on.
        fokusVerloren(static_cast<QFocusEvent *>(ev)->reason(), QApplication::focusWidget());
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
        // Enter is the field's key: once its host has seen it and the typing has ended (taken or
        // refused), it goes no further, so it presses no button of the window.
        if (!m_durchHost)
            eingabeAbschliessen(true);
        return true;
    }
    if (code == 38 || code == 40) {
        tastenSchritt(code == 38 ? 3 : 4);
        return true;
    }
    return false;
}

// Takes the typed text over when it is a number the field takes and shows it in the field's form.
// An emptied field shows the last number again. Other text is refused: with melden, a message says
// what the field takes and the last number is shown again; without, the text stays. False when
// the text was refused.
bool fpNumFeld::eingabeAbschliessen(bool melden)
{
    const QString text = m_edit->text().trimmed();
    double v;
    if (zahlAusText(text, v)) {
        const bool getippt = m_bearbeitet;
        m_wert = v;
        zeigeWert();
        if (getippt) {
            m_abgelehnt = false;
            QPointer<fpNumFeld> selbst(this);
            emit EingabeGenommen();
            if (!selbst)
                return false;
            if (m_abgelehnt) {
                m_abgelehnt = false;
                return false;
            }
        }
        return true;
    }
    if (text.isEmpty() || text == QLatin1String("-")) {
        m_wert = m_wertAlt;
        zeigeWert();
        return true;
    }
    if (!melden || m_meldet)
        return false;
    m_meldet = true;
    QPointer<fpNumFeld> selbst(this);
    const QString was = m_stellen == 0 ? QStringLiteral("eine ganze Zahl")
                        : m_stellen == 1
                            ? QStringLiteral("eine Zahl mit höchstens einer Nachkommastelle")
                            : QStringLiteral("eine Zahl mit höchstens %1 Nachkommastellen").arg(m_stellen);
    MsgBox(QStringLiteral("Die Eingabe „") + text + QStringLiteral("“ wurde nicht übernommen.\r\nDas Feld nimmt nur ") +
               was + QStringLiteral(", ohne Buchstaben oder Einheit."),
           MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
    if (!selbst)
        return false;
    m_meldet = false;
    m_wert = m_wertAlt;
    zeigeWert();
    return false;
}

bool ZahlfeldMindestensPruefen(fpNumFeld &feld, const QString &feldname)
{
    if (!feld.TextIstZahl() || feld.Value() >= feld.MinValue())
        return ZahlfeldPruefen(feld, feldname);
    // The wording of the range message, with the lower limit alone.
    MsgBox(QStringLiteral("Der Wert für '") + feldname + QStringLiteral("' muss mindestens ") +
               QLocale().toString(feld.MinValue(), 'g', 15) + QStringLiteral(" sein!"),
           MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
    if (feld.isVisible() && feld.isEnabled())
        feld.setFocus();
    return false;
}

bool ZahlfeldPruefen(fpNumFeld &feld, const QString &feldname)
{
    if (feld.IsValid())
        return true;
    const int stellen = feld.DecimalPlaces();
    kxp::BereichMelden(feldname, FormatZahl(feld.MinValue(), stellen), FormatZahl(feld.MaxValue(), stellen));
    if (feld.isVisible() && feld.isEnabled())
        feld.setFocus();
    return false;
}

} // namespace kxp
