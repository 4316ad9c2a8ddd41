// RMQuestTask: one task of a quest objective, its subtasks and rewards, and its completion.
#pragma once

#include "game/quests/RMQuestReward.h"
#include "game/quests/RMQuestSubTask.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class RMQuestObjective;
struct RMQuestTaskData;
class VX5XMLTree;

/*
 A task of an objective: read from a "task" element of the objective file, owned by its objective.
 Its subtasks and rewards are polymorphic lists chosen by element name; element names that name
 neither are ignored. A task is complete when enough of its subtasks' records are complete; it is
 not stored, only derived. Completion (CheckComplete) runs once a subtask completed.

 Subtask and reward kinds are entered in the kind tables by element name; a kind of the known
 names that is not entered yet is skipped with a line in the log.
*/
class RMQuestTask
{
public:
    using SubTaskMaker = std::function<std::unique_ptr<RMQuestSubTask>()>;
    using RewardMaker = std::function<std::unique_ptr<RMQuestReward>()>;
    using SubTaskList = std::vector<std::unique_ptr<RMQuestSubTask>>;
    using RewardList = std::vector<std::shared_ptr<RMQuestReward>>;

    RMQuestTask() = default;
    RMQuestTask(const RMQuestTask&) = delete;
    RMQuestTask& operator=(const RMQuestTask&) = delete;
    ~RMQuestTask();

    // Enters a kind under its element name (a later entry replaces an earlier one).
    static void RegisterSubTaskKind(const std::wstring& element, SubTaskMaker maker);
    static void RegisterRewardKind(const std::wstring& element, RewardMaker maker);
    // Whether the element name is one of the subtask or reward kinds.
    static bool IsSubTaskElement(const std::wstring& element);
    static bool IsRewardElement(const std::wstring& element);

    // Reads the task's children; failures come out as "Strings::TaskSerializeError".
    void Load(const VX5XMLTree& element);
    void Save(VX5XMLTree& element) const;

    // With no subtasks: "minsubtaskstocomplete" is 0. Otherwise that many complete subtask
    // records, or with 0 every subtask that is not optional complete.
    bool IsComplete() const;
    // Discovers the record and asks each subtask to Consider; nothing when already discovered.
    void Discover();
    // Stores the flag, rebuilds the tracker, discovers the objective and the task.
    void SetTracked(bool tracked);
    // Untracks, posts the completion message, grants the rewards, runs the completion script, the
    // critical steps, then the objective's completion check. Each step that fails is logged and
    // the others still run. Nothing while the task is not complete.
    void CheckComplete();
    // Runs "scriptinit" as "<objective>.<task>@init".
    void Init();

    const std::wstring& GetName() const { return m_name; }
    uint32_t GetTitle() const { return m_title; }
    uint32_t GetDescription() const { return m_description; }
    uint32_t GetCompleteMessage() const { return m_completemessage; }
    bool IsCritical() const { return m_critical; }
    uint32_t GetMinSubTasksToComplete() const { return m_minsubtaskstocomplete; }
    const std::wstring& GetScriptInit() const { return m_scriptinit; }
    const std::wstring& GetScriptCompleted() const { return m_scriptcompleted; }
    const SubTaskList& GetSubTasks() const { return m_subtasks; }
    const RewardList& GetRewards() const { return m_rewards; }
    // "<objective>.<task>".
    std::wstring GetFullName() const;

    // Set by the manager's Link.
    RMQuestObjective* GetObjective() const { return m_objective; }
    void SetObjective(RMQuestObjective* objective) { m_objective = objective; }
    RMQuestTaskData* GetRecord() const { return m_record; }
    void SetRecord(RMQuestTaskData* record) { m_record = record; }
    std::map<std::wstring, RMQuestSubTask*>& GetSubTaskMap() { return m_subtaskMap; }

private:
    void LoadChildren(const VX5XMLTree& element);
    void PostCriticalMessages() const;

    std::wstring m_name;
    uint32_t m_title = 0;
    bool m_critical = false;
    uint32_t m_minsubtaskstocomplete = 0;
    std::wstring m_scriptinit;
    std::wstring m_scriptcompleted;
    uint32_t m_description = 0;
    SubTaskList m_subtasks;
    std::map<std::wstring, RMQuestSubTask*> m_subtaskMap;
    RMQuestObjective* m_objective = nullptr;
    RMQuestTaskData* m_record = nullptr;
    RewardList m_rewards;
    uint32_t m_completemessage = 0;
    // The element names of the subtasks and rewards, in document order, so that Save writes
    // them back under the names they were read by.
    std::vector<std::wstring> m_subtaskElements;
    std::vector<std::wstring> m_rewardElements;
};
