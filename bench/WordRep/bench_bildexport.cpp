// The picture export of N page bitmaps (947 x 613 pixels, as the page renderer saves them) into a
// document made from a template: the package is written once, so the time per page must not grow
// with the number of pages (compare the per-page rate across the sizes). Run by hand:
// KXPDocGen4_bench --benchmark_filter=BildExport
#include "clsWordBildExport.h"
#include "modVTGlobal.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QObject>
#include <QTemporaryDir>
#include <QUrl>
#include <benchmark/benchmark.h>

namespace {

// Takes the opened documents instead of the desktop.
class Oeffner : public QObject {
    Q_OBJECT
public slots:
    void oeffne(const QUrl &url) { QFile::remove(url.toLocalFile()); }
};

void BM_BildExport(benchmark::State &state)
{
    QTemporaryDir ordner;
    kxp::GlobalePfade().strDokumentePfad = ordner.filePath(QStringLiteral("Dokumente"));
    Oeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    std::vector<kxpdocgen::WordBild> seiten;
    for (int i = 0; i < state.range(0); ++i) {
        QImage bild(947, 613, QImage::Format_RGB32);
        bild.fill(QColor::fromHsv(i * 37 % 360, 80, 230));
        for (int y = 0; y < bild.height(); y += 20) // some lines, as a plan page has
            for (int x = 0; x < bild.width(); ++x)
                bild.setPixel(x, y, 0);
        const QString pfad = ordner.filePath(QStringLiteral("Bild %1.BMP").arg(i));
        bild.save(pfad, "BMP");
        seiten.push_back({QString(), pfad, QStringLiteral("Seite %1").arg(i)});
    }
    for (auto _ : state) {
        kxpdocgen::clsWordBildExport exp;
        if (!exp.StartWinWord(QStringLiteral(KXP_VORLAGE_BILDER), seiten)) {
            state.SkipWithError("export failed");
            break;
        }
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_BildExport)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond);

} // namespace

#include "bench_bildexport.moc"
