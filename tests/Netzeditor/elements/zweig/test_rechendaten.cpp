#include "Rechendaten.h"
#include "ZweigFixture.h"

using namespace zweigtest;

namespace {

// The calculation as the tests see it: records every call with copies of what it was given.
class TBerechnung : public IBerechnung {
public:
    struct Aufruf {
        QString art, titel;
        qint32 nK, nZ, nV;
        std::vector<udtKnoten> k;
        std::vector<udtZweig> z;
        std::vector<udtVerbraucher> v;
    };
    std::vector<Aufruf> aufrufe;
    bool ergebnis = true;
    bool werfen = false;
    std::vector<bool> auswahl{true, false, true};
    std::vector<bool> auswahlImLauf;

    bool Berechnung(const QString &t, qint32 a, qint32 b, qint32 c, std::vector<udtKnoten> &k,
                    std::vector<udtZweig> &z, std::vector<udtVerbraucher> &v) override
    {
        aufrufe.push_back({QStringLiteral("Berechnung"), t, a, b, c, k, z, v});
        if (werfen)
            kxp::Raise(13, QStringLiteral("modRQCalc"), QStringLiteral("Lastfluss gescheitert"));
        return ergebnis;
    }
    bool AnlagenplanPruefung(const QString &t, qint32 a, qint32 b, qint32 c, std::vector<udtKnoten> &k,
                             std::vector<udtZweig> &z, std::vector<udtVerbraucher> &v) override
    {
        aufrufe.push_back({QStringLiteral("Pruefung"), t, a, b, c, k, z, v});
        auswahlImLauf = auswahl;
        auswahl = {false, false, false}; // the check changes the selection
        if (werfen)
            kxp::Raise(13, QStringLiteral("modRQCalc"), QStringLiteral("Prüfung gescheitert"));
        return ergebnis;
    }
    bool durchgelaufen = false;
    bool PruefungDurchgelaufen() const override { return durchgelaufen; }
    std::vector<bool> PruefungAuswahl() const override { return auswahl; }
    void PruefungAuswahl(const std::vector<bool> &a) override { auswahl = a; }
};

} // namespace

class RechendatenTest : public ZweigTest {
protected:
    TBerechnung rechnung;
    void SetUp() override
    {
        ZweigTest::SetUp();
        kxpgrid::SetzeBerechnung(&rechnung);
    }
    void TearDown() override
    {
        kxpgrid::SetzeBerechnung(nullptr);
        ZweigTest::TearDown();
    }
    qint32 Last(qint32 an, qint32 abgang, double p, double q, double eta)
    {
        const qint32 id = Neu(KlassenID::Verbraucher);
        auto &v = el<clsVerbraucher>(id);
        v.Set_PNenn(p);
        v.Set_QNenn(q);
        v.Set_Wirkungsgrad(eta);
        EXPECT_TRUE(n().Connect(an, id, abgang));
        return id;
    }
    qint32 Board(qint32 zweig, int abgaenge)
    {
        const qint32 b = Neu(KlassenID::Verteilung);
        EXPECT_TRUE(n().Connect(zweig, b, 1));
        Abgaenge(b, abgaenge);
        return b;
    }
    const udtRechendaten &d()
    {
        n().RechendatenAufbauen();
        return n().Rechendaten();
    }
};

TEST_F(RechendatenTest, NeuesNetzEinKnotenOhneZweigeUndLasten)
{
    netz.reset();
    netz.emplace();
    ASSERT_TRUE(n().Create());
    const udtRechendaten &r = d();
    EXPECT_EQ(r.lngAnzKnoten, 1);
    EXPECT_EQ(r.lngAnzZweige, 0);
    EXPECT_EQ(r.lngAnzVerbraucher, 0);
    ASSERT_EQ(r.Knoten.size(), 1u);
    EXPECT_EQ(r.Knoten[0].lngZweigIn, -1);
    EXPECT_TRUE(r.Knoten[0].alngZweige.empty());
    EXPECT_TRUE(r.Knoten[0].alngVerbraucher.empty());
    EXPECT_EQ(r.Knoten[0].oVerteilung, n().GetObjectByID(2, false));
    ASSERT_EQ(r.Zweige.size(), 1u); // one empty element each
    EXPECT_EQ(r.Zweige[0].oZweig, nullptr);
    ASSERT_EQ(r.Verbraucher.size(), 1u);
    EXPECT_EQ(r.Verbraucher[0].oVerbraucher, nullptr);
}

TEST_F(RechendatenTest, VerteilerMitZweiUnterverteilernUndLasten)
{
    // Main board (3 outputs): output 1 -> branch -> B, output 2 -> branch -> C, output 3 a load.
    // B: a load; C: two loads.
    const qint32 zB = ZweigAmAbgang(1, {KlassenID::Leitung});
    const qint32 zC = ZweigAmAbgang(2, {KlassenID::Leitung});
    std::vector<qint32> ids;
    zw(zB).Get_ZweigObjects(ids);
    el<clsLeitung>(ids[0]).Set_Parameter(0.3, 0.05, 0, 0);
    const qint32 bB = Board(zB, 1), bC = Board(zC, 2);
    const qint32 lA = Last(board, 3, 2000, 500, 100);
    const qint32 lB = Last(bB, 1, 1000, 0, 80);
    const qint32 lC1 = Last(bC, 1, 1000, 300, 0);
    const qint32 lC2 = Last(bC, 2, 500, 0, 50);
    const udtRechendaten &r = d();
    ASSERT_EQ(r.lngAnzKnoten, 3);
    ASSERT_EQ(r.lngAnzZweige, 2);
    ASSERT_EQ(r.lngAnzVerbraucher, 4);
    // Nodes in walk order: main board 0, B 1, C 2.
    EXPECT_EQ(r.Knoten[0].oVerteilung, n().GetObjectByID(board, false));
    EXPECT_EQ(r.Knoten[1].oVerteilung, n().GetObjectByID(bB, false));
    EXPECT_EQ(r.Knoten[2].oVerteilung, n().GetObjectByID(bC, false));
    EXPECT_EQ(r.Knoten[0].lngZweigIn, -1);
    EXPECT_EQ(r.Knoten[1].lngZweigIn, 0);
    EXPECT_EQ(r.Knoten[2].lngZweigIn, 1);
    EXPECT_EQ(r.Knoten[0].alngZweige, (std::vector<qint32>{0, 1}));
    EXPECT_EQ(r.Knoten[0].lngAnzZweige, 2);
    EXPECT_TRUE(r.Knoten[1].alngZweige.empty());
    // Branches: both from node 0, to nodes 1 and 2.
    EXPECT_EQ(r.Zweige[0].oZweig, n().GetObjectByID(zB, false));
    EXPECT_EQ(r.Zweige[0].lngKnotenVon, 0);
    EXPECT_EQ(r.Zweige[0].lngKnotenNach, 1);
    EXPECT_EQ(r.Zweige[1].lngKnotenVon, 0);
    EXPECT_EQ(r.Zweige[1].lngKnotenNach, 2);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_EQ(r.Zweige[0].Z[k], KomplexNeu(0.3, 0.05));
        EXPECT_EQ(r.Zweige[1].Z[k], KomplexNeu(0, 0));
    }
    EXPECT_EQ(r.Zweige[0].blnLeiter, (LeiterVorhanden{true, true, true, true}));
    EXPECT_EQ(r.Zweige[1].blnLeiter, (LeiterVorhanden{true, false, true, false})); // output 2: L2 only
    // Loads in walk order: B's (walked first), C's two, then the main board's output 3.
    const std::vector<qint32> erwartet{lB, lC1, lC2, lA};
    const std::vector<qint32> knoten{1, 2, 2, 0};
    const std::vector<double> p{1250, 1000, 1000, 2000}, q{0, 300, 0, 500};
    for (size_t m = 0; m < 4; ++m) {
        EXPECT_EQ(r.Verbraucher[m].oVerbraucher, n().GetObjectByID(erwartet[m], false)) << m;
        EXPECT_EQ(r.Verbraucher[m].lngKnoten, knoten[m]) << m;
        EXPECT_DOUBLE_EQ(r.Verbraucher[m].dblP, p[m]) << m;
        EXPECT_DOUBLE_EQ(r.Verbraucher[m].dblQ, q[m]) << m;
    }
    EXPECT_EQ(r.Knoten[0].alngVerbraucher, std::vector<qint32>{3});
    EXPECT_EQ(r.Knoten[1].alngVerbraucher, std::vector<qint32>{0});
    EXPECT_EQ(r.Knoten[2].alngVerbraucher, (std::vector<qint32>{1, 2}));
    EXPECT_EQ(r.Knoten[2].lngAnzVerbraucher, 2);
    // The fields of the calculation stay empty.
    EXPECT_EQ(r.Knoten[1].U[1], KomplexNeu(0, 0));
    EXPECT_EQ(r.Zweige[0].I[1], KomplexNeu(0, 0));
    // A second build starts afresh.
    EXPECT_EQ(d().lngAnzVerbraucher, 4);
    EXPECT_EQ(d().Knoten[2].alngVerbraucher.size(), 2u);
}

TEST_F(RechendatenTest, ZweigOhneVerteilerIstEinBlatt)
{
    // Output 1: a branch feeding nothing; output 2: a branch feeding board B with a load.
    const qint32 zLeer = ZweigAmAbgang(1, {});
    const qint32 zB = ZweigAmAbgang(2, {});
    const qint32 bB = Board(zB, 1);
    Last(bB, 1, 100, 0, 100);
    const udtRechendaten &r = d();
    ASSERT_EQ(r.lngAnzZweige, 2);
    EXPECT_EQ(r.Zweige[0].oZweig, n().GetObjectByID(zLeer, false));
    EXPECT_EQ(r.Zweige[0].lngKnotenNach, -1); // a leaf, never node 0
    EXPECT_EQ(r.Zweige[1].lngKnotenNach, 1);
    EXPECT_EQ(r.Knoten[1].lngZweigIn, 1);
    EXPECT_EQ(r.Verbraucher[0].lngKnoten, 1);
}

TEST_F(RechendatenTest, ZweigDirektAnDerEinspeisung)
{
    // Feed-in -> branch -> board.
    netz.reset();
    netz.emplace();
    const qint32 e = Neu(KlassenID::Netzeinspeisung);
    n().ObjectRoot(n().GetObjectByID(e, false));
    const qint32 z = Neu(KlassenID::Zweig);
    ASSERT_TRUE(n().Connect(e, z, 1));
    zw(z).Set_Verschaltung(0, {false, false, true, false}, 1);
    const qint32 b = Board(z, 1);
    Last(b, 1, 300, 0, 100);
    const udtRechendaten &r = d();
    ASSERT_EQ(r.lngAnzZweige, 1);
    ASSERT_EQ(r.lngAnzKnoten, 1);
    EXPECT_EQ(r.Zweige[0].lngKnotenVon, -1);
    EXPECT_EQ(r.Zweige[0].lngKnotenNach, 0);
    EXPECT_EQ(r.Zweige[0].blnLeiter, (LeiterVorhanden{true, true, true, true}));
    EXPECT_EQ(r.Knoten[0].lngZweigIn, 0);
    EXPECT_TRUE(r.Knoten[0].alngZweige.empty());
    EXPECT_EQ(r.Verbraucher[0].lngKnoten, 0);
    // The load's conductors come from its output: the wiring of the element connected there.
    EXPECT_EQ(r.Verbraucher[0].blnLeiter[0], true);
}

TEST_F(RechendatenTest, BerechnungUndPruefungUebergebenDieSatze)
{
    const qint32 zB = ZweigAmAbgang(1, {});
    Last(Board(zB, 1), 1, 100, 0, 100);
    EXPECT_TRUE(n().Berechnung());
    rechnung.ergebnis = false;
    EXPECT_FALSE(n().Pruefung());
    ASSERT_EQ(rechnung.aufrufe.size(), 2u);
    const auto &a = rechnung.aufrufe[0];
    EXPECT_EQ(a.art, "Berechnung");
    EXPECT_EQ(a.titel, "kalvex pro - Berechnung");
    EXPECT_EQ(a.nK, 2);
    EXPECT_EQ(a.nZ, 1);
    EXPECT_EQ(a.nV, 1);
    EXPECT_EQ(a.z.at(0).oZweig, n().GetObjectByID(zB, false));
    EXPECT_EQ(a.v.at(0).lngKnoten, 1);
    EXPECT_EQ(rechnung.aufrufe[1].art, "Pruefung");
    EXPECT_EQ(rechnung.aufrufe[1].titel, "kalvex pro - Prüfung");
    EXPECT_EQ(rechnung.aufrufe[1].nK, 2);
    // The check ran with the user's selection, and the selection is back afterwards.
    EXPECT_EQ(rechnung.auswahlImLauf, (std::vector<bool>{true, false, true}));
    EXPECT_EQ(rechnung.auswahl, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(meldungen.Texte().isEmpty());
}

TEST_F(RechendatenTest, FehlerDerBerechnungImMeldungsfenster)
{
    rechnung.werfen = true;
    EXPECT_FALSE(n().Berechnung());
    EXPECT_FALSE(n().Pruefung());
    EXPECT_EQ(rechnung.auswahl, (std::vector<bool>{true, false, true})); // restored after a failure too
    EXPECT_EQ(meldungen.Texte(), (QStringList{"Lastfluss gescheitert", "Prüfung gescheitert"}));
    kxpgrid::SetzeBerechnung(nullptr);
    EXPECT_FALSE(n().Berechnung());
    EXPECT_EQ(meldungen.Texte().size(), 3);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

// The outcome of the plant check belongs to the network's own last run and is set back before
// anything else: a run that fails before the check begins, or inside it, shows nothing of the
// earlier run that passed.
TEST_F(RechendatenTest, PruefungsAusgangGehoertZumLetztenLaufDesNetzes)
{
    using A = PruefAusgang;
    struct Fall {
        const char *name;
        bool modul, werfen, ergebnis, durchgelaufen;
        A ausgang;
    };
    const Fall faelle[] = {
        {"alle Prüfungen zu Ende", true, false, true, true, A::Bestanden},
        {"durchgelaufen, eine Prüfung nicht beendet", true, false, false, true, A::Durchgelaufen},
        {"vor der Prüfliste abgebrochen", true, false, false, false, A::NichtGelaufen},
        {"Fehler in der Prüfung", true, true, false, true, A::NichtGelaufen},
        {"keine Berechnung: scheitert vor dem Lauf", false, false, true, true, A::NichtGelaufen},
    };
    EXPECT_EQ(n().Rechendaten().Pruefung, A::NichtGelaufen);
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        kxpgrid::SetzeBerechnung(&rechnung);
        rechnung.werfen = false;
        rechnung.ergebnis = rechnung.durchgelaufen = true;
        ASSERT_TRUE(n().Pruefung());
        ASSERT_EQ(n().Rechendaten().Pruefung, A::Bestanden);
        rechnung.werfen = f.werfen;
        rechnung.ergebnis = f.ergebnis;
        rechnung.durchgelaufen = f.durchgelaufen;
        if (!f.modul)
            kxpgrid::SetzeBerechnung(nullptr);
        EXPECT_EQ(n().Pruefung(), f.ergebnis && f.modul && !f.werfen);
        EXPECT_EQ(n().Rechendaten().Pruefung, f.ausgang);
    }
}

TEST_F(RechendatenTest, AndereLauscherUndFremdeWalks)
{
    const qint32 zB = ZweigAmAbgang(1, {KlassenID::Klemme});
    Last(Board(zB, 1), 1, 100, 0, 100);
    std::vector<qint32> gesehen;
    n().ObjectFound.Verbinde([&](qint32 id, short, qint32, bool &) { gesehen.push_back(id); });
    n().RechendatenAufbauen();
    EXPECT_EQ(static_cast<qint32>(gesehen.size()), n().colObjects.Count()); // every element met, devices included
    // A walk that is not the records' own adds nothing.
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(n().Rechendaten().lngAnzVerbraucher, 1);
    EXPECT_EQ(n().Rechendaten().lngAnzKnoten, 2);
}

TEST_F(RechendatenTest, ElementDerFalschenKlasseWirdGemeldet)
{
    ElementKlasseErsatz ersatz{{KlassenID::Verbraucher}, [] { return std::make_shared<testnetz::TVerbraucher>(); }};
    const qint32 l = Neu(KlassenID::Verbraucher);
    ASSERT_TRUE(n().Connect(board, l, 3));
    err.antwort = 1;
    n().RechendatenAufbauen();
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsNetz"), QStringLiteral("On_ObjectFound")));
    EXPECT_EQ(n().Rechendaten().lngAnzVerbraucher, 0);
    EXPECT_EQ(n().Rechendaten().lngAnzKnoten, 1);
}
