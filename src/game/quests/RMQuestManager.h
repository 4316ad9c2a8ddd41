// RMQuestManager: the game's keeper of campaign objectives, their progress records and the subtasks' events.
#pragma once

#include "game/quests/RMQuestData.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <unordered_map>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <vector>

class RMApp;
class RMBrigade;
class RMCmdObject;
class RMGame;
class RMQuestObjective;
class RMQuestSubTask;
class RMQuestTask;
class VX5XMLTree;

/*
 A member of the game. It owns the objective definitions (read from their files whenever the
 saved game's "quest" element is read) and the progress records (what that element stores);
 Link ties each definition to its record by name after every load. Records that match no
 definition are kept and saved again unchanged.

 Game code reports events through the Consider operations, each of which reaches only the
 subtasks of its own kind, in the order Link entered them. Subtasks that must hold their
 condition for some days wait in the hold list, ordered by completion date; Think evaluates one
 of them per frame, each in turn.

 Dotted names: an objective by its name, a task as "<objective>.<task>", a subtask as
 "<objective>.<task>.<subtask>". Objective records are keyed by the objective's name, task
 records by the task's dotted name, subtask records by the subtask's.

 The event operations also keep what they were given, so that the callers' reports stay
 visible.
*/
class RMQuestManager
{
public:
    using ObjectiveList = std::vector<std::unique_ptr<RMQuestObjective>>;
    using SubTaskRecordList = std::vector<std::unique_ptr<RMQuestSubTaskData>>;
    using HoldList = std::list<RMQuestSubTask*>;

    explicit RMQuestManager(RMApp* application);
    RMQuestManager(const RMQuestManager&) = delete;
    RMQuestManager& operator=(const RMQuestManager&) = delete;
    ~RMQuestManager();

    // Empties everything (definitions, records, index, registry, hold list) and resets the quest
    // window's remembered selection.
    void Clear();
    // Reads the children of the "quest" element, then links. Raises the wrapped errors of the
    // objective reader and of Link; what was read and linked before a failure stays.
    void Load(const VX5XMLTree& element);
    // Writes the closing script file, the file names and the records.
    void Save(VX5XMLTree& element) const;
    // Ties definitions to records, regions, grid cells and the registry (built afresh), and runs
    // each subtask's Init. Load calls it.
    void Link();

    // Look-ups by exact dotted name (see the source for the rules); missing things raise.
    RMQuestObjective* FindObjective(const std::wstring& name) const;
    void FindTask(const std::wstring& name, RMQuestObjective*& objective, RMQuestTask*& task) const;
    void FindSubTask(const std::wstring& name, RMQuestObjective*& objective, RMQuestTask*& task,
                     RMQuestSubTask*& subtask) const;

    // One held subtask's completion check, then the tracker's hover step; nothing without a game
    // scene.
    void Think(float frameTime);
    // Every registered subtask whose task and objective are discovered and that is not finished
    // considers its goal; once after a load or a scene start.
    void ConsiderAll();

    // The event operations (RMQuestManagerEvents.cpp): each reaches the subtasks of its own kind,
    // in Link order. A kill and an engagement also reach what the object holds.
    void ConsiderKillSubTasks(RMCmdObject* object);
    void ConsiderEngageSubTasks(RMCmdObject* object);
    void ConsiderSettleSubTasks();
    void ConsiderCaptureAllCitiesSubTasks();
    // Nothing for an empty name.
    void ConsiderDiscoverSubTasks(const std::wstring& region);
    void ConsiderMergeSubTasks(const std::wstring& first, const std::wstring& second);
    void ConsiderCreateUnitSubTasks(const std::wstring& holding, const std::string& brigadeType, int32_t points);
    void ConsiderCaptureSlavesSubTasks(RMBrigade* brigade);

    // Inserts before the first entry with a later completion date (equal dates keep arrival
    // order).
    void AddHeldSubTask(RMQuestSubTask* subtask);
    // Takes the subtask out of the hold list; a subtask not finished gets its completion date
    // back to 0, and a removed current entry puts the cursor back to the start.
    void RemoveHeldSubTask(RMQuestSubTask* subtask);
    // Counts the complete critical tasks and runs the closing script file once all are.
    void CheckCriticalCompletion();

    // Runs one step of a completion; a failure is written to the log and the console and the
    // completion goes on with its next step.
    void RunCompletionStep(const std::wstring& step, const std::function<void()>& action) const;
    // Runs the text through the script manager under that name.
    void RunScript(const std::wstring& text, const std::wstring& name) const;

    // The completion message of the task, or of the objective when the task is null, to the game
    // scene's message log, followed by one line per reward of the task with its earned text.
    // Everything is built before anything is posted; a reward whose text fails is logged and its
    // line left out. The message's own failure raises (the completion's step logs it).
    void PostObjectiveComplete(RMQuestObjective* objective, RMQuestTask* task);
    // The discovery message of the objective (the task is not used) to the game scene's message
    // log. A message that cannot be built is logged and not posted: the discovery goes on.
    void PostObjectiveDiscovered(RMQuestObjective* objective, RMQuestTask* task);
    // A new tree of one line per critical task, struck out once complete; the caller owns it.
    std::unique_ptr<VX5XMLTree> BuildCriticalObjectiveList() const;
    // Rebuilds the HUD's quest tracker from the tracked tasks; nothing without the game scene's
    // "Items" or "QuestTracker". Called on the events that change it, never per frame.
    void UpdateTracker();
    // Appends the objective's entry to the quest window's list tree.
    void BuildLogTree(const RMQuestObjective& objective, VX5XMLTree& list) const;
    // Every frame: the tracker's background covers the laid-out part of the tracker and fades in while
    // the cursor is over it, out otherwise; it is shown only while its opacity is above 0. Nothing
    // without the game scene's "Items", "QuestTracker" or "QuestTrackerBackground".
    void UpdateTrackerHover();
    uint32_t GetTrackerUpdateCount() const { return m_trackerUpdates; }

    // Calls the function for each registered subtask of that dynamic class, in Link order; the
    // walk keeps to the subtasks present when it starts.
    template <class Kind, class Action> void ForEachOfKind(const Action& action)
    {
        const auto found = m_registry.find(std::type_index(typeid(Kind)));
        if (found == m_registry.end())
            return;
        const std::vector<RMQuestSubTask*> subtasks = found->second;
        for (RMQuestSubTask* subtask : subtasks)
            action(static_cast<Kind&>(*subtask));
    }

    RMApp* GetApplication() const { return m_application; }
    // The game of the application, or null.
    RMGame* GetGame() const;
    const ObjectiveList& GetObjectives() const { return m_objectives; }
    const std::map<std::wstring, RMQuestObjective*>& GetObjectiveIndex() const { return m_objectiveIndex; }
    const std::deque<RMQuestObjectiveData>& GetObjectiveRecords() const { return m_objectiveRecords; }
    const std::deque<RMQuestTaskData>& GetTaskRecords() const { return m_taskRecords; }
    const SubTaskRecordList& GetSubTaskRecords() const { return m_subtaskRecords; }
    const HoldList& GetHoldList() const { return m_holdList; }
    uint32_t GetCriticalTotal() const { return m_criticalTotal; }
    uint32_t GetCriticalComplete() const { return m_criticalComplete; }
    const std::wstring& GetCriticalCompleteScript() const { return m_criticalCompleteScript; }
    void SetCriticalCompleteScript(const std::wstring& file) { m_criticalCompleteScript = file; }
    // The number of registered subtasks.
    size_t GetRegisteredCount() const;

    uint32_t GetThinkCount() const { return m_thinkCount; }
    uint32_t GetConsiderAllCount() const { return m_considerAllCount; }
    uint32_t GetClearCount() const { return m_clearCount; }

    // What the event operations were given.
    struct UnitsCreated
    {
        std::wstring holding;
        std::string brigadeType;
        int32_t points = 0;
    };
    uint32_t GetSettleConsiderationCount() const { return m_settleConsiderations; }
    const std::vector<RMCmdObject*>& GetKillCandidates() const { return m_killCandidates; }
    const std::vector<RMCmdObject*>& GetEngageCandidates() const { return m_engageCandidates; }
    const std::vector<RMBrigade*>& GetCaptureCandidates() const { return m_captureCandidates; }
    const std::vector<UnitsCreated>& GetUnitsCreated() const { return m_unitsCreated; }
    const std::vector<std::wstring>& GetDiscoveredRegions() const { return m_discoveredRegions; }

private:
    void LinkObjective(RMQuestObjective& objective);
    // The names are the task's and the subtask's dotted names, built by Link.
    void LinkTask(RMQuestObjective& objective, RMQuestTask& task, std::wstring_view dottedName);
    void LinkSubTask(RMQuestObjective& objective, RMQuestTask& task, RMQuestSubTask& subtask,
                     std::wstring_view fullName);
    // Brings the record indexes up to date: the records added since the last call are entered,
    // and an index that a replaced record left out of list order is built again.
    void IndexRecords();
    RMQuestObjectiveData& ObjectiveRecordFor(std::wstring_view name);
    RMQuestTaskData& TaskRecordFor(std::wstring_view dottedName, std::wstring_view bareName);
    RMQuestSubTaskData& SubTaskRecordFor(RMQuestSubTask& subtask, std::wstring_view fullName);

    ObjectiveList m_objectives;
    std::deque<RMQuestObjectiveData> m_objectiveRecords;
    std::deque<RMQuestTaskData> m_taskRecords;
    SubTaskRecordList m_subtaskRecords;
    std::map<std::wstring, RMQuestObjective*> m_objectiveIndex;
    RMApp* m_application;
    uint32_t m_criticalTotal = 0;
    uint32_t m_criticalComplete = 0;
    // Dynamic class → its subtasks in Link order.
    std::map<std::type_index, std::vector<RMQuestSubTask*>> m_registry;
    HoldList m_holdList;
    HoldList::iterator m_holdCursor;
    std::wstring m_criticalCompleteScript;
    // The first record of each name in list order: the records are many more than the
    // objectives, and a search of the list for each would grow with the square of their number.
    // Clear empties them with the records; the subtask index is built again after Link has
    // replaced a record. Defined with the manager's code, out of this header that the whole game
    // reads.
    struct RecordIndexes;
    std::unique_ptr<RecordIndexes> m_recordIndexes;

    uint32_t m_thinkCount = 0;
    uint32_t m_considerAllCount = 0;
    uint32_t m_clearCount = 0;
    uint32_t m_trackerUpdates = 0;
    uint32_t m_settleConsiderations = 0;
    std::vector<RMCmdObject*> m_killCandidates;
    std::vector<RMCmdObject*> m_engageCandidates;
    std::vector<RMBrigade*> m_captureCandidates;
    std::vector<UnitsCreated> m_unitsCreated;
    std::vector<std::wstring> m_discoveredRegions;
};
