#include "modErrPtnr.h"
#include "modVTGlobal.h"
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTimer>
#include <algorithm>

namespace kxpfault {

namespace {
const QString kCrLf = QStringLiteral("\r\n");
constexpr short kTitelBreite = 15;

// Every line break inside a field becomes CR LF, so the protocol has one kind of line end.
QString mitCrLf(const QString &s)
{
    static const QRegularExpression umbruch(QStringLiteral("\r\n|\r|\n"));
    return QString(s).replace(umbruch, kCrLf);
}

QString zeitStempel(const QDateTime &zeit)
{
    const QLocale l;
    return l.toString(zeit.date(), QLocale::ShortFormat) + QLatin1Char(' ') +
           l.toString(zeit.time(), QLocale::LongFormat);
}

QString dateiFehler(const QString &datei, const QFile &f)
{
    return QStringLiteral("Die Datei '%1' konnte nicht geschrieben werden:\r\n%2").arg(datei, f.errorString());
}
} // namespace

QString Komponente()
{
    return QStringLiteral("KXPFault4");
}

QString FeldTitel(int index)
{
    static const QStringList titel{QStringLiteral("Fehler-Nr:"), QStringLiteral("Quelle:"),
                                   QStringLiteral("Beschreibung:"), QStringLiteral("Modul:"),
                                   QStringLiteral("Prozedur:")};
    return titel.value(index);
}

QString FormatBreite(const QString &text, short breite)
{
    if (breite < 0)
        return text;
    if (text.size() > breite)
        return text.left(breite);
    return text.leftJustified(breite, QLatin1Char(' '));
}

QString Computername()
{
    return QSysInfo::machineHostName();
}

QString PlattformZeile()
{
    const QString system = (QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()).trimmed();
    return FormatBreite(QStringLiteral("Plattform:"), kTitelBreite) + Computername() + QStringLiteral(" (") +
           system + QLatin1Char(')');
}

QString ProtokollText(const FehlerAnzeige &a, const QDateTime &zeit)
{
    const QString linie(70, QLatin1Char('-'));
    const QString stempel = zeitStempel(zeit);
    const QString werte[5] = {QString::number(a.Nummer), a.Quelle, a.Beschreibung, a.Modul, a.Prozedur};
    QString t;
    t += linie + kCrLf;
    t += stempel + QLatin1Char(' ') + stempel + QLatin1Char(' ') + clsVTRQErrPtnr::ProgrammName() + kCrLf;
    t += linie + kCrLf;
    t += kCrLf;
    t += mitCrLf(clsVTRQErrPtnr::VersionsInfo()) + kCrLf;
    t += QStringLiteral("Path: ") + clsVTRQErrPtnr::ProgrammPfad() + kCrLf;
    t += kCrLf;
    for (int i = 0; i < 5; ++i)
        t += FormatBreite(FeldTitel(i), kTitelBreite) + mitCrLf(werte[i]) + kCrLf;
    t += PlattformZeile() + kCrLf;
    return t;
}

QStringList DruckZeilen(const QString &text, int spalten, int einzug)
{
    QStringList zeilen;
    QString rest = text + kCrLf;
    for (qsizetype p; (p = rest.indexOf(kCrLf)) >= 0;) {
        QString zeile = rest.left(p) + QLatin1Char(' ');
        rest = rest.mid(p + 2);
        QString aus;
        qsizetype spalte = 0;
        for (qsizetype b; (b = zeile.indexOf(QLatin1Char(' '))) >= 0;) {
            const QString wort = zeile.left(b + 1);
            zeile = zeile.mid(b + 1);
            qsizetype n = spalte + wort.size();
            if (n > spalten) {
                if (!aus.isEmpty()) {
                    zeilen << aus;
                    aus = QString(einzug, QLatin1Char(' '));
                }
                n = wort.size();
            }
            aus += wort;
            spalte = n;
        }
        if (!aus.isEmpty())
            zeilen << aus;
    }
    return zeilen;
}

QString LogOrdner()
{
    QString daten = kxp::GlobalePfade().strDatenOrdner;
    if (daten.isEmpty()) {
        // Folders not set up yet: the data folder the program uses once they are.
        QString doku = kxp::GetEigeneDateien();
        if (doku.isEmpty())
            doku = QDir::homePath();
        daten = doku + QStringLiteral("/RuvozoRor4");
    }
    return QDir::cleanPath(daten + QStringLiteral("/ErrLog"));
}

QString LogDatei() { return LogOrdner() + QStringLiteral("/ErrLog.ept"); }
QString ProtokollDatei() { return LogOrdner() + QStringLiteral("/ErrPtnr_Log.err"); }
QString BildDatei() { return LogOrdner() + QStringLiteral("/ErrPtnr_Log.bmp"); }

bool ErstelleLogOrdner()
{
    const QString ordner = LogOrdner();
    return QDir().mkpath(ordner) && QFileInfo(ordner).isDir();
}

bool ProtokollAnhaengen(const FehlerAnzeige &anzeige, QString *fehler)
{
    ErstelleLogOrdner();
    const QString datei = LogDatei();
    QFile f(datei);
    const QByteArray block = (ProtokollText(anzeige) + kCrLf).toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append) || f.write(block) != block.size() || !f.flush()) {
        if (fehler)
            *fehler = QStringLiteral("Das Fehlerprotokoll konnte nicht in die Datei '%1' geschrieben werden:\r\n%2")
                          .arg(datei, f.errorString());
        return false;
    }
    return true;
}

bool SchreibeDatei(const QString &datei, const QString &text, QString *fehler)
{
    QFile f(datei);
    const QByteArray inhalt = text.toUtf8();
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(inhalt) != inhalt.size() || !f.flush()) {
        if (fehler)
            *fehler = dateiFehler(datei, f);
        return false;
    }
    return true;
}

QString SupportAdresse()
{
    const QString ini = kxp::GlobalePfade().strIniDatei;
    const QString standard = QStringLiteral("support@kalvex.example");
    const QString adresse = ini.isEmpty()
                                ? standard
                                : kxp::LeseIni(ini, QStringLiteral("Fehlerprotokoll"), QStringLiteral("SupportEMail"),
                                               standard);
    return adresse.trimmed();
}

void Warten(float sekunden)
{
    // A local event loop ended by a timer: windows repaint meanwhile and no processor time is spent
    // on polling.
    QEventLoop schleife;
    QTimer::singleShot(std::max(0, static_cast<int>(sekunden * 1000.0f)), Qt::PreciseTimer, &schleife,
                       &QEventLoop::quit);
    schleife.exec();
}

} // namespace kxpfault
