/*
 * Fills the merge fields of a word-processor template from a table of records and puts the result
 * back into the package. Mischen checks column names, records and document type, turns the
 * template into a plain document and splits the body into content and closing section. For each
 * record a Mischer then fills a copy of the content, which goes straight into an XML writer, and
 * copies of the headers and footers that hold fields. Relationships and content types of added
 * parts are gathered on the way and registered after the last record. TextLauf, VorlageZuDokument
 * and PaketGueltig also serve the picture export.
 */
#include "modSerienbrief.h"
#include "Fehler.h"
#include <QHash>
#include <QRegularExpression>
#include <QXmlStreamWriter>
#include <optional>

namespace kxpdocgen {

using kxp::docx::DocxPaket;
using kxp::docx::XmlKnoten;
namespace docx = kxp::docx;

namespace {

const QString kRelEinstellungen = docx::typ::RelBasis + QStringLiteral("settings");
const QString kRelMakro = QStringLiteral("http://schemas.microsoft.com/office/2006/relationships/vbaProject");

bool istVorlagenTyp(const QString &ct)
{
    // Macro-enabled types count too, documents as well as templates, because VorlageZuDokument
    // removes the macro project and the type would no longer fit.
    return ct == docx::typ::Vorlage || ct.contains(QLatin1String("macroEnabled"), Qt::CaseInsensitive);
}

// Calls f on the node and every element below it, parents first, in document order; f may change
// a node's attributes but not its children. The walk keeps its own stack.
template <class F>
void durchlaufe(XmlKnoten &k, F &&f)
{
    std::vector<XmlKnoten *> stapel = {&k};
    while (!stapel.empty()) {
        XmlKnoten *x = stapel.back();
        stapel.pop_back();
        if (!x->IstElement())
            continue;
        f(*x);
        // Pushed in reverse, so the first child is taken off the stack first.
        for (auto it = x->Kinder.rbegin(); it != x->Kinder.rend(); ++it)
            stapel.push_back(&*it);
    }
}

// Removes every WordprocessingML element of that name below the node.
void entferneElemente(XmlKnoten &k, QStringView lokal)
{
    // Erasing children during the walk works because durchlaufe pushes a node's children only
    // after the call, so the stack holds no pointer into the changed list.
    durchlaufe(k, [&](XmlKnoten &x) { std::erase_if(x.Kinder, [&](const XmlKnoten &y) { return y.IstW(lokal); }); });
}

QString einstellungsTeil(const DocxPaket &p, const QString &haupt)
{
    for (const docx::Beziehung &b : p.Beziehungen(haupt))
        if (b.Typ == kRelEinstellungen)
            return DocxPaket::ZielTeil(haupt, b.Ziel);
    return QString();
}

// Removes the relationships whose type ends with one of the names, and their internal targets.
void entferneBeziehungen(DocxPaket &p, const QString &teil, const QStringList &typEnden, bool zieleEntfernen)
{
    if (!p.Hat(DocxPaket::BeziehungsTeil(teil)))
        return;
    QList<docx::Beziehung> bleibt;
    bool geaendert = false;
    for (const docx::Beziehung &b : p.Beziehungen(teil)) {
        // Compared by ending, because the front of the type address differs between the variants
        // of the format.
        const bool weg =
            std::any_of(typEnden.begin(), typEnden.end(), [&](const QString &e) { return b.Typ.endsWith(e); });
        if (!weg) {
            bleibt << b;
            continue;
        }
        geaendert = true;
        const QString ziel = DocxPaket::ZielTeil(teil, b.Ziel);
        // A target outside the package, marked by a non-empty ZielModus, loses only its
        // relationship. For an internal one its own internal targets go first, one level deep,
        // while its relationships part can still be read.
        if (zieleEntfernen && !ziel.isEmpty() && b.ZielModus.isEmpty()) {
            for (const docx::Beziehung &unter : p.Beziehungen(ziel)) {
                const QString u = DocxPaket::ZielTeil(ziel, unter.Ziel);
                if (!u.isEmpty() && unter.ZielModus.isEmpty()) {
                    p.EntferneTeil(u);
                    p.EntferneInhaltsTyp(u);
                }
            }
            p.EntferneTeil(DocxPaket::BeziehungsTeil(ziel));
            p.EntferneTeil(ziel);
            p.EntferneInhaltsTyp(ziel);
        }
    }
    if (!geaendert)
        return;
    if (bleibt.isEmpty())
        p.EntferneTeil(DocxPaket::BeziehungsTeil(teil));
    else
        p.SetzeBeziehungen(teil, bleibt);
}

// Inserts or replaces <w:type w:val="nextPage"/> at its place in a section's properties.
void setzeNaechsteSeite(XmlKnoten &sect)
{
    std::erase_if(sect.Kinder, [](const XmlKnoten &x) { return x.IstW(u"type"); });
    XmlKnoten typ = XmlKnoten::W(QStringLiteral("type"));
    typ.SetzeAttribut(docx::kNsW, u"val", QStringLiteral("w:val"), QStringLiteral("nextPage"));
    // The schema wants type behind the header and footer references and the note properties but
    // before the page size: headerReference, footerReference, pgSz puts it third. Without such
    // elements it comes first.
    auto pos = sect.Kinder.begin();
    for (auto it = sect.Kinder.begin(); it != sect.Kinder.end(); ++it)
        if (it->IstW(u"headerReference") || it->IstW(u"footerReference") || it->IstW(u"footnotePr") ||
            it->IstW(u"endnotePr"))
            pos = it + 1;
    sect.Kinder.insert(pos, std::move(typ));
}

void ersetzeReferenzen(XmlKnoten &k, const QHash<QString, QString> &neu)
{
    if (neu.isEmpty())
        return;
    // An id that is missing from neu stays, so headers without merge fields remain shared by the
    // records; for the first record the map is empty.
    durchlaufe(k, [&](XmlKnoten &x) {
        if (x.IstW(u"headerReference") || x.IstW(u"footerReference")) {
            const QString alt = x.Attribut(docx::kNsR, u"id");
            const auto it = neu.constFind(alt);
            if (it != neu.constEnd())
                x.SetzeAttribut(docx::kNsR, u"id", QStringLiteral("r:id"), it.value());
        }
    });
}

// The part a run plays in a field spread over several runs. Normal covers text, including a
// field's shown result.
enum class LaufArt { Normal, Beginn, Trenner, Ende, Anweisung };

// The first fldChar decides at once; without one, the texts of several instrText elements in the
// run are joined into anweisung, which is appended to, not cleared.
LaufArt laufArt(const XmlKnoten &r, QString &anweisung)
{
    LaufArt art = LaufArt::Normal;
    for (const XmlKnoten &k : r.Kinder) {
        if (k.IstW(u"fldChar")) {
            const QString t = k.Attribut(docx::kNsW, u"fldCharType");
            if (t == QLatin1String("begin"))
                return LaufArt::Beginn;
            if (t == QLatin1String("separate"))
                return LaufArt::Trenner;
            if (t == QLatin1String("end"))
                return LaufArt::Ende;
        } else if (k.IstW(u"instrText")) {
            anweisung += k.AlleTexte();
            art = LaufArt::Anweisung;
        }
    }
    return art;
}

// Elements that wrap runs inside a paragraph. inhalt looks for fields within these; of other
// elements it only counts the content.
bool istBehaelter(const XmlKnoten &k)
{
    static const QStringList namen = {QStringLiteral("hyperlink"), QStringLiteral("smartTag"),
                                      QStringLiteral("ins"),       QStringLiteral("customXml"),
                                      QStringLiteral("sdt"),       QStringLiteral("sdtContent"),
                                      QStringLiteral("moveTo"),    QStringLiteral("dir"),
                                      QStringLiteral("bdo"),       QStringLiteral("fldSimple")};
    return k.Ns == docx::kNsW && namen.contains(k.Lokal);
}

// Merges one record into paragraphs and blocks.
class Mischer {
public:
    // index is held by reference and must outlive the object; its keys are expected in lower case.
    Mischer(const QHash<QString, int> &index, bool unterdruecken) : m_index(index), m_unterdruecken(unterdruecken) {}

    void SetzeDatensatz(const QStringList *werte) { m_werte = werte; }
    const QString &Unbekannt() const { return m_unbekannt; }
    int &DocPrZaehler() { return m_docPr; }

    // Replaces the list with its merged form. Paragraphs go through absatz and are dropped when it
    // returns false; tables, rows, cells and other containers are descended into. pPr and sectPr
    // pass unchanged. As nodes are moved and altered, the caller must pass a copy if it needs the
    // template again.
    void Bloecke(std::vector<XmlKnoten> &kinder)
    {
        std::vector<XmlKnoten> aus;
        aus.reserve(kinder.size());
        for (XmlKnoten &k : kinder) {
            if (k.IstW(u"p")) {
                if (absatz(k))
                    aus.push_back(std::move(k));
                continue;
            }
            if (k.IstElement() && !k.IstW(u"pPr") && !k.IstW(u"sectPr")) {
                Bloecke(k.Kinder);
                if (k.IstW(u"tc") && !k.KindW(u"p"))
                    k.Kinder.push_back(XmlKnoten::W(QStringLiteral("p"))); // a cell needs one paragraph
            }
            aus.push_back(std::move(k));
        }
        kinder = std::move(aus);
    }

    // The counter runs on across calls, so copies of one drawing made for different records get
    // different ids.
    void NeueZeichnungsIds(XmlKnoten &k)
    {
        durchlaufe(k, [&](XmlKnoten &x) {
            if (x.Ist(docx::kNsWp, u"docPr"))
                x.SetzeAttributName(QStringLiteral("id"), QString::number(++m_docPr));
        });
    }

private:
    // Tally for the paragraph in work: merge fields met, those with a value, and whether anything
    // else is visible. absatz reads it to decide if the line may vanish.
    struct Absatz {
        int felder = 0;
        int gefuellt = 0;
        bool sonstiges = false;
    };

    // Marks the paragraph as holding something besides fields when the node holds visible text or
    // a picture, object or symbol.
    void zaehle(const XmlKnoten &k)
    {
        if (!m_absatz)
            return;
        std::vector<const XmlKnoten *> stapel = {&k};
        while (!stapel.empty() && !m_absatz->sonstiges) {
            const XmlKnoten *x = stapel.back();
            stapel.pop_back();
            if (!x->IstElement())
                continue;
            // Blanks alone do not count, but a comma does: a line of two empty fields with a comma
            // between them stays.
            if (x->IstW(u"t") && !x->AlleTexte().trimmed().isEmpty())
                m_absatz->sonstiges = true;
            else if (x->IstW(u"drawing") || x->IstW(u"pict") || x->IstW(u"object") || x->IstW(u"sym"))
                m_absatz->sonstiges = true;
            else
                for (const XmlKnoten &kind : x->Kinder)
                    stapel.push_back(&kind);
        }
    }

    QString wert(const FeldAnweisung &f)
    {
        const auto it = m_index.constFind(f.Name.toLower());
        // Only the first unknown name is kept; Mischen turns it into an error once the record is
        // written.
        if (f.Name.isEmpty() || it == m_index.constEnd()) {
            if (m_unbekannt.isEmpty())
                m_unbekannt = f.Name.isEmpty() ? QStringLiteral("(leer)") : f.Name;
            return QString();
        }
        const QString v = m_werte && it.value() < m_werte->size() ? m_werte->at(it.value()) : QString();
        if (m_absatz) {
            ++m_absatz->felder;
            if (!v.isEmpty())
                ++m_absatz->gefuellt;
        }
        return v;
    }

    static void laufAnhaengen(std::vector<XmlKnoten> &aus, const QString &wert, const XmlKnoten *rPr)
    {
        if (std::optional<XmlKnoten> r = TextLauf(wert, rPr))
            aus.push_back(std::move(*r));
    }

    static const XmlKnoten *rPrVon(const XmlKnoten &r) { return r.KindW(u"rPr"); }

    void feldAbschliessen(std::vector<XmlKnoten> &aus)
    {
        const FeldAnweisung f = LeseFeldAnweisung(m_anweisung);
        // A merge field shrinks to one run with the value, and its collected runs are thrown away.
        // With MERGEFORMAT the run takes the format of the old result; otherwise, or when that has
        // none, the format of the begin run.
        if (f.IstSeriendruckfeld) {
            const XmlKnoten *rPr = f.MergeFormat && m_ergebnisRPr ? &*m_ergebnisRPr
                                   : m_beginnRPr                  ? &*m_beginnRPr
                                                                  : nullptr;
            laufAnhaengen(aus, wert(f), rPr);
        } else {
            // Other fields, such as page numbers, go back as they were collected, along with
            // anything nested in them.
            for (XmlKnoten &g : m_gesammelt) {
                zaehle(g);
                aus.push_back(std::move(g));
            }
        }
        m_gesammelt.clear();
    }

    // Walks the runs with the field state in members, so a field may begin inside a container and
    // end after it. Outside a field m_tiefe is 0. Example: begin sets it to 1, the instruction
    // MERGEFIELD Ort goes to m_anweisung, the separator sets m_nachTrenner, the result run lends
    // its format, end brings the depth to 0, and feldAbschliessen puts the value in place of the
    // five runs.
    void inhalt(std::vector<XmlKnoten> &kinder)
    {
        std::vector<XmlKnoten> aus;
        aus.reserve(kinder.size());
        for (XmlKnoten &k : kinder) {
            QString anweisung;
            if (m_tiefe > 0) {
                if (k.IstW(u"r")) {
                    switch (laufArt(k, anweisung)) {
                    case LaufArt::Beginn:
                        // A nested field only deepens the count; its instruction and separator are
                        // ignored, since just depth 1 belongs to the outer field.
                        ++m_tiefe;
                        break;
                    case LaufArt::Ende:
                        --m_tiefe;
                        break;
                    case LaufArt::Trenner:
                        if (m_tiefe == 1)
                            m_nachTrenner = true;
                        break;
                    case LaufArt::Anweisung:
                        if (m_tiefe == 1 && !m_nachTrenner)
                            m_anweisung += anweisung;
                        break;
                    case LaufArt::Normal:
                        if (m_tiefe == 1 && m_nachTrenner && !m_ergebnisRPr && rPrVon(k))
                            m_ergebnisRPr = *rPrVon(k);
                        break;
                    }
                }
                m_gesammelt.push_back(std::move(k));
                if (m_tiefe == 0)
                    feldAbschliessen(aus);
                continue;
            }
            if (k.IstW(u"r")) {
                if (laufArt(k, anweisung) == LaufArt::Beginn) {
                    m_tiefe = 1;
                    m_anweisung.clear();
                    m_nachTrenner = false;
                    m_ergebnisRPr.reset();
                    m_beginnRPr.reset();
                    if (rPrVon(k))
                        m_beginnRPr = *rPrVon(k);
                    m_gesammelt.clear();
                    m_gesammelt.push_back(std::move(k));
                    continue;
                }
                zaehle(k);
                aus.push_back(std::move(k));
                continue;
            }
            if (k.IstW(u"fldSimple")) {
                // fldSimple holds a whole field in one element. Its first run lends the format;
                // one that is not a merge field is treated as a container below.
                const FeldAnweisung f = LeseFeldAnweisung(k.Attribut(docx::kNsW, u"instr"));
                if (f.IstSeriendruckfeld) {
                    const XmlKnoten *r = k.KindW(u"r");
                    laufAnhaengen(aus, wert(f), r ? rPrVon(*r) : nullptr);
                    continue;
                }
            }
            if (istBehaelter(k))
                inhalt(k.Kinder);
            else
                zaehle(k);
            aus.push_back(std::move(k));
        }
        kinder = std::move(aus);
    }

    // Merges one paragraph in place and tells whether it stays. A paragraph is dropped only with
    // suppression on, at least one field, none of them filled, nothing else visible and no section
    // break, as with an address line whose one field is empty.
    bool absatz(XmlKnoten &p)
    {
        Absatz a;
        m_absatz = &a;
        m_tiefe = 0;
        inhalt(p.Kinder);
        if (m_tiefe > 0) { // a field that does not end in this paragraph stays as it was
            for (XmlKnoten &g : m_gesammelt)
                p.Kinder.push_back(std::move(g));
            m_gesammelt.clear();
            m_tiefe = 0;
            a.sonstiges = true;
        }
        m_absatz = nullptr;
        const XmlKnoten *pPr = p.KindW(u"pPr");
        const bool traegtAbschnitt = pPr && pPr->KindW(u"sectPr");
        return !(m_unterdruecken && a.felder > 0 && a.gefuellt == 0 && !a.sonstiges && !traegtAbschnitt);
    }

    const QHash<QString, int> &m_index;
    bool m_unterdruecken;
    // Points into the caller's list; null means that fields come out empty.
    const QStringList *m_werte = nullptr;
    QString m_unbekannt;
    Absatz *m_absatz = nullptr;
    int m_docPr = 10000;
    int m_tiefe = 0;
    QString m_anweisung;
    bool m_nachTrenner = false;
    std::optional<XmlKnoten> m_beginnRPr;
    std::optional<XmlKnoten> m_ergebnisRPr;
    // The runs of the open field, from its begin run on, kept until it is known what replaces
    // them.
    std::vector<XmlKnoten> m_gesammelt;
};

// Raises an error with the reason instead of returning one, so Mischen can fail both by
// MischFehler and by exception.
XmlKnoten leseOderWirf(const DocxPaket &p, const QString &teil)
{
    XmlKnoten w;
    QString grund;
    if (!p.LeseTeil(teil, w, &grund))
        kxp::Raise(kxp::errUngueltigerAufruf, QStringLiteral("KXPDocGen4"), grund);
    return w;
}

// A header or footer part whose fields are merged per record.
struct Kopfteil {
    QString RelId;
    QString Teil;
    QString RelTyp;
    QString InhaltsTyp;
    XmlKnoten Baum;
};

} // namespace

std::optional<XmlKnoten> TextLauf(const QString &text, const XmlKnoten *rPr)
{
    const QString v = docx::XmlErlaubterText(text);
    // Tested after the filtering, so a text that loses all its characters yields no run either.
    if (v.isEmpty())
        return std::nullopt;
    XmlKnoten r = XmlKnoten::W(QStringLiteral("r"));
    if (rPr)
        r.Kinder.push_back(*rPr);
    QString stueck;
    auto textAus = [&] {
        if (stueck.isEmpty())
            return;
        XmlKnoten t = XmlKnoten::W(QStringLiteral("t"));
        // Without preserve, blanks at the start or end of the piece could be lost.
        t.SetzeAttribut(docx::kNsXml, u"space", QStringLiteral("xml:space"), QStringLiteral("preserve"));
        t.Kinder.push_back(XmlKnoten::TextKnoten(stueck));
        r.Kinder.push_back(std::move(t));
        stueck.clear();
    };
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v.at(i);
        if (c == u'\t') {
            textAus();
            r.Kinder.push_back(XmlKnoten::W(QStringLiteral("tab")));
        } else if (c == u'\r' || c == u'\n') {
            textAus();
            r.Kinder.push_back(XmlKnoten::W(QStringLiteral("br")));
            // Carriage return plus line feed is one break: A, CR, LF, B, tab, C becomes text A,
            // br, text B, tab, text C.
            if (c == u'\r' && i + 1 < v.size() && v.at(i + 1) == u'\n')
                ++i;
        } else {
            stueck += c;
        }
    }
    textAus();
    return r;
}

FeldAnweisung LeseFeldAnweisung(const QString &anweisung)
{
    FeldAnweisung f;
    const QString s = anweisung.trimmed();
    // The word must be followed by a blank or the end, so a longer word that begins with
    // MERGEFIELD does not match.
    static const QRegularExpression kopf(QStringLiteral("^MERGEFIELD(\\s+|$)"),
                                         QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = kopf.match(s);
    if (!m.hasMatch())
        return f;
    f.IstSeriendruckfeld = true;
    QString rest = s.mid(m.capturedLength());
    if (rest.startsWith(QLatin1Char('"'))) {
        // A quoted name may hold blanks. Without the closing quote the whole rest is the name and
        // no switches are left.
        const qsizetype ende = rest.indexOf(QLatin1Char('"'), 1);
        f.Name = rest.mid(1, ende < 0 ? -1 : ende - 1);
        rest = ende < 0 ? QString() : rest.mid(ende + 1);
    } else {
        qsizetype ende = 0;
        // A backslash ends the name as well, because it starts a switch: Ort\* MERGEFORMAT gives
        // Ort.
        while (ende < rest.size() && !rest.at(ende).isSpace() && rest.at(ende) != u'\\')
            ++ende;
        f.Name = rest.left(ende);
        rest = rest.mid(ende);
    }
    f.Name = f.Name.trimmed();
    static const QRegularExpression format(QStringLiteral("\\\\\\*\\s*MERGEFORMAT\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    f.MergeFormat = format.match(rest).hasMatch();
    return f;
}

void VorlageZuDokument(DocxPaket &paket)
{
    const QString haupt = paket.HauptTeil();
    if (istVorlagenTyp(paket.InhaltsTyp(haupt)))
        paket.SetzeInhaltsTyp(haupt, docx::typ::Dokument);
    entferneBeziehungen(paket, haupt, {QStringLiteral("/vbaProject")}, true);
    const QStringList verbindungen = {QStringLiteral("/attachedTemplate"), QStringLiteral("/mailMergeSource"),
                                      QStringLiteral("/mailMergeHeaderSource"), QStringLiteral("/recipientData")};
    entferneBeziehungen(paket, haupt, verbindungen, true);
    const QString einst = einstellungsTeil(paket, haupt);
    if (einst.isEmpty() || !paket.Hat(einst))
        return;
    XmlKnoten s = leseOderWirf(paket, einst);
    // These elements refer to the relationships removed below, which would leave them pointing
    // nowhere.
    std::erase_if(s.Kinder, [](const XmlKnoten &k) { return k.IstW(u"attachedTemplate") || k.IstW(u"mailMerge"); });
    paket.SchreibeTeil(einst, s);
    entferneBeziehungen(paket, einst, verbindungen, true);
}

bool PaketGueltig(const DocxPaket &paket, QString *fehler)
{
    for (const QString &t : paket.Teilnamen()) {
        if (!t.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive) &&
            !t.endsWith(QLatin1String(".rels"), Qt::CaseInsensitive))
            continue;
        QString grund;
        if (!docx::IstWohlgeformt(paket.Teil(t), &grund)) {
            if (fehler)
                *fehler = t + QStringLiteral(": ") + grund;
            return false;
        }
    }
    XmlKnoten dok;
    if (!paket.LeseTeil(paket.HauptTeil(), dok, fehler))
        return false;
    if (!dok.IstW(u"document") || !dok.KindW(u"body")) {
        if (fehler)
            *fehler = QStringLiteral("kein Textdokument");
        return false;
    }
    return true;
}

// Fills the package once per record. Returns code 5 for an empty column name, 6 for missing
// records, an unsupported document type or an unknown field, and 0 on success; parts that cannot
// be read raise an error. The main part is replaced only on success, while headers and footers are
// written as the records go by.
MischFehler Mischen(DocxPaket &paket, const QStringList &feldnamen, const QList<QStringList> &datensaetze,
                    bool leereZeilenUnterdruecken)
{
    QHash<QString, int> index;
    for (int i = 0; i < feldnamen.size(); ++i) {
        const QString n = feldnamen.at(i).trimmed().toLower();
        if (n.isEmpty())
            return {5, QStringLiteral("leerer Feldname in Spalte %1").arg(i + 1)};
        // Of two columns with the same name the first wins.
        if (!index.contains(n))
            index.insert(n, i);
    }
    if (datensaetze.isEmpty())
        return {6, QStringLiteral("keine Datensätze")};

    const QString haupt = paket.HauptTeil();
    const QString einst = einstellungsTeil(paket, haupt);
    bool verzeichnis = false;
    if (!einst.isEmpty() && paket.Hat(einst)) {
        const XmlKnoten s = leseOderWirf(paket, einst);
        const XmlKnoten *mm = s.KindW(u"mailMerge");
        const XmlKnoten *art = mm ? mm->KindW(u"mainDocumentType") : nullptr;
        const QString typ = art ? art->Attribut(docx::kNsW, u"val") : QString();
        // A catalog runs its records on without breaks; form letters, also assumed when no type is
        // given, get a section each.
        if (typ == QLatin1String("catalog"))
            verzeichnis = true;
        else if (!typ.isEmpty() && typ != QLatin1String("formLetters"))
            return {6, QStringLiteral("Hauptdokumenttyp nicht unterstützt: ") + typ};
    }
    // Has to come after the type was read, because it removes mailMerge from the settings.
    VorlageZuDokument(paket);

    XmlKnoten dok = leseOderWirf(paket, haupt);
    XmlKnoten *body = dok.KindW(u"body");
    if (!body)
        kxp::Raise(kxp::errUngueltigerAufruf, QStringLiteral("KXPDocGen4"), QStringLiteral("kein Textkörper"));
    // The closing section properties are taken out: they must remain last in the body and apply to
    // the last record.
    std::optional<XmlKnoten> abschnitt;
    std::vector<XmlKnoten> vorlage;
    for (XmlKnoten &k : body->Kinder) {
        if (k.IstW(u"sectPr"))
            abschnitt = std::move(k);
        else
            vorlage.push_back(std::move(k));
    }
    body->Kinder.clear();

    // Headers and footers referenced by the body that hold merge fields.
    QHash<QString, docx::Beziehung> rels;
    for (const docx::Beziehung &b : paket.Beziehungen(haupt))
        rels.insert(b.Id, b);
    std::vector<Kopfteil> kopfteile;
    auto sammle = [&](XmlKnoten &k) {
        durchlaufe(k, [&](XmlKnoten &x) {
            if (!x.IstW(u"headerReference") && !x.IstW(u"footerReference"))
                return;
            const QString id = x.Attribut(docx::kNsR, u"id");
            // Several sections may refer to the same part, which is taken up once.
            if (!rels.contains(id) ||
                std::any_of(kopfteile.begin(), kopfteile.end(), [&](const Kopfteil &t) { return t.RelId == id; }))
                return;
            const QString teil = DocxPaket::ZielTeil(haupt, rels.value(id).Ziel);
            // A plain search of the bytes; parts without a hit stay as they are and serve the
            // records together.
            if (teil.isEmpty() || !paket.Teil(teil).contains("MERGEFIELD"))
                return;
            kopfteile.push_back({id, teil, rels.value(id).Typ, paket.InhaltsTyp(teil), leseOderWirf(paket, teil)});
        });
    };
    for (XmlKnoten &k : vorlage)
        sammle(k);
    if (abschnitt)
        sammle(*abschnitt);

    Mischer mischer(index, leereZeilenUnterdruecken);
    QHash<QString, QString> neueIds;
    // New header and footer parts are collected and registered once at the end: relationships and
    // content types are rewritten once, not per record.
    QList<docx::Beziehung> hauptRels = paket.Beziehungen(haupt);
    QList<std::pair<QString, QString>> neueTypen;
    int naechsteId = int(hauptRels.size()) + 1;
    QHash<QString, int> naechsterName;
    const QString hauptOrdner = haupt.left(haupt.lastIndexOf(QLatin1Char('/')) + 1);
    const qsizetype n = datensaetze.size();
    MischFehler fehler;
    // The body is written record by record while the part is written: no tree of the whole result.
    XmlKnoten platzhalter = XmlKnoten::W(QStringLiteral("p"));
    const auto schreibeDatensaetze = [&](QXmlStreamWriter &w) {
        for (qsizetype r = 0; r < n; ++r) {
            mischer.SetzeDatensatz(&datensaetze.at(r));
            // Headers and footers: the first record keeps the parts, every further one gets copies.
            neueIds.clear();
            // A catalog has no section per record, so its headers and footers are filled once,
            // from the first record.
            if (r == 0 || !verzeichnis) {
                for (const Kopfteil &t : kopfteile) {
                    XmlKnoten baum = t.Baum;
                    mischer.Bloecke(baum.Kinder);
                    mischer.NeueZeichnungsIds(baum);
                    QString teil = t.Teil;
                    if (r > 0) {
                        const bool kopf = t.RelTyp == docx::typ::RelKopfzeile;
                        const QString praefix = t.Teil.left(t.Teil.lastIndexOf(QLatin1Char('/')) + 1) +
                                                (kopf ? QStringLiteral("header") : QStringLiteral("footer"));
                        teil = paket.FreierTeilname(praefix, QStringLiteral(".xml"), naechsterName.value(praefix, 1));
                        // word/header3.xml without prefix and extension is 3, so the next search
                        // starts at 4.
                        naechsterName.insert(praefix, teil.mid(praefix.size()).chopped(4).toInt() + 1);
                        // The copy keeps the relationship ids used inside it, such as those of
                        // pictures, so it needs the same relationships.
                        if (paket.Hat(DocxPaket::BeziehungsTeil(t.Teil)))
                            paket.SetzeTeil(DocxPaket::BeziehungsTeil(teil),
                                            paket.Teil(DocxPaket::BeziehungsTeil(t.Teil)));
                        neueTypen.push_back({teil, t.InhaltsTyp.isEmpty()
                                                       ? (kopf ? docx::typ::Kopfzeile : docx::typ::Fusszeile)
                                                       : t.InhaltsTyp});
                        QString id;
                        do
                            id = QStringLiteral("rId%1").arg(naechsteId++);
                        while (rels.contains(id));
                        hauptRels.push_back(
                            {id, t.RelTyp,
                             teil.startsWith(hauptOrdner) ? teil.mid(hauptOrdner.size()) : QLatin1Char('/') + teil,
                             QString()});
                        neueIds.insert(t.RelId, id);
                    }
                    paket.SchreibeTeil(teil, baum);
                }
            }
            std::vector<XmlKnoten> kopie = vorlage;
            mischer.Bloecke(kopie);
            for (XmlKnoten &k : kopie) {
                if (r > 0) { // bookmark names must stay unique: only the first copy keeps them
                    entferneElemente(k, u"bookmarkStart");
                    entferneElemente(k, u"bookmarkEnd");
                }
                ersetzeReferenzen(k, neueIds);
                mischer.NeueZeichnungsIds(k);
                docx::SchreibeKnoten(w, k);
            }
            // Three records get two such breaks; the last record is closed by the body's own
            // section. A section's properties sit in its last paragraph, so this one carries the
            // header ids of record r.
            if (!verzeichnis && r + 1 < n) {
                XmlKnoten sect = abschnitt ? *abschnitt : XmlKnoten::W(QStringLiteral("sectPr"));
                setzeNaechsteSeite(sect);
                ersetzeReferenzen(sect, neueIds);
                XmlKnoten pPr = XmlKnoten::W(QStringLiteral("pPr"));
                pPr.Kinder.push_back(std::move(sect));
                XmlKnoten p = XmlKnoten::W(QStringLiteral("p"));
                p.Kinder.push_back(std::move(pPr));
                docx::SchreibeKnoten(w, p);
            }
            // Checked after the record, since its fields are seen only while merging. Errors leave
            // through fehler because the writer's callback returns nothing.
            if (!mischer.Unbekannt().isEmpty()) {
                fehler = {6, QStringLiteral("unbekanntes Seriendruckfeld: ") + mischer.Unbekannt()};
                return;
            }
        }
    };
    body->Kinder.reserve(2); // the two addresses below must stay valid
    body->Kinder.push_back(platzhalter);
    const XmlKnoten *stelle = &body->Kinder.back();
    if (abschnitt)
        body->Kinder.push_back(*abschnitt); // its references are set once the last record is written
    XmlKnoten *schluss = abschnitt ? &body->Kinder.back() : nullptr;
    const auto schreibeAlles = [&](QXmlStreamWriter &w) {
        schreibeDatensaetze(w);
        // neueIds now holds the ids of the last record. This works because the closing section
        // follows the placeholder and is written after this call; with one record the map is empty
        // and the ids stay.
        if (schluss && !verzeichnis)
            ersetzeReferenzen(*schluss, neueIds);
    };
    const QByteArray teil = docx::SchreibeXmlMit(dok, stelle, schreibeAlles);
    if (fehler.Code != 0)
        return fehler;
    if (!neueTypen.isEmpty()) {
        paket.SetzeInhaltsTypen(neueTypen);
        paket.SetzeBeziehungen(haupt, hauptRels);
    }
    paket.SetzeTeil(haupt, teil);
    return {};
}

} // namespace kxpdocgen
