// Loading a network case: round trips of every element class, the defaults for Null, the
// references between the rows, rows out of range, and failures that must not cost the open plan.
#include "KXPGrid4Kontext.h"
#include "Rechendaten.h"
#include "NetzfallFixture.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"

#include <algorithm>
#include <functional>

using namespace netzfalltest;
using kxp::clsNetzfall;

namespace {

clsNetzElement &Element(clsNetz &n, const QString &name)
{
    for (const auto &o : n.colObjects)
        if (o->Name() == name)
            return *o;
    ADD_FAILURE() << "kein Element " << name.toStdString();
    return *n.ObjectRoot();
}

// Every element class, two board plans with members, layout places and circuit-diagram columns,
// free board outputs, a commercial supply, and texts that need care.
void AlleKlassen(clsNetz &n)
{
    beispiel::KleinesNetz(n);
    n.Un(230);
    n.Ub(240);
    n.U_zul(4.5);
    n.Set_Kurzschluss(QStringLiteral("TT"), QStringLiteral("NS"), 250, 12.5, 410, 400, 4, 4.6, 30, 0.3, 2);
    const qint32 p1 = n.VP_Add(QStringLiteral("Keller \"Süd\""), QStringLiteral("V1"), 0);
    // A plan without a name is stored and read back with a name of one blank.
    const qint32 p2 = n.VP_Add(QStringLiteral(" "), QStringLiteral("V'2"), 0);
    clsNetzElement &uv = Element(n, QStringLiteral("UV Keller"));
    uv.VerteilerplanID(p1);
    uv.AddAbgang_Ende(); // a free output behind the two loads
    uv.Set_ConfigSLP(3, -1, 0);
    uv.Set_ConfigSLP(2, -1, 1);
    uv.Set_ConfigSLP(5, 1, 2);
    for (const char *name : {"Heizung", "Abzweig UV Keller-6", "Abzweig UV Keller-5", "Abzweig UV Keller-12"}) {
        clsNetzElement &o = Element(n, QString::fromUtf8(name));
        o.VerteilerplanID(p1);
        o.Set_VAPPosition(12.5, 40.25);
        o.VAPReferenz(7);
    }
    Element(n, QStringLiteral("UV OG")).VerteilerplanID(p2);
    Element(n, QStringLiteral("UV OG")).Set_ConfigSLP(1, 1, 0);
    // Devices that are not rail-mounted keep their own size; the general component its 100 x 100.
    Element(n, QStringLiteral("Abzweig UV EG-15")).Set_VAPHoeheBreite(70, 60);
    Element(n, QStringLiteral("Abzweig UV Keller-5")).Set_VAPHoeheBreite(220, 130);
    Element(n, QStringLiteral("Abzweig UV Werkstatt-11")).PLE(2.5);
    // Texts with quotes, umlauts, 255 bytes.
    Element(n, QStringLiteral("Küche")).BMK(QStringLiteral("+A0-E'1 \"ü\""));
    Element(n, QStringLiteral("Bad")).Name(QString(127, QChar(0xE4)) + QLatin1Char('x'));
    Element(n, QStringLiteral("HV")).BMK(QStringLiteral("+HV"));
}

// IDs with gaps, kept as stored.
void IdsMitLuecken(clsNetz &n)
{
    n.AddObject(KlassenID::Netzeinspeisung, QStringLiteral("E"), 1, 0, {});
    n.AddObject(KlassenID::Verteilung, QStringLiteral("V"), 2, 0, {});
    n.AddObject(KlassenID::Verbraucher, QStringLiteral("L5"), 5, 0, {});
    n.AddObject(KlassenID::Verbraucher, QStringLiteral("L9"), 9, 0, {});
    n.ObjectRoot(n.GetObjectByID(1, true));
    for (int i = 0; i < 5; ++i)
        n.GetObjectByID(2, true)->AddAbgang_Ende();
    n.Connect(1, 2, 1);
    n.Connect(2, 5, 2);
    n.Connect(2, 9, 4);
}

// Inserts rows and the plan record of a case 1 whose root is element 1.
QStringList MitFall(qint32 projekt, const QStringList &zeilen)
{
    return QStringList{QStringLiteral("INSERT INTO VorAvev (VorAvevID, ProjektID, RootObjectID, Netz_System) "
                                      "VALUES (1, %1, 1, 'TN')")
                           .arg(projekt)} +
           zeilen;
}

// Takes the NOT NULL constraints off a table, so that a test can store Null where the file of an
// older version could hold it.
QStringList OhneNichtNull(const QString &tabelle, const QString &datei)
{
    const QString sql =
        projektdbtest::Zeilen(datei, QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = '%1'")
                                         .arg(tabelle))
            .value(0)
            .value(0)
            .toString();
    QString ohne = sql;
    ohne.replace(QStringLiteral(" NOT NULL"), QString());
    return {QStringLiteral("ALTER TABLE %1 RENAME TO %1_alt").arg(tabelle), ohne,
            QStringLiteral("INSERT INTO %1 SELECT * FROM %1_alt").arg(tabelle), QStringLiteral("DROP TABLE %1_alt").arg(tabelle)};
}

} // namespace

TEST_F(NetzfallTest, SpeichernUndLadenGibtDasselbeNetz)
{
    struct Fall {
        const char *Name;
        std::function<void(clsNetz &)> Bau;
        bool Gewerbebau;
    };
    const Fall faelle[] = {
        {"alle Klassen, Pläne, Texte", AlleKlassen, true},
        {"IDs mit Lücken", IdsMitLuecken, false},
        {"mittleres Netz", beispiel::MittleresNetz, false},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name);
        kxpgrid::SetzeGewerbebau(f.Gewerbebau);
        clsNetz netz;
        f.Bau(netz);
        // Layout sizes as the element dialogs leave them: a rail-mounted device's size follows its
        // module width.
        for (const auto &o : netz.colObjects)
            if (o->ClassID() >= 3 && o->ClassID() != 4 && o->ClassID() != 5 && o->ClassID() != 9)
                o->PLE(o->PLE());
        const qint32 projekt = NeuesProjekt(f.Gewerbebau);
        qint32 fall = 0;
        ASSERT_TRUE(clsNetzfall(cnn).Speichern(netz, projekt, &fall));
        const std::string vorher = Abbild(netz);
        kxpgrid::SetzeGewerbebau(!f.Gewerbebau);
        kxp::NetzfallLaden erg = clsNetzfall(cnn).Laden(fall);
        kxpgrid::SetzeGewerbebau(f.Gewerbebau);
        ASSERT_TRUE(erg);
        EXPECT_EQ(erg.ProjektID, projekt);
        EXPECT_EQ(erg.Gewerbebau, f.Gewerbebau);
        EXPECT_EQ(erg.FehlendeVerweise, 0);
        EXPECT_EQ(Abbild(*erg.Netz), vorher);
        // A new element gets an ID above every loaded one.
        qint32 hoechste = 0;
        for (const auto &o : erg.Netz->colObjects)
            hoechste = std::max(hoechste, o->ID());
        EXPECT_GT(erg.Netz->AddObject(KlassenID::Verbraucher, {}, 0, 0, {}), hoechste);
    }
    kxpgrid::SetzeGewerbebau(false);
    for (const auto &a : err.Aufrufe)
        ADD_FAILURE() << a.Modul.toStdString() << "." << a.Proc.toStdString() << ": " << a.Beschreibung.toStdString();
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

// Columns written before the schema had them are Null: the loader takes its defaults.
TEST_F(NetzfallTest, VersorgungMitNullWerten)
{
    struct Fall {
        const char *Spalten;
        double Un, Ub;
        const char *Typ;
    };
    const Fall faelle[] = {
        {"", 400, 420, "MS"},
        {", Un = 230", 230, 241.5, "MS"},
        {", Un = 230, Ub = 235, Einspeisung_Typ = '   '", 230, 235, "MS"},
        {", Einspeisung_Typ = 'NS', Netz_IkQ = '  '", 400, 420, "NS"}, // blank text reads as Null
    };
    kxpgrid::SetzeGewerbebau(true); // U_zul as stored
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Spalten);
        Sql({QStringLiteral("DELETE FROM VorAvev"), QStringLiteral("DELETE FROM Objekt")});
        const qint32 projekt = NeuesProjekt();
        Sql(MitFall(projekt, {QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID) VALUES (1, 1, 1)"),
                           QStringLiteral("UPDATE VorAvev SET Netz_System = 'TN'%1").arg(QString::fromLatin1(f.Spalten))}));
        auto n = Lade(1);
        ASSERT_TRUE(n);
        QString system, typ;
        double skq, ikq, ur, sr, uk, pk, ra, rx;
        short anzahl;
        n->Get_Kurzschluss(system, typ, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
        EXPECT_DOUBLE_EQ(n->Un(), f.Un);
        EXPECT_DOUBLE_EQ(n->Ub(), f.Ub);
        EXPECT_DOUBLE_EQ(n->U_zul(), 3);
        EXPECT_EQ(typ, QString::fromLatin1(f.Typ));
        EXPECT_EQ(system, QStringLiteral("TN"));
        EXPECT_DOUBLE_EQ(ikq, 15);
        EXPECT_DOUBLE_EQ(rx, 0.4);
        EXPECT_EQ(anzahl, 1);
        for (double v : {skq, ur, sr, uk, pk, ra})
            EXPECT_DOUBLE_EQ(v, 0);
        EXPECT_EQ(n->ObjectRoot(), n->GetObjectByID(1, false));
    }
    kxpgrid::SetzeGewerbebau(false);
}

// Element rows: stored IDs and the class numbering, layout defaults per class, Null texts.
TEST_F(NetzfallTest, ElementzeilenMitLueckenUndNullWerten)
{
    const qint32 projekt = NeuesProjekt();
    Sql(MitFall(projekt,
             {QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID, Name, Nr) VALUES "
                             "(1, 1, 1, 'E', 1), (1, 2, 4, NULL, 1), (1, 5, 3, 'L', 1), (1, 9, 3, 'M', 3), "
                             "(1, 11, 7, 'F', 1), (1, 12, 15, 'X', 1), (1, 13, 5, 'P', 1), (1, 14, 16, 'J', 1)"),
              QStringLiteral("UPDATE Objekt SET BMK = '+A0-E7' WHERE ObjektID = 9"),
              QStringLiteral("INSERT INTO Verbraucher (VorAvevID, ObjektID) VALUES (1, 5), (1, 9)")}));
    auto n = Lade(1);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->colObjects.Count(), 8);
    EXPECT_EQ(n->GetObjectByID(2, false)->Name(), QStringLiteral(" "));
    EXPECT_EQ(n->GetObjectByID(5, false)->NO(), 1);
    EXPECT_EQ(n->GetObjectByID(9, false)->NO(), 2);
    EXPECT_EQ(n->GetObjectByID(9, false)->BMK(), QStringLiteral("+A0-E7"));
    EXPECT_EQ(n->GetObjectByID(5, false)->BMK(), QString());
    EXPECT_GE(n->AddObject(KlassenID::Verbraucher, {}, 0, 0, {}), 15);
    EXPECT_TRUE(n->GetObjectByID(11, false)->VAPReiheneinbau());
    EXPECT_FALSE(n->GetObjectByID(12, false)->VAPReiheneinbau());
    double h = 0, b = 0;
    n->GetObjectByID(13, false)->Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(std::make_pair(b, h), std::make_pair(150.0, 300.0));
    n->GetObjectByID(14, false)->Get_VAPHoeheBreite(h, b);
    EXPECT_EQ(std::make_pair(b, h), std::make_pair(100.0, 100.0));
    EXPECT_EQ(n->GetObjectByID(5, false)->VAPReferenz(), -1);
    // No own row: the element keeps its defaults and the load goes on.
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

// Links, wiring and branch lists: outputs restored, circuit-diagram settings, references that point
// nowhere counted in one message, numbers out of range refused.
TEST_F(NetzfallTest, VerweiseAbgaengeUndFehlendeElemente)
{
    const qint32 projekt = NeuesProjekt();
    Sql(MitFall(projekt,
             {QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID, PlanID, SLP_PosNr, SLP_Richtung) VALUES "
                             "(1, 1, 1, NULL, NULL, NULL), (1, 2, 4, -1, 4, -1), (1, 3, 4, 1, 2, 0), (1, 4, 9, NULL, NULL, NULL), "
                             "(1, 5, 3, NULL, NULL, NULL), (1, 6, 3, NULL, NULL, NULL), (1, 7, 10, NULL, NULL, NULL), "
                             "(1, 8, 2, NULL, NULL, NULL), (1, 0, 3, NULL, NULL, NULL), (1, 2147483640, 3, NULL, NULL, NULL)"),
              QStringLiteral("INSERT INTO Verbindung (VorAvevID, OutObjektID, OutKlemme, InpObjektID, SLP_PosNr, SLP_Richtung) VALUES "
                             "(1, 1, 1, 2, NULL, NULL), (1, 2, 2, 4, 7, -1), (1, 2, 4, 6, 7, -1), (1, 4, 1, 3, NULL, NULL), "
                             "(1, 3, 2, 5, 0, 0), (1, 3, 3, 99, 1, 1), (1, 98, 1, 5, NULL, NULL), "
                             "(1, 3, 1001, 5, NULL, NULL), (1, 3, 0, 5, NULL, NULL)"),
              QStringLiteral("INSERT INTO Verschaltung (VorAvevID, ObjektID, InOut, Klemme, L1, L2, L3, PEN) VALUES "
                             "(1, 2, 'x', 5, 1, 1, 1, 0), (1, 5, 'x', 1, 1, 0, 0, 1), (1, 97, 'x', 1, 1, 1, 1, 0), "
                             "(1, 6, 'x', 2000000, 1, 1, 1, 0)"),
              QStringLiteral("INSERT INTO ZweigObjekt (VorAvevID, ZweigID, Position, ObjektID) VALUES "
                             "(1, 4, 3, 8), (1, 4, 1, 7), (1, 4, 2000000000, 7), (1, 96, 1, 7)")}));
    qint32 fehlend = 0;
    auto n = Lade(1, &fehlend);
    ASSERT_TRUE(n);
    auto &v2 = dynamic_cast<clsVerteilung &>(*n->GetObjectByID(2, false));
    auto &v3 = dynamic_cast<clsVerteilung &>(*n->GetObjectByID(3, false));
    // Links give board 2 four outputs, its wiring rows five; outputs 1, 3 and 5 stay free.
    EXPECT_EQ(v2.AnzahlAbgaenge(), 5);
    std::vector<qint32> aus, kl;
    v2.Get_ConnectionsOUT(aus, kl);
    EXPECT_EQ(aus, (std::vector<qint32>{-1, 4, -1, 6, -1}));
    // A board in no plan: column 0, direction 1 for itself, direction 0 for its linked outputs.
    qint32 p = -9, r = -9;
    v2.Get_ConfigSLP(p, r, 0);
    EXPECT_EQ(std::make_pair(p, r), std::make_pair(0, 1));
    v2.Get_ConfigSLP(p, r, 2);
    EXPECT_EQ(std::make_pair(p, r), std::make_pair(0, 1)); // stored 7 and -1 are not taken
    // A board in a plan: stored direction 0 becomes -1 for itself and 1 for an output; a board
    // feeding a missing element still grows to that output.
    v3.Get_ConfigSLP(p, r, 0);
    EXPECT_EQ(std::make_pair(p, r), std::make_pair(2, -1));
    v3.Get_ConfigSLP(p, r, 2);
    EXPECT_EQ(std::make_pair(p, r), std::make_pair(0, 1));
    v3.Get_ConfigSLP(p, r, 3);
    EXPECT_EQ(std::make_pair(p, r), std::make_pair(1, 1));
    EXPECT_EQ(v3.AnzahlAbgaenge(), 3);
    // Places 3 and 1, in that order: place 2 stays empty.
    std::vector<qint32> geraete;
    n->GetObjectByID(4, false)->Get_ZweigObjects(geraete);
    EXPECT_EQ(geraete, (std::vector<qint32>{7, -1, 8}));
    short pen = 0;
    LeiterFlags l{};
    n->GetObjectByID(5, false)->Get_Verschaltung(pen, l, 1);
    EXPECT_EQ(pen, 1);
    EXPECT_EQ(l, (LeiterFlags{false, true, false, false}));
    // Counted: IDs 0 and near 2^31, a missing fed and a missing feeding element, output numbers 1001
    // and 0, a wiring row without element and one with terminal 2000000, place 2000000000, and the
    // list of a missing branch.
    EXPECT_EQ(fehlend, 10);
    EXPECT_FALSE(n->GetObjectByID(0, false));
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Datenbankfehler:\r\nEs wurden 10 Objekt-Verweise nicht gefunden!\r\n"
                                                   "Die Datenbank scheint korrupt zu sein!"));
    EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(msg.Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    EXPECT_EQ(msg.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::OK);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

// A load that cannot complete gives no network: the caller keeps the plan it shows. A missing case
// or plan record is no error; Null in a column read without default is reported, and a retry
// starts again.
TEST_F(NetzfallTest, FehlgeschlagenesLadenGibtKeinNetz)
{
    struct Fall {
        const char *Name;
        QStringList Vorbereitung;
        qint32 FallID;
        QList<short> Antworten;
        int Meldungen; // calls of the error partner
    };
    const QString zeilen = QStringLiteral(
        "INSERT INTO Objekt (VorAvevID, ObjektID, ClassID) VALUES (1, 1, 1), (1, 2, 4);"
        "INSERT INTO Verschaltung (VorAvevID, ObjektID, InOut, Klemme, L1, L2, L3, PEN) VALUES (1, 1, 'x', 1, 1, 1, 1, 2)");
    const auto mitNull = [&](const char *tabelle, const char *anweisung) {
        QStringList s = OhneNichtNull(QString::fromLatin1(tabelle), datei);
        s << QString::fromLatin1(anweisung);
        return s;
    };
    const Fall faelle[] = {
        {"kein Fall", {}, 2, {}, 0},
        {"kein Projekt", {QStringLiteral("UPDATE VorAvev SET ProjektID = 77")}, 1, {}, 0},
        {"Gewerbebau Null", mitNull("Projekt", "UPDATE Projekt SET Gewerbebau = NULL"), 1, {2}, 1},
        {"RootObjectID Null", {QStringLiteral("UPDATE VorAvev SET RootObjectID = NULL")}, 1, {1}, 1},
        {"ClassID Null", mitNull("Objekt", "UPDATE Objekt SET ClassID = NULL WHERE ObjektID = 2"), 1, {0, 2}, 2},
        {"ObjektID Null", mitNull("Objekt", "UPDATE Objekt SET ObjektID = NULL WHERE ObjektID = 2"), 1, {3}, 1},
        {"L1 Null", mitNull("Verschaltung", "UPDATE Verschaltung SET L1 = NULL"), 1, {0, 0, 0, 0}, 4},
        {"ClassID Text", {QStringLiteral("UPDATE Objekt SET ClassID = 'abc' WHERE ObjektID = 2")}, 1, {2}, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name);
        cnn.Schliessen();
        QFile::remove(datei);
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        const qint32 projekt = NeuesProjekt();
        Sql(MitFall(projekt, zeilen.split(QLatin1Char(';'))));
        ASSERT_TRUE(Lade(1)); // the case itself is sound
        Sql(f.Vorbereitung);
        err.Aufrufe.clear();
        err.Antworten = f.Antworten;
        msg.Anfragen.clear();
        // The plan flag stays the open plan's.
        kxpgrid::SetzeGewerbebau(true);
        EXPECT_FALSE(Lade(f.FallID));
        EXPECT_TRUE(kxpgrid::Gewerbebau());
        kxpgrid::SetzeGewerbebau(false);
        EXPECT_EQ(err.Aufrufe.size(), f.Meldungen);
        for (const auto &a : err.Aufrufe)
            EXPECT_EQ(a.Modul + QLatin1Char('.') + a.Proc, QStringLiteral("ctlNetz.Laden"));
        EXPECT_TRUE(msg.Anfragen.isEmpty());
    }
}

// A number column whose value is no number, not finite or beyond its range ends the load, naming
// table, column and element: the plan is never opened as if the value were 0 or the default. Text
// that reads as a number and blank text (read as Null) are taken.
TEST_F(NetzfallTest, ZahlenspaltenOhneLesbareZahlBeendenDasLaden)
{
    struct Fall {
        const char *Anweisung;
        const char *Meldung; // "" when the case loads
    };
    const QString basis = QStringLiteral(
        "INSERT INTO Objekt (VorAvevID, ObjektID, ClassID, Name) VALUES (1, 1, 1, 'E'), (1, 2, 4, 'HV'), (1, 5, 3, 'Herd'), "
        "(1, 8, 2, NULL);"
        "INSERT INTO Verbraucher (VorAvevID, ObjektID, PNenn) VALUES (1, 5, 2000);"
        "INSERT INTO Leitung (VorAvevID, ObjektID, r) VALUES (1, 8, 0.5)");
    const Fall faelle[] = {
        {"UPDATE VorAvev SET Netz_IkQ = 'viel'", "Tabelle VorAvev, Spalte Netz_IkQ, Netzfall 1: 'viel' ist keine Zahl"},
        {"UPDATE VorAvev SET Un = 'NaN'", "Tabelle VorAvev, Spalte Un, Netzfall 1: 'NaN' ist keine Zahl"},
        {"UPDATE VorAvev SET Netz_SkQ = 1e999", "Tabelle VorAvev, Spalte Netz_SkQ, Netzfall 1: +inf ist keine endliche Zahl"},
        {"UPDATE Leitung SET r = -1e999", "Tabelle Leitung, Spalte r, Element 8: -inf ist keine endliche Zahl"},
        {"UPDATE Leitung SET r = 'inf'", "Tabelle Leitung, Spalte r, Element 8: 'inf' ist keine Zahl"},
        {"UPDATE Verbraucher SET PNenn = '2 kW'",
         "Tabelle Verbraucher, Spalte PNenn, Element 5 (Herd): '2 kW' ist keine Zahl"},
        {"UPDATE Verbraucher SET Anzahl = 3000000000",
         "Tabelle Verbraucher, Spalte Anzahl, Element 5 (Herd): 3000000000 liegt außerhalb des Zahlenbereichs"},
        {"UPDATE Objekt SET SLP_PosNr = -2147483649 WHERE ObjektID = 2",
         "Tabelle Objekt, Spalte SLP_PosNr, Element 2 (HV): -2147483649 liegt außerhalb des Zahlenbereichs"},
        {"UPDATE Objekt SET ClassID = 99 WHERE ObjektID = 5",
         "Tabelle Objekt, Spalte ClassID, Element 5 (Herd): 99 ist keine bekannte Elementklasse"},
        {"UPDATE Verbraucher SET PNenn = '2500,5'", ""},
        {"UPDATE Verbraucher SET PNenn = ' '", ""},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Anweisung);
        cnn.Schliessen();
        QFile::remove(datei);
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        const qint32 projekt = NeuesProjekt();
        Sql(MitFall(projekt, basis.split(QLatin1Char(';')) << QString::fromLatin1(f.Anweisung)));
        err.Aufrufe.clear();
        err.Antworten = {2};
        const auto n = Lade(1);
        if (!*f.Meldung) {
            ASSERT_TRUE(n);
            EXPECT_TRUE(err.Aufrufe.isEmpty());
            continue;
        }
        EXPECT_FALSE(n);
        ASSERT_EQ(err.Aufrufe.size(), 1);
        EXPECT_EQ(err.Aufrufe[0].Modul + QLatin1Char('.') + err.Aufrufe[0].Proc, QStringLiteral("ctlNetz.Laden"));
        EXPECT_EQ(err.Aufrufe[0].Nummer, 13);
        EXPECT_EQ(err.Aufrufe[0].Beschreibung,
                  QStringLiteral("Ungültiger Wert in der Projektdatei: ") + QString::fromUtf8(f.Meldung));
    }
}

// Rows a damaged or hand-edited file can hold: a branch listed as its own device, an element of an
// unknown class, and a root that names an element of another case. Loading ends: the first two give
// no network and are reported once; the third loads the case's elements without a root, says the
// file is damaged, and the walks over that network end at once.
TEST_F(NetzfallTest, SchaedlicheZeilenBeendenDasLaden)
{
    struct Fall {
        const char *Name;
        QStringList Zeilen;
        bool Netz;
    };
    const QString basis = QStringLiteral(
        "INSERT INTO Objekt (VorAvevID, ObjektID, ClassID) VALUES (1, 1, 1), (1, 2, 4), (1, 4, 9), (1, 5, 3);"
        "INSERT INTO Verbindung (VorAvevID, OutObjektID, OutKlemme, InpObjektID) VALUES (1, 1, 1, 2), (1, 2, 1, 4), (1, 4, 1, 5)");
    const Fall faelle[] = {
        {"Zweig als eigenes Geraet",
         {QStringLiteral("INSERT INTO ZweigObjekt (VorAvevID, ZweigID, Position, ObjektID) VALUES (1, 4, 1, 4)")},
         false},
        {"Klasse 99",
         {QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID) VALUES (1, 6, 99)"),
          QStringLiteral("INSERT INTO Verbindung (VorAvevID, OutObjektID, OutKlemme, InpObjektID) VALUES (1, 2, 2, 6)")},
         false},
        {"Wurzel eines anderen Falls",
         {QStringLiteral("INSERT INTO VorAvev (VorAvevID, ProjektID, RootObjectID, Netz_System) "
                         "SELECT 2, ProjektID, 1, 'TN' FROM VorAvev"),
          QStringLiteral("INSERT INTO Objekt (VorAvevID, ObjektID, ClassID) VALUES (2, 7, 1)"),
          QStringLiteral("UPDATE VorAvev SET RootObjectID = 7 WHERE VorAvevID = 1")},
         true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name);
        cnn.Schliessen();
        QFile::remove(datei);
        ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), datei));
        QFile::setPermissions(datei, QFile::permissions(datei) | QFileDevice::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        const qint32 projekt = NeuesProjekt();
        Sql(MitFall(projekt, basis.split(QLatin1Char(';')) + f.Zeilen));
        msg.Anfragen.clear();
        err.Aufrufe.clear();
        err.Antworten = {2, 2, 2, 2};
        auto n = Lade(1);
        ASSERT_EQ(static_cast<bool>(n), f.Netz);
        if (!f.Netz) {
            EXPECT_EQ(err.Aufrufe.size(), 1);
            continue;
        }
        EXPECT_EQ(n->ObjectRoot(), nullptr);
        EXPECT_TRUE(std::any_of(msg.Anfragen.cbegin(), msg.Anfragen.cend(), [](const auto &a) {
            return a.Text.startsWith(QStringLiteral("Datenbankfehler:"));
        }));
        n->RechendatenAufbauen();
        EXPECT_EQ(n->Rechendaten().lngAnzKnoten, 0);
    }
}
