// A NYCWY cable of a plan saved before ("NYCWY 3x" in its row) is named as made once opened: the
// element list and the bill of materials read "NYCWY 3x95/50 mm²" (the concentric conductor of
// the 95 mm² size is 50 mm², DIN VDE 0276-603), not "NYCWY 3x95 mm²".
#include "../support/KontextWaechter.h"
#include "../support/RechenNetz.h"
#include "FensterRegister.h"
#include "IfrmListen.h"
#include "KXPGrid4Kontext.h"
#include "clsLeitung.h"
#include "clsStueckliste.h"
#include "modDB.h"
#include "testsupport.h"

#include <QDialog>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

TEST(RueckleiterBezeichnung, ListeUndStuecklisteNennenDenKonzentrischenLeiter)
{
    kxptest::KontextWaechter w;
    kxpgrid::SetzeStatusAktuell(0);
    kxptest::TempUmgebung umgebung;
    const QString datei = umgebung.Datei(QStringLiteral("Projekt.sqlite"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(KXP_DATA_OUT_DIR "/RuvozoRor.sqlite"), datei));
    QFile::setPermissions(datei, QFile::ReadOwner | QFile::WriteOwner);
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(datei, cnn, false));

    clsNetz netz;
    netz.Create();
    rechennetz::Bauer b(netz);
    const rechennetz::Kabel k{0.01, 0.01, 10, 16, QStringLiteral("NYY-J 4x")};
    const qint32 z = b.Zweig(2, rechennetz::Dreiphasig(2), {KlassenID::Sicherung}, &k);
    b.Verteilung(z);
    std::vector<qint32> ids;
    netz.GetObjectByID(z, false)->Get_ZweigObjects(ids);
    auto &l = dynamic_cast<clsLeitung &>(*netz.GetObjectByID(ids.back(), false));
    qint32 fall = 1;
    ASSERT_TRUE(kxp::SqlAusfuehren(cnn,
                                   QStringLiteral("INSERT INTO Leitung (VorAvevID, ObjektID, r, X, r0, x0, l, Bauart, "
                                                  "Querschnitt, Phasen, Anzahl, Strom_zul) "
                                                  "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                                   {fall, l.ID(), 0.0772, 0.032, 0.0772, 0.032, 400, QStringLiteral("NYCWY 3x"), 95,
                                    1, 1, 1000}));
    ASSERT_TRUE(l.Load(cnn, fall));

    kxpgrid::clsStueckliste stueckliste;
    EXPECT_TRUE(stueckliste.Aufbauen(netz, QStringLiteral("1")));
    QStringList kabel;
    for (int i = 1; i < stueckliste.Zeilen().Anzahl(); ++i)
        if (stueckliste.Zeilen()[i].Spalten[2] == QLatin1String("Leitung"))
            kabel << stueckliste.Zeilen()[i].Spalten[3];
    EXPECT_EQ(kabel, QStringList{QStringLiteral("NYCWY 3x95/50 mm²")});

    auto frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmListen>(nullptr);
    ASSERT_TRUE(frm);
    ASSERT_TRUE(frm->Init(&netz, nullptr));
    QTableWidget *g = frm->grdListe();
    QStringList daten;
    for (int r = 0; r < g->rowCount(); ++r)
        if (g->item(r, 2)->text() == QLatin1String("Leitung"))
            daten << g->item(r, 4)->text();
    ASSERT_EQ(daten.size(), 1);
    EXPECT_TRUE(daten[0].startsWith(QStringLiteral("400,0 m, NYCWY 3x95/50 mm²  R = "))) << daten[0].toStdString();
}
