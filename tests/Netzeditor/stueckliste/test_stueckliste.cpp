// The bill of materials: rows of both list kinds, the element line rule, meter blocks, and the
// free lines kept in the project file.
#include "../netzfall/NetzfallFixture.h"
#include "KXPCable4.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsSicherung.h"
#include "clsStueckliste.h"
#include "clsZaehler.h"
#include "../support/Haeuser.h"
#include "../support/Werkstatt.h"
#include "modWertTexte.h"

#include <QMap>
#include <QSet>
#include <functional>
#include <gtest/gtest.h>

using kxpgrid::clsStueckliste;

namespace {

// Builds plan networks for the list: plants are branches with a house connection box on the main
// board (ID 2).
struct NetzBau {
    clsNetz netz;
    beispiel::Bauer b{netz};
    NetzBau() { netz.Create(); }

    template <class T> T &E(qint32 id) { return *dynamic_cast<T *>(netz.GetObjectByID(id, false)); }
    // The device in slot i (from 0) of branch z.
    template <class T> T &G(qint32 z, size_t i)
    {
        std::vector<qint32> ids;
        netz.GetObjectByID(z, false)->Get_ZweigObjects(ids);
        return E<T>(ids.at(i));
    }
    void Drehstrom(qint32 z) { netz.GetObjectByID(z, false)->Set_Verschaltung(0, {false, true, true, true}, 1); }
    static void Sicherung(clsSicherung &s, qint32 id, short pole, short geraete = 1)
    {
        s.Set_Parameter(id, 63, QStringLiteral("gG"), QStringLiteral("NH00"));
        s.AnzahlPole(pole);
        s.AnzahlGeraete(geraete);
    }
};

QStringList Dump(const clsStueckliste &l)
{
    QStringList t;
    const auto &z = l.Zeilen();
    for (int i = 1; i < z.Anzahl(); ++i) {
        QStringList s;
        for (const QString &c : z[i].Spalten)
            s << c;
        t << s.join(QLatin1Char('|')) + (z[i].HatDaten() ? QStringLiteral(" #") : QString());
    }
    return t;
}

// Two plants on the main board: A three-phase with a utility meter, a second fuse equal to the box,
// two terminals and a 1500 m cable, and a sub-board with two equal 12.75 m cables and an
// intermediate meter; B with a nameless general component and a zero-length cable.
struct ZweiAnlagen : NetzBau {
    qint32 a, b2;
    ZweiAnlagen()
    {
        using namespace KlassenID;
        a = b.Zweig(2, {Hausanschlusskasten, Zaehler, KlassenID::Sicherung, Klemme, Klemme, Leitung}, QStringLiteral("Haus A"));
        Drehstrom(a);
        NetzBau::Sicherung(G<clsSicherung>(a, 0), 5, 3);
        G<clsZaehler>(a, 1).Set_Parameter(0);
        NetzBau::Sicherung(G<clsSicherung>(a, 2), 5, 3);
        G<clsLeitung>(a, 5).Set_Leitungtyp(QStringLiteral("NYM-J"), 10, 1500, 1);
        const qint32 uv = b.Neu(Verteilung, QStringLiteral("UV"));
        netz.Connect(a, uv, 1);
        const qint32 k = b.Zweig(uv, {Leitung, Leitung, Zaehler}, QStringLiteral("Kreis"));
        G<clsLeitung>(k, 0).Set_Leitungtyp(QStringLiteral("NYM-J"), 1.5, 12.75, 1);
        G<clsLeitung>(k, 1).Set_Leitungtyp(QStringLiteral("NYM-J"), 1.5, 12.75, 1);
        G<clsZaehler>(k, 2).Set_Parameter(1);
        b2 = b.Zweig(2, {Hausanschlusskasten, AllgKomponente, Leitung}, QStringLiteral("Haus B"));
        NetzBau::Sicherung(G<clsSicherung>(b2, 0), -1, 0);
        G<clsNetzElement>(b2, 1).Name(QString());
    }
};

class Stueckliste : public netzfalltest::NetzfallTest {};

TEST_F(Stueckliste, PerPlantAndTotalListOfTwoPlants)
{
    ZweiAnlagen n;
    clsStueckliste l;
    EXPECT_TRUE(l.Aufbauen(n.netz, QStringLiteral("0")));
    const QString hak = QStringLiteral("NH00 gG / 63 A (3-polig)");
    // Every element once, in the group that feeds it: the box, the second fuse, the terminals and
    // the long cable in the plant; the utility meter first in its own block, which also takes
    // what the sub-board below it feeds. Lines of one group and class keep the walk order.
    EXPECT_EQ(Dump(l), (QStringList{
                             QStringLiteral("Haus A|||||1|| #"),
                             QStringLiteral("||Leitung|NYM-J 10 mm²|1,5 km|1|0|2"),
                             QStringLiteral("||Hausanschlusskasten|%1|1|1|0|6").arg(hak),
                             QStringLiteral("||Sicherung|%1|1|1|0|7").arg(hak),
                             QStringLiteral("||Klemme| |6|1|0|15"),
                             QStringLiteral("|Zähler Haus A-5||||1|1|0 #"),
                             QStringLiteral("||Leitung|NYM-J 1,5 mm²|25,5 m|1|1|2"),
                             QStringLiteral("||Zähler|EVU-Zähler|1|1|1|5"),
                             QStringLiteral("||Zähler|Zwischenzähler|1|1|1|5"),
                             QStringLiteral("Haus B|||||2|| #"),
                             QStringLiteral("||Hausanschlusskasten|undefiniert|1|2|0|6"),
                             QStringLiteral("Sonstiges|||||3||"),
                         }))
        << Dump(l).join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(l.Zeilen()[l.SonstigesZeile()].Spalten[0], QStringLiteral("Sonstiges"));

    EXPECT_TRUE(l.Aufbauen(n.netz, QStringLiteral("1")));
    EXPECT_EQ(Dump(l), (QStringList{
                             QStringLiteral("Gesamtstückliste|||||0|0|0"),
                             QStringLiteral("||Leitung|NYM-J 10 mm²|1,5 km|0|0|2"),
                             QStringLiteral("||Leitung|NYM-J 1,5 mm²|25,5 m|0|0|2"),
                             QStringLiteral("||Zähler|EVU-Zähler|1|0|0|5"),
                             QStringLiteral("||Zähler|Zwischenzähler|1|0|0|5"),
                             QStringLiteral("||Hausanschlusskasten|%1|1|0|0|6").arg(hak),
                             QStringLiteral("||Hausanschlusskasten|undefiniert|1|0|0|6"),
                             QStringLiteral("||Sicherung|%1|1|0|0|7").arg(hak),
                             QStringLiteral("||Klemme| |6|0|0|15"),
                             QStringLiteral("Sonstiges|||||1||"),
                         }))
        << Dump(l).join(QLatin1Char('\n')).toStdString();
}

TEST_F(Stueckliste, WithoutPlantsTheInstallationIsOneGroup)
{
    struct Fall {
        short zaehlertyp; // -1: no meter
        bool sinnvoll;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        {-1, false, {QStringLiteral("||Klemme| |1|0|0|15")}},
        {1, true, {QStringLiteral("||Zähler|Zwischenzähler|1|0|0|5"), QStringLiteral("||Klemme| |1|0|0|15")}},
    };
    for (const Fall &f : faelle) {
        NetzBau n;
        // Fed from the public low-voltage grid: without box or utility meter the list has no
        // plant; what the network holds is listed under the main board all the same.
        n.netz.EinspeisungTyp(QStringLiteral("NS"));
        n.netz.GetObjectByID(2, false)->Name(QStringLiteral("HV"));
        if (f.zaehlertyp == -1) {
            n.b.Zweig(2, {KlassenID::Klemme});
        } else {
            const qint32 z = n.b.Zweig(2, {KlassenID::Zaehler, KlassenID::Klemme});
            n.G<clsZaehler>(z, 0).Set_Parameter(f.zaehlertyp);
        }
        clsStueckliste l;
        EXPECT_EQ(l.Aufbauen(n.netz, QStringLiteral("0")), f.sinnvoll) << f.zaehlertyp;
        EXPECT_EQ(Dump(l), QStringList{QStringLiteral("HV|||||0|| #")} + f.zeilen + QStringList{QStringLiteral("Sonstiges|||||1||")});
        EXPECT_EQ(l.Zeilen()[1].ZeilenDaten, n.netz.ObjectRoot()->ID());
        EXPECT_EQ(l.Zeilen()[1].Look, kxpgrid::StuecklistenLook::Anlage);
    }
    // An empty network: the hidden root row only.
    NetzBau leer;
    leer.netz.EinspeisungTyp(QStringLiteral("NS"));
    clsStueckliste l;
    EXPECT_FALSE(l.Aufbauen(leer.netz, QStringLiteral("0")));
    EXPECT_EQ(Dump(l), (QStringList{QStringLiteral("|||||0|| #"), QStringLiteral("Sonstiges|||||1||")}));
    EXPECT_EQ(l.Zeilen()[1].Look, kxpgrid::StuecklistenLook::Versteckt);
}

// Free lines: stored numbers follow the row indices after every build and every step.
TEST_F(Stueckliste, FreeLinesStoredRenumberedAndCarriedToTheSavedPlan)
{
    const qint32 plan = NeuesProjekt();
    // Bad stored rows: Null texts, equal and huge numbers; another plan's row stays untouched.
    Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'B', 40000)").arg(plan),
         QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'A', 7)").arg(plan),
         QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, PositionNr) VALUES (%1, NULL, 7)").arg(plan),
         QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (9999, 'X', 3)")});
    NetzBau n;
    clsStueckliste l;
    l.Projekt(&cnn, plan);
    l.Aufbauen(n.netz, QStringLiteral("0"));
    const int s = l.SonstigesZeile();
    ASSERT_EQ(l.Zeilen().Anzahl(), s + 4);
    auto gespeichert = [&] {
        QStringList t;
        for (const auto &z : Zeilen(QStringLiteral("SELECT PositionNr, IFNULL(Bezeichnung, '') FROM STUECKLISTE "
                                                    "WHERE ProjektID = %1 ORDER BY PositionNr").arg(plan)))
            t << z.at(0).toString() + QLatin1Char(':') + z.at(1).toString();
        return t;
    };
    auto ansicht = [&] {
        QStringList t;
        for (int i = s + 1; i < l.Zeilen().Anzahl(); ++i)
            t << l.Zeilen()[i].Spalten[6] + QLatin1Char(':') + l.Zeilen()[i].Spalten[2];
        return t;
    };
    const QString a = QString::number(s + 1), b = QString::number(s + 2), c = QString::number(s + 3);
    EXPECT_EQ(gespeichert(), (QStringList{a + ":A", b + ":", c + ":B"}));
    EXPECT_EQ(ansicht(), gespeichert());

    // A line inserted before the first free line: the lines below move down one number and the
    // new line is stored under its row index, in one write.
    l.ZeileEinfuegen(QStringLiteral("\t\tNeu\tD\t2\t%1\t%2\t").arg(l.Zeilen()[s].Spalten[5], a), s + 1);
    ASSERT_TRUE(l.SonstigesEinfuegen(s + 1));
    EXPECT_EQ(gespeichert(), (QStringList{a + ":Neu", b + ":A", c + ":", QString::number(s + 4) + ":B"}));
    EXPECT_EQ(ansicht(), gespeichert());

    // Rewriting the current row's texts; removing a row, after which the lines below close the
    // gap; a row without record gives False and leaves list and table as they were.
    l.Zeilen()[s + 2].Spalten[2] = QStringLiteral("A2");
    l.AktuelleZeile(s + 2);
    EXPECT_TRUE(l.SonstigesAktualisieren());
    EXPECT_TRUE(l.SonstigesEntfernen(s + 3));
    EXPECT_EQ(gespeichert(), (QStringList{a + ":Neu", b + ":A2", c + ":B"}));
    EXPECT_EQ(ansicht(), gespeichert());
    l.ZeileEinfuegen(QStringLiteral("\t\tOhne\tD\t1\t%1\t%2\t").arg(l.Zeilen()[s].Spalten[5], QString::number(s + 4)));
    EXPECT_FALSE(l.SonstigesEntfernen(s + 4));
    EXPECT_EQ(l.Zeilen().Anzahl(), s + 5);
    EXPECT_EQ(gespeichert(), (QStringList{a + ":Neu", b + ":A2", c + ":B"}));
    // The next build shows the stored lines only.
    l.Aufbauen(n.netz, QStringLiteral("0"));
    EXPECT_EQ(gespeichert(), (QStringList{a + ":Neu", b + ":A2", c + ":B"}));
    EXPECT_EQ(ansicht(), gespeichert());
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT PositionNr FROM STUECKLISTE WHERE ProjektID = 9999")).at(0).at(0).toInt(), 3);

    // Lines of a plan never saved (ProjektID 0) belong to the plan after its first save (and to no
    // other plan's save), and are dropped when the editor starts another plan.
    clsStueckliste neu;
    neu.Projekt(&cnn, 0);
    neu.Aufbauen(n.netz, QStringLiteral("1"));
    neu.ZeileEinfuegen(QStringLiteral("\t\tFrei\tD\t1\t%1\t\t").arg(neu.Zeilen()[neu.SonstigesZeile()].Spalten[5]));
    EXPECT_TRUE(neu.SonstigesNeu(-1));
    ASSERT_TRUE(kxp::clsNetzfall(cnn).Speichern(n.netz, plan));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT * FROM STUECKLISTE WHERE ProjektID = 0")).size(), 1);
    const qint32 plan2 = NeuesProjekt();
    ASSERT_TRUE(kxp::clsNetzfall(cnn).Speichern(n.netz, plan2, nullptr, 0));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT Bezeichnung FROM STUECKLISTE WHERE ProjektID = %1").arg(plan2)).size(), 1);
    neu.Projekt(&cnn, 0);
    neu.SonstigesNeu(-1);
    EXPECT_TRUE(kxpgrid::SonstigesVerwerfen(cnn));
    EXPECT_TRUE(Zeilen(QStringLiteral("SELECT * FROM STUECKLISTE WHERE ProjektID = 0")).isEmpty());
}

// The mark that the file's lines under ProjektID 0 belong to no plan lives with the connection
// that made it: closing and opening the connection ends it, even on a file of the same name (a
// save-as over that name makes a new file there), and another connection never sees it. Three
// lines written under ProjektID 0 after the mark ended are taken by the plan's first save.
TEST_F(Stueckliste, TheMarkOfLinesOfNoPlanEndsWithItsConnection)
{
    NetzBau n;
    const std::vector<kxpgrid::FreieZeile> drei = {{{"", "", "Kabelkanal", "", "2"}, 1},
                                                   {{"", "", "Dübel", "", "50"}, 2},
                                                   {{"", "", "Schrauben", "", "50"}, 3}};
    auto ohneSatz = [&] { return Zeilen(QStringLiteral("SELECT * FROM STUECKLISTE WHERE ProjektID = 0")).size(); };
    struct Fall {
        const char *name;
        bool neuOeffnen; // close and open the connection before writing
    };
    for (const Fall &f : {Fall{"same connection", false}, Fall{"opened again", true}}) {
        SCOPED_TRACE(f.name);
        Sql({QStringLiteral("DELETE FROM STUECKLISTE"),
             QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (0, 'alt', 1)")});
        // The discard refused (the file may not be written): the line belongs to no plan.
        EXPECT_FALSE(kxpgrid::SonstigesVerwerfen(cnn, true));
        EXPECT_TRUE(kxpgrid::SonstigesOhnePlan(cnn));
        EXPECT_TRUE(kxpgrid::SonstigesLesen(cnn, 0).empty());
        // Another connection on the same file has no such mark.
        {
            kxp::DbVerbindung andere;
            ASSERT_TRUE(kxp::OeffneDatei(datei, andere, true));
            EXPECT_FALSE(kxpgrid::SonstigesOhnePlan(andere));
            EXPECT_EQ(kxpgrid::SonstigesLesen(andere, 0).size(), 1u);
        }
        if (f.neuOeffnen) {
            cnn.Schliessen();
            EXPECT_FALSE(kxpgrid::SonstigesOhnePlan(cnn));
            ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
            EXPECT_FALSE(kxpgrid::SonstigesOhnePlan(cnn));
            // What the plan change on opening does: the old line goes.
            EXPECT_TRUE(kxpgrid::SonstigesVerwerfen(cnn));
        }
        // Writing lines under ProjektID 0 removes lines of no plan first and never keeps a mark;
        // the first save of the plan takes exactly the three.
        ASSERT_TRUE(kxpgrid::SonstigesSchreiben(cnn, 0, drei));
        EXPECT_FALSE(kxpgrid::SonstigesOhnePlan(cnn));
        EXPECT_EQ(ohneSatz(), 3);
        const qint32 plan = NeuesProjekt();
        ASSERT_TRUE(kxp::clsNetzfall(cnn).Speichern(n.netz, plan, nullptr, 0));
        EXPECT_EQ(ohneSatz(), 0);
        QStringList bez;
        for (const auto &z : kxpgrid::SonstigesLesen(cnn, plan))
            bez << z.Texte[2];
        EXPECT_EQ(bez, (QStringList{QStringLiteral("Kabelkanal"), QStringLiteral("Dübel"), QStringLiteral("Schrauben")}));
    }
}

// The data and quantity of every cable line, with the group key when asked for.
QStringList Kabelzeilen(const clsStueckliste &l, bool mitGruppe)
{
    QStringList t;
    for (int i = 1; i < l.Zeilen().Anzahl(); ++i) {
        const auto &z = l.Zeilen()[i];
        if (z.Spalten[7] == QLatin1String("2"))
            t << (mitGruppe ? z.Spalten[5] + QLatin1Char('|') : QString()) + z.Spalten[3] + QLatin1Char('|') +
                     z.Spalten[4];
    }
    return t;
}

// The merge search: a line of the same designation and data text in the same group takes the new
// quantity; the comparison is exact, case included, and two groups never share a line.
TEST_F(Stueckliste, MergeSearchJoinsEqualLinesOfOneGroupOnly)
{
    struct Kabel {
        const char *typ;
        double q, l;
    };
    struct Fall {
        Kabel a, b;
        QStringList zeilen;
    };
    const Fall faelle[] = {
        // 10 m + 5 m of one type and cross-section: one line of 15 m.
        {{"NYM-J", 1.5, 10}, {"NYM-J", 1.5, 5}, {QStringLiteral("NYM-J 1,5 mm²|15,0 m")}},
        // A type text differing in case only, or another cross-section: two lines.
        {{"NYM-J", 1.5, 10}, {"nym-J", 1.5, 5}, {QStringLiteral("NYM-J 1,5 mm²|10,0 m"), QStringLiteral("nym-J 1,5 mm²|5,0 m")}},
        {{"NYM-J", 1.5, 10}, {"NYM-J", 2.5, 5}, {QStringLiteral("NYM-J 1,5 mm²|10,0 m"), QStringLiteral("NYM-J 2,5 mm²|5,0 m")}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.b.typ + std::to_string(f.b.q));
        NetzBau n;
        const qint32 z = n.b.Zweig(2, {KlassenID::Leitung, KlassenID::Leitung});
        n.G<clsLeitung>(z, 0).Set_Leitungtyp(QString::fromLatin1(f.a.typ), f.a.q, f.a.l, 1);
        n.G<clsLeitung>(z, 1).Set_Leitungtyp(QString::fromLatin1(f.b.typ), f.b.q, f.b.l, 1);
        clsStueckliste l;
        l.Aufbauen(n.netz, QStringLiteral("1"));
        EXPECT_EQ(Kabelzeilen(l, false), f.zeilen);
    }
    // The same 10 m cable in two plants: one line in each plant (groups 1 and 2), one line of
    // 20 m in the total list.
    NetzBau n;
    for (const char *haus : {"Haus A", "Haus B"}) {
        const qint32 z = n.b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, QString::fromLatin1(haus));
        NetzBau::Sicherung(n.G<clsSicherung>(z, 0), 5, 3);
        n.G<clsLeitung>(z, 1).Set_Leitungtyp(QStringLiteral("NYM-J"), 1.5, 10, 1);
    }
    clsStueckliste l;
    EXPECT_TRUE(l.Aufbauen(n.netz, QStringLiteral("0")));
    EXPECT_EQ(Kabelzeilen(l, true),
              (QStringList{QStringLiteral("1|NYM-J 1,5 mm²|10,0 m"), QStringLiteral("2|NYM-J 1,5 mm²|10,0 m")}));
    EXPECT_TRUE(l.Aufbauen(n.netz, QStringLiteral("1")));
    EXPECT_EQ(Kabelzeilen(l, false), QStringList{QStringLiteral("NYM-J 1,5 mm²|20,0 m")});
}

// Single-core wire (the catalogue gives H07V-U one core) is counted once for every core its
// circuit needs, the protective conductor included, times parallel runs times length: 20 m of
// H07V-U 1x4 mm² on L N PE are 60 m, 15 m of H07V-U 1x2,5 mm² on L1 L2 L3 N PE 75 m, 10 m of
// H07V-U 1x6 mm² twice in parallel on L PEN 2 x 2 x 10 = 40 m. Multi-core cable (NYY-J 5x 16 mm²,
// 10 m) and wire on a wiring that is no circuit (H07V-U 1x1,5 mm² on no line conductor, 10 m) keep
// parallel runs times length. Both lists count alike.
TEST_F(Stueckliste, SingleCoreWireCountsEveryCoreTheCircuitNeeds)
{
    std::unique_ptr<IKabelmodul> kabel = ErzeugeKabelmodul();
    ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
    kxpgrid::SetzeKabelmodul(kabel.get());
    NetzBau n;
    using namespace KlassenID;
    const qint32 a = n.b.Zweig(2, {Hausanschlusskasten, Leitung}, QStringLiteral("Haus A"));
    n.Drehstrom(a);
    NetzBau::Sicherung(n.G<clsSicherung>(a, 0), 5, 3);
    n.G<clsLeitung>(a, 1).Set_Leitungtyp(QStringLiteral("NYY-J 5x"), 16, 10, 1);
    const qint32 uv = n.b.Neu(Verteilung, QStringLiteral("UV"));
    n.netz.Connect(a, uv, 1);
    struct Kreis {
        LeiterFlags l;
        short pen;
        double q, laenge;
        qint32 parallel;
    };
    const Kreis kreise[] = {
        {{false, true, false, false}, 0, 4, 20, 1},
        {{false, true, true, true}, 0, 2.5, 15, 1},
        {{false, false, true, false}, 2, 6, 10, 2},
        {{false, false, false, false}, 0, 1.5, 10, 1},
    };
    for (const Kreis &k : kreise) {
        const qint32 z = n.b.Zweig(uv, {Leitung}, QStringLiteral("Kreis"));
        n.netz.GetObjectByID(z, false)->Set_Verschaltung(k.pen, k.l, 1);
        n.G<clsLeitung>(z, 0).Set_Leitungtyp(QStringLiteral("H07V-U 1x"), k.q, k.laenge, k.parallel);
    }
    const QStringList erwartet = {QStringLiteral("NYY-J 5x16 mm²|10,0 m"), QStringLiteral("H07V-U 1x4 mm²|60,0 m"),
                                  QStringLiteral("H07V-U 1x2,5 mm²|75,0 m"), QStringLiteral("H07V-U 1x6 mm²|40,0 m"),
                                  QStringLiteral("H07V-U 1x1,5 mm²|10,0 m")};
    for (const char *typ : {"0", "1"}) {
        SCOPED_TRACE(typ);
        clsStueckliste l;
        l.Aufbauen(n.netz, QString::fromLatin1(typ));
        QStringList zeilen = Kabelzeilen(l, false);
        EXPECT_EQ(QSet<QString>(zeilen.begin(), zeilen.end()), QSet<QString>(erwartet.begin(), erwartet.end()))
            << zeilen.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(zeilen.size(), erwartet.size());
    }
    kxpgrid::SetzeKabelmodul(nullptr);
}

// An element below a nested utility meter is counted in that meter's block only. A utility meter
// in the plant's own branch heads its block with "Zähler " and its name (the branch's name when it
// has none), not with the plant's own heading; a block in a branch of its own keeps that name.
TEST_F(Stueckliste, NestedUtilityMeterCountsItsElementsOnce)
{
    for (const auto &[zaehler, kopf] :
         {std::pair{"P1 Bäckerei", "Zähler P1 Bäckerei"}, std::pair{"", "Zähler Hauptleitung HAK-HV"}}) {
        SCOPED_TRACE(zaehler);
        NetzBau n;
        const qint32 a = n.b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler},
                                   QStringLiteral("Hauptleitung HAK-HV"));
        NetzBau::Sicherung(n.G<clsSicherung>(a, 0), 5, 3);
        n.G<clsZaehler>(a, 1).Set_Parameter(0);
        n.G<clsZaehler>(a, 1).Name(QString::fromUtf8(zaehler));
        const qint32 uv = n.b.Neu(KlassenID::Verteilung, QStringLiteral("UV"));
        n.netz.Connect(a, uv, 1);
        const qint32 k = n.b.Zweig(uv, {KlassenID::Zaehler, KlassenID::Klemme}, QStringLiteral("Wohnung"));
        n.G<clsZaehler>(k, 0).Set_Parameter(0);
        clsStueckliste l;
        EXPECT_TRUE(l.Aufbauen(n.netz, QStringLiteral("0")));
        QStringList anlagen, klemmen, bloecke;
        for (int i = 1; i < l.Zeilen().Anzahl(); ++i) {
            const auto &z = l.Zeilen()[i];
            if (!z.Spalten[0].isEmpty() && i != l.SonstigesZeile())
                anlagen << z.Spalten[0];
            if (!z.Spalten[1].isEmpty())
                bloecke << z.Spalten[1];
            if (z.Spalten[2] == QLatin1String("Klemme"))
                klemmen << z.Spalten[6];
        }
        EXPECT_EQ(anlagen, (QStringList{QStringLiteral("Hauptleitung HAK-HV")}));
        EXPECT_EQ(bloecke, (QStringList{QString::fromUtf8(kopf), QStringLiteral("Wohnung")}));
        ASSERT_EQ(klemmen.size(), 1);
        // The terminal sits in the second block.
        for (int i = 1; i < l.Zeilen().Anzahl(); ++i)
            if (l.Zeilen()[i].Spalten[1] == QLatin1String("Wohnung"))
                EXPECT_EQ(klemmen.at(0), l.Zeilen()[i].Spalten[6]);
    }
}

// The workshop has its own transformer and no house connection box or utility meter: the per-plant
// list shows the whole plant under the main board's name; the one motor-protection switch is one
// line of quantity 1 in both lists, although its branch is three-phase.
TEST_F(Stueckliste, WorkshopWithOwnTransformerIsOnePlant)
{
    clsNetz netz;
    werkstatt::Plan(netz);
    clsStueckliste l;
    for (const char *typ : {"0", "1"}) {
        SCOPED_TRACE(typ);
        EXPECT_TRUE(l.Aufbauen(netz, QString::fromLatin1(typ)));
        const QStringList d = Dump(l);
        EXPECT_EQ(d.first(), QString::fromLatin1(typ) == QLatin1String("0") ? QStringLiteral("HV|||||0|| #")
                                                                           : QStringLiteral("Gesamtstückliste|||||0|0|0"))
            << d.join(QLatin1Char('\n')).toStdString();
        EXPECT_NE(l.Zeilen()[1].Look, kxpgrid::StuecklistenLook::Versteckt);
        QMap<QString, QString> menge;
        QStringList motorschutz;
        for (int i = 2; i < l.Zeilen().Anzahl(); ++i) {
            const auto &z = l.Zeilen()[i];
            if (!z.Spalten[2].isEmpty())
                menge[z.Spalten[2] + QLatin1Char(' ') + z.Spalten[3]] = z.Spalten[4];
            if (z.Spalten[2] == QLatin1String("Motorschutz"))
                motorschutz << z.Spalten[3] + QLatin1Char('=') + z.Spalten[4];
        }
        ASSERT_EQ(motorschutz.size(), 1) << d.join(QLatin1Char('\n')).toStdString();
        // The ratio 32 A / 24 A as the catalogue shows it, not cut from 15 digits.
        EXPECT_EQ(motorschutz[0], QStringLiteral("Klasse 10A, Max 32, Max/Min 1,33, Wert 29=1"));
        EXPECT_EQ(menge.value(QStringLiteral("Sicherung NH1 gL / 250 A (3-polig)")), QStringLiteral("1"))
            << d.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(menge.value(QStringLiteral("Sicherung NH00 gL / 63 A (3-polig)")), QStringLiteral("1"));
        EXPECT_EQ(menge.value(QStringLiteral("Leitungsschutzschalter C / 32 A (3-polig)")), QStringLiteral("1"));
        EXPECT_TRUE(menge.value(QStringLiteral("Leitung NYM-J 3x1,5 mm²")).endsWith(QStringLiteral(" km")));
    }
}

// The quantity of a line as a number; cable lengths carry their unit ("25,5 m", "1,5 km").
double Menge(const QString &text)
{
    QString t = text;
    double faktor = 1;
    if (t.endsWith(QLatin1String(" km"))) {
        faktor = 1000;
        t.chop(3);
    } else if (t.endsWith(QLatin1String(" m"))) {
        t.chop(2);
    }
    return kxp::StrToDbl(t) * faktor;
}

// Designation and data text of every element line with its quantity summed over all groups.
QMap<QString, double> Summen(const clsStueckliste &l)
{
    QMap<QString, double> m;
    for (int i = 1; i < l.SonstigesZeile(); ++i) {
        const auto &z = l.Zeilen()[i];
        if (!z.Spalten[2].isEmpty())
            m[z.Spalten[2] + QStringLiteral(" | ") + z.Spalten[3]] += Menge(z.Spalten[4]);
    }
    return m;
}

QString Text(const QMap<QString, double> &m)
{
    QStringList t;
    for (auto it = m.cbegin(); it != m.cend(); ++it)
        t << it.key() + QStringLiteral(" = ") + QString::number(it.value());
    return t.join(QLatin1Char('\n'));
}

// The per-plant list holds every device and cable once: summed over its groups it has exactly the
// lines and quantities of the total list. Every utility meter heads its own block and is one
// line there.
TEST_F(Stueckliste, PerPlantListSumsToTheTotalList)
{
    struct Plan {
        const char *name;
        std::function<void(clsNetz &)> bau;
        int bloecke; // utility meter blocks
    } plaene[] = {
        {"box, meter and cable in one branch", [](clsNetz &n) { haeuser::EinHaus(n); }, 1},
        {"meters on branches of a meter cabinet", [](clsNetz &n) { haeuser::Zweifamilienhaus(n); }, 3},
        {"nested utility meters",
         [](clsNetz &n) {
             n.Create();
             beispiel::Bauer b(n);
             const qint32 a = b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler, KlassenID::Klemme},
                                      QStringLiteral("A"));
             haeuser::Schutz(n, a, 0, 5, 63, "gG", "NH00", 3);
             haeuser::Zaehler(n, a, 1, 0);
             const qint32 uv = b.Neu(KlassenID::Verteilung, QStringLiteral("UV"));
             n.Connect(a, uv, 1);
             const qint32 w = b.Zweig(uv, {KlassenID::Zaehler, KlassenID::Klemme, KlassenID::Leitung},
                                      QStringLiteral("Wohnung"));
             haeuser::Zaehler(n, w, 0, 0);
             haeuser::Kabel(n, w, 2, "NYM-J 5x", 10, 7.5);
             const qint32 uv2 = b.Neu(KlassenID::Verteilung, QStringLiteral("UV Wohnung"));
             n.Connect(w, uv2, 1);
             const qint32 k = b.Zweig(uv2, {KlassenID::Zaehler, KlassenID::Leitung, KlassenID::Klemme},
                                      QStringLiteral("Laden"));
             haeuser::Zaehler(n, k, 0, 0);
             haeuser::Kabel(n, k, 1, "NYM-J 5x", 10, 4);
             // A second branch of UV without meter belongs to the first meter's block.
             const qint32 z = b.Zweig(uv, {KlassenID::Zaehler, KlassenID::Leitung}, QStringLiteral("Keller"));
             haeuser::Zaehler(n, z, 0, 1);
             haeuser::Kabel(n, z, 1, "NYM-J 5x", 10, 7.5);
         },
         3},
        {"two plants, meter in the box branch",
         [](clsNetz &n) {
             n.Create();
             beispiel::Bauer b(n);
             const qint32 a = b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Zaehler, KlassenID::Sicherung,
                                          KlassenID::Klemme, KlassenID::Leitung},
                                      QStringLiteral("Haus A"));
             haeuser::Schutz(n, a, 0, 5, 63, "gG", "NH00", 3);
             haeuser::Zaehler(n, a, 1, 0);
             haeuser::Schutz(n, a, 2, 5, 63, "gG", "NH00", 3);
             haeuser::Kabel(n, a, 4, "NYY-J 5x", 16, 12);
             const qint32 bb = b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Leitung}, QStringLiteral("Haus B"));
             haeuser::Schutz(n, bb, 0, 5, 63, "gG", "NH00", 3);
             haeuser::Kabel(n, bb, 1, "NYY-J 5x", 16, 12);
             // A branch of the main board outside every plant.
             const qint32 r = b.Zweig(2, {KlassenID::Klemme, KlassenID::Leitung}, QStringLiteral("Laterne"));
             haeuser::Kabel(n, r, 1, "NYY-J 5x", 16, 30);
         },
         1},
        {"own transformer", [](clsNetz &n) { werkstatt::Plan(n); }, 0},
        {"no box: meter branch and a plain branch on the main board",
         [](clsNetz &n) {
             n.Create();
             n.EinspeisungTyp(QStringLiteral("NS"));
             beispiel::Bauer b(n);
             const qint32 z = b.Zweig(2, {KlassenID::Zaehler, KlassenID::Klemme, KlassenID::Leitung},
                                      QStringLiteral("Zähler"));
             haeuser::Zaehler(n, z, 0, 0);
             haeuser::Kabel(n, z, 2, "NYM-J 5x", 10, 5);
             const qint32 g = b.Zweig(2, {KlassenID::Klemme, KlassenID::Leitung}, QStringLiteral("Garage"));
             haeuser::Kabel(n, g, 1, "NYM-J 5x", 10, 25);
         },
         1},
    };
    for (const Plan &p : plaene) {
        SCOPED_TRACE(p.name);
        clsNetz netz;
        p.bau(netz);
        clsStueckliste anlagen, gesamt;
        EXPECT_TRUE(anlagen.Aufbauen(netz, QStringLiteral("0")));
        EXPECT_TRUE(gesamt.Aufbauen(netz, QStringLiteral("1")));
        const QString d = Dump(anlagen).join(QLatin1Char('\n'));
        EXPECT_EQ(Text(Summen(anlagen)), Text(Summen(gesamt))) << d.toStdString();
        // No line sits under a hidden header.
        for (int i = 1; i + 1 < anlagen.Zeilen().Anzahl(); ++i)
            if (anlagen.Zeilen()[i].Look == kxpgrid::StuecklistenLook::Versteckt) {
                EXPECT_TRUE(anlagen.Zeilen()[i + 1].Spalten[2].isEmpty()) << d.toStdString();
            }
        int bloecke = 0;
        for (int i = 1; i < anlagen.SonstigesZeile(); ++i) {
            const auto &z = anlagen.Zeilen()[i];
            if (z.Look != kxpgrid::StuecklistenLook::Zaehler)
                continue;
            ++bloecke;
            QStringList block;
            for (int j = i + 1; j < anlagen.SonstigesZeile() && anlagen.Zeilen()[j].Spalten[6] == z.Spalten[6] &&
                                !anlagen.Zeilen()[j].Spalten[2].isEmpty();
                 ++j)
                block << anlagen.Zeilen()[j].Spalten[2] + QLatin1Char('|') + anlagen.Zeilen()[j].Spalten[3] +
                             QLatin1Char('|') + anlagen.Zeilen()[j].Spalten[4];
            EXPECT_EQ(block.filter(QStringLiteral("EVU-Zähler")), QStringList{QStringLiteral("Zähler|EVU-Zähler|1")})
                << z.Spalten[1].toStdString() << "\n" << d.toStdString();
        }
        EXPECT_EQ(bloecke, p.bloecke) << d.toStdString();
    }
}

TEST(StuecklisteSchluessel, NumbersAsNumbersElseTextEmptyFirst)
{
    struct Fall {
        const char *a, *b;
        int vorzeichen;
    } faelle[] = {{"2", "10", -1}, {"10", "2", 1}, {"", "0", -1}, {"5", "5", 0}, {"a", "b", -1}, {"10", "b", -1}};
    for (const Fall &f : faelle) {
        const int c = kxpgrid::VergleicheSchluessel(QString::fromUtf8(f.a), QString::fromUtf8(f.b));
        EXPECT_EQ((c > 0) - (c < 0), f.vorzeichen) << f.a << " " << f.b;
    }
}

} // namespace
