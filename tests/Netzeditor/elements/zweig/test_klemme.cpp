#include "ZweigFixture.h"
#include "clsKlemme.h"
#include "clsKommentar.h"
#include "clsSchalter.h"
#include "modVTGlobal.h"

using namespace zweigtest;


TEST_F(ZweigTest, NeueEinfacheGeraeteUndIhreKennungen)
{
    struct Fall { short klasse; const char *letter; double h, b; bool schiene; const char *name; };
    const Fall faelle[] = {
        {KlassenID::Klemme, "X", 50, 50, false, ""},
        {KlassenID::AllgKomponente, "J", 100, 100, true, ""},
        {KlassenID::Schalter, "Q", 100, 100, true, "Schalter"},
    };
    for (const Fall &f : faelle) {
        clsNetzElementPtr o = ElementFabrik::Erzeuge(f.klasse);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->ClassID(), f.klasse);
        EXPECT_EQ(o->BMK_KeyArt(), f.letter);
        EXPECT_EQ(o->ID(), -1);
        EXPECT_EQ(o->NO(), -1);
        EXPECT_EQ(o->VerteilerplanID(), -1);
        EXPECT_EQ(o->ZweigID(), -1);
        EXPECT_EQ(o->VAPReferenz(), -1);
        EXPECT_EQ(o->BMK(), "");
        EXPECT_EQ(o->Name(), f.name);
        EXPECT_EQ(o->VAPReiheneinbau(), f.schiene);
        EXPECT_EQ(o->PLE(), 1.0f);
        double h = 0, b = 0;
        o->Get_VAPHoeheBreite(h, b);
        EXPECT_EQ(h, f.h);
        EXPECT_EQ(b, f.b);
        qint32 pos = 9, richtung = 9;
        o->Get_ConfigSLP(pos, richtung, 0);
        EXPECT_EQ(pos, 0);
        EXPECT_EQ(richtung, 1); // stored 0 reads as 1
    }
    clsKlemme k;
    EXPECT_FALSE(k.Neutralleitertrennung());
    EXPECT_FALSE(k.Aussenleitertrennung());
}

TEST_F(ZweigTest, SchieneneinbauUndPLEBestimmenDieGroesse)
{
    clsKlemme k;
    k.PLE(2);
    double h = 0, b = 0;
    k.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 50); // not rail-mounted: PLE alone changes nothing
    k.VAPReiheneinbau(true);
    k.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(b, 36);
    k.VAPReiheneinbau(false);
    k.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(b, 36);
    k.PLE(3);
    k.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(b, 36);
    EXPECT_EQ(k.PLE(), 3.0f);
    clsKommentar c; // rail-mounted from the start, yet 100 x 100 until a setter runs
    c.PLE(2);
    c.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(b, 36);
}

TEST_F(ZweigTest, VerteilerplanWechselLoestDieAufbauReferenz)
{
    struct Fall { qint32 neu; bool bleibt; };
    const Fall faelle[] = {{5, true}, {6, false}, {0, false}, {-1, false}};
    for (const Fall &f : faelle) {
        clsSchalter s;
        s.VerteilerplanID(5);
        s.VAPReferenz(17);
        s.VerteilerplanID(f.neu);
        EXPECT_EQ(s.VAPReferenz(), f.bleibt ? 17 : -1) << f.neu;
        EXPECT_EQ(s.VerteilerplanID(), f.neu);
    }
    clsKlemme k; // a plan ID below 1 clears the reference even when unchanged
    k.VerteilerplanID(-1);
    k.VAPReferenz(4);
    k.VerteilerplanID(-1);
    EXPECT_EQ(k.VAPReferenz(), -1);
    k.Set_ConfigSLP(3, -1, 0);
    qint32 pos = 0, richtung = 0;
    k.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(richtung, -1);
    k.Set_ConfigSLP(3, 5, 0);
    k.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(richtung, 1);
}

TEST_F(ZweigTest, TrefferNurImInnerenDerZelle)
{
    const qint32 id = Neu(KlassenID::Klemme);
    auto &k = el<clsKlemme>(id);
    k.Set_Position(60, 120, 0);
    struct Fall { float x, y; bool treffer; };
    const Fall faelle[] = {{90, 150, true}, {60, 150, false}, {120, 150, false}, {90, 120, false},
                           {90, 180, false}, {60.5f, 179.5f, true}};
    for (const Fall &f : faelle) {
        qint32 z = 0;
        EXPECT_EQ(k.IsGridPosition(f.x, f.y, z), f.treffer) << f.x << "," << f.y;
    }
}

TEST_F(ZweigTest, NamenszeilenInDenSymbolen)
{
    struct Fall { QString name; QString z1, z2; };
    const Fall faelle[] = {
        {"", "", ""},
        {"X1", "X1", ""},
        {"ABCDEFGH", "ABCDEFGH", ""},
        {"ABCDEFGHI", "ABCDEFGH", "I"},
        {"ABCDEFGHIJKLMNOPQRST", "ABCDEFGH", "IJKLMNOP"},
    };
    for (const Fall &f : faelle) {
        const auto [z1, z2] = clsZweigGeraet::NamenZeilen(f.name);
        EXPECT_EQ(z1, f.z1);
        EXPECT_EQ(z2, f.z2);
    }
    const qint32 z = ZweigAmAbgang(1, {KlassenID::Klemme});
    std::vector<qint32> ids;
    zw(z).Get_ZweigObjects(ids);
    auto &k = el<clsKlemme>(ids[0]);
    k.Name(QStringLiteral("ABCDEFGHIJKLMNOPQRST"));
    k.Pic(0);
    EXPECT_EQ(Texte(k.Metafile()), (QStringList{"ABCDEFGH", "IJKLMNOP"}));
    const MFBefehl *t1 = TextBefehl(k.Metafile(), "ABCDEFGH");
    ASSERT_TRUE(t1);
    EXPECT_EQ(t1->punkte[0], QPoint(100, -1000));
    k.Name(QStringLiteral("ABCDEFGH"));
    k.Pic(0);
    ASSERT_EQ(Texte(k.Metafile()).size(), 1);
    EXPECT_EQ(TextBefehl(k.Metafile(), "ABCDEFGH")->punkte[1], QPoint(9900, 4500));
}

TEST_F(ZweigTest, KlemmeNetzsymbolMitTrennungNachSymbolart)
{
    clsKlemme k;
    k.Pic(0);
    EXPECT_EQ(Kreise(k.Metafile()).size(), 1u);
    EXPECT_TRUE(HatLinie(k.Metafile(), {0, 50}, {48, 50}));
    Rendern(k.Metafile(), {120, 120}, QStringLiteral("klemme_netz.png"));
    QImage bild(60, 60, QImage::Format_ARGB32);
    QPainter p(&bild);
    k.DrawMetafile(3, p, 0, 0, 60, 60);
    EXPECT_EQ(Kreise(k.Metafile()).size(), 2u); // the isolating symbol
    EXPECT_TRUE(HatLinie(k.Metafile(), {40, 29}, {55, 39}));
    EXPECT_FALSE(k.Neutralleitertrennung());
    EXPECT_FALSE(k.Aussenleitertrennung());
    Rendern(k.Metafile(), {120, 120}, QStringLiteral("klemme_netz_trennend.png"));
    k.DrawMetafile(0, p, 0, 0, 60, 60);
    EXPECT_EQ(Kreise(k.Metafile()).size(), 1u);
    k.Neutralleitertrennung(true);
    k.DrawMetafile(0, p, 0, 0, 60, 60);
    EXPECT_EQ(Kreise(k.Metafile()).size(), 2u);
}

TEST_F(ZweigTest, KlemmeStromlaufMitAussenleitertrennung)
{
    std::vector<qint32> g;
    const qint32 z = ZweigAmAbgang(1, {KlassenID::Klemme}, &g);
    (void)z;
    auto &k = el<clsKlemme>(g[0]);
    k.Aussenleitertrennung(true);
    k.Name(QStringLiteral("X1"));
    k.BMK(QStringLiteral("+A0-X1"));
    n().SetDrawParam_SLP(0, 0, 2000, 1000, true);
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter p(&bild);
    ASSERT_TRUE(k.DrawMetafile_SLP(0, p, 250, 100));
    const auto kreise = Kreise(k.MetafileSLP());
    // Isolating legs at L1..L3 (two circles each), a plain N leg, the extra mark's circle.
    int beiN = 0, isolierend = 0;
    for (const Kreis &c : kreise) {
        if (c.x == 80 && c.y == 50)
            ++beiN;
        if ((c.x == 20 || c.x == 40 || c.x == 60) && (c.y == 35 || c.y == 65))
            ++isolierend;
    }
    EXPECT_EQ(isolierend, 6);
    EXPECT_EQ(beiN, 1);
    EXPECT_TRUE(std::any_of(kreise.begin(), kreise.end(), [](const Kreis &c) { return c.x == 110 && c.y == 50; }));
    EXPECT_EQ(TextBefehl(k.MetafileSLP(), "X1")->punkte[0].x(), 15000);
    EXPECT_EQ(TextBefehl(k.MetafileSLP(), "+A0-X1")->punkte[0], QPoint(15000, 2000));
    Rendern(k.MetafileSLP(), {375, 150}, QStringLiteral("klemme_stromlauf_trennend.png"));
    // The same terminal in the branch wired to L2 only, without isolation: legs at 40 and 80.
    std::vector<qint32> g2;
    ZweigAmAbgang(2, {KlassenID::Klemme}, &g2);
    auto &k2 = el<clsKlemme>(g2[0]);
    ASSERT_TRUE(k2.DrawMetafile_SLP(0, p, 250, 100));
    EXPECT_EQ(LinienVonOben(k2.MetafileSLP()), (std::vector<int>{40, 80}));
    Rendern(k2.MetafileSLP(), {375, 150}, QStringLiteral("klemme_stromlauf_L2.png"));
}

TEST_F(ZweigTest, KlemmeAufbausymbolOhneSchiene)
{
    std::vector<qint32> g;
    ZweigAmAbgang(3, {KlassenID::Klemme}, &g);
    auto &k = el<clsKlemme>(g[0]);
    k.BMK(QStringLiteral("+V1-X7"));
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter p(&bild);
    k.DrawMetafile_VAP(p, 4, 4, 0, 0);
    const clsMFPic *mf = k.MetafileVAP();
    ASSERT_TRUE(mf);
    EXPECT_EQ(mf->mfHandle()->Rahmen, QRect(0, 0, 5000, 5000));
    const auto rechtecke = VonArt(mf, Art::Rechteck);
    ASSERT_EQ(rechtecke.size(), 2u);
    EXPECT_EQ(rechtecke[1]->punkte[0], QPoint(2000, 2000));
    EXPECT_EQ(rechtecke[1]->punkte[1], QPoint(3000, 3000));
    const auto kreise = Kreise(mf);
    ASSERT_EQ(kreise.size(), 1u);
    EXPECT_EQ(kreise[0].r, 4);
    const MFBefehl *label = TextBefehl(mf, "X7\r\n3");
    ASSERT_TRUE(label);
    EXPECT_EQ(label->punkte[0].y(), 4250);
    // A selected terminal is blue; otherwise the layout status colours it.
    EXPECT_EQ(VonArt(mf, Art::Stift).back()->farbe, 0);
    k.VAP_Status(2);
    k.intStatus = 0;
    k.DrawMetafile_VAP(p, 4, 4, 0, 0);
    EXPECT_EQ(VonArt(k.MetafileVAP(), Art::Stift).back()->farbe, kxp::FarbeRot());
    k.blnSelected = true;
    k.DrawMetafile_VAP(p, 4, 4, 0, 0);
    EXPECT_EQ(VonArt(k.MetafileVAP(), Art::Stift).back()->farbe, kxp::FarbeBlau());
    k.blnSelected = false;
    k.VAP_Status(0);
    DreiSymboleRendern(k, QStringLiteral("klemme"));
}

TEST_F(ZweigTest, KlemmeCopyParamOhneNebenwirkungen)
{
    clsKlemme q, z;
    q.Name(QStringLiteral("Q1"));
    q.BMK(QStringLiteral("+A0-X2"));
    q.intStatus = 3;
    q.Set_PositionSLP(4, 5, 0);
    q.VerteilerplanID(8);
    q.VAPReferenz(12);
    q.Set_VAPPosition(10, 20);
    q.Set_VAPHoeheBreite(70, 30);
    q.PLE(2);
    q.Neutralleitertrennung(true);
    q.Set_ConfigSLP(9, -1, 0);
    q.ZweigID(44);
    z.VerteilerplanID(3);
    z.ZweigID(55);
    z.CopyParam(q);
    EXPECT_EQ(z.Name(), "Q1");
    EXPECT_EQ(z.BMK(), "+A0-X2");
    EXPECT_EQ(z.intStatus, 3);
    float x = 0, y = 0;
    qint32 zz = 0;
    z.Get_PositionSLP(x, y, zz);
    EXPECT_EQ(x, 4);
    EXPECT_EQ(y, 5);
    EXPECT_EQ(z.VerteilerplanID(), 8);
    EXPECT_EQ(z.VAPReferenz(), 12); // not reset by the plan change
    double a = 0, b = 0;
    z.Get_VAPPosition(a, b);
    EXPECT_EQ(a, 10);
    z.Get_VAPHoeheBreite(a, b);
    EXPECT_EQ(a, 70);
    EXPECT_EQ(b, 30);
    EXPECT_EQ(z.PLE(), 2.0f);
    EXPECT_TRUE(z.Neutralleitertrennung());
    EXPECT_FALSE(z.Aussenleitertrennung());
    EXPECT_EQ(z.ZweigID(), 55);
    qint32 pos = 0, richtung = 0;
    z.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(pos, 0);
}

TEST_F(ZweigTest, KlemmeZeileSpeichernUndLaden)
{
    ProjektDB db;
    struct Fall { bool n, a; };
    for (const Fall &f : {Fall{true, true}, Fall{false, true}, Fall{true, false}, Fall{false, false}}) {
        clsKlemme k;
        k.ID(40 + int(f.n) * 2 + int(f.a));
        k.Neutralleitertrennung(f.n);
        k.Aussenleitertrennung(f.a);
        qint32 fall = 7;
        EXPECT_TRUE(k.Save(db.cnn, fall));
        clsKlemme geladen;
        geladen.ID(k.ID());
        geladen.Neutralleitertrennung(!f.n);
        geladen.Aussenleitertrennung(!f.a);
        EXPECT_TRUE(geladen.Load(db.cnn, fall));
        EXPECT_EQ(geladen.Neutralleitertrennung(), f.n);
        EXPECT_EQ(geladen.Aussenleitertrennung(), f.a);
    }
    EXPECT_EQ(db.Zeilen("Klemme"), 4);
    clsKlemme ohne;
    ohne.ID(99);
    ohne.Neutralleitertrennung(true);
    qint32 fall = 7;
    EXPECT_FALSE(ohne.Load(db.cnn, fall));
    EXPECT_TRUE(ohne.Neutralleitertrennung());
    qint32 andererFall = 8;
    clsKlemme k43;
    k43.ID(43);
    EXPECT_FALSE(k43.Load(db.cnn, andererFall));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(ZweigTest, SpeichernOhneTabelleMeldetUeberDenFehlerpartner)
{
    kxptest::TempUmgebung umgebung;
    const QString datei = umgebung.Datei(QStringLiteral("leer.sqlite"));
    {
        kxp::DbVerbindung neu;
        // An empty file without the element tables.
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    clsKlemme k;
    k.ID(1);
    qint32 fall = 1;
    err.antwort = 2;
    EXPECT_FALSE(k.Save(cnn, fall));
    EXPECT_FALSE(k.Load(cnn, fall));
    clsSchalter s;
    EXPECT_FALSE(s.Save(cnn, fall));
    ASSERT_EQ(err.Aufrufe.size(), 3);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsKlemme"), QStringLiteral("Save")));
    EXPECT_EQ(err.Aufrufe[1], std::make_pair(QStringLiteral("clsKlemme"), QStringLiteral("Load")));
    EXPECT_EQ(err.Aufrufe[2], std::make_pair(QStringLiteral("clsSchalter"), QStringLiteral("Save")));
}
