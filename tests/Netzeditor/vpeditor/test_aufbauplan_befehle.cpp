// The layout editor's commands: the popup menu, editing and removal, the function cells, the
// paper, raster and area settings.
#include "../print/SeitenUmgebung.h"
#include "AufbauplanFixture.h"
#include "IfrmVAP_Liste.h"
#include "IfrmVAP_Pruefen.h"
#include "clsPdfDruck.h"
#include "clsVerbraucher.h"
#include "modDruckenPDF.h"
#include "modFPButton.h"

#include <QComboBox>
#include <QDesktopServices>
#include <QFileInfo>

namespace vpetest {
// Receives the files handed to the desktop's opener.
class Oeffner : public QObject {
    Q_OBJECT
public:
    QList<QUrl> Urls;
public slots:
    void oeffne(const QUrl &url) { Urls << url; }
};
} // namespace vpetest

using namespace vpetest;

namespace {

void ZelleKlicken(kxp::fpBtn *b, int i) { QTest::mouseClick(b, Qt::LeftButton, {}, b->Cell(i).center()); }

// The check window: reports whether something lay outside the area.
struct PruefDialog : IfrmVAP_Pruefen {
    bool aussen;
    int *gezeigt;
    PruefDialog(bool a, int *g) : aussen(a), gezeigt(g) {}
    void Init(clsVerteilerplan *) override {}
    void ZeigeModal() override { ++*gezeigt; }
    bool blnAusserhalb() const override { return aussen; }
};

TEST_F(AufbauplanTest, PopupOffersEditingOnlyForACurrentObjectAndArrangingOnlyForAField)
{
    const QStringList neu = {QStringLiteral("&Neu einfügen"),    QStringLiteral("&Verteilerfeld"),
                             QStringLiteral("&Zählerplatz"),     QStringLiteral("PE/N K&lemmen"),
                             QStringLiteral("&Kabelkanal"),      QStringLiteral("&Allgemeine Komponente")};
    const QStringList bearbeiten = {QStringLiteral("&Bearbeiten"), QStringLiteral("&Löschen")};
    struct Fall {
        const char *was;
        QPointF punkt;
        QStringList dazu;
    } faelle[] = {
        {"empty area", {495, 330}, {}},
        {"field", {200, 250}, bearbeiten + QStringList{QStringLiteral("Elemente &Ausrichten")}},
        {"meter place", {200, 500}, bearbeiten},
        {"device on a field", {105, 100}, bearbeiten},
    };
    Fenster &f = Oeffnen();
    for (const Fall &c : faelle) {
        Klick(c.punkt.x(), c.punkt.y(), Qt::RightButton);
        EXPECT_EQ(f.angeboten, neu + c.dazu) << c.was;
    }
    // In insert mode nothing is current.
    f.mnuAdd(1)->trigger();
    f.KontextmenueZeigen();
    EXPECT_EQ(f.angeboten, neu);
}

TEST_F(AufbauplanTest, EditingAnItemWritesBackOnlyAfterOkAndClearsTheMaker)
{
    Objekt<clsVAPAllgemein>(AL).Set_Artikel(QStringLiteral("Hersteller"), QStringLiteral("alt"));
    Fenster &f = Oeffnen();
    Klick(340, 370);
    ASSERT_EQ(f.lngAktID(), AL);
    allgemein.antwort = {40.0f, 30.0f, true, 2.0f, QStringLiteral("Router 2"), QStringLiteral("R-2")};
    allgemein.ok = false;
    editor.Changed(false);
    f.pbNetz_DblClick();
    EXPECT_EQ(allgemein.init, QVariantList({60.0f, 80.0f, false, 1.0f, QStringLiteral("Router"), QStringLiteral("alt")}));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AL).Name(), QStringLiteral("Router"));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AL).Hersteller(), QStringLiteral("Hersteller"));
    EXPECT_FALSE(editor.Changed());

    allgemein.ok = true;
    f.waehle = QStringLiteral("&Bearbeiten");
    Klick(340, 370, Qt::RightButton);
    auto &al = Objekt<clsVAPAllgemein>(AL);
    EXPECT_EQ(al.Name(), QStringLiteral("Router 2"));
    EXPECT_EQ(al.Hersteller(), QString());
    EXPECT_EQ(al.Artikeltyp(), QStringLiteral("R-2"));
    // The modular flag comes last and sets the size from the units.
    float h = 0, w = 0;
    al.Get_HoeheBreite(h, w);
    EXPECT_EQ(QSizeF(w, h), QSizeF(36, 150));
    EXPECT_EQ(ItemPos(AL), QPointF(300, 340));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, EditingDevicesOpensTheirDialogsButNotForFeedInBoardOrBranch)
{
    clsNetzElement *verteilung = nullptr;
    qint32 abgang = 0;
    kxpgrid::FensterErsatz<IfrmVerbraucher> last(
        [&](QWidget *) { return std::make_unique<slptest::LastDialog>(&verteilung, &abgang, true); });
    Fenster &f = Oeffnen();
    std::vector<qint32> zweige, klemmen;
    el(2).Get_ConnectionsOUT(zweige, klemmen);
    for (qint32 id : {qint32(1), qint32(2), zweige.at(0)}) {
        EXPECT_FALSE(f.NetzObjektBearbeiten(&el(id))) << id;
    }
    EXPECT_TRUE(editor.bearbeitet.empty());
    EXPECT_FALSE(editor.Changed());

    EXPECT_TRUE(f.NetzObjektBearbeiten(&el(lastOffen)));
    EXPECT_EQ(verteilung, &el(2));
    EXPECT_EQ(abgang, 4);
    editor.Changed(false);
    // A double-click on a placed device edits it through the editor control.
    Klick(105, 100);
    editor.Changed(false);
    f.pbNetz_DblClick();
    ASSERT_EQ(editor.bearbeitet.size(), 1u);
    EXPECT_EQ(editor.bearbeitet[0], &el(ls1));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, RemovingADeviceKeepsItInTheNetworkAndListsItAgain)
{
    Fenster &f = Oeffnen(700, 700, true);
    f.waehle = QStringLiteral("&Löschen");
    Klick(105, 100, Qt::RightButton);
    EXPECT_EQ(el(ls1).VAPReferenz(), -1);
    EXPECT_NE(n().GetObjectByID(ls1, false), nullptr);
    EXPECT_NE(Zeile(ls1), nullptr);
    EXPECT_EQ(f.lngAnzahlListe(), 2);
    EXPECT_TRUE(editor.Changed());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

TEST_F(AufbauplanTest, RemovingAFieldAsksAndDecliningKeepsEverything)
{
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Fenster &f = Oeffnen();
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    f.waehle = QStringLiteral("&Löschen");
    Klick(200, 250, Qt::RightButton);
    EXPECT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_NE(plan().VAP_GetObjectByID(F1), nullptr);
    EXPECT_NE(plan().VAP_GetObjectByID(AR), nullptr);
    EXPECT_EQ(el(ls1).VAPReferenz(), F1);
    EXPECT_EQ(f.lngAktID(), F1);
    EXPECT_FALSE(editor.Changed());

    meldungen.Antworte(kxp::MsgAntwort::Ja);
    f.waehle = QStringLiteral("&Löschen");
    Klick(200, 250, Qt::RightButton);
    EXPECT_EQ(plan().VAP_GetObjectByID(F1), nullptr);
    EXPECT_EQ(plan().VAP_GetObjectByID(AR), nullptr);
    EXPECT_EQ(el(ls1).VAPReferenz(), -1);
    EXPECT_EQ(el(ls2).VAPReferenz(), -1);
    EXPECT_EQ(f.lngAnzahlListe(), 3);
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, SaveCellLeavesTheChangedFlagToTheSave)
{
    Fenster &f = Oeffnen();
    for (bool gelingt : {false, true}) {
        editor.Changed(true);
        host.speichernGelingt = gelingt;
        ZelleKlicken(f.fpbFunktionen(), 1);
        EXPECT_EQ(editor.Changed(), !gelingt);
        EXPECT_FALSE(f.fpbFunktionen()->CellValue(1));
    }
    EXPECT_EQ(host.gespeichert, 2);
}

TEST_F(AufbauplanTest, CheckOffersToMoveOutsideElementsIntoTheArea)
{
    int gezeigt = 0;
    bool aussen = true;
    kxpgrid::FensterErsatz<IfrmVAP_Pruefen> ersatz(
        [&](QWidget *) { return std::make_unique<PruefDialog>(aussen, &gezeigt); });
    Fenster &f = Oeffnen();
    for (auto antwort : {kxp::MsgAntwort::Nein, kxp::MsgAntwort::Ja}) {
        meldungen.Anfragen.clear();
        meldungen.Antworte(antwort);
        editor.Changed(false);
        const qint32 vorher = f.AnzahlZeichnungen();
        ZelleKlicken(f.fpbFunktionen(), 0);
        ASSERT_EQ(meldungen.Anfragen.size(), 1);
        EXPECT_EQ(meldungen.Anfragen[0].Text,
                  QStringLiteral("Einige Elemente des Verteilerplans sind außerhalb der Aufbaufläche platziert. Sollen "
                                 "diese automatisch in die Aufbaufläche verschoben werden?"));
        EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro 4 - Anlagenplanung"));
        EXPECT_EQ(meldungen.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
        EXPECT_EQ(f.AnzahlZeichnungen(), vorher + 1);
        EXPECT_EQ(ItemPos(AUSSEN).x(), antwort == kxp::MsgAntwort::Ja ? 440 : 480);
        // Moved elements are a change of the plan, asked about at close.
        EXPECT_EQ(editor.Changed(), antwort == kxp::MsgAntwort::Ja);
    }
    // Nothing outside: no question, the drawing is renewed all the same.
    aussen = false;
    meldungen.Anfragen.clear();
    ZelleKlicken(f.fpbFunktionen(), 0);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_EQ(gezeigt, 3);
}

// The component list: records what it was opened with.
struct ListenFenster : IfrmVAP_Liste {
    std::pair<clsVerteilerplan *, const IHauptfenster *> &mit;
    int &gezeigt;
    ListenFenster(std::pair<clsVerteilerplan *, const IHauptfenster *> &m, int &g) : mit(m), gezeigt(g) {}
    void Init(clsVerteilerplan *vp, const IHauptfenster *h) override { mit = {vp, h}; }
    void ZeigeModal() override { ++gezeigt; }
};

TEST_F(AufbauplanTest, ListRenumberAndEmptyCells)
{
    std::pair<clsVerteilerplan *, const IHauptfenster *> mit{};
    int gezeigt = 0;
    kxpgrid::FensterErsatz<IfrmVAP_Liste> liste(
        [&](QWidget *) { return std::make_unique<ListenFenster>(mit, gezeigt); });
    Fenster &f = Oeffnen();
    ZelleKlicken(f.fpbFunktionen(), 3);
    EXPECT_EQ(gezeigt, 1);
    EXPECT_EQ(mit.first, &plan());
    EXPECT_EQ(mit.second, &host);
    ZelleKlicken(f.fpbFunktionen(), 5);
    EXPECT_EQ(editor.bmkSetzen, 1);
    ZelleKlicken(f.fpbFunktionen(), 4);
    ZelleKlicken(f.fpbEdit(), 5);
    EXPECT_EQ(editor.bmkSetzen, 1);
    EXPECT_EQ(f.lngModus(), kxpgrid::frmVP_Aufbauplan::AUSWAHL);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_FALSE(editor.Changed());
}

TEST_F(AufbauplanTest, ArrangingAFieldMovesItsDevicesAndMarksThePlanChanged)
{
    Fenster &f = Oeffnen();
    el(ls2).Set_VAPPosition(200, 40);
    f.waehle = QStringLiteral("Elemente &Ausrichten");
    Klick(200, 250, Qt::RightButton);
    EXPECT_NE(VAPPos(ls2), QPointF(200, 40));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, PaperRasterAndAreaSettings)
{
    Fenster &f = Oeffnen();
    // Paper: the print scale follows at once, the plan is not marked.
    float vorher = 0, mn = 0;
    plan().VAP_Get_PrintFaktorRange(mn, vorher);
    f.cmbPapier()->setCurrentText(QStringLiteral("A2"));
    emit f.cmbPapier()->activated(f.cmbPapier()->currentIndex());
    f.cmbFormat()->setCurrentText(QStringLiteral("hoch"));
    emit f.cmbFormat()->activated(f.cmbFormat()->currentIndex());
    EXPECT_EQ(plan().VAP_Papiergroesse(), QStringLiteral("A2"));
    EXPECT_EQ(plan().VAP_Papierformat(), QStringLiteral("H"));
    EXPECT_GT(plan().VAP_PrintFaktor(), vorher);
    EXPECT_FALSE(editor.Changed());

    // Raster: the dialog in its raster mode; not marked either.
    parameter.antwort = {QString(), 10.0f, 20.0f};
    f.mnuAnsichtRastereinstellung()->trigger();
    EXPECT_EQ(parameter.init,
              QVariantList({QStringLiteral("Rastereinstellung"), QString(), 50.0f, 50.0f, QStringLiteral("RASTER")}));
    float rx = 0, ry = 0;
    plan().VAP_GetRaster(rx, ry);
    EXPECT_EQ(QPointF(rx, ry), QPointF(10, 20));
    f.mnuAnsichtRaster()->trigger();
    EXPECT_FALSE(plan().VAPRaster());
    EXPECT_FALSE(editor.Changed());

    // Area: marked; cancelled: nothing.
    parameter.antwort = {QString(), 700.0f, 900.0f};
    parameter.ok = false;
    f.mnuVAPParam()->trigger();
    EXPECT_EQ(parameter.init,
              QVariantList({QStringLiteral("Verteiler-Aufbauplan"), QString(), 600.0f, 500.0f, QStringLiteral("PLAN")}));
    EXPECT_FALSE(editor.Changed());
    parameter.ok = true;
    f.mnuVAPParam()->trigger();
    float h = 0, b = 0;
    plan().VAP_GetParam(h, b);
    EXPECT_EQ(QPointF(b, h), QPointF(900, 700));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, MeterPlaceInsertUsesTheSizeDialog)
{
    parameter.antwort = {QStringLiteral("ZP 2"), 300.0f, 250.0f};
    Fenster &f = Oeffnen();
    ZelleKlicken(f.fpbEdit(), 1);
    EXPECT_EQ(parameter.init, QVariantList({QStringLiteral("Zählerplatz"), QString(), 450.0f, 250.0f, QString()}));
    Klick(30, 40);
    clsVAPObjekt *zp = plan().colVAPObjects.Item(plan().colVAPObjects.Count());
    EXPECT_EQ(zp->ClassID(), VAPKlasse::Zaehlerplatz);
    EXPECT_EQ(zp->Name(), QStringLiteral("ZP 2"));
    float h = 0, w = 0;
    zp->Get_HoeheBreite(h, w);
    EXPECT_EQ(QSizeF(w, h), QSizeF(250, 300));
}

TEST_F(AufbauplanTest, PrintWritesThePdfNamedAfterPlanProjectAndPlant)
{
    kxptest::TempUmgebung umgebung;
    drucktest::DruckerListe drucker;
    kxp::SetzeDruckerListe(&drucker);
    kxpgrid::clsPdfDruck pdf;
    host.Pdf = &pdf;
    host.Anlage = QStringLiteral("Haus A");
    Oeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    short rueckgabe = 0;
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> pr([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = rueckgabe;
        return a;
    });
    Fenster &f = Oeffnen();
    struct Fall {
        bool deckblatt;
        const char *datei;
    } faelle[] = {{true, "VAP_UV1_Neubau_Haus A.pdf"}, {false, "VAP_UV1_NoNome_NoName.pdf"}};
    for (const Fall &c : faelle) {
        seitentest::ProjektAnlegen(umgebung, {c.deckblatt, true});
        ASSERT_TRUE(kxp::SqlAusfuehren(kxp::Projektdatenbank().Verbindung,
                                       QStringLiteral("UPDATE Deckblatt SET Projektname = 'Neubau'")));
        const QString datei = kxp::GlobalePfade().strDokumentePfad + QStringLiteral("/") + QString::fromUtf8(c.datei);
        // Cancelled: nothing written.
        rueckgabe = 0;
        f.AufbauplanDrucken();
        EXPECT_FALSE(QFileInfo::exists(datei));
        rueckgabe = 1;
        oeffner.Urls.clear();
        meldungen.Anfragen.clear();
        ZelleKlicken(f.fpbFunktionen(), 2);
        ASSERT_TRUE(QFileInfo::exists(datei)) << c.datei << meldungen.Texte().join('|').toStdString();
        ASSERT_EQ(oeffner.Urls.size(), 1);
        EXPECT_EQ(oeffner.Urls[0].toLocalFile(), datei);
        const QString text = seitentest::Poppler(QStringLiteral("pdftotext"), {datei, QStringLiteral("-")});
        EXPECT_TRUE(text.contains(QStringLiteral("Feld 1"))) << text.toStdString();
        if (c.deckblatt)
            seitentest::Poppler(QStringLiteral("pdftoppm"),
                                {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"),
                                 QStringLiteral("-singlefile"), datei, KXP_AUSGABE(QStringLiteral("vp_aufbauplan_druck"))});
    }
    // The drawing's view is the same as before the print.
    EXPECT_FLOAT_EQ(plan().ZoomFaktor(), 1.0f);
    seitentest::ProjektSchliessen();
    modDrucken::PDFBeenden();
    kxp::SetzeDruckerListe(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "test_aufbauplan_befehle.moc"
