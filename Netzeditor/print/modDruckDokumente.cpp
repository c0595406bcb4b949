/*
 * Prints the cover sheet and the bills of materials of the current project through clsTabPrint,
 * either to the printer or into a PDF file. The cover sheet is placed text by text from fixed
 * labels, the project database, the ini file and the session. A bill of materials is first built
 * by the IfrmStueck window, copied out of its grid into plain rows and then printed as a table.
 * Both entry points return nothing and swallow standard exceptions raised while the content is
 * produced, so a caller learns nothing of a failure.
 */
#include "KXPGrid4Sitzung.h"
#include "modDruckDokumente.h"

#include "FensterRegister.h"
#include "IfrmStueck.h"
#include "KXPGrid4Kontext.h"
#include "modDB.h"
#include "modDatumText.h"
#include "modPlanangaben.h"
#include "modProjektDB.h"
#include "modVTGlobal.h"

#include <QDialog>
#include <QTableWidget>
#include <exception>

namespace modDrucken {

using kxpgrid::clsTabPrint;

namespace {

constexpr qint32 kSchwarz = 0;

// One fixed text of the cover sheet; position, width and size go to PrintAt unchanged.
struct Beschriftung {
    const char *text;
    float x, y, w, groesse;
    bool fett;
};

// The labels of the cover sheet, printed whatever data the project holds.
const Beschriftung kBeschriftungen[] = {
    {"Tel.:", 150, 25, 100, 10, false},
    {"Fax.:", 150, 30, 100, 10, false},
    {"e-mail:", 150, 35, 100, 10, false},
    {"Kunde:", 35, 50, 100, 12, false},
    {"Anlagenbezeichnung:", 35, 65, 100, 12, false},
    {"Hersteller / Firma:", 35, 85, 100, 10, false},
    {"Projektname:", 35, 104, 100, 12, true},
    {"Projektnummer:", 35, 110, 100, 12, true},
    {"Installationsort:", 35, 120, 100, 10, false},
    {"Projektverantwortlicher:", 35, 125, 100, 10, false},
    {"Erstellt:", 35, 140, 100, 10, false},
    {"Bearbeitet:", 35, 145, 100, 10, false},
};

QString Text(const kxp::Recordset &rs, const char *feld) { return kxp::FeldText(rs.Feld(QString::fromLatin1(feld))); }

// Draws from the general to the particular: header, frame and labels first, then the data. Each
// early return therefore leaves a sheet that still shows its labels.
void DeckblattSeite(clsTabPrint &t)
{
    t.PrintKopfzeile();
    // The frame starts at 23, just above the sender's lines at 25, 30 and 35.
    t.DrawRect_(5, 23, t.PrintWidth() - 5, 40, kSchwarz, false);
    for (const Beschriftung &b : kBeschriftungen)
        t.PrintAt(QString::fromUtf8(b.text), b.x, b.y, b.w, 0, b.groesse, b.fett, QStringLiteral("L"));

    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    const kxpgrid::Planangaben &plan = kxpgrid::AktuellePlanangaben();
    // Empty strings also serve as the sign, checked at the end, that the project gave no creation
    // date.
    QString erstellt, bearbeitet;
    if (kxpgrid::AktuelleProjektID() > 0) {
        auto rs = kxp::Recordset::Lies(
            cnn, QStringLiteral("SELECT Erstellt, zuletztGespeichert FROM Projekt WHERE ProjektID = ?"),
            {kxpgrid::AktuelleProjektID()});
        // Without the plan's record the sheet keeps its labels only.
        if (!rs || rs->IsEOF())
            return;
        erstellt = kxpgrid::DatumText(rs->Feld(0));
        bearbeitet = kxpgrid::DatumText(rs->Feld(1));
    }
    // A single record feeds the sheet; without one, neither the sender nor the dates are printed.
    auto deck = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Deckblatt LIMIT 1"), {});
    if (!deck || deck->IsEOF())
        return;
    const QString ini = kxp::GlobalePfade().strIniDatei;
    // A key missing from the section yields an empty text, so its place on the sheet stays blank.
    auto nutzer = [&ini](const char *k) {
        return kxp::LeseIni(ini, QStringLiteral("UserDaten"), QString::fromLatin1(k), QString());
    };
    const QString L = QStringLiteral("L");
    t.PrintAt(kxpgrid::Sitzung().Benutzer.Firma, 10, 25, 90, 0, 12, true, L);
    t.PrintAt(nutzer("Strasse"), 10, 30, 90, 0, 10, false, L);
    t.PrintAt(nutzer("Ort"), 10, 35, 90, 0, 10, false, L);
    t.PrintAt(nutzer("Telefon"), 165, 25, 60, 0, 10, false, L);
    t.PrintAt(nutzer("Fax"), 165, 30, 60, 0, 10, false, L);
    t.PrintAt(nutzer("eMail"), 165, 35, 60, 0, 10, false, L);
    // Values stand at x 80 on the same y as their label, which starts at 35. Kunde2 at 55 and
    // Hersteller2 and 3 at 90 and 95 are continuation lines without a label. Moving a label in
    // kBeschriftungen means moving its value here too.
    t.PrintAt(Text(*deck, "Kunde1"), 80, 50, 105, 0, 12, false, L);
    t.PrintAt(Text(*deck, "Kunde2"), 80, 55, 105, 0, 12, false, L);
    t.PrintAt(plan.AnlagenBezeichnung, 80, 65, 105, 0, 12, false, L);
    t.PrintAt(Text(*deck, "Hersteller1"), 80, 85, 105, 0, 10, false, L);
    t.PrintAt(Text(*deck, "Hersteller2"), 80, 90, 105, 0, 10, false, L);
    t.PrintAt(Text(*deck, "Hersteller3"), 80, 95, 105, 0, 10, false, L);
    t.PrintAt(Text(*deck, "Projektname"), 80, 104, 105, 0, 12, true, L);
    t.PrintAt(Text(*deck, "Projektnr"), 80, 110, 105, 0, 12, true, L);
    t.PrintAt(Text(*deck, "InstallationsOrt"), 80, 120, 105, 0, 10, false, L);
    t.PrintAt(Text(*deck, "Verantwortlich"), 80, 125, 105, 0, 10, false, L);
    // The dates are replaced as a pair, so both come from the same record: from Projekt if it
    // holds a creation date, otherwise from Deckblatt.
    if (erstellt.isEmpty()) {
        erstellt = kxpgrid::DatumText(deck->Feld(QStringLiteral("DatumErstellung")));
        bearbeitet = kxpgrid::DatumText(deck->Feld(QStringLiteral("DatumBearbeitung")));
    }
    t.PrintAt(erstellt, 80, 140, 105, 0, 10, false, L);
    t.PrintAt(bearbeitet, 80, 145, 105, 10, 10, false, L);
}

} // namespace

// The calls depend on their order: InitPrint, then NewPage, then the content. EndDOC follows even
// when the content fails, so a page that was begun is still finished.
void DeckblattDrucken(bool blnDestinationPrinter, const QString &strPDFFilename)
{
    const kxpgrid::Planangaben &plan = kxpgrid::AktuellePlanangaben();
    clsTabPrint t(plan.AnlagenBezeichnung, kxpgrid::Sitzung().Benutzer.Firma);
    if (!t.InitPrint(QStringLiteral("Q"), blnDestinationPrinter, strPDFFilename))
        return;
    if (!t.NewPage(true))
        return;
    try {
        DeckblattSeite(t);
    } catch (const std::exception &) {
        // An unexpected failure ends the sheet without a message of its own.
    }
    t.EndDOC();
}

// Copies the first five columns of the grid as text. A null grid, a false blnInhalt or a grid
// without rows gives one row of five empty texts, so the result is never empty.
kxpgrid::TabZeilen StuecklisteTabelle(QTableWidget *grd, bool blnInhalt)
{
    kxpgrid::TabZeilen zeilen;
    if (blnInhalt && grd) {
        for (int r = 0; r < grd->rowCount(); ++r) {
            QStringList z;
            for (int c = 0; c < 5; ++c) {
                const QTableWidgetItem *i = grd->item(r, c);
                // A cell without an item becomes an empty text, which keeps every row at five
                // entries.
                z << (i ? i->text() : QString());
            }
            zeilen.push_back(z);
        }
    }
    if (zeilen.empty())
        zeilen.push_back(QStringList(5, QString()));
    return zeilen;
}

// Builds the list in a window that is never shown here, takes over its texts and prints them.
// strTyp is passed to the window and also picks the footer.
void StuecklisteDrucken(const QString &strTyp, bool blnDestinationPrinter, const QString &strPDFFilename)
{
    try {
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmStueck>(nullptr);
        if (!frm)
            return;
        const kxpgrid::Planangaben &plan = kxpgrid::AktuellePlanangaben();
        // The window gets its database connection and project before Init fills the list.
        frm->Projekt(&kxp::Projektdatenbank().Verbindung, kxpgrid::AktuelleProjektID());
        bool blnInhalt = false;
        frm->Init(kxpgrid::AktuellesNetz(), strTyp, blnInhalt);
        const kxpgrid::TabZeilen daten = StuecklisteTabelle(frm->grdListe(), blnInhalt);
        // The grid belongs to the window, so the window may go only after the texts have been
        // copied into daten.
        frm.reset();

        clsTabPrint t(plan.AnlagenBezeichnung, kxpgrid::Sitzung().Benutzer.Firma);
        t.InitPrint(QStringLiteral("Q"), blnDestinationPrinter, strPDFFilename);
        // Widths, headings and alignments each have five entries, matching the five columns of
        // StuecklisteTabelle; a further column must be added in all of these places. The widths
        // add up to 260.
        if (!t.InitTable(5, {50, 40, 75, 55, 40},
                         {QStringLiteral("Ort/Anlage"), QString(), QStringLiteral("Bezeichnung"),
                          QStringLiteral("Daten"), QStringLiteral("Menge")},
                         {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"),
                          QStringLiteral("R")},
                         true))
            return;
        // A type other than "0" or "1" prints with an empty footer.
        t.InitFusszeile(strTyp == QLatin1String("0")   ? QStringLiteral("Stückliste nach Anlagen")
                        : strTyp == QLatin1String("1") ? QStringLiteral("Stückliste Gesamt")
                                                       : QString());
        // The list of empty texts has one entry per data row: 12 rows give 12 entries, and an
        // empty list still gives one.
        t.PrintTable(30, 185, 10, daten,
                     {QStringLiteral("L"), QStringLiteral("R"), QStringLiteral("R"), QStringLiteral("R"),
                      QStringLiteral("R")},
                     QStringList(static_cast<int>(daten.size()), QString()), true);
    } catch (const std::exception &) {
        // Failures of the list end the print without a message of its own.
    }
}

} // namespace modDrucken
