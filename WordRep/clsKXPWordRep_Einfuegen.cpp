// PasteFromClipboard: the clipboard's picture or text into a document this component wrote.
#include "DocxPaket.h"
#include "Fehler.h"
#include "Meldung.h"
#include "clsKXPWordRep.h"
#include "modBilder.h"
#include "modKXPWord.h"
#include "modSerienbrief.h"
#include "modZAK.h"
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QRegularExpression>
#include <optional>

using kxp::docx::DocxPaket;
using kxp::docx::XmlKnoten;
namespace docx = kxp::docx;

namespace {

const QString kQuelle = QStringLiteral("KXPDocGen4");

// Paragraph n (from 1) of the body in document order, table cells included: the list that holds
// it and its position there.
bool findeAbsatz(std::vector<XmlKnoten> &kinder, qint32 &rest, std::vector<XmlKnoten> *&liste, size_t &pos)
{
    for (size_t i = 0; i < kinder.size(); ++i) {
        XmlKnoten &k = kinder[i];
        if (k.IstW(u"p")) {
            if (--rest == 0) {
                liste = &kinder;
                pos = i;
                return true;
            }
        } else if (k.IstElement() && findeAbsatz(k.Kinder, rest, liste, pos)) {
            return true;
        }
    }
    return false;
}

XmlKnoten absatzMit(const XmlKnoten *pPr, std::optional<XmlKnoten> lauf)
{
    XmlKnoten p = XmlKnoten::W(QStringLiteral("p"));
    if (pPr) {
        XmlKnoten kopie = *pPr;
        std::erase_if(kopie.Kinder, [](const XmlKnoten &k) { return k.IstW(u"sectPr"); });
        p.Kinder.push_back(std::move(kopie));
    }
    if (lauf)
        p.Kinder.push_back(std::move(*lauf));
    return p;
}

// Inserts the run at the start of the paragraph, after its properties.
void amAnfang(XmlKnoten &p, XmlKnoten lauf)
{
    auto pos = p.Kinder.begin();
    if (pos != p.Kinder.end() && pos->IstW(u"pPr"))
        ++pos;
    p.Kinder.insert(pos, std::move(lauf));
}

bool HatSeitenumbruch(const XmlKnoten &k)
{
    if (k.IstW(u"br") && k.Attribut(docx::kNsW, u"type") == QLatin1String("page"))
        return true;
    for (const XmlKnoten &c : k.Kinder)
        if (c.IstElement() && !c.IstW(u"pPr") && HatSeitenumbruch(c))
            return true;
    return false;
}

// A section break in the paragraph's properties that starts a new page (every kind but
// "continuous"; a break without a kind is a next-page break).
bool EndetMitAbschnittsSeite(const XmlKnoten &p)
{
    const XmlKnoten *pPr = p.KindW(u"pPr");
    const XmlKnoten *sect = pPr ? pPr->KindW(u"sectPr") : nullptr;
    if (!sect)
        return false;
    const XmlKnoten *typ = sect->KindW(u"type");
    return !typ || typ->Attribut(docx::kNsW, u"val") != QLatin1String("continuous");
}

XmlKnoten *UmbruchDavor(XmlKnoten &p)
{
    XmlKnoten *pPr = p.KindW(u"pPr");
    return pPr ? pPr->KindW(u"pageBreakBefore") : nullptr;
}

// The position in the body where page n (from 1) begins, counting the explicit page breaks: a
// page break in a paragraph or a section break that starts a new page end a page after their
// paragraph; a paragraph set to begin on a new page starts one. False when the body has fewer pages.
bool findeSeite(std::vector<XmlKnoten> &kinder, qint32 seite, size_t &pos)
{
    if (seite < 1)
        return false;
    qint32 aktuell = 1;
    bool inhalt = false; // the current page holds something already
    for (size_t i = 0; i < kinder.size(); ++i) {
        XmlKnoten &k = kinder[i];
        if (!k.IstW(u"p") && !k.IstW(u"tbl"))
            continue;
        if (k.IstW(u"p") && inhalt && UmbruchDavor(k)) {
            ++aktuell;
            inhalt = false;
        }
        if (aktuell == seite && !inhalt) {
            pos = i;
            return true;
        }
        inhalt = true;
        if (k.IstW(u"p") && (HatSeitenumbruch(k) || EndetMitAbschnittsSeite(k))) {
            ++aktuell;
            inhalt = false;
        }
    }
    if (aktuell == seite && !inhalt) { // a page break ends the text: its page is empty
        pos = kinder.size();
        if (pos > 0 && kinder[pos - 1].IstW(u"sectPr"))
            --pos;
        return true;
    }
    return false;
}

} // namespace

qint16 clsKXPWordRep::PasteFromClipboard(const QString &strDocName, qint32 lngPage, qint32 lngParagraph, bool,
                                         bool blnEnde)
{
    qint16 ergebnis = -1;
    try {
        const QString pfad = modKXPWord::FindeDokument(strDocName);
        if (pfad.isEmpty())
            kxp::Raise(91, kQuelle, QStringLiteral("Objektvariable oder With-Blockvariable nicht festgelegt"));
        DocxPaket paket;
        QString grund;
        if (!paket.Lesen(pfad, &grund) || !kxpdocgen::PaketGueltig(paket, &grund))
            kxp::Raise(75, kQuelle, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad + QStringLiteral(" (") +
                                        grund + QLatin1Char(')'));
        const QString haupt = paket.HauptTeil();
        XmlKnoten dok;
        paket.LeseTeil(haupt, dok);
        XmlKnoten &body = *dok.KindW(u"body");

        std::vector<XmlKnoten> *liste = nullptr;
        size_t pos = 0;
        if (lngParagraph != -1) {
            qint32 rest = lngParagraph;
            if (lngParagraph < 1 || !findeAbsatz(body.Kinder, rest, liste, pos))
                kxp::Raise(5941, kQuelle, QStringLiteral("Der angeforderte Member der Auflistung existiert nicht."));
        }
        // Without a paragraph a page puts the paste at that page's start instead of in place of
        // the whole text; a paragraph, counted in the whole document, decides where it is given.
        std::optional<size_t> seitenPos;
        if (lngParagraph == -1 && lngPage != -1) {
            size_t p = 0;
            if (!findeSeite(body.Kinder, lngPage, p))
                kxp::Raise(5941, kQuelle, QStringLiteral("Der angeforderte Member der Auflistung existiert nicht."));
            seitenPos = p;
        }

        const QMimeData *md = QGuiApplication::clipboard()->mimeData();
        std::vector<XmlKnoten> absaetze; // the new paragraphs (for the whole text, or before the target)
        std::optional<XmlKnoten> anfang; // the run that goes to the start of the target paragraph
        const XmlKnoten *zielPPr = liste ? (*liste)[pos].KindW(u"pPr") : nullptr;
        if (md && md->hasImage()) {
            const QImage bild = qvariant_cast<QImage>(md->imageData());
            if (bild.isNull())
                kxp::Raise(kxp::errUngueltigerAufruf, kQuelle, QStringLiteral("Das Bild der Zwischenablage ist leer."));
            const QString teil = paket.FreierTeilname(QStringLiteral("word/media/bild"), QStringLiteral(".png"));
            paket.SetzeTeil(teil, kxpdocgen::AlsPng(bild));
            paket.SetzeStandardTyp(QStringLiteral("png"), QStringLiteral("image/png"));
            const QString ordner = haupt.left(haupt.lastIndexOf(QLatin1Char('/')) + 1);
            const QString rid = paket.NeueBeziehung(haupt, docx::typ::RelBild,
                                                    teil.startsWith(ordner) ? teil.mid(ordner.size()) : QLatin1Char('/') + teil);
            const QSize emu = kxpdocgen::BildGroesseEmu(bild);
            qint64 cx = emu.width();
            qint64 cy = emu.height();
            const qint64 breite = kxpdocgen::TextbreiteEmu(body);
            if (breite > 0 && cx > breite) { // fit the text width, keeping the aspect ratio
                cy = cy * breite / cx;
                cx = breite;
            }
            XmlKnoten lauf = kxpdocgen::BildLauf(rid, cx, cy, kxpdocgen::GroessteZeichnungsId(dok) + 1, teil.section(QLatin1Char('/'), -1));
            if (liste)
                anfang = std::move(lauf);
            else
                absaetze.push_back(absatzMit(nullptr, std::move(lauf)));
        } else if (md && md->hasText()) {
            static const QRegularExpression zeilenende(QStringLiteral("\r\n|\r|\n"));
            QStringList zeilen = md->text().split(zeilenende);
            if (zeilen.size() > 1 && zeilen.last().isEmpty() && !liste)
                zeilen.removeLast(); // the text's final line break ends its last paragraph
            for (qsizetype i = 0; i < zeilen.size(); ++i) {
                std::optional<XmlKnoten> lauf = kxpdocgen::TextLauf(zeilen.at(i));
                if (liste && i + 1 == zeilen.size()) {
                    anfang = std::move(lauf);
                    break;
                }
                absaetze.push_back(absatzMit(zielPPr, std::move(lauf)));
            }
        } else {
            kxp::Raise(kxp::errUngueltigerAufruf, kQuelle,
                       QStringLiteral("Die Zwischenablage enthält nichts, das eingefügt werden kann."));
        }

        if (seitenPos) {
            // A paragraph that begins its page hands that over to the first one put before it.
            if (*seitenPos < body.Kinder.size() && !absaetze.empty())
                if (XmlKnoten *umbruch = UmbruchDavor(body.Kinder[*seitenPos])) {
                    XmlKnoten pPr = XmlKnoten::W(QStringLiteral("pPr"));
                    pPr.Kinder.push_back(*umbruch);
                    XmlKnoten &ziel = *body.Kinder[*seitenPos].KindW(u"pPr");
                    std::erase_if(ziel.Kinder, [](const XmlKnoten &k) { return k.IstW(u"pageBreakBefore"); });
                    XmlKnoten &erster = absaetze.front();
                    erster.Kinder.insert(erster.Kinder.begin(), std::move(pPr));
                }
            body.Kinder.insert(body.Kinder.begin() + qsizetype(*seitenPos), std::make_move_iterator(absaetze.begin()),
                               std::make_move_iterator(absaetze.end()));
        } else if (liste) {
            if (anfang)
                amAnfang((*liste)[pos], std::move(*anfang));
            liste->insert(liste->begin() + qsizetype(pos), std::make_move_iterator(absaetze.begin()),
                          std::make_move_iterator(absaetze.end()));
        } else {
            // The whole text is replaced; the section settings stay.
            std::optional<XmlKnoten> abschnitt;
            if (const XmlKnoten *s = body.KindW(u"sectPr"))
                abschnitt = *s;
            body.Kinder = std::move(absaetze);
            if (body.Kinder.empty())
                body.Kinder.push_back(XmlKnoten::W(QStringLiteral("p")));
            if (abschnitt)
                body.Kinder.push_back(std::move(*abschnitt));
        }
        paket.SchreibeTeil(haupt, dok);
        if (!paket.Schreiben(pfad, &grund))
            kxp::Raise(75, kQuelle, QStringLiteral("Fehler beim Zugriff auf Pfad/Datei: ") + pfad + QStringLiteral(" (") +
                                        grund + QLatin1Char(')'));
        if (blnEnde)
            kxp::ShellAusfuehren(pfad);
        ergebnis = 0;
    } catch (...) {
        kxp::MeldeFehler(nullptr, QStringLiteral("clsKXPWordRep"), QStringLiteral("PasteFromClipboard"));
        kxp::MsgBox(QStringLiteral("--Fehler beim Einfügen aus der Zwischenablage!!!") + kxp::Err().Description,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
    }
    return ergebnis;
}
