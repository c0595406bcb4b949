#pragma once
// A child process for robustness tests: the running test program starts itself again, running only
// one test, which learns from its environment that it is the child and what it works on. The parent
// waits until the child reports that it is busy and then kills it with SIGKILL, as a power cut or a
// crash would end the program.
#include <QByteArray>
#include <QProcess>
#include <QString>

namespace kxptest {

class Kindprozess {
public:
    // The child runs the test `testName` ("Suite.Test") with the role and the argument in its
    // environment.
    Kindprozess(const QString &testName, const QString &rolle, const QString &argument);
    ~Kindprozess();
    Kindprozess(const Kindprozess &) = delete;
    Kindprozess &operator=(const Kindprozess &) = delete;

    // Starts the child and waits until it has written its first line with Melde (it is busy then). False when
    // it did not start or ended before that.
    bool Starte(int wartezeitMs = 30000);
    // Waits until the child has written `anzahl` lines with Melde in all. False when it ended or went silent.
    bool WarteAufZeilen(int anzahl, int wartezeitMs = 30000);
    // Kills the child with SIGKILL after `verzoegerungMs` and waits for its end. True when it was
    // still running when the signal came, i.e. it did not end on its own.
    bool ToeteNach(int verzoegerungMs);
    // Everything the child wrote to stdout and stderr.
    QByteArray Ausgabe();

    // In the child: whether this process was started in the role, and its argument.
    static bool IstKind(const QString &rolle);
    static QString Argument();
    // In the child: one line on stdout for the parent (the first tells that the child is busy).
    static void Melde(const char *zeile);

private:
    QString m_test, m_rolle, m_argument;
    QProcess m_p;
    QByteArray m_ausgabe;
};

} // namespace kxptest
