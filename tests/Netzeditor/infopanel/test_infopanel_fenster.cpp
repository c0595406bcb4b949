// The measure command of the board and load menus, and the stand-alone information window.
#include "FensterRegister.h"
#include "InfoFixture.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "frmToolTip.h"

using namespace infotest;

namespace {

// The measuring window as the command sees it: records every call.
struct MessenFake : IfrmMessen {
    // One Init call's four arguments in the order they arrive: real and imaginary parts of the
    // voltages, then of the currents.
    struct Aufruf {
        Werte ure, uim, ire, iim;
    };
    // Points into the fixture, so the records outlive the window when the control drops it. The
    // fake owns neither target.
    std::vector<Aufruf> *inits;
    int *gezeigt;
    MessenFake(std::vector<Aufruf> *i, int *g) : inits(i), gezeigt(g) {}
    bool Init(const Werte &a, const Werte &b, const Werte &c, const Werte &d) override
    {
        inits->push_back({a, b, c, d});
        return true;
    }
    void Zeigen() override { ++*gezeigt; }
};

class MessBefehlTest : public InfoTest {
protected:
    std::vector<MessenFake::Aufruf> inits;
    int gezeigt = 0, gemacht = 0;
    // Stands in for the real window's factory. The lambda reaches the counters through this, so it
    // is declared after them and destroyed before them. gemacht counts constructions, which
    // separates a reused window from a new one.
    kxpgrid::FensterErsatz<IfrmMessen> ersatz{[this](QWidget *) {
        ++gemacht;
        return std::make_unique<MessenFake>(&inits, &gezeigt);
    }};

    // Sets the three selection fields together, without any mouse event. An id of 0 or less clears
    // the selection (null object, class -1). A positive id must exist in the current network, as
    // the lookup result is dereferenced, so call this after the network is built.
    void Waehle(qint32 id)
    {
        ctl->lngSelID = id;
        ctl->oSelObjekt = id > 0 ? N().GetObjectByID(id, false)->shared_from_this() : nullptr;
        ctl->intSelClassID = id > 0 ? N().GetObjectByID(id, false)->ClassID() : -1;
    }
};

TEST_F(MessBefehlTest, VerteilungUndVerbraucherGehenAnDasEineMessfenster)
{
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    auto *v = dynamic_cast<clsVerteilung *>(N().GetObjectByID(2, false));
    // Each index and component gets its own value, so a swapped conductor or a swapped real and
    // imaginary part shows up: k = 3 gives U = 233 - j3 and I = 30 + j1.5.
    for (short k = 0; k < 4; ++k) {
        v->Set_U(k, 230 + k, -k);
        v->Set_I(k, 10 * k, 0.5 * k);
    }
    // No calculation runs here, so the results are marked current by hand; otherwise the command
    // would open no window.
    ctl->StatusAktuell(true);
    Waehle(2);
    ctl->MessenBefehl();
    qint32 last = -1;
    // Keeps the last load in iteration order. If there were none, last would stay -1, the second
    // command would do nothing and the size check below would stop the test.
    for (const auto &o : N().colObjects)
        if (o->ClassID() == KlassenID::Verbraucher)
            last = o->ID();
    // A load whose values are zero.
    Waehle(last);
    ctl->MessenBefehl();
    ASSERT_EQ(inits.size(), 2u);
    EXPECT_EQ(inits[0].ure, (IfrmMessen::Werte{230, 231, 232, 233}));
    EXPECT_EQ(inits[0].uim, (IfrmMessen::Werte{0, -1, -2, -3}));
    EXPECT_EQ(inits[0].ire, (IfrmMessen::Werte{0, 10, 20, 30}));
    EXPECT_EQ(inits[0].iim, (IfrmMessen::Werte{0, 0.5, 1, 1.5}));
    EXPECT_EQ(inits[1].ure, (IfrmMessen::Werte{}));
    EXPECT_EQ(inits[1].iim, (IfrmMessen::Werte{}));
    EXPECT_EQ(gezeigt, 2);
    EXPECT_EQ(gemacht, 1); // the same window both times
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    // Resetting the control must also let go of the window it kept for reuse.
    ctl->ResetControl();
    EXPECT_EQ(ctl->ofrmMessen, nullptr);
}

TEST_F(MessBefehlTest, OhneAktuelleErgebnisseKeinFenster)
{
    // Before any calculation (a plan just opened) and after a change the window does not open:
    // values of another state of the plan are never shown.
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    auto *v = dynamic_cast<clsVerteilung *>(N().GetObjectByID(2, false));
    // The board has values before the first command, so the missing window is due to the status
    // alone.
    v->Set_U(1, 231.33, 0);
    v->Set_I(1, 15.96, 0);
    Waehle(2);
    ASSERT_FALSE(ctl->StatusAktuell());
    ctl->MessenBefehl();
    EXPECT_EQ(gemacht, 0);

    // This command leaves the results current, which the next line requires; on failure it prints
    // how many messages were raised.
    ctl->fpbZoom_Click(3);
    ASSERT_TRUE(ctl->StatusAktuell()) << meldungen.Anfragen.size();
    Waehle(2);
    ctl->MessenBefehl();
    EXPECT_EQ(gezeigt, 1);

    // A change of the plan: not current any more.
    ctl->StatusAktuell(false);
    // The window already exists from the previous command, yet it must not be shown again.
    ctl->MessenBefehl();
    EXPECT_EQ(gezeigt, 1);

    // Three commands, one Init: stale values are not handed to the existing window either.
    EXPECT_EQ(inits.size(), 1u);
}

TEST_F(MessBefehlTest, OhneAuswahlNichtsSonstHinweisFuerAndereElemente)
{
    // Without a selection the command stays silent; the hint is only for a selected element of the
    // wrong class.
    Waehle(-1);
    ctl->MessenBefehl();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    N().DeleteAll();
    beispiel::KleinesNetz(N());
    qint32 zweig = -1;
    for (const auto &o : N().colObjects)
        if (o->ClassID() == KlassenID::Zweig)
            zweig = o->ID();
    // The supply (id 1) and a branch. The results are not marked current here, and the hint still
    // appears.
    for (qint32 id : {1, zweig}) {
        SCOPED_TRACE(id);
        // Messages accumulate, so without this the second pass would count two.
        meldungen.Anfragen.clear();
        Waehle(id);
        ctl->MessenBefehl();
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        const kxp::MsgAnfrage &a = meldungen.Anfragen.back();
        EXPECT_EQ(a.Text, QStringLiteral("Wählen Sie zunächst eine Verteilung oder einen Verbraucher aus!"));
        EXPECT_EQ(a.Titel, QStringLiteral("Hinweis"));
        EXPECT_EQ(a.Symbol, kxp::MsgSymbol::Information);
        EXPECT_EQ(a.Knoepfe, kxp::MsgKnoepfe::OK);
    }
    EXPECT_EQ(gemacht, 0);
    EXPECT_TRUE(inits.empty());
}

// Captions of rows 1 to 7 without the heading row: list index i is grid row i + 1, so the last
// entry is the status row.
QStringList Beschriftungen(kxpgrid::frmToolTip &f)
{
    QStringList b;
    for (int r = 1; r < 8; ++r)
        b << f.grdInfo().TextMatrix(r, 0);
    return b;
}

TEST(InfoFenster, RasterBeschriftungenUndBreite)
{
    kxpgrid::frmToolTip f(nullptr, 15, 9000);
    f.show();
    kxpgrid::clsInfoTabelle &g = f.grdInfo();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Information"));
    EXPECT_EQ(g.Cols(), 2);
    EXPECT_EQ(g.Rows(), 8);
    EXPECT_EQ(g.TextMatrix(0, 0), QStringLiteral("Bezeichnung"));
    EXPECT_EQ(g.TextMatrix(0, 1), QStringLiteral("Wert"));
    EXPECT_TRUE(g.CellFontBold(0, 0));
    EXPECT_TRUE(g.CellFontBold(0, 1));
    EXPECT_EQ(g.Height(), 1995);
    // The vertical position follows from the height of 9000 passed to the constructor: (9000 - 375
    // - 2010) / 15 = 441 pixels.
    EXPECT_EQ(f.pos(), QPoint(137, (9000 - 375 - 2010) / 15));
    EXPECT_EQ(Beschriftungen(f), (QStringList{"Name:", "", "", "", "", "", "Status:"}));

    f.FuelleNameStatus(QStringLiteral("Kabel <1> & 2"), 4);
    // The five values go to rows 2 to 6 in blue, so "b" lands in row 3. The layout call after it
    // sets the captions.
    f.FuelleGridRechnung("a", "b", "c", "d", "e");
    f.FormatLeitung();
    EXPECT_EQ(Beschriftungen(f), (QStringList{"Name:", "Bauart:", "Querschnitt:", "Länge:", "Impedanz R/R0:",
                                              "Impedanz X/X0:", "Status:"}));
    EXPECT_EQ(g.TextMatrix(1, 1), QStringLiteral("Kabel <1> & 2"));
    EXPECT_EQ(g.TextMatrix(7, 1), QStringLiteral("Spannungsfall"));
    EXPECT_EQ(g.CellForeColor(7, 1), kxpgrid::FARBE_ROT);
    for (int r = 2; r <= 6; ++r)
        EXPECT_EQ(g.CellForeColor(r, 1), kxpgrid::FARBE_BLAU) << r;
    EXPECT_EQ(g.CellForeColor(1, 1), kxpgrid::FARBE_SCHWARZ);
    f.grab().save(KXP_AUSGABE(QStringLiteral("infofenster_leitung.png")));

    // A branch's layout empties the captions of rows 3 to 6 and keeps the values.
    f.FormatZweig();
    EXPECT_EQ(Beschriftungen(f), (QStringList{"Name:", "Typ:", "", "", "", "", "Status:"}));
    EXPECT_EQ(g.TextMatrix(3, 1), QStringLiteral("b"));
    // Unlike status 4 above, a negative code is not shown in red.
    f.FuelleNameStatus(QString(), -4);
    EXPECT_EQ(g.CellForeColor(7, 1), kxpgrid::FARBE_SCHWARZ);
    // Takes a value and a colour for each of rows 2 to 6. Colour 0 is black and replaces the blue
    // left by the earlier fill.
    f.FuelleGridInfo("1", kxpgrid::FARBE_ROT, "2", 0, "3", 0, "4", 0, "5", kxpgrid::FARBE_BLAU);
    EXPECT_EQ(g.CellForeColor(2, 1), kxpgrid::FARBE_ROT);
    EXPECT_EQ(g.CellForeColor(3, 1), kxpgrid::FARBE_SCHWARZ);

    // Wider and taller: columns 40 % and 60 % of the width, the grid's height unchanged.
    f.Groesse(4000, 3000);
    EXPECT_EQ(g.ColWidth(0), 1600);
    EXPECT_EQ(g.ColWidth(1), 2400);
    EXPECT_EQ(g.Width(), 4000);
    EXPECT_EQ(g.Height(), 1995);
    f.grab().save(KXP_AUSGABE(QStringLiteral("infofenster_breit.png")));
}

TEST(InfoFenster, OhneStringtabelleStehenDieEigenenLiterale)
{
    // The switch is global, so it is turned off before the window is built and back on before the
    // comparisons. The captions already written stay as literals, "Fehlerstatus:" instead of
    // "Status:" for example.
    modToolTipModul::StringtabelleVerwenden(false);
    kxpgrid::frmToolTip f;
    f.FormatLeitung();
    modToolTipModul::StringtabelleVerwenden(true);
    EXPECT_EQ(Beschriftungen(f), (QStringList{"Name:", "Bauart:", "Querschnitt:", "Länge:", "Impedanzen R/R0:",
                                              "Impedanzen X/X0:", "Fehlerstatus:"}));
    struct {
        void (kxpgrid::frmToolTip::*layout)();
        QStringList erwartet;
    } faelle[] = {
        {&kxpgrid::frmToolTip::FormatNetz, {"Name:", "", "", "", "", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatLeer, {"Name:", "", "", "", "", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatZaehler, {"Name:", "Typ:", "", "", "", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatHAK, {"Name:", "Sicherung:", "", "", "", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatVerbraucher, {"Name:", "Anzahl", "", "Leistung P:", "Leistung Q:", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatMotorschutz,
         {"Name:", "Klasse:", "Bereich min:", "Bereich max:", "Einstellwert:", "", "Status:"}},
        {&kxpgrid::frmToolTip::FormatKnoten,
         {"Name:", "Anschluss:", "Strombegrenzung:", "Spannungsfall:", "Grenzwert:", "", "Status:"}},
    };
    // All layouts run on the same window, so each must also empty captions it does not use:
    // FormatNetz follows FormatLeitung, which filled every row. The first pass also replaces
    // "Fehlerstatus:" with the string table's "Status:".
    for (const auto &fall : faelle) {
        (f.*fall.layout)();
        EXPECT_EQ(Beschriftungen(f), fall.erwartet);
    }
}

} // namespace
