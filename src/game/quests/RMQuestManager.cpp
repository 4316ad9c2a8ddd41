// RMQuestManager: the "quest" element, the look-ups by dotted name, the frame's step, the events and the hold list.
#include "game/quests/RMQuestManager.h"

#include "game/app/RMApp.h"
#include "game/frontend/RMQuestWindow.h"
#include "game/hud/RMEntityGameScene.h"
#include "game/quests/RMQuestMessages.h"
#include "game/quests/RMQuestObjective.h"
#include "game/quests/RMQuestObjectiveList.h"
#include "game/quests/RMQuestRecordIndex.h"
#include "game/quests/RMQuestTexts.h"
#include "game/quests/RMQuestTracker.h"
#include "game/world/RMGame.h"
#include "game/world/RMMapRegion.h"
#include "game/world/RMScenarioDocument.h"
#include "game/world/RMWorldPatch.h"
#include "vx5/GUI/VX5EntityGUIPageLayout.h"
#include "vx5/VX5CursorManager.h"
#include "vx5/VX5Exception.h"
#include "vx5/VX5Log.h"
#include "vx5/VX5ScriptManager.h"
#include "vx5/VX5UTF8Strings.h"
#include "vx5/xml/VX5XMLTree.h"

#include <algorithm>
#include <exception>
#include <ostream>

using RMScenarioDocument::AddElement;

namespace
{
// Load and Save share these element names, so changing one makes the entries in existing saved
// games go unread. The names of subtask records come from the record classes instead.
constexpr const wchar_t* CriticalCompleteScriptFile = L"CriticalCompleteScriptFile";
constexpr const wchar_t* ObjectiveFile = L"ObjectiveFile";
constexpr const wchar_t* ObjectiveData = L"ObjectiveData";
constexpr const wchar_t* TaskData = L"TaskData";
} // namespace

// Name look-ups over the three record lists of one manager. They refer to the lists and to the
// names inside the records, so a record may not be renamed or removed while its key is still in
// the index.
struct RMQuestManager::RecordIndexes
{
    explicit RecordIndexes(const RMQuestManager& manager)
        : objectives(manager.m_objectiveRecords), tasks(manager.m_taskRecords), subtasks(manager.m_subtaskRecords)
    {
    }

    // Objectives and tasks hold pointers to their records. A deque keeps its elements in place
    // when one is added at the end, so those pointers stay valid while Link adds records.
    RMQuestRecordIndex<std::deque<RMQuestObjectiveData>> objectives;
    RMQuestRecordIndex<std::deque<RMQuestTaskData>> tasks;
    RMQuestRecordIndex<SubTaskRecordList> subtasks;
};

// The cursor starts at the end of the empty hold list, which is the state that Think reads as
// "begin again".
RMQuestManager::RMQuestManager(RMApp* application)
    : m_application(application), m_holdCursor(m_holdList.end()),
      m_recordIndexes(std::make_unique<RecordIndexes>(*this))
{
    // Also resets the quest log's selection, which is shared by all managers.
    Clear();
    // Clear has just counted itself; the count starts at 0 for the clears that follow
    // construction.
    m_clearCount = 0;
}

// The body runs before the members are destroyed, so the objectives' addresses can still be
// compared with the selection.
RMQuestManager::~RMQuestManager()
{
    // The quest log's selection must not outlive the objectives it names.
    for (const std::unique_ptr<RMQuestObjective>& objective : m_objectives)
        if (objective.get() == RMQuestWindow::GetSelectedObjective())
            RMQuestWindow::ResetSelection();
}

// Null without an application or while it has no game, so callers check the answer.
RMGame* RMQuestManager::GetGame() const
{
    return m_application != nullptr ? m_application->GetGame() : nullptr;
}

// Empties the manager for a new load. Holders of plain pointers (registry, hold list, objective
// index) go before the objectives they point into, and the records go after the objectives that
// refer to them. The critical script's path is kept.
void RMQuestManager::Clear()
{
    ++m_clearCount;
    m_registry.clear();
    m_holdList.clear();
    // Clearing the list invalidates a cursor that stood on an entry, so it is set anew at once.
    m_holdCursor = m_holdList.end();
    m_objectiveIndex.clear();
    m_objectives.clear();
    m_objectiveRecords.clear();
    m_taskRecords.clear();
    m_subtaskRecords.clear();
    // The indexes view the records' names: they go with them.
    m_recordIndexes->objectives.Clear();
    m_recordIndexes->tasks.Clear();
    m_recordIndexes->subtasks.Clear();
    m_criticalTotal = 0;
    m_criticalComplete = 0;
    RMQuestWindow::ResetSelection();
}

// Reads by kind of element, one pass each, so the order of different kinds in the file does not
// matter. It adds to the lists and clears nothing itself; linking comes last, because it matches
// the objectives with the records read here.
void RMQuestManager::Load(const VX5XMLTree& element)
{
    // The present value is also the default: an element without this key leaves the script as it
    // was.
    RMScenarioDocument::LoadValue(CriticalCompleteScriptFile, m_criticalCompleteScript, m_criticalCompleteScript,
                                  element);
    for (VX5XMLChildIterator child(element, ObjectiveFile); !child.AtEnd(); child.Next())
    {
        // In the list before it reads, so that a failure leaves it to the clearing that follows.
        m_objectives.push_back(std::make_unique<RMQuestObjective>());
        m_objectives.back()->Load(child.Current());
    }
    for (VX5XMLChildIterator child(element, ObjectiveData); !child.AtEnd(); child.Next())
    {
        m_objectiveRecords.emplace_back();
        m_objectiveRecords.back().Load(child.Current());
    }
    for (VX5XMLChildIterator child(element, TaskData); !child.AtEnd(); child.Next())
    {
        m_taskRecords.emplace_back();
        m_taskRecords.back().Load(child.Current());
    }
    // Subtask records have several element names, so this pass looks at all children, skipping
    // those that are no trees or that Create does not know.
    for (const VX5XMLElement* node : element.GetChildren())
    {
        const VX5XMLTree* child = node->AsTree();
        if (child == nullptr)
            continue;
        std::unique_ptr<RMQuestSubTaskData> record = RMQuestSubTaskData::Create(child->GetName());
        if (record == nullptr)
            continue;
        // Loaded before it enters the list, so a record that raises is dropped and leaves no
        // half-read entry.
        record->Load(*child);
        m_subtaskRecords.push_back(std::move(record));
    }
    Link();
}

void RMQuestManager::Save(VX5XMLTree& element) const
{
    // Left out when empty. The cast is needed because Bind takes a modifiable reference even when
    // the value is only written.
    if (!m_criticalCompleteScript.empty())
        VX5Serializer<std::wstring>()
            .Bind(const_cast<std::wstring&>(m_criticalCompleteScript))
            ->SaveChild(CriticalCompleteScriptFile, element);
    for (const std::unique_ptr<RMQuestObjective>& objective : m_objectives)
        objective->Save(AddElement(ObjectiveFile, element));
    for (const RMQuestObjectiveData& record : m_objectiveRecords)
        record.Save(AddElement(ObjectiveData, element));
    for (const RMQuestTaskData& record : m_taskRecords)
        record.Save(AddElement(TaskData, element));
    // The virtual element name tells the family, and Create turns it back into the same class on
    // loading.
    for (const std::unique_ptr<RMQuestSubTaskData>& record : m_subtaskRecords)
        record->Save(AddElement(record->GetElementName(), element));
}

// Must run after records were loaded and before the first look-up; otherwise a loaded record would
// not be found and a second one would be made for its name.
void RMQuestManager::IndexRecords()
{
    m_recordIndexes->objectives.Update();
    m_recordIndexes->tasks.Update();
    m_recordIndexes->subtasks.Update();
}

// Joins objectives, tasks and subtasks to their records, parents first, so that a subtask's Init
// finds its task and objective linked. An objective A with task B and subtask C uses the record
// names "A", "A.B" and "A.B.C".
void RMQuestManager::Link()
{
    // LinkTask counts the critical tasks again from here, so a second Link does not add to the old
    // total.
    m_criticalTotal = 0;
    // Link builds the registry and the hold list afresh: a second Link must not enter a subtask
    // twice. The registry's lists keep their room for the next Link.
    for (auto& [kind, subtasks] : m_registry)
        subtasks.clear();
    m_holdList.clear();
    m_holdCursor = m_holdList.end();
    IndexRecords();
    // The dotted names are built in place, so that a record found needs no string of its own.
    std::wstring taskName;
    std::wstring subtaskName;
    for (const std::unique_ptr<RMQuestObjective>& objective : m_objectives)
    {
        LinkObjective(*objective);
        for (const std::unique_ptr<RMQuestTask>& task : objective->GetTasks())
        {
            taskName.assign(objective->GetName()).append(1, L'.').append(task->GetName());
            LinkTask(*objective, *task, taskName);
            for (const std::unique_ptr<RMQuestSubTask>& subtask : task->GetSubTasks())
            {
                // Handed on as a view into this buffer, which the next round overwrites; a new
                // record therefore copies the name.
                subtaskName.assign(taskName).append(1, L'.').append(subtask->GetName());
                LinkSubTask(*objective, *task, *subtask, subtaskName);
            }
        }
    }
}

// Gives the objective its manager, index entry, grid cell, discovery regions and record. A
// std::exception on the way is raised again with the objective's name in the text.
void RMQuestManager::LinkObjective(RMQuestObjective& objective)
{
    try
    {
        objective.SetManager(this);
        m_objectiveIndex[objective.GetName()] = &objective;
        // Without a game there is no terrain to ask, and the objective keeps the grid cell it had.
        if (RMGame* game = GetGame())
        {
            uint32_t column = 0;
            uint32_t row = 0;
            uint32_t cell = 0;
            game->GetTerrainCell(objective.GetPos().x, objective.GetPos().y, column, row, cell,
                                 RMWorldPatch::FogDivisions);
            objective.SetGridCell(game->FindGridCell(column, row), cell);
        }
        for (const std::string& name : objective.GetDiscoverRegions())
        {
            RMGame* game = GetGame();
            RMMapRegion* region = game != nullptr ? game->FindMapRegionByName(name) : nullptr;
            // Also reached when there is no game, so an objective that lists regions cannot be
            // linked without one.
            if (region == nullptr)
                VX5_THROW(VX5Exception, VX5FormatString("Error finding region (%s) for objective (%s).", name.c_str(),
                                                        VX5ToNarrow(objective.GetName()).c_str()));
            region->objectives.push_back(&objective);
        }
        // Comes last, so a failed region look-up makes no record.
        objective.SetRecord(&ObjectiveRecordFor(objective.GetName()));
    }
    catch (const std::exception&)
    {
        VX5_THROW(VX5Exception, RMQuestTexts::Format("Strings::ObjectiveInitError",
                                                     L"Error initialising objective '%OBJ%'.",
                                                     {{L"%OBJ%", objective.GetName()}}));
    }
}

void RMQuestManager::LinkTask(RMQuestObjective& objective, RMQuestTask& task, std::wstring_view dottedName)
{
    try
    {
        objective.GetTaskMap()[task.GetName()] = &task;
        task.SetObjective(&objective);
        // One critical task makes the whole objective critical, and a later task that is not
        // critical does not take this back.
        objective.SetCritical(objective.IsCritical() || task.IsCritical());
        // Counts tasks, not objectives: two critical tasks in one objective add 2.
        // CheckCriticalCompletion compares against this total.
        if (task.IsCritical())
            ++m_criticalTotal;
        // The bare name goes along for records that were saved without the objective's name.
        task.SetRecord(&TaskRecordFor(dottedName, task.GetName()));
    }
    catch (const std::exception&)
    {
        VX5_THROW(VX5Exception, RMQuestTexts::Format("Strings::TaskInitError",
                                                     L"Error initialising task '%TASK%' of objective '%OBJ%'.",
                                                     {{L"%OBJ%", objective.GetName()}, {L"%TASK%", task.GetName()}}));
    }
}

// Links one subtask. The steps build on each other: the task, then the record, then the registry,
// and Init last, when all of these can be used.
void RMQuestManager::LinkSubTask(RMQuestObjective& objective, RMQuestTask& task, RMQuestSubTask& subtask,
                                 std::wstring_view fullName)
{
    try
    {
        task.GetSubTaskMap()[subtask.GetName()] = &subtask;
        subtask.SetTask(&task);
        subtask.SetRecord(&SubTaskRecordFor(subtask, fullName));
        // The key is the object's dynamic type, so subtasks of one concrete class share a list and
        // ConsiderAll visits them together.
        m_registry[std::type_index(typeid(subtask))].push_back(&subtask);
        subtask.Init();
    }
    catch (const VX5Exception& error)
    {
        // Adds the cause's own message to the names. Only VX5Exception is caught here, since the
        // text comes from its GetMessage; other exceptions pass through unchanged.
        VX5_THROW(VX5Exception,
                  RMQuestTexts::Format("Strings::SubtaskInitError",
                                       L"Error initialising subtask '%SUBTASK%' of task '%TASK%' of objective '%OBJ%': %MSG%",
                                       {{L"%OBJ%", objective.GetName()},
                                        {L"%TASK%", task.GetName()},
                                        {L"%SUBTASK%", subtask.GetName()},
                                        {L"%MSG%", error.GetMessage()}}));
    }
}

RMQuestObjectiveData& RMQuestManager::ObjectiveRecordFor(std::wstring_view name)
{
    if (RMQuestObjectiveData* found = m_recordIndexes->objectives.Find(name))
        return *found;
    RMQuestObjectiveData& record = m_objectiveRecords.emplace_back();
    // The name must be set before AddLast, because the index takes its key from the record's name.
    record.name = name;
    m_recordIndexes->objectives.AddLast();
    return record;
}

// With no record "North.Gate" but an older "Gate", the flags of "Gate" are copied into a new
// "North.Gate". The older record stays in the list, so a "Gate" task of another objective can be
// seeded from it as well.
RMQuestTaskData& RMQuestManager::TaskRecordFor(std::wstring_view dottedName, std::wstring_view bareName)
{
    if (RMQuestTaskData* found = m_recordIndexes->tasks.Find(dottedName))
        return *found;
    // Older saved games keyed task records by the bare name, so that tasks of one name in two
    // objectives shared their flags; such a record seeds the task's own.
    RMQuestTaskData seeded;
    if (const RMQuestTaskData* older = m_recordIndexes->tasks.Find(bareName))
        seeded = *older;
    // Without an older record the seed is a fresh one, which counts as discovered.
    RMQuestTaskData& record = m_taskRecords.emplace_back(seeded);
    record.name = dottedName;
    m_recordIndexes->tasks.AddLast();
    return record;
}

// Finds the subtask's record, or makes one of its own family. A record of that name but of another
// family is replaced, unless a linked subtask still uses it, which raises an error.
RMQuestSubTaskData& RMQuestManager::SubTaskRecordFor(RMQuestSubTask& subtask, std::wstring_view fullName)
{
    if (RMQuestSubTaskData* record = m_recordIndexes->subtasks.Find(fullName))
    {
        // The subtask itself decides whether the record's family can hold its progress.
        if (subtask.CastData(*record))
            return *record;
        // A subtask linked before holds the record: two subtasks of one task share the name but
        // not the kind, and dropping the record would leave the first pointing at nothing.
        for (const auto& [kind, subtasks] : m_registry)
            for (const RMQuestSubTask* linked : subtasks)
                if (linked->GetRecord() == record)
                    VX5_THROW(VX5Exception, L"Another subtask of another kind has the name '" + std::wstring(fullName) +
                                                L"'.");
        // A record of another family cannot hold this subtask's progress. Its key views its name:
        // out of the index before the record goes.
        m_recordIndexes->subtasks.Forget(fullName);
        for (auto entry = m_subtaskRecords.begin(); entry != m_subtaskRecords.end(); ++entry)
            if (entry->get() == record)
            {
                // Erasing destroys the record and invalidates the iterator, hence the immediate
                // break.
                m_subtaskRecords.erase(entry);
                break;
            }
    }
    std::unique_ptr<RMQuestSubTaskData> made = subtask.CreateData();
    made->name = fullName;
    // Taken before the pointer is moved into the list. The record itself stays where it is on the
    // heap, so the reference remains valid.
    RMQuestSubTaskData& record = *made;
    m_subtaskRecords.push_back(std::move(made));
    m_recordIndexes->subtasks.AddLast();
    return record;
}

// Exact comparison in list order; the first match wins. It never returns null: an unknown name
// raises.
RMQuestObjective* RMQuestManager::FindObjective(const std::wstring& name) const
{
    for (const std::unique_ptr<RMQuestObjective>& objective : m_objectives)
        if (objective->GetName() == name)
            return objective.get();
    VX5_THROW(VX5Exception, L"Couldn't find objective '" + name + L"'.");
}

// Splits at the last dot, so "A.B" gives objective A and task B. "A" and "A." give the objective
// alone and leave the task null, which is no error; an unknown objective or task raises.
void RMQuestManager::FindTask(const std::wstring& name, RMQuestObjective*& objective, RMQuestTask*& task) const
{
    objective = nullptr;
    task = nullptr;
    const size_t dot = name.rfind(L'.');
    objective = FindObjective(dot == std::wstring::npos ? name : name.substr(0, dot));
    if (dot == std::wstring::npos || dot + 1 == name.size())
        return;
    const std::wstring taskName = name.substr(dot + 1);
    for (const std::unique_ptr<RMQuestTask>& candidate : objective->GetTasks())
        if (candidate->GetName() == taskName)
        {
            task = candidate.get();
            return;
        }
    // Spelt as the players' scripts have always seen it.
    VX5_THROW(VX5Exception, L"Coundn't find task '" + name + L"'.");
}

// For "A.B.C" the part before the last dot, "A.B", goes to FindTask and C is sought among that
// task's subtasks. The trailing dot in "A.B." asks for the objective and task only, and "A" or
// "A." for the objective only. The outputs are nulled first, so whatever was not reached stays
// null.
void RMQuestManager::FindSubTask(const std::wstring& name, RMQuestObjective*& objective, RMQuestTask*& task,
                                 RMQuestSubTask*& subtask) const
{
    objective = nullptr;
    task = nullptr;
    subtask = nullptr;
    const size_t first = name.find(L'.');
    if (first == std::wstring::npos)
    {
        objective = FindObjective(name);
        return;
    }
    if (first + 1 == name.size())
    {
        objective = FindObjective(name.substr(0, first));
        return;
    }
    const size_t last = name.rfind(L'.');
    FindTask(name.substr(0, last), objective, task);
    // The subtask stays null here, so callers have to check it even though no error was raised.
    if (task == nullptr || last + 1 == name.size())
        return;
    const std::wstring subtaskName = name.substr(last + 1);
    for (const std::unique_ptr<RMQuestSubTask>& candidate : task->GetSubTasks())
        if (candidate->GetName() == subtaskName)
        {
            subtask = candidate.get();
            return;
        }
    VX5_THROW(VX5Exception, L"Couldn't find subtask '" + name + L"'.");
}

void RMQuestManager::Think(float)
{
    RMGame* game = GetGame();
    // Without a game scene nothing is checked and the think count stands still.
    if (game == nullptr || game->GetGameScene() == nullptr)
        return;
    ++m_thinkCount;
    // One held subtask is checked a call, going round the list: with three entries, each gets its
    // turn at every third call.
    if (m_holdCursor == m_holdList.end())
        m_holdCursor = m_holdList.begin();
    if (m_holdCursor != m_holdList.end())
    {
        // The cursor moves on first: the check may take its own entry out of the list.
        RMQuestSubTask* held = *m_holdCursor;
        ++m_holdCursor;
        held->Complete();
    }
    // Runs on each call that has a scene, whether or not a subtask is held.
    UpdateTrackerHover();
}

void RMQuestManager::UpdateTrackerHover()
{
    RMGame* game = GetGame();
    RMEntityGameScene* scene = game != nullptr ? game->GetGameScene() : nullptr;
    VX5EntityGUIWindow* items = scene != nullptr ? scene->FindChild("Items", VX5EntityBaseType::ClassId, false) : nullptr;
    VX5EntityGUIPageLayout* panel = items != nullptr ? items->FindPageLayout("QuestTracker", false) : nullptr;
    VX5EntityGUIWindow* background =
        items != nullptr ? items->FindChild("QuestTrackerBackground", VX5EntityBaseType::ClassId, false) : nullptr;
    // The panel is found only through the game's scene, so past this test the game is known to
    // exist and is used below without a check.
    if (panel == nullptr || background == nullptr)
        return;
    const VX5Vector cursor = m_application != nullptr ? m_application->GetCursorManager().GetCursorPosition() : VX5Vector();
    // The frame time is divided from milliseconds into seconds: 16 becomes 0.016.
    RMQuestTracker::UpdateHover(*panel, *background, cursor, game->GetGameTime().GetFrameTime() / 1000.0f);
}

namespace
{
// Counted in list entries. In a list of 20, the step at index 3 asks for entry 11, and from index
// 12 on nothing lies far enough ahead.
constexpr size_t PrefetchDistance = 8;
} // namespace

// Lets the open subtasks check their conditions, one concrete kind after another. It relies on
// Link having set each subtask's task, objective and records, which are followed without null
// checks.
void RMQuestManager::ConsiderAll()
{
    ++m_considerAllCount;
    // By index: a Consider may complete a task whose rewards change the quests.
    for (const auto& [kind, subtasks] : m_registry)
        for (size_t i = 0; i < subtasks.size(); ++i)
        {
            // Thousands of subtasks lie apart in the heap: asking for one a few places ahead hides the
            // wait for its memory behind the work on this one.
            if (i + PrefetchDistance < subtasks.size())
                __builtin_prefetch(subtasks[i + PrefetchDistance]);
            RMQuestSubTask* subtask = subtasks[i];
            const RMQuestTask* task = subtask->GetTask();
            const RMQuestObjective* objective = task->GetObjective();
            // Both the task and its objective must be discovered; progress under a hidden one is
            // not looked at.
            if (task->GetRecord()->discovered && objective->GetRecord()->discovered && !subtask->IsFinished())
                subtask->Consider();
        }
}

// Adds up the lists of all kinds. Kinds whose list was emptied by a new Link stay in the registry
// and add 0.
size_t RMQuestManager::GetRegisteredCount() const
{
    size_t count = 0;
    for (const auto& [kind, subtasks] : m_registry)
        count += subtasks.size();
    return count;
}

// Keeps the hold list sorted by completion date, earliest first. The subtask's date must be set
// before the call, since its place is found from it and not corrected later.
void RMQuestManager::AddHeldSubTask(RMQuestSubTask* subtask)
{
    // A subtask holds once: a second start of its hold moves its entry to its new date.
    for (auto entry = m_holdList.begin(); entry != m_holdList.end(); ++entry)
        if (*entry == subtask)
        {
            // The cursor steps off the entry before it is erased, or it would be left invalid.
            if (m_holdCursor == entry)
                ++m_holdCursor;
            m_holdList.erase(entry);
            break;
        }
    const double date = subtask->GetCompletionDate();
    auto position = m_holdList.begin();
    // Passes entries with the same date, so equal dates keep the order in which they were added: a
    // new 5 in 3, 5, 8 goes between 5 and 8.
    while (position != m_holdList.end() && !(static_cast<double>((*position)->GetCompletionDate()) > date))
        ++position;
    m_holdList.insert(position, subtask);
}

// Ends a subtask's hold; one that is not in the list is ignored. When Think's check leads here,
// the cursor has already left the entry and is not changed.
void RMQuestManager::RemoveHeldSubTask(RMQuestSubTask* subtask)
{
    for (auto entry = m_holdList.begin(); entry != m_holdList.end(); ++entry)
    {
        if (*entry != subtask)
            continue;
        // An unfinished subtask loses its end date, so a saved game does not keep a hold that was
        // broken off. A finished one keeps its date.
        if (!subtask->IsFinished() && subtask->GetRecord() != nullptr)
            subtask->GetRecord()->completiondate = 0.0f;
        // Goes back to the earliest date, so the next Think starts there and not at the following
        // entry.
        if (m_holdCursor == entry)
            m_holdCursor = m_holdList.begin();
        // The cursor may have gone back onto the entry that goes.
        if (m_holdCursor == entry)
            ++m_holdCursor;
        m_holdList.erase(entry);
        return;
    }
}

// Counts the completed critical tasks afresh on each call, so it does not depend on how often or
// in which order tasks were completed.
void RMQuestManager::CheckCriticalCompletion()
{
    m_criticalComplete = 0;
    for (const std::unique_ptr<RMQuestObjective>& objective : m_objectives)
        for (const std::unique_ptr<RMQuestTask>& task : objective->GetTasks())
            if (task->IsCritical() && task->IsComplete())
                ++m_criticalComplete;
    // With no critical tasks the test is 0 <= 0 and holds. Nothing here remembers an earlier run:
    // each call that meets the condition loads the script again.
    if (!m_criticalCompleteScript.empty() && m_criticalTotal <= m_criticalComplete && m_application != nullptr)
        m_application->GetScriptManager().LoadScriptFile(m_criticalCompleteScript);
}


// Runs one step of a completion so that its failure does not stop the next ones: a std::exception
// is written to the log, and to the script console if there is an application, and goes no
// further.
void RMQuestManager::RunCompletionStep(const std::wstring& step, const std::function<void()>& action) const
{
    try
    {
        action();
    }
    catch (const std::exception& error)
    {
        const std::wstring line = L"Quest " + step + L" failed: " + VX5WidenBytes(error.what());
        VX5WriteLog(VX5ToNarrow(line));
        if (m_application != nullptr)
            m_application->GetScriptManager().GetConsoleLog() << line << std::endl;
    }
}

// Does nothing without an application. Errors are not caught here; a caller that must go on wraps
// the call in RunCompletionStep.
void RMQuestManager::RunScript(const std::wstring& text, const std::wstring& name) const
{
    if (m_application != nullptr)
        m_application->GetScriptManager().RunScriptText(text, name);
}

namespace
{
RMEntityGameScene* SceneOf(const RMQuestManager& manager)
{
    RMGame* game = manager.GetGame();
    return game != nullptr ? game->GetGameScene() : nullptr;
}
} // namespace

// Posts the completion message and then one follow-on line a reward. The lines are built before
// anything is posted, and without a scene or an objective nothing happens.
void RMQuestManager::PostObjectiveComplete(RMQuestObjective* objective, RMQuestTask* task)
{
    RMEntityGameScene* scene = SceneOf(*this);
    if (objective == nullptr || scene == nullptr)
        return;
    RMQuestMessages::Completion completion = RMQuestMessages::Completed(*objective, task);
    std::vector<std::unique_ptr<VX5XMLTree>> lines;
    // A null task means that the message stands alone, without reward lines.
    if (task != nullptr && completion.takesRewardLines)
    {
        const RMQuestTask::RewardList rewards = task->GetRewards();
        // Each reward is a step of its own, so one whose text fails loses just its own line. Its
        // number in the log counts from 1.
        for (size_t i = 0; i < rewards.size(); ++i)
            RunCompletionStep(L"earned text of reward " + std::to_wstring(i + 1) + L" of " + task->GetFullName(),
                              [&lines, &rewards, task, i]() {
                                  lines.push_back(RMQuestMessages::RewardLine(*rewards[i], *task));
                              });
    }
    // Moves the message out, so the completion's message may not be used after this.
    scene->AddLogMessage(std::move(completion.message), RMQuestMessages::CompleteKind, 0);
    // Follow-ons: the log puts each into the dash list of the message just posted.
    for (std::unique_ptr<VX5XMLTree>& line : lines)
        scene->AddLogMessage(std::move(line), RMQuestMessages::RewardLineKind, 1);
}

void RMQuestManager::PostObjectiveDiscovered(RMQuestObjective* objective, RMQuestTask*)
{
    RMEntityGameScene* scene = SceneOf(*this);
    if (objective == nullptr || scene == nullptr)
        return;
    // The message is built inside the step, so a failure there is logged and does not reach the
    // code that discovered the objective.
    RunCompletionStep(L"discovery message of " + objective->GetName(), [scene, objective]() {
        scene->AddLogMessage(RMQuestMessages::Discovered(*objective), RMQuestMessages::DiscoveredKind, 0);
    });
}

std::unique_ptr<VX5XMLTree> RMQuestManager::BuildCriticalObjectiveList() const
{
    return RMQuestMessages::CriticalObjectiveList(m_objectives);
}

void RMQuestManager::UpdateTracker()
{
    ++m_trackerUpdates;
    // The scene may be null here and is handed on as it is; the update is counted either way.
    RMQuestTracker::Update(SceneOf(*this), m_objectives);
}

void RMQuestManager::BuildLogTree(const RMQuestObjective& objective, VX5XMLTree& list) const
{
    RMQuestObjectiveList::AppendEntry(objective, list);
}
