#pragma once
// The dialog of a switch, terminal or general component (a series device without electrical
// values of its own): name, equipment identifier, installation size in the board layout plan and,
// for a terminal, its neutral and line isolation. OK writes into the element, all fields at once.
#include "DialogBasis.h"
#include "IfrmSonstige.h"

class QCheckBox;
class QLabel;
class QLineEdit;
namespace kxp {
class fpNumFeld;
}

namespace kxpgrid {

class KXPGRID4_EXPORT frmSonstige : public DialogBasis, public IfrmSonstige {
    Q_OBJECT
public:
    explicit frmSonstige(QWidget *parent = nullptr);

    void Init(clsNetz *oNetz, clsNetzElement *oElement, short &intModus) override;
    void Einbaupruefung(const VAPEinbaupruefung &pruefung) override { m_pruefung = pruefung; }
    void ZeigeModal() override;
    bool blnChanged() const override { return m_blnChanged; }
    void Abbrechen() override;
    void Ok();

    // Kind: 14, 15 or 16, -1 for any other element.
    short Art() const { return m_intArt; }
    QLabel *lblBez() const { return m_lblBez; }
    QLineEdit *txtBez() const { return m_txtBez; }
    QLineEdit *txtBez2() const { return m_txtBez2; }
    QLineEdit *txtBMK() const { return m_txtBMK; }
    QCheckBox *chkNeutralleiter() const { return m_chkNeutral; }
    QCheckBox *chkAussenleiter() const { return m_chkAussen; }
    QCheckBox *chkReiheneinbaumodul() const { return m_chkReihe; }
    kxp::fpNumFeld *fpPLE() const { return m_fpPLE; }
    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    QPushButton *cmdOk() const { return m_cmdOk; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

private:
    void EinbauSichtbarkeit();

    // Writes the installation block into the element (the element or a copy the check asks about).
    void EinbauSchreiben(clsNetzElement &e) const;
    // Writes every field into the element.
    void Speichern();
    // True when a layout check is to be asked before the element is written.
    bool LayoutPruefung() const;

    bool m_blnChanged = false;
    VAPEinbaupruefung m_pruefung;
    short m_intArt = -1;
    clsNetz *m_oNetz = nullptr;
    clsNetzElement *m_oElement = nullptr;
    QLabel *m_lblBez = nullptr;
    QLineEdit *m_txtBez = nullptr;
    QLineEdit *m_txtBez2 = nullptr;
    QLineEdit *m_txtBMK = nullptr;
    QCheckBox *m_chkNeutral = nullptr;
    QCheckBox *m_chkAussen = nullptr;
    QCheckBox *m_chkReihe = nullptr;
    QLabel *m_lblPLE = nullptr;
    QLabel *m_lblHoehe = nullptr;
    QLabel *m_lblBreite = nullptr;
    kxp::fpNumFeld *m_fpPLE = nullptr;
    kxp::fpNumFeld *m_fpHoehe = nullptr;
    kxp::fpNumFeld *m_fpBreite = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace kxpgrid
