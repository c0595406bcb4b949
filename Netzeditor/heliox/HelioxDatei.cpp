#include "HelioxDatei.h"

#include "Fehler.h"
#include "modDateiLesen.h"
#include "modZeichensatz.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QStringList>
#include <cmath>
#include <limits>

namespace kxpheliox {

namespace {

const QString kQuelle = QStringLiteral("Heliox");

// A profile file held as text: the value of a key, as the profile read gives it (first section
// and first key of that name, names compared without regard to case, blanks around the value
// removed, at most 254 characters); nothing when the section or the key is missing.
class Profil {
public:
    explicit Profil(const QString &text)
    {
        QString t = text;
        t.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        t.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        m_zeilen = t.split(QLatin1Char('\n'));
    }

    bool HatAbschnitt(const QString &abschnitt) const
    {
        for (const QString &roh : m_zeilen)
            if (const auto name = Abschnittsname(roh.trimmed()); name && name->compare(abschnitt, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }

    std::optional<QString> Wert(const QString &abschnitt, const QString &schluessel) const
    {
        bool imAbschnitt = false, abschnittGesehen = false;
        for (const QString &roh : m_zeilen) {
            const QString z = roh.trimmed();
            if (const auto name = Abschnittsname(z)) {
                if (imAbschnitt)
                    break;
                imAbschnitt = !abschnittGesehen && name->compare(abschnitt, Qt::CaseInsensitive) == 0;
                abschnittGesehen = abschnittGesehen || imAbschnitt;
                continue;
            }
            if (!imAbschnitt || z.startsWith(QLatin1Char(';')))
                continue;
            const qsizetype gleich = z.indexOf(QLatin1Char('='));
            if (gleich <= 0 || z.left(gleich).trimmed().compare(schluessel, Qt::CaseInsensitive) != 0)
                continue;
            return z.mid(gleich + 1).trimmed().left(254);
        }
        return std::nullopt;
    }

private:
    // "[name]" gives the name, trimmed; any other line nothing.
    static std::optional<QString> Abschnittsname(const QString &zeile)
    {
        if (!zeile.startsWith(QLatin1Char('[')))
            return std::nullopt;
        const qsizetype zu = zeile.indexOf(QLatin1Char(']'));
        if (zu < 0)
            return std::nullopt;
        return zeile.mid(1, zu - 1).trimmed();
    }

    QStringList m_zeilen;
};

struct Ablehnung {
    HelioxLesung::Mangel mangel;
    QString abschnitt, schluessel, grund, wert;
};

// The text of a key; a missing key refuses the file.
QString Text(const Profil &p, const QString &abschnitt, const QString &schluessel)
{
    auto wert = p.Wert(abschnitt, schluessel);
    if (!wert)
        throw Ablehnung{HelioxLesung::Mangel::Schluessel, abschnitt, schluessel, {}, {}};
    return *wert;
}

// The number of a key; a missing key or a value that is no number refuses the file.
double Zahl(const Profil &p, const QString &abschnitt, const QString &schluessel)
{
    const QString text = Text(p, abschnitt, schluessel);
    const auto wert = HelioxZahl(text);
    if (!wert)
        throw Ablehnung{HelioxLesung::Mangel::Wert, abschnitt, schluessel, {}, text};
    return *wert;
}

// Refuses the value of the key for the reason given (the value as the file writes it).
[[noreturn]] void Ungueltig(const Profil &p, const QString &abschnitt, const QString &schluessel, const QString &grund)
{
    throw Ablehnung{HelioxLesung::Mangel::Wert, abschnitt, schluessel, grund, Text(p, abschnitt, schluessel)};
}

// A bound as the message states it: "," as decimal separator, at most two places.
QString Schranke(double wert)
{
    return QString::number(wert, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(
        QLatin1Char('.'), QLatin1Char(','));
}

// A number from `von` to `bis`; `vonAusgeschlossen` refuses `von` itself. Anything else refuses the
// file, naming the bound it breaks.
double Bereich(const Profil &p, const QString &abschnitt, const QString &schluessel, double von, double bis,
               bool vonAusgeschlossen = false)
{
    const double wert = Zahl(p, abschnitt, schluessel);
    if (vonAusgeschlossen && wert <= von)
        Ungueltig(p, abschnitt, schluessel, QStringLiteral("größer als %1").arg(Schranke(von)));
    if (wert < von)
        Ungueltig(p, abschnitt, schluessel,
                  von == 0 ? QStringLiteral("nicht negativ") : QStringLiteral("mindestens %1").arg(Schranke(von)));
    if (wert > bis)
        Ungueltig(p, abschnitt, schluessel, QStringLiteral("höchstens %1").arg(Schranke(bis)));
    return wert;
}

// A whole number between `von` and `bis`; anything else refuses the file, naming the bounds.
qint32 Ganz(const Profil &p, const QString &abschnitt, const QString &schluessel, qint32 von, qint32 bis)
{
    const double wert = Zahl(p, abschnitt, schluessel);
    if (wert != std::nearbyint(wert))
        Ungueltig(p, abschnitt, schluessel, QStringLiteral("ganze Zahl"));
    if (wert < von)
        Ungueltig(p, abschnitt, schluessel, QStringLiteral("mindestens %1").arg(von));
    if (wert > bis)
        Ungueltig(p, abschnitt, schluessel, QStringLiteral("höchstens %1").arg(bis));
    return static_cast<qint32>(wert);
}

// What was read of the file; `nichtRegulaer` when it is a pipe, device or folder (nothing read),
// `zuGross` when it holds more than the largest file read.
struct Roh {
    QByteArray daten;
    bool nichtRegulaer = false;
    bool zuGross = false;
};

Roh LiesRoh(const QString &strDatei)
{
    kxp::RegulaereDatei d = kxp::LiesRegulaereDatei(strDatei, kMaxDateiGroesse);
    Roh r;
    switch (d.ergebnis) {
    case kxp::RegulaereDatei::Ergebnis::NichtGefunden:
        kxp::Raise(53, kQuelle, QStringLiteral("Datei nicht gefunden"));
    case kxp::RegulaereDatei::Ergebnis::KeinZugriff:
        kxp::Raise(75, kQuelle, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    case kxp::RegulaereDatei::Ergebnis::NichtRegulaer:
        r.nichtRegulaer = true;
        break;
    case kxp::RegulaereDatei::Ergebnis::ZuGross:
        r.zuGross = true;
        break;
    case kxp::RegulaereDatei::Ergebnis::Gelesen:
        r.daten = std::move(d.daten);
        break;
    }
    return r;
}

} // namespace

double HelioxMaxImax(qint16 intTyp)
{
    const double spannung = intTyp == 2 ? 230 : std::sqrt(3.0) * 400;
    return kLeistungMax / spannung;
}

QString HelioxWerte::Anlagenname() const
{
    QString name = strAnlage;
    if (!strProjekt.isEmpty())
        name = strAnlage.isEmpty() ? strProjekt : strProjekt + QStringLiteral(" / ") + strAnlage;
    return name.isEmpty() ? QStringLiteral("Solaranlage") : name;
}

QString HelioxText(const QByteArray &roh)
{
    QString text;
    text.reserve(roh.size());
    qsizetype anfang = roh.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (anfang < roh.size()) {
        // A line with its end (LF, CR or CR LF); these bytes never occur inside a UTF-8 sequence.
        qsizetype ende = anfang;
        while (ende < roh.size() && roh[ende] != '\n' && roh[ende] != '\r')
            ++ende;
        if (ende < roh.size())
            ende += roh[ende] == '\r' && ende + 1 < roh.size() && roh[ende + 1] == '\n' ? 2 : 1;
        const QByteArray zeile = roh.mid(anfang, ende - anfang);
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString z = utf8(zeile);
        text += utf8.hasError() ? kxp::AusCp1252(zeile) : z;
        anfang = ende;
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
    constexpr qint32 kurzMin = std::numeric_limits<qint16>::min(), kurzMax = std::numeric_limits<qint16>::max();
    try {
        for (const QString &a : {allg, anz, wr, ltg})
            if (!p.HatAbschnitt(a))
                throw Ablehnung{HelioxLesung::Mangel::Abschnitt, a, {}, {}, {}};
        HelioxWerte &w = l.werte;
        w.strProjekt = Text(p, allg, QStringLiteral("Projekt"));
        w.strAnlage = Text(p, allg, QStringLiteral("Anlage"));
        w.lngWechselrichter = Ganz(p, anz, QStringLiteral("Wechselrichter"), 1, kMaxWechselrichter);
        w.lngLeitungen = Ganz(p, anz, QStringLiteral("Leitungen"), 1, kMaxLeitungen);
        // The type first: it sets the bound of the current.
        const qint32 typ = Ganz(p, wr, QStringLiteral("Typ"), kurzMin, kurzMax);
        if (typ != 2 && typ != 3)
            Ungueltig(p, wr, QStringLiteral("Typ"), QStringLiteral("2 oder 3"));
        w.intTyp = static_cast<qint16>(typ);
        // Rounded down to the hundredth, so that the bound the message names is itself taken.
        w.dblImax = Bereich(p, wr, QStringLiteral("Imax"), 0, std::floor(HelioxMaxImax(w.intTyp) * 100) / 100);
        w.dblLaenge = Bereich(p, ltg, QStringLiteral("Länge"), 0, kMaxLaenge);
        w.dblQuerschnitt = Bereich(p, ltg, QStringLiteral("Querschnitt"), 0, kMaxQuerschnitt, true);
        w.intAdern = static_cast<qint16>(Ganz(p, ltg, QStringLiteral("Adern"), 1, kurzMax));
        w.strVA_RV = Text(p, ltg, QStringLiteral("VA_RV"));
        if (w.strVA_RV == QLatin1String("A1"))
            w.strVA_RV = QStringLiteral("A");
        else if (w.strVA_RV == QLatin1String("B1"))
            w.strVA_RV = QStringLiteral("B");
        w.strKabelTyp = Text(p, ltg, QStringLiteral("Typ"));
    } catch (const Ablehnung &a) {
        l.mangel = a.mangel;
        l.strAbschnitt = a.abschnitt;
        l.strSchluessel = a.schluessel;
        l.strGrund = a.grund;
        l.strWert = a.wert;
        return l;
    }
    l.blnGueltig = true;
    return l;
}

HelioxLesung LiesHelioxDatei(const QString &strDatei)
{
    const Roh roh = LiesRoh(strDatei);
    if (roh.nichtRegulaer) {
        HelioxLesung l;
        l.strGrund = kxp::kKeineRegulaereDatei;
        return l;
    }
    return roh.zuGross ? HelioxLesung{} : LiesHelioxDaten(roh.daten);
}

QString HelioxDateiText(const QString &strDatei)
{
    const Roh roh = LiesRoh(strDatei);
    if (roh.nichtRegulaer)
        kxp::Raise(75, kQuelle, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei"));
    QString text = HelioxText(roh.daten);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    if (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return text.split(QLatin1Char('\n')).join(QStringLiteral("\r\n"));
}

QString HelioxAblehnungsText(const QString &strDatei, const HelioxLesung &lesung)
{
    QString text = QStringLiteral("Die Datei ") + strDatei + QStringLiteral(" ist keine gültige Heliox-Exportdatei.");
    const QString abschnitt = QLatin1Char('[') + lesung.strAbschnitt + QLatin1Char(']');
    switch (lesung.mangel) {
    case HelioxLesung::Mangel::Datei:
        if (!lesung.strGrund.isEmpty())
            text += QStringLiteral("\r\n") + lesung.strGrund;
        return text;
    case HelioxLesung::Mangel::Abschnitt:
        return text + QStringLiteral("\r\nAbschnitt fehlt: ") + abschnitt;
    case HelioxLesung::Mangel::Schluessel:
        return text + QStringLiteral("\r\nSchlüssel fehlt: ") + abschnitt + QLatin1Char(' ') + lesung.strSchluessel;
    case HelioxLesung::Mangel::Wert:
        // The value as the file writes it; a long one is cut so that the message stays readable.
        text += QStringLiteral("\r\nUngültiger Wert: ") + abschnitt + QLatin1Char(' ') + lesung.strSchluessel +
                QLatin1Char('=') +
                (lesung.strWert.size() > 40 ? lesung.strWert.left(40) + QChar(0x2026) : lesung.strWert);
        if (!lesung.strGrund.isEmpty())
            text += QStringLiteral(" (") + lesung.strGrund + QLatin1Char(')');
        return text;
    }
    return text;
}

} // namespace kxpheliox
