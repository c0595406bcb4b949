#include "clsObjektListe.h"

#include <algorithm>

clsNetzElement *clsObjektListe::Item(qint32 lngPos) const
{
    if (lngPos < 1 || lngPos > Count())
        return nullptr;
    return m_liste[static_cast<size_t>(lngPos - 1)].get();
}

clsNetzElement *clsObjektListe::Find(qint32 lngID) const
{
    if (lngID >= 0 && static_cast<size_t>(lngID) < m_dicht.size())
        return m_dicht[static_cast<size_t>(lngID)];
    const auto it = m_index.find(lngID);
    return it == m_index.end() ? nullptr : it->second;
}

clsNetzElementPtr clsObjektListe::Shared(qint32 lngID) const
{
    clsNetzElement *p = Find(lngID);
    return p ? p->shared_from_this() : nullptr;
}

bool clsObjektListe::Add(qint32 lngKey, clsNetzElementPtr oElement)
{
    if (!oElement || !m_index.emplace(lngKey, oElement.get()).second)
        return false;
    Dicht(lngKey, oElement.get());
    m_liste.push_back(std::move(oElement));
    m_keys.push_back(lngKey);
    return true;
}

void clsObjektListe::RemoveAll(const std::unordered_set<qint32> &keys)
{
    if (keys.empty())
        return;
    size_t ziel = 0;
    for (size_t i = 0; i < m_liste.size(); ++i) {
        if (keys.count(m_keys[i])) {
            m_index.erase(m_keys[i]);
            if (m_keys[i] >= 0 && static_cast<size_t>(m_keys[i]) < m_dicht.size())
                m_dicht[static_cast<size_t>(m_keys[i])] = nullptr;
            continue;
        }
        if (ziel != i) {
            m_liste[ziel] = std::move(m_liste[i]);
            m_keys[ziel] = m_keys[i];
        }
        ++ziel;
    }
    m_liste.resize(ziel);
    m_keys.resize(ziel);
}

void clsObjektListe::Clear()
{
    m_index.clear();
    m_dicht.clear();
    m_keys.clear();
    m_liste.clear();
}

void clsObjektListe::Dicht(qint32 lngKey, clsNetzElement *o)
{
    if (lngKey < 0)
        return;
    const size_t k = static_cast<size_t>(lngKey);
    if (k >= m_dicht.size()) {
        // Only IDs up to about twice the element count get a place, so a stray large ID costs no
        // memory; the array grows by doubling and takes up the keys it now covers.
        const size_t grenze = 2 * m_liste.size() + 1024;
        if (k >= grenze)
            return;
        const size_t alt = m_dicht.size();
        m_dicht.resize(std::min(grenze, std::max(k + 1, 2 * alt)), nullptr);
        if (m_index.size() > 1)
            for (const auto &[id, p] : m_index)
                if (id >= 0 && static_cast<size_t>(id) >= alt && static_cast<size_t>(id) < m_dicht.size())
                    m_dicht[static_cast<size_t>(id)] = p;
    }
    m_dicht[k] = o;
}
