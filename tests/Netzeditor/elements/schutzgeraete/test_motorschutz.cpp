// Motor protection: trip-class band, short-circuit release, ratings, texts, status, copying.
#include "SchutzFixture.h"

using namespace schutztest;

namespace {
// Class, Imax, Ie, short-circuit release, factor.
void Setze(clsMotorschutz &m, const char *klasse, float imax, float ie, bool kurz = true, double faktor = 12)
{
    m.Set_Parameter(QString::fromUtf8(klasse), imax, ie, kurz, faktor, 1.6, 5);
}
std::pair<double, double> Band(const clsMotorschutz &m, double I)
{
    double a = 0, b = 0;
    m.Get_Ausloesezeiten(I, a, b);
    return {a, b};
}
} // namespace

TEST_F(SchutzTest, MotorschutzNachKonstruktion)
{
    clsMotorschutz m;
    EXPECT_EQ(m.ClassID(), 11);
    EXPECT_EQ(m.BMK_KeyArt(), QStringLiteral("Q"));
    EXPECT_EQ(m.Bezeichnung(), QString());
    EXPECT_EQ(m.Status(), -1);
    EXPECT_DOUBLE_EQ(m.Strom_Kurzschlussausloesung(), -12);
    for (double I : {0.0, 10.0, 1e6})
        EXPECT_EQ(m.Abschaltzeit_max(I), -1);
    EXPECT_EQ(m.Ausloesestrom_max(), -1);
    EXPECT_EQ(m.Ausloesestrom_min(), -1);
    EXPECT_EQ(Band(m, 10), std::make_pair(1e7, 1e7));
    EXPECT_EQ(m.Name(), QStringLiteral("Motorschutzschalter"));
    EXPECT_FLOAT_EQ(m.PLE(), 1);
    double h = 0, w = 0;
    m.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(h, 150);
    EXPECT_DOUBLE_EQ(w, 18);
    EXPECT_NE(dynamic_cast<clsMotorschutz *>(ElementFabrik::Erzeuge(11).get()), nullptr);
}

TEST_F(SchutzTest, MotorschutzBandNachKlasse)
{
    // At 7.2 x Ie, far below the short-circuit release (Imax 100 A, factor 12).
    struct Fall {
        const char *klasse;
        double tmin, tmax;
    };
    const Fall faelle[] = {{"10A", 2.00, 9.99}, {"10", 4.01, 9.99}, {"20", 6.01, 20.01}, {"30", 8.99, 30.00},
                           {"40", 13.50, 40.00}, {"10a", 0.01, 5.01},  {"5", 0.01, 5.01},   {" 20", 0.01, 5.01}};
    for (const Fall &f : faelle) {
        clsMotorschutz m;
        Setze(m, f.klasse, 100, 10);
        const auto [tmin, tmax] = Band(m, 72);
        EXPECT_NEAR(tmin, f.tmin, 0.005) << f.klasse;
        EXPECT_NEAR(tmax, f.tmax, 0.005) << f.klasse;
    }
}

TEST_F(SchutzTest, MotorschutzBandAnDenGrenzenDerKurzschlussausloesung)
{
    clsMotorschutz m;
    Setze(m, "20", 12.5f, 10); // I>> = 150 A
    struct Fall {
        double I, tmin, tmax;
    };
    const Fall faelle[] = {
        {72, 6.0097, 20.0105}, {120, 3.3873, 11.2786}, {120.01, 1e7, 11.2777},
        {130, 1e7, 10.3388},   {180, 1e7, 7.2979},     {180.01, 1e7, 1e7},
        {200, 1e7, 1e7},
    };
    for (const Fall &f : faelle) {
        const auto [tmin, tmax] = Band(m, f.I);
        EXPECT_NEAR(tmin, f.tmin, 0.001 * f.tmin) << f.I;
        EXPECT_NEAR(tmax, f.tmax, 0.001 * f.tmax) << f.I;
    }
    // The release is certain from 1.2 x 150 A = 180 A; below, the thermal band's upper edge
    // counts: 13.5 s / (179 / 10 - 1) x 9.19 = 7.341 s at 179 A.
    EXPECT_DOUBLE_EQ(m.Abschaltzeit_max(180), 0.01);
    EXPECT_NEAR(m.Abschaltzeit_max(179), 7.341, 0.001);
    EXPECT_DOUBLE_EQ(m.Abschaltzeit_max(179), Band(m, 179).second);
    // At or below Ie nothing trips.
    EXPECT_DOUBLE_EQ(m.Abschaltzeit_max(10), -1);
    EXPECT_DOUBLE_EQ(m.Ausloesestrom_max(), 180);
    EXPECT_DOUBLE_EQ(m.Ausloesestrom_min(), 120);

    // Without the release no trip current, the band unchanged; the thermal release alone
    // disconnects, never faster than its band's 5.01 s (13.5 s / 99 x 9.19 = 1.25 s at 1 kA).
    m.blnKurzschlussSchutz = false;
    EXPECT_DOUBLE_EQ(m.Abschaltzeit_max(1000), 5.01);
    EXPECT_NEAR(m.Abschaltzeit_max(130), 10.3388, 0.0001);
    EXPECT_EQ(m.Ausloesestrom_max(), -1);
    EXPECT_EQ(m.Ausloesestrom_min(), -1);
    EXPECT_EQ(Band(m, 130).first, 1e7);
    EXPECT_NEAR(Band(m, 130).second, 10.3388, 0.0001);
}

TEST_F(SchutzTest, MotorschutzUntergrenzenUndNennstrombereich)
{
    clsMotorschutz m;
    Setze(m, "10", 10, 1); // I>> = 120 A
    const auto [tmin, tmax] = Band(m, 50);
    EXPECT_NEAR(tmin, 0.5069, 0.0001);
    EXPECT_DOUBLE_EQ(tmax, 5.01); // the formula gives 1.26 s
    EXPECT_EQ(Band(m, 1000), std::make_pair(1e7, 1e7));
    // Close above Ie the thermal times grow; at or below Ie the release does not trip.
    EXPECT_GT(Band(m, 1.01).first, 1000);
    EXPECT_EQ(Band(m, 1), std::make_pair(1e10, 1e10));
    EXPECT_EQ(Band(m, 1.00000001), std::make_pair(1e10, 1e10)); // equal to Ie in single precision
    EXPECT_EQ(Band(m, 0.5), std::make_pair(1e10, 1e10));
    // A set current of 0 never trips thermally.
    Setze(m, "10", 10, 0);
    EXPECT_EQ(Band(m, 5), std::make_pair(1e10, 1e10));
}

TEST_F(SchutzTest, MotorschutzNennstromTexteStatus)
{
    clsMotorschutz m;
    m.Nennstrom(12.3456);
    EXPECT_FLOAT_EQ(m.sngWert, 12.346f);
    EXPECT_DOUBLE_EQ(m.Nennstrom(), 12.346);
    struct Fall {
        const char *klasse;
        float ie;
        const char *bez, *label;
    };
    const Fall faelle[] = {{"10A", 12.5f, "MSS(10A) 12,5 A", "Kl. 10A\r\n12,5 A"},
                           {"20", 0.63f, "MSS(20) 630,0 mA", "Kl. 20\r\n630,0 mA"},
                           {"10", 1000, "MSS(10) 1,0 kA", "Kl. 10\r\n1,0 kA"},
                           {"  ", 10, "", "Kl.   \r\n10,0 A"}};
    for (const Fall &f : faelle) {
        Setze(m, f.klasse, 20, f.ie);
        EXPECT_EQ(m.Bezeichnung(), QString::fromUtf8(f.bez));
        EXPECT_EQ(m.Beschriftung(), QString::fromUtf8(f.label));
    }
    m.strKlasse.clear();
    m.Status(-3);
    EXPECT_EQ(m.Status(), -1);
    m.strKlasse = QStringLiteral("10");
    EXPECT_EQ(m.Status(), 0);
    m.Status(16);
    EXPECT_EQ(m.Status(), 16);
    m.Name(QStringLiteral(" "));
    EXPECT_EQ(m.Name(), QStringLiteral("Motorschutzschalter"));
}

TEST_F(SchutzTest, MotorschutzParameterUndCopyParam)
{
    clsMotorschutz q;
    EXPECT_TRUE(q.Set_Parameter(QStringLiteral("30"), 25, 18.5f, true, 13, 1.4, 50));
    QString k;
    float mx = 0, ie = 0;
    bool kurz = false;
    double fak = 0, verh = 0, sv = 0;
    EXPECT_TRUE(q.Get_Parameter(k, mx, ie, kurz, fak, verh, sv));
    EXPECT_EQ(k, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(mx, 25);
    EXPECT_FLOAT_EQ(ie, 18.5f);
    EXPECT_TRUE(kurz);
    EXPECT_TRUE(q.KurzschlussSchutz());
    EXPECT_DOUBLE_EQ(fak, 13);
    EXPECT_DOUBLE_EQ(verh, 1.4);
    EXPECT_DOUBLE_EQ(sv, 50);
    q.BMK(QStringLiteral("-Q7"));
    q.Status(4);
    q.PLE(2);
    q.VerteilerplanID(3);
    q.VAPReferenz(4);
    q.Name(QStringLiteral("Pumpe"));

    clsMotorschutz z;
    z.CopyParam(q);
    EXPECT_EQ(z.strKlasse, QStringLiteral("30"));
    EXPECT_FLOAT_EQ(z.sngMax, 25);
    EXPECT_FLOAT_EQ(z.sngWert, 18.5f);
    EXPECT_TRUE(z.blnKurzschlussSchutz);
    EXPECT_DOUBLE_EQ(z.dblKurzschluss, 13);
    EXPECT_DOUBLE_EQ(z.dblEinstellverh, 1.4);
    EXPECT_DOUBLE_EQ(z.dblISchaltverm, 50);
    EXPECT_EQ(z.BMK(), QStringLiteral("-Q7"));
    EXPECT_EQ(z.intStatus, 4);
    EXPECT_EQ(z.VAPReferenz(), 4);
    double h = 0, w = 0;
    z.Get_VAPHoeheBreite(h, w);
    EXPECT_DOUBLE_EQ(w, 36);
    EXPECT_EQ(z.Name(), QStringLiteral("Motorschutzschalter"));
}
