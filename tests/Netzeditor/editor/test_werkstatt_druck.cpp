// The workshop checked from the editor's tool button and its network table printed: the printed
// table shows what the check found (status texts and the cumulative voltage drops), also when one
// check of the run could not be finished.
#include "../elements/zweig/KatalogFixture.h"
#include "../print/SeitenUmgebung.h"
#include "../support/Werkstatt.h"
#include "EditorFixture.h"
#include "FensterRegister.h"
#include "IfrmPruefung.h"
#include "KXPCable4.h"
#include "clsNetzTabellen.h"
#include "clsPdfDruck.h"
#include "modDruckenPDF.h"
#include "frmPruefung.h"
#include "modRQCalc.h"

#include <QDir>
#include <QMap>
#include <optional>

namespace {

// The results dialog of the check: counted instead of shown.
struct StillePruefung : IfrmPruefung {
    int *gezeigt;
    explicit StillePruefung(int *n) : gezeigt(n) {}
    bool Init(bool) override { return true; }
    void Zeigen() override { ++*gezeigt; }
};

class WerkstattDruck : public edtest::EditorTest {
protected:
    zweigtest::Katalog katalog;
    std::unique_ptr<IKabelmodul> kabel;
    kxpgrid::clsPdfDruck pdf;
    int gezeigt = 0;
    std::optional<kxpgrid::FensterErsatz<IfrmPruefung>> ersatz;
    werkstatt::Werkstatt w;

    void SetUp() override
    {
        EditorTest::SetUp();
        kabel = ErzeugeKabelmodul();
        ASSERT_TRUE(kabel->OpenDatabase(QStringLiteral(KXP_DATA_OUT_DIR)));
        kxpgrid::SetzeKabelmodul(kabel.get());
        kxpgrid::SetzeGewerbebau(true);
        kxpgrid::SetzeVDE_neu(true);
        modRQCalc::InitBerechnung();
        // The check ends with its results dialog, as the library installs it (other tests may
        // have replaced the display); the dialog itself is counted instead of shown.
        kxpgrid::PruefungsanzeigeInstallieren();
        ersatz.emplace([this](QWidget *) { return std::make_unique<StillePruefung>(&gezeigt); });
        w = werkstatt::Plan(N());
        seitentest::ProjektAnlegen(katalog.umgebung, {});
        modDrucken::InitDruckBereiche();
        QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
    }
    void TearDown() override
    {
        modDrucken::PDFBeenden();
        seitentest::ProjektSchliessen();
        ersatz.reset();
        kxpgrid::SetzeKabelmodul(nullptr);
        kabel.reset();
        kxpgrid::SetzeGewerbebau(false);
        kxpgrid::SetzeVDE_neu(false);
        EditorTest::TearDown();
        modRQCalc::InitBerechnung();
    }
    void Pruefen()
    {
        ctl->NetzZeichnen();
        QTest::mouseClick(ctl->fpbZoom, Qt::LeftButton, {}, ctl->fpbZoom->Cell(2).center());
    }
    // The whole diagram as print area 0, ticked for the tables.
    static void GanzerPlan()
    {
        modDrucken::BereichSetzen(0, [](modDrucken::udtDruckbereich &b) {
            b.blnBelegt = true;
            b.intBereichStatus = 2;
            b.lngX1 = b.lngY1 = 0;
            b.lngX2 = b.lngY2 = 200;
            b.strTitel = QStringLiteral("Werkstatt");
            b.sngMassstabVerwendet = 1;
        });
    }
    QString Gedruckt(const char *name)
    {
        GanzerPlan();
        EXPECT_TRUE(modDrucken::PDFStarten(&pdf, true));
        kxpgrid::clsNetzTabellen t(&N());
        t.KnotenNummerieren();
        const QString pfad = t.TabellenAusgabe(2, {{0, true}}, QString::fromLatin1(name));
        modDrucken::PDFBeenden();
        EXPECT_FALSE(pfad.isEmpty());
        QFile::remove(KXP_AUSGABE(QString::fromLatin1(name) + QStringLiteral(".pdf")));
        QFile::copy(pfad, KXP_AUSGABE(QString::fromLatin1(name) + QStringLiteral(".pdf")));
        return seitentest::Poppler(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    }
    // The branch rows of the printed table by the far board's name (column 0 ends in it).
    QMap<QString, QStringList> Zweigzeilen()
    {
        GanzerPlan();
        kxpgrid::clsNetzTabellen t(&N());
        t.KnotenNummerieren();
        EXPECT_TRUE(t.BereichSammeln(0));
        QMap<QString, QStringList> r;
        for (const QStringList &z : t.ZweigTabelle())
            r[z.at(0).section(QStringLiteral("... "), -1)] = z;
        return r;
    }
};

TEST_F(WerkstattDruck, GedruckteTabelleZeigtWasDiePruefungFand)
{
    Pruefen();
    ASSERT_EQ(gezeigt, 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(ctl->intErgebnisModus(), 2);
    const QMap<QString, QStringList> zeilen = Zweigzeilen();
    ASSERT_EQ(zeilen.size(), 7) << zeilen.keys().join(QLatin1Char('|')).toStdString();
    for (auto it = zeilen.begin(); it != zeilen.end(); ++it) {
        SCOPED_TRACE(it.key().toStdString());
        // Column 12 "Fehlerstatus", column 10 "U kum." (per cent, one decimal).
        EXPECT_NE(it.value().at(12), QStringLiteral("nicht geprüft"));
        EXPECT_FALSE(it.value().at(10).isEmpty());
    }
    EXPECT_TRUE(zeilen[QStringLiteral("Steckdosen Büro")].at(12).contains(QStringLiteral("Spannungsfall")))
        << zeilen[QStringLiteral("Steckdosen Büro")].at(12).toStdString();
    EXPECT_GT(QLocale().toDouble(zeilen[QStringLiteral("Steckdosen Büro")].at(10)), 50);
    // The lighting circuit exceeds the plant's 3 % a little, the server circuit does not.
    EXPECT_TRUE(zeilen[QStringLiteral("Licht Büro")].at(12).contains(QStringLiteral("Spannungsfall")));
    EXPECT_FALSE(zeilen[QStringLiteral("Server")].at(12).contains(QStringLiteral("Spannungsfall")));

    // The check list as the user saw it: every row has its mark, the deselected one says so.
    kxpgrid::frmPruefung liste;
    liste.Init(true);
    liste.show();
    liste.grab().save(KXP_AUSGABE("werkstatt_pruefungsergebnisse.png"));
    for (int i = 0; i < kxpgrid::frmPruefung::kZeilen; ++i)
        EXPECT_NE(liste.lblErgebnis(i)->Marke(), kxpgrid::PruefMarke::Keine) << i;
    EXPECT_EQ(liste.lblErgebnis(modRQCalc::PruefSpannungsfall)->Marke(), kxpgrid::PruefMarke::Kreuz);
    EXPECT_EQ(liste.lblGrund(modRQCalc::PruefSchutzorganePole)->text(), QStringLiteral("nicht gewählt (Prüfungsparameter)"));

    const QString text = Gedruckt("werkstatt_tabelle");
    EXPECT_FALSE(text.contains(QStringLiteral("nicht geprüft"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Spannungsfall"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("U kum.")));
}

// A motor-protection switch set to 29 kA breaks the grading; the check still ran through to its
// list, so the table prints its findings (the grading failure) instead of "nicht geprüft".
TEST_F(WerkstattDruck, NachFehlerhafterStaffelungStehtDerBefundImDruck)
{
    dynamic_cast<clsMotorschutz *>(N().GetObjectByID(w.motorschutz, false))
        ->Set_Parameter(QStringLiteral("10A"), 32, 29000, true, 13, 32.0 / 24.0, 50);
    Pruefen();
    ASSERT_EQ(gezeigt, 1);
    EXPECT_EQ(ctl->intErgebnisModus(), 2);
    const QMap<QString, QStringList> zeilen = Zweigzeilen();
    for (auto it = zeilen.begin(); it != zeilen.end(); ++it)
        EXPECT_NE(it.value().at(12), QStringLiteral("nicht geprüft")) << it.key().toStdString();
    EXPECT_FALSE(Gedruckt("werkstatt_tabelle_staffelung").contains(QStringLiteral("nicht geprüft")));
}

} // namespace
