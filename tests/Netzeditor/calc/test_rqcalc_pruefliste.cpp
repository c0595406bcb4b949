// The calculation module's check list and record copies.
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "modRQCalc.h"

#include <gtest/gtest.h>

namespace {

struct ErwarteterEintrag {
    const char *name;
    bool pruefen;
    bool fehler;
};

TEST(RQCalcPruefliste, InitBerechnungFuelltZehnPruefungenInFesterFolge)
{
    modRQCalc::InitBerechnung();
    const auto &z = modRQCalc::Zustand();
    const ErwarteterEintrag erwartet[] = {
        {"Leiterzuordnung", true, true},
        {"Zulässiger Spannungsfall", true, true},
        {"Staffelung der Schutzorgane", true, true},
        {"Überstromschutz der Kabel und Leitungen", true, true},
        {"Ausreichende Versorgung der Verbraucher", true, true},
        {"Abschaltbedingung bei Kurzschluss", true, true},
        {"Schutzorgane: Leiterzuordnung/Pole", false, true},
        {"Ausreichende Versorgung aller Lasten", true, true},
        {"Selektivität", true, false},
        {"Adernanzahl", true, true},
    };
    EXPECT_EQ(z.intPruefungMax, 9);
    for (short i = 0; i <= 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(z.udtPruefung[i].strBezeichnung, QString::fromUtf8(erwartet[i].name));
        EXPECT_EQ(z.udtPruefung[i].blnPruefen, erwartet[i].pruefen);
        EXPECT_EQ(z.udtPruefung[i].blnFehler, erwartet[i].fehler);
        EXPECT_EQ(modRQCalc::PruefungGewaehlt(i), erwartet[i].pruefen);
    }
    EXPECT_FALSE(modRQCalc::PruefungGewaehlt(10));
}

TEST(RQCalcPruefliste, ZweitesInitSetztVorgabenUndLaesstErgebnisse)
{
    modRQCalc::InitBerechnung();
    auto &z = modRQCalc::Zustand();
    z.udtPruefung[3].blnPruefen = false;
    z.udtPruefung[3].strBezeichnung = QStringLiteral("anders");
    z.udtPruefung[3].blnOK = true;
    z.udtPruefung[3].blnGeprueft = true;
    z.udtPruefung[8].blnFehler = true;
    modRQCalc::InitBerechnung();
    EXPECT_TRUE(z.udtPruefung[3].blnPruefen);
    EXPECT_EQ(z.udtPruefung[3].strBezeichnung, QStringLiteral("Überstromschutz der Kabel und Leitungen"));
    EXPECT_FALSE(z.udtPruefung[8].blnFehler);
    EXPECT_TRUE(z.udtPruefung[3].blnOK);
    EXPECT_TRUE(z.udtPruefung[3].blnGeprueft);
}

TEST(RQCalcPruefliste, ElfterEintragPasstZwoelfterIstBereichsfehler)
{
    modRQCalc::InitBerechnung();
    auto &z = modRQCalc::Zustand();
    const auto vorher = z.udtPruefung[10];
    short n = 10;
    modRQCalc::PruefungHinzufuegen(n, QStringLiteral("Zusatz"), true, false);
    EXPECT_EQ(n, 11);
    EXPECT_EQ(z.udtPruefung[10].strBezeichnung, QStringLiteral("Zusatz"));
    try {
        modRQCalc::PruefungHinzufuegen(n, QStringLiteral("zu viel"), true, false);
        ADD_FAILURE() << "kein Bereichsfehler";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_EQ(e.number(), kxp::errIndexAusserhalb);
    }
    EXPECT_EQ(n, 11);
    z.udtPruefung[10] = vorher;
}

TEST(RQCalcPruefliste, RechendatenLadenErsetztDieKopienVollstaendig)
{
    std::vector<udtKnoten> k(2);
    k[0].alngZweige = {0};
    k[1].lngZweigIn = 0;
    std::vector<udtZweig> zw(1);
    zw[0].lngKnotenVon = 0;
    zw[0].lngKnotenNach = 1;
    std::vector<udtVerbraucher> v(1);
    modRQCalc::RechendatenLaden(2, 1, 0, k, zw, v);
    auto &z = modRQCalc::Zustand();
    EXPECT_EQ(z.lngAnzahlKnoten, 2);
    EXPECT_EQ(z.lngAnzahlZweige, 1);
    EXPECT_EQ(z.lngAnzahlVerbraucher, 0);
    // The copies are the module's own: changing the caller's lists leaves them.
    k[0].alngZweige.push_back(7);
    zw[0].lngKnotenNach = 5;
    EXPECT_EQ(z.aKnoten[0].alngZweige, std::vector<qint32>{0});
    EXPECT_EQ(z.aZweige[0].lngKnotenNach, 1);
    modRQCalc::RechendatenLaden(0, 0, 0, std::vector<udtKnoten>(1), std::vector<udtZweig>(1),
                                std::vector<udtVerbraucher>(1));
    EXPECT_EQ(z.lngAnzahlKnoten, 0);
    EXPECT_TRUE(z.aKnoten[0].alngZweige.empty());
}

} // namespace

namespace {

TEST(RQCalcSchnittstelle, AuswahlDerPrueflisteUndInstallation)
{
    modRQCalc::InitBerechnung();
    IBerechnung &b = modRQCalc::Schnittstelle();
    const std::vector<bool> vorgabe{true, true, true, true, true, true, false, true, true, true};
    EXPECT_EQ(b.PruefungAuswahl(), vorgabe);
    std::vector<bool> neu(10, false);
    neu[6] = true;
    b.PruefungAuswahl(neu);
    EXPECT_EQ(b.PruefungAuswahl(), neu);
    EXPECT_TRUE(modRQCalc::Zustand().udtPruefung[6].blnPruefen);
    EXPECT_FALSE(modRQCalc::Zustand().udtPruefung[0].blnPruefen);
    b.PruefungAuswahl(vorgabe);
    IBerechnung *vorher = kxpgrid::Berechnungsmodul();
    kxpgrid::SetzeBerechnung(nullptr);
    modRQCalc::InstalliereBerechnung();
    EXPECT_EQ(kxpgrid::Berechnungsmodul(), &b);
    kxpgrid::SetzeBerechnung(vorher);
}

} // namespace

#include "../model/TestElemente.h"

namespace {

// Without a current network every procedure fails inside: the error partner is asked with the
// module and the procedure's own name, and the result is False.
TEST(RQCalcFehler, JedeProzedurMeldetSichMitIhremNamen)
{
    testnetz::TErrPtnr err;
    kxptest::KontextWaechter kontext(&err);
    kxpgrid::SetzeAktuellesNetz(nullptr);
    std::vector<udtKnoten> k(1);
    std::vector<udtZweig> z(1);
    std::vector<udtVerbraucher> v(1);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    EXPECT_FALSE(modRQCalc::Berechnung(QString(), 1, 0, 0, k, z, v));
    EXPECT_FALSE(modRQCalc::LeiterPruefen());
    EXPECT_FALSE(modRQCalc::KurzschlussstromBerechnen());
    EXPECT_FALSE(modRQCalc::LeitungKurzschlussimpedanzen(5, r, x, r0, x0, 1.0));
    EXPECT_EQ(err.Prozeduren(), (QStringList{"Berechnung", "LeiterPruefen", "KurzschlussstromBerechnen",
                                             "LeitungKurzschlussimpedanzen "}));
    for (const auto &a : err.Aufrufe)
        EXPECT_EQ(a.Modul, QStringLiteral("modRQCalc"));
}

} // namespace
