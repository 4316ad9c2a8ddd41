// RMQuestSubTask: one condition of a quest task, the watcher that waits for it and its completion check.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class RMQuestManager;
class RMQuestObjective;
class RMQuestSubTaskData;
class RMQuestTask;
class VX5XMLTree;

/*
 The abstract subtask. A subtask is read from its task's element and never changes while the game
 runs; its progress is its record (not owned: the quest manager owns the records). The manager
 links it to its task and record, runs Init once after a load and forwards the game's events to
 its Consider. Kinds change their record, then call Complete, which completes the subtask at
 once or after it held its condition for "daystohold" game days.

 IsComplete says whether the condition is met now; IsFinished whether the subtask is done for
 good (its record is complete, or its task is).
*/
class RMQuestSubTask
{
public:
    // One entry of "requires": a dotted name and what Init resolved it to (null when not named or
    // not found).
    struct QuestLocation
    {
        std::wstring name;
        RMQuestObjective* objective = nullptr;
        RMQuestTask* task = nullptr;
        RMQuestSubTask* subtask = nullptr;
    };

    RMQuestSubTask() = default;
    RMQuestSubTask(const RMQuestSubTask&) = delete;
    RMQuestSubTask& operator=(const RMQuestSubTask&) = delete;
    virtual ~RMQuestSubTask() = default;

    // The status line as a new mark-up tree: the string-table entry "status" with its
    // placeholders filled; an empty tree when there is none.
    virtual std::unique_ptr<VX5XMLTree> GetStatusText() const;
    // Resolves the requires list; a subtask that was holding when the game was saved goes back
    // into the hold list.
    virtual void Init();
    // A new record of the subtask's family, and whether a record is exactly of that family.
    virtual std::unique_ptr<RMQuestSubTaskData> CreateData() const = 0;
    virtual bool CastData(const RMQuestSubTaskData& record) const = 0;
    virtual void Consider() {}
    // The completion check (see the source).
    virtual void Complete();
    virtual bool IsFinished() const;
    virtual bool IsComplete() const = 0;
    virtual float GetCompletionDate() const = 0;
    // Expands the kind's own macros in a script text.
    virtual std::wstring FormatMessage(const std::wstring& text) const { return text; }

    // The common keys ("name" is required: "Subtasks must have a name."); kinds read and write
    // theirs after them.
    virtual void Load(const VX5XMLTree& element);
    virtual void Save(VX5XMLTree& element) const;

    // Whether the task's and the objective's records are discovered.
    bool IsTaskDiscovered() const;
    // True when every resolved requires entry is finished.
    bool RequirementsMet() const;

    // Set by the manager's Link.
    void SetTask(RMQuestTask* task) { m_task = task; }
    void SetRecord(RMQuestSubTaskData* record) { m_record = record; }

    const std::wstring& GetName() const { return m_name; }
    const std::wstring& GetScriptCompleted() const { return m_scriptcompleted; }
    const std::wstring& GetScriptHelp() const { return m_scripthelp; }
    float GetDaysToHold() const { return m_daystohold; }
    bool IsOptional() const { return m_optional; }
    uint32_t GetStatus() const { return m_status; }
    RMQuestTask* GetTask() const { return m_task; }
    RMQuestSubTaskData* GetRecord() const { return m_record; }
    const std::vector<QuestLocation>& GetRequires() const { return m_requires; }
    // "<objective>.<task>.<subtask>".
    std::wstring GetFullName() const;

protected:
    // The kinds' common test: the task and the objective are discovered and the subtask is not
    // finished.
    bool GuardHolds() const { return IsTaskDiscovered() && !IsFinished(); }
    // A task that made progress is shown in the tracker (and discovered): unless it is complete.
    void TrackStep();
    // The game's text of that name with %NAME% filled: the message of the kinds' errors.
    static std::wstring NamedText(const char* textName, const wchar_t* fallback, const std::wstring& value);
    // The manager, through the task and its objective.
    RMQuestManager& GetManager() const;
    // The game's current day; 0 without a game.
    float GetToday() const;
    std::wstring m_name;
    std::wstring m_scriptcompleted;
    std::wstring m_scripthelp;
    float m_daystohold = 0.0f;
    bool m_optional = false;
    RMQuestSubTaskData* m_record = nullptr;
    RMQuestTask* m_task = nullptr;
    std::vector<QuestLocation> m_requires;
    uint32_t m_status = 0;
};
