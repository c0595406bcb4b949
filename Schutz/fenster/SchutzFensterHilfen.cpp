/*
 * Gives dialogs silent refilling of drop-down lists, locale number texts, a set of mounting-size
 * fields and an early catch of the cancel keys. Erzeuge has to come first in Einbaumasse, because
 * the other methods use the widgets it makes; after that Setze fills them, MasseGueltig judges
 * them and Lies copies them out. The key filter sees only the widgets that existed when Beobachte
 * ran.
 */
#include "SchutzFensterHilfen.h"
#include "fpNumFeld.h"
#include "modRunden.h"
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>

namespace kxpguard {

// blockSignals returns the earlier state, which the destructor puts back, so a list that was
// already blocked stays blocked after the refill.
ListeNeuFuellen::ListeNeuFuellen(QComboBox *liste) : m_liste(liste), m_vorher(liste->blockSignals(true))
{
    m_liste->clear();
}

ListeNeuFuellen::~ListeNeuFuellen()
{
    // Qt selects the first entry by itself when one is added to an empty list. Taking that back
    // while signals are still blocked lets a later choice of entry 0 count as a change.
    m_liste->setCurrentIndex(-1);
    m_liste->blockSignals(m_vorher);
}

void WaehleNachItemData(QComboBox *liste, int wert) { liste->setCurrentIndex(liste->findData(wert)); }

int GewaehlteItemData(const QComboBox *liste, int standard)
{
    return liste->currentIndex() < 0 ? standard : liste->currentData().toInt();
}

QString TextHoechstens2Stellen(double wert)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    // Rounding comes first, then the shortest form drops trailing zeros: 2.504 becomes 2.5 and 3.0
    // becomes 3, with the locale's decimal sign.
    return l.toString(kxp::RundeFormat(wert, 2), 'f', QLocale::FloatingPointShortest);
}

QString TextGanzzahl(double wert)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(kxp::RundeFormat(wert, 0), 'f', 0);
}

void Einbaumasse::Erzeuge(QWidget *eltern, double maxPLE)
{
    chkReiheneinbaumodul = new QCheckBox(QStringLiteral("Reiheneinbaumodul"), eltern);
    lblPLE = new QLabel(eltern);
    fpPLE = new kxp::fpNumFeld(eltern);
    fpPLE->SetDecimalPlaces(2);
    fpPLE->SetMinValue(1);
    fpPLE->SetMaxValue(maxPLE);
    fpPLE->SetButtonStyle(0);
    lblHoehe = new QLabel(QStringLiteral("Höhe [mm]:"), eltern);
    fpHoehe = new kxp::fpNumFeld(eltern);
    lblBreite = new QLabel(QStringLiteral("Breite [mm]:"), eltern);
    fpBreite = new kxp::fpNumFeld(eltern);
    for (kxp::fpNumFeld *f : {fpHoehe, fpBreite}) {
        f->SetDecimalPlaces(0);
        f->SetMinValue(10);
        f->SetMaxValue(1000);
        f->SetIncInt(1);
    }
    // The handler keeps a pointer to this object, so it must stay at its address for as long as
    // the box can be clicked.
    QObject::connect(chkReiheneinbaumodul, &QCheckBox::clicked, chkReiheneinbaumodul,
                     [this] { ReiheneinbauKlick(); });
}

void Einbaumasse::Setze(bool reiheneinbau, double ple, double hoehe, double breite)
{
    fpPLE->SetText(TextHoechstens2Stellen(ple));
    fpHoehe->SetText(TextGanzzahl(hoehe));
    fpBreite->SetText(TextGanzzahl(breite));
    chkReiheneinbaumodul->setChecked(reiheneinbau);
    // setChecked does not emit clicked, so the visibility has to be brought in line by hand.
    ReiheneinbauKlick();
}

void Einbaumasse::ReiheneinbauKlick()
{
    const bool r = chkReiheneinbaumodul->isChecked();
    lblPLE->setVisible(r);
    fpPLE->setVisible(r);
    if (cmdPLE)
        cmdPLE->setVisible(r);
    for (QWidget *w : {static_cast<QWidget *>(lblHoehe), static_cast<QWidget *>(fpHoehe),
                       static_cast<QWidget *>(lblBreite), static_cast<QWidget *>(fpBreite)})
        w->setVisible(!r);
}

// What the planner can see is checked against its whole range (the modular width with rail
// mounting, height and width without), so that nothing outside is stored whichever way OK is
// reached; nothing is cut to a limit but a modular width below its minimum, which Lies raises.
bool Einbaumasse::MasseGueltig() const
{
    if (chkReiheneinbaumodul->isChecked())
        return fpPLE->TextIstZahl() && fpPLE->Value() <= fpPLE->MaxValue();
    return fpHoehe->IsValid() && fpBreite->IsValid();
}

void Einbaumasse::Lies(bool &reiheneinbau, float &ple, float &hoehe, float &breite) const
{
    ple = float(fpPLE->Value());
    if (ple < 1)
        ple = 1;
    reiheneinbau = chkReiheneinbaumodul->isChecked();
    hoehe = float(fpHoehe->Value());
    breite = float(fpBreite->Value());
}

TastenVorschau::TastenVorschau(QWidget *fenster, std::function<void()> abbrechen)
    : QObject(fenster), m_abbrechen(std::move(abbrechen))
{
    Beobachte(fenster);
}

void TastenVorschau::Beobachte(QWidget *fenster)
{
    // Children added later are not watched until this is called again; Qt keeps a filter installed
    // twice just once.
    fenster->installEventFilter(this);
    for (QWidget *w : fenster->findChildren<QWidget *>())
        w->installEventFilter(this);
}

bool TastenVorschau::eventFilter(QObject *, QEvent *ev)
{
    if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride)
        return false;
    auto *k = static_cast<QKeyEvent *>(ev);
    // The modifiers must match exactly, so Shift+Escape goes through to the control.
    const bool esc = k->key() == Qt::Key_Escape && k->modifiers() == Qt::NoModifier;
    const bool ctrlC = k->key() == Qt::Key_C && k->modifiers() == Qt::ControlModifier;
    if (!esc && !ctrlC)
        return false;
    if (ev->type() == QEvent::ShortcutOverride) {
        ev->accept(); // keep the key from a control's own shortcut (copy) so it arrives as KeyPress
        return true;
    }
    m_abbrechen();
    return true;
}

} // namespace kxpguard
