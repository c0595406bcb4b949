// The output run of the print dialog: the plans of the ticked areas, their network tables, the
// cover sheet and the bills of materials, to the printer or into PDF files that are opened at
// the end.
#include "frmVerwaltungDruckBereiche.h"

#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsPdfDruck.h"
#include "IHauptfenster.h"
#include "IctlNetz.h"
#include "modDruckDokumente.h"
#include "modDrucken.h"
#include "modDruckenPDF.h"
#include "modFenster.h"
#include "modPlanangaben.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QCheckBox>
#include <QDir>
#include <QRadioButton>
#include <QTableWidget>
#include <cmath>

namespace kxpgrid {

namespace {

const QString kPdfFehler = QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!");

// The PDF page of an area in mm: A2 and A3 by their sheet, every other format as A4.
void Seitengroesse(const modDrucken::udtDruckbereich &b, float &breite, float &hoehe)
{
    // The values set here serve every format except 2 and 3, so format 4 or an unknown number
    // gives a page of 210 by 297.
    float kurz = 210, lang = 297;
    if (b.intBlattformat == 2 || b.intBlattformat == 3)
        modDrucken::Papiergroesse(b.intBlattformat, kurz, lang);
    kurz = std::round(kurz);
    lang = std::round(lang);
    // Upper and lower case both count for landscape, and any other text, including an empty one,
    // means portrait. An A4 area with "q" therefore gets breite 297 and hoehe 210.
    const bool quer = b.strAusrichtung.toUpper() == QLatin1String("Q");
    breite = quer ? lang : kurz;
    hoehe = quer ? kurz : lang;
}

} // namespace

// Joins the documents folder with the file name that AusgabeDateiname forms from the three parts.
// It creates nothing on disk; the folder is made in cmdAusgabe_Click.
QString frmVerwaltungDruckBereiche::Dokumentpfad(const QString &strPrefix, const QString &strBasis,
                                                 const QString &strSuffix) const
{
    return QDir(kxp::GlobalePfade().strDokumentePfad)
        .filePath(modDrucken::AusgabeDateiname(strPrefix, strBasis, strSuffix));
}

// Runs in a fixed order: base name, node numbering, plans, tables, cover sheet, total list, list
// by installation, and last the opening of the PDFs. The paths are collected in dateien in that
// order.
void frmVerwaltungDruckBereiche::cmdAusgabe_Click()
{
    try {
        QStringList dateien;
        // This name stays in use when DeckblattProjektname reports no project name; otherwise the
        // plant designation of the current plan replaces it.
        QString basis = QStringLiteral("NoNome_NoName");
        bool vorhanden = false;
        modDrucken::DeckblattProjektname(vorhanden);
        if (vorhanden) {
            basis = modDrucken::AusgabeBasisname(AktuellePlanangaben().AnlagenBezeichnung);
            QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
        }
        kxp::MausSanduhr();
        // Must come before PlanAusgabe and TabellenAusgabe, so that both work on the same node
        // numbering.
        if (m_tabellen)
            m_tabellen->KnotenNummerieren();

        // The program's PDF engine is the one of the main window the editor sits in.
        auto *ctl = dynamic_cast<QWidget *>(m_refCtrl);
        // Each step passes a null on: without a control, or with a top-level window that is no
        // IHauptfenster, pdf ends up null and PDFStarten receives that null.
        auto *host = ctl ? dynamic_cast<IHauptfenster *>(ctl->window()) : nullptr;
        clsPdfDruck *pdf = host ? host->PdfCtl() : nullptr;
        const auto starten = [pdf](bool tabellen) {
            // A failed start is only reported; the run goes on with the next step.
            if (!modDrucken::PDFStarten(pdf, tabellen))
                kxp::MsgBox(kPdfFehler);
        };
        if (m_intGeraet == 1) {
            PlanAusgabe(QStringLiteral("NoName"));
            TabellenAusgabe(QStringLiteral("NoName"));
        } else if (m_intGeraet == 2) {
            // Plans and tables each get their own start, with a different flag. It has to precede
            // PlanAusgabe, which fetches the engine from modDrucken::PDFEngine() instead of
            // receiving it as an argument.
            starten(false);
            const QString plan = PlanAusgabe(basis);
            // An empty path means that no plan document was begun, so nothing is put on the list
            // of files to open.
            if (!plan.isEmpty())
                dateien << plan;
            starten(true);
            const QString tab = TabellenAusgabe(basis);
            if (!tab.isEmpty())
                dateien << tab;
        }

        // From here on the radio button decides, not m_intGeraet: whatever is not the printer
        // counts as PDF.
        const short geraet = m_optDrucken->isChecked() ? 1 : 2;
        const bool drucker = geraet == 1;
        if (!drucker)
            starten(true);
        if (m_chkDeckblatt->isChecked()) {
            const QString pfad = Dokumentpfad(QString(), basis, QStringLiteral("_Deck.pdf"));
            modDrucken::DeckblattDrucken(drucker, pfad);
            if (!drucker)
                dateien << pfad;
        }
        if (m_chkStuecklistenGes->isChecked()) {
            const QString pfad = Dokumentpfad(QString(), basis, QStringLiteral("_StkG.pdf"));
            // The type "1" selects the total list; "0" further down selects the list by
            // installation.
            modDrucken::StuecklisteDrucken(QStringLiteral("1"), drucker, pfad);
            if (!drucker)
                dateien << pfad;
        }
        if (m_chkStuecklistenNA->isChecked()) {
            const QString pfad = Dokumentpfad(QString(), basis, QStringLiteral("_StkA.pdf"));
            modDrucken::StuecklisteDrucken(QStringLiteral("0"), drucker, pfad);
            if (!drucker)
                dateien << pfad;
        }
        if (!drucker) {
            // The PDF output is ended before the files are handed over for opening.
            modDrucken::PDFBeenden();
            if (!dateien.isEmpty())
                modDrucken::PDFDokumenteOeffnen(dateien);
        }
        kxp::MausNormal();
        AnsichtWechsel(0);
    } catch (...) {
        // The run ends silently; the files written so far stay.
        kxp::MausNormal();
    }
}

// Works in two passes over the options grid: the first stores the ticks in the area table and
// counts them, the second outputs the ticked areas. The printer gets one job per area, PDF gets
// one document with a page per area. The result is empty for the printer and when no document was
// begun.
QString frmVerwaltungDruckBereiche::PlanAusgabe(const QString &strBasis)
{
    QString pfad;
    if (m_intGeraet != 1 && m_intGeraet != 2)
        return pfad;
    clsPdfDruck *pdf = modDrucken::PDFEngine();
    bool dokumentBegonnen = false;
    try {
        QTableWidget *g = m_gridDruckOptionen;
        short nPages = 0;
        for (int r = 0; r < g->rowCount(); ++r) {
            const int i = Bereich(g, r);
            const bool an = g->item(r, 0) && g->item(r, 0)->checkState() == Qt::Checked;
            // The second pass reads blnDruckPlan from the area table and no longer looks at the
            // grid, so every row is written here, unticked ones too.
            modDrucken::BereichSetzen(i, [an](modDrucken::udtDruckbereich &b) { b.blnDruckPlan = an; });
            if (an)
                ++nPages;
        }
        short seite = 0;
        for (int r = 0; r < g->rowCount(); ++r) {
            const int i = Bereich(g, r);
            const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(i);
            qint32 x1 = 0, x2 = 0, y1 = 0, y2 = 0;
            // Rows without an area, unticked ones and areas for which no cell range is found are
            // passed over before seite is raised, so they use up no page number.
            if (!b || !b->blnDruckPlan || !modDrucken::GetBereichZellen(i, x1, x2, y1, y2))
                continue;
            ++seite;
            if (m_intGeraet == 1) {
                // A negative result means the printer does not accept the paper. The user is told,
                // the area is selected in the areas grid and the loop ends; jobs finished before
                // that remain printed.
                if (modDrucken::DruckerEinrichten(i) < 0) {
                    kxp::MsgBox(QStringLiteral("Die angegebenen Papiereigenschaften (Größe und Ausrichtung)\r\n"
                                               "sind für den ausgewählten Drucker nicht zulässig!"),
                                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, QString());
                    // The search begins at row 2, below the two header rows, and compares area
                    // indexes because the rows of the two grids need not match.
                    for (int z = kKopfzeilen; z < m_gridVerwaltung->rowCount(); ++z)
                        if (Bereich(m_gridVerwaltung, z) == i)
                            m_gridVerwaltung->setCurrentCell(z, 1);
                    break;
                }
                if (oNetzHandle)
                    oNetzHandle->NetSelection_Print(QStringLiteral("PRINTER"), x1, x2, y1, y2, b->sngPlanBreite,
                                                    b->sngPlanHoehe, b->sngUrsprungX, b->sngUrsprungY, b->blnBezKnoten,
                                                    b->blnBezZweig, b->blnBezBMK, b->strTitel, nPages, seite, QString());
                // Every area is a print job of its own.
                modDrucken::DruckerDokumentBeenden();
                continue;
            }
            // The document is begun only at the first page really needed, so a run without a
            // usable area leaves an existing file alone and returns an empty path.
            if (!dokumentBegonnen) {
                const QString datei = Dokumentpfad(QStringLiteral("Plan_"), strBasis, QStringLiteral(".pdf"));
                // The order matters: the old file is removed first, then the engine is checked for
                // null, and only then is the document begun. Any failure stops the plan output
                // with one message.
                if (!kxp::DateiLoeschen(datei) || !pdf || !pdf->DokumentBeginnen(datei)) {
                    kxp::MsgBox(QStringLiteral("Die Datei \r\n") + datei +
                                    QStringLiteral("\r\nkonnte nicht erstellt werden!\r\n\r\n"
                                                   "Prüfen Sie, ob das Dokument evtl. noch geöffnet ist."),
                                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
                    break;
                }
                dokumentBegonnen = true;
                // Set only after a successful start, so a path that is not empty always stands for
                // a begun document.
                pfad = datei;
            }
            float breite = 0, hoehe = 0;
            Seitengroesse(*b, breite, hoehe);
            modDrucken::PDFNeueSeite(breite, hoehe);
            if (oNetzHandle)
                oNetzHandle->NetSelection_Print(QStringLiteral("PDF_FILE"), x1, x2, y1, y2, b->sngPlanBreite,
                                                b->sngPlanHoehe, b->sngUrsprungX, b->sngUrsprungY, b->blnBezKnoten,
                                                b->blnBezZweig, b->blnBezBMK, b->strTitel, nPages, seite, pfad);
            // pdf needs no check here, since dokumentBegonnen becomes true only with a valid
            // engine.
            pdf->SeiteBeenden();
        }
    } catch (...) {
        // The plan output ends; a document begun is ended below.
    }
    // Lies behind the catch block so that a document is also closed after a failure halfway; its
    // path is still returned then.
    if (dokumentBegonnen && pdf)
        pdf->DokumentBeenden();
    return pfad;
}

// Passes one entry per grid row, the area index with its tick, to m_tabellen. Unticked rows are
// included with false, so the entries keep the order and number of the rows.
QString frmVerwaltungDruckBereiche::TabellenAusgabe(const QString &strBasis)
{
    if (!m_tabellen)
        return QString();
    std::vector<TabellenZeile> zeilen;
    QTableWidget *g = m_gridDruckOptionen;
    for (int r = 0; r < g->rowCount(); ++r)
        zeilen.emplace_back(Bereich(g, r), g->item(r, 1) && g->item(r, 1)->checkState() == Qt::Checked);
    return m_tabellen->TabellenAusgabe(m_intGeraet, zeilen, strBasis);
}

} // namespace kxpgrid
