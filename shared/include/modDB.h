#pragma once
// Database access: the one way the program opens a database file, reads record sets and runs
// commands. Files are SQLite. Every value that comes from outside is bound, never pasted into SQL;
// table names, field lists and orders are the program's own constants.
#include "kxpshared_export.h"
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVector>
#include <functional>
#include <optional>

namespace kxp {

// An open (or empty) database connection; closes itself when destroyed. Move-only.
class KXPSHARED_EXPORT DbVerbindung {
public:
    DbVerbindung() = default;
    ~DbVerbindung();
    DbVerbindung(DbVerbindung &&o) noexcept;
    DbVerbindung &operator=(DbVerbindung &&o) noexcept;
    DbVerbindung(const DbVerbindung &) = delete;
    DbVerbindung &operator=(const DbVerbindung &) = delete;

    bool IstOffen() const;
    QSqlDatabase db() const;
    const QString &Datei() const { return m_datei; }
    bool NurLesen() const { return m_nurLesen; }
    // The name of the connection's current opening, "" while it is closed. Every opening gets a
    // name of its own that no later opening gets again (the same file opened again included), so
    // equal names mean the very same opening.
    QString Oeffnung() const { return IstOffen() ? m_name : QString(); }
    void Schliessen();

    // The check every write through this connection passes first: a transaction (DbTransaktion)
    // and a statement run outside one (SqlAusfuehren) ask it before they write. It gets the
    // connection's file and answers whether the program may write into it; a check that refuses
    // tells the user why. The check belongs to this object: it stays through closing and opening,
    // and a move takes the open database, not the check. Without one every write may go ahead.
    using Schreibpruefung = std::function<bool(const QString &datei)>;
    void SetzeSchreibpruefung(Schreibpruefung pruefung) { m_schreibpruefung = std::move(pruefung); }
    // Asks the check now (True without one or while the connection is closed). For a window that
    // asks before it takes a command whose input would be lost when the write is refused.
    bool SchreibenErlaubt() const;

private:
    friend bool OeffneDatei(const QString &, DbVerbindung &, bool, QString *);
    QString m_name;
    QString m_datei;
    bool m_nurLesen = true;
    Schreibpruefung m_schreibpruefung;
};

// SQLite takes file paths of at most this many bytes (absolute, UTF-8).
constexpr int kMaxDbPfadBytes = 512;
KXPSHARED_EXPORT bool DbPfadZuLang(const QString &datei);
// True when SQLite can take the path; otherwise the message box OeffneJetDatenbank shows for it
// (number, line break, "Der Pfad der Datei ist zu lang ...") and False. For callers that copy a
// file before they open it, so that no copy is left behind.
KXPSHARED_EXPORT bool PruefeDbPfad(const QString &datei);

// Opens the file (never creates it). Two attempts; after the second failure one message box with
// the error number, a line break and the description, the connection emptied and False.
// The workgroup file, user and password have no meaning for SQLite: accepted, ignored, never logged.
KXPSHARED_EXPORT bool OeffneJetDatenbank(const QString &datei, DbVerbindung &cnn, const QString &workgroupDatei,
                                         const QString &benutzer, const QString &passwort, bool nurLesen);

// Opens without any message: for code that reports failures its own way. `fehler` gets the reason.
KXPSHARED_EXPORT bool OeffneDatei(const QString &datei, DbVerbindung &cnn, bool nurLesen, QString *fehler = nullptr);

// A condition with "?" placeholders and the values bound to them, in order.
struct Bedingung {
    QString Text;
    QVariantList Werte;
    Bedingung() = default;
    Bedingung(const char *text) : Text(QString::fromUtf8(text)) {}
    Bedingung(QString text, QVariantList werte = {}) : Text(std::move(text)), Werte(std::move(werte)) {}
};

// A client-side, static record set: all rows are read at once; the connection may close afterwards.
class KXPSHARED_EXPORT Recordset {
public:
    int RecordCount() const { return static_cast<int>(m_zeilen.size()); }
    bool IsEOF() const { return m_pos >= RecordCount(); }
    bool IsBOF() const { return m_pos < 0 || RecordCount() == 0; }
    void MoveFirst() { m_pos = 0; }
    void MoveLast() { m_pos = RecordCount() - 1; }
    void MoveNext() { if (m_pos < RecordCount()) ++m_pos; }
    void MovePrevious() { if (m_pos >= 0) --m_pos; }
    int AbsolutePosition() const { return m_pos; }
    void SetAbsolutePosition(int pos) { m_pos = pos; }
    // Field of the current row by name (case-insensitive) or index; Null when absent or at EOF.
    QVariant Feld(const QString &name) const;
    QVariant Feld(int index) const;
    int FeldAnzahl() const { return m_felder.size(); }
    QStringList FeldNamen() const { return m_felder; }
    const QSqlRecord &Zeile(int i) const { return m_zeilen.at(i); }

    static std::optional<Recordset> Lies(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte,
                                         QString *fehler = nullptr);

private:
    QStringList m_felder;
    QVector<QSqlRecord> m_zeilen;
    int m_pos = 0;
};

// "SELECT " + fields + " From " + table + " " [+ "Where " + condition + " "] [+ "Order By " + order + " "]
KXPSHARED_EXPORT QString RecordsetSql(const QString &tabelle, const QString &felder, const QString &bedingung,
                                      const QString &ordnung);
KXPSHARED_EXPORT std::optional<Recordset> OeffneRecordset(const DbVerbindung &cnn, const QString &tabelle,
                                                          const QString &felder, const Bedingung &bedingung = {},
                                                          const QString &ordnung = {}, bool nurLesen = true);

// A prepared command: its connection, its SQL text with "?" placeholders and its parameters.
struct DbBefehl {
    const DbVerbindung *Verbindung = nullptr;
    QString Text;
    QVariantList Parameter;
};
KXPSHARED_EXPORT std::optional<Recordset> FuehreCommandAus(const DbBefehl &befehl);

// Runs a statement that returns no rows (INSERT, UPDATE, DELETE, DDL). False with `fehler` set on failure.
// `neueId`, when given, gets the row id of the last row the connection inserted. Outside a
// transaction the connection's write check is asked first; inside a transaction its begin asked it,
// and inside one whose begin the check refused the statement is refused without a word.
KXPSHARED_EXPORT bool SqlAusfuehren(const DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {},
                                    QString *fehler = nullptr, QVariant *neueId = nullptr);

// A transaction that rolls back unless committed. With `sofortSperren` it takes the write lock at
// once (BEGIN IMMEDIATE), so that a transaction that reads before it writes cannot fail half-way
// because another connection wrote in between. It begins only when the connection's write check
// allows it; a refused one is not active, and every statement run through SqlAusfuehren on the
// connection while it lasts is refused as well (the check told the user once).
class KXPSHARED_EXPORT DbTransaktion {
public:
    explicit DbTransaktion(const DbVerbindung &cnn, bool sofortSperren = false);
    ~DbTransaktion();
    bool Aktiv() const { return m_aktiv; }
    // The connection's write check refused it.
    bool Abgewiesen() const { return m_abgewiesen; }
    bool Commit();
    void Rollback();

private:
    void Abmelden();
    QSqlDatabase m_db;
    QString m_name;
    bool m_aktiv = false;
    bool m_abgewiesen = false;
    bool m_angemeldet = false;
};

// Null gives ""; otherwise the value as text with the locale's settings.
KXPSHARED_EXPORT QString FeldText(const QVariant &wert);
// The value as a double; Null, an empty text, a text that is no number and a value that is not
// finite ("nan", "inf") give the default.
KXPSHARED_EXPORT double FeldZahl(const QVariant &wert, double standard);
// Stored Booleans: any non-zero number, "true" or "wahr" is True.
KXPSHARED_EXPORT bool FeldBool(const QVariant &wert, bool standard = false);

} // namespace kxp
