// The component list of a layout plan: rows in walk order with their connection texts, then the
// general components; the PDF with its file name and footer, the printer path and cancelling.
#include "../calcwin/DruckUmgebung.h"
#include "../plans/PlanFixture.h"
#include "../print/SeitenUmgebung.h"
#include "IfrmVAP_Liste.h"
#include "frmVAP_Liste.h"
#include "modDruckenPDF.h"

#include <QDesktopServices>
#include <QDir>
#include <QPushButton>
#include <QTableWidget>

namespace vapliste {

// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    // QDesktopServices finds this slot through the string "oeffne" given in SetUp, so a rename has
    // to change both. The URL is noted here in place of starting a viewer.
    void oeffne(const QUrl &url) { Urls << url; }
};

} // namespace vapliste

using namespace plantest;

namespace {

// Joins the cells of a row with " | ". A cell without an item reads like an empty one, so a
// general component with nothing but a name and a type gives " | Router | Allgemeines Element | ".
QStringList Zeilen(const QTableWidget &g)
{
    QStringList r;
    for (int z = 0; z < g.rowCount(); ++z) {
        QStringList zellen;
        for (int c = 0; c < g.columnCount(); ++c)
            zellen << (g.item(z, c) ? g.item(z, c)->text() : QString());
        r << zellen.join(QStringLiteral(" | "));
    }
    return r;
}

// Both tests share this plan: six outputs of board 2, each ending in a different way, then four
// layout items. An element becomes part of the plan through Mitglied, and the rows expected depend
// on which ones were left out.
class VAPListe : public PlanTest {
protected:
    std::unique_ptr<kxptest::TempUmgebung> umgebung;
    vapliste::Oeffner oeffner;
    drucktest::Host host;
    kxpgrid::clsPdfDruck pdf;
    qint32 ls1 = 0, kabel1 = 0, kueche = 0, ls2 = 0, herd = 0, fi3 = 0, kabel3 = 0, ls4 = 0, steckdose = 0, ls6 = 0;

    // Gives the cable its type, cross-section, length and number of parallel cables.
    void Kabel(qint32 id, double qs, double laenge, qint32 anzahl)
    {
        el<clsLeitung>(id).Set_Leitungtyp(QStringLiteral("NYM-J"), qs, laenge, anzahl);
    }
    // Devices of a branch in the order in which their kinds were given to Zweig, which is what the
    // fixed indices in SetUp rely on.
    std::vector<qint32> Geraete(qint32 z)
    {
        std::vector<qint32> g;
        el(z).Get_ZweigObjects(g);
        return g;
    }

    void SetUp() override
    {
        PlanTest::SetUp();
        umgebung = std::make_unique<kxptest::TempUmgebung>();
        // The handler is global to the process and points at a member of this fixture, so TearDown
        // has to take it out again before the fixture dies.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        host.Pdf = &pdf;
        host.Anlage = QStringLiteral("Haus A");
        plan().BMK_Anlage(QStringLiteral("+UV1"));
        Mitglied(2);
        // 1: breaker and a 25 m double cable feeding a board without outputs.
        const qint32 z1 = Zweig(2, 1, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung});
        ls1 = Geraete(z1)[0];
        kabel1 = Geraete(z1)[1];
        // Type, cross-section and number come back in the text "NYM-J 1,5 mm² (2 x)"; the 25 m do
        // not appear in it.
        Kabel(kabel1, 1.5, 25, 2);
        el(ls1).Name(QStringLiteral("Licht\r\nKüche"));
        el(ls1).BMK(QStringLiteral("-F1"));
        kueche = Unterverteilung(z1, QStringLiteral("Küche"));
        for (qint32 id : {z1, ls1, kabel1, kueche})
            Mitglied(id);
        // 2: breaker and a cable of length 0 feeding a board without a name and its one load.
        const qint32 z2 = Zweig(2, 2, {KlassenID::Leitungsschutzschalter, KlassenID::Leitung, 0});
        ls2 = Geraete(z2)[0];
        // With length 0 the cable gets no row and is left out of the connection text: the
        // breaker's row is expected to end in "Herd" alone.
        Kabel(Geraete(z2)[1], 2.5, 0, 1);
        const qint32 uv = Unterverteilung(z2, QStringLiteral("  "));
        herd = Last(uv, 1, QStringLiteral("Herd"));
        for (qint32 id : {z2, ls2, Geraete(z2)[1], uv, herd})
            Mitglied(id);
        // 3: RCD and a 10 m cable feeding nothing; a breaker of no plan in between.
        const qint32 z3 =
            Zweig(2, 3, {KlassenID::Fehlerstromschutzschalter, KlassenID::Leitungsschutzschalter, KlassenID::Leitung});
        fi3 = Geraete(z3)[0];
        // Index 1 is skipped: that breaker is not made a member below and so has no row, while the
        // devices on both sides of it have one.
        kabel3 = Geraete(z3)[2];
        Kabel(kabel3, 2.5, 10, 1);
        for (qint32 id : {z3, fi3, kabel3})
            Mitglied(id);
        // 4: a breaker feeding the board of another plan; a device of this plan below it is not met.
        const qint32 z4 = Zweig(2, 4, {KlassenID::Leitungsschutzschalter});
        ls4 = Geraete(z4)[0];
        const qint32 uv2 = Unterverteilung(z4, QStringLiteral("UV2"));
        const qint32 z5 = Zweig(uv2, 1, {KlassenID::Leitungsschutzschalter});
        Mitglied(z4);
        Mitglied(ls4);
        // Board UV2 goes into a plan of its own. Its name still serves as the connection text of
        // ls4, but the walk does not go on beneath it.
        Mitglied(uv2, n().VP_Add(QStringLiteral("UV2"), QStringLiteral("+UV2"), 0));
        Mitglied(Geraete(z5)[0]);
        // 5: a load straight at the board.
        steckdose = Last(2, 5, QStringLiteral("Steckdose"));
        Mitglied(steckdose);
        // 6: a breaker feeding nothing, without a cable.
        const qint32 z6 = Zweig(2, 6, {KlassenID::Leitungsschutzschalter});
        ls6 = Geraete(z6)[0];
        Mitglied(z6);
        Mitglied(ls6);
        // General components in collection order around the items that are never listed.
        plan().VAP_AddObject(VAPKlasse::Allgemein, QStringLiteral("Router"), 0);
        plan().VAP_AddObject(VAPKlasse::Verteilerfeld, QStringLiteral("Feld 1"), 0);
        plan().VAP_AddObject(VAPKlasse::Klemme, QStringLiteral("X1"), 0);
        plan().VAP_AddObject(VAPKlasse::Allgemein, QStringLiteral("Netzteil"), 0);
        ASSERT_TRUE(plan().VAP_Init());
    }
    // Ends the PDF and the handler first, then the project, which was made with the temporary
    // environment, then that environment, and the base fixture last.
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        seitentest::ProjektSchliessen();
        umgebung.reset();
        PlanTest::TearDown();
    }
    // Gives an empty pointer if the registry makes no window, so the callers must assert it. Plan
    // and host are handed over by address and belong to the fixture; the window has to go before
    // them.
    std::unique_ptr<IfrmVAP_Liste> Liste()
    {
        auto frm = kxpgrid::ErzeugeFenster<IfrmVAP_Liste>(nullptr);
        EXPECT_TRUE(frm);
        if (frm)
            frm->Init(&plan(), &host);
        return frm;
    }
    QString Typ(short k) { return n().ClassIDName(k); }
};

TEST_F(VAPListe, DevicesInWalkOrderThenGeneralComponents)
{
    auto frm = Liste();
    ASSERT_TRUE(frm);
    auto &w = dynamic_cast<kxpgrid::frmVAP_Liste &>(*frm);
    QStringList kopf;
    for (int c = 0; c < w.grid()->columnCount(); ++c)
        kopf << w.grid()->horizontalHeaderItem(c)->text();
    EXPECT_EQ(kopf, QStringList({"BMK", "Bezeichnung", "Typ", "Anschluss"}));
    // All four texts are put in by one arg call, so a %1 inside a name would not be replaced
    // again. The row of ls1 is written out by hand below because the line break in its name is
    // expected as one blank.
    const auto zeile = [&](qint32 id, short typ, const QString &anschluss) {
        return QStringLiteral("%1 | %2 | %3 | %4").arg(el(id).BMK(), el(id).Name(), Typ(typ), anschluss);
    };
    const QString a1 = QStringLiteral("Küche, NYM-J 1,5 mm² (2 x)");
    const QString a3 = QStringLiteral(", NYM-J 2,5 mm²");
    const QStringList soll = {
        QStringLiteral("-F1 | Licht Küche | %1 | %2").arg(Typ(KlassenID::Leitungsschutzschalter), a1),
        zeile(kabel1, KlassenID::Leitung, a1),
        zeile(ls2, KlassenID::Leitungsschutzschalter, QStringLiteral("Herd")),
        zeile(herd, KlassenID::Verbraucher, QString()),
        zeile(fi3, KlassenID::Fehlerstromschutzschalter, a3),
        zeile(kabel3, KlassenID::Leitung, a3),
        zeile(ls4, KlassenID::Leitungsschutzschalter, QStringLiteral("UV2")),
        zeile(steckdose, KlassenID::Verbraucher, QString()),
        zeile(ls6, KlassenID::Leitungsschutzschalter, QString()),
        QStringLiteral(" | Router | Allgemeines Element | "),
        QStringLiteral(" | Netzteil | Allgemeines Element | "),
    };
    EXPECT_EQ(Zeilen(*w.grid()), soll);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Elementliste Aufbauplan"));
    w.show();
    w.grab().save(KXP_AUSGABE("vap_liste.png"));
    // A plan of a board without outputs and items: only the header.
    const qint32 leer = n().VP_Add(QStringLiteral("UV3"), QStringLiteral("+UV3"), 0);
    const qint32 uv3 = Unterverteilung(Zweig(2, 7, {}), QStringLiteral("UV3"));
    Mitglied(uv3, leer);
    ASSERT_TRUE(n().VP_ByID(leer)->VAP_Init());
    kxpgrid::frmVAP_Liste l2;
    l2.Init(n().VP_ByID(leer), &host);
    EXPECT_EQ(l2.grid()->rowCount(), 0);
}

TEST_F(VAPListe, PrintsIntoTheDocumentsFolderOrOntoThePrinter)
{
    struct Fall {
        const char *name;
        bool deckblatt;
        const char *planname;
        const char *option;
        short rueckgabe;
        const char *datei; // in the documents folder; "" none
        const char *fuss;
    };
    // The first file name is made from the plan name UV1, the project name Neubau and the host's
    // Haus A; the second case has neither of the first two. The footer holds the plan name and the
    // +UV1 from SetUp, and an empty plan name leaves no double blank.
    const Fall faelle[] = {
        {"pdf", true, "UV1", "PDF", 1, "VAL_UV1_Neubau_Haus A .pdf", "Elementliste UV1 +UV1"},
        {"no cover sheet, no plan name", false, "", "PDF", 1, "NoNome_NoName .pdf", "Elementliste +UV1"},
        {"printer", true, "UV1", "PRN", 1, "", "Elementliste UV1 +UV1"},
        {"cancelled", true, "UV1", "PDF", 0, "", ""},
    };
    const QString druckdatei = umgebung->Datei(QStringLiteral("drucker.pdf"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        seitentest::ProjektAnlegen(*umgebung, {f.deckblatt, true});
        if (f.deckblatt) {
            ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                           QStringLiteral("UPDATE Deckblatt SET Projektname = 'Neubau'")));
        }
        plan().Name(QString::fromUtf8(f.planname));
        // Removes the folder itself too, so the PDF cases also need it to be made anew, and a file
        // found later comes from this case.
        QDir(kxp::GlobalePfade().strDokumentePfad).removeRecursively();
        // The printer case writes this file; left in place, it would make the cancelled case that
        // follows find an output.
        QFile::remove(druckdatei);
        oeffner.Urls.clear();
        // Stands in for the printer dialog as long as ersatz lives, and answers with the option
        // and return value of the case; 0 is the cancelled one.
        kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
            auto a = std::make_unique<drucktest::PrinterAntwort>();
            a->Option = QString::fromLatin1(f.option);
            a->Rueckgabe = f.rueckgabe;
            return a;
        });
        auto frm = Liste();
        ASSERT_TRUE(frm);
        {
            seitentest::TestDrucker drucker(druckdatei);
            dynamic_cast<kxpgrid::frmVAP_Liste &>(*frm).cmdPrint()->click();
        }
        const QStringList dateien = QDir(kxp::GlobalePfade().strDokumentePfad).entryList(QDir::Files);
        EXPECT_EQ(dateien, *f.datei ? QStringList({QString::fromUtf8(f.datei)}) : QStringList());
        EXPECT_EQ(oeffner.Urls.size(), *f.datei ? 1 : 0);
        EXPECT_FALSE(modDrucken::PDFGestartet());
        EXPECT_TRUE(meldungen.Anfragen.isEmpty());
        const QString ausgabe = *f.datei ? QDir(kxp::GlobalePfade().strDokumentePfad).filePath(QString::fromUtf8(f.datei))
                                         : druckdatei;
        // An empty footer marks the case without output. There ausgabe is the printer file, so the
        // check shows that cancelling did not print either.
        EXPECT_EQ(QFileInfo::exists(ausgabe), *f.fuss != 0);
        if (!*f.fuss)
            continue;
        // The -layout switch keeps the words of one printed line together, as the footer search
        // needs, and "-" sends the text to standard output.
        const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), ausgabe,
                                                                              QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QString::fromUtf8(f.fuss))) << text.toStdString();
        for (const char *t : {"BMK", "Bezeichnung", "Anschluss", "Licht Küche", "Küche, NYM-J 1,5 mm² (2 x)",
                              "Allgemeines Element", "Netzteil"})
            EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t;
        seitentest::Poppler(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                             QStringLiteral("-singlefile"), ausgabe,
                             KXP_AUSGABE(QStringLiteral("vap_liste_%1").arg(QString::fromLatin1(f.option)))});
    }
}

} // namespace

#include "test_vap_liste.moc"
