#pragma once
// Fixture of the calculation tests: a new network of the real element classes as the current
// network, the module's calculation installed and its check list initialised, the message service
// scripted, the error partner recording, and a counter of diagram redraws.
#include "../model/TestElemente.h"
#include "../support/KontextWaechter.h"
#include "../support/RechenNetz.h"
#include "KXPGrid4Kontext.h"
#include "Meldung.h"
#include "modRQCalc.h"

#include <cmath>
#include <complex>
#include <gtest/gtest.h>
#include <optional>

namespace rechentest {

using rechennetz::Dreiphasig;
using rechennetz::Einphasig;
using rechennetz::Kabel;
using rechennetz::Verdrahtung;

inline udtKomplex UVon(clsNetzElement &e, short k)
{
    udtKomplex u;
    e.Get_U(k, u.Re, u.Im);
    return u;
}
inline udtKomplex IVon(clsNetzElement &e, short k)
{
    udtKomplex i;
    e.Get_I(k, i.Re, i.Im);
    return i;
}
inline double Abs(udtKomplex z) { return std::hypot(z.Re, z.Im); }
inline udtKomplex Diff(udtKomplex a, udtKomplex b) { return {a.Re - b.Re, a.Im - b.Im}; }

// Relative agreement to 0.01 %.
#define EXPECT_REL(ist, soll) EXPECT_NEAR((ist), (soll), std::abs(soll) * 1e-4)

class RechenTest : public ::testing::Test {
protected:
    kxp::SkriptMeldungen meldungen;
    testnetz::TErrPtnr err;
    std::optional<clsNetz> netz;
    std::optional<rechennetz::Bauer> bauer;
    int neuGezeichnet = 0;
    kxptest::KontextWaechter kontext; // restores the context after TearDown
    static constexpr qint32 haupt = 2;
    static constexpr const char *kKeineKonvergenz =
        "Keine Konvergenz der Lastflussrechnung!\r\nÜberprüfen Sie die Leitungen/Kabel und die Belastung des Netztes.";

    void SetUp() override
    {
        kxpgrid::SetzeErrPtnr(&err);
        netz.emplace();
        kxpgrid::SetzeAktuellesNetz(&*netz);
        ASSERT_TRUE(netz->Create());
        bauer.emplace(*netz);
        modRQCalc::InstalliereBerechnung();
        modRQCalc::InitBerechnung();
        modRQCalc::SetzeNetzZeichnen([this] { ++neuGezeichnet; });
    }
    void TearDown() override
    {
        modRQCalc::SetzeNetzZeichnen({});
        modRQCalc::InitBerechnung();
        kxpgrid::SetzeAktuellesNetz(nullptr);
        bauer.reset();
        netz.reset();
    }

    clsNetz &n() { return *netz; }
    rechennetz::Bauer &b() { return *bauer; }
    template <class T>
    T &el(qint32 id)
    {
        return b().El<T>(id);
    }
    // A sub-board of board v behind a branch with one cable of resistance r and reactance x.
    qint32 Unterverteilung(qint32 v, double r, double x, const Verdrahtung &w = Dreiphasig(0),
                           std::vector<short> geraete = {KlassenID::Sicherung}, qint32 *zweig = nullptr)
    {
        const Kabel k{r, x, 10, 16, QStringLiteral("4x16")};
        const qint32 z = b().Zweig(v, w, geraete, &k);
        if (zweig)
            *zweig = z;
        return b().Verteilung(z);
    }
    void SetzePruefung0(bool blnPruefen) { modRQCalc::Zustand().udtPruefung[0].blnPruefen = blnPruefen; }
};

} // namespace rechentest
