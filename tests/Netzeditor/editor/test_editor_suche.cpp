// Editor control: the walk purposes and the rule that the purpose is back at none after every walk.
#include "EditorFixture.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"

using namespace edtest;

namespace {
// Board 2 -> branch A (fuse, cable a m) -> board UA -> branch B (fuse, cable b m) -> board UB -> load.
struct Kette {
    qint32 zweigA, sicherungA, kabelA, ua, zweigB, sicherungB, kabelB, ub, last;
};
void Laenge(clsNetz &n, qint32 kabel, double m)
{
    auto *k = dynamic_cast<clsLeitung *>(n.GetObjectByID(kabel, false));
    QString bauart;
    double q = 0, l = 0;
    qint32 anzahl = 1;
    k->Get_Leitungtyp(bauart, q, l, anzahl);
    k->Set_Leitungtyp(bauart, q, m, anzahl);
}
Kette Aufbau(clsNetz &n, double a, double b)
{
    n.Create();
    beispiel::Bauer bau(n);
    Kette k{};
    auto zweig = [&](qint32 v, qint32 &zweigId, qint32 &sicherung, qint32 &kabel, const QString &name) {
        const qint32 uv = bau.Unterverteilung(v, {KlassenID::Sicherung, KlassenID::Leitung}, name);
        qint32 kl = 0;
        n.GetObjectByID(uv, false)->Get_ConnectionIN(zweigId, kl);
        std::vector<qint32> g;
        n.GetObjectByID(zweigId, false)->Get_ZweigObjects(g);
        sicherung = g[0];
        kabel = g[1];
        return uv;
    };
    k.ua = zweig(2, k.zweigA, k.sicherungA, k.kabelA, QStringLiteral("UA"));
    k.ub = zweig(k.ua, k.zweigB, k.sicherungB, k.kabelB, QStringLiteral("UB"));
    Laenge(n, k.kabelA, a);
    Laenge(n, k.kabelB, b);
    k.last = bau.Last(k.ub, QStringLiteral("Last"));
    return k;
}
std::vector<qint32> Markiert(clsNetz &n)
{
    std::vector<qint32> ids;
    for (qint32 i = 1; i < n.NextID(); ++i)
        if (auto *o = n.GetObjectByID(i, false); o && o->blnSelected)
            ids.push_back(i);
    return ids;
}
} // namespace

TEST_F(EditorTest, MarkierenUndSammelnFolgenDemAbwaertsgang)
{
    const Kette k = Aufbau(N(), 5, 5);
    ctl->Suche(SUCHE_MARKIEREN, N().GetObjectByID(k.ua, false), false);
    EXPECT_EQ(Markiert(N()), (std::vector<qint32>{k.ua, k.zweigB, k.sicherungB, k.kabelB, k.ub, k.last}));
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);

    ctl->Suche(SUCHE_SAMMELN, N().GetObjectByID(k.last, false), false);
    ASSERT_EQ(ctl->aoTeilnetz.size(), 1u);
    EXPECT_EQ(ctl->aoTeilnetz[0]->ID(), k.last);
    ctl->Suche(SUCHE_SAMMELN, N().GetObjectByID(k.ub, false), false);
    ASSERT_EQ(ctl->aoTeilnetz.size(), 2u);
    EXPECT_EQ(ctl->aoTeilnetz[0]->ID(), k.ub);
}

TEST_F(EditorTest, UmgebungMarkierenHaeltAnKabelnMitLaenge)
{
    struct Fall {
        double a, b;
        std::vector<int> erwartet; // indices into {kabelA, ua, sicherungB, kabelB, ub, last}
    };
    const Fall faelle[] = {
        {0, 0, {0, 1, 2, 3, 4, 5}}, // 0 m cables are marked and passed
        {12, 0, {}},                // 12 m: nothing behind it
        {0, 12, {0, 1, 2}},
    };
    for (const Fall &f : faelle) {
        Aufbauen();
        const Kette k = Aufbau(N(), f.a, f.b);
        const qint32 ids[] = {k.kabelA, k.ua, k.sicherungB, k.kabelB, k.ub, k.last};
        std::vector<qint32> erwartet{2, k.sicherungA};
        for (const int i : f.erwartet)
            erwartet.push_back(ids[i]);
        std::sort(erwartet.begin(), erwartet.end());
        ctl->Suche(SUCHE_UMGEBUNG_MARKIEREN, N().GetObjectByID(2, false), false);
        EXPECT_EQ(Markiert(N()), erwartet) << f.a << "/" << f.b;
        // Branch nodes and the feed-in are never marked.
        EXPECT_FALSE(N().GetObjectByID(k.zweigA, false)->blnSelected);
        EXPECT_FALSE(N().GetObjectByID(k.zweigB, false)->blnSelected);
    }
}

TEST_F(EditorTest, UmgebungObenGehtUeberDasEigeneKabelDesGewaehltenZweigs)
{
    // The selected branch B has its own 30 m cable; branch A further up has a 12 m one.
    const Kette k = Aufbau(N(), 12, 30);
    ctl->SelectObject(k.zweigB, 1);
    ctl->Suche(SUCHE_UMGEBUNG_OBEN, N().GetObjectByID(k.zweigB, false), true);
    EXPECT_EQ(ctl->lngGefundenID, k.ua);
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);
    // Without a length above, the walk reaches the main board.
    Laenge(N(), k.kabelA, 0);
    ctl->Suche(SUCHE_UMGEBUNG_OBEN, N().GetObjectByID(k.zweigB, false), true);
    EXPECT_EQ(ctl->lngGefundenID, 2);
}

TEST_F(EditorTest, BMKVergibtAuchEinspeisungUndZweigknoten)
{
    const Kette k = Aufbau(N(), 5, 5);
    ctl->Suche(SUCHE_BMK, N().ObjectRoot(), false);
    for (const qint32 id : {qint32(1), k.zweigA, k.zweigB, k.last})
        EXPECT_FALSE(N().GetObjectByID(id, false)->BMK().trimmed().isEmpty()) << id;
}

TEST_F(EditorTest, FremderGangAendertNichtsAmEditor)
{
    const Kette k = Aufbau(N(), 0, 0);
    ctl->Suche(SUCHE_SAMMELN, N().GetObjectByID(k.last, false), false);
    ctl->Suche(SUCHE_UMGEBUNG_OBEN, N().GetObjectByID(k.last, false), true);
    const qint32 gefunden = ctl->lngGefundenID;
    N().ResetSelection();
    const QString bmk = N().GetObjectByID(k.last, false)->BMK();
    // Another component walks the whole network.
    N().CollectSubtree(N().ObjectRoot());
    N().CollectBack(N().GetObjectByID(k.last, false));
    EXPECT_TRUE(Markiert(N()).empty());
    EXPECT_EQ(ctl->aoTeilnetz.size(), 1u);
    EXPECT_EQ(ctl->lngGefundenID, gefunden);
    EXPECT_EQ(N().GetObjectByID(k.last, false)->BMK(), bmk);
}

namespace {
// A load whose identifier cannot be set.
struct SperrVerbraucher : clsVerbraucher {
    using clsVerbraucher::BMK;
    void BMK(const QString &) override { kxp::Raise(5, QStringLiteral("Test"), QStringLiteral("BMK gesperrt")); }
};
} // namespace

TEST_F(EditorTest, FehlerImHandlerWirdGemeldetUndDerGangGehtWeiter)
{
    const Kette k = Aufbau(N(), 0, 0);
    // A load whose identifier cannot be set, at the main board between the branch and a later load.
    auto sperr = std::make_shared<SperrVerbraucher>();
    sperr->ID(900);
    sperr->Net(&N());
    const qint32 id = N().InsertObject(sperr);
    ASSERT_GT(id, 0);
    auto *hv = dynamic_cast<clsVerteilung *>(N().GetObjectByID(2, false));
    hv->AddAbgang_Ende();
    ASSERT_TRUE(N().Connect(2, id, 1) || N().Connect(2, id, hv->AnzahlAbgaenge()));
    beispiel::Bauer b(N());
    const qint32 danach = b.Last(2, QStringLiteral("Danach"));
    ctl->Suche(SUCHE_BMK, N().ObjectRoot(), false);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.startsWith(QStringLiteral("ObjectFound: %1 / 3\n").arg(id)));
    EXPECT_TRUE(meldungen.Anfragen[0].Text.endsWith(QStringLiteral("BMK gesperrt")));
    EXPECT_TRUE(meldungen.Anfragen[0].Titel.isEmpty());
    EXPECT_FALSE(N().GetObjectByID(danach, false)->BMK().trimmed().isEmpty());
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);
    (void)k;
}

TEST_F(EditorTest, ZweckIstNachEinemAbgebrochenenGangWiederKeiner)
{
    Aufbau(N(), 0, 0);
    // Another listener fails inside the walk; whatever the network does with it, the control's
    // purpose is back at none afterwards.
    const int h = N().ObjectFound.Verbinde([](qint32, short, qint32, bool &) { throw std::runtime_error("kaputt"); });
    try {
        ctl->Suche(SUCHE_MARKIEREN, N().ObjectRoot(), false);
    } catch (...) {
    }
    N().ObjectFound.Trenne(h);
    EXPECT_EQ(ctl->intSuchzweck, SUCHE_KEINE);
}
