#pragma once
// The circuit-breaker dialog: rated and reference current, the definite-time (UMZ) and
// inverse-time (AMZ) releases as ratios and times, poles, devices and mounting data, with the
// tripping characteristic of the settings redrawn at every change.
#include "SchutzDialoge.h"
#include "SchutzFensterHilfen.h"
#include <QDialog>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlKXPKurve;
class ctlKXPUnitInput;
namespace kxp {
class fpNumFeld;
}

class frmLstgSchalter : public QDialog, public IfrmLstgSchalter {
    Q_OBJECT
public:
    explicit frmLstgSchalter(QWidget *eltern = nullptr);
    ~frmLstgSchalter() override;

    bool Init(const LeistungsschalterWerte &werte) override;
    void ZeigeModal() override;
    bool OK() const override { return m_ok; }
    void FetchData(LeistungsschalterWerte &werte) override;

    // Engineering prefix of a current: the label shows dblWert / dblKoeff and strPraeffix + "A".
    static void SkalaEinheit(double dblWert, QString &strPraeffix, double &dblKoeff);
    // The validity rule of the release settings (also recomputes the currents).
    bool PruefeEingaben();
    // The first rule of PruefeEingaben the settings break, in the window's order: the field to
    // mend and the message naming it and its rule (its range, t>> below t>, I>> above I>).
    struct Eingabefehler {
        kxp::fpNumFeld *feld;
        QString text;
    };
    std::optional<Eingabefehler> ErsterEingabefehler();
    qint32 Schutztyp() const { return m_schutztyp; }

    QLineEdit *txtBez;
    QLineEdit *txtBMK;
    QCheckBox *chkUMZ;
    QCheckBox *chkAMZ;
    QComboBox *cmbPole;
    QComboBox *cmbGeraete;
    kxpguard::Einbaumasse Masse;
    ctlKXPUnitInput *ucI_Bemessung;
    kxp::fpNumFeld *fpIBezug;
    QLabel *lblI_Bezug;
    QLabel *lblEinhI_Bezug;
    kxp::fpNumFeld *fpUMZ_Ix;
    QLabel *lblI1;
    QLabel *lblEinhI1;
    kxp::fpNumFeld *fpUMZ_tx;
    kxp::fpNumFeld *fpUMZ_Ixx;
    QLabel *lblI2;
    QLabel *lblEinhI2;
    kxp::fpNumFeld *fpUMZ_txx;
    kxp::fpNumFeld *fpAMZ_alpha;
    kxp::fpNumFeld *fpAMZ_K;
    ctlKXPKurve *ctlKennlinien;
    QLabel *txtInfo;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

protected:
    void showEvent(QShowEvent *ev) override;
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;

private:
    void Aktivieren();
    // True until the activation has put the working values into the fields: the fields' own
    // changes (formatting, layout) must not overwrite the working values before then.
    bool Fuellen() const { return blnInitialisierung || !m_aktiviert; }
    void BerechneStroeme();
    void ZeichneKennlinie();
    void ZeigeWert(QLabel *wert, QLabel *einheit, double dblWert);
    void ZeigeStroeme();
    void chkUMZ_Click();
    void chkAMZ_Click();
    void cmbPole_Click();
    void cmdOk_Click();
    void Abbrechen();

    qint32 m_schutztyp = 0;
    double m_I_Bemessung = 1.0;
    double m_I_Bezug = 1.0;
    double m_UMZ_Ix = 0, m_UMZ_tx = 0, m_UMZ_Ixx = 0, m_UMZ_txx = 0;
    double m_AMZ_alpha = 0, m_AMZ_k = 0;
    bool m_ok = false;
    bool blnInitialisierung = false;
    bool m_aktiviert = false;
};
