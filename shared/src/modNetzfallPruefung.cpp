#include "modNetzfallPruefung.h"
#include "Fehler.h"
#include "modNetzfallTabellen.h"

#include <QHash>
#include <QSqlQuery>
#include <QSet>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>
#include <limits>

namespace kxp {

namespace {

// The text with every lone surrogate (half of a pair without its other half) replaced by the
// replacement character; `gefunden` tells whether there was one.
QString Zeigbar(const QString &s, bool *gefunden = nullptr)
{
    QString aus = s;
    for (qsizetype i = 0; i < aus.size(); ++i) {
        if (aus.at(i).isHighSurrogate() && i + 1 < aus.size() && aus.at(i + 1).isLowSurrogate()) {
            ++i;
        } else if (aus.at(i).isSurrogate()) {
            aus[i] = QChar(QChar::ReplacementCharacter);
            if (gefunden)
                *gefunden = true;
        }
    }
    return aus;
}

bool IstZahlTyp(int typ)
{
    switch (typ) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return true;
    default:
        return false;
    }
}

QString ZahlText(double d)
{
    return std::isnan(d) ? QStringLiteral("NaN") : d > 0 ? QStringLiteral("+inf") : QStringLiteral("-inf");
}

[[noreturn]] void Wirf(const QString &quelle, const QString &kopf, const NetzfallMangel &m)
{
    Raise(errTypUnvertraeglich, quelle, kopf + m.Text());
}

// A column of a case table and how it is declared.
struct Spalte {
    QString name;
    bool ganz = false; // INTEGER: read as a 32-bit whole number
};

// The number columns of a table (declared INTEGER or REAL and their synonyms), in table order.
QList<Spalte> Zahlspalten(const DbVerbindung &cnn, const QString &tabelle)
{
    QSqlQuery q(cnn.db());
    if (!q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(tabelle)))
        Raise(errDatenbank, QStringLiteral("modNetzfallPruefung"), q.lastError().text());
    QList<Spalte> l;
    while (q.next()) {
        const QString typ = q.value(2).toString().toUpper();
        const bool ganz = typ.contains(QLatin1String("INT"));
        if (ganz || typ.contains(QLatin1String("REAL")) || typ.contains(QLatin1String("DOUB")) ||
            typ.contains(QLatin1String("FLOA")) || typ.contains(QLatin1String("NUM")))
            l.push_back({q.value(1).toString(), ganz});
    }
    return l;
}

// What is wrong with a stored value of a number column, or nothing.
std::optional<QString> Fehler(const QVariant &v, bool ganz, QString &wertText)
{
    if (v.isNull())
        return std::nullopt;
    double d = 0;
    if (IstZahlTyp(v.typeId())) {
        d = v.toDouble();
        wertText = std::isfinite(d) ? v.toString() : ZahlText(d);
    } else {
        const QString t = v.toString();
        wertText = QLatin1Char('\'') + t.left(50) + QLatin1Char('\'');
        const QString klein = t.trimmed().toLower();
        if (klein.isEmpty())
            return std::nullopt; // read as Null
        // Stored Booleans may be words.
        if (ganz && (klein == QLatin1String("true") || klein == QLatin1String("false") ||
                     klein == QLatin1String("wahr") || klein == QLatin1String("falsch")))
            return std::nullopt;
        d = FeldZahl(v, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(d))
            return QStringLiteral("ist keine Zahl");
    }
    if (!std::isfinite(d))
        return QStringLiteral("ist keine endliche Zahl");
    if (ganz && (d < std::numeric_limits<qint32>::min() - 0.5 || d >= std::numeric_limits<qint32>::max() + 0.5))
        return QStringLiteral("liegt außerhalb des Zahlenbereichs");
    return std::nullopt;
}

} // namespace

QString NetzfallMangel::Text() const
{
    return QStringLiteral("Tabelle %1, Spalte %2, %3: %4 %5").arg(Tabelle, Spalte, Element, Wert, Grund);
}

QString NetzfallElementText(qint64 id, const QString &name)
{
    const QString n = Zeigbar(name.trimmed());
    return n.isEmpty() ? QStringLiteral("Element %1").arg(id) : QStringLiteral("Element %1 (%2)").arg(id).arg(n);
}

std::optional<NetzfallMangel> PruefeZeile(const QString &tabelle, const QStringList &spalten, const QVariantList &werte,
                                          const QString &element)
{
    for (qsizetype i = 0; i < werte.size(); ++i) {
        const QVariant &v = werte.at(i);
        const QString spalte = spalten.value(i);
        if (IstZahlTyp(v.typeId())) {
            const double d = v.toDouble();
            if (!std::isfinite(d))
                return NetzfallMangel{tabelle, spalte, element, ZahlText(d), QStringLiteral("ist keine endliche Zahl")};
        } else if (v.typeId() == QMetaType::QString) {
            bool einzeln = false;
            const QString zeigen = Zeigbar(v.toString(), &einzeln);
            if (einzeln)
                return NetzfallMangel{tabelle, spalte, element, QLatin1Char('\'') + zeigen.left(50) + QLatin1Char('\''),
                                      QStringLiteral("enthält ein ungültiges Zeichen (einzelnes Surrogat)")};
        }
    }
    return std::nullopt;
}

void PruefeZeileOderWirf(const QString &quelle, const QString &tabelle, const QStringList &spalten,
                         const QVariantList &werte, const QString &element)
{
    if (const auto m = PruefeZeile(tabelle, spalten, werte, element))
        Wirf(quelle, QStringLiteral("Wert kann nicht gespeichert werden: "), *m);
}

std::optional<NetzfallMangel> PruefeNetzfall(const DbVerbindung &cnn, qint32 vorAvevID)
{
    const QString quelle = QStringLiteral("modNetzfallPruefung");
    QSet<QString> vorhanden;
    for (const QString &t : cnn.db().tables())
        vorhanden.insert(t.toLower());
    // Element names for the report, read only when something is found.
    const auto elementText = [&](const QString &tabelle, const QSqlRecord &zeile) -> QString {
        if (tabelle.compare(QLatin1String("VorAvev"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Netzfall %1").arg(vorAvevID);
        if (tabelle.compare(QLatin1String("Verteilerplan"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("Verteilerplan %1").arg(zeile.value(QStringLiteral("PlanID")).toString());
        for (const char *s : {"ObjektID", "OutObjektID", "ZweigID"}) {
            const int i = zeile.indexOf(QLatin1String(s));
            if (i < 0)
                continue;
            const QVariant id = zeile.value(i);
            QString name;
            QSqlQuery n(cnn.db());
            n.prepare(QStringLiteral("SELECT Name FROM Objekt WHERE VorAvevID = ? AND ObjektID = ?"));
            n.addBindValue(vorAvevID);
            n.addBindValue(id);
            if (n.exec() && n.next())
                name = n.value(0).toString();
            bool ganz = false;
            const qint64 nummer = id.toLongLong(&ganz);
            return ganz ? NetzfallElementText(nummer, name) : QStringLiteral("Element '%1'").arg(id.toString());
        }
        return QStringLiteral("Netzfall %1").arg(vorAvevID);
    };
    for (const QString &tabelle : NetzfallTabellen()) {
        if (!vorhanden.contains(tabelle.toLower()))
            continue;
        const QList<Spalte> spalten = Zahlspalten(cnn, tabelle);
        if (spalten.isEmpty())
            continue;
        // Only rows that hold a suspect value are fetched: a text or blob, a value beyond the
        // largest finite double, or in an INTEGER column one beyond 32 bits.
        QStringList bedingungen;
        for (const Spalte &s : spalten) {
            // The name comes from the file: quoted as an identifier, its quotes doubled.
            const QString n = QLatin1Char('"') + QString(s.name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) +
                              QLatin1Char('"');
            QString b = QStringLiteral("typeof(%1) IN ('text', 'blob') OR (typeof(%1) = 'real' AND "
                                       "(%1 > 1.7976931348623157e308 OR %1 < -1.7976931348623157e308))")
                            .arg(n);
            if (s.ganz)
                b += QStringLiteral(" OR %1 > 2147483647 OR %1 < -2147483648").arg(n);
            bedingungen << b;
        }
        QSqlQuery q(cnn.db());
        q.setForwardOnly(true);
        if (!q.prepare(QStringLiteral("SELECT * FROM %1 WHERE VorAvevID = ? AND (%2)")
                           .arg(tabelle, bedingungen.join(QStringLiteral(" OR ")))))
            Raise(errDatenbank, quelle, q.lastError().text());
        q.addBindValue(vorAvevID);
        if (!q.exec())
            Raise(errDatenbank, quelle, q.lastError().text());
        while (q.next()) {
            const QSqlRecord zeile = q.record();
            for (const Spalte &s : spalten) {
                QString wert;
                if (const auto grund = Fehler(zeile.value(s.name), s.ganz, wert))
                    return NetzfallMangel{tabelle, s.name, elementText(tabelle, zeile), wert, *grund};
            }
        }
    }
    // Element rows of a class no element has.
    QSqlQuery q(cnn.db());
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT ObjektID, ClassID FROM Objekt WHERE VorAvevID = ? AND typeof(ClassID) IN "
                                  "('integer', 'real') AND NOT (ClassID BETWEEN 1 AND ?)")))
        Raise(errDatenbank, quelle, q.lastError().text());
    q.addBindValue(vorAvevID);
    q.addBindValue(int(kHoechsteKlassenID));
    if (!q.exec())
        Raise(errDatenbank, quelle, q.lastError().text());
    if (q.next()) {
        QSqlRecord r;
        r.append(QSqlField(QStringLiteral("ObjektID")));
        r.setValue(0, q.value(0));
        return NetzfallMangel{QStringLiteral("Objekt"), QStringLiteral("ClassID"),
                              elementText(QStringLiteral("Objekt"), r), q.value(1).toString(),
                              QStringLiteral("ist keine bekannte Elementklasse")};
    }
    return std::nullopt;
}

void PruefeNetzfallOderWirf(const DbVerbindung &cnn, qint32 vorAvevID, const QString &quelle)
{
    if (const auto m = PruefeNetzfall(cnn, vorAvevID))
        Wirf(quelle, QStringLiteral("Ungültiger Wert in der Projektdatei: "), *m);
}

} // namespace kxp
