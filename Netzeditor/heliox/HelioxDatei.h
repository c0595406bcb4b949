#pragma once
// The export file of the solar planning product (*.cfg): a profile file with the sections
// [Allgemein], [Anzahl], [Wechselrichter] and [Leitung]. The file comes from outside, so it is
// checked before anything is shown or built from it: a regular file, no NUL bytes, at most 1 MiB,
// all four sections and all eleven keys present, every number readable and one a plant can have:
// whole counts and codes, the counts between 1 and their cap, inverter type 2 or 3, at least one
// core, a cross-section above 0, and no current, length or cross-section negative or beyond what the
// program's own fields take for it. Nothing is changed into another value: a file that fails a
// check is refused, naming the section, the key and the bound.
// Each line is UTF-8 when it is valid UTF-8, else the Windows code page 1252, so one stray byte
// does not change how the other lines read. Numbers take "," or "." as the decimal separator,
// whatever the locale.
#include "IKabelmodul.h"
#include "KXPGrid4_export.h"
#include "clsVerbraucher.h"

#include <QByteArray>
#include <QString>
#include <optional>

namespace kxpheliox {

// Largest file that is read at all.
constexpr qint64 kMaxDateiGroesse = 1024 * 1024;

// Caps of the two counts.
constexpr qint32 kMaxWechselrichter = 100;
constexpr qint32 kMaxLeitungen = 13;

// Bounds of the values that feed the elements: the inverter current gives the load's power, which
// the load dialog takes up to kLeistungMax (W) per unit; the length is the cable dialog's longest;
// the cross-section the largest standard conductor (2500 mm²).
constexpr double kMaxLaenge = kKabelLaengeMax;
constexpr double kMaxQuerschnitt = 2500;
// The largest inverter current for the inverter type (2 single-phase at 230 V, 3 three-phase at
// 400 V): the current whose power is the most the load takes.
KXPGRID4_EXPORT double HelioxMaxImax(qint16 intTyp);

// The eleven values of the file after conversion.
struct HelioxWerte {
    QString strProjekt;          // [Allgemein] Projekt
    QString strAnlage;           // [Allgemein] Anlage
    qint32 lngWechselrichter = 1; // [Anzahl] Wechselrichter, 1 to 100
    qint32 lngLeitungen = 1;      // [Anzahl] Leitungen, 1 to 13
    double dblImax = 0;          // [Wechselrichter] Imax, A (one inverter), 0 to HelioxMaxImax
    qint16 intTyp = 3;           // [Wechselrichter] Typ: 2 single-phase, 3 three-phase
    double dblLaenge = 0;        // [Leitung] Länge, m, 0 to kMaxLaenge
    double dblQuerschnitt = 0;   // [Leitung] Querschnitt, mm², above 0 up to kMaxQuerschnitt
    qint16 intAdern = 1;         // [Leitung] Adern, at least 1: the cable's core count
    QString strVA_RV;            // [Leitung] VA_RV: "A1" -> "A", "B1" -> "B"
    QString strKabelTyp;         // [Leitung] Typ

    // "Projekt / Anlage", or the one that is given, or "Solaranlage" when both are empty.
    QString Anlagenname() const;
};

// What the reader made of a file. When the file is refused, strAbschnitt/strSchluessel name the
// section and key at fault (the key empty for a missing section; both empty when the file as a
// whole is at fault: no regular file, NUL bytes, too large) and strGrund says what is wrong with it.
struct HelioxLesung {
    enum class Mangel : quint8 { Datei, Abschnitt, Schluessel, Wert };
    bool blnGueltig = false;
    Mangel mangel = Mangel::Datei;
    QString strAbschnitt;
    QString strSchluessel;
    QString strGrund; // a missing section or key: empty; a value: "höchstens 100" and the like
    QString strWert;  // a refused value: as the file writes it
    HelioxWerte werte;
};

// The file's bytes as text, line by line: a line that is valid UTF-8 is read as UTF-8, any other in
// code page 1252 (a leading byte-order mark dropped).
KXPGRID4_EXPORT QString HelioxText(const QByteArray &roh);

// A number as the file writes it: optional sign, digits, optionally one "," or "." followed by
// digits. Anything else (blank, "abc", "1.234,5", "1e3", "inf") is no number.
KXPGRID4_EXPORT std::optional<double> HelioxZahl(const QString &text);

// Checks and converts the bytes of an export file.
KXPGRID4_EXPORT HelioxLesung LiesHelioxDaten(const QByteArray &roh);

// Reads the file and converts it. A file that cannot be opened raises error 53 (file not found)
// or 75 (path/file access error) to the caller; a file over 1 MiB is refused without reading it
// whole, and a named pipe, device or folder without reading from it.
KXPGRID4_EXPORT HelioxLesung LiesHelioxDatei(const QString &strDatei);

// The text of the confirmation window: the file's lines, joined by CR LF. Raises as LiesHelioxDatei.
KXPGRID4_EXPORT QString HelioxDateiText(const QString &strDatei);

// "Die Datei <path> ist keine gültige Heliox-Exportdatei." and, CR LF, what is at fault:
// "Abschnitt fehlt: [<section>]", "Schlüssel fehlt: [<section>] <key>", "Ungültiger Wert: [<section>]
// <key>=<value>" (the value cut after 40 characters; with " (<reason>)" when there is one), "Keine
// reguläre Datei" for a pipe or device.
KXPGRID4_EXPORT QString HelioxAblehnungsText(const QString &strDatei, const HelioxLesung &lesung);

} // namespace kxpheliox
