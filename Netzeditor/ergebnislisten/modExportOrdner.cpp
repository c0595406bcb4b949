/*
 * Turns a typed folder name into a path below the export folder, creates that folder and clears
 * page bitmaps out of it. ExportOrdnerAnlegen leaves the checks on the name to ExportUnterordner,
 * where an empty result means refusal, and goes on to the disk only with the path it returns.
 */
#include "modExportOrdner.h"

#include "Meldung.h"

#include <QDir>
#include <QFileInfo>

namespace kxpgrid {

QString ExportOrdnerUngueltigText()
{
    return QStringLiteral("Der angegebene Verzeichnisname ist ungültig.");
}

namespace {

// True when `pfad` is `basis` or lies below it; both clean and absolute.
bool Innerhalb(const QString &basis, const QString &pfad)
{
    // The slash is added before comparing so that "/a/export2" does not count as lying below
    // "/a/export"; a root such as "/" already ends in one.
    return pfad == basis || pfad.startsWith(basis.endsWith(QLatin1Char('/')) ? basis : basis + QLatin1Char('/'));
}

// The path with every existing link resolved; a part that does not exist yet is kept as typed.
QString Aufgeloest(const QString &pfad)
{
    const QFileInfo fi(pfad);
    const QString kanonisch = fi.canonicalFilePath();
    if (!kanonisch.isEmpty())
        return kanonisch;
    // canonicalFilePath is empty for a path that does not exist, so a folder still to be created
    // is judged by its parent's real place plus its own name.
    const QString eltern = QFileInfo(fi.absolutePath()).canonicalFilePath();
    return eltern.isEmpty() ? QDir::cleanPath(pfad) : QDir::cleanPath(eltern + QLatin1Char('/') + fi.fileName());
}

} // namespace

QString ExportUnterordner(const QString &strExport, const QString &strName)
{
    if (strExport.isEmpty())
        return {};
    if (strName.contains(QLatin1Char('/')) || strName.contains(QLatin1Char('\\')) || strName == QLatin1String("..")
        || strName.contains(QChar(0)) || QDir::isAbsolutePath(strName))
        return {};
    const QString basis = QDir::cleanPath(QDir(strExport).absolutePath());
    // A name of "." cleans to the export folder itself and passes.
    const QString ziel = strName.isEmpty() ? basis : QDir::cleanPath(basis + QLatin1Char('/') + strName);
    if (!Innerhalb(basis, ziel))
        return {};
    // A link inside the export folder may point elsewhere: compare where both really are.
    if (!Innerhalb(Aufgeloest(basis), Aufgeloest(ziel)))
        return {};
    return ziel;
}

ExportOrdnerErgebnis ExportOrdnerAnlegen(const QString &strExport, const QString &strName)
{
    ExportOrdnerErgebnis e;
    const QString ziel = ExportUnterordner(strExport, strName);
    bool vorhanden = false;
    bool ok = !ziel.isEmpty();
    if (ok) {
        const QFileInfo fi(ziel);
        vorhanden = fi.isDir();
        // A plain file of that name counts as failure; mkpath also creates missing parents.
        ok = vorhanden || (!fi.exists() && QDir().mkpath(ziel));
    }
    if (!ok) {
        kxp::MsgBox(ExportOrdnerUngueltigText(), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Fehler);
        return e;
    }
    e.Stand = vorhanden ? ExportOrdnerStand::Vorhanden : ExportOrdnerStand::Angelegt;
    e.Pfad = ziel;
    return e;
}

bool SeitenbilderLoeschen(const QString &strOrdner)
{
    QDir d(strOrdner);
    bool alle = true;
    const QStringList namen = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString &n : namen) {
        // The match is case-sensitive, as SeiteSpeichern writes the suffix: "x.bmp" stays.
        if (!n.endsWith(QLatin1String(".BMP")))
            continue;
        // A failed removal does not stop the loop, so the remaining bitmaps still go.
        if (!d.remove(n))
            alle = false;
    }
    return alle;
}

} // namespace kxpgrid
