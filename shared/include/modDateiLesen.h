#pragma once
// Reading a file that comes from outside (an import file, a template the user picked): only a
// regular file is read, never a named pipe, a device or a folder, and never more than a cap. The
// file is opened without blocking and checked on the open handle: a named pipe blocks neither the
// open nor the read, and no other file can be swapped in between the check and the read.
#include "kxpshared_export.h"

#include <QByteArray>
#include <QString>

namespace kxp {

// The reason given for a path that is no regular file.
inline const QString kKeineRegulaereDatei = QStringLiteral("Keine reguläre Datei");

struct RegulaereDatei {
    enum class Ergebnis : quint8 { Gelesen, NichtGefunden, KeinZugriff, NichtRegulaer, ZuGross };
    Ergebnis ergebnis = Ergebnis::KeinZugriff;
    QByteArray daten;  // Gelesen: the whole file
    QString strFehler; // NichtGefunden, KeinZugriff: the system's description

    bool Gelesen() const { return ergebnis == Ergebnis::Gelesen; }
    // Why the file was not read: the system's description, kKeineRegulaereDatei or "Datei zu groß";
    // empty when it was read.
    KXPSHARED_EXPORT QString Grund() const;
};

// Reads the regular file at pfad, at most maxBytes bytes. A larger file is ZuGross: one that says it
// is larger is not read at all, one that grows while it is read is read one byte beyond the cap.
// NichtGefunden when the path or a folder on it does not exist.
KXPSHARED_EXPORT RegulaereDatei LiesRegulaereDatei(const QString &pfad, qint64 maxBytes);

} // namespace kxp
