#include "ctlKXPUnitInput.h"
#include "Fehler.h"
#include "FehlerBox.h"
#include "Meldung.h"
#include "fpNumFeld.h"
#include "modRunden.h"
#include "modSingle.h"
#include "modTwips.h"
#include "modVTGlobal.h"
#include "modZAK.h"
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <cmath>
#include <limits>

using namespace kxp;

namespace {
constexpr qint32 kFensterHintergrund = static_cast<qint32>(0x80000005);
constexpr qint32 kInaktiverRahmen = static_cast<qint32>(0x8000000B);
constexpr int kMindestWarten = 10; // ms: no spin step waits less

template <class T> int Sgn(T x) { return (x > 0) - (x < 0); }

// Releases the spin guard on every path out of a step, unless the control went away meanwhile.
struct Freigabe {
    QPointer<QObject> halter;
    bool *flag;
    ~Freigabe()
    {
        if (halter)
            *flag = false;
    }
};

// x unchanged when it lies within 1E-8 of its nearest whole number (halves to even), otherwise the
// largest whole number not above x.
double Abrunden(double x)
{
    if (std::fabs(x - Round(x, 0)) <= 1E-8)
        return x;
    return Int(x);
}

// Remainder of (shown number x 10) by (step x 100), both rounded to whole numbers halves to even:
// 0 when the shown number is a whole multiple of ten steps.
qint32 Rest(double feldwert, float schritt)
{
    const qint32 teiler = CLng(double(schritt * 100.0f));
    const qint32 zaehler = CLng(feldwert * 10);
    if (teiler == 0)
        Raise(errDivisionDurchNull, QStringLiteral("KXPQtyEdit4"), QStringLiteral("Division durch Null"));
    return zaehler % teiler;
}
} // namespace

ctlKXPUnitInput::ctlKXPUnitInput(QWidget *parent)
    : QWidget(parent), cmdVorzeichen(new QPushButton(QStringLiteral("-"), this)), fpEingabeFeld(new fpNumFeld(this)),
      lblEinhAnzeige(new QLabel(QStringLiteral("Label1"), this))
{
    setAutoFillBackground(true);
    m_font = font();
    // The decimal separator of the system: the second character of 0.1 in the pattern "0.0".
    strDezimal = FormatZahl(0.1, 1).mid(1, 1);

    // The field as designed: one fixed decimal, spin buttons that never change the number, limits
    // of -1001..1001 shown units, wrap on, Arial 12.
    fpEingabeFeld->SetDecimalPlaces(1);
    fpEingabeFeld->SetMinValue(-1001);
    fpEingabeFeld->SetMaxValue(1001);
    fpEingabeFeld->SetIncInt(0);
    fpEingabeFeld->SetIncDec(0);
    fpEingabeFeld->SetButtonWrap(true);
    fpEingabeFeld->SetButtonStyle(1);
    fpEingabeFeld->SetCaretInsert(0);
    fpEingabeFeld->setFont(QFont(QStringLiteral("Arial"), 12));
    fpEingabeFeld->SetBackColor(kFensterHintergrund);
    fpEingabeFeld->SetUseSeparator(false);
    fpEingabeFeld->SetDecimalPoint(strDezimal);
    // The control takes typed text over itself: every digit typed counts, and text that is no
    // number is refused with the unit shown (EingabeUebernehmen).
    fpEingabeFeld->SetEingabeDurchHost(true);
    fpEingabeFeld->SetText(FormatFeld(0));

    lblEinhAnzeige->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblEinhAnzeige->setAttribute(Qt::WA_TranslucentBackground);
    lblEinhAnzeige->setAutoFillBackground(false);
    cmdVorzeichen->setFocusPolicy(Qt::NoFocus);
    cmdVorzeichen->hide();

    connect(fpEingabeFeld, &fpNumFeld::ButtonHit, this, &ctlKXPUnitInput::ButtonHit);
    connect(fpEingabeFeld, &fpNumFeld::SpinEnd, this, &ctlKXPUnitInput::SpinEnde);
    connect(fpEingabeFeld, &fpNumFeld::KeyDown, this, &ctlKXPUnitInput::KeyDown);
    connect(fpEingabeFeld, &fpNumFeld::KeyPress, this, &ctlKXPUnitInput::KeyPress);
    // The field hands the end of the typing here (the focus leaving for another control, a shortcut
    // of the window about to act, a spin button pressed) as it hands Enter: a refusal stops it.
    connect(fpEingabeFeld, &fpNumFeld::EingabeEnde, this, [this](bool &genommen) { genommen = EingabeUebernehmen(); });
    connect(fpEingabeFeld, &fpNumFeld::LostFocus, this, &ctlKXPUnitInput::FeldLostFocus);
    connect(cmdVorzeichen, &QPushButton::clicked, this, &ctlKXPUnitInput::VorzeichenGedrueckt);
}

// The field outlives this part of the control while the children are destroyed: no notification
// of it may reach the control any more.
ctlKXPUnitInput::~ctlKXPUnitInput() { fpEingabeFeld->disconnect(this); }

ctlKXPUnitInput *KXPQtyEdit4_Create(QWidget *parent) { return new ctlKXPUnitInput(parent); }

// ---- helpers of the rules ------------------------------------------------------------------------

QString ctlKXPUnitInput::FormatFeld(double x) const { return FormatZahl(x, 1); }

float ctlKXPUnitInput::Feldzahl() const { return CSng(fpEingabeFeld->Value()); }

double ctlKXPUnitInput::FeldValue() const { return fpEingabeFeld->Value(); }

void ctlKXPUnitInput::ZeigeVorzeichen(bool negativ)
{
    blnNegativ = negativ;
    cmdVorzeichen->setText(negativ ? QStringLiteral("+") : QStringLiteral("-"));
}

void ctlKXPUnitInput::SkalaUnit()
{
    try {
        const QString alt = strVorsatz;
        const float c = std::fabs(sngWert);
        // Both ends of a band belong to it; every bound is compared as a 32-bit float.
        auto band = [c](double von, double bis) { return c >= CSng(von) && c <= CSng(bis); };
        if (band(1E-12, 9.99E-10)) {
            strVorsatz = QStringLiteral("p"); dblFaktor = 1E-12;
        } else if (band(1E-9, 9.99E-7)) {
            strVorsatz = QStringLiteral("n"); dblFaktor = 1E-9;
        } else if (band(1E-6, 0.000999)) {
            strVorsatz = QStringLiteral("µ"); dblFaktor = 1E-6;
        } else if (band(0.001, 0.999)) {
            strVorsatz = QStringLiteral("m"); dblFaktor = 1E-3;
        } else if (band(1, 999.9)) {
            strVorsatz.clear(); dblFaktor = 1;
        } else if (band(1000, 999999.875)) {
            strVorsatz = QStringLiteral("k"); dblFaktor = 1E3;
        } else if (band(1E9, std::fabs(m_maxValue))) {
            strVorsatz = QStringLiteral("G"); dblFaktor = 1E9;
        } else if (band(1E6, 1E9)) {
            strVorsatz = QStringLiteral("M"); dblFaktor = 1E6;
        } else if (c == 0) {
            strVorsatz.clear(); dblFaktor = 1;
        }
        // In a gap between bands the prefix stays. A new prefix starts with the step of the power of
        // ten of the new shown number.
        if (strVorsatz != alt && sngWert != 0) {
            const double k = Abrunden(std::log10(std::fabs(sngWert / dblFaktor)));
            sngSchritt = CSng(std::pow(10.0, k));
            if (sngWert < 0)
                sngSchritt = -sngSchritt;
        }
    } catch (...) {
        FehlerBox(QStringLiteral("UKomponente UnitConvert [SkalaUnit]"));
    }
}

void ctlKXPUnitInput::WertAnzeigen()
{
    if (CSng(m_minValue) >= sngWert)
        sngWert = CSng(m_minValue);
    if (!(CSng(m_maxValue) > sngWert))
        sngWert = CSng(m_maxValue);
    SkalaUnit();
    fpEingabeFeld->SetText(FormatFeld(Round(sngWert / dblFaktor, 1)));
    if (sngWert == 0)
        fpEingabeFeld->SetText(FormatFeld(0));
    lblEinhAnzeige->setText(strVorsatz + m_unit);
    lblEinhAnzeige->adjustSize();
    lblEinhAnzeige->repaint();
    emit Change();
}

void ctlKXPUnitInput::Dekrement()
{
    try {
        const float f = Feldzahl();
        float s = sngSchritt;
        if (std::fabs(sngWert) - m_smallStep <= 1E-8 && m_smallStep != 0) {
            // Near zero: the step lands exactly on 0.
            s = CSng(Sgn(s) * (sngWert != 0 ? std::fabs(sngWert) / dblFaktor : m_smallStep));
        } else if (blnErsterSchritt) {
            s = 0.1f * Sgn(s);
            blnErsterSchritt = false;
        } else if (std::fabs(s) >= std::fabs(f) && std::fabs(s) != 0.1f) {
            s = s / 10;
        } else if (10 * std::fabs(s) < std::fabs(f) && Rest(fpEingabeFeld->Value(), s) == 0) {
            s = s * 10;
        }
        sngSchritt = s;
        sngWert = CSng((f - s) * dblFaktor);
    } catch (...) {
        FehlerBox(QStringLiteral("Komponente UnitConvert [Dekrement]"));
    }
}

void ctlKXPUnitInput::Inkrement()
{
    try {
        const float f = Feldzahl();
        float s = sngSchritt;
        if (CSng(m_smallStep) > std::fabs(sngWert)) {
            // Leaving zero: the smallest step first.
            s = CSng(Sgn(s) * m_smallStep / dblFaktor);
        } else if (blnErsterSchritt) {
            s = 0.1f * Sgn(s);
            blnErsterSchritt = false;
        } else if (std::fabs(s) >= std::fabs(f) && std::fabs(s) != 0.1f) {
            s = s / 10;
        } else if (10 * std::fabs(s) <= std::fabs(f) && Rest(fpEingabeFeld->Value(), s) == 0) {
            s = s * 10;
        }
        sngSchritt = s;
        sngWert = CSng((f + s) * dblFaktor);
    } catch (...) {
        FehlerBox(QStringLiteral("Komponente UnitConvert [Inkrement]"));
    }
}

// ---- notifications of the field ------------------------------------------------------------------

// A step waits before it acts, and messages are processed during the wait: the release of the spin
// button (a press and release that arrive together, from a touch screen or a remote desktop), a key
// step or Enter may arrive before the step has shown its value. Their end of the spin is held back
// until the step has ended (SpinEndMelden), so that SpinEnd always comes after the value it ends.
void ctlKXPUnitInput::ButtonHit(int button)
{
    if (blnBeschaeftigt)
        return; // a hit that arrives during the wait of a step is dropped
    QPointer<ctlKXPUnitInput> selbst(this);
    {
        blnBeschaeftigt = true;
        Freigabe freigabe{this, &blnBeschaeftigt};
        Schritt(button);
    }
    if (!selbst)
        return;
    const bool ende = blnEndeWartet, meldung = blnMeldungWartet;
    blnEndeWartet = blnMeldungWartet = false;
    if (ende)
        SpinEnde();
    else if (meldung)
        emit SpinEnd();
}

void ctlKXPUnitInput::Schritt(int button)
{
    QPointer<ctlKXPUnitInput> selbst(this);
    try {
        qint32 ms = CLng(m_wait * 1000);
        Warte(qMax(ms, kMindestWarten));
        if (!selbst)
            return;
        // Take over a number typed before the spin; a refused one ends the step.
        if (blnErsterSchritt && !EingabeUebernehmen())
            return;
        if (button == 4) {
            if (CSng(m_minValue) >= sngWert) {
                emit Change();
                return;
            }
            blnNegativ ? Inkrement() : Dekrement();
        } else if (button == 3) {
            if (CSng(m_maxValue) > sngWert) {
                blnNegativ ? Dekrement() : Inkrement();
            } else {
                emit Change();
                return;
            }
        }
        // The value crossed zero: the step turns round and starts again at 0.1.
        if (sngWert != 0 && Sgn(sngWert) != Sgn(sngSchritt))
            sngSchritt = -0.1f * Sgn(sngSchritt);
        else if (sngWert == 0)
            sngSchritt = std::fabs(sngSchritt);
        ZeigeVorzeichen(sngWert < 0);
        WertAnzeigen();
    } catch (...) {
        if (selbst)
            FehlerBox(QStringLiteral("Komponente UnitConvert [ButtonHit]"));
    }
}

void ctlKXPUnitInput::SpinEnde()
{
    // During a step's wait the end belongs after the step: the step would otherwise start a new
    // sequence half-way and the host would hear of the end before the value.
    if (blnBeschaeftigt) {
        blnEndeWartet = true;
        return;
    }
    sngSchritt = sngWert < 0 ? -0.1f : 0.1f;
    blnErsterSchritt = true;
    emit SpinEnd();
}

// Enter's SpinEnd: the number is confirmed, the spin sequence goes on as it was.
void ctlKXPUnitInput::SpinEndMelden()
{
    if (blnBeschaeftigt)
        blnMeldungWartet = true;
    else
        emit SpinEnd();
}

void ctlKXPUnitInput::VorzeichenGedrueckt()
{
    // A typed number is checked before its sign changes; refused, the sign stays as it was.
    if (fpEingabeFeld->Bearbeitet() && !EingabeUebernehmen()) {
        ZeigeVorzeichen(sngWert < 0);
        return;
    }
    // A sign the limits do not allow changes nothing: the limits would make the value their edge
    // (a power of 5 kW would become 0 W) and the number would be lost without a word.
    if (!ImBereich(-double(sngWert))) {
        ZeigeVorzeichen(sngWert < 0);
        return;
    }
    ZeigeVorzeichen(cmdVorzeichen->text() == QLatin1String("-"));
    // The value itself is negated, not the number shown: a sign change keeps every digit (10 250 W
    // shown as 10,2 kW stays 10 250 W).
    sngWert = -sngWert;
    sngSchritt = -0.1f * Sgn(sngSchritt);
    WertAnzeigen();
}

void ctlKXPUnitInput::KeyDown(int &keyCode, int)
{
    if (!m_edit)
        return;
    if ((keyCode == 46 || keyCode == 8) && fpEingabeFeld->CurrentPosition() == 0 && blnNegativ) {
        // Delete or Backspace before the minus sign makes the number positive.
        keyCode = 30;
        cmdVorzeichen->setText(QStringLiteral("+"));
        VorzeichenGedrueckt();
    } else if (keyCode == 33 || keyCode == 34) {
        // A number typed first is taken over, so that "11" and Page Up give 11 k; refused, the
        // page key does nothing more.
        const bool getippt = fpEingabeFeld->Bearbeitet();
        if (getippt && !EingabeUebernehmen())
            return;
        const double neu = keyCode == 33 ? (sngWert != 0 ? double(sngWert) * 1000 : m_smallStep)
                                         : (sngWert - m_smallStep > 0 ? double(sngWert) / 1000 : 0);
        QPointer<ctlKXPUnitInput> selbst(this);
        // A page step beyond the limits is refused as a typed number is, and the value stays: cut
        // to the limit, it would be a value nobody chose (2 kW paged up under a 1 MW limit would
        // silently become 1 MW). A typed number taken above still ends as a step.
        if (!ImBereich(neu)) {
            BereichMelden();
            if (selbst && getippt)
                SpinEnde();
            return;
        }
        sngWert = CSng(neu);
        WertAnzeigen();
        // A page step is a whole step: it ends as a spin does, so the host's rule on SpinEnd runs.
        if (selbst)
            SpinEnde();
    }
    // The Up and Down keys reach the control from the field as a spin button's hit and its end
    // (ButtonHit, then SpinEnd): each press is one step of a new sequence.
}

void ctlKXPUnitInput::KeyPress(int &keyAscii)
{
    if (!m_edit)
        return;
    if (keyAscii == 13) {
        if (fpEingabeFeld->Bearbeitet()) {
            // Refused, the key ends here (the field keeps Enter in any case; it presses no button).
            if (!EingabeUebernehmen()) {
                keyAscii = 0;
                SpinEndMelden();
                return;
            }
        } else if (fpEingabeFeld->Value() == 0) {
            blnNegativ = false;
            sngWert = 0;
            WertAnzeigen();
        } else {
            EingabeUebernehmen();
        }
        SpinEndMelden();
    }
    // The sign keys never reach the field: they work the sign button, or are swallowed. A typed
    // number is taken over first, so that the key acts on its sign and not on the sign of the number
    // shown before the typing (12 typed over -10,0, then "-": -12). Refused, the key does nothing.
    if ((keyAscii == 45 || keyAscii == 43) && fpEingabeFeld->Bearbeitet()) {
        if (!EingabeUebernehmen()) {
            keyAscii = 13;
            return;
        }
        ZeigeVorzeichen(sngWert < 0);
    }
    if (keyAscii == 45 && fpEingabeFeld->Text() != FormatFeld(0) && !blnNegativ) {
        keyAscii = 13;
        cmdVorzeichen->setText(QStringLiteral("-"));
        VorzeichenGedrueckt();
    } else if (keyAscii == 43 && blnNegativ) {
        keyAscii = 13;
        cmdVorzeichen->setText(QStringLiteral("+"));
        VorzeichenGedrueckt();
    } else if (keyAscii == 43 || keyAscii == 45) {
        keyAscii = 13;
    }
}

// The typed number has been taken over or refused (EingabeEnde) unless another window, a menu or a
// message box took the focus: then a number the control takes is taken without a word, and other
// text stays for the planner to mend when he comes back. The host hears Validate only with the
// value the control holds once the typing is taken or refused, never beside text not yet taken.
void ctlKXPUnitInput::FeldLostFocus()
{
    if (fpEingabeFeld->Bearbeitet() && !EingabeUebernehmen(false))
        return;
    emit Validate();
}

// The typed number counts in the unit shown: the field's number, with every digit typed, times the
// factor of the prefix shown beside it ("10,25" with kW is 10 250 W). Text that is no number
// ("11 kW", "500 W") is refused with a message that names the unit shown and the page keys that
// change it; a number outside MinValue..MaxValue or beyond what the control can hold is refused
// with a message that names the range in the unit shown; a number that is not 0 but too small to
// hold would become 0 and is refused as well. Refused, the old value is shown again; nothing is
// cut to a limit. An emptied field shows the old value again. A number the control showed itself
// and nobody changed is taken as before, within the limits.
bool ctlKXPUnitInput::EingabeUebernehmen(bool melden)
{
    // While a refusal is shown, the field loses its focus to the message box: that is no second
    // end of the typing.
    if (blnMeldet)
        return false;
    if (!fpEingabeFeld->Bearbeitet()) {
        // An untouched field keeps its value: the text shows it rounded to one decimal (3680 W
        // reads "3,7 kW"), and reading that text back would change the value nobody typed.
        WertAnzeigen();
        return true;
    }
    const QString text = fpEingabeFeld->Text().trimmed();
    if (text.isEmpty() || text == QLatin1String("-")) {
        WertAnzeigen();
        return true;
    }
    QPointer<ctlKXPUnitInput> selbst(this);
    auto ablehnen = [&](auto meldung) {
        // Without a message the text stays as typed.
        if (!melden)
            return false;
        blnMeldet = true;
        meldung();
        if (!selbst)
            return false;
        blnMeldet = false;
        WertAnzeigen();
        return false;
    };
    if (!fpEingabeFeld->TextIstZahl())
        return ablehnen([&] { KeineZahlMelden(text); });
    const double wert = fpEingabeFeld->Value() * dblFaktor;
    if (!ImBereich(wert))
        return ablehnen([&] { BereichMelden(); });
    if (wert != 0 && CSng(wert) == 0)
        return ablehnen([] {
            MsgBox(QStringLiteral("Der eingegebene Wert ist zu klein, um ihn zu speichern; er würde 0.\r\nBitte 0 oder "
                                  "einen größeren Wert eingeben."),
                   MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
        });
    sngWert = CSng(wert);
    WertAnzeigen();
    return true;
}

void ctlKXPUnitInput::KeineZahlMelden(const QString &text)
{
    const QString einheit = strVorsatz + m_unit;
    QString t = QStringLiteral("Die Eingabe „") + text + QStringLiteral("“ wurde nicht übernommen.\r\n");
    if (einheit.isEmpty())
        t += QStringLiteral("Das Feld nimmt nur eine Zahl, ohne Buchstaben oder Einheit.");
    else
        t += QStringLiteral("Das Feld nimmt nur eine Zahl, ohne Buchstaben oder Einheit; sie gilt in ") + einheit +
             QStringLiteral(", der Einheit neben dem Feld.");
    t += QStringLiteral("\r\nDie Einheit ändern Sie mit den Tasten Bild↑ (Wert mal 1000) und Bild↓ (Wert durch 1000).");
    MsgBox(t, MsgKnoepfe::OK, MsgSymbol::Warnung, AppTitel());
}

// The control's one range: MinValue to MaxValue, as far as the value (a 32-bit float) can hold.
// Typing, the page keys and the sign button all keep to it.
double ctlKXPUnitInput::Unten() const { return std::max(m_minValue, -double(std::numeric_limits<float>::max())); }
double ctlKXPUnitInput::Oben() const { return std::min(m_maxValue, double(std::numeric_limits<float>::max())); }

bool ctlKXPUnitInput::ImBereich(double wert) const { return std::isfinite(wert) && wert >= Unten() && wert <= Oben(); }

void ctlKXPUnitInput::BereichMelden()
{
    // The control has no name of its own: the message speaks of the entered value, in the unit
    // shown.
    kxp::BereichMelden(QString(), FormatFeld(Unten() / dblFaktor), FormatFeld(Oben() / dblFaktor),
                       strVorsatz + m_unit);
}

// ---- layout --------------------------------------------------------------------------------------

void ctlKXPUnitInput::resizeEvent(QResizeEvent *) { Reset(); }

void ctlKXPUnitInput::Reset()
{
    // Sizes in twips at the screen's twips per pixel.
    const int tpp = TwipsProPixel(this);
    const double W = double(width()) * tpp;
    const double H = double(height()) * tpp;
    auto px = [tpp](double twips) { return TwipsZuPixel(twips, tpp); };

    double feldLinks = 0, feldBreite = W / 2;
    double labelLinks = W / 2 + 70, labelBreite = W / 2 - 70;
    const double labelOben = 0.2 * H, labelHoehe = 0.7 * H;

    setPalette([this] {
        QPalette pal = palette();
        pal.setColor(QPalette::Window, FarbeZuQColor(m_backColor));
        return pal;
    }());

    ZeigeVorzeichen(m_standardValue < 0);

    if (!m_negButton) {
        cmdVorzeichen->hide();
    } else {
        const double seite = 2 * H / 3;
        cmdVorzeichen->setGeometry(0, px(H / 2 - seite / 2), px(seite), px(seite));
        feldLinks = seite + 40;
        labelLinks += seite / 2;
        feldBreite -= seite / 2 + 20;
        labelBreite -= seite / 2 + 20;
        cmdVorzeichen->show();
    }
    fpEingabeFeld->setGeometry(px(feldLinks), 0, px(feldBreite), px(H));
    lblEinhAnzeige->setGeometry(px(labelLinks), px(labelOben), px(labelBreite), px(labelHoehe));

    lblEinhAnzeige->setFont(m_font);
    fpEingabeFeld->setFont(m_font);

    sngWert = CSng(m_standardValue);
    SkalaUnit();
    fpEingabeFeld->SetText(FormatFeld(Round(sngWert / dblFaktor, 1)));
    lblEinhAnzeige->setText(strVorsatz + m_unit);
    lblEinhAnzeige->adjustSize();

    sngSchritt = m_standardValue < 0 ? -0.1f : 0.1f;

    if (m_edit) {
        fpEingabeFeld->SetBackColor(kFensterHintergrund);
        fpEingabeFeld->SetButtonStyle(1);
        fpEingabeFeld->SetControlType(0);
    } else {
        fpEingabeFeld->SetBackColor(kInaktiverRahmen);
        fpEingabeFeld->SetButtonStyle(0);
        fpEingabeFeld->SetControlType(3);
    }
    if (!m_border)
        fpEingabeFeld->SetBorderStyle(0);
    fpEingabeFeld->SetCaretInsert(3);

    blnErsterSchritt = true;
    emit Change();
    fpEingabeFeld->setEnabled(m_enabled);
}

// ---- properties ----------------------------------------------------------------------------------

void ctlKXPUnitInput::SetFont(const QFont &f)
{
    m_font = f;
    emit PropertyChanged(QStringLiteral("Font"));
}

void ctlKXPUnitInput::SetFontName(const QString &v)
{
    m_fontName = v;
    emit PropertyChanged(QStringLiteral("FontName"));
}

void ctlKXPUnitInput::SetEnabled(bool v)
{
    m_enabled = v;
    fpEingabeFeld->setEnabled(v);
    emit PropertyChanged(QStringLiteral("Enabled"));
}

void ctlKXPUnitInput::SetFontSize(float v)
{
    m_fontSize = v;
    emit PropertyChanged(QStringLiteral("FontSize"));
}

void ctlKXPUnitInput::SetUnit(const QString &v)
{
    m_unit = v;
    emit PropertyChanged(QStringLiteral("Unit"));
}

void ctlKXPUnitInput::SetEdit(bool v)
{
    m_edit = v;
    emit PropertyChanged(QStringLiteral("Edit"));
}

void ctlKXPUnitInput::SetBorder(bool v)
{
    m_border = v;
    emit PropertyChanged(QStringLiteral("Border"));
}

void ctlKXPUnitInput::SetNegButton(bool v)
{
    m_negButton = v;
    emit PropertyChanged(QStringLiteral("NegButton"));
}

void ctlKXPUnitInput::SetMinValue(double v)
{
    m_minValue = v;
    emit PropertyChanged(QStringLiteral("MinValue"));
}

void ctlKXPUnitInput::SetMaxValue(double v)
{
    m_maxValue = v;
    emit PropertyChanged(QStringLiteral("MaxValue"));
}

void ctlKXPUnitInput::SetSmallStep(double v)
{
    if (v >= 1E-12)
        m_smallStep = std::fabs(v);
    emit PropertyChanged(QStringLiteral("SmallStep"));
}

void ctlKXPUnitInput::SetWait(double v)
{
    if (v < 0.001)
        return;
    m_wait = v;
    emit PropertyChanged(QStringLiteral("Wait"));
}

void ctlKXPUnitInput::SetStandardValue(double v)
{
    m_standardValue = v;
    sngWert = CSng(v);
    SkalaUnit();
    fpEingabeFeld->SetText(FormatFeld(Round(sngWert / dblFaktor, 1)));
    lblEinhAnzeige->setText(strVorsatz + m_unit);
    lblEinhAnzeige->adjustSize();
    sngSchritt = v < 0 ? -0.1f : 0.1f;
    ZeigeVorzeichen(v < 0);
    blnErsterSchritt = true;
    emit PropertyChanged(QStringLiteral("StandardValue"));
    emit Change();
}

void ctlKXPUnitInput::SetBackColor(qint32 v)
{
    m_backColor = v;
    QPalette pal = palette();
    pal.setColor(QPalette::Window, FarbeZuQColor(v));
    setPalette(pal);
    emit PropertyChanged(QStringLiteral("BackColor"));
}

// ---- stored settings -----------------------------------------------------------------------------

void ctlKXPUnitInput::ReadProperties(const PropertyBag &bag)
{
    const QFont umgebung = parentWidget() ? parentWidget()->font() : font();
    m_font = bag.ReadProperty(QStringLiteral("Font"), umgebung).value<QFont>();
    m_fontName = bag.ReadProperty(QStringLiteral("FontName"), QStringLiteral("Arial")).toString();
    m_fontSize = bag.ReadProperty(QStringLiteral("FontSize"), qint16(12)).toFloat();
    m_unit = bag.ReadProperty(QStringLiteral("Unit"), QString()).toString();
    m_maxValue = bag.ReadProperty(QStringLiteral("MaxValue"), 9.99E11).toDouble();
    m_minValue = bag.ReadProperty(QStringLiteral("MinValue"), -9.99E11).toDouble();
    m_standardValue = bag.ReadProperty(QStringLiteral("StandardValue"), qint16(1)).toDouble();
    m_smallStep = bag.ReadProperty(QStringLiteral("SmallStep"), 1E-12).toDouble();
    m_edit = bag.ReadProperty(QStringLiteral("Edit"), true).toBool();
    m_border = bag.ReadProperty(QStringLiteral("Border"), true).toBool();
    m_negButton = bag.ReadProperty(QStringLiteral("NegButton"), false).toBool();
    m_wait = bag.ReadProperty(QStringLiteral("Wait"), 0.01).toDouble();
    m_backColor = bag.ReadProperty(QStringLiteral("BackColor"), qint32(0x8000000F)).toInt();
    m_enabled = bag.ReadProperty(QStringLiteral("Enabled"), true).toBool();
    Reset();
}

void ctlKXPUnitInput::WriteProperties(PropertyBag &bag) const
{
    const QFont umgebung = parentWidget() ? parentWidget()->font() : QWidget::font();
    bag.WriteProperty(QStringLiteral("Font"), m_font, umgebung);
    bag.WriteProperty(QStringLiteral("FontName"), m_fontName, QStringLiteral("Arial"));
    bag.WriteProperty(QStringLiteral("FontSize"), m_fontSize, qint16(12));
    bag.WriteProperty(QStringLiteral("Unit"), m_unit, QString());
    bag.WriteProperty(QStringLiteral("MaxValue"), m_maxValue, 9.99E11);
    bag.WriteProperty(QStringLiteral("MinValue"), m_minValue, -9.99E11);
    bag.WriteProperty(QStringLiteral("StandardValue"), m_standardValue, qint16(1));
    bag.WriteProperty(QStringLiteral("SmallStep"), m_smallStep, 1E-12);
    bag.WriteProperty(QStringLiteral("Edit"), m_edit, true);
    bag.WriteProperty(QStringLiteral("Border"), m_border, true);
    bag.WriteProperty(QStringLiteral("NegButton"), m_negButton, false);
    bag.WriteProperty(QStringLiteral("Wait"), m_wait, 0.01);
    bag.WriteProperty(QStringLiteral("BackColor"), m_backColor, qint32(0x8000000F));
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, true);
}
