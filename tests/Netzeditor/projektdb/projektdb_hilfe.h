#pragma once
// Helpers for the project-file tests: older project files built from the original base schema and
// the schema steps, a scripted error partner, and readers for schema and rows.
#include "IVTRQErrPtnr.h"
#include "modDB.h"
#include "testsupport.h"
#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <ostream>

// Readable values in failure messages.
inline void PrintTo(const QVariant &v, std::ostream *os)
{
    *os << (v.isNull() ? std::string("NULL") : v.toString().toStdString());
}

namespace projektdbtest {

// The empty project file built by the build.
QString Vorlage();

// Creates a project file of the first generation (before any schema step) at `datei`, runs the
// schema steps up to and including `echteVersion` ("" none) and stores `gespeicherteVersion` in
// its version row (std::nullopt: no version row). `vorher` fills rows into the base tables before
// the steps, `nachher` after them.
struct AlteDatei {
    QString EchteVersion;
    std::optional<QString> GespeicherteVersion;
    std::function<void(const kxp::DbVerbindung &)> Vorher;
    std::function<void(const kxp::DbVerbindung &)> Nachher;
};
void LegeAlteDateiAn(const QString &datei, const AlteDatei &a);

// Runs statements on a file (each must succeed).
void Ausfuehren(const QString &datei, const QStringList &sql);
void Ausfuehren(const kxp::DbVerbindung &cnn, const QStringList &sql);

// All rows of a query as lists of values; Null is an empty QVariant.
QList<QVariantList> Zeilen(const QString &datei, const QString &sql);

// Column description: declared type, not-null flag and default, by lower-case table and column.
struct Spalte {
    QString Typ;
    bool NichtNull = false;
    QString Standard;
    bool operator==(const Spalte &o) const = default;
};
using Schema = QMap<QString, QMap<QString, Spalte>>;
Schema LiesSchema(const QString &datei);

QByteArray Inhalt(const QString &datei);

// Runs `f` in a child process as the ordinary user "nobody" and gives back the bytes it returned.
// std::nullopt when this process is no superuser and so cannot take another user (it runs as an
// ordinary user itself). A child that cannot change its user or ends otherwise fails the test.
std::optional<QByteArray> AlsGewoehnlicherBenutzer(const std::function<QByteArray()> &f);

// The tests' recording error partner (answers from its queue, 2 "leave" when it is empty),
// installed as the component's error partner while it lives.
class SkriptFehlerPartner : public kxptest::FehlerProtokoll {
public:
    SkriptFehlerPartner();
    ~SkriptFehlerPartner() override;
};

} // namespace projektdbtest
