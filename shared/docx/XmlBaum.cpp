#include "XmlBaum.h"
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace kxp::docx {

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
    for (const XmlKnoten &k : Kinder)
        s += k.AlleTexte();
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

bool LeseXml(const QByteArray &daten, XmlKnoten &wurzel, QString *fehler)
{
    QXmlStreamReader r(daten);
    std::vector<XmlKnoten *> stapel;
    bool hatWurzel = false;
    wurzel = XmlKnoten();
    while (!r.atEnd()) {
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
            } else {
                stapel.back()->Kinder.emplace_back();
                ziel = &stapel.back()->Kinder.back();
            }
            ziel->Name = r.qualifiedName().toString();
            ziel->Ns = r.namespaceUri().toString();
            ziel->Lokal = r.name().toString();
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
                if (!k.empty() && k.back().art == XmlKnoten::Art::Text)
                    k.back().Text += r.text();
                else
                    k.push_back(XmlKnoten::TextKnoten(r.text().toString()));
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
        if (fehler)
            *fehler = r.hasError() ? QStringLiteral("%1 (Zeile %2)").arg(r.errorString()).arg(r.lineNumber())
                                   : QStringLiteral("kein Wurzelelement");
        return false;
    }
    return true;
}

namespace {
void schreibe(QXmlStreamWriter &w, const XmlKnoten &k, const XmlKnoten *platzhalter,
              const std::function<void(QXmlStreamWriter &)> *einfuegen)
{
    if (&k == platzhalter) {
        (*einfuegen)(w);
        return;
    }
    if (k.art == XmlKnoten::Art::Text) {
        w.writeCharacters(k.Text);
        return;
    }
    if (k.Kinder.empty())
        w.writeEmptyElement(k.Name);
    else
        w.writeStartElement(k.Name);
    for (const XmlAttribut &a : k.Attribute)
        w.writeAttribute(a.Name, a.Wert);
    if (k.Kinder.empty())
        return;
    for (const XmlKnoten &kind : k.Kinder)
        schreibe(w, kind, platzhalter, einfuegen);
    w.writeEndElement();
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
