// Field resolution on packages in memory: names, formats, breaks, blank lines, hostile values.
#include "DocxPaket.h"
#include "XmlBaum.h"
#include "modSerienbrief.h"
#include <QXmlStreamReader>
#include <gtest/gtest.h>

using kxp::docx::DocxPaket;
using kxp::docx::XmlKnoten;

namespace {

// A template whose body is the given paragraphs (WordprocessingML, "w:" prefix).
DocxPaket vorlage(const QString &absaetze)
{
    // Starts from a blank package, so the content types and relationships are already in order,
    // and puts the paragraphs in front of whatever its body holds. The replacement relies on the
    // body tag being written without attributes.
    DocxPaket p = DocxPaket::NeuesDokument({});
    QString dok = QString::fromUtf8(p.Teil(QStringLiteral("word/document.xml")));
    dok.replace(QStringLiteral("<w:body>"), QStringLiteral("<w:body>") + absaetze);
    p.SetzeTeil(QStringLiteral("word/document.xml"), dok.toUtf8());
    return p;
}

// The instruction lands inside a double-quoted attribute, so it must not contain quotes itself;
// field names in quotes go through komplex. The "x" is the old result that merging has to replace.
QString einfach(const QString &instr, const QString &rPr = QString())
{
    return QStringLiteral("<w:fldSimple w:instr=\"%1\"><w:r>%2<w:t>x</w:t></w:r></w:fldSimple>").arg(instr, rPr);
}

// Spreads the field over separate runs for its begin, code, separator, result and end. The code's
// format sits on the begin run and the result's on the run with "x", so a test can tell which of
// the two a merged value took over.
QString komplex(const QString &instr, const QString &codeRPr, const QString &ergebnisRPr)
{
    return QStringLiteral("<w:r>%2<w:fldChar w:fldCharType=\"begin\"/></w:r><w:r><w:instrText>%1</w:instrText></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"separate\"/></w:r><w:r>%3<w:t>x</w:t></w:r>"
                          "<w:r><w:fldChar w:fldCharType=\"end\"/></w:r>")
        .arg(instr, codeRPr, ergebnisRPr);
}

QString body(const DocxPaket &p)
{
    // Cuts off everything before the body, so that searches and counts see the content and not the
    // root element.
    const QString d = QString::fromUtf8(p.Teil(QStringLiteral("word/document.xml")));
    return d.mid(d.indexOf(QStringLiteral("<w:body>")));
}

} // namespace

TEST(Seriendruckfelder, InstructionsAreParsed)
{
    struct Fall {
        const char *anweisung;
        bool feld;
        const char *name;
        bool format;
    };
    // The keyword is read without regard to case but must be a whole word, so MERGEFIELDX is no
    // merge field. Quotes allow a blank in the name, and a backslash ends an unquoted name even
    // without a blank before it. A field without a name is still a merge field, with an empty
    // name.
    for (const Fall &f : {Fall{" MERGEFIELD Name \\* MERGEFORMAT ", true, "Name", true},
                          Fall{"mergefield \"Alter Name\"", true, "Alter Name", false},
                          Fall{" MERGEFIELD  Name\\*MERGEFORMAT", true, "Name", true},
                          Fall{" MERGEFIELD ", true, "", false},
                          Fall{" PAGE ", false, "", false},
                          Fall{" MERGEFIELDX ", false, "", false}}) {
        SCOPED_TRACE(f.anweisung);
        const kxpdocgen::FeldAnweisung a = kxpdocgen::LeseFeldAnweisung(QString::fromUtf8(f.anweisung));
        EXPECT_EQ(a.IstSeriendruckfeld, f.feld);
        EXPECT_EQ(a.Name, QString::fromUtf8(f.name));
        EXPECT_EQ(a.MergeFormat, f.format);
    }
}

TEST(Seriendruckfelder, NamesMatchTheHeaderRowWithoutCaseAndBlanks)
{
    // The two fields differ from the header row in case, and " Strom " also has blanks around it.
    // One is a simple and the other a complex field, so both forms go through the same matching.
    DocxPaket p = vorlage(QStringLiteral("<w:p>") + einfach(QStringLiteral(" MERGEFIELD strom ")) +
                          komplex(QStringLiteral(" MERGEFIELD \"KABEL TYP\" "), QString(), QString()) +
                          QStringLiteral("</w:p>"));
    ASSERT_EQ(kxpdocgen::Mischen(p, {QStringLiteral(" Strom "), QStringLiteral("Kabel typ")},
                                 {{QStringLiteral("16 A"), QStringLiteral("NYM-J")}})
                  .Code,
              0);
    // The values stand in neighbouring runs with nothing between them. Along with the two checks
    // below this shows that the fields are replaced by plain text and not merely given a new
    // result.
    EXPECT_TRUE(body(p).contains(QStringLiteral("16 A</w:t></w:r><w:r><w:t xml:space=\"preserve\">NYM-J</w:t>")))
        << body(p).toStdString();
    EXPECT_FALSE(body(p).contains(QStringLiteral("fldChar")));
    EXPECT_FALSE(body(p).contains(QStringLiteral("fldSimple")));
}

TEST(Seriendruckfelder, MergeformatKeepsTheResultFormatOtherwiseTheCodeFormat)
{
    // Bold marks the format of the field code and italic that of the old result, so the merged run
    // shows at once which one was used: italic with MERGEFORMAT, bold without.
    const QString fett = QStringLiteral("<w:rPr><w:b/></w:rPr>");
    const QString kursiv = QStringLiteral("<w:rPr><w:i/></w:rPr>");
    struct Fall {
        QString anweisung;
        QString erwartet;
    };
    for (const Fall &f : {Fall{QStringLiteral(" MERGEFIELD A \\* MERGEFORMAT "), QStringLiteral("<w:r><w:rPr><w:i/></w:rPr><w:t")},
                          Fall{QStringLiteral(" MERGEFIELD A "), QStringLiteral("<w:r><w:rPr><w:b/></w:rPr><w:t")}}) {
        DocxPaket p = vorlage(QStringLiteral("<w:p>") + komplex(f.anweisung, fett, kursiv) + QStringLiteral("</w:p>"));
        ASSERT_EQ(kxpdocgen::Mischen(p, {QStringLiteral("A")}, {{QStringLiteral("Wert")}}).Code, 0);
        // The expected text stops at "<w:t" and is completed here, which ties the format to the
        // very run that holds the value.
        EXPECT_TRUE(body(p).contains(f.erwartet + QStringLiteral(" xml:space=\"preserve\">Wert</w:t>"))) << body(p).toStdString();
    }
}

TEST(Seriendruckfelder, BreaksTabsAndHostileCharactersGiveAValidPart)
{
    DocxPaket p = vorlage(QStringLiteral("<w:p>") + einfach(QStringLiteral(" MERGEFIELD A ")) + QStringLiteral("</w:p>"));
    // CR LF has to count as one break and not two, a tab becomes an element of its own, and the
    // characters 0x01 and 0x0B have to vanish because XML 1.0 cannot hold them even as references.
    // "]]>" is not allowed in plain text either unless its ">" is escaped.
    const QString wert = QStringLiteral("a<b>&c\r\nZeile 2\tSpalte\nZeile 3") + QChar(0x01) + QChar(0x0B) +
                         QStringLiteral("\"]]>");
    ASSERT_EQ(kxpdocgen::Mischen(p, {QStringLiteral("A")}, {{wert}}).Code, 0);
    // Reads the part to its end; atEnd also turns true at the first error, so the loop stops on a
    // broken part too.
    QXmlStreamReader r(p.Teil(QStringLiteral("word/document.xml")));
    while (!r.atEnd())
        r.readNext();
    EXPECT_FALSE(r.hasError()) << r.errorString().toStdString();
    EXPECT_TRUE(body(p).contains(QStringLiteral(">a&lt;b&gt;&amp;c</w:t><w:br/><w:t xml:space=\"preserve\">Zeile 2</w:t><w:tab/>"
                                                "<w:t xml:space=\"preserve\">Spalte</w:t><w:br/>"
                                                "<w:t xml:space=\"preserve\">Zeile 3&quot;]]&gt;</w:t>")))
        << body(p).toStdString();
}

TEST(Seriendruckfelder, BlankLinesOfEmptyFieldsAreDropped)
{
    // A heading, a paragraph made of two fields and a blank, a paragraph with text before its
    // field, and a table cell holding just a field. Only the second may be dropped, so the two
    // counts below differ by one.
    const QString absaetze = QStringLiteral("<w:p><w:r><w:t>Kopf</w:t></w:r></w:p>") +
                             QStringLiteral("<w:p>") + einfach(QStringLiteral(" MERGEFIELD A ")) +
                             QStringLiteral("<w:r><w:t xml:space=\"preserve\"> </w:t></w:r>") +
                             komplex(QStringLiteral(" MERGEFIELD B "), QString(), QString()) + QStringLiteral("</w:p>") +
                             QStringLiteral("<w:p><w:r><w:t>Text: </w:t></w:r>") + einfach(QStringLiteral(" MERGEFIELD A ")) +
                             QStringLiteral("</w:p><w:tbl><w:tr><w:tc><w:p>") + einfach(QStringLiteral(" MERGEFIELD B ")) +
                             QStringLiteral("</w:p></w:tc></w:tr></w:tbl>");
    struct Fall {
        bool unterdruecken;
        int absaetze;
    };
    for (const Fall &f : {Fall{true, 4}, Fall{false, 5}}) {
        DocxPaket p = vorlage(absaetze);
        // Both values are empty, so whether a paragraph stays depends on what else it holds and on
        // the last argument.
        ASSERT_EQ(kxpdocgen::Mischen(p, {QStringLiteral("A"), QStringLiteral("B")}, {{QString(), QString()}}, f.unterdruecken).Code, 0);
        // kept: "Kopf", "Text: ", the cell's paragraph (a cell keeps one), the body's last one;
        // dropped with suppression: the paragraph made only of empty fields and a blank.
        EXPECT_EQ(body(p).count(QStringLiteral("<w:p>")) + body(p).count(QStringLiteral("<w:p/>")), f.absaetze - 1)
            << body(p).toStdString();
        // A table cell must contain a paragraph, so the emptied one stays in both cases; dropping
        // it would make the table invalid.
        EXPECT_TRUE(body(p).contains(QStringLiteral("<w:tc><w:p/></w:tc>"))) << body(p).toStdString();
    }
}

TEST(Seriendruckfelder, DirectoryConcatenatesAndOtherTypesFail)
{
    // Builds a one-field template whose settings name the given merge type; "catalog" is the file
    // format's value for a directory.
    auto mitTyp = [](const QString &typ) {
        DocxPaket p = vorlage(QStringLiteral("<w:p>") + einfach(QStringLiteral(" MERGEFIELD A ")) + QStringLiteral("</w:p>"));
        p.SetzeTeil(QStringLiteral("word/settings.xml"),
                    QStringLiteral("<w:settings xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                                   "<w:mailMerge><w:mainDocumentType w:val=\"%1\"/></w:mailMerge></w:settings>")
                        .arg(typ)
                        .toUtf8());
        // Storing the part is not enough: in a package, the document's settings are the part that
        // a relationship of the document points to.
        p.NeueBeziehung(QStringLiteral("word/document.xml"), kxp::docx::typ::RelBasis + QStringLiteral("settings"),
                        QStringLiteral("settings.xml"));
        return p;
    };
    DocxPaket verzeichnis = mitTyp(QStringLiteral("catalog"));
    ASSERT_EQ(kxpdocgen::Mischen(verzeichnis, {QStringLiteral("A")}, {{QStringLiteral("1")}, {QStringLiteral("2")}}).Code, 0);
    // The records of a directory follow each other in one section, so the number of section
    // settings must not grow with the number of records.
    EXPECT_EQ(body(verzeichnis).count(QStringLiteral("<w:sectPr>")), 1);
    // The paragraph of the second record starts directly behind that of the first, with no break
    // between them.
    EXPECT_TRUE(body(verzeichnis).contains(QStringLiteral(">1</w:t></w:r></w:p><w:p><w:r><w:t xml:space=\"preserve\">2<")));
    // The merge settings have to go, or the finished document would still be marked as the main
    // document of a merge.
    EXPECT_FALSE(verzeichnis.Teil(QStringLiteral("word/settings.xml")).contains("mailMerge"));

    // A type that cannot be merged is reported through code 6 and not treated like an ordinary
    // letter.
    DocxPaket etiketten = mitTyp(QStringLiteral("mailingLabels"));
    EXPECT_EQ(kxpdocgen::Mischen(etiketten, {QStringLiteral("A")}, {{QStringLiteral("1")}}).Code, 6);
}

TEST(Seriendruckfelder, AMacroTemplateBecomesAPlainDocument)
{
    DocxPaket p = vorlage(QStringLiteral("<w:p/>"));
    const QString haupt = QStringLiteral("word/document.xml");
    // Sets up the four traces a macro leaves in a package: the type of the main part, the macro
    // part, its content type and the relationship to it. The checks below go through the same
    // four.
    p.SetzeInhaltsTyp(haupt, QStringLiteral("application/vnd.ms-word.template.macroEnabledTemplate.main+xml"));
    p.SetzeTeil(QStringLiteral("word/vbaProject.bin"), "makro");
    p.SetzeInhaltsTyp(QStringLiteral("word/vbaProject.bin"), QStringLiteral("application/vnd.ms-office.vbaProject"));
    p.NeueBeziehung(haupt, QStringLiteral("http://schemas.microsoft.com/office/2006/relationships/vbaProject"),
                    QStringLiteral("vbaProject.bin"));
    kxpdocgen::VorlageZuDokument(p);
    EXPECT_EQ(p.InhaltsTyp(haupt), kxp::docx::typ::Dokument);
    EXPECT_FALSE(p.Hat(QStringLiteral("word/vbaProject.bin")));
    // A relationship left behind would point to a part that no longer exists.
    EXPECT_TRUE(p.Beziehungen(haupt).isEmpty());
    EXPECT_FALSE(p.Teil(QStringLiteral("[Content_Types].xml")).contains("vbaProject"));
    EXPECT_TRUE(kxpdocgen::PaketGueltig(p));
}
