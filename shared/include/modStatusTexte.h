#pragma once
// Texts of the element status codes that the plan checks write.
#include "kxpshared_export.h"
#include <QString>

namespace kxp {
// The element status codes that the checks write; StatusText gives each its text. Wrapped in a
// struct so that the names stay under StatusCode:: and convert to the short an element stores.
struct StatusCode {
    enum Wert : short {
        OhneText = -99,
        OkVerbraucherPruefung = -5,   // "ok (Verbraucher-Prüfung)"
        KeinePruefung = -4,           // "Keine Prüfung"
        Geprueft = -2,                // "geprüft"
        Undefiniert = -1,             // parameters not defined
        Ok = 0,
        Leiterzuordnung = 1,
        KeineSpannungsfallPruefung = 2,
        KeineSicherung = 3,           // "Keine Sicherung gefunden"
        Spannungsfall = 4,
        Staffelung = 5,
        Ueberstromschutz = 6,
        StrombelastungUndef = 7,
        Verbraucherstromversorgung = 8,
        Kurzschlussschutz = 9,
        SpannungsfallKurzschlussschutz = 10,
        NullSchutzleiter = 11,        // the N/PE arrangement may not follow the one above
        LeiterNullSchutzleiter = 12,  // line conductor and N/PE arrangement
        KeinHAKZaehler = 13,
        SchutzorganPole = 14,
        Laststrom = 15,
        NichtSelektiv = 16,
        StromkreisNichtSinnvoll = 17,
        AderanzahlNichtAusreichend = 18,
        BMKNichtDefiniert = 19,
        BMKNichtEindeutig = 20,
        KurzschlussschutzTT = 21,             // a TT condition of the disconnection check failed
        SpannungsfallKurzschlussschutzTT = 22, // the same on a board with code 4 before
        KennlinieFehlt = 23,                  // a check read a device whose curve the catalogue lacks
        KeinAusloesestrom = 24,               // a device gives no trip current within the time a check asks
        KeineAbschaltung = 25,                // a board on whose path no device disconnects at its minimum
                                              // short-circuit current
        SpannungsfallKeineAbschaltung = 26,   // the same on a board with code 4 before
    };
};

// The text of a status code; "unbekannt" for a code without text, "" for -99.
KXPSHARED_EXPORT QString StatusText(short status);
// As StatusText, but codes 10, 22 and 26 in two lines: "Spannungsfall", CR LF, the protection text.
KXPSHARED_EXPORT QString StatusText2Zeilig(short status);
} // namespace kxp
