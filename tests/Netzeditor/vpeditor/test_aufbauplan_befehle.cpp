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
    // Made modular, the router grows to 150 mm (y 340..490): the free load below it (y 420..480)
    // moves aside so that the new size has room.
    el(lastFrei).Set_VAPPosition(400, 420);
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

// Field 1's one row has its device band from y 85 (10 + (300 - 150) / 2) and its rail from x 27;
// the terminal blocks are put below the band (y 260 and 280), the component "Netzteil" (36 mm,
// at x 30) is mounted on the field. In their order: the component at 27, ls1 (from 100) at 63,
// ls2 (from 200) at 81.
TEST_F(AufbauplanTest, ArrangingAFieldMovesItsDevicesAndMarksThePlanChanged)
{
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 260);
    Objekt<clsVAPObjekt>(KPE).Set_Position(20, 280);
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Fenster &f = Oeffnen();
    el(ls2).Set_VAPPosition(200, 40);
    f.waehle = QStringLiteral("Elemente &Ausrichten");
    Klick(200, 250, Qt::RightButton);
    EXPECT_EQ(ItemPos(AR), QPointF(27, 85));
    EXPECT_EQ(VAPPos(ls1), QPointF(63, 85));
    EXPECT_EQ(VAPPos(ls2), QPointF(81, 85));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AufbauplanTest, PaperRasterAndAreaSettings)
{
    Fenster &f = Oeffnen();
    // The status bar says what the drawing does not: the area (500 x 600 mm) is printed on A4
    // landscape, 297 x 210 mm with the binding edge on top: 267 x 128 mm available, factor
    // min(128 / 600, 267 / 500) = 0.2133, scale 1:4.69.
    EXPECT_EQ(f.PapierText(), QStringLiteral("Aufbaufläche 500 x 600 mm (Breite x Höhe); Ausdruck auf A4 quer im "
                                             "Maßstab 1:4,7"));
    // Paper: the print scale follows at once; the paper is saved with the plan, so a new choice
    // marks it, choosing what it is already does not.
    f.cmbPapier()->setCurrentText(QStringLiteral("A4"));
    emit f.cmbPapier()->activated(f.cmbPapier()->currentIndex());
    EXPECT_FALSE(editor.Changed());
    float vorher = 0, mn = 0;
    plan().VAP_Get_PrintFaktorRange(mn, vorher);
    f.cmbPapier()->setCurrentText(QStringLiteral("A2"));
    emit f.cmbPapier()->activated(f.cmbPapier()->currentIndex());
    EXPECT_TRUE(editor.Changed());
    editor.Changed(false);
    f.cmbFormat()->setCurrentText(QStringLiteral("hoch"));
    emit f.cmbFormat()->activated(f.cmbFormat()->currentIndex());
    EXPECT_TRUE(editor.Changed());
    EXPECT_EQ(plan().VAP_Papiergroesse(), QStringLiteral("A2"));
    EXPECT_EQ(plan().VAP_Papierformat(), QStringLiteral("H"));
    EXPECT_GT(plan().VAP_PrintFaktor(), vorher);
    // A2 portrait, 420 x 594 mm, binding edge on top: 390 x 512 mm available, factor
    // min(512 / 600, 390 / 500) = 0.78, scale 1:1.28.
    EXPECT_EQ(f.PapierText(), QStringLiteral("Aufbaufläche 500 x 600 mm (Breite x Höhe); Ausdruck auf A2 hoch im "
                                             "Maßstab 1:1,3"));
    editor.Changed(false);

    // Raster: the dialog in its raster mode; the raster is saved with the plan, so it is marked;
    // showing or hiding the dots is not.
    parameter.antwort = {QString(), 10.0f, 20.0f};
    f.mnuAnsichtRastereinstellung()->trigger();
    EXPECT_EQ(parameter.init,
              QVariantList({QStringLiteral("Rastereinstellung"), QString(), 50.0f, 50.0f, QStringLiteral("RASTER")}));
    float rx = 0, ry = 0;
    plan().VAP_GetRaster(rx, ry);
    EXPECT_EQ(QPointF(rx, ry), QPointF(10, 20));
    EXPECT_TRUE(editor.Changed());
    editor.Changed(false);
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
    // 900 x 700 mm on A2 portrait: factor min(512 / 700, 390 / 900) = 0.4333, scale 1:2.31.
    EXPECT_EQ(f.PapierText(), QStringLiteral("Aufbaufläche 900 x 700 mm (Breite x Höhe); Ausdruck auf A2 hoch im "
                                             "Maßstab 1:2,3"));
}

TEST_F(AufbauplanTest, MeterPlaceInsertUsesTheSizeDialog)
{
    parameter.antwort = {QStringLiteral("ZP 2"), 300.0f, 250.0f};
    plan().VAP_SetParam(600, 900); // room right of the sample's items, from x 550
    Fenster &f = Oeffnen();
    ZelleKlicken(f.fpbEdit(), 1);
    EXPECT_EQ(parameter.init, QVariantList({QStringLiteral("Zählerplatz"), QString(), 450.0f, 250.0f, QString()}));
    Klick(550, 40);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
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

// A new user's plan: an empty 800 x 1000 mm area on A4 portrait, one field added and clicked into
// the drawing, two circuit breakers taken from the list and clicked onto its rows, all with real
// mouse events, then printed into a PDF. The page is the chosen sheet, and field and devices stand
// on it where the plan has them, at the print's scale.
TEST_F(AufbauplanTest, PdfOfAOneFieldPlanShowsFieldAndDevicesAtThePlansScale)
{
    plan().colVAPObjects.Clear();
    for (qint32 id : {ls1, ls2, fi, zaehler, lastFrei, lastOffen})
        el(id).VAPReferenz(-1);
    plan().VAP_SetParam(1000, 800);
    plan().Set_VAP_Papier(QStringLiteral("A4"), QStringLiteral("H"));
    el(ls1).BMK(QStringLiteral("-F1"));
    el(ls2).BMK(QStringLiteral("-F2"));

    kxptest::TempUmgebung umgebung;
    drucktest::DruckerListe drucker;
    kxp::SetzeDruckerListe(&drucker);
    kxpgrid::clsPdfDruck pdf;
    host.Pdf = &pdf;
    host.Anlage = QStringLiteral("Wohnung 1");
    Oeffner oeffner;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
    kxpgrid::FensterErsatz<kxpgrid::IfrmPrinter> pr([&](QWidget *) {
        auto a = std::make_unique<drucktest::PrinterAntwort>();
        a->Rueckgabe = 1;
        return a;
    });
    seitentest::ProjektAnlegen(umgebung, {true, true});

    // The field: 450 mm wide, 300 mm high, two rows of 150 mm, its corner clicked at (100, 100).
    feld.antwort = {300.0f, 450.0f, QStringLiteral("Feld A"), QString(), 24, 2};
    Fenster &f = Oeffnen(900, 900, true);
    ZelleKlicken(f.fpbEdit(), 0);
    const auto klick = [&](double x, double y) {
        QTest::mouseMove(f.pbNetz(), Px(x, y).toPoint());
        QTest::mouseClick(f.pbNetz(), Qt::LeftButton, {}, Px(x, y).toPoint());
    };
    klick(100, 100);
    ASSERT_EQ(plan().colVAPObjects.Count(), 1);
    // The breakers (one unit, 18 x 150 mm) onto the first and the second row.
    const struct {
        qint32 id;
        QPointF klick, erwartet;
    } geraete[] = {{ls1, {150, 110}, {150, 100}}, {ls2, {300, 260}, {300, 250}}};
    for (const auto &g : geraete) {
        QTreeWidgetItem *z = Zeile(g.id);
        ASSERT_NE(z, nullptr);
        QTest::mouseClick(f.fgO()->viewport(), Qt::LeftButton, {}, f.fgO()->visualItemRect(z).center());
        klick(g.klick.x(), g.klick.y());
        EXPECT_EQ(VAPPos(g.id), g.erwartet);
        EXPECT_EQ(el(g.id).VAPReferenz(), plan().colVAPObjects.Item(1)->ID());
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    Bild(QStringLiteral("vp_aufbauplan_ein_feld.png"));

    ZelleKlicken(f.fpbFunktionen(), 2);
    ASSERT_EQ(oeffner.Urls.size(), 1) << meldungen.Texte().join('|').toStdString();
    const QString datei = oeffner.Urls[0].toLocalFile();
    EXPECT_EQ(seitentest::Seitengroessen(datei), QStringList({"595 x 842"}));

    // A4 portrait: binding edge left, margins 15 and 5, 170 x 225 mm available, factor
    // min(225 / 1000, 170 / 800) = 0.2125; the area's corner lies 10 mm further in, at (25, 15).
    const double fk = 0.2125;
    const QPointF ecke(25, 15);
    const auto aufPapier = [&](const QRectF &planMM) {
        return QRectF(ecke + planMM.topLeft() * fk, planMM.size() * fk);
    };
    const QRectF feldPapier = aufPapier(QRectF(100, 100, 450, 300));
    // The field's name is printed within the field.
    const QPointF wortFeld = seitentest::WortPosition(datei, QStringLiteral("Feld"));
    EXPECT_TRUE(feldPapier.contains(wortFeld)) << wortFeld.x() << ", " << wortFeld.y();

    // The page at 10 pixels per mm: ink along the field's frame and within each breaker, none in
    // the empty part of the area right of and below the field.
    const QString png = KXP_AUSGABE(QStringLiteral("vp_aufbauplan_ein_feld_pdf"));
    seitentest::Poppler(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("254"),
                                                     QStringLiteral("-singlefile"), datei, png});
    const QImage seite(png + QStringLiteral(".png"));
    ASSERT_FALSE(seite.isNull());
    const auto tinte = [&](const QRectF &mm) {
        const QRect r = QRectF(mm.topLeft() * 10, mm.size() * 10).toAlignedRect();
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                n += seite.valid(x, y) && qGray(seite.pixel(x, y)) < 160;
        return n;
    };
    const double rand = 0.6;
    EXPECT_GT(tinte(QRectF(feldPapier.left() - rand, feldPapier.top(), 2 * rand, feldPapier.height())), 200)
        << "left edge of the field";
    EXPECT_GT(tinte(QRectF(feldPapier.left(), feldPapier.top() - rand, feldPapier.width(), 2 * rand)), 300)
        << "top edge of the field";
    for (const auto &g : geraete)
        EXPECT_GT(tinte(aufPapier(QRectF(g.erwartet, QSizeF(18, 150)))), 50) << g.id;
    EXPECT_EQ(tinte(aufPapier(QRectF(580, 420, 200, 560))), 0) << "nothing below and right of the field";

    seitentest::ProjektSchliessen();
    modDrucken::PDFBeenden();
    kxp::SetzeDruckerListe(nullptr);
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

} // namespace

#include "test_aufbauplan_befehle.moc"
