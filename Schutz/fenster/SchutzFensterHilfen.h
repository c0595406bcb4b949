#pragma once
// Small helpers shared by the device dialogs of KXPGuard4.
#include <QObject>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QWidget;
namespace kxp {
class fpNumFeld;
}

namespace kxpguard {

// Refills a drop-down list without running its handler: the list is cleared on construction and
// left without a selection when the object ends, so that selecting an entry afterwards always
// changes the index and runs the handler once, as a user's choice would.
class ListeNeuFuellen {
public:
    explicit ListeNeuFuellen(QComboBox *liste);
    ~ListeNeuFuellen();
    ListeNeuFuellen(const ListeNeuFuellen &) = delete;
    ListeNeuFuellen &operator=(const ListeNeuFuellen &) = delete;

private:
    QComboBox *m_liste;
    bool m_vorher;
};

// Selects the first entry whose item data equals `wert`, none when no entry does.
void WaehleNachItemData(QComboBox *liste, int wert);
// Item data of the selected entry, `standard` when none is selected.
int GewaehlteItemData(const QComboBox *liste, int standard);

// A number with at most two decimals in the locale's form ("0.##"), and a whole number ("0").
QString TextHoechstens2Stellen(double wert);
QString TextGanzzahl(double wert);

// The mounting data of a device in the board layout: rail-mounting box, modular width (PLE)
// and height and width in mm. The dialog places the widgets; the rules live here.
struct Einbaumasse {
    QCheckBox *chkReiheneinbaumodul = nullptr;
    QLabel *lblPLE = nullptr;
    kxp::fpNumFeld *fpPLE = nullptr;
    QWidget *cmdPLE = nullptr; // optional
    QLabel *lblHoehe = nullptr;
    kxp::fpNumFeld *fpHoehe = nullptr;
    QLabel *lblBreite = nullptr;
    kxp::fpNumFeld *fpBreite = nullptr;

    // Makes the widgets on `eltern` with the field limits (PLE maxPLE, heights 10 to 1000) and
    // connects the rail-mounting box.
    void Erzeuge(QWidget *eltern, double maxPLE);
    void Setze(bool reiheneinbau, double ple, double hoehe, double breite);
    // Shows the modular width with rail mounting, height and width without.
    void ReiheneinbauKlick();
    // The shown sizes within their ranges: the modular width with rail mounting, height and width
    // (10 to 1000 mm) without; hidden fields count as valid.
    bool MasseGueltig() const;
    // Brings the modular width back into its limits (when it loses the focus).
    void Lies(bool &reiheneinbau, float &ple, float &hoehe, float &breite) const;
};

// Runs `abbrechen` for Escape and Ctrl+C pressed anywhere in the window, before its controls see
// the key.
class TastenVorschau : public QObject {
public:
    TastenVorschau(QWidget *fenster, std::function<void()> abbrechen);
    void Beobachte(QWidget *fenster);

protected:
    bool eventFilter(QObject *obj, QEvent *ev) override;

private:
    std::function<void()> m_abbrechen;
};

} // namespace kxpguard
