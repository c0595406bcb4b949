#include "modDruckerDienst.h"
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>

namespace kxp {

namespace {

// Runs lpstat with the given option in the C locale (its answers are parsed) and returns its
// output lines; none when lpstat is missing or fails.
QStringList lpstat(const QString &option)
{
    const QString programm = QStandardPaths::findExecutable(QStringLiteral("lpstat"));
    if (programm.isEmpty())
        return {};
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(env);
    p.start(programm, {option});
    if (!p.waitForFinished(10000)) {
        p.kill();
        p.waitForFinished(1000);
        return {};
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

class SystemDrucker : public IDruckerListe {
public:
    QStringList Drucker() override
    {
        QStringList namen;
        for (const QString &z : lpstat(QStringLiteral("-e")))
            if (!z.trimmed().isEmpty())
                namen << z.trimmed();
        return namen;
    }
    QString Standarddrucker() override
    {
        // "system default destination: NAME" or "no system default destination"
        for (const QString &z : lpstat(QStringLiteral("-d"))) {
            const qsizetype p = z.indexOf(QLatin1String("destination:"));
            if (p >= 0)
                return z.mid(p + 12).trimmed();
        }
        return QString();
    }
};

SystemDrucker &systemDrucker()
{
    static SystemDrucker s;
    return s;
}

IDruckerListe *&aktuelleListe()
{
    static IDruckerListe *l = nullptr;
    return l;
}

QString &druckerName()
{
    static QString n;
    return n;
}

} // namespace

IDruckerListe &DruckerListe()
{
    return aktuelleListe() ? *aktuelleListe() : systemDrucker();
}

void SetzeDruckerListe(IDruckerListe *liste)
{
    aktuelleListe() = liste;
}

QString DruckerName()
{
    return druckerName();
}

void SetzeDruckerName(const QString &name)
{
    druckerName() = name;
}

QString AusgabeDrucker()
{
    return druckerName().isEmpty() ? DruckerListe().Standarddrucker() : druckerName();
}

} // namespace kxp
