#pragma once
// What a network case may hold: the one rule that saving, loading and importing a case apply to its
// values. A number must be finite (SQLite keeps no NaN, and an infinite resistance read back as 0
// would make a wrong plan); a text must be one the file gives back unchanged (no lone surrogate,
// which UTF-8 cannot hold); a stored number column must hold a number (or Null) and, declared
// INTEGER, one that fits 32 bits; an element row a known class.
#include "kxpshared_export.h"
#include "modDB.h"
#include "modNetzfallTabellen.h"

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <optional>

namespace kxp {

// Highest class identifier of a network element; the classes count from 1 (the element classes'
// own list, KlassenID in clsNetzElement.h, is checked against it where a case is loaded).
inline constexpr short kHoechsteKlassenID = 18;

// A value of a case that cannot be stored or read as what it stands for.
struct KXPSHARED_EXPORT NetzfallMangel {
    QString Tabelle;
    QString Spalte;
    QString Element; // "Element 5 (Name)", "Verteilerplan 2", "Netzfall 3"
    QString Wert;    // the value as text
    QString Grund;   // "ist keine Zahl", "ist keine endliche Zahl", ...
    // "Tabelle Leitung, Spalte r, Element 5 (L1): 'abc' ist keine Zahl"
    QString Text() const;
};

// "Element <id>", with " (<name>)" when the name is not blank.
KXPSHARED_EXPORT QString NetzfallElementText(qint64 id, const QString &name);

// The first value of a row about to be written to `tabelle` that the file could not give back as it
// is: a number that is not finite or a text with a lone surrogate. `spalten` names the values.
KXPSHARED_EXPORT std::optional<NetzfallMangel> PruefeZeile(const QString &tabelle, const QStringList &spalten,
                                                           const QVariantList &werte, const QString &element);
// Raises PruefeZeile's finding as "Wert kann nicht gespeichert werden: ..." (error 13 of `quelle`).
KXPSHARED_EXPORT void PruefeZeileOderWirf(const QString &quelle, const QString &tabelle, const QStringList &spalten,
                                          const QVariantList &werte, const QString &element);

// The first stored value of the case `vorAvevID`, in any of its tables, that cannot be read as what
// its column holds: in a column declared INTEGER or REAL a text that is no number (blank text reads
// as Null), a value that is not finite, in an INTEGER column a value outside 32 bits; in table Objekt
// a class outside 1 to kHoechsteKlassenID. Nothing when every value reads. Database failures raise.
KXPSHARED_EXPORT std::optional<NetzfallMangel> PruefeNetzfall(const DbVerbindung &cnn, qint32 vorAvevID);
// Raises PruefeNetzfall's finding as "Ungültiger Wert in der Projektdatei: ..." (error 13 of `quelle`).
KXPSHARED_EXPORT void PruefeNetzfallOderWirf(const DbVerbindung &cnn, qint32 vorAvevID, const QString &quelle);

} // namespace kxp
