// The branches above an element, listed by the calculation without any window.
#include "SelNetz.h"
#include "modRQCalc_Pruefung.h"

namespace {

using selnetz::SelNetzTest;
using ZweigListeTest = SelNetzTest;

TEST_F(ZweigListeTest, ListetDieZweigeBisZurEinspeisungNaechsterZuerst)
{
    struct Fall {
        const char *name;
        qint32 start;
        short klasse;
        bool ergebnis;
        std::vector<qint32> zweige; // expected entries; empty with anzahl
        short anzahl;
    };
    const std::vector<Fall> faelle = {
        {"Verteilung tief im Netz", v3, -1, true, {z3, z2, z1}, 3},
        {"Verbraucher: ab seiner Verteilung", last, -1, true, {z3, z2, z1}, 3},
        {"Verteilung an der Hauptverteilung", v1, -1, true, {z1}, 1},
        {"Hauptverteilung (von der Einspeisung gespeist)", haupt, -1, true, {}, -1},
        {"Einspeisung", 1, -1, true, {}, -1},
        {"Zweig", z3, -1, false, {}, -1},
        {"Gerät: ab seinem eigenen Zweig", q3, -1, true, {z3, z2, z1}, 3},
        {"Klassenfilter endet am ersten Zweig mit der Klasse", v3, KlassenID::Schalter, true, {z3, z2}, 2},
        {"Klasse im eigenen Zweig des Geräts", f3, KlassenID::Sicherung, true, {z3}, 1},
        {"Klasse oberhalb nicht vorhanden", v3, KlassenID::Leistungsschalter, true, {z3, z2, z1}, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        std::vector<qint32> zweige;
        short anzahl = 99;
        EXPECT_EQ(modRQCalc::ZweigListe(f.start, f.klasse, zweige, anzahl), f.ergebnis);
        EXPECT_EQ(anzahl, f.anzahl);
        EXPECT_EQ(zweige, f.zweige);
    }
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(ZweigListeTest, FehlendesElementGehtAnDenFehlerpartner)
{
    std::vector<qint32> zweige;
    short anzahl = 0;
    err.antwort = 2; // leave the procedure
    EXPECT_FALSE(modRQCalc::ZweigListe(9999, -1, zweige, anzahl));
    ASSERT_FALSE(err.Aufrufe.isEmpty());
    EXPECT_EQ(err.Aufrufe.back().Modul, QStringLiteral("modRQCalc"));
    EXPECT_EQ(err.Aufrufe.back().Proc, QStringLiteral("ZweigListe"));
}

} // namespace
