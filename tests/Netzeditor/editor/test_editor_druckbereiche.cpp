// The print areas drawn over the network picture: two areas set by corner clicks and one of the
// whole network, one of them made active as the print dialog does; frame widths, colours and the
// dashed frame of the active area.
#include "EditorFixture.h"

namespace {

using edtest::EditorTest;

// Pixels of exactly colour `farbe` in column x from y0 to y1, and in row y from x0 to x1.
int InSpalte(const QImage &b, int x, int y0, int y1, const QColor &farbe)
{
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        n += b.pixelColor(x, y) == farbe;
    return n;
}
int InZeile(const QImage &b, int y, int x0, int x1, const QColor &farbe)
{
    int n = 0;
    for (int x = x0; x <= x1; ++x)
        n += b.pixelColor(x, y) == farbe;
    return n;
}

TEST_F(EditorTest, DruckbereicheWerdenInDenFarbenIhrerPlaetzeGezeichnet)
{
    beispiel::KleinesNetz(N());
    ctl->NetzZeichnen();
    modDrucken::DruckBereicheAnzeigen(true);
    ctl->intModus = MODUS_DRUCK;
    const qint32 c = N().RectL();
    // Area 0: cells (2, 2) to (3, 3); area 1: cells (5, 3) to (8, 4), by corner clicks.
    Klick(QPoint(c * 2 + 5, c * 2 + 5));
    Klick(QPoint(c * 3 + 5, c * 3 + 5));
    Klick(QPoint(c * 8 + 5, c * 4 + 5));
    Klick(QPoint(c * 5 + 5, c * 3 + 5));
    // "&gesamtes Netz": the whole network's extent, top-left corner first.
    qint32 x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    N().RectangleCompleteNet(x0, y0, x1, y1);
    modDrucken::BereichAbbrechen();
    int i = -1;
    modDrucken::BereichEckpunktSetzen(y0, x0, i);
    i = -1;
    modDrucken::BereichEckpunktSetzen(y1, x1, i);
    ASSERT_EQ(modDrucken::Druckbereich(2)->intBereichStatus, 2);
    // The print dialog selects area 1.
    modDrucken::Set_AktiverBereich(1);
    ctl->NetzZeichnen();
    Bild(QStringLiteral("editor_druckbereiche.png"));

    const QImage b = ctl->pbNetz->grab().toImage();
    qint32 l = 0, t = 0, w = 0, h = 0;
    N().GetDrawParam(l, t, w, h);
    const QColor farbe0(160, 8, 8), farbe1(180, 100, 5), farbe2(210, 210, 10);
    // Top edges: 2 pixels for the areas drawn solid, 3 for the active one.
    EXPECT_EQ(InSpalte(b, c * 2 + c / 2 - l, c * 2 - t - 6, c * 2 - t + 6, farbe0), 2);
    EXPECT_EQ(InSpalte(b, c * 6 + c / 2 - l, c * 3 - t - 6, c * 3 - t + 6, farbe1), 3);
    EXPECT_EQ(InSpalte(b, c * x0 + c / 2 - l, c * y0 - t - 6, c * y0 - t + 6, farbe2), 2);
    // Solid along the whole edge, dashed for the active area.
    const int laenge0 = 2 * c - 2;
    EXPECT_EQ(InZeile(b, c * 2 - t, c * 2 - l + 1, c * 4 - l - 2, farbe0), laenge0);
    const int linie1 = InZeile(b, c * 3 - t, c * 5 - l + 1, c * 9 - l - 2, farbe1);
    EXPECT_GT(linie1, c);
    EXPECT_LT(linie1, 4 * c - 2 - c / 2);

    // Without the areas shown nothing of them is drawn.
    modDrucken::DruckBereicheAnzeigen(false);
    ctl->NetzZeichnen();
    const QImage ohne = ctl->pbNetz->grab().toImage();
    EXPECT_EQ(InSpalte(ohne, c * 2 + c / 2 - l, c * 2 - t - 6, c * 2 - t + 6, farbe0), 0);
}

// A new plan removes the print areas, and the new plan's first picture shows none of them (the
// old plan's frame stayed on the empty plan until the picture was drawn again).
TEST_F(EditorTest, EinNeuerPlanZeigtKeinenDruckbereichDesAltenPlans)
{
    beispiel::KleinesNetz(N());
    ctl->NetzZeichnen();
    modDrucken::DruckBereicheAnzeigen(true);
    ctl->intModus = MODUS_DRUCK;
    const qint32 c = N().RectL();
    Klick(QPoint(c * 2 + 5, c * 2 + 5));
    Klick(QPoint(c * 3 + 5, c * 3 + 5));
    ASSERT_EQ(modDrucken::Druckbereich(0)->intBereichStatus, 2);
    ctl->NetzZeichnen();
    const QColor farbe0(160, 8, 8);
    qint32 l = 0, t = 0, w = 0, h = 0;
    N().GetDrawParam(l, t, w, h);
    ASSERT_EQ(InSpalte(ctl->pbNetz->grab().toImage(), c * 2 + c / 2 - l, c * 2 - t - 6, c * 2 - t + 6, farbe0), 2);

    ctl->Init(false);
    EXPECT_NE(modDrucken::Druckbereich(0)->intBereichStatus, 2);
    N().GetDrawParam(l, t, w, h);
    const QImage neu = ctl->pbNetz->grab().toImage();
    int rahmen = 0;
    for (int y = 0; y < neu.height(); ++y)
        rahmen += InZeile(neu, y, 0, neu.width() - 1, farbe0);
    EXPECT_EQ(rahmen, 0);
}

} // namespace
