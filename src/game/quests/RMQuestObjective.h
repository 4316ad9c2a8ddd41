// RMQuestObjective: a quest objective, as far as the discovery of map regions needs it.
#pragma once

#include <cstdint>

// Stands in for the quest objective until the quests are built: whether it has been discovered
// (the quest manager discovers it) and how often its update ran.
class RMQuestObjective
{
public:
    bool IsDiscovered() const { return m_discovered; }
    void SetDiscovered(bool discovered) { m_discovered = discovered; }
    // The objective's update; the stand-in counts it.
    void Refresh() { ++m_refreshCount; }
    uint32_t GetRefreshCount() const { return m_refreshCount; }

private:
    bool m_discovered = false;
    uint32_t m_refreshCount = 0;
};
