#include "modDB.h"
#include "modDBLesen.h"
#include "Meldung.h"
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>

namespace kxp {

namespace {
// Every opening gets a connection name of its own that is never used again while the program
// runs: what is kept by that name (the bill of materials' mark of lines of no plan) ends with it.
std::atomic<int> g_verbindungsZaehler{0};

// Error numbers shown when a file cannot be opened (the provider's "file not found" and
// "cannot open" numbers).
constexpr qint32 kDateiFehlt = -2147467259;

// Prepared statements kept per connection and statement text, so that a statement run once per
// element (each element reads and writes its own row) is parsed once. A statement is reset after
// every use (no lock stays), dropped when it fails, and all of a connection's statements are
// dropped before the connection closes and after a statement that changes the schema.
class Anweisungen {
public:
    // The prepared statement; nullptr when it cannot be prepared (`fehler` set).
    QSqlQuery *Hole(const QSqlDatabase &db, const QString &name, const QString &sql, QString *fehler)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        auto &liste = m_liste[name];
        auto it = liste.find(sql);
        if (it != liste.end())
            return it->second.get();
        if (liste.size() >= kHoechstens)
            liste.clear();
        auto q = std::make_unique<QSqlQuery>(db);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            if (fehler)
                *fehler = q->lastError().text();
            return nullptr;
        }
        return liste.emplace(sql, std::move(q)).first->second.get();
    }
    void Verwirf(const QString &name, const QString &sql)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        auto it = m_liste.find(name);
        if (it != m_liste.end())
            it->second.erase(sql);
    }
    void VerwirfAlle(const QString &name)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_liste.erase(name);
    }

private:
    static constexpr size_t kHoechstens = 64;
    std::mutex m_mutex;
    std::map<QString, std::map<QString, std::unique_ptr<QSqlQuery>>> m_liste;
};

Anweisungen &Vorbereitet()
{
    static Anweisungen a;
    return a;
}

// The transactions open now, by connection name: True for one the write check allowed, False for
// one it refused.
class Transaktionen {
public:
    void Melde(const QString &name, bool erlaubt)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_offen[name] = erlaubt;
    }
    void Ende(const QString &name)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        m_offen.erase(name);
    }
    std::optional<bool> Zustand(const QString &name)
    {
        std::lock_guard<std::mutex> sperre(m_mutex);
        const auto it = m_offen.find(name);
        return it == m_offen.end() ? std::nullopt : std::optional<bool>(it->second);
    }

private:
    std::mutex m_mutex;
    std::map<QString, bool> m_offen;
};

Transaktionen &OffeneTransaktionen()
{
    static Transaktionen t;
    return t;
}

QString abgewiesenText(const QString &datei)
{
    return QStringLiteral("In die Datei '%1' darf nicht geschrieben werden.").arg(datei);
}

// A statement that changes the schema (a table, column, index, view or trigger made, altered or
// removed). A kept statement prepared before it may see other columns afterwards than the driver
// read when it first ran, which the driver does not survive.
bool AendertSchema(const QString &sql)
{
    static const QRegularExpression muster(QStringLiteral("^\\s*(ALTER|CREATE|DROP)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    return muster.match(sql).hasMatch();
}

// Runs the kept statement for `sql` with the values; `lesen` gets the executed query. False with
// `fehler` set when it failed (the statement is then dropped). A kept statement keeps the values
// of its last run: one run with fewer values than before would take the missing ones from that
// run, so a list of another length than the statement's placeholders is refused before it runs.
template <class F>
bool FuehreVorbereitetAus(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte, QString *fehler,
                          F &&lesen)
{
    const QSqlDatabase db = cnn.db();
    const QString name = db.connectionName();
    QSqlQuery *q = Vorbereitet().Hole(db, name, sql, fehler);
    if (!q)
        return false;
    for (int i = 0; i < werte.size(); ++i)
        q->bindValue(i, werte.at(i));
    // The driver checks a list longer than the placeholders itself; values left from an earlier
    // run make the bound list longer than the one given.
    bool ok = q->boundValues().size() == werte.size();
    if (!ok) {
        if (fehler)
            *fehler = QStringLiteral("Parameter count mismatch: %1 Werte für eine Anweisung mit %2 Platzhaltern")
                          .arg(werte.size())
                          .arg(q->boundValues().size());
    } else {
        ok = q->exec();
        if (ok)
            lesen(*q);
        else if (fehler)
            *fehler = q->lastError().text();
    }
    q->finish();
    if (AendertSchema(sql))
        Vorbereitet().VerwirfAlle(name);
    else if (!ok)
        Vorbereitet().Verwirf(name, sql);
    return ok;
}
} // namespace

DbVerbindung::~DbVerbindung() { Schliessen(); }

DbVerbindung::DbVerbindung(DbVerbindung &&o) noexcept
    : m_name(std::move(o.m_name)), m_datei(std::move(o.m_datei)), m_nurLesen(o.m_nurLesen)
{
    o.m_name.clear();
}

DbVerbindung &DbVerbindung::operator=(DbVerbindung &&o) noexcept
{
    if (this != &o) {
        Schliessen();
        m_name = std::move(o.m_name);
        m_datei = std::move(o.m_datei);
        m_nurLesen = o.m_nurLesen;
        o.m_name.clear();
    }
    return *this;
}

bool DbVerbindung::SchreibenErlaubt() const
{
    return !m_schreibpruefung || !IstOffen() || m_schreibpruefung(m_datei);
}

bool DbVerbindung::IstOffen() const
{
    return !m_name.isEmpty() && QSqlDatabase::database(m_name, false).isOpen();
}

QSqlDatabase DbVerbindung::db() const
{
    return m_name.isEmpty() ? QSqlDatabase() : QSqlDatabase::database(m_name, false);
}

void DbVerbindung::Schliessen()
{
    if (m_name.isEmpty())
        return;
    Vorbereitet().VerwirfAlle(m_name);
    {
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen())
            d.close();
    }
    QSqlDatabase::removeDatabase(m_name);
    m_name.clear();
    m_datei.clear();
}

QString pfadZuLangText(const QString &datei)
{
    return QStringLiteral("Der Pfad der Datei ist zu lang (mehr als %1 Bytes):\r\n%2").arg(kMaxDbPfadBytes).arg(datei);
}

bool OeffneDatei(const QString &datei, DbVerbindung &cnn, bool nurLesen, QString *fehler)
{
    cnn.Schliessen();
    if (DbPfadZuLang(datei)) {
        if (fehler)
            *fehler = pfadZuLangText(datei);
        return false;
    }
    const QFileInfo fi(datei);
    if (datei.isEmpty() || !fi.exists() || !fi.isFile()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(datei);
        return false;
    }
    if (!nurLesen && !fi.isWritable()) {
        if (fehler)
            *fehler = QStringLiteral("Die Datei '%1' kann nicht zum Schreiben geöffnet werden.").arg(datei);
        return false;
    }
    const QString name = QStringLiteral("kxp_db_%1").arg(++g_verbindungsZaehler);
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        d.setDatabaseName(datei);
        d.setConnectOptions(nurLesen ? QStringLiteral("QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000")
                                     : QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000"));
        if (!d.open()) {
            if (fehler)
                *fehler = d.lastError().text();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
        // A file that is not a database opens fine; the first read tells.
        QSqlQuery q(d);
        if (!q.exec(QStringLiteral("SELECT count(*) FROM sqlite_master"))) {
            if (fehler)
                *fehler = q.lastError().text();
            q = QSqlQuery();
            d.close();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return false;
        }
    }
    cnn.m_name = name;
    cnn.m_datei = datei;
    cnn.m_nurLesen = nurLesen;
    return true;
}

bool DbPfadZuLang(const QString &datei)
{
    return QFileInfo(datei).absoluteFilePath().toUtf8().size() > kMaxDbPfadBytes;
}

bool PruefeDbPfad(const QString &datei)
{
    if (!DbPfadZuLang(datei))
        return true;
    MsgBox(QString::number(kDateiFehlt) + QStringLiteral("\r\n") + pfadZuLangText(datei), MsgKnoepfe::OK,
           MsgSymbol::Keins, QStringLiteral("KXPGrid4"));
    return false;
}

bool OeffneJetDatenbank(const QString &datei, DbVerbindung &cnn, const QString & /*workgroupDatei*/,
                        const QString & /*benutzer*/, const QString & /*passwort*/, bool nurLesen)
{
    QString fehler;
    for (int versuch = 0; versuch < 2; ++versuch) {
        if (OeffneDatei(datei, cnn, nurLesen, &fehler))
            return true;
    }
    MsgBox(QString::number(kDateiFehlt) + QStringLiteral("\r\n") + fehler, MsgKnoepfe::OK, MsgSymbol::Keins,
           QStringLiteral("KXPGrid4"));
    cnn.Schliessen();
    return false;
}

QVariant Recordset::Feld(const QString &name) const
{
    if (m_pos < 0 || m_pos >= RecordCount())
        return {};
    // The names read once with the rows: asking the record for each name costs a copy per field.
    for (int i = 0; i < m_felder.size(); ++i)
        if (m_felder.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return m_zeilen.at(m_pos).value(i);
    return {};
}

QVariant Recordset::Feld(int index) const
{
    if (m_pos < 0 || m_pos >= RecordCount())
        return {};
    return m_zeilen.at(m_pos).value(index);
}

std::optional<Recordset> Recordset::Lies(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte,
                                         QString *fehler)
{
    if (!cnn.IstOffen()) {
        if (fehler)
            *fehler = QStringLiteral("Keine offene Verbindung");
        return std::nullopt;
    }
    Recordset rs;
    if (!FuehreVorbereitetAus(cnn, sql, werte, fehler, [&](QSqlQuery &q) {
            const QSqlRecord kopf = q.record();
            for (int i = 0; i < kopf.count(); ++i)
                rs.m_felder << kopf.fieldName(i);
            while (q.next())
                rs.m_zeilen.push_back(q.record());
        }))
        return std::nullopt;
    return rs;
}

QString RecordsetSql(const QString &tabelle, const QString &felder, const QString &bedingung, const QString &ordnung)
{
    QString sql = QStringLiteral("SELECT ") + felder + QStringLiteral(" From ") + tabelle + QStringLiteral(" ");
    if (!bedingung.isEmpty())
        sql += QStringLiteral("Where ") + bedingung + QStringLiteral(" ");
    if (!ordnung.isEmpty())
        sql += QStringLiteral("Order By ") + ordnung + QStringLiteral(" ");
    return sql;
}

std::optional<Recordset> OeffneRecordset(const DbVerbindung &cnn, const QString &tabelle, const QString &felder,
                                         const Bedingung &bedingung, const QString &ordnung, bool /*nurLesen*/)
{
    return Recordset::Lies(cnn, RecordsetSql(tabelle, felder, bedingung.Text, ordnung), bedingung.Werte);
}

std::optional<Recordset> FuehreCommandAus(const DbBefehl &befehl)
{
    if (!befehl.Verbindung)
        return std::nullopt;
    return Recordset::Lies(*befehl.Verbindung, befehl.Text, befehl.Parameter);
}

bool SqlAusfuehren(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte, QString *fehler,
                   QVariant *neueId)
{
    if (!cnn.IstOffen()) {
        if (fehler)
            *fehler = QStringLiteral("Keine offene Verbindung");
        return false;
    }
    // A transaction's begin asked the write check for all its statements.
    const std::optional<bool> transaktion = OffeneTransaktionen().Zustand(cnn.db().connectionName());
    if (transaktion ? !*transaktion : !cnn.SchreibenErlaubt()) {
        if (fehler)
            *fehler = abgewiesenText(cnn.Datei());
        return false;
    }
    return FuehreVorbereitetAus(cnn, sql, werte, fehler, [neueId](QSqlQuery &q) {
        if (neueId)
            *neueId = q.lastInsertId();
    });
}

DbTransaktion::DbTransaktion(const DbVerbindung &cnn, bool sofortSperren) : m_db(cnn.db())
{
    if (!m_db.isOpen())
        return;
    m_name = m_db.connectionName();
    // One already open on the connection keeps its own state; this one cannot begin.
    if (OffeneTransaktionen().Zustand(m_name))
        return;
    if (!cnn.SchreibenErlaubt()) {
        m_abgewiesen = true;
        OffeneTransaktionen().Melde(m_name, false);
        m_angemeldet = true;
        return;
    }
    if (sofortSperren) {
        // The driver's commit and rollback run plain COMMIT and ROLLBACK, which end this one too.
        QSqlQuery q(m_db);
        m_aktiv = q.exec(QStringLiteral("BEGIN IMMEDIATE"));
    } else {
        m_aktiv = m_db.transaction();
    }
    if (m_aktiv) {
        OffeneTransaktionen().Melde(m_name, true);
        m_angemeldet = true;
    }
}

DbLesetransaktion::DbLesetransaktion(const DbVerbindung &cnn) : m_db(cnn.db())
{
    if (!m_db.isOpen())
        return;
    m_name = m_db.connectionName();
    if (OffeneTransaktionen().Zustand(m_name))
        return;
    m_aktiv = m_db.transaction();
    // It ends rolled back: a statement run inside it would be lost after being answered as done,
    // so every write on the connection is refused while it lasts.
    if (m_aktiv)
        OffeneTransaktionen().Melde(m_name, false);
}

DbLesetransaktion::~DbLesetransaktion()
{
    if (m_aktiv) {
        m_db.rollback();
        OffeneTransaktionen().Ende(m_name);
    }
}

DbTransaktion::~DbTransaktion()
{
    Rollback();
    Abmelden();
}

void DbTransaktion::Abmelden()
{
    if (m_angemeldet) {
        OffeneTransaktionen().Ende(m_name);
        m_angemeldet = false;
    }
}

bool DbTransaktion::Commit()
{
    if (!m_aktiv)
        return false;
    if (m_db.commit()) {
        m_aktiv = false;
        Abmelden();
        return true;
    }
    // A commit that failed (the file busy or full) leaves the transaction open: end it unwritten.
    Rollback();
    return false;
}

void DbTransaktion::Rollback()
{
    if (m_aktiv) {
        m_db.rollback();
        m_aktiv = false;
        Abmelden();
    }
}

QString FeldText(const QVariant &wert)
{
    if (wert.isNull() || !wert.isValid())
        return {};
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QLocale().toString(wert.toDouble(), 'g', 15);
    default:
        return wert.toString();
    }
}

double FeldZahl(const QVariant &wert, double standard)
{
    if (wert.isNull() || !wert.isValid())
        return standard;
    switch (wert.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::Short: {
        const double d = wert.toDouble();
        return std::isfinite(d) ? d : standard;
    }
    case QMetaType::Bool:
        return wert.toBool() ? -1.0 : 0.0;
    default:
        break;
    }
    const QString t = wert.toString().trimmed();
    bool ok = false;
    // "nan", "inf" and "infinity" read as numbers in the C locale; they are no values of a field.
    double d = QLocale().toDouble(t, &ok);
    if (!ok)
        d = QLocale::c().toDouble(t, &ok);
    return ok && std::isfinite(d) ? d : standard;
}

bool FeldBool(const QVariant &wert, bool standard)
{
    if (wert.isNull() || !wert.isValid())
        return standard;
    const QString t = wert.toString().trimmed().toLower();
    if (t == QLatin1String("true") || t == QLatin1String("wahr"))
        return true;
    if (t == QLatin1String("false") || t == QLatin1String("falsch") || t.isEmpty())
        return t.isEmpty() ? standard : false;
    return FeldZahl(wert, 0.0) != 0.0;
}

} // namespace kxp
