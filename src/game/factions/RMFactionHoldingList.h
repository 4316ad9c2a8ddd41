// RMFactionHoldingList: the references a faction keeps to the cities or buildings it holds, one live entry per
// holding, with an index by holding so that joining does not walk the list.
#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>

/*
 Link is a tracked reference to a holding (it turns invalid when the holding goes). The list keeps
 the order of joining; a dead entry stays until the list is cleared, as the faction's loops skip
 dead entries. The index points at the entry last added for each holding; an entry counts only
 while it is live and still refers to that holding, so a new object at a freed address joins anew.
*/
template <class Link> class RMFactionHoldingList
{
public:
    using Entries = std::list<Link>;

    // Appends the reference unless the holding already has a live entry.
    void Add(const Link& link)
    {
        if (!link.IsValid())
            return;
        const void* holding = link.Get();
        if (const auto found = m_index.find(holding); found != m_index.end() && Refers(*found->second, holding))
            return;
        m_entries.push_back(link);
        m_index[holding] = std::prev(m_entries.end());
    }

    // Drops the first live entry of that object id, if any.
    void Remove(uint32_t id)
    {
        for (auto position = m_entries.begin(); position != m_entries.end(); ++position)
            if (position->IsValid() && (*position)->GetID() == id)
            {
                if (const auto found = m_index.find(position->Get()); found != m_index.end() && found->second == position)
                    m_index.erase(found);
                m_entries.erase(position);
                return;
            }
    }

    void Clear()
    {
        m_index.clear();
        m_entries.clear();
    }

    const Entries& GetEntries() const { return m_entries; }
    typename Entries::const_iterator begin() const { return m_entries.begin(); }
    typename Entries::const_iterator end() const { return m_entries.end(); }

private:
    static bool Refers(const Link& entry, const void* holding) { return entry.IsValid() && entry.Get() == holding; }

    Entries m_entries;
    std::unordered_map<const void*, typename Entries::iterator> m_index;
};
