/*
 * Works out where the program and the user's data live, copies the shipped databases into the
 * user's folder and supplies colours and pictures. InitPfade fills the one shared Pfade object
 * that ProgrammDatenbankPfad, KopiereDatendateien and DebugTrace read, so it has to run before
 * them; while the data folder is still empty, DebugTrace writes nothing. The colour and picture
 * functions leave that state alone, but those that use the palette or a pixmap need a
 * QGuiApplication.
 */
#include "modVTGlobal.h"
#include "modProfil.h"
#include "modZAK.h"
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>
#include <QPalette>
#include <QStandardPaths>
#include <cstdio>

namespace kxp {

Pfade &GlobalePfade()
{
    // Created on the first call and shared from then on: callers get a reference, so what
    // InitPfade writes is seen by later readers.
    static Pfade p;
    return p;
}

QString GetSpecialFolder(int ordnerId, bool erstellen, bool pruefen)
{
    QStandardPaths::StandardLocation ort;
    switch (ordnerId) {
    case CSIDL_DESKTOP: ort = QStandardPaths::DesktopLocation; break;
    case CSIDL_PERSONAL: ort = QStandardPaths::DocumentsLocation; break;
    case CSIDL_APPDATA: ort = QStandardPaths::GenericDataLocation; break;
    default: return QString();
    }
    QString pfad = QStandardPaths::writableLocation(ort);
    if (pfad.isEmpty())
        return QString();
    // Creation comes before the check, so that with both flags set a missing folder is made first
    // and then passes.
    if (erstellen && !QFileInfo::exists(pfad))
        QDir().mkpath(pfad);
    if (pruefen && !QFileInfo(pfad).isDir())
        return QString();
    return pfad;
}

QString GetEigeneDateien()
{
    return GetSpecialFolder(CSIDL_PERSONAL, false, true);
}

void InitPfade(const QString &programmPfad, const QString &dokumenteOrdner)
{
    Pfade &p = GlobalePfade();
    QString doku = dokumenteOrdner;
    if (doku.isEmpty())
        doku = GetEigeneDateien();
    if (doku.isEmpty()) // known but not created yet (a fresh account): created below with the data folder
        doku = GetSpecialFolder(CSIDL_PERSONAL, false, false);
    if (doku.isEmpty())
        doku = QDir::homePath();
    // Trailing slashes go because the paths below add their own: "/home/a//" becomes "/home/a".
    // The size test keeps a lone "/" from becoming empty.
    while (doku.size() > 1 && doku.endsWith(QLatin1Char('/')))
        doku.chop(1);
    p.strDatenOrdner = doku + QStringLiteral("/RuvozoRor4");
    QDir().mkpath(p.strDatenOrdner); // the documents folder itself may not exist yet on Linux
    QString prog = programmPfad;
    while (prog.size() > 1 && prog.endsWith(QLatin1Char('/')))
        prog.chop(1);
    p.strProgrammPfad = prog;
    p.strDatenPfad = p.strDatenOrdner + QStringLiteral("/Daten");
    QDir().mkpath(p.strDatenPfad); // the project file dialogs start in it
    // This folder and the next two are only named here; KopiereDatendateien creates the database
    // folder when it has something to copy from.
    p.strDatenbankPfad = p.strDatenOrdner + QStringLiteral("/Datenbank");
    p.strDokumentePfad = p.strDatenOrdner + QStringLiteral("/Dokumente");
    p.strExportPfad = p.strDatenOrdner + QStringLiteral("/Export");
    // Templates and pictures are read from beside the program, unlike the folders above, which
    // belong to the user.
    p.strVorlagenPfad = prog + QStringLiteral("/Vorlagen");
    p.strBilderPfad = prog + QStringLiteral("/Bilder");
    p.strIniDatei = p.strDatenOrdner + QStringLiteral("/ruvozoror.ini");
}

QString ProgrammDatenbankPfad()
{
    return GlobalePfade().strProgrammPfad + QStringLiteral("/Datenbank");
}

namespace {
// True when the user's copy is the shipped file as it was copied: same size and the modification
// time the copy was given.
bool GleicheKopie(const QFileInfo &quelle, const QFileInfo &ziel)
{
    // Times are compared for equality, not for newer or older, so a copy that differs in either
    // direction is replaced. This works only because ErsetzeDurchKopie gives the copy the source's
    // time; otherwise each run would copy again.
    return ziel.exists() && ziel.size() == quelle.size() &&
           ziel.lastModified() == quelle.lastModified();
}

// Copies the file beside the target and renames it over the target, so that the target is either
// the old or the whole new file; the copy gets the source's modification time.
bool ErsetzeDurchKopie(const QFileInfo &quelle, const QString &ziel)
{
    const QString neu = ziel + QStringLiteral(".neu");
    // QFile::copy refuses to overwrite, so a ".neu" file left by an interrupted run would block
    // the copy.
    QFile::remove(neu);
    if (!QFile::copy(quelle.absoluteFilePath(), neu))
        return false;
    QFile kopie(neu);
    const bool zeitGesetzt = kopie.open(QIODevice::ReadWrite) &&
                             kopie.setFileTime(quelle.lastModified(), QFileDevice::FileModificationTime);
    kopie.close();
    QFile::setPermissions(neu, QFile::permissions(neu) | QFileDevice::WriteOwner);
    // std::rename is used because QFile::rename refuses an existing target. A copy without the
    // source's time is discarded as well, since GleicheKopie could not recognise it later. On
    // failure the old target stays in place.
    if (!zeitGesetzt || std::rename(QFile::encodeName(neu).constData(), QFile::encodeName(ziel).constData()) != 0) {
        QFile::remove(neu);
        return false;
    }
    return true;
}
} // namespace

// Returns the names of the files that were replaced, in name order; an empty list can mean that
// all were current, that no source folder exists or that copying failed.
QStringList KopiereDatendateien()
{
    QStringList kopiert;
    const Pfade &p = GlobalePfade();
    const QDir quelle(ProgrammDatenbankPfad());
    if (!quelle.exists() || p.strDatenbankPfad.isEmpty())
        return kopiert;
    QDir().mkpath(p.strDatenbankPfad);
    const auto dateien = quelle.entryInfoList(QStringList{QStringLiteral("*.sqlite")}, QDir::Files, QDir::Name);
    for (const QFileInfo &fi : dateien) {
        const QString ziel = p.strDatenbankPfad + QLatin1Char('/') + fi.fileName();
        if (GleicheKopie(fi, QFileInfo(ziel)))
            continue;
        if (ErsetzeDurchKopie(fi, ziel))
            kopiert << fi.fileName();
    }
    return kopiert;
}

QString LeseIni(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &standard)
{
    const auto wert = ProfilLesen(datei, abschnitt, schluessel);
    // A missing key and an empty value both give the default; only a value that was read is cut to
    // 254 characters, the default is passed on whole.
    if (!wert || wert->isEmpty())
        return standard;
    return wert->left(254);
}

QString IniLesen(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &standard)
{
    return LeseIni(datei, abschnitt, schluessel, standard);
}

bool SchreibeIni(const QString &datei, const QString &abschnitt, const QString &schluessel, const QString &wert)
{
    return ProfilSchreiben(datei, abschnitt, schluessel, wert);
}

void DebugTrace(const QString &ort, qint32 schritt, const QString &text)
{
    const QString ordner = GlobalePfade().strDatenOrdner;
    if (ordner.isEmpty())
        return;
    QFile f(ordner + QStringLiteral("/RuvozoRor.log"));
    // Truncate empties the file on each call, so it holds just the latest entry.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return;
    // A number that is not negative gets a blank where the minus sign would stand: 5 gives " 5 ",
    // -5 gives "-5 ".
    const QString zahl = (schritt < 0 ? QString::number(schritt) : QLatin1Char(' ') + QString::number(schritt)) +
                         QLatin1Char(' ');
    const QString zeile = QDateTime::currentDateTime().toString(QStringLiteral("dd.MM.yy hh:mm")) +
                          QLatin1Char(' ') + ort + zahl + text + QStringLiteral("\r\n");
    f.write(zeile.toUtf8());
}

bool IstKompiliert()
{
    return true;
}

QColor FarbeZuQColor(qint32 farbe)
{
    // A value with the high bit set names a system colour by its index; the application palette
    // stands in for the system's colour scheme.
    if (static_cast<quint32>(farbe) & 0x80000000u) {
        const QPalette pal = QGuiApplication::palette();
        switch (farbe & 0xFF) {
        case 0x05: return pal.color(QPalette::Active, QPalette::Base);       // window background
        case 0x08: return pal.color(QPalette::Active, QPalette::Text);       // window text
        case 0x0B: return pal.color(QPalette::Inactive, QPalette::Midlight); // inactive border
        case 0x0F: return pal.color(QPalette::Active, QPalette::Button);     // button face
        case 0x12: return pal.color(QPalette::Active, QPalette::ButtonText); // button text
        default: return pal.color(QPalette::Active, QPalette::Window);
        }
    }
    // Red sits in the lowest byte, the reverse of the usual RRGGBB notation: 0xFF8000 gives red 0,
    // green 128 and blue 255.
    return QColor(farbe & 0xFF, (farbe >> 8) & 0xFF, (farbe >> 16) & 0xFF);
}

namespace {

// One of the program's own pictures (":/kxp/bilder/<name>.svg") as a square pixmap.
QPixmap SvgBild(const QString &name, int seite)
{
    QSvgRenderer svg(QStringLiteral(":/kxp/bilder/") + name);
    QImage bild(seite, seite, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared first; a picture that cannot be loaded
    // then yields a fully transparent pixmap.
    bild.fill(Qt::transparent);
    if (svg.isValid()) {
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
    }
    return QPixmap::fromImage(bild);
}

} // namespace

QIcon GetAppIcon()
{
    QIcon icon;
    // Each size is drawn from the vector picture itself, so that small icons are not scaled down
    // from a large bitmap.
    for (int seite : {16, 24, 32, 48, 64, 128, 256})
        icon.addPixmap(SvgBild(QStringLiteral("kalvex.svg"), seite));
    return icon;
}

QCursor LadeZoomCursor()
{
    return QCursor(SvgBild(QStringLiteral("zoom.svg"), 32), kZoomCursorHotX, kZoomCursorHotY);
}

// A fixed colour, independent of the palette entry that FarbeZuQColor looks up for the system's
// button face.
qint32 FarbeButtonFace() { return FarbeRGB(212, 208, 200); }
qint32 FarbeBlau() { return FarbeRGB(0, 0, 255); }
qint32 FarbeGrau() { return FarbeRGB(171, 171, 171); }
qint32 FarbeRot() { return FarbeRGB(255, 0, 0); }

qint32 PhasenFarbe(short leiter)
{
    switch (leiter) {
    case 0: return FarbeRGB(0, 0, 255);
    case 1: return FarbeRGB(255, 255, 0);
    case 2: return FarbeRGB(0, 255, 0);
    case 3: return FarbeRGB(200, 0, 200);
    default: return FarbeRGB(100, 100, 100);
    }
}

} // namespace kxp
