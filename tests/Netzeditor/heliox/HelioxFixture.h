#pragma once
// Fixture of the solar-plant import: a fresh data folder, a network (feed-in -> main board 2 with
// one free output) as the current network, the shipped protective-device catalogue, a cable
// component on a copy of the shipped cable catalogue with import rows of its own whose parameter
// dialog is recorded, a small load-type catalogue with the two inverter rows, and export files
// written by the test.
#include "../support/KontextWaechter.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsKabelmodul.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsQZSchutz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsZaehler.h"
#include "clsZweig.h"
#include "modDB.h"
#include "HelioxDatei.h"
#include "modHeliox.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace helioxtest {

// The cable type text of the import rows the fixture adds (3 and 5 cores); a third row's text
// holds a quote, a semicolon and SQL words.
inline QString KabelTyp() { return QStringLiteral("Testkabel PV"); }

// A complete file with all eleven keys (UTF-8).
inline QByteArray Vollstaendig(const char *adern = "3", const char *typ = "3")
{
    return QByteArray("[Allgemein]\r\nProjekt=Neubau\r\nAnlage=Dach S\xC3\xBC" "d\r\n"
                      "[Anzahl]\r\nWechselrichter=4\r\nLeitungen=2\r\n"
                      "[Wechselrichter]\r\nImax=16\r\nTyp=") +
           typ + "\r\n[Leitung]\r\nL\xC3\xA4nge=35,5\r\nQuerschnitt=2.5\r\nAdern=" + adern +
           "\r\nVA_RV=A1\r\nTyp=Testkabel PV\r\n";
}

// A complete file (UTF-8) whose keys have the values the given lines set and, for every other of
// the eleven keys, the value of the smallest plant a file can describe: empty texts, one
// single-phase inverter of 0 A, one cable of 1.5 mm² with one core and no length.
inline QByteArray MitStandardwerten(const QByteArray &teil)
{
    static const struct {
        const char *abschnitt, *name, *standard;
    } alle[] = {{"Allgemein", "Projekt", ""},  {"Allgemein", "Anlage", ""},   {"Anzahl", "Wechselrichter", "1"},
                {"Anzahl", "Leitungen", "1"},   {"Wechselrichter", "Imax", "0"}, {"Wechselrichter", "Typ", "2"},
                {"Leitung", "Länge", "0"},     {"Leitung", "Querschnitt", "1,5"}, {"Leitung", "Adern", "1"},
                {"Leitung", "VA_RV", ""},       {"Leitung", "Typ", ""}};
    QHash<QString, QString> gegeben; // "section/key" in lower case -> value
    QString abschnitt;
    QString text = kxpheliox::HelioxText(teil);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString &z : text.split(QLatin1Char('\n'))) {
        if (z.startsWith(QLatin1Char('['))) {
            abschnitt = z.mid(1, z.indexOf(QLatin1Char(']')) - 1).toLower();
            continue;
        }
        const qsizetype gleich = z.indexOf(QLatin1Char('='));
        const QString schluessel = abschnitt + QLatin1Char('/') + z.left(gleich).toLower();
        if (gleich > 0 && !gegeben.contains(schluessel))
            gegeben.insert(schluessel, z.mid(gleich + 1));
    }
    QString aus, letzter;
    for (const auto &s : alle) {
        const QString a = QString::fromUtf8(s.abschnitt), n = QString::fromUtf8(s.name);
        if (a != letzter)
            aus += QLatin1Char('[') + a + QStringLiteral("]\r\n");
        letzter = a;
        aus += n + QLatin1Char('=') +
               gegeben.value(a.toLower() + QLatin1Char('/') + n.toLower(), QString::fromUtf8(s.standard)) +
               QStringLiteral("\r\n");
    }
    return aus.toUtf8();
}

// The cable component with its real import table and a recorded parameter dialog that gives back
// fixed data for any type (and nothing without one), as the calculation-only mode does.
class KabelAufnahme : public clsKabelmodul {
public:
    struct Aufruf {
        QString bauart, verlegeart;
        double q = 0, l = 0;
        qint32 temp = 0, kreise = 0, anordnung = 0, anzahl = 0;
        qint16 betriebsart = 0, adernBelastet = 0;
        bool calcOnly = false;
    };
    std::vector<Aufruf> aufrufe;

    bool FormularKabelparamauswahl(QString &strBauartID, double &dblQuerschnitt, double &dblL, double &dblRStrich,
                                   double &dblXStrich, double &dblR0Strich, double &dblX0Strich,
                                   QString &strVerlegeArtID, qint32 &lngTempUmgID, qint32 &lngAnzahlStromkreise,
                                   qint32 &lngAnordnungId, double &dblStrom_zul, qint32 &lngAnzahl,
                                   qint16 intBetriebsart, qint16 intAdernBelastet, bool blnCalcOnly) override
    {
        aufrufe.push_back({strBauartID, strVerlegeArtID, dblQuerschnitt, dblL, lngTempUmgID, lngAnzahlStromkreise,
                           lngAnordnungId, lngAnzahl, intBetriebsart, intAdernBelastet, blnCalcOnly});
        if (strBauartID.isEmpty())
            return false;
        // What the component settles on: the next cross-section, its installation method and more.
        dblQuerschnitt = 4;
        dblRStrich = 0.00461;
        dblXStrich = 0.000107;
        dblR0Strich = dblRStrich;
        dblX0Strich = dblXStrich;
        strVerlegeArtID = QStringLiteral("B2");
        lngTempUmgID = 30;
        lngAnzahlStromkreise = 2;
        lngAnordnungId = 7;
        dblStrom_zul = 32 * lngAnzahl;
        return true;
    }
};

// The values of the two load-type rows (row 201 differs in every column).
struct Lasttyp {
    qint32 id;
    double p, q, cos, anlaufstrom, anlaufcos, schutzpegel;
    bool steckdose, anlauf, konst, stern, last, uess;
    const char *anforderung;
};
inline const Lasttyp kTyp200{200, 4600, 10, 0.99, 1.1, 0.95, 2.5, false, true, true, false, true, false, "  PV-E  "};
inline const Lasttyp kTyp201{201, 9900, 20, 0.98, 1.2, 0.9, 4.0, true, false, false, true, false, true, "PV-D"};

class HelioxTest : public ::testing::Test {
protected:
    kxptest::TempUmgebung umgebung;
    kxp::SkriptMeldungen meldungen;
    kxptest::FehlerProtokoll fehler;
    clsNetz netz;
    std::unique_ptr<_clsQZSchutz> schutz;
    std::unique_ptr<KabelAufnahme> kabel;
    kxptest::KontextWaechter waechter{&fehler};

    static constexpr qint32 kHaupt = NetzID::Hauptverteilung;

    void SetUp() override
    {
        kxp::KopiereDatendateien();
        ASSERT_TRUE(netz.Create());
        kxpgrid::SetzeAktuellesNetz(&netz);
        schutz = ErzeugeQZSchutz();
        kxpgrid::SetzeSchutz(schutz.get());
        KabelkatalogAnlegen();
        LasttypenAnlegen({kTyp200, kTyp201});
    }
    void TearDown() override
    {
        kxpgrid::SetzeKabelmodul(nullptr);
        kabel.reset();
        kxpgrid::SetzeSchutz(nullptr);
    }

    QString DatenbankDatei(const char *name) const
    {
        return kxp::GlobalePfade().strDatenbankPfad + QLatin1Char('/') + QString::fromLatin1(name);
    }

    static void Sql(const QString &datei, const QStringList &befehle)
    {
        const QString name = QUuid::createUuid().toString();
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            db.setDatabaseName(datei);
            ASSERT_TRUE(db.open());
            for (const QString &b : befehle) {
                QSqlQuery q(db);
                ASSERT_TRUE(q.exec(b)) << b.toStdString();
            }
            db.close();
        }
        QSqlDatabase::removeDatabase(name);
    }

    // The import table gets rows of its own; the component opens the copy.
    void KabelkatalogAnlegen()
    {
        const QString ordner = umgebung.Datei(QStringLiteral("kabel"));
        ASSERT_TRUE(QDir().mkpath(ordner));
        const QString datei = ordner + QStringLiteral("/RAZevuv.sqlite");
        ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RAZevuv.sqlite"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        Sql(datei, {QStringLiteral("INSERT INTO HELIOX2RAZEVUV (Typ, Adern, Qmin, Qmax, BauartID) VALUES "
                                   "('Testkabel PV', 3, 1.5, 16, 'KAB-3'), ('Testkabel PV', 5, 1.5, 16, 'KAB-5'), "
                                   "('NYM ''PV''; DROP TABLE HELIOX2RAZEVUV; --', 3, 1, 10, 'KAB-Q')")});
        kabel = std::make_unique<KabelAufnahme>();
        ASSERT_TRUE(kabel->OpenDatabase(ordner));
        kxpgrid::SetzeKabelmodul(kabel.get());
    }

    // The load-type catalogue in the data folder with the given rows.
    void LasttypenAnlegen(std::initializer_list<Lasttyp> zeilen)
    {
        const QString datei = DatenbankDatei("Verbraucher.sqlite");
        QFile::remove(datei);
        QStringList sql{QStringLiteral(
            "CREATE TABLE VERBRAUCHERTAB (ID INTEGER PRIMARY KEY, P_Default REAL, Q_Default REAL, "
            "Steckdose_Default INTEGER, Cos_Default REAL, Anlaufstrom_Default REAL, ANLAUFCOS_Default REAL, "
            "ANLAUF_Default INTEGER, ANFORDERUNG_Default TEXT, SCHUTZPEGEL_Default REAL, KONSTLEISTUNG INTEGER, "
            "STERNPUNKT INTEGER, Last INTEGER, uess INTEGER)")};
        for (const Lasttyp &t : zeilen)
            sql << QStringLiteral("INSERT INTO VERBRAUCHERTAB VALUES (%1, %2, %3, %4, %5, %6, %7, %8, '%9', %10, %11, "
                                  "%12, %13, %14)")
                       .arg(t.id)
                       .arg(t.p)
                       .arg(t.q)
                       .arg(int(t.steckdose))
                       .arg(t.cos)
                       .arg(t.anlaufstrom)
                       .arg(t.anlaufcos)
                       .arg(int(t.anlauf))
                       .arg(QString::fromLatin1(t.anforderung))
                       .arg(t.schutzpegel)
                       .arg(int(t.konst))
                       .arg(int(t.stern))
                       .arg(int(t.last))
                       .arg(int(t.uess));
        Sql(datei, sql);
    }

    // The load-type catalogue as shipped: the solar types draw their power as constant power.
    void GelieferteLasttypen()
    {
        const QString datei = DatenbankDatei("Verbraucher.sqlite");
        QFile::remove(datei);
        ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/Verbraucher.sqlite"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    }
    // An export file of the given bytes in the data folder's Daten folder.
    QString Datei(const QByteArray &inhalt, const QString &name = QStringLiteral("anlage.cfg"))
    {
        QDir().mkpath(kxp::GlobalePfade().strDatenPfad);
        const QString pfad = kxp::GlobalePfade().strDatenPfad + QLatin1Char('/') + name;
        QFile f(pfad);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(inhalt);
        return pfad;
    }
    // The elements the import added, by class (the first of each class beyond the two of a new network).
    template <class T>
    T *Neu(short klasse)
    {
        for (const auto &o : netz.colObjects)
            if (o->ID() > kHaupt && o->ClassID() == klasse)
                return dynamic_cast<T *>(o.get());
        return nullptr;
    }

    // Every element with its class, name, plan, feeder, outputs and devices.
    QStringList Abbild()
    {
        QStringList r;
        for (const auto &o : netz.colObjects) {
            qint32 in = -1, klemme = -1;
            o->Get_ConnectionIN(in, klemme);
            std::vector<qint32> aus, ausKlemme, geraete;
            o->Get_ConnectionsOUT(aus, ausKlemme);
            if (o->ClassID() == KlassenID::Zweig)
                o->Get_ZweigObjects(geraete);
            QStringList a, g;
            for (qint32 x : aus)
                a << QString::number(x);
            for (qint32 x : geraete)
                g << QString::number(x);
            r << QStringLiteral("%1 K%2 '%3' plan %4 von %5/%6 aus [%7] geraete [%8]")
                     .arg(o->ID())
                     .arg(o->ClassID())
                     .arg(o->Name())
                     .arg(o->VerteilerplanID())
                     .arg(in)
                     .arg(klemme)
                     .arg(a.join(QLatin1Char(',')), g.join(QLatin1Char(',')));
        }
        return r;
    }
    // Sets the wiring that feeds the main board (the feed-in's).
    void Einspeisung(LeiterFlags l, short pen = 2)
    {
        netz.ObjectRoot()->Set_Verschaltung(pen, l, 1);
    }
};

} // namespace helioxtest
