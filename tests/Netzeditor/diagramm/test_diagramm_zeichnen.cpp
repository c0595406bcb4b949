// Drawing the whole diagram: the off-screen surface, the picture box, the labels of boards and loads
// by label type and zoom, and the sample networks rendered for review.
#include "BeispielNetze.h"
#include "DiagrammFixture.h"
#include "modRunden.h"
#include "modWertTexte.h"

#include <QSet>
#include <algorithm>

using namespace diagtest;

TEST_F(DiagrammTest, DrawNetWithoutOffScreenSurfaceShowsTheMessageAndRaisesNoEvent)
{
    ASSERT_TRUE(n().Create());
    int ereignisse = 0;
    n().NetDraw.Verbinde([&] { ++ereignisse; });
    QImage pb(200, 100, QImage::Format_ARGB32);
    EXPECT_FALSE(n().DrawNet(pb));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Device-Kontext zum Zeichnen des Netzbilds ist nicht vorhanden!"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro [Kritischer Fehler]"));
    EXPECT_EQ(meldungen.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    EXPECT_EQ(ereignisse, 0);
}

TEST_F(DiagrammTest, DrawNetCopiesThePictureAndRaisesNetDraw)
{
    ASSERT_TRUE(n().Create());
    int ereignisse = 0;
    n().NetDraw.Verbinde([&] { ++ereignisse; });
    const QImage pb = Zeichne(400, 300);
    EXPECT_EQ(ereignisse, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    // White background copied over the whole picture box; the feed-in symbol drew into its cell.
    EXPECT_EQ(pb.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(pb.pixelColor(399, 299), QColor(Qt::white));
    bool symbol = false;
    for (int y = 60; y < 120 && !symbol; ++y)
        for (int x = 60; x < 120 && !symbol; ++x)
            symbol = pb.pixelColor(x, y) != QColor(Qt::white);
    EXPECT_TRUE(symbol);
}

TEST_F(DiagrammTest, LabelsOnlyFromCellsOfFortyPixels)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("Hauptverteilung"));
    Abgaenge(2, 2);
    Last(2, 2, QStringLiteral("Küche"));
    struct Fall {
        float zoom;
        bool beschriftet;
    };
    for (const Fall f : {Fall{0.62f, false}, Fall{0.68f, true}, Fall{1.0f, true}}) {
        n().ZoomFaktor(f.zoom);
        std::unique_ptr<clsNetzBildAufzeichnung> rec;
        const QStringList texte = ZeichneTexte(&rec);
        EXPECT_EQ(texte.contains(QStringLiteral("Hauptverteilung")), f.beschriftet) << f.zoom;
        EXPECT_EQ(texte.contains(QStringLiteral("Küche")), f.beschriftet) << f.zoom;
        // The symbols are drawn at every zoom.
        EXPECT_GT(rec->Befehle().size(), 10u) << f.zoom;
    }
}

TEST_F(DiagrammTest, BoardLabelByLabelType)
{
    ASSERT_TRUE(n().Create());
    clsVerteilung &v = el<clsVerteilung>(2);
    v.Name(QStringLiteral("HV"));
    for (short i = 1; i <= 3; ++i) {
        v.Set_U(i, 228.5 - i, 0);
        v.Set_I(i, 10.0 + i, -2.0);
    }
    struct Fall {
        const char *name;
        short typ;
        std::function<void()> setze;
        QString erwartet; // empty: no label
    };
    const std::vector<Fall> faelle = {
        {"Name", 0, [] {}, QStringLiteral("HV")},
        {"Spannung", 1, [] {}, kxp::SpannungText(v)},
        {"Strom", 2, [] {}, kxp::StromText(v)},
        {"Wirkleistung", 3, [] {}, kxp::WirkleistungText(v)},
        {"Blindleistung", 4, [] {}, kxp::BlindleistungText(v)},
        {"Spannungsfälle", 10, [] {}, kxp::SpannungsfallText(v)},
        {"Spannungsfall ohne Strombegrenzung", 5, [&] { v.Set_Spannungsfall(3, 1.234, true); v.Set_Strombegrenzung(0); }, QString()},
        {"Spannungsfall ungültig", 5, [&] { v.Set_Spannungsfall(3, 1.234, false); v.Set_Strombegrenzung(16); }, QString()},
        {"Spannungsfall", 5, [&] { v.Set_Spannungsfall(3, 1.234, true); v.Set_Strombegrenzung(16); }, QStringLiteral("1,23 %")},
        {"Strombegrenzung 0", 6, [&] { v.Set_Strombegrenzung(0); }, QString()},
        {"Strombegrenzung", 6, [&] { v.Set_Strombegrenzung(12.5); }, QStringLiteral("12,5 A")},
        {"Kurzschlussstrom ungeprüft", 7, [&] { v.Set_KurzschlussstromMin(-1, -1, -1); }, QString()},
        {"Kurzschlussstrom", 7, [&] { v.Set_KurzschlussstromMin(1234.4, 0, 0); }, QStringLiteral("1234 A")},
        {"Abschaltzeit", 8, [&] { v.Set_Abschaltzeit(0.4, false); }, kxp::AbschaltzeitText(0.4)},
        // Over its permitted 5 s the time reads above it ("5s" is what plain rounding gives).
        {"Abschaltzeit über 5 s", 8, [&] { v.Set_Abschaltzeit(5.04, false); v.Abschaltzeit_zul(5); }, QStringLiteral("5,04s")},
        {"Auslösestrom", 9, [&] { v.Ausloesestrom_min(80); }, kxp::StromWertText(80)},
    };
    // Texts the symbols draw on their own, without any label.
    n().ZoomFaktor(0.62f);
    const QStringList ohneLabel = ZeichneTexte();
    n().ZoomFaktor(1.0f);
    for (const Fall &f : faelle) {
        f.setze();
        n().Labeltyp(f.typ);
        QStringList texte = ZeichneTexte();
        for (const QString &t : ohneLabel)
            texte.removeOne(t);
        EXPECT_EQ(texte, f.erwartet.isEmpty() ? QStringList{} : QStringList{f.erwartet}) << f.name;
    }
}

TEST_F(DiagrammTest, LoadNameShortenedAboveHundredCharactersAndPowerForLabelTypesThreeAndFour)
{
    ASSERT_TRUE(n().Create());
    const QString lang101 = QString(101, QLatin1Char('a'));
    const QString lang100 = QString(100, QLatin1Char('b'));
    Abgaenge(2, 3);
    Last(2, 1, lang101);
    Last(2, 2, lang100);
    const qint32 l3 = Last(2, 3, QStringLiteral("Herd"));
    QStringList texte = ZeichneTexte();
    EXPECT_TRUE(texte.contains(QString(25, QLatin1Char('a')) + QStringLiteral("..")));
    // A name of 100 characters is not shortened: it is drawn whole and cut only by the box of its
    // label, so what the recorder keeps is a plain start of the name, without "..".
    EXPECT_TRUE(std::any_of(texte.begin(), texte.end(), [&](const QString &t) {
        return t.size() >= 5 && lang100.startsWith(t);
    }));
    EXPECT_TRUE(texte.contains(QStringLiteral("Herd")));

    n().Labeltyp(1);
    EXPECT_TRUE(ZeichneTexte().contains(QStringLiteral("Herd")));
    n().Labeltyp(3);
    texte = ZeichneTexte();
    EXPECT_FALSE(texte.contains(QStringLiteral("Herd")));
    EXPECT_TRUE(texte.contains(kxp::WirkleistungText(el(l3))));
    n().Labeltyp(4);
    texte = ZeichneTexte();
    EXPECT_FALSE(texte.contains(QStringLiteral("Herd")));
    EXPECT_TRUE(texte.contains(kxp::BlindleistungText(el(l3))));
}

TEST_F(DiagrammTest, LabelsStandInTheBoardsCellAndRightOfTheLoad)
{
    ASSERT_TRUE(n().Create());
    el(2).Name(QStringLiteral("HV"));
    const qint32 l = Last(2, 1, QStringLiteral("Küche"));
    std::unique_ptr<clsNetzBildAufzeichnung> rec;
    ZeichneTexte(&rec);
    QFont f = kxp::ArialSchrift(16, false);
    for (const auto &b : rec->Befehle()) {
        if (b.art != clsNetzBildAufzeichnung::Befehl::Art::Text)
            continue;
        const QPointF p = rec->Zustaende()[static_cast<size_t>(b.zustand)].transform.map(b.punkt);
        const QFontMetricsF fm(b.schrift);
        if (b.text == QStringLiteral("HV")) {
            // Centred over the board's cell (120..180), top of the box in the top of the board's
            // own row: 60 / 8 below the row's top, less 5.
            EXPECT_NEAR(p.x() + fm.horizontalAdvance(b.text) / 2, 150, 1.0);
            EXPECT_NEAR(p.y() - fm.ascent(), kxp::Round(120 + 7.5) - 60 - 5, 1.0);
        } else if (b.text == QStringLiteral("Küche")) {
            // Left-aligned 1.1 cells right of the load, a third of a cell below its top.
            EXPECT_NEAR(p.x(), Pos(l).x() + 66, 1.0);
            EXPECT_NEAR(p.y() - fm.ascent(), Pos(l).y() + 20, 1.0);
        }
    }
    EXPECT_TRUE(rec->Texte().contains(QStringLiteral("HV")));
    EXPECT_TRUE(rec->Texte().contains(QStringLiteral("Küche")));
}

namespace {

// Every element lies inside the grid extent, and no two node elements share a position.
void PruefeLayout(clsNetz &n)
{
    QHash<QPair<float, float>, qint32> belegt;
    const double R = n.Zellgroesse();
    for (const auto &o : n.colObjects) {
        float x = 0, y = 0;
        qint32 z = 1;
        o->Get_Position(x, y, z);
        EXPECT_GE(x / R, 0.99) << o->ID();
        EXPECT_GE(y / R, 0.99) << o->ID();
        EXPECT_LT(x / R, n.Spalten() - 1) << o->ID();
        EXPECT_LT(y / R, n.Zeilen() - 1) << o->ID();
        const short k = o->ClassID();
        if (k == KlassenID::Verbraucher || k == KlassenID::Verteilung || k == KlassenID::Netzeinspeisung) {
            EXPECT_FALSE(belegt.contains({x, y})) << "Position " << x << "/" << y << " von " << o->ID() << " und "
                                                  << belegt.value({x, y});
            belegt.insert({x, y}, o->ID());
        }
    }
}

} // namespace

TEST_F(DiagrammTest, SampleNetworksRenderedForReview)
{
    struct Fall {
        const char *name;
        std::function<void(clsNetz &)> baue;
        int zeilen;
    };
    const std::vector<Fall> faelle = {
        {"klein", beispiel::KleinesNetz, 7 + 2},
        {"mittel", beispiel::MittleresNetz, 3 * 6 + 4 + 5 + 2},
        {"500", [](clsNetz &n) { beispiel::GrossesNetz(n, 500); }, 500 + 2},
    };
    for (const Fall &f : faelle) {
        f.baue(n());
        for (const float zoom : {1.0f, 0.62f}) {
            n().ZoomFaktor(zoom);
            const QImage pb = Zeichne(1600, 1200);
            EXPECT_EQ(n().Zeilen(), f.zeilen) << f.name;
            PruefeLayout(n());
            const QString datei = QStringLiteral("netzbild_%1_zoom%2.png")
                                      .arg(QLatin1String(f.name))
                                      .arg(zoom == 1.0f ? QStringLiteral("100") : QStringLiteral("62"));
            EXPECT_TRUE(pb.save(KXP_AUSGABE(datei)));
        }
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << f.name << ": " << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        n().DeleteAll();
        n().ZoomFaktor(1.0f);
    }
}

TEST_F(DiagrammTest, LabelTypesRenderedForReview)
{
    beispiel::KleinesNetz(n());
    // Results on every board and load, as after a calculation and a plan check.
    for (const auto &o : n().colObjects) {
        if (auto *v = dynamic_cast<clsVerteilung *>(o.get())) {
            for (short i = 1; i <= 3; ++i) {
                v->Set_U(i, 229.0 - 0.7 * v->ID() - 0.2 * i, 0);
                v->Set_I(i, 40.0 / v->ID() + i, -3.0);
            }
            v->Set_Spannungsfall(3, 0.31 * v->ID(), true);
            v->Set_Strombegrenzung(v->ID() * 8.0);
            v->Set_KurzschlussstromMin(9000.0 / v->ID(), 0, 0);
            v->Set_Abschaltzeit(0.05 * v->ID(), false);
            v->Ausloesestrom_min(120.0 / v->ID());
        } else if (auto *l = dynamic_cast<clsVerbraucher *>(o.get())) {
            for (short i = 0; i <= 3; ++i)
                l->Set_U(i, i == 0 ? 0 : 226.0, 0);
        }
    }
    const int hoehe = 470;
    QImage blatt(1100, 11 * hoehe, QImage::Format_ARGB32);
    blatt.fill(Qt::white);
    QPainter p(&blatt);
    p.setFont(kxp::ArialSchrift(16, true));
    for (short typ = 0; typ <= 10; ++typ) {
        n().Labeltyp(typ);
        const QImage bild = Zeichne(1100, hoehe);
        p.drawImage(0, typ * hoehe, bild);
        p.setPen(Qt::darkGreen);
        p.drawText(QPointF(900, typ * hoehe + 30), QStringLiteral("Beschriftung %1").arg(typ));
        p.drawLine(0, typ * hoehe, 1100, typ * hoehe);
    }
    p.end();
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(blatt.save(KXP_AUSGABE("netzbild_beschriftungen_0_bis_10.png")));
}
