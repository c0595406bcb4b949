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
// when it gives no line.
KXPGRID4_EXPORT bool ElementZeile(clsNetz &netz, clsNetzElement &element, QString &strBez, QString &strDaten,
                                  QString &strMenge);

// The type text of a meter: "EVU-Zähler", "Zwischenzähler" or "undefiniert".
KXPGRID4_EXPORT QString ZaehlerText(short intTyp);

// The data text of a motor-protection switch ("Klasse …, Max …, Max/Min …, Wert …"); empty when no
// class is chosen. The ratio is written as the catalogue shows it (two decimals), the single values
// with at most 7 significant digits.
KXPGRID4_EXPORT QString MotorschutzText(const clsMotorschutz &m);

// Removes the free lines of a plan never saved (ProjektID 0): the editor calls this when it gets a
// new network or loads a stored plan. Without such lines nothing is written.
KXPGRID4_EXPORT bool SonstigesVerwerfen(const kxp::DbVerbindung &cnn);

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

    // Free-line storage, each one transaction with bound values. The connection's write check may
    // refuse the transaction: it has told the user, nothing is written, the list stays as it is
    // and the member answers False.
    // Asks the connection's write check (True without a connection): for a command that would
    // lose the planner's input when its write is refused.
    bool SchreibenErlaubt() const { return !m_cnn || m_cnn->SchreibenErlaubt(); }
    // A record for row (-1: the last row) with PositionNr = row. True.
    bool SonstigesNeu(int row);
    // row -1: rewrites the current row's record (False when it is missing). row r: every row below
    // r takes its index as number, last row first, each looked up by its old number; False at the
    // first missing record (nothing is written then). When a line was inserted at r, call this
    // before SonstigesNeu(r), so that no look-up meets the new record.
    bool SonstigesAktualisieren(int row);
    // Deletes the record of the row; False when there is none.
    bool SonstigesLoeschen(int row);
    // Deletes the record of free line `row`, removes the row and gives every line below its new
    // row index as number, in one transaction, so that a later new line never meets a stored
    // number. False, with list and table unchanged, when the row has no record.
    bool SonstigesEntfernen(int row);
    // The row that SonstigesAktualisieren(-1) rewrites.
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
    std::optional<kxp::Recordset> Satz(int row);
    // The records of the rows below `row`, each found by the number its row holds, last row first;
    // rows without a record are left out and clear `vollstaendig`.
    std::vector<std::pair<int, QVariant>> SaetzeDarunter(int row, bool &vollstaendig);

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
    // Lines by group keys TAB designation TAB data.
    QHash<QString, StuecklistenZeile *> m_gruppe;
    // The elements the per-plant walk met, in walk order.
    std::vector<std::pair<qint32, short>> m_gefunden;
};

} // namespace kxpgrid
