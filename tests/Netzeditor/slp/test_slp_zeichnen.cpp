// Circuit diagram drawing: symbols in their cells, the PE bar and its connection, the blue labels
// of the feed and the outgoing columns, the dashed page grid, and nothing outside the draw window.
#include "SlpFixture.h"
#include "modRunden.h"

#include <QPainter>

using namespace slptest;

class SlpZeichnen : public SlpTest {
protected:
    kxp::MemDC flaeche;

    void TearDown() override
    {
        if (netz)
            plan().TempDrawDc(kxp::MemDC{});
        kxp::gdiReleaseMemDC(flaeche);
        SlpTest::TearDown();
    }
    // Draws the diagram on screen at the zoom into a picture of w x h, scrolled by (xl, yt).
    QImage Bild(float zoom, int w = 1600, int h = 1000, int xl = 0, int yt = 0)
    {
        kxp::gdiReleaseMemDC(flaeche);
        EXPECT_TRUE(kxp::gdiCreateMemDC(w, h, flaeche));
        plan().TempDrawDc(flaeche);
        plan().ZoomFaktor(zoom);
        n().SetDrawParam_SLP(xl, yt, w, h, true);
        QImage pb(w, h, QImage::Format_ARGB32);
        pb.fill(Qt::black);
        EXPECT_TRUE(plan().SLP_Draw(&pb, nullptr));
        return pb;
    }
    // The same drawing into a recording.
    std::unique_ptr<clsNetzBildAufzeichnung> Aufzeichnung(float zoom, int w = 1600, int h = 1000, int xl = 0,
                                                          int yt = 0)
    {
        auto rec = std::make_unique<clsNetzBildAufzeichnung>(w, h);
        QImage bild(w, h, QImage::Format_ARGB32_Premultiplied);
        {
            QPainter dc(rec.get());
            plan().TempDrawDc(kxp::MemDC{&bild, &dc});
            plan().ZoomFaktor(zoom);
            n().SetDrawParam_SLP(xl, yt, w, h, true);
            QImage pb(w, h, QImage::Format_ARGB32);
            EXPECT_TRUE(plan().SLP_Draw(&pb, nullptr));
            plan().TempDrawDc(kxp::MemDC{});
        }
        return rec;
    }
    static QRectF Geraet(const clsNetzBildAufzeichnung &rec, const clsNetzBildAufzeichnung::Befehl &b)
    {
        const auto &z = rec.Zustaende()[size_t(b.zustand)];
        if (b.art == clsNetzBildAufzeichnung::Befehl::Art::Text)
            return z.transform.map(QRectF(b.punkt, QSizeF(1, 1))).boundingRect();
        return z.transform.map(b.pfad).boundingRect();
    }
    // Colour of the text command with the given text (invalid when none).
    static QColor TextFarbe(const clsNetzBildAufzeichnung &rec, const QString &text)
    {
        for (const auto &b : rec.Befehle())
            if (b.art == clsNetzBildAufzeichnung::Befehl::Art::Text && b.text == text)
                return rec.Zustaende()[size_t(b.zustand)].stift.color();
        return {};
    }
    // True when a horizontal black line lies at device height y.
    static bool WaagerechteLinie(const clsNetzBildAufzeichnung &rec, double y)
    {
        for (const auto &b : rec.Befehle()) {
            if (b.art != clsNetzBildAufzeichnung::Befehl::Art::Pfad)
                continue;
            const QRectF r = Geraet(rec, b);
            const auto &z = rec.Zustaende()[size_t(b.zustand)];
            if (std::abs(r.top() - y) < 1.5 && std::abs(r.bottom() - y) < 1.5 && r.width() > 10 &&
                z.stift.color() == QColor(0, 0, 0))
                return true;
        }
        return false;
    }
    void Speichere(const QImage &bild, const QString &name)
    {
        EXPECT_TRUE(bild.save(SlpAusgabe() + QStringLiteral("/") + name + QStringLiteral(".png")));
    }

    // Fixture 1: root board with one load on its only outgoing.
    qint32 EineLast()
    {
        Mitglied(2);
        el(2).Name(QStringLiteral("UV1"));
        const qint32 l = Last(2, 1, QStringLiteral("Herd"));
        Mitglied(l);
        return l;
    }
};

TEST_F(SlpZeichnen, BoardWithOneLoadShowsFeedLabelPEBarAndTheLoad)
{
    const qint32 l = EineLast();
    Oeffne();
    for (float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        const QImage bild = Bild(zoom);
        Speichere(bild, QStringLiteral("eine_last_%1").arg(int(zoom * 100)));
        const auto rec = Aufzeichnung(zoom);
        const QStringList texte = rec->Texte();
        EXPECT_TRUE(texte.contains(QStringLiteral("PE")));
        EXPECT_EQ(TextFarbe(*rec, QStringLiteral("PE")), QColor(0, 0, 0));
        EXPECT_EQ(TextFarbe(*rec, QStringLiteral("Netzeinspeisung")), QColor(0, 0, 255));
        // The load's own outgoing is no leaving column: no label of its name.
        const int Hi = kxp::CLng(60 * zoom), Wi = kxp::CLng(150 * zoom);
        const int yPE = int(plan().SLP_PEZeile()) * Hi + 20;
        EXPECT_TRUE(WaagerechteLinie(*rec, yPE));
        // Pixel probes: the PE bar is black, the page is white.
        EXPECT_EQ(bild.pixelColor(Wi + Wi / 2, yPE), QColor(0, 0, 0));
        EXPECT_EQ(bild.pixelColor(bild.width() - 3, bild.height() - 3), QColor(255, 255, 255));
        EXPECT_EQ(P(l), QPointF(1, 2));
        // The grey board name: where it shows, the same drawing without a name is blank, so no
        // busbar line or stub runs through it.
        el(2).Name(QString());
        const QImage ohne = Bild(zoom);
        el(2).Name(QStringLiteral("UV1"));
        QRect name;
        for (int y = 0; y < bild.height(); ++y)
            for (int x = 0; x < bild.width(); ++x)
                if (bild.pixel(x, y) != ohne.pixel(x, y))
                    name |= QRect(x, y, 1, 1);
        ASSERT_FALSE(name.isEmpty());
        int belegt = 0;
        for (int y = name.top(); y <= name.bottom(); ++y)
            for (int x = name.left(); x <= name.right(); ++x)
                belegt += ohne.pixel(x, y) != qRgb(255, 255, 255);
        EXPECT_EQ(belegt, 0) << "name at " << name.x() << "," << name.y() << " " << name.width() << "x"
                             << name.height();
    }
}

TEST_F(SlpZeichnen, OutgoingColumnsCarryTwoLineBlueLabelsWithTheirCable)
{
    const std::vector<qint32> z = DreiAbgaenge();
    // Column 1 gets a cable with three parallel runs, column 2 a cable of no length.
    el<clsZweig>(z[0]).Set_ZweigObjects({Geraete(z[0])[0], Geraete(z[0])[1], Neu(KlassenID::Leitung)});
    const qint32 k1 = Geraete(z[0])[2];
    Mitglied(k1);
    Kabel(k1, 25, 3, QStringLiteral("NYY-J"), 16);
    el<clsZweig>(z[1]).Set_ZweigObjects({Geraete(z[1])[0], Geraete(z[1])[1], Neu(KlassenID::Leitung)});
    Mitglied(Geraete(z[1])[2]);
    Kabel(Geraete(z[1])[2], 0);
    Oeffne();
    Speichere(Bild(1.0f), QStringLiteral("drei_abgaenge_100"));
    Speichere(Bild(0.5f), QStringLiteral("drei_abgaenge_50"));
    const auto rec = Aufzeichnung(1.0f);
    const QStringList texte = rec->Texte();
    // The two lines of a label: the board it leads to, then the cable; a cable of no length is
    // not mentioned.
    for (const char *t : {"UV2", "NYY-J 16 mm² (3 x)", "UV3", "UV4"})
        EXPECT_EQ(TextFarbe(*rec, QString::fromUtf8(t)), QColor(0, 0, 255)) << t << texte.join('|').toStdString();
    EXPECT_EQ(texte.filter(QStringLiteral("NYM-J")), QStringList());
    EXPECT_EQ(TextFarbe(*rec, QStringLiteral("Netzeinspeisung")), QColor(0, 0, 255));
    // The page grid: grey dashed lines.
    bool gitter = false;
    for (const auto &b : rec->Befehle()) {
        const auto &st = rec->Zustaende()[size_t(b.zustand)].stift;
        gitter = gitter || (st.color() == QColor(180, 180, 180) && st.style() == Qt::DashLine);
    }
    EXPECT_TRUE(gitter);
}

// S's outgoing 2 turned upward runs towards the root R (row 1): its column ends one row below R
// with its label (row 2), and S moves down by one row with its subtree (device row 3, S row 4).
TEST_F(SlpZeichnen, UpwardOutgoingOfASubBoardIsLabelledBelowTheRootAndNothingLeavesTheDrawWindow)
{
    const RS rs = RundS();
    el(rs.zweig).Name(QStringLiteral("Z1"));
    el(rs.s).Name(QStringLiteral("S"));
    Abgaenge(rs.s, 2);
    const qint32 z2 = PlanZweig(rs.s, 2, {KlassenID::Leitungsschutzschalter});
    Unterverteilung(z2, QStringLiteral("Kueche"));
    ASSERT_TRUE(plan().SLP_Init());
    ASSERT_TRUE(plan().SLP_AutoPositionierung());
    ASSERT_TRUE(plan().SLP_AbgangSpiegeln(rs.s, 2));
    Speichere(Bild(1.0f), QStringLiteral("rs_oben_100"));
    Speichere(Bild(0.5f), QStringLiteral("rs_oben_50"));
    const auto rec = Aufzeichnung(1.0f);
    EXPECT_EQ(P(2, 0).y(), 1);
    EXPECT_EQ(P(rs.s, 0).y(), 4);
    EXPECT_EQ(P(Geraete(z2)[0]).y(), 3);
    // The upward column's label stands in row 2 (y 120 to 180), below R's row.
    int gefunden = 0;
    for (const auto &b : rec->Befehle()) {
        if (b.art == clsNetzBildAufzeichnung::Befehl::Art::Text && b.text.startsWith(QStringLiteral("Kueche"))) {
            ++gefunden;
            EXPECT_GE(Geraet(*rec, b).top(), 120);
            EXPECT_LT(Geraet(*rec, b).top(), 180);
        }
    }
    EXPECT_EQ(gefunden, 1);
    EXPECT_EQ(TextFarbe(*rec, QStringLiteral("Kueche")), QColor(0, 0, 255));

    // A window of one column and two rows, scrolled: symbols stay within one cell of it, texts
    // and lines inside it.
    const int xl = 150, yt = 60, w = 300, h = 180;
    const auto klein = Aufzeichnung(1.0f, w, h, xl, yt);
    ASSERT_FALSE(klein->Befehle().empty());
    for (const auto &b : klein->Befehle()) {
        const QRectF r = Geraet(*klein, b);
        if (r == QRectF(0, 0, w, h))
            continue; // the white page of the surface
        SCOPED_TRACE(b.text.toStdString() + " " + std::to_string(r.left()) + "," + std::to_string(r.top()) + " " +
                     std::to_string(r.right()) + "," + std::to_string(r.bottom()));
        EXPECT_GE(r.left(), -150 - 2);
        EXPECT_LE(r.right(), w + 150 + 2);
        EXPECT_GE(r.top(), -60 - 2);
        EXPECT_LE(r.bottom(), h + 60 + 2);
    }
}

TEST_F(SlpZeichnen, ScreenRulesForPensDotsTextBoxesAndClipping)
{
    Mitglied(2);
    Oeffne();
    struct Fall {
        float zoom;
        qint32 stift2, stift1;
        float punkt3;
    } faelle[] = {{1.0f, 1, 1, 2}, {1.5f, 2, 1, 3}, {0.5f, 1, 1, 1}, {0.2f, 1, 1, 1}};
    for (const Fall &f : faelle) {
        plan().ZoomFaktor(f.zoom);
        EXPECT_EQ(plan().Get_PenWidth(2), f.stift2) << f.zoom;
        EXPECT_EQ(plan().Get_PenWidth(1), f.stift1) << f.zoom;
        EXPECT_EQ(plan().Get_CircleRadius(3), f.punkt3) << f.zoom;
    }
    // The font of zoom 0.2 is raised to 4 px (Round(2.8) = 3).
    const auto rec = Aufzeichnung(0.2f);
    for (const auto &b : rec->Befehle()) {
        if (b.art == clsNetzBildAufzeichnung::Befehl::Art::Text) {
            EXPECT_GE(QFontMetrics(b.schrift).height(), 4);
        }
    }

    n().SetDrawParam_SLP(100, 50, 200, 100, true);
    EXPECT_TRUE(plan().SLP_PointVisible(100, 50));
    EXPECT_TRUE(plan().SLP_PointVisible(300, 150));
    EXPECT_FALSE(plan().SLP_PointVisible(300.5f, 150));
    float a = 0, b = 0, c = 0, d = 0;
    EXPECT_FALSE(plan().SLP_ClipLine(10, 60, 20, 70, a, b, c, d));
    EXPECT_TRUE(plan().SLP_ClipLine(150, 60, 150, 400, a, b, c, d));
    EXPECT_EQ(QRectF(QPointF(a, b), QPointF(c, d)), QRectF(QPointF(150, 60), QPointF(150, 150)));
}

TEST_F(SlpZeichnen, WithoutADrawingSurfaceNothingIsDrawn)
{
    Mitglied(2);
    Oeffne();
    meldungen.Anfragen.clear();
    QImage pb(10, 10, QImage::Format_ARGB32);
    EXPECT_FALSE(plan().SLP_Draw(&pb, nullptr));
    EXPECT_FALSE(plan().SLP_Draw(nullptr, nullptr));
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"));
    EXPECT_EQ(meldungen.Anfragen[1].Text, QStringLiteral("Device-Kontext für das Drucken ist nicht angegeben!"));
    EXPECT_EQ(meldungen.Anfragen[1].Titel, QStringLiteral("kalvex pro [Kritischer Fehler]"));
}
