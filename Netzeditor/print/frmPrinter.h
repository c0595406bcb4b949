#pragma once
// "Druckerauswahl": chooses the program's printer, or, after FormatPDF, asks whether an output
// goes to a PDF document or to the printer. The chosen printer becomes the program's printer
// (kxp::SetzeDruckerName) for every later print.
#include "KXPGrid4_export.h"
#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;

namespace kxpgrid {

class KXPGRID4_EXPORT IfrmPrinter {
public:
    virtual ~IfrmPrinter() = default;
    virtual void FormatPDF() = 0;
    // Shows the dialog modally; afterwards intReturn() and strOption() hold the answer.
    virtual void Zeigen() = 0;
    // 0 cancelled, 1 confirmed.
    virtual short intReturn() const = 0;
    // "PDF" or "PRN" after a confirmation in PDF mode; empty otherwise.
    virtual QString strOption() const = 0;
};

// Asks "Druckerauswahl" in its PDF form whether an output goes to the printer or into a PDF
// document: False when it was cancelled or cannot be shown; otherwise blnPDF tells the choice.
KXPGRID4_EXPORT bool DruckzielWaehlen(QWidget *eltern, bool &blnPDF);

class KXPGRID4_EXPORT frmPrinter : public QDialog, public IfrmPrinter {
    Q_OBJECT
public:
    explicit frmPrinter(QWidget *parent = nullptr);
    void FormatPDF() override;
    void Zeigen() override { exec(); }
    short intReturn() const override { return m_intReturn; }
    QString strOption() const override { return m_strOption; }

    QRadioButton *optPDF() const { return m_optPDF; }
    QRadioButton *optDrucker() const { return m_optDrucker; }
    QComboBox *cboDrucker() const { return m_cbo; }
    QPushButton *cmdOk() const { return m_ok; }
    QPushButton *cmdCancel() const { return m_cancel; }

protected:
    void keyReleaseEvent(QKeyEvent *e) override;
    void closeEvent(QCloseEvent *e) override;

private:
    void ListeFreigeben();
    void Bestaetigen();

    short m_intReturn = 0;
    QString m_strOption;
    bool m_blnPDF = false;
    bool m_blnKeinDrucker = false;
    QRadioButton *m_optPDF;
    QRadioButton *m_optDrucker;
    QComboBox *m_cbo;
    QLabel *m_lbl;
    QPushButton *m_ok;
    QPushButton *m_cancel;
};

} // namespace kxpgrid
