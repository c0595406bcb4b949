#include "clsNetzfall.h"
#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsVerteilerplan.h"
#include "clsStueckliste.h"
#include "clsZweig.h"
#include "modDBLesen.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallZeilen.h"
#include "modRunden.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <limits>
#include <map>

namespace kxp {

namespace {

const QString kModul = QStringLiteral("ctlNetz");
static_assert(KlassenID::Hoechste == kHoechsteKlassenID, "the case check must know every element class");


// ---- classes and what they store -------------------------------------------------------------

// Classes that can stand in a board's layout plan: every class but feed-in, cable, board and branch.
bool IstLayoutgeraet(short k)
{
    return k >= KlassenID::Verbraucher && k <= KlassenID::Hoechste && k != KlassenID::Verteilung &&
           k != KlassenID::Zweig;
}

// Classes with a table of their own, which they write and read themselves.
bool HatEigeneTabelle(short k)
{
    return k >= KlassenID::Leitung && k <= KlassenID::Hoechste && k != KlassenID::Verteilung &&
           k != KlassenID::Zweig && k != KlassenID::AllgKomponente;
}

// Classes with one wiring row for terminal 1 (a board has one per output).
bool HatVerschaltung(short k)
{
    return k == KlassenID::Netzeinspeisung || k == KlassenID::Verbraucher || k == KlassenID::Zweig;
}

// Classes with outputs that feed other elements.
bool HatAbgaenge(short k)
{
    return k == KlassenID::Netzeinspeisung || k == KlassenID::Verteilung || k == KlassenID::Zweig;
}

// Rail mounting when a row holds none: the modular protective devices are rail-mounted.
double ReiheneinbauStandard(short k)
{
    switch (k) {
    case KlassenID::Sicherung:
    case KlassenID::Fehlerstromschutzschalter:
    case KlassenID::Leitungsschutzschalter:
    case KlassenID::Sicherungslasttrenner:
    case KlassenID::SelektiverHauptleitungsschutzschalter:
    case KlassenID::KombinierterFILS:
        return 1;
    default:
        return 0;
    }
}

QVariant TextOderNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Layout values are single precision in the file.
QVariant Einfach(double v) { return static_cast<double>(static_cast<float>(v)); }

[[noreturn]] void DbFehler(const QSqlQuery &q)
{
    Raise(errDatenbank, kModul, q.lastError().text());
}

// ---- writing ---------------------------------------------------------------------------------

// The rows of one table of the case, written under "Speichern" of the editor control; a row that
// cannot be written ends the save (NetzfallZeilen).
NetzfallZeilen Einfuegen(const DbVerbindung &cnn, const QString &tabelle, const QStringList &spalten)
{
    return NetzfallZeilen(cnn, kxpgrid::ErrPtnr(), kModul, QStringLiteral("Speichern"), tabelle, spalten);
}

QString ElementText(const clsNetzElement &o) { return NetzfallElementText(o.ID(), o.Name()); }

void Ausfuehren(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte)
{
    QString fehler;
    if (!SqlAusfuehren(cnn, sql, werte, &fehler))
        Raise(errDatenbank, kModul, fehler);
}

// The case row: found by plan (the lowest VorAvevID) and rewritten, or created. The case's id; 0
// when the row could not be written (reported).
qint32 SchreibeFallzeile(const DbVerbindung &cnn, clsNetz &oNetz, qint32 lngProjektID)
{
    clsNetzElement *root = oNetz.ObjectRoot();
    if (!root)
        Raise(91, kModul, QStringLiteral("Das Netz hat keine Einspeisung (ObjectRoot)"));
    QString system, typ;
    double skq = 0, ikq = 0, ur = 0, sr = 0, uk = 0, pk = 0, ra = 0, rx = 0;
    short anzahl = 0;
    oNetz.Get_Kurzschluss(system, typ, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
    const QVariantList werte = {root->ID(), oNetz.Un(), oNetz.Ub(), oNetz.U_zul(), system, typ, ra, skq, ikq,
                                ur,         sr,         uk,         pk,           rx,     anzahl};
    const QStringList spalten = QStringLiteral("RootObjectID, Un, Ub, U_zul, Netz_System, Einspeisung_Typ, TT_RA, "
                                               "Netz_SkQ, Netz_IkQ, Trafo_Ur, Trafo_Sr, Trafo_uk, Trafo_Pk, Netz_RX, "
                                               "Trafo_Anzahl")
                                    .split(QStringLiteral(", "));
    // The supply's values belong to the feed-in: a value that is no finite number is refused there.
    const QString element = ElementText(*root);
    const qint32 id = clsNetzfall::FallDesPlans(cnn, lngProjektID);
    if (id > 0) {
        auto zeile = NetzfallZeilen::Aendern(cnn, kxpgrid::ErrPtnr(), kModul, QStringLiteral("Speichern"),
                                             QStringLiteral("VorAvev"), spalten, QStringLiteral("VorAvevID"));
        return zeile.Zeile(werte, element, id) ? id : 0;
    }
    auto zeile = Einfuegen(cnn, QStringLiteral("VorAvev"), QStringList{QStringLiteral("ProjektID")} + spalten);
    if (!zeile.Zeile(QVariantList{lngProjektID} + werte, element))
        return 0;
    const qint32 neu = zeile.LetzteID().toInt();
    if (neu <= 0)
        Raise(errDatenbank, kModul, QStringLiteral("Die neue Zeile in VorAvev hat keine VorAvevID"));
    return neu;
}

bool SchreibeObjekte(const DbVerbindung &cnn, clsNetz &oNetz, qint32 id)
{
    auto objekt = Einfuegen(cnn, QStringLiteral("Objekt"),
                     {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("ClassID"),
                      QStringLiteral("Name"), QStringLiteral("Nr"), QStringLiteral("PlanID"), QStringLiteral("BMK"),
                      QStringLiteral("SLP_PosNr"), QStringLiteral("SLP_Richtung"), QStringLiteral("VAP_PLE"),
                      QStringLiteral("VAP_Reiheneinbau"), QStringLiteral("VAP_Breite"), QStringLiteral("VAP_Hoehe"),
                      QStringLiteral("VAP_PosX"), QStringLiteral("VAP_PosY"), QStringLiteral("VAP_ObjektRef")});
    for (const auto &o : oNetz.colObjects) {
        if (!o || o->ClassID() == 0)
            continue;
        const short k = o->ClassID();
        QVariantList w = {id, o->ID(), k, TextOderNull(o->Name()), o->NO(), o->VerteilerplanID(), TextOderNull(o->BMK())};
        QVariantList slp = {QVariant(), QVariant()};
        QVariantList vap(7);
        if (k == KlassenID::Verteilung) {
            qint32 pos = 0, richtung = 0;
            o->Get_ConfigSLP(pos, richtung, 0);
            slp = {pos, richtung};
        } else if (IstLayoutgeraet(k)) {
            const bool zaehler = k == KlassenID::Zaehler;
            double h = 0, b = 0, x = 0, y = 0;
            o->Get_VAPHoeheBreite(h, b);
            o->Get_VAPPosition(x, y);
            vap = {zaehler ? 0.0 : Einfach(o->PLE()).toDouble(),
                   zaehler ? 0 : (o->VAPReiheneinbau() ? 1 : 0),
                   Einfach(b),
                   Einfach(h),
                   Einfach(x),
                   Einfach(y),
                   o->VerteilerplanID() <= 0 ? -1 : o->VAPReferenz()};
        }
        if (!objekt.Zeile(w + slp + vap, ElementText(*o)))
            return false;
    }
    return true;
}

bool SchreibeVerknuepfungen(const DbVerbindung &cnn, clsNetz &oNetz, qint32 id)
{
    auto verbindung = Einfuegen(cnn, QStringLiteral("Verbindung"),
                         {QStringLiteral("VorAvevID"), QStringLiteral("OutObjektID"), QStringLiteral("OutKlemme"),
                          QStringLiteral("InpObjektID"), QStringLiteral("InpKlemme"), QStringLiteral("SLP_PosNr"),
                          QStringLiteral("SLP_Richtung")});
    auto verschaltung = Einfuegen(cnn, QStringLiteral("Verschaltung"),
                           {QStringLiteral("VorAvevID"), QStringLiteral("ObjektID"), QStringLiteral("InOut"),
                            QStringLiteral("Klemme"), QStringLiteral("L1"), QStringLiteral("L2"), QStringLiteral("L3"),
                            QStringLiteral("PEN")});
    auto zweigObjekt = Einfuegen(cnn, QStringLiteral("ZweigObjekt"),
                          {QStringLiteral("VorAvevID"), QStringLiteral("ZweigID"), QStringLiteral("Position"),
                           QStringLiteral("ObjektID")});
    const auto schalte = [&](clsNetzElement &o, qint32 klemme) {
        short pen = 0;
        LeiterFlags l{};
        o.Get_Verschaltung(pen, l, klemme);
        return verschaltung.Zeile({id, o.ID(), QStringLiteral("x"), klemme, l[1] ? 1 : 0, l[2] ? 1 : 0, l[3] ? 1 : 0, pen},
                                  ElementText(o));
    };
    std::vector<qint32> aus, klemmen;
    for (const auto &o : oNetz.colObjects) {
        if (!o)
            continue;
        const short k = o->ClassID();
        const bool verteilung = k == KlassenID::Verteilung;
        if (HatAbgaenge(k)) {
            o->Get_ConnectionsOUT(aus, klemmen);
            for (size_t i = 0; i < aus.size(); ++i) {
                if (aus[i] < 1)
                    continue;
                const qint32 abgang = static_cast<qint32>(i) + 1;
                QVariant pos, richtung;
                if (verteilung) {
                    qint32 p = 0, r = 0;
                    o->Get_ConfigSLP(p, r, abgang);
                    pos = p;
                    richtung = r == -1 ? -1 : 1;
                }
                if (!verbindung.Zeile({id, o->ID(), abgang, aus[i], 1, pos, richtung}, ElementText(*o)))
                    return false;
            }
        }
        if (HatVerschaltung(k) && !schalte(*o, 1))
            return false;
        if (verteilung)
            for (qint32 a = 1, n = AlsVerteilung(*o, "AnzahlAbgaenge").AnzahlAbgaenge(); a <= n; ++a)
                if (!schalte(*o, a))
                    return false;
        if (k == KlassenID::Zweig) {
            std::vector<qint32> geraete;
            o->Get_ZweigObjects(geraete);
            for (size_t i = 0; i < geraete.size(); ++i)
                if (geraete[i] >= 1 &&
                    !zweigObjekt.Zeile({id, o->ID(), static_cast<qint32>(i) + 1, geraete[i]}, ElementText(*o)))
                    return false;
        }
    }
    return true;
}

// ---- reading ---------------------------------------------------------------------------------

// A forward-only read of one table's rows of the case; columns by name, case-insensitive.
class Leser {
public:
    Leser(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte) : m_q(cnn.db())
    {
        m_q.setForwardOnly(true);
        if (!m_q.prepare(sql))
            DbFehler(m_q);
        for (int i = 0; i < werte.size(); ++i)
            m_q.bindValue(i, werte.at(i));
        if (!m_q.exec())
            DbFehler(m_q);
        const QSqlRecord r = m_q.record();
        for (int i = 0; i < r.count(); ++i)
            m_spalten.insert(r.fieldName(i).toLower(), i);
    }
    bool Naechste() { return m_q.next(); }
    // A column the table lacks is an error, whichever way it is read.
    QVariant Wert(const char *spalte) const
    {
        const auto it = m_spalten.constFind(QString::fromLatin1(spalte).toLower());
        if (it == m_spalten.constEnd())
            Raise(3265, kModul, QStringLiteral("Element in der Auflistung nicht gefunden: %1").arg(QLatin1String(spalte)));
        return m_q.value(*it);
    }
    // Number with a default for Null and for what is no number.
    double Zahl(const char *spalte, double standard) const { return FeldZahl(Wert(spalte), standard); }
    qint32 Ganz(const char *spalte, double standard) const { return CLng(Zahl(spalte, standard)); }
    QString Text(const char *spalte) const { return FeldText(Wert(spalte)); }
    // A column read without default: Null, or what is no number, is an error.
    qint32 Pflicht32(const char *spalte) const { return CLng(Pflicht(spalte)); }
    short Pflicht16(const char *spalte) const { return CInt(Pflicht(spalte)); }
    bool PflichtBool(const char *spalte) const { return Pflicht(spalte) != 0.0; }

private:
    double Pflicht(const char *spalte) const
    {
        const QVariant v = Wert(spalte);
        if (v.isNull())
            Raise(94, kModul, QStringLiteral("Unzulässige Verwendung von Null (%1)").arg(QLatin1String(spalte)));
        const double d = FeldZahl(v, std::numeric_limits<double>::quiet_NaN());
        if (std::isnan(d))
            Raise(errTypUnvertraeglich, kModul, QStringLiteral("Typen unverträglich (%1)").arg(QLatin1String(spalte)));
        return d;
    }
    QSqlQuery m_q;
    QHash<QString, int> m_spalten;
};

bool NummerZulaessig(qint32 n) { return n >= 1 && n <= clsNetzfall::kMaxNummer; }

// Appends outputs to a board until it has at least n.
void AbgaengeBis(clsNetzElement &o, qint32 n)
{
    clsVerteilung &v = AlsVerteilung(o, "AnzahlAbgaenge");
    while (v.AnzahlAbgaenge() < n)
        v.AddAbgang_Ende();
}

// Loads the case into `netz`, which is new. False when the case row or its plan record is missing.
bool LiesFall(DbVerbindung &cnn, qint32 lngVorAvevID, clsNetz &netz, NetzfallLaden &erg)
{
    erg.FehlendeVerweise = 0;
    const QVariantList fall = {lngVorAvevID};
    qint32 rootID = 0;
    {
        Leser r(cnn, QStringLiteral("SELECT * FROM VorAvev WHERE VorAvevID = ?"), fall);
        if (!r.Naechste())
            return false;
        netz.Un(r.Zahl("Un", 400));
        netz.Ub(r.Zahl("Ub", netz.Un() * 1.05));
        netz.U_zul(r.Zahl("U_zul", 3));
        const QString system = r.Text("Netz_System");
        QString typ = r.Text("Einspeisung_Typ");
        if (typ.trimmed().isEmpty())
            typ = QStringLiteral("MS");
        const double ra = r.Zahl("TT_RA", 0), skq = r.Zahl("Netz_SkQ", 0), ikq = r.Zahl("Netz_IkQ", 15),
                     ur = r.Zahl("Trafo_Ur", 0), sr = r.Zahl("Trafo_Sr", 0), uk = r.Zahl("Trafo_uk", 0),
                     pk = r.Zahl("Trafo_Pk", 0), rx = r.Zahl("Netz_RX", 0.4);
        const short anzahl = CInt(r.Zahl("Trafo_Anzahl", 1));
        netz.Set_Kurzschluss(system, typ, skq, ikq, ur, sr, uk, pk, ra, rx, anzahl);
        rootID = r.Pflicht32("RootObjectID");
        erg.ProjektID = r.Pflicht32("ProjektID");
    }
    {
        Leser p(cnn, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"), {erg.ProjektID});
        if (!p.Naechste())
            return false;
        erg.Gewerbebau = p.PflichtBool("Gewerbebau");
    }
    // A value that cannot be read as what its column holds ends the load, named: the plan is
    // never opened as if it were 0 or the default.
    PruefeNetzfallOderWirf(cnn, lngVorAvevID, kModul);

    // Elements, in ascending ID. IDs so high that the ID counter would overflow are refused.
    qint32 anzahlElemente = 0;
    {
        Leser n(cnn, QStringLiteral("SELECT COUNT(*) AS n FROM Objekt WHERE VorAvevID = ?"), fall);
        if (n.Naechste())
            anzahlElemente = n.Pflicht32("n");
    }
    const qint32 hoechsteID = std::numeric_limits<qint32>::max() - anzahlElemente;
    {
        Leser r(cnn, QStringLiteral("SELECT * FROM Objekt WHERE VorAvevID = ? ORDER BY ObjektID ASC"), fall);
        while (r.Naechste()) {
            const short klasse = r.Pflicht16("ClassID");
            const qint32 planID = r.Ganz("PlanID", -1);
            const QString bmk = r.Text("BMK");
            const QString name = r.Text("Name");
            const qint32 objektID = r.Pflicht32("ObjektID");
            if (objektID <= 0 || objektID >= hoechsteID) {
                ++erg.FehlendeVerweise;
                continue;
            }
            const qint32 neu = netz.AddObject(klasse, name, objektID, planID, bmk);
            clsNetzElement *o = neu > 0 ? netz.GetObjectByID(neu, true) : nullptr;
            if (!o)
                Raise(91, kModul, QStringLiteral("Das Element %1 (Klasse %2) wurde nicht angelegt").arg(objektID).arg(klasse));
            if (klasse == KlassenID::Verteilung) {
                qint32 pos = r.Ganz("SLP_PosNr", 0);
                qint32 richtung = r.Ganz("SLP_Richtung", 0);
                if (planID < 1) {
                    pos = 0;
                    richtung = 1;
                }
                o->AddAbgang_Ende();
                if (richtung == 0)
                    richtung = -1;
                o->Set_ConfigSLP(pos, richtung, 0);
            } else if (klasse == KlassenID::Zaehler) {
                o->Set_VAPHoeheBreite(static_cast<float>(r.Zahl("VAP_Hoehe", 300)),
                                      static_cast<float>(r.Zahl("VAP_Breite", 150)));
            } else if (IstLayoutgeraet(klasse)) {
                // The general component's size never follows its module width: it keeps its own
                // unless a size is stored.
                const bool eigeneGroesse = klasse == KlassenID::AllgKomponente;
                double h = 0, b = 0;
                o->Get_VAPHoeheBreite(h, b);
                o->PLE(static_cast<float>(r.Zahl("VAP_PLE", 1)));
                o->VAPReiheneinbau(r.Zahl("VAP_Reiheneinbau", ReiheneinbauStandard(klasse)) > 0);
                // A device that is not rail-mounted takes back the size it was stored with.
                if (eigeneGroesse || !o->VAPReiheneinbau()) {
                    const double nan = std::numeric_limits<double>::quiet_NaN();
                    const double sb = r.Zahl("VAP_Breite", nan), sh = r.Zahl("VAP_Hoehe", nan);
                    if (!std::isnan(sb) && !std::isnan(sh))
                        o->Set_VAPHoeheBreite(static_cast<float>(sh), static_cast<float>(sb));
                    else if (eigeneGroesse)
                        o->Set_VAPHoeheBreite(h, b);
                }
            }
            if (IstLayoutgeraet(klasse)) {
                o->Set_VAPPosition(static_cast<float>(r.Zahl("VAP_PosX", 0)), static_cast<float>(r.Zahl("VAP_PosY", 0)));
                o->VAPReferenz(r.Ganz("VAP_ObjektRef", -1));
            }
        }
    }
    netz.ObjectRoot(netz.GetObjectByID(rootID, true));

    // Links. A board grows to the output a row names, also when the fed element is missing.
    {
        Leser r(cnn, QStringLiteral("SELECT * FROM Verbindung WHERE VorAvevID = ?"), fall);
        while (r.Naechste()) {
            const qint32 vonID = r.Pflicht32("OutObjektID");
            clsNetzElement *von = netz.GetObjectByID(vonID, false);
            const qint32 klemme = von ? r.Pflicht32("OutKlemme") : 0;
            if (!von || !NummerZulaessig(klemme)) {
                ++erg.FehlendeVerweise;
                continue;
            }
            if (von->ClassID() == KlassenID::Verteilung) {
                AbgaengeBis(*von, klemme);
                qint32 pos = 0, richtung = 0;
                if (von->VerteilerplanID() > 0) {
                    pos = r.Ganz("SLP_PosNr", 0);
                    richtung = r.Ganz("SLP_Richtung", 0);
                    if (richtung == 0)
                        richtung = 1;
                }
                von->Set_ConfigSLP(pos, richtung, klemme);
            }
            const qint32 nachID = r.Pflicht32("InpObjektID");
            if (!netz.GetObjectByID(nachID, false) || !netz.Connect(vonID, nachID, klemme))
                ++erg.FehlendeVerweise;
        }
    }

    // Phase wiring; a board's rows only restore its free outputs.
    {
        Leser r(cnn, QStringLiteral("SELECT * FROM Verschaltung WHERE VorAvevID = ?"), fall);
        while (r.Naechste()) {
            clsNetzElement *o = netz.GetObjectByID(r.Pflicht32("ObjektID"), false);
            if (!o) {
                ++erg.FehlendeVerweise;
                continue;
            }
            const short pen = r.Pflicht16("PEN");
            const LeiterFlags l = {false, r.PflichtBool("L1"), r.PflichtBool("L2"), r.PflichtBool("L3")};
            const qint32 klemme = r.Pflicht32("Klemme");
            if (!NummerZulaessig(klemme)) {
                ++erg.FehlendeVerweise;
            } else if (o->ClassID() == KlassenID::Verteilung) {
                AbgaengeBis(*o, klemme);
            } else if (!o->Set_Verschaltung(pen, l, klemme)) {
                ++erg.FehlendeVerweise;
            }
        }
    }

    // Device lists of the branches, place 1 first; places no row names stay empty.
    {
        const auto uebergeben = [&](qint32 zweigID, const std::vector<qint32> &liste) {
            auto *z = dynamic_cast<clsZweig *>(netz.GetObjectByID(zweigID, false));
            if (!z) {
                ++erg.FehlendeVerweise;
                return;
            }
            z->Set_ZweigObjects(liste);
        };
        Leser r(cnn, QStringLiteral("SELECT * FROM ZweigObjekt WHERE VorAvevID = ? ORDER BY ZweigID ASC"), fall);
        qint32 aktuell = -1;
        std::vector<qint32> liste;
        while (r.Naechste()) {
            const qint32 zweigID = r.Pflicht32("ZweigID");
            if (zweigID != aktuell) {
                if (aktuell > 0)
                    uebergeben(aktuell, liste);
                liste.clear();
                aktuell = zweigID;
            }
            const qint32 position = r.Pflicht32("Position");
            const qint32 objektID = r.Pflicht32("ObjektID");
            if (zweigID <= 0 || !NummerZulaessig(position) || !netz.GetObjectByID(objektID, false)) {
                ++erg.FehlendeVerweise;
                continue;
            }
            if (static_cast<qint32>(liste.size()) < position)
                liste.resize(static_cast<size_t>(position), 0);
            liste[static_cast<size_t>(position) - 1] = objektID;
        }
        if (aktuell > 0)
            uebergeben(aktuell, liste);
    }

    if (erg.FehlendeVerweise > 0)
        MsgBox(QStringLiteral("Datenbankfehler:\r\nEs wurden %1 Objekt-Verweise nicht gefunden!\r\n"
                              "Die Datenbank scheint korrupt zu sein!")
                   .arg(erg.FehlendeVerweise),
               MsgKnoepfe::OK, MsgSymbol::Fehler, AppTitel());

    // Each element with a table of its own reads its row.
    qint32 id = lngVorAvevID;
    for (const auto &o : netz.colObjects)
        if (o && HatEigeneTabelle(o->ClassID()))
            o->Load(cnn, id);

    // Board plans, with their stored IDs.
    {
        Leser r(cnn, QStringLiteral("SELECT * FROM Verteilerplan WHERE VorAvevID = ? ORDER BY PlanID ASC"), fall);
        std::vector<qint32> plaene;
        while (r.Naechste())
            plaene.push_back(r.Pflicht32("PlanID"));
        const qint32 hoechstePlanID = std::numeric_limits<qint32>::max() - static_cast<qint32>(plaene.size());
        for (qint32 planID : plaene) {
            if (planID <= 0 || planID >= hoechstePlanID) {
                ++erg.FehlendeVerweise;
                continue;
            }
            netz.VP_Add(QStringLiteral("X"), QStringLiteral("Y"), planID);
            // A plan that could not read its row has reported that itself.
            if (!netz.VP_ByID(planID)->Load(cnn, id))
                return false;
        }
    }
    return true;
}

} // namespace

qint32 clsNetzfall::NetzfallID(const DbVerbindung &cnn, qint32 lngProjektID)
{
    try {
        return FallDesPlans(cnn, lngProjektID);
    } catch (const std::exception &) {
        return 0;
    }
}

qint32 clsNetzfall::FallDesPlans(const DbVerbindung &cnn, qint32 lngProjektID)
{
    QString fehler;
    const auto rs = Recordset::Lies(
        cnn, QStringLiteral("SELECT VorAvevID FROM VorAvev WHERE ProjektID = ? ORDER BY VorAvevID ASC LIMIT 1"),
        {lngProjektID}, &fehler);
    if (!rs)
        Raise(errDatenbank, kModul, fehler);
    return rs->IsEOF() ? 0 : CLng(FeldZahl(rs->Feld(0), 0));
}

bool clsNetzfall::Speichern(clsNetz &oNetz, qint32 lngProjektID, qint32 *lngVorAvevID, qint32 lngZeilenVon)
{
    // The whole save is one unit: a retry starts it again in a new transaction, so that no failure
    // can leave a case half written.
    bool ohnePlan = false;
    const bool ok = FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Speichern"), false, [&]() -> bool {
        ohnePlan = false;
        DbTransaktion tx(m_cnn, true);
        // Refused by the connection's write check, which told the user why: nothing is written.
        if (tx.Abgewiesen())
            return false;
        if (!tx.Aktiv())
            Raise(errDatenbank, kModul,
                  m_cnn.IstOffen() ? m_cnn.db().lastError().text() : QStringLiteral("Keine offene Verbindung"));
        qint32 id = SchreibeFallzeile(m_cnn, oNetz, lngProjektID);
        if (id <= 0)
            return false;
        const QStringList &tabellen = NetzfallTabellen();
        for (qsizetype i = 0; i + 1 < tabellen.size(); ++i)
            Ausfuehren(m_cnn, QStringLiteral("DELETE FROM %1 WHERE VorAvevID = ?").arg(tabellen.at(i)), {id});
        // A row that could not be written (any answer but a successful retry) has been reported
        // with its element by the row writer: the save ends with False and rolls back, so the
        // stored case stays as it was. The same holds for the rows of the elements' own tables
        // and of the board plans.
        if (!SchreibeObjekte(m_cnn, oNetz, id) || !SchreibeVerknuepfungen(m_cnn, oNetz, id))
            return false;
        for (const auto &o : oNetz.colObjects)
            if (o && HatEigeneTabelle(o->ClassID()) && !o->Save(m_cnn, id))
                return false;
        for (short i = 1; i <= oNetz.VP_Anzahl(); ++i)
            if (clsVerteilerplan *p = oNetz.VP_ByIndex(i); p && !p->Save(m_cnn, id))
                return false;
        // The free bill-of-materials lines the plan takes along; lines of no plan are removed.
        ohnePlan = kxpgrid::SonstigesMitnehmen(m_cnn, lngZeilenVon, lngProjektID);
        if (!tx.Commit())
            Raise(errDatenbank, kModul, m_cnn.db().lastError().text());
        if (lngVorAvevID)
            *lngVorAvevID = id;
        return true;
    });
    if (ok && ohnePlan)
        kxpgrid::SonstigesOhnePlanEntfernt(m_cnn);
    return ok;
}

NetzfallLaden clsNetzfall::Laden(qint32 lngVorAvevID)
{
    NetzfallLaden erg;
    // The whole load is one unit on a fresh network: a retry starts again from the case row.
    const bool ok = FehlerProzedur(kxpgrid::ErrPtnr(), kModul, QStringLiteral("Laden"), false, [&]() -> bool {
        erg = NetzfallLaden{};
        auto netz = std::make_unique<clsNetz>();
        // One read transaction: the rows all come from the same state of the file, which may be
        // one the program may not write.
        DbLesetransaktion tx(m_cnn);
        if (!LiesFall(m_cnn, lngVorAvevID, *netz, erg))
            return false;
        erg.Netz = std::move(netz);
        return true;
    });
    if (!ok)
        erg.Netz.reset();
    return erg;
}

} // namespace kxp
