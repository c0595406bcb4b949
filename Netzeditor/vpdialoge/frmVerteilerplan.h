#pragma once
// Properties of a board plan: designation, equipment-identifier prefix, maker and type designation.
// Opened empty for a new plan or filled by Init; a designation is required.
#include "DialogBasis.h"
#include "IPlanFenster.h"
#include "KXPGrid4_export.h"

class QLineEdit;

namespace kxpgrid {

class KXPGRID4_EXPORT frmVerteilerplan : public DialogBasis, public IfrmVerteilerplan {
public:
    explicit frmVerteilerplan(QWidget *parent = nullptr);

    bool Init(clsVerteilerplan *oInitVP) override;
    void ZeigeModal() override { DialogBasis::ZeigeModal(); }
    short intRetVal() const override { return m_intRetVal; }
    void FetchData(QString &strBezeichnung, QString &strBMK, QString &strHersteller,
                   QString &strTypbezeichnung) override;
    // Esc and the close box hide the window and leave the result as it is; Cancel also sets it to 0.
    void Abbrechen() override { Verbergen(); }

    QLineEdit *txtBezeichnung() const { return m_txtBezeichnung; }
    QLineEdit *txtKennzeichen() const { return m_txtKennzeichen; }
    QLineEdit *txtHersteller() const { return m_txtHersteller; }
    QLineEdit *txtTypbezeichnung() const { return m_txtTypbezeichnung; }
    QPushButton *cmdOk() const { return m_cmdOk; }
    QPushButton *cmdCancel() const { return m_cmdCancel; }

private:
    void Ok();

    short m_intRetVal = 0;
    clsVerteilerplan *m_oVP = nullptr;
    QLineEdit *m_txtBezeichnung, *m_txtKennzeichen, *m_txtHersteller, *m_txtTypbezeichnung;
    QPushButton *m_cmdOk, *m_cmdCancel;
};

} // namespace kxpgrid
