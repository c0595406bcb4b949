#pragma once
// Helpers shared by every test program.
#include "IVTRQErrPtnr.h"
#include "Meldung.h"
#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>

class QObject;
class QWidget;

namespace kxptest {

// A fresh documents folder for one test: the path variables point into it and the program folder
// is the build's bin folder (so the shipped data files are found there).
class TempUmgebung {
public:
    TempUmgebung();
    QString Pfad() const { return m_dir.path(); }
    QString Datei(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

// The error partner of the tests: records every report (module, procedure and the pending error's
// number and description) and answers from the queue Antworten, or with antwort when it is empty
// ("leave" unless a test sets another).
class FehlerProtokoll : public IVTRQErrPtnr {
public:
    struct Aufruf {
        QString Modul, Proc;
        qint32 Nummer = 0;
        QString Beschreibung;
        // Module and procedure as a pair, for comparisons in the tests.
        bool operator==(const std::pair<QString, QString> &mp) const { return Modul == mp.first && Proc == mp.second; }
    };
    short antwort = errVerlassen;
    QList<short> Antworten;
    QList<Aufruf> Aufrufe;

    bool Initialize(const QString &, const QString &, const QString &) override { return true; }
    QString VersionInfo() const override { return QStringLiteral("4.0.0"); }
    void ApplicationVersioninfo(const QString &) override {}
    short OnError(const QString &strModul, const QString &strProc, short) override;
    void ProgrammBeenden() override {}
    // The procedures reported, in order.
    QStringList Prozeduren() const;
};
void PrintTo(const FehlerProtokoll::Aufruf &a, std::ostream *os);

// The size of this program's offscreen screen: 800 x 600, unless its kxp_add_test_program call
// asks for another (SCHIRM). Defined in the file the build writes for each test program.
QSize TestSchirm();

// Whether the shown window `fenster` has the size `groesse`. A window larger than its screen would
// have been made smaller to fit, and its own size could not be seen: that fails as well, naming the
// screen (give the test program a larger screen with SCHIRM).
::testing::AssertionResult HatGroesse(const QWidget *fenster, QSize groesse);

// Where a test writes pictures and files for review: build/test-output/<test folder>/<name>.
QString AusgabeDatei(const char *outDir, const QString &name);

// Acts on the next modal window once it is shown, for as long as `kontext` lives: `handle` gets it
// (pressing its buttons ends the modal display). A window the handler leaves open is hidden, so a
// failed check never leaves a test waiting.
void BeiModalemFenster(QObject *kontext, std::function<void(QWidget *)> handle);

// Runs one test of this test program in a child process with the environment `env` (a test that
// needs its own screen or home folder), waits at most `ms` and ends it then.
struct Kindlauf {
    bool gestartet = false, fertig = false;
    int exitCode = -1;
    QByteArray ausgabe; // standard output and error together
    // True when the child ran to its end and its one test passed.
    bool Bestanden() const { return fertig && exitCode == 0 && ausgabe.contains("[  PASSED  ] 1 test"); }
};
Kindlauf KindtestLaufen(const QProcessEnvironment &env, const QString &testname, int ms);

} // namespace kxptest

#define KXP_AUSGABE(name) kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, name)
