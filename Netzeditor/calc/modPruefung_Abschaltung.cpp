// Protection by automatic disconnection: socket-outlet paths and final circuits are marked, then
// every board's shortest disconnection time at its minimum short-circuit current is compared with
// the permitted time, and in TT systems the touch voltage across the earthing resistances.
#include "KXPGrid4Kontext.h"
#include "clsQZSchutz.h"
#include "clsQZSchutzkennlinie.h"
#include "clsSicherung.h"
#include "clsVerbraucher.h"
#include "modPruefung_intern.h"
#include "modRQCalc_intern.h"

#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace modRQCalc {

using namespace pruefintern;

namespace {

constexpr double kKTemp = 1.24;       // resistance factor of the minimum short-circuit currents
constexpr double kUBeruehrung = 50;   // permitted touch voltage, V
constexpr double kEndstromkreisI = 32; // final circuits up to this current limit need the Un time, A

void Fehlschlag(clsVerteilung &v)
{
    NichtOK(PruefAbschaltbedingung);
    v.Status(v.Status() == StatusCode::Spannungsfall ? StatusCode::SpannungsfallKurzschlussschutz
                                                      : StatusCode::Kurzschlussschutz);
}

// No device on the board's path disconnects at its minimum short-circuit current: its status says so.
void FehlschlagKeineAbschaltung(clsVerteilung &v)
{
    NichtOK(PruefAbschaltbedingung);
    v.Status(v.Status() == StatusCode::Spannungsfall ? StatusCode::SpannungsfallKeineAbschaltung
                                                      : StatusCode::KeineAbschaltung);
}

// A failed TT condition: its status names the TT rule.
void FehlschlagTT(clsVerteilung &v)
{
    NichtOK(PruefAbschaltbedingung);
    v.Status(v.Status() == StatusCode::Spannungsfall ? StatusCode::SpannungsfallKurzschlussschutzTT
                                                      : StatusCode::KurzschlussschutzTT);
}

// Whether a load at the node record exists, whether any of them is a socket outlet, and whether
// any of them draws current (a load whose type draws current, or a socket outlet): a surge
// protective device is a load that draws none.
void LastenAmKnoten(const udtZustand &z, const udtKnoten &k, bool &blnVerbraucher, bool &blnSteckdose,
                    bool &blnStromLast)
{
    blnVerbraucher = blnSteckdose = blnStromLast = false;
    const qint32 nv = std::min<qint32>(k.lngAnzVerbraucher, static_cast<qint32>(k.alngVerbraucher.size()));
    for (qint32 j = 0; j < nv; ++j) {
        const qint32 v = k.alngVerbraucher[static_cast<size_t>(j)];
        if (v < 0 || v >= z.lngAnzahlVerbraucher || !z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher)
            continue;
        blnVerbraucher = true;
        const clsVerbraucher &last = *z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher;
        if (last.Get_Steckdose())
            blnSteckdose = true;
        if (last.Get_Last() || last.Get_Steckdose())
            blnStromLast = true;
    }
}

// A board whose path the records do not give gets no disconnection verdict: check 5 is not passed
// and the board's status says it was not checked.
void NichtErreichbar(clsVerteilung &v) { NichtErreichbarerKnoten(v, StatusCode::KeinePruefung, {PruefAbschaltbedingung}); }

// The kinds of branch the disconnection check meets: branches whose devices give the same times at
// any current (the same catalogue devices in the same places; a circuit breaker or motor
// protection switch is a kind of its own) are one kind, so that a board's path lists each kind
// once and its times are asked once per board, however deep the board lies.
class Branchenarten {
public:
    explicit Branchenarten(clsNetz &netz) : m_netz(netz) {}

    // The branch's kind: what Get_Abschaltzeit reads of each device, in place order; none when a
    // device is not of its class's kind.
    std::optional<qint32> Art(clsZweig &zw)
    {
        std::vector<std::array<qint64, 3>> schluessel;
        for (qint32 g : zw.ZweigObjekte()) {
            if (g <= 0)
                continue;
            clsNetzElement *o = m_netz.GetObjectByID(g, false);
            const short c = o->ClassID();
            if (clsSicherung::IstArt(c)) {
                auto *s = dynamic_cast<clsSicherung *>(o);
                if (!s)
                    return std::nullopt;
                schluessel.push_back({c, s->SicherungID(), c == KlassenID::KombinierterFILS ? s->SicherungID_X() : 0});
            } else if (c == KlassenID::Leistungsschalter || c == KlassenID::Motorschutzschalter) {
                schluessel.push_back({c, -static_cast<qint64>(g), 0});
            }
        }
        const auto [it, neu] = m_arten.emplace(std::move(schluessel), static_cast<qint32>(m_vertreter.size()));
        if (neu)
            m_vertreter.push_back(&zw);
        return it->second;
    }

    // A branch of the kind, whose times stand for all of them.
    clsZweig &Vertreter(qint32 art) const { return *m_vertreter[static_cast<size_t>(art)]; }

private:
    clsNetz &m_netz;
    std::map<std::vector<std::array<qint64, 3>>, qint32> m_arten;
    std::vector<clsZweig *> m_vertreter;
};

// What the disconnection check needs of a board's path up to the main board: the kinds of branch
// on it, lowest first, each listed where the path first meets it (so that the shortest time and the
// device giving it come out as from the path's own branches, the lowest first on a tie), and the
// node record of the board below the lowest branch with a house connection box (-1: none), and
// whether a branch on it holds an overcurrent protective device.
struct AbschaltWeg {
    std::vector<qint32> arten;
    qint32 lngHAK = -1;
    bool ueberstromschutz = false;
};

// What the TT check needs of a board's path up to the main board: the smallest trip current of its
// overcurrent devices at each of the two times the check asks for, the smallest rated residual
// current of its residual-current devices, whether a device's current at each time cannot be
// found (its curve is missing, or it never trips within the time), and the
// protective-conductor resistance from the board up to the lowest branch with a house connection
// box (up to the main board without one).
struct TTWeg {
    std::array<double, 2> iaMin{-1, -1};
    double idnMin = -1;
    std::array<bool, 2> ohneStrom{false, false};
    double rpe = 0;
};

// The trip currents of the branches at the two times the TT check asks for and their smallest
// rated residual currents, kept by what the trip-current members read of a branch's devices: a
// device's curve is searched once per time asked in a check, however many branches hold it.
class Ausloesespeicher {
public:
    struct Wert {
        std::array<double, 2> ia{-1, -1};
        std::array<bool, 2> fehlt{false, false};
        double idn = -1;
    };

    explicit Ausloesespeicher(const std::array<double, 2> &zeiten) : m_zeiten(zeiten) {}

    const Wert &Von(clsZweig &zw)
    {
        auto [it, neu] = m_werte.try_emplace(zw.Ausloesegeraete());
        if (!neu)
            return it->second;
        Wert &w = it->second;
        for (size_t k = 0; k < m_zeiten.size(); ++k) {
            if (k > 0 && m_zeiten[k] == m_zeiten[0]) {
                w.ia[k] = w.ia[0];
                w.fehlt[k] = w.fehlt[0];
                continue;
            }
            bool fehlt = false;
            if (!zw.Get_Ausloesestrom(w.ia[k], fehlt, m_zeiten[k]))
                w.ia[k] = -1;
            w.fehlt[k] = fehlt;
        }
        if (!zw.Get_Bemessungsfehlerstrom(w.idn))
            w.idn = -1;
        return w;
    }

private:
    std::array<double, 2> m_zeiten;
    std::map<std::vector<clsZweig::Ausloesegeraet>, Wert> m_werte;
};

// A branch's trip currents and smallest rated residual current, taken into the smallest values
// of a path.
void TTAusloesung(const Ausloesespeicher::Wert &a, TTWeg &w)
{
    for (size_t k = 0; k < a.ia.size(); ++k) {
        if (a.ia[k] > 0 && (w.iaMin[k] == -1 || a.ia[k] < w.iaMin[k]))
            w.iaMin[k] = a.ia[k];
        w.ohneStrom[k] = w.ohneStrom[k] || a.fehlt[k];
    }
    if (a.idn > 0 && (w.idnMin == -1 || a.idn < w.idnMin))
        w.idnMin = a.idn;
}

} // namespace

double AbschaltzeitUn(double dblUn)
{
    if (dblUn <= 400)
        return 0.4;
    if (dblUn <= 690)
        return 0.2;
    return 0.1;
}

double AbschaltzeitTT(double dblUn)
{
    if (dblUn <= 400)
        return 0.2;
    if (dblUn <= 690)
        return 0.07;
    return 0.04;
}

bool SetzeSteckdosen() { return SetzeSteckdosen(nullptr); }

bool SetzeSteckdosen(const intern::Pfadbaum *lauf)
{
    return Prozedur(QStringLiteral("SetzeSteckdosen"), false, [&] {
        udtZustand &z = Zustand();
        // A board is on a socket-outlet path when a socket outlet hangs at it or at a board below
        // it: one pass from the last record up, every board coming after the board feeding it.
        const intern::BaumDesLaufs b(Netz(), z, lauf);
        const intern::Pfadbaum &baum = *b;
        std::vector<char> markiert(static_cast<size_t>(baum.Anzahl()), 0);
        for (qint32 i = baum.Anzahl(); i-- > 0;) {
            clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!v)
                continue;
            bool last = false, steckdose = false, strom = false;
            LastenAmKnoten(z, z.aKnoten[static_cast<size_t>(i)], last, steckdose, strom);
            markiert[static_cast<size_t>(i)] |= steckdose;
            v->Steckdose(markiert[static_cast<size_t>(i)] != 0);
            if (markiert[static_cast<size_t>(i)] && baum.Eltern(i) >= 0)
                markiert[static_cast<size_t>(baum.Eltern(i))] = 1;
        }
        return true;
    });
}

bool SetzeEndstromkreise() { return SetzeEndstromkreise(nullptr); }

bool SetzeEndstromkreise(const intern::Pfadbaum *lauf)
{
    return Prozedur(QStringLiteral("SetzeEndstromkreise"), false, [&] {
        udtZustand &z = Zustand();
        if (z.lngAnzahlKnoten <= 0)
            return false;
        // A final circuit runs from a board that supplies current-using equipment up through the
        // boards fed by branches without overcurrent protection: a board is marked when it has no
        // outgoing branch, when a load of its own draws current (whether or not it also feeds
        // branches), or when a marked board hangs below it on such a branch. A load that draws no
        // current (a surge protective device) makes no final circuit. One pass from the last
        // record up, every board coming after the board feeding it.
        const intern::BaumDesLaufs b(Netz(), z, lauf);
        const intern::Pfadbaum &baum = *b;
        std::vector<char> markiert(static_cast<size_t>(baum.Anzahl()), 0);
        for (qint32 i = baum.Anzahl(); i-- > 0;) {
            clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!v)
                continue;
            bool last = false, steckdose = false, strom = false;
            LastenAmKnoten(z, z.aKnoten[static_cast<size_t>(i)], last, steckdose, strom);
            if (v->isEndknoten() || strom)
                markiert[static_cast<size_t>(i)] = 1;
            v->Endstromkreis(markiert[static_cast<size_t>(i)] != 0);
            if (markiert[static_cast<size_t>(i)] && baum.Eltern(i) >= 0 && !baum.Zweig(i)->isUeberstromschutz())
                markiert[static_cast<size_t>(baum.Eltern(i))] = 1;
        }
        return true;
    });
}

bool TN_Kurzschlussschutz(bool blnTT) { return TN_Kurzschlussschutz(blnTT, nullptr); }

bool TN_Kurzschlussschutz(bool blnTT, const intern::Pfadbaum *lauf)
{
    KennlinienOffen offen;
    if (!offen)
        return false;
    return MitSanduhr(QStringLiteral("TN_Kurzschlussschutz"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const bool vdeNeu = kxpgrid::VDE_neu();
        const double tUn = AbschaltzeitUn(netz.Un());
        const intern::BaumDesLaufs b(netz, z, lauf);
        const intern::Pfadbaum &baum = *b;
        const intern::PfadSummen pfad(baum, z);
        Branchenarten arten(netz);
        std::vector<AbschaltWeg> wege;
        std::vector<char> erreichbar;
        baum.Abwaerts(wege, erreichbar, [&](const AbschaltWeg &oben, qint32, AbschaltWeg &w, qint32 i) {
            clsZweig &zw = *baum.Zweig(i);
            // A device whose time cannot be found is named with the reason.
            zw.FehlendeKennlinienMelden();
            const std::optional<qint32> art = arten.Art(zw);
            if (!art)
                return false;
            w.arten.reserve(oben.arten.size() + 1);
            w.arten.push_back(*art);
            for (qint32 a : oben.arten)
                if (a != *art)
                    w.arten.push_back(a);
            w.lngHAK = zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0 ? i : oben.lngHAK;
            w.ueberstromschutz = oben.ueberstromschutz || zw.isUeberstromschutz();
            return true;
        });
        // The path impedance (resistance factor 1.24) of a board up to the main board: of a line
        // conductor and of the protective conductor (the cables' return conductors as made).
        static_assert(kKTemp == intern::kKTempMin);
        const auto Pfadimpedanz = [&](qint32 k) { return KomplexNeu(pfad.Von(k).min.R, pfad.Von(k).min.X); };
        const auto Schutzleiterimpedanz = [&](qint32 k) {
            return KomplexNeu(pfad.Von(k).min.RPE, pfad.Von(k).min.XPE);
        };
        for (qint32 i = 0; i < baum.Anzahl(); ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            if (!erreichbar[static_cast<size_t>(i)]) {
                // In a TT system the TT check has marked it already.
                if (!blnTT)
                    NichtErreichbar(*b);
                continue;
            }
            const AbschaltWeg &w = wege[static_cast<size_t>(i)];
            const double ik = b->Kurzschlussstrom_min();
            // The fault loop: out in a line conductor, back in the protective conductor (with
            // equal conductors p + p, which is 2 p to the last bit).
            const udtKomplex p = Pfadimpedanz(i);
            const udtKomplex pe = Schutzleiterimpedanz(i);
            const udtKomplex zs = KomplexAdd(z.udtZQuelle, KomplexNeu(p.Re + pe.Re, p.Im + pe.Im));
            const udtKomplex zpe = w.lngHAK >= 0 ? Schutzleiterimpedanz(w.lngHAK) : udtKomplex{};
            double tmin = -1;
            bool fi = false;
            // A device on the path whose curve is missing: its time cannot be found.
            bool ohneKennlinie = false;
            for (qint32 art : w.arten) {
                double t = -1;
                bool f = false, fehlt = false;
                // Only a time the branch gives is a disconnection: a positive one, or 0 s from a
                // release that trips at once. It alone may enter the minimum (-1: none yet).
                if (arten.Vertreter(art).Get_Abschaltzeit(ik, t, f, fehlt) && t >= 0 && (tmin < 0 || t < tmin)) {
                    tmin = t;
                    fi = f;
                }
                ohneKennlinie = ohneKennlinie || fehlt;
            }
            b->Set_Abschaltzeit(tmin, fi);
            // In a TT system an earth fault does not take the conductor loop: the TT check has
            // judged the board on the loop through the earth electrode.
            if (blnTT)
                continue;
            if (OhneUeberstromschutz(*b))
                continue;
            const bool mitWeg = b->ID() > NetzID::Hauptverteilung;
            if (!(tmin >= 0)) {
                // A time that cannot be found (no short-circuit current, a device without its
                // curve) passes nothing. Nor does a path whose overcurrent devices none of them
                // disconnects at this current: the board is not protected.
                if (mitWeg && (ohneKennlinie || !(ik > 0) || !std::isfinite(ik)))
                    Fehlschlag(*b);
                else if (mitWeg && w.ueberstromschutz)
                    FehlschlagKeineAbschaltung(*b);
                continue;
            }
            double tzul;
            if (!vdeNeu) {
                bool last = false, steckdose = false, strom = false;
                LastenAmKnoten(z, z.aKnoten[static_cast<size_t>(i)], last, steckdose, strom);
                if (!last) {
                    tzul = 5;
                } else if (steckdose) {
                    tzul = tUn;
                } else {
                    const qint32 e = baum.Eltern(i);
                    const clsVerteilung *oben = e >= 0 ? z.aKnoten[static_cast<size_t>(e)].oVerteilung : nullptr;
                    if (!oben || !oben->Steckdose())
                        tzul = 5;
                    else
                        tzul = kUBeruehrung / netz.Un0() * KomplexBetrag(zs) >= KomplexBetrag(zpe) ? 5 : tUn;
                }
            } else {
                tzul = b->Endstromkreis() && Strombegrenzung(*b) <= kEndstromkreisI ? tUn : 5;
            }
            // The lists show the time beside this verdict.
            b->Abschaltzeit_zul(tzul);
            if (tmin > tzul)
                Fehlschlag(*b);
        }
        return true;
    });
}

bool TT_Kurzschlussschutz(bool blnAuswerten) { return TT_Kurzschlussschutz(blnAuswerten, nullptr); }

bool TT_Kurzschlussschutz(bool blnAuswerten, const intern::Pfadbaum *lauf)
{
    KennlinienOffen offen;
    if (!offen)
        return false;
    return MitSanduhr(QStringLiteral("TT_Kurzschlussschutz"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const double ra = netz.TT_RA();
        const bool vdeNeu = kxpgrid::VDE_neu();
        // The trip currents are asked at the permitted times: 5 s (1997-01); the TT time of final
        // circuits up to 32 A and 1 s otherwise (2007-06).
        const std::array<double, 2> zeiten =
            vdeNeu ? std::array<double, 2>{AbschaltzeitTT(netz.Un()), 1} : std::array<double, 2>{5, 5};
        const intern::BaumDesLaufs b(netz, z, lauf);
        const intern::Pfadbaum &baum = *b;
        const intern::PfadSummen pfad(baum, z);
        Ausloesespeicher ausloesung(zeiten);
        // The boards whose feeding branch has had its devices named, at each time.
        std::array<std::set<qint32>, 2> gemeldet;
        std::vector<TTWeg> wege;
        std::vector<char> erreichbar;
        baum.Abwaerts(wege, erreichbar, [&](const TTWeg &oben, qint32, TTWeg &w, qint32 i) {
            clsZweig &zw = *baum.Zweig(i);
            if (blnAuswerten)
                zw.FehlendeKennlinienMelden();
            // The cable's protective conductor (its return conductor as made) at the factor 1.24.
            double r = 0, x = 0, r0 = 0, x0 = 0;
            zw.GetImpedanzen(&netz, r, x, r0, x0);
            const double rpe = clsZweig::SchutzleiterImpedanz({r, x, r0, x0}, kKTemp).Re;
            // The protective conductor runs up to the lowest branch with a box.
            const bool hak = zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0;
            w = oben;
            w.rpe = hak ? rpe : oben.rpe + rpe;
            TTAusloesung(ausloesung.Von(zw), w);
            return true;
        });
        for (qint32 i = 0; i < baum.Anzahl(); ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            if (!erreichbar[static_cast<size_t>(i)]) {
                if (blnAuswerten)
                    NichtErreichbar(*b);
                continue;
            }
            const TTWeg &w = wege[static_cast<size_t>(i)];
            const bool mitWeg = b->ID() > NetzID::Hauptverteilung;
            // A residual-current device on the path answers the earth fault with its rated
            // residual current, whichever device is fastest at the conductor-loop current.
            const bool fi = w.idnMin > 0;
            const bool endstromkreis = vdeNeu && b->Endstromkreis() && Strombegrenzung(*b) <= kEndstromkreisI;
            const size_t zeit = endstromkreis ? 0 : 1;
            const double ia = fi ? w.idnMin : w.iaMin[zeit];
            b->Ausloesestrom_min(ia);
            b->R_PE(w.rpe);
            if (!blnAuswerten)
                continue;
            if (OhneUeberstromschutz(*b))
                continue;
            // The quantity the verdict rests on, kept in the board for the lists and the info
            // panel.
            clsVerteilung::TTBedingung bed;
            bed.fi = fi;
            bed.ia = ia;
            if (fi || !vdeNeu) {
                bed.art = clsVerteilung::TTBedingung::Art::Beruehrungsspannung;
                bed.r = w.rpe + ra;
                bed.grenze = kUBeruehrung;
            } else {
                // The earth-fault loop through the earth electrode: at least RA, the protective
                // conductor and the line conductor up to the board.
                bed.art = clsVerteilung::TTBedingung::Art::Erdschlussschleife;
                bed.r = ra + w.rpe + pfad.Von(i).min.R;
                bed.grenze = netz.Un0();
            }
            const bool faellt = ia > 0 && !bed.Erfuellt();
            if (ia > 0)
                b->TT_Bedingung(bed);
            // Without a trip current (a fuse whose curve is missing, a selective main breaker whose
            // delay is longer than the time) the board is not protected as far as can be told.
            // The devices on its path that give no current within the time are named, each once.
            if (faellt) {
                FehlschlagTT(*b);
            } else if (!fi && mitWeg && !(ia > 0) && w.ohneStrom[zeit]) {
                Fehlschlag(*b);
                for (qint32 k = i; k >= 0 && gemeldet[zeit].insert(k).second; k = baum.Eltern(k))
                    if (clsZweig *zw = baum.Zweig(k))
                        zw->FehlendeAusloesestroemeMelden(zeiten[zeit]);
            }
        }
        return true;
    });
}

} // namespace modRQCalc
