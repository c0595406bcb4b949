// Editing the free lines of the bill-of-materials window: every step through the menus or a double
// click, with the line dialog answered, leaves the plan's stored rows equal to the grid's free lines
// and no two of them with one number.
#include "../netzfall/NetzfallFixture.h"
#include "FensterRegister.h"
#include "IfrmStueck.h"
#include "clsStueckliste.h"
#include "frmStueck.h"
#include "frmStueckSonst.h"
#include "modProjektDB.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTest>
#include <memory>

namespace {

using kxpgrid::frmStueck;
using kxpgrid::frmStueckSonst;

class StueckBearbeiten : public netzfalltest::NetzfallTest {
protected:
    void SetUp() override
    {
        netz.Create();
        beispiel::Bauer b(netz);
        b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Klemme}, QStringLiteral("Haus A"));
        plan = NeuesProjekt();
        Oeffnen();
    }
    void Oeffnen()
    {
        frm = std::make_unique<frmStueck>();
        frm->Projekt(&cnn, plan);
        bool sinnvoll = false;
        frm->Init(&netz, QStringLiteral("0"), sinnvoll);
        frm->show();
        s = frm->Liste().SonstigesZeile();
    }
    QTableWidget *grd() { return frm->grdListe(); }
    // The stored free lines of the plan as "number:designation", by number.
    QStringList Gespeichert()
    {
        QStringList t;
        for (const auto &z : Zeilen(QStringLiteral("SELECT PositionNr, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, "
                                                    "Menge FROM STUECKLISTE WHERE ProjektID = %1 ORDER BY PositionNr")
                                        .arg(plan))) {
            QStringList f;
            for (const QVariant &v : z)
                f << v.toString();
            t << f.join(QLatin1Char('|'));
        }
        return t;
    }
    // The grid's free lines in the same form: hidden number, then columns 0-4.
    QStringList Angezeigt()
    {
        QStringList t;
        for (int r = s; r < grd()->rowCount(); ++r)
            t << QStringList{grd()->item(r, 6)->text(), grd()->item(r, 0)->text(), grd()->item(r, 1)->text(),
                             grd()->item(r, 2)->text(), grd()->item(r, 3)->text(), grd()->item(r, 4)->text()}
                     .join(QLatin1Char('|'));
        return t;
    }
    // Designations of the free lines, with the check that table and grid agree.
    QStringList Freizeilen()
    {
        const QStringList g = Gespeichert();
        EXPECT_EQ(Angezeigt(), g);
        QStringList nummern, bez;
        for (const QString &z : g) {
            nummern << z.section(QLatin1Char('|'), 0, 0);
            bez << QString::number(z.section(QLatin1Char('|'), 0, 0).toInt() - s) << z.section(QLatin1Char('|'), 3, 3);
        }
        nummern.removeDuplicates();
        EXPECT_EQ(nummern.size(), g.size()) << g.join(QLatin1Char(' ')).toStdString();
        return bez;
    }
    // Answers the next line dialog: the texts (nullopt: Abbruch); what it showed lands in `gezeigt`.
    void Dialog(std::optional<QStringList> texte, const QString &bild = QString())
    {
        kxptest::BeiModalemFenster(frm.get(), [this, texte, bild](QWidget *w) {
            auto *d = dynamic_cast<frmStueckSonst *>(w);
            ASSERT_TRUE(d);
            gezeigt.clear();
            for (QLineEdit *e : d->txtInput)
                gezeigt << e->text();
            if (!bild.isEmpty())
                d->grab().save(KXP_AUSGABE(bild));
            if (!texte) {
                d->cmdCancel->click();
                return;
            }
            for (int i = 0; i < 5; ++i)
                d->txtInput[static_cast<size_t>(i)]->setText(texte->value(i));
            d->cmdOk->click();
        });
    }
    void Waehle(int freizeile) { grd()->setCurrentCell(s + freizeile - 1, 0); }

    clsNetz netz;
    qint32 plan = 0;
    std::unique_ptr<frmStueck> frm;
    int s = 0; // list row of "Sonstiges" = grid row of the first free line
    QStringList gezeigt;
};

// Designation texts of a free line with the other four columns derived from it.
QStringList Zeile(const QString &bez)
{
    return {bez + QStringLiteral("-o1"), bez + QStringLiteral("-o2"), bez, bez + QStringLiteral("-d"),
            bez + QStringLiteral("-m")};
}

TEST_F(StueckBearbeiten, EveryStepKeepsTableAndGridEqualWithDistinctNumbers)
{
    using Q = QStringList;
    enum Art { Neu, Einfuegen, Aendern, Loeschen };
    struct Schritt {
        const char *was;
        Art art;
        int zeile;                       // free line (from 1) made current first; 0: leave as it is
        std::optional<QStringList> text; // dialog answer (nullopt: Abbruch); for Loeschen Ja when set
        QStringList erwartet;            // afterwards: position within the free lines, designation
    };
    const std::vector<Schritt> schritte = {
        {"Neu on an empty list: directly below Sonstiges", Neu, 0, Zeile("A"), Q{"1", "A"}},
        {"Neu appends", Neu, 0, Zeile("B"), Q{"1", "A", "2", "B"}},
        {"Neu cancelled", Neu, 0, std::nullopt, Q{"1", "A", "2", "B"}},
        {"Einfuegen above the first free line renumbers all below", Einfuegen, 1, Zeile("C"),
         Q{"1", "C", "2", "A", "3", "B"}},
        {"Einfuegen cancelled", Einfuegen, 2, std::nullopt, Q{"1", "C", "2", "A", "3", "B"}},
        {"Einfuegen in the middle", Einfuegen, 3, Zeile("E"), Q{"1", "C", "2", "A", "3", "E", "4", "B"}},
        {"Aendern cancelled", Aendern, 2, std::nullopt, Q{"1", "C", "2", "A", "3", "E", "4", "B"}},
        {"Aendern with all boxes empty keeps the line", Aendern, 2, Q{"", "", "", "", ""},
         Q{"1", "C", "2", "", "3", "E", "4", "B"}},
        {"Loeschen answered Nein", Loeschen, 1, std::nullopt, Q{"1", "C", "2", "", "3", "E", "4", "B"}},
        {"Loeschen renumbers the lines below at once", Loeschen, 1, Q{}, Q{"1", "", "2", "E", "3", "B"}},
        {"Neu after Loeschen takes an unused number", Neu, 0, Zeile("D"), Q{"1", "", "2", "E", "3", "B", "4", "D"}},
        {"Loeschen of the last line", Loeschen, 4, Q{}, Q{"1", "", "2", "E", "3", "B"}},
    };
    for (const Schritt &st : schritte) {
        SCOPED_TRACE(st.was);
        if (st.zeile > 0)
            Waehle(st.zeile);
        const int vorher = grd()->currentRow();
        switch (st.art) {
        case Neu:
            Dialog(st.text);
            frm->mnuBearbeitenAdd->trigger();
            EXPECT_EQ(gezeigt, Q(5, QString()));
            EXPECT_EQ(grd()->currentRow(), vorher);
            break;
        case Einfuegen:
            Dialog(st.text);
            frm->mnuBearbeitenInsert->trigger();
            EXPECT_EQ(gezeigt, Q(5, QString()));
            EXPECT_EQ(grd()->currentRow(), vorher);
            break;
        case Aendern: {
            QStringList zelle;
            for (int c = 0; c < 5; ++c)
                zelle << grd()->item(vorher, c)->text();
            Dialog(st.text);
            frm->mnuBearbeitenEdit->trigger();
            EXPECT_EQ(gezeigt, zelle);
            break;
        }
        case Loeschen:
            msg.Anfragen.clear();
            msg.Antworte(st.text ? kxp::MsgAntwort::Ja : kxp::MsgAntwort::Nein);
            frm->mnuBearbeitenDelete->trigger();
            ASSERT_EQ(msg.Anfragen.size(), 1);
            EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Soll die ausgewählte Zeile wirklich gelöscht werden ?"));
            EXPECT_EQ(msg.Anfragen[0].Titel, QStringLiteral("KXPGrid4 - Rückfrage"));
            EXPECT_EQ(msg.Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
            break;
        }
        EXPECT_EQ(Freizeilen(), st.erwartet);
        EXPECT_EQ(grd()->rowCount(), frm->Liste().Zeilen().Anzahl() - 1);
    }
    EXPECT_EQ(Gespeichert().at(0), QStringLiteral("%1|||||").arg(s + 1)); // five empty texts
    frm->grab().save(KXP_AUSGABE(QStringLiteral("frmStueck_sonstiges.png")));

    // The next build shows the stored lines unchanged.
    const QStringList vorher = Gespeichert();
    Oeffnen();
    EXPECT_EQ(Angezeigt(), vorher);
}

TEST_F(StueckBearbeiten, MenusAndDoubleClickOnlyForFreeLines)
{
    Dialog(Zeile("A"), QStringLiteral("frmStueckSonst.png"));
    frm->mnuBearbeitenAdd->trigger();
    auto freigegeben = [this] {
        return std::vector<bool>{frm->mnuBearbeitenEdit->isEnabled(), frm->mnuBearbeitenInsert->isEnabled(),
                                 frm->mnuBearbeitenAdd->isEnabled(), frm->mnuBearbeitenDelete->isEnabled()};
    };
    auto doppelklick = [this](int r) { emit grd()->cellDoubleClicked(r, 2); };
    struct Fall {
        const char *was;
        int zeile; // grid row
        bool frei;
    } faelle[] = {{"plant header", 0, false}, {"element line", 1, false}, {"Sonstiges header", s - 1, false},
                  {"free line", s, true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        grd()->setCurrentCell(f.zeile, 0);
        EXPECT_EQ(freigegeben(), (std::vector<bool>{f.frei, f.frei, true, f.frei}));
        // A double click opens the line dialog on a free line only.
        gezeigt.clear();
        auto waechter = std::make_unique<QObject>();
        kxptest::BeiModalemFenster(waechter.get(), [this](QWidget *w) {
            auto *d = dynamic_cast<frmStueckSonst *>(w);
            ASSERT_TRUE(d);
            for (QLineEdit *e : d->txtInput)
                gezeigt << e->text();
            d->cmdCancel->click();
        });
        doppelklick(f.zeile);
        QTest::qWait(50);
        waechter.reset();
        EXPECT_EQ(gezeigt, f.frei ? Zeile("A") : QStringList());
    }
    // The dialog's labels are the grid's headers; column 1 shares the header of column 0.
    kxptest::BeiModalemFenster(frm.get(), [](QWidget *w) {
        auto *d = dynamic_cast<frmStueckSonst *>(w);
        ASSERT_TRUE(d);
        QStringList t;
        for (QLabel *l : d->lblInput)
            t << (l->isVisibleTo(d) ? l->text() : QStringLiteral("-"));
        EXPECT_EQ(t, (QStringList{"Ort/Anlage:", "-", "Bezeichnung:", "Daten:", "Menge:"}));
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Stückliste bearbeiten, Sonstiges"));
        // Esc cancels.
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_EQ(d->CloseState(), 2);
    });
    frm->mnuBearbeitenEdit->trigger();
    EXPECT_EQ(Freizeilen(), (QStringList{"1", "A"}));

    // A right click pops up the menu "Bearbeiten".
    QContextMenuEvent klick(QContextMenuEvent::Mouse, grd()->visualRect(grd()->model()->index(s, 0)).center());
    QApplication::sendEvent(grd()->viewport(), &klick);
    EXPECT_TRUE(frm->mnuBearbeiten->isVisible());
    frm->mnuBearbeiten->hide();
}

// The project's file made write-protected while the list is open (by its permission bits, which
// hold for the superuser too): each editing command of the free lines is refused before its line
// dialog or question, with the one message that names the file; nothing is written, the stored
// lines and the grid stay as they were.
TEST_F(StueckBearbeiten, NoEditingIntoAProjectFileProtectedWhileOpen)
{
    // The window on the program's project connection, which carries the gate.
    kxp::DbVerbindung &projekt = kxp::Projektdatenbank().Verbindung;
    ASSERT_TRUE(kxp::OeffneDatei(datei, projekt, false));
    const auto schliessen = qScopeGuard([&] { projekt.Schliessen(); });
    frm = std::make_unique<frmStueck>();
    frm->Projekt(&projekt, plan);
    bool sinnvoll = false;
    frm->Init(&netz, QStringLiteral("0"), sinnvoll);
    frm->show();
    Dialog(Zeile("A"));
    frm->mnuBearbeitenAdd->trigger();
    ASSERT_EQ(Freizeilen(), (QStringList{"1", "A"}));

    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther));
    const auto inhalt = [&] {
        QFile f(datei);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray vorher = inhalt();
    const QString text = QStringLiteral("Die Datei\r\n") + datei + QStringLiteral("\r\nist schreibgeschützt");
    QAction *befehle[] = {frm->mnuBearbeitenAdd, frm->mnuBearbeitenInsert, frm->mnuBearbeitenEdit,
                          frm->mnuBearbeitenDelete};
    for (QAction *befehl : befehle) {
        SCOPED_TRACE(befehl->text().toStdString());
        Waehle(1);
        msg.Anfragen.clear();
        if (befehl == frm->mnuBearbeitenDelete)
            msg.Antworte(kxp::MsgAntwort::Ja); // the delete question, should it come
        gezeigt.clear();
        {
            // A line dialog, should one come, is answered and ends with its window.
            QObject dialogzeit;
            kxptest::BeiModalemFenster(&dialogzeit, [](QWidget *w) {
                if (auto *d = dynamic_cast<frmStueckSonst *>(w)) {
                    d->txtInput[2]->setText(QStringLiteral("X"));
                    d->cmdOk->click();
                }
            });
            befehl->trigger();
        }
        ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(text)) << msg.Anfragen[0].Text.toStdString();
        EXPECT_EQ(inhalt(), vorher);
        EXPECT_EQ(Freizeilen(), (QStringList{"1", "A"}));
        EXPECT_EQ(grd()->rowCount(), frm->Liste().Zeilen().Anzahl() - 1);
    }
    QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

// Without a project file open the free lines have nowhere to go: every editing command says so
// before a dialog opens, and the grid stays as it was.
TEST_F(StueckBearbeiten, WithoutAnOpenProjectFileNoCommandOpensItsDialog)
{
    Dialog(Zeile("A"));
    frm->mnuBearbeitenAdd->trigger();
    ASSERT_EQ(Freizeilen(), (QStringList{"1", "A"}));
    const QStringList vorher = Angezeigt();
    cnn.Schliessen();
    QAction *befehle[] = {frm->mnuBearbeitenAdd, frm->mnuBearbeitenInsert, frm->mnuBearbeitenEdit,
                          frm->mnuBearbeitenDelete};
    for (QAction *befehl : befehle) {
        SCOPED_TRACE(befehl->text().toStdString());
        Waehle(1);
        msg.Anfragen.clear();
        bool dialog = false;
        {
            QObject dialogzeit;
            kxptest::BeiModalemFenster(&dialogzeit, [&dialog](QWidget *w) {
                if (auto *d = dynamic_cast<frmStueckSonst *>(w)) {
                    dialog = true;
                    d->cmdCancel->click();
                }
            });
            befehl->trigger();
        }
        EXPECT_FALSE(dialog);
        ASSERT_EQ(msg.Anfragen.size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(msg.Anfragen[0].Text, QStringLiteral("Keine Projektdatei geöffnet"));
        EXPECT_EQ(Angezeigt(), vorher);
    }
}

TEST_F(StueckBearbeiten, ALineTypedWhileTheFileBecameProtectedComesBackAndIsNotLost)
{
    // The file is protected while the line dialog stands open: Ok is refused with the gate's
    // message, the dialog comes back holding the typed line, and nothing shows in the list that the
    // file does not hold. With the protection lifted, Ok stores the line.
    kxp::DbVerbindung &projekt = kxp::Projektdatenbank().Verbindung;
    ASSERT_TRUE(kxp::OeffneDatei(datei, projekt, false));
    const auto schliessen = qScopeGuard([&] { projekt.Schliessen(); });
    const auto schreibbar = [&] { QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner); };
    const auto freigeben = qScopeGuard(schreibbar);
    frm = std::make_unique<frmStueck>();
    frm->Projekt(&projekt, plan);
    bool sinnvoll = false;
    frm->Init(&netz, QStringLiteral("0"), sinnvoll);
    frm->show();
    s = frm->Liste().SonstigesZeile();
    const QStringList zeile{QString(), QString(), QStringLiteral("Kabelkanal"), QStringLiteral("60x40"),
                            QStringLiteral("3 m")};
    QStringList zweiterDialog;
    int zeilenImZweiten = -1;
    QStringList meldungImZweiten;
    kxptest::BeiModalemFenster(frm.get(), [&](QWidget *w) {
        auto *d = dynamic_cast<frmStueckSonst *>(w);
        ASSERT_TRUE(d);
        for (int i = 0; i < 5; ++i)
            d->txtInput[static_cast<size_t>(i)]->setText(zeile.value(i));
        ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner));
        kxptest::BeiModalemFenster(frm.get(), [&](QWidget *w2) {
            auto *d2 = dynamic_cast<frmStueckSonst *>(w2);
            ASSERT_TRUE(d2);
            for (QLineEdit *e : d2->txtInput)
                zweiterDialog << e->text();
            meldungImZweiten = msg.Texte();
            zeilenImZweiten = Gespeichert().size();
            schreibbar();
            d2->cmdOk->click();
        });
        d->cmdOk->click();
    });
    msg.Anfragen.clear();
    frm->mnuBearbeitenAdd->trigger();

    EXPECT_EQ(zweiterDialog, zeile);
    ASSERT_EQ(meldungImZweiten.size(), 1);
    EXPECT_TRUE(meldungImZweiten[0].startsWith(QStringLiteral("Die Datei\r\n") + datei)) << meldungImZweiten[0].toStdString();
    EXPECT_EQ(zeilenImZweiten, 0);
    EXPECT_EQ(Freizeilen(), (QStringList{"1", "Kabelkanal"}));
}

// Three free lines stored one number below the numbers the list gives them (the list gained a row
// since, as when a breaker's branch was added): A, B, C under s, s+1, s+2. The file is protected
// when the list opens, so the renumbering is refused (one message) and the list shows s+1..s+3.
// With the protection lifted in the same window, an edit of A and a delete of B reach A's and B's
// own records, the first write also stores the numbers the list shows, and the table equals the
// grid row by row.
TEST_F(StueckBearbeiten, AfterARefusedRenumberingEditAndDeleteReachTheLineShown)
{
    Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'A', %2)").arg(plan).arg(s),
         QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'B', %2)").arg(plan).arg(s + 1),
         QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'C', %2)").arg(plan).arg(s + 2)});
    kxp::DbVerbindung &projekt = kxp::Projektdatenbank().Verbindung;
    ASSERT_TRUE(kxp::OeffneDatei(datei, projekt, false));
    const auto schliessen = qScopeGuard([&] { projekt.Schliessen(); });
    const auto schreibbar = [&] { QFile::setPermissions(datei, QFileDevice::ReadOwner | QFileDevice::WriteOwner); };
    const auto freigeben = qScopeGuard(schreibbar);
    ASSERT_TRUE(QFile::setPermissions(datei, QFileDevice::ReadOwner));
    frm = std::make_unique<frmStueck>();
    frm->Projekt(&projekt, plan);
    bool sinnvoll = false;
    msg.Anfragen.clear();
    frm->Init(&netz, QStringLiteral("0"), sinnvoll);
    frm->show();
    ASSERT_EQ(frm->Liste().SonstigesZeile(), s);
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.startsWith(QStringLiteral("Die Datei\r\n") + datei)) << msg.Anfragen[0].Text.toStdString();
    const auto nummern = [&](const QStringList &zeilen) {
        QStringList t;
        for (const QString &z : zeilen)
            t << z.section(QLatin1Char('|'), 0, 0) + QLatin1Char(':') + z.section(QLatin1Char('|'), 3, 3);
        return t;
    };
    const QString n1 = QString::number(s + 1), n2 = QString::number(s + 2), n3 = QString::number(s + 3);
    EXPECT_EQ(nummern(Angezeigt()), (QStringList{n1 + ":A", n2 + ":B", n3 + ":C"}));
    EXPECT_EQ(nummern(Gespeichert()), (QStringList{QString::number(s) + ":A", n1 + ":B", n2 + ":C"}));

    schreibbar();
    Waehle(1);
    Dialog(QStringList{QString(), QString(), QStringLiteral("A2"), QString(), QString()});
    frm->mnuBearbeitenEdit->trigger();
    EXPECT_EQ(gezeigt, (QStringList{QString(), QString(), QStringLiteral("A"), QString(), QString()}));
    EXPECT_EQ(Freizeilen(), (QStringList{"1", "A2", "2", "B", "3", "C"}));

    Waehle(2);
    msg.Antworte(kxp::MsgAntwort::Ja);
    frm->mnuBearbeitenDelete->trigger();
    EXPECT_EQ(Freizeilen(), (QStringList{"1", "A2", "2", "C"}));
    EXPECT_EQ(msg.Anfragen.size(), 2) << msg.Texte().join(QLatin1Char('|')).toStdString(); // the open's, the question
}

// The connection says yes to the command and to the line dialog's Ok, and no to the write (it
// tells the planner "gesperrt"): the dialog comes back with what was typed, and cancelled there, the
// grid and the table are as before the command. A record that another program removed is reported,
// and the grid keeps the line as it was.
TEST_F(StueckBearbeiten, AWriteRefusedAfterTheDialogsCheckLeavesTheGridAsBefore)
{
    Dialog(Zeile("A"));
    frm->mnuBearbeitenAdd->trigger();
    Dialog(Zeile("B"));
    frm->mnuBearbeitenAdd->trigger();
    ASSERT_EQ(Freizeilen(), (QStringList{"1", "A", "2", "B"}));
    int ja = 0;
    cnn.SetzeSchreibpruefung([&](const QString &) {
        if (ja > 0) {
            --ja;
            return true;
        }
        kxp::MsgBox(QStringLiteral("gesperrt"));
        return false;
    });
    const auto ohnePruefung = qScopeGuard([&] { cnn.SetzeSchreibpruefung({}); });
    struct Fall {
        const char *was;
        QAction *befehl;
        int zeile;
        int ja;                // asks answered yes: the command's and the dialog's
        const char *entfernt;  // a record removed behind the window's back first
        QStringList meldungen; // what the planner is told
    };
    const QString nichtGespeichert = QStringLiteral("Die Zeile konnte nicht in der Projektdatei gespeichert werden");
    const Fall faelle[] = {
        {"Neu", frm->mnuBearbeitenAdd, 2, 2, nullptr, {QStringLiteral("gesperrt")}},
        {"Einfuegen", frm->mnuBearbeitenInsert, 1, 2, nullptr, {QStringLiteral("gesperrt")}},
        {"Aendern", frm->mnuBearbeitenEdit, 2, 2, nullptr, {QStringLiteral("gesperrt")}},
        {"Aendern of a removed record", frm->mnuBearbeitenEdit, 2, 1000, "B", {nichtGespeichert}},
        {"Einfuegen above a removed record", frm->mnuBearbeitenInsert, 1, 1000, "B", {nichtGespeichert}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ja = 1000;
        if (f.entfernt)
            Sql({QStringLiteral("DELETE FROM STUECKLISTE WHERE Bezeichnung = '%1'").arg(QLatin1String(f.entfernt))});
        Waehle(f.zeile);
        const QStringList tabelle = Gespeichert(), gitter = Angezeigt();
        const int zeile = grd()->currentRow(), zeilen = grd()->rowCount();
        ja = f.ja;
        msg.Anfragen.clear();
        QStringList zweiter;
        int dialoge = 0;
        {
            QObject dialogzeit;
            std::function<void(QWidget *)> antwort = [&](QWidget *w) {
                auto *d = dynamic_cast<frmStueckSonst *>(w);
                ASSERT_TRUE(d);
                kxptest::BeiModalemFenster(&dialogzeit, antwort);
                if (++dialoge == 1) {
                    d->txtInput[2]->setText(QStringLiteral("X"));
                    d->cmdOk->click();
                    return;
                }
                for (QLineEdit *e : d->txtInput)
                    zweiter << e->text();
                d->cmdCancel->click();
            };
            kxptest::BeiModalemFenster(&dialogzeit, antwort);
            f.befehl->trigger();
        }
        EXPECT_EQ(msg.Texte().filter(f.meldungen.at(0)).size(), 1) << msg.Texte().join(QLatin1Char('|')).toStdString();
        if (!f.entfernt) {
            EXPECT_EQ(dialoge, 2);
            EXPECT_EQ(zweiter.value(2), QStringLiteral("X"));
        }
        EXPECT_EQ(Gespeichert(), tabelle);
        EXPECT_EQ(Angezeigt(), gitter);
        EXPECT_EQ(grd()->rowCount(), zeilen);
        EXPECT_EQ(grd()->currentRow(), zeile);
        EXPECT_EQ(grd()->rowCount(), frm->Liste().Zeilen().Anzahl() - 1);
        if (f.entfernt)
            Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Bezeichnung, PositionNr) VALUES (%1, 'B', %2)")
                     .arg(plan)
                     .arg(s + 2)});
    }
}

} // namespace
