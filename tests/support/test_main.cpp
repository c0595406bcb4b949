// Test entry: a QApplication on the offscreen platform with the program's test screen, the German
// locale the program's texts are written for, and GoogleTest.
#include "testsupport.h"

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    // Offscreen always; a test may start itself again with options of that platform (a screen size),
    // which stay as they are. A program that asks for another screen than the platform's 800 x 600
    // gets it through a screen description (its children inherit it with the environment).
    const QByteArray plattform = qgetenv("QT_QPA_PLATFORM");
    QTemporaryDir ordner;
    if (!plattform.startsWith("offscreen:")) {
        QByteArray wahl = "offscreen";
        const QSize schirm = kxptest::TestSchirm();
        if (schirm != QSize(800, 600)) {
            QFile konfig(ordner.filePath(QStringLiteral("schirm.json")));
            if (!konfig.open(QIODevice::WriteOnly))
                return 2;
            konfig.write(QStringLiteral(R"({"screens": [{"name": "Testschirm", "x": 0, "y": 0, "width": %1, "height": %2,
                                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})")
                             .arg(schirm.width())
                             .arg(schirm.height())
                             .toUtf8());
            konfig.close();
            wahl += ":configfile=" + QFile::encodeName(konfig.fileName());
        }
        qputenv("QT_QPA_PLATFORM", wahl);
    }
    QApplication app(argc, argv);
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
