#pragma once
// What the element dialogs share: a fixed dialog window with the application icon, centred on the
// screen; Esc, the close box and Cancel all run the dialog's Abbrechen, and the close box only
// hides the window (the caller releases it); ZeigeModal shows it modally until it is hidden.
#include "KXPGrid4_export.h"

#include <QDialog>
#include <functional>
#include <utility>

class QPushButton;

namespace kxpgrid {

class KXPGRID4_EXPORT DialogBasis : public QDialog {
    Q_OBJECT
public:
    explicit DialogBasis(QWidget *parent);
    void ZeigeModal() { exec(); }
    // Cancel: sets the dialog's result to "cancelled" and hides it.
    virtual void Abbrechen() = 0;

protected:
    void reject() override { Abbrechen(); }
    void closeEvent(QCloseEvent *ev) override;
    // Hides the window and ends a modal show.
    void Verbergen() { done(0); }
    // Shows the window modally; True when OK ended the showing by calling Bestaetigen.
    bool BestaetigtGezeigt()
    {
        m_blnBestaetigt = false;
        exec();
        return m_blnBestaetigt;
    }
    // OK confirmed what was typed (read by BestaetigtGezeigt).
    void Bestaetigen() { m_blnBestaetigt = true; }
    // OK ends 10 pixels left of the vertical centre line, Cancel starts 10 pixels right of it,
    // both 10 pixels above the bottom edge.
    static void KnoepfeUmMitte(QWidget &fenster, QPushButton &ok, QPushButton &abbrechen);
    // "&Übernehmen" running `ok` and "&Abbrechen" running Abbrechen, 110 x 28 pixels, placed by
    // KnoepfeUmMitte for the window's present size.
    std::pair<QPushButton *, QPushButton *> UebernehmenAbbrechen(std::function<void()> ok);

private:
    bool m_blnBestaetigt = false;
};

} // namespace kxpgrid
