#pragma once
// The fuse-family dialog: one fuse, miniature circuit breaker, residual-current or combined device
// chosen from the protective-device catalogue by design, characteristic and rated current (and
// the residual-current part of a combined device), with its time-current band as a preview.
#include "SchutzDialoge.h"
#include "clsQZSchutzkennlinie.h"
#include "SchutzFensterHilfen.h"
#include "SicherungWahl.h"
#include <QDialog>
#include <vector>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class ctlKXPKurve;
namespace kxp {
class fpNumFeld;
}

class frmSicherung : public QDialog, public IfrmSicherung {
    Q_OBJECT
public:
    explicit frmSicherung(QWidget *eltern = nullptr);
    ~frmSicherung() override;

    bool Init(_clsQZSchutz *oSchutz, _clsQZSchutzkennlinie *oKennlinien, const QString &strGeraeteKennung,
              const SicherungWerte &werte) override;
    void ZeigeModal() override;
    bool FetchData(SicherungWerte &werte) override;

    // "16 A" for 1 A and more, "30 mA" below (whole milliamperes, halves to even).
    static QString StromText(double dblStrom);
    // The caption of a kind code ("unbekannt" for any other).
    static QString ArtText(const QString &kennung);

    // Controls, named as the window's rules name them (reachable for tests).
    ctlKXPKurve *ctlKennlinien;
    QPushButton *cmdWechsel;
    QLineEdit *txtBez;
    QLineEdit *txtBMK;
    QGroupBox *fraFrame;
    QLabel *lblBauform;
    QComboBox *cmbBauform;
    QLabel *Label1;
    QLabel *Label1_1;
    QComboBox *cmbNennstromFI;
    QLabel *Label2;
    QComboBox *cmbCharakteristik;
    QLabel *Label3;
    QComboBox *cmbNennstrom;
    QLabel *lblFehlerstromFI_X;
    QComboBox *cmbFehlerstromFI_X;
    QLabel *Label4;
    QComboBox *cmbPole;
    QLabel *Label5;
    QComboBox *cmbGeraete;
    kxpguard::Einbaumasse Masse;
    QPushButton *cmdPLE;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;

    void PLE_Vorgabe();

protected:
    void closeEvent(QCloseEvent *ev) override;
    void reject() override;

private:
    using udtSicherungWahl = kxpguard::KatalogSicherung;

    bool InitSchritte(_clsQZSchutz *oSchutz, _clsQZSchutzkennlinie *oKennlinien, const QString &strGeraeteKennung,
                      const SicherungWerte &werte);
    bool Fill_ComboBauform(const QString &strGeraeteKennung);
    bool Fill_ComboCharakteristik(const QString &strCharakteristik);
    bool Fill_ComboNennstrom(double dblNennstrom);
    bool FillCombo_LSFI_Fehlerstrom(qint32 lngSicherungID, double dblNennstrom_X);
    bool FuelleGeraete(QComboBox *liste, std::vector<udtSicherungWahl> &eintraege, qint16 &index,
                       std::optional<std::vector<udtSicherungWahl>> liste_, double wunsch);
    void Fill_ComboNennstromFI();
    void Select_ComboNennstromFI(double dblNennstrom2);
    void Fill_ComboPoleGeraete(bool blnOhneEinpolig);
    void ZeichneKennlinie();
    // A new device (none chosen when the dialog opened) takes the default width for its choice,
    // until the user writes a width of their own; a stored device keeps its width.
    void PLE_VorgabeNachfuehren();

    void cmbBauform_Click();
    void cmbCharakteristik_Click();
    void cmbNennstrom_Click();
    void cmbFehlerstromFI_X_Click();
    void cmbPole_Click();
    void cmdWechsel_Click();
    void cmdOk_Click();
    void Abbrechen();

    _clsQZSchutz *m_oSchutz = nullptr;
    _clsQZSchutzkennlinie *m_oKennlinien = nullptr;
    QString m_strGeraeteKennung;
    QString m_strBauform;
    QString m_strCharakteristik;
    qint16 m_intAnzahlCharakteristik = 0;
    qint16 m_intIndexNennstrom = -1;
    qint16 m_intIndexFI_X = -1;
    qint16 m_intAnzahlPole = 0;
    qint16 m_intAnzahlGeraete = 0;
    bool m_blnPLENachfuehren = false;
    QString m_strPLEVorgabe;
    // The width per device the plan holds (the one the first showing of an edit opened with),
    // whether the planner has typed or stepped the width in this showing or in a refused one
    // before it, and whether Init has ended (a pole choice before is Init's own).
    double m_dblPLEGespeichert = 0;
    bool m_blnPLEBearbeitet = false;
    bool m_blnInitFertig = false;
    std::vector<udtSicherungWahl> m_atSicherung{1};
    std::vector<udtSicherungWahl> m_atFI_X{1};
    std::vector<double> m_adblNennstromFI;
};
