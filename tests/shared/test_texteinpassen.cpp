// A label fitted into its width: kept, wrapped at blanks, or shortened at its end with "…".
#include "modTextEinpassen.h"

#include <QFont>
#include <gtest/gtest.h>

namespace {

const QChar kEnde(0x2026);

QFontMetricsF Metrik()
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    return QFontMetricsF(f);
}

// The line keeps the beginning of `ganz` and ends in "…".
void Gekuerzt(const QString &zeile, const QString &ganz, double breite, const QFontMetricsF &fm)
{
    EXPECT_TRUE(zeile.endsWith(kEnde)) << zeile.toStdString();
    EXPECT_GT(zeile.size(), 1);
    EXPECT_TRUE(ganz.startsWith(zeile.chopped(1))) << zeile.toStdString();
    EXPECT_LE(fm.horizontalAdvance(zeile), breite + 0.01);
}

} // namespace

TEST(TextEinpassen, KeepsWrapsOrShortensAtTheEnd)
{
    const QFontMetricsF fm = Metrik();
    const QString name = QStringLiteral("Durchlauferhitzer 21 kW");
    const double wort = fm.horizontalAdvance(QStringLiteral("Durchlauferhitzer"));

    // Room enough: the text as it is, its own lines kept.
    EXPECT_EQ(kxp::TextEinpassen(name + QStringLiteral("\r\nNYM-J 5x10 mm²"), fm, 1000, 2),
              (QStringList{name, QStringLiteral("NYM-J 5x10 mm²")}));
    // Too wide for one line, room for two: wrapped at the blank after the long word.
    EXPECT_EQ(kxp::TextEinpassen(name, fm, wort + 2, 2), (QStringList{QStringLiteral("Durchlauferhitzer"),
                                                                       QStringLiteral("21 kW")}));
    // One line only: shortened at its end, its beginning kept.
    const QStringList eine = kxp::TextEinpassen(name, fm, wort, 1);
    ASSERT_EQ(eine.size(), 1);
    Gekuerzt(eine[0], name, wort, fm);
    // A word wider than the room, even when wrapping: that word ends in "…".
    const QString lang = QStringLiteral("Heizungssteuerungsstromkreis Keller");
    const QStringList zwei = kxp::TextEinpassen(lang, fm, wort / 2, 3);
    ASSERT_EQ(zwei.size(), 2);
    Gekuerzt(zwei[0], lang, wort / 2, fm);
    EXPECT_EQ(zwei[1], QStringLiteral("Keller"));
    // Name and cable in two lines where the wrapped name would need a third: each of the own
    // lines is shortened instead, so the cable line stays.
    const QStringList mitKabel = kxp::TextEinpassen(name + QStringLiteral("\r\nNYM"), fm, wort / 2, 2);
    ASSERT_EQ(mitKabel.size(), 2);
    Gekuerzt(mitKabel[0], name, wort / 2, fm);
    EXPECT_EQ(mitKabel[1], QStringLiteral("NYM"));
    // No room for lines at all still gives the first line.
    EXPECT_EQ(kxp::TextEinpassen(QStringLiteral("A\nB"), fm, 1000, 0), QStringList{QStringLiteral("A")});
}

// One line within a width and a number of characters: whole when it fits both; otherwise as much
// of its beginning as fits beside "…", without blanks before the mark and without half a
// surrogate pair.
TEST(ZeileEinpassen, KeepsOrShortensToWidthAndCharacters)
{
    const QFontMetricsF fm = Metrik();
    const QString name = QStringLiteral("Bearbeiterin Mustermann");
    const double breit = 1000;
    // Fits both bounds: unchanged; line breaks become blanks.
    EXPECT_EQ(kxp::ZeileEinpassen(name, fm, breit, 0), name);
    EXPECT_EQ(kxp::ZeileEinpassen(name, fm, breit, 23), name);
    EXPECT_EQ(kxp::ZeileEinpassen(QStringLiteral("Halle\r\nOst\nNord"), fm, breit, 0), QStringLiteral("Halle Ost Nord"));
    // Over the characters: 17 of them and the mark, 18 in all.
    const QString zeichen = kxp::ZeileEinpassen(name, fm, breit, 18);
    EXPECT_EQ(zeichen.size(), 18);
    Gekuerzt(zeichen, name, breit, fm);
    // Over the width: the longest beginning that fits beside the mark.
    const double wort = fm.horizontalAdvance(QStringLiteral("Bearbeiterin M") + kEnde);
    const QString schmal = kxp::ZeileEinpassen(name, fm, wort - 0.5, 0);
    Gekuerzt(schmal, name, wort - 0.5, fm);
    // The blank before the cut word is dropped rather than standing before the mark.
    EXPECT_EQ(schmal, QStringLiteral("Bearbeiterin") + kEnde);
    EXPECT_EQ(kxp::ZeileEinpassen(name, fm, wort, 0), QStringLiteral("Bearbeiterin M") + kEnde);
    // Characters outside the basic plane are never split: "😀" is two UTF-16 units.
    const QString bild = QString::fromUtf8("😀😀😀😀");
    const QString b = kxp::ZeileEinpassen(bild, fm, breit, 4);
    EXPECT_EQ(b, QString::fromUtf8("😀") + kEnde);
    // No room even for one character beside the mark: the mark alone.
    EXPECT_EQ(kxp::ZeileEinpassen(name, fm, 1, 0), QString(kEnde));
}

// At every width, the line keeps the longest beginning that fits beside the mark: it fits, and the
// next longer beginning with the mark does not (blanks before the mark dropped as above).
TEST(ZeileEinpassen, KeepsTheLongestBeginningThatFitsAtEveryWidth)
{
    const QFontMetricsF fm = Metrik();
    const QString name = QStringLiteral("Stromkreis 3.12 Steckdosen Wohnzimmer Fensterseite und Balkon");
    const double voll = fm.horizontalAdvance(name);
    for (double breite = 2; breite < voll; breite += 3.5) {
        SCOPED_TRACE(breite);
        const QString zeile = kxp::ZeileEinpassen(name, fm, breite, 0);
        ASSERT_TRUE(zeile.endsWith(kEnde));
        const QString anfang = zeile.chopped(1);
        ASSERT_TRUE(name.startsWith(anfang));
        if (!anfang.isEmpty())
            EXPECT_LE(fm.horizontalAdvance(zeile), breite);
        // The next longer beginning that does not end in a blank no longer fits.
        qsizetype n = anfang.size() + 1;
        while (n < name.size() && name.at(n - 1).isSpace())
            ++n;
        if (n < name.size())
            EXPECT_GT(fm.horizontalAdvance(name.left(n) + kEnde), breite) << name.left(n).toStdString();
    }
}

// Asked only for a whole fit, the lines are TextEinpassen's wherever these read as the whole text,
// and nothing is given only where they do not.
TEST(TextEinpassenWennGanz, AgreesWithTextEinpassenWhereTheTextComesOutWhole)
{
    const QFontMetricsF fm = Metrik();
    const kxp::TextBreiteMessung messung = [&](const QString &t) { return fm.horizontalAdvance(t); };
    const QStringList texte{QStringLiteral("Wohnungsverteiler Wohnung 3, Familie Mustermann-Schwarzenberger"),
                            QStringLiteral("Herd\nNYM-J 5x2,5"), QStringLiteral("Lager … Halle 2"),
                            QStringLiteral("Halle\rOst"), QStringLiteral("Durchlauferhitzer")};
    for (const QString &text : texte) {
        const QString ganz = text.simplified();
        const double voll = fm.horizontalAdvance(ganz);
        for (int zeilen = 1; zeilen <= 4; ++zeilen)
            for (double breite = 4; breite < voll + 10; breite += 7) {
                SCOPED_TRACE(text.toStdString() + " / " + std::to_string(zeilen) + " / " + std::to_string(breite));
                const QStringList alle = kxp::TextEinpassen(text, messung, breite, zeilen);
                const std::optional<QStringList> nurGanz = kxp::TextEinpassenWennGanz(text, messung, breite, zeilen);
                if (nurGanz)
                    EXPECT_EQ(*nurGanz, alle);
                else
                    EXPECT_NE(alle.join(QLatin1Char(' ')), ganz);
            }
    }
}

// One line wrapped with a wider room for a word alone: words join within the line width, a word
// wider than that but within the word width stands whole on its own line, a wider one ends in "…".
// Measured in characters, so the cases are counted by hand.
TEST(ZeileUmbrechen, JoinsWithinTheLineWidthAndGivesAWordItsRoom)
{
    const kxp::TextBreiteMessung zeichen = [](const QString &t) { return static_cast<double>(t.size()); };
    struct Fall {
        const char *zeile;
        double breite, wort;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        // Within the line width: as it is, blanks and all.
        {"  Ia = 160 A", 12, 14, {"  Ia = 160 A"}},
        // "(R_PE + RA)" is 11 characters; "· IΔn = 60,1" 12.
        {"(R_PE + RA) · IΔn = 60,1 V > 50 V", 12, 14, {"(R_PE + RA)", "· IΔn = 60,1", "V > 50 V"}},
        // "Hauptverteilung" (15) is wider than 12 and stands whole within 15; "UV" follows alone.
        {"Hauptverteilung UV", 12, 15, {"Hauptverteilung", "UV"}},
        // Within 14 it keeps 13 characters and the mark.
        {"Hauptverteilung UV", 12, 14, {QStringLiteral("Hauptverteilu") + kEnde, "UV"}},
        // A word width below the line width counts as the line width.
        {"Hauptverteilung UV", 12, 5, {QStringLiteral("Hauptvertei") + kEnde, "UV"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.zeile);
        EXPECT_EQ(kxp::ZeileUmbrechen(QString::fromUtf8(f.zeile), zeichen, f.breite, f.wort), f.erwartet);
    }
}

// Nothing is left out: a word wider than the line breaks after its last hyphen that fits, else
// after the last character that fits, and the pieces read back as the text. Measured in
// characters, so the cases are counted by hand.
TEST(TextGanzUmbrechen, BreaksAWideWordAtItsHyphensOrWhereItMust)
{
    const kxp::TextBreiteMessung zeichen = [](const QString &t) { return static_cast<double>(t.size()); };
    struct Fall {
        const char *text;
        double breite;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        // Within the width: as it is.
        {"UV Küche", 10, {"UV Küche"}},
        // 31 characters in 12: "UV-DG-Nord-" (11) is the longest piece up to a hyphen, then
        // "Wohnung-3-" (10), then "Küche-Herd" (10).
        {"UV-DG-Nord-Wohnung-3-Küche-Herd", 12, {"UV-DG-Nord-", "Wohnung-3-", "Küche-Herd"}},
        // No hyphen: 12, 12 and the rest (4) of 28; "EG" joins the last piece.
        {"Hauswirtschaftsraumsteckdose EG", 12, {"Hauswirtscha", "ftsraumsteck", "dose EG"}},
        // No hyphen that fits ("Unterverteilung-" is 16): it breaks where it must, after 10.
        {"Unterverteilung-Nord", 10, {"Unterverte", "ilung-Nord"}},
        // A leading hyphen is a sign, not a joint: "-Q1.Haupt-" (10) is the first piece, never "-".
        {"-Q1.Haupt-Einspeisung", 10, {"-Q1.Haupt-", "Einspeisun", "g"}},
        // Its own lines stay lines; an empty one stays.
        {"Keller\r\n\nFlur", 10, {"Keller", "", "Flur"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(kxp::TextGanzUmbrechen(QString::fromUtf8(f.text), zeichen, f.breite), f.erwartet);
    }
}

// A text that fits its lines nowhere whole is shortened in its middle: two names that differ only
// at their end still read differently. Measured in characters, so the cases are counted by hand.
TEST(TextInDerMitteEinpassen, KeepsBeginningAndEndOfATextThatDoesNotFit)
{
    const kxp::TextBreiteMessung zeichen = [](const QString &t) { return static_cast<double>(t.size()); };
    struct Fall {
        const char *text;
        double breite;
        int zeilen;
        QStringList erwartet;
    };
    const Fall faelle[] = {
        // Fits whole on two lines of 20: wrapped at the blank, nothing shortened.
        {"Steckdosen Backstube Arbeitstisch links", 20, 2, {"Steckdosen Backstube", "Arbeitstisch links"}},
        // One line of 20: the last word whole after "… ", the beginning as long as the rest allows
        // (13 + 2 + 5 = 20; one more character would make 21).
        {"Steckdosen Backstube Arbeitstisch links", 20, 1, {QStringLiteral("Steckdosen Ba") + kEnde + " links"}},
        // Its twin that differs only at its end: 12 + 2 + 6 = 20.
        {"Steckdosen Backstube Arbeitstisch rechts", 20, 1, {QStringLiteral("Steckdosen B") + kEnde + " rechts"}},
        // No blank in the end: four characters of each side around the mark (9).
        {"Heizungssteuerung", 9, 1, {QStringLiteral("Heiz") + kEnde + "rung"}},
        // No room for a character beside the mark.
        {"Heizungssteuerung", 1, 1, {QString(kEnde)}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        EXPECT_EQ(kxp::TextInDerMitteEinpassen(QString::fromUtf8(f.text), zeichen, f.breite, f.zeilen), f.erwartet);
    }
}
