#pragma once
// The network case of a plan in the project database: one VorAvev row with the supply parameters
// and, under its VorAvevID, the rows of the elements, links, branch device lists, phase wiring,
// the element tables and the board plans.
//
// Saving writes the whole case in one transaction: a failure anywhere (a statement, an element's or
// a plan's own Save, the commit) rolls everything back, so the stored case is either the previous
// one or the new one. Loading builds a fresh network and hands it over only when it is complete;
// the caller swaps it in and the network it shows stays untouched by a failed load.
//
// What a case may hold is checked on both ways (modNetzfallPruefung.h): a number that is not finite
// or a text with a lone surrogate refuses the save, and a stored value that cannot be read as what
// its column holds (text in a number column, a value that is not finite or overflows, an unknown
// element class) ends the load; both are reported with table, column and element.
//
// Failures are reported to the component's error partner under "ctlNetz" and "Speichern" or
// "Laden": answer 0 runs the failed step again, any other answer ends the procedure with False.
// No window is touched here; the editor control calls these members and does its own state,
// redraw and events.
#include "KXPGrid4_export.h"
#include "modDB.h"
#include "modNetzfallTabellen.h"

#include <QString>
#include <QStringList>
#include <memory>

class clsNetz;

namespace kxp {


// Result of a load.
struct NetzfallLaden {
    // The complete network (its root, elements, links, wiring, branch lists and board plans);
    // nullptr when the load failed.
    std::unique_ptr<clsNetz> Netz;
    // The plan record the case belongs to and its commercial-building flag.
    qint32 ProjektID = 0;
    bool Gewerbebau = false;
    // References that could not be restored (missing or refused links, wiring rows and branch lists
    // whose element is missing, rows with numbers out of range). The consistency message was shown
    // when this is 1 or more.
    qint32 FehlendeVerweise = 0;
    explicit operator bool() const { return Netz != nullptr; }
};

class KXPGRID4_EXPORT clsNetzfall {
public:
    // Works on the given connection (normally the project connection); it is not owned.
    explicit clsNetzfall(DbVerbindung &cnn) : m_cnn(cnn) {}

    // Writes the network as the case of the plan record lngProjektID: the plan's case row (the one
    // with the lowest VorAvevID) is reused, otherwise created. True when the transaction committed;
    // lngVorAvevID then holds the case's id. The network is not changed, except that it takes its
    // supply defaults when its supply was never set. lngZeilenVon: whose free bill-of-materials
    // lines the plan takes along in the same transaction (kxpgrid::SonstigesMitnehmen): -1 none
    // (the plan keeps its own), 0 those of the plan never saved (its first save), another plan's
    // id a copy of that plan's lines (plan save-as). False without a message of its own when the
    // connection's write check refused the save (the check told the user).
    bool Speichern(clsNetz &oNetz, qint32 lngProjektID, qint32 *lngVorAvevID = nullptr, qint32 lngZeilenVon = -1);

    // Reads the case lngVorAvevID into a new network. An empty result when the case row or its plan
    // record is missing (no message) or when an error ended the load (reported).
    NetzfallLaden Laden(qint32 lngVorAvevID);

    // The VorAvevID of the plan record's case, the lowest when there are several; 0 when it has none
    // or the file cannot be read.
    static qint32 NetzfallID(const DbVerbindung &cnn, qint32 lngProjektID);
    // The same; a file that cannot be read raises the database error.
    static qint32 FallDesPlans(const DbVerbindung &cnn, qint32 lngProjektID);

    // Numbers that bound what a stored row may ask for: output numbers and branch positions.
    static constexpr qint32 kMaxNummer = 1000;

private:
    DbVerbindung &m_cnn;
};

} // namespace kxp
