// Editing in the layout editor ("Bearbeiten"): a dialog that changes a size, an orientation, the
// rows or PLE of a field, or a device's poles keeps the plan's rule of held places. A change that
// would put an element on a held place or a mounted part off its rail is refused with the element
// (or the rail) it meets, nothing of the dialog is stored and the dialog opens again with what was
// entered; a change with room is stored.
#include "AufbauplanFixture.h"
#include "ZweigGeraeteDialoge.h"
#include "clsSicherung.h"

using namespace vpetest;

namespace {
const QString kVerschieben = QStringLiteral("Das Verschieben an diese Position ist nicht möglich!\r\n");

class AendernTest : public AufbauplanTest {
protected:
    void SetUp() override
    {
        AufbauplanTest::SetUp();
        el(ls1).Name(QStringLiteral("Q1"));
        el(ls2).Name(QStringLiteral("Q2"));
    }
    // Selects the object under the point and edits it by double-click.
    void Bearbeiten(double x, double y)
    {
        Klick(x, y);
        meldungen.Anfragen.clear();
        editor.Changed(false);
        fenster->pbNetz_DblClick();
    }
    QSizeF Groesse(qint32 id)
    {
        float h = 0, w = 0;
        plan().VAP_GetObjectByID(id)->Get_HoeheBreite(h, w);
        return {w, h};
    }
};
} // namespace

TEST_F(AendernTest, FieldShrunkUnderItsBreakersIsRefusedAndOpensAgainWithWhatWasEntered)
{
    Fenster &f = Oeffnen();
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    f1.Set_Artikel(QString(), QStringLiteral("FA"));
    // Field 1 is 250 mm wide at x 10 with 12 PLE: rail 27..243; Q1 and Q2 hold 100..136 of it.
    // With 2 PLE the rail would run from 10 + (250 - 36) / 2 = 117 to 153: Q1 would start 17 mm
    // left of it.
    feld.antwort = {300.0f, 250.0f, QStringLiteral("Feld 1b"), QStringLiteral("FB"), 2, 1};
    feld.spaeterOk = {false};
    Bearbeiten(200, 250);
    ASSERT_EQ(f.lngAktID(), F1);
    EXPECT_EQ(feld.gezeigt, 2);
    ASSERT_EQ(feld.inits.size(), 2);
    EXPECT_EQ(feld.inits[1], feld.antwort);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Leitungsschutzschalter Q1 außerhalb der "
                                                                           "Hutschiene Reihe 1 (Verteilerfeld Feld 1)")});
    EXPECT_EQ(meldungen.Anfragen.value(0).Symbol, kxp::MsgSymbol::Warnung);
    EXPECT_EQ(meldungen.Anfragen.value(0).Titel, QStringLiteral("kalvex pro"));
    qint32 reihen = 0, ple = 0;
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(1, 12));
    EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1"));
    EXPECT_EQ(f1.Artikeltyp(), QStringLiteral("FA"));
    EXPECT_FALSE(editor.Changed());

    // Two rows of 150 mm and 8 PLE: rail 10 + 53 = 63 to 207, both breakers on it; stored.
    feld = Skript{};
    feld.antwort = {300.0f, 250.0f, QStringLiteral("Feld 1b"), QStringLiteral("FB"), 8, 2};
    Bearbeiten(200, 250);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 8));
    EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1b"));
    EXPECT_TRUE(editor.Changed());
    Bild(QStringLiteral("vp_feld_geaendert.png"));
}

TEST_F(AendernTest, FieldLosingTheRowOfABreakerIsRefused)
{
    // Field 1 with two rows of 150 mm (y 10..160 and 160..310); Q2 on row 2 at x 225..243, y
    // 160..310, within the rail 27..243. One row proposes 150 mm: Q2's middle (y 235) would lie
    // 75 mm below the field, on no row of it.
    auto &f1 = Objekt<clsVAPVerteilerfeld>(F1);
    f1.Set_Param(2, 12);
    el(ls2).Set_VAPPosition(225, 160);
    Fenster &f = Oeffnen();
    feld.antwort = {150.0f, 250.0f, QStringLiteral("Feld 1b"), QString(), 12, 1};
    feld.spaeterOk = {false};
    Bearbeiten(200, 250);
    ASSERT_EQ(f.lngAktID(), F1);
    EXPECT_EQ(feld.gezeigt, 2);
    EXPECT_EQ(feld.inits.value(1), feld.antwort);
    EXPECT_EQ(meldungen.Texte(),
              QStringList{kVerschieben + QStringLiteral("Leitungsschutzschalter Q2 außerhalb der "
                                                        "Hutschiene Reihe 2 (Verteilerfeld Feld 1)")});
    qint32 reihen = 0, ple = 0;
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(2, 12));
    EXPECT_EQ(Groesse(F1), QSizeF(250, 300));
    EXPECT_EQ(f1.Name(), QStringLiteral("Feld 1"));
    EXPECT_FALSE(editor.Changed());

    // With Q2 back on row 1 beside Q1 (x 118), row 2 is empty: the same entry is stored.
    el(ls2).Set_VAPPosition(118, 10);
    feld = Skript{};
    feld.antwort = {150.0f, 250.0f, QStringLiteral("Feld 1b"), QString(), 12, 1};
    Bearbeiten(200, 120);
    EXPECT_EQ(feld.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    f1.Get_Param(reihen, ple);
    EXPECT_EQ(std::make_pair(reihen, ple), std::make_pair(1, 12));
    EXPECT_EQ(Groesse(F1), QSizeF(250, 150));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, ComponentWidenedOverABreakerIsRefused)
{
    // The modular power supply on field 1 holds x 30..66; Q1 starts at 100.
    Objekt<clsVAPAllgemein>(AR).VAPReferenz(F1);
    Fenster &f = Oeffnen();
    // 4 PLE would reach 30 + 72 = 102, 2 mm over Q1.
    allgemein.antwort = {150.0f, 36.0f, true, 4.0f, QStringLiteral("NT 4"), QStringLiteral("N-4")};
    allgemein.spaeterOk = {false};
    Bearbeiten(48, 60);
    ASSERT_EQ(f.lngAktID(), AR);
    EXPECT_EQ(allgemein.gezeigt, 2);
    EXPECT_EQ(allgemein.inits.value(1), allgemein.antwort);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q1")});
    EXPECT_EQ(Groesse(AR), QSizeF(36, 150));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).PLE(), 2.0f);
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).Name(), QStringLiteral("Netzteil"));
    EXPECT_FALSE(editor.Changed());

    // 3 PLE end at 84: stored.
    allgemein = Skript{};
    allgemein.antwort = {150.0f, 36.0f, true, 3.0f, QStringLiteral("NT 3"), QString()};
    Bearbeiten(48, 60);
    EXPECT_EQ(allgemein.gezeigt, 1);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(AR), QSizeF(54, 150));
    EXPECT_EQ(Objekt<clsVAPAllgemein>(AR).Name(), QStringLiteral("NT 3"));
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, TerminalBlockWidenedOrTurnedOverABreakerIsRefused)
{
    // A PE block standing upright between Q1 (100..118) and Q2, moved to 200..218: x 140..150,
    // y 30..180.
    el(ls2).Set_VAPPosition(200, 30);
    constexpr qint32 X1 = 120;
    Lege<clsVAPKlemme>(X1, QStringLiteral("X1"), 140, 30, 150, 10).Set_Param(5, QStringLiteral("PE"), QStringLiteral("V"));
    Fenster &f = Oeffnen();
    const QVariantList stehend = {150.0f, 10.0f, 5, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"),
                                  QString()};
    struct Fall {
        const char *was;
        QVariantList antwort;
    } faelle[] = {
        // 70 mm wide: 140..210 over Q2.
        {"widened", {150.0f, 70.0f, 5, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"), QString()}},
        // Lying, 150 mm long: 140..290 over Q2.
        {"turned", {10.0f, 150.0f, 5, QStringLiteral("PE"), QStringLiteral("H"), QStringLiteral("X1"), QString()}},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.was);
        klemme = Skript{};
        klemme.antwort = c.antwort;
        klemme.spaeterOk = {false};
        Bearbeiten(145, 60);
        ASSERT_EQ(f.lngAktID(), X1);
        EXPECT_EQ(klemme.inits.value(0), stehend);
        EXPECT_EQ(klemme.inits.value(1), c.antwort);
        EXPECT_EQ(meldungen.Texte(),
                  QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")});
        EXPECT_EQ(Groesse(X1), QSizeF(10, 150));
        EXPECT_EQ(Objekt<clsVAPKlemme>(X1).Ausrichtung(), QStringLiteral("V"));
        EXPECT_FALSE(editor.Changed());
    }
    // 50 mm wide: 140..190, free.
    klemme = Skript{};
    klemme.antwort = {150.0f, 50.0f, 6, QStringLiteral("PE"), QStringLiteral("V"), QStringLiteral("X1"), QString()};
    Bearbeiten(145, 60);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    EXPECT_EQ(Groesse(X1), QSizeF(50, 150));
    EXPECT_EQ(Objekt<clsVAPKlemme>(X1).Anzahl(), 6);
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, BreakerMadeThreePoleIntoItsNeighbourStoresNothing)
{
    // The device's own dialog runs as the editor control runs it, with the layout editor's check.
    editor.dialog = [](clsNetzElement &o, const VAPEinbaupruefung &p) { return kxpgrid::SchutzgeraetBearbeiten(o, p); };
    std::vector<SicherungWerte> gezeigt;
    kxpgrid::GeraeteDialogeErsatz ersatz({[&](const QString &, SicherungWerte &w) {
                                              gezeigt.push_back(w);
                                              if (gezeigt.size() > 1)
                                                  return false;
                                              w.intAnzahlPole = 3;
                                              w.sngPLE = 3;
                                              w.dblNennstrom = 32;
                                              return true;
                                          },
                                          {}, {}, {}});
    auto &q1 = dynamic_cast<clsSicherung &>(el(ls1));
    const SicherungWerte vorher = q1.Werte();
    Fenster &f = Oeffnen();
    // Three-pole, 3 PLE: x 100..154 over Q2 (118..136).
    Bearbeiten(105, 100);
    ASSERT_EQ(f.lngAktID(), ls1);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[1].intAnzahlPole, 3);
    EXPECT_EQ(gezeigt[1].sngPLE, 3.0f);
    EXPECT_EQ(gezeigt[1].dblNennstrom, 32.0);
    EXPECT_EQ(meldungen.Texte(), QStringList{kVerschieben + QStringLiteral("Überlappung mit Leitungsschutzschalter Q2")});
    EXPECT_EQ(q1.Werte(), vorher);
    EXPECT_FALSE(editor.Changed());

    // With Q2 at 200 the three poles have room: stored.
    el(ls2).Set_VAPPosition(200, 30);
    gezeigt.clear();
    Bearbeiten(105, 100);
    EXPECT_EQ(gezeigt.size(), 1u);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join('|').toStdString();
    double h = 0, w = 0;
    q1.Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(w, 54.0);
    EXPECT_EQ(q1.Werte().dblNennstrom, 32.0);
    EXPECT_TRUE(editor.Changed());
}

TEST_F(AendernTest, TheSameDialogFromTheNetworkDiagramStoresAndTheCheckReportsTheStack)
{
    kxpgrid::GeraeteDialogeErsatz ersatz({[&](const QString &, SicherungWerte &w) {
                                              w.intAnzahlPole = 3;
                                              w.sngPLE = 3;
                                              return true;
                                          },
                                          {}, {}, {}});
    // The network diagram asks no check.
    ASSERT_TRUE(kxpgrid::SchutzgeraetBearbeiten(el(ls1)));
    double h = 0, w = 0;
    el(ls1).Get_VAPHoeheBreite(h, w);
    EXPECT_EQ(w, 54.0);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
    QStringList ueber;
    const int n = plan().CheckEintrag.Verbinde([&](qint32 id, clsNetzElement *, clsVAPObjekt *, short typ, const QString &,
                                     const QString &, const QString &, const QString &text) {
        if (typ == 4 && id == ls1)
            ueber << text;
    });
    ASSERT_TRUE(plan().VAP_Init());
    bool aussen = false;
    EXPECT_TRUE(plan().VAP_Check(aussen));
    plan().CheckEintrag.Trenne(n);
    EXPECT_TRUE(ueber.contains(QStringLiteral("Überlappung mit Leitungsschutzschalter Q2"))) << ueber.join('|').toStdString();
}
