#include "modNetzPrint.h"
#include "modKnotenLabel.h"
#include "KabelBezeichnung.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "IVTRQErrPtnr.h"
#include "IfrmStueck.h"
#include "KXPGrid4Kontext.h"
#include "KXPGrid4Sitzung.h"
#include "Meldung.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modDB.h"
#include "modDatumText.h"
#include "modDrucken.h"
#include "modDruckenPDF.h"
#include "modPlanangaben.h"
#include "modProjektDB.h"
#include "modRQCalc_Pruefung.h"
#include "modTextEinpassen.h"
#include "modVTGlobal.h"
#include "modZahlText.h"

#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <limits>

namespace kxpgrid {

namespace {

const QString kUmbruch = QStringLiteral("\r\n");

// One pixel of the page picture in millimetres: 15 twips.
constexpr double kMmJePixel = 15.0 / 1440.0 * 25.4;
// The header's rule (mm below the page's top) and the title's distance above the page box's end.
constexpr double kKopfLinie = 10, kTitelAbstand = 10;

QString Zahl(double v) { return kxp::ZahlTextInvariant(v, true).trimmed(); }

double Nummer(const QString &s) { return s.trimmed().toDouble(); }

QStringList Zeilen(const QString &zelle) { return zelle.split(kUmbruch); }

// Column boundaries of the table pages, in millimetres.
const double kSpalteLeitungen[] = {1, 60, 90, 110, 137, 145, 160, 170, 185, 200, 215, 255};
const double kSpalteVerbraucher[] = {1, 70, 110, 150, 160, 170, 215, 255};
// Boundaries of the bill-of-materials page, index 1 to 6.
const double kSpalteStueckliste[] = {0, 1, 90, 90, 145, 220, 245};

QStringList Kopf(std::initializer_list<const char *> texte)
{
    QStringList k;
    for (const char *t : texte)
        k << QString::fromUtf8(t).replace(QStringLiteral(" / "), kUmbruch);
    return k;
}

} // namespace

// ---- row store ---------------------------------------------------------------------------------

Zeilenspeicher::Zeilenspeicher(QStringList kopf) : Verborgen(static_cast<size_t>(kopf.size()), false), m_spalten(static_cast<int>(kopf.size()))
{
    m_zeilen.push_back({std::move(kopf), 0, 0});
}

int Zeilenspeicher::Neu(qint32 daten)
{
    const int i = Anzahl();
    m_zeilen.push_back({QStringList(m_spalten, QString()), daten, i});
    if (!m_index.contains(daten))
        m_index.insert(daten, i);
    return i;
}

int Zeilenspeicher::Finde(qint32 daten) const { return m_index.value(daten, -1); }

void Zeilenspeicher::IndexNeu()
{
    m_index.clear();
    for (int i = 1; i < Anzahl(); ++i)
        if (!m_index.contains(m_zeilen[static_cast<size_t>(i)].Daten))
            m_index.insert(m_zeilen[static_cast<size_t>(i)].Daten, i);
}

void Zeilenspeicher::Sortieren(int s1, int s2)
{
    std::stable_sort(m_zeilen.begin() + 1, m_zeilen.end(), [s1, s2](const Zeile &a, const Zeile &b) {
        const double a1 = Nummer(a.Zellen[s1]), b1 = Nummer(b.Zellen[s1]);
        if (a1 != b1)
            return a1 < b1;
        return Nummer(a.Zellen[s2]) < Nummer(b.Zellen[s2]);
    });
    IndexNeu();
}

void Zeilenspeicher::GruppenSortieren(int s1)
{
    // Groups in the order of their first rows, each with its rows in their order.
    std::vector<std::vector<Zeile>> gruppen;
    QHash<qint32, size_t> nachGruppe;
    for (size_t i = 1; i < m_zeilen.size(); ++i) {
        Zeile &z = m_zeilen[i];
        auto it = nachGruppe.find(z.Gruppe);
        if (it == nachGruppe.end()) {
            it = nachGruppe.insert(z.Gruppe, gruppen.size());
            gruppen.emplace_back();
        }
        gruppen[*it].push_back(std::move(z));
    }
    std::stable_sort(gruppen.begin(), gruppen.end(), [s1](const auto &a, const auto &b) {
        const double a1 = Nummer(a.front().Zellen[s1]), b1 = Nummer(b.front().Zellen[s1]);
        if (a1 != b1)
            return a1 < b1;
        return a.front().Rang < b.front().Rang;
    });
    m_zeilen.resize(1);
    for (auto &g : gruppen)
        for (auto &z : g)
            m_zeilen.push_back(std::move(z));
    IndexNeu();
}

void Zeilenspeicher::DatenLeeren()
{
    m_zeilen.resize(1);
    m_index.clear();
}

// ---- network table ------------------------------------------------------------------------------

QString ParameterAnhaengen(const QString &strZelle, const QString &strNeu)
{
    if (strNeu.isEmpty())
        return strZelle;
    if (strZelle.isEmpty())
        return strNeu;
    const QString letztes = strZelle.section(QLatin1Char(' '), -1);
    if ((letztes + QStringLiteral(", ") + strNeu).size() <= 20)
        return strZelle + QStringLiteral(", ") + strNeu;
    return strZelle + kUmbruch + strNeu;
}

NetzTabelle::NetzTabelle()
    : Leitungen(Kopf({"Knoten", "Leitung / (qmm)", "Länge", "Schutz- / einrichtungen", "T / (°C)", "Verlege- / art",
                      "An- / zahl", "Iz / (A)", "U / (%)", "Is / (A)", "Fehlerstatus", "", ""})),
      Verbraucher(Kopf({"Knoten", "Verbraucher", "Typ", "Anz.", "Ein", "Parameter", "Fehlerstatus", "", ""}))
{
}

void NetzTabelle::Leeren()
{
    Leitungen = NetzTabelle().Leitungen;
    Verbraucher = NetzTabelle().Verbraucher;
}

void NetzTabelle::Sammeln(clsNetz &netz, qint32 lngVonID, qint32 lngKlemme, QImage &pb)
{
    Leeren();
    const int32_t modus = netz.PrintModus();
    netz.PrintModus(1);
    const int v = netz.PrintObjectFound.Verbinde(
        [this, &netz](qint32 id, short k, qint32 &ebene) { Objekt(netz, id, k, ebene); });
    try {
        netz.PrintNetzTeil(pb, lngVonID, lngKlemme, 0, -20);
    } catch (...) {
        netz.PrintObjectFound.Trenne(v);
        netz.PrintModus(modus);
        throw;
    }
    netz.PrintObjectFound.Trenne(v);
    netz.PrintModus(modus);
    Abschliessen();
}

namespace {

// The row of the branch in a table; a device or load reported before its branch is a run-time
// error that ends the output.
int ZweigZeile(const Zeilenspeicher &z, qint32 zweigID)
{
    const int r = z.Finde(zweigID);
    if (r < 1)
        kxp::RaiseIndexAusserhalb(QStringLiteral("modNetzPrint"));
    return r;
}

} // namespace

void NetzTabelle::Objekt(clsNetz &netz, qint32 lngID, short intClassID, qint32 lngEbene)
{
    clsNetzElement *o = netz.GetObjectByID(lngID, false);
    if (!o)
        return;
    switch (intClassID) {
    case KlassenID::Zweig: {
        std::vector<qint32> out, kl;
        o->Get_ConnectionsOUT(out, kl);
        qint32 von = 0, klemme = 0;
        o->Get_ConnectionIN(von, klemme);
        clsNetzElement *knoten = out.empty() ? nullptr : netz.GetObjectByID(out[0], false);
        const QString name = knoten ? kxpdiagramm::KnotenBezeichnung(netz, *knoten) : QString();
        const int r = Leitungen.Neu(lngID);
        Leitungen.Zelle(r, 0) = name;
        Leitungen.Zelle(r, 11) = QString::number(lngEbene);
        Leitungen.Zelle(r, 12) = QString::number(klemme);
        const int v = Verbraucher.Neu(lngID);
        Verbraucher.Zelle(v, 0) = name;
        Verbraucher.Zelle(v, 7) = QString::number(lngEbene);
        Verbraucher.Zelle(v, 8) = QString::number(klemme);
        Verbraucher.Z(v).Rang = klemme;
        Leitungen.Zelle(r, 3) = QStringLiteral("-");
        if (auto *vt = dynamic_cast<clsVerteilung *>(knoten)) {
            double grenze = 0, du = 0, is = 0;
            bool gueltig = false;
            vt->Get_Spannungsfall(grenze, du, gueltig);
            // The voltage drop as the check list shows it beside its limit, as a plain number.
            if (gueltig) {
                int d = 2;
                Leitungen.Zelle(r, 8) = Zahl(vt->SpannungsfallWert(d));
            }
            // Is as the overload check compares it; the cable's row sets it again beside Iz.
            is = modRQCalc::IsDesKnotens(netz, *vt);
            if (is > 0)
                Leitungen.Zelle(r, 9) = Zahl(modRQCalc::StromImVergleich(is));
        }
        if (auto *z = dynamic_cast<clsZweig *>(o))
            Leitungen.Zelle(r, 10) = modRQCalc::FehlerstatusDesZweigs(netz, *z).trimmed();
        break;
    }
    case KlassenID::Leitung: {
        auto &l = dynamic_cast<clsLeitung &>(*o);
        const int r = ZweigZeile(Leitungen, l.ZweigID());
        QString typ, quer;
        double laenge = 0;
        qint32 anzahl = 0;
        l.Get_LeitungBez(typ, quer, laenge, anzahl);
        // A cable without length leaves its cable cells empty; devices and status stay.
        if (laenge == 0)
            break;
        Leitungen.Zelle(r, 1) = kxpgrid::TypMitQuerschnitt(typ, quer, typ.size() > 10 ? kUmbruch : QString());
        QString len = l.Get_LenAsText();
        if (len.size() > 7)
            len.replace(QLatin1Char(' '), kUmbruch);
        Leitungen.Zelle(r, 2) = len;
        Leitungen.Zelle(r, 6) = QString::number(anzahl);
        QString verlegeart;
        qint32 temp = 0, kreise = 0, anordnung = 0;
        double iz = 0;
        l.Get_Parameter2(verlegeart, temp, kreise, anordnung, iz);
        // A new cable's temperature is taken with its installation method: none before that.
        if (temp != clsLeitung::kTempUmgBezug)
            Leitungen.Zelle(r, 4) = QString::number(temp);
        Leitungen.Zelle(r, 5) = verlegeart;
        if (iz > 0) {
            // Iz beside "Is" (the current limit of the board below) as the overload check
            // compares them: both to the hundredth, so that Iz reads below Is exactly where the
            // check failed (15.5 A beside 16 A: "15,5" / "16"; 15.996 A passes and reads "16").
            const double is = modRQCalc::IsDerLeitung(netz, l);
            const modRQCalc::IzIs paar = modRQCalc::IzNebenIs(iz, is);
            Leitungen.Zelle(r, 7) = Zahl(paar.dblIz);
            Leitungen.Zelle(r, 9) = is > 0 ? Zahl(paar.dblIs) : QString();
        }
        break;
    }
    case KlassenID::Verbraucher: {
        auto &last = dynamic_cast<clsVerbraucher &>(*o);
        qint32 knoten = 0, klemme = 0, zweig = 0, k2 = 0;
        last.Get_ConnectionIN(knoten, klemme);
        if (clsNetzElement *kn = netz.GetObjectByID(knoten, false))
            kn->Get_ConnectionIN(zweig, k2);
        int r = ZweigZeile(Verbraucher, zweig);
        if (!Verbraucher.Zelle(r, 1).isEmpty()) {
            const int neu = Verbraucher.Neu(zweig);
            Verbraucher.Zelle(neu, 7) = Verbraucher.Zelle(r, 7);
            Verbraucher.Z(neu).Gruppe = Verbraucher.Z(r).Gruppe;
            r = neu;
        }
        Verbraucher.Zelle(r, 1) = last.Name().trimmed();
        Verbraucher.Zelle(r, 2) = last.Get_Titel();
        Verbraucher.Zelle(r, 3) = QString::number(last.Get_Anzahl());
        Verbraucher.Zelle(r, 4) = last.Get_AnAsText();
        QString p = last.Get_PNennAsText();
        for (const QString &t : {last.Get_QNennAsText(), last.Get_CosAsText(), last.Get_AnforderungsklasseAsText(),
                                 last.Get_SchutzpegelAsText()})
            p = ParameterAnhaengen(p, t);
        Verbraucher.Zelle(r, 5) = p;
        Verbraucher.Zelle(r, 6) = last.Fehlerstatus().trimmed();
        Verbraucher.Zelle(r, 8) = QString::number(klemme);
        break;
    }
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
    case KlassenID::Motorschutzschalter: {
        const int r = ZweigZeile(Leitungen, o->ZweigID());
        QString bez;
        if (auto *s = dynamic_cast<clsSicherung *>(o))
            bez = s->Bezeichnung();
        else if (auto *m = dynamic_cast<clsMotorschutz *>(o))
            bez = m->Bezeichnung();
        bez = bez.trimmed();
        if (bez.isEmpty())
            break;
        QString &zelle = Leitungen.Zelle(r, 3);
        if (zelle == QLatin1String("-"))
            zelle = bez;
        else if ((zelle + QStringLiteral(", ") + bez).size() <= 13)
            zelle += QStringLiteral(", ") + bez;
        else
            zelle += kUmbruch + bez;
        break;
    }
    default:
        break;
    }
}

void NetzTabelle::Abschliessen()
{
    for (int r = 1; r < Leitungen.Anzahl(); ++r)
        if (Leitungen.Zelle(r, 2).isEmpty() && Leitungen.Zelle(r, 3).isEmpty())
            Leitungen.Zelle(r, 3) = QStringLiteral("-");
    Leitungen.Verborgen[11] = Leitungen.Verborgen[12] = true;
    Leitungen.Sortieren(11, 12);
    bool last = false;
    for (int r = 1; r < Verbraucher.Anzahl() && !last; ++r)
        last = !Verbraucher.Zelle(r, 1).isEmpty();
    if (!last) {
        Verbraucher.DatenLeeren();
        return;
    }
    Verbraucher.Verborgen[7] = Verbraucher.Verborgen[8] = true;
    // Groups by level and the branch's terminal; loads stay in walk order below their board, so
    // that no load lands under another board of the same level.
    Verbraucher.GruppenSortieren(7);
}

// ---- renderer -----------------------------------------------------------------------------------

clsNetzPrint::clsNetzPrint() : m_picAusgabe(SeiteBreitePixel, SeiteHoehePixel, QImage::Format_RGB32)
{
    // The network is laid out on 947 x 613 units and drawn at the page's 300 dpi.
    m_picAusgabe.setDevicePixelRatio(static_cast<double>(SeiteBreitePixel) / BildBreitePixel);
    m_picAusgabe.fill(Qt::white);
}

clsNetzPrint::~clsNetzPrint() { AusgabeBeenden(); }

void clsNetzPrint::SetzeTextMessung(kxp::clsBildflaeche::TextMessung messung)
{
    m_messung = std::move(messung);
    if (m_flaeche)
        m_flaeche->SetzeTextMessung(m_messung);
}

bool clsNetzPrint::AusgabeInit(int intModus)
{
    AusgabeBeenden();
    m_speicherFehler = false;
    m_picAusgabe.fill(Qt::white);
    if (intModus == DruckModus) {
        if (!modDrucken::Drucker())
            return true;
    } else if (intModus == BildModus) {
        m_flaeche = std::make_unique<kxp::clsBildflaeche>(QSize(SeiteBreitePixel, SeiteHoehePixel));
        // The resolution that maps the page box onto the picture, so that points keep their size.
        m_flaeche->SetzeAufloesung(SeiteBreitePixel / (14200.0 / 1440.0));
        m_flaeche->Scale(0, 0, BildBreitePixel * kMmJePixel, BildHoehePixel * kMmJePixel);
        m_flaeche->SetzeTextMessung(m_messung);
    } else {
        return true;
    }
    m_modus = intModus;
    return false;
}

void clsNetzPrint::AusgabeBeenden()
{
    if (m_modus == DruckModus)
        JobBeenden();
    m_flaeche.reset();
    m_modus = 0;
}

void clsNetzPrint::Querformat()
{
    QPagedPaintDevice *d = modDrucken::Drucker();
    if (!d || m_flaeche)
        return;
    if (m_orientierungAlt < 0)
        m_orientierungAlt = d->pageLayout().orientation();
    d->setPageOrientation(QPageLayout::Landscape);
}

kxp::clsBildflaeche &clsNetzPrint::Ausgabe()
{
    if (!m_flaeche && m_modus == DruckModus) {
        Querformat();
        QPainter *p = modDrucken::DruckerSeite();
        if (!p)
            kxp::RaiseObjektFehlt(QStringLiteral("modNetzPrint"), QStringLiteral("Drucker"));
        const QPaintDevice *d = p->device();
        const QRectF geraet(0, 0, d->width(), d->height());
        m_flaeche = std::make_unique<kxp::clsBildflaeche>(p, geraet);
        // Millimetres with the origin 10 mm inside the printable area.
        const double b = d->widthMM(), h = d->heightMM();
        m_flaeche->Scale(-10, -10, b - 10, h - 10);
        m_flaeche->SetzeTextMessung(m_messung);
    }
    if (!m_flaeche)
        kxp::RaiseUngueltigerAufruf(QStringLiteral("modNetzPrint"));
    return *m_flaeche;
}

void clsNetzPrint::NeueSeite()
{
    if (QPagedPaintDevice *d = modDrucken::Drucker())
        d->newPage();
}

void clsNetzPrint::JobBeenden()
{
    m_flaeche.reset();
    modDrucken::DruckerDokumentBeenden();
    if (m_orientierungAlt >= 0)
        if (QPagedPaintDevice *d = modDrucken::Drucker())
            d->setPageOrientation(static_cast<QPageLayout::Orientation>(m_orientierungAlt));
    m_orientierungAlt = -1;
}

double clsNetzPrint::Breite() const { return m_flaeche ? m_flaeche->ScaleWidth() : 0; }

void clsNetzPrint::Rechteck(double x, double y, double b, double h)
{
    kxp::clsBildflaeche &a = Ausgabe();
    a.Line(x, y, x + b, y, 0);
    a.Line(x + b, y, x + b, y + h, 0);
    a.Line(x + b, y + h, x, y + h, 0);
    a.Line(x, y + h, x, y, 0);
}

void clsNetzPrint::TextAusgeben(QString strText, double x, double y, double intGroesse, bool blnFett,
                                double sngMaxBreite, int intAusrichtung)
{
    kxp::clsBildflaeche &a = Ausgabe();
    a.FontName = QStringLiteral("Arial");
    a.FontSize = intGroesse;
    a.FontBold = blnFett;
    // A text wider than its box keeps its beginning and ends in "…".
    if (sngMaxBreite > 0)
        strText = kxp::ZeileEinpassen(strText, [&a](const QString &t) { return a.TextWidth(t); }, sngMaxBreite);
    a.CurrentY = y;
    a.CurrentX = intAusrichtung == 1 ? x + sngMaxBreite - a.TextWidth(strText) : x;
    a.Print(strText);
}

void clsNetzPrint::Kopfzeile()
{
    kxp::clsBildflaeche &a = Ausgabe();
    const QString logo = kxp::GlobalePfade().strProgrammPfad + QStringLiteral("/Kalvex.ico");
    if (QFileInfo::exists(logo)) {
        const QImage bild(logo);
        if (!bild.isNull())
            a.PaintPicture(bild, 0, 0, bild.width() * kMmJePixel, bild.height() * kMmJePixel);
    }
    const QString version = ErrPtnr() ? ErrPtnr()->VersionInfo() : QString();
    TextAusgeben(kxp::AppTitel() + QStringLiteral(", Version ") + version, 10, 2, 10, true);
    TextAusgeben(QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")), 180, 1, 8, true, 69, 1);
    bool vorhanden = false;
    const QString projekt = modDrucken::DeckblattProjektname(vorhanden);
    if (vorhanden) {
        TextAusgeben(QStringLiteral("Projekt: "), 60, 1, 8, true);
        TextAusgeben(projekt, 80, 1, 8, true, 100);
    }
    TextAusgeben(QStringLiteral("Anlage: "), 60, 5, 8, true);
    TextAusgeben(AktuellePlanangaben().AnlagenBezeichnung, 80, 5, 8, true, 100);
    TextAusgeben(Sitzung().Benutzer.Firma, 180, 5, 8, true, 69, 1);
    const int alt = a.DrawWidth;
    a.DrawWidth = 1;
    a.Line(0, kKopfLinie, Breite(), kKopfLinie, 0);
    a.DrawWidth = alt;
}

bool clsNetzPrint::SeiteSpeichern(const QString &strName, const QString &strID, const QString &strTitel)
{
    kxp::clsBildflaeche &a = Ausgabe();
    QString ordner = strBildOrdner;
    if (!ordner.isEmpty() && !ordner.endsWith(QLatin1Char('/')))
        ordner += QLatin1Char('/');
    const QString pfad = ordner + strName + QStringLiteral(".BMP");
    if (!a.Bild().save(pfad, "BMP")) {
        m_speicherFehler = true;
        kxp::MsgBox(QStringLiteral("Die Seite konnte nicht gespeichert werden:") + kUmbruch + pfad,
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler, QStringLiteral("Fehler"));
        a.Cls();
        return false;
    }
    m_seiten.push_back({pfad, strID, strTitel});
    a.Cls();
    return true;
}

namespace {

struct Beschriftung {
    const char *text;
    double x, y, groesse;
    bool fett;
};

const Beschriftung kDeckblatt[] = {
    {"Tel.: ", 150, 20, 10, false},
    {"Fax.: ", 150, 25, 10, false},
    {"e-mail:", 150, 30, 10, false},
    {"Kunde:", 35, 50, 12, false},
    {"Anlagenbezeichnung:", 35, 65, 12, false},
    {"Hersteller / Firma:", 35, 85, 10, false},
    {"Projektname:", 35, 104, 12, true},
    {"Projektnummer:", 35, 110, 12, true},
    {"Installationsort:", 35, 120, 10, false},
    {"Projektverantwortlicher:", 35, 125, 10, false},
    {"Erstellt:", 35, 140, 10, false},
    {"Bearbeitet:", 35, 145, 10, false},
};

QString Feld(const kxp::Recordset &rs, const char *feld) { return kxp::FeldText(rs.Feld(QString::fromLatin1(feld))); }

} // namespace

int clsNetzPrint::DeckblattSeite()
{
    Kopfzeile();
    Rechteck(5, 17, Breite() - 10, 20);
    for (const Beschriftung &b : kDeckblatt)
        TextAusgeben(QString::fromUtf8(b.text), b.x, b.y, b.groesse, b.fett);

    // A sheet whose plan record or cover-sheet row is missing keeps its labels and still ends.
    const auto ende = [this] {
        if (m_modus == DruckModus)
            JobBeenden();
        else
            SeiteSpeichern(QStringLiteral("Deckblatt"), QString(), QStringLiteral("Deckblatt"));
        return 0;
    };
    const kxp::DbVerbindung &cnn = kxp::Projektdatenbank().Verbindung;
    QString erstellt, bearbeitet;
    if (AktuelleProjektID() >= 1) {
        auto rs = kxp::Recordset::Lies(
            cnn, QStringLiteral("SELECT Erstellt, zuletztGespeichert FROM Projekt WHERE ProjektID = ?"),
            {AktuelleProjektID()});
        if (!rs || rs->IsEOF())
            return ende();
        erstellt = DatumText(rs->Feld(0));
        bearbeitet = DatumText(rs->Feld(1));
    }
    auto deck = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT * FROM Deckblatt LIMIT 1"), {});
    if (!deck || deck->IsEOF())
        return ende();
    const QString ini = kxp::GlobalePfade().strIniDatei;
    const auto nutzer = [&ini](const char *k) {
        return kxp::LeseIni(ini, QStringLiteral("UserDaten"), QString::fromLatin1(k), QString());
    };
    TextAusgeben(Sitzung().Benutzer.Firma, 10, 20, 12, true, 90);
    TextAusgeben(nutzer("Strasse"), 10, 25, 10, false, 90);
    TextAusgeben(nutzer("Ort"), 10, 30, 10, false, 90);
    TextAusgeben(nutzer("Telefon"), 165, 20, 10, false, 60);
    TextAusgeben(nutzer("Fax"), 165, 25, 10, false, 60);
    TextAusgeben(nutzer("eMail"), 165, 30, 10, false, 60);
    const struct {
        QString text;
        double y, groesse;
        bool fett;
    } werte[] = {
        {Feld(*deck, "Kunde1"), 50, 12, false},
        {Feld(*deck, "Kunde2"), 55, 12, false},
        {AktuellePlanangaben().AnlagenBezeichnung, 65, 12, false},
        {Feld(*deck, "Hersteller1"), 85, 10, false},
        {Feld(*deck, "Hersteller2"), 90, 10, false},
        {Feld(*deck, "Hersteller3"), 95, 10, false},
        {Feld(*deck, "Projektname"), 104, 12, true},
        {Feld(*deck, "Projektnr"), 110, 12, true},
        {Feld(*deck, "InstallationsOrt"), 120, 10, false},
        {Feld(*deck, "Verantwortlich"), 125, 10, false},
    };
    for (const auto &w : werte)
        TextAusgeben(w.text, 80, w.y, w.groesse, w.fett, 105);
    if (erstellt.isEmpty()) {
        erstellt = DatumText(deck->Feld(QStringLiteral("DatumErstellung")));
        bearbeitet = DatumText(deck->Feld(QStringLiteral("DatumBearbeitung")));
    }
    TextAusgeben(erstellt, 80, 140, 10, false, 105);
    TextAusgeben(bearbeitet, 80, 145, 10, false, 105);
    return ende();
}

int clsNetzPrint::StuecklisteSeiten(clsNetz *netz, const QString &strArt, int &intSeite)
{
    const QString art = strArt == QLatin1String("0") ? QStringLiteral("(nach Anlagen)") : QStringLiteral("(Gesamt)");
    const auto titel = [&] { return QStringLiteral("Stückliste ") + art + QLatin1Char(' ') + QString::number(intSeite); };
    const auto name = [&] {
        return QStringLiteral("Bild ") + QString::number(intSeite) + QStringLiteral("_Stuecklisten ") + strArt;
    };
    Kopfzeile();
    auto frm = ErzeugeFenster<IfrmStueck>(nullptr);
    bool inhalt = false;
    if (frm) {
        frm->Projekt(&kxp::Projektdatenbank().Verbindung, AktuelleProjektID());
        frm->Init(netz, strArt, inhalt);
    }
    bool umbruch = false;
    QTableWidget *grd = frm ? frm->grdListe() : nullptr;
    if (!inhalt || !grd) {
        TextAusgeben(QStringLiteral("Kein HAK bzw. Zähler gefunden!"), 1, 20, 12, true);
    } else {
        kxp::clsBildflaeche &a = Ausgabe();
        // Row -1 is the grid's header row, which the grid keeps apart from its rows.
        const auto zelle = [grd](int r, int c) {
            const QTableWidgetItem *i = r < 0 ? grd->horizontalHeaderItem(c) : grd->item(r, c);
            return i ? i->text().trimmed() : QString();
        };
        double y = 20;
        const double *S = kSpalteStueckliste;
        // The lines of a cell: wrapped at its blanks within its box, so that every name and value
        // shows whole; a word wider than its box breaks at its hyphens, or where it must.
        const auto breite9 = [&a](const QString &t) {
            a.FontName = QStringLiteral("Arial");
            a.FontSize = 9;
            a.FontBold = false;
            return a.TextWidth(t);
        };
        // Columns 0 and 1 share the "Ort/Anlage" stretch from x 1 mm to the line at 89 mm. Column 1
        // (a meter block's heading, a free line's second place) ends 6 mm before that line and is
        // as wide as its widest text e, but at most half the stretch: a wider text wraps within
        // half the stretch and leaves the others where they stand, and neither column takes room
        // from the other. Column 0 wraps 3 mm before the line, or 3 mm before column 1's text in
        // the same row.
        constexpr double links = 1, linie = 89, rechts1 = linie - 6, halb = (linie - links) / 2, abstand = 3;
        double e = 0;
        for (int r = 0; r < grd->rowCount(); ++r) {
            const double w = breite9(zelle(r, 1));
            if (w <= halb)
                e = std::max(e, w);
        }
        // Whole millimetres, never less than the text, so that the widest text keeps to one line.
        e = std::min(std::ceil(e - 1e-9), halb);
        const auto anfang1 = [&](int r) { return rechts1 - std::max(e, std::min(breite9(zelle(r, 1)), halb)); };
        const auto mitSpalte1 = [&](int r) { return r >= 0 && !grd->isColumnHidden(1) && !zelle(r, 1).isEmpty(); };
        const auto anfang = [&](int r, int j) { return j == 0 ? links : j == 1 ? anfang1(r) : S[j + 1]; };
        const auto breite = [&](int r, int j) {
            if (j == 0)
                return (mitSpalte1(r) ? anfang1(r) : linie) - abstand - links;
            if (j == 1)
                return rechts1 - anfang1(r);
            return S[j + 2] - S[j + 1] - 3;
        };
        const auto zeilenVon = [&](int r, int j) { return kxp::TextGanzUmbrechen(zelle(r, j), breite9, breite(r, j)); };
        for (int r = -1; r < grd->rowCount(); ++r) {
            int n = 1;
            for (int j = 0; j < std::min(grd->columnCount(), 5); ++j)
                if (!grd->isColumnHidden(j) && !(j == 1 && r < 0))
                    n = std::max(n, static_cast<int>(zeilenVon(r, j).size()));
            const double hoehe = 5.0 * n + 2;
            // A row goes on the next page when it would end below the page limit (in print mode
            // below the title line at H - kTitelAbstand) or, in print mode, start below H - 30.
            const bool voll = m_modus == DruckModus ? (y > H - 30 || y + hoehe > H - kTitelAbstand) : y + hoehe > H;
            if (voll && y > 20) {
                if (m_modus == DruckModus) {
                    TextAusgeben(titel(), 1, H - kTitelAbstand, 12, true);
                    NeueSeite();
                } else {
                    SeiteSpeichern(name(), QString(), titel());
                }
                umbruch = true;
                ++intSeite;
                Kopfzeile();
                y = 20;
            }
            Rechteck(0, y, 245, hoehe);
            for (double x : {S[3] - 1, S[4] - 1, S[5] - 1})
                a.Line(x, y, x, y + hoehe, 0);
            for (int j = 0; j < std::min(grd->columnCount(), 5); ++j) {
                if (grd->isColumnHidden(j) || (j == 1 && r < 0))
                    continue;
                const QStringList t = zeilenVon(r, j);
                for (int D = 0; D < t.size(); ++D)
                    TextAusgeben(t[D], anfang(r, j), y + 2 + 4 * D, 9, false, breite(r, j), j >= 2 ? 1 : 0);
            }
            y += hoehe;
        }
    }
    frm.reset();
    if (m_modus == DruckModus) {
        TextAusgeben(titel(), 1, H - kTitelAbstand, 12, true);
        JobBeenden();
    } else {
        SeiteSpeichern(name(), QString(),
                       QStringLiteral("Stückliste ") + art +
                           (umbruch ? QLatin1Char(' ') + QString::number(intSeite) : QString()));
    }
    return 0;
}

QRectF clsNetzPrint::TeilbaumPapier()
{
    // The header's rule lies kKopfLinie below the page's top; the title stands from H - kTitelAbstand down.
    const double oben = (kKopfLinie + 1) / kMmJePixel, unten = (H - kTitelAbstand - 1) / kMmJePixel;
    return QRectF(0, oben, BildBreitePixel, unten - oben);
}

bool clsNetzPrint::TeilbaumZeichnen(clsNetz &netz, qint32 lngVonID, qint32 lngKlemme)
{
    return netz.PrintNetzTeil(m_picAusgabe, lngVonID, lngKlemme, 0, lngKlemme == 1 ? -20 : -90, TeilbaumPapier());
}

void clsNetzPrint::TeilbaumSeite(const QString &strName, const QString &strTitel, int intNr)
{
    kxp::clsBildflaeche &a = Ausgabe();
    // The part fills the page from the corner of the printable area (bitmap: of the picture) in
    // its own size; header and title keep the page's origin.
    const double b = BildBreitePixel * kMmJePixel, h = BildHoehePixel * kMmJePixel;
    if (m_modus == DruckModus) {
        a.PaintPicture(m_picAusgabe, a.ScaleLeft(), a.ScaleTop(), b, h);
        // From here on the origin is the printable area's corner, the picture's: header and title
        // lie on the drawing where they lie on a saved page, clear of it and of its names.
        a.Scale(0, 0, a.ScaleWidth(), a.ScaleHeight());
        Kopfzeile();
        TextAusgeben(strTitel, 1, H - kTitelAbstand, 12, true);
        JobBeenden();
    } else {
        a.PaintPicture(m_picAusgabe, 0, 0, b, h);
        Kopfzeile();
        SeiteSpeichern(QStringLiteral("Bild ") + QString::number(intNr) + QStringLiteral("_Teilbaum") + strName,
                       QString(), strTitel);
    }
    m_picAusgabe.fill(Qt::white);
}

int clsNetzPrint::NetzTabelleSeiten(const NetzTabelle &tab, const QString &strTitel, int intSeite)
{
    const Zeilenspeicher &L = tab.Leitungen;
    const Zeilenspeicher &V = tab.Verbraucher;
    kxp::clsBildflaeche &a = Ausgabe();
    Kopfzeile();
    int k = 1;
    bool fortgesetzt = false;
    const auto titel = [&](bool mitTeil) {
        return QStringLiteral("Tabelle ") + QLatin1Char(' ') + QString::number(intSeite) +
               (mitTeil ? QLatin1Char('.') + QString::number(k) : QString()) + QLatin1Char(' ') + strTitel;
    };
    // Parts are told apart by a separator: page 1 part 12 and page 11 part 2 are two files.
    const auto name = [&] { return QStringLiteral("NetzTabelle_%1_%2").arg(intSeite).arg(k); };
    // A page break: in print mode the page ends with its footer.
    const auto umbruch = [&] {
        if (m_modus == DruckModus) {
            TextAusgeben(titel(true), 1, H - kTitelAbstand, 12, true);
            NeueSeite();
        } else {
            SeiteSpeichern(name(), QString(), titel(true));
        }
        fortgesetzt = true;
        ++k;
        Kopfzeile();
    };

    double e = 0;
    for (int r = 1; r < L.Anzahl(); ++r)
        e = std::max(e, a.TextWidth(L.Zelle(r, 0)));
    e = std::round(e);
    if (e > 60 - 7)
        e = 60 - 15;

    // The lines of a cell as printed: each of its own lines wraps at its blanks within the
    // column, so that every value shows whole; a word wider than the column ends in "…". Header
    // cells of the cable table keep at most three lines.
    const auto breite9 = [&a](const QString &t) {
        a.FontName = QStringLiteral("Arial");
        a.FontSize = 9;
        a.FontBold = false;
        return a.TextWidth(t);
    };
    // A cell ends at the next column's line (1 mm before its boundary), the last one at the table's
    // right border at 245 mm, left of which its boundary of 255 mm lies.
    const auto rechts = [](const double *S, int M) { return std::min(S[M + 1], 245.0 + 1); };
    // A name of the second level stands indented in the last e + 7 mm of the first column, 3 mm off
    // its line as every cell's text.
    const auto eingerueckt = [](const Zeilenspeicher &z, int f, int M, bool kopf14) {
        return f != 0 && M == 0 && z.Zelle(f, kopf14 ? 11 : 7).startsWith(QLatin1Char('2'));
    };
    const auto zellenZeilen = [&](const Zeilenspeicher &z, int f, const double *S, int M, bool kopf14) {
        if (f == 0 && kopf14)
            return kxp::TextEinpassen(z.Zelle(f, M), breite9, rechts(S, M) - S[M], 3);
        if (eingerueckt(z, f, M, kopf14))
            return kxp::TextEinpassen(z.Zelle(f, M), breite9, e + 7 - 3, std::numeric_limits<int>::max());
        return kxp::TextEinpassen(z.Zelle(f, M), breite9, rechts(S, M) - S[M] - 3, std::numeric_limits<int>::max());
    };
    const auto zeilenAnzahl = [&](const Zeilenspeicher &z, int f, const double *S, bool kopf14) {
        int n = 1;
        for (int c = 0; c < z.Spalten(); ++c)
            if (!z.Verborgen[static_cast<size_t>(c)])
                n = std::max(n, static_cast<int>(zellenZeilen(z, f, S, c, kopf14).size()));
        return n;
    };

    // One row of a table: the line count, borders, column lines and texts.
    const auto zeile = [&](const Zeilenspeicher &z, int f, const double *S, int letzteLinie, double &y, bool kopf14) {
        const int n = zeilenAnzahl(z, f, S, kopf14);
        const double C = 5.0 * n;
        const bool istKopf = f == 0;
        const double hoehe = istKopf && kopf14 ? 14 : C + 2;
        if (istKopf && kopf14) {
            Rechteck(0, y, 245, 14);
        } else if (istKopf) {
            Rechteck(0, y, 245, 7);
        } else {
            a.Line(0, y + C + 2, 245, y + C + 2, 0);
            a.Line(0, y, 0, y + C + 2, 0);
            a.Line(245, y, 245, y + C + 2, 0);
        }
        for (int M = 1; M <= letzteLinie; ++M)
            a.Line(S[M] - 1, y, S[M] - 1, y + (istKopf && kopf14 ? 14 : C + 2), 0);
        for (int M = 0; M < z.Spalten(); ++M) {
            if (z.Verborgen[static_cast<size_t>(M)])
                continue;
            if (istKopf && kopf14) {
                const QStringList t = zellenZeilen(z, f, S, M, kopf14);
                for (int D = 0; D < static_cast<int>(t.size()); ++D)
                    TextAusgeben(t[D], S[M], y + 2 + 4 * D, 9, false, rechts(S, M) - S[M]);
            } else if (eingerueckt(z, f, M, kopf14)) {
                const QStringList t = zellenZeilen(z, f, S, M, kopf14);
                for (int D = 0; D < static_cast<int>(t.size()); ++D)
                    TextAusgeben(t[D], S[1] - e - 7, y + 4 * D + 2, 9, false, e + 7 - 3);
            } else {
                const QStringList t = zellenZeilen(z, f, S, M, kopf14);
                for (int D = 0; D < t.size(); ++D)
                    TextAusgeben(t[D], S[M], y + 4 * D + 2, 9, false, rechts(S, M) - S[M] - 3);
            }
        }
        y += hoehe;
        return C;
    };

    // A row is placed only where it ends above the footer line (print mode) or the page limit
    // (pictures); in print mode no row starts below H - 30 either. A continued table starts again
    // with its header row.
    const double unten = m_modus == DruckModus ? H - kTitelAbstand : H;
    const auto passt = [&](double yAnfang, double hoehe) {
        return !(m_modus == DruckModus && yAnfang > H - 30) && yAnfang + hoehe <= unten + 1e-9;
    };
    const auto hoeheZeile = [&](const Zeilenspeicher &z, int f, const double *S, bool kopf14) {
        return f == 0 && kopf14 ? 14.0 : 5.0 * zeilenAnzahl(z, f, S, kopf14) + 2;
    };

    TextAusgeben(QStringLiteral("Leitung"), 1, 20, 12, true);
    double y = 30;
    for (int f = 0; f < L.Anzahl(); ++f) {
        if (!passt(y, hoeheZeile(L, f, kSpalteLeitungen, true))) {
            umbruch();
            y = 20;
            if (f > 0)
                zeile(L, 0, kSpalteLeitungen, 10, y, true);
        }
        zeile(L, f, kSpalteLeitungen, 10, y, true);
    }

    if (V.Anzahl() > 1) {
        y += 10;
        for (int f = 0; f < V.Anzahl(); ++f) {
            const double hoehe = hoeheZeile(V, f, kSpalteVerbraucher, false);
            // The header row stands with its title and the first data row, and moves on when the
            // table would not fit on the rest of the page.
            const bool bruch = f == 0 ? !passt(y, 10 + hoehe + hoeheZeile(V, 1, kSpalteVerbraucher, false)) ||
                                            y + 7.0 * (V.Anzahl() - 1) > H
                                      : !passt(y, hoehe);
            if (bruch) {
                umbruch();
                TextAusgeben(QStringLiteral("Verbraucher"), 1, 20, 12, true);
                y = 30;
                if (f > 0)
                    zeile(V, 0, kSpalteVerbraucher, 6, y, false);
            } else if (f == 0) {
                TextAusgeben(QStringLiteral("Verbraucher"), 1, y, 12, true);
                y += 10;
            }
            zeile(V, f, kSpalteVerbraucher, 6, y, false);
        }
    }

    if (m_modus == DruckModus) {
        TextAusgeben(titel(true), 1, H - kTitelAbstand, 12, true);
        JobBeenden();
    } else {
        SeiteSpeichern(name(), QString(), titel(fortgesetzt));
    }
    return 0;
}

} // namespace kxpgrid
