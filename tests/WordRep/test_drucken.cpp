// Printing: LibreOffice converts to PDF, lp prints it; stand-ins of both on PATH record their
// arguments. No printer, no LibreOffice, a failing or hanging conversion.
#include "Umgebung.h"
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <csignal>

namespace {

// Exercises the print path of DoWordReport and DoWordReport2 against shell scripts that take the
// places of soffice, lp and lpstat. PATH is pointed at one temporary folder, so a program exists
// for a test only once the test has written it there. Each script leaves its arguments in a file
// beside itself, and the test reads that file after the call. Answers to message boxes are queued
// before the call; the recorded texts and opened URLs then show what the user would have seen.
// PATH and the time limit are process-wide and are put back in TearDown.
const QString kDruckfrage = QStringLiteral(
    "Beim Versuch, das Dokument zu drucken, ist ein Fehler aufgetreten!\r\nMöchten Sie das Dokument in der "
    "Textverarbeitung öffnen\r\nund versuchen, es von dort aus zu drucken?\r\nAutomatisches Drucken fehlgeschlagen");

class DruckTest : public WordRepTest {
protected:
    void SetUp() override
    {
        WordRepTest::SetUp();
        m_pfadVorher = qgetenv("PATH");
        // Replaces PATH instead of extending it, so programs installed on the machine are not
        // found and a script that is absent counts as not installed. The scripts themselves may
        // therefore use only shell builtins and absolute paths.
        qputenv("PATH", QFile::encodeName(m_bin.path()));
        // The limit is a static member: a test that lowers it would otherwise change the tests
        // that run after it.
        m_zeitlimitVorher = clsKXPWordRep::ProzessZeitlimitMs;
    }
    void TearDown() override
    {
        qputenv("PATH", m_pfadVorher);
        clsKXPWordRep::ProzessZeitlimitMs = m_zeitlimitVorher;
        WordRepTest::TearDown();
    }
    // A stand-in program: records its arguments, one a line, then runs `rumpf`.
    void Programm(const QString &name, const QString &rumpf)
    {
        QFile f(m_bin.filePath(name));
        // A failed ASSERT in a helper leaves only the helper; the calling test goes on and fails
        // at its own checks.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The redirection truncates, so a record holds the arguments of the last run only, and no
        // record exists until the program has run once. Passing both values in one arg call keeps
        // a "%1" inside `rumpf` from being replaced.
        f.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" > '%1'\n%2\n")
                    .arg(Protokoll(name), rumpf)
                    .toUtf8());
        // The script has to be flushed and closed before it is started: Linux refuses to execute a
        // file that is still open for writing.
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // soffice that writes <outdir>/<name>.pdf as LibreOffice does.
    void SofficeDasKonvertiert()
    {
        // The loop shifts until one argument is left, the document, and on the way keeps the value
        // behind --outdir. With "--outdir /t /d/zwei.docx" it ends with out=/t and b=zwei.docx,
        // and writes /t/zwei.pdf.
        Programm(QStringLiteral("soffice"),
                 QStringLiteral("while [ $# -gt 1 ]; do [ \"$1\" = --outdir ] && out=\"$2\"; shift; done\n"
                                "b=\"${1##*/}\"; echo pdf > \"$out/${b%.*}.pdf\""));
    }
    QString Protokoll(const QString &name) const { return m_bin.filePath(name + QStringLiteral(".args")); }
    // An empty list means that the program was never started, which the tests use to prove that a
    // step was not reached. Empty arguments are dropped, and an argument with a line break would
    // count as several.
    QStringList Argumente(const QString &name) const
    {
        QFile f(Protokoll(name));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Holds the scripts, their records and the pid file; the folder is deleted together with the
    // fixture.
    QTemporaryDir m_bin;
    QByteArray m_pfadVorher;
    int m_zeitlimitVorher = 0;
};

} // namespace

TEST_F(DruckTest, ConvertsWithLibreOfficeAndPrintsToTheProgramsPrinter)
{
    SofficeDasKonvertiert();
    Programm(QStringLiteral("lp"), QStringLiteral("exit 0"));
    struct Fall {
        QString gewaehlt;
        QString erwartet;
    };
    // The first case names a printer and gets it; the second leaves the name empty and must fall
    // back to the default printer.
    for (const Fall &f : {Fall{QStringLiteral("Werkstatt"), QStringLiteral("Werkstatt")}, Fall{QString(), QStringLiteral("Buero")}}) {
        SCOPED_TRACE(f.erwartet.toStdString());
        kxp::SetzeDruckerName(f.gewaehlt);
        QString name;
        // The output path is empty, so the report picks a file name itself and hands it back
        // through `name`; the checks below need it to recognise the document in the arguments.
        ASSERT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), QString(), true, false, &name), 0);
        EXPECT_TRUE(meldungen->Anfragen.isEmpty()) << meldungen->Texte().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(oeffner.Urls.isEmpty());
        const QStringList so = Argumente(QStringLiteral("soffice"));
        // Two switches, the profile, three words for the conversion, then the output folder at
        // index 6 and the document at index 7. The size check stops the test before a shorter list
        // is indexed.
        ASSERT_EQ(so.size(), 8);
        EXPECT_EQ(so.mid(0, 2), (QStringList{QStringLiteral("--headless"), QStringLiteral("--norestore")}));
        // A profile of its own keeps the conversion apart from a LibreOffice that is already
        // running, which would otherwise take over the call. The option expects a URL, not a path.
        EXPECT_TRUE(so[2].startsWith(QStringLiteral("-env:UserInstallation=file:///")));
        EXPECT_EQ(so.mid(3, 3), (QStringList{QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir")}));
        EXPECT_EQ(QFileInfo(so[7]).fileName(), name);
        const QStringList lp = Argumente(QStringLiteral("lp"));
        ASSERT_EQ(lp.size(), 7) << lp.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(lp.mid(0, 6), (QStringList{QStringLiteral("-d"), f.erwartet, QStringLiteral("-n"), QStringLiteral("1"),
                                             QStringLiteral("-o"), QStringLiteral("collate=true")}));
        // completeBaseName cuts only the last suffix, just as the script's ${b%.*} does, so both
        // agree on a name with several dots: "a.b.docx" gives "a.b.pdf".
        EXPECT_EQ(QFileInfo(lp[6]).fileName(), QFileInfo(name).completeBaseName() + QStringLiteral(".pdf"));
        // The printed result under a generated name is not kept; the PDF's folder is gone.
        EXPECT_FALSE(QFileInfo::exists(TempDocs() + QLatin1Char('/') + name));
        EXPECT_FALSE(QFileInfo::exists(lp[6]));
        EXPECT_TRUE(DatenDokumente().isEmpty());
    }
    // A document from the template prints the same way, and a saved result stays.
    const QString aus = umgebung->Datei(QStringLiteral("zwei.docx"));
    EXPECT_EQ(rep.DoWordReport2(Vorlage(), aus, true), 0);
    // The script overwrote its record when it ran again, so this is the call for zwei.docx and not
    // the one from the loop.
    EXPECT_EQ(QFileInfo(Argumente(QStringLiteral("soffice")).last()).fileName(), QStringLiteral("zwei.docx"));
    EXPECT_TRUE(QFileInfo::exists(aus));
}

TEST_F(DruckTest, NoPrinterAsksAndNoShowsNothing)
{
    SofficeDasKonvertiert();
    Programm(QStringLiteral("lp"), QStringLiteral("exit 0"));
    // Without a printer the question must come before any conversion, although working soffice and
    // lp scripts are in place; the empty soffice record further down proves that order.
    drucker.Namen.clear();
    const QString frage = QStringLiteral("Es ist kein Drucker installiert!\r\nMöchten Sie das Dokument in der Textverarbeitung öffnen?");

    meldungen->Antworte(kxp::MsgAntwort::Nein);
    QString name;
    EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), QString(), true, false, &name), 0);
    EXPECT_EQ(meldungen->Texte(), QStringList{frage});
    EXPECT_EQ(meldungen->Anfragen[0].Knoepfe, kxp::MsgKnoepfe::JaNein);
    EXPECT_TRUE(oeffner.Urls.isEmpty());
    EXPECT_TRUE(Argumente(QStringLiteral("soffice")).isEmpty());
    // After No, the document under its generated name must not stay behind in the temporary
    // folder.
    EXPECT_FALSE(QFileInfo::exists(TempDocs() + QLatin1Char('/') + name));

    // Recorded requests pile up, so the first question has to be cleared before the texts of the
    // second call are compared as a whole list.
    meldungen->Anfragen.clear();
    meldungen->Antworte(kxp::MsgAntwort::Ja);
    EXPECT_EQ(rep.DoWordReport2(Vorlage(), umgebung->Datei(QStringLiteral("v.docx")), true), 0);
    // DoWordReport2 ends the same question with one more line break, and the comparison holds it
    // to that exact text.
    EXPECT_EQ(meldungen->Texte(), QStringList{frage + QStringLiteral("\r\n")});
    EXPECT_EQ(OffeneDateien(), QStringList{QStringLiteral("v.docx")});
    EXPECT_TRUE(Argumente(QStringLiteral("soffice")).isEmpty());
}

TEST_F(DruckTest, PrintFailuresAskWhetherToOpenTheDocument)
{
    // `soffice` has three states: nullptr leaves the program out, an empty string installs the
    // converting script, and other text becomes the body of a script. `vorFrage` lists the
    // messages expected before the print question.
    struct Fall {
        const char *name;
        const char *soffice; // nullptr: not installed
        const char *lp;
        QStringList vorFrage;
    };
    const QStringList ohneLibreOffice{QStringLiteral("Zum Drucken wird LibreOffice benötigt, es ist nicht installiert.")};
    // Each case breaks the chain one step later: no program, exit code 1, exit code 0 without a
    // PDF, and a good PDF that lp rejects. The third shows that an exit code of 0 alone does not
    // count as a conversion.
    const QList<Fall> faelle = {
        {"ohne LibreOffice", nullptr, "exit 0", ohneLibreOffice},
        {"Konvertierung scheitert", "exit 1", "exit 0", {}},
        {"keine PDF", "exit 0", "exit 0", {}},
        {"lp scheitert", "", "exit 2", {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        // Removes the script of the case before, so that a nullptr case has no soffice wherever it
        // stands in the list.
        QFile::remove(m_bin.filePath(QStringLiteral("soffice")));
        if (f.soffice && QByteArray(f.soffice).isEmpty())
            SofficeDasKonvertiert();
        else if (f.soffice)
            Programm(QStringLiteral("soffice"), QString::fromUtf8(f.soffice));
        Programm(QStringLiteral("lp"), QString::fromUtf8(f.lp));
        for (kxp::MsgAntwort antwort : {kxp::MsgAntwort::Ja, kxp::MsgAntwort::Nein}) {
            oeffner.Urls.clear();
            const QString aus = umgebung->Datei(QStringLiteral("druck.docx"));
            // The scripted service answers in order: the hint (OK) only where one is shown.
            kxp::SkriptMeldungen eigene;
            if (!f.vorFrage.isEmpty())
                eigene.Antworte(kxp::MsgAntwort::OK);
            eigene.Antworte(antwort);
            // A failed print is no failed report: the document has been written, so the call still
            // returns 0 and only the question tells of the trouble.
            EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), aus, true), 0);
            EXPECT_EQ(eigene.Texte(), f.vorFrage + QStringList{kDruckfrage});
            EXPECT_EQ(OffeneDateien(), antwort == kxp::MsgAntwort::Ja ? QStringList{QStringLiteral("druck.docx")} : QStringList{});
            EXPECT_TRUE(QFileInfo::exists(aus));
        }
    }
}

TEST_F(DruckTest, AHangingConversionIsEndedAtItsTimeLimit)
{
    const QString pidDatei = m_bin.filePath(QStringLiteral("pid"));
    // exec replaces the shell by sleep under the same process id, so the id in the file belongs to
    // the process that hangs. Without exec, sleep would be a child and the id would say nothing
    // about it. Its 30 seconds lie far beyond the 500 ms limit set below.
    Programm(QStringLiteral("soffice"), QStringLiteral("echo $$ > '%1'\nexec /bin/sleep 30").arg(pidDatei));
    Programm(QStringLiteral("lp"), QStringLiteral("exit 0"));
    clsKXPWordRep::ProzessZeitlimitMs = 500;
    meldungen->Antworte(kxp::MsgAntwort::Nein);
    EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), umgebung->Datei(QStringLiteral("h.docx")), true), 0);
    EXPECT_EQ(meldungen->Texte(), QStringList{kDruckfrage});
    QFile f(pidDatei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const pid_t pid = pid_t(f.readAll().trimmed().toLongLong());
    // An unreadable number becomes 0, and kill(0, 0) addresses the test's own process group and
    // succeeds, so the check below would then say nothing about the helper.
    ASSERT_GT(pid, 0);
    // Signal 0 is not delivered, it only asks whether the process exists. A killed child that
    // nobody has waited for still exists, so this also requires that it was reaped.
    EXPECT_NE(::kill(pid, 0), 0); // the helper is gone
    EXPECT_TRUE(Argumente(QStringLiteral("lp")).isEmpty());
}

TEST_F(DruckTest, ThePrintSystemsListAndDefaultComeFromLpstat)
{
    // Takes away the fixture's printer list, after which the names come from the lpstat script.
    kxp::SetzeDruckerListe(nullptr);
    // With -e the script prints one printer name a line, with -d a sentence from which only the
    // name behind the colon is wanted: "system default destination: Werkstatt" gives "Werkstatt".
    Programm(QStringLiteral("lpstat"), QStringLiteral("case \"$1\" in\n-e) printf 'Buero\\nWerkstatt\\n';;\n"
                                                      "-d) echo 'system default destination: Werkstatt';;\nesac"));
    EXPECT_EQ(kxp::DruckerListe().Drucker(), (QStringList{QStringLiteral("Buero"), QStringLiteral("Werkstatt")}));
    EXPECT_EQ(kxp::AusgabeDrucker(), QStringLiteral("Werkstatt"));
    // A chosen name goes before the system's default.
    kxp::SetzeDruckerName(QStringLiteral("Buero"));
    EXPECT_EQ(kxp::AusgabeDrucker(), QStringLiteral("Buero"));

    // A failing lpstat still prints a sentence; it must not be taken for a printer name, and the
    // names read before must not survive.
    Programm(QStringLiteral("lpstat"), QStringLiteral("echo 'no system default destination'; exit 1"));
    kxp::SetzeDruckerName(QString());
    EXPECT_TRUE(kxp::DruckerListe().Drucker().isEmpty());
    EXPECT_EQ(kxp::AusgabeDrucker(), QString());
    QFile::remove(m_bin.filePath(QStringLiteral("lpstat"))); // no print system at all
    EXPECT_TRUE(kxp::DruckerListe().Drucker().isEmpty());
}
