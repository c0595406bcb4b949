// Rows of the protective devices in the project file: Save then Load, Null columns, missing rows,
// the error protocol.
#include "SchutzFixture.h"

using namespace schutztest;

namespace {
qint32 kFall = 4;

void Leeren(kxp::DbVerbindung &cnn, const char *tabelle)
{
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DELETE FROM ") + QString::fromUtf8(tabelle)));
}
// A row holding only its keys (every other column Null or its declared default).
void NurSchluessel(kxp::DbVerbindung &cnn, const char *tabelle, qint32 fall, qint32 id)
{
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn,
                                   QStringLiteral("INSERT INTO %1 (VorAvevID, ObjektID) VALUES (?, ?)")
                                       .arg(QString::fromUtf8(tabelle)),
                                   {fall, id}));
}
} // namespace

TEST_F(SchutzTest, SicherungZeileHinUndZurueck)
{
    Projekt p;
    clsSicherung a;
    a.ClassID(18);
    a.ID(21);
    a.Bauform(QStringLiteral("NH'00"));
    a.Charakteristik(QStringLiteral("B"));
    a.SicherungID(2147483000);
    a.Nennstrom(16.125);
    a.Nennstrom2(0.1 + 0.2);
    a.Charakteristik_X(QStringLiteral("FI"));
    a.SicherungID_X(112);
    a.Nennstrom_X(0.03);
    a.Nennstrom2_X(16.125);
    a.AnzahlPole(2);
    a.AnzahlGeraete(3);
    ASSERT_TRUE(a.Save(p.cnn, kFall));
    qint32 andererFall = 5;
    a.Nennstrom(63);
    ASSERT_TRUE(a.Save(p.cnn, andererFall));

    clsSicherung b;
    b.ClassID(18);
    b.ID(21);
    b.PLE(1); // rail-mounted: Load sets the width from PLE and the loaded device count
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.Bauform(), QStringLiteral("NH'00"));
    EXPECT_EQ(b.Charakteristik(), QStringLiteral("B"));
    EXPECT_EQ(b.SicherungID(), 2147483000);
    EXPECT_EQ(b.Nennstrom(), 16.125);
    EXPECT_EQ(b.Nennstrom2(), 0.1 + 0.2);
    EXPECT_EQ(b.Charakteristik_X(), QStringLiteral("FI"));
    EXPECT_EQ(b.SicherungID_X(), 112);
    EXPECT_EQ(b.Nennstrom_X(), 0.03);
    EXPECT_EQ(b.Nennstrom2_X(), 16.125);
    EXPECT_EQ(b.AnzahlPole(), 2);
    EXPECT_EQ(b.AnzahlGeraete(), 3);
    double h = 0, w = 0;
    b.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(w, 54);
    ASSERT_TRUE(b.Load(p.cnn, andererFall));
    EXPECT_EQ(b.Nennstrom(), 63);
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

TEST_F(SchutzTest, SicherungLeereTexteAlsLeerzeichen)
{
    Projekt p;
    clsSicherung a;
    a.ClassID(7);
    a.ID(3);
    a.Nennstrom(35);
    ASSERT_TRUE(a.Save(p.cnn, kFall));
    const auto zeilen = projektdbtest::Zeilen(
        p.datei, QStringLiteral("SELECT Bauform, Charakteristik, Charakteristik_X FROM Sicherung"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0], (QVariantList{QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")}));
    clsSicherung b;
    b.ClassID(7);
    b.ID(3);
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.Charakteristik(), QStringLiteral(" "));
    EXPECT_EQ(b.Bezeichnung(), QStringLiteral("  / 35 A"));
    EXPECT_EQ(b.Status(), -1);
}

TEST_F(SchutzTest, SicherungOhneZeileAendertNichts)
{
    Projekt p;
    clsSicherung b;
    b.ClassID(10);
    b.ID(9);
    b.Charakteristik(QStringLiteral("C"));
    b.Nennstrom(20);
    b.AnzahlGeraete(3);
    b.PLE(1);
    b.Set_VAPHoeheBreite(150, 18);
    EXPECT_FALSE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.Charakteristik(), QStringLiteral("C"));
    EXPECT_EQ(b.Nennstrom(), 20);
    double h = 0, w = 0;
    b.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(w, 18);
}

TEST_F(SchutzTest, SicherungNullSpaltenUndAlteFIKennlinien)
{
    Projekt p;
    NurSchluessel(p.cnn, "Sicherung", kFall, 1);
    clsSicherung b;
    b.ClassID(8);
    b.ID(1);
    b.Nennstrom2(99);
    b.AnzahlPole(4);
    b.AnzahlGeraete(5);
    b.Charakteristik_X(QStringLiteral("X"));
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.Bauform(), QString());
    EXPECT_EQ(b.SicherungID(), 0);
    EXPECT_EQ(b.Nennstrom2(), 0);
    EXPECT_EQ(b.AnzahlPole(), 0);
    EXPECT_EQ(b.AnzahlGeraete(), 1);
    EXPECT_EQ(b.Charakteristik_X(), QString());
    EXPECT_EQ(b.SicherungID_X(), 0);
    EXPECT_EQ(b.Nennstrom_X(), 0);
    EXPECT_EQ(b.Nennstrom2_X(), 0);

    struct Fall {
        const char *gespeichert, *geladen;
    };
    const Fall faelle[] = {{"FI 30mA", "FI"}, {"FI30 mA", "FI"}, {"FI", "FI"}, {"B 30mA", "B 30mA"},
                           {"fi 30mA", "fi 30mA"}, {"FI 30MA", "FI 30MA"}};
    for (const Fall &f : faelle) {
        Leeren(p.cnn, "Sicherung");
        ASSERT_TRUE(kxp::SqlAusfuehren(
            p.cnn, QStringLiteral("INSERT INTO Sicherung (VorAvevID, ObjektID, Charakteristik) VALUES (?, ?, ?)"),
            {kFall, 1, QString::fromUtf8(f.gespeichert)}));
        ASSERT_TRUE(b.Load(p.cnn, kFall));
        EXPECT_EQ(b.Charakteristik(), QString::fromUtf8(f.geladen));
    }

    // Rail-mounted, PLE 2: three devices in the row give 108 mm, none 36 mm; the height stays.
    for (auto [anzahl, breite] : {std::pair{3, 108.0}, std::pair{0, 36.0}}) {
        Leeren(p.cnn, "Sicherung");
        ASSERT_TRUE(kxp::SqlAusfuehren(
            p.cnn, QStringLiteral("INSERT INTO Sicherung (VorAvevID, ObjektID, AnzahlGeraete) VALUES (?, ?, ?)"),
            {kFall, 1, anzahl}));
        b.PLE(2);
        b.Set_VAPHoeheBreite(99, 1);
        ASSERT_TRUE(b.Load(p.cnn, kFall));
        double h = 0, w = 0;
        b.Get_VAPHoeheBreite(h, w);
        EXPECT_DOUBLE_EQ(h, 99);
        EXPECT_DOUBLE_EQ(w, breite);
    }
}

TEST_F(SchutzTest, SpeichernOhneTabelleMeldetDenFehler)
{
    Projekt p;
    ASSERT_TRUE(kxp::SqlAusfuehren(p.cnn, QStringLiteral("DROP TABLE Sicherung")));
    ASSERT_TRUE(kxp::SqlAusfuehren(p.cnn, QStringLiteral("DROP TABLE Leistungsschalter")));
    clsSicherung s;
    s.ClassID(7);
    EXPECT_FALSE(s.Save(p.cnn, kFall));
    EXPECT_FALSE(s.Load(p.cnn, kFall));
    clsLeistungsschalter q;
    fehler.Antworten = {1}; // "next" does not pass over a row of a save: it fails as well
    EXPECT_FALSE(q.Save(p.cnn, kFall));
    ASSERT_EQ(fehler.Aufrufe.size(), 3);
    EXPECT_EQ(fehler.Aufrufe[0].Modul, QStringLiteral("clsSicherung"));
    EXPECT_EQ(fehler.Aufrufe[0].Proc, QStringLiteral("Save"));
    EXPECT_EQ(fehler.Aufrufe[1].Proc, QStringLiteral("Load"));
    EXPECT_EQ(fehler.Aufrufe[2].Modul, QStringLiteral("clsLeistungsschalter"));
}

TEST_F(SchutzTest, LeistungsschalterZeileHinUndZurueck)
{
    Projekt p;
    clsLeistungsschalter a;
    a.ID(30);
    a.Set_Parameter(3, 80.5, 63.25, 120.125, 2.5, 800.75, 150.5, 1.02, 13.5);
    a.AnzahlPole(4);
    a.AnzahlGeraete(2);
    ASSERT_TRUE(a.Save(p.cnn, kFall));
    clsLeistungsschalter b;
    b.ID(30);
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.enSchutztyp, 3);
    EXPECT_EQ(std::vector<double>({b.dblI_Bezug, b.dblI_Bemessung, b.dblUMZ_Ix, b.dblUMZ_tx_s, b.dblUMZ_Ixx,
                                   b.dblUMZ_txx_ms, b.dblAMZ_alpha, b.dblAMZ_k}),
              std::vector<double>({80.5, 63.25, 120.125, 2.5, 800.75, 150.5, 1.02, 13.5}));
    EXPECT_EQ(b.AnzahlPole(), 4);
    EXPECT_EQ(b.AnzahlGeraete(), 2);
    const auto zeilen = projektdbtest::Zeilen(p.datei, QStringLiteral("SELECT UMZ_tx, UMZ_txx FROM Leistungsschalter"));
    ASSERT_EQ(zeilen.size(), 1);
    EXPECT_EQ(zeilen[0], (QVariantList{2.5, 150.5})); // t> in s, t>> in ms

    clsLeistungsschalter c;
    c.ID(31);
    c.enSchutztyp = 2;
    EXPECT_FALSE(c.Load(p.cnn, kFall));
    EXPECT_EQ(c.enSchutztyp, 2);
}

TEST_F(SchutzTest, LeistungsschalterNullSpaltenLadenDieWerteEinesNeuenSchalters)
{
    Projekt p;
    NurSchluessel(p.cnn, "Leistungsschalter", kFall, 7);
    clsLeistungsschalter b;
    b.ID(7);
    b.Set_Parameter(1, 1, 2, 3, 4, 5, 6, 7, 8);
    b.AnzahlPole(3);
    b.AnzahlGeraete(4);
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.enSchutztyp, 0);
    EXPECT_EQ(std::vector<double>({b.dblI_Bezug, b.dblI_Bemessung, b.dblUMZ_Ix, b.dblUMZ_tx_s, b.dblUMZ_Ixx,
                                   b.dblUMZ_txx_ms, b.dblAMZ_alpha, b.dblAMZ_k}),
              std::vector<double>({100, 100, 100, 10, 500, 300, 0.02, 0.14}));
    EXPECT_EQ(b.AnzahlPole(), 0);
    EXPECT_EQ(b.AnzahlGeraete(), 1);
    // A type-1 breaker whose pick-up settings are Null is rated and trips like a new one.
    ASSERT_TRUE(kxp::SqlAusfuehren(p.cnn, QStringLiteral("UPDATE Leistungsschalter SET Schutztyp = 1")));
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.Nennstrom(), 100);
    EXPECT_EQ(b.Ixx(), 500);
    double t = 0, t2 = 0;
    b.GetAusschaltzeit(50, t, t2);
    EXPECT_EQ(t, 1e10);
}

TEST_F(SchutzTest, MotorschutzZeileHinUndZurueck)
{
    Projekt p;
    clsMotorschutz a;
    a.ID(40);
    a.Set_Parameter(QStringLiteral("10A"), 12.5f, 0.63f, true, 13.25, 1.6, 50.5);
    ASSERT_TRUE(a.Save(p.cnn, kFall));
    clsMotorschutz b;
    b.ID(40);
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.strKlasse, QStringLiteral("10A"));
    EXPECT_EQ(b.sngMax, 12.5f);
    EXPECT_EQ(b.sngWert, 0.63f);
    EXPECT_TRUE(b.blnKurzschlussSchutz);
    EXPECT_EQ(b.dblKurzschluss, 13.25);
    EXPECT_EQ(b.dblEinstellverh, 1.6);
    EXPECT_EQ(b.dblISchaltverm, 50.5);
    a.blnKurzschlussSchutz = false;
    a.ID(41);
    ASSERT_TRUE(a.Save(p.cnn, kFall));
    b.ID(41);
    ASSERT_TRUE(b.Load(p.cnn, kFall));
    EXPECT_FALSE(b.blnKurzschlussSchutz);
    b.ID(42);
    b.strKlasse = QStringLiteral("40");
    EXPECT_FALSE(b.Load(p.cnn, kFall));
    EXPECT_EQ(b.strKlasse, QStringLiteral("40"));
    EXPECT_TRUE(fehler.Aufrufe.isEmpty());
}

TEST_F(SchutzTest, MotorschutzNullSpalteIstEinFehler)
{
    Projekt p;
    ASSERT_TRUE(kxp::SqlAusfuehren(p.cnn,
                                   QStringLiteral("INSERT INTO Motorschutz (VorAvevID, ObjektID, Klasse, "
                                                  "EinstellBereich_max, EinstellWert, Kurzschlussschutz, Einstellverh, "
                                                  "ISchaltverm) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {kFall, 5, QStringLiteral("20"), 10.0, 8.0, 1, 1.5, 6.0}));
    clsMotorschutz b;
    b.ID(5);
    b.dblKurzschluss = 11;
    fehler.Antworten = {1};
    EXPECT_TRUE(b.Load(p.cnn, kFall)); // continued: the factor stays, the later columns are read
    ASSERT_EQ(fehler.Aufrufe.size(), 1);
    EXPECT_EQ(fehler.Aufrufe[0].Modul, QStringLiteral("clsMotorschutz"));
    EXPECT_EQ(fehler.Aufrufe[0].Proc, QStringLiteral("Load"));
    EXPECT_EQ(fehler.Aufrufe[0].Nummer, 94);
    EXPECT_EQ(b.dblKurzschluss, 11);
    EXPECT_EQ(b.dblISchaltverm, 6);
    EXPECT_EQ(b.dblEinstellverh, 1.5);
    EXPECT_EQ(b.strKlasse, QStringLiteral("20"));

    clsMotorschutz c;
    c.ID(5);
    fehler.Antworten = {2}; // leave
    EXPECT_FALSE(c.Load(p.cnn, kFall));
    EXPECT_EQ(c.dblISchaltverm, 5); // not reached
}
