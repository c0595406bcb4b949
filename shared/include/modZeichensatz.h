#pragma once
// Text in the Windows code page 1252, the ANSI code page of a German system, for files that other
// programs of that platform read and write.
#include "kxpshared_export.h"
#include <QByteArray>
#include <QString>

namespace kxp {

// The bytes as code page 1252 text; the five bytes the code page leaves unassigned keep their
// control code, as the platform does.
KXPSHARED_EXPORT QString AusCp1252(const QByteArray &bytes);
// The text in code page 1252; a character the code page lacks becomes "?".
KXPSHARED_EXPORT QByteArray InCp1252(const QString &text);

} // namespace kxp
