#pragma once
// Field conversions, number texts and the sketch folder of the cable component.
#include "IKabelmodul.h"
#include "kxpcable_export.h"
#include "modDB.h"
#include <QString>
#include <QVariant>
#include <optional>

namespace KabelHilfen {

// The record set of a catalogue read; raises when the read gave none.
kxp::Recordset Pflicht(std::optional<kxp::Recordset> rs);
// Text of a field; a field without a value gives "".
QString Text(const QVariant &v);
// Text of a field that must have a value (raises otherwise).
QString TextPflicht(const QVariant &v);
// Whole number of a field, halves to even; raises when the field has no value or is no number.
qint32 Ganzzahl(const QVariant &v);
// Decimal number of a field; raises when the field has no value or is no finite number ("nan",
// "inf" included).
double Zahl(const QVariant &v);
// A correction factor or a current of the catalogue: a finite number of at least 0. A value out
// of that range is reported (raised with the field's name and value), never used.
double Faktor(const QVariant &v, const QString &feld);
// A cross-section of the catalogue: a finite number above 0; otherwise reported like Faktor.
double Querschnitt(const QVariant &v);
// A number in the general format of the user's locale (no group separator): 2,5 / 240.
KXPCABLE_EXPORT QString ZahlAllgemein(double x);

// The folder of the sketches: <program folder>/Skizzen.
QString SkizzenOrdner();
// Path of a sketch file in that folder; an existing file whose name differs only in letter case
// is found as well. Without a match the path as built.
QString SkizzenPfad(const QString &name);

enum class BildErgebnis { Geladen, OrdnerFehlt, Fehler };
// Loads a sketch into the picture box (its visibility is left as it is).
BildErgebnis LadeSkizze(const QString &name, KabelBild &bild);

} // namespace KabelHilfen
