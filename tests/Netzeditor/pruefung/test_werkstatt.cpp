// The plant check of a small workshop: every check of the list has a verdict, the office socket
// circuit of 1000 m is flagged by the checks that judge it, and a check that did not run names why.
#include "../support/Werkstatt.h"
#include "KXPCable4.h"
#include "PruefFixture.h"

using namespace prueftest;
using namespace modRQCalc;

namespace {

class WerkstattPruefung : public PruefTest {
protected:
    std::unique_ptr<IKabelmodul> kabel;
    werkstatt::Werkstatt w;

    void SetUp() override
    {
        PruefTest::SetUp();
        kabel = ErzeugeKabelmodul();
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
        kxpgrid::SetzeKabelmodul(kabel.get());
        kxpgrid::SetzeGewerbebau(true);
        kxpgrid::SetzeVDE_neu(true);
        // The selection a new user finds: every check but "Schutzorgane: Leiterzuordnung/Pole".
        InitBerechnung();
        w = werkstatt::Plan(n());
    }
    void TearDown() override
    {
        kxpgrid::SetzeKabelmodul(nullptr);
        kabel.reset();
        PruefTest::TearDown();
    }
    double Spannungsfall(qint32 board, bool &gueltig)
    {
        double zul = 0, du = 0;
        gueltig = false;
        V(board).Get_Spannungsfall(zul, du, gueltig);
        return du;
    }
};

TEST_F(WerkstattPruefung, JedePruefungHatEinUrteilUndDerLangeKreisFaellt)
{
    EXPECT_TRUE(n().Pruefung());
    // The load flow of the check: the 1000 m of 1.5 mm² lose a large part of the voltage.
    const double u = Abs(UVon(el<clsVerbraucher>(w.dose), 1));
    EXPECT_GT(1 - u / n().Ub0(), 0.2) << u;

    // Voltage drop: carried out and failed at the socket circuit's board; the value it failed on
    // (at the B16's 16 A far above 50 %) is kept for the lists and tables, and the user is told.
    EXPECT_TRUE(Geprueft(PruefSpannungsfall));
    EXPECT_FALSE(OK(PruefSpannungsfall));
    // ... and the disconnection check flags the same board: both findings in one status.
    EXPECT_EQ(St(w.doseV), St::SpannungsfallKurzschlussschutz);
    bool gueltig = false;
    EXPECT_GT(Spannungsfall(w.doseV, gueltig), 50);
    EXPECT_TRUE(gueltig);
    EXPECT_EQ(meldungen.Texte().count(QStringLiteral("Spannungsfall > 50%\r\nPrüfen Sie die Parameter des Netzes!")), 1)
        << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    // The other boards hold their sums; all pass the 3 % of the plant but the lighting circuit
    // (1.5 mm², 25 m at the B10's 10 A on top of the office feeder: about 3.8 %).
    for (qint32 v : {w.UVW, w.UVB, w.motorV, w.schweissV, w.lichtV, w.serverV}) {
        const double du = Spannungsfall(v, gueltig);
        EXPECT_TRUE(gueltig) << v;
        EXPECT_LT(du, 4) << v;
        EXPECT_EQ(St(v), v == w.lichtV ? St::Spannungsfall : St::Geprueft) << v << " " << du;
    }
    // Disconnection on a short circuit: the long circuit's fault current cannot trip the B16.
    EXPECT_TRUE(Geprueft(PruefAbschaltbedingung));
    EXPECT_FALSE(OK(PruefAbschaltbedingung));

    // Every check has a verdict: carried out (tick or cross), or not carried out with a reason;
    // the deselected device-pole check says that it was not selected.
    for (short k = 0; k <= Zustand().intPruefungMax; ++k) {
        const auto &e = Zustand().udtPruefung[static_cast<size_t>(k)];
        EXPECT_NE(e.blnGeprueft, !e.strGrund.isEmpty()) << k << " " << e.strGrund.toStdString();
    }
    EXPECT_EQ(Grund(PruefSchutzorganePole), QStringLiteral("nicht gewählt (Prüfungsparameter)"));
    EXPECT_EQ(angezeigt, 1);
}

// A motor-protection switch set to 29 kA instead of 29 A (a unit typed wrongly) breaks the grading:
// the voltage drop is then not judged; the list marks it as not carried out and says why.
TEST_F(WerkstattPruefung, FalscheStaffelungLaesstSpannungsfallNichtStumm)
{
    el<clsMotorschutz>(w.motorschutz).Set_Parameter(QStringLiteral("10A"), 32, 29000, true, 13, 32.0 / 24.0, 50);
    bool gewaehltImDialog = false;
    QString grundImDialog;
    SetzePruefungAnzeigen([&] {
        gewaehltImDialog = Zustand().udtPruefung[PruefSpannungsfall].blnPruefen;
        grundImDialog = Grund(PruefSpannungsfall);
    });
    EXPECT_TRUE(n().Pruefung());
    EXPECT_TRUE(Geprueft(PruefStaffelung));
    EXPECT_FALSE(OK(PruefStaffelung));
    EXPECT_FALSE(Geprueft(PruefSpannungsfall));
    EXPECT_TRUE(gewaehltImDialog);
    EXPECT_EQ(grundImDialog, QStringLiteral("nicht durchgeführt: Staffelung der Schutzorgane fehlerhaft"));
    // The checks that ran still flag the long circuit.
    EXPECT_FALSE(OK(PruefAbschaltbedingung));
}

} // namespace
