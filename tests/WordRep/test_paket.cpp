// The package layer: round trip, refused archives, the unpack limit, relationships.
#include "DocxPaket.h"
#include "XmlBaum.h"
#include "testsupport.h"
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <memory>
#include <sys/stat.h>

using kxp::docx::DocxPaket;

// Tests the package and XML layers from both sides of their limits: what fits comes back
// unchanged, and what is malformed or goes beyond a limit is refused and leaves the target empty.
// Packages are mostly built in memory, turned into bytes by ZuDaten and read into a second object
// by LesenAusDaten, so writer and reader are checked against each other. Files on disk appear only
// where the kind or size of the file matters. Trees take the same way through SchreibeXml and
// LeseXml.
TEST(DocxPaket, RoundTripKeepsPartsAndPutsContentTypesFirst)
{
    DocxPaket p = DocxPaket::NeuesDokument({kxp::docx::XmlKnoten::W(QStringLiteral("p"))});
    p.SetzeTeil(QStringLiteral("word/media/bild1.png"), QByteArray(1000, 'x'));
    QString fehler;
    const QByteArray zip = p.ZuDaten(&fehler);
    ASSERT_FALSE(zip.isEmpty()) << fehler.toStdString();
    DocxPaket q;
    ASSERT_TRUE(q.LesenAusDaten(zip, &fehler)) << fehler.toStdString();
    EXPECT_EQ(q.Teilnamen().first(), QStringLiteral("[Content_Types].xml"));
    EXPECT_EQ(q.Teil(QStringLiteral("word/media/bild1.png")), QByteArray(1000, 'x'));
    EXPECT_EQ(q.HauptTeil(), QStringLiteral("word/document.xml"));
    EXPECT_EQ(q.InhaltsTyp(QStringLiteral("word/document.xml")), kxp::docx::typ::Dokument);
    EXPECT_EQ(q.InhaltsTyp(QStringLiteral("_rels/.rels")), kxp::docx::typ::Beziehungen);
}

TEST(DocxPaket, RefusesWhatIsNoPackageOrUnpacksTooFar)
{
    DocxPaket p = DocxPaket::NeuesDokument({});
    // Equal bytes compress to almost nothing, so the archive is small while its content exceeds
    // the 100000 of the second case; the limit has to apply to the unpacked size.
    p.SetzeTeil(QStringLiteral("word/gross.bin"), QByteArray(200000, '\0'));
    const QByteArray zip = p.ZuDaten();
    struct Fall {
        const char *name;
        QByteArray daten;
        qint64 grenze;
        bool ok;
    };
    // The fourth case puts eight foreign bytes before a good archive. A zip directory is found
    // from the end, so a tolerant reader could still open it; here the data has to begin as an
    // archive.
    for (const Fall &f : {Fall{"gut", zip, DocxPaket::kMaxEntpackt, true}, Fall{"zu gross", zip, 100000, false},
                          Fall{"kein zip", QByteArray("PK nicht wirklich"), DocxPaket::kMaxEntpackt, false},
                          Fall{"binaer", QByteArray::fromHex("d0cf11e0a1b11ae1") + zip, DocxPaket::kMaxEntpackt, false},
                          Fall{"leer", QByteArray(), DocxPaket::kMaxEntpackt, false}}) {
        SCOPED_TRACE(f.name);
        DocxPaket q;
        QString fehler;
        EXPECT_EQ(q.LesenAusDaten(f.daten, &fehler, f.grenze), f.ok);
        // After a refusal the object must be empty, so that a caller cannot go on with half a
        // package.
        EXPECT_EQ(q.Leer(), !f.ok);
        EXPECT_EQ(fehler.isEmpty(), f.ok);
    }
}

// A template path is read only when it names a regular file: a named pipe (which would block the
// open until a writer comes) and a folder are refused with the reader's reason.
TEST(DocxPaket, ReadsOnlyARegularFileWithinTheLimit)
{
    kxptest::TempUmgebung umgebung;
    const QString gut = umgebung.Datei(QStringLiteral("gut.dotx"));
    ASSERT_TRUE(DocxPaket::NeuesDokument({}).Schreiben(gut));
    const QString pipe = umgebung.Datei(QStringLiteral("pipe.dotx"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString ordner = umgebung.Datei(QStringLiteral("ordner.dotx"));
    ASSERT_TRUE(QDir().mkpath(ordner));
    // The size of the file as it lies on disk, so the last case is exactly one byte beyond its
    // limit and is refused for the file's size, before its content matters.
    const qint64 groesse = QFileInfo(gut).size();
    struct Fall {
        const char *was;
        QString pfad;
        qint64 grenze;
        QString fehler; // empty: read
    };
    for (const Fall &f : {Fall{"regular file", gut, DocxPaket::kMaxEntpackt, {}},
                          Fall{"named pipe", pipe, DocxPaket::kMaxEntpackt, QStringLiteral("Keine reguläre Datei")},
                          Fall{"folder", ordner, DocxPaket::kMaxEntpackt, QStringLiteral("Keine reguläre Datei")},
                          Fall{"file beyond the limit", gut, groesse - 1, QStringLiteral("Datei zu groß")}}) {
        SCOPED_TRACE(f.was);
        DocxPaket p;
        QString fehler;
        EXPECT_EQ(p.Lesen(f.pfad, &fehler, f.grenze), f.fehler.isEmpty());
        EXPECT_EQ(fehler, f.fehler);
        EXPECT_EQ(p.Leer(), !f.fehler.isEmpty());
    }
    QString fehler;
    // For a file that does not exist only some reason is required, not a certain wording.
    EXPECT_FALSE(DocxPaket().Lesen(umgebung.Datei(QStringLiteral("fehlt.dotx")), &fehler));
    EXPECT_FALSE(fehler.isEmpty());
}

TEST(DocxPaket, RelationshipTargetsStayInsideThePackage)
{
    // A target counts from the folder of the part that refers to it, here "word/". One ".." leads
    // to the package root and a leading slash starts there. A second ".." would leave the package,
    // and a URL with a scheme names no part, so both give an empty name.
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("media/a.png")), QStringLiteral("word/media/a.png"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("../customXml/i.xml")),
              QStringLiteral("customXml/i.xml"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("/word/x.xml")), QStringLiteral("word/x.xml"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("../../etc/passwd")), QString());
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("file:///etc/x")), QString());
    EXPECT_EQ(DocxPaket::BeziehungsTeil(QStringLiteral("word/document.xml")), QStringLiteral("word/_rels/document.xml.rels"));
    // An empty name stands for the package itself, whose relationships lie in the root folder.
    EXPECT_EQ(DocxPaket::BeziehungsTeil(QString()), QStringLiteral("_rels/.rels"));
}

TEST(XmlBaum, RefusesDoctypeAndKeepsTextAndNamespaces)
{
    kxp::docx::XmlKnoten w;
    // The document type is refused as such, however small its entity is, because entities can
    // expand without bound.
    EXPECT_FALSE(kxp::docx::LeseXml("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", w));
    EXPECT_FALSE(kxp::docx::LeseXml("<a><b></a>", w));
    const QByteArray xml = "<w:p xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                           "<w:t xml:space=\"preserve\"> a &amp; b </w:t></w:p>";
    ASSERT_TRUE(kxp::docx::LeseXml(xml, w));
    EXPECT_TRUE(w.IstW(u"p"));
    // The blanks at both ends have to survive, since they separate words between neighbouring
    // runs, and the reference comes back as a plain ampersand.
    EXPECT_EQ(w.AlleTexte(), QStringLiteral(" a & b "));
    kxp::docx::XmlKnoten zurueck;
    ASSERT_TRUE(kxp::docx::LeseXml(kxp::docx::SchreibeXml(w), zurueck));
    EXPECT_EQ(zurueck.KindW(u"t")->Attribut(kxp::docx::kNsXml, u"space"), QStringLiteral("preserve"));
    // 0x01 and 0xFFFE are outside the characters XML allows and are dropped, while the tab is
    // allowed and stays.
    EXPECT_EQ(kxp::docx::XmlErlaubterText(QStringLiteral("a") + QChar(0x01) + QChar(0xFFFE) + QStringLiteral("\tb")),
              QStringLiteral("a\tb"));
}

namespace {
// Depth 2 with "t" inside gives <a><a>t</a></a>.
QByteArray Verschachtelt(int tiefe, const QByteArray &innen = {})
{
    QByteArray x;
    for (int i = 0; i < tiefe; ++i)
        x += "<a>";
    x += innen;
    for (int i = 0; i < tiefe; ++i)
        x += "</a>";
    return x;
}
} // namespace

// Parts that ask for too deep a tree or too many nodes are refused with the reason; what is read
// stays below both bounds, whatever the input.
TEST(XmlBaum, RefusesTooDeepOrTooManyNodes)
{
    using kxp::docx::kMaxTiefe;
    // `grund` is a piece of the expected reason. It is empty for accepted input, and since every
    // string contains the empty one, the reason is then not checked.
    struct Fall {
        const char *name;
        QByteArray xml;
        qint64 maxKnoten;
        bool ok;
        const char *grund;
    };
    // Elements, attributes and texts each count as a node. The root with 99 children makes 100 and
    // passes, with 100 children it makes 101. Fifty children with one attribute or one text each
    // also give 1 + 50 + 50 = 101. Text inside the deepest element adds no level, and unclosed
    // input is refused for its depth before its missing end tags are noticed.
    const Fall faelle[] = {
        {"an der Tiefengrenze", Verschachtelt(kMaxTiefe, "t"), kxp::docx::kMaxKnoten, true, ""},
        {"eine Ebene zu tief", Verschachtelt(kMaxTiefe + 1), kxp::docx::kMaxKnoten, false, "verschachtelt"},
        {"50000 Ebenen", Verschachtelt(50000), kxp::docx::kMaxKnoten, false, "verschachtelt"},
        {"nicht geschlossen und tief", QByteArray("<a>").repeated(100000), kxp::docx::kMaxKnoten, false, "verschachtelt"},
        {"Knoten an der Grenze", "<a>" + QByteArray("<b/>").repeated(99) + "</a>", 100, true, ""},
        {"Elemente zu viele", "<a>" + QByteArray("<b/>").repeated(100) + "</a>", 100, false, "Knoten"},
        {"Attribute zu viele", "<a>" + QByteArray("<b x='1'/>").repeated(50) + "</a>", 100, false, "Knoten"},
        {"Texte zu viele", "<a>" + QByteArray("t<b/>").repeated(50) + "</a>", 100, false, "Knoten"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        kxp::docx::XmlKnoten w;
        QString fehler;
        EXPECT_EQ(kxp::docx::LeseXml(f.xml, w, &fehler, f.maxKnoten), f.ok);
        EXPECT_TRUE(fehler.contains(QLatin1String(f.grund))) << fehler.toStdString();
        if (!f.ok) {
            EXPECT_TRUE(w.Kinder.empty()); // nothing half read is handed out
        }
    }
}

// A tree the program builds itself may be deeper than any part it reads: writing it, collecting
// its texts and destroying it must not exhaust the stack.
TEST(XmlBaum, DeepTreeIsWrittenReadAndDestroyedWithoutRecursion)
{
    constexpr int tiefe = 200'000; // a recursive walk would need far more stack than a thread has
    auto wurzel = std::make_unique<kxp::docx::XmlKnoten>(kxp::docx::XmlKnoten::Element(QStringLiteral("a"), u"", QStringLiteral("a")));
    kxp::docx::XmlKnoten *k = wurzel.get();
    // Each step appends one child and moves into it. The pointer stays valid because a node gets
    // no second child, so the list holding the current node does not grow again.
    for (int i = 0; i < tiefe; ++i) {
        k->Kinder.push_back(kxp::docx::XmlKnoten::Element(QStringLiteral("a"), u"", QStringLiteral("a")));
        k = &k->Kinder.back();
    }
    k->Kinder.push_back(kxp::docx::XmlKnoten::TextKnoten(QStringLiteral("unten")));
    EXPECT_EQ(wurzel->AlleTexte(), QStringLiteral("unten"));
    const QByteArray xml = kxp::docx::SchreibeXml(*wurzel);
    // The root and its 200000 descendants have to be closed, hence one end tag more than `tiefe`.
    EXPECT_TRUE(xml.trimmed().endsWith(QByteArray("unten") + QByteArray("</a>").repeated(tiefe + 1)));
    // Destroys the tree here, inside the test, where the default way of each node destroying its
    // children would recurse through all levels.
    wurzel.reset();
}

// The package bounds one part as well as the whole: a part that declares or unpacks beyond its
// bound is refused before it is held in memory.
TEST(DocxPaket, RefusesAPartBeyondItsBound)
{
    constexpr qint64 grenze = 100000;
    // A part of exactly the bound is accepted and one byte more is refused.
    for (const qint64 groesse : {grenze, grenze + 1}) {
        DocxPaket p = DocxPaket::NeuesDokument({});
        p.SetzeTeil(QStringLiteral("word/gross.xml"), QByteArray(groesse, ' '));
        const QByteArray zip = p.ZuDaten();
        ASSERT_LT(zip.size(), 5000); // a small file that inflates far
        DocxPaket q;
        QString fehler;
        // The limit for the whole package stays at its default, so only the bound for a single
        // part can cause the refusal.
        EXPECT_EQ(q.LesenAusDaten(zip, &fehler, DocxPaket::kMaxEntpackt, grenze), groesse <= grenze) << groesse;
        EXPECT_EQ(fehler.isEmpty(), groesse <= grenze);
    }
}
