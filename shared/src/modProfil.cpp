#include "modProfil.h"
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>
#include <QStringList>

namespace kxp {

namespace {

struct Zeilen {
    QStringList zeilen;
    QString ende = QStringLiteral("\n");
};

bool lies(const QString &datei, Zeilen &z)
{
    QFile f(datei);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return false;
    // UTF-8; a file written by an older program in the Windows code page is read as Latin-1.
    const QByteArray roh = f.readAll();
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    if (utf8.hasError())
        text = QString::fromLatin1(roh);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    if (text.contains(QStringLiteral("\r\n")))
        z.ende = QStringLiteral("\r\n");
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    if (text.isEmpty())
        return true;
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    z.zeilen = text.split(QLatin1Char('\n'));
    return true;
}

// "[name]" -> name; nothing for other lines.
std::optional<QString> abschnittName(const QString &zeile)
{
    const QString t = zeile.trimmed();
    if (t.startsWith(QLatin1Char('[')) && t.contains(QLatin1Char(']')))
        return t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed();
    return std::nullopt;
}

bool istKommentar(const QString &zeile)
{
    const QString t = zeile.trimmed();
    return t.startsWith(QLatin1Char(';')) || t.startsWith(QLatin1Char('#'));
}

// Index of the key's line inside the section starting after line `kopf`, -1 when absent.
// `ende` gets the index after the section's last non-empty line.
qsizetype findeSchluessel(const QStringList &zeilen, qsizetype kopf, const QString &schluessel, qsizetype &ende)
{
    ende = kopf + 1;
    for (qsizetype i = kopf + 1; i < zeilen.size(); ++i) {
        const QString &z = zeilen.at(i);
        if (abschnittName(z))
            break;
        if (!z.trimmed().isEmpty())
            ende = i + 1;
        if (istKommentar(z))
            continue;
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        if (gleich > 0 && z.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

qsizetype findeAbschnitt(const QStringList &zeilen, const QString &abschnitt)
{
    for (qsizetype i = 0; i < zeilen.size(); ++i) {
        const auto name = abschnittName(zeilen.at(i));
        if (name && name->compare(abschnitt, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A key line is read back only when it is neither a comment (";", "#") nor taken for a section
// header ("[X]=1" and "[X=a]" both start with "[").
bool lesbarerSchluessel(const QString &schluessel)
{
    const QChar erstes = schluessel.front();
    return erstes != QLatin1Char(';') && erstes != QLatin1Char('#') && erstes != QLatin1Char('[');
}

} // namespace

std::optional<QString> ProfilLesen(const QString &datei, const QString &abschnitt, const QString &schluessel)
{
    Zeilen z;
    if (!lies(datei, z))
        return std::nullopt;
    const QString a = abschnitt.trimmed(), s = schluessel.trimmed();
    const qsizetype kopf = findeAbschnitt(z.zeilen, a);
    if (kopf < 0)
        return std::nullopt;
    qsizetype ende;
    const qsizetype i = findeSchluessel(z.zeilen, kopf, s, ende);
    if (i < 0)
        return std::nullopt;
    const QString &zeile = z.zeilen.at(i);
    return zeile.mid(zeile.indexOf(QLatin1Char('=')) + 1).trimmed();
}

bool ProfilSchreiben(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    const QString a = abschnitt.trimmed(), s = schluessel.trimmed();
    auto hatUmbruch = [](const QString &t) {
        return t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'));
    };
    if (a.isEmpty() || s.isEmpty() || hatUmbruch(a) || hatUmbruch(s) || hatUmbruch(wert) ||
        s.contains(QLatin1Char('=')) || a.contains(QLatin1Char(']')) || !lesbarerSchluessel(s))
        return false;
    Zeilen z;
    if (!lies(datei, z))
        return false;
    const QString neu = s + QLatin1Char('=') + wert;
    const qsizetype kopf = findeAbschnitt(z.zeilen, a);
    if (kopf < 0) {
        if (!z.zeilen.isEmpty() && !z.zeilen.last().trimmed().isEmpty())
            z.zeilen << QString();
        z.zeilen << QLatin1Char('[') + a + QLatin1Char(']') << neu;
    } else {
        qsizetype ende;
        const qsizetype i = findeSchluessel(z.zeilen, kopf, s, ende);
        if (i >= 0) {
            const QString &alt = z.zeilen.at(i);
            z.zeilen[i] = alt.left(alt.indexOf(QLatin1Char('='))).trimmed() + QLatin1Char('=') + wert;
        } else {
            z.zeilen.insert(ende, neu);
        }
    }
    QSaveFile f(datei);
    if (!f.open(QIODevice::WriteOnly))
        return false;
    const QString text = z.zeilen.join(z.ende) + z.ende;
    f.write(text.toUtf8());
    return f.commit();
}

} // namespace kxp
