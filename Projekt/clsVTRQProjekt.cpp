#include "clsVTRQProjekt.h"
#include "frmAnlagenimport.h"
#include "frmLaden.h"
#include "frmOrganisation.h"
#include "frmSpeichern.h"
#include "Fehler.h"
#include "modArchiv.h"
#include "modVTGlobal.h"

using namespace kxparchiv;

namespace {
const QString kAbschnitt = QString::fromLatin1(clsVTRQProjekt::BenutzerAbschnitt);
}

bool clsVTRQProjekt::Init(const QString &strAppPath)
{
    kxp::InitPfade(strAppPath);
    return false;
}

void clsVTRQProjekt::CloseDatabase(kxp::DbVerbindung &cnnX) { cnnX.Schliessen(); }

kxp::DbVerbindung *clsVTRQProjekt::cnnVarotek() { return nullptr; }

qint32 clsVTRQProjekt::Laden(const QString &strModul, qint32 lngProjektID_Aktuell, QString &strBezeichnung,
                             QString &strKommentar, bool &blnVDE_neu, kxp::DbVerbindung &cnnX, bool &blnGewerbeBau)
{
    modACC::blnGewerbeBau = blnGewerbeBau;
    frmLaden f;
    f.Init(strModul, lngProjektID_Aktuell, cnnX);
    f.exec();
    const qint32 id = f.ProjektID();
    if (id < 0) {
        // Nothing opened: the caller's plan keeps its type, whatever an edit in the chooser touched.
        modACC::blnGewerbeBau = blnGewerbeBau;
        blnVDE_neu = f.isVDE_neu();
    } else {
        blnGewerbeBau = modACC::blnGewerbeBau;
        f.Get_Param(strBezeichnung, strKommentar, blnVDE_neu);
    }
    return id;
}

qint32 clsVTRQProjekt::Speichern(const QString &strModul, qint32 lngID, bool &blnVDE_neu, QString &strBezeichnung,
                                 kxp::DbVerbindung &cnnX, bool &blnGewerbeBau, qint32 lngDefaultID)
{
    modACC::blnGewerbeBau = blnGewerbeBau;
    try {
        if (lngID > 0 && SchnellSpeichern(cnnX, lngID, modACC::blnGewerbeBau, strBezeichnung, blnVDE_neu))
            return lngID;
    } catch (const kxp::KxpFehler &e) {
        // Refused by the file's write check, which said why: nothing is saved.
        if (e.number() == kSchreibenAbgewiesen)
            return -1;
        throw;
    }
    frmSpeichern f;
    f.Init(strModul, lngDefaultID, cnnX);
    f.exec();
    const qint32 id = f.ProjektID();
    blnGewerbeBau = modACC::blnGewerbeBau;
    strBezeichnung = f.Projektbezeichnung();
    blnVDE_neu = f.NeueVDE();
    return id;
}

bool clsVTRQProjekt::Organisation(QString &strModul, qint32 &lngID, kxp::DbVerbindung &cnnX)
{
    frmOrganisation f;
    f.Init(strModul, cnnX);
    f.exec();
    lngID = f.ProjektID();
    if (lngID < 0)
        return false;
    strModul = f.ModulID();
    return true;
}

qint32 clsVTRQProjekt::ModulRecordId(const QString &strModul, qint32 lngProjektID, kxp::DbVerbindung &cnnX)
{
    return kxparchiv::ModulRecordId(cnnX, strModul, lngProjektID);
}

QString clsVTRQProjekt::BenutzerDatei()
{
    return kxp::GlobalePfade().strDatenOrdner + QStringLiteral("/KALVEX.INI");
}

bool clsVTRQProjekt::CheckBenutzerDaten(const QString &strFirmaVorgabe, const QString &strNameVorgabe,
                                        const QString &strOrtVorgabe, const QString &strStrasseVorgabe,
                                        const QString &strTelefonVorgabe, const QString &strFaxVorgabe,
                                        const QString &strEmailVorgabe)
{
    strBenutzerFirma = strFirmaVorgabe;
    const QString datei = BenutzerDatei();
    const std::pair<const char *, std::pair<QString *, const QString *>> felder[] = {
        {"Name", {&strBenutzerName, &strNameVorgabe}},       {"Ort", {&strBenutzerOrt, &strOrtVorgabe}},
        {"Strasse", {&strBenutzerStrasse, &strStrasseVorgabe}}, {"Telefon", {&strBenutzerTelefon, &strTelefonVorgabe}},
        {"Fax", {&strBenutzerFax, &strFaxVorgabe}},          {"Email", {&strBenutzerEmail, &strEmailVorgabe}}};
    for (const auto &[schluessel, ziel] : felder) {
        const QString &vorgabe = *ziel.second;
        QString wert = kxp::LeseIni(datei, kAbschnitt, QString::fromLatin1(schluessel), vorgabe).trimmed();
        *ziel.first = wert.isEmpty() ? vorgabe : wert;
    }
    return false;
}

bool clsVTRQProjekt::SaveBenutzerDaten(const QString &strOrt, const QString &strStrasse, const QString &strTelefon,
                                       const QString &strFax, const QString &strEmail)
{
    const QString datei = BenutzerDatei();
    // A file that cannot be written is not reported; the held details change all the same.
    kxp::SchreibeIni(datei, kAbschnitt, QStringLiteral("Firma"), strBenutzerFirma);
    kxp::SchreibeIni(datei, kAbschnitt, QStringLiteral("Name"), strBenutzerName);
    const std::pair<const char *, std::pair<QString *, const QString *>> felder[] = {
        {"Ort", {&strBenutzerOrt, &strOrt}},
        {"Strasse", {&strBenutzerStrasse, &strStrasse}},
        {"Telefon", {&strBenutzerTelefon, &strTelefon}},
        {"Fax", {&strBenutzerFax, &strFax}},
        {"Email", {&strBenutzerEmail, &strEmail}}};
    for (const auto &[schluessel, ziel] : felder) {
        kxp::SchreibeIni(datei, kAbschnitt, QString::fromLatin1(schluessel), *ziel.second);
        *ziel.first = *ziel.second;
    }
    return false;
}

qint32 clsVTRQProjekt::AnlagenImport(kxp::DbVerbindung &cnnZiel, kxp::DbVerbindung &cnnQuelle)
{
    frmAnlagenimport f;
    if (!f.Init(cnnZiel, cnnQuelle))
        return -1;
    f.exec();
    return f.ReturnValue();
}

IVTRQProjekt *KXPArchive4_Create() { return new clsVTRQProjekt; }
