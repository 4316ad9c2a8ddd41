// RMPathRegion: a navigation region, as far as the running game's reset needs it.
#pragma once

#include <cstdint>
#include <vector>

// Stands in for the navigation region until path finding is built: its id and the two lists the
// game's reset before a load empties (the pressure plates registered on it and its attached
// records), held as untyped entries until plates and their records exist.
class RMPathRegion
{
public:
    explicit RMPathRegion(uint32_t id = 0) : m_id(id) {}

    uint32_t GetID() const { return m_id; }
    std::vector<const void*>& GetPlates() { return m_plates; }
    std::vector<const void*>& GetAttachedRecords() { return m_attached; }

private:
    uint32_t m_id;
    std::vector<const void*> m_plates;
    std::vector<const void*> m_attached;
};
