// Saving a network case: the rows written, reuse of the case row, and the stored case surviving
// every failure of a save.
#include "ElementFabrik.h"
#include "KXPGrid4Kontext.h"
#include "NetzfallFixture.h"
#include "clsVerteilerplan.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"
#include "clsZweig.h"

#include <functional>
#include <limits>

using namespace netzfalltest;
using kxp::clsNetzfall;

namespace {

// Feed-in, a branch, a board with three outputs, output 2 feeding a second branch with a load (a
// branch feeds a board, so the load hangs at the board at the branch's end).
struct Beispiel {
    clsNetz netz;
    qint32 e, z1, f1, l1, v, z2, f2, l2, v2, last;
    Beispiel()
    {
        auto neu = [&](short k, const char *name) { return netz.AddObject(k, QString::fromUtf8(name), 0, 0, {}); };
        e = neu(KlassenID::Netzeinspeisung, "Einspeisung");
        z1 = neu(KlassenID::Zweig, "Zweig 1");
        f1 = neu(KlassenID::Sicherung, "F1");
        l1 = neu(KlassenID::Leitung, "W1");
        v = neu(KlassenID::Verteilung, "UV");
        z2 = neu(KlassenID::Zweig, "Zweig 2");
        f2 = neu(KlassenID::Leitungsschutzschalter, "F2");
        l2 = neu(KlassenID::Leitung, "W2");
        v2 = neu(KlassenID::Verteilung, "Küche");
        last = neu(KlassenID::Verbraucher, "Herd");
        netz.ObjectRoot(netz.GetObjectByID(e, true));
        dynamic_cast<clsZweig &>(*netz.GetObjectByID(z1, true)).Set_ZweigObjects({f1, l1});
        dynamic_cast<clsZweig &>(*netz.GetObjectByID(z2, true)).Set_ZweigObjects({f2, -1, l2});
        for (int i = 0; i < 3; ++i)
            netz.GetObjectByID(v, true)->AddAbgang_Ende();
        netz.GetObjectByID(v2, true)->AddAbgang_Ende();
        EXPECT_TRUE(netz.Connect(e, z1, 1));
        EXPECT_TRUE(netz.Connect(z1, v, 1));
        EXPECT_TRUE(netz.Connect(v, z2, 2));
        EXPECT_TRUE(netz.Connect(z2, v2, 1));
        EXPECT_TRUE(netz.Connect(v2, last, 1));
    }
};

QList<QVariantList> L(std::initializer_list<QVariantList> z) { return QList<QVariantList>(z); }

} // namespace

TEST_F(NetzfallTest, BeispielSchreibtGenauDieZeilenUndZweitesSpeichernNutztDenFall)
{
    Beispiel b;
    b.netz.VP_Add(QStringLiteral("Küche"), QStringLiteral("V1"), 4);
    const qint32 projekt = NeuesProjekt();
    qint32 fall = 0;
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(b.netz, projekt, &fall));
    ASSERT_GT(fall, 0);
    const QString w = QStringLiteral(" WHERE VorAvevID = %1 ").arg(fall);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT VorAvevID, ProjektID, RootObjectID FROM VorAvev")), L({{fall, projekt, b.e}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID, ClassID, Name FROM Objekt") + w + QStringLiteral("ORDER BY ObjektID")),
              L({{b.e, 1, QStringLiteral("Einspeisung")}, {b.z1, 9, QStringLiteral("Zweig 1")},
                 {b.f1, 7, QStringLiteral("F1")}, {b.l1, 2, QStringLiteral("W1")}, {b.v, 4, QStringLiteral("UV")},
                 {b.z2, 9, QStringLiteral("Zweig 2")}, {b.f2, 10, QStringLiteral("F2")}, {b.l2, 2, QStringLiteral("W2")},
                 {b.v2, 4, QStringLiteral("Küche")}, {b.last, 3, QStringLiteral("Herd")}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT OutObjektID, OutKlemme, InpObjektID, InpKlemme FROM Verbindung") + w +
                     QStringLiteral("ORDER BY OutObjektID")),
              L({{b.e, 1, b.z1, 1}, {b.z1, 1, b.v, 1}, {b.v, 2, b.z2, 1}, {b.z2, 1, b.v2, 1}, {b.v2, 1, b.last, 1}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID, Klemme, InOut FROM Verschaltung") + w +
                     QStringLiteral("ORDER BY ObjektID, Klemme")),
              L({{b.e, 1, QStringLiteral("x")}, {b.z1, 1, QStringLiteral("x")}, {b.v, 1, QStringLiteral("x")},
                 {b.v, 2, QStringLiteral("x")}, {b.v, 3, QStringLiteral("x")}, {b.z2, 1, QStringLiteral("x")},
                 {b.v2, 1, QStringLiteral("x")}, {b.last, 1, QStringLiteral("x")}}));
    // Empty places keep their gap.
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ZweigID, Position, ObjektID FROM ZweigObjekt") + w +
                     QStringLiteral("ORDER BY ZweigID, Position")),
              L({{b.z1, 1, b.f1}, {b.z1, 2, b.l1}, {b.z2, 1, b.f2}, {b.z2, 3, b.l2}}));
    // Board columns only for the board, layout columns only for layout devices.
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID FROM Objekt") + w +
                     QStringLiteral("AND SLP_PosNr IS NOT NULL ORDER BY ObjektID")),
              L({{b.v}, {b.v2}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ObjektID FROM Objekt") + w +
                     QStringLiteral("AND VAP_PLE IS NOT NULL ORDER BY ObjektID")),
              L({{b.f1}, {b.f2}, {b.last}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM Leitung") + w), L({{2}}));
    // A board plan keeps its ID, identifier and name, an empty maker as Null and its module width.
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT PlanID, VorAvevID, BMK, Bezeichnung, Hersteller, PLEBreite FROM Verteilerplan")),
              L({{4, fall, QStringLiteral("V1"), QStringLiteral("Küche"), QVariant(), 18}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM VAPObjekt")), L({{0}}));

    // A second save reuses the case; an element of class 0 and an empty name are stored as such.
    auto ohneArt = ElementFabrik::Erzeuge(KlassenID::Sicherung);
    ohneArt->ID(b.netz.NextID());
    ohneArt->Net(&b.netz);
    ASSERT_EQ(ohneArt->ClassID(), 0);
    ASSERT_GT(b.netz.InsertObject(ohneArt), 0);
    b.netz.GetObjectByID(b.last, true)->Name(QString());
    qint32 zweiter = 0;
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(b.netz, projekt, &zweiter));
    EXPECT_EQ(zweiter, fall);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM VorAvev")), L({{1}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM Objekt")), L({{10}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM Objekt WHERE Name IS NULL")), L({{1}}));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
    EXPECT_TRUE(msg.Anfragen.isEmpty());
}

// A plan with two case rows uses the one with the lowest id; the other stays untouched. The
// energy-measurement module's rows in table Zaehler are not the case's.
TEST_F(NetzfallTest, FallzeileMitKleinsterIdUndFremdeZeilenBleiben)
{
    const qint32 projekt = NeuesProjekt();
    Sql({QStringLiteral("INSERT INTO VorAvev (VorAvevID, ProjektID, Un) VALUES (7, %1, 230)").arg(projekt),
         QStringLiteral("INSERT INTO VorAvev (VorAvevID, ProjektID, Un) VALUES (5, %1, 230)").arg(projekt),
         QStringLiteral("INSERT INTO Zaehler (ZaehlerID, ProjektID) VALUES (3, %1)").arg(projekt)});
    clsNetz netz;
    beispiel::KleinesNetz(netz);
    qint32 fall = 0;
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(netz, projekt, &fall));
    EXPECT_EQ(fall, 5);
    EXPECT_EQ(clsNetzfall::NetzfallID(cnn, projekt), 5);
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT VorAvevID, Un FROM VorAvev ORDER BY VorAvevID")), L({{5, 400.0}, {7, 230.0}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT ZaehlerID FROM Zaehler WHERE ProjektID = %1").arg(projekt)), L({{3}}));
    EXPECT_EQ(clsNetzfall::NetzfallID(cnn, projekt + 1), 0);
}

// Names and identifiers are bound, never part of the statement: quotes and SQL text are data.
TEST_F(NetzfallTest, NamenMitAnfuehrungszeichenSindDaten)
{
    clsNetz netz;
    netz.Create();
    netz.GetObjectByID(2, true)->Name(QStringLiteral("x'); DELETE FROM Projekt; --"));
    netz.GetObjectByID(2, true)->BMK(QStringLiteral("+A0-Q'1"));
    const qint32 projekt = NeuesProjekt();
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(netz, projekt));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT Name, BMK FROM Objekt WHERE ObjektID = 2")),
              L({{QStringLiteral("x'); DELETE FROM Projekt; --"), QStringLiteral("+A0-Q'1")}}));
    EXPECT_EQ(Zeilen(QStringLiteral("SELECT COUNT(*) FROM Projekt")), L({{1}}));
}

// Every failure leaves the stored case as it was and returns False: an element or a plan whose
// own Save fails, a failing statement answered with "leave" or retried until the retries are used
// up, and a closed connection.
TEST_F(NetzfallTest, FehlgeschlagenesSpeichernLaesstDenFallWieErWar)
{
    const qint32 projekt = NeuesProjekt();
    clsNetz alt;
    beispiel::KleinesNetz(alt);
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(alt, projekt));
    const QStringList vorher = Tabelleninhalt(datei);

    struct Fall {
        const char *Name;
        const char *Tabelle; // a trigger refuses new rows of this table; nullptr: the connection is closed
        QList<short> Antworten;
        QStringList Module; // who reported, in order
    };
    const QString c = QStringLiteral("ctlNetz");
    const Fall faelle[] = {
        {"Klemme verweigert", "Klemme", {2}, {QStringLiteral("clsKlemme")}},
        {"Verteilerplan verweigert", "Verteilerplan", {2}, {QStringLiteral("clsVerteilerplan")}},
        {"Verbindung, verlassen", "Verbindung", {2}, {c}},
        {"Objekt, weiter", "Objekt", {1}, {c}},
        {"Verschaltung, wiederholt", "Verschaltung", {0, 0, 0, 0}, {c, c, c, c}},
        {"Fallzeile, beenden", "VorAvev", {3}, {c}},
        {"Verbindung geschlossen", nullptr, {0, 2}, {c, c}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.Name);
        clsNetz neu;
        beispiel::KleinesNetz(neu);
        neu.GetObjectByID(2, true)->Name(QStringLiteral("Neu"));
        neu.VP_Add(QStringLiteral("Keller"), QStringLiteral("V1"), 0);
        if (f.Tabelle)
            Sql({QStringLiteral("CREATE TRIGGER sperre BEFORE INSERT ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                     .arg(QString::fromLatin1(f.Tabelle)),
                 QStringLiteral("CREATE TRIGGER sperre2 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'gesperrt'); END")
                     .arg(QString::fromLatin1(f.Tabelle))});
        else
            cnn.Schliessen();
        err.Aufrufe.clear();
        err.Antworten = f.Antworten;
        EXPECT_FALSE(clsNetzfall(cnn).Speichern(neu, projekt));
        QStringList module;
        for (const auto &a : err.Aufrufe)
            module << a.Modul;
        EXPECT_EQ(module, f.Module);
        if (!f.Tabelle)
            ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
        else
            Sql({QStringLiteral("DROP TRIGGER sperre"), QStringLiteral("DROP TRIGGER sperre2")});
        EXPECT_EQ(Tabelleninhalt(datei), vorher);
        EXPECT_EQ(Zeilen(QStringLiteral("PRAGMA integrity_check")), L({{QStringLiteral("ok")}}));
    }
    // The module's own procedure name reaches the error partner.
    EXPECT_EQ(err.Aufrufe.value(0).Proc, QStringLiteral("Speichern"));
}

// A value the file could not give back as it is (a number that is not finite, a text with a lone
// surrogate) refuses the save, naming table, column and element; the stored case stays as it was.
// A text with a whole surrogate pair comes back unchanged.
TEST_F(NetzfallTest, NichtSpeicherbareWerteWerdenMitElementAbgelehnt)
{
    const qint32 projekt = NeuesProjekt();
    {
        Beispiel alt;
        ASSERT_TRUE(clsNetzfall(cnn).Speichern(alt.netz, projekt));
    }
    const QStringList vorher = Tabelleninhalt(datei);
    const double nan = std::numeric_limits<double>::quiet_NaN(), inf = std::numeric_limits<double>::infinity();
    const auto kurzschluss = [](clsNetz &n, double skq) {
        n.Set_Kurzschluss(QStringLiteral("TN"), QStringLiteral("MS"), skq, 15, 400, 630, 6, 6500, 0, 0.4, 1);
    };
    const QString surrogat = QStringLiteral("a") + QChar(0xD800) + QStringLiteral("bc");
    struct Fall {
        const char *Name;
        std::function<qint32(Beispiel &)> Setze; // gives the element the message names
        const char *Meldung;                     // %1: that element's ID
    };
    const Fall faelle[] = {
        {"Leistung NaN",
         [&](Beispiel &b) {
             dynamic_cast<clsVerbraucher &>(*b.netz.GetObjectByID(b.last, true)).Set_PNenn(nan);
             return b.last;
         },
         "Tabelle Verbraucher, Spalte PNenn, Element %1 (Herd): NaN ist keine endliche Zahl"},
        {"Widerstand unendlich",
         [&](Beispiel &b) {
             dynamic_cast<clsLeitung &>(*b.netz.GetObjectByID(b.l2, true)).Set_Parameter(inf, 0.1, 0.2, 0.3);
             return b.l2;
         },
         "Tabelle Leitung, Spalte r, Element %1: +inf ist keine endliche Zahl"},
        {"SkQ minus unendlich",
         [&](Beispiel &b) {
             kurzschluss(b.netz, -inf);
             return b.e;
         },
         "Tabelle VorAvev, Spalte Netz_SkQ, Element %1 (Einspeisung): -inf ist keine endliche Zahl"},
        {"Un NaN",
         [&](Beispiel &b) {
             b.netz.Un(nan);
             return b.e;
         },
         "Tabelle VorAvev, Spalte Un, Element %1 (Einspeisung): NaN ist keine endliche Zahl"},
        {"Raster des Verteilerplans NaN",
         [&](Beispiel &b) {
             const qint32 plan = b.netz.VP_Add(QStringLiteral("Keller"), QStringLiteral("V1"), 0);
             b.netz.VP_ByID(plan)->VAP_SetRaster(static_cast<float>(nan), 5);
             return plan;
         },
         "Tabelle Verteilerplan, Spalte VAP_RasterX, Verteilerplan %1: NaN ist keine endliche Zahl"},
        {"Name mit einzelnem Surrogat",
         [&](Beispiel &b) {
             b.netz.GetObjectByID(b.v2, true)->Name(surrogat);
             return b.v2;
         },
         "Tabelle Objekt, Spalte Name, Element %1 (a\uFFFDbc): 'a\uFFFDbc' enthält ein ungültiges Zeichen (einzelnes Surrogat)"},
    };
    // Every answer of the error dialog fails the whole save: retry (0) writes the row again, once
    // per answer, until the retries are used up; "next" (1) does not skip the row and go on;
    // "leave" (2) ends. The file is unchanged each time, and each report names the element.
    const QList<short> antworten[] = {{0, 0, 0, 0}, {0, 2}, {1}, {2}};
    for (const Fall &f : faelle) {
        for (const QList<short> &a : antworten) {
            SCOPED_TRACE(testing::Message() << f.Name << ", Antworten " << a.size() << " bis " << a.last());
            Beispiel b;
            const qint32 element = f.Setze(b);
            err.Aufrufe.clear();
            err.Antworten = a;
            EXPECT_FALSE(clsNetzfall(cnn).Speichern(b.netz, projekt));
            ASSERT_EQ(err.Aufrufe.size(), a.size());
            for (const auto &aufruf : err.Aufrufe)
                EXPECT_EQ(aufruf.Beschreibung, QStringLiteral("Wert kann nicht gespeichert werden: ") +
                                                   QString::fromUtf8(f.Meldung).arg(element));
            EXPECT_EQ(Tabelleninhalt(datei), vorher);
        }
    }
    // A character outside the basic plane (a surrogate pair) is stored and read back as it was.
    Beispiel b;
    const QString paar = QStringLiteral("Bad ") + QChar(0xD83D) + QChar(0xDEBF);
    b.netz.GetObjectByID(b.v2, true)->Name(paar);
    qint32 fall = 0;
    ASSERT_TRUE(clsNetzfall(cnn).Speichern(b.netz, projekt, &fall));
    const auto n = Lade(fall);
    ASSERT_TRUE(n);
    EXPECT_EQ(n->GetObjectByID(b.v2, false)->Name(), paar);
}
