#include "ZweigFixture.h"
#include "clsLeitung.h"
#include "modVTGlobal.h"

using namespace zweigtest;

TEST_F(ZweigTest, NeueLeitungUndFesteAufbauwerte)
{
    clsLeitung l;
    EXPECT_EQ(l.ClassID(), 2);
    EXPECT_EQ(l.BMK_KeyArt(), "W");
    EXPECT_EQ(l.Name(), "Leitung");
    l.Name(QStringLiteral("  "));
    EXPECT_EQ(l.Name(), "Leitung");
    l.Name(QStringLiteral(" W1 "));
    EXPECT_EQ(l.Name(), " W1 ");
    QString bauart = "x";
    double q = 0, len = -1;
    qint32 anzahl = 0;
    l.Get_Leitungtyp(bauart, q, len, anzahl);
    EXPECT_EQ(bauart, "");
    EXPECT_EQ(q, 2.5);
    EXPECT_EQ(len, 0);
    EXPECT_EQ(anzahl, 1);
    QString verlege = "x";
    qint32 temp = 0, kreise = 0, anordnung = 0;
    double strom = 0;
    EXPECT_TRUE(l.Get_Parameter2(verlege, temp, kreise, anordnung, strom));
    // A new cable's temperature is its installation method's reference temperature, taken when
    // its data are chosen.
    EXPECT_EQ(temp, clsLeitung::kTempUmgBezug);
    EXPECT_EQ(kreise, 1);
    EXPECT_EQ(anordnung, 1);
    EXPECT_EQ(strom, -1);
    l.PLE(4);
    EXPECT_EQ(l.PLE(), 1.0f);
    l.VAPReiheneinbau(true);
    EXPECT_FALSE(l.VAPReiheneinbau());
    l.Set_VAPHoeheBreite(300, 200);
    double h = 0, b = 0;
    l.Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(h, 1);
    EXPECT_EQ(b, 1);
    l.Set_VAPPosition(5, 6);
    l.Get_VAPPosition(h, b);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(b, 0);
    QImage bild(10, 10, QImage::Format_ARGB32);
    QPainter p(&bild);
    EXPECT_THROW(l.DrawMetafile_VAP(p, 1, 1, 0, 0), kxp::KxpFehler); // no layout symbol
    l.VerteilerplanID(5);
    l.VAPReferenz(9);
    l.VerteilerplanID(5);
    EXPECT_EQ(l.VAPReferenz(), 9);
    l.VerteilerplanID(0);
    EXPECT_EQ(l.VAPReferenz(), -1);
    qint32 pos = 0, richtung = 0;
    l.Set_ConfigSLP(3, 5, 0);
    l.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(pos, 3);
    EXPECT_EQ(richtung, 1);
    l.Set_ConfigSLP(3, -1, 0);
    l.Get_ConfigSLP(pos, richtung, 0);
    EXPECT_EQ(richtung, -1);
}

TEST_F(ZweigTest, LeitungNullsystemGleichMitsystem)
{
    clsLeitung l;
    EXPECT_TRUE(l.Set_Parameter(0.1, 0.02, 5, 7));
    double r = 0, x = 0, r0 = 0, x0 = 0;
    EXPECT_TRUE(l.Get_Parameter(r, x, r0, x0));
    EXPECT_EQ(r, 0.1);
    EXPECT_EQ(x, 0.02);
    EXPECT_EQ(r0, 0.1);
    EXPECT_EQ(x0, 0.02);
    // The length alone changes neither the impedances nor the permissible current.
    l.Set_Parameter2(QStringLiteral("C"), 30, 2, 3, 24);
    l.Set_Leitungtyp(QStringLiteral("NYM-J"), 2.5, 40, 1);
    l.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0.1);
    QString v;
    qint32 t = 0, k = 0, a = 0;
    double s = 0;
    l.Get_Parameter2(v, t, k, a, s);
    EXPECT_EQ(v, "C");
    EXPECT_EQ(t, 30);
    EXPECT_EQ(k, 2);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(s, 24);
}

TEST_F(ZweigTest, LeitungsbezeichnungUndQuerschnittText)
{
    struct Fall { QString bauart; double q; QString bez, qText; };
    const Fall faelle[] = {
        {"NYY-J..4", 240, "NYY-J", "240/120"},  {"NYY-J..4", 239.96, "NYY-J", "240/120"},
        {"NYY-J..4", 16, "NYY-J", "16/16"},     {"NYY..", 25, "NYY", "25/16"},
        {"NAYY..x", 400, "NAYY", "400/185"},    {"NYY..", 95, "NYY", "95/50"},
        {"NYY..", 2.5, "NYY", "2,5/2,5"},       {"NYM-J", 2.54, "NYM-J", "2,5"},
        {"NYM-J", 16, "NYM-J", "16"},           {"", 1.5, "", "1,5"},
        {"..", 35, "", "35/16"},
    };
    for (const Fall &f : faelle) {
        clsLeitung l;
        l.Set_Leitungtyp(f.bauart, f.q, 12, 3);
        QString bez, qs;
        double len = 0;
        qint32 n = 0;
        l.Get_LeitungBez(bez, qs, len, n);
        EXPECT_EQ(bez, f.bez) << f.bauart.toStdString() << " " << f.q;
        EXPECT_EQ(qs, f.qText) << f.bauart.toStdString() << " " << f.q;
        EXPECT_EQ(len, 12);
        EXPECT_EQ(n, 3);
    }
}

TEST_F(ZweigTest, LaengeAlsText)
{
    struct Fall { double len; QString text; };
    const Fall faelle[] = {{12, "12 m"}, {12.5, "12,5 m"}, {1500, "1,5 km"}, {0.5, "500 mm"},
                           {0, "0 m"},   {25, "25 m"},     {12.005, "12 m"}, {999.96, "1000,0 m"},
                           {7.25, "7,3 m"}};
    for (const Fall &f : faelle) {
        clsLeitung l;
        l.Set_Leitungtyp(QString(), 2.5, f.len, 1);
        EXPECT_EQ(l.Get_LenAsText(), f.text) << f.len;
    }
}

TEST_F(ZweigTest, LeitungNetzsymbolJeNachLaengeUndArt)
{
    std::vector<qint32> g;
    ZweigAmAbgang(1, {KlassenID::Leitung}, &g);
    auto &l = el<clsLeitung>(g[0]);
    l.Pic(0);
    EXPECT_EQ(VonArt(l.Metafile(), Art::Linie).size(), 1u);
    EXPECT_EQ(Texte(l.Metafile()), QStringList{""}); // length 0: no texts
    Rendern(l.Metafile(), {120, 120}, QStringLiteral("leitung_netz_neu.png"));
    l.Set_Leitungtyp(QStringLiteral("NYY-J..4"), 35, 25, 1);
    l.Pic(0);
    EXPECT_EQ(Texte(l.Metafile()), (QStringList{"25 m", "35/16 mm²"}));
    Rendern(l.Metafile(), {120, 120}, QStringLiteral("leitung_netz_25m.png"));
    l.Set_Leitungtyp(QStringLiteral("NYY-J"), 2.5, 25, 2);
    l.Pic(1);
    EXPECT_EQ(Texte(l.Metafile()), (QStringList{"25 m", "2,5 mm²", "2 x"}));
    EXPECT_EQ(TextBefehl(l.Metafile(), "2 x")->punkte[0], QPoint(0, 7500));
    Rendern(l.Metafile(), {120, 120}, QStringLiteral("leitung_netz_parallel.png"));
    l.Pic(2); // other kinds: no line and no length or cross-section text
    EXPECT_TRUE(VonArt(l.Metafile(), Art::Linie).empty());
    EXPECT_TRUE(Texte(l.Metafile()).isEmpty());
    l.Set_Leitungtyp(QStringLiteral("NYY-J"), 2.5, 0, 2);
    l.PrintMode(true);
    l.Pic(0);
    EXPECT_EQ(VonArt(l.Metafile(), Art::Linie).size(), 1u);
    EXPECT_TRUE(Texte(l.Metafile()).isEmpty()); // the bare line while printing
    l.PrintMode(false);
    l.Pic(0);
    EXPECT_EQ(Texte(l.Metafile()), QStringList{""}); // count not shown without a length
    l.intStatus = 4;
    l.Pic(0);
    EXPECT_EQ(VonArt(l.Metafile(), Art::Stift).back()->farbe, kxp::FarbeRot());
}

TEST_F(ZweigTest, LeitungImAusschnittMitBezeichnung)
{
    TNetz netz2;
    const qint32 id = netz2.AddObject(KlassenID::Leitung, QString(), 0, 0, QString());
    auto *l = dynamic_cast<clsLeitung *>(netz2.GetObjectByID(id, false));
    ASSERT_TRUE(l);
    l->Set_Leitungtyp(QStringLiteral("NYY-J..4"), 240, 120, 1);
    netz2.SetzeIsPrintmodus(true);
    l->Pic(0);
    EXPECT_EQ(Texte(l->Metafile()), (QStringList{"120 m", "240/120 mm²", "NYY-J"}));
    EXPECT_EQ(VonArt(l->Metafile(), Art::Schrift).front()->hoehe, clsMFPic::SchriftHoehe(6));
    Rendern(l->Metafile(), {120, 120}, QStringLiteral("leitung_netz_ausschnitt.png"));
    l->Pic(3); // the designation is drawn for every kind
    EXPECT_EQ(Texte(l->Metafile()), QStringList{"NYY-J"});
}

TEST_F(ZweigTest, LeitungStromlaufsymbol)
{
    std::vector<qint32> g1, g2;
    ZweigAmAbgang(1, {KlassenID::Leitung}, &g1);
    ZweigAmAbgang(2, {KlassenID::Leitung}, &g2);
    n().SetDrawParam_SLP(0, 0, 2000, 1000, true);
    QImage leer(10, 10, QImage::Format_ARGB32);
    QPainter p(&leer);
    auto &l1 = el<clsLeitung>(g1[0]);
    auto &l2 = el<clsLeitung>(g2[0]);
    ASSERT_TRUE(l2.DrawMetafile_SLP(0, p, 250, 100));
    EXPECT_EQ(LinienVonOben(l2.MetafileSLP()), (std::vector<int>{40, 80}));
    EXPECT_EQ(VonArt(l2.MetafileSLP(), Art::Stift).back()->breite, 200);
    l1.Set_Leitungtyp(QStringLiteral("NYY-J"), 10, 35, 2);
    l1.blnSelected = true;
    ASSERT_TRUE(l1.DrawMetafile_SLP(0, p, 250, 100));
    EXPECT_EQ(LinienVonOben(l1.MetafileSLP()), (std::vector<int>{20, 40, 60, 80}));
    EXPECT_EQ(VonArt(l1.MetafileSLP(), Art::Stift).back()->farbe, 0); // selection does not colour it
    EXPECT_EQ(VonArt(l1.MetafileSLP(), Art::Stift).back()->breite, 400);
    EXPECT_EQ(Texte(l1.MetafileSLP()), (QStringList{"35 m", "10 mm²", "2 x", "NYY-J"}));
    EXPECT_EQ(TextBefehl(l1.MetafileSLP(), "10 mm²")->punkte[0], QPoint(9500, 2500));
    // The type stands below the count line, one full line lower, not across it.
    EXPECT_EQ(TextBefehl(l1.MetafileSLP(), "NYY-J")->punkte[0].y() - TextBefehl(l1.MetafileSLP(), "2 x")->punkte[0].y(),
              2000);
    Rendern(l1.MetafileSLP(), {375, 150}, QStringLiteral("leitung_stromlauf.png"));
    l1.Set_Leitungtyp(QStringLiteral("NYY-J"), 10, 35, 1);
    l1.DrawMetafile_SLP(0, p, 250, 100);
    EXPECT_EQ(TextBefehl(l1.MetafileSLP(), "10 mm²")->punkte[0], QPoint(11000, 3500));
    EXPECT_EQ(TextBefehl(l1.MetafileSLP(), "NYY-J")->punkte[0], QPoint(11000, 6000));
    // A cell outside the circuit-diagram window is not drawn.
    l1.Set_PositionSLP(30, 0, 0);
    EXPECT_FALSE(l1.DrawMetafile_SLP(0, p, 250, 100));
}

TEST_F(ZweigTest, LeitungCopyParam)
{
    clsLeitung q, z;
    q.Set_Leitungtyp(QStringLiteral("NYY-J"), 16, 33, 2);
    q.Set_Parameter(0.3, 0.04, 0, 0);
    q.Set_Parameter2(QStringLiteral("E"), 25, 3, 2, 55);
    q.BMK(QStringLiteral("+A0-W5"));
    q.intStatus = 6;
    q.Set_PositionSLP(2, 3, 0);
    q.VerteilerplanID(4);
    q.VAPReferenz(8);
    q.Name(QStringLiteral("Zuleitung"));
    q.ZweigID(77);
    z.CopyParam(q);
    QString b;
    double qs = 0, len = 0;
    qint32 n = 0;
    z.Get_Leitungtyp(b, qs, len, n);
    EXPECT_EQ(b, "NYY-J");
    EXPECT_EQ(qs, 16);
    EXPECT_EQ(len, 33);
    EXPECT_EQ(n, 2);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    z.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0.3);
    EXPECT_EQ(x0, 0.04);
    QString v;
    qint32 t = 0, k = 0, a = 0;
    double s = 0;
    z.Get_Parameter2(v, t, k, a, s);
    EXPECT_EQ(s, 55);
    EXPECT_EQ(z.BMK(), "+A0-W5");
    EXPECT_EQ(z.intStatus, 6);
    EXPECT_EQ(z.VerteilerplanID(), 4);
    EXPECT_EQ(z.VAPReferenz(), 8);
    EXPECT_EQ(z.Name(), "Leitung");
    EXPECT_EQ(z.ZweigID(), -1);
}

TEST_F(ZweigTest, LeitungZeileSpeichernUndLaden)
{
    ProjektDB db;
    clsLeitung l;
    l.ID(12);
    l.Set_Leitungtyp(QStringLiteral("NYY-J..4"), 35, 48.5, 2);
    l.Set_Parameter(0.0125, 0.0031, 9, 9);
    l.Set_Parameter2(QStringLiteral("B2"), 30, 4, 2, 101.5);
    qint32 fall = 3;
    ASSERT_TRUE(l.Save(db.cnn, fall));
    auto rs = kxp::Recordset::Lies(db.cnn, QStringLiteral("SELECT * FROM Leitung"), {});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Feld("VorAvevID").toInt(), 3);
    EXPECT_EQ(rs->Feld("ObjektID").toInt(), 12);
    EXPECT_EQ(rs->Feld("r0").toDouble(), 0.0125);
    EXPECT_EQ(rs->Feld("x0").toDouble(), 0.0031);
    EXPECT_EQ(rs->Feld("Phasen").toInt(), 1);

    clsLeitung geladen;
    geladen.ID(12);
    ASSERT_TRUE(geladen.Load(db.cnn, fall));
    QString b;
    double q = 0, len = 0;
    qint32 n = 0;
    geladen.Get_Leitungtyp(b, q, len, n);
    EXPECT_EQ(b, "NYY-J..4");
    EXPECT_EQ(q, 35);
    EXPECT_EQ(len, 48.5);
    EXPECT_EQ(n, 2);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    geladen.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0.0125);
    EXPECT_EQ(x, 0.0031);
    QString v;
    qint32 t = 0, k = 0, a = 0;
    double s = 0;
    geladen.Get_Parameter2(v, t, k, a, s);
    EXPECT_EQ(v, "B2");
    EXPECT_EQ(t, 30);
    EXPECT_EQ(k, 4);
    EXPECT_EQ(a, 2);
    EXPECT_EQ(s, 101.5);
    EXPECT_EQ(geladen.Phasen(), 1);
    clsLeitung fremd;
    fremd.ID(13);
    fremd.Set_Leitungtyp(QStringLiteral("bleibt"), 4, 4, 4);
    EXPECT_FALSE(fremd.Load(db.cnn, fall));
    fremd.Get_Leitungtyp(b, q, len, n);
    EXPECT_EQ(b, "bleibt");
}

TEST_F(ZweigTest, LeitungLadenMitNullUndAbweichendemNullsystem)
{
    ProjektDB db;
    ASSERT_TRUE(kxp::SqlAusfuehren(db.cnn,
                                   QStringLiteral("INSERT INTO Leitung (VorAvevID, ObjektID, r, X, r0, x0, Phasen, "
                                                  "AnordnungID, TempUmgID) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {1, 5, 0.2, 0.08, 0.9, 0.7, 3, 2.5, 3.5}));
    clsLeitung l;
    l.ID(5);
    qint32 fall = 1;
    ASSERT_TRUE(l.Load(db.cnn, fall));
    double r = 0, x = 0, r0 = 0, x0 = 0;
    l.Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r0, 0.2);
    EXPECT_EQ(x0, 0.08);
    QString b = "x", v = "x";
    double q = -1, len = -1, s = 0;
    qint32 n = 0, t = 0, k = 0, a = 0;
    l.Get_Leitungtyp(b, q, len, n);
    l.Get_Parameter2(v, t, k, a, s);
    EXPECT_EQ(b, "");
    EXPECT_EQ(q, 0); // Null: 0, not the 2.5 of a new cable
    EXPECT_EQ(len, 0);
    EXPECT_EQ(n, 1);
    EXPECT_EQ(v, "");
    EXPECT_EQ(k, 1);
    EXPECT_EQ(a, 2); // whole numbers round halves to even
    EXPECT_EQ(t, 4);
    EXPECT_EQ(s, -1); // not determined
    EXPECT_EQ(l.Phasen(), 3);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(ZweigTest, GeraetesymbolNurAufDemZeichenblatt)
{
    std::vector<qint32> g;
    ZweigAmAbgang(1, {KlassenID::Leitung}, &g);
    auto &l = el<clsLeitung>(g[0]);
    QImage bild(1700, 1300, QImage::Format_ARGB32);
    struct Fall { float x, y; bool gezeichnet; };
    // The cell is drawn when it touches the 1600 x 1200 sheet (edges included).
    const Fall faelle[] = {{120, 60, true}, {1600, 600, true}, {1601, 600, false}, {-50, 0, true},
                           {-61, 0, false}, {0, 1201, false}};
    for (const Fall &f : faelle) {
        bild.fill(Qt::white);
        {
            QPainter p(&bild);
            l.DrawMetafile(0, p, f.x, f.y);
        }
        const QRect zelle = QRect(int(f.x), int(f.y), 60, 60).intersected(bild.rect());
        int dunkel = 0;
        for (int y = zelle.top(); y <= zelle.bottom(); ++y)
            for (int x = zelle.left(); x <= zelle.right(); ++x)
                dunkel += bild.pixelColor(x, y) != QColor(Qt::white);
        EXPECT_EQ(dunkel > 0, f.gezeichnet) << f.x << "," << f.y;
    }
    // With a picture box's size the symbol fills that rectangle whatever the position.
    QImage pb(60, 60, QImage::Format_ARGB32);
    pb.fill(Qt::white);
    {
        QPainter p(&pb);
        l.DrawMetafile(0, p, 0, 0, 60, 60);
    }
    EXPECT_NE(pb.pixelColor(30, 30), QColor(Qt::white));
    const QImage pic = l.Pic(0);
    EXPECT_EQ(pic.size(), QSize(60, 60));
    EXPECT_NE(pic.pixelColor(30, 30), QColor(Qt::white));
}
