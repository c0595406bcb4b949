#include "modStatusTexte.h"
#include <QHash>

namespace kxp {

QString StatusText(short status)
{
    static const QHash<short, QString> texte = {
        {StatusCode::OhneText, QString()},
        {StatusCode::OkVerbraucherPruefung, QStringLiteral("ok (Verbraucher-Prüfung)")},
        {StatusCode::KeinePruefung, QStringLiteral("Keine Prüfung")},
        {StatusCode::Geprueft, QStringLiteral("geprüft")},
        {StatusCode::Undefiniert, QStringLiteral("undefiniert")},
        {StatusCode::Ok, QStringLiteral("Ok")},
        {StatusCode::Leiterzuordnung, QStringLiteral("Leiterzuordnung")},
        {StatusCode::KeineSpannungsfallPruefung, QStringLiteral("Keine Spannungsfall-Prüf.")},
        {StatusCode::KeineSicherung, QStringLiteral("Keine Sicherung gefunden")},
        {StatusCode::Spannungsfall, QStringLiteral("Spannungsfall")},
        {StatusCode::Staffelung, QStringLiteral("Staffelung der Schutzorg.")},
        {StatusCode::Ueberstromschutz, QStringLiteral("Überstromschutz")},
        {StatusCode::StrombelastungUndef, QStringLiteral("Strombelastung undef.")},
        {StatusCode::Verbraucherstromversorgung, QStringLiteral("Verbraucherstromversorg.")},
        {StatusCode::Kurzschlussschutz, QStringLiteral("Kurzschlussschutz")},
        {StatusCode::SpannungsfallKurzschlussschutz, QStringLiteral("Voravev, Kurzschlussschutz")},
        {StatusCode::NullSchutzleiter, QStringLiteral("Null-, Schutzleiter")},
        {StatusCode::LeiterNullSchutzleiter, QStringLiteral("Leiter, Null-, Schutzl.")},
        {StatusCode::KeinHAKZaehler, QStringLiteral("Kein HAK/Zähler gefunden")},
        {StatusCode::SchutzorganPole, QStringLiteral("Schutzorgan: Leiterz./Pole")},
        {StatusCode::Laststrom, QStringLiteral("Laststrom")},
        {StatusCode::NichtSelektiv, QStringLiteral("Nicht selektiv!")},
        {StatusCode::StromkreisNichtSinnvoll, QStringLiteral("Stromkreis nicht sinnvoll")},
        {StatusCode::AderanzahlNichtAusreichend, QStringLiteral("Aderanzahl nicht ausreichend")},
        {StatusCode::BMKNichtDefiniert, QStringLiteral("BMK nicht definiert")},
        {StatusCode::BMKNichtEindeutig, QStringLiteral("BMK nicht eindeutig")},
        {StatusCode::KurzschlussschutzTT, QStringLiteral("Kurzschlussschutz TT")},
        {StatusCode::SpannungsfallKurzschlussschutzTT, QStringLiteral("Voravev, Kurzschlussschutz TT")},
        {StatusCode::KennlinieFehlt, QStringLiteral("Kennlinie fehlt, Gerät neu wählen")},
        {StatusCode::KeinAusloesestrom, QStringLiteral("Löst in der Abschaltzeit nicht aus, Gerät neu wählen")},
        {StatusCode::KeineAbschaltung, QStringLiteral("Kein Schutzorgan schaltet ab")},
        {StatusCode::SpannungsfallKeineAbschaltung, QStringLiteral("Voravev, kein Schutzorgan schaltet ab")},
    };
    const auto it = texte.constFind(status);
    return it == texte.constEnd() ? QStringLiteral("unbekannt") : it.value();
}

QString StatusText2Zeilig(short status)
{
    if (status == StatusCode::SpannungsfallKurzschlussschutz)
        return QStringLiteral("Spannungsfall\r\nKurzschlussschutz");
    if (status == StatusCode::SpannungsfallKurzschlussschutzTT)
        return QStringLiteral("Spannungsfall\r\nKurzschlussschutz TT");
    if (status == StatusCode::SpannungsfallKeineAbschaltung)
        return QStringLiteral("Spannungsfall\r\nKein Schutzorgan schaltet ab");
    return StatusText(status);
}

} // namespace kxp
