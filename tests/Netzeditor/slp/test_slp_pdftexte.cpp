// What a planner hands over reads right in the circuit-diagram PDF: cable designations of plans
// stored before and after the type ids took their "x", in the PDF text, the printed network list
// and the bill of materials; long labels cut to their column so their words never overlap.
#include "../print/SeitenUmgebung.h"
#include "../support/PdfWoerter.h"
#include "../projektdb/projektdb_hilfe.h"
#include "SLPDruck.h"
#include "SlpFixture.h"
#include "clsNetzfall.h"
#include "clsPdfDruck.h"
#include "clsStueckliste.h"
#include "modDruckenPDF.h"
#include "modNetzPrint.h"

#include <QFile>
#include <algorithm>
#include <map>
#include <QRegularExpression>

using namespace slptest;

namespace {

using pdfwoerter::Wort;
using pdfwoerter::Woerter;

class SlpPdfTexte : public SlpTest {
protected:
    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    kxpgrid::clsPdfDruck pdf;

    void SetUp() override
    {
        SlpTest::SetUp();
        umgebung = std::make_unique<kxptest::TempUmgebung>();
        ASSERT_TRUE(modDrucken::PDFStarten(&pdf, false));
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        umgebung.reset();
        SlpTest::TearDown();
    }
    // Plan branch on outgoing `abgang` of board 2 to a board of the given name, with a cable.
    void Abgang(qint32 abgang, const QString &name, const QString &typ, double querschnitt)
    {
        const qint32 z = PlanZweig(2, abgang, {KlassenID::Leitungsschutzschalter});
        Unterverteilung(z, name);
        const qint32 k = Neu(KlassenID::Leitung);
        el<clsZweig>(z).Set_ZweigObjects({Geraete(z)[0], k});
        Mitglied(k);
        Kabel(k, 20, 1, typ, querschnitt);
    }
    // A plan branch on output `abgang` of board v with one plan device and a plan cable.
    qint32 ZweigMitKabel(qint32 v, qint32 abgang, short geraet, const QString &typ, double querschnitt, double laenge)
    {
        const qint32 z = PlanZweig(v, abgang, {geraet});
        const qint32 k = Neu(KlassenID::Leitung);
        el<clsZweig>(z).Set_ZweigObjects({Geraete(z)[0], k});
        Mitglied(k);
        Kabel(k, laenge, 1, typ, querschnitt);
        return z;
    }
    // The flat of the new-user trial: flat board W, the plan's root, fed from the unnamed main
    // board through a fuse and 20 m NYM-J 5x10 mm² (both outside the plan). Outgoing 1: RCD with
    // 1 m NYM-J 5x10 mm² to the RCD block, whose breaker feeds through 15 m NYM-J 3x2,5 mm² the
    // unnamed end node of the kitchen sockets (block, end node and load taken in with the marked
    // subtree). Outgoing 2: motor protection with 10 m NYM-J 5x2,5 mm² to the motor's end node.
    struct Wohnung {
        qint32 w, fi, knoten, kueche, motor, motorKabel;
    };
    static QString WohnungName()
    {
        return QStringLiteral("Wohnungsverteiler Erdgeschoss links, Familie Mustermann-Schwarzenberger");
    }
    static QString BlockName() { return QStringLiteral("FI-Block Wohnung Erdgeschoss links"); }
    Wohnung Versuchswohnung()
    {
        // TN-S: L1 to L3, N and PE on every branch; the kitchen circuit L1, N and PE.
        const short pen = 0;
        const LeiterFlags drei = {false, true, true, true}, l1 = {false, true, false, false};
        Wohnung f{};
        const qint32 zu = Zweig(2, 1, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("Zuleitung Wohnung"));
        Kabel(Geraete(zu)[1], 20, 1, QStringLiteral("NYM-J 5x"), 10);
        el(zu).Set_Verschaltung(pen, drei, 1);
        f.w = Unterverteilung(zu, WohnungName());
        Mitglied(f.w);
        const qint32 fiZweig = ZweigMitKabel(f.w, 1, KlassenID::Fehlerstromschutzschalter, QStringLiteral("NYM-J 5x"), 10, 1);
        el(fiZweig).Set_Verschaltung(pen, drei, 1);
        f.fi = Unterverteilung(fiZweig, BlockName());
        Mitglied(f.fi);
        const qint32 kreis = ZweigMitKabel(f.fi, 1, KlassenID::Leitungsschutzschalter, QStringLiteral("NYM-J 3x"), 2.5, 15);
        el(kreis).Set_Verschaltung(0, l1, 1);
        f.knoten = Unterverteilung(kreis, QString());
        Mitglied(f.knoten);
        f.kueche = Last(f.knoten, 1, QStringLiteral("Steckdosen Küche"));
        Mitglied(f.kueche);
        f.motor = ZweigMitKabel(f.w, 2, KlassenID::Motorschutzschalter, QStringLiteral("NYM-J 5x"), 2.5, 10);
        el(f.motor).Set_Verschaltung(pen, drei, 1);
        f.motorKabel = Geraete(f.motor)[1];
        Last(Unterverteilung(f.motor, QString()), 1, QStringLiteral("Motor"));
        return f;
    }
    // The trial's plan opened as the window does, its motor outgoing turned upward or not.
    void OeffneWohnung(const Wohnung &f, bool motorAufwaerts)
    {
        kxpgrid::SetzeAktuellesNetz(&n());
        Oeffne();
        if (motorAufwaerts)
            ASSERT_TRUE(plan().SLP_AbgangSpiegeln(f.w, 2));
    }
    // The circuit diagram of the plan of `netz` printed into a PDF file; its path. With standard,
    // in the standard arrangement, else as the plan's boards are arranged.
    QString Drucke(clsNetz &netz, clsVerteilerplan &vp, const QString &name, bool standard = true)
    {
        kxpgrid::SetzeAktuellesNetz(&netz);
        EXPECT_TRUE(vp.SLP_Init());
        if (standard)
            EXPECT_TRUE(vp.SLP_ResetPositionierung());
        EXPECT_TRUE(vp.SLP_AutoPositionierung());
        vp.SLP_PrintParamUpdate();
        netz.SetDrawParam_SLP(0, 0, 800, 600, true);
        const QString datei = umgebung->Datei(name + QStringLiteral(".pdf"));
        EXPECT_TRUE(kxpgrid::SLP_PrintPlan(vp, false, &pdf, datei)) << meldungen.Texte().join('|').toStdString();
        seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"),
                                                         QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                         QStringLiteral("1"), datei, SlpAusgabe() + QLatin1Char('/') + name});
        return datei;
    }
};

// A plan stored with the type ids of the earlier catalogue ("NYY-J 5") and one stored with
// today's ("NYY-J 5x") read alike everywhere after loading; an id no catalogue knows is loaded and
// shown as stored, and the load reports nothing missing.
TEST_F(SlpPdfTexte, CableDesignationsOfOldAndNewPlansKeepTheirX)
{
    Mitglied(2);
    Abgang(1, QStringLiteral("UV2"), QStringLiteral("NYY-J 5x"), 16);
    Abgang(2, QStringLiteral("UV3"), QStringLiteral("NYM-J 3x"), 1.5);
    Abgang(3, QStringLiteral("UV4"), QStringLiteral("NYM-J 5x"), 10);

    const QString projekt = umgebung->Datei(QStringLiteral("Haus.sqlite"));
    ASSERT_TRUE(QFile::copy(projektdbtest::Vorlage(), projekt));
    QFile::setPermissions(projekt, QFile::permissions(projekt) | QFileDevice::WriteOwner);
    kxp::DbVerbindung cnn;
    ASSERT_TRUE(kxp::OeffneDatei(projekt, cnn, false));
    projektdbtest::Ausfuehren(cnn, {QStringLiteral("INSERT INTO Projekt (ModulID, Gewerbebau) VALUES ('VORAVEV', 0)")});
    const qint32 projektID = projektdbtest::Zeilen(projekt, QStringLiteral("SELECT MAX(ProjektID) FROM Projekt"))[0][0].toInt();
    qint32 fall = 0;
    ASSERT_TRUE(kxp::clsNetzfall(cnn).Speichern(n(), projektID, &fall));

    struct Fall {
        const char *name;
        QStringList sql; // turns the stored plan into the case
        QStringList erwartet;
    };
    const QList<Fall> faelle = {
        {"neu", {}, {"NYY-J 5x16 mm²", "NYM-J 3x1,5 mm²", "NYM-J 5x10 mm²"}},
        {"alt",
         {"UPDATE Leitung SET Bauart = 'NYY-J 5' WHERE Bauart = 'NYY-J 5x'",
          "UPDATE Leitung SET Bauart = 'NYM-J 3' WHERE Bauart = 'NYM-J 3x'",
          "UPDATE Leitung SET Bauart = 'NYM-J 5' WHERE Bauart = 'NYM-J 5x'"},
         {"NYY-J 5x16 mm²", "NYM-J 3x1,5 mm²", "NYM-J 5x10 mm²"}},
        // Bad input: a type no catalogue knows stays as stored, apart from its cross-section.
        {"unbekannt", {"UPDATE Leitung SET Bauart = 'Sonderkabel 7' WHERE Bauart = 'NYY-J 5'"},
         {"Sonderkabel 7 16 mm²", "NYM-J 3x1,5 mm²", "NYM-J 5x10 mm²"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        projektdbtest::Ausfuehren(cnn, f.sql);
        meldungen.Anfragen.clear();
        kxp::NetzfallLaden geladen = kxp::clsNetzfall(cnn).Laden(fall);
        ASSERT_NE(geladen.Netz, nullptr);
        EXPECT_EQ(geladen.FehlendeVerweise, 0);
        EXPECT_EQ(meldungen.Texte(), QStringList());
        clsNetz &netz2 = *geladen.Netz;
        clsVerteilerplan *vp = netz2.VP_ByIndex(1);
        ASSERT_NE(vp, nullptr);

        // Bill of materials (total list).
        kxpgrid::clsStueckliste stueck;
        ASSERT_TRUE(stueck.Aufbauen(netz2, QStringLiteral("1")));
        QStringList daten;
        for (int i = 1; i < stueck.Zeilen().Anzahl(); ++i)
            daten << stueck.Zeilen()[i].Spalten[3];
        // Printed network list: the cable cell of the branch on each outgoing of the main board.
        QStringList liste;
        QImage pb(kxpgrid::clsNetzPrint::BildBreitePixel, kxpgrid::clsNetzPrint::BildHoehePixel, QImage::Format_RGB32);
        netz2.PrintRun(true);
        for (qint32 abgang = 1; abgang <= 3; ++abgang) {
            kxpgrid::NetzTabelle tabelle;
            tabelle.Sammeln(netz2, 2, abgang, pb);
            for (int i = 1; i < tabelle.Leitungen.Anzahl(); ++i)
                liste << QString(tabelle.Leitungen.Zelle(i, 1)).replace(QStringLiteral("\r\n"), QStringLiteral(" ")) +
                             QStringLiteral(" mm²");
        }
        netz2.PrintRun(false);
        // The circuit diagram's PDF text.
        const QString datei = Drucke(netz2, *vp, QStringLiteral("kabeltexte_") + QString::fromLatin1(f.name));
        const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        kxpgrid::SetzeAktuellesNetz(&n());

        for (const QString &e : f.erwartet) {
            EXPECT_TRUE(daten.contains(e)) << e.toStdString() << " in " << daten.join('|').toStdString();
            EXPECT_TRUE(liste.contains(e)) << e.toStdString() << " in " << liste.join('|').toStdString();
            EXPECT_TRUE(text.contains(e)) << e.toStdString() << " in " << text.toStdString();
        }
    }
}

// Three long names in neighbouring columns: each wraps or is shortened at its end where its column
// ends, so that no two words of the page overlap, and each keeps its beginning.
TEST_F(SlpPdfTexte, LongLabelsAreCutToTheirColumnOnPaper)
{
    Mitglied(2);
    const QStringList namen = {QStringLiteral("Steckdosenstromkreis Wohnzimmer Nordseite"),
                               QStringLiteral("Beleuchtungsstromkreis Schlafzimmer Westseite"),
                               QStringLiteral("Heizungssteuerungsstromkreis Kellergeschoss")};
    for (int i = 0; i < 3; ++i)
        Abgang(i + 1, namen[i], QStringLiteral("NYM-J 3x"), 1.5);
    const QString datei = Drucke(n(), plan(), QStringLiteral("lange_namen"));

    // The words of the labels and of the cable text under them: none overlaps, none is cut.
    const QList<Wort> w = pdfwoerter::TexteLesbar(datei, QStringList(namen) << QStringLiteral("NYM-J 3x1,5 mm²")
                                                                                  << QStringLiteral("1,5 mm²"));
    ASSERT_GE(w.size(), 6);
    // Every name keeps its beginning: whole words of it, or its first word shortened with "…".
    const QList<Wort> alle = Woerter(datei);
    for (const QString &n : namen)
        EXPECT_TRUE(std::any_of(alle.begin(), alle.end(), [&](const Wort &x) {
            return x.text.size() >= 4 && (n.startsWith(x.text) || (x.text.endsWith(QChar(0x2026)) && n.startsWith(x.text.chopped(1))));
        })) << n.toStdString();
}

// The board of one flat in a two-flat house: two loads straight at outputs and the branch with a
// cable to the second flat. Every load is named, a long name wraps or ends
// in "…" but never loses its beginning, and no two words of the page overlap.
TEST_F(SlpPdfTexte, FlatBoardNamesEveryLoadWithoutCuttingWords)
{
    Mitglied(2);
    el(2).Name(QStringLiteral("UV Wohnung 1"));
    const QString erhitzer = QStringLiteral("Durchlauferhitzer 21 kW");
    const qint32 direkt = Last(2, 1, erhitzer);
    Mitglied(direkt);
    const QString steckdosen = QStringLiteral("Steckdosen Wohnzimmer Nordseite");
    Mitglied(Last(2, 2, steckdosen));
    Abgang(3, QStringLiteral("UV Wohnung 2"), QStringLiteral("NYM-J 5x"), 10);
    const QString datei = Drucke(n(), plan(), QStringLiteral("wohnung_1"));

    const QList<pdfwoerter::Wort> w =
        pdfwoerter::TexteLesbar(datei, {erhitzer, steckdosen, QStringLiteral("UV Wohnung 2"),
                                        QStringLiteral("NYM-J 5x10 mm²")});
    // The board behind the branch prints its name whole.
    EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QStringLiteral("UV Wohnung 2")));
    // Both loads at outputs carry their names.
    for (const QString &anfang : {QStringLiteral("Durchlauf"), QStringLiteral("Steckdose")})
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const auto &x) { return x.text.startsWith(anfang); }))
            << anfang.toStdString();
}

// A bakery's main board as it is handed over: the oven, the kneader, the cold store and two socket
// circuits of the bakehouse whose names differ only at their end. In print a label takes the lines
// the paper below the diagram holds and, where a word needs it, the width its neighbours leave
// free: every name stands whole, no two words overlap. Turned upwards, a label takes the paper
// above the diagram up to the column head (with its cable about 9 mm, four lines): every name
// stands whole there too, each below the column numbers and above its own column's cable text.
TEST_F(SlpPdfTexte, BakeryLabelsStandWholeAndTwinsReadDifferently)
{
    Mitglied(2);
    el(2).Name(QStringLiteral("HV Bäckerei"));
    const QStringList namen = {QStringLiteral("Etagenbackofen 18 kW"), QStringLiteral("Teigknetmaschine 4 kW"),
                               QStringLiteral("Steckdosen Backstube Arbeitstisch links"),
                               QStringLiteral("Steckdosen Backstube Arbeitstisch rechts"),
                               QStringLiteral("Kühlzelle")};
    for (int i = 0; i < namen.size(); ++i)
        Abgang(i + 1, namen[i], QStringLiteral("NYM-J 5x"), i < 2 ? 6 : 2.5);
    const QStringList kabel = {QStringLiteral("NYM-J 5x6 mm²"), QStringLiteral("NYM-J 5x2,5 mm²"),
                               QStringLiteral("6 mm²"), QStringLiteral("2,5 mm²")};
    for (const bool aufwaerts : {false, true}) {
        SCOPED_TRACE(aufwaerts ? "upwards" : "downwards");
        if (aufwaerts) {
            for (qint32 k = 1; k <= namen.size(); ++k) {
                const auto [slot, seite] = Cfg(2, k);
                el(2).Set_ConfigSLP(slot, -1, k);
            }
        }
        const QString datei = Drucke(n(), plan(), aufwaerts ? QStringLiteral("baeckerei_aufwaerts") : QStringLiteral("baeckerei"),
                                     !aufwaerts);
        const QList<Wort> w = pdfwoerter::TexteLesbar(datei, QStringList(namen) << kabel);
        for (const QString &name : namen)
            EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, name)) << name.toStdString();
        if (aufwaerts) {
            // The column numbers stand over the head line at the page's top; the cables' lengths
            // ("20 m", printed in the cable's cell below the labels) start the columns.
            const QList<Wort> alle = Woerter(datei);
            double kopf = 0, spalte = 1e9;
            for (const Wort &x : alle) {
                if (x.text == QStringLiteral("1") && (kopf == 0 || x.box.bottom() < kopf))
                    kopf = x.box.bottom();
                if (x.text == QStringLiteral("20"))
                    spalte = std::min(spalte, x.box.top());
            }
            ASSERT_GT(kopf, 0);
            ASSERT_LT(spalte, 1e9);
            // The names' words of three letters and more (the numbers of "18 kW" read like the
            // column numbers).
            QStringList woerter;
            for (const QString &name : namen)
                for (const QString &t : name.split(QLatin1Char(' ')))
                    if (t.size() >= 3)
                        woerter << t;
            int geprueft = 0;
            for (const Wort &x : w) {
                if (!woerter.contains(x.text))
                    continue;
                ++geprueft;
                EXPECT_GT(x.box.top(), kopf) << x.text.toStdString();
                EXPECT_LT(x.box.bottom(), spalte) << x.text.toStdString();
            }
            EXPECT_GE(geprueft, woerter.size());
        }
        // The ends that tell the twins apart are printed.
        for (const QString &ende : {QStringLiteral("links"), QStringLiteral("rechts")})
            EXPECT_TRUE(std::any_of(w.begin(), w.end(), [&](const Wort &x) { return x.text == ende; }))
                << ende.toStdString();
    }
}

// A TT plan (own transformer, earth electrode) has no PEN conductor: the branches on the main
// board take N - PE from the feed-in as the branch editor does, and the circuit diagram names N and
// PE, never PEN, and draws no PEN-PE bridge. The same plan switched to TN shows the PEN of its
// supply, so the page does carry the conductor names.
TEST_F(SlpPdfTexte, TTPlanZeigtKeinenPEN)
{
    n().NetzSystem(QStringLiteral("TT"));
    Mitglied(2);
    for (qint32 a = 1; a <= 2; ++a) {
        Abgang(a, QStringLiteral("UV%1").arg(a + 1), QStringLiteral("NYM-J 5x"), 2.5);
        short pen = -1;
        LeiterFlags l{};
        ASSERT_TRUE(el(1).Get_Verschaltung(pen, l, 1));
        EXPECT_EQ(pen, 0);
        qint32 zweig = -1;
        ASSERT_TRUE(el<clsVerteilung>(2).Get_ConnectionAbgang(a, zweig));
        ASSERT_TRUE(el(zweig).Set_Verschaltung(pen, l, 1));
    }
    const QString tt = seitentest::Poppler(QStringLiteral("pdftotext"), {Drucke(n(), plan(), QStringLiteral("tt_plan")), QStringLiteral("-")});
    EXPECT_FALSE(tt.contains(QStringLiteral("PEN"))) << tt.toStdString();
    EXPECT_TRUE(tt.contains(QStringLiteral("L1"))) << tt.toStdString();

    n().NetzSystem(QStringLiteral("TN"));
    const QString tn = seitentest::Poppler(QStringLiteral("pdftotext"), {Drucke(n(), plan(), QStringLiteral("tn_plan")), QStringLiteral("-")});
    EXPECT_TRUE(tn.contains(QStringLiteral("PEN"))) << tn.toStdString();
}

// A flat board whose RCD block was taken into the plan with everything behind it: the block's
// circuits end at unnamed nodes, each a plan board of its own with its load. The kitchen circuit
// is turned upward (mirrored with its subtree, so its end node feeds the load upward).
// Placed by hand: flat board row 1 (feed column 1, RCD column 2, cooker column 6); RCD device
// row 2; the block's feed in column 2, its outgoings in columns 3, 4, 5. Unmoved, the kitchen
// circuit's breaker would stand in row 2, its end node in row 1 (on the flat board's busbar,
// which spans columns 1 to 6) and its load in row 0. Its column must end one row short of the flat
// board, in row 2 with its label, so the block moves down by 3 rows with its subtree: block row 6,
// breaker 5, end node 4, load 3; the downward circuits: breaker 7, end node 8, load 9.
TEST_F(SlpPdfTexte, AnUpwardCircuitOfATakenInRcdBlockKeepsClearOfTheFlatBoard)
{
    Mitglied(2);
    const QString wohnung = QStringLiteral("UV Wohnung EG links");
    el(2).Name(wohnung);
    const qint32 fiZweig = PlanZweig(2, 1, {KlassenID::Fehlerstromschutzschalter});
    // Three-phase RCD block: its name stands above L1, at the top of its cells.
    short pen = -1;
    LeiterFlags l{};
    ASSERT_TRUE(el(1).Get_Verschaltung(pen, l, 1));
    ASSERT_TRUE(el(fiZweig).Set_Verschaltung(pen, l, 1));
    const QString block = QStringLiteral("FI-Block Wohnung Erdgeschoss links");
    const qint32 fi = Unterverteilung(fiZweig, block);
    Mitglied(fi);
    Mitglied(Last(2, 2, QStringLiteral("Herd")));
    const QStringList lasten = {QStringLiteral("Steckdosen Küche"), QStringLiteral("Steckdosen Bad"),
                                QStringLiteral("Licht Flur")};
    std::vector<qint32> knoten, last;
    for (qint32 i = 0; i < 3; ++i) {
        const qint32 z = PlanZweig(fi, i + 1, {KlassenID::Leitungsschutzschalter});
        knoten.push_back(Unterverteilung(z, QString()));
        Mitglied(knoten.back());
        last.push_back(Last(knoten.back(), 1, lasten[i]));
        Mitglied(last.back());
    }
    kxpgrid::SetzeAktuellesNetz(&n());
    Oeffne();
    ASSERT_TRUE(plan().SLP_AbgangSpiegeln(fi, 1));

    const struct {
        qint32 id, zusatz;
        QPointF pos;
    } soll[] = {{2, 0, {1, 1}},           {Geraete(fiZweig)[0], 1, {2, 2}}, {fi, 0, {2, 6}},
                {knoten[0], 0, {3, 4}},   {last[0], 1, {3, 3}},             {knoten[1], 0, {4, 8}},
                {last[1], 1, {4, 9}},     {knoten[2], 0, {5, 8}}};
    for (const auto &f : soll)
        EXPECT_EQ(P(f.id, f.zusatz), f.pos) << f.id;
    // No two busbars in one row over the same columns.
    const auto spalten = [&](qint32 v) {
        std::pair<double, double> mm{1e9, -1e9};
        for (qint32 k = 0; k <= el<clsVerteilung>(v).AnzahlAbgaenge(); ++k)
            mm = {std::min(mm.first, P(v, k).x()), std::max(mm.second, P(v, k).x())};
        return mm;
    };
    const std::vector<qint32> boards = {2, fi, knoten[0], knoten[1], knoten[2]};
    for (qint32 a : boards)
        for (qint32 b : boards)
            if (a < b && P(a, 0).y() == P(b, 0).y())
                EXPECT_TRUE(spalten(a).second < spalten(b).first || spalten(b).second < spalten(a).first)
                    << a << " " << b;

    // Twelve rows (0 to the PE row 10 and the labels below it) on one page.
    plan().SLP_PrintFaktor(0.6f);
    const QString datei = Drucke(n(), plan(), QStringLiteral("fi_block_aufwaerts"), false);
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("120"),
                                                     datei, SlpAusgabe() + QStringLiteral("/fi_block_aufwaerts_120")});
    const QList<Wort> alle = Woerter(datei);
    const QStringList texte = QStringList(lasten) << wohnung << block;
    const QList<Wort> w = pdfwoerter::TexteLesbar(datei, texte);
    for (const QString &t : texte)
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, t)) << t.toStdString();
    // No line of the drawing runs through a board's name (the block's name, too long for a stretch
    // between its columns, stands on two lines above its rails where the row above is free).
    const QList<QLineF> striche = pdfwoerter::Striche(datei);
    const QStringList namenWoerter = (wohnung + QLatin1Char(' ') + block).split(QLatin1Char(' '));
    for (const Wort &x : alle)
        if (namenWoerter.contains(x.text))
            for (const QLineF &l : striche)
                EXPECT_FALSE(pdfwoerter::Kreuzt(l, x.box)) << x.text.toStdString();
    // No number or other text stands over a board's name.
    for (const Wort &x : alle) {
        if (!namenWoerter.contains(x.text))
            continue;
        for (const Wort &y : alle)
            if (&y != &x && !namenWoerter.contains(y.text))
                EXPECT_FALSE(x.box.intersects(y.box)) << x.text.toStdString() << " / " << y.text.toStdString();
    }
    // The kitchen label stands below the flat board's rails: below the conductor name at the end of
    // its busbar (the topmost "L1" and, at the same right edge, the next "N" or "PEN").
    const Wort *l1 = nullptr;
    for (const Wort &x : alle)
        if (x.text == QStringLiteral("L1") && (!l1 || x.box.top() < l1->box.top()))
            l1 = &x;
    ASSERT_NE(l1, nullptr);
    double schiene = 0;
    for (const Wort &x : alle)
        if ((x.text == QStringLiteral("N") || x.text == QStringLiteral("PEN")) &&
            std::abs(x.box.right() - l1->box.right()) < 2 && x.box.top() > l1->box.top() &&
            (schiene == 0 || x.box.bottom() < schiene))
            schiene = x.box.bottom();
    ASSERT_GT(schiene, 0);
    int kueche = 0;
    for (const Wort &x : w)
        if (x.text == QStringLiteral("Küche")) {
            ++kueche;
            EXPECT_GT(x.box.top(), schiene);
        }
    EXPECT_EQ(kueche, 1);
}

// The trial's flat with the motor outgoing downward and turned upward, printed. The boards' names
// stand where no line of the drawing runs through them: the flat board's own columns, its PE
// conductor from the feed and the motor column's PE conductor from the top of the page cross its
// rails. No outgoing number stands over a name. The flat board's name stands whole beside its
// rails' end. The RCD block's name stays at its own rails: its one column leaves it, over and under
// the rails, nothing but the gaps between its conductors, and beside the rails' end the 0.4
// columns up to the motor column's conductors; four lines there hold "FI-Block", "Wohnung" and
// "links" and a shortened "Erdgeschoss". Whole, it once stood across or right of the motor column,
// where it read as the motor circuit's title.
TEST_F(SlpPdfTexte, BoardNamesStandWholeWhereNoLineOfTheDiagramCrossesThem)
{
    const Wohnung f = Versuchswohnung();
    for (const bool aufwaerts : {false, true}) {
        SCOPED_TRACE(aufwaerts ? "motor upward" : "motor downward");
        OeffneWohnung(f, aufwaerts);
        plan().SLP_PrintFaktor(0.6f);
        const QString name = aufwaerts ? QStringLiteral("wohnung_motor_aufwaerts") : QStringLiteral("wohnung_motor_abwaerts");
        const QString datei = Drucke(n(), plan(), name, false);
        seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("150"),
                                                         datei, SlpAusgabe() + QLatin1Char('/') + name + QStringLiteral("_150")});
        const QList<Wort> w = pdfwoerter::TexteLesbar(datei, {WohnungName(), BlockName()});
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, WohnungName()));
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QStringLiteral("FI-Block Wohnung")));
        EXPECT_TRUE(std::any_of(w.begin(), w.end(), [](const Wort &x) {
            return x.text.size() > 4 && x.text.endsWith(QChar(0x2026)) &&
                   QStringLiteral("Erdgeschoss").startsWith(x.text.chopped(1));
        }));
        const QList<QLineF> striche = pdfwoerter::Striche(datei);
        ASSERT_GT(striche.size(), 20);
        for (const Wort &x : w)
            for (const QLineF &l : striche)
                EXPECT_FALSE(pdfwoerter::Kreuzt(l, x.box))
                    << x.text.toStdString() << " crossed by (" << l.x1() << "," << l.y1() << ")-(" << l.x2() << ","
                    << l.y2() << ")";
        // The outgoing numbers "1" and "2" of the flat board and "1" of the block stand clear of the names.
        for (const Wort &z : Woerter(datei))
            if (z.text == QStringLiteral("1") || z.text == QStringLiteral("2"))
                for (const Wort &x : w)
                    EXPECT_FALSE(z.box.intersects(x.box)) << z.text.toStdString() << " over " << x.text.toStdString();
    }
}

// The trial's flat with the motor outgoing downward and turned upward. The RCD block's rails span
// its one column, and the motor column runs right beside them: downward from the flat board down to
// the labels, upward above the flat board with only its PE conductor (0.4 into its cell) passing
// the block's rows. The block's name stands at its own rails, within the block's column and in its
// rows, in neither case beyond the motor column's conductors. It once stood right of the motor
// column, beside the motor cable's text, where it read as the motor circuit's title. The printed
// column numbers over the page (number k + 1 centred over raster column k, 15 px above the
// raster's top) give the raster's place on the paper.
TEST_F(SlpPdfTexte, ABoardsNameStandsWithinItsOwnColumnsAtItsRails)
{
    const Wohnung f = Versuchswohnung();
    for (const bool aufwaerts : {false, true}) {
        SCOPED_TRACE(aufwaerts ? "motor upward" : "motor downward");
        OeffneWohnung(f, aufwaerts);
        plan().SLP_PrintFaktor(0.6f);
        const QString datei = Drucke(n(), plan(), aufwaerts ? QStringLiteral("fi_block_name_aufwaerts")
                                                            : QStringLiteral("fi_block_name_abwaerts"), false);
        const QList<Wort> alle = Woerter(datei);
        double kopf = 1e9;
        for (const Wort &x : alle)
            if (bool zahl = false; (x.text.toInt(&zahl), zahl))
                kopf = std::min(kopf, x.box.center().y());
        std::map<int, double> mitte; // raster column -> centre x on the paper
        for (const Wort &x : alle)
            if (bool zahl = false; (x.text.toInt(&zahl), zahl) && std::abs(x.box.center().y() - kopf) < 1)
                mitte[x.text.toInt() - 1] = x.box.center().x();
        ASSERT_TRUE(mitte.count(1) && mitte.count(2));
        const double spalte = mitte[2] - mitte[1], zeilenHoehe = spalte * 60.0 / 150.0;
        const auto links = [&](double c) { return mitte[1] + (c - 1.5) * spalte; };
        const double oben = kopf + 15.0 * spalte / 150.0;

        const auto &fi = el<clsVerteilung>(f.fi);
        const double von = fi.SLP_MinX(), bis = fi.SLP_MaxX() + 1, zeile = P(f.fi, 0).y();
        // The motor column is the next one right of the block's rails.
        ASSERT_EQ(P(f.motor, 1).x(), bis);
        // The block's words; "Erdgeschoss" is the flat board's too: its own stands nearer "Wohnungsverteiler".
        const auto erstes = [&](const QString &t) {
            const auto it = std::find_if(alle.begin(), alle.end(), [&](const Wort &x) { return x.text == t; });
            return it == alle.end() ? QPointF(-1e9, -1e9) : it->box.center();
        };
        const QPointF block = erstes(QStringLiteral("FI-Block")), flat = erstes(QStringLiteral("Wohnungsverteiler"));
        QList<Wort> w;
        for (const Wort &x : pdfwoerter::TexteLesbar(datei, {BlockName()}))
            if (QLineF(x.box.center(), block).length() < QLineF(x.box.center(), flat).length())
                w << x;
        ASSERT_GE(w.size(), 3);
        for (const Wort &x : w) {
            SCOPED_TRACE(x.text.toStdString());
            // Inside the block's column: left of the motor column's conductors (0.06 into its cell).
            EXPECT_GE(x.box.left(), links(von) - 0.5);
            EXPECT_LE(x.box.right(), links(bis) + 0.06 * spalte);
            // At the block's rails: in the row above the block's, its own or the one below.
            EXPECT_GE(x.box.top(), oben + (zeile - 1) * zeilenHoehe - 0.5);
            EXPECT_LE(x.box.bottom(), oben + (zeile + 2) * zeilenHoehe + 0.5);
        }
    }
}

// The trial's motor column printed at the largest factor the paper allows, downward and turned
// upward: its label names the motor and its cable as the screen does. Downward, the label row
// below the PE bar holds one line before the page's end; the cable line was left out there and the
// print showed only "Motor". Its cable's length stands at the cable's symbol in the column.
TEST_F(SlpPdfTexte, TheMotorColumnPrintsItsCableInBothDirections)
{
    const Wohnung f = Versuchswohnung();
    for (const bool aufwaerts : {false, true}) {
        SCOPED_TRACE(aufwaerts ? "motor upward" : "motor downward");
        OeffneWohnung(f, aufwaerts);
        float klein = 0, gross = 0;
        plan().SLP_Get_PrintFaktorRange(klein, gross);
        plan().SLP_PrintFaktor(gross);
        const QString name = aufwaerts ? QStringLiteral("motor_gross_aufwaerts") : QStringLiteral("motor_gross_abwaerts");
        const QString datei = Drucke(n(), plan(), name, false);
        const QList<Wort> w = Woerter(datei);
        const auto motor = std::find_if(w.begin(), w.end(), [&](const Wort &x) { return x.text.startsWith(QStringLiteral("Motor")); });
        ASSERT_NE(motor, w.end());
        // "NYM-J 5x2,5 mm²" whole, beside or below the name, at most a line lower.
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QStringLiteral("NYM-J 5x2,5 mm²")));
        const auto typ = std::find_if(w.begin(), w.end(), [&](const Wort &x) {
            return x.text.startsWith(QStringLiteral("NYM-J")) && std::abs(x.box.top() - motor->box.top()) < 2.5 * motor->box.height();
        });
        ASSERT_NE(typ, w.end());
        EXPECT_NE(std::find_if(w.begin(), w.end(), [&](const Wort &x) { return x.text == QStringLiteral("5x2,5"); }), w.end());
        // The cable's symbol: "10 m", "2,5 mm²", "NYM-J 5x".
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QStringLiteral("10 m")));
        EXPECT_TRUE(pdfwoerter::GanzGedruckt(w, QStringLiteral("NYM-J 5x")));
    }
}

} // namespace
