#include "DocxPaket.h"
#include "modDateiLesen.h"
#include <QDir>
#include <QSaveFile>
#include <zip.h>
#include <algorithm>
#include <memory>

namespace kxp::docx {

namespace {

const QString kInhaltsTypen = QStringLiteral("[Content_Types].xml");
const QString kNsInhaltsTypen = QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kNsBeziehungen = QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");

void setze(QString *ziel, const QString &text)
{
    if (ziel)
        *ziel = text;
}

QString zipFehler(zip_error_t *e)
{
    return QString::fromUtf8(zip_error_strerror(e));
}

struct ZipQuelleFrei {
    void operator()(zip_source_t *s) const { zip_source_free(s); }
};

} // namespace

bool DocxPaket::Lesen(const QString &pfad, QString *fehler, qint64 maxEntpackt)
{
    m_teile.clear();
    // Only a regular file: a template path that names a pipe or a folder is refused, not waited on.
    const kxp::RegulaereDatei datei = kxp::LiesRegulaereDatei(pfad, maxEntpackt);
    if (!datei.Gelesen()) {
        setze(fehler, datei.Grund());
        return false;
    }
    return LesenAusDaten(datei.daten, fehler, maxEntpackt);
}

bool DocxPaket::LesenAusDaten(const QByteArray &zip, QString *fehler, qint64 maxEntpackt, qint64 maxTeil)
{
    m_teile.clear();
    m_index.clear();
    if (zip.startsWith(QByteArray::fromHex("d0cf11e0"))) {
        setze(fehler, QStringLiteral("Binärdokument des älteren Formats"));
        return false;
    }
    zip_error_t ze;
    zip_error_init(&ze);
    zip_source_t *quelle = zip_source_buffer_create(zip.constData(), zip_uint64_t(zip.size()), 0, &ze);
    if (!quelle) {
        setze(fehler, zipFehler(&ze));
        zip_error_fini(&ze);
        return false;
    }
    zip_t *archiv = zip_open_from_source(quelle, ZIP_RDONLY, &ze);
    if (!archiv) {
        setze(fehler, QStringLiteral("kein Zip-Archiv: ") + zipFehler(&ze));
        zip_source_free(quelle);
        zip_error_fini(&ze);
        return false;
    }
    zip_error_fini(&ze);
    bool ok = true;
    QString grund;
    const zip_int64_t anzahl = zip_get_num_entries(archiv, 0);
    if (anzahl > kMaxTeile) {
        ok = false;
        grund = QStringLiteral("zu viele Teile");
    }
    // The declared sizes first: an archive that says it unpacks too far is refused before any part
    // is inflated.
    qint64 summe = 0;
    for (zip_int64_t i = 0; ok && i < anzahl; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(archiv, zip_uint64_t(i), 0, &st) < 0 || !(st.valid & ZIP_STAT_SIZE))
            continue; // read below, where an unreadable entry is refused
        const qint64 groesse = st.size > zip_uint64_t(maxEntpackt) ? maxEntpackt + 1 : qint64(st.size);
        summe += groesse;
        if (groesse > maxTeil || summe > maxEntpackt) {
            ok = false;
            grund = QStringLiteral("Inhalt zu groß");
        }
    }
    summe = 0;
    for (zip_int64_t i = 0; ok && i < anzahl; ++i) {
        const char *rohname = zip_get_name(archiv, zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!rohname) {
            ok = false;
            grund = QStringLiteral("unlesbarer Teilname");
            break;
        }
        const QString name = QString::fromUtf8(rohname);
        if (name.endsWith(QLatin1Char('/')))
            continue; // a folder entry holds nothing
        zip_file_t *datei = zip_fopen_index(archiv, zip_uint64_t(i), 0);
        if (!datei) {
            ok = false;
            grund = QStringLiteral("Teil nicht lesbar: ") + name;
            break;
        }
        // Read in blocks and count what was really unpacked: a size in the directory can lie.
        QByteArray inhalt;
        char puffer[65536];
        zip_int64_t n;
        while ((n = zip_fread(datei, puffer, sizeof puffer)) > 0) {
            summe += n;
            if (summe > maxEntpackt || inhalt.size() + n > maxTeil) {
                ok = false;
                grund = QStringLiteral("Inhalt zu groß");
                break;
            }
            inhalt.append(puffer, qsizetype(n));
        }
        if (n < 0) {
            ok = false;
            grund = QStringLiteral("Teil beschädigt: ") + name;
        }
        zip_fclose(datei);
        if (ok && !Hat(name)) {
            m_index.insert(name, qsizetype(m_teile.size()));
            m_teile.emplace_back(name, std::move(inhalt));
        }
    }
    zip_discard(archiv); // also frees the source
    if (ok && !Hat(kInhaltsTypen)) {
        ok = false;
        grund = QStringLiteral("[Content_Types].xml fehlt");
    }
    if (!ok) {
        m_teile.clear();
        m_index.clear();
        setze(fehler, grund);
    }
    return ok;
}

QByteArray DocxPaket::ZuDaten(QString *fehler) const
{
    zip_error_t ze;
    zip_error_init(&ze);
    std::unique_ptr<zip_source_t, ZipQuelleFrei> ziel(zip_source_buffer_create(nullptr, 0, 0, &ze));
    zip_t *archiv = ziel ? zip_open_from_source(ziel.get(), ZIP_TRUNCATE, &ze) : nullptr;
    if (!archiv) {
        setze(fehler, zipFehler(&ze));
        zip_error_fini(&ze);
        return QByteArray();
    }
    zip_source_keep(ziel.get()); // the archive frees it on close; we still read the result from it
    zip_error_fini(&ze);

    // [Content_Types].xml first, as readers of the format expect.
    std::vector<const std::pair<QString, QByteArray> *> reihe;
    for (const auto &t : m_teile)
        if (t.first == kInhaltsTypen)
            reihe.push_back(&t);
    for (const auto &t : m_teile)
        if (t.first != kInhaltsTypen)
            reihe.push_back(&t);
    bool ok = true;
    for (const auto *t : reihe) {
        zip_source_t *s = zip_source_buffer(archiv, t->second.constData(), zip_uint64_t(t->second.size()), 0);
        const QByteArray name = t->first.toUtf8();
        const zip_int64_t idx = s ? zip_file_add(archiv, name.constData(), s, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
        if (idx < 0) {
            if (s)
                zip_source_free(s);
            ok = false;
            break;
        }
        zip_set_file_compression(archiv, zip_uint64_t(idx), ZIP_CM_DEFLATE, 6);
    }
    if (!ok || zip_close(archiv) < 0) {
        setze(fehler, QString::fromUtf8(zip_strerror(archiv)));
        zip_discard(archiv);
        return QByteArray();
    }
    QByteArray aus;
    zip_stat_t st;
    if (zip_source_stat(ziel.get(), &st) < 0 || zip_source_open(ziel.get()) < 0) {
        setze(fehler, QStringLiteral("Zip-Puffer nicht lesbar"));
        return QByteArray();
    }
    aus.resize(qsizetype(st.size));
    const zip_int64_t gelesen = zip_source_read(ziel.get(), aus.data(), st.size);
    zip_source_close(ziel.get());
    if (gelesen != zip_int64_t(st.size)) {
        setze(fehler, QStringLiteral("Zip-Puffer unvollständig"));
        return QByteArray();
    }
    return aus;
}

bool DocxPaket::Schreiben(const QString &pfad, QString *fehler) const
{
    const QByteArray daten = ZuDaten(fehler);
    if (daten.isEmpty())
        return false;
    QSaveFile f(pfad);
    if (!f.open(QIODevice::WriteOnly) || f.write(daten) != daten.size() || !f.commit()) {
        setze(fehler, f.errorString());
        return false;
    }
    return true;
}

void DocxPaket::neuIndizieren()
{
    m_index.clear();
    for (size_t i = 0; i < m_teile.size(); ++i)
        m_index.insert(m_teile[i].first, qsizetype(i));
}

bool DocxPaket::Hat(const QString &teil) const
{
    return index(teil) >= 0;
}

QByteArray DocxPaket::Teil(const QString &teil) const
{
    const qsizetype i = index(teil);
    return i < 0 ? QByteArray() : m_teile[size_t(i)].second;
}

void DocxPaket::SetzeTeil(const QString &teil, const QByteArray &daten)
{
    const qsizetype i = index(teil);
    if (i >= 0) {
        m_teile[size_t(i)].second = daten;
        return;
    }
    m_index.insert(teil, qsizetype(m_teile.size()));
    m_teile.emplace_back(teil, daten);
}

void DocxPaket::EntferneTeil(const QString &teil)
{
    if (!Hat(teil))
        return;
    std::erase_if(m_teile, [&](const auto &t) { return t.first == teil; });
    neuIndizieren();
}

QStringList DocxPaket::Teilnamen() const
{
    QStringList l;
    for (const auto &t : m_teile)
        l << t.first;
    return l;
}

bool DocxPaket::LeseTeil(const QString &teil, XmlKnoten &wurzel, QString *fehler) const
{
    if (!Hat(teil)) {
        setze(fehler, teil + QStringLiteral(" fehlt"));
        return false;
    }
    QString grund;
    if (!LeseXml(Teil(teil), wurzel, &grund)) {
        setze(fehler, teil + QStringLiteral(": ") + grund);
        return false;
    }
    return true;
}

void DocxPaket::SchreibeTeil(const QString &teil, const XmlKnoten &wurzel)
{
    SetzeTeil(teil, SchreibeXml(wurzel));
}

namespace {
QString mitSchraegstrich(const QString &teil)
{
    return teil.startsWith(QLatin1Char('/')) ? teil : QLatin1Char('/') + teil;
}

XmlKnoten leereInhaltsTypen()
{
    XmlKnoten w = XmlKnoten::Element(QStringLiteral("Types"), kNsInhaltsTypen, QStringLiteral("Types"));
    w.SetzeAttributName(QStringLiteral("xmlns"), kNsInhaltsTypen);
    return w;
}
} // namespace

QString DocxPaket::InhaltsTyp(const QString &teil) const
{
    XmlKnoten w;
    if (!LeseTeil(kInhaltsTypen, w))
        return QString();
    const QString name = mitSchraegstrich(teil);
    for (const XmlKnoten &k : w.Kinder)
        if (k.Ist(kNsInhaltsTypen, u"Override") &&
            k.Attribut(u"", u"PartName").compare(name, Qt::CaseInsensitive) == 0)
            return k.Attribut(u"", u"ContentType");
    const QString erw = teil.section(QLatin1Char('.'), -1);
    for (const XmlKnoten &k : w.Kinder)
        if (k.Ist(kNsInhaltsTypen, u"Default") && k.Attribut(u"", u"Extension").compare(erw, Qt::CaseInsensitive) == 0)
            return k.Attribut(u"", u"ContentType");
    return QString();
}

void DocxPaket::SetzeInhaltsTyp(const QString &teil, const QString &inhaltsTyp)
{
    SetzeInhaltsTypen({{teil, inhaltsTyp}});
}

void DocxPaket::SetzeInhaltsTypen(const QList<std::pair<QString, QString>> &teilUndTyp)
{
    XmlKnoten w;
    if (!LeseTeil(kInhaltsTypen, w))
        w = leereInhaltsTypen();
    QHash<QString, XmlKnoten *> vorhanden; // part name in lower case -> its override
    for (XmlKnoten &k : w.Kinder)
        if (k.Ist(kNsInhaltsTypen, u"Override"))
            vorhanden.insert(k.Attribut(u"", u"PartName").toLower(), &k);
    std::vector<XmlKnoten> neu;
    for (const auto &[teil, inhaltsTyp] : teilUndTyp) {
        const QString name = mitSchraegstrich(teil);
        if (XmlKnoten *k = vorhanden.value(name.toLower())) {
            k->SetzeAttributName(QStringLiteral("ContentType"), inhaltsTyp);
            continue;
        }
        XmlKnoten o = XmlKnoten::Element(QStringLiteral("Override"), kNsInhaltsTypen, QStringLiteral("Override"));
        o.SetzeAttributName(QStringLiteral("PartName"), name);
        o.SetzeAttributName(QStringLiteral("ContentType"), inhaltsTyp);
        neu.push_back(std::move(o));
    }
    for (XmlKnoten &o : neu)
        w.Kinder.push_back(std::move(o));
    SchreibeTeil(kInhaltsTypen, w);
}

void DocxPaket::EntferneInhaltsTyp(const QString &teil)
{
    XmlKnoten w;
    if (!LeseTeil(kInhaltsTypen, w))
        return;
    const QString name = mitSchraegstrich(teil);
    std::erase_if(w.Kinder, [&](const XmlKnoten &k) {
        return k.Ist(kNsInhaltsTypen, u"Override") &&
               k.Attribut(u"", u"PartName").compare(name, Qt::CaseInsensitive) == 0;
    });
    SchreibeTeil(kInhaltsTypen, w);
}

void DocxPaket::SetzeStandardTyp(const QString &erweiterung, const QString &inhaltsTyp)
{
    XmlKnoten w;
    if (!LeseTeil(kInhaltsTypen, w))
        w = leereInhaltsTypen();
    for (const XmlKnoten &k : w.Kinder)
        if (k.Ist(kNsInhaltsTypen, u"Default") &&
            k.Attribut(u"", u"Extension").compare(erweiterung, Qt::CaseInsensitive) == 0)
            return;
    XmlKnoten d = XmlKnoten::Element(QStringLiteral("Default"), kNsInhaltsTypen, QStringLiteral("Default"));
    d.SetzeAttributName(QStringLiteral("Extension"), erweiterung);
    d.SetzeAttributName(QStringLiteral("ContentType"), inhaltsTyp);
    w.Kinder.insert(w.Kinder.begin(), std::move(d));
    SchreibeTeil(kInhaltsTypen, w);
}

QString DocxPaket::BeziehungsTeil(const QString &teil)
{
    const qsizetype s = teil.lastIndexOf(QLatin1Char('/'));
    const QString ordner = s < 0 ? QString() : teil.left(s + 1);
    const QString name = s < 0 ? teil : teil.mid(s + 1);
    return ordner + QStringLiteral("_rels/") + name + QStringLiteral(".rels");
}

QList<Beziehung> DocxPaket::Beziehungen(const QString &teil) const
{
    QList<Beziehung> l;
    XmlKnoten w;
    if (!LeseTeil(BeziehungsTeil(teil), w))
        return l;
    for (const XmlKnoten &k : w.Kinder)
        if (k.Ist(kNsBeziehungen, u"Relationship"))
            l.push_back({k.Attribut(u"", u"Id"), k.Attribut(u"", u"Type"), k.Attribut(u"", u"Target"),
                         k.Attribut(u"", u"TargetMode")});
    return l;
}

void DocxPaket::SetzeBeziehungen(const QString &teil, const QList<Beziehung> &liste)
{
    XmlKnoten w = XmlKnoten::Element(QStringLiteral("Relationships"), kNsBeziehungen, QStringLiteral("Relationships"));
    w.SetzeAttributName(QStringLiteral("xmlns"), kNsBeziehungen);
    for (const Beziehung &b : liste) {
        XmlKnoten r = XmlKnoten::Element(QStringLiteral("Relationship"), kNsBeziehungen, QStringLiteral("Relationship"));
        r.SetzeAttributName(QStringLiteral("Id"), b.Id);
        r.SetzeAttributName(QStringLiteral("Type"), b.Typ);
        r.SetzeAttributName(QStringLiteral("Target"), b.Ziel);
        if (!b.ZielModus.isEmpty())
            r.SetzeAttributName(QStringLiteral("TargetMode"), b.ZielModus);
        w.Kinder.push_back(std::move(r));
    }
    SchreibeTeil(BeziehungsTeil(teil), w);
    if (InhaltsTyp(BeziehungsTeil(teil)).isEmpty())
        SetzeStandardTyp(QStringLiteral("rels"), typ::Beziehungen);
}

QString DocxPaket::NeueBeziehung(const QString &teil, const QString &relTyp, const QString &ziel)
{
    QList<Beziehung> l = Beziehungen(teil);
    int n = l.size() + 1;
    auto vergeben = [&](const QString &id) {
        return std::any_of(l.begin(), l.end(), [&](const Beziehung &b) { return b.Id == id; });
    };
    while (vergeben(QStringLiteral("rId%1").arg(n)))
        ++n;
    const QString id = QStringLiteral("rId%1").arg(n);
    l.push_back({id, relTyp, ziel, QString()});
    SetzeBeziehungen(teil, l);
    return id;
}

QString DocxPaket::ZielTeil(const QString &teil, const QString &ziel)
{
    if (ziel.contains(QStringLiteral("://")))
        return QString();
    QString pfad;
    if (ziel.startsWith(QLatin1Char('/')))
        pfad = ziel.mid(1);
    else {
        const qsizetype s = teil.lastIndexOf(QLatin1Char('/'));
        pfad = (s < 0 ? QString() : teil.left(s + 1)) + ziel;
    }
    QStringList aus;
    for (const QString &stueck : pfad.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (stueck == QLatin1String("."))
            continue;
        if (stueck == QLatin1String("..")) {
            if (aus.isEmpty())
                return QString();
            aus.removeLast();
            continue;
        }
        aus << stueck;
    }
    return aus.join(QLatin1Char('/'));
}

QString DocxPaket::HauptTeil() const
{
    for (const Beziehung &b : Beziehungen(QString()))
        if (b.Typ == typ::RelHauptdokument) {
            const QString t = ZielTeil(QString(), b.Ziel);
            if (!t.isEmpty())
                return t;
        }
    return QStringLiteral("word/document.xml");
}

QString DocxPaket::FreierTeilname(const QString &praefix, const QString &suffix, int ab) const
{
    for (int n = std::max(ab, 1);; ++n) {
        const QString name = praefix + QString::number(n) + suffix;
        if (!Hat(name))
            return name;
    }
}

DocxPaket DocxPaket::NeuesDokument(const std::vector<XmlKnoten> &bloecke)
{
    DocxPaket p;
    p.SetzeTeil(kInhaltsTypen, SchreibeXml(leereInhaltsTypen()));
    p.SetzeStandardTyp(QStringLiteral("xml"), QStringLiteral("application/xml"));
    p.SetzeStandardTyp(QStringLiteral("rels"), typ::Beziehungen);
    p.SetzeInhaltsTyp(QStringLiteral("word/document.xml"), typ::Dokument);
    p.SetzeBeziehungen(QString(), {{QStringLiteral("rId1"), typ::RelHauptdokument, QStringLiteral("word/document.xml"), {}}});

    XmlKnoten dok = XmlKnoten::W(QStringLiteral("document"));
    dok.SetzeAttributName(QStringLiteral("xmlns:w"), kNsW.toString());
    dok.SetzeAttributName(QStringLiteral("xmlns:r"), kNsR.toString());
    XmlKnoten body = XmlKnoten::W(QStringLiteral("body"));
    body.Kinder = bloecke;
    XmlKnoten sect = XmlKnoten::W(QStringLiteral("sectPr"));
    XmlKnoten pgSz = XmlKnoten::W(QStringLiteral("pgSz"));
    pgSz.SetzeAttribut(kNsW, u"w", QStringLiteral("w:w"), QStringLiteral("11906"));
    pgSz.SetzeAttribut(kNsW, u"h", QStringLiteral("w:h"), QStringLiteral("16838"));
    XmlKnoten pgMar = XmlKnoten::W(QStringLiteral("pgMar"));
    for (const char *seite : {"top", "right", "bottom", "left"})
        pgMar.SetzeAttribut(kNsW, QString::fromLatin1(seite), QStringLiteral("w:") + QLatin1String(seite),
                            QStringLiteral("1417"));
    sect.Kinder.push_back(std::move(pgSz));
    sect.Kinder.push_back(std::move(pgMar));
    body.Kinder.push_back(std::move(sect));
    dok.Kinder.push_back(std::move(body));
    p.SchreibeTeil(QStringLiteral("word/document.xml"), dok);
    return p;
}

} // namespace kxp::docx
