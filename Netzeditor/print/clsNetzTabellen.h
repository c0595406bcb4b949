#pragma once
// The network tables of the print areas: for every area ticked for its table, one table of the
// branches and one of the loads that hang at board outputs inside the area, printed through the
// table printer into one document (printer or "Tab_" + base + ".pdf"). The boards are numbered
// by a walk beforehand, so that unnamed boards read "#1", "#2", ...
//
// The object listens to the network's walk event. Every listener of the network sees every walk,
// so the handler acts only while intSammelModus says that this object started the walk.
#include "KXPGrid4_export.h"
#include "clsTabPrint.h"

#include <QString>
#include <utility>
#include <vector>

class clsNetz;
class clsNetzElement;
class clsVerteilung;
class clsZweig;

namespace kxpgrid {

// One listed branch or load: the board output it hangs at.
struct udtTabellenEintrag {
    qint32 lngAbgangsnummer = 0;
    clsVerteilung *oKnoten = nullptr;
    clsNetzElement *oElement = nullptr;
    short intKlasse = 0; // 9 branch, 3 load
};

// A row of the print dialog's options grid: the area's index and its "Tabelle" tick.
using TabellenZeile = std::pair<int, bool>;

class KXPGRID4_EXPORT clsNetzTabellen {
public:
    // What the walk handler does.
    enum Modus : short { Nichts = 0, Sammeln = 1, Nummerieren = 2 };

    explicit clsNetzTabellen(clsNetz *oNetz);
    ~clsNetzTabellen();
    clsNetzTabellen(const clsNetzTabellen &) = delete;
    clsNetzTabellen &operator=(const clsNetzTabellen &) = delete;

    short intSammelModus = Nichts;

    // Numbers the boards 1, 2, ... in the order of a walk from the root.
    void KnotenNummerieren();
    // Collects the entries of print area intBereich by a walk from the root; False (no walk) when
    // the area's cells cannot be read.
    bool BereichSammeln(int intBereich);
    const std::vector<udtTabellenEintrag> &Eintraege() const { return m_eintraege; }
    // True when the diagram position (pixels) lies in a cell of the current area, borders included.
    bool IstImBereich(float x, float y) const;

    // The cells of the two tables of the current entries, in entry order.
    TabZeilen ZweigTabelle() const;
    TabZeilen VerbraucherTabelle() const;
    // Fills row lngZeile of the branch table; False when the filling stopped at a failure (the
    // cells filled so far stay).
    bool ZweigZeileFuellen(clsZweig &oZweig, clsVerteilung &oKnoten, qint32 lngAbgang, TabZeilen &astrZellen,
                           qint32 lngZeile) const;
    // The label of the board that feeds oKnoten through a branch; empty otherwise or on failure.
    QString VorgaengerKnoten(clsVerteilung &oKnoten) const;
    // Joins parameter texts with ", ", or with a line break when the last word of a, ", " and b
    // exceed 20 characters.
    static QString ParameterAnhaengen(const QString &a, const QString &b);

    // Prints the branch table and then the load table of the current entries (each only with
    // rows), with strTabellenTitel in the footers. True.
    bool TabellenDrucken(clsTabPrint &druck, bool blnDrucker);

    // Prints the tables of every row ticked "Tabelle" (the areas' table flags follow the ticks) to
    // the printer (intGeraet 1) or into "Tab_" + strBasis + ".pdf" in the documents folder
    // (intGeraet 2, the PDF engine started for tables). The PDF path when that file exists
    // afterwards; empty for the printer, when nothing was printed and after a failure.
    QString TabellenAusgabe(short intGeraet, const std::vector<TabellenZeile> &zeilen, const QString &strBasis);

    QString strTabellenTitel;

private:
    void ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel, bool &blnStop);
    void AbgaengeSammeln(clsVerteilung &oKnoten);
    QString KnotenText(clsVerteilung &oKnoten, qint32 lngAbgang) const;
    QString SchutzText(clsNetzElement &oGeraet, bool &blnAufnehmen) const;

    clsNetz *m_oNetz;
    int m_verbindung = 0;
    std::vector<udtTabellenEintrag> m_eintraege;
    qint32 m_x1 = 0, m_x2 = 0, m_y1 = 0, m_y2 = 0;
    qint32 lngKnotenZaehler = 0;
};

} // namespace kxpgrid
