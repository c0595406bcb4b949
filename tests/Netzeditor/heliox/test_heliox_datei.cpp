// The export file reader: number spelling, the conversion of the eleven keys, both encodings and
// the refusal of files that are malformed, incomplete or hostile.
#include "HelioxFixture.h"
#include "HelioxDatei.h"

#include <cmath>
#include <sys/stat.h>

using namespace kxpheliox;
using namespace helioxtest;

namespace {

TEST(HelioxZahl, NimmtKommaUndPunktUndSonstNichts)
{
    const struct {
        const char *text;
        std::optional<double> wert;
    } faelle[] = {
        {"16", 16},      {"2,5", 2.5},       {"2.5", 2.5},      {"-3", -3},      {"+4", 4},   {" 7 ", 7},
        {"0,05", 0.05},  {"abc", {}},        {"1.234,5", {}},   {"1e3", {}},     {"inf", {}}, {"nan", {}},
        {"5.", {}},      {",5", {}},         {"", {}},          {"1 000", {}},   {"--1", {}}, {"12a", {}},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(HelioxZahl(QString::fromLatin1(f.text)), f.wert) << f.text;
}

TEST(HelioxDaten, VollstaendigeDateiInUtf8UndInWindows1252GleichGelesen)
{
    const QByteArray utf8("[Allgemein]\nProjekt= Neubau \nAnlage=Dach S\xC3\xBC" "d\n[Anzahl]\nWechselrichter=4\n"
                          "Leitungen=2\n[Wechselrichter]\nImax=16,5\nTyp=3\n[Leitung]\nL\xC3\xA4nge=35,5\n"
                          "Querschnitt=2.5\nAdern=5\nVA_RV=A1\nTyp=NYM \xE2\x80\x9EJ\xE2\x80\x9C\n");
    QByteArray cp1252 = utf8;
    cp1252.replace("\xC3\xBC", "\xFC").replace("\xC3\xA4", "\xE4").replace("\xE2\x80\x9E", "\x84").replace(
        "\xE2\x80\x9C", "\x93");
    for (const QByteArray &roh : {utf8, cp1252, QByteArray("\xEF\xBB\xBF") + utf8}) {
        const HelioxLesung l = LiesHelioxDaten(roh);
        ASSERT_TRUE(l.blnGueltig);
        const HelioxWerte &w = l.werte;
        EXPECT_EQ(w.Anlagenname(), QStringLiteral("Neubau / Dach Süd"));
        EXPECT_EQ(w.lngWechselrichter, 4);
        EXPECT_EQ(w.lngLeitungen, 2);
        EXPECT_DOUBLE_EQ(w.dblImax, 16.5);
        EXPECT_EQ(w.intTyp, 3);
        EXPECT_DOUBLE_EQ(w.dblLaenge, 35.5);
        EXPECT_DOUBLE_EQ(w.dblQuerschnitt, 2.5);
        EXPECT_EQ(w.intAdern, 5);
        EXPECT_EQ(w.strVA_RV, QStringLiteral("A"));
        EXPECT_EQ(w.strKabelTyp, QStringLiteral("NYM „J“"));
    }
}

TEST(HelioxDaten, UmwandlungEinzelnerSchluessel)
{
    // Each case: the lines that differ from a complete file of "nothing" values, and the check.
    const struct {
        QByteArray datei;
        std::function<void(const HelioxWerte &)> pruefe;
    } faelle[] = {
        {MitStandardwerten(""), [](const HelioxWerte &w) {
             EXPECT_EQ(w.Anlagenname(), QStringLiteral("Solaranlage"));
             EXPECT_EQ(w.lngWechselrichter, 1);
             EXPECT_EQ(w.lngLeitungen, 1);
             EXPECT_EQ(w.dblImax, 0);
             EXPECT_EQ(w.intTyp, 2);
             EXPECT_EQ(w.intAdern, 1);
             EXPECT_EQ(w.dblQuerschnitt, 1.5);
             EXPECT_TRUE(w.strKabelTyp.isEmpty());
         }},
        {MitStandardwerten("[Allgemein]\nAnlage=Dach\n"),
         [](const HelioxWerte &w) { EXPECT_EQ(w.Anlagenname(), QStringLiteral("Dach")); }},
        {MitStandardwerten("[Allgemein]\nProjekt=Neubau\n").replace("[Allgemein]\r\nProjekt", "[allgemein]\r\nPROJEKT"),
         [](const HelioxWerte &w) { EXPECT_EQ(w.Anlagenname(), QStringLiteral("Neubau")); }},
        {MitStandardwerten("[Anzahl]\nWechselrichter=100\nLeitungen=13,0\n"), [](const HelioxWerte &w) {
             EXPECT_EQ(w.lngWechselrichter, 100); // the caps themselves are taken
             EXPECT_EQ(w.lngLeitungen, 13);
         }},
        {MitStandardwerten("[Wechselrichter]\nImax=16,5\nTyp=3\n"), [](const HelioxWerte &w) {
             EXPECT_EQ(w.dblImax, 16.5);
             EXPECT_EQ(w.intTyp, 3);
         }},
        // The largest values a plant can have: the bounds themselves are taken. A three-phase
        // inverter of 1443.37 A gives sqrt(3) x 400 V x 1443.37 A = 999 997 W, just within the
        // 1 000 000 W of one load unit; single-phase 230 V x 4347.82 A = 999 998.6 W.
        {MitStandardwerten("[Wechselrichter]\nImax=1443,37\nTyp=3\n[Leitung]\nL\xC3\xA4nge=100000\n"
                           "Querschnitt=2500\nAdern=32767\n"),
         [](const HelioxWerte &w) {
             EXPECT_EQ(w.dblImax, 1443.37);
             EXPECT_EQ(w.dblLaenge, 100000);
             EXPECT_EQ(w.dblQuerschnitt, 2500);
             EXPECT_EQ(w.intAdern, 32767);
         }},
        {MitStandardwerten("[Wechselrichter]\nImax=4347.82\n[Leitung]\nQuerschnitt=0,01\n"),
         [](const HelioxWerte &w) {
             EXPECT_EQ(w.dblImax, 4347.82);
             EXPECT_EQ(w.dblQuerschnitt, 0.01);
         }},
        {MitStandardwerten("[Leitung]\nVA_RV=B1\n"), [](const HelioxWerte &w) { EXPECT_EQ(w.strVA_RV, QStringLiteral("B")); }},
        {MitStandardwerten("[Leitung]\nVA_RV=C\n"), [](const HelioxWerte &w) { EXPECT_EQ(w.strVA_RV, QStringLiteral("C")); }},
        {MitStandardwerten("[Leitung]\nVA_RV=a1\n"), [](const HelioxWerte &w) { EXPECT_EQ(w.strVA_RV, QStringLiteral("a1")); }},
        // The first section and the first key of a name count; comments and other keys are ignored.
        {";Typ=alt\r\n" + MitStandardwerten("[Leitung]\nTyp=NYY\n") +
             "Typ=NYM\r\n[Leitung]\r\nAdern=3\r\n[Wechselrichter]\r\nFarbe=blau\r\n",
         [](const HelioxWerte &w) {
             EXPECT_EQ(w.strKabelTyp, QStringLiteral("NYY"));
             EXPECT_EQ(w.intAdern, 1);
         }},
        // A value is cut after 254 characters.
        {MitStandardwerten("[Leitung]\nTyp=" + QByteArray(300, 'x') + "\n"),
         [](const HelioxWerte &w) { EXPECT_EQ(w.strKabelTyp, QString(254, QLatin1Char('x'))); }},
        // One stray byte that is no UTF-8 changes only how its own line reads.
        {Vollstaendig().replace("Anlage=Dach S\xC3\xBC" "d", "Anlage=Dach S\xC3\xBC" "d \xFF"),
         [](const HelioxWerte &w) {
             EXPECT_EQ(w.strAnlage, QStringLiteral("Dach SÃ¼d ÿ"));
             EXPECT_EQ(w.dblLaenge, 35.5);
         }},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datei.toStdString());
        const HelioxLesung l = LiesHelioxDaten(f.datei);
        ASSERT_TRUE(l.blnGueltig) << HelioxAblehnungsText(QString(), l).toStdString();
        f.pruefe(l.werte);
    }
}

// Files that are refused, with what the message names. A file is never read as if a missing or
// unreadable value were 0 or the default, and no count is changed to its cap.
TEST(HelioxDaten, FehlerhafteDateienAbgelehnt)
{
    static const char mitNul[] = "[Allgemein]\nAnlage=A\0B\n";
    const QByteArray gut = Vollstaendig();
    const auto ohne = [&](const char *zeile) { return QByteArray(gut).replace(zeile, ""); };
    const auto mit = [](const QByteArray &zeilen) { return MitStandardwerten(zeilen); };
    const struct {
        QByteArray roh;
        const char *grund; // the message's second line
    } faelle[] = {
        {QByteArray(mitNul, sizeof(mitNul) - 1), ""},
        {QByteArray("[Allgemein]\nAnlage=") + QByteArray(kMaxDateiGroesse, 'x'), ""},
        {QByteArray(), "Abschnitt fehlt: [Allgemein]"},
        {QByteArray(kMaxDateiGroesse, 'z'), "Abschnitt fehlt: [Allgemein]"},
        {ohne("[Leitung]\r\n"), "Abschnitt fehlt: [Leitung]"},
        {ohne("VA_RV=A1\r\n"), "Schlüssel fehlt: [Leitung] VA_RV"},
        {ohne("Projekt=Neubau\r\n"), "Schlüssel fehlt: [Allgemein] Projekt"},
        {mit("[Wechselrichter]\nImax=16,5 A\n"), "Ungültiger Wert: [Wechselrichter] Imax=16,5 A"},
        {mit("[Wechselrichter]\nImax=\n"), "Ungültiger Wert: [Wechselrichter] Imax="},
        {mit("[Leitung]\nL\xC3\xA4nge=1e308\n"), "Ungültiger Wert: [Leitung] Länge=1e308"},
        {mit("[Leitung]\nQuerschnitt=abc\n"), "Ungültiger Wert: [Leitung] Querschnitt=abc"},
        {mit("[Wechselrichter]\nImax=-16\n"), "Ungültiger Wert: [Wechselrichter] Imax=-16 (nicht negativ)"},
        {mit("[Leitung]\nL\xC3\xA4nge=-0,5\n"), "Ungültiger Wert: [Leitung] Länge=-0,5 (nicht negativ)"},
        {mit("[Leitung]\nQuerschnitt=-2.5\n"), "Ungültiger Wert: [Leitung] Querschnitt=-2.5 (größer als 0)"},
        {mit("[Anzahl]\nWechselrichter=150\n"), "Ungültiger Wert: [Anzahl] Wechselrichter=150 (höchstens 100)"},
        {mit("[Anzahl]\nWechselrichter=0\n"), "Ungültiger Wert: [Anzahl] Wechselrichter=0 (mindestens 1)"},
        {mit("[Anzahl]\nWechselrichter=2,5\n"), "Ungültiger Wert: [Anzahl] Wechselrichter=2,5 (ganze Zahl)"},
        {mit("[Anzahl]\nLeitungen=14\n"), "Ungültiger Wert: [Anzahl] Leitungen=14 (höchstens 13)"},
        {mit("[Anzahl]\nLeitungen=-2\n"), "Ungültiger Wert: [Anzahl] Leitungen=-2 (mindestens 1)"},
        {mit("[Leitung]\nAdern=70000\n"), "Ungültiger Wert: [Leitung] Adern=70000 (höchstens 32767)"},
        {mit("[Wechselrichter]\nTyp=-40000\n"), "Ungültiger Wert: [Wechselrichter] Typ=-40000 (mindestens -32768)"},
        // Values no plant can have.
        {mit("[Leitung]\nQuerschnitt=0\n"), "Ungültiger Wert: [Leitung] Querschnitt=0 (größer als 0)"},
        {mit("[Leitung]\nQuerschnitt=2500,01\n"), "Ungültiger Wert: [Leitung] Querschnitt=2500,01 (höchstens 2500)"},
        {mit("[Leitung]\nAdern=0\n"), "Ungültiger Wert: [Leitung] Adern=0 (mindestens 1)"},
        {mit("[Leitung]\nAdern=-3\n"), "Ungültiger Wert: [Leitung] Adern=-3 (mindestens 1)"},
        {mit("[Wechselrichter]\nTyp=7\n"), "Ungültiger Wert: [Wechselrichter] Typ=7 (2 oder 3)"},
        {mit("[Wechselrichter]\nTyp=0\n"), "Ungültiger Wert: [Wechselrichter] Typ=0 (2 oder 3)"},
        {mit("[Wechselrichter]\nTyp=3\nImax=1443,38\n"),
         "Ungültiger Wert: [Wechselrichter] Imax=1443,38 (höchstens 1443,37)"},
        {mit("[Wechselrichter]\nTyp=2\nImax=4347,83\n"),
         "Ungültiger Wert: [Wechselrichter] Imax=4347,83 (höchstens 4347,82)"},
        // 1e254 written out: 254 digits are all a value keeps; the message cuts it after 40.
        {mit(QByteArray("[Wechselrichter]\nTyp=3\nImax=1") + QByteArray(254, '0') + "\n"),
         "Ungültiger Wert: [Wechselrichter] Imax=1000000000000000000000000000000000000000\u2026 (höchstens 1443,37)"},
        {mit("[Leitung]\nL\xC3\xA4nge=100000,5\n"), "Ungültiger Wert: [Leitung] Länge=100000,5 (höchstens 100000)"},
    };
    const QString kopf = QStringLiteral("Die Datei a.cfg ist keine gültige Heliox-Exportdatei.");
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.grund);
        const HelioxLesung l = LiesHelioxDaten(f.roh);
        EXPECT_FALSE(l.blnGueltig);
        const QString zusatz = QString::fromUtf8(f.grund);
        EXPECT_EQ(HelioxAblehnungsText(QStringLiteral("a.cfg"), l),
                  zusatz.isEmpty() ? kopf : kopf + QStringLiteral("\r\n") + zusatz);
    }
    // Every file cut at a line end before its last line lacks a section or a key.
    for (qsizetype ende = gut.indexOf('\n'); ende >= 0 && ende + 1 < gut.size(); ende = gut.indexOf('\n', ende + 1))
        EXPECT_FALSE(LiesHelioxDaten(gut.left(ende + 1)).blnGueltig) << gut.left(ende + 1).toStdString();
    EXPECT_TRUE(LiesHelioxDaten(gut).blnGueltig);
    // Exactly 1 MiB without NUL is read.
    QByteArray grenze = gut + ";";
    grenze.append(QByteArray(kMaxDateiGroesse - grenze.size(), 'x'));
    EXPECT_TRUE(LiesHelioxDaten(grenze).blnGueltig);
}

// A named pipe or a folder is refused at once, without waiting for a writer.
TEST_F(HelioxTest, KeineRegulaereDateiAbgelehnt)
{
    const QString pipe = umgebung.Datei(QStringLiteral("pipe.cfg"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString ordner = umgebung.Datei(QStringLiteral("ordner.cfg"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    for (const QString &pfad : {pipe, ordner}) {
        const HelioxLesung l = LiesHelioxDatei(pfad);
        EXPECT_FALSE(l.blnGueltig);
        EXPECT_EQ(HelioxAblehnungsText(pfad, l), QStringLiteral("Die Datei ") + pfad +
                                                     QStringLiteral(" ist keine gültige Heliox-Exportdatei.\r\n"
                                                                    "Keine reguläre Datei"));
        EXPECT_THROW(HelioxDateiText(pfad), kxp::KxpFehler);
    }
}

TEST_F(HelioxTest, DateiTextZeilenMitCrLfUndFehlendeDateiAlsFehler)
{
    const QString pfad = Datei("[Leitung]\nL\xE4nge=5\r\nTyp=NYM\n");
    EXPECT_EQ(HelioxDateiText(pfad), QStringLiteral("[Leitung]\r\nLänge=5\r\nTyp=NYM"));
    EXPECT_THROW(HelioxDateiText(pfad + QStringLiteral(".fehlt")), kxp::KxpFehler);
    EXPECT_THROW(LiesHelioxDatei(pfad + QStringLiteral(".fehlt")), kxp::KxpFehler);
    // A file over 1 MiB is refused as a whole.
    EXPECT_FALSE(LiesHelioxDatei(Datei(QByteArray(kMaxDateiGroesse + 1, ' '), QStringLiteral("gross.cfg")))
                     .blnGueltig);
}

} // namespace
