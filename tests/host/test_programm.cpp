// The program itself: started offscreen in a home folder of its own, it reaches the last step of
// its start-up trace and keeps running until it is ended.
#include "modKalvex.h"
#include "testsupport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QLibraryInfo>
#include <QThread>
#include <QTranslator>
#include <gtest/gtest.h>

namespace {

// Qt's own texts (message-box buttons, file dialogs) come in German: the translation the program
// loads at start is installed.
TEST(Programm, QtsOwnTextsAreGerman)
{
    QTranslator qt;
    ASSERT_TRUE(kalvex::LadeQtUebersetzung(qt))
        << "qtbase_de.qm missing in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString();
    EXPECT_EQ(qt.translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    EXPECT_EQ(qt.translate("QPlatformTheme", "&Yes"), QStringLiteral("&Ja"));
    EXPECT_EQ(qt.translate("QFileDialog", "Open"), QStringLiteral("Öffnen"));
}

TEST(Programm, StartsOffscreenUntilTheTraceHoldsStep99)
{
    QTemporaryDir home;
    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("Documents")));
    QProcess kalvex;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), home.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    kalvex.setProcessEnvironment(env);
    kalvex.setProgram(QStringLiteral(KXP_PROGRAM_DIR "/kalvex"));
    kalvex.setArguments({QStringLiteral("--debug")});
    kalvex.start();
    ASSERT_TRUE(kalvex.waitForStarted());
    const QString spur = home.filePath(QStringLiteral("Documents/RuvozoRor4/RuvozoRor.log"));
    QElapsedTimer uhr;
    uhr.start();
    QString zeile;
    while (uhr.elapsed() < 60000 && kalvex.state() == QProcess::Running) {
        QFile f(spur);
        if (f.open(QIODevice::ReadOnly))
            zeile = QString::fromUtf8(f.readAll()).trimmed();
        if (zeile.endsWith(QStringLiteral("Kalvex Pro 99 Start")))
            break;
        kalvex.waitForFinished(100);
    }
    EXPECT_TRUE(zeile.endsWith(QStringLiteral("Kalvex Pro 99 Start"))) << zeile.toStdString() << "\n"
                                                                       << kalvex.readAllStandardError().toStdString();
    EXPECT_EQ(kalvex.state(), QProcess::Running);
    // The data files were copied into the data folder, and the first start noted today's date.
    EXPECT_TRUE(QFileInfo::exists(home.filePath(QStringLiteral("Documents/RuvozoRor4/Datenbank/RuvozoRor.sqlite"))));
    kalvex.kill();
    kalvex.waitForFinished();
}

} // namespace
