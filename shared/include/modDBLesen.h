#pragma once
// A read transaction: several reads of a connection see one state of its file. It writes nothing,
// so it asks no write check (DbVerbindung::SetzeSchreibpruefung) and may be opened on a file the
// program may not write; a statement that writes inside it is checked as one outside a
// transaction. It ends unwritten (rolled back) when it goes.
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
    bool m_aktiv = false;
};

} // namespace kxp
