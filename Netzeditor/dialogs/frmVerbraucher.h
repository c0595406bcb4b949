#pragma once
// The load dialog "Verbraucher": creates a load at a free output of a distribution board or edits
// the load connected there. The planner chooses the phase wiring and a load type of the load-type
// catalogue; the type decides which values are shown, locked or editable and supplies their
// defaults. OK creates the load if needed, connects it and writes every value into it.
#include "DialogBasis.h"
#include "IfrmVerbraucher.h"
#include "clsNetzElement.h"
#include "modDB.h"
#include "modVerbraucherKatalog.h"

#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class ctlAnschluss;
class ctlKXPUnitInput;
class clsVerbraucher;
class clsVerteilung;
namespace kxp {
class fpNumFeld;
}

namespace kxpgrid {

class KXPGRID4_EXPORT frmVerbraucher : public DialogBasis, public IfrmVerbraucher {
    Q_OBJECT
public:
    explicit frmVerbraucher(QWidget *parent = nullptr);
    ~frmVerbraucher() override;

    void Init(clsNetz *oInitNetz, clsNetzElement *oInitVerteilung, qint32 lngInitAbgangNr) override;
    void Einbaupruefung(const VAPEinbaupruefung &pruefung) override { m_pruefung = pruefung; }
    void ZeigeModal() override;
    bool blnChanged() const override { return m_blnChanged; }
    qint32 VerbraucherID() const override { return m_lngVerbraucherID; }
    // Fills the value fields from the load.
    void VerbaucherObjektDatenLaden();
    // OK: validates and writes the load (with a layout check: confirms, and ZeigeModal writes
    // once the check has accepted what was typed).
    void GetDaten();
    void Abbrechen() override;

    // State and controls, for the tests.
    bool KatalogOffen() const { return m_cnn.IstOffen(); }
    qint32 GewaehlteTypID() const { return m_lngSelID; }
    qint32 SymbolNummer() const { return m_lngSymbol; }
    ctlAnschluss *Anschluss() const { return m_ctlAnschluss; }
    QComboBox *cmbVerbraucher() const { return m_cmbVerbraucher; }
    QLineEdit *txtBez() const { return m_txtBez; }
    QLineEdit *txtBMK() const { return m_txtBMK; }
    kxp::fpNumFeld *fpAnzahl() const { return m_fpAnzahl; }
    QGroupBox *fraSchalter() const { return m_fraSchalter; }
    QRadioButton *optSchalter(int i) const { return i == 0 ? m_optEin : m_optAus; }
    QCheckBox *chkSteckdose() const { return m_chkSteckdose; }
    QCheckBox *chkAnlauf() const { return m_chkAnlauf; }
    QCheckBox *chkSternpunkt() const { return m_chkSternpunkt; }
    QCheckBox *chkKonstLeistung() const { return m_chkKonstLeistung; }
    QGroupBox *fraPQ() const { return m_fraPQ; }
    QGroupBox *fraSonst() const { return m_fraSonst; }
    QGroupBox *fraEinbau() const { return m_fraEinbau; }
    ctlKXPUnitInput *ucvP() const { return m_ucvP; }
    ctlKXPUnitInput *ucvQ() const { return m_ucvQ; }
    kxp::fpNumFeld *fpCos() const { return m_fpCos; }
    kxp::fpNumFeld *fpWirkungsgrad() const { return m_fpWirkungsgrad; }
    kxp::fpNumFeld *fpAnlaufstrom() const { return m_fpAnlaufstrom; }
    kxp::fpNumFeld *fpAnlaufcos() const { return m_fpAnlaufcos; }
    QComboBox *cmbAnforderung() const { return m_cmbAnforderung; }
    kxp::fpNumFeld *fpSchutzP() const { return m_fpSchutzP; }
    QCheckBox *chkReiheneinbaumodul() const { return m_chkReihe; }
    kxp::fpNumFeld *fpPLE() const { return m_fpPLE; }
    kxp::fpNumFeld *fpHoehe() const { return m_fpHoehe; }
    kxp::fpNumFeld *fpBreite() const { return m_fpBreite; }
    QLabel *lblP() const { return m_lblP; }
    QLabel *lblAnlaufstrom() const { return m_lblAnlaufstrom; }
    QPushButton *cmdOk() const { return m_cmdOk; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }
    // The efficiency check of the field's validation: false (with its message) at 0 or below.
    bool WirkungsgradPruefen();

private:
    bool Fill_ComboVerbraucher(qint32 intVerbraucherID);
    void VerbraucherTypLaden(qint32 lngVerbraucherID);
    void ListeGeklickt();
    void ReiheneinbauRegel();
    void PQAnordnen(bool blnAnlauf);
    void PhasenGeaendert();
    void VorschauZeichnen(QPainter &dc, bool blnSymbol);

    // Catalogue and state.
    kxp::DbVerbindung m_cnn;
    clsNetz *m_oNetz = nullptr;
    clsVerteilung *m_oVerteilung = nullptr;
    qint32 m_lngAbgang = 0;
    clsVerbraucher *m_oVerbraucher = nullptr;
    std::unique_ptr<clsVerteilung> m_oVorschau;
    std::unique_ptr<clsVerbraucher> m_oSymbol;
    short m_intPEN = 0;
    LeiterFlags m_ablnL{};
    bool m_blnInit = false;
    qint32 m_lngSelID = -1;
    qint32 m_lngEigeneID = -1;
    qint32 m_lngSymbol = -1;
    bool m_blnLast = false;
    bool m_blnUess = false;
    // Writes the count and the installation block into the load (the load or a copy the check
    // asks about).
    void EinbauSchreiben(clsNetzElement &v) const;
    // Writes every field into the load (a new one is added and connected first) and hides the
    // dialog; False when the new load cannot be added.
    bool Speichern();
    // True when a layout check is to be asked before the load is written.
    bool LayoutPruefung() const;

    bool m_blnChanged = false;
    VAPEinbaupruefung m_pruefung;
    qint32 m_lngVerbraucherID = -1;

    ctlAnschluss *m_ctlAnschluss = nullptr;
    QComboBox *m_cmbVerbraucher = nullptr;
    QLineEdit *m_txtBez = nullptr;
    QLineEdit *m_txtBMK = nullptr;
    kxp::fpNumFeld *m_fpAnzahl = nullptr;
    QWidget *m_pbVerteilung = nullptr;
    QWidget *m_pbSymbol = nullptr;
    QGroupBox *m_fraSchalter = nullptr;
    QRadioButton *m_optEin = nullptr;
    QRadioButton *m_optAus = nullptr;
    QCheckBox *m_chkSteckdose = nullptr;
    QCheckBox *m_chkAnlauf = nullptr;
    QCheckBox *m_chkSternpunkt = nullptr;
    QCheckBox *m_chkKonstLeistung = nullptr;
    QGroupBox *m_fraPQ = nullptr;
    QLabel *m_lblP = nullptr, *m_lblQ = nullptr, *m_lblCos = nullptr, *m_lblWirkungsgrad = nullptr,
           *m_lblProzent = nullptr, *m_lblAnlaufstrom = nullptr, *m_lblAnlaufcos = nullptr;
    ctlKXPUnitInput *m_ucvP = nullptr;
    ctlKXPUnitInput *m_ucvQ = nullptr;
    kxp::fpNumFeld *m_fpCos = nullptr;
    kxp::fpNumFeld *m_fpWirkungsgrad = nullptr;
    kxp::fpNumFeld *m_fpAnlaufstrom = nullptr;
    kxp::fpNumFeld *m_fpAnlaufcos = nullptr;
    QGroupBox *m_fraSonst = nullptr;
    QLabel *m_lblAnforderung = nullptr, *m_lblSchutzP = nullptr, *m_lblKV = nullptr;
    QComboBox *m_cmbAnforderung = nullptr;
    kxp::fpNumFeld *m_fpSchutzP = nullptr;
    QGroupBox *m_fraEinbau = nullptr;
    QCheckBox *m_chkReihe = nullptr;
    QLabel *m_lblPLE = nullptr, *m_lblHoehe = nullptr, *m_lblBreite = nullptr;
    kxp::fpNumFeld *m_fpPLE = nullptr;
    kxp::fpNumFeld *m_fpHoehe = nullptr;
    kxp::fpNumFeld *m_fpBreite = nullptr;
    QPushButton *m_cmdOk = nullptr;
    QPushButton *m_cmdCancel = nullptr;
};

} // namespace kxpgrid
