#pragma once
// The project archive component: plan records of a project file on the caller's connection, the
// plan chooser, the plan information dialog, the project organisation, the plan import and the
// user's details. It opens no database and leaves the caller's connection open.
#include "IVTRQProjekt.h"
#include "modACC.h"

class KXPARCHIVE4_EXPORT clsVTRQProjekt : public IVTRQProjekt {
public:
    static constexpr const char *ProgID = "KXPArchive4.clsVTRQProjekt";

    bool Init(const QString &strAppPath) override;
    void CloseDatabase(kxp::DbVerbindung &cnnX) override;
    kxp::DbVerbindung *cnnVarotek() override;
    qint32 Laden(const QString &strModul, qint32 lngProjektID_Aktuell, QString &strBezeichnung, QString &strKommentar,
                 bool &blnVDE_neu, kxp::DbVerbindung &cnnX, bool &blnGewerbeBau) override;
    qint32 Speichern(const QString &strModul, qint32 lngID, bool &blnVDE_neu, QString &strBezeichnung,
                     kxp::DbVerbindung &cnnX, bool &blnGewerbeBau, qint32 lngDefaultID = -1) override;
    bool Organisation(QString &strModul, qint32 &lngID, kxp::DbVerbindung &cnnX) override;
    qint32 ModulRecordId(const QString &strModul, qint32 lngProjektID, kxp::DbVerbindung &cnnX) override;
    bool SaveBenutzerDaten(const QString &strOrt, const QString &strStrasse, const QString &strTelefon,
                           const QString &strFax, const QString &strEmail) override;
    bool CheckBenutzerDaten(const QString &strFirmaVorgabe, const QString &strNameVorgabe, const QString &strOrtVorgabe,
                            const QString &strStrasseVorgabe, const QString &strTelefonVorgabe,
                            const QString &strFaxVorgabe, const QString &strEmailVorgabe) override;
    QString BenutzerFirma() const override { return strBenutzerFirma; }
    QString BenutzerName() const override { return strBenutzerName; }
    QString BenutzerOrt() const override { return strBenutzerOrt; }
    QString BenutzerStrasse() const override { return strBenutzerStrasse; }
    QString BenutzerTelefon() const override { return strBenutzerTelefon; }
    QString BenutzerFax() const override { return strBenutzerFax; }
    QString BenutzerEmail() const override { return strBenutzerEmail; }
    qint32 AnlagenImport(kxp::DbVerbindung &cnnZiel, kxp::DbVerbindung &cnnQuelle) override;

    // The user file KALVEX.INI: in the user's data folder (a program folder is not writable), and
    // its section that holds the details.
    static QString BenutzerDatei();
    static constexpr const char *BenutzerAbschnitt = "Benutzer";

private:
    QString strBenutzerFirma, strBenutzerName, strBenutzerOrt, strBenutzerStrasse, strBenutzerTelefon, strBenutzerFax,
        strBenutzerEmail;
};

// Factory for the host: a new archive object, owned by the caller.
extern "C" KXPARCHIVE4_EXPORT IVTRQProjekt *KXPArchive4_Create();
