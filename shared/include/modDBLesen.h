#pragma once
// A read transaction: several reads of a connection see one state of its file. It writes nothing,
// so it asks no write check (DbVerbindung::SetzeSchreibpruefung) and may be opened on a file the
// program may not write. It ends unwritten (rolled back) when it goes, so nothing may be written
// inside it: while it lasts every statement that SqlAusfuehren runs on the connection is refused
// (False, with the refusal as its text), and a DbTransaktion opened inside it does not begin (not
// active), so no write inside it is answered as done.
#include "kxpshared_export.h"
#include "modDB.h"

namespace kxp {

class KXPSHARED_EXPORT DbLesetransaktion {
public:
    explicit DbLesetransaktion(const DbVerbindung &cnn);
    ~DbLesetransaktion();
    DbLesetransaktion(const DbLesetransaktion &) = delete;
    DbLesetransaktion &operator=(const DbLesetransaktion &) = delete;

private:
    QSqlDatabase m_db;
    QString m_name;
    bool m_aktiv = false;
};

} // namespace kxp
