// RMVectorHistory: the last few vectors a unit's steering wished for, newest first, kept without allocating.
#pragma once

#include "vx5/types/VX5Vector.h"

#include <array>
#include <cstddef>

// Holds at most Capacity vectors in a fixed array: PushFront puts the newest first and drops the
// oldest once full. Iteration runs from the newest to the oldest.
template <size_t Capacity> class RMVectorHistory
{
public:
    static constexpr size_t capacity = Capacity;

    void PushFront(const VX5Vector& entry)
    {
        const size_t kept = m_count < Capacity ? m_count : Capacity - 1;
        for (size_t k = kept; k > 0; --k)
            m_entries[k] = m_entries[k - 1];
        m_entries[0] = entry;
        m_count = kept + 1;
    }
    void clear() { m_count = 0; }
    bool empty() const { return m_count == 0; }
    size_t size() const { return m_count; }
    const VX5Vector& front() const { return m_entries[0]; }
    const VX5Vector* begin() const { return m_entries.data(); }
    const VX5Vector* end() const { return m_entries.data() + m_count; }

private:
    std::array<VX5Vector, Capacity> m_entries{};
    size_t m_count = 0;
};
