#pragma once
// The page selection "Druckseitenauswahl": the tree of the plan's pages (cover sheet, the two
// bills of materials, per recorded branch its plan page "P" and table page "T") with the buttons
// that tick them. Made through the window registry behind IfrmSelPrint.
#include "IfrmSelPrint.h"
#include "modNetzPrint.h"

#include <QDialog>
#include <vector>

class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidgetItem;
class clsNetzElement;

namespace kxpgrid {

// One recorded branch: the branch, its tree level (-1 not placed yet), the board feeding it and
// the board below it (-1 for a branch off the main board whose board feeds no branch).
struct udtTeilbaum {
    clsNetzElement *oZweig = nullptr;
    qint32 lngEbene = -1;
    qint32 lngVonID = -1;
    qint32 lngNachID = -1;
};

class frmSelPrint : public QDialog, public IfrmSelPrint {
public:
    explicit frmSelPrint(QWidget *eltern = nullptr);
    ~frmSelPrint() override;

    bool Init(clsNetz *oNetzInit) override;
    void sPageID(const QString &strKey) override;
    QTreeWidget *TreePrint() override { return m_tree; }
    QDialog *Fenster() override { return this; }

    const std::vector<udtTeilbaum> &Teilbaeume() const { return m_teilbaeume; }
    // The selection buttons: 0 "Alles auswählen", 1 "Auswahl aufheben", 2 "Markierter Zweig".
    QPushButton *cmdOpt[3] = {};
    QPushButton *cmdPrint = nullptr;
    QPushButton *Command1 = nullptr;
    QPushButton *cmdExportBMP = nullptr;
    QPushButton *cmdExportWord = nullptr;
    QPushButton *cmdBack = nullptr;
    QLabel *lblMeldung = nullptr;
    // The subfolder panel "Unterverzeichnis für Export" of the bitmap export.
    QFrame *fraExpPath = nullptr;
    QLabel *lblExport = nullptr;
    QComboBox *ComboDir = nullptr;
    QPushButton *pbOK = nullptr;
    QPushButton *pbAbbrechen = nullptr;

    // Set whenever the window is asked to close; an export polls it.
    bool blnExportAbbruch = false;

    // Enables or disables the tree and the buttons while an output runs.
    void Steuerung(bool blnAn);
    // The output loop over the ticked pages, in the mode the renderer was set up for: -1 on an
    // error (reported), 0 when no page was output, 1 otherwise.
    int SeitenAusgeben();
    // Renders the ticked pages as bitmaps into the folder; the page list stays in Ausgabe() until
    // the caller empties it. Result as SeitenAusgeben; -1 also when the output cannot be set up.
    int BilderAusgeben(const QString &strOrdner);
    // The page renderer with its page list.
    clsNetzPrint &Ausgabe() { return m_druck; }

    // True when the node is a page (its tag is not "X").
    static bool IstSeite(const QTreeWidgetItem *node);
    static QString Key(const QTreeWidgetItem *node);
    static QString Tag(const QTreeWidgetItem *node);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void BaumAufbauen();
    void Drucken();
    void ExportPanel();
    void ExportStarten();
    // "Export zu Word": the ticked pages as pictures into a new document made from the chosen template.
    void ExportWord();
    QString Pfadtitel(const QTreeWidgetItem *node) const;
    int SeiteAusgeben(QTreeWidgetItem *node, int &intSeite);
    QTreeWidgetItem *Knoten(QTreeWidgetItem *eltern, const QString &text, const QString &key, const QString &tag);
    QTreeWidgetItem *ZweigKnoten(QTreeWidgetItem *eltern, const udtTeilbaum &t);
    void Auswahl(int intIndex);
    void Ticken(QTreeWidgetItem *node, bool an);
    void Freigeben();

    clsNetz *m_oNetz = nullptr;
    int m_verbindung = 0;
    QString m_sPageID;
    std::vector<udtTeilbaum> m_teilbaeume;
    QTreeWidget *m_tree = nullptr;
    // Nodes in the order of insertion: the order of the output.
    std::vector<QTreeWidgetItem *> m_knoten;
    clsNetzPrint m_druck;
    NetzTabelle m_tabelle;
};

} // namespace kxpgrid
