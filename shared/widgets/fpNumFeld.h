#pragma once
// The program's numeric entry field: a text field for one number in the locale's form with upper
// and lower spin buttons. With DecimalPlaces 0 it is the whole-number field, otherwise the decimal
// field with that many fixed decimals.
//
// The field keeps the last number typed even when it lies outside MinValue..MaxValue and says so
// through IsValid, so that a dialog's own range check can act on it. Whatever the planner types
// stays in the text until it is taken over: while the text is a number with at most DecimalPlaces
// decimals, Value follows it; other text ("11 kW", "abc", "2,5" in a whole-number field, a lone
// "-") never reaches Value, which then is the number held before the typing began.
//
// The typing ends when the focus leaves for another control of the window, when Enter is pressed,
// when a spin button or the Up or Down key is pressed, and whenever something is about to act in the field's window,
// wherever the focus stands: a shortcut (a button's Alt+letter), a press on a button, Enter on a
// button, a tool cell (fpBtn). The field then takes a number over or refuses other text with a
// message and shows the last number taken again. A refusal stops what ended the typing: the key,
// the shortcut, the press or the tool cell do not act, and a click on a button that took the
// focus is dropped and the focus comes back, so a dialog stays open. An emptied field shows the
// last number again without a word. Another window, a menu or a message box taking the focus ends
// no typing (a number typed is then taken without a word, other text stays for the planner to
// mend), nor does a window closing or being torn down: its field then tells its host nothing. A
// cancel button (see AlsAbbrechen) ends no typing either, by click, Alt+letter or Enter, so that
// Cancel leaves without a message whatever the field holds; the focus left on it without
// cancelling (pressed and let go beside it, Shift+Tab) keeps the typing open until something else
// acts or the focus moves on within the window. A host that takes typed text over itself
// (SetEingabeDurchHost) gets every decimal typed in Value and does the taking over and refusing in
// EingabeEnde. The spin buttons report every hit through ButtonHit (3 upper, 4 lower) and then
// step the value by IncInt (caret in the whole-number part) or IncDec (caret after the decimal
// point) within the limits, wrapping round with ButtonWrap; with both increments 0 they never
// change the number, so a host can do all stepping itself. Holding a button repeats the hit;
// releasing it ends the spin (SpinEnd). The Up and Down keys step the same way, one whole step
// (ButtonHit, then SpinEnd) for every press.
//
// What the field decides and what its window must still do: the field decides whether the typed
// text is a number of its kind, and every way the typing ends reaches the same decision. It does
// not check MinValue..MaxValue: a window checks the range where it stores (ZahlfeldPruefen in OK,
// whichever way OK is reached) or where it acts on a typed number (EingabeGenommen, refusing with
// EingabeAblehnen), and never clamps a value only on focus loss, which not every way of confirming
// passes. A window acts on a typed number through EingabeGenommen (and a spun one on SpinEnd), not
// through Change (which follows every keystroke: "1,5" passes through "1") and not through
// LostFocus alone (a tool cell or a shortcut ends the typing without a focus change).
//
// Enter and keypad Enter on a focused push or tool button press it, as Space does, in every window
// of a program that links this library (an application-wide filter, which also makes no push
// button auto-default and none the default but the one a window names with AlsStandardknopf).
// Enter in the field is the field's own key: its host hears it (KeyDown and KeyPress 13), the
// typing ends, and the key goes no further, so it presses no button, a named default included.
//
// Steps: a press of a spin button and a press of the Up or Down key are the same step. The host
// hears ButtonHit (3 upper, 4 lower) for every hit and SpinEnd when the step or the held button's
// run of steps ends; for a key that is right after its one hit. A window's rule on a spun number
// therefore listens to SpinEnd (or to ButtonHit, when it steps itself) and runs for every kind of step.
//
// Keys reach the host first as KeyDown (key codes of the old platform: 8 Backspace, 13 Enter,
// 33/34 Page Up/Down, 38/40 Up/Down, 46 Delete) and then, for characters, as KeyPress (the
// character code, 13 for Enter). A host that changes the code takes the key over: the field then
// does not act on it.
#include <QAbstractButton>
#include <QPointer>
#include <QWidget>
#include <QtGlobal>

class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace kxp {

class fpNumFeld : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Text READ Text WRITE SetText)
    Q_PROPERTY(double Value READ Value WRITE SetValue)
    Q_PROPERTY(double MinValue READ MinValue WRITE SetMinValue)
    Q_PROPERTY(double MaxValue READ MaxValue WRITE SetMaxValue)
    Q_PROPERTY(int DecimalPlaces READ DecimalPlaces WRITE SetDecimalPlaces)
    Q_PROPERTY(double IncInt READ IncInt WRITE SetIncInt)
    Q_PROPERTY(double IncDec READ IncDec WRITE SetIncDec)
    Q_PROPERTY(bool ButtonWrap READ ButtonWrap WRITE SetButtonWrap)
    Q_PROPERTY(bool IsValid READ IsValid)
    Q_PROPERTY(bool Enabled READ isEnabled WRITE setEnabled)
    Q_PROPERTY(bool Visible READ isVisible WRITE setVisible)

public:
    explicit fpNumFeld(QWidget *parent = nullptr);
    ~fpNumFeld() override;

    // The shown text. Setting a number in the locale's form shows it and makes it the value; any
    // other text is refused and the last number is shown again.
    QString Text() const;
    void SetText(const QString &text);
    // The last number taken, shown with DecimalPlaces decimals. Not limited to the range.
    double Value() const { return m_wert; }
    void SetValue(double wert);
    double MinValue() const { return m_min; }
    void SetMinValue(double v) { m_min = v; }
    double MaxValue() const { return m_max; }
    void SetMaxValue(double v) { m_max = v; }
    int DecimalPlaces() const { return m_stellen; }
    void SetDecimalPlaces(int stellen);
    double IncInt() const { return m_incInt; }
    void SetIncInt(double v) { m_incInt = v; }
    double IncDec() const { return m_incDec; }
    void SetIncDec(double v) { m_incDec = v; }
    bool ButtonWrap() const { return m_wrap; }
    void SetButtonWrap(bool v) { m_wrap = v; }
    // True when the text is a number within MinValue..MaxValue.
    bool IsValid() const;
    // True when the text is a number the field takes (decimals as IsValid counts them).
    bool TextIstZahl() const;
    // True when the planner has changed the text since the field last showed a number of its own
    // or one set through Text or Value (typing the shown text again counts as a change).
    bool Bearbeitet() const { return m_bearbeitet; }
    // On: the host takes typed text over itself. The field then takes any number of decimals into
    // Value, leaves the typed text standing when the focus leaves or Enter is pressed and shows no
    // message; the host reads TextIstZahl and Bearbeitet and shows what it took through Text.
    void SetEingabeDurchHost(bool v) { m_durchHost = v; }
    bool EingabeDurchHost() const { return m_durchHost; }
    // Only from a handler of EingabeGenommen: the host refused the number the field took.
    void EingabeAblehnen() { m_abgelehnt = true; }
    // Ends the planner's typing now, as the focus leaving would: takes the typed number over or
    // refuses the text with its message. False when refused. Nothing happens to untouched text.
    bool TippenBeenden();
    // Ends the typing of every field of the window that holds ort, wherever the focus stands in
    // it (a field left for a cancel button still holds its typing): what is about to act in that
    // window (a tool cell's press, a shortcut, a button) acts on the numbers shown. False when a
    // field or its host refused; the focus is then back in that field and nothing may act.
    static bool FensterTippenBeenden(const QWidget *ort);

    // Look and behaviour settings a host control uses.
    int CurrentPosition() const;                // caret position in the text, 0 at the start
    void SetDecimalPoint(const QString &zeichen); // the decimal separator shown and accepted
    // Without a thousands separator (the default) "." is read as a decimal separator as well.
    void SetUseSeparator(bool v)
    {
        m_tausender = v;
        SetDecimalPlaces(m_stellen);
    }
    void SetBackColor(qint32 farbe);            // colour value of the program (system colours too)
    void SetButtonStyle(int stil);              // 0 no buttons, 1 spin buttons
    void SetControlType(int typ);               // 0 normal, 3 shown only (no typing, no caret)
    void SetBorderStyle(int stil);              // 0 no frame, 1 frame
    void SetCaretInsert(int art) { m_caretInsert = art; }
    int ButtonStyle() const { return m_buttonStil; }
    int ControlType() const { return m_typ; }
    int BorderStyle() const { return m_rahmen; }
    QLineEdit *Eingabe() const { return m_edit; }
    QToolButton *SpinAuf() const { return m_auf; }
    QToolButton *SpinAb() const { return m_ab; }

signals:
    void Change();
    void ButtonHit(int button);
    void SpinEnd();
    void LostFocus();
    void KeyDown(int &keyCode, int shift);
    void KeyPress(int &keyAscii);
    // With SetEingabeDurchHost: the typing ends (the focus leaving, a shortcut about to act, a spin
    // button pressed). The host takes the typed text over or refuses it with its message and then
    // clears genommen, which stops what ended the typing. Enter reaches the host as a key.
    void EingabeEnde(bool &genommen);
    // The typing ended and the field took a typed number over (whichever way the typing ended).
    // Not for a host that takes typed text itself. A host that cannot use the number (outside its
    // range) says so, shows its own value again and calls EingabeAblehnen: what ended the typing
    // then does not act, as for a refused text.
    void EingabeGenommen();

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;
    void resizeEvent(QResizeEvent *ev) override;

private:
    void spinDruck(int button);
    void spinLos();
    bool tippenVorSchritt();
    void schritt(int button);
    void tastenSchritt(int button);
    void eigenerSchritt(int richtung);
    void textGeaendert(const QString &text);
    bool zahlAusText(const QString &text, double &wert) const;
    bool eingabeAbschliessen(bool meldenErlaubt);
    bool tippenEnde();
    static bool endetTippen(Qt::FocusReason grund);
    bool fensterGehtWeg() const;
    void setBearbeitet(bool an);
    void klickVerwerfen(QWidget *ziel);
    void fokusVerloren(Qt::FocusReason grund, QWidget *neu);
    void zeigeWert();
    QString format(double wert) const;
    void anordnen();

    QLineEdit *m_edit;
    QToolButton *m_auf;
    QToolButton *m_ab;
    QTimer *m_wiederholung;
    int m_gedrueckt = 0;
    double m_wert = 0;
    double m_wertAlt = 0; // the number last shown by the field itself or set by the host
    bool m_bearbeitet = false;
    bool m_durchHost = false;
    bool m_meldet = false;
    bool m_abgelehnt = false; // the host refused the number in EingabeGenommen
    QPointer<QWidget> m_klickZiel; // the button whose click a refusal drops
    QPointer<QWidget> m_abbrechenZiel; // the cancel button that took the focus from the typing
    double m_min = -1e300;
    double m_max = 1e300;
    int m_stellen = 0;
    double m_incInt = 1;
    double m_incDec = 0;
    bool m_wrap = false;
    bool m_tausender = false;
    QString m_dezimal;
    int m_buttonStil = 1;
    int m_typ = 0;
    int m_rahmen = 1;
    int m_caretInsert = 0;
};

// The range check of the dialogs before they store anything: true when the field holds a number
// within its MinValue..MaxValue. Otherwise a message names the field and its range ("Der Wert für
// 'Anzahl' muss zwischen 1 und 100 liegen!"), the focus goes into the field and the answer is false.
bool ZahlfeldPruefen(fpNumFeld &feld, const QString &feldname);
// The same for a field whose maximum stands for no limit (a ratio, a multiple): a number below the
// minimum is refused with "Der Wert für 'Imax / Imin' muss mindestens 1 sein!" (the minimum in its
// shortest form), one above the maximum with the range as above.
bool ZahlfeldMindestensPruefen(fpNumFeld &feld, const QString &feldname);

// Cancel buttons: a button that leaves its window and takes nothing ends no typing, by click,
// Alt+letter or Enter (Cancel stores nothing and leaves without a message). A window says which
// they are where it says what they do: a button box's reject button is one by its role; a button
// whose click only rejects or closes the window is connected with the overload below, which marks
// it in the same step; a cancel with a handler of its own (that empties a result, say) is marked
// with AlsAbbrechen beside its connection.
void AlsAbbrechen(QAbstractButton &knopf);
// Marks the cancel button and connects its click to what leaves the window: reject or close.
template <class Fenster, class Schliessen>
void AlsAbbrechen(QAbstractButton &knopf, const Fenster *fenster, Schliessen schliessen)
{
    AlsAbbrechen(knopf);
    QObject::connect(&knopf, &QAbstractButton::clicked, fenster, schliessen);
}
// True for a marked cancel button and for the reject button of a button box.
bool IstAbbrechen(const QObject *w);

// Default buttons: no push button of any window is auto-default, and none is the default button
// (a button box's included), so that Enter in a field, a list or a check box presses nothing. A
// window whose button Enter presses wherever the focus stands outside a number field names it
// here; the application-wide filter decides the rest when a window is shown.
void AlsStandardknopf(QPushButton &knopf);

} // namespace kxp
