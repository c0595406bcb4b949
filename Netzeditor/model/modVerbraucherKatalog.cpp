#include "modVerbraucherKatalog.h"

#include "Fehler.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modVTGlobal.h"

#include <QDir>

namespace kxpgrid {

QString VerbraucherKatalogPfad()
{
    return QDir(kxp::GlobalePfade().strDatenbankPfad).filePath(QStringLiteral("Verbraucher.sqlite"));
}

bool OpenVerbraucherDB(kxp::DbVerbindung &cnn)
{
    return kxp::FehlerProzedur(ErrPtnr(), QStringLiteral("frmVerbraucher"), QStringLiteral("OpenVerbraucherDB"), false,
                               [&] {
                                   const QString pfad = VerbraucherKatalogPfad();
                                   if (kxp::OeffneJetDatenbank(pfad, cnn, QString(), QString(), QString(), true))
                                       return true;
                                   kxp::MsgBox(QStringLiteral("Die Datenbank '") + QDir::toNativeSeparators(pfad) +
                                                   QStringLiteral("'\r\nkann nicht geöffnet werden!"),
                                               kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung);
                                   return false;
                               });
}

QString SchutzleiterText(int intPEN)
{
    switch (intPEN) {
    case 0:
        return QStringLiteral("N-PE");
    case 1:
        return QStringLiteral("PE");
    case 2:
        return QStringLiteral("PEN");
    default:
        return QString();
    }
}

std::vector<VerbraucherEintrag> VerbraucherListe(const kxp::DbVerbindung &cnn, const QString &strNetzform,
                                                 int intLeiterAnz, int intPEN, bool blnGewerbe)
{
    QString sql = QStringLiteral("Select ID, NAME From VERBRAUCHER Where NETZFORM=? and LEITERANZ=? "
                                 "and SCHUTZLEITER=? and SYMBOL > -1");
    // Motors and capacitors belong to commercial installations only.
    if (!blnGewerbe)
        sql += QStringLiteral(" and SYMBOL not in (5,48)");
    QString fehler;
    const auto rs = kxp::Recordset::Lies(cnn, sql, {strNetzform, intLeiterAnz, SchutzleiterText(intPEN)}, &fehler);
    if (!rs)
        kxp::Raise(3001, QStringLiteral("VerbraucherListe"), fehler);
    std::vector<VerbraucherEintrag> liste;
    for (int i = 0; i < rs->RecordCount(); ++i) {
        const QSqlRecord &z = rs->Zeile(i);
        VerbraucherEintrag e;
        const QVariant id = z.value(0);
        e.lngID = id.isNull() ? -2 : static_cast<qint16>(id.toInt());
        e.strName = kxp::FeldText(z.value(1));
        liste.push_back(e);
    }
    return liste;
}

std::optional<VerbraucherTypDaten> LiesVerbraucherTyp(const kxp::DbVerbindung &cnn, qint32 lngID)
{
    QString fehler;
    auto rs = kxp::Recordset::Lies(cnn, QStringLiteral("Select * From VERBRAUCHERTAB Where ID = ?"), {lngID}, &fehler);
    if (!rs)
        kxp::Raise(3001, QStringLiteral("LiesVerbraucherTyp"), fehler);
    if (rs->RecordCount() == 0)
        return std::nullopt;
    rs->MoveFirst();
    const auto zahl = [&](const char *feld, double standard) {
        return kxp::FeldZahl(rs->Feld(QString::fromLatin1(feld)), standard);
    };
    const auto status = [&](const char *feld) { return static_cast<short>(zahl(feld, 0)); };
    const auto ja = [&](const char *feld) { return kxp::FeldBool(rs->Feld(QString::fromLatin1(feld)), false); };
    VerbraucherTypDaten d;
    d.P_Default = zahl("P_Default", 0);
    d.P_Status = status("P_Status");
    d.Q_Default = zahl("Q_Default", 0);
    d.Q_Status = status("Q_Status");
    d.Cos_Default = zahl("Cos_Default", 0);
    d.Cos_Status = status("Cos_Status");
    d.Wirkungsgrad_Default = zahl("Wirkungsgrad_Default", 100);
    d.Wirkungsgrad_Status = status("Wirkungsgrad_Status");
    d.Steckdose_Default = ja("Steckdose_Default");
    d.Steckdose_Status = status("Steckdose_Status");
    d.Anlaufstrom_Default = zahl("Anlaufstrom_Default", 0);
    d.Anlaufstrom_Status = status("Anlaufstrom_Status");
    d.ANLAUFCOS_Default = zahl("ANLAUFCOS_Default", 0);
    d.ANLAUFCOS_Status = status("ANLAUFCOS_Status");
    d.ANLAUF_Default = ja("ANLAUF_Default");
    d.ANLAUF_Status = status("ANLAUF_Status");
    d.SCHALTER_Default = ja("SCHALTER_Default");
    d.SCHALTER_Status = status("SCHALTER_Status");
    d.ANFORDERUNG_Default = kxp::FeldText(rs->Feld(QStringLiteral("ANFORDERUNG_Default"))).trimmed();
    d.ANFORDERUNG_Status = status("ANFORDERUNG_Status");
    d.SCHUTZPEGEL_Default = zahl("SCHUTZPEGEL_Default", 0);
    d.SCHUTZPEGEL_Status = status("SCHUTZPEGEL_Status");
    d.Symbol = static_cast<qint32>(zahl("Symbol", 0));
    d.KONSTLEISTUNG = ja("KONSTLEISTUNG");
    d.STERNPUNKT = ja("STERNPUNKT");
    d.Last = ja("Last");
    d.uess = ja("uess");
    d.Verteilung = ja("Verteilung");
    // A catalogue without the column reads as no type taking the waiver.
    d.FESTLAST = ja("FESTLAST");
    return d;
}

bool FestlastTypen::Festlast(qint32 lngTypID)
{
    if (lngTypID <= 0)
        return false;
    if (const auto it = m_typen.find(lngTypID); it != m_typen.end())
        return it->second;
    if (!m_versucht) {
        m_versucht = true;
        OpenVerbraucherDB(m_cnn);
    }
    if (!m_cnn.IstOffen())
        return false;
    const std::optional<VerbraucherTypDaten> d = LiesVerbraucherTyp(m_cnn, lngTypID);
    const bool festlast = d && d->FESTLAST;
    m_typen.emplace(lngTypID, festlast);
    return festlast;
}

} // namespace kxpgrid
