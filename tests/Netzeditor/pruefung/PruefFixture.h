#pragma once
// Fixture of the plant-check tests: a network of the real element classes as the current network
// (the calculation tests' builder), the shipped protective-device catalogue opened through the
// component object, a hint component that records, and helpers that load the records into the
// module and give devices catalogue entries.
#include "../calc/RechenFixture.h"
#include "../elements/zweig/KatalogFixture.h"
#include "IclsInfo.h"
#include "clsLeistungsschalter.h"
#include "clsMotorschutz.h"
#include "clsZaehler.h"
#include "modRQCalc_Pruefung.h"

#include <QStringList>
#include <map>

namespace prueftest {

using namespace rechentest;
namespace kat = zweigtest::kat;
using St = kxp::StatusCode;
using modRQCalc::Zustand;

// Records the hints shown.
class TestInfo : public IclsInfo {
public:
    std::vector<std::pair<QString, short>> gezeigt;
    bool HideMsg(short) const override { return false; }
    void SetHideMsg(short, bool) override {}
    void ShowInfo(const QString &strText, short intID) override { gezeigt.emplace_back(strText, intID); }
};

class PruefTest : public RechenTest {
protected:
    zweigtest::Katalog katalog; // temp data folder with the shipped catalogues, characteristics open
    TestInfo info;
    int angezeigt = 0;

    void SetUp() override
    {
        RechenTest::SetUp();
        kxpgrid::SetzeGewerbebau(false);
        kxpgrid::SetzeVDE_neu(false);
        kxpgrid::SetzeInfo(&info);
        modRQCalc::SetzePruefungAnzeigen([this] { ++angezeigt; });
        NeuesNetz();
    }
    // An empty network (feed-in and main board): TN at 400 V from a 630 kVA transformer.
    void NeuesNetz(const QString &system = QStringLiteral("TN"))
    {
        ASSERT_TRUE(n().Create());
        n().Set_Kurzschluss(system, QStringLiteral("MS"), 500, 15, 400, 630, 6, 6.3, 4, 0.4, 1);
    }
    void TearDown() override
    {
        modRQCalc::SetzePruefungAnzeigen({});
        kxpgrid::SetzeInfo(nullptr);
        kxpgrid::SetzeGewerbebau(false);
        kxpgrid::SetzeVDE_neu(false);
        RechenTest::TearDown();
    }

    // Records into the module, every check record OK and not carried out.
    void Laden()
    {
        n().RechendatenAufbauen();
        const udtRechendaten &d = n().Rechendaten();
        modRQCalc::RechendatenLaden(d.lngAnzKnoten, d.lngAnzZweige, d.lngAnzVerbraucher, d.Knoten, d.Zweige,
                                    d.Verbraucher);
        for (auto &e : Zustand().udtPruefung)
            e.blnOK = true;
    }
    static bool OK(short k) { return Zustand().udtPruefung[static_cast<size_t>(k)].blnOK; }
    static bool Geprueft(short k) { return Zustand().udtPruefung[static_cast<size_t>(k)].blnGeprueft; }
    // Why check k was not carried out in the last plant check (empty when it was).
    static QString Grund(short k) { return Zustand().udtPruefung[static_cast<size_t>(k)].strGrund; }
    static void Waehlen(short k, bool b) { Zustand().udtPruefung[static_cast<size_t>(k)].blnPruefen = b; }
    static void NurWaehlen(std::initializer_list<short> ks)
    {
        for (short k = 0; k <= Zustand().intPruefungMax; ++k)
            Waehlen(k, false);
        for (short k : ks)
            Waehlen(k, true);
    }

    short St(qint32 id) { return n().GetObjectByID(id, false)->Status(); }

    // The devices of a branch in place order (empty places left out).
    std::vector<qint32> Geraete(qint32 zweig)
    {
        std::vector<qint32> ids, r;
        el<clsZweig>(zweig).Get_ZweigObjects(ids);
        for (qint32 id : ids)
            if (id > 0)
                r.push_back(id);
        return r;
    }
    // The first device of the class in the branch.
    qint32 Geraet(qint32 zweig, short klasse) { return el<clsZweig>(zweig).FindClassID(&n(), klasse); }

    // A fuse-family device with a catalogue entry, rating and characteristic.
    void Katalogeintrag(qint32 id, qint32 lngSicherungID, double in, const QString &ch)
    {
        auto &s = el<clsSicherung>(id);
        s.Set_Parameter(lngSicherungID, in, ch, QString());
    }
    // A branch at board v with the devices and a cable of resistance r (x = r / 10), with
    // permissible current iz; returns the branch, its board in *board.
    qint32 Strang(qint32 v, const Verdrahtung &w, std::vector<short> geraete, double r, qint32 *board,
                  double iz = 100, const QString &bauart = QStringLiteral("NYY-J 5x"), double laenge = 20)
    {
        const Kabel k{r, r / 10, laenge, 16, bauart};
        const qint32 z = b().Zweig(v, w, geraete, &k);
        el<clsLeitung>(Geraet(z, KlassenID::Leitung)).Set_Parameter2(QStringLiteral("C"), 0, 1, 0, iz);
        if (board)
            *board = b().Verteilung(z);
        return z;
    }
    clsVerteilung &V(qint32 id) { return el<clsVerteilung>(id); }
    clsZweig &Z(qint32 id) { return el<clsZweig>(id); }
};

} // namespace prueftest
