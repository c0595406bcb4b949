#include "XmlBaum.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kxp::docx {

XmlKnoten::~XmlKnoten()
{
    if (Kinder.empty())
        return;
    // Grandchildren move to a list of their own before their parents die: every node is destroyed
    // with no children left, whatever the depth.
    std::vector<std::vector<XmlKnoten>> rest;
    rest.push_back(std::move(Kinder));
    while (!rest.empty()) {
        std::vector<XmlKnoten> ebene = std::move(rest.back());
        rest.pop_back();
        for (XmlKnoten &k : ebene)
            if (!k.Kinder.empty())
                rest.push_back(std::move(k.Kinder));
    }
}

QString XmlKnoten::Attribut(QStringView ns, QStringView lokal) const
{
    for (const XmlAttribut &a : Attribute)
        if (a.Lokal == lokal && a.Ns == ns)
            return a.Wert;
    return QString();
}

bool XmlKnoten::HatAttribut(QStringView ns, QStringView lokal) const
{
    for (const XmlAttribut &a : Attribute)
        if (a.Lokal == lokal && a.Ns == ns)
            return true;
    return false;
}

void XmlKnoten::SetzeAttribut(QStringView ns, QStringView lokal, const QString &name, const QString &wert)
{
    for (XmlAttribut &a : Attribute)
        if (a.Lokal == lokal && a.Ns == ns) {
            a.Wert = wert;
            return;
        }
    Attribute.push_back({name, ns.toString(), lokal.toString(), wert});
}

void XmlKnoten::SetzeAttributName(const QString &name, const QString &wert)
{
    for (XmlAttribut &a : Attribute)
        if (a.Name == name) {
            a.Wert = wert;
            return;
        }
    const qsizetype doppelpunkt = name.indexOf(QLatin1Char(':'));
    Attribute.push_back({name, QString(), doppelpunkt < 0 ? name : name.mid(doppelpunkt + 1), wert});
}

XmlKnoten *XmlKnoten::Kind(QStringView ns, QStringView lokal)
{
    for (XmlKnoten &k : Kinder)
        if (k.Ist(ns, lokal))
            return &k;
    return nullptr;
}

const XmlKnoten *XmlKnoten::Kind(QStringView ns, QStringView lokal) const
{
    for (const XmlKnoten &k : Kinder)
        if (k.Ist(ns, lokal))
            return &k;
    return nullptr;
}

QString XmlKnoten::AlleTexte() const
{
    if (art == Art::Text)
        return Text;
    QString s;
    std::vector<const XmlKnoten *> stapel;
    for (auto it = Kinder.rbegin(); it != Kinder.rend(); ++it)
        stapel.push_back(&*it);
    while (!stapel.empty()) {
        const XmlKnoten *k = stapel.back();
        stapel.pop_back();
        if (k->art == Art::Text) {
            s += k->Text;
            continue;
        }
        for (auto it = k->Kinder.rbegin(); it != k->Kinder.rend(); ++it)
            stapel.push_back(&*it);
    }
    return s;
}

XmlKnoten XmlKnoten::W(const QString &lokal)
{
    return Element(QStringLiteral("w:") + lokal, kNsW, lokal);
}

XmlKnoten XmlKnoten::Element(const QString &name, QStringView ns, const QString &lokal)
{
    XmlKnoten k;
    k.Name = name;
    k.Ns = ns.toString();
    k.Lokal = lokal;
    return k;
}

XmlKnoten XmlKnoten::TextKnoten(const QString &text)
{
    XmlKnoten k;
    k.art = Art::Text;
    k.Text = text;
    return k;
}

bool LeseXml(const QByteArray &daten, XmlKnoten &wurzel, QString *fehler, qint64 maxKnoten)
{
    QXmlStreamReader r(daten);
    std::vector<XmlKnoten *> stapel;
    bool hatWurzel = false;
    qint64 knoten = 0;
    wurzel = XmlKnoten();
    while (!r.atEnd() && !r.hasError()) {
        switch (r.readNext()) {
        case QXmlStreamReader::DTD:
            if (fehler)
                *fehler = QStringLiteral("Dokumenttyp-Deklaration nicht erlaubt");
            return false;
        case QXmlStreamReader::StartElement: {
            XmlKnoten *ziel;
            if (stapel.empty()) {
                if (hatWurzel) {
                    r.raiseError(QStringLiteral("mehr als ein Wurzelelement"));
                    break;
                }
                hatWurzel = true;
                ziel = &wurzel;
            } else if (stapel.size() >= size_t(kMaxTiefe)) {
                r.raiseError(QStringLiteral("Elemente tiefer als %1 Ebenen verschachtelt").arg(kMaxTiefe));
                break;
            } else {
                stapel.back()->Kinder.emplace_back();
                ziel = &stapel.back()->Kinder.back();
            }
            ziel->Name = r.qualifiedName().toString();
            ziel->Ns = r.namespaceUri().toString();
            ziel->Lokal = r.name().toString();
            knoten += 1 + r.namespaceDeclarations().size() + r.attributes().size();
            if (knoten > maxKnoten) {
                r.raiseError(QStringLiteral("mehr als %1 Knoten").arg(maxKnoten));
                break;
            }
            for (const QXmlStreamNamespaceDeclaration &d : r.namespaceDeclarations()) {
                const QString name = d.prefix().isEmpty() ? QStringLiteral("xmlns")
                                                          : QStringLiteral("xmlns:") + d.prefix().toString();
                ziel->Attribute.push_back({name, QString(), d.prefix().toString(), d.namespaceUri().toString()});
            }
            for (const QXmlStreamAttribute &a : r.attributes()) {
                if (a.qualifiedName().startsWith(QLatin1String("xmlns")))
                    continue;
                ziel->Attribute.push_back({a.qualifiedName().toString(), a.namespaceUri().toString(),
                                           a.name().toString(), a.value().toString()});
            }
            stapel.push_back(ziel);
            break;
        }
        case QXmlStreamReader::EndElement:
            stapel.pop_back();
            break;
        case QXmlStreamReader::Characters:
            if (!stapel.empty()) {
                std::vector<XmlKnoten> &k = stapel.back()->Kinder;
                if (!k.empty() && k.back().art == XmlKnoten::Art::Text) {
                    k.back().Text += r.text();
                } else if (++knoten > maxKnoten) {
                    r.raiseError(QStringLiteral("mehr als %1 Knoten").arg(maxKnoten));
                } else {
                    k.push_back(XmlKnoten::TextKnoten(r.text().toString()));
                }
            }
            break;
        case QXmlStreamReader::EntityReference:
            r.raiseError(QStringLiteral("unbekannte Entität"));
            break;
        default:
            break;
        }
    }
    if (r.hasError() || !hatWurzel) {
        wurzel = XmlKnoten();
        if (fehler)
            *fehler = r.hasError() ? QStringLiteral("%1 (Zeile %2)").arg(r.errorString()).arg(r.lineNumber())
                                   : QStringLiteral("kein Wurzelelement");
        return false;
    }
    return true;
}

namespace {
// Writes the node and everything below it; in place of `platzhalter` calls `einfuegen`. The open
// elements are kept on a stack of their own.
void schreibe(QXmlStreamWriter &w, const XmlKnoten &wurzel, const XmlKnoten *platzhalter,
              const std::function<void(QXmlStreamWriter &)> *einfuegen)
{
    // True when the node's children follow (its start tag is written and it is not empty).
    const auto beginne = [&](const XmlKnoten &k) {
        if (&k == platzhalter) {
            (*einfuegen)(w);
            return false;
        }
        if (k.art == XmlKnoten::Art::Text) {
            w.writeCharacters(k.Text);
            return false;
        }
        if (k.Kinder.empty())
            w.writeEmptyElement(k.Name);
        else
            w.writeStartElement(k.Name);
        for (const XmlAttribut &a : k.Attribute)
            w.writeAttribute(a.Name, a.Wert);
        return !k.Kinder.empty();
    };
    std::vector<std::pair<const XmlKnoten *, size_t>> offen; // element, index of its next child
    if (beginne(wurzel))
        offen.emplace_back(&wurzel, 0);
    while (!offen.empty()) {
        const XmlKnoten *k = offen.back().first;
        const size_t i = offen.back().second++;
        if (i == k->Kinder.size()) {
            w.writeEndElement();
            offen.pop_back();
        } else if (beginne(k->Kinder[i])) {
            offen.emplace_back(&k->Kinder[i], 0);
        }
    }
}
} // namespace

void SchreibeKnoten(QXmlStreamWriter &w, const XmlKnoten &k)
{
    schreibe(w, k, nullptr, nullptr);
}

QByteArray SchreibeXmlMit(const XmlKnoten &wurzel, const XmlKnoten *platzhalter,
                          const std::function<void(QXmlStreamWriter &)> &einfuegen)
{
    QByteArray aus;
    aus.reserve(4096);
    QXmlStreamWriter w(&aus);
    w.writeStartDocument(QStringLiteral("1.0"), true);
    schreibe(w, wurzel, platzhalter, &einfuegen);
    w.writeEndDocument();
    return aus;
}

QByteArray SchreibeXml(const XmlKnoten &wurzel)
{
    return SchreibeXmlMit(wurzel, nullptr, {});
}

bool IstWohlgeformt(const QByteArray &daten, QString *fehler)
{
    XmlKnoten k;
    return LeseXml(daten, k, fehler);
}

QString XmlErlaubterText(const QString &text)
{
    QString aus;
    aus.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (c.isHighSurrogate()) {
            if (i + 1 < n && text.at(i + 1).isLowSurrogate()) {
                aus += c;
                aus += text.at(++i);
            }
            continue;
        }
        if (c.isLowSurrogate() || u == 0xFFFE || u == 0xFFFF)
            continue;
        if (u < 0x20 && u != u'\t' && u != u'\n' && u != u'\r')
            continue;
        aus += c;
    }
    return aus;
}

} // namespace kxp::docx
