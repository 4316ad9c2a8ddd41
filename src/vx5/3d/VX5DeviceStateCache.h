// VX5DeviceStateCache: what the device is known to hold for a run of numbered states.
#pragma once

#include <array>
#include <bitset>
#include <cstdint>

/*
 One value per state number below Count, and whether it is known at all: every 32-bit value is a
 legal state value, so an unknown entry is marked apart from its value (a state wanted as
 0xFFFFFFFF after a reset is still sent). Numbers from Count on are never known.
*/
template <uint32_t Count> class VX5DeviceStateCache
{
public:
    // Whether the device is known to hold value for the state.
    bool Holds(uint32_t state, uint32_t value) const
    {
        return state < Count && m_known[state] && m_values[state] == value;
    }
    void Store(uint32_t state, uint32_t value)
    {
        if (state >= Count)
            return;
        m_values[state] = value;
        m_known[state] = true;
    }
    bool IsKnown(uint32_t state) const { return state < Count && m_known[state]; }
    void Forget() { m_known.reset(); }

private:
    std::array<uint32_t, Count> m_values{};
    std::bitset<Count> m_known;
};
