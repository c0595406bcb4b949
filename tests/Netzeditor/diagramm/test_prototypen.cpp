// Symbol prototypes: every class's symbol can be drawn without an element of one's own.
#include "DiagrammFixture.h"
#include "clsLeitung.h"
#include "modNetdraw.h"

#include <memory>

using namespace diagtest;

namespace {
bool HatZeichnung(const QImage &bild)
{
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            if (bild.pixelColor(x, y) != QColor(Qt::white))
                return true;
    return false;
}
} // namespace

TEST_F(DiagrammTest, EveryClassSymbolIsDrawnThroughItsPrototype)
{
    // All eighteen classes on one sheet for review, each in a 100 x 100 box.
    QImage blatt(6 * 110, 3 * 130, QImage::Format_ARGB32);
    blatt.fill(Qt::white);
    QPainter dc(&blatt);
    dc.setFont(kxp::ArialSchrift(12, false));
    for (short k = 1; k <= KlassenID::Hoechste; ++k) {
        const int sx = ((k - 1) % 6) * 110 + 5, sy = ((k - 1) / 6) * 130 + 5;
        QImage feld(100, 100, QImage::Format_ARGB32);
        feld.fill(Qt::white);
        QPainter p(&feld);
        qint32 w = 100, h = 100;
        EXPECT_TRUE(modNetdraw::DrawClassSymbol(k, p, k == KlassenID::Verbraucher ? 5 : 0, 1, w, h, nullptr)) << k;
        p.end();
        // A branch draws its connecting line, every other class its symbol.
        EXPECT_TRUE(HatZeichnung(feld)) << k;
        dc.drawImage(sx, sy, feld);
        dc.setPen(Qt::blue);
        dc.drawRect(sx, sy, 100, 100);
        dc.drawText(QRect(sx, sy + 102, 100, 20), Qt::AlignCenter, QString::number(k));
    }
    dc.end();
    EXPECT_TRUE(blatt.save(KXP_AUSGABE("prototypen_alle_klassen.png")));
}

TEST_F(DiagrammTest, FuseFamilyPrototypeTakesTheRequestedKind)
{
    QImage feld(100, 100, QImage::Format_ARGB32);
    feld.fill(Qt::white);
    QPainter p(&feld);
    qint32 w = 100, h = 100;
    EXPECT_TRUE(modNetdraw::DrawClassSymbol(18, p, -3, 1, w, h, nullptr));
    EXPECT_EQ(modNetdraw::Prototyp(18)->ClassID(), 18);
    EXPECT_EQ(modNetdraw::Prototyp(7), modNetdraw::Prototyp(18));
    EXPECT_TRUE(modNetdraw::DrawClassSymbol(10, p, 0, 1, w, h, nullptr));
    EXPECT_EQ(modNetdraw::Prototyp(18)->ClassID(), 10);
}

TEST_F(DiagrammTest, UnknownClassDrawsNothing)
{
    QImage feld(100, 100, QImage::Format_ARGB32);
    feld.fill(Qt::white);
    QPainter p(&feld);
    qint32 w = 100, h = 100;
    for (short k : {short(0), short(19), short(-1)})
        EXPECT_FALSE(modNetdraw::DrawClassSymbol(k, p, 0, 1, w, h, nullptr)) << k;
    p.end();
    EXPECT_FALSE(HatZeichnung(feld));

    bool ok = true;
    const QImage leer = modNetdraw::GetClassSymbolPic(0, ok, 0, 1);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(leer.isNull());
}

TEST_F(DiagrammTest, ClassSymbolPictureOfALoadTakesTheCountFirst)
{
    bool ok = false;
    const QImage bild = modNetdraw::GetClassSymbolPic(KlassenID::Verbraucher, ok, 5, 3);
    EXPECT_TRUE(ok);
    EXPECT_EQ(bild.size(), QSize(60, 60));
    EXPECT_EQ(dynamic_cast<clsVerbraucher *>(modNetdraw::Prototyp(KlassenID::Verbraucher))->Get_Anzahl(), 3);
    EXPECT_TRUE(bild.save(KXP_AUSGABE("prototyp_verbraucher_5_anzahl3.png")));
    const QImage zaehler = modNetdraw::GetClassSymbolPic(KlassenID::Zaehler, ok, -1, 0);
    EXPECT_TRUE(ok);
    EXPECT_TRUE(HatZeichnung(zaehler));
}

TEST_F(DiagrammTest, ElementParametersAreCopiedIntoThePrototypeForTheCopyingClasses)
{
    ASSERT_TRUE(n().Create());
    const qint32 w = Neu(KlassenID::Leitung, QStringLiteral("W"));
    el(w).Status(3);
    QImage feld(100, 100, QImage::Format_ARGB32);
    QPainter p(&feld);
    qint32 b = 100, h = 100;
    EXPECT_TRUE(modNetdraw::DrawClassSymbol(KlassenID::Leitung, p, 0, 1, b, h, &el(w)));
    EXPECT_EQ(modNetdraw::Prototyp(KlassenID::Leitung)->Status(), 3);
    // Boards take nothing from an element.
    el(2).Status(4);
    modNetdraw::Prototyp(KlassenID::Verteilung)->Status(0);
    EXPECT_TRUE(modNetdraw::DrawClassSymbol(KlassenID::Verteilung, p, 1, 1, b, h, &el(2)));
    EXPECT_EQ(modNetdraw::Prototyp(KlassenID::Verteilung)->Status(), 0);
}

TEST(Prototypen, LiveFromTheCreationOfTheFirstNetworkToTheEndOfTheLast)
{
    kxp::SkriptMeldungen meldungen;
    {
        auto erstes = std::make_unique<clsNetz>();
        ASSERT_NE(modNetdraw::Prototyp(KlassenID::Netzeinspeisung), nullptr);
        for (short k = 1; k <= KlassenID::Hoechste; ++k)
            EXPECT_NE(modNetdraw::Prototyp(k), nullptr) << k;
        EXPECT_EQ(modNetdraw::Prototyp(KlassenID::Leitung)->Net(), nullptr);
        // Loading a plan: a second network is made, then the first one ends.
        clsNetz zweites;
        erstes.reset();
        for (short k = 1; k <= KlassenID::Hoechste; ++k)
            EXPECT_NE(modNetdraw::Prototyp(k), nullptr) << k;
    }
    EXPECT_EQ(modNetdraw::Prototyp(KlassenID::Netzeinspeisung), nullptr);
}
