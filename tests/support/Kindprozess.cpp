#include "Kindprozess.h"
#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QThread>
#include <cstdio>

namespace kxptest {

namespace {
const char *const kRolle = "KXP_KINDPROZESS_ROLLE";
const char *const kArgument = "KXP_KINDPROZESS_ARGUMENT";
// Marks the child's own lines among what the test framework writes.
const char *const kZeilenanfang = "kindprozess> ";
} // namespace

Kindprozess::Kindprozess(const QString &testName, const QString &rolle, const QString &argument)
    : m_test(testName), m_rolle(rolle), m_argument(argument)
{
}

Kindprozess::~Kindprozess()
{
    if (m_p.state() != QProcess::NotRunning) {
        m_p.kill();
        m_p.waitForFinished(30000);
    }
}

bool Kindprozess::Starte(int wartezeitMs)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kRolle), m_rolle);
    env.insert(QString::fromLatin1(kArgument), m_argument);
    m_p.setProcessEnvironment(env);
    m_p.setProcessChannelMode(QProcess::MergedChannels);
    m_p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + m_test});
    if (!m_p.waitForStarted(wartezeitMs))
        return false;
    return WarteAufZeilen(1, wartezeitMs);
}

bool Kindprozess::WarteAufZeilen(int anzahl, int wartezeitMs)
{
    m_ausgabe += m_p.readAll();
    while (m_ausgabe.count(kZeilenanfang) < anzahl) {
        if (!m_p.waitForReadyRead(wartezeitMs))
            return false;
        m_ausgabe += m_p.readAll();
    }
    return true;
}

bool Kindprozess::ToeteNach(int verzoegerungMs)
{
    if (verzoegerungMs > 0)
        QThread::msleep(static_cast<unsigned long>(verzoegerungMs));
    const bool lief = m_p.state() == QProcess::Running;
    m_p.kill(); // SIGKILL on Unix
    m_p.waitForFinished(30000);
    m_ausgabe += m_p.readAll();
    return lief && m_p.exitStatus() == QProcess::CrashExit;
}

QByteArray Kindprozess::Ausgabe()
{
    m_ausgabe += m_p.readAll();
    return m_ausgabe;
}

bool Kindprozess::IstKind(const QString &rolle) { return qEnvironmentVariable(kRolle) == rolle; }

QString Kindprozess::Argument() { return qEnvironmentVariable(kArgument); }

void Kindprozess::Melde(const char *zeile)
{
    std::fputs(kZeilenanfang, stdout);
    std::fputs(zeile, stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

} // namespace kxptest
