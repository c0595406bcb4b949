#pragma once
// How lists and drawings write a cable's designation, and the type ids of plans stored before.
#include "KXPGrid4_export.h"

#include <QString>

namespace kxpgrid {

// The designation followed by the cross-section text, as every list and drawing writes it:
// directly after a type that ends in the "x" of its core count ("NYY-J 5x" and "16" give
// "NYY-J 5x16"), after a blank otherwise, so that a type kept as stored stays apart from the
// number ("Sonderkabel 7" and "16" give "Sonderkabel 7 16"). A non-empty strUmbruch is put
// between the two instead (the tables break long types onto their own line).
KXPGRID4_EXPORT QString TypMitQuerschnitt(const QString &strTyp, const QString &strQuerschnitt,
                                          const QString &strUmbruch = QString());

// The type id a stored plan names, in today's catalogue: the ids of the earlier catalogue lacked
// the "x" after the core count ("NYY-J 5" is now "NYY-J 5x"), and NYCWY's ("NYCWY 3", "NYCWY 3x")
// lacked the ".." that marks its reduced concentric conductor ("NYCWY 3x.."); every other id is
// kept as stored.
KXPGRID4_EXPORT QString AktuelleBauartID(const QString &strGespeichert);

} // namespace kxpgrid
