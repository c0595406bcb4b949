// Distribution board: output list, links, phase wiring, positions and circuit-diagram data.
#include "Fehler.h"
#include "VerteilungFixture.h"

using namespace vt;

TEST_F(VerteilungTest, NeueVerteilungHatKeinenAbgangUndEinenFreienEintrag)
{
    clsVerteilung v;
    EXPECT_EQ(v.ClassID(), 4);
    EXPECT_EQ(v.BMK_KeyArt(), QStringLiteral("+"));
    EXPECT_EQ(v.ID(), -1);
    EXPECT_EQ(v.VerteilerplanID(), -1);
    EXPECT_TRUE(v.Name().isEmpty());
    EXPECT_EQ(v.AnzahlAbgaenge(), 0);
    std::vector<qint32> o, k;
    EXPECT_TRUE(v.Get_ConnectionsOUT(o, k));
    EXPECT_EQ(o, std::vector<qint32>{-1});
    EXPECT_EQ(k, std::vector<qint32>{-1});
    qint32 pos = 7, richtung = 7;
    v.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(std::make_pair(pos, richtung), std::make_pair(0, 0));
    float x = 0, y = 0;
    qint32 z = 1;
    v.Get_Position(x, y, z);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(-1000.0f, -1000.0f));

    EXPECT_EQ(v.AddAbgang_Ende(), 1);
    EXPECT_EQ(v.AnzahlAbgaenge(), 1);
    EXPECT_EQ(v.nAbgang, 1);
    v.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, std::vector<qint32>{-1});
    EXPECT_EQ(k, std::vector<qint32>{-1});
    EXPECT_EQ(v.AddAbgang_Ende(), 2);
    EXPECT_EQ(v.AnzahlAbgaenge(), 2);
}

TEST_F(VerteilungTest, CreateBautEinspeisungUndHauptverteilung)
{
    ASSERT_TRUE(n().Create());
    ASSERT_EQ(n().colObjects.Count(), 2);
    auto &e = el<clsNetzeinspeisung>(1);
    auto &v = el<clsVerteilung>(2);
    EXPECT_EQ(n().ObjectRoot(), &e);
    EXPECT_EQ(e.NO(), 1);
    EXPECT_EQ(e.Name(), QStringLiteral("Netzeinspeisung"));
    EXPECT_EQ(v.NO(), 1);
    EXPECT_EQ(v.Name(), QStringLiteral(" "));
    std::vector<qint32> o, k;
    e.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, std::vector<qint32>{2});
    EXPECT_EQ(k, std::vector<qint32>{1});
    qint32 in = 0, klemme = 0;
    v.Get_ConnectionIN(in, klemme);
    EXPECT_EQ(std::make_pair(in, klemme), std::make_pair(1, 1));
    EXPECT_EQ(v.AnzahlAbgaenge(), 1);
    EXPECT_EQ(n().NextID(), 3);
    // The free output of the main board carries what the feed-in delivers.
    short pen = -1;
    LeiterFlags l{};
    v.Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, 2);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
    EXPECT_EQ(Neu(KlassenID::Zweig), 3);
}

TEST_F(VerteilungTest, EinfuegenHinterAbgangVerschiebtNurVerbindungenUndMeldetNeueNummern)
{
    const qint32 v = Verteilung(3);
    auto &b = el<clsVerteilung>(v);
    const qint32 a = Haenge(v, KlassenID::Zweig, 1);
    const qint32 bb = Haenge(v, KlassenID::Verbraucher, 2);
    const qint32 c = Haenge(v, KlassenID::Zweig, 3);
    for (qint32 k = 1; k <= 3; ++k) {
        b.Set_Position(60, 100.0f * k, k);
        b.Set_PositionSLP(10.0f + k, 4, k);
        b.Set_ConfigSLP(k * 10, k == 2 ? -1 : 1, k);
        b.Abgang_SLP(k, true);
    }
    el<TEingang>(bb).connectIN.clear();
    el<TEingang>(c).connectIN.clear();

    qint32 hinter = 1;
    EXPECT_EQ(b.AddAbgang_Pos(hinter), 2);
    EXPECT_EQ(hinter, 1);
    EXPECT_EQ(b.AnzahlAbgaenge(), 4);
    EXPECT_EQ(Abgaenge(v), (std::vector<qint32>{a, -1, bb, c}));
    std::vector<qint32> o, k;
    b.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(k, (std::vector<qint32>{1, -1, 1, 1}));
    EXPECT_EQ(el<TEingang>(bb).connectIN, (std::vector<std::pair<qint32, qint32>>{{v, 3}}));
    EXPECT_EQ(el<TEingang>(c).connectIN, (std::vector<std::pair<qint32, qint32>>{{v, 4}}));
    EXPECT_EQ(el<TEingang>(c).lngInKlemme, 4);
    EXPECT_TRUE(el<TEingang>(a).connectIN.size() == 1); // only its own connection

    // Rows and circuit-diagram data stay with the output numbers; output 4 starts empty.
    for (qint32 nr = 1; nr <= 4; ++nr) {
        float x = 0, y = 0, sx = 0, sy = 0;
        qint32 z = nr, pos = 0, richtung = 0;
        b.Get_Position(x, y, z);
        b.Get_PositionSLP(sx, sy, z);
        b.Get_ConfigSLP(pos, richtung, nr);
        SCOPED_TRACE(nr);
        EXPECT_FLOAT_EQ(y, nr <= 3 ? 100.0f * nr : 0.0f);
        EXPECT_FLOAT_EQ(sx, nr <= 3 ? 10.0f + nr : 0.0f);
        EXPECT_EQ(pos, nr <= 3 ? nr * 10 : 0);
        EXPECT_EQ(richtung, nr == 2 ? -1 : 1);
        EXPECT_EQ(b.Abgang_SLP(nr), nr <= 3);
    }
}

TEST_F(VerteilungTest, EinfuegepositionWirdInDenBereichGezogen)
{
    struct Fall {
        qint32 hinter, korrigiert, neu;
        std::vector<qint32> belegung; // 1 = A, 2 = B, 3 = C, -1 free
    };
    const Fall faelle[] = {
        {0, 1, 2, {1, -1, 2, 3}},
        {1, 1, 2, {1, -1, 2, 3}},
        {2, 2, 3, {1, 2, -1, 3}},
        {3, 3, 4, {1, 2, 3, -1}},
        {99, 3, 4, {1, 2, 3, -1}},
        {-5, 1, 2, {1, -1, 2, 3}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.hinter);
        n().DeleteAll();
        const qint32 v = Verteilung(3);
        const qint32 ids[] = {Haenge(v, KlassenID::Zweig, 1), Haenge(v, KlassenID::Zweig, 2),
                              Haenge(v, KlassenID::Verbraucher, 3)};
        qint32 hinter = f.hinter;
        EXPECT_EQ(el<clsVerteilung>(v).AddAbgang_Pos(hinter), f.neu);
        EXPECT_EQ(hinter, f.korrigiert);
        std::vector<qint32> erwartet;
        for (qint32 b : f.belegung)
            erwartet.push_back(b < 0 ? -1 : ids[b - 1]);
        EXPECT_EQ(Abgaenge(v), erwartet);
        // Every connected element names its output.
        for (size_t i = 0; i < erwartet.size(); ++i)
            if (erwartet[i] > 0)
                EXPECT_EQ(el<TEingang>(erwartet[i]).lngInKlemme, static_cast<qint32>(i + 1));
    }
}

TEST_F(VerteilungTest, EinfuegenAnEineVerteilungOhneAbgangLegtAbgangEinsAn)
{
    clsVerteilung v;
    qint32 hinter = 5;
    EXPECT_EQ(v.AddAbgang_Pos(hinter), 1);
    EXPECT_EQ(hinter, 0);
    EXPECT_EQ(v.AnzahlAbgaenge(), 1);
}

TEST_F(VerteilungTest, EntfernenWirdAbgelehntOhneEtwasZuAendern)
{
    const qint32 eins = Verteilung(1);
    EXPECT_FALSE(el<clsVerteilung>(eins).DelAbgang(1));
    EXPECT_EQ(el<clsVerteilung>(eins).AnzahlAbgaenge(), 1);

    const qint32 v = Verteilung(3);
    const qint32 a = Haenge(v, KlassenID::Zweig, 1);
    const qint32 c = Haenge(v, KlassenID::Verbraucher, 3);
    for (qint32 nr : {0, 4, 1, 3, -1}) {
        SCOPED_TRACE(nr);
        EXPECT_FALSE(el<clsVerteilung>(v).DelAbgang(nr));
        EXPECT_EQ(el<clsVerteilung>(v).AnzahlAbgaenge(), 3);
        EXPECT_EQ(Abgaenge(v), (std::vector<qint32>{a, -1, c}));
    }
}

TEST_F(VerteilungTest, EntfernenEinesFreienAbgangsRuecktDieFolgendenNach)
{
    const qint32 v = Verteilung(3);
    auto &b = el<clsVerteilung>(v);
    const qint32 a = Haenge(v, KlassenID::Zweig, 1);
    const qint32 c = Haenge(v, KlassenID::Verbraucher, 3);
    b.Set_Position(60, 10, 1);
    b.Set_Position(60, 20, 2);
    b.Set_Position(60, 30, 3);
    el<TEingang>(c).connectIN.clear();

    EXPECT_TRUE(b.DelAbgang(2));
    EXPECT_EQ(b.AnzahlAbgaenge(), 2);
    EXPECT_EQ(Abgaenge(v), (std::vector<qint32>{a, c}));
    EXPECT_EQ(el<TEingang>(c).connectIN, (std::vector<std::pair<qint32, qint32>>{{v, 2}}));
    qint32 in = 0, k = 0;
    el<TEingang>(c).Get_ConnectionIN(in, k);
    EXPECT_EQ(std::make_pair(in, k), std::make_pair(v, 2));
    // The rows stay with the numbers: output 2 keeps row 20, the row of output 3 is gone.
    float x = 0, y = 0;
    qint32 z = 2;
    b.Get_Position(x, y, z);
    EXPECT_FLOAT_EQ(y, 20.0f);
    z = 3;
    b.Get_Position(x, y, z);
    EXPECT_FLOAT_EQ(y, -1000.0f);

    // A free first output: both followers move up, the freed last output disappears.
    const qint32 w = Verteilung(3);
    const qint32 p = Haenge(w, KlassenID::Zweig, 2);
    const qint32 q = Haenge(w, KlassenID::Zweig, 3);
    EXPECT_TRUE(el<clsVerteilung>(w).DelAbgang(1));
    EXPECT_EQ(Abgaenge(w), (std::vector<qint32>{p, q}));
    EXPECT_EQ(el<TEingang>(p).lngInKlemme, 1);
    EXPECT_EQ(el<TEingang>(q).lngInKlemme, 2);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(VerteilungTest, AusgangVerbindenPrueftBereichBelegungUndRegel)
{
    const qint32 v = Verteilung(2);
    auto &b = el<clsVerteilung>(v);
    const qint32 a = Haenge(v, KlassenID::Zweig, 1);
    const qint32 z2 = Neu(KlassenID::Zweig);
    const qint32 v2 = Verteilung(1);

    EXPECT_FALSE(b.ConnectOUT(z2, 1)); // occupied
    EXPECT_EQ(Abgaenge(v), (std::vector<qint32>{a, -1}));
    EXPECT_FALSE(b.ConnectOUT(z2, 0));
    EXPECT_FALSE(b.ConnectOUT(z2, 3));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    // A board may not feed a board: the rule says so and the output stays free.
    EXPECT_FALSE(b.ConnectOUT(v2, 2));
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Invalid Connection!")});
    EXPECT_EQ(Abgaenge(v), (std::vector<qint32>{a, -1}));

    EXPECT_TRUE(b.ConnectOUT(z2, 2));
    std::vector<qint32> o, k;
    b.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, (std::vector<qint32>{a, z2}));
    EXPECT_EQ(k, (std::vector<qint32>{1, 1}));

    // A negative ID clears the output entirely and answers False.
    EXPECT_FALSE(b.ConnectOUT(-1, 1));
    b.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, (std::vector<qint32>{-1, z2}));
    EXPECT_EQ(k, (std::vector<qint32>{-1, 1}));

    // Disconnecting keeps the terminal; an unknown ID matches nothing.
    EXPECT_FALSE(b.DisconnectOUT(a));
    EXPECT_TRUE(b.DisconnectOUT(z2));
    b.Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, (std::vector<qint32>{-1, -1}));
    EXPECT_EQ(k, (std::vector<qint32>{-1, 1}));

    qint32 nr = 0, id = 0;
    EXPECT_TRUE(b.Get_AbgangNachID(-1, nr));
    EXPECT_EQ(nr, 1);
    EXPECT_TRUE(b.Get_AbgangNachID(a, nr));
    EXPECT_EQ(nr, -1);
    EXPECT_FALSE(b.Get_ConnectionAbgang(3, id));
    EXPECT_EQ(id, -1);
}

TEST_F(VerteilungTest, EingangNurVonErlaubtenKlassen)
{
    const qint32 v = Verteilung(1);
    auto &b = el<clsVerteilung>(v);
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 last = Neu(KlassenID::Verbraucher);
    qint32 in = 0, k = 0;

    EXPECT_FALSE(b.ConnectIN(last, 1));
    b.Get_ConnectionIN(in, k);
    EXPECT_EQ(std::make_pair(in, k), std::make_pair(-1, -1));

    EXPECT_TRUE(b.ConnectIN(z, 1));
    EXPECT_FALSE(b.DisconnectIN(last));
    EXPECT_TRUE(b.DisconnectIN(z));
    b.Get_ConnectionIN(in, k);
    EXPECT_EQ(std::make_pair(in, k), std::make_pair(-1, 1));
}

TEST_F(VerteilungTest, VerschaltungFolgtElementZuleitungEigener)
{
    // Board fed by a branch with L1, L2 and N; a load with L3 and PEN at output 1; output 2 free.
    const qint32 zu = Neu(KlassenID::Zweig);
    const qint32 v = Verteilung(2);
    ASSERT_TRUE(n().Connect(zu, v, 1));
    el<TZweig>(zu).intPEN = 0;
    el<TZweig>(zu).L = {false, true, true, false};
    const qint32 last = Haenge(v, KlassenID::Verbraucher, 1);
    el<TLast>(last).intPEN = 2;
    el<TLast>(last).L = {false, false, false, true};
    auto &b = el<clsVerteilung>(v);
    b.Set_Verschaltung(1, {false, true, false, false}, 99);

    struct Fall {
        qint32 abgang;
        short pen;
        LeiterFlags l;
    };
    auto pruefe = [&](const Fall &f) {
        short pen = -1;
        LeiterFlags l{};
        EXPECT_TRUE(b.Get_Verschaltung(pen, l, f.abgang));
        EXPECT_EQ(pen, f.pen) << f.abgang;
        EXPECT_EQ(l, f.l) << f.abgang;
    };
    pruefe({1, 2, {false, false, false, true}}); // the load at the output
    pruefe({2, 0, {false, true, true, false}});  // free: the feeding branch

    // Without a feed the free output shows the board's own wiring.
    ASSERT_TRUE(n().Disconnect(v));
    pruefe({2, 1, {false, true, false, false}});
    pruefe({1, 2, {false, false, false, true}});
    // An output number outside the board's outputs is the caller's error.
    short pen = 0;
    LeiterFlags l{};
    EXPECT_THROW(b.Get_Verschaltung(pen, l, 3), kxp::KxpFehler);
}

TEST_F(VerteilungTest, PositionenImNetzplanUndTrefferpruefung)
{
    const qint32 v = Verteilung(3);
    auto &b = el<clsVerteilung>(v);
    b.Set_Position(120, 60, 1);
    b.Set_Position(120, 120, 2);
    b.Set_Position(999, 999, 0); // no such output: nothing
    b.Set_Position(999, 999, 4);
    float x = 0, y = 0;
    qint32 z = 2;
    b.Get_Position(x, y, z);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(120.0f, 120.0f));

    struct Fall {
        float x, y;
        bool treffer;
        qint32 abgang;
    };
    const Fall faelle[] = {
        {120, 60, true, 1},   {180, 60, true, 1},   {180.5f, 60, false, 7}, {119.5f, 70, false, 7},
        {150, 119.9f, true, 1}, {150, 120, true, 2}, {150, 180, false, 7},   {150, 0, true, 3},
        {150, 59.9f, true, 3},
    };
    for (const Fall &f : faelle) {
        qint32 zusatz = 7;
        EXPECT_EQ(b.IsGridPosition(f.x, f.y, zusatz), f.treffer) << f.x << "," << f.y;
        EXPECT_EQ(zusatz, f.abgang) << f.x << "," << f.y;
    }
}

TEST_F(VerteilungTest, StromlaufplanPositionenUndKonfiguration)
{
    clsVerteilung b;
    b.AddAbgang_Ende();
    b.AddAbgang_Ende();
    b.Set_PositionSLP(3, 7, 0);
    b.Set_PositionSLP(4, 8, 1);
    b.Set_PositionSLP(5, 9, 3); // out of range: nothing
    b.Set_ConfigSLP(11, 0, 0);
    b.Set_ConfigSLP(12, 0, 1);
    b.Set_ConfigSLP(13, -1, 2);
    b.Set_ConfigSLP(99, 99, -1);

    struct Fall {
        qint32 zusatz;
        float x, y;
        qint32 pos, richtung;
    };
    const Fall faelle[] = {
        {0, 3, 8, 11, 0},  // the board's own values as stored; the row is shared
        {1, 4, 8, 12, 1},  // a stored 0 reads as +1 for an output
        {2, 0, 8, 13, -1},
        {3, -1000, -1000, 0, 1},
        {-1, -1000, -1000, 0, 1},
    };
    for (const Fall &f : faelle) {
        float x = 0, y = 0;
        qint32 z = f.zusatz, pos = 0, richtung = 0;
        b.Get_PositionSLP(x, y, z);
        b.Get_ConfigSLP(pos, richtung, f.zusatz);
        EXPECT_EQ(std::make_pair(x, y), std::make_pair(f.x, f.y)) << f.zusatz;
        EXPECT_EQ(std::make_pair(pos, richtung), std::make_pair(f.pos, f.richtung)) << f.zusatz;
    }
    b.Abgang_SLP(2, true);
    b.Abgang_SLP(3, true);
    EXPECT_TRUE(b.Abgang_SLP(2));
    EXPECT_FALSE(b.Abgang_SLP(1));
    EXPECT_FALSE(b.Abgang_SLP(3));
}

TEST_F(VerteilungTest, LastenEndknotenUndParameterkopie)
{
    const qint32 v = Verteilung(1);
    auto &b = el<clsVerteilung>(v);
    EXPECT_TRUE(b.Name_Verbraucher().isEmpty());
    EXPECT_TRUE(b.isEndknoten());
    const qint32 last = Haenge(v, KlassenID::Verbraucher, 1);
    el<TLast>(last).Name(QStringLiteral("Herd"));
    EXPECT_EQ(b.Name_Verbraucher(), QStringLiteral("Herd"));
    b.AddAbgang_Ende();
    EXPECT_TRUE(b.Name_Verbraucher().isEmpty());

    const qint32 dose = Haenge(v, KlassenID::Verbraucher, 2);
    el<TLast>(dose).blnSteckdose = true;
    bool verbraucher = false, steckdose = false;
    EXPECT_TRUE(b.CheckVerbraucher(verbraucher, steckdose));
    EXPECT_TRUE(verbraucher);
    EXPECT_TRUE(steckdose);
    // The last load in output order decides the socket-outlet answer.
    b.AddAbgang_Ende();
    Haenge(v, KlassenID::Verbraucher, 3);
    b.CheckVerbraucher(verbraucher, steckdose);
    EXPECT_TRUE(verbraucher);
    EXPECT_FALSE(steckdose);
    EXPECT_TRUE(b.isEndknoten());
    b.AddAbgang_Ende();
    Haenge(v, KlassenID::Zweig, 4);
    EXPECT_FALSE(b.isEndknoten());

    const qint32 leer = Verteilung(1);
    el<clsVerteilung>(leer).CheckVerbraucher(verbraucher, steckdose);
    EXPECT_FALSE(verbraucher);
    EXPECT_FALSE(steckdose);

    clsVerteilung quelle;
    quelle.intStatus = 4;
    quelle.BMK(QStringLiteral("+UV1"));
    quelle.Name(QStringLiteral("UV Keller"));
    b.Name(QStringLiteral("HV"));
    b.CopyParam(quelle);
    EXPECT_EQ(b.Status(), 4);
    EXPECT_EQ(b.BMK(), QStringLiteral("+UV1"));
    EXPECT_EQ(b.Name(), QStringLiteral("HV"));
    EXPECT_EQ(b.AnzahlAbgaenge(), 4);
}
