// The command "Heliox-Import" on the network editor control: the voltage check, the file dialog,
// the refusal of malformed files, the confirmation window and what success and failure leave.
#include "../editor/EditorFixture.h"
#include "ElementFabrik.h"
#include "FensterRegister.h"
#include "HelioxDatei.h"
#include "HelioxFixture.h"
#include "HelioxImportBefehl.h"
#include "IfrmHelioxImport.h"
#include "ctlNetz.h"
#include "frmHelioxImport.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

using namespace kxpheliox;
using namespace helioxtest;

namespace {

class BefehlTest : public HelioxTest {
protected:
    edtest::HostFake host;
    std::unique_ptr<ctlNetz> ctl;
    QAction mnuHelioxImport{QStringLiteral("Heliox-Import")};
    struct Wahl {
        QString ordner, filter;
    };
    std::vector<Wahl> dateiwahl;
    QString gewaehlt;
    int zeichnungen = 0;

    void SetUp() override
    {
        HelioxTest::SetUp();
        ctl = std::make_unique<ctlNetz>(&host);
        ctl->TwipsProPixel(15);
        ctl->resize(800, 600);
        ctl->PositionierungControls();
        ctl->Init(true);
        ctl->Netz()->NetDraw.Verbinde([this] { ++zeichnungen; });
        ctl->SelectObject(kHaupt, 1);
        ctl->Changed(false);
        ctl->StatusAktuell(true);
        SetzeHelioxDateiwahl([this](QWidget *, const QString &ordner, const QString &filter) {
            dateiwahl.push_back({ordner, filter});
            return gewaehlt;
        });
        meldungen.Anfragen.clear();
    }
    void TearDown() override
    {
        SetzeHelioxDateiwahl({});
        ctl.reset();
        HelioxTest::TearDown();
    }
    clsNetz &n() { return *ctl->Netz(); }
    bool Klick() { return mnuHelioxImport_Click(*ctl, ctl.get(), &mnuHelioxImport); }
    QStringList NetzAbbild()
    {
        QStringList r;
        for (const auto &o : n().colObjects) {
            std::vector<qint32> aus, k;
            o->Get_ConnectionsOUT(aus, k);
            r << QStringLiteral("%1/%2/%3/%4").arg(o->ID()).arg(o->ClassID()).arg(o->Name()).arg(aus.size());
        }
        return r;
    }
};

// Fails the test when the confirmation window is made.
class KeinFenster : public IfrmHelioxImport {
public:
    bool Init(const QString &) override
    {
        ADD_FAILURE() << "confirmation window shown";
        return true;
    }
    void Zeigen() override {}
    bool blnStart() const override { return false; }
};

// Confirms without showing anything.
class Bestaetigt : public IfrmHelioxImport {
public:
    bool Init(const QString &) override { return true; }
    void Zeigen() override {}
    bool blnStart() const override { return true; }
};

TEST_F(BefehlTest, NennspannungAusserhalbVon396Bis404Volt)
{
    const struct {
        double un;
        bool dialog;
    } faelle[] = {{230, false}, {395.9, false}, {396, true}, {400, true}, {404, true}, {404.5, false}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.un);
        n().Un(f.un);
        dateiwahl.clear();
        meldungen.Anfragen.clear();
        EXPECT_FALSE(Klick()); // the dialog is cancelled: nothing else happens
        ASSERT_EQ(dateiwahl.size(), f.dialog ? 1u : 0u);
        if (f.dialog) {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty());
            EXPECT_EQ(dateiwahl[0].filter, QStringLiteral("Heliox (*.cfg)"));
            EXPECT_EQ(dateiwahl[0].ordner, kxp::GlobalePfade().strDatenPfad);
        } else {
            ASSERT_EQ(meldungen.Anfragen.size(), 1);
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        }
    }
    n().Un(230);
    meldungen.Anfragen.clear();
    Klick();
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Heliox-Import nicht möglich! Nennspannung=230 V")});
    EXPECT_TRUE(mnuHelioxImport.isEnabled());
}

TEST_F(BefehlTest, BestaetigungsfensterUndErfolg)
{
    gewaehlt = Datei(Vollstaendig());
    bool gesehen = false;
    kxptest::BeiModalemFenster(ctl.get(), [&](QWidget *w) {
        auto *frm = qobject_cast<frmHelioxImport *>(w);
        ASSERT_NE(frm, nullptr);
        gesehen = true;
        EXPECT_EQ(frm->windowTitle(), QStringLiteral("Heliox-Import"));
        EXPECT_EQ(frm->txtDatei()->text(), gewaehlt);
        EXPECT_TRUE(frm->txtDatei()->isReadOnly());
        EXPECT_EQ(frm->txtText()->toPlainText(), QString::fromUtf8(Vollstaendig()).trimmed().replace(
                                                     QStringLiteral("\r\n"), QStringLiteral("\n")));
        EXPECT_EQ(frm->cmdOK()->text(), QStringLiteral("Import starten"));
        EXPECT_EQ(frm->cmdCancel()->text(), QStringLiteral("Abbrechen"));
        frm->grab().save(KXP_AUSGABE(QStringLiteral("frmHelioxImport.png")));
        // What is typed here is not imported: the import reads the file.
        frm->txtText()->setPlainText(QStringLiteral("[Allgemein]\nAnlage=Getippt\n"));
        QTest::mouseClick(frm->cmdOK(), Qt::LeftButton);
    });
    const int vorher = zeichnungen;
    EXPECT_TRUE(Klick());
    EXPECT_TRUE(gesehen);
    EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Heliox-Import erfolgreich!")});
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_TRUE(ctl->Changed());
    EXPECT_FALSE(ctl->StatusAktuell());
    EXPECT_GT(zeichnungen, vorher);
    EXPECT_TRUE(mnuHelioxImport.isEnabled()); // a second click says that the output is taken
    bool gefunden = false;
    for (const auto &o : n().colObjects)
        gefunden = gefunden || (o->ClassID() == KlassenID::Verbraucher && o->Name() == QStringLiteral("Neubau / Dach Süd"));
    EXPECT_TRUE(gefunden);
}

TEST_F(BefehlTest, AbbrechenImportiertNichts)
{
    gewaehlt = Datei(Vollstaendig());
    const QStringList vorher = NetzAbbild();
    for (const bool escape : {false, true}) {
        kxptest::BeiModalemFenster(ctl.get(), [&](QWidget *w) {
            auto *frm = qobject_cast<frmHelioxImport *>(w);
            ASSERT_NE(frm, nullptr);
            if (escape)
                QTest::keyClick(frm, Qt::Key_Escape);
            else
                QTest::mouseClick(frm->cmdCancel(), Qt::LeftButton);
        });
        EXPECT_FALSE(Klick());
    }
    EXPECT_EQ(NetzAbbild(), vorher);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_FALSE(ctl->Changed());
    EXPECT_TRUE(mnuHelioxImport.isEnabled());
}

TEST_F(BefehlTest, SchliessfeldVerbirgtNurUndBehaeltDieAntwort)
{
    frmHelioxImport frm;
    ASSERT_TRUE(frm.Init(Datei("[Allgemein]\nAnlage=A\n")));
    frm.show();
    frm.close();
    EXPECT_FALSE(frm.isVisible());
    EXPECT_FALSE(frm.blnStart());
    frm.show();
    QTest::mouseClick(frm.cmdOK(), Qt::LeftButton);
    frm.show();
    frm.close();
    EXPECT_TRUE(frm.blnStart());
    // Init starts over.
    frm.Init(Datei("[Allgemein]\nAnlage=B\n"));
    EXPECT_FALSE(frm.blnStart());
    EXPECT_EQ(frm.txtText()->toPlainText(), QStringLiteral("[Allgemein]\nAnlage=B"));
}

TEST_F(BefehlTest, FehlschlagZeigtBeideMeldungenUndLaesstDasNetz)
{
    gewaehlt = Datei(Vollstaendig());
    const QStringList vorher = NetzAbbild();
    kxpgrid::FensterErsatz<IfrmHelioxImport> ersatz([](QWidget *) { return std::make_unique<Bestaetigt>(); });
    struct Abweisend : clsVerbraucher {
        bool ConnectIN(qint32, qint32) override { return false; }
    };
    ElementKlasseErsatz last({KlassenID::Verbraucher}, [] { return std::make_shared<Abweisend>(); });
    EXPECT_FALSE(Klick());
    EXPECT_EQ(meldungen.Texte(),
              (QStringList{QStringLiteral("Fehler: Heliox-Verbraucher konnte nicht an die Verteilung angeschlossen "
                                          "werden!"),
                           QStringLiteral("Heliox-Import fehlgeschlagen!")}));
    EXPECT_EQ(NetzAbbild(), vorher);
    EXPECT_FALSE(ctl->Changed());
    EXPECT_TRUE(ctl->StatusAktuell());
    EXPECT_TRUE(mnuHelioxImport.isEnabled());
}

TEST_F(BefehlTest, KatalogLueckenInDerErfolgsmeldung)
{
    kxpgrid::FensterErsatz<IfrmHelioxImport> ersatz([](QWidget *) { return std::make_unique<Bestaetigt>(); });
    // 100 single-phase inverters of 4000 A, no cable type: at the feed's 420 V / 1,732 = 242,487 V
    // the branch carries 100 x 230 V x 4000 A / 242,487 V = 379 401,61 A, below 100 x 4000 A =
    // 400 000 A, which the fuse is sought for; no fuse is that large.
    GelieferteLasttypen();
    gewaehlt = Datei(MitStandardwerten("[Anzahl]\nWechselrichter=100\n[Wechselrichter]\nImax=4000\n"
                                       "[Leitung]\nTyp=XYZ 1\n"));
    EXPECT_TRUE(Klick());
    EXPECT_EQ(meldungen.Texte().value(1),
              QStringLiteral("Heliox-Import erfolgreich!\r\n"
                             "Keine Sicherung für 400000 A im Katalog gefunden: die Sicherung des Zweiges ist noch zu "
                             "wählen.\r\n"
                             "Kein Kabeltyp für 'XYZ 1' gefunden: Leitungsdaten fehlen."));
}

TEST_F(BefehlTest, FehlerhafteDateiVorDemFensterAbgelehnt)
{
    kxpgrid::FensterErsatz<IfrmHelioxImport> ersatz([](QWidget *) { return std::make_unique<KeinFenster>(); });
    static const char mitNul[] = "[Allgemein]\nAnlage=\0\n";
    const struct {
        QByteArray inhalt;
        QString zusatz;
    } faelle[] = {
        {QByteArray(mitNul, sizeof(mitNul) - 1), QString()},
        {QByteArray(kMaxDateiGroesse + 10, 'x'), QString()},
        {QByteArray(), QStringLiteral("\r\nAbschnitt fehlt: [Allgemein]")},
        {MitStandardwerten("[Wechselrichter]\nImax=-16\n"),
         QStringLiteral("\r\nUngültiger Wert: [Wechselrichter] Imax=-16 (nicht negativ)")},
        {MitStandardwerten("[Leitung]\nL\xC3\xA4nge=-3\n"),
         QStringLiteral("\r\nUngültiger Wert: [Leitung] Länge=-3 (nicht negativ)")},
        {MitStandardwerten("[Anzahl]\nWechselrichter=150\n"),
         QStringLiteral("\r\nUngültiger Wert: [Anzahl] Wechselrichter=150 (höchstens 100)")},
        {MitStandardwerten("[Leitung]\nQuerschnitt=0\n"),
         QStringLiteral("\r\nUngültiger Wert: [Leitung] Querschnitt=0 (größer als 0)")},
    };
    const QStringList vorher = NetzAbbild();
    for (const auto &f : faelle) {
        meldungen.Anfragen.clear();
        gewaehlt = Datei(f.inhalt);
        EXPECT_FALSE(Klick());
        EXPECT_EQ(meldungen.Texte(), QStringList{QStringLiteral("Die Datei ") + gewaehlt +
                                                 QStringLiteral(" ist keine gültige Heliox-Exportdatei.") + f.zusatz});
        EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
    }
    EXPECT_EQ(NetzAbbild(), vorher);
    EXPECT_FALSE(ctl->Changed());
}

// Without a board's free output selected the command says what to select and asks for nothing.
TEST_F(BefehlTest, OhneFreienAbgangSagtDerBefehlWasZuWaehlenIst)
{
    kxpgrid::FensterErsatz<IfrmHelioxImport> ersatz([](QWidget *) { return std::make_unique<KeinFenster>(); });
    n().Un(400);
    gewaehlt = Datei(Vollstaendig());
    const QString text = QStringLiteral("Heliox-Import: Wählen Sie zuerst im Netz den freien Abgang einer "
                                        "Verteilung, an den die Solaranlage angeschlossen werden soll "
                                        "(Linksklick auf den Abgang).");
    // The feed-in, then the main board's output once the import has taken it.
    ctl->SelectObject(1, 1);
    EXPECT_FALSE(Klick());
    EXPECT_EQ(meldungen.Texte(), QStringList{text});
    EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
    EXPECT_TRUE(dateiwahl.empty());

    ctl->SelectObject(kHaupt, 1);
    ASSERT_TRUE(Import_Heliox(kHaupt, 1, gewaehlt));
    const QStringList vorher = NetzAbbild();
    meldungen.Anfragen.clear();
    EXPECT_FALSE(Klick());
    EXPECT_EQ(meldungen.Texte(), QStringList{text});
    EXPECT_TRUE(dateiwahl.empty());
    EXPECT_EQ(NetzAbbild(), vorher);
}

TEST_F(BefehlTest, UnlesbareDateiGehtAnDenFehlerpartner)
{
    gewaehlt = kxp::GlobalePfade().strDatenPfad + QStringLiteral("/fehlt.cfg");
    EXPECT_FALSE(Klick());
    ASSERT_EQ(fehler.Aufrufe.size(), 1);
    EXPECT_EQ(fehler.Aufrufe[0], std::make_pair(QStringLiteral("frmSpannungsfall"),
                                                QStringLiteral("mnuHelioxImport_Click")));
    EXPECT_EQ(fehler.Aufrufe[0].Nummer, 53);
}

} // namespace

TEST_F(BefehlTest, DerDateidialogIstDlgHelioxImportDesHauptfensters)
{
    // Without a test's own choice the command opens its open-file dialog on the window it is given,
    // in the data folder, for *.cfg; a cancel ends the command silently.
    SetzeHelioxDateiwahl({});
    n().Un(400);
    ASSERT_TRUE(QDir().mkpath(kxp::GlobalePfade().strDatenPfad));
    QObject kontext;
    bool gesehen = false;
    kxptest::BeiModalemFenster(&kontext, [&](QWidget *w) {
        auto *dlg = qobject_cast<QFileDialog *>(w);
        ASSERT_NE(dlg, nullptr);
        gesehen = true;
        EXPECT_EQ(dlg->objectName(), QStringLiteral("dlgHelioxImport"));
        EXPECT_EQ(dlg->parentWidget(), ctl.get());
        EXPECT_EQ(QDir(dlg->directory()).canonicalPath(), QDir(kxp::GlobalePfade().strDatenPfad).canonicalPath());
        EXPECT_EQ(dlg->nameFilters(), QStringList{QStringLiteral("Heliox (*.cfg)")});
        EXPECT_EQ(dlg->fileMode(), QFileDialog::ExistingFile);
        dlg->reject();
    });
    EXPECT_FALSE(Klick());
    EXPECT_TRUE(gesehen);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_EQ(ctl->Changed(), false);
}
