// Pasting the clipboard into a document the component wrote.
#include "Umgebung.h"
#include "XmlBaum.h"
#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>

using kxp::docx::XmlKnoten;

namespace {

// Checks PasteFromClipboard on documents that DoWordReport has just written: a test fills the
// clipboard, pastes under the name the report handed back, and reads word/document.xml from the
// saved file. The report has to run first, because the paste is given that name and not a path.
// The body is reduced to a list of strings, by paragraph in Absaetze or by top-level block in
// Gliederung, so an expected result is the earlier list with a small edit. A refused paste must
// leave the document part byte for byte as it was.
class EinfuegenTest : public WordRepTest {
protected:
    void SetUp() override
    {
        WordRepTest::SetUp();
        m_pfad = umgebung->Datei(QStringLiteral("Bericht.docx"));
        ASSERT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A")}), m_pfad, false, false, &m_name), 0);
        // Forgets whatever was opened so far, so that later checks see only what a paste opens.
        oeffner.Urls.clear();
    }
    // The body's paragraphs in document order (table cells included): their texts, a picture as "[Bild]".
    QStringList Absaetze() const
    {
        XmlKnoten dok;
        kxp::docx::LeseXml(ZipTeil(m_pfad, QStringLiteral("word/document.xml")), dok);
        QStringList l;
        // Goes down to each paragraph and stops there, so paragraphs nested inside one, such as
        // those of a text box, get no entry of their own. It is a named std::function because the
        // lambda has to call itself.
        std::function<void(const XmlKnoten &)> lauf = [&](const XmlKnoten &k) {
            if (k.IstW(u"p")) {
                QString t;
                // Gathers text from w:t elements only, so field codes do not show up, and does not
                // look inside a drawing once it is marked as a picture.
                std::function<void(const XmlKnoten &)> text = [&](const XmlKnoten &x) {
                    if (x.IstW(u"drawing"))
                        t += QStringLiteral("[Bild]");
                    else if (x.IstW(u"t"))
                        t += x.AlleTexte();
                    else
                        for (const XmlKnoten &c : x.Kinder)
                            if (c.IstElement())
                                text(c);
                };
                text(k);
                l << t;
                return;
            }
            for (const XmlKnoten &c : k.Kinder)
                if (c.IstElement())
                    lauf(c);
        };
        lauf(*dok.KindW(u"body"));
        return l;
    }
    QString m_pfad;
    QString m_name;
};

QImage testbild()
{
    QImage bild(120, 60, QImage::Format_RGB32);
    bild.fill(Qt::white);
    QPainter p(&bild);
    // The blue area covers x 10 to 59 and y 10 to 49, so the pixel at (30, 30) checked later lies
    // well inside it.
    p.fillRect(10, 10, 50, 40, Qt::blue);
    return bild;
}

} // namespace

TEST_F(EinfuegenTest, APictureBecomesAnEmbeddedPngAtTheParagraphsStart)
{
    const QStringList vorher = Absaetze();
    ASSERT_GE(vorher.size(), 4);
    QGuiApplication::clipboard()->setImage(testbild());
    // The name is given in capitals, so it has to match without regard to case. Page 7 does not
    // exist in this report of one record; the paste still succeeds because a paragraph number
    // takes precedence over the page.
    EXPECT_EQ(rep.PasteFromClipboard(m_name.toUpper(), 7, 3, true, false), 0);
    EXPECT_TRUE(meldungen->Anfragen.isEmpty()) << meldungen->Texte().join(QLatin1Char('|')).toStdString();
    QString fehler;
    EXPECT_TRUE(AlleTeileWohlgeformt(m_pfad, &fehler)) << fehler.toStdString();
    QStringList erwartet = vorher;
    // Paragraphs count from 1, so paragraph 3 is index 2. The picture goes into that paragraph and
    // adds none, which is why the list keeps its length.
    erwartet[2].prepend(QStringLiteral("[Bild]"));
    EXPECT_EQ(Absaetze(), erwartet);

    const QStringList bilder = ZipNamen(m_pfad).filter(QStringLiteral("word/media/"));
    ASSERT_EQ(bilder.size(), 1);
    QImage gelesen;
    ASSERT_TRUE(gelesen.loadFromData(ZipTeil(m_pfad, bilder[0]), "PNG"));
    EXPECT_EQ(gelesen.size(), QSize(120, 60));
    // Size and colour together show that the stored file is the clipboard's picture and not just
    // some valid PNG.
    EXPECT_EQ(gelesen.pixelColor(30, 30), QColor(Qt::blue));
    // A package has to declare a content type for each kind of part; without the entry for png the
    // new picture makes the document invalid.
    EXPECT_TRUE(ZipTeil(m_pfad, QStringLiteral("[Content_Types].xml")).contains("Extension=\"png\""));
    // Relationship targets are relative to the folder of the document part, so mid(5) cuts "word/"
    // off: "word/media/x.png" is looked for as "media/x.png".
    EXPECT_TRUE(ZipTeil(m_pfad, QStringLiteral("word/_rels/document.xml.rels")).contains(bilder[0].mid(5).toUtf8()));
    EXPECT_TRUE(oeffner.Urls.isEmpty()); // only the last call of a series opens the document
    // QFile::copy does not overwrite, so a copy left by an earlier run has to go first.
    QFile::remove(KXP_AUSGABE(QStringLiteral("eingefuegt.docx"))); // a copy for review
    QFile::copy(m_pfad, KXP_AUSGABE(QStringLiteral("eingefuegt.docx")));
}

TEST_F(EinfuegenTest, TextBecomesParagraphsBeforeTheParagraphOrReplacesTheBody)
{
    const QStringList vorher = Absaetze();
    QGuiApplication::clipboard()->setText(QStringLiteral("Erste Zeile\nZweite"));
    ASSERT_EQ(rep.PasteFromClipboard(m_name, -1, 3), 0);
    QStringList erwartet = vorher;
    // The last line joins the start of paragraph 3, and the lines before it become paragraphs of
    // their own. From a, b, c comes a, b, "Erste Zeile", "Zweitec". The prepend has to come before
    // the insert, which moves that paragraph to index 3.
    erwartet[2].prepend(QStringLiteral("Zweite"));
    erwartet.insert(2, QStringLiteral("Erste Zeile"));
    EXPECT_EQ(Absaetze(), erwartet);

    // All optional arguments omitted: the whole text is replaced, the section settings stay.
    const QByteArray sectVorher = ZipTeil(m_pfad, QStringLiteral("word/document.xml"));
    // The last w:sectPr is the one of the body itself; earlier ones would sit in paragraphs that
    // end a section. Everything from there to the end of the part is compared.
    const qsizetype s = sectVorher.lastIndexOf("<w:sectPr");
    // The line break at the end closes the second line and must not produce a third, empty
    // paragraph.
    QGuiApplication::clipboard()->setText(QStringLiteral("Nur noch\ndies\n"));
    ASSERT_EQ(rep.PasteFromClipboard(m_name), 0);
    EXPECT_EQ(Absaetze(), (QStringList{QStringLiteral("Nur noch"), QStringLiteral("dies")}));
    const QByteArray nachher = ZipTeil(m_pfad, QStringLiteral("word/document.xml"));
    EXPECT_EQ(nachher.mid(nachher.lastIndexOf("<w:sectPr")), sectVorher.mid(s));
    EXPECT_TRUE(meldungen->Anfragen.isEmpty());
    EXPECT_TRUE(oeffner.Urls.isEmpty());

    // The clipboard still holds the text, so this pastes once more; the last argument marks the
    // end of a series and opens the document.
    ASSERT_EQ(rep.PasteFromClipboard(m_name, -1, -1, false, true), 0);
    EXPECT_EQ(OffeneDateien(), QStringList{QStringLiteral("Bericht.docx")});
}

TEST_F(EinfuegenTest, UnknownDocumentOrParagraphGivesTheMessageAndMinusOne)
{
    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    const QByteArray vorher = ZipTeil(m_pfad, QStringLiteral("word/document.xml"));
    struct Fall {
        QString name;
        qint32 absatz;
    };
    // An unknown and an empty name, a paragraph beyond the end, and 0, which is no paragraph
    // because counting starts at 1; -1 stands for not given.
    for (const Fall &f : {Fall{QStringLiteral("Anderes.docx"), -1}, Fall{QString(), -1}, Fall{m_name, 999}, Fall{m_name, 0}}) {
        SCOPED_TRACE(f.absatz);
        meldungen->Anfragen.clear();
        // The call asks for the document to be opened, yet a failed paste must not open it, as the
        // check after the loop shows.
        EXPECT_EQ(rep.PasteFromClipboard(f.name, -1, f.absatz, false, true), -1);
        ASSERT_EQ(meldungen->Anfragen.size(), 1);
        EXPECT_TRUE(meldungen->Anfragen[0].Text.startsWith(QStringLiteral("--Fehler beim Einfügen aus der Zwischenablage!!!")));
        // The fixed opening of the message is 48 characters long, so a longer text proves that a
        // reason follows it.
        EXPECT_GT(meldungen->Anfragen[0].Text.size(), 48);
        EXPECT_EQ(meldungen->Anfragen[0].Titel, QStringLiteral("kalvex pro"));
    }
    EXPECT_EQ(ZipTeil(m_pfad, QStringLiteral("word/document.xml")), vorher);
    EXPECT_TRUE(oeffner.Urls.isEmpty());
}

namespace {

// The body's top-level paragraphs and tables: "|" for a section break that ends a page, "<Text>"
// for a paragraph with that text, "[Tabelle]" for a table.
QStringList Gliederung(const QString &pfad)
{
    XmlKnoten dok;
    kxp::docx::LeseXml(ZipTeil(pfad, QStringLiteral("word/document.xml")), dok);
    QStringList l;
    // Looks at direct children only, so a table is one entry whatever it holds, and the section
    // settings at the end of the body give none.
    for (const XmlKnoten &k : dok.KindW(u"body")->Kinder) {
        if (k.IstW(u"tbl")) {
            l << QStringLiteral("[Tabelle]");
        } else if (k.IstW(u"p")) {
            const XmlKnoten *pPr = k.KindW(u"pPr");
            // A paragraph that carries section settings is shown as a break even if it has text,
            // so such text would not be noticed here.
            l << (pPr && pPr->KindW(u"sectPr") ? QStringLiteral("|") : QLatin1Char('<') + k.AlleTexte() + QLatin1Char('>'));
        }
    }
    return l;
}

class SeitenTest : public WordRepTest {};

} // namespace

// A report of three records has three pages, one per record, each ended by a next-page section
// break. A page number without a paragraph puts the paste at the start of that page.
TEST_F(SeitenTest, APageNumberPastesAtTheStartOfThatPage)
{
    const QString pfad = umgebung->Datei(QStringLiteral("DreiSeiten.docx"));
    QString name;
    ASSERT_EQ(rep.DoWordReport(Vorlage(), Beispieldaten({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
                               pfad, false, false, &name),
              0);
    const QStringList vorher = Gliederung(pfad);
    // Three pages give two marks, because the settings of the last section stand directly in the
    // body and not in a paragraph.
    ASSERT_EQ(vorher.count(QStringLiteral("|")), 2) << vorher.join(' ').toStdString();
    // A page starts right behind the break before it. For <a>, |, <b>, |, <c> the second page
    // starts at index 2 and the third at index 4.
    const qsizetype seite2 = vorher.indexOf(QStringLiteral("|")) + 1;
    const qsizetype seite3 = vorher.indexOf(QStringLiteral("|"), seite2) + 1;

    struct Fall {
        qint32 seite;
        qsizetype pos; // where the pasted paragraph stands in the body before the paste
    };
    QStringList erwartet = vorher;
    // Page 3 first, so that the positions of the earlier pages stay as they were.
    for (const Fall &f : {Fall{3, seite3}, Fall{2, seite2}, Fall{1, 0}}) {
        SCOPED_TRACE(f.seite);
        const QString text = QStringLiteral("Eingefügt auf Seite %1").arg(f.seite);
        QGuiApplication::clipboard()->setText(text);
        ASSERT_EQ(rep.PasteFromClipboard(name, f.seite), 0);
        // The paste adds one paragraph of its own in front of the page's first block, even where
        // that block is a table.
        erwartet.insert(f.pos, QLatin1Char('<') + text + QLatin1Char('>'));
        EXPECT_EQ(Gliederung(pfad), erwartet);
    }
    EXPECT_TRUE(meldungen->Anfragen.isEmpty()) << meldungen->Texte().join(QLatin1Char('|')).toStdString();
    QString fehler;
    EXPECT_TRUE(AlleTeileWohlgeformt(pfad, &fehler)) << fehler.toStdString();

    // There is no fourth page: the message, and the document stays as it was.
    const QByteArray stand = ZipTeil(pfad, QStringLiteral("word/document.xml"));
    // The text of the last paste is still on the clipboard, so only the page number can be the
    // reason for the refusal.
    EXPECT_EQ(rep.PasteFromClipboard(name, 4), -1);
    ASSERT_EQ(meldungen->Anfragen.size(), 1);
    EXPECT_TRUE(meldungen->Anfragen[0].Text.startsWith(QStringLiteral("--Fehler beim Einfügen aus der Zwischenablage!!!")));
    EXPECT_EQ(ZipTeil(pfad, QStringLiteral("word/document.xml")), stand);
    QFile::remove(KXP_AUSGABE(QStringLiteral("seiten_eingefuegt.docx")));
    QFile::copy(pfad, KXP_AUSGABE(QStringLiteral("seiten_eingefuegt.docx")));
}
