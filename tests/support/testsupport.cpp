#include "testsupport.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include "Fehler.h"
#include "modVTGlobal.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace kxptest {

TempUmgebung::TempUmgebung()
{
    kxp::InitPfade(QStringLiteral(KXP_PROGRAM_DIR), m_dir.path());
}

short FehlerProtokoll::OnError(const QString &strModul, const QString &strProc, short)
{
    Aufrufe.push_back({strModul, strProc, kxp::Err().Number, kxp::Err().Description});
    return Antworten.isEmpty() ? antwort : Antworten.takeFirst();
}

QStringList FehlerProtokoll::Prozeduren() const
{
    QStringList l;
    for (const Aufruf &a : Aufrufe)
        l << a.Proc;
    return l;
}

void PrintTo(const FehlerProtokoll::Aufruf &a, std::ostream *os)
{
    *os << (a.Modul + QLatin1Char('.') + a.Proc + QStringLiteral(" ") + QString::number(a.Nummer) +
            QStringLiteral(" ") + a.Beschreibung)
               .toStdString();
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

::testing::AssertionResult HatGroesse(const QWidget *fenster, QSize groesse)
{
    const QSize rahmen = fenster->frameGeometry().size() - fenster->size();
    const QScreen *s = fenster->screen() ? fenster->screen() : QGuiApplication::primaryScreen();
    const QSize platz = s->availableGeometry().size() - rahmen;
    if (groesse.width() > platz.width() || groesse.height() > platz.height())
        return ::testing::AssertionFailure() << "the screen (" << platz.width() << " x " << platz.height()
                                             << " within the frame) has no room for " << groesse.width() << " x "
                                             << groesse.height() << ": the window's own size cannot be seen";
    if (fenster->size() != groesse)
        return ::testing::AssertionFailure() << "the window is " << fenster->width() << " x " << fenster->height()
                                             << ", not " << groesse.width() << " x " << groesse.height();
    return ::testing::AssertionSuccess();
}

Kindlauf KindtestLaufen(const QProcessEnvironment &env, const QString &testname, int ms)
{
    Kindlauf e;
    QProcess kind;
    kind.setProcessEnvironment(env);
    kind.setProcessChannelMode(QProcess::MergedChannels);
    kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testname});
    e.gestartet = kind.waitForStarted();
    if (!e.gestartet)
        return e;
    e.fertig = kind.waitForFinished(ms);
    if (!e.fertig)
        kind.kill();
    e.ausgabe = kind.readAll();
    e.exitCode = kind.exitCode();
    return e;
}

} // namespace kxptest
