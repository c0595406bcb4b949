#pragma once
// The catalogue reads of the cable component: one procedure per query. Every procedure runs its
// statement anew on the given connection with all values bound (the country code as well) and hands
// back a read-only record set, or nullopt when the query fails (no connection, rejected statement).
// The stored queries of the catalogue are SQLite views that carry the country column Land (and
// Bezugstemp for the temperature factors); the procedures filter them by the bound values.
#include "kxpcable_export.h"
#include "modDB.h"
#include <QString>
#include <optional>

namespace modKabelmodul {

using kxp::DbVerbindung;
using RS = std::optional<kxp::Recordset>;

// Grouping factor of one method, arrangement (compared as text) and number of circuits.
KXPCABLE_EXPORT RS rsHaeufungsfaktor(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                                     const QString &strAnordnungID, qint32 lngStromkreise);
// Querschnitt and IMax30 of one combination, ascending by cross-section.
KXPCABLE_EXPORT RS rsStrombelastbarkeit(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                                        qint32 lngBetriebsartID, qint32 lngIsoMaterialID, qint32 lngLeitungsartID,
                                        qint32 lngLeiterMaterialID);
// Capacity rows of one combination: dblQuer -1: Imax30 >= dblImax; else dblImax -1:
// Querschnitt >= dblQuer; else dblQuer -2: every row of the combination; otherwise every row of the
// capacity table of the country. Ascending by cross-section within a combination.
KXPCABLE_EXPORT RS rsStrombelastbarkeitFilter(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID,
                                              qint32 lngBetriebsartID, qint32 lngIsoMaterialID,
                                              qint32 lngLeitungsartID, qint32 lngLeiterMaterialID, double dblImax,
                                              double dblQuer);
// Installation methods; narrowed to one reference method when the trimmed id is not empty.
KXPCABLE_EXPORT RS rsVerlegearten(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID);
KXPCABLE_EXPORT RS rsIsoMaterial(const DbVerbindung &cnn, const QString &land);
KXPCABLE_EXPORT RS rsLeitungsarten(const DbVerbindung &cnn, const QString &land);
KXPCABLE_EXPORT RS rsLeitermaterial(const DbVerbindung &cnn);
// The VIEW_Bauarten row of one cable type.
KXPCABLE_EXPORT RS rsBauartParameter(const DbVerbindung &cnn, const QString &land, const QString &strBauartID);
KXPCABLE_EXPORT RS rsBauarten(const DbVerbindung &cnn, const QString &land);
// Distinct active cross-sections, ascending; of one cable type when the trimmed id is not empty.
KXPCABLE_EXPORT RS rsQuerschnitte(const DbVerbindung &cnn, const QString &strBauartID);
KXPCABLE_EXPORT RS rsTempFaktoren(const DbVerbindung &cnn, const QString &land, qint32 lngIsoMaterialID,
                                  qint32 intBezugstemp);
KXPCABLE_EXPORT RS rsBetriebsarten(const DbVerbindung &cnn, const QString &land);
KXPCABLE_EXPORT RS rsLtgParameter(const DbVerbindung &cnn, const QString &land, const QString &strBauartID);
KXPCABLE_EXPORT RS rsRefVA(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID);
KXPCABLE_EXPORT RS rsVerlegeart(const DbVerbindung &cnn, const QString &land, const QString &strVerlegeartID);
KXPCABLE_EXPORT RS rsTempFaktor(const DbVerbindung &cnn, const QString &land, qint32 intTempUmg,
                                qint32 lngIsoMaterialID, qint32 lngBezugstemp);
KXPCABLE_EXPORT RS rsRefVAListe(const DbVerbindung &cnn, const QString &land);
KXPCABLE_EXPORT RS rsVerlegeartenZuRefVA(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID);
KXPCABLE_EXPORT RS rsAnordnungen(const DbVerbindung &cnn, const QString &land);
// Distinct numbers of circuits, ascending; of one arrangement when strAnordnungID is not empty.
KXPCABLE_EXPORT RS rsStromkreise(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID);
KXPCABLE_EXPORT RS rsGleichzeitigkeitsfaktor(const DbVerbindung &cnn, const QString &land, qint32 lngStromkreise);
KXPCABLE_EXPORT RS rsAnordnungBild(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID);
KXPCABLE_EXPORT RS rsRefVABild(const DbVerbindung &cnn, const QString &land, const QString &strRefVAID);
KXPCABLE_EXPORT RS rsAnordnung(const DbVerbindung &cnn, const QString &land, const QString &strAnordnungID);
// Distinct ambient temperatures, ascending (not country-dependent).
KXPCABLE_EXPORT RS rsTempUmg(const DbVerbindung &cnn);
// BauartID of the import mapping for type text, core count and cross-section (Qmin <= q <= Qmax).
KXPCABLE_EXPORT RS rsHELIOXBauart(const DbVerbindung &cnn, const QString &strTyp, qint32 intAdern, double dblQ);
// QuerschnittRueck and RStrichRueck of one type and cross-section (all values bound).
KXPCABLE_EXPORT RS rsRueckleiter(const DbVerbindung &cnn, const QString &strBauartID, double dblQuerschnitt);

} // namespace modKabelmodul
