#pragma once
// A project file for the network-case tests: a copy of the empty project file with one plan record,
// the scripted message service and error partner, a description of a network that covers
// everything a case stores, and dumps of the case tables.
#include "../diagramm/BeispielNetze.h"
#include "../projektdb/projektdb_hilfe.h"
#include "clsNetz.h"
#include "clsNetzfall.h"
#include "modDB.h"
#include "testsupport.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace netzfalltest {

// Everything of the network that a case stores: supply, elements with identity, links, wiring,
// branch lists, circuit-diagram settings of boards in plans, layout values, and board plans.
// One line per item; as std::string so that a failure shows the lines that differ.
std::string Abbild(clsNetz &netz);

// All rows of every network-case table, each row as text, sorted.
QStringList Tabelleninhalt(const QString &datei);

// Opens a copy of the empty project file and adds plan records.
class NetzfallTest : public ::testing::Test {
protected:
    NetzfallTest();
    ~NetzfallTest() override;

    // A new plan record; its ProjektID.
    qint32 NeuesProjekt(bool gewerbebau = false);
    // Runs statements (each must succeed).
    void Sql(const QStringList &anweisungen);
    QList<QVariantList> Zeilen(const QString &sql);
    // Loads a case; the consistency count lands in `fehlend`.
    std::unique_ptr<clsNetz> Lade(qint32 fallID, qint32 *fehlend = nullptr);

    kxptest::TempUmgebung env;
    kxp::SkriptMeldungen msg;
    projektdbtest::SkriptFehlerPartner err;
    QString datei;
    kxp::DbVerbindung cnn;
};

} // namespace netzfalltest
