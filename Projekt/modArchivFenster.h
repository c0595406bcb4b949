#pragma once
// What the archive's windows share: their font, the keys that cancel them, the entry limit of a
// text field, and the plan lists (one header row, no header column, row data = ProjektID).
#include "modArchiv.h"
#include <QStringList>
#include <functional>

class QDialog;
class QLineEdit;
class QTableWidget;

namespace kxparchiv {

// Arial 9.75 pt, the font of every archive window.
void ArchivSchrift(QDialog *fenster);

// Escape and Ctrl+C typed anywhere in the window (its controls included) run `abbrechen` and go
// no further. Call once the window's controls exist.
void AbbruchTasten(QDialog *fenster, std::function<void()> abbrechen);

// Limits what the user can type into the field to `zeichen` characters; text the program sets is
// taken whole, so a longer stored value is never cut.
void Eingabegrenze(QLineEdit *feld, int zeichen);

// The columns a plan list can show, in the order the caller wants them.
enum class PlanSpalte { Bezeichnung, Typ, Anwender, Erstellt, Geaendert, Kommentar, ModulID, VDEWert, Pruefung };

// Empties the list to its header row with these captions; columns Erstellt and Geaendert hold
// dates. Read-only, whole rows selected.
void PlanListeVorbereiten(QTableWidget *liste, const QStringList &koepfe);
// Appends one row for the plan with the values of `spalten`, its ProjektID as row data.
void PlanZeileAnfuegen(QTableWidget *liste, const PlanZeile &plan, const QVector<PlanSpalte> &spalten);
// Fits the columns; makes the first row current when there is one. True when there is one.
bool PlanListeAbschliessen(QTableWidget *liste);
// The ProjektID of the row; 0 for no row.
qint32 PlanZeilenID(const QTableWidget *liste, int zeile);
// The text of a cell; "" for no cell.
QString ZellText(const QTableWidget *liste, int zeile, int spalte);

} // namespace kxparchiv
