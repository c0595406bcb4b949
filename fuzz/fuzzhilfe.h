#pragma once
// What every fuzz target needs: a Qt application object (for the SQL driver plugin), a scratch
// folder of its own, a message service that answers with the first button, and a way to write the
// input as a file.
#include "Meldung.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <cstdlib>

namespace kxpfuzz {

struct Umgebung {
    Umgebung()
    {
        qputenv("QT_LOGGING_RULES", "*=false");
        static int argc = 1;
        static char name[] = "fuzz";
        static char *argv[] = {name, nullptr};
        app = new QCoreApplication(argc, argv);
        if (!ordner.isValid())
            std::abort();
    }
    // A file path in the scratch folder; the folder is emptied first so that no run sees the
    // leftovers (journals, copies) of the one before.
    QString Leer(const QString &name)
    {
        QDir d(ordner.path());
        for (const QString &f : d.entryList(QDir::Files | QDir::Hidden | QDir::System))
            d.remove(f);
        return d.filePath(name);
    }
    static void Schreibe(const QString &datei, const uint8_t *daten, size_t n)
    {
        QFile f(datei);
        if (!f.open(QIODevice::WriteOnly) || f.write(reinterpret_cast<const char *>(daten), qint64(n)) != qint64(n))
            std::abort();
    }

    QCoreApplication *app = nullptr;
    QTemporaryDir ordner;
    kxp::SkriptMeldungen meldungen;
};

// Stops the run with a crash report when a property the code promises does not hold.
inline void Sicher(bool bedingung)
{
    if (!bedingung)
        __builtin_trap();
}

} // namespace kxpfuzz
