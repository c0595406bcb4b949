#pragma once
// Project files for the archive tests, made from the empty project file the build generates.
#include "modDB.h"
#include "testsupport.h"
#include <QString>
#include <QVariant>
#include <memory>

namespace archivtest {

// A copy of the empty project file in a fresh documents folder, opened for writing.
struct Projektdatei {
    explicit Projektdatei(const QString &name = QStringLiteral("Haus.sqlite"));
    std::unique_ptr<kxptest::TempUmgebung> env;
    QString pfad;
    kxp::DbVerbindung cnn;
    // A further project file in the same folder.
    QString Kopie(const QString &name) const;
};

// A plan record written straight into the file; returns its ProjektID.
struct Plan {
    QString Bezeichnung = QStringLiteral("Plan");
    QString ZuletztGespeichert = QStringLiteral("2024-01-01T10:00:00");
    bool Gewerbebau = true;
    QVariant VDE_neu = 1;
    QString ModulID = QStringLiteral("VORAVEV");
    QString Anwender, Kommentar;
};
qint32 PlanAnlegen(const kxp::DbVerbindung &cnn, const Plan &p);
// A network case of the plan with `elemente` rows in every table of the case; returns VorAvevID.
qint32 NetzfallAnlegen(const kxp::DbVerbindung &cnn, qint32 projektID, int elemente = 2);

// A single value / the number of rows a query gives.
QVariant Wert(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {});
int Anzahl(const kxp::DbVerbindung &cnn, const QString &sqlAbFrom, const QVariantList &werte = {});
// Every row of the network case and the plan record, counted over all tables that hold them.
int ZeilenDesPlans(const kxp::DbVerbindung &cnn, qint32 projektID, qint32 vorAvevID);
void Ausfuehren(const kxp::DbVerbindung &cnn, const QString &sql, const QVariantList &werte = {});

} // namespace archivtest
