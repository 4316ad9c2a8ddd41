// RMResourceCounter: the three resource entries at the top right of the HUD.
#pragma once

#include <array>
#include <cstdint>

// Keeps the value pair of each of its three entries; how they are drawn and animated comes with
// the counter's display.
class RMResourceCounter
{
public:
    static constexpr uint32_t EntryCount = 3;
    struct Entry
    {
        float first = 0.0f;
        float second = 0.0f;
        bool immediate = false;
    };

    void Init() {}
    void Reset() {}
    // A value outside the three entries is ignored.
    void SetValue(uint32_t entry, float first, float second, bool immediate)
    {
        if (entry < EntryCount)
            m_entries[entry] = Entry{first, second, immediate};
    }
    void Update() {}
    const Entry& GetEntry(uint32_t entry) const { return m_entries[entry]; }

private:
    std::array<Entry, EntryCount> m_entries{};
};
