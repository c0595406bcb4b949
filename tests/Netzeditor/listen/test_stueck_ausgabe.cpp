// Output of the bill-of-materials window: "&Drucken" into Dokumente/<base>_StkA.pdf or _StkG.pdf,
// opened afterwards, or onto the printer.
#include "../calcwin/DruckUmgebung.h"
#include "../diagramm/BeispielNetze.h"
#include "../print/SeitenUmgebung.h"
#include "../support/Haeuser.h"
#include "../support/Werkstatt.h"
#include "KXPGrid4Kontext.h"
#include "frmStueck.h"
#include "modDruckenPDF.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace stueckausgabe {

// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QStringList Dateien;
public slots:
    void oeffne(const QUrl &url) { Dateien << url.toLocalFile(); }
};

} // namespace stueckausgabe

namespace {

class StueckAusgabe : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    kxptest::TempUmgebung umgebung;
    stueckausgabe::Oeffner oeffner;
    drucktest::Host host;
    kxpgrid::clsPdfDruck pdf;
    clsNetz netz;

    void SetUp() override
    {
        netz.Create();
        beispiel::Bauer b(netz);
        b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Klemme}, QStringLiteral("Haus A"));
        kxpgrid::SetzeAktuellesNetz(&netz);
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
        host.Pdf = &pdf;
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        kxpgrid::SetzeAktuellesNetz(nullptr);
        seitentest::ProjektSchliessen();
    }
    QString Dokumente() const { return kxp::GlobalePfade().strDokumentePfad; }
    static QString Text(const QString &pdf)
    {
        return seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    }
};

TEST_F(StueckAusgabe, PrintIntoNamedPdfOrOntoThePrinter)
{
    struct Fall {
        const char *was;
        bool deckblatt;
        const char *typ;
        short rueckgabe;    // of the printer dialog: 0 cancelled
        const char *option; // "PDF" or "PRN"
        bool engine;
        const char *datei;  // in Dokumente ("" none)
        const char *fuss;
        QStringList meldungen;
    };
    const QString fehltText = QStringLiteral("Das PDF-Dokument\r\n%1\r\nwurde nicht gefunden!");
    const std::vector<Fall> faelle = {
        {"per plant", true, "0", 1, "PDF", true, "Neubau Halle_Halle 1_StkA.pdf", "Stückliste nach Anlagen", {}},
        {"total without a cover-sheet row", false, "1", 1, "PDF", true, "NoNome_NoName_StkG.pdf", "Stückliste Gesamt", {}},
        {"printer", true, "0", 1, "PRN", true, "", "Stückliste nach Anlagen", {}},
        {"cancelled", true, "1", 0, "PDF", true, "", "", {}},
        {"no PDF engine", true, "1", 1, "PDF", false, "", "",
         {QStringLiteral("Fehler bei der Initialisierung der PDF-Ausgabe!"),
          fehltText.arg(QDir(kxp::GlobalePfade().strDokumentePfad).filePath(QStringLiteral("Neubau Halle_Halle 1_StkG.pdf")))}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        seitentest::ProjektAnlegen(umgebung, {f.deckblatt, true});
        QDir(Dokumente()).removeRecursively();
        oeffner.Dateien.clear();
        meldungen.Anfragen.clear();
        host.Pdf = f.engine ? &pdf : nullptr;
        const QString druckerDatei = umgebung.Datei(QStringLiteral("drucker.pdf"));
        QFile::remove(druckerDatei);
        auto drucker = std::make_unique<seitentest::TestDrucker>(druckerDatei);
        kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
            auto a = std::make_unique<drucktest::PrinterAntwort>();
            a->Rueckgabe = f.rueckgabe;
            a->Option = QString::fromLatin1(f.option);
            return a;
        });

        kxpgrid::frmStueck frm;
        frm.Projekt(&kxp::Projektdatenbank().Verbindung, 7);
        frm.Hauptfenster(&host);
        bool sinnvoll = false;
        frm.Init(&netz, QString::fromLatin1(f.typ), sinnvoll);
        ASSERT_TRUE(frm.mnuPrint->isEnabled());
        frm.mnuPrint->trigger();
        drucker.reset();

        // The printout is still attempted without an engine; the print layer reports its own failure.
        const QStringList texte = meldungen.Texte();
        EXPECT_EQ(texte.isEmpty(), f.meldungen.isEmpty());
        if (!f.meldungen.isEmpty() && !texte.isEmpty()) {
            EXPECT_EQ(texte.first(), f.meldungen.first());
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("KXPGrid4"));
            EXPECT_EQ(texte.last(), f.meldungen.last());
        }
        EXPECT_FALSE(modDrucken::PDFGestartet());
        const QStringList pdfs = QDir(Dokumente()).entryList({QStringLiteral("*.pdf")}, QDir::Files);
        const QString datei = QString::fromUtf8(f.datei);
        if (datei.isEmpty()) {
            EXPECT_TRUE(pdfs.isEmpty());
            EXPECT_TRUE(oeffner.Dateien.isEmpty());
        } else {
            ASSERT_EQ(pdfs, QStringList{datei});
            const QString pfad = QDir(Dokumente()).filePath(datei);
            EXPECT_EQ(oeffner.Dateien, QStringList{pfad});
            const QString text = Text(pfad);
            EXPECT_TRUE(text.contains(QString::fromUtf8(f.fuss)));
            EXPECT_TRUE(text.contains(QStringLiteral("Sonstiges")));
            EXPECT_EQ(text.contains(QStringLiteral("Haus A")), f.typ == QLatin1String("0"));
            EXPECT_TRUE(text.contains(QStringLiteral("Klemme")));
            seitentest::Poppler(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"), QStringLiteral("-f"),
                                 QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), pfad,
                                 KXP_AUSGABE(QStringLiteral("stueckliste_%1").arg(QString::fromLatin1(f.typ)))});
        }
        // The printer got the list only when it was chosen.
        const bool gedruckt = QFileInfo(druckerDatei).size() > 0;
        EXPECT_EQ(gedruckt, QLatin1String(f.option) == QLatin1String("PRN"));
        if (gedruckt)
            EXPECT_TRUE(Text(druckerDatei).contains(QString::fromUtf8(f.fuss)));
    }
}

// The workshop (own transformer, no house connection box, no meter): the per-plant list prints the
// plant under the main board's name with its devices, the one motor-protection switch once.
TEST_F(StueckAusgabe, WorkshopPerPlantListIsPrintedWithItsDevices)
{
    werkstatt::Plan(netz);
    seitentest::ProjektAnlegen(umgebung, {true, true});
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 1;
        a->Option = QStringLiteral("PDF");
        return a;
    });
    kxpgrid::frmStueck frm;
    frm.Projekt(&kxp::Projektdatenbank().Verbindung, 7);
    frm.Hauptfenster(&host);
    bool sinnvoll = false;
    frm.Init(&netz, QStringLiteral("0"), sinnvoll);
    EXPECT_TRUE(sinnvoll);
    frm.mnuPrint->trigger();
    ASSERT_EQ(oeffner.Dateien.size(), 1);
    const QString text = Text(oeffner.Dateien.at(0));
    for (const char *t : {"Stückliste nach Anlagen", "HV", "Motorschutz", "Leitungsschutzschalter", "NH1 gL / 250 A"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(t))) << t << "\n" << text.toStdString();
    const QStringList motor = text.split(QLatin1Char('\n')).filter(QStringLiteral("Motorschutz"));
    ASSERT_EQ(motor.size(), 1);
    EXPECT_TRUE(motor[0].trimmed().endsWith(QStringLiteral(" 1"))) << motor[0].toStdString();
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("50"), QStringLiteral("-png"),
                                                     QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                     QStringLiteral("1"), oeffner.Dateien.at(0),
                                                     KXP_AUSGABE(QStringLiteral("stueckliste_werkstatt"))});
}

// The printed bills of materials of a house agree with the plan: box, meter and supply cable in one
// branch are each one line of the per-plant list (the meter in its own block), as in the total
// list; a two-flat house lists its three utility meters, one block each.
TEST_F(StueckAusgabe, PrintedPerPlantListNamesEveryDeviceOnce)
{
    seitentest::ProjektAnlegen(umgebung, {true, true});
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> ersatz([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 1;
        a->Option = QStringLiteral("PDF");
        return a;
    });
    auto drucke = [&](clsNetz &plan, const char *typ, const QString &bild) {
        kxpgrid::SetzeAktuellesNetz(&plan);
        oeffner.Dateien.clear();
        kxpgrid::frmStueck frm;
        frm.Projekt(&kxp::Projektdatenbank().Verbindung, 7);
        frm.Hauptfenster(&host);
        bool sinnvoll = false;
        frm.Init(&plan, QString::fromLatin1(typ), sinnvoll);
        EXPECT_TRUE(sinnvoll);
        frm.mnuPrint->trigger();
        kxpgrid::SetzeAktuellesNetz(&netz);
        if (oeffner.Dateien.size() != 1)
            return QStringList();
        seitentest::Poppler(QStringLiteral("pdftoppm"),
                            {QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-png"), QStringLiteral("-f"),
                             QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), oeffner.Dateien.at(0),
                             KXP_AUSGABE(bild)});
        return Text(oeffner.Dateien.at(0)).split(QLatin1Char('\n'));
    };
    auto anzahl = [](const QStringList &zeilen, const char *t) {
        return zeilen.filter(QString::fromUtf8(t)).size();
    };
    clsNetz haus;
    haeuser::EinHaus(haus);
    for (const char *typ : {"0", "1"}) {
        SCOPED_TRACE(typ);
        const QStringList z = drucke(haus, typ, QStringLiteral("stueckliste_haus_%1").arg(QString::fromLatin1(typ)));
        const std::string alles = z.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(anzahl(z, "Hausanschlusskasten"), 1) << alles;
        EXPECT_EQ(anzahl(z, "NH00 gG / 63 A"), 1) << alles;
        EXPECT_EQ(anzahl(z, "EVU-Zähler"), 1) << alles;
        const QStringList kabel = z.filter(QStringLiteral("NYY-J 5x16"));
        ASSERT_EQ(kabel.size(), 1) << alles;
        EXPECT_TRUE(kabel[0].trimmed().endsWith(QStringLiteral("12,0 m"))) << kabel[0].toStdString();
    }

    clsNetz zweifamilien;
    haeuser::Zweifamilienhaus(zweifamilien);
    const QStringList anlagen = drucke(zweifamilien, "0", QStringLiteral("stueckliste_zweifamilienhaus_0"));
    const QStringList gesamt = drucke(zweifamilien, "1", QStringLiteral("stueckliste_zweifamilienhaus_1"));
    const std::string a = anlagen.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(anzahl(anlagen, "EVU-Zähler"), 3) << a;
    for (const char *block : {"Wohnung EG", "Wohnung OG", "Allgemein"})
        EXPECT_EQ(anzahl(anlagen, block), 1) << block << "\n" << a;
    const QStringList zaehlerGesamt = gesamt.filter(QStringLiteral("EVU-Zähler"));
    ASSERT_EQ(zaehlerGesamt.size(), 1);
    EXPECT_TRUE(zaehlerGesamt[0].trimmed().endsWith(QStringLiteral(" 3")));
}

} // namespace

#include "test_stueck_ausgabe.moc"
