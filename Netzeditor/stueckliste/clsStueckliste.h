#pragma once
// The bill of materials of a network: per plant ("nach Anlagen") or in total ("Gesamt"), worked out
// from the network on every build, with the planner's free lines under "Sonstiges" kept in the
// project file's table STUECKLISTE. Headless: the window frmStueck shows the rows, the print run and
// the page renderer read them without a window.
//
// Row 0 is the header. Every row has eight column texts (0 group title, 1 meter block title,
// 2 designation, 3 data, 4 quantity, 5-7 the hidden sort keys: group number, position key, element
// class) and a row data value (the branch a header row covers, empty otherwise).
#include "KXPGrid4_export.h"
#include "modDB.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class clsMotorschutz;
class clsNetz;
class clsNetzElement;

namespace kxpgrid {

// How a row is drawn.
enum class StuecklistenLook : short {
    Normal = 0,
    Anlage,      // column 0 bold, whole row grey
    Zaehler,     // column 1 bold, grey from column 1 to the last column
    Gruppe,      // columns 0-1 bold, whole row grey
    Versteckt,   // hidden row
};

struct StuecklistenZeile {
    std::array<QString, 8> Spalten;
    qint32 ZeilenDaten = 0; // 0: empty
    StuecklistenLook Look = StuecklistenLook::Normal;
    // A free line's record in STUECKLISTE (its rowid), by which every edit and delete finds it;
    // 0: none. Read or stored by this build of the list, never stored nor exported itself.
    qint64 Satz = 0;
    bool HatDaten() const { return ZeilenDaten != 0; }
};

// The rows of a list: insert, append, and one sort by the three hidden keys.
class KXPGRID4_EXPORT StuecklistenZeilen {
public:
    int Anzahl() const { return static_cast<int>(m_zeilen.size()); }
    StuecklistenZeile &operator[](int i) { return *m_zeilen.at(static_cast<size_t>(i)); }
    const StuecklistenZeile &operator[](int i) const { return *m_zeilen.at(static_cast<size_t>(i)); }
    // Inserts at index (-1 or past the end: appends); the row's address stays valid until removed.
    StuecklistenZeile &Einfuegen(StuecklistenZeile z, int index = -1);
    void Entfernen(int index);
    void Leeren() { m_zeilen.clear(); }
    // Stable sort of rows 1..end ascending by columns 5, 6, 7. Two keys compare as numbers when both
    // are numbers, otherwise as text, so an empty key comes before any number.
    void Sortieren();

private:
    std::vector<std::unique_ptr<StuecklistenZeile>> m_zeilen;
};

// The three keys compared as the sort does: negative, 0 or positive.
KXPGRID4_EXPORT int VergleicheSchluessel(const QString &a, const QString &b);

// Designation, data text and quantity of one element's line, the same in both list kinds. False
// when it gives no line. A cable's quantity is parallel cables times length, times the cores its
// branch's wiring needs when the catalogue gives its type one core (single-core wire: 20 m of
// H07V-U on a single-phase N+PE branch are 60 m). pAderzahlen, when given, keeps the catalogue's
// core count of every type asked for one build.
KXPGRID4_EXPORT bool ElementZeile(clsNetz &netz, clsNetzElement &element, QString &strBez, QString &strDaten,
                                  QString &strMenge, QHash<QString, short> *pAderzahlen = nullptr);


// The type text of a meter: "EVU-Zähler", "Zwischenzähler" or "undefiniert".
KXPGRID4_EXPORT QString ZaehlerText(short intTyp);

// The data text of a motor-protection switch ("Klasse …, Max …, Max/Min …, Wert …"); empty when no
// class is chosen. The ratio is written as the catalogue shows it (two decimals), the single values
// with at most 7 significant digits.
KXPGRID4_EXPORT QString MotorschutzText(const clsMotorschutz &m);

// The free lines of a plan never saved are kept under ProjektID 0 until the editor gets another
// plan, which drops them. When the file refuses that, they belong to no plan: a mark of the
// connection's opening says so for as long as the connection stays open on that file, no list
// reads them, no save takes them, and the next write of a plan or of free lines through that
// connection removes them. Closing, opening or replacing the connection ends the mark; the next
// opening of the file drops the lines as a plan change does.
//
// True when the file holds free lines under ProjektID 0.
KXPGRID4_EXPORT bool SonstigesOhneSatz(const kxp::DbVerbindung &cnn);
// Removes them; True when none are left. Without such lines nothing is written. Refused (or
// failed), or not tried because the caller knows the file may not be written (dateiGesperrt),
// they are marked as belonging to no plan and the answer is False. The one place that sets the
// mark.
KXPGRID4_EXPORT bool SonstigesVerwerfen(const kxp::DbVerbindung &cnn, bool dateiGesperrt = false);
// Whether the connection marks its file's lines under ProjektID 0 as belonging to no plan.
KXPGRID4_EXPORT bool SonstigesOhnePlan(const kxp::DbVerbindung &cnn);
// Inside a write transaction on cnn: removes the lines marked as belonging to no plan. True when it
// did; after the commit the caller calls SonstigesOhnePlanEntfernt, which ends the mark.
KXPGRID4_EXPORT bool SonstigesOhnePlanEntfernen(const kxp::DbVerbindung &cnn);
KXPGRID4_EXPORT void SonstigesOhnePlanEntfernt(const kxp::DbVerbindung &cnn);

// Inside the transaction that saves plan `nach`: the free lines it takes along. von -1: none (a
// plan keeps its own); 0: the first save of the plan never saved, whose lines (ProjektID 0) become
// the plan's; another plan: a copy of that plan's lines (plan save-as), which keeps its own. Lines
// marked as belonging to no plan are removed, never taken. True when it removed such lines (see
// SonstigesOhnePlanEntfernen). Raises on a database failure.
KXPGRID4_EXPORT bool SonstigesMitnehmen(const kxp::DbVerbindung &cnn, qint32 von, qint32 nach);

// A free line as stored: the five texts and its position number.
struct FreieZeile {
    std::array<QString, 5> Texte;
    qint32 PositionNr = 0;
};
// The free lines of a plan in the order its list shows them (by number, then by record); none for
// ProjektID 0 when those are marked as belonging to no plan. Raises on a database failure.
KXPGRID4_EXPORT std::vector<FreieZeile> SonstigesLesen(const kxp::DbVerbindung &cnn, qint32 lngProjektID);
// Writes the lines under the plan, in that order, in one transaction (a project save-as carries
// the open plan's lines into the new file with it); lines marked as belonging to no plan are
// removed in it. Without lines nothing is written. False when the write check refused it; raises
// on a database failure.
KXPGRID4_EXPORT bool SonstigesSchreiben(const kxp::DbVerbindung &cnn, qint32 lngProjektID,
                                        const std::vector<FreieZeile> &zeilen);

class KXPGRID4_EXPORT clsStueckliste {
public:
    // Anlagen: the walk of the per-plant list, which collects the elements before they are
    // grouped; Gesamt: the walk of the total list.
    enum class Phase : short { Leerlauf = 0, Anlagen, Gesamt };

    clsStueckliste();
    ~clsStueckliste();
    clsStueckliste(const clsStueckliste &) = delete;
    clsStueckliste &operator=(const clsStueckliste &) = delete;

    // The open plan: the project connection (nullptr: no free lines) and its ProjektID (0 while a
    // new plan has not been saved).
    void Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID);

    // Builds the list of the network; strTyp "1" total list, otherwise per plant. Keeps the network
    // and listens to its walks until Freigeben. Returns the content flag (a plant or meter found).
    bool Aufbauen(clsNetz &netz, const QString &strTyp);
    // Releases the network: its later walks no longer reach this list.
    void Freigeben();

    const StuecklistenZeilen &Zeilen() const { return m_zeilen; }
    StuecklistenZeilen &Zeilen() { return m_zeilen; }
    // The "Sonstiges" header row; the rows below it are free lines.
    int SonstigesZeile() const { return m_lngSonstiges; }
    bool Gesamt() const { return m_blnGesamt; }
    Phase AktuellePhase() const { return m_phase; }

    // The eight column texts as one TAB-joined item, appended (index -1) or inserted.
    void ZeileEinfuegen(const QString &strItem, int index = -1);

    // Free-line storage, each one transaction with bound values. Every free line finds its record
    // by its handle (StuecklistenZeile::Satz), never by its number. A renumbering that the write
    // check refused while the list was built is written by the first write that is allowed, in
    // the same transaction: every free line then gets the number the list shows. The check may
    // refuse a transaction: it has told the user, nothing is written, the list stays as it is,
    // the member answers False and Abgewiesen() True.
    // Asks the connection's write check (True without a connection): for a command that would
    // lose the planner's input when its write is refused.
    bool SchreibenErlaubt() const { return !m_cnn || m_cnn->SchreibenErlaubt(); }
    // Free lines live in the project file: without one open there is nowhere to keep them.
    bool ProjektdateiOffen() const { return m_cnn && m_cnn->IstOffen(); }
    // The last write was refused by the connection's write check (which told the user why).
    bool Abgewiesen() const { return m_abgewiesen; }
    // The list shows numbers the file does not hold yet (their write was refused).
    bool NummernOffen() const { return m_nummernOffen; }
    // A record for row (-1: the last row) with PositionNr = row; the row takes its handle.
    bool SonstigesNeu(int row);
    // Rewrites the current row's record (AktuelleZeile); False when it is missing.
    bool SonstigesAktualisieren();
    // A line inserted at row r: the lines below take their row indices as numbers and the new line
    // gets its record under r, in one transaction; False with nothing written when a line below has
    // no record.
    bool SonstigesEinfuegen(int row);
    // Deletes the record of free line `row`, removes the row and gives every line below its new
    // row index as number, in one transaction, so that a later new line never meets a stored
    // number. False, with list and table unchanged, when the row has no record.
    bool SonstigesEntfernen(int row);
    // The row that SonstigesAktualisieren rewrites.
    void AktuelleZeile(int row) { m_lngAktuell = row; }

private:
    void Gefunden(qint32 lngID, short intClassID);
    // The merge search: the line of the group with the keys k1 and k2 whose designation and data
    // text equal these (exact, case-sensitive comparison); nullptr when the group has none. It
    // finds the lines ZeileMitMerge added during the current build.
    StuecklistenZeile *GleicheZeileSuchen(const QString &k1, const QString &k2, const QString &bez,
                                          const QString &daten) const;
    // Adds an element line to the group with the keys k1 and k2; the line the merge search finds
    // takes the quantity instead.
    void ZeileMitMerge(const QString &bez, const QString &daten, const QString &menge, const QString &k1,
                       const QString &k2, short klasse);
    void AnlagenAufbauen();
    void SonstigesLaden();
    void KabelLaengen();
    // Whether free line `row` has a record of the plan in the file (found by its handle).
    bool Satz(int row) const;
    // The handles of the rows below `row` whose records are in the file, last row first; rows
    // without a record are left out and clear `vollstaendig`.
    std::vector<std::pair<int, qint64>> SaetzeDarunter(int row, bool &vollstaendig) const;
    // One write of the free lines: the transaction, what the last refused writes left to it (the
    // shown numbers, lines of no plan), then `schreiben`, then the commit. False when the check
    // refused the transaction (Abgewiesen) or `schreiben` answered False (rolled back).
    bool Schreiben(const std::function<bool()> &schreiben);

    StuecklistenZeilen m_zeilen;
    clsNetz *m_oNetz = nullptr;
    int m_verbindung = 0;
    const kxp::DbVerbindung *m_cnn = nullptr;
    qint32 m_lngProjektID = 0;
    bool m_blnGesamt = false;
    bool m_blnSinnvoll = false;
    Phase m_phase = Phase::Leerlauf;
    int m_lngSonstiges = 0;
    int m_lngAktuell = -1;
    bool m_abgewiesen = false;
    bool m_nummernOffen = false;
    // Lines by group keys TAB designation TAB data.
    QHash<QString, StuecklistenZeile *> m_gruppe;
    // The catalogue's core count of every cable type met by the current build.
    QHash<QString, short> m_aderzahlen;
    // The elements the per-plant walk met, in walk order.
    std::vector<std::pair<qint32, short>> m_gefunden;
};

} // namespace kxpgrid
