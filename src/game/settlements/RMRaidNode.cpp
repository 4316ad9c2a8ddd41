// RMRaidNode: the raid node's saved values.
#include "game/settlements/RMRaidNode.h"

#include "vx5/types/VX5Serialize.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>

namespace
{
// The threat met at the last raid fades out over this many days.
constexpr float ThreatMemoryDays = 60.0f;
} // namespace

void RMRaidNode::Save(VX5XMLTree& element) const
{
    uint32_t id = GetID();
    float lastRaid = m_lastRaid;
    float lastThreat = m_lastThreat;
    VX5Serializer<uint32_t>().Bind(id)->SaveChild(L"id", element);
    VX5Serializer<float>().Bind(lastRaid)->SaveChild(L"lastraid", element);
    VX5Serializer<float>().Bind(lastThreat)->SaveChild(L"lastthreat", element);
}

void RMRaidNode::Load(const VX5XMLTree& element)
{
    m_lastRaid = 0.0f;
    m_lastThreat = 0.0f;
    VX5Serializer<float>().Bind(m_lastRaid)->LoadChildren(L"lastraid", element);
    VX5Serializer<float>().Bind(m_lastThreat)->LoadChildren(L"lastthreat", element);
}

float RMRaidNode::GetThreat(float today) const
{
    const float fading = std::max(0.0f, ThreatMemoryDays - (today - m_lastRaid)) / ThreatMemoryDays;
    return std::max(raidThreat, m_lastThreat * fading);
}
