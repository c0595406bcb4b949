#include "clsStueckliste.h"
#include "KabelBezeichnung.h"

#include "Fehler.h"
#include "clsLeistungsschalter.h"
#include "clsLeitung.h"
#include "clsMotorschutz.h"
#include "clsNetz.h"
#include "clsSicherung.h"
#include "clsZaehler.h"
#include "clsZweig.h"
#include "clsZweigGeraet.h"
#include "modRQCalc_Pruefung.h"
#include "modRunden.h"
#include "modWertTexte.h"
#include "modZahlText.h"

#include <QLocale>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <algorithm>

namespace kxpgrid {

namespace {

const QString kModul = QStringLiteral("frmStueck");
const QString kTab = QStringLiteral("\t");

// The shortest plain text of a number with the locale's separator: 15 significant digits for a
// double, 7 for a single.
QString Zahl(double v) { return kxp::ZahlTextInvariant(v, true).trimmed(); }
QString Zahl(float v) { return Zahl(QString::number(static_cast<double>(v), 'g', 7).toDouble()); }

// Pattern "0.0#": one or two decimals.
QString EinsBisZweiStellen(double v)
{
    QString t = kxp::FormatZahl(v, 2);
    if (t.endsWith(QLatin1Char('0')))
        t.chop(1);
    return t;
}

bool IstDrehstrom(clsNetz &netz, clsNetzElement &e)
{
    auto *g = dynamic_cast<clsZweigGeraet *>(&e);
    if (!g)
        return false;
    auto *z = dynamic_cast<clsZweig *>(netz.GetObjectByID(g->ZweigID(), false));
    return z && z->Get_Drehstrom();
}

QString Polzusatz(short pole, short geraete, QString &menge)
{
    if (pole <= 0) {
        menge = QStringLiteral("1");
        return QStringLiteral(" [undef.]");
    }
    menge = QString::number(geraete);
    return QStringLiteral(" (%1-polig)").arg(pole);
}

// Fuse data and quantity of a fuse-kind element (classes 6, 7, 8, 10, 12, 13, 18).
void SicherungDaten(const clsSicherung &s, QString &daten, QString &menge)
{
    qint32 id = 0;
    double nenn = 0;
    QString bez, bauform;
    s.Get_Parameter(id, nenn, bez, bauform);
    menge = QStringLiteral("1");
    if (id == -1) {
        daten = QStringLiteral("undefiniert");
        return;
    }
    switch (s.ClassID()) {
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
        daten = bez;
        break;
    default:
        daten = bauform + QLatin1Char(' ') + bez;
        break;
    }
    daten += Polzusatz(s.AnzahlPole(), s.AnzahlGeraete(), menge);
}

// The key of a line among the lines of a build: group keys, designation and data text, so that
// the merge search costs the same however long the group is.
QString GruppenSchluessel(const QString &k1, const QString &k2, const QString &bez, const QString &daten)
{
    return k1 + kTab + k2 + kTab + bez + kTab + daten;
}

} // namespace

// ---- row store ----------------------------------------------------------------------------

StuecklistenZeile &StuecklistenZeilen::Einfuegen(StuecklistenZeile z, int index)
{
    auto p = std::make_unique<StuecklistenZeile>(std::move(z));
    StuecklistenZeile &ref = *p;
    if (index < 0 || index >= Anzahl())
        m_zeilen.push_back(std::move(p));
    else
        m_zeilen.insert(m_zeilen.begin() + index, std::move(p));
    return ref;
}

void StuecklistenZeilen::Entfernen(int index) { m_zeilen.erase(m_zeilen.begin() + index); }

int VergleicheSchluessel(const QString &a, const QString &b)
{
    bool na = false, nb = false;
    const double x = a.toDouble(&na);
    const double y = b.toDouble(&nb);
    if (na && nb)
        return x < y ? -1 : (x > y ? 1 : 0);
    return a.compare(b);
}

void StuecklistenZeilen::Sortieren()
{
    if (m_zeilen.size() < 3)
        return;
    // Keys parsed once per row, not once per comparison.
    struct Schl {
        bool zahl;
        double wert;
        const QString *text;
    };
    const size_t n = m_zeilen.size() - 1;
    std::vector<std::array<Schl, 3>> s(n);
    std::vector<size_t> ord(n);
    for (size_t i = 0; i < n; ++i) {
        ord[i] = i;
        for (int k = 0; k < 3; ++k) {
            const QString &t = m_zeilen[i + 1]->Spalten[5 + k];
            s[i][k].text = &t;
            s[i][k].wert = t.toDouble(&s[i][k].zahl);
        }
    }
    std::stable_sort(ord.begin(), ord.end(), [&](size_t a, size_t b) {
        for (int k = 0; k < 3; ++k) {
            const Schl &x = s[a][k], &y = s[b][k];
            int c;
            if (x.zahl && y.zahl)
                c = x.wert < y.wert ? -1 : (x.wert > y.wert ? 1 : 0);
            else
                c = x.text->compare(*y.text);
            if (c != 0)
                return c < 0;
        }
        return false;
    });
    std::vector<std::unique_ptr<StuecklistenZeile>> neu;
    neu.reserve(m_zeilen.size());
    neu.push_back(std::move(m_zeilen[0]));
    for (size_t i : ord)
        neu.push_back(std::move(m_zeilen[i + 1]));
    m_zeilen = std::move(neu);
}

// ---- element line rule --------------------------------------------------------------------

QString ZaehlerText(short intTyp)
{
    return intTyp == 0 ? QStringLiteral("EVU-Zähler")
                       : (intTyp == 1 ? QStringLiteral("Zwischenzähler") : QStringLiteral("undefiniert"));
}

QString MotorschutzText(const clsMotorschutz &m)
{
    QString klasse;
    float max = 0, wert = 0;
    bool ks = false;
    double ksf = 0, einst = 0, isv = 0;
    m.Get_Parameter(klasse, max, wert, ks, ksf, einst, isv);
    if (klasse.isEmpty())
        return QString();
    // The ratio is Imax / Imin of the catalogue entry, which the catalogue shows with two decimals.
    return QStringLiteral("Klasse %1, Max %2, Max/Min %3, Wert %4")
        .arg(klasse, Zahl(max), Zahl(kxp::Round(einst, 2)), Zahl(wert));
}

namespace {

// How many runs of a cable its line counts: the cores its branch's wiring needs when the catalogue
// gives the cable's type one core and the wiring is a sensible circuit; else 1 (a multi-core cable,
// a type the catalogue does not know).
short KabelAdernMenge(clsNetz &netz, const clsLeitung &l, QHash<QString, short> *pAderzahlen)
{
    QString typ;
    double q = 0, laenge = 0;
    qint32 anzahl = 0;
    l.Get_Leitungtyp(typ, q, laenge, anzahl);
    short adern = -1;
    if (pAderzahlen && pAderzahlen->contains(typ)) {
        adern = pAderzahlen->value(typ);
    } else {
        adern = modRQCalc::GetLeiterAnzahl(l);
        if (pAderzahlen)
            pAderzahlen->insert(typ, adern);
    }
    if (adern != 1)
        return 1;
    auto *zweig = dynamic_cast<clsZweig *>(netz.GetObjectByID(l.ZweigID(), false));
    const short noetig = zweig ? zweig->GetAdernNotwendig() : short(-1);
    return noetig > 0 ? noetig : short(1);
}

} // namespace

bool ElementZeile(clsNetz &netz, clsNetzElement &e, QString &strBez, QString &strDaten, QString &strMenge,
                  QHash<QString, short> *pAderzahlen)
{
    strBez.clear();
    strDaten.clear();
    strMenge = QStringLiteral("1");
    const short k = e.ClassID();
    auto drehstrom = [&] { strMenge = IstDrehstrom(netz, e) ? QStringLiteral("3") : QStringLiteral("1"); };
    switch (k) {
    case KlassenID::Leitung: {
        auto &l = dynamic_cast<clsLeitung &>(e);
        QString typ, qs;
        double laenge = 0;
        qint32 anzahl = 0;
        l.Get_LeitungBez(typ, qs, laenge, anzahl);
        strBez = QStringLiteral("Leitung");
        if (laenge == 0) // no line: the catalogue is not asked
            break;
        strDaten = kxpgrid::TypMitQuerschnitt(typ.isEmpty() ? QStringLiteral("???") : typ, qs) + QStringLiteral(" mm²");
        // Single-core wire is laid once for every core the circuit needs.
        strMenge = Zahl(KabelAdernMenge(netz, l, pAderzahlen) * anzahl * laenge);
        break;
    }
    case KlassenID::Hausanschlusskasten:
    case KlassenID::Sicherung:
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
        strBez = clsSicherung::Langname(k);
        SicherungDaten(dynamic_cast<clsSicherung &>(e), strDaten, strMenge);
        break;
    case KlassenID::Motorschutzschalter: {
        strBez = QStringLiteral("Motorschutz");
        strDaten = MotorschutzText(dynamic_cast<clsMotorschutz &>(e));
        if (strDaten.isEmpty())
            strDaten = QStringLiteral("undefiniert");
        // One motor-protection switch switches all its poles: one device, in any branch.
        break;
    }
    case KlassenID::Klemme:
        strBez = QStringLiteral("Klemme");
        strDaten = QStringLiteral(" ");
        drehstrom();
        break;
    case KlassenID::AllgKomponente:
        strBez = QStringLiteral("Schaltgerät");
        strDaten = e.Name();
        drehstrom();
        break;
    case KlassenID::Leistungsschalter: {
        auto &ls = dynamic_cast<clsLeistungsschalter &>(e);
        short typ = 0;
        double bezug = 0, bem = 0, ix, tx, ixx, txx, alpha, kk;
        ls.Get_Parameter(typ, bezug, bem, ix, tx, ixx, txx, alpha, kk);
        strBez = QStringLiteral("Leistungsschalter");
        static const char *const namen[] = {"UMZ", "AMZ", "UMZ/AMZ"};
        if (typ >= 1 && typ <= 3)
            strDaten = QStringLiteral("%1, IBem = %2 A , IBezug = %3 A")
                           .arg(QString::fromLatin1(namen[typ - 1]), Zahl(bem), Zahl(bezug));
        else
            strDaten = QStringLiteral("undefiniert");
        strDaten += Polzusatz(ls.AnzahlPole(), ls.AnzahlGeraete(), strMenge);
        break;
    }
    case KlassenID::Zaehler: {
        short typ = -1;
        dynamic_cast<clsZaehler &>(e).Get_Parameter(typ);
        strBez = QStringLiteral("Zähler");
        strDaten = ZaehlerText(typ);
        break;
    }
    default:
        return false;
    }
    if (strDaten.isEmpty()) {
        strBez.clear();
        return false;
    }
    return true;
}

// ---- lines of no plan -------------------------------------------------------------------------

namespace {

// The openings of a connection whose file's lines under ProjektID 0 belong to no plan, by the
// name the connection got for that opening. Every opening gets a name of its own that is never
// used again, so a mark ends with the opening it was made in: closing the connection, opening a
// file on it (the same file too) or replacing it leaves no mark behind, and no mark can speak of
// another file or of a new file of the same name. A move of the connection takes its opening
// and the mark with it.
QSet<QString> &OhnePlan()
{
    static QSet<QString> oeffnungen;
    return oeffnungen;
}

void OhnePlanMerken(const kxp::DbVerbindung &cnn)
{
    // Marks of openings that have ended are dropped on the way.
    QSet<QString> &m = OhnePlan();
    for (auto it = m.begin(); it != m.end();)
        it = QSqlDatabase::contains(*it) ? std::next(it) : m.erase(it);
    const QString o = cnn.Oeffnung();
    if (!o.isEmpty())
        m.insert(o);
}

void Ausfuehren(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte,
                QVariant *neueId = nullptr)
{
    QString fehler;
    if (!kxp::SqlAusfuehren(cnn, sql, werte, &fehler, neueId))
        kxp::Raise(kxp::errDatenbank, kModul, fehler);
}

const QString kOhneSatzLoeschen = QStringLiteral("DELETE FROM STUECKLISTE WHERE ProjektID = ?");

} // namespace

bool SonstigesOhneSatz(const kxp::DbVerbindung &cnn)
{
    const auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("SELECT 1 FROM STUECKLISTE WHERE ProjektID = ? LIMIT 1"), {0});
    return rs && !rs->IsEOF();
}

bool SonstigesVerwerfen(const kxp::DbVerbindung &cnn, bool dateiGesperrt)
{
    // Only lines that are there are removed: a plan change writes nothing otherwise.
    if (!SonstigesOhneSatz(cnn)) {
        SonstigesOhnePlanEntfernt(cnn);
        return true;
    }
    if (!dateiGesperrt && kxp::SqlAusfuehren(cnn, kOhneSatzLoeschen, {0})) {
        SonstigesOhnePlanEntfernt(cnn);
        return true;
    }
    OhnePlanMerken(cnn);
    return false;
}

bool SonstigesOhnePlan(const kxp::DbVerbindung &cnn)
{
    const QString o = cnn.Oeffnung();
    return !o.isEmpty() && OhnePlan().contains(o);
}

bool SonstigesOhnePlanEntfernen(const kxp::DbVerbindung &cnn)
{
    if (!SonstigesOhnePlan(cnn))
        return false;
    Ausfuehren(cnn, kOhneSatzLoeschen, {0});
    return true;
}

void SonstigesOhnePlanEntfernt(const kxp::DbVerbindung &cnn) { OhnePlan().remove(cnn.Oeffnung()); }

bool SonstigesMitnehmen(const kxp::DbVerbindung &cnn, qint32 von, qint32 nach)
{
    const bool entfernt = SonstigesOhnePlanEntfernen(cnn);
    if (von == 0 && nach != 0 && !entfernt)
        Ausfuehren(cnn, QStringLiteral("UPDATE STUECKLISTE SET ProjektID = ? WHERE ProjektID = 0"), {nach});
    else if (von > 0 && von != nach)
        // Inserted in the order the list shows them, so that equal numbers keep their order too.
        Ausfuehren(cnn,
                   QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, Bezeichnung, "
                                  "Daten, Menge, PositionNr) SELECT ?, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, "
                                  "Menge, PositionNr FROM STUECKLISTE WHERE ProjektID = ? ORDER BY PositionNr, rowid"),
                   {nach, von});
    return entfernt;
}

std::vector<FreieZeile> SonstigesLesen(const kxp::DbVerbindung &cnn, qint32 lngProjektID)
{
    std::vector<FreieZeile> zeilen;
    if (lngProjektID == 0 && SonstigesOhnePlan(cnn))
        return zeilen;
    QString fehler;
    auto rs = kxp::Recordset::Lies(cnn,
                                   QStringLiteral("SELECT Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, "
                                                  "PositionNr FROM STUECKLISTE WHERE ProjektID = ? "
                                                  "ORDER BY PositionNr, rowid"),
                                   {lngProjektID}, &fehler);
    if (!rs)
        kxp::Raise(kxp::errDatenbank, kModul, fehler);
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        FreieZeile z;
        for (int i = 0; i < 5; ++i)
            z.Texte[static_cast<size_t>(i)] = kxp::FeldText(rs->Feld(i));
        z.PositionNr = static_cast<qint32>(kxp::FeldZahl(rs->Feld(5), 0));
        zeilen.push_back(std::move(z));
    }
    return zeilen;
}

bool SonstigesSchreiben(const kxp::DbVerbindung &cnn, qint32 lngProjektID, const std::vector<FreieZeile> &zeilen)
{
    if (zeilen.empty())
        return true;
    kxp::DbTransaktion tx(cnn);
    if (tx.Abgewiesen())
        return false;
    if (!tx.Aktiv())
        kxp::Raise(kxp::errDatenbank, kModul, cnn.db().lastError().text());
    // Lines of no plan never become the lines written under ProjektID 0.
    const bool ohnePlan = SonstigesOhnePlanEntfernen(cnn);
    for (const FreieZeile &z : zeilen)
        Ausfuehren(cnn,
                   QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, "
                                  "Menge, PositionNr) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {lngProjektID, z.Texte[0], z.Texte[1], z.Texte[2], z.Texte[3], z.Texte[4], z.PositionNr});
    if (!tx.Commit())
        kxp::Raise(kxp::errDatenbank, kModul, cnn.db().lastError().text());
    if (ohnePlan)
        SonstigesOhnePlanEntfernt(cnn);
    return true;
}

// ---- the list ---------------------------------------------------------------------------------

clsStueckliste::clsStueckliste() = default;
clsStueckliste::~clsStueckliste() { Freigeben(); }

void clsStueckliste::Projekt(const kxp::DbVerbindung *cnn, qint32 lngProjektID)
{
    m_cnn = cnn;
    m_lngProjektID = lngProjektID;
}

void clsStueckliste::Freigeben()
{
    if (m_oNetz)
        m_oNetz->ObjectFound.Trenne(m_verbindung);
    m_oNetz = nullptr;
    m_phase = Phase::Leerlauf;
}

void clsStueckliste::ZeileEinfuegen(const QString &strItem, int index)
{
    StuecklistenZeile z;
    const QStringList teile = strItem.split(kTab);
    for (int i = 0; i < 8 && i < teile.size(); ++i)
        z.Spalten[static_cast<size_t>(i)] = teile.at(i);
    m_zeilen.Einfuegen(std::move(z), index);
}

StuecklistenZeile *clsStueckliste::GleicheZeileSuchen(const QString &k1, const QString &k2, const QString &bez,
                                                      const QString &daten) const
{
    return m_gruppe.value(GruppenSchluessel(k1, k2, bez, daten), nullptr);
}

void clsStueckliste::ZeileMitMerge(const QString &bez, const QString &daten, const QString &menge,
                                   const QString &k1, const QString &k2, short klasse)
{
    if (StuecklistenZeile *gleich = GleicheZeileSuchen(k1, k2, bez, daten)) {
        QString &m = gleich->Spalten[4];
        m = Zahl(kxp::StrToDbl(m) + kxp::StrToDbl(menge));
        return;
    }
    StuecklistenZeile z;
    z.Spalten[2] = bez;
    z.Spalten[3] = daten;
    z.Spalten[4] = menge;
    z.Spalten[5] = k1;
    z.Spalten[6] = k2;
    z.Spalten[7] = QString::number(klasse);
    m_gruppe.insert(GruppenSchluessel(k1, k2, bez, daten), &m_zeilen.Einfuegen(std::move(z)));
}

void clsStueckliste::Gefunden(qint32 lngID, short intClassID)
{
    switch (m_phase) {
    case Phase::Gesamt: {
        clsNetzElement *e = m_oNetz->GetObjectByID(lngID, false);
        if (!e)
            return;
        m_blnSinnvoll = true;
        QString bez, daten, menge;
        if (ElementZeile(*m_oNetz, *e, bez, daten, menge, &m_aderzahlen))
            ZeileMitMerge(bez, daten, menge, QStringLiteral("0"), QStringLiteral("0"), intClassID);
        break;
    }
    case Phase::Anlagen:
        m_gefunden.emplace_back(lngID, intClassID);
        break;
    case Phase::Leerlauf:
        break;
    }
}

void clsStueckliste::AnlagenAufbauen()
{
    // Every element is listed once, in the group that feeds it: a plant is the branch of a house
    // connection box on the main board, a meter block the branch of a utility meter. An
    // element of a plant's own branch belongs to the plant; below a branch the nearest meter
    // block or plant above it takes the element; a utility meter is the first line of its own
    // block. What no plant or block feeds forms the group of the whole installation, headed by
    // the main board's name, so that the groups together hold exactly the total list.
    clsNetz &netz = *m_oNetz;
    m_gefunden.clear();
    m_phase = Phase::Anlagen;
    if (clsNetzElement *wurzel = netz.ObjectRoot())
        netz.CollectSubtree(wurzel);
    m_phase = Phase::Leerlauf;

    auto zweigVon = [&](clsNetzElement &e) -> clsZweig * {
        if (auto *g = dynamic_cast<clsZweigGeraet *>(&e))
            return dynamic_cast<clsZweig *>(netz.GetObjectByID(g->ZweigID(), false));
        return nullptr;
    };
    auto istEvuZaehler = [](clsNetzElement &e) {
        auto *z = dynamic_cast<clsZaehler *>(&e);
        short typ = -1;
        return z && z->Get_Parameter(typ) && typ == 0;
    };

    struct Kopf {
        QString k1, k2;
    };
    QHash<qint32, Kopf> anlagen;  // plant branch -> keys of its lines
    QHash<qint32, Kopf> bloecke;  // meter branch -> keys of its block
    QHash<QString, QString> titel; // plant key -> its heading
    int nr = 0;
    for (const auto &[id, klasse] : m_gefunden) {
        clsNetzElement *e = netz.GetObjectByID(id, false);
        if (!e)
            continue;
        if (klasse == KlassenID::Zaehler)
            m_blnSinnvoll = true;
        if (klasse != KlassenID::Hausanschlusskasten)
            continue;
        clsZweig *zweig = zweigVon(*e);
        qint32 in = -1, kl = -1;
        if (!zweig || anlagen.contains(zweig->ID()) || !zweig->Get_ConnectionIN(in, kl) || in != NetzID::Hauptverteilung)
            continue;
        m_blnSinnvoll = true;
        const QString k1 = QString::number(++nr);
        anlagen.insert(zweig->ID(), {k1, QStringLiteral("0")});
        titel.insert(k1, zweig->Name().trimmed());
        StuecklistenZeile kopf;
        kopf.Spalten[0] = zweig->Name();
        kopf.Spalten[5] = k1;
        kopf.ZeilenDaten = zweig->ID();
        kopf.Look = StuecklistenLook::Anlage;
        m_zeilen.Einfuegen(std::move(kopf));
    }

    // The group that feeds what lies below a branch (the branch itself not counted), by climbing
    // board and branch inputs; each answer is kept for the elements passed on the way.
    const Kopf rest{QStringLiteral("0"), QStringLiteral("0")};
    QHash<qint32, Kopf> oberhalb;
    auto gruppeUnter = [&](clsNetzElement *start) -> Kopf {
        std::vector<qint32> weg;
        Kopf erg = rest;
        for (clsNetzElement *x = start; x;) {
            const qint32 xid = x->ID();
            if (auto it = oberhalb.constFind(xid); it != oberhalb.constEnd()) {
                erg = *it;
                break;
            }
            weg.push_back(xid);
            if (x->ClassID() == KlassenID::Zweig && x != start) {
                if (auto b = bloecke.constFind(xid); b != bloecke.constEnd()) {
                    erg = *b;
                    break;
                }
                if (auto a = anlagen.constFind(xid); a != anlagen.constEnd()) {
                    erg = *a;
                    break;
                }
            }
            qint32 in = -1, kl = -1;
            x = x->Get_ConnectionIN(in, kl) && in > 0 ? netz.GetObjectByID(in, false) : nullptr;
        }
        for (qint32 w : weg)
            oberhalb.insert(w, erg);
        return erg;
    };

    // Meter blocks, in walk order; a block stands in the plant that feeds its branch.
    int block = 0;
    for (const auto &[id, klasse] : m_gefunden) {
        clsNetzElement *e = klasse == KlassenID::Zaehler ? netz.GetObjectByID(id, false) : nullptr;
        if (!e || !istEvuZaehler(*e))
            continue;
        clsZweig *zweig = zweigVon(*e);
        if (!zweig || bloecke.contains(zweig->ID()))
            continue;
        QString k1 = rest.k1;
        if (auto a = anlagen.constFind(zweig->ID()); a != anlagen.constEnd()) {
            k1 = a->k1;
        } else {
            // The nearest plant above; meter blocks on the way are passed over.
            for (clsNetzElement *x = zweig; x;) {
                if (x != zweig && anlagen.contains(x->ID())) {
                    k1 = anlagen.value(x->ID()).k1;
                    break;
                }
                qint32 in = -1, kl = -1;
                x = x->Get_ConnectionIN(in, kl) && in > 0 ? netz.GetObjectByID(in, false) : nullptr;
            }
        }
        const QString k2 = QString::number(++block);
        bloecke.insert(zweig->ID(), {k1, k2});
        StuecklistenZeile kopf;
        kopf.Spalten[1] = zweig->Name();
        // A block headed like its own plant (the meter sits in the plant's own branch) is named
        // after its meter, so that the two groups can be told apart.
        // The meter's own name, not the class name a meter without one shows.
        if (titel.contains(k1) && kopf.Spalten[1].trimmed() == titel.value(k1)) {
            const QString eigener = e->clsNetzElement::Name().trimmed();
            kopf.Spalten[1] = QStringLiteral("Zähler ") + (eigener.isEmpty() ? zweig->Name().trimmed() : eigener);
        }
        kopf.Spalten[5] = k1;
        kopf.Spalten[6] = k2;
        kopf.Spalten[7] = QStringLiteral("0");
        kopf.ZeilenDaten = zweig->ID();
        kopf.Look = StuecklistenLook::Zaehler;
        m_zeilen.Einfuegen(std::move(kopf));
    }

    // The lines, each in its one group.
    bool restZeilen = false;
    for (const auto &[id, klasse] : m_gefunden) {
        clsNetzElement *e = netz.GetObjectByID(id, false);
        QString bez, daten, menge;
        if (!e || !ElementZeile(netz, *e, bez, daten, menge, &m_aderzahlen))
            continue;
        Kopf g = rest;
        clsZweig *zweig = zweigVon(*e);
        if (zweig && istEvuZaehler(*e) && bloecke.contains(zweig->ID()))
            g = bloecke.value(zweig->ID());
        else if (zweig && anlagen.contains(zweig->ID()))
            g = anlagen.value(zweig->ID());
        else if (zweig && bloecke.contains(zweig->ID()))
            g = bloecke.value(zweig->ID());
        else
            g = gruppeUnter(zweig ? static_cast<clsNetzElement *>(zweig) : e);
        if (g.k1 == rest.k1 && g.k2 == rest.k2)
            restZeilen = true;
        ZeileMitMerge(bez, daten, menge, g.k1, g.k2, klasse);
    }
    if (restZeilen && netz.EinspeisungTyp() == QLatin1String("MS"))
        m_blnSinnvoll = true;

    // The group of the whole installation; while it holds no line it is a hidden row, and only
    // there when no plant heads the list.
    if (!restZeilen && !anlagen.isEmpty()) {
        m_gefunden.clear();
        return;
    }
    StuecklistenZeile wurzel;
    wurzel.Spalten[5] = rest.k1;
    wurzel.ZeilenDaten = netz.ObjectRoot() ? netz.ObjectRoot()->ID() : 0;
    wurzel.Look = StuecklistenLook::Versteckt;
    if (restZeilen) {
        clsNetzElement *haupt = netz.GetObjectByID(NetzID::Hauptverteilung, false);
        wurzel.Spalten[0] = haupt && !haupt->Name().trimmed().isEmpty() ? haupt->Name().trimmed()
                                                                        : QStringLiteral("Anlage");
        wurzel.Look = StuecklistenLook::Anlage;
    }
    m_zeilen.Einfuegen(std::move(wurzel));
    m_gefunden.clear();
}

bool clsStueckliste::Aufbauen(clsNetz &netz, const QString &strTyp)
{
    if (m_oNetz != &netz) {
        Freigeben();
        m_oNetz = &netz;
        m_verbindung = netz.ObjectFound.Verbinde(
            [this](qint32 id, short k, qint32, bool &) { Gefunden(id, k); });
    }
    m_blnSinnvoll = false;
    m_blnGesamt = strTyp == QLatin1String("1");
    m_zeilen.Leeren();
    m_gruppe.clear();
    // The cable catalogue is read anew by every build.
    m_aderzahlen.clear();
    ZeileEinfuegen(QStringLiteral("Ort/Anlage\tOrt/Anlage\tBezeichnung\tDaten\tMenge\t\t\t"));

    if (m_blnGesamt) {
        StuecklistenZeile kopf;
        kopf.Spalten[0] = QStringLiteral("Gesamtstückliste");
        kopf.Spalten[5] = kopf.Spalten[6] = kopf.Spalten[7] = QStringLiteral("0");
        kopf.Look = StuecklistenLook::Gruppe;
        m_zeilen.Einfuegen(std::move(kopf));
        m_phase = Phase::Gesamt;
        if (clsNetzElement *wurzel = netz.ObjectRoot())
            netz.CollectSubtree(wurzel);
        m_phase = Phase::Leerlauf;
    } else {
        AnlagenAufbauen();
    }
    m_gruppe.clear();
    // Headers and lines in their order: per group its header, then its lines by element class.
    m_zeilen.Sortieren();

    KabelLaengen();

    StuecklistenZeile sonst;
    sonst.Spalten[0] = QStringLiteral("Sonstiges");
    sonst.Spalten[5] = QString::number(m_zeilen[m_zeilen.Anzahl() - 1].Spalten[5].toLongLong() + 1);
    sonst.Look = StuecklistenLook::Gruppe;
    m_zeilen.Einfuegen(std::move(sonst));
    m_lngSonstiges = m_zeilen.Anzahl() - 1;

    SonstigesLaden();
    m_zeilen.Sortieren();
    return m_blnSinnvoll;
}

void clsStueckliste::KabelLaengen()
{
    for (int i = 1; i < m_zeilen.Anzahl(); ++i) {
        StuecklistenZeile &z = m_zeilen[i];
        if (z.Spalten[7] != QLatin1String("2"))
            continue;
        const double m = kxp::StrToDbl(z.Spalten[4]);
        QString praefix;
        double faktor = 1;
        kxp::ConvertUnit(m, praefix, faktor);
        z.Spalten[4] = EinsBisZweiStellen(m / faktor) + QLatin1Char(' ') + praefix + QLatin1Char('m');
    }
}

// ---- free-line storage ------------------------------------------------------------------------

namespace {

const QString kFelder =
    QStringLiteral("rowid AS Satz, Ort_Anlage1, Ort_Anlage2, Bezeichnung, Daten, Menge, PositionNr");

QVariantList Texte(const StuecklistenZeile &z)
{
    return {z.Spalten[0], z.Spalten[1], z.Spalten[2], z.Spalten[3], z.Spalten[4]};
}

const QString kTexteSetzen = QStringLiteral(
    "UPDATE STUECKLISTE SET Ort_Anlage1 = ?, Ort_Anlage2 = ?, Bezeichnung = ?, Daten = ?, Menge = ?, "
    "PositionNr = ? WHERE rowid = ?");
const QString kNummerSetzen = QStringLiteral("UPDATE STUECKLISTE SET PositionNr = ? WHERE rowid = ?");
const QString kZeileAnlegen = QStringLiteral("INSERT INTO STUECKLISTE (ProjektID, Ort_Anlage1, Ort_Anlage2, "
                                             "Bezeichnung, Daten, Menge, PositionNr) VALUES (?, ?, ?, ?, ?, ?, ?)");

} // namespace

bool clsStueckliste::Satz(int row) const
{
    if (!m_cnn || !m_cnn->IstOffen() || row <= m_lngSonstiges || row >= m_zeilen.Anzahl() || m_zeilen[row].Satz <= 0)
        return false;
    const auto rs = kxp::Recordset::Lies(*m_cnn,
                                         QStringLiteral("SELECT 1 FROM STUECKLISTE WHERE rowid = ? AND ProjektID = ?"),
                                         {m_zeilen[row].Satz, m_lngProjektID});
    return rs && !rs->IsEOF();
}

std::vector<std::pair<int, qint64>> clsStueckliste::SaetzeDarunter(int row, bool &vollstaendig) const
{
    std::vector<std::pair<int, qint64>> saetze;
    vollstaendig = true;
    for (int i = m_zeilen.Anzahl() - 1; i > row; --i) {
        if (Satz(i))
            saetze.emplace_back(i, m_zeilen[i].Satz);
        else
            vollstaendig = false;
    }
    return saetze;
}

bool clsStueckliste::Schreiben(const std::function<bool()> &schreiben)
{
    m_abgewiesen = false;
    if (!m_cnn)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Projektverbindung"));
    kxp::DbTransaktion tx(*m_cnn);
    if (tx.Abgewiesen()) {
        m_abgewiesen = true;
        return false;
    }
    if (!tx.Aktiv())
        kxp::Raise(kxp::errDatenbank, kModul,
                   m_cnn->IstOffen() ? m_cnn->db().lastError().text() : QStringLiteral("Keine offene Verbindung"));
    const bool ohnePlan = SonstigesOhnePlanEntfernen(*m_cnn);
    // The numbers the list shows, which a refused write left out of the file: every record takes
    // the number of its row, so no two keep one number.
    if (m_nummernOffen)
        for (int i = m_lngSonstiges + 1; i < m_zeilen.Anzahl(); ++i)
            if (m_zeilen[i].Satz > 0)
                Ausfuehren(*m_cnn, kNummerSetzen, {kxp::StrToInt(m_zeilen[i].Spalten[6]), m_zeilen[i].Satz});
    if (!schreiben())
        return false;
    if (!tx.Commit())
        kxp::Raise(kxp::errDatenbank, kModul, m_cnn->db().lastError().text());
    m_nummernOffen = false;
    if (ohnePlan)
        SonstigesOhnePlanEntfernt(*m_cnn);
    return true;
}

void clsStueckliste::SonstigesLaden()
{
    m_nummernOffen = false;
    if (!m_cnn || !m_cnn->IstOffen())
        return;
    // Lines under ProjektID 0 that belong to no plan are never the list's own.
    if (m_lngProjektID == 0 && SonstigesOhnePlan(*m_cnn))
        return;
    auto rs = kxp::OeffneRecordset(*m_cnn, QStringLiteral("STUECKLISTE"), kFelder,
                                   kxp::Bedingung(QStringLiteral("ProjektID = ?"), {m_lngProjektID}),
                                   QStringLiteral("PositionNr, rowid"), false);
    if (!rs)
        return;
    // The records take the numbers of their rows; only when a number changes is anything written,
    // so a list whose records hold their numbers writes nothing. Each row keeps its record's
    // handle, so a refused renumbering leaves no row pointing at another line's record.
    const QString gruppe = m_zeilen[m_lngSonstiges].Spalten[5];
    int k = 0;
    for (rs->MoveFirst(); !rs->IsEOF(); rs->MoveNext()) {
        ++k;
        const int nr = m_lngSonstiges + k;
        m_nummernOffen |= kxp::FeldZahl(rs->Feld(QStringLiteral("PositionNr")), -1) != nr;
        StuecklistenZeile z;
        z.Spalten[0] = kxp::FeldText(rs->Feld(QStringLiteral("Ort_Anlage1")));
        z.Spalten[1] = kxp::FeldText(rs->Feld(QStringLiteral("Ort_Anlage2")));
        z.Spalten[2] = kxp::FeldText(rs->Feld(QStringLiteral("Bezeichnung")));
        z.Spalten[3] = kxp::FeldText(rs->Feld(QStringLiteral("Daten")));
        z.Spalten[4] = kxp::FeldText(rs->Feld(QStringLiteral("Menge")));
        z.Spalten[5] = gruppe;
        z.Spalten[6] = QString::number(nr);
        z.Satz = rs->Feld(QStringLiteral("Satz")).toLongLong();
        m_zeilen.Einfuegen(std::move(z));
    }
    // Refused, the numbers stay open until the next write that is allowed.
    if (m_nummernOffen)
        Schreiben([] { return true; });
}

bool clsStueckliste::SonstigesNeu(int row)
{
    if (row == -1)
        row = m_zeilen.Anzahl() - 1;
    if (!m_cnn)
        kxp::RaiseObjektFehlt(kModul, QStringLiteral("Projektverbindung"));
    StuecklistenZeile &z = m_zeilen[row];
    QVariant satz;
    if (!Schreiben([&] {
            QVariantList werte{m_lngProjektID};
            werte << Texte(z) << row;
            Ausfuehren(*m_cnn, kZeileAnlegen, werte, &satz);
            return true;
        }))
        return false;
    z.Satz = satz.toLongLong();
    return true;
}

bool clsStueckliste::SonstigesAktualisieren()
{
    m_abgewiesen = false;
    if (!m_cnn || !m_cnn->IstOffen())
        return false;
    const int r = m_lngAktuell;
    if (r <= m_lngSonstiges || r >= m_zeilen.Anzahl())
        return false;
    const StuecklistenZeile &z = m_zeilen[r];
    return Schreiben([&] {
        if (!Satz(r))
            return false;
        QVariantList werte = Texte(z);
        werte << kxp::StrToInt(z.Spalten[6]) << z.Satz;
        Ausfuehren(*m_cnn, kTexteSetzen, werte);
        return true;
    });
}

bool clsStueckliste::SonstigesEinfuegen(int row)
{
    m_abgewiesen = false;
    if (!m_cnn || !m_cnn->IstOffen() || row <= m_lngSonstiges || row >= m_zeilen.Anzahl())
        return false;
    StuecklistenZeile &z = m_zeilen[row];
    std::vector<std::pair<int, qint64>> saetze;
    QVariant satz;
    if (!Schreiben([&] {
            bool vollstaendig = true;
            saetze = SaetzeDarunter(row, vollstaendig);
            if (!vollstaendig)
                return false;
            for (const auto &[i, s] : saetze)
                Ausfuehren(*m_cnn, kNummerSetzen, {i, s});
            QVariantList werte{m_lngProjektID};
            werte << Texte(z) << row;
            Ausfuehren(*m_cnn, kZeileAnlegen, werte, &satz);
            return true;
        }))
        return false;
    z.Satz = satz.toLongLong();
    z.Spalten[6] = QString::number(row);
    for (const auto &[i, s] : saetze)
        m_zeilen[i].Spalten[6] = QString::number(i);
    return true;
}

bool clsStueckliste::SonstigesEntfernen(int row)
{
    m_abgewiesen = false;
    if (!Satz(row))
        return false;
    if (!Schreiben([&] {
            if (!Satz(row))
                return false;
            bool vollstaendig = true;
            const auto saetze = SaetzeDarunter(row, vollstaendig);
            Ausfuehren(*m_cnn, QStringLiteral("DELETE FROM STUECKLISTE WHERE rowid = ?"), {m_zeilen[row].Satz});
            for (const auto &[i, satz] : saetze)
                Ausfuehren(*m_cnn, kNummerSetzen, {i - 1, satz});
            return true;
        }))
        return false;
    m_zeilen.Entfernen(row);
    for (int i = row; i < m_zeilen.Anzahl(); ++i)
        m_zeilen[i].Spalten[6] = QString::number(i);
    return true;
}

} // namespace kxpgrid
