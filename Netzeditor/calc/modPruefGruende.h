#pragma once
// Why a check of the check list was not carried out: the texts the plant check writes into a
// record's strGrund and the results dialog shows beside the check's square.
#include "modRQCalc.h"

#include <QString>

namespace modRQCalc {

inline const QString kGrundGewaehlt = QStringLiteral("nicht gewählt (Prüfungsparameter)");
inline const QString kGrundLeiter = QStringLiteral("nicht durchgeführt: Leiterzuordnung fehlerhaft");
inline const QString kGrundStaffelung =
    QStringLiteral("nicht durchgeführt: Staffelung der Schutzorgane fehlerhaft");
inline const QString kGrundLastfluss = QStringLiteral("nicht durchgeführt: Lastflussrechnung ohne Ergebnis");
inline const QString kGrundKennlinien = QStringLiteral("nicht durchgeführt: Schutzkennlinien nicht verfügbar");
inline const QString kGrundSelektivitaet =
    QStringLiteral("nicht durchgeführt: Selektivitätsdaten oder Kurzschlussströme fehlen");
inline const QString kGrundAllgemein = QStringLiteral("nicht durchgeführt");

// The reason a record that was not carried out shows: the one its run wrote, else by its
// selection (a record the user left unselected says so).
inline QString PruefGrund(const udtPruefungEintrag &e)
{
    if (!e.strGrund.isEmpty())
        return e.strGrund;
    return e.blnPruefen ? kGrundAllgemein : kGrundGewaehlt;
}

} // namespace modRQCalc
