// kalvex: the program. It takes its own folder as program folder; "--debug" (or KALVEX_DEBUG=1)
// writes the start-up trace.
#include "modKalvex.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("kalvex pro"));
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QTranslator qt;
    if (kalvex::LadeQtUebersetzung(qt))
        QApplication::installTranslator(&qt);
    kalvex::StartOptionen o;
    o.ProgrammPfad = QApplication::applicationDirPath();
    o.Debug = QApplication::arguments().contains(QStringLiteral("--debug")) || qEnvironmentVariableIntValue("KALVEX_DEBUG") == 1;
    return kalvex::Starte(o);
}
