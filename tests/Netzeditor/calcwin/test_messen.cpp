// The measuring view: values, power, phasors, oscilloscope and hiding instead of closing.
#include "ctlKXPKurve.h"
#include "ctlKXPLblUnitConvert.h"
#include "ctlKXPZeiger.h"
#include "frmMessen.h"
#include "modFPButton.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <complex>
#include <gtest/gtest.h>

namespace {

using kxpgrid::frmMessen;
using C = std::complex<double>;
using W = IfrmMessen::Werte;

C Polar(double r, double grad) { return std::polar(r, grad * M_PI / 180); }

// A board with displaced N and unbalanced currents: element voltages (against earth) and currents.
struct Messung {
    std::array<C, 4> U{C(3, -2), Polar(230, 0), Polar(228, 240), Polar(232, 120)};
    std::array<C, 4> I{C(4, 1), Polar(10, -20), Polar(6, 210), Polar(2, 110)};
    W Ure() const { return {U[0].real(), U[1].real(), U[2].real(), U[3].real()}; }
    W Uim() const { return {U[0].imag(), U[1].imag(), U[2].imag(), U[3].imag()}; }
    W Ire() const { return {I[0].real(), I[1].real(), I[2].real(), I[3].real()}; }
    W Iim() const { return {I[0].imag(), I[1].imag(), I[2].imag(), I[3].imag()}; }
};

class MessenTest : public ::testing::Test {
protected:
    frmMessen f;
    Messung m;
    void SetUp() override
    {
        f.show();
        ASSERT_TRUE(f.Init(m.Ure(), m.Uim(), m.Ire(), m.Iim()));
    }
    void Zelle(int z) { emit f.fpbMonitor()->CellClicked(z); }
};

TEST_F(MessenTest, EffektivwerteGegenNUndLeistungDerAussenleiter)
{
    EXPECT_EQ(f.AnzeigeArt(), frmMessen::Effektivwerte);
    EXPECT_TRUE(f.fraWerte()->isVisible());
    EXPECT_FALSE(f.ctlKurve()->isVisible());
    EXPECT_FALSE(f.ctlZeigerU()->isVisible());
    EXPECT_FALSE(f.optAnzeige(0)->isVisible());
    // L0 shows N's own values; L1..L3 their voltage against N.
    EXPECT_NEAR(f.lblucU(0)->StandardValue(), std::abs(m.U[0]), 1e-9);
    EXPECT_NEAR(f.lblucI(0)->StandardValue(), std::abs(m.I[0]), 1e-9);
    C s;
    for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(f.lblucU(k)->StandardValue(), std::abs(m.U[k] - m.U[0]), 1e-9);
        EXPECT_NEAR(f.lblucI(k)->StandardValue(), std::abs(m.I[k]), 1e-9);
        s += (m.U[k] - m.U[0]) * std::conj(m.I[k]);
    }
    // N's own term is no load power and stays out.
    EXPECT_NEAR(f.lblucP()->StandardValue(), s.real(), 1e-9);
    EXPECT_NEAR(f.lblucQ()->StandardValue(), s.imag(), 1e-9);
    EXPECT_GT(std::abs((m.U[0] * std::conj(m.I[0])).real()), 1.0);
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.lblucU(k)->ForeColor(), kxp::PhasenFarbe(static_cast<short>(k)));
        EXPECT_EQ(f.lblTitelL(k)->text(), QStringLiteral("L%1").arg(k));
    }
    EXPECT_EQ(f.lblucP()->ForeColor(), 0);
    f.grab().save(KXP_AUSGABE("messen_effektivwerte.png"));
}

TEST_F(MessenTest, ZeigerdiagrammJeDiagrammAufSeinenLaengstenZeigerSkaliert)
{
    Zelle(0);
    EXPECT_EQ(f.AnzeigeArt(), frmMessen::Zeigerdiagramm);
    EXPECT_TRUE(f.ctlZeigerU()->isVisible());
    EXPECT_FALSE(f.fraWerte()->isVisible());
    struct Diagramm {
        ctlKXPZeiger *ctl;
        const char *praefix;
        qint16 stil;
        double r;
    };
    const Diagramm ds[2] = {{f.ctlZeigerU(), "U", 0, std::abs(m.U[3] - m.U[0])}, {f.ctlZeigerI(), "I", 2, 10.0}};
    for (const Diagramm &d : ds) {
        ASSERT_EQ(d.ctl->Anzahl(), 4);
        for (int k = 0; k < 4; ++k) {
            const auto &z = d.ctl->ZeigerAt(d.ctl->ZeigerIndex(QString::fromLatin1(d.praefix) + QString::number(k)));
            EXPECT_EQ(z.DrawStyle, d.stil);
            EXPECT_EQ(z.Farbe, kxp::PhasenFarbe(static_cast<short>(k)));
        }
        double laengster = 0;
        for (int i = 0; i < 4; ++i)
            laengster = std::max(laengster, d.ctl->ZeigerAt(i).Laenge);
        EXPECT_NEAR(d.ctl->RDiagramm(), laengster, 1e-9);
    }
    EXPECT_NEAR(f.ctlZeigerU()->RDiagramm(), std::abs(m.U[3] - m.U[0]), 1e-9);
    EXPECT_NEAR(f.ctlZeigerI()->RDiagramm(), 10.0, 1e-9);
    f.grab().save(KXP_AUSGABE("messen_zeiger.png"));
    // A second click on the pressed cell returns to the values.
    Zelle(0);
    EXPECT_EQ(f.AnzeigeArt(), frmMessen::Effektivwerte);
}

TEST_F(MessenTest, OszilloskopMit61PunktenUndUmschaltungDerGroesse)
{
    Zelle(1);
    EXPECT_EQ(f.AnzeigeArt(), frmMessen::Oszilloskop);
    EXPECT_TRUE(f.optAnzeige(0)->isVisible());
    ctlKXPKurve &k = *f.ctlKurve();
    ASSERT_EQ(k.AnzahlKurven(), 4);
    EXPECT_EQ(k.YValuesLabel(), QStringLiteral("U[V]"));
    EXPECT_EQ(k.XValuesLabel(), QStringLiteral("t[ms]"));
    const auto &l1 = k.Kurve(k.FindKurve(QStringLiteral("1")));
    ASSERT_EQ(l1.X.size(), 61u);
    EXPECT_DOUBLE_EQ(l1.X.front(), 0.0);
    EXPECT_NEAR(l1.X.back(), 30.0, 1e-9);
    const double spitze = *std::max_element(l1.Y.begin(), l1.Y.end());
    EXPECT_NEAR(spitze, std::sqrt(2.0) * std::abs(m.U[1] - m.U[0]), 0.01 * std::abs(m.U[1]));
    f.grab().save(KXP_AUSGABE("messen_oszilloskop.png"));

    QTest::mouseClick(f.optAnzeige(1), Qt::LeftButton);
    EXPECT_EQ(f.GroesseArt(), frmMessen::Stroeme);
    EXPECT_EQ(k.YValuesLabel(), QStringLiteral("I[A]")); // redrawn at once
    const auto &i1 = k.Kurve(k.FindKurve(QStringLiteral("1")));
    EXPECT_NEAR(*std::max_element(i1.Y.begin(), i1.Y.end()), std::sqrt(2.0) * 10, 0.2);

    // The values cell hides chart and quantity buttons.
    Zelle(2);
    EXPECT_FALSE(f.ctlKurve()->isVisible());
    EXPECT_FALSE(f.optAnzeige(0)->isVisible());
}

TEST_F(MessenTest, VerbraucherOhneStrom)
{
    const W null{0, 0, 0, 0};
    f.Init(m.Ure(), m.Uim(), null, null);
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(f.lblucI(k)->StandardValue(), 0.0);
    EXPECT_EQ(f.lblucP()->StandardValue(), 0.0);
    EXPECT_EQ(f.lblucQ()->StandardValue(), 0.0);
    Zelle(0);
    EXPECT_EQ(f.ctlZeigerI()->RDiagramm(), 1.0);
    Zelle(1);
    f.GroesseKlick(frmMessen::Stroeme);
    const auto &c = f.ctlKurve()->Kurve(0);
    for (double y : c.Y)
        EXPECT_EQ(y, 0.0);
}

TEST_F(MessenTest, BeendenEscapeUndSchliessenVerbergenNur)
{
    Zelle(1);
    f.Beenden();
    EXPECT_FALSE(f.isVisible());
    f.show();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    f.show();
    EXPECT_FALSE(f.close()); // the close request is turned into hiding
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.AngezeigtFlag());
    // The next opening keeps the chosen display.
    f.show();
    f.Init(m.Ure(), m.Uim(), m.Ire(), m.Iim());
    EXPECT_EQ(f.AnzeigeArt(), frmMessen::Oszilloskop);
    EXPECT_TRUE(f.AngezeigtFlag());
}

} // namespace
