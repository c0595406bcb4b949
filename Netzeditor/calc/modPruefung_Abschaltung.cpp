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
#include <unordered_map>
#include <unordered_set>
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

// The path impedance (resistance factor 1.24) of the board with the ID up to the main board.
udtKomplex Pfadimpedanz(intern::PfadSummen &pfad, qint32 lngKnotenID)
{
    static_assert(kKTemp == intern::kKTempMin);
    if (const intern::PfadSummen::Paar *p = pfad.VonID(lngKnotenID))
        return KomplexNeu(p->min.R, p->min.X);
    double r = 0, x = 0, r0 = 0, x0 = 0;
    LeitungKurzschlussimpedanzen(lngKnotenID, r, x, r0, x0, kKTemp);
    return KomplexNeu(r, x);
}

// Whether a load at the node record exists and whether any of them is a socket outlet.
void LastenAmKnoten(const udtZustand &z, const udtKnoten &k, bool &blnVerbraucher, bool &blnSteckdose)
{
    blnVerbraucher = blnSteckdose = false;
    const qint32 nv = std::min<qint32>(k.lngAnzVerbraucher, static_cast<qint32>(k.alngVerbraucher.size()));
    for (qint32 j = 0; j < nv; ++j) {
        const qint32 v = k.alngVerbraucher[static_cast<size_t>(j)];
        if (v < 0 || v >= z.lngAnzahlVerbraucher || !z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher)
            continue;
        blnVerbraucher = true;
        if (z.aVerbraucher[static_cast<size_t>(v)].oVerbraucher->Get_Steckdose())
            blnSteckdose = true;
    }
}

// Walks from a board up to the main board, kept per board so that a board takes over the walk of
// the board above instead of walking the path again. The derived class makes a board's walk from
// its feeding branch and the walk of the board above (Schritt; none when that branch cannot be
// judged). Nothing is kept for a board whose path is not sound (a missing element, an input that
// is no branch, a loop, a branch Schritt refuses): its own walk then meets the fault as before.
template <class Weg, class Abgeleitet>
class KnotenWege {
public:
    explicit KnotenWege(clsNetz &netz) : m_netz(netz) {}

    // The walk of the board with the ID; nullptr when its path is not sound.
    const Weg *Von(qint32 lngKnotenID)
    {
        std::vector<std::pair<qint32, clsZweig *>> offen; // boards waiting for the board above
        qint32 id = lngKnotenID;
        const Weg *oben = Aufstieg(offen, id);
        if (!oben || !oben->blnGesund)
            return Ungesund(offen, lngKnotenID);
        // Back down: each waiting board puts its own branch in front of the walk above.
        for (auto it = offen.rbegin(); it != offen.rend(); ++it) {
            std::optional<Weg> w = static_cast<Abgeleitet *>(this)->Schritt(*it->second, *oben, id, it->first);
            if (!w)
                return Ungesund(offen, lngKnotenID);
            oben = &m_wege.insert_or_assign(it->first, std::move(*w)).first->second;
            id = it->first;
        }
        return oben;
    }

protected:
    clsNetz &m_netz;
    std::unordered_map<qint32, Weg> m_wege;

private:
    // From the board id up to the first board whose walk is kept (the top, or a board fed by
    // nothing, gets an empty walk): the boards passed wait in offen with their feeding branches,
    // lowest first, and id ends at the board reached. nullptr when the path is not sound.
    const Weg *Aufstieg(std::vector<std::pair<qint32, clsZweig *>> &offen, qint32 &id)
    {
        std::unordered_set<qint32> imOffen;
        for (qint64 n = Schrittgrenze(m_netz);; --n) {
            if (const auto it = m_wege.find(id); it != m_wege.end())
                return &it->second;
            if (id <= kHauptverteilung)
                return &m_wege.emplace(id, Weg{}).first->second;
            const clsNetzElement *k = m_netz.GetObjectByID(id, false);
            if (!k || n <= 0 || !imOffen.insert(id).second)
                return nullptr;
            const qint32 lngZweig = Eingang(*k);
            if (lngZweig < 1)
                return &m_wege.emplace(id, Weg{}).first->second;
            auto *zw = dynamic_cast<clsZweig *>(m_netz.GetObjectByID(lngZweig, false));
            if (!zw || !GeraeteVorhanden(m_netz, *zw))
                return nullptr;
            offen.emplace_back(id, zw);
            id = Eingang(*zw);
        }
    }

    const Weg *Ungesund(const std::vector<std::pair<qint32, clsZweig *>> &offen, qint32 lngKnotenID)
    {
        Weg w;
        w.blnGesund = false;
        for (const auto &p : offen)
            m_wege.insert_or_assign(p.first, w);
        m_wege.insert_or_assign(lngKnotenID, w);
        return nullptr;
    }
};

// What the disconnection walk from a board up to the main board meets, kept per board so that a
// board takes over the walk of the board above instead of walking the path again. The branches
// are kept as kinds: branches whose devices give the same times at any current (the same
// catalogue devices in the same places; a circuit breaker or motor protection switch is a kind of
// its own) count as one, listed once each in the order the walk first meets them, so that the
// shortest time and the device that gives it come out as from the walk over every branch.
struct AbschaltWeg {
    bool blnGesund = true;
    std::vector<qint32> arten;  // kinds of branch on the path, lowest first
    qint32 lngHAKKnoten = 0;    // the board below the lowest branch with a house connection box
    qint32 lngOben = 0;         // the board the first step leads to (0: no step)
};
class Abschaltwege : public KnotenWege<AbschaltWeg, Abschaltwege> {
public:
    using Weg = AbschaltWeg;
    using KnotenWege::KnotenWege;

    // The walk of board lngKnoten fed by zw from board lngOben whose walk is oben.
    std::optional<Weg> Schritt(clsZweig &zw, const Weg &oben, qint32 lngOben, qint32 lngKnoten)
    {
        const std::optional<qint32> art = Art(zw);
        if (!art)
            return std::nullopt;
        Weg w;
        w.lngOben = lngOben;
        w.arten.reserve(oben.arten.size() + 1);
        w.arten.push_back(*art);
        const bool weiter = lngOben > kHauptverteilung;
        if (weiter)
            for (qint32 a : oben.arten)
                if (a != *art)
                    w.arten.push_back(a);
        w.lngHAKKnoten = zw.FindClassID(&m_netz, KlassenID::Hausanschlusskasten) > 0 ? lngKnoten
                         : weiter                                                    ? oben.lngHAKKnoten
                                                                                     : 0;
        return w;
    }

    // A branch of the kind, whose times stand for all of them.
    clsZweig &Vertreter(qint32 art) const { return *m_vertreter[static_cast<size_t>(art)]; }

private:
    // The branch's kind: what Get_Abschaltzeit reads of each device, in place order.
    std::optional<qint32> Art(clsZweig &zw)
    {
        std::vector<qint32> ids;
        zw.Get_ZweigObjects(ids);
        std::vector<std::array<qint64, 3>> schluessel;
        for (qint32 g : ids) {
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

    std::map<std::vector<std::array<qint64, 3>>, qint32> m_arten;
    std::vector<clsZweig *> m_vertreter;
};

// What the TT walk from a board up to the main board finds, kept per board so that a board takes
// over the walk of the board above: the smallest trip current of the overcurrent devices on the
// path at each of the two times the check asks for, the smallest rated residual current of the
// residual-current devices on it, whether a device's curve is missing, whether a house connection
// box lies on it, and the protective-conductor resistance from the board up to the lowest branch
// with a box (up to the main board without one). Up to kExakt branches that resistance is added
// up from the board upwards in the walk's own order, to the last digit; a longer stretch adds the
// board's branch to the sum of the board above.
struct TTWeg {
    std::array<double, 2> iaMin{-1, -1};
    double idnMin = -1;
    bool blnOhneKennlinie = false;
    bool blnHAK = false;
    double rpe = 0;
    qint32 lngSchritte = 0; // branches in rpe
    // The board's own branch: its resistance (0 when it has none), whether it holds a box, and
    // the board above it (0: none).
    double r = 0;
    bool blnHAKHier = false;
    qint32 lngOben = 0;
    bool blnGesund = true;
};

// The trip currents of a branch at the two times and its smallest rated residual current, taken
// into the smallest values of a walk.
void TTAusloesung(clsZweig &zw, const std::array<double, 2> &zeiten, std::array<double, 2> &iaMin, double &idnMin,
                 bool &blnOhneKennlinie)
{
    for (size_t k = 0; k < zeiten.size(); ++k) {
        double ia = -1;
        bool fehlt = false;
        if (zw.Get_Ausloesestrom(ia, fehlt, zeiten[k]) && (iaMin[k] == -1 || ia < iaMin[k]))
            iaMin[k] = ia;
        blnOhneKennlinie = blnOhneKennlinie || fehlt;
    }
    double idn = -1;
    if (zw.Get_Bemessungsfehlerstrom(idn) && (idnMin == -1 || idn < idnMin))
        idnMin = idn;
}

class TTWege : public KnotenWege<TTWeg, TTWege> {
public:
    using Weg = TTWeg;
    static constexpr qint32 kExakt = 32;
    TTWege(clsNetz &netz, const std::array<double, 2> &zeiten) : KnotenWege(netz), m_zeiten(zeiten) {}

    // The walk of the board fed by zw from board lngOben whose walk is oben.
    std::optional<Weg> Schritt(clsZweig &zw, const Weg &oben, qint32 lngOben, qint32 /*lngKnoten*/)
    {
        Weg w;
        double r = 0, x = 0, r0 = 0, x0 = 0;
        if (zw.GetKurzschlussImpedanzen(&m_netz, r, x, r0, x0, kKTemp))
            w.r = r;
        w.blnHAKHier = zw.FindClassID(&m_netz, KlassenID::Hausanschlusskasten) > 0;
        w.iaMin = oben.iaMin;
        w.idnMin = oben.idnMin;
        w.blnOhneKennlinie = oben.blnOhneKennlinie;
        TTAusloesung(zw, m_zeiten, w.iaMin, w.idnMin, w.blnOhneKennlinie);
        w.blnHAK = w.blnHAKHier || oben.blnHAK;
        w.lngOben = lngOben;
        w.lngSchritte = w.blnHAKHier ? 1 : oben.lngSchritte + 1;
        w.rpe = w.lngSchritte <= kExakt ? Aufsummiert(w) : w.r + oben.rpe;
        return w;
    }

private:
    std::array<double, 2> m_zeiten;

    // The resistance from the board up to the lowest branch with a box (or the top), added from
    // the board upwards as the walk adds it.
    double Aufsummiert(const Weg &w) const
    {
        double rpe = 0;
        for (const Weg *x = &w;;) {
            rpe += x->r;
            if (x->blnHAKHier || x->lngOben <= kHauptverteilung)
                break;
            const auto it = m_wege.find(x->lngOben);
            if (it == m_wege.end() || it->second.lngSchritte == 0)
                break;
            x = &it->second;
        }
        return rpe;
    }
};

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

bool SetzeSteckdosen()
{
    return Prozedur(QStringLiteral("SetzeSteckdosen"), false, [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            if (clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung)
                v->Steckdose(false);
        for (qint32 i = 0; i < z.lngAnzahlVerbraucher; ++i) {
            clsVerbraucher *last = z.aVerbraucher[static_cast<size_t>(i)].oVerbraucher;
            if (!last || !last->Get_Steckdose())
                continue;
            qint32 id = 0, klemme = 0;
            if (!last->Get_ConnectionIN(id, klemme))
                continue;
            for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
                auto &v = Als<clsVerteilung>(netz, id);
                if (v.Steckdose())
                    break;
                v.Steckdose(true);
                if (id <= kHauptverteilung)
                    break;
                const qint32 zw = Eingang(v);
                if (zw <= 0)
                    break;
                id = Eingang(Element(netz, zw));
            }
        }
        return true;
    });
}

namespace {

// For each node record the record of the board feeding it through a branch (-1 at the top: the
// main board, or a board fed by nothing) and that branch; false when the records do not describe
// the network's links (a board's input is not the branch its record names, a board recorded
// twice, a feeding board that does not come before the board it feeds).
bool Elternknoten(const udtZustand &z, std::vector<qint32> &eltern, std::vector<clsZweig *> &zweige)
{
    const size_t n = static_cast<size_t>(z.lngAnzahlKnoten);
    eltern.assign(n, -1);
    zweige.assign(n, nullptr);
    std::unordered_set<qint32> ids;
    for (size_t i = 0; i < n; ++i) {
        const clsVerteilung *v = z.aKnoten[i].oVerteilung;
        if (!v)
            continue;
        if (!ids.insert(v->ID()).second)
            return false;
        if (v->ID() <= kHauptverteilung)
            continue;
        const qint32 lngIN = Eingang(*v);
        if (lngIN < 1)
            continue;
        clsZweig *zw = intern::ZweigDesKnotens(z, static_cast<qint32>(i), lngIN);
        if (!zw)
            return false;
        const qint32 p = z.aZweige[static_cast<size_t>(z.aKnoten[i].lngZweigIn)].lngKnotenVon;
        if (p < 0 || static_cast<size_t>(p) >= i || !z.aKnoten[static_cast<size_t>(p)].oVerteilung ||
            z.aKnoten[static_cast<size_t>(p)].oVerteilung->ID() != Eingang(*zw))
            return false;
        eltern[i] = p;
        zweige[i] = zw;
    }
    return true;
}

} // namespace

bool SetzeEndstromkreise()
{
    return Prozedur(QStringLiteral("SetzeEndstromkreise"), false, [&] {
        udtZustand &z = Zustand();
        if (z.lngAnzahlKnoten <= 0)
            return false;
        clsNetz &netz = Netz();
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i)
            if (clsVerteilung *v = z.aKnoten[static_cast<size_t>(i)].oVerteilung)
                v->Endstromkreis(false);
        // A final circuit runs from a board without outgoing branches up through the boards fed
        // by branches without overcurrent protection: a board is marked when it has no outgoing
        // branch or a marked board hangs below it on such a branch. On records that describe the
        // network that is one pass from the last record up, the feeding board always coming before
        // the board it feeds.
        std::vector<qint32> eltern;
        std::vector<clsZweig *> zweige;
        if (Elternknoten(z, eltern, zweige)) {
            std::vector<char> markiert(eltern.size(), 0);
            for (size_t i = eltern.size(); i-- > 0;) {
                clsVerteilung *v = z.aKnoten[i].oVerteilung;
                if (!v)
                    continue;
                if (v->isEndknoten())
                    markiert[i] = 1;
                if (!markiert[i])
                    continue;
                v->Endstromkreis(true);
                if (eltern[i] >= 0 && !zweige[i]->isUeberstromschutz())
                    markiert[static_cast<size_t>(eltern[i])] = 1;
            }
            return true;
        }
        // Otherwise each final board's own walk up to the main board.
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *ende = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!ende || !ende->isEndknoten())
                continue;
            bool geschuetzt = false;
            qint32 id = ende->ID();
            for (qint64 n = Schrittgrenze(netz); n > 0; --n) {
                auto &v = Als<clsVerteilung>(netz, id);
                if (v.Endstromkreis())
                    geschuetzt = false;
                if (!geschuetzt)
                    v.Endstromkreis(true);
                if (id <= kHauptverteilung)
                    break;
                const qint32 lngZweig = Eingang(v);
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                if (zw.isUeberstromschutz())
                    geschuetzt = true;
                id = Eingang(zw);
            }
        }
        return true;
    });
}

bool TN_Kurzschlussschutz(bool blnTT)
{
    KennlinienOffen offen;
    if (!offen)
        return false;
    return MitSanduhr(QStringLiteral("TN_Kurzschlussschutz"), [&] {
        udtZustand &z = Zustand();
        clsNetz &netz = Netz();
        const bool vdeNeu = kxpgrid::VDE_neu();
        const double tUn = AbschaltzeitUn(netz.Un());
        intern::PfadSummen pfad(netz, z);
        Abschaltwege wege(netz);
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            qint32 id = b->ID();
            double tmin = -1;
            qint32 erstesOben = 0;
            const double ik = b->Kurzschlussstrom_min();
            udtKomplex zpe{};
            udtKomplex zs = z.udtZQuelle;
            if (id > kHauptverteilung) {
                const udtKomplex p = Pfadimpedanz(pfad, id);
                zs = KomplexAdd(zs, KomplexNeu(2 * p.Re, 2 * p.Im));
            }
            bool hak = false, fi = false;
            // A device on the path whose curve is missing: its time cannot be found.
            bool ohneKennlinie = false;
            const bool mitWeg = id > kHauptverteilung;
            // The walk kept per board where the path is sound: each kind of branch once.
            if (const Abschaltwege::Weg *w = wege.Von(id)) {
                if (w->lngHAKKnoten > 0) {
                    zpe = KomplexAdd(zpe, Pfadimpedanz(pfad, w->lngHAKKnoten));
                    hak = true;
                }
                for (qint32 art : w->arten) {
                    double t = -1;
                    bool f = false, fehlt = false;
                    if (wege.Vertreter(art).Get_Abschaltzeit(ik, t, f, fehlt) && t > 0 && (tmin <= 0 || t < tmin)) {
                        tmin = t;
                        fi = f;
                    }
                    ohneKennlinie = ohneKennlinie || fehlt;
                }
                erstesOben = w->lngOben;
                id = kHauptverteilung; // the walk below is done
            }
            for (qint64 n = Schrittgrenze(netz); id > kHauptverteilung && n > 0; --n) {
                const qint32 lngZweig = Eingang(Element(netz, id));
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                if (!hak && zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0) {
                    zpe = KomplexAdd(zpe, Pfadimpedanz(pfad, id));
                    hak = true;
                }
                double t = -1;
                bool f = false, fehlt = false;
                // Only a positive time is a disconnection; it alone may enter the minimum.
                if (zw.Get_Abschaltzeit(ik, t, f, fehlt) && t > 0 && (tmin <= 0 || t < tmin)) {
                    tmin = t;
                    fi = f;
                }
                ohneKennlinie = ohneKennlinie || fehlt;
                id = Eingang(zw);
                if (erstesOben == 0)
                    erstesOben = id;
            }
            b->Set_Abschaltzeit(tmin, fi);
            // In a TT system an earth fault does not take the conductor loop: the TT check has
            // judged the board on the loop through the earth electrode.
            if (blnTT)
                continue;
            if (OhneUeberstromschutz(*b))
                continue;
            if (!(tmin > 0)) {
                // No device disconnects at this current: no verdict. But a time that cannot be
                // found (no short-circuit current, a device without its curve) passes nothing.
                if (mitWeg && (ohneKennlinie || !(ik > 0) || !std::isfinite(ik)))
                    Fehlschlag(*b);
                continue;
            }
            double tzul;
            if (!vdeNeu) {
                bool last = false, steckdose = false;
                LastenAmKnoten(z, z.aKnoten[static_cast<size_t>(i)], last, steckdose);
                if (!last) {
                    tzul = 5;
                } else if (steckdose) {
                    tzul = tUn;
                } else {
                    clsVerteilung *oben = erstesOben > 0 ? dynamic_cast<clsVerteilung *>(
                                                               netz.GetObjectByID(erstesOben, false))
                                                         : nullptr;
                    if (!oben || !oben->Steckdose())
                        tzul = 5;
                    else
                        tzul = kUBeruehrung / netz.Un0() * KomplexBetrag(zs) >= KomplexBetrag(zpe) ? 5 : tUn;
                }
            } else {
                tzul = b->Endstromkreis() && Strombegrenzung(*b) <= kEndstromkreisI ? tUn : 5;
            }
            if (tmin > tzul)
                Fehlschlag(*b);
        }
        return true;
    });
}

bool TT_Kurzschlussschutz(bool blnAuswerten)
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
        intern::PfadSummen pfad(netz, z);
        TTWege wege(netz, zeiten);
        for (qint32 i = 0; i < z.lngAnzahlKnoten; ++i) {
            clsVerteilung *b = z.aKnoten[static_cast<size_t>(i)].oVerteilung;
            if (!b)
                continue;
            std::array<double, 2> iaMin{-1, -1};
            double idnMin = -1, rpe = 0;
            bool hak = false, ohneKennlinie = false;
            const bool mitWeg = b->ID() > kHauptverteilung;
            qint32 id = b->ID();
            // The walk kept per board where the path is sound.
            if (const TTWege::Weg *w = wege.Von(id)) {
                iaMin = w->iaMin;
                idnMin = w->idnMin;
                rpe = w->rpe;
                ohneKennlinie = w->blnOhneKennlinie;
                id = kHauptverteilung; // the walk below is done
            }
            for (qint64 n = Schrittgrenze(netz); id > kHauptverteilung && n > 0; --n) {
                const qint32 lngZweig = Eingang(Element(netz, id));
                if (lngZweig < 1)
                    break;
                auto &zw = Als<clsZweig>(netz, lngZweig);
                double r = 0, x = 0, r0 = 0, x0 = 0;
                if (zw.GetKurzschlussImpedanzen(&netz, r, x, r0, x0, kKTemp) && !hak)
                    rpe += r;
                if (zw.FindClassID(&netz, KlassenID::Hausanschlusskasten) > 0)
                    hak = true;
                TTAusloesung(zw, zeiten, iaMin, idnMin, ohneKennlinie);
                id = Eingang(zw);
            }
            // A residual-current device on the path answers the earth fault with its rated
            // residual current, whichever device is fastest at the conductor-loop current.
            const bool fi = idnMin > 0;
            const bool endstromkreis = vdeNeu && b->Endstromkreis() && Strombegrenzung(*b) <= kEndstromkreisI;
            const double ia = fi ? idnMin : iaMin[endstromkreis ? 0 : 1];
            b->Ausloesestrom_min(ia);
            b->R_PE(rpe);
            if (!blnAuswerten)
                continue;
            if (OhneUeberstromschutz(*b))
                continue;
            bool faellt;
            if (fi || !vdeNeu) {
                faellt = ia > 0 && (rpe + ra) * ia > kUBeruehrung;
            } else {
                // The earth-fault loop through the earth electrode: at least RA, the protective
                // conductor and the line conductor up to the board.
                const double rl = mitWeg ? Pfadimpedanz(pfad, b->ID()).Re : 0;
                faellt = ia > 0 && (ra + rpe + rl) * ia > netz.Un0();
            }
            // Without a trip current (a fuse whose curve is missing) the verdict is unknown.
            if (faellt || (!fi && mitWeg && !(ia > 0) && ohneKennlinie))
                Fehlschlag(*b);
        }
        return true;
    });
}

} // namespace modRQCalc
