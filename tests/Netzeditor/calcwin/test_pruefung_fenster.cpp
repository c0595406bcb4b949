// The check-list dialog in parameter and results mode.
#include "FensterRegister.h"
#include "KXPGrid4Kontext.h"
#include "frmPruefung.h"
#include "modRQCalc.h"
#include "modFenster.h"
#include "testsupport.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <algorithm>

namespace {

using kxpgrid::frmPruefung;
using kxpgrid::PruefMarke;

class PruefungFensterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        modRQCalc::InitBerechnung();
        for (auto &e : modRQCalc::Zustand().udtPruefung)
            e.blnOK = e.blnGeprueft = false;
    }
    void TearDown() override
    {
        modRQCalc::InitBerechnung();
        kxpgrid::SetzeVDE_neu(false);
    }
    static std::vector<bool> Auswahl()
    {
        std::vector<bool> r;
        for (short k = 0; k <= modRQCalc::Zustand().intPruefungMax; ++k)
            r.push_back(modRQCalc::Zustand().udtPruefung[static_cast<size_t>(k)].blnPruefen);
        return r;
    }
};

TEST(PruefErgebnis, MarkeUndFarbeNachDenFlags)
{
    struct Fall {
        bool pruefen, geprueft, ok, fehler;
        PruefMarke marke;
        QColor farbe;
    };
    const QColor schwarz(Qt::black), rot(255, 0, 0), orange(255, 122, 0);
    const std::vector<Fall> faelle = {
        // A deselected check did not run either: the mark "not carried out".
        {false, true, false, true, PruefMarke::Quadrat, schwarz},
        {true, false, false, true, PruefMarke::Quadrat, schwarz},
        {true, true, true, true, PruefMarke::Haken, schwarz},
        {true, true, true, false, PruefMarke::Haken, schwarz},
        {true, true, false, true, PruefMarke::Kreuz, rot},
        {true, true, false, false, PruefMarke::Kreuz, orange},
    };
    for (const Fall &f : faelle) {
        PruefMarke m;
        QColor c;
        kxpgrid::PruefErgebnis(f.pruefen, f.geprueft, f.ok, f.fehler, m, c);
        EXPECT_EQ(m, f.marke);
        EXPECT_EQ(c, f.farbe);
    }
}

TEST_F(PruefungFensterTest, ZeilenStehenInDerFestenReihenfolge)
{
    frmPruefung f;
    ASSERT_TRUE(f.Init(false));
    std::vector<std::pair<int, QString>> zeilen;
    for (int i = 0; i < frmPruefung::kZeilen; ++i)
        zeilen.emplace_back(f.lblBez(i)->y(), f.lblBez(i)->text());
    std::sort(zeilen.begin(), zeilen.end());
    QStringList texte;
    for (auto &z : zeilen)
        texte << z.second;
    EXPECT_EQ(texte, (QStringList{"Leiterzuordnung", "Staffelung der Schutzorgane", "Zulässiger Spannungsfall",
                                  "Überstromschutz der Kabel und Leitungen", "Ausreichende Versorgung der Verbraucher",
                                  "Ausreichende Versorgung aller Lasten", "Abschaltbedingung bei Kurzschluss",
                                  "Schutzorgane: Leiterzuordnung/Pole", "Selektivität", "Adernanzahl"}));
    // Check box and mark share the row of their name.
    for (int i = 0; i < frmPruefung::kZeilen; ++i) {
        EXPECT_EQ(f.cbPruefen(i)->y(), f.lblBez(i)->y());
        EXPECT_EQ(f.lblErgebnis(i)->y(), f.lblBez(i)->y());
    }
}

TEST_F(PruefungFensterTest, ParametermodusUebernehmenSchreibtAbbrechenUndEscapeNicht)
{
    const std::vector<bool> vorher = Auswahl();
    for (int weg = 0; weg < 3; ++weg) {
        SCOPED_TRACE(weg);
        frmPruefung f;
        ASSERT_TRUE(f.Init(false));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Prüfungsparameter"));
        EXPECT_EQ(f.cmdOk()->text(), QStringLiteral("&Übernehmen"));
        EXPECT_EQ(f.cmdCancel()->text(), QStringLiteral("&Abbrechen"));
        f.show();
        EXPECT_TRUE(f.cmdCancel()->isVisible());
        EXPECT_FALSE(f.cbPruefen(6)->isChecked()); // check 6 is off by default
        EXPECT_TRUE(f.cbPruefen(9)->isChecked());
        f.cbPruefen(9)->setChecked(false);
        f.cbPruefen(6)->setChecked(true);
        if (weg == 0)
            QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
        else if (weg == 1)
            QTest::keyClick(&f, Qt::Key_Escape);
        else
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        EXPECT_FALSE(f.isVisible());
        std::vector<bool> erwartet = vorher;
        if (weg == 2) {
            erwartet[9] = false;
            erwartet[6] = true;
        }
        EXPECT_EQ(Auswahl(), erwartet);
    }
}

TEST_F(PruefungFensterTest, ErgebnismodusZeigtMarkenOhneAbbrechen)
{
    auto &p = modRQCalc::Zustand().udtPruefung;
    for (auto &e : p)
        e.blnGeprueft = e.blnOK = true;
    p[modRQCalc::PruefSchutzorganePole].blnPruefen = false;  // not selected: square, "nicht gewählt"
    p[modRQCalc::PruefAdernanzahl].blnGeprueft = false;      // not carried out: square and the reason
    p[modRQCalc::PruefAdernanzahl].strGrund = QStringLiteral("nicht durchgeführt: Leiterzuordnung fehlerhaft");
    p[modRQCalc::PruefSelektivitaet].blnOK = false;          // warning: orange cross
    p[modRQCalc::PruefSpannungsfall].blnOK = false;          // error: red cross
    kxpgrid::SetzeVDE_neu(true);
    frmPruefung f;
    ASSERT_TRUE(f.Init(true));
    f.show();
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Prüfungsergebnisse"));
    EXPECT_FALSE(f.cmdCancel()->isVisible());
    EXPECT_EQ(f.cmdOk()->text(), QStringLiteral("&Ok"));
    EXPECT_EQ(f.lblVDE()->text(), QStringLiteral("Prüfung nach VDE 0100-410: 2007-06"));
    EXPECT_FALSE(f.cbPruefen(0)->isVisible());
    EXPECT_EQ(f.lblErgebnis(0)->Marke(), PruefMarke::Haken);
    EXPECT_EQ(f.lblErgebnis(6)->Marke(), PruefMarke::Quadrat);
    EXPECT_EQ(f.lblErgebnis(9)->Marke(), PruefMarke::Quadrat);
    // Each row that did not run says why, under its name and above the next row; the others say nothing.
    EXPECT_EQ(f.lblGrund(6)->text(), QStringLiteral("nicht gewählt (Prüfungsparameter)"));
    EXPECT_EQ(f.lblGrund(9)->text(), QStringLiteral("nicht durchgeführt: Leiterzuordnung fehlerhaft"));
    for (int i : {6, 9}) {
        EXPECT_TRUE(f.lblGrund(i)->isVisible()) << i;
        EXPECT_GT(f.lblGrund(i)->y(), f.lblBez(i)->y() + f.lblBez(i)->height() / 2) << i;
        EXPECT_LE(f.lblGrund(i)->y() + f.lblGrund(i)->sizeHint().height(), f.lblBez(i)->y() + kxp::TwipsZuPixel(540))
            << i;
    }
    for (int i : {0, 1, 8})
        EXPECT_FALSE(f.lblGrund(i)->isVisible()) << i;
    EXPECT_EQ(f.lblErgebnis(8)->Marke(), PruefMarke::Kreuz);
    EXPECT_EQ(f.lblErgebnis(8)->Farbe(), QColor(255, 122, 0));
    EXPECT_EQ(f.lblErgebnis(1)->Farbe(), QColor(255, 0, 0));
    // The marks are drawn: the orange cross has orange pixels.
    const QImage bild = f.grab().toImage();
    bild.save(KXP_AUSGABE("pruefung_ergebnisse.png"));
    const QImage marke = f.lblErgebnis(8)->grab().toImage();
    bool orange = false;
    for (int y = 0; y < marke.height() && !orange; ++y)
        for (int x = 0; x < marke.width() && !orange; ++x)
            orange = marke.pixelColor(x, y) == QColor(255, 122, 0);
    EXPECT_TRUE(orange);
    // Every tick has the same size, the last row's in its taller box too.
    for (auto &e : p)
        e.blnPruefen = e.blnGeprueft = e.blnOK = true;
    ASSERT_TRUE(f.Init(true));
    const auto Tinte = [&](int i) {
        const QImage m = f.lblErgebnis(i)->grab().toImage();
        QRect r;
        for (int y = 0; y < m.height(); ++y)
            for (int x = 0; x < m.width(); ++x)
                if (m.pixelColor(x, y).lightness() < 128)
                    r |= QRect(x, y, 1, 1);
        return r.size();
    };
    ASSERT_EQ(f.lblErgebnis(9)->Marke(), PruefMarke::Haken);
    EXPECT_FALSE(Tinte(0).isEmpty());
    EXPECT_EQ(Tinte(9), Tinte(0));
    // Escape still closes it and writes nothing.
    const std::vector<bool> vorher = Auswahl();
    QTest::keyClick(&f, Qt::Key_Escape);
    EXPECT_FALSE(f.isVisible());
    EXPECT_EQ(Auswahl(), vorher);

    kxpgrid::SetzeVDE_neu(false);
    frmPruefung g;
    g.Init(false);
    EXPECT_EQ(g.lblVDE()->text(), QStringLiteral("Prüfung nach VDE 0100-410: 1997-01"));
    g.show();
    g.grab().save(KXP_AUSGABE("pruefung_parameter.png"));
    // Parameter mode shows no reasons.
    for (int i = 0; i < frmPruefung::kZeilen; ++i)
        EXPECT_FALSE(g.lblGrund(i)->isVisible()) << i;
}

TEST_F(PruefungFensterTest, PlanpruefungOeffnetDieErgebnisseUeberDenHaken)
{
    // The library installed its results display; a plant check ends with the dialog in results mode.
    int gezeigt = 0;
    bool ergebnisse = false;
    struct Ersatz : IfrmPruefung {
        int *n;
        bool *erg;
        bool Init(bool b) override { *erg = b; return true; }
        void Zeigen() override { ++*n; }
    };
    kxpgrid::FensterErsatz<IfrmPruefung> ersatz([&](QWidget *) {
        auto e = std::make_unique<Ersatz>();
        e->n = &gezeigt;
        e->erg = &ergebnisse;
        return e;
    });
    kxpgrid::PruefungsergebnisseZeigen();
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(ergebnisse);
}

} // namespace
