// RMWaterSelection: the water regions of a frame chosen nearest first within the water buffer's vertex budget.
#pragma once

#include <cstdint>
#include <iterator>
#include <map>

/*
 Regions are offered in any order with their distance to the camera's focus and their water
 vertex count. While a region does not fit, farther regions already chosen give way to it; it is
 then chosen only if it fits, so the chosen vertices always stay below the budget and the water of
 a frame is never split across two buffers. A region as large as the budget is left out at once.
 Region is whatever holds the water (the world scene's path regions); only pointers are kept.
*/
template <class Region> class RMWaterSelection
{
public:
    static constexpr uint32_t VertexBudget = 20000;

    explicit RMWaterSelection(uint32_t budget = VertexBudget) : m_budget(budget) {}

    void Offer(float distance, uint32_t vertexCount, const Region* region)
    {
        // A region that could never fit would only clear the way for nothing.
        if (vertexCount == 0 || vertexCount >= m_budget)
            return;
        while (static_cast<uint64_t>(m_total) + vertexCount >= m_budget && !m_chosen.empty() &&
               distance < std::prev(m_chosen.end())->first)
        {
            const auto farthest = std::prev(m_chosen.end());
            m_total -= farthest->second.vertexCount;
            m_chosen.erase(farthest);
        }
        if (static_cast<uint64_t>(m_total) + vertexCount < m_budget)
        {
            m_chosen.emplace(distance, Chosen{region, vertexCount});
            m_total += vertexCount;
        }
    }
    uint32_t GetVertexCount() const { return m_total; }
    // Calls visit(region, vertexCount) for the chosen regions, nearest first.
    template <class Visit> void ForEachNearestFirst(Visit visit) const
    {
        for (const auto& [distance, chosen] : m_chosen)
            visit(chosen.region, chosen.vertexCount);
    }

private:
    struct Chosen
    {
        const Region* region;
        uint32_t vertexCount;
    };
    uint32_t m_budget;
    uint32_t m_total = 0;
    std::multimap<float, Chosen> m_chosen;
};
