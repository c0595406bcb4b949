/*
 * Exercises the meter element clsZaehler: its defaults, its three drawings, copying, and its
 * database row. The tests run independently on the ZweigTest fixture, some on free-standing meters
 * and one on a meter placed in a branch. The drawing checks set properties, call a draw method,
 * then read back the recorded texts, pens and lines, so a draw call has to follow the changes it
 * should show.
 */
#include "ZweigFixture.h"
#include "clsZaehler.h"
#include "modVTGlobal.h"

using namespace zweigtest;

TEST_F(ZweigTest, ZaehlerGroesseImAufbauplan)
{
    struct Fall { double h, b, erwH, erwB; };
    // Height and width fall back separately: zero or a negative value gives 300 for the height or
    // 150 for the width, while the other value is kept. So {-5, 80} reads back as 300 by 80.
    const Fall faelle[] = {{0, 0, 300, 150}, {-5, 80, 300, 80}, {400, 200, 400, 200}, {10, -1, 10, 150}};
    for (const Fall &f : faelle) {
        clsZaehler z;
        z.Set_VAPHoeheBreite(f.h, f.b);
        double h = 0, b = 0;
        z.Get_VAPHoeheBreite(h, b);
        EXPECT_EQ(h, f.erwH);
        EXPECT_EQ(b, f.erwB);
    }
    clsZaehler z;
    double h = 0, b = 0;
    z.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 300);
    EXPECT_EQ(b, 150);
    EXPECT_FALSE(z.VAPReiheneinbau());
    EXPECT_EQ(z.Name(), "Zähler");
    EXPECT_EQ(z.ClassID(), 5);
    EXPECT_EQ(z.BMK_KeyArt(), "P");
    EXPECT_EQ(z.FillColor(), 0xFFFFFF);
    short typ = -1;
    EXPECT_TRUE(z.Get_Parameter(typ));
    EXPECT_EQ(typ, 0);
    EXPECT_THROW(z.PLE(), kxp::KxpFehler); // the meter has no modular width
}

TEST_F(ZweigTest, ZaehlerSymbole)
{
    std::vector<qint32> g;
    ZweigAmAbgang(2, {KlassenID::Zaehler}, &g);
    auto &z = el<clsZaehler>(g[0]);
    z.Pic(0);
    EXPECT_EQ(Texte(z.Metafile()), QStringList{"kWh"});
    z.Uebersetzung(QStringLiteral("150/5 A"));
    // Pic starts a fresh recording. If passes added up, "kWh" would be listed twice here.
    z.Pic(0);
    EXPECT_EQ(Texte(z.Metafile()), (QStringList{"kWh", "150/5 A"}));
    Rendern(z.Metafile(), {120, 120}, QStringLiteral("zaehler_netz.png"));
    z.blnSelected = true;
    z.Pic(0);
    EXPECT_EQ(VonArt(z.Metafile(), Art::Stift).back()->farbe, kxp::FarbeBlau());

    n().SetDrawParam_SLP(0, 0, 2000, 1000, true);
    QImage leer(10, 10, QImage::Format_ARGB32);
    QPainter p(&leer);
    // The label is 60 characters long on purpose: the circuit diagram must show exactly the first
    // 50.
    z.BMK(QString(60, QLatin1Char('B')));
    ASSERT_TRUE(z.DrawMetafile_SLP(0, p, 250, 100));
    EXPECT_EQ(VonArt(z.MetafileSLP(), Art::Stift).back()->farbe, kxp::FarbeBlau());
    // Conductors L1, L2, L3 and N lie at 20, 40, 60 and 80, so a meter at output 2 yields 40 and
    // 80.
    EXPECT_EQ(LinienVonOben(z.MetafileSLP()), (std::vector<int>{40, 80})); // L2 and N only
    EXPECT_TRUE(HatLinie(z.MetafileSLP(), {40, 80}, {40, 100}));
    EXPECT_TRUE(Texte(z.MetafileSLP()).contains(QString(50, QLatin1Char('B'))));
    z.blnSelected = false;
    Rendern(z.MetafileSLP(), {375, 150}, QStringLiteral("zaehler_stromlauf.png"));

    // Layout: kind text, name, short identifier and output number; colour by the layout status.
    z.BMK(QStringLiteral("+V1-P-3"));
    z.Name(QStringLiteral("Hauptzähler"));
    z.VAP_Status(1);
    // With the network status at 0, the red pen below can only come from the layout status 1.
    z.intStatus = 0;
    z.DrawMetafile_VAP(p, 1, 1, 0, 0);
    const clsMFPic *mf = z.MetafileVAP();
    // The frame is the default size times 100: width 150 gives 15000 and height 300 gives 30000.
    EXPECT_EQ(mf->mfHandle()->Rahmen, QRect(0, 0, 15000, 30000));
    EXPECT_EQ(Texte(mf), (QStringList{"EVU-Zähler", "Hauptzähler", "3\r\n2"}));
    EXPECT_EQ(VonArt(mf, Art::Stift).back()->farbe, kxp::FarbeRot());
    Rendern(mf, {300, 600}, QStringLiteral("zaehler_aufbau.png"));
    z.Set_Parameter(1);
    z.BMK(QString());
    z.Name(QString());
    z.VAP_Status(0);
    z.DrawMetafile_VAP(p, 1, 1, 0, 0);
    // An empty name drops its text entirely, but an empty identifier still leaves its line break
    // before the output number.
    EXPECT_EQ(Texte(z.MetafileVAP()), (QStringList{"Zwischenzähler", "\r\n2"}));
    // A kind outside the known ones is labelled like kind 0.
    z.Set_Parameter(7);
    z.DrawMetafile_VAP(p, 1, 1, 0, 0);
    EXPECT_EQ(Texte(z.MetafileVAP()).front(), "EVU-Zähler");
}

TEST_F(ZweigTest, ZaehlerCopyParam)
{
    clsZaehler q, z;
    q.BMK(QStringLiteral("+A0-P1"));
    q.Uebersetzung(QStringLiteral("100/5"));
    q.intTyp = 1;
    // Kind, colour and size differ from a new meter's defaults, so equality after CopyParam proves
    // a copy.
    q.FillColor(0x00FFFF);
    q.intStatus = 2;
    q.Set_PositionSLP(3, 1, 0);
    q.VerteilerplanID(2);
    q.Set_VAPPosition(10, 30);
    q.Set_VAPHoeheBreite(250, 120);
    q.VAPReferenz(6);
    q.Name(QStringLiteral("Z1"));
    z.CopyParam(q);
    EXPECT_EQ(z.BMK(), "+A0-P1");
    EXPECT_EQ(z.Uebersetzung(), "100/5");
    EXPECT_EQ(z.intTyp, 1);
    EXPECT_EQ(z.FillColor(), 0x00FFFF);
    EXPECT_EQ(z.intStatus, 2);
    EXPECT_EQ(z.VerteilerplanID(), 2);
    EXPECT_EQ(z.VAPReferenz(), 6);
    double a = 0, b = 0;
    z.Get_VAPPosition(a, b);
    EXPECT_EQ(b, 30);
    z.Get_VAPHoeheBreite(a, b);
    EXPECT_EQ(a, 250);
    EXPECT_EQ(b, 120);
    // The name is not copied: the target keeps its default instead of "Z1".
    EXPECT_EQ(z.Name(), "Zähler");
}

TEST_F(ZweigTest, ZaehlerZeileSpeichernUndLaden)
{
    ProjektDB db;
    qint32 fall = 2;
    clsZaehler a, b;
    a.ID(20);
    a.intTyp = 1;
    a.Uebersetzung(QStringLiteral("400/5 A"));
    b.ID(21);
    ASSERT_TRUE(a.Save(db.cnn, fall));
    ASSERT_TRUE(b.Save(db.cnn, fall));
    // The column is read directly because Load turns Null into an empty string, which would hide
    // how it was stored.
    auto rs = kxp::Recordset::Lies(db.cnn, QStringLiteral("SELECT Uebersetzung FROM Zaehler WHERE ObjektID = ?"), {21});
    ASSERT_TRUE(rs);
    EXPECT_TRUE(rs->Feld(0).isNull()); // an empty ratio is stored as Null
    clsZaehler la, lb;
    la.ID(20);
    lb.ID(21);
    // Old values are planted so that Load must overwrite them, even with kind 0 and an empty
    // ratio.
    lb.intTyp = 1;
    lb.Uebersetzung(QStringLiteral("alt"));
    ASSERT_TRUE(la.Load(db.cnn, fall));
    ASSERT_TRUE(lb.Load(db.cnn, fall));
    EXPECT_EQ(la.intTyp, 1);
    EXPECT_EQ(la.Uebersetzung(), "400/5 A");
    EXPECT_EQ(lb.intTyp, 0);
    EXPECT_EQ(lb.Uebersetzung(), "");
    clsZaehler ohne;
    ohne.ID(22);
    EXPECT_FALSE(ohne.Load(db.cnn, fall));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
    // A Null kind is a failure reported through the error partner.
    ASSERT_TRUE(kxp::SqlAusfuehren(db.cnn, QStringLiteral("INSERT INTO Zaehler (VorAvevID, ObjektID) VALUES (?, ?)"),
                                   {fall, 22}));
    // A kind other than the default shows that the failed Load leaves the member unchanged.
    ohne.intTyp = 1;
    err.antwort = 2;
    EXPECT_FALSE(ohne.Load(db.cnn, fall));
    EXPECT_EQ(ohne.intTyp, 1);
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsZaehler"), QStringLiteral("Load")));
}
