// Correction factors, capacity lookup and the variation grids.
#include "KabelFixture.h"
#include "Fehler.h"
#include "modKabelmodul.h"
#include <functional>

TEST_F(KabelTest, FaktorenUndFehlendeZeilen)
{
    struct Fall {
        const char *was;
        double ist;
        double soll;
    };
    const Fall faelle[] = {
        {"Gleichzeitigkeit 2", kabel->FaktorGleichzeitigkeit(2), 0.8},
        {"Gleichzeitigkeit 7 fehlt", kabel->FaktorGleichzeitigkeit(7), -1},
        {"Häufung C/1/2", kabel->FaktorHaeufigkeit(QStringLiteral("C"), 1, 2), 0.8},
        {"Häufung C/3/1", kabel->FaktorHaeufigkeit(QStringLiteral("C"), 3, 1), 0.95},
        {"Häufung C/2 fehlt", kabel->FaktorHaeufigkeit(QStringLiteral("C"), 2, 1), -1},
        {"Häufung c klein fehlt", kabel->FaktorHaeufigkeit(QStringLiteral("Z"), 1, 1), -1},
        {"Temperatur 40 PVC", kabel->FaktorUmgebungsTemp(40, 1, 30), 0.87},
        {"Temperatur 25 Erde", kabel->FaktorUmgebungsTemp(25, 1, 20), 0.95},
        {"Temperatur 35 fehlt", kabel->FaktorUmgebungsTemp(35, 1, 30), -1},
        {"Temperatur VPE fehlt", kabel->FaktorUmgebungsTemp(30, 2, 30), -1},
    };
    for (const Fall &f : faelle)
        EXPECT_DOUBLE_EQ(f.ist, f.soll) << f.was;
    kabel->Land(QStringLiteral("X"));
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(40, 1, 30), 0.5);
    EXPECT_DOUBLE_EQ(kabel->FaktorHaeufigkeit(QStringLiteral("C"), 1, 2), -1);
}

TEST_F(KabelTest, LinkRefIDInBeideRichtungen)
{
    struct Fall {
        const char *was;
        double imax, quer;
        double imaxSoll, querSoll;
    };
    const Fall faelle[] = {
        {"Querschnitt genau", -1, 2.5, 24, 2.5},
        {"zwischen zwei Querschnitten: der nächst größere", -1, 3, 32, 4},
        {"kleiner als alle", -1, 0.5, 17.5, 1.5},
        {"größer als alle", -1, 16, -1, 16},
        {"Strom: kleinster ausreichender", 20, -1, 24, 2.5},
        {"Strom genau tabelliert", 32, -1, 32, 4},
        {"Strom 0: erster Querschnitt", 0, -1, 17.5, 1.5},
        {"Strom über allen", 60, -1, 60, -1},
    };
    for (const Fall &f : faelle) {
        double imax = f.imax, quer = f.quer;
        EXPECT_FALSE(kabel->LinkRefID(QStringLiteral("C"), 3, 1, 3, 1, imax, quer));
        EXPECT_DOUBLE_EQ(imax, f.imaxSoll) << f.was;
        EXPECT_DOUBLE_EQ(quer, f.querSoll) << f.was;
    }
}

TEST_F(KabelTest, StrombelastbarkeitFilterFaelle)
{
    namespace mk = modKabelmodul;
    const kxp::DbVerbindung &cnn = *kabel->KabelConn();
    // Search by current from 0 A: every cross-section of the combination.
    auto alle = mk::rsStrombelastbarkeitFilter(cnn, "D", "C", 3, 1, 3, 1, 0, -1);
    ASSERT_TRUE(alle);
    EXPECT_EQ(alle->RecordCount(), 4);
    // dblQuer -2: the same rows.
    auto kombi = mk::rsStrombelastbarkeitFilter(cnn, "D", "C", 3, 1, 3, 1, 0, -2);
    ASSERT_TRUE(kombi);
    EXPECT_EQ(kombi->RecordCount(), 4);
    // Neither -1 nor -2: every row of the country's table, whatever the ids.
    auto tabelle = mk::rsStrombelastbarkeitFilter(cnn, "D", "Q", 9, 9, 9, 9, 25, 0);
    ASSERT_TRUE(tabelle);
    auto gesamt = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM VIEW_Strombelastbarkeit WHERE Land = 'D'"), {});
    ASSERT_TRUE(gesamt);
    EXPECT_EQ(tabelle->RecordCount(), gesamt->RecordCount());
    EXPECT_GT(tabelle->RecordCount(), 4);
    // 2.5 is compared as the number 2.5 under the German locale too.
    auto q = mk::rsStrombelastbarkeitFilter(cnn, "D", "C", 3, 1, 3, 1, -1, 2.5);
    ASSERT_TRUE(q);
    ASSERT_FALSE(q->IsEOF());
    EXPECT_DOUBLE_EQ(q->Feld(QStringLiteral("Querschnitt")).toDouble(), 2.5);
}

TEST_F(KabelTest, GridVariationQuerZeilen)
{
    QStringList grd{"Kopf"};
    kabel->GridVariationQuer(grd, QStringLiteral("C"), 3, 1, 3, 1, 40, 2, 1);
    // fT 0.87, fH 0.8, fG 0.8: 17.5 * 0.87 = 15.225 -> "15,23", * 0.8 = 12.18, / 0.8 = 15.225.
    EXPECT_EQ(grd, (QStringList{"Kopf", "1,5\t15,23\t12,18\t15,23", "2,5\t20,88\t16,70\t20,88",
                                "4\t27,84\t22,27\t27,84", "10\t49,59\t39,67\t49,59"}));
}

TEST_F(KabelTest, GridVariationQuerOhneFaktorzeilenRechnetMitEins)
{
    QStringList grd;
    // No temperature row for 35 °C, no grouping row for arrangement 2, no simultaneity row for 7.
    kabel->GridVariationQuer(grd, QStringLiteral("C"), 3, 1, 3, 1, 35, 7, 2);
    ASSERT_EQ(grd.size(), 4);
    for (const QString &zeile : grd) {
        const QStringList z = zeile.split(QLatin1Char('\t'));
        ASSERT_EQ(z.size(), 4);
        EXPECT_EQ(z[2], z[1]);
        EXPECT_EQ(z[3], z[1]);
    }
    EXPECT_EQ(grd.first(), QStringLiteral("1,5\t17,50\t17,50\t17,50"));
}

TEST_F(KabelTest, GridVariationTempZeilen)
{
    QStringList grd;
    kabel->GridVariationTemp(grd, QStringLiteral("C"), 3, 1, 3, 1, 2.5, 2, 1);
    // Imax30 24 A, fH 0.8, fG 0.8: the last column is 1.25 times the one before it.
    EXPECT_EQ(grd, (QStringList{"20\t1,12\t26,88\t21,50\t26,88", "25\t1,06\t25,44\t20,35\t25,44",
                                "30\t1,00\t24,00\t19,20\t24,00", "40\t0,87\t20,88\t16,70\t20,88"}));
}

TEST_F(KabelTest, GridVariationTempUeberAllenQuerschnittenNullstroeme)
{
    QStringList grd;
    kabel->GridVariationTemp(grd, QStringLiteral("C"), 3, 1, 3, 1, 95, 1, 1);
    ASSERT_EQ(grd.size(), 4);
    EXPECT_EQ(grd[0], QStringLiteral("20\t1,12\t0,00\t0,00\t0,00"));
    EXPECT_EQ(grd[3], QStringLiteral("40\t0,87\t0,00\t0,00\t0,00"));
}

TEST_F(KabelTest, GridsMitGleichzeitigkeitNullFuehrenZumFehler)
{
    QStringList grd;
    EXPECT_THROW(kabel->GridVariationQuer(grd, QStringLiteral("C"), 3, 1, 3, 1, 30, 3, 1), kxp::KxpFehler);
    EXPECT_THROW(kabel->GridVariationTemp(grd, QStringLiteral("C"), 3, 1, 3, 1, 2.5, 3, 1), kxp::KxpFehler);
}

TEST_F(KabelTest, VerlegeartenMitLeeremOderBlankemIdSindAlleDesLandes)
{
    namespace mk = modKabelmodul;
    const kxp::DbVerbindung &cnn = *kabel->KabelConn();
    for (const char *id : {"", "   "}) {
        auto rs = mk::rsVerlegearten(cnn, "D", QString::fromUtf8(id));
        ASSERT_TRUE(rs);
        EXPECT_EQ(rs->RecordCount(), 3) << "'" << id << "'";
    }
    auto a1 = mk::rsVerlegearten(cnn, "D", QStringLiteral(" A1 "));
    ASSERT_TRUE(a1);
    EXPECT_EQ(a1->RecordCount(), 2) << "the id is trimmed";
    auto x = mk::rsVerlegearten(cnn, "X", QString());
    ASSERT_TRUE(x);
    EXPECT_EQ(x->RecordCount(), 1);
}

// Values of the catalogue that are no usable numbers are reported (raised with the field and the
// value), never put into a result: a negative or non-finite factor, a cross-section of 0.
TEST_F(KabelTest, UngueltigeKatalogwerteWerdenGemeldetNichtVerwendet)
{
    const QString datei = katalog.KatalogOrdner() + QStringLiteral("/RAZevuv.sqlite");
    const auto aendere = [&](const QString &sql) {
        kxp::DbVerbindung cnn;
        ASSERT_TRUE(kxp::OeffneJetDatenbank(datei, cnn, {}, {}, {}, false));
        ASSERT_TRUE(kxp::SqlAusfuehren(cnn, sql));
    };
    const auto meldung = [](const std::function<void()> &f) -> QString {
        try {
            f();
        } catch (const kxp::KxpFehler &e) {
            return e.info().Description;
        }
        return QStringLiteral("kein Fehler");
    };
    aendere(QStringLiteral("UPDATE Gleichzeitigkeitsfaktor SET Faktor = -0.8 WHERE Stromkreise = 2"));
    aendere(QStringLiteral("UPDATE Haeufungsfaktor SET Faktor = 'nan' WHERE RefVAID = 'C' AND AnordnungID = 3 AND Stromkreise = 1"));
    aendere(QStringLiteral("UPDATE TempFaktor SET TempFaktor = 9e999 WHERE Bezugstemp = 30 AND TempUmg = 40 AND Land = 'D'"));
    aendere(QStringLiteral("UPDATE Belastbarkeit SET Querschnitt = 0 WHERE RefVAID = 'C' AND Querschnitt = 1.5 AND BetriebsartID = 3 AND Land = 'D'"));

    EXPECT_EQ(meldung([&] { kabel->FaktorGleichzeitigkeit(2); }),
              QStringLiteral("Ungültiger Wert im Kabelkatalog: Faktor = -0,8"));
    EXPECT_EQ(meldung([&] { kabel->FaktorHaeufigkeit(QStringLiteral("C"), 3, 1); }), QStringLiteral("Typen unverträglich"));
    EXPECT_EQ(meldung([&] { kabel->FaktorUmgebungsTemp(40, 1, 30); }), QStringLiteral("Typen unverträglich"));
    double imax = 0, quer = -1; // the smallest cross-section for any current: the 0 comes first
    EXPECT_EQ(meldung([&] { kabel->LinkRefID(QStringLiteral("C"), 3, 1, 3, 1, imax, quer); }),
              QStringLiteral("Ungültiger Wert im Kabelkatalog: Querschnitt = 0"));
    EXPECT_EQ(imax, 0);
    EXPECT_EQ(quer, -1);
    QStringList grd;
    EXPECT_EQ(meldung([&] { kabel->GridVariationQuer(grd, QStringLiteral("C"), 3, 1, 3, 1, 30, 1, 1); }),
              QStringLiteral("Ungültiger Wert im Kabelkatalog: Querschnitt = 0"));
    EXPECT_TRUE(grd.isEmpty());
    // The values that stayed in range still read as before.
    EXPECT_DOUBLE_EQ(kabel->FaktorGleichzeitigkeit(1), 1.0);
    EXPECT_DOUBLE_EQ(kabel->FaktorUmgebungsTemp(20, 1, 30), 1.12);
}
