#include "ZweigFixture.h"
#include "clsKlemme.h"
#include "clsSchalter.h"
#include "modStatusTexte.h"
#include "modVTGlobal.h"

using namespace zweigtest;

TEST_F(ZweigTest, NeuerZweigHatSechsLeerePlaetze)
{
    const qint32 z = Neu(KlassenID::Zweig);
    clsZweig &b = zw(z);
    std::vector<qint32> ids{42};
    EXPECT_EQ(b.Get_ZweigObjects(ids), 0);
    EXPECT_EQ(ids, std::vector<qint32>(6, -1));
    EXPECT_EQ(b.AnzahlObjekte(), 6);
    EXPECT_EQ(b.Get_LeitungID(), -1);
    EXPECT_EQ(b.FindClassID(&n(), KlassenID::Leitung), 0);
    EXPECT_EQ(b.ClassID(), 9);
    EXPECT_EQ(b.BMK_KeyArt(), "#");
    qint32 in = 0, kl = 5;
    EXPECT_TRUE(b.Get_ConnectionIN(in, kl));
    EXPECT_EQ(in, -1);
    EXPECT_EQ(kl, 0);
    std::vector<qint32> out, klemmen;
    EXPECT_TRUE(b.Get_ConnectionsOUT(out, klemmen));
    EXPECT_EQ(out, std::vector<qint32>{-1});
    EXPECT_EQ(klemmen, std::vector<qint32>{0});
    // A branch created on its own, outside a network.
    clsZweig frei;
    EXPECT_EQ(frei.ID(), -1);
    EXPECT_EQ(frei.VerteilerplanID(), -1);
    EXPECT_EQ(frei.nObjects, 0);
}

TEST_F(ZweigTest, SetZweigObjectsLaesstUnbekannteUndLeerePlaetzeFrei)
{
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 k = Neu(KlassenID::Klemme);
    const qint32 s = Neu(KlassenID::Schalter);
    const qint32 unbekannt = 999;
    ASSERT_EQ(n().GetObjectByID(unbekannt, false), nullptr);
    EXPECT_EQ(zw(z).Set_ZweigObjects({k, 0, unbekannt, s}), 2);
    std::vector<qint32> ids;
    EXPECT_EQ(zw(z).Get_ZweigObjects(ids), 2);
    EXPECT_EQ(ids, (std::vector<qint32>{k, -1, -1, s}));
    EXPECT_EQ(zw(z).AnzahlObjekte(), 4);
    EXPECT_EQ(zw(z).nObjects, 2);
    EXPECT_EQ(n().GetObjectByID(k, false)->ZweigID(), z);
    EXPECT_EQ(n().GetObjectByID(s, false)->ZweigID(), z);
    EXPECT_TRUE(meldungen.Texte().isEmpty()); // unknown IDs are dropped without a message
    EXPECT_EQ(zw(z).FindClassID(&n(), KlassenID::Schalter), s);
    EXPECT_EQ(zw(z).FindClassID(&n(), KlassenID::Zaehler), 0);
}

TEST_F(ZweigTest, ErsteLeitungUndVerteilerplanDerGeraete)
{
    std::vector<qint32> g;
    const qint32 z = ZweigAmAbgang(1, {KlassenID::Klemme, KlassenID::Leitung, KlassenID::Leitung, KlassenID::Schalter}, &g);
    EXPECT_EQ(zw(z).Get_LeitungID(), g[1]);
    auto &kabelLang = el<clsLeitung>(g[1]);
    kabelLang.Set_Leitungtyp(QStringLiteral("NYM"), 2.5, 20, 1);
    kabelLang.VerteilerplanID(3);
    zw(z).VerteilerplanID(7);
    zw(z).Set_VerteilerplanID_Zweigobjekte();
    EXPECT_EQ(n().GetObjectByID(g[0], false)->VerteilerplanID(), 7);
    EXPECT_EQ(kabelLang.VerteilerplanID(), 3);                       // a run with a length stays outside
    EXPECT_EQ(n().GetObjectByID(g[2], false)->VerteilerplanID(), 7); // length 0: wiring inside the board
    EXPECT_EQ(n().GetObjectByID(g[3], false)->VerteilerplanID(), 7);
}

TEST_F(ZweigTest, VerbindungenNurUeberKlemmeEinsUndEigeneIDs)
{
    const qint32 z = Neu(KlassenID::Zweig);
    const qint32 b2 = Neu(KlassenID::Verteilung);
    EXPECT_TRUE(n().Connect(board, z, 2));
    qint32 in = 0, kl = 0;
    zw(z).Get_ConnectionIN(in, kl);
    EXPECT_EQ(in, board);
    EXPECT_EQ(kl, 2);
    EXPECT_FALSE(zw(z).ConnectOUT(b2, 2));
    EXPECT_TRUE(zw(z).ConnectOUT(b2, 1));
    std::vector<qint32> out, klemmen;
    zw(z).Get_ConnectionsOUT(out, klemmen);
    EXPECT_EQ(out, std::vector<qint32>{b2});
    EXPECT_EQ(klemmen, std::vector<qint32>{1});
    // The rule refuses a branch feeding a branch; the old link stays.
    const qint32 z2 = Neu(KlassenID::Zweig);
    EXPECT_FALSE(zw(z).ConnectOUT(z2, 1));
    EXPECT_TRUE(meldungen.Texte().contains(QStringLiteral("Invalid Connection!")));
    zw(z).Get_ConnectionsOUT(out, klemmen);
    EXPECT_EQ(out, std::vector<qint32>{b2});
    EXPECT_FALSE(zw(z).DisconnectIN(12345));
    zw(z).Get_ConnectionIN(in, kl);
    EXPECT_EQ(in, board);
    EXPECT_TRUE(zw(z).DisconnectIN(board));
    zw(z).Get_ConnectionIN(in, kl);
    EXPECT_EQ(in, -1);
    EXPECT_EQ(kl, 2); // the terminal number is kept
    EXPECT_FALSE(zw(z).DisconnectOUT(board));
    EXPECT_TRUE(zw(z).DisconnectOUT(b2));
}

TEST_F(ZweigTest, VerschaltungUndNotwendigeLeiter)
{
    // notwendig: loaded conductors; adern: cores of the cable, the protective core (PE or PEN)
    // added to them (L N PE 3, L1 L2 L3 N PE 5, L1 L2 L3 PE 4, L1 L2 L3 PEN 4, L PEN 2).
    struct Fall { short pen; LeiterFlags l; short anzahl; bool dreh; bool pe; short notwendig; short adern; };
    const Fall faelle[] = {
        {1, {false, true, false, false}, 1, false, true, -1, -1},
        {0, {false, true, false, false}, 1, false, true, 2, 3},
        {2, {false, true, true, true}, 3, true, false, 3, 4},
        {2, {false, false, true, false}, 1, false, false, 1, 2},
        {0, {false, false, false, false}, 0, false, true, -1, -1},
        {2, {false, false, false, false}, 0, false, false, -1, -1},
        {1, {false, true, false, true}, 2, false, true, 2, 3},
        {1, {false, true, true, true}, 3, true, true, 3, 4},
        {0, {false, true, true, true}, 3, true, true, 4, 5},
        {3, {false, true, true, true}, 3, true, false, -1, -1},
    };
    clsZweig b;
    for (const Fall &f : faelle) {
        EXPECT_TRUE(b.Set_Verschaltung(f.pen, f.l, 1));
        EXPECT_EQ(b.Get_AnzahlLeiter(), f.anzahl);
        EXPECT_EQ(b.Get_Drehstrom(), f.dreh);
        EXPECT_EQ(b.hasPELeiter(), f.pe);
        EXPECT_EQ(b.GetLeiterNotwendig(), f.notwendig) << "PEN " << f.pen << " Phasen " << f.anzahl;
        EXPECT_EQ(b.GetAdernNotwendig(), f.adern) << "PEN " << f.pen << " Phasen " << f.anzahl;
        short pen = 9;
        LeiterFlags l{true, false, false, false};
        EXPECT_TRUE(b.Get_Verschaltung(pen, l, 1));
        EXPECT_EQ(pen, f.pen);
        EXPECT_EQ(l[1], f.l[1]);
        EXPECT_EQ(l[3], f.l[3]);
        EXPECT_TRUE(l[0]); // element 0 of the caller's array is not touched
    }
    short pen = 9;
    LeiterFlags l{};
    EXPECT_FALSE(b.Set_Verschaltung(0, {false, true, true, true}, 2));
    EXPECT_FALSE(b.Get_Verschaltung(pen, l, 2));
    EXPECT_EQ(pen, 9);
}

TEST_F(ZweigTest, TrefferTestZeileGeschlossenSpalteHalboffen)
{
    const qint32 z = ZweigAmAbgang(1, {KlassenID::Klemme, KlassenID::Schalter});
    clsZweig &b = zw(z);
    b.Set_ZweigObjects(std::vector<qint32>(3, -1)); // three empty slots
    for (qint32 i = 1; i <= 3; ++i)
        b.Set_Position(60.0f * i, 120, i);
    b.Set_Position(999, 999, 4); // no such slot: ignored
    float x = -1, y = -1;
    qint32 slot = 4;
    b.Get_Position(x, y, slot);
    EXPECT_EQ(x, -1); // untouched
    slot = 2;
    b.Get_Position(x, y, slot);
    EXPECT_EQ(x, 120);
    EXPECT_EQ(y, 120);
    struct Fall { float x, y; bool treffer; qint32 slot; };
    const Fall faelle[] = {
        {60, 120, true, 1},   {119.9f, 150, true, 1}, {120, 150, true, 2}, // x + c hits the next slot
        {150, 180, true, 2},  // lower edge of the row still hits
        {150, 180.5f, false, 0}, {150, 119, false, 0}, {239.9f, 120, true, 3}, {240, 120, false, 0},
        {59, 130, false, 0},
    };
    for (const Fall &f : faelle) {
        qint32 z2 = 0;
        EXPECT_EQ(b.IsGridPosition(f.x, f.y, z2), f.treffer) << f.x << "," << f.y;
        if (f.treffer)
            EXPECT_EQ(z2, f.slot);
        else
            EXPECT_EQ(z2, 0); // untouched
    }
    // Only six diagram columns: a longer list has no position for slot 7.
    b.Set_ZweigObjects(std::vector<qint32>(7, -1));
    EXPECT_THROW(b.Set_Position(0, 0, 7), kxp::KxpFehler);
}

TEST_F(ZweigTest, FehlerstatusSammeltDieTexteVonHintenNachVorn)
{
    std::vector<qint32> g;
    const qint32 z = ZweigAmAbgang(1, {KlassenID::Klemme, KlassenID::Leitung, KlassenID::Schalter}, &g);
    const qint32 b2 = Neu(KlassenID::Verteilung);
    ASSERT_TRUE(n().Connect(z, b2, 1));
    n().GetObjectByID(g[0], false)->Status(5);
    n().GetObjectByID(g[2], false)->Status(16);
    zw(z).Status(3);
    kxpgrid::SetzeStatusAktuell(1);
    EXPECT_EQ(zw(z).Fehlerstatus(), "nicht geprüft");
    kxpgrid::SetzeStatusAktuell(2);
    const QString erwartet = kxp::StatusText2Zeilig(3) + "\r\n" + kxp::StatusText2Zeilig(16) + "\r\n" +
                             kxp::StatusText2Zeilig(5);
    EXPECT_EQ(zw(z).Fehlerstatus(), erwartet);
    // The board's text is appended as well; a device with the branch's own code adds it again
    // only when the gathered text does not occur in it.
    n().GetObjectByID(b2, false)->Status(4);
    EXPECT_EQ(zw(z).Fehlerstatus(), erwartet + "\r\n" + kxp::StatusText2Zeilig(4));
    for (qint32 id : g)
        n().GetObjectByID(id, false)->Status(0);
    n().GetObjectByID(b2, false)->Status(0);
    zw(z).Status(0);
    EXPECT_EQ(zw(z).Fehlerstatus(), "Ok");
    n().GetObjectByID(g[1], false)->Status(7);
    EXPECT_EQ(zw(z).Fehlerstatus(), kxp::StatusText2Zeilig(7));
    // A cable that passed the overload check on its fixed loads (status -5) says so: alone in place
    // of "Ok", or as a further line after the texts of the faults.
    n().GetObjectByID(g[1], false)->Status(-5);
    EXPECT_EQ(zw(z).Fehlerstatus(), "ok (Verbraucher-Prüfung)");
    n().GetObjectByID(g[2], false)->Status(16);
    n().GetObjectByID(b2, false)->Status(4);
    EXPECT_EQ(zw(z).Fehlerstatus(),
              kxp::StatusText2Zeilig(16) + "\r\n" + kxp::StatusText2Zeilig(4) + "\r\nok (Verbraucher-Prüfung)");
    kxpgrid::SetzeStatusAktuell(0);
}

TEST_F(ZweigTest, StroemeUndGroessterLeiterstrom)
{
    clsZweig b;
    EXPECT_EQ(b.ILast_Max(), 0);
    b.Set_I(0, 100, 100); // the neutral does not count
    b.Set_I(1, 3, 4);
    b.Set_I(2, -6, 8);
    b.Set_I(3, 0, -7);
    EXPECT_DOUBLE_EQ(b.ILast_Max(), 10);
    double re = 0, im = 0;
    b.Get_I(2, re, im);
    EXPECT_EQ(re, -6);
    EXPECT_EQ(im, 8);
    EXPECT_THROW(b.Set_I(4, 1, 1), kxp::KxpFehler);
    EXPECT_THROW(b.Get_I(-1, re, im), kxp::KxpFehler);
}

TEST_F(ZweigTest, CopyParamKopiertNurStatusAnzahlUndKennzeichen)
{
    const qint32 a = ZweigAmAbgang(1, {KlassenID::Klemme});
    const qint32 b = Neu(KlassenID::Zweig);
    zw(a).Status(4);
    zw(a).BMK(QStringLiteral("+A0-#1"));
    zw(a).Name(QStringLiteral("Quelle"));
    zw(b).Name(QStringLiteral("Ziel"));
    zw(b).CopyParam(zw(a));
    EXPECT_EQ(zw(b).Status(), 4);
    EXPECT_EQ(zw(b).nObjects, 1);
    EXPECT_EQ(zw(b).BMK(), "+A0-#1");
    EXPECT_EQ(zw(b).Name(), "Ziel");
    std::vector<qint32> ids;
    zw(b).Get_ZweigObjects(ids);
    EXPECT_EQ(ids, std::vector<qint32>(6, -1));
    qint32 in = 0, kl = 0;
    zw(b).Get_ConnectionIN(in, kl);
    EXPECT_EQ(in, -1);
}

TEST_F(ZweigTest, SymboleLinieUndLeiter)
{
    const qint32 z = ZweigAmAbgang(1, {});
    clsZweig &b = zw(z);
    // Diagram: one horizontal line, colour by selection and status.
    struct Farbe { bool sel; short status; qint32 farbe; };
    const Farbe farben[] = {{false, 0, 0}, {false, -1, kxp::FarbeGrau()}, {false, 2, kxp::FarbeRot()},
                            {true, 2, kxp::FarbeBlau()}, {false, -5, 0}};
    for (const Farbe &f : farben) {
        b.blnSelected = f.sel;
        b.intStatus = f.status;
        b.Pic(0);
        ASSERT_EQ(VonArt(b.Metafile(), Art::Linie).size(), 1u);
        EXPECT_TRUE(HatLinie(b.Metafile(), {0, 50}, {100, 50}));
        EXPECT_EQ(VonArt(b.Metafile(), Art::Stift).back()->farbe, f.farbe);
    }
    b.blnSelected = false;
    b.intStatus = 0;
    QImage bild = Rendern(b.Metafile(), {60, 60}, QStringLiteral("zweig_netz.png"));
    EXPECT_GT(DunklePixel(bild), 60);

    // Circuit diagram: L1..L3 and the neutral for PEN 0 or 2; not for PEN 1.
    n().SetDrawParam_SLP(0, 0, 2000, 1000, true);
    QImage slp(250, 100, QImage::Format_ARGB32);
    slp.fill(Qt::white);
    {
        QPainter p(&slp);
        EXPECT_TRUE(b.DrawMetafile_SLPBuffer(0, 0, 1, p, 250, 100));
    }
    slp.save(KXP_AUSGABE("zweig_stromlauf.png"));
    EXPECT_EQ(LinienVonOben(b.MetafileSLP()), (std::vector<int>{20, 40, 60, 80}));
    b.Set_Verschaltung(1, {false, false, true, false}, 1);
    QPainter p(&slp);
    b.DrawMetafile_SLPBuffer(0, 0, 1, p, 250, 100);
    EXPECT_EQ(LinienVonOben(b.MetafileSLP()), (std::vector<int>{40}));
    // Outside the window nothing is drawn.
    EXPECT_FALSE(b.DrawMetafile_SLPBuffer(40, 40, 1, p, 250, 100));
}

TEST_F(ZweigTest, DrawMetafileInDieZelleOderInDenRahmen)
{
    const qint32 z = ZweigAmAbgang(1, {});
    QImage bild(400, 300, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        // Without a size: one cell of RectL at the position less the drawing origin (0, 0 here).
        zw(z).DrawMetafile(0, p, 120, 60);
    }
    // The line runs through the middle of the cell (120..180, 60..120).
    EXPECT_NE(bild.pixelColor(150, 90), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(150, 130), QColor(Qt::white));
    EXPECT_EQ(bild.pixelColor(100, 90), QColor(Qt::white));
    QImage pb(200, 40, QImage::Format_ARGB32);
    pb.fill(Qt::white);
    {
        QPainter p(&pb);
        zw(z).DrawMetafile(0, p, 0, 0, 200, 40); // a picture box's size fills it
    }
    EXPECT_NE(pb.pixelColor(5, 20), QColor(Qt::white));
    EXPECT_NE(pb.pixelColor(195, 20), QColor(Qt::white));
    pb.save(KXP_AUSGABE("zweig_bildfeld.png"));
}
