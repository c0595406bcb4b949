// How a name that cannot stand whole on paper is shortened among the other names of its kind
// (kxpdiagramm::GekuerzterName, the forms the label placement prints): in a type of fixed width,
// one unit a character, so that each case reads as the characters a cell holds.
#include "PapierLabels.h"

#include <gtest/gtest.h>

namespace {

struct Fall {
    const char *name;
    QStringList andere; // the other names of its kind on the sheet
    double breite;      // characters
    int zeilen;
    QString erwartet;   // its lines joined by " / " (empty: no form fits)
};

QString Gekuerzt(const Fall &f)
{
    const auto zeichen = [](const QString &t) { return static_cast<double>(t.size()); };
    return kxpdiagramm::GekuerzterName(QString::fromUtf8(f.name), f.andere, zeichen, f.breite, f.zeilen)
        .join(QStringLiteral(" / "));
}

const QString Z1 = QStringLiteral("Zuleitung Praxis 1 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen");
const QString Z2 = QStringLiteral("Zuleitung Praxis 2 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen");
const QString FI = QStringLiteral("Fehlerstrom-Schutzschalter 40 A / 30 mA Steckdosenstromkreise Wohnung 1");
const QString BAD = QStringLiteral("Steckdosen Bad, Flur und Abstellraum mit Waschmaschine");
const QString W1 = QStringLiteral("Wohnung 1 Erdgeschoss links, Mieterin Dr. Annemarie Zwiebelhofer-Kleinschmidt");

// The circuits of one flat of the apartment house, each of them six times in the plan (the user
// copied the flat): names alike are no others to tell a name from.
QStringList Wohnung()
{
    QStringList namen;
    for (int i = 0; i < 6; ++i)
        namen << QStringLiteral("Beleuchtung Wohnung 1 alle Räume und Balkon") << FI << BAD
              << QStringLiteral("Herdanschluss Küche Einbaubackofen mit Induktionskochfeld")
              << QStringLiteral("Steckdosen Küche Arbeitsplatte und Geschirrspüler")
              << QStringLiteral("Steckdosen Schlafzimmer und Kinderzimmer") << QStringLiteral("Steckdosen Wohnzimmer und Essbereich");
    namen << W1 << QStringLiteral("Wohnung 2 Erdgeschoss rechts, Familie Hohenstein-Rabenau")
          << QStringLiteral("Wohnung 3 Obergeschoss links, Familie Yilmaz-Schwarzenberger")
          << QStringLiteral("Hausanschluss und Hauptleitung zum Zählerschrank Kellergeschoss");
    return namen;
}

QStringList Ebenen()
{
    QStringList namen;
    for (int e = 11; e <= 13; ++e)
        for (int k = 1; k <= 2; ++k)
            namen << QStringLiteral("Beleuchtung Flur Ebene %1 Treppenhaus Ost %2").arg(e).arg(k);
    return namen;
}

// The boards of the administration building and of the farm.
QStringList Verwaltung()
{
    return {QStringLiteral("NSHV Verwaltung"), QStringLiteral("UV EG"), QStringLiteral("UV 1.OG"), QStringLiteral("UV 2.OG"),
            QStringLiteral("UV Technik"), QStringLiteral("Verteiler Teeküche")};
}
QStringList Hof()
{
    return {QStringLiteral("Beleuchtung Stall"), QStringLiteral("Futtermischer"), QStringLiteral("HV Wohnhaus"),
            QStringLiteral("Lüftung Stall 2"), QStringLiteral("Melkmaschine"), QStringLiteral("Steckdosen Stall"),
            QStringLiteral("Steckdosen Wohnhaus"), QStringLiteral("UV Stall 2"), QStringLiteral("UV Stall"),
            QStringLiteral("Wärmepumpe"), QStringLiteral("Zählerschrank Wohnhaus")};
}

QStringList Buero()
{
    return {QStringLiteral("Steckdosen Buero 1.OG 1"), QStringLiteral("Steckdosen Buero 1.OG 2"),
            QStringLiteral("Steckdosen Buero 2.OG 1"), QStringLiteral("Steckdosen Buero EG 2"),
            QStringLiteral("Beleuchtung Flur EG"), QStringLiteral("Server Rack B"), QStringLiteral("Server Rack A")};
}

} // namespace

// A shortened name keeps its first word with what tells it apart, the earliest where several
// tell it apart alike (its beginning where that does); the words that tell it apart even where
// they are not adjacent; on two lines no number parted from its word and no line of "…" or
// punctuation alone; the beginning of its first word with them only where that fits nowhere, then
// they alone; a form of scraps ("…/", "…Bad,…") is none, and where nothing else fits, nothing.
TEST(GekuerzteNamenTest, KeepTheirFirstWordWithWhatTellsThemApart)
{
    const QStringList buero = Buero(), ebenen = Ebenen(), wohnung = Wohnung(), verwaltung = Verwaltung(), hof = Hof();
    const std::vector<Fall> faelle{
        // The doctors' house's feeders: the number with its word, never torn over the lines.
        {"Zuleitung Praxis 1 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen", {Z2}, 10, 2,
         QStringLiteral("Zuleitung / Praxis 1…")},
        {"Zuleitung Praxis 1 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen", {Z2}, 19, 2,
         QStringLiteral("Zuleitung Praxis 1 / Obergeschoss…")},
        {"Zuleitung Praxis 2 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen", {Z1}, 24, 2,
         QStringLiteral("Zuleitung Praxis 2 / Obergeschoss rechts…")},
        // "Praxis 1" no narrower than its word: nothing rather than "…Praxis" / "1…".
        {"Zuleitung Praxis 1 Obergeschoss rechts, Dr. Hohenzollern-Sigmaringen", {Z2}, 8, 2, QString()},
        // The chain's circuits: level and end, not adjacent, the first word with them.
        {"Beleuchtung Flur Ebene 11 Treppenhaus Ost 2", ebenen, 14, 2, QStringLiteral("Beleuchtung… / Ebene 11…Ost 2")},
        {"Beleuchtung Flur Ebene 11 Treppenhaus Ost 2", ebenen, 16, 2, QStringLiteral("Beleuchtung Flur / Ebene 11…Ost 2")},
        {"Beleuchtung Flur Ebene 11 Treppenhaus Ost 2", ebenen, 12, 2, QStringLiteral("…Ebene 11… / Ost 2")},
        // The office block: "1.OG 1" stays one, the first word on the first line.
        {"Steckdosen Buero 1.OG 1", buero, 10, 2, QStringLiteral("Steckdose… / 1.OG 1")},
        // The apartment house: the beginning tells these apart from every other circuit of the
        // flat (the five copies of each are no others).
        {"Fehlerstrom-Schutzschalter 40 A / 30 mA Steckdosenstromkreise Wohnung 1", wohnung, 20, 2,
         QStringLiteral("Fehlerstrom-Schutzs…")},
        {"Fehlerstrom-Schutzschalter 40 A / 30 mA Steckdosenstromkreise Wohnung 1", wohnung, 15, 2,
         QStringLiteral("Fehlerstrom-Sc…")},
        {"Steckdosen Bad, Flur und Abstellraum mit Waschmaschine", wohnung, 21, 1, QStringLiteral("Steckdosen Bad, Flur…")},
        {"Steckdosen Bad, Flur und Abstellraum mit Waschmaschine", wohnung, 12, 2, QStringLiteral("Steckdosen / Bad, Flur…")},
        // "Bad," is a scrap: what tells it apart is "Flur".
        {"Steckdosen Bad, Flur und Abstellraum mit Waschmaschine", wohnung, 8, 1, QStringLiteral("…Flur…")},
        {"Wohnung 1 Erdgeschoss links, Mieterin Dr. Annemarie Zwiebelhofer-Kleinschmidt", wohnung, 16, 1,
         QStringLiteral("Wohnung 1 Erdge…")},
        // A beginning no other board shares still names a board only as a whole word: "Vert…" and
        // "Beleuc…" name none. Where the word does not fit, its last word where no other board ends
        // with it ("…Teeküche"); "…Stall" would read as "UV Stall" or "Steckdosen Stall", and a
        // name of one word has no shorter whole word: nothing (the output names the board).
        {"Verteiler Teeküche", verwaltung, 10, 1, QStringLiteral("Verteiler…")},
        {"Verteiler Teeküche", verwaltung, 9, 1, QStringLiteral("…Teeküche")},
        {"Verteiler Teeküche", verwaltung, 8, 1, QString()},
        {"Beleuchtung Stall", hof, 12, 1, QStringLiteral("Beleuchtung…")},
        {"Beleuchtung Stall", hof, 8, 1, QString()},
        {"Futtermischer", hof, 10, 1, QString()},
        // "…Stall 2" is the end of "UV Stall 2" too, and "…2" reads as nothing.
        {"Lüftung Stall 2", hof, 7, 1, QString()},
        // Both words of "Steckdosen Stall" are needed to tell it from "Steckdosen Wohnhaus" and
        // "UV Stall": a cut of either leaves a reader a word that names another board too
        // ("Stec…Stall", "Ste… / Stall"), so nothing short of the whole name.
        {"Steckdosen Stall", hof, 16, 1, QStringLiteral("Steckdosen Stall")},
        {"Steckdosen Stall", hof, 10, 1, QString()},
        {"Steckdosen Stall", hof, 5, 2, QString()},
        // The beginning of the first word only before a number or designation that tells the
        // name apart on its own ("Ste…1.OG 1"); before a word that does, that word alone
        // ("…Flur…", not "Ste…Flur…"); where the first word is needed beside a designation that
        // others share, no cut of it ("Bel…1.OG" beside "Steckdosen 1.OG" and "Beleuchtung EG").
        {"Steckdosen Buero 1.OG 1", buero, 10, 1, QStringLiteral("Ste…1.OG 1")},
        {"Steckdosen Bad, Flur und Abstellraum mit Waschmaschine", wohnung, 9, 1, QStringLiteral("…Flur…")},
        // What tells the office block's southern lighting apart begins with a word ("Sued 2.OG"):
        // "…Sued 2.OG", never "Bel…Sued 2.OG".
        {"Beleuchtung Bueros Sued 2.OG",
         buero + QStringList{QStringLiteral("Beleuchtung Bueros Sued 1.OG"), QStringLiteral("Beleuchtung Bueros Nord 2.OG")},
         13, 1, QStringLiteral("…Sued 2.OG")},
        {"Beleuchtung 1.OG",
         {QStringLiteral("Beleuchtung EG"), QStringLiteral("Steckdosen 1.OG"), QStringLiteral("Steckdosen EG")}, 8, 1,
         QString()},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Gekuerzt(f).toStdString(), f.erwartet.toStdString()) << f.name << " in " << f.breite << " x " << f.zeilen;
}

// A name with no other of its kind in the plan (or only names alike) still keeps whole words: its
// first words as many as fit, else its last words, else nothing (the output names it); never the
// first letters of its words ("V… / T…", "Verteil…"). No form leaves a counting number before
// "…" without the word it counts, also where the cut word before it ends in "…" ("Wohnu…1.…").
TEST(GekuerzteNamenTest, KeepWholeWordsAloneOfTheirKindAndNoCountingNumberWithoutItsWord)
{
    const QStringList linden{QStringLiteral("Hausanschluss"), QStringLiteral("Zählerschrank Hausanschlussraum Kellergeschoss"),
                             QStringLiteral("Unterverteilung Obergeschoss rechts, Praxis Dr. Hohenzollern-Sigmaringen"),
                             QStringLiteral("Wohnungsverteiler 2. OG links (Familie Schmidt-Rottluff-Hohenberger)"),
                             QStringLiteral("Unterverteilung Dachgeschoss, Büro Steuerberatung Müller-Lüdenscheidt")};
    // The same boards with the first floor's instead of the second's.
    QStringList lindenOhne = linden;
    lindenOhne[3] = QStringLiteral("Wohnungsverteiler 1. OG links (Familie Özdemir-Castellanos-Wittgenstein)");
    const QStringList neu{QStringLiteral("Wohnungsverteiler 2. Obergeschoss links (Familie Berg)"),
                          QStringLiteral("Wohnungsverteiler 1. Obergeschoss rechts (Familie Krause)"),
                          QStringLiteral("Hausanschluss")};
    const std::vector<Fall> faelle{
        // Alone of its kind: "Verteiler…", else "…Teeküche", else nothing.
        {"Verteiler Teeküche", {}, 10, 1, QStringLiteral("Verteiler…")},
        {"Verteiler Teeküche", {}, 9, 1, QStringLiteral("…Teeküche")},
        {"Verteiler Teeküche", {}, 4, 2, QString()},
        {"Verteiler Teeküche", {QStringLiteral("Verteiler Teeküche")}, 6, 2, QString()},
        {"Unterverteilung Halle 3 Nord", {}, 24, 1, QStringLiteral("Unterverteilung Halle 3…")},
        // Never a number without its word ("Unterverteilung Halle…" / "3").
        {"Unterverteilung Halle 3 Nord", {}, 23, 1, QStringLiteral("Unterverteilung…")},
        {"Unterverteilung Halle 3 Nord", {}, 12, 2, QStringLiteral("…Nord")},
        // Among the plan's boards: the number with its word or nothing, never "Wohnu…1.…".
        {"Wohnungsverteiler 1. OG links (Familie Özdemir-Castellanos-Wittgenstein)", linden, 9, 1, QString()},
        {"Wohnungsverteiler 1. Obergeschoss links (Familie Yilmaz)", neu, 8, 2, QStringLiteral("…Yilmaz)")},
        {"Wohnungsverteiler 1. Obergeschoss links (Familie Yilmaz)", neu, 6, 2, QString()},
        // Nor a line that ends with a counting number, parted from the word it counts on the next
        // ("Wohnungsverteiler 2." / "OG links (Familie…", "Zuleitung Wohnung 1." / "OG links…"):
        // "2. OG links (Familie…" does not fit 21 characters, and "Wohnung 1. OG links…" does.
        {"Wohnungsverteiler 2. OG links (Familie Schmidt-Rottluff-Hohenberger)", lindenOhne, 21, 2, QString()},
        {"Zuleitung Wohnung 1. OG links Özdemir-Castellanos-Wittgenstein",
         {QStringLiteral("Zuleitung Wohnung 2. OG links Schmidt-Rottluff-Hohenberger"), QStringLiteral("Zuleitung Praxis")}, 21, 2,
         QStringLiteral("Zuleitung / Wohnung 1. OG links…")},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Gekuerzt(f).toStdString(), f.erwartet.toStdString()) << f.name << " in " << f.breite << " x " << f.zeilen;
}

// A cut inside a word keeps beside it a whole word that reads as something: not "UV Tech…" ("UV"
// tells nothing on its own), not "FI-Gru…", nor a first word alone that tells nothing ("HV…"); a
// hyphened first word keeps its whole first
// part ("Fehlerstrom-Sc…" above). A form that begins with "…" has no counting number before a "…"
// either ("…UV 1.…" reads as "UV 1.OG"). An identifier that only its whole tells apart ("+UVEG-F10"
// beside "=H01+UV1-F10": "…-F10" ends both) keeps all its segments: where they do not fit, nothing.
TEST(GekuerzteNamenTest, KeepNoScrapBesideACutWordAndTellIdentifiersApartByAsManySegmentsAsNeeded)
{
    const QStringList verwaltung = Verwaltung(), hof = Hof(), wohnung = Wohnung();
    const QStringList zuleitungen{QStringLiteral("Zuleitung UV 2. Obergeschoss"), QStringLiteral("Zuleitung UV Erdgeschoss"),
                                  QStringLiteral("Hauptschalter UV 1.OG"), QStringLiteral("Hauptschalter UV 2.OG")};
    const std::vector<Fall> faelle{
        {"UV Technik", verwaltung, 8, 1, QStringLiteral("…Technik")},
        {"UV Technik", verwaltung, 7, 1, QString()},
        {"HV Wohnhaus", hof, 4, 1, QString()},
        {"FI-Gruppe Steckdosen Wohnung 1", wohnung, 7, 1, QString()},
        {"FI-Gruppe Steckdosen Wohnung 1", wohnung, 10, 1, QStringLiteral("FI-Gruppe…")},
        {"Zuleitung UV 1. Obergeschoss", zuleitungen, 8, 1, QString()},
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(Gekuerzt(f).toStdString(), f.erwartet.toStdString()) << f.name << " in " << f.breite << " x " << f.zeilen;
    const QStringList kennzeichen{QStringLiteral("=H01+UV1-F10"), QStringLiteral("=H01+UV2-F10"), QStringLiteral("+UVEG-F1")};
    const auto zeichen = [](const QString &t) { return static_cast<double>(t.size()); };
    for (const auto &[breite, erwartet] : std::vector<std::pair<double, QString>>{
             {5, QString()}, {8, QString()}, {9, QStringLiteral("+UVEG-F10")}})
        EXPECT_EQ(kxpdiagramm::GekuerzterName(QStringLiteral("+UVEG-F10"), kennzeichen, zeichen, breite, 1, true)
                      .join(QStringLiteral(" / "))
                      .toStdString(),
                  erwartet.toStdString())
            << "+UVEG-F10 in " << breite;
}
