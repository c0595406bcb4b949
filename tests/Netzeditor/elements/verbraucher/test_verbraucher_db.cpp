// The load's row of table Verbraucher in the project file, and its status text.
#include "VerbraucherFixture.h"
#include "modDB.h"
#include "modStatusTexte.h"
#include "testsupport.h"

#include <QFile>

using namespace verbrauchertest;

namespace {

class VerbraucherDbTest : public VerbraucherTest {
protected:
    kxptest::TempUmgebung umgebung;
    kxp::DbVerbindung cnn;

    void SetUp() override
    {
        VerbraucherTest::SetUp();
        const QString datei = umgebung.Datei(QStringLiteral("Projekt.sqlite"));
        ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR) + QStringLiteral("/RuvozoRor.sqlite"), datei));
        QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
        ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));
    }
    void TearDown() override
    {
        cnn.Schliessen();
        VerbraucherTest::TearDown();
    }
    int Zeilen(qint32 netzID)
    {
        auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Verbraucher WHERE VorAvevID = ?"), {netzID});
        return rs ? rs->RecordCount() : -1;
    }
};

void Fuelle(clsVerbraucher &v)
{
    v.Set_Titel(QStringLiteral("Lüftung Süd"));
    v.Set_VerbraucherID(4711);
    v.Set_SymbolID(52);
    v.Set_Last(true);
    v.Set_Uess(true);
    v.Set_Sternpunkt(true);
    v.Set_KonstLeistung(true);
    v.Set_Steckdose(true);
    v.Set_Cos(0.87);
    v.Set_Wirkungsgrad(93.5);
    v.Set_AnlaufStrom(6.5);
    v.Set_AnlaufCos(-0.25);
    v.Set_Anlauf(true);
    v.Set_An(false);
    v.Set_Anforderung(QStringLiteral("Kombi"));
    v.Set_Schutzpegel(1.75);
    v.Set_PNenn(12345.5);
    v.Set_QNenn(-678.25);
    v.Set_Anzahl(7);
    v.Set_Verteilerplan(false);
}

} // namespace

TEST_F(VerbraucherDbTest, SpeichernUndLadenGleichenAlleFelder)
{
    last->ID(25);
    Fuelle(*last);
    qint32 netzID = 3;
    ASSERT_TRUE(last->Save(cnn, netzID));
    EXPECT_EQ(Zeilen(3), 1);

    clsVerbraucher v;
    v.ID(25);
    ASSERT_TRUE(v.Load(cnn, netzID));
    EXPECT_EQ(v.Get_Titel(), last->Get_Titel());
    EXPECT_EQ(v.Get_VerbraucherID(), 4711);
    EXPECT_EQ(v.Get_SymbolID(), 52);
    EXPECT_TRUE(v.Get_Last());
    EXPECT_TRUE(v.Get_Uess());
    EXPECT_TRUE(v.Get_Sternpunkt());
    EXPECT_TRUE(v.Get_KonstLeistung());
    EXPECT_TRUE(v.Get_Steckdose());
    EXPECT_EQ(v.Get_Cos(), 0.87);
    EXPECT_EQ(v.Get_Wirkungsgrad(), 93.5);
    EXPECT_EQ(v.Get_AnlaufStrom(), 6.5);
    EXPECT_EQ(v.Get_AnlaufCos(), -0.25);
    EXPECT_TRUE(v.Get_Anlauf());
    EXPECT_FALSE(v.Get_An());
    EXPECT_EQ(v.Get_Anforderung(), QStringLiteral("Kombi"));
    EXPECT_EQ(v.Get_Schutzpegel(), 1.75);
    EXPECT_EQ(v.Get_PNenn(), 12345.5);
    EXPECT_EQ(v.Get_QNenn(), -678.25);
    EXPECT_EQ(v.Get_Anzahl(), 7);
    EXPECT_FALSE(v.Get_Verteilerplan());

    // The opposite Booleans come back as well.
    clsVerbraucher w;
    w.ID(26);
    ASSERT_TRUE(w.Save(cnn, netzID));
    clsVerbraucher w2;
    w2.ID(26);
    w2.Set_Last(true);
    w2.Set_An(false);
    w2.Set_Verteilerplan(false);
    ASSERT_TRUE(w2.Load(cnn, netzID));
    EXPECT_FALSE(w2.Get_Last());
    EXPECT_TRUE(w2.Get_An());
    EXPECT_TRUE(w2.Get_Verteilerplan());
    EXPECT_EQ(w2.Get_SymbolID(), -1);
    EXPECT_EQ(w2.Get_Anzahl(), 1);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(VerbraucherDbTest, LeereTexteUndWirkungsgradNull)
{
    last->ID(5);
    qint32 netzID = 1;
    ASSERT_TRUE(last->Save(cnn, netzID));
    auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT Titel, Anforderung, Wirkungsgrad FROM Verbraucher"), {});
    ASSERT_TRUE(rs);
    ASSERT_EQ(rs->RecordCount(), 1);
    EXPECT_EQ(rs->Feld(QStringLiteral("Titel")).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs->Feld(QStringLiteral("Anforderung")).toString(), QStringLiteral(" "));
    EXPECT_EQ(rs->Feld(QStringLiteral("Wirkungsgrad")).toDouble(), 0.0);

    clsVerbraucher v;
    v.ID(5);
    ASSERT_TRUE(v.Load(cnn, netzID));
    EXPECT_EQ(v.Get_Titel(), QStringLiteral(" "));
    EXPECT_EQ(v.Get_Anforderung(), QStringLiteral(" "));
    // Stored 0 still computes with 100 %.
    EXPECT_EQ(v.Get_Wirkungsgrad(), 100);
}

TEST_F(VerbraucherDbTest, NullFelderUndUngeklemmterAnlaufCos)
{
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn,
                                   QStringLiteral("INSERT INTO Verbraucher (VorAvevID, ObjektID, AnlaufCos, an, "
                                                  "typVerteilung) VALUES (?, ?, ?, ?, ?)"),
                                   {2, 8, 1.5, -1, 0}));
    clsVerbraucher v;
    v.ID(8);
    v.Set_Titel(QStringLiteral("alt"));
    v.Set_Cos(0.5);
    qint32 netzID = 2;
    ASSERT_TRUE(v.Load(cnn, netzID));
    EXPECT_EQ(v.Get_AnlaufCos(), 1.5); // no clamping on load
    EXPECT_EQ(v.Get_SymbolID(), 0);
    EXPECT_EQ(v.Get_Anzahl(), 0);
    EXPECT_EQ(v.Get_VerbraucherID(), 0);
    EXPECT_EQ(v.Get_Cos(), 0);
    EXPECT_EQ(v.Get_PNenn(), 0);
    EXPECT_EQ(v.Get_Titel(), QString());
    EXPECT_EQ(v.Get_Anforderung(), QString());
    EXPECT_TRUE(v.Get_An());
    EXPECT_FALSE(v.Get_Verteilerplan());
}

TEST_F(VerbraucherDbTest, OhneZeileBleibtAllesUnveraendert)
{
    last->ID(9);
    Fuelle(*last);
    qint32 netzID = 4;
    ASSERT_TRUE(last->Save(cnn, netzID));
    clsVerbraucher v;
    v.ID(9);
    qint32 andererFall = 5;
    EXPECT_FALSE(v.Load(cnn, andererFall));
    v.ID(10);
    EXPECT_FALSE(v.Load(cnn, netzID));
    EXPECT_EQ(v.Get_SymbolID(), -1);
    EXPECT_EQ(v.Get_Anzahl(), 1);
    EXPECT_TRUE(v.Get_An());
    EXPECT_EQ(v.Get_Titel(), QString());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(VerbraucherDbTest, DatenbankfehlerGehtAnFehlerpartner)
{
    last->ID(3);
    qint32 netzID = 1;
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DROP TABLE Verbraucher")));
    EXPECT_FALSE(last->Save(cnn, netzID));
    EXPECT_FALSE(last->Load(cnn, netzID));
    ASSERT_EQ(err.Aufrufe.size(), 2);
    EXPECT_EQ(err.Aufrufe[0], std::make_pair(QStringLiteral("clsVerbraucher"), QStringLiteral("Save")));
    EXPECT_EQ(err.Aufrufe[1], std::make_pair(QStringLiteral("clsVerbraucher"), QStringLiteral("Load")));
}

TEST_F(VerbraucherDbTest, FehlendeSpalteNachAntwortDesFehlerpartners)
{
    // A project file whose table lacks the column typLast.
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("DROP TABLE Verbraucher")));
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("CREATE TABLE Verbraucher (VorAvevID INTEGER, ObjektID INTEGER, "
                                                       "PNenn REAL, Anzahl INTEGER, an INTEGER, typVerteilung INTEGER)")));
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn, QStringLiteral("INSERT INTO Verbraucher VALUES (1, 4, 800, 2, 0, -1)")));
    qint32 netzID = 1;
    // "Next": the failed columns are skipped, the others are read, the result is True.
    err.antwort = errWeiter;
    clsVerbraucher v;
    v.ID(4);
    v.Set_Last(true);
    EXPECT_TRUE(v.Load(cnn, netzID));
    EXPECT_TRUE(v.Get_Last());
    EXPECT_EQ(v.Get_PNenn(), 800);
    EXPECT_EQ(v.Get_Anzahl(), 2);
    EXPECT_FALSE(v.Get_An());
    // One report per missing column: 16 of the 20 columns read are absent.
    EXPECT_EQ(err.Aufrufe.size(), 16);
    for (const auto &a : err.Aufrufe)
        EXPECT_EQ(a, std::make_pair(QStringLiteral("clsVerbraucher"), QStringLiteral("Load")));
    // "Leave": False at the first failed column; what came before it is read.
    err.antwort = errVerlassen;
    err.Aufrufe.clear();
    clsVerbraucher w;
    w.ID(4);
    EXPECT_FALSE(w.Load(cnn, netzID));
    EXPECT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(w.Get_PNenn(), 0);
}

TEST_F(VerbraucherTest, Fehlerstatus)
{
    last->ID(10);
    ASSERT_EQ(netz->InsertObject(last), 10);
    ASSERT_TRUE(last->ConnectIN(2, 1));
    const QString t4 = kxp::StatusText2Zeilig(4), t16 = kxp::StatusText2Zeilig(16);
    ASSERT_FALSE(t4.isEmpty());
    struct Fall {
        short aktuell, eigener, verteilung;
        QString text;
    };
    const Fall faelle[] = {
        {0, 4, 4, QStringLiteral("nicht geprüft")},
        {1, 4, 0, QStringLiteral("nicht geprüft")},
        {2, 0, 0, QStringLiteral("Ok")},
        {2, -1, -4, QStringLiteral("Ok")},
        {2, 4, 4, t4},
        {2, 4, 16, t4 + QStringLiteral("\r\n") + t16},
        {2, 0, 16, t16},
        {2, 16, 0, t16},
    };
    for (const auto &f : faelle) {
        kxpgrid::SetzeStatusAktuell(f.aktuell);
        last->Status(f.eigener);
        verteilung->Status(f.verteilung);
        EXPECT_EQ(last->Fehlerstatus(), f.text) << f.aktuell << " " << f.eigener << " " << f.verteilung;
    }
    // Unconnected: only the load's own status.
    last->DisconnectIN(2);
    last->Status(0);
    EXPECT_EQ(last->Fehlerstatus(), QStringLiteral("Ok"));
}
