/*
 * Puts global services under the test's control before each test, and reads back the packages a
 * test has written. SetUp registers members of the fixture as printer list and as opener for
 * "file" links, and TearDown withdraws them before the fixture is destroyed. The package helpers
 * build on each other: names are listed first, then single parts are read by name and checked or
 * split into section texts. Each helper opens the package anew and keeps no state.
 */
#include "Umgebung.h"
#include "XmlBaum.h"
#include <QDesktopServices>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <zip.h>

void WordRepTest::SetUp()
{
    umgebung = std::make_unique<kxptest::TempUmgebung>();
    meldungen = std::make_unique<kxp::SkriptMeldungen>();
    drucker.Namen = {QStringLiteral("Buero")};
    drucker.Standard = QStringLiteral("Buero");
    // Only the address is handed over, so the member must stay alive until TearDown resets it.
    kxp::SetzeDruckerListe(&drucker);
    kxp::SetzeDruckerName(QString());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &oeffner, "oeffne");
}

void WordRepTest::TearDown()
{
    // Undoes SetUp in reverse: first the global registrations, then the messages, and the data
    // folder last.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    kxp::SetzeDruckerListe(nullptr);
    kxp::SetzeDruckerName(QString());
    meldungen.reset();
    umgebung.reset();
}

QString WordRepTest::Vorlage() const
{
    return QStringLiteral(KXP_PROGRAM_DIR) + QStringLiteral("/Vorlagen/Serienbrief.dotx");
}

QStringList WordRepTest::DatenDokumente() const
{
    return QDir(TempDocs()).entryList({QStringLiteral("Data_*")}, QDir::Files);
}

// {"A"} gives the header row and the record "A", "UV A", "63 A", "Hinweis A", "Projekt A". An
// empty list leaves the header alone.
StringFeld2D WordRepTest::Beispieldaten(const QStringList &anlagen)
{
    StringFeld2D d;
    d.Zeilen << QStringList{QStringLiteral("Anlage"), QStringLiteral("Verteilung"), QStringLiteral("Strom"),
                            QStringLiteral("Bemerkung"), QStringLiteral("Projekt")};
    for (const QString &a : anlagen)
        d.Zeilen << QStringList{a, QStringLiteral("UV ") + a, QStringLiteral("63 A"), QStringLiteral("Hinweis ") + a,
                                QStringLiteral("Projekt ") + a};
    return d;
}

QStringList WordRepTest::OffeneDateien() const
{
    QStringList l;
    for (const QUrl &u : oeffner.Urls)
        l << QFileInfo(u.toLocalFile()).fileName();
    return l;
}

namespace {
// Returns null when the package cannot be opened; the error code is dropped.
zip_t *oeffne(const QString &pfad)
{
    int fehler = 0;
    return zip_open(QFile::encodeName(pfad).constData(), ZIP_RDONLY, &fehler);
}
} // namespace

QStringList ZipNamen(const QString &pfad)
{
    QStringList l;
    zip_t *z = oeffne(pfad);
    if (!z)
        return l;
    for (zip_int64_t i = 0; i < zip_get_num_entries(z, 0); ++i)
        l << QString::fromUtf8(zip_get_name(z, zip_uint64_t(i), 0));
    // Closes the archive without writing anything back.
    zip_discard(z);
    return l;
}

QByteArray ZipTeil(const QString &pfad, const QString &name)
{
    QByteArray aus;
    zip_t *z = oeffne(pfad);
    if (!z)
        return aus;
    if (zip_file_t *f = zip_fopen(z, name.toUtf8().constData(), 0)) {
        char puffer[8192];
        zip_int64_t n;
        // Ends at 0 for the end of the part and at a negative value for an error.
        while ((n = zip_fread(f, puffer, sizeof puffer)) > 0)
            aus.append(puffer, qsizetype(n));
        zip_fclose(f);
    }
    zip_discard(z);
    return aus;
}

bool AlleTeileWohlgeformt(const QString &pfad, QString *welcher)
{
    const QStringList namen = ZipNamen(pfad);
    // No names means an unreadable or empty package; welcher stays untouched then.
    if (namen.isEmpty())
        return false;
    for (const QString &n : namen) {
        if (!n.endsWith(QLatin1String(".xml")) && !n.endsWith(QLatin1String(".rels")))
            continue;
        QXmlStreamReader r(ZipTeil(pfad, n));
        while (!r.atEnd())
            r.readNext();
        if (r.hasError()) {
            if (welcher)
                *welcher = n + QStringLiteral(": ") + r.errorString();
            return false;
        }
    }
    return true;
}

QStringList AbschnittsTexte(const QByteArray &dokumentXml)
{
    using kxp::docx::XmlKnoten;
    XmlKnoten dok;
    kxp::docx::LeseXml(dokumentXml, dok);
    QStringList abschnitte{QString()};
    const XmlKnoten *body = dok.KindW(u"body");
    if (!body)
        return {};
    for (const XmlKnoten &k : body->Kinder) {
        if (k.IstW(u"sectPr"))
            continue;
        // The text is added before the section check, because the paragraph carrying the
        // properties still belongs to the section it ends. Paragraphs A, B with sectPr and C give
        // "A|B|" and "C|".
        abschnitte.last() += k.AlleTexte() + QLatin1Char('|');
        const XmlKnoten *pPr = k.IstW(u"p") ? k.KindW(u"pPr") : nullptr;
        if (pPr && pPr->KindW(u"sectPr"))
            abschnitte << QString();
    }
    return abschnitte;
}
