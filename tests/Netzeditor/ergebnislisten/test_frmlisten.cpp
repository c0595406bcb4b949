// The result-list window made through the window registry: the element list, the calculation
// results and the check results of one fixture network, with their columns, row order, board
// rows, header block, print entry and window size.
#include "../pruefung/PruefFixture.h"
#include "../support/KontextWaechter.h"
#include "../support/Haeuser.h"
#include "../support/RechenNetz.h"
#include "FensterRegister.h"
#include "IfrmListen.h"
#include "KXPGrid4Kontext.h"
#include "clsNetzTabellen.h"
#include "clsMotorschutz.h"
#include "frmListen.h"
#include "modNetzPrint.h"
#include "modKnotenLabel.h"
#include "modStatusTexte.h"
#include "testsupport.h"

#include <QAction>
#include <QDialog>
#include <QHeaderView>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using rechennetz::Bauer;

// Feed-in, main board "HV" with a load (no rows), and below it:
//   "UV A" through a fuse followed by a 15 m cable; it feeds a load on L2 only and "UV A1";
//   "UV B" through a cable of length 0 and a motor protection without class (neither listed).
struct Fixture {
    clsNetz netz;
    qint32 uvA = 0, uvA1 = 0, uvB = 0, lastA = 0, zweigA1 = 0;

    Fixture()
    {
        netz.Create();
        Bauer b(netz);
        netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
        b.Last(2, rechennetz::Dreiphasig(), 1000, 1, false);
        rechennetz::Kabel k{0.1, 0.02, 15, 16, QStringLiteral("NYM-J")};
        // The fuse stands before the cable in the branch.
        const qint32 zA = b.Zweig(2, rechennetz::Dreiphasig(), {KlassenID::Sicherung}, &k);
        uvA = b.Verteilung(zA);
        netz.GetObjectByID(uvA, false)->Name(QStringLiteral("UV A"));
        lastA = b.Last(uvA, rechennetz::Einphasig(2), 2000, 1, false);
        netz.GetObjectByID(lastA, false)->Name(QStringLiteral("Herd"));
        netz.GetObjectByID(lastA, false)->BMK(QStringLiteral("E1"));
        zweigA1 = b.Zweig(uvA, rechennetz::Dreiphasig(), {KlassenID::Leitungsschutzschalter});
        uvA1 = b.Verteilung(zweigA1);
        netz.GetObjectByID(uvA1, false)->Name(QStringLiteral("UV A1"));
        rechennetz::Kabel null{0, 0, 0, 10, QStringLiteral("NYY")};
        const qint32 zB = b.Zweig(2, rechennetz::Dreiphasig(), {KlassenID::Motorschutzschalter}, &null);
        uvB = b.Verteilung(zB);
        netz.GetObjectByID(uvB, false)->Name(QStringLiteral("UV B"));
    }
};

QStringList Spalte(QTableWidget *g, int c)
{
    QStringList t;
    for (int r = 0; r < g->rowCount(); ++r)
        t << g->item(r, c)->text();
    return t;
}

QStringList SichtbareTitel(QTableWidget *g)
{
    QStringList t;
    for (int c = 0; c < g->columnCount(); ++c)
        if (!g->isColumnHidden(c))
            t << g->horizontalHeaderItem(c)->text();
    return t;
}

std::unique_ptr<kxpgrid::IfrmListen> Liste(clsNetz &netz, const QString &bild)
{
    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
    EXPECT_TRUE(frm);
    if (!frm)
        return frm;
    EXPECT_TRUE(frm->Init(&netz, nullptr));
    QDialog *w = frm->Fenster();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Liste"));
    w->show();
    w->grab().save(KXP_AUSGABE(bild));
    return frm;
}

bool Grau(QTableWidget *g, int r) { return g->item(r, 4)->background().color() == QColor(230, 230, 230); }

TEST(FrmListen, ElementListOrdersDevicesUnderTheirBoard)
{
    kxptest::KontextWaechter w;
    kxpgrid::SetzeStatusAktuell(0);
    Fixture f;
    auto frm = Liste(f.netz, QStringLiteral("frmListen_elemente.png"));
    QTableWidget *g = frm->grdListe();
    EXPECT_EQ(frm->ListenArt(), 0);
    EXPECT_EQ(SichtbareTitel(g), (QStringList{"Ort/Anlage", "Bezeichnung", "BMK", "Daten"}));
    // The main board and its load have no row; the cable (class 2) precedes the fuse (class 7);
    // the 0 m cable and the motor protection without class are left out.
    EXPECT_EQ(Spalte(g, 0), (QStringList{"UV A", "", "", "   UV A1", "", "UV B"}));
    EXPECT_EQ(Spalte(g, 2), (QStringList{"", "Leitung", "Sicherung", "", "Leitungsschutzschalter", ""}));
    EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("15,0 m, NYM-J 16 mm²  R = 0,1 Ohm; X = 0,02 Ohm"));
    EXPECT_EQ(g->item(1, 3)->text(), QString());
    EXPECT_EQ(g->item(2, 4)->text(), QStringLiteral(" gL / 63 A [undef.]"));
    for (int r = 0; r < g->rowCount(); ++r) {
        const bool knoten = !g->item(r, 0)->text().isEmpty();
        EXPECT_EQ(Grau(g, r), knoten) << r;
        EXPECT_EQ(g->item(r, 0)->font().bold(), knoten) << r;
    }
    auto *frmL = dynamic_cast<kxpgrid::frmListen *>(frm.get());
    ASSERT_TRUE(frmL);
    EXPECT_TRUE(frmL->mnuPrint->isEnabled());
    EXPECT_FALSE(frmL->mnuExportWord->isVisible());
}

// The house with box, meter and supply cable in one branch: every device is listed, the meter
// included, and the unnamed nodes of the final circuits take the names of their loads, so that the
// heat pump fed from the main board no longer reads as part of the cellar board above it.
TEST(FrmListen, ElementListNamesEveryCircuitAndListsTheMeter)
{
    kxptest::KontextWaechter w;
    kxpgrid::SetzeStatusAktuell(0);
    clsNetz netz;
    haeuser::EinHaus(netz);
    auto frm = Liste(netz, QStringLiteral("frmListen_haus.png"));
    QTableWidget *g = frm->grdListe();
    QStringList knoten, zeilen;
    for (int r = 0; r < g->rowCount(); ++r) {
        if (Grau(g, r))
            knoten << g->item(r, 0)->text();
        else
            zeilen << g->item(r, 2)->text() + QLatin1Char('|') + g->item(r, 4)->text();
    }
    EXPECT_EQ(knoten, (QStringList{"HV", "   Küche", "   Bad", "   UV Keller", "      Werkstatt", "   Wärmepumpe"}));
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Zähler|EVU-Zähler"))) << zeilen.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(zeilen.contains(QStringLiteral("Hausanschlusskasten|NH00 gG / 63 A (3-polig)")))
        << zeilen.join(QLatin1Char('\n')).toStdString();
    // Box, meter, cable; per circuit breaker and cable; the cellar fuse and cable.
    EXPECT_EQ(zeilen.size(), 3 + 4 * 2 + 2) << zeilen.join(QLatin1Char('\n')).toStdString();
}

// The check list: a failed row is tied to its circuit by the "Knoten" column, which names every
// final circuit by its load when the node has no name.
TEST(FrmListen, CheckListNamesUnnamedFinalCircuitNodes)
{
    kxptest::KontextWaechter w;
    kxpgrid::SetzeStatusAktuell(2);
    clsNetz netz;
    haeuser::EinHaus(netz);
    auto frm = Liste(netz, QStringLiteral("frmListen_haus_pruefung.png"));
    QTableWidget *g = frm->grdListe();
    QStringList knoten;
    for (int r = 0; r < g->rowCount(); ++r)
        knoten << g->item(r, 4)->text();
    // The list leads with the board on the feed-in (its short-circuit currents choose the main
    // board's breaking capacities); in this house it has neither name nor load of its own, so it
    // reads as the printed plan numbers it.
    EXPECT_EQ(knoten,
              (QStringList{"#1", "HV", "   Küche", "   Bad", "   UV Keller", "      Werkstatt", "   Wärmepumpe"}));
}

// One rule names a board in every list and table: its name; without one the printed diagram's
// "#" number once the boards are numbered; a board never numbered takes its first named load.
TEST(FrmListen, BoardNamingRule)
{
    clsNetz netz;
    const haeuser::Haus h = haeuser::EinHaus(netz);
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, *netz.GetObjectByID(h.keller, false)), QStringLiteral("UV Keller"));
    clsNetzElement &wp = *netz.GetObjectByID(h.waermepumpe, false);
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, wp), QStringLiteral("Wärmepumpe"));
    dynamic_cast<clsVerteilung &>(wp).Knotennummer(7);
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, wp), QStringLiteral("#7"));
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, wp), kxpdiagramm::KnotenLabel(wp));
    // A node without name, number or named load stays empty.
    beispiel::Bauer b(netz);
    const qint32 z = b.Zweig(h.hv, {KlassenID::Leitung}, QString());
    const qint32 leer = b.Neu(KlassenID::Verteilung);
    netz.Connect(z, leer, 1);
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, *netz.GetObjectByID(leer, false)), QString());
    // The board on the feed-in: the numbering of a print always meets it first, so without a name
    // or a named load it is "#1" before any print; its name or its named load come first.
    clsNetzElement &haupt = *netz.GetObjectByID(NetzID::Hauptverteilung, false);
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, haupt), QStringLiteral("#1"));
    {
        kxpgrid::clsNetzTabellen druck(&netz);
        druck.KnotenNummerieren();
    }
    EXPECT_EQ(dynamic_cast<clsVerteilung &>(haupt).Knotennummer(), 1);
    dynamic_cast<clsVerteilung &>(haupt).Knotennummer(0);
    b.Last(NetzID::Hauptverteilung, QStringLiteral("Hoflicht"));
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, haupt), QStringLiteral("Hoflicht"));
    haupt.Name(QStringLiteral("HAS"));
    EXPECT_EQ(kxpdiagramm::KnotenBezeichnung(netz, haupt), QStringLiteral("HAS"));
}

TEST(FrmListen, ANewPlanGivesEmptyListsAtTheMinimumSize)
{
    kxptest::KontextWaechter w;
    for (short stand : {0, 1, 2}) {
        kxpgrid::SetzeStatusAktuell(stand);
        clsNetz netz;
        netz.Create();
        Bauer(netz).Last(2, rechennetz::Dreiphasig(), 1000, 1, false);
        auto frm = Liste(netz, QStringLiteral("frmListen_leer_%1.png").arg(stand));
        EXPECT_EQ(frm->ListenArt(), stand);
        // The check list holds the main board, whose short-circuit currents it shows.
        const int zeilen = stand == 2 ? 1 : 0;
        EXPECT_EQ(frm->grdListe()->rowCount(), zeilen);
        EXPECT_EQ(dynamic_cast<kxpgrid::frmListen *>(frm.get())->mnuPrint->isEnabled(), zeilen > 0);
        if (zeilen == 0)
            EXPECT_EQ(frm->Fenster()->width(), 200);
        EXPECT_GE(frm->Fenster()->height(), 405);
        // Esc closes the window and releases the network.
        EXPECT_TRUE(netz.ListObjectFound.HatListener());
        QTest::keyClick(frm->Fenster(), Qt::Key_Escape);
        EXPECT_FALSE(frm->Fenster()->isVisible());
        EXPECT_FALSE(netz.ListObjectFound.HatListener());
    }
}

TEST(FrmListen, CalculationListShowsOnlyTheWiredVoltagesOfALoad)
{
    kxptest::KontextWaechter w;
    kxpgrid::SetzeStatusAktuell(1);
    Fixture f;
    Bauer b(f.netz);
    auto &v = b.El<clsVerteilung>(f.uvA);
    v.Set_U(0, 1, 0);
    v.Set_U(1, 231, 0);
    v.Set_U(2, -115, -200);
    v.Set_U(3, -115, 200);
    v.Set_I(1, 10, 0);
    auto &l = b.El<clsVerbraucher>(f.lastA);
    l.Set_U(0, 0, 0);
    l.Set_U(2, -114, -198);
    l.Set_I(2, 3, 4);
    l.Set_I(0, 3, 4);
    auto frm = Liste(f.netz, QStringLiteral("frmListen_berechnung.png"));
    QTableWidget *g = frm->grdListe();
    EXPECT_EQ(SichtbareTitel(g), (QStringList{"Bezeichnung", "Name", "BMK", "U L1\n[V]", "U L2\n[V]", "U L3\n[V]",
                                              "U L0\n[V]", "I L1\n[A]", "I L2\n[A]", "I L3\n[A]", "I L0\n[A]",
                                              "P\n[W]", "Q\n[var]"}));
    EXPECT_EQ(g->horizontalHeader()->height(), 45);
    EXPECT_EQ(Spalte(g, 2), (QStringList{"Knoten", "Verbraucher", "   Knoten", "Knoten"}));
    EXPECT_EQ(Spalte(g, 3), (QStringList{"UV A", "1x Herd", "UV A1", "UV B"}));
    EXPECT_EQ(g->item(1, 4)->text(), QStringLiteral("E1"));
    EXPECT_EQ(g->item(0, 5)->text(), QStringLiteral("230,0"));
    EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("1,0"));
    EXPECT_EQ(g->item(0, 9)->text(), QStringLiteral("10,000"));
    // The load is wired to L2 only: U L1 and U L3 stay empty, currents show for all conductors.
    EXPECT_EQ(g->item(1, 5)->text(), QString());
    EXPECT_EQ(g->item(1, 6)->text(), QStringLiteral("228,5"));
    EXPECT_EQ(g->item(1, 7)->text(), QString());
    EXPECT_EQ(g->item(1, 10)->text(), QStringLiteral("5,000"));
    EXPECT_EQ(g->item(1, 9)->text(), QStringLiteral("0,000"));
    EXPECT_TRUE(Grau(g, 0));
    EXPECT_FALSE(Grau(g, 1));
    EXPECT_TRUE(g->item(0, 0)->font().bold());
}

TEST(FrmListen, CheckListColumnsFollowPlanKindSystemAndEdition)
{
    struct Fall {
        bool gewerbe;
        const char *system;
        bool vdeNeu;
        QStringList titel;
    } faelle[] = {
        {false, "TN", false, {"Knoten", "u%", "Is", "Fehlerstatus"}},
        {true, "TN", false, {"Knoten", "u%", "Is", "Ik min", "min (T max)", "Fehlerstatus"}},
        {true, "TT", false, {"Knoten", "u%", "Is", "min (Ia max)", "Fehlerstatus"}},
        {true, "TT", true, {"Knoten", "u%", "Is", "min (Ia max)", "Ik min", "min (T max)", "Fehlerstatus"}},
    };
    for (const Fall &fall : faelle) {
        kxptest::KontextWaechter w;
        kxpgrid::SetzeStatusAktuell(2);
        kxpgrid::SetzeGewerbebau(fall.gewerbe);
        kxpgrid::SetzeVDE_neu(fall.vdeNeu);
        Fixture f;
        f.netz.Set_Kurzschluss(QString::fromUtf8(fall.system), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4,
                               0.4, 1);
        Bauer b(f.netz);
        b.El<clsVerteilung>(2).Set_KurzschlussstromMin(9402.4, 0, 0);
        auto &v = b.El<clsVerteilung>(f.uvA1);
        v.Set_Spannungsfall(3, 1.234, true);
        v.Set_Strombegrenzung(16.5);
        v.Set_KurzschlussstromMin(812.4, 0, 0);
        v.Set_Abschaltzeit(0.26, false);
        v.Ausloesestrom_min(80);
        b.El<clsVerteilung>(f.uvB).Set_Strombegrenzung(-1);
        // Three faults on the branch to UV A1: its own, a device's and the board's.
        b.El<clsZweig>(f.zweigA1).Status(kxp::StatusCode::Spannungsfall);
        std::vector<qint32> geraete;
        b.El<clsZweig>(f.zweigA1).Get_ZweigObjects(geraete);
        f.netz.GetObjectByID(geraete.at(0), false)->Status(kxp::StatusCode::Staffelung);
        v.Status(kxp::StatusCode::Laststrom);
        const QString name = QStringLiteral("frmListen_pruefung_%1_%2_%3.png")
                                 .arg(fall.gewerbe ? "gewerbe" : "wohnbau", fall.system, fall.vdeNeu ? "2007" : "1997");
        auto frm = Liste(f.netz, name);
        QTableWidget *g = frm->grdListe();
        EXPECT_EQ(SichtbareTitel(g), fall.titel) << name.toStdString();
        // The main board leads the list without a status (nothing but the feed-in is above it).
        EXPECT_EQ(Spalte(g, 4), (QStringList{"HV", "UV A", "   UV A1", "UV B"}));
        const int status = 7 + static_cast<int>(fall.titel.size()) - 4;
        EXPECT_EQ(g->item(0, status)->text(), QString());
        EXPECT_EQ(g->item(2, 5)->text(), QStringLiteral("1,23"));
        EXPECT_EQ(g->item(2, 6)->text(), QStringLiteral("16,5 A"));
        EXPECT_EQ(g->item(3, 6)->text(), QString());
        EXPECT_EQ(g->item(2, status)->text().count(QLatin1Char('\n')), 2);
        EXPECT_EQ(g->item(1, status)->text(), QStringLiteral("Ok"));
        EXPECT_EQ(g->rowHeight(2), 3 * g->rowHeight(1));
        EXPECT_FALSE(Grau(g, 0));
        EXPECT_FALSE(Grau(g, 1));
        if (fall.gewerbe && QString::fromUtf8(fall.system) == QLatin1String("TN")) {
            EXPECT_EQ(g->item(0, 7)->text(), QStringLiteral("9402 A"));
            EXPECT_EQ(g->item(2, 7)->text(), QStringLiteral("812 A"));
            EXPECT_EQ(g->item(2, 8)->text(), QStringLiteral("0,3s"));
        }
        if (fall.gewerbe && fall.vdeNeu) {
            EXPECT_EQ(g->item(0, 8)->text(), QStringLiteral("9402 A"));
            EXPECT_EQ(g->item(2, 7)->text(), QStringLiteral("80 A"));
            EXPECT_EQ(g->item(2, 8)->text(), QStringLiteral("812 A"));
        }
    }
}

TEST(FrmListen, HeaderBlockFollowsSystemAndFeedIn)
{
    struct Fall {
        const char *system, *typ;
        short trafos;
        bool vdeNeu;
        const char *sys, *label1, *wert1;
    } faelle[] = {
        {"TN", "MS", 2, true, "TN-System\r\nVDE 0100-410: 2007-06",
         "Netzkurzschlussleistung (MS):\r\nOrtsnetztrafo:", "500 MVA\r\n400 V / 630 kVA / 6 % / 6,3 kW (x2)"},
        {"TN", "NS", 1, false, "TN-System\r\nVDE 0100-410: 1997-01", "Netzkurzschlussstrom (NS):\r\nVerhältnis R/X:",
         "15,0 kA\r\n0,400"},
        {"TT", "MS", 1, false, "TT-System\r\nVDE 0100-410: 1997-01", "Erderwiderstand:", "4,0 Ohm"},
    };
    for (const Fall &fall : faelle) {
        kxptest::KontextWaechter w;
        kxpgrid::SetzeStatusAktuell(1);
        kxpgrid::SetzeVDE_neu(fall.vdeNeu);
        clsNetz netz;
        netz.Create();
        netz.Set_Kurzschluss(QString::fromUtf8(fall.system), QString::fromUtf8(fall.typ), 500, 15, 400, 630, 6, 6.3, 4,
                             0.4, fall.trafos);
        auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
        ASSERT_TRUE(frm);
        frm->Init(&netz, nullptr);
        const kxpgrid::ListenKopf &k = frm->Kopf();
        EXPECT_EQ(k.System, QString::fromUtf8(fall.sys));
        EXPECT_EQ(k.Label1, QString::fromUtf8(fall.label1));
        EXPECT_EQ(k.Wert1, QString::fromUtf8(fall.wert1));
        EXPECT_EQ(k.Label2, QStringLiteral("Betriebsspannung:\r\nzul. Spannungsfall:"));
        EXPECT_EQ(k.Wert2, QStringLiteral("420,0 V\r\n3%"));
    }
}

// The bakery's mixer in the check list of a commercial TN plan, 1997-01 edition: its board
// "Knetmaschine" hangs behind a D16 and a 30 m cable at "Backstube", which a gL 63 A fuse feeds.
// At Ik min 316.5 A, below the D16's 20 x 16 A = 320 A, the breaker counts with its 2.55 In time
// (60 s) and the fuse's band, just below its gate Imax(5 s) = 320 A (IEC 60269, gG 63 A), gives a
// little over 5 s (5.3 s): over the permitted 5 s of a fixed load. The list shows "5,3s" beside
// the finding, not the permitted "5s".
class PruefListe : public prueftest::PruefTest {};

TEST_F(PruefListe, TheMixersTimeReadsOverItsPermittedFiveSeconds)
{
    kxpgrid::SetzeGewerbebau(true);
    qint32 backstube = -1, knet = -1;
    const qint32 zB = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Sicherung}, 0.02, &backstube, 100);
    Katalogeintrag(Geraet(zB, KlassenID::Sicherung), prueftest::kat::NH00_gL_63, 63, QStringLiteral("gL"));
    n().GetObjectByID(backstube, false)->Name(QStringLiteral("Backstube"));
    const qint32 zK = Strang(backstube, rechennetz::Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, 0.21, &knet, 20,
                             QStringLiteral("NYM-J 5x"), 30);
    Katalogeintrag(Geraet(zK, KlassenID::Leitungsschutzschalter), prueftest::kat::LS_D_16, 16, QStringLiteral("D"));
    n().GetObjectByID(knet, false)->Name(QStringLiteral("Knetmaschine"));
    b().Last(knet, rechennetz::Dreiphasig(0), 7500, 0.85, true);
    Laden();
    ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
    ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
    ASSERT_TRUE(modRQCalc::SetzeEndstromkreise());
    ASSERT_TRUE(modRQCalc::SetzeSteckdosen());
    V(knet).Set_KurzschlussstromMin(316.5, -1, -1);
    ASSERT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
    double t = 0;
    V(knet).Get_Abschaltzeit(t);
    ASSERT_NEAR(t, 5.3, 0.05);
    kxpgrid::SetzeStatusAktuell(2);
    auto frm = Liste(n(), QStringLiteral("frmListen_knetmaschine_1997.png"));
    QTableWidget *g = frm->grdListe();
    ASSERT_EQ(SichtbareTitel(g), (QStringList{"Knoten", "u%", "Is", "Ik min", "min (T max)", "Fehlerstatus"}));
    const int zeile = static_cast<int>(Spalte(g, 4).indexOf(QRegularExpression(QStringLiteral("\\s*Knetmaschine"))));
    ASSERT_GE(zeile, 0) << Spalte(g, 4).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(g->item(zeile, 8)->text(), QStringLiteral("5,3s"));
    EXPECT_TRUE(g->item(zeile, 9)->text().contains(QStringLiteral("Kurzschlussschutz"))) << g->item(zeile, 9)->text().toStdString();
}

// The check list names every verdict of a board's feeding branch, and its "Is" is the current the
// overcurrent check compared with the cable's Iz. Commercial plan (no loads below: no fixed-load
// exception), all below the main board:
// - "Kompressor" behind a B16 whose branch carries 20 A (check 7: 20 A > 16 A, "Laststrom") and
//   which the selectivity check failed: "Laststrom" then "Nicht selektiv!" (the list used to show
//   "Laststrom" alone, while the information panel read "Laststrom / Nicht selektiv!");
// - "Werkbank" behind a B16 that only the selectivity check failed: "Nicht selektiv!", no "Ok";
// - "Halle" behind a breaker with only I>> 160 A (I> 0 A, Ir 16 A) and a cable of Iz 20 A:
//   nothing on the path has an overload setting: "Überstromschutz", no "Is", and the words
//   "Kein Schutzorgan mit Überlastschutz" (it read "Keine Sicherung gefunden");
// - "Lager" behind the same breaker and cable below a gL 25 A fuse: the fuse's 25 A is the nearest
//   overload setting, above Iz 20 A: "Überstromschutz" beside Is 25 A;
// - "Presse" behind a breaker I> 25 A (Ir 63 A, t> 10 s) and Iz 20 A: 25 A > 20 A (IEC 60364-4-43
//   433.1, In <= Iz): "Überstromschutz" beside Is 25 A (it read "Keine Sicherung gefunden" without
//   Is, for 1.2 x 25 A = 30 A > 1.45 x 20 A = 29 A);
// - "Ofen" behind an inverse-time breaker I0 = Ir = 20 A, alpha 0.02, k 200 and Iz 20 A: in 1 h it
//   trips only 20 x (1 + 200/3600)^50 = 298.6 A > 29 A; its 20 A <= Iz reads as passing, so the
//   row says "Auslösung bei 1,45 × Iz zu spät" beside Is 20 A;
// - "Büro" fed through a cable alone, no protective device up to the feed-in: the path gives no
//   current limit, "Keine Sicherung gefunden", and "Is" stays empty (it read "0 A").
// The print areas' table and the pages' table show the same Is and texts for these branches.
TEST_F(PruefListe, RowsNameTheSelectivityVerdictAndTheIsTheCheckCompared)
{
    kxpgrid::SetzeGewerbebau(true);
    NurWaehlen({modRQCalc::PruefUeberstromschutz, modRQCalc::PruefVersorgungLasten});
    qint32 kompressor = -1, werkbank = -1, halle = -1, oben = -1, lager = -1;
    const qint32 zK = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, 0.01, &kompressor, 20);
    el<clsSicherung>(Geraet(zK, KlassenID::Leitungsschutzschalter)).Nennstrom(16);
    const qint32 zW = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Leitungsschutzschalter}, 0.01, &werkbank, 20);
    el<clsSicherung>(Geraet(zW, KlassenID::Leitungsschutzschalter)).Nennstrom(16);
    const qint32 zH = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &halle, 20);
    el<clsLeistungsschalter>(Geraet(zH, KlassenID::Leistungsschalter)).Set_Parameter(1, 16, 16, 0, 10, 160, 10, 0.02, 0.14);
    const qint32 zO = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Sicherung}, 0.01, &oben, 100);
    el<clsSicherung>(Geraet(zO, KlassenID::Sicherung)).Nennstrom(25);
    const qint32 zL = Strang(oben, rechennetz::Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &lager, 20);
    el<clsLeistungsschalter>(Geraet(zL, KlassenID::Leistungsschalter)).Set_Parameter(1, 16, 16, 0, 10, 160, 10, 0.02, 0.14);
    qint32 presse = -1, ofen = -1, buero = -1;
    const qint32 zP = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &presse, 20);
    el<clsLeistungsschalter>(Geraet(zP, KlassenID::Leistungsschalter)).Set_Parameter(1, 25, 63, 25, 10, 250, 10, 0.02, 0.14);
    const qint32 zF = Strang(haupt, rechennetz::Dreiphasig(0), {KlassenID::Leistungsschalter}, 0.01, &ofen, 20);
    el<clsLeistungsschalter>(Geraet(zF, KlassenID::Leistungsschalter)).Set_Parameter(2, 20, 20, 0, 10, 0, 10, 0.02, 200);
    const qint32 zB = Strang(haupt, rechennetz::Dreiphasig(0), {}, 0.01, &buero, 20);
    for (const auto &[id, name] : {std::pair{kompressor, "Kompressor"}, std::pair{werkbank, "Werkbank"},
                                   std::pair{halle, "Halle"}, std::pair{lager, "Lager"}, std::pair{oben, "Oben"},
                                   std::pair{presse, "Presse"}, std::pair{ofen, "Ofen"}, std::pair{buero, "Büro"}})
        n().GetObjectByID(id, false)->Name(QString::fromUtf8(name));
    Laden();
    for (udtZweig &r : modRQCalc::Zustand().aZweige)
        if (r.oZweig && r.oZweig->ID() == zK)
            r.I[1] = r.I[2] = r.I[3] = {20, 0};
    ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
    ASSERT_TRUE(modRQCalc::SpannungsFallPruefen());
    ASSERT_TRUE(modRQCalc::VerbraucherLastbedingungPruefen());
    // The selectivity check's verdict on the two B16 (its own comparison is tested with it).
    for (qint32 z : {zK, zW})
        el<clsSchutzgeraet>(Geraet(z, KlassenID::Leitungsschutzschalter))
            .SelektivitaetStatus(clsSchutzgeraet::SelektivitaetNichtGezeigt);
    kxpgrid::SetzeStatusAktuell(2);
    auto frm = Liste(n(), QStringLiteral("frmListen_nicht_selektiv_is.png"));
    QTableWidget *g = frm->grdListe();
    int status = -1;
    for (int c = 0; c < g->columnCount(); ++c)
        if (g->horizontalHeaderItem(c)->text() == QStringLiteral("Fehlerstatus"))
            status = c;
    ASSERT_GE(status, 0);
    const auto zeile = [&](const char *name) {
        return static_cast<int>(Spalte(g, 4).indexOf(QRegularExpression(QStringLiteral("\\s*") + QString::fromUtf8(name))));
    };
    const auto zeilen = [](const QString &t) {
        return t.split(QRegularExpression(QStringLiteral("[\\r\\n]+")), Qt::SkipEmptyParts);
    };
    const QString zuSpaet = QStringLiteral("Auslösung bei 1,45 × Iz zu spät");
    const QString keiner = QStringLiteral("Kein Schutzorgan mit Überlastschutz");
    const struct {
        const char *name;
        qint32 zweig;
        const char *is, *isTabelle; // the list's "Is", the print areas' table's
        QStringList texte;          // the status texts, in order
    } faelle[] = {
        {"Kompressor", zK, "16 A", "16,00", {"Laststrom", "Nicht selektiv!"}},
        {"Werkbank", zW, "16 A", "16,00", {"Nicht selektiv!"}},
        {"Halle", zH, "", "", {"Überstromschutz", keiner}},
        {"Lager", zL, "25 A", "25,00", {"Überstromschutz"}},
        {"Presse", zP, "25 A", "25,00", {"Überstromschutz"}},
        {"Ofen", zF, "20 A", "20,00", {"Überstromschutz", zuSpaet}},
        {"Büro", zB, "", "", {"Keine Sicherung gefunden"}},
    };
    kxpgrid::clsNetzTabellen bereich(&n());
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.name);
        const int r = zeile(f.name);
        ASSERT_GE(r, 0);
        EXPECT_EQ(g->item(r, 6)->text(), QString::fromUtf8(f.is));
        EXPECT_EQ(zeilen(g->item(r, status)->text()), f.texte) << g->item(r, status)->text().toStdString();
        qint32 von = 0, klemme = 0;
        el<clsZweig>(f.zweig).Get_ConnectionIN(von, klemme);
        // The print areas' table: "Is" (column 11) and the status (column 12) of the branch's row.
        kxpgrid::TabZeilen z(1);
        ASSERT_TRUE(bereich.ZweigZeileFuellen(el<clsZweig>(f.zweig), V(von), klemme, z, 0));
        EXPECT_EQ(z[0].at(11), QString::fromUtf8(f.isTabelle));
        EXPECT_EQ(zeilen(z[0].at(12)), f.texte);
        // The pages' table of the output: the branch's row, "Is" (column 9) and status (column 10).
        kxpgrid::NetzTabelle seite;
        QImage pb(kxpgrid::clsNetzPrint::BildBreitePixel, kxpgrid::clsNetzPrint::BildHoehePixel, QImage::Format_RGB32);
        n().PrintRun(true);
        seite.Sammeln(n(), von, klemme, pb);
        n().PrintRun(false);
        ASSERT_GE(seite.Leitungen.Anzahl(), 2);
        EXPECT_EQ(seite.Leitungen.Zelle(1, 9), QString(f.isTabelle).replace(QStringLiteral(",00"), QString()));
        EXPECT_EQ(zeilen(seite.Leitungen.Zelle(1, 10)), f.texte);
    }
}

} // namespace
