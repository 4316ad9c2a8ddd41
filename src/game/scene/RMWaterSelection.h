// RMWaterSelection: the water regions of a frame chosen nearest first within the water buffer's vertex budget.
#pragma once

#include <cstdint>
#include <map>

struct RMWaterSurface;

/*
 Regions are offered in any order with their distance to the camera's focus and their water
 vertex count. While a region does not fit, farther regions already chosen give way to it; it is
 then chosen only if it fits, so the chosen vertices always stay below the budget and the water of
 a frame is never split across two buffers. A region as large as the budget is left out at once.
*/
class RMWaterSelection
{
public:
    static constexpr uint32_t VertexBudget = 20000;

    explicit RMWaterSelection(uint32_t budget = VertexBudget) : m_budget(budget) {}

    void Offer(float distance, uint32_t vertexCount, const RMWaterSurface* region);
    uint32_t GetVertexCount() const { return m_total; }
    // Calls visit(surface, vertexCount) for the chosen regions, nearest first.
    template <class Visit> void ForEachNearestFirst(Visit visit) const
    {
        for (const auto& [distance, chosen] : m_chosen)
            visit(chosen.region, chosen.vertexCount);
    }

private:
    struct Chosen
    {
        const RMWaterSurface* region;
        uint32_t vertexCount;
    };
    uint32_t m_budget;
    uint32_t m_total = 0;
    std::multimap<float, Chosen> m_chosen;
};
