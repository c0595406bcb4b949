// Labels follow their boards: after an output is added to a board, every board below it moves down
// and its label is drawn at its new place, none at the old one.
#include "../support/Werkstatt.h"
#include "BefehlFixture.h"

using namespace befehltest;

namespace {

class Beschriftung : public BefehlTest {
protected:
    werkstatt::Werkstatt w;
    void SetUp() override
    {
        BefehlTest::SetUp();
        w = werkstatt::Plan(N());
        ctl->NetzZeichnen();
    }
    // Blue label pixels (labels are drawn in blue; their smoothed edges lighter) in the band where
    // a board's label stands: the upper half of the board's own first cell, widened to both sides.
    int LabelPixel(QPoint zellMitte)
    {
        const QImage &bild = ctl->pbNetz->Bild;
        const int r = N().RectL();
        const QRect band(zellMitte.x() - r / 2 - 20, zellMitte.y() - r / 2, r + 40, r / 2 - 2);
        int n = 0;
        for (int y = std::max(0, band.top()); y <= std::min(bild.height() - 1, band.bottom()); ++y)
            for (int x = std::max(0, band.left()); x <= std::min(bild.width() - 1, band.right()); ++x) {
                const QColor c = bild.pixelColor(x, y);
                n += c.blue() >= 200 && c.red() <= 150 && c.green() <= 150;
            }
        return n;
    }
};

TEST_F(Beschriftung, LabelsFollowTheirBoardsAfterAnOutputIsAdded)
{
    const QPoint vorher = Mitte(w.UVB);
    ASSERT_GT(LabelPixel(vorher), 20) << "no label at 'UV Büro' before";
    const int r = N().RectL();
    struct Schritt {
        const char *was;
        qint32 board, ausgang;
    };
    // An output added in the middle of "UV Werkstatt", then one added on "UV Büro" itself.
    for (const Schritt s : {Schritt{"UV Werkstatt", w.UVW, 2}, Schritt{"UV Büro", w.UVB, 1}}) {
        SCOPED_TRACE(s.was);
        const QPoint alt = Mitte(w.UVB);
        const QPoint altServer = Mitte(w.serverV);
        Waehle(s.board, s.ausgang);
        Menue(QStringLiteral("Abgang hinzufügen"));
        Bild(QStringLiteral("beschriftung_%1.png").arg(QString::fromUtf8(s.was).replace(QLatin1Char(' '), QLatin1Char('_'))));
        const QPoint neu = Mitte(w.UVB);
        const QPoint neuServer = Mitte(w.serverV);
        // Positions: one row further down where the added output lies above.
        EXPECT_EQ(neu - alt, s.board == w.UVW ? QPoint(0, r) : QPoint(0, 0));
        EXPECT_EQ(neuServer - altServer, QPoint(0, r));
        // Picture: the label stands at the board's new place and nowhere else.
        EXPECT_GT(LabelPixel(neu), 20);
        if (neu != alt) {
            EXPECT_EQ(LabelPixel(alt), 0);
        }
        // The boards of the office move with it (their old rows now hold their neighbours).
        EXPECT_GT(LabelPixel(neuServer), 20);
    }
}

} // namespace
