// Mail merge and documents from a template: results, step codes, progress, cancel, warnings.
#include "Umgebung.h"
#include "XmlBaum.h"
#include "clsVTRQErrPtnr.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <sys/stat.h>

namespace {

// Runs the two report jobs, DoWordReport with a data array and DoWordReport2 with a template
// alone, and checks what they return, show and leave on disk. The result is read back from its zip
// package: relZiel and KopfzeilenJeAbschnitt trace each section to its header part, other checks
// look at text, content types and settings. Callbacks on rep and oeffner record progress and
// opened files or look at the folder in mid-job, while meldungen collects the message boxes. The
// recorders keep their entries until cleared, so a test that runs several jobs must clear them or
// expect the sum.
const QString kFehlgeschlagen = QStringLiteral("\r\nDokumentenerstellung ist fehlgeschlagen");

// An error component that counts every call made to it.
class ZaehlenderErrPtnr : public IVTRQErrPtnr {
public:
    // Shared by all the overrides that do something, so a single comparison with 0 proves that
    // none of them ran.
    int Aufrufe = 0;
    // The comma operator counts first and then yields true, so a call would look successful to the
    // caller and show up only in the counter.
    bool Initialize(const QString &, const QString &, const QString &) override { return ++Aufrufe, true; }
    QString VersionInfo() const override { return QString(); }
    void ApplicationVersioninfo(const QString &) override { ++Aufrufe; }
    short OnError(const QString &, const QString &, short) override { return ++Aufrufe, short(2); }
    void ProgrammBeenden() override { ++Aufrufe; }
};

// Has no relation to IVTRQErrPtnr. The virtual destructor makes the type polymorphic, so a check
// of the run-time type is possible and has to come out negative.
struct KeinErrPtnr {
    virtual ~KeinErrPtnr() = default;
};

QString relZiel(const QString &rels, const QString &id)
{
    // Looks the id up among the direct children of the relationships root. Id and Target carry no
    // prefix and so belong to no namespace, hence the empty first argument.
    kxp::docx::XmlKnoten w;
    kxp::docx::LeseXml(rels.toUtf8(), w);
    for (const auto &k : w.Kinder)
        if (k.Attribut(u"", u"Id") == id)
            return k.Attribut(u"", u"Target");
    // An unknown id gives an empty string, which shows up in the caller's list as an entry without
    // a part name.
    return QString();
}

// The header part each section of the result uses, in section order.
QStringList KopfzeilenJeAbschnitt(const QString &pfad)
{
    using kxp::docx::XmlKnoten;
    // Walks the document depth first, parent before children, so the references come out in
    // document order. The list has one entry per headerReference, not per section: a section
    // naming two headers would add two entries, and one naming none would add nothing.
    XmlKnoten dok;
    kxp::docx::LeseXml(ZipTeil(pfad, QStringLiteral("word/document.xml")), dok);
    const QString rels = QString::fromUtf8(ZipTeil(pfad, QStringLiteral("word/_rels/document.xml.rels")));
    QStringList teile;
    // A std::function rather than auto, because the lambda has to call itself by name. It captures
    // by reference and must not outlive this function.
    std::function<void(const XmlKnoten &)> suche = [&](const XmlKnoten &k) {
        if (k.IstW(u"headerReference"))
            teile << relZiel(rels, k.Attribut(kxp::docx::kNsR, u"id"));
        // Text nodes are passed over; only elements can contain a further reference.
        for (const XmlKnoten &kind : k.Kinder)
            if (kind.IstElement())
                suche(kind);
    };
    suche(dok);
    return teile;
}

} // namespace

TEST_F(WordRepTest, InitKeepsOnlyTheErrorComponentAndNeverCallsIt)
{
    // One counter spans the whole test: a successful Init, a refused one, a job that succeeds and
    // a job that fails. It is compared with 0 only at the end.
    ZaehlenderErrPtnr err;
    EXPECT_TRUE(rep.Init(&err, QStringLiteral(KXP_PROGRAM_DIR)));
    EXPECT_EQ(clsKXPWordRep::ErrPtnr(), &err);
    EXPECT_TRUE(meldungen->Anfragen.isEmpty());

    // Init has to report the wrong type itself, through its return value and one message box. The
    // count of 1 also relies on the first Init having shown nothing, as the list is not cleared in
    // between.
    KeinErrPtnr fremd;
    EXPECT_FALSE(rep.Init(&fremd, QStringLiteral(KXP_PROGRAM_DIR)));
    ASSERT_EQ(meldungen->Anfragen.size(), 1);
    EXPECT_EQ(meldungen->Anfragen[0].Text, QStringLiteral("Falscher Objekttyp 'KXPFault4'!"));
    EXPECT_EQ(meldungen->Anfragen[0].Titel, QStringLiteral("KXPDocGen3"));
    EXPECT_EQ(meldungen->Anfragen[0].Symbol, kxp::MsgSymbol::Fehler);
    // The folders are set up all the same: the data folder stays the test's.
    EXPECT_TRUE(kxp::GlobalePfade().strDatenOrdner.startsWith(umgebung->Pfad()));

    // Jobs that succeed and fail leave the error component untouched.
    StringFeld2D d = Beispieldaten({QStringLiteral("A")});
    // Runs after the refused Init, so it also shows that a wrong error component does not stop
    // later jobs.
    EXPECT_EQ(rep.DoWordReport(Vorlage(), d, umgebung->Datei(QStringLiteral("a.docx"))), 0);
    // Row 1 is now one cell shorter than the row of names, which makes the job end with -100.
    d.Zeilen[1].removeLast();
    EXPECT_EQ(rep.DoWordReport(Vorlage(), d), -100);
    EXPECT_EQ(err.Aufrufe, 0);
}

TEST_F(WordRepTest, MergeWritesOneSectionPerRecordWithBodyAndHeaderValues)
{
    // The target already exists with content that is no package. It is closed before the job runs,
    // so the bytes are on disk and no handle of the test is open on it.
    const QString aus = umgebung->Datei(QStringLiteral("out.docx"));
    QFile alt(aus); // an existing file is replaced
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    alt.close();

    std::vector<qint16> fortschritt;
    // Set once and not cleared between the passes, so the list holds the values of both runs one
    // after the other.
    rep.ProgressStatus = [&](qint16 p, bool &) { fortschritt.push_back(p); };
    QString name;
    const StringFeld2D d = Beispieldaten({QStringLiteral("Halle 1"), QStringLiteral("Halle 2")});
    // Both values of the flag must give the same document. The second pass also writes over a
    // complete result of the first.
    for (bool textdatei : {false, true}) {
        SCOPED_TRACE(textdatei);
        // Emptied in each pass so that the second cannot pass on what the first left behind.
        oeffner.Urls.clear();
        name.clear();
        ASSERT_EQ(rep.DoWordReport(Vorlage(), d, aus, false, textdatei, &name), 0);
        // The job hands back the bare file name without its folder, although it was given a full
        // path.
        EXPECT_EQ(name, QStringLiteral("out.docx"));
        EXPECT_TRUE(meldungen->Anfragen.isEmpty()) << meldungen->Texte().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(OffeneDateien(), QStringList{QStringLiteral("out.docx")});
        EXPECT_TRUE(DatenDokumente().isEmpty());

        QString fehler;
        EXPECT_TRUE(AlleTeileWohlgeformt(aus, &fehler)) << fehler.toStdString();
        // The main part must change its content type from template to document; a .docx that still
        // declares the template type does not match its extension.
        const QString typen = QString::fromUtf8(ZipTeil(aus, QStringLiteral("[Content_Types].xml")));
        EXPECT_TRUE(typen.contains(QStringLiteral("wordprocessingml.document.main+xml")));
        EXPECT_FALSE(typen.contains(QStringLiteral("template.main")));
        // Neither the link to the data source nor the one to the template may survive: the data
        // document is gone by now, and a leftover link would point to a file that no longer
        // exists.
        const QString einst = QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/settings.xml")));
        EXPECT_FALSE(einst.contains(QStringLiteral("mailMerge")));
        EXPECT_FALSE(einst.contains(QStringLiteral("attachedTemplate")));
        EXPECT_TRUE(ZipTeil(aus, QStringLiteral("word/_rels/settings.xml.rels")).isEmpty());

        // Two records give two sections. Guillemets enclose the placeholder text of a merge field,
        // so one left in the text would mean a field without its value.
        const QStringList abschnitte = AbschnittsTexte(ZipTeil(aus, QStringLiteral("word/document.xml")));
        ASSERT_EQ(abschnitte.size(), 2);
        EXPECT_TRUE(abschnitte[0].startsWith(QStringLiteral("Anlage Halle 1|VerteilungUV Halle 1")));
        EXPECT_TRUE(abschnitte[0].contains(QStringLiteral("Bemessungsstrom63 A")));
        EXPECT_TRUE(abschnitte[0].contains(QStringLiteral("Hinweis Halle 1")));
        EXPECT_FALSE(abschnitte[0].contains(QStringLiteral("«")));
        EXPECT_TRUE(abschnitte[1].startsWith(QStringLiteral("Anlage Halle 2|")));

        // The sections need header parts of their own, since a shared one could show the values of
        // only one record.
        const QStringList koepfe = KopfzeilenJeAbschnitt(aus);
        ASSERT_EQ(koepfe.size(), 2);
        EXPECT_NE(koepfe[0], koepfe[1]);
        EXPECT_TRUE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/") + koepfe[0])).contains(QStringLiteral("Projekt Halle 1")));
        // The angle brackets demand an element whose whole text is the value. The header line
        // "Projekt Halle 1" cannot satisfy this, so the header must hold the value a second time
        // on its own.
        EXPECT_TRUE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/") + koepfe[0])).contains(QStringLiteral(">Halle 1<")));
        EXPECT_TRUE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/") + koepfe[1])).contains(QStringLiteral("Projekt Halle 2")));
        EXPECT_TRUE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/") + koepfe[1])).contains(QStringLiteral(">Halle 2<")));
    }
    // The row of names counts as a row: two records make 3 rows, so the steps are 0, 33, 67 and
    // 100, once for each pass.
    EXPECT_EQ(fortschritt, (std::vector<qint16>{0, 33, 67, 100, 0, 33, 67, 100}));
    // A copy for review.
    QFile::remove(KXP_AUSGABE(QStringLiteral("serienbrief.docx")));
    // QFile::copy does not overwrite an existing file, so the copy of an earlier run has to be
    // removed first.
    QFile::copy(aus, KXP_AUSGABE(QStringLiteral("serienbrief.docx")));
}

TEST_F(WordRepTest, ProgressFollowsTheRowsWhateverTheBounds)
{
    // Each list has one value more than the array has rows: the 0 at the start and then one value
    // per finished row.
    struct Fall {
        int zeilen;
        std::vector<qint16> erwartet;
    };
    // Halves go to the even neighbour. With 8 rows, row 1 is 12.5 and gives 12, row 3 is 37.5 and
    // gives 38, row 5 is 62.5 and gives 62, row 7 is 87.5 and gives 88. Rounding halves up would
    // break the first list; the second, with thirds, would not notice.
    for (const Fall &f : {Fall{8, {0, 12, 25, 38, 50, 62, 75, 88, 100}}, Fall{3, {0, 33, 67, 100}}}) {
        QStringList anlagen;
        // Starts at 1 because the row of names is one of the rows: 8 rows need 7 records.
        for (int i = 1; i < f.zeilen; ++i)
            anlagen << QString::number(i);
        StringFeld2D d = Beispieldaten(anlagen);
        // The bounds differ between the dimensions, so progress computed from an index instead of
        // the number of rows done would be shifted.
        d.LBound1 = 0;
        d.LBound2 = 1;
        std::vector<qint16> p;
        rep.ProgressStatus = [&](qint16 wert, bool &) { p.push_back(wert); };
        EXPECT_EQ(rep.DoWordReport(Vorlage(), d, umgebung->Datei(QStringLiteral("p.docx"))), 0);
        EXPECT_EQ(p, f.erwartet);
    }
}

TEST_F(WordRepTest, TheDataDocumentHoldsTheArrayAsOneTable)
{
    // Chosen for its awkward cells: empty ones, which must still produce a cell, and "P<1>", which
    // has to be escaped in XML and read back unchanged.
    StringFeld2D d;
    d.LBound1 = 0;
    d.LBound2 = 1;
    d.Zeilen << QStringList{QStringLiteral("Anlage"), QStringLiteral("Verteilung"), QStringLiteral("Strom"), QStringLiteral("Projekt")}
             << QStringList{QStringLiteral("A"), QString(), QStringLiteral("16 A"), QStringLiteral("P<1>")}
             << QStringList{QStringLiteral("B"), QStringLiteral("UV"), QString(), QString()};
    // The fifth column goes to all three rows, because rows of unequal length end the job with
    // -100.
    d.Zeilen[0] << QStringLiteral("Bemerkung");
    d.Zeilen[1] << QString();
    d.Zeilen[2] << QString();
    QList<QStringList> tabelle;
    QStringList namen;
    // The hook runs while the job is still busy showing the result, the moment at which the data
    // document can be read. What it finds is kept in the outer variables and checked after the
    // job.
    oeffner.BeimOeffnen = [&](const QUrl &) { // the data document is removed only after the result is shown
        namen = DatenDokumente();
        // Leaves the table empty; the size check after the job then reports the wrong number of
        // files.
        if (namen.size() != 1)
            return;
        kxp::docx::XmlKnoten dok;
        kxp::docx::LeseXml(ZipTeil(TempDocs() + QLatin1Char('/') + namen[0], QStringLiteral("word/document.xml")), dok);
        const kxp::docx::XmlKnoten *tbl = dok.KindW(u"body")->KindW(u"tbl");
        // Without a table the loop runs over an empty vector, so the failure appears in the
        // comparison below and not as a null access.
        for (const auto &tr : tbl ? tbl->Kinder : std::vector<kxp::docx::XmlKnoten>{}) {
            if (!tr.IstW(u"tr"))
                continue;
            // Each row starts its own list and each cell adds its whole text, so an empty cell
            // counts as an empty string and the column positions stay right.
            tabelle << QStringList();
            for (const auto &tc : tr.Kinder)
                if (tc.IstW(u"tc"))
                    tabelle.last() << tc.AlleTexte();
        }
    };
    ASSERT_EQ(rep.DoWordReport(Vorlage(), d, umgebung->Datei(QStringLiteral("d.docx"))), 0);
    ASSERT_EQ(namen.size(), 1);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Data_\\d{6}\\.docx$")).match(namen[0]).hasMatch()) << namen[0].toStdString();
    EXPECT_EQ(tabelle, d.Zeilen); // 3 rows, 5 columns; element (0, 1) in cell (1, 1)
    EXPECT_TRUE(DatenDokumente().isEmpty());
}

TEST_F(WordRepTest, CancelAfterTheFirstRowEndsWithSevenAndOneWarning)
{
    std::vector<qint16> p;
    // The flag is already set at the first report, the 0. Three rows would otherwise give 0, 33,
    // 67, 100; here 33 and 67 are missing, and the 100 still comes to finish the display.
    rep.ProgressStatus = [&](qint16 wert, bool &abbrechen) {
        p.push_back(wert);
        abbrechen = true;
    };
    const QString aus = umgebung->Datei(QStringLiteral("abbruch.docx"));
    EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A"), QStringLiteral("B")}), aus), 7);
    EXPECT_EQ(p, (std::vector<qint16>{0, 100}));
    EXPECT_EQ(meldungen->Texte(), QStringList{QStringLiteral("Operation durch Anwender abgebrochen") + kFehlgeschlagen});
    EXPECT_EQ(meldungen->Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    EXPECT_EQ(meldungen->Anfragen[0].Symbol, kxp::MsgSymbol::Warnung);
    // A cancelled job cleans up after itself: the data document is removed, no result is written
    // and nothing is opened.
    EXPECT_TRUE(DatenDokumente().isEmpty());
    EXPECT_FALSE(QFileInfo::exists(aus));
    EXPECT_TRUE(oeffner.Urls.isEmpty());
}

TEST_F(WordRepTest, FailuresGiveTheirCodeAndWarningAndWriteNothing)
{
    // Writes the bytes and returns the full path. The QFile closes when it goes out of scope, so
    // the content is on disk before a job reads it.
    auto datei = [&](const QString &name, const QByteArray &inhalt) {
        QFile f(umgebung->Datei(name));
        f.open(QIODevice::WriteOnly);
        f.write(inhalt);
        return f.fileName();
    };
    // A template whose document part is not well-formed.
    kxp::docx::DocxPaket kaputt;
    // Starts from the good template and exchanges only the document part, so the refusal can come
    // from that part alone. The same package object then serves for the deeply nested template.
    ASSERT_TRUE(kaputt.Lesen(Vorlage()));
    kaputt.SetzeTeil(QStringLiteral("word/document.xml"), "<w:document><w:body>");
    ASSERT_TRUE(kaputt.Schreiben(umgebung->Datei(QStringLiteral("kaputt.dotx"))));
    // A template that asks for too much: one element nested 50,000 levels deep (a few KB packed).
    const QByteArray dokKopf = "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>";
    // Well-formed, but unpacked it has about 550,000 bytes of tags: 50,000 times 5 for the opening
    // and 50,000 times 6 for the closing ones. The depth must be refused with code 4 before it can
    // exhaust the stack.
    kaputt.SetzeTeil(QStringLiteral("word/document.xml"), dokKopf + QByteArray("<w:p>").repeated(50000) +
                                                              QByteArray("</w:p>").repeated(50000) + "</w:body></w:document>");
    ASSERT_TRUE(kaputt.Schreiben(umgebung->Datei(QStringLiteral("tief.dotx"))));

    StringFeld2D gut = Beispieldaten({QStringLiteral("A")});
    StringFeld2D leererName = gut;
    // A column name of blanks counts as no name and is noticed when the data is attached, hence
    // code 5.
    leererName.Zeilen[0][2] = QStringLiteral("  ");
    StringFeld2D unbekannt = gut;
    // The name itself is valid, so attaching succeeds; the mismatch with the template's fields
    // appears only in the merge, hence code 6.
    unbekannt.Zeilen[0][1] = QStringLiteral("Abgang");
    StringFeld2D ohneSatz;
    ohneSatz.Zeilen << gut.Zeilen[0];
    StringFeld2D ungleich = gut;
    ungleich.Zeilen[1].removeLast();
    StringFeld2D ohneSpalten;
    // Equal row lengths alone are not enough: two rows of zero cells end like unequal rows.
    ohneSpalten.Zeilen << QStringList() << QStringList();

    struct Fall {
        const char *name;
        QString vorlage;
        StringFeld2D daten;
        qint16 code;
        QString text;
    };
    const QString fehlt = umgebung->Datei(QStringLiteral("fehlt.dotx"));
    // A named pipe or a folder as template is no template file: refused at once, never waited on.
    const QString pipe = umgebung->Datei(QStringLiteral("pipe.dotx"));
    // Opening a pipe for reading blocks until someone opens it for writing. A job that opened the
    // template before checking its kind would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString ordner = umgebung->Datei(QStringLiteral("ordner.dotx"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The codes follow the order of the steps: 1 template not found, 4 not readable, 5 data not
    // attached, 6 merge impossible. For -100 the text has another form, with the step in hand, the
    // error number and its description, and without the usual ending.
    const QList<Fall> faelle = {
        {"pipe", pipe, gut, 1, QStringLiteral("Dokumentenvorlage '") + pipe + QStringLiteral("' existiert nicht") + kFehlgeschlagen},
        {"ordner", ordner, gut, 1,
         QStringLiteral("Dokumentenvorlage '") + ordner + QStringLiteral("' existiert nicht") + kFehlgeschlagen},
        {"leer", QString(), gut, 1, QStringLiteral("Dokumentenvorlage '' existiert nicht") + kFehlgeschlagen},
        {"blanks", QStringLiteral("   "), gut, 1, QStringLiteral("Dokumentenvorlage '   ' existiert nicht") + kFehlgeschlagen},
        {"fehlt", fehlt, gut, 1, QStringLiteral("Dokumentenvorlage '") + fehlt + QStringLiteral("' existiert nicht") + kFehlgeschlagen},
        {"kein zip", datei(QStringLiteral("text.dotx"), "kein Archiv"), gut, 4,
         QStringLiteral("Vorlagedatei kann nicht geöffnet werden") + kFehlgeschlagen},
        {"binaer", datei(QStringLiteral("alt.dot"), QByteArray::fromHex("d0cf11e0a1b11ae1") + QByteArray(512, '\0')), gut, 4,
         QStringLiteral("Vorlagedatei kann nicht geöffnet werden") + kFehlgeschlagen},
        {"xml", umgebung->Datei(QStringLiteral("kaputt.dotx")), gut, 4,
         QStringLiteral("Vorlagedatei kann nicht geöffnet werden") + kFehlgeschlagen},
        {"tief", umgebung->Datei(QStringLiteral("tief.dotx")), gut, 4,
         QStringLiteral("Vorlagedatei kann nicht geöffnet werden") + kFehlgeschlagen},
        {"leerer Feldname", Vorlage(), leererName, 5, QStringLiteral("Datendatei kann nicht angedockt werden") + kFehlgeschlagen},
        {"unbekanntes Feld", Vorlage(), unbekannt, 6,
         QStringLiteral("Seriendruckfunktion kann nicht ausgeführt werden") + kFehlgeschlagen},
        {"kein Datensatz", Vorlage(), ohneSatz, 6, QStringLiteral("Seriendruckfunktion kann nicht ausgeführt werden") + kFehlgeschlagen},
        {"ungleiche Zeilen", Vorlage(), ungleich, -100,
         QStringLiteral("Bearbeitungsschritt: Dokumentenerstellung ist fehlgeschlagenAnlegen der Tabelle\r\n\r\n 9\r\n"
                        "Index außerhalb des gültigen Bereichs")},
        {"ohne Spalten", Vorlage(), ohneSpalten, -100,
         QStringLiteral("Bearbeitungsschritt: Dokumentenerstellung ist fehlgeschlagenAnlegen der Tabelle\r\n\r\n 9\r\n"
                        "Index außerhalb des gültigen Bereichs")},
    };
    const QString aus = umgebung->Datei(QStringLiteral("nie.docx"));
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        meldungen->Anfragen.clear();
        int meldungenFortschritt = 0;
        // Set anew in each round, because the lambda refers to a counter that lives only for that
        // round.
        rep.ProgressStatus = [&](qint16, bool &) { ++meldungenFortschritt; };
        EXPECT_EQ(rep.DoWordReport(f.vorlage, f.daten, aus), f.code);
        ASSERT_EQ(meldungen->Anfragen.size(), 1);
        EXPECT_EQ(meldungen->Anfragen[0].Text, f.text);
        EXPECT_EQ(meldungen->Anfragen[0].Titel, QStringLiteral("kalvex pro"));
        // One target name serves all cases, as none of them may create it.
        EXPECT_FALSE(QFileInfo::exists(aus));
        EXPECT_TRUE(DatenDokumente().isEmpty());
        EXPECT_TRUE(oeffner.Urls.isEmpty());
        if (f.code == 1) {
            EXPECT_EQ(meldungenFortschritt, 0); // nothing else happens
        }
    }
}

TEST_F(WordRepTest, UnwritableTempDocsGivesThree)
{
    // The parent folder must exist, since QFile does not create missing folders. The plain file
    // then occupies the name, and the folder for temporary documents cannot be made.
    QDir().mkpath(kxp::GlobalePfade().strDokumentePfad);
    QFile f(TempDocs()); // a file where the folder should be
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")})), 3);
    EXPECT_EQ(rep.DoWordReport2(Vorlage()), 3);
    // Both jobs must give the same text. The list is not cleared between them, so two equal
    // entries are expected.
    EXPECT_EQ(meldungen->Texte(), QStringList(2, QStringLiteral("Neues Dokument kann nicht geöffnet werden") + kFehlgeschlagen));
}

TEST_F(WordRepTest, WithoutSaveAsTheResultGoesToTempDocsAndIsShown)
{
    QString name;
    // An empty target path means no save under another name. The name handed back is then the only
    // way for the caller to find the document.
    ASSERT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), QString(), false, false, &name), 0);
    EXPECT_TRUE(name.endsWith(QStringLiteral(".docx")));
    EXPECT_TRUE(QFileInfo(TempDocs() + QLatin1Char('/') + name).isFile());
    EXPECT_EQ(OffeneDateien(), QStringList{name});
    EXPECT_TRUE(DatenDokumente().isEmpty());
}

TEST_F(WordRepTest, DocumentFromTemplateKeepsItsFields)
{
    const QString aus = umgebung->Datei(QStringLiteral("vorlage.docx"));
    ASSERT_EQ(rep.DoWordReport2(Vorlage(), aus), 0);
    EXPECT_TRUE(meldungen->Anfragen.isEmpty());
    EXPECT_TRUE(AlleTeileWohlgeformt(aus));
    const QString dok = QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/document.xml")));
    // Compared with the template itself rather than with fixed strings, so the test holds when the
    // template's wording changes. The field instruction and the placeholder are checked separately
    // below.
    EXPECT_EQ(AbschnittsTexte(dok.toUtf8()), AbschnittsTexte(ZipTeil(Vorlage(), QStringLiteral("word/document.xml"))));
    EXPECT_TRUE(dok.contains(QStringLiteral("MERGEFIELD Anlage")));
    EXPECT_TRUE(dok.contains(QStringLiteral("«Verteilung»")));
    EXPECT_TRUE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("[Content_Types].xml"))).contains(QStringLiteral("document.main+xml")));
    EXPECT_FALSE(QString::fromUtf8(ZipTeil(aus, QStringLiteral("word/settings.xml"))).contains(QStringLiteral("attachedTemplate")));
    EXPECT_EQ(OffeneDateien(), QStringList{QStringLiteral("vorlage.docx")});
}

TEST_F(WordRepTest, AResultThatCannotBeWrittenEndsInTheTechnicalMessage)
{
    // The folder "fehlt" does not exist, so template and data are fine and the job fails only on
    // writing the result.
    const QString aus = umgebung->Datei(QStringLiteral("fehlt/x.docx"));
    EXPECT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), aus), -100);
    ASSERT_EQ(meldungen->Anfragen.size(), 1);
    // Only the beginning is compared, up to the error number; the description after it is left
    // open.
    EXPECT_TRUE(meldungen->Anfragen[0].Text.startsWith(
        QStringLiteral("Bearbeitungsschritt: Dokumentenerstellung ist fehlgeschlagenAndocken der Datendatei\r\n\r\n 75\r\n")))
        << meldungen->Anfragen[0].Text.toStdString();
    // The data document had been made by then and must be removed on this path too.
    EXPECT_TRUE(DatenDokumente().isEmpty());

    meldungen->Anfragen.clear();
    EXPECT_EQ(rep.DoWordReport2(Vorlage(), aus), -100);
    ASSERT_EQ(meldungen->Anfragen.size(), 1);
    // DoWordReport2 has no data steps, so its message names none and the number follows after a
    // single line break.
    EXPECT_TRUE(meldungen->Anfragen[0].Text.startsWith(QStringLiteral("Bearbeitungsschritt: Dokumentenerstellung ist fehlgeschlagen\r\n75\r\n")));
    EXPECT_TRUE(meldungen->Anfragen[0].Text.endsWith(QStringLiteral("\r\n")));
    EXPECT_TRUE(oeffner.Urls.isEmpty());
}
