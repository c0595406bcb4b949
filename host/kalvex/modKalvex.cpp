#include "modKalvex.h"

#include "IKabelmodul.h"
#include "KXPCable4.h"
#include "KXPAmpacity4Fenster.h"
#include "KXPCable4Fenster.h"
#include "QtMeldungen.h"
#include "clsInfo.h"
#include "clsQZSchutz.h"
#include "clsVTRQErrPtnr.h"
#include "clsVTRQProjekt.h"
#include "clsVTRQStrBel.h"
#include "clsVTRQVorAvev.h"
#include "frmErrPtnr.h"
#include "modVTGlobal.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QTranslator>
#include <memory>

namespace kalvex {

void FensterEinrichten() { QApplication::setWindowIcon(kxp::GetAppIcon()); }

bool LadeQtUebersetzung(QTranslator &uebersetzer)
{
    return uebersetzer.load(QLocale(QLocale::German), QStringLiteral("qtbase"), QStringLiteral("_"),
                            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
}

void BenutzerDatenUebergeben(IVTRQProjekt &projekt, IVTRQVorAvev &eintritt)
{
    const QString datei = clsVTRQProjekt::BenutzerDatei();
    const QString abschnitt = QString::fromLatin1(clsVTRQProjekt::BenutzerAbschnitt);
    const QString firma = kxp::LeseIni(datei, abschnitt, QStringLiteral("Firma"), QString()).trimmed();
    const QString name = kxp::LeseIni(datei, abschnitt, QStringLiteral("Name"), QString()).trimmed();
    projekt.CheckBenutzerDaten(firma, name, QString(), QString(), QString(), QString(), QString());
    eintritt.BenutzerDaten(projekt.BenutzerFirma(), projekt.BenutzerName(), projekt.BenutzerOrt(),
                           projekt.BenutzerStrasse(), projekt.BenutzerTelefon(), projekt.BenutzerFax(),
                           projekt.BenutzerEmail());
}

int Starte(const StartOptionen &optionen)
{
    FensterEinrichten();
    const QString pfad = optionen.ProgrammPfad;
    kxp::InitPfade(pfad);
    kxp::KopiereDatendateien();
    if (optionen.Dialoge) {
        kxp::InstalliereQtMeldungen();
        InstalliereFehlerdialog();
    }
    KabelFensterAnmelden();
    // The ampacity component shows its dialog only once its window library has handed it over.
    StrBelFensterAnmelden();
    QApplication::setQuitOnLastWindowClosed(false);

    int ergebnis = 1;
    std::unique_ptr<IVTRQErrPtnr> err(KXPFault4_Create());
    err->Initialize(pfad, QStringLiteral("kalvex pro"), QStringLiteral(KALVEX_VERSION));
    err->ExitProgram = [&ergebnis] {
        ergebnis = 3;
        QCoreApplication::exit(3);
    };
    std::unique_ptr<IclsInfo> info(KXPNotice4_Create());
    std::unique_ptr<IKabelmodul> kabel = ErzeugeKabelmodul();
    kabel->Init(pfad, info.get());
    kabel->OpenDatabase(kxp::GlobalePfade().strDatenbankPfad);
    std::unique_ptr<IVTRQProjekt> projekt(KXPArchive4_Create());
    projekt->Init(pfad);
    std::unique_ptr<_clsQZSchutz> schutz = ErzeugeQZSchutz(pfad);
    schutz->Init(err.get(), projekt.get());
    std::unique_ptr<IVTRQStrBel> strbel = ErzeugeStrBel();

    auto eintritt = std::make_unique<clsVTRQVorAvev>();
    bool beendet = false;
    // OnEnd comes from inside the main window's own handler: the loop ends once it has returned.
    eintritt->OnEnd = [&beendet] {
        beendet = true;
        QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    };
    try {
        if (!eintritt->Init(pfad, err.get(), kabel.get(), projekt.get(), schutz.get(), strbel.get(), info.get()))
            return 2;
    } catch (...) {
        return 2;
    }
    BenutzerDatenUebergeben(*projekt, *eintritt);
    if (!eintritt->FormularSpannungsfall(optionen.Debug))
        return 2;
    if (optionen.NachStart)
        optionen.NachStart(*eintritt);
    const int code = beendet ? 0 : QApplication::exec();
    ergebnis = beendet ? 0 : code;
    eintritt.reset();
    kabel->CloseDatabase();
    return ergebnis;
}

} // namespace kalvex
