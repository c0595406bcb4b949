// Feed-in: identity, its single output, wiring, positions and the supply text of its symbol.
#include "VerteilungFixture.h"

using namespace vt;

TEST_F(VerteilungTest, EinspeisungsnameErsetztNurLeereNamen)
{
    const std::pair<QString, QString> faelle[] = {
        {QString(), QStringLiteral("Netzeinspeisung")},
        {QStringLiteral("   "), QStringLiteral("Netzeinspeisung")},
        {QStringLiteral(" Trafo 1 "), QStringLiteral(" Trafo 1 ")},
        {QStringLiteral("EVU"), QStringLiteral("EVU")},
    };
    clsNetzeinspeisung e;
    EXPECT_EQ(e.ClassID(), 1);
    EXPECT_EQ(e.BMK_KeyArt(), QStringLiteral("G"));
    for (const auto &[gesetzt, gelesen] : faelle) {
        e.Name(gesetzt);
        EXPECT_EQ(e.Name(), gelesen) << gesetzt.toStdString();
    }
}

TEST_F(VerteilungTest, EinspeisungHatNurAbgangEins)
{
    clsNetzeinspeisung *e = &el<clsNetzeinspeisung>(Neu(KlassenID::Netzeinspeisung));
    const qint32 v = Verteilung(1);
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 last = Neu(KlassenID::Verbraucher);
    std::vector<qint32> o, k;

    e->Get_ConnectionsOUT(o, k);
    EXPECT_EQ(std::make_pair(o, k), std::make_pair(std::vector<qint32>{-1}, std::vector<qint32>{-1}));
    EXPECT_FALSE(e->ConnectOUT(v, 2));
    EXPECT_TRUE(e->ConnectOUT(v, 1));
    e->Get_ConnectionsOUT(o, k);
    EXPECT_EQ(std::make_pair(o, k), std::make_pair(std::vector<qint32>{v}, std::vector<qint32>{1}));
    // A second allowed element replaces the first; a load is refused and changes nothing.
    EXPECT_TRUE(e->ConnectOUT(z, 1));
    EXPECT_FALSE(e->ConnectOUT(last, 1));
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Invalid Connection!")});
    e->Get_ConnectionsOUT(o, k);
    EXPECT_EQ(o, std::vector<qint32>{z});
    EXPECT_FALSE(e->DisconnectOUT(v));
    EXPECT_TRUE(e->DisconnectOUT(z));
    e->Get_ConnectionsOUT(o, k);
    EXPECT_EQ(std::make_pair(o, k), std::make_pair(std::vector<qint32>{-1}, std::vector<qint32>{1}));

    // No input at all.
    qint32 in = 5, klemme = 5;
    EXPECT_FALSE(e->ConnectIN(z, 1));
    EXPECT_FALSE(e->DisconnectIN(z));
    EXPECT_FALSE(e->Get_ConnectionIN(in, klemme));
    EXPECT_EQ(std::make_pair(in, klemme), std::make_pair(-1, -1));
}

TEST_F(VerteilungTest, EinspeisungLiefertImmerPEN)
{
    clsNetzeinspeisung e;
    short pen = -1;
    LeiterFlags l{};
    EXPECT_TRUE(e.Get_Verschaltung(pen, l, 1));
    EXPECT_EQ(pen, 2);
    EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));

    EXPECT_TRUE(e.Set_Verschaltung(0, {false, true, false, false}, 1));
    EXPECT_TRUE(e.Get_Verschaltung(pen, l, 1));
    EXPECT_EQ(pen, 2);
    EXPECT_EQ(l, (LeiterFlags{false, true, false, false}));

    EXPECT_FALSE(e.Set_Verschaltung(1, {false, false, false, false}, 2));
    pen = 7;
    l = {true, true, true, true};
    EXPECT_FALSE(e.Get_Verschaltung(pen, l, 2));
    EXPECT_EQ(pen, 7);
    EXPECT_EQ(l, (LeiterFlags{true, true, true, true}));
}

// A TT system has no PEN conductor: the feed-in delivers N and PE apart, and a board it feeds
// offers that wiring to a new branch at a free output. The stored kind stays PEN (2), so that
// switching the system back delivers PEN again.
TEST_F(VerteilungTest, EinspeisungImTTNetzLiefertNundPE)
{
    const qint32 e = Neu(KlassenID::Netzeinspeisung);
    const qint32 v = Verteilung(1);
    ASSERT_TRUE(n().Connect(e, v, 1));
    for (auto [system, erwartet] : {std::pair{"TT", 0}, std::pair{"TN", 2}, std::pair{"TT", 0}}) {
        n().NetzSystem(QString::fromLatin1(system));
        EXPECT_TRUE(el<clsNetzeinspeisung>(e).Set_Verschaltung(2, {false, true, true, true}, 1));
        short pen = -1;
        LeiterFlags l{};
        EXPECT_TRUE(el<clsNetzeinspeisung>(e).Get_Verschaltung(pen, l, 1));
        EXPECT_EQ(pen, erwartet) << system;
        EXPECT_EQ(l, (LeiterFlags{false, true, true, true}));
        pen = -1;
        EXPECT_TRUE(el<clsVerteilung>(v).Get_Verschaltung(pen, l, 1));
        EXPECT_EQ(pen, erwartet) << system << " at the board's free output";
    }
}

TEST_F(VerteilungTest, EinspeisungTrefferNurInnerhalbDerZelle)
{
    clsNetzeinspeisung e;
    e.Net(&n());
    e.Set_Position(60, 60, 5);
    float x = 0, y = 0;
    qint32 z = 0;
    e.Get_Position(x, y, z);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(60.0f, 60.0f));
    struct Fall {
        float x, y;
        bool treffer;
    };
    const Fall faelle[] = {{60, 90, false},    {90, 60, false},    {120, 90, false}, {90, 120, false},
                           {60.5f, 60.5f, true}, {119.5f, 119.5f, true}, {90, 90, true}};
    for (const Fall &f : faelle) {
        qint32 zusatz = 7;
        EXPECT_EQ(e.IsGridPosition(f.x, f.y, zusatz), f.treffer) << f.x << "," << f.y;
        EXPECT_EQ(zusatz, 7);
    }

    qint32 pos = 9, richtung = 9;
    e.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(std::make_pair(pos, richtung), std::make_pair(0, 1));
    e.Set_ConfigSLP(5, -1, 3);
    e.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(std::make_pair(pos, richtung), std::make_pair(5, -1));
    e.Set_ConfigSLP(6, 7, 0);
    e.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(std::make_pair(pos, richtung), std::make_pair(6, 1));
    e.Set_PositionSLP(2, 3, 9);
    e.Get_PositionSLP(x, y, z);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(2.0f, 3.0f));
}

TEST_F(VerteilungTest, VersorgungstextNachEinspeisungsartUndNetzsystem)
{
    struct Fall {
        const char *system, *typ;
        double ikq, sr;
        short anzahl;
        const char *text;
    };
    const Fall faelle[] = {
        {"TN", "MS", 15, 400, 2, "2 x 400 kVA"},  {"TN", "MS", 15, 630.4, 1, "630 kVA"},
        {"TN", "MS", 15, 630.5, 0, "631 kVA"},    {"TN", "NS", 12.34, 630, 1, "12,3 kA"},
        {"TN", "NS", 15, 630, 3, "15,0 kA"},      {"TT", "NS", 12.34, 630, 1, ""},
        {"TT", "MS", 15, 400, 2, ""},
    };
    clsNetzeinspeisung e;
    EXPECT_TRUE(e.VersorgungsText().isEmpty()); // no network
    e.Net(&n());
    for (const Fall &f : faelle) {
        n().Set_Kurzschluss(QString::fromLatin1(f.system), QString::fromLatin1(f.typ), 500, f.ikq, 400, f.sr, 6, 6.3,
                            4, 0.4, f.anzahl);
        EXPECT_EQ(e.VersorgungsText(), QString::fromUtf8(f.text)) << f.system << " " << f.typ << " " << f.sr;
    }
}
