#pragma once
// Import of a solar plant from the solar planning product's export file into the current network:
// at a free output of a distribution board a branch with fuse, meter and cable, an end board
// "Solarnalage" and one load for the inverters.
#include "KXPGrid4_export.h"
#include "modDB.h"

#include <QString>
#include <functional>

namespace kxpheliox {

// What a successful import could not take from the catalogues or the load flow. Without a fuse the
// branch keeps an unsized fuse; without a cable type the cable has no resistance, which gives too small voltage
// drops and too large short-circuit currents.
struct HelioxHinweise {
    bool blnKeineSicherung = false;
    // The load flow of the network with the plant failed (or the branch lacks conductors): the
    // fuse has no current to be sized for.
    bool blnKeinLastfluss = false;
    // The current the fuse was sought for, A: the larger of Anzahl x Imax and the branch's largest
    // line current in the load flow.
    double dblStrom = 0;
    bool blnKeinKabeltyp = false;
    QString strKabelTyp; // the file's cable-type text
};

// Opens the load-type catalogue (table VERBRAUCHERTAB) read-only into the connection; on failure
// it has told the user and answers False. The default opens "Verbraucher.sqlite" in the database
// folder; the program sets the load dialog's own opener.
using VerbraucherKatalogOeffner = std::function<bool(kxp::DbVerbindung &)>;
// An empty function restores the default.
KXPGRID4_EXPORT void SetzeVerbraucherKatalog(VerbraucherKatalogOeffner oeffner);
KXPGRID4_EXPORT bool OeffneVerbraucherKatalog(kxp::DbVerbindung &cnn);

// Builds the plant of the export file strDatei at output lngKlemme of the board lngVerteilungID of
// the current network. True when the whole plant was built; then `hinweise` (when given) tells what
// the catalogues did not deliver. On False nothing of the plant is left in the network: every
// element built is removed again and the board's output is free. Neither redraws nor marks the plan.
KXPGRID4_EXPORT bool Import_Heliox(qint32 lngVerteilungID, qint32 lngKlemme, const QString &strDatei,
                                   HelioxHinweise *hinweise = nullptr);

} // namespace kxpheliox
