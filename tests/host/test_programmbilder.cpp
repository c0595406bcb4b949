// The program's own pictures: the program icon on every window, the print logo and the two pictures
// of the program folder built from their SVG sources, and the windows that show them. Each picture
// is written to test-output as PNG for review.
#include "HostFixture.h"

#include "FensterRegister.h"
#include "SchutzDialoge.h"
#include "IfrmMessen.h"
#include "frmErrPtnr.h"
#include "frmInfotext.h"
#include "frmNetzInfo.h"
#include "modKalvex.h"
#include "modVTGlobal.h"

#include <QApplication>
#include <QLabel>
#include <QSet>
#include <QWindow>
#include <QTest>
#include <string>
#include <vector>

namespace {

using hosttest::HostTest;

QString ProgrammDatei(const QString &name) { return QStringLiteral(KXP_PROGRAM_DIR "/") + name; }

// The number of different colours: a picture that stayed empty has one or two.
int Farben(const QImage &bild)
{
    QSet<QRgb> farben;
    for (int y = 0; y < bild.height(); ++y)
        for (int x = 0; x < bild.width(); ++x)
            farben.insert(bild.pixel(x, y));
    return int(farben.size());
}

class Programmbilder : public HostTest {
protected:
    void SetUp() override
    {
        HostTest::SetUp();
        // The built program folder, for its Bilder folder.
        kxp::InitPfade(QStringLiteral(KXP_PROGRAM_DIR), umgebung.Pfad());
    }
    void TearDown() override
    {
        QApplication::setWindowIcon(QIcon());
        HostTest::TearDown();
    }
};

TEST_F(Programmbilder, ThePicturesOfTheProgramFolderAreBuiltAtTheirSizes)
{
    const struct {
        const char *datei;
        QSize groesse;
        const char *png;
    } bilder[] = {{"Kalvex.ico", {32, 32}, "kalvex_ico.png"},
                  {"Bilder/Info.bmp", {453, 509}, "info_bmp.png"},
                  {"Bilder/VorAvev_Bezug.bmp", {585, 210}, "voravev_bezug_bmp.png"}};
    for (const auto &b : bilder) {
        SCOPED_TRACE(b.datei);
        const QImage bild(ProgrammDatei(QString::fromLatin1(b.datei)));
        ASSERT_FALSE(bild.isNull());
        EXPECT_EQ(bild.size(), b.groesse);
        EXPECT_GT(Farben(bild), 20);
        bild.save(KXP_AUSGABE(QString::fromLatin1(b.png)));
    }
}

TEST_F(Programmbilder, ThePrintLogoIsTheProgramIcon)
{
    // One source: the icon file is the 32-pixel program icon, with its transparent corners.
    const QImage logo = QImage(ProgrammDatei(QStringLiteral("Kalvex.ico"))).convertToFormat(QImage::Format_ARGB32);
    const QImage icon = kxp::GetAppIcon().pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(logo.size(), icon.size());
    EXPECT_EQ(qAlpha(logo.pixel(0, 0)), 0);
    EXPECT_EQ(qAlpha(logo.pixel(16, 16)), 255);
    int abweichend = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb a = logo.pixel(x, y), b = icon.pixel(x, y);
            if (std::abs(qRed(a) - qRed(b)) > 8 || std::abs(qGreen(a) - qGreen(b)) > 8 ||
                std::abs(qBlue(a) - qBlue(b)) > 8 || std::abs(qAlpha(a) - qAlpha(b)) > 8)
                ++abweichend;
        }
    EXPECT_EQ(abweichend, 0);
    // The icon is drawn for every usual size, not scaled from one picture.
    const QIcon programm = kxp::GetAppIcon();
    for (int seite : {16, 32, 48, 256}) {
        SCOPED_TRACE(seite);
        EXPECT_TRUE(programm.availableSizes().contains(QSize(seite, seite)));
        const QImage b = programm.pixmap(seite, seite).toImage();
        EXPECT_EQ(b.size(), QSize(seite, seite));
        EXPECT_GT(Farben(b), 10);
        b.save(KXP_AUSGABE(QStringLiteral("programmsymbol_%1.png").arg(seite)));
    }
}

TEST_F(Programmbilder, ZoomPointerIsAMagnifierWithItsHotSpotInTheLens)
{
    const QCursor zeiger = kxp::LadeZoomCursor();
    EXPECT_EQ(zeiger.shape(), Qt::BitmapCursor);
    EXPECT_EQ(zeiger.hotSpot(), QPoint(kxp::kZoomCursorHotX, kxp::kZoomCursorHotY));
    const QImage bild = zeiger.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    ASSERT_EQ(bild.size(), QSize(32, 32));
    // The hot spot lies in the lens (light), the ring around it is dark, the far corner is empty.
    EXPECT_GT(qGray(bild.pixel(kxp::kZoomCursorHotX + 3, kxp::kZoomCursorHotY + 3)), 200);
    EXPECT_LT(qGray(bild.pixel(kxp::kZoomCursorHotX + 8, kxp::kZoomCursorHotY)), 60);
    EXPECT_EQ(qAlpha(bild.pixel(31, 0)), 0);
    QImage gross = bild.scaled(128, 128, Qt::KeepAspectRatio, Qt::FastTransformation);
    gross.save(KXP_AUSGABE("zoomzeiger.png"));
}

// What an icon shows at the sizes of a title bar and a task bar: two icons are the same picture when
// these are equal pixel for pixel.
std::vector<QImage> Ansicht(const QIcon &icon)
{
    std::vector<QImage> bilder;
    for (int seite : {16, 32})
        bilder.push_back(icon.pixmap(seite, seite).toImage().convertToFormat(QImage::Format_ARGB32));
    return bilder;
}

TEST_F(Programmbilder, EveryWindowShowsTheProgramIcon)
{
    kalvex::FensterEinrichten();
    const std::vector<QImage> programm = Ansicht(kxp::GetAppIcon());
    ASSERT_FALSE(programm.front().isNull());
    // The comparison tells another picture apart (here the zoom pointer's).
    EXPECT_FALSE(Ansicht(QIcon(kxp::LadeZoomCursor().pixmap())) == programm);
    // A window shows the program icon once it is shown: its own icon and the one its platform
    // window hands to the window system.
    const auto pruefe = [&programm](QWidget *w, const std::string &name) {
        SCOPED_TRACE(name + " (" + w->metaObject()->className() + ")");
        w->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(Ansicht(w->windowIcon()) == programm) << "its own icon";
        ASSERT_NE(w->windowHandle(), nullptr);
        EXPECT_TRUE(Ansicht(w->windowHandle()->icon()) == programm) << "the icon of its platform window";
        w->hide();
    };
    int geoeffnet = 0;
    for (const kxpgrid::RegistriertesFenster &f : kxpgrid::AlleFenster()) {
        std::unique_ptr<QWidget> w = f.Oeffnen(nullptr);
        if (!w) {
            // The hint window is held by its wrapper: frmInfotext is checked below.
            EXPECT_NE(std::string(f.Schnittstelle).find("IfrmInfotext"), std::string::npos) << f.Schnittstelle;
            continue;
        }
        ++geoeffnet;
        pruefe(w.get(), f.Schnittstelle);
    }
    EXPECT_GE(geoeffnet, 20);
    // Windows of the other libraries and of the program take it as well.
    const auto als = [](auto fenster) { return std::unique_ptr<QWidget>(dynamic_cast<QWidget *>(fenster.release())); };
    std::vector<std::unique_ptr<QWidget>> andere;
    andere.push_back(std::make_unique<frmErrPtnr>());
    andere.push_back(std::make_unique<frmInformation>());
    andere.push_back(std::make_unique<frmInfotext>());
    andere.push_back(als(kxpguard::Dialoge().Sicherung()));
    andere.push_back(als(kxpguard::Dialoge().Motorschutz()));
    andere.push_back(als(kxpguard::Dialoge().Leistungsschalter()));
    for (const std::unique_ptr<QWidget> &w : andere) {
        ASSERT_NE(w, nullptr);
        pruefe(w.get(), "");
    }
}

TEST_F(Programmbilder, AboutAndMeasuringWindowsShowTheirPictures)
{
    frmInformation info;
    EXPECT_TRUE(info.HatBild());
    info.show();
    const QImage bild = info.grab().toImage();
    bild.save(KXP_AUSGABE("info_ueber_bild.png"));
    // The white version text stands on the dark band of the picture.
    const QRect version = info.lblVersion()->geometry();
    EXPECT_LT(qGray(bild.pixel(version.left() + 2, version.top() + 2)), 128);

    auto messen = kxpgrid::ErzeugeFenster<IfrmMessen>(nullptr);
    ASSERT_NE(messen, nullptr);
    auto *w = dynamic_cast<QWidget *>(messen.get());
    ASSERT_NE(w, nullptr);
    const IfrmMessen::Werte u{0.5, 230, -115, -115}, ui{0, 0, -199.2, 199.2}, i{0.1, 10, -5, -5}, ii{0, 0, -8.66, 8.66};
    messen->Init(u, ui, i, ii);
    w->show();
    w->grab().save(KXP_AUSGABE("messen_skizze.png"));
    bool skizze = false;
    for (QLabel *l : w->findChildren<QLabel *>())
        skizze = skizze || !l->pixmap().isNull();
    EXPECT_TRUE(skizze);
}

} // namespace
