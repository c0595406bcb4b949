#pragma once
// The cable of one branch: type, cross-section, length, parallel cables, reference installation
// method, ambient temperature, arrangement and circuits; shows R and X at 20 °C and the permissible
// current Iz = Imax30 x f_T x f_H (VDE 0298-4) and hands them back on acceptance.
#include <QDialog>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;
namespace kxp {
class fpNumFeld;
}

class frmKabelparamauswahl : public QDialog {
    Q_OBJECT
public:
    explicit frmKabelparamauswahl(QWidget *parent = nullptr);

    // Takes the branch cable's values and prepares every list; -1 in lngAnzahlStromkreise or
    // lngAnordnungId means no preset. -1 in lngTempUmgID (a new cable) means the reference
    // temperature of the chosen installation method (Bezugstemperatur; 30 °C while no method is
    // chosen), following the method until the user picks a temperature. False after a catalogue
    // failure (reported in a box).
    bool Init(const QString &strBauartID, double dblQuerschnitt, double dblL, const QString &strVerlegeArtID,
              qint32 lngTempUmgID, qint32 lngAnzahlStromkreise, qint32 lngAnordnungId, qint32 lngAnzahl,
              qint16 intBetriebsart, qint16 intAdernBelastet);
    QString BauartID() const { return m_strBauartID; }
    // Accepts the current selection as the accept button does, without a window.
    void DatenUebernahme();
    // The chosen cable: R and X for the n parallel cables, R0 = R, X0 = X, the current n x Iz.
    // False (and the neutral values) when no cross-section row is current.
    bool GetParameter(double &dblL, double &dblQuerschnitt, double &dblR, double &dblX, double &dblR0, double &dblX0,
                      QString &strVerlegeArtID, qint32 &lngTempUmgID, qint32 &lngAnzahlStromkreise,
                      qint32 &lngAnordnungId, double &dblStrom_zul, qint32 &lngAnzahl) const;
    void RechenWeg();
    void BerechnenStrom();

    // Controls, for the owner's tests.
    QComboBox *cmbIsoMaterial() const { return m_cmbIso; }
    QComboBox *cmbLeitungsart() const { return m_cmbLeitungsart; }
    QComboBox *cmbLeitermaterial() const { return m_cmbLeitermat; }
    QTableWidget *grdBauart() const { return m_grdBauart; }
    QTableWidget *grdQ() const { return m_grdQ; }
    kxp::fpNumFeld *fpLaenge() const { return m_fpLaenge; }
    QComboBox *cmbAnzahl() const { return m_cmbAnzahl; }
    QComboBox *cboRefVA() const { return m_cboRefVA; }
    QComboBox *cboTempUmg() const { return m_cboTempUmg; }
    QComboBox *cboAnzKreise() const { return m_cboAnzKreise; }
    QComboBox *cboAnordnung() const { return m_cboAnordnung; }
    QLabel *lblR() const { return m_lblR; }
    QLabel *lblX() const { return m_lblX; }
    QLabel *lblMeldung() const { return m_lblMeldung; }
    QLabel *lblBetriebsart() const { return m_lblBetriebsart; }
    QGroupBox *fraErgStrom() const { return m_fraErgStrom; }
    QLabel *lblErgStrom() const { return m_lblErgStrom; }
    QPushButton *cmdRefVAInfo() const { return m_cmdRefVAInfo; }
    QPushButton *cmdUebernahme() const { return m_cmdUebernahme; }
    QPushButton *cmdAbbruch() const { return m_cmdAbbruch; }
    // Currents computed while Init was still running (must stay 0).
    int BerechnungenImInit() const { return m_berechnungenImInit; }
    double Iz() const { return m_dblIz; }

    void reject() override; // Escape: as the cancel button

protected:
    void closeEvent(QCloseEvent *ev) override;

private:
    void FillGrid_Bauart();
    void FillGrid_Q();
    void grdBauart_AfterRowColChange(int alteZeile, int neueZeile);
    void grdQ_AfterRowColChange(int alteZeile, int neueZeile);
    void cmbFilter_Click();
    void cboRefVA_Click();
    void cboAnordnung_Click();
    void cboAnzKreise_Click();
    void cmbAnzahl_Click();
    void cboTempUmg_Click();
    // With m_blnTempBezug: selects the reference temperature of the chosen method.
    void TempBezugWaehlen();
    void cmdRefVAInfo_Click();
    void cmdUebernahme_Click();
    bool AlleDatenVorhanden();
    bool FaktorenEinlesen(QString &strMeldung);
    void ImpedanzAnzeigen();
    double Laenge() const;
    int AnzahlKabel() const;
    void ZeigeMeldung(const QString &text);
    void ArrangementSperren(bool gesperrt);
    // Runs a handler; a failure shows "<name>\r\n<number><text>" titled KXPCable4.
    template <class F>
    bool Geschuetzt(const char *name, F &&schritt);

    QString m_strBauartID;
    double m_dblQuerschnitt = -1.0;
    qint16 m_intAdernBelastet = -1;
    QString m_strRefVAID;
    qint32 m_lngBetriebsart = 0;
    qint32 m_lngIsoMaterialID = -1;
    qint32 m_lngLeitungsartID = -1;
    qint32 m_lngLeitermaterialID = -1;
    qint32 m_lngAnordnungID = 0;
    qint32 m_lngAnzahlStromkreise = 0;
    qint16 m_intTempUmg = -1;
    // The temperature follows the installation method's reference temperature (a new cable whose
    // temperature the user has not picked).
    bool m_blnTempBezug = false;
    double m_dblFaktor = -1;
    double m_dblIz = 0;
    qint32 m_lngAnzahl = 1;
    bool m_blnBereit = false;
    bool m_blnInit = false;
    bool m_blnAnordnungFest = false;
    bool m_grdBauartAus = false;
    bool m_grdQAus = false;
    // The length in m: the caller's exact value until the user types a valid other one.
    double m_dblLaenge = 0;
    int m_berechnungenImInit = 0;

    QComboBox *m_cmbIso = nullptr;
    QComboBox *m_cmbLeitungsart = nullptr;
    QComboBox *m_cmbLeitermat = nullptr;
    QTableWidget *m_grdBauart = nullptr;
    QTableWidget *m_grdQ = nullptr;
    kxp::fpNumFeld *m_fpLaenge = nullptr;
    QComboBox *m_cmbAnzahl = nullptr;
    QLabel *m_lblR = nullptr;
    QLabel *m_lblX = nullptr;
    QComboBox *m_cboRefVA = nullptr;
    QPushButton *m_cmdRefVAInfo = nullptr;
    QComboBox *m_cboTempUmg = nullptr;
    QLabel *m_lblBetriebsart = nullptr;
    QComboBox *m_cboAnzKreise = nullptr;
    QComboBox *m_cboAnordnung = nullptr;
    QLabel *m_lblMeldung = nullptr;
    QGroupBox *m_fraErgStrom = nullptr;
    QLabel *m_lblErgStrom = nullptr;
    QPushButton *m_cmdUebernahme = nullptr;
    QPushButton *m_cmdAbbruch = nullptr;
};
