// Information panel: placement of the cover-sheet and hover grids, the caption layouts per element
// class, and the captions with the string table switched off.
#include "InfoFixture.h"
#include "modRunden.h"

#include <functional>

using namespace infotest;
using kxpgrid::clsInfoTabelle;
namespace tt = modToolTipModul;

TEST_F(InfoTest, PanelZeigtDeckblattLinksUndHovergridBisFuenfzigTwipsVorDemRand)
{
    const clsInfoTabelle &d = *ctl->grdDeckblatt;
    EXPECT_EQ(d.parentWidget(), ctl->picToolTip);
    EXPECT_EQ(d.Cols(), 2);
    EXPECT_EQ(d.Rows(), 6);
    EXPECT_EQ(d.Left(), 10);
    EXPECT_EQ(d.Top(), 10);
    EXPECT_EQ(d.ColWidth(0), 1500);
    EXPECT_EQ(d.ColWidth(1), 3250);
    EXPECT_EQ(d.Width(), 4825);
    double zeilen = 0;
    for (int r = 0; r < 6; ++r)
        zeilen += d.RowHeight(r);
    EXPECT_EQ(d.Height(), zeilen + 75);
    EXPECT_EQ(d.font().family(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(d.font().pointSizeF(), 9);
    EXPECT_EQ(d.TextMatrix(0, 0), QStringLiteral("Projektname:"));
    EXPECT_EQ(d.TextMatrix(5, 0), QStringLiteral("Anlagentyp:"));

    const clsInfoTabelle &g = G();
    const double panel = ctl->picToolTip->width() * 15.0;
    EXPECT_EQ(g.Cols(), 4);
    EXPECT_EQ(g.Rows(), 6);
    EXPECT_EQ(g.Left(), 10 + 4825 + 25);
    EXPECT_EQ(g.Top(), 10);
    EXPECT_EQ(g.Left() + g.Width(), panel - 50);
    const double anteile[4] = {0.2, 0.3, 0.22, 0.28};
    for (int c = 0; c < 4; ++c)
        EXPECT_EQ(g.ColWidth(c), kxp::Round(g.Width() * anteile[c])) << c;
    // Read-only plain table: no scroll bars, no selection, no editing.
    EXPECT_EQ(g.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(g.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(g.selectionMode(), QAbstractItemView::NoSelection);
    EXPECT_EQ(g.editTriggers(), QAbstractItemView::NoEditTriggers);
    // Init again (a new plan) sets the same layout up once more.
    ctl->Init(false);
    EXPECT_EQ(ctl->grdInfo, &g);
    EXPECT_EQ(G().Left() + G().Width(), panel - 50);
    Bild(QStringLiteral("infopanel_leer.png"));
}

namespace {
using Layout = std::array<std::array<const char *, 2>, 6>;
struct LayoutFall {
    const char *name;
    std::function<void(clsInfoTabelle &)> layout;
    bool gewerbe;
    Layout erwartet; // nullptr: the cell keeps what it held ("alt")
};
} // namespace

TEST_F(InfoTest, LayoutsSchreibenIhreBeschriftungen)
{
    const char *K = nullptr;
    const LayoutFall faelle[] = {
        {"Einspeisung TN MS", [](clsInfoTabelle &g) { tt::FormatEinspeisung(g, "TN", "MS"); }, false,
         {{{"Name:", "Status:"}, {"Nennspannung:", "Kurzschl.-Leist:"}, {"Betriebsspg.:", "Nennspg (nieders.):"},
           {"zul. Spannungsfall:", "Nennleistung:"}, {"Netztyp:", "rel. Kurzschlussspg:"}, {"Anzahl:", "Kurzschlussverluste:"}}}},
        {"Einspeisung TN NS", [](clsInfoTabelle &g) { tt::FormatEinspeisung(g, "TN", "NS"); }, false,
         {{{"Name:", "Status:"}, {"Nennspannung:", "einpol. KS-Strom:"}, {"Betriebsspg.:", "Verh. R/X:"},
           {"zul. Spannungsfall:", ""}, {"Netztyp:", ""}, {"", ""}}}},
        {"Einspeisung TT MS", [](clsInfoTabelle &g) { tt::FormatEinspeisung(g, "TT", "MS"); }, false,
         {{{"Name:", "Status:"}, {"Nennspannung:", "Erdleiterwiderstand:"}, {"Betriebsspg.:", ""},
           {"zul. Spannungsfall:", ""}, {"Netztyp:", ""}, {K, ""}}}},
        {"Knoten ohne Ergebnisse", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 0, "TN"); }, false,
         {{{"Knoten:", "Status:"}, {"", ""}, {"Anschluss:", ""}, {"", ""}, {"", ""}, {"", ""}}}},
        {"Knoten Berechnung", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 1, "TN"); }, false,
         {{{"Knoten:", "Status:"}, {"", ""}, {"Anschluss:", ""}, {"Spannung U:", "Leistung P:"},
           {"Strom I", "Leistung Q:"}, {K, K}}}},
        {"Knoten Pruefung Gewerbe TN", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 2, "TN"); }, true,
         {{{"Knoten:", "Status:"}, {"", ""}, {"Anschluss:", ""}, {"Strombegrenzung:", ""},
           {"Spannungsfall:", ""}, {"Grenzwert:", "Abschaltzeit:"}}}},
        {"Knoten Pruefung Gewerbe TT", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 2, "TT"); }, true,
         {{{"Knoten:", "Status:"}, {"", ""}, {"Anschluss:", ""}, {"Strombegrenzung:", ""},
           {"Spannungsfall:", ""}, {"Grenzwert:", "Auslösestrom:"}}}},
        {"Knoten Pruefung Wohnungsbau", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 2, "TT"); }, false,
         {{{"Knoten:", "Status:"}, {"", ""}, {"Anschluss:", ""}, {"Strombegrenzung:", ""},
           {"Spannungsfall:", ""}, {"Grenzwert:", ""}}}},
        {"Knoten Pruefung fremdes System", [](clsInfoTabelle &g) { tt::FormatKnoten(g, 2, "IT"); }, true,
         {{{K, K}, {K, K}, {K, K}, {K, K}, {K, K}, {K, K}}}},
        {"Verbraucher", [](clsInfoTabelle &g) { tt::FormatVerbraucher(g, QString()); }, false,
         {{{"Bezeichnung:", "Status:"}, {"", "BMK:"}, {"", ""}, {"Anzahl", ""}, {"", ""}, {"", ""}}}},
        {"Verbraucher mit Text", [](clsInfoTabelle &g) { tt::FormatVerbraucher(g, "x"); }, false,
         {{{K, K}, {K, K}, {K, K}, {K, K}, {K, K}, {K, K}}}},
        {"Schutzschalter", tt::FormatSchutzschalter, false,
         {{{"Zweig:", "Status:"}, {"Element:", "BMK:"}, {"Typ:", "Laststrom:"}, {"", ""}, {"Pole/Geräte:", ""}, {"", ""}}}},
        {"Sicherung", tt::FormatSicherung, false,
         {{{"Zweig:", "Status:"}, {"Element:", "BMK:"}, {"Bauform:", "Laststrom:"}, {"Typ:", ""},
           {"Pole/Geräte:", ""}, {"", ""}}}},
        {"Leistungsschalter", tt::FormatLeistungsschalter, false,
         {{{"Zweig:", "Status:"}, {"Element:", "BMK:"}, {"Typ:", "Laststrom:"}, {"I Bemessung", ""},
           {"I Bezug", ""}, {"Pole/Geräte", ""}}}},
        {"Motorschutz", tt::FormatMotorschutz, false,
         {{{"Zweig:", "Status:"}, {"Element:", "BMK:"}, {"Klasse:", "Laststrom:"}, {"Bereich max:", ""},
           {"Einstellwert:", ""}, {"I>> / Imax:", ""}}}},
        {"Leitung", tt::FormatLeitung, false,
         {{{"Zweig:", "Status:"}, {"Element:", ""}, {"Bauart:", "R:"}, {"Anzahl:", "X:"},
           {"Querschnitt:", "Strombelastbarkeit:"}, {"Länge:", "Referenzverlegeart:"}}}},
        {"Zaehler", tt::FormatZaehler, false,
         {{{"Zweig:", "Status:"}, {"Element:", "BMK:"}, {"Typ:", ""}, {"", ""}, {"", ""}, {"", ""}}}},
    };
    for (const LayoutFall &f : faelle) {
        SCOPED_TRACE(f.name);
        kxpgrid::SetzeGewerbebau(f.gewerbe);
        clsInfoTabelle g;
        g.Cols(4);
        g.Rows(6);
        for (int r = 0; r < 6; ++r)
            for (int c = 0; c < 4; ++c)
                g.TextMatrix(r, c, QStringLiteral("alt"));
        f.layout(g);
        for (int r = 0; r < 6; ++r)
            for (int s = 0; s < 2; ++s) {
                const char *e = f.erwartet[r][s];
                EXPECT_EQ(g.TextMatrix(r, s * 2), e ? QString::fromUtf8(e) : QStringLiteral("alt")) << r << "," << s * 2;
            }
        // Layouts write captions only.
        for (int r = 0; r < 6; ++r)
            EXPECT_EQ(g.TextMatrix(r, 1) + g.TextMatrix(r, 3), QStringLiteral("altalt"));
    }
}

TEST_F(InfoTest, OhneStringtabelleStehenDieLiteraleDerLayouts)
{
    clsInfoTabelle g;
    g.Cols(4);
    g.Rows(6);
    tt::StringtabelleVerwenden(false);
    tt::FormatKnoten(g, 1, "TN");
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("Strom I:"));
    tt::FormatVerbraucher(g, QString());
    EXPECT_EQ(g.TextMatrix(3, 0), QStringLiteral("Anzahl:"));
    tt::StringtabelleVerwenden(true);
    tt::FormatKnoten(g, 1, "TN");
    EXPECT_EQ(g.TextMatrix(4, 0), QStringLiteral("Strom I"));
}
