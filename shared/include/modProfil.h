#pragma once
// Profile (INI) files as the program has always used them: "[section]" lines and "key=value"
// lines, section and key names compared without regard to case, surrounding blanks ignored, lines
// starting with ";" or "#" are comments. Writing keeps every other line, its order and its
// comments; a missing key is added at the end of its section, a missing section at the end of the
// file. The file is UTF-8; its line endings are kept ("\n" for a new file).
#include "kxpshared_export.h"
#include <QString>
#include <optional>

namespace kxp {

// The value of the key, as written after the first "=" with the blanks around it removed;
// nothing when the file, the section or the key is missing. The first occurrence counts.
KXPSHARED_EXPORT std::optional<QString> ProfilLesen(const QString &datei, const QString &abschnitt,
                                                    const QString &schluessel);

// Sets the key to the value, creating the file and the section when needed. The folder must
// exist. False, with nothing written, when the file cannot be read or written, when section or key
// is empty or holds a line break, or when the key could not be read back: it holds an "=" or
// starts with ";" or "#" (a comment) or "[" (a section header).
KXPSHARED_EXPORT bool ProfilSchreiben(const QString &datei, const QString &abschnitt, const QString &schluessel,
                                      const QString &wert);

} // namespace kxp
