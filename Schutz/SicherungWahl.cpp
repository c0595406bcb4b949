#include "SicherungWahl.h"
#include "clsQZSchutzkennlinie.h"
#include "modRunden.h"

namespace kxpguard {

std::optional<std::vector<KatalogSicherung>> KatalogEintraege(std::optional<kxp::Recordset> rs, const QString &idFeld,
                                                              const QString &stromFeld)
{
    if (!rs)
        return std::nullopt;
    std::vector<KatalogSicherung> r;
    for (; !rs->IsEOF(); rs->MoveNext())
        r.push_back({qint32(kxp::Round(kxp::FeldZahl(rs->Feld(idFeld), 0))), kxp::FeldZahl(rs->Feld(stromFeld), 0)});
    return r;
}

std::optional<std::vector<KatalogSicherung>> Sicherungsliste(_clsQZSchutzkennlinie &k, const QString &strBauform,
                                                             const QString &strCharakteristik)
{
    return KatalogEintraege(k.rsSicherungen(strBauform, strCharakteristik), QStringLiteral("ID"),
                            QStringLiteral("IBEMESSUNG"));
}

int EintragMitNennstrom(const std::vector<KatalogSicherung> &eintraege, double dblNennstrom)
{
    int index = -1;
    for (size_t n = 0; n < eintraege.size(); ++n)
        if (eintraege[n].dblNennstrom == dblNennstrom)
            index = int(n);
    return index;
}

void GeraetUebernehmen(SicherungWerte &w, const QString &strBauform, const QString &strCharakteristik,
                       const KatalogSicherung &e)
{
    w.strBauform = strBauform;
    w.strChrakteristik = strCharakteristik;
    w.lngSicherungID = e.lngID;
    w.dblNennstrom = e.dblNennstrom;
}

bool SicherungAusKatalog(_clsQZSchutzkennlinie &k, const QString &strBauform, const QString &strCharakteristik,
                         double dblNennstrom, SicherungWerte &w)
{
    const auto liste = Sicherungsliste(k, strBauform, strCharakteristik);
    if (!liste)
        return false;
    const int i = EintragMitNennstrom(*liste, dblNennstrom);
    // An entry without an ID has no characteristic to judge it by.
    if (i < 0 || (*liste)[size_t(i)].lngID < 1)
        return false;
    GeraetUebernehmen(w, strBauform, strCharakteristik, (*liste)[size_t(i)]);
    return true;
}

bool SicherungFuerStrom(_clsQZSchutzkennlinie &k, const QString &strGeraeteKennung, double dblStrom,
                        const QString &strCharakteristik, SicherungWerte &w)
{
    QString strBauform;
    double dblNennstrom = -1;
    return k.HELIOXFindParamByImin(strGeraeteKennung, dblStrom, strCharakteristik, strBauform, dblNennstrom) &&
           SicherungAusKatalog(k, strBauform, strCharakteristik, dblNennstrom, w);
}

double PLEVorgabe(const QString &strGeraeteKennung, const QString &strBauform, std::optional<double> dblNennstrom,
                  int intPole)
{
    const QString &k = strGeraeteKennung;
    const bool stromGewaehlt = dblNennstrom.has_value();
    const double strom = dblNennstrom.value_or(0);
    double w = 1.0;
    if (k == QLatin1String("F") || k == QLatin1String("HAK") || k == QLatin1String("FLT")) {
        if (strBauform.startsWith(QLatin1String("NH")) || strBauform.startsWith(QLatin1String("D0")))
            w = stromGewaehlt && strom > 63 ? 2.5 : 1.5;
        else if (strBauform.startsWith(QLatin1Char('D')))
            w = stromGewaehlt && strom > 25 ? 3.0 : 2.5;
        else
            w = 2.0;
        if (intPole > 0)
            w *= intPole;
    } else if (k == QLatin1String("LS") || k == QLatin1String("FI") || k == QLatin1String("LSFI")) {
        w = intPole > 0 ? intPole : 1;
    } else if (k == QLatin1String("SHLS")) {
        w = stromGewaehlt && intPole > 0 ? 1.5 * intPole : 1.5;
    }
    return w;
}

} // namespace kxpguard
