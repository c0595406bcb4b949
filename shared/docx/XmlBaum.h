#pragma once
// A small element tree for the XML parts of a word-processor package. It keeps what the parts
// need to survive a round trip: qualified names as written, namespace declarations, attributes in
// their order and text exactly as read. Comments and processing instructions are dropped; a part
// with a document type declaration is refused (no entity of any kind is expanded), and so is a part
// nested deeper than kMaxTiefe or holding more than kMaxKnoten nodes: a few kilobytes of hostile
// XML can otherwise ask for gigabytes of tree. Every walk over a tree (writing, collecting texts,
// destroying) runs with a stack of its own, not by recursion.
#include "kxpdocx_export.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <functional>
#include <vector>

class QXmlStreamWriter;

namespace kxp::docx {

// Namespaces of WordprocessingML and the package, as the parts use them.
inline constexpr QStringView kNsW = u"http://schemas.openxmlformats.org/wordprocessingml/2006/main";
inline constexpr QStringView kNsR = u"http://schemas.openxmlformats.org/officeDocument/2006/relationships";
inline constexpr QStringView kNsWp = u"http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing";
inline constexpr QStringView kNsXml = u"http://www.w3.org/XML/1998/namespace";

struct KXPDOCX_EXPORT XmlAttribut {
    QString Name;  // qualified, as written ("w:val", "xmlns:w")
    QString Ns;    // namespace URI ("" for none and for declarations)
    QString Lokal; // local name
    QString Wert;
};

// Deepest nesting of elements a part may have; word-processor documents stay far below it.
inline constexpr int kMaxTiefe = 256;
// Most nodes (elements, texts and attributes) a part may hold.
inline constexpr qint64 kMaxKnoten = 1'000'000;

struct KXPDOCX_EXPORT XmlKnoten {
    enum class Art : quint8 { Element, Text };

    XmlKnoten() = default;
    XmlKnoten(const XmlKnoten &) = default;
    XmlKnoten(XmlKnoten &&) noexcept = default;
    XmlKnoten &operator=(const XmlKnoten &) = default;
    XmlKnoten &operator=(XmlKnoten &&) noexcept = default;
    // Takes the subtree apart level by level, so that no depth of nesting can exhaust the stack.
    ~XmlKnoten();

    Art art = Art::Element;
    QString Name;  // element: qualified name as written
    QString Ns;    // element: namespace URI
    QString Lokal; // element: local name
    QList<XmlAttribut> Attribute;
    QString Text; // text node: the characters
    std::vector<XmlKnoten> Kinder;

    bool IstElement() const { return art == Art::Element; }
    bool Ist(QStringView ns, QStringView lokal) const { return art == Art::Element && Lokal == lokal && Ns == ns; }
    bool IstW(QStringView lokal) const { return Ist(kNsW, lokal); }

    // The attribute's value by namespace and local name ("" when missing).
    QString Attribut(QStringView ns, QStringView lokal) const;
    bool HatAttribut(QStringView ns, QStringView lokal) const;
    // Sets the attribute by namespace and local name; a new one is written under `name`.
    void SetzeAttribut(QStringView ns, QStringView lokal, const QString &name, const QString &wert);
    // Sets an attribute by its qualified name (namespace declarations and plain attributes).
    void SetzeAttributName(const QString &name, const QString &wert);

    // The first child element with that namespace and local name, or nullptr.
    XmlKnoten *Kind(QStringView ns, QStringView lokal);
    const XmlKnoten *Kind(QStringView ns, QStringView lokal) const;
    XmlKnoten *KindW(QStringView lokal) { return Kind(kNsW, lokal); }
    const XmlKnoten *KindW(QStringView lokal) const { return Kind(kNsW, lokal); }

    // The text of every text node below this node, in document order.
    QString AlleTexte() const;

    // A new element with a prefix of the WordprocessingML namespace ("w:" + lokal).
    static XmlKnoten W(const QString &lokal);
    static XmlKnoten Element(const QString &name, QStringView ns, const QString &lokal);
    static XmlKnoten TextKnoten(const QString &text);
};

// Parses an XML part into its root element. False with a description for a part that is not
// well-formed, has no root element, declares a document type, is nested deeper than kMaxTiefe or
// holds more than kMaxKnoten nodes.
// `maxKnoten` lowers the node bound (tests).
KXPDOCX_EXPORT bool LeseXml(const QByteArray &daten, XmlKnoten &wurzel, QString *fehler = nullptr,
                            qint64 maxKnoten = kMaxKnoten);
// Writes the root element as a part: XML declaration (UTF-8, standalone), then the tree.
KXPDOCX_EXPORT QByteArray SchreibeXml(const XmlKnoten &wurzel);
// Writes the part like SchreibeXml, but in place of the node `platzhalter` (found by address) calls
// `einfuegen`, which writes what belongs there: large parts are streamed instead of built whole.
KXPDOCX_EXPORT QByteArray SchreibeXmlMit(const XmlKnoten &wurzel, const XmlKnoten *platzhalter,
                                         const std::function<void(QXmlStreamWriter &)> &einfuegen);
// Writes one node and everything below it.
KXPDOCX_EXPORT void SchreibeKnoten(QXmlStreamWriter &w, const XmlKnoten &k);
// True when the bytes are a well-formed XML document with a root element.
KXPDOCX_EXPORT bool IstWohlgeformt(const QByteArray &daten, QString *fehler = nullptr);

// The text with every character removed that an XML 1.0 document cannot hold (control characters
// other than tab, line feed and carriage return; lone surrogates; U+FFFE and U+FFFF).
KXPDOCX_EXPORT QString XmlErlaubterText(const QString &text);

} // namespace kxp::docx
