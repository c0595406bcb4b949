/*
 * Names the component's temporary documents, remembers the documents registered in this process,
 * and prints a document by running two external programs. DruckeDokument has soffice convert the
 * file to PDF in a temporary folder and then passes the PDF to lp; both run through laufe, which
 * enforces the time limit and reports the outcome. The registry is a list inside a function that
 * lives as long as the process and starts empty.
 */
#include "modKXPWord.h"
#include "Meldung.h"
#include "modDruckerDienst.h"
#include "modVTGlobal.h"
#include "modZAK.h"
#include <QDir>
#include <QFileInfo>
#include <QList>
#include <QPair>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTime>
#include <QUrl>
#include <csignal>
#include <unistd.h>

namespace modKXPWord {

QString DataDocumentName()
{
    const QTime t = QTime::currentTime();
    return QStringLiteral("Data_") + t.toString(QStringLiteral("HHmmss"));
}

QString TempDocs() { return kxp::GlobalePfade().strDokumentePfad + QStringLiteral("/TempDocs"); }

bool TempDocsBereit()
{
    // The result of mkpath is ignored, since the state of the folder afterwards decides.
    QDir().mkpath(TempDocs());
    const QFileInfo fi(TempDocs());
    return fi.isDir() && fi.isWritable();
}

// At 14:30:05 the prefix Bericht_ gives Bericht_143005.docx, then Bericht_143005_2.docx. The file
// is not created here, so two calls without a write in between can return the same name.
QString NeuerTempName(const QString &praefix)
{
    const QString stamm = TempDocs() + QLatin1Char('/') + praefix + QTime::currentTime().toString(QStringLiteral("HHmmss"));
    QString pfad = stamm + QStringLiteral(".docx");
    for (int n = 2; QFileInfo::exists(pfad); ++n)
        pfad = stamm + QStringLiteral("_%1.docx").arg(n);
    return pfad;
}

void RemoveFileIfExists(const QString &pfad)
{
    if (pfad.isEmpty())
        return;
    if (kxp::DateiExistiert(pfad))
        kxp::DateiLoeschen(pfad);
}

namespace {
QList<QPair<QString, QString>> &register_()
{
    static QList<QPair<QString, QString>> r; // file name, full path
    return r;
}

// Runs a helper in a process group of its own and waits for it; a helper that exceeds the time
// limit is ended together with everything it started.
bool laufe(const QString &programm, const QStringList &argumente, int zeitlimitMs, QString *fehler)
{
    QProcess p;
    p.setProgram(programm);
    p.setArguments(argumente);
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.setStandardOutputFile(QProcess::nullDevice());
    // Runs in the child before the program starts; the group number becomes the child's pid, which
    // is why kill gets -pid.
    p.setChildProcessModifier([] { ::setpgid(0, 0); });
    p.start();
    if (!p.waitForStarted()) {
        if (fehler)
            *fehler = programm + QStringLiteral(": ") + p.errorString();
        return false;
    }
    // Read before the wait, because processId is 0 once the process has ended, and kill with 0
    // would reach this program's own group.
    const qint64 pid = p.processId();
    if (!p.waitForFinished(zeitlimitMs)) {
        ::kill(-pid_t(pid), SIGKILL);
        p.waitForFinished(5000);
        if (fehler)
            *fehler = programm + QStringLiteral(": Zeitlimit überschritten");
        return false;
    }
    ::kill(-pid_t(pid), SIGKILL); // whatever the helper left behind in its group
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (fehler)
            *fehler = programm + QStringLiteral(": Rückgabewert %1").arg(p.exitCode());
        return false;
    }
    return true;
}
} // namespace

void RegistriereDokument(const QString &pfad)
{
    const QFileInfo fi(pfad);
    register_().append({fi.fileName(), fi.absoluteFilePath()});
}

QString FindeDokument(const QString &name)
{
    const QList<QPair<QString, QString>> &r = register_();
    for (qsizetype i = r.size() - 1; i >= 0; --i)
        if (r.at(i).first.compare(name, Qt::CaseInsensitive) == 0 && !name.isEmpty())
            return r.at(i).second;
    return QString();
}

bool DruckeDokument(const QString &pfad, int zeitlimitMs, QString *fehler)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty()) {
        kxp::MsgBox(QStringLiteral("Zum Drucken wird LibreOffice benötigt, es ist nicht installiert."),
                    kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung, kxp::AppTitel());
        if (fehler)
            *fehler = QStringLiteral("LibreOffice fehlt");
        return false;
    }
    // The folder goes away with this object on return, taking profile and PDF along; laufe has
    // waited for lp by then.
    QTemporaryDir tmp;
    if (!tmp.isValid()) {
        if (fehler)
            *fehler = tmp.errorString();
        return false;
    }
    // With the user's own profile a running LibreOffice could take over the call.
    const QString profil = tmp.filePath(QStringLiteral("profil"));
    const QString ausgabe = tmp.filePath(QStringLiteral("pdf"));
    QDir().mkpath(ausgabe);
    const QFileInfo quelle(pfad);
    if (!laufe(soffice,
               {QStringLiteral("--headless"), QStringLiteral("--norestore"),
                QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profil).toString(),
                QStringLiteral("--convert-to"), QStringLiteral("pdf"), QStringLiteral("--outdir"), ausgabe,
                quelle.absoluteFilePath()},
               zeitlimitMs, fehler))
        return false;
    const QString pdf = ausgabe + QLatin1Char('/') + quelle.completeBaseName() + QStringLiteral(".pdf");
    // soffice can end with code 0 without having written a file, so the file itself is checked.
    if (!QFileInfo(pdf).isFile()) {
        if (fehler)
            *fehler = QStringLiteral("keine PDF-Datei erzeugt");
        return false;
    }
    const QString lp = QStandardPaths::findExecutable(QStringLiteral("lp"));
    if (lp.isEmpty()) {
        if (fehler)
            *fehler = QStringLiteral("lp fehlt");
        return false;
    }
    QStringList argumente;
    const QString drucker = kxp::AusgabeDrucker();
    // Without -d, lp uses the default printer.
    if (!drucker.isEmpty())
        argumente << QStringLiteral("-d") << drucker;
    argumente << QStringLiteral("-n") << QStringLiteral("1") << QStringLiteral("-o") << QStringLiteral("collate=true")
              << pdf;
    // The time limit applies to conversion and lp separately, so the whole may take about twice as
    // long.
    return laufe(lp, argumente, zeitlimitMs, fehler);
}

} // namespace modKXPWord
