#pragma once
// Fixture of the network tests: the small element classes of TestKnoten.h registered in place of
// the real classes for the duration of a test, the message service scripted, the error partner
// recording.
#include "ElementFabrik.h"
#include "IVTRQErrPtnr.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "TestKnoten.h"
#include "testsupport.h"
#include "../support/KontextWaechter.h"

#include <QStringList>
#include <algorithm>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace testnetz {

// The tests' recording error partner.
using TErrPtnr = kxptest::FehlerProtokoll;

using Fund = std::tuple<qint32, short, qint32>; // ID, class, level

// Fixture: test classes registered, message service scripted, error partner recording.
class NetzTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    TErrPtnr err;
    TestKlassen klassen;
    std::optional<clsNetz> netz;
    std::vector<Fund> funde;

    kxptest::KontextWaechter kontext; // last: restores the context before the members go

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        kxpgrid::SetzeGewerbebau(false);
        netz.emplace();
    }
    void TearDown() override { netz.reset(); }

    clsNetz &n() { return *netz; }
    template <class T>
    T &el(qint32 id)
    {
        auto *p = dynamic_cast<T *>(n().GetObjectByID(id, false));
        if (!p)
            throw std::runtime_error("kein Element dieser Klasse unter der ID");
        return *p;
    }
    // Records every ObjectFound; stops at the given IDs.
    int Aufzeichnen(std::vector<qint32> stopBei = {})
    {
        return n().ObjectFound.Verbinde([this, stopBei](qint32 id, short k, qint32 lvl, bool &stop) {
            funde.emplace_back(id, k, lvl);
            if (std::find(stopBei.begin(), stopBei.end(), id) != stopBei.end())
                stop = true;
        });
    }
    qint32 Neu(short klasse) { return n().AddObject(klasse, QString(), 0, 0, QString()); }
    // A branch with devices of the given classes, feeding nothing yet.
    qint32 ZweigMit(std::vector<short> geraete)
    {
        const qint32 z = Neu(KlassenID::Zweig);
        for (short k : geraete) {
            const qint32 g = Neu(k);
            el<TZweig>(z).geraete.push_back(g);
        }
        return z;
    }
    void Abgaenge(qint32 board, int anzahl)
    {
        for (int i = 0; i < anzahl; ++i)
            n().GetObjectByID(board, false)->AddAbgang_Ende();
    }
};

} // namespace testnetz
