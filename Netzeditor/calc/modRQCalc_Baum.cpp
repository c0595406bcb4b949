// The walks over the module's records: the depth-first order from node 0, and the tree of feeding
// boards that the checks carry their path states down.
#include "clsNetz.h"
#include "clsVerteilung.h"
#include "clsZweig.h"
#include "modRQCalc_intern.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace modRQCalc::intern {

qint32 Eingang(const clsNetzElement &o)
{
    qint32 lngIN = 0, lngKlemme = 0;
    if (!o.Get_ConnectionIN(lngIN, lngKlemme))
        return 0;
    return lngIN;
}

bool GeraeteVorhanden(clsNetz &netz, const clsZweig &zw)
{
    for (qint32 id : zw.ZweigObjekte())
        if (id > 0 && !netz.GetObjectByID(id, false))
            return false;
    return true;
}

Pfadbaum::Pfadbaum(clsNetz &netz, const udtZustand &z) : m_z(z)
{
    const size_t n =
        std::min(static_cast<size_t>(std::max<qint32>(z.lngAnzahlKnoten, 0)), z.aKnoten.size());
    m_eltern.assign(n, -1);
    m_zweigsatz.assign(n, -1);
    m_erreichbar.assign(n, 0);
    m_erreichbarSaetze.assign(n, 0);
    // Boards met, by ID: a set as large as the records, whatever the IDs (a stored plan may carry
    // very large ones).
    std::unordered_set<qint32> gesehen;
    gesehen.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const udtKnoten &k = z.aKnoten[i];
        const clsVerteilung *v = k.oVerteilung;
        if (!v || v->ID() < 0)
            continue;
        if (!gesehen.insert(v->ID()).second)
            continue;
        const qint32 lngIN = Eingang(*v);
        if (v->ID() <= NetzID::Hauptverteilung || lngIN < 1) {
            m_erreichbar[i] = m_erreichbarSaetze[i] = 1;
            continue;
        }
        clsZweig *zw = ZweigDesKnotens(z, static_cast<qint32>(i), lngIN);
        if (!zw) {
            // Fed by the feed-in, as its record says: a top. Otherwise the record names another
            // branch than the board's input.
            const clsNetzElement *ein = k.lngZweigIn < 0 ? netz.GetObjectByID(lngIN, false) : nullptr;
            m_erreichbar[i] = m_erreichbarSaetze[i] = ein && ein->ClassID() == KlassenID::Netzeinspeisung;
            continue;
        }
        const qint32 p = z.aZweige[static_cast<size_t>(k.lngZweigIn)].lngKnotenVon;
        if (p < 0 || static_cast<size_t>(p) >= i || !m_erreichbarSaetze[static_cast<size_t>(p)] ||
            z.aKnoten[static_cast<size_t>(p)].oVerteilung->ID() != Eingang(*zw))
            continue;
        m_eltern[i] = p;
        m_zweigsatz[i] = k.lngZweigIn;
        m_erreichbarSaetze[i] = 1;
        m_erreichbar[i] = m_erreichbar[static_cast<size_t>(p)] && GeraeteVorhanden(netz, *zw);
    }
}

clsZweig *Pfadbaum::Zweig(qint32 i, Sicht s) const
{
    const qint32 b = Zweigsatz(i, s);
    return b < 0 ? nullptr : m_z.aZweige[static_cast<size_t>(b)].oZweig;
}

std::vector<Schritt> Baumfolge(const udtZustand &z)
{
    std::vector<Schritt> folge;
    Baumfolge(z, folge);
    return folge;
}

void Baumfolge(const udtZustand &z, std::vector<Schritt> &folge)
{
    folge.clear();
    if (z.lngAnzahlKnoten <= 0 || z.aKnoten.empty())
        return;
    folge.reserve(static_cast<size_t>(z.lngAnzahlKnoten + z.lngAnzahlZweige));
    struct Rahmen {
        qint32 n;
        qint32 i; // next position in the board's branch list
    };
    // Kept per thread for their capacity, and borrowed for the walk: reaching a thread's own
    // variable costs a call in a shared library at every use.
    thread_local std::vector<char> besuchtKeep;
    thread_local std::vector<Rahmen> stapelKeep;
    std::vector<char> besucht = std::exchange(besuchtKeep, {});
    std::vector<Rahmen> stapel = std::exchange(stapelKeep, {});
    besucht.assign(static_cast<size_t>(z.lngAnzahlKnoten), 0);
    stapel.clear();
    besucht[0] = 1;
    folge.push_back({0, -1, -1});
    stapel.push_back({0, 0});
    while (!stapel.empty()) {
        Rahmen &r = stapel.back();
        const udtKnoten &k = z.aKnoten[static_cast<size_t>(r.n)];
        const qint32 anz = std::min<qint32>(k.lngAnzZweige, static_cast<qint32>(k.alngZweige.size()));
        if (r.i >= anz) {
            stapel.pop_back();
            continue;
        }
        const qint32 b = k.alngZweige[static_cast<size_t>(r.i++)];
        if (b < 0 || b >= z.lngAnzahlZweige)
            continue;
        qint32 c = KnotenNach(z, z.aZweige[static_cast<size_t>(b)]);
        if (c >= 0 && besucht[static_cast<size_t>(c)])
            c = -1;
        folge.push_back({c, b, r.n});
        if (c >= 0) {
            besucht[static_cast<size_t>(c)] = 1;
            stapel.push_back({c, 0}); // r is not used after this: push_back may move it
        }
    }
    besuchtKeep = std::move(besucht);
    stapelKeep = std::move(stapel);
}

} // namespace modRQCalc::intern
