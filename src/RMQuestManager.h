// RMQuestManager: the quest manager, as far as the running game's frame needs it.
#pragma once

#include <cstdint>

class RMApp;

// Stands in for the quest manager until the quests are built: built with the application and
// owned by the game, it has no quests yet, so its update, its refresh of the objectives and its
// reset only count how often they were asked.
class RMQuestManager
{
public:
    explicit RMQuestManager(RMApp* application) : m_application(application) {}
    RMQuestManager(const RMQuestManager&) = delete;
    RMQuestManager& operator=(const RMQuestManager&) = delete;

    void Think(float) { ++m_thinkCount; }
    void Refresh() { ++m_refreshCount; }
    void Reset() { ++m_resetCount; }

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetThinkCount() const { return m_thinkCount; }
    uint32_t GetRefreshCount() const { return m_refreshCount; }
    uint32_t GetResetCount() const { return m_resetCount; }

private:
    RMApp* m_application;
    uint32_t m_thinkCount = 0;
    uint32_t m_refreshCount = 0;
    uint32_t m_resetCount = 0;
};
