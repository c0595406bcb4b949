#pragma once
// The load-type catalogue Verbraucher.sqlite (read-only, in the database folder): opening it, the
// list of the types offered for a wiring and the detail row of one type. No windows: the load
// dialog and the import of other planning files use it alike.
#include "KXPGrid4_export.h"
#include "modDB.h"

#include <QString>
#include <map>
#include <optional>
#include <vector>

namespace kxpgrid {

// Full path of the catalogue file.
KXPGRID4_EXPORT QString VerbraucherKatalogPfad();

// Opens the catalogue read-only into cnn (never creates it). On failure, after the opener's own
// message, shows "Die Datenbank '<path>'" + line break + "kann nicht geöffnet werden!" with the
// warning icon and returns False. An unexpected error goes to the error partner as
// "frmVerbraucher"."OpenVerbraucherDB". The caller owns and closes the connection.
KXPGRID4_EXPORT bool OpenVerbraucherDB(kxp::DbVerbindung &cnn);

// The catalogue's text for a PEN kind: 0 "N-PE", 1 "PE", 2 "PEN", anything else "" (matches nothing).
KXPGRID4_EXPORT QString SchutzleiterText(int intPEN);

// One entry of the type list.
struct VerbraucherEintrag {
    qint32 lngID = -2; // -2 when the row's ID is Null
    QString strName;
};

// The types offered for network form ("TN"/"TT"), number of outer conductors and PEN kind, in the
// catalogue's order; types with symbol 5 or 48 only in commercial plans. The values are bound.
KXPGRID4_EXPORT std::vector<VerbraucherEintrag> VerbraucherListe(const kxp::DbVerbindung &cnn,
                                                                 const QString &strNetzform, int intLeiterAnz,
                                                                 int intPEN, bool blnGewerbe);

// The detail row of one type, every column read with its documented default (a Null in a column
// that must not be Null counts as 0).
struct VerbraucherTypDaten {
    double P_Default = 0;
    short P_Status = 0;
    double Q_Default = 0;
    short Q_Status = 0;
    double Cos_Default = 0;
    short Cos_Status = 0;
    double Wirkungsgrad_Default = 100;
    short Wirkungsgrad_Status = 0;
    bool Steckdose_Default = false;
    short Steckdose_Status = 0;
    double Anlaufstrom_Default = 0;
    short Anlaufstrom_Status = 0;
    double ANLAUFCOS_Default = 0;
    short ANLAUFCOS_Status = 0;
    bool ANLAUF_Default = false;
    short ANLAUF_Status = 0;
    bool SCHALTER_Default = false;
    short SCHALTER_Status = 0;
    QString ANFORDERUNG_Default;
    short ANFORDERUNG_Status = 0;
    double SCHUTZPEGEL_Default = 0;
    short SCHUTZPEGEL_Status = 0;
    qint32 Symbol = 0;
    bool KONSTLEISTUNG = false;
    bool STERNPUNKT = false;
    bool Last = false;
    bool uess = false;
    bool Verteilung = false;
    // Nothing the type drives can overload it: a cable feeding only such loads may take the
    // fixed-load waiver. False where the catalogue has no such column.
    bool FESTLAST = false;
};

// Nothing when the catalogue holds no row for the ID; a failed query throws (the caller's handler).
KXPGRID4_EXPORT std::optional<VerbraucherTypDaten> LiesVerbraucherTyp(const kxp::DbVerbindung &cnn, qint32 lngID);

// Which load types take the fixed-load waiver (the catalogue's mark FESTLAST), each type read once
// while the object lives. The catalogue is opened when the first type is asked about
// (OpenVerbraucherDB, with its message when that fails) and closed with the object.
class KXPGRID4_EXPORT FestlastTypen {
public:
    // True for a type the catalogue marks; False for any other type, for an ID the catalogue holds
    // no row of (a load without a type has ID 0) and when the catalogue cannot be read.
    bool Festlast(qint32 lngTypID);

private:
    kxp::DbVerbindung m_cnn;
    bool m_versucht = false;
    std::map<qint32, bool> m_typen;
};

} // namespace kxpgrid
