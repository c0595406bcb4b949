#pragma once
// Fitting a label into the width it may use on a plan: a line that is too wide wraps at its blanks
// onto further lines or, where the lines would not fit, is shortened at its end with "…". A label
// is never cut in the middle of a word at its beginning.
#include "kxpshared_export.h"
#include <QFontMetricsF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace kxp {

// The width of a one-line text in the units of the width it must fit (a surface's own measure).
using TextBreiteMessung = std::function<double(const QString &)>;

// The lines of strText (its own lines split at "\n" or CR LF) within dblBreite: each line wider
// than that wraps at blanks, a word wider than that alone ends in "…". When the wrapped lines are
// more than intMaxZeilen, each of the text's own lines is shortened at its end instead, and of
// those the first intMaxZeilen are kept (at least one).
KXPSHARED_EXPORT QStringList TextEinpassen(const QString &strText, const QFontMetricsF &fm, double dblBreite,
                                           int intMaxZeilen);
KXPSHARED_EXPORT QStringList TextEinpassen(const QString &strText, const TextBreiteMessung &breite,
                                           double dblBreite, int intMaxZeilen);
// TextEinpassen's lines where they may read as the whole text; nothing where TextEinpassen would
// shorten one of the text's own lines at its end (unless the text holds a "…" of its own). Shortening
// a long line measures one beginning after the other and costs most: a search that wants a text
// whole learns cheaply where it cannot have it.
KXPSHARED_EXPORT std::optional<QStringList> TextEinpassenWennGanz(const QString &strText,
                                                                  const TextBreiteMessung &breite, double dblBreite,
                                                                  int intMaxZeilen);

// strText (one line) wrapped at its blanks within dblBreite onto at most intMaxZeilen lines, as
// TextEinpassen does while it fits whole. A text that does not is shortened in its middle instead
// of at its end: its beginning and its end stay, with "…" between them, so that two texts that
// differ only at their end still read differently. The end keeps whole words where it has blanks.
// Only "…" when not even that fits.
KXPSHARED_EXPORT QStringList TextInDerMitteEinpassen(const QString &strText, const TextBreiteMessung &breite,
                                                     double dblBreite, int intMaxZeilen);

// One line wrapped at its blanks: words are joined while the line stays within dblBreite; a
// single word that needs it may take up to dblWortBreite (at least dblBreite) and is shortened
// with "…" only beyond that. A line within dblBreite stays as it is.
KXPSHARED_EXPORT QStringList ZeileUmbrechen(const QString &strZeile, const TextBreiteMessung &breite,
                                            double dblBreite, double dblWortBreite);

// The lines of strText within dblBreite with nothing left out: its own lines (split at "\n" or
// CR LF) wrap at their blanks; a word wider than dblBreite breaks after its hyphens and, where a
// piece is still too wide, after the last character that fits. Pieces carry no mark of their own,
// so the lines read back as the text.
KXPSHARED_EXPORT QStringList TextGanzUmbrechen(const QString &strText, const TextBreiteMessung &breite,
                                               double dblBreite);

// strText as one line (its line breaks become blanks) within dblBreite and, when intMaxZeichen is
// above 0, of at most that many characters. A text that does not fit keeps as much of its
// beginning as fits together with "…" at its end (the mark counts as a character); blanks before
// the mark are dropped. Only "…" when not even one character fits beside it.
KXPSHARED_EXPORT QString ZeileEinpassen(const QString &strText, const QFontMetricsF &fm, double dblBreite,
                                        int intMaxZeichen = 0);
KXPSHARED_EXPORT QString ZeileEinpassen(const QString &strText, const TextBreiteMessung &breite, double dblBreite,
                                        int intMaxZeichen = 0);

} // namespace kxp
