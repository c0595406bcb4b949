#include "../plans/VAPMusterplan.h"
#include "FensterRegister.h"
#include "IfrmVAP_Pruefen.h"
#include "clsZweigGeraet.h"
#include "frmVAP_Pruefen.h"

#include <QHeaderView>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace plantest;

namespace {
// The grid as rows of (hidden kind, check, class, name, text, row data).
std::vector<std::string> Zeilen(const QTableWidget &g)
{
    std::vector<std::string> z;
    for (int r = 0; r < g.rowCount(); ++r) {
        QStringList s;
        for (int c = 0; c < 5; ++c)
            s << g.item(r, c)->text();
        s << g.item(r, 0)->data(Qt::UserRole).toString();
        z.push_back(s.join(QLatin1Char('|')).toStdString());
    }
    return z;
}
} // namespace

class VAPPruefenFensterTest : public MusterplanTest {
protected:
    // Fields 1 and 2 190 mm high: the band of their one row starts at 10 + (190 - 150) / 2 = 30,
    // where the sample's devices have their tops.
    void SetUp() override
    {
        MusterplanTest::SetUp();
        Objekt<clsVAPObjekt>(F1).Set_HoeheBreite(190, 250);
        Objekt<clsVAPObjekt>(F2).Set_HoeheBreite(190, 220);
    }
    std::vector<std::string> Pruefe(bool &ausserhalb, const QString &bild = QString())
    {
        EXPECT_TRUE(plan().VAP_Init());
        auto f = kxpgrid::ErzeugeFenster<IfrmVAP_Pruefen>(nullptr);
        EXPECT_TRUE(f);
        auto *w = dynamic_cast<kxpgrid::frmVAP_Pruefen *>(f.get());
        f->Init(&plan());
        w->show();
        ausserhalb = f->blnAusserhalb();
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Verteiler-Aufbauplan prüfen"));
        EXPECT_TRUE(w->grid()->isColumnHidden(0));
        QStringList kopf;
        for (int c = 1; c < 5; ++c)
            kopf << w->grid()->horizontalHeaderItem(c)->text();
        EXPECT_EQ(kopf, (QStringList{"Prüfung", "Typ", "Bezeichnung", "Fehler/Warnung"}));
        if (!bild.isEmpty())
            EXPECT_TRUE(w->grab().save(AusgabeOrdner() + QStringLiteral("/") + bild + QStringLiteral(".png")));
        return Zeilen(*w->grid());
    }
};

TEST_F(VAPPruefenFensterTest, ListsEveryKindMarksTheElementsAndAddsThePELine)
{
    el(zaehler).VAPReferenz(0);                         // meter placed freely: kind 3
    Objekt<clsVAPObjekt>(F2).Set_Position(259, 10);     // fields overlap by 1 mm: kind 4 twice
    el(ls2).Set_VAPPosition(12, 30);                    // off the rail of field 1: kind 6
    Objekt<clsVAPKlemme>(KPE).Set_Param(1, QStringLiteral("PE"), QStringLiteral("H"));
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180); // below the breakers (y 30..180), edge to edge
    bool ausserhalb = false;
    const auto z = Pruefe(ausserhalb, QStringLiteral("aufbauplan_pruefen"));
    const QString kl = n().ClassIDName(KlassenID::Verbraucher);
    const std::vector<QStringList> erwartetListe = {
        {"0", "Platzierung der Elemente", kl, "Herd", "nicht im Aufbauplan", QString::number(lastOffen)},
        {"3", "Anordnung Zähler", n().ClassIDName(KlassenID::Zaehler), el(zaehler).Name(),
         "nicht auf Zählerplatz platziert", QString::number(zaehler)},
        // Items in collection order: field 1 reports its rail, then the component, then the duct.
        {"6", "Anordnung auf Verteilerfeld", n().ClassIDName(KlassenID::Leitungsschutzschalter), el(ls2).Name(),
         "Element außerhalb der Hutschiene Reihe 1", QString::number(ls2)},
        {"2", "Anordnung Reiheneinbaumodul", "Allgemeines Element", "Netzteil",
         "keinem Verteilerfeld zugeordnet / nicht auf Hutschiene platziert", QString::number(AR)},
        {"1", "Positionierung", "Kabelkanal", "Draussen", "außerhalb der Aufbaufläche", QString::number(AUSSEN)},
        {"4", "Überlappung von Elementen", "Verteilerfeld", "Feld 1", "Überlappung mit Verteilerfeld Feld 2",
         QString::number(F1)},
        {"4", "Überlappung von Elementen", "Verteilerfeld", "Feld 2", "Überlappung mit Verteilerfeld Feld 1",
         QString::number(F2)},
        // The unmounted modular component lies over field 1.
        {"4", "Überlappung von Elementen", "Verteilerfeld", "Feld 1", "Überlappung mit Allgemeines Element Netzteil",
         QString::number(F1)},
        {"4", "Überlappung von Elementen", "Allgemeines Element", "Netzteil", "Überlappung mit Verteilerfeld Feld 1",
         QString::number(AR)},
        // The meter placed freely still lies in the meter place, on which it is not mounted.
        {"4", "Überlappung von Elementen", "Zählerplatz", "ZP",
         "Überlappung mit " + n().ClassIDName(KlassenID::Zaehler) + " " + el(zaehler).Name(), QString::number(ZP)},
        {"4", "Überlappung von Elementen", n().ClassIDName(KlassenID::Zaehler), el(zaehler).Name(),
         "Überlappung mit Zählerplatz ZP", QString::number(zaehler)},
        {"100", "Verteilung Klemmen", "Anzahl PE-Klemmen", "", "5 erforderlich, 1 vorhanden", "-1"},
    };
    std::vector<std::string> erwartet;
    for (const QStringList &l : erwartetListe)
        erwartet.push_back(l.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(z, erwartet);
    EXPECT_TRUE(ausserhalb);
    // Every listed element is marked; the others are not.
    EXPECT_EQ(Objekt<clsVAPObjekt>(F1).VAP_Status(), 100);
    EXPECT_EQ(Objekt<clsVAPObjekt>(AUSSEN).VAP_Status(), 100);
    EXPECT_EQ(Objekt<clsVAPObjekt>(KN).VAP_Status(), 0);
}

TEST_F(VAPPruefenFensterTest, AnEmptyPlanWithEnoughPETerminalsHasTheSingleNoFindingsLine)
{
    plan().colVAPObjects.Clear();
    for (const auto &e : n().colObjects)
        if (e && e->ClassID() != KlassenID::Verteilung && e->VerteilerplanID() == planID)
            e->VerteilerplanID(-1);
    const qint32 pe = plan().VAP_AddObject(VAPKlasse::Klemme, QStringLiteral("PE"), 0);
    Objekt<clsVAPKlemme>(pe).Set_Param(20, QStringLiteral("PE"), QStringLiteral("H"));
    bool ausserhalb = true;
    const auto z = Pruefe(ausserhalb);
    const std::vector<QStringList> erwartetListe = {{"0", "Aufbauplan", "", "", "keine Fehler/Warnungen", "-1"}};
    std::vector<std::string> erwartet;
    for (const QStringList &l : erwartetListe)
        erwartet.push_back(l.join(QLatin1Char('|')).toStdString());
    EXPECT_EQ(z, erwartet);
    EXPECT_FALSE(ausserhalb);
    // Only a PE shortage: only its line.
    Objekt<clsVAPKlemme>(pe).Set_Param(0, QStringLiteral("PE"), QStringLiteral("H"));
    const auto z2 = Pruefe(ausserhalb);
    ASSERT_EQ(z2.size(), 1u);
    EXPECT_EQ(z2[0].substr(0, 4), "100|");
}

// A plan from an older program version holds two circuit breakers on one place of a rail: the check
// lists both, and the drawing shows both in red.
TEST_F(VAPPruefenFensterTest, DevicesStackedOnOnePlaceAreBothListedAndMarked)
{
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Objekt<clsVAPObjekt>(KN).Set_Position(20, 180); // below the breakers, edge to edge
    el(ls2).Set_VAPPosition(100, 30); // on ls1's place
    bool ausserhalb = false;
    const auto z = Pruefe(ausserhalb);
    const QString kl = n().ClassIDName(KlassenID::Leitungsschutzschalter);
    std::vector<std::string> ueberlappungen;
    for (const std::string &zeile : z)
        if (zeile.rfind("4|", 0) == 0)
            ueberlappungen.push_back(zeile);
    const auto zeile = [&](qint32 id, qint32 anderes) {
        return QStringList{"4", "Überlappung von Elementen", kl, el(id).Name(),
                           "Überlappung mit " + kl + " " + el(anderes).Name(), QString::number(id)}
            .join(QLatin1Char('|'))
            .toStdString();
    };
    EXPECT_EQ(ueberlappungen, (std::vector<std::string>{zeile(ls1, ls2), zeile(ls2, ls1)}));
    EXPECT_EQ(el<clsZweigGeraet>(ls1).VAP_StatusWert(), 100);
    EXPECT_EQ(el<clsZweigGeraet>(ls2).VAP_StatusWert(), 100);
    EXPECT_EQ(el<clsZweigGeraet>(fi).VAP_StatusWert(), 0);
    // Side by side again, so that the picture shows both red.
    el(ls2).Set_VAPPosition(110, 30);
    EXPECT_TRUE(Zeichne(3.0, false, 240, 60, 600, 500).save(AusgabeOrdner() + QStringLiteral("/aufbauplan_gestapelt_rot.png")));
}
