// Auto-repeat push button: step factors, what ends a repeat, the wait between steps, pictures.
#include "PressButton.h"
#include "modFPButton.h"

#include <QTest>
#include <gtest/gtest.h>
#include <vector>

namespace {

struct Protokoll {
    std::vector<std::string> ereignisse;
    std::vector<double> faktoren;
    std::vector<qint32> wartezeiten;
};

struct Knopf {
    PressButton btn;
    Protokoll p;
    Knopf()
    {
        btn.resize(130, 90);
        btn.show();
        btn.CellConfig(2, 2);
        btn.ProcessStart = [this](qint16 z) { p.ereignisse.push_back("Start " + std::to_string(z)); };
        btn.ProcessStopp = [this](qint16 z) { p.ereignisse.push_back("Stopp " + std::to_string(z)); };
        btn.Proceed = [this](qint16, double f) { p.faktoren.push_back(f); };
        btn.Warten = [this](qint32 ms) { p.wartezeiten.push_back(ms); };
    }
    // Runs the event loop until the repeat has ended.
    void BisStopp()
    {
        for (int i = 0; i < 200 && (p.ereignisse.size() < 2 || btn.Laeuft()); ++i)
            QTest::qWait(5);
    }
    QPoint ZellMitte(int i) const { return btn.Knopf()->Cell(i).center(); }
};

} // namespace

TEST(PressButton, GehaltenerKnopfBeschleunigtBis88UndEndetBeimVerlassen)
{
    Knopf k;
    // Leave the cell during the wait after the 85th step: the repeat ends without another step.
    k.btn.Warten = [&k](qint32 ms) {
        k.p.wartezeiten.push_back(ms);
        if (k.p.faktoren.size() == 85)
            QTest::mouseMove(k.btn.Knopf(), k.ZellMitte(0));
    };
    QTest::mousePress(k.btn.Knopf(), Qt::LeftButton, {}, k.ZellMitte(3));
    k.BisStopp();
    std::vector<double> erwartet{1, 2, 4, 6, 8, 10, 12, 14, 16, 18};
    for (int f = 19; f <= 88; ++f)
        erwartet.push_back(f);
    while (erwartet.size() < 85)
        erwartet.push_back(88);
    EXPECT_EQ(k.p.faktoren, erwartet);
    EXPECT_EQ(k.p.ereignisse, (std::vector<std::string>{"Start 3", "Stopp 3"}));
    EXPECT_EQ(k.p.wartezeiten, std::vector<qint32>(85, 100));
    EXPECT_FALSE(k.btn.Laeuft());
}

TEST(PressButton, LoslassenUndTasteBeendenDieWiederholung)
{
    struct Fall {
        const char *name;
        void (*start)(Knopf &);
        void (*ende)(Knopf &);
        qint16 zelle;
    };
    const Fall faelle[] = {
        {"Maus", [](Knopf &k) { QTest::mousePress(k.btn.Knopf(), Qt::LeftButton, {}, k.ZellMitte(1)); },
         [](Knopf &k) { QTest::mouseRelease(k.btn.Knopf(), Qt::LeftButton, {}, k.ZellMitte(1)); }, 1},
        {"Leertaste",
         [](Knopf &k) {
             k.btn.CellIndex(2);
             QTest::keyPress(k.btn.Knopf(), Qt::Key_Space);
         },
         [](Knopf &k) { QTest::keyRelease(k.btn.Knopf(), Qt::Key_Space); }, 2},
        {"Eingabe",
         [](Knopf &k) {
             k.btn.CellIndex(0);
             QTest::keyPress(k.btn.Knopf(), Qt::Key_Return);
         },
         [](Knopf &k) { QTest::keyRelease(k.btn.Knopf(), Qt::Key_Return); }, 0},
        {"Deaktivieren", [](Knopf &k) { k.btn.Process_Activate(1); }, [](Knopf &k) { k.btn.Process_Deactivate(); }, 1},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        Knopf k;
        auto ende = f.ende;
        k.btn.Warten = [&k, ende](qint32) {
            if (k.p.faktoren.size() == 3)
                ende(k);
        };
        f.start(k);
        k.BisStopp();
        EXPECT_EQ(k.p.faktoren, (std::vector<double>{1, 2, 4}));
        EXPECT_EQ(k.p.ereignisse, (std::vector<std::string>{"Start " + std::to_string(f.zelle),
                                                            "Stopp " + std::to_string(f.zelle)}));
    }
}

TEST(PressButton, AktivierenWaehrendEinerWiederholungBeendetSieOhneNeue)
{
    Knopf k;
    k.btn.Warten = [&k](qint32) {
        if (k.p.faktoren.size() == 2)
            k.btn.Process_Activate(0);
    };
    k.btn.Process_Activate(3);
    k.BisStopp();
    QTest::qWait(20);
    EXPECT_EQ(k.p.ereignisse, (std::vector<std::string>{"Start 3", "Stopp 3"}));
    EXPECT_EQ(k.p.faktoren.size(), 2u);
    EXPECT_FALSE(k.btn.Laeuft());
}

TEST(PressButton, WartezeitGerundetUndBegrenzt)
{
    PressButton btn;
    struct Fall {
        double intervall;
        qint32 ms;
    };
    for (const Fall f : {Fall{1.5, 2}, Fall{2.5, 2}, Fall{100, 100}, Fall{0.2, 1}, Fall{-5, 1}, Fall{214748, 214748},
                         Fall{1e9, 214748}}) {
        btn.TimerInterval(f.intervall);
        EXPECT_EQ(btn.Wartezeit(), f.ms) << f.intervall;
    }
}

TEST(PressButton, BilderNurAusDenEigenenRessourcen)
{
    Knopf k;
    k.btn.CellIndex(1);
    k.btn.LoadButtonPicture(QStringLiteral("/etc/passwd"));
    k.btn.LoadButtonPicture(QStringLiteral("../bilder/112.svg"));
    EXPECT_TRUE(k.btn.Knopf()->CellPicture(1).isNull());
    k.btn.LoadButtonResPicture(99999);
    EXPECT_TRUE(k.btn.Knopf()->CellPicture(1).isNull());
    k.btn.LoadButtonResPicture(112);
    EXPECT_FALSE(k.btn.Knopf()->CellPicture(1).isNull());
    EXPECT_TRUE(k.btn.Knopf()->CellPicture(0).isNull());
}

TEST(PressButton, EigenschaftenSpeichernDenTextDesGanzenKnopfs)
{
    PressButton btn;
    btn.CellConfig(2, 1);
    QVariantMap leer;
    btn.ReadProperties(leer);
    EXPECT_EQ(btn.Caption(), QStringLiteral("PushBut"));
    btn.Caption(QStringLiteral("Ganz"));
    btn.CellIndex(1);
    btn.Caption(QStringLiteral("Zelle"));
    EXPECT_EQ(btn.Caption(), QStringLiteral("Zelle"));
    QVariantMap bag;
    btn.WriteProperties(bag);
    EXPECT_EQ(bag.value(QStringLiteral("Caption")).toString(), QStringLiteral("Ganz"));
    EXPECT_EQ(btn.CellIndex(), -1);
}
