// RMQuestObjective: a campaign objective read from its own file, its tasks and its completion.
#pragma once

#include "game/quests/RMQuestMarker.h"
#include "game/quests/RMQuestTask.h"
#include "vx5/types/VX5Vector.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RMEntityWorldScene;
class RMQuestManager;
struct RMQuestObjectiveData;
class RMWorldPatch;
class VX5XMLTree;

/*
 An objective: the saved game's "ObjectiveFile" element names its file and gives its completion
 message and gold; the file gives the rest (a root of any name). Only what that element gives is
 written back: the definition is read again from its file on every load. Owned by the quest manager, which links it to
 its record, its grid cell and the map regions that discover it.
*/
class RMQuestObjective
{
public:
    using TaskList = std::vector<std::unique_ptr<RMQuestTask>>;

    RMQuestObjective() = default;
    RMQuestObjective(const RMQuestObjective&) = delete;
    RMQuestObjective& operator=(const RMQuestObjective&) = delete;
    ~RMQuestObjective();

    // Reads the "ObjectiveFile" element and the file it names; failures come out as
    // "Strings::ObjectiveSerializeError".
    void Load(const VX5XMLTree& element);
    // The file name as the element's text, then the completion message and the gold when set.
    void Save(VX5XMLTree& element) const;

    // True when no task is incomplete.
    bool IsComplete() const;
    uint32_t CountCompletedTasks() const;
    // Discovers the record and asks every subtask (tasks in name order) to Consider; nothing when
    // already discovered.
    void Discover();
    // Runs "scriptcompleted", adds "awardgold" to the player's income and posts the completion
    // message, once every task is complete; each step that fails is logged, the others run.
    void CheckComplete();
    // Hands the objective to an open quest window, runs "scriptinit" as "<objective>@init" and
    // each task's in task-name order; once.
    void Init();
    // The region discovery calls it after the discoveries; the objective has nothing to update.
    void Refresh() {}

    bool IsDiscovered() const;
    bool IsInitialised() const { return m_initialised; }

    const std::wstring& GetFile() const { return m_file; }
    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetScriptInit() const { return m_scriptinit; }
    const std::wstring& GetScriptCompleted() const { return m_scriptcompleted; }
    uint32_t GetTitle() const { return m_title; }
    uint32_t GetDescription() const { return m_description; }
    int32_t GetAwardGold() const { return m_awardgold; }
    uint32_t GetCompleteMessage() const { return m_completemessage; }
    const VX5Vector& GetPos() const { return m_pos; }
    const TaskList& GetTasks() const { return m_tasks; }
    const std::vector<std::string>& GetDiscoverRegions() const { return m_discoverRegions; }
    bool IsCritical() const { return m_critical; }
    // Whether the quest window lists the objective's tasks; the window switches it, nothing saves it.
    bool IsExpanded() const { return m_expanded; }
    void SetExpanded(bool expanded) { m_expanded = expanded; }
    bool IsMarkerVisible() const { return m_markerVisible; }
    void SetMarkerVisible(bool visible) { m_markerVisible = visible; }
    // Queues the marker pillar's pieces in the scene's lists and updates its fire; the world scene
    // calls it for each objective in view. Nothing for an objective without tasks.
    void DrawMarker(RMEntityWorldScene& scene, const RMQuestMarker::View& view);
    // Whether the cursor is on the pillar's screen quad (see RMQuestMarker::HitTest).
    bool HitTestMarker(const VX5Vector& cursor, const VX5Vector& a, const VX5Vector& b,
                       const VX5Matrix& viewProjection, float& depth) const;
    const RMQuestMarker& GetMarker() const { return *m_marker; }

    // Set by the manager's Link.
    RMQuestManager* GetManager() const { return m_manager; }
    void SetManager(RMQuestManager* manager) { m_manager = manager; }
    RMQuestObjectiveData* GetRecord() const { return m_record; }
    void SetRecord(RMQuestObjectiveData* record) { m_record = record; }
    void SetCritical(bool critical) { m_critical = critical; }
    std::map<std::wstring, RMQuestTask*>& GetTaskMap() { return m_taskMap; }
    RMWorldPatch* GetGridCell() const { return m_gridCell; }
    uint32_t GetGridCellIndex() const { return m_gridCellIndex; }
    void SetGridCell(RMWorldPatch* cell, uint32_t index)
    {
        m_gridCell = cell;
        m_gridCellIndex = index;
    }

private:
    void LoadDefinition(const VX5XMLTree& element);

    std::wstring m_file;
    std::wstring m_scriptinit;
    std::wstring m_scriptcompleted;
    std::wstring m_name;
    uint32_t m_title = 0;
    uint32_t m_description = 0;
    bool m_critical = false;
    int32_t m_awardgold = 0;
    uint32_t m_completemessage = 0;
    VX5Vector m_pos;
    bool m_markerVisible = false;
    std::unique_ptr<RMQuestMarker> m_marker = std::make_unique<RMQuestMarker>();
    bool m_expanded = false;
    TaskList m_tasks;
    RMQuestObjectiveData* m_record = nullptr;
    std::map<std::wstring, RMQuestTask*> m_taskMap;
    RMQuestManager* m_manager = nullptr;
    RMWorldPatch* m_gridCell = nullptr;
    uint32_t m_gridCellIndex = 0;
    bool m_initialised = false;
    std::vector<std::string> m_discoverRegions;
};
