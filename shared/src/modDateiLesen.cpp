#include "modDateiLesen.h"

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kxp {

namespace {
constexpr qint64 kStueck = qint64(4) * 1024 * 1024;
}

QString RegulaereDatei::Grund() const
{
    switch (ergebnis) {
    case Ergebnis::Gelesen:
        return QString();
    case Ergebnis::NichtRegulaer:
        return kKeineRegulaereDatei;
    case Ergebnis::ZuGross:
        return QStringLiteral("Datei zu groß");
    case Ergebnis::NichtGefunden:
    case Ergebnis::KeinZugriff:
        break;
    }
    return strFehler;
}

RegulaereDatei LiesRegulaereDatei(const QString &pfad, qint64 maxBytes)
{
    RegulaereDatei r;
    using E = RegulaereDatei::Ergebnis;
    const int fd = ::open(QFile::encodeName(pfad).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const int fehler = errno;
        r.ergebnis = fehler == ENOENT || fehler == ENOTDIR ? E::NichtGefunden : E::KeinZugriff;
        r.strFehler = qt_error_string(fehler);
        return r;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        r.ergebnis = E::NichtRegulaer;
        return r;
    }
    if (st.st_size > maxBytes) {
        ::close(fd);
        r.ergebnis = E::ZuGross;
        return r;
    }
    QFile f;
    if (!f.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        r.strFehler = f.errorString();
        return r;
    }
    // Read in pieces up to one byte beyond the cap: that byte tells a file that has grown since it
    // was looked at, and no buffer is ever larger than what the file holds.
    r.daten.reserve(static_cast<qsizetype>(st.st_size));
    for (;;) {
        const QByteArray stueck = f.read(std::min<qint64>(kStueck, maxBytes + 1 - r.daten.size()));
        if (stueck.isEmpty())
            break;
        r.daten += stueck;
        if (r.daten.size() > maxBytes) {
            r.daten.clear();
            r.ergebnis = E::ZuGross;
            return r;
        }
    }
    r.ergebnis = E::Gelesen;
    return r;
}

} // namespace kxp
