// The branch editor: opening, row editing, write-back, propagation, cancel, device dialogs, layout.
#include "Tastenkuerzel.h"
#include "ZweigFixture.h"

#include "clsLeitung.h"
#include "clsSicherung.h"
#include "clsZweig.h"
#include "fpNumFeld.h"
#include "testsupport.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

using namespace zweigtest;

namespace {

const QString kVoll = QStringLiteral("Einfügen nicht möglich! Maximale Anzahl erreicht.");
const QString kEntfernen = QStringLiteral("Entfernen Sie bitte zuerst ein Element.");
const QString kZweiLeitungen = QStringLiteral("Es darf nur eine Leitung je Netzzweig angeschlossen werden!");
const QString kFrage = QStringLiteral("Soll die Änderung der Verschaltung\r\nauch  für die nachfolgenden Elemente "
                                      "übernommen werden?");

bool Sichtbar(const QWidget *w) { return !w->isHidden(); }

} // namespace

// A new branch: one cable slot; a meter dragged onto slot 1 grows the row and pushes the cable to
// slot 2; a fuse dropped on the cable goes in front of it; OK builds branch, devices and end board.
TEST_F(ZweigEditorTest, NeuerZweigMitZaehlerUndSicherungWirdAngelegt)
{
    const qint32 vorherNextID = netz.NextID();
    frmZweig &f = Oeffne(2, 1);
    ASSERT_EQ(Reihe(f), (std::vector<short>{K::Leitung}));
    EXPECT_GE(f.SlotID(1), vorherNextID);
    EXPECT_TRUE(f.txtBez()->text().isEmpty());
    for (int i = 1; i < frmZweig::kMaxSlots; ++i)
        EXPECT_FALSE(Sichtbar(f.pb(i))) << i;

    Einfuegen(f, K::Zaehler, 1);
    EXPECT_EQ(Reihe(f), (std::vector<short>{K::Zaehler, K::Leitung}));
    EXPECT_EQ(f.fpAnzahl()->Value(), 2);
    EXPECT_FALSE(Sichtbar(f.pbE(0)));
    EXPECT_TRUE(Sichtbar(f.pb(1)));
    EXPECT_EQ(f.pbR()->x(), f.pb(1)->x() + 82);

    Einfuegen(f, K::Sicherung, 2);
    EXPECT_EQ(Reihe(f), (std::vector<short>{K::Zaehler, K::Sicherung, K::Leitung}));
    EXPECT_EQ(f.LeitungSlot(), 3);
    // One protective device per branch: the whole group leaves the palette.
    for (int p = 7; p <= 12; ++p)
        EXPECT_FALSE(Sichtbar(f.pbE(p))) << p;
    EXPECT_TRUE(Sichtbar(f.pbE(1)));
    EXPECT_FALSE(Sichtbar(f.pbE(5)));

    std::vector<qint32> slotIDs{f.SlotID(1), f.SlotID(2), f.SlotID(3)};
    f.txtBez()->setText(QStringLiteral("Zweig Küche"));
    QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(fenster->blnChanged());
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());

    const qint32 z = AmAbgang(2, 1);
    ASSERT_GT(z, 0);
    EXPECT_EQ(El(z)->ClassID(), K::Zweig);
    EXPECT_EQ(El(z)->Name(), QStringLiteral("Zweig Küche"));
    EXPECT_EQ(Geraete(z), slotIDs);
    for (qint32 id : slotIDs)
        EXPECT_EQ(El(id)->ZweigID(), z);
    std::vector<qint32> out, kl;
    ASSERT_TRUE(El(z)->Get_ConnectionsOUT(out, kl));
    ASSERT_GT(out[0], 0);
    EXPECT_EQ(El(out[0])->ClassID(), K::Verteilung);
    EXPECT_EQ(dynamic_cast<clsVerteilung *>(El(out[0]))->AnzahlAbgaenge(), 1);
}

// Row edits by the common routine (W cable, A meter, B switch, C terminal, X general component).
TEST_F(ZweigEditorTest, ZeilenbearbeitungVerschiebtWieErwartet)
{
    const short A = K::Zaehler, B = K::Schalter, C = K::Klemme, X = K::AllgKomponente, W = K::Leitung;
    auto abc = [&](frmZweig &f) { // [A, B, C, W]
        Einfuegen(f, A, 1);
        Einfuegen(f, B, 2);
        Einfuegen(f, C, 3);
    };
    struct Fall {
        const char *name;
        std::function<void(frmZweig &)> schritte;
        std::vector<short> erwartet;
    };
    const std::vector<Fall> faelle = {
        {"[A,_,W] X auf 1",
         [&](frmZweig &f) {
             f.SetzeAnzahl(3);
             Einfuegen(f, A, 1);
             ASSERT_EQ(Reihe(f), (std::vector<short>{A, 0, W}));
             Einfuegen(f, X, 1);
         },
         {X, A, W}},
        {"[A,W] X auf 2",
         [&](frmZweig &f) {
             Einfuegen(f, A, 1);
             Einfuegen(f, X, 2);
         },
         {A, X, W}},
        {"[A,B,C,W] 1 nach 3", [&](frmZweig &f) { abc(f), Verschieben(f, 1, 3); }, {B, C, A, W}},
        {"[A,B,C,W] 3 nach 1", [&](frmZweig &f) { abc(f), Verschieben(f, 3, 1); }, {C, A, B, W}},
        {"[A,_,B,W] auf 3 Plaetze",
         [&](frmZweig &f) {
             Einfuegen(f, A, 1);
             Einfuegen(f, B, 2);
             f.SetzeAnzahl(4);
             Verschieben(f, 2, 3);
             ASSERT_EQ(Reihe(f), (std::vector<short>{A, 0, B, W}));
             f.SetzeAnzahl(3);
         },
         {A, B, W}},
        {"Anzahl rauf: Luecke vor der Leitung", [&](frmZweig &f) { f.SetzeAnzahl(2); }, {0, W}},
        {"Anzahl mehrere Schritte", [&](frmZweig &f) { f.SetzeAnzahl(4); }, {0, 0, 0, W}},
        {"Leitung laesst sich nicht verschieben",
         [&](frmZweig &f) {
             Einfuegen(f, A, 1);
             Verschieben(f, 2, 1);
         },
         {A, W}},
        {"nichts auf die Leitung verschieben",
         [&](frmZweig &f) {
             Einfuegen(f, A, 1);
             Verschieben(f, 1, 2);
         },
         {A, W}},
        {"auf sich selbst", [&](frmZweig &f) { abc(f), Verschieben(f, 2, 2); }, {A, B, C, W}},
        {"zurueck auf die Palette",
         [&](frmZweig &f) {
             abc(f);
             Fallen(f.fraElemente(), QStringLiteral("pb 1"));
         },
         {A, C, W}},
        {"auf eine Beschriftung",
         [&](frmZweig &f) {
             abc(f);
             Fallen(f.lblTitel().front(), QStringLiteral("pb 0"));
         },
         {B, C, W}},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        frmZweig &f = Oeffne(2, 1);
        fall.schritte(f);
        EXPECT_EQ(Reihe(f), fall.erwartet);
        EXPECT_EQ(f.fpAnzahl()->Value(), f.Anzahl());
        for (int i = 0; i < frmZweig::kMaxSlots; ++i)
            EXPECT_EQ(Sichtbar(f.pb(i)), i < f.Anzahl()) << i;
        // Every occupied slot holds its own copy under its own ID.
        for (int k = 1; k <= f.Anzahl(); ++k)
            EXPECT_EQ(f.SlotID(k), f.SlotElement(k) ? f.SlotElement(k)->ID() : -1);
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        meldungen.Anfragen.clear();
    }
}

// Limits of the row: a full row refuses a drop, a full row refuses a smaller count (once).
TEST_F(ZweigEditorTest, GrenzenDerZeile)
{
    frmZweig &f = Oeffne(2, 1);
    for (short k : {K::Zaehler, K::Schalter, K::Klemme, K::AllgKomponente, K::Fehlerstromschutzschalter})
        Einfuegen(f, k, f.Anzahl());
    const std::vector<short> voll{K::Zaehler, K::Schalter, K::Klemme, K::AllgKomponente,
                                  K::Fehlerstromschutzschalter, K::Leitung};
    ASSERT_EQ(Reihe(f), voll);
    // The residual-current device keeps the combined breaker out of the palette.
    EXPECT_FALSE(Sichtbar(f.pbE(12)));
    EXPECT_TRUE(Sichtbar(f.pbE(8)));

    Einfuegen(f, K::Sicherung, 1);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, kVoll);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Zweig [Element einfügen]"));
    EXPECT_EQ(Reihe(f), voll);

    meldungen.Anfragen.clear();
    f.SetzeAnzahl(5);
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, kEntfernen);
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Zweig [Anzahl]"));
    EXPECT_EQ(f.fpAnzahl()->Value(), 6);
    EXPECT_EQ(Reihe(f), voll);
}

// Removing a device from the palette's view asks; No keeps it. A combined breaker hides the
// residual-current device.
TEST_F(ZweigEditorTest, ErsetzenFragtUndPaletteFolgtDemInhalt)
{
    frmZweig &f = Oeffne(2, 1);
    Einfuegen(f, K::KombinierterFILS, 1);
    EXPECT_FALSE(Sichtbar(f.pbE(1)));
    meldungen.Antworte(kxp::MsgAntwort::Nein);
    EXPECT_FALSE(f.ElementErzeugen(K::Zaehler, 1));
    ASSERT_EQ(meldungen.Anfragen.size(), 1);
    EXPECT_EQ(meldungen.Anfragen[0].Text, QStringLiteral("Kombinierter FI-LS-Schalter löschen?"));
    EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Netzzweig bearbeiten"));
    EXPECT_EQ(Reihe(f), (std::vector<short>{K::KombinierterFILS, K::Leitung}));
    // Dragged back: the group and the residual-current device return.
    Fallen(f.pbE(3), QStringLiteral("pb 0"));
    EXPECT_EQ(Reihe(f), (std::vector<short>{K::Leitung}));
    for (int p : {1, 7, 8, 9, 10, 11, 12})
        EXPECT_TRUE(Sichtbar(f.pbE(p))) << p;
}

// Opening an existing branch: copies with new IDs in list order, gaps kept, one-entry branches one
// slot, default names taken over; two cables block OK.
TEST_F(ZweigEditorTest, OeffnenMachtArbeitskopien)
{
    beispiel::Bauer b(netz);
    const qint32 uv = b.Unterverteilung(2, {K::Sicherung, 0, K::Zaehler, K::Leitung}, QStringLiteral("UV"));
    const qint32 z = AmAbgang(2, 1);
    ASSERT_GT(uv, 0);
    const std::vector<qint32> quellen = Geraete(z);
    El(quellen[3])->Name(QString());
    frmZweig &f = Oeffne(2, 1);
    EXPECT_EQ(Reihe(f), (std::vector<short>{K::Sicherung, 0, K::Zaehler, K::Leitung}));
    EXPECT_EQ(f.txtBez()->text(), El(z)->Name());
    for (int k : {1, 3, 4}) {
        EXPECT_NE(f.SlotID(k), quellen[k - 1]);
        EXPECT_EQ(El(f.SlotID(k)), nullptr); // not registered before OK
    }
    EXPECT_EQ(f.SlotElement(4)->Name(), QStringLiteral("Leitung"));

    b.Zweig(2, {K::Leitung});
    frmZweig &g = Oeffne(2, 2);
    EXPECT_EQ(g.Anzahl(), 1);
    EXPECT_FALSE(Sichtbar(g.pb(1)));

    b.Zweig(2, {K::Leitung, K::Leitung});
    meldungen.Anfragen.clear();
    frmZweig &h = Oeffne(2, 3);
    EXPECT_TRUE(meldungen.Texte().contains(kZweiLeitungen));
    EXPECT_FALSE(h.cmdOk()->isEnabled());
}

// OK on an existing branch re-registers every device under its copy's ID; Cancel leaves the
// network exactly as it was.
TEST_F(ZweigEditorTest, UebernehmenUndAbbrechenEinesBestehendenZweiges)
{
    beispiel::Bauer b(netz);
    b.Unterverteilung(2, {K::Sicherung, 0, K::Leitung}, QStringLiteral("UV"));
    const qint32 z = AmAbgang(2, 1);
    const std::vector<qint32> alt = Geraete(z);
    const qint32 anzahl = netz.colObjects.Count();

    frmZweig &f = Oeffne(2, 1);
    Einfuegen(f, K::Zaehler, 2);
    QTest::mouseClick(f.cmdCancel(), Qt::LeftButton);
    EXPECT_FALSE(fenster->blnChanged());
    EXPECT_EQ(Geraete(z), alt);
    EXPECT_EQ(netz.colObjects.Count(), anzahl);
    for (qint32 id : alt)
        if (id > 0)
            EXPECT_NE(El(id), nullptr);

    frmZweig &g = Oeffne(2, 1);
    const std::vector<qint32> neu{g.SlotID(1), -1, g.SlotID(3)};
    QTest::mouseClick(g.cmdOk(), Qt::LeftButton);
    EXPECT_TRUE(fenster->blnChanged());
    EXPECT_EQ(Geraete(z), neu);
    EXPECT_EQ(El(alt[0]), nullptr);
    EXPECT_EQ(El(alt[2]), nullptr);
    EXPECT_EQ(netz.colObjects.Count(), anzahl);
    EXPECT_TRUE(meldungen.Anfragen.isEmpty());
}

// A phase change of an existing branch carried downstream: asked only for a change of the same
// number of phases with something to change; only matching branches and loads follow.
TEST_F(ZweigEditorTest, VerschaltungWirdWeitergetragen)
{
    struct Fall {
        const char *name;
        bool l1, l2, l3;
        short pen;
        kxp::MsgAntwort antwort;
        bool gefragt;
        bool folgt;
    };
    const Fall faelle[] = {
        {"L1 nach L2, Ja", false, true, false, 0, kxp::MsgAntwort::Ja, true, true},
        {"L1 nach L2, Nein", false, true, false, 0, kxp::MsgAntwort::Nein, true, false},
        {"L1 nach L1 L2 L3", true, true, true, 0, kxp::MsgAntwort::Ja, false, false},
        {"nur PEN", true, false, false, 2, kxp::MsgAntwort::Ja, false, false},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.name);
        netz.DeleteAll();
        netz.Create();
        beispiel::Bauer b(netz);
        const qint32 uv = b.Unterverteilung(2, {K::Sicherung, K::Leitung}, QStringLiteral("UV"));
        const qint32 z = AmAbgang(2, 1);
        const qint32 uu = b.Unterverteilung(uv, {K::Leitung}, QStringLiteral("UU")); // follows (L1)
        const qint32 z2 = AmAbgang(uv, 1);
        const qint32 last = b.Last(uv, QStringLiteral("L3-Last"));                  // stays (L3)
        const qint32 z3 = b.Zweig(uu, {K::Leitung}, QStringLiteral("anders"));      // behind, L1
        const qint32 z4 = b.Zweig(uv, {K::Leitung}, QStringLiteral("L2L3"));        // other phases
        const qint32 l4 = b.Last(uu, QStringLiteral("hinter anders"));
        Phasen(z, true, false, false);
        Phasen(z2, true, false, false);
        Phasen(last, false, false, true);
        Phasen(z3, true, false, false);
        Phasen(z4, false, true, true);
        Phasen(l4, true, false, false, 1);
        meldungen.Anfragen.clear();
        meldungen.Antworte(fall.antwort);

        frmZweig &f = Oeffne(2, 1);
        f.Anschluss()->InitVerschaltung(fall.pen, fall.l1, fall.l2, fall.l3);
        QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        ASSERT_TRUE(fenster->blnChanged());
        EXPECT_EQ(PhasenVon(z), (LeiterFlags{false, fall.l1, fall.l2, fall.l3}));
        EXPECT_EQ(meldungen.Texte().contains(kFrage), fall.gefragt);
        if (fall.gefragt) {
            EXPECT_EQ(meldungen.Anfragen[0].Titel, QStringLiteral("Verschaltung ändern"));
            EXPECT_EQ(f.RecursionVerschaltung(El(uv), 0, true), fall.folgt ? 0 : 3);
        }
        const LeiterFlags l1{false, true, false, false}, l2{false, false, true, false};
        for (qint32 id : {z2, z3, l4})
            EXPECT_EQ(PhasenVon(id), fall.folgt ? l2 : l1) << id;
        EXPECT_EQ(PhasenVon(last), (LeiterFlags{false, false, false, true}));
        EXPECT_EQ(PhasenVon(z4), (LeiterFlags{false, false, true, true}));
        short pen = -1;
        LeiterFlags l{};
        El(l4)->Get_Verschaltung(pen, l, 1);
        EXPECT_EQ(pen, 1); // the PEN kind is never carried on
        fenster.reset();
    }
}

// A failed OK on a new branch takes out what it registered; the window stays open.
TEST_F(ZweigEditorTest, GescheiterterNeuerZweigLaesstDasNetzWieEsWar)
{
    const qint32 anzahl = netz.colObjects.Count();
    frmZweig &f = Oeffne(2, 5); // the board has no output 5: the branch cannot be connected
    f.GetDaten();
    EXPECT_TRUE(meldungen.Texte().contains(
        QStringLiteral("Fehler: Das Zweigobjekt konnte nicht an die Verteilung angeschlossen werden!")));
    EXPECT_FALSE(f.blnChanged());
    EXPECT_EQ(netz.colObjects.Count(), anzahl);
    // A second OK still treats the branch as new and fails the same way, leaving nothing behind.
    f.GetDaten();
    EXPECT_EQ(netz.colObjects.Count(), anzahl);
}

// A failure inside the editor goes to the error partner under the editor's module.
TEST_F(ZweigEditorTest, FehlerGehenAnDenFehlerpartner)
{
    fenster = kxpgrid::ErzeugeFenster<IfrmZweig>(nullptr);
    fenster->Init(&netz, El(1), 1); // the feed-in is no board
    ASSERT_FALSE(err.Aufrufe.isEmpty());
    EXPECT_EQ(err.Aufrufe.back(), std::make_pair(QStringLiteral("frmZweig"), QStringLiteral("Init")));
}

// Double clicks open the device dialogs; values come back only on True.
TEST_F(ZweigEditorTest, GeraetedialogeSchreibenNurNachBestaetigung)
{
    std::vector<short> betriebsarten;
    bool bestaetigen = false;
    kxpgrid::SicherungWerte gesehen;
    kxpgrid::ZweigGeraeteDialoge fakes;
    fakes.FormularKabelparamauswahl = [&](kxpgrid::KabelWerte &k, short art, bool nurRechnen) {
        EXPECT_FALSE(nurRechnen);
        betriebsarten.push_back(art);
        k.strBauartID = QStringLiteral("NYM");
        k.dblL = 25;
        k.dblR = 0.5;
        return bestaetigen;
    };
    fakes.FormularSicherung = [&](const QString &, kxpgrid::SicherungWerte &w) {
        gesehen = w;
        w.dblNennstrom = 63;
        w.dblNennstrom2 = 50;
        w.dblNennstrom2_X = 40;
        w.strBMK = QStringLiteral("-F9");
        return bestaetigen;
    };
    fakes.FormularMotorSchutz = [](kxpgrid::MotorschutzWerte &) { return false; };
    fakes.FormularLeistungsschalter = [](kxpgrid::LeistungsschalterWerte &) { return false; };
    kxpgrid::GeraeteDialogeErsatz ersatz(fakes);

    frmZweig &f = Oeffne(2, 1);
    f.SetzeAnzahl(2);
    Einfuegen(f, K::Sicherung, 1);
    auto *s = dynamic_cast<clsSicherung *>(f.SlotElement(1));
    auto *l = dynamic_cast<clsLeitung *>(f.SlotElement(2));
    ASSERT_TRUE(s && l);
    s->Nennstrom2_X(7);
    const double laenge = l->Get_Laenge(), nennstrom = s->Nennstrom();

    f.Anschluss()->InitVerschaltung(0, true, false, false);
    QTest::mouseDClick(f.pb(1), Qt::LeftButton); // cancelled
    EXPECT_EQ(l->Get_Laenge(), laenge);
    f.SlotDoppelklick(0);
    EXPECT_EQ(s->Nennstrom(), nennstrom);
    EXPECT_EQ(gesehen.dblNennstrom2_X, 7);

    bestaetigen = true;
    f.Anschluss()->InitVerschaltung(0, true, true, true);
    f.SlotDoppelklick(1);
    EXPECT_EQ(l->Get_Laenge(), 25);
    EXPECT_EQ(f.Kabel().strBauartID, QStringLiteral("NYM"));
    f.SlotDoppelklick(0);
    EXPECT_EQ(s->Nennstrom(), 63);
    EXPECT_EQ(s->Nennstrom2(), 50);
    EXPECT_EQ(s->Nennstrom2_X(), 40);
    EXPECT_EQ(s->BMK(), QStringLiteral("-F9"));
    EXPECT_EQ(betriebsarten, (std::vector<short>{2, 3}));

    // An empty slot opens the cable's dialog.
    f.SetzeAnzahl(3);
    f.SlotDoppelklick(1);
    EXPECT_EQ(betriebsarten.size(), 3u);

    // Without a cable an empty slot opens nothing: no other element is taken for a cable.
    beispiel::Bauer b(netz);
    b.Zweig(2, {K::Zaehler, 0});
    frmZweig &g = Oeffne(2, 1);
    ASSERT_EQ(Reihe(g), (std::vector<short>{K::Zaehler, 0}));
    g.SlotDoppelklick(1);
    EXPECT_EQ(betriebsarten.size(), 3u);
}

// Palette layout by plan type; pictures of both editors.
TEST_F(ZweigEditorTest, PaletteNachAnlagentyp)
{
    for (bool gewerbe : {true, false}) {
        SCOPED_TRACE(gewerbe);
        kxpgrid::SetzeGewerbebau(gewerbe);
        frmZweig &f = Oeffne(2, 1);
        EXPECT_EQ(f.size(), QSize(800, 640));
        EXPECT_EQ(f.windowTitle(), QStringLiteral("Netzzweig"));
        EXPECT_EQ(f.fraElemente()->width(), gewerbe ? 770 : 660);
        const int spalten[] = {20, 130, 240, 350, 460, 570, 680};
        for (int p = 0; p < frmZweig::kPalette; ++p) {
            EXPECT_EQ(f.pbE(p)->x(), spalten[p % 7]) << p;
            const bool erwartet = p != 5 && (gewerbe || (p != 6 && p != 13));
            EXPECT_EQ(Sichtbar(f.pbE(p)), erwartet) << p;
            EXPECT_EQ(f.PaletteElement(p) != nullptr, f.PaletteClassID(p) > 0) << p;
        }
        QStringList titel;
        for (const QLabel *l : f.lblTitel())
            titel << l->text();
        EXPECT_EQ(titel.contains(QStringLiteral("Motorschutz-")), gewerbe);
        EXPECT_EQ(titel.count(QStringLiteral("schalter")), gewerbe ? 5 : 3);
        EXPECT_TRUE(titel.contains(QStringLiteral("Hauptleitungsschutz-")));
        Einfuegen(f, K::Zaehler, 1);
        f.grab().save(KXP_AUSGABE(gewerbe ? QStringLiteral("frmZweig_gewerbe.png")
                                          : QStringLiteral("frmZweig_wohnbau.png")));
    }
}

// The count acts when its typing ends, never on a half-typed number: "4,5" does not make the row
// four long while it is typed, and is refused with the field's message when the typing ends, the
// row keeping its count; a count beyond six is refused by name; a whole number takes effect.
TEST_F(ZweigEditorTest, AnzahlWirktErstAmEndeDerEingabe)
{
    struct Fall {
        const char *getippt;
        Qt::Key ende;
        int anzahl; // the row's count afterwards
        const char *meldung;
    };
    const Fall faelle[] = {
        {"4,5", Qt::Key_Tab, 2, "Das Feld nimmt nur eine ganze Zahl"},
        {"2,5", Qt::Key_Return, 2, "Das Feld nimmt nur eine ganze Zahl"},
        {"9", Qt::Key_Tab, 2, "Der Wert für 'Anzahl' muss zwischen 1 und 6 liegen!"},
        {"4", Qt::Key_Tab, 4, nullptr},
        {"3", Qt::Key_Return, 3, nullptr},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.getippt);
        frmZweig &f = Oeffne(2, 1);
        Einfuegen(f, K::Zaehler, 1);
        ASSERT_EQ(f.Anzahl(), 2);
        const std::vector<short> vorher = Reihe(f);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpAnzahl()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        meldungen.Anfragen.clear();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        EXPECT_EQ(f.Anzahl(), 2) << "nothing happens while the number is typed";
        EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        QTest::keyClick(feld, c.ende);
        EXPECT_EQ(f.Anzahl(), c.anzahl);
        EXPECT_EQ(f.fpAnzahl()->Value(), c.anzahl);
        EXPECT_EQ(f.fpAnzahl()->Text(), QString::number(c.anzahl));
        if (c.meldung) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QString::fromUtf8(c.meldung)))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_EQ(Reihe(f), vorher);
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
        }
        for (int i = 0; i < frmZweig::kMaxSlots; ++i)
            EXPECT_EQ(Sichtbar(f.pb(i)), i < c.anzahl) << i;
        f.hide();
    }
}

// A count refused by the editor stops what ended its typing: "9" and a click on "Übernehmen" or
// Alt+Ü give the range message and the editor stays open with the row as it was. "3" with Alt+Ü is
// taken and the branch is built with three slots.
TEST_F(ZweigEditorTest, AbgewieseneAnzahlLaesstDenEditorOffen)
{
    enum class Weg { Klick, AltUe };
    struct Fall {
        const char *getippt;
        Weg weg;
        bool offen;
        int anzahl;
    };
    const Fall faelle[] = {
        {"9", Weg::Klick, true, 2},
        {"9", Weg::AltUe, true, 2},
        {"3", Weg::AltUe, false, 3},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(std::string(c.getippt) + (c.weg == Weg::Klick ? " click" : " Alt+Ü"));
        frmZweig &f = Oeffne(2, 1);
        Einfuegen(f, K::Zaehler, 1);
        ASSERT_EQ(f.Anzahl(), 2);
        const std::vector<short> vorher = Reihe(f);
        f.show();
        QApplication::setActiveWindow(&f);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&f));
        QLineEdit *feld = f.fpAnzahl()->Eingabe();
        feld->setFocus();
        feld->selectAll();
        QTest::keyClicks(feld, QString::fromUtf8(c.getippt));
        meldungen.Anfragen.clear();
        if (c.weg == Weg::Klick)
            QTest::mouseClick(f.cmdOk(), Qt::LeftButton);
        else
            kxptest::AltTaste(feld, Qt::Key_Udiaeresis, f.cmdOk());
        EXPECT_EQ(f.isVisible(), c.offen);
        EXPECT_EQ(f.Anzahl(), c.anzahl);
        if (c.offen) {
            ASSERT_EQ(meldungen.Anfragen.size(), 1) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            EXPECT_TRUE(meldungen.Anfragen[0].Text.contains(QStringLiteral("Der Wert für 'Anzahl' muss zwischen 1 und 6 liegen!")))
                << meldungen.Anfragen[0].Text.toStdString();
            EXPECT_EQ(Reihe(f), vorher);
            EXPECT_EQ(f.fpAnzahl()->Text(), QStringLiteral("2"));
            EXPECT_EQ(QApplication::focusWidget(), feld);
            f.hide();
        } else {
            EXPECT_TRUE(meldungen.Anfragen.isEmpty()) << meldungen.Texte().join(QLatin1Char('|')).toStdString();
            const qint32 zweig = AmAbgang(2, 1);
            ASSERT_GT(zweig, 0);
            EXPECT_EQ(Geraete(zweig).size(), 3u);
        }
    }
}
