#pragma once
// The program's printer and the list of installed printers.
// The printer chooser sets the program's printer by name; every print path that hands a file to the
// print system uses that name, or the desktop's default printer when none was chosen. The list of
// installed printers comes from a replaceable service: by default the print system is asked
// (CUPS: `lpstat`); tests install a list of their own.
#include "kxpshared_export.h"
#include <QString>
#include <QStringList>

namespace kxp {

class KXPSHARED_EXPORT IDruckerListe {
public:
    virtual ~IDruckerListe() = default;
    // The names of the installed printers (empty: no printer is installed).
    virtual QStringList Drucker() = 0;
    // The desktop's default printer ("" when there is none).
    virtual QString Standarddrucker() = 0;
};

KXPSHARED_EXPORT IDruckerListe &DruckerListe();
// nullptr restores the print system's list.
KXPSHARED_EXPORT void SetzeDruckerListe(IDruckerListe *liste);

// The printer chosen for the program ("" when none was chosen).
KXPSHARED_EXPORT QString DruckerName();
KXPSHARED_EXPORT void SetzeDruckerName(const QString &name);
// The printer a print goes to: the chosen one, else the desktop's default ("" when there is none).
KXPSHARED_EXPORT QString AusgabeDrucker();

} // namespace kxp
