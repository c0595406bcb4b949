#include "modArchiv.h"
#include "Fehler.h"
#include "modNetzfallPruefung.h"
#include "modNetzfallTabellen.h"
#include <QFileInfo>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

using kxp::DbTransaktion;
using kxp::DbVerbindung;
using kxp::Recordset;

namespace kxparchiv {
namespace {

const QString kQuelle = QStringLiteral("KXPArchive4");

[[noreturn]] void DbFehler(const QString &text) { kxp::Raise(kxp::errDatenbank, kQuelle, text); }

Recordset Lies(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {})
{
    QString fehler;
    auto rs = Recordset::Lies(cnn, sql, werte, &fehler);
    if (!rs)
        DbFehler(fehler);
    return std::move(*rs);
}

// Runs a statement with bound values; the number of rows it changed, the last inserted id in `neueId`.
int Ausfuehren(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {}, qint64 *neueId = nullptr)
{
    if (!cnn.IstOffen())
        DbFehler(QStringLiteral("Keine offene Verbindung"));
    QSqlQuery q(cnn.db());
    if (!q.prepare(sql))
        DbFehler(q.lastError().text());
    for (int i = 0; i < werte.size(); ++i)
        q.bindValue(i, werte.at(i));
    if (!q.exec())
        DbFehler(q.lastError().text());
    if (neueId)
        *neueId = q.lastInsertId().toLongLong();
    return q.numRowsAffected();
}

// A transaction that the connection's write check refused (it told the user why) raises
// kSchreibenAbgewiesen, which the members below answer without a message of their own.
void Beginne(DbTransaktion &t)
{
    if (t.Abgewiesen())
        kxp::Raise(kSchreibenAbgewiesen, kQuelle, QStringLiteral("Der Schreibzugriff wurde abgewiesen."));
    if (!t.Aktiv())
        DbFehler(QStringLiteral("Die Transaktion konnte nicht begonnen werden."));
}

bool HatTabelle(const DbVerbindung &cnn, const QString &tabelle)
{
    for (const QString &name : cnn.db().tables())
        if (name.compare(tabelle, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void Abschliessen(DbTransaktion &t, const DbVerbindung &cnn)
{
    if (!t.Commit())
        DbFehler(cnn.db().lastError().text());
}

QVariant TextOderNull(const QString &s) { return s.isEmpty() ? QVariant() : QVariant(s); }

// Sets DatumBearbeitung of the cover sheet's first row; an empty cover sheet has nothing to stamp.
void DeckblattStempeln(const DbVerbindung &cnn, const QString &wert)
{
    Ausfuehren(cnn,
               QStringLiteral("UPDATE Deckblatt SET DatumBearbeitung = ? "
                              "WHERE rowid = (SELECT rowid FROM Deckblatt LIMIT 1)"),
               {wert});
}

bool VdeNeuAusFeld(const QVariant &v) { return kxp::FeldText(v) == QStringLiteral("1"); }

QString Datumstext(const QVariant &v)
{
    const QDateTime t = ZeitAusFeld(v);
    return t.isValid() ? t.date().toString(QStringLiteral("dd.MM.yyyy")) : QString();
}

QString Spalte(const char *name, int n) { return QString::fromLatin1(name) + QString::number(n); }

// Inserts rows into one target table with the source's column names: each must exist in the
// target; the SQL names the target's own spelling of the column, quoted.
class Einfueger {
public:
    Einfueger(const DbVerbindung &ziel, const QString &tabelle, const QStringList &quellSpalten)
        : m_q(ziel.db())
    {
        const QSqlRecord zielSatz = ziel.db().record(tabelle);
        if (zielSatz.isEmpty())
            DbFehler(QStringLiteral("Die Tabelle '%1' fehlt in der Zieldatenbank.").arg(tabelle));
        QSqlDriver *drv = ziel.db().driver();
        QStringList namen, platz;
        for (const QString &s : quellSpalten) {
            const int i = zielSatz.indexOf(s);
            if (i < 0)
                DbFehler(QStringLiteral("Die Spalte '%1' fehlt in der Tabelle '%2' der Zieldatenbank.").arg(s, tabelle));
            namen << drv->escapeIdentifier(zielSatz.fieldName(i), QSqlDriver::FieldName);
            platz << QStringLiteral("?");
        }
        const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                .arg(drv->escapeIdentifier(tabelle, QSqlDriver::TableName), namen.join(QLatin1Char(',')),
                                     platz.join(QLatin1Char(',')));
        if (!m_q.prepare(sql))
            DbFehler(m_q.lastError().text());
    }
    qint64 Schreibe(const QVariantList &werte)
    {
        for (int i = 0; i < werte.size(); ++i)
            m_q.bindValue(i, werte.at(i));
        if (!m_q.exec())
            DbFehler(m_q.lastError().text());
        return m_q.lastInsertId().toLongLong();
    }

private:
    QSqlQuery m_q;
};

// Copies every row of `tabelle` whose column `idSpalte` holds `alt`, with that column replaced by
// `neu`; `ordnung`, when given, is the order in which the rows are written.
void TabelleKopieren(const DbVerbindung &ziel, const DbVerbindung &quelle, const QString &tabelle, const QVariant &alt,
                     qint64 neu, const QString &idSpalte = QStringLiteral("VorAvevID"), const QString &ordnung = {})
{
    const QString name = quelle.db().driver()->escapeIdentifier(tabelle, QSqlDriver::TableName);
    const Recordset rs =
        Lies(quelle,
             QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(name, idSpalte) +
                 (ordnung.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordnung),
             {alt});
    const QStringList spalten = rs.FeldNamen();
    int idIndex = -1;
    for (int i = 0; i < spalten.size() && idIndex < 0; ++i)
        if (spalten.at(i).compare(idSpalte, Qt::CaseInsensitive) == 0)
            idIndex = i;
    Einfueger ein(ziel, tabelle, spalten);
    for (int z = 0; z < rs.RecordCount(); ++z) {
        const QSqlRecord &satz = rs.Zeile(z);
        QVariantList werte;
        werte.reserve(satz.count());
        for (int i = 0; i < satz.count(); ++i)
            werte << (i == idIndex ? QVariant(neu) : satz.value(i));
        ein.Schreibe(werte);
    }
}

} // namespace

const QVector<ModulSchluessel> &ModulSchluesselListe()
{
    static const QVector<ModulSchluessel> l = {
        {QStringLiteral("SCHUTZ"), QStringLiteral("Schutz"), QStringLiteral("Schutz"), QStringLiteral("SchutzID")},
        {QStringLiteral("STRBEL"), QStringLiteral("Strombelastbarkeit"), QStringLiteral("StrBel"),
         QStringLiteral("StrBelID")},
        {QStringLiteral("ZAEHLER"), QStringLiteral("Energiemessung"), QStringLiteral("Zaehler"),
         QStringLiteral("ZaehlerID")},
        {QStringLiteral("KBS"), QStringLiteral("Köpergefährdende Berührungsspannungen"), QStringLiteral("BerSpg"),
         QStringLiteral("BerSpgID")},
        {QStringLiteral("VORAVEV"), QStringLiteral("Spannungsfall"), QStringLiteral("VorAvev"),
         QStringLiteral("VorAvevID")},
    };
    return l;
}

const ModulSchluessel *SucheModul(const QString &modulID)
{
    for (const ModulSchluessel &m : ModulSchluesselListe())
        if (m.ModulID == modulID)
            return &m;
    return nullptr;
}

QString JetztText() { return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")); }
QString HeuteText() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

QDateTime ZeitAusFeld(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    if (wert.typeId() == QMetaType::QDateTime)
        return wert.toDateTime();
    if (wert.typeId() == QMetaType::QDate)
        return wert.toDate().startOfDay();
    const QString s = wert.toString().trimmed();
    QDateTime t = QDateTime::fromString(s, Qt::ISODate);
    if (!t.isValid()) {
        const QDate d = QDate::fromString(s, Qt::ISODate);
        if (d.isValid())
            t = d.startOfDay();
    }
    return t;
}

std::optional<PlanDaten> PlanLesen(const DbVerbindung &cnn, qint32 projektID)
{
    const Recordset rs = Lies(cnn, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"), {projektID});
    if (rs.IsEOF())
        return std::nullopt;
    auto t = [&rs](const QString &name) { return kxp::FeldText(rs.Feld(name)); };
    PlanDaten d;
    d.Bezeichnung = t(QStringLiteral("Bezeichnung"));
    d.Kommentar = t(QStringLiteral("Kommentar"));
    d.Anwender = t(QStringLiteral("Anwender"));
    d.Geprueft = t(QStringLiteral("Geprueft"));
    d.Norm = t(QStringLiteral("Norm"));
    d.Ursprung = t(QStringLiteral("Ursprung"));
    d.Ersatz = t(QStringLiteral("Ersatz"));
    for (int n = 0; n < 3; ++n) {
        d.Zustand[n] = t(Spalte("Zustand_", n));
        d.Aenderung[n] = t(Spalte("Aenderung_", n));
        d.Datum[n] = t(Spalte("Datum_", n));
        d.Name[n] = t(Spalte("Name_", n));
    }
    d.Gewerbebau = kxp::FeldBool(rs.Feld(QStringLiteral("Gewerbebau")));
    d.VDE_neu = VdeNeuAusFeld(rs.Feld(QStringLiteral("VDE_neu")));
    return d;
}

qint32 PlanSchreiben(const DbVerbindung &cnn, const QString &modulID, qint32 projektID, const PlanDaten &d)
{
    DbTransaktion t(cnn);
    Beginne(t);
    const QString jetzt = JetztText();
    qint64 id = projektID;
    if (id < 0)
        Ausfuehren(cnn, QStringLiteral("INSERT INTO Projekt (ModulID, Erstellt) VALUES (?, ?)"), {modulID, jetzt}, &id);
    QVariantList werte = {modulID,
                          TextOderNull(d.Bezeichnung),
                          TextOderNull(d.Kommentar),
                          TextOderNull(d.Anwender),
                          jetzt,
                          d.Gewerbebau ? 1 : 0,
                          d.Geprueft.isNull() ? QString(QLatin1String("")) : d.Geprueft,
                          TextOderNull(d.Norm),
                          TextOderNull(d.Ursprung),
                          TextOderNull(d.Ersatz)};
    QString spalten;
    for (const auto *feld : {&d.Zustand, &d.Aenderung, &d.Datum, &d.Name})
        for (const QString &s : *feld)
            werte << TextOderNull(s);
    for (const char *name : {"Zustand_", "Aenderung_", "Datum_", "Name_"})
        for (int n = 0; n < 3; ++n)
            spalten += QStringLiteral(", %1 = ?").arg(Spalte(name, n));
    werte << (d.VDE_neu ? 1 : 0) << id;
    const int n = Ausfuehren(cnn,
                             QStringLiteral("UPDATE Projekt SET ModulID = ?, Bezeichnung = ?, Kommentar = ?, "
                                            "Anwender = ?, ZuletztGespeichert = ?, Gewerbebau = ?, Geprueft = ?, "
                                            "Norm = ?, Ursprung = ?, Ersatz = ?") +
                                 spalten + QStringLiteral(", VDE_neu = ? WHERE ProjektID = ?"),
                             werte);
    if (n != 1)
        DbFehler(QStringLiteral("Der Anlagenplan %1 ist nicht mehr vorhanden.").arg(id));
    DeckblattStempeln(cnn, HeuteText());
    Abschliessen(t, cnn);
    return static_cast<qint32>(id);
}

bool SchnellSpeichern(const DbVerbindung &cnn, qint32 projektID, bool gewerbebau, QString &bezeichnung, bool &vdeNeu)
{
    const Recordset rs = Lies(cnn, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"), {projektID});
    if (rs.IsEOF())
        return false;
    DbTransaktion t(cnn);
    Beginne(t);
    const QString jetzt = JetztText();
    if (Ausfuehren(cnn, QStringLiteral("UPDATE Projekt SET ZuletztGespeichert = ?, Gewerbebau = ? WHERE ProjektID = ?"),
                   {jetzt, gewerbebau ? 1 : 0, projektID}) != 1)
        DbFehler(QStringLiteral("Der Anlagenplan %1 ist nicht mehr vorhanden.").arg(projektID));
    DeckblattStempeln(cnn, jetzt);
    Abschliessen(t, cnn);
    bezeichnung = kxp::FeldText(rs.Feld(QStringLiteral("Bezeichnung")));
    vdeNeu = VdeNeuAusFeld(rs.Feld(QStringLiteral("VDE_neu")));
    return true;
}

std::optional<std::pair<QString, QString>> DeckblattDaten(const DbVerbindung &cnn)
{
    const Recordset rs = Lies(cnn, QStringLiteral("SELECT DatumErstellung, DatumBearbeitung FROM Deckblatt LIMIT 1"));
    if (rs.IsEOF())
        return std::nullopt;
    return std::make_pair(Datumstext(rs.Feld(0)), Datumstext(rs.Feld(1)));
}

qint32 ModulRecordId(const DbVerbindung &cnn, const QString &modulID, qint32 projektID)
{
    const ModulSchluessel *m = SucheModul(modulID);
    if (!m)
        return -1;
    const Recordset rs =
        Lies(cnn, QStringLiteral("SELECT %1 FROM %2 WHERE ProjektID = ? ORDER BY %1 LIMIT 1").arg(m->IdSpalte, m->Tabelle),
             {projektID});
    return rs.IsEOF() ? -1 : rs.Feld(0).toInt();
}

QVector<PlanZeile> PlanListe(const DbVerbindung &cnn, const QString &modulID, bool neuesteZuerst)
{
    QString sql = QStringLiteral("SELECT ProjektID, ModulID, Bezeichnung, Anwender, Kommentar, Erstellt, "
                                 "ZuletztGespeichert, Gewerbebau, VDE_neu FROM Projekt WHERE ModulID = ?");
    if (neuesteZuerst)
        sql += QStringLiteral(" ORDER BY ZuletztGespeichert DESC");
    const Recordset rs = Lies(cnn, sql, {modulID});
    QVector<PlanZeile> liste;
    liste.reserve(rs.RecordCount());
    for (int z = 0; z < rs.RecordCount(); ++z) {
        const QSqlRecord &s = rs.Zeile(z);
        PlanZeile p;
        p.ProjektID = s.value(0).toInt();
        p.ModulID = kxp::FeldText(s.value(1));
        p.Bezeichnung = kxp::FeldText(s.value(2));
        p.Anwender = kxp::FeldText(s.value(3));
        p.Kommentar = kxp::FeldText(s.value(4));
        p.Erstellt = ZeitAusFeld(s.value(5));
        p.ZuletztGespeichert = ZeitAusFeld(s.value(6));
        p.Gewerbebau = kxp::FeldBool(s.value(7));
        p.VDE_neu = kxp::FeldZahl(s.value(8), 0) != 0 ? 1 : 0;
        liste.push_back(p);
    }
    return liste;
}

QVector<std::pair<QString, QString>> ModulListe(const DbVerbindung &cnn)
{
    const Recordset rs = Lies(cnn, QStringLiteral("SELECT ModulID, Bezeichnung FROM Modul"));
    QVector<std::pair<QString, QString>> l;
    for (int z = 0; z < rs.RecordCount(); ++z)
        l.push_back({kxp::FeldText(rs.Zeile(z).value(0)), kxp::FeldText(rs.Zeile(z).value(1))});
    return l;
}

void ModulEintragPruefen(const DbVerbindung &cnn)
{
    // Every write of the archive runs in a transaction, whose begin asks the connection's write check.
    DbTransaktion t(cnn);
    Beginne(t);
    for (const ModulSchluessel &m : ModulSchluesselListe()) {
        if (Lies(cnn, QStringLiteral("SELECT ModulID FROM Modul WHERE ModulID = ?"), {m.ModulID}).IsEOF())
            Ausfuehren(cnn, QStringLiteral("INSERT INTO Modul (ModulID, Bezeichnung, Aktiv) VALUES (?, ?, 1)"),
                       {m.ModulID, m.Bezeichnung});
    }
    Abschliessen(t, cnn);
}

bool PlanLoeschen(const DbVerbindung &cnn, const QString &modulID, qint32 projektID, QString *fehler)
{
    try {
        DbTransaktion t(cnn);
        Beginne(t);
        const ModulSchluessel *m = SucheModul(modulID);
        if (m && m->ModulID == kModulVorAvev()) {
            QSet<QString> vorhanden;
            for (const QString &name : cnn.db().tables())
                vorhanden.insert(name.toLower());
            // Tables that files from before the fuse tables were merged still hold.
            static const QStringList alt = {QStringLiteral("FI"), QStringLiteral("HAK"), QStringLiteral("SicherungLS"),
                                            QStringLiteral("SicherungNH")};
            QStringList tabellen = kxp::NetzfallTabellen();
            tabellen.removeAll(QStringLiteral("VorAvev"));
            for (const QString &a : alt)
                if (vorhanden.contains(a.toLower()))
                    tabellen << a;
            for (const QString &tab : tabellen)
                Ausfuehren(cnn,
                           QStringLiteral("DELETE FROM %1 WHERE VorAvevID IN "
                                          "(SELECT VorAvevID FROM VorAvev WHERE ProjektID = ?)")
                               .arg(tab),
                           {projektID});
            Ausfuehren(cnn, QStringLiteral("DELETE FROM VorAvev WHERE ProjektID = ?"), {projektID});
            if (vorhanden.contains(QStringLiteral("stueckliste")))
                Ausfuehren(cnn, QStringLiteral("DELETE FROM STUECKLISTE WHERE ProjektID = ?"), {projektID});
        } else if (m && m->ModulID != QStringLiteral("STRBEL")) {
            Ausfuehren(cnn, QStringLiteral("DELETE FROM %1 WHERE ProjektID = ?").arg(m->Tabelle), {projektID});
        }
        Ausfuehren(cnn, QStringLiteral("DELETE FROM Projekt WHERE ProjektID = ?"), {projektID});
        Abschliessen(t, cnn);
        return true;
    } catch (const kxp::KxpFehler &e) {
        if (fehler)
            *fehler = e.number() == kSchreibenAbgewiesen ? QString() : e.info().Description;
        return false;
    }
}

ImportErgebnis PlanImportieren(const DbVerbindung &ziel, const DbVerbindung &quelle, qint32 quellProjektID,
                               const QString &modulID)
{
    ImportErgebnis erg;
    QString tabelle;
    try {
        DbTransaktion t(ziel);
        Beginne(t);
        // The plan record: these columns are copied, the revision rows are not.
        static const QStringList planSpalten = {
            QStringLiteral("ModulID"),  QStringLiteral("Bezeichnung"),        QStringLiteral("Anwender"),
            QStringLiteral("Kommentar"), QStringLiteral("Erstellt"),         QStringLiteral("ZuletztGespeichert"),
            QStringLiteral("Gewerbebau"), QStringLiteral("Geprueft"),        QStringLiteral("Norm"),
            QStringLiteral("Ursprung"),  QStringLiteral("Ersatz"),            QStringLiteral("VDE_neu")};
        const Recordset plan =
            Lies(quelle, QStringLiteral("SELECT * FROM Projekt WHERE ProjektID = ?"), {quellProjektID});
        if (plan.IsEOF())
            DbFehler(QStringLiteral("Der Anlagenplan %1 ist in der Quelldatenbank nicht vorhanden.").arg(quellProjektID));
        QVariantList werte;
        for (const QString &s : planSpalten) {
            if (s == QStringLiteral("ModulID"))
                werte << modulID;
            else if (s == QStringLiteral("Gewerbebau"))
                werte << (kxp::FeldBool(plan.Feld(s)) ? 1 : 0);
            else
                werte << plan.Feld(s);
        }
        const qint64 neuePlanID = Einfueger(ziel, QStringLiteral("Projekt"), planSpalten).Schreibe(werte);

        // The network case: the lowest VorAvevID of the plan.
        const Recordset fall = Lies(
            quelle, QStringLiteral("SELECT * FROM VorAvev WHERE ProjektID = ? ORDER BY VorAvevID LIMIT 1"), {quellProjektID});
        if (fall.IsEOF())
            DbFehler(QStringLiteral("Der Anlagenplan %1 hat keinen Netzfall.").arg(quellProjektID));
        static const QStringList fallSpalten = {
            QStringLiteral("RootObjectID"), QStringLiteral("Un"),          QStringLiteral("Ub"),
            QStringLiteral("U_zul"),        QStringLiteral("Netz_System"), QStringLiteral("Einspeisung_Typ"),
            QStringLiteral("TT_RA"),        QStringLiteral("Netz_SkQ"),    QStringLiteral("Netz_IkQ"),
            QStringLiteral("Trafo_Ur"),     QStringLiteral("Trafo_Sr"),    QStringLiteral("Trafo_uk"),
            QStringLiteral("Trafo_Pk"),     QStringLiteral("Netz_RX"),     QStringLiteral("Trafo_Anzahl")};
        QStringList spalten = {QStringLiteral("ProjektID")};
        QVariantList fallWerte = {neuePlanID};
        for (const QString &s : fallSpalten) {
            if (fall.FeldNamen().contains(s, Qt::CaseInsensitive)) {
                spalten << s;
                fallWerte << fall.Feld(s);
            }
        }
        const QVariant alterFall = fall.Feld(QStringLiteral("VorAvevID"));
        const qint64 neuerFall = Einfueger(ziel, QStringLiteral("VorAvev"), spalten).Schreibe(fallWerte);

        for (const QString &tab : kxp::NetzfallTabellen()) {
            if (tab == QStringLiteral("VorAvev"))
                continue;
            tabelle = tab;
            TabelleKopieren(ziel, quelle, tab, alterFall, neuerFall);
        }
        // The plan's free bill-of-materials lines, in the order its list shows them.
        if (HatTabelle(quelle, QStringLiteral("STUECKLISTE"))) {
            tabelle = QStringLiteral("STUECKLISTE");
            TabelleKopieren(ziel, quelle, tabelle, quellProjektID, neuePlanID, QStringLiteral("ProjektID"),
                            QStringLiteral("PositionNr, rowid"));
        }
        tabelle.clear();
        // The case as the target now holds it, with the target's column types, before it is
        // committed: a case the program could not open again (an element of an unknown class, a
        // number that is none or overflows) is refused with the reason and rolled back.
        kxp::PruefeNetzfallOderWirf(ziel, static_cast<qint32>(neuerFall), QStringLiteral("modArchiv"));
        Abschliessen(t, ziel);
        erg.NeueProjektID = static_cast<qint32>(neuePlanID);
    } catch (const kxp::KxpFehler &e) {
        erg.Abgewiesen = e.number() == kSchreibenAbgewiesen;
        erg.Tabelle = tabelle;
        erg.Nummer = e.number();
        erg.Fehler = e.info().Description;
    }
    return erg;
}

bool GleicheDatenbank(const DbVerbindung &a, const DbVerbindung &b)
{
    const QString pa = QFileInfo(a.Datei()).canonicalFilePath();
    const QString pb = QFileInfo(b.Datei()).canonicalFilePath();
    if (pa.isEmpty() || pb.isEmpty())
        return !a.Datei().isEmpty() && a.Datei() == b.Datei();
    return pa == pb;
}

} // namespace kxparchiv
