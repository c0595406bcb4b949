#pragma once
// The element registry of a network: every element keyed by its ID, in insertion order.
// Look-up by ID is constant time; positions count from 1 in insertion order. Other classes read
// it; only the network adds and removes.
#include "KXPGrid4_export.h"
#include "clsNetzElement.h"

#include <unordered_map>
#include <unordered_set>
#include <vector>

class KXPGRID4_EXPORT clsObjektListe {
public:
    qint32 Count() const { return static_cast<qint32>(m_liste.size()); }
    // The element at position 1..Count; nullptr outside.
    clsNetzElement *Item(qint32 lngPos) const;
    // The element registered under the ID; nullptr when none.
    clsNetzElement *Find(qint32 lngID) const;
    bool Contains(qint32 lngID) const { return m_index.count(lngID) != 0; }

    // Iteration in insertion order over the owning pointers.
    auto begin() const { return m_liste.cbegin(); }
    auto end() const { return m_liste.cend(); }

private:
    friend class clsNetz;
    // False when the key is taken.
    bool Add(qint32 lngKey, clsNetzElementPtr oElement);
    // Removes every element whose key is in the set, keeping the order of the others.
    void RemoveAll(const std::unordered_set<qint32> &keys);
    void Clear();
    clsNetzElementPtr Shared(qint32 lngID) const;

    // Order of registration; the key is the ID at registration.
    std::vector<clsNetzElementPtr> m_liste;
    std::vector<qint32> m_keys;
    std::unordered_map<qint32, clsNetzElement *> m_index;
    // The same look-up for the small, dense IDs a network hands out (0 up to about twice the
    // number of elements) as a plain array: one memory access per look-up in the calculation's
    // walks. Every key of m_index below its size is in it.
    std::vector<clsNetzElement *> m_dicht;
    void Dicht(qint32 lngKey, clsNetzElement *o);
};
