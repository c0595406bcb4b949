#include "modKabelmodul.h"

namespace modKabelmodul {

namespace {

RS lies(const DbVerbindung &cnn, const char *sql, QVariantList werte = {})
{
    return kxp::FuehreCommandAus({&cnn, QString::fromUtf8(sql), std::move(werte)});
}

RS lies(const DbVerbindung &cnn, const QString &sql, QVariantList werte = {})
{
    return kxp::FuehreCommandAus({&cnn, sql, std::move(werte)});
}

} // namespace

RS rsHaeufungsfaktor(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                     const QString &strAnordnungID, qint32 lngStromkreise)
{
    return lies(cnn,
                "Select * From VIEW_Haeufungsfaktoren Where Land = ? And RefVAID = ? And AnordnungID = ?"
                " And Stromkreise = ?",
                {land, strRefVAID, strAnordnungID, lngStromkreise});
}

RS rsStrombelastbarkeit(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                        qint32 lngBetriebsartID, qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                        qint32 lngLeiterMaterialID)
{
    return lies(cnn,
                "Select Querschnitt, IMax30 From VIEW_Strombelastbarkeit Where Land = ? And RefVAID = ?"
                " And IsoMaterialID = ? And LeitungsartID = ? And LeitermaterialID = ? And BetriebsartID = ?"
                " Order By Querschnitt asc",
                {land, strRefVAID, lngIsoMaterialID, lngLeitungsartID, lngLeiterMaterialID, lngBetriebsartID});
}

RS rsStrombelastbarkeitFilter(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                              qint32 lngBetriebsartID, qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                              qint32 lngLeiterMaterialID, double dblImax, double dblQuer)
{
    QString sql = QStringLiteral("Select * from VIEW_Strombelastbarkeit Where Land = ?");
    QVariantList werte{land};
    const bool nachStrom = dblQuer == -1;
    const bool nachQuerschnitt = !nachStrom && dblImax == -1;
    const bool alleDerKombination = !nachStrom && !nachQuerschnitt && dblQuer == -2;
    if (nachStrom || nachQuerschnitt || alleDerKombination) {
        sql += QStringLiteral(" and RefVAID = ? and IsoMaterialID = ? and LeitungsartID = ? and LeiterMaterialID = ?"
                              " and BetriebsartID = ?");
        werte << strRefVAID << lngIsoMaterialID << lngLeitungsartID << lngLeiterMaterialID << lngBetriebsartID;
        if (nachStrom) {
            sql += QStringLiteral(" and Imax30 >= ?");
            werte << dblImax;
        } else if (nachQuerschnitt) {
            sql += QStringLiteral(" and Querschnitt >= ?");
            werte << dblQuer;
        }
        sql += QStringLiteral(" Order By Querschnitt");
    } else {
        sql += QStringLiteral(" Order By RefVAID, BetriebsartID, IsoMaterialID, LeitungsartID, LeitermaterialID,"
                              " Querschnitt");
    }
    return lies(cnn, sql, werte);
}

RS rsVerlegearten(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID)
{
    const QString id = strRefVAID.trimmed();
    if (id.isEmpty())
        return lies(cnn, "Select * From VIEW_Verlegearten Where Land = ? Order By CAST(VerlegeartID AS INTEGER)",
                    {land});
    return lies(cnn,
                "Select * From VIEW_Verlegearten Where Land = ? And RefVAID = ? Order By CAST(VerlegeartID AS INTEGER)",
                {land, id});
}

RS rsIsoMaterial(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn,
                "SELECT * From IsoMaterial LEFT JOIN IsoMaterialText ON IsoMaterial.IsoMaterialID = "
                "IsoMaterialText.IsoMaterialID Where Inaktiv = 0 AND Land = ? Order By IsoMaterial.IsoMaterialID",
                {land});
}

RS rsLeitungsarten(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn,
                "SELECT * From Leitungsart LEFT JOIN LeitungsartText ON Leitungsart.LeitungsartID = "
                "LeitungsartText.LeitungsartID Where Land = ? Order By Leitungsart.LeitungsartID",
                {land});
}

RS rsLeitermaterial(const DbVerbindung &cnn)
{
    // The table reads in its stored order, which is the id order (copper first).
    return lies(cnn, "Select * From Leitermaterial Order By rowid");
}

RS rsBauartParameter(const DbVerbindung &cnn, const QString &land, const QString &strBauartID)
{
    return lies(cnn, "Select * from VIEW_Bauarten where Land = ? And BauartID = ?", {land, strBauartID});
}

RS rsBauarten(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn, "Select * from VIEW_Bauarten where Land = ? Order By Sortierung", {land});
}

RS rsQuerschnitte(const DbVerbindung &cnn, const QString &strBauartID)
{
    const QString id = strBauartID.trimmed();
    if (id.isEmpty())
        return lies(cnn, "Select Distinct Querschnitt From LtgParameter Where Inaktiv = 0 ORDER By Querschnitt Asc");
    return lies(cnn,
                "Select Distinct Querschnitt From LtgParameter Where Inaktiv = 0 AND BauartID = ?"
                " ORDER By Querschnitt Asc",
                {id});
}

RS rsTempFaktoren(const DbVerbindung &cnn, const QString &land, qint32 lngIsoMaterialID, qint32 intBezugstemp)
{
    return lies(cnn,
                "Select * From VIEW_TempFaktoren2 Where Land = ? And Bezugstemp = ? And IsoMaterialID = ?"
                " Order By TempUmg",
                {land, intBezugstemp, lngIsoMaterialID});
}

RS rsBetriebsarten(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn, "Select * From VIEW_Betriebsarten Where Land = ? Order By BetriebsartID", {land});
}

RS rsLtgParameter(const DbVerbindung &cnn, const QString &land, const QString &strBauartID)
{
    return lies(cnn, "Select * From VIEW_LtgParameter Where Land = ? And BauartID = ? Order By Querschnitt Asc",
                {land, strBauartID});
}

RS rsRefVA(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID)
{
    return lies(cnn, "Select * From VIEW_RefVA where Land = ? And RefVAID = ?", {land, strRefVAID});
}

RS rsVerlegeart(const DbVerbindung &cnn, const QString &land, const QString &strVerlegeartID)
{
    return lies(cnn, "Select * From VIEW_Verlegearten where Land = ? And VerlegeartID = ?", {land, strVerlegeartID});
}

RS rsTempFaktor(const DbVerbindung &cnn, const QString &land, qint32 intTempUmg, qint32 lngIsoMaterialID,
                qint32 lngBezugstemp)
{
    return lies(cnn,
                "Select * From VIEW_TempFaktoren2 Where Land = ? And Bezugstemp = ? And IsoMaterialID = ?"
                " And TempUmg = ?",
                {land, lngBezugstemp, lngIsoMaterialID, intTempUmg});
}

RS rsRefVAListe(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn, "Select RefVAID, RefVAErl, Bezugstemperatur from VIEW_REFVA Where Land = ? order by RefVAID",
                {land});
}

RS rsVerlegeartenZuRefVA(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID)
{
    return lies(cnn,
                "Select VerlegeartID, VerlegeartErl from VIEW_VA_Bauarten Where Land = ? And RefVAID = ?"
                " Group by VerlegeartID, VerlegeartErl order by VerlegeartID",
                {land, strRefVAID});
}

RS rsAnordnungen(const DbVerbindung &cnn, const QString &land)
{
    return lies(cnn, "Select * From VIEW_Anordnungen Where Land = ? Order By Sortierung", {land});
}

RS rsStromkreise(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID)
{
    if (strAnordnungID.isEmpty())
        return lies(cnn, "Select Distinct Stromkreise from VIEW_Haeufungsfaktoren Where Land = ? Order by Stromkreise asc",
                    {land});
    return lies(cnn,
                "Select Distinct Stromkreise from VIEW_Haeufungsfaktoren Where Land = ? And AnordnungID = ?"
                " Order by Stromkreise asc",
                {land, strAnordnungID});
}

RS rsGleichzeitigkeitsfaktor(const DbVerbindung &cnn, const QString &land, qint32 lngStromkreise)
{
    return lies(cnn, "Select * From VIEW_Gleichzeitigkeitsfaktoren Where Land = ? And Stromkreise = ?",
                {land, lngStromkreise});
}

RS rsAnordnungBild(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID)
{
    return lies(cnn, "select Bild from VIEW_Anordnungen where Land = ? And AnordnungID = ?", {land, strAnordnungID});
}

RS rsRefVABild(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID)
{
    return lies(cnn, "select RefVaBild from VIEW_RefVA where Land = ? And RefVAID = ?", {land, strRefVAID});
}

RS rsAnordnung(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID)
{
    return lies(cnn, "Select * From VIEW_Anordnungen where Land = ? And AnordnungID = ?", {land, strAnordnungID});
}

RS rsTempUmg(const DbVerbindung &cnn)
{
    return lies(cnn, "SELECT DISTINCT TempUmgID From TempUmg ORDER By TempUmgID Asc");
}

RS rsHELIOXBauart(const DbVerbindung &cnn, const QString &strTyp, qint32 intAdern, double dblQ)
{
    return kxp::OeffneRecordset(cnn, QStringLiteral("HELIOX2RAZEVUV"), QStringLiteral("BauartID"),
                                kxp::Bedingung(QStringLiteral("Typ = ? AND Adern = ? AND Qmin <= ? AND Qmax >= ?"),
                                               {strTyp, intAdern, dblQ, dblQ}));
}

RS rsRueckleiter(const DbVerbindung &cnn, const QString &strBauartID, double dblQuerschnitt)
{
    return lies(cnn,
                "Select QuerschnittRueck, RStrichRueck From LtgParameter Where BauartID = ?"
                " And Abs(Querschnitt - ?) < 0.001",
                {strBauartID, dblQuerschnitt});
}

} // namespace modKabelmodul
