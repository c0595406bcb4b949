// The per-conductor load flow: backward and forward sweeps over the radial network from node 0.
#include "Fehler.h"
#include "Meldung.h"
#include "clsNetz.h"
#include "clsVerbraucher.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_intern.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace modRQCalc {

namespace {

constexpr double kSchwelle = 0.001; // V: largest change of a voltage magnitude that counts as settled
constexpr qint32 kSweepsMax = 1000;

qint32 &SweepZaehler()
{
    static qint32 n = 0;
    return n;
}

void KeineKonvergenzMelden()
{
    kxp::MsgBox(QStringLiteral("Keine Konvergenz der Lastflussrechnung!\r\nÜberprüfen Sie die Leitungen/Kabel "
                               "und die Belastung des Netztes."),
                kxp::MsgKnoepfe::OK, kxp::MsgSymbol::Information, kxp::AppTitel());
}

// Feed-in voltages: N 0 V, L1 at 0 degrees, L2 at 240, L3 at 120, magnitude Ub0.
KomplexLeiter Einspeisespannungen()
{
    const double u0 = Netz().Ub0();
    const auto zeiger = [u0](double grad) {
        const double w = grad * modKomplex::PI / 180.0;
        return KomplexNeu(u0 * std::cos(w), u0 * std::sin(w));
    };
    return {udtKomplex{}, zeiger(0), zeiger(240), zeiger(120)};
}

// Each load computes its currents at its board's voltages; the board sums them. False as soon as
// one load cannot be computed. The loads themselves are not changed: only the written results at
// the end are, so a failed calculation leaves them as they were.
bool KnotenLaststroeme(udtZustand &z)
{
    return Prozedur(QStringLiteral("KnotenLaststroeme"), false, [&] {
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            z.aKnoten[static_cast<size_t>(i)].I = KomplexLeiter{};
        for (qint32 m = 0; m < z.lngAnzahlVerbraucher; ++m) {
            udtVerbraucher &v = z.aVerbraucher[static_cast<size_t>(m)];
            const qint32 n = v.lngKnoten;
            if (n < 0 || n >= z.lngAnzahlKnoten || !v.oVerbraucher)
                continue; // a load without a board record draws from nothing
            udtKnoten &k = z.aKnoten[static_cast<size_t>(n)];
            if (!v.oVerbraucher->StromBei(k.U, v.I))
                return false;
            for (short l = 0; l < 4; ++l)
                k.I[l] = KomplexAdd(k.I[l], v.I[l]);
        }
        return true;
    });
}

// Branch currents from the leaves up: a branch carries what flows into the board it feeds (its
// loads and everything below); a leaf branch carries nothing. Returns the feed-in current (node 0).
KomplexLeiter Zweigstroeme(udtZustand &z, const std::vector<intern::Schritt> &folge, std::vector<KomplexLeiter> &summe)
{
    for (qint32 b = 0; b < z.lngAnzahlZweige; ++b)
        z.aZweige[static_cast<size_t>(b)].I = KomplexLeiter{};
    for (const intern::Schritt &s : folge)
        if (s.lngKnoten >= 0)
            summe[static_cast<size_t>(s.lngKnoten)] = z.aKnoten[static_cast<size_t>(s.lngKnoten)].I;
    // Backwards through the walk: every board's subtree is complete before its feeding branch.
    for (auto it = folge.rbegin(); it != folge.rend(); ++it) {
        if (it->lngZweig < 0 || it->lngKnoten < 0)
            continue;
        udtZweig &b = z.aZweige[static_cast<size_t>(it->lngZweig)];
        b.I = summe[static_cast<size_t>(it->lngKnoten)];
        KomplexLeiter &oben = summe[static_cast<size_t>(it->lngVon)];
        for (int l = 0; l < 4; ++l)
            oben[l] = KomplexAdd(oben[l], b.I[l]);
    }
    return summe[0];
}

// What a sweep's voltages did: the largest change of a voltage magnitude and whether every
// magnitude is finite.
struct Aenderung {
    double dMax = 0;
    bool blnEndlich = true;
};

// Board voltages from node 0 down (node 0 keeps the feed-in voltages): every branch on the walk
// gets its drop dU = Z I per conductor (zero on a line conductor it does not carry), the board
// below gets the upper board's voltages less the drops; a line conductor the branch does not carry
// lies at the lower board's N potential. The magnitudes of the new voltages are compared with
// those in vorher, which then holds the new ones; boards off the walk keep their voltages.
Aenderung Knotenspannungen(udtZustand &z, const std::vector<intern::Schritt> &folge, std::vector<double> &vorher)
{
    Aenderung a;
    for (const intern::Schritt &s : folge) {
        if (s.lngZweig < 0)
            continue;
        udtZweig &b = z.aZweige[static_cast<size_t>(s.lngZweig)];
        for (int l = 0; l < 4; ++l)
            b.dU[l] = b.blnLeiter[l] ? KomplexMul(b.Z[l], b.I[l]) : udtKomplex{};
        if (s.lngKnoten < 0)
            continue;
        const KomplexLeiter &oben = z.aKnoten[static_cast<size_t>(s.lngVon)].U;
        KomplexLeiter &unten = z.aKnoten[static_cast<size_t>(s.lngKnoten)].U;
        for (int l = 0; l < 4; ++l)
            unten[l] = KomplexSub(oben[l], b.dU[l]);
        for (int l = 1; l < 4; ++l)
            if (!b.blnLeiter[l])
                unten[l] = unten[0];
        for (int l = 0; l < 4; ++l) {
            const double neu = KomplexBetrag(unten[l]);
            if (!std::isfinite(neu))
                a.blnEndlich = false;
            double &alt = vorher[4 * static_cast<size_t>(s.lngKnoten) + static_cast<size_t>(l)];
            a.dMax = std::max(a.dMax, std::abs(alt - neu));
            alt = neu;
        }
    }
    return a;
}

// The working arrays of one load flow.
struct Arbeitsspeicher {
    std::vector<intern::Schritt> folge;
    std::vector<double> vorher;
    std::vector<KomplexLeiter> summe;
};

// Lends the kept working arrays for one run and takes them back afterwards.
class Leihe {
public:
    Leihe() : m_a(std::move(Ablage())) {}
    ~Leihe() { Ablage() = std::move(m_a); }
    Leihe(const Leihe &) = delete;
    Leihe &operator=(const Leihe &) = delete;
    Arbeitsspeicher *operator->() { return &m_a; }

private:
    static Arbeitsspeicher &Ablage()
    {
        static Arbeitsspeicher a;
        return a;
    }
    Arbeitsspeicher m_a;
};

// Sweeps until no voltage magnitude changes by 0.001 V or more, at most 1000; then writes back.
// a holds the walk over the module's records.
bool StarteBerechnung(Leihe &a)
{
    return Prozedur(QStringLiteral("StarteBerechnung"), false, [&] {
        udtZustand &z = Zustand();
        MausSanduhr();
        SweepZaehler() = 0;
        const std::vector<intern::Schritt> &folge = a->folge;
        const size_t nK = static_cast<size_t>(std::max<qint32>(z.lngAnzahlKnoten, 0));
        std::vector<double> &vorher = a->vorher;
        vorher.assign(4 * nK, 0.0);
        std::vector<KomplexLeiter> &summe = a->summe;
        summe.assign(nK, KomplexLeiter{});
        KomplexLeiter udtIEin{};
        bool blnKonvergenz = false;
        bool blnStop = false;
        qint32 zaehler = 0;
        // The magnitudes before the first sweep; later ones carry over those the sweep before
        // ended with (the voltages do not change in between). Boards off the walk keep their
        // voltages, so their magnitudes never change.
        for (size_t i = 0; i < nK; ++i)
            for (int l = 0; l < 4; ++l)
                vorher[4 * i + l] = KomplexBetrag(z.aKnoten[i].U[l]);
        while (!blnStop) {
            if (!KnotenLaststroeme(z))
                break; // a load could not be computed
            if (nK > 0)
                udtIEin = Zweigstroeme(z, folge, summe);
            const Aenderung aenderung = Knotenspannungen(z, folge, vorher);
            ++zaehler;
            if (!aenderung.blnEndlich)
                break; // arithmetic overflow: the iteration has run away
            if (aenderung.dMax < kSchwelle) {
                blnKonvergenz = true;
                blnStop = true;
            } else if (zaehler >= kSweepsMax) {
                blnStop = true;
            }
        }
        SweepZaehler() = zaehler;
        MausNormal();
        if (!blnKonvergenz) {
            KeineKonvergenzMelden();
            return false;
        }
        return intern::ErgebnisseZurueckschreiben(z, udtIEin);
    });
}

} // namespace

bool intern::ErgebnisseZurueckschreiben(const udtZustand &z, const KomplexLeiter &udtIEin)
{
    // 1. Every final value, nothing assigned yet. A load's final currents come from its four
    // written voltages (its currents are a function of its voltages alone), zero on a conductor it
    // is not wired to; a load that cannot be computed there ends the write-back before anything is
    // written, so the plan never holds some new and some old results.
    struct Lastwerte {
        clsVerbraucher *o;
        KomplexLeiter U, I;
    };
    std::vector<Lastwerte> lasten;
    lasten.reserve(static_cast<size_t>(std::max<qint32>(z.lngAnzahlVerbraucher, 0)));
    for (qint32 m = 0; m < z.lngAnzahlVerbraucher; ++m) {
        const udtVerbraucher &v = z.aVerbraucher[static_cast<size_t>(m)];
        if (!v.oVerbraucher || v.lngKnoten < 0 || v.lngKnoten >= z.lngAnzahlKnoten)
            continue;
        const KomplexLeiter &u = z.aKnoten[static_cast<size_t>(v.lngKnoten)].U;
        Lastwerte w{v.oVerbraucher, {}, {}};
        for (short l = 0; l < 4; ++l)
            if (v.blnLeiter[l])
                w.U[l] = u[l];
        if (!w.o->StromBei(w.U, w.I))
            return false;
        lasten.push_back(w);
    }
    std::vector<std::pair<clsZweig *, KomplexLeiter>> zweige;
    zweige.reserve(static_cast<size_t>(std::max<qint32>(z.lngAnzahlZweige, 0)));
    for (qint32 i = 0; i < z.lngAnzahlZweige; ++i) {
        const udtZweig &b = z.aZweige[static_cast<size_t>(i)];
        if (!b.oZweig)
            continue;
        KomplexLeiter w{};
        for (short l = 0; l < 4; ++l)
            if (b.blnLeiter[l])
                w[l] = b.I[l];
        zweige.emplace_back(b.oZweig, w);
    }
    // 2. All of them assigned (plain stores that cannot fail): each board its voltages and the
    // current flowing in, each load its voltages and currents, each branch its currents.
    for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
        const udtKnoten &k = z.aKnoten[static_cast<size_t>(i)];
        if (!k.oVerteilung)
            continue;
        k.oVerteilung->SpannungenSetzen(k.U);
        k.oVerteilung->StroemeSetzen(k.lngZweigIn >= 0 && k.lngZweigIn < z.lngAnzahlZweige
                                         ? z.aZweige[static_cast<size_t>(k.lngZweigIn)].I
                                         : udtIEin);
    }
    for (const Lastwerte &w : lasten) {
        w.o->SpannungenSetzen(w.U);
        w.o->StroemeSetzen(w.I);
    }
    for (const auto &[zweig, i] : zweige)
        zweig->StroemeSetzen(i);
    return true;
}

qint32 LetzteSweepAnzahl()
{
    return SweepZaehler();
}

bool Berechnung(const QString & /*strTitel*/, qint32 lngAnzKnoten, qint32 lngAnzZweige, qint32 lngAnzVerbraucher,
                std::vector<udtKnoten> &aKnoten, std::vector<udtZweig> &aZweige, std::vector<udtVerbraucher> &aVerbraucher)
{
    const LeiterMeldungsRunde runde;
    return Prozedur(QStringLiteral("Berechnung"), false, [&] {
        SweepZaehler() = 0;
        const KomplexLeiter uEin = Einspeisespannungen();
        const qint32 nK = std::min<qint32>(lngAnzKnoten, static_cast<qint32>(aKnoten.size()));
        const qint32 nZ = std::min<qint32>(lngAnzZweige, static_cast<qint32>(aZweige.size()));
        for (qint32 i = 0; i < nK; ++i)
            aKnoten[static_cast<size_t>(i)].U = uEin;
        for (qint32 i = 0; i < nZ; ++i)
            aZweige[static_cast<size_t>(i)].dU = KomplexLeiter{};
        RechendatenLaden(lngAnzKnoten, lngAnzZweige, lngAnzVerbraucher, aKnoten, aZweige, aVerbraucher);
        // The working arrays keep their capacity from run to run (a nested run takes fresh ones);
        // the walk over the records serves the conductor check and the sweeps.
        Leihe a;
        intern::Baumfolge(Zustand(), a->folge);
        MausSanduhr();
        const bool blnGeprueft = intern::LeiterPruefen(a->folge);
        MausNormal();
        if (!blnGeprueft)
            return false;
        const udtZustand &z = Zustand();
        if (z.blnFehlerKnoten || z.blnFehlerVerbraucher || z.blnFehlerPEN) {
            NetzZeichnen();
            LeiterFehlerMelden();
            return false;
        }
        const bool konvergiert = StarteBerechnung(a);
        Zustand().blnLastflussStroeme = konvergiert;
        return konvergiert;
    });
}

} // namespace modRQCalc
