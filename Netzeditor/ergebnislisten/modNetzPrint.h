#pragma once
// The pages of the page selection: the header shared by all pages, the cover sheet, the
// bill-of-materials pages, the parts of a drawn partial network and the network table pages. Every
// page is drawn in millimetres on a picture-box surface, which lies either on the program's
// current printer (print mode: landscape, origin 10 mm inside the printable area, one print job
// per renderer) or on a page picture of 14200 x 9200 twips (947 x 613 pixels at 15 twips per
// pixel) that is saved as a bitmap file per page (bitmap mode). Bitmap runs keep the page list
// (path, ID, title of every saved page) that the word-processor export reads.
#include "clsBildflaeche.h"

#include <QImage>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QHash>
#include <functional>
#include <memory>
#include <vector>

class clsNetz;

namespace kxpgrid {

// A row store of one table: row 0 is the header, each row carries a whole number (its row data);
// rows are found again by that number.
class Zeilenspeicher {
public:
    struct Zeile {
        QStringList Zellen;
        qint32 Daten = 0;
        qint32 Gruppe = 0; // the group a row belongs to (its first row's index at creation)
        double Rang = 0;   // second sort key of a group
    };
    explicit Zeilenspeicher(QStringList kopf);
    int Spalten() const { return m_spalten; }
    int Anzahl() const { return static_cast<int>(m_zeilen.size()); }
    // Appends an empty row with the row data; its index.
    int Neu(qint32 daten);
    // The first row with that row data; -1 when there is none.
    int Finde(qint32 daten) const;
    QString &Zelle(int zeile, int spalte) { return m_zeilen[static_cast<size_t>(zeile)].Zellen[spalte]; }
    const QString &Zelle(int zeile, int spalte) const { return m_zeilen[static_cast<size_t>(zeile)].Zellen[spalte]; }
    Zeile &Z(int zeile) { return m_zeilen[static_cast<size_t>(zeile)]; }
    const Zeile &Z(int zeile) const { return m_zeilen[static_cast<size_t>(zeile)]; }
    std::vector<bool> Verborgen;
    // Sorts the data rows (the header stays) by the number in column s1, then s2, keeping the
    // order of equal rows.
    void Sortieren(int s1, int s2);
    // Sorts the groups of data rows by the number in column s1 of each group's first row, then by
    // its Rang; rows keep their order inside a group.
    void GruppenSortieren(int s1);
    // Removes every data row.
    void DatenLeeren();
    void IndexNeu();

private:
    int m_spalten;
    std::vector<Zeile> m_zeilen;
    QHash<qint32, int> m_index;
};

// The two tables of a network table page: cable rows per branch, load rows grouped under the
// branch that feeds their board. Filled from the network's report walk, then finished.
class NetzTabelle {
public:
    NetzTabelle();
    void Leeren();
    // Empties the tables, lets the network report the partial network on output lngKlemme of
    // board lngVonID (report mode, into the page picture pb) and finishes the tables.
    void Sammeln(clsNetz &netz, qint32 lngVonID, qint32 lngKlemme, QImage &pb);
    // One reported element (class identifier, level of the walk).
    void Objekt(clsNetz &netz, qint32 lngID, short intClassID, qint32 lngEbene);
    // Cable rows without a length get "-" as devices; rows sorted by level and terminal; the load
    // table is emptied when it holds no load, else its groups sorted by level and terminal.
    void Abschliessen();
    Zeilenspeicher Leitungen; // 13 columns, 11 and 12 hidden after finishing
    Zeilenspeicher Verbraucher; // 9 columns, 7 and 8 hidden after finishing
};

// Joins a load's parameter texts: ", " while the last word and the new text fit in 20
// characters, else a line break.
QString ParameterAnhaengen(const QString &strZelle, const QString &strNeu);

// The page renderer of one output run.
class clsNetzPrint {
public:
    enum : int { DruckModus = 1, BildModus = 2 };
    struct Bildseite {
        QString Pfad, ID, Titel;
    };

    clsNetzPrint();
    ~clsNetzPrint();

    // Starts a run: 1 on the current printer, 2 on the page picture. True on failure (no printer,
    // unknown mode).
    bool AusgabeInit(int intModus);
    int Modus() const { return m_modus; }
    // Ends an open print job; the printer's orientation is restored.
    void AusgabeBeenden();

    // Folder of the page bitmaps of a bitmap run.
    QString strBildOrdner;
    // The page list of the bitmap run (index 0 is the first page).
    const std::vector<Bildseite> &Seitenliste() const { return m_seiten; }
    int intBildAnzahl() const { return static_cast<int>(m_seiten.size()); }
    void SeitenlisteLeeren() { m_seiten.clear(); }
    // True after a page that could not be saved (the message has been shown).
    bool SpeicherFehler() const { return m_speicherFehler; }

    // The page picture the network draws partial networks into: 947 x 613 units at the page's
    // 300 dpi (SeiteBreitePixel x SeiteHoehePixel pixels).
    QImage &picAusgabe() { return m_picAusgabe; }

    // Text measuring of the surfaces (tests pin it); nullptr: the device's font metrics.
    void SetzeTextMessung(kxp::clsBildflaeche::TextMessung messung);
    // The surface of the current page (created on first use in print mode).
    kxp::clsBildflaeche &Ausgabe();

    // --- primitives ---
    void TextAusgeben(QString strText, double x, double y, double intGroesse, bool blnFett, double sngMaxBreite = 0,
                      int intAusrichtung = 0);
    void Kopfzeile();
    // Saves the page picture as strBildOrdner/strName.BMP and lists it; clears the picture. A page
    // that cannot be saved is reported ("Die Seite konnte nicht gespeichert werden:").
    bool SeiteSpeichern(const QString &strName, const QString &strID, const QString &strTitel);

    // --- pages ---
    int DeckblattSeite();
    // Bill-of-materials pages of kind "0" (per plant) or "1" (total) of the network, numbered from
    // intSeite, which is advanced per page break.
    int StuecklisteSeiten(clsNetz *netz, const QString &strArt, int &intSeite);
    // Lets netz draw the next part of the subtree on output lngKlemme of board lngVonID into
    // picAusgabe, as a plan page shows it: from the page's top offset for that output, its names
    // between the page's header and its title. True when the rest fitted (PrintNetzTeil).
    bool TeilbaumZeichnen(clsNetz &netz, qint32 lngVonID, qint32 lngKlemme);
    // Where names may stand on a plan page's picture (its units): below the header's rule and above
    // the title, a millimetre clear of each.
    static QRectF TeilbaumPapier();
    // The part of a partial network the network has just drawn into picAusgabe.
    void TeilbaumSeite(const QString &strName, const QString &strTitel, int intNr);
    // The table pages of a finished network table.
    int NetzTabelleSeiten(const NetzTabelle &tab, const QString &strTitel, int intSeite);

    // Page geometry in millimetres.
    static constexpr double H = 9200.0 / 60.0;
    static constexpr int BildBreitePixel = 947;
    static constexpr int BildHoehePixel = 613;
    // The saved page pictures: the page box of 14200 x 9200 twips at 300 dpi (rounded up), so
    // that small table text stays legible on paper; their size on the page is the box's.
    static constexpr double SeiteDpi = 300;
    static constexpr int SeiteBreitePixel = 2959;
    static constexpr int SeiteHoehePixel = 1917;

private:
    void NeueSeite();
    void JobBeenden();
    void Querformat();
    double Breite() const;
    void Rechteck(double x, double y, double b, double h);

    int m_modus = 0;
    std::vector<Bildseite> m_seiten;
    bool m_speicherFehler = false;
    QImage m_picAusgabe;
    std::unique_ptr<kxp::clsBildflaeche> m_flaeche;
    kxp::clsBildflaeche::TextMessung m_messung;
    int m_orientierungAlt = -1;
};

} // namespace kxpgrid
