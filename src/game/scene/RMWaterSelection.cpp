// RMWaterSelection: nearer regions displace farther ones while the budget is short.
#include "game/scene/RMWaterSelection.h"

#include <iterator>

void RMWaterSelection::Offer(float distance, uint32_t vertexCount, const RMWaterSurface* region)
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
