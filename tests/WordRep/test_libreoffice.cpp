// Where LibreOffice is installed: the merged document converts to PDF and shows the merged values
// on their pages. The pages go to the build folder as pictures for review.
#include "Umgebung.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QUrl>

namespace {
// Merges two records, lets an installed LibreOffice convert the document to PDF and checks with
// pdftotext that the values of each record stand on their own page. Programs run one after the
// other through laufe, which returns their standard output; for the conversion, success shows only
// in the PDF that must exist afterwards. Without soffice or pdftotext the test is skipped, while
// pdftoppm is optional and only adds pictures.
QString laufe(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    // False means either that three minutes have passed or that the program did not start; both
    // give an empty result. The second wait lets the killed process end before its QProcess is
    // destroyed. The exit code is not looked at.
    if (!p.waitForFinished(180000)) {
        p.kill();
        p.waitForFinished();
        return QString();
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}
} // namespace

TEST_F(WordRepTest, LibreOfficeShowsTheMergedValuesOnTheirPages)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (soffice.isEmpty() || pdftotext.isEmpty())
        GTEST_SKIP() << "LibreOffice or pdftotext is not installed";
    const QString aus = umgebung->Datei(QStringLiteral("out.docx"));
    StringFeld2D d = Beispieldaten({QStringLiteral("Halle 1"), QStringLiteral("Halle 2")});
    // Row 1 is the first record, so this text is expected on page 0 below. It carries a line break
    // and markup characters through the merge and the conversion.
    d.Zeilen[1][3] = QStringLiteral("Zeile eins\nZeile zwei <&>");
    ASSERT_EQ(rep.DoWordReport(Vorlage(), d, aus), 0);

    QTemporaryDir tmp;
    // The profile lies in the temporary folder, so a LibreOffice that is already running cannot
    // take over the call.
    laufe(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                    QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(tmp.filePath(QStringLiteral("p"))).toString(),
                    QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), tmp.path(), aus});
    const QString pdf = tmp.filePath(QStringLiteral("out.pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // "-" sends the text to standard output. pdftotext ends each page with a form feed, so two
    // pages split into three pieces with an empty last one; the check below therefore asks for at
    // least two.
    const QStringList seiten = laufe(pdftotext, {QStringLiteral("-layout"), pdf, QStringLiteral("-")}).split(QLatin1Char('\f'));
    ASSERT_GE(seiten.size(), 2);
    struct Erwartung {
        int seite;
        const char *text;
    };
    for (const Erwartung &e : {Erwartung{0, "Projekt: Projekt Halle 1 – Anlage Halle 1"}, Erwartung{0, "Anlage Halle 1"},
                               Erwartung{0, "UV Halle 1"}, Erwartung{0, "Zeile eins"}, Erwartung{0, "Zeile zwei <&>"},
                               Erwartung{1, "Projekt: Projekt Halle 2 – Anlage Halle 2"}, Erwartung{1, "Anlage Halle 2"},
                               Erwartung{1, "Hinweis Halle 2"}}) {
        EXPECT_TRUE(seiten[e.seite].contains(QString::fromUtf8(e.text))) << e.text << "\n" << seiten[e.seite].toStdString();
    }
    // The first page must hold nothing of the second record, which would pass unnoticed if only
    // expected texts were looked for.
    EXPECT_FALSE(seiten[0].contains(QStringLiteral("Halle 2")));
    const QString pdftoppm = QStandardPaths::findExecutable(QStringLiteral("pdftoppm"));
    if (!pdftoppm.isEmpty())
        laufe(pdftoppm, {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), pdf,
                         KXP_AUSGABE(QStringLiteral("serienbrief_seite"))});
}
