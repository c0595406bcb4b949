// Symbols of the distribution board and the feed-in: what the recorded pictures hold, and the
// rendered pictures for review (test-output/Netzeditor/*.png).
#include "Fehler.h"
#include "VerteilungFixture.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <set>

using namespace vt;

namespace {

// A recorded line together with the pen colour and style in force when it was recorded.
struct Strich {
    QLine l;
    qint32 farbe;
    qint32 stil;
};

// Recorded coordinates are hundredths of a frame unit, so 10000 becomes 100. The integer division
// cuts towards zero, which drops fractions of a unit before the tests compare.
QPoint Einheiten(const QPoint &p) { return QPoint(p.x() / 100, p.y() / 100); }

// Every line of the picture with the pen it was drawn with, in frame units.
std::vector<Strich> Striche(const clsMFPic &mf)
{
    std::vector<Strich> s;
    qint32 farbe = 0, stil = 0;
    // Commands are replayed in order because a pen stays in force until the next pen command. A
    // line recorded before any pen would be reported with colour 0 and style 0.
    for (const kxp::MFBefehl &b : mf.Befehle()) {
        if (b.art == kxp::MFBefehl::Art::Stift) {
            farbe = b.farbe;
            stil = b.stil;
        } else if (b.art == kxp::MFBefehl::Art::Linie) {
            s.push_back({QLine(Einheiten(b.punkte[0]), Einheiten(b.punkte[1])), farbe, stil});
        }
    }
    return s;
}

// Phase strokes are recognised by their heights alone, running from y = 59 up to y = 41. If the
// symbol's strokes move or are drawn the other way round, they count as busbar lines and both
// kinds of check fail.
bool IstPhasenstrich(const Strich &s) { return s.l.p1().y() == 59 && s.l.p2().y() == 41; }

using Linien = std::set<std::tuple<int, int, int, int>>;

// The busbar, branch-off and arrow lines (everything but the phase strokes).
Linien Schienenlinien(const clsMFPic &mf)
{
    // The set makes the comparison independent of drawing order and of repeated lines. Direction
    // still counts: a line drawn from its other end is a different entry.
    Linien l;
    for (const Strich &s : Striche(mf))
        if (!IstPhasenstrich(s))
            l.insert({s.l.x1(), s.l.y1(), s.l.x2(), s.l.y2()});
    return l;
}

// Keeps the recorded order, since the tests take entry 0 as L1, 1 as L2 and 2 as L3.
std::vector<Strich> Phasenstriche(const clsMFPic &mf)
{
    std::vector<Strich> p;
    for (const Strich &s : Striche(mf))
        if (IstPhasenstrich(s))
            p.push_back(s);
    return p;
}

int Anzahl(const clsMFPic &mf, kxp::MFBefehl::Art art)
{
    const auto &b = mf.Befehle();
    return static_cast<int>(std::count_if(b.begin(), b.end(), [art](const kxp::MFBefehl &x) { return x.art == art; }));
}

// The frame is built from two corner points that both belong to it, so right() and bottom() return
// the second recorded corner exactly.
struct Text {
    QString text;
    QRect rahmen; // frame units
};
std::vector<Text> Texte(const clsMFPic &mf)
{
    std::vector<Text> t;
    for (const kxp::MFBefehl &b : mf.Befehle())
        if (b.art == kxp::MFBefehl::Art::Text)
            t.push_back({b.text, QRect(Einheiten(b.punkte[0]), Einheiten(b.punkte[1]))});
    return t;
}
QStringList Textliste(const clsMFPic &mf)
{
    QStringList l;
    for (const Text &t : Texte(mf))
        l << t.text;
    return l;
}

// Fill colours of the recorded rectangles, in order.
std::vector<qint32> Rechteckfarben(const clsMFPic &mf)
{
    std::vector<qint32> f;
    // -1 stands for "not filled". It applies before the first brush and after a brush whose mode
    // is not 0, so an unfilled rectangle still takes its place in the list.
    qint32 pinsel = -1;
    for (const kxp::MFBefehl &b : mf.Befehle()) {
        if (b.art == kxp::MFBefehl::Art::Pinsel)
            pinsel = b.modus == 0 ? b.farbe : -1;
        else if (b.art == kxp::MFBefehl::Art::Rechteck)
            f.push_back(pinsel);
    }
    return f;
}

// A review sheet: cells of a fixed size on white, each with a caption under it.
class Bogen {
public:
    // The pitch is the cell size plus 20 across and 75 down, with a margin of 20: 8 by 2 cells of
    // 120 give 1140 by 410 pixels. The image is initialised from the parameters because it is
    // declared before b and h, which have no value yet at that point.
    Bogen(int spalten, int zeilen, int zelleB, int zelleH)
        : bild(spalten * (zelleB + 20) + 20, zeilen * (zelleH + 75) + 20, QImage::Format_ARGB32), b(zelleB), h(zelleH)
    {
        bild.fill(Qt::white);
    }
    // With cells of 120 by 120, cell (1, 1) starts at x = 20 + 140 = 160 and y = 20 + 195 = 215.
    QRect Zelle(int s, int z) const { return QRect(20 + s * (b + 20), 20 + z * (h + 75), b, h); }
    void Rahmen(int s, int z, const QString &text)
    {
        // Opens its own painter on the sheet. A QImage takes one active painter at a time, so
        // callers must have closed theirs; that is why they draw inside a nested block.
        QPainter p(&bild);
        p.setPen(QColor(220, 220, 220));
        // With a one-pixel pen drawRect covers one pixel more than the rectangle's width and
        // height, hence the shrinking by one.
        p.drawRect(Zelle(s, z).adjusted(0, 0, -1, -1));
        p.setPen(Qt::darkBlue);
        QFont f = p.font();
        f.setPixelSize(11);
        p.setFont(f);
        // The caption starts well below the cell, which leaves room for text that a symbol puts
        // under its own frame, such as the supply text of the feed-in at y = 105 of 100.
        p.drawText(QRect(Zelle(s, z).left() - 10, Zelle(s, z).bottom() + 44, b + 20, 26), Qt::AlignHCenter | Qt::TextWordWrap,
                   text);
    }
    QImage bild;
    int b, h;
};

// True when the pixel or one of its vertical neighbours is drawn dark (thin lines are smoothed
// over two pixel rows).
bool Dunkel(const QImage &bild, int x, int y)
{
    for (int dy = -1; dy <= 1; ++dy) {
        const QColor c = bild.pixelColor(x, y + dy);
        // A transparent pixel may read as black, so alpha is checked first. All three channels
        // must be below 190: the light grey of 180 still counts when drawn in full, but the blue
        // of a selected element does not.
        if (c.alpha() > 0 && c.red() < 190 && c.green() < 190 && c.blue() < 190)
            return true;
    }
    return false;
}

} // namespace

// ---- network diagram -------------------------------------------------------------------------------

TEST_F(VerteilungTest, SymbolartNachAbgangUndAbgangszahl)
{
    // Expected lines for each symbol kind in a frame of 100 by 100 with the node at (50, 50). The
    // busbar's ends tell the kinds apart: the first output starts it at y = 30, the last one ends
    // it at y = 70, and a single output has both ends. A kind that starts the busbar also has the
    // line coming in from x = 0.
    const Linien mitte{{50, 50, 100, 50}, {50, 0, 50, 100}};
    const Linien letzter{{50, 50, 100, 50}, {50, 0, 50, 70}};
    const Linien schiene{{50, 0, 50, 100}};
    const Linien erster{{0, 50, 100, 50}, {50, 30, 50, 100}};
    const Linien einziger{{0, 50, 100, 50}, {50, 30, 50, 70}};
    struct Fall {
        int abgaenge;
        qint32 klemme;
        const Linien *linien;
        int punkte;
        int striche;
    };
    // Terminal numbers of 0 and below give the bare busbar piece without dot or strokes. A stroke
    // count of -1 marks the row that must throw; its lines and dots are not compared.
    const Fall faelle[] = {
        {3, 1, &erster, 1, 3}, {3, 2, &mitte, 1, 3},    {3, 3, &letzter, 1, 3}, {3, 4, &letzter, 1, -1},
        {3, -1, &schiene, 0, 0}, {3, 0, &schiene, 0, 0}, {1, 1, &einziger, 1, 3},
    };
    const qint32 v = Verteilung(3);
    const qint32 w = Verteilung(1);
    QImage bild(60, 60, QImage::Format_ARGB32);
    QPainter p(&bild);
    for (const Fall &f : faelle) {
        auto &b = el<clsVerteilung>(f.abgaenge == 3 ? v : w);
        if (f.striche < 0) {
            // Beyond the last output the board has no wiring to show.
            EXPECT_THROW(b.DrawMetafile(static_cast<short>(f.klemme), p, 0, 0, 60, 60), kxp::KxpFehler);
            continue;
        }
        b.DrawMetafile(static_cast<short>(f.klemme), p, 0, 0, 60, 60);
        ASSERT_NE(b.Metafile(), nullptr);
        SCOPED_TRACE(testing::Message() << f.abgaenge << " Abgaenge, Klemme " << f.klemme);
        EXPECT_EQ(Schienenlinien(*b.Metafile()), *f.linien);
        EXPECT_EQ(Anzahl(*b.Metafile(), kxp::MFBefehl::Art::Ellipse), f.punkte);
        EXPECT_EQ(static_cast<int>(Phasenstriche(*b.Metafile()).size()), f.striche);
        // The recorded frame is in hundredths, so 10000 is the 100 units used above.
        EXPECT_EQ(b.Metafile()->Rahmen(), QRect(0, 0, 10000, 10000));
    }
}

TEST_F(VerteilungTest, DruckmodusMitPfeilGiltNurFuerDieNaechsteZeichnung)
{
    const qint32 v = Verteilung(3);
    auto &b = el<clsVerteilung>(v);
    QImage bild(60, 60, QImage::Format_ARGB32);
    QPainter p(&bild);

    // The print kind overrides the one that follows from the output: output 1 of three would be
    // kind 3, but kind 2, the bare busbar, is drawn.
    b.PrintMode(true, 2);
    b.Pfeil(true);
    b.DrawMetafile(1, p, 0, 0, 60, 60);
    // On the bare busbar the arrow has its tip at the top edge: a shaft from y = 0 to 15 and two
    // barbs from the tip to x = 46 and 54.
    EXPECT_EQ(Schienenlinien(*b.Metafile()), (Linien{{50, 0, 50, 100}, {50, 0, 50, 15}, {50, 0, 46, 15}, {50, 0, 54, 15}}));
    EXPECT_EQ(Anzahl(*b.Metafile(), kxp::MFBefehl::Art::Ellipse), 0);
    EXPECT_TRUE(Phasenstriche(*b.Metafile()).empty());

    // The same call without a new PrintMode shows that the first drawing used up both the print
    // kind and the arrow.
    b.DrawMetafile(1, p, 0, 0, 60, 60);
    EXPECT_EQ(Schienenlinien(*b.Metafile()), (Linien{{0, 50, 100, 50}, {50, 30, 50, 100}}));
    EXPECT_EQ(Anzahl(*b.Metafile(), kxp::MFBefehl::Art::Ellipse), 1);

    // The arrow on a kind with a node dot sits below the top; without print mode it is dropped.
    b.PrintMode(true, 3);
    b.Pfeil(true);
    b.DrawMetafile(2, p, 0, 0, 60, 60);
    EXPECT_EQ(Schienenlinien(*b.Metafile()),
              (Linien{{0, 50, 100, 50}, {50, 30, 50, 100}, {50, 15, 50, 30}, {50, 15, 46, 30}, {50, 15, 54, 30}}));
    // The print mode was used up by the drawing before, so this request for an arrow has no effect
    // and output 2 comes out as an ordinary middle output.
    b.Pfeil(true);
    b.DrawMetafile(2, p, 0, 0, 60, 60);
    EXPECT_EQ(Schienenlinien(*b.Metafile()), (Linien{{50, 50, 100, 50}, {50, 0, 50, 100}}));

    // A print kind outside 0..4 draws no busbar lines but keeps the dot.
    b.PrintMode(true, 7);
    b.DrawMetafile(2, p, 0, 0, 60, 60);
    EXPECT_TRUE(Schienenlinien(*b.Metafile()).empty());
    EXPECT_EQ(Anzahl(*b.Metafile(), kxp::MFBefehl::Art::Ellipse), 1);
}

TEST_F(VerteilungTest, PhasenstricheUndLinienfarbe)
{
    const qint32 v = Verteilung(2);
    auto &b = el<clsVerteilung>(v);
    const qint32 last = Haenge(v, KlassenID::Verbraucher, 1);
    // The conductor number is the index, so entry 1 is L1 and entry 0 is no phase. This load
    // carries L1 alone.
    el<TLast>(last).L = {false, true, false, false};
    QImage bild(60, 60, QImage::Format_ARGB32);
    QPainter p(&bild);

    struct Fall {
        bool selected;
        short status;
        qint32 farbe;
    };
    // Selection wins over the status: selected with status 3 is blue, not red. Otherwise -1 gives
    // grey and a positive status red, while 0 and other negative values such as -2 stay black.
    const Fall faelle[] = {
        {false, 0, 0},
        {true, 0, kxp::FarbeBlau()},
        {true, 3, kxp::FarbeBlau()},
        {false, -1, kxp::FarbeGrau()},
        {false, 1, kxp::FarbeRot()},
        {false, 20, kxp::FarbeRot()},
        {false, -2, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.selected << " " << f.status);
        b.blnSelected = f.selected;
        b.intStatus = f.status;
        EXPECT_EQ(clsVerteilung::LineColorByStatus(f.selected, f.status), f.farbe);
        b.DrawMetafile(1, p, 0, 0, 60, 60);
        // The status colour applies to the busbar lines; the phase strokes keep their own colours,
        // which are checked after this loop.
        for (const Strich &s : Striche(*b.Metafile()))
            if (!IstPhasenstrich(s))
                EXPECT_EQ(s.farbe, f.farbe);
        const std::vector<Strich> ph = Phasenstriche(*b.Metafile());
        // An ASSERT, because the indexed accesses below would run past the end if strokes were
        // missing. The strokes are 7 units apart, starting at x = 60, 67 and 74.
        ASSERT_EQ(ph.size(), 3u);
        // L1 carried: solid black; L2, L3 not carried: dotted light grey.
        EXPECT_EQ(ph[0].l, QLine(60, 59, 70, 41));
        EXPECT_EQ(std::make_pair(ph[0].farbe, ph[0].stil), std::make_pair(0, 0));
        EXPECT_EQ(ph[1].l, QLine(67, 59, 77, 41));
        EXPECT_EQ(std::make_pair(ph[1].farbe, ph[1].stil), std::make_pair(kxp::FarbeRGB(180, 180, 180), 2));
        EXPECT_EQ(ph[2].l, QLine(74, 59, 84, 41));
        EXPECT_EQ(std::make_pair(ph[2].farbe, ph[2].stil), std::make_pair(kxp::FarbeRGB(180, 180, 180), 2));
    }
}

TEST_F(VerteilungTest, AbgangsnummerNurInDerAusschnittsausgabe)
{
    const qint32 v = Verteilung(2);
    const qint32 w = Verteilung(1);
    QImage bild(60, 60, QImage::Format_ARGB32);
    QPainter p(&bild);
    auto &b = el<clsVerteilung>(v);
    b.DrawMetafile(2, p, 0, 0, 60, 60);
    EXPECT_TRUE(Texte(*b.Metafile()).empty());

    // This switch belongs to the network, not to the board. Unlike the board's PrintMode it is not
    // used up by a drawing, so it also holds for the second board below.
    n().SetzeIsPrintmodus(true);
    b.DrawMetafile(2, p, 0, 0, 60, 60);
    const std::vector<Text> t = Texte(*b.Metafile());
    ASSERT_EQ(t.size(), 1u);
    EXPECT_EQ(t[0].text, QStringLiteral("2"));
    EXPECT_EQ(t[0].rahmen, QRect(QPoint(60, 65), QPoint(99, 99)));
    // A board with a single output gets no number even in this mode.
    el<clsVerteilung>(w).DrawMetafile(1, p, 0, 0, 60, 60);
    EXPECT_TRUE(Texte(*el<clsVerteilung>(w).Metafile()).empty());
}

TEST_F(VerteilungTest, ZeichnungInDieNetzzelleNurAufDemZeichenblatt)
{
    const qint32 v = Verteilung(1);
    auto &b = el<clsVerteilung>(v);
    QImage bild(400, 400, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        // The block ends the painter before the pixels are read.
        QPainter p(&bild);
        b.DrawMetafile(1, p, 60, 120);
    }
    // The node dot in the middle of the cell (60, 120, 60, 60); nothing outside the cell.
    EXPECT_TRUE(Dunkel(bild, 90, 150));
    // The cell covers x = 60 to 119 and y = 120 to 179, so x = 30 lies left of it and y = 200
    // below it.
    EXPECT_FALSE(Dunkel(bild, 30, 150));
    EXPECT_FALSE(Dunkel(bild, 90, 200));

    // Off the drawing sheet: nothing is played, but the print mode is used up all the same.
    bild.fill(Qt::white);
    b.PrintMode(true, 2);
    {
        QPainter p(&bild);
        b.DrawMetafile(1, p, 1700, 120);
        b.DrawMetafile(1, p, 60, 120);
    }
    EXPECT_TRUE(Dunkel(bild, 90, 150));
    // The dot is what proves the point: print kind 2 has none, so a mode still pending from the
    // first call would give 0 here. The dark pixel alone would not tell, since the bare busbar
    // passes through the same place.
    EXPECT_EQ(Anzahl(*b.Metafile(), kxp::MFBefehl::Art::Ellipse), 1);
    QImage klein = b.Pic(0);
    EXPECT_EQ(klein.size(), QSize(60, 60));
    EXPECT_TRUE(Dunkel(klein, 30, 30));
}

TEST_F(VerteilungTest, NetzplanSymboleAlsBild)
{
    // A board of four outputs as the diagram shows it, then every kind and variant side by side.
    Bogen bogen(8, 2, 120, 120);
    // Output 3 stays unconnected, so the column also shows an output without a load or branch.
    const qint32 v = Verteilung(4);
    auto &b = el<clsVerteilung>(v);
    const qint32 l1 = Haenge(v, KlassenID::Verbraucher, 1);
    el<TLast>(l1).L = {false, true, false, false};
    const qint32 l2 = Haenge(v, KlassenID::Verbraucher, 2);
    el<TLast>(l2).L = {false, false, true, true};
    Haenge(v, KlassenID::Zweig, 4);
    {
        // The board's column as the diagram lays it out in cells of 60 pixels: outputs 1 and 2, a
        // busbar piece, outputs 3 and 4 (kinds 3, 0, 2, 0, 1).
        QImage spalte(180, 340, QImage::Format_ARGB32);
        spalte.fill(Qt::white);
        QPainter p(&spalte);
        // Each pair is a terminal number and its row. The -1 asks for the bare busbar piece that
        // joins outputs 2 and 3, and each row starts at y = 20 + 60 * row.
        const std::pair<short, int> folge[] = {{1, 0}, {2, 1}, {-1, 2}, {3, 3}, {4, 4}};
        for (const auto &[k, zeile] : folge)
            b.DrawMetafile(k, p, 60, 20 + zeile * 60, 60, 60);
        // Painting has to be finished before the image is saved and its pixels are read.
        p.end();
        ASSERT_TRUE(spalte.save(KXP_AUSGABE("verteilung_netzplan_spalte.png")));
        // The busbar runs through from the first output's dot down to the last output.
        for (int y : {90, 130, 170, 210, 250, 290})
            EXPECT_TRUE(Dunkel(spalte, 90, y)) << y;
        // The first symbol's busbar begins at 30 % of its cell, y = 20 + 18 = 38, so y = 30 is
        // still blank.
        EXPECT_FALSE(Dunkel(spalte, 90, 30));
        // The last symbol's busbar ends at 70 % of its cell, y = 260 + 42 = 302, so y = 310 is
        // blank again.
        EXPECT_FALSE(Dunkel(spalte, 90, 310));
    }

    struct Bild {
        int spalte, zeile;
        qint32 board;
        short k;
        bool druck;
        short druckTyp;
        bool pfeil, selected, ausschnitt;
        const char *titel;
    };
    const qint32 eins = Verteilung(1);
    const Bild bilder[] = {
        {0, 0, v, 1, false, 0, false, false, false, "Art 3: erster (L1)"},
        {1, 0, v, 2, false, 0, false, false, false, "Art 0: mitte (L2, L3)"},
        {2, 0, v, 4, false, 0, false, false, false, "Art 1: letzter"},
        {3, 0, v, -1, false, 0, false, false, false, "Art 2: Schiene"},
        {4, 0, eins, 1, false, 0, false, false, false, "Art 4: einziger"},
        {5, 0, v, 1, true, 2, true, false, false, "Druck Art 2 mit Pfeil"},
        {6, 0, v, 1, true, 3, true, false, false, "Druck Art 3 mit Pfeil"},
        {7, 0, v, 1, false, 0, false, true, false, "ausgewaehlt"},
        {0, 1, v, 2, false, 0, false, false, true, "Ausschnitt: Nummer 2"},
    };
    for (const Bild &x : bilder) {
        auto &bb = el<clsVerteilung>(x.board);
        bb.blnSelected = x.selected;
        // Set on each pass, also to false, because the switch would otherwise carry over from one
        // picture to the next.
        n().SetzeIsPrintmodus(x.ausschnitt);
        // Has to be repeated before each print picture, as the drawing uses up both settings.
        if (x.druck) {
            bb.PrintMode(true, x.druckTyp);
            bb.Pfeil(x.pfeil);
        }
        const QRect z = bogen.Zelle(x.spalte, x.zeile);
        {
            QPainter p(&bogen.bild);
            bb.DrawMetafile(x.k, p, z.left(), z.top(), z.width(), z.height());
        }
        bogen.Rahmen(x.spalte, x.zeile, QString::fromLatin1(x.titel));
        // Most rows share the same board, so the selection must not outlast its own picture.
        bb.blnSelected = false;
    }
    n().SetzeIsPrintmodus(false);
    const QString datei = KXP_AUSGABE("verteilung_netzplan.png");
    ASSERT_TRUE(bogen.bild.save(datei));
    // The selected board's busbar is blue, its carried L1 stroke black.
    const QRect sel = bogen.Zelle(7, 0);
    // With a cell of 120 pixels this is the frame point (50, 75): on the busbar, clear of the node
    // dot and of the phase strokes.
    const QColor busbar = bogen.bild.pixelColor(sel.left() + 60, sel.top() + 90);
    EXPECT_GT(busbar.blue(), 200);
    EXPECT_LT(busbar.red(), 60);
}

// ---- circuit diagram -------------------------------------------------------------------------------

TEST_F(VerteilungTest, StromlaufplanSchieneUeberAlleSpalten)
{
    // The branch joined to terminal 1 supplies the conductor data: its intPEN decides further down
    // which labels and lines the busbar has.
    const qint32 zu = Neu(KlassenID::Zweig);
    const qint32 v = Verteilung(3);
    ASSERT_TRUE(n().Connect(zu, v, 1));
    auto &b = el<clsVerteilung>(v);
    b.Name(QStringLiteral("UV 1"));
    // Index 0 places the board itself, in column 2 and row 1; the loop puts outputs 1 to 3 in
    // columns 3 to 5.
    b.Set_PositionSLP(2, 1, 0);
    for (qint32 k = 1; k <= 3; ++k)
        b.Set_PositionSLP(2.0f + k, 1, k);
    n().SetDrawParam_SLP(0, 0, 1600, 1200, true);

    QImage bild(800, 200, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        b.DrawMetafile_SLPSchiene(p, 100, 40);
    }
    // Cells 2..5 with the busbar line L1 at y = 40 + 8; nothing in column 1; column 5 ends at 150 of 250.
    EXPECT_FALSE(Dunkel(bild, 150, 48));
    for (int x : {210, 290, 350, 450, 510, 550})
        EXPECT_TRUE(Dunkel(bild, x, 48)) << x;
    // Column 5 starts at x = 500 and its lines stop at 150 of 250 frame units, that is 60 of 100
    // pixels. So 550 is still dark and 570 is not.
    EXPECT_FALSE(Dunkel(bild, 570, 48));
    EXPECT_FALSE(Dunkel(bild, 650, 48));
    // The last built cell is column 5: four lines to 150, no labels, no name.
    const std::vector<Strich> s = Striche(*b.Metafile_SLP());
    ASSERT_EQ(s.size(), 4u);
    // Conductor c lies at y = 20 * c; the checks on stubs and labels in the later tests rest on
    // the same spacing.
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(s[static_cast<size_t>(c - 1)].l, QLine(0, 20 * c, 150, 20 * c));
    EXPECT_TRUE(Texte(*b.Metafile_SLP()).empty());

    // Only column 2 inside a printed window: the first cell with labels and name.
    struct Fall {
        short pen;
        QStringList texte;
    };
    // The value of intPEN selects the fourth conductor: 2 gives PEN, 0 gives N, and 1 gives
    // neither label nor line. The name comes first in each list because it is recorded before the
    // labels.
    const Fall faelle[] = {
        {2, {QStringLiteral("UV 1"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("PEN")}},
        {0, {QStringLiteral("UV 1"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"), QStringLiteral("N")}},
        {1, {QStringLiteral("UV 1"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3")}},
    };
    // At 100 pixels per column, a window from x = 200 with a width of 100 holds just column 2.
    // That makes the board's first cell also the last one built, so it can be inspected.
    n().SetDrawParam_SLP(200, 0, 100, 1200, false);
    for (const Fall &f : faelle) {
        // Changed without connecting again: the board reads the branch's value when it draws.
        el<TZweig>(zu).intPEN = f.pen;
        QPainter p(&bild);
        b.DrawMetafile_SLPSchiene(p, 100, 40);
        EXPECT_EQ(Textliste(*b.Metafile_SLP()), f.texte) << f.pen;
        EXPECT_EQ(Striche(*b.Metafile_SLP()).size(), f.pen == 1 ? 3u : 4u) << f.pen;
        EXPECT_EQ(Striche(*b.Metafile_SLP()).front().l, QLine(0, 20, 250, 20));
        const std::vector<Text> t = Texte(*b.Metafile_SLP());
        // The name lies above the top busbar line and right of the stubs (x = 20 .. 80).
        EXPECT_LT(t[0].rahmen.bottom(), Striche(*b.Metafile_SLP()).front().l.y1());
        EXPECT_GT(t[0].rahmen.left(), 83);
        // The L1 label lies left of the cell, at negative x, and its box ends at y = 20, the
        // height of the L1 line.
        EXPECT_EQ(t[1].rahmen, QRect(QPoint(-50, 5), QPoint(0, 20)));
    }
}

TEST_F(VerteilungTest, StromlaufplanZellenNachRichtung)
{
    const qint32 zu = Neu(KlassenID::Zweig);
    const qint32 v = Verteilung(3);
    ASSERT_TRUE(n().Connect(zu, v, 1));
    auto &b = el<clsVerteilung>(v);
    const qint32 last = Haenge(v, KlassenID::Verbraucher, 2);
    el<TLast>(last).intPEN = 2;
    el<TLast>(last).L = {false, false, true, false}; // L2 and PEN
    b.Set_PositionSLP(1, 2, 0);
    for (qint32 k = 1; k <= 3; ++k)
        b.Set_PositionSLP(1.0f + k, 2, k);
    // The middle argument is the direction: 1 sends the stubs down to y = 100 and -1 sends them up
    // to 0.
    b.Set_ConfigSLP(0, 1, 0);
    b.Set_ConfigSLP(1, -1, 1);
    b.Set_ConfigSLP(2, 1, 2);
    b.Set_ConfigSLP(3, 0, 3);
    n().SetDrawParam_SLP(0, 0, 1600, 1200, true);
    QImage bild(600, 200, QImage::Format_ARGB32);
    QPainter p(&bild);

    struct Fall {
        short k;
        int ende;          // where the stubs end
        int textOben;      // top edge of the number, -1 for no number
        std::vector<int> leiter;
        bool kurz;         // short busbar end (rightmost column)
    };
    // An upward outgoing right of the board's first column has its number below the conductors,
    // away from the board's name above them.
    const Fall faelle[] = {
        {0, 100, -1, {1, 2, 3, 4}, false},
        {1, 0, 83, {1, 2, 3, 4}, false},
        {2, 100, 83, {2, 4}, false},
        {3, 0, 83, {1, 2, 3, 4}, true}, // stored direction 0: stubs up
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.k);
        ASSERT_TRUE(b.DrawMetafile_SLP(f.k, p, 100, 40));
        const clsMFPic &mf = *b.Metafile_SLP();
        std::vector<Strich> stubs;
        // Stubs are the vertical lines; the busbar lines in the same picture are horizontal.
        for (const Strich &s : Striche(mf))
            if (s.l.x1() == s.l.x2())
                stubs.push_back(s);
        ASSERT_EQ(stubs.size(), f.leiter.size());
        for (size_t i = 0; i < stubs.size(); ++i) {
            const int c = f.leiter[i];
            // Each stub leaves its busbar line on the diagonal, at x = y = 20 * c. For output 2
            // going down, L2 runs from (40, 40) to (40, 100) and PEN from (80, 80) to (80, 100).
            EXPECT_EQ(stubs[i].l, QLine(20 * c, 20 * c, 20 * c, f.ende));
        }
        // One dot for each stub, and none where a busbar line passes a conductor that is not
        // tapped.
        EXPECT_EQ(Anzahl(mf, kxp::MFBefehl::Art::Ellipse), static_cast<int>(f.leiter.size()));
        const std::vector<Text> t = Texte(mf);
        if (f.textOben < 0) {
            EXPECT_TRUE(t.empty());
        } else {
            ASSERT_EQ(t.size(), 1u);
            EXPECT_EQ(t[0].text, QString::number(f.k));
            // The number's box ends at x = 18, just left of the first possible stub at x = 20.
            EXPECT_EQ(t[0].rahmen, QRect(QPoint(-3, f.textOben), QPoint(18, f.textOben + 20)));
        }
        EXPECT_EQ(Striche(mf).front().l.x2(), f.kurz ? 150 : 250);
    }
    // The upward outgoing 1 keeps its number at the top in the board's first column (the name
    // starts right of its stubs) and where the downward outgoing 2 shares its column (2's number
    // stands below).
    for (const float spalte : {1.0f, 3.0f}) {
        SCOPED_TRACE(spalte);
        // Column 1 holds the board itself and column 3 holds output 2. In column 2 the same number
        // stood at y = 83.
        b.Set_PositionSLP(spalte, 2, 1);
        ASSERT_TRUE(b.DrawMetafile_SLP(1, p, 100, 40));
        const std::vector<Text> t = Texte(*b.Metafile_SLP());
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].rahmen, QRect(QPoint(-3, 0), QPoint(18, 20)));
    }
    // Off the window: nothing is built or drawn.
    n().SetDrawParam_SLP(1000, 0, 200, 1200, false);
    // Output 1 now stands in column 3, x = 300 to 400, while the window begins at x = 1000.
    EXPECT_FALSE(b.DrawMetafile_SLP(1, p, 100, 40));
}

TEST_F(VerteilungTest, DurchgangszelleZeigtDieLeiterVonAbgangEins)
{
    const qint32 zu = Neu(KlassenID::Zweig);
    const qint32 v = Verteilung(1);
    ASSERT_TRUE(n().Connect(zu, v, 1));
    el<TZweig>(zu).intPEN = 0;
    // L1 and L3 are carried, and intPEN = 0 adds the neutral conductor. That makes lines at x =
    // 20, 60 and 80 and leaves x = 40, the place of L2, empty.
    el<TZweig>(zu).L = {false, true, false, true};
    auto &b = el<clsVerteilung>(v);
    // Selected on purpose: the pass-through lines must stay black, as the last loop checks.
    b.blnSelected = true;
    n().SetDrawParam_SLP(0, 0, 1600, 1200, true);
    QImage bild(600, 200, QImage::Format_ARGB32);
    QPainter p(&bild);
    b.DrawMetafile_SLPBuffer(3, 1, 0, p, 100, 40);
    ASSERT_NE(b.Metafile_SLPBuffer(), nullptr);
    const std::vector<Strich> s = Striche(*b.Metafile_SLPBuffer());
    ASSERT_EQ(s.size(), 3u);
    // The lines cross the whole cell from 0 to 100, so they join up with the cells above and
    // below.
    EXPECT_EQ(s[0].l, QLine(20, 0, 20, 100));
    EXPECT_EQ(s[1].l, QLine(60, 0, 60, 100));
    EXPECT_EQ(s[2].l, QLine(80, 0, 80, 100));
    for (const Strich &x : s)
        EXPECT_EQ(x.farbe, 0);
}

TEST_F(VerteilungTest, StromlaufplanAlsBild)
{
    const qint32 zu = Neu(KlassenID::Zweig);
    const qint32 v = Verteilung(4);
    ASSERT_TRUE(n().Connect(zu, v, 1));
    auto &b = el<clsVerteilung>(v);
    b.Name(QStringLiteral("UV Keller"));
    const qint32 l1 = Haenge(v, KlassenID::Verbraucher, 1);
    el<TLast>(l1).intPEN = 2;
    el<TLast>(l1).L = {false, true, false, false};
    const qint32 l3 = Haenge(v, KlassenID::Verbraucher, 3);
    el<TLast>(l3).intPEN = 1;
    el<TLast>(l3).L = {false, true, true, true};
    b.Set_PositionSLP(1, 1, 0);
    b.Set_ConfigSLP(0, 1, 0);
    for (qint32 k = 1; k <= 4; ++k) {
        b.Set_PositionSLP(1.0f + k, 1, k);
        // Output 4 points up and the others down, so the picture shows both directions.
        b.Set_ConfigSLP(k, k == 4 ? -1 : 1, k);
    }
    n().SetDrawParam_SLP(0, 0, 1600, 1200, true);
    // Outputs stand in columns 2 to 5, and column 5 ends at 6 * 125 = 750 pixels; the image is 775
    // wide and 190 high.
    QImage bild(5 * 125 + 150, 3 * 50 + 40, QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        b.DrawMetafile_SLPSchiene(p, 125, 50);
        for (short k = 0; k <= 4; ++k)
            b.DrawMetafile_SLP(k, p, 125, 50);
        b.DrawMetafile_SLPBuffer(1, 2, 0, p, 125, 50);
    }
    ASSERT_TRUE(bild.save(KXP_AUSGABE("verteilung_stromlaufplan.png")));
    // Stub of L1 of output 1 runs down into the row below the busbar.
    EXPECT_TRUE(Dunkel(bild, 2 * 125 + 10, 50 + 40));
}

// ---- feed-in ---------------------------------------------------------------------------------------

TEST_F(VerteilungTest, EinspeisungssymbolNachArtUndNetzsystem)
{
    struct Fall {
        const char *system, *typ;
        short anzahl;
        double sr, ikq;
        int ellipsen;
        std::vector<qint32> flaechen;
        QStringList texte;
    };
    // The supply type decides the shape: MS gives the two windings and a light grey area, NS a
    // darker area without windings. The supply text appears for TN alone and uses a decimal comma,
    // so 12.34 is shown as 12,3 kA.
    const Fall faelle[] = {
        {"TN", "MS", 2, 400, 15, 2, {kxp::FarbeRGB(230, 230, 230)}, {QStringLiteral("2 x 400 kVA")}},
        {"TT", "MS", 1, 630, 15, 2, {kxp::FarbeRGB(230, 230, 230)}, {}},
        {"TN", "NS", 1, 630, 12.34, 0, {kxp::FarbeRGB(170, 170, 170)}, {QStringLiteral("12,3 kA")}},
        {"TT", "NS", 1, 630, 12.34, 0, {kxp::FarbeRGB(170, 170, 170)}, {}},
    };
    // Has to come first: the feed-in is fetched as element 1 of the network created here.
    ASSERT_TRUE(n().Create());
    auto &e = el<clsNetzeinspeisung>(1);
    Bogen bogen(4, 2, 120, 120);
    int spalte = 0;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.system << " " << f.typ);
        // Called before each drawing, because the symbol follows the network's current
        // short-circuit data.
        n().Set_Kurzschluss(QString::fromLatin1(f.system), QString::fromLatin1(f.typ), 500, f.ikq, 400, f.sr, 6, 6.3, 4,
                            0.4, f.anzahl);
        const QRect z = bogen.Zelle(spalte, 0);
        {
            QPainter p(&bogen.bild);
            e.DrawMetafile(3, p, z.left(), z.top(), z.width(), z.height());
        }
        EXPECT_EQ(e.SymbolTyp(), 3);
        const clsMFPic &mf = *e.Metafile();
        EXPECT_EQ(Anzahl(mf, kxp::MFBefehl::Art::Ellipse), f.ellipsen);
        EXPECT_EQ(Rechteckfarben(mf), f.flaechen);
        EXPECT_EQ(Textliste(mf), f.texte);
        if (!f.texte.isEmpty())
            EXPECT_EQ(Texte(mf)[0].rahmen, QRect(QPoint(0, 105), QPoint(100, 105)));
        bogen.Rahmen(spalte, 0, QStringLiteral("%1 / %2").arg(QString::fromLatin1(f.typ), QString::fromLatin1(f.system)));

        // Circuit-diagram cell: the same shape in the left part of the wider frame, no text.
        e.Set_PositionSLP(0, 0, 1);
        n().SetDrawParam_SLP(0, 0, 1600, 1200, true);
        const QRect z2 = bogen.Zelle(spalte, 1);
        {
            QPainter p(&bogen.bild);
            // Position (0, 0) would draw into the top left corner of the sheet, so the painter's
            // origin is moved to the review cell.
            p.translate(z2.topLeft());
            // 120 by 48 pixels has the same 2.5 to 1 ratio as the frame of 25000 by 10000, so the
            // shape is not distorted.
            EXPECT_TRUE(e.DrawMetafile_SLP(4, p, 120, 48));
        }
        EXPECT_EQ(e.Metafile_SLP()->Rahmen(), QRect(0, 0, 25000, 10000));
        EXPECT_EQ(Anzahl(*e.Metafile_SLP(), kxp::MFBefehl::Art::Ellipse), f.ellipsen);
        EXPECT_TRUE(Texte(*e.Metafile_SLP()).empty());
        bogen.Rahmen(spalte, 1, QStringLiteral("Stromlaufplan %1").arg(QString::fromLatin1(f.typ)));
        ++spalte;
    }
    // A selected transformer draws its windings blue.
    e.blnSelected = true;
    n().Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
    // Pic draws the symbol anew, and the picture it records is the one searched for blue lines
    // below.
    QImage pic = e.Pic(0);
    EXPECT_EQ(pic.size(), QSize(60, 60));
    bool blau = false;
    for (const Strich &s : Striche(*e.Metafile()))
        blau = blau || s.farbe == kxp::FarbeBlau();
    EXPECT_TRUE(blau);
    ASSERT_TRUE(bogen.bild.save(KXP_AUSGABE("netzeinspeisung.png")));
}

TEST_F(VerteilungTest, SymbolInEinBildfeldMitHintergrund)
{
    const qint32 v = Verteilung(2);
    auto &b = el<clsVerteilung>(v);
    QImage feld(80, 80, QImage::Format_ARGB32);
    feld.fill(Qt::transparent);
    // The field starts out transparent, so the yellow corner checked next shows that the
    // background is painted over the field and not just behind the symbol.
    b.MetafileSymbolToPb(2, feld, kxp::FarbeRGB(255, 255, 0));
    EXPECT_EQ(feld.pixelColor(5, 5), QColor(255, 255, 0));
    EXPECT_TRUE(Dunkel(feld, 40, 40)); // node dot
    EXPECT_EQ(Schienenlinien(*b.Metafile()), (Linien{{50, 50, 100, 50}, {50, 0, 50, 70}})); // last output
    // Without a colour the background is white. It also has to cover the yellow left by the call
    // before.
    b.MetafileSymbolToPb(1, feld);
    EXPECT_EQ(feld.pixelColor(5, 5), QColor(Qt::white));

    // The feed-in without a network (the class symbol) shows the transformer and no supply text.
    clsNetzeinspeisung e;
    e.MetafileSymbolToPb(0, feld);
    EXPECT_EQ(feld.pixelColor(2, 2), QColor(Qt::white));
    EXPECT_EQ(Anzahl(*e.Metafile(), kxp::MFBefehl::Art::Ellipse), 2);
    EXPECT_TRUE(Texte(*e.Metafile()).empty());
}
