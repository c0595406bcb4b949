#include "modNetzfallZeilen.h"
#include "Fehler.h"
#include "modNetzfallPruefung.h"

#include <utility>

namespace kxp {

namespace {

QString Einfuegen(const QString &tabelle, const QStringList &spalten)
{
    QStringList platz;
    for (qsizetype i = 0; i < spalten.size(); ++i)
        platz << QStringLiteral("?");
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabelle, spalten.join(QStringLiteral(", ")), platz.join(QStringLiteral(", ")));
}

} // namespace

NetzfallZeilen::NetzfallZeilen(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc,
                               QString tabelle, QStringList spalten, QString sql)
    : m_cnn(&cnn), m_err(errPtnr), m_modul(std::move(modul)), m_proc(std::move(proc)), m_tabelle(std::move(tabelle)),
      m_spalten(std::move(spalten)), m_sql(std::move(sql))
{
}

NetzfallZeilen::NetzfallZeilen(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc,
                               QString tabelle, QStringList spalten)
    : NetzfallZeilen(cnn, errPtnr, std::move(modul), std::move(proc), tabelle, spalten, Einfuegen(tabelle, spalten))
{
}

NetzfallZeilen NetzfallZeilen::Aendern(const DbVerbindung &cnn, IVTRQErrPtnr *errPtnr, QString modul, QString proc,
                                       QString tabelle, QStringList spalten, const QString &schluessel)
{
    const QString sql = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                            .arg(tabelle, spalten.join(QStringLiteral(" = ?, ")), schluessel);
    return NetzfallZeilen(cnn, errPtnr, std::move(modul), std::move(proc), std::move(tabelle), std::move(spalten), sql);
}

bool NetzfallZeilen::Zeile(const QVariantList &werte, const QString &element, const QVariant &schluessel)
{
    const auto ergebnis = FehlerSchritt(m_err, m_modul, m_proc, [&] {
        PruefeZeileOderWirf(m_modul, m_tabelle, m_spalten, werte, element);
        QString fehler;
        const bool ok = schluessel.isValid() ? SqlAusfuehren(*m_cnn, m_sql, werte + QVariantList{schluessel}, &fehler)
                                             : SqlAusfuehren(*m_cnn, m_sql, werte, &fehler, &m_letzteID);
        if (!ok)
            Raise(errDatenbank, m_modul,
                  QStringLiteral("Zeile kann nicht gespeichert werden: Tabelle %1, %2: %3").arg(m_tabelle, element, fehler));
    });
    return ergebnis == SchrittErgebnis::Ausgefuehrt;
}

} // namespace kxp
