// The archive's work on a project file without windows: module record ids, writing and stamping
// plan records, deleting and importing plans.
#include "Fehler.h"
#include "archivfixture.h"
#include "clsVTRQProjekt.h"
#include "modArchiv.h"
#include "modNetzfallTabellen.h"
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include "modVTGlobal.h"
#include <gtest/gtest.h>
#include <tuple>

using namespace archivtest;
using kxparchiv::PlanDaten;

namespace {

// The stamp lies between the two moments around the call (stored to the second).
void ErwarteJetzt(const QVariant &wert, const QDateTime &vorher, const QDateTime &nachher)
{
    const QDateTime t = kxparchiv::ZeitAusFeld(wert);
    ASSERT_TRUE(t.isValid()) << wert.toString().toStdString();
    EXPECT_GE(t, vorher.addMSecs(-vorher.time().msec()));
    EXPECT_LE(t, nachher);
}

} // namespace

TEST(ModulRecordId, SchluesselUndTabellen)
{
    Projektdatei d;
    clsVTRQProjekt archiv;
    const qint32 mitNetz = PlanAnlegen(d.cnn, {});
    const qint32 nc = NetzfallAnlegen(d.cnn, mitNetz);
    NetzfallAnlegen(d.cnn, mitNetz); // a second case of the same plan: the lowest id wins
    const qint32 ohneNetz = PlanAnlegen(d.cnn, {});
    // A module row of the energy measurement in the meter table, found by ProjektID only.
    Ausfuehren(d.cnn, QStringLiteral("INSERT INTO Zaehler (ZaehlerID, ProjektID) VALUES (77, ?)"), {ohneNetz});

    struct Fall {
        const char *modul;
        qint32 projekt;
        qint32 erwartet;
    } faelle[] = {
        {"VORAVEV", mitNetz, nc}, {"VORAVEV", ohneNetz, -1}, {"voravev", mitNetz, -1}, {"", mitNetz, -1},
        {"ZAEHLER", ohneNetz, 77}, {"ZAEHLER", mitNetz, -1}, // meter rows carry no ProjektID
    };
    for (const Fall &f : faelle)
        EXPECT_EQ(archiv.ModulRecordId(QString::fromLatin1(f.modul), f.projekt, d.cnn), f.erwartet) << f.modul;

    // A table the project file lacks is the caller's error.
    EXPECT_THROW(archiv.ModulRecordId(QStringLiteral("SCHUTZ"), mitNetz, d.cnn), kxp::KxpFehler);
    // Unknown keys never touch the database: also fine on a closed connection.
    kxp::DbVerbindung zu;
    EXPECT_EQ(archiv.ModulRecordId(QStringLiteral("voravev"), mitNetz, zu), -1);
    EXPECT_EQ(archiv.ModulRecordId(QString(), mitNetz, zu), -1);
}

TEST(Archiv, InitRichtetDiePfadeEinUndGibtFalse)
{
    // The documents folder of a home folder of our own, so that nothing lands in the real one.
    QTemporaryDir heim;
    const QByteArray altesHeim = qgetenv("HOME");
    qputenv("HOME", heim.path().toUtf8());
    clsVTRQProjekt archiv;
    const bool ergebnis = archiv.Init(QStringLiteral("/opt/kalvex"));
    qputenv("HOME", altesHeim);
    EXPECT_FALSE(ergebnis);
    EXPECT_EQ(kxp::GlobalePfade().strProgrammPfad, QStringLiteral("/opt/kalvex"));
    EXPECT_TRUE(QFileInfo(kxp::GlobalePfade().strDatenOrdner).isDir());
    EXPECT_TRUE(kxp::GlobalePfade().strDatenOrdner.startsWith(heim.path()));
    EXPECT_EQ(clsVTRQProjekt::BenutzerDatei(), kxp::GlobalePfade().strDatenOrdner + QStringLiteral("/KALVEX.INI"));
}

TEST(Archiv, VerbindungSchliessenUndKeineEigene)
{
    Projektdatei d;
    clsVTRQProjekt archiv;
    EXPECT_EQ(archiv.cnnVarotek(), nullptr);
    archiv.CloseDatabase(d.cnn);
    EXPECT_FALSE(d.cnn.IstOffen());
    archiv.CloseDatabase(d.cnn); // already closed: no error
    EXPECT_FALSE(d.cnn.IstOffen());
}

TEST(PlanSchreiben, NeuUndAnOrtStelle)
{
    Projektdatei d;
    Ausfuehren(d.cnn, QStringLiteral("INSERT INTO Deckblatt (DatumErstellung, DatumBearbeitung) "
                                     "VALUES ('2020-01-01', '2020-02-02')"));
    PlanDaten p;
    p.Bezeichnung = QStringLiteral("Halle 3");
    p.Anwender = QStringLiteral("Meier");
    p.Zustand[1] = QStringLiteral("b");
    p.Gewerbebau = false;
    const QDateTime vorher = QDateTime::currentDateTime();
    const qint32 id = kxparchiv::PlanSchreiben(d.cnn, QStringLiteral("VORAVEV"), -1, p);
    const QDateTime nachher = QDateTime::currentDateTime();
    ASSERT_GT(id, 0);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 1);
    const QString zeile = QStringLiteral("SELECT %1 FROM Projekt WHERE ProjektID = ?");
    auto feld = [&](const char *spalte) { return Wert(d.cnn, zeile.arg(QLatin1String(spalte)), {id}); };
    EXPECT_EQ(feld("Erstellt"), feld("ZuletztGespeichert"));
    ErwarteJetzt(feld("Erstellt"), vorher, nachher);
    EXPECT_EQ(feld("Bezeichnung").toString(), QStringLiteral("Halle 3"));
    EXPECT_EQ(feld("Gewerbebau").toInt(), 0);
    EXPECT_EQ(feld("VDE_neu").toInt(), 1);
    EXPECT_EQ(feld("Zustand_1").toString(), QStringLiteral("b"));
    // Empty "Geprüft" is an empty text, every other empty entry Null.
    EXPECT_FALSE(feld("Geprueft").isNull());
    EXPECT_EQ(feld("Geprueft").toString(), QString());
    for (const char *leer : {"Kommentar", "Norm", "Ursprung", "Ersatz", "Zustand_0", "Aenderung_2", "Datum_0", "Name_2"})
        EXPECT_TRUE(feld(leer).isNull()) << leer;
    EXPECT_EQ(Wert(d.cnn, QStringLiteral("SELECT DatumBearbeitung FROM Deckblatt")).toString(),
              QDate::currentDate().toString(Qt::ISODate));

    // In place: Erstellt stays, ModulID is rewritten, the information replaced.
    Ausfuehren(d.cnn, QStringLiteral("UPDATE Projekt SET Erstellt = '2001-01-01T00:00:00', ModulID = 'X'"));
    p.Bezeichnung = QStringLiteral("Halle 4");
    p.VDE_neu = false;
    EXPECT_EQ(kxparchiv::PlanSchreiben(d.cnn, QStringLiteral("VORAVEV"), id, p), id);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 1);
    EXPECT_EQ(feld("Erstellt").toString(), QStringLiteral("2001-01-01T00:00:00"));
    EXPECT_EQ(feld("ModulID").toString(), QStringLiteral("VORAVEV"));
    EXPECT_EQ(feld("Bezeichnung").toString(), QStringLiteral("Halle 4"));
    EXPECT_EQ(feld("VDE_neu").toInt(), 0);
    // A record that has gone is an error, not a new record.
    EXPECT_THROW(kxparchiv::PlanSchreiben(d.cnn, QStringLiteral("VORAVEV"), id + 10, p), kxp::KxpFehler);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 1);
}

TEST(PlanSchreiben, FehlschlagHinterlaesstKeinenSatz)
{
    Projektdatei d;
    Ausfuehren(d.cnn, QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Projekt "
                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    PlanDaten p;
    p.Bezeichnung = QStringLiteral("A");
    try {
        kxparchiv::PlanSchreiben(d.cnn, QStringLiteral("VORAVEV"), -1, p);
        ADD_FAILURE() << "no error";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_TRUE(e.info().Description.contains(QStringLiteral("gesperrt")));
    }
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 0);
}

TEST(Schnellspeichern, StempeltUndGibtGespeichertesZurueck)
{
    struct Fall {
        QVariant vde;
        bool erwartet;
        bool deckblatt;
    } faelle[] = {{1, true, true}, {0, false, false}, {QVariant(), false, true}};
    for (const Fall &f : faelle) {
        Projektdatei d;
        if (f.deckblatt)
            Ausfuehren(d.cnn, QStringLiteral("INSERT INTO Deckblatt (DatumErstellung) VALUES ('2020-01-01')"));
        Plan p;
        p.Bezeichnung = QStringLiteral("Werk");
        p.VDE_neu = f.vde;
        p.Gewerbebau = true;
        const qint32 id = PlanAnlegen(d.cnn, p);
        clsVTRQProjekt archiv;
        bool vde = !f.erwartet, gewerbe = false;
        QString name = QStringLiteral("alt");
        const QDateTime vorher = QDateTime::currentDateTime();
        EXPECT_EQ(archiv.Speichern(QStringLiteral("VORAVEV"), id, vde, name, d.cnn, gewerbe), id);
        const QDateTime nachher = QDateTime::currentDateTime();
        EXPECT_EQ(name, QStringLiteral("Werk"));
        EXPECT_EQ(vde, f.erwartet);
        EXPECT_FALSE(gewerbe); // handed back as passed
        EXPECT_EQ(Wert(d.cnn, QStringLiteral("SELECT Gewerbebau FROM Projekt")).toInt(), 0);
        ErwarteJetzt(Wert(d.cnn, QStringLiteral("SELECT ZuletztGespeichert FROM Projekt")), vorher, nachher);
        if (f.deckblatt)
            ErwarteJetzt(Wert(d.cnn, QStringLiteral("SELECT DatumBearbeitung FROM Deckblatt")), vorher, nachher);
        else
            EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Deckblatt")), 0);
    }
}

TEST(Schnellspeichern, FehlerErreichtDenAufruferUndNichtsIstGespeichert)
{
    Projektdatei d;
    const qint32 id = PlanAnlegen(d.cnn, {});
    Ausfuehren(d.cnn, QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Projekt "
                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    clsVTRQProjekt archiv;
    bool vde = false, gewerbe = false;
    QString name = QStringLiteral("alt");
    EXPECT_THROW(archiv.Speichern(QStringLiteral("VORAVEV"), id, vde, name, d.cnn, gewerbe), kxp::KxpFehler);
    EXPECT_EQ(name, QStringLiteral("alt"));
    EXPECT_EQ(Wert(d.cnn, QStringLiteral("SELECT ZuletztGespeichert FROM Projekt")).toString(),
              QStringLiteral("2024-01-01T10:00:00"));
}

TEST(PlanLoeschen, NetzplanMitAllenTabellen)
{
    for (const bool alteTabellen : {false, true}) {
        Projektdatei d;
        const QStringList alt = {QStringLiteral("FI"), QStringLiteral("HAK"), QStringLiteral("SicherungLS"),
                                 QStringLiteral("SicherungNH")};
        const qint32 plan = PlanAnlegen(d.cnn, {});
        const qint32 nc = NetzfallAnlegen(d.cnn, plan, 3);
        const qint32 nc2 = NetzfallAnlegen(d.cnn, plan, 1);
        const qint32 anderer = PlanAnlegen(d.cnn, {});
        const qint32 ncAnderer = NetzfallAnlegen(d.cnn, anderer, 2);
        Ausfuehren(d.cnn, QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung) VALUES (?, 'Kabel')"), {plan});
        if (alteTabellen)
            for (const QString &t : alt) {
                Ausfuehren(d.cnn, QStringLiteral("CREATE TABLE %1 (VorAvevID INTEGER, ObjektID INTEGER)").arg(t));
                Ausfuehren(d.cnn, QStringLiteral("INSERT INTO %1 VALUES (?, 1), (?, 1)").arg(t), {nc, ncAnderer});
            }
        const int andereVorher = ZeilenDesPlans(d.cnn, anderer, ncAnderer);
        QString fehler;
        ASSERT_TRUE(kxparchiv::PlanLoeschen(d.cnn, QStringLiteral("VORAVEV"), plan, &fehler)) << fehler.toStdString();
        EXPECT_EQ(ZeilenDesPlans(d.cnn, plan, nc), 0);
        EXPECT_EQ(ZeilenDesPlans(d.cnn, plan, nc2), 0);
        EXPECT_EQ(ZeilenDesPlans(d.cnn, anderer, ncAnderer), andereVorher);
        if (alteTabellen)
            for (const QString &t : alt) {
                EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM %1 WHERE VorAvevID = ?").arg(t), {nc}), 0) << t.toStdString();
                EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM %1 WHERE VorAvevID = ?").arg(t), {ncAnderer}), 1);
            }
    }
}

TEST(PlanLoeschen, NachModulschluessel)
{
    Projektdatei d;
    // A network plan without network case, a plan of a module without own table, and an energy
    // measurement plan whose module rows share the meter table with the network's meters.
    const qint32 ohneNetz = PlanAnlegen(d.cnn, {});
    Plan strbel;
    strbel.ModulID = QStringLiteral("STRBEL");
    const qint32 sb = PlanAnlegen(d.cnn, strbel);
    Plan zaehler;
    zaehler.ModulID = QStringLiteral("ZAEHLER");
    const qint32 zp = PlanAnlegen(d.cnn, zaehler);
    const qint32 netz = PlanAnlegen(d.cnn, {});
    const qint32 nc = NetzfallAnlegen(d.cnn, netz);
    Ausfuehren(d.cnn, QStringLiteral("INSERT INTO Zaehler (ZaehlerID, ProjektID) VALUES (5, ?)"), {zp});
    const int meter = Anzahl(d.cnn, QStringLiteral("FROM Zaehler WHERE VorAvevID = ?"), {nc});
    ASSERT_GT(meter, 0);

    struct Fall {
        const char *modul;
        qint32 id;
    } faelle[] = {{"VORAVEV", ohneNetz}, {"STRBEL", sb}, {"ZAEHLER", zp}};
    for (const Fall &f : faelle) {
        QString fehler;
        EXPECT_TRUE(kxparchiv::PlanLoeschen(d.cnn, QString::fromLatin1(f.modul), f.id, &fehler)) << fehler.toStdString();
        EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt WHERE ProjektID = ?"), {f.id}), 0) << f.modul;
    }
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Zaehler WHERE ProjektID = ?"), {zp}), 0);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Zaehler WHERE VorAvevID = ?"), {nc}), meter);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 1);
}

TEST(PlanLoeschen, FehlschlagNimmtNichtsWeg)
{
    Projektdatei d;
    const qint32 plan = PlanAnlegen(d.cnn, {});
    const qint32 nc = NetzfallAnlegen(d.cnn, plan);
    const int vorher = ZeilenDesPlans(d.cnn, plan, nc);
    // A table of the network case that is locked against deleting fails the whole removal.
    Ausfuehren(d.cnn, QStringLiteral("CREATE TRIGGER sperre BEFORE DELETE ON VAPObjekt "
                                     "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    QString fehler;
    EXPECT_FALSE(kxparchiv::PlanLoeschen(d.cnn, QStringLiteral("VORAVEV"), plan, &fehler));
    EXPECT_TRUE(fehler.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(ZeilenDesPlans(d.cnn, plan, nc), vorher);
}

namespace {

struct Importfall {
    Projektdatei ziel;
    QString quellPfad;
    kxp::DbVerbindung quelle;
    qint32 quellPlan = 0, quellNetz = 0;

    Importfall()
    {
        quellPfad = ziel.Kopie(QStringLiteral("Quelle.sqlite"));
        kxp::DbVerbindung schreib;
        EXPECT_TRUE(kxp::OeffneDatei(quellPfad, schreib, false));
        PlanAnlegen(schreib, {}); // ids in the source differ from the target's
        Plan p;
        p.Bezeichnung = QStringLiteral("Büro 'Nord'");
        p.Anwender = QStringLiteral("Schulz");
        p.Kommentar = QStringLiteral("mit \"Zitat\"");
        p.Gewerbebau = false;
        p.VDE_neu = 0;
        quellPlan = PlanAnlegen(schreib, p);
        quellNetz = NetzfallAnlegen(schreib, quellPlan, 3);
        NetzfallAnlegen(schreib, quellPlan, 1); // a second case of the plan: only the lowest is copied
    }
    void QuelleOeffnen() { ASSERT_TRUE(kxp::OeffneDatei(quellPfad, quelle, true)); } // read-only
};

} // namespace

TEST(PlanImport, ZweiImporteGebenUnabhaengigePlaene)
{
    Importfall f;
    f.QuelleOeffnen();
    const auto a = kxparchiv::PlanImportieren(f.ziel.cnn, f.quelle, f.quellPlan, QStringLiteral("VORAVEV"));
    const auto b = kxparchiv::PlanImportieren(f.ziel.cnn, f.quelle, f.quellPlan, QStringLiteral("VORAVEV"));
    ASSERT_TRUE(a.Ok()) << a.Fehler.toStdString();
    ASSERT_TRUE(b.Ok());
    EXPECT_NE(a.NeueProjektID, b.NeueProjektID);
    const QString ncSql = QStringLiteral("SELECT VorAvevID FROM VorAvev WHERE ProjektID = ?");
    const qint32 ncA = Wert(f.ziel.cnn, ncSql, {a.NeueProjektID}).toInt();
    const qint32 ncB = Wert(f.ziel.cnn, ncSql, {b.NeueProjektID}).toInt();
    EXPECT_NE(ncA, ncB);

    // Every table of the case arrives whole, Klemme included, under the new case with equal ids.
    for (const QString &tab : kxp::NetzfallTabellen()) {
        if (tab == QStringLiteral("VorAvev"))
            continue;
        const QString ids = QStringLiteral("SELECT group_concat(ObjektID) FROM (SELECT ObjektID FROM %1 "
                                           "WHERE VorAvevID = ? ORDER BY rowid)").arg(tab);
        const QString texte = QStringLiteral("SELECT count(*) FROM %1 WHERE VorAvevID = ?").arg(tab);
        EXPECT_EQ(Wert(f.ziel.cnn, texte, {ncA}).toInt(), Wert(f.quelle, texte, {f.quellNetz}).toInt())
            << tab.toStdString();
        if (f.ziel.cnn.db().record(tab).contains(QStringLiteral("ObjektID"))) {
            EXPECT_EQ(Wert(f.ziel.cnn, ids, {ncA}), Wert(f.quelle, ids, {f.quellNetz})) << tab.toStdString();
            EXPECT_EQ(Wert(f.ziel.cnn, ids, {ncB}), Wert(f.quelle, ids, {f.quellNetz})) << tab.toStdString();
        }
    }
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT Trafo_Anzahl FROM VorAvev WHERE VorAvevID = ?"), {ncA}).toInt(), 2);
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT Netz_System FROM VorAvev WHERE VorAvevID = ?"), {ncA}).toString(),
              QStringLiteral("TN-C"));
    // Text values with quotes come over unchanged.
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT count(*) FROM Leitung WHERE VorAvevID = ? AND "
                                              "Bauart = 't1 \"''x'"), {ncA}).toInt(),
              Wert(f.quelle, QStringLiteral("SELECT count(*) FROM Leitung WHERE VorAvevID = ? AND "
                                            "Bauart = 't1 \"''x'"), {f.quellNetz}).toInt());
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT count(*) FROM Leitung WHERE VorAvevID = ? AND "
                                              "Bauart = 't1 \"''x'"), {ncA}).toInt(), 1);

    // The plan record keeps its information, not its revision rows.
    const QString sp = QStringLiteral("SELECT Bezeichnung, Anwender, Kommentar, Erstellt, ZuletztGespeichert, "
                                      "Gewerbebau, VDE_neu, Geprueft FROM Projekt WHERE ProjektID = ?");
    const auto ziel = kxp::Recordset::Lies(f.ziel.cnn, sp, {a.NeueProjektID});
    const auto quelle = kxp::Recordset::Lies(f.quelle, sp, {f.quellPlan});
    ASSERT_TRUE(ziel && quelle);
    for (int i = 0; i < quelle->FeldAnzahl(); ++i)
        EXPECT_EQ(ziel->Feld(i), quelle->Feld(i)) << quelle->FeldNamen().at(i).toStdString();
    EXPECT_TRUE(Wert(f.ziel.cnn, QStringLiteral("SELECT Zustand_0 FROM Projekt WHERE ProjektID = ?"),
                     {a.NeueProjektID}).isNull());
}

// The imported plan brings its own free bill-of-materials lines, in the order its list shows them
// (by number, equal numbers in stored order); lines of other plans and of no plan stay behind.
TEST(PlanImport, FreieStuecklistenzeilenKommenMit)
{
    Importfall f;
    {
        kxp::DbVerbindung schreib;
        ASSERT_TRUE(kxp::OeffneDatei(f.quellPfad, schreib, false));
        for (const auto &[plan, bez, nr] : {std::tuple{f.quellPlan, "Kabelkanal", 9}, std::tuple{0, "ohne Plan", 1},
                                           std::tuple{f.quellPlan, "Dübel", 8}, std::tuple{f.quellPlan - 1, "fremd", 2},
                                           std::tuple{f.quellPlan, "Schrauben", 9}})
            Ausfuehren(schreib, QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, Menge, PositionNr) "
                                               "VALUES (?, ?, '2 Stk', ?)"),
                       {plan, QString::fromUtf8(bez), nr});
    }
    f.QuelleOeffnen();
    const auto erg = kxparchiv::PlanImportieren(f.ziel.cnn, f.quelle, f.quellPlan, QStringLiteral("VORAVEV"));
    ASSERT_TRUE(erg.Ok()) << erg.Fehler.toStdString();
    const QString zeilen = QStringLiteral("SELECT group_concat(z, '|') FROM (SELECT Bezeichnung || ':' || Menge || ':' "
                                          "|| PositionNr AS z FROM STUECKLISTE WHERE ProjektID = ? ORDER BY rowid)");
    EXPECT_EQ(Wert(f.ziel.cnn, zeilen, {erg.NeueProjektID}).toString(),
              QStringLiteral("Dübel:2 Stk:8|Kabelkanal:2 Stk:9|Schrauben:2 Stk:9"));
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT count(*) FROM STUECKLISTE")).toInt(), 3);
}

// A target whose write check refuses (it tells the user itself): the import and the delete of a
// plan write nothing and add no description of their own.
TEST(PlanImport, AbgewiesenOhneEigeneMeldung)
{
    Importfall f;
    f.QuelleOeffnen();
    const qint32 plan = PlanAnlegen(f.ziel.cnn, {});
    f.ziel.cnn.SetzeSchreibpruefung([](const QString &) { return false; });
    const auto erg = kxparchiv::PlanImportieren(f.ziel.cnn, f.quelle, f.quellPlan, QStringLiteral("VORAVEV"));
    EXPECT_FALSE(erg.Ok());
    EXPECT_TRUE(erg.Abgewiesen);
    QString fehler = QStringLiteral("vorher");
    EXPECT_FALSE(kxparchiv::PlanLoeschen(f.ziel.cnn, QStringLiteral("VORAVEV"), plan, &fehler));
    EXPECT_TRUE(fehler.isEmpty()) << fehler.toStdString();
    f.ziel.cnn.SetzeSchreibpruefung({});
    EXPECT_EQ(Wert(f.ziel.cnn, QStringLiteral("SELECT count(*) FROM Projekt")).toInt(), 1);
}

TEST(PlanImport, FehlschlagLaesstDasZielWieEsWar)
{
    struct Fall {
        const char *name;
        const char *quellAenderung; // run on the source before opening it
        bool ohneNetzfall;
        const char *tabelle; // the table the message names, "" for another failure
        const char *grund;   // part of the message
    } faelle[] = {
        {"fremde Spalte", "ALTER TABLE Leitung ADD COLUMN \"x\"\")y\" TEXT", false, "Leitung", ""},
        {"ohne Netzfall", "", true, "", "keinen Netzfall"},
        {"fehlende Tabelle", "DROP TABLE Klemme", false, "Klemme", ""},
        // Cases the program could not open again are refused with the reason.
        {"Klasse 99", "UPDATE Objekt SET ClassID = 99 WHERE ClassID = 3", false, "",
         "Tabelle Objekt, Spalte ClassID, Element "},
        {"Objekt-ID zu gross", "UPDATE Objekt SET ObjektID = 3000000000 WHERE ClassID = 3", false, "",
         "Tabelle Objekt, Spalte ObjektID, Element 3000000000 (t1 \"'x): 3000000000 liegt außerhalb des Zahlenbereichs"},
        {"Text als Widerstand", "UPDATE Leitung SET r = 'abc'", false, "", "Spalte r, Element "},
        {"unendliche Leistung", "UPDATE VorAvev SET Netz_SkQ = -1e999", false, "",
         "Spalte Netz_SkQ, Netzfall "},
    };
    for (const Fall &c : faelle) {
        Importfall f;
        {
            kxp::DbVerbindung schreib;
            ASSERT_TRUE(kxp::OeffneDatei(f.quellPfad, schreib, false));
            if (*c.quellAenderung)
                Ausfuehren(schreib, QString::fromUtf8(c.quellAenderung));
            if (c.ohneNetzfall)
                Ausfuehren(schreib, QStringLiteral("DELETE FROM VorAvev"));
        }
        f.QuelleOeffnen();
        const int projekte = Anzahl(f.ziel.cnn, QStringLiteral("FROM Projekt"));
        const int faelleVorher = Anzahl(f.ziel.cnn, QStringLiteral("FROM VorAvev"));
        const auto e = kxparchiv::PlanImportieren(f.ziel.cnn, f.quelle, f.quellPlan, QStringLiteral("VORAVEV"));
        EXPECT_FALSE(e.Ok()) << c.name;
        EXPECT_EQ(e.Tabelle, QString::fromLatin1(c.tabelle)) << c.name;
        EXPECT_FALSE(e.Fehler.isEmpty()) << c.name;
        EXPECT_TRUE(e.Fehler.contains(QString::fromUtf8(c.grund))) << c.name << ": " << e.Fehler.toStdString();
        EXPECT_EQ(Anzahl(f.ziel.cnn, QStringLiteral("FROM Projekt")), projekte) << c.name;
        EXPECT_EQ(Anzahl(f.ziel.cnn, QStringLiteral("FROM VorAvev")), faelleVorher) << c.name;
        for (const QString &tab : kxp::NetzfallTabellen())
            EXPECT_EQ(Anzahl(f.ziel.cnn, QStringLiteral("FROM %1").arg(tab)), 0) << c.name << tab.toStdString();
    }
}

TEST(PlanImport, GleicheDateiAuchUeberVerweis)
{
    Projektdatei d;
    const QString verweis = d.env->Datei(QStringLiteral("Verweis.sqlite"));
    ASSERT_TRUE(QFile::link(d.pfad, verweis));
    const QString anders = d.Kopie(QStringLiteral("Anders.sqlite"));
    struct Fall {
        QString pfad;
        bool gleich;
    } faelle[] = {{d.pfad, true}, {verweis, true}, {d.env->Pfad() + QStringLiteral("/./Haus.sqlite"), true},
                  {anders, false}};
    for (const Fall &f : faelle) {
        kxp::DbVerbindung b;
        ASSERT_TRUE(kxp::OeffneDatei(f.pfad, b, true));
        EXPECT_EQ(kxparchiv::GleicheDatenbank(d.cnn, b), f.gleich) << f.pfad.toStdString();
    }
}
