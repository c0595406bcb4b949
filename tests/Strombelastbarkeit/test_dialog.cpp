// The current-carrying-capacity dialog on the shipped catalogue: presets, results against the
// published tables (IEC 60364-5-52 / DIN VDE 0298-4), messages and the dependent lists.
#include "StrBelAuswahl.h"
#include "StrBelDialogTest.h"
#include "KabelFenster.h"
#include "ctlKXPUnitInput.h"
#include "fpNumFeld.h"
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>

using namespace strbeltest;

namespace {
const QString kDrehstrom = QStringLiteral("Drehstrom");

// The preset of a freshly opened dialog.
void PruefeStart(QWidget *dlg)
{
    EXPECT_TRUE(Teil<QRadioButton>(dlg, "optBerechnen0")->isChecked());
    EXPECT_FALSE(Teil<QWidget>(dlg, "fraQuerschnitt")->isHidden());
    EXPECT_TRUE(Teil<QWidget>(dlg, "fraStrom")->isHidden());
    EXPECT_FLOAT_EQ(Teil<ctlKXPUnitInput>(dlg, "ucStrom")->RealValue(), 16.0f);
    EXPECT_EQ(Teil<QComboBox>(dlg, "cboBauart")->currentIndex(), 0);
    EXPECT_EQ(Teil<QComboBox>(dlg, "cboBetriebsart")->currentText(), kDrehstrom);
    QComboBox *refVA = Teil<QComboBox>(dlg, "cboRefVA");
    EXPECT_EQ(refVA->itemText(0), QStringLiteral("[keine]"));
    EXPECT_EQ(refVA->currentIndex(), 1);
    EXPECT_EQ(Teil<QComboBox>(dlg, "cboTempUmg")->currentText(), QStringLiteral(" 30 °C"));
    QComboBox *anordnung = Teil<QComboBox>(dlg, "cboAnordnung");
    EXPECT_EQ(anordnung->currentIndex(), 0);
    EXPECT_FALSE(anordnung->isEnabled()); // locked while there is only one circuit
    EXPECT_EQ(Teil<QComboBox>(dlg, "cboAnzKreise")->currentText(), QStringLiteral("1"));
    EXPECT_EQ(Teil<QComboBox>(dlg, "cboQuerschnitt")->currentIndex(), 0);
    EXPECT_EQ(Teil<QTabWidget>(dlg, "tabTabellen")->currentIndex(), 0);
    // The first calculation used the arrangement shown.
    EXPECT_EQ(kxpstrbel::Auswahl().lngAnordnungsID, anordnung->currentData().toInt());
}

// Sets mode 1 with a load current, as typing it and leaving the field does.
void Laststrom(QWidget *dlg, double ampere)
{
    Teil<QRadioButton>(dlg, "optBerechnen1")->setChecked(true);
    ctlKXPUnitInput *uc = Teil<ctlKXPUnitInput>(dlg, "ucStrom");
    uc->SetStandardValue(ampere);
    emit uc->Validate();
}
} // namespace

TEST_F(StrBelDialogTest, OpensFreshlyPresetEachTime)
{
    int geoeffnet = 0;
    const auto arbeiten = [&](QWidget *dlg) {
        ++geoeffnet;
        EXPECT_EQ(dlg->windowTitle(), QStringLiteral("kalvex pro 4 - Strombelastbarkeit"));
        PruefeStart(dlg);
        // Work in it: another method, temperature, mode and tab.
        Waehle(dlg, "cboRefVA", QStringLiteral("C"));
        Waehle(dlg, "cboTempUmg", QStringLiteral(" 40 °C"));
        Waehle(dlg, "cboQuerschnitt", QStringLiteral("4 mm²"));
        Laststrom(dlg, 40);
        Teil<QTabWidget>(dlg, "tabTabellen")->setCurrentIndex(2);
        Teil<QPushButton>(dlg, "cmdZurueck")->click();
    };
    QObject kontext;
    kxptest::BeiModalemFenster(&kontext, arbeiten);
    EXPECT_FALSE(strBel->FormularStrombelastbarkeit());
    kxptest::BeiModalemFenster(&kontext, arbeiten);
    EXPECT_FALSE(strBel->FormularStrombelastbarkeit());
    EXPECT_EQ(geoeffnet, 2);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(StrBelDialogTest, ResultsFollowThePublishedTables)
{
    // NYM-J (PVC, copper, multi-core) unless another type is named.
    struct Fall {
        const char *typ, *betriebsart, *refVA, *temp;
        int kreise;               // circuits, arrangement "bunched"
        const char *querschnitt;  // mode 0; nullptr: mode 1 with `strom`
        double strom;
        const char *ergebnis;
    };
    const Fall faelle[] = {
        {"NYM-J 3x", "Drehstrom", "C", " 30 °C", 1, "2,5 mm²", 0, "24,0"},
        {"NYM-J 3x", "Drehstrom", "C", " 40 °C", 1, "2,5 mm²", 0, "20,9"},    // x 0.87
        {"NYM-J 3x", "Wechselstrom", "C", " 30 °C", 1, "2,5 mm²", 0, "27,0"},
        {"NYM-J 3x", "Drehstrom", "C", " 30 °C", 3, "2,5 mm²", 0, "16,8"},    // x 0.70
        {"NYM-J 3x", "Drehstrom", "B2", " 25 °C", 1, "16 mm²", 0, "65,7"},    // 62 x 1.06
        {"N2XY-J 4x", "Drehstrom", "C", " 40 °C", 1, "10 mm²", 0, "64,6"},    // VPE 71 x 0.91
        {"NYY-J 4x", "Drehstrom", "D", " 20 °C", 1, "240 mm²", 0, "280,0"},   // ground, 20 °C reference
        {"NYM-J 3x", "Drehstrom", "C", " 30 °C", 1, nullptr, 25, "4,0"},
        {"NYM-J 3x", "Drehstrom", "C", " 40 °C", 1, nullptr, 30, "6,0"},      // 30 / 0.87 = 34.5 A
        {"NYM-J 3x", "Drehstrom", "C", " 30 °C", 4, nullptr, 25, "6,0"},      // 25 / 0.65 = 38.5 A
        // Two loaded conductors, five circuits bunched (x 0.60): 2.5 mm² carries 27 x 0.60 =
        // 16.20 A, as the table beside shows it; the entered 16.2 A (16.2000008 A as a single)
        // fits at the hundredth, 16.21 A needs 4 mm² (36 x 0.60 = 21.60 A).
        {"NYM-J 3x", "Wechselstrom", "C", " 30 °C", 5, nullptr, 16.1, "2,5"},
        {"NYM-J 3x", "Wechselstrom", "C", " 30 °C", 5, nullptr, 16.2, "2,5"},
        {"NYM-J 3x", "Wechselstrom", "C", " 30 °C", 5, nullptr, 16.21, "4,0"},
        {"NYM-J 3x", "Drehstrom", "C", " 30 °C", 1, nullptr, 1000, "Für diese Spezifikation ist kein Kabel hinterlegt."},
        {"NYM-J 3x", "Drehstrom", "A1", " 30 °C", 1, "2,5 mm²", 0, "Auswahl nicht zulässig!"}, // A1: single cores only
        {"NYM-J 3x", "Drehstrom", "C", " 65 °C", 1, "2,5 mm²", 0, "Gemäß VDE0298-4 nicht zulässig!"}, // PVC ends at 60 °C
        {"NYM-J 3x", "Drehstrom", "[keine]", " 30 °C", 1, "2,5 mm²", 0, "Bitte wählen Sie eine Referenz-Verlegeart aus."},
    };
    for (const Fall &f : faelle) {
        const std::string name = std::string(f.typ) + " " + f.refVA + f.temp + " " + std::to_string(f.kreise) + " " +
                                 (f.querschnitt ? f.querschnitt : std::to_string(f.strom));
        auto dlg = Dialog();
        Waehle(dlg.get(), "cboBauart", QString::fromUtf8(f.typ));
        Waehle(dlg.get(), "cboBetriebsart", QString::fromUtf8(f.betriebsart));
        Waehle(dlg.get(), "cboRefVA", QString::fromUtf8(f.refVA));
        Waehle(dlg.get(), "cboTempUmg", QString::fromUtf8(f.temp));
        if (f.kreise > 1)
            Waehle(dlg.get(), "cboAnzKreise", QString::number(f.kreise));
        if (f.querschnitt)
            Waehle(dlg.get(), "cboQuerschnitt", QString::fromUtf8(f.querschnitt));
        else
            Laststrom(dlg.get(), f.strom);
        EXPECT_EQ(Ergebnis(dlg.get()), QString::fromUtf8(f.ergebnis)) << name;
    }
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(StrBelDialogTest, MessageNamesTheFirstMissingInput)
{
    struct Fall {
        bool ohneTyp, ohneRefVA, ohneTemp;
        const char *meldung;
    };
    const Fall faelle[] = {
        {true, true, true, "Bitte wählen Sie einen Kabel-/Leitungstyp aus!"},
        {false, true, true, "Bitte wählen Sie eine Referenz-Verlegeart aus."},
        {false, false, true, "Bitte wählen Sie die Umgebungstemperatur aus!"},
    };
    for (const Fall &f : faelle) {
        auto dlg = Dialog();
        Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
        if (f.ohneTyp)
            Teil<QComboBox>(dlg.get(), "cboBauart")->setCurrentIndex(-1);
        if (f.ohneRefVA)
            Teil<QComboBox>(dlg.get(), "cboRefVA")->setCurrentIndex(0);
        if (f.ohneTemp)
            Teil<QComboBox>(dlg.get(), "cboTempUmg")->setCurrentIndex(-1);
        EXPECT_EQ(Ergebnis(dlg.get()), QString::fromUtf8(f.meldung)) << f.meldung;
        EXPECT_TRUE(Teil<QWidget>(dlg.get(), "fraErgStrom")->isHidden());
    }
}

TEST_F(StrBelDialogTest, InvalidArgumentsOfTheCalculationsAreBoxed)
{
    auto dlg = Dialog();
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    // The lists are changed without their handlers, so that only the two calls calculate.
    QComboBox *querschnitt = Teil<QComboBox>(dlg.get(), "cboQuerschnitt");
    QComboBox *temp = Teil<QComboBox>(dlg.get(), "cboTempUmg");
    const QSignalBlocker s1(querschnitt), s2(temp);
    querschnitt->setCurrentIndex(-1);
    dlg->BerechnenStrom();
    querschnitt->setCurrentIndex(0);
    temp->setCurrentIndex(-1);
    dlg->BerechnenStrom();
    ASSERT_EQ(meldungen.Anfragen.size(), 2);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Bitte geben Sie den Querschnit an!"));
    EXPECT_EQ(meldungen.Anfragen[1].Text, QStringLiteral("Bitte geben Sie die Umgebungstemperatur an!"));
    for (const kxp::MsgAnfrage &a : meldungen.Anfragen) {
        EXPECT_EQ(a.Titel, QStringLiteral("kalvex pro - Strombelastbarkeit"));
        EXPECT_EQ(a.Symbol, kxp::MsgSymbol::Information);
    }
}

TEST_F(StrBelDialogTest, ArrangementAndMethodKeepWhatTheNewListOffers)
{
    auto dlg = Dialog();
    QComboBox *anordnung = Teil<QComboBox>(dlg.get(), "cboAnordnung");
    QComboBox *kreise = Teil<QComboBox>(dlg.get(), "cboAnzKreise");
    const QString gebuendelt = QStringLiteral("Gebündelt direkt auf der Wand, dem Fußboden, im Rohr oder Kanal");
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    Waehle(dlg.get(), "cboQuerschnitt", QStringLiteral("2,5 mm²"));
    Waehle(dlg.get(), "cboAnzKreise", QStringLiteral("12"));
    EXPECT_TRUE(anordnung->isEnabled());
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("10,8")); // 24 A x 0.45
    // Single layer on a wall lists 1 to 9 circuits: the largest is taken.
    Waehle(dlg.get(), "cboAnordnung", QStringLiteral("Einlagig auf der Wand oder dem Fußboden, sich berührend"));
    EXPECT_EQ(kreise->currentText(), QStringLiteral("9"));
    EXPECT_EQ(kxpstrbel::Auswahl().lngAnzStromkreise, 9);
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("16,8")); // 24 A x 0.70
    // Back to bunched: nine circuits are offered there and stay.
    Waehle(dlg.get(), "cboAnordnung", gebuendelt);
    EXPECT_EQ(kreise->currentText(), QStringLiteral("9"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("12,0")); // 24 A x 0.50
    // Another method that offers the arrangement keeps it and the circuits.
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("B2"));
    EXPECT_EQ(anordnung->currentText(), gebuendelt);
    EXPECT_EQ(kreise->currentText(), QStringLiteral("9"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("10,0")); // 20 A x 0.50
    // The ground method has its own arrangement; its circuit list offers 9 as well.
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("D"));
    EXPECT_EQ(anordnung->currentData().toInt(), 6);
    EXPECT_EQ(kreise->currentText(), QStringLiteral("9"));
    EXPECT_EQ(kxpstrbel::Auswahl().lngAnordnungsID, 6);
    // One circuit locks the arrangement again.
    Waehle(dlg.get(), "cboAnzKreise", QStringLiteral("1"));
    EXPECT_FALSE(anordnung->isEnabled());
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

// Types that fix the operating mode or lack a conductor temperature, and a circuit list with
// gaps, in a changed copy of the catalogue.
TEST_F(StrBelDialogTest, TypeDataAndCircuitCountsWithGaps)
{
    GeaenderterKatalog({
        QStringLiteral("INSERT INTO IsoMaterial (IsoMaterialID, TempLeiter, Inaktiv) VALUES (9, 0, 0)"),
        QStringLiteral("INSERT INTO Bauart (BauartID, Land, Sortierung, BauartBez, BauartU, IsoMaterialID, LeitungsartID, "
                       "LeitermaterialID, BetriebsartID, Leiteranzahl) VALUES "
                       "('WS 2', 'D', 0, 'Wechselstromleitung', '300/500', 1, 3, 1, 2, 2), "
                       "('OT 3', 'D', 20, 'Ohne Temperatur', '300/500', 9, 3, 1, NULL, 3)"),
        QStringLiteral("INSERT INTO LtgParameter (BauartID, Querschnitt, RStrich, XStrich) VALUES "
                       "('WS 2', 2.5, 7.41, 0.08), ('OT 3', 2.5, 7.41, 0.08)"),
        // Bunched: only the tabulated counts 1-9, 12, 16 and 20 remain.
        QStringLiteral("DELETE FROM Haeufungsfaktor WHERE AnordnungID = 1 AND Stromkreise IN "
                       "(10, 11, 13, 14, 15, 17, 18, 19)"),
    });
    auto dlg = Dialog();
    // The first type fixes single-phase operation: a label in place of the list.
    EXPECT_TRUE(Teil<QComboBox>(dlg.get(), "cboBetriebsart")->isHidden());
    QLabel *modus = Teil<QLabel>(dlg.get(), "lblCboBetriebsart");
    EXPECT_FALSE(modus->isHidden());
    EXPECT_EQ(modus->text(), QStringLiteral("Wechselstrom "));
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("27,0")); // 2 loaded conductors
    Waehle(dlg.get(), "cboAnzKreise", QStringLiteral("12"));
    EXPECT_EQ(Teil<QComboBox>(dlg.get(), "cboAnzKreise")->currentText(), QStringLiteral("12"));
    EXPECT_EQ(kxpstrbel::Auswahl().lngAnzStromkreise, 12);
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("12,2")); // 27 A x 0.45 = 12.15
    Waehle(dlg.get(), "cboBauart", QStringLiteral("Ohne Temperatur"));
    EXPECT_EQ(Teil<QLabel>(dlg.get(), "lblMaxLeiterTemp")->text(), QStringLiteral("<keine Angabe>"));
    EXPECT_FALSE(Teil<QComboBox>(dlg.get(), "cboBetriebsart")->isHidden());
    Waehle(dlg.get(), "cboBauart", QStringLiteral("NYM-J 3x"));
    EXPECT_EQ(Teil<QLabel>(dlg.get(), "lblMaxLeiterTemp")->text(), QStringLiteral("70 °C"));
    EXPECT_EQ(Teil<QLabel>(dlg.get(), "lblLeiterart")->text(), QStringLiteral("mehradrig"));
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

TEST_F(StrBelDialogTest, FailuresReachTheErrorComponent)
{
    const auto erster = [&] {
        EXPECT_FALSE(err.Aufrufe.isEmpty());
        const QString proc = err.Aufrufe.isEmpty() ? QString() : err.Aufrufe[0].Proc;
        EXPECT_EQ(err.Aufrufe.value(0).Modul, QStringLiteral("frmStrombelastbarkeit"));
        err.Aufrufe.clear();
        return proc;
    };
    auto dlg = Dialog();
    ASSERT_TRUE(err.Aufrufe.isEmpty());
    // The catalogue goes away while the dialog is open: the temperature table cannot be built.
    kabel->CloseDatabase();
    Teil<QTabWidget>(dlg.get(), "tabTabellen")->setCurrentIndex(1);
    EXPECT_EQ(erster(), QStringLiteral("Init_grdTmp"));
    auto zweiter = Dialog();
    EXPECT_EQ(erster(), QStringLiteral("Init"));
}

namespace {
// The cable component's type chooser, answering with a fixed type and recording its presets.
class Typwahl : public IKabelFenster {
public:
    QString antwort;
    QStringList vorgaben;
    bool Kabelparamauswahl(KabelparamWerte &, qint16, qint16, bool) override { return false; }
    QString Bauartwahl(const QString &strBauartID, const QString &strRefVA, const QString &strIsoMat,
                       const QString &strLeitungsArt, const QString &strLeitermat) override
    {
        vorgaben = {strBauartID, strRefVA, strIsoMat, strLeitungsArt, strLeitermat};
        return antwort;
    }
    void Haeufung() override {}
    double Querschnitte(const QString &) override { return -1; }
};
} // namespace

TEST_F(StrBelDialogTest, TypeButtonTakesTheTypeChosenInTheCableComponent)
{
    auto dlg = Dialog();
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    IKabelFenster *vorher = KabelFenster();
    Typwahl wahl;
    SetzeKabelFenster(&wahl);
    wahl.antwort = QStringLiteral("N2XY-J 4x");
    Teil<QPushButton>(dlg.get(), "cmdInfoBauart")->click();
    EXPECT_EQ(wahl.vorgaben, (QStringList{QStringLiteral("NYM-J 3x"), QString(), QStringLiteral("PVC"),
                                           QStringLiteral("mehradrig"), QStringLiteral("Kupfer")}));
    EXPECT_EQ(Teil<QComboBox>(dlg.get(), "cboBauart")->currentText(), QStringLiteral("N2XY-J 4x"));
    EXPECT_EQ(Teil<QLabel>(dlg.get(), "lblMaxLeiterTemp")->text(), QStringLiteral("90 °C"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("22,0")); // VPE, 1.5 mm², method C
    // A cancelled choice changes nothing.
    wahl.antwort.clear();
    Teil<QPushButton>(dlg.get(), "cmdInfoBauart")->click();
    EXPECT_EQ(Teil<QComboBox>(dlg.get(), "cboBauart")->currentText(), QStringLiteral("N2XY-J 4x"));
    SetzeKabelFenster(vorher);
    EXPECT_TRUE(err.Aufrufe.isEmpty());
}

// Another window taking the focus from the load current: the window never shows results for a
// current other than the one in its field. A typed number is taken without a word and counted
// (25 A on NYM-J, method C, 30 °C: 4 mm² as in the table above); text the field cannot take
// stays, raises no calculation and no message, and the results stay those of the current taken.
TEST_F(StrBelDialogTest, AnotherWindowTakingTheFocusLeavesNoResultsForAnotherCurrent)
{
    auto dlg = Dialog();
    Waehle(dlg.get(), "cboBauart", QStringLiteral("NYM-J 3x"));
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    Teil<QRadioButton>(dlg.get(), "optBerechnen1")->click();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    ctlKXPUnitInput *uc = Teil<ctlKXPUnitInput>(dlg.get(), "ucStrom");
    ASSERT_FLOAT_EQ(uc->RealValue(), 16.0f);
    // The window of another program takes the focus: the dialog is no longer the active window.
    auto wechsle = [&](const char *getippt) {
        QApplication::setActiveWindow(dlg.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        QLineEdit *feld = uc->Feld()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(getippt));
        QApplication::setActiveWindow(nullptr);
        EXPECT_EQ(QApplication::focusWidget(), nullptr);
    };
    wechsle("25");
    EXPECT_FLOAT_EQ(uc->RealValue(), 25.0f);
    EXPECT_EQ(uc->Feld()->Text(), QStringLiteral("25,0"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("4,0"));
    wechsle("3x");
    EXPECT_FLOAT_EQ(uc->RealValue(), 25.0f);
    EXPECT_EQ(uc->Feld()->Text(), QStringLiteral("3x"));
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("4,0"));
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    Bild(dlg.get(), QStringLiteral("nach_fensterwechsel"));
}

// Every kind of step of the load current counts at once, without the field being left. NYM-J,
// method C, three loaded conductors, 30 °C (IEC 60364-5-52 table B.52.4, PVC, copper): 1,5 mm² carries
// 17,5 A, 2,5 mm² 24 A, 4 mm² 32 A, 6 mm² 41 A. From 32 A (4 mm²): ten presses of Up step by 0,1 A to
// 33,0 A, which needs 6 mm². Page Down would give 0,032 A, under the field's minimum of 1 A, and
// Page Up 32 kA, over its maximum of 1000 A: a page step beyond a limit is refused with the range,
// as a typed number is, and the 32 A (4 mm²) stay. (Before, the limits cut them to 1 A and
// 1000 A, currents nobody chose.)
TEST_F(StrBelDialogTest, EveryStepOfTheLoadCurrentRecalculatesAtOnce)
{
    struct Fall {
        Qt::Key taste;
        int mal;
        float strom;
        const char *ergebnis;
        const char *meldung; // nullptr: none
    };
    const char *bereich = "Der eingegebene Wert muss zwischen 1,0 und 1000,0 A liegen!";
    const Fall faelle[] = {
        {Qt::Key_Up, 10, 33.0f, "6,0", nullptr},
        {Qt::Key_PageDown, 1, 32.0f, "4,0", bereich},
        {Qt::Key_PageUp, 1, 32.0f, "4,0", bereich},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(std::to_string(int(f.taste)));
        meldungen.Anfragen.clear();
        auto dlg = Dialog();
        Waehle(dlg.get(), "cboBauart", QStringLiteral("NYM-J 3x"));
        Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
        Teil<QRadioButton>(dlg.get(), "optBerechnen1")->click();
        dlg->show();
        QApplication::setActiveWindow(dlg.get());
        ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
        ctlKXPUnitInput *uc = Teil<ctlKXPUnitInput>(dlg.get(), "ucStrom");
        Laststrom(dlg.get(), 32);
        ASSERT_EQ(Ergebnis(dlg.get()), QStringLiteral("4,0"));
        QLineEdit *feld = uc->Feld()->Eingabe();
        feld->setFocus();
        for (int i = 0; i < f.mal; ++i)
            QTest::keyClick(feld, f.taste);
        EXPECT_EQ(QApplication::focusWidget(), feld);
        EXPECT_FLOAT_EQ(uc->RealValue(), f.strom);
        EXPECT_EQ(Ergebnis(dlg.get()), QString::fromUtf8(f.ergebnis));
        EXPECT_EQ(meldungen.Texte(), f.meldung ? QStringList{QString::fromUtf8(f.meldung)} : QStringList{});
    }
}

// One click on the up arrow of the load current whose press and release arrive together (a touch
// screen, a remote desktop, a jump of the pointer): the release is handled while the step still
// waits, and the result is that of the current shown. NYM-J 5x, method C, three-phase, 30 °C
// (IEC 60364-5-52 table B.52.4, PVC, copper, three loaded conductors): 1,5 mm² carries 17,5 A,
// 2,5 mm² 24 A. 17,5 A needs 1,5 mm²; one step of 0,1 A gives 17,6 A, above 17,5 A, which needs
// 2,5 mm².
TEST_F(StrBelDialogTest, AClickWhoseReleaseArrivesDuringTheStepShowsTheResultOfTheValueShown)
{
    auto dlg = Dialog();
    Waehle(dlg.get(), "cboBauart", QStringLiteral("NYM-J 5x"));
    Waehle(dlg.get(), "cboRefVA", QStringLiteral("C"));
    Teil<QRadioButton>(dlg.get(), "optBerechnen1")->click();
    dlg->show();
    QApplication::setActiveWindow(dlg.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    ctlKXPUnitInput *uc = Teil<ctlKXPUnitInput>(dlg.get(), "ucStrom");
    Laststrom(dlg.get(), 17.5);
    ASSERT_EQ(Ergebnis(dlg.get()), QStringLiteral("1,5"));
    QStringList ergebnisse; // the result each SpinEnd leaves, beside the current shown
    QObject::connect(uc, &ctlKXPUnitInput::SpinEnd, dlg.get(), [&] {
        QTimer::singleShot(0, dlg.get(), [&] { ergebnisse << uc->Feld()->Text() + QStringLiteral(" A: ") + Ergebnis(dlg.get()); });
    });
    QToolButton *auf = uc->Feld()->SpinAuf();
    // The release is the next event: it is handled as soon as the step's wait lets events through.
    QTimer::singleShot(0, dlg.get(), [auf] { QTest::mouseRelease(auf, Qt::LeftButton); });
    QTest::mousePress(auf, Qt::LeftButton);
    QTest::qWait(50);
    EXPECT_EQ(uc->Feld()->Text(), QStringLiteral("17,6"));
    EXPECT_FLOAT_EQ(uc->RealValue(), 17.6f);
    EXPECT_EQ(Ergebnis(dlg.get()), QStringLiteral("2,5"));
    EXPECT_EQ(ergebnisse, QStringList{QStringLiteral("17,6 A: 2,5")});
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    Bild(dlg.get(), QStringLiteral("klick_auf_17_6"));
}
