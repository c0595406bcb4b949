// Page output of the page selection: the network table rows, the page renderer on the page picture
// (pinned text measuring), printing to the test printer, the bitmap export into a typed subfolder
// and the page list with its numbering.
#include "../calcwin/DruckUmgebung.h"
#include "../print/SeitenUmgebung.h"
#include "../support/KontextWaechter.h"
#include "../support/RechenNetz.h"
#include "FensterRegister.h"
#include "IfrmSelPrint.h"
#include "IfrmStueck.h"
#include "clsStueckliste.h"
#include "Meldung.h"
#include "clsLeitung.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "frmSelPrint.h"
#include "modNetzPrint.h"
#include "modRQCalc_Pruefung.h"
#include "modVTGlobal.h"
#include "testsupport.h"

#include <QComboBox>
#include <QTableWidget>
#include <algorithm>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QImage>
#include <QRegularExpression>
#include <QSet>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using kxpgrid::frmSelPrint;
using kxpgrid::NetzTabelle;

// Main board 2 feeds "UV A" through a fuse and a 30 m cable; "UV A" has three loads. Main board 2
// also feeds "UV B" through a branch without devices whose cable has no length; "UV B" has one
// load and feeds "UV B1" and "UV B2" (each through a miniature circuit breaker), which have two
// loads each.
struct AusgabeNetz {
    clsNetz netz;
    qint32 zA = 0, zB = 0, zB1 = 0, zB2 = 0, uvA = 0;
    explicit AusgabeNetz(int lastenA = 3)
    {
        netz.Create();
        rechennetz::Bauer b(netz);
        const auto uv = [&](qint32 zweig, const char *name) {
            const qint32 v = b.Verteilung(zweig);
            netz.GetObjectByID(v, false)->Name(QString::fromUtf8(name));
            return v;
        };
        const auto last = [&](qint32 v, const QString &name) {
            const qint32 id = b.Last(v, rechennetz::Einphasig(1), 1000, 0.95, true);
            netz.GetObjectByID(id, false)->Name(name);
        };
        // A type text longer than 10 characters puts the cross-section on a line of its own.
        rechennetz::Kabel k30{0.2, 0.01, 30, 2.5, QStringLiteral("NYM-J 3x Cu")};
        rechennetz::Kabel k0{0, 0, 0, 1.5, QStringLiteral("NYM-J 3x")};
        zA = b.Zweig(2, rechennetz::Dreiphasig(), {KlassenID::Sicherung}, &k30);
        uvA = uv(zA, "UV A");
        for (int i = 1; i <= lastenA; ++i)
            last(uvA, QStringLiteral("A%1").arg(i));
        zB = b.Zweig(2, rechennetz::Dreiphasig(), {}, &k0);
        const qint32 uvB = uv(zB, "UV B");
        zB1 = b.Zweig(uvB, rechennetz::Dreiphasig(), {KlassenID::Leitungsschutzschalter}, &k30);
        const qint32 uvB1 = uv(zB1, "UV B1");
        zB2 = b.Zweig(uvB, rechennetz::Dreiphasig(), {KlassenID::Leitungsschutzschalter}, &k30);
        const qint32 uvB2 = uv(zB2, "UV B2");
        last(uvB, QStringLiteral("B"));
        for (const char *n : {"B1-1", "B1-2"})
            last(uvB1, QString::fromUtf8(n));
        for (const char *n : {"B2-1", "B2-2"})
            last(uvB2, QString::fromUtf8(n));
    }
};

// Rows of a row store as "cell|cell|..." of the given columns.
QStringList Zeilen(const kxpgrid::Zeilenspeicher &z, std::initializer_list<int> spalten)
{
    QStringList r;
    for (int i = 1; i < z.Anzahl(); ++i) {
        QStringList c;
        for (int s : spalten)
            c << z.Zelle(i, s);
        r << c.join(QLatin1Char('|')).replace(QStringLiteral("\r\n"), QStringLiteral("/"));
    }
    return r;
}

NetzTabelle Tabelle(AusgabeNetz &n, qint32 zweig)
{
    NetzTabelle t;
    qint32 von = 0, klemme = 0;
    n.netz.GetObjectByID(zweig, false)->Get_ConnectionIN(von, klemme);
    QImage pb(kxpgrid::clsNetzPrint::BildBreitePixel, kxpgrid::clsNetzPrint::BildHoehePixel, QImage::Format_RGB32);
    n.netz.PrintRun(true);
    t.Sammeln(n.netz, von, klemme, pb);
    n.netz.PrintRun(false);
    return t;
}

TEST(NetzTabelle, ParameterTextsJoinWhileTheLastWordFitsInTwentyCharacters)
{
    const struct {
        const char *zelle, *neu, *erwartet;
    } faelle[] = {
        {"", "1 kW", "1 kW"},
        {"1 kW", "", "1 kW"},
        {"1 kW", "0,5 kvar", "1 kW, 0,5 kvar"},
        {"1,5 kW", "cos 0,95", "1,5 kW, cos 0,95"},
        {"P=123456789012345", "0,9", "P=123456789012345\r\n0,9"},
        {"P=1234567890123", "0,9", "P=1234567890123, 0,9"},
    };
    for (const auto &f : faelle)
        EXPECT_EQ(kxpgrid::ParameterAnhaengen(QString::fromUtf8(f.zelle), QString::fromUtf8(f.neu)),
                  QString::fromUtf8(f.erwartet))
            << f.zelle << " + " << f.neu;
}

// The table page's "Iz" beside "Is": both as the overload check compares them, to the hundredth,
// in the page's plain number form. Iz 15.5 A beside Is 16 A fails (15.50 < 16.00) and reads "15,5"
// beside "16" (it used to read "16"); 19.5 A beside 20 A likewise. 15.996 A beside 16 A passes
// (16.00 = 16.00) and reads "16"; 15.6 A beside 16.4 A fails and reads as it is; 87.5 A far above
// reads as it is. "U" is the voltage drop as the check list shows it beside its limit: 3.0027 %
// over 3 % reads "3,003", 2.51 % within reads "2,51".
TEST(NetzTabelle, IzBesideIsReadsOnTheSideOfTheOverloadVerdict)
{
    AusgabeNetz n;
    const struct {
        double iz, is, fall;
        const char *izText, *isText, *fallText;
        bool besteht; // the overload check's verdict on the pair
    } faelle[] = {
        {15.5, 16, 3.0027, "15,5", "16", "3,003", false},  {19.5, 20, 2.51, "19,5", "20", "2,51", false},
        {15.996, 16, 2.51, "16", "16", "2,51", true},      {15.6, 16.4, 2.51, "15,6", "16,4", "2,51", false},
        {87.5, 16, 2.51, "87,5", "16", "2,51", true},
    };
    std::vector<qint32> g;
    n.netz.GetObjectByID(n.zA, false)->Get_ZweigObjects(g);
    clsLeitung *kabel = nullptr;
    for (qint32 id : g)
        if (id > 0 && n.netz.GetObjectByID(id, false)->ClassID() == KlassenID::Leitung)
            kabel = dynamic_cast<clsLeitung *>(n.netz.GetObjectByID(id, false));
    ASSERT_NE(kabel, nullptr);
    auto &uv = dynamic_cast<clsVerteilung &>(*n.netz.GetObjectByID(n.uvA, false));
    for (const auto &f : faelle) {
        QString art;
        qint32 t = 0, a = 0, o = 0;
        double iz = 0;
        kabel->Get_Parameter2(art, t, a, o, iz);
        kabel->Set_Parameter2(art, t, a, o, f.iz);
        uv.Set_Strombegrenzung(f.is);
        uv.Set_Spannungsfall(3, f.fall, true);
        const NetzTabelle tab = Tabelle(n, n.zA);
        EXPECT_EQ(tab.Leitungen.Zelle(1, 7), QString::fromUtf8(f.izText)) << f.iz;
        EXPECT_EQ(tab.Leitungen.Zelle(1, 9), QString::fromUtf8(f.isText)) << f.iz;
        EXPECT_EQ(tab.Leitungen.Zelle(1, 8), QString::fromUtf8(f.fallText)) << f.fall;
        EXPECT_EQ(modRQCalc::IzDecktIn(f.iz, f.is), f.besteht) << f.iz;
    }
}

TEST(NetzTabelle, CableRowsPerBranchAndLoadsGroupedUnderTheirBoard)
{
    AusgabeNetz n;
    const NetzTabelle a = Tabelle(n, n.zA);
    const QStringList leitungA = Zeilen(a.Leitungen, {0, 1, 2, 6});
    ASSERT_EQ(leitungA.size(), 1);
    EXPECT_EQ(leitungA[0], QStringLiteral("UV A|NYM-J 3x Cu/2,5|30 m|1"));
    EXPECT_NE(a.Leitungen.Zelle(1, 3), QStringLiteral("-")); // the fuse's designation
    EXPECT_TRUE(a.Leitungen.Verborgen[11] && a.Leitungen.Verborgen[12]);
    EXPECT_EQ(Zeilen(a.Verbraucher, {0, 1, 3}), (QStringList{"UV A|A1|1", "|A2|1", "|A3|1"}));

    // A cable without length: no cable cells, the devices' "-" and the status stay. Loads of the
    // two boards below "UV B" stay under their own board.
    const NetzTabelle b = Tabelle(n, n.zB);
    EXPECT_EQ(Zeilen(b.Leitungen, {0, 1, 2, 3}).value(0), QStringLiteral("UV B|||-"));
    EXPECT_FALSE(b.Leitungen.Zelle(1, 10).isEmpty());
    EXPECT_EQ(Zeilen(b.Leitungen, {0, 1}), (QStringList{"UV B|", "UV B1|NYM-J 3x Cu/2,5", "UV B2|NYM-J 3x Cu/2,5"}));
    EXPECT_EQ(Zeilen(b.Verbraucher, {0, 1}),
              (QStringList{"UV B|B", "UV B1|B1-1", "|B1-2", "UV B2|B2-1", "|B2-2"}));

    // A partial network without loads keeps no load rows.
    AusgabeNetz leer(0);
    EXPECT_EQ(Tabelle(leer, leer.zA).Verbraucher.Anzahl(), 1);
}

// Fixed text measuring: half the point size per character, 1.3 times it in height (pixels).
QSizeF Messung(const QString &t, const QFont &f) { return {t.size() * f.pointSizeF() * 0.5, f.pointSizeF() * 1.3}; }

struct RenderTest : ::testing::Test {
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    void SetUp() override
    {
        druck.SetzeTextMessung(Messung);
        druck.strBildOrdner = tmp.Pfad();
        ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
        druck.Ausgabe().SetzeAufzeichnung(true);
    }
    // Texts of every saved page, page by page.
    std::vector<QStringList> Seiten() const
    {
        std::vector<QStringList> s(1);
        for (const kxp::BildBefehl &b : const_cast<kxpgrid::clsNetzPrint &>(druck).Ausgabe().Aufzeichnung()) {
            if (b.art == kxp::BildBefehl::Art::Loeschen)
                s.emplace_back();
            else if (b.art == kxp::BildBefehl::Art::Text && !b.text.isEmpty())
                s.back() << b.text;
        }
        s.pop_back();
        return s;
    }
    QStringList Titel() const
    {
        QStringList t;
        for (const auto &s : druck.Seitenliste())
            t << QFileInfo(s.Pfad).fileName() + QStringLiteral(" = ") + s.Titel + (s.ID.isEmpty() ? "" : "!");
        return t;
    }
};

TEST_F(RenderTest, TextsAreShortenedWithAMarkToTheirBoxAndRightAlignedTextsEndAtItsEdge)
{
    // One pixel of the 300-dpi page: 25.4 / 300 mm; 5 px per character at 10 pt.
    const double px = 15.0 / 1440.0 * 25.4 * kxpgrid::clsNetzPrint::BildBreitePixel /
                      kxpgrid::clsNetzPrint::SeiteBreitePixel;
    druck.TextAusgeben(QStringLiteral("abcdefghijklmnopqrstuvwxyz"), 10, 20, 10, false, 40 * px); // 8 characters
    druck.TextAusgeben(QStringLiteral("xyz"), 100, 30, 10, false, 50, 1);
    druck.TextAusgeben(QStringLiteral("abcdefgh"), 10, 40, 10, false, 40 * px); // fits whole
    const auto &a = druck.Ausgabe().Aufzeichnung();
    ASSERT_EQ(a.size(), 3u);
    // Never cut without a mark: seven letters and "…".
    EXPECT_EQ(a[0].text, QStringLiteral("abcdefg") + QChar(0x2026));
    EXPECT_NEAR(a[1].x1, 150 - 15 * px, 1e-6);
    EXPECT_DOUBLE_EQ(a[1].y1, 30);
    EXPECT_EQ(a[2].text, QStringLiteral("abcdefgh"));
}

TEST_F(RenderTest, ThePageHeaderCarriesThePrintLogoOfTheProgramFolderInItsOwnSize)
{
    const kxp::Pfade vorher = kxp::GlobalePfade();
    kxp::InitPfade(QStringLiteral(KXP_PROGRAM_DIR), tmp.Pfad());
    druck.Kopfzeile();
    kxp::GlobalePfade() = vorher;
    const auto &a = druck.Ausgabe().Aufzeichnung();
    const auto bild = std::find_if(a.begin(), a.end(), [](const kxp::BildBefehl &b) {
        return b.art == kxp::BildBefehl::Art::Bild;
    });
    ASSERT_NE(bild, a.end());
    // 32 x 32 pixels at the page's 15 twips per pixel, at the top left, left of the title at 10 mm.
    const double mm = 32 * 15.0 / 1440.0 * 25.4;
    EXPECT_DOUBLE_EQ(bild->x1, 0);
    EXPECT_DOUBLE_EQ(bild->y1, 0);
    EXPECT_NEAR(bild->x2, mm, 1e-6);
    EXPECT_NEAR(bild->y2, mm, 1e-6);
    EXPECT_LT(mm, 10);
    druck.Ausgabe().Bild().copy(0, 0, 500, 60).save(KXP_AUSGABE("seitenkopf_logo.png"));
}

TEST_F(RenderTest, LongTablesContinueOnNewPagesUnderTheirHeadings)
{
    AusgabeNetz n(40);
    const NetzTabelle t = Tabelle(n, n.zA);
    EXPECT_EQ(druck.NetzTabelleSeiten(t, QStringLiteral("UV A"), 3), 0);
    const auto seiten = Seiten();
    ASSERT_GE(seiten.size(), 2u);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Leitung")));
    EXPECT_TRUE(seiten[0].first().startsWith(QStringLiteral("kalvex pro, Version ")));
    EXPECT_TRUE(seiten[0].contains(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"))));
    // 40 loads do not fit below the cable table: the load table starts on the next page.
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Verbraucher")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Verbraucher")));
    ASSERT_FALSE(druck.Seitenliste().empty());
    EXPECT_EQ(Titel().first(), QStringLiteral("NetzTabelle_3_1.BMP = Tabelle  3.1 UV A"));
    EXPECT_TRUE(Titel().last().startsWith(QStringLiteral("NetzTabelle_3_%1.BMP = Tabelle  3.%1 UV A")
                                              .arg(druck.intBildAnzahl())));
    const QImage bild(druck.Seitenliste().front().Pfad);
    EXPECT_EQ(bild.size(), QSize(kxpgrid::clsNetzPrint::SeiteBreitePixel, kxpgrid::clsNetzPrint::SeiteHoehePixel));
    QFile::copy(druck.Seitenliste().front().Pfad, KXP_AUSGABE("netztabelle_1.bmp"));
    bild.save(KXP_AUSGABE("netztabelle_1.png"));
}

TEST_F(RenderTest, ShortTableAndMissingCoverRowsEndTheirPage)
{
    AusgabeNetz n;
    druck.NetzTabelleSeiten(Tabelle(n, n.zA), QStringLiteral("UV A"), 1);
    druck.DeckblattSeite();
    EXPECT_EQ(Titel(), (QStringList{"NetzTabelle_1_1.BMP = Tabelle  1 UV A", "Deckblatt.BMP = Deckblatt"}));
    const auto seiten = Seiten();
    ASSERT_EQ(seiten.size(), 2u);
    EXPECT_TRUE(seiten[0].contains(QStringLiteral("Verbraucher")));
    EXPECT_TRUE(seiten[1].contains(QStringLiteral("Projektverantwortlicher:")));
}

TEST_F(RenderTest, APageThatCannotBeSavedIsReportedAndNotListed)
{
    druck.strBildOrdner = tmp.Datei(QStringLiteral("fehlt/nicht"));
    druck.DeckblattSeite();
    EXPECT_TRUE(druck.SpeicherFehler());
    EXPECT_TRUE(druck.Seitenliste().empty());
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text,
              QStringLiteral("Die Seite konnte nicht gespeichert werden:\r\n") + druck.strBildOrdner +
                  QStringLiteral("/Deckblatt.BMP"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Fehler"));
}

// The table pages as the word-processor export gets them, measured with the real font: a plan
// whose boards are fed through residual-current devices ("FI 30 mA, In = 40 A", "S 300 mA,
// In = 63 A") and a circuit breaker with a long designation. Every value of the protective-device
// column shows whole on the picture, over as many lines as it needs, and each printed line lies
// inside its column; the picture has 300 dpi or more on the page box of 14200 x 9200 twips.
TEST(WordBilder, TablePicturesShowEveryValueWholeInsideItsCell)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    clsNetz netz;
    netz.Create();
    rechennetz::Bauer b(netz);
    rechennetz::Kabel k{0.2, 0.01, 30, 16, QStringLiteral("NYM-J 5x")};
    const struct {
        double idn, in;
        const char *art, *text;
    } fi[] = {{0.03, 40, "FI", "FI 30 mA, In = 40 A"}, {0.3, 63, "S", "S 300 mA, In = 63 A"}};
    QStringList erwartet;
    qint32 von = 2;
    for (const auto &f : fi) {
        const qint32 z = b.Zweig(von, rechennetz::Dreiphasig(),
                                 {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter}, &k);
        std::vector<qint32> g;
        netz.GetObjectByID(z, false)->Get_ZweigObjects(g);
        auto *rcd = dynamic_cast<clsSicherung *>(netz.GetObjectByID(g[0], false));
        auto *ls = dynamic_cast<clsSicherung *>(netz.GetObjectByID(g[1], false));
        ASSERT_TRUE(rcd && ls);
        rcd->Set_Parameter(1, f.idn, QString::fromUtf8(f.art), QString());
        rcd->Nennstrom2(f.in);
        ls->Set_Parameter(2, 32, QStringLiteral("C"), QString());
        erwartet << QString::fromUtf8(f.text) << ls->Bezeichnung();
        ASSERT_EQ(rcd->Bezeichnung(), QString::fromUtf8(f.text));
        von = b.Verteilung(z);
        netz.GetObjectByID(von, false)->Name(QStringLiteral("UV %1").arg(f.text));
    }
    NetzTabelle t;
    QImage pb(kxpgrid::clsNetzPrint::BildBreitePixel, kxpgrid::clsNetzPrint::BildHoehePixel, QImage::Format_RGB32);
    netz.PrintRun(true);
    t.Sammeln(netz, 2, 1, pb);
    netz.PrintRun(false);
    // The status column is the last one: its lines end at the table's right border (245 mm).
    const QString tt = QStringLiteral("(R_PE + RA) \u00B7 I\u0394n = 200,18 \u03A9 \u00B7 0,3 A = 60,05 V > 50 V");
    ASSERT_GE(t.Leitungen.Anzahl(), 2);
    t.Leitungen.Zelle(1, 10) = QStringLiteral("Spannungsfall\r\nKurzschlussschutz TT\r\n") + tt;

    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    EXPECT_EQ(druck.NetzTabelleSeiten(t, QStringLiteral("HV"), 1), 0);
    ASSERT_EQ(druck.intBildAnzahl(), 1);

    // The printed lines of the protective-device column (x 110 to 137 mm), top to bottom.
    kxp::clsBildflaeche &a = druck.Ausgabe();
    QStringList spalte, status;
    for (const kxp::BildBefehl &c : a.Aufzeichnung()) {
        if (c.art != kxp::BildBefehl::Art::Text || c.text.isEmpty())
            continue;
        a.FontSize = c.groesse;
        a.FontBold = c.fett;
        // No text of the page is cut without its mark.
        if (c.x1 >= 110 - 1e-9 && c.x1 < 137 && c.y1 > 37) {
            spalte << c.text;
            EXPECT_LE(c.x1 + a.TextWidth(c.text), 137 - 3 + 1e-6) << c.text.toStdString();
        }
        EXPECT_FALSE(c.text.endsWith(QChar(0x2026))) << c.text.toStdString();
        if (c.x1 >= 215 - 1e-9 && c.y1 > 37) {
            status << c.text;
            EXPECT_LE(c.x1 + a.TextWidth(c.text), 245 - 1 + 1e-6) << c.text.toStdString();
        }
    }
    EXPECT_TRUE(status.join(QLatin1Char(' ')).contains(tt)) << status.join('|').toStdString();
    const QString zusammen = spalte.join(QLatin1Char(' '));
    for (const QString &w : erwartet)
        EXPECT_TRUE(zusammen.contains(w)) << w.toStdString() << " in " << zusammen.toStdString();

    // 300 dpi or more, the size on the page is the page box's.
    const QImage bild(druck.Seitenliste().front().Pfad);
    ASSERT_FALSE(bild.isNull());
    const double dpiX = bild.dotsPerMeterX() * 0.0254, dpiY = bild.dotsPerMeterY() * 0.0254;
    EXPECT_GE(bild.width() / (14200.0 / 1440.0), 300);
    EXPECT_GE(bild.height() / (9200.0 / 1440.0), 300);
    EXPECT_NEAR(bild.width() / dpiX * 1440, 14200, 5);
    EXPECT_NEAR(bild.height() / dpiY * 1440, 9200, 5);
    bild.save(KXP_AUSGABE("wordbild_tabelle_fi.png"));
}

// A bill-of-materials window standing in for the real one: a grid of the given rows under the
// headers "Bezeichnung", "Menge", "Typ", "Hersteller", "Artikel".
struct ErsatzStueck : kxpgrid::IfrmStueck {
    QTableWidget grd{0, 5};
    explicit ErsatzStueck(const std::vector<QStringList> &zeilen)
    {
        grd.setHorizontalHeaderLabels({"Bezeichnung", "Menge", "Typ", "Hersteller", "Artikel"});
        grd.setRowCount(int(zeilen.size()));
        for (int r = 0; r < int(zeilen.size()); ++r)
            for (int c = 0; c < 5; ++c)
                grd.setItem(r, c, new QTableWidgetItem(zeilen[size_t(r)].value(c)));
    }
    bool Init(clsNetz *, const QString &, bool &inhalt) override { return inhalt = true; }
    void Projekt(const kxp::DbVerbindung *, qint32) override {}
    QTableWidget *grdListe() override { return &grd; }
    kxpgrid::clsStueckliste &Liste() override { return liste; }
    QDialog *Fenster() override { return nullptr; }
    kxpgrid::clsStueckliste liste;
};

// The first bill-of-materials page starts with its header row (the grid keeps it apart from its
// rows), and its first data row keeps its second column.
TEST_F(RenderTest, TheFirstBillOfMaterialsPageShowsItsHeaderRow)
{
    int seite = 1;
    {
        const kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz(
            [](QWidget *) {
                return std::unique_ptr<kxpgrid::IfrmStueck>(new ErsatzStueck(
                    {{"Selektiver Hauptleitungsschutzschalter mit langer Bezeichnung E 63 A", "3", "SHU", "Muster", "4711"},
                     {"Zähler", "1", "eHZ", "Muster", "0815"}}));
            });
        druck.StuecklisteSeiten(nullptr, QStringLiteral("1"), seite);
    }
    const auto seiten = Seiten();
    ASSERT_EQ(seiten.size(), 1u);
    const QStringList &s = seiten[0];
    const auto kopf = s.indexOf(QStringLiteral("Bezeichnung"));
    ASSERT_GE(kopf, 0) << s.join('|').toStdString();
    for (const char *k : {"Typ", "Hersteller", "Artikel"})
        EXPECT_TRUE(s.contains(QString::fromUtf8(k))) << k;
    // The header's count cell is not printed; the data rows' counts are.
    EXPECT_FALSE(s.contains(QStringLiteral("Menge")));
    EXPECT_TRUE(s.contains(QStringLiteral("3")) && s.contains(QStringLiteral("1")));
    const auto erste = std::find_if(s.begin(), s.end(), [](const QString &t) { return t.startsWith("Selektiver"); });
    ASSERT_NE(erste, s.end());
    EXPECT_LT(kopf, static_cast<qsizetype>(erste - s.begin()));
}

// The page selection over the fixture network, with a printer installed.
struct SelPrintTest : ::testing::Test {
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    drucktest::DruckerListe drucker;
    AusgabeNetz n;
    std::unique_ptr<kxpgrid::IfrmSelPrint> frm;
    frmSelPrint *f = nullptr;
    void SetUp() override
    {
        drucker.Namen = QStringList{QStringLiteral("Testdrucker")};
        kxp::SetzeDruckerListe(&drucker);
        frm = kxpgrid::ErzeugeFenster<kxpgrid::IfrmSelPrint>(nullptr);
        ASSERT_TRUE(frm);
        frm->Init(&n.netz);
        f = dynamic_cast<frmSelPrint *>(frm.get());
        ASSERT_TRUE(f);
    }
    void TearDown() override { kxp::SetzeDruckerListe(nullptr); }
    // Ticks the page nodes with these tags.
    void Ticke(const QStringList &tags)
    {
        for (QTreeWidgetItemIterator it(frm->TreePrint()); *it; ++it)
            if (tags.contains(frmSelPrint::Tag(*it)))
                emit frm->TreePrint()->itemClicked(*it, 0);
    }
    QString G(qint32 z) const { return QString::number(z) + QStringLiteral("G"); }
    QString T(qint32 z) const { return QString::number(z) + QStringLiteral("T"); }
};

TEST_F(SelPrintTest, PagesAreNumberedAsTheyFollowEachOther)
{
    Ticke({QStringLiteral("Deck"), QStringLiteral("Stk0"), G(n.zA), T(n.zA), T(n.zB)});
    const QString ordner = tmp.Datei(QStringLiteral("Bilder"));
    QDir().mkpath(ordner);
    EXPECT_EQ(f->BilderAusgeben(ordner), 1);
    QStringList titel, dateien;
    for (const auto &s : f->Ausgabe().Seitenliste()) {
        titel << s.Titel;
        dateien << QFileInfo(s.Pfad).fileName();
        EXPECT_TRUE(s.ID.isEmpty());
        EXPECT_EQ(QImage(s.Pfad).size(),
                  QSize(kxpgrid::clsNetzPrint::SeiteBreitePixel, kxpgrid::clsNetzPrint::SeiteHoehePixel))
            << s.Pfad.toStdString();
    }
    EXPECT_EQ(titel, (QStringList{"Deckblatt", "Stückliste (nach Anlagen)", "Plan 1 UV A", "Tabelle  1 UV A",
                                  "Tabelle  2 UV B"}));
    EXPECT_EQ(dateien, (QStringList{"Deckblatt.BMP", "Bild 1_Stuecklisten 0.BMP",
                                    QStringLiteral("Bild 1_Teilbaum%1G0.BMP").arg(n.zA), "NetzTabelle_1_1.BMP",
                                    "NetzTabelle_2_1.BMP"}));
    for (const char *b : {"Bild 1_Stuecklisten 0.BMP", "NetzTabelle_2_1.BMP"})
        QImage(QDir(ordner).filePath(QString::fromUtf8(b)))
            .save(KXP_AUSGABE(QStringLiteral("seite_%1.png").arg(QString::fromUtf8(b).section('.', 0, 0))));
    QImage(QDir(ordner).filePath(dateien[2])).save(KXP_AUSGABE("seite_plan.png"));
}

TEST_F(SelPrintTest, PrintingReportsItsResultAndRefusesToClose)
{
    f->show();
    ASSERT_TRUE(f->cmdPrint->isEnabled());
    // Every renderer is a print job of its own: each run below prints one page kind into its file.
    const auto drucke = [this](const QString &datei) {
        seitentest::TestDrucker td(datei);
        f->cmdPrint->click();
        return seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
    };
    drucke(tmp.Datei(QStringLiteral("leer.pdf")));
    EXPECT_EQ(f->lblMeldung->text(), QStringLiteral("0 Seiten gedruckt"));
    EXPECT_FALSE(QFileInfo::exists(tmp.Datei(QStringLiteral("leer.pdf"))));

    Ticke({G(n.zA)});
    const QString plan = drucke(tmp.Datei(QStringLiteral("plan.pdf")));
    EXPECT_EQ(f->lblMeldung->text(), QStringLiteral("Drucken erfolgreich"));
    EXPECT_TRUE(plan.contains(QStringLiteral("Plan 1 UV A")));
    EXPECT_TRUE(plan.contains(QStringLiteral("kalvex pro, Version")));
    EXPECT_EQ(seitentest::Seitengroessen(tmp.Datei(QStringLiteral("plan.pdf"))),
              QStringList{QStringLiteral("842 x 595")});
    seitentest::Poppler(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                         tmp.Datei(QStringLiteral("plan.pdf")), KXP_AUSGABE("selprint_plan")});

    Ticke({G(n.zA), T(n.zA)});
    QTimer::singleShot(0, f, [this] { f->close(); });
    const QString tabelle = drucke(tmp.Datei(QStringLiteral("tabelle.pdf")));
    EXPECT_EQ(f->lblMeldung->text(), QStringLiteral("Drucken erfolgreich"));
    EXPECT_TRUE(f->blnExportAbbruch);
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(f->cmdBack->isEnabled());
    for (const char *t : {"Leitung", "Verbraucher", "UV A", "A3", "Tabelle"})
        EXPECT_TRUE(tabelle.contains(QString::fromUtf8(t))) << t;
    seitentest::Poppler(QStringLiteral("pdftoppm"),
                        {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("50"),
                         tmp.Datei(QStringLiteral("tabelle.pdf")), KXP_AUSGABE("selprint_tabelle")});
    f->grab().save(KXP_AUSGABE("frmSelPrint_gedruckt.png"));
    f->close();
    EXPECT_FALSE(f->isVisible());
}

TEST_F(SelPrintTest, BitmapExportGoesIntoATypedSubfolderOfExport)
{
    const QString exp = kxp::GlobalePfade().strExportPfad;
    Ticke({QStringLiteral("Deck")});
    f->show();
    const auto exportiere = [this](const QString &name) {
        f->cmdExportBMP->click();
        EXPECT_TRUE(f->fraExpPath->isVisible());
        EXPECT_FALSE(f->cmdBack->isEnabled());
        f->ComboDir->setEditText(name);
        f->pbOK->click();
    };
    f->cmdExportBMP->click();
    EXPECT_EQ(f->lblExport->text().remove(QChar(0x200B)), exp + QStringLiteral("/"));
    QCoreApplication::processEvents();
    f->grab().save(KXP_AUSGABE("frmSelPrint_export.png"));
    f->pbAbbrechen->click();
    EXPECT_FALSE(f->fraExpPath->isVisible());

    // Names that are no single folder below Export: message, nothing written, the panel stays.
    for (const char *name : {"../Daten", "/tmp", "a/b"}) {
        exportiere(QString::fromUtf8(name));
        EXPECT_TRUE(f->fraExpPath->isVisible()) << name;
        f->pbAbbrechen->click();
    }
    EXPECT_EQ(meldungen.Texte(), QStringList(3, QStringLiteral("Der angegebene Verzeichnisname ist ungültig.")));
    meldungen.Anfragen.clear();

    exportiere(QStringLiteral("Plan"));
    const QString ordner = exp + QStringLiteral("/Plan");
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/Deckblatt.BMP")));
    EXPECT_FALSE(f->fraExpPath->isVisible());
    EXPECT_TRUE(f->cmdBack->isEnabled());
    EXPECT_TRUE(f->Ausgabe().Seitenliste().empty());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    // The folder exists now: Cancel stays in the panel, No keeps its files, Yes removes the page
    // bitmaps only.
    QFile alt(ordner + QStringLiteral("/Alt.BMP"));
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.close();
    QFile notiz(ordner + QStringLiteral("/notiz.txt"));
    ASSERT_TRUE(notiz.open(QIODevice::WriteOnly));
    notiz.close();
    meldungen.Antworte(kxp::MsgAntwort::Abbrechen);
    exportiere(QStringLiteral("Plan"));
    EXPECT_TRUE(f->fraExpPath->isVisible());
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Das angegebene Unterverzeichnis existiert schon.\r\n"
                                                         "Sollen die vorhandenen Dateien gelöscht werden?"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Warnung"));
    f->pbAbbrechen->click();
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    exportiere(QStringLiteral("Plan"));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/Alt.BMP")));
    meldungen.Antworte(kxp::MsgAntwort::Ja);
    exportiere(QStringLiteral("Plan"));
    EXPECT_FALSE(QFileInfo::exists(ordner + QStringLiteral("/Alt.BMP")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/notiz.txt")));
    EXPECT_TRUE(QFileInfo::exists(ordner + QStringLiteral("/Deckblatt.BMP")));

    // An empty name is the export folder itself.
    exportiere(QString());
    EXPECT_TRUE(QFileInfo::exists(exp + QStringLiteral("/Deckblatt.BMP")));
}

} // namespace

namespace {
// Eleven one-line cable rows and then six-line rows, so that a tall row comes to start just above
// H - 30 (at 121 mm); thirty load rows whose names wrap onto a second line ("Hauswirtschaftsraum").
NetzTabelle HoheZeilen()
{
    NetzTabelle t;
    for (int i = 1; i <= 16; ++i) {
        const int r = t.Leitungen.Neu(i);
        t.Leitungen.Zelle(r, 0) = QStringLiteral("UV %1").arg(i);
        t.Leitungen.Zelle(r, 2) = QStringLiteral("30 m");
        t.Leitungen.Zelle(r, 3) = QStringLiteral("-");
        t.Leitungen.Zelle(r, 10) = i <= 11 ? QStringLiteral("Ok")
                                           : QStringLiteral("Spannungsfall\r\nKurzschlussschutz\r\nAbschaltzeit\r\n"
                                                            "Selektivit\u00E4t\r\nLeiterzuordnung\r\nAdernanzahl");
        t.Leitungen.Zelle(r, 11) = QStringLiteral("1");
        t.Leitungen.Zelle(r, 12) = QString::number(i);
    }
    for (int i = 1; i <= 30; ++i) {
        const int r = t.Verbraucher.Neu(100 + i);
        t.Verbraucher.Zelle(r, 0) = i == 1 ? QStringLiteral("Keller") : QString();
        t.Verbraucher.Zelle(r, 1) = QStringLiteral("Hauswirtschaftsraum Steckdosen %1").arg(i);
        t.Verbraucher.Zelle(r, 3) = QStringLiteral("1");
        t.Verbraucher.Zelle(r, 7) = QStringLiteral("1");
        t.Verbraucher.Zelle(r, 8) = QString::number(i);
    }
    for (int c : {11, 12})
        t.Leitungen.Verborgen[static_cast<size_t>(c)] = true;
    for (int c : {7, 8})
        t.Verbraucher.Verborgen[static_cast<size_t>(c)] = true;
    return t;
}
} // namespace

// The page pictures of a table that runs over several pages, measured with the real font: every
// continued table starts again with its header row, no rule crosses a text, and every row ends
// above the page limit H.
TEST(NetzTabelleBild, ContinuedTablesRepeatTheirHeaderRowAndNoRowOrRuleLeavesThePage)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    const NetzTabelle t = HoheZeilen();
    EXPECT_EQ(druck.NetzTabelleSeiten(t, QStringLiteral("UV A"), 1), 0);
    const double H = kxpgrid::clsNetzPrint::H;
    kxp::clsBildflaeche &a = druck.Ausgabe();
    // Page by page: texts with their boxes and the horizontal rules.
    struct Seite {
        std::vector<QRectF> texte;
        QStringList text;
        std::vector<kxp::BildBefehl> linien;
    };
    std::vector<Seite> seiten(1);
    for (const kxp::BildBefehl &b : a.Aufzeichnung()) {
        if (b.art == kxp::BildBefehl::Art::Loeschen) {
            seiten.emplace_back();
        } else if (b.art == kxp::BildBefehl::Art::Text && !b.text.isEmpty()) {
            a.FontSize = b.groesse;
            a.FontBold = b.fett;
            seiten.back().texte.emplace_back(b.x1, b.y1, a.TextWidth(b.text), b.groesse * 25.4 / 72.0);
            seiten.back().text << b.text;
        } else if (b.art == kxp::BildBefehl::Art::Linie) {
            seiten.back().linien.push_back(b);
        }
    }
    seiten.pop_back();
    ASSERT_GE(seiten.size(), 3u);
    int lastSeiten = 0;
    for (size_t s = 0; s < seiten.size(); ++s) {
        SCOPED_TRACE(s + 1);
        const Seite &p = seiten[s];
        for (const kxp::BildBefehl &l : p.linien) {
            EXPECT_LE(std::max(l.y1, l.y2), H + 1e-6);
            if (std::abs(l.y1 - l.y2) > 1e-9)
                continue;
            for (size_t i = 0; i < p.texte.size(); ++i) {
                const QRectF &r = p.texte[i];
                const bool ueber = l.y1 > r.top() + 0.2 && l.y1 < r.bottom() - 0.2 &&
                                   std::min(l.x1, l.x2) < r.right() && std::max(l.x1, l.x2) > r.left();
                EXPECT_FALSE(ueber) << "rule at " << l.y1 << " mm through \"" << p.text[int(i)].toStdString() << "\"";
            }
        }
        // Every load row stands below a header row of its own page.
        const auto erste = std::find_if(p.text.begin(), p.text.end(),
                                        [](const QString &x) { return x.startsWith(QStringLiteral("Hauswirtschaftsraum")); });
        if (erste != p.text.end()) {
            ++lastSeiten;
            const int i = int(erste - p.text.begin());
            const int kopf = p.text.indexOf(QStringLiteral("Anz."));
            EXPECT_TRUE(kopf >= 0 && p.texte[size_t(kopf)].top() < p.texte[size_t(i)].top())
                << p.text.join('|').toStdString();
        }
        // Likewise every cable row under the cable table's header.
        const int uv = p.text.indexOf(QRegularExpression(QStringLiteral("^UV \\d+$")));
        if (uv >= 0) {
            const int kopf = p.text.indexOf(QStringLiteral("Schutz-"));
            EXPECT_TRUE(kopf >= 0 && p.texte[size_t(kopf)].top() < p.texte[size_t(uv)].top())
                << p.text.join('|').toStdString();
        }
    }
    EXPECT_GE(lastSeiten, 2); // the load table is continued
    for (size_t i = 0; i < druck.Seitenliste().size(); ++i)
        QImage(druck.Seitenliste()[i].Pfad).save(KXP_AUSGABE(QStringLiteral("netztabelle_fortgesetzt_%1.png").arg(i + 1)));
}

// The same tables printed: every page ends with its footer, and no row's text reaches below the
// footer line at H - 10.
TEST(NetzTabelleDruck, PrintedRowsEndAboveTheFooterOfEveryPage)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    const QString pdf = tmp.Datei(QStringLiteral("tabelle.pdf"));
    {
        seitentest::TestDrucker td(pdf);
        kxpgrid::clsNetzPrint druck;
        ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::DruckModus));
        EXPECT_EQ(druck.NetzTabelleSeiten(HoheZeilen(), QStringLiteral("UV A"), 2), 0);
        druck.AusgabeBeenden();
    }
    const QString html = seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QStringList seiten = html.split(QStringLiteral("<page "), Qt::SkipEmptyParts).mid(1);
    ASSERT_GE(seiten.size(), 3);
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    for (int s = 0; s < seiten.size(); ++s) {
        SCOPED_TRACE(s + 1);
        struct W {
            double y0, y1;
            QString t;
        };
        std::vector<W> w;
        for (auto it = re.globalMatch(seiten[s]); it.hasNext();) {
            const auto m = it.next();
            w.push_back({m.captured(2).toDouble(), m.captured(4).toDouble(), m.captured(5)});
        }
        // The footer "Tabelle  2.k UV A" is the lowest line of the page.
        double fuss = -1;
        for (const W &x : w)
            if (x.t == QLatin1String("Tabelle"))
                fuss = std::max(fuss, x.y0);
        ASSERT_GT(fuss, 0) << "page without footer";
        for (const W &x : w)
            if (std::abs(x.y0 - fuss) > 1)
                EXPECT_LE(x.y1, fuss + 0.5) << x.t.toStdString();
    }
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                     KXP_AUSGABE("netztabelle_druck")});
}

// A circuit's name on the second level stands indented in the first column; a long one wraps at
// its blanks onto as many lines as its row has and prints whole, never cut with "…", and its row
// grows to hold it. Each line keeps within the indented box (it starts at the box and ends before
// the next column's line).
TEST(NetzTabelleBild, ASecondLevelNameWrapsWholeInItsIndentedBox)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    const QString lang = QStringLiteral("Hauswirtschaftsraum Waschmaschine und Trockner Keller Nord");
    NetzTabelle t;
    const QString namen[] = {QStringLiteral("UV Wohnung 1"), lang, QStringLiteral("Licht")};
    for (int i = 0; i < 3; ++i) {
        const int r = t.Leitungen.Neu(i + 1);
        t.Leitungen.Zelle(r, 0) = namen[i];
        t.Leitungen.Zelle(r, 2) = QStringLiteral("20 m");
        t.Leitungen.Zelle(r, 10) = QStringLiteral("Ok");
        t.Leitungen.Zelle(r, 11) = i == 0 ? QStringLiteral("1") : QStringLiteral("2");
        t.Leitungen.Zelle(r, 12) = QString::number(i + 1);
    }
    for (int c : {11, 12})
        t.Leitungen.Verborgen[static_cast<size_t>(c)] = true;
    EXPECT_EQ(druck.NetzTabelleSeiten(t, QStringLiteral("UV A"), 1), 0);
    kxp::clsBildflaeche &a = druck.Ausgabe();
    QStringList zeilen;
    std::vector<QRectF> boxen;
    double licht = -1, ok = -1, links = -1;
    for (const kxp::BildBefehl &b : a.Aufzeichnung()) {
        if (b.art != kxp::BildBefehl::Art::Text || b.text.isEmpty())
            continue;
        a.FontSize = b.groesse;
        a.FontBold = b.fett;
        const QRectF box(b.x1, b.y1, a.TextWidth(b.text), b.groesse * 25.4 / 72.0);
        if (b.text.size() > 3 && lang.contains(b.text)) {
            zeilen << b.text;
            boxen.push_back(box);
        }
        if (b.text == QStringLiteral("Licht"))
            licht = box.top();
        if (b.text == QStringLiteral("20 m") && links < 0)
            links = box.left(); // the length column, right of the first column
        if (b.text == QStringLiteral("Ok"))
            ok = box.top();
    }
    EXPECT_EQ(zeilen.join(QLatin1Char(' ')), lang) << zeilen.join(QLatin1Char('|')).toStdString();
    ASSERT_GE(boxen.size(), 2u) << "the long name wraps";
    for (const QRectF &r : boxen) {
        EXPECT_NEAR(r.left(), boxen.front().left(), 1e-6);
        EXPECT_LT(r.right(), links);
    }
    // The next row starts below the name's last line.
    EXPECT_GT(licht, boxen.back().bottom());
    EXPECT_GE(ok, 0);
    QImage(druck.Seitenliste().front().Pfad).save(KXP_AUSGABE(QStringLiteral("netztabelle_ebene2_lang.png")));
}

// Bill-of-materials pages measured with the real font: a text wider than its column wraps at its
// blanks within the column and prints whole, no "…" (the designation column is 52 mm wide, the
// first column 89 mm); the row grows to the tallest cell and the next row starts below it.
TEST(StuecklisteBild, LongTextsWrapWholeInTheirColumns)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    const QString ort = QStringLiteral("Hauptverteilung Backstube Erdgeschoss links neben der Kühlzelle am Fenster");
    const QString bez = QStringLiteral("Selektiver Hauptleitungsschutzschalter E 63 A 3-polig");
    int seite = 1;
    {
        const kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz([&](QWidget *) {
            return std::unique_ptr<kxpgrid::IfrmStueck>(
                new ErsatzStueck({{ort, "", bez, "", "1"}, {"Zähler", "", "eHZ", "", "2"}}));
        });
        druck.StuecklisteSeiten(nullptr, QStringLiteral("1"), seite);
    }
    kxp::clsBildflaeche &a = druck.Ausgabe();
    struct Text {
        QString t;
        QRectF box;
    };
    std::vector<Text> texte;
    for (const kxp::BildBefehl &b : a.Aufzeichnung())
        if (b.art == kxp::BildBefehl::Art::Text && !b.text.isEmpty()) {
            a.FontSize = b.groesse;
            a.FontBold = b.fett;
            texte.push_back({b.text, QRectF(b.x1, b.y1, a.TextWidth(b.text), b.groesse * 25.4 / 72.0)});
        }
    double zaehler = -1;
    for (const Text &x : texte)
        if (x.t == QStringLiteral("Zähler"))
            zaehler = x.box.top();
    ASSERT_GT(zaehler, 0);
    for (const QString &lang : {ort, bez}) {
        SCOPED_TRACE(lang.toStdString());
        QStringList teile;
        double unten = 0;
        for (const Text &x : texte)
            if (x.t.size() > 3 && lang.contains(x.t) && x.t != lang.left(0)) {
                if (!teile.isEmpty() || lang.startsWith(x.t)) {
                    if (teile.join(QLatin1Char(' ')).size() >= lang.size())
                        break;
                    teile << x.t;
                    unten = std::max(unten, x.box.bottom());
                }
            }
        EXPECT_GE(teile.size(), 2);
        EXPECT_EQ(teile.join(QLatin1Char(' ')), lang);
        EXPECT_LT(unten, zaehler);
    }
    QImage(druck.Seitenliste().front().Pfad).save(KXP_AUSGABE(QStringLiteral("stueckliste_lange_texte.png")));
}

namespace {

// A six-flat house's bill of materials: a feeder's long name as a meter block's heading, once
// plain and once headed "Zähler " (a meter in the plant's own branch), a short heading, and a free
// line whose long second place stands beside a long first place.
const QString kFeeder = QStringLiteral("Wohnung 1. Obergeschoss links, Familie Mustermann-Schwarzenberger");
const QString kZaehlerFeeder = QStringLiteral("Zähler ") + kFeeder;
const QString kOrt0 = QStringLiteral("Ort der Anlage Hauswirtschaftsraum im Keller neben der Treppe");
const QString kOrt2 = QStringLiteral("Zweite Ebene Stellplatz Nord hinter dem Tor der Tiefgarage");

std::vector<QStringList> SechsFamilienStueckliste()
{
    return {{"Hausanschluss Sechsfamilienhaus", "", "", "", ""},
            {"", kFeeder, "", "", ""},
            {"", "", "Leitungsschutzschalter B 16 A 1-polig", "", "4"},
            {"", kZaehlerFeeder, "", "", ""},
            {"", "", "eHZ", "", "1"},
            {"", "Zähler 2", "", "", ""},
            {"", "", "eHZ", "", "1"},
            {"Sonstiges", "", "", "", ""},
            {kOrt0, kOrt2, "Steckdose", "", "2"}};
}

struct Wortbox {
    QString t;
    QRectF box;
};

QStringList Worte(const QString &t) { return t.split(QLatin1Char(' '), Qt::SkipEmptyParts); }

// What a page of the bill of materials must keep, checked on its printed pieces (lines of the
// picture, words of the PDF; x in page millimetres): every word of the long texts prints whole (a
// word broken at its hyphen read together again, in its column from top to bottom); a piece with
// a word of the headings or the second place stands in the second place's box, which ends at 83 mm
// (6 mm before the line at 89 mm) and starts at 83 mm minus the widest second place of at most
// half the stretch 1..89 mm (44 mm), so never left of 39 mm; the first place beside it starts at
// 1 mm and ends 3 mm before the second place's box; a short heading is not moved by the long ones.
void StuecklisteSpaltenPruefen(const std::vector<Wortbox> &teile, double seitenBreite, double tol)
{
    QStringList gedruckt;
    std::vector<Wortbox> spalten[2];
    for (const Wortbox &w : teile) {
        EXPECT_GE(w.box.left(), 0) << w.t.toStdString();
        EXPECT_LE(w.box.right(), seitenBreite) << w.t.toStdString();
        EXPECT_FALSE(w.t.endsWith(QChar(0x2026))) << w.t.toStdString();
        if (w.box.left() < 89)
            spalten[w.box.left() >= 39 - tol ? 1 : 0].push_back(w);
    }
    for (auto &spalte : spalten) {
        std::stable_sort(spalte.begin(), spalte.end(), [](const Wortbox &a, const Wortbox &b) {
            return std::abs(a.box.top() - b.box.top()) > 0.5 ? a.box.top() < b.box.top() : a.box.left() < b.box.left();
        });
        QString angefangen;
        for (const Wortbox &w : spalte)
            for (const QString &x : Worte(w.t)) {
                angefangen += x;
                if (!x.endsWith(QLatin1Char('-'))) {
                    gedruckt << angefangen;
                    angefangen.clear();
                }
            }
        if (!angefangen.isEmpty())
            gedruckt << angefangen;
    }
    // Each word of the long texts, as often as they hold it, and the words only each column has.
    QStringList erwartet = Worte(kFeeder) + Worte(kZaehlerFeeder) + Worte(kOrt2) + Worte(kOrt0);
    for (const QString &w : erwartet)
        EXPECT_GE(gedruckt.count(w), erwartet.count(w)) << w.toStdString();
    QSet<QString> spalte1, spalte0;
    for (const QString &w : Worte(kFeeder) + Worte(kOrt2))
        if (!Worte(kOrt0).contains(w))
            spalte1 << w;
    for (const QString &w : Worte(kOrt0))
        if (!spalte1.contains(w) && !Worte(kOrt2).contains(w))
            spalte0 << w;
    const auto hat = [](const Wortbox &w, const QSet<QString> &menge) {
        for (const QString &x : Worte(w.t))
            if (menge.contains(x))
                return true;
        return false;
    };
    QSet<QString> ort2;
    for (const QString &w : Worte(kOrt2))
        if (!Worte(kOrt0).contains(w))
            ort2 << w;
    // Even a single word wider than half the stretch ("Mustermann-Schwarzenberger", about 44 mm
    // at 9 pt) keeps to the box: it breaks at its hyphen rather than take the first place's room.
    const double links1 = 83.0 - 44;
    double links2 = 1e9;
    for (const Wortbox &w : teile) {
        if (hat(w, spalte1)) {
            EXPECT_GE(w.box.left(), links1 - tol) << w.t.toStdString();
            EXPECT_LE(w.box.right(), 83 + tol) << w.t.toStdString();
        }
        if (hat(w, ort2))
            links2 = std::min(links2, w.box.left());
    }
    ASSERT_LT(links2, 1e9);
    int n0 = 0;
    for (const Wortbox &w : teile)
        if (hat(w, spalte0)) {
            ++n0;
            EXPECT_GE(w.box.left(), 1 - tol) << w.t.toStdString();
            EXPECT_LE(w.box.right(), links2 - 3 + tol) << w.t.toStdString();
        }
    EXPECT_GE(n0, 2);
    // "Zähler 2" stays at the short headings' place, 83 mm minus the widest short heading, far
    // right of the long headings' 39 mm.
    double zaehler = -1;
    for (const Wortbox &w : teile)
        if (w.t.startsWith(QStringLiteral("Zähler")))
            zaehler = std::max(zaehler, w.box.left());
    EXPECT_GT(zaehler, 60);
}

} // namespace

// The bill-of-materials picture (the same page goes into the Word pictures): every line of the
// long headings and places stands inside the paper and inside its box, and nothing is cut.
TEST(StuecklisteBild, SecondPlaceColumnKeepsItsBoxBesideTheFirst)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    int seite = 1;
    {
        const kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz([&](QWidget *) {
            return std::unique_ptr<kxpgrid::IfrmStueck>(new ErsatzStueck(SechsFamilienStueckliste()));
        });
        druck.StuecklisteSeiten(nullptr, QStringLiteral("0"), seite);
    }
    kxp::clsBildflaeche &a = druck.Ausgabe();
    std::vector<Wortbox> texte;
    for (const kxp::BildBefehl &b : a.Aufzeichnung())
        if (b.art == kxp::BildBefehl::Art::Text && !b.text.isEmpty() && b.y1 > 12) {
            a.FontSize = b.groesse;
            a.FontBold = b.fett;
            texte.push_back({b.text, QRectF(b.x1, b.y1, a.TextWidth(b.text), b.groesse * 25.4 / 72.0)});
        }
    StuecklisteSpaltenPruefen(texte, kxpgrid::clsNetzPrint::BildBreitePixel * 15.0 / 1440.0 * 25.4, 0.05);
    ASSERT_EQ(druck.Seitenliste().size(), 1u);
    QImage(druck.Seitenliste().front().Pfad).save(KXP_AUSGABE(QStringLiteral("stueckliste_spalte1.png")));
}

// The same page printed: every word as the PDF holds it stands inside its box. The page's x origin
// is found from the footer, which stands at x 1 mm.
TEST(StuecklisteDruck, SecondPlaceColumnKeepsItsBoxBesideTheFirst)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    const QString pdf = tmp.Datei(QStringLiteral("stueckliste.pdf"));
    {
        seitentest::TestDrucker td(pdf);
        kxpgrid::clsNetzPrint druck;
        ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::DruckModus));
        int seite = 1;
        const kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz([&](QWidget *) {
            return std::unique_ptr<kxpgrid::IfrmStueck>(new ErsatzStueck(SechsFamilienStueckliste()));
        });
        druck.StuecklisteSeiten(nullptr, QStringLiteral("0"), seite);
        druck.AusgabeBeenden();
    }
    const QString html = seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                               "yMax=\"([0-9.]+)\">([^<]*)</word>"));
    const QRegularExpression seiteRe(QStringLiteral("<page width=\"([0-9.]+)\""));
    const auto seitenMatch = seiteRe.match(html);
    ASSERT_TRUE(seitenMatch.hasMatch()) << "pdftotext";
    const double mm = 25.4 / 72.0;
    std::vector<Wortbox> worte;
    double fuss = -1;
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        const QRectF box(QPointF(m.captured(1).toDouble() * mm, m.captured(2).toDouble() * mm),
                         QPointF(m.captured(3).toDouble() * mm, m.captured(4).toDouble() * mm));
        QString t = m.captured(5);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        worte.push_back({t, box});
        if (t == QStringLiteral("Stückliste"))
            fuss = box.left();
    }
    ASSERT_GT(fuss, 0) << "footer";
    const double breite = seitenMatch.captured(1).toDouble() * mm;
    for (const Wortbox &w : worte) {
        EXPECT_GE(w.box.left(), 0) << w.t.toStdString();
        EXPECT_LE(w.box.right(), breite) << w.t.toStdString();
    }
    // Into page millimetres of the renderer.
    for (Wortbox &w : worte)
        w.box.translate(1 - fuss, 0);
    // A word box of the PDF reaches a little past the glyphs' advance.
    StuecklisteSpaltenPruefen(worte, breite - fuss + 1, 0.5);
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                                                     KXP_AUSGABE("stueckliste_spalte1_druck")});
}

// Three second places each a single word wider than half the "Ort/Anlage" stretch (44 mm): one
// with hyphens, one of about 63 mm with hyphens, one of about 76 mm without any, each beside the
// two-word first place "Hauswirtschaftsraum Untergeschoss". The second place breaks within its box
// (83 mm minus 44 mm = 39 mm to 83 mm) at its hyphens, the hyphenless word where it must; the first
// place keeps its box from 1 mm to 39 - 3 = 36 mm and prints its two words whole, one a line
// ("Hauswirtschaftsraum" is about 30 mm at 9 pt). Nothing ends in "…".
TEST(StuecklisteBild, ALongSecondPlaceBreaksWithinItsBoxAndLeavesTheFirstWhole)
{
    kxptest::KontextWaechter waechter;
    kxptest::TempUmgebung tmp;
    kxp::SkriptMeldungen meldungen;
    kxpgrid::clsNetzPrint druck;
    druck.strBildOrdner = tmp.Pfad();
    ASSERT_FALSE(druck.AusgabeInit(kxpgrid::clsNetzPrint::BildModus));
    druck.Ausgabe().SetzeAufzeichnung(true);
    const QString ort = QStringLiteral("Hauswirtschaftsraum Untergeschoss");
    const QStringList worte = {QStringLiteral("UV-DG-Nord-Wohnung-3-Küche-Herd"),
                               QStringLiteral("UV-Dachgeschoss-Nord-Wohnung-3-Küche"),
                               QStringLiteral("Unterverteilungdachgeschossnordwohnungdreiküche")};
    kxp::clsBildflaeche &a = druck.Ausgabe();
    const auto breite9 = [&a](const QString &t) {
        a.FontName = QStringLiteral("Arial");
        a.FontSize = 9;
        a.FontBold = false;
        return a.TextWidth(t);
    };
    // The premises: each word wider than half the stretch, the second about 63 mm, the third
    // about 76 mm; the first place's words each fit the 35 mm left beside them.
    EXPECT_GT(breite9(worte[0]), 44);
    EXPECT_NEAR(breite9(worte[1]), 63, 6);
    EXPECT_NEAR(breite9(worte[2]), 76, 8);
    for (const QString &w : Worte(ort))
        ASSERT_LT(breite9(w), 35) << w.toStdString();
    int seite = 1;
    {
        const kxpgrid::FensterErsatz<kxpgrid::IfrmStueck> ersatz([&](QWidget *) {
            std::vector<QStringList> zeilen;
            for (const QString &w : worte)
                zeilen.push_back({ort, w, "Steckdose", "", "1"});
            return std::unique_ptr<kxpgrid::IfrmStueck>(new ErsatzStueck(zeilen));
        });
        druck.StuecklisteSeiten(nullptr, QStringLiteral("0"), seite);
    }
    QStringList spalte0, spalte1;
    for (const kxp::BildBefehl &b : a.Aufzeichnung()) {
        if (b.art != kxp::BildBefehl::Art::Text || b.text.isEmpty() || b.y1 < 27 || b.x1 >= 89)
            continue;
        a.FontSize = b.groesse;
        a.FontBold = b.fett;
        const double rechts = b.x1 + a.TextWidth(b.text);
        EXPECT_FALSE(b.text.contains(QChar(0x2026))) << b.text.toStdString();
        if (b.x1 < 2) {
            spalte0 << b.text;
            EXPECT_LE(rechts, 36 + 1e-6) << b.text.toStdString();
        } else {
            spalte1 << b.text;
            EXPECT_GE(b.x1, 39 - 1e-6) << b.text.toStdString();
            EXPECT_LE(rechts, 83 + 1e-6) << b.text.toStdString();
        }
    }
    // Read in drawing order, the pieces give back every text whole.
    EXPECT_EQ(spalte1.join(QString()), worte.join(QString())) << spalte1.join('|').toStdString();
    EXPECT_GE(spalte1.size(), 6) << spalte1.join('|').toStdString();
    EXPECT_EQ(spalte0, Worte(ort) + Worte(ort) + Worte(ort)) << spalte0.join('|').toStdString();
    // The hyphenated words break only after a hyphen.
    for (const QString &t : spalte1)
        if (worte[0].contains(t) || worte[1].contains(t))
            EXPECT_TRUE(t.endsWith(QLatin1Char('-')) || worte[0].endsWith(t) || worte[1].endsWith(t)) << t.toStdString();
    ASSERT_EQ(druck.Seitenliste().size(), 1u);
    QImage(druck.Seitenliste().front().Pfad).save(KXP_AUSGABE(QStringLiteral("stueckliste_lange_worte.png")));
}
