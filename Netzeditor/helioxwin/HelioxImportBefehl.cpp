#include "HelioxImportBefehl.h"

#include "Fehler.h"
#include "FensterRegister.h"
#include "HelioxDatei.h"
#include "IctlNetz.h"
#include "IfrmHelioxImport.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "modHeliox.h"
#include "modRunden.h"
#include "modVTGlobal.h"

#include <QAction>
#include <QFileDialog>
#include <QLocale>

namespace kxpheliox {

namespace {

HelioxDateiwahl &Dateiwahl()
{
    static HelioxDateiwahl w;
    return w;
}

QString WaehleDatei(QWidget *eltern, const QString &ordner, const QString &filter)
{
    if (Dateiwahl())
        return Dateiwahl()(eltern, ordner, filter);
    // The main window's open-file dialog of the import.
    QFileDialog dlgHelioxImport(eltern, QString(), ordner, filter);
    dlgHelioxImport.setObjectName(QStringLiteral("dlgHelioxImport"));
    dlgHelioxImport.setOption(QFileDialog::DontUseNativeDialog);
    dlgHelioxImport.setFileMode(QFileDialog::ExistingFile);
    dlgHelioxImport.setAcceptMode(QFileDialog::AcceptOpen);
    if (dlgHelioxImport.exec() != QDialog::Accepted || dlgHelioxImport.selectedFiles().isEmpty())
        return {};
    return dlgHelioxImport.selectedFiles().constFirst();
}

QString ZahlText(double dblWert)
{
    QLocale l;
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(dblWert, 'f', QLocale::FloatingPointShortest);
}

// A plant is imported at the free output of a board: that is what must be selected.
bool FreierAbgangGewaehlt(const IctlNetz &ctlNetz, clsNetz &netz)
{
    qint32 lngID = -1, lngKlemme = -1;
    ctlNetz.GetSelectObject(lngID, lngKlemme);
    const auto *v = dynamic_cast<const clsVerteilung *>(netz.GetObjectByID(lngID, false));
    return v && v->AbgangFrei(lngKlemme);
}

void Hinweis(const QString &text)
{
    kxp::MsgBox(text, kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Keins, kxp::AppTitel());
}

} // namespace

void SetzeHelioxDateiwahl(HelioxDateiwahl wahl)
{
    Dateiwahl() = std::move(wahl);
}

bool mnuHelioxImport_Click(IctlNetz &ctlNetz, QWidget *eltern, QAction *)
{
    return kxp::FehlerProzedur(
        kxpgrid::ErrPtnr(), QStringLiteral("frmSpannungsfall"), QStringLiteral("mnuHelioxImport_Click"), false,
        [&]() -> bool {
            clsNetz *netz = kxpgrid::AktuellesNetz();
            if (!netz)
                kxp::RaiseObjektFehlt(QStringLiteral("frmSpannungsfall"));
            if (!FreierAbgangGewaehlt(ctlNetz, *netz)) {
                Hinweis(QStringLiteral("Heliox-Import: Wählen Sie zuerst im Netz den freien Abgang einer Verteilung, "
                                       "an den die Solaranlage angeschlossen werden soll (Linksklick auf den "
                                       "Abgang)."));
                return false;
            }
            const double dblUn = netz->Un();
            if (dblUn < 396 || dblUn > 404) {
                Hinweis(QStringLiteral("Heliox-Import nicht möglich! Nennspannung=") + ZahlText(dblUn) +
                        QStringLiteral(" V"));
                return false;
            }
            const QString strDatei =
                WaehleDatei(eltern, kxp::GlobalePfade().strDatenPfad, QStringLiteral("Heliox (*.cfg)"));
            if (strDatei.isEmpty())
                return false;
            // The file comes from outside: a malformed one is refused before anything shows it.
            const HelioxLesung lesung = LiesHelioxDatei(strDatei);
            if (!lesung.blnGueltig) {
                kxp::MsgBox(HelioxAblehnungsText(strDatei, lesung), kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Warnung,
                            kxp::AppTitel());
                return false;
            }

            auto frm = kxpgrid::ErzeugeFenster<IfrmHelioxImport>(eltern);
            if (!frm)
                return false;
            frm->Init(strDatei);
            frm->Zeigen();
            if (!frm->blnStart())
                return false;
            qint32 lngID = -1, lngKlemme = -1;
            ctlNetz.GetSelectObject(lngID, lngKlemme);
            frm.reset();

            HelioxHinweise hinweise;
            if (!Import_Heliox(lngID, lngKlemme, strDatei, &hinweise)) {
                Hinweis(QStringLiteral("Heliox-Import fehlgeschlagen!"));
                return false;
            }
            ctlNetz.StatusAktuell(false);
            ctlNetz.Changed(true);
            ctlNetz.NetzZeichnen();
            QString text = QStringLiteral("Heliox-Import erfolgreich!");
            if (hinweise.blnKeinLastfluss)
                text += QStringLiteral("\r\nDer Lastfluss ließ sich nicht berechnen: die Sicherung des Zweiges ist "
                                       "noch zu wählen.");
            else if (hinweise.blnKeineSicherung)
                text += QStringLiteral("\r\nKeine Sicherung für ") + ZahlText(kxp::RundeFormat(hinweise.dblStrom, 2)) +
                        QStringLiteral(" A im Katalog gefunden: die Sicherung des Zweiges ist noch zu wählen.");
            if (hinweise.blnKeinKabeltyp)
                text += QStringLiteral("\r\nKein Kabeltyp für '") + hinweise.strKabelTyp +
                        QStringLiteral("' gefunden: Leitungsdaten fehlen.");
            Hinweis(text);
            return true;
        });
}

} // namespace kxpheliox
