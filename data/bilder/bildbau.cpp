// kxp_bildbau: renders the program's pictures from their SVG sources at build time.
//   kxp_bildbau ico <svg> <size> <out.ico>
//       one square picture of `size` pixels with transparency, as an icon file
//   kxp_bildbau bmp <svg> <width> <height> <out.bmp> [<svg> <x> <y> <size>]
//       the picture on white, as a bitmap; the optional second SVG is painted on top of it at
//       (x, y) as a square of `size` pixels (the program's mark in the about picture)
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>
#include <cstdio>

namespace {

bool Zeichne(QPainter &p, const char *svg, const QRectF &ziel)
{
    QSvgRenderer r(QString::fromLocal8Bit(svg));
    if (!r.isValid()) {
        std::fprintf(stderr, "kxp_bildbau: cannot read %s\n", svg);
        return false;
    }
    r.render(&p, ziel);
    return true;
}

int Fehler(const char *datei)
{
    std::fprintf(stderr, "kxp_bildbau: cannot write %s\n", datei);
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    const QString art = argc > 1 ? QString::fromLatin1(argv[1]) : QString();
    if (art == QLatin1String("ico") && argc == 5) {
        const int n = std::atoi(argv[3]);
        QImage bild(n, n, QImage::Format_ARGB32);
        bild.fill(Qt::transparent);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            if (!Zeichne(p, argv[2], QRectF(0, 0, n, n)))
                return 1;
        }
        QImageWriter w(QString::fromLocal8Bit(argv[4]), "ico");
        return w.write(bild) ? 0 : Fehler(argv[4]);
    }
    if (art == QLatin1String("bmp") && (argc == 6 || argc == 10)) {
        QImage bild(std::atoi(argv[3]), std::atoi(argv[4]), QImage::Format_RGB32);
        bild.fill(Qt::white);
        {
            QPainter p(&bild);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            if (!Zeichne(p, argv[2], QRectF(bild.rect())))
                return 1;
            if (argc == 10 && !Zeichne(p, argv[6], QRectF(std::atoi(argv[7]), std::atoi(argv[8]), std::atoi(argv[9]),
                                                        std::atoi(argv[9]))))
                return 1;
        }
        return bild.save(QString::fromLocal8Bit(argv[5]), "BMP") ? 0 : Fehler(argv[5]);
    }
    std::fprintf(stderr, "usage: kxp_bildbau ico <svg> <size> <out.ico>\n"
                         "       kxp_bildbau bmp <svg> <width> <height> <out.bmp> [<svg> <x> <y> <size>]\n");
    return 2;
}
