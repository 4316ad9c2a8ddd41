// RMQuestManager: the quest manager, as far as the running game's frame needs it.
#pragma once

#include "game/quests/RMQuestObjective.h"

#include <cstdint>
#include <string>
#include <vector>

class RMApp;
class RMBrigade;
class RMQuest;
class RMQuestTask;
class VX5XMLTree;

// Stands in for the quest manager until the quests are built: built with the application and
// owned by the game, it has no quests yet, so its update, its refresh of the objectives and its
// reset only count how often they were asked, a task is never found (the names asked for are
// kept), and of the discoveries it keeps the region names and discovers the objectives. With no
// objectives it saves nothing into its element and reads nothing from it; rebuilding the tracker
// is counted.
class RMQuestManager
{
public:
    explicit RMQuestManager(RMApp* application) : m_application(application) {}
    RMQuestManager(const RMQuestManager&) = delete;
    RMQuestManager& operator=(const RMQuestManager&) = delete;

    void Think(float) { ++m_thinkCount; }
    void Refresh() { ++m_refreshCount; }
    void Reset() { ++m_resetCount; }
    // The objectives and their progress, as the saved game's "quest" element.
    void Save(VX5XMLTree&) const {}
    void Load(const VX5XMLTree&) {}
    // Rebuilds the quest tracker of the game scene.
    void UpdateTracker() { ++m_trackerUpdates; }
    uint32_t GetTrackerUpdateCount() const { return m_trackerUpdates; }

    // The quest and task that "objective.task" names; null for both while there are no quests.
    void FindTask(const std::wstring& name, RMQuest*& quest, RMQuestTask*& task)
    {
        m_taskNames.push_back(name);
        quest = nullptr;
        task = nullptr;
    }
    // Asks every settle subtask to consider its goal (a settler joined a city); counted while
    // there are no subtasks.
    void ConsiderSettleSubTasks() { ++m_settleConsiderations; }
    uint32_t GetSettleConsiderationCount() const { return m_settleConsiderations; }
    // The discover subtasks of the map region of that name.
    void OnRegionDiscovered(const std::wstring& region) { m_discoveredRegions.push_back(region); }
    void DiscoverObjective(RMQuestObjective& objective) { objective.SetDiscovered(true); }
    // A brigade that changes hands with a captured holding may complete kill subtasks; with no
    // quests the brigades asked about are noted.
    void ConsiderKillSubTasks(RMBrigade* brigade) { m_killCandidates.push_back(brigade); }
    const std::vector<RMBrigade*>& GetKillCandidates() const { return m_killCandidates; }
    // A brigade the player captured is offered to the capture subtasks; with no quests it is noted.
    void ConsiderCaptureSlavesSubTasks(RMBrigade* brigade) { m_captureCandidates.push_back(brigade); }
    const std::vector<RMBrigade*>& GetCaptureCandidates() const { return m_captureCandidates; }
    // Units were raised (a recruited brigade is complete): the holding's name (empty in the
    // field), the brigade type's name and their points; with no quests each notice is recorded.
    struct UnitsCreated
    {
        std::wstring holding;
        std::string brigadeType;
        int32_t points = 0;
    };
    void ConsiderCreateUnitSubTasks(const std::wstring& holding, const std::string& brigadeType, int32_t points)
    {
        m_unitsCreated.push_back({holding, brigadeType, points});
    }
    const std::vector<UnitsCreated>& GetUnitsCreated() const { return m_unitsCreated; }
    const std::vector<std::wstring>& GetTaskNames() const { return m_taskNames; }
    const std::vector<std::wstring>& GetDiscoveredRegions() const { return m_discoveredRegions; }

    RMApp* GetApplication() const { return m_application; }
    uint32_t GetThinkCount() const { return m_thinkCount; }
    uint32_t GetRefreshCount() const { return m_refreshCount; }
    uint32_t GetResetCount() const { return m_resetCount; }

private:
    RMApp* m_application;
    uint32_t m_thinkCount = 0;
    uint32_t m_refreshCount = 0;
    uint32_t m_resetCount = 0;
    uint32_t m_trackerUpdates = 0;
    uint32_t m_settleConsiderations = 0;
    std::vector<std::wstring> m_taskNames;
    std::vector<std::wstring> m_discoveredRegions;
    std::vector<RMBrigade*> m_killCandidates;
    std::vector<RMBrigade*> m_captureCandidates;
    std::vector<UnitsCreated> m_unitsCreated;
};
