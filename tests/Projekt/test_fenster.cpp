// The archive's four windows driven as a user would: typing, pressing buttons, answering questions.
#include "testsupport.h"
#include "Meldung.h"
#include "archivfixture.h"
#include "clsVTRQProjekt.h"
#include "frmLaden.h"
#include "frmOrganisation.h"
#include "frmSpeichern.h"
#include "modArchiv.h"
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

using namespace archivtest;
using kxp::MsgAntwort;

namespace {

// Type and object name must both match, otherwise a failure is recorded and null returned.
// ADD_FAILURE is used because the ASSERT macros need a function returning void.
template <class T> T *Kind(QWidget *w, const char *name)
{
    T *k = w->findChild<T *>(QString::fromLatin1(name));
    if (!k)
        ADD_FAILURE() << "no control " << name;
    return k;
}

// Looking for QAbstractButton lets the same helper press push buttons and choose radio buttons.
void Klick(QWidget *w, const char *name) { QTest::mouseClick(Kind<QAbstractButton>(w, name), Qt::LeftButton); }

// The keys pass through the control's own input handling, so its length limit acts as it does for
// a user. Nothing is cleared beforehand.
void Tippe(QWidget *w, const char *name, const QString &text) { QTest::keyClicks(Kind<QWidget>(w, name), text); }

// A column without a header item gives an empty string, so the list is as long as the table is
// wide.
QStringList Koepfe(const QTableWidget *t)
{
    QStringList l;
    for (int i = 0; i < t->columnCount(); ++i)
        l << (t->horizontalHeaderItem(i) ? t->horizontalHeaderItem(i)->text() : QString());
    return l;
}

// Hidden columns are included, so an expected row has to name their contents as well.
QStringList Zeile(const QTableWidget *t, int z)
{
    QStringList l;
    for (int i = 0; i < t->columnCount(); ++i)
        l << (t->item(z, i) ? t->item(z, i)->text() : QString());
    return l;
}

void Bild(QWidget *w, const char *name) { EXPECT_TRUE(w->grab().save(KXP_AUSGABE(QString::fromLatin1(name)))); }

// The way a window is left without its confirming button.
enum class Abbruch { Knopf, Esc, StrgC, Schliessfeld };
// The name in knopf matters only for Abbruch::Knopf. Whichever way is taken, the window must be
// hidden afterwards.
void Verlassen(QWidget *w, Abbruch wie, const char *knopf)
{
    switch (wie) {
    case Abbruch::Knopf: Klick(w, knopf); break;
    // Keys go to the control with the focus, as from a real keyboard; one it does not use travels
    // up to the window. Without a focused control the window gets the key itself.
    case Abbruch::Esc: QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_Escape); break;
    case Abbruch::StrgC: QTest::keyClick(w->focusWidget() ? w->focusWidget() : w, Qt::Key_C, Qt::ControlModifier); break;
    case Abbruch::Schliessfeld: w->close(); break;
    }
    EXPECT_FALSE(w->isVisible());
}

} // namespace

// Speichern blocks while its window is open, so the callback is set up first and plays the user
// meanwhile. What it changed is checked afterwards through the reference arguments and the stored
// record.
TEST(Infodialog, NeuerPlanBeimErstenSpeichern)
{
    Projektdatei d;
    kxp::SkriptMeldungen m;
    clsVTRQProjekt archiv;
    QObject k;
    bool gesehen = false;
    kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
        gesehen = true;
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Anlagenplan - Info"));
        EXPECT_TRUE(kxptest::HatGroesse(w, QSize(515, 601)));
        for (QLineEdit *e : w->findChildren<QLineEdit *>())
            EXPECT_TRUE(e->text().isEmpty()) << e->objectName().toStdString();
        EXPECT_TRUE(Kind<QRadioButton>(w, "optVDETyp0")->isChecked());
        EXPECT_TRUE(Kind<QRadioButton>(w, "optAnlagenTyp1")->isChecked()); // the caller's commercial plan
        // The refusal produces the one message that is checked further down; the later click with
        // a designation adds none.
        Klick(w, "cmdOk"); // no designation yet: refused
        EXPECT_TRUE(w->isVisible());
        Tippe(w, "txtBezeichnung", QStringLiteral("Wohnhaus Lindenweg"));
        Tippe(w, "txtKommentar", QStringLiteral("Neubau"));
        Tippe(w, "txtAnwender", QString(60, QLatin1Char('a'))); // typing stops at 50
        Tippe(w, "txtZustand1", QStringLiteral("Entwurf-Fassung-2")); // and at 12 here
        // Both choices are the opposite of what the dialog showed on opening, so the two flags
        // must come back false.
        Klick(w, "optAnlagenTyp0");
        Klick(w, "optVDETyp1");
        Bild(w, "frmSpeichern.png");
        Klick(w, "cmdOk");
    });
    // Both flags start true and the name holds another text, so the results below can only come
    // from the dialog.
    bool vde = true, gewerbe = true;
    QString name = QStringLiteral("vorher");
    const qint32 id = archiv.Speichern(QStringLiteral("VORAVEV"), 0, vde, name, d.cnn, gewerbe);
    // Without a window or a valid id the rest has nothing to look at, hence the fatal checks.
    ASSERT_TRUE(gesehen);
    ASSERT_GT(id, 0);
    EXPECT_EQ(name, QStringLiteral("Wohnhaus Lindenweg"));
    EXPECT_FALSE(gewerbe);
    EXPECT_FALSE(vde);
    ASSERT_EQ(m.Anfragen.size(), 1);
    EXPECT_EQ(m.Anfragen[0].Text, QStringLiteral("Bitte geben Sie eine Anlagenbezeichnung ein!"));
    EXPECT_EQ(m.Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(m.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
    const auto rs = kxp::Recordset::Lies(d.cnn, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"), {id});
    // The pointer is tested before IsEOF is called on it; an existing recordset may still hold no
    // record.
    ASSERT_TRUE(rs && !rs->IsEOF());
    EXPECT_EQ(rs->Feld(QStringLiteral("ModulID")).toString(), QStringLiteral("VORAVEV"));
    EXPECT_EQ(rs->Feld(QStringLiteral("Kommentar")).toString(), QStringLiteral("Neubau"));
    EXPECT_EQ(rs->Feld(QStringLiteral("Anwender")).toString(), QString(50, QLatin1Char('a')));
    EXPECT_EQ(rs->Feld(QStringLiteral("Zustand_1")).toString(), QStringLiteral("Entwurf-Fass"));
    EXPECT_EQ(rs->Feld(QStringLiteral("Gewerbebau")).toInt(), 0);
    EXPECT_EQ(rs->Feld(QStringLiteral("VDE_neu")).toInt(), 0);
    // Geprueft is filled although the test never entered it, while the untouched Norm is stored as
    // NULL and not as an empty text.
    EXPECT_FALSE(rs->Feld(QStringLiteral("Geprueft")).isNull());
    EXPECT_TRUE(rs->Feld(QStringLiteral("Norm")).isNull());
}

// Covers the four ways of leaving together with different start ids. Despite the entries made, no
// record may appear and the result is -1.
TEST(Infodialog, AbbrechenGibtMinusEinsUndLaesstAllesWieEsWar)
{
    struct Fall {
        qint32 id; // 0 and -1 open the dialog at once, an id without record after looking
        Abbruch wie;
    } faelle[] = {{0, Abbruch::Knopf}, {-1, Abbruch::Esc}, {5, Abbruch::StrgC}, {0, Abbruch::Schliessfeld}};
    for (const Fall &f : faelle) {
        Projektdatei d;
        kxp::SkriptMeldungen m;
        clsVTRQProjekt archiv;
        QObject k;
        bool gesehen = false;
        kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
            gesehen = true;
            // Choosing the commercial type must not reach the caller: gewerbe goes in as false and
            // has to come back as false.
            Klick(w, "optAnlagenTyp1"); // toggled, then given up
            Tippe(w, "txtBezeichnung", QStringLiteral("x"));
            Verlassen(w, f.wie, "cmdCancel");
        });
        bool vde = true, gewerbe = false;
        QString name = QStringLiteral("vorher");
        EXPECT_EQ(archiv.Speichern(QStringLiteral("VORAVEV"), f.id, vde, name, d.cnn, gewerbe), -1);
        EXPECT_TRUE(gesehen) << f.id;
        EXPECT_FALSE(gewerbe);
        // Unlike the type, the name is not kept: "vorher" comes back empty after cancelling.
        EXPECT_TRUE(name.isEmpty());
        EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 0);
        // Entries are dropped without a question, even though a designation had been typed.
        EXPECT_TRUE(m.Anfragen.isEmpty());
    }
}

// Init prepares a copy and Init2 an edit of the same stored plan. Both fill the dialog alike, and
// the difference shows only after OK: a second record with a new id, or the same record under its
// old id.
TEST(Infodialog, VorhandenenPlanKopierenOderBearbeiten)
{
    struct Fall {
        const char *name;
        bool bearbeiten;   // Init2 instead of Init
        QVariant vde;      // stored VDE_neu of the plan
        const char *deck;  // cover-sheet dates "created|edited", "" for no row
        // The stored "D2" stays unless an edited plan has a cover sheet whose editing date differs
        // from its creation date. Then that date is shown: 2024-04-05T09:10:00 appears as
        // 05.04.2024, while two equal dates leave "D2".
        const char *datum2; // what the third revision date shows
    } faelle[] = {
        {"Kopie", false, 1, "", "D2"},
        {"Bearbeiten", true, QVariant(), "2024-03-01|2024-03-01", "D2"},
        {"Bearbeiten spaeter", true, 0, "2024-03-01|2024-04-05T09:10:00", "05.04.2024"},
    };
    for (const Fall &c : faelle) {
        Projektdatei d;
        kxp::SkriptMeldungen m;
        Plan p;
        p.Bezeichnung = QStringLiteral("Schule");
        p.VDE_neu = c.vde;
        const qint32 id = PlanAnlegen(d.cnn, p);
        // No WHERE is needed, as the fresh file holds just this one plan.
        Ausfuehren(d.cnn, QStringLiteral("UPDATE Projekt SET Datum_2 = 'D2', Norm = 'DIN'"));
        if (*c.deck) {
            // For "2024-03-01|2024-04-05T09:10:00" t[0] is the creation date and t[1] the editing
            // date.
            const QStringList t = QString::fromLatin1(c.deck).split('|');
            Ausfuehren(d.cnn, QStringLiteral("INSERT INTO Deckblatt (DatumErstellung, DatumBearbeitung) VALUES (?, ?)"),
                       {t[0], t[1]});
        }
        kxparchiv::frmSpeichern f;
        if (c.bearbeiten)
            f.Init2(QStringLiteral("VORAVEV"), id, d.cnn);
        else
            f.Init(QStringLiteral("VORAVEV"), id, d.cnn);
        EXPECT_EQ(Kind<QLineEdit>(&f, "txtBezeichnung")->text(), QStringLiteral("Schule")) << c.name;
        EXPECT_EQ(Kind<QLineEdit>(&f, "txtNorm")->text(), QStringLiteral("DIN"));
        EXPECT_EQ(Kind<QLineEdit>(&f, "txtDatum2")->text(), QString::fromLatin1(c.datum2)) << c.name;
        // A plan whose VDE_neu is NULL is treated like one with 0; only a stored 1 selects the
        // first option.
        const bool neu = c.vde.toInt() == 1 && !c.vde.isNull();
        EXPECT_EQ(Kind<QRadioButton>(&f, "optVDETyp0")->isChecked(), neu) << c.name;
        EXPECT_EQ(f.NeueVDE(), neu);
        QObject k;
        // OK is pressed without any change, so the designation compared below is the one that was
        // loaded.
        kxptest::BeiModalemFenster(&k, [&](QWidget *w) { Klick(w, "cmdOk"); });
        f.exec();
        EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), c.bearbeiten ? 1 : 2) << c.name;
        EXPECT_EQ(f.ProjektID() == id, c.bearbeiten) << c.name;
        // The creation date of the original row survives both ways, also when the edit writes to
        // that very row.
        EXPECT_EQ(Wert(d.cnn, QStringLiteral("SELECT Erstellt FROM Projekt WHERE ProjektID = ?"), {id}).toString(),
                  QStringLiteral("2023-05-04T08:00:00"));
        EXPECT_EQ(f.Projektbezeichnung(), QStringLiteral("Schule"));
    }
}

// The trigger rejects updates of Projekt but not inserts. A row inserted before the rejected
// update would therefore remain unless saving takes it back, and the count of 0 at the end rules
// that out.
TEST(Infodialog, FehlgeschlagenesUebernehmenHinterlaesstKeinenSatz)
{
    Projektdatei d;
    kxp::SkriptMeldungen m;
    Ausfuehren(d.cnn, QStringLiteral("CREATE TRIGGER sperre BEFORE UPDATE ON Projekt "
                                     "BEGIN SELECT RAISE(ABORT, 'Datei gesperrt'); END"));
    clsVTRQProjekt archiv;
    QObject k;
    kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
        Tippe(w, "txtBezeichnung", QStringLiteral("Lager"));
        Klick(w, "cmdOk");
        EXPECT_TRUE(w->isVisible()); // stays open with the entries
        EXPECT_EQ(Kind<QLineEdit>(w, "txtBezeichnung")->text(), QStringLiteral("Lager"));
        // The failed OK leaves the window open, so it has to be cancelled for Speichern to return;
        // the result is then -1, as after any cancelling.
        Klick(w, "cmdCancel");
    });
    bool vde = false, gewerbe = true;
    QString name;
    EXPECT_EQ(archiv.Speichern(QStringLiteral("VORAVEV"), 0, vde, name, d.cnn, gewerbe), -1);
    ASSERT_EQ(m.Anfragen.size(), 1);
    // The text raised by the trigger is passed on to the user inside the warning.
    EXPECT_TRUE(m.Anfragen[0].Text.contains(QStringLiteral("Datei gesperrt")));
    EXPECT_EQ(m.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
    EXPECT_EQ(Anzahl(d.cnn, QStringLiteral("FROM Projekt")), 0);
}

namespace {

// Two plans of the network module, A saved before B, and one of another module.
struct Planauswahl {
    // The ids a and b are valid only in this file, so they are used together with d.cnn.
    Projektdatei d;
    qint32 a = 0, b = 0;
    Planauswahl()
    {
        Plan pa;
        pa.Bezeichnung = QStringLiteral("Altbau");
        pa.Kommentar = QStringLiteral("Bestand");
        pa.ZuletztGespeichert = QStringLiteral("2024-02-01T08:00:00");
        a = PlanAnlegen(d.cnn, pa);
        // Gives A dependent rows, so deleting it has more to remove than the plan record.
        NetzfallAnlegen(d.cnn, a);
        Plan pb;
        pb.Bezeichnung = QStringLiteral("Neubau");
        pb.Anwender = QStringLiteral("Weber");
        pb.Kommentar = QStringLiteral("Haus B");
        // B differs from A in type and norm; the tests recognise by "W" or "G" and by the norm
        // which plan they got.
        pb.Gewerbebau = false;
        pb.VDE_neu = 0;
        // Later than A's date, which puts B in row 0 of the selection list and A in row 1.
        pb.ZuletztGespeichert = QStringLiteral("2024-06-30T17:45:00");
        b = PlanAnlegen(d.cnn, pb);
        Plan andere;
        // Must not show up in the lists of VORAVEV, but it counts in the totals over Projekt: 3
        // records, of which 2 are listed.
        andere.ModulID = QStringLiteral("STRBEL");
        andere.Bezeichnung = QStringLiteral("Belastbarkeit");
        PlanAnlegen(d.cnn, andere);
    }
};

// The texts and flags are start values handed to Laden by reference; comparing them afterwards
// shows what the call changed.
struct Ergebnis {
    qint32 id;
    QString name = QStringLiteral("mein Plan"), kommentar = QStringLiteral("mein Kommentar");
    bool vde = false, gewerbe = true;
};

// Runs the selection window with tun as its user. The callback refers to locals of this function,
// which works because archiv.Laden returns only after the window is closed. Callers pass gewerbe
// so that the start value can differ from the expected one.
Ergebnis Laden(clsVTRQProjekt &archiv, kxp::DbVerbindung &cnn, qint32 aktuell, std::function<void(QWidget *)> tun,
               bool gewerbe = true)
{
    QObject k;
    bool gesehen = false;
    kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
        gesehen = true;
        tun(w);
    });
    Ergebnis e;
    e.gewerbe = gewerbe;
    e.id = archiv.Laden(QStringLiteral("VORAVEV"), aktuell, e.name, e.kommentar, e.vde, cnn, e.gewerbe);
    // If no window came up, tun never ran and its checks were skipped; this makes that a failure.
    EXPECT_TRUE(gesehen);
    return e;
}

} // namespace

TEST(Planauswahl, ListeNeuesteZuerstUndOeffnen)
{
    Planauswahl p;
    clsVTRQProjekt archiv;
    const Ergebnis e = Laden(archiv, p.d.cnn, -1, [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Verwaltung"));
        auto *g = Kind<QTableWidget>(w, "grid");
        // Columns 6 and 7 have empty headers and are hidden; the row below shows the module key in
        // the first of them.
        EXPECT_EQ(Koepfe(g), (QStringList{"Anlagenbez.", "Typ", "Bearbeitet von", "erstellt", "geändert", "Kommentar",
                                          "", "", "Prüfung nach"}));
        ASSERT_EQ(g->rowCount(), 2);
        // Times are cut to the day, 2024-06-30T17:45:00 becoming 2024-06-30. A VDE_neu of 0 gives
        // the norm of 1997-01, and the other plan shows 2007-06.
        EXPECT_EQ(Zeile(g, 0), (QStringList{"Neubau", "W", "Weber", "2023-05-04", "2024-06-30", "Haus B", "VORAVEV",
                                            "0", "VDE 0100-410: 1997-01"}));
        EXPECT_EQ(Zeile(g, 1)[8], QStringLiteral("VDE 0100-410: 2007-06"));
        EXPECT_TRUE(g->isColumnHidden(6) && g->isColumnHidden(7) && !g->isColumnHidden(8));
        // The newest plan is already selected, so pressing Open without choosing a row returns B.
        EXPECT_EQ(g->currentRow(), 0);
        EXPECT_EQ(Kind<QPushButton>(w, "cmdOpen")->text(), QStringLiteral("&Öffnen"));
        EXPECT_EQ(Kind<QPushButton>(w, "cmdEdit")->text(), QStringLiteral("&Bearbeiten"));
        w->resize(200, 100); // never below 450 x 300
        EXPECT_GE(w->width(), 450);
        EXPECT_GE(w->height(), 300);
        // Back to a fixed size after the attempt to shrink the window, so the picture has a
        // defined format.
        w->resize(596, 307);
        Bild(w, "frmLaden.png");
        Klick(w, "cmdOpen");
    });
    EXPECT_EQ(e.id, p.b);
    EXPECT_EQ(e.name, QStringLiteral("Neubau"));
    EXPECT_EQ(e.kommentar, QStringLiteral("Haus B"));
    EXPECT_FALSE(e.vde);
    EXPECT_FALSE(e.gewerbe); // "W"

    // A double click on the second row opens the older, commercial plan.
    const Ergebnis z = Laden(archiv, p.d.cnn, -1, [&](QWidget *w) {
        auto *g = Kind<QTableWidget>(w, "grid");
        // visualItemRect gives coordinates of the viewport, which is why the clicks go there and
        // not to the table itself.
        const QRect r = g->visualItemRect(g->item(1, 0));
        // The view accepts a double click only on the item that was pressed before, so a single
        // click has to come first.
        QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(g->viewport(), Qt::LeftButton, {}, r.center());
    }, false);
    EXPECT_EQ(z.id, p.a);
    // Both flags went in as false, so true can only come from the opened plan A.
    EXPECT_TRUE(z.gewerbe);
    EXPECT_TRUE(z.vde);
}

// After cancelling, name, comment and type are the caller's own. The norm flag is the exception:
// it follows the caller's current plan if that is in the list. It goes in as false and comes back
// true for A, but stays false for an unsaved plan or an empty file.
TEST(Planauswahl, AbbrechenBehaeltDieWerteDesAufrufers)
{
    struct Fall {
        const char *name;
        bool leer;      // a file without plans
        bool aktuellA;  // the caller's plan is A (listed, 2007-06)
        bool bearbeiten; // edits B's information (turning it commercial) before cancelling
        bool erwarteVde;
    } faelle[] = {
        {"leer", true, false, false, false},
        {"aktueller Plan gelistet", false, true, false, true},
        {"ungespeicherter Plan", false, false, false, false},
        {"nach Bearbeiten", false, true, true, true},
    };
    for (const Fall &c : faelle) {
        Planauswahl p;
        if (c.leer)
            Ausfuehren(p.d.cnn, QStringLiteral("DELETE FROM Projekt"));
        kxp::SkriptMeldungen m;
        clsVTRQProjekt archiv;
        // An id of 0 stands for a current plan that has no record yet.
        const Ergebnis e = Laden(archiv, p.d.cnn, c.aktuellA ? p.a : 0, [&](QWidget *w) {
            auto *g = Kind<QTableWidget>(w, "grid");
            if (c.leer) {
                EXPECT_EQ(g->rowCount(), 0);
                EXPECT_EQ(g->columnCount(), 9);
                EXPECT_FALSE(Kind<QPushButton>(w, "cmdOpen")->isEnabled());
                EXPECT_FALSE(Kind<QPushButton>(w, "cmdDel")->isEnabled());
                EXPECT_TRUE(Kind<QPushButton>(w, "cmdEdit")->isEnabled());
                // The button stays enabled on an empty list, so the click does arrive; the
                // selection window must still be the active modal one afterwards.
                Klick(w, "cmdEdit"); // no plan row: nothing opens
                EXPECT_EQ(QApplication::activeModalWidget(), w);
            }
            if (c.bearbeiten) {
                QObject k2;
                // The information window opens on top of the selection window and blocks in turn,
                // so its callback is set up before cmdEdit is pressed.
                kxptest::BeiModalemFenster(&k2, [&](QWidget *info) {
                    EXPECT_TRUE(Kind<QRadioButton>(info, "optAnlagenTyp0")->isChecked()); // B is "W"
                    Klick(info, "optAnlagenTyp1");
                    Klick(info, "cmdOk");
                });
                Klick(w, "cmdEdit");
                // Read while the selection window is still open, so the row must have been
                // refreshed without reloading the window.
                EXPECT_EQ(Zeile(g, 0)[1], QStringLiteral("G")); // the list shows the saved type
            }
            Verlassen(w, Abbruch::Knopf, "cmdCancel");
        }, false);
        EXPECT_EQ(e.id, -1) << c.name;
        EXPECT_EQ(e.name, QStringLiteral("mein Plan"));
        EXPECT_EQ(e.kommentar, QStringLiteral("mein Kommentar"));
        EXPECT_EQ(e.vde, c.erwarteVde) << c.name;
        EXPECT_FALSE(e.gewerbe) << c.name; // the caller's type, whatever the edit saved
    }
}

// The same deletion is answered once with No and once with Yes. No must leave the plan's rows at
// their former number, Yes must bring them to 0, dependent tables included.
TEST(Planauswahl, LoeschenNachRueckfrage)
{
    for (const MsgAntwort antwort : {MsgAntwort::Nein, MsgAntwort::Ja}) {
        Planauswahl p;
        // Looked up in advance, because after the deletion the VorAvev row that leads to this id
        // is gone while the count still needs it.
        const qint32 nc = Wert(p.d.cnn, QStringLiteral("SELECT VorAvevID FROM VorAvev WHERE ProjektID = ?"), {p.a}).toInt();
        const int vorher = ZeilenDesPlans(p.d.cnn, p.a, nc);
        kxp::SkriptMeldungen m;
        // The answer has to be in place before the window asks, since the question comes up inside
        // the click on cmdDel.
        m.Antworte(antwort);
        clsVTRQProjekt archiv;
        Laden(archiv, p.d.cnn, -1, [&](QWidget *w) {
            auto *g = Kind<QTableWidget>(w, "grid");
            // Row 1 is A, the older plan, which is why the question names Altbau.
            g->setCurrentCell(1, 0);
            Klick(w, "cmdDel");
            EXPECT_EQ(g->rowCount(), antwort == MsgAntwort::Ja ? 1 : 2);
            Klick(w, "cmdCancel");
        });
        ASSERT_EQ(m.Anfragen.size(), 1);
        EXPECT_EQ(m.Anfragen[0].Text, QStringLiteral("Soll der Anlagenplan Altbau gelöscht werden?"));
        EXPECT_EQ(m.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
        EXPECT_EQ(m.Anfragen[0].Symbol, kxp::MsgSymbol::Frage);
        EXPECT_EQ(ZeilenDesPlans(p.d.cnn, p.a, nc), antwort == MsgAntwort::Ja ? 0 : vorher);
    }
}

// The trigger makes the database refuse the deletion after the user has agreed. The window must
// stay open with both plans listed.
TEST(Planauswahl, LoeschfehlerWirdGemeldet)
{
    Planauswahl p;
    Ausfuehren(p.d.cnn, QStringLiteral("CREATE TRIGGER sperre BEFORE DELETE ON Projekt "
                                       "BEGIN SELECT RAISE(ABORT, 'gesperrt'); END"));
    kxp::SkriptMeldungen m;
    m.Antworte(MsgAntwort::Ja);
    clsVTRQProjekt archiv;
    Laden(archiv, p.d.cnn, -1, [&](QWidget *w) {
        Klick(w, "cmdDel");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(Kind<QTableWidget>(w, "grid")->rowCount(), 2);
        Klick(w, "cmdCancel");
    });
    // The first message is the question, the second the error with the database's own text.
    ASSERT_EQ(m.Anfragen.size(), 2);
    EXPECT_TRUE(m.Anfragen[1].Text.startsWith(QStringLiteral("Fehler beim Löschen des Projekts!\n")));
    EXPECT_TRUE(m.Anfragen[1].Text.contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(m.Anfragen[1].Symbol, kxp::MsgSymbol::Warnung);
    // The two listed plans and the one of the other module.
    EXPECT_EQ(Anzahl(p.d.cnn, QStringLiteral("FROM Projekt")), 3);
    EXPECT_GT(Anzahl(p.d.cnn, QStringLiteral("FROM Objekt")), 0); // rolled back whole
}

namespace {

struct OrgErgebnis {
    bool ok;
    QString modul;
    qint32 id;
};

// modul goes in as the module to show first and comes out as the chosen one. The id starts at 99,
// a value no test expects, so the -1 after closing is seen to be written by the call.
OrgErgebnis Organisieren(kxp::DbVerbindung &cnn, const QString &modul, std::function<void(QWidget *)> tun)
{
    clsVTRQProjekt archiv;
    QObject k;
    kxptest::BeiModalemFenster(&k, std::move(tun));
    OrgErgebnis e{false, modul, 99};
    e.ok = archiv.Organisation(e.modul, e.id, cnn);
    return e;
}

} // namespace

TEST(Projektorganisation, ModulWaehlenUndOeffnen)
{
    Planauswahl p;
    // Provides the module rows behind the combo box; without them the box is disabled and the list
    // empty, as a later test shows.
    kxparchiv::ModulEintragPruefen(p.d.cnn);
    kxp::SkriptMeldungen m;
    const OrgErgebnis e = Organisieren(p.d.cnn, QStringLiteral("STRBEL"), [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Projektorganisation"));
        EXPECT_TRUE(kxptest::HatGroesse(w, QSize(800, 600)));
        auto *cmb = Kind<QComboBox>(w, "cmbModul");
        ASSERT_EQ(cmb->count(), 5);
        // The key STRBEL passed in selects the entry with this display text.
        EXPECT_EQ(cmb->currentText(), QStringLiteral("Strombelastbarkeit"));
        auto *g = Kind<QTableWidget>(w, "grid");
        // Six columns here, without the norm and the hidden ones of the selection window, and with
        // other header texts.
        EXPECT_EQ(Koepfe(g), (QStringList{"Anlagenbezeichnung", "Typ", "Name Anwender", "erstellt", "geändert",
                                          "Kommentar"}));
        ASSERT_EQ(g->rowCount(), 1);
        EXPECT_EQ(Zeile(g, 0), (QStringList{"Belastbarkeit", "G", "", "2023-05-04", "2024-01-01", ""}));
        // Choosing the network module lists its two plans; opening returns that module.
        cmb->setCurrentIndex(cmb->findText(QStringLiteral("Spannungsfall")));
        ASSERT_EQ(g->rowCount(), 2);
        Bild(w, "frmOrganisation.png");
        w->resize(100, 100);
        EXPECT_GE(w->width(), 470);
        EXPECT_GE(w->height(), 300);
        g->setCurrentCell(1, 0);
        Klick(w, "cmdOpen");
    });
    EXPECT_TRUE(e.ok);
    // The call started with STRBEL, so the module returned is the one chosen in the box and not
    // the one passed in.
    EXPECT_EQ(e.modul, QStringLiteral("VORAVEV"));
    // Either plan is accepted, so this test does not depend on the order of the two rows.
    EXPECT_TRUE(e.id == p.a || e.id == p.b);
    EXPECT_TRUE(m.Anfragen.isEmpty());
}

// "Löschen" asks the connection's write check before it writes (the program's project connection
// carries the gate of the project file there): refused, the check's one message is all, nothing is
// deleted and both plans stay in the list, the window open.
TEST(Projektorganisation, LoeschenFragtDieSchreibpruefungDerVerbindung)
{
    Planauswahl p;
    kxparchiv::ModulEintragPruefen(p.d.cnn);
    QStringList gefragt;
    // Returning false refuses the writing. The function reports by itself, so a further message
    // from the window would show up in the comparison of the texts below.
    p.d.cnn.SetzeSchreibpruefung([&](const QString &datei) {
        gefragt << datei;
        kxp::MsgBox(QStringLiteral("gesperrt: ") + datei, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
        return false;
    });
    kxp::SkriptMeldungen m;
    bool offen = false;
    Organisieren(p.d.cnn, QStringLiteral("VORAVEV"), [&](QWidget *w) {
        auto *g = Kind<QTableWidget>(w, "grid");
        ASSERT_EQ(g->rowCount(), 2);
        Klick(w, "cmdDel");
        EXPECT_EQ(g->rowCount(), 2);
        // Noted before cmdClose is pressed, as the window is gone by the time Organisieren
        // returns.
        offen = w->isVisible();
        Klick(w, "cmdClose");
    });
    EXPECT_TRUE(offen);
    // Comparing the whole list also proves that the check was asked exactly once, with the path of
    // the project file.
    EXPECT_EQ(gefragt, QStringList{p.d.pfad});
    EXPECT_EQ(m.Texte(), QStringList{QStringLiteral("gesperrt: ") + p.d.pfad});
    // Removes the function from the connection, which outlives the list gefragt that the function
    // refers to.
    p.d.cnn.SetzeSchreibpruefung({});
    EXPECT_EQ(Anzahl(p.d.cnn, QStringLiteral("FROM Projekt WHERE ModulID = 'VORAVEV'")), 2);
}

// Closing returns false, an id of -1 and the module unchanged, even when a plan was deleted
// before. Unlike the selection window, deleting here asks nothing.
TEST(Projektorganisation, SchliessenUndLoeschen)
{
    for (const Abbruch wie : {Abbruch::Knopf, Abbruch::Esc, Abbruch::Schliessfeld}) {
        Planauswahl p;
        kxparchiv::ModulEintragPruefen(p.d.cnn);
        kxp::SkriptMeldungen m;
        const OrgErgebnis e = Organisieren(p.d.cnn, QStringLiteral("VORAVEV"), [&](QWidget *w) {
            auto *g = Kind<QTableWidget>(w, "grid");
            ASSERT_EQ(g->rowCount(), 2);
            Klick(w, "cmdDel"); // no question asked
            EXPECT_EQ(g->rowCount(), 1);
            Verlassen(w, wie, "cmdClose");
        });
        EXPECT_FALSE(e.ok);
        EXPECT_EQ(e.id, -1);
        EXPECT_EQ(e.modul, QStringLiteral("VORAVEV"));
        EXPECT_TRUE(m.Anfragen.isEmpty());
        EXPECT_EQ(Anzahl(p.d.cnn, QStringLiteral("FROM Projekt WHERE ModulID = 'VORAVEV'")), 1);
    }

    // Without module rows and key the lists are empty and nothing can be opened or deleted.
    Planauswahl p;
    // ModulEintragPruefen is left out on purpose for this part, and the key is empty, so no module
    // can be selected.
    const OrgErgebnis e = Organisieren(p.d.cnn, QString(), [&](QWidget *w) {
        EXPECT_FALSE(Kind<QComboBox>(w, "cmbModul")->isEnabled());
        EXPECT_EQ(Kind<QTableWidget>(w, "grid")->rowCount(), 0);
        EXPECT_FALSE(Kind<QPushButton>(w, "cmdOpen")->isEnabled());
        Klick(w, "cmdDel");
        Klick(w, "cmdClose");
    });
    EXPECT_FALSE(e.ok);
    // The click on cmdDel had no row to work on, so the three plans are still there.
    EXPECT_EQ(Anzahl(p.d.cnn, QStringLiteral("FROM Projekt")), 3);
}

namespace {

// A target file and a source made from a copy of it, so both have the same tables. The copy is
// taken before any plan is written; the plans therefore exist only in the source and the target
// starts without any.
struct Importquelle {
    Projektdatei ziel;
    QString pfad;
    kxp::DbVerbindung quelle;
    explicit Importquelle(bool mitPlaenen = true, const char *aenderung = nullptr)
    {
        pfad = ziel.Kopie(QStringLiteral("Quelle.sqlite"));
        {
            // The connection used for filling ends with this block, before the same file is opened
            // again as quelle.
            kxp::DbVerbindung s;
            EXPECT_TRUE(kxp::OeffneDatei(pfad, s, false));
            if (mitPlaenen) {
                Plan alt;
                alt.Bezeichnung = QStringLiteral("Garage");
                // An old date, which puts Garage below Büro in the import list.
                alt.ZuletztGespeichert = QStringLiteral("2022-01-01T00:00:00");
                NetzfallAnlegen(s, PlanAnlegen(s, alt));
                Plan neu;
                neu.Bezeichnung = QStringLiteral("Büro");
                neu.Gewerbebau = false;
                // The 3 comes back in the import test as the number of Objekt rows expected in the
                // target.
                NetzfallAnlegen(s, PlanAnlegen(s, neu), 3);
            }
            // Applied last, so an altered table already holds the rows of the two plans.
            if (aenderung)
                Ausfuehren(s, QString::fromUtf8(aenderung));
        }
        EXPECT_TRUE(kxp::OeffneDatei(pfad, quelle, true));
    }
};

} // namespace

// The newest plan is selected on opening, so pressing Import at once takes over Büro. The call
// returns 1, and the confirmation names the plan.
TEST(Anlagenimport, ImportierenMeldetUndGibtEins)
{
    Importquelle q;
    kxp::SkriptMeldungen m;
    clsVTRQProjekt archiv;
    QObject k;
    kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
        EXPECT_EQ(w->windowTitle(), QStringLiteral("Anlagenimport"));
        EXPECT_TRUE(kxptest::HatGroesse(w, QSize(711, 308)));
        auto *g = Kind<QTableWidget>(w, "grid");
        EXPECT_EQ(Koepfe(g), (QStringList{"Anlagenbez.", "Typ", "Bearbeitet von", "erstellt", "geändert", "Kommentar",
                                          ""}));
        EXPECT_TRUE(g->isColumnHidden(6));
        ASSERT_EQ(g->rowCount(), 2);
        EXPECT_EQ(Zeile(g, 0)[0], QStringLiteral("Büro"));
        EXPECT_EQ(Zeile(g, 0)[1], QStringLiteral("W"));
        EXPECT_EQ(Kind<QPushButton>(w, "cmdOpen")->text(), QStringLiteral("&Import"));
        EXPECT_EQ(Kind<QPushButton>(w, "cmdCancel")->text(), QStringLiteral("&Abbrechen"));
        Bild(w, "frmAnlagenimport.png");
        Klick(w, "cmdOpen");
    });
    EXPECT_EQ(archiv.AnlagenImport(q.ziel.cnn, q.quelle), 1);
    ASSERT_EQ(m.Anfragen.size(), 1);
    EXPECT_EQ(m.Anfragen[0].Text, QStringLiteral("Der Anlagenplan 'Büro'\nwurde importiert."));
    EXPECT_EQ(m.Anfragen[0].Titel, QStringLiteral("kalvex pro Anlagenimport"));
    EXPECT_EQ(m.Anfragen[0].Symbol, kxp::MsgSymbol::Information);
    EXPECT_EQ(Wert(q.ziel.cnn, QStringLiteral("SELECT Bezeichnung FROM Projekt")).toString(), QStringLiteral("Büro"));
    // Exactly the three rows created for Büro, so the dependent data came along with the plan
    // record.
    EXPECT_EQ(Anzahl(q.ziel.cnn, QStringLiteral("FROM Objekt")), 3);
}

// The result is 0 whenever nothing was imported, whether the user cancelled, the source was empty
// or the import failed and the window was then closed.
TEST(Anlagenimport, AbbrechenLeereQuelleUndFehler)
{
    // Cancelled in every way: 0.
    for (const Abbruch wie : {Abbruch::Knopf, Abbruch::Esc, Abbruch::StrgC, Abbruch::Schliessfeld}) {
        Importquelle q;
        clsVTRQProjekt archiv;
        QObject k;
        kxptest::BeiModalemFenster(&k, [&](QWidget *w) { Verlassen(w, wie, "cmdCancel"); });
        EXPECT_EQ(archiv.AnlagenImport(q.ziel.cnn, q.quelle), 0);
        EXPECT_EQ(Anzahl(q.ziel.cnn, QStringLiteral("FROM Projekt")), 0);
    }
    // A source without network plans: nothing to import.
    {
        // The source has its tables but no plans, so the window still opens, with an empty list
        // and Import disabled.
        Importquelle q(false);
        clsVTRQProjekt archiv;
        QObject k;
        kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
            EXPECT_EQ(Kind<QTableWidget>(w, "grid")->rowCount(), 0);
            EXPECT_FALSE(Kind<QPushButton>(w, "cmdOpen")->isEnabled());
            Klick(w, "cmdCancel");
        });
        EXPECT_EQ(archiv.AnlagenImport(q.ziel.cnn, q.quelle), 0);
    }
    // A source table with a column the target lacks: the message names the table, the window stays.
    {
        // The copy no longer matches the target: column Fremd exists only in the source, so
        // copying Verbraucher fails.
        Importquelle q(true, "ALTER TABLE Verbraucher ADD COLUMN Fremd TEXT");
        kxp::SkriptMeldungen m;
        clsVTRQProjekt archiv;
        QObject k;
        kxptest::BeiModalemFenster(&k, [&](QWidget *w) {
            Klick(w, "cmdOpen");
            EXPECT_TRUE(w->isVisible());
            Klick(w, "cmdCancel");
        });
        EXPECT_EQ(archiv.AnlagenImport(q.ziel.cnn, q.quelle), 0);
        ASSERT_EQ(m.Anfragen.size(), 1);
        EXPECT_TRUE(m.Anfragen[0].Text.startsWith(QStringLiteral("Fehler beim Datenimport!\nTabelle: Verbraucher\n")))
            << m.Anfragen[0].Text.toStdString();
        EXPECT_EQ(m.Anfragen[0].Titel, QStringLiteral("kalvex pro Anlagenimport"));
        EXPECT_EQ(m.Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
        // Neither the plan nor its VorAvev row may remain when a later table fails; a partly
        // imported plan would otherwise be left in the target.
        EXPECT_EQ(Anzahl(q.ziel.cnn, QStringLiteral("FROM Projekt")), 0);
        EXPECT_EQ(Anzahl(q.ziel.cnn, QStringLiteral("FROM VorAvev")), 0);
    }
}

// The source is the open project file under another path. Comparing the two path texts would not
// reveal this, as the link has its own name. The call must refuse with -1, distinct from 0 for
// cancelled and 1 for imported.
TEST(Anlagenimport, OffeneDateiWirdAbgewiesen)
{
    Projektdatei d;
    const QString verweis = d.env->Datei(QStringLiteral("Verweis.sqlite"));
    ASSERT_TRUE(QFile::link(d.pfad, verweis));
    kxp::DbVerbindung quelle;
    ASSERT_TRUE(kxp::OeffneDatei(verweis, quelle, true));
    clsVTRQProjekt archiv;
    QObject k;
    bool gezeigt = false;
    // Set up like the other callbacks, but here running at all would be the error.
    kxptest::BeiModalemFenster(&k, [&](QWidget *) { gezeigt = true; });
    EXPECT_EQ(archiv.AnlagenImport(d.cnn, quelle), -1);
    // Lets pending events run for a moment, so that a window appearing late would still be
    // noticed.
    QTest::qWait(50);
    EXPECT_FALSE(gezeigt);
}
