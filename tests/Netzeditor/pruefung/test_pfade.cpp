// The checks that need every board's path up the tree (grading, voltage drop, disconnection times,
// final circuits) carry it down the records from the board above. On random trees, deep and wide,
// with protective devices of mixed and descending ratings, zero ratings, meters and house
// connection boxes anywhere, their results are those of the walk along every path, which the tests
// take board by board on the network. On trees broken after their records were loaded (a loop, a
// missing device, records that disagree with the network) the boards still reachable keep those
// results, and every board below the break is marked not passed with the reason.
#include "PruefFixture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <set>
#include <string>

using namespace prueftest;

namespace {

// How a tree is broken after its records were loaded: a board fed by a branch below it (a loop in
// the network), a device its feeding branch lists missing from the network, or its record naming
// another branch than its input (records that disagree with the network).
enum class Bruch { Keiner, Schleife, FehlendesGeraet, Saetze };
constexpr Bruch kBrueche[] = {Bruch::Keiner, Bruch::Schleife, Bruch::FehlendesGeraet, Bruch::Saetze};

const char *Name(Bruch b)
{
    switch (b) {
    case Bruch::Keiner:
        return "gesund";
    case Bruch::Schleife:
        return "Schleife";
    case Bruch::FehlendesGeraet:
        return "fehlendes Gerät";
    case Bruch::Saetze:
        return "abweichende Sätze";
    }
    return "";
}

// Sums taken along a path in another order than the reference's agree to rounding.
void GleicheSumme(double ist, double soll, const std::string &wo)
{
    EXPECT_NEAR(ist, soll, 1e-12 * std::max(1.0, std::abs(soll))) << wo;
}

class PfadTest : public PruefTest {
protected:
    std::vector<qint32> boards, zweige;
    std::map<qint32, qint32> obenVon, zweigZu; // board -> feeding board, feeding branch
    std::set<qint32> gebrochen;                // boards the records can no longer reach
    qint32 bruchKnoten = 0;                    // the board the break is at
    qint32 bruchZweig = 0;                     // the branch whose device is missing

    // A random tree of `anzahl` branches: mostly below the newest board (deep paths), otherwise
    // below any board. Each branch gets up to three devices in random order from fuses, miniature
    // circuit breakers, house connection boxes and meters, ratings from 0 to 63 A.
    void Baum(unsigned saat, int anzahl, double tiefe, bool mitHAK = true, const QString &system = QStringLiteral("TN"))
    {
        NeuesNetz(system);
        boards = {haupt};
        zweige.clear();
        obenVon.clear();
        zweigZu.clear();
        gebrochen.clear();
        bruchZweig = 0;
        std::mt19937 zufall(saat);
        const auto wahl = [&](int n) { return static_cast<int>(zufall() % static_cast<unsigned>(n)); };
        const short arten[] = {KlassenID::Sicherung, KlassenID::Leitungsschutzschalter, KlassenID::Sicherung,
                               KlassenID::Hausanschlusskasten, KlassenID::Zaehler};
        const double ratings[] = {0, 10, 16, 16, 25, 35, 63, 63};
        for (int k = 0; k < anzahl; ++k) {
            const bool tief = std::uniform_real_distribution<double>(0, 1)(zufall) < tiefe;
            const qint32 oben = tief ? boards.back() : boards[static_cast<size_t>(wahl(static_cast<int>(boards.size())))];
            std::vector<short> geraete;
            for (int g = wahl(4); g > 0; --g) {
                const short a = arten[wahl(5)];
                // A meter or box is rare, so that long paths without one stay.
                if ((a == KlassenID::Zaehler || a == KlassenID::Hausanschlusskasten) && (!mitHAK || wahl(6) != 0))
                    continue;
                geraete.push_back(a);
            }
            qint32 unten = -1;
            const qint32 z = Strang(oben, Dreiphasig(0), geraete, 0.001 * (1 + wahl(40)), &unten);
            for (qint32 g : Geraete(z)) {
                const short c = n().GetObjectByID(g, false)->ClassID();
                const double in = ratings[wahl(8)];
                if (c == KlassenID::Leitungsschutzschalter)
                    Katalogeintrag(g, kat::LS_B_16, in, QStringLiteral("B"));
                else if (c == KlassenID::Sicherung || c == KlassenID::Hausanschlusskasten)
                    Katalogeintrag(g, wahl(2) ? kat::NH00_gL_63 : kat::NH00_gL_35, in, QStringLiteral("gL"));
            }
            zweige.push_back(z);
            boards.push_back(unten);
            obenVon[unten] = oben;
            zweigZu[unten] = z;
        }
    }
    void StatusLoeschen()
    {
        for (const clsNetzElementPtr &o : n().colObjects)
            o->Status(0);
        for (qint32 v : boards)
            V(v).Set_Strombegrenzung(-1);
        for (auto &e : Zustand().udtPruefung)
            e.blnOK = true;
    }
    void Zuruecksetzen()
    {
        StatusLoeschen();
        Laden();
    }
    bool Unter(qint32 v, qint32 x) const
    {
        for (qint32 id = v;; id = obenVon.at(id)) {
            if (id == x)
                return true;
            if (!obenVon.count(id))
                return false;
        }
    }
    // Breaks the loaded tree at a board of the saat's choice that feeds another board; every board
    // below it, and it, are then out of the records' reach.
    void Brechen(Bruch art, unsigned saat)
    {
        gebrochen.clear();
        bruchZweig = bruchKnoten = 0;
        if (art == Bruch::Keiner)
            return;
        qint32 x = 0, kind = 0;
        for (size_t k = 1 + (saat * 7u) % (boards.size() - 1); !kind; k = 1 + k % (boards.size() - 1)) {
            for (const auto &[unten, oben] : obenVon)
                if (oben == boards[k]) {
                    x = boards[k];
                    kind = unten;
                    break;
                }
        }
        bruchKnoten = x;
        for (qint32 v : boards)
            if (Unter(v, x))
                gebrochen.insert(v);
        switch (art) {
        case Bruch::Schleife:
            ASSERT_TRUE(V(x).ConnectIN(zweigZu[kind], 1));
            break;
        case Bruch::FehlendesGeraet: {
            bruchZweig = zweigZu[x];
            const qint32 kabel = Geraet(bruchZweig, KlassenID::Leitung);
            n().DelObject(kabel);
            ASSERT_EQ(n().GetObjectByID(kabel, false), nullptr);
            const auto &ids = Z(bruchZweig).ZweigObjekte();
            ASSERT_NE(std::find(ids.begin(), ids.end(), kabel), ids.end());
            break;
        }
        case Bruch::Saetze: {
            modRQCalc::udtZustand &z = Zustand();
            for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
                if (z.aKnoten[static_cast<size_t>(i)].oVerteilung->ID() == x)
                    z.aKnoten[static_cast<size_t>(i)].lngZweigIn = z.aKnoten[static_cast<size_t>(i)].lngZweigIn == 0 ? 1 : 0;
            break;
        }
        case Bruch::Keiner:
            break;
        }
    }
    // A branch whose path the records no longer give: it starts at a broken board, or lists the
    // missing device.
    bool Gebrochen(qint32 zw)
    {
        qint32 von = -1, k = -1;
        Z(zw).Get_ConnectionIN(von, k);
        return zw == bruchZweig || gebrochen.count(von) != 0;
    }
    // Status of every element but the broken boards, and current limit of every other board.
    std::vector<double> Stand()
    {
        std::vector<double> r;
        for (const clsNetzElementPtr &o : n().colObjects)
            if (!gebrochen.count(o->ID()))
                r.push_back(o->Status());
        for (qint32 v : boards) {
            if (gebrochen.count(v))
                continue;
            double lim = 0;
            V(v).Get_Strombegrenzung(lim);
            r.push_back(lim);
        }
        return r;
    }
    // Every broken board is marked with the reason, and the check is not passed. The grading,
    // which follows branches, still judges the board at the break when its feeding branch is whole.
    void GebrochenMarkiert(short pruefung, short grund, const std::string &wo, bool blnZweige = false)
    {
        for (qint32 v : gebrochen)
            if (!blnZweige || v != bruchKnoten || bruchZweig)
                EXPECT_EQ(St(v), grund) << wo << " Verteilung " << v;
        if (!gebrochen.empty())
            EXPECT_FALSE(OK(pruefung)) << wo;
    }
};

std::string Wo(unsigned saat, Bruch b) { return "Saat " + std::to_string(saat) + " " + Name(b); }

TEST_F(PfadTest, StaffelungWieDerWegJedesZweigs)
{
    for (unsigned saat = 1; saat <= 12; ++saat) {
        const Bruch bruch = kBrueche[saat % 4];
        Baum(saat, 120, saat % 3 == 0 ? 0.95 : 0.6);
        Zuruecksetzen();
        Brechen(bruch, saat);
        ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen());
        const bool ok = OK(modRQCalc::PruefStaffelung);
        GebrochenMarkiert(modRQCalc::PruefStaffelung, St::KeinePruefung, Wo(saat, bruch), true);
        const std::vector<double> schnell = Stand();

        // The walk of every branch the records still reach, branch by branch.
        StatusLoeschen();
        bool alleOK = gebrochen.empty();
        for (const udtZweig &r : Zustand().aZweige) {
            if (!r.oZweig || Gebrochen(r.oZweig->ID()))
                continue;
            qint32 id = r.oZweig->ID();
            bool zweigOK = true;
            ASSERT_TRUE(modRQCalc::StaffelungSchutzorgane(id, zweigOK));
            alleOK = alleOK && zweigOK;
        }
        EXPECT_EQ(ok, alleOK) << Wo(saat, bruch);
        EXPECT_EQ(schnell, Stand()) << Wo(saat, bruch);
    }
}

TEST_F(PfadTest, SpannungsfallWieDieSucheJederVerteilung)
{
    int lang = 0;
    for (bool gewerbe : {false, true}) {
        kxpgrid::SetzeGewerbebau(gewerbe);
        for (unsigned saat = 1; saat <= 8; ++saat) {
            const Bruch bruch = kBrueche[(saat + gewerbe) % 4];
            const std::string wo = Wo(saat, bruch);
            // Every fourth tree without meters and boxes: long paths up to the main board.
            Baum(saat, 120, saat % 2 == 0 ? 0.95 : 0.6, saat % 4 != 0);
            Zuruecksetzen();
            Brechen(bruch, saat);
            ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen()); // the current limits
            ASSERT_TRUE(modRQCalc::SpannungsFallPruefen());
            GebrochenMarkiert(modRQCalc::PruefSpannungsfall, St::KeineSpannungsfallPruefung, wo);
            for (qint32 v : boards) {
                if (gebrochen.count(v))
                    continue;
                // The search of the board and the drop along its whole list, as the walk adds it.
                std::vector<qint32> liste;
                short anzahl = 0;
                qint32 gefunden = 0;
                ASSERT_TRUE(modRQCalc::HAK_or_Zaehler(v, liste, anzahl, gefunden));
                double dU = 0;
                bool begrenzt = false;
                for (short j = 0; j < anzahl; ++j) {
                    double lim = 0;
                    if (Z(liste[static_cast<size_t>(j)]).GetStrombegrenzung(lim)) {
                        begrenzt = true;
                        dU += Z(liste[static_cast<size_t>(j)]).Spannungsfall(&n());
                    }
                }
                double zul = 0, gespeichert = 0;
                bool gueltig = false;
                V(v).Get_Spannungsfall(zul, gespeichert, gueltig);
                const std::string hier = wo + " Verteilung " + std::to_string(v);
                if (gueltig && begrenzt && (gefunden > 0 || gewerbe)) {
                    GleicheSumme(gespeichert, dU, hier);
                    lang += anzahl > 32;
                }
                if (St(v) == St::Spannungsfall)
                    EXPECT_TRUE(clsVerteilung::SpannungsfallUeber(dU, zul) || clsVerteilung::SpannungsfallUeber(dU, 50))
                        << hier;
                if (St(v) == St::Geprueft)
                    EXPECT_FALSE(clsVerteilung::SpannungsfallUeber(dU, zul)) << hier;
            }
        }
    }
    EXPECT_GT(lang, 0) << "no path longer than 32 branches was met";
}

TEST_F(PfadTest, AbschaltzeitWieDerWegJederVerteilung)
{
    for (unsigned saat = 1; saat <= 8; ++saat) {
        const Bruch bruch = kBrueche[saat % 4];
        Baum(saat, 100, saat % 2 == 0 ? 0.95 : 0.6);
        Zuruecksetzen();
        ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
        Brechen(bruch, saat);
        ASSERT_TRUE(modRQCalc::TN_Kurzschlussschutz(false));
        GebrochenMarkiert(modRQCalc::PruefAbschaltbedingung, St::KeinePruefung, Wo(saat, bruch));
        for (qint32 v : boards) {
            if (gebrochen.count(v))
                continue;
            // The shortest positive time along the path, the lowest device first on a tie.
            const double ik = V(v).Kurzschlussstrom_min();
            double tmin = -1;
            bool fi = false;
            qint32 id = v;
            while (id > 2) {
                qint32 zw = -1, k = -1;
                V(id).Get_ConnectionIN(zw, k);
                double t = -1;
                bool f = false, fehlt = false;
                if (Z(zw).Get_Abschaltzeit(ik, t, f, fehlt) && t > 0 && (tmin <= 0 || t < tmin)) {
                    tmin = t;
                    fi = f;
                }
                Z(zw).Get_ConnectionIN(id, k);
            }
            double t = 0;
            V(v).Get_Abschaltzeit(t);
            EXPECT_EQ(t, tmin) << Wo(saat, bruch) << " Verteilung " << v;
            EXPECT_EQ(V(v).FI_Ausloesung(), fi) << Wo(saat, bruch) << " Verteilung " << v;
        }
    }
}

TEST_F(PfadTest, TTAbschaltungWieDerWegJederVerteilung)
{
    int lang = 0, mitFI = 0, endkreise = 0;
    for (bool vdeNeu : {false, true}) {
        kxpgrid::SetzeVDE_neu(vdeNeu);
        for (unsigned saat = 1; saat <= 8; ++saat) {
            const Bruch bruch = kBrueche[(saat + vdeNeu) % 4];
            // Deep trees, so that the stretch up to the lowest box is sometimes longer than 32
            // branches.
            Baum(saat, 160, saat % 2 == 0 ? 0.97 : 0.6, true, QStringLiteral("TT"));
            // Every fifth breaker becomes a residual-current device (30 or 300 mA).
            int k = 0;
            for (qint32 zw : zweige)
                for (qint32 g : Geraete(zw))
                    if (n().GetObjectByID(g, false)->ClassID() == KlassenID::Leitungsschutzschalter && ++k % 5 == 0) {
                        el<clsSicherung>(g).ClassID(KlassenID::Fehlerstromschutzschalter);
                        el<clsSicherung>(g).Nennstrom(k % 2 ? 0.03 : 0.3);
                    }
            Zuruecksetzen();
            ASSERT_TRUE(modRQCalc::StaffelungSchutzorganePruefen()); // the current limits
            ASSERT_TRUE(modRQCalc::SetzeEndstromkreise());
            ASSERT_TRUE(modRQCalc::KurzschlussstromBerechnen());
            Brechen(bruch, saat);
            ASSERT_TRUE(modRQCalc::TT_Kurzschlussschutz(true));
            GebrochenMarkiert(modRQCalc::PruefAbschaltbedingung, St::KeinePruefung, Wo(saat, bruch));
            for (qint32 v : boards) {
                if (gebrochen.count(v))
                    continue;
                // The board's time: 2007-06 the TT time of final circuits up to 32 A, otherwise 1 s;
                // 1997-01 5 s.
                double lim = 0;
                if (!V(v).Get_Strombegrenzung(lim))
                    lim = 0;
                const bool endkreis = V(v).Endstromkreis() && lim <= 32;
                const double t = !vdeNeu ? 5 : endkreis ? 0.2 : 1;
                endkreise += vdeNeu && endkreis;
                // The walk up to the main board: the smallest trip current at that time, the
                // smallest rated residual current, and the resistance up to the lowest branch with a
                // house connection box (up to the main board without one).
                double iaMin = -1, idnMin = -1, rpe = 0;
                bool hak = false;
                int schritte = 0;
                qint32 id = v;
                while (id > 2) {
                    qint32 zw = -1, kl = -1;
                    V(id).Get_ConnectionIN(zw, kl);
                    double r = 0, x = 0, r0 = 0, x0 = 0;
                    if (Z(zw).GetKurzschlussImpedanzen(&n(), r, x, r0, x0, 1.24) && !hak) {
                        rpe += r;
                        ++schritte;
                    }
                    if (Z(zw).FindClassID(&n(), KlassenID::Hausanschlusskasten) > 0)
                        hak = true;
                    double ia = -1, idn = -1;
                    bool fehlt = false;
                    if (Z(zw).Get_Ausloesestrom(ia, fehlt, t) && (iaMin == -1 || ia < iaMin))
                        iaMin = ia;
                    if (Z(zw).Get_Bemessungsfehlerstrom(idn) && (idnMin == -1 || idn < idnMin))
                        idnMin = idn;
                    Z(zw).Get_ConnectionIN(id, kl);
                }
                mitFI += idnMin > 0;
                const std::string wo = Wo(saat, bruch) + " Verteilung " + std::to_string(v) + " VDE_neu " +
                                       std::to_string(vdeNeu);
                EXPECT_EQ(V(v).Ausloesestrom_min(), idnMin > 0 ? idnMin : iaMin) << wo;
                GleicheSumme(V(v).R_PE(), rpe, wo);
                lang += schritte > 32;
            }
        }
    }
    EXPECT_GT(lang, 0) << "no stretch longer than 32 branches was met";
    EXPECT_GT(mitFI, 0) << "no path with a residual-current device";
    EXPECT_GT(endkreise, 0) << "no final circuit up to 32 A";
}

TEST_F(PfadTest, EndstromkreiseWieDerWegJederEndverteilung)
{
    int markiert = 0, offen = 0;
    for (unsigned saat = 1; saat <= 8; ++saat) {
        const Bruch bruch = kBrueche[saat % 4];
        Baum(saat, 120, saat % 2 == 0 ? 0.95 : 0.5);
        Zuruecksetzen();
        Brechen(bruch, saat);
        ASSERT_TRUE(modRQCalc::SetzeEndstromkreise());
        std::vector<bool> schnell;
        for (qint32 v : boards)
            schnell.push_back(V(v).Endstromkreis());
        // The walk from every board without outgoing branches up to the main board: a board is
        // marked while no protected branch lies below it on the walk, and a board met marked
        // already starts the count again. A broken part gives its boards above nothing.
        for (qint32 v : boards)
            V(v).Endstromkreis(false);
        for (qint32 ende : boards) {
            if (!V(ende).isEndknoten() || gebrochen.count(ende))
                continue;
            bool geschuetzt = false;
            for (qint32 id = ende;;) {
                if (V(id).Endstromkreis())
                    geschuetzt = false;
                if (!geschuetzt)
                    V(id).Endstromkreis(true);
                if (id <= 2)
                    break;
                qint32 zw = -1, k = -1;
                V(id).Get_ConnectionIN(zw, k);
                if (Z(zw).isUeberstromschutz())
                    geschuetzt = true;
                Z(zw).Get_ConnectionIN(id, k);
            }
        }
        for (size_t i = 0; i < boards.size(); ++i) {
            if (gebrochen.count(boards[i]))
                continue;
            EXPECT_EQ(schnell[i], V(boards[i]).Endstromkreis()) << Wo(saat, bruch) << " Verteilung " << boards[i];
            (schnell[i] ? markiert : offen) += 1;
        }
    }
    // Both verdicts occur.
    EXPECT_GT(markiert, 0);
    EXPECT_GT(offen, 0);
}

} // namespace
