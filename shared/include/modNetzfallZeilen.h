#pragma once
// The one row writer of a network case. Every row a save writes (the case row, the element rows
// of Objekt, the links and wiring, each element's own table, the board plans and their layout
// items) goes through it, so that one rule holds for all of them:
//
// - the row's values are checked first (PruefeZeile: no number that is not finite, no text the
//   file cannot give back), then the statement runs;
// - a failure is reported to the error partner, naming table and element;
// - answer 0 runs the row again (at most kMaxWiederholungen times), every other answer, and
//   retries used up, makes Zeile answer False: the caller ends its save with False, and the save's
//   transaction rolls back, so the stored case stays as it was. A row is never skipped while the
//   save goes on and reports success.
#include "kxpshared_export.h"
#include "modDB.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class IVTRQErrPtnr;

namespace kxp {

class KXPSHARED_EXPORT NetzfallZeilen {
public:
    // Appends rows to `tabelle` (one INSERT of `spalten`, for every row). Failures are reported as
    // procedure `proc` of `modul`. The statement is prepared once per connection and kept with the
    // connection's other statements (SqlAusfuehren), so a writer made for each row, as every
    // element writes its own, does not parse it again. The connection must outlive the writer.
    NetzfallZeilen(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc, QString tabelle,
                   QStringList spalten);
    // Rewrites the row of `tabelle` whose column `schluessel` holds the key given to Zeile.
    static NetzfallZeilen Aendern(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc,
                                  QString tabelle, QStringList spalten, const QString &schluessel);

    // Writes one row of `element` ("Element 5 (L1)", "Verteilerplan 2"): `werte` in the order of
    // the columns, then `schluessel` for a rewrite. True only when the row was written.
    bool Zeile(const QVariantList &werte, const QString &element, const QVariant &schluessel = QVariant());
    // The row id of the last row appended.
    QVariant LetzteID() const { return m_letzteID; }

private:
    NetzfallZeilen(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc, QString tabelle,
                   QStringList spalten, QString sql);
    const DbVerbindung *m_cnn;
    IVTRQErrPtnr *m_err;
    QString m_modul, m_proc, m_tabelle;
    QStringList m_spalten;
    QString m_sql;
    QVariant m_letzteID;
};

} // namespace kxp
