// Layout items: stored text form, class parameters, copying, and the pictures they record.
#include "BildAuswertung.h"
#include "PlanFixture.h"
#include "modVTGlobal.h"

#include <QImage>
#include <QPainter>

using namespace plantest;
using A = kxp::MFBefehl::Art;
using kxp::FarbeRGB;

namespace {
constexpr qint32 kWeiss = FarbeRGB(255, 255, 255);

std::unique_ptr<clsVAPObjekt> Neu(short k) { return clsVAPObjekt::Erzeuge(k); }

// Draws the item at 3 px/mm with a 20 mm margin into a PNG of the test output and returns its picture.
const kxp::clsMFPic &Zeichne(clsVAPObjekt &o, const QString &datei)
{
    constexpr float s = 3, rand = 20;
    float h = 0, b = 0;
    o.Get_HoeheBreite(h, b);
    QImage bild(static_cast<int>((b + 2 * rand) * s), static_cast<int>((h + 2 * rand) * s), QImage::Format_ARGB32);
    bild.fill(Qt::white);
    {
        QPainter p(&bild);
        o.DrawMetafile(p, rand * s, rand * s, b * s, h * s);
    }
    EXPECT_TRUE(bild.save(AusgabeOrdner() + QLatin1Char('/') + datei + QStringLiteral(".png")));
    return *o.Metafile();
}
} // namespace

TEST(VAPObjekt, NewItemsGiveTheirDefaultTextsAndTheTextsReadBackIntoNewItems)
{
    struct Fall {
        short klasse;
        const char *standard;
        const char *geschrieben; // written into a new item and read back unchanged
    } faelle[] = {
        {VAPKlasse::Verteilerfeld, "1#12", "3#24"}, {VAPKlasse::Zaehlerplatz, " ", " "},
        {VAPKlasse::Klemme, "10#N#H", "4#PE#V"},    {VAPKlasse::Kabelkanal, "H", "V"},
        {VAPKlasse::Allgemein, "0#1#-1", "1#2,5#17"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.klasse);
        auto o = Neu(f.klasse);
        ASSERT_TRUE(o);
        EXPECT_EQ(o->ClassID(), f.klasse);
        EXPECT_EQ(o->ID(), -1);
        EXPECT_EQ(o->NO(), -1);
        EXPECT_EQ(o->VerteilerplanID(), -1);
        EXPECT_EQ(o->Zusatzinfo(), QString::fromUtf8(f.standard));
        auto zweites = Neu(f.klasse);
        zweites->Zusatzinfo(QString::fromUtf8(f.geschrieben));
        auto drittes = Neu(f.klasse);
        drittes->Zusatzinfo(zweites->Zusatzinfo());
        EXPECT_EQ(drittes->Zusatzinfo(), QString::fromUtf8(f.geschrieben));
    }
    EXPECT_EQ(Neu(1006), nullptr);
    const QString namen[] = {QStringLiteral("Verteilerfeld"), QStringLiteral("Zählerplatz"), QStringLiteral("Klemmblock"),
                             QStringLiteral("Kabelkanal"), QStringLiteral("Allgemeines Element")};
    for (short k = 1001; k <= 1005; ++k)
        EXPECT_EQ(Neu(k)->Classname(), namen[k - 1001]);
}

TEST(VAPObjekt, TextsWithTooFewPartsChangeNothingAndExtraPartsAreIgnored)
{
    struct Fall {
        short klasse;
        const char *text;
        const char *danach;
    } faelle[] = {
        {VAPKlasse::Klemme, "5", "10#N#H"},          {VAPKlasse::Klemme, "5#PE", "10#N#H"},
        {VAPKlasse::Allgemein, "5#PE", "0#1#-1"},    {VAPKlasse::Verteilerfeld, "7", "1#12"},
        {VAPKlasse::Kabelkanal, "", "H"},            {VAPKlasse::Kabelkanal, "V#x", "V"},
        {VAPKlasse::Klemme, "6#PE#V#frei", "6#PE#V"}, {VAPKlasse::Zaehlerplatz, "9#9", " "},
        {VAPKlasse::Allgemein, "2#3#4", "0#3#4"}, // only exactly "1" means modular
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        auto o = Neu(f.klasse);
        o->Zusatzinfo(QString::fromUtf8(f.text));
        EXPECT_EQ(o->Zusatzinfo(), QString::fromUtf8(f.danach));
    }
    // A number part that is no number is a conversion error for the caller.
    auto k = Neu(VAPKlasse::Klemme);
    try {
        k->Zusatzinfo(QStringLiteral("x#N#H"));
        ADD_FAILURE() << "keine Ausnahme";
    } catch (const kxp::KxpFehler &e) {
        EXPECT_EQ(e.number(), kxp::errTypUnvertraeglich);
    }
}

TEST(VAPObjekt, GeneralComponentReadsEitherDecimalSeparatorAndKeepsItsSize)
{
    for (const char *text : {"1#2,5#17", "1#2.5#17"}) {
        SCOPED_TRACE(text);
        clsVAPAllgemein a;
        a.Set_HoeheBreite(40, 60);
        a.Zusatzinfo(QString::fromUtf8(text));
        EXPECT_TRUE(a.Reiheneinbau());
        EXPECT_FLOAT_EQ(a.PLE(), 2.5f);
        EXPECT_EQ(a.VAPReferenz(), 17);
        float h = 0, b = 0;
        a.Get_HoeheBreite(h, b);
        EXPECT_EQ(h, 40);
        EXPECT_EQ(b, 60);
        // Written with the running system's separator (German in the tests).
        EXPECT_EQ(a.Zusatzinfo(), QStringLiteral("1#2,5#17"));
    }
}

TEST(VAPObjekt, SetParamAndCopyParam)
{
    clsVAPAllgemein a;
    a.Set_Param(false, 3);
    float h = 0, b = 0;
    a.Get_HoeheBreite(h, b);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(b, 30);
    a.Set_Param(true, 3);
    a.Get_HoeheBreite(h, b);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(b, 54);

    // A copy of a modular component takes the modular size whatever size was copied.
    a.Set_HoeheBreite(10, 10);
    a.Name(QStringLiteral("Q1"));
    a.Set_Position(5, 6);
    a.Set_Artikel(QStringLiteral("ABB"), QStringLiteral("S201"));
    a.VAPReferenz(4);
    clsVAPAllgemein c;
    c.ID(9);
    c.NO(2);
    c.VerteilerplanID(3);
    c.CopyParam(a);
    c.Get_HoeheBreite(h, b);
    EXPECT_EQ(h, 150);
    EXPECT_EQ(b, 54);
    float x = 0, y = 0;
    c.Get_Position(x, y);
    EXPECT_EQ(QPointF(x, y), QPointF(5, 6));
    EXPECT_EQ(c.Name(), QStringLiteral("Q1"));
    EXPECT_EQ(c.Hersteller(), QStringLiteral("ABB"));
    EXPECT_EQ(c.Artikeltyp(), QStringLiteral("S201"));
    EXPECT_EQ(c.Zusatzinfo(), QStringLiteral("1#3#4"));
    EXPECT_EQ(c.ID(), 9);
    EXPECT_EQ(c.NO(), 2);
    EXPECT_EQ(c.VerteilerplanID(), 3);

    clsVAPKlemme k1, k2;
    k1.Set_Param(4, QStringLiteral("PE"), QStringLiteral("V"));
    k2.CopyParam(k1);
    EXPECT_EQ(k2.Zusatzinfo(), QStringLiteral("4#PE#V"));
    clsVAPVerteilerfeld f1, f2;
    f1.Set_Param(0, 8);
    f2.CopyParam(f1);
    EXPECT_EQ(f2.Zusatzinfo(), QStringLiteral("0#8"));
    EXPECT_THROW(k2.CopyParam(f1), kxp::KxpFehler);

    // A field with no stored rows counts one row of full height but keeps the stored 0.
    f2.Set_HoeheBreite(300, 250);
    EXPECT_EQ(f2.AnzahlReihen(), 1);
    EXPECT_EQ(f2.HoeheReihe(), 300);
    qint32 r = -1, ple = -1;
    f2.Get_Param(r, ple);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(ple, 8);
}

TEST(VAPBild, TerminalBlocksDrawOneSquareAndCirclePerTerminal)
{
    struct Fall {
        const char *datei, *typ, *ausrichtung;
        float h, b;
        qint32 anzahl;
        qint32 farbe;
    } faelle[] = {
        {"klemme_n_waagerecht", "N", "H", 10, 100, 10, FarbeRGB(100, 200, 250)},
        {"klemme_pe_waagerecht", "PE", "H", 10, 100, 10, FarbeRGB(220, 220, 25)},
        {"klemme_n_senkrecht", "N", "V", 100, 10, 10, FarbeRGB(100, 200, 250)},
        {"klemme_pe_senkrecht", "PE", "V", 100, 10, 10, FarbeRGB(220, 220, 25)},
        {"klemme_leer", "N", "H", 10, 100, 0, 0},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        clsVAPKlemme k;
        k.Name(QStringLiteral("X1"));
        k.Set_HoeheBreite(f.h, f.b);
        k.Set_Param(f.anzahl, QString::fromUtf8(f.typ), QString::fromUtf8(f.ausrichtung));
        const auto formen = Formen(Zeichne(k, QString::fromUtf8(f.datei)));
        const auto rechtecke = NurArt(formen, A::Rechteck);
        const auto kreise = NurArt(formen, A::Ellipse);
        ASSERT_EQ(rechtecke.size(), static_cast<size_t>(f.anzahl + 1));
        ASSERT_EQ(kreise.size(), static_cast<size_t>(f.anzahl));
        // The white frame first, 0.8 mm in the status colour.
        EXPECT_EQ(rechtecke[0].BoxMM(), QRectF(0, 0, f.b, f.h));
        EXPECT_EQ(rechtecke[0].pinselFarbe, kWeiss);
        EXPECT_EQ(rechtecke[0].stiftBreite, 80);
        EXPECT_EQ(rechtecke[0].stiftFarbe, 0);
        const bool waagerecht = f.b > f.h;
        for (qint32 i = 0; i < f.anzahl; ++i) {
            const QRectF erw = waagerecht ? QRectF(i * 10, 0, 10, 10) : QRectF(0, i * 10, 10, 10);
            EXPECT_EQ(rechtecke[i + 1].BoxMM(), erw) << i;
            EXPECT_EQ(rechtecke[i + 1].pinselFarbe, f.farbe);
            EXPECT_EQ(kreise[i].pinselFarbe, kWeiss);
            EXPECT_DOUBLE_EQ(kreise[i].Radius(), 4);
            EXPECT_EQ(kreise[i].BoxMM().center(), erw.center());
        }
        const auto texte = NurArt(formen, A::Text);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0].vertikal, !waagerecht);
        // Above a horizontal block, right of a vertical one.
        EXPECT_EQ(texte[0].BoxMM(), waagerecht ? QRectF(0, -10, f.b, 10) : QRectF(f.b, 0, 10, f.h));
    }
}

TEST(VAPBild, OutlinesFollowTheCheckStatus)
{
    struct Fall {
        short status;
        qint32 farbe;
    } faelle[] = {{100, kxp::FarbeRot()}, {0, 0}, {-1, kxp::FarbeGrau()}, {-2, 0}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.status);
        clsVAPZaehlerplatz z;
        z.Name(QStringLiteral("Zählerplatz 1"));
        z.VAP_Status(f.status);
        const auto formen = Formen(Zeichne(z, QStringLiteral("zaehlerplatz_status_%1").arg(f.status)));
        const auto rahmen = NurArt(formen, A::Rechteck);
        ASSERT_EQ(rahmen.size(), 1u);
        EXPECT_EQ(rahmen[0].stiftFarbe, f.farbe);
        EXPECT_EQ(rahmen[0].stiftBreite, 100);
        EXPECT_EQ(rahmen[0].pinselModus, 5);
        EXPECT_EQ(rahmen[0].BoxMM(), QRectF(0, 0, 250, 450));
        const auto loecher = NurArt(formen, A::Ellipse);
        ASSERT_EQ(loecher.size(), 4u);
        for (const Form &l : loecher) {
            EXPECT_DOUBLE_EQ(l.Radius(), 3);
            EXPECT_EQ(l.pinselModus, 5);
        }
        EXPECT_EQ(loecher[3].BoxMM().center(), QPointF(245, 445));
        const auto texte = NurArt(formen, A::Text);
        ASSERT_EQ(texte.size(), 2u);
        EXPECT_TRUE(texte[0].vertikal);
        EXPECT_EQ(texte[0].text, QStringLiteral("Zählerplatz 1"));
        EXPECT_EQ(texte[0].textFarbe, 0);
        EXPECT_EQ(texte[1].text, QStringLiteral("ZP"));
        EXPECT_EQ(texte[1].textFarbe, FarbeRGB(180, 180, 180));
        EXPECT_TRUE(texte[1].fett);
        EXPECT_EQ(texte[1].BoxMM(), QRectF(20, 210, 210, 30));
    }
    // Every class draws its outline in the status colour.
    for (short k = 1001; k <= 1005; ++k) {
        auto o = Neu(k);
        o->VAP_Status(1);
        o->Metafile_Erzeugen();
        const auto formen = Formen(*o->Metafile());
        EXPECT_TRUE(std::any_of(formen.begin(), formen.end(),
                                [](const Form &f) { return f.art != A::Text && f.stiftFarbe == kxp::FarbeRot(); }))
            << k;
    }
}

TEST(VAPBild, CableDuctsCarryTheirNameInsideOrBesideByTheirSize)
{
    struct Fall {
        const char *datei, *ausrichtung;
        float h, b;
        QRectF box;
        bool vertikal;
    } faelle[] = {
        {"kanal_waagerecht_10", "H", 10, 200, QRectF(0, -10, 200, 10), false},
        {"kanal_waagerecht_11", "H", 11, 200, QRectF(0, 0.5, 200, 10), false},
        {"kanal_senkrecht_10", "V", 200, 10, QRectF(10, 0, 10, 200), true},
        {"kanal_senkrecht_40", "V", 200, 40, QRectF(0, 0, 40, 200), true},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.datei);
        clsVAPKabelkanal k;
        k.Name(QStringLiteral("Kanal"));
        k.Set_HoeheBreite(f.h, f.b);
        k.Set_Param(QString::fromUtf8(f.ausrichtung));
        const auto formen = Formen(Zeichne(k, QString::fromUtf8(f.datei)));
        const auto koerper = NurArt(formen, A::Rechteck);
        ASSERT_EQ(koerper.size(), 1u);
        EXPECT_EQ(koerper[0].pinselFarbe, FarbeRGB(200, 200, 200));
        EXPECT_EQ(koerper[0].stiftFarbe, FarbeRGB(200, 200, 200));
        const auto linien = NurArt(formen, A::Linie);
        ASSERT_EQ(linien.size(), 2u);
        for (const Form &l : linien) {
            EXPECT_EQ(l.stiftStil, 1);
            EXPECT_EQ(l.stiftBreite, 70);
            // The long sides only.
            EXPECT_EQ(f.vertikal ? l.punkte[0].x() == l.punkte[1].x() : l.punkte[0].y() == l.punkte[1].y(), true);
        }
        const auto texte = NurArt(formen, A::Text);
        ASSERT_EQ(texte.size(), 1u);
        EXPECT_EQ(texte[0].BoxMM(), f.box);
        EXPECT_EQ(texte[0].vertikal, f.vertikal);
    }
}

TEST(VAPBild, GeneralComponentsShowTheirBandAndTexts)
{
    {
        clsVAPAllgemein a;
        a.Name(QStringLiteral("Steuerung"));
        const auto formen = Formen(Zeichne(a, QStringLiteral("allgemein_frei")));
        const auto r = NurArt(formen, A::Rechteck);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].BoxMM(), QRectF(2, 2, 26, 26));
        EXPECT_EQ(r[0].pinselFarbe, FarbeRGB(200, 200, 200));
        // Four open corners of the sides: three lines each at top and bottom.
        EXPECT_EQ(NurArt(formen, A::Linie).size(), 6u);
        const auto t = NurArt(formen, A::Text);
        ASSERT_EQ(t.size(), 1u);
        EXPECT_EQ(t[0].BoxMM(), QRectF(0, -1, 30, 6));
        EXPECT_TRUE(t[0].fett);
    }
    {
        clsVAPAllgemein a;
        a.Name(QStringLiteral("FI"));
        a.Set_Artikel(QStringLiteral("ABB"), QStringLiteral("F202"));
        a.Set_Param(true, 2);
        const auto formen = Formen(Zeichne(a, QStringLiteral("allgemein_reiheneinbau")));
        const auto r = NurArt(formen, A::Rechteck);
        ASSERT_EQ(r.size(), 2u);
        EXPECT_EQ(r[0].BoxMM(), QRectF(0, 45, 36, 60));
        EXPECT_EQ(r[0].pinselFarbe, FarbeRGB(170, 170, 170));
        EXPECT_EQ(r[1].BoxMM(), QRectF(3, 48, 30, 54));
        EXPECT_EQ(r[1].pinselFarbe, kWeiss);
        const auto t = NurArt(formen, A::Text);
        ASSERT_EQ(t.size(), 2u);
        EXPECT_EQ(t[0].text, QStringLiteral("FI"));
        EXPECT_EQ(t[0].BoxMM(), QRectF(0, 25, 36, 6));
        EXPECT_EQ(t[1].text, QStringLiteral("F202"));
        EXPECT_EQ(t[1].BoxMM(), QRectF(0, 32, 36, 6));
    }
}

TEST(VAPBild, FieldDrawsFrameStripsAndOneRailGridPerRow)
{
    clsVAPVerteilerfeld f;
    f.Name(QStringLiteral("Feld 1"));
    f.Set_HoeheBreite(300, 250);
    f.Set_Param(2, 12);
    Zeichne(f, QStringLiteral("verteilerfeld_zwei_reihen"));
    f.Metafile_Erzeugen();
    ASSERT_TRUE(f.Metafile()->SpeicherePNG(AusgabeOrdner() + QStringLiteral("/verteilerfeld_bild.png"), 750, 900));

    f.Rahmen_Erzeugen(true, false);
    auto formen = Formen(*f.Metafile());
    EXPECT_EQ(f.Metafile()->Rahmen(), QRect(0, 0, 25000, 3000));
    EXPECT_EQ(NurArt(formen, A::Linie).size(), 3u);
    EXPECT_EQ(NurArt(formen, A::Ellipse).size(), 2u);
    EXPECT_TRUE(NurArt(formen, A::Text).empty());
    f.Rahmen_Erzeugen(false, true);
    formen = Formen(*f.Metafile());
    const auto kreise = NurArt(formen, A::Ellipse);
    ASSERT_EQ(kreise.size(), 2u);
    EXPECT_EQ(kreise[1].BoxMM().center(), QPointF(245, 25));
    const auto name = NurArt(formen, A::Text);
    ASSERT_EQ(name.size(), 1u);
    EXPECT_TRUE(name[0].vertikal);
    EXPECT_EQ(name[0].BoxMM(), QRectF(240, 0, 10, 20));

    f.Schiene_Erzeugen();
    EXPECT_EQ(f.Metafile()->Rahmen(), QRect(0, 0, 25000, 15000));
    const auto schiene = NurArt(Formen(*f.Metafile()), A::Linie);
    ASSERT_EQ(schiene.size(), 2u + 13u);
    // Rail of 12 PLE = 216 mm centred in 250 mm: from 17 to 233, 45 and 105 mm below the band's top.
    EXPECT_EQ(schiene[0].punkte, (std::vector<QPoint>{{1700, 4500}, {23300, 4500}}));
    EXPECT_EQ(schiene[1].punkte, (std::vector<QPoint>{{1700, 10500}, {23300, 10500}}));
    for (int j = 0; j <= 12; ++j)
        EXPECT_EQ(schiene[2 + j].punkte, (std::vector<QPoint>{{1700 + 1800 * j, 4500}, {1700 + 1800 * j, 10500}}));
    for (const Form &l : schiene)
        EXPECT_EQ(l.stiftStil, 1);
}
