// The picture export into a document made from a template: the package read back through libzip,
// every part parsed with QXmlStreamReader, the paragraphs of each page in list order, and the
// failures with their messages.
#include "Umgebung.h"
#include "clsWordBildExport.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>

using kxpdocgen::WordBild;

namespace {

// Exports page pictures into documents made from a template and checks the written package instead
// of the exporter's state. Seite draws a numbered bitmap, StartWinWord builds the document, and
// Inhalt reads it back: Beziehungen maps relationship ids to targets and Absaetze turns each
// paragraph into one line of text, so a whole document compares as a string list. The BildExport
// fixture records the exporter's message line, while the base fixture supplies folders, message
// boxes and the record of opened files. Failure and abort must leave neither a document nor an
// opened file.
const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");
const QString kR = QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");

// Each paragraph of the body as "keep alignment font bold size: text", a picture as
// "[picture width height/width target]" with its relationship resolved.
QStringList Absaetze(const QByteArray &dokument, const QHash<QString, QString> &rels)
{
    QStringList aus;
    QXmlStreamReader r(dokument);
    // Collects the current paragraph in the order of its elements. A heading with keepNext, jc,
    // rFonts, b and sz becomes "keep1 center Arial b1 24:", so elements in another order change
    // the string as well.
    QString p;
    // Font, bold and size also occur in the properties of runs. Only those inside pPr, the
    // paragraph's own, go into the string.
    bool imPPr = false;
    while (!r.atEnd()) {
        r.readNext();
        // A copy of the attributes, which stays valid when the reader moves on; it is empty for
        // tokens other than start elements.
        const auto a = r.attributes();
        if (r.isStartElement() && r.namespaceUri() == kW) {
            // A view into the reader, valid only until the next read. Reading the element text
            // moves the reader and therefore stands in the last branch, after which the name is
            // not used.
            const auto n = r.name();
            if (n == u"p")
                p.clear();
            else if (n == u"pPr")
                imPPr = true;
            else if (imPPr && n == u"jc")
                p += a.value(kW, QLatin1String("val")).toString() + QLatin1Char(' ');
            else if (imPPr && n == u"keepNext")
                p += QStringLiteral("keep") + a.value(kW, QLatin1String("val")).toString() + QLatin1Char(' ');
            else if (imPPr && n == u"rFonts")
                p += a.value(kW, QLatin1String("ascii")).toString() + QLatin1Char(' ');
            else if (imPPr && n == u"sz")
                p += a.value(kW, QLatin1String("val")).toString() + QLatin1Char(':');
            else if (imPPr && n == u"b")
                p += QStringLiteral("b") + a.value(kW, QLatin1String("val")).toString() + QLatin1Char(' ');
            else if (n == u"t")
                p += r.readElementText();
        } else if (r.isEndElement() && r.namespaceUri() == kW && r.name() == u"pPr") {
            imPPr = false;
        } else if (r.isEndElement() && r.namespaceUri() == kW && r.name() == u"p") {
            // A self-closing paragraph also reports its end, so an empty one enters the list as an
            // empty string.
            aus << p;
        } else if (r.isStartElement() && r.name() == u"extent") {
            // The width is printed as it stands and the height as a ratio to it: 613 / 947 gives
            // 0.647. A width of 0 yields 0 instead of a division by zero.
            const double cx = a.value(QLatin1String("cx")).toDouble();
            p += QStringLiteral("[picture %1 %2 ").arg(a.value(QLatin1String("cx"))).arg(cx > 0 ? a.value(QLatin1String("cy")).toDouble() / cx : 0, 0, 'f', 3);
        } else if (r.isStartElement() && r.name() == u"blip") {
            // The picture is named by its target and not its id, as ids may be numbered freely. A
            // question mark stands for an id without a relationship.
            p += rels.value(a.value(kR, QLatin1String("embed")).toString(), QStringLiteral("?")) + QLatin1Char(']');
        }
    }
    // The loop also ends at a syntax error, which would otherwise look like a shorter document.
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    return aus;
}

// The relationships of a part: id -> target.
QHash<QString, QString> Beziehungen(const QByteArray &rels)
{
    QHash<QString, QString> h;
    QXmlStreamReader r(rels);
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Relationship")
            h.insert(r.attributes().value(QLatin1String("Id")).toString(), r.attributes().value(QLatin1String("Target")).toString());
    return h;
}

// The content type [Content_Types].xml gives the part.
QString InhaltsTyp(const QString &paket, const QString &teil)
{
    // Part names in the content types begin with a slash while zip entries do not, so the slash is
    // added for the comparison.
    QXmlStreamReader r(ZipTeil(paket, QStringLiteral("[Content_Types].xml")));
    while (!r.atEnd())
        if (r.readNext() == QXmlStreamReader::StartElement && r.name() == u"Override" &&
            r.attributes().value(QLatin1String("PartName")) == QLatin1Char('/') + teil)
            return r.attributes().value(QLatin1String("ContentType")).toString();
    // Only Override entries are searched; a part covered merely by the default for its extension
    // gives an empty string.
    return QString();
}

// Adds an exporter and a list of its messages to the common test environment.
class BildExport : public WordRepTest {
protected:
    void SetUp() override
    {
        // The base comes first, since it prepares the environment that the pages and documents are
        // written to.
        WordRepTest::SetUp();
        // A red message gets a leading exclamation mark, so text and colour can be checked with
        // one string.
        exp.Meldungsziel = [this](const QString &t, bool rot) { meldung << (rot ? QStringLiteral("!") : QString()) + t; };
    }
    QString KalvexVorlage() const { return QStringLiteral(KXP_PROGRAM_DIR) + QStringLiteral("/Vorlagen/Kalvex.dotx"); }
    // A page bitmap of 947 x 613 pixels with its number drawn on it.
    WordBild Seite(int n)
    {
        QImage bild(947, 613, QImage::Format_RGB32);
        // The hue moves on by 70 degrees per page, which tells the pages apart by eye as well.
        bild.fill(QColor::fromHsv((n * 70) % 360, 60, 240));
        QPainter p(&bild);
        p.setFont(QFont(QStringLiteral("Arial"), 60));
        p.drawText(bild.rect(), Qt::AlignCenter, QStringLiteral("Seite %1").arg(n));
        // Painting has to end before the image is saved.
        p.end();
        const QString pfad = umgebung->Datei(QStringLiteral("Bild %1.BMP").arg(n));
        bild.save(pfad, "BMP");
        // Page 1 has no ID on purpose: its heading paragraph must still be written, only without
        // text.
        return {n == 1 ? QString() : QStringLiteral("ID %1").arg(n), pfad, QStringLiteral("Titel %1").arg(n)};
    }
    QStringList Dokumente() const { return QDir(TempDocs()).entryList(QDir::Files); }
    // The written document's paragraphs; every part must be well-formed.
    QStringList Inhalt(const QString &pfad)
    {
        QString welcher;
        // EXPECT and not ASSERT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(AlleTeileWohlgeformt(pfad, &welcher)) << welcher.toStdString();
        return Absaetze(ZipTeil(pfad, QStringLiteral("word/document.xml")),
                        Beziehungen(ZipTeil(pfad, QStringLiteral("word/_rels/document.xml.rels"))));
    }

    kxpdocgen::clsWordBildExport exp;
    QStringList meldung;
};

TEST_F(BildExport, PagesInListOrderAsHeadingPictureAndTitle)
{
    const std::vector<WordBild> seiten = {Seite(1), Seite(2), Seite(3)};
    ASSERT_TRUE(exp.StartWinWord(KalvexVorlage(), seiten));
    ASSERT_EQ(Dokumente(), QStringList{QFileInfo(exp.Dokument()).fileName()});
    // The document takes its name from the template: Kalvex.dotx leads to a name beginning with
    // "Kalvex_".
    EXPECT_TRUE(exp.Dokument().startsWith(TempDocs() + QStringLiteral("/Kalvex_")));
    EXPECT_EQ(OffeneDateien(), QStringList{QFileInfo(exp.Dokument()).fileName()});
    const QString d = exp.Dokument();

    // A document, not a template, naming no template.
    EXPECT_EQ(InhaltsTyp(d, QStringLiteral("word/document.xml")),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"));
    EXPECT_FALSE(ZipTeil(d, QStringLiteral("word/settings.xml")).contains("attachedTemplate"));
    EXPECT_FALSE(ZipTeil(d, QStringLiteral("word/_rels/settings.xml.rels")).contains("attachedTemplate"));

    // A4 landscape less 2.5 cm left and right: 14,004 twips of text width; pictures keep 947 : 613.
    const QString bild = QStringLiteral("[picture 8892540 0.647 media/seite%1.png]");
    QStringList erwartet;
    // Three paragraphs per page. Heading and picture are kept with the next paragraph, so a page
    // break cannot separate them from the title; the title itself is not, which leaves the break
    // between two pages free. Sizes are in half points: 24 is 12 pt, 20 is 10 pt.
    for (int n = 1; n <= 3; ++n)
        erwartet << QStringLiteral("keep1 center Arial b1 24:") + (n == 1 ? QString() : QStringLiteral("ID %1").arg(n))
                 << QStringLiteral("keep1 center Arial b0 20:") + bild.arg(n)
                 << QStringLiteral("keep0 left Arial b0 24:Titel %1").arg(n);
    EXPECT_EQ(Inhalt(d), erwartet); // the template's empty paragraph gave way to the first heading
    for (int n = 1; n <= 3; ++n) {
        QImage png;
        EXPECT_TRUE(png.loadFromData(ZipTeil(d, QStringLiteral("word/media/seite%1.png").arg(n)), "PNG")) << n;
        // The bitmaps become PNG files without being scaled; only the displayed size is fitted to
        // the text width.
        EXPECT_EQ(png.size(), QSize(947, 613));
    }
    // The message line is cleared at the end of a successful export.
    EXPECT_EQ(meldung.last(), QString());
    EXPECT_TRUE(meldung.contains(QStringLiteral("Bild ") + seiten[1].strPfad + QStringLiteral(" wird eingefügt")));
}

TEST_F(BildExport, TemplatesAndFailures)
{
    const QString fehlt = umgebung->Datei(QStringLiteral("Neu/Leer.dotx"));
    // Only the folder is created. The template itself must be missing, yet it has to be possible
    // to save a new one there.
    QDir().mkpath(QFileInfo(fehlt).path());
    const QString binaer = umgebung->Datei(QStringLiteral("Alt.dot"));
    {
        QFile f(binaer);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QByteArray::fromHex("D0CF11E0A1B11AE1") + QByteArray(504, '\0'));
    }
    // A template whose last paragraph holds text keeps it before the pages.
    const QString voll = umgebung->Datei(QStringLiteral("Voll.dotx"));
    {
        kxp::docx::DocxPaket p;
        ASSERT_TRUE(p.Lesen(KalvexVorlage()));
        QByteArray dok = p.Teil(QStringLiteral("word/document.xml"));
        // Turns the template's empty paragraph into one with text. If the pattern were not found,
        // the template would stay as it was and the case expecting "Kopf" would fail.
        dok.replace("<w:p/>", "<w:p><w:r><w:t>Kopf</w:t></w:r></w:p>");
        p.SetzeTeil(QStringLiteral("word/document.xml"), dok);
        ASSERT_TRUE(p.Schreiben(voll));
    }
    // A path to a file that does not exist, with ID and title filled in, so only the picture can
    // be the cause.
    const WordBild kaputt{QStringLiteral("X"), umgebung->Datei(QStringLiteral("fehlt.BMP")), QStringLiteral("T")};
    struct Fall {
        const char *was;
        QString vorlage;
        std::vector<WordBild> seiten;
        // Without a value no question may appear; with one, exactly one is expected.
        std::optional<kxp::MsgAntwort> antwort; // to "Soll eine neue erstellt werden?"
        bool ok;
        QString meldung;                        // red message of a failure
        QStringList absaetze;                   // of the document (first three at most)
    };
    // The order matters for the missing template: answering No must come before answering Yes,
    // because Yes creates the file at the same path.
    const std::vector<Fall> faelle = {
        {"no pages: the template's content only", KalvexVorlage(), {}, std::nullopt, true, {}, {QString()}},
        {"last paragraph with text stays", voll, {Seite(1)}, std::nullopt, true, {}, {"Kopf", "keep1 center Arial b1 24:"}},
        {"missing template, No", fehlt, {Seite(1)}, kxp::MsgAntwort::Nein, false,
         QStringLiteral("Dokumentvorlage ") + fehlt + QStringLiteral(" nicht gefunden!"), {}},
        {"missing template, Yes: saved empty, pictures into a new document", fehlt, {Seite(1)}, kxp::MsgAntwort::Ja,
         true, {}, {"keep1 center Arial b1 24:"}},
        {"binary template of the older format", binaer, {Seite(1)}, std::nullopt, false,
         QStringLiteral("Öffnen eines neuen Dokumentens ") + binaer + QStringLiteral(" mißlungen!"), {}},
        {"picture that cannot be read", KalvexVorlage(), {Seite(1), kaputt}, std::nullopt, false,
         QStringLiteral("Einfügen des Bildes ") + kaputt.strPfad + QStringLiteral(" in das Word-Dokument mißlungen!"), {}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        // Each case starts without the folder, so the exporter has to create it again and
        // documents of earlier cases cannot be counted.
        QDir(TempDocs()).removeRecursively();
        oeffner.Urls.clear();
        meldung.clear();
        meldungen->Anfragen.clear();
        // The answer must be queued before the export starts, because the question comes up in the
        // middle of the call.
        if (f.antwort)
            meldungen->Antworte(*f.antwort);
        EXPECT_EQ(exp.StartWinWord(f.vorlage, f.seiten), f.ok);
        EXPECT_EQ(meldungen->Anfragen.size(), f.antwort ? 1 : 0);
        if (f.antwort) {
            EXPECT_EQ(meldungen->Anfragen[0].Text, QStringLiteral("Die benötigte Dokumentvorlage ") + f.vorlage +
                                                       QStringLiteral(" existiert nicht. Soll eine neue erstellt werden?"));
            EXPECT_EQ(meldungen->Anfragen[0].Titel, QStringLiteral("Rückfrage"));
        }
        if (!f.ok) {
            EXPECT_EQ(meldung.last(), QLatin1Char('!') + f.meldung); // it stays in the message line
            // In the case with the unreadable picture, page 1 comes before the failing one, and
            // still no half-filled document may remain.
            EXPECT_TRUE(Dokumente().isEmpty());
            EXPECT_TRUE(oeffner.Urls.isEmpty());
            continue;
        }
        ASSERT_EQ(OffeneDateien(), QStringList{QFileInfo(exp.Dokument()).fileName()});
        // Only as many paragraphs as the case lists are compared; what follows them is left to the
        // test of the page order.
        EXPECT_EQ(Inhalt(exp.Dokument()).mid(0, f.absaetze.size()), f.absaetze);
        // One picture file per page. This relies on the templates used here having no pictures of
        // their own.
        EXPECT_EQ(ZipNamen(exp.Dokument()).filter(QStringLiteral("media/")).size(), qsizetype(f.seiten.size()));
    }
    // The template made on Yes is a valid, empty template: the pictures went into the document only.
    ASSERT_TRUE(QFile::exists(fehlt));
    EXPECT_TRUE(AlleTeileWohlgeformt(fehlt));
    EXPECT_EQ(InhaltsTyp(fehlt, QStringLiteral("word/document.xml")),
              QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml"));
    // An empty relationship map is enough, because no picture is expected, just the one empty
    // paragraph.
    EXPECT_EQ(Absaetze(ZipTeil(fehlt, QStringLiteral("word/document.xml")), {}), QStringList{QString()});
}

TEST_F(BildExport, AbortStopsBeforeTheNextPageAndShowsNothing)
{
    int fragen = 0;
    // The counter is raised before the comparison, so the first three questions get false and the
    // fourth gets true.
    exp.Abbruchfrage = [&] { return ++fragen > 3; }; // the start, the filling, page 1; page 2 is refused
    EXPECT_FALSE(exp.StartWinWord(KalvexVorlage(), {Seite(1), Seite(2), Seite(3)}));
    // After the refusal the exporter must stop at once: a fifth question would mean that it went
    // on to page 3.
    EXPECT_EQ(fragen, 4);
    // Page 1 was already inserted when the abort came, yet no document may be left.
    EXPECT_TRUE(Dokumente().isEmpty());
    EXPECT_TRUE(oeffner.Urls.isEmpty());
    EXPECT_FALSE(meldung.contains(QStringLiteral("Bild ") + umgebung->Datei(QStringLiteral("Bild 2.BMP")) +
                                  QStringLiteral(" wird eingefügt")));
}

TEST_F(BildExport, LibreOfficeConvertsTheDocument)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    // The program is optional on a test machine, so its absence skips the test instead of failing
    // it.
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice is not installed";
    ASSERT_TRUE(exp.StartWinWord(KalvexVorlage(), {Seite(1), Seite(2)}));
    QTemporaryDir tmp;
    QProcess p;
    // A user profile of its own in the temporary folder keeps the conversion apart from a
    // LibreOffice already running and from the user's settings.
    p.start(soffice, {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                      QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(tmp.filePath(QStringLiteral("p"))).toString(),
                      QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), tmp.path(),
                      exp.Dokument()});
    // Waits up to three minutes, since the first start with a fresh profile is slow.
    ASSERT_TRUE(p.waitForFinished(180000));
    // The converter keeps the base name and changes the extension. completeBaseName removes only
    // the last suffix, so a dot inside the name does no harm.
    const QString pdf = tmp.filePath(QFileInfo(exp.Dokument()).completeBaseName() + QStringLiteral(".pdf"));
    ASSERT_TRUE(QFile::exists(pdf));
    // Makes small page images at 40 dpi for looking at. The return value is not used, so the test
    // does not depend on pdftoppm being installed.
    QProcess::execute(QStringLiteral("pdftoppm"), {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("40"), pdf,
                                                   KXP_AUSGABE(QStringLiteral("bildexport_seite"))});
}

} // namespace
