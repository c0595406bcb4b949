#pragma once
// "Messen": the load-flow result of one board or load as a measuring instrument shows it: the
// effective values per conductor with total active and reactive power, the phasor diagrams of
// voltages and currents, or a 50 Hz oscilloscope picture. The end button, Escape and the close
// box only hide the window; the display chosen last stays for the next opening.
#include "IfrmMessen.h"
#include "KXPGrid4_export.h"

#include <QDialog>
#include <complex>

class QLabel;
class QFrame;
class QPushButton;
class ctlKXPKurve;
class ctlKXPZeiger;
class ctlKXPLblUnitConvert;
namespace kxp {
class fpBtn;
}

namespace kxpgrid {

// One oscilloscope curve: 61 points from 0 to 30 ms (x in ms) of peak sqrt(2) |X| at the phase of X.
KXPGRID4_EXPORT void OszilloskopKurve(std::complex<double> X, std::vector<double> &x, std::vector<double> &y);
// P + jQ of the voltages against N (index 1..3) and the line currents: the sum of U_k conj(I_k).
KXPGRID4_EXPORT std::complex<double> MessLeistung(const std::array<std::complex<double>, 4> &aU,
                                                  const std::array<std::complex<double>, 4> &aI);

class KXPGRID4_EXPORT frmMessen : public QDialog, public IfrmMessen {
    Q_OBJECT
public:
    enum Anzeige { Effektivwerte = 0, Zeigerdiagramm = 1, Oszilloskop = 2 };
    enum Groesse { Spannungen = 1, Stroeme = 2 };

    explicit frmMessen(QWidget *parent = nullptr);
    ~frmMessen() override;
    bool Init(const Werte &adblUre, const Werte &adblUim, const Werte &adblIre, const Werte &adblIim) override;
    void Zeigen() override { exec(); }

    int AnzeigeArt() const { return m_anzeige; }
    int GroesseArt() const { return m_groesse; }
    bool AngezeigtFlag() const { return m_angezeigt; }
    // Clicks of the display cells (0 phasors, 1 oscilloscope, 2 values) and the quantity buttons.
    void MonitorKlick(int zelle);
    void GroesseKlick(int groesse);
    void Beenden();

    kxp::fpBtn *fpbMonitor() const { return m_monitor; }
    kxp::fpBtn *fpbBeenden() const { return m_beenden; }
    QPushButton *optAnzeige(int i) const { return m_opt[i]; }
    QFrame *fraWerte() const { return m_fraWerte; }
    ctlKXPLblUnitConvert *lblucU(int k) const { return m_lblU[k]; }
    ctlKXPLblUnitConvert *lblucI(int k) const { return m_lblI[k]; }
    ctlKXPLblUnitConvert *lblucP() const { return m_lblP; }
    ctlKXPLblUnitConvert *lblucQ() const { return m_lblQ; }
    QLabel *lblTitelL(int k) const { return m_lblTitel[k]; }
    QLabel *pbSkizze() const { return m_skizze; }
    ctlKXPZeiger *ctlZeigerU() const { return m_zeigerU; }
    ctlKXPZeiger *ctlZeigerI() const { return m_zeigerI; }
    ctlKXPKurve *ctlKurve() const { return m_kurve; }

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;

private:
    void AnzeigeAktualisieren();
    void AnzeigeZeigerdiagramm();
    void AnzeigeOszilloskop();
    void WerteAufbauen();

    std::array<std::complex<double>, 4> m_aU{};
    std::array<std::complex<double>, 4> m_aI{};
    int m_anzeige = Effektivwerte;
    int m_groesse = Spannungen;
    bool m_angezeigt = false;

    QWidget *m_menu;
    kxp::fpBtn *m_monitor;
    kxp::fpBtn *m_beenden;
    QPushButton *m_opt[2];
    QFrame *m_fraWerte;
    ctlKXPLblUnitConvert *m_lblU[4];
    ctlKXPLblUnitConvert *m_lblI[4];
    ctlKXPLblUnitConvert *m_lblP;
    ctlKXPLblUnitConvert *m_lblQ;
    QLabel *m_lblTitel[4];
    QLabel *m_skizze;
    ctlKXPZeiger *m_zeigerU;
    ctlKXPZeiger *m_zeigerI;
    QLabel *m_lblZeigerU;
    QLabel *m_lblZeigerI;
    ctlKXPKurve *m_kurve;
};

} // namespace kxpgrid
