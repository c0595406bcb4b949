#pragma once
// The labels of the network drawings on paper (names, equipment identifiers, ratings): where each
// one stands, clear of the drawing and of each other, at its own element. The walks of the diagram
// (clsNetz_Diagramm.cpp) and of the page selection (clsNetz_Listen.cpp) hand their labels here and
// mark what they ink; the placement itself lives in PapierLabels*.cpp, one concern a file.
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QColor;
class QFont;
class QPainter;
class clsNetz;
class clsNetzElement;

namespace kxpdiagramm {

// What the diagram walk knows of a centred label beyond its cell (clsNetz::DrawLabelCenter): a
// branch's name carries its devices' cells (zweigname), the name of the load at its row's end
// (lastAmEnde; empty: none) and, for a feeder whose line runs on straight through a board of one
// output to a load, how far right of the name's cell its row ends (durchBis; 0: it does not); a
// board's name or its feeder's the free paper beneath its row (darunter; empty: none).
struct LabelUmfeld {
    bool zweigname = false;
    QString lastAmEnde;
    double durchBis = 0;
    QRectF darunter;
    // A branch's name: the load at its row's end shows on the sheet, its name cut off by the area.
    bool lastAbgeschnitten = false;
};

// On paper, a branch's row: the cells of its devices from links (device pixels), zellen cells wide
// (at least one), one row high from R / 8 under ys (the top of its name's line).
QRectF ZweigZeile(double links, double ys, double R, double zellen);
// The same row centred on the cell whose left edge is xs.
QRectF ZweigZeileUm(double xs, double ys, double R, double zellen);

// The labels of one printed piece (an area of the plan on paper, a page of the page selection)
// keep clear of each other and of the devices' symbols and texts, and every name stands at its own
// element: no further than a cell from its element's ink, nearer to it than to the ink or name of
// any other element, with nothing of another element between the two, a name in a branch's row (the
// branch's, its end node's, its load's) and a branch device's or its load's identifier within that row: the
// middle of its lines nearer that row's line than any other branch's line, above or below it, an
// identifier with nothing of another element on the straight way to its own symbol; a board's name beside its bar within its
// board's rows (Abgaenge; the rows of the boards it feeds are of its tree). Every label waits until the piece's
// symbols are placed; then each takes the first kind of place that holds it, in the order of
// LabelRegel (the one list of that order is Reihenfolge, PapierLabels_Reihenfolge.cpp): whole in
// its own room (where it wants to stand, moved aside within it or up or down by at most half a
// cell, wrapped onto as many lines as the room allows), over its own cells, in its wider rooms
// (along its row; a board's name to the right, beginning over its own room, and on a page whose
// first row is its board's also higher up to the top of the page's free paper, below its header),
// in the free paper beneath its row left of its board's bar (the branches' names first, under their
// devices, then the boards' names, ending at their bars, else further down beside it), around its
// element (above, beside or below it, on up to four lines), for a branch's name whose row is tight
// along its own line right of what its row draws, where the sheet is white (not right behind the
// name of the load at its row's end where it reads as that, but as the last resort), for a feeder's
// name beside the bar of the board it feeds, and at its line or around its element wherever a free
// stretch holds it. Only where none holds it whole is it shortened with "…" (in its middle, keeping
// what tells it from the other names of its kind): on two lines, then on one, at its own room, else
// at the free stretch around its element that keeps the most of it, else beneath its row, then
// along its line or beside the bar it feeds; it is never left out while such a stretch is free.
// A name keeps two blanks beside it and twice its leading above
// and below from every other element's text (labels and the texts in the symbols).
// The names whole in their own rooms are placed first, then those whole over their own cells,
// then the boards' names whole in their own rooms; each other name holds its shortened place in its
// own room, so that no name reaching wider takes it, and then reaches wider (the boards' names
// before the branches'). No board's name stands over a branch's devices while that branch's name is
// not whole there. Every label keeps on the piece's paper (Papier).
// A printed section goes out in pieces that share one record of what is placed: each piece knows
// the symbols of the whole section and every label placed before it in the rows its names can
// reach.
// While an object of this kind lives, the labels netz puts on paper follow these
// rules; the piece around it gets them back when it ends.
class PapierLabels {
public:
    explicit PapierLabels(const clsNetz *netz);
    ~PapierLabels();
    PapierLabels(const PapierLabels &) = delete;
    PapierLabels &operator=(const PapierLabels &) = delete;
    // The rules of the piece netz is putting on paper now; nullptr when it draws no piece.
    static PapierLabels *Von(const clsNetz *netz);
    // The area r (device pixels) is taken: labels keep clear of it. It belongs to the element the
    // walk draws now (Element).
    void Belegen(const QRectF &r);
    // The element whose ink and names follow (its ID; -1: none); gives back the one before.
    qint32 Element(qint32 id);
    // The labels handed from now on are equipment identifiers (ja) or names: an identifier is told
    // from the others by its last segments and shortened at its beginning ("…-F10"). Gives back
    // what was set before.
    bool Kennzeichen(bool ja);
    // The element teil is a part of ganzes (a device of its branch): ganzes's names stand at teil's
    // ink as at its own, teil's names only at teil's.
    void Teil(qint32 teil, qint32 ganzes);
    // The labels handed from now on stand in the row of the branch zweig, whose devices' cells are
    // zellen (as MittigesLabel takes a branch's): its devices' identifiers, the names of the end
    // node and the load at that row's end and the load's identifier (which may go up to its row's
    // top, above the load's name). Each keeps to that row as the branch's name does, and an
    // identifier sees its own symbol with nothing of another element between. Empty zellen: in no
    // row. Gives back what was set before.
    std::pair<QRectF, qint32> Zeile(const QRectF &zellen, qint32 zweig);
    // The branch zweig draws its row on the piece: its devices' cells zellen (as Zeile takes them).
    // Every identifier keeps to its own row among the rows drawn, whether the branches' names are
    // ticked or not. aufDemBlatt: a device of it, or the end node or load its line runs on to,
    // lies in the print area, so that the sheet shows its line (called again for that element); every name keeps to its own row among these rows too (a row's line shows whether
    // its branch's name is printed or not).
    void ZeileGezeichnet(const QRectF &zellen, qint32 zweig, bool aufDemBlatt = false);
    // The board whose name is handed from now on (VerteilerLabel) has the branches zweige at its
    // outputs (none: the name keeps to no board's rows) and teilbaum in the boards it feeds,
    // directly or further down: its name keeps to its board's rows, nearer its first row's line or
    // its feeder's (the row Zeile gives) than any row of a board outside its tree. Gives back what
    // was set before.
    std::pair<std::optional<std::vector<qint32>>, std::vector<qint32>>
    Abgaenge(std::optional<std::vector<qint32>> zweige, std::vector<qint32> teilbaum = {});
    // A ticked label text of the element the walk draws now that the section does not draw though
    // one of that element's cells lies in it (a branch not drawn whole, the name and identifier of a
    // load whose name's cell lies outside): the output names it among the labels of elements it
    // shows only in part (PapierAbschnitt::NurZumTeil), once however many pieces see it, and a
    // LabelProtokoll records it as left out. Outside a section's output pass, nothing. kennzeichen:
    // the text is the element's equipment identifier, else its name.
    void Ungedruckt(const QString &text, bool kennzeichen = false);
    // The labels of netz's piece when the walk is to record where its symbols put ink (the
    // section's first pass or a piece put out on its own); nullptr when it draws no piece or the
    // ink is known already.
    static PapierLabels *SymbolAufzeichnung(const clsNetz *netz);
    // The ink of the picture e has just drawn into its cell at (xs, ys) (zelle pixels) is taken:
    // a device's rating and mark, a cable's texts, a load's count, every wire, rail and bar stroke.
    // It is found per horizontal strip (a 48th of the cell) from the leftmost to the rightmost
    // inked pixel, half a cell around the cell included (a rating below a switch reaches beyond
    // it), so that a strip the symbol leaves empty stays free. Where of it the picture's texts
    // stand is kept apart: names keep further from another element's text than from its strokes.
    void TinteBelegen(clsNetzElement &e, double xs, double ys, double zelle);
    // The paper the piece is put on (device pixels): no label reaches beyond it, nor onto what of
    // it is not the drawing's (gesperrt: a title block).
    void Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt = {});
    // A board's label, its one-line place's top at oben over the board's cell of R pixels beginning
    // at xs (device pixels): over its bar, reaching upwards when it wraps; where that room holds it
    // nowhere whole, up to bisRechts (0: no further), and where its row is a page's first, also
    // higher up to obenFrei, the top of the free paper above it; then in darunter, the free paper
    // beneath its row left of its bar (empty: none).
    void VerteilerLabel(double xs, double oben, double R, const QString &text, const QFont &schrift,
                        const QColor &farbe, double bisRechts = 0, const QRectF &darunter = QRectF(),
                        std::optional<double> obenFrei = std::nullopt);
    // A label centred on mitte, its top at oben, within [links, rechts], on up to zeilen lines; where
    // that room holds it nowhere whole, in the first of the wider rooms weitere (left, right) that
    // holds it whole. The first eigene of them lie over its own cells: there it stands before the
    // names that reach wider. zellen: for a branch's name (on a page of the page selection a
    // terminal's, drawn as its branch's), its devices' cells: the name keeps to their row, and no
    // board's name stands over them while this name is not whole; darunter: the free paper beneath
    // its row where it stands when none of these holds it whole (empty: none); lastAmEnde: for a
    // branch's name, the name of the load at its row's end (empty: none), behind which a name that
    // reads as it does not stand whole; durchBis: for a feeder's name whose line runs on straight
    // through a board of one output to the load at its row's end, where that row ends (0: none);
    // zeileFrei: for a branch's name, no branch follows in its row, whose line runs on to the
    // paper's edge (the name may stand along it, wherever the area ends); lastAbgeschnitten: for a
    // branch's name, its row ends in a load the area shows whose name it cuts off, so that along its
    // line past its room's end (the area's edge) a reader takes any name for that load's.
    void MittigesLabel(double mitte, double oben, double links, double rechts, int zeilen, const QString &text,
                       const QFont &schrift, const QColor &farbe, std::vector<std::pair<double, double>> weitere = {},
                       size_t eigene = 0, const QRectF &zellen = QRectF(), const QRectF &darunter = QRectF(),
                       const QString &lastAmEnde = QString(), double durchBis = 0, bool zeileFrei = false,
                       bool lastAbgeschnitten = false);
    // A label beginning at xs, its top at oben, ending before rechts, on up to zeilen lines.
    void LinkesLabel(double xs, double oben, double rechts, int zeilen, const QString &text, const QFont &schrift,
                     const QColor &farbe);
    // Places the waiting labels (cells of R pixels) clear of everything taken so far.
    void LabelsSetzen(double R, QPainter &dc);

private:
    struct Daten;
    std::unique_ptr<Daten> m_d;
};


// A name as a label on paper prints it where it must be shortened: within breite (as breiteVon
// measures a text) on at most zeilen lines, among the names andere of its kind on the sheet (empty
// and blank ones are none), whole where it fits, else keeping what tells it apart from them; an
// equipment identifier (kennzeichen) by its last segments. No lines where not even that fits.
QStringList GekuerzterName(const QString &name, const QStringList &andere,
                           const std::function<double(const QString &)> &breiteVon, double breite, int zeilen,
                           bool kennzeichen = false);

// The kind of place that gave a label its place: one value for each kind of place the placement
// tries, in the order they are tried (whole places first, then shortened ones, then the last
// resorts).
enum class LabelRegel {
    EigenerRaum,    // whole where it wants to stand, in its own room
    UeberDenZellen, // whole over all its own cells (a branch's name over its devices)
    WeitererRaum,   // whole in a wider room beyond its cells (along its row; a board's name to the right)
    HoeherOben,     // a board's name whole higher up, in the free paper above a page's first row
    UnterDemKnoten, // whole in the free paper beneath its row, left of its board's bar
    TieferAmBalken, // a board's name whole further down beside its bar
    Rundum,         // whole around its element
    Entlang,        // a branch's name whole along its own line, right of what its row draws
    AmBalken,       // a feeder's name whole beside the bar of the board it feeds, lower beneath its row
    AmElement,      // whole where its rooms are taken: at its line or around its element
    Gekuerzt,       // shortened at the place its own room gives it
    GekuerztAmElement,      // shortened at its line or around its element: its own room had no free stretch
    GekuerztUnterDemKnoten, // shortened in the free paper beneath its row
    GekuerztTieferAmBalken, // a board's name shortened on one line further down beside its bar
    EntlangGekuerzt,        // a branch's name shortened along its own line
    AmBalkenGekuerzt,       // a feeder's name shortened beside the bar of the board it feeds
    // a branch's name that reads as the name of the load at its row's end, along its line behind
    // that name: no place at its devices holds what tells it apart
    HinterSeinerLast,
    // a branch's name along its own line with only the usual gap behind the text before it: no
    // place at its devices holds what tells it apart
    EntlangOhneAbstand,
    // a board's name held to no row: no place in its board's rows holds it; taken only where it
    // still stands no nearer another board's row than its own
    AusserDerZeile,
    Weggelassen,    // left out: no place at its element holds what tells it apart (the output names it)
};

// One label as it was put on paper: the element it names (-1: none known), its whole text, its
// lines as printed, its box (pixels of the printed section, or of the piece where it is put out
// on its own) and the kind of place that set it.
struct GesetztesLabel {
    qint32 element = -1;
    QString text;
    QStringList zeilen;
    QRectF box;
    LabelRegel regel = LabelRegel::EigenerRaum;
};

// While an object of this kind lives, every label put on paper is recorded in it, so that a test
// or a reader can ask which rule placed a name. One at a time.
class LabelProtokoll {
public:
    LabelProtokoll();
    ~LabelProtokoll();
    LabelProtokoll(const LabelProtokoll &) = delete;
    LabelProtokoll &operator=(const LabelProtokoll &) = delete;
    const std::vector<GesetztesLabel> &Labels() const { return m_labels; }
    // The one recording now (nullptr: none).
    static LabelProtokoll *Aktiv();
    void Hinzu(GesetztesLabel l) { m_labels.push_back(std::move(l)); }

private:
    std::vector<GesetztesLabel> m_labels;
    LabelProtokoll *m_vorher = nullptr;
};

// A label a section's output names as missing: its text, the element it belongs to (-1: none
// known) and whether it is that element's equipment identifier (else its name).
struct FehlendesLabel {
    QString text;
    qint32 element = -1;
    bool kennzeichen = false;
};

// The lines that name the labels fehlend in the message after a section's output, so that a reader
// finds each on the plan: its kind as the program names it ("Verteilung", "Abzweig",
// "Verbraucher", "Kennzeichen"), its text and the board it hangs at (the nearest board above it
// whose name no other board of the plan bears). Labels of one kind and text are one line, with
// their number and every board they hang at ("4 × Verbraucher „Herd“ an den Verteilungen „WV 1“,
// „WV 2“, „WV 3“ und „WV 4“), in the order of the first of each.
QStringList FehlendeLabelsZeilen(clsNetz &netz, const std::vector<FehlendesLabel> &fehlend);

// A print area goes out in pieces (clsNetz::NetSelection_Print) that share one record of what is
// placed. While an object of this kind lives, the pieces netz puts on paper are pieces of one
// section (pixels of the section, 60 a cell): a first pass (Vorlauf) records where the symbols of
// the whole section put ink, and each piece of the output pass then sees these and the labels the
// pieces before it placed, in the rows its names can reach.
class PapierAbschnitt {
public:
    explicit PapierAbschnitt(const clsNetz *netz);
    ~PapierAbschnitt();
    PapierAbschnitt(const PapierAbschnitt &) = delete;
    PapierAbschnitt &operator=(const PapierAbschnitt &) = delete;
    // The paper the section is put on and what of it is not the drawing's (the title block).
    void Papier(const QRectF &papier, const std::vector<QRectF> &gesperrt = {});
    // The pass that records the symbols and draws no label (true), or the output pass.
    void Vorlauf(bool v);
    // The piece put out now: its place and size in the section.
    void Stueck(const QRectF &stueck);
    // The names of every element of the plan, by kind (boards and end nodes, branches, loads, and
    // the devices' and loads' equipment identifiers): a name shortened on the sheet keeps what
    // tells it from every other element of its kind in the plan, not only from those the sheet
    // shows, so that no shortened form reads as an element the area leaves out.
    void PlanNamen(const QStringList &verteiler, const QStringList &zweige, const QStringList &lasten,
                   const QStringList &kennzeichen);
    // The labels of the section's pieces that no place at their elements held, not even shortened
    // to what tells them apart (LabelRegel::Weggelassen), in the order they were placed.
    const std::vector<FehlendesLabel> &Weggelassen() const;
    // The ticked labels of elements the section shows only in part, which it does not draw
    // (PapierLabels::Ungedruckt), in the order the walk met them.
    const std::vector<FehlendesLabel> &NurZumTeil() const;
    // Gives the record up: every piece then records its own symbols (the first pass failed).
    void Aufgeben();
    // Whether netz now runs the first pass of a section.
    static bool ImVorlauf(const clsNetz *netz);

private:
    struct Daten;
    std::unique_ptr<Daten> m_d;
};

} // namespace kxpdiagramm
