#pragma once
// The three reference tables of the current-carrying-capacity dialog, built as plain data from
// the selection state, the dialog's lists and the cable catalogue: rows are the cross-sections of
// the chosen cable type, columns the entries of one condition list (reference method, ambient
// temperature, number of circuits); a cell is the tabulated Imax30 of its row times the factor of
// its column and the factors of the other current choices. The dialog shows them in its grids.
#include "IKabelmodul.h"
#include "StrBelAuswahl.h"
#include "kxpampacity_export.h"
#include <QList>
#include <QStringList>

namespace kxpstrbel {

// What the builders read of the dialog besides the selection state.
struct StrBelListen {
    QStringList RefVA;          // texts of the method list, "[keine]" at position 0
    QString RefVAText;          // its current text
    KabelListe TempUmg;         // ambient temperatures (" 30 °C", data 30) and the selected entry
    KabelListe AnzKreise;       // circuit counts and their data values
    QStringList Querschnitte;   // texts of the cross-section list ("2,5 mm²")
    QString QuerschnittText;    // its current text
    bool ModusQuerschnitt = false; // "des benötigten Querschnittes" chosen
    double dblFaktor = -1;      // combined factor of the last calculation (-1: not permitted)
    double dblQuerschnitt = 0;  // cross-section found in that mode (0: none)
};

// A built grid. Zellen holds every row, the fixed header rows first, each with the header column
// first. Sizes are in twips (0: the grid's default).
struct StrBelGitter {
    int FixeZeilen = 3;
    QList<QStringList> Zellen;
    QList<int> Spaltenbreiten;
    QList<int> Zeilenhoehen;       // of the fixed rows
    QStringList Bilder;            // per column: the sketch shown in row 1 (tab 0), else empty
    bool KopfspalteVerbunden = false; // header column: rows 0 and 1 merge into one cell
    int MarkZeile = -1, MarkSpalte = -1; // the cell of the current choice, -1: none

    int Zeilen() const { return static_cast<int>(Zellen.size()); }
    int Spalten() const { return Zellen.isEmpty() ? 0 : static_cast<int>(Zellen[0].size()); }
};

// Tab 0: one column per reference method; every method's Imax30 times the combined factor.
// Without a chosen method every data cell shows "-" (the factor would stem from an earlier choice).
KXPAMPACITY_EXPORT StrBelGitter TabelleRefVA(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l);
// Tab 1: one column per ambient temperature (the lowest included).
KXPAMPACITY_EXPORT StrBelGitter TabelleTemp(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l);
// Tab 2: one column per number of circuits.
KXPAMPACITY_EXPORT StrBelGitter TabelleKreise(IKabelmodul &kabel, const StrBelAuswahl &a, const StrBelListen &l);

// "des benötigten Querschnittes": the first cross-section of the chosen type and mode (the
// catalogue lists them ascending) whose Imax30 times the combined factor carries the load current,
// both at the hundredth of an ampere as the reference tables show the products: 16.2 A with the
// factor 0.60 takes 2.5 mm² (27 A x 0.60 = 16.20 A, though the entered 16.2 A arrives as
// 16.2000008 A), 16.21 A takes 4 mm². dblImax gets the row's Imax30, dblQuer its cross-section;
// both stay as they were when no row carries the current (or the factor is not positive).
KXPAMPACITY_EXPORT bool BenoetigterQuerschnitt(IKabelmodul &kabel, const StrBelAuswahl &a, double dblStrom,
                                               double dblFaktor, double &dblImax, double &dblQuer);

} // namespace kxpstrbel
