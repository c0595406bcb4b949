// The walk over the module's records from node 0.
#include "modRQCalc_intern.h"

#include <utility>

namespace modRQCalc::intern {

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
