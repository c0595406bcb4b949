#pragma once
// "Drucken": the print areas marked on the network diagram, with their title, paper, orientation,
// scale and labels (areas view), and what is put out of them (options view): per area its plan and
// its network table, further the cover sheet and the bills of materials. Every edit goes straight
// into the print-area table, so nothing is kept in the window. Made through the window registry
// behind IfrmVerwaltungDruckBereiche.
#include "IPlanFenster.h"
#include "KXPGrid4_export.h"
#include "clsNetzTabellen.h"

#include <QDialog>
#include <QStringList>
#include <memory>

class QCheckBox;
class QFrame;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QTableWidget;
class clsNetz;

namespace kxpgrid {

class KXPGRID4_EXPORT frmVerwaltungDruckBereiche : public QDialog, public IfrmVerwaltungDruckBereiche {
    Q_OBJECT
public:
    explicit frmVerwaltungDruckBereiche(QWidget *parent = nullptr);
    ~frmVerwaltungDruckBereiche() override;

    void Init(IctlNetz *refCtrl) override;
    void ZeigeModal() override { exec(); }

    // The drop-down list of a grid column: "#code;text" items joined by "|"; empty when the two
    // lists differ in length.
    static QString ComboListe(const QStringList &codes, const QStringList &texte);

    // The views (0 areas, 1 options) and the output device (1 printer, 2 PDF).
    void AnsichtWechsel(short intAnsicht);
    void AusgabegeraetWechsel(short intGeraet);
    short Ansicht() const { return m_intAnsicht; }
    short Ausgabegeraet() const { return m_intGeraet; }
    // The data row of the areas grid that is selected (grid row), -1 for none.
    int AusgewaehlteZeile() const { return m_intZeile; }
    // The first data row of the areas grid below its two header rows.
    static constexpr int kKopfzeilen = 2;

    // The output run of the options view ("Dokumente erstellen").
    void cmdAusgabe_Click();
    // Outputs the plans of the rows ticked "Plan"; the PDF path or empty.
    QString PlanAusgabe(const QString &strBasis);
    // The network tables of the rows ticked "Tabelle"; the PDF path or empty.
    QString TabellenAusgabe(const QString &strBasis);

    // The edit-button click of column 4 and the validation of a typed scale in column 5 (False
    // keeps the cell in editing).
    void gridVerwaltung_CellButtonClick(int row, int col);
    bool gridVerwaltung_ValidateEdit(int row, int col, const QString &text);

    QTableWidget *gridVerwaltung() const { return m_gridVerwaltung; }
    QTableWidget *gridDruckOptionen() const { return m_gridDruckOptionen; }
    QTableWidget *gridPrinter() const { return m_gridPrinter; }
    QPushButton *cmdLoeschen() const { return m_cmdLoeschen; }
    QPushButton *cmdErweitert() const { return m_cmdErweitert; }
    QPushButton *cmdWeiter() const { return m_cmdWeiter; }
    QPushButton *cmdExit() const { return m_cmdExit; }
    QPushButton *cmdAusgabe() const { return m_cmdAusgabe; }
    QPushButton *cmdZurueck() const { return m_cmdZurueck; }
    QPushButton *cmdDruckerauswahl() const { return m_cmdDruckerauswahl; }
    QRadioButton *optDrucken() const { return m_optDrucken; }
    QRadioButton *optPDF() const { return m_optPDF; }
    QCheckBox *chkDeckblatt() const { return m_chkDeckblatt; }
    QCheckBox *chkStuecklistenNA() const { return m_chkStuecklistenNA; }
    QCheckBox *chkStuecklistenGes() const { return m_chkStuecklistenGes; }
    QGroupBox *fraVerwDrucker() const { return m_fraVerwDrucker; }
    QFrame *fraVerwaltung() const { return m_fraVerwaltung; }
    QFrame *fraDruckoptionen() const { return m_fraDruckoptionen; }
    clsNetzTabellen *Tabellen() const { return m_tabellen.get(); }

protected:
    void resizeEvent(QResizeEvent *e) override;
    void keyReleaseEvent(QKeyEvent *e) override;

private:
    friend class VerwaltungDelegate;
    void InitGridVerwaltung();
    void FillGridVerwaltung();
    void InitPrinterGrid();
    bool FillPrinterGrid();
    void InitGridDruckoptionen();
    void FillGridDruckoptionen();
    void MassstabAktualisieren(bool blnVerwendetSetzen);
    void BereichAuswaehlen();
    void Layout();
    void AfterEdit(int row, int col);
    void RowColChange(int row);
    void Loeschen();
    void Erweitert();
    void Druckerauswahl();
    // Runs a set-up procedure under the error protocol of the window.
    template <class F>
    void Melde(const char *proc, F &&f);
    // The area index of a grid row (its row data); -1 for a row without one.
    static int Bereich(const QTableWidget *grid, int row);
    QString Dokumentpfad(const QString &strPrefix, const QString &strBasis, const QString &strSuffix) const;

    IctlNetz *m_refCtrl = nullptr;
    clsNetz *oNetzHandle = nullptr;
    std::unique_ptr<clsNetzTabellen> m_tabellen;
    short m_intGeraet = 0;
    short m_intAnsicht = 0;
    int m_intZeile = -1;
    bool m_blnDruckeroptionen = false;
    bool m_blnLaden = true;
    bool m_blnFuellen = false;
    QStringList m_formatCodes, m_formatTexte, m_ausrichtungCodes, m_ausrichtungTexte;

    QFrame *m_fraVerwaltung;
    QTableWidget *m_gridVerwaltung;
    QPushButton *m_cmdLoeschen;
    QGroupBox *m_fraVerwAusgabe;
    QRadioButton *m_optDrucken;
    QRadioButton *m_optPDF;
    QPushButton *m_cmdErweitert;
    QPushButton *m_cmdWeiter;
    QPushButton *m_cmdExit;
    QGroupBox *m_fraVerwDrucker;
    QTableWidget *m_gridPrinter;
    QPushButton *m_cmdDruckerauswahl;
    QFrame *m_fraDruckoptionen;
    QTableWidget *m_gridDruckOptionen;
    QGroupBox *m_fraDruckoptMit;
    QCheckBox *m_chkDeckblatt;
    QCheckBox *m_chkStuecklistenNA;
    QCheckBox *m_chkStuecklistenGes;
    QPushButton *m_cmdAusgabe;
    QPushButton *m_cmdZurueck;
};

} // namespace kxpgrid
