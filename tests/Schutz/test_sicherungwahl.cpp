// A fuse taken from the shipped catalogue for a current: the first design of the kind, then its
// smallest rating not below the current, and the device the fuse dialog leaves for the same design,
// characteristic and rating.
#include "SchutzTestumgebung.h"
#include "SicherungWahl.h"
#include "clsQZSchutz.h"
#include "frmSicherung.h"
#include "testsupport.h"
#include <gtest/gtest.h>

using namespace schutztest;

TEST(SicherungWahl, ErsteBauformDerArtDannKleinsterNennstromNichtUnterDemStromWieImDialog)
{
    kxptest::TempUmgebung env;
    KopiereGelieferteKataloge();
    kxp::SkriptMeldungen msg;
    clsQZSchutz schutz;
    clsQZSchutzkennlinie &k = schutz.Kennlinien();
    ASSERT_TRUE(k.OpenKennlinienDatabase());
    // gL fuses of kind "F", designs by code: D01 up to 16 A, D02 20, 25, 35 A, ..., NH00 ... 32 A.
    // The first design with a rating not below the current, then its smallest such rating.
    const struct {
        double strom;
        const char *bauform;
        double nennstrom;
    } faelle[] = {
        {15.95, "D01", 16},
        {16, "D01", 16},            // exactly on a rating: that rating
        {20.08, "D02", 25},         // 2 x 10 A three-phase at 398,5 V
        {25, "D02", 25},
        {25.000001, "D02", 35},
        {25.01, "D02", 35},         // NH00 32 A is nearer, but D02 comes first by its code
    };
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.strom);
        SicherungWerte w;
        w.intAnzahlPole = 3;
        ASSERT_TRUE(kxpguard::SicherungFuerStrom(k, QStringLiteral("F"), f.strom, QStringLiteral("gL"), w));
        EXPECT_EQ(w.strBauform, QString::fromLatin1(f.bauform));
        EXPECT_EQ(w.strChrakteristik, QStringLiteral("gL"));
        EXPECT_EQ(w.dblNennstrom, f.nennstrom);
        EXPECT_EQ(w.intAnzahlPole, 3); // what the catalogue does not choose stays
        // The dialog opened on the same design, characteristic and rating leaves the same device.
        frmSicherung frm;
        SicherungWerte start;
        start.strBauform = w.strBauform;
        start.strChrakteristik = QStringLiteral("gL");
        start.dblNennstrom = f.nennstrom;
        ASSERT_TRUE(frm.Init(&schutz, &k, QStringLiteral("F"), start));
        SicherungWerte ausDialog;
        ASSERT_TRUE(frm.FetchData(ausDialog));
        EXPECT_GT(w.lngSicherungID, 0);
        EXPECT_EQ(w.lngSicherungID, ausDialog.lngSicherungID);
        // A real catalogue device: it has its time-current band.
        EXPECT_TRUE(k.PunkteLaden(w.lngSicherungID));
    }
    // Above every gL rating of the kind: nothing, the values untouched.
    SicherungWerte w;
    w.strBauform = QStringLiteral("alt");
    EXPECT_FALSE(kxpguard::SicherungFuerStrom(k, QStringLiteral("F"), 1e7, QStringLiteral("gL"), w));
    EXPECT_EQ(w.strBauform, QStringLiteral("alt"));
    EXPECT_EQ(w.lngSicherungID, 0);
    EXPECT_TRUE(msg.Anfragen.isEmpty());
    k.CloseKennlinienDatabase();
}
