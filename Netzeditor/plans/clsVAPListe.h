#pragma once
// The layout items of one plan, keyed by their ID, in insertion order; positions count from 1.
#include "KXPGrid4_export.h"
#include "clsVAPObjekt.h"

#include <memory>
#include <vector>

class KXPGRID4_EXPORT clsVAPListe {
public:
    qint32 Count() const { return static_cast<qint32>(m_liste.size()); }
    // The item at position 1..Count; nullptr outside.
    clsVAPObjekt *Item(qint32 lngPos) const;
    // The item under the ID; nullptr when none.
    clsVAPObjekt *Find(qint32 lngID) const;
    // Appends the item under its ID; a key already taken raises error 457 and adds nothing.
    void Add(std::unique_ptr<clsVAPObjekt> oObjekt);
    // Removes the item under the ID; False when there is none.
    bool Remove(qint32 lngID);
    void Clear() { m_liste.clear(); }

    auto begin() const { return m_liste.cbegin(); }
    auto end() const { return m_liste.cend(); }

private:
    std::vector<std::unique_ptr<clsVAPObjekt>> m_liste;
};
