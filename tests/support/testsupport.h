#pragma once
// Helpers shared by every test program.
#include "Meldung.h"
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>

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

// Where a test writes pictures and files for review: build/test-output/<test folder>/<name>.
QString AusgabeDatei(const char *outDir, const QString &name);

// Acts on the next modal window once it is shown, for as long as `kontext` lives: `handle` gets it
// (pressing its buttons ends the modal display). A window the handler leaves open is hidden, so a
// failed check never leaves a test waiting.
void BeiModalemFenster(QObject *kontext, std::function<void(QWidget *)> handle);

} // namespace kxptest

#define KXP_AUSGABE(name) kxptest::AusgabeDatei(KXP_TEST_OUT_DIR, name)
