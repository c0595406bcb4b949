#pragma once
// The bill-of-materials window: the list of clsStueckliste in a grid with the menus of output and
// editing. Made through the window registry behind IfrmStueck.
#include "IfrmStueck.h"
#include "clsStueckliste.h"

#include <QDialog>
#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;

namespace kxpgrid {

class frmStueck : public QDialog, public IfrmStueck {
public:
    explicit frmStueck(QWidget *eltern = nullptr);
    ~frmStueck() override;

    void Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID) override;
    void Hauptfenster(const IHauptfenster *host) override { m_host = host; }
    bool Init(clsNetz *oNetzInit, const QString &strTypInit, bool &blnSinnvoll) override;
    QTableWidget *grdListe() override { return m_grd; }
    clsStueckliste &Liste() override { return m_liste; }
    QDialog *Fenster() override { return this; }

    // Menu actions, for the output and editing that build on this window.
    QAction *mnuPrint = nullptr;
    QAction *mnuExport = nullptr;
    QAction *mnuBack = nullptr;
    QAction *mnuBearbeitenEdit = nullptr;
    QAction *mnuBearbeitenInsert = nullptr;
    QAction *mnuBearbeitenAdd = nullptr;
    QAction *mnuBearbeitenDelete = nullptr;
    QMenuBar *Menue() const { return m_menue; }
    // The menu "&Bearbeiten", which a right click on the grid pops up as well.
    QMenu *mnuBearbeiten = nullptr;

    // "&Drucken": the list to the printer or into Dokumente/<base>_StkA.pdf (per plant) or
    // _StkG.pdf (total), which is then opened.
    void mnuPrint_Click();
    // Base name of the PDF files: project name of the cover sheet, "_", plan name.
    QString PDFBasisname() const;

    // "&In Textdatei exportieren": the frame "Unterverzeichnis für Export", whose "OK" writes the
    // grid's rows into einzel.txt (per plant) or gesamt.txt (total) in the chosen subfolder of the
    // export folder: TAB-separated, CR LF, in code page 1252.
    void mnuExport_Click();
    void pbOK_Click();
    void pbAbbrechen_Click();
    QGroupBox *fraExpPath = nullptr;
    QLabel *lblExport = nullptr;
    QLabel *Label1 = nullptr;
    QComboBox *ComboDir = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbAbbrechen = nullptr;

    // Editing of the free lines under "Sonstiges", each change stored at once.
    void mnuBearbeitenAdd_Click();
    void mnuBearbeitenInsert_Click();
    void mnuBearbeitenEdit_Click();
    void mnuBearbeitenDelete_Click();

protected:
    void closeEvent(QCloseEvent *e) override;
    void done(int r) override;

private:
    // Builds the list of the network (strTyp "1" total, otherwise per plant) and shows it in the
    // grid; returns the content flag (a plant or meter found).
    bool ListeAufbauen(clsNetz &netz, const QString &strTyp);
    // Fills the grid from the list's rows.
    void GridFuellen();
    // Shows list row i (1 or more) in grid row i - 1.
    void ZeileAnzeigen(int i);
    // Window size from the visible columns and rows.
    void GroesseAnpassen();
    // Columns 0-4 fitted to their contents.
    void SpaltenAnpassen();
    // The list row of the grid's current row (-1: none); whether list row i is a free line.
    int Zeile() const;
    bool FreieZeile(int i) const;
    // Ändern, Einfügen and Löschen are enabled while the current row is a free line.
    void BearbeitenFreigeben();
    // A free line with the five texts and the position number nr.
    StuecklistenZeile Freizeile(const QStringList &texte, int nr) const;
    // Shows "Stückliste bearbeiten, Sonstiges" with `werte` until Ok stores the line: `speichern`
    // takes the typed texts into the list and answers whether they were stored (on False it has
    // put the list back). A write the file's check refused (it told why) brings the dialog back
    // with the typed texts; a line not stored for another reason is reported. True when stored.
    bool Eingabe(QStringList werte, const std::function<bool(const QStringList &)> &speichern);
    // Tells the planner that a line could not be stored and the list shows the state before.
    void NichtGespeichert();
    // The hidden position numbers of the rows from list row i on, as the list holds them.
    void NummernAnzeigen(int i);
    // Runs a menu handler at the window's error boundary.
    void Handler(const char *proc, void (frmStueck::*f)());
    // Runs an editing command of the free lines when the project file may be written.
    void Bearbeiten(const char *proc, void (frmStueck::*f)());
    void Drucken();
    void ExportOeffnen();
    void Exportieren();
    // The grid as export text: the header line, then every row (hidden ones too), columns 0-4.
    QString ExportText() const;
    void Neu();
    void Einfuegen();
    void Aendern();
    void Loeschen();

    clsStueckliste m_liste;
    QTableWidget *m_grd = nullptr;
    QMenuBar *m_menue = nullptr;
    const IHauptfenster *m_host = nullptr;
};

} // namespace kxpgrid
