/*
 * Turns the network's branches and loads into printed tables, one pair for each print area. A walk
 * from the root raises ObjectFound for the elements it meets, and intSammelModus decides whether
 * the handler numbers boards or collects their outputs into m_eintraege. The two table methods
 * then make text cells of the entries, TabellenDrucken hands them to the table printer, and
 * TabellenAusgabe runs this for the ticked areas into one document. It does not number the boards
 * itself, so KnotenNummerieren has to run before it. The entries hold plain pointers into the
 * network and are good only while its elements exist.
 */
#include "clsNetzTabellen.h"
#include "KabelBezeichnung.h"

#include "KXPGrid4Sitzung.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modDrucken.h"
#include "modKnotenLabel.h"
#include "modDruckenPDF.h"
#include "modPlanangaben.h"
#include "modRQCalc_Pruefung.h"
#include "modRunden.h"
#include "modVTGlobal.h"
#include "modZAK.h"

#include <QDir>
#include <cmath>
#include <exception>

namespace kxpgrid {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// These counts tie together the cell indices in the fill methods and the titles, widths and
// alignments in TabellenDrucken; a new column has to be added in all of them.
constexpr int kZweigSpalten = 13;
constexpr int kLastSpalten = 7;

QString Zahl(double v, int stellen) { return kxp::FormatZahl(v, stellen); }

// The two texts of a heading shown one above the other.
QString Zweizeilig(const char *oben, const char *unten)
{
    // The headings contain characters such as the degree sign, so the bytes are read as UTF-8.
    return QString::fromUtf8(oben) + kCrLf + QString::fromUtf8(unten);
}

// The setting text of a circuit breaker, one setting a line.
QString LeistungsschalterText(const clsLeistungsschalter &ls)
{
    short typ = 0;
    double bezug = 0, bemessung = 0, ix = 0, tx = 0, ixx = 0, txx = 0, alpha = 0, k = 0;
    ls.Get_Parameter(typ, bezug, bemessung, ix, tx, ixx, txx, alpha, k);
    // Type 0 has no settings worth printing, so one line replaces the whole list. An unknown type
    // other than 0 still gets its Ir and Ib lines, only without a type line.
    if (typ == 0)
        return QStringLiteral("LS [Typ undefiniert]");
    QStringList z{QStringLiteral("LS:")};
    if (typ == 1)
        z << QStringLiteral("  Typ: UMZ");
    else if (typ == 2)
        z << QStringLiteral("  Typ: AMZ");
    else if (typ == 3)
        z << QStringLiteral("  Typ: UMZ/AMZ");
    z << QStringLiteral("  Ir = ") + Zahl(bemessung, 1) + QStringLiteral(" A");
    z << QStringLiteral("  Ib = ") + Zahl(bezug, 1) + QStringLiteral(" A");
    // Type 3 combines both characteristics and passes through this block and the next. The values
    // are printed as delivered, without conversion: t> is labelled in seconds with one decimal,
    // t>> in whole milliseconds.
    if (typ == 1 || typ == 3) {
        z << QStringLiteral("  UMZ I> = ") + Zahl(ix, 1) + QStringLiteral(" A");
        z << QStringLiteral("  UMZ t>  = ") + Zahl(tx, 1) + QStringLiteral(" s");
        z << QStringLiteral("  UMZ I>> = ") + Zahl(ixx, 1) + QStringLiteral(" A");
        z << QStringLiteral("  UMZ t>> = ") + Zahl(txx, 0) + QStringLiteral(" ms");
    }
    if (typ == 2 || typ == 3) {
        z << QStringLiteral("  AMZ aplha = ") + Zahl(alpha, 3);
        z << QStringLiteral("  AMZ K = ") + Zahl(k, 3);
    }
    return z.join(kCrLf);
}

QStringList Ausrichtungen(int n) { return QStringList(n, QStringLiteral("L")); }

} // namespace

clsNetzTabellen::clsNetzTabellen(clsNetz *oNetz) : m_oNetz(oNetz)
{
    // The callback captures this object's address, so the object must stay where it is, which is
    // why copying is deleted. The handle is kept to disconnect exactly this listener later.
    if (m_oNetz)
        m_verbindung = m_oNetz->ObjectFound.Verbinde(
            [this](qint32 id, short k, qint32 ebene, bool &stop) { ObjectFound(id, k, ebene, stop); });
}

clsNetzTabellen::~clsNetzTabellen()
{
    // A connection left behind would call into a destroyed object at the next walk. The network is
    // used here, so it must outlive this object.
    if (m_oNetz)
        m_oNetz->ObjectFound.Trenne(m_verbindung);
}

void clsNetzTabellen::ObjectFound(qint32 lngID, short intClassID, qint32 lngLevel, bool &blnStop)
{
    Q_UNUSED(lngLevel);
    Q_UNUSED(blnStop);
    if (intSammelModus == Nichts || !m_oNetz)
        return;
    if (intSammelModus == Nummerieren) {
        // The walk reports its root, and an element of the root's class sets the counter back; a
        // second numbering therefore begins at 1 again instead of continuing.
        if (m_oNetz->ObjectRoot() && intClassID == m_oNetz->ObjectRoot()->ClassID())
            lngKnotenZaehler = 0;
        if (intClassID == KlassenID::Verteilung)
            if (auto *v = dynamic_cast<clsVerteilung *>(m_oNetz->GetObjectByID(lngID, false)))
                v->Knotennummer(++lngKnotenZaehler);
        return;
    }
    // Only boards are handled when collecting. Branches and loads are picked up through the
    // outputs of their board, because the tables need the output number along with the element.
    if (intSammelModus == Sammeln && intClassID == KlassenID::Verteilung)
        if (auto *v = dynamic_cast<clsVerteilung *>(m_oNetz->GetObjectByID(lngID, false)))
            AbgaengeSammeln(*v);
}

void clsNetzTabellen::AbgaengeSammeln(clsVerteilung &oKnoten)
{
    // Outputs count from 1, and a negative id marks one with nothing connected. The number n goes
    // into the entry and later appears as "[n]" in the row.
    for (qint32 n = 1; n <= oKnoten.AnzahlAbgaenge(); ++n) {
        qint32 id = -1;
        oKnoten.Get_ConnectionAbgang(n, id);
        if (id < 0)
            continue;
        clsNetzElement *o = m_oNetz->GetObjectByID(id, true);
        if (!o)
            continue;
        float x = 0, y = 0;
        bool aufnehmen = false;
        if (o->ClassID() == KlassenID::Zweig) {
            auto *z = dynamic_cast<clsZweig *>(o);
            qint32 platz = 1;
            z->Get_Position(x, y, platz);
            // A branch belongs to the area when its first or its last object lies in it. One that
            // crosses from one area into another is therefore listed in the tables of both.
            aufnehmen = IstImBereich(x, y);
            if (!aufnehmen) {
                platz = z->AnzahlObjekte();
                z->Get_Position(x, y, platz);
                aufnehmen = IstImBereich(x, y);
            }
        } else if (o->ClassID() == KlassenID::Verbraucher) {
            qint32 platz = 1;
            o->Get_Position(x, y, platz);
            aufnehmen = IstImBereich(x, y);
        }
        if (aufnehmen)
            m_eintraege.push_back({n, &oKnoten, o, o->ClassID()});
    }
}

bool clsNetzTabellen::IstImBereich(float x, float y) const
{
    const double raster = m_oNetz ? m_oNetz->RectL() : 0;
    // Without a positive cell size no cell can be computed, and the division below would be by
    // zero.
    if (raster <= 0)
        return false;
    // Pixels become cell numbers by rounding down: with cells of 50 pixels, x = 149 is column 2
    // and x = 150 is column 3. Rounding down rather than cutting off puts x = -10 into column -1
    // instead of column 0.
    const double spalte = std::floor(static_cast<double>(x) / raster);
    const double zeile = std::floor(static_cast<double>(y) / raster);
    return m_x1 <= spalte && spalte <= m_x2 && m_y1 <= zeile && zeile <= m_y2;
}

void clsNetzTabellen::KnotenNummerieren()
{
    if (!m_oNetz || !m_oNetz->ObjectRoot())
        return;
    // The mode is on only for the length of this walk. It is reset on the failure path as well,
    // since otherwise the next walk started by anyone else on this network would renumber the
    // boards.
    intSammelModus = Nummerieren;
    try {
        m_oNetz->CollectSubtree(m_oNetz->ObjectRoot());
    } catch (...) {
        intSammelModus = Nichts;
        throw;
    }
    intSammelModus = Nichts;
}

bool clsNetzTabellen::BereichSammeln(int intBereich)
{
    // Cleared before the area is read, so that a failed call leaves no entries of the previous
    // area behind.
    m_eintraege.clear();
    if (!m_oNetz || !modDrucken::GetBereichZellen(intBereich, m_x1, m_x2, m_y1, m_y2))
        return false;
    // A network without a root is no failure: the area was read and simply has no entries.
    if (!m_oNetz->ObjectRoot())
        return true;
    // From here to the reset the handler fills m_eintraege; the entries thus come in the order in
    // which the walk meets the boards, and per board by output number.
    intSammelModus = Sammeln;
    try {
        m_oNetz->CollectSubtree(m_oNetz->ObjectRoot());
    } catch (...) {
        intSammelModus = Nichts;
        throw;
    }
    intSammelModus = Nichts;
    return true;
}

// The near board of an entry: "[n] " before its label when it has two or more outputs.
QString clsNetzTabellen::KnotenText(clsVerteilung &oKnoten, qint32 lngAbgang) const
{
    const QString label = kxpdiagramm::KnotenBezeichnung(*m_oNetz, oKnoten);
    if (oKnoten.AnzahlAbgaenge() >= 2)
        return QStringLiteral("[") + Zahl(lngAbgang, 0) + QStringLiteral("] ") + label;
    return label;
}

QString clsNetzTabellen::VorgaengerKnoten(clsVerteilung &oKnoten) const
{
    try {
        qint32 ein = -1, klemme = -1;
        // Goes up two steps: from the board to the element at its input, then to the element at
        // that one's input. An id of 0 or less ends the search.
        if (!oKnoten.Get_ConnectionIN(ein, klemme) || ein <= 0)
            return QString();
        clsNetzElement *e1 = m_oNetz->GetObjectByID(ein, false);
        // The same variable now receives the id one step further up.
        if (!e1 || !e1->Get_ConnectionIN(ein, klemme) || ein <= 0)
            return QString();
        clsNetzElement *e2 = m_oNetz->GetObjectByID(ein, false);
        // Only a board counts as predecessor; with anything else upstream the row shows its own
        // board alone.
        if (!e2 || e2->ClassID() != KlassenID::Verteilung)
            return QString();
        return kxpdiagramm::KnotenBezeichnung(*m_oNetz, *e2);
    } catch (const std::exception &) {
        return QString();
    }
}

QString clsNetzTabellen::ParameterAnhaengen(const QString &a, const QString &b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    // Only the text after the last blank of a is measured, not the whole of a. With a = "10 kW, 5
    // kvar" and b = "cos 0,9" that is 4 + 2 + 7 = 13 characters, so they stay on one line; a b of
    // 17 characters gives 23 and moves to the next.
    const qsizetype blank = a.lastIndexOf(QLatin1Char(' '));
    const QString wort = blank < 0 ? a : a.mid(blank + 1);
    if ((wort + QStringLiteral(", ") + b).size() > 20)
        return a + kCrLf + b;
    return a + QStringLiteral(", ") + b;
}

QString clsNetzTabellen::SchutzText(clsNetzElement &oGeraet, bool &blnAufnehmen) const
{
    // One class serves the whole fuse family.
    QString text;
    // A circuit breaker is listed in any case, even with an undefined type. Fuses and motor
    // protection need a designation that is not blank, and other devices leave the text empty and
    // are skipped.
    if (auto *ls = dynamic_cast<clsLeistungsschalter *>(&oGeraet)) {
        blnAufnehmen = true;
        return LeistungsschalterText(*ls);
    }
    if (auto *f = dynamic_cast<clsSicherung *>(&oGeraet))
        text = f->Bezeichnung();
    else if (auto *m = dynamic_cast<clsMotorschutz *>(&oGeraet))
        text = m->Bezeichnung();
    blnAufnehmen = !text.trimmed().isEmpty();
    return text;
}

bool clsNetzTabellen::ZweigZeileFuellen(clsZweig &oZweig, clsVerteilung &oKnoten, qint32 lngAbgang,
                                        TabZeilen &astrZellen, qint32 lngZeile) const
{
    // The row must exist already. A wrong index throws here, outside the try block, and so reaches
    // the caller instead of becoming False.
    QStringList &z = astrZellen.at(static_cast<size_t>(lngZeile));
    while (z.size() < kZweigSpalten)
        z << QString();
    try {
        // The error status is filled first, so the last column is there even when a later step
        // stops the row.
        z[12] = modRQCalc::FehlerstatusDesZweigs(*m_oNetz, oZweig).trimmed();
        std::vector<qint32> out, klemmen;
        oZweig.Get_ConnectionsOUT(out, klemmen);
        // The first output of the branch leads to the far board. When there is none, or the
        // element is not a board, the row keeps only its status.
        auto *fern = dynamic_cast<clsVerteilung *>(m_oNetz->GetObjectByID(out.empty() ? -1 : out[0], true));
        if (!fern)
            return false;
        z[0] = KnotenText(oKnoten, lngAbgang) + kCrLf + QStringLiteral("... ") + kxpdiagramm::KnotenBezeichnung(*m_oNetz, *fern);
        // The voltage drop is computed at the board's current limit; "Is" is the current the
        // overcurrent check compared with the cable's Iz (no value where nothing protects it).
        z[10] = fern->SpannungsfallText(1);
        const double strom = modRQCalc::IsDesKnotens(*m_oNetz, *fern);
        // A row may come in with earlier contents. These columns are filled only under conditions
        // below, so old values would otherwise remain.
        for (int c : {1, 2, 7, 5, 6, 9, 8, 11})
            z[c].clear();
        double iz = 0;
        // The dash stays when the branch has no device to list; the BMK column is empty then.
        QString geraete = QStringLiteral("-"), bmk;
        bool erstes = true;
        std::vector<qint32> ids;
        oZweig.Get_ZweigObjects(ids);
        for (qint32 id : ids) {
            if (id < 0)
                continue;
            clsNetzElement *g = m_oNetz->GetObjectByID(id, true);
            if (!g)
                return false;
            if (g->ClassID() == KlassenID::Leitung) {
                // The cast is to a reference: an element with the line's class id but another type
                // throws, and the handler below turns that into False.
                auto &l = dynamic_cast<clsLeitung &>(*g);
                QString typ, quer;
                double laenge = 0;
                qint32 anzahl = 0;
                l.Get_LeitungBez(typ, quer, laenge, anzahl);
                // A cable of length 0 leaves its columns empty, and iz stays 0, so the Iz cell
                // remains empty too. With several cables in a branch the last one with a length
                // determines the cells.
                if (laenge != 0) {
                    z[1] = kxpgrid::TypMitQuerschnitt(typ, quer, typ.size() > 10 ? kCrLf : QString());
                    QString len = l.Get_LenAsText();
                    // A length text of more than 7 characters is broken at its blanks to fit the
                    // narrow column: "12,5 m" stays whole, while "1234,5 m" puts the unit on a
                    // second line.
                    if (len.size() > 7)
                        len.replace(QLatin1Char(' '), kCrLf);
                    z[2] = len;
                    z[7] = Zahl(anzahl, 0);
                    QString verlegeart;
                    qint32 temp = 0, haeufung = 0, anordnung = 0;
                    l.Get_Parameter2(verlegeart, temp, haeufung, anordnung, iz);
                    // A new cable's temperature is taken with its installation method.
                    z[5] = temp != clsLeitung::kTempUmgBezug ? Zahl(temp, 0) : QString();
                    z[6] = verlegeart;
                    z[8] = Zahl(haeufung, 0);
                }
                continue;
            }
            bool aufnehmen = false;
            const QString text = SchutzText(*g, aufnehmen);
            if (!aufnehmen)
                continue;
            // The first listed device replaces the dash; further ones go on new lines, in both
            // columns in the same order.
            if (erstes) {
                geraete = text;
                bmk = g->BMK();
                erstes = false;
            } else {
                geraete += kCrLf + text;
                bmk += kCrLf + g->BMK();
            }
        }
        z[3] = geraete;
        z[4] = bmk;
        // "Iz" beside "Is" as the overload check compares them: both to the hundredth.
        const modRQCalc::IzIs paar = modRQCalc::IzNebenIs(iz, strom);
        // A value of 0 stands for "none" in both columns and prints as an empty cell rather than
        // as 0,00.
        if (iz > 0)
            z[9] = Zahl(paar.dblIz, 2);
        if (strom > 0)
            z[11] = Zahl(paar.dblIs, 2);
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

TabZeilen clsNetzTabellen::ZweigTabelle() const
{
    TabZeilen zellen;
    for (const udtTabellenEintrag &e : m_eintraege) {
        if (e.intKlasse != KlassenID::Zweig)
            continue;
        // The row is appended before it is filled, and the result of the filling is not used: a
        // branch whose data are incomplete still appears with the cells that could be had.
        zellen.push_back(QStringList(kZweigSpalten, QString()));
        ZweigZeileFuellen(dynamic_cast<clsZweig &>(*e.oElement), *e.oKnoten, e.lngAbgangsnummer, zellen,
                          static_cast<qint32>(zellen.size() - 1));
    }
    return zellen;
}

TabZeilen clsNetzTabellen::VerbraucherTabelle() const
{
    TabZeilen zellen;
    for (const udtTabellenEintrag &e : m_eintraege) {
        if (e.intKlasse != KlassenID::Verbraucher)
            continue;
        QStringList z(kLastSpalten, QString());
        try {
            const QString vor = VorgaengerKnoten(*e.oKnoten);
            const QString knoten = KnotenText(*e.oKnoten, e.lngAbgangsnummer);
            // With a predecessor "#1" and the load at output 2 of board "#4" the cell reads "#1 /
            // [2] #4"; without a predecessor it reads "[2] #4".
            z[0] = vor.isEmpty() ? knoten : vor + QStringLiteral(" / ") + knoten;
            auto &l = dynamic_cast<clsVerbraucher &>(*e.oElement);
            z[1] = l.Name().trimmed();
            z[2] = l.Get_Titel();
            z[3] = Zahl(l.Get_Anzahl(), 0);
            z[4] = l.Get_AnAsText();
            QString p;
            // Joined one after the other; an empty text drops out without leaving a comma.
            for (const QString &t : {l.Get_PNennAsText(), l.Get_QNennAsText(), l.Get_CosAsText(),
                                     l.Get_AnforderungsklasseAsText(), l.Get_SchutzpegelAsText()})
                p = ParameterAnhaengen(p, t);
            z[5] = p;
            z[6] = l.Fehlerstatus().trimmed();
        } catch (const std::exception &) {
            // The row keeps what was filled.
        }
        zellen.push_back(z);
    }
    return zellen;
}

bool clsNetzTabellen::TabellenDrucken(clsTabPrint &druck, bool blnDrucker)
{
    const float schrift = blnDrucker ? 9 : 10;
    const TabZeilen zweige = ZweigTabelle();
    if (!zweige.empty()) {
        // The titles follow the cell indices of ZweigZeileFuellen: z[0] is the node, z[9] Iz,
        // z[10] the voltage drop, z[11] Is and z[12] the status.
        const QStringList titel{QStringLiteral("Knoten"),
                                Zweizeilig("Leitung", "(qmm)"),
                                QStringLiteral("Länge"),
                                Zweizeilig("Schutz-", "einrichtungen"),
                                QStringLiteral("BMK"),
                                Zweizeilig("T", "°C"),
                                Zweizeilig("Verl.-", "art"),
                                QStringLiteral("Anz."),
                                QStringLiteral("Häuf."),
                                Zweizeilig("Iz", "(A)"),
                                Zweizeilig("U kum.", "(%)"),
                                Zweizeilig("Is", "(A)"),
                                QStringLiteral("Fehlerstatus")};
        // One width per column in title order. They add up to 268, those of the load table to 257,
        // so a wider column has to take its space from another.
        druck.InitTable(kZweigSpalten, {59, 30, 15, 30, 20, 10, 12, 10, 12, 15, 15, 15, 25}, titel,
                        Ausrichtungen(kZweigSpalten), true);
        druck.InitFusszeile(QStringLiteral("Leitung  ") + strTabellenTitel);
        // The list of empty strings has one element for each row and must keep the length of the
        // table.
        druck.PrintTable(30, 185, schrift, zweige, Ausrichtungen(kZweigSpalten),
                         QStringList(static_cast<int>(zweige.size()), QString()), false);
    }
    const TabZeilen lasten = VerbraucherTabelle();
    if (!lasten.empty()) {
        const QStringList titel{QStringLiteral("Knoten"), QStringLiteral("Verbraucher"), QStringLiteral("Typ"),
                                QStringLiteral("Anz."),   QStringLiteral("Ein"),         QStringLiteral("Parameter"),
                                QStringLiteral("Fehlerstatus")};
        druck.InitTable(kLastSpalten, {79, 40, 40, 12, 10, 45, 31}, titel, Ausrichtungen(kLastSpalten), true);
        druck.InitFusszeile(QStringLiteral("Verbraucher  ") + strTabellenTitel);
        druck.PrintTable(30, 185, schrift, lasten, Ausrichtungen(kLastSpalten),
                         QStringList(static_cast<int>(lasten.size()), QString()), false);
    }
    return true;
}

QString clsNetzTabellen::TabellenAusgabe(short intGeraet, const std::vector<TabellenZeile> &zeilen,
                                         const QString &strBasis)
{
    if (intGeraet != 1 && intGeraet != 2)
        return QString();
    try {
        // The first pass only transfers the ticks into the areas and counts them. A negative index
        // ends the call before any document is opened.
        int markiert = 0;
        for (const TabellenZeile &z : zeilen) {
            if (z.first < 0)
                return QString();
            modDrucken::BereichSetzen(z.first, [&z](modDrucken::udtDruckbereich &b) { b.blnDruckTabelle = z.second; });
            if (z.second)
                ++markiert;
        }
        // With no tick at all it ends here, before an existing PDF is deleted or an empty document
        // is begun.
        if (markiert == 0)
            return QString();
        const bool drucker = intGeraet == 1;
        QString pfad;
        if (!drucker) {
            pfad = QDir(kxp::GlobalePfade().strDokumentePfad)
                       .filePath(modDrucken::AusgabeDateiname(QStringLiteral("Tab_"), strBasis, QStringLiteral(".pdf")));
            // An older PDF of this name has to go first, because the existence test at the end
            // decides whether this run's path is returned.
            kxp::DateiLoeschen(pfad);
        }
        clsTabPrint druck(AktuellePlanangaben().AnlagenBezeichnung, Sitzung().Benutzer.Firma);
        druck.InitPrint(QStringLiteral("Q"), drucker, pfad);
        for (const TabellenZeile &z : zeilen) {
            if (z.first < 0)
                return QString();
            const modDrucken::udtDruckbereich *b = modDrucken::Druckbereich(z.first);
            // Each area is collected afresh, replacing the entries of the one before, so it must
            // be printed within the same turn of the loop. Areas without entries add nothing to
            // the document.
            if (!b || !b->blnDruckTabelle || !BereichSammeln(z.first))
                continue;
            if (m_eintraege.empty())
                continue;
            // An area without a title is named by its position counted from 1: index 0 becomes
            // "[Teilplan 1]".
            strTabellenTitel = b->strTitel.trimmed().isEmpty()
                                   ? QStringLiteral("[Teilplan ") + QString::number(z.first + 1) + QStringLiteral("]")
                                   : b->strTitel;
            TabellenDrucken(druck, drucker);
        }
        // The document is closed before the file is looked for.
        druck.EndDOC();
        if (!drucker && kxp::DateiExistiert(pfad))
            return pfad;
    } catch (const std::exception &) {
        // After a failure the handler must not stay active for walks of others. The result is the
        // same empty string that a printer run gives.
        intSammelModus = Nichts;
    }
    return QString();
}

} // namespace kxpgrid
