// The text export of the bill-of-materials window: the frame "Unterverzeichnis für Export", the
// file's exact bytes (header line, every row with hidden ones, CR LF, code page 1252), a second
// export replacing the first, and the subfolder names that are refused.
#include "../netzfall/NetzfallFixture.h"
#include "frmStueck.h"
#include "modVTGlobal.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

namespace {

// The network and the project number belong to the fixture and are handed to the window by
// Fenster, so a test has to fill them before it opens one. The database connection, the scripted
// message boxes and the SQL helpers come from the base class.
class StueckExport : public netzfalltest::NetzfallTest {
protected:
    // Type "0" gives the window that exports to einzel.txt, "1" the one for gesamt.txt. The value
    // of plan is read here, so a project created later does not reach a window already open. The
    // show() call is needed because Qt reports a child widget as visible only while its window is
    // shown, and the tests check the frame with isVisible().
    std::unique_ptr<kxpgrid::frmStueck> Fenster(const char *typ)
    {
        auto frm = std::make_unique<kxpgrid::frmStueck>();
        frm->Projekt(&cnn, plan);
        bool sinnvoll = false;
        frm->Init(&netz, QString::fromLatin1(typ), sinnvoll);
        frm->show();
        return frm;
    }
    // The marker text keeps a file that cannot be opened apart from an existing but empty one when
    // the bytes are compared.
    static QByteArray Lies(const QString &pfad)
    {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    QString Export() const { return kxp::GlobalePfade().strExportPfad; }

    clsNetz netz;
    qint32 plan = 0;
};

TEST_F(StueckExport, RowsAsTabSeparatedAnsiLinesAndASecondExportReplacesTheFile)
{
    netz.Create();
    plan = NeuesProjekt();
    Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, "
                        "PositionNr) VALUES (%1, 'Größe', 'Ω', 'Kanal €', '2 m', 'viel', 1)")
             .arg(plan)});
    // Created before the export frame opens, so the combo box has exactly one existing subfolder
    // to offer.
    QDir().mkpath(Export() + QStringLiteral("/Alt"));
    auto frm = Fenster("0");
    frm->mnuExport->trigger();
    ASSERT_TRUE(frm->fraExpPath->isVisible());
    EXPECT_EQ(frm->fraExpPath->title(), QStringLiteral("Unterverzeichnis für Export"));
    EXPECT_EQ(frm->lblExport->text(), Export() + QLatin1Char('/'));
    EXPECT_EQ(frm->ComboDir->count(), 1);
    EXPECT_EQ(frm->ComboDir->itemText(0), QStringLiteral("Alt"));
    // The existing folder is offered but not preselected; the edit field starts empty.
    EXPECT_EQ(frm->ComboDir->currentText(), QString());
    frm->grab().save(KXP_AUSGABE(QStringLiteral("frmStueck_export.png")));

    // A per-plant list without plants: the hidden root row gives four TABs.
    frm->ComboDir->setEditText(QStringLiteral("Neu"));
    frm->pbOK->click();
    EXPECT_FALSE(frm->fraExpPath->isVisible());
    const QString datei = Export() + QStringLiteral("/Neu/einzel.txt");
    // The second column has an empty heading, hence the two TABs after Ort/Anlage. In code page
    // 1252 ö, ß and € are the single bytes F6, DF and 80, while Ω has no place there and becomes a
    // question mark. The literal is split before the "e" because a hex escape would otherwise
    // swallow it as a further digit.
    EXPECT_EQ(Lies(datei), QByteArray("Ort/Anlage\t\tBezeichnung\tDaten\tMenge\r\n"
                                      "\t\t\t\t\r\n"
                                      "Sonstiges\t\t\t\t\r\n"
                                      "Gr\xF6\xDF" "e\t?\tKanal \x80\t2 m\tviel\r\n"));
    EXPECT_TRUE(msg.Anfragen.isEmpty());

    // The line deleted, the export again: the file holds the list as it is now.
    frm->grdListe()->setCurrentCell(frm->grdListe()->rowCount() - 1, 0);
    // The answer must be queued before the action is triggered, because the question is asked
    // inside trigger() and would otherwise get its default answer, No.
    msg.Antworte(kxp::MsgAntwort::Ja);
    frm->mnuBearbeitenDelete->trigger();
    frm->mnuExport->trigger();
    frm->ComboDir->setEditText(QStringLiteral("Neu"));
    frm->pbOK->click();
    // The expected content is shorter than that of the first export, so leftover bytes or appended
    // lines would show up here.
    EXPECT_EQ(Lies(datei), QByteArray("Ort/Anlage\t\tBezeichnung\tDaten\tMenge\r\n\t\t\t\t\r\nSonstiges\t\t\t\t\r\n"));

    // The total list goes to gesamt.txt, beside it.
    beispiel::Bauer b(netz);
    b.Zweig(2, {KlassenID::Hausanschlusskasten, KlassenID::Klemme, KlassenID::Klemme}, QStringLiteral("Haus A"));
    auto gesamt = Fenster("1");
    gesamt->mnuExport->trigger();
    // Alt and Neu: the folder made by the first export is now offered too.
    EXPECT_EQ(gesamt->ComboDir->count(), 2);
    gesamt->ComboDir->setEditText(QStringLiteral("Neu"));
    gesamt->pbOK->click();
    const QByteArray g = Lies(Export() + QStringLiteral("/Neu/gesamt.txt"));
    EXPECT_TRUE(g.startsWith("Ort/Anlage\t\tBezeichnung\tDaten\tMenge\r\nGesamtst\xFC" "ckliste\t\t\t\t\r\n")) << g.constData();
    // The two terminals of the branch are summed into one row with quantity 2; its data field
    // holds a single blank.
    EXPECT_TRUE(g.contains("\t\tKlemme\t \t2\r\n")) << g.constData();
    EXPECT_TRUE(g.endsWith("Sonstiges\t\t\t\t\r\n"));
}

// No project is created here, so plan stays 0; the names alone decide the outcome.
TEST_F(StueckExport, RefusedOrEmptyNamesWriteNothingAndKeepTheFrameOpen)
{
    netz.Create();
    auto frm = Fenster("0");
    struct Fall {
        const char *name;
        bool meldung;
    } faelle[] = {{"", false}, {"a/b", true}, {"..", true}, {"../Daten", true}, {"/tmp", true}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Cleared in each round, so that msg.Texte() holds only what the current name caused.
        msg.Anfragen.clear();
        frm->mnuExport->trigger();
        frm->ComboDir->setEditText(QString::fromUtf8(f.name));
        frm->pbOK->click();
        EXPECT_TRUE(frm->fraExpPath->isVisible());
        EXPECT_EQ(msg.Texte(), f.meldung ? QStringList{QStringLiteral("Der angegebene Verzeichnisname ist ungültig.")}
                                         : QStringList());
        QDir(kxp::GlobalePfade().strDatenOrdner).refresh();
        QStringList geschrieben;
        for (const QString &d : {kxp::GlobalePfade().strDatenOrdner, Export(), QStringLiteral("/tmp")})
            geschrieben << QDir(d).entryList({QStringLiteral("einzel.txt")}, QDir::Files);
        EXPECT_TRUE(geschrieben.isEmpty());
    }
    // Since no refused name closed the frame, Cancel is what finally hides it.
    frm->pbAbbrechen->click();
    EXPECT_FALSE(frm->fraExpPath->isVisible());
}

TEST_F(StueckExport, BreaksInsideAFieldStayInTheirLineAndAFailedWriteSaysSo)
{
    netz.Create();
    plan = NeuesProjekt();
    // SQLite's char() puts a real TAB (9) and a CR LF pair (13, 10) into the stored fields.
    Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, "
                        "PositionNr) VALUES (%1, 'Lager', '', 'Kanal' || char(9) || '40x60', "
                        "'2 m' || char(13) || char(10) || 'grau', '1', 1)")
             .arg(plan)});
    auto frm = Fenster("0");
    frm->mnuExport->trigger();
    frm->ComboDir->setEditText(QStringLiteral("Breaks"));
    frm->pbOK->click();
    EXPECT_FALSE(frm->fraExpPath->isVisible());
    // Every line keeps its five fields: the TAB and the line break became blanks.
    const QByteArray text = Lies(Export() + QStringLiteral("/Breaks/einzel.txt"));
    // The CR LF pair turns into one blank, not two: "2 m", break, "grau" is written as "2 m grau".
    EXPECT_TRUE(text.endsWith("Lager\t\tKanal 40x60\t2 m grau\t1\r\n")) << text.constData();
    // Splitting at LF leaves an empty piece after the last line end, which is skipped. Four TABs
    // separate five fields.
    for (const QByteArray &zeile : text.split('\n'))
        if (!zeile.isEmpty())
            EXPECT_EQ(zeile.count('\t'), 4) << zeile.constData();

    // The file cannot be written (a folder of that name is in its place): the window says so and
    // the frame stays open.
    QDir().mkpath(Export() + QStringLiteral("/Gesperrt/einzel.txt"));
    msg.Anfragen.clear();
    frm->mnuExport->trigger();
    frm->ComboDir->setEditText(QStringLiteral("Gesperrt"));
    frm->pbOK->click();
    EXPECT_TRUE(frm->fraExpPath->isVisible());
    // An ASSERT, because the next check reads element 0 and must not run on an empty list.
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_TRUE(msg.Anfragen[0].Text.endsWith(QStringLiteral("konnte nicht geschrieben werden!")))
        << msg.Anfragen[0].Text.toStdString();
}

TEST_F(StueckExport, EnterAtTheDeleteQuestionKeepsTheFreeLine)
{
    netz.Create();
    plan = NeuesProjekt();
    Sql({QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, "
                        "PositionNr) VALUES (%1, 'Lager', '', 'Kanal', '2 m', '1', 1)")
             .arg(plan)});
    auto frm = Fenster("0");
    const int zeilen = frm->grdListe()->rowCount();
    // The free line is the last row of the list, so the deletion is aimed at it.
    frm->grdListe()->setCurrentCell(zeilen - 1, 0);
    // No scripted answer: the box answers with its default button, as Enter would.
    frm->mnuBearbeitenDelete->trigger();
    ASSERT_EQ(msg.Anfragen.size(), 1);
    EXPECT_EQ(msg.Anfragen[0].Standard, kxp::MsgAntwort::Nein);
    EXPECT_EQ(frm->grdListe()->rowCount(), zeilen);
    // The counter-check: with Yes the same action on the same row removes exactly one line, so the
    // unchanged count before was due to the answer.
    msg.Antworte(kxp::MsgAntwort::Ja);
    frm->mnuBearbeitenDelete->trigger();
    EXPECT_EQ(frm->grdListe()->rowCount(), zeilen - 1);
}

} // namespace
