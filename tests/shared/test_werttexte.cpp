#include "Fehler.h"
#include "IElementWerte.h"
#include "modRunden.h"
#include "modStatusTexte.h"
#include "modWertTexte.h"
#include <gtest/gtest.h>

using namespace kxp;

namespace {
// An element with fixed per-conductor results (index 0 = N).
class FakeElement : public IElementWerte {
public:
    std::array<double, 4> P{}, Q{};
    std::array<std::pair<double, double>, 4> U{}, I{};
    bool Get_PQ(short i, double &p, double &q) override
    {
        if (i < 1 || i > 3)
            return false;
        p = P[i];
        q = Q[i];
        return true;
    }
    void Get_U(short i, double &re, double &im) override { re = U[i].first; im = U[i].second; }
    void Get_I(short i, double &re, double &im) override { re = I[i].first; im = I[i].second; }
};

// Ub0 source for one test; removed afterwards.
struct Ub0 {
    explicit Ub0(double v) { SetzeUb0Quelle([v] { return v; }); }
    ~Ub0() { SetzeUb0Quelle({}); }
};
} // namespace

TEST(WertTexte, ConvertUnit)
{
    struct Fall { double wert; const char16_t *praefix; double faktor; };
    const Fall faelle[] = {
        {0, u"", 1},          {999.9995, u"k", 1000}, {-0.002, u"m", 0.001}, {1e-13, u"", 1},
        {999.99, u"", 1},     {1, u"", 1},            {0.9999995, u"", 1},   {2.5e9, u"G", 1e9},
        {-4.2e6, u"M", 1e6},  {3e-6, u"µ", 1e-6},     {7e-9, u"n", 1e-9},    {1e-12, u"p", 1e-12},
    };
    for (const Fall &f : faelle) {
        QString p = QStringLiteral("alt");
        double k = 0;
        ConvertUnit(f.wert, p, k);
        EXPECT_EQ(p, QString::fromUtf16(f.praefix)) << f.wert;
        EXPECT_EQ(k, f.faktor) << f.wert;
    }
}

TEST(WertTexte, LeistungsTexte)
{
    FakeElement e;
    e.P = {0, 0.2, 0.2, 0.1};
    e.Q = {0, 0.2, 0.2, 0.1};
    EXPECT_EQ(WirkleistungText(e), QStringLiteral("500,0 mW"));
    EXPECT_EQ(BlindleistungText(e), QStringLiteral("0,0 var"));
    e.P = {99, 4100, 4100, 4100};
    e.Q = {99, -1000, -1000, -1000};
    EXPECT_EQ(WirkleistungText(e), QStringLiteral("12,3 kW"));
    EXPECT_EQ(BlindleistungText(e), QStringLiteral("-3,0 kvar"));
    e.P = {0, 0, 0, 0};
    e.Q = {0, 0, 0, 0};
    EXPECT_EQ(WirkleistungText(e), QStringLiteral("0,0 W"));
    EXPECT_EQ(BlindleistungText(e), QStringLiteral("0,0 var"));
}

TEST(WertTexte, SpannungStromUndSpannungsfall)
{
    FakeElement e;
    e.U = {{{1.0, 0.0}, {231.9, 0.0}, {1.0, 231.0}, {1.0, 0.0}}};
    e.I = {{{5.0, 0.0}, {3.0, 4.0}, {1250.04, 0.0}, {0.0, -0.05}}};
    EXPECT_EQ(SpannungText(e), QStringLiteral("[230,9 ; 231,0 ; 0,0] V"));
    EXPECT_EQ(StromText(e), QStringLiteral("[5,0 ; 1250,0 ; 0,1] A"));
    {
        Ub0 ub0(240.0);
        EXPECT_EQ(SpannungsfallText(e), QStringLiteral("[3,8 ; 3,8 ; x] %"));
    }
    EXPECT_THROW(SpannungsfallText(e), KxpFehler); // no network
    Ub0 null(0.0);
    EXPECT_THROW(SpannungsfallText(e), KxpFehler);
    IElementWerte stumm; // answers none of the members
    EXPECT_THROW(WirkleistungText(stumm), KxpFehler);
    EXPECT_THROW(StromText(stumm), KxpFehler);
}

TEST(WertTexte, AbschaltzeitUndStromwert)
{
    struct Fall { double t; const char *text; };
    const Fall zeiten[] = {
        {3599.5, "> 1h"}, {3599, "3599s"}, {0.009, "< 0.01s"}, {0, "< 0.01s"}, {-1, ""}, {0.05, "0,05s"},
        {0.4, "0,4s"},    {5, "5s"},       {0.0999, "0,1s"},   {0.085, "0,08s"}, {0.96, "1s"}, {2.5, "2s"},
        {0.01, "0,01s"},  {0.25, "0,2s"},
    };
    for (const Fall &f : zeiten)
        EXPECT_EQ(AbschaltzeitText(f.t), QString::fromUtf8(f.text)) << f.t;
    // Beside the permitted time the check compared it with, a time over it never reads as it or
    // less, one within it never above it. 5 s: 5.3 rounds to "5s" plainly, one decimal tells;
    // 5.04 needs two; 5.0004 is not told by three decimals and reads at the next millisecond over
    // 5 s; 4.96 within reads "5s" (at most the limit). 0.4 s: 0.404 needs three decimals.
    struct MitGrenze { double t, zul; const char *text; };
    const MitGrenze grenzen[] = {
        {5.3, 5, "5,3s"},     {5.04, 5, "5,04s"},   {5.0004, 5, "5,001s"}, {4.96, 5, "5s"},
        {4.9996, 5, "5s"},    {6, 5, "6s"},         {5, 5, "5s"},          {0.404, 0.4, "0,404s"},
        {0.41, 0.4, "0,41s"}, {0.396, 0.4, "0,4s"}, {5.3, -1, "5s"},       {0, 5, "< 0.01s"}, {-1, 5, ""},
    };
    for (const MitGrenze &f : grenzen)
        EXPECT_EQ(AbschaltzeitText(f.t, f.zul), QString::fromUtf8(f.text)) << f.t << " / " << f.zul;
    // The rule itself at fixed decimals, as the TT condition uses it (two decimals, no more):
    // 50.004 over 50 reads 50.01; 49.995 at its own limit 49.995 (within) rounds to 50.00 (halves to
    // even), over the limit, and reads 49.99; a limit off the grid (230.944) is passed by the next
    // step over it; a value far from its limit rounds plainly, halves to even.
    struct Regel { double x, grenze; bool ueber; int d, dMax; double wert; int dNachher; };
    const Regel regeln[] = {
        {50.004, 50, true, 2, 2, 50.01, 2},     {49.995, 49.995, false, 2, 2, 49.99, 2},
        {230.9441, 230.944, true, 2, 2, 230.95, 2}, {5.04, 5, true, 0, 3, 5.04, 2},
        {12.345, 20, false, 2, 2, 12.34, 2},
    };
    for (const Regel &r : regeln) {
        int d = r.d;
        EXPECT_NEAR(WertBeimGrenzwert(r.x, r.grenze, r.ueber, d, r.dMax), r.wert, 1e-9) << r.x;
        EXPECT_EQ(d, r.dNachher) << r.x;
    }
    // The formats' own rounding first: 1.25 within 3 keeps "1,3" at one decimal (halves away from
    // zero); 3.004 over 3 reads 3.004; 3.0004 over 3 rounds up at the last (3.001, 0.0006 from the
    // true value). A load of exactly 18.0 A over a setting shown 18.0 A has no rounding above 18.0
    // that stays within a thousandth of it: no number is made up, it reads 18.0; 18.0003 A reads
    // 18.001.
    struct WieFormat { double x, grenze; bool ueber; int d; double wert; int dNachher; };
    const WieFormat formate[] = {
        {1.25, 3, false, 1, 1.3, 1}, {3.004, 3, true, 1, 3.004, 3}, {3.0004, 3, true, 1, 3.001, 3},
        {2.9996, 3, false, 2, 3.00, 2}, {16.04, 16, true, 1, 16.04, 2}, {18.0, 18.0, true, 1, 18.0, 1},
        {18.0003, 18.0, true, 1, 18.001, 3},
    };
    for (const WieFormat &f : formate) {
        int d = f.d;
        EXPECT_NEAR(WertBeimGrenzwert(f.x, f.grenze, f.ueber, d, 3, true), f.wert, 1e-9) << f.x;
        EXPECT_EQ(d, f.dNachher) << f.x;
    }
    // A computed limit beside a fixed value (a cable's Iz beside the rating that protects it): the
    // limit takes the decimals. Iz 15.996 beside a failing 16 reads 15.996 (two decimals show
    // 16.00, no lower than 16); beside a passing 16 it reads 16.00. Iz 15.6 beside a passing 16.4
    // (the overload check counts both as 16 A) has no rounding at or above 16.4 and reads as it is,
    // 15.60 (never a made-up 16.40); 16.5 beside a passing 16 reads 16.50; 15.9999 beside a failing
    // 16 rounds down at the last, 15.999.
    struct Grenze { double grenze, wert; bool ueber; int d; double text; int dNachher; };
    const Grenze grenzwerte[] = {
        {15.996, 16, true, 2, 15.996, 3}, {15.996, 16, false, 2, 16.0, 2}, {15.6, 16.4, false, 2, 15.6, 2},
        {16.5, 16, false, 2, 16.5, 2},    {15.9999, 16, true, 2, 15.999, 3},
    };
    for (const Grenze &g : grenzwerte) {
        int d = g.d;
        EXPECT_NEAR(GrenzwertBeimWert(g.grenze, g.wert, g.ueber, d, 3, true), g.text, 1e-9) << g.grenze;
        EXPECT_EQ(d, g.dNachher) << g.grenze;
    }
    const std::pair<double, int> stellen[] = {{1.25, 2}, {3, 1}, {0.5, 1}, {1.2345, 3}, {288.675, 3}};
    for (const auto &[x, d] : stellen)
        EXPECT_EQ(StellenFuer(x, 1, 3), d) << x;
    const Fall stroeme[] = {
        {0.05, "0,05 A"}, {1, "1 A"}, {0.1, "0,1 A"}, {0.0123, "0,01 A"}, {0.009, "0,009 A"}, {1234.5, "1235 A"},
        {0, ""}, {-2, ""},
    };
    for (const Fall &f : stroeme)
        EXPECT_EQ(StromWertText(f.t), QString::fromUtf8(f.text)) << f.t;
}

TEST(WertTexte, BmkUndUmwandlungen)
{
    const std::pair<const char *, const char *> bmk[] = {
        {"=V1-F3", "F3"}, {"F3-", "F3-"}, {"-F3", "F3"}, {"+A0-W3", "W3"}, {"   ", "   "}, {"", ""}, {"Q1", "Q1"},
    };
    for (const auto &[ein, aus] : bmk)
        EXPECT_EQ(BMK_Kurz(QString::fromUtf8(ein)), QString::fromUtf8(aus)) << ein;

    const std::pair<QVariant, qint16> ints[] = {
        {QStringLiteral("12"), 12},     {QStringLiteral("a"), 0},       {QStringLiteral("70000"), 0},
        {QStringLiteral(""), 0},        {QStringLiteral("2,5"), 2},     {QStringLiteral("3,5"), 4},
        {QStringLiteral("-32768"), -32768}, {QStringLiteral("32767,5"), 0}, {QVariant(40000.0), 0},
        {QVariant(7.5), 8},             {QVariant(true), -1},           {QVariant(), 0},
    };
    for (const auto &[ein, aus] : ints)
        EXPECT_EQ(StrToInt(ein), aus) << ein.toString().toStdString();

    EXPECT_EQ(StrToDbl(QStringLiteral("12,5")), 12.5);
    EXPECT_EQ(StrToDbl(QStringLiteral(" -0,25 ")), -0.25);
    EXPECT_EQ(StrToDbl(QStringLiteral("abc")), 0.0);
    EXPECT_EQ(StrToDbl(QString()), 0.0);

    struct V { const char *a, *b; bool kleiner; };
    const V versionen[] = {
        {"4.1.0", "4.1.1", true}, {"4.1", "1.0.0", true}, {"4.1.1", "4.1.1", false}, {"4.2.0", "4.1.9", false},
        {"3.9.9", "4.0.0", true}, {"4.1.x", "4.1.0", false}, {"1.0.0", "1.0.0.1", false}, {"1.10.0", "1.9.0", false},
    };
    for (const V &v : versionen)
        EXPECT_EQ(VersionKleiner(QString::fromUtf8(v.a), QString::fromUtf8(v.b)), v.kleiner) << v.a << " " << v.b;

    EXPECT_TRUE(IstNull(1e-21));
    EXPECT_TRUE(IstNull(-1e-21));
    EXPECT_FALSE(IstNull(1e-20));
    EXPECT_TRUE(IstNull(0.0));
}

TEST(WertTexte, FormatOhneTausenderTrenner)
{
    EXPECT_EQ(FormatZahl(3599.5, 1), QStringLiteral("3599,5"));
    EXPECT_EQ(FormatZahl(-1234567.0, 0), QStringLiteral("-1234567"));
}

TEST(StatusTexte, TabelleUndUnbekannt)
{
    const std::pair<short, const char *> faelle[] = {
        {-99, ""},
        {-5, "ok (Verbraucher-Prüfung)"},
        {-4, "Keine Prüfung"},
        {-3, "unbekannt"},
        {-2, "geprüft"},
        {-1, "undefiniert"},
        {0, "Ok"},
        {1, "Leiterzuordnung"},
        {4, "Spannungsfall"},
        {9, "Kurzschlussschutz"},
        {10, "Voravev, Kurzschlussschutz"},
        {13, "Kein HAK/Zähler gefunden"},
        {16, "Nicht selektiv!"},
        {20, "BMK nicht eindeutig"},
        {21, "Kurzschlussschutz TT"},
        {22, "Voravev, Kurzschlussschutz TT"},
        {23, "Kennlinie fehlt, Gerät neu wählen"},
        {24, "Löst in der Abschaltzeit nicht aus, Gerät neu wählen"},
        {25, "Kein Schutzorgan schaltet ab"},
        {26, "Voravev, kein Schutzorgan schaltet ab"},
        {27, "unbekannt"},
        {-6, "unbekannt"},
        {32767, "unbekannt"},
    };
    for (const auto &[code, text] : faelle) {
        EXPECT_EQ(StatusText(code), QString::fromUtf8(text)) << code;
        if (code != 10 && code != 22 && code != 26) {
            EXPECT_EQ(StatusText2Zeilig(code), QString::fromUtf8(text)) << code;
        }
    }
    EXPECT_EQ(StatusText2Zeilig(10), QStringLiteral("Spannungsfall\r\nKurzschlussschutz"));
    EXPECT_EQ(StatusText2Zeilig(22), QStringLiteral("Spannungsfall\r\nKurzschlussschutz TT"));
    EXPECT_EQ(StatusText2Zeilig(26), QStringLiteral("Spannungsfall\r\nKein Schutzorgan schaltet ab"));
}
