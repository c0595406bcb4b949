/*
 * Supplies fixed interface texts, file and path helpers, program starts and a wait that keeps
 * events running. Both start functions resolve a name through aufloesen; ShellStartenUndWarten
 * handles executable files itself and hands the rest to ShellAusfuehren, whose result counts as
 * success above 32. Waiting for a program goes through Warte, so the caller's event handlers can
 * run before the call returns.
 */
#include "modZAK.h"
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

namespace kxp {

QString LadeResString(int id, const QString &standard)
{
    static const QHash<int, QString> tabelle = {
        {1, QStringLiteral("Eigenschaften")},
        {2, QStringLiteral("Ergebnisse")},
        {3, QStringLiteral("Bezeichnung")},
        {4, QStringLiteral("Wert")},
        {5, QStringLiteral("Name:")},
        {6, QStringLiteral("Status:")},
        {7, QStringLiteral("Querschnitt:")},
        {8, QStringLiteral("Länge:")},
        {9, QStringLiteral("Impedanz R/R0:")},
        {10, QStringLiteral("Bauart:")},
        {11, QStringLiteral("Klasse:")},
        {12, QStringLiteral("Bereich min:")},
        {13, QStringLiteral("Bereich max:")},
        {14, QStringLiteral("Einstellwert:")},
        {15, QStringLiteral("Spannung U:")},
        {16, QStringLiteral("Strom I")},
        {17, QStringLiteral("Leistung P:")},
        {18, QStringLiteral("Leistung Q:")},
        {19, QStringLiteral("Typ:")},
        {20, QStringLiteral("Impedanz X/X0:")},
        {21, QStringLiteral("Anzahl")},
        {22, QStringLiteral("Strombegrenzung:")},
        {23, QStringLiteral("Spannungsfall:")},
        {24, QStringLiteral("Sicherung:")},
        {25, QStringLiteral("Anschluss:")},
        {26, QStringLiteral("Grenzwert:")},
        {50, QStringLiteral("&Öffnen")},
        {51, QStringLiteral("&Abbrechen")},
        {52, QStringLiteral("&Löschen")},
        {53, QStringLiteral("&Bearbeiten")},
        {54, QStringLiteral("&Zurück")},
        {70, QStringLiteral("Bitte tragen Sie den Projektnamen in das Formular ein. Die Datenbank erhält diesen Namen.")},
        {71, QStringLiteral("Der Projektname ist bereits vergeben, bitte geben Sie dem Projekt einen anderen Namen.")},
    };
    // An id that is not in the table gives the caller's default text.
    return tabelle.value(id, standard);
}

bool DateiExistiert(const QString &pfad)
{
    if (pfad.isEmpty())
        return false;
    const QFileInfo fi(pfad);
    // Hidden files count as missing, and so do folders and links whose target is gone.
    return fi.exists() && fi.isFile() && !fi.isHidden();
}

bool VerzeichnisExistiert(const QString &pfad)
{
    return !pfad.isEmpty() && QFileInfo::exists(pfad);
}

bool VerzeichnisErstellen(const QString &pfad)
{
    // mkdir makes only the last level and fails if the folder is already there, so false does not
    // always mean that the folder is missing.
    if (pfad.isEmpty() || !QDir().mkdir(pfad))
        return false;
    return VerzeichnisExistiert(pfad);
}

bool DateiLoeschen(const QString &pfad)
{
    const QFileInfo fi(pfad);
    // True means that nothing is left at the path, so a missing file is a success. exists()
    // follows links, hence the extra test: a link with a lost target must still be removed.
    if (pfad.isEmpty() || (!fi.exists() && !fi.isSymLink()))
        return true;
    // A real folder is refused, while a link to a folder goes on to remove, which deletes the link
    // and not its target.
    if (fi.isDir() && !fi.isSymLink())
        return false;
    return QFile::remove(pfad);
}

void PfadZerlegen(const QString &pfad, QString &ordner, QString &name, QString &erweiterung)
{
    const qsizetype q = pfad.lastIndexOf(QLatin1Char('/'));
    const QString datei = q >= 0 ? pfad.mid(q + 1) : pfad;
    ordner = q >= 0 ? pfad.left(q) : QString();
    // The dot is searched for in the last part only, so "/a.b/c" has no extension. "/a/b.tar.gz"
    // splits into "/a", "b.tar" and "gz", and ".profil" into an empty name and "profil".
    const qsizetype p = datei.lastIndexOf(QLatin1Char('.'));
    if (p >= 0) {
        name = datei.left(p);
        erweiterung = datei.mid(p + 1);
    } else {
        name = datei;
        erweiterung.clear();
    }
}

QString SichererDateiname(const QString &text)
{
    static const QString verboten = QStringLiteral("\\/:*?\"<>|");
    QString s = text;
    // Path separators, characters file systems refuse and control characters (a newline or escape in
    // a planner's name would otherwise reach the file name) all become "_".
    for (QChar &c : s)
        if (verboten.contains(c) || c.unicode() < 0x20 || c.unicode() == 0x7F)
            c = QLatin1Char('_');
    // "." and ".." name folders, so a text of dots alone is replaced whole; "a.b" keeps its dot.
    if (!s.isEmpty() && s.count(QLatin1Char('.')) == s.size())
        s.fill(QLatin1Char('_'));
    // A file name may hold at most 255 bytes; cut at a character boundary.
    while (s.toUtf8().size() > 255) {
        s.chop(1);
        if (!s.isEmpty() && s.back().isHighSurrogate())
            s.chop(1);
    }
    return s;
}

namespace {
// Callers test for a result above 32, so the success value must stay above that limit and the two
// error values below it.
constexpr qint32 kErfolg = 33;
constexpr qint32 kDateiFehlt = 2;
constexpr qint32 kKeineZuordnung = 31;

// A text with a scheme of more than one letter ("https:", "mailto:") is an address, not a file.
bool istAdresse(const QString &datei)
{
    const QUrl url(datei, QUrl::StrictMode);
    // The length test keeps a drive letter as in "C:/x" from passing as a scheme, and an existing
    // file whose name holds a colon is taken as a file.
    return url.isValid() && url.scheme().size() > 1 && !QFileInfo::exists(datei);
}

bool istProgramm(const QFileInfo &fi)
{
    // Folders usually carry the execute bit on Unix, so isExecutable alone would accept them.
    return fi.isFile() && fi.isExecutable();
}

// The file as given, relative to `ordner` when given, or a program of that name on the search path.
QFileInfo aufloesen(const QString &datei, const QString &ordner)
{
    if (QFileInfo(datei).isAbsolute() || ordner.isEmpty()) {
        const QFileInfo fi(datei);
        if (fi.exists() || fi.isAbsolute() || datei.contains(QLatin1Char('/')))
            return fi;
    } else {
        const QFileInfo fi(QDir(ordner).filePath(datei));
        if (fi.exists() || datei.contains(QLatin1Char('/')))
            return fi;
    }
    // Only a bare name gets here; one with a slash has returned above. If the search finds
    // nothing, the result names a file that need not exist, which callers have to test.
    const QString programm = QStandardPaths::findExecutable(datei);
    return QFileInfo(programm.isEmpty() ? datei : programm);
}
} // namespace

qint32 ShellAusfuehren(const QString &datei, const QString &parameter, qint32, const QString &ordner,
                       const QString &operation)
{
    if (!operation.isEmpty() && operation.compare(QStringLiteral("open"), Qt::CaseInsensitive) != 0)
        return kKeineZuordnung;
    if (istAdresse(datei))
        return QDesktopServices::openUrl(QUrl(datei)) ? kErfolg : kKeineZuordnung;
    const QFileInfo fi = aufloesen(datei, ordner);
    if (datei.isEmpty() || !fi.exists())
        return kDateiFehlt;
    // Executables are started directly; other files go to the application the desktop assigns to
    // them. kErfolg says that the start worked, not how the program ended.
    if (istProgramm(fi)) {
        return QProcess::startDetached(fi.absoluteFilePath(), QProcess::splitCommand(parameter), ordner) ? kErfolg
                                                                                                   : kKeineZuordnung;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(fi.absoluteFilePath())) ? kErfolg : kKeineZuordnung;
}

bool ShellStartenUndWarten(const QString &datei, const QString &parameter, const QString &ordner, const QString &,
                           bool warten, bool)
{
    const QFileInfo fi = aufloesen(datei, ordner);
    // Documents and addresses are only opened: there is no process to wait for, so warten has no
    // effect on them.
    if (!istProgramm(fi))
        return ShellAusfuehren(datei, parameter, 1, ordner) > 32;
    const QStringList argumente = QProcess::splitCommand(parameter);
    if (!warten)
        return QProcess::startDetached(fi.absoluteFilePath(), argumente, ordner);
    QProcess prozess;
    prozess.setProgram(fi.absoluteFilePath());
    prozess.setArguments(argumente);
    if (!ordner.isEmpty())
        prozess.setWorkingDirectory(ordner);
    prozess.start();
    if (!prozess.waitForStarted())
        return false;
    // Wait in steps of 500 ms so that the user interface keeps running meanwhile.
    while (prozess.state() != QProcess::NotRunning && !prozess.waitForFinished(0))
        Warte(500);
    // The program has ended by now, but its exit code is not looked at.
    return true;
}

quint32 Zeitstempel()
{
    QElapsedTimer t;
    t.start();
    // Cut to 32 bits, the count wraps after about 49.7 days. Take the difference of two stamps as
    // quint32, which stays right across one wrap.
    return static_cast<quint32>(static_cast<quint64>(t.msecsSinceReference()));
}

void Warte(qint32 millisekunden)
{
    if (millisekunden <= 0)
        return;
    // The local loop handles user input and timers too, so the caller can be entered again while
    // it waits.
    QEventLoop schleife;
    QTimer zeit;
    zeit.setSingleShot(true);
    zeit.setTimerType(Qt::PreciseTimer);
    QObject::connect(&zeit, &QTimer::timeout, &schleife, &QEventLoop::quit);
    zeit.start(millisekunden);
    schleife.exec();
}

} // namespace kxp
