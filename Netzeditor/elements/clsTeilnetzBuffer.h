#pragma once
// The copy buffer of a sub-network: the part of a network behind a board output, held as detached
// copies of its elements, to be pasted at a free board output of another plan's network.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"

#include <QString>
#include <unordered_map>
#include <vector>

class clsNetz;

class KXPGRID4_EXPORT clsTeilnetzBuffer {
public:
    clsTeilnetzBuffer() = default;
    ~clsTeilnetzBuffer();
    clsTeilnetzBuffer(const clsTeilnetzBuffer &) = delete;
    clsTeilnetzBuffer &operator=(const clsTeilnetzBuffer &) = delete;

    // Releases all copies, empties the buffer and records the source plan.
    void Reset(qint32 lngInitProjektID, const QString &strInitProjektname, bool blnInitGewerbeVersion);
    // Adds a detached copy of an element of the source network (same class, ID and parameters,
    // links naming the source IDs); with blnIsFirst the copy is the root of the part. Without an
    // element it raises error 91 to the caller; a failed copy shows "Fehler AddOBject!" and the
    // element's name, and the next call reuses its entry.
    void AddObject(clsNetzElement *oObject, bool blnIsFirst);
    // Creates the buffered part in oNetzPaste with new IDs, rebuilds device lists and connections
    // and connects it to output nKlemme of the board oConnect. On a failure it shows what failed,
    // removes everything it added and returns False; an occupied output is such a failure.
    bool PasteInto(clsNetz &oNetzPaste, clsNetzElement *oConnect, qint32 nKlemme);
    // Releases all copies and resets every field (ProjektID -1, no name, not commercial).
    void Dispose();

    qint32 Anzahl() const { return m_lngAnzahl; }
    qint32 ProjektID() const { return m_lngProjektID; }
    QString Projektname() const { return m_strProjektname; }
    bool GewerbeVersion() const { return m_blnGewerbeVersion; }

private:
    struct Eintrag {
        clsNetzElementPtr Kopie;
        qint32 QuellID = -1;
        qint32 NeuID = -1;
    };
    void Leeren();
    const Eintrag *EintragZuQuelle(qint32 lngQuellID) const;

    std::vector<Eintrag> m_eintraege;
    qint32 m_lngAnzahl = 0;
    // Source ID -> position of its first entry, so that a paste finds each link's target at once.
    std::unordered_map<qint32, qint32> m_quellIndex;
    clsNetzElementPtr m_oStart;
    qint32 m_lngProjektID = 0;
    QString m_strProjektname;
    bool m_blnGewerbeVersion = false;
};
