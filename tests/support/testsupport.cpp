#include "testsupport.h"
#include "modVTGlobal.h"
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

namespace kxptest {

TempUmgebung::TempUmgebung()
{
    kxp::InitPfade(QStringLiteral(KXP_PROGRAM_DIR), m_dir.path());
}

QString AusgabeDatei(const char *outDir, const QString &name)
{
    QDir().mkpath(QString::fromUtf8(outDir));
    return QString::fromUtf8(outDir) + QLatin1Char('/') + name;
}

void BeiModalemFenster(QObject *kontext, std::function<void(QWidget *)> handle)
{
    QTimer::singleShot(10, kontext, [kontext, handle = std::move(handle)]() mutable {
        QWidget *w = QApplication::activeModalWidget();
        if (!w || !w->isVisible()) {
            BeiModalemFenster(kontext, std::move(handle)); // not shown yet: look again
            return;
        }
        handle(w);
        if (w->isVisible())
            w->hide();
    });
}

} // namespace kxptest
