// The network tables of the print areas: which branches and loads an area lists, the cells of
// both tables, the board numbering walk and its mode guard, and the output into one PDF file.
#include "../diagramm/DiagrammFixture.h"
#include "SeitenUmgebung.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetzTabellen.h"
#include "clsPdfDruck.h"
#include "clsSicherung.h"
#include "modDruckenPDF.h"
#include "modRQCalc_Pruefung.h"
#include "modStatusTexte.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

using kxpgrid::clsNetzTabellen;

namespace {

const QString kCrLf = QStringLiteral("\r\n");

class NetzTabellenTest : public diagtest::DiagrammTest {
protected:
    kxptest::TempUmgebung umgebung;
    qint32 z1 = 0, uvA = 0, heizung = 0, pumpe = 0, z2 = 0, keller = 0, licht = 0, dose = 0;

    // HV (named) with outputs: 1 branch (fuse, breaker, motor protection without class, cable
    // 125.5 km) to an unnamed board with the load "Pumpe"; 2 the load "Heizung"; 3 a branch with a
    // fuse without data and a cable of length 0 to "UV Keller" with two loads.
    void SetUp() override
    {
        DiagrammTest::SetUp();
        ASSERT_TRUE(n().Create());
        el(2).Name(QStringLiteral("HV"));
        z1 = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leistungsschalter, KlassenID::Motorschutzschalter,
                          KlassenID::Leitung});
        std::vector<qint32> g;
        el(z1).Get_ZweigObjects(g);
        el<clsSicherung>(g[0]).Set_Parameter(0, 63, QStringLiteral("gL"), QString());
        el(g[0]).BMK(QStringLiteral("-F1"));
        el<clsLeistungsschalter>(g[1]).Set_Parameter(3, 200, 250, 300, 0.5, 2000, 80, 0.02, 13.5);
        el(g[1]).BMK(QStringLiteral("-Q1"));
        el(g[2]).BMK(QStringLiteral("-Q2"));
        auto &kabel = el<clsLeitung>(g[3]);
        kabel.Set_Leitungtyp(QStringLiteral("NYY-J Erdkabel"), 16, 125500, 2);
        kabel.Set_Parameter2(QStringLiteral("D1"), 30, 3, 0, 87.5);
        uvA = Unterverteilung(z1, QString());
        el<clsVerteilung>(uvA).Set_Spannungsfall(3, 1.25, true);
        el<clsVerteilung>(uvA).Set_Strombegrenzung(12.5);
        pumpe = Last(uvA, 1, QStringLiteral(" Pumpe "));
        heizung = Last(2, 2, QStringLiteral("Heizung"));
        auto &h = el<clsVerbraucher>(heizung);
        h.Set_PNenn(2000);
        h.Set_QNenn(500);
        h.Set_Cos(0.9);
        h.Set_Titel(QStringLiteral("Heizlüfter"));
        h.Set_Anzahl(2);
        h.Set_An(false);
        z2 = Zweig(2, 3, {KlassenID::Sicherung, KlassenID::Leitung});
        keller = Unterverteilung(z2, QStringLiteral("UV Keller"));
        licht = Last(keller, 1, QStringLiteral("Licht"));
        dose = Last(keller, 2, QStringLiteral("Steckdosen"));
        Zeichne();
    }
    void TearDown() override
    {
        modDrucken::InitDruckBereiche();
        modDrucken::PDFBeenden();
        seitentest::ProjektSchliessen();
        DiagrammTest::TearDown();
    }
    // The raster cell of an element place.
    QPoint Zelle(qint32 id, qint32 platz = 1)
    {
        const QPointF p = Pos(id, platz);
        const double r = n().RectL();
        return {static_cast<int>(std::floor(p.x() / r)), static_cast<int>(std::floor(p.y() / r))};
    }
    static void Bereich(int index, QRect zellen, const QString &titel = QString())
    {
        modDrucken::BereichSetzen(index, [&](modDrucken::udtDruckbereich &b) {
            b.blnBelegt = true;
            b.intBereichStatus = 2;
            b.lngX1 = zellen.left();
            b.lngX2 = zellen.right();
            b.lngY1 = zellen.top();
            b.lngY2 = zellen.bottom();
            b.strTitel = titel;
            b.sngMassstabVerwendet = 1;
        });
    }
    QStringList Gelistet(clsNetzTabellen &t)
    {
        QStringList r;
        for (const auto &e : t.Eintraege())
            r << QStringLiteral("%1@%2.%3").arg(el(e.oElement->ID()).Name().trimmed()).arg(e.oKnoten->ID()).arg(
                     e.lngAbgangsnummer);
        return r;
    }
};

TEST_F(NetzTabellenTest, AnAreaListsBranchesByAnEndPlaceAndLoadsByTheirCell)
{
    clsNetzTabellen t(&n());
    struct Fall {
        const char *name;
        QRect zellen;
        QStringList gelistet;
    };
    const QPoint a1 = Zelle(z1, 1), a4 = Zelle(z1, 4), mitte = Zelle(z1, 2);
    const std::vector<Fall> faelle = {
        {"whole diagram", QRect(QPoint(0, 0), QPoint(200, 200)),
         {QStringLiteral("Zweig@2.1"), QStringLiteral("Heizung@2.2"), QStringLiteral("Zweig@2.3"),
          QStringLiteral("Pumpe@%1.1").arg(uvA), QStringLiteral("Licht@%1.1").arg(keller),
          QStringLiteral("Steckdosen@%1.2").arg(keller)}},
        {"first place only", QRect(a1, a1), {QStringLiteral("Zweig@2.1")}},
        {"last place only", QRect(a4, a4), {QStringLiteral("Zweig@2.1")}},
        {"crossed, no end inside", QRect(mitte, Zelle(z1, 3)), {}},
        {"load cell as both borders", QRect(Zelle(licht), Zelle(licht)), {QStringLiteral("Licht@%1.1").arg(keller)}},
        // The branch to the board ends in the row of the board's first load.
        {"row of the first load", QRect(Zelle(licht) - QPoint(3, 0), Zelle(licht)),
         {QStringLiteral("Zweig@2.3"), QStringLiteral("Licht@%1.1").arg(keller)}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Bereich(0, f.zellen);
        ASSERT_TRUE(t.BereichSammeln(0));
        EXPECT_EQ(Gelistet(t), f.gelistet);
    }
    // The board itself need not lie in the area; the rows left of the board's column too.
    EXPECT_GT(Zelle(z1, 1).x(), Zelle(2).x());
    EXPECT_FALSE(t.BereichSammeln(10));
}

TEST_F(NetzTabellenTest, CellsOfTheBranchAndLoadTables)
{
    clsNetzTabellen t(&n());
    t.KnotenNummerieren();
    Bereich(0, QRect(QPoint(0, 0), QPoint(200, 200)));
    ASSERT_TRUE(t.BereichSammeln(0));
    const kxpgrid::TabZeilen zweige = t.ZweigTabelle();
    ASSERT_EQ(zweige.size(), 2u);
    const QStringList ls{"LS:",
                         "  Typ: UMZ/AMZ",
                         "  Ir = 250,0 A",
                         "  Ib = 200,0 A",
                         "  UMZ I> = 300,0 A",
                         "  UMZ t>  = 0,5 s",
                         "  UMZ I>> = 2000,0 A",
                         "  UMZ t>> = 80 ms",
                         "  AMZ aplha = 0,020",
                         "  AMZ K = 13,500"};
    EXPECT_EQ(zweige[0],
              QStringList({"[1] HV" + kCrLf + "... #2", "NYY-J Erdkabel" + kCrLf + "16", "125,5" + kCrLf + "km",
                           "gL / 63 A" + kCrLf + ls.join(kCrLf), "-F1" + kCrLf + "-Q1", "30", "D1", "2", "3",
                           "87,50", "1,3", "12,50", "nicht geprüft"}));
    // A fuse without data is left out; a cable of length 0 fills no cable cells.
    EXPECT_EQ(zweige[1], QStringList({"[3] HV" + kCrLf + "... UV Keller", "", "", "-", "", "", "", "", "", "", "", "",
                                      "nicht geprüft"}));

    const kxpgrid::TabZeilen lasten = t.VerbraucherTabelle();
    ASSERT_EQ(lasten.size(), 4u);
    EXPECT_EQ(lasten[0], QStringList({"[2] HV", "Heizung", "Heizlüfter", "2", "nein",
                                      "2,0 kW, 500,0 var, 0,9", "nicht geprüft"}));
    EXPECT_EQ(lasten[1].mid(0, 2), QStringList({"HV / #2", "Pumpe"}));
    EXPECT_EQ(lasten[2].at(0), QStringLiteral("HV / [1] UV Keller"));
    EXPECT_EQ(lasten[3].at(0), QStringLiteral("HV / [2] UV Keller"));
    EXPECT_EQ(t.VorgaengerKnoten(el<clsVerteilung>(2)), QString());
}

// "Iz" beside "Is" are the two currents as the overload check compares them: to the hundredth
// (In <= Iz). Iz 15.5 A beside 16 A fails and reads "15,50" / "16,00"; 15.996 A beside 16 A passes
// at the hundredth and reads "16,00"; 15.6 A beside 16.4 A fails, "15,60" / "16,40". Iz 16.4999 A
// beside 16.5001 A: both 16.50, passes (it failed while the check counted whole amperes, 16 < 17,
// and then read "16,499"). "U kum.", the voltage drop against its 3 % limit, reads on the side of
// that check's verdict: 3.004 % fails, "3,004" (one decimal would read "3,0"); 3.0027 % fails,
// "3,003"; 2.96 % passes, "3,0"; 1.25 % keeps the plain "1,3".
TEST_F(NetzTabellenTest, IzUndSpannungsfallLesenAufDerSeiteIhresUrteils)
{
    std::vector<qint32> g;
    el(z1).Get_ZweigObjects(g);
    auto &kabel = el<clsLeitung>(g[3]);
    const struct {
        double iz, is, fall;
        const char *izText, *isText, *fallText;
        bool besteht; // the overload check's verdict on the pair
    } faelle[] = {
        {15.5, 16, 3.0027, "15,50", "16,00", "3,003", false},
        {15.996, 16, 2.96, "16,00", "16,00", "3,0", true},
        {15.6, 16.4, 3.004, "15,60", "16,40", "3,004", false},
        {15.4, 16, 1.25, "15,40", "16,00", "1,3", false},
        {16.4999, 16.5001, 2.0, "16,50", "16,50", "2,0", true},
    };
    for (const auto &f : faelle) {
        kabel.Set_Parameter2(QStringLiteral("D1"), 30, 3, 0, f.iz);
        el<clsVerteilung>(uvA).Set_Strombegrenzung(f.is);
        el<clsVerteilung>(uvA).Set_Spannungsfall(3, f.fall, true);
        clsNetzTabellen t(&n());
        t.KnotenNummerieren();
        Bereich(0, QRect(QPoint(0, 0), QPoint(200, 200)));
        ASSERT_TRUE(t.BereichSammeln(0));
        const kxpgrid::TabZeilen zweige = t.ZweigTabelle();
        ASSERT_FALSE(zweige.empty());
        EXPECT_EQ(zweige[0].at(9), QString::fromUtf8(f.izText)) << f.iz;
        EXPECT_EQ(zweige[0].at(11), QString::fromUtf8(f.isText)) << f.iz;
        EXPECT_EQ(zweige[0].at(10), QString::fromUtf8(f.fallText)) << f.fall;
        EXPECT_EQ(modRQCalc::IzDecktIn(f.iz, f.is), f.besteht) << f.iz;
    }
}

TEST_F(NetzTabellenTest, BreakerTextsAndARowThatStopsFilling)
{
    clsNetzTabellen t(&n());
    std::vector<qint32> g;
    el(z1).Get_ZweigObjects(g);
    struct Fall {
        short typ;
        QString text;
    };
    for (const Fall &f : std::vector<Fall>{
             {0, "LS [Typ undefiniert]"},
             {1, "LS:\r\n  Typ: UMZ\r\n  Ir = 250,0 A\r\n  Ib = 200,0 A\r\n  UMZ I> = 300,0 A\r\n  UMZ t>  = 0,5 s\r\n"
                 "  UMZ I>> = 2000,0 A\r\n  UMZ t>> = 80 ms"},
             {2, "LS:\r\n  Typ: AMZ\r\n  Ir = 250,0 A\r\n  Ib = 200,0 A\r\n  AMZ aplha = 0,020\r\n  AMZ K = 13,500"},
             {5, "LS:\r\n  Ir = 250,0 A\r\n  Ib = 200,0 A"}}) {
        el<clsLeistungsschalter>(g[1]).Set_Parameter(f.typ, 200, 250, 300, 0.5, 2000, 80, 0.02, 13.5);
        el<clsSicherung>(g[0]).Set_Parameter(0, 0, QString(), QString()); // left out
        kxpgrid::TabZeilen z(1);
        ASSERT_TRUE(t.ZweigZeileFuellen(el<clsZweig>(z1), el<clsVerteilung>(2), 1, z, 0));
        EXPECT_EQ(z[0][3], f.text) << f.typ;
        EXPECT_EQ(z[0][4], QStringLiteral("-Q1"));
    }
    // A branch whose far end is not connected: the lookup message, the row keeps its status.
    ASSERT_TRUE(n().Disconnect(uvA));
    kxpgrid::TabZeilen z(1);
    EXPECT_FALSE(t.ZweigZeileFuellen(el<clsZweig>(z1), el<clsVerteilung>(2), 1, z, 0));
    EXPECT_EQ(z[0][12], QStringLiteral("nicht geprüft"));
    EXPECT_TRUE(z[0][0].isEmpty());
    ASSERT_EQ(meldungen.Anfragen.size(), 1u);
    EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Objekt-ID = -1")));
}

TEST_F(NetzTabellenTest, ParameterTextsJoinOnOneLineUpToTwentyCharacters)
{
    struct Fall {
        const char *a, *b, *ergebnis;
    };
    for (const Fall &f : std::vector<Fall>{
             {"", "", ""},
             {"", "2,0 kW", "2,0 kW"},
             {"2,0 kW", "", "2,0 kW"},
             {"2,0 kW", "1234567890123456", "2,0 kW, 1234567890123456"},   // "kW, " + 16 = 20
             {"2,0 kW", "12345678901234567", "2,0 kW\r\n12345678901234567"}, // 21
             {"abc", "x", "abc, x"},
             {"zwanzigzeichenlangxy", "b", "zwanzigzeichenlangxy\r\nb"},
         }) {
        EXPECT_EQ(clsNetzTabellen::ParameterAnhaengen(QString::fromUtf8(f.a), QString::fromUtf8(f.b)),
                  QString::fromUtf8(f.ergebnis))
            << f.a << " + " << f.b;
    }
}

TEST_F(NetzTabellenTest, OnlyTheWalkOfItsOwnModeActs)
{
    clsNetzTabellen eins(&n()), zwei(&n());
    for (qint32 v : {qint32(2), uvA, keller})
        el<clsVerteilung>(v).Knotennummer(99);
    // A walk started elsewhere reaches both listeners; neither acts.
    n().CollectSubtree(n().ObjectRoot());
    EXPECT_EQ(el<clsVerteilung>(uvA).Knotennummer(), 99);
    eins.KnotenNummerieren();
    EXPECT_EQ(eins.intSammelModus, 0);
    EXPECT_EQ(el<clsVerteilung>(2).Knotennummer(), 1);
    EXPECT_EQ(el<clsVerteilung>(uvA).Knotennummer(), 2);
    EXPECT_EQ(el<clsVerteilung>(keller).Knotennummer(), 3);
    // Collecting with one object leaves the other's entries alone.
    Bereich(0, QRect(QPoint(0, 0), QPoint(200, 200)));
    ASSERT_TRUE(zwei.BereichSammeln(0));
    EXPECT_EQ(zwei.Eintraege().size(), 6u);
    EXPECT_TRUE(eins.Eintraege().empty());
    EXPECT_EQ(zwei.intSammelModus, 0);
}

class NetzTabellenAusgabe : public NetzTabellenTest {
protected:
    kxpgrid::clsPdfDruck pdf;
    void SetUp() override
    {
        NetzTabellenTest::SetUp();
        seitentest::ProjektAnlegen(umgebung, {});
        modDrucken::InitDruckBereiche();
        QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
    }
    // The text of the file with runs of blanks as one (the footers' two blanks read as one).
    QString Text(const QString &datei)
    {
        return seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), datei, QStringLiteral("-")});
    }
    QStringList Seiten(const QString &datei)
    {
        QStringList r;
        for (const QString &s : Text(datei).split(QLatin1Char('\f'), Qt::SkipEmptyParts))
            r << s.simplified();
        return r;
    }
};

TEST_F(NetzTabellenAusgabe, TickedAreasGoIntoOneTableDocument)
{
    Bereich(0, QRect(Zelle(heizung), Zelle(heizung)), QStringLiteral("Heizraum"));
    Bereich(2, QRect(QPoint(0, 0), QPoint(200, 200)), QStringLiteral("  "));
    Bereich(4, QRect(QPoint(150, 150), QPoint(160, 160)), QStringLiteral("leer"));
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
    clsNetzTabellen t(&n());
    t.KnotenNummerieren();
    const QString pfad = t.TabellenAusgabe(2, {{0, true}, {2, true}, {4, true}}, QStringLiteral("Neubau_Halle 1"));
    const QString erwartet = QDir(kxp::GlobalePfade().strDokumentePfad).filePath(QStringLiteral("Tab_Neubau_Halle 1.pdf"));
    ASSERT_EQ(pfad, erwartet);
    modDrucken::PDFBeenden();
    QFile::remove(KXP_AUSGABE("netztabellen.pdf"));
    QFile::copy(pfad, KXP_AUSGABE("netztabellen.pdf"));
    // Area 0: loads only; area 2: both tables; area 4: nothing.
    const QStringList seiten = Seiten(pfad);
    ASSERT_EQ(seiten.size(), 3);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Verbraucher Heizraum")));
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Heizlüfter")));
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Leitung ")));
    // "nein" is wider than its 10 mm column less the 2 mm margins: it is printed whole, at the
    // column's left margin like its title (10 + 79 + 40 + 40 + 12 + 2 mm on the paper).
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Heizlüfter 2 nein 2,0 kW")));
    const double ein = seitentest::WortPosition(pfad, QStringLiteral("nein")).x();
    EXPECT_NEAR(ein, 183, 0.3);
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Leitung [Teilplan 3]")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Schutz-")));
    // Breaker settings wider than their 30 mm column are set smaller, not cut into other numbers.
    for (const char *wert : {"UMZ I> = 300,0 A", "UMZ I>> = 2000,0 A", "UMZ t>> = 80 ms", "AMZ aplha = 0,020"})
        EXPECT_TRUE(seiten[1].contains(QString::fromUtf8(wert))) << wert;
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Seite 1")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Verbraucher [Teilplan 3]")));
    EXPECT_TRUE(seiten[2].contains(QStringLiteral("Seite 1")));
    EXPECT_EQ(seitentest::Seitengroessen(pfad), QStringList({"842 x 595", "842 x 595", "842 x 595"}));
    EXPECT_TRUE(modDrucken::Druckbereich(4)->blnDruckTabelle);
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                                     pfad, KXP_AUSGABE("netztabellen")});
    EXPECT_TRUE(meldungen.Anfragen.empty());
}

// A board of a TT plan failed by the disconnection check: its branch's status names the TT rule and
// the quantity of the verdict, which the 33 mm status column (10 + 243 to 286 mm on the paper)
// shows whole, wrapped onto further lines. A C16 without RCD trips within 0.2 s at 10 x 16 A =
// 160 A; the earth-fault loop RA + R_PE + RL of 8.25 ohm gives 8.25 x 160 = 1320 V > U0 = 400 V /
// sqrt(3) = 230.9 V.
TEST_F(NetzTabellenAusgabe, TheTTConditionInTheStatusColumnPrintsWhole)
{
    kxpgrid::SetzeStatusAktuell(2);
    auto &uv = el<clsVerteilung>(uvA);
    uv.Status(kxp::StatusCode::KurzschlussschutzTT);
    clsVerteilung::TTBedingung tt;
    tt.art = clsVerteilung::TTBedingung::Art::Erdschlussschleife;
    tt.ia = 160;
    tt.r = 8.25;
    tt.grenze = 400 / std::sqrt(3.0);
    uv.TT_Bedingung(tt);
    const QString status = QStringLiteral("Kurzschlussschutz TT (RA + R_PE + RL) \u00B7 Ia = 8,25 \u03A9 \u00B7 160 A = "
                                          "1320,00 V > 230,94 V");
    Bereich(0, QRect(Zelle(z1), Zelle(uvA)), QStringLiteral("TT"));
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
    clsNetzTabellen t(&n());
    t.KnotenNummerieren();
    const QString pfad = t.TabellenAusgabe(2, {{0, true}}, QStringLiteral("TT"));
    modDrucken::PDFBeenden();
    ASSERT_FALSE(pfad.isEmpty());
    QFile::remove(KXP_AUSGABE("netztabellen_tt.pdf"));
    QFile::copy(pfad, KXP_AUSGABE("netztabellen_tt.pdf"));
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("100"), QStringLiteral("-png"),
                                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("1"), pfad, KXP_AUSGABE("netztabellen_tt")});
    // The words of the status column below its title, top to bottom; no word of the page is cut.
    const QString bbox = seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"),
                                                                           QStringLiteral("1"), QStringLiteral("-l"),
                                                                           QStringLiteral("1"), pfad, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"[0-9.]+\">([^<]*)</word>"));
    QStringList spalte;
    int zeilen = 0;
    double y = -1;
    for (auto it = re.globalMatch(bbox); it.hasNext();) {
        const auto m = it.next();
        const QString wort = m.captured(4).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        EXPECT_FALSE(wort.endsWith(QChar(0x2026))) << wort.toStdString();
        const double x0 = m.captured(1).toDouble() * 25.4 / 72, x1 = m.captured(3).toDouble() * 25.4 / 72;
        const double y0 = m.captured(2).toDouble() * 25.4 / 72;
        // The table from 30 mm to 185 mm of the page, 5 mm lower on the paper.
        if (x0 < 10 + 243 || y0 < 35 || y0 > 190 || wort == QLatin1String("Fehlerstatus"))
            continue;
        EXPECT_LE(x1, 286) << wort.toStdString();
        spalte << wort;
        if (std::abs(y0 - y) > 0.5)
            ++zeilen;
        y = y0;
    }
    EXPECT_TRUE(spalte.join(QLatin1Char(' ')).contains(status)) << spalte.join(' ').toStdString();
    EXPECT_GE(zeilen, 4);
    kxpgrid::SetzeStatusAktuell(0);
}

TEST_F(NetzTabellenAusgabe, NothingToPrintGivesNoFileAndPrinterNoPath)
{
    Bereich(0, QRect(QPoint(0, 0), QPoint(200, 200)));
    Bereich(1, QRect(QPoint(150, 150), QPoint(160, 160)));
    ASSERT_TRUE(modDrucken::PDFStarten(&pdf, true));
    clsNetzTabellen t(&n());
    const QString datei = QDir(kxp::GlobalePfade().strDokumentePfad).filePath(QStringLiteral("Tab_B.pdf"));
    struct Fall {
        const char *name;
        short geraet;
        std::vector<kxpgrid::TabellenZeile> zeilen;
    };
    for (const Fall &f : std::vector<Fall>{{"no device", 0, {{0, true}}},
                                           {"nothing ticked", 2, {{0, false}, {1, false}}},
                                           {"no entries", 2, {{1, true}}},
                                           {"a row without area", 2, {{0, true}, {-1, true}}}}) {
        SCOPED_TRACE(f.name);
        EXPECT_EQ(t.TabellenAusgabe(f.geraet, f.zeilen, QStringLiteral("B")), QString());
        EXPECT_FALSE(QFileInfo::exists(datei));
    }
    EXPECT_TRUE(modDrucken::Druckbereich(0)->blnDruckTabelle); // the ticks stored before the bad row
    // On the printer the tables are printed and the result stays empty.
    const QString papier = KXP_AUSGABE("netztabellen_drucker.pdf");
    QFile::remove(papier);
    {
        seitentest::TestDrucker drucker(papier);
        EXPECT_EQ(t.TabellenAusgabe(1, {{0, true}}, QStringLiteral("B")), QString());
    }
    EXPECT_TRUE(Text(papier).simplified().contains(QStringLiteral("Verbraucher [Teilplan 1]")));
    EXPECT_TRUE(meldungen.Anfragen.empty());
}

} // namespace
