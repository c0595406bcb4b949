// The import into the network: what a complete file builds, the conversions reaching the elements,
// the wiring at outputs of one and three conductors, catalogue gaps, and failures that leave the
// network as it was.
#include <algorithm>
#include <string>
#include "ElementFabrik.h"
#include "HelioxFixture.h"

#include <cmath>

using namespace kxpheliox;
using namespace helioxtest;

namespace {

LeiterFlags L(bool l1, bool l2, bool l3) { return LeiterFlags{false, l1, l2, l3}; }

class ImportTest : public HelioxTest {
protected:
    HelioxHinweise hinweise;

    bool Importieren(const QByteArray &inhalt)
    {
        return Import_Heliox(kHaupt, 1, Datei(MitStandardwerten(inhalt)), &hinweise);
    }
    clsZweig *Zweig() { return Neu<clsZweig>(KlassenID::Zweig); }
    clsNetzElement *Ende() { return Neu<clsNetzElement>(KlassenID::Verteilung); }
    clsVerbraucher *Last() { return Neu<clsVerbraucher>(KlassenID::Verbraucher); }
    clsSicherung *Sicherung() { return Neu<clsSicherung>(KlassenID::Sicherung); }
    clsLeitung *Leitung() { return Neu<clsLeitung>(KlassenID::Leitung); }
    static std::pair<short, LeiterFlags> Verschaltung(const clsNetzElement *o)
    {
        std::pair<short, LeiterFlags> v{-1, {}};
        o->Get_Verschaltung(v.first, v.second, 1);
        return v;
    }
    static qint32 Zufuehrung(const clsNetzElement *o)
    {
        qint32 in = -1, k = -1;
        o->Get_ConnectionIN(in, k);
        return in;
    }
    // The ambient temperature of a cable as the network creates it for a branch.
    static qint32 NeueLeitungTemperatur()
    {
        clsNetz anderes;
        EXPECT_TRUE(anderes.Create());
        clsNetzElementPtr o = anderes.CreateObject(KlassenID::Leitung, QString(), -1, true);
        QString va;
        qint32 temp = -1, kreise = 0, anordnung = 0;
        double iz = 0;
        dynamic_cast<clsLeitung &>(*o).Get_Parameter2(va, temp, kreise, anordnung, iz);
        return temp;
    }
    static std::vector<qint32> Abgaenge(const clsNetzElement *o)
    {
        std::vector<qint32> aus, k;
        o->Get_ConnectionsOUT(aus, k);
        return aus;
    }
};

TEST_F(ImportTest, VollstaendigeDateiBautDieGanzeAnlage)
{
    ASSERT_TRUE(Importieren(Vollstaendig()));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
    EXPECT_FALSE(hinweise.blnKeineSicherung);
    EXPECT_FALSE(hinweise.blnKeinKabeltyp);
    ASSERT_EQ(netz.colObjects.Count(), 2 + 6);

    // Board output -> branch -> end board -> load.
    clsZweig *zweig = Zweig();
    clsNetzElement *ende = Ende();
    clsVerbraucher *last = Last();
    ASSERT_TRUE(zweig && ende && last);
    EXPECT_EQ(Abgaenge(netz.GetObjectByID(kHaupt, false)).at(0), zweig->ID());
    EXPECT_EQ(Zufuehrung(zweig), kHaupt);
    EXPECT_EQ(Abgaenge(zweig).at(0), ende->ID());
    EXPECT_EQ(ende->Name(), QStringLiteral("Solarnalage"));
    EXPECT_EQ(Abgaenge(ende).at(0), last->ID());
    EXPECT_EQ(Zufuehrung(last), ende->ID());

    // Devices in order fuse, meter, cable.
    std::vector<qint32> geraete;
    zweig->Get_ZweigObjects(geraete);
    ASSERT_EQ(geraete.size(), 3u);
    EXPECT_EQ(netz.GetObjectByID(geraete[0], false)->ClassID(), KlassenID::Sicherung);
    EXPECT_EQ(netz.GetObjectByID(geraete[1], false)->ClassID(), KlassenID::Zaehler);
    EXPECT_EQ(netz.GetObjectByID(geraete[2], false)->ClassID(), KlassenID::Leitung);
    EXPECT_EQ(dynamic_cast<clsZaehler *>(netz.GetObjectByID(geraete[1], false))->intTyp, 0);

    // Fuse: sized for the larger of 4 x 16 A = 64 A and the current the load flow gives the branch
    // with all four inverters, here the load flow's (the two 35,5 m cables of 2,5 mm² lower the
    // voltage at the plant); the first gL design of kind "F", then its smallest rating not below
    // the current; a complete catalogue device with one pole per line conductor.
    clsSicherung *f = Sicherung();
    EXPECT_FALSE(hinweise.blnKeinLastfluss);
    EXPECT_GT(zweig->ILast_Max(), 64);
    EXPECT_DOUBLE_EQ(hinweise.dblStrom, zweig->ILast_Max());
    EXPECT_EQ(f->Charakteristik(), QStringLiteral("gL"));
    EXPECT_GE(f->Nennstrom(), hinweise.dblStrom);
    EXPECT_GT(f->SicherungID(), 0);
    EXPECT_EQ(f->AnzahlPole(), 3);
    EXPECT_EQ(f->AnzahlGeraete(), 1);

    // Cable: the catalogue type, the parameter dialog's input without a window, its answer kept.
    ASSERT_EQ(kabel->aufrufe.size(), 1u);
    const KabelAufnahme::Aufruf &a = kabel->aufrufe[0];
    EXPECT_EQ(a.bauart, QStringLiteral("KAB-3"));
    EXPECT_DOUBLE_EQ(a.q, 2.5);
    EXPECT_DOUBLE_EQ(a.l, 35.5);
    EXPECT_EQ(a.verlegeart, QStringLiteral("A"));
    EXPECT_EQ(a.temp, NeueLeitungTemperatur()); // the ambient temperature a new cable gets
    EXPECT_EQ(a.kreise, 2);                      // the two parallel cables lie together
    EXPECT_EQ(a.anordnung, 0);
    EXPECT_EQ(a.anzahl, 2);
    EXPECT_EQ(a.betriebsart, 3);
    EXPECT_EQ(a.adernBelastet, -1);
    EXPECT_TRUE(a.calcOnly);
    QString bauart, va;
    double q = 0, l = 0, r = 0, x = 0, r0 = 0, x0 = 0, iz = 0;
    qint32 anzahl = 0, temp = 0, kreise = 0, anordnung = -1;
    Leitung()->Get_Leitungtyp(bauart, q, l, anzahl);
    Leitung()->Get_Parameter(r, x, r0, x0);
    Leitung()->Get_Parameter2(va, temp, kreise, anordnung, iz);
    EXPECT_EQ(bauart, QStringLiteral("KAB-3"));
    EXPECT_DOUBLE_EQ(q, 4);
    EXPECT_DOUBLE_EQ(l, 35.5);
    EXPECT_EQ(anzahl, 2);
    EXPECT_DOUBLE_EQ(r, 0.00461);
    EXPECT_DOUBLE_EQ(x, 0.000107);
    EXPECT_EQ(va, QStringLiteral("B2"));
    EXPECT_EQ(temp, 30);
    EXPECT_EQ(kreise, 2);
    EXPECT_EQ(anordnung, 0); // always the constant, not the value given back
    EXPECT_DOUBLE_EQ(iz, 64);

    // Load: row 200's defaults, then name, title, count, power, type 201, symbol 49.
    EXPECT_EQ(last->Name(), QStringLiteral("Neubau / Dach Süd"));
    EXPECT_EQ(last->Get_Titel(), QStringLiteral("Solaranlage"));
    EXPECT_EQ(last->Get_Anzahl(), 4);
    EXPECT_NEAR(last->Get_PNenn(), std::sqrt(3.0) * 400 * 16, 1e-9);
    EXPECT_DOUBLE_EQ(last->Get_QNenn(), kTyp200.q);
    EXPECT_DOUBLE_EQ(last->Get_Cos(), kTyp200.cos);
    EXPECT_DOUBLE_EQ(last->Get_AnlaufStrom(), kTyp200.anlaufstrom);
    EXPECT_DOUBLE_EQ(last->Get_AnlaufCos(), kTyp200.anlaufcos);
    EXPECT_DOUBLE_EQ(last->Get_Schutzpegel(), kTyp200.schutzpegel);
    EXPECT_EQ(last->Get_Steckdose(), kTyp200.steckdose);
    EXPECT_EQ(last->Get_Anlauf(), kTyp200.anlauf);
    EXPECT_EQ(last->Get_KonstLeistung(), kTyp200.konst);
    EXPECT_EQ(last->Get_Sternpunkt(), kTyp200.stern);
    EXPECT_EQ(last->Get_Last(), kTyp200.last);
    EXPECT_EQ(last->Get_Uess(), kTyp200.uess);
    EXPECT_EQ(last->Get_Anforderung(), QStringLiteral("PV-E"));
    EXPECT_EQ(last->Get_VerbraucherID(), 201);
    EXPECT_EQ(last->Get_SymbolID(), 49);

    // Wiring of a three-phase connection at a three-phase output; the feed's PEN kind kept.
    EXPECT_EQ(Verschaltung(zweig), std::make_pair(short(2), L(true, true, true)));
    EXPECT_EQ(Verschaltung(last), std::make_pair(short(2), L(true, true, true)));
}

TEST_F(ImportTest, NurAnlageGegeben)
{
    ASSERT_TRUE(Importieren("[Allgemein]\r\nAnlage=Dach Nord\r\n"));
    clsVerbraucher *last = Last();
    EXPECT_EQ(last->Name(), QStringLiteral("Dach Nord"));
    EXPECT_EQ(last->Get_Titel(), QStringLiteral("Solaranlage"));
    EXPECT_EQ(last->Get_Anzahl(), 1);
    EXPECT_DOUBLE_EQ(last->Get_PNenn(), 0); // single-phase: 230 V x 0 A
    EXPECT_EQ(last->Get_VerbraucherID(), 200);
    // Fuse for 0 A: the first gL fuse of kind "F" at all, the smallest D01 of the shipped catalogue.
    EXPECT_EQ(Sicherung()->Bauform(), QStringLiteral("D01"));
    EXPECT_DOUBLE_EQ(Sicherung()->Nennstrom(), 2.0);
    // No cable type: the dialog gives nothing back, the cable has no data, the caller is told.
    ASSERT_EQ(kabel->aufrufe.size(), 1u);
    EXPECT_TRUE(kabel->aufrufe[0].bauart.isEmpty());
    double r = -1, x = -1, r0 = -1, x0 = -1;
    Leitung()->Get_Parameter(r, x, r0, x0);
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(hinweise.blnKeinKabeltyp);
    EXPECT_TRUE(hinweise.strKabelTyp.isEmpty());
    EXPECT_FALSE(hinweise.blnKeineSicherung);
    // Single-phase at the three-phase output of the main board: L1, with the notice.
    EXPECT_EQ(meldungen.Texte(),
              QStringList{QStringLiteral("Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L1 wird "
                                         "benutzt. Sie können die Anschlusszuordnung in der Dialogbox des Zweiges "
                                         "ändern.")});
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(Verschaltung(last).second, L(true, false, false));
}

TEST_F(ImportTest, LeistungAnzahlUndLeitungenAusDerDatei)
{
    // On a five-core cable (L1-L3, N, PE) a three-phase inverter loads three line conductors, a
    // single-phase one a line conductor and the neutral.
    const struct {
        const char *datei;
        double pnenn;
        short anzahl;
        qint32 leitungen;
        qint16 betriebsart;
    } faelle[] = {
        {"[Wechselrichter]\nTyp=3\nImax=16\n", 11085.125168440814, 1, 1, 3},
        {"[Wechselrichter]\nTyp=2\nImax=16\n", 3680, 1, 1, 2},
        {"[Anzahl]\nWechselrichter=100\nLeitungen=13\n", 0, 100, 13, 2},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.datei);
        ASSERT_TRUE(netz.Create());
        kabel->aufrufe.clear();
        ASSERT_TRUE(Importieren(QByteArray(f.datei) + "[Leitung]\nTyp=Testkabel PV\nAdern=5\nQuerschnitt=2,5\n"));
        EXPECT_NEAR(Last()->Get_PNenn(), f.pnenn, 1e-6);
        EXPECT_EQ(Last()->Get_Anzahl(), f.anzahl);
        ASSERT_EQ(kabel->aufrufe.size(), 1u);
        EXPECT_EQ(kabel->aufrufe[0].anzahl, f.leitungen);
        EXPECT_EQ(kabel->aufrufe[0].bauart, QStringLiteral("KAB-5")); // the type of the five-core cable
        EXPECT_EQ(kabel->aufrufe[0].betriebsart, f.betriebsart);
    }
}

TEST_F(ImportTest, LeiterNachAdernUndAbgang)
{
    const QString fehlerhaft = QStringLiteral("Die Zuordnung der Leiteranschlüsse ist fehlerhaft. Überprüfen und "
                                              "Ändern Sie die Anschlüsse des übergeordneten Zweiges.");
    auto eindeutig = [](int l) {
        return QStringLiteral("Die Zuordnung der Leiteranschlüsse ist nicht eindeutig. Anschluss L%1 wird benutzt. "
                              "Sie können die Anschlusszuordnung in der Dialogbox des Zweiges ändern.")
            .arg(l);
    };
    // Typ says how an inverter is connected: three-phase inverters (3) take L1-L3 whatever the
    // cable's cores, single-phase ones (2) the output's first line conductor, with a three-core
    // cable (L, N, PE) as with a five-core one. The cable type is found with the file's cores; a
    // single-phase cable is computed in single-phase mode (2), a three-phase one in mode 3.
    const struct {
        const char *wechselrichter, *adern;
        LeiterFlags abgang, erwartet;
        QStringList texte;
        qint32 typ;
        const char *bauart;
        qint16 betriebsart;
        short pole;
    } faelle[] = {
        {"2", "3", L(true, false, false), L(true, false, false), {}, 200, "KAB-3", 2, 1},
        {"2", "3", L(true, true, true), L(true, false, false), {eindeutig(1)}, 200, "KAB-3", 2, 1},
        {"2", "3", L(false, true, true), L(false, true, false), {eindeutig(2)}, 200, "KAB-3", 2, 1},
        {"2", "5", L(true, true, true), L(true, false, false), {eindeutig(1)}, 200, "KAB-5", 2, 1},
        {"2", "5", L(false, false, true), L(false, false, true), {}, 200, "KAB-5", 2, 1},
        {"2", "1", L(false, true, true), L(false, true, false), {eindeutig(2)}, 200, "", 2, 1},
        {"2", "2", L(false, false, true), L(false, false, true), {}, 200, "", 2, 1},
        {"3", "5", L(true, true, true), L(true, true, true), {}, 201, "KAB-5", 3, 3},
        {"3", "5", L(true, false, false), L(true, true, true), {fehlerhaft}, 201, "KAB-5", 3, 0},
        {"3", "1", L(false, true, true), L(true, true, true), {fehlerhaft}, 201, "", 3, 0},
        {"3", "3", L(true, true, true), L(true, true, true), {}, 201, "KAB-3", 3, 3},
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(std::string("Typ ") + f.wechselrichter + ", Adern " + f.adern);
        ASSERT_TRUE(netz.Create());
        Einspeisung(f.abgang);
        meldungen.Anfragen.clear();
        kabel->aufrufe.clear();
        ASSERT_TRUE(Importieren(QByteArray("[Wechselrichter]\nTyp=") + f.wechselrichter + "\n[Leitung]\nAdern=" +
                                f.adern + "\nTyp=Testkabel PV\nQuerschnitt=2,5\n"));
        EXPECT_EQ(meldungen.Texte(), f.texte);
        EXPECT_EQ(Verschaltung(Zweig()).second, f.erwartet);
        EXPECT_EQ(Verschaltung(Last()).second, f.erwartet);
        EXPECT_EQ(Last()->Get_VerbraucherID(), f.typ);
        ASSERT_EQ(kabel->aufrufe.size(), 1u);
        EXPECT_EQ(kabel->aufrufe[0].bauart, QString::fromLatin1(f.bauart));
        EXPECT_EQ(kabel->aufrufe[0].betriebsart, f.betriebsart);
        // One pole per line conductor; a branch whose conductors the output lacks has no load
        // flow, so its fuse stays unchosen and the caller is told.
        EXPECT_EQ(Sicherung()->AnzahlPole(), f.pole);
        EXPECT_EQ(hinweise.blnKeinLastfluss, f.pole == 0);
        EXPECT_EQ(Sicherung()->SicherungID() > 0, f.pole > 0);
    }
}

// The load-type catalogue as shipped: the solar types draw their power as constant power.
class HandTest : public ImportTest {
protected:
    void SetUp() override
    {
        ImportTest::SetUp();
        GelieferteLasttypen();
    }
    double I(short leiter)
    {
        double re = 0, im = 0;
        Zweig()->Get_I(leiter, re, im);
        return std::hypot(re, im);
    }
};

// Currents of the load flow the import runs, by hand. The feed at 400 V (230,94 V to N), the plant
// at the main board, the test's cable component: R = 4,61 mOhm, X = 0,107 mOhm per conductor.
// Constant power: I = P / U at the load, U = U0 - Z I; two steps of the iteration settle it to
// 0,001 A.
TEST_F(HandTest, StroemeNachDemLastfluss)
{
    // One single-phase inverter of 16 A on a three-core cable: P = 230 V x 16 A = 3680 W between
    // L1 and N, loop R = 2 x 4,61 = 9,22 mOhm. I = 3680 / 230,94 = 15,935 A; U = 230,94 - 0,00922
    // x 15,935 = 230,793 V; I = 3680 / 230,793 = 15,945 A. On L1 and N, nothing on L2 and L3. The
    // fuse is sized for the larger of 1 x 16 A and 15,945 A: the first gL design of kind "F", then
    // its smallest rating not below 16 A: D01 16 A, one pole.
    netz.Ub(400);
    ASSERT_TRUE(Importieren("[Wechselrichter]\nTyp=2\nImax=16\n[Leitung]\nTyp=Testkabel PV\nAdern=3\n"
                            "Querschnitt=2,5\n"));
    EXPECT_NEAR(I(1), 15.945, 0.001);
    EXPECT_NEAR(I(0), 15.945, 0.001);
    EXPECT_EQ(I(2), 0);
    EXPECT_EQ(I(3), 0);
    EXPECT_EQ(hinweise.dblStrom, 16);
    EXPECT_EQ(Sicherung()->Bauform(), QStringLiteral("D01"));
    EXPECT_EQ(Sicherung()->Nennstrom(), 16);
    EXPECT_EQ(Sicherung()->AnzahlPole(), 1);
    EXPECT_EQ(Last()->Get_VerbraucherID(), 200);
    EXPECT_EQ(kabel->aufrufe.at(0).betriebsart, 2);

    // Two three-phase inverters of 10 A: P = 2 x 1,732 x 400 V x 10 A = 13 856 W, 4 619 W per
    // phase, R = 4,61 mOhm per line conductor, no neutral current. I = 4619 / 230,94 = 20,000 A;
    // U = 230,94 - 0,00461 x 20,000 = 230,848 V; I = 4619 / 230,848 = 20,008 A, above 2 x 10 A. The
    // first gL design of kind "F" with a rating not below 20,008 A is D02 (D01 ends at 16 A), its
    // smallest such rating 25 A, three poles.
    ASSERT_TRUE(netz.Create());
    netz.Ub(400);
    meldungen.Anfragen.clear();
    ASSERT_TRUE(Importieren("[Anzahl]\nWechselrichter=2\n[Wechselrichter]\nTyp=3\nImax=10\n[Leitung]\n"
                            "Typ=Testkabel PV\nAdern=5\nQuerschnitt=2,5\n"));
    for (short l = 1; l <= 3; ++l)
        EXPECT_NEAR(I(l), 20.008, 0.001) << l;
    EXPECT_NEAR(I(0), 0, 1e-6);
    EXPECT_NEAR(hinweise.dblStrom, 20.008, 0.001);
    EXPECT_EQ(Sicherung()->Bauform(), QStringLiteral("D02"));
    EXPECT_EQ(Sicherung()->Nennstrom(), 25);
    EXPECT_EQ(Sicherung()->AnzahlPole(), 3);
    EXPECT_EQ(Sicherung()->AnzahlGeraete(), 1);
    EXPECT_EQ(Last()->Get_VerbraucherID(), 201);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
}

// At the 420 V of a new plan the inverters' constant power draws less than their Imax, but an
// inverter feeds up to Imax whatever the voltage: the fuse is not rated below Anzahl x Imax. The
// feed at 420 V: 242,487 V to N; the cable as above.
TEST_F(HandTest, SicherungBei420VNichtUnterAnzahlMalImax)
{
    // One single-phase inverter of 16,5 A: P = 230 V x 16,5 A = 3795 W. I = 3795 / 242,487 =
    // 15,650 A; U = 242,487 - 0,00922 x 15,650 = 242,343 V; I = 3795 / 242,343 = 15,660 A, below
    // 1 x 16,5 A. For 16,5 A the first gL design of kind "F" with a rating not below it is D02 (D01
    // ends at 16 A, which the load-flow current alone would take), its smallest such rating 20 A.
    ASSERT_EQ(netz.Ub(), 420);
    ASSERT_TRUE(Importieren("[Wechselrichter]\nTyp=2\nImax=16,5\n[Leitung]\nTyp=Testkabel PV\nAdern=3\n"
                            "Querschnitt=2,5\n"));
    EXPECT_NEAR(I(1), 15.660, 0.001);
    EXPECT_EQ(hinweise.dblStrom, 16.5);
    EXPECT_EQ(Sicherung()->Bauform(), QStringLiteral("D02"));
    EXPECT_EQ(Sicherung()->Nennstrom(), 20);
    EXPECT_EQ(Sicherung()->AnzahlPole(), 1);

    // Two three-phase inverters of 10,4 A: P = 2 x 1,732 x 400 V x 10,4 A = 14 410 W, 4 803,6 W per
    // phase. I = 4803,6 / 242,487 = 19,810 A; U = 242,487 - 0,00461 x 19,810 = 242,396 V; I =
    // 4803,6 / 242,396 = 19,817 A, below 2 x 10,4 = 20,8 A. For 20,8 A: D02, smallest rating not
    // below it 25 A (the load-flow current alone would take D02 20 A), three poles.
    ASSERT_TRUE(netz.Create());
    ASSERT_EQ(netz.Ub(), 420);
    meldungen.Anfragen.clear();
    ASSERT_TRUE(Importieren("[Anzahl]\nWechselrichter=2\n[Wechselrichter]\nTyp=3\nImax=10,4\n[Leitung]\n"
                            "Typ=Testkabel PV\nAdern=5\nQuerschnitt=2,5\n"));
    for (short l = 1; l <= 3; ++l)
        EXPECT_NEAR(I(l), 19.817, 0.001) << l;
    EXPECT_NEAR(hinweise.dblStrom, 20.8, 1e-9);
    EXPECT_EQ(Sicherung()->Bauform(), QStringLiteral("D02"));
    EXPECT_EQ(Sicherung()->Nennstrom(), 25);
    EXPECT_EQ(Sicherung()->AnzahlPole(), 3);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
}

TEST_F(ImportTest, KabeltypMitSqlZeichenIstGebundenerWert)
{
    ASSERT_TRUE(Importieren("[Leitung]\nTyp=NYM 'PV'; DROP TABLE HELIOX2RAZEVUV; --\nAdern=3\nQuerschnitt=2,5\n"));
    ASSERT_EQ(kabel->aufrufe.size(), 1u);
    EXPECT_EQ(kabel->aufrufe[0].bauart, QStringLiteral("KAB-Q"));
    // The table is still there and answers.
    QString bauart;
    EXPECT_TRUE(kabel->HELIOXGetKabelBauart(KabelTyp(), 3, 2.5, bauart));
    EXPECT_EQ(bauart, QStringLiteral("KAB-3"));
}

TEST_F(ImportTest, KatalogLueckenHaltenDenImportNichtAuf)
{
    // No load-type catalogue: its message, the load keeps its own defaults.
    QFile::remove(DatenbankDatei("Verbraucher.sqlite"));
    ASSERT_TRUE(Importieren("[Anzahl]\nWechselrichter=2\n[Wechselrichter]\nImax=16\n"));
    // After the opener's own message, the catalogue's.
    const QString erwartet = QStringLiteral("Die Datenbank '") + DatenbankDatei("Verbraucher.sqlite") +
                             QStringLiteral("'\r\nkann nicht geöffnet werden!");
    EXPECT_TRUE(std::any_of(meldungen.Anfragen.cbegin(), meldungen.Anfragen.cend(),
                            [&](const auto &a) { return a.Text == erwartet; }));
    const clsVerbraucher neu;
    EXPECT_EQ(Last()->Get_QNenn(), neu.Get_QNenn());
    EXPECT_EQ(Last()->Get_Cos(), neu.Get_Cos());
    EXPECT_EQ(Last()->Get_Anforderung(), neu.Get_Anforderung());
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());

    // No fuse that large in the catalogue: 100 single-phase inverters of 4000 A, no cable type (no
    // impedance), so the plant sees the feed's 420 V / 1,732 = 242,487 V to N: I = 100 x 230 V x
    // 4000 A / 242,487 V = 379 401,6 A, below 100 x 4000 A = 400 000 A. The fuse stays unchosen,
    // the caller learns the larger current.
    ASSERT_TRUE(netz.Create());
    GelieferteLasttypen();
    ASSERT_TRUE(Importieren("[Anzahl]\nWechselrichter=100\n[Wechselrichter]\nImax=4000\n"));
    EXPECT_FALSE(hinweise.blnKeinLastfluss);
    EXPECT_TRUE(hinweise.blnKeineSicherung);
    EXPECT_EQ(hinweise.dblStrom, 400000);
    EXPECT_TRUE(Sicherung()->Bauform().isEmpty());
    EXPECT_EQ(Sicherung()->SicherungID(), 0);
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

TEST_F(ImportTest, FehlerhafteDateiBautNichts)
{
    const QStringList vorher = Abbild();
    const QString pfad = Datei(MitStandardwerten("[Leitung]\nQuerschnitt=-1,5\n"));
    EXPECT_FALSE(Import_Heliox(kHaupt, 1, pfad));
    EXPECT_EQ(Abbild(), vorher);
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Die Datei ") + pfad +
                                             QStringLiteral(" ist keine gültige Heliox-Exportdatei.\r\n"
                                                            "Ungültiger Wert: [Leitung] Querschnitt=-1,5 (größer als 0)")});
}

// Values no plant can have refuse the file before anything is built: the message names the key and
// the value, the plan stays as it was, the cable component is not asked.
TEST_F(ImportTest, UnmoeglicheWerteAendernDasNetzNicht)
{
    const QByteArray gut = Vollstaendig();
    const QByteArray imax1e254 = QByteArray("Imax=1") + QByteArray(254, '0');
    const struct {
        QByteArray datei;
        const char *grund;
    } faelle[] = {
        {QByteArray(gut).replace("Querschnitt=2.5", "Querschnitt=0"), "[Leitung] Querschnitt=0 (größer als 0)"},
        {QByteArray(gut).replace("Querschnitt=2.5", "Querschnitt=-2,5"), "[Leitung] Querschnitt=-2,5 (größer als 0)"},
        {QByteArray(gut).replace("Adern=3", "Adern=0"), "[Leitung] Adern=0 (mindestens 1)"},
        {QByteArray(gut).replace("Typ=3", "Typ=7"), "[Wechselrichter] Typ=7 (2 oder 3)"},
        {QByteArray(gut).replace("Imax=16", imax1e254),
         "[Wechselrichter] Imax=1000000000000000000000000000000000000000\u2026 (höchstens 1443,37)"},
        {QByteArray(gut).replace("Imax=16", "Imax=inf"), "[Wechselrichter] Imax=inf"},
        {QByteArray(gut).replace("L\xC3\xA4nge=35,5", "L\xC3\xA4nge=1e6"), "[Leitung] Länge=1e6"},
    };
    const QStringList vorher = Abbild();
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.grund);
        meldungen.Anfragen.clear();
        const QString pfad = Datei(f.datei);
        EXPECT_FALSE(Import_Heliox(kHaupt, 1, pfad, &hinweise));
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Die Datei ") + pfad +
                                                 QStringLiteral(" ist keine gültige Heliox-Exportdatei.\r\n"
                                                                "Ungültiger Wert: ") +
                                                 QString::fromUtf8(f.grund)});
        EXPECT_EQ(Abbild(), vorher);
    }
    EXPECT_TRUE(kabel->aufrufe.empty());
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

// In a TN plan the branch and the load take the PEN of the feed (a PEN is right there). Below a
// board fed through N-PE they take N-PE: the new branch takes its wiring from what feeds the board.
TEST_F(ImportTest, TNPlanVerdrahtungVonDerEinspeisung)
{
    ASSERT_TRUE(Importieren(Vollstaendig()));
    EXPECT_EQ(Verschaltung(Zweig()), std::make_pair(short(2), L(true, true, true)));
    EXPECT_EQ(Verschaltung(Last()), std::make_pair(short(2), L(true, true, true)));
    EXPECT_GE(Sicherung()->Nennstrom(), 64.0);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();

    // Main board output 2 -> branch (N-PE) -> board "UV" with a free output.
    ASSERT_TRUE(netz.Create());
    netz.GetObjectByID(kHaupt, false)->AddAbgang_Ende();
    const qint32 zu = netz.AddObject(KlassenID::Zweig, QString(), -1, -1, QString());
    const qint32 uv = netz.AddObject(KlassenID::Verteilung, QStringLiteral("UV"), -1, -1, QString());
    netz.GetObjectByID(uv, false)->AddAbgang_Ende();
    ASSERT_TRUE(netz.Connect(kHaupt, zu, 2));
    ASSERT_TRUE(netz.Connect(zu, uv, 1));
    netz.GetObjectByID(zu, false)->Set_Verschaltung(0, L(true, true, true), 1);
    ASSERT_TRUE(Import_Heliox(uv, 1, Datei(Vollstaendig()), &hinweise));
    const auto *neu = netz.GetObjectByID(Abgaenge(netz.GetObjectByID(uv, false)).at(0), false);
    ASSERT_EQ(neu->ClassID(), KlassenID::Zweig);
    EXPECT_EQ(Verschaltung(neu), std::make_pair(short(0), L(true, true, true)));
    EXPECT_EQ(Verschaltung(Last()), std::make_pair(short(0), L(true, true, true)));
}

// A TT plan knows no PEN: the branch and the load get N-PE (kind 0) from the feed-in, which reports
// N-PE in a TT plan. Enabled once the feed-in answers with its TT wiring.
TEST_F(ImportTest, TTPlanOhnePEN)
{
    netz.NetzSystem(QStringLiteral("TT"));
    ASSERT_TRUE(Importieren(Vollstaendig()));
    EXPECT_EQ(Verschaltung(Zweig()), std::make_pair(short(0), L(true, true, true)));
    EXPECT_EQ(Verschaltung(Last()), std::make_pair(short(0), L(true, true, true)));
    EXPECT_GE(Sicherung()->Nennstrom(), 64.0);
}

// A load whose input refuses every feeder: the import fails after the load was added.
class AbweisendeLast : public clsVerbraucher {
public:
    bool ConnectIN(qint32, qint32) override { return false; }
};

TEST_F(ImportTest, SpaeterFehlerLaesstNichtsZurueck)
{
    // The main board in a board plan, a second output with a load, so that there is more to keep.
    const qint32 plan = netz.VP_Add(QStringLiteral("HV"), QStringLiteral("=H"), -1);
    netz.GetObjectByID(kHaupt, false)->VerteilerplanID(plan);
    netz.GetObjectByID(kHaupt, false)->AddAbgang_Ende();
    const qint32 alt = netz.AddObject(KlassenID::Verbraucher, QStringLiteral("Herd"), -1, plan, QString());
    ASSERT_TRUE(netz.Connect(kHaupt, alt, 2));
    const QStringList vorher = Abbild();

    ElementKlasseErsatz ersatz({KlassenID::Verbraucher}, [] { return std::make_shared<AbweisendeLast>(); });
    EXPECT_FALSE(Importieren(Vollstaendig()));
    EXPECT_EQ(meldungen.Texte().value(0),
              QStringLiteral("Fehler: Heliox-Verbraucher konnte nicht an die Verteilung angeschlossen werden!"));
    EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("KXPGrid4"));
    EXPECT_EQ(meldungen.Anfragen.value(0).Symbol, kxp::MsgSymbol::Warnung);
    EXPECT_EQ(Abbild(), vorher);
    EXPECT_FALSE(hinweise.blnKeinKabeltyp);
}

TEST_F(ImportTest, LaufzeitfehlerNachAntwortDesFehlerpartners)
{
    // Row 200 missing: a run-time error reported as modRQNetz/Import_Heliox. "Leave" ends the import
    // with nothing left; "next" goes on and builds the plant without the catalogue defaults.
    LasttypenAnlegen({kTyp201});
    const QStringList vorher = Abbild();
    fehler.antwort = errVerlassen;
    EXPECT_FALSE(Importieren(Vollstaendig()));
    ASSERT_EQ(fehler.Aufrufe.size(), 1);
    EXPECT_EQ(fehler.Aufrufe[0], std::make_pair(QStringLiteral("modRQNetz"), QStringLiteral("Import_Heliox")));
    EXPECT_EQ(Abbild(), vorher);

    fehler.antwort = errWeiter;
    EXPECT_TRUE(Importieren(Vollstaendig()));
    EXPECT_EQ(Last()->Get_Anzahl(), 4);
    EXPECT_EQ(Last()->Get_QNenn(), clsVerbraucher().Get_QNenn());
}

} // namespace
