// The package layer: round trip, refused archives, the unpack limit, relationships.
#include "DocxPaket.h"
#include "XmlBaum.h"
#include <gtest/gtest.h>

using kxp::docx::DocxPaket;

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
    p.SetzeTeil(QStringLiteral("word/gross.bin"), QByteArray(200000, '\0'));
    const QByteArray zip = p.ZuDaten();
    struct Fall {
        const char *name;
        QByteArray daten;
        qint64 grenze;
        bool ok;
    };
    for (const Fall &f : {Fall{"gut", zip, DocxPaket::kMaxEntpackt, true}, Fall{"zu gross", zip, 100000, false},
                          Fall{"kein zip", QByteArray("PK nicht wirklich"), DocxPaket::kMaxEntpackt, false},
                          Fall{"binaer", QByteArray::fromHex("d0cf11e0a1b11ae1") + zip, DocxPaket::kMaxEntpackt, false},
                          Fall{"leer", QByteArray(), DocxPaket::kMaxEntpackt, false}}) {
        SCOPED_TRACE(f.name);
        DocxPaket q;
        QString fehler;
        EXPECT_EQ(q.LesenAusDaten(f.daten, &fehler, f.grenze), f.ok);
        EXPECT_EQ(q.Leer(), !f.ok);
        EXPECT_EQ(fehler.isEmpty(), f.ok);
    }
}

TEST(DocxPaket, RelationshipTargetsStayInsideThePackage)
{
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("media/a.png")), QStringLiteral("word/media/a.png"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("../customXml/i.xml")),
              QStringLiteral("customXml/i.xml"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("/word/x.xml")), QStringLiteral("word/x.xml"));
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("../../etc/passwd")), QString());
    EXPECT_EQ(DocxPaket::ZielTeil(QStringLiteral("word/document.xml"), QStringLiteral("file:///etc/x")), QString());
    EXPECT_EQ(DocxPaket::BeziehungsTeil(QStringLiteral("word/document.xml")), QStringLiteral("word/_rels/document.xml.rels"));
    EXPECT_EQ(DocxPaket::BeziehungsTeil(QString()), QStringLiteral("_rels/.rels"));
}

TEST(XmlBaum, RefusesDoctypeAndKeepsTextAndNamespaces)
{
    kxp::docx::XmlKnoten w;
    EXPECT_FALSE(kxp::docx::LeseXml("<!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>", w));
    EXPECT_FALSE(kxp::docx::LeseXml("<a><b></a>", w));
    const QByteArray xml = "<w:p xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
                           "<w:t xml:space=\"preserve\"> a &amp; b </w:t></w:p>";
    ASSERT_TRUE(kxp::docx::LeseXml(xml, w));
    EXPECT_TRUE(w.IstW(u"p"));
    EXPECT_EQ(w.AlleTexte(), QStringLiteral(" a & b "));
    kxp::docx::XmlKnoten zurueck;
    ASSERT_TRUE(kxp::docx::LeseXml(kxp::docx::SchreibeXml(w), zurueck));
    EXPECT_EQ(zurueck.KindW(u"t")->Attribut(kxp::docx::kNsXml, u"space"), QStringLiteral("preserve"));
    EXPECT_EQ(kxp::docx::XmlErlaubterText(QStringLiteral("a") + QChar(0x01) + QChar(0xFFFE) + QStringLiteral("\tb")),
              QStringLiteral("a\tb"));
}
