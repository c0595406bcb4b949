// Editor control: clicks, selection frame, context-menu entries, the import flag, pointer moves
// and print-area corners.
#include "EditorFixture.h"
#include "clsLeitung.h"
#include "clsVerbraucher.h"
#include "clsVerteilerplan.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "../model/TestElemente.h"

using namespace edtest;

namespace {
// Feed-in 1, board 2 with: a branch (fuse, cable of `laenge` m) to a sub-board, and a load.
struct Netz {
    qint32 zweig, sicherung, kabel, uv, last;
};
Netz Aufbau(clsNetz &n, double laenge = 0)
{
    n.Create();
    beispiel::Bauer b(n);
    const qint32 uv = b.Unterverteilung(2, {KlassenID::Sicherung, KlassenID::Leitung}, QStringLiteral("UV"));
    Netz e{};
    e.uv = uv;
    clsNetzElement *v = n.GetObjectByID(2, false);
    std::vector<qint32> out, kl;
    v->Get_ConnectionsOUT(out, kl);
    e.zweig = out[0];
    std::vector<qint32> geraete;
    n.GetObjectByID(e.zweig, false)->Get_ZweigObjects(geraete);
    e.sicherung = geraete[0];
    e.kabel = geraete[1];
    auto *k = dynamic_cast<clsLeitung *>(n.GetObjectByID(e.kabel, false));
    QString bauart;
    double q = 0, l = 0;
    qint32 anzahl = 1;
    k->Get_Leitungtyp(bauart, q, l, anzahl);
    k->Set_Leitungtyp(bauart, q, laenge, anzahl);
    e.last = b.Last(2, QStringLiteral("Licht"));
    return e;
}
} // namespace

TEST_F(EditorTest, KlickAufSicherungWaehltZweigMitRahmenUmDieSicherung)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    Klick(Mitte(e.zweig, 1));
    EXPECT_EQ(ctl->lngSelID, e.zweig);
    EXPECT_EQ(ctl->intSelClassID, KlassenID::Zweig);
    EXPECT_EQ(ctl->lngSelZusatz, 1);
    float x = 0, y = 0;
    qint32 pos = 1;
    N().GetObjectByID(e.sicherung, false)->Get_Position(x, y, pos);
    const qint32 c = N().RectL();
    EXPECT_EQ(ctl->pbNetz->shpRect.Rahmen, QRect(int(x) - 3, int(y) - 3, c + 6, c + 6));
    EXPECT_TRUE(ctl->pbNetz->shpRect.Sichtbar);
    EXPECT_EQ(host.heliox, (std::vector<bool>{false}));
    Bild(QStringLiteral("editor_auswahl_sicherung.png"));

    // The cable at position 2 of the same branch.
    Klick(Mitte(e.zweig, 2));
    EXPECT_EQ(ctl->lngSelID, e.zweig);
    EXPECT_EQ(ctl->lngSelZusatz, 2);
    EXPECT_EQ(ctl->pbNetz->shpRect.Rahmen.topLeft(), Mitte(e.zweig, 2) - QPoint(c / 2 + 3, c / 2 + 3));
}

TEST_F(EditorTest, KlickAufLeereFlaecheBehaeltAuswahlUndMeldetImportErneut)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    ctl->SelectObject(2, 2); // the board at its output 2, which feeds the load
    const QRect rahmen = ctl->pbNetz->shpRect.Rahmen;
    host.heliox.clear();
    Klick(QPoint(ctl->pbNetz->width() - 5, ctl->pbNetz->height() - 5));
    EXPECT_EQ(ctl->lngSelID, 2);
    EXPECT_EQ(ctl->pbNetz->shpRect.Rahmen, rahmen);
    EXPECT_EQ(host.heliox, (std::vector<bool>{false}));
    EXPECT_EQ(ctl->lngSelZusatz, 2);
    (void)e.last;
}

TEST_F(EditorTest, ImportNurAnFreiemAbgangEinerVerteilung)
{
    const Netz e = Aufbau(N());
    auto *hv = dynamic_cast<clsVerteilung *>(N().GetObjectByID(2, false));
    hv->AddAbgang_Ende();
    const qint32 frei = hv->AnzahlAbgaenge();
    struct Fall {
        qint32 id, zusatz;
        bool wert;
    };
    for (const Fall f : {Fall{2, frei, true}, Fall{2, 1, false}, Fall{2, frei + 5, true}, Fall{e.last, 1, false},
                         Fall{e.zweig, 1, false}, Fall{1, 1, false}}) {
        host.heliox.clear();
        ctl->SelectObject(f.id, f.zusatz);
        EXPECT_EQ(host.heliox, (std::vector<bool>{f.wert})) << f.id << "/" << f.zusatz;
    }
}

TEST_F(EditorTest, AuswahlMitMinusEinsVerbirgtNurDenRahmen)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    ctl->SelectObject(e.last, 1);
    EXPECT_TRUE(ctl->pbNetz->shpRect.Sichtbar);
    ctl->SelectObject(-1, 4);
    EXPECT_FALSE(ctl->pbNetz->shpRect.Sichtbar);
    qint32 id = 0, zusatz = 0;
    ctl->GetSelectObject(id, zusatz);
    EXPECT_EQ(id, e.last);
    EXPECT_EQ(zusatz, 1);
}

TEST_F(EditorTest, SelectObjectBlaettertNie)
{
    beispiel::GrossesNetz(N(), 200);
    ctl->NetzZeichnen();
    ASSERT_TRUE(ctl->VScroll->isVisibleTo(ctl.get()));
    const qint32 letzte = N().NextID() - 1;
    ctl->SelectObject(letzte, 1);
    EXPECT_EQ(ctl->VScroll->value(), 0);
    EXPECT_EQ(ctl->HScroll->value(), 0);
    EXPECT_EQ(ctl->lngSelID, letzte);
}

TEST_F(EditorTest, RechtsklickJeZustand)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    // State 0: select, then the element context menu.
    Klick(Mitte(e.last), Qt::RightButton);
    EXPECT_EQ(ctl->lngSelID, e.last);
    EXPECT_EQ(ctl->kontextMenue, 1);

    // State 5: the print-area menu, the selection stays.
    ctl->intModus = MODUS_DRUCK;
    Klick(Mitte(e.uv), Qt::RightButton);
    EXPECT_EQ(ctl->druckMenue, 1);
    EXPECT_EQ(ctl->lngSelID, e.last);
    EXPECT_EQ(ctl->kontextMenue, 1);

    // State 6: select; the board-plan menu for loads, boards and branches only.
    ctl->intModus = MODUS_VERTEILERPLAN;
    host.heliox.clear();
    struct Fall {
        qint32 id;
        qint32 zusatz;
        bool menue;
    };
    for (const Fall f : {Fall{e.last, 1, true}, Fall{2, 1, true}, Fall{e.zweig, 1, true}, Fall{1, 1, false}}) {
        const int vorher = ctl->vpMenue;
        Klick(Mitte(f.id, f.zusatz), Qt::RightButton);
        EXPECT_EQ(ctl->lngSelID, f.id);
        EXPECT_EQ(ctl->vpMenue - vorher, f.menue ? 1 : 0) << f.id;
    }
    EXPECT_TRUE(host.heliox.empty());
}

TEST_F(EditorTest, DoppelklickAufZweigRuftBearbeitenAuf)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    Klick(Mitte(e.zweig, 2)); // the press of the first click selects
    QTest::mouseDClick(ctl->pbNetz, Qt::LeftButton, {}, Mitte(e.zweig, 2));
    EXPECT_EQ(ctl->zweigBefehle, (std::vector<qint32>{1}));
    EXPECT_EQ(ctl->lngSelZusatz, 2);
}

TEST_F(EditorTest, DoppelklickImPlanzustandOrdnetZuUndWiederAb)
{
    struct Fall {
        const char *name;
        double laenge;
        qint32 pos;
        bool nurKabel;
    };
    for (const Fall f : {Fall{"Kabel 12 m", 12, 2, true}, Fall{"Kabel 0 m", 0, 2, false},
                         Fall{"Sicherung", 12, 1, false}}) {
        SCOPED_TRACE(f.name);
        Aufbauen();
        const Netz e = Aufbau(N(), f.laenge);
        const qint32 plan = N().VP_Add(QStringLiteral("UV"), QStringLiteral("K"), 0);
        N().VP_Select(plan);
        ctl->intModus = MODUS_VERTEILERPLAN;
        ctl->NetzZeichnen();
        Klick(Mitte(e.zweig, f.pos));
        QTest::mouseDClick(ctl->pbNetz, Qt::LeftButton, {}, Mitte(e.zweig, f.pos));
        EXPECT_TRUE(ctl->Changed());
        clsNetzElement *kabel = N().GetObjectByID(e.kabel, false);
        clsNetzElement *zweig = N().GetObjectByID(e.zweig, false);
        clsNetzElement *sicherung = N().GetObjectByID(e.sicherung, false);
        // A cable with a length keeps its own assignment when the branch passes its own on.
        EXPECT_EQ(kabel->VerteilerplanID() == plan, f.nurKabel || f.laenge == 0);
        EXPECT_EQ(zweig->VerteilerplanID() == plan, !f.nurKabel);
        EXPECT_EQ(sicherung->VerteilerplanID() == plan, !f.nurKabel);
        QTest::mouseDClick(ctl->pbNetz, Qt::LeftButton, {}, Mitte(e.zweig, f.pos));
        EXPECT_EQ((f.nurKabel ? kabel : zweig)->VerteilerplanID(), -1);
    }
}

TEST_F(EditorTest, DoppelklickImPlanzustandAufPlanlosenVerbraucherAendertNichts)
{
    const Netz e = Aufbau(N());
    N().VP_Select(N().VP_Add(QStringLiteral("UV"), QStringLiteral("K"), 0));
    dynamic_cast<clsVerbraucher *>(N().GetObjectByID(e.last, false))->Set_Verteilerplan(false);
    const qint32 vorher = N().GetObjectByID(e.last, false)->VerteilerplanID();
    ctl->intModus = MODUS_VERTEILERPLAN;
    ctl->NetzZeichnen();
    Klick(Mitte(e.last));
    QTest::mouseDClick(ctl->pbNetz, Qt::LeftButton, {}, Mitte(e.last));
    EXPECT_EQ(ctl->lngSelID, e.last);
    EXPECT_FALSE(ctl->Changed());
    EXPECT_EQ(N().GetObjectByID(e.last, false)->VerteilerplanID(), vorher);
}

TEST_F(EditorTest, ZeigerbewegungWirdUnterZehnMillisekundenUebergangen)
{
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    quint32 jetzt = 1000;
    ctl->m_uhr = [&jetzt] { return jetzt; };
    ctl->picToolTip->show();
    struct Schritt {
        quint32 zeit;
        qint32 id; // element under the pointer
        qint32 erwartet;
    };
    const Schritt schritte[] = {
        {1000, e.last, KlassenID::Verbraucher},
        {1009, e.zweig, KlassenID::Verbraucher}, // 9 ms later: ignored
        {1019, e.zweig, KlassenID::Sicherung},   // 10 ms after the ignored one: handled
        {1025, e.last, KlassenID::Sicherung},
    };
    for (const Schritt &s : schritte) {
        SCOPED_TRACE(s.zeit);
        jetzt = s.zeit;
        QMouseEvent ev(QEvent::MouseMove, QPointF(Mitte(s.id)), QPointF(ctl->pbNetz->mapToGlobal(Mitte(s.id))),
                       Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(ctl->pbNetz, &ev);
        EXPECT_EQ(ctl->udtHover.intHoverClassID, s.erwartet) << s.zeit;
    }
    // Hover record: the element under the pointer, the position of the selection.
    EXPECT_EQ(ctl->udtHover.lngHoverID, ctl->lngSelID);
}

TEST_F(EditorTest, ZweiEckklicksSetzenEinenDruckbereich)
{
    beispiel::KleinesNetz(N());
    ctl->NetzZeichnen();
    modDrucken::DruckBereicheAnzeigen(true);
    ctl->intModus = MODUS_DRUCK;
    ctl->StatusAnzeigen();
    const qint32 c = N().RectL();
    Klick(QPoint(c * 2 + 10, c * 1 + 10));
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), 0);
    // Moving the pointer drags the rubber band and shows the hint for the second corner.
    ctl->m_uhr = [] { return quint32(50000); };
    QMouseEvent ev(QEvent::MouseMove, QPointF(c * 5 + 20, c * 4 + 20), QPointF(c * 5 + 20, c * 4 + 20), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(ctl->pbNetz, &ev);
    EXPECT_TRUE(ctl->pbNetz->shpPrintSel.Sichtbar);
    EXPECT_EQ(ctl->pbNetz->shpPrintSel.Rahmen, QRect(2 * c, c, 4 * c, 4 * c));
    EXPECT_EQ(ctl->StatusText2(), QStringLiteral("'Klick linke Maustaste' zum Setzen des 2. Eckpunktes"));
    Bild(QStringLiteral("editor_druckbereich_gummiband.png"));

    Klick(QPoint(c * 5 + 20, c * 4 + 20));
    const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(0);
    EXPECT_EQ(b->intBereichStatus, 2);
    EXPECT_EQ(QRect(QPoint(b->lngX1, b->lngY1), QPoint(b->lngX2, b->lngY2)), QRect(QPoint(2, 1), QPoint(5, 4)));
    EXPECT_EQ(modDrucken::Get_AktiverBereich(), -1);
    EXPECT_FALSE(ctl->pbNetz->shpPrintSel.Sichtbar);
    EXPECT_EQ(ctl->lngSelID, -1); // clicks in this state select nothing
    Bild(QStringLiteral("editor_druckbereich.png"));
}

TEST_F(EditorTest, FehlerEinesHandlersWirdGemeldetUndDasSteuerelementLaeuftWeiter)
{
    testnetz::TErrPtnr err;
    kxpgrid::SetzeErrPtnr(&err);
    const Netz e = Aufbau(N());
    ctl->NetzZeichnen();
    ctl->menueFehler = true;
    Klick(Mitte(e.last), Qt::RightButton);
    kxpgrid::SetzeErrPtnr(nullptr);
    ASSERT_EQ(err.Aufrufe.size(), 1);
    EXPECT_EQ(err.Aufrufe[0], (std::pair<QString, QString>{QStringLiteral("ctlNetz"), QStringLiteral("pbNetz_MouseDown")}));
    EXPECT_EQ(kxp::Err().Description, QStringLiteral("Menü kaputt"));
    // The selection was made before the failure; the next click works as before.
    EXPECT_EQ(ctl->lngSelID, e.last);
    ctl->menueFehler = false;
    Klick(Mitte(2, 1));
    EXPECT_EQ(ctl->lngSelID, 2);
}
