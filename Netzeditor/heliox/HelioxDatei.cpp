#include "HelioxDatei.h"

#include "Fehler.h"
#include "modRunden.h"
#include "modZeichensatz.h"

#include <QFile>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <limits>

namespace kxpheliox {

namespace {

const QString kQuelle = QStringLiteral("Heliox");

// A profile file held as text: the value of a key, as the profile read gives it (first section
// and first key of that name, names compared without regard to case, blanks around the value
// removed, at most 254 characters); nothing when the key is missing or its value is empty.
class Profil {
public:
    explicit Profil(const QString &text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_zeilen = t.split(QLatin1Char('\n'));
    }

    std::optional<QString> Wert(const QString &abschnitt, const QString &schluessel) const
    {
        bool imAbschnitt = false, abschnittGesehen = false;
        for (const QString &roh : m_zeilen) {
            const QString z = roh.trimmed();
            if (z.startsWith(QLatin1Char('['))) {
                const qsizetype zu = z.indexOf(QLatin1Char(']'));
                if (zu < 0)
                    continue;
                if (imAbschnitt)
                    break;
                imAbschnitt = !abschnittGesehen &&
                              z.mid(1, zu - 1).trimmed().compare(abschnitt, Qt::CaseInsensitive) == 0;
                abschnittGesehen = abschnittGesehen || imAbschnitt;
                continue;
            }
            if (!imAbschnitt || z.startsWith(QLatin1Char(';')))
                continue;
            const qsizetype gleich = z.indexOf(QLatin1Char('='));
            if (gleich <= 0 || z.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) != 0)
                continue;
            const QString wert = z.mid(gleich + 1).trimmed().left(254);
            if (wert.isEmpty())
                return std::nullopt;
            return wert;
        }
        return std::nullopt;
    }

private:
    QStringList m_zeilen;
};

struct Ablehnung {
    QString abschnitt, schluessel;
};

// A number that the file gives for a key: 0 when the value is no number, the default when the key
// is missing or empty; a negative value refuses the file when `negativVerboten`.
double Zahl(const Profil &p, const QString &abschnitt, const QString &schluessel, double standard,
            bool negativVerboten)
{
    const auto text = p.Wert(abschnitt, schluessel);
    if (!text)
        return standard;
    const double wert = HelioxZahl(*text).value_or(0.0);
    if (negativVerboten && wert < 0)
        throw Ablehnung{abschnitt, schluessel};
    return wert;
}

// A count: a whole number (halves to even), not negative, at most `hoechstens`.
qint32 Anzahl(const Profil &p, const QString &abschnitt, const QString &schluessel, qint32 hoechstens)
{
    const double wert = Zahl(p, abschnitt, schluessel, 1, true);
    return wert >= hoechstens ? hoechstens : kxp::CLng(wert);
}

// A 16-bit whole number; a value outside that range refuses the file.
qint16 Kurz(const Profil &p, const QString &abschnitt, const QString &schluessel)
{
    const double wert = std::nearbyint(Zahl(p, abschnitt, schluessel, 0, false));
    if (wert < std::numeric_limits<qint16>::min() || wert > std::numeric_limits<qint16>::max())
        throw Ablehnung{abschnitt, schluessel};
    return kxp::CInt(wert);
}

QString Text(const Profil &p, const QString &abschnitt, const QString &schluessel)
{
    return p.Wert(abschnitt, schluessel).value_or(QString());
}

QByteArray LiesRoh(const QString &strDatei, bool &zuGross)
{
    QFile f(strDatei);
    if (!f.exists())
        kxp::Raise(53, kQuelle, QStringLiteral("Datei nicht gefunden"));
    if (!f.open(QIODevice::ReadOnly))
        kxp::Raise(75, kQuelle, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    // One byte more than allowed tells a file that is too large, also one that is still growing.
    QByteArray roh = f.read(kMaxDateiGroesse + 1);
    zuGross = roh.size() > kMaxDateiGroesse;
    return roh;
}

} // namespace

QString HelioxWerte::Anlagenname() const
{
    QString name = strAnlage;
    if (!strProjekt.isEmpty())
        name = strAnlage.isEmpty() ? strProjekt : strProjekt + QStringLiteral(" / ") + strAnlage;
    return name.isEmpty() ? QStringLiteral("Solaranlage") : name;
}

QString HelioxText(const QByteArray &roh)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8(roh);
    if (utf8.hasError()) {
        text = kxp::AusCp1252(roh);
    }
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    return text;
}

std::optional<double> HelioxZahl(const QString &text)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    if (i < t.size() && (t[i] == QLatin1Char('+') || t[i] == QLatin1Char('-')))
        ++i;
    auto ziffern = [&] {
        const qsizetype start = i;
        while (i < t.size() && t[i] >= QLatin1Char('0') && t[i] <= QLatin1Char('9'))
            ++i;
        return i - start;
    };
    if (ziffern() == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == QLatin1Char(',') || t[i] == QLatin1Char('.'))) {
        ++i;
        if (ziffern() == 0)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double wert = c.toDouble(&ok);
    // At most 254 digits: always finite, but kept safe for any caller.
    if (!ok || !std::isfinite(wert))
        return std::nullopt;
    return wert;
}

HelioxLesung LiesHelioxDaten(const QByteArray &roh)
{
    HelioxLesung l;
    if (roh.size() > kMaxDateiGroesse || roh.contains('\0'))
        return l;
    const Profil p(HelioxText(roh));
    const QString allg = QStringLiteral("Allgemein"), anz = QStringLiteral("Anzahl"),
                  wr = QStringLiteral("Wechselrichter"), ltg = QStringLiteral("Leitung");
    try {
        HelioxWerte &w = l.werte;
        w.strProjekt = Text(p, allg, QStringLiteral("Projekt"));
        w.strAnlage = Text(p, allg, QStringLiteral("Anlage"));
        w.lngWechselrichter = Anzahl(p, anz, QStringLiteral("Wechselrichter"), 100);
        w.lngLeitungen = Anzahl(p, anz, QStringLiteral("Leitungen"), 13);
        w.dblImax = Zahl(p, wr, QStringLiteral("Imax"), 0, true);
        w.intTyp = Kurz(p, wr, QStringLiteral("Typ"));
        w.dblLaenge = Zahl(p, ltg, QStringLiteral("Länge"), 0, true);
        w.dblQuerschnitt = Zahl(p, ltg, QStringLiteral("Querschnitt"), 0, true);
        w.intAdern = Kurz(p, ltg, QStringLiteral("Adern"));
        w.strVA_RV = Text(p, ltg, QStringLiteral("VA_RV"));
        if (w.strVA_RV == QLatin1String("A1"))
            w.strVA_RV = QStringLiteral("A");
        else if (w.strVA_RV == QLatin1String("B1"))
            w.strVA_RV = QStringLiteral("B");
        w.strKabelTyp = Text(p, ltg, QStringLiteral("Typ"));
    } catch (const Ablehnung &a) {
        l.strAbschnitt = a.abschnitt;
        l.strSchluessel = a.schluessel;
        return l;
    }
    l.blnGueltig = true;
    return l;
}

HelioxLesung LiesHelioxDatei(const QString &strDatei)
{
    bool zuGross = false;
    const QByteArray roh = LiesRoh(strDatei, zuGross);
    return zuGross ? HelioxLesung{} : LiesHelioxDaten(roh);
}

QString HelioxDateiText(const QString &strDatei)
{
    bool zuGross = false;
    QString text = HelioxText(LiesRoh(strDatei, zuGross));
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

QString HelioxAblehnungsText(const QString &strDatei, const HelioxLesung &lesung)
{
    QString text = QStringLiteral("Die Datei ") + strDatei + QStringLiteral(" ist keine gültige Heliox-Exportdatei.");
    if (!lesung.strSchluessel.isEmpty())
        text += QStringLiteral("\r\nUngültiger Wert: [") + lesung.strAbschnitt + QStringLiteral("] ") +
                lesung.strSchluessel;
    return text;
}

} // namespace kxpheliox
