/*
 * Builds a new .docx from a template and a list of pictures and opens it. StartWinWord is the way
 * in: DokumentOeffnen has the template created if it is missing, loads it into m_paket, lets
 * BilderEinfuegen add the pages and writes the package under a new name, and ShowDokument opens
 * that file. The steps share m_paket, refilled on the way, m_dokument, set after a successful
 * write, and m_fehlerGezeigt, which keeps a failure on display. The main part is rewritten once
 * the last picture is in, so a stop halfway yields no output file.
 */
#include "clsWordBildExport.h"

#include "Meldung.h"
#include "modBilder.h"
#include "modKXPWord.h"
#include "modSerienbrief.h"
#include "modZAK.h"

#include <QFileInfo>
#include <QImage>
#include <QSet>
#include <optional>

namespace docx = kxp::docx;
using docx::XmlKnoten;

namespace kxpdocgen {

namespace {

XmlKnoten wElement(const QString &lokal, std::initializer_list<std::pair<const char *, QString>> attribute = {})
{
    XmlKnoten k = XmlKnoten::W(lokal);
    for (const auto &[name, wert] : attribute)
        k.SetzeAttribut(docx::kNsW, QString::fromLatin1(name), QStringLiteral("w:") + QLatin1String(name), wert);
    return k;
}

// Run properties: Arial in the given size (points), bold and italic switched on or off.
XmlKnoten schrift(int punkte, bool fett)
{
    XmlKnoten rPr = XmlKnoten::W(QStringLiteral("rPr"));
    const QString arial = QStringLiteral("Arial");
    rPr.Kinder.push_back(wElement(QStringLiteral("rFonts"), {{"ascii", arial}, {"hAnsi", arial}, {"cs", arial}}));
    // Bold and italic are written even when off, because a value of 0 overrides a paragraph style
    // that turns them on, while a missing element would inherit it.
    rPr.Kinder.push_back(wElement(QStringLiteral("b"), {{"val", fett ? QStringLiteral("1") : QStringLiteral("0")}}));
    rPr.Kinder.push_back(wElement(QStringLiteral("i"), {{"val", QStringLiteral("0")}}));
    // sz and szCs count half points, so 12 points become 24.
    const QString halbe = QString::number(2 * punkte);
    rPr.Kinder.push_back(wElement(QStringLiteral("sz"), {{"val", halbe}}));
    rPr.Kinder.push_back(wElement(QStringLiteral("szCs"), {{"val", halbe}}));
    return rPr;
}

// A paragraph with its alignment, kept with the next or not, whose mark and runs carry rPr.
XmlKnoten absatz(const QString &ausrichtung, bool mitNaechstem, const XmlKnoten &rPr, std::optional<XmlKnoten> lauf)
{
    XmlKnoten pPr = XmlKnoten::W(QStringLiteral("pPr"));
    pPr.Kinder.push_back(wElement(QStringLiteral("keepNext"), {{"val", mitNaechstem ? QStringLiteral("1") : QStringLiteral("0")}}));
    pPr.Kinder.push_back(wElement(QStringLiteral("jc"), {{"val", ausrichtung}}));
    // These properties format the paragraph mark, which gives a paragraph without a run its line
    // height, as with an empty heading.
    pPr.Kinder.push_back(rPr);
    XmlKnoten p = XmlKnoten::W(QStringLiteral("p"));
    p.Kinder.push_back(std::move(pPr));
    if (lauf)
        p.Kinder.push_back(std::move(*lauf));
    return p;
}

// A paragraph without content and without a section break.
bool leererAbsatz(const XmlKnoten &k)
{
    if (!k.IstW(u"p"))
        return false;
    for (const XmlKnoten &c : k.Kinder) {
        if (!c.IstElement())
            continue;
        // Any element besides pPr counts as content, even an empty run or a bookmark. A paragraph
        // holding sectPr ends a section, and removing it would merge that section with the next.
        if (!c.IstW(u"pPr") || c.KindW(u"sectPr"))
            return false;
    }
    return true;
}

} // namespace

void clsWordBildExport::Meldung(const QString &sMeldung, bool bFehler)
{
    // Set before the target is looked at, so StartWinWord knows of a failure even when nothing
    // displays it.
    m_fehlerGezeigt = m_fehlerGezeigt || bFehler;
    if (Meldungsziel)
        Meldungsziel(sMeldung, bFehler);
}

bool clsWordBildExport::CheckAbort() { return Abbruchfrage && Abbruchfrage(); }

bool clsWordBildExport::FileExists(const QString &Dateiname) { return QFileInfo(Dateiname).isFile(); }

bool clsWordBildExport::StartWinWord(const QString &sVorlage, const std::vector<WordBild> &bilder)
{
    // Cleared ahead of the abort check, so after a stopped or failed export Dokument() is empty
    // and does not name an older file.
    m_dokument.clear();
    m_fehlerGezeigt = false;
    if (CheckAbort())
        return false;
    const bool ergebnis = DokumentOeffnen(sVorlage, bilder) && ShowDokument();
    // The message line is cleared at the end, unless it tells a failure.
    if (!m_fehlerGezeigt)
        Meldung(QString());
    return ergebnis;
}

bool clsWordBildExport::DokumentOeffnen(const QString &Dateiname, const std::vector<WordBild> &bilder)
{
    Meldung(QStringLiteral("Öffne das Dokument"));
    m_paket = {};
    if (!FileExists(Dateiname)) {
        if (kxp::MsgBox(QStringLiteral("Die benötigte Dokumentvorlage ") + Dateiname +
                            QStringLiteral(" existiert nicht. Soll eine neue erstellt werden?"),
                        kxp::MsgKnoepfe::JaNein, kxp::MsgSymbol::Frage, QStringLiteral("Rückfrage")) != kxp::MsgAntwort::Ja) {
            Meldung(QStringLiteral("Dokumentvorlage ") + Dateiname + QStringLiteral(" nicht gefunden!"), true);
            return false;
        }
        if (!NeueVorlage())
            return false;
        Meldung(QStringLiteral("Erstelle eine leere Dokumentenvorlage"));
        if (!DokumentSaveAs(Dateiname))
            return false;
    }
    if (!NeuesDokument(Dateiname))
        return false;
    if (CheckAbort() || !BilderEinfuegen(bilder))
        return false;
    if (!modKXPWord::TempDocsBereit()) {
        Meldung(QStringLiteral("Speichern der Datei ") + modKXPWord::TempDocs() + QStringLiteral(" mißlungen!"), true);
        return false;
    }
    // completeBaseName cuts only the last extension: Bericht.v2.dotx made at 14:30:05 gives
    // Bericht.v2_143005.docx.
    const QString pfad = modKXPWord::NeuerTempName(QFileInfo(Dateiname).completeBaseName() + QLatin1Char('_'));
    if (!m_paket.Schreiben(pfad)) {
        Meldung(QStringLiteral("Speichern der Datei ") + pfad + QStringLiteral(" mißlungen!"), true);
        return false;
    }
    m_dokument = pfad;
    return true;
}

bool clsWordBildExport::NeueVorlage()
{
    m_paket = docx::DocxPaket::NeuesDokument({XmlKnoten::W(QStringLiteral("p"))});
    m_paket.SetzeInhaltsTyp(m_paket.HauptTeil(), docx::typ::Vorlage);
    return true;
}

bool clsWordBildExport::DokumentSaveAs(const QString &sName)
{
    if (m_paket.Schreiben(sName))
        return true;
    Meldung(QStringLiteral("Speichern der Datei ") + sName + QStringLiteral(" mißlungen!"), true);
    return false;
}

bool clsWordBildExport::NeuesDokument(const QString &Dateiname)
{
    m_paket = {};
    if (m_paket.Lesen(Dateiname) && PaketGueltig(m_paket)) {
        // VorlageZuDokument throws when the settings part cannot be read; that ends in the same
        // message as an unreadable file.
        try {
            VorlageZuDokument(m_paket);
            return true;
        } catch (const std::exception &) {
        }
    }
    m_paket = {};
    Meldung(QStringLiteral("Öffnen eines neuen Dokumentens ") + Dateiname + QStringLiteral(" mißlungen!"), true);
    return false;
}

// What the pages of one export share while they are added: the document part's folder and
// relationships, the free numbers for media, relationships and drawings, the room for a picture,
// the run properties, and the paragraphs added so far.
struct clsWordBildExport::Einfuegung {
    QString ordner;
    QList<docx::Beziehung> rels;
    QSet<QString> ids;
    // The last drawing id in use, raised before each use.
    qint64 zeichnung = 0;
    int medien = 1;
    int rid = 1;
    qint64 breite = 0;
    qint64 hoehe = 0;
    XmlKnoten ueberschrift = schrift(12, true);
    XmlKnoten bildzeile = schrift(10, false);
    XmlKnoten titel = schrift(12, false);
    std::vector<XmlKnoten> neu;
};

bool clsWordBildExport::BilderEinfuegen(const std::vector<WordBild> &bilder)
{
    const QString haupt = m_paket.HauptTeil();
    XmlKnoten dok;
    m_paket.LeseTeil(haupt, dok);
    // KindW is dereferenced without a check because NeuesDokument lets only a package through
    // whose main part has a body (PaketGueltig).
    XmlKnoten &body = *dok.KindW(u"body");
    // A closing sectPr has to remain the body's last child, so the pages go in front of it.
    auto ende = body.Kinder.end();
    if (ende != body.Kinder.begin() && std::prev(ende)->IstW(u"sectPr"))
        --ende;
    const qsizetype einfuegen = ende - body.Kinder.begin();

    Einfuegung e;
    // Width and height available to a picture: the text area, less two lines for heading and title.
    e.breite = TextbreiteEmu(body);
    // Two lines of 360 twips are 457200 EMU, half an inch. Without a page size the result is
    // negative, and BildEinfuegen then applies no height limit.
    e.hoehe = TexthoeheEmu(body) - 2 * 360 * kEmuProTwip;
    e.ordner = haupt.left(haupt.lastIndexOf(QLatin1Char('/')) + 1);
    e.rels = m_paket.Beziehungen(haupt);
    for (const docx::Beziehung &b : e.rels)
        e.ids.insert(b.Id);
    e.zeichnung = GroessteZeichnungsId(dok);
    e.neu.reserve(bilder.size() * 3);
    for (const WordBild &b : bilder) {
        if (CheckAbort())
            return false;
        Meldung(QStringLiteral("Bild ") + b.strPfad + QStringLiteral(" wird eingefügt"));
        if (!BildEinfuegen(b, e))
            return false;
    }
    if (!e.neu.empty()) {
        // The pages take the place of the template's empty last paragraph.
        qsizetype pos = einfuegen;
        if (pos > 0 && leererAbsatz(body.Kinder[size_t(pos - 1)])) {
            body.Kinder.erase(body.Kinder.begin() + (pos - 1));
            --pos;
        }
        body.Kinder.insert(body.Kinder.begin() + pos, std::make_move_iterator(e.neu.begin()),
                           std::make_move_iterator(e.neu.end()));
        m_paket.SetzeStandardTyp(QStringLiteral("png"), QStringLiteral("image/png"));
        m_paket.SetzeBeziehungen(haupt, e.rels);
        m_paket.SchreibeTeil(haupt, dok);
    }
    return true;
}

bool clsWordBildExport::BildEinfuegen(const WordBild &b, Einfuegung &e)
{
    const QImage bild(b.strPfad);
    if (bild.isNull()) {
        Meldung(QStringLiteral("Einfügen des Bildes ") + b.strPfad + QStringLiteral(" in das Word-Dokument mißlungen!"),
                true);
        return false;
    }
    // The counter lives in e, so the search for the next picture goes on behind the number just
    // taken.
    QString teil;
    do
        teil = e.ordner + QStringLiteral("media/seite%1.png").arg(e.medien++);
    while (m_paket.Hat(teil));
    // Encoded anew as PNG whatever the source format, to match the part's extension and the
    // content type set in BilderEinfuegen.
    m_paket.SetzeTeil(teil, AlsPng(bild));
    QString id;
    do
        id = QStringLiteral("rIdSeite%1").arg(e.rid++);
    while (e.ids.contains(id));
    // The target is relative to the main part's folder: word/media/seite1.png becomes
    // media/seite1.png.
    e.rels.push_back({id, docx::typ::RelBild, teil.mid(e.ordner.size()), QString()});

    // Fitted to the text width, and lower where the text area is not high enough.
    const QSize natur = BildGroesseEmu(bild);
    // Example in EMU: 9525000 x 4762500 in a text area 5760000 wide becomes 5760000 x 2880000;
    // with a height of 2000000 it shrinks on to 4000000 x 2000000. Smaller pictures are enlarged
    // to the width. cy is worked out before cx is overwritten, since it needs the old width.
    qint64 cx = natur.width(), cy = natur.height();
    if (e.breite > 0 && cx > 0) {
        cy = cy * e.breite / cx;
        cx = e.breite;
    }
    if (e.hoehe > 0 && cy > e.hoehe) {
        cx = cx * e.hoehe / cy;
        cy = e.hoehe;
    }
    // Heading and picture are kept with the next paragraph, so the three stay on one page, while
    // the title lets a page break follow.
    e.neu.push_back(absatz(QStringLiteral("center"), true, e.ueberschrift, TextLauf(b.strID, &e.ueberschrift)));
    e.neu.push_back(absatz(QStringLiteral("center"), true, e.bildzeile,
                           BildLauf(id, cx, cy, ++e.zeichnung, teil.section(QLatin1Char('/'), -1), &e.bildzeile)));
    e.neu.push_back(absatz(QStringLiteral("left"), false, e.titel, TextLauf(b.strTitel, &e.titel)));
    return true;
}

bool clsWordBildExport::ShowDokument()
{
    kxp::ShellAusfuehren(m_dokument);
    return true;
}

} // namespace kxpdocgen
